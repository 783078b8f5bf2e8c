/*
 * Member tables of the filter and escalation call records
 * (wire_call_filter.h). Every routine is its table walked by CodeRecord;
 * the layouts of one family share their rows through the macros below.
 */
#include "wire/wire_call_filter.h"

#include <cstddef>

#include "wire/wire_codec.h"

using qz::wire::ArmTable;
using qz::wire::Member;

namespace {

const qz::wire::Arm kTimeArms[] = {
    QZW_ARM_NOTHING(0),
    QZW_ARM(1, Int),
    QZW_ARM_REC(2, xdr_QzDayStruct),
};
const ArmTable kTimeArmTable = qz::wire::MakeArms(kTimeArms);

const Member kQzEscalationTmStruct[] = {
    QZW_UNION(QzEscalationTmStruct, escalationTmType, QzEscalationTmStruct_u, kTimeArmTable)};
const Member kQzEscalationTmList[] = {
    QZW_LIST(QzEscalationTmList, QzEscalationTmList, QzEscalationTmStruct, xdr_QzEscalationTmStruct)};

#define QZW_CONTROL(T) QZW_REC(T, control, xdr_QzControlStruct12)
#define QZW_NAME(T, m) QZW_STRING(T, m, 255)

// The members every get reply ends with, from the help text to the status.
#define QZW_GET_TAIL(T)                                                                         \
  QZW_TEXT(T, helpText, QZW_NONE), QZW_INT(T, timestamp), QZW_CHARS(T, owner),                  \
      QZW_CHARS(T, lastChanged), QZW_TEXT(T, changeDiary, QZW_NONE),                            \
      QZW_REC(T, objPropList, xdr_QzPropList), QZW_REC(T, status, xdr_QzStatusList6)
// The members every set and create request ends with.
#define QZW_SET_TAIL(T)                                                                         \
  QZW_STRING(T, helpText, QZW_NONE), QZW_NAME(T, owner), QZW_STRING(T, changeDiary, QZW_NONE),  \
      QZW_REC(T, objPropList, xdr_QzPropList)
// The members every get-multiple reply ends with.
#define QZW_MULTI_TAIL(T)                                                                       \
  QZW_REC(T, helpTextList, xdr_QzTextStringList), QZW_REC(T, timestampList, xdr_QzTimestampList), \
      QZW_REC(T, ownerList, xdr_QzAccessNameList), QZW_REC(T, lastChangedList, xdr_QzAccessNameList), \
      QZW_REC(T, changeDiaryList, xdr_QzTextStringList),                                        \
      QZW_REC(T, objPropListList, xdr_QzPropListList), QZW_REC(T, status, xdr_QzStatusList6)
#define QZW_ACTIONS(T, Actions) QZW_REC(T, actionList, xdr_##Actions), QZW_REC(T, elseList, xdr_##Actions)
#define QZW_ACTION_LISTS(T, Lists) \
  QZW_REC(T, actionListList, xdr_##Lists), QZW_REC(T, elseListList, xdr_##Lists)

// The error handler of versions 13 and 14: a name inline in replies, a
// string in requests, a list of each in get-multiple replies.
#define QZW_ERROR_OUT(T) , QZW_UINT(T, errorFilterOptions), QZW_CHARS(T, errorFilterName)
#define QZW_ERROR_IN(T) , QZW_UINT(T, errorFilterOptions), QZW_NAME(T, errorFilterName)
#define QZW_ERROR_LISTS(T)                                       \
  , QZW_REC(T, errorFilterOptionsList, xdr_QzUnsignedIntList), \
      QZW_REC(T, errorFilterNameList, xdr_QzNameList8)
#define QZW_NO_ERROR(T)

// ---- filters ----
#define QZW_FILTER_HEAD(T)                                                                        \
  QZW_UINT(T, order), QZW_REC(T, workflowConnect, xdr_QzWorkflowConnectStruct8), QZW_UINT(T, opSet), \
      QZW_UINT(T, enable), QZW_REC(T, query, xdr_QzQualifierStruct8)
#define QZW_FILTER_TABLES(S, Actions, Lists, OUT, IN, LISTS)                                       \
  const Member kQzGetFilter##S##Out[] = {                                                           \
      QZW_CONTROL(QzGetFilter##S##Out), QZW_FILTER_HEAD(QzGetFilter##S##Out),                       \
      QZW_ACTIONS(QzGetFilter##S##Out, Actions), QZW_GET_TAIL(QzGetFilter##S##Out)                  \
      OUT(QzGetFilter##S##Out)};                                                                    \
  const Member kQzSetFilter##S##In[] = {                                                            \
      QZW_CONTROL(QzSetFilter##S##In), QZW_NAME(QzSetFilter##S##In, name),                          \
      QZW_UINT(QzSetFilter##S##In, mask), QZW_NAME(QzSetFilter##S##In, newName),                    \
      QZW_FILTER_HEAD(QzSetFilter##S##In), QZW_ACTIONS(QzSetFilter##S##In, Actions),                \
      QZW_SET_TAIL(QzSetFilter##S##In) IN(QzSetFilter##S##In)};                                     \
  const Member kQzCreateFilter##S##In[] = {                                                         \
      QZW_CONTROL(QzCreateFilter##S##In), QZW_NAME(QzCreateFilter##S##In, name),                    \
      QZW_FILTER_HEAD(QzCreateFilter##S##In), QZW_ACTIONS(QzCreateFilter##S##In, Actions),          \
      QZW_SET_TAIL(QzCreateFilter##S##In) IN(QzCreateFilter##S##In)};                               \
  const Member kQzGetMultipleFilters##S##Out[] = {                                                  \
      QZW_CONTROL(QzGetMultipleFilters##S##Out),                                                    \
      QZW_REC(QzGetMultipleFilters##S##Out, existList, xdr_QzBooleanList),                          \
      QZW_REC(QzGetMultipleFilters##S##Out, nameList, xdr_QzNameList8),                             \
      QZW_REC(QzGetMultipleFilters##S##Out, orderList, xdr_QzUnsignedIntList),                      \
      QZW_REC(QzGetMultipleFilters##S##Out, workflowConnectList, xdr_QzWorkflowConnectList8),       \
      QZW_REC(QzGetMultipleFilters##S##Out, opSetList, xdr_QzUnsignedIntList),                      \
      QZW_REC(QzGetMultipleFilters##S##Out, enableList, xdr_QzUnsignedIntList),                     \
      QZW_REC(QzGetMultipleFilters##S##Out, queryList, xdr_QzQualifierList8),                       \
      QZW_ACTION_LISTS(QzGetMultipleFilters##S##Out, Lists),                                        \
      QZW_MULTI_TAIL(QzGetMultipleFilters##S##Out) LISTS(QzGetMultipleFilters##S##Out)};
QZW_FILTER_TABLES(12, QzFilterActionList10, QzFilterActionListList10, QZW_NO_ERROR, QZW_NO_ERROR, QZW_NO_ERROR)
QZW_FILTER_TABLES(13, QzFilterActionList10, QzFilterActionListList10, QZW_ERROR_OUT, QZW_ERROR_IN,
                  QZW_ERROR_LISTS)
QZW_FILTER_TABLES(14, QzFilterActionList14, QzFilterActionListList14, QZW_ERROR_OUT, QZW_ERROR_IN,
                  QZW_ERROR_LISTS)
#undef QZW_FILTER_TABLES
#undef QZW_FILTER_HEAD

// ---- escalations ----
#define QZW_ESCALATION_HEAD(T)                                                                   \
  QZW_REC(T, escalationTm, xdr_QzEscalationTmStruct),                                            \
      QZW_REC(T, workflowConnect, xdr_QzWorkflowConnectStruct8), QZW_UINT(T, enable),            \
      QZW_REC(T, query, xdr_QzQualifierStruct8)
#define QZW_ESCALATION_TABLES(S, Actions, Lists)                                                   \
  const Member kQzGetEscalation##S##Out[] = {                                                       \
      QZW_CONTROL(QzGetEscalation##S##Out), QZW_ESCALATION_HEAD(QzGetEscalation##S##Out),           \
      QZW_ACTIONS(QzGetEscalation##S##Out, Actions), QZW_GET_TAIL(QzGetEscalation##S##Out)};        \
  const Member kQzSetEscalation##S##In[] = {                                                        \
      QZW_CONTROL(QzSetEscalation##S##In), QZW_NAME(QzSetEscalation##S##In, name),                  \
      QZW_UINT(QzSetEscalation##S##In, mask), QZW_NAME(QzSetEscalation##S##In, newName),            \
      QZW_ESCALATION_HEAD(QzSetEscalation##S##In), QZW_ACTIONS(QzSetEscalation##S##In, Actions),    \
      QZW_SET_TAIL(QzSetEscalation##S##In)};                                                        \
  const Member kQzCreateEscalation##S##In[] = {                                                     \
      QZW_CONTROL(QzCreateEscalation##S##In), QZW_NAME(QzCreateEscalation##S##In, name),            \
      QZW_ESCALATION_HEAD(QzCreateEscalation##S##In),                                               \
      QZW_ACTIONS(QzCreateEscalation##S##In, Actions), QZW_SET_TAIL(QzCreateEscalation##S##In)};    \
  const Member kQzGetMultipleEscalations##S##Out[] = {                                              \
      QZW_CONTROL(QzGetMultipleEscalations##S##Out),                                                \
      QZW_REC(QzGetMultipleEscalations##S##Out, existList, xdr_QzBooleanList),                      \
      QZW_REC(QzGetMultipleEscalations##S##Out, nameList, xdr_QzNameList8),                         \
      QZW_REC(QzGetMultipleEscalations##S##Out, escalationTmList, xdr_QzEscalationTmList),          \
      QZW_REC(QzGetMultipleEscalations##S##Out, workflowConnectList, xdr_QzWorkflowConnectList8),   \
      QZW_REC(QzGetMultipleEscalations##S##Out, enableList, xdr_QzUnsignedIntList),                 \
      QZW_REC(QzGetMultipleEscalations##S##Out, queryList, xdr_QzQualifierList8),                   \
      QZW_ACTION_LISTS(QzGetMultipleEscalations##S##Out, Lists),                                    \
      QZW_MULTI_TAIL(QzGetMultipleEscalations##S##Out)};
QZW_ESCALATION_TABLES(12, QzFilterActionList10, QzFilterActionListList10)
QZW_ESCALATION_TABLES(14, QzFilterActionList14, QzFilterActionListList14)
#undef QZW_ESCALATION_TABLES
#undef QZW_ESCALATION_HEAD

#undef QZW_NO_ERROR
#undef QZW_ERROR_LISTS
#undef QZW_ERROR_IN
#undef QZW_ERROR_OUT
#undef QZW_ACTION_LISTS
#undef QZW_ACTIONS
#undef QZW_MULTI_TAIL
#undef QZW_SET_TAIL
#undef QZW_GET_TAIL
#undef QZW_NAME
#undef QZW_CONTROL

}  // namespace

#define QZW_DEFINE_ROUTINE(T) QZW_RECORD(T, k##T)
QZW_FILTER_CALL_RECORDS(QZW_DEFINE_ROUTINE)
#undef QZW_DEFINE_ROUTINE

namespace {
#define QZW_INFO_ROW(T) QZW_INFO(T),
const qz::wire::RecordInfo kRecords[] = {QZW_FILTER_CALL_RECORDS(QZW_INFO_ROW)};
#undef QZW_INFO_ROW
}  // namespace
QZW_FAMILY(FilterCallRecords, "filter and escalation calls", kRecords)
