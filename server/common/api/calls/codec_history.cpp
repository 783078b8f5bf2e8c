/*
 * Local codecs of status histories and diaries: the exported calls that take
 * apart and build the compact texts in which the server stores those field
 * values.
 *
 *   status history: per status value "<time>" 0x04 "<user>" 0x03, or 0x03
 *                   alone for a value never set;
 *   diary:          per entry "<time>" 0x04 "<user>" 0x04 "<text>" 0x03.
 *
 * The decoders check the whole text before they allocate anything, so a
 * malformed text leaves the list empty. Both passes step from separator to
 * separator with memchr, so a long diary costs little beyond its copies.
 */
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/qz_alloc.h"
#include "calls/codec_local.h"
#include "qzapi_calls.h"
#include "runtime/codeset.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "runtime/status_list.h"
#include "session/session_uses.h"

using qz::runtime::FirstStatusType;

using qz::session::SetStoredTextDecoders;

namespace {

constexpr char kEndOfPart = '\x04';  /* ends a time and a user name */
constexpr char kEndOfEntry = '\x03'; /* ends an entry */

/* Room for a time written as an unsigned 32-bit decimal number. */
constexpr size_t kTimeDigits = 10;
/* Buffer room of one entry with a user name: time, separators, name. */
constexpr size_t kStatusEntryRoom = 271;
constexpr size_t kDiaryEntryRoom = 272;

/* The decimal number at the start of a part, read as atol reads it (blanks,
 * a sign, digits; nothing is 0) but never past the part's end, and taken
 * modulo 2^32 so that a time written unsigned reads back the same on every
 * word size. */
QZTimestamp ReadTime(const char *p, const char *end) {
  while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  uint32_t value = 0;
  for (; p < end && *p >= '0' && *p <= '9'; ++p) value = value * 10u + static_cast<uint32_t>(*p - '0');
  if (negative) value = 0u - value;
  return static_cast<QZTimestamp>(value);
}

/* A user name of bytes [begin, end), cut to 254 bytes and terminated. */
void CopyName(QZAccessNameType out, const char *begin, const char *end) {
  size_t n = static_cast<size_t>(end - begin);
  if (n > QZ_MAX_ACCESS_NAME_SIZE) n = QZ_MAX_ACCESS_NAME_SIZE;
  std::memcpy(out, begin, n);
  out[n] = '\0';
}

/* The caller's user name, cut to 254 bytes of whole characters; the
 * caller's array need not be terminated. */
size_t NameForText(const QZAccessNameType user, char out[QZ_MAX_ACCESS_NAME_SIZE + 1]) {
  char whole[sizeof(QZAccessNameType) + 1];
  std::memcpy(whole, user, sizeof(QZAccessNameType));
  whole[sizeof(QZAccessNameType)] = '\0';
  std::memset(out, 0, QZ_MAX_ACCESS_NAME_SIZE + 1);
  mbstrncpy(out, whole, QZ_MAX_ACCESS_NAME_SIZE);
  return strnlen(out, QZ_MAX_ACCESS_NAME_SIZE);
}

/* Adds to a buffer size; false when the sum does not fit (a list whose
 * count or texts would need more than the address space). */
bool AddRoom(size_t *size, size_t more) {
  if (more > SIZE_MAX - *size) return false;
  *size += more;
  return true;
}

size_t PutTime(char *at, QZTimestamp time) {
  char digits[kTimeDigits + 2];
  unsigned value = static_cast<uint32_t>(time);
  int n = std::snprintf(digits, sizeof digits, "%u", value);
  std::memcpy(at, digits, static_cast<size_t>(n));
  return static_cast<size_t>(n);
}

/* The first `c` in [p, end), or null. */
const char *Find(const char *p, const char *end, char c) {
  return static_cast<const char *>(std::memchr(p, c, static_cast<size_t>(end - p)));
}

/* ---- checks: the number of entries, or -1 for a malformed text ---- */

long CountStatusEntries(const char *text, size_t length) {
  const char *p = text;
  const char *end = text + length;
  long count = 0;
  while (p < end) {
    const char *stop = Find(p, end, kEndOfEntry);
    if (stop == nullptr) return -1;
    if (stop != p && Find(p, stop, kEndOfPart) == nullptr) return -1;
    ++count;
    p = stop + 1;
  }
  return count;
}

/* One diary entry from `p`: where its two part ends and its end are; false
 * when it lacks one. The time and the user name cannot hold an entry end;
 * the text runs to the next one. */
bool SplitDiaryEntry(const char *p, const char *end, const char **firstEnd, const char **secondEnd,
                     const char **entryEnd) {
  const char *stop = Find(p, end, kEndOfEntry);
  if (stop == nullptr) return false;
  *firstEnd = Find(p, stop, kEndOfPart);
  if (*firstEnd == nullptr) return false;
  *secondEnd = Find(*firstEnd + 1, stop, kEndOfPart);
  if (*secondEnd == nullptr) return false;
  *entryEnd = stop;
  return true;
}

long CountDiaryEntries(const char *text, size_t length) {
  const char *p = text;
  const char *end = text + length;
  long count = 0;
  const char *first = nullptr;
  const char *second = nullptr;
  const char *stop = nullptr;
  while (p < end) {
    if (!SplitDiaryEntry(p, end, &first, &second, &stop)) return -1;
    ++count;
    p = stop + 1;
  }
  return count;
}

int NoMemory(QZStatusList *status) {
  QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, "");
  return FirstStatusType(status);
}

/* True when a user name (its first 254 bytes, as written) or a text holds
 * one of the separators it may not: the text written would decode into
 * other entries, or not at all. */
bool NameHoldsSeparator(const QZAccessNameType user) {
  const size_t n = strnlen(user, QZ_MAX_ACCESS_NAME_SIZE);
  return std::memchr(user, kEndOfPart, n) != nullptr || std::memchr(user, kEndOfEntry, n) != nullptr;
}

bool TextHoldsEntryEnd(const char *text) {
  return text != nullptr && std::strchr(text, kEndOfEntry) != nullptr;
}

int Malformed(QZStatusList *status, QZLong32 number) {
  QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, number, "");
  return FirstStatusType(status);
}

/* The start shared by the four calls: status list, session, output
 * pointer. Null with *code set when the call ends here. */
SessionControlBlock *BeginHistoryCall(QZControlStruct *control, const void *output,
                                      QZStatusList *status, int *code) {
  SessionControlBlock *session = qzcodec::Begin(control, status, code);
  if (session == nullptr) return nullptr;
  if (output == nullptr) {
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_REQUIRED_POINTER_MISSING, "");
    *code = FirstStatusType(status);
    return nullptr;
  }
  return session;
}

}  // namespace

/* The session's result-log printers decode stored texts with these; they
 * are installed when the library loads. */
static const bool gStoredTextDecodersInstalled = [] {
  SetStoredTextDecoders(QZDecodeDiary, QZDecodeStatusHistory);
  return true;
}();

int QZEncodeStatusHistory(QZControlStruct *control, const QZStatusHistoryList *statHistList,
                          char **statHistText, QZStatusList *status) {
  if (statHistText != nullptr) *statHistText = nullptr;
  return qz::GuardEntry(status, [&]() -> int {
    qz::session::SessionUse use(control);
    int code = 0;
    SessionControlBlock *session = BeginHistoryCall(control, statHistText, status, &code);
    if (session == nullptr) return code;
    qz::session::RecordedCallScope recorded(session);
    if (statHistList == nullptr || statHistList->numItems == 0 ||
        statHistList->statusHistoryList == nullptr) {
      return QZ_RETURN_OK;
    }
    if (qzcodec::Recording(session)) {
      qzcodec::NoteCall(session, control);
      LogEncodeStatusHistory(statHistList);
    }
    const QZStatusHistoryStruct *entries = statHistList->statusHistoryList;
    for (QZULong32 i = 0; i < statHistList->numItems; ++i) {
      if (NameHoldsSeparator(entries[i].user)) {
        int malformed = Malformed(status, QZ_MSG_STATUS_HISTORY_TEXT_MALFORMED);
        return qzcodec::WrapUp(session, control, malformed, status);
      }
    }
    size_t size = 1;
    bool fits = true;
    for (QZULong32 i = 0; i < statHistList->numItems && fits; ++i) {
      fits = AddRoom(&size, entries[i].user[0] != '\0' ? kStatusEntryRoom : 1);
    }
    char *out = fits ? static_cast<char *>(qz::Malloc(size)) : nullptr;
    if (out == nullptr) return qzcodec::WrapUp(session, control, NoMemory(status), status);
    size_t k = 0;
    char name[QZ_MAX_ACCESS_NAME_SIZE + 1];
    for (QZULong32 i = 0; i < statHistList->numItems; ++i) {
      if (entries[i].user[0] != '\0') {
        k += PutTime(out + k, entries[i].timeVal);
        out[k++] = kEndOfPart;
        size_t n = NameForText(entries[i].user, name);
        std::memcpy(out + k, name, n);
        k += n;
      }
      out[k++] = kEndOfEntry;
    }
    out[k] = '\0';
    *statHistText = out;
    return qzcodec::WrapUp(session, control, FirstStatusType(status), status,
                           [&] { QZAPIPrintResChar("Status History String:", *statHistText); });
  });
}

int QZDecodeStatusHistory(QZControlStruct *control, const char *statHistText,
                          QZStatusHistoryList *statHistList, QZStatusList *status) {
  qz::session::SessionUse use(control);
  if (statHistList != nullptr) {
    statHistList->numItems = 0;
    statHistList->statusHistoryList = nullptr;
  }
  return qz::GuardEntry(status, [&]() -> int {
    int code = 0;
    SessionControlBlock *session = BeginHistoryCall(control, statHistList, status, &code);
    if (session == nullptr) return code;
    qz::session::RecordedCallScope recorded(session);
    if (statHistText == nullptr || statHistText[0] == '\0') return QZ_RETURN_OK;
    if (qzcodec::Recording(session)) {
      qzcodec::NoteCall(session, control);
      LogDecodeStatusHistory();
    }
    auto printList = [&] { QZAPIPrintResQZStatusHistoryList("Status History List:", statHistList); };
    size_t length = std::strlen(statHistText);
    long count = CountStatusEntries(statHistText, length);
    if (count < 0) {
      int malformed = Malformed(status, QZ_MSG_STATUS_HISTORY_TEXT_MALFORMED);
      return qzcodec::WrapUp(session, control, malformed, status);
    }
    auto *entries = static_cast<QZStatusHistoryStruct *>(
        qz::Calloc(static_cast<size_t>(count), sizeof(QZStatusHistoryStruct)));
    if (entries == nullptr) return qzcodec::WrapUp(session, control, NoMemory(status), status);
    const char *p = statHistText;
    const char *end = statHistText + length;
    for (long i = 0; i < count; ++i) {
      const char *stop = Find(p, end, kEndOfEntry);
      if (stop != p) {
        const char *mark = Find(p, stop, kEndOfPart);
        entries[i].timeVal = ReadTime(p, mark);
        CopyName(entries[i].user, mark + 1, stop);
      }
      p = stop + 1;
    }
    statHistList->numItems = static_cast<QZULong32>(count);
    statHistList->statusHistoryList = entries;
    return qzcodec::WrapUp(session, control, FirstStatusType(status), status, printList);
  });
}

int QZEncodeDiary(QZControlStruct *control, const QZDiaryList *diaryList, char **diaryText,
                  QZStatusList *status) {
  if (diaryText != nullptr) *diaryText = nullptr;
  return qz::GuardEntry(status, [&]() -> int {
    qz::session::SessionUse use(control);
    int code = 0;
    SessionControlBlock *session = BeginHistoryCall(control, diaryText, status, &code);
    if (session == nullptr) return code;
    qz::session::RecordedCallScope recorded(session);
    if (diaryList == nullptr || diaryList->numItems == 0 || diaryList->diaryList == nullptr) {
      return QZ_RETURN_OK;
    }
    if (qzcodec::Recording(session)) {
      qzcodec::NoteCall(session, control);
      LogEncodeDiary(diaryList);
    }
    const QZDiaryStruct *entries = diaryList->diaryList;
    for (QZULong32 i = 0; i < diaryList->numItems; ++i) {
      if (NameHoldsSeparator(entries[i].user) || TextHoldsEntryEnd(entries[i].value)) {
        int malformed = Malformed(status, QZ_MSG_DIARY_TEXT_MALFORMED);
        return qzcodec::WrapUp(session, control, malformed, status);
      }
    }
    size_t size = 1;
    bool fits = true;
    for (QZULong32 i = 0; i < diaryList->numItems && fits; ++i) {
      fits = AddRoom(&size, kDiaryEntryRoom) &&
             AddRoom(&size, entries[i].value != nullptr ? std::strlen(entries[i].value) : 0);
    }
    char *out = fits ? static_cast<char *>(qz::Malloc(size)) : nullptr;
    if (out == nullptr) return qzcodec::WrapUp(session, control, NoMemory(status), status);
    size_t k = 0;
    char name[QZ_MAX_ACCESS_NAME_SIZE + 1];
    for (QZULong32 i = 0; i < diaryList->numItems; ++i) {
      k += PutTime(out + k, entries[i].timeVal);
      out[k++] = kEndOfPart;
      size_t n = NameForText(entries[i].user, name);
      std::memcpy(out + k, name, n);
      k += n;
      out[k++] = kEndOfPart;
      if (entries[i].value != nullptr) {
        size_t t = std::strlen(entries[i].value);
        std::memcpy(out + k, entries[i].value, t);
        k += t;
      }
      out[k++] = kEndOfEntry;
    }
    out[k] = '\0';
    *diaryText = out;
    return qzcodec::WrapUp(session, control, FirstStatusType(status), status,
                           [&] { QZAPIPrintResChar("Diary String:", *diaryText); });
  });
}

int QZDecodeDiary(QZControlStruct *control, const char *diaryText, QZDiaryList *diaryList,
                  QZStatusList *status) {
  qz::session::SessionUse use(control);
  if (diaryList != nullptr) {
    diaryList->numItems = 0;
    diaryList->diaryList = nullptr;
  }
  return qz::GuardEntry(status, [&]() -> int {
    int code = 0;
    SessionControlBlock *session = BeginHistoryCall(control, diaryList, status, &code);
    if (session == nullptr) return code;
    qz::session::RecordedCallScope recorded(session);
    if (diaryText == nullptr || diaryText[0] == '\0') return QZ_RETURN_OK;
    if (qzcodec::Recording(session)) {
      qzcodec::NoteCall(session, control);
      LogDecodeDiary();
    }
    size_t length = std::strlen(diaryText);
    long count = CountDiaryEntries(diaryText, length);
    if (count < 0) {
      return qzcodec::WrapUp(session, control, Malformed(status, QZ_MSG_DIARY_TEXT_MALFORMED), status);
    }
    auto *entries =
        static_cast<QZDiaryStruct *>(qz::Calloc(static_cast<size_t>(count), sizeof(QZDiaryStruct)));
    if (entries == nullptr) return qzcodec::WrapUp(session, control, NoMemory(status), status);
    QZDiaryList built{0, entries};
    const char *p = diaryText;
    const char *end = diaryText + length;
    const char *first = nullptr;
    const char *second = nullptr;
    const char *stop = nullptr;
    for (long i = 0; i < count; ++i) {
      SplitDiaryEntry(p, end, &first, &second, &stop);
      QZDiaryStruct &entry = entries[i];
      entry.timeVal = ReadTime(p, first);
      CopyName(entry.user, first + 1, second);
      size_t n = static_cast<size_t>(stop - (second + 1));
      entry.value = static_cast<char *>(qz::Malloc(n + 1));
      built.numItems = static_cast<QZULong32>(i + 1);
      if (entry.value == nullptr) {
        FreeQZDiaryList(&built, QZ_FALSE);
        return qzcodec::WrapUp(session, control, NoMemory(status), status);
      }
      std::memcpy(entry.value, second + 1, n);
      entry.value[n] = '\0';
      p = stop + 1;
    }
    *diaryList = built;
    return qzcodec::WrapUp(session, control, FirstStatusType(status), status,
                           [&] { QZAPIPrintResQZDiaryList("Diary List:", diaryList); });
  });
}
