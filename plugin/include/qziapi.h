/*
 * The in-server API (libqziapi_lx64): the QZI twins of the client calls for
 * plug-in code running inside the server process, carried out through the
 * table of service routines that the server hands over at start-up.
 *
 * The server calls QZIInitialization once with its table of 510 slots
 * before any plug-in call. Every call takes the caller's status list last
 * and returns the highest message type in it (0 OK, 1 warning, 2 error,
 * 3 fatal), or 4 without a status list. Results the server allocated become
 * the caller's and are released with the structure release routines that
 * the library exports beside the calls (FreeQZFieldValueList, ...).
 */
#ifndef QZIAPI_H
#define QZIAPI_H

#include <stdio.h>

#include "qzapi_entry.h"
#include "qzapi_types.h"

#ifndef QZI_EXPORT
#define QZI_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The server's table: 510 eight-byte slots, slot 0 the interface version. */
#define QZI_SERVICE_SLOTS 510
/* The interface version of this library; the server's must be above 13. */
#define QZI_INTERFACE_VERSION 14

/* The plug-in's control record (not the client's QZControlStruct). */
typedef struct QZIControlStruct {
  QZLong32 cacheId;       /* written back after a served call */
  QZLong32 operationTime; /* likewise */
  char *user;             /* may be null */
  char *password;         /* may be null */
  QZByteList authString;
  char *impersonation; /* may be null */
  QZLocalizationInfo localeInfo;
  QZULong32 logMask;
  QZULong32 vuiType;
  QZULong32 apiClientType;
  QZULong32 timeout;
  QZPropList reservedPropList; /* property 60037: client-managed transaction */
  QZULong32 operationTimeMicro;
  QZULong32 clientIPAddr;
  QZULong32 processID;
  QZULong32 threadID;
} QZIControlStruct;

/* ---- start-up and the host's services ---- */

/* Copies the server's table (4080 bytes); refuses an interface version of
 * 13 or lower with message 9756. */
QZI_EXPORT int QZIInitialization(const void *table, QZStatusList *status);
/* Does nothing; returns 0. */
QZI_EXPORT int QZITermination(void *unused);
/* Makes sure the calling thread has its codec context. */
QZI_EXPORT void SetFreeAllocFuncPtr(void);
/* Reads the server's code set from its server information (item 55). */
QZI_EXPORT void InitServerCodeSet(void);
/* The server's code-set name into `name` (at least 33 bytes); returns 0. */
QZI_EXPORT int QZIGetServerCharSet(QZIControlStruct *control, char *name, QZStatusList *status);
/* 1 after converting `source` into `target` (three times its length plus
 * one byte), 0 when the source is not well-formed in its code set. */
QZI_EXPORT int Qz_xdr_clntsvr_convert(const char *source, char *target, int sourceCodeSet,
                                      int targetCodeSet);
/* The protocol version of the in-server records: 12. */
QZI_EXPORT int Qz_xdr_api_protocol_vers(void);

/* The server's own XDR primitives (slots 504 to 508), arguments and result
 * passed unchanged. */
QZI_EXPORT int QZI_svr_xdr_opaque(void *xdrs, char *data, unsigned int size);
QZI_EXPORT int QZI_svr_xdr_string(void *xdrs, char **text, unsigned int maxSize);
QZI_EXPORT int QZI_svr_xdr_QzsGuardOpaqueOff(void *xdrs, void *unused);
QZI_EXPORT int QZI_svr_xdr_QzsGuardOpaqueOn(void *xdrs, void *unused);
QZI_EXPORT int QZI_svr_xdr_bytes(void *xdrs, char **data, unsigned int *length,
                                 unsigned int maxLength);

/* ---- entries, server information, keywords ---- */

QZI_EXPORT int QZIGetServerInfo(QZIControlStruct *control, const QZServerInfoRequestList *requestList,
                                QZServerInfoList *serverInfo, QZStatusList *status);
QZI_EXPORT int QZIGetEntry(QZIControlStruct *control, const char *schema, const QZEntryIdList *entryId,
                           const QZInternalIdList *idList, QZFieldValueList *fieldList,
                           QZStatusList *status);
QZI_EXPORT int QZISetEntry(QZIControlStruct *control, const char *schema, const QZEntryIdList *entryId,
                           const QZFieldValueList *fieldList, QZTimestamp getTime, QZULong32 setOption,
                           QZStatusList *status);
QZI_EXPORT int QZICreateEntry(QZIControlStruct *control, const char *schema,
                              const QZFieldValueList *fieldList, QZEntryIdType entryId,
                              QZStatusList *status);
QZI_EXPORT int QZIDeleteEntry(QZIControlStruct *control, const char *schema, const QZEntryIdList *entryId,
                              QZULong32 deleteOption, QZStatusList *status);
QZI_EXPORT int QZIMergeEntry(QZIControlStruct *control, const char *schema,
                             const QZFieldValueList *fieldList, QZULong32 mergeType, QZEntryIdType entryId,
                             QZStatusList *status);
QZI_EXPORT int QZIGetEntryBLOB(QZIControlStruct *control, const char *schema, const QZEntryIdList *entryId,
                               QZInternalId fieldId, QZLocStruct *location, QZStatusList *status);
QZI_EXPORT int QZIGetMultipleEntries(QZIControlStruct *control, const char *schema,
                                     const QZEntryIdListList *entryIds, const QZInternalIdList *idList,
                                     QZBooleanList *existList, QZFieldValueListList *fieldList,
                                     QZStatusList *status);
QZI_EXPORT int QZIServiceEntry(QZIControlStruct *control, const char *schema, const QZEntryIdList *entryId,
                               const QZFieldValueList *inputFields, const QZInternalIdList *idList,
                               QZFieldValueList *outputFields, QZStatusList *status);
QZI_EXPORT int QZIGetServerProps(QZIControlStruct *control, const QZUnsignedIntList *props,
                                 QZPropList *propList, QZStatusList *status);
QZI_EXPORT int QZIConvertKeyWordToValue(QZLong32 keyword, QZValueStruct *value, QZStatusList *status);
QZI_EXPORT int QZICheckStringForKeyword(const char *text, const QZUnsignedIntList *list, void **result,
                                        QZStatusList *status);
QZI_EXPORT int QZIQzFlushSQL(QZStatusList *status);
/* Moves the texts of a text-string list into `target` (0, or 300 when the
 * array cannot be had; the source is then released). */
QZI_EXPORT int QzTSLToQZTSL(QZTextStringList *target, QZTextStringList *source);

#ifdef __cplusplus
}
#endif

#endif
