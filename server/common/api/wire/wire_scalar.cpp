/*
 * Scalar wire records and the lists of scalars (wire_scalar.h). Fixed
 * character arrays go through the converting opaque codec with their size;
 * the lists are one-row member tables.
 */
#include "wire/wire_scalar.h"

#include <cstddef>

#include "wire/wire_codec.h"
#include "wire/wire_text.h"

using qz::wire::Member;

XdrBool xdr_QzBoolean(XdrStream *xdrs, QzBoolean *value) { return qz_xdr_u_char(xdrs, value); }
XdrBool xdr_QzInternalId(XdrStream *xdrs, QzInternalId *value) { return qz_xdr_u_int(xdrs, value); }
XdrBool xdr_QzTimestamp(XdrStream *xdrs, QzTimestamp *value) { return qz_xdr_int(xdrs, value); }

#define QZW_FIXED_TEXT(T) \
  XdrBool xdr_##T(XdrStream *xdrs, char *value) { return Qz_xdr_opaque(xdrs, value, sizeof(T)); }
QZW_FIXED_TEXT(QzEntryIdType)
QZW_FIXED_TEXT(QzNameType)
QZW_FIXED_TEXT(QzNameType8)
QZW_FIXED_TEXT(QzPasswordType)
QZW_FIXED_TEXT(QzAccessNameType)
QZW_FIXED_TEXT(QzLocaleType12)
QZW_FIXED_TEXT(QzServerNameType)
QZW_FIXED_TEXT(QzCMenuType)
QZW_FIXED_TEXT(QzCurrencyCodeType)
#undef QZW_FIXED_TEXT

/* A locale name of the 16-byte layout may fill all 16 bytes with no
 * terminator; it crosses whole both ways, never cut to 15 (readers take at
 * most 16 bytes of it). Locale names are ASCII in every code set. */
XdrBool xdr_QzLocaleType(XdrStream *xdrs, char *value) {
  if (xdrs->op == XDR_FREE) return 1;
  if (value == nullptr) return 0;
  return qz_xdr_opaque(xdrs, value, sizeof(QzLocaleType));
}

XdrBool xdr_QzPasswordTypePre12(XdrStream *xdrs, char *value) {
  qz::wire::TextGuardHold hold(xdrs);
  return xdr_QzNameType(xdrs, value);
}

namespace {
const Member kQzTextString[] = {QZW_TEXT(QzTextString, QzTextString, QZW_NONE)};

#define QZW_LIST_TABLE(L, E, proc) const Member k##L[] = {QZW_LIST(L, L, E, proc)};
QZW_LIST_TABLE(QzBooleanList, QzBoolean, xdr_QzBoolean)
QZW_LIST_TABLE(QzEntryIdList, QzEntryIdType, xdr_QzEntryIdType)
QZW_LIST_TABLE(QzEntryIdListList, QzEntryIdList, xdr_QzEntryIdList)
QZW_LIST_TABLE(QzInternalIdList, QzInternalId, xdr_QzInternalId)
QZW_LIST_TABLE(QzInternalIdListList, QzInternalIdList, xdr_QzInternalIdList)
QZW_LIST_TABLE(QzNameList, QzNameType, xdr_QzNameType)
QZW_LIST_TABLE(QzNameList8, QzNameType8, xdr_QzNameType8)
QZW_LIST_TABLE(QzAccessNameList, QzAccessNameType, xdr_QzAccessNameType)
QZW_LIST_TABLE(QzLocaleList, QzLocaleType, xdr_QzLocaleType)
QZW_LIST_TABLE(QzLocaleList12, QzLocaleType12, xdr_QzLocaleType12)
QZW_LIST_TABLE(QzTextStringList, QzTextString, xdr_QzTextString)
QZW_LIST_TABLE(QzTimestampList, QzTimestamp, xdr_QzTimestamp)
QZW_LIST_TABLE(QzUnsignedIntList, uint32_t, qz_xdr_u_int)
#undef QZW_LIST_TABLE
}  // namespace

QZW_RECORD(QzTextString, kQzTextString)
QZW_RECORD(QzBooleanList, kQzBooleanList)
QZW_RECORD(QzEntryIdList, kQzEntryIdList)
QZW_RECORD(QzEntryIdListList, kQzEntryIdListList)
QZW_RECORD(QzInternalIdList, kQzInternalIdList)
QZW_RECORD(QzInternalIdListList, kQzInternalIdListList)
QZW_RECORD(QzNameList, kQzNameList)
QZW_RECORD(QzNameList8, kQzNameList8)
QZW_RECORD(QzAccessNameList, kQzAccessNameList)
QZW_RECORD(QzLocaleList, kQzLocaleList)
QZW_RECORD(QzLocaleList12, kQzLocaleList12)
QZW_RECORD(QzTextStringList, kQzTextStringList)
QZW_RECORD(QzTimestampList, kQzTimestampList)
QZW_RECORD(QzUnsignedIntList, kQzUnsignedIntList)
