/*
 * User and group records created and deleted on a server by programs that
 * mirror one server's users into another: each call opens a session of its
 * own, makes one call that carries no request header, and ends the session.
 * Also the release of a current user on every server of a session.
 */
#include <unistd.h>

#include <cstring>

#include "base/qz_messages.h"
#include "calls/call_table.h"
#include "qzapi_calls.h"
#include "qzapi_session.h"
#include "qzapi_status.h"
#include "rpc/rpc_state.h"
#include "rpc/xdr/xdr.h"
#include "runtime/entry_guard.h"
#include "session/current_session.h"
#include "session/remote/remote_call.h"
#include "session/session_core.h"
#include "session/session_records.h"
#include "stubs/stubs.h"
#include "wire/wire_call_bulk.h"
#include "wire/wire_call_supportfile_user.h"
#include "runtime/status_list.h"
#include "session/session_uses.h"

using qz::runtime::FirstStatusType;

QZ_EXPORT char serverName[256] = "";

namespace {

using qz::calls::CallId;

constexpr const char *kPrivateUser = "AccessUser";
constexpr size_t kServerNameCut = 64;
constexpr size_t kAccessNameCut = 254;
constexpr int kTimeoutMessage = 92;

char *Text(const char *text) { return const_cast<char *>(text != nullptr ? text : ""); }

/* Runs `fill(sourceMachine, request)` and the call of `id` on a private
 * session to `server`. The reply is a bare status list. */
template <class Request, class Fill>
int PrivateCall(CallId id, const char *server, int tcpPort, QZStatusList *status, Fill fill) {
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  FreeQZStatusList(status, 0);
  QZControlStruct control = {};
  int rc = QZInitialization(&control, status);
  if (rc != 0) return rc;

  int result = [&]() -> int {
    if (tcpPort != 0) {
      int portRc = QZSetServerPort(&control, server, tcpPort, 0, status);
      if (portRc != 0) return portRc;
    }
    if (server != nullptr) std::strncpy(control.server, server, kServerNameCut);
    std::strcpy(control.user, kPrivateUser);
    QzControlStruct12 wire = {};
    int loadRc = QZLoadRPCControlStruct(&control, 1, 1, &wire, status);
    FreeCtrlStruct12Allocations(&wire);
    if (loadRc != 0) return loadRc;
    SessionControlBlock *session = GetSessionControlBlockPtr(&control, status);
    if (session == nullptr) return QZ_RETURN_FATAL;

    char host[256] = {};
    if (serverName[0] != '\0') {
      std::strncpy(host, serverName, sizeof host - 1);
    } else if (gethostname(host, sizeof host) != 0) {
      host[0] = '\0';
    }
    host[sizeof host - 1] = '\0';
    Request request = {};
    request.sourceMachine = host;
    fill(&request);
    control.user[0] = '\0';

    const qz::calls::CallRow &row = qz::calls::Row(id);
    void *reply = nullptr;
    int ok = QZRPCCallServer(&control, qz::calls::StubOf(row), 0, 0, 0,
                             qz::calls::TimeoutOf(row, session), kTimeoutMessage, 1, 1, nullptr,
                             &request, &reply, status);
    if (ok != 1 || reply == nullptr) return QZ_RETURN_ERROR;
    MergeQZStatusLists(reinterpret_cast<QZStatusList *>(reply), status, status);
    return FirstStatusType(status);
  }();

  QZStatusList ending = {};
  QZTermination(&control, &ending);
  FreeQZStatusList(&ending, 0);
  return result;
}

}  // namespace

QZ_EXPORT int QZCreateUser(const char *server, int tcpPort, const char *entryId,
                           const char *userName, const char *password,
                           const char *emailAddress, const QZInternalIdList *groupIdList,
                           QZULong32 notifyMechanism, const char *authAliasName,
                           const char *authAliasString, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    return PrivateCall<QzCreateUser12In>(
        CallId::QZCreateUser, server, tcpPort, status, [&](QzCreateUser12In *r) {
          r->entryId = Text(entryId);
          r->user = Text(userName);
          r->password = Text(password);
          r->emailAddress = Text(emailAddress);
          r->notifyMechanism = notifyMechanism;
          if (groupIdList != nullptr) {
            r->groupIdList.QzInternalIdList_len = groupIdList->numItems;
            r->groupIdList.QzInternalIdList_val = groupIdList->internalIdList;
          }
          r->authAliasName = Text(authAliasName);
          r->authAliasString = Text(authAliasString);
        });
  });
}

QZ_EXPORT int QZDeleteUser(const char *server, int tcpPort, const char *entryId,
                           const char *userName, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    return PrivateCall<QzDeleteUser12In>(CallId::QZDeleteUser, server, tcpPort, status,
                                         [&](QzDeleteUser12In *r) {
                                           r->entryId = Text(entryId);
                                           r->user = Text(userName);
                                         });
  });
}

QZ_EXPORT int QZCreateGroup(const char *server, int tcpPort, const char *entryId,
                            const char *groupName, QZInternalId groupId, QZLong32 groupType,
                            QZLong32 groupCategory, const char *groupQualification,
                            QZULong32 attribute1, QZULong32 attribute2, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    return PrivateCall<QzCreateGroup14In>(
        CallId::QZCreateGroup, server, tcpPort, status, [&](QzCreateGroup14In *r) {
          r->entryId = Text(entryId);
          r->group = Text(groupName);
          r->groupId = groupId;
          r->groupType = static_cast<uint32_t>(groupType);
          r->groupCategory = static_cast<uint32_t>(groupCategory);
          r->groupQualification = const_cast<char *>(groupQualification);
          r->groupAttribute1 = attribute1;
          r->groupAttribute2 = attribute2;
        });
  });
}

QZ_EXPORT int QZDeleteGroup(const char *server, int tcpPort, const char *entryId,
                            const char *groupName, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    return PrivateCall<QzDeleteGroup12In>(CallId::QZDeleteGroup, server, tcpPort, status,
                                          [&](QzDeleteGroup12In *r) {
                                            r->entryId = Text(entryId);
                                            r->group = Text(groupName);
                                          });
  });
}

QZ_EXPORT int XQZReleaseCurrentUser(QZControlStruct *control, const char *userName,
                                    QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    qz::session::SessionUse use(control);
    if (status == nullptr) return QZ_RETURN_BAD_STATUS;
    FreeQZStatusList(status, 0);
    SessionControlBlock *session = GetCallSessionPtr(control, status);
    if (session == nullptr) return QZ_RETURN_FATAL;
    const qz::calls::CallRow &row = qz::calls::Row(CallId::XQZReleaseCurrentUser);
    /* Calls on one session run one at a time: the headers, calls and
     * replies of the three codes under the session's call lock. */
    SessionCallGuard callGuard(session);
    for (QZULong32 code = 0; code < 3; ++code) {
      QzReleaseCurrentUser12In request = {};
      QZLoadRPCControlStruct(control, code, 1, &request.control, status);
      if (userName != nullptr) std::strncpy(request.userName, userName, kAccessNameCut);
      request.cacheId = 0;
      void *reply = nullptr;
      int ok = QZRPCCallServer(control, qz::calls::StubOf(row), 0, 0, 0,
                               qz::calls::TimeoutOf(row, session), kTimeoutMessage, code, 1,
                               &request.control, &request, &reply, status);
      FreeCtrlStruct12Allocations(&request.control);
      if (ok != 1 || reply == nullptr) return QZ_RETURN_ERROR;
      auto *out = static_cast<QzStatusOnly12Out *>(reply);
      control->cacheId = out->control.cacheId;
      control->operationTime = out->control.operationTime;
      MergeQZStatusLists(reinterpret_cast<QZStatusList *>(&out->status), status, status);
      QZRPCSaveControlStruct(control, code);
      const QzStubInfo *info = qz::stubs::FindStub(qz::calls::StubOf(row));
      if (info != nullptr) slxdr_free(GetRPCStatePtr(), info->reply, reply);
    }
    return FirstStatusType(status);
  });
}
