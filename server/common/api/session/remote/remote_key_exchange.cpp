/*
 * Key exchange of a connection record: asks the server for its encryption
 * settings (procedure 97), decides whether the connection is encrypted, and
 * when it is agrees data keys with the server (begin 95, final 96): the
 * client's and the server's random bytes and a 40-byte pre-master key sent
 * under the server's public key give both directions' keys, and the server
 * proves them by sending the key-exchange session id encrypted.
 *
 * Secrets (pre-master key, derived keys, the decrypted proof) are never
 * logged and are wiped before their memory is released. A session may refuse
 * every fall-back to clear text (QZSessionRequiresEncryption); otherwise a
 * server that answers procedure 97 as unknown although it speaks a protocol
 * that has it is reported once, as a warning, on the connection it affects.
 */
#include <openssl/crypto.h>

#include <cstdlib>
#include <cstring>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "base/scope_exit.h"
#include "crypto/encrypt_provider.h"
#include "qzapi_status.h"
#include "rpc/rpc_state.h"
#include "session/current_session.h"
#include "session/remote/remote_call.h"
#include "session/remote/remote_reply_status.h"
#include "session/session_core.h"
#include "wire/wire_records.h"
#include "runtime/status_list.h"

using qz::runtime::FirstStatusType;

using qz::rpc::XdrDestroy;
using qz::session::MergeReplyStatus;
using qz::session::QZSessionRequiresEncryption;
using qz::session::ReleaseConnectionKeys;
using qz::session::ReleaseReply;


namespace {

constexpr QZULong32 kServerCodeFast = 1;
constexpr int kTimeoutMessage = 93;

/* Server-information items of the encryption settings, in the order asked. */
constexpr uint32_t kItemPolicy = 133;
constexpr uint32_t kItemPublicKey = 129;
constexpr uint32_t kItemDataAlgorithm = 132;
constexpr uint32_t kItemPkAlgorithm = 168;
constexpr uint32_t kEncryptInfoItems[] = {kItemPolicy, kItemPublicKey, kItemDataAlgorithm,
                                          kItemPkAlgorithm};

/* RPC call statuses by which a server refuses a procedure itself. */
constexpr QZLong32 kRpcProgUnavailable = 8;
constexpr QZLong32 kRpcProgMismatch = 9;
constexpr QZLong32 kRpcProcUnavailable = 10;

/* The lowest protocol version that has procedure 97. */
constexpr QZULong32 kFirstEncryptingVersion = 8;

using CallRoutine = int (*)(QZControlStruct *, QzStubFn, unsigned char, unsigned char,
                            unsigned char, QZULong32, int, QZULong32, QZULong32,
                            QzControlStruct12 *, void *, void **, QZStatusList *);

/* With the lock flag the call takes the session lock; without it the
 * caller holds it already. */
CallRoutine CallFor(unsigned char lockFlag) {
  return lockFlag ? QZRPCCallServer : QZRPCCallServer1;
}

void Wipe(void *bytes, size_t length) {
  if (bytes != nullptr && length != 0) OPENSSL_cleanse(bytes, length);
}

/* The protocol version the session speaks with the control record's server
 * (the version the last call used). */
QZULong32 ServerVersion(SessionControlBlock *session, const QZControlStruct *control) {
  const ServerSocket *socket = session->currentSocket;
  if (socket == nullptr || std::strcmp(socket->server, control->server) != 0) {
    for (socket = session->serverSockets; socket != nullptr; socket = socket->next) {
      if (std::strcmp(socket->server, control->server) == 0) break;
    }
  }
  return socket != nullptr ? socket->protocolVersion : kQZDefaultProtocolVersion;
}

/* The encryption settings as read from the reply of procedure 97. */
struct EncryptInfo {
  int policy = QZ_ENC_POLICY_DISABLED;
  int dataAlgorithm = 0;
  bool unknownProcedure = false; /* the server does not know procedure 97 */
  /* ... because its protocol predates the procedure (the call stepped
   * down to version 7, which reports 91 without a transport text). */
  bool procedureTooNew = false;
};

int GetEncryptInfo(QZControlStruct *control, EncryptInfo *info, EncryptionKeyStruct *publicKey,
                   unsigned char lockFlag, QZStatusList *status) {
  if (status == nullptr) return 4;
  SessionControlBlock *session = GetSessionControlBlockPtr(control, status);
  if (session == nullptr) return 3;

  uint32_t items[4];
  std::memcpy(items, kEncryptInfoItems, sizeof items);
  QzGetServerInfo12In request = {};
  request.requestList.QzServerInfoRequestList_len = 4;
  request.requestList.QzServerInfoRequestList_val = items;

  QZStatusList own = {0, nullptr};
  void *raw = nullptr;
  int ok = CallFor(lockFlag)(control, qzgetencryptinfo_14, 0, 0, 0, session->normalTimeout,
                             kTimeoutMessage, kServerCodeFast, kQZCallTypeMain, nullptr, &request,
                             &raw, &own);
  /* Only the server's own refusal of the procedure (or of the program
   * version that has it) says that it has no encryption; a transport
   * failure behind the same message says nothing about its policy. */
  const QZLong32 refusal = session->lastCallRpcStatus;
  const bool serverRefused =
      refusal == kRpcProgUnavailable || refusal == kRpcProgMismatch || refusal == kRpcProcUnavailable;
  if (!ok && serverRefused && own.numItems > 0 &&
      own.statusList[0].messageNum == QZ_MSG_CALL_FAILED) {
    const char *text = own.statusList[0].appendedText;
    info->procedureTooNew = text == nullptr || *text == '\0' ||
                            ServerVersion(session, control) < kFirstEncryptingVersion;
    FreeQZStatusList(&own, 0);
    info->policy = QZ_ENC_POLICY_DISABLED;
    info->unknownProcedure = true;
    return 0;
  }
  auto *reply = static_cast<QzGetServerInfo12Out *>(raw);
  if (ok && reply != nullptr) MergeReplyStatus(&reply->status, &own);
  MergeQZStatusLists(&own, status, status);
  if (!ok || reply == nullptr || FirstStatusType(status) > 1) {
    ReleaseReply(qzgetencryptinfo_14, reply);
    int type = FirstStatusType(status);
    return type > 1 ? type : 2;
  }

  /* The items by position, each only when it is the item asked there. */
  const QzServerInfoList &list = reply->serverInfoList;
  auto itemAt = [&list](uint32_t position, uint32_t item) -> const QzValueStruct * {
    if (position >= list.QzServerInfoList_len) return nullptr;
    const QzServerInfoStruct &entry = list.QzServerInfoList_val[position];
    return entry.operation == item ? &entry.value : nullptr;
  };
  /* An item missing at its place leaves the choice to encryption: policy 0
   * and the provider's own algorithms, so a short answer never turns
   * encryption off by itself. */
  int defaultPk = 0;
  int defaultData = 0;
  DYN_GetEncryptAlgDefaults(&defaultPk, &defaultData);
  info->policy = QZ_ENC_POLICY_OPTIONAL;
  info->dataAlgorithm = defaultData;
  if (const QzValueStruct *v = itemAt(0, kItemPolicy)) info->policy = v->QzValueStruct_u.intVal;
  if (const QzValueStruct *v = itemAt(1, kItemPublicKey)) {
    std::free(publicKey->keyBytes);
    publicKey->keyBytes = nullptr;
    publicKey->keyLength = 0;
    publicKey->pkAlgorithm = 0;
    const QzByteList *bytes = v->QzValueStruct_u.byteListVal;
    if (bytes != nullptr && bytes->bytes_len != 0 && bytes->bytes_val != nullptr) {
      publicKey->keyBytes = static_cast<unsigned char *>(qz::Malloc(bytes->bytes_len));
      if (publicKey->keyBytes == nullptr) {
        ReleaseReply(qzgetencryptinfo_14, reply);
        return QZAddErrorMessage(status, 2, QZ_MSG_NO_MEMORY, nullptr);
      }
      std::memcpy(publicKey->keyBytes, bytes->bytes_val, bytes->bytes_len);
      publicKey->keyLength = bytes->bytes_len;
    }
  }
  if (const QzValueStruct *v = itemAt(2, kItemDataAlgorithm)) {
    info->dataAlgorithm = v->QzValueStruct_u.intVal;
  }
  const QzValueStruct *pk = itemAt(3, kItemPkAlgorithm);
  publicKey->pkAlgorithm = pk != nullptr ? pk->QzValueStruct_u.intVal : defaultPk;
  DYN_InitializeSecurity(0, info->dataAlgorithm, -1, publicKey->pkAlgorithm, -1, info->policy);
  ReleaseReply(qzgetencryptinfo_14, reply);
  return 0;
}

/* How the settings leave the connection. */
enum class Decision { kEncrypt, kClear, kClearWithWarnings, kRefuse };

/* Policy 2, a server without procedure 97, or (policy 0) algorithms the
 * provider lacks mean clear text; policy 1 and policy 0 with both
 * algorithms supported mean encryption, and under policy 1 the provider's
 * own errors end the exchange later. */
Decision Decide(const EncryptInfo &info, int pkAlgorithm, bool refuseClear, const char *server,
                QZStatusList *status) {
  bool clear = info.unknownProcedure || info.policy == QZ_ENC_POLICY_DISABLED;
  bool pkSupported = true;
  bool dataSupported = true;
  if (!clear && info.policy == QZ_ENC_POLICY_OPTIONAL) {
    pkSupported = DYN_IsPublicKeyAlgSupported(pkAlgorithm) != 0;
    dataSupported = DYN_IsDataEncryptAlgSupported(info.dataAlgorithm) != 0;
    clear = !pkSupported || !dataSupported;
  }
  if (!clear) return Decision::kEncrypt;
  if (refuseClear) {
    QZAddErrorMessage(status, 2, QZ_MSG_CLEAR_TEXT_REFUSED, server);
    return Decision::kRefuse;
  }
  if (info.unknownProcedure) {
    /* A server of a protocol that has procedure 97 denies knowing it: the
     * connection loses its encryption, which the caller should see. */
    if (info.procedureTooNew) return Decision::kClear;
    QZAddErrorMessage(status, 1, QZ_MSG_ENCRYPTION_DROPPED, server);
    return Decision::kClearWithWarnings;
  }
  if (info.policy == QZ_ENC_POLICY_DISABLED) return Decision::kClear;
  if (loadedEncryptionLibrary.load() != 1) return Decision::kClear;
  if (!pkSupported) QZAddErrorMessage(status, 1, QZ_ENC_ERR_PK_ALG, "");
  if (!dataSupported) {
    int last = DYN_LastEncryptionError();
    QZAddErrorMessage(status, 1, last == -1 ? QZ_ENC_ERR_DATA_ALG : last, server);
  }
  return Decision::kClearWithWarnings;
}

/* Encodes the pre-master key and encrypts it with the server's public key;
 * the public key's bytes are released whatever the outcome. */
int EncryptPreMasterKey(EncryptionContext *context, EncryptionKeyStruct *publicKey,
                        QzPreMasterKey preMaster, unsigned char **out, QZULong32 *outLength,
                        QZStatusList *status) {
  RPCState *rpc = GetRPCStatePtr();
  XdrProc proc = reinterpret_cast<XdrProc>(xdr_QzPreMasterKey);
  uint32_t size = slxdr_sizeof(rpc, proc, preMaster);
  auto *plain = static_cast<unsigned char *>(size != 0 ? qz::Calloc(size, 1) : nullptr);
  if (plain == nullptr) {
    std::free(publicKey->keyBytes);
    publicKey->keyBytes = nullptr;
    publicKey->keyLength = 0;
    return QZAddErrorMessage(status, 2, QZ_MSG_NO_MEMORY, nullptr);
  }
  XdrStream x;
  slxdrmem_create(rpc, &x, reinterpret_cast<char *>(plain), size, XDR_ENCODE);
  XdrBool encoded = proc(&x, preMaster);
  XdrDestroy(&x);
  int rc = encoded ? DYN_PublicKeyEncrypt(context, publicKey, plain, size, out, outLength)
                   : QZ_ENC_ERR_CRYPTO;
  std::free(publicKey->keyBytes);
  publicKey->keyBytes = nullptr;
  publicKey->keyLength = 0;
  Wipe(plain, size);
  std::free(plain);
  if (rc != 0) return QZAddErrorMessage(status, 2, rc, "");
  return 0;
}

/* Decrypts the final reply's proof with the server-to-client keys and
 * compares it with the session id. 0, or 2 with the reason added. */
int CheckProof(EncryptionContext *context, ConnectionKeyState *keys,
               QzKeyExchangeFinal12Out *reply, QZStatusList *status) {
  unsigned char *plain = nullptr;
  QZULong32 plainLength = 0;
  int rc = DYN_DecryptData(context, &keys->serverToClientKeys,
                           reinterpret_cast<const unsigned char *>(reply->encSessionId_val),
                           reply->encSessionId_len, &plain, &plainLength);
  std::free(reply->encSessionId_val);
  reply->encSessionId_val = nullptr;
  reply->encSessionId_len = 0;
  if (rc != 0) {
    std::free(plain);
    return QZAddErrorMessage(status, 2, rc, "");
  }
  int32_t proved = 0;
  XdrStream x;
  slxdrmem_create(GetRPCStatePtr(), &x, reinterpret_cast<char *>(plain), plainLength, XDR_DECODE);
  XdrBool decoded = plain != nullptr && qz_xdr_int(&x, &proved);
  XdrDestroy(&x);
  Wipe(plain, plainLength);
  std::free(plain);
  /* A proof that does not decode is as wrong as one that proves another
   * session: both are reported, and both are worth the one retry. */
  if (!decoded || proved != keys->keyExchangeSessionId) {
    return QZAddErrorMessage(status, 2, QZ_MSG_KEY_EXCHANGE_FAILED, nullptr);
  }
  return 0;
}

bool EnvironmentRefusesClear() {
  const char *value = std::getenv("QZREQUIREENCRYPTION");
  if (value == nullptr || *value == '\0') return false;
  char *end = nullptr;
  long number = std::strtol(value, &end, 0);
  return end != value && number != 0;
}

}  // namespace

namespace qz::session {

int QZSessionRequiresEncryption(const SessionControlBlock *session) {
  if (session == nullptr) return 0;
  if (session->requireEncryption == 1) return 1;
  if (session->requireEncryption == 2) return 0;
  return EnvironmentRefusesClear() ? 1 : 0;
}

void SetSessionRequireEncryption(SessionControlBlock *session, int on) {
  if (session == nullptr) return;
  session->requireEncryption = on < 0 ? 0 : (on != 0 ? 1 : 2);
}

void ReleaseConnectionKeys(ConnectionKeyState *keys) {
  if (keys == nullptr) return;
  QZLong32 sessionId = keys->keyExchangeSessionId;
  FreeConnectionKeys(keys);
  keys->keyExchangeSessionId = sessionId;
}

}  // namespace qz::session

int QZGetEncryptInfo(QZControlStruct *control, int *policy, EncryptionKeyStruct *publicKey,
                     int *dataAlgorithm, unsigned char lockFlag, QZStatusList *status) {
  EncryptInfo info;
  int rc = GetEncryptInfo(control, &info, publicKey, lockFlag, status);
  if (rc == 0) {
    if (policy != nullptr) *policy = info.policy;
    if (dataAlgorithm != nullptr) *dataAlgorithm = info.dataAlgorithm;
  }
  return rc;
}

int QZKeyExchangeHandler(QZControlStruct *control, ConnectionStruct *connection,
                         unsigned char lockFlag, QZStatusList *status) {
  if (status == nullptr) return 4;
  if (connection == nullptr || connection->encrypt == 0) return 0;
  SessionControlBlock *session = GetSessionControlBlockPtr(control, status);
  if (session == nullptr) return 3;

  /* The exchange's own control record: the caller's session and server,
   * nothing else of the caller's. */
  QZControlStruct own = {};
  own.sessionId = control->sessionId;
  std::memcpy(own.server, control->server, sizeof own.server);
  EncryptionKeyStruct publicKey = {0, nullptr, 0};
  qz::ScopeExit releasePublicKey([&publicKey] { std::free(publicKey.keyBytes); });

  EncryptInfo info;
  int rc = GetEncryptInfo(&own, &info, &publicKey, lockFlag, status);
  if (rc >= 2) return rc;
  int invalid = DYN_SecurityPolicyIsValid(info.policy);
  if (invalid != 0) return QZAddErrorMessage(status, 2, invalid, control->server);
  switch (Decide(info, publicKey.pkAlgorithm, QZSessionRequiresEncryption(session) != 0,
                 control->server, status)) {
    case Decision::kRefuse:
      return 2;
    case Decision::kClear:
      connection->encrypt = 0;
      return 0;
    case Decision::kClearWithWarnings:
      connection->encrypt = 0;
      return 1;
    case Decision::kEncrypt:
      connection->encrypt = 1;
      break;
  }

  EncryptionContext *context = &session->encryptionContext;
  QzKeyExchangeBegin12In begin = {};
  rc = DYN_GenRandomBytes(context, QZ_ENC_RANDOM_SIZE,
                          reinterpret_cast<unsigned char *>(begin.clientRandBytes));
  if (rc != 0) return QZAddErrorMessage(status, 2, rc, "");

  std::strcpy(own.user, "x");
  rc = QZLoadRPCControlStruct1(&own, kServerCodeFast, kQZCallTypeMain, &begin.control, lockFlag,
                               status);
  if (rc >= 2) return rc;
  void *raw = nullptr;
  if (!CallFor(lockFlag)(&own, qzkeyexchangebegin_14, 0, 0, 0, session->longTimeout,
                         kTimeoutMessage, kServerCodeFast, kQZCallTypeMain, &begin.control, &begin,
                         &raw, status)) {
    return 2;
  }
  auto *beginReply = static_cast<QzKeyExchangeBegin12Out *>(raw);
  if (beginReply == nullptr) return 2;
  /* The begin reply's header travels on in the final request: the reply is
   * released only after the final call. */
  qz::ScopeExit releaseBegin([beginReply] { ReleaseReply(qzkeyexchangebegin_14, beginReply); });
  MergeReplyStatus(&beginReply->status, status);
  if (FirstStatusType(status) > 1) return FirstStatusType(status);

  QzRandomBytes serverRandom;
  std::memcpy(serverRandom, beginReply->serverRandBytes, sizeof serverRandom);
  QzKeyExchangeFinal12In final = {};
  final.control = beginReply->control;
  final.control.reservedPropList = QzPropList{0, nullptr};
  connection->keyState.keyExchangeSessionId = beginReply->sessionId;

  QzPreMasterKey preMaster;
  qz::ScopeExit wipePreMaster([&preMaster] { Wipe(preMaster, sizeof preMaster); });
  rc = DYN_GenRandomBytes(context, QZ_ENC_PREMASTER_SIZE,
                          reinterpret_cast<unsigned char *>(preMaster));
  if (rc != 0) return QZAddErrorMessage(status, 2, rc, "");
  unsigned char *encrypted = nullptr;
  QZULong32 encryptedLength = 0;
  rc = EncryptPreMasterKey(context, &publicKey, preMaster, &encrypted, &encryptedLength, status);
  if (rc != 0) return rc;

  final.sessionId = connection->keyState.keyExchangeSessionId;
  final.encPreMasterKey_len = encryptedLength;
  final.encPreMasterKey_val = reinterpret_cast<char *>(encrypted);
  QZBoolean savedGuard = session->codec.byteGuard;
  session->codec.byteGuard = 1;
  int sent = CallFor(lockFlag)(&own, qzkeyexchangefinal_14, 0, 0, 0, session->longTimeout,
                               kTimeoutMessage, kServerCodeFast, kQZCallTypeMain, &final.control,
                               &final, &raw, status);
  session->codec.byteGuard = savedGuard;
  std::free(encrypted);
  if (!sent || raw == nullptr) return 2;
  auto *finalReply = static_cast<QzKeyExchangeFinal12Out *>(raw);
  qz::ScopeExit releaseFinal([finalReply] { ReleaseReply(qzkeyexchangefinal_14, finalReply); });
  MergeReplyStatus(&finalReply->status, status);
  if (status->numItems > 0) {
    /* Any message, a warning included, ends the exchange; a failure with
     * only warnings to show says itself why it failed. */
    if (FirstStatusType(status) < 2) {
      QZAddErrorMessage(status, 2, QZ_MSG_KEY_EXCHANGE_FAILED, nullptr);
    }
    return 2;
  }

  ConnectionKeyState *keys = &connection->keyState;
  ReleaseConnectionKeys(keys);
  rc = DYN_GenDataEncryptKeys(context, info.dataAlgorithm,
                              reinterpret_cast<const unsigned char *>(preMaster),
                              reinterpret_cast<const unsigned char *>(serverRandom),
                              reinterpret_cast<const unsigned char *>(begin.clientRandBytes),
                              &keys->serverToClientKeys, &keys->clientToServerKeys);
  if (rc != 0) {
    ReleaseConnectionKeys(keys);
    return QZAddErrorMessage(status, 2, rc, control->server);
  }
  if (CheckProof(context, keys, finalReply, status) != 0) {
    ReleaseConnectionKeys(keys);
    return 2;
  }
  return 0;
}

int QZKeyExchange(QZControlStruct *control, ConnectionStruct *connection, unsigned char lockFlag,
                  QZStatusList *status) {
  if (status == nullptr) return 4;
  FreeQZStatusList(status, 0);
  SessionControlBlock *session = GetSessionControlBlockPtr(control, status);
  if (session == nullptr) return 3;
  if (connection == nullptr || connection->encrypt == 0) return 0;

  QZBoolean savedConversion = session->codec.textGuard;
  session->codec.textGuard = 1;
  int rc = QZKeyExchangeHandler(control, connection, lockFlag, status);
  if (rc != 0 && status->numItems > 0 &&
      (status->statusList[0].messageNum == QZ_MSG_KEY_EXCHANGE_FAILED ||
       status->statusList[0].messageNum == QZ_MSG_KEY_NOT_VALID)) {
    FreeQZStatusList(status, 0);
    rc = QZKeyExchangeHandler(control, connection, lockFlag, status);
  }
  session->codec.textGuard = savedConversion;
  return rc;
}

int KeyExchangeWithinCall(QZControlStruct *control, ConnectionStruct *connection,
                          unsigned char lockFlag, QZStatusList *status) {
  QZStatusList own = {0, nullptr};
  int rc = QZKeyExchange(control, connection, lockFlag, &own);
  MergeQZStatusLists(&own, status, status);
  return rc;
}
