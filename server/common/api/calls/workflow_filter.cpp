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

/* The filter checks of set and create, in their order. */
bool CheckFilter(CallFrame &f, const QZULong32 *order, const QZWorkflowConnectStruct *connect,
                 const QZULong32 *opSet, const QZULong32 *enable, QZQualifierStruct *query) {
  if (!CheckOrder(f, order) || !CheckConnect(f, connect)) return false;
  if (opSet != nullptr && *opSet > kMaxOperationSet) return Refuse(f, QZ_MSG_BAD_OPERATION_SET);
  return CheckEnable(f, enable) && CheckQualifier(f, query);
}

bool CheckActions(CallFrame &f, QZFilterActionList *list, QZBoolean escalation, QZBoolean elseList) {
  return f.Check(ValidateQZFilterActionList(list, escalation, elseList, f.Status()));
}

void PrintFilter(const QZULong32 *order, const QZWorkflowConnectStruct *connect, const QZULong32 *opSet,
                 const QZULong32 *enable) {
  if (order != nullptr) QZAPIPrintResLong("Filter order:", static_cast<QZLong32>(*order));
  PrintConnect("Schema List:", "   ", connect);
  if (opSet != nullptr) QZAPIPrintResLong("Operations Bitmask:", static_cast<QZLong32>(*opSet));
  if (enable != nullptr) QZAPIPrintResLong("Enable Flag:", static_cast<QZLong32>(*enable));
}

}  // namespace

QZ_EXPORT int QZGetFilter(QZControlStruct *control, const char *name, QZULong32 *order,
                          QZWorkflowConnectStruct *workflowConnect, QZULong32 *opSet, QZULong32 *enable,
                          QZQualifierStruct *query, QZFilterActionList *actionList,
                          QZFilterActionList *elseList, char **helpText, QZTimestamp *timestamp,
                          char *owner, char *lastChanged, char **changeDiary, QZPropList *objPropList,
                          QZULong32 *errorFilterOptions, char *errorFilterName, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (query != nullptr) query->operation = QZ_COND_OP_NONE;
    if (actionList != nullptr) actionList->numItems = 0;
    if (elseList != nullptr) elseList->numItems = 0;
    if (objPropList != nullptr) objPropList->numItems = 0;
    if (workflowConnect != nullptr) workflowConnect->type = 0;
    if (helpText != nullptr) *helpText = nullptr;
    if (changeDiary != nullptr) *changeDiary = nullptr;
    if (owner != nullptr) owner[0] = '\0';
    if (lastChanged != nullptr) lastChanged[0] = '\0';
    if (errorFilterName != nullptr) errorFilterName[0] = '\0';
    if (errorFilterOptions != nullptr) *errorFilterOptions = 0;
    CallFrame f(CallId::QZGetFilter, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (!f.Check(ValidateQZControlAndName(control, name, 0, status))) return f.Result();
    if (f.Recording()) LogGetFilter(name);
    QzNameMask12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.name = const_cast<char *>(name);
    request.mask = MaskOf({{query != nullptr, 0x1}, {actionList != nullptr, 0x2}, {elseList != nullptr, 0x4},
                           {helpText != nullptr, 0x8}, {changeDiary != nullptr, 0x10},
                           {objPropList != nullptr, 0x20}, {owner != nullptr, 0x40}, {lastChanged != nullptr, 0x80},
                           {errorFilterOptions != nullptr, 0x100}, {errorFilterName != nullptr, 0x200}});
    auto *reply = f.Call<QzGetFilter14Out>(&request);
    if (reply == nullptr) return f.End();
    if (order != nullptr) *order = reply->order;
    TakeConnect(&reply->workflowConnect, workflowConnect, status);
    if (opSet != nullptr) *opSet = reply->opSet;
    if (enable != nullptr) *enable = reply->enable;
    if (query != nullptr) ReportConversion(ApiQualifier(reply->query, query), status);
    if (actionList != nullptr) ReportConversion(ApiFilterActions(reply->actionList, actionList), status);
    if (elseList != nullptr) ReportConversion(ApiFilterActions(reply->elseList, elseList), status);
    TakeText(&reply->helpText_len, &reply->helpText_val, helpText);
    if (timestamp != nullptr) *timestamp = reply->timestamp;
    CopyName(reply->owner, owner, sizeof(QZAccessNameType));
    CopyName(reply->lastChanged, lastChanged, sizeof(QZAccessNameType));
    TakeText(&reply->changeDiary_len, &reply->changeDiary_val, changeDiary);
    if (objPropList != nullptr) ReportConversion(ApiPropList(reply->objPropList, objPropList), status);
    if (errorFilterOptions != nullptr) *errorFilterOptions = reply->errorFilterOptions;
    CopyName(reply->errorFilterName, errorFilterName, sizeof(QZNameType));
    f.Finish(reply->control, &reply->status);
    return f.End(true, [&] {
      PrintFilter(order, workflowConnect, opSet, enable);
      if (query != nullptr) QZAPIPrintResQZQualifierStruct("", query);
      if (actionList != nullptr) QZAPIPrintResQZFilterActionList("", "Filter If", actionList);
      if (elseList != nullptr) QZAPIPrintResQZFilterActionList("", "Filter Else", elseList);
      if (helpText != nullptr) QZAPIPrintResChar("Help Text:", *helpText);
      if (timestamp != nullptr) QZAPIPrintResQZTimestamp("Last Update Time:", *timestamp);
      if (owner != nullptr) QZAPIPrintResChar("Owner:", owner);
      if (lastChanged != nullptr) QZAPIPrintResChar("Last Changed:", lastChanged);
      if (changeDiary != nullptr) QZAPIPrintResChar("Change Diary:", *changeDiary);
      if (objPropList != nullptr) QZAPIPrintResQZPropList("", objPropList);
      if (errorFilterOptions != nullptr)
        QZAPIPrintResLong("ErrorFilter Options Bitmask:", static_cast<QZLong32>(*errorFilterOptions));
      if (errorFilterName != nullptr) QZAPIPrintResChar("ErrorFilter Name:", errorFilterName);
    });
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
                 ReportConversion(convert8TslToQZWorkflowConnectList(&reply->workflowConnectList, out), status),
                 PrintConnect("   Schema List:", "      ", &item)),
    QZ_MULTI_MOVE(FiltersReply, 0x10, opSetList, QZUnsignedIntList, unsignedIntList,
                  QZAPIPrintResLong("   Operations Bitmask:", static_cast<QZLong32>(item))),
    QZ_MULTI_MOVE(FiltersReply, 0x20, enableList, QZUnsignedIntList, unsignedIntList,
                  QZAPIPrintResLong("   Enable Flag:", static_cast<QZLong32>(item))),
    QZ_MULTI_CONVERT(FiltersReply, 0x40, queryList, QZQualifierList, qualifierList, ApiQualifierList,
                     QZAPIPrintResQZQualifierStruct("   ", &item)),
    QZ_MULTI_CONVERT(FiltersReply, 0x80, actionListList, QZFilterActionListList, filterActionListList,
                     ApiFilterActionListList, QZAPIPrintResQZFilterActionList("   ", "If", &item)),
    QZ_MULTI_CONVERT(FiltersReply, 0x100, elseListList, QZFilterActionListList, filterActionListList,
                     ApiFilterActionListList, QZAPIPrintResQZFilterActionList("   ", "Else", &item)),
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
    CallFrame f(CallId::QZSetFilter, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (!f.Check(ValidateQZControlSetNames(control, name, newName, status))) return f.Result();
    const QZWorkflowConnectStruct *connect =
        workflowConnect != nullptr && workflowConnect->type != 0 ? workflowConnect : nullptr;
    if (NothingToChange(f, name, newName,
                        {order, connect, opSet, enable, query, actionList, elseList, helpText, owner, changeDiary,
                         objPropList, errorFilterOptions, errorFilterName}))
      return f.Result();
    if (!CheckFilter(f, order, workflowConnect, opSet, enable, query)) return f.Result();
    if (actionList != nullptr && !CheckActions(f, actionList, 0, 0)) return f.Result();
    if (elseList != nullptr && elseList->numItems != 0 && !CheckActions(f, elseList, 0, 1)) return f.Result();
    if (!CheckOwner(f, owner) || !CheckProps(f, objPropList) || !CheckErrorHandlerName(f, errorFilterName))
      return f.Result();
    if (f.Recording())
      LogSetFilter(name, newName, order, workflowConnect, opSet, enable, query, actionList, elseList, helpText,
                   owner, changeDiary, objPropList, errorFilterOptions, errorFilterName);
    QzSetFilter14In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    WorkflowRequest copies;
    request.name = const_cast<char *>(name);
    request.newName = NewNameAsGiven(name, newName, 0x1, &request.mask);
    request.mask |= MaskOf({{order != nullptr, 0x2}, {connect != nullptr, 0x4}, {opSet != nullptr, 0x8},
                            {enable != nullptr, 0x10}, {query != nullptr, 0x20}, {actionList != nullptr, 0x40},
                            {elseList != nullptr, 0x80}, {helpText != nullptr, 0x100}, {owner != nullptr, 0x200},
                            {changeDiary != nullptr, 0x400}, {objPropList != nullptr, 0x800},
                            {errorFilterOptions != nullptr, 0x1000}, {errorFilterName != nullptr, 0x2000}});
    request.order = order != nullptr ? *order : 0;
    request.opSet = opSet != nullptr ? *opSet : 0;
    request.enable = enable != nullptr ? *enable : 1;
    request.helpText = TextOrEmpty(helpText);
    request.owner = TextOrEmpty(owner);
    request.changeDiary = TextOrEmpty(changeDiary);
    request.errorFilterOptions = errorFilterOptions != nullptr ? *errorFilterOptions : 0;
    request.errorFilterName = TextOrEmpty(errorFilterName);
    if (!copies.Connect(f, connect, &request.workflowConnect) || !copies.Qualifier(f, query, &request.query) ||
        !copies.FilterActions(f, actionList, &request.actionList) ||
        !copies.FilterActions(f, elseList, &request.elseList) || !copies.Props(f, objPropList, &request.objPropList))
      return f.Result();
    auto *reply = f.Call<QzStatusOnly12Out>(&request);
    if (reply == nullptr) return f.End();
    f.Finish(reply->control, &reply->status);
    return f.End();
  });
}

QZ_EXPORT int QZCreateFilter(QZControlStruct *control, const char *name, QZULong32 order,
                             QZWorkflowConnectStruct *workflowConnect, QZULong32 opSet, QZULong32 enable,
                             QZQualifierStruct *query, QZFilterActionList *actionList,
                             QZFilterActionList *elseList, const char *helpText, const char *owner,
                             const char *changeDiary, QZPropList *objPropList, QZULong32 errorFilterOptions,
                             const char *errorFilterName, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(CallId::QZCreateFilter, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (!f.Check(ValidateQZControlAndName(control, name, 0, status))) return f.Result();
    if (!CheckFilter(f, &order, workflowConnect, &opSet, &enable, query)) return f.Result();
    if (!CheckActions(f, actionList, 0, 0)) return f.Result();
    QZFilterActionList noActions = {};
    if (elseList == nullptr || elseList->numItems == 0) {
      elseList = &noActions;
    } else if (!CheckActions(f, elseList, 0, 1)) {
      return f.Result();
    }
    if (!CheckOwner(f, owner)) return f.Result();
    QZPropList noProps = {};
    if (objPropList == nullptr || objPropList->numItems == 0) objPropList = &noProps;
    if (!CheckProps(f, objPropList) || !CheckErrorHandlerName(f, errorFilterName)) return f.Result();
    if (f.Recording())
      LogCreateFilter(name, order, workflowConnect, opSet, enable, query, actionList, elseList, helpText, owner,
                      changeDiary, objPropList, errorFilterOptions, errorFilterName);
    QzCreateFilter14In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    WorkflowRequest copies;
    request.name = const_cast<char *>(name);
    request.order = order;
    request.opSet = opSet;
    request.enable = enable;
    request.helpText = TextOrEmpty(helpText);
    request.owner = TextOrEmpty(owner);
    request.changeDiary = TextOrEmpty(changeDiary);
    request.errorFilterOptions = errorFilterOptions;
    request.errorFilterName = TextOrEmpty(errorFilterName);
    if (!copies.Connect(f, workflowConnect, &request.workflowConnect) ||
        !copies.Qualifier(f, query, &request.query) || !copies.FilterActions(f, actionList, &request.actionList) ||
        !copies.FilterActions(f, elseList, &request.elseList) || !copies.Props(f, objPropList, &request.objPropList))
      return f.Result();
    if ((errorFilterOptions & 0x1) != 0 && request.errorFilterName[0] == '\0') {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_ERROR_HANDLER_NAME_REQUIRED, nullptr);
      return f.Stop(QZ_RETURN_ERROR);
    }
    auto *reply = f.Call<QzStatusOnly12Out>(&request);
    if (reply == nullptr) return f.End();
    f.Finish(reply->control, &reply->status);
    return f.End();
  });
}
