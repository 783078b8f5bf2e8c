/*
 * Release routines of the entry, user and server types: entry lists and their
 * columns, sort orders, status histories and diaries, statistics, users,
 * groups and roles, server and full-text settings, localized-value requests
 * and signals.
 *
 * Each routine frees what its structure owns, nulls every freed pointer and,
 * when asked, frees the structure's own block; a null argument does nothing.
 */
#include "qzapi_entry.h"

#include "structs/entry_elem.h"
#include "structs/struct_util.h"

namespace qz {
namespace entry {

/* Elements without a release routine of their own. */

void FreeEntryListElem(QZEntryListStruct *e, unsigned char) {
  qz::FreeText(e->shortDesc);
  FreeQZEntryIdList(&e->entryId, 0);
}

void FreeDiaryElem(QZDiaryStruct *e, unsigned char) { qz::FreeText(e->value); }

void FreeStatisticsElem(QZStatisticsStruct *e, unsigned char) { FreeQZFieldValueOrArithStruct(&e->operand, 0); }

void FreeStatisticsResultElem(QZStatisticsResultStruct *e, unsigned char) {
  FreeQZValueList(&e->groupByValues, 0);
  FreeQZValueStruct(&e->result, 0);
}

void FreeUserInfoElem(QZUserInfoStruct *e, unsigned char) { qz::FreeText(e->emailAddr); }

void FreeGroupInfoElem(QZGroupInfoStruct *e, unsigned char) { FreeQZAccessNameList(&e->groupName, 0); }

void FreeServerInfoElem(QZServerInfoStruct *e, unsigned char) { FreeQZValueStruct(&e->value, 0); }

/* A full-text setting owns a value list for type 2 and a value for types 1
 * and 3 to 6; any other type owns nothing. The type is left as it was. */
void FreeFullTextInfoElem(QZFullTextInfoStruct *e, unsigned char) {
  if (e->infoType == QZ_FULLTEXT_INFO_VALUE_LIST) {
    FreeQZValueList(&e->u.valueList, 0);
  } else if (FullTextHoldsValue(e->infoType)) {
    FreeQZValueStruct(&e->u.value, 0);
  }
}

void FreeSignalElem(QZSignalStruct *e, unsigned char) { qz::FreeText(e->sigArgument); }

}  // namespace entry
}  // namespace qz

using namespace qz::entry;

extern "C" {

/* ---- entry lists ---- */

void FreeQZEntryListFieldList(QZEntryListFieldList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZEntryListFieldList::entryListFieldList);
}

void FreeQZEntryListFieldListList(QZEntryListFieldListList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZEntryListFieldListList::entryListFieldListList,
               &FreeQZEntryListFieldList);
}

void FreeQZEntryListList(QZEntryListList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZEntryListList::entryListList, &FreeEntryListElem);
}

void FreeQZEntryListFieldValueStruct(QZEntryListFieldValueStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZEntryIdList(&value->entryId, 0);
  qz::ReleasePtr(value->entryValues, &FreeQZFieldValueList);
  qz::FinishRelease(value, freeItself);
}

void FreeQZEntryListFieldValueList(QZEntryListFieldValueList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZEntryListFieldValueList::entryListFieldValueList,
               &FreeQZEntryListFieldValueStruct);
}

void FreeQZSortList(QZSortList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZSortList::sortList);
}

void FreeQZSortListList(QZSortListList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZSortListList::sortListList, &FreeQZSortList);
}

/* ---- status history and diary ---- */

void FreeQZStatusHistoryList(QZStatusHistoryList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZStatusHistoryList::statusHistoryList);
}

void FreeQZDiaryList(QZDiaryList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZDiaryList::diaryList, &FreeDiaryElem);
}

/* ---- statistics ---- */

void FreeQZStatisticsList(QZStatisticsList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZStatisticsList::statisticsList, &FreeStatisticsElem);
}

void FreeQZStatisticsResultList(QZStatisticsResultList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZStatisticsResultList::statisticsResultList, &FreeStatisticsResultElem);
}

/* ---- users, groups and roles ---- */

void FreeQZUserInfoList(QZUserInfoList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZUserInfoList::userInfoList, &FreeUserInfoElem);
}

void FreeQZGroupInfoList(QZGroupInfoList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZGroupInfoList::groupInfoList, &FreeGroupInfoElem);
}

void FreeQZRoleInfoList(QZRoleInfoList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZRoleInfoList::roleInfoList);
}

/* ---- server and full-text settings ---- */

void FreeQZServerInfoList(QZServerInfoList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZServerInfoList::serverInfoList, &FreeServerInfoElem);
}

void FreeQZServerInfoRequestList(QZServerInfoRequestList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZServerInfoRequestList::serverInfoRequestList);
}

void FreeQZFullTextInfoList(QZFullTextInfoList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZFullTextInfoList::fullTextInfoList, &FreeFullTextInfoElem);
}

void FreeQZFullTextInfoRequestList(QZFullTextInfoRequestList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZFullTextInfoRequestList::fullTextInfoRequestList);
}

/* ---- localized values and signals ---- */

void FreeQZLocalizedRequestList(QZLocalizedRequestList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZLocalizedRequestList::localizedRequestList);
}

void FreeQZSignalList(QZSignalList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZSignalList::signalList, &FreeSignalElem);
}

}  // extern "C"
