/*
 * Call records of active links (get 38, set 39, create 40, get multiple
 * 82). Gets send the shared name-and-mask request, get-multiple calls the
 * shared name-list request, deletes and lists the shared definition
 * requests.
 *
 * Layouts: 12 (version-10 actions), 13 (version-13 actions, which add the
 * service action) and 14 (version-14 actions, whose process command has no
 * length bound, and the error handler: its options and name follow the
 * property list in requests and the status list in replies). The layouts
 * agree in memory up to the members that version 14 appends.
 */
#ifndef QZ_WIRE_WIRE_CALL_ACTIVELINK_H
#define QZ_WIRE_WIRE_CALL_ACTIVELINK_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_al_action.h"
#include "wire/wire_call_defshape.h"
#include "wire/wire_header.h"
#include "wire/wire_names.h"
#include "wire/wire_qual.h"
#include "wire/wire_registry.h"
#include "wire/wire_scalar.h"

struct QzGetActiveLink12Out {
  QzControlStruct12 control;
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
  QzAccessNameType owner;
  QzAccessNameType lastChanged;
  uint32_t changeDiary_len;
  char *changeDiary_val;
  QzPropList objPropList;
  QzStatusList6 status;

};
struct QzGetActiveLink13Out {
  QzControlStruct12 control;
  uint32_t order;
  QzWorkflowConnectStruct8 workflowConnect;
  QzInternalIdList groupList;
  uint32_t executeMask;
  QzInternalId controlField;
  QzInternalId focusField;
  uint32_t enable;
  QzQualifierStruct8 query;
  QzActiveLinkActionList13 actionList;
  QzActiveLinkActionList13 elseList;
  uint32_t helpText_len;
  char *helpText_val;
  QzTimestamp timestamp;
  QzAccessNameType owner;
  QzAccessNameType lastChanged;
  uint32_t changeDiary_len;
  char *changeDiary_val;
  QzPropList objPropList;
  QzStatusList6 status;

};
struct QzGetActiveLink14Out {
  QzControlStruct12 control;
  uint32_t order;
  QzWorkflowConnectStruct8 workflowConnect;
  QzInternalIdList groupList;
  uint32_t executeMask;
  QzInternalId controlField;
  QzInternalId focusField;
  uint32_t enable;
  QzQualifierStruct8 query;
  QzActiveLinkActionList14 actionList;
  QzActiveLinkActionList14 elseList;
  uint32_t helpText_len;
  char *helpText_val;
  QzTimestamp timestamp;
  QzAccessNameType owner;
  QzAccessNameType lastChanged;
  uint32_t changeDiary_len;
  char *changeDiary_val;
  QzPropList objPropList;
  QzStatusList6 status;
  uint32_t errorActlinkOptions; QzNameType8 errorActlinkName;
};

/* Set and create; `mask` bits of set: 1 new name, then one per member in
 * record order. */
#define QZW_ACTIVE_LINK_BODY(ActionsT)      \
  uint32_t order;                           \
  QzWorkflowConnectStruct8 workflowConnect; \
  QzInternalIdList groupList;               \
  uint32_t executeMask;                     \
  QzInternalId controlField;                \
  QzInternalId focusField;                  \
  uint32_t enable;                          \
  QzQualifierStruct8 query;                 \
  ActionsT actionList;                      \
  ActionsT elseList;                        \
  char *helpText;                           \
  char *owner;                              \
  char *changeDiary;                        \
  QzPropList objPropList;
struct QzSetActiveLink12In {
  QzControlStruct12 control;
  char *name;
  uint32_t mask;
  char *newName;
  QZW_ACTIVE_LINK_BODY(QzActiveLinkActionList10)

};
struct QzCreateActiveLink12In {
  QzControlStruct12 control;
  char *name;
  QZW_ACTIVE_LINK_BODY(QzActiveLinkActionList10)

};
struct QzSetActiveLink13In {
  QzControlStruct12 control;
  char *name;
  uint32_t mask;
  char *newName;
  QZW_ACTIVE_LINK_BODY(QzActiveLinkActionList13)

};
struct QzCreateActiveLink13In {
  QzControlStruct12 control;
  char *name;
  QZW_ACTIVE_LINK_BODY(QzActiveLinkActionList13)

};
struct QzSetActiveLink14In {
  QzControlStruct12 control;
  char *name;
  uint32_t mask;
  char *newName;
  QZW_ACTIVE_LINK_BODY(QzActiveLinkActionList14)
  uint32_t errorActlinkOptions; char *errorActlinkName;
};
struct QzCreateActiveLink14In {
  QzControlStruct12 control;
  char *name;
  QZW_ACTIVE_LINK_BODY(QzActiveLinkActionList14)
  uint32_t errorActlinkOptions; char *errorActlinkName;
};
#undef QZW_ACTIVE_LINK_BODY

/* Parallel lists, element i about the i-th name. */
struct QzGetMultipleActiveLinks12Out {
  QzControlStruct12 control;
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
  QzAccessNameList ownersList;
  QzAccessNameList lastChangedList;
  QzTextStringList changeDiaryList;
  QzPropListList objPropListList;
  QzStatusList6 status;

};
struct QzGetMultipleActiveLinks13Out {
  QzControlStruct12 control;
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
  QzActiveLinkActionListList13 actionListList;
  QzActiveLinkActionListList13 elseListList;
  QzTextStringList helpTextList;
  QzTimestampList timestampList;
  QzAccessNameList ownersList;
  QzAccessNameList lastChangedList;
  QzTextStringList changeDiaryList;
  QzPropListList objPropListList;
  QzStatusList6 status;

};
struct QzGetMultipleActiveLinks14Out {
  QzControlStruct12 control;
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
  QzActiveLinkActionListList14 actionListList;
  QzActiveLinkActionListList14 elseListList;
  QzTextStringList helpTextList;
  QzTimestampList timestampList;
  QzAccessNameList ownersList;
  QzAccessNameList lastChangedList;
  QzTextStringList changeDiaryList;
  QzPropListList objPropListList;
  QzStatusList6 status;
  QzUnsignedIntList errorActlinkOptionsList; QzNameList8 errorActlinkNameList;
};

#define QZW_ACTIVELINK_CALL_RECORDS(X)                                                        \
  X(QzGetActiveLink12Out) X(QzGetActiveLink13Out) X(QzGetActiveLink14Out)                     \
  X(QzSetActiveLink12In) X(QzSetActiveLink13In) X(QzSetActiveLink14In)                        \
  X(QzCreateActiveLink12In) X(QzCreateActiveLink13In) X(QzCreateActiveLink14In)               \
  X(QzGetMultipleActiveLinks12Out) X(QzGetMultipleActiveLinks13Out) X(QzGetMultipleActiveLinks14Out)

#define QZW_DECLARE_ROUTINE(T) XdrBool xdr_##T(XdrStream *xdrs, T *rec);
QZW_ACTIVELINK_CALL_RECORDS(QZW_DECLARE_ROUTINE)
#undef QZW_DECLARE_ROUTINE

namespace qz::wire {
/* The records above with their member tables (tests and tools walk them). */
RecordSet ActiveLinkCallRecords();
}  // namespace qz::wire

#endif
