/*
 * Deep copies of the entry, user and server types: entry lists and their
 * columns, sort orders, status histories and diaries, statistics, users,
 * groups and roles, server and full-text settings, localized-value requests
 * and signals.
 *
 * Every copy returns 0, 300 when memory ran out, or the result of a nested
 * copy that failed. A destination is made empty before anything is allocated
 * and is releasable with its type's release routine after any result; a
 * failed copy releases what it built, so the destination comes back empty.
 */
#include <cstring>

#include "qzapi_entry.h"
#include "structs/struct_util.h"

namespace {

template <class T>
void Zero(T *value) {
  std::memset(static_cast<void *>(value), 0, sizeof(T));
}

/* A list whose elements own nothing: a null source empties the destination;
 * an allocation failure leaves it empty and returns 300. */
template <class L, class E>
int CopyFlatList(L *dst, const L *src, E *L::*items, bool zeroFill) {
  if (dst == nullptr) return 0;
  if (src == nullptr) {
    Zero(dst);
    return 0;
  }
  return qz::CopyFlatArray(dst->numItems, dst->*items, src->numItems, src->*items, zeroFill);
}

/* A list whose elements own something: a null source empties the
 * destination; a failed element releases the elements built so far. */
template <class L, class E>
int CopyOwningList(L *dst, const L *src, E *L::*items, int (*copyElem)(E *, const E *),
                   void (*freeElem)(E *, unsigned char)) {
  if (dst == nullptr) return 0;
  if (src == nullptr) {
    Zero(dst);
    return 0;
  }
  return qz::CopyArray(dst->numItems, dst->*items, src->numItems, src->*items, copyElem, freeElem);
}

/* ---- elements without routines of their own ---- */

void FreeEntryListElem(QZEntryListStruct *e, unsigned char) {
  qz::FreeText(e->shortDesc);
  FreeQZEntryIdList(&e->entryId, 0);
}

int CopyEntryListElem(QZEntryListStruct *dst, const QZEntryListStruct *src) {
  Zero(dst);
  int rc = CopyQZEntryIdList(&dst->entryId, &src->entryId);
  if (rc == 0) rc = qz::CopyText(dst->shortDesc, src->shortDesc);
  if (rc != 0) FreeEntryListElem(dst, 0);
  return rc;
}

void FreeDiaryElem(QZDiaryStruct *e, unsigned char) { qz::FreeText(e->value); }

int CopyDiaryElem(QZDiaryStruct *dst, const QZDiaryStruct *src) {
  *dst = *src;
  return qz::CopyText(dst->value, src->value); /* leaves null on failure */
}

void FreeStatisticsElem(QZStatisticsStruct *e, unsigned char) { FreeQZFieldValueOrArithStruct(&e->operand, 0); }

int CopyStatisticsElem(QZStatisticsStruct *dst, const QZStatisticsStruct *src) {
  Zero(dst);
  dst->operation = src->operation;
  return CopyQZFieldValueOrArithStruct(&dst->operand, &src->operand);
}

void FreeStatisticsResultElem(QZStatisticsResultStruct *e, unsigned char) {
  FreeQZValueList(&e->groupByValues, 0);
  FreeQZValueStruct(&e->result, 0);
}

int CopyStatisticsResultElem(QZStatisticsResultStruct *dst, const QZStatisticsResultStruct *src) {
  Zero(dst);
  int rc = CopyQZValueList(&dst->groupByValues, &src->groupByValues);
  if (rc == 0) rc = CopyQZValueStruct(&dst->result, &src->result);
  if (rc != 0) FreeStatisticsResultElem(dst, 0);
  return rc;
}

void FreeUserInfoElem(QZUserInfoStruct *e, unsigned char) { qz::FreeText(e->emailAddr); }

int CopyUserInfoElem(QZUserInfoStruct *dst, const QZUserInfoStruct *src) {
  *dst = *src;
  return qz::CopyText(dst->emailAddr, src->emailAddr);
}

void FreeGroupInfoElem(QZGroupInfoStruct *e, unsigned char) { FreeQZAccessNameList(&e->groupName, 0); }

int CopyGroupInfoElem(QZGroupInfoStruct *dst, const QZGroupInfoStruct *src) {
  *dst = *src;
  Zero(&dst->groupName);
  return CopyQZAccessNameList(&dst->groupName, &src->groupName);
}

void FreeServerInfoElem(QZServerInfoStruct *e, unsigned char) { FreeQZValueStruct(&e->value, 0); }

int CopyServerInfoElem(QZServerInfoStruct *dst, const QZServerInfoStruct *src) {
  Zero(dst);
  dst->operation = src->operation;
  return CopyQZValueStruct(&dst->value, &src->value);
}

bool FullTextHoldsValue(QZULong32 infoType) { return infoType == 1 || (infoType >= 3 && infoType <= 6); }

void FreeFullTextInfoElem(QZFullTextInfoStruct *e, unsigned char) {
  if (e->infoType == QZ_FULLTEXT_INFO_VALUE_LIST) {
    FreeQZValueList(&e->u.valueList, 0);
  } else if (FullTextHoldsValue(e->infoType)) {
    FreeQZValueStruct(&e->u.value, 0);
  }
}

int CopyFullTextInfoElem(QZFullTextInfoStruct *dst, const QZFullTextInfoStruct *src) {
  *dst = *src; /* an unknown type owns nothing: its union is copied as it stands */
  if (src->infoType == QZ_FULLTEXT_INFO_VALUE_LIST) {
    Zero(&dst->u);
    return CopyQZValueList(&dst->u.valueList, &src->u.valueList);
  }
  if (FullTextHoldsValue(src->infoType)) {
    Zero(&dst->u);
    return CopyQZValueStruct(&dst->u.value, &src->u.value);
  }
  return 0;
}

void FreeSignalElem(QZSignalStruct *e, unsigned char) { qz::FreeText(e->sigArgument); }

int CopySignalElem(QZSignalStruct *dst, const QZSignalStruct *src) {
  *dst = *src;
  return qz::CopyText(dst->sigArgument, src->sigArgument);
}

}  // namespace

extern "C" {

/* ---- entry lists ---- */

int CopyQZEntryListFieldList(QZEntryListFieldList *destination, const QZEntryListFieldList *source) {
  return CopyFlatList(destination, source, &QZEntryListFieldList::entryListFieldList, false);
}

int CopyQZEntryListFieldListList(QZEntryListFieldListList *destination, const QZEntryListFieldListList *source) {
  return CopyOwningList(destination, source, &QZEntryListFieldListList::entryListFieldListList,
                        &CopyQZEntryListFieldList, &FreeQZEntryListFieldList);
}

int CopyQZEntryListList(QZEntryListList *destination, const QZEntryListList *source) {
  return CopyOwningList(destination, source, &QZEntryListList::entryListList, &CopyEntryListElem,
                        &FreeEntryListElem);
}

int CopyQZEntryListFieldValueStruct(QZEntryListFieldValueStruct *destination,
                                    const QZEntryListFieldValueStruct *source) {
  if (destination == nullptr) return 0;
  Zero(destination);
  if (source == nullptr) return 0;
  int rc = CopyQZEntryIdList(&destination->entryId, &source->entryId);
  /* A missing value list stays missing. */
  if (rc == 0) {
    rc = qz::CopyPtr(destination->entryValues, source->entryValues, &CopyQZFieldValueList, &FreeQZFieldValueList);
  }
  if (rc != 0) FreeQZEntryListFieldValueStruct(destination, 0);
  return rc;
}

int CopyQZEntryListFieldValueList(QZEntryListFieldValueList *destination, const QZEntryListFieldValueList *source) {
  return CopyOwningList(destination, source, &QZEntryListFieldValueList::entryListFieldValueList,
                        &CopyQZEntryListFieldValueStruct, &FreeQZEntryListFieldValueStruct);
}

int CopyQZSortList(QZSortList *destination, const QZSortList *source) {
  return CopyFlatList(destination, source, &QZSortList::sortList, false);
}

int CopyQZSortListList(QZSortListList *destination, const QZSortListList *source) {
  return CopyOwningList(destination, source, &QZSortListList::sortListList, &CopyQZSortList, &FreeQZSortList);
}

/* ---- status history and diary ---- */

int CopyQZStatusHistoryList(QZStatusHistoryList *destination, const QZStatusHistoryList *source) {
  return CopyFlatList(destination, source, &QZStatusHistoryList::statusHistoryList, false);
}

int CopyQZDiaryList(QZDiaryList *destination, const QZDiaryList *source) {
  return CopyOwningList(destination, source, &QZDiaryList::diaryList, &CopyDiaryElem, &FreeDiaryElem);
}

/* ---- statistics ---- */

int CopyQZStatisticsList(QZStatisticsList *destination, const QZStatisticsList *source) {
  return CopyOwningList(destination, source, &QZStatisticsList::statisticsList, &CopyStatisticsElem,
                        &FreeStatisticsElem);
}

int CopyQZStatisticsResultList(QZStatisticsResultList *destination, const QZStatisticsResultList *source) {
  return CopyOwningList(destination, source, &QZStatisticsResultList::statisticsResultList,
                        &CopyStatisticsResultElem, &FreeStatisticsResultElem);
}

/* ---- users, groups and roles ---- */

int CopyQZUserInfoList(QZUserInfoList *destination, const QZUserInfoList *source) {
  return CopyOwningList(destination, source, &QZUserInfoList::userInfoList, &CopyUserInfoElem, &FreeUserInfoElem);
}

int CopyQZGroupInfoList(QZGroupInfoList *destination, const QZGroupInfoList *source) {
  return CopyOwningList(destination, source, &QZGroupInfoList::groupInfoList, &CopyGroupInfoElem,
                        &FreeGroupInfoElem);
}

int CopyQZRoleInfoList(QZRoleInfoList *destination, const QZRoleInfoList *source) {
  return CopyFlatList(destination, source, &QZRoleInfoList::roleInfoList, false);
}

/* ---- server and full-text settings ---- */

int CopyQZServerInfoList(QZServerInfoList *destination, const QZServerInfoList *source) {
  return CopyOwningList(destination, source, &QZServerInfoList::serverInfoList, &CopyServerInfoElem,
                        &FreeServerInfoElem);
}

int CopyQZServerInfoRequestList(QZServerInfoRequestList *destination, const QZServerInfoRequestList *source) {
  return CopyFlatList(destination, source, &QZServerInfoRequestList::serverInfoRequestList, true);
}

int CopyQZFullTextInfoList(QZFullTextInfoList *destination, const QZFullTextInfoList *source) {
  return CopyOwningList(destination, source, &QZFullTextInfoList::fullTextInfoList, &CopyFullTextInfoElem,
                        &FreeFullTextInfoElem);
}

int CopyQZFullTextInfoRequestList(QZFullTextInfoRequestList *destination, const QZFullTextInfoRequestList *source) {
  return CopyFlatList(destination, source, &QZFullTextInfoRequestList::fullTextInfoRequestList, true);
}

/* ---- localized values and signals ---- */

int CopyQZLocalizedRequestList(QZLocalizedRequestList *destination, const QZLocalizedRequestList *source) {
  return CopyFlatList(destination, source, &QZLocalizedRequestList::localizedRequestList, false);
}

int CopyQZSignalList(QZSignalList *destination, const QZSignalList *source) {
  return CopyOwningList(destination, source, &QZSignalList::signalList, &CopySignalElem, &FreeSignalElem);
}

}  // extern "C"
