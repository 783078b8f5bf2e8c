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
#include "apisrv/bulk_kinds.h"
#include "apisrv/shared_members.h"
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

/* The members both forms hold alike, and user and password as terminated
 * names; either direction. */
template <typename From, typename To>
void CopyTail(const From *source, To *destination) {
  qz::apisrv::CopyControlSame(*source, destination);
  CopyName(source->user, destination->user);
  CopyName(source->password, destination->password);
}

using qz::apisrv::bulk::Kind;
using qz::apisrv::bulk::Member;
using qz::apisrv::bulk::Walk;
using Args = decltype(QzBulkEntryArgStruct::QzBulkEntryArgStruct_u);
using Args11 = decltype(QzBulkEntryArgStruct11::QzBulkEntryArgStruct11_u);
using Results = decltype(QzBulkEntryReturn::QzBulkEntryReturn_u);
using Results11 = decltype(QzBulkEntryReturn11::QzBulkEntryReturn11_u);

/* The bulk-entry kinds between version 11 and the first layout (requests
 * of the version-8 layouts, replies of version 6, the XML operations of the
 * first):
 * kind | request 11 -> old | request old -> 11 | reply 11 -> old | reply old -> 11 */
constexpr Kind kKinds[] = {
    {kQzBulkCreate, Member<&Args11::createEntry, &Args::createEntry, V11ToV8QzCreateEntryIn>,
     Member<&Args::createEntry, &Args11::createEntry, V8ToV11QzCreateEntryIn>,
     Member<&Results11::createEntryRet, &Results::createEntryRet, V11ToV6QzCreateEntryOut>,
     Member<&Results::createEntryRet, &Results11::createEntryRet, V6ToV11QzCreateEntryOut>},
    {kQzBulkSet, Member<&Args11::setEntry, &Args::setEntry, V11ToV8QzSetEntryIn>,
     Member<&Args::setEntry, &Args11::setEntry, V8ToV11QzSetEntryIn>,
     Member<&Results11::setEntryRet, &Results::setEntryRet, V11ToV6QzStatusOnlyOut>,
     Member<&Results::setEntryRet, &Results11::setEntryRet, V6ToV11QzStatusOnlyOut>},
    {kQzBulkDelete, Member<&Args11::deleteEntry, &Args::deleteEntry, V11ToV8QzDeleteEntryIn>,
     Member<&Args::deleteEntry, &Args11::deleteEntry, V8ToV11QzDeleteEntryIn>,
     Member<&Results11::deleteEntryRet, &Results::deleteEntryRet, V11ToV6QzStatusOnlyOut>,
     Member<&Results::deleteEntryRet, &Results11::deleteEntryRet, V6ToV11QzStatusOnlyOut>},
    {kQzBulkMerge, Member<&Args11::mergeEntry, &Args::mergeEntry, V11ToV8QzMergeEntryIn>,
     Member<&Args::mergeEntry, &Args11::mergeEntry, V8ToV11QzMergeEntryIn>,
     Member<&Results11::mergeEntryRet, &Results::mergeEntryRet, V11ToV6QzCreateEntryOut>,
     Member<&Results::mergeEntryRet, &Results11::mergeEntryRet, V6ToV11QzCreateEntryOut>},
    {kQzBulkXmlCreate, Member<&Args11::xmlCreateEntry, &Args::xmlCreateEntry, V11ToV0QzXmlCreateEntryIn>,
     Member<&Args::xmlCreateEntry, &Args11::xmlCreateEntry, V0ToV11QzXmlCreateEntryIn>,
     Member<&Results11::xmlCreateEntryRet, &Results::xmlCreateEntryRet, V11ToV0QzXmlCreateEntryOut>,
     Member<&Results::xmlCreateEntryRet, &Results11::xmlCreateEntryRet, V0ToV11QzXmlCreateEntryOut>},
    {kQzBulkXmlSet, Member<&Args11::xmlSetEntry, &Args::xmlSetEntry, V11ToV0QzXmlSetEntryIn>,
     Member<&Args::xmlSetEntry, &Args11::xmlSetEntry, V0ToV11QzXmlSetEntryIn>,
     Member<&Results11::xmlSetEntryRet, &Results::xmlSetEntryRet, V11ToV0QzXmlSetEntryOut>,
     Member<&Results::xmlSetEntryRet, &Results11::xmlSetEntryRet, V0ToV11QzXmlSetEntryOut>},
    {kQzBulkXmlDelete, Member<&Args11::xmlDeleteEntry, &Args::xmlDeleteEntry, V11ToV0QzXmlDeleteEntryIn>,
     Member<&Args::xmlDeleteEntry, &Args11::xmlDeleteEntry, V0ToV11QzXmlDeleteEntryIn>,
     Member<&Results11::xmlDeleteEntryRet, &Results::xmlDeleteEntryRet, V11ToV0QzXmlDeleteEntryOut>,
     Member<&Results::xmlDeleteEntryRet, &Results11::xmlDeleteEntryRet, V0ToV11QzXmlDeleteEntryOut>},
};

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
  return Walk<&QzBulkEntryArgStruct11::QzBulkEntryArgStruct11_u, &QzBulkEntryArgStruct::QzBulkEntryArgStruct_u>(
      kKinds, &Kind::requestDown, count, items, outCount, outItems);
}

uint32_t VTo11QzBulkEntryArgStruct(uint32_t count, const QzBulkEntryArgStruct *items, uint32_t *outCount,
                                   QzBulkEntryArgStruct11 **outItems) {
  return Walk<&QzBulkEntryArgStruct::QzBulkEntryArgStruct_u, &QzBulkEntryArgStruct11::QzBulkEntryArgStruct11_u>(
      kKinds, &Kind::requestUp, count, items, outCount, outItems);
}

uint32_t VTo11QzBulkEntryReturn(uint32_t count, const QzBulkEntryReturn *items, uint32_t *outCount,
                                QzBulkEntryReturn11 **outItems) {
  return Walk<&QzBulkEntryReturn::QzBulkEntryReturn_u, &QzBulkEntryReturn11::QzBulkEntryReturn11_u>(
      kKinds, &Kind::replyUp, count, items, outCount, outItems);
}

uint32_t V11ToQzBulkEntryReturn(uint32_t count, const QzBulkEntryReturn11 *items, uint32_t *outCount,
                                QzBulkEntryReturn **outItems) {
  return Walk<&QzBulkEntryReturn11::QzBulkEntryReturn11_u, &QzBulkEntryReturn::QzBulkEntryReturn_u>(
      kKinds, &Kind::replyDown, count, items, outCount, outItems);
}
