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

/* What a set without an escalation time sends in its place. */
constexpr QZLong32 kDefaultInterval = 300;

bool CheckTime(CallFrame &f, const QZEscalationTmStruct *time) {
  return time == nullptr || ValidateEscalationTm(time) == 0 || Refuse(f, QZ_MSG_BAD_TIME_VALUE);
}

bool CheckActions(CallFrame &f, QZFilterActionList *list, QZBoolean elseList) {
  return f.Check(ValidateQZFilterActionList(list, 1, elseList, f.Status()));
}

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

}  // namespace

QZ_EXPORT int QZGetEscalation(QZControlStruct *control, const char *name, QZEscalationTmStruct *escalationTm,
                              QZWorkflowConnectStruct *workflowConnect, QZULong32 *enable,
                              QZQualifierStruct *query, QZFilterActionList *actionList,
                              QZFilterActionList *elseList, char **helpText, QZTimestamp *timestamp,
                              char *owner, char *lastChanged, char **changeDiary, QZPropList *objPropList,
                              QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (query != nullptr) query->operation = QZ_COND_OP_NONE;
    if (actionList != nullptr) actionList->numItems = 0;
    if (elseList != nullptr) elseList->numItems = 0;
    if (objPropList != nullptr) objPropList->numItems = 0;
    if (helpText != nullptr) *helpText = nullptr;
    if (changeDiary != nullptr) *changeDiary = nullptr;
    if (workflowConnect != nullptr) workflowConnect->type = 0;
    CallFrame f(CallId::QZGetEscalation, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (owner != nullptr) owner[0] = '\0';
    if (lastChanged != nullptr) lastChanged[0] = '\0';
    if (!f.Check(ValidateQZControlAndName(control, name, 0, status))) return f.Result();
    if (f.Recording()) LogGetEscalation(name);
    QzNameMask12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.name = const_cast<char *>(name);
    request.mask = MaskOf({{query != nullptr, 0x1}, {actionList != nullptr, 0x2}, {elseList != nullptr, 0x4},
                           {helpText != nullptr, 0x8}, {changeDiary != nullptr, 0x10},
                           {objPropList != nullptr, 0x20}, {owner != nullptr, 0x40}, {lastChanged != nullptr, 0x80}});
    auto *reply = f.Call<QzGetEscalation14Out>(&request);
    if (reply == nullptr) return f.End();
    if (escalationTm != nullptr) ApiEscalationTm(reply->escalationTm, escalationTm);
    TakeConnect(&reply->workflowConnect, workflowConnect, status);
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
    f.Finish(reply->control, &reply->status);
    return f.End(true, [&] {
      if (escalationTm != nullptr) PrintTime(*escalationTm);
      PrintConnect("Schema List:", "   ", workflowConnect);
      if (enable != nullptr) QZAPIPrintResLong("Enable Flag:", static_cast<QZLong32>(*enable));
      if (query != nullptr) QZAPIPrintResQZQualifierStruct("", query);
      if (actionList != nullptr) QZAPIPrintResQZFilterActionList("", "Escalation If", actionList);
      if (elseList != nullptr) QZAPIPrintResQZFilterActionList("", "Escalation Else", elseList);
      if (helpText != nullptr) QZAPIPrintResChar("Help Text:", *helpText);
      if (timestamp != nullptr) QZAPIPrintResQZTimestamp("Last Update Time:", *timestamp);
      if (owner != nullptr) QZAPIPrintResChar("Owner:", owner);
      if (lastChanged != nullptr) QZAPIPrintResChar("Last Changed:", lastChanged);
      if (changeDiary != nullptr) QZAPIPrintResChar("Change Diary:", *changeDiary);
      if (objPropList != nullptr) QZAPIPrintResQZPropList("", objPropList);
    });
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
                 ReportConversion(convert8TslToQZWorkflowConnectList(&reply->workflowConnectList, out), status),
                 PrintConnect("   Schema List:", "      ", &item)),
    QZ_MULTI_MOVE(EscalationsReply, 0x10, enableList, QZUnsignedIntList, unsignedIntList,
                  QZAPIPrintResLong("   Enable Flag:", static_cast<QZLong32>(item))),
    QZ_MULTI_CONVERT(EscalationsReply, 0x20, queryList, QZQualifierList, qualifierList, ApiQualifierList,
                     QZAPIPrintResQZQualifierStruct("   ", &item)),
    QZ_MULTI_CONVERT(EscalationsReply, 0x40, actionListList, QZFilterActionListList, filterActionListList,
                     ApiFilterActionListList, QZAPIPrintResQZFilterActionList("   ", "If", &item)),
    QZ_MULTI_CONVERT(EscalationsReply, 0x80, elseListList, QZFilterActionListList, filterActionListList,
                     ApiFilterActionListList, QZAPIPrintResQZFilterActionList("   ", "Else", &item)),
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
    CallFrame f(CallId::QZSetEscalation, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (!f.Check(ValidateQZControlSetNames(control, name, newName, status))) return f.Result();
    const QZWorkflowConnectStruct *connect =
        workflowConnect != nullptr && workflowConnect->type != 0 ? workflowConnect : nullptr;
    if (NothingToChange(f, name, newName,
                        {escalationTm, connect, enable, query, actionList, elseList, helpText, owner, changeDiary,
                         objPropList}))
      return f.Result();
    if (!CheckTime(f, escalationTm) || !CheckConnect(f, workflowConnect) || !CheckEnable(f, enable) ||
        !CheckQualifier(f, query))
      return f.Result();
    if (actionList != nullptr && !CheckActions(f, actionList, 0)) return f.Result();
    if (elseList != nullptr && elseList->numItems != 0 && !CheckActions(f, elseList, 1)) return f.Result();
    if (!CheckOwner(f, owner) || !CheckProps(f, objPropList)) return f.Result();
    if (f.Recording())
      LogSetEscalation(name, newName, escalationTm, workflowConnect, enable, query, actionList, elseList, helpText,
                       owner, changeDiary, objPropList);
    QzSetEscalation14In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    WorkflowRequest copies;
    request.name = const_cast<char *>(name);
    request.newName = NewNameAsGiven(name, newName, 0x1, &request.mask);
    request.mask |= MaskOf({{escalationTm != nullptr, 0x2}, {connect != nullptr, 0x4}, {enable != nullptr, 0x8},
                            {query != nullptr, 0x10}, {actionList != nullptr, 0x20}, {elseList != nullptr, 0x40},
                            {helpText != nullptr, 0x80}, {owner != nullptr, 0x100}, {changeDiary != nullptr, 0x200},
                            {objPropList != nullptr, 0x400}});
    if (escalationTm != nullptr) {
      WireEscalationTm(escalationTm, &request.escalationTm);
    } else {
      request.escalationTm.escalationTmType = 1;
      request.escalationTm.QzEscalationTmStruct_u.interval = kDefaultInterval;
    }
    request.enable = enable != nullptr ? *enable : 1;
    request.helpText = TextOrEmpty(helpText);
    request.owner = TextOrEmpty(owner);
    request.changeDiary = TextOrEmpty(changeDiary);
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

QZ_EXPORT int QZCreateEscalation(QZControlStruct *control, const char *name, QZEscalationTmStruct *escalationTm,
                                 QZWorkflowConnectStruct *workflowConnect, QZULong32 enable,
                                 QZQualifierStruct *query, QZFilterActionList *actionList,
                                 QZFilterActionList *elseList, const char *helpText, const char *owner,
                                 const char *changeDiary, QZPropList *objPropList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(CallId::QZCreateEscalation, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (!f.Check(ValidateQZControlAndName(control, name, 0, status))) return f.Result();
    if (escalationTm == nullptr) return Refuse(f, QZ_MSG_BAD_TIME_VALUE), f.Result();
    if (!CheckTime(f, escalationTm) || !CheckConnect(f, workflowConnect) || !CheckEnable(f, &enable) ||
        !CheckQualifier(f, query) || !CheckActions(f, actionList, 0))
      return f.Result();
    QZFilterActionList noActions = {};
    if (elseList == nullptr || elseList->numItems == 0) {
      elseList = &noActions;
    } else if (!CheckActions(f, elseList, 1)) {
      return f.Result();
    }
    if (!CheckOwner(f, owner)) return f.Result();
    QZPropList noProps = {};
    if (objPropList == nullptr || objPropList->numItems == 0) objPropList = &noProps;
    if (!CheckProps(f, objPropList)) return f.Result();
    if (f.Recording())
      LogCreateEscalation(name, escalationTm, workflowConnect, enable, query, actionList, elseList, helpText, owner,
                          changeDiary, objPropList);
    QzCreateEscalation14In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    WorkflowRequest copies;
    request.name = const_cast<char *>(name);
    WireEscalationTm(escalationTm, &request.escalationTm);
    request.enable = enable;
    request.helpText = TextOrEmpty(helpText);
    request.owner = TextOrEmpty(owner);
    request.changeDiary = TextOrEmpty(changeDiary);
    if (!copies.Connect(f, workflowConnect, &request.workflowConnect) ||
        !copies.Qualifier(f, query, &request.query) || !copies.FilterActions(f, actionList, &request.actionList) ||
        !copies.FilterActions(f, elseList, &request.elseList) || !copies.Props(f, objPropList, &request.objPropList))
      return f.Result();
    auto *reply = f.Call<QzStatusOnly12Out>(&request);
    if (reply == nullptr) return f.End();
    f.Finish(reply->control, &reply->status);
    return f.End();
  });
}
