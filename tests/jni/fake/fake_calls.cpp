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
#include <mutex>

#include "qzapi.h"

namespace {

std::mutex gLock;
std::vector<qzfake::Call> gCalls;
int gReturnCode = 0;
unsigned gBlockCount = 2;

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
std::string Arg(const QZLocStruct *v) { return v == nullptr ? "null" : "loc=" + std::to_string(v->locType); }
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
    control->sessionId = nullptr;
  }
  return code;
}

int FAKE(QZBeginBulkEntryTransaction)(QZControlStruct *control, QZStatusList *status) {
  return Record("QZBeginBulkEntryTransaction", control, true, status);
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
  if (code <= 1 && fieldList != nullptr) {
    fieldList->fieldValueList = static_cast<QZFieldValueStruct *>(std::calloc(1, sizeof(QZFieldValueStruct)));
    fieldList->numItems = 1;
    fieldList->fieldValueList[0].fieldId = 8;
    fieldList->fieldValueList[0].value.dataType = QZ_DATA_TYPE_CHAR;
    fieldList->fieldValueList[0].value.u.charVal = strdup("fake value");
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

/* One integer answer per item asked: ten times its number. */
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
    }
  }
  return code;
}

}  // extern "C"
