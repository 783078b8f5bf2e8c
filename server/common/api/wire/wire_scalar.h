/*
 * Scalar wire records and the lists of scalars that every other record is
 * built from. A scalar record is one member; its routine takes a pointer to
 * the value itself (the byte of a QzBoolean, the first byte of a fixed
 * array, the count of a QzTextString).
 */
#ifndef QZ_WIRE_WIRE_SCALAR_H
#define QZ_WIRE_WIRE_SCALAR_H

#include <cstdint>

#include "rpc/xdr/xdr.h"

typedef unsigned char QzBoolean;            /* u_char */
typedef char QzEntryIdType[16];             /* chars[16] */
typedef uint32_t QzInternalId;              /* u_int */
typedef char QzNameType[31];                /* chars[31] */
typedef char QzNameType8[255];              /* chars[255] */
typedef char QzPasswordType[31];            /* chars[31] */
typedef char QzAccessNameType[255];         /* chars[255] */
typedef char QzLocaleType[16];              /* chars[16] */
typedef char QzLocaleType12[65];            /* chars[65] */
typedef int32_t QzTimestamp;                /* int */
typedef char QzServerNameType[65];          /* chars[65] */
typedef char QzCMenuType[256];              /* chars[256] */
typedef char QzCurrencyCodeType[4];         /* chars[4] */
/* The password of request headers before version 12: never converted. */
typedef char QzPasswordTypePre12[31];

/* text: count, then the bytes. */
struct QzTextString {
  uint32_t QzTextString_len;
  char *QzTextString_val;
};

/* Lists: count, then the elements. */
#define QZW_LIST_TYPE(Name, Elem) \
  struct Name {                   \
    uint32_t Name##_len;          \
    Elem *Name##_val;             \
  }

QZW_LIST_TYPE(QzBooleanList, QzBoolean);
QZW_LIST_TYPE(QzEntryIdList, QzEntryIdType);
QZW_LIST_TYPE(QzEntryIdListList, QzEntryIdList);
QZW_LIST_TYPE(QzInternalIdList, QzInternalId);
QZW_LIST_TYPE(QzInternalIdListList, QzInternalIdList);
QZW_LIST_TYPE(QzNameList, QzNameType);
QZW_LIST_TYPE(QzNameList8, QzNameType8);
QZW_LIST_TYPE(QzAccessNameList, QzAccessNameType);
QZW_LIST_TYPE(QzLocaleList, QzLocaleType);
QZW_LIST_TYPE(QzLocaleList12, QzLocaleType12);
QZW_LIST_TYPE(QzTextStringList, QzTextString);
QZW_LIST_TYPE(QzTimestampList, QzTimestamp);
QZW_LIST_TYPE(QzUnsignedIntList, uint32_t);

XdrBool xdr_QzBoolean(XdrStream *xdrs, QzBoolean *value);
XdrBool xdr_QzEntryIdType(XdrStream *xdrs, char *value);
XdrBool xdr_QzInternalId(XdrStream *xdrs, QzInternalId *value);
XdrBool xdr_QzNameType(XdrStream *xdrs, char *value);
XdrBool xdr_QzNameType8(XdrStream *xdrs, char *value);
XdrBool xdr_QzPasswordType(XdrStream *xdrs, char *value);
XdrBool xdr_QzAccessNameType(XdrStream *xdrs, char *value);
XdrBool xdr_QzLocaleType(XdrStream *xdrs, char *value);
XdrBool xdr_QzLocaleType12(XdrStream *xdrs, char *value);
XdrBool xdr_QzTimestamp(XdrStream *xdrs, QzTimestamp *value);
XdrBool xdr_QzServerNameType(XdrStream *xdrs, char *value);
XdrBool xdr_QzTextString(XdrStream *xdrs, QzTextString *value);
XdrBool xdr_QzCMenuType(XdrStream *xdrs, char *value);
XdrBool xdr_QzCurrencyCodeType(XdrStream *xdrs, char *value);
/* A 31-byte name coded with the text guard held at 1. */
XdrBool xdr_QzPasswordTypePre12(XdrStream *xdrs, char *value);

XdrBool xdr_QzBooleanList(XdrStream *xdrs, QzBooleanList *list);
XdrBool xdr_QzEntryIdList(XdrStream *xdrs, QzEntryIdList *list);
XdrBool xdr_QzEntryIdListList(XdrStream *xdrs, QzEntryIdListList *list);
XdrBool xdr_QzInternalIdList(XdrStream *xdrs, QzInternalIdList *list);
XdrBool xdr_QzInternalIdListList(XdrStream *xdrs, QzInternalIdListList *list);
XdrBool xdr_QzNameList(XdrStream *xdrs, QzNameList *list);
XdrBool xdr_QzNameList8(XdrStream *xdrs, QzNameList8 *list);
XdrBool xdr_QzAccessNameList(XdrStream *xdrs, QzAccessNameList *list);
XdrBool xdr_QzLocaleList(XdrStream *xdrs, QzLocaleList *list);
XdrBool xdr_QzLocaleList12(XdrStream *xdrs, QzLocaleList12 *list);
XdrBool xdr_QzTextStringList(XdrStream *xdrs, QzTextStringList *list);
XdrBool xdr_QzTimestampList(XdrStream *xdrs, QzTimestampList *list);
XdrBool xdr_QzUnsignedIntList(XdrStream *xdrs, QzUnsignedIntList *list);

#endif
