/* The former way of adding a status entry (see status_former_add.cpp). */
#ifndef QZ_BENCH_STATUS_FORMER_ADD_H
#define QZ_BENCH_STATUS_FORMER_ADD_H

#include "qzapi_types.h"

int AddFormerWalks(QZStatusList *status, QZULong32 messageType, QZLong32 messageNum, const char *appendedText);

#endif
