/*
 * The request's blocks and the reply members that are made the caller's
 * own (reply_detach.h).
 */
#include "reply_detach.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "qzi_frame.h"
#include "wire/value_bridge.h"

namespace qzi {
namespace {

/* The blocks a value points at. */
void KeepValue(RequestBlocks &b, const QzValueStruct &value) {
  const auto &u = value.QzValueStruct_u;
  switch (value.dataType) {
    case QZ_DATA_TYPE_CHAR:
    case QZ_DATA_TYPE_DIARY:
    case QZ_DATA_TYPE_DECIMAL:
      b.AddText(u.charVal);
      break;
    case QZ_DATA_TYPE_BYTES:
      if (u.byteListVal != nullptr) {
        b.Add(u.byteListVal, sizeof *u.byteListVal);
        b.Add(u.byteListVal->bytes_val, u.byteListVal->bytes_len);
      }
      break;
    case QZ_DATA_TYPE_ATTACH:
    case QZ_DATA_TYPE_CURRENCY:
    case QZ_DATA_TYPE_COORDS:
      b.Add(u.charVal, 1);
      break;
    default:
      break;
  }
}

/* Whether a value's arm is a pointer (a text, bytes, an attachment, a
 * currency or coordinates), which every such arm keeps in one place. */
bool PointerArm(uint32_t dataType) {
  switch (dataType) {
    case QZ_DATA_TYPE_CHAR:
    case QZ_DATA_TYPE_DIARY:
    case QZ_DATA_TYPE_DECIMAL:
    case QZ_DATA_TYPE_BYTES:
    case QZ_DATA_TYPE_ATTACH:
    case QZ_DATA_TYPE_CURRENCY:
    case QZ_DATA_TYPE_COORDS:
      return true;
    default:
      return false;
  }
}

/* The one pointer of a value's arm, null for an arm of numbers. */
const void *ValuePointer(const QzValueStruct &value) {
  return PointerArm(value.dataType) ? value.QzValueStruct_u.charVal : nullptr;
}
const void *ValuePointer(const QZValueStruct &value) {
  return PointerArm(value.dataType) ? value.u.charVal : nullptr;
}

/* Widens [low, high] to a pointer (a null one adds nothing). */
inline void Span(const void *p, uintptr_t *low, uintptr_t *high) {
  const uintptr_t a = reinterpret_cast<uintptr_t>(p);
  if (a == 0) return;
  if (a < *low) *low = a;
  if (a > *high) *high = a;
}

/* A value of the request's, copied whole; a value that cannot be copied
 * becomes a null value (nothing of the request's stays in the reply). */
void CopyValue(QzValueStruct *value) {
  QzValueStruct copy = {};
  const QZValueStruct api = qz::wire::ApiValue(*value);
  if (qz::wire::CopyQzValueStruct(&copy, &api) != 0) copy = QzValueStruct{};
  *value = copy;
}

void OwnValue(const RequestBlocks &b, QzValueStruct *value) {
  const void *p = ValuePointer(*value);
  if (p == nullptr) return;
  if (b.Holds(p)) {
    CopyValue(value);
  } else if (value->dataType == QZ_DATA_TYPE_BYTES && b.Holds(value->QzValueStruct_u.byteListVal->bytes_val)) {
    /* The host's own list over the request's bytes. */
    QzByteList *bytes = value->QzValueStruct_u.byteListVal;
    auto *copy = static_cast<unsigned char *>(std::malloc(bytes->bytes_len == 0 ? 1 : bytes->bytes_len));
    if (copy != nullptr) std::memcpy(copy, bytes->bytes_val, bytes->bytes_len);
    bytes->bytes_val = copy;
    if (copy == nullptr) bytes->bytes_len = 0;
  }
}

/* A list of plain elements whose array is the request's: a copy of it
 * (an empty list without memory). */
template <typename Elem>
bool OwnArray(const RequestBlocks &b, uint32_t *count, Elem **items) {
  if (!b.Holds(*items)) return false;
  const size_t size = sizeof(Elem) * (*count == 0 ? 1 : *count);
  auto *copy = static_cast<Elem *>(std::malloc(size));
  if (copy != nullptr) std::memcpy(copy, *items, sizeof(Elem) * *count);
  *items = copy;
  if (copy == nullptr) *count = 0;
  return true;
}

/* A list of records that each hold one value (`Value` gives it): an array
 * of the request's is copied with each value copied whole; otherwise each
 * value of the request's is. */
template <typename Elem, typename Value>
void OwnValueRecords(const RequestBlocks &b, uint32_t *count, Elem **items, Value value) {
  Elem *from = *items;
  if (from == nullptr) return;
  if (b.Holds(from)) {
    auto *copy = static_cast<Elem *>(std::calloc(*count == 0 ? 1 : *count, sizeof(Elem)));
    *items = copy;
    if (copy == nullptr) {
      *count = 0;
      return;
    }
    for (uint32_t i = 0; i < *count; ++i) {
      copy[i] = from[i];
      if (ValuePointer(*value(&copy[i])) != nullptr) CopyValue(value(&copy[i]));
    }
    return;
  }
  for (uint32_t i = 0; i < *count; ++i) OwnValue(b, value(&from[i]));
}

}  // namespace

void KeepMember(RequestBlocks &b, const QzValueStruct &value) { KeepValue(b, value); }

void KeepMember(RequestBlocks &b, const QzValueList &list) {
  if (list.QzValueList_val == nullptr) return;
  b.Add(list.QzValueList_val, sizeof(QzValueStruct) * list.QzValueList_len);
  for (uint32_t i = 0; i < list.QzValueList_len; ++i) KeepValue(b, list.QzValueList_val[i]);
}

void KeepMember(RequestBlocks &b, const QzPropList &list) {
  if (list.QzPropList_val == nullptr) return;
  b.Add(list.QzPropList_val, sizeof(QzPropStruct) * list.QzPropList_len);
  for (uint32_t i = 0; i < list.QzPropList_len; ++i) KeepValue(b, list.QzPropList_val[i].value);
}

void KeepMember(RequestBlocks &b, const QzEntryIdListList &list) {
  if (list.QzEntryIdListList_val == nullptr) return;
  b.Add(list.QzEntryIdListList_val, sizeof(QzEntryIdList) * list.QzEntryIdListList_len);
  for (uint32_t i = 0; i < list.QzEntryIdListList_len; ++i) KeepMember(b, list.QzEntryIdListList_val[i]);
}

void OwnMember(const RequestBlocks &b, QzFieldValueListList &list) {
  if (list.QzFieldValueListList_val == nullptr) return;
  /* No request holds such a list: only a place inside another block. */
  OwnArray(b, &list.QzFieldValueListList_len, &list.QzFieldValueListList_val);
  for (uint32_t i = 0; i < list.QzFieldValueListList_len; ++i) OwnMember(b, list.QzFieldValueListList_val[i]);
}

void OwnMember(const RequestBlocks &b, QzValueStruct &value) { OwnValue(b, &value); }

void OwnMember(const RequestBlocks &b, QzValueList &list) {
  OwnValueRecords(b, &list.QzValueList_len, &list.QzValueList_val, [](QzValueStruct *v) { return v; });
}

void OwnMember(const RequestBlocks &b, QzPropList &list) {
  OwnValueRecords(b, &list.QzPropList_len, &list.QzPropList_val, [](QzPropStruct *p) { return &p->value; });
}

void OwnMember(const RequestBlocks &b, QzEntryListList8 &list) {
  if (list.QzEntryListList8_val == nullptr) return;
  OwnArray(b, &list.QzEntryListList8_len, &list.QzEntryListList8_val);
  for (uint32_t i = 0; i < list.QzEntryListList8_len; ++i) {
    QzEntryListStruct8 &entry = list.QzEntryListList8_val[i];
    OwnMember(b, entry.entryId);
    OwnMember(b, entry.shortDesc);
  }
}

void KeepMember(RequestBlocks &b, char *const &text) { b.AddText(text); }
void KeepMember(RequestBlocks &b, const char *const &text) { b.AddText(text); }

void KeepMember(RequestBlocks &b, const QZInternalIdList &list) {
  b.Add(list.internalIdList, sizeof(QZInternalId) * list.numItems);
}

void KeepMember(RequestBlocks &b, const QZEntryIdList &list) {
  b.Add(list.entryIdList, sizeof(QZEntryIdType) * list.numItems);
}

void KeepMember(RequestBlocks &b, const QZFieldValueList &list) {
  if (list.fieldValueList == nullptr) return;
  b.Add(list.fieldValueList, sizeof(QZFieldValueStruct) * list.numItems);
  for (QZULong32 i = 0; i < list.numItems; ++i) {
    const QZValueStruct &value = list.fieldValueList[i].value;
    if (value.dataType == QZ_DATA_TYPE_CHAR || value.dataType == QZ_DATA_TYPE_DIARY ||
        value.dataType == QZ_DATA_TYPE_DECIMAL) {
      b.AddText(value.u.charVal);
    } else if (const void *p = ValuePointer(value)) {
      b.Add(p, 1);
    }
  }
}

void OwnMember(const RequestBlocks &b, QZInternalIdList &list) {
  OwnArray(b, &list.numItems, &list.internalIdList);
}

void OwnMember(const RequestBlocks &b, QZEntryIdList &list) { OwnArray(b, &list.numItems, &list.entryIdList); }

void OwnMember(const RequestBlocks &b, QZFieldValueList &list) {
  if (list.fieldValueList == nullptr) return;
  if (b.Holds(list.fieldValueList)) {
    QZFieldValueList copy = {};
    if (CopyQZFieldValueList(&copy, &list) != 0) copy = QZFieldValueList{};
    list = copy;
    return;
  }
  uintptr_t low = UINTPTR_MAX, high = 0;
  for (QZULong32 i = 0; i < list.numItems; ++i) Span(ValuePointer(list.fieldValueList[i].value), &low, &high);
  if (high == 0 || !b.Touches(low, high)) return;
  for (QZULong32 i = 0; i < list.numItems; ++i) {
    QZValueStruct &value = list.fieldValueList[i].value;
    if (!b.Holds(ValuePointer(value))) continue;
    QZValueStruct copy = {};
    if (CopyQZValueStruct(&copy, &value) != 0) copy = QZValueStruct{};
    value = copy;
  }
}

void KeepMember(RequestBlocks &b, const QzInternalIdList &list) {
  b.Add(list.QzInternalIdList_val, sizeof(QzInternalId) * list.QzInternalIdList_len);
}

void KeepMember(RequestBlocks &b, const QzEntryIdList &list) {
  b.Add(list.QzEntryIdList_val, sizeof(QzEntryIdType) * list.QzEntryIdList_len);
}

void KeepMember(RequestBlocks &b, const QzNameList8 &list) {
  b.Add(list.QzNameList8_val, sizeof(QzNameType8) * list.QzNameList8_len);
}

void KeepMember(RequestBlocks &b, const QzTextStringList &list) {
  if (list.QzTextStringList_val == nullptr) return;
  b.Add(list.QzTextStringList_val, sizeof(QzTextString) * list.QzTextStringList_len);
  for (uint32_t i = 0; i < list.QzTextStringList_len; ++i) {
    const QzTextString &t = list.QzTextStringList_val[i];
    if (t.QzTextString_val != nullptr) b.Add(t.QzTextString_val, t.QzTextString_len + 1u);
  }
}

void KeepMember(RequestBlocks &b, const QzFieldValueList &list) {
  if (list.QzFieldValueList_val == nullptr) return;
  b.Add(list.QzFieldValueList_val, sizeof(QzFieldValueStruct) * list.QzFieldValueList_len);
  for (uint32_t i = 0; i < list.QzFieldValueList_len; ++i) KeepValue(b, list.QzFieldValueList_val[i].value);
}

void OwnMember(const RequestBlocks &b, char *&text) {
  if (b.Holds(text)) text = strdup(text);
}

void OwnMember(const RequestBlocks &b, QzInternalIdList &list) {
  OwnArray(b, &list.QzInternalIdList_len, &list.QzInternalIdList_val);
}

void OwnMember(const RequestBlocks &b, QzEntryIdList &list) {
  OwnArray(b, &list.QzEntryIdList_len, &list.QzEntryIdList_val);
}

void OwnMember(const RequestBlocks &b, QzNameList8 &list) {
  OwnArray(b, &list.QzNameList8_len, &list.QzNameList8_val);
}

void OwnMember(const RequestBlocks &b, QzTextStringList &list) {
  if (list.QzTextStringList_val == nullptr) return;
  OwnArray(b, &list.QzTextStringList_len, &list.QzTextStringList_val);
  for (uint32_t i = 0; i < list.QzTextStringList_len; ++i) {
    QzTextString &t = list.QzTextStringList_val[i];
    if (!b.Holds(t.QzTextString_val)) continue;
    auto *copy = static_cast<char *>(std::malloc(t.QzTextString_len + 1u));
    if (copy != nullptr) {
      std::memcpy(copy, t.QzTextString_val, t.QzTextString_len);
      copy[t.QzTextString_len] = '\0';
    }
    t.QzTextString_val = copy;
    if (copy == nullptr) t.QzTextString_len = 0;
  }
}

void OwnMember(const RequestBlocks &b, QzFieldValueList &list) {
  QzFieldValueStruct *items = list.QzFieldValueList_val;
  if (items == nullptr) return;
  /* The array and the pointers of the values first: only a list that
   * comes near a block of the request has each value looked at. */
  const uint32_t n = list.QzFieldValueList_len;
  uintptr_t low = reinterpret_cast<uintptr_t>(items), high = low;
  for (uint32_t i = 0; i < n; ++i) {
    const QzValueStruct &v = items[i].value;
    const void *p = ValuePointer(v);
    if (p == nullptr) continue;
    Span(p, &low, &high);
    if (v.dataType == QZ_DATA_TYPE_BYTES) Span(v.QzValueStruct_u.byteListVal->bytes_val, &low, &high);
  }
  if (!b.Touches(low, high)) return;
  if (b.Holds(items)) {
    /* The request's own values: a deep copy of each. */
    auto *copy = static_cast<QzFieldValueStruct *>(std::calloc(n == 0 ? 1 : n, sizeof(QzFieldValueStruct)));
    list.QzFieldValueList_val = copy;
    if (copy == nullptr) {
      list.QzFieldValueList_len = 0;
      return;
    }
    for (uint32_t i = 0; i < n; ++i) {
      copy[i] = items[i];
      if (ValuePointer(copy[i].value) != nullptr) CopyValue(&copy[i].value);
    }
    return;
  }
  for (uint32_t i = 0; i < n; ++i) OwnValue(b, &items[i].value);
}

}  // namespace qzi
