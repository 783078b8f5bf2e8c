/*
 * The text forms of a status history (field 15) and of a diary.
 *
 * Status history: one item per status value, "<time>\x04<user>\x03" for a
 * value the entry reached, "\x03" alone for one it never had. Diary: one
 * item per note, "<time>\x04<user>\x04<text>\x03".
 */
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/qz_messages.h"
#include "entries/entry_document.h"

namespace {

// Turns a list of status changes or of diary notes into one delimited text, and such a text back
// into a list. Each direction makes two passes over the same items: the first checks them and adds
// up the bytes or counts the items, the second fills the block allocated from that result without
// checking again, so the tests of both passes must stay in step. The encoders refuse control bytes
// that the decoders would split at in the wrong place. Results come back in malloc or calloc
// memory that passes to the caller.
constexpr char kItemEnd = '\x03';
constexpr char kSeparator = '\x04';

int AddError(QZStatusList *status, int number) {
  return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, number, "");
}

// The success result of the four members below. An empty list gives 0, but a list that came in
// with entries gives the highest type among them, so a nonzero result need not mean that this call
// failed.
int HighestType(const QZStatusList *status) {
  int highest = 0;
  for (QZULong32 i = 0; i < status->numItems; ++i) {
    if (static_cast<int>(status->statusList[i].messageType) > highest) {
      highest = static_cast<int>(status->statusList[i].messageType);
    }
  }
  return highest;
}

// Bounded, so a user array filled to its limit without a terminator is not read beyond it. Checks,
// size sums and copies all use this length and therefore agree.
size_t UserLength(const char *user) { return strnlen(user, QZ_MAX_ACCESS_NAME_SIZE); }

/* The signed number at the start of an item (the time); stops at the first
 * byte that is not a digit. */
QZTimestamp LeadingTime(const char *item, const char *end) {
  long long value = 0;
  bool negative = false;
  const char *p = item;
  if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  for (; p < end && *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    // Digits past 32 bits are left unread, which keeps the sum far from overflow: "99999999999"
    // stops after ten digits, at 9999999999.
    if (value > 0xFFFFFFFFLL) break;
  }
  return static_cast<QZTimestamp>(negative ? -value : value);
}

// `to` needs room for QZ_MAX_ACCESS_NAME_SIZE + 1 bytes; a longer name is cut so that the
// terminator still fits.
void CopyUser(char *to, const char *from, const char *end) {
  size_t length = static_cast<size_t>(end - from);
  if (length > QZ_MAX_ACCESS_NAME_SIZE) length = QZ_MAX_ACCESS_NAME_SIZE;
  std::memcpy(to, from, length);
  to[length] = '\0';
}

}  // namespace

int CQZXMLEntry::EncodeStatusHistory(const QZStatusHistoryList *history, char **text,
                                     QZStatusList *status) {
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  if (text == nullptr) return AddError(status, QZ_MSG_REQUIRED_POINTER_MISSING);
  *text = nullptr;
  // Nothing to encode is a success with a null text, not an empty string.
  if (history == nullptr || history->numItems == 0 || history->statusHistoryList == nullptr) {
    return HighestType(status);
  }
  size_t size = 1;
  for (QZULong32 i = 0; i < history->numItems; ++i) {
    const QZStatusHistoryStruct &item = history->statusHistoryList[i];
    // A separator in a user name would end the item early when read back.
    if (std::memchr(item.user, kItemEnd, UserLength(item.user)) != nullptr ||
        std::memchr(item.user, kSeparator, UserLength(item.user)) != nullptr) {
      return AddError(status, QZ_MSG_STATUS_HISTORY_TEXT_MALFORMED);
    }
    // An upper bound: 12 for a number of at most ten digits, then the user and two control bytes.
    // Time 1000 with user Ann reserves 17 and writes the 9 bytes of "1000\x04Ann\x03". The empty
    // user alone marks a status never reached, whatever timeVal holds.
    size += item.user[0] == '\0' ? 1 : 12 + UserLength(item.user) + 2;
  }
  char *out = static_cast<char *>(std::malloc(size));
  if (out == nullptr) return AddError(status, QZ_MSG_NO_MEMORY);
  char *p = out;
  for (QZULong32 i = 0; i < history->numItems; ++i) {
    const QZStatusHistoryStruct &item = history->statusHistoryList[i];
    if (item.user[0] != '\0') {
      // The returned length leaves out the terminator, so the separator overwrites it.
      p += std::snprintf(p, 12, "%" PRIu32, static_cast<uint32_t>(item.timeVal));
      *p++ = kSeparator;
      std::memcpy(p, item.user, UserLength(item.user));
      p += UserLength(item.user);
    }
    *p++ = kItemEnd;
  }
  *p = '\0';
  *text = out;
  return HighestType(status);
}

int CQZXMLEntry::EncodeDiary(const QZDiaryList *diary, char **text, QZStatusList *status) {
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  if (text == nullptr) return AddError(status, QZ_MSG_REQUIRED_POINTER_MISSING);
  *text = nullptr;
  if (diary == nullptr || diary->numItems == 0 || diary->diaryList == nullptr) {
    return HighestType(status);
  }
  size_t size = 1;
  for (QZULong32 i = 0; i < diary->numItems; ++i) {
    const QZDiaryStruct &item = diary->diaryList[i];
    // A null note is written as an empty text and reads back as an empty string. A separator
    // inside the note is allowed, because DecodeDiary splits at the first two and leaves later
    // ones in the text.
    const char *note = item.value != nullptr ? item.value : "";
    // An item end in the text, or a separator in the user, would read back
    // as other items than were written.
    if (std::strchr(note, kItemEnd) != nullptr ||
        std::memchr(item.user, kItemEnd, UserLength(item.user)) != nullptr ||
        std::memchr(item.user, kSeparator, UserLength(item.user)) != nullptr) {
      return AddError(status, QZ_MSG_DIARY_TEXT_MALFORMED);
    }
    // There is no short form here: an empty user still gets both separators. Time 5, user Bo and
    // note "hi" write 8 of the 19 bytes counted.
    size += 12 + UserLength(item.user) + std::strlen(note) + 3;
  }
  char *out = static_cast<char *>(std::malloc(size));
  if (out == nullptr) return AddError(status, QZ_MSG_NO_MEMORY);
  char *p = out;
  for (QZULong32 i = 0; i < diary->numItems; ++i) {
    const QZDiaryStruct &item = diary->diaryList[i];
    const char *note = item.value != nullptr ? item.value : "";
    p += std::snprintf(p, 12, "%" PRIu32, static_cast<uint32_t>(item.timeVal));
    *p++ = kSeparator;
    std::memcpy(p, item.user, UserLength(item.user));
    p += UserLength(item.user);
    *p++ = kSeparator;
    size_t length = std::strlen(note);
    std::memcpy(p, note, length);
    p += length;
    *p++ = kItemEnd;
  }
  *p = '\0';
  *text = out;
  return HighestType(status);
}

int CQZXMLEntry::DecodeStatusHistory(const char *text, QZStatusHistoryList *history,
                                     QZStatusList *status) {
  // Emptied ahead of the status check, so even a QZ_RETURN_BAD_STATUS leaves a list of no items.
  if (history != nullptr) history->numItems = 0;
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  if (history == nullptr) return AddError(status, QZ_MSG_REQUIRED_POINTER_MISSING);
  history->statusHistoryList = nullptr;
  if (text == nullptr || *text == '\0') return HighestType(status);
  size_t items = 0;
  for (const char *item = text; *item != '\0';) {
    const char *end = std::strchr(item, kItemEnd);
    if (end == nullptr) return AddError(status, QZ_MSG_STATUS_HISTORY_TEXT_MALFORMED);
    // An item is either bare or holds a separator. The second pass relies on this and uses the
    // separator it finds without a null test.
    if (end != item && std::memchr(item, kSeparator, static_cast<size_t>(end - item)) == nullptr) {
      return AddError(status, QZ_MSG_STATUS_HISTORY_TEXT_MALFORMED);
    }
    ++items;
    item = end + 1;
  }
  // Zeroed memory is the decoded form of a bare item: "\x03" followed by "1000\x04Ann\x03" gives
  // two items, the first with time 0 and an empty user.
  auto *list = static_cast<QZStatusHistoryStruct *>(std::calloc(items, sizeof(QZStatusHistoryStruct)));
  if (list == nullptr) return AddError(status, QZ_MSG_NO_MEMORY);
  size_t index = 0;
  for (const char *item = text; *item != '\0'; ++index) {
    const char *end = std::strchr(item, kItemEnd);
    if (end != item) {
      const char *separator =
          static_cast<const char *>(std::memchr(item, kSeparator, static_cast<size_t>(end - item)));
      list[index].timeVal = LeadingTime(item, separator);
      CopyUser(list[index].user, separator + 1, end);
    }
    item = end + 1;
  }
  history->numItems = static_cast<QZULong32>(items);
  history->statusHistoryList = list;
  return HighestType(status);
}

int CQZXMLEntry::DecodeDiary(const char *text, QZDiaryList *diary, QZStatusList *status) {
  if (diary != nullptr) diary->numItems = 0;
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  if (diary == nullptr) return AddError(status, QZ_MSG_REQUIRED_POINTER_MISSING);
  diary->diaryList = nullptr;
  if (text == nullptr || *text == '\0') return HighestType(status);
  size_t items = 0;
  for (const char *item = text; *item != '\0';) {
    const char *end = std::strchr(item, kItemEnd);
    if (end == nullptr) return AddError(status, QZ_MSG_DIARY_TEXT_MALFORMED);
    const char *first =
        static_cast<const char *>(std::memchr(item, kSeparator, static_cast<size_t>(end - item)));
    // The search ends at this item's end, so a separator of the next note cannot be taken for a
    // missing one here.
    const char *second =
        first == nullptr ? nullptr
                         : static_cast<const char *>(
                               std::memchr(first + 1, kSeparator, static_cast<size_t>(end - first - 1)));
    if (second == nullptr) return AddError(status, QZ_MSG_DIARY_TEXT_MALFORMED);
    ++items;
    item = end + 1;
  }
  auto *list = static_cast<QZDiaryStruct *>(std::calloc(items, sizeof(QZDiaryStruct)));
  if (list == nullptr) return AddError(status, QZ_MSG_NO_MEMORY);
  size_t index = 0;
  for (const char *item = text; *item != '\0'; ++index) {
    const char *end = std::strchr(item, kItemEnd);
    const char *first = static_cast<const char *>(std::memchr(item, kSeparator, static_cast<size_t>(end - item)));
    const char *second = static_cast<const char *>(
        std::memchr(first + 1, kSeparator, static_cast<size_t>(end - first - 1)));
    list[index].timeVal = LeadingTime(item, first);
    CopyUser(list[index].user, first + 1, second);
    size_t length = static_cast<size_t>(end - second - 1);
    list[index].value = static_cast<char *>(std::malloc(length + 1));
    if (list[index].value == nullptr) {
      // Counts just the items before this one, whose texts were allocated. The caller's diary is
      // not yet attached and stays empty.
      QZDiaryList partial = {static_cast<QZULong32>(index), list};
      FreeQZDiaryList(&partial, 0);
      return AddError(status, QZ_MSG_NO_MEMORY);
    }
    std::memcpy(list[index].value, second + 1, length);
    list[index].value[length] = '\0';
    item = end + 1;
  }
  diary->numItems = static_cast<QZULong32>(items);
  diary->diaryList = list;
  return HighestType(status);
}
