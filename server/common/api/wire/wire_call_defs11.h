/*
 * Call records of the definition objects at program version 11: forms,
 * fields, views, character menus, filters, escalations and active links.
 * Each carries the members of its version-12 record in the same order,
 * behind the version-11 control record, except that
 *  - owner and last-changed names are 31-byte names (lists of them
 *    `QzNameList`), and an owner sent in a request holds at most 31 bytes;
 *  - fields carry the version-10 limit and no field option;
 *  - forms carry the version-8 form definition and no audit record;
 *  - views return the 16-byte locale.
 * The name and name-list requests of gets (QzNameMask11In,
 * QzNameListAndTime11In) and the id-list reply (QzGetListId11Out) are
 * shared records of wire_names.h and wire_defs.h.
 */
#ifndef QZ_WIRE_WIRE_CALL_DEFS11_H
#define QZ_WIRE_WIRE_CALL_DEFS11_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_al_action.h"
#include "wire/wire_call_charmenu.h"
#include "wire/wire_call_fields.h"
#include "wire/wire_call_filter.h"
#include "wire/wire_call_forms.h"
#include "wire/wire_call_views.h"
#include "wire/wire_registry.h"

/* ---- shared requests and replies ---- */
struct QzDeleteObject11In {
  QzControlStruct11 control;
  char *name;
  uint32_t deleteOption;
};
struct QzGetListByName11In {
  QzControlStruct11 control;
  char *name;
  QzTimestamp changedSince;
};
struct QzGetListByNameAndProps11In {
  QzControlStruct11 control;
  char *name;
  QzTimestamp changedSince;
  QzPropList objPropList;
};
struct QzGetListOfNames11Out {
  QzControlStruct11 control;
  QzTextStringList nameList;
  QzStatusList6 status;
};

/* ---- forms ---- */
struct QzSetSchema11In {
  QzControlStruct11 control;
  char *name;
  uint32_t mask;
  char *newName;
  QzCompoundSchema8 schema;
  QzSchemaInheritanceList schemaInheritanceList;
  QzPermissionList groupList;
  QzInternalIdList admingrpList;
  QzEntryListFieldList getListFields;
  QzSortList sortList;
  QzIndexList10 indexList;
  QzArchiveInfoStruct archiveInfo;
  char *defaultVui;
  char *helpText;
  char *owner;
  char *changeDiary;
  QzPropList objPropList;
  uint32_t setOption;
};
struct QzCreateSchema11In {
  QzControlStruct11 control;
  char *name;
  QzCompoundSchema8 schema;
  QzSchemaInheritanceList schemaInheritanceList;
  QzPermissionList groupList;
  QzInternalIdList admingrpList;
  QzEntryListFieldList getListFields;
  QzSortList sortList;
  QzIndexList10 indexList;
  QzArchiveInfoStruct archiveInfo;
  char *defaultVui;
  char *helpText;
  char *owner;
  char *changeDiary;
  QzPropList objPropList;
};
struct QzGetSchema11Out {
  QzControlStruct11 control;
  QzCompoundSchema8 schema;
  QzSchemaInheritanceList schemaInheritanceList;
  QzPermissionList groupList;
  QzInternalIdList admingrpList;
  QzEntryListFieldList getListFields;
  QzSortList sortList;
  QzIndexList10 indexList;
  QzArchiveInfoStruct archiveInfo;
  QzNameType8 defaultVui;
  uint32_t helpText_len;
  char *helpText_val;
  QzTimestamp timestamp;
  QzNameType owner;
  QzNameType lastChanged;
  uint32_t changeDiary_len;
  char *changeDiary_val;
  QzPropList objPropList;
  QzStatusList6 status;
};
struct QzGetMultipleSchemas11Out {
  QzControlStruct11 control;
  QzBooleanList existList;
  QzNameList8 nameList;
  QzCompoundSchemaList8 schemaList;
  QzSchemaInheritanceListList schemaInheritanceListList;
  QzPermissionListList groupListList;
  QzInternalIdListList admingrpListList;
  QzEntryListFieldListList getListFieldsList;
  QzSortListList sortListList;
  QzIndexListList10 indexListList;
  QzArchiveInfoList archiveInfoList;
  QzNameList8 defaultVuiList;
  QzTextStringList helpTextList;
  QzTimestampList timestampList;
  QzNameList ownerList;
  QzNameList lastChangedList;
  QzTextStringList changeDiaryList;
  QzPropListList objPropListList;
  QzStatusList6 status;
};
struct QzGetListSchema11In {
  QzControlStruct11 control;
  QzTimestamp changedSince;
  char *name;
  uint32_t schemaType;
  QzInternalIdList fieldIdList;
  QzPropList objPropList;
};
struct QzGetMultipleSchemas11In {
  QzControlStruct11 control;
  QzNameList8 nameList;
  uint32_t mask;
  QzTimestamp changedSince;
  QzUnsignedIntList typeList;
  QzInternalIdList *fieldIdList;
};

/* ---- fields ---- */
struct QzGetField11In {
  QzControlStruct11 control;
  char *schema;
  QzInternalId fieldId;
  uint32_t mask;
};
struct QzSetField11In {
  QzControlStruct11 control;
  char *schema;
  QzInternalId fieldId;
  char *fieldName;
  uint32_t mask;
  QzFieldMappingStruct10 fieldMap;
  uint32_t option;
  uint32_t createMode;
  QzValueStruct defaultVal;
  QzPermissionList permissions;
  QzFieldLimitStruct10 limit;
  QzDisplayInstanceList dInstanceList;
  char *helpText;
  char *owner;
  char *changeDiary;
};
struct QzCreateField11In {
  QzControlStruct11 control;
  char *schema;
  QzInternalId fieldId;
  QzBoolean reservedIdOK;
  char *fieldName;
  QzFieldMappingStruct10 fieldMap;
  uint32_t dataType;
  uint32_t option;
  uint32_t createMode;
  QzValueStruct defaultVal;
  QzPermissionList permissions;
  QzFieldLimitStruct10 limit;
  QzDisplayInstanceList dInstanceList;
  char *helpText;
  char *owner;
  char *changeDiary;
};
struct QzGetField11Out {
  QzControlStruct11 control;
  QzNameType8 fieldName;
  QzFieldMappingStruct10 fieldMap;
  uint32_t dataType;
  uint32_t option;
  uint32_t createMode;
  QzValueStruct defaultVal;
  QzPermissionList permissions;
  QzFieldLimitStruct10 limit;
  QzDisplayInstanceList dInstanceList;
  uint32_t helpText_len;
  char *helpText_val;
  QzTimestamp timestamp;
  QzNameType owner;
  QzNameType lastChanged;
  uint32_t changeDiary_len;
  char *changeDiary_val;
  QzStatusList6 status;
};
struct QzGetMultipleFields11Out {
  QzControlStruct11 control;
  QzBooleanList existList;
  QzInternalIdList fieldIdList;
  QzNameList8 fieldNameList;
  QzFieldMappingList10 fieldMapList;
  QzUnsignedIntList dataTypeList;
  QzUnsignedIntList optionList;
  QzUnsignedIntList createModeList;
  QzValueList defaultValList;
  QzPermissionListList permissionList;
  QzFieldLimitList10 limitList;
  QzDisplayInstanceListList dInstanceListList;
  QzTextStringList helpTextList;
  QzTimestampList timestampList;
  QzNameList ownerList;
  QzNameList lastChangedList;
  QzTextStringList changeDiaryList;
  QzStatusList6 status;
};
struct QzCreateField11Out {
  QzControlStruct11 control;
  QzInternalId fieldId;
  QzStatusList6 status;
};
struct QzDeleteField11In {
  QzControlStruct11 control;
  char *schema;
  QzInternalId fieldId;
  uint32_t deleteOption;
};
struct QzGetListField11In {
  QzControlStruct11 control;
  char *name;
  uint32_t fieldType;
  QzTimestamp changedSince;
};
struct QzGetListField11Out {
  QzControlStruct11 control;
  QzInternalIdList idList;
  QzStatusList6 status;
};
struct QzGetListFieldName11In {
  QzControlStruct11 control;
  char *table;
};
struct QzGetListFieldName11Out {
  QzControlStruct11 control;
  QzNameList8 fieldList;
  QzStatusList6 status;
};
struct QzGetMultipleFields11In {
  QzControlStruct11 control;
  char *schema;
  QzInternalIdList fieldIdList;
  uint32_t mask;
  QzTimestamp changedSince;
};

/* ---- views ---- */
struct QzGetVUI11In {
  QzControlStruct11 control;
  char *schema;
  QzInternalId vuiId;
  uint32_t mask;
};
struct QzGetVUI11Out {
  QzControlStruct11 control;
  QzNameType8 vuiName;
  QzLocaleType locale;
  uint32_t vuiType;
  QzPropList dPropList;
  uint32_t helpText_len;
  char *helpText_val;
  QzTimestamp timestamp;
  QzNameType owner;
  QzNameType lastChanged;
  uint32_t changeDiary_len;
  char *changeDiary_val;
  QzStatusList6 status;
};
struct QzGetMultipleVUIs11In {
  QzControlStruct11 control;
  char *schema;
  QzInternalIdList wantList;
  uint32_t mask;
  QzTimestamp changedSince;
};
struct QzGetMultipleVUIs11Out {
  QzControlStruct11 control;
  QzBooleanList existList;
  QzInternalIdList gotList;
  QzNameList8 nameList;
  QzLocaleList localeList;
  QzUnsignedIntList vuiTypeList;
  QzPropListList dPropListList;
  QzTextStringList helpTextList;
  QzTimestampList timestampList;
  QzNameList ownerList;
  QzNameList lastChangedList;
  QzTextStringList changeDiaryList;
  QzStatusList6 status;
};
struct QzSetVUI11In {
  QzControlStruct11 control;
  char *schema;
  QzInternalId vuiId;
  char *vuiName;
  char *locale;
  uint32_t vuiType;
  uint32_t mask;
  QzPropList dPropList;
  char *helpText;
  char *owner;
  char *changeDiary;
};
struct QzCreateVUI11In {
  QzControlStruct11 control;
  char *schema;
  QzInternalId vuiId;
  char *vuiName;
  char *locale;
  uint32_t vuiType;
  QzPropList dPropList;
  char *helpText;
  char *owner;
  char *changeDiary;
};
struct QzCreateVUI11Out {
  QzControlStruct11 control;
  QzInternalId vuiId;
  QzStatusList6 status;
};
struct QzDeleteVUI11In {
  QzControlStruct11 control;
  char *name;
  QzInternalId vuiId;
};

/* ---- character menus ---- */
struct QzGetCharMenu11In {
  QzControlStruct11 control;
  char *name;
  uint32_t mask;
};
struct QzGetCharMenu11Out {
  QzControlStruct11 control;
  uint32_t refreshCode;
  QzCharMenuStruct10 menuDefn;
  uint32_t helpText_len;
  char *helpText_val;
  QzTimestamp timestamp;
  QzNameType owner;
  QzNameType lastChanged;
  uint32_t changeDiary_len;
  char *changeDiary_val;
  QzPropList objPropList;
  QzStatusList6 status;
};
struct QzGetMultipleCharMenus11Out {
  QzControlStruct11 control;
  QzBooleanList existList;
  QzNameList8 nameList;
  QzUnsignedIntList refreshCodeList;
  QzCharMenuList10 menuDefnList;
  QzTextStringList helpTextList;
  QzTimestampList timestampList;
  QzNameList ownerList;
  QzNameList lastChangedList;
  QzTextStringList changeDiaryList;
  QzPropListList objPropListList;
  QzStatusList6 status;
};
struct QzSetCharMenu11In {
  QzControlStruct11 control;
  char *name;
  uint32_t mask;
  char *newName;
  uint32_t refreshCode;
  QzCharMenuStruct10 menuDefn;
  char *helpText;
  char *owner;
  char *changeDiary;
  QzPropList objPropList;
};
struct QzCreateCharMenu11In {
  QzControlStruct11 control;
  char *name;
  uint32_t refreshCode;
  QzCharMenuStruct10 menuDefn;
  char *helpText;
  char *owner;
  char *changeDiary;
  QzPropList objPropList;
};
struct QzGetListCharMenu11In {
  QzControlStruct11 control;
  QzTimestamp changedSince;
  QzNameList8 formNameList;
  QzNameList8 actLinkNameList;
  QzPropList objPropList;
};

/* ---- filters and escalations (version-10 actions) ---- */
struct QzGetFilter11Out {
  QzControlStruct11 control;
  uint32_t order;
  QzWorkflowConnectStruct8 workflowConnect;
  uint32_t opSet;
  uint32_t enable;
  QzQualifierStruct8 query;
  QzFilterActionList10 actionList;
  QzFilterActionList10 elseList;
  uint32_t helpText_len;
  char *helpText_val;
  QzTimestamp timestamp;
  QzNameType owner;
  QzNameType lastChanged;
  uint32_t changeDiary_len;
  char *changeDiary_val;
  QzPropList objPropList;
  QzStatusList6 status;
};
struct QzSetFilter11In {
  QzControlStruct11 control;
  char *name;
  uint32_t mask;
  char *newName;
  uint32_t order;
  QzWorkflowConnectStruct8 workflowConnect;
  uint32_t opSet;
  uint32_t enable;
  QzQualifierStruct8 query;
  QzFilterActionList10 actionList;
  QzFilterActionList10 elseList;
  char *helpText;
  char *owner;
  char *changeDiary;
  QzPropList objPropList;
};
struct QzCreateFilter11In {
  QzControlStruct11 control;
  char *name;
  uint32_t order;
  QzWorkflowConnectStruct8 workflowConnect;
  uint32_t opSet;
  uint32_t enable;
  QzQualifierStruct8 query;
  QzFilterActionList10 actionList;
  QzFilterActionList10 elseList;
  char *helpText;
  char *owner;
  char *changeDiary;
  QzPropList objPropList;
};
struct QzGetMultipleFilters11Out {
  QzControlStruct11 control;
  QzBooleanList existList;
  QzNameList8 nameList;
  QzUnsignedIntList orderList;
  QzWorkflowConnectList8 workflowConnectList;
  QzUnsignedIntList opSetList;
  QzUnsignedIntList enableList;
  QzQualifierList8 queryList;
  QzFilterActionListList10 actionListList;
  QzFilterActionListList10 elseListList;
  QzTextStringList helpTextList;
  QzTimestampList timestampList;
  QzNameList ownerList;
  QzNameList lastChangedList;
  QzTextStringList changeDiaryList;
  QzPropListList objPropListList;
  QzStatusList6 status;
};
struct QzGetEscalation11Out {
  QzControlStruct11 control;
  QzEscalationTmStruct escalationTm;
  QzWorkflowConnectStruct8 workflowConnect;
  uint32_t enable;
  QzQualifierStruct8 query;
  QzFilterActionList10 actionList;
  QzFilterActionList10 elseList;
  uint32_t helpText_len;
  char *helpText_val;
  QzTimestamp timestamp;
  QzNameType owner;
  QzNameType lastChanged;
  uint32_t changeDiary_len;
  char *changeDiary_val;
  QzPropList objPropList;
  QzStatusList6 status;
};
struct QzSetEscalation11In {
  QzControlStruct11 control;
  char *name;
  uint32_t mask;
  char *newName;
  QzEscalationTmStruct escalationTm;
  QzWorkflowConnectStruct8 workflowConnect;
  uint32_t enable;
  QzQualifierStruct8 query;
  QzFilterActionList10 actionList;
  QzFilterActionList10 elseList;
  char *helpText;
  char *owner;
  char *changeDiary;
  QzPropList objPropList;
};
struct QzCreateEscalation11In {
  QzControlStruct11 control;
  char *name;
  QzEscalationTmStruct escalationTm;
  QzWorkflowConnectStruct8 workflowConnect;
  uint32_t enable;
  QzQualifierStruct8 query;
  QzFilterActionList10 actionList;
  QzFilterActionList10 elseList;
  char *helpText;
  char *owner;
  char *changeDiary;
  QzPropList objPropList;
};
struct QzGetMultipleEscalations11Out {
  QzControlStruct11 control;
  QzBooleanList existList;
  QzNameList8 nameList;
  QzEscalationTmList escalationTmList;
  QzWorkflowConnectList8 workflowConnectList;
  QzUnsignedIntList enableList;
  QzQualifierList8 queryList;
  QzFilterActionListList10 actionListList;
  QzFilterActionListList10 elseListList;
  QzTextStringList helpTextList;
  QzTimestampList timestampList;
  QzNameList ownerList;
  QzNameList lastChangedList;
  QzTextStringList changeDiaryList;
  QzPropListList objPropListList;
  QzStatusList6 status;
};

/* ---- active links (version-10 actions) ---- */
struct QzGetActiveLink11Out {
  QzControlStruct11 control;
  uint32_t order;
  QzWorkflowConnectStruct8 workflowConnect;
  QzInternalIdList groupList;
  uint32_t executeMask;
  QzInternalId controlField;
  QzInternalId focusField;
  uint32_t enable;
  QzQualifierStruct8 query;
  QzActiveLinkActionList10 actionList;
  QzActiveLinkActionList10 elseList;
  uint32_t helpText_len;
  char *helpText_val;
  QzTimestamp timestamp;
  QzNameType owner;
  QzNameType lastChanged;
  uint32_t changeDiary_len;
  char *changeDiary_val;
  QzPropList objPropList;
  QzStatusList6 status;
};
struct QzSetActiveLink11In {
  QzControlStruct11 control;
  char *name;
  uint32_t mask;
  char *newName;
  uint32_t order;
  QzWorkflowConnectStruct8 workflowConnect;
  QzInternalIdList groupList;
  uint32_t executeMask;
  QzInternalId controlField;
  QzInternalId focusField;
  uint32_t enable;
  QzQualifierStruct8 query;
  QzActiveLinkActionList10 actionList;
  QzActiveLinkActionList10 elseList;
  char *helpText;
  char *owner;
  char *changeDiary;
  QzPropList objPropList;
};
struct QzCreateActiveLink11In {
  QzControlStruct11 control;
  char *name;
  uint32_t order;
  QzWorkflowConnectStruct8 workflowConnect;
  QzInternalIdList groupList;
  uint32_t executeMask;
  QzInternalId controlField;
  QzInternalId focusField;
  uint32_t enable;
  QzQualifierStruct8 query;
  QzActiveLinkActionList10 actionList;
  QzActiveLinkActionList10 elseList;
  char *helpText;
  char *owner;
  char *changeDiary;
  QzPropList objPropList;
};
struct QzGetMultipleActiveLinks11Out {
  QzControlStruct11 control;
  QzBooleanList existList;
  QzNameList8 nameList;
  QzUnsignedIntList orderList;
  QzWorkflowConnectList8 workflowConnectList;
  QzInternalIdListList groupListList;
  QzUnsignedIntList executeMaskList;
  QzInternalIdList controlFieldList;
  QzInternalIdList focusFieldList;
  QzUnsignedIntList enableList;
  QzQualifierList8 queryList;
  QzActiveLinkActionListList10 actionListList;
  QzActiveLinkActionListList10 elseListList;
  QzTextStringList helpTextList;
  QzTimestampList timestampList;
  QzNameList ownersList;
  QzNameList lastChangedList;
  QzTextStringList changeDiaryList;
  QzPropListList objPropListList;
  QzStatusList6 status;
};

#define QZW_DEFS11_CALL_RECORDS(X)                                                                 \
  X(QzDeleteObject11In) X(QzGetListByName11In) X(QzGetListByNameAndProps11In) X(QzGetListOfNames11Out) \
  X(QzSetSchema11In) X(QzCreateSchema11In) X(QzGetSchema11Out) X(QzGetMultipleSchemas11Out)          \
  X(QzGetListSchema11In) X(QzGetMultipleSchemas11In)                                                 \
  X(QzGetField11In) X(QzSetField11In) X(QzCreateField11In) X(QzGetField11Out)                        \
  X(QzGetMultipleFields11Out) X(QzCreateField11Out) X(QzDeleteField11In) X(QzGetListField11In)       \
  X(QzGetListField11Out) X(QzGetListFieldName11In) X(QzGetListFieldName11Out)                        \
  X(QzGetMultipleFields11In)                                                                         \
  X(QzGetVUI11In) X(QzGetVUI11Out) X(QzGetMultipleVUIs11In) X(QzGetMultipleVUIs11Out)                \
  X(QzSetVUI11In) X(QzCreateVUI11In) X(QzCreateVUI11Out) X(QzDeleteVUI11In)                          \
  X(QzGetCharMenu11In) X(QzGetCharMenu11Out) X(QzGetMultipleCharMenus11Out) X(QzSetCharMenu11In)     \
  X(QzCreateCharMenu11In) X(QzGetListCharMenu11In)                                                   \
  X(QzGetFilter11Out) X(QzSetFilter11In) X(QzCreateFilter11In) X(QzGetMultipleFilters11Out)          \
  X(QzGetEscalation11Out) X(QzSetEscalation11In) X(QzCreateEscalation11In)                           \
  X(QzGetMultipleEscalations11Out)                                                                   \
  X(QzGetActiveLink11Out) X(QzSetActiveLink11In) X(QzCreateActiveLink11In)                           \
  X(QzGetMultipleActiveLinks11Out)

#define QZW_DECLARE_ROUTINE(T) XdrBool xdr_##T(XdrStream *xdrs, T *rec);
QZW_DEFS11_CALL_RECORDS(QZW_DECLARE_ROUTINE)
#undef QZW_DECLARE_ROUTINE

namespace qz::wire {
/* The records above with their member tables (tests and tools walk them). */
RecordSet Defs11CallRecords();
}  // namespace qz::wire

#endif
