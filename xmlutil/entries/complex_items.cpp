/*
 * The items of the input walk and the nested create, set and service
 * lists built from them. Field values move from the items into the
 * records; key values are copies.
 */
#include <cstdlib>
#include <cstring>

#include "base/qz_messages.h"
#include "core/xml_common.h"
#include "entries/complex_entry.h"

namespace {

// Collects items into a tree and turns it into the C record arrays of create, set and service
// calls. GetNewNode adds an item and FieldValue extends its field list; one of the three build
// methods then walks the tree depth first, allocates one array per level and recurses through
// nested into childList. Building strips the items of their field lists, so a tree can be built
// from only once.
constexpr QZULong32 kFieldListGrowth = 10;
constexpr QZInternalId kEntryIdField = 1;

/* The value of the last field value of `fields` with that id (NULL when
 * there is none), copied into `key`. */
void CopyKey(const QZFieldValueList &fields, QZInternalId id, QZValueStruct *key) {
  for (QZULong32 i = 0; i < fields.numItems; ++i) {
    if (fields.fieldValueList[i].fieldId != id) continue;
    // Releases the copy of an earlier match before key is written again. With ids 7, 8, 7 and id 7
    // wanted, the first copy is freed here and the third value stays.
    FreeQZValueStruct(key, 0);
    if (CopyQZValueStruct(key, &fields.fieldValueList[i].value) != 0) {
      throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
    }
  }
}

template <typename Record>
Record *NewRecords(size_t count) {
  // Zeroed memory stands in for construction, so Record must be a plain C struct. The count must
  // be above zero, as calloc may return null for 0 and that would throw.
  auto *records = static_cast<Record *>(std::calloc(count, sizeof(Record)));
  if (records == nullptr) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
  return records;
}

}  // namespace

QZXMLComplexItem::QZXMLComplexItem() : nested(new QZXMLComplexItemList()) {
  std::memset(formName, 0, sizeof(formName));
}

QZXMLComplexItem::~QZXMLComplexItem() { FreeQZFieldValueList(&fieldList, 0); }

// With reuse, the first slot of that id comes back with its old value still in it; without it, a
// slot is appended even if the id is present. The pointer holds only until the next append, which
// may move the array.
QZFieldValueStruct *QZXMLComplexItem::FieldValue(QZInternalId fieldId, bool reuse) {
  if (reuse) {
    for (QZULong32 i = 0; i < fieldList.numItems; ++i) {
      if (fieldList.fieldValueList[i].fieldId == fieldId) return &fieldList.fieldValueList[i];
    }
  }
  // Capacity is not stored but read off the count: at 0, 10 and 20 items the array is full and
  // grows to 10, 20 and 30 slots.
  if (fieldList.numItems % kFieldListGrowth == 0) {
    auto *grown = static_cast<QZFieldValueStruct *>(std::realloc(
        fieldList.fieldValueList, (fieldList.numItems + kFieldListGrowth) * sizeof(QZFieldValueStruct)));
    if (grown == nullptr) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
    fieldList.fieldValueList = grown;
  }
  QZFieldValueStruct *slot = &fieldList.fieldValueList[fieldList.numItems++];
  std::memset(static_cast<void *>(slot), 0, sizeof(*slot));
  slot->fieldId = fieldId;
  return slot;
}

// The list keeps ownership. The pointer survives later additions, because a growing vector moves
// only the unique_ptrs.
QZXMLComplexItem *QZXMLComplexItemList::GetNewNode() {
  items.emplace_back(new QZXMLComplexItem());
  return items.back().get();
}

void QZXMLComplexItemList::BuildComplexCreateList(QZComplexEntryCreate *parent,
                                                  QZComplexEntryCreateList *list) {
  list->numItems = 0;
  list->complexEntryCreateList = nullptr;
  if (items.empty()) return;
  list->complexEntryCreateList = NewRecords<QZComplexEntryCreate>(items.size());
  // The array hangs on the list before any record is filled, so the caller can still reach
  // finished records after a throw.
  list->numItems = static_cast<QZULong32>(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    QZXMLComplexItem &item = *items[i];
    QZComplexEntryCreate &record = list->complexEntryCreateList[i];
    std::memcpy(record.schema, item.formName, sizeof(record.schema));
    record.keyId = item.foreignKeyId;
    record.parent = parent;
    record.keyFieldId = item.primaryKeyId;
    record.secondKeyFieldId = item.distinguishingKeyId;
    // The entry id of a created entry is the server's to give.
    if (item.primaryKeyId != kEntryIdField) CopyKey(item.fieldList, item.primaryKeyId, &record.keyValue);
    if (item.distinguishingKeyId != kEntryIdField) {
      CopyKey(item.fieldList, item.distinguishingKeyId, &record.secondKeyValue);
    }
    // Keys must be copied before this move, which leaves the item nothing to search; clearing the
    // item's list keeps a single owner.
    record.fieldList = item.fieldList;
    item.fieldList = {0, nullptr};
    // Children store the address of this record as their parent, which works because the array is
    // never resized.
    item.nested->BuildComplexCreateList(&record, &record.childList);
  }
}

namespace {

/* Set and service records share their layout of members. */
template <typename Record, typename RecordList, typename Build>
void BuildKeyedList(std::vector<std::unique_ptr<QZXMLComplexItem>> &items, Record *parent,
                    RecordList *list, Record *&array, Build buildChildren) {
  list->numItems = 0;
  // A reference to the list's own pointer member, which has a different name in each list type.
  array = nullptr;
  if (items.empty()) return;
  array = NewRecords<Record>(items.size());
  list->numItems = static_cast<QZULong32>(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    QZXMLComplexItem &item = *items[i];
    Record &record = array[i];
    std::memcpy(record.schema, item.formName, sizeof(record.schema));
    record.keyId = item.foreignKeyId;
    record.parent = parent;
    record.keyFieldId = item.primaryKeyId;
    record.secondKeyFieldId = item.distinguishingKeyId;
    // Unlike in a create, the key is copied here even when it is field 1.
    CopyKey(item.fieldList, item.primaryKeyId, &record.keyValue);
    CopyKey(item.fieldList, item.distinguishingKeyId, &record.secondKeyValue);
    record.fieldList = item.fieldList;
    item.fieldList = {0, nullptr};
    buildChildren(*item.nested, &record);
  }
}

}  // namespace

void QZXMLComplexItemList::BuildComplexSetList(QZComplexEntrySet *parent, QZComplexEntrySetList *list) {
  BuildKeyedList(items, parent, list, list->complexEntrySetList,
                 [](QZXMLComplexItemList &nested, QZComplexEntrySet *record) {
                   nested.BuildComplexSetList(record, &record->childList);
                 });
}

void QZXMLComplexItemList::BuildComplexServiceList(QZComplexEntryService *parent,
                                                   QZComplexEntryServiceList *list) {
  BuildKeyedList(items, parent, list, list->complexEntryServiceList,
                 [](QZXMLComplexItemList &nested, QZComplexEntryService *record) {
                   nested.BuildComplexServiceList(record, &record->childList);
                 });
}
