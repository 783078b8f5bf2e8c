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

#define QZW_GET_ACTIVE_LINK_OUT(S, ActionsT, ERROR_HANDLER) \
  struct QzGetActiveLink##S##Out {                          \
    QzControlStruct12 control;                              \
    uint32_t order;                                         \
    QzWorkflowConnectStruct8 workflowConnect;               \
    QzInternalIdList groupList;                             \
    uint32_t executeMask;                                   \
    QzInternalId controlField;                              \
    QzInternalId focusField;                                \
    uint32_t enable;                                        \
    QzQualifierStruct8 query;                               \
    ActionsT actionList;                                    \
    ActionsT elseList;                                      \
    uint32_t helpText_len;                                  \
    char *helpText_val;                                     \
    QzTimestamp timestamp;                                  \
    QzAccessNameType owner;                                 \
    QzAccessNameType lastChanged;                           \
    uint32_t changeDiary_len;                               \
    char *changeDiary_val;                                  \
    QzPropList objPropList;                                 \
    QzStatusList6 status;                                   \
    ERROR_HANDLER                                           \
  }
/* Records: QzGetActiveLink12Out */
QZW_GET_ACTIVE_LINK_OUT(12, QzActiveLinkActionList10, );
/* Records: QzGetActiveLink13Out */
QZW_GET_ACTIVE_LINK_OUT(13, QzActiveLinkActionList13, );
/* Records: QzGetActiveLink14Out */
QZW_GET_ACTIVE_LINK_OUT(14, QzActiveLinkActionList14, uint32_t errorActlinkOptions; QzNameType8 errorActlinkName;);
#undef QZW_GET_ACTIVE_LINK_OUT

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
#define QZW_SET_ACTIVE_LINK_IN(S, ActionsT, ERROR_HANDLER) \
  struct QzSetActiveLink##S##In {                          \
    QzControlStruct12 control;                             \
    char *name;                                            \
    uint32_t mask;                                         \
    char *newName;                                         \
    QZW_ACTIVE_LINK_BODY(ActionsT)                         \
    ERROR_HANDLER                                          \
  };                                                       \
  struct QzCreateActiveLink##S##In {                       \
    QzControlStruct12 control;                             \
    char *name;                                            \
    QZW_ACTIVE_LINK_BODY(ActionsT)                         \
    ERROR_HANDLER                                          \
  }
/* Records: QzSetActiveLink12In QzCreateActiveLink12In */
QZW_SET_ACTIVE_LINK_IN(12, QzActiveLinkActionList10, );
/* Records: QzSetActiveLink13In QzCreateActiveLink13In */
QZW_SET_ACTIVE_LINK_IN(13, QzActiveLinkActionList13, );
/* Records: QzSetActiveLink14In QzCreateActiveLink14In */
QZW_SET_ACTIVE_LINK_IN(14, QzActiveLinkActionList14, uint32_t errorActlinkOptions; char *errorActlinkName;);
#undef QZW_SET_ACTIVE_LINK_IN
#undef QZW_ACTIVE_LINK_BODY

/* Parallel lists, element i about the i-th name. */
#define QZW_MULTI_ACTIVE_LINK_OUT(S, ListsT, ERROR_HANDLER) \
  struct QzGetMultipleActiveLinks##S##Out {                 \
    QzControlStruct12 control;                              \
    QzBooleanList existList;                                \
    QzNameList8 nameList;                                   \
    QzUnsignedIntList orderList;                            \
    QzWorkflowConnectList8 workflowConnectList;             \
    QzInternalIdListList groupListList;                     \
    QzUnsignedIntList executeMaskList;                      \
    QzInternalIdList controlFieldList;                      \
    QzInternalIdList focusFieldList;                        \
    QzUnsignedIntList enableList;                           \
    QzQualifierList8 queryList;                             \
    ListsT actionListList;                                  \
    ListsT elseListList;                                    \
    QzTextStringList helpTextList;                          \
    QzTimestampList timestampList;                          \
    QzAccessNameList ownersList;                            \
    QzAccessNameList lastChangedList;                       \
    QzTextStringList changeDiaryList;                       \
    QzPropListList objPropListList;                         \
    QzStatusList6 status;                                   \
    ERROR_HANDLER                                           \
  }
/* Records: QzGetMultipleActiveLinks12Out */
QZW_MULTI_ACTIVE_LINK_OUT(12, QzActiveLinkActionListList10, );
/* Records: QzGetMultipleActiveLinks13Out */
QZW_MULTI_ACTIVE_LINK_OUT(13, QzActiveLinkActionListList13, );
/* Records: QzGetMultipleActiveLinks14Out */
QZW_MULTI_ACTIVE_LINK_OUT(14, QzActiveLinkActionListList14,
                          QzUnsignedIntList errorActlinkOptionsList; QzNameList8 errorActlinkNameList;);
#undef QZW_MULTI_ACTIVE_LINK_OUT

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
