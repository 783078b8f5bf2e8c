/*
 * Client-managed transactions: a server of protocol 14 runs the calls of a
 * client inside one database transaction that the client opens (172) and
 * closes (173). The server names it by a handle of at most 128 bytes, kept
 * in the server's identity record of the session and sent in every request
 * header to that server as reserved property 60037 until the transaction is
 * ended, removed, or dropped after a failed entry call.
 *
 * A handle longer than 128 bytes is refused rather than cut: a cut handle
 * would name another transaction, or none, on the server.
 */
#include <cstdlib>
#include <cstring>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "session/current_session.h"
#include "session/remote/remote_call.h"
#include "session/remote/remote_reply_status.h"
#include "session/session_core.h"
#include "wire/wire_records.h"
#include "runtime/status_list.h"
#include "session/session_uses.h"

using qz::runtime::FirstStatusType;

using qz::session::MergeReplyStatus;
using qz::session::ReleaseReply;


namespace {

constexpr QZULong32 kServerCodeFast = 1;
constexpr int kTimeoutMessage = 93;
constexpr QZULong32 kFirstTransactionVersion = 14;
constexpr uint32_t kTransactionProperty = 60037;
constexpr size_t kHandleMax = kQZTransactionHandleSize - 1;

/* True (with 288 added) when the server speaks a protocol before
 * client-managed transactions. */
bool ServerTooOld(SessionControlBlock *session, QZControlStruct *control, QZStatusList *status) {
  QZBoolean found = 0;
  if (GetServerProtocolVersion(session, control, kQZCallTypeMain, &found) >=
      kFirstTransactionVersion) {
    return false;
  }
  QZAddErrorMessage(status, 2, QZ_MSG_NEWER_SERVER_NEEDED, nullptr);
  return true;
}

}  // namespace

int SaveTransactionHandleInControl(const char *const *handle, QZControlStruct *control,
                                   QZStatusList *status) {
  SessionControlBlock *session = GetCallSessionPtr(control, status);
  if (session == nullptr) return 3;
  ServerIdStruct *serverId = GetServerIdStruct(session, control->server);
  if (serverId == nullptr || handle == nullptr || *handle == nullptr) return 0;
  size_t length = std::strlen(*handle);
  if (length > kHandleMax) {
    return QZAddErrorMessage(status, 2, QZ_MSG_TRANSACTION_HANDLE_TOO_LONG, nullptr);
  }
  std::memset(serverId->transactionHandle, 0, sizeof serverId->transactionHandle);
  std::memcpy(serverId->transactionHandle, *handle, length);
  return 0;
}

int RemoveTransactionHandleFromControl(QZControlStruct *control, QZStatusList *status) {
  SessionControlBlock *session = GetCallSessionPtr(control, status);
  if (session == nullptr) return 3;
  ServerIdStruct *serverId = GetServerIdStruct(session, control->server);
  if (serverId != nullptr && serverId->transactionHandle[0] != '\0') {
    std::memset(serverId->transactionHandle, 0, sizeof serverId->transactionHandle);
  }
  return 0;
}

int LoadTransactionHandleIntoPropList(QZControlStruct *control, QzControlStruct12 *wire,
                                      QZStatusList *status) {
  SessionControlBlock *session = GetCallSessionPtr(control, status);
  if (session == nullptr) return 3;
  const ServerIdStruct *serverId = GetServerIdStruct(session, control->server);
  if (serverId == nullptr || serverId->transactionHandle[0] == '\0' || wire == nullptr) return 0;
  uint32_t index = wire->reservedPropList.QzPropList_len;
  int rc = GrowV12ReservedPropList(1, wire, status);
  if (rc != 0) return rc;
  QzPropStruct &entry = wire->reservedPropList.QzPropList_val[index];
  entry.prop = kTransactionProperty;
  entry.value.dataType = QZ_DATA_TYPE_CHAR;
  entry.value.QzValueStruct_u.charVal = strdup(serverId->transactionHandle);
  if (entry.value.QzValueStruct_u.charVal == nullptr) {
    return QZAddErrorMessage(status, 2, QZ_MSG_NO_MEMORY, nullptr);
  }
  return 0;
}

int QZBeginClientManagedTransaction(QZControlStruct *control, char **handle,
                                    QZStatusList *status) {
  qz::session::SessionUse use(control);
  if (status == nullptr) return 4;
  FreeQZStatusList(status, 0);
  /* The handle is an output: a caller's stale pointer is never kept for
   * the server when the reply carries no handle. */
  if (handle != nullptr) *handle = nullptr;
  SessionControlBlock *session = GetCallSessionPtr(control, status);
  if (session == nullptr) return 3;
  int rc = ValidateQZControlStruct(control, status);
  if (rc >= 2) return rc;
  /* The call lock covers the header (which points into the session's
   * buffers), the call and the reading of the reply. */
  SessionCallGuard callGuard(session);
  if (ServerTooOld(session, control, status)) return 2;
  const ServerIdStruct *serverId = GetServerIdStruct(session, control->server);
  if (serverId != nullptr && serverId->transactionHandle[0] != '\0') {
    return QZAddErrorMessage(status, 2, QZ_MSG_TRANSACTION_ALREADY_OPEN, nullptr);
  }

  QzControlOnly14In request = {};
  rc = QZLoadRPCControlStruct1(control, kServerCodeFast, kQZCallTypeMain, &request.control, 0,
                               status);
  if (rc >= 2) return rc;
  void *raw = nullptr;
  if (!QZRPCCallServer1(control, qzbegintransaction_14, 0, 0, 0, session->normalTimeout,
                        kTimeoutMessage, kServerCodeFast, kQZCallTypeMain, &request.control,
                        &request, &raw, status) ||
      raw == nullptr) {
    return 2;
  }
  auto *reply = static_cast<QzBeginTransaction14Out *>(raw);
  control->cacheId = reply->control.cacheId;
  control->operationTime = reply->control.operationTime;
  QZRPCSaveControlStruct(control, kServerCodeFast);
  int merged = MergeReplyStatus(&reply->status, status);
  if (merged != 0) QZAddErrorMessage(status, 2, merged, nullptr);

  char *text = nullptr;
  rc = 0;
  if (reply->handle_len > kHandleMax) {
    /* The decoder took no more than the bytes that came; a handle this long
     * cannot be kept whole, and a cut one would name another transaction. */
    rc = QZAddErrorMessage(status, 2, QZ_MSG_TRANSACTION_HANDLE_TOO_LONG, nullptr);
  } else if (reply->handle_len != 0 && reply->handle_val != nullptr) {
    text = static_cast<char *>(qz::Malloc(static_cast<size_t>(reply->handle_len) + 1));
    if (text == nullptr) {
      rc = QZAddErrorMessage(status, 2, QZ_MSG_TRANSACTION_NO_MEMORY, nullptr);
    } else {
      std::memcpy(text, reply->handle_val, reply->handle_len);
      text[reply->handle_len] = '\0';
    }
  }
  ReleaseReply(qzbegintransaction_14, reply);
  if (rc != 0) return 2;
  const char *kept = text;
  if (text != nullptr && SaveTransactionHandleInControl(&kept, control, status) != 0) {
    std::free(text);
    return QZAddErrorMessage(status, 2, QZ_MSG_TRANSACTION_NO_MEMORY, nullptr);
  }
  if (handle != nullptr) {
    *handle = text;
  } else {
    std::free(text);
  }
  return FirstStatusType(status);
}

int QZEndClientManagedTransaction(QZControlStruct *control, QZULong32 action,
                                  QZStatusList *status) {
  qz::session::SessionUse use(control);
  if (status == nullptr) return 4;
  FreeQZStatusList(status, 0);
  SessionControlBlock *session = GetCallSessionPtr(control, status);
  if (session == nullptr) return 3;
  int rc = ValidateQZControlStruct(control, status);
  if (rc >= 2) return rc;
  SessionCallGuard callGuard(session);
  if (ServerTooOld(session, control, status)) return 2;

  QzEndTransaction14In request = {};
  request.action = action;
  rc = QZLoadRPCControlStruct1(control, kServerCodeFast, kQZCallTypeMain, &request.control, 0,
                               status);
  if (rc >= 2) return rc;
  void *raw = nullptr;
  if (!QZRPCCallServer1(control, qzendtransaction_14, 0, 0, 0, session->normalTimeout,
                        kTimeoutMessage, kServerCodeFast, kQZCallTypeMain, &request.control,
                        &request, &raw, status) ||
      raw == nullptr) {
    return 2; /* the server may not have seen the call: the handle stays */
  }
  auto *reply = static_cast<QzStatusOnly12Out *>(raw);
  control->cacheId = reply->control.cacheId;
  control->operationTime = reply->control.operationTime;
  QZRPCSaveControlStruct(control, kServerCodeFast);
  MergeReplyStatus(&reply->status, status);
  ReleaseReply(qzendtransaction_14, reply);
  RemoveTransactionHandleFromControl(control, status);
  return FirstStatusType(status);
}

int QZSetClientManagedTransaction(QZControlStruct *control, const char *handle,
                                  QZStatusList *status) {
  qz::session::SessionUse use(control);
  if (status == nullptr) return 4;
  FreeQZStatusList(status, 0);
  SessionControlBlock *session = GetCallSessionPtr(control, status);
  if (session == nullptr) return 3;
  SessionCallGuard callGuard(session);
  if (ServerTooOld(session, control, status)) return 2;
  int rc = ValidateQZControlStruct(control, status);
  if (rc >= 2) return rc;
  SaveTransactionHandleInControl(&handle, control, status);
  return FirstStatusType(status);
}

int QZRemoveClientManagedTransaction(QZControlStruct *control, QZStatusList *status) {
  qz::session::SessionUse use(control);
  if (status == nullptr) return 4;
  FreeQZStatusList(status, 0);
  SessionControlBlock *session = GetCallSessionPtr(control, status);
  if (session == nullptr) return 3;
  SessionCallGuard callGuard(session);
  int rc = ValidateQZControlStruct(control, status);
  if (rc >= 2) return rc;
  RemoveTransactionHandleFromControl(control, status);
  return FirstStatusType(status);
}
