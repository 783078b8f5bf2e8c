/*
 * Validators of names, of the control record and of entry ids.
 *
 * The control-record validator also makes the record's session the calling
 * thread's current session, so every later length check of the same call
 * measures in that session's server code set.
 */
#include <cstring>

#include "runtime/codeset.h"
#include "runtime/current_context.h"
#include "runtime/runtime_context.h"
#include "structs/rt/validate.h"
#include "base/qz_messages.h"

using qz::runtime::MakeRuntimeContextCurrent;

using namespace qz::validate;

namespace {

enum : QZLong32 {
  kMsgNoNonEmptyPart = QZ_MSG_ENTRY_ID_EMPTY,
  // Used only between the two entry id functions: the check of a single part returns it, and the
  // list check replaces it with kMsgEntryIdPartTooLong before reporting.
  kMsgPartTooLong = 101,
  kMsgOutputMissing = QZ_MSG_OUTPUT_MISSING,
  kMsgEmptyEntryIdList = QZ_MSG_EMPTY_ENTRY_ID_LIST,
  kMsgEntryIdPartTooLong = QZ_MSG_ENTRY_ID_PART_TOO_LONG,
  kMsgNoUser = QZ_MSG_NO_USER,
  kMsgNoServer = QZ_MSG_NO_SERVER,
  kMsgBadCharSet = QZ_MSG_UNKNOWN_LOCALE_CODE_SET,
};

constexpr QZULong32 kMaxPassword = 30;
constexpr QZULong32 kMaxAuthString = 2047;

/* Required-or-optional name with a length limit. */
int CheckName(const char *name, QZBoolean allowEmpty, QZULong32 limit, QZStatusList *status) {
  // Emptiness is settled before the length, so an allowed empty name never reaches the length
  // check.
  if (IsEmptyText(name)) return allowEmpty ? 0 : AddError(status, kMsgEmptyName);
  if (TooLong(name, limit)) return AddError(status, kMsgNameTooLong);
  return 0;
}

}  // namespace

int ValidateQZNameType(const char *name, QZBoolean allowEmpty, QZStatusList *status) {
  return CheckName(name, allowEmpty, kMaxName, status);
}

int ValidateQZAccessNameType(const char *name, QZBoolean allowEmpty, QZStatusList *status) {
  return CheckName(name, allowEmpty, kMaxName, status);
}

int ValidateQZServerNameType(const char *name, QZBoolean allowEmpty, QZStatusList *status) {
  return CheckName(name, allowEmpty, kMaxServerName, status);
}

int ValidateQZLocaleType(const char *locale, QZBoolean allowEmpty, QZStatusList *status) {
  // Locale names share the length limit of server names.
  return CheckName(locale, allowEmpty, kMaxServerName, status);
}

int ValidateQZEntryIdType(const char *part, QZBoolean allowEmpty) {
  // A null part is refused even when allowEmpty is set; the flag only admits an empty string. The
  // function has no status list and returns a bare message number, which leaves the reporting to
  // its caller.
  if (part == nullptr || (part[0] == '\0' && !allowEmpty)) return kMsgNoNonEmptyPart;
  if (qzstrlen(part) > kMaxEntryIdPart) return kMsgPartTooLong;
  return 0;
}

/* ---- control record ---- */

int ValidateQZControlStruct(QZControlStruct *control, QZStatusList *status) {
  qz::runtime::ContextUse use(control);
  // The session must be current before the first length check, because lengths are measured in its
  // code set. This call therefore also comes before the null test of the control record.
  RuntimeSessionContext *session = MakeRuntimeContextCurrent(control, status);
  // Without a session the result is fatal, and no message is added at this point. A null control
  // record gets kMsgNoUser only if a session was obtained for it.
  if (session == nullptr) return QZ_RETURN_FATAL;
  if (control == nullptr) return AddError(status, kMsgNoUser);
  /* A text that fills its whole array has no terminator: too long. */
  if (!Terminated(control->user)) return AddError(status, kMsgNameTooLong, "User");
  // An empty user name is accepted when the session has another source for it.
  if (control->user[0] == '\0' && session->userNameSource == nullptr)
    return AddError(status, kMsgNoUser);
  if (TooLong(control->user, kMaxName)) return AddError(status, kMsgNameTooLong, "User");
  if (FixedTooLong(control->password, kMaxPassword))
    return AddError(status, kMsgNameTooLong, "Password");
  if (FixedTooLong(control->authString, kMaxAuthString))
    return AddError(status, kMsgNameTooLong, "Authentication String");
  if (control->server[0] == '\0') return AddError(status, kMsgNoServer);
  const char *charSet = control->localeInfo.charSet;
  // The order of the conditions matters: the code set is looked up only once the text is known to
  // be terminated and not empty. An empty character set passes, and a negative lookup result means
  // that the set is unknown.
  if (!Terminated(control->localeInfo.charSet) || (charSet[0] != '\0' && mbCheckCodeSet(charSet) < 0))
    return AddError(status, kMsgBadCharSet);
  return 0;
}

int ValidateQZControlAndName(QZControlStruct *control, const char *name, QZBoolean allowEmpty,
                             QZStatusList *status) {
  // This object lives until the function returns, so it still covers the name check that runs
  // after the control check has ended its own use. The other combined validators below do the
  // same.
  qz::runtime::ContextUse use(control);
  // The control record comes first because it makes the session current, and the name must be
  // measured in that session's code set.
  int result = ValidateQZControlStruct(control, status);
  if (Failed(result)) return result;
  return ValidateQZNameType(name, allowEmpty, status);
}

int ValidateQZControlAndAccessName(QZControlStruct *control, const char *name, QZBoolean allowEmpty,
                                   QZStatusList *status) {
  qz::runtime::ContextUse use(control);
  int result = ValidateQZControlStruct(control, status);
  if (Failed(result)) return result;
  return ValidateQZAccessNameType(name, allowEmpty, status);
}

int ValidateQZControlSetNames(QZControlStruct *control, const char *name, const char *newName,
                              QZStatusList *status) {
  qz::runtime::ContextUse use(control);
  int result = ValidateQZControlStruct(control, status);
  if (Failed(result)) return result;
  // The existing name is required, while the new name may be empty.
  result = ValidateQZNameType(name, QZ_FALSE, status);
  if (Failed(result)) return result;
  return ValidateQZNameType(newName, QZ_TRUE, status);
}

int ValidateQZControlNameGetList(QZControlStruct *control, const char *name, QZBoolean outputMissing,
                                 QZStatusList *status) {
  qz::runtime::ContextUse use(control);
  int result = ValidateQZControlAndName(control, name, QZ_TRUE, status);
  if (Failed(result)) return result;
  // The caller has already worked out whether an output argument is missing. It is reported last,
  // so a bad control record or name takes precedence.
  if (outputMissing) return AddError(status, kMsgOutputMissing);
  // Returning the result instead of 0 passes on a nonzero code that Failed did not treat as a
  // failure.
  return result;
}

int ValidateQZControlAccessNameGetList(QZControlStruct *control, const char *name,
                                       QZBoolean outputMissing, QZStatusList *status) {
  qz::runtime::ContextUse use(control);
  int result = ValidateQZControlAndAccessName(control, name, QZ_TRUE, status);
  if (Failed(result)) return result;
  // As in the list call for plain names, a missing output argument is reported only after the
  // control record and the access name have passed.
  if (outputMissing) return AddError(status, kMsgOutputMissing);
  return result;
}

/* ---- entry ids ---- */

int ValidateQZEntryIdList(const QZEntryIdList *entryId, QZBoolean allowEmpty, QZStatusList *status) {
  if (EmptyList(entryId)) {
    if (!allowEmpty) return AddError(status, kMsgEmptyEntryIdList);
  } else if (CountWithoutArray(entryId->numItems, entryId->entryIdList)) {
    return AddError(status, kMsgCountWithoutArray);
  }
  bool anyPart = false;
  QZULong32 count = entryId == nullptr ? 0 : entryId->numItems;
  for (QZULong32 i = 0; i < count; ++i) {
    const QZEntryIdType &part = entryId->entryIdList[i];
    /* A part that fills its whole array has no room for a terminator. */
    if (!Terminated(part)) return AddError(status, kMsgEntryIdPartTooLong);
    // The strict call comes first so that only a part with text sets anyPart. An empty part is
    // then tried again with empty allowed and passes without setting it. The parts "" and "A1" are
    // therefore accepted together, while "" and "" end in kMsgNoNonEmptyPart after the loop.
    int rc = ValidateQZEntryIdType(part, QZ_FALSE);
    if (rc == kMsgNoNonEmptyPart) rc = ValidateQZEntryIdType(part, QZ_TRUE);
    else if (rc == 0) anyPart = true;
    if (rc == kMsgPartTooLong) return AddError(status, kMsgEntryIdPartTooLong);
  }
  if (!anyPart) return AddError(status, kMsgNoNonEmptyPart);
  return 0;
}

int ValidateQZEntryIdListList(const QZEntryIdListList *list, QZBoolean allowEmpty,
                              QZStatusList *status) {
  int result;
  if (ListHead(list, list == nullptr ? nullptr : list->entryIdListList,
               allowEmpty ? 0 : kMsgEmptyEntryIdList, status, &result))
    return result;
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    // allowEmpty applies only to the outer list. Each entry id inside it must have at least one
    // part with text, and the first one that fails ends the check.
    result = ValidateQZEntryIdList(&list->entryIdListList[i], QZ_FALSE, status);
    if (result != 0) return result;
  }
  return 0;
}
