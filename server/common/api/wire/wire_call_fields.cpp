/*
 * Member tables of the field call records (wire_call_fields.h). Every
 * routine is its table walked by CodeRecord.
 */
#include "wire/wire_call_fields.h"

#include <cstddef>

#include "wire/wire_codec.h"

using qz::wire::Member;

namespace {

#define QZW_CONTROL(T) QZW_REC(T, control, xdr_QzControlStruct12)
#define QZW_STATUS(T) QZW_REC(T, status, xdr_QzStatusList6)

const Member kQzGetField12In[] = {
    QZW_CONTROL(QzGetField12In),
    QZW_STRING(QzGetField12In, schema, 255),
    QZW_UINT(QzGetField12In, fieldId),
    QZW_UINT(QzGetField12In, mask),
};

// Set and create share their tail from the default value on.
#define QZW_FIELD_TAIL(T, LimitT)                                                                   \
  QZW_REC(T, defaultVal, xdr_QzValueStruct), QZW_REC(T, permissions, xdr_QzPermissionList),        \
      QZW_REC(T, limit, xdr_##LimitT), QZW_REC(T, dInstanceList, xdr_QzDisplayInstanceList),       \
      QZW_STRING(T, helpText, QZW_NONE), QZW_STRING(T, owner, 255), QZW_STRING(T, changeDiary, QZW_NONE)

#define QZW_FIELD_TABLES(S, LimitT, LimitListT)                                                     \
  const Member kQzSetField##S##In[] = {                                                              \
      QZW_CONTROL(QzSetField##S##In), QZW_STRING(QzSetField##S##In, schema, 255),                    \
      QZW_UINT(QzSetField##S##In, fieldId), QZW_STRING(QzSetField##S##In, fieldName, 255),           \
      QZW_UINT(QzSetField##S##In, mask), QZW_REC(QzSetField##S##In, fieldMap, xdr_QzFieldMappingStruct10), \
      QZW_UINT(QzSetField##S##In, option), QZW_UINT(QzSetField##S##In, createMode),                  \
      QZW_UINT(QzSetField##S##In, fieldOption), QZW_FIELD_TAIL(QzSetField##S##In, LimitT)};          \
  const Member kQzCreateField##S##In[] = {                                                           \
      QZW_CONTROL(QzCreateField##S##In), QZW_STRING(QzCreateField##S##In, schema, 255),              \
      QZW_UINT(QzCreateField##S##In, fieldId), QZW_UCHAR(QzCreateField##S##In, reservedIdOK),        \
      QZW_STRING(QzCreateField##S##In, fieldName, 255),                                              \
      QZW_REC(QzCreateField##S##In, fieldMap, xdr_QzFieldMappingStruct10),                           \
      QZW_UINT(QzCreateField##S##In, dataType), QZW_UINT(QzCreateField##S##In, option),              \
      QZW_UINT(QzCreateField##S##In, createMode), QZW_UINT(QzCreateField##S##In, fieldOption),       \
      QZW_FIELD_TAIL(QzCreateField##S##In, LimitT)};                                                 \
  const Member kQzGetField##S##Out[] = {                                                             \
      QZW_CONTROL(QzGetField##S##Out),                                                                \
      QZW_CHARS(QzGetField##S##Out, fieldName),                                                       \
      QZW_REC(QzGetField##S##Out, fieldMap, xdr_QzFieldMappingStruct10),                              \
      QZW_UINT(QzGetField##S##Out, dataType),                                                         \
      QZW_UINT(QzGetField##S##Out, option),                                                           \
      QZW_UINT(QzGetField##S##Out, createMode),                                                       \
      QZW_UINT(QzGetField##S##Out, fieldOption),                                                      \
      QZW_REC(QzGetField##S##Out, defaultVal, xdr_QzValueStruct),                                     \
      QZW_REC(QzGetField##S##Out, permissions, xdr_QzPermissionList),                                 \
      QZW_REC(QzGetField##S##Out, limit, xdr_##LimitT),                                               \
      QZW_REC(QzGetField##S##Out, dInstanceList, xdr_QzDisplayInstanceList),                          \
      QZW_TEXT(QzGetField##S##Out, helpText, QZW_NONE),                                               \
      QZW_INT(QzGetField##S##Out, timestamp),                                                         \
      QZW_CHARS(QzGetField##S##Out, owner),                                                           \
      QZW_CHARS(QzGetField##S##Out, lastChanged),                                                     \
      QZW_TEXT(QzGetField##S##Out, changeDiary, QZW_NONE),                                            \
      QZW_STATUS(QzGetField##S##Out)};                                                                \
  const Member kQzGetMultipleFields##S##Out[] = {                                                    \
      QZW_CONTROL(QzGetMultipleFields##S##Out),                                                       \
      QZW_REC(QzGetMultipleFields##S##Out, existList, xdr_QzBooleanList),                             \
      QZW_REC(QzGetMultipleFields##S##Out, fieldIdList, xdr_QzInternalIdList),                        \
      QZW_REC(QzGetMultipleFields##S##Out, fieldNameList, xdr_QzNameList8),                           \
      QZW_REC(QzGetMultipleFields##S##Out, fieldMapList, xdr_QzFieldMappingList10),                   \
      QZW_REC(QzGetMultipleFields##S##Out, dataTypeList, xdr_QzUnsignedIntList),                      \
      QZW_REC(QzGetMultipleFields##S##Out, optionList, xdr_QzUnsignedIntList),                        \
      QZW_REC(QzGetMultipleFields##S##Out, createModeList, xdr_QzUnsignedIntList),                    \
      QZW_REC(QzGetMultipleFields##S##Out, fieldOptionList, xdr_QzUnsignedIntList),                   \
      QZW_REC(QzGetMultipleFields##S##Out, defaultValList, xdr_QzValueList),                          \
      QZW_REC(QzGetMultipleFields##S##Out, permissionList, xdr_QzPermissionListList),                 \
      QZW_REC(QzGetMultipleFields##S##Out, limitList, xdr_##LimitListT),                              \
      QZW_REC(QzGetMultipleFields##S##Out, dInstanceListList, xdr_QzDisplayInstanceListList),         \
      QZW_REC(QzGetMultipleFields##S##Out, helpTextList, xdr_QzTextStringList),                       \
      QZW_REC(QzGetMultipleFields##S##Out, timestampList, xdr_QzTimestampList),                       \
      QZW_REC(QzGetMultipleFields##S##Out, ownerList, xdr_QzAccessNameList),                          \
      QZW_REC(QzGetMultipleFields##S##Out, lastChangedList, xdr_QzAccessNameList),                    \
      QZW_REC(QzGetMultipleFields##S##Out, changeDiaryList, xdr_QzTextStringList),                    \
      QZW_STATUS(QzGetMultipleFields##S##Out)};
QZW_FIELD_TABLES(12, QzFieldLimitStruct12, QzFieldLimitList12)
QZW_FIELD_TABLES(14, QzFieldLimitStruct14, QzFieldLimitList14)
#undef QZW_FIELD_TABLES
#undef QZW_FIELD_TAIL

const Member kQzCreateField12Out[] = {
    QZW_CONTROL(QzCreateField12Out),
    QZW_UINT(QzCreateField12Out, fieldId),
    QZW_STATUS(QzCreateField12Out),
};

const Member kQzDeleteField12In[] = {
    QZW_CONTROL(QzDeleteField12In),
    QZW_STRING(QzDeleteField12In, schema, 255),
    QZW_UINT(QzDeleteField12In, fieldId),
    QZW_UINT(QzDeleteField12In, deleteOption),
};

const Member kQzGetListField12In[] = {
    QZW_CONTROL(QzGetListField12In),
    QZW_STRING(QzGetListField12In, name, 255),
    QZW_UINT(QzGetListField12In, fieldType),
    QZW_INT(QzGetListField12In, changedSince),
};
const Member kQzGetListField12Out[] = {
    QZW_CONTROL(QzGetListField12Out),
    QZW_REC(QzGetListField12Out, idList, xdr_QzInternalIdList),
    QZW_STATUS(QzGetListField12Out),
};

const Member kQzGetListFieldName12In[] = {
    QZW_CONTROL(QzGetListFieldName12In),
    QZW_STRING(QzGetListFieldName12In, table, QZW_NONE),
};
const Member kQzGetListFieldName12Out[] = {
    QZW_CONTROL(QzGetListFieldName12Out),
    QZW_REC(QzGetListFieldName12Out, fieldList, xdr_QzNameList8),
    QZW_STATUS(QzGetListFieldName12Out),
};

const Member kQzGetMultipleFields12In[] = {
    QZW_CONTROL(QzGetMultipleFields12In),
    QZW_STRING(QzGetMultipleFields12In, schema, 255),
    QZW_REC(QzGetMultipleFields12In, fieldIdList, xdr_QzInternalIdList),
    QZW_UINT(QzGetMultipleFields12In, mask),
    QZW_INT(QzGetMultipleFields12In, changedSince),
};

#undef QZW_STATUS
#undef QZW_CONTROL

}  // namespace

#define QZW_DEFINE_ROUTINE(T) QZW_RECORD(T, k##T)
QZW_FIELDS_CALL_RECORDS(QZW_DEFINE_ROUTINE)
#undef QZW_DEFINE_ROUTINE

namespace {
#define QZW_INFO_ROW(T) QZW_INFO(T),
const qz::wire::RecordInfo kRecords[] = {QZW_FIELDS_CALL_RECORDS(QZW_INFO_ROW)};
#undef QZW_INFO_ROW
}  // namespace
QZW_FAMILY(FieldsCallRecords, "field calls", kRecords)
