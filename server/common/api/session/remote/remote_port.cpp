/*
 * Steering a session's connections without a remote call: the fixed TCP
 * port and RPC program of a server, closing the handles to the control
 * record's server, and destroying the handle of a server code.
 *
 * A close may come from another thread while a call of the session runs:
 * the handle in use is then never freed here. Its socket is shut down, which
 * ends the running call at once (with 154, no reconnect), and the calling
 * thread destroys the server's handles when its call ends.
 */
#include <sys/socket.h>

#include <cstdio>
#include <cstring>

#include "base/qz_lock.h"
#include "base/qz_messages.h"
#include "qzapi_status.h"
#include "rpc/clnt.h"
#include "rpc/rpc_state.h"
#include "session/cmdlog_calls.h"
#include "session/current_session.h"
#include "session/remote/remote_call.h"
#include "session/session_core.h"
#include "session/session_uses.h"

using qz::rpc::ClntDestroy;

namespace {

constexpr int kMsgProgramRefused = QZ_MSG_PROGRAM_NOT_ACCEPTED;

bool ProgramAccepted(QZULong32 program) {
  if (program == 0 || program == kQZAdminProgram) return true;
  if (program < 390619 || program > 390694) return false;
  return program < 390670 || program > 390679;
}

void Destroy(RpcClient *&client) {
  if (client != nullptr) ClntDestroy(client);
  client = nullptr;
}

}  // namespace

int QZSetServerPort(QZControlStruct *control, const char *server, int port, int program,
                    QZStatusList *status) {
  if (status == nullptr) return 4;
  FreeQZStatusList(status, 0);
  if (control == nullptr) return QZAddErrorMessage(status, QZ_RETURN_FATAL, QZ_MSG_NO_SESSION, "");
  qz::session::SessionUse use(control);
  SessionControlBlock *session = GetSessionControlBlockPtr(control, status);
  if (session == nullptr) return 3;
  char text[32];
  if (program < 0 || !ProgramAccepted(static_cast<QZULong32>(program))) {
    std::snprintf(text, sizeof text, "%d", program);
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, kMsgProgramRefused, text);
  }
  if (port < 0 || port > 65535) {
    std::snprintf(text, sizeof text, "%d", port);
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_PORT_OUT_OF_RANGE, text);
  }
  if (server == nullptr) server = "";
  qz::LockGuard guard(&session->lock);
  ServerSocket *socket = GetServerSocketPtr(session, server);
  if (socket == nullptr) {
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, "");
  }
  if (socket->port == port && socket->program == static_cast<QZULong32>(program)) return 0;
  if (session->callDepth > 0) {
    // A call of the session runs on another thread: its handles go when it
    // ends.
    socket->closePending = 1;
  } else {
    if (socket->port != port) Destroy(socket->cmdbClient);
    Destroy(socket->client);
    Destroy(socket->adminClient);
    Destroy(socket->listClient);
  }
  socket->program = static_cast<QZULong32>(program);
  socket->port = port;
  return 0;
}

int QZCloseNetworkConnections(QZControlStruct *control, QZStatusList *status) {
  if (status == nullptr) return 4;
  FreeQZStatusList(status, 0);
  if (control == nullptr) return QZAddErrorMessage(status, QZ_RETURN_FATAL, QZ_MSG_NO_SESSION, "");
  qz::session::SessionUse use(control);
  SessionControlBlock *session = GetSessionControlBlockPtr(control, status);
  if (session == nullptr) return 3;
  qz::session::RecordedCallScope recorded(session);
  if (session->rpcState != nullptr) SetRPCStatePtr(session->rpcState);
  if (qz::session::RecordingOn(session)) {
    qz::session::SetRecordedControl(session, control);
    LogCloseNetworkConnections();
  }
  {
    qz::LockGuard guard(&session->lock);
    ServerSocket *socket = nullptr;
    if (session->callDepth > 0) {
      // A call runs: only look the record up, and leave its handles to the
      // calling thread.
      for (ServerSocket *s = session->serverSockets; s != nullptr; s = s->next) {
        if (std::strcmp(s->server, control->server) == 0) {
          socket = s;
          break;
        }
      }
    } else {
      socket = GetServerSocketPtr(session, control->server);
      if (socket == nullptr) {
        QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, "");
        return LogWrapUp(session, 2, status);
      }
    }
    session->connectionsClosed = 1;
    session->chunkConnectionsClosed = 1;
    if (session->callDepth > 0) {
      // Only the running call of this server is broken off.
      if (socket != nullptr) socket->closePending = 1;
      if (socket != nullptr && socket == session->currentSocket && session->callSocketSet) {
        shutdown(session->callSocketFd, SHUT_RDWR);
      }
    } else {
      Destroy(socket->client);
      Destroy(socket->adminClient);
      Destroy(socket->listClient);
      Destroy(socket->cmdbClient);
    }
  }
  return LogWrapUp(session, 0, status);
}

void QZRPCCloseSocket(QZControlStruct *control, QZULong32 serverCode) {
  QZStatusList own = {0, nullptr};
  SessionControlBlock *session = GetSessionControlBlockPtr(control, &own);
  FreeQZStatusList(&own, 0);
  if (session != nullptr) QZClntDestroy(session, serverCode);
}

void QZClntDestroy(SessionControlBlock *session, QZULong32 serverCode) {
  if (session == nullptr || serverCode >= static_cast<QZULong32>(kQZServerCodeCount)) return;
  qz::LockGuard guard(&session->lock);
  RpcClient *client = session->codeClients[serverCode];
  if (client == nullptr) return;
  for (ServerSocket *s = session->serverSockets; s != nullptr; s = s->next) {
    for (RpcClient **slot : {&s->client, &s->adminClient, &s->listClient}) {
      if (*slot == client) *slot = nullptr;
    }
  }
  session->codeClients[serverCode] = nullptr;
  ClntDestroy(client);
}
