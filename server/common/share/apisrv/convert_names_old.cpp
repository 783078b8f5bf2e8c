/*
 * Names of the older generations: 31-byte names against the 255-byte names
 * of version 8, their lists, the counted-text lists that replaced some of
 * them, and the in-place switch of a reply's list header between counted
 * texts and 255-byte names. A narrowed list leaves out a name that does not
 * fit whole (a shortened name would name another object) and notes it; a
 * list whose positions are values (the names of an enumeration) cuts it
 * instead, so no later name changes its value.
 */
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "apisrv/old_util.h"

using namespace qz::apisrv::old;
using qz::apisrv::CutName;

namespace qz::apisrv::old {

uint32_t CopyValue(const QzValueStruct *source, QzValueStruct *destination, uint32_t noMemory) {
  const uint32_t rc = DeepCopy(qz::wire::Proc(xdr_QzValueStruct), destination, source, sizeof *destination,
                               noMemory);
  return rc;
}

bool DupText(const char *source, char **destination) {
  *destination = nullptr;
  if (source == nullptr) return true;
  *destination = qz::Strdup(source);
  return *destination != nullptr;
}

}  // namespace qz::apisrv::old

namespace {

/* Narrows names of any width into an array of 31-byte names, leaving out
 * those that do not fit whole, or, in a list whose positions are values,
 * cutting them at a whole character. `text(i)` gives the i-th source
 * text. */
template <class Text>
uint32_t NarrowNames(uint32_t count, Text text, QzNameList *destination, const char *member,
                     NameFit fit = NameFit::kLeaveOut) {
  *destination = QzNameList{0, nullptr};
  if (count == 0) return kConvertOk;
  auto *names = NewZeroed<QzNameType>(count);
  if (names == nullptr) return kConvertNoMemoryList;
  uint32_t kept = 0;
  for (uint32_t i = 0; i < count; ++i) {
    if (qz::apisrv::CutNameIntoZeroed(text(i), names[kept], kOldNameBytes)) {
      if (fit == NameFit::kCut) {
        qz::apisrv::NoteCut(member, std::strlen(names[kept++]));
        continue;
      }
      std::memset(names[kept], 0, sizeof names[kept]);
      NoteLoss(member);
      continue;
    }
    ++kept;
  }
  if (kept == 0) {
    std::free(names);
    return kConvertOk;
  }
  destination->QzNameList_len = kept;
  destination->QzNameList_val = names;
  return kConvertOk;
}

/* Names of any width as counted texts. */
template <class Text>
uint32_t NamesToTexts(uint32_t count, Text text, QzTextStringList *destination) {
  *destination = QzTextStringList{0, nullptr};
  if (count == 0) return kConvertOk;
  auto *texts = NewZeroed<QzTextString>(count);
  if (texts == nullptr) return kConvertNoMemoryList;
  for (uint32_t i = 0; i < count; ++i) {
    const char *name = text(i);
    const size_t length = std::strlen(name) + 1;
    char *copy = static_cast<char *>(qz::MemDup(name, length));
    if (copy == nullptr) {
      for (uint32_t j = 0; j < i; ++j) std::free(texts[j].QzTextString_val);
      std::free(texts);
      return kConvertNoMemoryList;
    }
    texts[i].QzTextString_len = static_cast<uint32_t>(length);
    texts[i].QzTextString_val = copy;
  }
  destination->QzTextStringList_len = count;
  destination->QzTextStringList_val = texts;
  return kConvertOk;
}

/* The text of a counted text within its count (a terminator inside ends
 * it); empty for length 0. */
std::string_view CountedText(const QzTextString &t) {
  if (t.QzTextString_len == 0 || t.QzTextString_val == nullptr) return {};
  return std::string_view(t.QzTextString_val, strnlen(t.QzTextString_val, t.QzTextString_len));
}

void FreeTexts(QzTextString *texts, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    if (texts[i].QzTextString_len != 0) std::free(texts[i].QzTextString_val);
  }
  std::free(texts);
}

}  // namespace

uint32_t V1ToV8NameType(const char *source, char *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  const size_t length = strnlen(source, kOldNameBytes);
  std::memmove(destination, source, length);
  std::memset(destination + length, 0, sizeof(QzNameType8) - length);
  return kConvertOk;
}

uint32_t V8ToV1NameType(const char *source, char *destination) {
  if (source == nullptr || destination == nullptr) return kConvertOk;
  CutName(source, destination, kOldNameBytes);
  return kConvertOk;
}

uint32_t V1ToV8NameList(const QzNameList *source, QzNameList8 *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  *destination = QzNameList8{0, nullptr};
  if (source->QzNameList_len == 0 || source->QzNameList_val == nullptr) return kConvertOk;
  auto *names = NewZeroed<QzNameType8>(source->QzNameList_len);
  if (names == nullptr) return kConvertNoMemoryList;
  for (uint32_t i = 0; i < source->QzNameList_len; ++i) V1ToV8NameType(source->QzNameList_val[i], names[i]);
  destination->QzNameList8_len = source->QzNameList_len;
  destination->QzNameList8_val = names;
  return kConvertOk;
}

uint32_t V8ToV1NameList(const QzNameList8 *source, QzNameList *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  return NarrowNames8(source, destination, "name list");
}

uint32_t qz::apisrv::old::NarrowNames8(const QzNameList8 *source, QzNameList *destination, const char *member,
                                       NameFit fit) {
  const uint32_t count = source->QzNameList8_val == nullptr ? 0 : source->QzNameList8_len;
  return NarrowNames(count, [&](uint32_t i) { return static_cast<const char *>(source->QzNameList8_val[i]); },
                     destination, member, fit);
}

uint32_t V1NameListToV8TextStringList(const QzNameList *source, QzTextStringList *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  const uint32_t count = source->QzNameList_val == nullptr ? 0 : source->QzNameList_len;
  /* A 31-byte element may lack its terminator: widen it first. */
  return NamesToTexts(count, [&](uint32_t i) {
    static thread_local QzNameType8 wide;
    V1ToV8NameType(source->QzNameList_val[i], wide);
    return static_cast<const char *>(wide);
  }, destination);
}

uint32_t QZNameListToV8TextStringList(const QZNameList *source, QzTextStringList *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  const uint32_t count = source->nameList == nullptr ? 0 : source->numItems;
  return NamesToTexts(count, [&](uint32_t i) {
    static thread_local QZNameType name;
    std::memcpy(name, source->nameList[i], sizeof name - 1);
    name[sizeof name - 1] = '\0';
    return static_cast<const char *>(name);
  }, destination);
}

uint32_t V8TextStringListToV1NameList(const QzTextStringList *source, QzNameList *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  return NarrowTexts(source, destination, "name list");
}

uint32_t qz::apisrv::old::NarrowTexts(const QzTextStringList *source, QzNameList *destination, const char *member) {
  const uint32_t count = source->QzTextStringList_val == nullptr ? 0 : source->QzTextStringList_len;
  std::string scratch;
  return NarrowNames(count, [&](uint32_t i) {
    scratch.assign(CountedText(source->QzTextStringList_val[i]));
    return scratch.c_str();
  }, destination, member);
}

uint32_t convert8TslToQZNameList(QzTextStringList *list) {
  if (list == nullptr || list->QzTextStringList_len == 0 || list->QzTextStringList_val == nullptr) return kConvertOk;
  const uint32_t count = list->QzTextStringList_len;
  QzTextString *old = list->QzTextStringList_val;
  auto *names = NewZeroed<QZNameType>(count);
  uint32_t rc = names == nullptr ? kConvertNoMemoryList : kConvertOk;
  for (uint32_t i = 0; rc == kConvertOk && i < count; ++i) {
    if (old[i].QzTextString_len > sizeof(QZNameType) - 1) {
      rc = kConvertNameTooLong;
      break;
    }
    const std::string_view text = CountedText(old[i]);
    std::memcpy(names[i], text.data(), text.size());
  }
  FreeTexts(old, count);
  if (rc != kConvertOk) {
    std::free(names);
    *list = QzTextStringList{0, nullptr};
    return rc;
  }
  /* The header now holds the API's form: count and 255-byte names. */
  list->QzTextStringList_val = reinterpret_cast<QzTextString *>(names);
  return kConvertOk;
}

uint32_t convert8TslFromQzNameList8(QzTextStringList *list) {
  if (list == nullptr || list->QzTextStringList_len == 0 || list->QzTextStringList_val == nullptr) return kConvertOk;
  const uint32_t count = list->QzTextStringList_len;
  auto *names = reinterpret_cast<QzNameType8 *>(list->QzTextStringList_val);
  QzTextStringList built{};
  const uint32_t rc = NamesToTexts(count, [&](uint32_t i) {
    static thread_local QzNameType8 name;
    std::memcpy(name, names[i], sizeof name - 1);
    name[sizeof name - 1] = '\0';
    return static_cast<const char *>(name);
  }, &built);
  std::free(names);
  *list = built;
  return rc;
}

/* ---- the same switch on the lists inside API records ---- */

namespace {

/* An API name list and a counted-text list share their header. */
static_assert(sizeof(QZNameList) == sizeof(QzTextStringList), "one list header");
static_assert(offsetof(QZNameList, nameList) == offsetof(QzTextStringList, QzTextStringList_val),
              "one list header");
static_assert(sizeof(QZNameType) == sizeof(QzNameType8), "255-byte names");

QzTextStringList *Header(QZNameList *list) { return reinterpret_cast<QzTextStringList *>(list); }

/* Switches every list of a record list and gives the first failure. A list
 * that fails is left empty, so after any outcome every list is in the new
 * form and one release frees them all; stopping at the failure would leave
 * the lists after it in the old form, which no release could tell apart. */
template <class Each>
uint32_t EachKeepingFirstFailure(uint32_t count, Each each) {
  uint32_t first = kConvertOk;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t rc = each(i);
    if (first == kConvertOk) first = rc;
  }
  return first;
}

}  // namespace

uint32_t convert8TslToQZWorkflowConnectStruct(QZWorkflowConnectStruct *record) {
  if (record == nullptr || record->u.schemaList == nullptr) return kConvertOk;
  return convert8TslToQZNameList(Header(record->u.schemaList));
}

uint32_t convert8TslFromQZWorkflowConnectStruct(QZWorkflowConnectStruct *record) {
  if (record == nullptr || record->u.schemaList == nullptr) return kConvertOk;
  return convert8TslFromQzNameList8(Header(record->u.schemaList));
}

uint32_t convert8TslToQZWorkflowConnectList(QZWorkflowConnectList *list) {
  if (list == nullptr || list->workflowConnectList == nullptr) return kConvertOk;
  return EachKeepingFirstFailure(list->numItems, [&](uint32_t i) {
    return convert8TslToQZWorkflowConnectStruct(&list->workflowConnectList[i]);
  });
}

uint32_t convert8TslFromQZWorkflowConnectList(QZWorkflowConnectList *list) {
  if (list == nullptr || list->workflowConnectList == nullptr) return kConvertOk;
  return EachKeepingFirstFailure(list->numItems, [&](uint32_t i) {
    return convert8TslFromQZWorkflowConnectStruct(&list->workflowConnectList[i]);
  });
}

uint32_t convert8TslToQZStructItemList(QZStructItemList *list) {
  if (list == nullptr || list->structItemList == nullptr) return kConvertOk;
  return EachKeepingFirstFailure(list->numItems, [&](uint32_t i) {
    return convert8TslToQZNameList(Header(&list->structItemList[i].selectedElements));
  });
}

uint32_t convert8TslFromQZStructItemList(QZStructItemList *list) {
  if (list == nullptr || list->structItemList == nullptr) return kConvertOk;
  return EachKeepingFirstFailure(list->numItems, [&](uint32_t i) {
    return convert8TslFromQzNameList8(Header(&list->structItemList[i].selectedElements));
  });
}

/* Character menus hold no counted-text list in any generation: the menu
 * fix-ups have nothing to change and leave the menu as it is. */
uint32_t convert10TslToQZCharMenuStruct(QZCharMenuStruct *) { return kConvertOk; }
uint32_t convert10TslToQZCharMenuList(QZCharMenuList *) { return kConvertOk; }
uint32_t convert10TslToQZCharMenuItemStruct(QZCharMenuItemStruct *) { return kConvertOk; }
uint32_t convert10TslFromQZCharMenuStruct(QZCharMenuStruct *) { return kConvertOk; }
uint32_t convert10TslFromQZCharMenuList(QZCharMenuList *) { return kConvertOk; }
uint32_t convert10TslFromQZCharMenuItemStruct(QZCharMenuItemStruct *) { return kConvertOk; }
