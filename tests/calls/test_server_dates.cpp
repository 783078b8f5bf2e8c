// The date calls: calendar dates to Julian day numbers and back across the
// change of calendar (1582-10-04 is followed by 1582-10-15), without a
// session; missing pointers and bad dates are reported, never written
// through.
#include <gtest/gtest.h>

#include "qzapi_calls.h"
#include "qzapi_status.h"

namespace {

struct DateCase {
  QZLong32 year, month, day;
  int julian;
};

/* Julian day numbers of a few landmarks on both sides of the change. */
const DateCase kCases[] = {
    {1582, 10, 15, 2299161}, {1582, 10, 4, 2299160}, {2000, 1, 1, 2451545},
    {1970, 1, 1, 2440588},   {1600, 3, 1, 2305508},  {1582, 1, 1, 2298884},
};

TEST(ServerDates, BothWaysAcrossTheCalendarChange) {
  for (const DateCase &c : kCases) {
    QZStatusList status = {};
    QZDateStruct date = {c.year, c.month, c.day};
    int jd = 0;
    EXPECT_EQ(QZDateToJulianDate(nullptr, &date, &jd, &status), 0) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(jd, c.julian) << c.year << "-" << c.month << "-" << c.day;
    QZDateStruct back = {};
    EXPECT_EQ(QZJulianDateToDate(nullptr, c.julian, &back, &status), 0);
    EXPECT_EQ(back.year, c.year);
    EXPECT_EQ(back.month, c.month);
    EXPECT_EQ(back.day, c.day);
    EXPECT_EQ(status.numItems, 0u);
  }
}

TEST(ServerDates, FailuresAreReported) {
  QZStatusList status = {};
  QZDateStruct date = {2000, 1, 1};
  int jd = -1;
  EXPECT_EQ(QZDateToJulianDate(nullptr, &date, &jd, nullptr), 4);
  EXPECT_EQ(QZDateToJulianDate(nullptr, nullptr, &jd, &status), 2);
  ASSERT_EQ(status.numItems, 1u);
  EXPECT_EQ(status.statusList[0].messageNum, 155);
  FreeQZStatusList(&status, 0);
  EXPECT_EQ(QZDateToJulianDate(nullptr, &date, nullptr, &status), 2);
  FreeQZStatusList(&status, 0);
  EXPECT_EQ(QZJulianDateToDate(nullptr, 2451545, nullptr, &status), 2);
  EXPECT_EQ(status.statusList[0].messageNum, 155);
  FreeQZStatusList(&status, 0);
  EXPECT_EQ(QZJulianDateToDate(nullptr, 2451545, &date, nullptr), 4);
}

}  // namespace
