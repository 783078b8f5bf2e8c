/*
 * Member tables of the form-list, external-candidate, active-link,
 * currency and entry-point call records (wire_call_formlist.h). Every
 * routine is its table walked by CodeRecord; the list of records in the
 * header defines the routines and the family's index.
 */
#include "wire/wire_call_formlist.h"

#include <cstddef>

#include "wire/wire_codec.h"

using qz::wire::Member;

namespace {

// First row of each table in this file. Ctl is pasted into the routine name, so it must be the
// type the record's control member really has; it does not follow from the version suffix alone.
// Records with no suffix or with suffix 10 use QzControlStruct6, those with 11 use
// QzControlStruct11, and those with 12 or 14 use QzControlStruct12.
#define QZW_CONTROL(T, Ctl) QZW_REC(T, control, xdr_##Ctl)
// Last row of each reply table. Unlike the control header, the status list has the same type in
// all versions here, so the macro needs no version argument.
#define QZW_STATUS(T) QZW_REC(T, status, xdr_QzStatusList6)

// ---- form list with aliases ----
#define QZW_SCHEMA_ALIAS_HEAD(T, Ctl)                                                            \
  QZW_CONTROL(T, Ctl), QZW_INT(T, changedSince), QZW_STRING(T, name, 255), QZW_UINT(T, type),    \
      QZW_REC(T, fieldIdList, xdr_QzInternalIdList), QZW_STRING(T, vuiLabel, 255)
// Oldest request layout, written on its own because it ends with vuiLabel and has no property
// list. Row order is wire order: XDR data carries no member names or tags, so a reader can only
// match values by position. Swapping two rows, or adding one in the middle, would make older peers
// read the wrong values without necessarily reporting an error.
const Member kQzGetListSchemaWithAliasIn[] = {QZW_SCHEMA_ALIAS_HEAD(QzGetListSchemaWithAliasIn, QzControlStruct6)};
// Later request layouts: the shared head, then objPropList as the final row, so the earlier
// members keep their wire positions. S is pasted into the table name and the record type alike; S
// = 11 gives kQzGetListSchemaWithAlias11In for QzGetListSchemaWithAlias11In. The macros further
// down work the same way, and some are called with an empty S, which yields the unsuffixed name,
// as in kQzGetMultipleEntryPointsIn.
#define QZW_SCHEMA_ALIAS_IN(S, Ctl)                                                               \
  const Member kQzGetListSchemaWithAlias##S##In[] = {                                             \
      QZW_SCHEMA_ALIAS_HEAD(QzGetListSchemaWithAlias##S##In, Ctl),                                \
      QZW_REC(QzGetListSchemaWithAlias##S##In, objPropList, xdr_QzPropList)};
// Suffix 10 keeps the control header of the oldest layout and differs from it just by the property
// list, while 11 and 12 also change the header. The replies have no table for 10: their tables
// come unsuffixed, with 11 and with 12, and the unsuffixed one has the same QzControlStruct6
// header as this request.
QZW_SCHEMA_ALIAS_IN(10, QzControlStruct6)
QZW_SCHEMA_ALIAS_IN(11, QzControlStruct11)
QZW_SCHEMA_ALIAS_IN(12, QzControlStruct12)
#undef QZW_SCHEMA_ALIAS_IN
#undef QZW_SCHEMA_ALIAS_HEAD
#define QZW_SCHEMA_ALIAS_OUT(S, Ctl)                                                              \
  const Member kQzGetListSchemaWithAlias##S##Out[] = {                                            \
      QZW_CONTROL(QzGetListSchemaWithAlias##S##Out, Ctl),                                         \
      QZW_REC(QzGetListSchemaWithAlias##S##Out, nameList, xdr_QzTextStringList),                  \
      QZW_REC(QzGetListSchemaWithAlias##S##Out, aliasList, xdr_QzTextStringList),                 \
      QZW_STATUS(QzGetListSchemaWithAlias##S##Out)};
QZW_SCHEMA_ALIAS_OUT(, QzControlStruct6)
QZW_SCHEMA_ALIAS_OUT(11, QzControlStruct11)
QZW_SCHEMA_ALIAS_OUT(12, QzControlStruct12)
#undef QZW_SCHEMA_ALIAS_OUT

// Records of a header and one member (requests) or a header, one member and
// the status list (replies).
#define QZW_ONE_IN(T, Ctl, row) const Member k##T[] = {QZW_CONTROL(T, Ctl), row};
#define QZW_ONE_OUT(T, Ctl, m, List) \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_REC(T, m, xdr_##List), QZW_STATUS(T)};

// ---- external candidates ----
QZW_ONE_IN(QzGetListExtSchemaCandidatesIn, QzControlStruct6, QZW_UINT(QzGetListExtSchemaCandidatesIn, schemaType))
QZW_ONE_IN(QzGetListExtSchemaCandidates11In, QzControlStruct11,
           QZW_UINT(QzGetListExtSchemaCandidates11In, schemaType))
QZW_ONE_IN(QzGetListExtSchemaCandidates12In, QzControlStruct12,
           QZW_UINT(QzGetListExtSchemaCandidates12In, schemaType))
QZW_ONE_OUT(QzGetListExtSchemaCandidatesOut, QzControlStruct6, schema, QzCompoundSchemaList8)
QZW_ONE_OUT(QzGetListExtSchemaCandidates11Out, QzControlStruct11, schema, QzCompoundSchemaList8)
QZW_ONE_OUT(QzGetListExtSchemaCandidates12Out, QzControlStruct12, schema, QzCompoundSchemaList12)

QZW_ONE_IN(QzGetMultipleExtFieldCandidatesIn, QzControlStruct6,
           QZW_REC(QzGetMultipleExtFieldCandidatesIn, schema, xdr_QzCompoundSchema8))
QZW_ONE_IN(QzGetMultipleExtFieldCandidates11In, QzControlStruct11,
           QZW_REC(QzGetMultipleExtFieldCandidates11In, schema, xdr_QzCompoundSchema8))
QZW_ONE_IN(QzGetMultipleExtFieldCandidates12In, QzControlStruct12,
           QZW_REC(QzGetMultipleExtFieldCandidates12In, schema, xdr_QzCompoundSchema12))
#define QZW_EXT_FIELDS_OUT(S, Ctl, Mapping, Limits)                                               \
  const Member kQzGetMultipleExtFieldCandidates##S##Out[] = {                                     \
      QZW_CONTROL(QzGetMultipleExtFieldCandidates##S##Out, Ctl),                                  \
      QZW_REC(QzGetMultipleExtFieldCandidates##S##Out, fieldMapping, xdr_##Mapping),              \
      QZW_REC(QzGetMultipleExtFieldCandidates##S##Out, limitList, xdr_##Limits),                  \
      QZW_REC(QzGetMultipleExtFieldCandidates##S##Out, dataType, xdr_QzUnsignedIntList),          \
      QZW_STATUS(QzGetMultipleExtFieldCandidates##S##Out)};
QZW_EXT_FIELDS_OUT(, QzControlStruct6, QzFieldMappingList8, QzFieldLimitList8)
QZW_EXT_FIELDS_OUT(10, QzControlStruct6, QzFieldMappingList10, QzFieldLimitList10)
QZW_EXT_FIELDS_OUT(11, QzControlStruct11, QzFieldMappingList10, QzFieldLimitList10)
QZW_EXT_FIELDS_OUT(12, QzControlStruct12, QzFieldMappingList10, QzFieldLimitList12)
QZW_EXT_FIELDS_OUT(14, QzControlStruct12, QzFieldMappingList10, QzFieldLimitList14)
#undef QZW_EXT_FIELDS_OUT

// ---- SQL and process of an active link ----
#define QZW_ACTIVE_LINK_IN(S, Ctl)                                                                \
  const Member kQzGetListSQLForActiveLink##S##In[] = {                                            \
      QZW_CONTROL(QzGetListSQLForActiveLink##S##In, Ctl),                                         \
      QZW_CHARS(QzGetListSQLForActiveLink##S##In, actlinkName),                                   \
      QZW_UINT(QzGetListSQLForActiveLink##S##In, actionIndex),                                    \
      QZW_INT(QzGetListSQLForActiveLink##S##In, actionType),                                      \
      QZW_INT(QzGetListSQLForActiveLink##S##In, timestamp),                                       \
      QZW_REC(QzGetListSQLForActiveLink##S##In, keywordList, xdr_QzFieldValueList),               \
      QZW_REC(QzGetListSQLForActiveLink##S##In, parameterList, xdr_QzFieldValueList),             \
      QZW_UINT(QzGetListSQLForActiveLink##S##In, maxRetrieve),                                    \
      QZW_UINT(QzGetListSQLForActiveLink##S##In, mask)};                                          \
  const Member kQzExecuteProcessForActiveLink##S##In[] = {                                        \
      QZW_CONTROL(QzExecuteProcessForActiveLink##S##In, Ctl),                                     \
      QZW_CHARS(QzExecuteProcessForActiveLink##S##In, actlinkName),                               \
      QZW_UINT(QzExecuteProcessForActiveLink##S##In, actionIndex),                                \
      QZW_INT(QzExecuteProcessForActiveLink##S##In, actionType),                                  \
      QZW_INT(QzExecuteProcessForActiveLink##S##In, fieldId),                                     \
      QZW_INT(QzExecuteProcessForActiveLink##S##In, timestamp),                                   \
      QZW_REC(QzExecuteProcessForActiveLink##S##In, keywordList, xdr_QzFieldValueList),           \
      QZW_REC(QzExecuteProcessForActiveLink##S##In, parameterList, xdr_QzFieldValueList),         \
      QZW_UINT(QzExecuteProcessForActiveLink##S##In, mask)};
QZW_ACTIVE_LINK_IN(, QzControlStruct6)
QZW_ACTIVE_LINK_IN(11, QzControlStruct11)
QZW_ACTIVE_LINK_IN(12, QzControlStruct12)
#undef QZW_ACTIVE_LINK_IN

// ---- currency ratio sets ----
QZW_ONE_IN(QzGetMultipleCurrencyRatioSetsIn, QzControlStruct6,
           QZW_REC(QzGetMultipleCurrencyRatioSetsIn, ratioTimestamps, xdr_QzTimestampList))
QZW_ONE_IN(QzGetMultipleCurrencyRatioSets11In, QzControlStruct11,
           QZW_REC(QzGetMultipleCurrencyRatioSets11In, ratioTimestamps, xdr_QzTimestampList))
QZW_ONE_IN(QzGetMultipleCurrencyRatioSets12In, QzControlStruct12,
           QZW_REC(QzGetMultipleCurrencyRatioSets12In, ratioTimestamps, xdr_QzTimestampList))
QZW_ONE_OUT(QzGetMultipleCurrencyRatioSetsOut, QzControlStruct6, currencyRatiosList, QzTextStringList)
QZW_ONE_OUT(QzGetMultipleCurrencyRatioSets11Out, QzControlStruct11, currencyRatiosList, QzTextStringList)
QZW_ONE_OUT(QzGetMultipleCurrencyRatioSets12Out, QzControlStruct12, currencyRatiosList, QzTextStringList)
#undef QZW_ONE_IN
#undef QZW_ONE_OUT

// ---- entry points ----
#define QZW_ENTRY_POINTS(S, Ctl)                                                                  \
  const Member kQzGetMultipleEntryPoints##S##In[] = {                                             \
      QZW_CONTROL(QzGetMultipleEntryPoints##S##In, Ctl),                                          \
      QZW_UINT(QzGetMultipleEntryPoints##S##In, mask),                                            \
      QZW_INT(QzGetMultipleEntryPoints##S##In, changedSince),                                     \
      QZW_REC(QzGetMultipleEntryPoints##S##In, appNameList, xdr_QzNameList8),                     \
      QZW_REC(QzGetMultipleEntryPoints##S##In, refTypeList, xdr_QzReferenceTypeList),             \
      QZW_CHARS(QzGetMultipleEntryPoints##S##In, displayTag),                                     \
      QZW_UINT(QzGetMultipleEntryPoints##S##In, vuiType),                                         \
      QZW_UINT(QzGetMultipleEntryPoints##S##In, attribute)};                                      \
  const Member kQzGetMultipleEntryPoints##S##Out[] = {                                            \
      QZW_CONTROL(QzGetMultipleEntryPoints##S##Out, Ctl),                                         \
      QZW_REC(QzGetMultipleEntryPoints##S##Out, entryPointNameList, xdr_QzNameList8),             \
      QZW_REC(QzGetMultipleEntryPoints##S##Out, entryPointTypeList, xdr_QzUnsignedIntList),       \
      QZW_REC(QzGetMultipleEntryPoints##S##Out, entryPointDLabelList, xdr_QzTextStringList),      \
      QZW_REC(QzGetMultipleEntryPoints##S##Out, ownerAppNameList, xdr_QzNameList8),               \
      QZW_REC(QzGetMultipleEntryPoints##S##Out, ownerAppDLabelList, xdr_QzTextStringList),        \
      QZW_REC(QzGetMultipleEntryPoints##S##Out, groupListList, xdr_QzPermissionListList),         \
      QZW_REC(QzGetMultipleEntryPoints##S##Out, ownerObjListList, xdr_QzContainerOwnerObjListList), \
      QZW_REC(QzGetMultipleEntryPoints##S##Out, descriptionList, xdr_QzTextStringList),           \
      QZW_REC(QzGetMultipleEntryPoints##S##Out, referencesList, xdr_QzReferenceListList),         \
      QZW_REC(QzGetMultipleEntryPoints##S##Out, helpTextList, xdr_QzTextStringList),              \
      QZW_REC(QzGetMultipleEntryPoints##S##Out, timestampList, xdr_QzTimestampList),              \
      QZW_REC(QzGetMultipleEntryPoints##S##Out, objPropListList, xdr_QzPropListList),             \
      QZW_STATUS(QzGetMultipleEntryPoints##S##Out)};
QZW_ENTRY_POINTS(, QzControlStruct6)
QZW_ENTRY_POINTS(11, QzControlStruct11)
QZW_ENTRY_POINTS(12, QzControlStruct12)
#undef QZW_ENTRY_POINTS

#undef QZW_STATUS
#undef QZW_CONTROL

}  // namespace

// Ties each record to its table purely by name: QzGetListExtSchemaCandidates12In is coded by
// kQzGetListExtSchemaCandidates12In. The table must therefore be named k plus the exact record
// type. A listed record without such a table fails to compile, whereas a table whose record is not
// listed simply gets no routine here. The expansion stands outside the unnamed namespace, so the
// routines can be linked from other sources, while the tables stay private yet visible to the code
// below them.
#define QZW_DEFINE_ROUTINE(T) QZW_RECORD(T, k##T)
// Has to come after all the tables, since each expansion refers to one by name. Adding a version
// thus takes three steps: the record type, its table above, and its entry in the header's list.
QZW_FORMLIST_CALL_RECORDS(QZW_DEFINE_ROUTINE)
#undef QZW_DEFINE_ROUTINE

namespace {
// The comma belongs to the row, so the expansions form an initializer list without separators in
// the record list itself. The comma left after the last row is allowed in a braced initializer.
#define QZW_INFO_ROW(T) QZW_INFO(T),
// Index of the family, one element per listed record and in the order of the list. It is built
// from the same list as the routines, so a record can't get a routine and be left out here. The
// array takes its size from the list, with no count to maintain. The unnamed namespace keeps the
// short name kRecords from clashing with an array of that name in another source.
const qz::wire::RecordInfo kRecords[] = {QZW_FORMLIST_CALL_RECORDS(QZW_INFO_ROW)};
#undef QZW_INFO_ROW
}  // namespace
// Publishes the index under the name FormListCallRecords with a readable description of the
// family. It is placed outside the unnamed namespace so that other sources can reach it, and after
// kRecords because it refers to that array. If a new kind of call joins the list, the description
// has to be extended by hand; nothing derives it from the records.
QZW_FAMILY(FormListCallRecords, "form-list, external-candidate, active-link, currency and entry-point calls",
           kRecords)
