/*
 * The printers of workflow actions: the action and else lists of filters,
 * escalations and active links, each action with its kind word and its own
 * record (notification, message, log file, set and push fields, SQL, goto,
 * guides, service call, macro, field characteristics, DDE, automation with
 * its COM methods, open window, close window, wait).
 */
#include <string>

#include "driver.h"

// PrintQZGotoActionStruct finds a row by its tag and prints the row's label before the value. The
// number of rows must equal kGotoTagCount: a spare slot would be filled with zeros and so match
// tag 0 with a null label.
const GotoTagRow kGotoTagRows[kGotoTagCount] = {
    {1, "      FieldId: ", 0},
    {2, "      Execution Order: ", 0},
    {3, "      Execution Order Advance By: ", 1},
    {4, "      Execution Order Backup By: ", 1},
};

namespace {

// The words end in a newline because both callers print them with a bare "%s" as the end of a
// line. `extended` is true for PrintQZMessageStruct and false for the filter message.
const char *MessageTypeWord(uint32_t type, bool extended) {
  switch (type) {
    case 0: return "NOTE\n";
    case 1: return "WARNING\n";
    case 2: return "ERROR\n";
    // Types 5 to 7 have words only in the extended form: a 5 reads PROMPT in a message struct but
    // <unknown type> in a filter's message action. Types 3 and 4 have no word in either and reach
    // the default.
    case 5: return extended ? "PROMPT\n" : "<unknown type>\n";
    case 6: return extended ? "ACCESSIBLE\n" : "<unknown type>\n";
    case 7: return extended ? "TOOLTIP\n" : "<unknown type>\n";
    default: return "<unknown type>\n";
  }
}

void PrintQZFilterActionNotify(const QZFilterActionNotify *notify) {
  // The kind word is printed here because the notify row in kFilterActionPrinters has a null word.
  // Giving that row a word as well would print it twice.
  DriverPrintResult("NOTIFY\n");
  PrintChar("   User:", notify->user);
  PrintChar("   Text:", notify->notifyText);
  PrintUInt("   Priority:", notify->notifyPriority);
  PrintChar("   Subject:", notify->subjectText);
  PrintUInt("   Behavior:", notify->notifyBehavior);
  PrintUInt("   Permission:", notify->notifyPermission);
  // The cross-reference field id is printed for mechanism 99 alone. A value without a case is
  // shown as its number, so a 7 gives "Mechanism: 7".
  switch (notify->notifyMechanism) {
    case 1: DriverPrintResult("   Mechanism: ALERT\n"); break;
    case 2: DriverPrintResult("   Mechanism: E-MAIL\n"); break;
    case 3: DriverPrintResult("   Mechanism: DEFAULT\n"); break;
    case 99:
      DriverPrintResult("   Mechanism: CROSS-REFERENCE\n");
      // The cast makes the argument match %lu whatever integer type the field id has; a mismatch
      // in a variable argument list is undefined behaviour.
      DriverPrintResult("   Cross reference field id: %lu\n", static_cast<unsigned long>(notify->notifyMechanismXRef));
      break;
    default: DriverPrintResult("   Mechanism: %u\n", static_cast<unsigned>(notify->notifyMechanism)); break;
  }
  // The advanced mail settings are optional: with a null pointer the whole block is left out,
  // without a line to say so.
  if (const QZFilterActionNotifyAdvanced *mail = notify->notifyAdvanced) {
    PrintChar("   From user: ", mail->from);
    PrintChar("   Reply To: ", mail->replyTo);
    PrintChar("   Cc user: ", mail->cc);
    PrintChar("   Bcc user: ", mail->bcc);
    PrintChar("   Organization: ", mail->organization);
    PrintChar("   Mailbox name: ", mail->mailboxName);
    PrintChar("   Header template: ", mail->headerTemplate);
    PrintChar("   Footer template: ", mail->footerTemplate);
    PrintChar("   Content template: ", mail->contentTemplate);
  }
  // The id list is read only for type 2. The other known types are complete with their word, and
  // an unknown type is shown with its number.
  switch (notify->fieldIdListType) {
    case 0: DriverPrintResult("   Field Id List: NONE\n"); break;
    case 1: DriverPrintResult("   Field Id List: ALL\n"); break;
    case 2:
      DriverPrintResult("   Field Id List: LIST\n");
      PrintQZInternalIdList("      Field List:", "         ", &notify->fieldIdList);
      break;
    case 3: DriverPrintResult("   Field Id List: CHANGED\n"); break;
    default:
      DriverPrintResult("   Field Id List: <undefined type = %u>\n", static_cast<unsigned>(notify->fieldIdListType));
      break;
  }
}

void PrintQZFilterStatusStruct(const QZFilterStatusStruct *status) {
  DriverPrintResult("Filter Status Struct :\n");
  // No newline in the format, since the word from MessageTypeWord brings its own.
  DriverPrintResult("   Message type : %s", MessageTypeWord(status->messageType, false));
  PrintLong("   Message number : ", status->messageNum);
  PrintChar("   Message: ", status->messageText);
}

void PrintQZPushFieldsStruct(const QZPushFieldsStruct *item) {
  DriverPrintResult("Push Fields Struct:\n");
  PrintQZAssignFieldStruct("", &item->field);
  PrintQZAssignStruct("", &item->assign);
}

void PrintQZPushFieldsList(const QZPushFieldsList *list) {
  // An empty list prints nothing, not even its heading. The action lists at the end of the file
  // differ: they print a heading with 0 items.
  if (list->numItems == 0 || list->pushFieldsList == nullptr) return;
  DriverPrintResult("Push Fields List : %u items\n", static_cast<unsigned>(list->numItems));
  for (QZULong32 i = 0; i < list->numItems; ++i) PrintQZPushFieldsStruct(&list->pushFieldsList[i]);
}

// The sample server and schema follow even when the list above printed nothing, so these two lines
// can stand directly under the kind word.
void PrintQZPushFieldsAction(const QZPushFieldsActionStruct *action) {
  PrintQZPushFieldsList(&action->pushFieldsList);
  PrintChar("Sample Server: ", action->serverName);
  PrintChar("Sample Schema: ", action->schemaName);
}

void PrintQZSQLStruct(const QZSQLStruct *sql) {
  DriverPrintResult("SQL Struct:\n");
  PrintChar("Server: ", sql->server);
  if (sql->sqlCommand != nullptr) {
    PrintChar("SQL Command: ", sql->sqlCommand);
  } else {
    DriverPrintResult("SQL Command: NULL");
  }
}

void PrintQZGotoActionStruct(const QZGotoActionStruct *action) {
  DriverPrintResult("   Goto Action Struct:\n");
  // The raw tag is printed before the lookup, so a tag without a row still shows its number above
  // the <unknown type> line.
  PrintUInt("      Tag (Field Or Value): ", action->tag);
  // The tag decides what the one number in `fieldIdOrValue` means. With tag 3 and value 10, the
  // third row matches and the 10 is printed behind "Execution Order Advance By: "; the return then
  // keeps the unknown line from following.
  for (const GotoTagRow &row : kGotoTagRows) {
    if (row.tag != action->tag) continue;
    PrintULong(row.label, action->fieldIdOrValue);
    return;
  }
  DriverPrintResult("<unknown type>\n");
}

// A template, so that the service member of both action unions can be printed by one body. It
// relies on field names alone: each type used here must have these six under the same names.
template <typename Service>
void PrintQZServiceActionStruct(const Service *service) {
  DriverPrintResult("   Service Action Struct:\n");
  PrintChar("      ServerName : ", service->serverName);
  PrintChar("      Service Schema : ", service->serviceSchema);
  PrintLong("      Request Id  : ", static_cast<int32_t>(service->requestIdMap));
  PrintQZFieldAssignList(&service->inputFieldMapping);
  PrintQZFieldAssignList(&service->outputFieldMapping);
}

// Both action tables lead here, as they do to the exit guide, guide label, goto, SQL and push
// fields printers. A change to the text or the fields therefore shows in the output of filters and
// active links alike.
void PrintQZCallGuideStruct(const QZCallGuideStruct *guide) {
  DriverPrintResult("   Active Link Call Guide Struct:\n");
  PrintChar("      Server Name: ", guide->serverName);
  PrintChar("      Guide Name: ", guide->guideName);
  PrintInt("      Guide Mode: ", guide->guideMode);
  PrintLong("      Guide Table Id:", static_cast<int32_t>(guide->guideTableId));
  PrintQZFieldAssignList(&guide->inputValueFieldPairs);
  PrintQZFieldAssignList(&guide->outputValueFieldPairs);
  PrintChar("      Sample Server Name: ", guide->sampleServer);
  PrintChar("      Sample Guide Name: ", guide->sampleGuide);
}

void PrintQZExitGuideStruct(const QZExitGuideStruct *guide) {
  DriverPrintResult("   Active Link Exit Guide Struct:\n");
  PrintQZBoolean("      Close All Windows : ", guide->closeAll);
}

void PrintQZGotoGuideLabel(const QZGotoGuideLabelStruct *label) {
  DriverPrintResult("   Active Link Goto Guide Label Struct:\n");
  PrintChar("      Label: ", label->label);
}

void PrintQZActiveLinkMacroStruct(const QZActiveLinkMacroStruct *macro) {
  DriverPrintResult("   Active Link Macro Struct:\n");
  PrintChar("      Macro name:", macro->macroName);
  PrintChar("      Macro text:", macro->macroText);
  // A null array counts as no parameters whatever numItems says, so the count printed below agrees
  // with the lines that follow it.
  uint32_t count = macro->macroParms.macroParmList != nullptr ? macro->macroParms.numItems : 0;
  DriverPrintResult("      Macro Parms:  %u\n", static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) {
    const QZMacroParmStruct *parm = &macro->macroParms.macroParmList[i];
    // Parameters are numbered from 1, so index 0 prints as (1). The line is left open here, and
    // the branch below ends it with the value or, for a null value, with just the newline.
    DriverPrintResult("      Macro parm (%u): %s", static_cast<unsigned>(i + 1), parm->name);
    if (parm->value != nullptr) {
      DriverPrintResult("  =  %s\n", parm->value);
    } else {
      DriverPrintResult("\n");
    }
  }
}

void PrintQZFieldCharacteristics(const QZFieldCharacteristics *field) {
  DriverPrintResult("   Active Link Field Characteristics Struct:\n");
  PrintLong("      Field Id:", static_cast<int32_t>(field->fieldId));
  // A missing menu name is printed as the word NULL, which keeps it apart from a name that is
  // present but empty.
  if (field->charMenu != nullptr) {
    PrintChar("      Char menu:", field->charMenu);
  } else {
    DriverPrintResult("      Char menu: NULL\n");
  }
  PrintQZDisplayPropList("      ", "", &field->props);
  PrintUInt("      Reset Focus:", field->focus);
  PrintUInt("      Access option:", field->accessOption);
  PrintUInt("      Option:", field->option);
}

// Used for a method's own value and for each parameter's value; `name` goes into the heading and
// `indent` shifts the block. An indent of three spaces puts the heading at 9 spaces and the lines
// under it at 12, while the empty indent used for a method gives 6 and 9.
void PrintQZCOMValueStruct(const char *name, const QZCOMValueStruct *value, const char *indent) {
  DriverPrintResult("      %sCOM %s Value Struct:\n", indent, name);
  std::string label = std::string("         ") + indent;
  // The joined label is a temporary that lives until the end of this statement, long enough for
  // the print call. Do not keep the pointer from c_str in a variable for later lines.
  PrintChar((label + "Value IId:").c_str(), value->valueIId != nullptr ? value->valueIId : "(NULL)");
  PrintLong((label + "Transient Id:").c_str(), static_cast<int32_t>(value->transId));
  // valueType tells which union member is in use, and only that member may be read. Type 0 has
  // none and prints a fixed <NULL>, type 2 hands the indentation on as the prefix of the general
  // value printer, and an unknown type ends the block after the two id lines.
  switch (value->valueType) {
    case 0: PrintChar((label + "Value: <NULL>").c_str(), ""); break;
    case 1: PrintLong((label + "FieldId:").c_str(), static_cast<int32_t>(value->u.fieldId)); break;
    case 2: PrintQZValueStruct(label.c_str(), &value->u.value); break;
    default: break;
  }
}

void PrintQZCOMMethodParmStruct(const QZCOMMethodParmStruct *parm) {
  DriverPrintResult("         COM Parameter Struct:\n");
  PrintChar("         Parameter Name:", parm->parmName);
  PrintUInt("         Parameter Type:", parm->parmType);
  // The three spaces set a parameter's value deeper than the method's own value, which is printed
  // with an empty indent.
  PrintQZCOMValueStruct("Parameter", &parm->parmValue, "   ");
}

void PrintQZCOMMethodParmList(const QZCOMMethodParmList *parms) {
  DriverPrintResult("      COM Parameter List:\n");
  // The null test sits in the loop condition, so the heading is printed even for an empty or
  // absent array and just the items are left out.
  for (QZULong32 i = 0; parms->cOMMethodParmList != nullptr && i < parms->numItems; ++i) {
    PrintQZCOMMethodParmStruct(&parms->cOMMethodParmList[i]);
  }
}

void PrintQZCOMMethodStruct(const QZCOMMethodStruct *method) {
  DriverPrintResult("      COM Method Struct:\n");
  PrintChar("      Method Name:", method->methodName);
  PrintChar("      Method Interface Id:", method->methodIId);
  PrintUInt("      Method Type:", method->methodType);
  PrintQZCOMValueStruct("Method", &method->methodValue, "");
  PrintQZCOMMethodParmList(&method->parameterList);
}

// Top of the nesting for automation: each method prints its own fields, its return to
// PrintQZCOMValueStruct for the method value, and then its parameter list, whose items use that
// same value printer again.
void PrintQZCOMMethodList(const QZCOMMethodList *methods) {
  DriverPrintResult("    COM Automation Method List:\n");
  for (QZULong32 i = 0; methods->cOMMethodList != nullptr && i < methods->numItems; ++i) {
    PrintQZCOMMethodStruct(&methods->cOMMethodList[i]);
  }
}

void PrintQZAutomationStruct(const char *, const QZAutomationStruct *automation) {
  DriverPrintResult("   Active Link Outbound Automation Struct:\n");
  PrintChar("      Auto Server name:", automation->autoServerName);
  PrintQZBoolean("      Automation Server Showing flag :", automation->isVisible);
  PrintChar("      Class Id:", automation->clsId);
  PrintChar("      Automation Action:", automation->action);
  PrintQZCOMMethodList(&automation->methodList);
}

void PrintQZOpenDlgStruct(const QZOpenDlgStruct *dialog) {
  DriverPrintResult("   Active Link Open Window Struct:\n");
  PrintChar("      Server Name: ", dialog->serverName);
  PrintChar("      Schema Name: ", dialog->schemaName);
  PrintChar("      Vui Label: ", dialog->vuiLabel);
  PrintQZBoolean("      Close Box Showing flag : ", dialog->closeBox);
  PrintQZFieldAssignList(&dialog->inputValueFieldPairs);
  PrintQZFieldAssignList(&dialog->outputValueFieldPairs);
  PrintInt("Window Mode: ", dialog->windowMode);
  PrintChar("TargetLocation: ", dialog->targetLocation);
  PrintQZBoolean("No Match Continue:", dialog->noMatchContinue);
  PrintQZBoolean("Suppress Empty List:", dialog->suppressEmptyLst);
  PrintLong("Polling Interval :", dialog->pollinginterval);
  PrintQZQualifierStruct("   ", &dialog->query);
  // This is the public printer defined further down, also used for the message action of active
  // links, so message types 5 to 7 get their words here too.
  PrintQZMessageStruct(&dialog->msg);
  PrintChar("   Report String: ", dialog->reportString);
  PrintQZSortList(&dialog->sortOrderList);
}

void PrintQZCloseWndStruct(const QZCloseWndStruct *window) {
  DriverPrintResult("   Active Link Close Window Struct:\n");
  PrintQZBoolean("      Close All Showing flag : ", window->closeAll);
}

void PrintQZWaitStruct(const QZWaitStruct *wait) {
  DriverPrintResult("   Active Link Wait Struct:\n");
  PrintChar("      Continue Button Title: ", wait->continueButtonTitle);
}

/* One row per action kind: the kind's word after "... Action Struct:  "
 * (null where the record's printer starts with it) and the printer of the
 * kind's record (null where the word is all). */
template <typename Action>
struct ActionPrintRow {
  // Compared with the `action` field of the record. The first matching row wins, so a second row
  // for the same kind would never be reached.
  uint32_t kind;
  // Carries its own newline, because it finishes the heading line that the caller left open.
  const char *word;
  // A plain function pointer, so the lambdas in the tables can convert to it only as long as they
  // capture nothing.
  void (*print)(const Action *action);
};

using FilterAction = QZFilterActionStruct;
using LinkAction = QZActiveLinkActionStruct;

// Each lambda reads the union member that belongs to the kind in its row. Pairing a kind with
// another member would interpret the record's bytes as the wrong type, and the compiler would not
// object. A new kind needs just a row here, since the lookup takes the table's length from its
// type.
const ActionPrintRow<FilterAction> kFilterActionPrinters[] = {
    {QZ_FILTER_ACTION_NOTIFY, nullptr, [](const FilterAction *a) { PrintQZFilterActionNotify(&a->u.notify); }},
    {QZ_FILTER_ACTION_MESSAGE, "MESSAGE\n", [](const FilterAction *a) { PrintQZFilterStatusStruct(&a->u.message); }},
    {QZ_FILTER_ACTION_LOG, "LOG FILE\n", [](const FilterAction *a) { PrintChar("   Filename:", a->u.logFile); }},
    {QZ_FILTER_ACTION_SET_FIELDS, "SET FIELDS\n",
     [](const FilterAction *a) { PrintQZSetFieldsAction(&a->u.setFields); }},
    {QZ_FILTER_ACTION_PROCESS, "PROCESS\n", [](const FilterAction *a) { PrintChar("   Filename:", a->u.process); }},
    {QZ_FILTER_ACTION_PUSH_FIELDS, "PUSH FIELDS\n",
     [](const FilterAction *a) { PrintQZPushFieldsAction(&a->u.pushFields); }},
    {QZ_FILTER_ACTION_SQL, "DIRECT SQL\n", [](const FilterAction *a) { PrintQZSQLStruct(&a->u.sqlCommand); }},
    {QZ_FILTER_ACTION_GOTO_ACTION, "GOTO ACTION\n",
     [](const FilterAction *a) { PrintQZGotoActionStruct(&a->u.gotoAction); }},
    {QZ_FILTER_ACTION_CALL_GUIDE, "CALL GUIDE\n",
     [](const FilterAction *a) { PrintQZCallGuideStruct(&a->u.callGuide); }},
    {QZ_FILTER_ACTION_EXIT_GUIDE, "EXIT GUIDE\n",
     [](const FilterAction *a) { PrintQZExitGuideStruct(&a->u.exitGuide); }},
    {QZ_FILTER_ACTION_GOTO_GUIDE_LABEL, "GOTO GUIDE LABEL\n",
     [](const FilterAction *a) { PrintQZGotoGuideLabel(&a->u.gotoGuide); }},
    {QZ_FILTER_ACTION_SERVICE, "SERVICE\n",
     [](const FilterAction *a) { PrintQZServiceActionStruct(&a->u.serviceAction); }},
};

// Separate from the filter table because the kinds, the record type and the words differ: set
// fields reads "FIELDS" here and "SET FIELDS" there. Commit Changes has no printer, as its word is
// the whole output. The mixed case of the words is part of the output text, so tidying it would
// change what the driver prints.
const ActionPrintRow<LinkAction> kActiveLinkActionPrinters[] = {
    {QZ_ACTIVE_LINK_ACTION_MACRO, "MACRO\n", [](const LinkAction *a) { PrintQZActiveLinkMacroStruct(&a->u.macro); }},
    {QZ_ACTIVE_LINK_ACTION_SET_FIELDS, "FIELDS\n",
     [](const LinkAction *a) { PrintQZSetFieldsAction(&a->u.setFields); }},
    {QZ_ACTIVE_LINK_ACTION_PROCESS, "PROCESS\n", [](const LinkAction *a) { PrintChar("   Process:", a->u.process); }},
    {QZ_ACTIVE_LINK_ACTION_MESSAGE, "MESSAGE\n", [](const LinkAction *a) { PrintQZMessageStruct(&a->u.message); }},
    {QZ_ACTIVE_LINK_ACTION_FIELD_CHARACTERISTICS, "SET FIELD CHARACTERISTICS\n",
     [](const LinkAction *a) { PrintQZFieldCharacteristics(&a->u.characteristics); }},
    {QZ_ACTIVE_LINK_ACTION_DDE, "DDE\n", [](const LinkAction *a) { PrintQZDDEStruct("      ", &a->u.dde); }},
    {QZ_ACTIVE_LINK_ACTION_PUSH_FIELDS, "PUSH FIELDS\n",
     [](const LinkAction *a) { PrintQZPushFieldsAction(&a->u.pushFields); }},
    {QZ_ACTIVE_LINK_ACTION_SQL, "DIRECT SQL\n", [](const LinkAction *a) { PrintQZSQLStruct(&a->u.sqlCommand); }},
    {QZ_ACTIVE_LINK_ACTION_AUTOMATION, "Automation\n",
     [](const LinkAction *a) { PrintQZAutomationStruct("", &a->u.automation); }},
    {QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG, "Open Dialog\n",
     [](const LinkAction *a) { PrintQZOpenDlgStruct(&a->u.openDlg); }},
    {QZ_ACTIVE_LINK_ACTION_COMMIT_CHANGES, "Commit Changes\n", nullptr},
    {QZ_ACTIVE_LINK_ACTION_CLOSE_WINDOW, "Close Window\n",
     [](const LinkAction *a) { PrintQZCloseWndStruct(&a->u.closeWnd); }},
    {QZ_ACTIVE_LINK_ACTION_CALL_GUIDE, "Call Guide\n",
     [](const LinkAction *a) { PrintQZCallGuideStruct(&a->u.callGuide); }},
    {QZ_ACTIVE_LINK_ACTION_EXIT_GUIDE, "Exit Guide\n",
     [](const LinkAction *a) { PrintQZExitGuideStruct(&a->u.exitGuide); }},
    {QZ_ACTIVE_LINK_ACTION_GOTO_GUIDE_LABEL, "Goto Guide\n",
     [](const LinkAction *a) { PrintQZGotoGuideLabel(&a->u.gotoGuide); }},
    {QZ_ACTIVE_LINK_ACTION_WAIT, "Wait Guide\n", [](const LinkAction *a) { PrintQZWaitStruct(&a->u.waitAction); }},
    {QZ_ACTIVE_LINK_ACTION_GOTO_ACTION, "Goto Action\n",
     [](const LinkAction *a) { PrintQZGotoActionStruct(&a->u.gotoAction); }},
    {QZ_ACTIVE_LINK_ACTION_SERVICE, "Service\n",
     [](const LinkAction *a) { PrintQZServiceActionStruct(&a->u.serviceAction); }},
};

/* The kind's word and record through its row; a kind without a row is
 * reported as undefined. */
template <typename Action, size_t N>
void PrintActionByKind(const Action *action, const ActionPrintRow<Action> (&rows)[N]) {
  // Both optional columns are tested separately: a null word leaves the heading to the record's
  // printer, as for notify, and a null printer ends after the word, as for Commit Changes. The
  // return after a match keeps the undefined line below for kinds without a row.
  for (const ActionPrintRow<Action> &row : rows) {
    if (row.kind != action->action) continue;
    if (row.word != nullptr) DriverPutResult(row.word);
    if (row.print != nullptr) row.print(action);
    return;
  }
  DriverPrintResult("   <undefined action = %u>\n", static_cast<unsigned>(action->action));
}

}  // namespace

// Outside the unnamed namespace, since the printers above it call it through its declaration in
// driver.h. It differs from the filter message printer in the extended type words and the
// prompting pane line.
void PrintQZMessageStruct(const QZMessageStruct *message) {
  DriverPrintResult("Message Struct :\n");
  DriverPrintResult("   Message type : %s", MessageTypeWord(message->messageType, true));
  PrintLong("   Message number : ", message->messageNum);
  PrintChar("   Message: ", message->messageText);
  PrintQZBoolean("   Use Prompting Pane : ", message->usePromptingPane);
}

void PrintQZFilterActionStruct(const QZFilterActionStruct *action) {
  // The heading has no newline; PrintActionByKind finishes the line. A notify action thus reads
  // "Filter Action Struct:  NOTIFY", and a kind without a row shows its number on that same line.
  DriverPrintResult("Filter Action Struct:  ");
  PrintActionByKind(action, kFilterActionPrinters);
}

void PrintQZActiveLinkActionStruct(const QZActiveLinkActionStruct *action) {
  DriverPrintResult("Active Link Action Struct:  ");
  PrintActionByKind(action, kActiveLinkActionPrinters);
}

// One printer for both branches of a filter: `ifList` picks the heading and changes nothing else.
// A null list or a null array is accepted and reported as 0 items.
void PrintQZFilterActionList(const QZFilterActionList *list, bool ifList) {
  uint32_t count = list != nullptr && list->filterActionList != nullptr ? list->numItems : 0;
  // Both formats take exactly one %u, because the argument after them is shared. A change to the
  // placeholders of one must be made in the other as well.
  DriverPrintResult(ifList ? "Filter Action List : %u items\n" : "Filter Else List : %u items\n",
                    static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) PrintQZFilterActionStruct(&list->filterActionList[i]);
}

// Follows the same rules as the filter list: `ifList` chooses between action and else heading, and
// the count is forced to 0 for a null list or array, so the loop never touches a missing array.
void PrintQZActiveLinkActionList(const QZActiveLinkActionList *list, bool ifList) {
  uint32_t count = list != nullptr && list->activeLinkActionList != nullptr ? list->numItems : 0;
  DriverPrintResult(ifList ? "Active Link Action List : %u items\n" : "Active Link Else List : %u items\n",
                    static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) PrintQZActiveLinkActionStruct(&list->activeLinkActionList[i]);
}
