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

#include "structs/struct_util.h"

namespace {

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
  } else if (e->infoType == 1 || (e->infoType >= 3 && e->infoType <= 6)) {
    FreeQZValueStruct(&e->u.value, 0);
  }
}

void FreeSignalElem(QZSignalStruct *e, unsigned char) { qz::FreeText(e->sigArgument); }

}  // namespace

extern "C" {

/* ---- entry lists ---- */

void FreeQZEntryListFieldList(QZEntryListFieldList *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::ReleaseArray(value->numItems, value->entryListFieldList);
  qz::FinishRelease(value, freeItself);
}

void FreeQZEntryListFieldListList(QZEntryListFieldListList *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::ReleaseArray(value->numItems, value->entryListFieldListList, &FreeQZEntryListFieldList);
  qz::FinishRelease(value, freeItself);
}

void FreeQZEntryListList(QZEntryListList *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::ReleaseArray(value->numItems, value->entryListList, &FreeEntryListElem);
  qz::FinishRelease(value, freeItself);
}

void FreeQZEntryListFieldValueStruct(QZEntryListFieldValueStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZEntryIdList(&value->entryId, 0);
  qz::ReleasePtr(value->entryValues, &FreeQZFieldValueList);
  qz::FinishRelease(value, freeItself);
}

void FreeQZEntryListFieldValueList(QZEntryListFieldValueList *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::ReleaseArray(value->numItems, value->entryListFieldValueList, &FreeQZEntryListFieldValueStruct);
  qz::FinishRelease(value, freeItself);
}

void FreeQZSortList(QZSortList *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::ReleaseArray(value->numItems, value->sortList);
  qz::FinishRelease(value, freeItself);
}

void FreeQZSortListList(QZSortListList *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::ReleaseArray(value->numItems, value->sortListList, &FreeQZSortList);
  qz::FinishRelease(value, freeItself);
}

/* ---- status history and diary ---- */

void FreeQZStatusHistoryList(QZStatusHistoryList *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::ReleaseArray(value->numItems, value->statusHistoryList);
  qz::FinishRelease(value, freeItself);
}

void FreeQZDiaryList(QZDiaryList *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::ReleaseArray(value->numItems, value->diaryList, &FreeDiaryElem);
  qz::FinishRelease(value, freeItself);
}

/* ---- statistics ---- */

void FreeQZStatisticsList(QZStatisticsList *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::ReleaseArray(value->numItems, value->statisticsList, &FreeStatisticsElem);
  qz::FinishRelease(value, freeItself);
}

void FreeQZStatisticsResultList(QZStatisticsResultList *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::ReleaseArray(value->numItems, value->statisticsResultList, &FreeStatisticsResultElem);
  qz::FinishRelease(value, freeItself);
}

/* ---- users, groups and roles ---- */

void FreeQZUserInfoList(QZUserInfoList *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::ReleaseArray(value->numItems, value->userInfoList, &FreeUserInfoElem);
  qz::FinishRelease(value, freeItself);
}

void FreeQZGroupInfoList(QZGroupInfoList *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::ReleaseArray(value->numItems, value->groupInfoList, &FreeGroupInfoElem);
  qz::FinishRelease(value, freeItself);
}

void FreeQZRoleInfoList(QZRoleInfoList *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::ReleaseArray(value->numItems, value->roleInfoList);
  qz::FinishRelease(value, freeItself);
}

/* ---- server and full-text settings ---- */

void FreeQZServerInfoList(QZServerInfoList *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::ReleaseArray(value->numItems, value->serverInfoList, &FreeServerInfoElem);
  qz::FinishRelease(value, freeItself);
}

void FreeQZServerInfoRequestList(QZServerInfoRequestList *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::ReleaseArray(value->numItems, value->serverInfoRequestList);
  qz::FinishRelease(value, freeItself);
}

void FreeQZFullTextInfoList(QZFullTextInfoList *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::ReleaseArray(value->numItems, value->fullTextInfoList, &FreeFullTextInfoElem);
  qz::FinishRelease(value, freeItself);
}

void FreeQZFullTextInfoRequestList(QZFullTextInfoRequestList *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::ReleaseArray(value->numItems, value->fullTextInfoRequestList);
  qz::FinishRelease(value, freeItself);
}

/* ---- localized values and signals ---- */

void FreeQZLocalizedRequestList(QZLocalizedRequestList *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::ReleaseArray(value->numItems, value->localizedRequestList);
  qz::FinishRelease(value, freeItself);
}

void FreeQZSignalList(QZSignalList *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::ReleaseArray(value->numItems, value->signalList, &FreeSignalElem);
  qz::FinishRelease(value, freeItself);
}

}  // extern "C"
