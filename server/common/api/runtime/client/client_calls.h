/*
 * Client-side services that call the server through the API calls: the
 * comparison of the server's product version, the lookups behind the GROUPS,
 * GROUPIDS, DATABASE and SERVERTIMESTAMP keywords and the upload of the report
 * files named in active-link actions. They and the API calls use each other,
 * so this library sits at the level of the calls, above everything else.
 */
#ifndef QZ_RUNTIME_CLIENT_CLIENT_CALLS_H
#define QZ_RUNTIME_CLIENT_CLIENT_CALLS_H

#include "runtime/client_services.h"

struct ServerIdStruct;

QZ_BEGIN_DECLS

/* -1 when the server's version is above the given one, 1 when below, 0 when
 * equal (major, minor, maintenance, patch, compared in that order). */
QZ_EXPORT int CompareServerProductVersion(const struct ServerIdStruct *serverId, QZULong32 major,
                                          QZULong32 minor, QZULong32 maintenance,
                                          QZULong32 patch);

/* Keyword values; each fills a 256-byte buffer (empty when nothing can be
 * had). */
QZ_EXPORT void QZGetGroupsForUser(const char *user, const char *password, char *buffer);
QZ_EXPORT void QZGetGroupIdsForUser(const char *user, const char *password, char *buffer);
QZ_EXPORT void QZGetDatabaseInfo(char *buffer);
QZ_EXPORT void QZGetServerTimestamp(QZTimestamp *time);

/* Report files of active links: before the remote call of a set or create,
 * and after it (upload true when the call succeeded). */
QZ_EXPORT int QZPreprocessInActiveLink(QZActiveLinkActionList *actionList,
                                       QZActiveLinkActionList *elseList,
                                       QZActlinkFileSubsStruct **fileList, QZStatusList *status);
QZ_EXPORT int QZPostprocessInActiveLink(QZControlStruct *control, const char *activeLinkName,
                                        QZActlinkFileSubsStruct *fileList, QZBoolean upload,
                                        QZStatusList *status);

QZ_END_DECLS

/* Internal. */
int WalkForReportLines(char **text, int actionKind, QZActlinkFileSubsStruct **fileList,
                       int *highestNumber, QZStatusList *status);
void QZRestoreActiveLinkActions(QZActlinkFileSubsStruct *fileList);
void FreeQZActlinkFileSubsStruct(QZActlinkFileSubsStruct *fileList);

#endif
