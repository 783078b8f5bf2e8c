/*
 * Memory layouts of the definition-object call records of versions 10 and
 * 11, one macro a record family: `QZW_DEFS_<Family>(T, Ctl)` declares the
 * record T with the control record Ctl in front of the family's members.
 * Version 11 changed only the control record of these records, so both
 * versions' records come from the same macro (wire_call_defs10.h,
 * wire_call_defs11.h). The get-multiple families whose sub-records changed
 * before version 10 take their types as parameters (`QZW_DEFS_<Family>Of`)
 * for the older records of wire_call_defs_old.h.
 */
#ifndef QZ_WIRE_WIRE_CALL_DEFS_LAYOUT_H
#define QZ_WIRE_WIRE_CALL_DEFS_LAYOUT_H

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
#define QZW_DEFS_DeleteObjectIn(T, Ctl)                                                              \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    char *name;                                                                                      \
    uint32_t deleteOption;                                                                           \
  }
#define QZW_DEFS_GetListByNameIn(T, Ctl)                                                             \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    char *name;                                                                                      \
    QzTimestamp changedSince;                                                                        \
  }
#define QZW_DEFS_GetListByNameAndPropsIn(T, Ctl)                                                     \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    char *name;                                                                                      \
    QzTimestamp changedSince;                                                                        \
    QzPropList objPropList;                                                                          \
  }
#define QZW_DEFS_GetListOfNamesOut(T, Ctl)                                                           \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    QzTextStringList nameList;                                                                       \
    QzStatusList6 status;                                                                            \
  }

/* ---- forms ---- */
#define QZW_DEFS_SetSchemaIn(T, Ctl)                                                                 \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    char *name;                                                                                      \
    uint32_t mask;                                                                                   \
    char *newName;                                                                                   \
    QzCompoundSchema8 schema;                                                                        \
    QzSchemaInheritanceList schemaInheritanceList;                                                   \
    QzPermissionList groupList;                                                                      \
    QzInternalIdList admingrpList;                                                                   \
    QzEntryListFieldList getListFields;                                                              \
    QzSortList sortList;                                                                             \
    QzIndexList10 indexList;                                                                         \
    QzArchiveInfoStruct archiveInfo;                                                                 \
    char *defaultVui;                                                                                \
    char *helpText;                                                                                  \
    char *owner;                                                                                     \
    char *changeDiary;                                                                               \
    QzPropList objPropList;                                                                          \
    uint32_t setOption;                                                                              \
  }
#define QZW_DEFS_CreateSchemaIn(T, Ctl)                                                              \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    char *name;                                                                                      \
    QzCompoundSchema8 schema;                                                                        \
    QzSchemaInheritanceList schemaInheritanceList;                                                   \
    QzPermissionList groupList;                                                                      \
    QzInternalIdList admingrpList;                                                                   \
    QzEntryListFieldList getListFields;                                                              \
    QzSortList sortList;                                                                             \
    QzIndexList10 indexList;                                                                         \
    QzArchiveInfoStruct archiveInfo;                                                                 \
    char *defaultVui;                                                                                \
    char *helpText;                                                                                  \
    char *owner;                                                                                     \
    char *changeDiary;                                                                               \
    QzPropList objPropList;                                                                          \
  }
#define QZW_DEFS_GetSchemaOut(T, Ctl)                                                                \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    QzCompoundSchema8 schema;                                                                        \
    QzSchemaInheritanceList schemaInheritanceList;                                                   \
    QzPermissionList groupList;                                                                      \
    QzInternalIdList admingrpList;                                                                   \
    QzEntryListFieldList getListFields;                                                              \
    QzSortList sortList;                                                                             \
    QzIndexList10 indexList;                                                                         \
    QzArchiveInfoStruct archiveInfo;                                                                 \
    QzNameType8 defaultVui;                                                                          \
    uint32_t helpText_len;                                                                           \
    char *helpText_val;                                                                              \
    QzTimestamp timestamp;                                                                           \
    QzNameType owner;                                                                                \
    QzNameType lastChanged;                                                                          \
    uint32_t changeDiary_len;                                                                        \
    char *changeDiary_val;                                                                           \
    QzPropList objPropList;                                                                          \
    QzStatusList6 status;                                                                            \
  }
#define QZW_DEFS_GetMultipleSchemasOut(T, Ctl)                                                       \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    QzBooleanList existList;                                                                         \
    QzNameList8 nameList;                                                                            \
    QzCompoundSchemaList8 schemaList;                                                                \
    QzSchemaInheritanceListList schemaInheritanceListList;                                           \
    QzPermissionListList groupListList;                                                              \
    QzInternalIdListList admingrpListList;                                                           \
    QzEntryListFieldListList getListFieldsList;                                                      \
    QzSortListList sortListList;                                                                     \
    QzIndexListList10 indexListList;                                                                 \
    QzArchiveInfoList archiveInfoList;                                                               \
    QzNameList8 defaultVuiList;                                                                      \
    QzTextStringList helpTextList;                                                                   \
    QzTimestampList timestampList;                                                                   \
    QzNameList ownerList;                                                                            \
    QzNameList lastChangedList;                                                                      \
    QzTextStringList changeDiaryList;                                                                \
    QzPropListList objPropListList;                                                                  \
    QzStatusList6 status;                                                                            \
  }
#define QZW_DEFS_GetListSchemaIn(T, Ctl)                                                             \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    QzTimestamp changedSince;                                                                        \
    char *name;                                                                                      \
    uint32_t schemaType;                                                                             \
    QzInternalIdList fieldIdList;                                                                    \
    QzPropList objPropList;                                                                          \
  }
#define QZW_DEFS_GetMultipleSchemasIn(T, Ctl)                                                        \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    QzNameList8 nameList;                                                                            \
    uint32_t mask;                                                                                   \
    QzTimestamp changedSince;                                                                        \
    QzUnsignedIntList typeList;                                                                      \
    QzInternalIdList *fieldIdList;                                                                   \
  }

/* ---- fields ---- */
#define QZW_DEFS_GetFieldIn(T, Ctl)                                                                  \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    char *schema;                                                                                    \
    QzInternalId fieldId;                                                                            \
    uint32_t mask;                                                                                   \
  }
#define QZW_DEFS_SetFieldIn(T, Ctl)                                                                  \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    char *schema;                                                                                    \
    QzInternalId fieldId;                                                                            \
    char *fieldName;                                                                                 \
    uint32_t mask;                                                                                   \
    QzFieldMappingStruct10 fieldMap;                                                                 \
    uint32_t option;                                                                                 \
    uint32_t createMode;                                                                             \
    QzValueStruct defaultVal;                                                                        \
    QzPermissionList permissions;                                                                    \
    QzFieldLimitStruct10 limit;                                                                      \
    QzDisplayInstanceList dInstanceList;                                                             \
    char *helpText;                                                                                  \
    char *owner;                                                                                     \
    char *changeDiary;                                                                               \
  }
#define QZW_DEFS_CreateFieldIn(T, Ctl)                                                               \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    char *schema;                                                                                    \
    QzInternalId fieldId;                                                                            \
    QzBoolean reservedIdOK;                                                                          \
    char *fieldName;                                                                                 \
    QzFieldMappingStruct10 fieldMap;                                                                 \
    uint32_t dataType;                                                                               \
    uint32_t option;                                                                                 \
    uint32_t createMode;                                                                             \
    QzValueStruct defaultVal;                                                                        \
    QzPermissionList permissions;                                                                    \
    QzFieldLimitStruct10 limit;                                                                      \
    QzDisplayInstanceList dInstanceList;                                                             \
    char *helpText;                                                                                  \
    char *owner;                                                                                     \
    char *changeDiary;                                                                               \
  }
#define QZW_DEFS_GetFieldOut(T, Ctl)                                                                 \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    QzNameType8 fieldName;                                                                           \
    QzFieldMappingStruct10 fieldMap;                                                                 \
    uint32_t dataType;                                                                               \
    uint32_t option;                                                                                 \
    uint32_t createMode;                                                                             \
    QzValueStruct defaultVal;                                                                        \
    QzPermissionList permissions;                                                                    \
    QzFieldLimitStruct10 limit;                                                                      \
    QzDisplayInstanceList dInstanceList;                                                             \
    uint32_t helpText_len;                                                                           \
    char *helpText_val;                                                                              \
    QzTimestamp timestamp;                                                                           \
    QzNameType owner;                                                                                \
    QzNameType lastChanged;                                                                          \
    uint32_t changeDiary_len;                                                                        \
    char *changeDiary_val;                                                                           \
    QzStatusList6 status;                                                                            \
  }
#define QZW_DEFS_GetMultipleFieldsOutOf(T, Ctl, Names, Maps, Limits)                                 \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    QzBooleanList existList;                                                                         \
    QzInternalIdList fieldIdList;                                                                    \
    Names fieldNameList;                                                                             \
    Maps fieldMapList;                                                                               \
    QzUnsignedIntList dataTypeList;                                                                  \
    QzUnsignedIntList optionList;                                                                    \
    QzUnsignedIntList createModeList;                                                                \
    QzValueList defaultValList;                                                                      \
    QzPermissionListList permissionList;                                                             \
    Limits limitList;                                                                                \
    QzDisplayInstanceListList dInstanceListList;                                                     \
    QzTextStringList helpTextList;                                                                   \
    QzTimestampList timestampList;                                                                   \
    QzNameList ownerList;                                                                            \
    QzNameList lastChangedList;                                                                      \
    QzTextStringList changeDiaryList;                                                                \
    QzStatusList6 status;                                                                            \
  }
#define QZW_DEFS_GetMultipleFieldsOut(T, Ctl) \
  QZW_DEFS_GetMultipleFieldsOutOf(T, Ctl, QzNameList8, QzFieldMappingList10, QzFieldLimitList10)
#define QZW_DEFS_CreateFieldOut(T, Ctl)                                                              \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    QzInternalId fieldId;                                                                            \
    QzStatusList6 status;                                                                            \
  }
#define QZW_DEFS_DeleteFieldIn(T, Ctl)                                                               \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    char *schema;                                                                                    \
    QzInternalId fieldId;                                                                            \
    uint32_t deleteOption;                                                                           \
  }
#define QZW_DEFS_GetListFieldIn(T, Ctl)                                                              \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    char *name;                                                                                      \
    uint32_t fieldType;                                                                              \
    QzTimestamp changedSince;                                                                        \
  }
#define QZW_DEFS_GetListFieldOut(T, Ctl)                                                             \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    QzInternalIdList idList;                                                                         \
    QzStatusList6 status;                                                                            \
  }
#define QZW_DEFS_GetListFieldNameIn(T, Ctl)                                                          \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    char *table;                                                                                     \
  }
#define QZW_DEFS_GetListFieldNameOut(T, Ctl)                                                         \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    QzNameList8 fieldList;                                                                           \
    QzStatusList6 status;                                                                            \
  }
#define QZW_DEFS_GetMultipleFieldsIn(T, Ctl)                                                         \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    char *schema;                                                                                    \
    QzInternalIdList fieldIdList;                                                                    \
    uint32_t mask;                                                                                   \
    QzTimestamp changedSince;                                                                        \
  }

/* ---- views ---- */
#define QZW_DEFS_GetVUIIn(T, Ctl)                                                                    \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    char *schema;                                                                                    \
    QzInternalId vuiId;                                                                              \
    uint32_t mask;                                                                                   \
  }
#define QZW_DEFS_GetVUIOut(T, Ctl)                                                                   \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    QzNameType8 vuiName;                                                                             \
    QzLocaleType locale;                                                                             \
    uint32_t vuiType;                                                                                \
    QzPropList dPropList;                                                                            \
    uint32_t helpText_len;                                                                           \
    char *helpText_val;                                                                              \
    QzTimestamp timestamp;                                                                           \
    QzNameType owner;                                                                                \
    QzNameType lastChanged;                                                                          \
    uint32_t changeDiary_len;                                                                        \
    char *changeDiary_val;                                                                           \
    QzStatusList6 status;                                                                            \
  }
#define QZW_DEFS_GetMultipleVUIsIn(T, Ctl)                                                           \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    char *schema;                                                                                    \
    QzInternalIdList wantList;                                                                       \
    uint32_t mask;                                                                                   \
    QzTimestamp changedSince;                                                                        \
  }
#define QZW_DEFS_GetMultipleVUIsOut(T, Ctl)                                                          \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    QzBooleanList existList;                                                                         \
    QzInternalIdList gotList;                                                                        \
    QzNameList8 nameList;                                                                            \
    QzLocaleList localeList;                                                                         \
    QzUnsignedIntList vuiTypeList;                                                                   \
    QzPropListList dPropListList;                                                                    \
    QzTextStringList helpTextList;                                                                   \
    QzTimestampList timestampList;                                                                   \
    QzNameList ownerList;                                                                            \
    QzNameList lastChangedList;                                                                      \
    QzTextStringList changeDiaryList;                                                                \
    QzStatusList6 status;                                                                            \
  }
#define QZW_DEFS_SetVUIIn(T, Ctl)                                                                    \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    char *schema;                                                                                    \
    QzInternalId vuiId;                                                                              \
    char *vuiName;                                                                                   \
    char *locale;                                                                                    \
    uint32_t vuiType;                                                                                \
    uint32_t mask;                                                                                   \
    QzPropList dPropList;                                                                            \
    char *helpText;                                                                                  \
    char *owner;                                                                                     \
    char *changeDiary;                                                                               \
  }
#define QZW_DEFS_CreateVUIIn(T, Ctl)                                                                 \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    char *schema;                                                                                    \
    QzInternalId vuiId;                                                                              \
    char *vuiName;                                                                                   \
    char *locale;                                                                                    \
    uint32_t vuiType;                                                                                \
    QzPropList dPropList;                                                                            \
    char *helpText;                                                                                  \
    char *owner;                                                                                     \
    char *changeDiary;                                                                               \
  }
#define QZW_DEFS_CreateVUIOut(T, Ctl)                                                                \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    QzInternalId vuiId;                                                                              \
    QzStatusList6 status;                                                                            \
  }
#define QZW_DEFS_DeleteVUIIn(T, Ctl)                                                                 \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    char *name;                                                                                      \
    QzInternalId vuiId;                                                                              \
  }

/* ---- character menus ---- */
#define QZW_DEFS_GetCharMenuIn(T, Ctl)                                                               \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    char *name;                                                                                      \
    uint32_t mask;                                                                                   \
  }
#define QZW_DEFS_GetCharMenuOut(T, Ctl)                                                              \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    uint32_t refreshCode;                                                                            \
    QzCharMenuStruct10 menuDefn;                                                                     \
    uint32_t helpText_len;                                                                           \
    char *helpText_val;                                                                              \
    QzTimestamp timestamp;                                                                           \
    QzNameType owner;                                                                                \
    QzNameType lastChanged;                                                                          \
    uint32_t changeDiary_len;                                                                        \
    char *changeDiary_val;                                                                           \
    QzPropList objPropList;                                                                          \
    QzStatusList6 status;                                                                            \
  }
#define QZW_DEFS_GetMultipleCharMenusOutOf(T, Ctl, Menus)                                            \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    QzBooleanList existList;                                                                         \
    QzNameList8 nameList;                                                                            \
    QzUnsignedIntList refreshCodeList;                                                               \
    Menus menuDefnList;                                                                              \
    QzTextStringList helpTextList;                                                                   \
    QzTimestampList timestampList;                                                                   \
    QzNameList ownerList;                                                                            \
    QzNameList lastChangedList;                                                                      \
    QzTextStringList changeDiaryList;                                                                \
    QzPropListList objPropListList;                                                                  \
    QzStatusList6 status;                                                                            \
  }
#define QZW_DEFS_GetMultipleCharMenusOut(T, Ctl) \
  QZW_DEFS_GetMultipleCharMenusOutOf(T, Ctl, QzCharMenuList10)
#define QZW_DEFS_SetCharMenuIn(T, Ctl)                                                               \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    char *name;                                                                                      \
    uint32_t mask;                                                                                   \
    char *newName;                                                                                   \
    uint32_t refreshCode;                                                                            \
    QzCharMenuStruct10 menuDefn;                                                                     \
    char *helpText;                                                                                  \
    char *owner;                                                                                     \
    char *changeDiary;                                                                               \
    QzPropList objPropList;                                                                          \
  }
#define QZW_DEFS_CreateCharMenuIn(T, Ctl)                                                            \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    char *name;                                                                                      \
    uint32_t refreshCode;                                                                            \
    QzCharMenuStruct10 menuDefn;                                                                     \
    char *helpText;                                                                                  \
    char *owner;                                                                                     \
    char *changeDiary;                                                                               \
    QzPropList objPropList;                                                                          \
  }
#define QZW_DEFS_GetListCharMenuIn(T, Ctl)                                                           \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    QzTimestamp changedSince;                                                                        \
    QzNameList8 formNameList;                                                                        \
    QzNameList8 actLinkNameList;                                                                     \
    QzPropList objPropList;                                                                          \
  }

/* ---- filters and escalations (version-10 actions) ---- */
#define QZW_DEFS_GetFilterOut(T, Ctl)                                                                \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    uint32_t order;                                                                                  \
    QzWorkflowConnectStruct8 workflowConnect;                                                        \
    uint32_t opSet;                                                                                  \
    uint32_t enable;                                                                                 \
    QzQualifierStruct8 query;                                                                        \
    QzFilterActionList10 actionList;                                                                 \
    QzFilterActionList10 elseList;                                                                   \
    uint32_t helpText_len;                                                                           \
    char *helpText_val;                                                                              \
    QzTimestamp timestamp;                                                                           \
    QzNameType owner;                                                                                \
    QzNameType lastChanged;                                                                          \
    uint32_t changeDiary_len;                                                                        \
    char *changeDiary_val;                                                                           \
    QzPropList objPropList;                                                                          \
    QzStatusList6 status;                                                                            \
  }
#define QZW_DEFS_SetFilterIn(T, Ctl)                                                                 \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    char *name;                                                                                      \
    uint32_t mask;                                                                                   \
    char *newName;                                                                                   \
    uint32_t order;                                                                                  \
    QzWorkflowConnectStruct8 workflowConnect;                                                        \
    uint32_t opSet;                                                                                  \
    uint32_t enable;                                                                                 \
    QzQualifierStruct8 query;                                                                        \
    QzFilterActionList10 actionList;                                                                 \
    QzFilterActionList10 elseList;                                                                   \
    char *helpText;                                                                                  \
    char *owner;                                                                                     \
    char *changeDiary;                                                                               \
    QzPropList objPropList;                                                                          \
  }
#define QZW_DEFS_CreateFilterIn(T, Ctl)                                                              \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    char *name;                                                                                      \
    uint32_t order;                                                                                  \
    QzWorkflowConnectStruct8 workflowConnect;                                                        \
    uint32_t opSet;                                                                                  \
    uint32_t enable;                                                                                 \
    QzQualifierStruct8 query;                                                                        \
    QzFilterActionList10 actionList;                                                                 \
    QzFilterActionList10 elseList;                                                                   \
    char *helpText;                                                                                  \
    char *owner;                                                                                     \
    char *changeDiary;                                                                               \
    QzPropList objPropList;                                                                          \
  }
#define QZW_DEFS_GetMultipleFiltersOutOf(T, Ctl, Actions)                                            \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    QzBooleanList existList;                                                                         \
    QzNameList8 nameList;                                                                            \
    QzUnsignedIntList orderList;                                                                     \
    QzWorkflowConnectList8 workflowConnectList;                                                      \
    QzUnsignedIntList opSetList;                                                                     \
    QzUnsignedIntList enableList;                                                                    \
    QzQualifierList8 queryList;                                                                      \
    Actions actionListList;                                                                          \
    Actions elseListList;                                                                            \
    QzTextStringList helpTextList;                                                                   \
    QzTimestampList timestampList;                                                                   \
    QzNameList ownerList;                                                                            \
    QzNameList lastChangedList;                                                                      \
    QzTextStringList changeDiaryList;                                                                \
    QzPropListList objPropListList;                                                                  \
    QzStatusList6 status;                                                                            \
  }
#define QZW_DEFS_GetMultipleFiltersOut(T, Ctl) \
  QZW_DEFS_GetMultipleFiltersOutOf(T, Ctl, QzFilterActionListList10)
#define QZW_DEFS_GetEscalationOut(T, Ctl)                                                            \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    QzEscalationTmStruct escalationTm;                                                               \
    QzWorkflowConnectStruct8 workflowConnect;                                                        \
    uint32_t enable;                                                                                 \
    QzQualifierStruct8 query;                                                                        \
    QzFilterActionList10 actionList;                                                                 \
    QzFilterActionList10 elseList;                                                                   \
    uint32_t helpText_len;                                                                           \
    char *helpText_val;                                                                              \
    QzTimestamp timestamp;                                                                           \
    QzNameType owner;                                                                                \
    QzNameType lastChanged;                                                                          \
    uint32_t changeDiary_len;                                                                        \
    char *changeDiary_val;                                                                           \
    QzPropList objPropList;                                                                          \
    QzStatusList6 status;                                                                            \
  }
#define QZW_DEFS_SetEscalationIn(T, Ctl)                                                             \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    char *name;                                                                                      \
    uint32_t mask;                                                                                   \
    char *newName;                                                                                   \
    QzEscalationTmStruct escalationTm;                                                               \
    QzWorkflowConnectStruct8 workflowConnect;                                                        \
    uint32_t enable;                                                                                 \
    QzQualifierStruct8 query;                                                                        \
    QzFilterActionList10 actionList;                                                                 \
    QzFilterActionList10 elseList;                                                                   \
    char *helpText;                                                                                  \
    char *owner;                                                                                     \
    char *changeDiary;                                                                               \
    QzPropList objPropList;                                                                          \
  }
#define QZW_DEFS_CreateEscalationIn(T, Ctl)                                                          \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    char *name;                                                                                      \
    QzEscalationTmStruct escalationTm;                                                               \
    QzWorkflowConnectStruct8 workflowConnect;                                                        \
    uint32_t enable;                                                                                 \
    QzQualifierStruct8 query;                                                                        \
    QzFilterActionList10 actionList;                                                                 \
    QzFilterActionList10 elseList;                                                                   \
    char *helpText;                                                                                  \
    char *owner;                                                                                     \
    char *changeDiary;                                                                               \
    QzPropList objPropList;                                                                          \
  }
#define QZW_DEFS_GetMultipleEscalationsOutOf(T, Ctl, Actions)                                        \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    QzBooleanList existList;                                                                         \
    QzNameList8 nameList;                                                                            \
    QzEscalationTmList escalationTmList;                                                             \
    QzWorkflowConnectList8 workflowConnectList;                                                      \
    QzUnsignedIntList enableList;                                                                    \
    QzQualifierList8 queryList;                                                                      \
    Actions actionListList;                                                                          \
    Actions elseListList;                                                                            \
    QzTextStringList helpTextList;                                                                   \
    QzTimestampList timestampList;                                                                   \
    QzNameList ownerList;                                                                            \
    QzNameList lastChangedList;                                                                      \
    QzTextStringList changeDiaryList;                                                                \
    QzPropListList objPropListList;                                                                  \
    QzStatusList6 status;                                                                            \
  }
#define QZW_DEFS_GetMultipleEscalationsOut(T, Ctl) \
  QZW_DEFS_GetMultipleEscalationsOutOf(T, Ctl, QzFilterActionListList10)

/* ---- active links (version-10 actions) ---- */
#define QZW_DEFS_GetActiveLinkOut(T, Ctl)                                                            \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    uint32_t order;                                                                                  \
    QzWorkflowConnectStruct8 workflowConnect;                                                        \
    QzInternalIdList groupList;                                                                      \
    uint32_t executeMask;                                                                            \
    QzInternalId controlField;                                                                       \
    QzInternalId focusField;                                                                         \
    uint32_t enable;                                                                                 \
    QzQualifierStruct8 query;                                                                        \
    QzActiveLinkActionList10 actionList;                                                             \
    QzActiveLinkActionList10 elseList;                                                               \
    uint32_t helpText_len;                                                                           \
    char *helpText_val;                                                                              \
    QzTimestamp timestamp;                                                                           \
    QzNameType owner;                                                                                \
    QzNameType lastChanged;                                                                          \
    uint32_t changeDiary_len;                                                                        \
    char *changeDiary_val;                                                                           \
    QzPropList objPropList;                                                                          \
    QzStatusList6 status;                                                                            \
  }
#define QZW_DEFS_SetActiveLinkIn(T, Ctl)                                                             \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    char *name;                                                                                      \
    uint32_t mask;                                                                                   \
    char *newName;                                                                                   \
    uint32_t order;                                                                                  \
    QzWorkflowConnectStruct8 workflowConnect;                                                        \
    QzInternalIdList groupList;                                                                      \
    uint32_t executeMask;                                                                            \
    QzInternalId controlField;                                                                       \
    QzInternalId focusField;                                                                         \
    uint32_t enable;                                                                                 \
    QzQualifierStruct8 query;                                                                        \
    QzActiveLinkActionList10 actionList;                                                             \
    QzActiveLinkActionList10 elseList;                                                               \
    char *helpText;                                                                                  \
    char *owner;                                                                                     \
    char *changeDiary;                                                                               \
    QzPropList objPropList;                                                                          \
  }
#define QZW_DEFS_CreateActiveLinkIn(T, Ctl)                                                          \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    char *name;                                                                                      \
    uint32_t order;                                                                                  \
    QzWorkflowConnectStruct8 workflowConnect;                                                        \
    QzInternalIdList groupList;                                                                      \
    uint32_t executeMask;                                                                            \
    QzInternalId controlField;                                                                       \
    QzInternalId focusField;                                                                         \
    uint32_t enable;                                                                                 \
    QzQualifierStruct8 query;                                                                        \
    QzActiveLinkActionList10 actionList;                                                             \
    QzActiveLinkActionList10 elseList;                                                               \
    char *helpText;                                                                                  \
    char *owner;                                                                                     \
    char *changeDiary;                                                                               \
    QzPropList objPropList;                                                                          \
  }
#define QZW_DEFS_GetMultipleActiveLinksOutOf(T, Ctl, Actions)                                        \
  struct T {                                                                                         \
    Ctl control;                                                                                     \
    QzBooleanList existList;                                                                         \
    QzNameList8 nameList;                                                                            \
    QzUnsignedIntList orderList;                                                                     \
    QzWorkflowConnectList8 workflowConnectList;                                                      \
    QzInternalIdListList groupListList;                                                              \
    QzUnsignedIntList executeMaskList;                                                               \
    QzInternalIdList controlFieldList;                                                               \
    QzInternalIdList focusFieldList;                                                                 \
    QzUnsignedIntList enableList;                                                                    \
    QzQualifierList8 queryList;                                                                      \
    Actions actionListList;                                                                          \
    Actions elseListList;                                                                            \
    QzTextStringList helpTextList;                                                                   \
    QzTimestampList timestampList;                                                                   \
    QzNameList ownersList;                                                                           \
    QzNameList lastChangedList;                                                                      \
    QzTextStringList changeDiaryList;                                                                \
    QzPropListList objPropListList;                                                                  \
    QzStatusList6 status;                                                                            \
  }
#define QZW_DEFS_GetMultipleActiveLinksOut(T, Ctl) \
  QZW_DEFS_GetMultipleActiveLinksOutOf(T, Ctl, QzActiveLinkActionListList10)

/* Every family of the layouts above with its record at version 11 and the
 * record the version-10 stubs use: X(family, version-11 record, older
 * record). */
#define QZW_DEFS_FAMILIES(X) \
  X(DeleteObjectIn, QzDeleteObject11In, QzDeleteObjectIn) \
  X(GetListByNameIn, QzGetListByName11In, QzGetListByName8In) \
  X(GetListByNameAndPropsIn, QzGetListByNameAndProps11In, QzGetListByNameAndPropsIn) \
  X(GetListOfNamesOut, QzGetListOfNames11Out, QzGetListOfNames8Out) \
  X(SetSchemaIn, QzSetSchema11In, QzSetSchema10In) \
  X(CreateSchemaIn, QzCreateSchema11In, QzCreateSchema10In) \
  X(GetSchemaOut, QzGetSchema11Out, QzGetSchema10Out) \
  X(GetMultipleSchemasOut, QzGetMultipleSchemas11Out, QzGetMultipleSchemas10Out) \
  X(GetListSchemaIn, QzGetListSchema11In, QzGetListSchema10In) \
  X(GetMultipleSchemasIn, QzGetMultipleSchemas11In, QzGetMultipleSchemasIn) \
  X(GetFieldIn, QzGetField11In, QzGetField8In) \
  X(SetFieldIn, QzSetField11In, QzSetField10In) \
  X(CreateFieldIn, QzCreateField11In, QzCreateField10In) \
  X(GetFieldOut, QzGetField11Out, QzGetField10Out) \
  X(GetMultipleFieldsOut, QzGetMultipleFields11Out, QzGetMultipleFields10Out) \
  X(CreateFieldOut, QzCreateField11Out, QzCreateField6Out) \
  X(DeleteFieldIn, QzDeleteField11In, QzDeleteField8In) \
  X(GetListFieldIn, QzGetListField11In, QzGetListField8In) \
  X(GetListFieldOut, QzGetListField11Out, QzGetListField6Out) \
  X(GetListFieldNameIn, QzGetListFieldName11In, QzGetListFieldName8In) \
  X(GetListFieldNameOut, QzGetListFieldName11Out, QzGetListFieldName8Out) \
  X(GetMultipleFieldsIn, QzGetMultipleFields11In, QzGetMultipleFields8In) \
  X(GetVUIIn, QzGetVUI11In, QzGetVUI8In) \
  X(GetVUIOut, QzGetVUI11Out, QzGetVUI8Out) \
  X(GetMultipleVUIsIn, QzGetMultipleVUIs11In, QzGetMultipleVUIsIn) \
  X(GetMultipleVUIsOut, QzGetMultipleVUIs11Out, QzGetMultipleVUIsOut) \
  X(SetVUIIn, QzSetVUI11In, QzSetVUI8In) \
  X(CreateVUIIn, QzCreateVUI11In, QzCreateVUI8In) \
  X(CreateVUIOut, QzCreateVUI11Out, QzCreateVUI6Out) \
  X(DeleteVUIIn, QzDeleteVUI11In, QzDeleteVUI8In) \
  X(GetCharMenuIn, QzGetCharMenu11In, QzGetCharMenu8In) \
  X(GetCharMenuOut, QzGetCharMenu11Out, QzGetCharMenu10Out) \
  X(GetMultipleCharMenusOut, QzGetMultipleCharMenus11Out, QzGetMultipleCharMenus10Out) \
  X(SetCharMenuIn, QzSetCharMenu11In, QzSetCharMenu10In) \
  X(CreateCharMenuIn, QzCreateCharMenu11In, QzCreateCharMenu10In) \
  X(GetListCharMenuIn, QzGetListCharMenu11In, QzGetListCharMenu10In) \
  X(GetFilterOut, QzGetFilter11Out, QzGetFilter10Out) \
  X(SetFilterIn, QzSetFilter11In, QzSetFilter10In) \
  X(CreateFilterIn, QzCreateFilter11In, QzCreateFilter10In) \
  X(GetMultipleFiltersOut, QzGetMultipleFilters11Out, QzGetMultipleFilters10Out) \
  X(GetEscalationOut, QzGetEscalation11Out, QzGetEscalation10Out) \
  X(SetEscalationIn, QzSetEscalation11In, QzSetEscalation10In) \
  X(CreateEscalationIn, QzCreateEscalation11In, QzCreateEscalation10In) \
  X(GetMultipleEscalationsOut, QzGetMultipleEscalations11Out, QzGetMultipleEscalations10Out) \
  X(GetActiveLinkOut, QzGetActiveLink11Out, QzGetActiveLink10Out) \
  X(SetActiveLinkIn, QzSetActiveLink11In, QzSetActiveLink10In) \
  X(CreateActiveLinkIn, QzCreateActiveLink11In, QzCreateActiveLink10In) \
  X(GetMultipleActiveLinksOut, QzGetMultipleActiveLinks11Out, QzGetMultipleActiveLinks10Out)

#endif
