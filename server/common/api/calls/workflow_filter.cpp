/*
 * Filters: get, get several, set, create, delete and list. A filter runs
 * its actions on the server when an operation of its operation set meets
 * its qualifier; it has an execution order and an optional error handler
 * (options and the name of the filter run when one of its actions fails).
 * Requests and replies are those of version 14; the remote call steps them
 * down for older servers.
 */
#include <cstddef>
#include <cstring>

#include "base/qz_messages.h"
#include "calls/call_frame.h"
#include "calls/def_shape.h"
#include "calls/forms_bridge.h"
#include "calls/get_multiple.h"
#include "calls/workflow_calls.h"
#include "calls/workflow_object.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "qzapi_validate_actions.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/reslog.h"
#include "wire/wire_records.h"

namespace {

using namespace qz::calls;

static_assert(sizeof(QZNameList) == sizeof(QzNameList8) && sizeof(QZNameType) == sizeof(QzNameType8),
              "name lists share their array");

/* A filter's kind record with what only the client calls decide. */
struct FilterTraits : qz::wire::FilterKind {
  using Send = PlainSend;
  static constexpr CallId kGet = CallId::QZGetFilter;
  static constexpr CallId kSet = CallId::QZSetFilter;
  static constexpr CallId kCreate = CallId::QZCreateFilter;
  static constexpr const char *kIfLabel = "Filter If";
  static constexpr const char *kElseLabel = "Filter Else";
  static constexpr const char *kErrorOptionsLabel = "ErrorFilter Options Bitmask:";
  static constexpr const char *kErrorNameLabel = "ErrorFilter Name:";

  static void ClearOwn(const Places &) {}
  static void PrintHead(const Places &e) {
    if (e.order != nullptr) QZAPIPrintResLong("Filter order:", static_cast<QZLong32>(*e.order));
  }
  static void PrintMiddle(const Places &e) {
    if (e.opSet != nullptr) QZAPIPrintResLong("Operations Bitmask:", static_cast<QZLong32>(*e.opSet));
  }
  static void PrintActions(const char *prefix, const char *label, ApiActions *list) {
    QZAPIPrintResQZFilterActionList(prefix, label, list);
  }

  static bool CheckHead(CallFrame &f, bool, const Values &e) { return CheckOrder(f, e.order); }
  static bool CheckMiddle(CallFrame &f, bool, const Values &e) {
    return e.opSet == nullptr || *e.opSet <= kMaxOperationSet || Refuse(f, QZ_MSG_BAD_OPERATION_SET);
  }
  static bool CheckActions(CallFrame &f, ApiActions *list, bool elseList) {
    return f.Check(ValidateQZFilterActionList(list, 0, elseList ? 1 : 0, f.Status()));
  }

  static void LogGet(const char *name) { LogGetFilter(name); }
  static void LogSet(const char *name, const char *newName, const Values &e, const WorkflowInputs<ApiActions> &in) {
    LogSetFilter(name, newName, e.order, in.workflowConnect, e.opSet, in.enable, in.query, in.actionList,
                 in.elseList, in.helpText, in.owner, in.changeDiary, in.objPropList, in.errorOptions, in.errorName);
  }
  static void LogCreate(const char *name, const Values &e, const WorkflowInputs<ApiActions> &in) {
    LogCreateFilter(name, *e.order, in.workflowConnect, *e.opSet, *in.enable, in.query, in.actionList, in.elseList,
                    in.helpText, in.owner, in.changeDiary, in.objPropList, *in.errorOptions, in.errorName);
  }
};

}  // namespace

QZ_EXPORT int QZGetFilter(QZControlStruct *control, const char *name, QZULong32 *order,
                          QZWorkflowConnectStruct *workflowConnect, QZULong32 *opSet, QZULong32 *enable,
                          QZQualifierStruct *query, QZFilterActionList *actionList,
                          QZFilterActionList *elseList, char **helpText, QZTimestamp *timestamp,
                          char *owner, char *lastChanged, char **changeDiary, QZPropList *objPropList,
                          QZULong32 *errorFilterOptions, char *errorFilterName, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    return GetWorkflow<FilterTraits>(control, name, {order, opSet},
                                     {workflowConnect, enable, query, actionList, elseList, helpText, timestamp,
                                      owner, lastChanged, changeDiary, objPropList, errorFilterOptions,
                                      errorFilterName},
                                     status);
  });
}

namespace {

using FiltersReply = QzGetMultipleFilters14Out;

/* Outputs of QZGetMultipleFilters after the exist and name lists, in the
 * order of its parameters. */
const MultipleOutput<FiltersReply> kFilterOutputs[] = {
    QZ_MULTI_MOVE(FiltersReply, 0x4, orderList, QZUnsignedIntList, unsignedIntList,
                  QZAPIPrintResLong("   Execution Order:", static_cast<QZLong32>(item))),
    QZ_MULTI_ROW(FiltersReply, 0x8, QZWorkflowConnectList, workflowConnectList,
                 ReportConversion(qz::wire::convert8TslToQZWorkflowConnectList(&reply->workflowConnectList, out), status),
                 PrintConnect("   Schema List:", "      ", &item)),
    QZ_MULTI_MOVE(FiltersReply, 0x10, opSetList, QZUnsignedIntList, unsignedIntList,
                  QZAPIPrintResLong("   Operations Bitmask:", static_cast<QZLong32>(item))),
    QZ_MULTI_MOVE(FiltersReply, 0x20, enableList, QZUnsignedIntList, unsignedIntList,
                  QZAPIPrintResLong("   Enable Flag:", static_cast<QZLong32>(item))),
    QZ_MULTI_CONVERT(FiltersReply, 0x40, queryList, QZQualifierList, qualifierList, qz::wire::ApiQualifierList,
                     QZAPIPrintResQZQualifierStruct("   ", &item)),
    QZ_MULTI_CONVERT(FiltersReply, 0x80, actionListList, QZFilterActionListList, filterActionListList,
                     qz::wire::ApiFilterActionListList, QZAPIPrintResQZFilterActionList("   ", "If", &item)),
    QZ_MULTI_CONVERT(FiltersReply, 0x100, elseListList, QZFilterActionListList, filterActionListList,
                     qz::wire::ApiFilterActionListList, QZAPIPrintResQZFilterActionList("   ", "Else", &item)),
    QZ_MULTI_TEXTS(FiltersReply, 0x200, helpTextList, QZTextStringList, textStringList,
                   QZAPIPrintResChar("   Help Text:", item)),
    QZ_MULTI_MOVE(FiltersReply, 0x400, timestampList, QZTimestampList, timestampList,
                  QZAPIPrintResQZTimestamp("   Last Update Time:", item)),
    QZ_MULTI_MOVE(FiltersReply, 0x800, ownerList, QZAccessNameList, accessNameList,
                  QZAPIPrintResChar("   Owner:", item)),
    QZ_MULTI_MOVE(FiltersReply, 0x1000, lastChangedList, QZAccessNameList, accessNameList,
                  QZAPIPrintResChar("   Last Changed:", item)),
    QZ_MULTI_TEXTS(FiltersReply, 0x2000, changeDiaryList, QZTextStringList, textStringList,
                   QZAPIPrintResChar("   Change Diary:", item)),
    QZ_MULTI_CONVERT(FiltersReply, 0x4000, objPropListList, QZPropListList, propListList, ApiPropListList,
                     QZAPIPrintResQZPropList("   ", &item)),
    QZ_MULTI_MOVE(FiltersReply, 0x8000, errorFilterOptionsList, QZUnsignedIntList, unsignedIntList,
                  QZAPIPrintResLong("   ErrorFilter Options Bitmask:", static_cast<QZLong32>(item))),
    QZ_MULTI_MOVE(FiltersReply, 0x10000, errorFilterNameList, QZNameList, nameList,
                  QZAPIPrintResChar("   ErrorFilter Name:", item)),
};

}  // namespace

QZ_EXPORT int QZGetMultipleFilters(QZControlStruct *control, QZTimestamp changedSince, QZNameList *nameList,
                                   QZBooleanList *existList, QZNameList *filterNameList,
                                   QZUnsignedIntList *orderList, QZWorkflowConnectList *workflowConnectList,
                                   QZUnsignedIntList *opSetList, QZUnsignedIntList *enableList,
                                   QZQualifierList *queryList, QZFilterActionListList *actionListList,
                                   QZFilterActionListList *elseListList, QZTextStringList *helpTextList,
                                   QZTimestampList *timestampList, QZAccessNameList *ownerList,
                                   QZAccessNameList *lastChangedList, QZTextStringList *changeDiaryList,
                                   QZPropListList *objPropListList, QZUnsignedIntList *errorFilterOptionsList,
                                   QZNameList *errorFilterNameList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    void *const outs[] = {orderList,     workflowConnectList, opSetList,       enableList,
                          queryList,     actionListList,      elseListList,    helpTextList,
                          timestampList, ownerList,           lastChangedList, changeDiaryList,
                          objPropListList, errorFilterOptionsList, errorFilterNameList};
    static const MultipleShape shape = {CallId::QZGetMultipleFilters, LogGetMultipleFilters, "Filter Name:",
                                        false, -1};
    return GetMultiple(shape, kFilterOutputs, control, changedSince, nameList, existList, filterNameList, outs,
                       status);
  });
}

QZ_EXPORT int QZSetFilter(QZControlStruct *control, const char *name, const char *newName, QZULong32 *order,
                          QZWorkflowConnectStruct *workflowConnect, QZULong32 *opSet, QZULong32 *enable,
                          QZQualifierStruct *query, QZFilterActionList *actionList,
                          QZFilterActionList *elseList, const char *helpText, const char *owner,
                          const char *changeDiary, QZPropList *objPropList, QZULong32 *errorFilterOptions,
                          const char *errorFilterName, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    return SetWorkflow<FilterTraits>(control, name, newName, {order, opSet},
                                     {workflowConnect, enable, query, actionList, elseList, helpText, owner,
                                      changeDiary, objPropList, errorFilterOptions, errorFilterName},
                                     status);
  });
}

QZ_EXPORT int QZCreateFilter(QZControlStruct *control, const char *name, QZULong32 order,
                             QZWorkflowConnectStruct *workflowConnect, QZULong32 opSet, QZULong32 enable,
                             QZQualifierStruct *query, QZFilterActionList *actionList,
                             QZFilterActionList *elseList, const char *helpText, const char *owner,
                             const char *changeDiary, QZPropList *objPropList, QZULong32 errorFilterOptions,
                             const char *errorFilterName, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    return CreateWorkflow<FilterTraits>(control, name, {&order, &opSet},
                                        {workflowConnect, &enable, query, actionList, elseList, helpText, owner,
                                         changeDiary, objPropList, &errorFilterOptions, errorFilterName},
                                        status);
  });
}
