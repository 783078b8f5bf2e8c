/*
 * Field definitions between API structures and wire records (see
 * fields_bridge.h): shared views for requests, hand-over of replies.
 */
#include "calls/fields_bridge.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "wire/value_bridge.h"
#include "wire/limit_bridge.h"

namespace qz::calls {

namespace {

static_assert(sizeof(QzPermissionStruct) == sizeof(QZPermissionStruct), "permission");
static_assert(sizeof(QzPermissionList) == sizeof(QZPermissionList), "permission list");

}  // namespace

/* ---- requests ---- */

FieldRequestParts::~FieldRequestParts() {
  for (void *b : blocks_) std::free(b);
}

void *FieldRequestParts::Array(size_t count, size_t size) {
  if (count == 0) return nullptr;
  void *block = qz::Calloc(count, size);
  if (block != nullptr) blocks_.push_back(block);
  return block;
}

bool FieldRequestParts::Display(const QZDisplayInstanceList *list, QzDisplayInstanceList *out) {
  *out = QzDisplayInstanceList{};
  if (list == nullptr) return true;
  if (!forms_.PropList(&list->commonProps, &out->commonProps)) return false;
  if (list->numItems == 0 || list->dInstanceList == nullptr) return true;
  auto *items = static_cast<QzDisplayInstanceStruct *>(Array(list->numItems, sizeof(QzDisplayInstanceStruct)));
  if (items == nullptr) return false;
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    items[i].vui = list->dInstanceList[i].vui;
    if (!forms_.PropList(&list->dInstanceList[i].props, &items[i].props)) return false;
  }
  out->dInstance_len = list->numItems;
  out->dInstance_val = items;
  return true;
}

bool FieldRequestParts::Limit(const QZFieldLimitStruct *limit, QzFieldLimitStruct14 *out) {
  return qz::wire::BuildWireLimit(limit, out, *this);
}

bool FieldRequestParts::Qualifier(const QZQualifierStruct *in, QzQualifierStruct8 *out) {
  return forms_.Qualifier(in, out);
}

/* ---- replies ---- */

void TerminateFieldText(uint32_t *length, char **text) {
  if (*text == nullptr || *length == 0 || (*text)[*length - 1] == '\0') return;
  char *grown = static_cast<char *>(std::realloc(*text, static_cast<size_t>(*length) + 1));
  if (grown == nullptr) {
    std::free(*text);
    *text = nullptr;
    *length = 0;
    return;
  }
  grown[*length] = '\0';
  *text = grown;
  *length += 1;
}

void TerminateFieldTexts(QzTextStringList *list) {
  for (uint32_t i = 0; list->QzTextStringList_val != nullptr && i < list->QzTextStringList_len; ++i) {
    QzTextString &t = list->QzTextStringList_val[i];
    TerminateFieldText(&t.QzTextString_len, &t.QzTextString_val);
  }
}

char *TakeFieldText(uint32_t *length, char **text) {
  TerminateFieldText(length, text);
  char *out = *text;
  *text = nullptr;
  *length = 0;
  return out;
}

}  // namespace qz::calls
