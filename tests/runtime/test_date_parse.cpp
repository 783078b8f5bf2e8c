/*
 * Readers of date and time texts in the process locale (the C locale here,
 * time zone UTC unless a test sets another): the kit's strptime variants, the
 * date-and-time reader with its list of formats, time values and times of
 * day, and date texts to day numbers.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <string>

#include "date_test_support.h"
#include "qzapi_date.h"
#include "runtime/date_time.h"

namespace {

const bool kUtc = [] {
  setenv("TZ", "UTC", 1);
  tzset();
  return true;
}();

/* A record with a known date for the fields a format does not read. */
struct tm Base() {
  struct tm tm;
  memset(&tm, 0, sizeof tm);
  tm.tm_year = 99;
  tm.tm_mon = 5;
  tm.tm_mday = 7;
  tm.tm_hour = 1;
  tm.tm_min = 2;
  tm.tm_sec = 3;
  return tm;
}

using qztest::EnvGuard;
using qztest::Show;

TEST(DateStrptime, FormatTable) {
  struct {
    const char *text, *format;
    const char *expected; /* null: the reading fails */
    const char *rest;
  } cases[] = {
      {"30", "%y", "2030-06-07 01:02:03", ""},
      {"39", "%y", "1939-06-07 01:02:03", ""},
      {"100", "%y", "2000-06-07 01:02:03", ""},
      {"101", "%Y", "0101-06-07 01:02:03", ""},
      {"3/15", "%m/%d/%y", "1999-03-15 01:02:03", ""},        /* year kept */
      {"3/15/04 junk", "%D", "2004-03-15 01:02:03", "junk"},
      {"22:05:09", "T", "1999-06-07 22:05:09", ""},           /* letters act without % */
      {"  10 : 30", "  %H:%M", "1999-06-07 10:30:03", ""},
      {"10:30 pm", "%I:%M %p", "1999-06-07 22:30:03", ""},
      {"12:00 AM", "%I:%M %p", "1999-06-07 00:00:03", ""},
      {"13:00 AM", "%H:%M %p", nullptr, nullptr},
      {"Friday, March 5, 2004", "%A , %B %d , %Y", "2004-03-05 01:02:03", ""},
      {"xx 5", "%a xx %d", "1999-06-05 01:02:03", ""},         /* no weekday: nothing read */
      {"Foo 5 2004", "%b %d %Y", nullptr, nullptr},
      {"2/30/2004", "%m/%d/%Y", nullptr, nullptr},
      {"2/29/2004", "%m/%d/%Y", "2004-02-29 01:02:03", ""},
      {"24:00", "%H:%M", nullptr, nullptr},
      {"10:60", "%H:%M", nullptr, nullptr},
      {"13/1/2004", "%m/%d/%Y", nullptr, nullptr},
      {"10.5", "%H.%M", "1999-06-07 10:05:03", ""},
      {"10:05", "%H:%M.000", "1999-06-07 10:05:03", ""},      /* dot with digits reads nothing */
      {"", "%H", nullptr, nullptr},
      {"   ", "%H", nullptr, nullptr},
      /* Numbers stop at nine digits: a longer run fails the reading. */
      {"1234567890", "%Y", nullptr, nullptr},
      {"00000000012", "%H", nullptr, nullptr},
      {"000000012", "%H", "1999-06-07 12:02:03", ""},
      /* The C library's flags and modifiers shape output only (cs_CZ's
       * date format is "%-d.%-m.%Y"). */
      {"24.3.1981", "%-d.%-m.%Y", "1981-03-24 01:02:03", ""},
      {" 5/ 7", "%_m/%_d", "1999-05-07 01:02:03", ""},
      {"05/07/2004", "%0m/%0d/%EY", "2004-05-07 01:02:03", ""},
      {"-5", "%-d", nullptr, nullptr},
  };
  for (const auto &c : cases) {
    struct tm tm = Base();
    const char *pos = qzstrptime(c.text, c.format, &tm);
    if (c.expected == nullptr) {
      EXPECT_EQ(nullptr, pos) << c.text << " / " << c.format;
      EXPECT_EQ(Show(Base()), Show(tm)) << "record changed on failure: " << c.text;
      continue;
    }
    ASSERT_NE(nullptr, pos) << c.text << " / " << c.format;
    EXPECT_EQ(c.expected, Show(tm)) << c.text << " / " << c.format;
    EXPECT_STREQ(c.rest, pos) << c.text;
  }
}

TEST(DateStrptime, LargeYearWithinWidth) {
  /* A nine-digit number is still read. */
  struct tm tm = Base();
  tm.tm_mon = 0;
  tm.tm_mday = 1;
  ASSERT_NE(nullptr, qzstrptime("123456789", "%Y", &tm));
  EXPECT_EQ(123456789 - 1900, tm.tm_year);
}

TEST(DateStrptime, TimeOfDayReader) {
  struct {
    const char *text, *format;
    int h, m, s; /* h -1: fails */
  } cases[] = {
      {"10:30 PM", "%I:%M %p", 22, 30, 3}, {"12:15 am", "%I:%M %p", 0, 15, 3},
      {"10:30:45", "%T", 10, 30, 45},      {"10:30", "%H:%M:%S", 10, 30, 3},
      {"25:00", "%H:%M", -1, 0, 0},        {"10h30", "%Hh%M", -1, 0, 0}, /* a letter is no literal */
      {"13:00 AM", "%H:%M %p", -1, 0, 0},  {"10-30", "%H-%M", 10, 30, 3},
  };
  for (const auto &c : cases) {
    struct tm tm = Base();
    const char *pos = qzstrptimeofday(c.text, c.format, &tm);
    if (c.h < 0) {
      EXPECT_EQ(nullptr, pos) << c.text;
      continue;
    }
    ASSERT_NE(nullptr, pos) << c.text;
    EXPECT_EQ(c.h, tm.tm_hour) << c.text;
    EXPECT_EQ(c.m, tm.tm_min) << c.text;
    EXPECT_EQ(c.s, tm.tm_sec) << c.text;
    EXPECT_EQ(0, tm.tm_mday) << c.text;
    EXPECT_EQ(0, tm.tm_year) << c.text;
  }
}

TEST(DateParse, DateTimeTable) {
  struct {
    const char *text;
    const char *expected; /* null: not read */
  } cases[] = {
      {"Jan 5 2004 10:30:00 PM", "2004-01-05 22:30:00"},
      {"Jan 5 2004 10:30:00", "2004-01-05 10:30:00"},
      {"Tuesday, 3/4/2005 10:00", "2005-03-04 10:00:00"},
      {"tue 3/4/2005 10:00:01", "2005-03-04 10:00:01"},
      {"3/4/2005 10:00:00 PM", "2005-03-04 22:00:00"},
      {"3/4/2005", "2005-03-04 01:02:03"},          /* the date alone keeps the clock */
      {"Mar 4, 2005", "2005-03-04 01:02:03"},       /* a 24-hour form stopped by the text */
      {"04/03/05 10:11:12", "2005-04-03 10:11:12"}, /* the locale's date comes first */
      {"4 Mar 2005 10:11PM", "2005-03-04 22:11:00"},
      {"Friday, March 4, 2005 10:11:12 PM", "2005-03-04 22:11:12"},
      {"", "1970-01-01 00:00:00"},
      {"12", "1970-01-01 00:00:12"},
      {"1073341800", "2004-01-05 22:30:00"},
      {"99999999999", nullptr}, /* beyond 32 bits */
      {"3/4/2005 garbage", nullptr},
      {"garbage", nullptr},
      {"Monday Tuesday", "1999-06-07 00:00:00"},  /* a weekday alone keeps the date */
  };
  for (const auto &c : cases) {
    struct tm tm = Base();
    int ok = ParseDateTime(c.text, &tm);
    if (c.expected == nullptr) {
      EXPECT_EQ(0, ok) << c.text;
      continue;
    }
    ASSERT_EQ(1, ok) << c.text;
    EXPECT_EQ(c.expected, Show(tm)) << c.text;
  }
  EXPECT_EQ(0, ParseDateTime(nullptr, nullptr));
}

TEST(DateParse, ConfiguredFormatFirstAndLongFormatIsSafe) {
  struct tm tm = Base();
  {
    EnvGuard env("QZDATE", "%d.%m.%Y %H:%M");
    ASSERT_EQ(1, ParseDateTime("05.03.2004 10:11", &tm));
    EXPECT_EQ("2004-03-05 10:11:03", Show(tm));
  }
  /* %D and %T expand in place, however long the configured format. */
  std::string format = "%D" + std::string(400, ' ') + "%T" + std::string(400, ' ');
  EnvGuard env("QZDATE", format.c_str());
  tm = Base();
  ASSERT_EQ(1, ParseDateTime("03/04/05 10:11:12", &tm));
  EXPECT_EQ("2005-03-04 10:11:12", Show(tm));
  std::string longText = std::string(300, '1') + "/1/1";
  EXPECT_EQ(0, ParseDateTime(longText.c_str(), &tm));
}

TEST(DateParse, DaylightSavingSettles) {
  setenv("TZ", "America/New_York", 1);
  tzset();
  struct tm tm = Base();
  ASSERT_EQ(1, ParseDateTime("7/4/2004 10:00:00", &tm));
  EXPECT_EQ("2004-07-04 10:00:00", Show(tm));
  EXPECT_GT(tm.tm_isdst, 0);
  QZTimestamp value = 0;
  int duration = 1;
  EXPECT_EQ(1, ConvertTimeValue("7/4/2004 10:00:00", 0, &value, &duration));
  EXPECT_EQ(1088949600, value);
  EXPECT_EQ(0, duration);
  setenv("TZ", "UTC", 1);
  tzset();
}

/* A wall-clock time read from text is the instant it names in the zone,
 * whatever the season of today: zones whose daylight saving is negative
 * (Dublin's winter), half an hour (Lord Howe), or with offsets of 45 and 30
 * minutes. The hour a zone repeats reads as its second pass, after the
 * clocks went back; a time the zone skips reads forward into the new
 * offset. */
TEST(DateParse, WallClockTimesNameTheirInstantInEverySeason) {
  struct {
    const char *zone;
    const char *text;
    QZTimestamp value;
  } cases[] = {
      {"Europe/Dublin", "01/15/2024 09:30:00 AM", 1705311000},
      {"Europe/Dublin", "07/15/2024 09:30:00 AM", 1721032200},
      {"Europe/Dublin", "10/27/2024 01:30:00 AM", 1729992600},
      {"Australia/Lord_Howe", "01/15/2024 09:30:00 AM", 1705271400},
      {"Australia/Lord_Howe", "07/15/2024 09:30:00 AM", 1720998000},
      {"Australia/Lord_Howe", "04/07/2024 01:45:00 AM", 1712416500},
      {"America/New_York", "11/03/2024 01:30:00 AM", 1730615400},
      {"America/New_York", "03/10/2024 02:30:00 AM", 1710055800},
      {"Asia/Kathmandu", "01/15/2024 09:30:00 AM", 1705290300},
      {"America/St_Johns", "07/15/2024 09:30:00 AM", 1721044800},
  };
  for (const auto &c : cases) {
    setenv("TZ", c.zone, 1);
    tzset();
    QZTimestamp value = 0;
    int duration = 1;
    EXPECT_EQ(1, ConvertTimeValue(c.text, 0, &value, &duration)) << c.zone << " " << c.text;
    EXPECT_EQ(c.value, value) << c.zone << " " << c.text;
    EXPECT_EQ(0, duration);
    struct tm tm = Base();
    ASSERT_EQ(1, ParseDateTime(c.text, &tm)) << c.zone << " " << c.text;
    time_t t = c.value;
    struct tm want;
    localtime_r(&t, &want);
    EXPECT_EQ(Show(want), Show(tm)) << c.zone << " " << c.text;
  }
  setenv("TZ", "UTC", 1);
  tzset();
}

TEST(DateParse, TimeReaders) {
  struct tm tm = Base();
  const char *pos = ParseTimeOnly("12:30 PM junk", &tm);
  ASSERT_NE(nullptr, pos);
  EXPECT_STREQ("junk", pos);
  EXPECT_EQ(12, tm.tm_hour);
  EXPECT_EQ(30, tm.tm_min);

  tm = Base();
  EXPECT_STREQ("", ParseTimeOfDayOnly("", &tm));
  EXPECT_EQ(0, tm.tm_hour + tm.tm_min + tm.tm_sec);
  tm = Base();
  ASSERT_NE(nullptr, ParseTimeOfDayOnly("90061", &tm)); /* one day, 1:01:01 */
  EXPECT_EQ(1, tm.tm_hour);
  EXPECT_EQ(1, tm.tm_min);
  EXPECT_EQ(1, tm.tm_sec);
  tm = Base();
  EXPECT_EQ(nullptr, ParseTimeOfDayOnly("10:30 x", &tm));

  const char *rest = "unset";
  EXPECT_EQ(1, StripLeadWeekday(" \tTUESDAY, ,\t3/4", &rest));
  EXPECT_STREQ("3/4", rest);
  EXPECT_EQ(1, StripLeadWeekday("Sat 1", &rest));
  EXPECT_STREQ("1", rest);
  EXPECT_EQ(0, StripLeadWeekday("Satur", &rest) && strcmp(rest, "ur") != 0);
  EXPECT_EQ(0, StripLeadWeekday("3/4", &rest));
  EXPECT_EQ(nullptr, rest);
}

TEST(DateParse, TimeValues) {
  struct {
    const char *text;
    int timeToday;
    int ok;
    QZTimestamp value;
    int duration;
  } cases[] = {
      {"1:30", 0, 1, 5400, 1},
      {"-1:30", 0, 1, -3600 + 1800, 1},
      {"2:3:4", 0, 1, 7384, 1},
      {"90", 0, 1, 90, 0},
      {"", 0, 1, 0, 0},
      {"Jan 5 2004 10:30:00 PM", 0, 1, 1073341800, 0},
      {"12:30 PM junk", 0, 0, 0, 0},
      {"12:30 PM junk", 1, 0, 0, 0},
      {"x", 0, 0, 0, 0},
      {"1000000:0:0", 0, 0, 0, 0}, /* beyond 32 bits of seconds */
  };
  for (const auto &c : cases) {
    QZTimestamp value = -7;
    int duration = -7;
    EXPECT_EQ(c.ok, ConvertTimeValue(c.text, c.timeToday, &value, &duration)) << c.text;
    if (c.ok) {
      EXPECT_EQ(c.value, value) << c.text;
      EXPECT_EQ(c.duration, duration) << c.text;
    }
  }
  /* A time alone, with timeToday, is taken on today's date. */
  QZTimestamp value = 0;
  int duration = 1;
  ASSERT_EQ(1, ConvertTimeValue("10:30 PM", 1, &value, &duration));
  EXPECT_EQ(0, duration);
  EXPECT_EQ(22 * 3600 + 30 * 60, value % 86400);
  EXPECT_LE(time(nullptr) / 86400 * 86400, value);

  struct {
    const char *text;
    int ok;
    QZLong32 seconds;
  } days[] = {{"100000", 1, 86399}, {"1:30", 1, 5400}, {"", 1, 0},
              {"10:30:15 PM", 1, 81015}, {"junk", 0, 0}, {"99999999999999999999", 1, 86399}};
  for (const auto &c : days) {
    QZLong32 seconds = -1;
    EXPECT_EQ(c.ok, ConvertTimeOfDayValue(c.text, &seconds)) << c.text;
    EXPECT_EQ(c.seconds, seconds) << c.text;
  }
}

TEST(DateParse, DateStringsToDayNumbers) {
  struct {
    const char *text;
    int rc;
    QZDate jd;
  } cases[] = {
      {"2451545", 0, 2451545},
      {"  2451545 \r\n", 0, 2451545},
      {"2000-01-01", 0, 2451545},
      {"20000101", 0, 2451545},
      {"01/01/2000", 0, 2451545},
      {"1/1/00", 0, 2451545},
      {"Jan 1 2000", 0, 2451545},
      {"Saturday, January 1, 2000", 0, 2451545},
      {"1 Jan 2000", 0, 2451545},
      {"2451545x", QZ_DATE_ERR_BAD_DATE, 2451545},
      {"02/30/2000", QZ_DATE_ERR_BAD_DATE, 2},
      {"abc", QZ_DATE_ERR_BAD_DATE, 0},
      {"99999999999", QZ_DATE_ERR_BAD_DATE, INT32_MAX},
  };
  for (const auto &c : cases) {
    QZDate jd = -1;
    EXPECT_EQ(c.rc, ConvertDateStringToJD(-1, c.text, &jd)) << c.text;
    EXPECT_EQ(c.jd, jd) << c.text;
  }
  QZDate jd = -1;
  EXPECT_EQ(0, ConvertDateStringToJD(2053, nullptr, &jd));
  EXPECT_EQ(0, jd);
}

}  // namespace
