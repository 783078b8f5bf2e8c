/*
 * Sessions started at once on many threads of a fresh process: the state
 * the process sets up on first use (the descriptor-table size of the RPC
 * runtime, the native code set, the locale's language and non-Unicode code
 * set) is made once, whatever thread comes first. Under ThreadSanitizer
 * (QZ_TSAN) this is the race check of session start and end.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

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

}  // namespace
