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

/* ---- session-level calls ---- */

/* Caller callbacks of a session. A user-name source writes a user name (at
 * most 254 bytes and a terminator) into the control record's empty user
 * buffer; an authentication-string source writes an authentication string
 * (at most 2047 bytes and a terminator); a native-authentication source is
 * called with 1 and the address of a text pointer and answers 0 with a text
 * (which stays the caller's) on success. */
typedef void (*QZUserNameSource)(char *userName);
typedef void (*QZAuthStringSource)(char *authString);
typedef int (*QZNativeAuthSource)(int request, char **text);

/* Install (or, with null, remove) a callback in the control record's
 * session; 3 without a session, else 0. The status list is not reset. */
QZ_EXPORT int QZSetUserNameSource(QZControlStruct *control, QZUserNameSource source,
                                  QZStatusList *status);
QZ_EXPORT int QZSetAuthStringSource(QZControlStruct *control, QZAuthStringSource source,
                                    QZStatusList *status);
QZ_EXPORT int QZSetNativeAuthenticationSource(QZControlStruct *control, QZNativeAuthSource source,
                                              QZStatusList *status);
/* The name of the code set of the server (of the client) that the session
 * uses with the control record's server, contacting the server first when
 * the session has not yet; `charSet` takes at most 12 characters and a
 * terminator (empty for an unknown code set). */
QZ_EXPORT int QZGetServerCharSet(QZControlStruct *control, char *charSet, QZStatusList *status);
QZ_EXPORT int QZGetClientCharSet(QZControlStruct *control, char *charSet, QZStatusList *status);

/* Ends the control record's current impersonation (telling the server when
 * calls were answered under it) and, with a non-empty name, makes later calls
 * act as that user (at most 254 bytes are kept); nothing is sent now. */
QZ_EXPORT int QZSetImpersonatedUser(QZControlStruct *control, const char *impersonatedUser,
                                    QZStatusList *status);

/* ---- call recording ---- */
QZ_EXPORT int QZStartRecording(QZControlStruct *control, const char *cmdLogName,
                               const char *resLogName, QZStatusList *status);
QZ_EXPORT int QZStopRecording(QZControlStruct *control, QZStatusList *status);

/* ---- client installation identifier ---- */
/* Gives a new copy of the installation identifier (the caller frees it). */
QZ_EXPORT int QZInitApiSourceGuid(QZControlStruct *control, char **guid, QZStatusList *status);

/* ---- connections of a session ---- */
/* Fixes the TCP port (0: none, else 1..65535) and the RPC program (0: the
 * default, 390600, or 390619..390694 without 390670..390679) of a server for
 * the session's next calls. 0, 2 (8201 program or 8202 port refused, the
 * number as text), 3 no session, 4 no status list. */
QZ_EXPORT int QZSetServerPort(QZControlStruct *control, const char *server, int port, int program,
                              QZStatusList *status);
/* Drops the client handles to the control record's server; the session and
 * its cached connections stay, and the next call connects again. A call of
 * the session running on another thread ends with 154. 0, 2, 3 or 4. */
QZ_EXPORT int QZCloseNetworkConnections(QZControlStruct *control, QZStatusList *status);

/* ---- small routines ---- */
/* Writes the dotted form of an IPv4 address held in network byte order into
 * `out` (at least 16 bytes); returns the number of characters written. */
QZ_EXPORT int QZinet_ntoa(QZULong32 address, char *out);
/* Whether servers before protocol version 8 (9) take values of a data type. */
QZ_EXPORT QZBoolean IsDataTypeSupportedInPreV8(QZULong32 dataType);
QZ_EXPORT QZBoolean IsDataTypeSupportedInPreV9(QZULong32 dataType);

QZ_END_DECLS

#endif /* QZAPI_SESSION_H */
