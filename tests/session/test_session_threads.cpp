/*
 * Sessions started at once on many threads of a fresh process: the state
 * the process sets up on first use (the descriptor-table size of the RPC
 * runtime, the native code set, the locale's language and non-Unicode code
 * set) is made once, whatever thread comes first. Under ThreadSanitizer
 * (QZ_TSAN) this is the race check of session start and end. And the
 * session's call lock, which lets the calls on one session in one at a
 * time in the order they came.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "qzapi_calls.h"
#include "base/turn_lock.h"
#include "qzapi_session.h"
#include "qzapi_status.h"
#include "rpc/rpc_state.h"
#include "rpc/tli.h"
#include "runtime/codeset.h"

namespace {

TEST(SessionThreads, SixtyFourThreadsStartAndEndTheirOwnSessions) {
  constexpr int kThreads = 64;
  constexpr int kRounds = 20;
  std::atomic<int> waiting{kThreads};
  std::vector<int> failures(kThreads, 0);
  std::vector<int> codeSets(kThreads, -1);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      // All threads make their first call together.
      waiting.fetch_sub(1);
      while (waiting.load() > 0) std::this_thread::yield();
      for (int round = 0; round < kRounds; ++round) {
        // The code set first: the locks a session start takes would
        // otherwise order the threads' first uses.
        codeSets[t] = mbGetNativeCodeSet();
        if (mbGetLocaleLanguage() < 0 || mbGetNonUnicodeLocaleCodeSet() < 0) ++failures[t];
        QZControlStruct control{};
        QZStatusList status = {0, nullptr};
        if (QZInitialization(&control, &status) != 0) ++failures[t];
        if (qz::rpc::slrpc_dtbsize(nullptr) != rpc_fd_setsize) ++failures[t];
        if (QZTermination(&control, &status) != 0 || control.sessionId != nullptr) ++failures[t];
        FreeQZStatusList(&status, 0);
      }
    });
  }
  for (std::thread &thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(failures[t], 0) << "thread " << t;
    EXPECT_EQ(codeSets[t], codeSets[0]) << "thread " << t;
  }
  EXPECT_EQ(rpc_fd_setsize_set, 1);
}

/* Threads that call a local call in a loop on one session hold back
 * neither the starts and ends of other sessions nor the end of their own:
 * each waits for the calls in progress only. (Bounded: without that a
 * start waited as long as the threads kept calling.) The copies of the
 * busy session's record then find no session. */
TEST(SessionThreads, StartsAndEndsBesideThirtyTwoBusyThreads) {
  constexpr int kThreads = 32;
  QZControlStruct busy{};
  QZStatusList status = {0, nullptr};
  ASSERT_EQ(QZInitialization(&busy, &status), 0);
  std::atomic<bool> stop{false};
  std::atomic<long> calls{0};
  std::vector<int> lost(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t, copy = busy]() mutable {
      bool gone = false;
      while (!stop.load()) {
        QZStatusList own = {0, nullptr};
        QZValueStruct value{};
        const int rc = t % 2 == 0 ? QZSetImpersonatedUser(&copy, nullptr, &own)
                                  : QZGetSessionConfiguration(&copy, QZ_SESS_TIMEOUT_NORMAL, &value, &own);
        FreeQZValueStruct(&value, 0);
        const bool noSession = rc >= 2 && own.numItems == 1 && own.statusList[0].messageNum == 161;
        /* Once gone the session stays gone. */
        if (gone && !noSession) ++lost[t];
        gone = gone || noSession;
        FreeQZStatusList(&own, 0);
        calls.fetch_add(1);
      }
    });
  }
  while (calls.load() < kThreads * 10) std::this_thread::yield();
  int failures = 0;
  for (int i = 0; i < 200; ++i) {
    QZControlStruct other{};
    if (QZInitialization(&other, &status) != 0) ++failures;
    if (QZTermination(&other, &status) != 0) ++failures;
  }
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(QZTermination(&busy, &status), 0);
  const long atEnd = calls.load();
  while (calls.load() < atEnd + kThreads * 10) std::this_thread::yield();
  stop = true;
  for (std::thread &thread : threads) thread.join();
  FreeQZStatusList(&status, 0);
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(lost[t], 0) << "thread " << t;
}

/* Threads that queue for a held call lock are let in in the order they
 * came, each once; the holder takes it again without waiting and another
 * thread's try fails until the holder has released every take. */
TEST(SessionCallLock, WaitersAreLetInInTheOrderTheyCame) {
  qz::TurnLock lock;
  ASSERT_EQ(qz::TurnLockInit(&lock), 0);
  qz::TurnLockAcquire(&lock);
  qz::TurnLockAcquire(&lock); /* recursive */
  std::atomic<bool> tried{true};
  std::thread([&] { tried = qz::TurnLockTryAcquire(&lock); }).join();
  EXPECT_FALSE(tried.load());

  constexpr unsigned kWaiters = 6;
  std::vector<unsigned> order;
  std::vector<std::thread> waiters;
  for (unsigned i = 0; i < kWaiters; ++i) {
    waiters.emplace_back([&, i] {
      qz::TurnLockAcquire(&lock);
      order.push_back(i); /* under the lock */
      qz::TurnLockRelease(&lock);
    });
    /* The next comes only once this one waits (bounded: 10 s). */
    for (int spin = 0; qz::TurnLockWaiters(&lock) != i + 1 && spin < 10000; ++spin) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(qz::TurnLockWaiters(&lock), i + 1);
  }
  qz::TurnLockRelease(&lock);
  EXPECT_TRUE(order.empty()); /* still held once */
  qz::TurnLockRelease(&lock);
  for (auto &w : waiters) w.join();
  EXPECT_EQ(order, (std::vector<unsigned>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(qz::TurnLockWaiters(&lock), 0u);
  std::thread([&] {
    tried = qz::TurnLockTryAcquire(&lock);
    if (tried) qz::TurnLockRelease(&lock);
  }).join();
  EXPECT_TRUE(tried.load());
  qz::TurnLockDestroy(&lock);
}

}  // namespace
