/*
 * Member tables of the form call records (wire_call_forms.h). Every routine
 * is its table walked by CodeRecord.
 */
#include "wire/wire_call_forms.h"

#include <cstddef>

#include "wire/wire_codec.h"

using qz::wire::Member;

namespace {

#define QZW_CONTROL(T) QZW_REC(T, control, xdr_QzControlStruct12)
#define QZW_STATUS(T) QZW_REC(T, status, xdr_QzStatusList6)

const Member kQzDataMappingInfoStruct[] = {
    QZW_UINT(QzDataMappingInfoStruct, id),
    QZW_CHARS(QzDataMappingInfoStruct, name),
    QZW_CHARS(QzDataMappingInfoStruct, primaryKeyIndexName),
    QZW_REC(QzDataMappingInfoStruct, foreignKeyFieldIdList, xdr_QzInternalIdList),
    QZW_UINT(QzDataMappingInfoStruct, opMask),
    QZW_UINT(QzDataMappingInfoStruct, readOrder),
    QZW_UINT(QzDataMappingInfoStruct, writeOrder),
};
const Member kQzDataMappingInfoList[] = {
    QZW_LIST(QzDataMappingInfoList, QzDataMappingInfoList, QzDataMappingInfoStruct, xdr_QzDataMappingInfoStruct)};
const Member kQzSchemaInheritanceStruct[] = {
    QZW_CHARS(QzSchemaInheritanceStruct, srcSchema),
    QZW_UCHAR(QzSchemaInheritanceStruct, inheritAll),
    QZW_UINT(QzSchemaInheritanceStruct, dataMappingId),
    QZW_REC(QzSchemaInheritanceStruct, dataMappingInfoList, xdr_QzDataMappingInfoList),
};
const Member kQzSchemaInheritanceList[] = {QZW_LIST(QzSchemaInheritanceList, QzSchemaInheritanceList,
                                                    QzSchemaInheritanceStruct, xdr_QzSchemaInheritanceStruct)};
const Member kQzSchemaInheritanceListList[] = {QZW_LIST(QzSchemaInheritanceListList, QzSchemaInheritanceListList,
                                                        QzSchemaInheritanceList, xdr_QzSchemaInheritanceList)};

// The attributes of set and create, in wire order.
#define QZW_SCHEMA_ATTRIBUTE_ROWS(T, AuditT)                                                          \
  QZW_REC(T, schema, xdr_QzCompoundSchema12), QZW_REC(T, schemaInheritanceList, xdr_QzSchemaInheritanceList), \
      QZW_REC(T, groupList, xdr_QzPermissionList), QZW_REC(T, admingrpList, xdr_QzInternalIdList),          \
      QZW_REC(T, getListFields, xdr_QzEntryListFieldList), QZW_REC(T, sortList, xdr_QzSortList),             \
      QZW_REC(T, indexList, xdr_QzIndexList10), QZW_REC(T, archiveInfo, xdr_QzArchiveInfoStruct),           \
      QZW_REC(T, auditInfo, xdr_##AuditT), QZW_STRING(T, defaultVui, 255), QZW_STRING(T, helpText, QZW_NONE), \
      QZW_STRING(T, owner, 255), QZW_STRING(T, changeDiary, QZW_NONE), QZW_REC(T, objPropList, xdr_QzPropList)

#define QZW_SCHEMA_TABLES(S, AuditT, AuditListT)                                                       \
  const Member kQzSetSchema##S##In[] = {                                                                \
      QZW_CONTROL(QzSetSchema##S##In), QZW_STRING(QzSetSchema##S##In, name, 255),                       \
      QZW_UINT(QzSetSchema##S##In, mask), QZW_STRING(QzSetSchema##S##In, newName, 255),                 \
      QZW_SCHEMA_ATTRIBUTE_ROWS(QzSetSchema##S##In, AuditT), QZW_UINT(QzSetSchema##S##In, setOption)};  \
  const Member kQzCreateSchema##S##In[] = {QZW_CONTROL(QzCreateSchema##S##In),                           \
                                           QZW_STRING(QzCreateSchema##S##In, name, 255),                 \
                                           QZW_SCHEMA_ATTRIBUTE_ROWS(QzCreateSchema##S##In, AuditT)};    \
  const Member kQzGetSchema##S##Out[] = {                                                               \
      QZW_CONTROL(QzGetSchema##S##Out),                                                                  \
      QZW_REC(QzGetSchema##S##Out, schema, xdr_QzCompoundSchema12),                                      \
      QZW_REC(QzGetSchema##S##Out, schemaInheritanceList, xdr_QzSchemaInheritanceList),                  \
      QZW_REC(QzGetSchema##S##Out, groupList, xdr_QzPermissionList),                                     \
      QZW_REC(QzGetSchema##S##Out, admingrpList, xdr_QzInternalIdList),                                  \
      QZW_REC(QzGetSchema##S##Out, getListFields, xdr_QzEntryListFieldList),                             \
      QZW_REC(QzGetSchema##S##Out, sortList, xdr_QzSortList),                                            \
      QZW_REC(QzGetSchema##S##Out, indexList, xdr_QzIndexList10),                                        \
      QZW_REC(QzGetSchema##S##Out, archiveInfo, xdr_QzArchiveInfoStruct),                                \
      QZW_REC(QzGetSchema##S##Out, auditInfo, xdr_##AuditT),                                             \
      QZW_CHARS(QzGetSchema##S##Out, defaultVui),                                                        \
      QZW_TEXT(QzGetSchema##S##Out, helpText, QZW_NONE),                                                 \
      QZW_INT(QzGetSchema##S##Out, timestamp),                                                           \
      QZW_CHARS(QzGetSchema##S##Out, owner),                                                             \
      QZW_CHARS(QzGetSchema##S##Out, lastChanged),                                                       \
      QZW_TEXT(QzGetSchema##S##Out, changeDiary, QZW_NONE),                                              \
      QZW_REC(QzGetSchema##S##Out, objPropList, xdr_QzPropList),                                         \
      QZW_STATUS(QzGetSchema##S##Out)};                                                                  \
  const Member kQzGetMultipleSchemas##S##Out[] = {                                                      \
      QZW_CONTROL(QzGetMultipleSchemas##S##Out),                                                         \
      QZW_REC(QzGetMultipleSchemas##S##Out, existList, xdr_QzBooleanList),                               \
      QZW_REC(QzGetMultipleSchemas##S##Out, nameList, xdr_QzNameList8),                                  \
      QZW_REC(QzGetMultipleSchemas##S##Out, schemaList, xdr_QzCompoundSchemaList12),                     \
      QZW_REC(QzGetMultipleSchemas##S##Out, schemaInheritanceListList, xdr_QzSchemaInheritanceListList), \
      QZW_REC(QzGetMultipleSchemas##S##Out, groupListList, xdr_QzPermissionListList),                    \
      QZW_REC(QzGetMultipleSchemas##S##Out, admingrpListList, xdr_QzInternalIdListList),                 \
      QZW_REC(QzGetMultipleSchemas##S##Out, getListFieldsList, xdr_QzEntryListFieldListList),            \
      QZW_REC(QzGetMultipleSchemas##S##Out, sortListList, xdr_QzSortListList),                           \
      QZW_REC(QzGetMultipleSchemas##S##Out, indexListList, xdr_QzIndexListList10),                       \
      QZW_REC(QzGetMultipleSchemas##S##Out, archiveInfoList, xdr_QzArchiveInfoList),                     \
      QZW_REC(QzGetMultipleSchemas##S##Out, auditInfoList, xdr_##AuditListT),                            \
      QZW_REC(QzGetMultipleSchemas##S##Out, defaultVuiList, xdr_QzNameList8),                            \
      QZW_REC(QzGetMultipleSchemas##S##Out, helpTextList, xdr_QzTextStringList),                         \
      QZW_REC(QzGetMultipleSchemas##S##Out, timestampList, xdr_QzTimestampList),                         \
      QZW_REC(QzGetMultipleSchemas##S##Out, ownerList, xdr_QzAccessNameList),                            \
      QZW_REC(QzGetMultipleSchemas##S##Out, lastChangedList, xdr_QzAccessNameList),                      \
      QZW_REC(QzGetMultipleSchemas##S##Out, changeDiaryList, xdr_QzTextStringList),                      \
      QZW_REC(QzGetMultipleSchemas##S##Out, objPropListList, xdr_QzPropListList),                        \
      QZW_STATUS(QzGetMultipleSchemas##S##Out)};
QZW_SCHEMA_TABLES(12, QzAuditInfoStruct, QzAuditInfoList)
QZW_SCHEMA_TABLES(14, QzAuditInfoStruct14, QzAuditInfoList14)
#undef QZW_SCHEMA_TABLES
#undef QZW_SCHEMA_ATTRIBUTE_ROWS

const Member kQzGetListSchema12In[] = {
    QZW_CONTROL(QzGetListSchema12In),
    QZW_INT(QzGetListSchema12In, changedSince),
    QZW_STRING(QzGetListSchema12In, name, 255),
    QZW_UINT(QzGetListSchema12In, schemaType),
    QZW_REC(QzGetListSchema12In, fieldIdList, xdr_QzInternalIdList),
    QZW_REC(QzGetListSchema12In, objPropList, xdr_QzPropList),
};

const Member kQzGetMultipleSchemas12In[] = {
    QZW_CONTROL(QzGetMultipleSchemas12In),
    QZW_REC(QzGetMultipleSchemas12In, nameList, xdr_QzNameList8),
    QZW_UINT(QzGetMultipleSchemas12In, mask),
    QZW_INT(QzGetMultipleSchemas12In, changedSince),
    QZW_REC(QzGetMultipleSchemas12In, typeList, xdr_QzUnsignedIntList),
    QZW_OPT(QzGetMultipleSchemas12In, fieldIdList, QzInternalIdList, xdr_QzInternalIdList),
};

#undef QZW_STATUS
#undef QZW_CONTROL

}  // namespace

#define QZW_DEFINE_ROUTINE(T) QZW_RECORD(T, k##T)
QZW_FORMS_CALL_RECORDS(QZW_DEFINE_ROUTINE)
#undef QZW_DEFINE_ROUTINE

namespace {
#define QZW_INFO_ROW(T) QZW_INFO(T),
const qz::wire::RecordInfo kRecords[] = {QZW_FORMS_CALL_RECORDS(QZW_INFO_ROW)};
#undef QZW_INFO_ROW
}  // namespace
QZW_FAMILY(FormsCallRecords, "form calls", kRecords)
