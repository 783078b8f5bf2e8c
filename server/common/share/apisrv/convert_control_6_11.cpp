/*
 * The control records of versions 10 and 11, the name list as a list of
 * counted texts, and the operations and results of a bulk-entry call
 * between the first layout and version 11.
 *
 * Version 11 replaced the 16-byte locale name by the six texts of the
 * localization record and added impersonation and a reserved property
 * list. Going down, the locale is cut to 15 bytes of whole characters and
 * terminated; a cut locale and a dropped impersonation are noted to the
 * thread's cut watch, since the server then answers for another locale or
 * another user than the caller named.
 */
#include <cstdlib>
#include <cstring>
#include <string.h>

#include "apisrv/apisrv.h"
#include "apisrv/families_10.h"
#include "base/qz_alloc.h"

namespace {

constexpr size_t kOldNameBytes = sizeof(QzNameType) - 1;         /* 30 */
constexpr size_t kOldLocaleBytes = sizeof(QzControlStruct6{}.locale) - 1; /* 15 */

/* Copies a fixed name array as a terminated text of at most 30 bytes. */
void CopyName(const char *from, char *to) {
  const size_t length = strnlen(from, kOldNameBytes);
  std::memcpy(to, from, length);
  std::memset(to + length, 0, sizeof(QzNameType) - length);
}

bool CopyAuth(const QzByteList &in, QzByteList *out) {
  out->type = in.type;
  if (in.bytes_len == 0 || in.bytes_val == nullptr) return true;
  out->bytes_val = static_cast<unsigned char *>(qz::MemDup(in.bytes_val, in.bytes_len));
  if (out->bytes_val == nullptr) return false;
  out->bytes_len = in.bytes_len;
  return true;
}

/* The members both forms share after the locale, either direction. */
template <typename From, typename To>
void CopyTail(const From *source, To *destination) {
  destination->cacheId = source->cacheId;
  destination->operationTime = source->operationTime;
  CopyName(source->user, destination->user);
  CopyName(source->password, destination->password);
  destination->logMask = source->logMask;
  destination->vuiType = source->vuiType;
  destination->apiClientType = source->apiClientType;
  destination->timeout = source->timeout;
  destination->operationTimeMicro = source->operationTimeMicro;
  destination->clientIPAddr = source->clientIPAddr;
  destination->processID = source->processID;
  destination->threadID = source->threadID;
  destination->maxResponse = source->maxResponse;
  destination->requestId = source->requestId;
  destination->done = source->done;
}

/* Walks one bulk-entry list; `Item` converts one element by its
 * entry-call type (a type it does not know leaves the element holding only
 * its type). Stops at the first failing element; the list keeps the
 * source's count so that its release sees every element. */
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

uint32_t ArgDown(const QzBulkEntryArgStruct11 &in, QzBulkEntryArgStruct *out) {
  const auto &s = in.QzBulkEntryArgStruct11_u;
  auto &d = out->QzBulkEntryArgStruct_u;
  switch (in.entryCallType) {
    case kQzBulkCreate: return V11ToV8QzCreateEntryIn(&s.createEntry, &d.createEntry);
    case kQzBulkSet: return V11ToV8QzSetEntryIn(&s.setEntry, &d.setEntry);
    case kQzBulkDelete: return V11ToV8QzDeleteEntryIn(&s.deleteEntry, &d.deleteEntry);
    case kQzBulkMerge: return V11ToV8QzMergeEntryIn(&s.mergeEntry, &d.mergeEntry);
    case kQzBulkXmlCreate: return V11ToV0QzXmlCreateEntryIn(&s.xmlCreateEntry, &d.xmlCreateEntry);
    case kQzBulkXmlSet: return V11ToV0QzXmlSetEntryIn(&s.xmlSetEntry, &d.xmlSetEntry);
    case kQzBulkXmlDelete: return V11ToV0QzXmlDeleteEntryIn(&s.xmlDeleteEntry, &d.xmlDeleteEntry);
    default: return kConvertOk;
  }
}

uint32_t ArgUp(const QzBulkEntryArgStruct &in, QzBulkEntryArgStruct11 *out) {
  const auto &s = in.QzBulkEntryArgStruct_u;
  auto &d = out->QzBulkEntryArgStruct11_u;
  switch (in.entryCallType) {
    case kQzBulkCreate: return V8ToV11QzCreateEntryIn(&s.createEntry, &d.createEntry);
    case kQzBulkSet: return V8ToV11QzSetEntryIn(&s.setEntry, &d.setEntry);
    case kQzBulkDelete: return V8ToV11QzDeleteEntryIn(&s.deleteEntry, &d.deleteEntry);
    case kQzBulkMerge: return V8ToV11QzMergeEntryIn(&s.mergeEntry, &d.mergeEntry);
    case kQzBulkXmlCreate: return V0ToV11QzXmlCreateEntryIn(&s.xmlCreateEntry, &d.xmlCreateEntry);
    case kQzBulkXmlSet: return V0ToV11QzXmlSetEntryIn(&s.xmlSetEntry, &d.xmlSetEntry);
    case kQzBulkXmlDelete: return V0ToV11QzXmlDeleteEntryIn(&s.xmlDeleteEntry, &d.xmlDeleteEntry);
    default: return kConvertOk;
  }
}

uint32_t ResultUp(const QzBulkEntryReturn &in, QzBulkEntryReturn11 *out) {
  const auto &s = in.QzBulkEntryReturn_u;
  auto &d = out->QzBulkEntryReturn11_u;
  switch (in.entryCallType) {
    case kQzBulkCreate: return V6ToV11QzCreateEntryOut(&s.createEntryRet, &d.createEntryRet);
    case kQzBulkSet: return V6ToV11QzStatusOnlyOut(&s.setEntryRet, &d.setEntryRet);
    case kQzBulkDelete: return V6ToV11QzStatusOnlyOut(&s.deleteEntryRet, &d.deleteEntryRet);
    case kQzBulkMerge: return V6ToV11QzCreateEntryOut(&s.mergeEntryRet, &d.mergeEntryRet);
    case kQzBulkXmlCreate: return V0ToV11QzXmlCreateEntryOut(&s.xmlCreateEntryRet, &d.xmlCreateEntryRet);
    case kQzBulkXmlSet: return V0ToV11QzXmlSetEntryOut(&s.xmlSetEntryRet, &d.xmlSetEntryRet);
    case kQzBulkXmlDelete: return V0ToV11QzXmlDeleteEntryOut(&s.xmlDeleteEntryRet, &d.xmlDeleteEntryRet);
    default: return kConvertOk;
  }
}

uint32_t ResultDown(const QzBulkEntryReturn11 &in, QzBulkEntryReturn *out) {
  const auto &s = in.QzBulkEntryReturn11_u;
  auto &d = out->QzBulkEntryReturn_u;
  switch (in.entryCallType) {
    case kQzBulkCreate: return V11ToV6QzCreateEntryOut(&s.createEntryRet, &d.createEntryRet);
    case kQzBulkSet: return V11ToV6QzStatusOnlyOut(&s.setEntryRet, &d.setEntryRet);
    case kQzBulkDelete: return V11ToV6QzStatusOnlyOut(&s.deleteEntryRet, &d.deleteEntryRet);
    case kQzBulkMerge: return V11ToV6QzCreateEntryOut(&s.mergeEntryRet, &d.mergeEntryRet);
    case kQzBulkXmlCreate: return V11ToV0QzXmlCreateEntryOut(&s.xmlCreateEntryRet, &d.xmlCreateEntryRet);
    case kQzBulkXmlSet: return V11ToV0QzXmlSetEntryOut(&s.xmlSetEntryRet, &d.xmlSetEntryRet);
    case kQzBulkXmlDelete: return V11ToV0QzXmlDeleteEntryOut(&s.xmlDeleteEntryRet, &d.xmlDeleteEntryRet);
    default: return kConvertOk;
  }
}

}  // namespace

uint32_t V11To6QzControlStruct(const QzControlStruct11 *source, QzControlStruct6 *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  *destination = QzControlStruct6{};
  if (!CopyAuth(source->authString, &destination->authString)) {
    *destination = QzControlStruct6{};
    return kConvertNoMemory;
  }
  CopyTail(source, destination);
  if (qz::apisrv::CutName(source->localeInfo.locale, destination->locale, kOldLocaleBytes)) {
    qz::apisrv::NoteCut("control.locale", std::strlen(destination->locale));
  }
  if (strnlen(source->impersonation, sizeof source->impersonation) != 0) {
    qz::apisrv::NoteCut("control.impersonation", 0);
  }
  return kConvertOk;
}

uint32_t V6To11QzControlStruct(const QzControlStruct6 *source, QzControlStruct11 *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  *destination = QzControlStruct11{};
  bool ok = CopyAuth(source->authString, &destination->authString);
  const size_t localeLength = strnlen(source->locale, sizeof source->locale);
  if (ok && localeLength != 0) {
    destination->localeInfo.locale = static_cast<char *>(qz::Malloc(localeLength + 1));
    if (destination->localeInfo.locale == nullptr) {
      ok = false;
    } else {
      std::memcpy(destination->localeInfo.locale, source->locale, localeLength);
      destination->localeInfo.locale[localeLength] = '\0';
    }
  }
  if (!ok) {
    std::free(destination->authString.bytes_val);
    *destination = QzControlStruct11{};
    return kConvertNoMemory;
  }
  CopyTail(source, destination);
  return kConvertOk;
}

uint32_t VToQzTextStringList(const QzNameList *source, QzTextStringList *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  *destination = QzTextStringList{0, nullptr};
  const uint32_t count = source->QzNameList_val != nullptr ? source->QzNameList_len : 0;
  if (count == 0) return kConvertOk;
  auto *items = static_cast<QzTextString *>(qz::Calloc(count, sizeof(QzTextString)));
  if (items == nullptr) return kConvertNoMemory;
  for (uint32_t i = 0; i < count; ++i) {
    const size_t length = strnlen(source->QzNameList_val[i], sizeof(QzNameType));
    char *text = static_cast<char *>(qz::Malloc(length + 1));
    if (text == nullptr) {
      for (uint32_t k = 0; k < i; ++k) std::free(items[k].QzTextString_val);
      std::free(items);
      return kConvertNoMemory;
    }
    std::memcpy(text, source->QzNameList_val[i], length);
    text[length] = '\0';
    items[i].QzTextString_len = static_cast<uint32_t>(length);
    items[i].QzTextString_val = text;
  }
  destination->QzTextStringList_len = count;
  destination->QzTextStringList_val = items;
  return kConvertOk;
}

uint32_t V11ToQzBulkEntryArgStruct(uint32_t count, const QzBulkEntryArgStruct11 *items, uint32_t *outCount,
                                   QzBulkEntryArgStruct **outItems) {
  return Walk<QzBulkEntryArgStruct11, QzBulkEntryArgStruct, ArgDown>(count, items, outCount, outItems);
}

uint32_t VTo11QzBulkEntryArgStruct(uint32_t count, const QzBulkEntryArgStruct *items, uint32_t *outCount,
                                   QzBulkEntryArgStruct11 **outItems) {
  return Walk<QzBulkEntryArgStruct, QzBulkEntryArgStruct11, ArgUp>(count, items, outCount, outItems);
}

uint32_t VTo11QzBulkEntryReturn(uint32_t count, const QzBulkEntryReturn *items, uint32_t *outCount,
                                QzBulkEntryReturn11 **outItems) {
  return Walk<QzBulkEntryReturn, QzBulkEntryReturn11, ResultUp>(count, items, outCount, outItems);
}

uint32_t V11ToQzBulkEntryReturn(uint32_t count, const QzBulkEntryReturn11 *items, uint32_t *outCount,
                                QzBulkEntryReturn **outItems) {
  return Walk<QzBulkEntryReturn11, QzBulkEntryReturn, ResultDown>(count, items, outCount, outItems);
}
