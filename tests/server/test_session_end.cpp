/*
 * Ending a session while other threads call on it: QZTermination waits for
 * the calls in progress, and a call made afterwards (or while the session
 * ends) with a copy of the control record fails with 161 instead of
 * reading the freed block.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "qzapi_calls.h"
#include "qzapi_session.h"
#include "qzapi_status.h"
#include "standin.h"

namespace {

constexpr uint32_t kSignal = 100;

class SessionEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.Start());
    server_.Serve(kSignal, [this](standin::Call &) {
      if (holdNext_.exchange(false)) {
        entered_.set_value();
        /* Bounded: a termination that does not wait must not hang the test. */
        release_.wait_for(std::chrono::seconds(30));
      }
      return true;
    });
    setenv("QZTCPPORT", std::to_string(server_.Port()).c_str(), 1);
    std::strcpy(control_.user, "Demo");
    std::strcpy(control_.password, "pw");
    std::strcpy(control_.server, "127.0.0.1");
    QZStatusList status{};
    int rc = QZInitialization(&control_, &status);
    unsetenv("QZTCPPORT");
    FreeQZStatusList(&status, 0);
    ASSERT_LE(rc, 1);
  }
  void TearDown() override {
    QZStatusList status{};
    if (control_.sessionId != nullptr) QZTermination(&control_, &status);
    FreeQZStatusList(&status, 0);
    server_.Stop();
  }
  /* One signal on `control` (a copy of the session's control record):
   * its return code and its first message number. Without a list the
   * call fails its validation before any remote call. */
  static std::pair<int, QZLong32> Signal(QZControlStruct control, bool withList = true) {
    QZSignalStruct one{1, const_cast<char *>("form")};
    QZSignalList list{1, &one};
    QZStatusList status{};
    int rc = QZSignal(&control, withList ? &list : nullptr, &status);
    QZLong32 first = status.numItems != 0 ? status.statusList[0].messageNum : 0;
    FreeQZStatusList(&status, 0);
    return {rc, first};
  }

  standin::StandIn server_;
  QZControlStruct control_ = {};
  std::atomic<bool> holdNext_{false};
  std::promise<void> entered_;
  std::promise<void> released_;
  std::shared_future<void> release_ = released_.get_future().share();
};

/* A call in progress when the session is ended finishes with its answer;
 * meanwhile and afterwards, calls on copies of the control record find no
 * session. */
TEST_F(SessionEnd, TerminationWaitsForTheCallInProgress) {
  ASSERT_EQ(Signal(control_).first, 0);
  const QZControlStruct copy = control_;
  holdNext_ = true;
  auto inProgress = std::async(std::launch::async, [copy] { return Signal(copy); });
  entered_.get_future().wait();
  /* While the session is open, a call without its list fails its
   * validation before any remote call, so it never waits for the call in
   * progress; what it answers then is taken before the end begins. */
  const QZLong32 invalid = Signal(copy, false).second;
  ASSERT_NE(invalid, 161);
  auto ending = std::async(std::launch::async, [this] {
    QZStatusList status{};
    int rc = QZTermination(&control_, &status);
    FreeQZStatusList(&status, 0);
    return rc;
  });
  /* Once the session is ending, the same call finds no session at once. */
  QZLong32 refused = invalid;
  for (int i = 0; i < 3000 && refused == invalid; ++i) {
    refused = Signal(copy, false).second;
    if (refused == invalid) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(refused, 161);
  released_.set_value();
  EXPECT_EQ(inProgress.get(), std::make_pair(0, QZLong32{0}));
  EXPECT_EQ(ending.get(), 0);
  EXPECT_EQ(control_.sessionId, nullptr);
  EXPECT_EQ(Signal(copy).second, 161);
}

/* Three threads call in a loop while the main thread ends the session:
 * every call either ran on the live session or found none. */
TEST_F(SessionEnd, CallsFromThreadsWhileTheSessionEnds) {
  const QZControlStruct copy = control_;
  std::atomic<int> calls{0};
  std::vector<std::future<std::vector<std::pair<int, QZLong32>>>> callers;
  for (int t = 0; t < 3; ++t) {
    callers.push_back(std::async(std::launch::async, [copy, &calls] {
      std::vector<std::pair<int, QZLong32>> odd;
      for (int i = 0; i < 200; ++i) {
        auto r = Signal(copy);
        ++calls;
        if (r.first != 0 && r.second != 161) odd.push_back(r);
        if (r.first != 0) break;
      }
      return odd;
    }));
  }
  while (calls.load() < 30) std::this_thread::yield();
  QZStatusList status{};
  EXPECT_EQ(QZTermination(&control_, &status), 0);
  FreeQZStatusList(&status, 0);
  for (auto &caller : callers) {
    std::vector<std::pair<int, QZLong32>> odd = caller.get();
    EXPECT_TRUE(odd.empty()) << odd.front().first << " " << odd.front().second;
  }
}

}  // namespace
