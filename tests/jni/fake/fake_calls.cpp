/*
 * The recording fake of the client API calls the bridge's wrappers make,
 * linked in front of the real ones (tests/jni/CMakeLists.txt).
 * Outputs are cleared first and filled with small canned values, as the
 * real calls do; a call that needs a session answers 3 with message 161
 * when the control record names none.
 */
#include "fake_calls.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "qzapi.h"
#include "qzapi_xml.h"

namespace {

std::mutex gLock;
std::vector<qzfake::Call> gCalls;
int gReturnCode = 0;
unsigned gBlockCount = 2;
/* The server version text item 4 of QZGetServerInfo answers (empty: an
 * integer like every other item). */
std::string gServerVersion;
unsigned gListCount = 0;
unsigned gEntryValues = 1;
/* FailCalls: the name, how many of its calls still succeed, the code. */
std::string gFailName;
unsigned gFailAfter = 0;
int gFailCode = 0;

std::string Arg(const char *text) { return text == nullptr ? "null" : "\"" + std::string(text) + "\""; }
std::string Arg(int32_t value) { return std::to_string(value); }
std::string Arg(uint32_t value) { return std::to_string(value); }
std::string Arg(QZBoolean value) { return value != 0 ? "true" : "false"; }
/* A list by its count. */
template <class T, class = decltype(T::numItems)>
std::string Arg(const T *list) {
  return list == nullptr ? "null" : "n=" + std::to_string(list->numItems);
}
std::string Arg(const QZQualifierStruct *q) { return q == nullptr ? "null" : "op=" + std::to_string(q->operation); }
std::string Arg(const QZFieldValueOrArithStruct *v) { return v == nullptr ? "null" : "tag=" + std::to_string(v->tag); }
std::string Arg(const QZValueStruct *v) { return v == nullptr ? "null" : "type=" + std::to_string(v->dataType); }
std::string Arg(const QZAssignStruct *a) { return a == nullptr ? "null" : "assign=" + std::to_string(a->assignType); }
std::string Arg(const QZLocStruct *v) { return v == nullptr ? "null" : "loc=" + std::to_string(v->locType); }
std::string Arg(const QZDateStruct *d) {
  return d == nullptr ? "null" : std::to_string(d->year) + "-" + std::to_string(d->month) + "-" + std::to_string(d->day);
}
std::string Arg(const QZLocalizedRequestStruct *r) { return r == nullptr ? "null" : "req"; }
std::string Arg(const QZWorkflowLockStruct *lock) {
  return lock == nullptr ? "null" : "lock=" + std::to_string(lock->lockType) + ":" + lock->lockKey;
}

std::string Arg(const FILE *file) { return file == nullptr ? "null" : "file"; }
std::string Arg(const uint32_t *count) { return count == nullptr ? "null" : "count"; }
template <class T>
std::string Arg(T *const *out) {
  return out == nullptr ? "null" : "out";
}

/* Records the call; returns the code it answers with (3 and message 161
 * without a session when it needs one, else the canned code). */
template <class... A>
int Record(const char *name, const QZControlStruct *control, bool needsSession, QZStatusList *status,
           const A &...args) {
  qzfake::Call call;
  call.name = name;
  call.session = control != nullptr && control->sessionId != nullptr;
  call.user = control != nullptr ? control->user : "";
  (call.args.push_back(Arg(args)), ...);
  return qzfake::Answer(call, needsSession, status);
}

template <class T>
void Clear(T *out) {
  if (out != nullptr) {
    std::memset(out, 0, sizeof(*out));
  }
}

/* Session tokens: the fake's sessions are slots of this array. */
int gSessions[256];
int gNextSession = 0;

/* The log file each session holds: a later QZSetLogging of that session
 * first writes a line into the file it held (as the session's log does on
 * every call), so a file closed behind the session's back shows under the
 * sanitizer. */
std::map<void *, FILE *> gSessionLogs;

/* A new session in the control record when the start succeeds. */
int StartSession(QZControlStruct *control, int code) {
  std::lock_guard<std::mutex> hold(gLock);
  control->sessionId = code <= 1 ? &gSessions[gNextSession++ % 256] : nullptr;
  return code;
}

}  // namespace

QZFAKE_BEGIN

std::vector<Call> Calls() {
  std::lock_guard<std::mutex> hold(gLock);
  return gCalls;
}

int Answer(const Call &call, bool needsSession, QZStatusList *status) {
  int code;
  {
    std::lock_guard<std::mutex> hold(gLock);
    gCalls.push_back(call);
    code = gReturnCode;
    if (!gFailName.empty() && call.name == gFailName) {
      if (gFailAfter > 0) {
        --gFailAfter;
      } else {
        code = gFailCode;
      }
    }
  }
  if (status != nullptr) {
    std::memset(status, 0, sizeof(*status));
  }
  if (needsSession && !call.session) {
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, 161, "");
    return 3;
  }
  if (code != 0) {
    QZAddErrorMessage(status, static_cast<QZULong32>(code > 2 ? 2 : code), 9000 + code, "");
  }
  return code;
}

void Reset() {
  std::lock_guard<std::mutex> hold(gLock);
  gCalls.clear();
  gReturnCode = 0;
  gBlockCount = 2;
  gServerVersion.clear();
  gListCount = 0;
  gEntryValues = 1;
  gFailName.clear();
}

void FailCalls(const char *name, unsigned after, int code) {
  std::lock_guard<std::mutex> hold(gLock);
  gFailName = name != nullptr ? name : "";
  gFailAfter = after;
  gFailCode = code;
}

void SetEntryValueCount(unsigned count) {
  std::lock_guard<std::mutex> hold(gLock);
  gEntryValues = count;
}

void SetListCount(unsigned count) {
  std::lock_guard<std::mutex> hold(gLock);
  gListCount = count;
}

unsigned ListCount() {
  std::lock_guard<std::mutex> hold(gLock);
  return gListCount;
}

void SetServerVersion(const char *version) {
  std::lock_guard<std::mutex> hold(gLock);
  gServerVersion = version != nullptr ? version : "";
}

void SetReturnCode(int code) {
  std::lock_guard<std::mutex> hold(gLock);
  gReturnCode = code;
}

void SetBlockCount(unsigned count) {
  std::lock_guard<std::mutex> hold(gLock);
  gBlockCount = count;
}

QZFAKE_END

/* The bridge is linked with --wrap=<call> for each call below: its
 * references to the call reach FAKE(call) instead. */
#define FAKE(call) __wrap_##call

extern "C" {

/* ---- sessions ---- */

int FAKE(QZInitialization)(QZControlStruct *control, QZStatusList *status) {
  return StartSession(control, Record("QZInitialization", control, false, status));
}

int FAKE(QZInitializationWithLogs)(QZControlStruct *control, const char *cmdLogName, const char *resLogName,
                             QZBoolean logInitTerm, QZStatusList *status) {
  return StartSession(control,
                      Record("QZInitializationWithLogs", control, false, status, cmdLogName, resLogName, logInitTerm));
}

int FAKE(QZTermination)(QZControlStruct *control, QZStatusList *status) {
  int code = Record("QZTermination", control, true, status);
  if (code <= 1) {
    std::lock_guard<std::mutex> hold(gLock);
    gSessionLogs.erase(control->sessionId);
    control->sessionId = nullptr;
  }
  return code;
}

int FAKE(QZBeginBulkEntryTransaction)(QZControlStruct *control, QZStatusList *status) {
  return Record("QZBeginBulkEntryTransaction", control, true, status);
}

int FAKE(QZEndBulkEntryTransaction)(QZControlStruct *control, QZULong32 action, QZBulkEntryReturnList *results,
                                    QZStatusList *status) {
  results->numItems = 0;
  results->bulkEntryReturnList = nullptr;
  int code = Record("QZEndBulkEntryTransaction", control, true, status);
  if (code <= 1 && action == 1) {
    results->bulkEntryReturnList = static_cast<QZBulkEntryReturn *>(std::calloc(1, sizeof(QZBulkEntryReturn)));
    if (results->bulkEntryReturnList != nullptr) results->numItems = 1;
  }
  return code;
}

int FAKE(QZGetServerCharSet)(QZControlStruct *control, char *charSet, QZStatusList *status) {
  charSet[0] = '\0';
  int code = Record("QZGetServerCharSet", control, true, status);
  if (code <= 1) {
    std::strcpy(charSet, "UTF-8");
  }
  return code;
}

int FAKE(QZGetClientCharSet)(QZControlStruct *control, char *charSet, QZStatusList *status) {
  charSet[0] = '\0';
  int code = Record("QZGetClientCharSet", control, true, status);
  if (code <= 1) {
    std::strcpy(charSet, "ISO-8859-1");
  }
  return code;
}

int FAKE(QZSetImpersonatedUser)(QZControlStruct *control, const char *impersonatedUser, QZStatusList *status) {
  return Record("QZSetImpersonatedUser", control, true, status, impersonatedUser);
}

int FAKE(QZSetSessionVariable)(QZControlStruct *control, QZULong32 variableId, const QZValueStruct *value,
                         QZStatusList *status) {
  return Record("QZSetSessionVariable", control, true, status, variableId, value);
}

int FAKE(QZGetSessionVariable)(QZControlStruct *control, QZULong32 variableId, QZValueStruct *value,
                         QZStatusList *status) {
  Clear(value);
  int code = Record("QZGetSessionVariable", control, true, status, variableId, value);
  if (code <= 1) {
    value->dataType = QZ_DATA_TYPE_INTEGER;
    value->u.intVal = 7;
  }
  return code;
}

int FAKE(QZInitApiSourceGuid)(QZControlStruct *control, char **guid, QZStatusList *status) {
  int code = Record("QZInitApiSourceGuid", control, true, status, guid);
  if (code <= 1) {
    *guid = strdup("FAKE-GUID-0001");
  }
  return code;
}

int FAKE(QZStartRecording)(QZControlStruct *control, const char *cmdLogName, const char *resLogName,
                     QZStatusList *status) {
  return Record("QZStartRecording", control, true, status, cmdLogName, resLogName);
}

int FAKE(QZStopRecording)(QZControlStruct *control, QZStatusList *status) {
  return Record("QZStopRecording", control, true, status);
}

int FAKE(QZCloseNetworkConnections)(QZControlStruct *control, QZStatusList *status) {
  return Record("QZCloseNetworkConnections", control, true, status);
}

char *FAKE(QZGetTextForErrorMessage)(int messageNumber) {
  Record("QZGetTextForErrorMessage", nullptr, false, nullptr, static_cast<int32_t>(messageNumber));
  return strdup(("Message " + std::to_string(messageNumber)).c_str());
}

/* ---- entries ---- */

int FAKE(QZGetEntry)(QZControlStruct *control, const char *schema, const QZEntryIdList *entryId,
               const QZInternalIdList *idList, QZFieldValueList *fieldList, QZStatusList *status) {
  std::string passed = Arg(fieldList);
  Clear(fieldList);
  int code = Record("QZGetEntry", control, true, status, schema, entryId, idList);
  qzfake::Call *last = nullptr;
  {
    std::lock_guard<std::mutex> hold(gLock);
    last = &gCalls.back();
    last->args.push_back(passed);
  }
  unsigned count = 1;
  {
    std::lock_guard<std::mutex> hold(gLock);
    count = gEntryValues;
  }
  if (code <= 1 && fieldList != nullptr && count > 0) {
    fieldList->fieldValueList = static_cast<QZFieldValueStruct *>(std::calloc(count, sizeof(QZFieldValueStruct)));
    fieldList->numItems = count;
    const std::string longer = "fake value" + std::string(100, 'v');
    for (unsigned i = 0; i < count; ++i) {
      fieldList->fieldValueList[i].fieldId = 8 + i;
      fieldList->fieldValueList[i].value.dataType = QZ_DATA_TYPE_CHAR;
      fieldList->fieldValueList[i].value.u.charVal = strdup(i == 0 ? "fake value" : longer.c_str());
    }
  }
  return code;
}

int FAKE(QZCreateEntry)(QZControlStruct *control, const char *schema, QZFieldValueList *fieldList, QZEntryIdType entryId,
                  QZStatusList *status) {
  std::string passed = Arg(entryId);
  if (entryId != nullptr) {
    entryId[0] = '\0';
  }
  int code = Record("QZCreateEntry", control, true, status, schema, fieldList);
  {
    std::lock_guard<std::mutex> hold(gLock);
    gCalls.back().args.push_back(passed);
  }
  if (code <= 1 && entryId != nullptr) {
    std::strcpy(entryId, "000000000000042");
  }
  return code;
}

int FAKE(QZSetEntry)(QZControlStruct *control, const char *schema, const QZEntryIdList *entryId, QZFieldValueList *fieldList,
               QZTimestamp getTime, QZULong32 setOption, QZStatusList *status) {
  return Record("QZSetEntry", control, true, status, schema, entryId, fieldList, getTime, setOption);
}

int FAKE(QZDeleteEntry)(QZControlStruct *control, const char *schema, const QZEntryIdList *entryId, QZULong32 deleteOption,
                  QZStatusList *status) {
  return Record("QZDeleteEntry", control, true, status, schema, entryId, deleteOption);
}

int FAKE(QZMergeEntry)(QZControlStruct *control, const char *schema, QZFieldValueList *fieldList, QZULong32 mergeType,
                 QZEntryIdType entryId, QZStatusList *status) {
  if (entryId != nullptr) {
    entryId[0] = '\0';
  }
  int code = Record("QZMergeEntry", control, true, status, schema, fieldList, mergeType);
  if (code <= 1 && entryId != nullptr) {
    std::strcpy(entryId, "000000000000043");
  }
  return code;
}

int FAKE(QZGetListEntry)(QZControlStruct *control, const char *schema, const QZQualifierStruct *qualifier,
                   const QZEntryListFieldList *getListFields, const QZSortList *sortList, QZULong32 firstRetrieve,
                   QZULong32 maxRetrieve, QZBoolean useLocale, QZEntryListList *entryList, QZULong32 *numMatches,
                   QZStatusList *status) {
  Clear(entryList);
  std::string matches = numMatches == nullptr ? "null" : "out";
  int code = Record("QZGetListEntry", control, true, status, schema, qualifier, getListFields, sortList,
                    firstRetrieve, maxRetrieve, useLocale);
  {
    std::lock_guard<std::mutex> hold(gLock);
    gCalls.back().args.push_back(matches);
  }
  if (code <= 1 && numMatches != nullptr) {
    *numMatches = 3;
  }
  return code;
}

int FAKE(QZGetListEntryWithFields)(QZControlStruct *control, const char *schema, const QZQualifierStruct *qualifier,
                             const QZEntryListFieldList *getListFields, const QZSortList *sortList,
                             QZULong32 firstRetrieve, QZULong32 maxRetrieve, QZBoolean useLocale,
                             QZEntryListFieldValueList *entryList, QZULong32 *numMatches, QZStatusList *status) {
  Clear(entryList);
  int code = Record("QZGetListEntryWithFields", control, true, status, schema, qualifier, getListFields, sortList,
                    firstRetrieve, maxRetrieve, useLocale);
  if (code <= 1 && numMatches != nullptr) {
    *numMatches = 4;
  }
  return code;
}

int FAKE(QZGetListEntryBlocks)(QZControlStruct *control, const char *schema, const QZQualifierStruct *qualifier,
                         const QZEntryListFieldList *getListFields, const QZSortList *sortList,
                         QZULong32 rowsPerBlock, QZULong32 firstRetrieve, QZULong32 maxRetrieve, QZBoolean useLocale,
                         QZEntryBlockList *entryBlockList, QZULong32 *numReturnedRows, QZULong32 *numMatches,
                         QZStatusList *status) {
  Clear(entryBlockList);
  int code = Record("QZGetListEntryBlocks", control, true, status, schema, qualifier, getListFields, sortList,
                    rowsPerBlock, firstRetrieve, maxRetrieve, useLocale);
  if (code <= 1 && entryBlockList != nullptr) {
    unsigned count;
    {
      std::lock_guard<std::mutex> hold(gLock);
      count = gBlockCount;
    }
    if (count > 0) {
      entryBlockList->entryBlockList = static_cast<QZEntryBlockStruct *>(std::calloc(count, sizeof(QZEntryBlockStruct)));
      entryBlockList->numItems = count;
      for (unsigned i = 0; i < count; ++i) {
        entryBlockList->entryBlockList[i].entryBlock = static_cast<unsigned char *>(std::calloc(1, 4));
        entryBlockList->entryBlockList[i].numItems = 4;
      }
    }
    if (numReturnedRows != nullptr) {
      *numReturnedRows = 5;
    }
    if (numMatches != nullptr) {
      *numMatches = 6;
    }
  }
  return code;
}

int FAKE(QZGetEntryBlock)(const QZEntryBlockList *entryBlockList, QZULong32 blockNumber, QZEntryListFieldValueList *entryList,
                    QZStatusList *status) {
  Clear(entryList);
  Record("QZGetEntryBlock", nullptr, false, status, entryBlockList, blockNumber);
  if (entryBlockList == nullptr) {
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, 442, "entryBlockList");
    return 2;
  }
  if (blockNumber >= entryBlockList->numItems) {
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, 441, "entryBlockList");
    return 2;
  }
  entryList->entryListFieldValueList =
      static_cast<QZEntryListFieldValueStruct *>(std::calloc(1, sizeof(QZEntryListFieldValueStruct)));
  entryList->numItems = 1;
  return 0;
}

int FAKE(QZGetEntryStatistics)(QZControlStruct *control, const char *schema, const QZQualifierStruct *qualifier,
                         const QZFieldValueOrArithStruct *target, QZULong32 statistic,
                         const QZInternalIdList *groupByList, QZStatisticsResultList *results, QZStatusList *status) {
  Clear(results);
  return Record("QZGetEntryStatistics", control, true, status, schema, qualifier, target, statistic, groupByList);
}

int FAKE(QZGetMultipleEntries)(QZControlStruct *control, const char *schema, const QZEntryIdListList *entryIds,
                         const QZInternalIdList *idList, QZBooleanList *existList, QZFieldValueListList *fieldLists,
                         QZStatusList *status) {
  Clear(existList);
  Clear(fieldLists);
  return Record("QZGetMultipleEntries", control, true, status, schema, entryIds, idList);
}

int FAKE(QZGetEntryBLOB)(QZControlStruct *control, const char *schema, const QZEntryIdList *entryId, QZInternalId fieldId,
                   QZLocStruct *loc, QZStatusList *status) {
  return Record("QZGetEntryBLOB", control, true, status, schema, entryId, fieldId, loc);
}

int FAKE(QZServiceEntry)(QZControlStruct *control, const char *schema, const QZEntryIdList *entryId,
                   const QZFieldValueList *fieldList, const QZInternalIdList *idList, QZFieldValueList *fieldListOut,
                   QZStatusList *status) {
  Clear(fieldListOut);
  return Record("QZServiceEntry", control, true, status, schema, entryId, fieldList, idList);
}

int FAKE(QZLoadQZQualifierStruct)(QZControlStruct *control, const char *schema, const char *displayTag,
                            const char *qualText, QZQualifierStruct *qualifier, QZStatusList *status) {
  Clear(qualifier);
  return Record("QZLoadQZQualifierStruct", control, true, status, schema, displayTag, qualText);
}

/* ---- administration ---- */

/* One integer answer per item asked: ten times its number; the version
 * (item 4) as its text when one is set. */
int FAKE(QZGetServerInfo)(QZControlStruct *control, const QZServerInfoRequestList *requestList, QZServerInfoList *serverInfo,
                    QZStatusList *status) {
  Clear(serverInfo);
  int code = Record("QZGetServerInfo", control, true, status, requestList);
  if (code <= 1 && requestList != nullptr && requestList->numItems != 0) {
    serverInfo->serverInfoList =
        static_cast<QZServerInfoStruct *>(std::calloc(requestList->numItems, sizeof(QZServerInfoStruct)));
    serverInfo->numItems = requestList->numItems;
    for (QZULong32 i = 0; i < requestList->numItems; ++i) {
      serverInfo->serverInfoList[i].operation = requestList->serverInfoRequestList[i];
      serverInfo->serverInfoList[i].value.dataType = QZ_DATA_TYPE_INTEGER;
      serverInfo->serverInfoList[i].value.u.intVal = static_cast<QZLong32>(requestList->serverInfoRequestList[i] * 10);
      std::lock_guard<std::mutex> hold(gLock);
      if (requestList->serverInfoRequestList[i] == 4 && !gServerVersion.empty()) {
        serverInfo->serverInfoList[i].value.dataType = QZ_DATA_TYPE_CHAR;
        serverInfo->serverInfoList[i].value.u.charVal = strdup(gServerVersion.c_str());
      }
    }
  }
  return code;
}

/* The further administration calls: the inputs recorded, small canned
 * outputs. */
int FAKE(QZSetServerInfo)(QZControlStruct *control, const QZServerInfoList *info, QZStatusList *status) {
  return Record("QZSetServerInfo", control, true, status, info);
}
int FAKE(QZSignal)(QZControlStruct *control, const QZSignalList *signalList, QZStatusList *status) {
  return Record("QZSignal", control, true, status, signalList);
}
int FAKE(QZGetListSQL)(QZControlStruct *control, const char *sqlCommand, QZULong32 maxRetrieve,
                       QZValueListList *valueListList, QZULong32 *numMatches, QZStatusList *status) {
  Clear(valueListList);
  int code = Record("QZGetListSQL", control, true, status, sqlCommand, maxRetrieve, numMatches);
  if (code <= 1 && numMatches != nullptr) {
    *numMatches = 42;
  }
  return code;
}
int FAKE(QZExecuteProcess)(QZControlStruct *control, const char *command, int *returnStatus, char **returnString,
                           QZStatusList *status) {
  *returnStatus = 0;
  *returnString = nullptr;
  int code = Record("QZExecuteProcess", control, true, status, command);
  if (code <= 1) {
    *returnStatus = 7;
    *returnString = strdup("process output");
  }
  return code;
}


int FAKE(QZSetLogging)(QZControlStruct *control, int logTypeMask, int whereToWrite, FILE *file,
                       QZStatusList *status) {
  int code = Record("QZSetLogging", control, true, status, logTypeMask, whereToWrite, file);
  if (code <= 1) {
    std::lock_guard<std::mutex> hold(gLock);
    FILE *&held = gSessionLogs[control->sessionId];
    if (held != nullptr) {
      std::fputs("log record\n", held);
      std::fflush(held);
    }
    held = file;
  }
  return code;
}
int FAKE(QZGetApplicationState)(QZControlStruct *control, const char *applicationName, char *currentStateName,
                                QZStatusList *status) {
  currentStateName[0] = '\0';
  int code = Record("QZGetApplicationState", control, true, status, applicationName);
  if (code <= 1) {
    std::strcpy(currentStateName, "Maintenance");
  }
  return code;
}
int FAKE(QZGetCurrencyRatio)(QZControlStruct *control, const char *currencyRatioSet, const char *fromCurrencyCode,
                             const char *toCurrencyCode, QZValueStruct *ratioValue, QZStatusList *status) {
  Clear(ratioValue);
  return Record("QZGetCurrencyRatio", control, true, status, currencyRatioSet, fromCurrencyCode, toCurrencyCode);
}

/* ---- users, groups and roles ---- */

int FAKE(QZVerifyUser)(QZControlStruct *control, QZBoolean *adminFlag, QZBoolean *subAdminFlag, QZBoolean *customFlag,
                       QZStatusList *status) {
  int code = Record("QZVerifyUser", control, true, status);
  *adminFlag = code <= 1 ? 1 : 0;
  *subAdminFlag = 0;
  *customFlag = code <= 1 ? 1 : 0;
  return code;
}
int FAKE(QZGetListGroup)(QZControlStruct *control, const char *userName, const char *password,
                         QZGroupInfoList *groupList, QZStatusList *status) {
  Clear(groupList);
  int code = Record("QZGetListGroup", control, true, status, userName, password);
  if (code <= 1) {
    groupList->numItems = 1;
    groupList->groupInfoList = static_cast<QZGroupInfoStruct *>(std::calloc(1, sizeof(QZGroupInfoStruct)));
    QZGroupInfoStruct &group = groupList->groupInfoList[0];
    group.groupId = 3;
    group.groupType = 2;
    group.groupName.numItems = 1;
    group.groupName.accessNameList = static_cast<QZAccessNameType *>(std::calloc(1, sizeof(QZAccessNameType)));
    std::strcpy(group.groupName.accessNameList[0], "Administrator");
  }
  return code;
}
int FAKE(QZGetListUser)(QZControlStruct *control, QZULong32 userListType, QZTimestamp changedSince,
                        QZUserInfoList *userList, QZStatusList *status) {
  Clear(userList);
  return Record("QZGetListUser", control, true, status, userListType, changedSince);
}
int FAKE(QZGetListRole)(QZControlStruct *control, const char *applicationName, const char *userName,
                        const char *password, QZRoleInfoList *roleList, QZStatusList *status) {
  Clear(roleList);
  return Record("QZGetListRole", control, true, status, applicationName, userName, password);
}
int FAKE(QZCreateUser)(const char *server, int tcpPort, const char *entryId, const char *userName,
                       const char *password, const char *emailAddress, const QZInternalIdList *groupIdList,
                       QZULong32 notifyMechanism, const char *authAliasName, const char *authAliasString,
                       QZStatusList *status) {
  return Record("QZCreateUser", nullptr, false, status, server, tcpPort, entryId, userName, password, emailAddress,
                groupIdList, notifyMechanism, authAliasName, authAliasString);
}
int FAKE(QZDeleteUser)(const char *server, int tcpPort, const char *entryId, const char *userName,
                       QZStatusList *status) {
  return Record("QZDeleteUser", nullptr, false, status, server, tcpPort, entryId, userName);
}
int FAKE(QZCreateGroup)(const char *server, int tcpPort, const char *entryId, const char *groupName,
                        QZInternalId groupId, QZLong32 groupType, QZLong32 groupCategory,
                        const char *groupQualification, QZULong32 attribute1, QZULong32 attribute2,
                        QZStatusList *status) {
  return Record("QZCreateGroup", nullptr, false, status, server, tcpPort, entryId, groupName, groupId, groupType,
                groupCategory, groupQualification, attribute1, attribute2);
}
int FAKE(QZDeleteGroup)(const char *server, int tcpPort, const char *entryId, const char *groupName,
                        QZStatusList *status) {
  return Record("QZDeleteGroup", nullptr, false, status, server, tcpPort, entryId, groupName);
}

/* ---- alerts ---- */

int FAKE(QZCreateAlertEvent)(QZControlStruct *control, const char *user, const char *alertText, int priority,
                             const char *alertSource, const char *serverName, const char *formName,
                             const char *objectId, QZEntryIdType entryId, QZStatusList *status) {
  entryId[0] = '\0';
  int code = Record("QZCreateAlertEvent", control, true, status, user, alertText, priority, alertSource, serverName,
                    formName, objectId);
  if (code <= 1) {
    std::strcpy(entryId, "AE0000000000001");
  }
  return code;
}
int FAKE(QZGetAlertCount)(QZControlStruct *control, QZQualifierStruct *qualifier, QZULong32 *count,
                          QZStatusList *status) {
  *count = 0;
  int code = Record("QZGetAlertCount", control, true, status, qualifier);
  if (code <= 1) {
    *count = 5;
  }
  return code;
}
/* Reads the message as text up to its terminator, as the real call does;
 * the alert text is that text, the object id its length. */
int FAKE(QZDecodeAlertMessage)(QZControlStruct *control, const char *message, QZULong32 messageLength,
                               QZTimestamp *timestamp, int *sourceType, int *priority, char **alertText,
                               char **sourceTag, char **serverName, char **serverAddress, char **formName,
                               char **objectId, QZStatusList *status) {
  char **texts[] = {alertText, sourceTag, serverName, serverAddress, formName, objectId};
  for (char **text : texts) {
    *text = nullptr;
  }
  *timestamp = 0;
  *sourceType = 0;
  *priority = 0;
  int code = Record("QZDecodeAlertMessage", control, true, status, message, messageLength);
  if (code > 1) {
    return code;
  }
  if (message == nullptr || messageLength < 8) {
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, 3317, "");
    return 2;
  }
  size_t length = std::strlen(message);
  *timestamp = 1000;
  *sourceType = 1;
  *priority = 3;
  *alertText = strdup(message);
  *objectId = strdup(std::to_string(length).c_str());
  return code;
}

/* ---- conversions ---- */

int FAKE(QZEncodeDiary)(QZControlStruct *control, const QZDiaryList *diaryList, char **diaryText,
                        QZStatusList *status) {
  *diaryText = nullptr;
  int code = Record("QZEncodeDiary", control, true, status, diaryList);
  if (code <= 1 && diaryList != nullptr && diaryList->numItems > 0) {
    *diaryText = strdup("diary text");
  }
  return code;
}
int FAKE(QZDecodeDiary)(QZControlStruct *control, const char *diaryText, QZDiaryList *diaryList,
                        QZStatusList *status) {
  Clear(diaryList);
  return Record("QZDecodeDiary", control, true, status, diaryText);
}
int FAKE(QZDateToJulianDate)(QZControlStruct *control, const QZDateStruct *date, int *julianDate,
                             QZStatusList *status) {
  int code = Record("QZDateToJulianDate", control, false, status, date);
  *julianDate = date->year * 10000 + date->month * 100 + date->day;
  return code;
}
int FAKE(QZJulianDateToDate)(QZControlStruct *control, int julianDate, QZDateStruct *date, QZStatusList *status) {
  int code = Record("QZJulianDateToDate", control, false, status, julianDate);
  date->year = julianDate / 10000;
  date->month = julianDate / 100 % 100;
  date->day = julianDate % 100;
  return code;
}

/* ---- the rest of the rows: the inputs recorded, outputs cleared ---- */

int FAKE(QZGetServerStatistics)(QZControlStruct *control, const QZServerInfoRequestList *requests,
                                QZServerInfoList *statistics, QZStatusList *status) {
  Clear(statistics);
  return Record("QZGetServerStatistics", control, true, status, requests);
}
int FAKE(QZSetServerPort)(QZControlStruct *control, const char *server, int port, int program, QZStatusList *status) {
  return Record("QZSetServerPort", control, true, status, server, port, program);
}
int FAKE(QZValidateFormCache)(QZControlStruct *control, const char *form, QZTimestamp mostRecentActLink,
                              QZTimestamp mostRecentMenu, QZTimestamp mostRecentGuide, QZTimestamp *formLastModified,
                              int *numActLinkOnForm, int *numActLinkSince, QZNameList *menuSinceList,
                              QZTimestamp *groupsLastChanged, QZTimestamp *userLastChanged,
                              QZNameList *guideSinceList, QZStatusList *status) {
  Clear(menuSinceList);
  Clear(guideSinceList);
  *formLastModified = 11;
  *numActLinkOnForm = 12;
  *numActLinkSince = 13;
  *groupsLastChanged = 14;
  *userLastChanged = 15;
  return Record("QZValidateFormCache", control, true, status, form, mostRecentActLink, mostRecentMenu,
                mostRecentGuide);
}
int FAKE(QZGetLocalizedValue)(QZControlStruct *control, const QZLocalizedRequestStruct *request,
                              QZValueStruct *localizedValue, QZTimestamp *timestamp, QZStatusList *status) {
  Clear(localizedValue);
  *timestamp = 0;
  return Record("QZGetLocalizedValue", control, true, status, request);
}
int FAKE(QZGetMultipleLocalizedValues)(QZControlStruct *control, const QZLocalizedRequestList *requests,
                                       QZValueList *localizedValues, QZTimestampList *timestamps,
                                       QZStatusList *status) {
  Clear(localizedValues);
  Clear(timestamps);
  return Record("QZGetMultipleLocalizedValues", control, true, status, requests);
}
int FAKE(QZSetSessionConfiguration)(QZControlStruct *control, QZULong32 variableId, const QZValueStruct *value,
                                    QZStatusList *status) {
  return Record("QZSetSessionConfiguration", control, true, status, variableId, value);
}
int FAKE(QZGetSessionConfiguration)(QZControlStruct *control, QZULong32 variableId, QZValueStruct *value,
                                    QZStatusList *status) {
  Clear(value);
  return Record("QZGetSessionConfiguration", control, true, status, variableId);
}
int FAKE(QZGetMultipleCurrencyRatioSets)(QZControlStruct *control, const QZTimestampList *ratioTimestamps,
                                         QZTextStringList *currencyRatioSets, QZStatusList *status) {
  Clear(currencyRatioSets);
  return Record("QZGetMultipleCurrencyRatioSets", control, true, status, ratioTimestamps);
}
int FAKE(QZGetListApplicationState)(QZControlStruct *control, QZNameList *stateNameList, QZStatusList *status) {
  Clear(stateNameList);
  return Record("QZGetListApplicationState", control, true, status);
}
int FAKE(QZSetApplicationState)(QZControlStruct *control, const char *applicationName, const char *stateName,
                                QZStatusList *status) {
  return Record("QZSetApplicationState", control, true, status, applicationName, stateName);
}
int FAKE(QZGetApplicationMessages)(QZControlStruct *control, const char *applicationName, QZEntryIdList *messageList,
                                   QZStatusList *status) {
  Clear(messageList);
  return Record("QZGetApplicationMessages", control, true, status, applicationName);
}
int FAKE(QZGetApplicationReports)(QZControlStruct *control, const char *applicationName, QZEntryIdList *reportList,
                                  QZStatusList *status) {
  Clear(reportList);
  return Record("QZGetApplicationReports", control, true, status, applicationName);
}
int FAKE(QZRegisterForAlerts)(QZControlStruct *control, QZULong32 clientPort, QZULong32 registrationFlags,
                              QZStatusList *status) {
  return Record("QZRegisterForAlerts", control, true, status, clientPort, registrationFlags);
}
int FAKE(QZDeregisterForAlerts)(QZControlStruct *control, QZULong32 clientPort, QZStatusList *status) {
  return Record("QZDeregisterForAlerts", control, true, status, clientPort);
}
int FAKE(QZGetListAlertUser)(QZControlStruct *control, QZAccessNameList *userList, QZStatusList *status) {
  Clear(userList);
  return Record("QZGetListAlertUser", control, true, status);
}
/* An assignment's text names its kind; a text decodes to a character
 * value assignment of that text. */
int FAKE(QZEncodeQZAssignStruct)(QZControlStruct *control, QZAssignStruct *assignment, char **assignText,
                                 QZStatusList *status) {
  *assignText = nullptr;
  int code = Record("QZEncodeQZAssignStruct", control, true, status, assignment);
  if (code <= 1 && assignment != nullptr && assignment->assignType != 0) {
    *assignText = strdup(("assign " + std::to_string(assignment->assignType)).c_str());
  }
  return code;
}
int FAKE(QZDecodeQZAssignStruct)(QZControlStruct *control, const char *assignText, QZAssignStruct *assignment,
                                 QZStatusList *status) {
  Clear(assignment);
  int code = Record("QZDecodeQZAssignStruct", control, true, status, assignText);
  if (code <= 1 && assignText != nullptr && *assignText != '\0') {
    assignment->assignType = QZ_ASSIGN_TYPE_VALUE;
    assignment->u.value.dataType = QZ_DATA_TYPE_CHAR;
    assignment->u.value.u.charVal = strdup(assignText);
  }
  return code;
}
int FAKE(QZEncodeQZQualifierStruct)(QZControlStruct *control, QZQualifierStruct *qualifier, char **qualText,
                                    QZStatusList *status) {
  *qualText = nullptr;
  return Record("QZEncodeQZQualifierStruct", control, true, status, qualifier);
}
int FAKE(QZDecodeQZQualifierStruct)(QZControlStruct *control, const char *qualText, QZQualifierStruct *qualifier,
                                    QZStatusList *status) {
  Clear(qualifier);
  return Record("QZDecodeQZQualifierStruct", control, true, status, qualText);
}
int FAKE(QZEncodeStatusHistory)(QZControlStruct *control, const QZStatusHistoryList *statHistList,
                                char **statHistText, QZStatusList *status) {
  *statHistText = nullptr;
  return Record("QZEncodeStatusHistory", control, true, status, statHistList);
}
int FAKE(QZDecodeStatusHistory)(QZControlStruct *control, const char *statHistText, QZStatusHistoryList *statHistList,
                                QZStatusList *status) {
  Clear(statHistList);
  return Record("QZDecodeStatusHistory", control, true, status, statHistText);
}

/* ---- export and import ---- */

/* No file: 295. The text is written even when the canned code is 2 (what a
 * failure part way leaves behind). */
int FAKE(QZExportToFile)(QZControlStruct *control, const QZStructItemList *structList, const char *displayTag,
                         QZULong32 vuiType, const QZWorkflowLockStruct *lockInfo, FILE *file, QZStatusList *status) {
  int code = Record("QZExportToFile", control, true, status, structList, displayTag, vuiType, lockInfo, file);
  if (code <= 2 && file == nullptr) {
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, 295, "");
    return 2;
  }
  if (code <= 2) {
    std::fputs("exported definitions\n", file);
  }
  return code;
}
int FAKE(QZExport)(QZControlStruct *control, const QZStructItemList *structList, const char *displayTag,
                   QZULong32 vuiType, const QZWorkflowLockStruct *lockInfo, char **exportBuf, QZStatusList *status) {
  *exportBuf = nullptr;
  int code = Record("QZExport", control, true, status, structList, displayTag, vuiType, lockInfo);
  if (code <= 2) {
    *exportBuf = strdup("exported definitions\n");
  }
  return code;
}
int FAKE(QZImport)(QZControlStruct *control, const QZStructItemList *structList, const char *importBuf,
                   QZULong32 importOption, QZStatusList *status) {
  return Record("QZImport", control, true, status, structList, importBuf, importOption);
}
int FAKE(QZUnImport)(QZControlStruct *control, const QZStructItemList *structList, const char *unImportBuf,
                     QZULong32 unImportOption, QZStatusList *status) {
  return Record("QZUnImport", control, true, status, structList, unImportBuf, unImportOption);
}
/* Records the file's whole text in place of the handle. */
int FAKE(QZImportFromFile)(QZControlStruct *control, const QZStructItemList *structList, FILE *file,
                           QZULong32 importOption, QZStatusList *status) {
  std::string text = "null";
  if (file != nullptr) {
    text.clear();
    char buffer[256];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
      text.append(buffer, n);
    }
  }
  int code = Record("QZImportFromFile", control, true, status, structList, text.c_str(), importOption);
  if (code <= 1 && (file == nullptr || text.empty())) {
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, 295, "");
    return 2;
  }
  return code;
}

/* ---- XML documents of a session (the object calls reach the real XML
 * library) ---- */

int FAKE(QZParseXMLDocument)(QZControlStruct *control, QZXMLInputDoc *document, QZStructItemList *requested,
                             QZXMLParsedStream *stream, QZStructItemList *parsedObjects,
                             QZNameList *applicationNames, QZStatusList *status) {
  *stream = nullptr;
  Clear(parsedObjects);
  Clear(applicationNames);
  return Record("QZParseXMLDocument", control, true, status, document != nullptr ? document->text : nullptr,
                requested);
}
int FAKE(QZGetListXMLObjects)(QZControlStruct *control, QZXMLInputDoc *document, QZObjectInfoList *objects,
                              QZStatusList *status) {
  Clear(objects);
  return Record("QZGetListXMLObjects", control, true, status, document != nullptr ? document->text : nullptr);
}

/* The reply document names the call and its first input. */
int XmlEntry(const char *name, QZControlStruct *control, const char *first, const char *second, char **outputDoc,
             QZStatusList *status) {
  *outputDoc = nullptr;
  int code = Record(name, control, true, status, first, second);
  if (code <= 1) {
    *outputDoc = strdup((std::string("<reply call=\"") + name + "\">" + (first ? first : "") + "</reply>").c_str());
  }
  return code;
}
int FAKE(QZXMLCreateEntry)(QZControlStruct *control, const char *inputMapping, const char *inputDoc,
                           const char *outputMapping, const char *optionDoc, char **outputDoc, QZStatusList *status) {
  return XmlEntry("QZXMLCreateEntry", control, inputMapping, inputDoc, outputDoc, status);
}
int FAKE(QZXMLGetEntry)(QZControlStruct *control, const char *queryMapping, const char *queryDoc,
                        const char *outputMapping, const char *optionDoc, char **outputDoc, QZStatusList *status) {
  return XmlEntry("QZXMLGetEntry", control, queryMapping, queryDoc, outputDoc, status);
}
int FAKE(QZXMLServiceEntry)(QZControlStruct *control, const char *queryMapping, const char *queryDoc,
                            const char *inputMapping, const char *inputDoc, const char *outputMapping,
                            const char *optionDoc, char **outputDoc, QZStatusList *status) {
  return XmlEntry("QZXMLServiceEntry", control, queryMapping, optionDoc, outputDoc, status);
}
int FAKE(QZXMLSetEntry)(QZControlStruct *control, const char *queryMapping, const char *queryDoc,
                        const char *inputMapping, const char *inputDoc, const char *outputMapping,
                        const char *optionDoc, char **outputDoc, QZStatusList *status) {
  return XmlEntry("QZXMLSetEntry", control, queryMapping, optionDoc, outputDoc, status);
}

}  // extern "C"

namespace qz::session {
void SetXMLLibraryNameForTest(const char *fileName);
}

QZFAKE_BEGIN

void UseXMLLibrary(const char *path) { qz::session::SetXMLLibraryNameForTest(path); }

QZFAKE_END
