/*
 * Shared name requests (a name; a name and a mask; a name list, a mask and a
 * change time) in every header generation, and the small shared records:
 * export and import items, server-option and full-text-option requests and
 * lists, the export lock, entry blocks, image contents and the display
 * records of the first layouts.
 */
#ifndef QZ_WIRE_WIRE_NAMES_H
#define QZ_WIRE_WIRE_NAMES_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_header.h"
#include "wire/wire_scalar.h"
#include "wire/wire_value.h"

/* Name requests; the name is at most 31 bytes up to layout 6, 255 after. */
struct QzNameOnlyIn {
  /* The header is held by value at the front of the request, so a new header generation needs a
     request type of its own even when the name and the mask stay as they are. */
  QzControlStruct control;
  /* The record holds a pointer, not a sized array, so the type itself puts no limit on the name;
     the bound is applied by the routine. */
  char *name;
};
struct QzNameMaskIn {
  QzControlStruct control;
  char *name;
  uint32_t mask;
};
/* These have the usual XDR filter form: the same routine encodes, decodes or frees, as the
   stream's operation says, and its result has to be checked before the record is used. */
XdrBool xdr_QzNameOnlyIn(XdrStream *xdrs, QzNameOnlyIn *rec);
XdrBool xdr_QzNameMaskIn(XdrStream *xdrs, QzNameMaskIn *rec);
struct QzNameOnly2In {
  QzControlStruct2 control;
  char *name;
};
struct QzNameMask2In {
  QzControlStruct2 control;
  char *name;
  uint32_t mask;
};
XdrBool xdr_QzNameOnly2In(XdrStream *xdrs, QzNameOnly2In *rec);
XdrBool xdr_QzNameMask2In(XdrStream *xdrs, QzNameMask2In *rec);
struct QzNameOnly6In {
  QzControlStruct6 control;
  char *name;
};
struct QzNameMask6In {
  QzControlStruct6 control;
  char *name;
  uint32_t mask;
};
XdrBool xdr_QzNameOnly6In(XdrStream *xdrs, QzNameOnly6In *rec);
XdrBool xdr_QzNameMask6In(XdrStream *xdrs, QzNameMask6In *rec);
/* Member for member this equals QzNameOnly6In, header type included; the name bound sets them
   apart. A name of 100 bytes is within the 255 of this layout but over the 31 of layout 6, so the
   two routines are not interchangeable although the structs look alike. */
struct QzNameOnly8In {
  QzControlStruct6 control;
  char *name;
};
struct QzNameMask8In {
  QzControlStruct6 control;
  char *name;
  uint32_t mask;
};
XdrBool xdr_QzNameOnly8In(XdrStream *xdrs, QzNameOnly8In *rec);
XdrBool xdr_QzNameMask8In(XdrStream *xdrs, QzNameMask8In *rec);
struct QzNameOnly11In {
  QzControlStruct11 control;
  char *name;
};
struct QzNameMask11In {
  QzControlStruct11 control;
  char *name;
  uint32_t mask;
};
XdrBool xdr_QzNameOnly11In(XdrStream *xdrs, QzNameOnly11In *rec);
XdrBool xdr_QzNameMask11In(XdrStream *xdrs, QzNameMask11In *rec);
struct QzNameOnly12In {
  QzControlStruct12 control;
  char *name;
};
struct QzNameMask12In {
  QzControlStruct12 control;
  char *name;
  uint32_t mask;
};
XdrBool xdr_QzNameOnly12In(XdrStream *xdrs, QzNameOnly12In *rec);
XdrBool xdr_QzNameMask12In(XdrStream *xdrs, QzNameMask12In *rec);

/* The missing suffix does not mean the first layout here: the record already uses the layout 6
   header and the layout 8 name list. The layout 11 and 12 records below change the header alone. */
struct QzNameListAndTimeIn {
  QzControlStruct6 control;
  QzNameList8 nameList;
  uint32_t mask;
  QzTimestamp changedSince;
};
XdrBool xdr_QzNameListAndTimeIn(XdrStream *xdrs, QzNameListAndTimeIn *rec);
struct QzNameListAndTime11In {
  QzControlStruct11 control;
  QzNameList8 nameList;
  uint32_t mask;
  QzTimestamp changedSince;
};
XdrBool xdr_QzNameListAndTime11In(XdrStream *xdrs, QzNameListAndTime11In *rec);
struct QzNameListAndTime12In {
  QzControlStruct12 control;
  QzNameList8 nameList;
  uint32_t mask;
  QzTimestamp changedSince;
};
XdrBool xdr_QzNameListAndTime12In(XdrStream *xdrs, QzNameListAndTime12In *rec);

struct QzStructItemStruct {
  uint32_t type;
  QzNameType name;
};
/* Besides the layout 8 name type, an item here carries a list of selected elements, so its size
   differs from the older item and the two list types below cannot be cast to one another. */
struct QzStructItemStruct8 {
  uint32_t type;
  QzNameType8 name;
  QzTextStringList selectedElements;
};
QZW_LIST_TYPE(QzStructItemList, QzStructItemStruct);
QZW_LIST_TYPE(QzStructItemList8, QzStructItemStruct8);

/* A request names what it wants as bare numbers; the matching answer list pairs a number with a
   value. */
QZW_LIST_TYPE(QzServerInfoRequestList, uint32_t);
struct QzServerInfoStruct {
  uint32_t operation;
  QzValueStruct value;
};
QZW_LIST_TYPE(QzServerInfoList, QzServerInfoStruct);
QZW_LIST_TYPE(QzFullTextInfoRequestList, uint32_t);
/* infoType decides which union member is live and must be set before the union is used. With 2 it
   is valueList; the single-value members share one type and one address, so for 1 and 3 to 6 the
   same bytes are read whichever of them is named. */
struct QzFullTextInfoStruct {
  uint32_t infoType; /* 0 nothing, 2 value list, 1 and 3 to 6 one value */
  union {
    QzValueStruct value;
    QzValueList valueList;
    QzValueStruct valueX;
    QzValueStruct valueY;
    QzValueStruct valueZ;
    QzValueStruct valueW;
  } QzFullTextInfoStruct_u;
};
QZW_LIST_TYPE(QzFullTextInfoList, QzFullTextInfoStruct);

struct QzWorkflowLockStruct {
  int32_t lockType;
  QzNameType lockKey;
};
/* Layout 12 keeps the lock type and changes the type of the key, so a key has to be copied between
   the two records by its own width, not by assigning the struct. */
struct QzWorkflowLockStruct12 {
  int32_t lockType;
  QzPasswordType lockKey;
};

/* The length is kept beside the bytes, so the end of a block comes from entryBlock_len and not
   from a terminating zero. */
struct QzEntryBlockStruct {
  uint32_t entryBlock_len;
  char *entryBlock_val;
};
QZW_LIST_TYPE(QzEntryBlockList, QzEntryBlockStruct);
struct QzImageDataStruct {
  uint32_t imageData_len;
  char *imageData_val;
};

/* Positions are signed while the length is unsigned; mixing them in one expression converts a
   negative x or y to a large unsigned number. */
struct QzFieldDisplayStruct {
  uint32_t vui;
  uint32_t option;
  int32_t x;
  int32_t y;
  uint32_t length;
};
struct QzActiveLinkDisplayStruct {
  uint32_t vui;
  QzNameType label;
  int32_t x;
  int32_t y;
  uint32_t length;
};

XdrBool xdr_QzStructItemStruct(XdrStream *xdrs, QzStructItemStruct *rec);
XdrBool xdr_QzStructItemStruct8(XdrStream *xdrs, QzStructItemStruct8 *rec);
XdrBool xdr_QzStructItemList(XdrStream *xdrs, QzStructItemList *rec);
XdrBool xdr_QzStructItemList8(XdrStream *xdrs, QzStructItemList8 *rec);
XdrBool xdr_QzServerInfoRequestList(XdrStream *xdrs, QzServerInfoRequestList *rec);
XdrBool xdr_QzServerInfoStruct(XdrStream *xdrs, QzServerInfoStruct *rec);
XdrBool xdr_QzServerInfoList(XdrStream *xdrs, QzServerInfoList *rec);
XdrBool xdr_QzFullTextInfoRequestList(XdrStream *xdrs, QzFullTextInfoRequestList *rec);
XdrBool xdr_QzFullTextInfoStruct(XdrStream *xdrs, QzFullTextInfoStruct *rec);
XdrBool xdr_QzFullTextInfoList(XdrStream *xdrs, QzFullTextInfoList *rec);
XdrBool xdr_QzWorkflowLockStruct(XdrStream *xdrs, QzWorkflowLockStruct *rec);
XdrBool xdr_QzWorkflowLockStruct12(XdrStream *xdrs, QzWorkflowLockStruct12 *rec);
XdrBool xdr_QzEntryBlockStruct(XdrStream *xdrs, QzEntryBlockStruct *rec);
XdrBool xdr_QzEntryBlockList(XdrStream *xdrs, QzEntryBlockList *rec);
XdrBool xdr_QzImageDataStruct(XdrStream *xdrs, QzImageDataStruct *rec);
XdrBool xdr_QzFieldDisplayStruct(XdrStream *xdrs, QzFieldDisplayStruct *rec);
XdrBool xdr_QzActiveLinkDisplayStruct(XdrStream *xdrs, QzActiveLinkDisplayStruct *rec);

#endif
