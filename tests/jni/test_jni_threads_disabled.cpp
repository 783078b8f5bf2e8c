/*
 * The thread layer switched off: every routine succeeds without doing
 * anything, except that a mutex record cannot be initialised; thread ids
 * read as 0 and all compare equal. A program of its own, since the switch
 * holds for the whole process.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>

#include "rx_thread.h"

namespace {

using namespace qzjni;

std::atomic<int> gRan{0};
void *Count(void *) {
  ++gRan;
  return nullptr;
}

TEST(RxDisabled, EverythingSucceedsWithoutDoingAnything) {
  DisablePthreads();
  EXPECT_TRUE(ArePthreadsDisabled());
  RxMutex record;
  std::memset(&record, 0, sizeof record);
  EXPECT_EQ(InitRxMutex(&record), kRxMutexInitFailed);
  EXPECT_EQ(LockRxMutex(&record), 0);
  EXPECT_EQ(LockRxMutex(nullptr), 0);
  EXPECT_EQ(UnlockRxMutex(&record), 0);
  RxSemaphore s;
  EXPECT_EQ(InitRxSemaphore(&s, 9), 0);
  EXPECT_EQ(WaitForRxSemaphore(nullptr, -1), 0);
  EXPECT_EQ(MyRxThreadId(), RxThreadId{});
  EXPECT_TRUE(SameRxThreadIds(RxThreadId{}, pthread_self()));
  RxThreadId id = pthread_self();
  EXPECT_EQ(StartRxThread(&id, Count, nullptr, 0), 0);
  EXPECT_EQ(id, RxThreadId{});
  EXPECT_EQ(StartRestartableThread(Count, nullptr, "x", 0), 0);
  EXPECT_EQ(ThreadManagerRound(-1), 0);
  EXPECT_EQ(InitThreadList(), 0);
  EXPECT_EQ(gRan.load(), 0);
}

}  // namespace
