/*
 * The requests and replies of the direct calls: records of the host's own
 * services, reached without the begin and end notices. They hold the API
 * structures themselves (the host lives in the same process); the control
 * record is the request header of the version-12 records.
 */
#ifndef QZI_HOST_RECORDS_H
#define QZI_HOST_RECORDS_H

#include <cstdint>

#include "qziapi.h"
#include "wire/wire_header.h"

namespace qzi {

/* Server properties (slot 477). */
struct ServerPropsRequest {
  QzControlStruct12 control;
  QZUnsignedIntList props;
};
struct ServerPropsReply {
  QzControlStruct12 control;
  QZPropList propList;
  QZStatusList status;
};

/* Keyword value (487). */
struct KeywordRequest {
  int32_t keyword;
};
struct KeywordReply {
  QZValueStruct value;
  QZStatusList status;
};

/* Keyword check of a text (488): the host writes its result through
 * `result`. */
struct KeywordCheckRequest {
  const char *text;
  QZUnsignedIntList list;
  void *result;
};
struct KeywordCheckReply {
  QZStatusList status;
  void *further; /* not read */
};

/* Flush of pending SQL (489). */
struct FlushSqlRequest {
  int32_t zero;
};
struct StatusReply {
  QZStatusList status;
};

/* ---- the workflow context of the calling host thread ---- */

struct WfCreateEntryRequest {
  const char *schema;
  QZFieldValueList fieldList; /* a copy */
  int32_t value;
};
struct WfCreateEntryReply {
  QZEntryIdType entryId;
  QZStatusList status;
};
struct WfSetCurrEntryRequest {
  QZFieldValueList fieldList; /* a copy */
  int32_t value;
};
struct WfSetEntryRequest {
  const char *schema;
  QZEntryIdList entryId;      /* a copy */
  QZFieldValueList fieldList; /* a copy */
  int32_t value;
};
struct WfGetEntryRequest {
  const char *schema;
  QZEntryIdList entryId;   /* a copy */
  QZInternalIdList idList; /* a copy */
  uint32_t wantValues;     /* 1 when the caller takes the values */
};
struct WfGetEntryReply {
  QZFieldValueList fieldList;
  QZStatusList status;
};
struct WfDeleteEntryRequest {
  const char *schema;
  QZEntryIdList entryId; /* a copy */
  uint32_t deleteOption;
};
struct WfGetListEntryWithFieldsRequest {
  const char *schema;
  QZQualifierStruct qualifier; /* by value; zero when absent */
  QZEntryListFieldList getListFields; /* a copy */
  QZSortList sortList;                /* a copy */
  uint32_t firstRetrieve;
  uint32_t maxRetrieve;
  QZBoolean useLocale;
  uint32_t flags; /* bit 0: entry list wanted; bit 1: number of matches wanted */
};
struct WfGetListEntryWithFieldsReply {
  QZEntryListFieldValueList entryList;
  uint32_t numMatches;
  QZStatusList status;
};
struct WfFilterPhasingRequest {
  int32_t phasing;
};
struct WfFilterApiRequest {
  const char *name;
  QZValueList valueList; /* a copy */
};
struct WfFilterApiReply {
  QZValueList valueList;
  QZStatusList status;
};

/* ---- transactions, qualifications, queued and timed calls, trace ---- */

struct ControlRequest {
  QzControlStruct12 control;
};
struct ControlReply {
  QzControlStruct12 control;
  QZStatusList status;
};
struct BeginTransactionReply {
  QzControlStruct12 control;
  uint32_t handleLength;
  char *handle;
  QZStatusList status;
};
struct EndTransactionRequest {
  QzControlStruct12 control;
  int32_t action;
};
struct LoadQualifierRequest {
  QzControlStruct12 control;
  const char *schema;
  const char *displayTag;
  const char *qualification;
};
struct LoadQualifierReply {
  QZQualifierStruct qualifier;
  QZStatusList status;
};
struct QueueCallRequest {
  QzControlStruct12 control;
  int32_t values[3];
};
struct AddTimedCallRequest {
  QzControlStruct12 control;
  int64_t values[3];
  int32_t value;
};
struct AddTimedCallReply {
  QzControlStruct12 control;
  int32_t timerId;
  QZStatusList status;
};
struct RemoveTimedCallRequest {
  QzControlStruct12 control;
  int32_t timerId;
};
struct TraceLogRequest {
  QzControlStruct12 control;
  int32_t values[2];
  QZBoolean flag;
  QZUnsignedIntList list; /* by value; zero when absent */
  QZBoolean secondFlag;
  char *text; /* null without a format */
};

}  // namespace qzi

#endif
