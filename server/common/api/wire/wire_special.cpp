/*
 * Records with code-set logic of their own (wire_special.h). The table names
 * of view and vendor forms travel one character per XDR unit under the byte
 * guard; the key-exchange fields are plain fixed opaque data.
 */
#include "wire/wire_special.h"

#include <cstddef>

#include "wire/wire_codec.h"
#include "wire/wire_text.h"

using qz::wire::Member;

XdrBool xdr_QzViewSchema12(XdrStream *xdrs, QzViewSchema12 *rec) {
  if (!xdr_charArray(xdrs, rec->tableName, kQzTableNameLength)) return 0;
  return xdr_QzNameType8(xdrs, rec->keyField);
}

XdrBool xdr_QzVendorSchema12(XdrStream *xdrs, QzVendorSchema12 *rec) {
  if (!xdr_QzNameType8(xdrs, rec->vendorName)) return 0;
  return xdr_charArray(xdrs, rec->tableName, kQzTableNameLength);
}

XdrBool xdr_QzRandomBytes(XdrStream *xdrs, char *bytes) {
  return qz_xdr_opaque(xdrs, bytes, sizeof(QzRandomBytes));
}

XdrBool xdr_QzPreMasterKey(XdrStream *xdrs, char *bytes) {
  return qz_xdr_opaque(xdrs, bytes, sizeof(QzPreMasterKey));
}

namespace {
const Member kQzMultiSchemaFieldIdStruct[] = {
    QZW_CHARS(QzMultiSchemaFieldIdStruct, queryFromAlias),
    QZW_UINT(QzMultiSchemaFieldIdStruct, fieldId),
};
const Member kQzMultiSchemaFieldValueStruct[] = {
    QZW_REC(QzMultiSchemaFieldValueStruct, fieldId, xdr_QzMultiSchemaFieldIdStruct),
    QZW_REC(QzMultiSchemaFieldValueStruct, value, xdr_QzValueStruct),
};
const Member kQzMultiSchemaFieldValueList[] = {
    QZW_LIST(QzMultiSchemaFieldValueList, QzMultiSchemaFieldValueList, QzMultiSchemaFieldValueStruct,
             xdr_QzMultiSchemaFieldValueStruct)};
}  // namespace

QZW_RECORD(QzMultiSchemaFieldIdStruct, kQzMultiSchemaFieldIdStruct)
QZW_RECORD(QzMultiSchemaFieldValueStruct, kQzMultiSchemaFieldValueStruct)
QZW_RECORD(QzMultiSchemaFieldValueList, kQzMultiSchemaFieldValueList)
