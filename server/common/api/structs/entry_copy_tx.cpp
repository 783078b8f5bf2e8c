/*
 * Deep copies of the transaction-side entry types: entry blocks, the results
 * of bulk transactions, complex (multi-form) entries and their read results,
 * and the workflow debugger's location.
 *
 * Every copy returns 0, 300 when memory ran out, or the result of a nested
 * copy that failed; after any result the destination is releasable with its
 * type's release routine (a failed copy releases what it built). In a copied
 * complex-entry tree each child's `parent` points at its new enclosing
 * element; the top element keeps the source's back reference, which it does
 * not own.
 */
#include <cstring>

#include "qzapi_entry.h"
#include "structs/struct_util.h"

namespace {

using qz::Zero;

/* Points every child of a freshly copied element back at that element. */
template <class E, class L>
void Reparent(E *element, L &children, E *L::*items) {
  E *child = children.*items;
  if (child == nullptr) return;
  for (QZULong32 i = 0; i < children.numItems; ++i) child[i].parent = element;
}

/* Copies a create, set or service element: its plain members byte for
 * byte, then the owned ones it shares with the other two (children, whose
 * `parent` is pointed at the copy, key values and field values). A failed
 * copy releases what it built. */
template <class E, class L>
int CopyComplex(E *dst, const E *src, E *L::*items, int (*copyList)(L *, const L *),
                void (*freeElem)(E *, unsigned char)) {
  if (qz::CopyTrivial(dst, src)) return 0;
  *dst = *src;
  Zero(&dst->childList);
  Zero(&dst->keyValue);
  Zero(&dst->secondKeyValue);
  Zero(&dst->fieldList);
  int rc = copyList(&dst->childList, &src->childList);
  if (rc == 0) Reparent(dst, dst->childList, items);
  if (rc == 0) rc = CopyQZValueStruct(&dst->keyValue, &src->keyValue);
  if (rc == 0) rc = CopyQZValueStruct(&dst->secondKeyValue, &src->secondKeyValue);
  if (rc == 0) rc = CopyQZFieldValueList(&dst->fieldList, &src->fieldList);
  if (rc != 0) freeElem(dst, 0);
  return rc;
}

/* Copies a read result (get or service): entry id, values and the nested
 * result lists. */
template <class Out, class OutList>
int CopyOut(Out *dst, const Out *src, int (*copyList)(OutList *, const OutList *),
            void (*freeList)(OutList *, unsigned char), void (*freeOut)(Out *, unsigned char)) {
  if (dst == nullptr) return 0;
  Zero(dst);
  if (src == nullptr) return 0;
  int rc = CopyQZEntryIdList(&dst->entryId, &src->entryId);
  if (rc == 0) rc = CopyQZFieldValueList(&dst->fieldList, &src->fieldList);
  if (rc == 0) rc = qz::CopyArray(dst->numNested, dst->nested, src->numNested, src->nested, copyList, freeList);
  if (rc != 0) freeOut(dst, 0);
  return rc;
}

}  // namespace

extern "C" {

/* ---- entry blocks ---- */

int CopyQZEntryBlockStruct(QZEntryBlockStruct *destination, const QZEntryBlockStruct *source) {
  if (destination == nullptr) return 0;
  Zero(destination);
  if (source == nullptr || source->entryBlock == nullptr || source->numItems == 0) return 0;
  destination->entryBlock = static_cast<unsigned char *>(qz::MemDup(source->entryBlock, source->numItems));
  if (destination->entryBlock == nullptr) return qz::kCopyNoMemory;
  destination->numItems = source->numItems;
  return 0;
}

int CopyQZEntryBlockList(QZEntryBlockList *destination, const QZEntryBlockList *source) {
  return qz::CopyList(destination, source, &QZEntryBlockList::entryBlockList, &CopyQZEntryBlockStruct,
                      &FreeQZEntryBlockStruct);
}

/* ---- bulk transactions ---- */

int CopyQZBulkEntryReturn(QZBulkEntryReturn *destination, const QZBulkEntryReturn *source) {
  if (destination == nullptr) return 0;
  Zero(destination);
  if (source == nullptr) return 0;
  *destination = *source;
  int rc = 0;
  switch (source->entryCallType) {
    case QZ_BULK_ENTRY_CREATE:
    case QZ_BULK_ENTRY_MERGE:
      Zero(&destination->u.createEntryRet.status);
      rc = CopyQZStatusList(&destination->u.createEntryRet.status, &source->u.createEntryRet.status);
      break;
    case QZ_BULK_ENTRY_SET:
    case QZ_BULK_ENTRY_DELETE:
    case QZ_BULK_ENTRY_XML_DELETE:
      Zero(&destination->u.setEntryRet);
      rc = CopyQZStatusList(&destination->u.setEntryRet, &source->u.setEntryRet);
      break;
    case QZ_BULK_ENTRY_XML_CREATE:
    case QZ_BULK_ENTRY_XML_SET:
      Zero(&destination->u.xmlCreateEntryRet);
      rc = qz::CopyText(destination->u.xmlCreateEntryRet.outputDoc, source->u.xmlCreateEntryRet.outputDoc);
      if (rc == 0) {
        rc = CopyQZStatusList(&destination->u.xmlCreateEntryRet.status, &source->u.xmlCreateEntryRet.status);
      }
      break;
    default:
      Zero(&destination->u); /* an unknown kind owns nothing and carries nothing */
      break;
  }
  if (rc != 0) FreeQZBulkEntryReturn(destination, 0);
  return rc;
}

int CopyQZBulkEntryReturnList(QZBulkEntryReturnList *destination, const QZBulkEntryReturnList *source) {
  return qz::CopyList(destination, source, &QZBulkEntryReturnList::bulkEntryReturnList,
                      &CopyQZBulkEntryReturn, &FreeQZBulkEntryReturn);
}

/* ---- complex entries ---- */

int CopyQZComplexEntryCreate(QZComplexEntryCreate *destination, const QZComplexEntryCreate *source) {
  return CopyComplex(destination, source, &QZComplexEntryCreateList::complexEntryCreateList,
                     &CopyQZComplexEntryCreateList, &FreeQZComplexEntryCreate);
}

int CopyQZComplexEntryCreateList(QZComplexEntryCreateList *destination, const QZComplexEntryCreateList *source) {
  return qz::CopyList(destination, source, &QZComplexEntryCreateList::complexEntryCreateList,
                      &CopyQZComplexEntryCreate, &FreeQZComplexEntryCreate);
}

int CopyQZComplexEntrySet(QZComplexEntrySet *destination, const QZComplexEntrySet *source) {
  return CopyComplex(destination, source, &QZComplexEntrySetList::complexEntrySetList,
                     &CopyQZComplexEntrySetList, &FreeQZComplexEntrySet);
}

int CopyQZComplexEntrySetList(QZComplexEntrySetList *destination, const QZComplexEntrySetList *source) {
  return qz::CopyList(destination, source, &QZComplexEntrySetList::complexEntrySetList,
                      &CopyQZComplexEntrySet, &FreeQZComplexEntrySet);
}

int CopyQZComplexEntryService(QZComplexEntryService *destination, const QZComplexEntryService *source) {
  return CopyComplex(destination, source, &QZComplexEntryServiceList::complexEntryServiceList,
                     &CopyQZComplexEntryServiceList, &FreeQZComplexEntryService);
}

int CopyQZComplexEntryServiceList(QZComplexEntryServiceList *destination, const QZComplexEntryServiceList *source) {
  return qz::CopyList(destination, source, &QZComplexEntryServiceList::complexEntryServiceList,
                      &CopyQZComplexEntryService, &FreeQZComplexEntryService);
}

int CopyQZComplexEntryGetIn(QZComplexEntryGetIn *destination, const QZComplexEntryGetIn *source) {
  if (qz::CopyTrivial(destination, source)) return 0;
  *destination = *source;
  Zero(&destination->qualifier);
  Zero(&destination->fieldIdList);
  Zero(&destination->childList);
  int rc = CopyQZQualifierStruct(&destination->qualifier, &source->qualifier);
  if (rc == 0) rc = CopyQZInternalIdList(&destination->fieldIdList, &source->fieldIdList);
  if (rc == 0) rc = CopyQZComplexEntryGetInList(&destination->childList, &source->childList);
  if (rc != 0) FreeQZComplexEntryGetIn(destination, 0);
  return rc;
}

int CopyQZComplexEntryGetInList(QZComplexEntryGetInList *destination, const QZComplexEntryGetInList *source) {
  return qz::CopyList(destination, source, &QZComplexEntryGetInList::complexEntryGetInList,
                      &CopyQZComplexEntryGetIn, &FreeQZComplexEntryGetIn);
}

int CopyQZComplexEntryGetOut(QZComplexEntryGetOut *destination, const QZComplexEntryGetOut *source) {
  return CopyOut(destination, source, &CopyQZComplexEntryGetOutList, &FreeQZComplexEntryGetOutList,
                 &FreeQZComplexEntryGetOut);
}

int CopyQZComplexEntryGetOutList(QZComplexEntryGetOutList *destination, const QZComplexEntryGetOutList *source) {
  return qz::CopyList(destination, source, &QZComplexEntryGetOutList::complexEntryGetOutList,
                      &CopyQZComplexEntryGetOut, &FreeQZComplexEntryGetOut);
}

int CopyQZComplexEntryServiceOut(QZComplexEntryServiceOut *destination, const QZComplexEntryServiceOut *source) {
  return CopyOut(destination, source, &CopyQZComplexEntryServiceOutList, &FreeQZComplexEntryServiceOutList,
                 &FreeQZComplexEntryServiceOut);
}

int CopyQZComplexEntryServiceOutList(QZComplexEntryServiceOutList *destination,
                                     const QZComplexEntryServiceOutList *source) {
  return qz::CopyList(destination, source, &QZComplexEntryServiceOutList::complexEntryServiceOutList,
                      &CopyQZComplexEntryServiceOut, &FreeQZComplexEntryServiceOut);
}

/* ---- workflow debugger ---- */

int CopyQZWfdCurrentLocation(QZWfdCurrentLocation *destination, const QZWfdCurrentLocation *source) {
  if (destination == nullptr) return 0;
  Zero(destination);
  if (source == nullptr) return 0;
  *destination = *source;
  destination->apiName = destination->schemaName = destination->filterName = destination->actionText = nullptr;
  Zero(&destination->entryId);
  int rc = qz::CopyText(destination->apiName, source->apiName);
  if (rc == 0) rc = qz::CopyText(destination->schemaName, source->schemaName);
  if (rc == 0) rc = CopyQZEntryIdList(&destination->entryId, &source->entryId);
  if (rc == 0) rc = qz::CopyText(destination->filterName, source->filterName);
  if (rc == 0) rc = qz::CopyText(destination->actionText, source->actionText);
  if (rc != 0) FreeQZWfdCurrentLocation(destination, 0);
  return rc;
}

}  // extern "C"
