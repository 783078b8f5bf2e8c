/*
 * Result-log printers of workflow actions: the filter and active-link
 * action lists, one dispatcher per family and one printer per action kind.
 * Member lines stand behind the caller's prefix with labels that begin with
 * three blanks; nested lists and assignments go one level deeper.
 */
#include <cstring>

#include "session/reslog_internal.h"

using qz::session::IsPasswordField;

using reslog::ChildPrefix;
using reslog::Flag;
using reslog::Line;
using reslog::Text;

namespace {

/* The name of a message type, from the names a printer knows. */
void PrintMessageType(QZULong32 type, bool allTypes) {
  // These three names are known to both callers. Each case returns, so only the remaining types
  // reach the tests below.
  switch (type) {
    case QZ_MESSAGE_TYPE_NOTE: QZAPIPrint("NOTE\n"); return;
    case QZ_MESSAGE_TYPE_WARNING: QZAPIPrint("WARNING\n"); return;
    case QZ_MESSAGE_TYPE_ERROR: QZAPIPrint("ERROR\n"); return;
    default: break;
  }
  // Only the active-link message printer passes allTypes as true. For a filter message a prompt
  // type falls through to the unknown line, which shows its number. The cast to void drops the
  // count returned by QZAPIPrint, so that print and return fit in one statement.
  if (allTypes && type == QZ_MESSAGE_TYPE_PROMPT) return (void)QZAPIPrint("PROMPT\n");
  if (allTypes && type == QZ_MESSAGE_TYPE_ACCESSIBLE) return (void)QZAPIPrint("ACCESSIBLE\n");
  if (allTypes && type == QZ_MESSAGE_TYPE_TOOLTIP) return (void)QZAPIPrint("TOOLTIP\n");
  QZAPIPrint("<unknown type = %u>\n", type);
}

/* "<prefix><family> Action Struct: <kind name>\n"; a kind the table does not
 * name prints as undefined and gives false. */
template <size_t N>
bool PrintActionKind(const char *prefix, const char *family, const char *const (&names)[N], QZULong32 kind) {
  // Leaves the line open; the name or the undefined remark below completes it.
  QZAPIPrint("%s%s Action Struct: ", Text(prefix), family);
  // Slot 0 of each table is a null placeholder and N counts it, so valid kinds run from 1 to N -
  // 1. The filter table has 13 slots: kind 12 prints SERVICE, kind 13 prints "<undefined action =
  // 13>". The test must come before the lookup, which would otherwise hand a null pointer to %s or
  // read past the table.
  if (kind < 1 || kind >= N) {
    QZAPIPrint("<undefined action = %u>\n", kind);
    // Tells the dispatcher to stop, because without a known kind there is no telling which member
    // of the action's union is set.
    return false;
  }
  QZAPIPrint("%s\n", names[kind]);
  return true;
}

/* Filters and active links share the layout of a service action. */
template <typename Svc>
void PrintSvcAction(const char *prefix, const Svc *s) {
  // The prefix goes straight into %s formats below, so it passes through Text once here and the
  // result is used from then on.
  prefix = Text(prefix);
  QZAPIPrint("%sSvc Action Struct:\n", prefix);
  if (s == nullptr) return;
  Line(prefix, "          Server:", s->serverName);
  Line(prefix, "          Schema:", s->serviceSchema);
  // Line takes texts as well as numbers; the cast selects its numeric form.
  Line(prefix, "  request Id Map:", static_cast<QZLong32>(s->requestIdMap));
  QZAPIPrint("%s", prefix);
  // Neither mapping gets a title of its own. In the log the input mapping is known only by coming
  // first and the output mapping by coming second, so this order must stay.
  QZAPIPrintResQZFieldAssignList(prefix, &s->inputFieldMapping);
  QZAPIPrint("%s", prefix);
  QZAPIPrintResQZFieldAssignList(prefix, &s->outputFieldMapping);
  Line(prefix, "   Sample Server:", s->sampleServer);
  Line(prefix, "   Sample Schema:", s->sampleSchema);
}

}  // namespace

void QZAPIPrintResQZFilterActionList(const char *prefix, const char *listName, const QZFilterActionList *list) {
  // A list without an array counts as empty whatever numItems says, so the printed count and the
  // loop agree and no null array is indexed.
  QZULong32 n = list != nullptr && list->filterActionList != nullptr ? list->numItems : 0;
  QZAPIPrint("%s%s Action List: %u items\n", Text(prefix), Text(listName), n);
  // One child prefix serves all the items. It is built from the caller's prefix, so nested lists
  // move right by one step per level.
  ChildPrefix child(prefix, 50, 3);
  for (QZULong32 i = 0; i < n; ++i) QZAPIPrintResQZFilterActionStruct(child, &list->filterActionList[i]);
}

void QZAPIPrintResQZActiveLinkActionList(const char *prefix, const char *listName,
                                         const QZActiveLinkActionList *list) {
  // Same rule as for filters: a null list or a null array gives 0 items.
  QZULong32 n = list != nullptr && list->activeLinkActionList != nullptr ? list->numItems : 0;
  QZAPIPrint("%sActive Link %s Action List: %u items\n", Text(prefix), Text(listName), n);
  ChildPrefix child(prefix, 50, 3);
  for (QZULong32 i = 0; i < n; ++i) QZAPIPrintResQZActiveLinkActionStruct(child, &list->activeLinkActionList[i]);
}

void QZAPIPrintResQZFilterActionStruct(const char *prefix, const QZFilterActionStruct *action) {
  // Indexed by the action number, so the order of the names must follow the numbering of the
  // filter action constants. Slot 0 stays null because kinds start at 1.
  static const char *const kNames[] = {nullptr,       "NOTIFY",     "MESSAGE",    "LOG FILE",
                                       "SET FIELDS",  "PROCESS",    "PUSH FIELDS", "DIRECT SQL",
                                       "GOTO",        "CALL GUIDE", "EXIT GUIDE", "GOTO GUIDE LABEL",
                                       "SERVICE"};
  // Checks the length only: 13 entries for a highest kind of 12. It stops the build if a name is
  // dropped or the last constant moves, but two swapped names would still compile.
  static_assert(sizeof kNames / sizeof kNames[0] == QZ_FILTER_ACTION_SERVICE + 1, "one name per filter action");
  // The null test must come first, since the right-hand side reads the action. PrintActionKind
  // also prints the kind line, so that line is out before any details.
  if (action == nullptr || !PrintActionKind(prefix, "Filter", kNames, action->action)) return;
  ChildPrefix child(prefix, 50, 3);
  const auto &u = action->u;
  // The action number says which member of u is in use. Reading another member would take
  // unrelated bytes for pointers, so each case must name the member of its own kind.
  switch (action->action) {
    case QZ_FILTER_ACTION_NOTIFY: QZAPIPrintResQZFilterActionNotify(child, &u.notify); break;
    case QZ_FILTER_ACTION_MESSAGE: QZAPIPrintResQZFilterStatusStruct(child, &u.message); break;
    // A plain string without a structure printer, so the line is printed here. With an empty
    // caller prefix the child adds three blanks and the label three more, which puts the word
    // "Filename:" six blanks in, level with the members of the other kinds.
    case QZ_FILTER_ACTION_LOG: Line(child, "   Filename:", u.logFile); break;
    case QZ_FILTER_ACTION_SET_FIELDS: QZAPIPrintResQZSetFieldsActionStruct(child, &u.setFields); break;
    case QZ_FILTER_ACTION_PROCESS: Line(child, "   Filename:", u.process); break;
    case QZ_FILTER_ACTION_PUSH_FIELDS: QZAPIPrintResQZPushFieldsActionStruct(child, &u.pushFields); break;
    case QZ_FILTER_ACTION_SQL: QZAPIPrintResQZSQLStruct(child, &u.sqlCommand); break;
    case QZ_FILTER_ACTION_GOTO_ACTION: QZAPIPrintResQZGotoStruct(child, &u.gotoAction); break;
    case QZ_FILTER_ACTION_CALL_GUIDE: QZAPIPrintResQZCallGuideStruct(child, &u.callGuide); break;
    case QZ_FILTER_ACTION_EXIT_GUIDE: QZAPIPrintResQZExitGuideStruct(child, &u.exitGuide); break;
    case QZ_FILTER_ACTION_GOTO_GUIDE_LABEL: QZAPIPrintResQZGotoGuideLabel(child, &u.gotoGuide); break;
    case QZ_FILTER_ACTION_SERVICE: QZAPIPrintResQZSvcAction(child, &u.serviceAction); break;
    default: break;
  }
}

void QZAPIPrintResQZActiveLinkActionStruct(const char *prefix, const QZActiveLinkActionStruct *action) {
  // A numbering of its own, with 19 slots for kinds 1 to 18. It shares many names with the filter
  // table but at other places, for example PUSH FIELDS at 7 instead of 6, so the tables cannot be
  // merged.
  static const char *const kNames[] = {nullptr,        "MACRO",        "FIELDS",
                                       "PROCESS",      "MESSAGE",      "SET FIELD CHARACTERISTICS",
                                       "DDE",          "PUSH FIELDS",  "DIRECT SQL",
                                       "AUTOMATION",   "OPEN WINDOW",  "COMMIT CHANGES",
                                       "CLOSE WINDOW", "CALL GUIDE",   "EXIT GUIDE",
                                       "GOTO GUIDE LABEL", "WAIT",     "GOTO",
                                       "SERVICE"};
  // Guards the length of the table as in the filter dispatcher, again not the order of the names.
  static_assert(sizeof kNames / sizeof kNames[0] == QZ_ACTIVE_LINK_ACTION_SERVICE + 1,
                "one name per active-link action");
  if (action == nullptr || !PrintActionKind(prefix, "Active Link", kNames, action->action)) return;
  ChildPrefix child(prefix, 50, 3);
  const auto &u = action->u;
  switch (action->action) {
    case QZ_ACTIVE_LINK_ACTION_MACRO: QZAPIPrintResQZActiveLinkMacroStruct(child, &u.macro); break;
    case QZ_ACTIVE_LINK_ACTION_SET_FIELDS: QZAPIPrintResQZSetFieldsActionStruct(child, &u.setFields); break;
    case QZ_ACTIVE_LINK_ACTION_PROCESS: Line(child, "   Process:", u.process); break;
    // Active links carry the richer message structure, so this goes to a different printer from
    // that of the filter's message action.
    case QZ_ACTIVE_LINK_ACTION_MESSAGE: QZAPIPrintResQZMessageStruct(child, &u.message); break;
    case QZ_ACTIVE_LINK_ACTION_FIELD_CHARACTERISTICS:
      QZAPIPrintResQZFieldCharacteristics(child, &u.characteristics);
      break;
    case QZ_ACTIVE_LINK_ACTION_DDE: QZAPIPrintResQZDDEStruct(child, &u.dde); break;
    case QZ_ACTIVE_LINK_ACTION_PUSH_FIELDS: QZAPIPrintResQZPushFieldsActionStruct(child, &u.pushFields); break;
    case QZ_ACTIVE_LINK_ACTION_SQL: QZAPIPrintResQZSQLStruct(child, &u.sqlCommand); break;
    case QZ_ACTIVE_LINK_ACTION_AUTOMATION: QZAPIPrintResQZAutomationStruct(child, &u.automation); break;
    case QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG: QZAPIPrintResQZOpenDlgStruct(child, &u.openDlg); break;
    case QZ_ACTIVE_LINK_ACTION_CLOSE_WINDOW: QZAPIPrintResQZCloseWndStruct(child, &u.closeWnd); break;
    case QZ_ACTIVE_LINK_ACTION_CALL_GUIDE: QZAPIPrintResQZCallGuideStruct(child, &u.callGuide); break;
    case QZ_ACTIVE_LINK_ACTION_EXIT_GUIDE: QZAPIPrintResQZExitGuideStruct(child, &u.exitGuide); break;
    case QZ_ACTIVE_LINK_ACTION_GOTO_GUIDE_LABEL: QZAPIPrintResQZGotoGuideLabel(child, &u.gotoGuide); break;
    case QZ_ACTIVE_LINK_ACTION_WAIT: QZAPIPrintResQZWaitStruct(child, &u.waitAction); break;
    case QZ_ACTIVE_LINK_ACTION_GOTO_ACTION: QZAPIPrintResQZGotoStruct(child, &u.gotoAction); break;
    // Calls the template directly, because the exported QZAPIPrintResQZSvcAction accepts only the
    // filter's structure type.
    case QZ_ACTIVE_LINK_ACTION_SERVICE: PrintSvcAction(child, &u.serviceAction); break;
    default: break; /* commit changes: its name alone */
  }
}

void QZAPIPrintResQZFilterActionNotify(const char *prefix, const QZFilterActionNotify *n) {
  prefix = Text(prefix);
  QZAPIPrint("%sNotify Struct:\n", prefix);
  if (n == nullptr) return;
  Line(prefix, "   User:", n->user);
  Line(prefix, "   Text:", n->notifyText);
  Line(prefix, "   Priority:", static_cast<QZLong32>(n->notifyPriority));
  Line(prefix, "   Subject:", n->subjectText);
  Line(prefix, "   Behavior:", static_cast<QZLong32>(n->notifyBehavior));
  Line(prefix, "   Permission:", static_cast<QZLong32>(n->notifyPermission));
  // Printed without a line end; every case below, the default included, finishes the line.
  QZAPIPrint("%s   Mechanism: ", prefix);
  switch (n->notifyMechanism) {
    case 1: QZAPIPrint("ALERT\n"); break;
    case 2: QZAPIPrint("E-MAIL\n"); break;
    case 3: QZAPIPrint("DEFAULT\n"); break;
    // The one mechanism with a second line: the id of the field it refers to, three blanks deeper
    // than the other members. For the other mechanisms notifyMechanismXRef is not printed.
    case 99:
      QZAPIPrint("CROSS-REFERENCE\n");
      QZAPIPrint("%s      Cross reference field id: %d\n", prefix, static_cast<QZLong32>(n->notifyMechanismXRef));
      break;
    // A number without a name is printed bare here, whereas the field-list type below marks such a
    // number as undefined.
    default: QZAPIPrint("%u\n", n->notifyMechanism);
  }
  // The advanced part is optional. When the pointer is null its nine lines are left out and the
  // field list follows at once.
  if (const QZFilterActionNotifyAdvanced *a = n->notifyAdvanced) {
    Line(prefix, "   From user:", a->from);
    Line(prefix, "   Reply To:", a->replyTo);
    Line(prefix, "   Cc user:", a->cc);
    Line(prefix, "   Bcc user:", a->bcc);
    Line(prefix, "   Organization:", a->organization);
    Line(prefix, "   Mailbox name:", a->mailboxName);
    Line(prefix, "   Header template:", a->headerTemplate);
    Line(prefix, "   Footer template:", a->footerTemplate);
    Line(prefix, "   Content template:", a->contentTemplate);
  }
  QZAPIPrint("%s   Field Id List: ", prefix);
  switch (n->fieldIdListType) {
    case 0: QZAPIPrint("NONE\n"); break;
    case 1: QZAPIPrint("ALL\n"); break;
    case 3: QZAPIPrint("CHANGED\n"); break;
    // The braces are needed because the case declares an object with a constructor; without them
    // the jump to default would cross its initialisation, which C++ does not allow.
    case 2: {
      QZAPIPrint("LIST\n");
      ChildPrefix continuation(prefix, 45, 9);
      // The list printer gets a label but no prefix for its first line, so the prefix is printed
      // here and the label brings its own six blanks. Lines after the first get the deeper
      // continuation, nine blanks beyond the prefix.
      QZAPIPrint("%s", prefix);
      QZAPIPrintResQZInternalIdList("      Field List:", continuation, &n->fieldIdList);
      break;
    }
    default: QZAPIPrint("<undefined type = %u>\n", n->fieldIdListType);
  }
}

void QZAPIPrintResQZFilterStatusStruct(const char *prefix, const QZFilterStatusStruct *status) {
  prefix = Text(prefix);
  QZAPIPrint("%sFilter Status Struct:\n", prefix);
  if (status == nullptr) return;
  QZAPIPrint("%s   Message type: ", prefix);
  // Passing false keeps to the three names a filter message can show.
  PrintMessageType(status->messageType, false);
  Line(prefix, "   Message number:", status->messageNum);
  Line(prefix, "   Message:", status->messageText);
}

void QZAPIPrintResQZMessageStruct(const char *prefix, const QZMessageStruct *message) {
  prefix = Text(prefix);
  QZAPIPrint("%sMessage Struct:\n", prefix);
  if (message == nullptr) return;
  QZAPIPrint("%s   Message type: ", prefix);
  // Passing true adds the prompt, accessible and tooltip names.
  PrintMessageType(message->messageType, true);
  Line(prefix, "   Message number:", message->messageNum);
  Line(prefix, "   Message:", message->messageText);
  Flag(prefix, "   Use Prompting Pane?:", message->usePromptingPane);
}

void QZAPIPrintResQZSetFieldsActionStruct(const char *prefix, const QZSetFieldsActionStruct *action) {
  // Returns without a heading, since this printer has none. The dispatcher's kind line remains the
  // only trace.
  if (action == nullptr) return;
  prefix = Text(prefix);
  // The temporary prefix lives until the end of this statement, so its text stays valid throughout
  // the list call. Do not keep a pointer to it beyond that.
  QZAPIPrintResQZFieldAssignList(ChildPrefix(prefix, 50, 3), &action->fieldList);
  // Follows the list and stands at the same depth as its heading: the list gets three blanks from
  // the child prefix, this line from its label.
  Line(prefix, "   Sample Server:", action->serverName);
  Line(prefix, "   Sample Schema:", action->schemaName);
}

void QZAPIPrintResQZPushFieldsActionStruct(const char *prefix, const QZPushFieldsActionStruct *action) {
  if (action == nullptr) return;
  prefix = Text(prefix);
  // Reaches the assignments through two more levels, the push-fields list and then each of its
  // entries, where the check for password fields is made.
  QZAPIPrintResQZPushFieldsList(ChildPrefix(prefix, 50, 3), &action->pushFieldsList);
  Line(prefix, "   Sample Server:", action->serverName);
  Line(prefix, "   Sample Schema:", action->schemaName);
}

void QZAPIPrintResQZPushFieldsList(const char *prefix, const QZPushFieldsList *list) {
  // Unlike the action lists, this takes the count as stored and checks the array only after the
  // count line is printed.
  QZULong32 n = list != nullptr ? list->numItems : 0;
  QZAPIPrint("%sPush Fields List: %u items\n", Text(prefix), n);
  // The count may be above zero while the array is null, so this test has to stand before the
  // loop.
  if (list == nullptr || list->pushFieldsList == nullptr) return;
  ChildPrefix child(prefix, 50, 3);
  for (QZULong32 i = 0; i < n; ++i) QZAPIPrintResQZPushFieldsStruct(child, &list->pushFieldsList[i]);
}

void QZAPIPrintResQZPushFieldsStruct(const char *prefix, const QZPushFieldsStruct *push) {
  QZAPIPrint("%sPush Fields Struct:\n", Text(prefix));
  if (push == nullptr) return;
  ChildPrefix child(prefix, 50, 3);
  // The target field comes first, so a reader knows where the value below it goes. Its tag also
  // matters for the call that follows: u.fieldId is read only under tag 1, so the tag test has to
  // stay in front of the password test.
  QZAPIPrintResQZAssignFieldStruct(child, &push->field);
  /* A value pushed into a password field is a password. */
  reslog::PrintAssign(child, &push->assign, push->field.tag == 1 && IsPasswordField(push->field.u.fieldId));
}

void QZAPIPrintResQZSQLStruct(const char *prefix, const QZSQLStruct *sql) {
  prefix = Text(prefix);
  QZAPIPrint("%sSQL Struct:\n", prefix);
  if (sql == nullptr) return;
  Line(prefix, "   Server:", sql->server);
  // A null command gets its own branch and prints as NULL, while an empty one goes through Line
  // like other texts.
  if (sql->sqlCommand != nullptr)
    Line(prefix, "   SQL Command:", sql->sqlCommand);
  else
    QZAPIPrint("%s   SQL Command: NULL\n", prefix);
}

void QZAPIPrintResQZGotoStruct(const char *prefix, const QZGotoActionStruct *action) {
  prefix = Text(prefix);
  QZAPIPrint("%sGoto Action Struct:\n", prefix);
  if (action == nullptr) return;
  static const char *const kTags[] = {nullptr, "FIELD XREF", "ABSOLUTE ORDER", "OFFSET FORWARD",
                                      "OFFSET BACKWARD"};
  // Runs parallel to kTags: the tag picks the name from the one and the label from the other, so a
  // new tag needs an entry in both and a wider range test below.
  static const char *const kLabels[] = {nullptr, "   Field Id:", "   Execution Order:",
                                        "   Execution Order Advance By:", "   Execution Order Backup By:"};
  QZAPIPrint("%s   Tag: ", prefix);
  // Has to come before either table is indexed. Tag 0 would pick the null placeholder and tag 5
  // would read past the end.
  if (action->tag < 1 || action->tag > 4) {
    QZAPIPrint("<unknown tag = %u>\n", action->tag);
    return;
  }
  QZAPIPrint("%s\n", kTags[action->tag]);
  // One member serves all four tags and the label gives its meaning. A value of 2 prints behind
  // "Field Id:" under tag 1, but behind "Execution Order Advance By:" under tag 3.
  Line(prefix, kLabels[action->tag], static_cast<QZLong32>(action->fieldIdOrValue));
}

void QZAPIPrintResQZCallGuideStruct(const char *prefix, const QZCallGuideStruct *guide) {
  prefix = Text(prefix);
  QZAPIPrint("%sCall Guide Struct:\n", prefix);
  if (guide == nullptr) return;
  Line(prefix, "   Server Name:", guide->serverName);
  Line(prefix, "   Guide Name:", guide->guideName);
  Line(prefix, "   Guide Mode:", guide->guideMode);
  Line(prefix, "   Guide Table Id:", static_cast<QZLong32>(guide->guideTableId));
  Line(prefix, "   Sample Server Name:", guide->sampleServer);
  Line(prefix, "   Sample Guide Name:", guide->sampleGuide);
}

void QZAPIPrintResQZExitGuideStruct(const char *prefix, const QZExitGuideStruct *guide) {
  QZAPIPrint("%sExit Guide Struct:\n", Text(prefix));
  // With no structure only the heading stays, as the flag has nowhere to come from.
  if (guide != nullptr) Flag(Text(prefix), "   Close All Windows:", guide->closeAll);
}

void QZAPIPrintResQZGotoGuideLabel(const char *prefix, const QZGotoGuideLabelStruct *label) {
  QZAPIPrint("%sGoto Guide Label Struct:\n", Text(prefix));
  if (label != nullptr) Line(Text(prefix), "   Label:", label->label);
}

void QZAPIPrintResQZSvcAction(const char *prefix, const QZSvcActionStruct *action) {
  // Gives the file's template one exported function with a fixed type, the filter's service
  // structure.
  PrintSvcAction(prefix, action);
}

void QZAPIPrintResQZActiveLinkMacroStruct(const char *prefix, const QZActiveLinkMacroStruct *macro) {
  prefix = Text(prefix);
  QZAPIPrint("%sActive Link Macro Struct:\n", prefix);
  if (macro == nullptr) return;
  Line(prefix, "   Macro Name:", macro->macroName);
  Line(prefix, "   Macro Text:", macro->macroText);
  const QZMacroParmList &parms = macro->macroParms;
  // Treats a missing array as no parameters, so the count line shows 0 and the loop does not run.
  QZULong32 n = parms.macroParmList != nullptr ? parms.numItems : 0;
  QZAPIPrint("%s   Macro Parms: %u\n", prefix, n);
  for (QZULong32 i = 0; i < n; ++i) {
    // Numbers the parameters from 1, so element 0 prints as "Macro parm (1)". The line stays open
    // until it is known whether there is a value.
    QZAPIPrint("%s      Macro parm (%d): %s", prefix, static_cast<int>(i + 1), parms.macroParmList[i].name);
    // A parameter without a value ends after its name. One with a value goes on with " =  " and
    // the text, so an empty value still shows the equals sign and differs from a missing one.
    if (parms.macroParmList[i].value != nullptr)
      QZAPIPrint(" =  %s\n", parms.macroParmList[i].value);
    else
      QZAPIPrint("\n");
  }
}

void QZAPIPrintResQZFieldCharacteristics(const char *prefix, const QZFieldCharacteristics *chars) {
  prefix = Text(prefix);
  QZAPIPrint("%sField Characteristics Struct:\n", prefix);
  if (chars == nullptr) return;
  Line(prefix, "   Field Id:", static_cast<QZLong32>(chars->fieldId));
  // A null menu name is spelled out as NULL, so the line is there either way.
  if (chars->charMenu != nullptr)
    Line(prefix, "   Char Menu:", chars->charMenu);
  else
    QZAPIPrint("%s   Char Menu: NULL\n", prefix);
  // The properties form a nested list and get the child prefix, while the plain members around it
  // use the caller's prefix and the blanks in their labels.
  QZAPIPrintResQZPropList(ChildPrefix(prefix, 50, 3), &chars->props);
  Line(prefix, "   Reset Focus:", static_cast<QZLong32>(chars->focus));
  Line(prefix, "   Access option:", static_cast<QZLong32>(chars->accessOption));
}

void QZAPIPrintResQZDDEStruct(const char *prefix, const QZDDEStruct *dde) {
  prefix = Text(prefix);
  QZAPIPrint("%sDDE Struct:\n", prefix);
  if (dde == nullptr) return;
  Line(prefix, "   Service name:", dde->serviceName);
  Line(prefix, "   Topic:", dde->topic);
  Line(prefix, "   Action:", static_cast<QZLong32>(dde->action));
  Line(prefix, "   Path to Program:", dde->pathToProgram);
  Line(prefix, "   Command:", dde->command);
  // The item line appears only when there is an item; its absence from the log means a null
  // pointer.
  if (dde->item != nullptr) Line(prefix, "   Item:", dde->item);
}

void QZAPIPrintResQZAutomationStruct(const char *prefix, const QZAutomationStruct *automation) {
  prefix = Text(prefix);
  QZAPIPrint("%sOutbound Automation Struct:\n", prefix);
  if (automation == nullptr) return;
  Line(prefix, "   Auto Server Name:", automation->autoServerName);
  Flag(prefix, "   Automation Server Showing Flag:", automation->isVisible);
  Line(prefix, "   Class Id:", automation->clsId);
  Line(prefix, "   Automation Action:", automation->action);
}

void QZAPIPrintResQZOpenDlgStruct(const char *prefix, const QZOpenDlgStruct *d) {
  prefix = Text(prefix);
  QZAPIPrint("%sOpen Dialog Struct:\n", prefix);
  if (d == nullptr) return;
  // Used for the nested structures below. Plain members keep the caller's prefix, and as their
  // labels start with three blanks they line up with the headings of the nested parts.
  ChildPrefix child(prefix, 50, 3);
  Line(prefix, "   Server Name:", d->serverName);
  Line(prefix, "   Schema Name:", d->schemaName);
  Line(prefix, "   VUI Label:", d->vuiLabel);
  Flag(prefix, "   Close Box Showing Flag:", d->closeBox);
  // Both value lists go through the same printer, which cannot name them, so the headings here are
  // what tells input from output.
  QZAPIPrint("%s   Input Values:\n", prefix);
  QZAPIPrintResQZFieldAssignList(child, &d->inputValueFieldPairs);
  QZAPIPrint("%s   Output Values:\n", prefix);
  QZAPIPrintResQZFieldAssignList(child, &d->outputValueFieldPairs);
  Line(prefix, "   Window Mode:", d->windowMode);
  Line(prefix, "   Target Location:", d->targetLocation);
  Flag(prefix, "   No Match Continue:", d->noMatchContinue);
  Line(prefix, "   Polling Interval:", d->pollinginterval);
  // The query, like the message and the sort order after it, is part of the dialog structure and
  // not a pointer, so its address is not null and its printer is called for every dialog.
  QZAPIPrintResQZQualifierStruct(child, &d->query);
  QZAPIPrintResQZMessageStruct(child, &d->msg);
  Line(prefix, "   Report String:", d->reportString);
  QZAPIPrintResQZSortList(child, &d->sortOrderList);
  Flag(prefix, "   Suppress Empty List:", d->suppressEmptyLst);
}

void QZAPIPrintResQZWaitStruct(const char *prefix, const QZWaitStruct *wait) {
  QZAPIPrint("%sWait Struct:\n", Text(prefix));
  // As with the other small printers, a null structure leaves the heading alone in the log.
  if (wait != nullptr) Line(Text(prefix), "   Continue Button Title:", wait->continueButtonTitle);
}

void QZAPIPrintResQZCloseWndStruct(const char *prefix, const QZCloseWndStruct *close) {
  QZAPIPrint("%sClose Window Struct:\n", Text(prefix));
  // Prints the same label as the exit-guide action; the heading above is what tells the two apart.
  if (close != nullptr) Flag(Text(prefix), "   Close All Windows:", close->closeAll);
}
