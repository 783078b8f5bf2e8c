/*
 * Report files of active links, around the remote call of an active link's
 * set or create: the rewrite of the action texts before the request is
 * built, the upload of the files (through the support-file call) and the
 * restoring of the caller's texts after it.
 */
#ifndef QZ_CALLS_ACTLINK_REPORT_FILES_H
#define QZ_CALLS_ACTLINK_REPORT_FILES_H

#include "runtime/client_services.h"

QZ_BEGIN_DECLS

/* Before the remote call of a set or create, and after it (upload true when
 * the call succeeded). */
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
