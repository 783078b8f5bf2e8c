/*
 * Session termination: the freeing of everything a session accumulated.
 *
 * QZDisconnect releases the per-server records with their client handles,
 * after the remote half (installed from above, remote_disconnect.cpp) has
 * sent the release calls of the cached connections;
 * QZTermination records its own call when asked to, disconnects and then
 * frees the session block with its logs, buffers, encryption context, XML
 * parser handle, mapping buffers and RPC context. A session whose caller
 * keeps the cache id outlives QZTermination.
 */
#include <openssl/crypto.h>

#include <atomic>
#include <cstdlib>

#include "rpc/clnt.h"
#include "rpc/rpc_state.h"
#include "runtime/status_list.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/current_session.h"
#include "session/session_core.h"
#include "session/session_uses.h"
#include "session/xml_bridge.h"

using qz::rpc::ClntDestroy;
using qz::session::CloseSessionLogs;
using qz::session::DetachSessionFromThreads;
using qz::session::ForgetKeptPasswordForm;
using qz::session::FreeConnectionRecord;
using qz::session::ReportLogWriteFailure;
using qz::session::WriteResultRecord;

namespace {

void DestroyClient(RpcClient *&client) {
  if (client != nullptr) ClntDestroy(client);
  client = nullptr;
}

void FreeConnections(SessionControlBlock *session, int code) {
  while (session->connectionLists[code] != nullptr) {
    FreeConnectionRecord(session, code, session->connectionLists[code]);
  }
  session->currentConnections[code] = nullptr;
  DestroyClient(session->codeClients[code]);
}

void FreePointerSlots(void **table, QZULong32 count, QZULong32 first, QZULong32 slots) {
  if (table == nullptr) return;
  for (QZULong32 i = first; i < first + slots && i < count; ++i) {
    std::free(table[i]);
    table[i] = nullptr;
  }
}

void FreePointerTable(void **&table, QZULong32 &count) {
  FreePointerSlots(table, count, 0, count);
  std::free(table);
  table = nullptr;
  count = 0;
}

/* Clean-up routines of the libraries above, set once each. */
constexpr int kSessionEndCleanups = 8;
std::atomic<SessionEndCleanup> gSessionEndCleanups[kSessionEndCleanups];

/* Frees the block and everything it still owns; the caller has made its RPC
 * context current. */
void ReleaseSession(QZControlStruct *control, SessionControlBlock *session) {
  for (auto &slot : gSessionEndCleanups) {
    if (SessionEndCleanup cleanup = slot.load()) cleanup(session);
  }
  CloseSessionLogs(session);
  session->userNameSource = nullptr;
  session->authStringSource = nullptr;
  session->nativeAuthSource = nullptr;
  FreeQZSchemaList(session->schemaList);
  session->schemaList = nullptr;
  FreePointerTable(session->replyBuffers, session->numReplyBuffers);
  DYN_EndEncryption(&session->encryptionContext);
  FreeQZXMLParserHandle(&session->xmlParserHandle, 0);
  FreeQZAPImappingStructures11(session);
  FreeQZAPImappingStructures12(session);
  FreePointerTable(session->apiMappingStructures, session->numApiMappingStructures);
  FreePointerTable(session->apiMappingStructures13, session->numApiMappingStructures13);
  FreeQZStatusList(&session->dummyReply.status, 0);
  if (session->rpcState != nullptr) slrpc_quit(session->rpcState);
  session->rpcState = nullptr;
  SetRPCStatePtr(nullptr);
  pthread_mutex_destroy(&session->logLock);
  pthread_mutex_destroy(&session->variableLock);
  qz::TurnLockDestroy(&session->callLock);
  pthread_mutex_destroy(&session->lock);
  control->sessionId = nullptr;
  DetachSessionFromThreads(session);
  /* The last request's protected password and authentication text stay in
   * the block until it goes. */
  OPENSSL_cleanse(session->protectedPassword, sizeof session->protectedPassword);
  ForgetKeptPasswordForm(session);
  OPENSSL_cleanse(session->authBuffer, sizeof session->authBuffer);
  qz::session::ForgetSession(session);
  std::free(session);
}

/* Set once by the library above, read by every session end. */
std::atomic<SessionRemoteRelease> gRemoteRelease{nullptr};

}  // namespace

namespace qz::session {

void SetSessionRemoteRelease(SessionRemoteRelease release) { gRemoteRelease.store(release); }

bool AddSessionEndCleanup(SessionEndCleanup cleanup) {
  if (cleanup == nullptr) return false;
  for (auto &slot : gSessionEndCleanups) {
    SessionEndCleanup expected = nullptr;
    if (slot.compare_exchange_strong(expected, cleanup) || expected == cleanup) return true;
  }
  return false;
}

void FreeConnectionRecord(SessionControlBlock *session, int code, ConnectionStruct *connection) {
  for (ConnectionStruct **link = &session->connectionLists[code]; *link != nullptr;
       link = &(*link)->next) {
    if (*link != connection) continue;
    *link = connection->next;
    if (session->currentConnections[code] == connection) session->currentConnections[code] = nullptr;
    WipeAndFreeConnection(connection);
    return;
  }
}

}  // namespace qz::session

void FreeQZAPImappingStructures11(SessionControlBlock *session) {
  if (session == nullptr) return;
  FreePointerSlots(session->apiMappingStructures, session->numApiMappingStructures,
                   kQZMapping11First, kQZMapping11Count);
}

void FreeQZAPImappingStructures12(SessionControlBlock *session) {
  if (session == nullptr) return;
  FreePointerSlots(session->apiMappingStructures, session->numApiMappingStructures,
                   kQZMapping12First, kQZMapping12Count);
}

void FreeQZSchemaList(SchemaListNode *head) {
  while (head != nullptr) {
    SchemaListNode *next = head->next;
    while (head->fields != nullptr) {
      SchemaFieldEntry *field = head->fields;
      head->fields = field->next;
      FreeQZDisplayInstanceList(&field->displayInstances, 0);
      std::free(field);
    }
    while (head->names != nullptr) {
      SchemaNameEntry *name = head->names;
      head->names = name->next;
      std::free(name);
    }
    std::free(head);
    head = next;
  }
}

int QZDisconnect(QZControlStruct *control, QZStatusList *status) {
  if (status == nullptr) return 0;
  FreeQZStatusList(status, 0);
  /* The other threads' calls on the session end first; meanwhile no new
   * call of theirs starts on it. The block is read only once they have. */
  if (control == nullptr || !qz::session::BeginSessionEnd(control->sessionId)) return 0;
  struct Reopen {
    const void *session;
    ~Reopen() { qz::session::AbandonSessionEnd(session); }
  } reopen{control->sessionId};
  QZStatusList own = {0, nullptr};
  SessionControlBlock *session = GetSessionControlBlockPtr(control, &own);
  FreeQZStatusList(&own, 0);
  if (session == nullptr) return 0;
  if (session->rpcState != nullptr) SetRPCStatePtr(session->rpcState);
  if (SessionRemoteRelease release = gRemoteRelease.load()) release(control, session);
  if (session->callerKeepsCacheId) return 0;

  for (int code = 0; code < kQZServerCodeCount; ++code) FreeConnections(session, code);
  while (session->serverSockets != nullptr) {
    ServerSocket *socket = session->serverSockets;
    session->serverSockets = socket->next;
    DestroyClient(socket->client);
    DestroyClient(socket->adminClient);
    DestroyClient(socket->listClient);
    DestroyClient(socket->cmdbClient);
    std::free(socket);
  }
  session->currentSocket = nullptr;
  session->codec.protocolVersion = 0;
  while (session->serverIds != nullptr) {
    ServerIdStruct *id = session->serverIds;
    session->serverIds = id->next;
    std::free(id);
  }
  session->currentServerId = nullptr;
  return 0;
}

int QZTermination(QZControlStruct *control, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (status == nullptr) return 0;
    FreeQZStatusList(status, 0);
    if (control == nullptr) return 0;
    /* Another thread ending the same session meanwhile: it is gone. The
     * block is read only once the other threads' calls on it are over. */
    if (!qz::session::BeginSessionEnd(control->sessionId)) return 0;
    SessionControlBlock *session = GetSessionControlBlockPtr(control, status);
    if (session == nullptr) {
      qz::session::AbandonSessionEnd(control->sessionId);
      FreeQZStatusList(status, 0);
      return 0;
    }
    bool recorded = qz::session::RecordingOn(session) && session->logInitTerm;
    if (recorded) {
      qz::session::SetRecordedControl(session, control);
      LogTermination();
    }
    int result = QZDisconnect(control, status);
    if (recorded) {
      qz::session::SetRecordedControl(session, control);
      WriteResultRecord(session, qz::session::RecordedCallName(session), result, status);
      LogCallEndTime();
      ReportLogWriteFailure(session, status);
    }
    if (session->callerKeepsCacheId) {
      qz::session::AbandonSessionEnd(control->sessionId);
      return result;
    }
    ReleaseSession(control, session);
    return result;
  });
}
