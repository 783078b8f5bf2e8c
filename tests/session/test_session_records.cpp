/*
 * Session records: a bare session is made with its creation values, holds
 * per-server records and buffers, and is released with all of them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>

#include "session/session_records.h"
#include "session/session_uses.h"
#include "base/qz_alloc.h"

using qz::session::FreeSessionControlBlockForTest;
using qz::session::NewSessionControlBlockForTest;

namespace {

TEST(SessionRecords, FixedTextSizesHoldTheirLongestTextAndTerminator) {
  struct Case {
    const char *member;
    size_t actual;
    size_t expected;
  } cases[] = {
      {"ServerSocket.server", sizeof(ServerSocket{}.server), 65},
      {"ServerIdStruct.codeSet", sizeof(ServerIdStruct{}.codeSet), 33},
      {"ServerIdStruct.alertSchema", sizeof(ServerIdStruct{}.alertSchema), 255},
      {"ServerIdStruct.transactionHandle", sizeof(ServerIdStruct{}.transactionHandle), 129},
      {"ConnectionStruct.user", sizeof(ConnectionStruct{}.user), 255},
      {"ConnectionStruct.password", sizeof(ConnectionStruct{}.password), 31},
      {"ConnectionStruct.authString", sizeof(ConnectionStruct{}.authString), 2048},
      {"ConnectionStruct.queueSlots", sizeof(ConnectionStruct{}.queueSlots), 36 * 4},
      {"protocolName", sizeof(SessionControlBlock{}.protocolName), 5},
      {"lastEntryId", sizeof(SessionControlBlock{}.lastEntryId), 16},
      {"protectedPassword", sizeof(SessionControlBlock{}.protectedPassword), 121},
      {"authBuffer", sizeof(SessionControlBlock{}.authBuffer), 2182},
      {"clientIPText", sizeof(SessionControlBlock{}.clientIPText), 129},
      {"apiCallName", kQZApiCallNameSize, 51},
      {"apiSourceGuid", sizeof(SessionControlBlock{}.apiSourceGuid), 129},
      {"catalogMessageText", sizeof(SessionControlBlock{}.catalogMessageText), 256},
      {"fileSystemErrorText", sizeof(SessionControlBlock{}.fileSystemErrorText), 256},
      {"sessionValue1959", sizeof(SessionControlBlock{}.sessionValue1959), 8},
      {"encryptionContext", sizeof(SessionControlBlock{}.encryptionContext), 7 * 8},
  };
  for (const Case &c : cases) EXPECT_EQ(c.actual, c.expected) << c.member;
  EXPECT_GE(sizeof(SessionControlBlock{}.parseErrorText), 300u);
}

TEST(SessionRecords, BareSessionHasCreationValuesAndAUsableLock) {
  SessionControlBlock *session = NewSessionControlBlockForTest();
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(session->sessionSwitch1955, 1);
  EXPECT_EQ(session->lengthCodeSet, -1);
  EXPECT_EQ(session->rpcState, nullptr);
  EXPECT_EQ(session->serverSockets, nullptr);
  EXPECT_EQ(session->codec.byteGuard, 0);
  EXPECT_EQ(session->catalogMessageText[0], '\0');
  EXPECT_EQ(pthread_mutex_trylock(&session->lock), 0);
  EXPECT_EQ(pthread_mutex_unlock(&session->lock), 0);
  // The call lock is recursive: a nested call on the same thread takes it again.
  qz::TurnLockAcquire(&session->callLock);
  EXPECT_TRUE(qz::TurnLockTryAcquire(&session->callLock));
  qz::TurnLockRelease(&session->callLock);
  qz::TurnLockRelease(&session->callLock);
  FreeSessionControlBlockForTest(session);
  FreeSessionControlBlockForTest(nullptr);
}

TEST(SessionRecords, ReleaseFreesEveryRecordAndBufferHangingInTheSession) {
  SessionControlBlock *session = NewSessionControlBlockForTest();
  ASSERT_NE(session, nullptr);
  for (int i = 0; i < 2; ++i) {
    auto *socket = static_cast<ServerSocket *>(std::calloc(1, sizeof(ServerSocket)));
    socket->next = session->serverSockets;
    session->serverSockets = session->currentSocket = socket;
    auto *id = static_cast<ServerIdStruct *>(std::calloc(1, sizeof(ServerIdStruct)));
    id->next = session->serverIds;
    session->serverIds = session->currentServerId = id;
  }
  for (int code = 0; code < kQZServerCodeCount; ++code) {
    auto *conn = static_cast<ConnectionStruct *>(std::calloc(1, sizeof(ConnectionStruct)));
    conn->keyState.serverToClientKeys.keyBytes = static_cast<unsigned char *>(std::malloc(24));
    conn->keyState.clientToServerKeys.keyBytes = static_cast<unsigned char *>(std::malloc(24));
    session->connectionLists[code] = session->currentConnections[code] = conn;
  }
  session->numReplyBuffers = 4;
  session->replyBuffers = static_cast<void **>(std::calloc(4, sizeof(void *)));
  session->replyBuffers[1] = std::malloc(32);
  session->replyBuffers[3] = std::malloc(64);
  ASSERT_EQ(ResizeArray(reinterpret_cast<void **>(&session->dummyReply.status.statusList),
                        sizeof(QZStatusStruct), 1),
            1);
  std::memset(session->dummyReply.status.statusList, 0, sizeof(QZStatusStruct));
  session->dummyReply.status.numItems = 1;
  session->dummyReply.status.statusList[0].messageText = qz::Strdup("mapping failed");
  FreeSessionControlBlockForTest(session);  // leaks show up under LeakSanitizer
}

TEST(SessionRecords, ProcessWideItemsStartWithTheirInitialValues) {
  EXPECT_EQ(CMDBCurrentRPCVersion, 5);
  EXPECT_EQ(CMDBMinRPCVersion, 3);
  EXPECT_EQ(gDebugQueues[0], 0);
  EXPECT_EQ(gDebugQueues[kQZDebugQueueTableSize - 1], 0);
}

/* A handle is never handed out again, across many reuses of the slots of
 * the live-session table, whether the earlier session still lives or not
 * (the blocks themselves are heap memory, which may come back); a new
 * block is zeroed. */
TEST(SessionRecords, HandlesAreNeverReused) {
  std::set<const void *> seen;
  SessionControlBlock *kept = NewSessionControlBlockForTest();
  ASSERT_NE(kept, nullptr);
  seen.insert(qz::session::SessionHandleOf(kept));
  for (int i = 0; i < 5000; ++i) {
    SessionControlBlock *session = NewSessionControlBlockForTest();
    ASSERT_NE(session, nullptr) << i;
    ASSERT_TRUE(seen.insert(qz::session::SessionHandleOf(session)).second) << "handle of an earlier session, round " << i;
    ASSERT_EQ(session->apiLogOn, 0) << i;
    session->apiLogOn = 1;
    FreeSessionControlBlockForTest(session);
  }
  FreeSessionControlBlockForTest(kept);
  SessionControlBlock *after = NewSessionControlBlockForTest();
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(seen.count(qz::session::SessionHandleOf(after)), 0u);
  FreeSessionControlBlockForTest(after);
}

/* A slot at its last generation is never taken again once its session is
 * freed: its handles, and the handles of its first generations, name no
 * session however many sessions follow (a 32-bit handle has room for
 * 65,536 generations of a slot). */
TEST(SessionRecords, ASlotWhoseGenerationsAreUsedUpIsRetired) {
  SessionControlBlock *old = NewSessionControlBlockForTest();
  ASSERT_NE(old, nullptr);
  const auto first = reinterpret_cast<uintptr_t>(qz::session::SessionHandleOf(old));
  const void *aged = qz::session::AgeSessionSlotForTest(old);
  ASSERT_NE(aged, nullptr);
  ASSERT_TRUE(qz::session::MarkSessionStarted(old));
  EXPECT_TRUE(qz::session::IsLiveSession(aged));
  EXPECT_FALSE(qz::session::IsLiveSession(reinterpret_cast<const void *>(first)));
  FreeSessionControlBlockForTest(old);
  EXPECT_FALSE(qz::session::IsLiveSession(aged));
  /* The low bits of a handle hold the slot: none of the sessions after it
   * lands in the retired one. */
  const uintptr_t slotBits = (uintptr_t{1} << (sizeof(void *) > 4 ? 20 : 16)) - 1;
  for (int i = 0; i < 3000; ++i) {
    SessionControlBlock *session = NewSessionControlBlockForTest();
    ASSERT_NE(session, nullptr);
    const auto handle = reinterpret_cast<uintptr_t>(qz::session::SessionHandleOf(session));
    EXPECT_NE(handle & slotBits, first & slotBits) << i;
    EXPECT_EQ(qz::session::SessionBlockForTest(aged), nullptr);
    EXPECT_EQ(qz::session::SessionBlockForTest(reinterpret_cast<const void *>(first)), nullptr);
    FreeSessionControlBlockForTest(session);
  }
}

TEST(SessionRecords, AllocationFailureGivesNoSession) {
  qz::SetAllocFailAt(1);
  EXPECT_EQ(NewSessionControlBlockForTest(), nullptr);
  qz::SetAllocFailAt(0);
}

}  // namespace
