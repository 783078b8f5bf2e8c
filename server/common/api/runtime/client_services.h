/*
 * Client-side services of the API calls, the transport and the client stubs
 * that need no remote call: per-stub result buffers of a session, the check
 * of an escalation schedule, the client workflow trace and API-time log
 * lines, and the text of a real number. The services that call the server
 * are above the API calls: the keyword lookups in runtime/client, the report
 * files of active links with the active-link calls.
 *
 * Everything here works on the calling thread's runtime context; a call's
 * session is serialized by the session lock, so nothing here locks.
 */
#ifndef QZ_RUNTIME_CLIENT_SERVICES_H
#define QZ_RUNTIME_CLIENT_SERVICES_H

#include <stdio.h>

#include "qzapi.h"
#include "base/qz_messages.h"

/* Number of client stubs (slots 0 to 1401) and the spare slots added to the
 * result-buffer table. */
#define QZ_CLIENT_STUB_COUNT 1402
#define QZ_RESULT_BUFFER_SPARE_SLOTS 200
/* Size of the caller buffers of the keyword lookups (255 bytes and a NUL). */
#define QZ_KEYWORD_BUFFER_SIZE 256

/* Destination flags and log types of the client logging settings. */
#define QZ_LOG_TYPE_SQL 1
#define QZ_LOG_TYPE_FILTER 2
#define QZ_LOG_TYPE_API 16
#define QZ_LOG_TO_FILE 1
#define QZ_LOG_TO_STATUS 2

/* Server-information items the lookups ask for. */
#define QZ_SERVER_INFO_DB_TYPE 1
#define QZ_SERVER_INFO_VERSION 4
#define QZ_SERVER_INFO_DB_VERSION 27
#define QZ_SERVER_INFO_SERVER_TIME 116

/* One report file found in the actions of an active link; a node of a list
 * built newest first. */
typedef struct QZActlinkFileSubsStruct {
  int reportNumber;      /* support-file number n */
  char fileName[256];    /* client path of a new file (at most 255 bytes) */
  int textOffset;        /* offset of the report value; -1 once rewritten */
  char **textRef;        /* action's text pointer (first node of a text only) */
  char *callerText;      /* the caller's text (first node of a text only) */
  int fileAction;        /* 1 delete the stored file, 2 upload the file */
  struct QZActlinkFileSubsStruct *next;
} QZActlinkFileSubsStruct;

#define QZ_REPORT_FILE_DELETE 1
#define QZ_REPORT_FILE_UPLOAD 2

QZ_BEGIN_DECLS

/* The reusable result buffer of client stub `slot`: made (not cleared) with
 * `size` bytes on the slot's first request, the same buffer afterwards. The
 * session's table is made on the first request with slotCount + 200 slots.
 * Null without a session, when memory runs out or when the slot lies beyond
 * the table. */
QZ_EXPORT void *AssignRPCBufferStruct(QZULong32 size, QZULong32 slot, QZULong32 slotCount);

/* 0, or 246 (type), 247 (interval), 248 (day), 249 (hours), 250 (minute). */
QZ_EXPORT int ValidateEscalationTm(const QZEscalationTmStruct *escalationTm);

/* Client log of the workflow trace and of the API call times. */
QZ_EXPORT int ProcessWorkflowTraceLog(QZControlStruct *control, QZStatusList *status);
QZ_EXPORT int LogApiTime(QZControlStruct *control, const char *text, QZStatusList *status);

/* Opens (creating with mode 0600) a client log file for QZSetLogging; mode
 * "w" truncates, "a" appends. Refuses symbolic links and anything but a
 * regular file. Null with errno set on failure. */
FILE *QZOpenClientLogFile(const char *path, const char *mode);

/* `value` with "%.*lf" for a precision of 0 to 16, else "%.10lg". */
QZ_EXPORT char *QZConvertRealtoString(int precision, char *buffer, double value);

QZ_END_DECLS

#endif
