/*
 * The operations and results of a bulk-entry call between versions 11 and
 * 12: each item converted by its entry-call type with the per-procedure
 * converter of its record. The walk stops at the first item that fails;
 * the items after it stay zero-filled and the list keeps the source's count,
 * so the release of the destination sees every item.
 */
#include <cstdlib>

#include "apisrv/apisrv.h"
#include "base/qz_alloc.h"

namespace {

/* Walks the items of one list in one direction; `Item` converts one item
 * by its entry-call type (0 for a type it does not know: the item keeps
 * only its type). */
template <class In, class Out, uint32_t (*Item)(const In &, Out *)>
uint32_t Walk(uint32_t count, const In *items, uint32_t *outCount, Out **outItems) {
  *outCount = 0;
  *outItems = nullptr;
  if (count == 0 || items == nullptr) return kConvertOk;
  auto *array = static_cast<Out *>(qz::Calloc(count, sizeof(Out)));
  if (array == nullptr) return kConvertNoMemory;
  *outItems = array;
  *outCount = count;
  for (uint32_t i = 0; i < count; ++i) {
    array[i].entryCallType = items[i].entryCallType;
    const uint32_t rc = Item(items[i], &array[i]);
    if (rc != kConvertOk) return rc;
  }
  return kConvertOk;
}

uint32_t ArgDown(const QzBulkEntryArgStruct12 &in, QzBulkEntryArgStruct11 *out) {
  const auto &s = in.QzBulkEntryArgStruct12_u;
  auto &d = out->QzBulkEntryArgStruct11_u;
  switch (in.entryCallType) {
    case kQzBulkCreate: return V12ToV11QzCreateEntryIn(&s.createEntry, &d.createEntry);
    case kQzBulkSet: return V12ToV11QzSetEntryIn(&s.setEntry, &d.setEntry);
    case kQzBulkDelete: return V12ToV11QzDeleteEntryIn(&s.deleteEntry, &d.deleteEntry);
    case kQzBulkMerge: return V12ToV11QzMergeEntryIn(&s.mergeEntry, &d.mergeEntry);
    case kQzBulkXmlCreate: return V12ToV11QzXmlCreateEntryIn(&s.xmlCreateEntry, &d.xmlCreateEntry);
    case kQzBulkXmlSet: return V12ToV11QzXmlSetEntryIn(&s.xmlSetEntry, &d.xmlSetEntry);
    case kQzBulkXmlDelete: return V12ToV11QzXmlDeleteEntryIn(&s.xmlDeleteEntry, &d.xmlDeleteEntry);
    default: return kConvertOk;
  }
}

uint32_t ArgUp(const QzBulkEntryArgStruct11 &in, QzBulkEntryArgStruct12 *out) {
  const auto &s = in.QzBulkEntryArgStruct11_u;
  auto &d = out->QzBulkEntryArgStruct12_u;
  switch (in.entryCallType) {
    case kQzBulkCreate: return V11ToV12QzCreateEntryIn(&s.createEntry, &d.createEntry);
    case kQzBulkSet: return V11ToV12QzSetEntryIn(&s.setEntry, &d.setEntry);
    case kQzBulkDelete: return V11ToV12QzDeleteEntryIn(&s.deleteEntry, &d.deleteEntry);
    case kQzBulkMerge: return V11ToV12QzMergeEntryIn(&s.mergeEntry, &d.mergeEntry);
    case kQzBulkXmlCreate: return V11ToV12QzXmlCreateEntryIn(&s.xmlCreateEntry, &d.xmlCreateEntry);
    case kQzBulkXmlSet: return V11ToV12QzXmlSetEntryIn(&s.xmlSetEntry, &d.xmlSetEntry);
    case kQzBulkXmlDelete: return V11ToV12QzXmlDeleteEntryIn(&s.xmlDeleteEntry, &d.xmlDeleteEntry);
    default: return kConvertOk;
  }
}

uint32_t ResultUp(const QzBulkEntryReturn11 &in, QzBulkEntryReturn12 *out) {
  const auto &s = in.QzBulkEntryReturn11_u;
  auto &d = out->QzBulkEntryReturn12_u;
  switch (in.entryCallType) {
    case kQzBulkCreate: return V11ToV12QzCreateEntryOut(&s.createEntryRet, &d.createEntryRet);
    case kQzBulkSet: return V11ToV12QzStatusOnlyOut(&s.setEntryRet, &d.setEntryRet);
    case kQzBulkDelete: return V11ToV12QzStatusOnlyOut(&s.deleteEntryRet, &d.deleteEntryRet);
    case kQzBulkMerge: return V11ToV12QzCreateEntryOut(&s.mergeEntryRet, &d.mergeEntryRet);
    case kQzBulkXmlCreate: return V11ToV12QzXmlCreateEntryOut(&s.xmlCreateEntryRet, &d.xmlCreateEntryRet);
    case kQzBulkXmlSet: return V11ToV12QzXmlSetEntryOut(&s.xmlSetEntryRet, &d.xmlSetEntryRet);
    case kQzBulkXmlDelete: return V11ToV12QzXmlDeleteEntryOut(&s.xmlDeleteEntryRet, &d.xmlDeleteEntryRet);
    default: return kConvertOk;
  }
}

uint32_t ResultDown(const QzBulkEntryReturn12 &in, QzBulkEntryReturn11 *out) {
  const auto &s = in.QzBulkEntryReturn12_u;
  auto &d = out->QzBulkEntryReturn11_u;
  switch (in.entryCallType) {
    case kQzBulkCreate: return V12ToV11QzCreateEntryOut(&s.createEntryRet, &d.createEntryRet);
    case kQzBulkSet: return V12ToV11QzStatusOnlyOut(&s.setEntryRet, &d.setEntryRet);
    case kQzBulkDelete: return V12ToV11QzStatusOnlyOut(&s.deleteEntryRet, &d.deleteEntryRet);
    case kQzBulkMerge: return V12ToV11QzCreateEntryOut(&s.mergeEntryRet, &d.mergeEntryRet);
    case kQzBulkXmlCreate: return V12ToV11QzXmlCreateEntryOut(&s.xmlCreateEntryRet, &d.xmlCreateEntryRet);
    case kQzBulkXmlSet: return V12ToV11QzXmlSetEntryOut(&s.xmlSetEntryRet, &d.xmlSetEntryRet);
    case kQzBulkXmlDelete: return V12ToV11QzXmlDeleteEntryOut(&s.xmlDeleteEntryRet, &d.xmlDeleteEntryRet);
    default: return kConvertOk;
  }
}

}  // namespace

uint32_t V12ToV11QzBulkEntryArgStruct(const QzBulkEntryArgList12 *source, QzBulkEntryArgList11 *destination) {
  return Walk<QzBulkEntryArgStruct12, QzBulkEntryArgStruct11, ArgDown>(
      source->QzBulkEntryArgList12_len, source->QzBulkEntryArgList12_val, &destination->QzBulkEntryArgList11_len,
      &destination->QzBulkEntryArgList11_val);
}

uint32_t V11ToV12QzBulkEntryArgStruct(const QzBulkEntryArgList11 *source, QzBulkEntryArgList12 *destination) {
  return Walk<QzBulkEntryArgStruct11, QzBulkEntryArgStruct12, ArgUp>(
      source->QzBulkEntryArgList11_len, source->QzBulkEntryArgList11_val, &destination->QzBulkEntryArgList12_len,
      &destination->QzBulkEntryArgList12_val);
}

uint32_t V11ToV12QzBulkEntryReturn(const QzBulkEntryReturnList11 *source, QzBulkEntryReturnList12 *destination) {
  return Walk<QzBulkEntryReturn11, QzBulkEntryReturn12, ResultUp>(
      source->QzBulkEntryReturnList11_len, source->QzBulkEntryReturnList11_val,
      &destination->QzBulkEntryReturnList12_len, &destination->QzBulkEntryReturnList12_val);
}

uint32_t V12ToV11QzBulkEntryReturn(const QzBulkEntryReturnList12 *source, QzBulkEntryReturnList11 *destination) {
  return Walk<QzBulkEntryReturn12, QzBulkEntryReturn11, ResultDown>(
      source->QzBulkEntryReturnList12_len, source->QzBulkEntryReturnList12_val,
      &destination->QzBulkEntryReturnList11_len, &destination->QzBulkEntryReturnList11_val);
}
