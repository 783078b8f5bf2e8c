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

template <class T>
void Zero(T *value) {
  std::memset(static_cast<void *>(value), 0, sizeof(T));
}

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

/* Points every child of a freshly copied element back at that element. */
template <class E, class L>
void Reparent(E *element, L &children, E *L::*items) {
  E *child = children.*items;
  if (child == nullptr) return;
  for (QZULong32 i = 0; i < children.numItems; ++i) child[i].parent = element;
}

/* Copies the members that the create, set and service elements share, into
 * a destination already holding the source's plain members and no owned
 * blocks. */
template <class E, class L>
int CopyComplexMembers(E *dst, const E *src, E *L::*items, int (*copyList)(L *, const L *)) {
  int rc = copyList(&dst->childList, &src->childList);
  if (rc == 0) Reparent(dst, dst->childList, items);
  if (rc == 0) rc = CopyQZValueStruct(&dst->keyValue, &src->keyValue);
  if (rc == 0) rc = CopyQZValueStruct(&dst->secondKeyValue, &src->secondKeyValue);
  if (rc == 0) rc = CopyQZFieldValueList(&dst->fieldList, &src->fieldList);
  return rc;
}

/* Empties the owned members of a complex element copied byte for byte. */
template <class E>
void DetachComplex(E *dst) {
  Zero(&dst->childList);
  Zero(&dst->keyValue);
  Zero(&dst->secondKeyValue);
  Zero(&dst->fieldList);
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
  return CopyOwningList(destination, source, &QZEntryBlockList::entryBlockList, &CopyQZEntryBlockStruct,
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
  return CopyOwningList(destination, source, &QZBulkEntryReturnList::bulkEntryReturnList, &CopyQZBulkEntryReturn,
                        &FreeQZBulkEntryReturn);
}

/* ---- complex entries ---- */

int CopyQZComplexEntryCreate(QZComplexEntryCreate *destination, const QZComplexEntryCreate *source) {
  if (qz::CopyTrivial(destination, source)) return 0;
  *destination = *source;
  DetachComplex(destination);
  int rc = CopyComplexMembers(destination, source, &QZComplexEntryCreateList::complexEntryCreateList,
                              &CopyQZComplexEntryCreateList);
  if (rc != 0) FreeQZComplexEntryCreate(destination, 0);
  return rc;
}

int CopyQZComplexEntryCreateList(QZComplexEntryCreateList *destination, const QZComplexEntryCreateList *source) {
  return CopyOwningList(destination, source, &QZComplexEntryCreateList::complexEntryCreateList,
                        &CopyQZComplexEntryCreate, &FreeQZComplexEntryCreate);
}

int CopyQZComplexEntrySet(QZComplexEntrySet *destination, const QZComplexEntrySet *source) {
  if (qz::CopyTrivial(destination, source)) return 0;
  *destination = *source;
  DetachComplex(destination);
  int rc = CopyComplexMembers(destination, source, &QZComplexEntrySetList::complexEntrySetList,
                              &CopyQZComplexEntrySetList);
  if (rc != 0) FreeQZComplexEntrySet(destination, 0);
  return rc;
}

int CopyQZComplexEntrySetList(QZComplexEntrySetList *destination, const QZComplexEntrySetList *source) {
  return CopyOwningList(destination, source, &QZComplexEntrySetList::complexEntrySetList, &CopyQZComplexEntrySet,
                        &FreeQZComplexEntrySet);
}

int CopyQZComplexEntryService(QZComplexEntryService *destination, const QZComplexEntryService *source) {
  if (qz::CopyTrivial(destination, source)) return 0;
  *destination = *source;
  DetachComplex(destination);
  int rc = CopyComplexMembers(destination, source, &QZComplexEntryServiceList::complexEntryServiceList,
                              &CopyQZComplexEntryServiceList);
  if (rc != 0) FreeQZComplexEntryService(destination, 0);
  return rc;
}

int CopyQZComplexEntryServiceList(QZComplexEntryServiceList *destination, const QZComplexEntryServiceList *source) {
  return CopyOwningList(destination, source, &QZComplexEntryServiceList::complexEntryServiceList,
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
  return CopyOwningList(destination, source, &QZComplexEntryGetInList::complexEntryGetInList,
                        &CopyQZComplexEntryGetIn, &FreeQZComplexEntryGetIn);
}

int CopyQZComplexEntryGetOut(QZComplexEntryGetOut *destination, const QZComplexEntryGetOut *source) {
  return CopyOut(destination, source, &CopyQZComplexEntryGetOutList, &FreeQZComplexEntryGetOutList,
                 &FreeQZComplexEntryGetOut);
}

int CopyQZComplexEntryGetOutList(QZComplexEntryGetOutList *destination, const QZComplexEntryGetOutList *source) {
  return CopyOwningList(destination, source, &QZComplexEntryGetOutList::complexEntryGetOutList,
                        &CopyQZComplexEntryGetOut, &FreeQZComplexEntryGetOut);
}

int CopyQZComplexEntryServiceOut(QZComplexEntryServiceOut *destination, const QZComplexEntryServiceOut *source) {
  return CopyOut(destination, source, &CopyQZComplexEntryServiceOutList, &FreeQZComplexEntryServiceOutList,
                 &FreeQZComplexEntryServiceOut);
}

int CopyQZComplexEntryServiceOutList(QZComplexEntryServiceOutList *destination,
                                     const QZComplexEntryServiceOutList *source) {
  return CopyOwningList(destination, source, &QZComplexEntryServiceOutList::complexEntryServiceOutList,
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
