/*
 * Values on the wire: the typed value record, the byte and coordinate lists,
 * attachments with their locators and buffers in their three layouts,
 * currencies, and the lists built from values.
 *
 * An attachment value is data type 11 in memory, always in one form: the
 * API's, which is the layout-8 record (a file locator names its file, a
 * buffer locator holds the bytes). Which layout it travels in depends on
 * the protocol version of the call: decoding an older layout (whose locator
 * always carries a buffer) turns it into that form, encoding one builds the
 * older record on the stack, so free mode needs no version and encoding
 * never writes into the caller's record.
 */
#ifndef QZ_WIRE_WIRE_VALUE_H
#define QZ_WIRE_WIRE_VALUE_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_scalar.h"

struct QzByteList {
  uint32_t type;
  uint32_t bytes_len;
  unsigned char *bytes_val;
};

struct QzCoordStruct {
  int32_t x;
  int32_t y;
};
QZW_LIST_TYPE(QzCoordList, QzCoordStruct);

struct QzBufStruct6 { /* list<u_char> */
  uint32_t buffer_len;
  unsigned char *buffer_val;
};
struct QzBufStruct8 { /* bytes */
  uint32_t buffer_len;
  char *buffer_val;
};
struct QzLocStruct6 {
  uint32_t locType;
  QzBufStruct6 buf;
};
struct QzLocStruct11 {
  uint32_t locType;
  QzBufStruct8 buf;
};
struct QzLocStruct8 {
  uint32_t locType; /* 0 nothing, 1 file name, 2 buffer */
  union {
    char *filename;
    QzBufStruct8 buf;
  } QzLocStruct8_u;
};

struct QzAttachStruct6 {
  char *name;
  int32_t origSize;
  int32_t compSize;
  QzLocStruct6 loc;
};
struct QzAttachStruct11 {
  char *name;
  int32_t origSize;
  int32_t compSize;
  QzLocStruct11 loc;
};
struct QzAttachStruct8 {
  char *name;
  int32_t origSize;
  int32_t compSize;
  QzLocStruct8 loc;
};

struct QzFuncCurrencyStruct {
  char *value;
  QzCurrencyCodeType currencyCode;
};
QZW_LIST_TYPE(QzFuncCurrencyList, QzFuncCurrencyStruct);
struct QzCurrencyStruct {
  char *value;
  QzCurrencyCodeType currencyCode;
  QzTimestamp conversionDate;
  QzFuncCurrencyList funcCurrencyList;
};
QZW_LIST_TYPE(QzCurrencyList, QzCurrencyStruct);
struct QzCurrencyPartStruct {
  QzInternalId fieldId;
  uint32_t partTag;
  QzCurrencyCodeType currencyCode;
};
struct QzStatHistoryValue {
  uint32_t enumVal;
  uint32_t userOrTime;
};

/* Attachment layouts on the wire. */
enum : uint8_t {
  kQzAttachLayout6 = 6,    /* QzAttachStruct6 (wire code 11) */
  kQzAttachLayout8 = 8,    /* QzAttachStruct8 (wire code 49 from version 12) */
  kQzAttachLayout11 = 11,  /* QzAttachStruct11 (wire code 49 before 12, or 50) */
};

struct QzValueStruct {
  uint32_t dataType;
  union {
    uint32_t keyNum;
    int32_t intVal;
    double realVal;
    char *charVal;
    char *diaryVal;
    uint32_t enumVal;
    QzTimestamp timeVal;
    uint32_t maskVal;
    QzByteList *byteListVal;
    char *decimalVal;
    QzAttachStruct6 *attachVal;
    QzCurrencyStruct *currencyVal;
    int32_t dateVal;
    int32_t timeOfDayVal;
    uint32_t ulongVal;
    QzCoordList *coordListVal;
    QzAttachStruct8 *attachVal8;
    QzAttachStruct11 *attchVal11;
  } QzValueStruct_u;
};

QZW_LIST_TYPE(QzValueList, QzValueStruct);
QZW_LIST_TYPE(QzValueListList, QzValueList);

struct QzFieldValueStruct {
  QzInternalId fieldId;
  QzValueStruct value;
};
QZW_LIST_TYPE(QzFieldValueList, QzFieldValueStruct);
QZW_LIST_TYPE(QzFieldValueListList, QzFieldValueList);

struct QzEntryListFieldValueStruct6 {
  QzEntryIdList entryId;
  QzFieldValueList *entryValues;
};
QZW_LIST_TYPE(QzEntryListFieldValueList6, QzEntryListFieldValueStruct6);

XdrBool xdr_QzByteList(XdrStream *xdrs, QzByteList *rec);
XdrBool xdr_QzCoordStruct(XdrStream *xdrs, QzCoordStruct *rec);
XdrBool xdr_QzCoordList(XdrStream *xdrs, QzCoordList *rec);
XdrBool xdr_QzBufStruct6(XdrStream *xdrs, QzBufStruct6 *rec);
XdrBool xdr_QzBufStruct8(XdrStream *xdrs, QzBufStruct8 *rec);
XdrBool xdr_QzLocStruct6(XdrStream *xdrs, QzLocStruct6 *rec);
XdrBool xdr_QzLocStruct11(XdrStream *xdrs, QzLocStruct11 *rec);
XdrBool xdr_QzLocStruct8(XdrStream *xdrs, QzLocStruct8 *rec);
XdrBool xdr_QzAttachStruct6(XdrStream *xdrs, QzAttachStruct6 *rec);
XdrBool xdr_QzAttachStruct11(XdrStream *xdrs, QzAttachStruct11 *rec);
XdrBool xdr_QzAttachStruct8(XdrStream *xdrs, QzAttachStruct8 *rec);
XdrBool xdr_QzFuncCurrencyStruct(XdrStream *xdrs, QzFuncCurrencyStruct *rec);
XdrBool xdr_QzFuncCurrencyList(XdrStream *xdrs, QzFuncCurrencyList *rec);
XdrBool xdr_QzCurrencyStruct(XdrStream *xdrs, QzCurrencyStruct *rec);
XdrBool xdr_QzCurrencyList(XdrStream *xdrs, QzCurrencyList *rec);
XdrBool xdr_QzCurrencyPartStruct(XdrStream *xdrs, QzCurrencyPartStruct *rec);
XdrBool xdr_QzStatHistoryValue(XdrStream *xdrs, QzStatHistoryValue *rec);
XdrBool xdr_QzValueStruct(XdrStream *xdrs, QzValueStruct *rec);
XdrBool xdr_QzValueList(XdrStream *xdrs, QzValueList *rec);
XdrBool xdr_QzValueListList(XdrStream *xdrs, QzValueListList *rec);
/* Field id, then the value; a value of field 102 (the password) is sent
 * with the text guard held at 1. */
XdrBool xdr_QzFieldValueStruct(XdrStream *xdrs, QzFieldValueStruct *rec);
XdrBool xdr_QzFieldValueList(XdrStream *xdrs, QzFieldValueList *rec);
XdrBool xdr_QzFieldValueListList(XdrStream *xdrs, QzFieldValueListList *rec);
XdrBool xdr_QzEntryListFieldValueStruct6(XdrStream *xdrs, QzEntryListFieldValueStruct6 *rec);
XdrBool xdr_QzEntryListFieldValueList6(XdrStream *xdrs, QzEntryListFieldValueList6 *rec);

namespace qz::wire {
/* The member of a value of a type other than an attachment (11, 49, 50)
 * under type `code`, without the type itself (a build of the value routine
 * with attachment rules of its own codes the rest here). Fails for an
 * unknown type. */
XdrBool CodeValueArm(XdrStream *xdrs, QzValueStruct *value, uint32_t code);

/* The attachment member of `value` in `layout`, coded as it is in memory
 * (the pointer primitive over that layout's record). */
XdrBool CodeAttachArm(XdrStream *xdrs, QzValueStruct *value, uint8_t layout);
/* Encodes the attachment of a type-11 value (memory form) in the older
 * `layout` (6 or 11): a file locator sends its name's bytes as the buffer,
 * a locator of any other type than a buffer sends an empty one. */
XdrBool EncodeAttachInOldLayout(XdrStream *xdrs, const QzValueStruct *value, uint8_t layout);
/* Turns an attachment just decoded in layout 6 or 11 into the memory form:
 * the buffer of a file locator becomes its name, a locator that is neither
 * file nor buffer keeps no buffer. False when memory runs out (the record
 * is left as it was). */
bool AttachToMemoryForm(QzValueStruct *value);
}  // namespace qz::wire

#endif
