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
