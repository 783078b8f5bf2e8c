/*
 * The user and group calls of a caller's session: the groups (all, or
 * those of one user, whose password is protected for servers that expect
 * it so), the users of one kind, and the caller's own administrator flags.
 */
#include <cstddef>
#include <cstdlib>
#include <initializer_list>
#include <cstring>

#include "base/qz_messages.h"
#include "calls/call_frame.h"
#include "calls/users_calls.h"
#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"
#include "qzapi_calls.h"
#include "qzapi_session.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "session/server_version.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/remote/remote_call.h"
#include "session/reslog.h"
#include "session/session_core.h"
#include "session/session_records.h"
#include "wire/wire_call_admin.h"
#include "wire/wire_call_supportfile_user.h"

using qz::crypto::BuildCryptoKey;
using qz::crypto::FreeCryptoKey;

namespace {

using qz::calls::CallFrame;
using qz::calls::CallId;

constexpr QZLong32 kMsgBadListKind = 235;
constexpr QZULong32 kLastUserListKind = 4;
constexpr QZULong32 kInfoVersionText = 4;
constexpr size_t kProtectedPasswordSize = 121;

/* The reply's arrays are handed over as they are: the API and wire
 * records of a user and of a group have the same layout. */
static_assert(sizeof(QZUserInfoStruct) == sizeof(QzUserInfoStruct12), "user record layout");
static_assert(offsetof(QZUserInfoStruct, emailAddr) == offsetof(QzUserInfoStruct12, emailAddr),
              "user record layout");
static_assert(sizeof(QZGroupInfoStruct) == sizeof(QzGroupInfoStruct12), "group record layout");
static_assert(offsetof(QZGroupInfoStruct, groupCategory) ==
                  offsetof(QzGroupInfoStruct12, groupCategory),
              "group record layout");
static_assert(sizeof(QZAccessNameList) == sizeof(QzAccessNameList), "name list layout");

/* The product version of the server the call goes to (the control
 * record's): its server record, or asked with server-information item 4.
 * Returns the request's result (0 when the record was at hand). Under the
 * session's call lock: the records are the session's. */
int ProductVersion(SessionControlBlock *session, QZControlStruct *control, ServerIdStruct *out,
                   QZStatusList *status) {
  if (const ServerIdStruct *id = GetServerIdStruct(session, control->server)) {
    *out = *id;
    return 0;
  }
  QZServerInfoRequestList request = {1, nullptr};
  QZULong32 item = kInfoVersionText;
  request.serverInfoRequestList = &item;
  QZServerInfoList info = {};
  int rc = QZGetServerInfo(control, &request, &info, status);
  if (rc < QZ_RETURN_ERROR && info.numItems != 0 &&
      info.serverInfoList[0].value.dataType == QZ_DATA_TYPE_CHAR) {
    RecordServerProductVersion(info.serverInfoList[0].value.u.charVal, out);
  }
  FreeQZServerInfoList(&info, 0);
  return rc;
}

}  // namespace

namespace qz::calls {

bool SendsClearGroupPassword(QZULong32 protocol, const ServerIdStruct &version) {
  if (protocol <= 7) return true;
  if (protocol == 8) return CompareServerProductVersion(&version, 5, 0, 1, 1190) > 0;
  if (protocol == 9) return CompareServerProductVersion(&version, 5, 1, 0, 1191) > 0;
  return false;
}

int SendsClearGroupPasswordTo(SessionControlBlock *session, QZControlStruct *control, bool *clear,
                              QZStatusList *status) {
  QZBoolean known = 0;
  QZULong32 protocol = GetServerProtocolVersion(session, control, 1, &known);
  ServerIdStruct version = {};
  int rc = ProductVersion(session, control, &version, status);
  *clear = SendsClearGroupPassword(protocol, version);
  return rc;
}

}  // namespace qz::calls

QZ_EXPORT int QZGetListGroup(QZControlStruct *control, const char *userName, const char *password,
                             QZGroupInfoList *groupList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (groupList != nullptr) *groupList = QZGroupInfoList{};
    CallFrame f(CallId::QZGetListGroup, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlAccessNameGetList(control, userName, groupList == nullptr, status))) {
      return f.Result();
    }
    if (f.Recording()) LogGetListGroup(userName, password);

    /* The protected form, when one is sent, is made before the header is
     * built: the product version may need a call of its own. The session's
     * records it reads (connections, server records, code sets) are read
     * under the call lock, as the header reads them. */
    SessionCallGuard recordsGuard(f.Session());
    char protectedPassword[kProtectedPasswordSize] = {};
    const char *sent = password != nullptr ? password : "";
    if (password != nullptr) {
      bool clear = false;
      int rc = qz::calls::SendsClearGroupPasswordTo(f.Session(), control, &clear, status);
      if (rc >= QZ_RETURN_ERROR) return f.Stop(rc);
      if (!clear) {
        char *converted = nullptr;
        rc = TranscodePassword(f.Session(), password, &converted);
        if (rc != 0) {
          std::free(converted);
          QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, rc, "QZGetListGroup: TranscodePassword");
          return f.Stop(QZ_RETURN_ERROR);
        }
        QZBufStruct key = {0, nullptr};
        rc = BuildCryptoKey(CryptoKeyId::kPasswordKey, &key);
        if (rc == 0) {
          rc = EncryptCharPasswordEx(converted != nullptr ? converted : password, &key,
                                     protectedPassword);
        }
        FreeCryptoKey(&key);
        if (converted != nullptr) {
          std::memset(converted, 0, std::strlen(converted));
          std::free(converted);
        }
        if (rc != 0) {
          /* Never the clear password in place of a protected one. */
          QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_CALL_FAILED,
                            "QZGetListGroup: EncryptCharPasswordEx");
          return f.Stop(QZ_RETURN_ERROR);
        }
        sent = protectedPassword;
      }
    }

    QzGetListGroup12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    if (userName != nullptr) std::strncpy(request.userName, userName, sizeof request.userName - 1);
    request.password = const_cast<char *>(sent);
    auto *reply = f.Call<QzGetListGroup12Out>(&request);
    std::memset(protectedPassword, 0, sizeof protectedPassword);
    if (reply == nullptr) return f.End();
    groupList->numItems = reply->groupList.QzGroupInfoList12_len;
    groupList->groupInfoList = reinterpret_cast<QZGroupInfoStruct *>(reply->groupList.QzGroupInfoList12_val);
    reply->groupList = QzGroupInfoList12{};
    f.Finish(reply->control, &reply->status);
    return f.End(true, [&] { QZAPIPrintResQZGroupInfoList(groupList); });
  });
}

QZ_EXPORT int QZGetListUser(QZControlStruct *control, QZULong32 userListType,
                            QZTimestamp changedSince, QZUserInfoList *userList,
                            QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (userList != nullptr) *userList = QZUserInfoList{};
    CallFrame f(CallId::QZGetListUser, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    if (userList == nullptr) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_OUTPUT_MISSING, nullptr);
      return f.Return(QZ_RETURN_ERROR);
    }
    if (userListType > kLastUserListKind) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, kMsgBadListKind, nullptr);
      return f.Return(QZ_RETURN_ERROR);
    }
    if (f.Recording()) LogGetListUser(userListType, changedSince);
    QzGetListUser12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.userListType = userListType;
    request.changedSince = changedSince;
    auto *reply = f.Call<QzGetListUser12Out>(&request);
    if (reply == nullptr) return f.End();
    userList->numItems = reply->userList.QzUserInfoList12_len;
    userList->userInfoList = reinterpret_cast<QZUserInfoStruct *>(reply->userList.QzUserInfoList12_val);
    reply->userList = QzUserInfoList12{};
    f.Finish(reply->control, &reply->status);
    return f.End(true, [&] { QZAPIPrintResQZUserInfoList(userList); });
  });
}

QZ_EXPORT int QZVerifyUser(QZControlStruct *control, QZBoolean *adminFlag, QZBoolean *subAdminFlag,
                           QZBoolean *customFlag, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    for (QZBoolean *flag : {adminFlag, subAdminFlag, customFlag}) {
      if (flag != nullptr) *flag = 0;
    }
    CallFrame f(CallId::QZVerifyUser, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    if (f.Recording()) LogVerifyUser();
    QzVerifyUser12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    auto *reply = f.Call<QzVerifyUser12Out>(&request);
    if (reply == nullptr) return f.End();
    if (adminFlag != nullptr) *adminFlag = reply->adminFlag;
    if (subAdminFlag != nullptr) *subAdminFlag = reply->subadminFlag;
    if (customFlag != nullptr) *customFlag = reply->customFlag;
    f.Finish(reply->control, &reply->status);
    return f.End(true, [&] {
      if (adminFlag != nullptr) QZAPIPrintResQZBoolean("Admin Flag:", *adminFlag);
      if (subAdminFlag != nullptr) QZAPIPrintResQZBoolean("SubAdmin Flag:", *subAdminFlag);
      if (customFlag != nullptr) QZAPIPrintResQZBoolean("Customize Flag:", *customFlag);
    });
  });
}
