/*
 * Status lists: adding, removing, replacing and merging entries. The routines
 * are part of the public API (qzapi_status.h).
 */
#ifndef QZ_RUNTIME_STATUS_LIST_H
#define QZ_RUNTIME_STATUS_LIST_H

#include "qzapi_status.h"

namespace qz::runtime {

/* The rank of an entry's type in a call's result: the known types as they
 * are, any other (a server's 4, 0xFFFFFFFF, ...) as an error. */
inline int StatusTypeRank(QZULong32 type) {
  return type <= QZ_RETURN_FATAL || (type >= QZ_MESSAGE_TYPE_PROMPT && type <= QZ_MESSAGE_TYPE_TOOLTIP)
             ? static_cast<int>(type)
             : QZ_RETURN_ERROR;
}

/* A call's result from its status list: the highest type present (entries
 * the kit adds keep type order, but a server's list may come in any order);
 * 0 for a missing or empty list. */
inline int FirstStatusType(const QZStatusList *status) {
  if (status == nullptr || status->statusList == nullptr) return 0;
  int highest = 0;
  for (QZULong32 i = 0; i < status->numItems; ++i) {
    int rank = StatusTypeRank(status->statusList[i].messageType);
    if (rank > highest) highest = rank;
  }
  return highest;
}

}  // namespace qz::runtime

#endif
