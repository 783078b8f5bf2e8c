/*
 * Date texts in a multibyte native code set (UTF-8): the readers step over
 * whole characters of the format and the text, and the date-output format
 * cuts its text at a character boundary.
 */
#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "qzapi_date.h"
#include "runtime/codeset.h"
#include "runtime/date_time.h"
#include "locale_support.h"

namespace {

const bool kUtf8 = [] {
  setlocale(LC_ALL, "C.UTF-8");
  return true;
}();

class DateMultibyte : public ::testing::Test {
 protected:
  void SetUp() override {
    if (mbGetNativeCodeSet() != QZ_CS_UTF8) QZ_SKIP_LOCALE("no UTF-8 locale");
  }
};

TEST_F(DateMultibyte, ReadersMatchWholeCharacters) {
  struct tm tm;
  memset(&tm, 0, sizeof tm);
  const char *pos = qzstrptime("2004年1月5日 10時", "%Y年%m月%d日 %H時", &tm);
  ASSERT_NE(nullptr, pos);
  EXPECT_STREQ("", pos);
  EXPECT_EQ(104, tm.tm_year);
  EXPECT_EQ(0, tm.tm_mon);
  EXPECT_EQ(5, tm.tm_mday);
  EXPECT_EQ(10, tm.tm_hour);
  /* A character that shares its first byte with the format's is no match. */
  memset(&tm, 0, sizeof tm);
  EXPECT_EQ(nullptr, qzstrptime("2004年1月5日", "%Y年%m月%d旦", &tm));
  /* A character cut at the end of the format or the text ends the walk. */
  std::string cutText("2004\xE5"), cutFormat("%Y\xE5");
  memset(&tm, 0, sizeof tm);
  tm.tm_mday = 1;
  EXPECT_NE(nullptr, qzstrptime(cutText.c_str(), cutFormat.c_str(), &tm));
  std::string cutOutput("%d%\xE5");
  setenv("QZDATEONLY", cutOutput.c_str(), 1);
  char buf[16];
  ASSERT_EQ(0, ConvertJDToDateStrN(2451545, buf, sizeof buf));
  EXPECT_STREQ("01", buf);
  unsetenv("QZDATEONLY");
  /* The time-of-day reader takes no multibyte literal (not punctuation). */
  EXPECT_EQ(nullptr, qzstrptimeofday("10時30", "%H時%M", &tm));
}

TEST_F(DateMultibyte, OutputCutsAtCharacterBoundary) {
  setenv("QZDATEONLY", "é%dé", 1);
  char buf[16];
  memset(buf, '#', sizeof buf);
  ASSERT_EQ(0, ConvertJDToDateStrN(2451545, buf, 6)); /* room for 5 bytes */
  EXPECT_STREQ("é01", buf);
  ASSERT_EQ(0, ConvertJDToDateStrN(2451545, buf, 7));
  EXPECT_STREQ("é01é", buf);
  ASSERT_EQ(0, ConvertJDToDateStrN(2451545, buf, 2)); /* the name is cut whole, the number by bytes */
  EXPECT_STREQ("0", buf);
  unsetenv("QZDATEONLY");
}

}  // namespace
