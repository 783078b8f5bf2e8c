/*
 * Process-wide items that belong to the session records, and bare session
 * records for tests (a block with only what creation itself sets, released
 * with everything that hangs in it).
 */
#include "session/session_records.h"

#include <openssl/crypto.h>

#include <cstdlib>

#include "base/qz_alloc.h"
#include "crypto/encrypt_provider.h"
#include "session/current_session.h"
#include "session/session_core.h"
#include "session/session_uses.h"

using qz::session::WipeAndFreeConnection;

QZLong32 gDebugQueues[kQZDebugQueueTableSize] = {0};
QZLong32 CMDBCurrentRPCVersion = 5;
QZLong32 CMDBMinRPCVersion = 3;

namespace {

void FreeRecord(ServerSocket *socket) { std::free(socket); }
void FreeRecord(ServerIdStruct *serverId) { std::free(serverId); }
void FreeRecord(ConnectionStruct *connection) { WipeAndFreeConnection(connection); }

void FreeKey(DataKeyStruct *key) {
  if (key->keyBytes != nullptr) OPENSSL_cleanse(key->keyBytes, key->keyLength);
  std::free(key->keyBytes);
}

/* Frees a record list with what each record owns. */
template <class Record>
void FreeRecordList(Record *&head) {
  while (head != nullptr) {
    Record *next = head->next;
    FreeRecord(head);
    head = next;
  }
}

void FreeBufferTable(void **&table, QZULong32 &count) {
  if (table != nullptr) {
    for (QZULong32 i = 0; i < count; ++i) std::free(table[i]);
    std::free(table);
  }
  table = nullptr;
  count = 0;
}

}  // namespace

namespace qz::session {

int InitSessionCallLock(SessionControlBlock *session) {
  if (qz::TurnLockInit(&session->callLock) != 0) return -1;
  if (pthread_mutex_init(&session->variableLock, nullptr) != 0) {
    qz::TurnLockDestroy(&session->callLock);
    return -1;
  }
  if (pthread_mutex_init(&session->logLock, nullptr) != 0) {
    pthread_mutex_destroy(&session->variableLock);
    qz::TurnLockDestroy(&session->callLock);
    return -1;
  }
  return 0;
}

SessionControlBlock *NewSessionControlBlockForTest() {
  auto *session = static_cast<SessionControlBlock *>(qz::Calloc(1, sizeof(SessionControlBlock)));
  if (session == nullptr) return nullptr;
  if (pthread_mutex_init(&session->lock, nullptr) != 0) {
    std::free(session);
    return nullptr;
  }
  if (InitSessionCallLock(session) != 0) {
    pthread_mutex_destroy(&session->lock);
    std::free(session);
    return nullptr;
  }
  session->sessionSwitch1955 = 1;
  session->lengthCodeSet = -1;
  session->codec.callLink = SessionCallLink;
  RegisterSession(session);
  return session;
}

bool SessionCallLink(RuntimeSessionContext *context, CallLink *link) {
  /* Every session's runtime context is the base of its record. */
  auto *s = static_cast<SessionControlBlock *>(context);
  *link = CallLink{};
  link->requestTooLarge = &s->requestTooLarge;
  link->redoKeyExchange = &s->redoKeyExchange;
  link->encryption = &s->encryptionContext;
  if (s->currentServerId != nullptr) link->requestSizeLimit = s->currentServerId->xdrSizeLimit;
  /* Enveloped from protocol version 8 with an external provider, from 10
   * with the built-in one, over a connection that encrypts. */
  uint32_t v = s->currentSocket != nullptr ? s->currentSocket->protocolVersion : 0;
  bool external = loadedEncryptionLibrary.load() == 1;
  if (!((v > 7 && external) || v > 9)) return true;
  if (s->callServerCode >= static_cast<QZULong32>(kQZServerCodeCount)) return true;
  ConnectionStruct *c = s->currentConnections[s->callServerCode];
  if (c == nullptr || c->encrypt != 1) return true;
  link->envelope = true;
  link->clientToServerKeys = &c->keyState.clientToServerKeys;
  link->serverToClientKeys = &c->keyState.serverToClientKeys;
  link->keyExchangeSessionId = c->keyState.keyExchangeSessionId;
  return true;
}

void FreeSessionControlBlockForTest(SessionControlBlock *session) {
  if (session == nullptr) return;
  for (int code = 0; code < kQZServerCodeCount; ++code) {
    session->currentConnections[code] = nullptr;
    FreeRecordList(session->connectionLists[code]);
  }
  session->currentSocket = nullptr;
  session->codec.protocolVersion = 0;
  FreeRecordList(session->serverSockets);
  session->currentServerId = nullptr;
  FreeRecordList(session->serverIds);
  FreeBufferTable(session->replyBuffers, session->numReplyBuffers);
  FreeBufferTable(session->apiMappingStructures, session->numApiMappingStructures);
  FreeBufferTable(session->apiMappingStructures13, session->numApiMappingStructures13);
  FreeQZSchemaList(session->schemaList);
  session->schemaList = nullptr;
  FreeQZStatusList(&session->dummyReply.status, 0);
  CloseSessionLogs(session);
  pthread_mutex_destroy(&session->logLock);
  pthread_mutex_destroy(&session->variableLock);
  qz::TurnLockDestroy(&session->callLock);
  pthread_mutex_destroy(&session->lock);
  DetachSessionFromThreads(session);
  ForgetKeptPasswordForm(session);
  ForgetSession(session);
  std::free(session);
}

void FreeConnectionKeys(ConnectionKeyState *keys) {
  if (keys == nullptr) return;
  FreeKey(&keys->serverToClientKeys);
  FreeKey(&keys->clientToServerKeys);
  OPENSSL_cleanse(keys, sizeof *keys);
}

void ForgetKeptPasswordForm(SessionControlBlock *session) {
  OPENSSL_cleanse(&session->keptPasswordForm, sizeof session->keptPasswordForm);
}

void WipeAndFreeConnection(ConnectionStruct *connection) {
  if (connection == nullptr) return;
  FreeConnectionKeys(&connection->keyState);
  OPENSSL_cleanse(connection, sizeof *connection);
  std::free(connection);
}

}  // namespace qz::session
