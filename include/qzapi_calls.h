/*
 * qzapi_calls.h - API calls that reach the server, as the client-side
 * services of the library call them.
 *
 * Every call takes the caller's control record first and a status list last
 * and returns the highest message type of that list: 0 OK, 1 warning,
 * 2 error, 3 fatal (also when the control record has no session), 4 when the
 * status-list pointer itself is missing. Lists, menus and texts handed back
 * are owned by the caller and released with the release routines of the kit
 * (texts with free). Output parameters are cleared before the arguments are
 * checked. C99 and C++ compatible.
 */
#ifndef QZAPI_CALLS_H
#define QZAPI_CALLS_H

#include <stdio.h>

#include "qzapi_types.h"
#include "qzapi_qual.h"
#include "qzapi_defs.h"
#include "qzapi_entry.h"

QZ_BEGIN_DECLS

/* ---- entries ---- */

/* The entries of `schema` that match `qualifier`: entry ids with a short
 * description. `getListFields` may be null (the form's own list fields),
 * `sortList` null (no sort); maxRetrieve 0 means no limit. `numMatches` is
 * optional. */
QZ_EXPORT int QZGetListEntry(QZControlStruct *control, const char *schema,
                             const QZQualifierStruct *qualifier,
                             const QZEntryListFieldList *getListFields,
                             const QZSortList *sortList, QZULong32 firstRetrieve,
                             QZULong32 maxRetrieve, QZBoolean useLocale,
                             QZEntryListList *entryList, QZULong32 *numMatches,
                             QZStatusList *status);

/* Entries with the values of the listed fields, decoded from the compressed
 * text the server answers in one or more replies. Arguments as for
 * QZGetListEntry; `entryList` is required. */
QZ_EXPORT int QZGetListEntryWithFields(QZControlStruct *control, const char *schema,
                                       const QZQualifierStruct *qualifier,
                                       const QZEntryListFieldList *getListFields,
                                       const QZSortList *sortList, QZULong32 firstRetrieve,
                                       QZULong32 maxRetrieve, QZBoolean useLocale,
                                       QZEntryListFieldValueList *entryList,
                                       QZULong32 *numMatches, QZStatusList *status);

/* The first entry a search finds, with the listed fields; `entryList` is
 * required. */
QZ_EXPORT int QZGetOneEntryWithFields(QZControlStruct *control, const char *schema,
                                      const QZQualifierStruct *qualifier,
                                      const QZEntryListFieldList *getListFields,
                                      const QZSortList *sortList, QZBoolean useLocale,
                                      QZEntryListFieldValueList *entryList,
                                      QZULong32 *numMatches, QZStatusList *status);

/* A statistic (1 count, 2 sum, 3 average, 4 minimum, 5 maximum) of `target`
 * over the matching entries, grouped by the fields of `groupByList` (may be
 * null); `results` is required. */
QZ_EXPORT int QZGetEntryStatistics(QZControlStruct *control, const char *schema,
                                   const QZQualifierStruct *qualifier,
                                   const QZFieldValueOrArithStruct *target, QZULong32 statistic,
                                   const QZInternalIdList *groupByList,
                                   QZStatisticsResultList *results, QZStatusList *status);

/* The values of the listed fields of one entry (`idList` null: every field);
 * `fieldList` null asks for nothing back. A null entry id list returns 0. */
QZ_EXPORT int QZGetEntry(QZControlStruct *control, const char *schema,
                         const QZEntryIdList *entryId, const QZInternalIdList *idList,
                         QZFieldValueList *fieldList, QZStatusList *status);

/* Creates an entry of `schema` from `fieldList` (null: no values); the new
 * entry's id goes to `entryId` when given. Attachments named by file are
 * read and compressed, password fields protected, before anything is sent.
 * Inside a bulk-entry transaction the request is queued instead and
 * `entryId` stays empty. */
QZ_EXPORT int QZCreateEntry(QZControlStruct *control, const char *schema,
                            QZFieldValueList *fieldList, QZEntryIdType entryId,
                            QZStatusList *status);
/* Changes the listed fields of an entry. No values, or a null entry id
 * list, returns 0 without a remote call. `getTime` (when the caller read
 * the entry, 0 none) and `setOption` go to the server unchanged. */
QZ_EXPORT int QZSetEntry(QZControlStruct *control, const char *schema,
                         const QZEntryIdList *entryId, QZFieldValueList *fieldList,
                         QZTimestamp getTime, QZULong32 setOption, QZStatusList *status);
/* Deletes an entry; `deleteOption` goes to the server unchanged. */
QZ_EXPORT int QZDeleteEntry(QZControlStruct *control, const char *schema,
                            const QZEntryIdList *entryId, QZULong32 deleteOption,
                            QZStatusList *status);
/* Stores an entry that brings its own id; `mergeType` says what the server
 * does when the id exists (1 error, 2 new id, 3 overwrite, 4 merge). */
QZ_EXPORT int QZMergeEntry(QZControlStruct *control, const char *schema,
                           QZFieldValueList *fieldList, QZULong32 mergeType,
                           QZEntryIdType entryId, QZStatusList *status);

/* ---- entry reads and entry blocks ---- */

/* A search answered in one reply as compressed blocks of `rowsPerBlock`
 * entries each; `entryBlockList` is required (release it with
 * FreeQZEntryBlockList), the two counts are optional. */
QZ_EXPORT int QZGetListEntryBlocks(QZControlStruct *control, const char *schema,
                                   const QZQualifierStruct *qualifier,
                                   const QZEntryListFieldList *getListFields,
                                   const QZSortList *sortList, QZULong32 rowsPerBlock,
                                   QZULong32 firstRetrieve, QZULong32 maxRetrieve,
                                   QZBoolean useLocale, QZEntryBlockList *entryBlockList,
                                   QZULong32 *numReturnedRows, QZULong32 *numMatches,
                                   QZStatusList *status);
/* Opens block `blockNumber` (from 0) of a block list into `entryList`;
 * local, no session needed. */
QZ_EXPORT int QZGetEntryBlock(const QZEntryBlockList *entryBlockList, QZULong32 blockNumber,
                              QZEntryListFieldValueList *entryList, QZStatusList *status);

/* The values of several entries by id. `existList` (required) gets one
 * flag per entry id list; `fieldLists` (null: only the flags) one value
 * list per entry, with the fields of `idList` (null: every field). */
QZ_EXPORT int QZGetMultipleEntries(QZControlStruct *control, const char *schema,
                                   const QZEntryIdListList *entryIds, const QZInternalIdList *idList,
                                   QZBooleanList *existList, QZFieldValueListList *fieldLists,
                                   QZStatusList *status);
/* Runs the form's service workflow on `fieldList` (may be null) for the
 * entry `entryId` (may be null or empty) and returns the fields of
 * `idList` in `fieldListOut` (null: nothing back). */
QZ_EXPORT int QZServiceEntry(QZControlStruct *control, const char *schema,
                             const QZEntryIdList *entryId, const QZFieldValueList *fieldList,
                             const QZInternalIdList *idList, QZFieldValueList *fieldListOut,
                             QZStatusList *status);
/* The contents of attachment field `fieldId` of an entry: written to the
 * file named by `loc` (locType 1) or returned in its buffer (locType 2;
 * release it with free). */
QZ_EXPORT int QZGetEntryBLOB(QZControlStruct *control, const char *schema,
                             const QZEntryIdList *entryId, QZInternalId fieldId, QZLocStruct *loc,
                             QZStatusList *status);

/* One search over the forms of `queryFromList` joined together (servers of
 * protocol 14 only; older servers refuse it with 288 before anything is
 * sent). Rows of the fields of `getListFields`, each named by its form's
 * alias; `qualifier` and `sortList` may be null; `entryList` is required
 * (release it with FreeQZMultiSchemaFieldValueListList). */
QZ_EXPORT int QZGetListEntryWithMultiSchemaFields(
    QZControlStruct *control, const QZMultiSchemaQueryFromList *queryFromList,
    const QZMultiSchemaFieldIdList *getListFields, const QZMultiSchemaQualifierStruct *qualifier,
    const QZMultiSchemaSortList *sortList, QZULong32 firstRetrieve, QZULong32 maxRetrieve,
    QZBoolean useLocale, QZMultiSchemaFieldValueListList *entryList, QZULong32 *numMatches,
    QZStatusList *status);

/* Parses a qualification text for `schema` into `qualifier` (required;
 * release it with FreeQZQualifierStruct). Field labels are those of the
 * view labelled `displayTag` (null: the form's default view). A text of
 * blanks only gives an empty qualifier and 0. */
QZ_EXPORT int QZLoadQZQualifierStruct(QZControlStruct *control, const char *schema,
                                      const char *displayTag, const char *qualText,
                                      QZQualifierStruct *qualifier, QZStatusList *status);

/* ---- session variables and settings ---- */

/* Session variables. The configuration calls take 1 to 9 and the client id
 * (get also 10 and 11); the variable calls take every id here. */
#define QZ_SESS_RESPONSE_SIZE 1
#define QZ_SESS_TIMEOUT_NORMAL 2
#define QZ_SESS_TIMEOUT_LONG 3
#define QZ_SESS_TIMEOUT_XLONG 4
#define QZ_SESS_RPC_PROGRAM 5
#define QZ_SESS_CONTROL_CACHE_ID 6
#define QZ_SESS_API_CLIENT_TYPE 7
#define QZ_SESS_VUI_TYPE 8
#define QZ_SESS_THREAD_FLAG 9
#define QZ_SESS_COMMAND_LOG_NAME 10
#define QZ_SESS_RESULT_LOG_NAME 11
#define QZ_SESS_FIRST_CONTACT_RETRY 1955
#define QZ_SESS_LAST_COUNT 1956
#define QZ_SESS_LAST_ENTRY_ID 1957
#define QZ_SESS_PROGRAM_GIVEN 1958
#define QZ_SESS_CALLER_POINTER 1959
#define QZ_SESS_CLIENT_ID 1960
/* 1 refuses any fall-back to clear text, 0 allows it, -1 follows the
 * environment (QZREQUIREENCRYPTION); read back the same way. */
#define QZ_SESS_REQUIRE_ENCRYPTION 1961
/* 1 refuses to send the password in a form weaker than a version-12
 * server takes (servers of protocol 11 and older): such a call fails with
 * error 9023 and nothing is sent. The same holds for password values
 * (field 102 of entry writes, the server's password settings, the group
 * list's password), which servers before protocol 10 take scrambled. 0
 * (the default) allows it. */
#define QZ_SESS_REFUSE_OLD_PASSWORD_FORM 1962

/* The data type a read of QZ_SESS_CALLER_POINTER gives: the value's first
 * pointer-sized bytes hold what was set. */
#ifndef QZ_DATA_TYPE_PTR
#define QZ_DATA_TYPE_PTR 50
#endif

/* Sets a session variable; the value must bring the variable's type (the
 * thread flag 0 or 1 only). 2 without a message for a refused id or type. */
QZ_EXPORT int QZSetSessionVariable(QZControlStruct *control, QZULong32 variableId,
                                   const QZValueStruct *value, QZStatusList *status);
/* Reads a session variable into `value`; texts are new and the caller's
 * (null for a log name not kept). */
QZ_EXPORT int QZGetSessionVariable(QZControlStruct *control, QZULong32 variableId,
                                   QZValueStruct *value, QZStatusList *status);
/* The public forms of the two above: an id they do not take gives 8948. */
QZ_EXPORT int QZSetSessionConfiguration(QZControlStruct *control, QZULong32 variableId,
                                        const QZValueStruct *value, QZStatusList *status);
QZ_EXPORT int QZGetSessionConfiguration(QZControlStruct *control, QZULong32 variableId,
                                        QZValueStruct *value, QZStatusList *status);
/* The catalog text of a message number in a new 256-byte buffer the caller
 * frees; null without memory. Needs no session. */
QZ_EXPORT char *QZGetTextForErrorMessage(int messageNumber);
/* The log types the server returns with every call (0 none, 1 SQL,
 * 2 filter, 16 API) and where they go (bit 1 the caller's open `file`,
 * bit 2 kept in the status list). Returns 0. */
QZ_EXPORT int QZSetLogging(QZControlStruct *control, int logTypeMask, int whereToWrite, FILE *file,
                           QZStatusList *status);

/* Asks the server to cancel what the caller's session is doing. A call in
 * progress on the same session from another thread finishes first: calls
 * on one session run one at a time. */
QZ_EXPORT int QZCancel(QZControlStruct *control, QZStatusList *status);

/* Sends signals to the server; the list is required (122 when missing or
 * empty), its types and arguments go unchanged. */
QZ_EXPORT int QZSignal(QZControlStruct *control, const QZSignalList *signalList,
                       QZStatusList *status);

/* What changed since a client cached `form`: given the caller's three most
 * recent times, the form's last change, its active links and how many
 * changed, the menus and guides changed since (name lists the caller
 * releases), and when groups and users last changed. Every output is
 * optional and cleared first. */
QZ_EXPORT int QZValidateFormCache(QZControlStruct *control, const char *form,
                                  QZTimestamp mostRecentActLink, QZTimestamp mostRecentMenu,
                                  QZTimestamp mostRecentGuide, QZTimestamp *formLastModified,
                                  int *numActLinkOnForm, int *numActLinkSince,
                                  QZNameList *menuSinceList, QZTimestamp *groupsLastChanged,
                                  QZTimestamp *userLastChanged, QZNameList *guideSinceList,
                                  QZStatusList *status);

/* ---- bulk-entry transactions ----
 * Between begin and end, QZCreateEntry, QZSetEntry, QZDeleteEntry and
 * QZMergeEntry (and the XML entry writes) are queued in the session instead
 * of sent; every other call goes to the server at once. */

/* Opens the session's transaction; one already open gives 9710 and keeps
 * its queue. */
QZ_EXPORT int QZBeginBulkEntryTransaction(QZControlStruct *control, QZStatusList *status);
/* Ends it: action 1 sends the queue as one call and gives one result per
 * queued operation in `results` (optional; release it with
 * FreeQZBulkEntryReturnList), action 2 discards the queue. An empty queue
 * just closes the transaction. Another action on a non-empty queue gives
 * 9712; no open transaction gives 9711. A send that fails before the
 * request leaves the client keeps the transaction open with its queue. */
QZ_EXPORT int QZEndBulkEntryTransaction(QZControlStruct *control, QZULong32 action,
                                        QZBulkEntryReturnList *results, QZStatusList *status);

/* ---- users and groups ---- */

/* The groups of the named user (`userName` null: all groups); a given
 * password is protected for the server before it is sent. */
QZ_EXPORT int QZGetListGroup(QZControlStruct *control, const char *userName,
                             const char *password, QZGroupInfoList *groupList,
                             QZStatusList *status);
/* The users of one kind: 0 the caller, 1 registered, 2 current, 3 invalid,
 * 4 application users (above 4: refused with 235). */
QZ_EXPORT int QZGetListUser(QZControlStruct *control, QZULong32 userListType,
                            QZTimestamp changedSince, QZUserInfoList *userList,
                            QZStatusList *status);
/* Whether the caller's user is an administrator, a sub-administrator, a
 * customizing user; each flag is optional. */
QZ_EXPORT int QZVerifyUser(QZControlStruct *control, QZBoolean *adminFlag,
                           QZBoolean *subAdminFlag, QZBoolean *customFlag,
                           QZStatusList *status);
/* Tells each server of the session that `userName` is no longer current. */
QZ_EXPORT int XQZReleaseCurrentUser(QZControlStruct *control, const char *userName,
                                    QZStatusList *status);

/* Name of the embedding program's own server (empty by default); the user
 * and group records below are sent as coming from it, or else from the
 * local host name. The library never writes it. */
QZ_EXPORT extern char serverName[256];

/* User and group records created and deleted on a server through a session
 * of their own (TCP port 0: the server's default). No control record is
 * needed; nothing of the session is left when they return. */
QZ_EXPORT int QZCreateUser(const char *server, int tcpPort, const char *entryId,
                           const char *userName, const char *password,
                           const char *emailAddress, const QZInternalIdList *groupIdList,
                           QZULong32 notifyMechanism, const char *authAliasName,
                           const char *authAliasString, QZStatusList *status);
QZ_EXPORT int QZDeleteUser(const char *server, int tcpPort, const char *entryId,
                           const char *userName, QZStatusList *status);
QZ_EXPORT int QZCreateGroup(const char *server, int tcpPort, const char *entryId,
                            const char *groupName, QZInternalId groupId, QZLong32 groupType,
                            QZLong32 groupCategory, const char *groupQualification,
                            QZULong32 attribute1, QZULong32 attribute2, QZStatusList *status);
QZ_EXPORT int QZDeleteGroup(const char *server, int tcpPort, const char *entryId,
                            const char *groupName, QZStatusList *status);

/* ---- server administration and information ---- */

/* The listed server-information items; an answer above 1 leaves the list
 * empty. */
QZ_EXPORT int QZGetServerInfo(QZControlStruct *control,
                              const QZServerInfoRequestList *requestList,
                              QZServerInfoList *serverInfo, QZStatusList *status);

/* Runs an SQL command on the server's database: one value list per row.
 * maxRetrieve 0 means no limit; `numMatches` is optional. */
QZ_EXPORT int QZGetListSQL(QZControlStruct *control, const char *sqlCommand,
                           QZULong32 maxRetrieve, QZValueListList *valueListList,
                           QZULong32 *numMatches, QZStatusList *status);

/* The server expands a server-side menu definition into `menu` (of any menu
 * type; its type is set to none first). */
QZ_EXPORT int QZExpandSSMenu(QZControlStruct *control, const QZCharMenuSSStruct *ssMenu,
                             QZCharMenuStruct *menu, QZStatusList *status);

/* The server expands a data-dictionary menu definition into `menu`. */
QZ_EXPORT int QZExpandDDMenu(QZControlStruct *control, const QZCharMenuStruct *ddMenu,
                             QZCharMenuStruct *menu, QZStatusList *status);

/* ---- server list, processes, localized values, settings, dates ---- */

/* The network-directory lookup of servers: not offered; always 0 and the
 * list is left as it is. */
QZ_EXPORT QZBoolean QZGetNISList(QZServerNameList *serverList);

/* The servers named in the client's configuration file ($QZCONFIGDIR/qz,
 * else conf/qz): one per line whose name is followed by a blank or tab and
 * a rest that mentions "QZ"; read anew on every call. */
QZ_EXPORT int QZGetListServer(QZControlStruct *control, QZServerNameList *serverList,
                              QZStatusList *status);

/* Runs a command on the server's host; both outputs optional (the output
 * text is new and the caller's). */
QZ_EXPORT int QZExecuteProcess(QZControlStruct *control, const char *command, int *returnStatus,
                               char **returnString, QZStatusList *status);

/* A localized text of the server (value and time stamp optional). Message
 * type 0 of the names "90" to "94" is answered here, without a call. */
QZ_EXPORT int QZGetLocalizedValue(QZControlStruct *control, const QZLocalizedRequestStruct *request,
                                  QZValueStruct *localizedValue, QZTimestamp *timestamp,
                                  QZStatusList *status);
/* One value and one time stamp per request (both lists optional). */
QZ_EXPORT int QZGetMultipleLocalizedValues(QZControlStruct *control,
                                           const QZLocalizedRequestList *requests,
                                           QZValueList *localizedValues, QZTimestampList *timestamps,
                                           QZStatusList *status);

/* The full-text search settings asked for, and changes to them. */
QZ_EXPORT int QZGetFullTextInfo(QZControlStruct *control, const QZFullTextInfoRequestList *requests,
                                QZFullTextInfoList *info, QZStatusList *status);
QZ_EXPORT int QZSetFullTextInfo(QZControlStruct *control, const QZFullTextInfoList *info,
                                QZStatusList *status);

/* Changes server settings. Password settings are sent in their protected
 * form, made in a copy: the caller's list is never changed. */
QZ_EXPORT int QZSetServerInfo(QZControlStruct *control, const QZServerInfoList *info,
                              QZStatusList *status);

/* The server statistics asked for (the output optional). */
QZ_EXPORT int QZGetServerStatistics(QZControlStruct *control, const QZServerInfoRequestList *requests,
                                    QZServerInfoList *statistics, QZStatusList *status);

/* The server's text of a kind about a definition object; `textOut` is new
 * and the caller's. */
QZ_EXPORT int XQZGetStructureText(QZControlStruct *control, QZULong32 textType, QZULong32 objectType,
                                  const char *objectName, QZInternalId objectId, const char *text,
                                  char **textOut, QZStatusList *status);

/* Calendar date to Julian day number and back, without a session (the
 * Gregorian calendar from 1582-10-15, day 2299161; the Julian before). */
QZ_EXPORT int QZDateToJulianDate(QZControlStruct *control, const QZDateStruct *date, int *julianDate,
                                 QZStatusList *status);
QZ_EXPORT int QZJulianDateToDate(QZControlStruct *control, int julianDate, QZDateStruct *date,
                                 QZStatusList *status);

/* ---- client-managed transactions (servers of protocol 14) ---- */

/* Opens a transaction on the control record's server: every later call to
 * that server runs inside it until it is ended or removed, or an entry call
 * fails. `handle` gets the server's handle as a new text (release it with
 * free; null when the server gave none). None of the four calls empties the
 * status list first. */
QZ_EXPORT int QZBeginClientManagedTransaction(QZControlStruct *control, char **handle,
                                              QZStatusList *status);
/* Ends the open transaction with `action` (1 commit, 2 roll back) and
 * forgets it; a call that does not reach the server keeps it. */
QZ_EXPORT int QZEndClientManagedTransaction(QZControlStruct *control, QZULong32 action,
                                            QZStatusList *status);
/* Adopts a handle obtained elsewhere (at most 128 bytes) as the server's
 * open transaction; no server call. */
QZ_EXPORT int QZSetClientManagedTransaction(QZControlStruct *control, const char *handle,
                                            QZStatusList *status);
/* Forgets the open transaction without telling the server. */
QZ_EXPORT int QZRemoveClientManagedTransaction(QZControlStruct *control, QZStatusList *status);

/* ---- definition objects ---- */

/* The contents of a file on the server, as one NUL-terminated text (null
 * when the file is empty or on error); release it with free. */
QZ_EXPORT int XQZExportFile(QZControlStruct *control, const char *fileName, char **buffer,
                            QZStatusList *status);

/* The items the server computes for a query menu definition. */
QZ_EXPORT int XQZExpandQueryMenu(QZControlStruct *control,
                                 const QZCharMenuQueryStruct *queryMenu,
                                 QZCharMenuList *menuItems, QZStatusList *status);

/* Support files of a definition object, addressed by file type (0 or 1; 1 an
 * external report), object name, secondary id (0 when not needed) and file
 * id. QZSetSupportFile reads the whole open stream (from its start) and
 * stores it; it neither opens nor closes the stream. */
QZ_EXPORT int QZSetSupportFile(QZControlStruct *control, QZULong32 fileType, const char *name,
                               QZInternalId id2, QZInternalId fileId, FILE *file,
                               QZStatusList *status);
QZ_EXPORT int QZDeleteSupportFile(QZControlStruct *control, QZULong32 fileType,
                                  const char *name, QZInternalId id2, QZInternalId fileId,
                                  QZStatusList *status);

/* ---- export and import ---- */

/* The server's export of the definitions in `structList` (not empty) as one
 * text in the client's code set: an XML document as it is, any other text
 * headed by "char-set: <code set>". `displayTag` and `lockInfo` are
 * optional. `*exportBuf` gets the text (null when the server sent none);
 * release it with free. */
QZ_EXPORT int QZExport(QZControlStruct *control, const QZStructItemList *structList,
                       const char *displayTag, QZULong32 vuiType,
                       const QZWorkflowLockStruct *lockInfo, char **exportBuf, QZStatusList *status);
/* As QZExport, the text written to the open stream `file`. */
QZ_EXPORT int QZExportToFile(QZControlStruct *control, const QZStructItemList *structList,
                             const char *displayTag, QZULong32 vuiType,
                             const QZWorkflowLockStruct *lockInfo, FILE *file, QZStatusList *status);
/* Sends an export text back to the server. Its code set is the one its XML
 * declaration or a first "char-set:" line names, else the client's.
 * `structList` is optional; `importOption` 0 appends, 1 overwrites. */
QZ_EXPORT int QZImport(QZControlStruct *control, const QZStructItemList *structList,
                       const char *importBuf, QZULong32 importOption, QZStatusList *status);
/* QZImport of the whole open stream `file` (read from its start; not closed). */
QZ_EXPORT int QZImportFromFile(QZControlStruct *control, const QZStructItemList *structList,
                               FILE *file, QZULong32 importOption, QZStatusList *status);
/* Sends a text (in the client's code set) that undoes an import. */
QZ_EXPORT int QZUnImport(QZControlStruct *control, const QZStructItemList *structList,
                         const char *unImportBuf, QZULong32 unImportOption, QZStatusList *status);

/* ---- support files ---- */

/* Downloads a support file into the open writable stream `file` (null asks
 * for the timestamp only); `timestamp` (optional) gets the file's time.
 * The stream stays open, positioned after the bytes written. */
QZ_EXPORT int QZGetSupportFile(QZControlStruct *control, QZULong32 fileType, const char *name,
                               QZInternalId id2, QZInternalId fileId, FILE *file,
                               QZTimestamp *timestamp, QZStatusList *status);
/* The same as QZSetSupportFile (the server creates or replaces the file). */
QZ_EXPORT int QZCreateSupportFile(QZControlStruct *control, QZULong32 fileType, const char *name,
                                  QZInternalId id2, QZInternalId fileId, FILE *file,
                                  QZStatusList *status);
/* The file ids of an object's support files changed since `changedSince`;
 * release `idList` with FreeQZInternalIdList. */
QZ_EXPORT int QZGetListSupportFile(QZControlStruct *control, QZULong32 fileType, const char *name,
                                   QZInternalId id2, QZTimestamp changedSince,
                                   QZInternalIdList *idList, QZStatusList *status);

/* ---- character menus ---- */

/* One menu's definition; every output is optional (null: not wanted). The
 * refresh code is 1 (on connect), 2 (on open) or 3 (at an interval). */
QZ_EXPORT int QZGetCharMenu(QZControlStruct *control, const char *name, QZULong32 *refreshCode,
                            QZCharMenuStruct *menuDefn, char **helpText, QZTimestamp *timestamp,
                            char *owner, char *lastChanged, char **changeDiary,
                            QZPropList *objPropList, QZStatusList *status);
/* Changes the given attributes (null: unchanged); a new name renames. */
QZ_EXPORT int QZSetCharMenu(QZControlStruct *control, const char *name, const char *newName,
                            const QZULong32 *refreshCode, const QZCharMenuStruct *menuDefn,
                            const char *helpText, const char *owner, const char *changeDiary,
                            const QZPropList *objPropList, QZStatusList *status);
QZ_EXPORT int QZCreateCharMenu(QZControlStruct *control, const char *name, QZULong32 refreshCode,
                               const QZCharMenuStruct *menuDefn, const char *helpText,
                               const char *owner, const char *changeDiary,
                               const QZPropList *objPropList, QZStatusList *status);
QZ_EXPORT int QZDeleteCharMenu(QZControlStruct *control, const char *name, QZULong32 deleteOption,
                               QZStatusList *status);
/* The names of the menus changed since `changedSince` (0: all) that the
 * given forms or active links use (null lists: no restriction). */
QZ_EXPORT int QZGetListCharMenu(QZControlStruct *control, QZTimestamp changedSince,
                                const QZNameList *schemaNameList, const QZNameList *actLinkNameList,
                                const QZPropList *objPropList, QZNameList *nameList,
                                QZStatusList *status);
/* Several menus (`nameList` null or empty: all), one list per wanted
 * attribute, element i of each about the i-th menu of the reply. */
QZ_EXPORT int QZGetMultipleCharMenus(
    QZControlStruct *control, QZTimestamp changedSince, const QZNameList *nameList,
    QZBooleanList *existList, QZNameList *charMenuNameList, QZUnsignedIntList *refreshCodeList,
    QZCharMenuStructList *menuDefnList, QZTextStringList *helpTextList, QZTimestampList *timestampList,
    QZAccessNameList *ownerList, QZAccessNameList *lastChangedList, QZTextStringList *changeDiaryList,
    QZPropListList *objPropListList, QZStatusList *status);
/* The list of items `menuDefn` stands for, as a new list menu in `menu`
 * (null: validation only). Files and servers that the definition names are
 * read; what a server returns is never followed to a local file or to
 * another server. */
QZ_EXPORT int QZExpandCharMenu(QZControlStruct *control, const QZCharMenuStruct *menuDefn,
                               QZCharMenuStruct *menu, QZStatusList *status);

/* ---- views (the layouts of a form; QZGetVUI and QZGetListVUI are with the fields) ---- */

/* Several views of a form (`wantList` null or empty: all), one list per
 * wanted attribute, parallel to the reply's exists and id lists. */
QZ_EXPORT int QZGetMultipleVUIs(QZControlStruct *control, const char *schema,
                                const QZInternalIdList *wantList, QZTimestamp changedSince,
                                QZBooleanList *existList, QZInternalIdList *vuiIdList,
                                QZNameList *vuiNameList, QZLocaleList *localeList,
                                QZUnsignedIntList *vuiTypeList, QZPropListList *dPropListList,
                                QZTextStringList *helpTextList, QZTimestampList *timestampList,
                                QZAccessNameList *ownerList, QZAccessNameList *lastChangedList,
                                QZTextStringList *changeDiaryList, QZStatusList *status);
/* Changes the given attributes of a view (null: unchanged). */
QZ_EXPORT int QZSetVUI(QZControlStruct *control, const char *schema, QZInternalId vuiId,
                       const char *vuiName, const char *locale, const QZULong32 *vuiType,
                       const QZPropList *dPropList, const char *helpText, const char *owner,
                       const char *changeDiary, QZStatusList *status);
/* Creates a view; `vuiId` (required) is sent and, on success, replaced by
 * the id the server gave the view. */
QZ_EXPORT int QZCreateVUI(QZControlStruct *control, const char *schema, QZInternalId *vuiId,
                          const char *vuiName, const char *locale, QZULong32 vuiType,
                          const QZPropList *dPropList, const char *helpText, const char *owner,
                          const char *changeDiary, QZStatusList *status);
QZ_EXPORT int QZDeleteVUI(QZControlStruct *control, const char *schema, QZInternalId vuiId,
                          QZStatusList *status);

/* ---- containers (guides, applications, packing lists) ---- */

/* One container; `refTypes` (optional) selects the kinds of references
 * returned; every output is optional. */
QZ_EXPORT int QZGetContainer(QZControlStruct *control, const char *name, const QZReferenceTypeList *refTypes,
                             QZPermissionList *groupList, QZInternalIdList *admingrpList,
                             QZContainerOwnerObjList *ownerObjList, char **label, char **description,
                             QZULong32 *type, QZReferenceList *references, char **helpText, char *owner,
                             QZTimestamp *timestamp, char *lastChanged, char **changeDiary,
                             QZPropList *objPropList, QZStatusList *status);
/* Several containers chosen by name, kind, attributes (0 none, 1 hidden)
 * and owner; one list per wanted attribute, element i about the i-th. */
QZ_EXPORT int QZGetMultipleContainers(
    QZControlStruct *control, QZTimestamp changedSince, const QZNameList *nameList,
    const QZContainerTypeList *containerTypes, QZULong32 attributes,
    const QZContainerOwnerObjList *ownerObjList, const QZReferenceTypeList *refTypes, QZBooleanList *existList,
    QZNameList *containerNameList, QZPermissionListList *groupListList, QZInternalIdListList *admingrpListList,
    QZContainerOwnerObjListList *ownerObjListList, QZTextStringList *labelList,
    QZTextStringList *descriptionList, QZUnsignedIntList *typeList, QZReferenceListList *referenceListList,
    QZTextStringList *helpTextList, QZAccessNameList *ownerList, QZTimestampList *timestampList,
    QZAccessNameList *lastChangedList, QZTextStringList *changeDiaryList, QZPropListList *objPropListList,
    QZStatusList *status);
/* Changes the given attributes (null: unchanged); `removeFlag` (drop
 * references to objects that do not exist) is always sent. */
QZ_EXPORT int QZSetContainer(QZControlStruct *control, const char *name, const char *newName,
                             const QZPermissionList *groupList, const QZInternalIdList *admingrpList,
                             const QZContainerOwnerObjList *ownerObjList, const char *label,
                             const char *description, const QZULong32 *type, const QZReferenceList *references,
                             QZBoolean removeFlag, const char *helpText, const char *owner,
                             const char *changeDiary, const QZPropList *objPropList, QZStatusList *status);
/* `type`: 1 active-link guide, 2 application, 3 packing list, 4 filter guide. */
QZ_EXPORT int QZCreateContainer(QZControlStruct *control, const char *name, const QZPermissionList *groupList,
                                const QZInternalIdList *admingrpList, const QZContainerOwnerObjList *ownerObjList,
                                const char *label, const char *description, QZULong32 type,
                                const QZReferenceList *references, QZBoolean removeFlag, const char *helpText,
                                const char *owner, const char *changeDiary, const QZPropList *objPropList,
                                QZStatusList *status);
QZ_EXPORT int QZDeleteContainer(QZControlStruct *control, const char *name, QZULong32 deleteOption,
                                QZStatusList *status);
/* Name, kind and owners of the containers chosen by kind, attributes and
 * owner, changed since `changedSince` (0: all). */
QZ_EXPORT int QZGetListContainer(QZControlStruct *control, QZTimestamp changedSince,
                                 const QZContainerTypeList *containerTypes, QZULong32 attributes,
                                 const QZContainerOwnerObjList *ownerObjList, const QZPropList *objPropList,
                                 QZContainerInfoList *conList, QZStatusList *status);

/* ---- forms ----
 * Every output of the get calls is optional (null: not wanted, not asked
 * for); set calls change only the attributes given (null: unchanged). The
 * inheritance list is checked by set and create but not sent. */
QZ_EXPORT int QZGetSchema(QZControlStruct *control, const char *name, QZCompoundSchema *schema,
                          QZSchemaInheritanceList *schemaInheritanceList, QZPermissionList *groupList,
                          QZInternalIdList *admingrpList, QZEntryListFieldList *getListFields,
                          QZSortList *sortList, QZIndexList *indexList, QZArchiveInfoStruct *archiveInfo,
                          QZAuditInfoStruct *auditInfo, char *defaultVui, char **helpText,
                          QZTimestamp *timestamp, char *owner, char *lastChanged, char **changeDiary,
                          QZPropList *objPropList, QZStatusList *status);
QZ_EXPORT int QZSetSchema(QZControlStruct *control, const char *name, const char *newName,
                          const QZCompoundSchema *schema,
                          const QZSchemaInheritanceList *schemaInheritanceList,
                          const QZPermissionList *groupList, const QZInternalIdList *admingrpList,
                          const QZEntryListFieldList *getListFields, const QZSortList *sortList,
                          const QZIndexList *indexList, const QZArchiveInfoStruct *archiveInfo,
                          const QZAuditInfoStruct *auditInfo, const char *defaultVui,
                          const char *helpText, const char *owner, const char *changeDiary,
                          const QZPropList *objPropList, QZULong32 setOption, QZStatusList *status);
QZ_EXPORT int QZCreateSchema(QZControlStruct *control, const char *name, const QZCompoundSchema *schema,
                             const QZSchemaInheritanceList *schemaInheritanceList,
                             const QZPermissionList *groupList, const QZInternalIdList *admingrpList,
                             const QZEntryListFieldList *getListFields, const QZSortList *sortList,
                             const QZIndexList *indexList, const QZArchiveInfoStruct *archiveInfo,
                             const QZAuditInfoStruct *auditInfo, const char *defaultVui,
                             const char *helpText, const char *owner, const char *changeDiary,
                             const QZPropList *objPropList, QZStatusList *status);
/* deleteOption: 0 clean, 1 data, 2 cascade (sent as given). */
QZ_EXPORT int QZDeleteSchema(QZControlStruct *control, const char *name, QZULong32 deleteOption,
                             QZStatusList *status);
/* type: 0 all, 1 regular, 2 join, 3 view, 4 uplink, 5 downlink, 6 dialog,
 * 8 vendor; + 1024 hidden forms too. With 4 and 5, name names the form
 * whose links are listed. */
QZ_EXPORT int QZGetListSchema(QZControlStruct *control, QZTimestamp changedSince, QZULong32 type,
                              const char *name, const QZInternalIdList *fieldIdList,
                              const QZPropList *objPropList, QZNameList *nameList, QZStatusList *status);
QZ_EXPORT int QZGetListSchemaWithAlias(QZControlStruct *control, QZTimestamp changedSince, QZULong32 type,
                                       const char *name, const QZInternalIdList *fieldIdList,
                                       const char *vuiLabel, const QZPropList *objPropList,
                                       QZNameList *nameList, QZNameList *aliasList, QZStatusList *status);
QZ_EXPORT int QZGetMultipleSchemas(
    QZControlStruct *control, QZTimestamp changedSince, const QZUnsignedIntList *typeList,
    const QZNameList *nameList, const QZInternalIdList *fieldIdList, QZBooleanList *existList,
    QZNameList *schemaNameList, QZCompoundSchemaList *schemaList,
    QZSchemaInheritanceListList *schemaInheritanceListList, QZPermissionListList *groupListList,
    QZInternalIdListList *admingrpListList, QZEntryListFieldListList *getListFieldsList,
    QZSortListList *sortListList, QZIndexListList *indexListList, QZArchiveInfoList *archiveInfoList,
    QZAuditInfoList *auditInfoList, QZNameList *defaultVuiList, QZTextStringList *helpTextList,
    QZTimestampList *timestampList, QZAccessNameList *ownerList, QZAccessNameList *lastChangedList,
    QZTextStringList *changeDiaryList, QZPropListList *objPropListList, QZStatusList *status);

/* ---- images (servers of protocol 14) ----
 * Contents are opaque bytes, never converted between code sets. Outputs of
 * the get calls are optional; QZSetImage changes only what is given. */
QZ_EXPORT int QZGetListImage(QZControlStruct *control, const QZNameList *formNameList, QZTimestamp changedSince,
                             const char *imageType, QZNameList *imageNameList, QZStatusList *status);
QZ_EXPORT int QZGetImage(QZControlStruct *control, const char *name, QZImageDataStruct *content,
                         char **imageType, QZTimestamp *timestamp, char **checksum, char **description,
                         char **helpText, char *owner, char *lastChanged, char **changeDiary,
                         QZPropList *propList, QZStatusList *status);
QZ_EXPORT int QZGetMultipleImages(QZControlStruct *control, QZTimestamp changedSince, const QZNameList *nameList,
                                  QZBooleanList *existList, QZNameList *imageNameList,
                                  QZTextStringList *imageTypeList, QZTimestampList *timestampList,
                                  QZTextStringList *descriptionList, QZTextStringList *helpTextList,
                                  QZAccessNameList *ownerList, QZAccessNameList *lastChangedList,
                                  QZTextStringList *changeDiaryList, QZPropListList *propListList,
                                  QZTextStringList *checksumList, QZImageDataList *imageDataList,
                                  QZStatusList *status);
QZ_EXPORT int QZSetImage(QZControlStruct *control, const char *name, const char *newName,
                         const QZImageDataStruct *content, const char *imageType, const char *description,
                         const char *helpText, const char *owner, const char *changeDiary,
                         const QZPropList *propList, QZStatusList *status);
QZ_EXPORT int QZCreateImage(QZControlStruct *control, const char *name, const QZImageDataStruct *content,
                            const char *imageType, const char *description, const char *helpText,
                            const char *owner, const char *changeDiary, const QZPropList *propList,
                            QZStatusList *status);
QZ_EXPORT int QZDeleteImage(QZControlStruct *control, const char *name, QZBoolean deleteReferences,
                            QZStatusList *status);

/* ---- fields and views of a form (the parser's field list reads them) ---- */

/* The ids of the form's fields whose type is in `fieldType` (mask: 1 data,
 * 2 trim, 4 control, 8 page, 16 page holder, 32 table, 64 column,
 * 128 attachment, 256 attachment pool) changed since `changedSince` (0: all). */
QZ_EXPORT int QZGetListField(QZControlStruct *control, const char *schema, QZULong32 fieldType,
                             QZTimestamp changedSince, QZInternalIdList *idList,
                             QZStatusList *status);
/* The ids of the form's views changed since `changedSince`. */
QZ_EXPORT int QZGetListVUI(QZControlStruct *control, const char *schema, QZTimestamp changedSince,
                           QZInternalIdList *idList, QZStatusList *status);
/* One view's definition; every output is optional (null: not wanted). */
QZ_EXPORT int QZGetVUI(QZControlStruct *control, const char *schema, QZInternalId vuiId,
                       char *vuiName, char *locale, QZULong32 *vuiType, QZPropList *dPropList,
                       char **helpText, QZTimestamp *timestamp, char *owner, char *lastChanged,
                       char **changeDiary, QZStatusList *status);
/* One field's definition; every output after the field name is optional. */
QZ_EXPORT int QZGetField(QZControlStruct *control, const char *schema, QZInternalId fieldId,
                         char *fieldName, QZFieldMappingStruct *fieldMap, QZULong32 *dataType,
                         QZULong32 *option, QZULong32 *createMode, QZULong32 *fieldOption,
                         QZValueStruct *defaultVal, QZPermissionList *permissions,
                         QZFieldLimitStruct *limit, QZDisplayInstanceList *dInstanceList,
                         char **helpText, QZTimestamp *timestamp, char *owner, char *lastChanged,
                         char **changeDiary, QZStatusList *status);
/* The definitions of several fields (`fieldIdList` null or empty: all), one
 * list per wanted attribute, parallel to `existList` (required). */
QZ_EXPORT int QZGetMultipleFields(
    QZControlStruct *control, const char *schema, const QZInternalIdList *fieldIdList,
    QZBooleanList *existList, QZInternalIdList *fieldIdListOut, QZNameList *fieldNameList,
    QZFieldMappingList *fieldMapList, QZUnsignedIntList *dataTypeList,
    QZUnsignedIntList *optionList, QZUnsignedIntList *createModeList,
    QZUnsignedIntList *fieldOptionList, QZValueList *defaultValList,
    QZPermissionListList *permissionList, QZFieldLimitList *limitList,
    QZDisplayInstanceListList *dInstanceListList, QZTextStringList *helpTextList,
    QZTimestampList *timestampList, QZAccessNameList *ownerList,
    QZAccessNameList *lastChangedList, QZTextStringList *changeDiaryList, QZStatusList *status);

/* ---- fields ---- */

/* Changes the given attributes of one field (null: unchanged); bits 1 and 2
 * of `setFieldOptions` are the two set-field options (not both). */
QZ_EXPORT int QZSetField(QZControlStruct *control, const char *schema, QZInternalId fieldId,
                         const char *fieldName, const QZFieldMappingStruct *fieldMap,
                         const QZULong32 *option, const QZULong32 *createMode,
                         const QZULong32 *fieldOption, QZValueStruct *defaultVal,
                         const QZPermissionList *permissions, QZFieldLimitStruct *limit,
                         QZDisplayInstanceList *dInstanceList, const char *helpText,
                         const char *owner, const char *changeDiary, QZULong32 setFieldOptions,
                         QZStatusList *status);
/* Creates a field; `*fieldId` 0 lets the server choose, and receives the
 * id the server gave. */
QZ_EXPORT int QZCreateField(QZControlStruct *control, const char *schema, QZInternalId *fieldId,
                            QZBoolean reservedIdOK, const char *fieldName,
                            const QZFieldMappingStruct *fieldMap, QZULong32 dataType,
                            QZULong32 option, QZULong32 createMode, QZULong32 fieldOption,
                            QZValueStruct *defaultVal, const QZPermissionList *permissions,
                            QZFieldLimitStruct *limit, QZDisplayInstanceList *dInstanceList,
                            const char *helpText, const char *owner, const char *changeDiary,
                            QZStatusList *status);
/* `deleteOption`: 0 clean, 1 data, 2 cascade. */
QZ_EXPORT int QZDeleteField(QZControlStruct *control, const char *schema, QZInternalId fieldId,
                            QZULong32 deleteOption, QZStatusList *status);
QZ_EXPORT int QZDeleteMultipleFields(QZControlStruct *control, const char *schema,
                                     const QZInternalIdList *fieldIdList, QZULong32 deleteOption,
                                     QZStatusList *status);
/* The names of the columns of a database table. */
QZ_EXPORT int QZGetListFieldName(QZControlStruct *control, const char *table,
                                 QZNameList *nameList, QZStatusList *status);
/* Creates n fields (n: the count of `fieldIdList`) in one call; on success
 * `fieldIdList` receives the server's ids in a new array the caller owns
 * (the array passed in is left to the caller). */
QZ_EXPORT int QZCreateMultipleFields(
    QZControlStruct *control, const char *schema, QZInternalIdList *fieldIdList,
    QZBooleanList *reservedIdOKList, QZNamePtrList *fieldNameList, QZFieldMappingList *fieldMapList,
    QZUnsignedIntList *dataTypeList, QZUnsignedIntList *optionList, QZUnsignedIntList *createModeList,
    QZUnsignedIntList *fieldOptionList, QZValuePtrList *defaultValList,
    QZPermissionListPtrList *permissionListList, QZFieldLimitPtrList *limitList,
    QZDisplayInstanceListPtrList *dInstanceListList, QZTextStringList *helpTextList,
    QZAccessNamePtrList *ownerList, QZTextStringList *changeDiaryList, QZStatusList *status);
/* Changes n fields in one call; a null entry of a list leaves that
 * attribute of that field unchanged. One status list per field comes back
 * in `statusListList` (required). */
QZ_EXPORT int QZSetMultipleFields(
    QZControlStruct *control, const char *schema, const QZInternalIdList *fieldIdList,
    QZNamePtrList *fieldNameList, QZFieldMappingPtrList *fieldMapList, QZUnsignedIntPtrList *optionList,
    QZUnsignedIntPtrList *createModeList, QZUnsignedIntPtrList *fieldOptionList,
    QZValuePtrList *defaultValList, QZPermissionListPtrList *permissionListList,
    QZFieldLimitPtrList *limitList, QZDisplayInstanceListPtrList *dInstanceListList,
    QZTextStringList *helpTextList, QZAccessNamePtrList *ownerList, QZTextStringList *changeDiaryList,
    QZUnsignedIntList *setFieldOptionsList, QZStatusListList *statusListList, QZStatusList *status);
/* Release the arrays the two calls above build in their request records
 * (never the caller's data they point to); each returns its argument. */
QZ_EXPORT void *CleanCreateMultipleFieldsParmIn(void *request);
QZ_EXPORT void *CleanSetMultipleFieldsParmIn(void *request);

/* ---- external candidates and entry points ---- */

/* The external tables that could back a form of `schemaType` (0 to 5). */
QZ_EXPORT int QZGetListExtSchemaCandidates(QZControlStruct *control, QZULong32 schemaType,
                                           QZCompoundSchemaList *schemaList, QZStatusList *status);
/* The columns of one external table that could become fields, as three
 * parallel lists (all required). */
QZ_EXPORT int QZGetMultipleExtFieldCandidates(QZControlStruct *control, const QZCompoundSchema *schema,
                                              QZFieldMappingList *fieldMappingList,
                                              QZFieldLimitList *fieldLimitList,
                                              QZUnsignedIntList *dataTypeList, QZStatusList *status);
/* The entry points of applications as parallel lists; the name and type
 * lists are required, the others optional; `vuiType` null sends 0. */
QZ_EXPORT int QZGetMultipleEntryPoints(
    QZControlStruct *control, QZTimestamp changedSince, const QZNameList *appNameList,
    const QZReferenceTypeList *refTypeList, const char *displayTag, const QZULong32 *vuiType,
    QZULong32 attribute, QZNameList *entryPointNameList, QZUnsignedIntList *entryPointTypeList,
    QZTextStringList *entryPointDLabelList, QZNameList *ownerAppNameList,
    QZTextStringList *ownerAppDLabelList, QZPermissionListList *groupListList,
    QZContainerOwnerObjListList *ownerObjListList, QZTextStringList *descriptionList,
    QZReferenceListList *referencesList, QZTextStringList *helpTextList,
    QZTimestampList *timestampList, QZPropListList *objPropListList, QZStatusList *status);

/* ---- local codecs: texts to structures and back, without the server ----
 *
 * Status-history and diary texts are the compact form in which the server
 * stores those fields: a status-history entry is "<time>" 0x04 "<user>" 0x03,
 * or 0x03 alone for a status value never set; a diary entry is "<time>" 0x04
 * "<user>" 0x04 "<text>" 0x03. Times are unsigned decimal numbers; user names
 * are cut to 254 bytes. The texts carry no escapes: a user name or diary text
 * that holds 0x03 or 0x04 cannot be told from a separator. A missing or empty
 * input gives an empty output and 0. Texts handed back are the caller's, to
 * free with free. */

/* Decodes a diary text as the server stores it into its entries; a text not
 * in that form gives 339. */
QZ_EXPORT int QZDecodeDiary(QZControlStruct *control, const char *diaryText, QZDiaryList *diaryList,
                            QZStatusList *status);
/* Decodes a status-history text: element n belongs to status value n. A
 * text not in that form gives 340. */
QZ_EXPORT int QZDecodeStatusHistory(QZControlStruct *control, const char *statHistText,
                                    QZStatusHistoryList *statHistList, QZStatusList *status);
QZ_EXPORT int QZEncodeDiary(QZControlStruct *control, const QZDiaryList *diaryList, char **diaryText,
                            QZStatusList *status);
QZ_EXPORT int QZEncodeStatusHistory(QZControlStruct *control, const QZStatusHistoryList *statHistList,
                                    char **statHistText, QZStatusList *status);

/* Qualifications and assignments in the flat text form (qzapi_textform.h).
 * The C variants measure text lengths in the given code set (-2: the
 * server's); the others use the server's. Decoding a qualification with text
 * left after it gives warning 8036 with the offset of that text. Encoding
 * validates the structure first; a missing or empty structure gives a null
 * text. */
QZ_EXPORT int QZDecodeQZQualifierStruct(QZControlStruct *control, const char *qualText,
                                        QZQualifierStruct *qualifier, QZStatusList *status);
QZ_EXPORT int QZDecodeQZQualifierStructC(QZControlStruct *control, int codeSet, const char *qualText,
                                         QZQualifierStruct *qualifier, QZStatusList *status);
QZ_EXPORT int QZEncodeQZQualifierStruct(QZControlStruct *control, QZQualifierStruct *qualifier,
                                        char **qualText, QZStatusList *status);
QZ_EXPORT int QZEncodeQZQualifierStructC(QZControlStruct *control, int codeSet,
                                         QZQualifierStruct *qualifier, char **qualText,
                                         QZStatusList *status);
QZ_EXPORT int QZDecodeQZAssignStruct(QZControlStruct *control, const char *assignText,
                                     QZAssignStruct *assignment, QZStatusList *status);
QZ_EXPORT int QZDecodeQZAssignStructC(QZControlStruct *control, int codeSet, const char *assignText,
                                      QZAssignStruct *assignment, QZStatusList *status);
QZ_EXPORT int QZEncodeQZAssignStruct(QZControlStruct *control, QZAssignStruct *assignment,
                                     char **assignText, QZStatusList *status);
QZ_EXPORT int QZEncodeQZAssignStructC(QZControlStruct *control, int codeSet, QZAssignStruct *assignment,
                                      char **assignText, QZStatusList *status);

/* ---- alerts ---- */

/* Creates an alert for `user` as an entry of the server's alert-events
 * form; the source, server name, form name and object id are optional, as
 * is the new entry's id. */
QZ_EXPORT int QZCreateAlertEvent(QZControlStruct *control, const char *user, const char *alertText,
                                 int priority, const char *alertSource, const char *serverName,
                                 const char *formName, const char *objectId, QZEntryIdType entryId,
                                 QZStatusList *status);
/* Registers this client (its host's address and `clientPort`) for alert
 * messages, and removes the registration. */
QZ_EXPORT int QZRegisterForAlerts(QZControlStruct *control, QZULong32 clientPort,
                                  QZULong32 registrationFlags, QZStatusList *status);
QZ_EXPORT int QZDeregisterForAlerts(QZControlStruct *control, QZULong32 clientPort,
                                    QZStatusList *status);
/* The users registered for alerts. */
QZ_EXPORT int QZGetListAlertUser(QZControlStruct *control, QZAccessNameList *userList,
                                 QZStatusList *status);
/* The number of alerts matching `qualifier` (null: all); `count` optional. */
QZ_EXPORT int QZGetAlertCount(QZControlStruct *control, QZQualifierStruct *qualifier, QZULong32 *count,
                              QZStatusList *status);

/* Takes apart an alert message that the server pushed to this client:
 * `messageLength` bytes at `message` (at least 8). A message that starts
 * with "2059" carries its own length (big-endian, bytes 4 to 7) and a
 * compressed body after those 8 bytes. Every output is optional; texts are
 * new and the caller's. The server address is set by version-2 messages
 * only. A malformed message gives 3317 and leaves every text null. */
QZ_EXPORT int QZDecodeAlertMessage(QZControlStruct *control, const char *message,
                                   QZULong32 messageLength, QZTimestamp *timestamp, int *sourceType,
                                   int *priority, char **alertText, char **sourceTag,
                                   char **serverName, char **serverAddress, char **formName,
                                   char **objectId, QZStatusList *status);

/* ---- filters, escalations and active links ----
 * Gets: every output optional; the caller owns what comes back. Sets: a
 * null attribute stays unchanged. Creates: an absent else list or property
 * list is sent empty. The error-handler name of a filter or active link
 * holds at most 255 bytes. */
QZ_EXPORT int QZGetFilter(QZControlStruct *control, const char *name, QZULong32 *order,
                          QZWorkflowConnectStruct *workflowConnect, QZULong32 *opSet, QZULong32 *enable,
                          QZQualifierStruct *query, QZFilterActionList *actionList,
                          QZFilterActionList *elseList, char **helpText, QZTimestamp *timestamp,
                          char *owner, char *lastChanged, char **changeDiary, QZPropList *objPropList,
                          QZULong32 *errorFilterOptions, char *errorFilterName, QZStatusList *status);
QZ_EXPORT int QZGetMultipleFilters(QZControlStruct *control, QZTimestamp changedSince,
                                   QZNameList *nameList, QZBooleanList *existList,
                                   QZNameList *filterNameList, QZUnsignedIntList *orderList,
                                   QZWorkflowConnectList *workflowConnectList, QZUnsignedIntList *opSetList,
                                   QZUnsignedIntList *enableList, QZQualifierList *queryList,
                                   QZFilterActionListList *actionListList,
                                   QZFilterActionListList *elseListList, QZTextStringList *helpTextList,
                                   QZTimestampList *timestampList, QZAccessNameList *ownerList,
                                   QZAccessNameList *lastChangedList, QZTextStringList *changeDiaryList,
                                   QZPropListList *objPropListList, QZUnsignedIntList *errorFilterOptionsList,
                                   QZNameList *errorFilterNameList, QZStatusList *status);
QZ_EXPORT int QZSetFilter(QZControlStruct *control, const char *name, const char *newName, QZULong32 *order,
                          QZWorkflowConnectStruct *workflowConnect, QZULong32 *opSet, QZULong32 *enable,
                          QZQualifierStruct *query, QZFilterActionList *actionList,
                          QZFilterActionList *elseList, const char *helpText, const char *owner,
                          const char *changeDiary, QZPropList *objPropList, QZULong32 *errorFilterOptions,
                          const char *errorFilterName, QZStatusList *status);
QZ_EXPORT int QZCreateFilter(QZControlStruct *control, const char *name, QZULong32 order,
                             QZWorkflowConnectStruct *workflowConnect, QZULong32 opSet, QZULong32 enable,
                             QZQualifierStruct *query, QZFilterActionList *actionList,
                             QZFilterActionList *elseList, const char *helpText, const char *owner,
                             const char *changeDiary, QZPropList *objPropList, QZULong32 errorFilterOptions,
                             const char *errorFilterName, QZStatusList *status);
QZ_EXPORT int QZDeleteFilter(QZControlStruct *control, const char *name, QZULong32 deleteOption,
                             QZStatusList *status);
QZ_EXPORT int QZGetListFilter(QZControlStruct *control, const char *schema, QZTimestamp changedSince,
                              QZPropList *objPropList, QZNameList *nameList, QZStatusList *status);

QZ_EXPORT int QZGetEscalation(QZControlStruct *control, const char *name, QZEscalationTmStruct *escalationTm,
                              QZWorkflowConnectStruct *workflowConnect, QZULong32 *enable,
                              QZQualifierStruct *query, QZFilterActionList *actionList,
                              QZFilterActionList *elseList, char **helpText, QZTimestamp *timestamp,
                              char *owner, char *lastChanged, char **changeDiary, QZPropList *objPropList,
                              QZStatusList *status);
QZ_EXPORT int QZGetMultipleEscalations(QZControlStruct *control, QZTimestamp changedSince,
                                       QZNameList *nameList, QZBooleanList *existList,
                                       QZNameList *escalationNameList, QZEscalationTmList *escalationTmList,
                                       QZWorkflowConnectList *workflowConnectList, QZUnsignedIntList *enableList,
                                       QZQualifierList *queryList, QZFilterActionListList *actionListList,
                                       QZFilterActionListList *elseListList, QZTextStringList *helpTextList,
                                       QZTimestampList *timestampList, QZAccessNameList *ownerList,
                                       QZAccessNameList *lastChangedList, QZTextStringList *changeDiaryList,
                                       QZPropListList *objPropListList, QZStatusList *status);
QZ_EXPORT int QZSetEscalation(QZControlStruct *control, const char *name, const char *newName,
                              QZEscalationTmStruct *escalationTm, QZWorkflowConnectStruct *workflowConnect,
                              QZULong32 *enable, QZQualifierStruct *query, QZFilterActionList *actionList,
                              QZFilterActionList *elseList, const char *helpText, const char *owner,
                              const char *changeDiary, QZPropList *objPropList, QZStatusList *status);
QZ_EXPORT int QZCreateEscalation(QZControlStruct *control, const char *name, QZEscalationTmStruct *escalationTm,
                                 QZWorkflowConnectStruct *workflowConnect, QZULong32 enable,
                                 QZQualifierStruct *query, QZFilterActionList *actionList,
                                 QZFilterActionList *elseList, const char *helpText, const char *owner,
                                 const char *changeDiary, QZPropList *objPropList, QZStatusList *status);
QZ_EXPORT int QZDeleteEscalation(QZControlStruct *control, const char *name, QZULong32 deleteOption,
                                 QZStatusList *status);
QZ_EXPORT int QZGetListEscalation(QZControlStruct *control, const char *schema, QZTimestamp changedSince,
                                  QZPropList *objPropList, QZNameList *nameList, QZStatusList *status);

/* Set and create rewrite the report references of macro and open-window
 * texts while they run and upload or delete the report files after a
 * successful call (warnings 450 and 451 when that fails); the caller's texts
 * are given back unchanged. */
QZ_EXPORT int QZGetActiveLink(QZControlStruct *control, const char *name, QZULong32 *order,
                              QZWorkflowConnectStruct *workflowConnect, QZInternalIdList *groupList,
                              QZULong32 *executeMask, QZInternalId *controlField, QZInternalId *focusField,
                              QZULong32 *enable, QZQualifierStruct *query, QZActiveLinkActionList *actionList,
                              QZActiveLinkActionList *elseList, char **helpText, QZTimestamp *timestamp,
                              char *owner, char *lastChanged, char **changeDiary, QZPropList *objPropList,
                              QZULong32 *errorActlinkOptions, char *errorActlinkName, QZStatusList *status);
QZ_EXPORT int QZGetMultipleActiveLinks(
    QZControlStruct *control, QZTimestamp changedSince, QZNameList *nameList, QZBooleanList *existList,
    QZNameList *actLinkNameList, QZUnsignedIntList *orderList, QZWorkflowConnectList *workflowConnectList,
    QZInternalIdListList *groupListList, QZUnsignedIntList *executeMaskList, QZInternalIdList *controlFieldList,
    QZInternalIdList *focusFieldList, QZUnsignedIntList *enableList, QZQualifierList *queryList,
    QZActiveLinkActionListList *actionListList, QZActiveLinkActionListList *elseListList,
    QZTextStringList *helpTextList, QZTimestampList *timestampList, QZAccessNameList *ownersList,
    QZAccessNameList *lastChangedList, QZTextStringList *changeDiaryList, QZPropListList *objPropListList,
    QZUnsignedIntList *errorActlinkOptionsList, QZNameList *errorActlinkNameList, QZStatusList *status);
QZ_EXPORT int QZSetActiveLink(QZControlStruct *control, const char *name, const char *newName, QZULong32 *order,
                              QZWorkflowConnectStruct *workflowConnect, QZInternalIdList *groupList,
                              QZULong32 *executeMask, QZInternalId *controlField, QZInternalId *focusField,
                              QZULong32 *enable, QZQualifierStruct *query, QZActiveLinkActionList *actionList,
                              QZActiveLinkActionList *elseList, const char *helpText, const char *owner,
                              const char *changeDiary, QZPropList *objPropList, QZULong32 *errorActlinkOptions,
                              const char *errorActlinkName, QZStatusList *status);
QZ_EXPORT int QZCreateActiveLink(QZControlStruct *control, const char *name, QZULong32 order,
                                 QZWorkflowConnectStruct *workflowConnect, QZInternalIdList *groupList,
                                 QZULong32 executeMask, QZInternalId *controlField, QZInternalId *focusField,
                                 QZULong32 enable, QZQualifierStruct *query, QZActiveLinkActionList *actionList,
                                 QZActiveLinkActionList *elseList, const char *helpText, const char *owner,
                                 const char *changeDiary, QZPropList *objPropList, QZULong32 errorActlinkOptions,
                                 const char *errorActlinkName, QZStatusList *status);
QZ_EXPORT int QZDeleteActiveLink(QZControlStruct *control, const char *name, QZULong32 deleteOption,
                                 QZStatusList *status);
QZ_EXPORT int QZGetListActiveLink(QZControlStruct *control, const char *schema, QZTimestamp changedSince,
                                  QZPropList *objPropList, QZNameList *nameList, QZStatusList *status);
/* ---- roles, application state, change times and cache events ---- */

/* Change times of one kind of definition object: its latest creation,
 * change and deletion. */
#ifndef QZ_OBJECT_CHANGE_TIMESTAMPS_DEFINED
#define QZ_OBJECT_CHANGE_TIMESTAMPS_DEFINED
typedef struct QZObjectChangeTimestamps {
  QZULong32 objectType;
  QZTimestamp createTime;
  QZTimestamp changeTime;
  QZTimestamp deleteTime;
} QZObjectChangeTimestamps;

typedef struct QZObjectChangeTimestampList {
  QZULong32 numItems;
  QZObjectChangeTimestamps *objectChanges;
} QZObjectChangeTimestampList;
#endif

/* The roles of an application for a user (null: the caller). The password,
 * when given, is sent only in its protected form; one that cannot be
 * protected ends the call with an error and nothing is sent. */
QZ_EXPORT int QZGetListRole(QZControlStruct *control, const char *applicationName, const char *userName,
                            const char *password, QZRoleInfoList *roleList, QZStatusList *status);
/* The states an application can be in. */
QZ_EXPORT int QZGetListApplicationState(QZControlStruct *control, QZNameList *stateNameList,
                                        QZStatusList *status);
/* The current state of an application into a buffer of QZ_MAX_NAME_SIZE + 1
 * bytes. */
QZ_EXPORT int QZGetApplicationState(QZControlStruct *control, const char *applicationName,
                                    char *currentStateName, QZStatusList *status);
QZ_EXPORT int QZSetApplicationState(QZControlStruct *control, const char *applicationName,
                                    const char *stateName, QZStatusList *status);
/* The entries that hold an application's messages and reports (never
 * recorded). */
QZ_EXPORT int QZGetApplicationMessages(QZControlStruct *control, const char *applicationName,
                                       QZEntryIdList *messageList, QZStatusList *status);
QZ_EXPORT int QZGetApplicationReports(QZControlStruct *control, const char *applicationName,
                                      QZEntryIdList *reportList, QZStatusList *status);
/* When each kind of definition object last changed (servers of protocol
 * 14); `changeTimes` is optional. Release it with FreeQZObjectChangeTimestampList. */
QZ_EXPORT int QZGetObjectChangeTimes(QZControlStruct *control, QZObjectChangeTimestampList *changeTimes,
                                     QZStatusList *status);
QZ_EXPORT void FreeQZObjectChangeTimestampList(QZObjectChangeTimestampList *value, QZBoolean freeItself);
/* Waits (returnOption 1, up to eight hours) for, or polls (0), the server's
 * cache events of the listed ids (null or empty: every id). Each output is
 * optional. */
QZ_EXPORT int QZGetCacheEvent(QZControlStruct *control, const QZInternalIdList *eventIdList,
                              QZULong32 returnOption, QZInternalIdList *occurredList,
                              QZULong32 *numCaches, QZStatusList *status);

/* ---- workflow debugger and escalation run ---- */

/* Bits of the debug mode: where the debugged workflow stops. */
#define QZ_WFD_STOP_BEGIN_API  1
#define QZ_WFD_STOP_END_API    2
#define QZ_WFD_STOP_QUAL       4
#define QZ_WFD_STOP_PHASE1     8
#define QZ_WFD_STOP_PHASE2     16
#define QZ_WFD_STOP_PHASE3     32
#define QZ_WFD_STOP_ESCALATION 64
#define QZ_WFD_STOP_CMDB       128

/* One breakpoint: a stage (3 to 8) of a filter on a form, optionally with
 * a condition. */
typedef struct QZWfdBreakpoint {
  QZULong32 id;
  QZBoolean disabled;
  QZULong32 passCount;
  QZQualifierStruct *qualifier; /* optional */
  char *filterName;
  char *schemaName;
  QZULong32 stage;
  QZULong32 actionIndex;
  QZBoolean elsePath;
} QZWfdBreakpoint;

typedef struct QZWfdBreakpointList {
  QZULong32 numItems;
  QZWfdBreakpoint *breakpointList;
} QZWfdBreakpointList;

/* The identity the debugged workflow runs under. */
typedef struct QZWfdUserContext {
  QZAccessNameType userName;
  QZULong32 notifyMechanism;
  QZInternalIdList groupList;
  QZBoolean adminFlag;
  QZBoolean subAdminFlag;
} QZWfdUserContext;

QZ_EXPORT void FreeQZWfdBreakpointList(QZWfdBreakpointList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZWfdUserContext(QZWfdUserContext *value, QZBoolean freeItself);

/* The debugger calls (servers of protocol 14) wait up to one day for the
 * server. Every output is required: a missing one gives error 105 and
 * nothing is sent. Outputs are written only when the call succeeds. */
QZ_EXPORT int QZWfdExecute(QZControlStruct *control, QZULong32 mode, QZULong32 *result1,
                           QZULong32 *result2, QZULong32 *result3, QZStatusList *status);
QZ_EXPORT int QZWfdGetCurrentLocation(QZControlStruct *control, QZULong32 stackFrame,
                                      QZWfdCurrentLocation *location, QZStatusList *status);
QZ_EXPORT int QZWfdGetFieldValues(QZControlStruct *control, QZULong32 stackDepth,
                                  QZFieldValueList *transactionValues, QZFieldValueList *databaseValues,
                                  QZStatusList *status);
QZ_EXPORT int QZWfdSetFieldValues(QZControlStruct *control, const QZFieldValueList *transactionValues,
                                  const QZFieldValueList *databaseValues, QZStatusList *status);
QZ_EXPORT int QZWfdGetDebugMode(QZControlStruct *control, QZULong32 *mode, QZStatusList *status);
QZ_EXPORT int QZWfdSetDebugMode(QZControlStruct *control, QZULong32 mode, QZStatusList *status);
QZ_EXPORT int QZWfdGetFilterQual(QZControlStruct *control, QZQualifierStruct *qualifier,
                                 QZStatusList *status);
QZ_EXPORT int QZWfdSetQualifierResult(QZControlStruct *control, QZBoolean result, QZStatusList *status);
QZ_EXPORT int QZWfdTerminateAPI(QZControlStruct *control, int errorCode, QZStatusList *status);
QZ_EXPORT int QZWfdGetKeywordValue(QZControlStruct *control, int keywordId, QZValueStruct *value,
                                   QZStatusList *status);
QZ_EXPORT int QZWfdGetUserContext(QZControlStruct *control, QZULong32 mask, QZWfdUserContext *userContext,
                                  QZStatusList *status);
QZ_EXPORT int QZWfdSetBreakpoint(QZControlStruct *control, const QZWfdBreakpoint *breakpoint,
                                 QZStatusList *status);
QZ_EXPORT int QZWfdClearBreakpoint(QZControlStruct *control, QZULong32 breakpointId, QZStatusList *status);
QZ_EXPORT int QZWfdListBreakpoints(QZControlStruct *control, QZWfdBreakpointList *breakpointList,
                                   QZStatusList *status);
QZ_EXPORT int QZWfdClearAllBreakpoints(QZControlStruct *control, QZStatusList *status);
/* Has the server run one escalation now (a name of at most 255 characters). */
QZ_EXPORT int QZRunEscalation(QZControlStruct *control, const char *escalationName, QZStatusList *status);

/* ---- active-link SQL and processes, currency ratios ---- */

/* Has the server run the SQL command of an active link's action and
 * returns its rows. When the server answers that the command belongs to
 * another server, the call runs it there itself (QZGetListSQL), but only
 * when that server is the control record's own or listed in the
 * environment variable QZREDIRECTSERVERS (names separated by commas,
 * semicolons or blanks); otherwise it ends with error 9101 naming the
 * server and sends nothing there. `numMatches` and `returnCommand` are
 * optional. */
QZ_EXPORT int QZGetListSQLForActiveLink(QZControlStruct *control, const char *actlinkName, QZULong32 actionIndex,
                                        QZLong32 actionType, QZTimestamp timestamp,
                                        const QZFieldValueList *keywordList,
                                        const QZFieldValueList *parameterList, QZULong32 maxRetrieve,
                                        QZValueListList *valueListList, QZULong32 *numMatches,
                                        char **returnCommand, QZStatusList *status);
/* The same for the process of an active link's action (QZExecuteProcess
 * on the other server); every output is optional. */
QZ_EXPORT int QZExecuteProcessForActiveLink(QZControlStruct *control, const char *actlinkName,
                                            QZULong32 actionIndex, QZLong32 actionType, QZInternalId fieldId,
                                            QZTimestamp timestamp, const QZFieldValueList *keywordList,
                                            const QZFieldValueList *parameterList, int *returnStatus,
                                            char **processOutput, char **returnCommand, QZStatusList *status);
/* Currency ratio sets as texts ("EURUSD1.3/USDEUR0.8"); both lists are
 * optional. */
QZ_EXPORT int QZGetMultipleCurrencyRatioSets(QZControlStruct *control, const QZTimestampList *ratioTimestamps,
                                             QZTextStringList *currencyRatioSets, QZStatusList *status);
/* Looks the ratio from one currency to another up in a ratio set, without
 * contacting the server: a decimal value, or a null value when the pair is
 * not there. */
QZ_EXPORT int QZGetCurrencyRatio(QZControlStruct *control, const char *currencyRatioSet,
                                 const char *fromCurrencyCode, const char *toCurrencyCode,
                                 QZValueStruct *ratioValue, QZStatusList *status);
/* The server's two-digit-year cutoff; left unchanged unless the server
 * answers it as an integer. */
QZ_EXPORT int GetTwoDigitYearCutoff(QZControlStruct *control, int *cutoff, QZStatusList *status);

/* ---- XML entry calls ---- */

/* Entries as XML documents the server maps onto forms (every text
 * optional). The input document is converted into the server's code set
 * (create and set) and always sent encrypted (create, set, service); one
 * that cannot be encrypted ends the call with error 9103 and nothing is
 * sent. While a bulk-entry transaction is open, create, set and delete are
 * queued instead of sent. The returned document (the caller's, released
 * with free) names the client's code set in its declaration. */
QZ_EXPORT int QZXMLCreateEntry(QZControlStruct *control, const char *inputMapping, const char *inputDoc,
                               const char *outputMapping, const char *optionDoc, char **outputDoc,
                               QZStatusList *status);
QZ_EXPORT int QZXMLSetEntry(QZControlStruct *control, const char *queryMapping, const char *queryDoc,
                            const char *inputMapping, const char *inputDoc, const char *outputMapping,
                            const char *optionDoc, char **outputDoc, QZStatusList *status);
QZ_EXPORT int QZXMLGetEntry(QZControlStruct *control, const char *queryMapping, const char *queryDoc,
                            const char *outputMapping, const char *optionDoc, char **outputDoc,
                            QZStatusList *status);
QZ_EXPORT int QZXMLServiceEntry(QZControlStruct *control, const char *queryMapping, const char *queryDoc,
                                const char *inputMapping, const char *inputDoc, const char *outputMapping,
                                const char *optionDoc, char **outputDoc, QZStatusList *status);
QZ_EXPORT int QZXMLDeleteEntry(QZControlStruct *control, const char *queryMapping, const char *queryDoc,
                               const char *inputMapping, const char *inputDoc, const char *optionDoc,
                               QZStatusList *status);

QZ_END_DECLS

#endif /* QZAPI_CALLS_H */
