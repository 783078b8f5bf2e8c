/*
 * Mutex records of the thread layer: an uninitialised record is refused
 * without touching its mutex, and a thread that locks a record three times
 * holds it until the third unlock.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "rx_thread.h"

namespace {

using namespace qzjni;

TEST(RxMutex, RefusedUnlessInitialised) {
  RxMutex record;
  std::memset(&record, 0, sizeof record);
  EXPECT_EQ(LockRxMutex(&record), kRxInvalid);
  EXPECT_EQ(UnlockRxMutex(&record), kRxInvalid);
  EXPECT_EQ(LockRxMutex(nullptr), kRxInvalid);
  EXPECT_EQ(InitRxMutex(nullptr), kRxMutexInitFailed);
  ASSERT_EQ(InitRxMutex(&record), 0);
  EXPECT_EQ(record.state, kRxInitialised);
  EXPECT_EQ(UnlockRxMutex(&record), kRxInvalid) << "not held by this thread";
  DestroyRxMutex(&record);
  EXPECT_EQ(LockRxMutex(&record), kRxInvalid);
}

TEST(RxMutex, ThreeLocksNeedThreeUnlocks) {
  RxMutex record;
  ASSERT_EQ(InitRxMutex(&record), 0);
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(LockRxMutex(&record), 0);
  }
  std::atomic<int> stage{0};
  std::thread other([&] {
    EXPECT_EQ(UnlockRxMutex(&record), kRxInvalid) << "another thread cannot unlock it";
    stage = 1;
    EXPECT_EQ(LockRxMutex(&record), 0);  /* waits for the third unlock */
    stage = 2;
    EXPECT_EQ(UnlockRxMutex(&record), 0);
  });
  while (stage.load() < 1) std::this_thread::yield();
  EXPECT_EQ(UnlockRxMutex(&record), 0);
  EXPECT_EQ(UnlockRxMutex(&record), 0);
  EXPECT_EQ(stage.load(), 1) << "still held after two of three unlocks";
  EXPECT_EQ(UnlockRxMutex(&record), 0);
  other.join();
  EXPECT_EQ(stage.load(), 2);
  DestroyRxMutex(&record);
}

}  // namespace
