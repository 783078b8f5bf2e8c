/*
 * Session entry points of the client API: starting and ending a session,
 * call recording, the installation identifier and the exported allocator
 * through which a program and the library exchange memory. C99 and C++
 * compatible.
 */
#ifndef QZAPI_SESSION_H
#define QZAPI_SESSION_H

#include <stddef.h>

#include "qzapi_types.h"

QZ_BEGIN_DECLS

/* ---- exported allocator: the library's own allocator (the C library's) ---- */
QZ_EXPORT void *QZAPIMalloc(size_t size);
QZ_EXPORT void *QZAPIRealloc(void *block, size_t size);
QZ_EXPORT void QZAPIFree(void *block);
QZ_EXPORT void *QZAPICalloc(size_t count, size_t size);

/* ---- session start and end ---- */

/* Once-per-process set-up (locks, thread slot, LANG, locale); run by the
 * first session start, safe to call again. */
QZ_EXPORT void UNIXInitialization(void);
/* Starts a session on the control record; returns the highest message type
 * of the status list (4 without one). */
QZ_EXPORT int QZInitialization(QZControlStruct *control, QZStatusList *status);
/* As QZInitialization with the caller's log file names (either may be null)
 * and whether the start and end of the session are themselves recorded. */
QZ_EXPORT int QZInitializationWithLogs(QZControlStruct *control, const char *cmdLogName,
                                       const char *resLogName, QZBoolean logInitTerm,
                                       QZStatusList *status);
/* Ends the session of the control record and frees everything it holds. */
QZ_EXPORT int QZTermination(QZControlStruct *control, QZStatusList *status);

/* ---- call recording ---- */
QZ_EXPORT int QZStartRecording(QZControlStruct *control, const char *cmdLogName,
                               const char *resLogName, QZStatusList *status);
QZ_EXPORT int QZStopRecording(QZControlStruct *control, QZStatusList *status);

/* ---- client installation identifier ---- */
/* Gives a new copy of the installation identifier (the caller frees it). */
QZ_EXPORT int QZInitApiSourceGuid(QZControlStruct *control, char **guid, QZStatusList *status);

/* ---- small routines ---- */
/* Writes the dotted form of an IPv4 address held in network byte order into
 * `out` (at least 16 bytes); returns the number of characters written. */
QZ_EXPORT int QZinet_ntoa(QZULong32 address, char *out);
/* Whether servers before protocol version 8 (9) take values of a data type. */
QZ_EXPORT QZBoolean IsDataTypeSupportedInPreV8(QZULong32 dataType);
QZ_EXPORT QZBoolean IsDataTypeSupportedInPreV9(QZULong32 dataType);

QZ_END_DECLS

#endif /* QZAPI_SESSION_H */
