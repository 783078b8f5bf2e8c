/*
 * Once-per-process set-up: an empty LANG becomes "C" for the whole process
 * at the first session start, and the set-up runs once when several threads
 * start their first sessions together. Nothing else in this program starts a
 * session first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "session/session_core.h"

namespace {

TEST(ProcessSetup, EmptyLangBecomesCAndTheSetUpRunsOnce) {
  setenv("LANG", "", 1);
  ASSERT_EQ(gbLibEnvironmentSetup, 0);
  std::vector<std::thread> threads;
  std::vector<int> results(4, -1);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &results] {
      QZControlStruct control{};
      QZStatusList status = {0, nullptr};
      results[t] = QZInitialization(&control, &status);
      QZTermination(&control, &status);
      FreeQZStatusList(&status, 0);
    });
  }
  for (std::thread &thread : threads) thread.join();
  for (int result : results) EXPECT_EQ(result, 0);
  EXPECT_EQ(gbLibEnvironmentSetup, 1);
  ASSERT_NE(std::getenv("LANG"), nullptr);
  EXPECT_STREQ(std::getenv("LANG"), "C");
}

}  // namespace
