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
#include "structs/validate.h"

namespace qz {
namespace validate {
namespace action {

/* Message numbers of the action and assignment validators. */
enum : QZLong32 {
  kMsgEscalationCannot = 46,
  kMsgServerOrNameTooLong = 103,
  kMsgPathTooLong = 109,
  kMsgFilterActionMissing = 116,
  kMsgCommandBad = 117,
  kMsgWindowMode = 118,
  kMsgFilterActionKind = 135,
  kMsgNotifyMechanism = 136,
  kMsgMessageType = 137,
  kMsgMessageNumber = 138,
  kMsgArithMissing = 145,
  kMsgArithOperation = 146,
  kMsgFormNameEmpty = 151,
  kMsgNoMemory = 154,
  kMsgServerNameEmpty = 159,
  kMsgNotifyText = 162,
  kMsgNotifyFieldListType = 163,
  kMsgStatHistory = 170,
  kMsgTooManyActions = 182,
  kMsgActiveLinkActionMissing = 189,
  kMsgActiveLinkActionKind = 190,
  kMsgAssignKind = 191,
  kMsgAssignListEmpty = 192,
  kMsgAssignListElement = 193,
  kMsgFieldTag = 194,
  kMsgStructMissing = 195,
  kMsgMacro = 196,
  kMsgMacroParmName = 199,
  kMsgMacroParmValue = 200,
  kMsgNotifyUser = 202,
  kMsgNotifyPriority = 204,
  kMsgFocus = 227,
  kMsgAccessOption = 228,
  kMsgFunctionMissing = 229,
  kMsgFunctionCode = 230,
  kMsgFunctionParms = 231,
  kMsgDDEName = 237,
  kMsgDDEItem = 238,
  kMsgDDEAction = 239,
  kMsgDDEMissing = 243,
  kMsgNotifySubject = 254,
  kMsgNoMatchOption = 259,
  kMsgMultiMatchOption = 260,
  kMsgSQLCommand = 261,
  kMsgEscalationActionMissing = 284,
  kMsgMessageText = 291,
  kMsgCharFieldId = 314,
  kMsgServiceMissing = 399,
  kMsgEscalationKind = 422,
  kMsgTargetLocation = 559,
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
  kMsgOpenDlgMissing = 8720,
  kMsgCallGuideMissing = 8721,
  kMsgGuideNameEmpty = 8722,
  kMsgGuideLabel = 8723,
  kMsgGotoTag = 8724,
  kMsgWaitTitle = 8725,
  kMsgCurrencyPart = 8733,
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
