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
 * the library exports beside the calls (FreeQZFieldValueList, ...): every
 * release routine of the headers included here, so a whole result or any
 * part of one can be released (QZFieldMappingStruct and QZEscalationTmStruct
 * hold no pointer and need none).
 */
#ifndef QZIAPI_H
#define QZIAPI_H

#include <stdint.h>
#include <stdio.h>

#include "qzapi_defs.h"
#include "qzapi_entry.h"
#include "qzapi_qual.h"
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
QZI_EXPORT int QZIGetListEntry(QZIControlStruct *control, const char *schema, const QZQualifierStruct *qualifier,
                               const QZEntryListFieldList *getListFields, const QZSortList *sortList,
                               QZULong32 firstRetrieve, QZULong32 maxRetrieve, QZBoolean useLocale,
                               QZEntryListList *entryList, QZULong32 *numMatches, QZStatusList *status);
QZI_EXPORT int QZIGetListEntryWithFields(QZIControlStruct *control, const char *schema,
                                         const QZQualifierStruct *qualifier,
                                         const QZEntryListFieldList *getListFields,
                                         const QZSortList *sortList, QZULong32 firstRetrieve,
                                         QZULong32 maxRetrieve, QZBoolean useLocale,
                                         QZEntryListFieldValueList *entryList, QZULong32 *numMatches,
                                         QZStatusList *status);
QZI_EXPORT int QZIGetMultipleEntries(QZIControlStruct *control, const char *schema,
                                     const QZEntryIdListList *entryIds, const QZInternalIdList *idList,
                                     QZBooleanList *existList, QZFieldValueListList *fieldList,
                                     QZStatusList *status);
QZI_EXPORT int QZIServiceEntry(QZIControlStruct *control, const char *schema, const QZEntryIdList *entryId,
                               const QZFieldValueList *inputFields, const QZInternalIdList *idList,
                               QZFieldValueList *outputFields, QZStatusList *status);
/* One search over the forms of `queryFromList` joined together; the rows
 * (release them with FreeQZMultiSchemaFieldValueListList) and the number
 * of matches go to the places given. */
QZI_EXPORT int QZIGetListEntryWithMultiSchemaFields(
    QZIControlStruct *control, const QZMultiSchemaQueryFromList *queryFromList,
    const QZMultiSchemaFieldIdList *getListFields, const QZMultiSchemaQualifierStruct *qualifier,
    const QZMultiSchemaSortList *sortList, QZULong32 firstRetrieve, QZULong32 maxRetrieve, QZBoolean useLocale,
    QZMultiSchemaFieldValueListList *entryList, QZULong32 *numMatches, QZStatusList *status);
/* The columns of an external table that could become fields, as three
 * parallel lists (each place may be null). */
QZI_EXPORT int QZIGetMultipleExtFieldCandidates(QZIControlStruct *control, const QZCompoundSchema *schema,
                                                QZFieldMappingList *fieldMappingList,
                                                QZFieldLimitList *fieldLimitList, QZUnsignedIntList *dataTypeList,
                                                QZStatusList *status);
/* The external tables of form type `schemaType` that could back a form. */
QZI_EXPORT int QZIGetListExtSchemaCandidates(QZIControlStruct *control, QZULong32 schemaType,
                                             QZCompoundSchemaList *schemaList, QZStatusList *status);
QZI_EXPORT int QZIGetServerProps(QZIControlStruct *control, const QZUnsignedIntList *props,
                                 QZPropList *propList, QZStatusList *status);
QZI_EXPORT int QZIConvertKeyWordToValue(QZLong32 keyword, QZValueStruct *value, QZStatusList *status);
QZI_EXPORT int QZICheckStringForKeyword(const char *text, const QZUnsignedIntList *list, void **result,
                                        QZStatusList *status);
QZI_EXPORT int QZIQzFlushSQL(QZStatusList *status);
/* Moves the texts of a text-string list into `target` (0, or 300 when the
 * array cannot be had; the source is then released). */
QZI_EXPORT int QzTSLToQZTSL(QZTextStringList *target, QZTextStringList *source);

/* ---- users, groups, roles, applications, export and import, SQL ---- */

QZI_EXPORT int QZIGetListGroup(QZIControlStruct *control, const char *userName, const char *password,
                               QZGroupInfoList *groupList, QZStatusList *status);
/* User list types 0 to 2; above 2: message 235. */
QZI_EXPORT int QZIGetListUser(QZIControlStruct *control, QZULong32 userListType, QZTimestamp changedSince,
                              QZUserInfoList *userList, QZStatusList *status);
QZI_EXPORT int QZIVerifyUser(QZIControlStruct *control, QZBoolean *adminFlag, QZBoolean *subAdminFlag,
                             QZBoolean *customFlag, QZStatusList *status);
QZI_EXPORT int QZIGetListRole(QZIControlStruct *control, const char *applicationName, const char *userName,
                              const char *password, QZRoleInfoList *roleList, QZStatusList *status);
QZI_EXPORT int QZIGetListApplicationState(QZIControlStruct *control, QZNameList *stateNameList,
                                          QZStatusList *status);
/* `currentStateName` holds at least 255 bytes. */
QZI_EXPORT int QZIGetApplicationState(QZIControlStruct *control, const char *applicationName,
                                      char *currentStateName, QZStatusList *status);
/* Changes the definition cache: the host may refuse the calling thread. */
QZI_EXPORT int QZISetApplicationState(QZIControlStruct *control, const char *applicationName,
                                      const char *stateName, QZStatusList *status);
QZI_EXPORT int QZIGetApplicationMessages(QZIControlStruct *control, const char *applicationName,
                                         QZEntryIdList *messageList, QZStatusList *status);
/* The export text (released with free); null for a compressed reply. */
QZI_EXPORT int QZIExport(QZIControlStruct *control, const QZStructItemList *structList, const char *displayTag,
                         QZULong32 vuiType, const QZWorkflowLockStruct *lockInfo, char **exportBuf,
                         QZStatusList *status);
/* The export text written to the open file (not closed). */
QZI_EXPORT int QZIExportToFile(QZIControlStruct *control, const QZStructItemList *structList,
                               const char *displayTag, QZULong32 vuiType, const QZWorkflowLockStruct *lockInfo,
                               FILE *file, QZStatusList *status);
/* The text is converted into the host's code set first (cache-changing). */
QZI_EXPORT int QZIImport(QZIControlStruct *control, const QZStructItemList *structList, const char *importBuf,
                         QZULong32 importOption, QZStatusList *status);
QZI_EXPORT int QZIImportFromFile(QZIControlStruct *control, const QZStructItemList *structList, FILE *file,
                                 QZULong32 importOption, QZStatusList *status);
QZI_EXPORT int QZIGetListSQL(QZIControlStruct *control, const char *sqlCommand, QZULong32 maxRetrieve,
                             QZValueListList *valueListList, QZULong32 *numMatches, QZStatusList *status);
/* The returned text is the caller's (released with free). */
QZI_EXPORT int QZIExecuteProcess(QZIControlStruct *control, const char *command, int *returnStatus,
                                 char **returnString, QZStatusList *status);

/* ---- the workflow context of the calling host thread ---- */

QZI_EXPORT int QZIWfCreateEntry(const char *schema, const QZFieldValueList *fieldList, QZEntryIdType entryId,
                                int value, QZStatusList *status);
QZI_EXPORT int QZIWfSetCurrEntry(const QZFieldValueList *fieldList, int value, QZStatusList *status);
QZI_EXPORT int QZIWfSetEntry(const char *schema, const QZEntryIdList *entryId, const QZFieldValueList *fieldList,
                             int value, QZStatusList *status);
QZI_EXPORT int QZIWfGetEntry(const char *schema, const QZEntryIdList *entryId, const QZInternalIdList *idList,
                             QZFieldValueList *fieldList, QZStatusList *status);
QZI_EXPORT int QZIWfDeleteEntry(const char *schema, const QZEntryIdList *entryId, QZULong32 deleteOption,
                                QZStatusList *status);
QZI_EXPORT int QZIWfGetListEntryWithFields(const char *schema, const QZQualifierStruct *qualifier,
                                           const QZEntryListFieldList *getListFields, const QZSortList *sortList,
                                           QZULong32 firstRetrieve, QZULong32 maxRetrieve, QZBoolean useLocale,
                                           QZEntryListFieldValueList *entryList, QZULong32 *numMatches,
                                           QZStatusList *status);
QZI_EXPORT int QZIWfSetFilterPhasing(int phasing, QZStatusList *status);
QZI_EXPORT int QZIWfFilterAPI(const char *name, const QZValueList *valueList, QZValueList *outValues,
                              QZStatusList *status);

/* ---- transactions, qualifications, queued and timed calls, trace log ---- */

QZI_EXPORT int QZIBulkTranBegin(QZIControlStruct *control, QZStatusList *status);
QZI_EXPORT int QZIBulkTranRollback(QZIControlStruct *control, QZStatusList *status);
QZI_EXPORT int QZIBulkTranCommit(QZIControlStruct *control, QZStatusList *status);
/* The transaction's handle text (released with free); left as it was for
 * an empty handle. */
QZI_EXPORT int QZIBeginClientManagedTransaction(QZIControlStruct *control, char **handle, QZStatusList *status);
/* Empties the handle property (60037) of the control record afterwards. */
QZI_EXPORT int QZIEndClientManagedTransaction(QZIControlStruct *control, int action, QZStatusList *status);
QZI_EXPORT int QZIQZLoadQualifierStruct(QZIControlStruct *control, const char *schema, const char *displayTag,
                                        const char *qualification, QZQualifierStruct *qualifier,
                                        QZStatusList *status);
QZI_EXPORT int QZIQueueInternalCall(QZIControlStruct *control, int first, int second, int third,
                                    QZStatusList *status);
QZI_EXPORT int QZIAddTimedCall(QZIControlStruct *control, int64_t first, int64_t second, int64_t third, int value,
                               int *timerId, QZStatusList *status);
QZI_EXPORT int QZIRemovedTimedCall(QZIControlStruct *control, int timerId, QZStatusList *status);
/* One line of the host's trace log, formatted printf style (at most the
 * format's length plus 999 characters; a longer line is cut). */
QZI_EXPORT int QZIWriteTraceLog(QZIControlStruct *control, int first, int second, QZBoolean flag,
                                const QZUnsignedIntList *list, QZBoolean secondFlag, QZStatusList *status,
                                const char *format, ...) __attribute__((format(printf, 8, 9)));

/* ---- definition objects: forms and views ----
 * Get calls fill the outputs whose places are given (the host is told
 * which through a mask); lists and texts become the caller's. Set calls
 * change only the properties whose arguments are given (warning 54 when
 * none is); set, create and delete change the definition cache, which the
 * host may refuse the calling thread. Names are inline arrays (QZNameType,
 * QZAccessNameType, QZLocaleType) passed by address. */

QZI_EXPORT int QZIGetSchema(QZIControlStruct *control, const char *name, QZCompoundSchema *schema,
                            QZSchemaInheritanceList *schemaInheritanceList, QZPermissionList *groupList,
                            QZInternalIdList *admingrpList, QZEntryListFieldList *getListFields, QZSortList *sortList,
                            QZIndexList *indexList, QZArchiveInfoStruct *archiveInfo, QZAuditInfoStruct *auditInfo,
                            char *defaultVui, char **helpText, QZTimestamp *timestamp, char *owner, char *lastChanged,
                            char **changeDiary, QZPropList *objPropList, QZStatusList *status);
/* In the workflow context of the calling host thread: no control record. */
QZI_EXPORT int QZIWfGetSchema(const char *name, QZCompoundSchema *schema,
                              QZSchemaInheritanceList *schemaInheritanceList, QZPermissionList *groupList,
                              QZInternalIdList *admingrpList, QZEntryListFieldList *getListFields,
                              QZSortList *sortList, QZIndexList *indexList, QZArchiveInfoStruct *archiveInfo,
                              QZAuditInfoStruct *auditInfo, char *defaultVui, char **helpText,
                              QZTimestamp *timestamp, char *owner, char *lastChanged, char **changeDiary,
                              QZPropList *objPropList, QZStatusList *status);
/* The inheritance list is not sent. */
QZI_EXPORT int QZISetSchema(QZIControlStruct *control, const char *name, const char *newName,
                            const QZCompoundSchema *schema, const QZSchemaInheritanceList *schemaInheritanceList,
                            const QZPermissionList *groupList, const QZInternalIdList *admingrpList,
                            const QZEntryListFieldList *getListFields, const QZSortList *sortList,
                            const QZIndexList *indexList, const QZArchiveInfoStruct *archiveInfo,
                            const QZAuditInfoStruct *auditInfo, const char *defaultVui, const char *helpText,
                            const char *owner, const char *changeDiary, const QZPropList *objPropList,
                            QZULong32 setOption, QZStatusList *status);
QZI_EXPORT int QZICreateSchema(QZIControlStruct *control, const char *name, const QZCompoundSchema *schema,
                               const QZSchemaInheritanceList *schemaInheritanceList,
                               const QZPermissionList *groupList, const QZInternalIdList *admingrpList,
                               const QZEntryListFieldList *getListFields, const QZSortList *sortList,
                               const QZIndexList *indexList, const QZArchiveInfoStruct *archiveInfo,
                               const QZAuditInfoStruct *auditInfo, const char *defaultVui, const char *helpText,
                               const char *owner, const char *changeDiary, const QZPropList *objPropList,
                               QZStatusList *status);
QZI_EXPORT int QZIDeleteSchema(QZIControlStruct *control, const char *name, QZULong32 deleteOption,
                               QZStatusList *status);
/* The form names (nameList required: 105 without it). */
QZI_EXPORT int QZIGetListSchema(QZIControlStruct *control, QZTimestamp changedSince, QZULong32 schemaType,
                                const char *name, const QZInternalIdList *fieldIdList, const QZPropList *objPropList,
                                QZNameList *nameList, QZStatusList *status);
QZI_EXPORT int QZIWfGetListSchema(QZTimestamp changedSince, QZULong32 schemaType, const char *name,
                                  const QZInternalIdList *fieldIdList, const QZPropList *objPropList,
                                  QZNameList *nameList, QZStatusList *status);
QZI_EXPORT int QZIGetMultipleSchemas(
    QZIControlStruct *control, QZTimestamp changedSince, const QZUnsignedIntList *schemaTypeList,
    const QZNameList *nameList, const QZInternalIdList *fieldIdList, QZBooleanList *existList,
    QZNameList *schemaNameList, QZCompoundSchemaList *schemaList,
    QZSchemaInheritanceListList *schemaInheritanceListList, QZPermissionListList *groupListList,
    QZInternalIdListList *admingrpListList, QZEntryListFieldListList *getListFieldsList,
    QZSortListList *sortListList, QZIndexListList *indexListList, QZArchiveInfoList *archiveInfoList,
    QZAuditInfoList *auditInfoList, QZNameList *defaultVuiList, QZTextStringList *helpTextList,
    QZTimestampList *timestampList, QZAccessNameList *ownerList, QZAccessNameList *lastChangedList,
    QZTextStringList *changeDiaryList, QZPropListList *objPropListList, QZStatusList *status);
QZI_EXPORT int QZIGetVUI(QZIControlStruct *control, const char *schema, QZInternalId vuiId, char *vuiName,
                         char *locale, QZULong32 *vuiType, QZPropList *dPropList, char **helpText,
                         QZTimestamp *timestamp, char *owner, char *lastChanged, char **changeDiary,
                         QZStatusList *status);
QZI_EXPORT int QZISetVUI(QZIControlStruct *control, const char *schema, QZInternalId vuiId, const char *vuiName,
                         const char *locale, const QZULong32 *vuiType, const QZPropList *dPropList,
                         const char *helpText, const char *owner, const char *changeDiary, QZStatusList *status);
/* `vuiId` (required: 178 without it) 0 lets the host choose; it receives
 * the new view's id. */
QZI_EXPORT int QZICreateVUI(QZIControlStruct *control, const char *schema, QZInternalId *vuiId, const char *vuiName,
                            const char *locale, QZULong32 vuiType, const QZPropList *dPropList, const char *helpText,
                            const char *owner, const char *changeDiary, QZStatusList *status);
QZI_EXPORT int QZIDeleteVUI(QZIControlStruct *control, const char *schema, QZInternalId vuiId,
                            QZStatusList *status);
QZI_EXPORT int QZIGetListVUI(QZIControlStruct *control, const char *schema, QZTimestamp changedSince,
                             QZInternalIdList *idList, QZStatusList *status);
/* The form name is required (233 without it). */
QZI_EXPORT int QZIGetMultipleVUIs(QZIControlStruct *control, const char *schema, const QZInternalIdList *wantList,
                                  QZTimestamp changedSince, QZBooleanList *existList, QZInternalIdList *gotList,
                                  QZNameList *nameList, QZLocaleList *localeList, QZUnsignedIntList *vuiTypeList,
                                  QZPropListList *dPropListList, QZTextStringList *helpTextList,
                                  QZTimestampList *timestampList, QZAccessNameList *ownerList,
                                  QZAccessNameList *lastChangedList, QZTextStringList *changeDiaryList,
                                  QZStatusList *status);

/* ---- definition objects: fields ----
 * Per-field lists of the multiple-field calls are parallel to the field id
 * list (entry i for field i); a null pointer inside a list leaves that
 * property of that field as it is (set) or at the host's default (create). */

QZI_EXPORT int QZIGetField(QZIControlStruct *control, const char *schema, QZInternalId fieldId, char *fieldName,
                           QZFieldMappingStruct *fieldMap, QZULong32 *dataType, QZULong32 *option,
                           QZULong32 *createMode, QZULong32 *fieldOption, QZValueStruct *defaultVal,
                           QZPermissionList *permissions, QZFieldLimitStruct *limit,
                           QZDisplayInstanceList *dInstanceList, char **helpText, QZTimestamp *timestamp, char *owner,
                           char *lastChanged, char **changeDiary, QZStatusList *status);
QZI_EXPORT int QZIWfGetField(const char *schema, QZInternalId fieldId, char *fieldName, QZFieldMappingStruct *fieldMap,
                             QZULong32 *dataType, QZULong32 *option, QZULong32 *createMode, QZULong32 *fieldOption,
                             QZValueStruct *defaultVal, QZPermissionList *permissions, QZFieldLimitStruct *limit,
                             QZDisplayInstanceList *dInstanceList, char **helpText, QZTimestamp *timestamp,
                             char *owner, char *lastChanged, char **changeDiary, QZStatusList *status);
/* Set-field options 1 and 2 travel as change-mask bits 4096 and 8192. */
QZI_EXPORT int QZISetField(QZIControlStruct *control, const char *schema, QZInternalId fieldId, const char *fieldName,
                           const QZFieldMappingStruct *fieldMap, const QZULong32 *option, const QZULong32 *createMode,
                           const QZULong32 *fieldOption, const QZValueStruct *defaultVal,
                           const QZPermissionList *permissions, const QZFieldLimitStruct *limit,
                           const QZDisplayInstanceList *dInstanceList, const char *helpText, const char *owner,
                           const char *changeDiary, QZULong32 setFieldOptions, QZStatusList *status);
QZI_EXPORT int QZICreateField(QZIControlStruct *control, const char *schema, QZInternalId *fieldId,
                              QZBoolean reservedIdOK, const char *fieldName, const QZFieldMappingStruct *fieldMap,
                              QZULong32 dataType, QZULong32 option, QZULong32 createMode, QZULong32 fieldOption,
                              const QZValueStruct *defaultVal, const QZPermissionList *permissions,
                              const QZFieldLimitStruct *limit, const QZDisplayInstanceList *dInstanceList,
                              const char *helpText, const char *owner, const char *changeDiary, QZStatusList *status);
QZI_EXPORT int QZIDeleteField(QZIControlStruct *control, const char *schema, QZInternalId fieldId,
                              QZULong32 deleteOption, QZStatusList *status);
QZI_EXPORT int QZIGetListField(QZIControlStruct *control, const char *schema, QZULong32 fieldType,
                               QZTimestamp changedSince, QZInternalIdList *idList, QZStatusList *status);
QZI_EXPORT int QZIWfGetListField(const char *schema, QZULong32 fieldType, QZTimestamp changedSince,
                                 QZInternalIdList *idList, QZStatusList *status);
QZI_EXPORT int QZIGetListFieldName(QZIControlStruct *control, const char *table, QZNameList *fieldNameList,
                                   QZStatusList *status);
/* existList is required (292 without it). */
QZI_EXPORT int QZIGetMultipleFields(
    QZIControlStruct *control, const char *schema, const QZInternalIdList *fieldIdList, QZBooleanList *existList,
    QZInternalIdList *gotFieldIdList, QZNameList *fieldNameList, QZFieldMappingList *fieldMapList,
    QZUnsignedIntList *dataTypeList, QZUnsignedIntList *optionList, QZUnsignedIntList *createModeList,
    QZUnsignedIntList *fieldOptionList, QZValueList *defaultValList, QZPermissionListList *permissionListList,
    QZFieldLimitList *limitList, QZDisplayInstanceListList *dInstanceListList, QZTextStringList *helpTextList,
    QZTimestampList *timestampList, QZAccessNameList *ownerList, QZAccessNameList *lastChangedList,
    QZTextStringList *changeDiaryList, QZStatusList *status);
/* On success `fieldIdList` holds the ids the host created (its former
 * array stays the caller's). */
QZI_EXPORT int QZICreateMultipleFields(
    QZIControlStruct *control, const char *schema, QZInternalIdList *fieldIdList,
    const QZBooleanList *reservedIdOKList, const QZNamePtrList *fieldNameList, const QZFieldMappingList *fieldMapList,
    const QZUnsignedIntList *dataTypeList, const QZUnsignedIntList *optionList, const QZUnsignedIntList *createModeList,
    const QZUnsignedIntList *fieldOptionList, const QZValuePtrList *defaultValList,
    const QZPermissionListPtrList *permissionListList, const QZFieldLimitPtrList *limitList,
    const QZDisplayInstanceListPtrList *dInstanceListList, const QZTextStringList *helpTextList,
    const QZAccessNamePtrList *ownerList, const QZTextStringList *changeDiaryList, QZStatusList *status);
/* The host's status list of each field goes to `statusListList`
 * (required: 487 without it). */
QZI_EXPORT int QZISetMultipleFields(
    QZIControlStruct *control, const char *schema, const QZInternalIdList *fieldIdList,
    const QZNamePtrList *fieldNameList, const QZFieldMappingPtrList *fieldMapList,
    const QZUnsignedIntPtrList *optionList, const QZUnsignedIntPtrList *createModeList,
    const QZUnsignedIntPtrList *fieldOptionList, const QZValuePtrList *defaultValList,
    const QZPermissionListPtrList *permissionListList, const QZFieldLimitPtrList *limitList,
    const QZDisplayInstanceListPtrList *dInstanceListList, const QZTextStringList *helpTextList,
    const QZAccessNamePtrList *ownerList, const QZTextStringList *changeDiaryList,
    const QZUnsignedIntList *setFieldOptionsList, QZStatusListList *statusListList, QZStatusList *status);
QZI_EXPORT int QZIDeleteMultipleFields(QZIControlStruct *control, const char *schema,
                                       const QZInternalIdList *fieldIdList, QZULong32 deleteOption,
                                       QZStatusList *status);

/* ---- definition objects: character menus ---- */

QZI_EXPORT int QZIGetCharMenu(QZIControlStruct *control, const char *name, QZULong32 *refreshCode,
                              QZCharMenuStruct *menuDefn, char **helpText, QZTimestamp *timestamp, char *owner,
                              char *lastChanged, char **changeDiary, QZPropList *objPropList, QZStatusList *status);
/* Refresh codes 1 to 3 (207 otherwise). */
QZI_EXPORT int QZISetCharMenu(QZIControlStruct *control, const char *name, const char *newName,
                              const QZULong32 *refreshCode, const QZCharMenuStruct *menuDefn, const char *helpText,
                              const char *owner, const char *changeDiary, const QZPropList *objPropList,
                              QZStatusList *status);
QZI_EXPORT int QZICreateCharMenu(QZIControlStruct *control, const char *name, QZULong32 refreshCode,
                                 const QZCharMenuStruct *menuDefn, const char *helpText, const char *owner,
                                 const char *changeDiary, const QZPropList *objPropList, QZStatusList *status);
QZI_EXPORT int QZIDeleteCharMenu(QZIControlStruct *control, const char *name, QZULong32 deleteOption,
                                 QZStatusList *status);
QZI_EXPORT int QZIGetListCharMenu(QZIControlStruct *control, QZTimestamp changedSince, const QZNameList *formNameList,
                                  const QZNameList *actLinkNameList, const QZPropList *objPropList,
                                  QZNameList *nameList, QZStatusList *status);
QZI_EXPORT int QZIGetMultipleCharMenus(QZIControlStruct *control, QZTimestamp changedSince, const QZNameList *nameList,
                                       QZBooleanList *existList, QZNameList *menuNameList,
                                       QZUnsignedIntList *refreshCodeList, QZCharMenuStructList *menuDefnList,
                                       QZTextStringList *helpTextList, QZTimestampList *timestampList,
                                       QZAccessNameList *ownerList, QZAccessNameList *lastChangedList,
                                       QZTextStringList *changeDiaryList, QZPropListList *objPropListList,
                                       QZStatusList *status);

/* ---- definition objects: containers ---- */

QZI_EXPORT int QZIGetContainer(QZIControlStruct *control, const char *name, const QZReferenceTypeList *refTypes,
                               QZPermissionList *groupList, QZInternalIdList *admingrpList,
                               QZContainerOwnerObjList *ownerObjList, char **label, char **description,
                               QZULong32 *type, QZReferenceList *references, char **helpText, char *owner,
                               QZTimestamp *timestamp, char *lastChanged, char **changeDiary, QZPropList *objPropList,
                               QZStatusList *status);
/* The remove flag always travels; it does not count as a change. */
QZI_EXPORT int QZISetContainer(QZIControlStruct *control, const char *name, const char *newName,
                               const QZPermissionList *groupList, const QZInternalIdList *admingrpList,
                               const QZContainerOwnerObjList *ownerObjList, const char *label, const char *description,
                               const QZULong32 *type, const QZReferenceList *references, QZBoolean removeFlag,
                               const char *helpText, const char *owner, const char *changeDiary,
                               const QZPropList *objPropList, QZStatusList *status);
QZI_EXPORT int QZICreateContainer(QZIControlStruct *control, const char *name, const QZPermissionList *groupList,
                                  const QZInternalIdList *admingrpList, const QZContainerOwnerObjList *ownerObjList,
                                  const char *label, const char *description, QZULong32 type,
                                  const QZReferenceList *references, QZBoolean removeFlag, const char *helpText,
                                  const char *owner, const char *changeDiary, const QZPropList *objPropList,
                                  QZStatusList *status);
QZI_EXPORT int QZIDeleteContainer(QZIControlStruct *control, const char *name, QZULong32 deleteOption,
                                  QZStatusList *status);
QZI_EXPORT int QZIGetListContainer(QZIControlStruct *control, QZTimestamp changedSince,
                                   const QZContainerTypeList *containerTypes, QZULong32 attributes,
                                   const QZContainerOwnerObjList *ownerObjList, const QZPropList *objPropList,
                                   QZContainerInfoList *conList, QZStatusList *status);
QZI_EXPORT int QZIGetMultipleContainers(
    QZIControlStruct *control, QZTimestamp changedSince, const QZNameList *nameList,
    const QZContainerTypeList *containerTypes, QZULong32 attributes, const QZContainerOwnerObjList *ownerObjList,
    const QZReferenceTypeList *refTypes, QZBooleanList *existList, QZNameList *containerNameList,
    QZPermissionListList *groupListList, QZInternalIdListList *admingrpListList,
    QZContainerOwnerObjListList *ownerObjListList, QZTextStringList *labelList, QZTextStringList *descriptionList,
    QZUnsignedIntList *typeList, QZReferenceListList *referenceListList, QZTextStringList *helpTextList,
    QZAccessNameList *ownerList, QZTimestampList *timestampList, QZAccessNameList *lastChangedList,
    QZTextStringList *changeDiaryList, QZPropListList *objPropListList, QZStatusList *status);

/* ---- definition objects: filters, escalations, active links ----
 * Orders 0 to 1000, operation sets 0 to 127, enable 0 or 1, execute masks
 * up to 2097151; a workflow connect of a kind other than 1 is refused
 * (8923); an active link without groups is warned about (71) and goes on. */

QZI_EXPORT int QZIGetFilter(QZIControlStruct *control, const char *name, QZULong32 *order,
                            QZWorkflowConnectStruct *workflowConnect, QZULong32 *opSet, QZULong32 *enable,
                            QZQualifierStruct *query, QZFilterActionList *actionList, QZFilterActionList *elseList,
                            char **helpText, QZTimestamp *timestamp, char *owner, char *lastChanged,
                            char **changeDiary, QZPropList *objPropList, QZULong32 *errorHandlerOptions,
                            char *errorHandlerName, QZStatusList *status);
QZI_EXPORT int QZISetFilter(QZIControlStruct *control, const char *name, const char *newName, const QZULong32 *order,
                            const QZWorkflowConnectStruct *workflowConnect, const QZULong32 *opSet,
                            const QZULong32 *enable, const QZQualifierStruct *query,
                            const QZFilterActionList *actionList, const QZFilterActionList *elseList,
                            const char *helpText, const char *owner, const char *changeDiary,
                            const QZPropList *objPropList, const QZULong32 *errorHandlerOptions,
                            const char *errorHandlerName, QZStatusList *status);
QZI_EXPORT int QZICreateFilter(QZIControlStruct *control, const char *name, QZULong32 order,
                               const QZWorkflowConnectStruct *workflowConnect, QZULong32 opSet, QZULong32 enable,
                               const QZQualifierStruct *query, const QZFilterActionList *actionList,
                               const QZFilterActionList *elseList, const char *helpText, const char *owner,
                               const char *changeDiary, const QZPropList *objPropList, QZULong32 errorHandlerOptions,
                               const char *errorHandlerName, QZStatusList *status);
QZI_EXPORT int QZIDeleteFilter(QZIControlStruct *control, const char *name, QZULong32 deleteOption,
                               QZStatusList *status);
QZI_EXPORT int QZIGetListFilter(QZIControlStruct *control, const char *schema, QZTimestamp changedSince,
                                const QZPropList *objPropList, QZNameList *nameList, QZStatusList *status);
QZI_EXPORT int QZIGetMultipleFilters(
    QZIControlStruct *control, QZTimestamp changedSince, const QZNameList *nameList, QZBooleanList *existList,
    QZNameList *filterNameList, QZUnsignedIntList *orderList, QZWorkflowConnectList *workflowConnectList,
    QZUnsignedIntList *opSetList, QZUnsignedIntList *enableList, QZQualifierList *queryList,
    QZFilterActionListList *actionListList, QZFilterActionListList *elseListList, QZTextStringList *helpTextList,
    QZTimestampList *timestampList, QZAccessNameList *ownerList, QZAccessNameList *lastChangedList,
    QZTextStringList *changeDiaryList, QZPropListList *objPropListList, QZUnsignedIntList *errorHandlerOptionsList,
    QZNameList *errorHandlerNameList, QZStatusList *status);
QZI_EXPORT int QZIGetEscalation(QZIControlStruct *control, const char *name, QZEscalationTmStruct *escalationTm,
                                QZWorkflowConnectStruct *workflowConnect, QZULong32 *enable, QZQualifierStruct *query,
                                QZFilterActionList *actionList, QZFilterActionList *elseList, char **helpText,
                                QZTimestamp *timestamp, char *owner, char *lastChanged, char **changeDiary,
                                QZPropList *objPropList, QZStatusList *status);
/* Without an escalation time: an interval of 300 seconds. */
QZI_EXPORT int QZISetEscalation(QZIControlStruct *control, const char *name, const char *newName,
                                const QZEscalationTmStruct *escalationTm, const QZWorkflowConnectStruct *workflowConnect,
                                const QZULong32 *enable, const QZQualifierStruct *query,
                                const QZFilterActionList *actionList, const QZFilterActionList *elseList,
                                const char *helpText, const char *owner, const char *changeDiary,
                                const QZPropList *objPropList, QZStatusList *status);
QZI_EXPORT int QZICreateEscalation(QZIControlStruct *control, const char *name, const QZEscalationTmStruct *escalationTm,
                                   const QZWorkflowConnectStruct *workflowConnect, QZULong32 enable,
                                   const QZQualifierStruct *query, const QZFilterActionList *actionList,
                                   const QZFilterActionList *elseList, const char *helpText, const char *owner,
                                   const char *changeDiary, const QZPropList *objPropList, QZStatusList *status);
QZI_EXPORT int QZIDeleteEscalation(QZIControlStruct *control, const char *name, QZULong32 deleteOption,
                                   QZStatusList *status);
QZI_EXPORT int QZIGetListEscalation(QZIControlStruct *control, const char *schema, QZTimestamp changedSince,
                                    const QZPropList *objPropList, QZNameList *nameList, QZStatusList *status);
QZI_EXPORT int QZIGetMultipleEscalations(
    QZIControlStruct *control, QZTimestamp changedSince, const QZNameList *nameList, QZBooleanList *existList,
    QZNameList *escalationNameList, QZEscalationTmList *escalationTmList, QZWorkflowConnectList *workflowConnectList,
    QZUnsignedIntList *enableList, QZQualifierList *queryList, QZFilterActionListList *actionListList,
    QZFilterActionListList *elseListList, QZTextStringList *helpTextList, QZTimestampList *timestampList,
    QZAccessNameList *ownerList, QZAccessNameList *lastChangedList, QZTextStringList *changeDiaryList,
    QZPropListList *objPropListList, QZStatusList *status);
QZI_EXPORT int QZIGetActiveLink(QZIControlStruct *control, const char *name, QZULong32 *order,
                                QZWorkflowConnectStruct *workflowConnect, QZInternalIdList *groupList,
                                QZULong32 *executeMask, QZInternalId *controlField, QZInternalId *focusField,
                                QZULong32 *enable, QZQualifierStruct *query, QZActiveLinkActionList *actionList,
                                QZActiveLinkActionList *elseList, char **helpText, QZTimestamp *timestamp, char *owner,
                                char *lastChanged, char **changeDiary, QZPropList *objPropList,
                                QZULong32 *errorHandlerOptions, char *errorHandlerName, QZStatusList *status);
QZI_EXPORT int QZISetActiveLink(QZIControlStruct *control, const char *name, const char *newName,
                                const QZULong32 *order, const QZWorkflowConnectStruct *workflowConnect,
                                const QZInternalIdList *groupList, const QZULong32 *executeMask,
                                const QZInternalId *controlField, const QZInternalId *focusField,
                                const QZULong32 *enable, const QZQualifierStruct *query,
                                const QZActiveLinkActionList *actionList, const QZActiveLinkActionList *elseList,
                                const char *helpText, const char *owner, const char *changeDiary,
                                const QZPropList *objPropList, const QZULong32 *errorHandlerOptions,
                                const char *errorHandlerName, QZStatusList *status);
QZI_EXPORT int QZICreateActiveLink(QZIControlStruct *control, const char *name, QZULong32 order,
                                   const QZWorkflowConnectStruct *workflowConnect, const QZInternalIdList *groupList,
                                   QZULong32 executeMask, const QZInternalId *controlField,
                                   const QZInternalId *focusField, QZULong32 enable, const QZQualifierStruct *query,
                                   const QZActiveLinkActionList *actionList, const QZActiveLinkActionList *elseList,
                                   const char *helpText, const char *owner, const char *changeDiary,
                                   const QZPropList *objPropList, QZULong32 errorHandlerOptions,
                                   const char *errorHandlerName, QZStatusList *status);
QZI_EXPORT int QZIDeleteActiveLink(QZIControlStruct *control, const char *name, QZULong32 deleteOption,
                                   QZStatusList *status);
QZI_EXPORT int QZIGetListActiveLink(QZIControlStruct *control, const char *schema, QZTimestamp changedSince,
                                    const QZPropList *objPropList, QZNameList *nameList, QZStatusList *status);
QZI_EXPORT int QZIGetMultipleActiveLinks(
    QZIControlStruct *control, QZTimestamp changedSince, const QZNameList *nameList, QZBooleanList *existList,
    QZNameList *linkNameList, QZUnsignedIntList *orderList, QZWorkflowConnectList *workflowConnectList,
    QZInternalIdListList *groupListList, QZUnsignedIntList *executeMaskList, QZInternalIdList *controlFieldList,
    QZInternalIdList *focusFieldList, QZUnsignedIntList *enableList, QZQualifierList *queryList,
    QZActiveLinkActionListList *actionListList, QZActiveLinkActionListList *elseListList,
    QZTextStringList *helpTextList, QZTimestampList *timestampList, QZAccessNameList *ownerList,
    QZAccessNameList *lastChangedList, QZTextStringList *changeDiaryList, QZPropListList *objPropListList,
    QZUnsignedIntList *errorHandlerOptionsList, QZNameList *errorHandlerNameList, QZStatusList *status);

#ifdef __cplusplus
}
#endif

#endif
