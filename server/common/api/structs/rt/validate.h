/*
 * Shared helpers of the argument validators (the validate_*.cpp files).
 *
 * Every validator reports a problem as one status entry added through the
 * status-list routines and returns 0 or the result of the last entry it
 * added itself (the list's highest message type). The helpers below keep
 * those rules, the measurement of names in the server's code set and the
 * checks of counted lists in one place.
 *
 * Fixed-size names inside structures are measured only up to the size of
 * their array: an array without a terminator counts as too long and is never
 * read past its end.
 */
#ifndef QZ_STRUCTS_VALIDATE_H
#define QZ_STRUCTS_VALIDATE_H

#include <cstddef>
#include <cstring>

#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "base/qz_messages.h"

namespace qz {
namespace validate {

/* Message numbers shared by several validator families. */
enum : QZLong32 {
  kMsgEmptyName = QZ_MSG_EMPTY_NAME,
  kMsgNameTooLong = QZ_MSG_VALUE_TOO_LONG,
  kMsgCountWithoutArray = QZ_MSG_COUNT_WITHOUT_ITEMS,
};

/* Longest accepted texts, in bytes of the server's code set. */
constexpr QZULong32 kMaxName = 254;       /* QZNameType, QZAccessNameType */
constexpr QZULong32 kMaxServerName = 64;  /* QZServerNameType, QZLocaleType */
constexpr QZULong32 kMaxEntryIdPart = 15; /* QZEntryIdType */

/* Adds an ERROR entry with an empty appended text (or `appended`). */
inline int AddError(QZStatusList *status, QZLong32 number, const char *appended = nullptr) {
  return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, number, appended);
}

/* Adds an ERROR entry with `id` appended as unsigned decimal text. */
inline int AddErrorId(QZStatusList *status, QZLong32 number, QZULong32 id) {
  return QZAddErrorMessageId(status, QZ_MESSAGE_TYPE_ERROR, number, id);
}

/* Adds a WARNING entry with an empty appended text. */
inline int AddWarning(QZStatusList *status, QZLong32 number) {
  return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_WARNING, number, nullptr);
}

/* A result that ends a check: 2 (error) or more. */
inline bool Failed(int result) { return result > QZ_RETURN_WARNING; }

inline bool IsEmptyText(const char *text) { return text == nullptr || text[0] == '\0'; }

/* Length of `text` in the server's code set is above `limit`. */
inline bool TooLong(const char *text, QZULong32 limit) { return qzstrlen(text) > limit; }

/* Terminated within its array of N bytes. */
template <std::size_t N>
inline bool Terminated(const char (&name)[N]) {
  return std::memchr(name, '\0', N) != nullptr;
}

/* A fixed-size text that is too long in the server's code set (an
 * unterminated array counts as too long). */
template <std::size_t N>
inline bool FixedTooLong(const char (&text)[N], QZULong32 limit) {
  return !Terminated(text) || qzstrlen(text) > limit;
}

/* ValidateQZNameType / ValidateQZAccessNameType / ValidateQZServerNameType on
 * a name held in a fixed-size array: an unterminated array reports 103
 * without being measured. */
template <std::size_t N>
inline int FixedName(const char (&name)[N], QZBoolean allowEmpty, QZStatusList *status) {
  if (!Terminated(name)) return AddError(status, kMsgNameTooLong);
  return ValidateQZNameType(name, allowEmpty, status);
}
template <std::size_t N>
inline int FixedServerName(const char (&name)[N], QZBoolean allowEmpty, QZStatusList *status) {
  if (!Terminated(name)) return AddError(status, kMsgNameTooLong);
  return ValidateQZServerNameType(name, allowEmpty, status);
}

/* Counted lists: empty (no list or no items) and count without array. */
template <class L>
inline bool EmptyList(const L *list) {
  return list == nullptr || list->numItems == 0;
}
template <class Count, class E>
inline bool CountWithoutArray(Count numItems, const E *items) {
  return numItems > 0 && items == nullptr;
}

/* The common head of a list validator: an empty list is reported with
 * `emptyMessage` (0: passes), a count without array with 165. Returns true
 * when the check ends there, with its result in *result. */
template <class L, class E>
inline bool ListHead(const L *list, const E *items, QZLong32 emptyMessage, QZStatusList *status,
                     int *result) {
  *result = 0;
  if (EmptyList(list)) {
    if (emptyMessage != 0) *result = AddError(status, emptyMessage);
    return true;
  }
  if (CountWithoutArray(list->numItems, items)) {
    *result = AddError(status, kMsgCountWithoutArray);
    return true;
  }
  return false;
}

}  // namespace validate
}  // namespace qz

#endif
