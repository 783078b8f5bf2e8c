/*
 * Call records of images (procedures 154-158 and 166, program version 14
 * only). An image's content, and its checksum, travel between the guards,
 * so they reach the wire byte for byte whatever the two code sets.
 */
#ifndef QZ_WIRE_WIRE_CALL_IMAGE_H
#define QZ_WIRE_WIRE_CALL_IMAGE_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_header.h"
#include "wire/wire_names.h"
#include "wire/wire_scalar.h"

struct QzGetListImage14In {
  QzControlStruct12 control;
  QzTimestamp changedSince;
  QzNameList8 schemaList;
  char *imageType;
};

struct QzGetImage14Out {
  QzControlStruct12 control;
  uint32_t imageType_len;
  char *imageType_val;
  QzTimestamp timestamp;
  QzAccessNameType owner;
  QzAccessNameType lastChanged;
  QzPropList objPropList;
  uint32_t helpText_len;
  char *helpText_val;
  uint32_t changeDiary_len;
  char *changeDiary_val;
  uint32_t description_len;
  char *description_val;
  uint32_t checksum_len;
  char *checksum_val;
  QzImageDataStruct imageData;
  QzStatusList6 status;
};

/* Set (156) and create (157). `mask` bits: 1 new name, 2 content, 4 type,
 * 8 description, 16 help text, 32 owner, 64 change diary, 128 properties. */
struct QzSetCreateImage14In {
  QzControlStruct12 control;
  char *name;
  uint32_t mask;
  char *newName;
  char *imageType;
  char *description;
  char *helpText;
  char *owner;
  char *changeDiary;
  QzPropList objPropList;
  QzImageDataStruct imageData;
};

struct QzDeleteImage14In {
  QzControlStruct12 control;
  char *name;
  QzBoolean deleteRefs;
};

struct QzGetMultipleImages14In {
  QzControlStruct12 control;
  QzNameList8 nameList;
  QzTimestamp changedSince;
  uint32_t mask;
};

/* Parallel lists, one element per image; `imageData` carries a piece of the
 * concatenated contents, cut by `imageSizeList`. */
struct QzGetMultipleImages14Out {
  QzControlStruct12 control;
  QzBooleanList existList;
  QzNameList8 nameList;
  QzTextStringList imageTypeList;
  QzTimestampList timestampList;
  QzTextStringList descriptionList;
  QzTextStringList helpTextList;
  QzAccessNameList ownerList;
  QzAccessNameList lastChangedList;
  QzTextStringList changeDiaryList;
  QzPropListList objPropListList;
  QzUnsignedIntList imageSizeList;
  QzTextStringList checksumList;
  uint32_t imageData_len;
  char *imageData_val;
  QzStatusList6 status;
};

XdrBool xdr_QzGetListImage14In(XdrStream *xdrs, QzGetListImage14In *rec);
XdrBool xdr_QzGetImage14Out(XdrStream *xdrs, QzGetImage14Out *rec);
XdrBool xdr_QzSetCreateImage14In(XdrStream *xdrs, QzSetCreateImage14In *rec);
XdrBool xdr_QzDeleteImage14In(XdrStream *xdrs, QzDeleteImage14In *rec);
XdrBool xdr_QzGetMultipleImages14In(XdrStream *xdrs, QzGetMultipleImages14In *rec);
XdrBool xdr_QzGetMultipleImages14Out(XdrStream *xdrs, QzGetMultipleImages14Out *rec);

#endif
