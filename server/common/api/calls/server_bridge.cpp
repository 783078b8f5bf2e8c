/*
 * Reply values moved into the caller's API records and request views of
 * the caller's settings lists, for the server-administration calls
 * (server_bridge.h).
 */
#include "calls/server_bridge.h"

#include <cstdlib>
#include <cstring>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "wire/value_bridge.h"
#include "session/remote/remote_call.h"
#include "session/session_core.h"

namespace qz::calls {

// Moves the wire rows one by one into a zeroed API array and fills `out` last, so a failure leaves
// `out` empty. An empty or null wire list counts as success with no rows.
int TakeValueListList(QzValueListList *wire, QZValueListList *out) {
  *out = QZValueListList{};
  const uint32_t n = wire->QzValueListList_len;
  if (n == 0 || wire->QzValueListList_val == nullptr) return 0;
  auto *rows = static_cast<QZValueList *>(qz::Calloc(n, sizeof(QZValueList)));
  if (rows == nullptr) return QZ_MSG_NO_MEMORY;
  for (uint32_t i = 0; i < n; ++i) {
    if (qz::wire::TakeValueList(&wire->QzValueListList_val[i], &rows[i]) != 0) {
      /* Rows already taken go back to the caller's release routine. */
      QZValueListList partial = {i, rows};
      // The count is i, not n: with three rows and a failure at i = 2, rows 0 and 1 are released
      // and the row that failed stays out of the count.
      FreeQZValueListList(&partial, 0);
      return QZ_MSG_NO_MEMORY;
    }
  }
  out->numItems = n;
  out->valueListList = rows;
  return 0;
}

// Hands over the wire array itself instead of copying it, so nothing is allocated and there is no
// failure path.
int TakeTimestampList(QzTimestampList *wire, QZTimestampList *out) {
  // The cast below reads wire elements as API elements, so both types must keep the same size.
  static_assert(sizeof(QzTimestamp) == sizeof(QZTimestamp), "time stamps differ");
  *out = QZTimestampList{};
  if (wire->QzTimestampList_len == 0 || wire->QzTimestampList_val == nullptr) return 0;
  out->numItems = wire->QzTimestampList_len;
  // From here the array belongs to `out`. The wire list is emptied right after, or releasing the
  // reply would free memory the caller now holds.
  out->timestampList = reinterpret_cast<QZTimestamp *>(wire->QzTimestampList_val);
  *wire = QzTimestampList{};
  return 0;
}

int TakeFullTextInfoList(QzFullTextInfoList *wire, QZFullTextInfoList *out) {
  *out = QZFullTextInfoList{};
  const uint32_t n = wire->QzFullTextInfoList_len;
  if (n == 0 || wire->QzFullTextInfoList_val == nullptr) return 0;
  auto *items = static_cast<QZFullTextInfoStruct *>(qz::Calloc(n, sizeof(QZFullTextInfoStruct)));
  if (items == nullptr) return QZ_MSG_NO_MEMORY;
  for (uint32_t i = 0; i < n; ++i) {
    QzFullTextInfoStruct &from = wire->QzFullTextInfoList_val[i];
    // The type tells which union member is in use, so it goes in before the value. Type 0 carries
    // no value, and the item's union keeps the zeroes from Calloc.
    items[i].infoType = from.infoType;
    if (from.infoType == QZ_FULLTEXT_INFO_VALUE_LIST) {
      if (qz::wire::TakeValueList(&from.QzFullTextInfoStruct_u.valueList, &items[i].u.valueList) != 0) {
        QZFullTextInfoList partial = {i, items};
        FreeQZFullTextInfoList(&partial, 0);
        return QZ_MSG_NO_MEMORY;
      }
    } else if (from.infoType != 0) {
      qz::wire::TakeValue(&from.QzFullTextInfoStruct_u.value, &items[i].u.value);
    }
  }
  out->numItems = n;
  out->fullTextInfoList = items;
  return 0;
}

QzServerInfoList WireServerInfoList(const QZServerInfoList *list, std::vector<QzServerInfoStruct> *slots) {
  QzServerInfoList out = {};
  if (list == nullptr || list->numItems == 0 || list->serverInfoList == nullptr) return out;
  // Sized once, before the loop: the returned view points into this array, and resizing `slots`
  // afterwards would leave that pointer dangling.
  slots->assign(list->numItems, QzServerInfoStruct{});
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    (*slots)[i].operation = list->serverInfoList[i].operation;
    qz::wire::SetWireValue(&(*slots)[i].value, list->serverInfoList[i].value);
  }
  out.QzServerInfoList_len = list->numItems;
  out.QzServerInfoList_val = slots->data();
  return out;
}

QzFullTextInfoList WireFullTextInfoList(const QZFullTextInfoList *list,
                                        std::vector<QzFullTextInfoStruct> *slots,
                                        std::vector<std::vector<QzValueStruct>> *values) {
  QzFullTextInfoList out = {};
  if (list == nullptr || list->numItems == 0 || list->fullTextInfoList == nullptr) return out;
  slots->assign(list->numItems, QzFullTextInfoStruct{});
  // One inner vector per item, all created before the loop. Each wire value list points into its
  // own vector, so `values` must live as long as `slots`.
  values->assign(list->numItems, std::vector<QzValueStruct>());
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    const QZFullTextInfoStruct &from = list->fullTextInfoList[i];
    QzFullTextInfoStruct &to = (*slots)[i];
    to.infoType = from.infoType;
    if (from.infoType == QZ_FULLTEXT_INFO_VALUE_LIST) {
      const QZValueList &vl = from.u.valueList;
      std::vector<QzValueStruct> &v = (*values)[i];
      if (vl.valueList != nullptr) {
        v.assign(vl.numItems, QzValueStruct{});
        for (QZULong32 k = 0; k < vl.numItems; ++k) qz::wire::SetWireValue(&v[k], vl.valueList[k]);
      }
      // The length comes from the vector, not from the caller's count: numItems = 4 with a null
      // array goes out as length 0 with a null pointer.
      to.QzFullTextInfoStruct_u.valueList.QzValueList_len = static_cast<uint32_t>(v.size());
      to.QzFullTextInfoStruct_u.valueList.QzValueList_val = v.empty() ? nullptr : v.data();
    } else if (from.infoType != 0) {
      qz::wire::SetWireValue(&to.QzFullTextInfoStruct_u.value, from.u.value);
    }
  }
  out.QzFullTextInfoList_len = list->numItems;
  out.QzFullTextInfoList_val = slots->data();
  return out;
}

}  // namespace qz::calls
