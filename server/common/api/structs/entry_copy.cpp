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
#include "structs/entry_elem.h"
#include "structs/struct_util.h"

namespace {

using qz::Zero;
using namespace qz::entry;

/* ---- elements without routines of their own ---- */

int CopyEntryListElem(QZEntryListStruct *dst, const QZEntryListStruct *src) {
  // Zeroing first makes the cleanup below valid at any step: if the id list fails, shortDesc is
  // already null instead of holding whatever the array memory contained.
  Zero(dst);
  int rc = CopyQZEntryIdList(&dst->entryId, &src->entryId);
  // Each step runs only while rc is 0, so the first failure is the one returned. If this text runs
  // out of memory, rc is 300 and the id list already copied is released below.
  if (rc == 0) rc = qz::CopyText(dst->shortDesc, src->shortDesc);
  if (rc != 0) FreeEntryListElem(dst, 0);
  return rc;
}

// The assignment brings the plain members across but also the source's value pointer. CopyText
// must replace it, with the new text or with null, or releasing the copy would free the source's
// text.
int CopyDiaryElem(QZDiaryStruct *dst, const QZDiaryStruct *src) {
  *dst = *src;
  return qz::CopyText(dst->value, src->value); /* leaves null on failure */
}

// Needs no cleanup of its own: the operand is the one owned member, so when its copy fails nothing
// else has been built. Members other than these two stay zero, so a new one must be copied here
// explicitly.
int CopyStatisticsElem(QZStatisticsStruct *dst, const QZStatisticsStruct *src) {
  Zero(dst);
  dst->operation = src->operation;
  return CopyQZFieldValueOrArithStruct(&dst->operand, &src->operand);
}

// Two owned members mean that the second can fail after the first succeeded. If the result fails,
// the group values already copied are released here before the code is returned.
int CopyStatisticsResultElem(QZStatisticsResultStruct *dst, const QZStatisticsResultStruct *src) {
  Zero(dst);
  int rc = CopyQZValueList(&dst->groupByValues, &src->groupByValues);
  if (rc == 0) rc = CopyQZValueStruct(&dst->result, &src->result);
  if (rc != 0) FreeStatisticsResultElem(dst, 0);
  return rc;
}

// Same pattern as CopyDiaryElem: the plain members come with the assignment, and the address
// pointer taken from the source is then replaced by the copy's own.
int CopyUserInfoElem(QZUserInfoStruct *dst, const QZUserInfoStruct *src) {
  *dst = *src;
  return qz::CopyText(dst->emailAddr, src->emailAddr);
}

int CopyGroupInfoElem(QZGroupInfoStruct *dst, const QZGroupInfoStruct *src) {
  *dst = *src;
  // After the assignment groupName still refers to the source's list. Clearing it first keeps a
  // failed copy from leaving both elements with the same names, which would then be freed twice.
  Zero(&dst->groupName);
  return CopyQZAccessNameList(&dst->groupName, &src->groupName);
}

int CopyServerInfoElem(QZServerInfoStruct *dst, const QZServerInfoStruct *src) {
  Zero(dst);
  dst->operation = src->operation;
  return CopyQZValueStruct(&dst->value, &src->value);
}

int CopyFullTextInfoElem(QZFullTextInfoStruct *dst, const QZFullTextInfoStruct *src) {
  *dst = *src; /* an unknown type owns nothing: its union is copied as it stands */
  if (src->infoType == QZ_FULLTEXT_INFO_VALUE_LIST) {
    // Drops the source's pointers that came with the assignment, so the union holds nothing but
    // what the nested copy puts there, even when that copy fails.
    Zero(&dst->u);
    return CopyQZValueList(&dst->u.valueList, &src->u.valueList);
  }
  // Single values are handled apart from the list above because they use another member of the
  // union. A type that is wrongly left out of both tests would share the source's pointers, so a
  // new owning type must be covered by one of them.
  if (FullTextHoldsValue(src->infoType)) {
    Zero(&dst->u);
    return CopyQZValueStruct(&dst->u.value, &src->u.value);
  }
  return 0;
}

int CopySignalElem(QZSignalStruct *dst, const QZSignalStruct *src) {
  *dst = *src;
  return qz::CopyText(dst->sigArgument, src->sigArgument);
}

}  // namespace

extern "C" {

/* ---- entry lists ---- */

int CopyQZEntryListFieldList(QZEntryListFieldList *destination, const QZEntryListFieldList *source) {
  return qz::CopyPlainList(destination, source, &QZEntryListFieldList::entryListFieldList, false);
}

// The elements are lists themselves, so their own copy and release routines serve as element
// routines. The two must belong together: the release undoes the elements already copied when a
// later one fails.
int CopyQZEntryListFieldListList(QZEntryListFieldListList *destination, const QZEntryListFieldListList *source) {
  return qz::CopyList(destination, source, &QZEntryListFieldListList::entryListFieldListList,
                      &CopyQZEntryListFieldList, &FreeQZEntryListFieldList);
}

int CopyQZEntryListList(QZEntryListList *destination, const QZEntryListList *source) {
  return qz::CopyList(destination, source, &QZEntryListList::entryListList, &CopyEntryListElem,
                      &FreeEntryListElem);
}

int CopyQZEntryListFieldValueStruct(QZEntryListFieldValueStruct *destination,
                                    const QZEntryListFieldValueStruct *source) {
  if (destination == nullptr) return 0;
  // Comes before the source check, so a null source still gives an empty, releasable result and
  // counts as success.
  Zero(destination);
  if (source == nullptr) return 0;
  int rc = CopyQZEntryIdList(&destination->entryId, &source->entryId);
  /* A missing value list stays missing. */
  if (rc == 0) {
    // entryValues is a pointer to a list of its own, not an embedded list like entryId, so the
    // list structure must be allocated as well as its contents.
    rc = qz::CopyPtr(destination->entryValues, source->entryValues, &CopyQZFieldValueList, &FreeQZFieldValueList);
  }
  // Releases the id list when the values fail. The 0 keeps the destination itself, which belongs
  // to the caller or to the array of CopyQZEntryListFieldValueList.
  if (rc != 0) FreeQZEntryListFieldValueStruct(destination, 0);
  return rc;
}

int CopyQZEntryListFieldValueList(QZEntryListFieldValueList *destination, const QZEntryListFieldValueList *source) {
  return qz::CopyList(destination, source, &QZEntryListFieldValueList::entryListFieldValueList,
                      &CopyQZEntryListFieldValueStruct, &FreeQZEntryListFieldValueStruct);
}

int CopyQZSortList(QZSortList *destination, const QZSortList *source) {
  return qz::CopyPlainList(destination, source, &QZSortList::sortList, false);
}

int CopyQZSortListList(QZSortListList *destination, const QZSortListList *source) {
  return qz::CopyList(destination, source, &QZSortListList::sortListList, &CopyQZSortList, &FreeQZSortList);
}

/* ---- status history and diary ---- */

int CopyQZStatusHistoryList(QZStatusHistoryList *destination, const QZStatusHistoryList *source) {
  return qz::CopyPlainList(destination, source, &QZStatusHistoryList::statusHistoryList, false);
}

// Diary entries own text, so they go through an element routine; the status history above is
// copied as plain data.
int CopyQZDiaryList(QZDiaryList *destination, const QZDiaryList *source) {
  return qz::CopyList(destination, source, &QZDiaryList::diaryList, &CopyDiaryElem, &FreeDiaryElem);
}

/* ---- statistics ---- */

int CopyQZStatisticsList(QZStatisticsList *destination, const QZStatisticsList *source) {
  return qz::CopyList(destination, source, &QZStatisticsList::statisticsList, &CopyStatisticsElem,
                      &FreeStatisticsElem);
}

int CopyQZStatisticsResultList(QZStatisticsResultList *destination, const QZStatisticsResultList *source) {
  return qz::CopyList(destination, source, &QZStatisticsResultList::statisticsResultList,
                      &CopyStatisticsResultElem, &FreeStatisticsResultElem);
}

/* ---- users, groups and roles ---- */

int CopyQZUserInfoList(QZUserInfoList *destination, const QZUserInfoList *source) {
  return qz::CopyList(destination, source, &QZUserInfoList::userInfoList, &CopyUserInfoElem,
                      &FreeUserInfoElem);
}

int CopyQZGroupInfoList(QZGroupInfoList *destination, const QZGroupInfoList *source) {
  return qz::CopyList(destination, source, &QZGroupInfoList::groupInfoList, &CopyGroupInfoElem,
                      &FreeGroupInfoElem);
}

// Role entries are copied as plain data, while users and groups need element routines for their
// address or names. An owned member added to a role would require the same change.
int CopyQZRoleInfoList(QZRoleInfoList *destination, const QZRoleInfoList *source) {
  return qz::CopyPlainList(destination, source, &QZRoleInfoList::roleInfoList, false);
}

/* ---- server and full-text settings ---- */

int CopyQZServerInfoList(QZServerInfoList *destination, const QZServerInfoList *source) {
  return qz::CopyList(destination, source, &QZServerInfoList::serverInfoList, &CopyServerInfoElem,
                      &FreeServerInfoElem);
}

int CopyQZServerInfoRequestList(QZServerInfoRequestList *destination, const QZServerInfoRequestList *source) {
  // Passes true as the last argument, like the full-text request list; the other plain lists in
  // this file pass false.
  return qz::CopyPlainList(destination, source, &QZServerInfoRequestList::serverInfoRequestList, true);
}

int CopyQZFullTextInfoList(QZFullTextInfoList *destination, const QZFullTextInfoList *source) {
  return qz::CopyList(destination, source, &QZFullTextInfoList::fullTextInfoList, &CopyFullTextInfoElem,
                      &FreeFullTextInfoElem);
}

int CopyQZFullTextInfoRequestList(QZFullTextInfoRequestList *destination, const QZFullTextInfoRequestList *source) {
  return qz::CopyPlainList(destination, source, &QZFullTextInfoRequestList::fullTextInfoRequestList, true);
}

/* ---- localized values and signals ---- */

int CopyQZLocalizedRequestList(QZLocalizedRequestList *destination, const QZLocalizedRequestList *source) {
  return qz::CopyPlainList(destination, source, &QZLocalizedRequestList::localizedRequestList, false);
}

int CopyQZSignalList(QZSignalList *destination, const QZSignalList *source) {
  return qz::CopyList(destination, source, &QZSignalList::signalList, &CopySignalElem, &FreeSignalElem);
}

}  // extern "C"
