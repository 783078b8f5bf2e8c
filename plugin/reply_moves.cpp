/*
 * Moving reply lists into API structures (reply_moves.h).
 */
#include "reply_moves.h"

#include <cstddef>
#include <cstdlib>

#include "base/qz_messages.h"
#include "wire/value_bridge.h"

namespace qzi {
namespace {

static_assert(sizeof(QzEntryIdList) == sizeof(QZEntryIdList) &&
                  offsetof(QzEntryIdList, QzEntryIdList_val) == offsetof(QZEntryIdList, entryIdList),
              "entry id lists differ");
static_assert(sizeof(QzEntryIdType) == sizeof(QZEntryIdType), "entry ids differ");
static_assert(sizeof(QzBoolean) == sizeof(QZBoolean), "booleans differ");
static_assert(sizeof(uint32_t) == sizeof(QZULong32), "request items differ");
/* The lists the user, group, role and application calls take as they are. */
static_assert(sizeof(QzGroupInfoStruct12) == sizeof(QZGroupInfoStruct) &&
                  offsetof(QzGroupInfoStruct12, groupName) == offsetof(QZGroupInfoStruct, groupName) &&
                  sizeof(QzAccessNameType) == sizeof(QZAccessNameType),
              "group records differ");
static_assert(sizeof(QzUserInfoStruct12) == sizeof(QZUserInfoStruct) &&
                  offsetof(QzUserInfoStruct12, emailAddr) == offsetof(QZUserInfoStruct, emailAddr),
              "user records differ");
static_assert(sizeof(QzRoleInfoStruct) == sizeof(QZRoleInfoStruct) &&
                  offsetof(QzRoleInfoStruct, roleType) == offsetof(QZRoleInfoStruct, roleType),
              "role records differ");
static_assert(sizeof(QzNameType8) == sizeof(QZNameType), "names differ");

}  // namespace

int TakeServerInfoList(QzServerInfoList *reply, QZServerInfoList *out) {
  *out = QZServerInfoList{};
  const uint32_t n = reply->QzServerInfoList_len;
  if (n == 0 || reply->QzServerInfoList_val == nullptr) return 0;
  auto *items = static_cast<QZServerInfoStruct *>(std::calloc(n, sizeof(QZServerInfoStruct)));
  if (items == nullptr) return QZ_COPY_NO_MEMORY;
  for (uint32_t i = 0; i < n; ++i) {
    items[i].operation = reply->QzServerInfoList_val[i].operation;
    qz::wire::TakeValue(&reply->QzServerInfoList_val[i].value, &items[i].value);
  }
  out->numItems = n;
  out->serverInfoList = items;
  return 0;
}

int TakeFieldValues(QzFieldValueList *reply, QZFieldValueList *out) {
  int rc = qz::wire::TakeFieldValueList(reply, out);
  return rc == 0 ? 0 : QZ_COPY_NO_MEMORY;
}

int TakeFieldValueListList(QzFieldValueListList *reply, QZFieldValueListList *out) {
  *out = QZFieldValueListList{};
  const uint32_t n = reply->QzFieldValueListList_len;
  if (n == 0 || reply->QzFieldValueListList_val == nullptr) return 0;
  auto *items = static_cast<QZFieldValueList *>(std::calloc(n, sizeof(QZFieldValueList)));
  if (items == nullptr) return QZ_COPY_NO_MEMORY;
  for (uint32_t i = 0; i < n; ++i) {
    if (TakeFieldValues(&reply->QzFieldValueListList_val[i], &items[i]) != 0) {
      /* What was moved goes back to nobody but the caller's release. */
      QZFieldValueListList partial = {i, items};
      FreeQZFieldValueListList(&partial, QZ_FALSE);
      return QZ_COPY_NO_MEMORY;
    }
  }
  out->numItems = n;
  out->fieldValueListList = items;
  return 0;
}

int TakeValueListList(QzValueListList *reply, QZValueListList *out) {
  *out = QZValueListList{};
  const uint32_t n = reply->QzValueListList_len;
  if (n == 0 || reply->QzValueListList_val == nullptr) return 0;
  auto *items = static_cast<QZValueList *>(std::calloc(n, sizeof(QZValueList)));
  if (items == nullptr) return QZ_COPY_NO_MEMORY;
  for (uint32_t i = 0; i < n; ++i) {
    if (qz::wire::TakeValueList(&reply->QzValueListList_val[i], &items[i]) != 0) {
      QZValueListList partial = {i, items};
      FreeQZValueListList(&partial, QZ_FALSE);
      return QZ_COPY_NO_MEMORY;
    }
    /* The values moved; the reply keeps only their emptied array. */
  }
  out->numItems = n;
  out->valueListList = items;
  return 0;
}

void TakeBooleans(QzBooleanList *reply, QZBooleanList *out) {
  out->numItems = reply->QzBooleanList_val != nullptr ? reply->QzBooleanList_len : 0;
  out->booleanList = reinterpret_cast<QZBoolean *>(reply->QzBooleanList_val);
  reply->QzBooleanList_len = 0;
  reply->QzBooleanList_val = nullptr;
}

QzEntryIdListList WireEntryIdListList(const QZEntryIdListList *list) {
  QzEntryIdListList out = {};
  if (list != nullptr) {
    out.QzEntryIdListList_len = list->numItems;
    out.QzEntryIdListList_val = reinterpret_cast<QzEntryIdList *>(list->entryIdListList);
  }
  return out;
}

QzServerInfoRequestList WireRequestList(const QZServerInfoRequestList *list) {
  QzServerInfoRequestList out = {};
  if (list != nullptr) {
    out.QzServerInfoRequestList_len = list->numItems;
    out.QzServerInfoRequestList_val = reinterpret_cast<uint32_t *>(list->serverInfoRequestList);
  }
  return out;
}

int CopyFieldValues(const QZFieldValueList *source, QzFieldValueList *target) {
  *target = QzFieldValueList{};
  if (source == nullptr || source->numItems == 0 || source->fieldValueList == nullptr) return 0;
  auto *items = static_cast<QzFieldValueStruct *>(std::calloc(source->numItems, sizeof(QzFieldValueStruct)));
  if (items == nullptr) return QZ_COPY_NO_MEMORY;
  target->QzFieldValueList_val = items;
  for (QZULong32 i = 0; i < source->numItems; ++i) {
    items[i].fieldId = source->fieldValueList[i].fieldId;
    if (qz::wire::CopyQzValueStruct(&items[i].value, &source->fieldValueList[i].value) != 0) {
      qz::wire::FreeWireFieldValueList(target);
      return QZ_COPY_NO_MEMORY;
    }
    target->QzFieldValueList_len = i + 1;
  }
  return 0;
}

}  // namespace qzi
