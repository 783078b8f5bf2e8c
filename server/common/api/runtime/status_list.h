/*
 * Status lists: adding, removing, replacing and merging entries. The routines
 * are part of the public API (qzapi_status.h).
 */
#ifndef QZ_RUNTIME_STATUS_LIST_H
#define QZ_RUNTIME_STATUS_LIST_H

#include "qzapi_status.h"

#endif
