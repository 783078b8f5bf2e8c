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
#define QZW_NAME_REQUEST_TYPES(S, ControlT)                                       \
  struct QzNameOnly##S##In {                                                      \
    ControlT control;                                                             \
    char *name;                                                                   \
  };                                                                              \
  struct QzNameMask##S##In {                                                      \
    ControlT control;                                                             \
    char *name;                                                                   \
    uint32_t mask;                                                                \
  };                                                                              \
  XdrBool xdr_QzNameOnly##S##In(XdrStream *xdrs, QzNameOnly##S##In *rec);         \
  XdrBool xdr_QzNameMask##S##In(XdrStream *xdrs, QzNameMask##S##In *rec);
/* Records: QzNameOnlyIn QzNameMaskIn */
QZW_NAME_REQUEST_TYPES(, QzControlStruct)
/* Records: QzNameOnly2In QzNameMask2In */
QZW_NAME_REQUEST_TYPES(2, QzControlStruct2)
/* Records: QzNameOnly6In QzNameMask6In */
QZW_NAME_REQUEST_TYPES(6, QzControlStruct6)
/* Records: QzNameOnly8In QzNameMask8In */
QZW_NAME_REQUEST_TYPES(8, QzControlStruct6)
/* Records: QzNameOnly11In QzNameMask11In */
QZW_NAME_REQUEST_TYPES(11, QzControlStruct11)
/* Records: QzNameOnly12In QzNameMask12In */
QZW_NAME_REQUEST_TYPES(12, QzControlStruct12)
#undef QZW_NAME_REQUEST_TYPES

#define QZW_NAME_LIST_TYPE(S, ControlT)                                                \
  struct QzNameListAndTime##S##In {                                                    \
    ControlT control;                                                                  \
    QzNameList8 nameList;                                                              \
    uint32_t mask;                                                                     \
    QzTimestamp changedSince;                                                          \
  };                                                                                   \
  XdrBool xdr_QzNameListAndTime##S##In(XdrStream *xdrs, QzNameListAndTime##S##In *rec);
/* Records: QzNameListAndTimeIn */
QZW_NAME_LIST_TYPE(, QzControlStruct6)
/* Records: QzNameListAndTime11In */
QZW_NAME_LIST_TYPE(11, QzControlStruct11)
/* Records: QzNameListAndTime12In */
QZW_NAME_LIST_TYPE(12, QzControlStruct12)
#undef QZW_NAME_LIST_TYPE

struct QzStructItemStruct {
  uint32_t type;
  QzNameType name;
};
struct QzStructItemStruct8 {
  uint32_t type;
  QzNameType8 name;
  QzTextStringList selectedElements;
};
QZW_LIST_TYPE(QzStructItemList, QzStructItemStruct);
QZW_LIST_TYPE(QzStructItemList8, QzStructItemStruct8);

QZW_LIST_TYPE(QzServerInfoRequestList, uint32_t);
struct QzServerInfoStruct {
  uint32_t operation;
  QzValueStruct value;
};
QZW_LIST_TYPE(QzServerInfoList, QzServerInfoStruct);
QZW_LIST_TYPE(QzFullTextInfoRequestList, uint32_t);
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
struct QzWorkflowLockStruct12 {
  int32_t lockType;
  QzPasswordType lockKey;
};

struct QzEntryBlockStruct {
  uint32_t entryBlock_len;
  char *entryBlock_val;
};
QZW_LIST_TYPE(QzEntryBlockList, QzEntryBlockStruct);
struct QzImageDataStruct {
  uint32_t imageData_len;
  char *imageData_val;
};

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
