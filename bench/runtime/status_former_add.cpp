/*
 * The former way of adding a status entry, kept beside the benchmark as its
 * reference and built on its own as the kit's file was: the catalog kept
 * open and the array grown geometrically as now, but the list walked three
 * times per entry (the place found, the entries behind it moved, the result
 * read from every entry).
 */
#include <malloc.h>

#include <cstdlib>
#include <cstring>

#include "base/qz_alloc.h"
#include "runtime/catalog_messages.h"
#include "runtime/status_list.h"
#include "status_former_add.h"

namespace {

constexpr int kResultNoMemory = 3;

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

/* First index whose entry's type is at or below `type`: a new entry there
 * stands behind every higher type and ahead of its own and lower types. */
QZULong32 InsertionIndex(const QZStatusList *list, QZULong32 type, QZULong32 count) {
  QZULong32 i = 0;
  while (i < count && list->statusList[i].messageType > type) ++i;
  return i;
}

/* Catalog text that a new entry with this number receives, duplicated. */
char *NewMessageText(QZLong32 messageNum) {
  char buffer[QZ_CATALOG_BUFFER_SIZE];
  GetNewErrorMessageText(messageNum, buffer);
  return DupCut(buffer);
}

/* Makes room for entry `count` + 1, the array doubling. */
bool RoomForOneMore(QZStatusList *status, QZULong32 count) {
  if (count >= QZ_RESIZE_MAX_COUNT) return false;
  std::size_t room = status->statusList == nullptr ? 0 : malloc_usable_size(status->statusList);
  if (room / sizeof(QZStatusStruct) > count) return true;
  QZULong32 grown = count < 4 ? 4 : (count > QZ_RESIZE_MAX_COUNT / 2 ? QZ_RESIZE_MAX_COUNT : count * 2);
  return ResizeArray(reinterpret_cast<void **>(&status->statusList), sizeof(QZStatusStruct), grown) != 0;
}

}  // namespace

int AddFormerWalks(QZStatusList *status, QZULong32 messageType, QZLong32 messageNum,
                    const char *appendedText) {
  if (status == nullptr) return QZ_RETURN_ERROR;
  if (IsEmpty(status)) {
    status->numItems = 0;
    status->statusList = nullptr;
  }
  QZULong32 count = status->numItems;
  if (!RoomForOneMore(status, count)) return kResultNoMemory;
  QZULong32 at = InsertionIndex(status, messageType, count);
  std::memmove(&status->statusList[at + 1], &status->statusList[at],
               static_cast<std::size_t>(count - at) * sizeof(QZStatusStruct));
  QZStatusStruct *entry = &status->statusList[at];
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
  return qz::runtime::FirstStatusType(status);
}
