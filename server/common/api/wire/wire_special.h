/*
 * Records with code-set logic of their own: the view and vendor forms with
 * their one-unit-per-character table names, the multi-form field value, and
 * the fixed byte fields of the key exchange, which are never converted.
 */
#ifndef QZ_WIRE_WIRE_SPECIAL_H
#define QZ_WIRE_WIRE_SPECIAL_H

#include "rpc/xdr/xdr.h"
#include "wire/wire_scalar.h"
#include "wire/wire_value.h"

constexpr unsigned kQzTableNameLength = 2048;

struct QzViewSchema12 {
  char tableName[kQzTableNameLength];
  QzNameType8 keyField;
};
struct QzVendorSchema12 {
  QzNameType8 vendorName;
  char tableName[kQzTableNameLength];
};

struct QzMultiSchemaFieldIdStruct {
  QzNameType8 queryFromAlias;
  QzInternalId fieldId;
};
struct QzMultiSchemaFieldValueStruct {
  QzMultiSchemaFieldIdStruct fieldId;
  QzValueStruct value;
};
QZW_LIST_TYPE(QzMultiSchemaFieldValueList, QzMultiSchemaFieldValueStruct);

typedef char QzRandomBytes[20];
typedef char QzPreMasterKey[40];

XdrBool xdr_QzViewSchema12(XdrStream *xdrs, QzViewSchema12 *rec);
XdrBool xdr_QzVendorSchema12(XdrStream *xdrs, QzVendorSchema12 *rec);
XdrBool xdr_QzMultiSchemaFieldIdStruct(XdrStream *xdrs, QzMultiSchemaFieldIdStruct *rec);
XdrBool xdr_QzMultiSchemaFieldValueStruct(XdrStream *xdrs, QzMultiSchemaFieldValueStruct *rec);
XdrBool xdr_QzMultiSchemaFieldValueList(XdrStream *xdrs, QzMultiSchemaFieldValueList *rec);
XdrBool xdr_QzRandomBytes(XdrStream *xdrs, char *bytes);
XdrBool xdr_QzPreMasterKey(XdrStream *xdrs, char *bytes);

#endif
