/*
 * Records of the server's internal procedures (workflow entry operations,
 * keyword services, SQL flushing, queued and timed calls, qualification
 * loading, trace log, the workflow filter call), held for their stubs of
 * program versions 12 to 14 and a few records no stub carries. Most have
 * no request header. No API call fills them.
 *
 * opt<char> members are an optional single character: a presence flag,
 * then the character as a 4-byte integer. A decoded one is a one-character,
 * zero-terminated text.
 */
#ifndef QZ_WIRE_WIRE_CALL_INTERNAL_H
#define QZ_WIRE_WIRE_CALL_INTERNAL_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_entrylist.h"
#include "wire/wire_header.h"
#include "wire/wire_qual.h"
#include "wire/wire_registry.h"
#include "wire/wire_scalar.h"
#include "wire/wire_value.h"

/* ---- workflow entry operations (no request header) ---- */
struct QzIWfCreateEntry12In {
  char *schema; /* string(255) */
  QzFieldValueList fieldList;
};
struct QzIWfCreateEntry13In {
  char *schema;
  QzFieldValueList fieldList;
  uint32_t option;
};
struct QzIWfCreateEntry12Out {
  QzEntryIdType entryId;
  QzStatusList6 status;
};
struct QzIWfSetEntry12In {
  char *schema;
  QzEntryIdList entryId;
  QzFieldValueList fieldList;
};
struct QzIWfSetEntry13In {
  char *schema;
  QzEntryIdList entryId;
  QzFieldValueList fieldList;
  uint32_t option;
};
struct QzIWfSetCurrEntry12In {
  QzFieldValueList fieldList;
};
struct QzIWfSetCurrEntry13In {
  QzFieldValueList fieldList;
  uint32_t option;
};
struct QzIWfGetEntry12In {
  char *schema;
  QzEntryIdList entryId;
  QzInternalIdList idList;
  uint32_t mask;
};
struct QzIWfGetEntry12Out {
  QzFieldValueList fieldList;
  QzStatusList6 status;
};
struct QzIWfDeleteEntry12In {
  char *schema;
  QzEntryIdList entryId;
  uint32_t deleteOption;
};
struct QzIWfGetListEntryWithFields12In {
  char *schema;
  QzQualifierStruct8 qualifier;
  QzEntryListFieldList getListFields;
  QzSortList sortList;
  uint32_t firstRetrieve;
  uint32_t maxRetrieve;
  QzBoolean useLocale;
  uint32_t mask;
};
struct QzIWfGetListEntryWithFields12Out {
  QzEntryListFieldValueList6 entryList;
  uint32_t numMatches;
  QzStatusList6 status;
};
/* Replies and requests whose only member is a status list or one number. */
#define QZW_STATUS_ONLY(T)  \
  struct T {                \
    QzStatusList6 status;   \
  }
QZW_STATUS_ONLY(QzIWfSetEntry12Out);
QZW_STATUS_ONLY(QzIWfSetCurrEntry12Out);
QZW_STATUS_ONLY(QzIWfDeleteEntry12Out);
QZW_STATUS_ONLY(QzICheckStringForKeyword12Out);
QZW_STATUS_ONLY(QzIFlushSQL12Out);
QZW_STATUS_ONLY(QzIWfSetFilterPhasing14Out);
#undef QZW_STATUS_ONLY
struct QzIWfFilterAPI14In {
  char *name; /* string(255) */
  QzValueList valueList;
};
struct QzIWfFilterAPI14Out {
  QzValueList valueList;
  QzStatusList6 status;
};

/* ---- keyword, SQL and qualification services ---- */
struct QzIConvertKeyWordToValue12In {
  uint32_t keyword;
};
struct QzIConvertKeyWordToValue12Out {
  QzValueStruct value;
  QzStatusList6 status;
};
struct QzICheckStringForKeyword12In {
  char *charA; /* opt<char> */
  QzValueStruct value;
  char *charB; /* opt<char> */
};
struct QzILoadQZQualifierStruct12In {
  QzControlStruct12 control;
  char *schema;     /* string(255) */
  char *displayTag; /* string(255) */
  char *qualString;
};
struct QzILoadQZQualifierStruct12Out {
  QzQualifierStruct8 qualifier;
  QzStatusList6 status;
};

/* ---- internal calls and trace log (with request header) ---- */
struct QzIQueueInternalCall12In {
  QzControlStruct12 control;
  int32_t value1;
  int32_t value2;
  int32_t value3;
};
#define QZW_CONTROL_STATUS(T)  \
  struct T {                   \
    QzControlStruct12 control; \
    QzStatusList6 status;      \
  }
QZW_CONTROL_STATUS(QzIQueueInternalCall12Out);
QZW_CONTROL_STATUS(QzIRemoveTimedCall12Out);
QZW_CONTROL_STATUS(QzIWriteTraceLog12Out);
#undef QZW_CONTROL_STATUS
struct QzIAddTimedCall12In {
  QzControlStruct12 control;
  char *charA; /* opt<char> */
  char *charB;
  char *charC;
  QzTimestamp callTime;
};
struct QzIAddTimedCall12Out {
  QzControlStruct12 control;
  int32_t timedCallId;
  QzStatusList6 status;
};
struct QzIRemoveTimedCall12In {
  QzControlStruct12 control;
  int32_t timedCallId;
};
struct QzIWriteTraceLog12In {
  QzControlStruct12 control;
  int32_t value1;
  int32_t value2;
  QzBoolean flagA;
  QzStatusList6 statusList;
  QzBoolean flagB;
  char *text;
  uint32_t value3;
};

/* ---- records no stub carries ---- */
struct QzIWfSetFilterPhasing14In {
  uint32_t phasing;
};
struct QzIGetServerProps13In {
  QzControlStruct12 control;
  QzUnsignedIntList propIdList;
};
struct QzIGetServerProps13Out {
  QzControlStruct12 control;
  QzPropList propList;
  QzStatusList6 status;
};

#define QZW_INTERNAL_CALL_RECORDS(X)                                                                     \
  X(QzIWfCreateEntry12In) X(QzIWfCreateEntry13In) X(QzIWfCreateEntry12Out) X(QzIWfSetEntry12In)           \
  X(QzIWfSetEntry13In) X(QzIWfSetCurrEntry12In) X(QzIWfSetCurrEntry13In) X(QzIWfGetEntry12In)             \
  X(QzIWfGetEntry12Out) X(QzIWfDeleteEntry12In) X(QzIWfGetListEntryWithFields12In)                       \
  X(QzIWfGetListEntryWithFields12Out) X(QzIWfSetEntry12Out) X(QzIWfSetCurrEntry12Out)                    \
  X(QzIWfDeleteEntry12Out) X(QzIWfFilterAPI14In) X(QzIWfFilterAPI14Out)                                  \
  X(QzIConvertKeyWordToValue12In) X(QzIConvertKeyWordToValue12Out) X(QzICheckStringForKeyword12In)       \
  X(QzICheckStringForKeyword12Out) X(QzIFlushSQL12Out) X(QzILoadQZQualifierStruct12In)                   \
  X(QzILoadQZQualifierStruct12Out) X(QzIQueueInternalCall12In) X(QzIQueueInternalCall12Out)              \
  X(QzIAddTimedCall12In) X(QzIAddTimedCall12Out) X(QzIRemoveTimedCall12In) X(QzIRemoveTimedCall12Out)    \
  X(QzIWriteTraceLog12In) X(QzIWriteTraceLog12Out) X(QzIWfSetFilterPhasing14In)                          \
  X(QzIWfSetFilterPhasing14Out) X(QzIGetServerProps13In) X(QzIGetServerProps13Out)

#define QZW_DECLARE_ROUTINE(T) XdrBool xdr_##T(XdrStream *xdrs, T *rec);
QZW_INTERNAL_CALL_RECORDS(QZW_DECLARE_ROUTINE)
#undef QZW_DECLARE_ROUTINE

namespace qz::wire {
/* The records above with their member tables. */
RecordSet InternalCallRecords();
}  // namespace qz::wire

#endif
