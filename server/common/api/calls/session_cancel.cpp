/*
 * QZCancel: asks the server to cancel what the caller's session is doing.
 * The request is the request header alone, sent through the caller's own
 * session and control record with the row of the call table; the reply's
 * cache id and operation time go back into the control record. Unlike the
 * other calls, nothing of it is recorded in the command or result log.
 */
#include "base/qz_messages.h"
#include "calls/call_table.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "rpc/rpc_state.h"
#include "rpc/xdr/xdr.h"
#include "runtime/entry_guard.h"
#include "session/current_session.h"
#include "session/remote/remote_call.h"
#include "session/session_records.h"
#include "wire/wire_records.h"
#include "runtime/status_list.h"

using qz::runtime::FirstStatusType;

using namespace qz::calls;

namespace {

int SendCancel(QZControlStruct *control, SessionControlBlock *session, QZStatusList *status) {
  const CallRow &row = Row(CallId::QZCancel);
  QzStubFn stub = StubOf(row);
  if (stub == nullptr) {
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_CALL_FAILED, row.call);
    return QZ_RETURN_ERROR;
  }
  SessionCallGuard guard(session);
  QzCancel12In request = {};
  int rc = QZLoadRPCControlStruct(control, row.serverCode, kQZ_RPC_PROGRAM, &request.control, status);
  if (rc > QZ_RETURN_WARNING) return rc;
  void *raw = nullptr;
  int ok = QZRPCCallServer(control, stub, 0, 0, 0, TimeoutOf(row, session), row.timeoutMessage,
                           row.serverCode, kQZ_RPC_PROGRAM, &request.control, &request, &raw,
                           status);
  if (ok != 1 || raw == nullptr) return QZ_RETURN_ERROR;
  auto *reply = static_cast<QzStatusOnly12Out *>(raw);
  control->cacheId = reply->control.cacheId;
  control->operationTime = reply->control.operationTime;
  MergeQZStatusLists(reinterpret_cast<QZStatusList *>(&reply->status), status, status);
  QZRPCSaveControlStruct(control, 0);
  const QzStubInfo *info = qz::stubs::FindStub(stub);
  if (info != nullptr) slxdr_free(GetRPCStatePtr(), info->reply, raw);
  return FirstStatusType(status);
}

}  // namespace

QZ_EXPORT int QZCancel(QZControlStruct *control, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (status == nullptr) return QZ_RETURN_BAD_STATUS;
    status->numItems = 0;
    status->statusList = nullptr;
    SessionControlBlock *session =
        control != nullptr ? GetSessionControlBlockPtr(control, status) : nullptr;
    if (session == nullptr) return QZ_RETURN_FATAL;
    int rc = ValidateQZControlStruct(control, status);
    if (rc > QZ_RETURN_WARNING) return rc;
    return SendCancel(control, session, status);
  });
}
