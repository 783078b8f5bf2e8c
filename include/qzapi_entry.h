/*
 * qzapi_entry.h - entry, user, server and transaction types of the client API.
 *
 * The structures that entry, user, server-administration and transaction calls
 * exchange: entry lists with their column layout and values, sort orders,
 * decoded status histories and diaries, statistics, users, groups and roles,
 * server and full-text settings, localized-value requests, signals, calendar
 * dates, bulk-transaction results, complex (multi-form) entries, workflow
 * locks and the workflow debugger's location; with their release (FreeQZ*)
 * and deep-copy (CopyQZ*) routines.
 *
 * Every text, array and pointed-to structure reached from a structure belongs
 * to it, comes from the C allocator and is released with the structure's
 * release routine. Copies return 0 or 300 (memory ran out) and leave the
 * destination releasable in every case.
 */
#ifndef QZAPI_ENTRY_H
#define QZAPI_ENTRY_H

#include "qzapi_types.h"
#include "qzapi_qual.h"

QZ_BEGIN_DECLS

/* ------------------------------------------------------------------ */
/* Sort orders                                                          */
/* ------------------------------------------------------------------ */

/* The workflow actions of the qualification header hold a sort list inline,
 * while the types below hold qualifiers: the sort types come first, and the
 * qualification header is included once more after them so that it can
 * complete its action types (it checks QZ_SORT_ASCENDING). */

/* Sort orders of QZSortStruct. */
#define QZ_SORT_ASCENDING  1
#define QZ_SORT_DESCENDING 2

typedef struct QZSortStruct {
  QZInternalId fieldId;
  QZULong32 sortOrder; /* QZ_SORT_ASCENDING or QZ_SORT_DESCENDING */
} QZSortStruct;

typedef struct QZSortList {
  QZULong32 numItems;
  QZSortStruct *sortList;
} QZSortList;

QZ_END_DECLS

#include "qzapi_qual.h"

QZ_BEGIN_DECLS

/* ------------------------------------------------------------------ */
/* Entry lists                                                          */
/* ------------------------------------------------------------------ */

/* Length of the column separator of an entry-list field. */
#define QZ_ENTRYLIST_SEPARATOR_SIZE 10

/* One column of the short description of a listed entry. */
typedef struct QZEntryListFieldStruct {
  QZInternalId fieldId;
  QZULong32 columnWidth; /* characters */
  char separator[QZ_ENTRYLIST_SEPARATOR_SIZE];
} QZEntryListFieldStruct;

typedef struct QZEntryListFieldList {
  QZULong32 numItems;
  QZEntryListFieldStruct *entryListFieldList;
} QZEntryListFieldList;

typedef struct QZEntryListFieldListList {
  QZULong32 numItems;
  QZEntryListFieldList *entryListFieldListList;
} QZEntryListFieldListList;

/* One listed entry: its id and short description. */
typedef struct QZEntryListStruct {
  QZEntryIdList entryId;
  char *shortDesc;
} QZEntryListStruct;

typedef struct QZEntryListList {
  QZULong32 numItems;
  QZEntryListStruct *entryListList;
} QZEntryListList;

/* One listed entry with its values (entryValues may be null). */
typedef struct QZEntryListFieldValueStruct {
  QZEntryIdList entryId;
  QZFieldValueList *entryValues;
} QZEntryListFieldValueStruct;

typedef struct QZEntryListFieldValueList {
  QZULong32 numItems;
  QZEntryListFieldValueStruct *entryListFieldValueList;
} QZEntryListFieldValueList;

/* One opaque block of listed entries. */
typedef struct QZEntryBlockStruct {
  QZULong32 numItems; /* bytes in the block */
  unsigned char *entryBlock;
} QZEntryBlockStruct;

typedef struct QZEntryBlockList {
  QZULong32 numItems;
  QZEntryBlockStruct *entryBlockList;
} QZEntryBlockList;

typedef struct QZSortListList {
  QZULong32 numItems;
  QZSortList *sortListList;
} QZSortListList;

/* ------------------------------------------------------------------ */
/* Status history and diary (decoded)                                   */
/* ------------------------------------------------------------------ */

/* Element n belongs to status value n; an empty user marks a status value
 * the entry never had. */
typedef struct QZStatusHistoryStruct {
  QZAccessNameType user;
  QZTimestamp timeVal;
} QZStatusHistoryStruct;

typedef struct QZStatusHistoryList {
  QZULong32 numItems;
  QZStatusHistoryStruct *statusHistoryList;
} QZStatusHistoryList;

typedef struct QZDiaryStruct {
  QZAccessNameType user;
  QZTimestamp timeVal;
  char *value;
} QZDiaryStruct;

typedef struct QZDiaryList {
  QZULong32 numItems;
  QZDiaryStruct *diaryList;
} QZDiaryList;

/* ------------------------------------------------------------------ */
/* Statistics                                                           */
/* ------------------------------------------------------------------ */

#define QZ_STAT_OP_COUNT   1
#define QZ_STAT_OP_SUM     2
#define QZ_STAT_OP_AVERAGE 3
#define QZ_STAT_OP_MINIMUM 4
#define QZ_STAT_OP_MAXIMUM 5

typedef struct QZStatisticsStruct {
  QZULong32 operation; /* QZ_STAT_OP_* */
  QZFieldValueOrArithStruct operand;
} QZStatisticsStruct;

typedef struct QZStatisticsList {
  QZULong32 numItems;
  QZStatisticsStruct *statisticsList;
} QZStatisticsList;

typedef struct QZStatisticsResultStruct {
  QZValueList groupByValues;
  QZValueStruct result;
} QZStatisticsResultStruct;

typedef struct QZStatisticsResultList {
  QZULong32 numItems;
  QZStatisticsResultStruct *statisticsResultList;
} QZStatisticsResultList;

/* ------------------------------------------------------------------ */
/* Users, groups and roles                                              */
/* ------------------------------------------------------------------ */

/* One user connected to a server. */
typedef struct QZUserInfoStruct {
  QZAccessNameType userName;
  QZTimestamp connectTime;
  QZTimestamp lastAccess;
  QZULong32 defaultNotifyMech;
  char *emailAddr;
} QZUserInfoStruct;

typedef struct QZUserInfoList {
  QZULong32 numItems;
  QZUserInfoStruct *userInfoList;
} QZUserInfoList;

typedef struct QZGroupInfoStruct {
  QZInternalId groupId;
  QZULong32 groupType;     /* 0 none, 1 view, 2 change */
  QZAccessNameList groupName;
  QZULong32 groupCategory; /* 0 regular, 1 dynamic, 2 computed */
} QZGroupInfoStruct;

typedef struct QZGroupInfoList {
  QZULong32 numItems;
  QZGroupInfoStruct *groupInfoList;
} QZGroupInfoList;

typedef struct QZRoleInfoStruct {
  QZInternalId roleId;
  QZNameType roleName;
  QZULong32 roleType; /* 0 none, 1 view, 2 change */
} QZRoleInfoStruct;

typedef struct QZRoleInfoList {
  QZULong32 numItems;
  QZRoleInfoStruct *roleInfoList;
} QZRoleInfoList;

/* ------------------------------------------------------------------ */
/* Server and full-text settings                                        */
/* ------------------------------------------------------------------ */

typedef struct QZServerInfoStruct {
  QZULong32 operation; /* number of a server option */
  QZValueStruct value;
} QZServerInfoStruct;

typedef struct QZServerInfoList {
  QZULong32 numItems;
  QZServerInfoStruct *serverInfoList;
} QZServerInfoList;

typedef struct QZServerInfoRequestList {
  QZULong32 numItems;
  QZULong32 *serverInfoRequestList;
} QZServerInfoRequestList;

/* Full-text setting whose union member is a value list; every other known
 * setting (1, 3 to 6) holds a single value. */
#define QZ_FULLTEXT_INFO_VALUE_LIST 2

typedef struct QZFullTextInfoStruct {
  QZULong32 infoType;
  union {
    QZValueStruct value;
    QZValueList valueList;
  } u;
} QZFullTextInfoStruct;

typedef struct QZFullTextInfoList {
  QZULong32 numItems;
  QZFullTextInfoStruct *fullTextInfoList;
} QZFullTextInfoList;

typedef struct QZFullTextInfoRequestList {
  QZULong32 numItems;
  QZULong32 *fullTextInfoRequestList;
} QZFullTextInfoRequestList;

/* ------------------------------------------------------------------ */
/* Localized values                                                     */
/* ------------------------------------------------------------------ */

/* Position of a message inside a workflow object. */
typedef struct QZLocalizedWorkflowStruct {
  QZLong32 ifElse;
  QZLong32 action;
} QZLocalizedWorkflowStruct;

typedef struct QZLocalizedRequestStruct {
  QZNameType name; /* must not be empty */
  QZULong32 messageType;
  union {
    QZLocalizedWorkflowStruct workflow; /* message types 1 and 2 */
    QZInternalId internalID;            /* message types 5 and 8 */
  } u;
} QZLocalizedRequestStruct;

typedef struct QZLocalizedRequestList {
  QZULong32 numItems;
  QZLocalizedRequestStruct *localizedRequestList;
} QZLocalizedRequestList;

/* ------------------------------------------------------------------ */
/* Signals and dates                                                    */
/* ------------------------------------------------------------------ */

typedef struct QZSignalStruct {
  QZLong32 signalType;
  char *sigArgument;
} QZSignalStruct;

typedef struct QZSignalList {
  QZULong32 numItems;
  QZSignalStruct *signalList;
} QZSignalList;

typedef struct QZDateStruct {
  QZLong32 year;
  QZLong32 month;
  QZLong32 day;
} QZDateStruct;

/* ------------------------------------------------------------------ */
/* Bulk transactions                                                    */
/* ------------------------------------------------------------------ */

#define QZ_BULK_ENTRY_CREATE     1
#define QZ_BULK_ENTRY_SET        2
#define QZ_BULK_ENTRY_DELETE     3
#define QZ_BULK_ENTRY_MERGE      4
#define QZ_BULK_ENTRY_XML_CREATE 5
#define QZ_BULK_ENTRY_XML_SET    6
#define QZ_BULK_ENTRY_XML_DELETE 7

typedef struct QZEntryReturn {
  QZEntryIdType entryId;
  QZStatusList status;
} QZEntryReturn;

typedef struct QZXMLEntryReturn {
  char *outputDoc;
  QZStatusList status;
} QZXMLEntryReturn;

typedef struct QZBulkEntryReturn {
  QZULong32 entryCallType; /* QZ_BULK_ENTRY_* */
  union {
    QZEntryReturn createEntryRet;
    QZStatusList setEntryRet;
    QZStatusList deleteEntryRet;
    QZEntryReturn mergeEntryRet;
    QZXMLEntryReturn xmlCreateEntryRet;
    QZXMLEntryReturn xmlSetEntryRet;
    QZStatusList xmlDeleteEntryRet;
  } u;
} QZBulkEntryReturn;

typedef struct QZBulkEntryReturnList {
  QZULong32 numItems;
  QZBulkEntryReturn *bulkEntryReturnList;
} QZBulkEntryReturnList;

/* ------------------------------------------------------------------ */
/* Complex entries (one document stored as entries of several forms)    */
/* ------------------------------------------------------------------ */

struct QZComplexEntryCreate;
struct QZComplexEntrySet;
struct QZComplexEntryService;
struct QZComplexEntryGetIn;
struct QZComplexEntryGetOut;
struct QZComplexEntryServiceOut;

typedef struct QZComplexEntryCreateList {
  QZULong32 numItems;
  struct QZComplexEntryCreate *complexEntryCreateList;
} QZComplexEntryCreateList;

/* One entry to create. `parent` is a back reference, never owned. */
typedef struct QZComplexEntryCreate {
  QZNameType schema;
  QZServerNameType server;
  QZInternalId keyId;
  struct QZComplexEntryCreate *parent;
  QZComplexEntryCreateList childList;
  QZFieldValueList fieldList;
  QZInternalId keyFieldId;
  QZValueStruct keyValue;
  QZInternalId secondKeyFieldId;
  QZValueStruct secondKeyValue;
  QZEntryIdType entryId;
} QZComplexEntryCreate;

typedef struct QZComplexEntrySetList {
  QZULong32 numItems;
  struct QZComplexEntrySet *complexEntrySetList;
} QZComplexEntrySetList;

/* One entry to modify. `parent` is a back reference, never owned. */
typedef struct QZComplexEntrySet {
  QZNameType schema;
  QZServerNameType server;
  QZInternalId keyFieldId;
  QZValueStruct keyValue;
  QZInternalId secondKeyFieldId;
  QZValueStruct secondKeyValue;
  QZInternalId keyId;
  struct QZComplexEntrySet *parent;
  QZComplexEntrySetList childList;
  QZFieldValueList fieldList;
} QZComplexEntrySet;

typedef struct QZComplexEntryServiceList {
  QZULong32 numItems;
  struct QZComplexEntryService *complexEntryServiceList;
} QZComplexEntryServiceList;

/* One entry of a service call. `parent` is a back reference, never owned. */
typedef struct QZComplexEntryService {
  QZNameType schema;
  QZServerNameType server;
  QZInternalId keyFieldId;
  QZValueStruct keyValue;
  QZInternalId secondKeyFieldId;
  QZValueStruct secondKeyValue;
  QZInternalId keyId;
  struct QZComplexEntryService *parent;
  QZComplexEntryServiceList childList;
  QZFieldValueList fieldList;
} QZComplexEntryService;

typedef struct QZComplexEntryGetInList {
  QZULong32 numItems;
  struct QZComplexEntryGetIn *complexEntryGetInList;
} QZComplexEntryGetInList;

/* One level of a complex read. */
typedef struct QZComplexEntryGetIn {
  QZQualifierStruct qualifier;
  QZNameType docMappingName;
  QZNameType portName;
  QZNameType operation;
  QZNameType inputMapping;
  QZNameType outputMapping;
  QZNameType formName;
  QZULong32 mapType;
  QZInternalId primaryKeyId;
  QZInternalId distinguishingKeyId;
  QZInternalId foreignKeyId;
  QZInternalIdList fieldIdList;
  QZComplexEntryGetInList childList;
} QZComplexEntryGetIn;

typedef struct QZComplexEntryGetOutList {
  QZULong32 numItems;
  struct QZComplexEntryGetOut *complexEntryGetOutList;
} QZComplexEntryGetOutList;

/* One entry read, with one result list per child level. */
typedef struct QZComplexEntryGetOut {
  QZEntryIdList entryId;
  QZFieldValueList fieldList;
  QZULong32 numNested;
  QZComplexEntryGetOutList *nested;
} QZComplexEntryGetOut;

typedef struct QZComplexEntryServiceOutList {
  QZULong32 numItems;
  struct QZComplexEntryServiceOut *complexEntryServiceOutList;
} QZComplexEntryServiceOutList;

typedef struct QZComplexEntryServiceOut {
  QZEntryIdList entryId;
  QZFieldValueList fieldList;
  QZULong32 numNested;
  QZComplexEntryServiceOutList *nested;
} QZComplexEntryServiceOut;

/* setType and documentType of QZComplexEntryOptions. */
#define QZ_COMPLEX_SET_ALL       1 /* "setAll" */
#define QZ_COMPLEX_SET_FIRST     2 /* "setFirst" */
#define QZ_COMPLEX_DOC_FULL      1 /* "full" */
#define QZ_COMPLEX_DOC_PARTIAL   2 /* "partial" */

typedef struct QZComplexEntryOptions {
  QZLong32 maxReturnEntries;
  QZLong32 startAtEntry;
  QZLong32 setType;
  QZLong32 documentType;
  QZLong32 reservedOption;
  QZInternalIdList idList;
} QZComplexEntryOptions;

/* infoType of QZXMLValueInfoStruct. */
#define QZ_XML_VALUE_INFO_USER     1
#define QZ_XML_VALUE_INFO_PASSWORD 2
#define QZ_XML_VALUE_INFO_TYPE     3

typedef struct QZXMLValueInfoStruct {
  QZULong32 infoType;
  QZValueStruct value;
} QZXMLValueInfoStruct;

typedef struct QZXMLValueInfoList {
  QZULong32 numItems;
  QZXMLValueInfoStruct *xMLValueInfoList;
} QZXMLValueInfoList;

/* ------------------------------------------------------------------ */
/* Workflow locks and the workflow debugger                             */
/* ------------------------------------------------------------------ */

typedef struct QZWorkflowLockStruct {
  QZLong32 lockType; /* bit set; 0 unlocked */
  QZPasswordType lockKey;
} QZWorkflowLockStruct;

/* Stages of QZWfdCurrentLocation. */
#define QZ_WFD_STAGE_IDLE       0
#define QZ_WFD_STAGE_BUSY       1
#define QZ_WFD_STAGE_PRE_API    2
#define QZ_WFD_STAGE_PRE_QUAL   3
#define QZ_WFD_STAGE_PHASE1     4
#define QZ_WFD_STAGE_PHASE2     5
#define QZ_WFD_STAGE_PHASE3     6
#define QZ_WFD_STAGE_ESCALATION 7
#define QZ_WFD_STAGE_CMDB       8
#define QZ_WFD_STAGE_POST_API   9

/* Where a debugged server stands. */
typedef struct QZWfdCurrentLocation {
  char *apiName;
  char *schemaName;
  QZEntryIdList entryId;
  char *filterName;
  QZULong32 stage;
  QZBoolean elseArm;
  QZULong32 actionNumber;
  char *actionText;
  QZBoolean deferred;
} QZWfdCurrentLocation;

/* ------------------------------------------------------------------ */
/* Release routines                                                     */
/* ------------------------------------------------------------------ */

QZ_EXPORT void FreeQZEntryListFieldList(QZEntryListFieldList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZEntryListFieldListList(QZEntryListFieldListList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZEntryListList(QZEntryListList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZEntryListFieldValueStruct(QZEntryListFieldValueStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZEntryListFieldValueList(QZEntryListFieldValueList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZEntryBlockStruct(QZEntryBlockStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZEntryBlockList(QZEntryBlockList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZSortList(QZSortList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZSortListList(QZSortListList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZStatusHistoryList(QZStatusHistoryList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZDiaryList(QZDiaryList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZStatisticsList(QZStatisticsList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZStatisticsResultList(QZStatisticsResultList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZUserInfoList(QZUserInfoList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZGroupInfoList(QZGroupInfoList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZRoleInfoList(QZRoleInfoList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZServerInfoList(QZServerInfoList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZServerInfoRequestList(QZServerInfoRequestList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZFullTextInfoList(QZFullTextInfoList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZFullTextInfoRequestList(QZFullTextInfoRequestList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZLocalizedRequestList(QZLocalizedRequestList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZSignalList(QZSignalList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZBulkEntryReturn(QZBulkEntryReturn *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZBulkEntryReturnList(QZBulkEntryReturnList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZComplexEntryCreate(QZComplexEntryCreate *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZComplexEntryCreateList(QZComplexEntryCreateList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZComplexEntrySet(QZComplexEntrySet *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZComplexEntrySetList(QZComplexEntrySetList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZComplexEntryService(QZComplexEntryService *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZComplexEntryServiceList(QZComplexEntryServiceList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZComplexEntryGetIn(QZComplexEntryGetIn *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZComplexEntryGetInList(QZComplexEntryGetInList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZComplexEntryGetOut(QZComplexEntryGetOut *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZComplexEntryGetOutList(QZComplexEntryGetOutList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZComplexEntryServiceOut(QZComplexEntryServiceOut *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZComplexEntryServiceOutList(QZComplexEntryServiceOutList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZWfdCurrentLocation(QZWfdCurrentLocation *value, QZBoolean freeItself);

/* ------------------------------------------------------------------ */
/* Deep copies                                                          */
/* ------------------------------------------------------------------ */

QZ_EXPORT int CopyQZSortList(QZSortList *destination, const QZSortList *source);
QZ_EXPORT int CopyQZEntryListFieldList(QZEntryListFieldList *destination, const QZEntryListFieldList *source);
QZ_EXPORT int CopyQZServerInfoRequestList(QZServerInfoRequestList *destination,
                                          const QZServerInfoRequestList *source);
QZ_EXPORT int CopyQZEntryListFieldValueList(QZEntryListFieldValueList *destination,
                                            const QZEntryListFieldValueList *source);

/* Deep copies of the other entry, user, server and transaction types, in the
 * same form and with the same results. */
QZ_EXPORT int CopyQZEntryListFieldListList(QZEntryListFieldListList *destination,
                                           const QZEntryListFieldListList *source);
QZ_EXPORT int CopyQZEntryListList(QZEntryListList *destination, const QZEntryListList *source);
QZ_EXPORT int CopyQZEntryListFieldValueStruct(QZEntryListFieldValueStruct *destination,
                                              const QZEntryListFieldValueStruct *source);
QZ_EXPORT int CopyQZEntryBlockStruct(QZEntryBlockStruct *destination, const QZEntryBlockStruct *source);
QZ_EXPORT int CopyQZEntryBlockList(QZEntryBlockList *destination, const QZEntryBlockList *source);
QZ_EXPORT int CopyQZSortListList(QZSortListList *destination, const QZSortListList *source);
QZ_EXPORT int CopyQZStatusHistoryList(QZStatusHistoryList *destination, const QZStatusHistoryList *source);
QZ_EXPORT int CopyQZDiaryList(QZDiaryList *destination, const QZDiaryList *source);
QZ_EXPORT int CopyQZStatisticsList(QZStatisticsList *destination, const QZStatisticsList *source);
QZ_EXPORT int CopyQZStatisticsResultList(QZStatisticsResultList *destination,
                                         const QZStatisticsResultList *source);
QZ_EXPORT int CopyQZUserInfoList(QZUserInfoList *destination, const QZUserInfoList *source);
QZ_EXPORT int CopyQZGroupInfoList(QZGroupInfoList *destination, const QZGroupInfoList *source);
QZ_EXPORT int CopyQZRoleInfoList(QZRoleInfoList *destination, const QZRoleInfoList *source);
QZ_EXPORT int CopyQZServerInfoList(QZServerInfoList *destination, const QZServerInfoList *source);
QZ_EXPORT int CopyQZFullTextInfoList(QZFullTextInfoList *destination, const QZFullTextInfoList *source);
QZ_EXPORT int CopyQZFullTextInfoRequestList(QZFullTextInfoRequestList *destination,
                                            const QZFullTextInfoRequestList *source);
QZ_EXPORT int CopyQZLocalizedRequestList(QZLocalizedRequestList *destination,
                                         const QZLocalizedRequestList *source);
QZ_EXPORT int CopyQZSignalList(QZSignalList *destination, const QZSignalList *source);
QZ_EXPORT int CopyQZBulkEntryReturn(QZBulkEntryReturn *destination, const QZBulkEntryReturn *source);
QZ_EXPORT int CopyQZBulkEntryReturnList(QZBulkEntryReturnList *destination, const QZBulkEntryReturnList *source);
QZ_EXPORT int CopyQZComplexEntryCreate(QZComplexEntryCreate *destination, const QZComplexEntryCreate *source);
QZ_EXPORT int CopyQZComplexEntryCreateList(QZComplexEntryCreateList *destination,
                                           const QZComplexEntryCreateList *source);
QZ_EXPORT int CopyQZComplexEntrySet(QZComplexEntrySet *destination, const QZComplexEntrySet *source);
QZ_EXPORT int CopyQZComplexEntrySetList(QZComplexEntrySetList *destination, const QZComplexEntrySetList *source);
QZ_EXPORT int CopyQZComplexEntryService(QZComplexEntryService *destination, const QZComplexEntryService *source);
QZ_EXPORT int CopyQZComplexEntryServiceList(QZComplexEntryServiceList *destination,
                                            const QZComplexEntryServiceList *source);
QZ_EXPORT int CopyQZComplexEntryGetIn(QZComplexEntryGetIn *destination, const QZComplexEntryGetIn *source);
QZ_EXPORT int CopyQZComplexEntryGetInList(QZComplexEntryGetInList *destination,
                                          const QZComplexEntryGetInList *source);
QZ_EXPORT int CopyQZComplexEntryGetOut(QZComplexEntryGetOut *destination, const QZComplexEntryGetOut *source);
QZ_EXPORT int CopyQZComplexEntryGetOutList(QZComplexEntryGetOutList *destination,
                                           const QZComplexEntryGetOutList *source);
QZ_EXPORT int CopyQZComplexEntryServiceOut(QZComplexEntryServiceOut *destination,
                                           const QZComplexEntryServiceOut *source);
QZ_EXPORT int CopyQZComplexEntryServiceOutList(QZComplexEntryServiceOutList *destination,
                                               const QZComplexEntryServiceOutList *source);
QZ_EXPORT int CopyQZWfdCurrentLocation(QZWfdCurrentLocation *destination, const QZWfdCurrentLocation *source);

QZ_END_DECLS

#endif
