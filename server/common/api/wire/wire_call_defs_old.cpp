/*
 * Member tables of the definition-object call records of versions 7, 8 and
 * 9 (wire_call_defs_old.h). Names hold at most 31 bytes at version 7 and
 * 255 from version 8; a request's owner holds at most 31 bytes throughout.
 */
#include "wire/wire_call_defs_old.h"

#include <cstddef>

#include "wire/wire_codec.h"

using qz::wire::Member;

namespace {

#define QZW_CONTROL(T) QZW_REC(T, control, xdr_QzControlStruct6)
#define QZW_STATUS(T) QZW_REC(T, status, xdr_QzStatusList6)
#define QZW_NAME8(T, m) QZW_STRING(T, m, 255)
#define QZW_NAME7(T, m) QZW_STRING(T, m, 31)
#define QZW_PROPS(T) QZW_REC(T, objPropList, xdr_QzPropList)
#define QZW_GET_TAIL(T)                                                                  \
  QZW_TEXT(T, helpText, QZW_NONE), QZW_INT(T, timestamp), QZW_CHARS(T, owner),           \
      QZW_CHARS(T, lastChanged), QZW_TEXT(T, changeDiary, QZW_NONE)
#define QZW_SET_TAIL(T) \
  QZW_STRING(T, helpText, QZW_NONE), QZW_STRING(T, owner, 31), QZW_STRING(T, changeDiary, QZW_NONE)

/* ---- shared requests ---- */
const Member kQzDeleteSchema6In[] = {QZW_CONTROL(QzDeleteSchema6In), QZW_NAME7(QzDeleteSchema6In, name),
                                     QZW_UINT(QzDeleteSchema6In, deleteOption)};
const Member kQzDeleteSchema8In[] = {QZW_CONTROL(QzDeleteSchema8In), QZW_NAME8(QzDeleteSchema8In, name),
                                     QZW_UINT(QzDeleteSchema8In, deleteOption)};
const Member kQzGetListByName6In[] = {QZW_CONTROL(QzGetListByName6In), QZW_NAME7(QzGetListByName6In, name),
                                      QZW_INT(QzGetListByName6In, changedSince)};
const Member kQzGetListTimeOnly6In[] = {QZW_CONTROL(QzGetListTimeOnly6In),
                                        QZW_INT(QzGetListTimeOnly6In, changedSince)};
const Member kQzGetListSchema6In[] = {QZW_CONTROL(QzGetListSchema6In), QZW_INT(QzGetListSchema6In, changedSince),
                                      QZW_NAME7(QzGetListSchema6In, name), QZW_UINT(QzGetListSchema6In, schemaType)};
const Member kQzGetListSchema8In[] = {QZW_CONTROL(QzGetListSchema8In), QZW_INT(QzGetListSchema8In, changedSince),
                                      QZW_NAME8(QzGetListSchema8In, name), QZW_UINT(QzGetListSchema8In, schemaType),
                                      QZW_REC(QzGetListSchema8In, fieldIdList, xdr_QzInternalIdList)};
const Member kQzGetField6In[] = {QZW_CONTROL(QzGetField6In), QZW_NAME7(QzGetField6In, schema),
                                 QZW_UINT(QzGetField6In, fieldId), QZW_UINT(QzGetField6In, mask)};

/* ---- forms ---- */
#define QZW_SCHEMA_ROWS(T, Schema)                                                                 \
  QZW_REC(T, schema, xdr_##Schema), QZW_REC(T, groupList, xdr_QzPermissionList),                   \
      QZW_REC(T, admingrpList, xdr_QzInternalIdList), QZW_REC(T, getListFields, xdr_QzEntryListFieldList), \
      QZW_REC(T, sortList, xdr_QzSortList), QZW_REC(T, indexList, xdr_QzIndexList)
const Member kQzSetSchema8In[] = {
    QZW_CONTROL(QzSetSchema8In), QZW_NAME8(QzSetSchema8In, name), QZW_UINT(QzSetSchema8In, mask),
    QZW_NAME8(QzSetSchema8In, newName), QZW_SCHEMA_ROWS(QzSetSchema8In, QzCompoundSchema8),
    QZW_NAME8(QzSetSchema8In, defaultVui), QZW_SET_TAIL(QzSetSchema8In), QZW_PROPS(QzSetSchema8In)};
const Member kQzCreateSchema8In[] = {
    QZW_CONTROL(QzCreateSchema8In), QZW_NAME8(QzCreateSchema8In, name),
    QZW_SCHEMA_ROWS(QzCreateSchema8In, QzCompoundSchema8), QZW_NAME8(QzCreateSchema8In, defaultVui),
    QZW_SET_TAIL(QzCreateSchema8In), QZW_PROPS(QzCreateSchema8In)};
const Member kQzGetSchema8Out[] = {
    QZW_CONTROL(QzGetSchema8Out), QZW_SCHEMA_ROWS(QzGetSchema8Out, QzCompoundSchema8),
    QZW_CHARS(QzGetSchema8Out, defaultVui), QZW_GET_TAIL(QzGetSchema8Out), QZW_PROPS(QzGetSchema8Out),
    QZW_STATUS(QzGetSchema8Out)};
const Member kQzSetSchema7In[] = {
    QZW_CONTROL(QzSetSchema7In), QZW_NAME7(QzSetSchema7In, name), QZW_UINT(QzSetSchema7In, mask),
    QZW_NAME7(QzSetSchema7In, newName), QZW_SCHEMA_ROWS(QzSetSchema7In, QzCompoundSchema),
    QZW_SET_TAIL(QzSetSchema7In), QZW_PROPS(QzSetSchema7In)};
const Member kQzCreateSchema7In[] = {QZW_CONTROL(QzCreateSchema7In), QZW_NAME7(QzCreateSchema7In, name),
                                     QZW_SCHEMA_ROWS(QzCreateSchema7In, QzCompoundSchema),
                                     QZW_SET_TAIL(QzCreateSchema7In), QZW_PROPS(QzCreateSchema7In)};
const Member kQzGetSchema7Out[] = {QZW_CONTROL(QzGetSchema7Out), QZW_SCHEMA_ROWS(QzGetSchema7Out, QzCompoundSchema),
                                   QZW_GET_TAIL(QzGetSchema7Out), QZW_PROPS(QzGetSchema7Out),
                                   QZW_STATUS(QzGetSchema7Out)};
#undef QZW_SCHEMA_ROWS

/* ---- fields ---- */
#define QZW_FIELD_TAIL(T, Limit)                                                             \
  QZW_REC(T, defaultVal, xdr_QzValueStruct), QZW_REC(T, permissions, xdr_QzPermissionList), \
      QZW_REC(T, limit, xdr_##Limit), QZW_REC(T, dInstanceList, xdr_QzDisplayInstanceList)
const Member kQzSetField8In[] = {
    QZW_CONTROL(QzSetField8In), QZW_NAME8(QzSetField8In, schema), QZW_UINT(QzSetField8In, fieldId),
    QZW_NAME8(QzSetField8In, fieldName), QZW_UINT(QzSetField8In, mask),
    QZW_REC(QzSetField8In, fieldMap, xdr_QzFieldMappingStruct8), QZW_UINT(QzSetField8In, option),
    QZW_UINT(QzSetField8In, createMode), QZW_FIELD_TAIL(QzSetField8In, QzFieldLimitStruct8),
    QZW_SET_TAIL(QzSetField8In)};
const Member kQzSetField7In[] = {
    QZW_CONTROL(QzSetField7In), QZW_NAME7(QzSetField7In, schema), QZW_UINT(QzSetField7In, fieldId),
    QZW_NAME7(QzSetField7In, fieldName), QZW_UINT(QzSetField7In, mask), QZW_UINT(QzSetField7In, option),
    QZW_UINT(QzSetField7In, createMode), QZW_FIELD_TAIL(QzSetField7In, QzFieldLimitStruct7),
    QZW_SET_TAIL(QzSetField7In)};
#define QZW_FIELD_CREATE(T, NAME, Map, Limit)                                                                  \
  QZW_CONTROL(T), NAME(T, schema), QZW_UINT(T, fieldId), QZW_BOOL(T, reservedIdOK), NAME(T, fieldName),       \
      QZW_REC(T, fieldMap, xdr_##Map), QZW_UINT(T, dataType), QZW_UINT(T, option), QZW_UINT(T, createMode), \
      QZW_FIELD_TAIL(T, Limit), QZW_SET_TAIL(T)
const Member kQzCreateField8In[] = {
    QZW_FIELD_CREATE(QzCreateField8In, QZW_NAME8, QzFieldMappingStruct8, QzFieldLimitStruct8)};
const Member kQzCreateField7In[] = {
    QZW_FIELD_CREATE(QzCreateField7In, QZW_NAME7, QzFieldMappingStruct, QzFieldLimitStruct7)};
#undef QZW_FIELD_CREATE
#define QZW_FIELD_GET(T, Map, Limit)                                                                        \
  QZW_CONTROL(T), QZW_CHARS(T, fieldName), QZW_REC(T, fieldMap, xdr_##Map), QZW_UINT(T, dataType),         \
      QZW_UINT(T, option), QZW_UINT(T, createMode), QZW_FIELD_TAIL(T, Limit), QZW_GET_TAIL(T), QZW_STATUS(T)
const Member kQzGetField8Out[] = {QZW_FIELD_GET(QzGetField8Out, QzFieldMappingStruct8, QzFieldLimitStruct8)};
const Member kQzGetField7Out[] = {QZW_FIELD_GET(QzGetField7Out, QzFieldMappingStruct, QzFieldLimitStruct7)};
#undef QZW_FIELD_GET
#undef QZW_FIELD_TAIL

/* ---- character menus ---- */
#define QZW_MENU_SET(T, NAME, Menu)                                                                    \
  QZW_CONTROL(T), NAME(T, name), QZW_UINT(T, mask), NAME(T, newName), QZW_UINT(T, refreshCode),       \
      QZW_REC(T, menuDefn, xdr_##Menu), QZW_SET_TAIL(T), QZW_PROPS(T)
#define QZW_MENU_CREATE(T, NAME, Menu)                                                                       \
  QZW_CONTROL(T), NAME(T, name), QZW_UINT(T, refreshCode), QZW_REC(T, menuDefn, xdr_##Menu), QZW_SET_TAIL(T), \
      QZW_PROPS(T)
#define QZW_MENU_GET(T, Menu)                                                                             \
  QZW_CONTROL(T), QZW_UINT(T, refreshCode), QZW_REC(T, menuDefn, xdr_##Menu), QZW_GET_TAIL(T), QZW_PROPS(T), \
      QZW_STATUS(T)
const Member kQzSetCharMenu8In[] = {QZW_MENU_SET(QzSetCharMenu8In, QZW_NAME8, QzCharMenuStruct8)};
const Member kQzCreateCharMenu8In[] = {QZW_MENU_CREATE(QzCreateCharMenu8In, QZW_NAME8, QzCharMenuStruct8)};
const Member kQzGetCharMenu8Out[] = {QZW_MENU_GET(QzGetCharMenu8Out, QzCharMenuStruct8)};
const Member kQzSetCharMenu7In[] = {QZW_MENU_SET(QzSetCharMenu7In, QZW_NAME7, QzCharMenuStruct2)};
const Member kQzCreateCharMenu7In[] = {QZW_MENU_CREATE(QzCreateCharMenu7In, QZW_NAME7, QzCharMenuStruct2)};
const Member kQzGetCharMenu7Out[] = {QZW_MENU_GET(QzGetCharMenu7Out, QzCharMenuStruct2)};
#undef QZW_MENU_SET
#undef QZW_MENU_CREATE
#undef QZW_MENU_GET

/* ---- filters, escalations and active links ---- */
#define QZW_WORKFLOW(T, Connect, Qual) \
  QZW_REC(T, workflowConnect, xdr_##Connect), QZW_UINT(T, enable), QZW_REC(T, query, xdr_##Qual)
#define QZW_ACTIONS(T, Actions) QZW_REC(T, actionList, xdr_##Actions), QZW_REC(T, elseList, xdr_##Actions)
#define QZW_FILTER_HEAD(T, Connect, Qual, Actions)                                                        \
  QZW_UINT(T, order), QZW_REC(T, workflowConnect, xdr_##Connect), QZW_UINT(T, opSet), QZW_UINT(T, enable), \
      QZW_REC(T, query, xdr_##Qual), QZW_ACTIONS(T, Actions)
#define QZW_ESCALATION_HEAD(T, Connect, Qual, Actions) \
  QZW_REC(T, escalationTm, xdr_QzEscalationTmStruct), QZW_WORKFLOW(T, Connect, Qual), QZW_ACTIONS(T, Actions)
#define QZW_AL_HEAD(T, Connect, Qual, Actions)                                                               \
  QZW_UINT(T, order), QZW_REC(T, workflowConnect, xdr_##Connect), QZW_REC(T, groupList, xdr_QzInternalIdList), \
      QZW_UINT(T, executeMask), QZW_UINT(T, controlField), QZW_UINT(T, focusField), QZW_UINT(T, enable),     \
      QZW_REC(T, query, xdr_##Qual), QZW_ACTIONS(T, Actions)
#define QZW_SET(T, NAME, HEAD, ...) \
  QZW_CONTROL(T), NAME(T, name), QZW_UINT(T, mask), NAME(T, newName), HEAD(T, __VA_ARGS__), QZW_SET_TAIL(T), QZW_PROPS(T)
#define QZW_CREATE(T, NAME, HEAD, ...) \
  QZW_CONTROL(T), NAME(T, name), HEAD(T, __VA_ARGS__), QZW_SET_TAIL(T), QZW_PROPS(T)
#define QZW_GET(T, HEAD, ...) QZW_CONTROL(T), HEAD(T, __VA_ARGS__), QZW_GET_TAIL(T), QZW_PROPS(T), QZW_STATUS(T)

#define QZW_FILTER_TABLES(N, NAME, Connect, Qual, Actions)                                                   \
  const Member kQzSetFilter##N##In[] = {                                                                     \
      QZW_SET(QzSetFilter##N##In, NAME, QZW_FILTER_HEAD, Connect, Qual, Actions)};                          \
  const Member kQzCreateFilter##N##In[] = {                                                                  \
      QZW_CREATE(QzCreateFilter##N##In, NAME, QZW_FILTER_HEAD, Connect, Qual, Actions)};                    \
  const Member kQzGetFilter##N##Out[] = {QZW_GET(QzGetFilter##N##Out, QZW_FILTER_HEAD, Connect, Qual, Actions)}; \
  const Member kQzSetEscalation##N##In[] = {                                                                 \
      QZW_SET(QzSetEscalation##N##In, NAME, QZW_ESCALATION_HEAD, Connect, Qual, Actions)};                  \
  const Member kQzCreateEscalation##N##In[] = {                                                              \
      QZW_CREATE(QzCreateEscalation##N##In, NAME, QZW_ESCALATION_HEAD, Connect, Qual, Actions)};            \
  const Member kQzGetEscalation##N##Out[] = {                                                                \
      QZW_GET(QzGetEscalation##N##Out, QZW_ESCALATION_HEAD, Connect, Qual, Actions)};
QZW_FILTER_TABLES(9, QZW_NAME8, QzWorkflowConnectStruct8, QzQualifierStruct8, QzFilterActionList9)
QZW_FILTER_TABLES(8, QZW_NAME8, QzWorkflowConnectStruct8, QzQualifierStruct8, QzFilterActionList8)
QZW_FILTER_TABLES(7, QZW_NAME7, QzWorkflowConnectStruct, QzQualifierStruct, QzFilterActionList6)
#undef QZW_FILTER_TABLES

#define QZW_AL_TABLES(N, NAME, Connect, Qual, Actions)                                                      \
  const Member kQzSetActiveLink##N##In[] = {                                                                \
      QZW_SET(QzSetActiveLink##N##In, NAME, QZW_AL_HEAD, Connect, Qual, Actions)};                         \
  const Member kQzCreateActiveLink##N##In[] = {                                                             \
      QZW_CREATE(QzCreateActiveLink##N##In, NAME, QZW_AL_HEAD, Connect, Qual, Actions)};                   \
  const Member kQzGetActiveLink##N##Out[] = {QZW_GET(QzGetActiveLink##N##Out, QZW_AL_HEAD, Connect, Qual, Actions)};
QZW_AL_TABLES(8, QZW_NAME8, QzWorkflowConnectStruct8, QzQualifierStruct8, QzActiveLinkActionList8)
QZW_AL_TABLES(7, QZW_NAME7, QzWorkflowConnectStruct, QzQualifierStruct, QzActiveLinkActionList6)
#undef QZW_AL_TABLES

#undef QZW_GET
#undef QZW_CREATE
#undef QZW_SET
#undef QZW_AL_HEAD
#undef QZW_ESCALATION_HEAD
#undef QZW_FILTER_HEAD
#undef QZW_ACTIONS
#undef QZW_WORKFLOW
#undef QZW_SET_TAIL
#undef QZW_GET_TAIL
#undef QZW_PROPS
#undef QZW_NAME7
#undef QZW_NAME8
#undef QZW_STATUS
#undef QZW_CONTROL

}  // namespace

/* The get-multiple replies of versions 8 and 9 and the field and view
 * records of version 7 take the rows of the version-10 layouts. */
#include "wire/wire_call_defs_rows.h"

namespace {

#define QZW_CONTROL(T) QZW_REC(T, control, xdr_QzControlStruct6)
#define QZW_NAME7(T, m) QZW_STRING(T, m, 31)

const Member kQzGetMultipleFields8Out[] = {QZW_ROWS_GetMultipleFieldsOutOf(
    QzGetMultipleFields8Out, xdr_QzControlStruct6, QzNameList8, QzFieldMappingList8, QzFieldLimitList8)};
const Member kQzGetMultipleCharMenus8Out[] = {
    QZW_ROWS_GetMultipleCharMenusOutOf(QzGetMultipleCharMenus8Out, xdr_QzControlStruct6, QzCharMenuList8)};
const Member kQzGetMultipleFilters9Out[] = {
    QZW_ROWS_GetMultipleFiltersOutOf(QzGetMultipleFilters9Out, xdr_QzControlStruct6, QzFilterActionListList9)};
const Member kQzGetMultipleEscalations9Out[] = {QZW_ROWS_GetMultipleEscalationsOutOf(
    QzGetMultipleEscalations9Out, xdr_QzControlStruct6, QzFilterActionListList9)};
const Member kQzGetMultipleActiveLinksOut[] = {QZW_ROWS_GetMultipleActiveLinksOutOf(
    QzGetMultipleActiveLinksOut, xdr_QzControlStruct6, QzActiveLinkActionListList)};
const Member kQzGetMultipleSchemasOut[] = {
    QZW_CONTROL(QzGetMultipleSchemasOut),
    QZW_REC(QzGetMultipleSchemasOut, existList, xdr_QzBooleanList),
    QZW_REC(QzGetMultipleSchemasOut, nameList, xdr_QzNameList8),
    QZW_REC(QzGetMultipleSchemasOut, schemaList, xdr_QzCompoundSchemaList8),
    QZW_REC(QzGetMultipleSchemasOut, groupListList, xdr_QzPermissionListList),
    QZW_REC(QzGetMultipleSchemasOut, admingrpListList, xdr_QzInternalIdListList),
    QZW_REC(QzGetMultipleSchemasOut, getListFieldsList, xdr_QzEntryListFieldListList),
    QZW_REC(QzGetMultipleSchemasOut, sortListList, xdr_QzSortListList),
    QZW_REC(QzGetMultipleSchemasOut, indexListList, xdr_QzIndexListList),
    QZW_REC(QzGetMultipleSchemasOut, defaultVuiList, xdr_QzNameList8),
    QZW_MULTI_TAIL(QzGetMultipleSchemasOut, ownerList),
    QZW_REC(QzGetMultipleSchemasOut, objPropListList, xdr_QzPropListList),
    QZW_STATUS(QzGetMultipleSchemasOut)};

const Member kQzGetListField6In[] = {QZW_CONTROL(QzGetListField6In), QZW_NAME7(QzGetListField6In, name),
                                     QZW_UINT(QzGetListField6In, fieldType),
                                     QZW_INT(QzGetListField6In, changedSince)};
const Member kQzDeleteField6In[] = {QZW_CONTROL(QzDeleteField6In), QZW_NAME7(QzDeleteField6In, schema),
                                    QZW_UINT(QzDeleteField6In, fieldId), QZW_UINT(QzDeleteField6In, deleteOption)};
const Member kQzGetListFieldName6In[] = {QZW_CONTROL(QzGetListFieldName6In), QZW_NAME7(QzGetListFieldName6In, table)};
const Member kQzGetListFieldName6Out[] = {QZW_CONTROL(QzGetListFieldName6Out),
                                          QZW_REC(QzGetListFieldName6Out, fieldList, xdr_QzNameList),
                                          QZW_STATUS(QzGetListFieldName6Out)};
const Member kQzGetMultipleFieldsIn[] = {QZW_CONTROL(QzGetMultipleFieldsIn), QZW_NAME7(QzGetMultipleFieldsIn, schema),
                                         QZW_REC(QzGetMultipleFieldsIn, fieldIdList, xdr_QzInternalIdList),
                                         QZW_UINT(QzGetMultipleFieldsIn, mask)};
const Member kQzGetMultipleFieldsOut[] = {QZW_ROWS_GetMultipleFieldsOutOf(
    QzGetMultipleFieldsOut, xdr_QzControlStruct6, QzNameList, QzFieldMappingList, QzFieldLimitList)};
const Member kQzGetVUI6In[] = {QZW_CONTROL(QzGetVUI6In), QZW_NAME7(QzGetVUI6In, schema), QZW_UINT(QzGetVUI6In, vuiId),
                               QZW_UINT(QzGetVUI6In, mask)};
const Member kQzDeleteVUI6In[] = {QZW_CONTROL(QzDeleteVUI6In), QZW_NAME7(QzDeleteVUI6In, name),
                                  QZW_UINT(QzDeleteVUI6In, vuiId)};
const Member kQzGetVUI6Out[] = {QZW_CONTROL(QzGetVUI6Out), QZW_CHARS(QzGetVUI6Out, vuiName),
                                QZW_REC(QzGetVUI6Out, dPropList, xdr_QzPropList), QZW_GET_TAIL(QzGetVUI6Out),
                                QZW_STATUS(QzGetVUI6Out)};
const Member kQzSetVUI6In[] = {QZW_CONTROL(QzSetVUI6In),
                               QZW_NAME7(QzSetVUI6In, schema),
                               QZW_UINT(QzSetVUI6In, vuiId),
                               QZW_NAME7(QzSetVUI6In, vuiName),
                               QZW_UINT(QzSetVUI6In, mask),
                               QZW_REC(QzSetVUI6In, dPropList, xdr_QzPropList),
                               QZW_SET_TAIL(QzSetVUI6In)};
const Member kQzCreateVUI6In[] = {QZW_CONTROL(QzCreateVUI6In),
                                  QZW_NAME7(QzCreateVUI6In, schema),
                                  QZW_UINT(QzCreateVUI6In, vuiId),
                                  QZW_NAME7(QzCreateVUI6In, vuiName),
                                  QZW_REC(QzCreateVUI6In, dPropList, xdr_QzPropList),
                                  QZW_SET_TAIL(QzCreateVUI6In)};

#undef QZW_NAME7
#undef QZW_CONTROL

}  // namespace

#define QZW_DEFINE_ROUTINE(T) QZW_RECORD(T, k##T)
QZW_DEFS_OLD_CALL_RECORDS(QZW_DEFINE_ROUTINE)
#undef QZW_DEFINE_ROUTINE

namespace {
#define QZW_INFO_ROW(T) QZW_INFO(T),
const qz::wire::RecordInfo kRecords[] = {QZW_DEFS_OLD_CALL_RECORDS(QZW_INFO_ROW)};
#undef QZW_INFO_ROW
}  // namespace
QZW_FAMILY(DefsOldCallRecords, "definition-object calls of versions 7 to 9", kRecords)
