/*
 * Command-log encoding of workflow actions: the kind line of each filter,
 * escalation or active-link action followed by the record of its kind.
 * The set-fields and push-fields assignments go through the assignment
 * writers, so values assigned to password fields stay masked.
 */
#include "session/cmdlog_structs.h"

using qz::session::IsPasswordField;

namespace cmdlog {

namespace {

void LogFilterActionNotify(Out &o, const QZFilterActionNotify &n) {
  o.Printf("%s\n%s\n%d\n%s\n%d\n%d\n", n.user != nullptr ? n.user : "",
           n.notifyText != nullptr ? n.notifyText : "", static_cast<QZLong32>(n.notifyPriority),
           n.subjectText != nullptr ? n.subjectText : "", static_cast<QZLong32>(n.notifyBehavior),
           static_cast<QZLong32>(n.notifyPermission));
  o.Num(n.notifyMechanism);
  if (n.notifyMechanism == 99) o.Num(n.notifyMechanismXRef);
  const QZFilterActionNotifyAdvanced *a = n.notifyAdvanced;
  const char *texts[9] = {};
  if (a != nullptr) {
    const char *given[9] = {a->from,        a->replyTo,        a->cc,
                            a->bcc,         a->organization,   a->mailboxName,
                            a->headerTemplate, a->footerTemplate, a->contentTemplate};
    for (int i = 0; i < 9; ++i) texts[i] = given[i];
  }
  for (const char *t : texts) o.Text(t);
  o.Num(n.fieldIdListType);
  if (n.fieldIdListType == 2) LogInternalIdList(o, &n.fieldIdList);
}

void LogSetFieldsAction(Out &o, const QZSetFieldsActionStruct &s) {
  LogFieldAssignList(o, &s.fieldList);
  o.Text(s.serverName);
  o.Text(s.schemaName);
}

void LogPushFieldsAction(Out &o, const QZPushFieldsActionStruct &p) {
  LogPushFieldsList(o, &p.pushFieldsList);
  o.Text(p.serverName);
  o.Text(p.schemaName);
}

void LogCallGuideStruct(Out &o, const QZCallGuideStruct &g) {
  o.Printf("%s\n%s\n%d\n", g.serverName, g.guideName, g.guideMode);
  o.Text(g.sampleServer);
  o.Text(g.sampleGuide);
}

/* The service actions of filters and active links share one layout. */
template <typename Svc>
void LogSvcActionStruct(Out &o, const Svc &s) {
  o.Text(s.serverName);
  o.Text(s.serviceSchema);
  o.Signed(static_cast<QZLong32>(s.requestIdMap));
  LogFieldAssignList(o, &s.inputFieldMapping);
  LogFieldAssignList(o, &s.outputFieldMapping);
  o.Text(s.sampleServer);
  o.Text(s.sampleSchema);
}

void LogMessage(Out &o, const QZMessageStruct &m) {
  o.Printf("%u\n%d\n", m.messageType, m.messageNum);
  o.Text(m.messageText);
  o.Flag(m.usePromptingPane != 0);
}

void LogOpenDlgStruct(Out &o, const QZOpenDlgStruct &d) {
  o.Printf("%s\n%s\n%s\n", d.serverName, d.schemaName, d.vuiLabel);
  o.Flag(d.closeBox != 0);
  LogFieldAssignList(o, &d.inputValueFieldPairs);
  LogFieldAssignList(o, &d.outputValueFieldPairs);
  o.Printf("%d\n%s\n", d.windowMode, d.targetLocation != nullptr ? d.targetLocation : "");
  LogQualifierStruct(o, &d.query);
  o.Flag(d.noMatchContinue != 0);
  o.Flag(d.suppressEmptyLst != 0);
  LogMessage(o, d.msg);
  o.Num(static_cast<QZULong32>(d.pollinginterval));
  o.Text(d.reportString);
  LogSortList(o, &d.sortOrderList);
}

void LogFieldCharacteristics(Out &o, const QZFieldCharacteristics &c) {
  o.Num(c.option);
  o.Num(c.fieldId);
  o.OptText(c.charMenu);
  LogPropList(o, &c.props);
  o.Flag(c.focus == 1);
  o.Num(c.accessOption);
}

}  // namespace

/* The records of the action kinds, each on its own. */
#define ACTION_RECORD(writer, T, body)      \
  void writer(Out &o, const T *record) {    \
    if (record == nullptr) return;          \
    body;                                   \
  }
ACTION_RECORD(LogFilterActionNotify, QZFilterActionNotify, LogFilterActionNotify(o, *record))
ACTION_RECORD(LogSetFieldsAction, QZSetFieldsActionStruct, LogSetFieldsAction(o, *record))
ACTION_RECORD(LogPushFieldsAction, QZPushFieldsActionStruct, LogPushFieldsAction(o, *record))
ACTION_RECORD(LogCallGuideStruct, QZCallGuideStruct, LogCallGuideStruct(o, *record))
ACTION_RECORD(LogSvcActionStruct, QZSvcActionStruct, LogSvcActionStruct(o, *record))
ACTION_RECORD(LogActLinkMessageStruct, QZMessageStruct, LogMessage(o, *record))
ACTION_RECORD(LogOpenDlgStruct, QZOpenDlgStruct, LogOpenDlgStruct(o, *record))
ACTION_RECORD(LogFieldCharacteristics, QZFieldCharacteristics, LogFieldCharacteristics(o, *record))
ACTION_RECORD(LogSQLStruct, QZSQLStruct, o.Text(record->server); o.Text(record->sqlCommand))
ACTION_RECORD(LogGotoActionStruct, QZGotoActionStruct, o.Num(record->tag); o.Num(record->fieldIdOrValue))
ACTION_RECORD(LogExitGuideStruct, QZExitGuideStruct, o.Flag(record->closeAll != 0))
ACTION_RECORD(LogCloseWndStruct, QZCloseWndStruct, o.Flag(record->closeAll != 0))
ACTION_RECORD(LogGotoGuideLabelStruct, QZGotoGuideLabelStruct, o.Text(record->label))
ACTION_RECORD(LogWaitStruct, QZWaitStruct, o.Text(record->continueButtonTitle))
ACTION_RECORD(LogActiveLinkMacroStruct, QZActiveLinkMacroStruct, {
  const QZMacroParmList &parms = record->macroParms;
  QZULong32 n = parms.macroParmList != nullptr ? parms.numItems : 0;
  o.Printf("%s\n%s\n%u\n", record->macroName, record->macroText != nullptr ? record->macroText : "", n);
  for (QZULong32 i = 0; i < n; ++i)
    o.Printf("%s\n%s\n", parms.macroParmList[i].name,
             parms.macroParmList[i].value != nullptr ? parms.macroParmList[i].value : "");
})
#undef ACTION_RECORD

void LogStatusStruct(Out &o, QZULong32 type, QZLong32 number, const char *text) {
  o.Printf("%u\n%d\n%s\n", type, number, text != nullptr ? text : "");
}

void LogPushFieldsList(Out &o, const QZPushFieldsList *list) {
  if (list == nullptr || list->numItems == 0 || list->pushFieldsList == nullptr) {
    o.Num(0);
    return;
  }
  o.Num(list->numItems);
  for (QZULong32 i = 0; i < list->numItems; ++i) LogPushFieldsStruct(o, &list->pushFieldsList[i]);
}

void LogPushFieldsStruct(Out &o, const QZPushFieldsStruct *push) {
  if (push == nullptr) return;
  LogAssignFieldStruct(o, &push->field);
  /* A value pushed into a password field is a password. */
  LogAssignStruct(o, &push->assign, push->field.tag == 1 && IsPasswordField(push->field.u.fieldId));
}

void LogFilterActionStruct(Out &o, const QZFilterActionStruct *action) {
  if (action == nullptr) return;
  const auto &u = action->u;
  o.Num(action->action);
  switch (action->action) {
    case QZ_FILTER_ACTION_NOTIFY: LogFilterActionNotify(o, u.notify); break;
    case QZ_FILTER_ACTION_MESSAGE:
      LogStatusStruct(o, u.message.messageType, u.message.messageNum, u.message.messageText);
      break;
    case QZ_FILTER_ACTION_LOG: o.Text(u.logFile); break;
    case QZ_FILTER_ACTION_PROCESS: o.Text(u.process); break;
    case QZ_FILTER_ACTION_SET_FIELDS: LogSetFieldsAction(o, u.setFields); break;
    case QZ_FILTER_ACTION_PUSH_FIELDS: LogPushFieldsAction(o, u.pushFields); break;
    case QZ_FILTER_ACTION_SQL: LogSQLStruct(o, &u.sqlCommand); break;
    case QZ_FILTER_ACTION_GOTO_ACTION: LogGotoActionStruct(o, &u.gotoAction); break;
    case QZ_FILTER_ACTION_CALL_GUIDE: LogCallGuideStruct(o, u.callGuide); break;
    case QZ_FILTER_ACTION_EXIT_GUIDE: LogExitGuideStruct(o, &u.exitGuide); break;
    case QZ_FILTER_ACTION_GOTO_GUIDE_LABEL: LogGotoGuideLabelStruct(o, &u.gotoGuide); break;
    case QZ_FILTER_ACTION_SERVICE: LogSvcActionStruct(o, u.serviceAction); break;
    default: break;
  }
}

void LogActiveLinkActionStruct(Out &o, const QZActiveLinkActionStruct *action) {
  if (action == nullptr) return;
  const auto &u = action->u;
  o.Num(action->action);
  switch (action->action) {
    case QZ_ACTIVE_LINK_ACTION_MACRO: LogActiveLinkMacroStruct(o, &u.macro); break;
    case QZ_ACTIVE_LINK_ACTION_SET_FIELDS: LogSetFieldsAction(o, u.setFields); break;
    case QZ_ACTIVE_LINK_ACTION_PROCESS: o.Text(u.process); break;
    case QZ_ACTIVE_LINK_ACTION_MESSAGE: LogMessage(o, u.message); break;
    case QZ_ACTIVE_LINK_ACTION_FIELD_CHARACTERISTICS:
      LogFieldCharacteristics(o, u.characteristics);
      break;
    case QZ_ACTIVE_LINK_ACTION_DDE: LogDDEStruct(o, &u.dde); break;
    case QZ_ACTIVE_LINK_ACTION_PUSH_FIELDS: LogPushFieldsAction(o, u.pushFields); break;
    case QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG: LogOpenDlgStruct(o, u.openDlg); break;
    /* Commit changes has nothing the driver reads after its kind. */
    case QZ_ACTIVE_LINK_ACTION_COMMIT_CHANGES: break;
    case QZ_ACTIVE_LINK_ACTION_CLOSE_WINDOW: LogCloseWndStruct(o, &u.closeWnd); break;
    case QZ_ACTIVE_LINK_ACTION_CALL_GUIDE: LogCallGuideStruct(o, u.callGuide); break;
    case QZ_ACTIVE_LINK_ACTION_EXIT_GUIDE: LogExitGuideStruct(o, &u.exitGuide); break;
    case QZ_ACTIVE_LINK_ACTION_GOTO_GUIDE_LABEL: LogGotoGuideLabelStruct(o, &u.gotoGuide); break;
    case QZ_ACTIVE_LINK_ACTION_WAIT: LogWaitStruct(o, &u.waitAction); break;
    case QZ_ACTIVE_LINK_ACTION_SERVICE: LogSvcActionStruct(o, u.serviceAction); break;
    default: break;
  }
}

void LogFilterActionList(Out &o, const QZFilterActionList *list) {
  QZULong32 n = list != nullptr && list->filterActionList != nullptr ? list->numItems : 0;
  o.Num(n);
  for (QZULong32 i = 0; i < n; ++i) LogFilterActionStruct(o, &list->filterActionList[i]);
}

void LogActiveLinkActionList(Out &o, const QZActiveLinkActionList *list) {
  QZULong32 n = list != nullptr && list->activeLinkActionList != nullptr ? list->numItems : 0;
  o.Num(n);
  for (QZULong32 i = 0; i < n; ++i) LogActiveLinkActionStruct(o, &list->activeLinkActionList[i]);
}

}  // namespace cmdlog
