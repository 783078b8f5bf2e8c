/*
 * Set-up of the date and time services: failure to allocate the name block,
 * the day order taken from QZDATE at set-up, concurrent first calls, and a
 * set-up made again after CleanupDateTimeInfo. The tests run in file order
 * in one process, the first one before any set-up.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <thread>
#include <vector>

#include "qzapi_date.h"
#include "runtime/date_time.h"
#include "base/qz_alloc.h"

namespace {

TEST(DateSetup, AllocationFailureLeavesNothingSetUp) {
  /* Find the allocation of the set-up block: every failing attempt answers
   * 300 and leaves the services unusable, and a later call succeeds. */
  bool sawFailure = false;
  for (long n = 1; n <= 20; ++n) {
    qz::SetAllocFailAt(n);
    int rc = InitDateTimeInfo();
    qz::SetAllocFailAt(0);
    if (rc == 0) break;
    ASSERT_EQ(300, rc);
    sawFailure = true;
    /* Nothing half set up: every routine tries the set-up again. */
    struct tm tm;
    memset(&tm, 0, sizeof tm);
    qz::SetAllocFailAt(n);
    EXPECT_EQ(nullptr, qzstrptime("10", "%H", &tm));
    char buf[32] = "old";
    qz::SetAllocFailAt(n);
    EXPECT_EQ(300, ConvertJDToDateStrN(0, buf, sizeof buf));
    EXPECT_STREQ("old", buf);
    QZDate jd = 5;
    qz::SetAllocFailAt(n);
    EXPECT_EQ(300, ConvertDateStringToJD(-1, "1", &jd));
    qz::SetAllocFailAt(n);
    FormatDate(buf, sizeof buf, &tm);
    EXPECT_STREQ("old", buf);
    qz::SetAllocFailAt(n);
    EXPECT_EQ(0, ParseDateTime("1", &tm));
    qz::SetAllocFailAt(0);
    CleanupDateTimeInfo();
    break;
  }
  EXPECT_TRUE(sawFailure);
}

TEST(DateSetup, DayOrderFromQzdateAtSetUp) {
  CleanupDateTimeInfo();
  setenv("QZDATE", "%d.%m.%Y %H:%M:%S", 1);
  ASSERT_EQ(0, InitDateTimeInfo());
  unsetenv("QZDATE");
  struct tm tm;
  memset(&tm, 0, sizeof tm);
  ASSERT_NE(nullptr, qzstrptime("05/03/04", "%D", &tm));
  EXPECT_EQ(2, tm.tm_mon);
  EXPECT_EQ(5, tm.tm_mday);
  setenv("QZDATEONLY", "%x|%D", 1);
  char buf[32];
  QZDateStruct d = {2004, 3, 5};
  QZDate jd;
  DateToJulianDate(&d, &jd);
  ConvertJDToDateStrN(jd, buf, sizeof buf);
  unsetenv("QZDATEONLY");
  EXPECT_STREQ("05/03/2004|05/03/04", buf);

  /* The cut-off year is the set-up year plus 29. */
  EXPECT_GE(DateInfo().defaultTwoDigitYearCutoff, 2026 + 29);
  /* The variable names come from the catalog (or their defaults). */
  EXPECT_STREQ("QZDATE", DateInfo().dateEnvVar);
  EXPECT_STREQ("QZDATEONLY", DateInfo().dateOnlyEnv);
  EXPECT_STREQ("QZTIMEONLY", DateInfo().timeOnlyEnv);
  EXPECT_STREQ("January", DateInfo().months[0]);
  EXPECT_STREQ("Sat", DateInfo().weekAbrv[6]);
  EXPECT_STREQ("PM", DateInfo().afternoonTime);
}

TEST(DateSetup, ConcurrentFirstCallsAndSetUpAgain) {
  for (int round = 0; round < 3; ++round) {
    CleanupDateTimeInfo();
    std::vector<std::thread> threads;
    std::vector<int> results(8, -1);
    for (int i = 0; i < 8; ++i)
      threads.emplace_back([&results, i] {
        struct tm tm;
        memset(&tm, 0, sizeof tm);
        tm.tm_mday = 1;
        results[i] = qzstrptime("Mar 3 2004", "%b %d %Y", &tm) != nullptr && tm.tm_mon == 2 ? 0 : 1;
      });
    for (auto &t : threads) t.join();
    for (int r : results) EXPECT_EQ(0, r);
  }
}

}  // namespace
