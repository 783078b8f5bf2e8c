/*
 * Status lists: the insertion rule (type order, newest first within a type),
 * removal, replacement of a message number, and the merge of a reply's list
 * into the caller's. Entry arrays grow through ResizeArray; entries own
 * their message and appended texts.
 */
#include "runtime/status_list.h"
#include "base/qz_messages.h"

#include <malloc.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/catalog_messages.h"
#include "base/qz_alloc.h"

namespace {

constexpr int kResultNoMemory = 3;
constexpr QZLong32 kMessageNoMemory = QZ_MSG_NO_MEMORY;

bool IsEmpty(const QZStatusList *list) { return list->numItems == 0 || list->statusList == nullptr; }

/* Duplicates at most QZ_MAX_MESSAGE_SIZE bytes of `text`. */
char *DupCut(const char *text) {
  std::size_t n = strnlen(text, QZ_MAX_MESSAGE_SIZE);
  char *copy = static_cast<char *>(qz::Malloc(n + 1));
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, text, n);
  copy[n] = '\0';
  return copy;
}

/* First index whose entry's type is at or below `type`, read entry by
 * entry. */
QZULong32 FirstAtOrBelow(const QZStatusStruct *e, QZULong32 count, QZULong32 type) {
  QZULong32 i = 0;
  while (i < count && e[i].messageType > type) ++i;
  return i;
}

/* Finds the place of a new entry of `type`, the first index whose entry's
 * type is at or below it (the entry stands behind every higher type and
 * ahead of its own and lower types), and moves the entries from there on up
 * by one slot; the array has room for one more. Every routine here keeps a
 * list in that order (a server's list is sorted when merged), so the place
 * is found by halving and no entry is read but the few halving looks at: an
 * addition costs the moves of the entries of its own and lower types. In a
 * list a caller put out of order the entry still lands behind one of a
 * higher type and ahead of one at or below its own. */
QZULong32 MakeRoom(QZStatusStruct *e, QZULong32 count, QZULong32 type) {
  QZULong32 low = 0, high = count;
  while (low < high) {
    QZULong32 mid = low + (high - low) / 2;
    if (e[mid].messageType > type) low = mid + 1; else high = mid;
  }
  std::memmove(&e[low + 1], &e[low], static_cast<std::size_t>(count - low) * sizeof(QZStatusStruct));
  return low;
}

/* The call's result after an addition: the first entry's type. A type
 * outside the ranks of a result at the front (a server's prompt or a type
 * unknown here) has the whole list read for its highest rank. */
int ResultAfterAdding(const QZStatusList *status) {
  const QZULong32 first = status->statusList[0].messageType;
  if (first > QZ_RETURN_FATAL) return qz::runtime::FirstStatusType(status);
  return static_cast<int>(first);
}

/* Catalog text that a new entry with this number receives, duplicated. */
char *NewMessageText(QZLong32 messageNum) {
  char buffer[QZ_CATALOG_BUFFER_SIZE];
  GetNewErrorMessageText(messageNum, buffer);
  return DupCut(buffer);
}

/* Makes room for entry `count` + 1. The array grows geometrically, so that
 * growing costs the same per entry in a long list as in a short one; the
 * room a block has is asked of the allocator, as arrays may also come from
 * elsewhere (a decoded reply, a merge) with exactly their count. */
bool RoomForOneMore(QZStatusList *status, QZULong32 count) {
  if (count >= QZ_RESIZE_MAX_COUNT) return false;
  std::size_t room = status->statusList == nullptr ? 0 : malloc_usable_size(status->statusList);
  if (room / sizeof(QZStatusStruct) > count) return true;
  QZULong32 grown = count < 4 ? 4 : (count > QZ_RESIZE_MAX_COUNT / 2 ? QZ_RESIZE_MAX_COUNT : count * 2);
  return ResizeArray(reinterpret_cast<void **>(&status->statusList), sizeof(QZStatusStruct), grown) != 0;
}

void ReleaseEntry(QZStatusStruct *entry) {
  std::free(entry->messageText);
  std::free(entry->appendedText);
  entry->messageText = nullptr;
  entry->appendedText = nullptr;
}

/* Moves the entries of `from` into `to` (releasing what `to` held) and
 * leaves `from` empty. */
void MoveList(QZStatusList *from, QZStatusList *to) {
  if (from == to) return;
  if (!IsEmpty(to)) FreeQZStatusList(to, 0);
  to->numItems = from->numItems;
  to->statusList = from->statusList;
  from->numItems = 0;
  from->statusList = nullptr;
}

/* Appends to `out` the entries of `list` from `*pos` on while `keep` holds,
 * advancing `*pos`. */
template <class Pred>
void TakeRun(const QZStatusList *list, QZULong32 *pos, QZStatusStruct *out, QZULong32 *outCount, Pred keep) {
  while (*pos < list->numItems && keep(list->statusList[*pos].messageType)) {
    out[(*outCount)++] = list->statusList[(*pos)++];
  }
}

/* Brings a list into type order, highest first, keeping the order within a
 * type: a server's list may come in any order, and the merge below takes
 * runs of types from ordered lists. */
void SortByType(QZStatusList *list) {
  if (IsEmpty(list)) return;
  QZStatusStruct *e = list->statusList;
  for (QZULong32 i = 1; i < list->numItems; ++i) {
    if (e[i].messageType <= e[i - 1].messageType) continue;
    QZStatusStruct moving = e[i];
    QZULong32 j = i;
    for (; j > 0 && e[j - 1].messageType < moving.messageType; --j) e[j] = e[j - 1];
    e[j] = moving;
  }
}

}  // namespace

int QZAddErrorMessage(QZStatusList *status, QZULong32 messageType, QZLong32 messageNum,
                      const char *appendedText) {
  if (status == nullptr) return QZ_RETURN_ERROR;
  if (IsEmpty(status)) {
    status->numItems = 0;
    status->statusList = nullptr;
  }
  QZULong32 count = status->numItems;
  if (!RoomForOneMore(status, count)) return kResultNoMemory;
  QZStatusStruct *entry = &status->statusList[MakeRoom(status->statusList, count, messageType)];
  entry->messageType = messageType;
  entry->messageNum = messageNum;
  entry->messageText = nullptr;
  entry->appendedText = nullptr;
  status->numItems = count + 1;

  entry->messageText = NewMessageText(messageNum);
  if (entry->messageText == nullptr) return kResultNoMemory;
  if (appendedText != nullptr && appendedText[0] != '\0') {
    entry->appendedText = DupCut(appendedText);
    if (entry->appendedText == nullptr) return kResultNoMemory;
  }
  return ResultAfterAdding(status);
}

int QZAddErrorMessageId(QZStatusList *status, QZULong32 messageType, QZLong32 messageNum, QZULong32 id) {
  char text[16];
  std::snprintf(text, sizeof text, "%" PRIu32, id);
  return QZAddErrorMessage(status, messageType, messageNum, text);
}

int QZRemoveErrorMessage(QZStatusList *status, QZULong32 messageType, QZLong32 messageNum) {
  if (status == nullptr || IsEmpty(status)) return 0;
  QZULong32 count = status->numItems;
  for (QZULong32 i = 0; i < count; ++i) {
    QZStatusStruct *entry = &status->statusList[i];
    if (entry->messageType != messageType || entry->messageNum != messageNum) continue;
    ReleaseEntry(entry);
    std::memmove(entry, entry + 1, static_cast<std::size_t>(count - i - 1) * sizeof(QZStatusStruct));
    status->numItems = --count;
    break;
  }
  if (count == 0) {
    std::free(status->statusList);
    status->statusList = nullptr;
    return 0;
  }
  return qz::runtime::FirstStatusType(status);
}

int QZReplaceMsgInList(QZLong32 oldNumber, QZLong32 newNumber, QZULong32 newType, int resultIfAbsent,
                       void * /*reserved*/, QZStatusList *status) {
  if (status == nullptr || IsEmpty(status)) return resultIfAbsent;
  QZULong32 count = status->numItems;
  QZULong32 i = 0;
  while (i < count && status->statusList[i].messageNum != oldNumber) ++i;
  if (i == count) return resultIfAbsent;

  QZStatusStruct entry = status->statusList[i];
  std::free(entry.messageText);
  entry.messageNum = newNumber;
  entry.messageType = newType;
  entry.messageText = NewMessageText(newNumber);
  /* Keep the list in type order: the entry moves to where an entry of its
   * new type would be added. */
  std::memmove(&status->statusList[i], &status->statusList[i + 1],
               static_cast<std::size_t>(count - i - 1) * sizeof(QZStatusStruct));
  QZULong32 at = FirstAtOrBelow(status->statusList, count - 1, newType);
  std::memmove(&status->statusList[at + 1], &status->statusList[at],
               static_cast<std::size_t>(count - 1 - at) * sizeof(QZStatusStruct));
  status->statusList[at] = entry;
  return static_cast<int>(newType);
}

void MergeQZStatusLists(QZStatusList *first, QZStatusList *second, QZStatusList *result) {
  if (first == nullptr || second == nullptr || result == nullptr) return;
  if (first == second) {
    MoveList(first, result);
    return;
  }
  SortByType(first);
  SortByType(second);
  bool firstEmpty = IsEmpty(first);
  bool secondEmpty = IsEmpty(second);
  if (firstEmpty && secondEmpty) {
    if (result != second && result != first && !IsEmpty(result)) FreeQZStatusList(result, 0);
    return;
  }
  if (firstEmpty || secondEmpty) {
    QZStatusList *source = firstEmpty ? second : first;
    MoveList(source, result);
    return;
  }

  std::uint64_t total = static_cast<std::uint64_t>(first->numItems) + second->numItems;
  QZStatusStruct *merged = nullptr;
  if (total <= QZ_RESIZE_MAX_COUNT) {
    merged = static_cast<QZStatusStruct *>(qz::Malloc(static_cast<std::size_t>(total) * sizeof(QZStatusStruct)));
  }
  if (merged == nullptr) {
    /* Keep the list with the more serious first entry (on a tie the
     * caller's), drop the other and say that entries were lost. */
    bool keepSecond = second->statusList[0].messageType >= first->statusList[0].messageType;
    QZStatusList *kept = keepSecond ? second : first;
    QZStatusList *dropped = keepSecond ? first : second;
    FreeQZStatusList(dropped, 0);
    MoveList(kept, result);
    QZAddErrorMessage(result, QZ_MESSAGE_TYPE_ERROR, kMessageNoMemory, nullptr);
    return;
  }

  QZULong32 n = 0, p1 = 0, p2 = 0;
  auto errors = [](QZULong32 type) { return type >= QZ_MESSAGE_TYPE_ERROR; };
  auto aboveNotes = [](QZULong32 type) { return type != QZ_MESSAGE_TYPE_NOTE; };
  auto any = [](QZULong32) { return true; };
  TakeRun(second, &p2, merged, &n, errors);
  TakeRun(first, &p1, merged, &n, errors);
  TakeRun(second, &p2, merged, &n, aboveNotes);
  TakeRun(first, &p1, merged, &n, aboveNotes);
  TakeRun(second, &p2, merged, &n, any);
  TakeRun(first, &p1, merged, &n, any);

  std::free(first->statusList);
  std::free(second->statusList);
  first->numItems = second->numItems = 0;
  first->statusList = second->statusList = nullptr;
  if (!IsEmpty(result)) FreeQZStatusList(result, 0);
  result->numItems = n;
  result->statusList = merged;
}

QZBoolean IsQZWarning(QZLong32 messageNum) {
  return (messageNum >= 50 && messageNum <= 89) || (messageNum >= 8031 && messageNum <= 8200);
}
