/*
 * The session's runtime context: the runtime finds it from a control record
 * and through the current-session slot without knowing the session record,
 * and what it writes there is the session's own state.
 */
#include <gtest/gtest.h>

#include "runtime/current_context.h"
#include "runtime/runtime_context.h"
#include "session/session_records.h"
#include "session/session_uses.h"

using qz::runtime::CurrentRuntimeContext;
using qz::runtime::MakeRuntimeContextCurrent;
using qz::session::DetachSessionFromThreads;
using qz::session::FreeSessionControlBlockForTest;
using qz::session::NewSessionControlBlockForTest;

namespace {

struct SessionContextTest : ::testing::Test {
  SessionControlBlock *session_ = NewSessionControlBlockForTest();
  QZControlStruct control_{};
  void SetUp() override {
    ASSERT_NE(session_, nullptr);
    control_.sessionId = qz::session::SessionHandleOf(session_);
  }
  void TearDown() override { FreeSessionControlBlockForTest(session_); }
};

TEST_F(SessionContextTest, ControlRecordLeadsTheRuntimeToTheSessionsContext) {
  RuntimeSessionContext *context = MakeRuntimeContextCurrent(&control_, nullptr);
  EXPECT_EQ(context, static_cast<RuntimeSessionContext *>(session_));
  EXPECT_EQ(static_cast<void *>(context), static_cast<void *>(session_));
  EXPECT_EQ(CurrentRuntimeContext(), context);
  EXPECT_EQ(GetSessionControlBlockPtr(nullptr, nullptr), session_);

  context->serverCodeSet = 7;
  EXPECT_EQ(session_->serverCodeSet, 7);
  EXPECT_EQ(session_->lengthCodeSet, -1);
}

TEST_F(SessionContextTest, EndingTheSessionClearsTheSlot) {
  GetSessionControlBlockPtr(&control_, nullptr);
  DetachSessionFromThreads(session_);
  EXPECT_EQ(CurrentRuntimeContext(), nullptr);
}

/* A block that is made but not yet started takes calls of its starter, yet
 * is not taken for the session a control record holds; once freed it is
 * neither. */
TEST(LiveSessions, OnlyAStartedBlockIsTheSessionARecordHolds) {
  SessionControlBlock *session = NewSessionControlBlockForTest();
  ASSERT_NE(session, nullptr);
  const void *handle = qz::session::SessionHandleOf(session);
  EXPECT_EQ(qz::session::SessionOpenToCaller(handle), session);
  EXPECT_FALSE(qz::session::IsLiveSession(handle));
  EXPECT_TRUE(qz::session::MarkSessionStarted(session));
  EXPECT_TRUE(qz::session::IsLiveSession(handle));
  FreeSessionControlBlockForTest(session);
  EXPECT_FALSE(qz::session::IsLiveSession(handle));
  EXPECT_EQ(qz::session::SessionOpenToCaller(handle), nullptr);
}

}  // namespace
