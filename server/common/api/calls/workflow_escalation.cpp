/*
 * Escalations: get, get several, set, create. An escalation runs filter
 * actions on the entries its qualifier finds, at its escalation time:
 * every `interval` seconds (type 1) or at the marked days, hours and
 * minute (type 2). Deletes and lists are in workflow_names.cpp.
 */
#include <cstdio>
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
#include "runtime/client_services.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/reslog.h"
#include "wire/wire_records.h"

namespace {

using namespace qz::calls;

void PrintTime(const QZEscalationTmStruct &time) {
  if (time.escalationTmType == 1) {
    QZAPIPrintResLong("Escalation Interval:", time.u.interval);
    return;
  }
  QZAPIPrintResLong("Escalation Monthday:", time.u.date.monthday);
  QZAPIPrintResLong("Escalation Weekday:", time.u.date.weekday);
  QZAPIPrintResLong("Escalation Hourmask:", time.u.date.hourmask);
  QZAPIPrintResLong("Escalation Minute:", static_cast<QZLong32>(time.u.date.minute));
}

/* One entry of the get-multiple result log. */
void PrintFireTime(const QZEscalationTmStruct &time) {
  if (time.escalationTmType == 1) {
    QZAPIPrintResLong("   Fire Interval:", time.u.interval);
  } else if (time.escalationTmType == 2) {
    char text[80];
    std::snprintf(text, sizeof text, "mdy 0x%0*x wkdy 0x%0*x hr 0x%0*x min %u", 8,
                  static_cast<unsigned>(time.u.date.monthday), 8, static_cast<unsigned>(time.u.date.weekday), 8,
                  static_cast<unsigned>(time.u.date.hourmask), static_cast<unsigned>(time.u.date.minute));
    QZAPIPrintResChar("   Fire Times:", text);
  } else {
    QZAPIPrintResLong("   Unknown Type:", static_cast<QZLong32>(time.escalationTmType));
  }
}

/* An escalation's kind record (its time; no error handler) with what only
 * the client calls decide. */
struct EscalationTraits : qz::wire::EscalationKind {
  using Send = PlainSend;
  static constexpr CallId kGet = CallId::QZGetEscalation;
  static constexpr CallId kSet = CallId::QZSetEscalation;
  static constexpr CallId kCreate = CallId::QZCreateEscalation;
  static constexpr const char *kIfLabel = "Escalation If";
  static constexpr const char *kElseLabel = "Escalation Else";
  static constexpr const char *kErrorOptionsLabel = "";
  static constexpr const char *kErrorNameLabel = "";

  static void ClearOwn(const Places &) {}
  static void PrintHead(const Places &e) {
    if (e.escalationTm != nullptr) PrintTime(*e.escalationTm);
  }
  static void PrintMiddle(const Places &) {}
  static void PrintActions(const char *prefix, const char *label, ApiActions *list) {
    QZAPIPrintResQZFilterActionList(prefix, label, list);
  }

  /* A create needs a time; a given one must be valid. */
  static bool CheckHead(CallFrame &f, bool create, const Values &e) {
    if (e.escalationTm == nullptr) return !create || Refuse(f, QZ_MSG_BAD_TIME_VALUE);
    return ValidateEscalationTm(e.escalationTm) == 0 || Refuse(f, QZ_MSG_BAD_TIME_VALUE);
  }
  static bool CheckMiddle(CallFrame &, bool, const Values &) { return true; }
  static bool CheckActions(CallFrame &f, ApiActions *list, bool elseList) {
    return f.Check(ValidateQZFilterActionList(list, 1, elseList ? 1 : 0, f.Status()));
  }

  static void LogGet(const char *name) { LogGetEscalation(name); }
  static void LogSet(const char *name, const char *newName, const Values &e, const WorkflowInputs<ApiActions> &in) {
    LogSetEscalation(name, newName, e.escalationTm, in.workflowConnect, in.enable, in.query, in.actionList,
                     in.elseList, in.helpText, in.owner, in.changeDiary, in.objPropList);
  }
  static void LogCreate(const char *name, const Values &e, const WorkflowInputs<ApiActions> &in) {
    LogCreateEscalation(name, e.escalationTm, in.workflowConnect, *in.enable, in.query, in.actionList, in.elseList,
                        in.helpText, in.owner, in.changeDiary, in.objPropList);
  }
};

}  // namespace

QZ_EXPORT int QZGetEscalation(QZControlStruct *control, const char *name, QZEscalationTmStruct *escalationTm,
                              QZWorkflowConnectStruct *workflowConnect, QZULong32 *enable,
                              QZQualifierStruct *query, QZFilterActionList *actionList,
                              QZFilterActionList *elseList, char **helpText, QZTimestamp *timestamp,
                              char *owner, char *lastChanged, char **changeDiary, QZPropList *objPropList,
                              QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    return GetWorkflow<EscalationTraits>(control, name, {escalationTm},
                                         {workflowConnect, enable, query, actionList, elseList, helpText, timestamp,
                                          owner, lastChanged, changeDiary, objPropList, nullptr, nullptr},
                                         status);
  });
}

namespace {

using EscalationsReply = QzGetMultipleEscalations14Out;

/* Outputs of QZGetMultipleEscalations after the exist and name lists, in
 * the order of its parameters. */
const MultipleOutput<EscalationsReply> kEscalationOutputs[] = {
    QZ_MULTI_MOVE(EscalationsReply, 0x4, escalationTmList, QZEscalationTmList, escalationTmList,
                  PrintFireTime(item)),
    QZ_MULTI_ROW(EscalationsReply, 0x8, QZWorkflowConnectList, workflowConnectList,
                 ReportConversion(qz::wire::convert8TslToQZWorkflowConnectList(&reply->workflowConnectList, out), status),
                 PrintConnect("   Schema List:", "      ", &item)),
    QZ_MULTI_MOVE(EscalationsReply, 0x10, enableList, QZUnsignedIntList, unsignedIntList,
                  QZAPIPrintResLong("   Enable Flag:", static_cast<QZLong32>(item))),
    QZ_MULTI_CONVERT(EscalationsReply, 0x20, queryList, QZQualifierList, qualifierList, qz::wire::ApiQualifierList,
                     QZAPIPrintResQZQualifierStruct("   ", &item)),
    QZ_MULTI_CONVERT(EscalationsReply, 0x40, actionListList, QZFilterActionListList, filterActionListList,
                     qz::wire::ApiFilterActionListList, QZAPIPrintResQZFilterActionList("   ", "If", &item)),
    QZ_MULTI_CONVERT(EscalationsReply, 0x80, elseListList, QZFilterActionListList, filterActionListList,
                     qz::wire::ApiFilterActionListList, QZAPIPrintResQZFilterActionList("   ", "Else", &item)),
    QZ_MULTI_TEXTS(EscalationsReply, 0x100, helpTextList, QZTextStringList, textStringList,
                   QZAPIPrintResChar("   Help Text:", item)),
    QZ_MULTI_MOVE(EscalationsReply, 0x200, timestampList, QZTimestampList, timestampList,
                  QZAPIPrintResQZTimestamp("   Last Update Time:", item)),
    QZ_MULTI_MOVE(EscalationsReply, 0x400, ownerList, QZAccessNameList, accessNameList,
                  QZAPIPrintResChar("   Owner:", item)),
    QZ_MULTI_MOVE(EscalationsReply, 0x800, lastChangedList, QZAccessNameList, accessNameList,
                  QZAPIPrintResChar("   Last Changed:", item)),
    QZ_MULTI_TEXTS(EscalationsReply, 0x1000, changeDiaryList, QZTextStringList, textStringList,
                   QZAPIPrintResChar("   Change Diary:", item)),
    QZ_MULTI_CONVERT(EscalationsReply, 0x2000, objPropListList, QZPropListList, propListList, ApiPropListList,
                     QZAPIPrintResQZPropList("   ", &item)),
};

}  // namespace

QZ_EXPORT int QZGetMultipleEscalations(QZControlStruct *control, QZTimestamp changedSince, QZNameList *nameList,
                                       QZBooleanList *existList, QZNameList *escalationNameList,
                                       QZEscalationTmList *escalationTmList,
                                       QZWorkflowConnectList *workflowConnectList, QZUnsignedIntList *enableList,
                                       QZQualifierList *queryList, QZFilterActionListList *actionListList,
                                       QZFilterActionListList *elseListList, QZTextStringList *helpTextList,
                                       QZTimestampList *timestampList, QZAccessNameList *ownerList,
                                       QZAccessNameList *lastChangedList, QZTextStringList *changeDiaryList,
                                       QZPropListList *objPropListList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    void *const outs[] = {escalationTmList, workflowConnectList, enableList,    queryList,
                          actionListList,   elseListList,        helpTextList,  timestampList,
                          ownerList,        lastChangedList,     changeDiaryList, objPropListList};
    static const MultipleShape shape = {CallId::QZGetMultipleEscalations, LogGetMultipleEscalations,
                                        "Escalation Name:", false, -1};
    return GetMultiple(shape, kEscalationOutputs, control, changedSince, nameList, existList,
                       escalationNameList, outs, status);
  });
}

QZ_EXPORT int QZSetEscalation(QZControlStruct *control, const char *name, const char *newName,
                              QZEscalationTmStruct *escalationTm, QZWorkflowConnectStruct *workflowConnect,
                              QZULong32 *enable, QZQualifierStruct *query, QZFilterActionList *actionList,
                              QZFilterActionList *elseList, const char *helpText, const char *owner,
                              const char *changeDiary, QZPropList *objPropList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    return SetWorkflow<EscalationTraits>(control, name, newName, {escalationTm},
                                         {workflowConnect, enable, query, actionList, elseList, helpText, owner,
                                          changeDiary, objPropList, nullptr, nullptr},
                                         status);
  });
}

QZ_EXPORT int QZCreateEscalation(QZControlStruct *control, const char *name, QZEscalationTmStruct *escalationTm,
                                 QZWorkflowConnectStruct *workflowConnect, QZULong32 enable,
                                 QZQualifierStruct *query, QZFilterActionList *actionList,
                                 QZFilterActionList *elseList, const char *helpText, const char *owner,
                                 const char *changeDiary, QZPropList *objPropList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    return CreateWorkflow<EscalationTraits>(control, name, {escalationTm},
                                            {workflowConnect, &enable, query, actionList, elseList, helpText, owner,
                                             changeDiary, objPropList, nullptr, nullptr},
                                            status);
  });
}
