/*
 * Release routines of the transaction-side entry types: entry blocks, the
 * results of bulk transactions, complex (multi-form) entries and their read
 * results, and the workflow debugger's location.
 *
 * Each routine frees what its structure owns, nulls every freed pointer and,
 * when asked, frees the structure's own block; a null argument does nothing.
 * The `parent` member of a complex entry is a back reference into the same
 * tree and is never released through the child.
 */
#include <cstring>

#include "qzapi_entry.h"
#include "structs/struct_util.h"
#include "structs/union_arms.h"

namespace {

/* Structures whose reset state is "whole structure zeroed". */
using qz::Zero;

/* Releases the nested result lists of a read result and their array. */
template <class Out, class OutList>
void ReleaseNested(Out *value, void (*freeList)(OutList *, unsigned char)) {
  if (value->nested != nullptr) {
    for (QZULong32 i = 0; i < value->numNested; ++i) freeList(&value->nested[i], 0);
  }
  qz::FreeBlock(value->nested);
  value->numNested = 0;
}

}  // namespace

extern "C" {

/* ---- entry blocks ---- */

void FreeQZEntryBlockStruct(QZEntryBlockStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::FreeBlock(value->entryBlock);
  Zero(value);
  qz::FinishRelease(value, freeItself);
}

void FreeQZEntryBlockList(QZEntryBlockList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZEntryBlockList::entryBlockList, &FreeQZEntryBlockStruct);
}

/* ---- bulk transactions ---- */

void FreeQZBulkEntryReturn(QZBulkEntryReturn *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::structs::ReleaseTagged(qz::structs::kBulkEntryReturnUnion, value, value->entryCallType);
  Zero(value);
  qz::FinishRelease(value, freeItself);
}

void FreeQZBulkEntryReturnList(QZBulkEntryReturnList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZBulkEntryReturnList::bulkEntryReturnList, &FreeQZBulkEntryReturn);
}

/* ---- complex entries ---- */

void FreeQZComplexEntryCreate(QZComplexEntryCreate *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZComplexEntryCreateList(&value->childList, 0);
  FreeQZValueStruct(&value->keyValue, 0);
  FreeQZValueStruct(&value->secondKeyValue, 0);
  FreeQZFieldValueList(&value->fieldList, 0);
  qz::FinishRelease(value, freeItself);
}

void FreeQZComplexEntryCreateList(QZComplexEntryCreateList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZComplexEntryCreateList::complexEntryCreateList,
               &FreeQZComplexEntryCreate);
}

void FreeQZComplexEntrySet(QZComplexEntrySet *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZComplexEntrySetList(&value->childList, 0);
  FreeQZValueStruct(&value->keyValue, 0);
  FreeQZValueStruct(&value->secondKeyValue, 0);
  FreeQZFieldValueList(&value->fieldList, 0);
  qz::FinishRelease(value, freeItself);
}

void FreeQZComplexEntrySetList(QZComplexEntrySetList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZComplexEntrySetList::complexEntrySetList, &FreeQZComplexEntrySet);
}

void FreeQZComplexEntryService(QZComplexEntryService *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZComplexEntryServiceList(&value->childList, 0);
  FreeQZValueStruct(&value->keyValue, 0);
  FreeQZValueStruct(&value->secondKeyValue, 0);
  FreeQZFieldValueList(&value->fieldList, 0);
  Zero(value);
  qz::FinishRelease(value, freeItself);
}

void FreeQZComplexEntryServiceList(QZComplexEntryServiceList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZComplexEntryServiceList::complexEntryServiceList,
               &FreeQZComplexEntryService);
}

void FreeQZComplexEntryGetIn(QZComplexEntryGetIn *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZQualifierStruct(&value->qualifier, 0);
  FreeQZInternalIdList(&value->fieldIdList, 0);
  FreeQZComplexEntryGetInList(&value->childList, 0);
  qz::FinishRelease(value, freeItself);
}

void FreeQZComplexEntryGetInList(QZComplexEntryGetInList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZComplexEntryGetInList::complexEntryGetInList, &FreeQZComplexEntryGetIn);
}

void FreeQZComplexEntryGetOut(QZComplexEntryGetOut *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZFieldValueList(&value->fieldList, 0);
  FreeQZEntryIdList(&value->entryId, 0);
  ReleaseNested(value, &FreeQZComplexEntryGetOutList);
  qz::FinishRelease(value, freeItself);
}

void FreeQZComplexEntryGetOutList(QZComplexEntryGetOutList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZComplexEntryGetOutList::complexEntryGetOutList,
               &FreeQZComplexEntryGetOut);
}

void FreeQZComplexEntryServiceOut(QZComplexEntryServiceOut *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZFieldValueList(&value->fieldList, 0);
  FreeQZEntryIdList(&value->entryId, 0);
  ReleaseNested(value, &FreeQZComplexEntryServiceOutList);
  Zero(value);
  qz::FinishRelease(value, freeItself);
}

void FreeQZComplexEntryServiceOutList(QZComplexEntryServiceOutList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZComplexEntryServiceOutList::complexEntryServiceOutList,
               &FreeQZComplexEntryServiceOut);
}

/* ---- workflow debugger ---- */

void FreeQZWfdCurrentLocation(QZWfdCurrentLocation *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::FreeText(value->apiName);
  qz::FreeText(value->schemaName);
  qz::FreeText(value->filterName);
  qz::FreeText(value->actionText);
  FreeQZEntryIdList(&value->entryId, 0);
  Zero(value);
  qz::FinishRelease(value, freeItself);
}

}  // extern "C"
