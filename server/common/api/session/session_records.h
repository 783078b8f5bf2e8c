/*
 * Records of a client session.
 *
 * A session lives in one SessionControlBlock, made by QZInitialization and
 * tied to the caller's control record. Inside it hang three singly linked
 * lists of per-server records: ServerSocket (client handles, RPC programs and
 * protocol versions per server name), ServerIdStruct (what the first contact
 * learned about a server) and ConnectionStruct (the connection cache, one per
 * user, password, authentication string, server and server code).
 *
 * Members are declared in a fixed order. Records of subsystems that are not
 * part of this folder (RPC context, client handles, the XML parser,
 * impersonation and bulk-entry records) are reached through forward-declared
 * struct pointers; the encryption context and key sets are held inline.
 */
#ifndef QZ_SESSION_SESSION_RECORDS_H
#define QZ_SESSION_SESSION_RECORDS_H

#include <pthread.h>

#include <cstdint>
#include <cstdio>

#include "base/turn_lock.h"
#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"
#include "qzapi_crypto.h"
#include "qzapi_types.h"
#include "runtime/os_wrappers.h"
#include "runtime/runtime_context.h"
#include "session/call_log.h"
#include "session/current_session.h"

struct RPCState;
struct RpcClient;
struct ImpersonatedUserStruct;
struct BulkEntryOperation;
struct SchemaListNode;
struct SessionLogFile;

/* ---- sizes and fixed values of the session records ---- */

/* Server codes: 0 admin queue, 1 fast queue, 2 list queue. */
constexpr int kQZServerCodeCount = 3;
/* Cache-id slots of a server-code-2 connection: slot i for program 390635+i
 * (i = 0..34), slot 35 for program 390600. */
constexpr int kQZQueueSlotCount = 36;
/* Debug-queue table: ends at the first 0 entry, so it holds at most 19. */
constexpr int kQZDebugQueueTableSize = 20;

constexpr QZULong32 kQZDefaultProtocolVersion = 14;
constexpr QZULong32 kQZAdminProgram = 390600;
constexpr QZULong32 kQZFastProgram = 390620;
constexpr QZULong32 kQZListProgram = 390635;
constexpr QZULong32 kQZCmdbProgram = 390696;
/* Call types of a remote call. */
constexpr QZULong32 kQZ_RPC_PROGRAM = 1;
constexpr QZULong32 kQZ_CMDB_RPC_PROGRAM = 2;

constexpr int kQZProtocolNameSize = 4 + 1;
constexpr int kQZProtectedPasswordSize = 120 + 1;
constexpr int kQZAuthBufferSize = 2182;
constexpr int kQZClientIPTextSize = 128 + 1;
constexpr int kQZApiCallNameSize = 50 + 1;
constexpr int kQZApiSourceGuidSize = 128 + 1;
constexpr int kQZCodeSetNameSize = 32 + 1;
constexpr int kQZTransactionHandleSize = 128 + 1;
constexpr int kQZRedirectServersSize = 1024;

/* Caller callbacks kept in the session. */
/* Writes a user name (at most 254 bytes and a terminator) into the buffer. */
typedef RuntimeUserNameSource SessionUserNameSource;
/* Writes an authentication string (at most 2047 bytes and a terminator). */
typedef void (*SessionAuthStringSource)(char *authString);
/* Called with 1 and the address of a text pointer; 0 and a text: success. */
typedef int (*SessionNativeAuthSource)(int request, char **text);

/* ---- ServerSocket: one per server name ---- */
struct ServerSocket {
  char server[QZ_MAX_SERVER_SIZE + 1];
  QZLong32 port;                 /* fixed TCP port, 0 = none */
  QZULong32 protocolVersion;     /* call type 1; 14 at creation */
  QZULong32 cmdbProtocolVersion; /* call type 2 */
  RpcClient *client;             /* cached handle of call type 1, server code 1 */
  RpcClient *cmdbClient;         /* cached handle of call type 2 */
  QZULong32 program;             /* call type 1, 0 = default */
  QZULong32 cmdbProgram;         /* call type 2, 0 = 390696 */
  ServerSocket *next;
  /* A handle's RPC program is fixed when it is made, and the server codes
   * call different programs: call type 1 keeps one handle per code (code 1
   * in `client`), each with the program it was made for. */
  RpcClient *adminClient;        /* call type 1, server code 0 */
  RpcClient *listClient;         /* call type 1, server code 2 */
  QZULong32 clientPrograms[kQZServerCodeCount];
  /* QZCloseNetworkConnections ran while a call of the session was running:
   * the calling thread destroys these handles when the call ends. */
  QZBoolean closePending;
};

/* ---- ServerIdStruct: what the first contact learned about a server ---- */
struct ServerIdStruct {
  char server[QZ_MAX_SERVER_SIZE + 1];
  char codeSet[kQZCodeSetNameSize];        /* server-information item 55 */
  char alertSchema[QZ_MAX_NAME_SIZE + 1];  /* server-information item 139 */
  QZLong32 localized;                      /* server-information item 140 */
  QZLong32 yearCutoff;                     /* -1 at creation */
  QZULong32 versionMajor;
  QZULong32 versionMinor;
  QZULong32 versionMaintenance;
  QZULong32 versionPatch;
  QZULong32 xdrSizeLimit;                  /* item 246, 0 = no limit known */
  QZULong32 maxAttachSize;                 /* item 333, 0 = not read */
  QZBoolean takesReservedProps;
  char transactionHandle[kQZTransactionHandleSize]; /* empty = none */
  ServerIdStruct *next;
};

/* ---- ConnectionStruct: the connection cache ---- */

/* Key material of an encrypted connection, filled by the key exchange. The
 * key bytes of both key sets are owned by the connection and released with
 * it. */
struct ConnectionKeyState {
  DataKeyStruct serverToClientKeys; /* decrypt the server's messages */
  DataKeyStruct clientToServerKeys; /* encrypt the client's messages */
  QZLong32 keyExchangeSessionId;
};

struct ConnectionStruct {
  char user[QZ_MAX_ACCESS_NAME_SIZE + 1];
  char password[QZ_MAX_PASSWORD_SIZE + 1];
  char authString[QZ_MAX_AUTH_SIZE + 1];
  char server[QZ_MAX_SERVER_SIZE + 1];
  QZULong32 protocolVersion;     /* call type 1; 14 at creation */
  QZULong32 cmdbProtocolVersion; /* call type 2 */
  QZLong32 cacheId;              /* 0 = none yet */
  QZBoolean encrypt;             /* 1 at creation */
  ConnectionKeyState keyState;
  ConnectionStruct *next;
  /* Used by server-code-2 connections only; all -1 (free) at creation. */
  QZLong32 queueSlots[kQZQueueSlotCount];
};

/* What a protected header password is made of: the password as sent
 * (zero-padded) and the key material. Compared as one block of bytes. */
struct PasswordFormInputs {
  char sent[kPasswordMax + 1];
  unsigned char key[kCryptoKeySize];
};
static_assert(sizeof(PasswordFormInputs) == kPasswordMax + 1 + kCryptoKeySize,
              "no padding between the inputs");

struct KeptPasswordForm {
  QZBoolean set;
  PasswordFormInputs inputs;
  char form[kQZProtectedPasswordSize];
};

/* ---- SessionControlBlock ---- */

/* The status-only reply that a failed protocol-version mapping answers
 * with. */
struct SessionStatusOnlyReply {
  QZStatusList status;
};

/* One client session. Allocated zeroed; the per-server-code members hold one
 * entry for each of the codes 0, 1 and 2. The runtime's part of the session
 * (code sets, parse control, text buffers, log settings, stub result buffers)
 * is the first base, RuntimeSessionContext: the session's address is also
 * its context's, and the runtime reads its part through the current-session
 * slot without knowing this record. */
struct SessionControlBlock : RuntimeSessionContext {
  /* What the control record holds for the session: its slot and generation
   * in the table of live sessions (session_uses.h), never the address. */
  void *sessionHandle;
  RPCState *rpcState;
  QZLong32 responseSize;
  QZULong32 normalTimeout;
  QZULong32 longTimeout;
  QZULong32 extraLongTimeout;
  QZBoolean sessionSwitch1955;
  QZLong32 privateProgramSet;
  QZULong32 currentTimeout;
  QZLong32 fixedPort;
  QZULong32 rpcProgram;
  RpcClient *codeClients[kQZServerCodeCount];
  ConnectionStruct *connectionLists[kQZServerCodeCount];
  ConnectionStruct *currentConnections[kQZServerCodeCount];
  ServerSocket *serverSockets;
  ServerSocket *currentSocket;
  ServerIdStruct *serverIds;
  QZULong32 queueCallProgram;
  void *queueControl;   /* wire control record of the running code-2 call */
  QZLong32 *queueCacheIds; /* queueSlots of that call's connection */
  char protocolName[kQZProtocolNameSize];
  /* Servers, besides the control record's own, that may receive the
   * caller's credentials when the server sends a command on to another
   * one (names separated by commas, semicolons or blanks; empty: none). */
  char redirectServers[kQZRedirectServersSize];
  char protectedPassword[kQZProtectedPasswordSize];
  /* The last header password of the version-12 form: reused while what it
   * was made of stays the same, wiped when replaced and at termination. */
  KeptPasswordForm keptPasswordForm;
  /* Mapping buffers of the older protocol versions, one slot per mapped
   * procedure, direction and version; the table is made on first use. */
  void **apiMappingStructures;
  QZULong32 numApiMappingStructures;
  SchemaListNode *schemaList; /* cached schema list */
  QZULong32 mappingError;
  SessionStatusOnlyReply dummyReply;

  QZBoolean apiLogOn;
  QZBoolean logInitTerm;
  /* The open command and result logs (recording.cpp: stream, name and the
   * sink the writers write into), under logLock. A call takes the logs open
   * when it begins and keeps them to its end, so a log closed meanwhile
   * (QZStopRecording, a failed write) is closed when the last call writing
   * into it is done. A failed write stops recording after the call and is
   * reported as a warning (apiLogWriteFailed, an atomic word). */
  SessionLogFile *apiCmdLog;
  SessionLogFile *apiResLog;
  QZBoolean apiLogWriteFailed;
  /* Short guard of the logs above, the recording switch as it is changed
   * and the timing members below; never held while a record is written. */
  pthread_mutex_t logLock;

  char authBuffer[kQZAuthBufferSize];
  char clientIPText[kQZClientIPTextSize];
  QZBoolean threadIdFlag;
  QZULong32 vuiType;
  QZULong32 apiClientType;
  QZULong32 apiLogFlags;
  QZBoolean apiNestedCall;
  StatsTime apiCallStart;
  StatsTime apiNestedCallStart;
  StatsTime apiLastCallEnd;
  QZBoolean connectionsClosed;
  /* Short guard between the session's calls and QZCloseNetworkConnections
   * from another thread: the socket list, callDepth, callSocketFd,
   * connectionsClosed and the sockets' closePending. */
  pthread_mutex_t lock;
  /* Recursive; held by a call on the session from before its request header
   * is made until it has taken what it needs from the reply, so calls on one
   * session run one at a time (LockSessionCall in remote_call.h), in the
   * order they came to it. */
  qz::TurnLock callLock;
  /* Short guard of the session variables and logging settings: held while
   * one is changed or read and while a request header is built from them,
   * never across a remote call, so a setting can change while a call of
   * the session runs. */
  pthread_mutex_t variableLock;
  EncryptionContext encryptionContext; /* made at creation, ended at termination */
  QZULong32 callServerCode;
  ServerIdStruct *currentServerId;
  void *xmlParserHandle;
  QZBoolean redoKeyExchange;
  QZBoolean callerKeepsCacheId;
  QZBoolean version9ListReply;
  QZBoolean chunkConnectionsClosed;
  QZLong32 bulkEntryCount;
  BulkEntryOperation *bulkEntryOps;
  int64_t sessionValue1959;
  /* The name and control record of a recorded call are the calling
   * thread's (RecordedCallName, SetRecordedControl in session_core.h). */
  SessionAuthStringSource authStringSource;
  SessionNativeAuthSource nativeAuthSource;
  ImpersonatedUserStruct *impersonatedUsers;
  QZBoolean requestTooLarge;
  char apiSourceGuid[kQZApiSourceGuidSize];
  QZLong32 guidFileWrites;
  /* Mapping buffers of protocol version 13. */
  void **apiMappingStructures13;
  QZULong32 numApiMappingStructures13;
  /* Refusal of clear text: 0 follow the environment (QZREQUIREENCRYPTION),
   * 1 refuse every fall-back to clear text, 2 allow it. */
  QZBoolean requireEncryption;
  /* Refusal of the password forms of servers before version 12 (off by
   * default): a call that would send one fails instead. */
  QZBoolean refuseOldPasswordForm;
  /* Remote calls running on the session (nested ones counted), and the OS
   * socket of the handle the innermost one is waiting on (when
   * callSocketSet). Under `lock`; a close from another thread shuts that
   * socket down instead of freeing a handle in use. */
  QZLong32 callDepth;
  QZBoolean callSocketSet;
  int callSocketFd;
  /* The RPC status of the last failed attempt of the running call (0: none
   * yet): tells the server's own refusal of a procedure from a transport
   * failure behind the same message. */
  QZLong32 lastCallRpcStatus;
};

/* ---- process-wide items of the session records ---- */

/* The server's debug queues; ends at the first 0 entry. */
extern QZLong32 gDebugQueues[kQZDebugQueueTableSize];
/* Newest and oldest protocol versions of call type 2. */
extern QZLong32 CMDBCurrentRPCVersion;
extern QZLong32 CMDBMinRPCVersion;

namespace qz::session {

/* The response sizes a session takes (QZRPC_RESPONSE_SIZE, the session
 * variable) and the default in their place: transfers cut their chunks 500
 * bytes below it, so a size below the range would leave chunks of no
 * length. */
constexpr QZLong32 kSmallestResponseSize = 4096;
constexpr QZLong32 kLargestResponseSize = 10000000;
constexpr QZLong32 kDefaultResponseSize = 500000;
inline bool ResponseSizeAccepted(long size) {
  return size >= kSmallestResponseSize && size <= kLargestResponseSize;
}

/* Gives the codecs the protocol version of the session's current socket
 * (0 without one); called wherever the socket or its version changes. */
inline void SyncCodecProtocolVersion(SessionControlBlock *session) {
  session->codec.protocolVersion =
      session->currentSocket != nullptr ? session->currentSocket->protocolVersion : 0;
}

/* The call primitive's link of the session's next call (the codec
 * context's call-link source of every session): the current server's
 * request-size limit, and the envelope keys of the call's connection when
 * the call travels encrypted. */
bool SessionCallLink(RuntimeSessionContext *context, CallLink *link);

/* Frees both key records' bytes (wiped first) and clears the key state;
 * WipeAndFreeConnection also wipes and frees the record itself, which holds
 * the connection's password and MAC keys. */
void FreeConnectionKeys(ConnectionKeyState *keys);
void WipeAndFreeConnection(ConnectionStruct *connection);
/* Wipes the session's kept header password form and what it was made of. */
void ForgetKeptPasswordForm(SessionControlBlock *session);

/* Makes the session's recursive call lock and its variables' lock: 0 on
 * success. */
int InitSessionCallLock(SessionControlBlock *session);

/* ---- bare records for tests ----
 * A session record with only what creation itself sets (zeroed, the session
 * locks made, sessionSwitch1955 1, lengthCodeSet -1); no RPC context, no
 * encryption context. Null when memory runs out. Released with
 * FreeSessionControlBlockForTest, which also releases the reply buffers and
 * every per-server record hanging in the block. */
SessionControlBlock *NewSessionControlBlockForTest();
void FreeSessionControlBlockForTest(SessionControlBlock *session);

}  // namespace qz::session

#endif
