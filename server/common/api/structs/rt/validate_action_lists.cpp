/*
 * Validators of the action lists of filters, escalations and active links,
 * and of each action by its kind. Escalations run without a user, so they
 * cannot show messages or drive guides; the else list of an escalation
 * cannot log either.
 */
#include "qzapi_validate_actions.h"
#include "structs/rt/validate.h"
#include "structs/rt/validate_action.h"

using namespace qz::validate;
using namespace qz::validate::action;

namespace {

constexpr QZULong32 kMaxFilterActionKind = QZ_FILTER_ACTION_SERVICE;
constexpr QZULong32 kMaxActiveLinkActionKind = QZ_ACTIVE_LINK_ACTION_SERVICE;
constexpr QZULong32 kMaxProcessCommand = 4096;
constexpr QZULong32 kMaxLogFile = 255;
// Types 0, 1 and 2 pass for a filter message; the active-link check lists its kinds by name
// instead and accepts more of them.
constexpr QZULong32 kMaxFilterMessageType = 2;
constexpr QZULong32 kMaxFilterMessage = 255;
constexpr QZULong32 kMaxActiveLinkMessage = 4095;
constexpr QZLong32 kMaxReservedMessageNumber = 9999;
constexpr QZULong32 kMaxNotifyMechanism = 99;
constexpr QZULong32 kMaxNotifyPriority = 10;
constexpr QZULong32 kMaxNotifyText = 255;
constexpr QZULong32 kMaxNotifyFieldListType = 3;
// Counted in plain bytes with strlen, unlike the other limits here, which are measured in the
// server's code set.
constexpr std::size_t kMaxNotifyAdvancedBytes = 255;
constexpr QZULong32 kMaxMacroParmValue = 255;
constexpr QZULong32 kMaxCharMenu = 254;

/* Message numbers 0 to 9999 belong to the system. */
inline bool ReservedMessageNumber(QZLong32 number) {
  // The number is signed, and a negative one is not reserved: 9999 is refused, while 10000 and -1
  // pass.
  return number >= 0 && number <= kMaxReservedMessageNumber;
}

// Shared by the process actions of filters and active links, so both keep one limit: a command of
// 4096 passes, while 4097, an empty text or a null pointer fails.
inline bool BadProcessCommand(const char *command) {
  return BadRequiredText(command, kMaxProcessCommand);
}

/* The advanced texts of a notification, each with its own message. */
struct AdvancedText {
  // A pointer to member lets one loop in CheckNotify measure every text of the structure, so
  // covering a further text takes only a new row in the table.
  char *QZFilterActionNotifyAdvanced::*member;
  QZLong32 message;
};
// The order of the rows is the order of the checks: when both from and cc are too long, only 8974
// is reported.
constexpr AdvancedText kAdvancedTexts[] = {
    {&QZFilterActionNotifyAdvanced::from, 8974},
    {&QZFilterActionNotifyAdvanced::replyTo, 8975},
    {&QZFilterActionNotifyAdvanced::cc, 8976},
    {&QZFilterActionNotifyAdvanced::bcc, 8977},
    {&QZFilterActionNotifyAdvanced::organization, 8978},
    {&QZFilterActionNotifyAdvanced::mailboxName, 8979},
    {&QZFilterActionNotifyAdvanced::headerTemplate, 8737},
    {&QZFilterActionNotifyAdvanced::footerTemplate, 8738},
    {&QZFilterActionNotifyAdvanced::contentTemplate, 8739},
};

// Checks a notification and also changes it: a missing subject becomes an empty text, and the
// field list is released when its type is 0. The caller must therefore own the structure and its
// members in the form the release routines expect.
int CheckNotify(QZFilterActionNotify *notify, QZStatusList *status) {
  // Done before any check, so the subject is never null when it is measured below. The new text
  // stays in the structure even when a later check fails.
  if (!FillEmptyText(notify->subjectText)) return AddError(status, kMsgNoMemory);
  // Valid mechanisms are 1 to 99. The priority below differs in that 0 is accepted as well, up to
  // 10.
  if (notify->notifyMechanism == 0 || notify->notifyMechanism > kMaxNotifyMechanism)
    return AddError(status, kMsgNotifyMechanism);
  if (notify->notifyPriority > kMaxNotifyPriority) return AddError(status, kMsgNotifyPriority);
  // The user may be missing; only a present text above 255 is refused.
  if (notify->user != nullptr && qzstrlen(notify->user) > kMaxNotifyText)
    return AddError(status, kMsgNotifyUser);
  // Only a null pointer fails here. An empty text passes, and no length is checked.
  if (notify->notifyText == nullptr) return AddError(status, kMsgNotifyText);
  if (qzstrlen(notify->subjectText) > kMaxNotifyText) return AddError(status, kMsgNotifySubject);
  if (notify->fieldIdListType > kMaxNotifyFieldListType) return AddError(status, kMsgNotifyFieldListType);
  // Type 0 ends the check with success at this point, so the advanced texts are measured only for
  // types 1 to 3.
  if (notify->fieldIdListType == 0) {
    /* No fields are sent: the list is dropped (and released). */
    FreeQZInternalIdList(&notify->fieldIdList, QZ_FALSE);
    // Count and pointer are cleared together: a later release of the action must not meet the
    // released items again, and a count left above 0 would describe a list without an array.
    notify->fieldIdList.numItems = 0;
    notify->fieldIdList.internalIdList = nullptr;
    return 0;
  }
  // The advanced block is optional, and so is each text in it: LongerThanBytes lets null pass. The
  // first text above 255 bytes ends the loop with its own message.
  if (notify->notifyAdvanced != nullptr) {
    for (const AdvancedText &t : kAdvancedTexts) {
      if (LongerThanBytes(notify->notifyAdvanced->*t.member, kMaxNotifyAdvancedBytes))
        return AddError(status, t.message);
    }
  }
  return 0;
}

int CheckFilterMessage(const QZFilterStatusStruct &message, QZBoolean isEscalation,
                       QZStatusList *status) {
  // Tested before the content, so an escalation gets message 46 however well formed the message
  // is.
  if (isEscalation) return AddError(status, kMsgEscalationCannot);
  if (message.messageType > kMaxFilterMessageType) return AddError(status, kMsgMessageType);
  if (ReservedMessageNumber(message.messageNum)) return AddError(status, kMsgMessageNumber);
  // The text must be present but may be empty; 255 is the longest accepted.
  if (message.messageText == nullptr || qzstrlen(message.messageText) > kMaxFilterMessage)
    return AddError(status, kMsgMessageText);
  return 0;
}

// Checks a macro and fills in missing parameter values. With both an empty macro name and an
// unnamed parameter, the result is 199 for the parameter, and 196 is not added.
int CheckMacro(QZActiveLinkMacroStruct *macro, QZStatusList *status) {
  /* A missing name or text is reported only when every parameter passed. */
  bool incomplete = macro->macroName[0] == '\0' || IsEmptyText(macro->macroText);
  QZMacroParmList &parms = macro->macroParms;
  // Must come before the loop, which would otherwise index a null array. A macro without
  // parameters passes.
  if (CountWithoutArray(parms.numItems, parms.macroParmList)) return AddError(status, kMsgCountWithoutArray);
  for (QZULong32 i = 0; i < parms.numItems; ++i) {
    QZMacroParmStruct &parm = parms.macroParmList[i];
    if (parm.name[0] == '\0') return AddError(status, kMsgMacroParmName);
    // A missing value is legal and becomes an empty text, which also means the length check on the
    // next line has a text to measure. Values filled before a later parameter fails stay in place.
    if (!FillEmptyText(parm.value)) return AddError(status, kMsgNoMemory);
    if (qzstrlen(parm.value) > kMaxMacroParmValue) return AddError(status, kMsgMacroParmValue);
  }
  return incomplete ? AddError(status, kMsgMacro) : 0;
}

// Follows the filter check in its rules on number and text, but allows up to 4095 instead of 255
// and accepts only the types listed in the switch.
int CheckActiveLinkMessage(const QZMessageStruct &message, QZStatusList *status) {
  switch (message.messageType) {
    case QZ_MESSAGE_TYPE_NOTE:
    case QZ_MESSAGE_TYPE_WARNING:
    case QZ_MESSAGE_TYPE_ERROR:
    case QZ_MESSAGE_TYPE_PROMPT:
    case QZ_MESSAGE_TYPE_ACCESSIBLE:
    case QZ_MESSAGE_TYPE_TOOLTIP:
      break;
    default:
      return AddError(status, kMsgMessageType);
  }
  if (ReservedMessageNumber(message.messageNum)) return AddError(status, kMsgMessageNumber);
  if (message.messageText == nullptr || qzstrlen(message.messageText) > kMaxActiveLinkMessage)
    return AddError(status, kMsgMessageText);
  return 0;
}

// Checks a change of field characteristics in a fixed order, first failure wins. The only change
// it makes to the structure itself is the menu text filled in at the end.
int CheckFieldCharacteristics(QZFieldCharacteristics *chars, QZStatusList *status) {
  if (chars->fieldId == 0) return AddError(status, kMsgCharFieldId);
  if (chars->charMenu != nullptr && qzstrlen(chars->charMenu) > kMaxCharMenu)
    return AddError(status, kMsgServerOrNameTooLong);
  // Other checks stop at any result but 0; this one stops only at an error. A warning from the
  // property list is not passed on, so the function can still return 0.
  int rc = ValidateQZPropList(&chars->props, QZ_TRUE, status);
  if (Failed(rc)) return rc;
  // Focus is 0 or 1, and the access option is 0 to 3.
  if (chars->focus > 1) return AddError(status, kMsgFocus);
  if (chars->accessOption > 3) return AddError(status, kMsgAccessOption);
  // Comes last, so a structure refused by an earlier check keeps its null menu.
  if (!FillEmptyText(chars->charMenu)) return AddError(status, kMsgNoMemory);
  return 0;
}

}  // namespace

// Picks the check by the kind of action and looks only at the data belonging to that kind. The two
// flags change what is allowed: isEscalation refuses messages and guide actions, and isElseList
// matters only together with it, for logging.
int ValidateQZFilterActionStruct(QZFilterActionStruct *action, QZBoolean isEscalation,
                                 QZBoolean isElseList, QZStatusList *status) {
  if (action == nullptr)
    return AddError(status, isEscalation ? kMsgEscalationActionMissing : kMsgFilterActionMissing);
  switch (action->action) {
    case QZ_FILTER_ACTION_NOTIFY:
      return CheckNotify(&action->u.notify, status);
    case QZ_FILTER_ACTION_MESSAGE:
      return CheckFilterMessage(action->u.message, isEscalation, status);
    case QZ_FILTER_ACTION_LOG:
      // Both flags are needed: an escalation may log from its main list, and a filter may log from
      // either list.
      if (isEscalation && isElseList) return AddError(status, kMsgEscalationCannot);
      // A missing log file name passes; only one above 255 is refused.
      if (action->u.logFile != nullptr && qzstrlen(action->u.logFile) > kMaxLogFile)
        return AddError(status, kMsgPathTooLong);
      return 0;
    case QZ_FILTER_ACTION_SET_FIELDS:
      return ValidateQZSetFieldsAction(&action->u.setFields, status);
    case QZ_FILTER_ACTION_PROCESS:
      return BadProcessCommand(action->u.process) ? AddError(status, kMsgCommandBad) : 0;
    case QZ_FILTER_ACTION_PUSH_FIELDS:
      return ValidateQZPushFieldsAction(&action->u.pushFields, status);
    case QZ_FILTER_ACTION_SQL:
      return ValidateQZSQLStruct(&action->u.sqlCommand, status);
    case QZ_FILTER_ACTION_GOTO_ACTION:
      return ValidateQZGotoActionStruct(&action->u.gotoAction, status);
    case QZ_FILTER_ACTION_CALL_GUIDE:
      // The refusal comes before the guide check, which may write a server name into the structure
      // and would add its own messages.
      if (isEscalation) return AddError(status, kMsgEscalationKind);
      return ValidateQZCallGuide(&action->u.callGuide, QZ_CALL_GUIDE_CONTEXT_FILTER, status);
    case QZ_FILTER_ACTION_EXIT_GUIDE:
      // Leaving a guide carries no data to check, so only the escalation rule applies.
      return isEscalation ? AddError(status, kMsgEscalationKind) : 0;
    case QZ_FILTER_ACTION_GOTO_GUIDE_LABEL:
      if (isEscalation) return AddError(status, kMsgEscalationKind);
      return ValidateQZGotoGuideLabel(&action->u.gotoGuide, status);
    case QZ_FILTER_ACTION_SERVICE:
      return ValidateQZSvcActionStruct(&action->u.serviceAction, status);
    default:
      // Kinds without a case end here, which means a new kind is refused until it gets one.
      return AddError(status, isEscalation ? kMsgEscalationKind : kMsgFilterActionKind);
  }
}

int ValidateQZFilterActionList(QZFilterActionList *list, QZBoolean isEscalation, QZBoolean isElseList,
                               QZStatusList *status) {
  int rc = 0;
  // The arguments are evaluated before ListHead can test the list, hence the null guard on the
  // array. A null or empty list is an error here, with 284 for escalations and 116 for filters.
  if (ListHead(list, list == nullptr ? nullptr : list->filterActionList,
               isEscalation ? kMsgEscalationActionMissing : kMsgFilterActionMissing, status, &rc))
    return rc;
  // The count is limited before any action is visited; exactly QZ_MAX_ACTIONS passes.
  if (list->numItems > QZ_MAX_ACTIONS) return AddError(status, kMsgTooManyActions);
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    rc = ValidateQZFilterActionStruct(&list->filterActionList[i], isEscalation, isElseList, status);
    // The first failing action ends the walk, and its result is returned without an extra entry
    // for the list. Actions already visited may have had texts filled in.
    if (rc != 0) return rc;
  }
  return 0;
}

// Counterpart of the filter dispatch, without flags. Several branches may modify the action, for
// example by filling empty texts for macros and DDE requests.
int ValidateQZActiveLinkActionStruct(QZActiveLinkActionStruct *action, QZStatusList *status) {
  if (action == nullptr) return AddError(status, kMsgActiveLinkActionMissing);
  switch (action->action) {
    case QZ_ACTIVE_LINK_ACTION_MACRO:
      return CheckMacro(&action->u.macro, status);
    case QZ_ACTIVE_LINK_ACTION_SET_FIELDS:
      return ValidateQZSetFieldsAction(&action->u.setFields, status);
    case QZ_ACTIVE_LINK_ACTION_PROCESS:
      return BadProcessCommand(action->u.process) ? AddError(status, kMsgCommandBad) : 0;
    case QZ_ACTIVE_LINK_ACTION_MESSAGE:
      return CheckActiveLinkMessage(action->u.message, status);
    case QZ_ACTIVE_LINK_ACTION_FIELD_CHARACTERISTICS:
      return CheckFieldCharacteristics(&action->u.characteristics, status);
    case QZ_ACTIVE_LINK_ACTION_DDE:
      return ValidateQZDDEStruct(&action->u.dde, status);
    case QZ_ACTIVE_LINK_ACTION_PUSH_FIELDS:
      return ValidateQZPushFieldsAction(&action->u.pushFields, status);
    case QZ_ACTIVE_LINK_ACTION_SQL:
      return ValidateQZSQLStruct(&action->u.sqlCommand, status);
    case QZ_ACTIVE_LINK_ACTION_AUTOMATION:
      return ValidateQZAutomationStruct(&action->u.automation, status);
    case QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG:
      return ValidateQZOpenDlgStruct(&action->u.openDlg, status);
    // These kinds have nothing to check and pass.
    case QZ_ACTIVE_LINK_ACTION_COMMIT_CHANGES:
    case QZ_ACTIVE_LINK_ACTION_CLOSE_WINDOW:
    case QZ_ACTIVE_LINK_ACTION_EXIT_GUIDE:
      return 0;
    case QZ_ACTIVE_LINK_ACTION_CALL_GUIDE:
      // With this context an empty server name is not replaced, so it fails, whereas a filter's is
      // filled in.
      return ValidateQZCallGuide(&action->u.callGuide, QZ_CALL_GUIDE_CONTEXT_ACTIVE_LINK, status);
    case QZ_ACTIVE_LINK_ACTION_GOTO_GUIDE_LABEL:
      return ValidateQZGotoGuideLabel(&action->u.gotoGuide, status);
    case QZ_ACTIVE_LINK_ACTION_WAIT:
      return ValidateQZWait(&action->u.waitAction, status);
    case QZ_ACTIVE_LINK_ACTION_GOTO_ACTION:
      return ValidateQZGotoActionStruct(&action->u.gotoAction, status);
    case QZ_ACTIVE_LINK_ACTION_SERVICE:
      // The active-link structure is a type of its own, so it needs this separate entry point to
      // the shared service rules.
      return ValidateActiveLinkSvcAction(&action->u.serviceAction, status);
    default:
      return AddError(status, kMsgActiveLinkActionKind);
  }
}

int ValidateQZActiveLinkActionList(QZActiveLinkActionList *list, QZStatusList *status) {
  int rc = 0;
  // Same guard as for filter lists: a null list must not be dereferenced while the arguments are
  // built.
  if (ListHead(list, list == nullptr ? nullptr : list->activeLinkActionList, kMsgActiveLinkActionMissing,
               status, &rc))
    return rc;
  if (list->numItems > QZ_MAX_ACTIONS) return AddError(status, kMsgTooManyActions);
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    // Stops at the first failure and returns that action's own result.
    rc = ValidateQZActiveLinkActionStruct(&list->activeLinkActionList[i], status);
    if (rc != 0) return rc;
  }
  return 0;
}
