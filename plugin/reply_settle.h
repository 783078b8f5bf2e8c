/*
 * The one rule for what a host's reply hands to the caller: the host fills
 * its records in memory, without the decoding that bounds a record read
 * from a stream, so every part the caller receives is settled first.
 *
 * - A counted list (a count, then its array) whose array is null is
 *   empty: its count becomes 0. Its elements are settled in turn.
 * - A fixed-size name (any inline character array) ends with a NUL: a name
 *   filled to its last byte is cut by that byte.
 * - A record is settled member by member where it holds lists or names;
 *   a union by the arm its tag selects.
 *
 * Settle(x) applies the rule to anything a call hands over: scalars and
 * text pointers are left as they are, a record type without a row below
 * does not compile (so no list or name is handed over unsettled).
 */
#ifndef QZI_REPLY_SETTLE_H
#define QZI_REPLY_SETTLE_H

#include <cstddef>
#include <type_traits>
#include <utility>

#include "qziapi.h"

namespace qzi {

template <typename T>
void Settle(T &value);

/* The records with their own rule (reply_settle.cpp). */
void SettleRecord(QZFieldLimitStruct &limit);
void SettleRecord(QZFieldMappingStruct &mapping);
void SettleRecord(QZValueStruct &value);
void SettleRecord(QZByteList &bytes);
void SettleRecord(QZWorkflowConnectStruct &connect);
void SettleRecord(QZEntryListFieldValueStruct &entry);

/* Records settled member by member: the members that hold lists or names
 * (X-macro rows; the others hold neither). */
#define QZI_SETTLE_MEMBER(m) Settle(r.m);
#define QZI_SETTLE_RECORD(Type, MEMBERS) \
  inline void SettleRecord([[maybe_unused]] Type &r) { MEMBERS(QZI_SETTLE_MEMBER) }

#define QZI_NO_PARTS(X)
QZI_SETTLE_RECORD(QZPermissionStruct, QZI_NO_PARTS)
QZI_SETTLE_RECORD(QZSortStruct, QZI_NO_PARTS)
QZI_SETTLE_RECORD(QZCoordStruct, QZI_NO_PARTS)
QZI_SETTLE_RECORD(QZStatusStruct, QZI_NO_PARTS)
QZI_SETTLE_RECORD(QZEscalationTmStruct, QZI_NO_PARTS)
#define QZI_INDEX_PARTS(X) X(indexName)
QZI_SETTLE_RECORD(QZIndexStruct, QZI_INDEX_PARTS)
#define QZI_ENUM_ITEM_PARTS(X) X(itemName)
QZI_SETTLE_RECORD(QZEnumItemStruct, QZI_ENUM_ITEM_PARTS)
#define QZI_CURRENCY_DETAIL_PARTS(X) X(currencyCode)
QZI_SETTLE_RECORD(QZCurrencyDetailStruct, QZI_CURRENCY_DETAIL_PARTS)
#define QZI_FUNC_CURRENCY_PARTS(X) X(currencyCode)
QZI_SETTLE_RECORD(QZFuncCurrencyStruct, QZI_FUNC_CURRENCY_PARTS)
#define QZI_CURRENCY_PARTS(X) X(currencyCode) X(funcCurrencyList)
QZI_SETTLE_RECORD(QZCurrencyStruct, QZI_CURRENCY_PARTS)
#define QZI_FIELD_VALUE_PARTS(X) X(value)
QZI_SETTLE_RECORD(QZFieldValueStruct, QZI_FIELD_VALUE_PARTS)
QZI_SETTLE_RECORD(QZPropStruct, QZI_FIELD_VALUE_PARTS)
#define QZI_ENTRY_LIST_PARTS(X) X(entryId)
QZI_SETTLE_RECORD(QZEntryListStruct, QZI_ENTRY_LIST_PARTS)
#define QZI_DATA_MAPPING_PARTS(X) X(name) X(primaryKeyIndexName) X(foreignKeyFieldIdList)
QZI_SETTLE_RECORD(QZDataMappingInfoStruct, QZI_DATA_MAPPING_PARTS)
#define QZI_INHERITANCE_PARTS(X) X(srcSchema) X(dataMappingInfoList)
QZI_SETTLE_RECORD(QZSchemaInheritanceStruct, QZI_INHERITANCE_PARTS)
#define QZI_OWNER_OBJ_PARTS(X) X(ownerName)
QZI_SETTLE_RECORD(QZContainerOwnerObj, QZI_OWNER_OBJ_PARTS)
#define QZI_USER_PARTS(X) X(userName)
QZI_SETTLE_RECORD(QZUserInfoStruct, QZI_USER_PARTS)
#define QZI_GROUP_PARTS(X) X(groupName)
QZI_SETTLE_RECORD(QZGroupInfoStruct, QZI_GROUP_PARTS)
#define QZI_ROLE_PARTS(X) X(roleName)
QZI_SETTLE_RECORD(QZRoleInfoStruct, QZI_ROLE_PARTS)
#define QZI_CONTAINER_PARTS(X) X(name) X(ownerObjList)
QZI_SETTLE_RECORD(QZContainerInfo, QZI_CONTAINER_PARTS)
#define QZI_MULTI_FIELD_ID_PARTS(X) X(queryFromAlias)
QZI_SETTLE_RECORD(QZMultiSchemaFieldIdStruct, QZI_MULTI_FIELD_ID_PARTS)
#define QZI_MULTI_FIELD_VALUE_PARTS(X) X(fieldId) X(value)
QZI_SETTLE_RECORD(QZMultiSchemaFieldValueStruct, QZI_MULTI_FIELD_VALUE_PARTS)
#define QZI_LIST_FIELD_PARTS(X) X(separator)
QZI_SETTLE_RECORD(QZEntryListFieldStruct, QZI_LIST_FIELD_PARTS)
#undef QZI_NO_PARTS
#undef QZI_SETTLE_RECORD
#undef QZI_SETTLE_MEMBER

namespace settle_detail {

template <typename T, typename = void>
struct IsCountedList : std::false_type {};
/* A count named numItems and one pointer: two members in sixteen bytes. */
template <typename T>
struct IsCountedList<T, std::void_t<decltype(std::declval<T &>().numItems)>>
    : std::bool_constant<sizeof(T) == sizeof(QZULong32 *) * 2 && std::is_standard_layout_v<T>> {};

template <typename T, typename = void>
struct HasRecordRule : std::false_type {};
template <typename T>
struct HasRecordRule<T, std::void_t<decltype(SettleRecord(std::declval<T &>()))>> : std::true_type {};

template <typename T>
struct Unsettled : std::false_type {};

}  // namespace settle_detail

/* A counted list: emptied without its array, else each element settled. */
template <typename Count, typename Elem>
void SettleItems(Count &count, Elem *items) {
  if (items == nullptr) {
    count = 0;
    return;
  }
  if constexpr (!std::is_arithmetic_v<Elem> && !std::is_pointer_v<Elem>) {
    for (Count i = 0; i < count; ++i) Settle(items[i]);
  }
}

template <typename T>
void Settle(T &value) {
  using namespace settle_detail;
  if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T>) {
    /* numbers and texts: nothing to settle */
  } else if constexpr (std::is_array_v<T>) {
    using Elem = std::remove_extent_t<T>;
    if constexpr (std::is_same_v<Elem, char>) {
      value[std::extent_v<T> - 1] = '\0';
    } else if constexpr (!std::is_arithmetic_v<Elem>) {
      for (auto &e : value) Settle(e);
    }
  } else if constexpr (HasRecordRule<T>::value) {
    SettleRecord(value);
  } else if constexpr (IsCountedList<T>::value) {
    auto &[count, items] = value;
    SettleItems(count, items);
  } else {
    static_assert(Unsettled<T>::value, "a record handed to the caller needs its settle row");
  }
}

/* An output place of the caller settled (nothing without a place). */
template <typename T>
void SettleAll(T *place) {
  if (place != nullptr) Settle(*place);
}

}  // namespace qzi

#endif
