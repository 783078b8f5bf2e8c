/*
 * The client's road to the server: the request header of every call and the
 * connection cache behind it, the one remote-call routine with its protocol
 * fall-back and reconnect rules, the first contact with a new server, the
 * session-level calls, and the key exchange and client-managed transactions
 * that the header and the transport use.
 *
 * Built in the library qz_remote (session/remote_*.cpp), above the session
 * records, the wire records, the stubs and the version mapping.
 */
#ifndef QZ_SESSION_REMOTE_CALL_H
#define QZ_SESSION_REMOTE_CALL_H

#include "qzapi_session.h"
#include "session/session_records.h"
#include "stubs/stubs.h"
#include "wire/wire_header.h"

/* One impersonation of the session: a control record's server and user
 * acting as another user; newest first in the session's impersonatedUsers. A
 * record belongs to a control record when server and user are equal and
 * savedCacheId is 0 or the control record's cache id. */
struct ImpersonatedUserStruct {
  char server[QZ_MAX_SERVER_SIZE + 1];
  char user[QZ_MAX_ACCESS_NAME_SIZE + 1];
  char impersonatedUser[256];        /* at most 254 bytes; empty = none */
  QZLong32 impersonationCacheId;     /* cache id of calls under it, 0 none yet */
  QZLong32 savedCacheId;             /* the control record's before it */
  ImpersonatedUserStruct *next;
};

/* Call types: the main program family (1) and the second family (2). */
constexpr QZULong32 kQZCallTypeMain = 1;
constexpr QZULong32 kQZCallTypeCmdb = 2;

QZ_BEGIN_DECLS

/* ---- request header and connection cache ---- */

/* Fills `wire` from the caller's control record, finding or making the
 * connection record of the call (key exchange and first contact included).
 * 4 without a status list, else the type of the first status entry (0 when
 * empty). The lock flag 1: take the session lock here; 0: the caller holds
 * it. */
QZ_EXPORT int QZLoadRPCControlStruct(QZControlStruct *control, QZULong32 serverCode,
                                     QZULong32 callType, QzControlStruct12 *wire,
                                     QZStatusList *status);
int QZLoadRPCControlStruct1(QZControlStruct *control, QZULong32 serverCode, QZULong32 callType,
                            QzControlStruct12 *wire, unsigned char lockFlag, QZStatusList *status);
/* Stores the cache id that the call's reply gave (already in `control`);
 * exported, as is QZLoadRPCControlStruct. */
QZ_EXPORT void QZRPCSaveControlStruct(QZControlStruct *control, QZULong32 serverCode);

/* Reserved properties of the header: 1 on success, 0 on failure. */
int QZLoadRPCControlStructPropList(QZControlStruct *control, QzControlStruct12 *wire,
                                   QZStatusList *status);
int QZLoadGuidIntoPropList(QZControlStruct *control, QzControlStruct12 *wire, QZStatusList *status);
int QZLoadImpersonatedUserIntoPropList(QZControlStruct *control, QzControlStruct12 *wire,
                                       QZStatusList *status);
int GrowV12ReservedPropList(QZULong32 count, QzControlStruct12 *wire, QZStatusList *status);
void FreeCtrlStruct12Allocations(QzControlStruct12 *wire);
void SetIPaddress(SessionControlBlock *session, const QZControlStruct *control);
/* The largest reply a call takes from `server`: the larger of the session's
 * response size and the fixed floor, plus the attachment maximum the server
 * announced; without one, the kit's own write limit. */
uint32_t ReplyLimitFor(SessionControlBlock *session, const char *server);
void LoadClientIPIntoAuth(QZControlStruct *control, QZStatusList *status);

/* Owned copies of wire control records (exported). */
QZ_EXPORT void FreeQzControlStruct12(QzControlStruct12 *wire, int ignored);
QZ_EXPORT int QzCopyControlStruct12(QzControlStruct12 *dest, const QzControlStruct12 *src);
/* Property lists: a deep copy; 0, 233 (a null argument or a value kind the
 * copy does not know; nothing left in `dest`) or 300 (no memory). */
int CopyQzPropList(QzPropList *dest, const QzPropList *src);
/* Free what the XDR decoder allocated in a reply's control part (exported);
 * the scalar members (the cache id) stay. */
QZ_EXPORT void CleanLocaleInfo11(QzStubFn stub, void *reply);
QZ_EXPORT void CleanControlStruct12(QzStubFn stub, void *reply);

/* ---- the remote call ---- */

/* Calls `stub` for `request` against the control record's server: program
 * and version choice, client handle, request mapped down, reply mapped up.
 * 1 with *reply set on success; 0 with the reasons in the status list.
 * Exported. Takes the session's call lock for the call. */
QZ_EXPORT int QZRPCCallServer(QZControlStruct *control, QzStubFn stub,
                              unsigned char reconnected, unsigned char keyExchangeRedone,
                              unsigned char encryptionSwitched, QZULong32 timeoutSeconds,
                              int timeoutMessage, QZULong32 serverCode, QZULong32 callType,
                              QzControlStruct12 *header, void *request, void **reply,
                              QZStatusList *status);
/* The work of the call and its retries, under the session lock. */
int IssueRPCToQZServer(QZControlStruct *control, QzStubFn stub, unsigned char reconnected,
                       unsigned char keyExchangeRedone, unsigned char encryptionSwitched,
                       QZULong32 timeoutSeconds, int timeoutMessage, QZULong32 serverCode,
                       QZULong32 callType, void *request, void **reply, QZStatusList *status);
/* The same for callers that already hold the session lock. */
int QZRPCCallServer1(QZControlStruct *control, QzStubFn stub, unsigned char reconnected,
                     unsigned char keyExchangeRedone, unsigned char encryptionSwitched,
                     QZULong32 timeoutSeconds, int timeoutMessage, QZULong32 serverCode,
                     QZULong32 callType, QzControlStruct12 *header, void *request, void **reply,
                     QZStatusList *status);

/* ---- first contact and session-level calls ---- */

int GetInitServerInfo(QZControlStruct *control, ServerIdStruct *serverId, unsigned char lockFlag,
                      QZStatusList *status);
/* Fills the four version numbers of `serverId` from a product version text
 * ("7.1.00 Patch 3"); all 0 when the text is not one. Exported. */
QZ_EXPORT void RecordServerProductVersion(const char *versionText, ServerIdStruct *serverId);
int QZGetServerInfo1(QZControlStruct *control, const QZServerInfoRequestList *requestList,
                     QZServerInfoList *infoList, unsigned char headerFlag, unsigned char lockFlag,
                     QZStatusList *status);
ConnectionStruct *GetConnectionStructForControlStruct(QZControlStruct *control,
                                                      QZULong32 serverCode, QZStatusList *status);
ImpersonatedUserStruct *GetImpersonatedUserForServer(QZControlStruct *control,
                                                     QZStatusList *status);
ImpersonatedUserStruct *CreateImpersonatedUserForServer(QZControlStruct *control,
                                                        QZStatusList *status);
void DeleteImpersonatedUserStruct(QZControlStruct *control, ImpersonatedUserStruct *record);
/* Oldest protocol version whose request header carries an impersonation. */
constexpr QZULong32 kQZImpersonationVersion = 12;
/* Destroys the session's handle of a server code (exported). */
QZ_EXPORT void QZRPCCloseSocket(QZControlStruct *control, QZULong32 serverCode);
void QZClntDestroy(SessionControlBlock *session, QZULong32 serverCode);

/* ---- key exchange and client-managed transactions ---- */

/* 0 encrypted or no encryption wanted, 1 clear with warnings, 2 or more
 * failure, 3 no session, 4 no status list. */
int QZKeyExchange(QZControlStruct *control, ConnectionStruct *connection, unsigned char lockFlag,
                  QZStatusList *status);
/* The exchange made inside a call: what it reports is added to `status`
 * (which keeps the entries the call already has), not put in its place. */
int KeyExchangeWithinCall(QZControlStruct *control, ConnectionStruct *connection,
                          unsigned char lockFlag, QZStatusList *status);
/* One attempt of the exchange, without resetting the status list. */
int QZKeyExchangeHandler(QZControlStruct *control, ConnectionStruct *connection,
                         unsigned char lockFlag, QZStatusList *status);
/* The server's encryption settings (procedure 97), handed to the provider:
 * policy, public key (its bytes replaced by the server's, its algorithm the
 * server's public-key algorithm) and data-encryption algorithm. A server
 * without the procedure gives policy 2. 0, or the highest type of the
 * status list when above 1; 3 without a session, 4 without a status list. */
int QZGetEncryptInfo(QZControlStruct *control, int *policy, EncryptionKeyStruct *publicKey,
                     int *dataAlgorithm, unsigned char lockFlag, QZStatusList *status);

/* The client-managed transaction handle kept for the control record's
 * server: keep a text of at most 128 bytes (a longer one is refused with
 * 9906, a null one changes nothing, a server without an identity record
 * keeps nothing), forget it, and append it to a request header as property
 * 60037. 0 on success, 3 without a session, else the highest type. */
int SaveTransactionHandleInControl(const char *const *handle, QZControlStruct *control,
                                   QZStatusList *status);
int RemoveTransactionHandleFromControl(QZControlStruct *control, QZStatusList *status);
int LoadTransactionHandleIntoPropList(QZControlStruct *control, QzControlStruct12 *wire,
                                      QZStatusList *status);

QZ_END_DECLS

namespace qz::session {

/* ---- the session's call lock ----
 * Calls on one session run one at a time. An API call takes the lock before
 * it makes its request header and keeps it until it has taken what it needs
 * from the reply, so no other call on the session reuses a stub reply or a
 * mapping buffer still being read. The lock is recursive (nested calls on the
 * same thread take it again); a null session is ignored. */
void LockSessionCall(SessionControlBlock *session);
void UnlockSessionCall(SessionControlBlock *session);

/* The handle slot of a call on a server socket: call type 2 its one handle,
 * call type 1 one per server code (0, 1, 2). */
RpcClient **CallClientSlot(ServerSocket *socket, QZULong32 callType, QZULong32 serverCode);

/* Frees both key records of a connection (their bytes wiped first) and
 * leaves them empty. */
void ReleaseConnectionKeys(ConnectionKeyState *keys);
/* 1 when the session refuses to fall back to clear text (policy 2, a
 * server without the encryption procedures, AUTH_ERROR reason 1): set on
 * the session, or left open there and QZREQUIREENCRYPTION set to a
 * non-zero number. Such a fall-back then ends the call with error 9021
 * instead; an allowed one is reported once per connection as warning 9022. */
int QZSessionRequiresEncryption(const SessionControlBlock *session);
/* on 1 refuses clear text, 0 allows it, -1 follows the environment again. */
void SetSessionRequireEncryption(SessionControlBlock *session, int on);

}  // namespace qz::session

/* Holds the session's call lock for a scope. */
class SessionCallGuard {
 public:
  explicit SessionCallGuard(SessionControlBlock *session) : session_(session) {
    qz::session::LockSessionCall(session_);
  }
  ~SessionCallGuard() { qz::session::UnlockSessionCall(session_); }
  SessionCallGuard(const SessionCallGuard &) = delete;
  SessionCallGuard &operator=(const SessionCallGuard &) = delete;

 private:
  SessionControlBlock *session_;
};

#endif
