/*
 * Current session of the calling thread: setting and reading the slot, the
 * cases without a session, one slot per thread, and no slot left pointing at
 * a session that has ended.
 */
#include <chrono>
#include <future>
#include <thread>

#include "runtime/status_list.h"
#include "status_test_support.h"

using qz::session::FreeSessionControlBlockForTest;
using qz::session::NewSessionControlBlockForTest;

namespace {

/* Runs `fn` on a new thread and gives its result. */
template <class Fn>
auto OnOtherThread(Fn fn) -> decltype(fn()) {
  auto result = std::async(std::launch::async, fn);
  EXPECT_EQ(result.wait_for(std::chrono::seconds(30)), std::future_status::ready);
  return result.get();
}

class CurrentSession : public ::testing::Test {
 protected:
  void SetUp() override {
    qztest::UseBuiltCatalog();
    a_ = NewSessionControlBlockForTest();
    b_ = NewSessionControlBlockForTest();
    ASSERT_TRUE(a_ != nullptr && b_ != nullptr);
    controlA_.sessionId = qz::session::SessionHandleOf(a_);
    controlB_.sessionId = qz::session::SessionHandleOf(b_);
  }
  void TearDown() override {
    FreeSessionControlBlockForTest(a_);
    FreeSessionControlBlockForTest(b_);
  }
  SessionControlBlock *a_ = nullptr;
  SessionControlBlock *b_ = nullptr;
  QZControlStruct controlA_{};
  QZControlStruct controlB_{};
  QZControlStruct noSession_{};
};

TEST_F(CurrentSession, ControlRecordMakesItsSessionCurrent) {
  EXPECT_EQ(GetSessionControlBlockPtr(&controlA_, nullptr), a_);
  EXPECT_EQ(GetSessionControlBlockPtr(nullptr, nullptr), a_);
  QZStatusList status{};
  EXPECT_EQ(GetSessionControlBlockPtr(&controlB_, &status), b_);
  EXPECT_EQ(GetSessionControlBlockPtr(nullptr, &status), b_);
  EXPECT_EQ(status.numItems, 0u);
}

TEST_F(CurrentSession, RecordWithoutSessionAndStatusAdds161AndKeepsTheSlot) {
  GetSessionControlBlockPtr(&controlA_, nullptr);
  QZStatusList status{};
  EXPECT_EQ(GetSessionControlBlockPtr(&noSession_, &status), nullptr);
  EXPECT_EQ(qztest::Describe(status), "2:161");
  EXPECT_EQ(status.statusList[0].appendedText, nullptr);
  EXPECT_EQ(GetSessionControlBlockPtr(nullptr, nullptr), a_);
  FreeQZStatusList(&status, 0);
}

TEST_F(CurrentSession, RecordWithoutSessionAndNoStatusClearsTheSlot) {
  GetSessionControlBlockPtr(&controlA_, nullptr);
  EXPECT_EQ(GetSessionControlBlockPtr(&noSession_, nullptr), nullptr);
  EXPECT_EQ(GetSessionControlBlockPtr(nullptr, nullptr), nullptr);
}

TEST_F(CurrentSession, EachThreadSeesItsOwnSession) {
  GetSessionControlBlockPtr(&controlA_, nullptr);
  /* A fresh thread has no current session. */
  EXPECT_EQ(OnOtherThread([] { return GetSessionControlBlockPtr(nullptr, nullptr); }), nullptr);

  std::promise<void> bIsCurrent, mainChecked;
  auto worker = std::async(std::launch::async, [&] {
    GetSessionControlBlockPtr(&controlB_, nullptr);
    bIsCurrent.set_value();
    mainChecked.get_future().wait_for(std::chrono::seconds(30));
    return GetSessionControlBlockPtr(nullptr, nullptr);
  });
  ASSERT_EQ(bIsCurrent.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
  EXPECT_EQ(GetSessionControlBlockPtr(nullptr, nullptr), a_);
  mainChecked.set_value();
  EXPECT_EQ(worker.get(), b_);
}

TEST_F(CurrentSession, EndedSessionIsNoThreadsCurrentSession) {
  SessionControlBlock *ending = NewSessionControlBlockForTest();
  ASSERT_NE(ending, nullptr);
  QZControlStruct control{};
  control.sessionId = qz::session::SessionHandleOf(ending);
  GetSessionControlBlockPtr(&control, nullptr);

  std::promise<void> workerReady, sessionEnded;
  std::shared_future<void> ended = sessionEnded.get_future().share();
  auto worker = std::async(std::launch::async, [&] {
    GetSessionControlBlockPtr(&control, nullptr);
    workerReady.set_value();
    ended.wait_for(std::chrono::seconds(30));
    return GetSessionControlBlockPtr(nullptr, nullptr);
  });
  auto otherWorker = std::async(std::launch::async, [&] {
    GetSessionControlBlockPtr(&controlB_, nullptr);
    ended.wait_for(std::chrono::seconds(30));
    return GetSessionControlBlockPtr(nullptr, nullptr);
  });
  ASSERT_EQ(workerReady.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
  FreeSessionControlBlockForTest(ending);
  sessionEnded.set_value();
  EXPECT_EQ(GetSessionControlBlockPtr(nullptr, nullptr), nullptr);
  EXPECT_EQ(worker.get(), nullptr);
  /* Other sessions stay current in their threads. */
  EXPECT_EQ(otherWorker.get(), b_);
}

}  // namespace
