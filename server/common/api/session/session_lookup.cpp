/*
 * Lookups over the session records: the server-id and server-socket records
 * of a server name, the protocol version and server code a call uses, the
 * session's choice on the older password forms, the client-handle slot of a
 * call type, and the server's debug queues.
 *
 * Lookups start at the record of the latest call before walking a list, so a
 * session that talks to one server finds its records without a search. They
 * take no lock: their callers hold the session lock or run in the session's
 * own thread.
 */
#include <cstdlib>
#include <cstring>

#include "base/qz_alloc.h"
#include "base/qz_lock.h"
#include "session/session_core.h"

namespace {

/* Guards the debug-queue table, which every session of the process shares. */
pthread_mutex_t gDebugQueueLock = PTHREAD_MUTEX_INITIALIZER;

bool SameServer(const char *a, const char *b) { return std::strcmp(a, b) == 0; }

const ConnectionStruct *FindConnectionForServer(const SessionControlBlock *session,
                                                const char *server) {
  const ConnectionStruct *current[] = {session->currentConnections[1],
                                       session->currentConnections[0]};
  for (const ConnectionStruct *c : current) {
    if (c != nullptr && SameServer(c->server, server)) return c;
  }
  for (int code : {1, 0}) {
    for (const ConnectionStruct *c = session->connectionLists[code]; c != nullptr; c = c->next) {
      if (SameServer(c->server, server)) return c;
    }
  }
  return nullptr;
}

}  // namespace

ServerIdStruct *GetServerIdStruct(SessionControlBlock *session, const char *server) {
  if (session == nullptr || server == nullptr) return nullptr;
  if (session->currentServerId != nullptr && SameServer(session->currentServerId->server, server)) {
    return session->currentServerId;
  }
  for (ServerIdStruct *id = session->serverIds; id != nullptr; id = id->next) {
    if (SameServer(id->server, server)) return id;
  }
  return nullptr;
}

ServerSocket *GetServerSocketPtr(SessionControlBlock *session, const char *server) {
  if (session->currentSocket != nullptr && !SameServer(session->currentSocket->server, server)) {
    ServerSocket *found = nullptr;
    for (ServerSocket *s = session->serverSockets; s != nullptr; s = s->next) {
      if (SameServer(s->server, server)) {
        found = s;
        break;
      }
    }
    session->currentSocket = found;
  }
  if (session->currentSocket == nullptr) {
    auto *socket = static_cast<ServerSocket *>(qz::Calloc(1, sizeof(ServerSocket)));
    if (socket == nullptr) return nullptr;
    std::strncpy(socket->server, server, QZ_MAX_SERVER_SIZE);
    socket->server[QZ_MAX_SERVER_SIZE] = '\0';
    socket->protocolVersion = kQZDefaultProtocolVersion;
    socket->cmdbProtocolVersion = static_cast<QZULong32>(CMDBCurrentRPCVersion);
    socket->next = session->serverSockets;
    session->serverSockets = socket;
    session->currentSocket = socket;
  }
  qz::session::SyncCodecProtocolVersion(session);
  return session->currentSocket;
}

QZULong32 GetServerProtocolVersion(SessionControlBlock *session, const QZControlStruct *control,
                                   QZULong32 callType, QZBoolean *found) {
  *found = 1;
  const ConnectionStruct *c = FindConnectionForServer(session, control->server);
  if (c != nullptr) {
    return callType == kQZ_CMDB_RPC_PROGRAM ? c->cmdbProtocolVersion : c->protocolVersion;
  }
  *found = 0;
  return callType == kQZ_CMDB_RPC_PROGRAM ? static_cast<QZULong32>(CMDBCurrentRPCVersion)
                                          : kQZDefaultProtocolVersion;
}

qz::crypto::OldPasswordForm OldPasswordFormOf(const SessionControlBlock *session) {
  return session != nullptr && session->refuseOldPasswordForm ? qz::crypto::OldPasswordForm::kRefused
                                                              : qz::crypto::OldPasswordForm::kAllowed;
}

QZULong32 GetServerCode(SessionControlBlock *session, const QZControlStruct *control,
                        QZULong32 program, const ServerSocket *socket, QZULong32 requestedCode,
                        QZULong32 callType, QZBoolean *notFound) {
  if (program != 0 && requestedCode != 0) return program == kQZAdminProgram ? 0 : 1;
  if (socket != nullptr && socket->program != 0 && requestedCode != 0) {
    return socket->program == kQZAdminProgram ? 0 : 1;
  }
  if (requestedCode == 0 || requestedCode == 1) return requestedCode;
  QZBoolean found = 0;
  QZULong32 version = GetServerProtocolVersion(session, control, callType, &found);
  if (found) {
    if (callType == kQZ_CMDB_RPC_PROGRAM || version > 6) return 1;
    return requestedCode;
  }
  if (notFound != nullptr) *notFound = 1;
  return requestedCode;
}

RpcClient **GetRPCClientConnectPtr(ServerSocket *socket, QZULong32 callType) {
  return callType == kQZ_CMDB_RPC_PROGRAM ? &socket->cmdbClient : &socket->client;
}

void GetDebugQueues(const char *text) {
  if (text == nullptr || *text == '\0') return;
  qz::LockGuard guard(&gDebugQueueLock);
  const char *cursor = text;
  for (int i = 0; i < kQZDebugQueueTableSize - 1; ++i) {
    gDebugQueues[i] = static_cast<QZLong32>(std::atoi(cursor));
    const char *separator = std::strchr(cursor, ';');
    if (separator == nullptr) break;
    cursor = separator + 1;
    if (*cursor == '\0') break;
  }
}

bool OnDebugQueue(const SessionControlBlock *session) {
  if (session->currentSocket == nullptr) return false;
  QZLong32 program = static_cast<QZLong32>(session->currentSocket->program);
  qz::LockGuard guard(&gDebugQueueLock);
  for (int i = 0; i < kQZDebugQueueTableSize && gDebugQueues[i] != 0; ++i) {
    if (gDebugQueues[i] == program) return true;
  }
  return false;
}
