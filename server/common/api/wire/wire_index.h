/*
 * Form index, calendar, archive, audit and field-display records on the
 * wire. An index always carries its 16 field ids; the receiver reads the
 * first numFields of them. The audit record gains its mask at version 14.
 */
#ifndef QZ_WIRE_WIRE_INDEX_H
#define QZ_WIRE_WIRE_INDEX_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_header.h"
#include "wire/wire_qual.h"
#include "wire/wire_scalar.h"

constexpr unsigned kQzIndexFields = 16;

struct QzIndexStruct {
  uint32_t numFields;
  QzInternalId fieldIds[kQzIndexFields];
  QzBoolean unique;
};
struct QzIndexStruct10 {
  uint32_t numFields;
  QzInternalId fieldIds[kQzIndexFields];
  QzBoolean unique;
  QzNameType8 indexName;
  uint32_t dataMappingUsageCnt;
};
QZW_LIST_TYPE(QzIndexList, QzIndexStruct);
QZW_LIST_TYPE(QzIndexList10, QzIndexStruct10);
QZW_LIST_TYPE(QzIndexListList, QzIndexList);
QZW_LIST_TYPE(QzIndexListList10, QzIndexList10);

struct QzDayStruct {
  int32_t monthday;
  int32_t weekday;
  int32_t hourmask;
  uint32_t minute;
};

struct QzArchiveTarget {
  uint32_t tag; /* 0, 2 nothing; 1, 3 form name; 4, 8 directory path */
  union {
    QzNameType8 formName;
    char *dirPath; /* at most 256 bytes */
  } QzArchiveTarget_u;
};
struct QzArchiveInfoStruct {
  uint32_t enable;
  uint32_t options;
  QzArchiveTarget archiveTarget;
  QzDayStruct archiveTime;
  QzQualifierStruct8 query;
  QzNameType8 archiveFrom;
};
QZW_LIST_TYPE(QzArchiveInfoList, QzArchiveInfoStruct);

struct QzAuditInfoStruct {
  uint32_t enable;
  uint32_t style;
  QzNameType8 formName;
  QzQualifierStruct8 query;
};
struct QzAuditInfoStruct14 {
  uint32_t enable;
  uint32_t style;
  QzNameType8 formName;
  QzQualifierStruct8 query;
  uint32_t auditMask;
};
QZW_LIST_TYPE(QzAuditInfoList, QzAuditInfoStruct);
QZW_LIST_TYPE(QzAuditInfoList14, QzAuditInfoStruct14);

struct QzDisplayInstanceStruct {
  QzInternalId vui;
  QzPropList props;
};
struct QzDisplayInstanceList {
  QzPropList commonProps;
  uint32_t dInstance_len;
  QzDisplayInstanceStruct *dInstance_val;
};
QZW_LIST_TYPE(QzDisplayInstanceListList, QzDisplayInstanceList);

/* Field display of the first layouts: two names, then seven numbers. */
struct QzDisplayStruct {
  QzNameType displayTag;
  QzNameType label;
  uint32_t labelLocation;
  uint32_t type;
  uint32_t length;
  uint32_t numRows;
  uint32_t option;
  int32_t x;
  int32_t y;
};
QZW_LIST_TYPE(QzDisplayList, QzDisplayStruct);

XdrBool xdr_QzIndexStruct(XdrStream *xdrs, QzIndexStruct *rec);
XdrBool xdr_QzIndexStruct10(XdrStream *xdrs, QzIndexStruct10 *rec);
XdrBool xdr_QzIndexList(XdrStream *xdrs, QzIndexList *rec);
XdrBool xdr_QzIndexList10(XdrStream *xdrs, QzIndexList10 *rec);
XdrBool xdr_QzIndexListList(XdrStream *xdrs, QzIndexListList *rec);
XdrBool xdr_QzIndexListList10(XdrStream *xdrs, QzIndexListList10 *rec);
XdrBool xdr_QzDayStruct(XdrStream *xdrs, QzDayStruct *rec);
XdrBool xdr_QzArchiveTarget(XdrStream *xdrs, QzArchiveTarget *rec);
XdrBool xdr_QzArchiveInfoStruct(XdrStream *xdrs, QzArchiveInfoStruct *rec);
XdrBool xdr_QzArchiveInfoList(XdrStream *xdrs, QzArchiveInfoList *rec);
XdrBool xdr_QzAuditInfoStruct(XdrStream *xdrs, QzAuditInfoStruct *rec);
XdrBool xdr_QzAuditInfoStruct14(XdrStream *xdrs, QzAuditInfoStruct14 *rec);
XdrBool xdr_QzAuditInfoList(XdrStream *xdrs, QzAuditInfoList *rec);
XdrBool xdr_QzAuditInfoList14(XdrStream *xdrs, QzAuditInfoList14 *rec);
XdrBool xdr_QzDisplayInstanceStruct(XdrStream *xdrs, QzDisplayInstanceStruct *rec);
XdrBool xdr_QzDisplayInstanceList(XdrStream *xdrs, QzDisplayInstanceList *rec);
XdrBool xdr_QzDisplayInstanceListList(XdrStream *xdrs, QzDisplayInstanceListList *rec);
/* Moves its seven numbers through the stream's buffer in one step when the
 * stream offers one; the bytes are the same either way. */
XdrBool xdr_QzDisplayStruct(XdrStream *xdrs, QzDisplayStruct *rec);
XdrBool xdr_QzDisplayList(XdrStream *xdrs, QzDisplayList *rec);

namespace qz::wire {
/* Codes `count` 32-bit numbers (signed or not: the same bytes) through the
 * stream's buffer in one step when it offers one, else one by one. */
XdrBool CodeWords(XdrStream *xdrs, uint32_t *const *words, uint32_t count);
}  // namespace qz::wire

#endif
