/*
 * Helpers shared by the validators of workflow actions and assignments
 * (validate_action_*.cpp): text checks in the server's code set or in plain
 * bytes, the empty texts put where a text is missing, and the message
 * numbers of the family.
 */
#ifndef QZ_STRUCTS_VALIDATE_ACTION_H
#define QZ_STRUCTS_VALIDATE_ACTION_H

#include <cstring>

#include "qzapi_validate_actions.h"
#include "base/qz_alloc.h"
#include "structs/rt/validate.h"
#include "base/qz_messages.h"

namespace qz {
namespace validate {
namespace action {

/* Message numbers of the action and assignment validators. */
enum : QZLong32 {
  kMsgEscalationCannot = 46,
  kMsgServerOrNameTooLong = QZ_MSG_VALUE_TOO_LONG,
  kMsgPathTooLong = QZ_MSG_VALUE_NOT_VALID,
  kMsgFilterActionMissing = 116,
  kMsgCommandBad = QZ_MSG_EMPTY_TEXT,
  kMsgWindowMode = QZ_MSG_OPTION_OUT_OF_RANGE,
  kMsgFilterActionKind = QZ_MSG_NO_WORKFLOW_ACTION,
  kMsgNotifyMechanism = 136,
  kMsgMessageType = QZ_MSG_BAD_MESSAGE_TYPE,
  kMsgMessageNumber = 138,
  kMsgArithMissing = 145,
  kMsgArithOperation = QZ_MSG_BAD_ARITH_OPERATION,
  kMsgFormNameEmpty = QZ_MSG_SERVICE_FORM_NAME_EMPTY,
  kMsgNoMemory = QZ_MSG_NO_MEMORY,
  kMsgServerNameEmpty = QZ_MSG_SERVER_NAME_EMPTY,
  kMsgNotifyText = QZ_MSG_ALERT_TEXT_EMPTY,
  kMsgNotifyFieldListType = 163,
  kMsgStatHistory = QZ_MSG_BAD_OPERAND_SELECTOR,
  kMsgTooManyActions = QZ_MSG_CONTRADICTORY_OPTIONS,
  kMsgActiveLinkActionMissing = 189,
  kMsgActiveLinkActionKind = QZ_MSG_ACTION_WITHOUT_KIND,
  kMsgAssignKind = 191,
  kMsgAssignListEmpty = 192,
  kMsgAssignListElement = 193,
  kMsgFieldTag = QZ_MSG_BAD_FIELD_REFERENCE_KIND,
  kMsgStructMissing = QZ_MSG_FIELD_REFERENCE_MISSING,
  kMsgMacro = 196,
  kMsgMacroParmName = 199,
  kMsgMacroParmValue = 200,
  kMsgNotifyUser = 202,
  kMsgNotifyPriority = 204,
  kMsgFocus = 227,
  kMsgAccessOption = 228,
  kMsgFunctionMissing = 229,
  kMsgFunctionCode = QZ_MSG_BAD_FUNCTION_CODE,
  kMsgFunctionParms = 231,
  kMsgDDEName = QZ_MSG_BAD_DDE_NAME,
  kMsgDDEItem = QZ_MSG_DDE_ITEM_TOO_LONG,
  kMsgDDEAction = QZ_MSG_BAD_ACTION_CODE,
  kMsgDDEMissing = QZ_MSG_DDE_MISSING,
  kMsgNotifySubject = 254,
  kMsgNoMatchOption = QZ_MSG_BAD_NO_MATCH_OPTION,
  kMsgMultiMatchOption = QZ_MSG_BAD_MULTI_MATCH_OPTION,
  kMsgSQLCommand = QZ_MSG_SQL_COMMAND_EMPTY,
  kMsgEscalationActionMissing = 284,
  kMsgMessageText = QZ_MSG_MESSAGE_TEXT_TOO_LONG,
  kMsgCharFieldId = QZ_MSG_BAD_MENU_FIELD,
  kMsgServiceMissing = 399,
  kMsgEscalationKind = QZ_MSG_ESCALATION_NO_ACTION,
  kMsgTargetLocation = QZ_MSG_TARGET_LOCATION_TOO_LONG,
  kMsgAutomationMissing = 8704,
  kMsgCOMMethodListEmpty = 8705,
  kMsgCOMValue = 8706,
  kMsgCOMName = 8707,
  kMsgCOMId = 8708,
  kMsgCOMMethodElement = 8709,
  kMsgCOMMethodName = 8710,
  kMsgCOMMethodMissing = 8711,
  kMsgCOMParmListEmpty = 8712,
  kMsgCOMParmMissing = 8713,
  kMsgCOMParmElement = 8714,
  kMsgAutomationAction = 8715,
  kMsgOpenDlgMissing = QZ_MSG_OPEN_DLG_MISSING,
  kMsgCallGuideMissing = QZ_MSG_CALL_GUIDE_MISSING,
  kMsgGuideNameEmpty = QZ_MSG_GUIDE_NAME_EMPTY,
  kMsgGuideLabel = 8723,
  kMsgGotoTag = 8724,
  kMsgWaitTitle = 8725,
  kMsgCurrencyPart = QZ_MSG_BAD_CURRENCY_PART,
  kMsgFilterApiInput = 8757,
};

/* A required text that is missing, empty or longer than `limit` in the
 * server's code set. */
inline bool BadRequiredText(const char *text, QZULong32 limit) {
  return IsEmptyText(text) || qzstrlen(text) > limit;
}

/* A required text that is missing, empty or longer than `limit` bytes. */
inline bool BadRequiredBytes(const char *text, std::size_t limit) {
  return IsEmptyText(text) || std::strlen(text) > limit;
}

/* A text that may be missing but, when present, is longer than `limit`
 * bytes. */
inline bool LongerThanBytes(const char *text, std::size_t limit) {
  return text != nullptr && std::strlen(text) > limit;
}

/* Puts a new empty text where `text` is missing. False when memory ran
 * out (the member stays null). */
inline bool FillEmptyText(char *&text) {
  if (text != nullptr) return true;
  text = Strdup("");
  return text != nullptr;
}

/* The service action of an active link: the rules of
 * ValidateQZSvcActionStruct on the active-link form of the structure. */
int ValidateActiveLinkSvcAction(QZActiveLinkSvcActionStruct *service, QZStatusList *status);

}  // namespace action
}  // namespace validate
}  // namespace qz

#endif
