/*
 * Client-side services that call the server through the API calls: the
 * lookups behind the GROUPS, GROUPIDS, DATABASE and SERVERTIMESTAMP keywords
 * of the qualification parser. This library sits above the calls, which
 * never use it; the parser below reaches the lookups through the record
 * this library installs (runtime/keyword_lookups.h).
 */
#ifndef QZ_RUNTIME_CLIENT_CLIENT_CALLS_H
#define QZ_RUNTIME_CLIENT_CLIENT_CALLS_H

#include "runtime/client_services.h"

QZ_BEGIN_DECLS

/* Keyword values; each fills a 256-byte buffer (empty when nothing can be
 * had). */
QZ_EXPORT void QZGetGroupsForUser(const char *user, const char *password, char *buffer);
QZ_EXPORT void QZGetGroupIdsForUser(const char *user, const char *password, char *buffer);
QZ_EXPORT void QZGetDatabaseInfo(char *buffer);
QZ_EXPORT void QZGetServerTimestamp(QZTimestamp *time);

QZ_END_DECLS

#endif
