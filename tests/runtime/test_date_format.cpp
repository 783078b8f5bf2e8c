/*
 * Formatting of dates and times in the C locale: day numbers through the
 * date-output format (widths, fills, names, dates before year 1, bounded
 * buffers) and broken-down times through the format variables.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "date_test_support.h"
#include "qzapi_date.h"
#include "runtime/date_time.h"

namespace {

using qztest::EnvGuard;

QZDate JD(int year, int month, int day) {
  QZDateStruct d = {year, month, day};
  QZDate jd = 0;
  DateToJulianDate(&d, &jd);
  return jd;
}

std::string DateText(QZDate jd, const char *format, size_t size = 128) {
  EnvGuard env("QZDATEONLY", format);
  std::string buf(size + 8, '#');
  EXPECT_EQ(0, ConvertJDToDateStrN(jd, &buf[0], size));
  EXPECT_EQ(std::string(8, '#'), buf.substr(size)) << "wrote beyond the size";
  return buf.c_str();
}

TEST(DateFormat, DayNumbersTable) {
  struct {
    QZDate jd;
    const char *format;
    const char *expected;
  } cases[] = {
      {0, "%d %B %Y", "01 January 4713 BC"},
      {JD(2004, 3, 5), "%e|%d|%m|%y|%Y", " 5|05|03|04|2004"},
      {JD(2004, 3, 5), "%A %a %B %b %h", "Friday Fri March Mar Mar"},
      {JD(2004, 3, 5), "%j %u %w", "65 5 5"},
      {JD(2004, 3, 7), "%u %w", "7 0"},
      {JD(2004, 12, 31), "%j", "366"},
      {JD(1900, 12, 31), "%j", "365"},
      {JD(2004, 3, 5), "%x|%D", "03/05/2004|03/05/04"},
      {JD(2004, 3, 5), "%05d|%3m|% 3e|%0e|%-d|%Ey|%Od", "00005|003|  5|05|05|04|05"},
      {JD(2004, 3, 5), "%%|%n|%t|%q|%", "%|\n|\t||"},
      {JD(2004, 3, 5), "plain", "plain"},
      {JD(5, 6, 7), "%Y|%y", "   5|05"},
      {JD(0, 6, 7), "%y", "01 BC"},
      {JD(-5, 6, 7), "%x", "06/07/0006 BC"},
      {JD(-5, 6, 7), "%d.%m", "07.06"}, /* no year written, no era */
  };
  for (const auto &c : cases) EXPECT_EQ(c.expected, DateText(c.jd, c.format)) << c.format;

  /* The locale's date format when the variable is unset. */
  EXPECT_EQ("03/05/04", DateText(JD(2004, 3, 5), nullptr));
  char out[QZ_DATE_STRING_SIZE];
  {
    EnvGuard env("QZDATEONLY", "%Y-%m-%d");
    EXPECT_EQ(0, ConvertJDToDateString(JD(2004, 3, 5), out));
    EXPECT_STREQ("2004-03-05", out);
  }
}

TEST(DateFormat, DayNumbersStayInTheBuffer) {
  EXPECT_EQ("01 J", DateText(0, "%d %B %Y", 5));
  EXPECT_EQ("4713 B", DateText(0, "%Y", 7));
  EXPECT_EQ("", DateText(0, "%Y", 1));
  EXPECT_EQ("000", DateText(0, "%0999999999999d", 4));
  std::string longLiteral(500, 'x');
  EXPECT_EQ(std::string(30, 'x'), DateText(0, longLiteral.c_str(), 31));
  char untouched[4] = "abc";
  EXPECT_EQ(0, ConvertJDToDateStrN(0, untouched, 0));
  EXPECT_STREQ("abc", untouched);
}

TEST(DateFormat, ConversionReader) {
  fmtflags flags;
  int conversion = -1;
  const char *rest = fmtcode("012Yabc", &flags, &conversion);
  EXPECT_STREQ("abc", rest);
  EXPECT_EQ('Y', conversion);
  EXPECT_EQ(12, flags.width);
  EXPECT_STREQ("0", flags.fill);
  rest = fmtcode("e", &flags, &conversion);
  EXPECT_EQ(2, flags.width);
  EXPECT_STREQ("", flags.fill);
  rest = fmtcode("", &flags, &conversion);
  EXPECT_EQ(0, conversion);
  EXPECT_STREQ("", rest);
}

TEST(DateFormat, BrokenDownTimes) {
  struct tm tm;
  memset(&tm, 0, sizeof tm);
  tm.tm_year = 104;
  tm.tm_mon = 2;
  tm.tm_mday = 5;
  tm.tm_hour = 22;
  tm.tm_min = 30;
  tm.tm_sec = 9;
  tm.tm_wday = 5;
  char buf[64];
  {
    EnvGuard a("QZDATEONLY", nullptr), b("QZTIMEONLY", nullptr), c("QZDATE", nullptr);
    FormatDate(buf, sizeof buf, &tm);
    EXPECT_STREQ("03/05/04", buf);
    FormatTime(buf, sizeof buf, &tm);
    EXPECT_STREQ("22:30:09", buf);
    FormatDateTime(buf, sizeof buf, &tm);
    EXPECT_STREQ("03/05/04 22:30:09", buf);
  }
  {
    EnvGuard a("QZDATEONLY", "%Y-%m-%d"), b("QZTIMEONLY", "%I %p"), c("QZDATE", "%a %H");
    FormatDate(buf, sizeof buf, &tm);
    EXPECT_STREQ("2004-03-05", buf);
    FormatTime(buf, sizeof buf, &tm);
    EXPECT_STREQ("10 PM", buf);
    FormatDateTime(buf, sizeof buf, &tm);
    EXPECT_STREQ("Fri 22", buf);
    /* A text that does not fit leaves the empty text. */
    strcpy(buf, "old");
    FormatDate(buf, 5, &tm);
    EXPECT_STREQ("", buf);
  }
  strcpy(buf, "old");
  FormatDateTime(buf, sizeof buf, nullptr);
  EXPECT_STREQ("", buf);
  strcpy(buf, "old");
  FormatTime(buf, -1, &tm);
  EXPECT_STREQ("old", buf);
}

}  // namespace
