/*
 * Index lists between the API and wire layouts, and the release of a wire
 * list of counted texts (list_utilities.h).
 */
#include "calls/list_utilities.h"

#include <cstdlib>
#include <cstring>

#include "base/qz_messages.h"
#include "qzapi_status.h"

namespace {

QZULong32 IdCount(QZULong32 numFields) {
  return numFields < QZ_MAX_INDEX_FIELDS ? numFields : QZ_MAX_INDEX_FIELDS;
}

int NoMemory(QZStatusList *status) {
  if (status != nullptr) QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
  return QZ_MSG_NO_MEMORY;
}

}  // namespace

void MapIndexStructQZ2Qz(const QZIndexStruct *in, QzIndexStruct10 *out) {
  if (in == nullptr || out == nullptr) return;
  out->numFields = in->numFields;
  std::memcpy(out->fieldIds, in->fieldIds, IdCount(in->numFields) * sizeof(QZInternalId));
  out->unique = in->unique;
}

void MapIndexStructQz2QZ(const QzIndexStruct10 *in, QZIndexStruct *out) {
  if (in == nullptr || out == nullptr) return;
  out->numFields = in->numFields;
  std::memcpy(out->fieldIds, in->fieldIds, IdCount(in->numFields) * sizeof(QZInternalId));
  out->unique = in->unique;
  out->indexName[0] = '\0';
}

int MapIndexListQZ2Qz(const QZIndexList *in, QzIndexList10 *out, QZStatusList *status) {
  if (in == nullptr || out == nullptr) return 0;
  *out = QzIndexList10{};
  if (in->numItems == 0 || in->indexList == nullptr) return 0;
  auto *items = static_cast<QzIndexStruct10 *>(std::calloc(in->numItems, sizeof(QzIndexStruct10)));
  if (items == nullptr) return NoMemory(status);
  for (QZULong32 i = 0; i < in->numItems; ++i) MapIndexStructQZ2Qz(&in->indexList[i], &items[i]);
  out->QzIndexList10_len = in->numItems;
  out->QzIndexList10_val = items;
  return 0;
}

int MapIndexListQz2QZ(const QzIndexList10 *in, QZIndexList *out, QZStatusList *status) {
  if (in == nullptr || out == nullptr) return 0;
  *out = QZIndexList{};
  if (in->QzIndexList10_len == 0 || in->QzIndexList10_val == nullptr) return 0;
  auto *items = static_cast<QZIndexStruct *>(std::calloc(in->QzIndexList10_len, sizeof(QZIndexStruct)));
  if (items == nullptr) return NoMemory(status);
  for (uint32_t i = 0; i < in->QzIndexList10_len; ++i) MapIndexStructQz2QZ(&in->QzIndexList10_val[i], &items[i]);
  out->numItems = in->QzIndexList10_len;
  out->indexList = items;
  return 0;
}

void FreeQzTextStringList(QzTextStringList *list, QZBoolean freeItself) {
  if (list == nullptr) return;
  for (uint32_t i = 0; i < list->QzTextStringList_len && list->QzTextStringList_val != nullptr; ++i) {
    QzTextString &t = list->QzTextStringList_val[i];
    /* A decoded empty text may still own a block: every pointer is freed. */
    std::free(t.QzTextString_val);
  }
  std::free(list->QzTextStringList_val);
  if (freeItself) {
    std::free(list);
  } else {
    list->QzTextStringList_len = 0;
    list->QzTextStringList_val = nullptr;
  }
}
