/*
 * The thread layer: mutex records (refused unless initialised, recursive
 * only for registered threads, released when their thread ends),
 * semaphores of the three kinds with timed waits that expire, thread-local
 * slots, detached threads, and a restartable thread that the manager
 * starts again when it is cancelled and lets go once it is on the
 * termination list. Every wait is bounded.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "rx_thread.h"

namespace {

using namespace qzjni;

/* Registers the test's thread for the length of a test. */
struct Registered {
  Registered() { EXPECT_EQ(UnixMainThreadRoutine(), 0); }
  ~Registered() { ReleaseRxThread(); }
};

TEST(RxMutex, RefusedUnlessInitialised) {
  RxMutex record;
  std::memset(&record, 0, sizeof record);
  EXPECT_EQ(LockRxMutex(&record), kRxInvalid);
  EXPECT_EQ(TryLockRxMutex(&record, false), kRxInvalid);
  EXPECT_EQ(UnlockRxMutex(&record), kRxInvalid);
  record.state = kRxFailed;
  EXPECT_EQ(LockRxMutex(&record), kRxInvalid);
  EXPECT_EQ(LockRxMutex(nullptr), kRxInvalid);
  EXPECT_EQ(UnlockRxMutex(nullptr), kRxInvalid);
  EXPECT_EQ(InitRxMutex(nullptr), kRxMutexInitFailed);
  ASSERT_EQ(InitRxMutex(&record), 0);
  EXPECT_EQ(record.state, kRxInitialised);
  EXPECT_EQ(record.count, 0);
  EXPECT_EQ(record.next, nullptr);
  EXPECT_EQ(UnlockRxMutex(&record), kRxLockFailed) << "not held";
  DestroyRxMutex(&record);
  EXPECT_EQ(record.state, 0u);
  EXPECT_EQ(LockRxMutex(&record), kRxInvalid);
}

TEST(RxMutex, RegisteredThreadNeedsThreeUnlocksForThreeLocks) {
  Registered me;
  RxMutex record;
  ASSERT_EQ(InitRxMutex(&record), 0);
  ASSERT_EQ(LockRxMutex(&record), 0);
  ASSERT_EQ(TryLockRxMutex(&record, false), 0);
  ASSERT_EQ(LockRxMutex(&record), 0);
  EXPECT_EQ(record.count, 3);
  std::atomic<int> stage{0};
  std::thread other([&] {
    EXPECT_EQ(TryLockRxMutex(&record, false), kRxLockFailed) << "held elsewhere";
    EXPECT_EQ(UnlockRxMutex(&record), kRxLockFailed) << "another thread cannot unlock it";
    stage = 1;
    EXPECT_EQ(LockRxMutex(&record), 0); /* waits for the third unlock */
    stage = 2;
    EXPECT_EQ(UnlockRxMutex(&record), 0);
  });
  while (stage.load() < 1) std::this_thread::yield();
  EXPECT_EQ(UnlockRxMutex(&record), 0);
  EXPECT_EQ(UnlockRxMutex(&record), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(stage.load(), 1) << "still held after two of three unlocks";
  EXPECT_EQ(UnlockRxMutex(&record), 0);
  other.join();
  EXPECT_EQ(stage.load(), 2);
  DestroyRxMutex(&record);
}

TEST(RxMutex, UnregisteredThreadDoesNotLockRecursively) {
  RxMutex record;
  ASSERT_EQ(InitRxMutex(&record), 0);
  std::thread plain([&] {
    ASSERT_EQ(LockRxMutex(&record), 0);
    EXPECT_EQ(LockRxMutex(&record), kRxLockFailed) << "refused, not a second hold nor a wait on itself";
    EXPECT_EQ(record.count, 0);
    EXPECT_EQ(UnlockRxMutex(&record), 0);
    EXPECT_EQ(UnlockRxMutex(&record), kRxLockFailed);
  });
  plain.join();
  DestroyRxMutex(&record);
}

struct Holder {
  RxMutex *record;
  RxSemaphore *locked;
  bool viaExit;
};

void *HoldAndEnd(void *raw) {
  auto *h = static_cast<Holder *>(raw);
  LockRxMutex(h->record);
  LockRxMutex(h->record);
  SetRxSemaphore(h->locked);
  if (h->viaExit) pthread_exit(nullptr);
  for (;;) RxSleep(1); /* until cancelled */
  return nullptr;
}

TEST(RxThread, EndedThreadReleasesWhatItHeld) {
  for (bool viaExit : {true, false}) {
    SCOPED_TRACE(viaExit ? "thread exit" : "cancelled");
    RxMutex record;
    RxSemaphore locked;
    ASSERT_EQ(InitRxMutex(&record), 0);
    ASSERT_EQ(InitRxSemaphore(&locked, kRxManualReset), 0);
    Holder h{&record, &locked, viaExit};
    RxThreadId id;
    // A stack below the minimum makes the first start fail; the retry with
    // the default attributes starts it.
    ASSERT_EQ(StartRxThread(&id, HoldAndEnd, &h, 1), 0);
    ASSERT_EQ(WaitForRxSemaphore(&locked, 10), 0);
    if (!viaExit) pthread_cancel(id);
    EXPECT_EQ(LockRxMutex(&record), 0) << "released by the ending thread";
    EXPECT_EQ(UnlockRxMutex(&record), 0);
    DestroyRxSemaphore(&locked);
    DestroyRxMutex(&record);
  }
  EXPECT_EQ(StartRxThread(nullptr, nullptr, nullptr, 0), kRxThreadStartFailed);
}

TEST(RxSemaphore, KindsAndTimedWaits) {
  RxSemaphore s;
  EXPECT_EQ(InitRxSemaphore(&s, 3), kRxSemaphoreInitFailed);
  EXPECT_EQ(s.state, kRxFailed);
  EXPECT_EQ(WaitForRxSemaphore(&s, 0), kRxInvalid);
  EXPECT_EQ(SetRxSemaphore(&s), kRxInvalid);
  EXPECT_EQ(ResetRxSemaphore(&s), kRxInvalid);
  EXPECT_EQ(InitRxSemaphore(nullptr, kRxCounting), kRxSemaphoreInitFailed);

  // Counting: one unit a wait; a one-second wait on nothing expires.
  ASSERT_EQ(InitRxSemaphore(&s, kRxCounting), 0);
  SetRxSemaphore(&s);
  SetRxSemaphore(&s);
  EXPECT_EQ(WaitForRxSemaphore(&s, 0), 0);
  EXPECT_EQ(WaitForRxSemaphore(&s, 0), 0);
  EXPECT_EQ(WaitForRxSemaphore(&s, 1), kRxWaitTimedOut);
  SetRxSemaphore(&s);
  ResetRxSemaphore(&s);
  EXPECT_EQ(WaitForRxSemaphore(&s, 0), kRxWaitTimedOut);
  DestroyRxSemaphore(&s);

  // Manual reset: open from set to reset, for every waiter.
  ASSERT_EQ(InitRxSemaphore(&s, kRxManualReset), 0);
  SetRxSemaphore(&s);
  SetRxSemaphore(&s);
  EXPECT_EQ(WaitForRxSemaphore(&s, 0), 0);
  EXPECT_EQ(WaitForRxSemaphore(&s, 0), 0);
  ResetRxSemaphore(&s);
  EXPECT_EQ(WaitForRxSemaphore(&s, 0), kRxWaitTimedOut);
  DestroyRxSemaphore(&s);

  // Event: a set before the wait began does not count; a set during it
  // wakes every waiter; reset does nothing.
  ASSERT_EQ(InitRxSemaphore(&s, kRxEvent), 0);
  SetRxSemaphore(&s);
  ResetRxSemaphore(&s);
  EXPECT_EQ(WaitForRxSemaphore(&s, 0), kRxWaitTimedOut);
  std::atomic<int> woken{0};
  std::vector<std::thread> waiters;
  for (int i = 0; i < 3; ++i) {
    waiters.emplace_back([&] {
      if (WaitForRxSemaphore(&s, 10) == 0) ++woken;
    });
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  SetRxSemaphore(&s);
  for (std::thread &t : waiters) t.join();
  EXPECT_EQ(woken.load(), 3);
  DestroyRxSemaphore(&s);
  EXPECT_EQ(WaitForRxSemaphore(&s, 0), kRxInvalid);
}

TEST(RxThread, IdsAndLocalSlots) {
  EXPECT_TRUE(SameRxThreadIds(MyRxThreadId(), pthread_self()));
  RxThreadId otherId{};
  std::thread([&] { otherId = MyRxThreadId(); }).join();
  EXPECT_FALSE(SameRxThreadIds(MyRxThreadId(), otherId));
  EXPECT_FALSE(ArePthreadsDisabled());

  pthread_key_t key;
  ASSERT_EQ(AllocTLS(&key), 0);
  EXPECT_NE(key, 0u);
  int value = 5;
  EXPECT_EQ(GetRxLocalValue(key), nullptr);
  EXPECT_EQ(SetRxLocalValue(key, &value), 0);
  EXPECT_EQ(GetRxLocalValue(key), &value);
  std::thread([&] { EXPECT_EQ(GetRxLocalValue(key), nullptr) << "per thread"; }).join();
  EXPECT_EQ(SetRxLocalValue(key, nullptr), 0);
  EXPECT_EQ(FreeTLS(key), 0);
  EXPECT_EQ(AllocTLS(nullptr), kRxSlotFailed);
  const pthread_key_t bad = 0x7fffffff;
  EXPECT_EQ(FreeTLS(bad), kRxSlotFailed);
  EXPECT_EQ(SetRxLocalValue(bad, &value), kRxLocalValueFailed);
}

struct Worker {
  std::atomic<int> runs{0};
  std::atomic<RxThreadId> id{};
  RxSemaphore started; /* counting: one unit a run */
};

void *WorkUntilCancelled(void *raw) {
  auto *w = static_cast<Worker *>(raw);
  w->id = pthread_self();
  ++w->runs;
  SetRxSemaphore(&w->started);
  for (;;) RxSleep(1);
  return nullptr;
}

void *ReturnAtOnce(void *raw) {
  SetRxSemaphore(static_cast<RxSemaphore *>(raw));
  return nullptr;
}

std::vector<std::string> gTrace;
void KeepTrace(const char *text) { gTrace.emplace_back(text); }

TEST(RxThread, ManagerRestartsACancelledThreadUntilItIsBeingEnded) {
  ASSERT_EQ(InitThreadList(), 0);
  SetThreadLogging(KeepTrace);
  Worker w;
  ASSERT_EQ(InitRxSemaphore(&w.started, kRxCounting), 0);
  ASSERT_EQ(StartRestartableThread(WorkUntilCancelled, &w, "worker", 7), 0);
  ASSERT_EQ(WaitForRxSemaphore(&w.started, 10), 0);
  RxThreadId first = w.id;
  EXPECT_EQ(RestartableThreadNumber(first), 7);

  // Nothing ended yet: a round times out.
  EXPECT_EQ(ThreadManagerRound(0), kRxWaitTimedOut);

  // Cancelled, it comes back under the same number.
  pthread_cancel(first);
  ASSERT_EQ(ThreadManagerRound(10), 0);
  ASSERT_EQ(WaitForRxSemaphore(&w.started, 10), 0);
  EXPECT_EQ(w.runs.load(), 2);
  RxThreadId second = w.id; /* the system may hand out the first id again */
  EXPECT_EQ(RestartableThreadNumber(second), 7);

  // On the termination list, it is let go.
  RxThreadEntry ending{};
  ending.id = second;
  ASSERT_EQ(AddToTermThreadList(&ending), 0);
  pthread_cancel(second);
  ASSERT_EQ(ThreadManagerRound(10), 0);
  EXPECT_EQ(WaitForRxSemaphore(&w.started, 0), kRxWaitTimedOut);
  EXPECT_EQ(w.runs.load(), 2);
  EXPECT_EQ(RestartableThreadNumber(second), -1);
  EXPECT_FALSE(CheckIfThreadTerminating(second)) << "its entry was used up";

  // A thread that returns leaves the list; number 0 takes the next one.
  RxSemaphore done;
  ASSERT_EQ(InitRxSemaphore(&done, kRxManualReset), 0);
  ASSERT_EQ(StartRestartableThread(ReturnAtOnce, &done, nullptr, 0), 0);
  ASSERT_EQ(WaitForRxSemaphore(&done, 10), 0);
  EXPECT_EQ(ThreadManagerRound(0), kRxWaitTimedOut);

  SetThreadLogging(nullptr);
  ASSERT_EQ(gTrace.size(), 4u);
  EXPECT_EQ(gTrace[0], "Thread 7 (worker) started");
  EXPECT_EQ(gTrace[1], "Thread 7 (worker) restarted");
  EXPECT_EQ(gTrace[2], "Thread 7 (worker) ended");
  EXPECT_EQ(gTrace[3], "Thread 1 () started");
  EXPECT_EQ(AddToTermThreadList(nullptr), kRxInvalid);
  DestroyRxSemaphore(&done);
  DestroyRxSemaphore(&w.started);
}

}  // namespace
