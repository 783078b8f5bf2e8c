/*
 * The request header of every call: the caller's control record turned into
 * the wire control record, with the session's connection cache behind it
 * (find or make the connection of user, password, authentication string,
 * server and server code; key exchange and first contact for a new one),
 * the reserved properties of newer servers, the authentication text with the
 * client's address, and the cache id kept after the reply.
 */
#include <arpa/inet.h>
#include <openssl/crypto.h>
#include <netdb.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "qzapi_status.h"
#include "base/qz_lock.h"
#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"
#include "runtime/codeset.h"
#include "runtime/os_wrappers.h"
#include "session/current_session.h"
#include "session/remote/remote_call.h"
#include "session/session_core.h"
#include "runtime/status_list.h"

using qz::runtime::FirstStatusType;

using qz::crypto::CopyCryptoKey;
using qz::session::ForgetKeptPasswordForm;
using qz::session::LockSessionCall;
using qz::session::UnlockSessionCall;
using qz::session::WipeAndFreeConnection;

namespace {

constexpr int kMsgNativeAuthFailed = QZ_MSG_NATIVE_AUTH_FAILED;
constexpr int kPropNativeAuth = 0;
constexpr int kPropImpersonatedUser = 1;
constexpr int kPropSourceGuid = 2;
constexpr size_t kLangLimit = 16;
constexpr QZULong32 kFirstQueueProgram = 390635;

bool SameText(const char *a, const char *b) { return std::strcmp(a, b) == 0; }

/* Copies at most `limit` bytes and a terminator. */
void CopyText(char *to, const char *from, size_t limit) {
  size_t n = strnlen(from, limit);
  std::memcpy(to, from, n);
  to[n] = '\0';
}

char *TextOrNone(char *text) { return text[0] != '\0' ? text : nullptr; }

/* The session lock of the header, taken only with the lock flag 1. */
class FlagLock {
 public:
  FlagLock(SessionControlBlock *session, unsigned char flag) : session_(session), flag_(flag) {
    Enter();
  }
  ~FlagLock() { Leave(); }
  FlagLock(const FlagLock &) = delete;
  FlagLock &operator=(const FlagLock &) = delete;
  void Enter() {
    if (flag_ && !held_) LockSessionCall(session_);
    held_ = true;
  }
  void Leave() {
    if (flag_ && held_) UnlockSessionCall(session_);
    held_ = false;
  }

 private:
  SessionControlBlock *session_;
  unsigned char flag_;
  bool held_ = false;
};

void FreeConnection(ConnectionStruct *connection) { WipeAndFreeConnection(connection); }

template <class Record>
void Unlink(Record *&head, Record *record) {
  for (Record **link = &head; *link != nullptr; link = &(*link)->next) {
    if (*link == record) {
      *link = record->next;
      return;
    }
  }
}

ServerSocket *FindSocket(SessionControlBlock *session, const char *server) {
  qz::LockGuard guard(&session->lock);
  for (ServerSocket *s = session->serverSockets; s != nullptr; s = s->next) {
    if (SameText(s->server, server)) return s;
  }
  return nullptr;
}

/* A new connection record for the control record, at the head of the code's
 * list and current; null when memory runs out. */
ConnectionStruct *MakeConnection(SessionControlBlock *session, QZControlStruct *control,
                                 QZULong32 code, QZULong32 callType) {
  auto *c = static_cast<ConnectionStruct *>(qz::Calloc(1, sizeof(ConnectionStruct)));
  if (c == nullptr) return nullptr;
  if (control->user[0] != '\0') CopyText(c->user, control->user, QZ_MAX_ACCESS_NAME_SIZE);
  if (control->password[0] != '\0') CopyText(c->password, control->password, QZ_MAX_PASSWORD_SIZE);
  CopyText(c->authString, control->authString, QZ_MAX_AUTH_SIZE);
  CopyText(c->server, control->server, QZ_MAX_SERVER_SIZE);
  c->protocolVersion = kQZDefaultProtocolVersion;
  c->cmdbProtocolVersion = static_cast<QZULong32>(CMDBCurrentRPCVersion);
  c->encrypt = 1;
  const ConnectionStruct *sibling = nullptr;
  for (const ConnectionStruct *o = session->connectionLists[code]; o != nullptr; o = o->next) {
    if (SameText(o->server, control->server)) {
      sibling = o;
      break;
    }
  }
  if (sibling != nullptr) {
    c->protocolVersion = sibling->protocolVersion;
    c->cmdbProtocolVersion = sibling->cmdbProtocolVersion;
  } else if (code == 2) {
    QZBoolean found = 0;
    QZULong32 v = GetServerProtocolVersion(session, control, callType, &found);
    (callType == kQZ_CMDB_RPC_PROGRAM ? c->cmdbProtocolVersion : c->protocolVersion) = v;
  }
  for (QZLong32 &slot : c->queueSlots) slot = -1;
  c->next = session->connectionLists[code];
  session->connectionLists[code] = c;
  session->currentConnections[code] = c;
  return c;
}

/* The locale of the control record: LANG when it is empty, English
 * variants counting as none. */
void FillLocale(QZControlStruct *control) {
  char *locale = control->localeInfo.locale;
  if (locale[0] != '\0') return;
  const char *lang = std::getenv("LANG");
  if (lang == nullptr) return;
  char value[kLangLimit + 1];
  CopyText(value, lang, kLangLimit);
  if (SameText(value, "enu") || SameText(value, "ENU") || SameText(value, "C") ||
      SameText(value, "c") || std::strstr(value, "English") != nullptr ||
      std::strstr(value, "en_US") != nullptr) {
    return;
  }
  CopyText(locale, value, QZ_MAX_LOCALE_SIZE);
}

int ServerCodeSetOf(const ServerIdStruct *id) {
  if (id == nullptr) return mbGetCodeSet("");
  if (std::strstr(id->codeSet, "SJIS") != nullptr) return mbGetCodeSet("SJIS");
  if (std::strstr(id->codeSet, "UTF-8") != nullptr) return mbGetCodeSet("UTF-8");
  return mbGetCodeSet(id->codeSet);
}

/* The version-12 form of the password. A fresh form costs more than the
 * rest of the header, and the server reads any form of the same password
 * under the same key, so the session keeps its last form and reuses it while
 * the password as sent and the key material are unchanged. */
void ProtectPasswordForm(SessionControlBlock *session, const char *password) {
  KeptPasswordForm &kept = session->keptPasswordForm;
  PasswordFormInputs inputs = {};
  CopyCryptoKey(CryptoKeyId::kPasswordKey, inputs.key);
  const size_t length = strnlen(password, kPasswordMax + 1);
  if (length <= static_cast<size_t>(kPasswordMax)) std::memcpy(inputs.sent, password, length);
  if (kept.set && length <= static_cast<size_t>(kPasswordMax) &&
      CRYPTO_memcmp(&inputs, &kept.inputs, sizeof inputs) == 0) {
    std::memcpy(session->protectedPassword, kept.form, sizeof kept.form);
  } else {
    ForgetKeptPasswordForm(session);
    QZBufStruct material = {static_cast<QZULong32>(kCryptoKeySize), inputs.key};
    if (EncryptCharPasswordEx(password, &material, session->protectedPassword) == 0) {
      kept.inputs = inputs;
      std::memcpy(kept.form, session->protectedPassword, sizeof kept.form);
      kept.set = 1;
    }
  }
  OPENSSL_cleanse(&inputs, sizeof inputs);
}

/* The header password: the protected form from protocol 12, the scrambled
 * 30-character form before. 0 or the transcoding's message number. */
int ProtectPassword(SessionControlBlock *session, const QZControlStruct *control,
                    const ConnectionStruct *connection, QZTimestamp operationTime) {
  char *transcoded = nullptr;
  int rc = TranscodePassword(session, control->password, &transcoded);
  if (rc != 0) {
    std::free(transcoded);
    return rc;
  }
  const char *password = transcoded != nullptr ? transcoded : control->password;
  std::memset(session->protectedPassword, 0, sizeof session->protectedPassword);
  if (connection != nullptr && connection->protocolVersion > 11) {
    ProtectPasswordForm(session, password);
  } else {
    /* Seeded with the operation time: made on every call. */
    CopyText(session->protectedPassword, password, kPasswordMax);
    EncryptPassword(static_cast<int>(operationTime), session->protectedPassword);
  }
  if (transcoded != nullptr) {
    OPENSSL_cleanse(transcoded, std::strlen(transcoded));
    std::free(transcoded);
  }
  return 0;
}

void FillWire(SessionControlBlock *session, QZControlStruct *control,
              const ConnectionStruct *connection, QzControlStruct12 *wire, QZStatusList *status) {
  /* The session variables the header carries are read under their lock. */
  qz::LockGuard variables(&session->variableLock);
  std::memset(wire, 0, sizeof *wire);
  wire->done = 1;
  if (session->callerKeepsCacheId || connection == nullptr) {
    wire->cacheId = control->cacheId;
  } else {
    wire->cacheId = connection->cacheId;
  }
  wire->user = TextOrNone(control->user);
  QZLocalizationInfo &l = control->localeInfo;
  if (l.charSet[0] == '\0') {
    char page[256] = {};
    SetCodePage(l.locale, page);
    CopyText(l.charSet, page, QZ_MAX_CHARSET_SIZE);
  }
  /* The code sets are read by the argument checks of the session's calls,
   * which run before the call lock is taken. */
  __atomic_store_n(&session->clientCodeSet, mbGetCodeSet(l.charSet), __ATOMIC_RELAXED);
  wire->localeInfo.locale = TextOrNone(l.locale);
  wire->localeInfo.charSet = TextOrNone(l.charSet);
  wire->localeInfo.timeZone = TextOrNone(l.timeZone);
  wire->localeInfo.customDateFormat = TextOrNone(l.customDateFormat);
  wire->localeInfo.customTimeFormat = TextOrNone(l.customTimeFormat);
  wire->localeInfo.separators = TextOrNone(l.separators);
  std::memset(session->protectedPassword, 0, sizeof session->protectedPassword);
  wire->operationTime = control->operationTime;
  wire->logMask = __atomic_load_n(&session->logMask, __ATOMIC_RELAXED);
  LoadClientIPIntoAuth(control, status);
  wire->authString.type = 7;
  wire->authString.bytes_len = static_cast<uint32_t>(std::strlen(session->authBuffer) + 1);
  wire->authString.bytes_val = reinterpret_cast<unsigned char *>(session->authBuffer);
  wire->apiClientType = session->apiClientType;
  wire->vuiType = session->vuiType;
  wire->threadID = session->threadIdFlag ? 1u : 0u;
  wire->timeout = 0;
}

/* Adds a text property to the next free entry of the list. */
bool SetTextProp(QzPropStruct *entry, QZULong32 prop, const char *text) {
  entry->prop = prop;
  entry->value.dataType = 4;
  entry->value.QzValueStruct_u.charVal = qz::Strdup(text);
  return entry->value.QzValueStruct_u.charVal != nullptr;
}

}  // namespace

int QZLoadRPCControlStruct(QZControlStruct *control, QZULong32 serverCode, QZULong32 callType,
                           QzControlStruct12 *wire, QZStatusList *status) {
  return QZLoadRPCControlStruct1(control, serverCode, callType, wire, 1, status);
}

int QZLoadRPCControlStruct1(QZControlStruct *control, QZULong32 serverCode, QZULong32 callType,
                            QzControlStruct12 *wire, unsigned char lockFlag, QZStatusList *status) {
  if (status == nullptr) return 4;
  if (control == nullptr || wire == nullptr) {
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NAME_MISSING, "");
  }
  SessionControlBlock *session = GetSessionControlBlockPtr(control, status);
  if (session == nullptr) return FirstStatusType(status);
  FlagLock lock(session, lockFlag);

  if (control->user[0] == '\0' && session->userNameSource != nullptr) {
    session->userNameSource(control->user);
    control->user[QZ_MAX_ACCESS_NAME_SIZE] = '\0';
  }
  if (control->user[0] == '\0') {
    lock.Leave();
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_USER, "");
    return FirstStatusType(status);
  }
  if (control->authString[0] == '\0' && session->authStringSource != nullptr) {
    session->authStringSource(control->authString);
    control->authString[QZ_MAX_AUTH_SIZE] = '\0';
  }

  if (qz::session::RecordingOn(session)) qz::session::SetRecordedControl(session, control);
  ServerSocket *socket = FindSocket(session, control->server);
  QZBoolean notFound = 0;
  QZULong32 code =
      GetServerCode(session, control, session->rpcProgram, socket, serverCode, callType, &notFound);
  if (code >= static_cast<QZULong32>(kQZServerCodeCount)) code = 1;
  control->operationTime = static_cast<QZTimestamp>(std::time(nullptr));

  ConnectionStruct *current = session->currentConnections[code];
  if (current == nullptr || !SameText(current->user, control->user) ||
      !SameText(current->password, control->password) ||
      !SameText(current->server, control->server) ||
      !SameText(current->authString, control->authString)) {
    current = GetConnectionStructForControlStruct(control, code, nullptr);
    if (current != nullptr) {
      session->currentConnections[code] = current;
    } else {
      ConnectionStruct *made = MakeConnection(session, control, code, callType);
      if (made == nullptr) {
        lock.Leave();
        QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, "");
        return FirstStatusType(status);
      }
      lock.Leave();
      int rc = 0;
      if (code == 2 && session->currentConnections[1] == nullptr) {
        made->encrypt = 0;
      } else {
        rc = KeyExchangeWithinCall(control, made, lockFlag, status);
      }
      lock.Enter();
      if (rc >= 2) {
        Unlink(session->connectionLists[code], made);
        FreeConnection(made);
        session->currentConnections[code] = nullptr;
        lock.Leave();
        return rc;
      }
      if (GetServerIdStruct(session, control->server) == nullptr) {
        auto *id = static_cast<ServerIdStruct *>(qz::Calloc(1, sizeof(ServerIdStruct)));
        if (id == nullptr) {
          lock.Leave();
          QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, "");
          return FirstStatusType(status);
        }
        CopyText(id->server, control->server, QZ_MAX_SERVER_SIZE);
        id->yearCutoff = -1;
        id->next = session->serverIds;
        session->serverIds = id;
        __atomic_store_n(&session->serverCodeSet, mbGetCodeSet(""), __ATOMIC_RELAXED);
        lock.Leave();
        rc = GetInitServerInfo(control, id, lockFlag, status);
        lock.Enter();
        if (rc >= 2) {
          Unlink(session->connectionLists[code], made);
          FreeConnection(made);
          session->currentConnections[code] = nullptr;
          if (session->currentServerId == id) session->currentServerId = nullptr;
          Unlink(session->serverIds, id);
          std::free(id);
          lock.Leave();
          return rc;
        }
      }
      current = made;
      session->currentConnections[code] = made;
    }
  }

  FillLocale(control);
  FillWire(session, control, current, wire, status);

  session->currentServerId = GetServerIdStruct(session, current->server);
  QZLong32 serverCodeSet = ServerCodeSetOf(session->currentServerId);
  if (session->clientCodeSet == QZ_CS_UTF8 && serverCodeSet != QZ_CS_UTF8) {
    serverCodeSet = spoofServerCodeSet(serverCodeSet);
  }
  __atomic_store_n(&session->serverCodeSet, serverCodeSet, __ATOMIC_RELAXED);

  int rc = ProtectPassword(session, control, current, control->operationTime);
  if (rc != 0) {
    lock.Leave();
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, rc,
                      "QZLoadRPCControlStruct1: TranscodePassword");
    return FirstStatusType(status);
  }
  wire->password = session->protectedPassword;

  if (notFound && code == 2) {
    QZBoolean found = 0;
    QZULong32 version = GetServerProtocolVersion(session, control, callType, &found);
    if (found && version > 6 && session->connectionLists[2] != nullptr) {
      ConnectionStruct *head = session->connectionLists[2];
      session->connectionLists[2] = head->next;
      FreeConnection(head);
      session->currentConnections[2] = nullptr;
      code = 1;
    }
  }
  if (code == 2) {
    session->queueCallProgram = 0;
    session->queueControl = wire;
    ConnectionStruct *c = session->currentConnections[2];
    session->queueCacheIds = c != nullptr ? c->queueSlots : nullptr;
  }
  lock.Leave();
  return FirstStatusType(status);
}

void QZRPCSaveControlStruct(QZControlStruct *control, QZULong32 serverCode) {
  if (control == nullptr) return;
  QZStatusList own = {0, nullptr};
  SessionControlBlock *session = GetSessionControlBlockPtr(control, &own);
  /* The session's records (impersonations, connections) under its call
   * lock, which a caller of the call frame already holds. */
  SessionCallGuard guard(session);
  ImpersonatedUserStruct *imp =
      session != nullptr ? GetImpersonatedUserForServer(control, &own) : nullptr;
  FreeQZStatusList(&own, 0);
  if (session == nullptr) return;
  if (imp != nullptr && imp->impersonatedUser[0] != '\0') {
    imp->impersonationCacheId = control->cacheId;
    if (imp->savedCacheId == 0) imp->savedCacheId = control->cacheId;
  }
  if (session->callerKeepsCacheId) return;

  QZULong32 code = serverCode;
  if (code != 0) {
    QZULong32 program = session->rpcProgram;
    if (program == 0) {
      ServerSocket *socket = FindSocket(session, control->server);
      if (socket != nullptr) program = socket->program;
    }
    if (program != 0) code = program == kQZAdminProgram ? 0 : 1;
  }
  if (code >= static_cast<QZULong32>(kQZServerCodeCount)) return;

  ConnectionStruct *c = session->currentConnections[code];
  if (c == nullptr || !SameText(c->user, control->user) ||
      !SameText(c->password, control->password) || !SameText(c->server, control->server)) {
    c = nullptr;
    for (ConnectionStruct *o = session->connectionLists[code]; o != nullptr; o = o->next) {
      if (SameText(o->user, control->user) && SameText(o->password, control->password) &&
          SameText(o->server, control->server) && SameText(o->authString, control->authString)) {
        c = o;
        break;
      }
    }
    if (c == nullptr) return;
    session->currentConnections[code] = c;
  }
  c->cacheId = control->cacheId;
  if (code == 2) {
    QZULong32 program = session->queueCallProgram;
    int slot = kQZQueueSlotCount - 1;
    if (program != 0 && program != kQZAdminProgram && program >= kFirstQueueProgram &&
        program - kFirstQueueProgram < static_cast<QZULong32>(kQZQueueSlotCount - 1)) {
      slot = static_cast<int>(program - kFirstQueueProgram);
    }
    c->queueSlots[slot] = control->cacheId;
    session->queueCallProgram = 0;
    session->queueControl = nullptr;
    session->queueCacheIds = nullptr;
  }
}

int QZLoadRPCControlStructPropList(QZControlStruct *control, QzControlStruct12 *wire,
                                   QZStatusList *status) {
  QZStatusList own = {0, nullptr};
  SessionControlBlock *session = GetSessionControlBlockPtr(control, &own);
  FreeQZStatusList(&own, 0);
  if (session == nullptr) return 0;
  if (QZLoadGuidIntoPropList(control, wire, status) != 0) return 0;
  if (QZLoadImpersonatedUserIntoPropList(control, wire, status) != 0) return 0;
  if (LoadTransactionHandleIntoPropList(control, wire, status) != 0) return 0;
  return 1;
}

/* The session's source GUID, or when it has none and none can be made its
 * address text once that is known; false when the GUID file may still give
 * one (the caller then makes it). */
bool CopySourceGuid(SessionControlBlock *session, char *guid) {
  qz::LockGuard variables(&session->variableLock);
  CopyText(guid, session->apiSourceGuid, kQZApiSourceGuidSize - 1);
  if (guid[0] != '\0') return true;
  if (session->guidFileWrites < 2 || session->clientIPText[0] == '\0') return false;
  CopyText(guid, session->clientIPText, kQZApiSourceGuidSize - 1);
  return true;
}

int QZLoadGuidIntoPropList(QZControlStruct *control, QzControlStruct12 *wire,
                           QZStatusList *status) {
  QZStatusList own = {0, nullptr};
  SessionControlBlock *session = GetSessionControlBlockPtr(control, &own);
  FreeQZStatusList(&own, 0);
  if (session == nullptr) return 3;
  bool native = session->nativeAuthSource != nullptr;
  uint32_t first = wire->reservedPropList.QzPropList_len;
  int rc = GrowV12ReservedPropList(native ? 2 : 1, wire, status);
  if (rc != 0) return rc;
  /* The session's source GUID, made from the process's GUID file on the
   * session's first call (under the process's lock of that file); later
   * calls read it under the session's own variable lock. */
  char guid[kQZApiSourceGuidSize];
  if (!CopySourceGuid(session, guid)) {
    qz::LockGuard file(&gGenGuidOperation);
    {
      qz::LockGuard variables(&session->variableLock);
      SetApiSourceGuid(session);
    }
    if (!CopySourceGuid(session, guid)) {
      SetIPaddress(session, control);
      CopyText(guid, session->clientIPText, sizeof guid - 1);
    }
  }
  const bool copied = SetTextProp(&wire->reservedPropList.QzPropList_val[first], kPropSourceGuid, guid);
  if (!copied) return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, "");
  if (native) {
    char *text = nullptr;
    int got = session->nativeAuthSource(1, &text);
    if (got != 0 || text == nullptr) {
      return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, kMsgNativeAuthFailed, "");
    }
    if (!SetTextProp(&wire->reservedPropList.QzPropList_val[first + 1], kPropNativeAuth, text)) {
      return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, "");
    }
  }
  return 0;
}

int QZLoadImpersonatedUserIntoPropList(QZControlStruct *control, QzControlStruct12 *wire,
                                       QZStatusList *status) {
  QZStatusList own = {0, nullptr};
  ImpersonatedUserStruct *imp = GetImpersonatedUserForServer(control, &own);
  FreeQZStatusList(&own, 0);
  if (imp == nullptr || imp->impersonatedUser[0] == '\0') return 0;
  uint32_t first = wire->reservedPropList.QzPropList_len;
  int rc = GrowV12ReservedPropList(1, wire, status);
  if (rc != 0) return rc;
  if (!SetTextProp(&wire->reservedPropList.QzPropList_val[first], kPropImpersonatedUser,
                   imp->impersonatedUser)) {
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, "");
  }
  if (imp->impersonationCacheId != 0) wire->cacheId = imp->impersonationCacheId;
  return 0;
}

void SetIPaddress(SessionControlBlock *session, const QZControlStruct *control) {
  if (session == nullptr || session->clientIPText[0] != '\0') return;
  if (session->apiClientType == 9 && control != nullptr) {
    const ServerIdStruct *id = GetServerIdStruct(session, control->server);
    if (id != nullptr && !id->takesReservedProps) {
      CopyText(session->clientIPText, session->apiSourceGuid, kQZApiSourceGuidSize - 1);
      return;
    }
  }
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0) return;
  hostent host;
  char work[8192];
  int error = 0;
  hostent *found = OSGetHostByName(name, &host, work, sizeof work, &error);
  if (found == nullptr || found->h_addrtype != AF_INET || found->h_addr_list == nullptr ||
      found->h_addr_list[0] == nullptr) {
    return;
  }
  char text[INET_ADDRSTRLEN] = {};
  if (inet_ntop(AF_INET, found->h_addr_list[0], text, sizeof text) != nullptr) {
    CopyText(session->clientIPText, text, kQZClientIPTextSize - 1);
  }
}

void LoadClientIPIntoAuth(QZControlStruct *control, QZStatusList *status) {
  SessionControlBlock *session = GetSessionControlBlockPtr(control, status);
  if (session == nullptr) return;
  SetIPaddress(session, control);
  // "<length>:<string>:<address>", written by hand on every call (a
  // formatted print cost more than the rest of the header).
  static_assert(sizeof session->authBuffer >= 4 + 1 + QZ_MAX_AUTH_SIZE + 1 + kQZClientIPTextSize,
                "room for the length, the string and the address");
  const size_t length = strnlen(control->authString, QZ_MAX_AUTH_SIZE);
  const size_t address = strnlen(session->clientIPText, kQZClientIPTextSize - 1);
  char *o = session->authBuffer;
  char digits[8];
  int d = 0;
  for (size_t v = length; d == 0 || v != 0; v /= 10) digits[d++] = static_cast<char>('0' + v % 10);
  while (d > 0) *o++ = digits[--d];
  *o++ = ':';
  std::memcpy(o, control->authString, length);
  o += length;
  *o++ = ':';
  std::memcpy(o, session->clientIPText, address);
  o[address] = '\0';
}
