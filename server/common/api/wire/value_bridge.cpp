/*
 * The crossings between API structures and wire records (value_bridge.h).
 * The element layouts that are shared are checked here at compile time, so
 * a change on either side fails the build instead of the wire.
 */
#include "wire/value_bridge.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "base/member_rows.h"
#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "rpc/xdr/xdr.h"

namespace qz::wire {
namespace {

/* A value's type; its arm has the same layout in both worlds, only the
 * union's name differs (copied whole beside). */

static_assert(sizeof(QzEntryIdType) == sizeof(QZEntryIdType), "entry id parts differ");
static_assert(sizeof(QzInternalId) == sizeof(QZInternalId), "internal ids differ");
static_assert(sizeof(QzStatusStruct6) == sizeof(QZStatusStruct) &&
                  offsetof(QzStatusStruct6, messageText) == offsetof(QZStatusStruct, messageText) &&
                  offsetof(QzStatusStruct6, appendedText) == offsetof(QZStatusStruct, appendedText),
              "status entries differ");
static_assert(sizeof(QzStatusList6) == sizeof(QZStatusList) &&
                  offsetof(QzStatusList6, QzStatusList6_val) == offsetof(QZStatusList, statusList),
              "status lists differ");
/* The attachment of layout 8 (versions 12 and later) is the API's. */
static_assert(sizeof(QzAttachStruct8) == sizeof(QZAttachStruct) &&
                  offsetof(QzAttachStruct8, loc) == offsetof(QZAttachStruct, loc) &&
                  offsetof(QzLocStruct8, QzLocStruct8_u) == offsetof(QZLocStruct, u) &&
                  offsetof(QzBufStruct8, buffer_val) == offsetof(QZBufStruct, buffer),
              "attachments differ");
/* Layouts 6 and 11 keep the buffer where layout 8 keeps it. */
static_assert(offsetof(QzLocStruct6, buf) == offsetof(QZLocStruct, u) &&
                  offsetof(QzLocStruct11, buf) == offsetof(QZLocStruct, u) &&
                  offsetof(QzBufStruct6, buffer_val) == offsetof(QZBufStruct, buffer),
              "attachment buffers differ");
static_assert(sizeof(QzCurrencyStruct) == sizeof(QZCurrencyStruct) &&
                  offsetof(QzCurrencyStruct, funcCurrencyList) ==
                      offsetof(QZCurrencyStruct, funcCurrencyList),
              "currencies differ");
static_assert(sizeof(QzByteList) == sizeof(QZByteList) && sizeof(QzCoordList) == sizeof(QZCoordList),
              "byte and coordinate lists differ");
static_assert(sizeof(QzValueStruct::QzValueStruct_u) == sizeof(QZValueStruct::u),
              "value unions differ");
static_assert(sizeof(QzValueStruct) == sizeof(QZValueStruct) &&
                  offsetof(QzValueStruct, QzValueStruct_u) == offsetof(QZValueStruct, u),
              "values differ");
static_assert(sizeof(QzFieldValueStruct) == sizeof(QZFieldValueStruct) &&
                  offsetof(QzFieldValueStruct, value) == offsetof(QZFieldValueStruct, value),
              "field values differ");

}  // namespace

QzEntryIdList WireEntryIds(const QZEntryIdList *list) {
  QzEntryIdList out = {};
  if (list != nullptr) {
    out.QzEntryIdList_len = list->numItems;
    out.QzEntryIdList_val = reinterpret_cast<QzEntryIdType *>(list->entryIdList);
  }
  return out;
}

QzInternalIdList WireInternalIds(const QZInternalIdList *list) {
  QzInternalIdList out = {};
  if (list != nullptr) {
    out.QzInternalIdList_len = list->numItems;
    out.QzInternalIdList_val = list->internalIdList;
  }
  return out;
}

QZStatusList *ApiStatus(QzStatusList6 *status) { return reinterpret_cast<QZStatusList *>(status); }

QZValueStruct ApiValue(const QzValueStruct &value) {
  QZValueStruct api;
  api.dataType = value.dataType;
  std::memcpy(&api.u, &value.QzValueStruct_u, sizeof api.u);
  return api;
}

void SetWireValue(QzValueStruct *value, const QZValueStruct &api) {
  value->dataType = api.dataType;
  std::memcpy(&value->QzValueStruct_u, &api.u, sizeof api.u);
}

int CopyQzValueStruct(QzValueStruct *destination, const QZValueStruct *source) {
  if (destination == nullptr || source == nullptr) return QZ_MSG_NAME_MISSING;
  QZValueStruct copy = {};
  int rc = CopyQZValueStruct(&copy, source);
  if (rc != 0) {
    FreeQZValueStruct(&copy, 0);
    *destination = QzValueStruct{};
    return rc;
  }
  SetWireValue(destination, copy);
  return 0;
}

int CopyWireFieldValueList(QzFieldValueList *destination, const QzFieldValueList *source) {
  *destination = QzFieldValueList{};
  if (source == nullptr || source->QzFieldValueList_len == 0) return 0;
  const uint32_t n = source->QzFieldValueList_len;
  auto *items = static_cast<QzFieldValueStruct *>(qz::Calloc(n, sizeof(QzFieldValueStruct)));
  if (items == nullptr) return QZ_COPY_NO_MEMORY;
  destination->QzFieldValueList_val = items;
  for (uint32_t i = 0; i < n; ++i) {
    const QzFieldValueStruct &from = source->QzFieldValueList_val[i];
    QZValueStruct api = ApiValue(from.value);
    int rc = CopyQzValueStruct(&items[i].value, &api);
    if (rc != 0) {
      FreeWireFieldValueList(destination);
      return rc;
    }
    items[i].fieldId = from.fieldId;
    destination->QzFieldValueList_len = i + 1;
  }
  return 0;
}

void FreeWireFieldValueList(QzFieldValueList *list) {
  if (list == nullptr) return;
  for (uint32_t i = 0; i < list->QzFieldValueList_len; ++i) {
    QZValueStruct api = ApiValue(list->QzFieldValueList_val[i].value);
    FreeQZValueStruct(&api, 0);
  }
  std::free(list->QzFieldValueList_val);
  *list = QzFieldValueList{};
}

int TakeFieldValueList(QzFieldValueList *reply, QZFieldValueList *out) {
  out->numItems = 0;
  out->fieldValueList = nullptr;
  const uint32_t n = reply->QzFieldValueList_len;
  if (n == 0 || reply->QzFieldValueList_val == nullptr) return 0;
  /* The same layout: the reply's array becomes the caller's. */
  out->numItems = n;
  out->fieldValueList = reinterpret_cast<QZFieldValueStruct *>(reply->QzFieldValueList_val);
  reply->QzFieldValueList_len = 0;
  reply->QzFieldValueList_val = nullptr;
  return 0;
}

void TakeValue(QzValueStruct *wire, QZValueStruct *out) {
  *out = ApiValue(*wire);
  std::memset(&wire->QzValueStruct_u, 0, sizeof wire->QzValueStruct_u);
  wire->dataType = QZ_DATA_TYPE_NULL;
}

int TakeValueList(QzValueList *wire, QZValueList *out) {
  *out = QZValueList{};
  const uint32_t n = wire->QzValueList_len;
  if (n == 0 || wire->QzValueList_val == nullptr) return 0;
  auto *items = static_cast<QZValueStruct *>(qz::Calloc(n, sizeof(QZValueStruct)));
  if (items == nullptr) return QZ_MSG_NO_MEMORY;
  for (uint32_t i = 0; i < n; ++i) TakeValue(&wire->QzValueList_val[i], &items[i]);
  out->numItems = n;
  out->valueList = items;
  return 0;
}

void CopyFixedName(char *to, size_t toSize, const char *from, size_t fromSize) {
  std::memset(to, 0, toSize);
  if (from == nullptr) return;
  const size_t n = strnlen(from, fromSize < toSize - 1 ? fromSize : toSize - 1);
  std::memcpy(to, from, n);
}

int BuildWireItems(const QZStructItemList *items, QzStructItemList8 *wire) {
  *wire = QzStructItemList8{};
  if (items == nullptr || items->numItems == 0 || items->structItemList == nullptr) return 0;
  auto *out = static_cast<QzStructItemStruct8 *>(std::calloc(items->numItems, sizeof(QzStructItemStruct8)));
  if (out == nullptr) return QZ_MSG_NO_MEMORY;
  wire->QzStructItemList8_val = out;
  wire->QzStructItemList8_len = items->numItems;
  static_assert(sizeof(QzNameType8) > QZ_MAX_NAME_SIZE, "item names fit the wire name");
  for (QZULong32 i = 0; i < items->numItems; ++i) {
    const QZStructItemStruct &item = items->structItemList[i];
    out[i].type = item.type;
    std::strncpy(out[i].name, item.name, QZ_MAX_NAME_SIZE);
    const QZNameList &names = item.selectedElements;
    if (names.numItems == 0 || names.nameList == nullptr) continue;
    auto *texts = static_cast<QzTextString *>(std::calloc(names.numItems, sizeof(QzTextString)));
    if (texts == nullptr) {
      FreeWireItems(wire);
      return QZ_MSG_NO_MEMORY;
    }
    out[i].selectedElements.QzTextStringList_val = texts;
    out[i].selectedElements.QzTextStringList_len = names.numItems;
    for (QZULong32 k = 0; k < names.numItems; ++k) {
      size_t length = strnlen(names.nameList[k], QZ_MAX_NAME_SIZE);
      char *copy = static_cast<char *>(std::malloc(length + 1));
      if (copy == nullptr) {
        FreeWireItems(wire);
        return QZ_MSG_NO_MEMORY;
      }
      std::memcpy(copy, names.nameList[k], length);
      copy[length] = '\0';
      texts[k].QzTextString_val = copy;
      texts[k].QzTextString_len = static_cast<uint32_t>(length + 1);
    }
  }
  return 0;
}

void FreeWireItems(QzStructItemList8 *wire) {
  slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzStructItemList8), wire);
  *wire = QzStructItemList8{};
}


namespace {

/* The length of a counted text: up to its terminator, never past its count. */
size_t TextLength(const QzTextString &t) {
  return t.QzTextString_val != nullptr ? strnlen(t.QzTextString_val, t.QzTextString_len) : 0;
}

}  // namespace

void ReleaseTextList(QzTextStringList *wire) {
  for (uint32_t i = 0; wire->QzTextStringList_val != nullptr && i < wire->QzTextStringList_len; ++i)
    std::free(wire->QzTextStringList_val[i].QzTextString_val);
  std::free(wire->QzTextStringList_val);
  wire->QzTextStringList_val = nullptr;
  wire->QzTextStringList_len = 0;
}

int convert8TslToQZNameList(QzTextStringList *wire, QZNameList *out) {
  *out = QZNameList{};
  if (wire == nullptr || wire->QzTextStringList_len == 0 || wire->QzTextStringList_val == nullptr) {
    if (wire != nullptr) ReleaseTextList(wire);
    return 0;
  }
  const uint32_t count = wire->QzTextStringList_len;
  for (uint32_t i = 0; i < count; ++i) {
    if (TextLength(wire->QzTextStringList_val[i]) > QZ_MAX_NAME_SIZE) {
      ReleaseTextList(wire);
      return QZ_MSG_VALUE_TOO_LONG;
    }
  }
  auto *names = static_cast<QZNameType *>(qz::Calloc(count, sizeof(QZNameType)));
  if (names == nullptr) {
    ReleaseTextList(wire);
    return QZ_MSG_NO_MEMORY;
  }
  for (uint32_t i = 0; i < count; ++i) {
    const QzTextString &t = wire->QzTextStringList_val[i];
    if (t.QzTextString_val != nullptr) std::memcpy(names[i], t.QzTextString_val, TextLength(t));
  }
  ReleaseTextList(wire);
  out->numItems = count;
  out->nameList = names;
  return 0;
}

}  // namespace qz::wire
