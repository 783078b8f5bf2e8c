/*
 * Member tables of the active-link call records (wire_call_activelink.h).
 * Every routine is its table walked by CodeRecord; the three layouts share
 * their rows through the macros below.
 */
#include "wire/wire_call_activelink.h"

#include <cstddef>

#include "wire/wire_codec.h"

using qz::wire::Member;

namespace {

#define QZW_CONTROL(T) QZW_REC(T, control, xdr_QzControlStruct12)
#define QZW_NAME(T, m) QZW_STRING(T, m, 255)
#define QZW_HEAD(T)                                                                               \
  QZW_UINT(T, order), QZW_REC(T, workflowConnect, xdr_QzWorkflowConnectStruct8),                  \
      QZW_REC(T, groupList, xdr_QzInternalIdList), QZW_UINT(T, executeMask), QZW_UINT(T, controlField), \
      QZW_UINT(T, focusField), QZW_UINT(T, enable), QZW_REC(T, query, xdr_QzQualifierStruct8)
#define QZW_ACTIONS(T, Actions) QZW_REC(T, actionList, xdr_##Actions), QZW_REC(T, elseList, xdr_##Actions)

// The error handler of version 14: a name inline in the get reply, a string
// in requests, a list of each in the get-multiple reply.
#define QZW_ERROR_OUT(T) , QZW_UINT(T, errorActlinkOptions), QZW_CHARS(T, errorActlinkName)
#define QZW_ERROR_IN(T) , QZW_UINT(T, errorActlinkOptions), QZW_NAME(T, errorActlinkName)
#define QZW_ERROR_LISTS(T)                                        \
  , QZW_REC(T, errorActlinkOptionsList, xdr_QzUnsignedIntList), \
      QZW_REC(T, errorActlinkNameList, xdr_QzNameList8)
#define QZW_NO_ERROR(T)

#define QZW_ACTIVE_LINK_TABLES(S, Actions, Lists, OUT, IN, LISTS)                                  \
  const Member kQzGetActiveLink##S##Out[] = {                                                       \
      QZW_CONTROL(QzGetActiveLink##S##Out), QZW_HEAD(QzGetActiveLink##S##Out),                      \
      QZW_ACTIONS(QzGetActiveLink##S##Out, Actions),                                                \
      QZW_TEXT(QzGetActiveLink##S##Out, helpText, QZW_NONE),                                        \
      QZW_INT(QzGetActiveLink##S##Out, timestamp), QZW_CHARS(QzGetActiveLink##S##Out, owner),       \
      QZW_CHARS(QzGetActiveLink##S##Out, lastChanged),                                              \
      QZW_TEXT(QzGetActiveLink##S##Out, changeDiary, QZW_NONE),                                     \
      QZW_REC(QzGetActiveLink##S##Out, objPropList, xdr_QzPropList),                                \
      QZW_REC(QzGetActiveLink##S##Out, status, xdr_QzStatusList6) OUT(QzGetActiveLink##S##Out)};    \
  const Member kQzSetActiveLink##S##In[] = {                                                        \
      QZW_CONTROL(QzSetActiveLink##S##In), QZW_NAME(QzSetActiveLink##S##In, name),                  \
      QZW_UINT(QzSetActiveLink##S##In, mask), QZW_NAME(QzSetActiveLink##S##In, newName),            \
      QZW_HEAD(QzSetActiveLink##S##In), QZW_ACTIONS(QzSetActiveLink##S##In, Actions),               \
      QZW_STRING(QzSetActiveLink##S##In, helpText, QZW_NONE), QZW_NAME(QzSetActiveLink##S##In, owner), \
      QZW_STRING(QzSetActiveLink##S##In, changeDiary, QZW_NONE),                                    \
      QZW_REC(QzSetActiveLink##S##In, objPropList, xdr_QzPropList) IN(QzSetActiveLink##S##In)};     \
  const Member kQzCreateActiveLink##S##In[] = {                                                     \
      QZW_CONTROL(QzCreateActiveLink##S##In), QZW_NAME(QzCreateActiveLink##S##In, name),            \
      QZW_HEAD(QzCreateActiveLink##S##In), QZW_ACTIONS(QzCreateActiveLink##S##In, Actions),         \
      QZW_STRING(QzCreateActiveLink##S##In, helpText, QZW_NONE),                                    \
      QZW_NAME(QzCreateActiveLink##S##In, owner),                                                   \
      QZW_STRING(QzCreateActiveLink##S##In, changeDiary, QZW_NONE),                                 \
      QZW_REC(QzCreateActiveLink##S##In, objPropList, xdr_QzPropList) IN(QzCreateActiveLink##S##In)}; \
  const Member kQzGetMultipleActiveLinks##S##Out[] = {                                              \
      QZW_CONTROL(QzGetMultipleActiveLinks##S##Out),                                                \
      QZW_REC(QzGetMultipleActiveLinks##S##Out, existList, xdr_QzBooleanList),                      \
      QZW_REC(QzGetMultipleActiveLinks##S##Out, nameList, xdr_QzNameList8),                         \
      QZW_REC(QzGetMultipleActiveLinks##S##Out, orderList, xdr_QzUnsignedIntList),                  \
      QZW_REC(QzGetMultipleActiveLinks##S##Out, workflowConnectList, xdr_QzWorkflowConnectList8),   \
      QZW_REC(QzGetMultipleActiveLinks##S##Out, groupListList, xdr_QzInternalIdListList),           \
      QZW_REC(QzGetMultipleActiveLinks##S##Out, executeMaskList, xdr_QzUnsignedIntList),            \
      QZW_REC(QzGetMultipleActiveLinks##S##Out, controlFieldList, xdr_QzInternalIdList),            \
      QZW_REC(QzGetMultipleActiveLinks##S##Out, focusFieldList, xdr_QzInternalIdList),              \
      QZW_REC(QzGetMultipleActiveLinks##S##Out, enableList, xdr_QzUnsignedIntList),                 \
      QZW_REC(QzGetMultipleActiveLinks##S##Out, queryList, xdr_QzQualifierList8),                   \
      QZW_REC(QzGetMultipleActiveLinks##S##Out, actionListList, xdr_##Lists),                       \
      QZW_REC(QzGetMultipleActiveLinks##S##Out, elseListList, xdr_##Lists),                         \
      QZW_REC(QzGetMultipleActiveLinks##S##Out, helpTextList, xdr_QzTextStringList),                \
      QZW_REC(QzGetMultipleActiveLinks##S##Out, timestampList, xdr_QzTimestampList),                \
      QZW_REC(QzGetMultipleActiveLinks##S##Out, ownersList, xdr_QzAccessNameList),                  \
      QZW_REC(QzGetMultipleActiveLinks##S##Out, lastChangedList, xdr_QzAccessNameList),             \
      QZW_REC(QzGetMultipleActiveLinks##S##Out, changeDiaryList, xdr_QzTextStringList),             \
      QZW_REC(QzGetMultipleActiveLinks##S##Out, objPropListList, xdr_QzPropListList),               \
      QZW_REC(QzGetMultipleActiveLinks##S##Out, status, xdr_QzStatusList6)                          \
      LISTS(QzGetMultipleActiveLinks##S##Out)};
QZW_ACTIVE_LINK_TABLES(12, QzActiveLinkActionList10, QzActiveLinkActionListList10, QZW_NO_ERROR, QZW_NO_ERROR,
                       QZW_NO_ERROR)
QZW_ACTIVE_LINK_TABLES(13, QzActiveLinkActionList13, QzActiveLinkActionListList13, QZW_NO_ERROR, QZW_NO_ERROR,
                       QZW_NO_ERROR)
QZW_ACTIVE_LINK_TABLES(14, QzActiveLinkActionList14, QzActiveLinkActionListList14, QZW_ERROR_OUT, QZW_ERROR_IN,
                       QZW_ERROR_LISTS)
#undef QZW_ACTIVE_LINK_TABLES
#undef QZW_NO_ERROR
#undef QZW_ERROR_LISTS
#undef QZW_ERROR_IN
#undef QZW_ERROR_OUT
#undef QZW_ACTIONS
#undef QZW_HEAD
#undef QZW_NAME
#undef QZW_CONTROL

}  // namespace

#define QZW_DEFINE_ROUTINE(T) QZW_RECORD(T, k##T)
QZW_ACTIVELINK_CALL_RECORDS(QZW_DEFINE_ROUTINE)
#undef QZW_DEFINE_ROUTINE

namespace {
#define QZW_INFO_ROW(T) QZW_INFO(T),
const qz::wire::RecordInfo kRecords[] = {QZW_ACTIVELINK_CALL_RECORDS(QZW_INFO_ROW)};
#undef QZW_INFO_ROW
}  // namespace
QZW_FAMILY(ActiveLinkCallRecords, "active-link calls", kRecords)
