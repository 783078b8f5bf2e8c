/*
 * Status lists: adding, removing, replacing and merging entries. The routines
 * are part of the public API (qzapi_status.h).
 */
#ifndef QZ_RUNTIME_STATUS_LIST_H
#define QZ_RUNTIME_STATUS_LIST_H

#include "qzapi_status.h"

namespace qz::runtime {

/* The type of a status list's first entry, which is its highest (entries
 * are kept in type order); 0 for a missing or empty list. */
inline int FirstStatusType(const QZStatusList *status) {
  return status != nullptr && status->numItems > 0 && status->statusList != nullptr
             ? static_cast<int>(status->statusList[0].messageType)
             : 0;
}

}  // namespace qz::runtime

#endif
