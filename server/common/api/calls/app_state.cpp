/*
 * Application-level information on the server: the roles of an
 * application for a user (the user's password sent in its protected form
 * only), the states of an application and its current state, the entries
 * holding its messages and reports, when each kind of definition object
 * last changed, and the server's cache events. Every required output is
 * checked before anything is sent; none of these calls ends an open
 * transaction.
 */
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "base/qz_messages.h"
#include "calls/call_frame.h"
#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/reslog.h"
#include "wire/wire_records.h"

using qz::crypto::BuildCryptoKey;
using qz::crypto::FreeCryptoKey;

using qz::calls::CallFrame;
using qz::calls::CallId;

namespace {

constexpr size_t kProtectedPasswordSize = 121;

/* Reply lists are handed over as they are where the layouts agree. */
static_assert(sizeof(QZRoleInfoStruct) == sizeof(QzRoleInfoStruct) &&
                  offsetof(QZRoleInfoStruct, roleType) == offsetof(QzRoleInfoStruct, roleType),
              "role record layout");
static_assert(sizeof(QZNameType) == sizeof(QzNameType8), "name layout");
static_assert(sizeof(QZEntryIdType) == sizeof(QzEntryIdType), "entry id layout");
static_assert(sizeof(QZObjectChangeTimestamps) == sizeof(QzObjectChangeTimestamps) &&
                  offsetof(QZObjectChangeTimestamps, deleteTime) ==
                      offsetof(QzObjectChangeTimestamps, deleteTime),
              "change-time record layout");

void CopyName(char (&to)[sizeof(QzNameType8)], const char *from) {
  if (from != nullptr) std::strncpy(to, from, sizeof to - 1);
}

/* A required output that is missing: error 105 before anything is sent. */
bool OutputMissing(const void *output, QZStatusList *status, const char *what) {
  if (output != nullptr) return false;
  QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_OUTPUT_MISSING, what);
  return true;
}

/* Moves an entry-id list out of the reply. */
void TakeEntryIds(QzEntryIdList *wire, QZEntryIdList *out) {
  out->numItems = wire->QzEntryIdList_len;
  out->entryIdList = reinterpret_cast<QZEntryIdType *>(wire->QzEntryIdList_val);
  *wire = QzEntryIdList{};
}

/* The messages and reports calls: no command or result log. */
template <class Request, class Reply, QzEntryIdList Reply::*List>
int ApplicationEntries(CallId id, QZControlStruct *control, const char *applicationName,
                       QZEntryIdList *out, QZStatusList *status) {
  if (out != nullptr) *out = QZEntryIdList{};
  CallFrame f(id, control, status);
  if (!f.Start()) return f.Result();
  f.KeepTransactionHandle();
  if (OutputMissing(out, status, "entry id list")) return f.Return(QZ_RETURN_ERROR);
  Request request = {};
  if (!f.LoadHeader(&request.control)) return f.Result();
  CopyName(request.applicationName, applicationName);
  auto *reply = f.Call<Reply>(&request);
  if (reply == nullptr) return f.Result();
  TakeEntryIds(&(reply->*List), out);
  f.Finish(reply->control, &reply->status);
  return f.Result();
}

}  // namespace

QZ_EXPORT int QZGetListRole(QZControlStruct *control, const char *applicationName, const char *userName,
                            const char *password, QZRoleInfoList *roleList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (roleList != nullptr) roleList->numItems = 0;
    CallFrame f(CallId::QZGetListRole, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (!f.Check(ValidateQZControlAccessNameGetList(control, userName, roleList == nullptr, status))) {
      return f.Result();
    }
    if (f.Recording()) LogGetListRole(applicationName, userName, password);

    /* The password goes out protected or not at all: a password that
     * cannot be protected ends the call. */
    char protectedPassword[kProtectedPasswordSize] = {};
    if (password != nullptr) {
      QZBufStruct key = {0, nullptr};
      int rc = BuildCryptoKey(CryptoKeyId::kPasswordKey, &key);
      if (rc == 0) rc = EncryptCharPasswordEx(password, &key, protectedPassword);
      FreeCryptoKey(&key);
      if (rc != 0 || protectedPassword[0] == '\0') {
        std::memset(protectedPassword, 0, sizeof protectedPassword);
        QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, rc != 0 ? rc : QZ_MSG_CALL_FAILED,
                          "QZGetListRole: the password cannot be protected");
        return f.Stop(QZ_RETURN_ERROR);
      }
    }

    QzGetListRole12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    CopyName(request.applicationName, applicationName);
    if (userName != nullptr) std::strncpy(request.userName, userName, sizeof request.userName - 1);
    request.password = password != nullptr ? protectedPassword : nullptr;
    auto *reply = f.Call<QzGetListRole12Out>(&request);
    std::memset(protectedPassword, 0, sizeof protectedPassword);
    if (reply == nullptr) return f.End();
    roleList->numItems = reply->roleList.QzRoleInfoList_len;
    roleList->roleInfoList = reinterpret_cast<QZRoleInfoStruct *>(reply->roleList.QzRoleInfoList_val);
    reply->roleList = QzRoleInfoList{};
    f.Finish(reply->control, &reply->status);
    return f.End(true, [&] { QZAPIPrintResQZRoleInfoList(roleList); });
  });
}

QZ_EXPORT int QZGetListApplicationState(QZControlStruct *control, QZNameList *stateNameList,
                                        QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (stateNameList != nullptr) *stateNameList = QZNameList{};
    CallFrame f(CallId::QZGetListApplicationState, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (OutputMissing(stateNameList, status, "state name list")) return f.Return(QZ_RETURN_ERROR);
    if (f.Recording()) LogGetListAppStates();
    QzGetListApplicationState12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    auto *reply = f.Call<QzGetListApplicationState12Out>(&request);
    if (reply == nullptr) return f.End();
    stateNameList->numItems = reply->stateNameList.QzNameList8_len;
    stateNameList->nameList = reinterpret_cast<QZNameType *>(reply->stateNameList.QzNameList8_val);
    reply->stateNameList = QzNameList8{};
    f.Finish(reply->control, &reply->status);
    return f.End(true, [&] { QZAPIPrintResQZNameList("State Name List:", "   ", stateNameList); });
  });
}

QZ_EXPORT int QZGetApplicationState(QZControlStruct *control, const char *applicationName,
                                    char *currentStateName, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (currentStateName != nullptr) currentStateName[0] = '\0';
    CallFrame f(CallId::QZGetApplicationState, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (OutputMissing(currentStateName, status, "current state name")) return f.Return(QZ_RETURN_ERROR);
    if (f.Recording()) LogGetAppState(applicationName);
    QzGetApplicationState12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    CopyName(request.applicationName, applicationName);
    auto *reply = f.Call<QzGetApplicationState12Out>(&request);
    if (reply == nullptr) return f.End();
    /* The caller's buffer holds a name: at most 254 bytes and the NUL. */
    std::strncpy(currentStateName, reply->currentStateName, QZ_MAX_NAME_SIZE);
    currentStateName[QZ_MAX_NAME_SIZE] = '\0';
    f.Finish(reply->control, &reply->status);
    return f.End(true, [&] { QZAPIPrintResChar("Current State:", currentStateName); });
  });
}

QZ_EXPORT int QZSetApplicationState(QZControlStruct *control, const char *applicationName,
                                    const char *stateName, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(CallId::QZSetApplicationState, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (f.Recording()) LogSetAppState(applicationName, stateName);
    QzSetApplicationState12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    CopyName(request.applicationName, applicationName);
    CopyName(request.stateName, stateName);
    auto *reply = f.Call<QzStatusOnly12Out>(&request);
    if (reply == nullptr) return f.End();
    f.Finish(reply->control, &reply->status);
    return f.End();
  });
}

QZ_EXPORT int QZGetApplicationMessages(QZControlStruct *control, const char *applicationName,
                                       QZEntryIdList *messageList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    return ApplicationEntries<QzGetApplicationMessages12In, QzGetApplicationMessages12Out,
                              &QzGetApplicationMessages12Out::messageList>(
        CallId::QZGetApplicationMessages, control, applicationName, messageList, status);
  });
}

QZ_EXPORT int QZGetApplicationReports(QZControlStruct *control, const char *applicationName,
                                      QZEntryIdList *reportList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    return ApplicationEntries<QzGetApplicationReports12In, QzGetApplicationReports12Out,
                              &QzGetApplicationReports12Out::reportList>(
        CallId::QZGetApplicationReports, control, applicationName, reportList, status);
  });
}

QZ_EXPORT int QZGetObjectChangeTimes(QZControlStruct *control, QZObjectChangeTimestampList *changeTimes,
                                     QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (changeTimes != nullptr) *changeTimes = QZObjectChangeTimestampList{};
    CallFrame f(CallId::QZGetObjectChangeTimes, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    if (f.Recording()) LogPrintGetObjectChangeTimes();
    QzControlOnly14In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    auto *reply = f.Call<QzGetObjectChangeTimesOut>(&request);
    if (reply == nullptr) return f.Result();
    if (changeTimes != nullptr) {
      changeTimes->numItems = reply->objectChangeList.QzObjectChangeTimestampsList_len;
      changeTimes->objectChanges =
          reinterpret_cast<QZObjectChangeTimestamps *>(reply->objectChangeList.QzObjectChangeTimestampsList_val);
      reply->objectChangeList = QzObjectChangeTimestampsList{};
    }
    f.Finish(reply->control, &reply->status);
    return f.End(changeTimes != nullptr, [&] { QZAPIPrintQZObjectChangeTimestampList(changeTimes); });
  });
}

QZ_EXPORT int QZGetCacheEvent(QZControlStruct *control, const QZInternalIdList *eventIdList,
                              QZULong32 returnOption, QZInternalIdList *occurredList,
                              QZULong32 *numCaches, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (occurredList != nullptr) *occurredList = QZInternalIdList{};
    if (numCaches != nullptr) *numCaches = 0;
    CallFrame f(CallId::QZGetCacheEvent, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    if (f.Recording()) LogGetCacheEvent(eventIdList, returnOption);
    QzGetCacheEvent14In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    if (eventIdList != nullptr && eventIdList->numItems != 0) {
      request.eventIdList.QzInternalIdList_len = eventIdList->numItems;
      request.eventIdList.QzInternalIdList_val = eventIdList->internalIdList;
    }
    request.returnOption = returnOption;
    auto *reply = f.Call<QzGetCacheEvent14Out>(&request);
    if (reply == nullptr) return f.End();
    if (occurredList != nullptr) {
      occurredList->numItems = reply->occurredList.QzInternalIdList_len;
      occurredList->internalIdList = reply->occurredList.QzInternalIdList_val;
      reply->occurredList = QzInternalIdList{};
    }
    if (numCaches != nullptr) *numCaches = reply->numCaches;
    f.Finish(reply->control, &reply->status);
    return f.End(occurredList != nullptr || numCaches != nullptr, [&] {
      if (occurredList != nullptr) QZAPIPrintResQZInternalIdList("", "", occurredList);
      if (numCaches != nullptr) QZAPIPrintResLong("", static_cast<QZLong32>(*numCaches));
    });
  });
}

QZ_EXPORT void FreeQZObjectChangeTimestampList(QZObjectChangeTimestampList *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  std::free(value->objectChanges);
  value->objectChanges = nullptr;
  value->numItems = 0;
  if (freeItself) std::free(value);
}
