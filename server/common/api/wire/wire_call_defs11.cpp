/*
 * Member tables of the version-11 definition-object call records
 * (wire_call_defs11.h): the rows of the version-12 tables behind the
 * version-11 control record, with the older members where they differ.
 */
#include "wire/wire_call_defs11.h"

#include <cstddef>

#include "wire/wire_codec.h"

using qz::wire::Member;

namespace {

#define QZW_CONTROL(T) QZW_REC(T, control, xdr_QzControlStruct11)
#define QZW_STATUS(T) QZW_REC(T, status, xdr_QzStatusList6)
#define QZW_NAME(T, m) QZW_STRING(T, m, 255)
// A request's owner holds at most 31 bytes at version 11.
#define QZW_OWNER(T) QZW_STRING(T, owner, 31)
// The members every get reply ends with, from the help text on.
#define QZW_GET_TAIL(T)                                                                  \
  QZW_TEXT(T, helpText, QZW_NONE), QZW_INT(T, timestamp), QZW_CHARS(T, owner),           \
      QZW_CHARS(T, lastChanged), QZW_TEXT(T, changeDiary, QZW_NONE)
#define QZW_SET_TAIL(T) \
  QZW_STRING(T, helpText, QZW_NONE), QZW_OWNER(T), QZW_STRING(T, changeDiary, QZW_NONE)
#define QZW_MULTI_TAIL(T, owners)                                                                  \
  QZW_REC(T, helpTextList, xdr_QzTextStringList), QZW_REC(T, timestampList, xdr_QzTimestampList), \
      QZW_REC(T, owners, xdr_QzNameList), QZW_REC(T, lastChangedList, xdr_QzNameList),             \
      QZW_REC(T, changeDiaryList, xdr_QzTextStringList)

/* ---- shared ---- */
const Member kQzDeleteObject11In[] = {QZW_CONTROL(QzDeleteObject11In), QZW_NAME(QzDeleteObject11In, name),
                                      QZW_UINT(QzDeleteObject11In, deleteOption)};
const Member kQzGetListByName11In[] = {QZW_CONTROL(QzGetListByName11In), QZW_NAME(QzGetListByName11In, name),
                                       QZW_INT(QzGetListByName11In, changedSince)};
const Member kQzGetListByNameAndProps11In[] = {
    QZW_CONTROL(QzGetListByNameAndProps11In), QZW_NAME(QzGetListByNameAndProps11In, name),
    QZW_INT(QzGetListByNameAndProps11In, changedSince),
    QZW_REC(QzGetListByNameAndProps11In, objPropList, xdr_QzPropList)};
const Member kQzGetListOfNames11Out[] = {QZW_CONTROL(QzGetListOfNames11Out),
                                         QZW_REC(QzGetListOfNames11Out, nameList, xdr_QzTextStringList),
                                         QZW_STATUS(QzGetListOfNames11Out)};

/* ---- forms ---- */
#define QZW_SCHEMA_ROWS(T)                                                                                  \
  QZW_REC(T, schema, xdr_QzCompoundSchema8), QZW_REC(T, schemaInheritanceList, xdr_QzSchemaInheritanceList), \
      QZW_REC(T, groupList, xdr_QzPermissionList), QZW_REC(T, admingrpList, xdr_QzInternalIdList),          \
      QZW_REC(T, getListFields, xdr_QzEntryListFieldList), QZW_REC(T, sortList, xdr_QzSortList),             \
      QZW_REC(T, indexList, xdr_QzIndexList10), QZW_REC(T, archiveInfo, xdr_QzArchiveInfoStruct)
const Member kQzSetSchema11In[] = {
    QZW_CONTROL(QzSetSchema11In), QZW_NAME(QzSetSchema11In, name), QZW_UINT(QzSetSchema11In, mask),
    QZW_NAME(QzSetSchema11In, newName), QZW_SCHEMA_ROWS(QzSetSchema11In), QZW_NAME(QzSetSchema11In, defaultVui),
    QZW_SET_TAIL(QzSetSchema11In), QZW_REC(QzSetSchema11In, objPropList, xdr_QzPropList),
    QZW_UINT(QzSetSchema11In, setOption)};
const Member kQzCreateSchema11In[] = {
    QZW_CONTROL(QzCreateSchema11In), QZW_NAME(QzCreateSchema11In, name), QZW_SCHEMA_ROWS(QzCreateSchema11In),
    QZW_NAME(QzCreateSchema11In, defaultVui), QZW_SET_TAIL(QzCreateSchema11In),
    QZW_REC(QzCreateSchema11In, objPropList, xdr_QzPropList)};
const Member kQzGetSchema11Out[] = {
    QZW_CONTROL(QzGetSchema11Out), QZW_SCHEMA_ROWS(QzGetSchema11Out), QZW_CHARS(QzGetSchema11Out, defaultVui),
    QZW_GET_TAIL(QzGetSchema11Out), QZW_REC(QzGetSchema11Out, objPropList, xdr_QzPropList),
    QZW_STATUS(QzGetSchema11Out)};
#undef QZW_SCHEMA_ROWS
const Member kQzGetMultipleSchemas11Out[] = {
    QZW_CONTROL(QzGetMultipleSchemas11Out),
    QZW_REC(QzGetMultipleSchemas11Out, existList, xdr_QzBooleanList),
    QZW_REC(QzGetMultipleSchemas11Out, nameList, xdr_QzNameList8),
    QZW_REC(QzGetMultipleSchemas11Out, schemaList, xdr_QzCompoundSchemaList8),
    QZW_REC(QzGetMultipleSchemas11Out, schemaInheritanceListList, xdr_QzSchemaInheritanceListList),
    QZW_REC(QzGetMultipleSchemas11Out, groupListList, xdr_QzPermissionListList),
    QZW_REC(QzGetMultipleSchemas11Out, admingrpListList, xdr_QzInternalIdListList),
    QZW_REC(QzGetMultipleSchemas11Out, getListFieldsList, xdr_QzEntryListFieldListList),
    QZW_REC(QzGetMultipleSchemas11Out, sortListList, xdr_QzSortListList),
    QZW_REC(QzGetMultipleSchemas11Out, indexListList, xdr_QzIndexListList10),
    QZW_REC(QzGetMultipleSchemas11Out, archiveInfoList, xdr_QzArchiveInfoList),
    QZW_REC(QzGetMultipleSchemas11Out, defaultVuiList, xdr_QzNameList8),
    QZW_MULTI_TAIL(QzGetMultipleSchemas11Out, ownerList),
    QZW_REC(QzGetMultipleSchemas11Out, objPropListList, xdr_QzPropListList),
    QZW_STATUS(QzGetMultipleSchemas11Out)};
const Member kQzGetListSchema11In[] = {
    QZW_CONTROL(QzGetListSchema11In),
    QZW_INT(QzGetListSchema11In, changedSince),
    QZW_NAME(QzGetListSchema11In, name),
    QZW_UINT(QzGetListSchema11In, schemaType),
    QZW_REC(QzGetListSchema11In, fieldIdList, xdr_QzInternalIdList),
    QZW_REC(QzGetListSchema11In, objPropList, xdr_QzPropList)};
const Member kQzGetMultipleSchemas11In[] = {
    QZW_CONTROL(QzGetMultipleSchemas11In),
    QZW_REC(QzGetMultipleSchemas11In, nameList, xdr_QzNameList8),
    QZW_UINT(QzGetMultipleSchemas11In, mask),
    QZW_INT(QzGetMultipleSchemas11In, changedSince),
    QZW_REC(QzGetMultipleSchemas11In, typeList, xdr_QzUnsignedIntList),
    QZW_OPT(QzGetMultipleSchemas11In, fieldIdList, QzInternalIdList, xdr_QzInternalIdList)};

/* ---- fields ---- */
#define QZW_FIELD_TAIL(T)                                                                          \
  QZW_REC(T, defaultVal, xdr_QzValueStruct), QZW_REC(T, permissions, xdr_QzPermissionList),       \
      QZW_REC(T, limit, xdr_QzFieldLimitStruct10), QZW_REC(T, dInstanceList, xdr_QzDisplayInstanceList)
const Member kQzGetField11In[] = {QZW_CONTROL(QzGetField11In), QZW_NAME(QzGetField11In, schema),
                                  QZW_UINT(QzGetField11In, fieldId), QZW_UINT(QzGetField11In, mask)};
const Member kQzSetField11In[] = {
    QZW_CONTROL(QzSetField11In), QZW_NAME(QzSetField11In, schema), QZW_UINT(QzSetField11In, fieldId),
    QZW_NAME(QzSetField11In, fieldName), QZW_UINT(QzSetField11In, mask),
    QZW_REC(QzSetField11In, fieldMap, xdr_QzFieldMappingStruct10), QZW_UINT(QzSetField11In, option),
    QZW_UINT(QzSetField11In, createMode), QZW_FIELD_TAIL(QzSetField11In), QZW_SET_TAIL(QzSetField11In)};
const Member kQzCreateField11In[] = {
    QZW_CONTROL(QzCreateField11In), QZW_NAME(QzCreateField11In, schema), QZW_UINT(QzCreateField11In, fieldId),
    QZW_UCHAR(QzCreateField11In, reservedIdOK), QZW_NAME(QzCreateField11In, fieldName),
    QZW_REC(QzCreateField11In, fieldMap, xdr_QzFieldMappingStruct10), QZW_UINT(QzCreateField11In, dataType),
    QZW_UINT(QzCreateField11In, option), QZW_UINT(QzCreateField11In, createMode),
    QZW_FIELD_TAIL(QzCreateField11In), QZW_SET_TAIL(QzCreateField11In)};
const Member kQzGetField11Out[] = {
    QZW_CONTROL(QzGetField11Out), QZW_CHARS(QzGetField11Out, fieldName),
    QZW_REC(QzGetField11Out, fieldMap, xdr_QzFieldMappingStruct10), QZW_UINT(QzGetField11Out, dataType),
    QZW_UINT(QzGetField11Out, option), QZW_UINT(QzGetField11Out, createMode), QZW_FIELD_TAIL(QzGetField11Out),
    QZW_GET_TAIL(QzGetField11Out), QZW_STATUS(QzGetField11Out)};
#undef QZW_FIELD_TAIL
const Member kQzGetMultipleFields11Out[] = {
    QZW_CONTROL(QzGetMultipleFields11Out),
    QZW_REC(QzGetMultipleFields11Out, existList, xdr_QzBooleanList),
    QZW_REC(QzGetMultipleFields11Out, fieldIdList, xdr_QzInternalIdList),
    QZW_REC(QzGetMultipleFields11Out, fieldNameList, xdr_QzNameList8),
    QZW_REC(QzGetMultipleFields11Out, fieldMapList, xdr_QzFieldMappingList10),
    QZW_REC(QzGetMultipleFields11Out, dataTypeList, xdr_QzUnsignedIntList),
    QZW_REC(QzGetMultipleFields11Out, optionList, xdr_QzUnsignedIntList),
    QZW_REC(QzGetMultipleFields11Out, createModeList, xdr_QzUnsignedIntList),
    QZW_REC(QzGetMultipleFields11Out, defaultValList, xdr_QzValueList),
    QZW_REC(QzGetMultipleFields11Out, permissionList, xdr_QzPermissionListList),
    QZW_REC(QzGetMultipleFields11Out, limitList, xdr_QzFieldLimitList10),
    QZW_REC(QzGetMultipleFields11Out, dInstanceListList, xdr_QzDisplayInstanceListList),
    QZW_MULTI_TAIL(QzGetMultipleFields11Out, ownerList),
    QZW_STATUS(QzGetMultipleFields11Out)};
const Member kQzCreateField11Out[] = {QZW_CONTROL(QzCreateField11Out), QZW_UINT(QzCreateField11Out, fieldId),
                                      QZW_STATUS(QzCreateField11Out)};
const Member kQzDeleteField11In[] = {QZW_CONTROL(QzDeleteField11In), QZW_NAME(QzDeleteField11In, schema),
                                     QZW_UINT(QzDeleteField11In, fieldId),
                                     QZW_UINT(QzDeleteField11In, deleteOption)};
const Member kQzGetListField11In[] = {QZW_CONTROL(QzGetListField11In), QZW_NAME(QzGetListField11In, name),
                                      QZW_UINT(QzGetListField11In, fieldType),
                                      QZW_INT(QzGetListField11In, changedSince)};
const Member kQzGetListField11Out[] = {QZW_CONTROL(QzGetListField11Out),
                                       QZW_REC(QzGetListField11Out, idList, xdr_QzInternalIdList),
                                       QZW_STATUS(QzGetListField11Out)};
const Member kQzGetListFieldName11In[] = {QZW_CONTROL(QzGetListFieldName11In),
                                          QZW_STRING(QzGetListFieldName11In, table, QZW_NONE)};
const Member kQzGetListFieldName11Out[] = {QZW_CONTROL(QzGetListFieldName11Out),
                                           QZW_REC(QzGetListFieldName11Out, fieldList, xdr_QzNameList8),
                                           QZW_STATUS(QzGetListFieldName11Out)};
const Member kQzGetMultipleFields11In[] = {
    QZW_CONTROL(QzGetMultipleFields11In), QZW_NAME(QzGetMultipleFields11In, schema),
    QZW_REC(QzGetMultipleFields11In, fieldIdList, xdr_QzInternalIdList), QZW_UINT(QzGetMultipleFields11In, mask),
    QZW_INT(QzGetMultipleFields11In, changedSince)};

/* ---- views ---- */
// A locale sent in a request holds 64 bytes, as at version 12.
constexpr uint32_t kLocaleBound = sizeof(QzLocaleType12) - 1;
const Member kQzGetVUI11In[] = {QZW_CONTROL(QzGetVUI11In), QZW_NAME(QzGetVUI11In, schema),
                                QZW_UINT(QzGetVUI11In, vuiId), QZW_UINT(QzGetVUI11In, mask)};
const Member kQzGetVUI11Out[] = {QZW_CONTROL(QzGetVUI11Out),
                                 QZW_CHARS(QzGetVUI11Out, vuiName),
                                 QZW_CHARS(QzGetVUI11Out, locale),
                                 QZW_UINT(QzGetVUI11Out, vuiType),
                                 QZW_REC(QzGetVUI11Out, dPropList, xdr_QzPropList),
                                 QZW_GET_TAIL(QzGetVUI11Out),
                                 QZW_STATUS(QzGetVUI11Out)};
const Member kQzGetMultipleVUIs11In[] = {
    QZW_CONTROL(QzGetMultipleVUIs11In), QZW_NAME(QzGetMultipleVUIs11In, schema),
    QZW_REC(QzGetMultipleVUIs11In, wantList, xdr_QzInternalIdList), QZW_UINT(QzGetMultipleVUIs11In, mask),
    QZW_INT(QzGetMultipleVUIs11In, changedSince)};
const Member kQzGetMultipleVUIs11Out[] = {
    QZW_CONTROL(QzGetMultipleVUIs11Out),
    QZW_REC(QzGetMultipleVUIs11Out, existList, xdr_QzBooleanList),
    QZW_REC(QzGetMultipleVUIs11Out, gotList, xdr_QzInternalIdList),
    QZW_REC(QzGetMultipleVUIs11Out, nameList, xdr_QzNameList8),
    QZW_REC(QzGetMultipleVUIs11Out, localeList, xdr_QzLocaleList),
    QZW_REC(QzGetMultipleVUIs11Out, vuiTypeList, xdr_QzUnsignedIntList),
    QZW_REC(QzGetMultipleVUIs11Out, dPropListList, xdr_QzPropListList),
    QZW_MULTI_TAIL(QzGetMultipleVUIs11Out, ownerList),
    QZW_STATUS(QzGetMultipleVUIs11Out)};
const Member kQzSetVUI11In[] = {
    QZW_CONTROL(QzSetVUI11In), QZW_NAME(QzSetVUI11In, schema), QZW_UINT(QzSetVUI11In, vuiId),
    QZW_NAME(QzSetVUI11In, vuiName), QZW_STRING(QzSetVUI11In, locale, kLocaleBound), QZW_UINT(QzSetVUI11In, vuiType),
    QZW_UINT(QzSetVUI11In, mask), QZW_REC(QzSetVUI11In, dPropList, xdr_QzPropList), QZW_SET_TAIL(QzSetVUI11In)};
const Member kQzCreateVUI11In[] = {
    QZW_CONTROL(QzCreateVUI11In), QZW_NAME(QzCreateVUI11In, schema), QZW_UINT(QzCreateVUI11In, vuiId),
    QZW_NAME(QzCreateVUI11In, vuiName), QZW_STRING(QzCreateVUI11In, locale, kLocaleBound),
    QZW_UINT(QzCreateVUI11In, vuiType), QZW_REC(QzCreateVUI11In, dPropList, xdr_QzPropList),
    QZW_SET_TAIL(QzCreateVUI11In)};
const Member kQzCreateVUI11Out[] = {QZW_CONTROL(QzCreateVUI11Out), QZW_UINT(QzCreateVUI11Out, vuiId),
                                    QZW_STATUS(QzCreateVUI11Out)};
const Member kQzDeleteVUI11In[] = {QZW_CONTROL(QzDeleteVUI11In), QZW_NAME(QzDeleteVUI11In, name),
                                   QZW_UINT(QzDeleteVUI11In, vuiId)};

/* ---- character menus ---- */
const Member kQzGetCharMenu11In[] = {QZW_CONTROL(QzGetCharMenu11In), QZW_NAME(QzGetCharMenu11In, name),
                                     QZW_UINT(QzGetCharMenu11In, mask)};
const Member kQzGetCharMenu11Out[] = {
    QZW_CONTROL(QzGetCharMenu11Out), QZW_UINT(QzGetCharMenu11Out, refreshCode),
    QZW_REC(QzGetCharMenu11Out, menuDefn, xdr_QzCharMenuStruct10), QZW_GET_TAIL(QzGetCharMenu11Out),
    QZW_REC(QzGetCharMenu11Out, objPropList, xdr_QzPropList), QZW_STATUS(QzGetCharMenu11Out)};
const Member kQzGetMultipleCharMenus11Out[] = {
    QZW_CONTROL(QzGetMultipleCharMenus11Out),
    QZW_REC(QzGetMultipleCharMenus11Out, existList, xdr_QzBooleanList),
    QZW_REC(QzGetMultipleCharMenus11Out, nameList, xdr_QzNameList8),
    QZW_REC(QzGetMultipleCharMenus11Out, refreshCodeList, xdr_QzUnsignedIntList),
    QZW_REC(QzGetMultipleCharMenus11Out, menuDefnList, xdr_QzCharMenuList10),
    QZW_MULTI_TAIL(QzGetMultipleCharMenus11Out, ownerList),
    QZW_REC(QzGetMultipleCharMenus11Out, objPropListList, xdr_QzPropListList),
    QZW_STATUS(QzGetMultipleCharMenus11Out)};
#define QZW_MENU_BODY(T)                                                                        \
  QZW_UINT(T, refreshCode), QZW_REC(T, menuDefn, xdr_QzCharMenuStruct10), QZW_SET_TAIL(T),      \
      QZW_REC(T, objPropList, xdr_QzPropList)
const Member kQzSetCharMenu11In[] = {QZW_CONTROL(QzSetCharMenu11In), QZW_NAME(QzSetCharMenu11In, name),
                                     QZW_UINT(QzSetCharMenu11In, mask), QZW_NAME(QzSetCharMenu11In, newName),
                                     QZW_MENU_BODY(QzSetCharMenu11In)};
const Member kQzCreateCharMenu11In[] = {QZW_CONTROL(QzCreateCharMenu11In), QZW_NAME(QzCreateCharMenu11In, name),
                                        QZW_MENU_BODY(QzCreateCharMenu11In)};
#undef QZW_MENU_BODY
const Member kQzGetListCharMenu11In[] = {
    QZW_CONTROL(QzGetListCharMenu11In), QZW_INT(QzGetListCharMenu11In, changedSince),
    QZW_REC(QzGetListCharMenu11In, formNameList, xdr_QzNameList8),
    QZW_REC(QzGetListCharMenu11In, actLinkNameList, xdr_QzNameList8),
    QZW_REC(QzGetListCharMenu11In, objPropList, xdr_QzPropList)};

/* ---- filters and escalations ---- */
#define QZW_ACTIONS(T, Actions) QZW_REC(T, actionList, xdr_##Actions), QZW_REC(T, elseList, xdr_##Actions)
#define QZW_ACTION_LISTS(T, Lists) \
  QZW_REC(T, actionListList, xdr_##Lists), QZW_REC(T, elseListList, xdr_##Lists)
#define QZW_FILTER_HEAD(T)                                                                          \
  QZW_UINT(T, order), QZW_REC(T, workflowConnect, xdr_QzWorkflowConnectStruct8), QZW_UINT(T, opSet), \
      QZW_UINT(T, enable), QZW_REC(T, query, xdr_QzQualifierStruct8), QZW_ACTIONS(T, QzFilterActionList10)
const Member kQzGetFilter11Out[] = {QZW_CONTROL(QzGetFilter11Out), QZW_FILTER_HEAD(QzGetFilter11Out),
                                    QZW_GET_TAIL(QzGetFilter11Out),
                                    QZW_REC(QzGetFilter11Out, objPropList, xdr_QzPropList),
                                    QZW_STATUS(QzGetFilter11Out)};
const Member kQzSetFilter11In[] = {QZW_CONTROL(QzSetFilter11In), QZW_NAME(QzSetFilter11In, name),
                                   QZW_UINT(QzSetFilter11In, mask), QZW_NAME(QzSetFilter11In, newName),
                                   QZW_FILTER_HEAD(QzSetFilter11In), QZW_SET_TAIL(QzSetFilter11In),
                                   QZW_REC(QzSetFilter11In, objPropList, xdr_QzPropList)};
const Member kQzCreateFilter11In[] = {QZW_CONTROL(QzCreateFilter11In), QZW_NAME(QzCreateFilter11In, name),
                                      QZW_FILTER_HEAD(QzCreateFilter11In), QZW_SET_TAIL(QzCreateFilter11In),
                                      QZW_REC(QzCreateFilter11In, objPropList, xdr_QzPropList)};
#undef QZW_FILTER_HEAD
const Member kQzGetMultipleFilters11Out[] = {
    QZW_CONTROL(QzGetMultipleFilters11Out),
    QZW_REC(QzGetMultipleFilters11Out, existList, xdr_QzBooleanList),
    QZW_REC(QzGetMultipleFilters11Out, nameList, xdr_QzNameList8),
    QZW_REC(QzGetMultipleFilters11Out, orderList, xdr_QzUnsignedIntList),
    QZW_REC(QzGetMultipleFilters11Out, workflowConnectList, xdr_QzWorkflowConnectList8),
    QZW_REC(QzGetMultipleFilters11Out, opSetList, xdr_QzUnsignedIntList),
    QZW_REC(QzGetMultipleFilters11Out, enableList, xdr_QzUnsignedIntList),
    QZW_REC(QzGetMultipleFilters11Out, queryList, xdr_QzQualifierList8),
    QZW_ACTION_LISTS(QzGetMultipleFilters11Out, QzFilterActionListList10),
    QZW_MULTI_TAIL(QzGetMultipleFilters11Out, ownerList),
    QZW_REC(QzGetMultipleFilters11Out, objPropListList, xdr_QzPropListList),
    QZW_STATUS(QzGetMultipleFilters11Out)};
#define QZW_ESCALATION_HEAD(T)                                                                             \
  QZW_REC(T, escalationTm, xdr_QzEscalationTmStruct), QZW_REC(T, workflowConnect, xdr_QzWorkflowConnectStruct8), \
      QZW_UINT(T, enable), QZW_REC(T, query, xdr_QzQualifierStruct8), QZW_ACTIONS(T, QzFilterActionList10)
const Member kQzGetEscalation11Out[] = {QZW_CONTROL(QzGetEscalation11Out), QZW_ESCALATION_HEAD(QzGetEscalation11Out),
                                        QZW_GET_TAIL(QzGetEscalation11Out),
                                        QZW_REC(QzGetEscalation11Out, objPropList, xdr_QzPropList),
                                        QZW_STATUS(QzGetEscalation11Out)};
const Member kQzSetEscalation11In[] = {QZW_CONTROL(QzSetEscalation11In), QZW_NAME(QzSetEscalation11In, name),
                                       QZW_UINT(QzSetEscalation11In, mask), QZW_NAME(QzSetEscalation11In, newName),
                                       QZW_ESCALATION_HEAD(QzSetEscalation11In), QZW_SET_TAIL(QzSetEscalation11In),
                                       QZW_REC(QzSetEscalation11In, objPropList, xdr_QzPropList)};
const Member kQzCreateEscalation11In[] = {
    QZW_CONTROL(QzCreateEscalation11In), QZW_NAME(QzCreateEscalation11In, name),
    QZW_ESCALATION_HEAD(QzCreateEscalation11In), QZW_SET_TAIL(QzCreateEscalation11In),
    QZW_REC(QzCreateEscalation11In, objPropList, xdr_QzPropList)};
#undef QZW_ESCALATION_HEAD
const Member kQzGetMultipleEscalations11Out[] = {
    QZW_CONTROL(QzGetMultipleEscalations11Out),
    QZW_REC(QzGetMultipleEscalations11Out, existList, xdr_QzBooleanList),
    QZW_REC(QzGetMultipleEscalations11Out, nameList, xdr_QzNameList8),
    QZW_REC(QzGetMultipleEscalations11Out, escalationTmList, xdr_QzEscalationTmList),
    QZW_REC(QzGetMultipleEscalations11Out, workflowConnectList, xdr_QzWorkflowConnectList8),
    QZW_REC(QzGetMultipleEscalations11Out, enableList, xdr_QzUnsignedIntList),
    QZW_REC(QzGetMultipleEscalations11Out, queryList, xdr_QzQualifierList8),
    QZW_ACTION_LISTS(QzGetMultipleEscalations11Out, QzFilterActionListList10),
    QZW_MULTI_TAIL(QzGetMultipleEscalations11Out, ownerList),
    QZW_REC(QzGetMultipleEscalations11Out, objPropListList, xdr_QzPropListList),
    QZW_STATUS(QzGetMultipleEscalations11Out)};

/* ---- active links ---- */
#define QZW_AL_HEAD(T)                                                                                  \
  QZW_UINT(T, order), QZW_REC(T, workflowConnect, xdr_QzWorkflowConnectStruct8),                        \
      QZW_REC(T, groupList, xdr_QzInternalIdList), QZW_UINT(T, executeMask), QZW_UINT(T, controlField), \
      QZW_UINT(T, focusField), QZW_UINT(T, enable), QZW_REC(T, query, xdr_QzQualifierStruct8),          \
      QZW_ACTIONS(T, QzActiveLinkActionList10)
const Member kQzGetActiveLink11Out[] = {QZW_CONTROL(QzGetActiveLink11Out), QZW_AL_HEAD(QzGetActiveLink11Out),
                                        QZW_GET_TAIL(QzGetActiveLink11Out),
                                        QZW_REC(QzGetActiveLink11Out, objPropList, xdr_QzPropList),
                                        QZW_STATUS(QzGetActiveLink11Out)};
const Member kQzSetActiveLink11In[] = {QZW_CONTROL(QzSetActiveLink11In), QZW_NAME(QzSetActiveLink11In, name),
                                       QZW_UINT(QzSetActiveLink11In, mask), QZW_NAME(QzSetActiveLink11In, newName),
                                       QZW_AL_HEAD(QzSetActiveLink11In), QZW_SET_TAIL(QzSetActiveLink11In),
                                       QZW_REC(QzSetActiveLink11In, objPropList, xdr_QzPropList)};
const Member kQzCreateActiveLink11In[] = {
    QZW_CONTROL(QzCreateActiveLink11In), QZW_NAME(QzCreateActiveLink11In, name),
    QZW_AL_HEAD(QzCreateActiveLink11In), QZW_SET_TAIL(QzCreateActiveLink11In),
    QZW_REC(QzCreateActiveLink11In, objPropList, xdr_QzPropList)};
#undef QZW_AL_HEAD
const Member kQzGetMultipleActiveLinks11Out[] = {
    QZW_CONTROL(QzGetMultipleActiveLinks11Out),
    QZW_REC(QzGetMultipleActiveLinks11Out, existList, xdr_QzBooleanList),
    QZW_REC(QzGetMultipleActiveLinks11Out, nameList, xdr_QzNameList8),
    QZW_REC(QzGetMultipleActiveLinks11Out, orderList, xdr_QzUnsignedIntList),
    QZW_REC(QzGetMultipleActiveLinks11Out, workflowConnectList, xdr_QzWorkflowConnectList8),
    QZW_REC(QzGetMultipleActiveLinks11Out, groupListList, xdr_QzInternalIdListList),
    QZW_REC(QzGetMultipleActiveLinks11Out, executeMaskList, xdr_QzUnsignedIntList),
    QZW_REC(QzGetMultipleActiveLinks11Out, controlFieldList, xdr_QzInternalIdList),
    QZW_REC(QzGetMultipleActiveLinks11Out, focusFieldList, xdr_QzInternalIdList),
    QZW_REC(QzGetMultipleActiveLinks11Out, enableList, xdr_QzUnsignedIntList),
    QZW_REC(QzGetMultipleActiveLinks11Out, queryList, xdr_QzQualifierList8),
    QZW_ACTION_LISTS(QzGetMultipleActiveLinks11Out, QzActiveLinkActionListList10),
    QZW_MULTI_TAIL(QzGetMultipleActiveLinks11Out, ownersList),
    QZW_REC(QzGetMultipleActiveLinks11Out, objPropListList, xdr_QzPropListList),
    QZW_STATUS(QzGetMultipleActiveLinks11Out)};

#undef QZW_ACTION_LISTS
#undef QZW_ACTIONS
#undef QZW_MULTI_TAIL
#undef QZW_SET_TAIL
#undef QZW_GET_TAIL
#undef QZW_OWNER
#undef QZW_NAME
#undef QZW_STATUS
#undef QZW_CONTROL

}  // namespace

#define QZW_DEFINE_ROUTINE(T) QZW_RECORD(T, k##T)
QZW_DEFS11_CALL_RECORDS(QZW_DEFINE_ROUTINE)
#undef QZW_DEFINE_ROUTINE

namespace {
#define QZW_INFO_ROW(T) QZW_INFO(T),
const qz::wire::RecordInfo kRecords[] = {QZW_DEFS11_CALL_RECORDS(QZW_INFO_ROW)};
#undef QZW_INFO_ROW
}  // namespace
QZW_FAMILY(Defs11CallRecords, "definition-object calls of version 11", kRecords)
