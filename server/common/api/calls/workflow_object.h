/*
 * Get, set and create of the three workflow objects (filters, escalations,
 * active links), each one routine over a traits record of the kind. The
 * kinds share most of their attributes (workflow connect, enable flag,
 * qualifier, if and else actions, help text, owner, change diary,
 * properties, and for filters and active links the error handler); what a
 * kind adds (execution order, operation set, escalation time, group list,
 * execute mask, control and focus fields), its records, masks and action
 * conversions are its kind record of wire/workflow_kinds.h, which the
 * in-server calls share. A traits record T is that kind record and adds
 * what only these calls decide:
 *   Send                                    the remote call
 *   kGet, kSet, kCreate                     the call ids
 *   kIfLabel, kElseLabel                    result-log labels of the
 *   kErrorOptionsLabel, kErrorNameLabel     action lists and error handler
 *   ClearOwn, PrintHead, PrintMiddle, PrintActions
 *   CheckHead, CheckMiddle, CheckActions, LogGet, LogSet, LogCreate
 * and may replace the kind's FillOwn (an active link shares the caller's
 * group list). Get takes the kind's Places, set and create its Values.
 * "Head" is what comes before the workflow connect in the parameter list,
 * "Middle" what comes between it and the enable flag.
 */
#ifndef QZ_CALLS_WORKFLOW_OBJECT_H
#define QZ_CALLS_WORKFLOW_OBJECT_H

#include <cstdint>

#include "calls/call_frame.h"
#include "calls/def_shape.h"
#include "calls/workflow_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "session/reslog.h"
#include "wire/wire_records.h"
#include "wire/workflow_kinds.h"

namespace qz::calls {

/* The outputs of a get that every kind has (null: not asked for; the
 * error handler's stay null for escalations). */
template <class Actions>
struct WorkflowOutputs {
  QZWorkflowConnectStruct *workflowConnect;
  QZULong32 *enable;
  QZQualifierStruct *query;
  Actions *actionList;
  Actions *elseList;
  char **helpText;
  QZTimestamp *timestamp;
  char *owner;
  char *lastChanged;
  char **changeDiary;
  QZPropList *objPropList;
  QZULong32 *errorOptions;
  char *errorName;
};

/* The arguments of a set (null: unchanged) or a create that every kind
 * has; a create's values are given by address. */
template <class Actions>
struct WorkflowInputs {
  QZWorkflowConnectStruct *workflowConnect;
  QZULong32 *enable;
  QZQualifierStruct *query;
  Actions *actionList;
  Actions *elseList;
  const char *helpText;
  const char *owner;
  const char *changeDiary;
  QZPropList *objPropList;
  QZULong32 *errorOptions;
  const char *errorName;
};

/* The remote call of set and create when nothing surrounds it. */
struct PlainSend {
  PlainSend(QZControlStruct *, const char *) {}
  template <class Actions>
  int Prepare(bool, Actions *, Actions *, QZStatusList *) {
    return 0;
  }
  template <class Request>
  int Send(CallFrame &f, Request *request) {
    auto *reply = f.Call<QzStatusOnly12Out>(request);
    if (reply == nullptr) return f.End();
    f.Finish(reply->control, &reply->status);
    return f.End();
  }
};

template <class T>
int GetWorkflow(QZControlStruct *control, const char *name, const typename T::Places &extras,
                const WorkflowOutputs<typename T::ApiActions> &o, QZStatusList *status) {
  if (o.query != nullptr) o.query->operation = QZ_COND_OP_NONE;
  if (o.actionList != nullptr) o.actionList->numItems = 0;
  if (o.elseList != nullptr) o.elseList->numItems = 0;
  if (o.objPropList != nullptr) o.objPropList->numItems = 0;
  if (o.workflowConnect != nullptr) o.workflowConnect->type = 0;
  if (o.helpText != nullptr) *o.helpText = nullptr;
  if (o.changeDiary != nullptr) *o.changeDiary = nullptr;
  if (o.owner != nullptr) o.owner[0] = '\0';
  if (o.lastChanged != nullptr) o.lastChanged[0] = '\0';
  if (o.errorName != nullptr) o.errorName[0] = '\0';
  if (o.errorOptions != nullptr) *o.errorOptions = 0;
  T::ClearOwn(extras);
  CallFrame f(T::kGet, control, status);
  if (!f.Start()) return f.Result();
  f.KeepTransactionHandle();
  if (!f.Check(ValidateQZControlAndName(control, name, 0, status))) return f.Result();
  if (f.Recording()) T::LogGet(name);
  QzNameMask12In request = {};
  if (!f.LoadHeader(&request.control)) return f.Result();
  request.name = const_cast<char *>(name);
  request.mask = qz::wire::WorkflowGetMask<T>(extras, {o.query, o.actionList, o.elseList, o.helpText, o.changeDiary,
                                                        o.objPropList, o.owner, o.lastChanged, o.errorOptions,
                                                        o.errorName});
  auto *reply = f.template Call<typename T::GetReply>(&request);
  if (reply == nullptr) return f.End();
  T::TakeOwn(*reply, extras);
  TakeConnect(&reply->workflowConnect, o.workflowConnect, status);
  if (o.enable != nullptr) *o.enable = reply->enable;
  if (o.query != nullptr) ReportConversion(ApiQualifier(reply->query, o.query), status);
  if (o.actionList != nullptr) ReportConversion(T::ApiActionsOf(reply->actionList, o.actionList), status);
  if (o.elseList != nullptr) ReportConversion(T::ApiActionsOf(reply->elseList, o.elseList), status);
  TakeText(&reply->helpText_len, &reply->helpText_val, o.helpText);
  if (o.timestamp != nullptr) *o.timestamp = reply->timestamp;
  CopyName(reply->owner, o.owner, sizeof(QZAccessNameType));
  CopyName(reply->lastChanged, o.lastChanged, sizeof(QZAccessNameType));
  TakeText(&reply->changeDiary_len, &reply->changeDiary_val, o.changeDiary);
  if (o.objPropList != nullptr) ReportConversion(ApiPropList(reply->objPropList, o.objPropList), status);
  if constexpr (T::kErrorHandler) {
    if (o.errorOptions != nullptr) *o.errorOptions = T::ErrorOptions(*reply);
    CopyName(T::ErrorName(*reply), o.errorName, sizeof(QZNameType));
  }
  f.Finish(reply->control, &reply->status);
  return f.End(true, [&] {
    T::PrintHead(extras);
    PrintConnect("Schema List:", "   ", o.workflowConnect);
    T::PrintMiddle(extras);
    if (o.enable != nullptr) QZAPIPrintResLong("Enable Flag:", static_cast<QZLong32>(*o.enable));
    if (o.query != nullptr) QZAPIPrintResQZQualifierStruct("", o.query);
    if (o.actionList != nullptr) T::PrintActions("", T::kIfLabel, o.actionList);
    if (o.elseList != nullptr) T::PrintActions("", T::kElseLabel, o.elseList);
    if (o.helpText != nullptr) QZAPIPrintResChar("Help Text:", *o.helpText);
    if (o.timestamp != nullptr) QZAPIPrintResQZTimestamp("Last Update Time:", *o.timestamp);
    if (o.owner != nullptr) QZAPIPrintResChar("Owner:", o.owner);
    if (o.lastChanged != nullptr) QZAPIPrintResChar("Last Changed:", o.lastChanged);
    if (o.changeDiary != nullptr) QZAPIPrintResChar("Change Diary:", *o.changeDiary);
    if (o.objPropList != nullptr) QZAPIPrintResQZPropList("", o.objPropList);
    if (o.errorOptions != nullptr)
      QZAPIPrintResLong(T::kErrorOptionsLabel, static_cast<QZLong32>(*o.errorOptions));
    if (o.errorName != nullptr) QZAPIPrintResChar(T::kErrorNameLabel, o.errorName);
  });
}

/* The checks of set and create in their order; `create` makes the actions
 * required and the kind's create-only checks apply. */
template <class T>
bool CheckWorkflow(CallFrame &f, bool create, const typename T::Values &extras,
                   const WorkflowInputs<typename T::ApiActions> &in) {
  if (!T::CheckHead(f, create, extras) || !CheckConnect(f, in.workflowConnect) ||
      !T::CheckMiddle(f, create, extras) || !CheckEnable(f, in.enable) || !CheckQualifier(f, in.query))
    return false;
  if ((create || in.actionList != nullptr) && !T::CheckActions(f, in.actionList, false)) return false;
  if (in.elseList != nullptr && in.elseList->numItems != 0 && !T::CheckActions(f, in.elseList, true)) return false;
  if (!CheckOwner(f, in.owner) || !CheckProps(f, in.objPropList)) return false;
  return !T::kErrorHandler || CheckErrorHandlerName(f, in.errorName);
}

/* The members of a set or create request that every kind has, then the
 * remote call (through the kind's Send). */
template <class T, class Request>
int SendWorkflow(CallFrame &f, bool create, QZControlStruct *control, const char *name, Request *request,
                 const typename T::Values &extras, const WorkflowInputs<typename T::ApiActions> &in,
                 const QZWorkflowConnectStruct *connect) {
  WorkflowRequest copies;
  typename T::Send send(control, name);
  request->name = const_cast<char *>(name);
  T::FillOwn(request, extras);
  request->enable = in.enable != nullptr ? *in.enable : 1;
  request->helpText = TextOrEmpty(in.helpText);
  request->owner = TextOrEmpty(in.owner);
  request->changeDiary = TextOrEmpty(in.changeDiary);
  if constexpr (T::kErrorHandler) {
    const QZULong32 options = in.errorOptions != nullptr ? *in.errorOptions : 0;
    T::SetErrorHandler(request, options, TextOrEmpty(in.errorName));
  }
  if (!copies.Connect(f, connect, &request->workflowConnect) || !copies.Qualifier(f, in.query, &request->query))
    return f.Result();
  if constexpr (T::kErrorHandler) {
    if (create && in.errorOptions != nullptr && (*in.errorOptions & 0x1) != 0 &&
        (in.errorName == nullptr || in.errorName[0] == '\0')) {
      QZAddErrorMessage(f.Status(), QZ_MESSAGE_TYPE_ERROR, QZ_MSG_ERROR_HANDLER_NAME_REQUIRED, nullptr);
      return f.Stop(QZ_RETURN_ERROR);
    }
  }
  int rc = send.Prepare(create, in.actionList, in.elseList, f.Status());
  if (rc > QZ_RETURN_WARNING) return f.Stop(rc);
  if (!copies.Actions<T>(f, in.actionList, &request->actionList) ||
      !copies.Actions<T>(f, in.elseList, &request->elseList) ||
      !copies.Props(f, in.objPropList, &request->objPropList))
    return f.Result();
  return send.Send(f, request);
}

template <class T>
int SetWorkflow(QZControlStruct *control, const char *name, const char *newName, const typename T::Values &extras,
                const WorkflowInputs<typename T::ApiActions> &in, QZStatusList *status) {
  CallFrame f(T::kSet, control, status);
  if (!f.Start()) return f.Result();
  f.KeepTransactionHandle();
  if (!f.Check(ValidateQZControlSetNames(control, name, newName, status))) return f.Result();
  const QZWorkflowConnectStruct *connect =
      in.workflowConnect != nullptr && in.workflowConnect->type != 0 ? in.workflowConnect : nullptr;
  if (NothingToChange(f, name, newName,
                      {T::SetOwnMask(extras) != 0 ? &extras : nullptr, connect, in.enable, in.query,
                       in.actionList, in.elseList, in.helpText, in.owner, in.changeDiary, in.objPropList,
                       in.errorOptions, in.errorName}))
    return f.Result();
  if (!CheckWorkflow<T>(f, false, extras, in)) return f.Result();
  if (f.Recording()) T::LogSet(name, newName, extras, in);
  typename T::SetRequest request = {};
  if (!f.LoadHeader(&request.control)) return f.Result();
  request.newName = NewNameAsGiven(name, newName, 0x1, &request.mask);
  request.mask |= qz::wire::WorkflowSetMask<T>(nullptr, connect, extras,
                                               {in.enable, in.query, in.actionList, in.elseList, in.helpText,
                                                in.owner, in.changeDiary, in.objPropList, in.errorOptions,
                                                in.errorName});
  return SendWorkflow<T>(f, false, control, name, &request, extras, in, connect);
}

template <class T>
int CreateWorkflow(QZControlStruct *control, const char *name, const typename T::Values &extras,
                   WorkflowInputs<typename T::ApiActions> in, QZStatusList *status) {
  CallFrame f(T::kCreate, control, status);
  if (!f.Start()) return f.Result();
  f.KeepTransactionHandle();
  if (!f.Check(ValidateQZControlAndName(control, name, 0, status))) return f.Result();
  typename T::ApiActions noActions = {};
  if (in.elseList == nullptr || in.elseList->numItems == 0) in.elseList = &noActions;
  QZPropList noProps = {};
  if (in.objPropList == nullptr || in.objPropList->numItems == 0) in.objPropList = &noProps;
  if (!CheckWorkflow<T>(f, true, extras, in)) return f.Result();
  if (f.Recording()) T::LogCreate(name, extras, in);
  typename T::CreateRequest request = {};
  if (!f.LoadHeader(&request.control)) return f.Result();
  return SendWorkflow<T>(f, true, control, name, &request, extras, in, in.workflowConnect);
}

}  // namespace qz::calls

#endif
