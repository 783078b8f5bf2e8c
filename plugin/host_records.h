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

/* The in-server form of a list reply in a one-buffer reply: the buffer's
 * length is the number of matches and its pointer a list record. */

}  // namespace qzi

#endif
