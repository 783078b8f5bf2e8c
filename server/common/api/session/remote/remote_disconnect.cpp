/*
 * The remote half of session end: before QZDisconnect frees the session's
 * records, every cached connection tells its server that its user is no
 * longer current (procedure 47, with the connection's cache id, or one call
 * per used queue slot on the list queue). The release calls travel exactly
 * as the connection's own calls did; their failures are not reported and a
 * silent server costs one second per attempt.
 *
 * The local half (session_term.cpp) cannot call the server; it reaches this
 * file through the hook that InstallRemoteDisconnect sets.
 */
#include <cstdlib>
#include <cstring>

#include "qzapi_session.h"
#include "qzapi_status.h"
#include "session/remote/remote_call.h"
#include "session/remote/remote_contact.h"
#include "session/session_core.h"

using qz::session::FreeConnectionRecord;
using qz::session::SendReleaseCurrentUser;

namespace {

/* Release calls wait one second, reported as a normal-class time-out. */
constexpr QZULong32 kReleaseTimeout = 1;
constexpr int kReleaseTimeoutMessage = 92;

/* Copies a NUL-terminated text into a fixed field, cut to fit. */
template <size_t N>
void CopyField(char (&field)[N], const char *text) {
  std::strncpy(field, text, N - 1);
  field[N - 1] = '\0';
}

/* Builds the request header for `code` from the control record; its
 * messages are dropped, as are those of the release call. */
void LoadReleaseHeader(QZControlStruct *control, QZULong32 code,
                       QzReleaseCurrentUser12In *request) {
  QZStatusList own = {0, nullptr};
  QZLoadRPCControlStruct(control, code, kQZCallTypeMain, &request->control, &own);
  FreeQZStatusList(&own, 0);
  CopyField(request->userName, control->user);
  request->cacheId = control->cacheId;
}

void ReleaseConnection(QZControlStruct *control, SessionControlBlock *session, int code,
                       ConnectionStruct *connection) {
  control->cacheId = connection->cacheId;
  CopyField(control->user, connection->user);
  CopyField(control->password, connection->password);
  CopyField(control->server, connection->server);
  CopyField(control->authString, connection->authString);

  SessionCallGuard callGuard(session);
  QzReleaseCurrentUser12In request = {};
  LoadReleaseHeader(control, static_cast<QZULong32>(code), &request);
  if (code < 2) {
    if (request.cacheId != 0) SendReleaseCurrentUser(control, &request, static_cast<QZULong32>(code), kReleaseTimeout, kReleaseTimeoutMessage);
  } else {
    for (QZLong32 slot : connection->queueSlots) {
      if (slot == -1 || slot == 0) continue;
      request.cacheId = slot;
      SendReleaseCurrentUser(control, &request, static_cast<QZULong32>(code), kReleaseTimeout, kReleaseTimeoutMessage);
    }
  }
  FreeCtrlStruct12Allocations(&request.control);
  /* The header of a list-queue call names this request; it goes out of
   * scope now. */
  session->queueCallProgram = 0;
  session->queueControl = nullptr;
  session->queueCacheIds = nullptr;
}

void FreeImpersonations(SessionControlBlock *session) {
  while (ImpersonatedUserStruct *record = session->impersonatedUsers) {
    session->impersonatedUsers = record->next;
    std::free(record);
  }
}

/* Installed into the local half: runs before the records are freed. */
void ReleaseCachedConnections(QZControlStruct *control, SessionControlBlock *session) {
  if (control->cacheId != 0) {
    QZStatusList own = {0, nullptr};
    QZSetImpersonatedUser(control, nullptr, &own);
    FreeQZStatusList(&own, 0);
  }
  if (session->callerKeepsCacheId) {
    if (control->cacheId == 0) return;
    SessionCallGuard callGuard(session);
    QzReleaseCurrentUser12In request = {};
    LoadReleaseHeader(control, 1, &request);
    SendReleaseCurrentUser(control, &request, 1, kReleaseTimeout, kReleaseTimeoutMessage);
    FreeCtrlStruct12Allocations(&request.control);
    return;
  }
  for (int code = 0; code < kQZServerCodeCount; ++code) {
    while (ConnectionStruct *connection = session->connectionLists[code]) {
      ReleaseConnection(control, session, code, connection);
      /* A release call may have put new records in front of it. */
      FreeConnectionRecord(session, code, connection);
    }
    session->currentConnections[code] = nullptr;
  }
  FreeImpersonations(session);
}

}  // namespace

namespace qz::session {

int SendReleaseCurrentUser(QZControlStruct *control, QzReleaseCurrentUser12In *request,
                           QZULong32 serverCode, QZULong32 timeoutSeconds, int timeoutMessage) {
  QZStatusList own = {0, nullptr};
  void *reply = nullptr;
  int called = QZRPCCallServer(control, reinterpret_cast<QzStubFn>(qzreleasecurrentuser_14), 0, 0,
                               0, timeoutSeconds, timeoutMessage, serverCode, kQZCallTypeMain,
                               &request->control, request, &reply, &own);
  if (called && reply != nullptr) {
    FreeWireStatusList(&static_cast<QzStatusOnly12Out *>(reply)->status);
  }
  FreeQZStatusList(&own, 0);
  return called && reply != nullptr ? 1 : 0;
}

void InstallRemoteDisconnect() { SetSessionRemoteRelease(ReleaseCachedConnections); }

}  // namespace qz::session
