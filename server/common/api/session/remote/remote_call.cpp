/*
 * The one remote call of the client library: RPC program and protocol
 * version for the server, the client handle (one per server code, each
 * fixed to its program), the request mapped down to the server's version,
 * the stub called, and on failure a new key exchange, an encryption switch,
 * a lower protocol version or one reconnect. A reply is cleaned of what the
 * decoder allocated in its control part and mapped back up to version 14.
 *
 * A time-out never reconnects: the server may have done the work; neither
 * does a reply lost after the whole request was sent, nor an answer that
 * proves the server read the request (a system error, an unavailable
 * procedure, arguments it could not decode, an RPC version mismatch): only
 * a failure that cannot have reached the server reconnects. A close of
 * the session's connections from another thread (QZCloseNetworkConnections)
 * shuts the socket of the running call down and never frees a handle in
 * use; the call ends with 154 and the next call makes a new handle.
 */
#include <openssl/crypto.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/qz_lock.h"
#include "base/qz_messages.h"
#include "qzapi_status.h"
#include "crypto/encrypt_provider.h"
#include "mapping/mapping.h"
#include "rpc/clnt.h"
#include "rpc/netconfig.h"
#include "rpc/rpc_state.h"
#include "runtime/client_services.h"
#include "session/current_session.h"
#include "session/remote/remote_call.h"
#include "session/session_core.h"
#include "wire/wire_records.h"

using qz::mapping::QZClearMappingWarning;
using qz::mapping::QZMapArgumentStep;
using qz::mapping::QZMapResponseStep;
using qz::mapping::QZReportMappingWarning;
using qz::rpc::ClntControl;
using qz::rpc::ClntDestroy;
using qz::rpc::ClntGetErr;
using qz::session::CallClientSlot;
using qz::session::QZSessionRequiresEncryption;

/* The largest reply a call takes from the server. Every entry the kit can
 * write must be readable again: without an attachment maximum announced by
 * the server that is the kit's own write limit; with one, room for such an
 * attachment beside the fixed floor (which also covers the response size
 * that chunked transfers are cut to). */
uint32_t ReplyLimitFor(SessionControlBlock *session, const char *server) {
  constexpr uint64_t kKitWriteLimit = 0x7fffffffu;
  uint64_t floor = kRpcSessionReplyLimit;
  if (session->responseSize > 0 && static_cast<uint64_t>(session->responseSize) > floor) {
    floor = static_cast<uint64_t>(session->responseSize);
  }
  const ServerIdStruct *id = GetServerIdStruct(session, server);
  uint64_t limit = id != nullptr && id->maxAttachSize != 0 ? floor + id->maxAttachSize
                                                          : kKitWriteLimit;
  return static_cast<uint32_t>(limit < kKitWriteLimit ? limit : kKitWriteLimit);
}

namespace {

constexpr int kMsgConnectFailed = QZ_MSG_CONNECT_FAILED;
constexpr int kMsgCachedConnectionRefused = QZ_MSG_CACHED_CONNECTION_REFUSED;
constexpr int kMsgNoEncryptionLibrary = QZ_MSG_NO_ENCRYPTION_LIBRARY;
constexpr int kMsgKeyExchangeFailed = QZ_MSG_KEY_EXCHANGE_FAILED;
constexpr int kMsgRequestTooLarge = QZ_MSG_REQUEST_TOO_LARGE;
constexpr int kMsgEncryptionUnavailable = QZ_MSG_ENCRYPTION_UNAVAILABLE;
constexpr int kMsgNoHandle = QZ_MSG_TIMEOUT_LONG;

constexpr int kCantDecodeResults = 2;
constexpr int kCantSend = 3;
constexpr int kCantReceive = 4;
constexpr int kTimedOut = 5;
constexpr int kAuthError = 7;
constexpr int kProgUnavailable = 8;
constexpr int kProgMismatch = 9;
constexpr int kProcUnavailable = 10;
constexpr int kProgNotRegistered = 15;
constexpr int kRpcMismatch = 6;
constexpr int kCantDecodeArgs = 11;
constexpr int kSystemError = 12;
constexpr int kAuthRejectedCred = 2;
constexpr int kAuthBadCred = 1;
constexpr int kAuthTooWeak = 5;

constexpr QZULong32 kLowestVersion = 7;
constexpr uint32_t kGetEncryptInfoProcedure = 97;
constexpr size_t kErrorTextLimit = 255;


/* The arguments that travel unchanged through the retries of one call. */
struct CallPlan {
  QZControlStruct *control;
  SessionControlBlock *session;
  QZULong32 timeoutSeconds;
  int timeoutMessage;
  QZULong32 serverCode;
  QZULong32 callType;
  void **reply;
  QZStatusList *status;
  /* Set when the call ends at version 7 on purpose: the versions are then
   * not put back to 14 on the way out of the retries. */
  bool *keepVersion;
};

struct Flags {
  unsigned char reconnected;
  unsigned char keyExchangeRedone;
  unsigned char encryptionSwitched;
};

int Issue(const CallPlan &plan, QzStubFn stub, void *request, Flags flags);

/* Adds the entry of a failed version mapping. A refusal for want of a
 * newer server names the call (its stub family) and the server's protocol,
 * so that the caller sees what was refused and why. */
void AddMappingError(const CallPlan &plan, QzStubFn called, QZULong32 number, QZULong32 version) {
  char text[128] = "";
  if (number == QZ_MSG_NEWER_SERVER_NEEDED) {
    const QzStubInfo *row = qz::stubs::FindStub(called);
    std::snprintf(text, sizeof text, "%s, server protocol %lu", row != nullptr ? row->family : "call",
                  static_cast<unsigned long>(version));
  }
  QZAddErrorMessage(plan.status, QZ_MESSAGE_TYPE_ERROR, static_cast<QZLong32>(number), text);
}

/* Cuts a text to at most `limit` bytes, at a whole UTF-8 character. */
void CutWhole(char *text, size_t limit) {
  size_t n = std::strlen(text);
  if (n <= limit) return;
  n = limit;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  text[n] = '\0';
}

/* An RPC runtime text without its leading ": ". */
const char *WithoutPrefix(const char *text) {
  if (text == nullptr) return "";
  return std::strncmp(text, ": ", 2) == 0 ? text + 2 : text;
}

QZULong32 ProgramFor(const SessionControlBlock *session, const ServerSocket *socket, QZULong32 code,
                     QZULong32 callType) {
  if (callType == kQZ_CMDB_RPC_PROGRAM) {
    return socket->cmdbProgram != 0 ? socket->cmdbProgram : kQZCmdbProgram;
  }
  if (code == 0) return kQZAdminProgram;
  if (session->rpcProgram != 0) return session->rpcProgram;
  if (socket->program != 0) return socket->program;
  return code == 2 ? kQZListProgram : kQZFastProgram;
}

QZULong32 &VersionOf(ServerSocket *socket, QZULong32 callType) {
  return callType == kQZ_CMDB_RPC_PROGRAM ? socket->cmdbProtocolVersion : socket->protocolVersion;
}

/* Sets the protocol version of the call type in the socket and in the
 * code's current connection. */
void SetVersion(const CallPlan &plan, ServerSocket *socket, QZULong32 version) {
  VersionOf(socket, plan.callType) = version;
  qz::session::SyncCodecProtocolVersion(plan.session);
  ConnectionStruct *c = plan.session->currentConnections[plan.session->callServerCode];
  if (c != nullptr) {
    (plan.callType == kQZ_CMDB_RPC_PROGRAM ? c->cmdbProtocolVersion : c->protocolVersion) = version;
  }
}

void DestroySlot(RpcClient **slot) {
  if (*slot != nullptr) ClntDestroy(*slot);
  *slot = nullptr;
}

bool ConnectionsClosed(SessionControlBlock *session) {
  qz::LockGuard guard(&session->lock);
  return session->connectionsClosed != 0;
}

/* A new handle for the socket, with the session's reply-size limit. */
RpcClient *MakeHandle(SessionControlBlock *session, ServerSocket *socket, QZULong32 program,
                      QZULong32 version) {
  QZLong32 port = session->fixedPort != 0 ? session->fixedPort : socket->port;
  RpcClient *client;
  if (port != 0) {
    client = ClientConnToPort(socket, program, version, port);
  } else {
    const char *net = session->protocolName[0] != '\0' ? session->protocolName : "tcp";
    client = slclnt_create(session->rpcState, socket->server, program, version, net);
  }
  if (client != nullptr) {
    uint32_t limit = ReplyLimitFor(session, socket->server);
    ClntControl(client, CLSET_REPLY_LIMIT, &limit);
  }
  return client;
}

/* Server name, the program when it is not the admin queue's, and the RPC
 * runtime's text of the last creation failure. */
void AddConnectionError(const CallPlan &plan, QZULong32 program, bool withProgram) {
  char text[kErrorTextLimit * 2 + 64];
  int n = std::snprintf(text, sizeof text, "%s", plan.control->server);
  if (withProgram && program != kQZAdminProgram && n >= 0 && static_cast<size_t>(n) < sizeof text) {
    n += std::snprintf(text + n, sizeof text - n, " (%u)", static_cast<unsigned>(program));
  }
  if (n >= 0 && static_cast<size_t>(n) < sizeof text) {
    std::snprintf(text + n, sizeof text - n, " : %s",
                  WithoutPrefix(slclnt_spcreateerror(plan.session->rpcState, "")));
  }
  CutWhole(text, kErrorTextLimit);
  QZAddErrorMessage(plan.status, QZ_MESSAGE_TYPE_ERROR, kMsgConnectFailed, text);
}

/* The server was reached and refused the program at every version: the
 * server name, the program and the server's last answer. */
void AddProgramRefused(const CallPlan &plan, QZULong32 program, const char *answer) {
  char text[kErrorTextLimit * 2 + 64];
  std::snprintf(text, sizeof text, "%s (%u) : %s", plan.control->server, static_cast<unsigned>(program),
                answer);
  CutWhole(text, kErrorTextLimit);
  QZAddErrorMessage(plan.status, QZ_MESSAGE_TYPE_ERROR, kMsgConnectFailed, text);
}

/* The server does not serve this program version: one version lower and
 * the call again, down to the lowest; `refusal` is the RPC status, and
 * `answer` the text of a call's refusal (null when the handle could not be
 * made). */
int StepVersionDown(const CallPlan &plan, ServerSocket *socket, QzStubFn stub, void *request,
                    Flags flags, int refusal, QZULong32 program, bool created,
                    const char *answer = nullptr) {
  const bool cmdb = plan.callType == kQZ_CMDB_RPC_PROGRAM;
  const QZULong32 lowest = cmdb ? static_cast<QZULong32>(CMDBMinRPCVersion) : kLowestVersion;
  const QZULong32 newest =
      cmdb ? static_cast<QZULong32>(CMDBCurrentRPCVersion) : kQZDefaultProtocolVersion;
  if (VersionOf(socket, plan.callType) > lowest) {
    SetVersion(plan, socket, VersionOf(socket, plan.callType) - 1);
    int rc = Issue(plan, stub, request, flags);
    if (!rc && !*plan.keepVersion) SetVersion(plan, socket, newest);
    return rc;
  }
  if (!cmdb && plan.session->callerKeepsCacheId) {
    QZAddErrorMessage(plan.status, QZ_MESSAGE_TYPE_ERROR,
                      refusal == kProgMismatch ? kMsgCachedConnectionRefused : kMsgConnectFailed,
                      plan.control->server);
    VersionOf(socket, plan.callType) = newest;
    qz::session::SyncCodecProtocolVersion(plan.session);
    return 0;
  }
  if (created) {
    AddConnectionError(plan, program, true);
  } else if (answer != nullptr) {
    AddProgramRefused(plan, ProgramFor(plan.session, socket, plan.session->callServerCode, plan.callType),
                      answer);
  } else {
    QZAddErrorMessage(plan.status, QZ_MESSAGE_TYPE_ERROR, kMsgConnectFailed, plan.control->server);
  }
  SetVersion(plan, socket, newest);
  return 0;
}

/* The request's control part carries the call's time-out; the records of
 * the user and group calls have none. The layout is that of the stub's own
 * record (a step may pass a procedure on unchanged). */
void WriteTimeout(void *request, const QzStubInfo *row, QZULong32 seconds) {
  if (request == nullptr || row == nullptr || row->noHeader) return;
  if (row->version >= 12 && row->requestSize >= sizeof(QzControlStruct12)) {
    static_cast<QzControlStruct12 *>(request)->timeout = seconds;
  } else if (row->version == 11 && row->requestSize >= sizeof(QzControlStruct11)) {
    static_cast<QzControlStruct11 *>(request)->timeout = seconds;
  } else if (row->version >= 7 && row->version <= 10 &&
             row->requestSize >= sizeof(QzControlStruct6)) {
    static_cast<QzControlStruct6 *>(request)->timeout = seconds;
  }
}

/* Marks the socket of the handle as the one the session waits on, so that
 * a close from another thread can break the wait; false when a close came
 * first. */
bool BeginWait(SessionControlBlock *session, ServerSocket *socket, RpcClient *client) {
  int fd = -1;
  int os = -1;
  if (ClntControl(client, CLGET_FD, &fd)) os = slt_getsock(session->rpcState, fd);
  qz::LockGuard guard(&session->lock);
  if (socket->closePending) return false;
  session->callSocketSet = os >= 0;
  session->callSocketFd = os;
  return true;
}

void EndWait(SessionControlBlock *session) {
  qz::LockGuard guard(&session->lock);
  session->callSocketSet = 0;
  session->callSocketFd = -1;
}

/* Hands the workflow trace of a reply's status list to the client log. */
void TraceWorkflow(const CallPlan &plan, const QzStatusList6 *list) {
  if (list == nullptr || __atomic_load_n(&plan.session->logMask, __ATOMIC_RELAXED) == 0) return;
  for (uint32_t i = 0; list->QzStatusList6_val != nullptr && i < list->QzStatusList6_len; ++i) {
    const QzStatusStruct6 &entry = list->QzStatusList6_val[i];
    if (entry.messageType != QZ_MESSAGE_TYPE_NOTE || entry.messageNum != QZ_MSG_WORKFLOW_TRACE) {
      continue;
    }
    QZStatusList trace = {0, nullptr};
    trace.statusList = static_cast<QZStatusStruct *>(std::calloc(1, sizeof(QZStatusStruct)));
    if (trace.statusList == nullptr) return;
    trace.numItems = 1;
    trace.statusList[0].messageType = QZ_MESSAGE_TYPE_NOTE;
    trace.statusList[0].messageNum = QZ_MSG_WORKFLOW_TRACE;
    trace.statusList[0].messageText =
        entry.messageText != nullptr ? strdup(entry.messageText) : nullptr;
    ProcessWorkflowTraceLog(plan.control, &trace);
    for (QZULong32 k = 0; k < trace.numItems; ++k) {
      const QZStatusStruct &added = trace.statusList[k];
      if (added.messageNum == QZ_MSG_WORKFLOW_TRACE) continue;
      QZAddErrorMessage(plan.status, added.messageType, added.messageNum, added.appendedText);
    }
    FreeQZStatusList(&trace, 0);
    return;
  }
}

/* Releases what decoding allocated in the reply's control part, in the
 * layout of the stub that decoded it. */
void CleanReply(QzStubFn stub, void *reply) {
  const QzStubInfo *row = qz::stubs::FindStub(stub);
  if (row == nullptr || row->noHeader || reply == nullptr) return;
  if (row->version >= 12) {
    CleanControlStruct12(stub, reply);
  } else if (row->version == 11) {
    CleanLocaleInfo11(stub, reply);
  } else if (row->version >= 7 && row->replySize >= sizeof(QzControlStruct6)) {
    // The older control part holds only the authentication bytes.
    auto *control = static_cast<QzControlStruct6 *>(reply);
    std::free(control->authString.bytes_val);
    control->authString.bytes_val = nullptr;
    control->authString.bytes_len = 0;
  }
}

int ProcessReply(const CallPlan &plan, ServerSocket *socket, QzStubFn stub) {
  SessionControlBlock *session = plan.session;
  void *&reply = *plan.reply;
  void *const raw = reply;
  const QzStubFn called = stub;
  if (plan.callType == kQZ_CMDB_RPC_PROGRAM) {
    CleanReply(stub, reply);
    TraceWorkflow(plan, QZGetStatus(stub, reply));
    CMDBMapResponseFn hook = GetCMDBMapResponseHook();
    if (hook != nullptr &&
        socket->cmdbProtocolVersion < static_cast<QZULong32>(CMDBCurrentRPCVersion) &&
        reply != nullptr) {
      reply =
          hook(reinterpret_cast<void **>(&stub), reply, socket->cmdbProtocolVersion, plan.reply);
    }
  } else {
    QZULong32 version = socket->protocolVersion;
    CleanReply(stub, reply);
    TraceWorkflow(plan, QZGetStatus(stub, reply));
    if (version >= kQZDefaultProtocolVersion) return 1;
    for (QZULong32 v = version < kLowestVersion ? kLowestVersion : version;
         v <= 13 && reply != nullptr; ++v) {
      if (v == 10 && session->version9ListReply) continue;
      reply = QZMapResponseStep(v)(&stub, reply);
    }
  }
  const bool mappingFailed = stub == dummystatusonly_5 && session->mappingError != 0;
  if (reply == nullptr || mappingFailed) {
    // A failed reply step leaves the raw reply whole: its decoded members go
    // now, before the stub's buffer is zeroed by its next call.
    const QzStubInfo *row = qz::stubs::FindStub(called);
    if (row != nullptr && raw != nullptr) slxdr_free(nullptr, row->reply, raw);
    if (reply == nullptr) {
      QZAddErrorMessage(plan.status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, "");
    } else {
      AddMappingError(plan, called, session->mappingError, socket->protocolVersion);
    }
    reply = nullptr;
    return 0;
  }
  return 1;
}

/* A copy of `length` bytes that is wiped before it is freed. */
struct SecretCopy {
  unsigned char *bytes = nullptr;
  size_t length = 0;
  SecretCopy(const void *from, size_t n) {
    if (from == nullptr) return;
    bytes = static_cast<unsigned char *>(std::malloc(n != 0 ? n : 1));
    if (bytes == nullptr) return;
    std::memcpy(bytes, from, n);
    length = n;
  }
  ~SecretCopy() {
    if (bytes != nullptr) OPENSSL_cleanse(bytes, length);
    std::free(bytes);
  }
  SecretCopy(const SecretCopy &) = delete;
  SecretCopy &operator=(const SecretCopy &) = delete;
};

/* The request's header points at the session's protected password and
 * authentication text, which the repeated key exchange rewrites for its
 * placeholder user: the caller's are kept across it. */
int RedoKeyExchange(const CallPlan &plan, RpcClient **slot, QzStubFn stub, void *request,
                    Flags flags) {
  SessionControlBlock *session = plan.session;
  session->redoKeyExchange = 0;
  const QZULong32 code = session->callServerCode;
  ConnectionStruct *before = session->currentConnections[code];
  if (flags.keyExchangeRedone || before == nullptr) {
    DestroySlot(slot);
    QZAddErrorMessage(plan.status, QZ_MESSAGE_TYPE_ERROR, kMsgKeyExchangeFailed, "");
    return 0;
  }
  const QzStubInfo *row = qz::stubs::FindStub(stub);
  QzControlStruct12 *header =
      row != nullptr && !row->noHeader ? static_cast<QzControlStruct12 *>(request) : nullptr;
  const char *password = header != nullptr ? header->password : nullptr;
  SecretCopy savedPassword(password, password != nullptr ? std::strlen(password) + 1 : 0);
  const QzByteList auth = header != nullptr ? header->authString : QzByteList{};
  SecretCopy savedAuth(auth.bytes_val, auth.bytes_len);
  int rc = KeyExchangeWithinCall(plan.control, before, 0, plan.status);
  session->currentConnections[code] = before;
  if (rc >= 2) return 0;
  if (savedPassword.bytes != nullptr) {
    header->password = reinterpret_cast<char *>(savedPassword.bytes);
  }
  if (savedAuth.bytes != nullptr) header->authString.bytes_val = savedAuth.bytes;
  flags.keyExchangeRedone = 1;
  int result = Issue(plan, stub, request, flags);
  if (header != nullptr) {
    header->password = const_cast<char *>(password);
    header->authString.bytes_val = auth.bytes_val;
  }
  return result;
}

int SwitchEncryption(const CallPlan &plan, RpcClient **slot, QzStubFn stub, void *request,
                     Flags flags, int reason) {
  SessionControlBlock *session = plan.session;
  if (flags.encryptionSwitched) {
    DestroySlot(slot);
    QZAddErrorMessage(plan.status, QZ_MESSAGE_TYPE_ERROR, kMsgKeyExchangeFailed, "");
    return 0;
  }
  ConnectionStruct *c = session->currentConnections[session->callServerCode];
  if (reason == kAuthBadCred) {
    if (QZSessionRequiresEncryption(session)) {
      DestroySlot(slot);
      QZAddErrorMessage(plan.status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_CLEAR_TEXT_REFUSED,
                        plan.control->server);
      return 0;
    }
    if (c != nullptr && c->encrypt == 1 && c->keyState.clientToServerKeys.keyBytes != nullptr) {
      // An unauthenticated refusal of a connection that holds agreed keys
      // may come from anyone on the path: it never turns the connection to
      // clear text.
      DestroySlot(slot);
      QZAddErrorMessage(plan.status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_CLEAR_TEXT_REFUSED,
                        plan.control->server);
      return 0;
    }
    if (c != nullptr && c->encrypt == 1) {
      // The peer dropped encryption: the call goes on in clear text, and the
      // caller sees it once on this connection.
      QZAddErrorMessage(plan.status, QZ_MESSAGE_TYPE_WARNING, QZ_MSG_ENCRYPTION_DROPPED,
                        plan.control->server);
    }
    if (c != nullptr) c->encrypt = 0;
  } else {
    if (loadedEncryptionLibrary.load() != 1) {
      QZAddErrorMessage(plan.status, QZ_MESSAGE_TYPE_ERROR, kMsgNoEncryptionLibrary, "");
      QZAddErrorMessage(plan.status, QZ_MESSAGE_TYPE_ERROR, kMsgEncryptionUnavailable, "");
      return 0;
    }
    if (c != nullptr) c->encrypt = 1;
  }
  flags.reconnected = 1;
  flags.encryptionSwitched = 1;
  return Issue(plan, stub, request, flags);
}

/* The call's time-out message (its number is the call's, whatever class it
 * waited) with the server name, the time waited and the session's class of
 * that time, so that the value to raise is the one named. */
void AddTimeout(const CallPlan &plan) {
  const SessionControlBlock *session = plan.session;
  const QZULong32 waited = plan.timeoutSeconds;
  const char *kind = nullptr;
  if (waited == __atomic_load_n(&session->normalTimeout, __ATOMIC_RELAXED)) {
    kind = "normal";
  } else if (waited == __atomic_load_n(&session->longTimeout, __ATOMIC_RELAXED)) {
    kind = "long";
  } else if (waited == __atomic_load_n(&session->extraLongTimeout, __ATOMIC_RELAXED)) {
    kind = "extra-long";
  }
  char text[kErrorTextLimit * 2];
  if (kind != nullptr) {
    std::snprintf(text, sizeof text, "%s (waited %lu s, the %s time-out)", plan.control->server,
                  static_cast<unsigned long>(waited), kind);
  } else {
    std::snprintf(text, sizeof text, "%s (waited %lu s)", plan.control->server,
                  static_cast<unsigned long>(waited));
  }
  CutWhole(text, kErrorTextLimit);
  QZAddErrorMessage(plan.status, QZ_MESSAGE_TYPE_ERROR, plan.timeoutMessage, text);
}

int CallFailed(const CallPlan &plan, ServerSocket *socket, RpcClient **slot, QzStubFn original,
               void *originalRequest, QzStubFn used, Flags flags) {
  SessionControlBlock *session = plan.session;
  if (session->requestTooLarge) {
    QZAddErrorMessage(plan.status, QZ_MESSAGE_TYPE_ERROR, kMsgRequestTooLarge, "");
    return 0;
  }
  if (*slot == nullptr) {
    if (plan.status->numItems == 0) {
      QZAddErrorMessage(plan.status, QZ_MESSAGE_TYPE_ERROR, kMsgNoHandle, "");
    }
    return 0;
  }
  RpcError error = {};
  ClntGetErr(*slot, &error);
  const int status = static_cast<int>(error.status);
  session->lastCallRpcStatus = status;
  if (session->redoKeyExchange ||
      (status == kAuthError && error.u.authReason == kAuthRejectedCred)) {
    return RedoKeyExchange(plan, slot, original, originalRequest, flags);
  }
  if (status == kAuthError &&
      (error.u.authReason == kAuthBadCred || error.u.authReason == kAuthTooWeak)) {
    return SwitchEncryption(plan, slot, original, originalRequest, flags, error.u.authReason);
  }
  if (ConnectionsClosed(session)) {
    // Closed from another thread during the call: no reconnect.
    DestroySlot(slot);
    QZAddErrorMessage(plan.status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, "");
    return 0;
  }
  // A request of which anything reached the server (its reply lost, or a
  // send cut short at the call's deadline by a server that stopped reading)
  // may have been carried out (a create, a merge, a delete, a process):
  // like a time-out, such a failure is never sent again. Neither is one the
  // server answered with a status that proves it read the request (its
  // procedure may have run before the reply failed, as a system error says);
  // only a refusal of the program version is sent again, one version lower.
  int sent = 0;
  const bool replyLost =
      (status == kCantSend || status == kCantReceive || status == kCantDecodeResults) &&
      ClntControl(*slot, CLGET_REQUEST_SENT, &sent) && sent != 0;
  const bool answered =
      status == kRpcMismatch || status == kCantDecodeArgs || status == kSystemError ||
      (status == kProcUnavailable && plan.callType != kQZ_CMDB_RPC_PROGRAM);
  if (flags.reconnected || replyLost || answered) {
    char text[kErrorTextLimit + 1];
    std::snprintf(text, sizeof text, "%s",
                  WithoutPrefix(slclnt_sperror(session->rpcState, *slot, "")));
    CutWhole(text, kErrorTextLimit);
    DestroySlot(slot);
    QZAddErrorMessage(plan.status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_CALL_FAILED, text);
    return 0;
  }
  /* The server's answer, for the report of a program it does not serve. */
  char answer[kErrorTextLimit + 1];
  std::snprintf(answer, sizeof answer, "%s", WithoutPrefix(slclnt_sperror(session->rpcState, *slot, "")));
  DestroySlot(slot);
  if (status == kTimedOut) {
    // The server may have done the work: a time-out never reconnects.
    AddTimeout(plan);
    return 0;
  }
  if (plan.callType == kQZ_CMDB_RPC_PROGRAM &&
      (status == kProgUnavailable || status == kProgMismatch || status == kProcUnavailable)) {
    return StepVersionDown(plan, socket, original, originalRequest, flags, status, 0, false, answer);
  }
  if (plan.callType != kQZ_CMDB_RPC_PROGRAM &&
      (status == kProgUnavailable || status == kProgMismatch)) {
    // Version 7 has no encryption information: a server refusing it at 8
    // is a version-7 server, and the version stays there.
    const QzStubInfo *row = qz::stubs::FindStub(used);
    if (socket->protocolVersion == kLowestVersion + 1 && row != nullptr &&
        row->procedure == kGetEncryptInfoProcedure) {
      SetVersion(plan, socket, kLowestVersion);
      *plan.keepVersion = true;
      QZAddErrorMessage(plan.status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_CALL_FAILED, "");
      return 0;
    }
    return StepVersionDown(plan, socket, original, originalRequest, flags, status, 0, false, answer);
  }
  flags.reconnected = 1;
  return Issue(plan, original, originalRequest, flags);
}

/* An impersonation set before the server's version was known, on a call
 * to a server too old to carry it: the call is refused (288) before
 * anything is sent, never run as the real user. The impersonation stays
 * until its caller ends it (QZSetImpersonatedUser with no name), so every
 * call meant for the impersonated user is refused alike, not only the
 * first. */
bool RefuseUncarriedImpersonation(const CallPlan &plan) {
  QZStatusList own = {0, nullptr};
  ImpersonatedUserStruct *record = GetImpersonatedUserForServer(plan.control, &own);
  FreeQZStatusList(&own, 0);
  if (record == nullptr || record->impersonatedUser[0] == '\0') return false;
  QZAddErrorMessage(plan.status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NEWER_SERVER_NEEDED, "");
  return true;
}

int Issue(const CallPlan &plan, QzStubFn stub, void *request, Flags flags) {
  SessionControlBlock *session = plan.session;
  session->requestTooLarge = 0;
  session->lastCallRpcStatus = 0;
  SetRPCStatePtr(session->rpcState);
  ServerSocket *socket;
  {
    qz::LockGuard guard(&session->lock);
    socket = GetServerSocketPtr(session, plan.control->server);
  }
  if (socket == nullptr) {
    QZAddErrorMessage(plan.status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, "");
    return 0;
  }
  QZULong32 code = GetServerCode(session, plan.control, session->rpcProgram, socket,
                                 plan.serverCode, plan.callType, nullptr);
  if (code >= static_cast<QZULong32>(kQZServerCodeCount)) code = 1;
  session->callServerCode = code;
  const QZULong32 program = ProgramFor(session, socket, code, plan.callType);
  const bool cmdb = plan.callType == kQZ_CMDB_RPC_PROGRAM;

  RpcClient **slot = CallClientSlot(socket, plan.callType, code);
  if (!cmdb && *slot != nullptr && socket->clientPrograms[code] != program) DestroySlot(slot);
  if (socket->protocolVersion > 6 && *slot == nullptr) {
    session->currentTimeout = 0;
    RpcClient *made = MakeHandle(session, socket, program, VersionOf(socket, plan.callType));
    qz::LockGuard guard(&session->lock);
    *slot = made;
    if (!cmdb) socket->clientPrograms[code] = program;
  }
  if (*slot == nullptr) {
    const RpcCreateError *e = slrpc_createerr(session->rpcState);
    const int created = e != nullptr ? static_cast<int>(e->status) : 0;
    if (created == kProgUnavailable || created == kProgMismatch ||
        (created == kProgNotRegistered && code != 0)) {
      return StepVersionDown(plan, socket, stub, request, flags, created, program, true);
    }
    AddConnectionError(plan, program, false);
    return 0;
  }

  QzStubFn used = stub;
  void *mapped = request;
  if (cmdb) {
    CMDBMapArgumentFn hook = GetCMDBMapArgumentHook();
    if (hook != nullptr &&
        socket->cmdbProtocolVersion < static_cast<QZULong32>(CMDBCurrentRPCVersion)) {
      mapped = hook(reinterpret_cast<void **>(&used), request, socket->cmdbProtocolVersion);
    }
  } else {
    if (socket->protocolVersion < kQZImpersonationVersion && RefuseUncarriedImpersonation(plan)) return 0;
    QZClearMappingWarning(socket->protocolVersion);
    for (QZULong32 v = 13; v >= socket->protocolVersion && v >= kLowestVersion && mapped != nullptr;
         --v) {
      mapped = QZMapArgumentStep(v)(&used, mapped);
    }
  }
  if (used == dummystatusonly_5 && session->mappingError != 0) {
    AddMappingError(plan, stub, session->mappingError, socket->protocolVersion);
    return 0;
  }
  if (mapped == nullptr) {
    QZAddErrorMessage(plan.status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, "");
    return 0;
  }

  // The handle's own time-out governs the call; its reply limit follows
  // what the session has learnt of the server since the handle was made.
  RpcTimeval wait = {static_cast<int64_t>(plan.timeoutSeconds), 0};
  ClntControl(*slot, CLSET_TIMEOUT, &wait);
  uint32_t replyLimit = ReplyLimitFor(session, socket->server);
  ClntControl(*slot, CLSET_REPLY_LIMIT, &replyLimit);
  session->currentTimeout = plan.timeoutSeconds;
  WriteTimeout(mapped, qz::stubs::FindStub(used), plan.timeoutSeconds);

  *plan.reply = nullptr;
  if (!BeginWait(session, socket, *slot)) {
    // The server's handles were closed from another thread: no call.
    QZAddErrorMessage(plan.status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, "");
    return 0;
  }
  *plan.reply = used(mapped, *slot);
  EndWait(session);
  if (*plan.reply != nullptr) {
    const int processed = ProcessReply(plan, socket, used);
    // A request the steps had to change is never reported as a plain
    // success.
    if (!cmdb) QZReportMappingWarning(plan.status);
    return processed;
  }
  return CallFailed(plan, socket, slot, stub, request, used, flags);
}

/* Runs a call with the session's call bookkeeping: the outermost call clears
 * connectionsClosed; when the outermost call ends, handles that a close from
 * another thread left to it are destroyed. */
int RunCall(QZControlStruct *control, SessionControlBlock *session, QzStubFn stub, Flags flags,
            QZULong32 timeoutSeconds, int timeoutMessage, QZULong32 serverCode, QZULong32 callType,
            void *request, void **reply, QZStatusList *status) {
  {
    qz::LockGuard guard(&session->lock);
    if (session->callDepth++ == 0) session->connectionsClosed = 0;
  }
  bool keepVersion = false;
  CallPlan plan = {control,  session, timeoutSeconds, timeoutMessage, serverCode,
                   callType, reply,   status,         &keepVersion};
  /* A local stub that answers by calls of its own reads the control record
   * of the call in progress. */
  QZControlStruct *const outerControl = qz::mapping::SetCallControl(control);
  int rc = Issue(plan, stub, request, flags);
  qz::mapping::SetCallControl(outerControl);
  qz::LockGuard guard(&session->lock);
  if (--session->callDepth == 0) {
    for (ServerSocket *s = session->serverSockets; s != nullptr; s = s->next) {
      if (!s->closePending) continue;
      s->closePending = 0;
      for (RpcClient **slot : {&s->client, &s->adminClient, &s->listClient, &s->cmdbClient}) {
        DestroySlot(slot);
      }
    }
  }
  return rc;
}

}  // namespace

int IssueRPCToQZServer(QZControlStruct *control, QzStubFn stub, unsigned char reconnected,
                       unsigned char keyExchangeRedone, unsigned char encryptionSwitched,
                       QZULong32 timeoutSeconds, int timeoutMessage, QZULong32 serverCode,
                       QZULong32 callType, void *request, void **reply, QZStatusList *status) {
  if (status == nullptr || reply == nullptr) return 0;
  SessionControlBlock *session = GetSessionControlBlockPtr(control, status);
  if (session == nullptr) return 0;
  bool keepVersion = false;
  CallPlan plan = {control,  session, timeoutSeconds, timeoutMessage, serverCode,
                   callType, reply,   status,         &keepVersion};
  return Issue(plan, stub, request, Flags{reconnected, keyExchangeRedone, encryptionSwitched});
}

int QZRPCCallServer1(QZControlStruct *control, QzStubFn stub, unsigned char reconnected,
                     unsigned char keyExchangeRedone, unsigned char encryptionSwitched,
                     QZULong32 timeoutSeconds, int timeoutMessage, QZULong32 serverCode,
                     QZULong32 callType, QzControlStruct12 *header, void *request, void **reply,
                     QZStatusList *status) {
  if (status == nullptr || reply == nullptr || control == nullptr) return 0;
  *reply = nullptr;
  SessionControlBlock *session = GetSessionControlBlockPtr(control, status);
  if (session == nullptr) return 0;
  bool loaded = false;
  if (header != nullptr) {
    const ServerIdStruct *id = GetServerIdStruct(session, control->server);
    if (id != nullptr && id->takesReservedProps == 1) {
      if (!QZLoadRPCControlStructPropList(control, header, status)) {
        FreeCtrlStruct12Allocations(header);
        return 0;
      }
      loaded = true;
    }
  }
  if (__atomic_load_n(&session->logMask, __ATOMIC_RELAXED) != 0) LogApiTime(control, "+API call", status);
  int rc =
      RunCall(control, session, stub, Flags{reconnected, keyExchangeRedone, encryptionSwitched},
              timeoutSeconds, timeoutMessage, serverCode, callType, request, reply, status);
  if (__atomic_load_n(&session->logMask, __ATOMIC_RELAXED) != 0) LogApiTime(control, "-API call", status);
  if (loaded) FreeCtrlStruct12Allocations(header);
  return rc;
}

int QZRPCCallServer(QZControlStruct *control, QzStubFn stub, unsigned char reconnected,
                    unsigned char keyExchangeRedone, unsigned char encryptionSwitched,
                    QZULong32 timeoutSeconds, int timeoutMessage, QZULong32 serverCode,
                    QZULong32 callType, QzControlStruct12 *header, void *request, void **reply,
                    QZStatusList *status) {
  if (status == nullptr || control == nullptr) return 0;
  SessionControlBlock *session = GetSessionControlBlockPtr(control, status);
  if (session == nullptr) return 0;
  SessionCallGuard guard(session);
  return QZRPCCallServer1(control, stub, reconnected, keyExchangeRedone, encryptionSwitched,
                          timeoutSeconds, timeoutMessage, serverCode, callType, header, request,
                          reply, status);
}
