/*
 * The printers of workflow actions: the action and else lists of filters,
 * escalations and active links, each action with its kind word and its own
 * record (notification, message, log file, set and push fields, SQL, goto,
 * guides, service call, macro, field characteristics, DDE, automation with
 * its COM methods, open window, close window, wait).
 */
#include <string>

#include "driver.h"

namespace {

const char *MessageTypeWord(uint32_t type, bool extended) {
  switch (type) {
    case 0: return "NOTE\n";
    case 1: return "WARNING\n";
    case 2: return "ERROR\n";
    case 5: return extended ? "PROMPT\n" : "<unknown type>\n";
    case 6: return extended ? "ACCESSIBLE\n" : "<unknown type>\n";
    case 7: return extended ? "TOOLTIP\n" : "<unknown type>\n";
    default: return "<unknown type>\n";
  }
}

void PrintNotify(const QZFilterActionNotify *notify) {
  DriverPrintResult("NOTIFY\n");
  PrintChar("   User:", notify->user);
  PrintChar("   Text:", notify->notifyText);
  PrintUInt("   Priority:", notify->notifyPriority);
  PrintChar("   Subject:", notify->subjectText);
  PrintUInt("   Behavior:", notify->notifyBehavior);
  PrintUInt("   Permission:", notify->notifyPermission);
  switch (notify->notifyMechanism) {
    case 1: DriverPrintResult("   Mechanism: ALERT\n"); break;
    case 2: DriverPrintResult("   Mechanism: E-MAIL\n"); break;
    case 3: DriverPrintResult("   Mechanism: DEFAULT\n"); break;
    case 99:
      DriverPrintResult("   Mechanism: CROSS-REFERENCE\n");
      DriverPrintResult("   Cross reference field id: %lu\n", static_cast<unsigned long>(notify->notifyMechanismXRef));
      break;
    default: DriverPrintResult("   Mechanism: %u\n", static_cast<unsigned>(notify->notifyMechanism)); break;
  }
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

void PrintFilterStatus(const QZFilterStatusStruct *status) {
  DriverPrintResult("Filter Status Struct :\n");
  DriverPrintResult("   Message type : %s", MessageTypeWord(status->messageType, false));
  PrintLong("   Message number : ", status->messageNum);
  PrintChar("   Message: ", status->messageText);
}

void PrintPushFieldsList(const QZPushFieldsList *list) {
  if (list->numItems == 0 || list->pushFieldsList == nullptr) return;
  DriverPrintResult("Push Fields List : %u items\n", static_cast<unsigned>(list->numItems));
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    DriverPrintResult("Push Fields Struct:\n");
    PrintQZAssignFieldStruct("", &list->pushFieldsList[i].field);
    PrintQZAssignStruct("", &list->pushFieldsList[i].assign);
  }
}

void PrintPushFieldsAction(const QZPushFieldsActionStruct *action) {
  PrintPushFieldsList(&action->pushFieldsList);
  PrintChar("Sample Server: ", action->serverName);
  PrintChar("Sample Schema: ", action->schemaName);
}

void PrintSQL(const QZSQLStruct *sql) {
  DriverPrintResult("SQL Struct:\n");
  PrintChar("Server: ", sql->server);
  if (sql->sqlCommand != nullptr) {
    PrintChar("SQL Command: ", sql->sqlCommand);
  } else {
    DriverPrintResult("SQL Command: NULL");
  }
}

void PrintGoto(const QZGotoActionStruct *action) {
  DriverPrintResult("   Goto Action Struct:\n");
  PrintUInt("      Tag (Field Or Value): ", action->tag);
  switch (action->tag) {
    case 1: PrintULong("      FieldId: ", action->fieldIdOrValue); break;
    case 2: PrintULong("      Execution Order: ", action->fieldIdOrValue); break;
    case 3: PrintULong("      Execution Order Advance By: ", action->fieldIdOrValue); break;
    case 4: PrintULong("      Execution Order Backup By: ", action->fieldIdOrValue); break;
    default: DriverPrintResult("<unknown type>\n"); break;
  }
}

template <typename Service>
void PrintService(const Service *service) {
  DriverPrintResult("   Service Action Struct:\n");
  PrintChar("      ServerName : ", service->serverName);
  PrintChar("      Service Schema : ", service->serviceSchema);
  PrintLong("      Request Id  : ", static_cast<int32_t>(service->requestIdMap));
  PrintQZFieldAssignList(&service->inputFieldMapping);
  PrintQZFieldAssignList(&service->outputFieldMapping);
}

void PrintCallGuide(const QZCallGuideStruct *guide) {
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

void PrintExitGuide(const QZExitGuideStruct *guide) {
  DriverPrintResult("   Active Link Exit Guide Struct:\n");
  PrintQZBoolean("      Close All Windows : ", guide->closeAll);
}

void PrintGotoGuideLabel(const QZGotoGuideLabelStruct *label) {
  DriverPrintResult("   Active Link Goto Guide Label Struct:\n");
  PrintChar("      Label: ", label->label);
}

void PrintMacro(const QZActiveLinkMacroStruct *macro) {
  DriverPrintResult("   Active Link Macro Struct:\n");
  PrintChar("      Macro name:", macro->macroName);
  PrintChar("      Macro text:", macro->macroText);
  uint32_t count = macro->macroParms.macroParmList != nullptr ? macro->macroParms.numItems : 0;
  DriverPrintResult("      Macro Parms:  %u\n", static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) {
    const QZMacroParmStruct *parm = &macro->macroParms.macroParmList[i];
    DriverPrintResult("      Macro parm (%u): %s", static_cast<unsigned>(i + 1), parm->name);
    if (parm->value != nullptr) {
      DriverPrintResult("  =  %s\n", parm->value);
    } else {
      DriverPrintResult("\n");
    }
  }
}

void PrintCharacteristics(const QZFieldCharacteristics *field) {
  DriverPrintResult("   Active Link Field Characteristics Struct:\n");
  PrintLong("      Field Id:", static_cast<int32_t>(field->fieldId));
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

void PrintCOMValue(const char *name, const QZCOMValueStruct *value, const char *indent) {
  DriverPrintResult("      %sCOM %s Value Struct:\n", indent, name);
  std::string label = std::string("         ") + indent;
  PrintChar((label + "Value IId:").c_str(), value->valueIId != nullptr ? value->valueIId : "(NULL)");
  PrintLong((label + "Transient Id:").c_str(), static_cast<int32_t>(value->transId));
  switch (value->valueType) {
    case 0: PrintChar((label + "Value: <NULL>").c_str(), ""); break;
    case 1: PrintLong((label + "FieldId:").c_str(), static_cast<int32_t>(value->u.fieldId)); break;
    case 2: PrintQZValueStruct(label.c_str(), &value->u.value); break;
    default: break;
  }
}

void PrintCOMMethod(const QZCOMMethodStruct *method) {
  DriverPrintResult("      COM Method Struct:\n");
  PrintChar("      Method Name:", method->methodName);
  PrintChar("      Method Interface Id:", method->methodIId);
  PrintUInt("      Method Type:", method->methodType);
  PrintCOMValue("Method", &method->methodValue, "");
  DriverPrintResult("      COM Parameter List:\n");
  const QZCOMMethodParmList *parms = &method->parameterList;
  for (QZULong32 i = 0; parms->cOMMethodParmList != nullptr && i < parms->numItems; ++i) {
    const QZCOMMethodParmStruct *parm = &parms->cOMMethodParmList[i];
    DriverPrintResult("         COM Parameter Struct:\n");
    PrintChar("         Parameter Name:", parm->parmName);
    PrintUInt("         Parameter Type:", parm->parmType);
    PrintCOMValue("Parameter", &parm->parmValue, "   ");
  }
}

void PrintAutomation(const QZAutomationStruct *automation) {
  DriverPrintResult("   Active Link Outbound Automation Struct:\n");
  PrintChar("      Auto Server name:", automation->autoServerName);
  PrintQZBoolean("      Automation Server Showing flag :", automation->isVisible);
  PrintChar("      Class Id:", automation->clsId);
  PrintChar("      Automation Action:", automation->action);
  DriverPrintResult("    COM Automation Method List:\n");
  const QZCOMMethodList *methods = &automation->methodList;
  for (QZULong32 i = 0; methods->cOMMethodList != nullptr && i < methods->numItems; ++i) {
    PrintCOMMethod(&methods->cOMMethodList[i]);
  }
}

void PrintOpenDialog(const QZOpenDlgStruct *dialog) {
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
  PrintQZMessageStruct(&dialog->msg);
  PrintChar("   Report String: ", dialog->reportString);
  PrintQZSortList(&dialog->sortOrderList);
}

}  // namespace

void PrintQZMessageStruct(const QZMessageStruct *message) {
  DriverPrintResult("Message Struct :\n");
  DriverPrintResult("   Message type : %s", MessageTypeWord(message->messageType, true));
  PrintLong("   Message number : ", message->messageNum);
  PrintChar("   Message: ", message->messageText);
  PrintQZBoolean("   Use Prompting Pane : ", message->usePromptingPane);
}

void PrintQZFilterActionStruct(const QZFilterActionStruct *action) {
  DriverPrintResult("Filter Action Struct:  ");
  const auto &u = action->u;
  switch (action->action) {
    case QZ_FILTER_ACTION_NOTIFY: PrintNotify(&u.notify); break;
    case QZ_FILTER_ACTION_MESSAGE:
      DriverPrintResult("MESSAGE\n");
      PrintFilterStatus(&u.message);
      break;
    case QZ_FILTER_ACTION_LOG:
      DriverPrintResult("LOG FILE\n");
      PrintChar("   Filename:", u.logFile);
      break;
    case QZ_FILTER_ACTION_SET_FIELDS:
      DriverPrintResult("SET FIELDS\n");
      PrintQZSetFieldsAction(&u.setFields);
      break;
    case QZ_FILTER_ACTION_PROCESS:
      DriverPrintResult("PROCESS\n");
      PrintChar("   Filename:", u.process);
      break;
    case QZ_FILTER_ACTION_PUSH_FIELDS:
      DriverPrintResult("PUSH FIELDS\n");
      PrintPushFieldsAction(&u.pushFields);
      break;
    case QZ_FILTER_ACTION_SQL:
      DriverPrintResult("DIRECT SQL\n");
      PrintSQL(&u.sqlCommand);
      break;
    case QZ_FILTER_ACTION_GOTO_ACTION:
      DriverPrintResult("GOTO ACTION\n");
      PrintGoto(&u.gotoAction);
      break;
    case QZ_FILTER_ACTION_CALL_GUIDE:
      DriverPrintResult("CALL GUIDE\n");
      PrintCallGuide(&u.callGuide);
      break;
    case QZ_FILTER_ACTION_EXIT_GUIDE:
      DriverPrintResult("EXIT GUIDE\n");
      PrintExitGuide(&u.exitGuide);
      break;
    case QZ_FILTER_ACTION_GOTO_GUIDE_LABEL:
      DriverPrintResult("GOTO GUIDE LABEL\n");
      PrintGotoGuideLabel(&u.gotoGuide);
      break;
    case QZ_FILTER_ACTION_SERVICE:
      DriverPrintResult("SERVICE\n");
      PrintService(&u.serviceAction);
      break;
    default: DriverPrintResult("   <undefined action = %u>\n", static_cast<unsigned>(action->action)); break;
  }
}

void PrintQZActiveLinkActionStruct(const QZActiveLinkActionStruct *action) {
  DriverPrintResult("Active Link Action Struct:  ");
  const auto &u = action->u;
  switch (action->action) {
    case QZ_ACTIVE_LINK_ACTION_MACRO:
      DriverPrintResult("MACRO\n");
      PrintMacro(&u.macro);
      break;
    case QZ_ACTIVE_LINK_ACTION_SET_FIELDS:
      DriverPrintResult("FIELDS\n");
      PrintQZSetFieldsAction(&u.setFields);
      break;
    case QZ_ACTIVE_LINK_ACTION_PROCESS:
      DriverPrintResult("PROCESS\n");
      PrintChar("   Process:", u.process);
      break;
    case QZ_ACTIVE_LINK_ACTION_MESSAGE:
      DriverPrintResult("MESSAGE\n");
      PrintQZMessageStruct(&u.message);
      break;
    case QZ_ACTIVE_LINK_ACTION_FIELD_CHARACTERISTICS:
      DriverPrintResult("SET FIELD CHARACTERISTICS\n");
      PrintCharacteristics(&u.characteristics);
      break;
    case QZ_ACTIVE_LINK_ACTION_DDE:
      DriverPrintResult("DDE\n");
      PrintQZDDEStruct("      ", &u.dde);
      break;
    case QZ_ACTIVE_LINK_ACTION_PUSH_FIELDS:
      DriverPrintResult("PUSH FIELDS\n");
      PrintPushFieldsAction(&u.pushFields);
      break;
    case QZ_ACTIVE_LINK_ACTION_SQL:
      DriverPrintResult("DIRECT SQL\n");
      PrintSQL(&u.sqlCommand);
      break;
    case QZ_ACTIVE_LINK_ACTION_AUTOMATION:
      DriverPrintResult("Automation\n");
      PrintAutomation(&u.automation);
      break;
    case QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG:
      DriverPrintResult("Open Dialog\n");
      PrintOpenDialog(&u.openDlg);
      break;
    case QZ_ACTIVE_LINK_ACTION_COMMIT_CHANGES: DriverPrintResult("Commit Changes\n"); break;
    case QZ_ACTIVE_LINK_ACTION_CLOSE_WINDOW:
      DriverPrintResult("Close Window\n");
      DriverPrintResult("   Active Link Close Window Struct:\n");
      PrintQZBoolean("      Close All Showing flag : ", u.closeWnd.closeAll);
      break;
    case QZ_ACTIVE_LINK_ACTION_CALL_GUIDE:
      DriverPrintResult("Call Guide\n");
      PrintCallGuide(&u.callGuide);
      break;
    case QZ_ACTIVE_LINK_ACTION_EXIT_GUIDE:
      DriverPrintResult("Exit Guide\n");
      PrintExitGuide(&u.exitGuide);
      break;
    case QZ_ACTIVE_LINK_ACTION_GOTO_GUIDE_LABEL:
      DriverPrintResult("Goto Guide\n");
      PrintGotoGuideLabel(&u.gotoGuide);
      break;
    case QZ_ACTIVE_LINK_ACTION_WAIT:
      DriverPrintResult("Wait Guide\n");
      DriverPrintResult("   Active Link Wait Struct:\n");
      PrintChar("      Continue Button Title: ", u.waitAction.continueButtonTitle);
      break;
    case QZ_ACTIVE_LINK_ACTION_GOTO_ACTION:
      DriverPrintResult("Goto Action\n");
      PrintGoto(&u.gotoAction);
      break;
    case QZ_ACTIVE_LINK_ACTION_SERVICE:
      DriverPrintResult("Service\n");
      PrintService(&u.serviceAction);
      break;
    default: DriverPrintResult("   <undefined action = %u>\n", static_cast<unsigned>(action->action)); break;
  }
}

void PrintQZFilterActionList(const QZFilterActionList *list, bool ifList) {
  uint32_t count = list != nullptr && list->filterActionList != nullptr ? list->numItems : 0;
  DriverPrintResult(ifList ? "Filter Action List : %u items\n" : "Filter Else List : %u items\n",
                    static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) PrintQZFilterActionStruct(&list->filterActionList[i]);
}

void PrintQZActiveLinkActionList(const QZActiveLinkActionList *list, bool ifList) {
  uint32_t count = list != nullptr && list->activeLinkActionList != nullptr ? list->numItems : 0;
  DriverPrintResult(ifList ? "Active Link Action List : %u items\n" : "Active Link Else List : %u items\n",
                    static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) PrintQZActiveLinkActionStruct(&list->activeLinkActionList[i]);
}
