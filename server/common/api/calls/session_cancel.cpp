/*
 * QZCancel: asks the server to cancel what the caller's session is doing.
 * The call the cancel is meant for holds the caller's session (its call
 * lock) until the server answers it, so the cancel goes out through a side
 * session of its own: a copy of the caller's control record with the
 * caller's settings, its own connection, and the caller's cache id, which
 * names the work to cancel. The request is the request header alone, with
 * the row of the call table; the reply's cache id and operation time go
 * back into the caller's control record. Unlike the other calls, nothing
 * of it is recorded in the command or result log.
 */
#include <pthread.h>

#include "base/qz_messages.h"
#include "calls/call_table.h"
#include "qzapi_calls.h"
#include "qzapi_session.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "rpc/rpc_state.h"
#include "rpc/xdr/xdr.h"
#include "runtime/entry_guard.h"
#include "session/current_session.h"
#include "session/remote/remote_call.h"
#include "session/session_core.h"
#include "session/session_records.h"
#include "wire/wire_records.h"
#include "runtime/status_list.h"
#include "session/session_uses.h"

using qz::runtime::FirstStatusType;

using namespace qz::calls;

namespace {

/* Ends the side session without releasing the caller's cache ids on the
 * server: they name the caller's work, not the side session's. */
void EndSideSession(QZControlStruct *side, QZLong32 callersCacheId, QZLong32 returnedCacheId) {
  /* The caller holds a use of the side session. */
  SessionControlBlock *session = qz::session::SessionOpenToCaller(side->sessionId);
  if (session == nullptr) return;
  session->callerKeepsCacheId = 0;
  for (ConnectionStruct *list : session->connectionLists) {
    for (ConnectionStruct *c = list; c != nullptr; c = c->next) {
      if (c->cacheId == callersCacheId || c->cacheId == returnedCacheId) c->cacheId = 0;
    }
  }
  side->cacheId = 0;
  QZStatusList own = {0, nullptr};
  QZTermination(side, &own);
  FreeQZStatusList(&own, 0);
}

int SendCancel(QZControlStruct *control, SessionControlBlock *session, QZStatusList *status) {
  const CallRow &row = Row(CallId::QZCancel);
  QzStubFn stub = StubOf(row);
  if (stub == nullptr) {
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_CALL_FAILED, row.call);
    return QZ_RETURN_ERROR;
  }
  QZControlStruct side = *control;
  int rc = StartSideSession(&side, session, status);
  if (rc >= QZ_RETURN_ERROR) return rc;
  /* The side session is read under a use as any other; its end (which
   * drops that use with the session) waits for no one else. */
  qz::session::SessionUse sideUse(&side);
  SessionControlBlock *sideSession = sideUse.Session();
  const QZLong32 callersCacheId = control->cacheId;

  /* The side session's first header makes its connection (first contact,
   * key exchange); the cancel's own header then carries the caller's cache
   * id, as the caller's session keeps it. */
  QzCancel12In request = {};
  QZStatusList own = {0, nullptr};
  rc = QZLoadRPCControlStruct(&side, row.serverCode, kQZ_RPC_PROGRAM, &request.control, &own);
  FreeCtrlStruct12Allocations(&request.control);
  MergeQZStatusLists(&own, status, status);
  if (rc >= QZ_RETURN_ERROR) {
    EndSideSession(&side, callersCacheId, callersCacheId);
    return rc;
  }
  side.cacheId = callersCacheId;
  sideSession->callerKeepsCacheId = 1;
  request = QzCancel12In{};
  rc = QZLoadRPCControlStruct(&side, row.serverCode, kQZ_RPC_PROGRAM, &request.control, status);
  if (rc >= QZ_RETURN_ERROR) {
    EndSideSession(&side, callersCacheId, callersCacheId);
    return rc;
  }
  void *raw = nullptr;
  int ok = QZRPCCallServer(&side, stub, 0, 0, 0, TimeoutOf(row, sideSession), row.timeoutMessage,
                           row.serverCode, kQZ_RPC_PROGRAM, &request.control, &request, &raw,
                           status);
  if (ok != 1 || raw == nullptr) {
    EndSideSession(&side, callersCacheId, callersCacheId);
    return QZ_RETURN_ERROR;
  }
  auto *reply = static_cast<QzStatusOnly12Out *>(raw);
  control->cacheId = reply->control.cacheId;
  control->operationTime = reply->control.operationTime;
  MergeQZStatusLists(reinterpret_cast<QZStatusList *>(&reply->status), status, status);
  const QzStubInfo *info = qz::stubs::FindStub(stub);
  if (info != nullptr) slxdr_free(GetRPCStatePtr(), info->reply, raw);
  EndSideSession(&side, callersCacheId, control->cacheId);
  /* The caller's session keeps the returned cache id when no call of it is
   * running; a running call leaves its own record as it is. */
  if (qz::TurnLockTryAcquire(&session->callLock)) {
    QZRPCSaveControlStruct(control, 0);
    qz::TurnLockRelease(&session->callLock);
  }
  GetSessionControlBlockPtr(control, nullptr);
  return FirstStatusType(status);
}

}  // namespace

QZ_EXPORT int QZCancel(QZControlStruct *control, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    qz::session::SessionUse use(control);
    if (status == nullptr) return QZ_RETURN_BAD_STATUS;
    FreeQZStatusList(status, 0);
    SessionControlBlock *session = GetCallSessionPtr(control, status);
    if (session == nullptr) return QZ_RETURN_FATAL;
    int rc = ValidateQZControlStruct(control, status);
    if (rc > QZ_RETURN_WARNING) return rc;
    return SendCancel(control, session, status);
  });
}
