/*
 * The operations and results of a bulk-entry call between versions 11 and
 * 12: one row per kind (bulk_kinds.h) names the per-procedure converters
 * of its records both ways.
 */
#include "apisrv/apisrv.h"
#include "apisrv/bulk_kinds.h"

namespace {

using qz::apisrv::bulk::Kind;
using qz::apisrv::bulk::Member;
using qz::apisrv::bulk::Walk;
using Args11 = decltype(QzBulkEntryArgStruct11::QzBulkEntryArgStruct11_u);
using Args12 = decltype(QzBulkEntryArgStruct12::QzBulkEntryArgStruct12_u);
using Results11 = decltype(QzBulkEntryReturn11::QzBulkEntryReturn11_u);
using Results12 = decltype(QzBulkEntryReturn12::QzBulkEntryReturn12_u);

/* kind | request 12 -> 11 | request 11 -> 12 | reply 12 -> 11 | reply 11 -> 12 */
constexpr Kind kKinds[] = {
    {kQzBulkCreate, Member<&Args12::createEntry, &Args11::createEntry, V12ToV11QzCreateEntryIn>,
     Member<&Args11::createEntry, &Args12::createEntry, V11ToV12QzCreateEntryIn>,
     Member<&Results12::createEntryRet, &Results11::createEntryRet, V12ToV11QzCreateEntryOut>,
     Member<&Results11::createEntryRet, &Results12::createEntryRet, V11ToV12QzCreateEntryOut>},
    {kQzBulkSet, Member<&Args12::setEntry, &Args11::setEntry, V12ToV11QzSetEntryIn>,
     Member<&Args11::setEntry, &Args12::setEntry, V11ToV12QzSetEntryIn>,
     Member<&Results12::setEntryRet, &Results11::setEntryRet, V12ToV11QzStatusOnlyOut>,
     Member<&Results11::setEntryRet, &Results12::setEntryRet, V11ToV12QzStatusOnlyOut>},
    {kQzBulkDelete, Member<&Args12::deleteEntry, &Args11::deleteEntry, V12ToV11QzDeleteEntryIn>,
     Member<&Args11::deleteEntry, &Args12::deleteEntry, V11ToV12QzDeleteEntryIn>,
     Member<&Results12::deleteEntryRet, &Results11::deleteEntryRet, V12ToV11QzStatusOnlyOut>,
     Member<&Results11::deleteEntryRet, &Results12::deleteEntryRet, V11ToV12QzStatusOnlyOut>},
    {kQzBulkMerge, Member<&Args12::mergeEntry, &Args11::mergeEntry, V12ToV11QzMergeEntryIn>,
     Member<&Args11::mergeEntry, &Args12::mergeEntry, V11ToV12QzMergeEntryIn>,
     Member<&Results12::mergeEntryRet, &Results11::mergeEntryRet, V12ToV11QzCreateEntryOut>,
     Member<&Results11::mergeEntryRet, &Results12::mergeEntryRet, V11ToV12QzCreateEntryOut>},
    {kQzBulkXmlCreate, Member<&Args12::xmlCreateEntry, &Args11::xmlCreateEntry, V12ToV11QzXmlCreateEntryIn>,
     Member<&Args11::xmlCreateEntry, &Args12::xmlCreateEntry, V11ToV12QzXmlCreateEntryIn>,
     Member<&Results12::xmlCreateEntryRet, &Results11::xmlCreateEntryRet, V12ToV11QzXmlCreateEntryOut>,
     Member<&Results11::xmlCreateEntryRet, &Results12::xmlCreateEntryRet, V11ToV12QzXmlCreateEntryOut>},
    {kQzBulkXmlSet, Member<&Args12::xmlSetEntry, &Args11::xmlSetEntry, V12ToV11QzXmlSetEntryIn>,
     Member<&Args11::xmlSetEntry, &Args12::xmlSetEntry, V11ToV12QzXmlSetEntryIn>,
     Member<&Results12::xmlSetEntryRet, &Results11::xmlSetEntryRet, V12ToV11QzXmlSetEntryOut>,
     Member<&Results11::xmlSetEntryRet, &Results12::xmlSetEntryRet, V11ToV12QzXmlSetEntryOut>},
    {kQzBulkXmlDelete, Member<&Args12::xmlDeleteEntry, &Args11::xmlDeleteEntry, V12ToV11QzXmlDeleteEntryIn>,
     Member<&Args11::xmlDeleteEntry, &Args12::xmlDeleteEntry, V11ToV12QzXmlDeleteEntryIn>,
     Member<&Results12::xmlDeleteEntryRet, &Results11::xmlDeleteEntryRet, V12ToV11QzXmlDeleteEntryOut>,
     Member<&Results11::xmlDeleteEntryRet, &Results12::xmlDeleteEntryRet, V11ToV12QzXmlDeleteEntryOut>},
};

}  // namespace

uint32_t V12ToV11QzBulkEntryArgStruct(const QzBulkEntryArgList12 *source, QzBulkEntryArgList11 *destination) {
  return Walk<&QzBulkEntryArgStruct12::QzBulkEntryArgStruct12_u, &QzBulkEntryArgStruct11::QzBulkEntryArgStruct11_u>(
      kKinds, &Kind::requestDown, source->QzBulkEntryArgList12_len, source->QzBulkEntryArgList12_val,
      &destination->QzBulkEntryArgList11_len, &destination->QzBulkEntryArgList11_val);
}

uint32_t V11ToV12QzBulkEntryArgStruct(const QzBulkEntryArgList11 *source, QzBulkEntryArgList12 *destination) {
  return Walk<&QzBulkEntryArgStruct11::QzBulkEntryArgStruct11_u, &QzBulkEntryArgStruct12::QzBulkEntryArgStruct12_u>(
      kKinds, &Kind::requestUp, source->QzBulkEntryArgList11_len, source->QzBulkEntryArgList11_val,
      &destination->QzBulkEntryArgList12_len, &destination->QzBulkEntryArgList12_val);
}

uint32_t V11ToV12QzBulkEntryReturn(const QzBulkEntryReturnList11 *source, QzBulkEntryReturnList12 *destination) {
  return Walk<&QzBulkEntryReturn11::QzBulkEntryReturn11_u, &QzBulkEntryReturn12::QzBulkEntryReturn12_u>(
      kKinds, &Kind::replyUp, source->QzBulkEntryReturnList11_len, source->QzBulkEntryReturnList11_val,
      &destination->QzBulkEntryReturnList12_len, &destination->QzBulkEntryReturnList12_val);
}

uint32_t V12ToV11QzBulkEntryReturn(const QzBulkEntryReturnList12 *source, QzBulkEntryReturnList11 *destination) {
  return Walk<&QzBulkEntryReturn12::QzBulkEntryReturn12_u, &QzBulkEntryReturn11::QzBulkEntryReturn11_u>(
      kKinds, &Kind::replyDown, source->QzBulkEntryReturnList12_len, source->QzBulkEntryReturnList12_val,
      &destination->QzBulkEntryReturnList11_len, &destination->QzBulkEntryReturnList11_val);
}
