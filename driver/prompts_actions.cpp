/*
 * The prompt readers of workflow actions: the twelve filter action kinds,
 * the eighteen active-link action kinds with their parts (notification,
 * messages, set and push fields, SQL, goto, guides, service calls, macros,
 * field characteristics, automation with its COM methods, open window,
 * close window, wait) and the action lists of filters, escalations and
 * active links. A kind prompt always comes first and decides what follows;
 * a kind outside the listed numbers reads nothing more.
 */
#include <stdlib.h>
#include <string.h>

#include <string>

#include "driver.h"

namespace {

/* A zeroed array of the count asked by `prompt` (default `dflt`), or null
 * (count 0 then). */
template <typename T>
T *ReadCounted(const char *prompt, QZULong32 dflt, QZULong32 *count) {
  return ::ReadCounted<T>(prompt, count, dflt);
}

void ReadName(const char *prompt, char *field, size_t size) { CopyField(field, size, GetChar(prompt, "")); }

void GetQZSetFieldsAction(QZSetFieldsActionStruct *action) {
  GetQZFieldAssignList(&action->fieldList);
  ReadName("Server name (): ", action->serverName, sizeof action->serverName);
  ReadName("Schema name (): ", action->schemaName, sizeof action->schemaName);
}

void GetQZPushFieldsAction(QZPushFieldsActionStruct *action) {
  GetQZPushFieldsAssignList(&action->pushFieldsList);
  ReadName("Server name (): ", action->serverName, sizeof action->serverName);
  ReadName("Schema name (): ", action->schemaName, sizeof action->schemaName);
}

void GetQZFilterActionNotify(QZFilterActionNotify *notify) {
  DriverPutPrompt("Filter Action Notify:\n");
  GetMallocChar("   User name: ", "", &notify->user);
  GetMallocChar("   Notify text (): ", "", &notify->notifyText);
  notify->notifyPriority = GetUnsignedInt("   Notify priority (1 to 10) (1): ", 1);
  GetMallocChar("   Notify subject (): ", "", &notify->subjectText);
  notify->notifyBehavior = GetUnsignedInt("   Notify behavior (0): ", 0);
  notify->notifyPermission = GetUnsignedInt("   Notify permission (0): ", 0);
  notify->notifyMechanism =
      GetUnsignedInt("   Alert, Email, Default, other, or XRef (1, 2, 3, 4-98, 99) (1): ", 1);
  if (notify->notifyMechanism == 99) {
    notify->notifyMechanismXRef = GetULong32("   Cross-reference field id: ", 0);
  }
  QZFilterActionNotifyAdvanced *mail =
      static_cast<QZFilterActionNotifyAdvanced *>(calloc(1, sizeof(QZFilterActionNotifyAdvanced)));
  notify->notifyAdvanced = mail;
  if (mail != nullptr) {
    GetMallocChar("   From user: ", "", &mail->from);
    GetMallocChar("   Reply To: ", "", &mail->replyTo);
    GetMallocChar("   Cc user: ", "", &mail->cc);
    GetMallocChar("   Bcc user: ", "", &mail->bcc);
    GetMallocChar("   Organization: ", "", &mail->organization);
    GetMallocChar("   Mailbox name: ", "", &mail->mailboxName);
    GetMallocChar("   Header template: ", "", &mail->headerTemplate);
    GetMallocChar("   Footer template: ", "", &mail->footerTemplate);
    GetMallocChar("   Content template: ", "", &mail->contentTemplate);
  }
  notify->fieldIdListType = GetUnsignedInt("   None, All, specific list, or changed (0, 1, 2, 3) (0): ", 0);
  if (notify->fieldIdListType > 3) notify->fieldIdListType = 0;
  if (notify->fieldIdListType == 2) GetQZInternalIdList(&notify->fieldIdList);
}

void GetQZSQLStruct(QZSQLStruct *sql) {
  DriverPutPrompt("Action Direct SQL:\n");
  ReadName("      Server (): ", sql->server, sizeof sql->server);
  GetMallocChar("      SQL command (): ", "", &sql->sqlCommand);
}

void GetQZGotoActionStruct(QZGotoActionStruct *action) {
  DriverPutPrompt("   Goto Action Struct:\n");
  action->tag = GetUnsignedInt("      Field, Value, Forward, Backup (1-4): ", 1);
  for (const GotoTagRow &row : kGotoTagRows) {
    if (row.tag == action->tag) action->fieldIdOrValue = GetULong32(row.label, row.dflt);
  }
}

/* The filter and the active-link service actions have the same members. */
template <typename Service>
void GetQZServiceActionStruct(Service *service) {
  DriverPutPrompt("   Service Action Struct:\n");
  ReadName("      ServerName : ", service->serverName, sizeof service->serverName);
  ReadName("      Service Schema : ", service->serviceSchema, sizeof service->serviceSchema);
  service->requestIdMap = GetULong32("      Request Id (1) : ", 1);
  DriverPutPrompt("   Input Field Map:\n");
  GetQZFieldAssignList(&service->inputFieldMapping);
  DriverPutPrompt("   Output Field Map:\n");
  GetQZFieldAssignList(&service->outputFieldMapping);
  service->sampleServer[0] = '\0';
  service->sampleSchema[0] = '\0';
}

void GetQZCallGuideStruct(QZCallGuideStruct *guide) {
  DriverPutPrompt("   Active Link Call Guide Struct:\n");
  ReadName("      Server Name: ", guide->serverName, sizeof guide->serverName);
  ReadName("      Guide Name: ", guide->guideName, sizeof guide->guideName);
  guide->guideMode = GetInt("      Guide Mode: (0): ", 0);
  guide->guideTableId = GetULong32("      Guide Table id (0): ", 0);
  GetQZFieldAssignList(&guide->inputValueFieldPairs);
  GetQZFieldAssignList(&guide->outputValueFieldPairs);
  ReadName("      Sample Server Name: ", guide->sampleServer, sizeof guide->sampleServer);
  ReadName("      Sample Guide Name: ", guide->sampleGuide, sizeof guide->sampleGuide);
}

void GetQZExitGuideStruct(QZExitGuideStruct *guide) {
  DriverPutPrompt("   Active Link Exit Guide Struct:\n");
  guide->closeAll = GetQZBoolean("      Close All? (T): ", QZ_TRUE);
}

void GetQZGotoGuideLabel(QZGotoGuideLabelStruct *label) {
  DriverPutPrompt("   Active Link Goto Guide Label Struct:\n");
  GetMallocChar("      Label (): ", "", &label->label);
}

void GetQZActiveLinkMacroStruct(QZActiveLinkMacroStruct *macro) {
  DriverPutPrompt("   Active Link Macro Struct:\n");
  ReadName("      Macro name: ", macro->macroName, sizeof macro->macroName);
  GetMallocChar("      Macro text(): ", "", &macro->macroText);
  QZMacroParmList *parms = &macro->macroParms;
  parms->macroParmList = ReadCounted<QZMacroParmStruct>("      Number of macro parms (0): ", 0, &parms->numItems);
  for (QZULong32 i = 0; parms->macroParmList != nullptr && i < parms->numItems; ++i) {
    QZMacroParmStruct *parm = &parms->macroParmList[i];
    ReadName("         Parm Name (): ", parm->name, sizeof parm->name);
    GetMallocChar("         Parm Value (): ", "", &parm->value);
  }
}

void GetQZFieldCharacteristics(QZFieldCharacteristics *field) {
  DriverPutPrompt("   Active Link Set Field Characteristics:\n");
  field->option = GetUnsignedInt("      Option (bitmask: 1-reference) (0): ", 0);
  field->fieldId = GetULong32("      Field Id (0): ", 0);
  if (GetQZBoolean("      Change menu? (F): ", QZ_FALSE)) GetMallocChar("      Char menu (): ", "", &field->charMenu);
  GetQZPropList(&field->props, false);
  field->focus = GetQZBoolean("      Change focus to this field? (F): ", QZ_FALSE) ? 1 : 0;
  field->accessOption =
      GetUnsignedInt("      Access option (unchanged, read-only, read/write, disable) (0-3) (0): ", 0);
}

const char kCOMTypes[] =
    "(VT_EMPTY/VT_NULL/VT_I2/VT_I4/VT_R4/VT_R8/VT_CY/VT_DATE/VT_BSTR/VT_DISPATCH/VT_ERROR/VT_BOOL/VT_VARIANT/"
    "VT_UNKNOWN/VT_WBSTR) (0-14) (VT_I1/VT_UI1/VT_UI2/VT_UI4/VT_I8/VT_UI8/VT_INT/VT_UINT/VT_VOID/VT_HRESULT/VT_PTR) "
    "(16-26) (VT_LPSTR/VT_LPWSTR) (30-31) (VT_BLOB_OBJECT -- 70) (0): ";

void GetQZCOMValueStruct(QZCOMValueStruct *value) {
  value->transId = GetULong32("      Transient Id (1): ", 1);
  GetMallocChar("      Value IId (used for method only)(): ", "", &value->valueIId);
  value->valueType = GetUnsignedInt("      COM [Method(0,1)/Parm(0-2)] Type (0): ", 0);
  if (value->valueType == 1) {
    value->u.fieldId = GetULong32("      FieldId (1): ", 1);
  } else if (value->valueType == 2) {
    GetQZValueStruct(&value->u.value, false);
  }
}

void GetQZCOMMethodParmStruct(QZCOMMethodParmStruct *parm, uint32_t number) {
  DriverPrintPrompt("      Parameter Number %u:\n", static_cast<unsigned>(number));
  GetMallocChar("      Parameter Name (): ", "", &parm->parmName);
  std::string prompt = std::string("      COM Parameter Type ") + kCOMTypes;
  parm->parmType = GetUnsignedInt(prompt.c_str(), 0);
  GetQZCOMValueStruct(&parm->parmValue);
}

void GetQZCOMMethodParmList(QZCOMMethodParmList *parms) {
  parms->cOMMethodParmList =
      ReadCounted<QZCOMMethodParmStruct>("      Number of Parameters (0): ", 0, &parms->numItems);
  for (QZULong32 i = 0; parms->cOMMethodParmList != nullptr && i < parms->numItems; ++i) {
    GetQZCOMMethodParmStruct(&parms->cOMMethodParmList[i], i + 1);
  }
}

void GetQZCOMMethodStruct(QZCOMMethodStruct *method, uint32_t number) {
  DriverPrintPrompt("      Method Number %u:\n", static_cast<unsigned>(number));
  GetMallocChar("      Method Name (): ", "", &method->methodName);
  GetMallocChar("      Method Interface Id (): ", "", &method->methodIId);
  std::string prompt = std::string("      COM Method Type ") + kCOMTypes;
  method->methodType = GetUnsignedInt(prompt.c_str(), 0);
  GetQZCOMValueStruct(&method->methodValue);
  GetQZCOMMethodParmList(&method->parameterList);
}

void GetQZCOMMethodList(QZCOMMethodList *methods) {
  methods->cOMMethodList = ReadCounted<QZCOMMethodStruct>("      Number of Methods (1): ", 1, &methods->numItems);
  for (QZULong32 i = 0; methods->cOMMethodList != nullptr && i < methods->numItems; ++i) {
    GetQZCOMMethodStruct(&methods->cOMMethodList[i], i + 1);
  }
}

void GetQZAutomationStruct(QZAutomationStruct *automation) {
  DriverPutPrompt("   Active Link Automation Struct:\n");
  GetMallocChar("      Auto Server name (): ", "", &automation->autoServerName);
  automation->isVisible = GetQZBoolean("      Showing Automation Server? (T): ", QZ_TRUE);
  GetMallocChar("      Class  Id (): ", "", &automation->clsId);
  GetMallocChar("      Automation Action (): ", "", &automation->action);
  GetQZCOMMethodList(&automation->methodList);
}

void GetQZOpenDlgStruct(QZOpenDlgStruct *dialog) {
  DriverPutPrompt("   Active Link Open Window Struct:\n");
  ReadName("      Server Name: ", dialog->serverName, sizeof dialog->serverName);
  ReadName("      Schema Name: ", dialog->schemaName, sizeof dialog->schemaName);
  ReadName("      Vui Label: ", dialog->vuiLabel, sizeof dialog->vuiLabel);
  dialog->closeBox = GetQZBoolean("      Close Box? (T): ", QZ_TRUE);
  GetQZFieldAssignList(&dialog->inputValueFieldPairs);
  GetQZFieldAssignList(&dialog->outputValueFieldPairs);
  dialog->windowMode = GetInt("      Window Mode: (0 - 11) (0):  ", 0);
  GetMallocChar("      TargetLocation (): ", "", &dialog->targetLocation);
  GetQZQualifierStruct(&dialog->query);
  dialog->noMatchContinue = GetQZBoolean("      No Match Continue? (F): ", QZ_FALSE);
  dialog->suppressEmptyLst = GetQZBoolean("      Suppress Empty List? (F): ", QZ_FALSE);
  GetQZMessageStruct(&dialog->msg);
  dialog->pollinginterval = GetLong32("      Polling Interval: (0): ", 0);
  GetMallocChar("   Report String (): ", "", &dialog->reportString);
  GetQZSortList(&dialog->sortOrderList);
}

void GetQZCloseWndStruct(QZCloseWndStruct *window) {
  DriverPutPrompt("   Active Link Close Window Struct:\n");
  window->closeAll = GetQZBoolean("      Close All? (T): ", QZ_TRUE);
}

void GetQZWaitStruct(QZWaitStruct *wait) {
  DriverPutPrompt("   Active Link Wait Struct:\n");
  GetMallocChar("      Continue Button Title (): ", "Continue", &wait->continueButtonTitle);
}

/* One row per action kind: the reader of the kind's record (null where the
 * kind asks nothing more). A kind without a row reads nothing more. */
template <typename Action>
struct ActionReadRow {
  uint32_t kind;
  void (*read)(Action *action);
};

using FilterAction = QZFilterActionStruct;
using LinkAction = QZActiveLinkActionStruct;

const ActionReadRow<FilterAction> kFilterActionReaders[] = {
    {QZ_FILTER_ACTION_NOTIFY, [](FilterAction *a) { GetQZFilterActionNotify(&a->u.notify); }},
    {QZ_FILTER_ACTION_MESSAGE, [](FilterAction *a) { GetQZFilterStatusStruct(&a->u.message); }},
    {QZ_FILTER_ACTION_LOG, [](FilterAction *a) { GetMallocChar("   Log file name (): ", "", &a->u.logFile); }},
    {QZ_FILTER_ACTION_SET_FIELDS, [](FilterAction *a) { GetQZSetFieldsAction(&a->u.setFields); }},
    {QZ_FILTER_ACTION_PROCESS, [](FilterAction *a) { GetMallocChar("   Process (): ", "", &a->u.process); }},
    {QZ_FILTER_ACTION_PUSH_FIELDS, [](FilterAction *a) { GetQZPushFieldsAction(&a->u.pushFields); }},
    {QZ_FILTER_ACTION_SQL, [](FilterAction *a) { GetQZSQLStruct(&a->u.sqlCommand); }},
    {QZ_FILTER_ACTION_GOTO_ACTION, [](FilterAction *a) { GetQZGotoActionStruct(&a->u.gotoAction); }},
    {QZ_FILTER_ACTION_CALL_GUIDE, [](FilterAction *a) { GetQZCallGuideStruct(&a->u.callGuide); }},
    {QZ_FILTER_ACTION_EXIT_GUIDE, [](FilterAction *a) { GetQZExitGuideStruct(&a->u.exitGuide); }},
    {QZ_FILTER_ACTION_GOTO_GUIDE_LABEL, [](FilterAction *a) { GetQZGotoGuideLabel(&a->u.gotoGuide); }},
    {QZ_FILTER_ACTION_SERVICE, [](FilterAction *a) { GetQZServiceActionStruct(&a->u.serviceAction); }},
};

const ActionReadRow<LinkAction> kActiveLinkActionReaders[] = {
    {QZ_ACTIVE_LINK_ACTION_MACRO, [](LinkAction *a) { GetQZActiveLinkMacroStruct(&a->u.macro); }},
    {QZ_ACTIVE_LINK_ACTION_SET_FIELDS, [](LinkAction *a) { GetQZSetFieldsAction(&a->u.setFields); }},
    {QZ_ACTIVE_LINK_ACTION_PROCESS, [](LinkAction *a) { GetMallocChar("   Command string (): ", "", &a->u.process); }},
    {QZ_ACTIVE_LINK_ACTION_MESSAGE, [](LinkAction *a) { GetQZMessageStruct(&a->u.message); }},
    {QZ_ACTIVE_LINK_ACTION_FIELD_CHARACTERISTICS,
     [](LinkAction *a) { GetQZFieldCharacteristics(&a->u.characteristics); }},
    {QZ_ACTIVE_LINK_ACTION_DDE, [](LinkAction *a) { GetQZDDEStruct(&a->u.dde); }},
    {QZ_ACTIVE_LINK_ACTION_PUSH_FIELDS, [](LinkAction *a) { GetQZPushFieldsAction(&a->u.pushFields); }},
    {QZ_ACTIVE_LINK_ACTION_SQL, [](LinkAction *a) { GetQZSQLStruct(&a->u.sqlCommand); }},
    {QZ_ACTIVE_LINK_ACTION_AUTOMATION, [](LinkAction *a) { GetQZAutomationStruct(&a->u.automation); }},
    {QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG, [](LinkAction *a) { GetQZOpenDlgStruct(&a->u.openDlg); }},
    {QZ_ACTIVE_LINK_ACTION_COMMIT_CHANGES, nullptr},
    {QZ_ACTIVE_LINK_ACTION_CLOSE_WINDOW, [](LinkAction *a) { GetQZCloseWndStruct(&a->u.closeWnd); }},
    {QZ_ACTIVE_LINK_ACTION_CALL_GUIDE, [](LinkAction *a) { GetQZCallGuideStruct(&a->u.callGuide); }},
    {QZ_ACTIVE_LINK_ACTION_EXIT_GUIDE, [](LinkAction *a) { GetQZExitGuideStruct(&a->u.exitGuide); }},
    {QZ_ACTIVE_LINK_ACTION_GOTO_GUIDE_LABEL, [](LinkAction *a) { GetQZGotoGuideLabel(&a->u.gotoGuide); }},
    {QZ_ACTIVE_LINK_ACTION_WAIT, [](LinkAction *a) { GetQZWaitStruct(&a->u.waitAction); }},
    {QZ_ACTIVE_LINK_ACTION_GOTO_ACTION, [](LinkAction *a) { GetQZGotoActionStruct(&a->u.gotoAction); }},
    {QZ_ACTIVE_LINK_ACTION_SERVICE, [](LinkAction *a) { GetQZServiceActionStruct(&a->u.serviceAction); }},
};

template <typename Action, size_t N>
void ReadActionByKind(Action *action, const ActionReadRow<Action> (&rows)[N]) {
  for (const ActionReadRow<Action> &row : rows) {
    if (row.kind == action->action && row.read != nullptr) row.read(action);
  }
}

}  // namespace

void GetQZFilterStatusStruct(QZFilterStatusStruct *status) {
  DriverPutPrompt("Status Struct:\n");
  status->messageType = GetUnsignedInt("   Note, Warning, or Error (0, 1, 2) (2) : ", 2);
  status->messageNum = GetLong32("   Message number (0): ", 0);
  GetMallocChar("   Message text (): ", "", &status->messageText);
}

void GetQZMessageStruct(QZMessageStruct *message) {
  DriverPutPrompt("Status Struct:\n");
  message->messageType =
      GetUnsignedInt("   Note, Warning, Error, Prompt, Accessible hint or Tooltip (0, 1, 2, 5, 6, 7) (2) : ", 2);
  message->messageNum = GetLong32("   Message number (10000): ", 10000);
  GetMallocChar("   Message text (): ", "", &message->messageText);
  message->usePromptingPane = GetQZBoolean("   Use Prompting Pane? (T): ", QZ_TRUE);
}

void GetQZFilterActionStruct(QZFilterActionStruct *action) {
  memset(action, 0, sizeof *action);
  DriverPutPrompt("Filter Action Struct:\n");
  action->action = GetUnsignedInt(
      "   Notify, Message, Log, Fields, Process, Push, SQL, Goto Action,\n"
      "   Call Guide, Exit Guide, Goto Guide Label, Service (1-12): ",
      0);
  ReadActionByKind(action, kFilterActionReaders);
}

void GetQZActiveLinkActionStruct(QZActiveLinkActionStruct *action) {
  memset(action, 0, sizeof *action);
  DriverPutPrompt("Active Link Action Struct:\n");
  action->action = GetUnsignedInt(
      "   Macro, Fields, Process, Message, Field Characteristics, DDE, Push, SQL,\n"
      "   Automation, Open Dialog, Commit Changes, Close Window, Call Guide,\n"
      "   Exit Guide, Goto Guide, Wait, Goto Action, Service (1-18): ",
      0);
  ReadActionByKind(action, kActiveLinkActionReaders);
}

void GetQZFilterActionList(bool ifActions, QZFilterActionList *list) {
  list->filterActionList =
      ifActions ? ReadCounted<QZFilterActionStruct>("Number of actions for the filter (1): ", 1, &list->numItems)
                : ReadCounted<QZFilterActionStruct>("Number of elses for the filter (0): ", 0, &list->numItems);
  for (QZULong32 i = 0; list->filterActionList != nullptr && i < list->numItems; ++i) {
    GetQZFilterActionStruct(&list->filterActionList[i]);
  }
}

void GetQZActiveLinkActionList(bool ifActions, QZActiveLinkActionList *list) {
  list->activeLinkActionList =
      ifActions
          ? ReadCounted<QZActiveLinkActionStruct>("Number of actions for the active link (1): ", 1, &list->numItems)
          : ReadCounted<QZActiveLinkActionStruct>("Number of elses for the active link (0): ", 0, &list->numItems);
  for (QZULong32 i = 0; list->activeLinkActionList != nullptr && i < list->numItems; ++i) {
    GetQZActiveLinkActionStruct(&list->activeLinkActionList[i]);
  }
}
