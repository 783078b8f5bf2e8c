/*
 * Values as display text and in their serializing form, and decimal numbers
 * in the locale's format. Locales the system lacks are compiled from the
 * system's locale sources into a private directory (LOCPATH).
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#include "locale_support.h"
#include "qzapi.h"
#include "qzapi_textform.h"
#include "runtime/current_context.h"
#include "session/session_records.h"

namespace {

/* Sets LC_NUMERIC to `name` when the locale can be had. */
bool HaveLocale(const char *name, const char *) {
  // The setlocale call is reached just when the first check succeeds. It changes the numeric
  // format of the whole process, and that stays in force until the next call or TearDown.
  return qztest::HaveLocale(name) && std::setlocale(LC_NUMERIC, name) != nullptr;
}

class Display : public ::testing::Test {
 protected:
  // Puts back the plain format even when a test is skipped or stops halfway, so that later tests
  // do not inherit a locale.
  void TearDown() override { std::setlocale(LC_NUMERIC, "C"); }
  /* The display (or serializing) text of a value; frees what it must. */
  std::string Show(const QZValueStruct &v, int serializing = 0, const QZFieldLimitStruct *limit = nullptr,
                   int *rc = nullptr) {
    // The text may lie in this buffer or in separate memory, with mustFree telling whether to
    // release it. It is therefore copied into a string before the free and before the buffer goes
    // out of scope.
    char buffer[QZ_VALUE_TEXT_BUFFER_SIZE];
    char *text = nullptr;
    QZBoolean mustFree = QZ_FALSE;
    int result = QZValueStructAsciiPtrWithLimitFormatting(&v, limit, serializing, buffer, &text, &mustFree);
    if (rc != nullptr) *rc = result;
    std::string out = text == nullptr ? "(null)" : text;
    if (mustFree) free(text);
    return out;
  }
};

TEST_F(Display, RealsTakeTheFieldPrecision) {
  QZValueStruct v{};
  v.dataType = QZ_DATA_TYPE_REAL;
  v.u.realVal = 2.5;
  QZFieldLimitStruct limit{};
  limit.dataType = QZ_DATA_TYPE_REAL;
  limit.u.realLimits.precision = 2;
  EXPECT_EQ(Show(v, 0, &limit), "2.50");
  EXPECT_EQ(Show(v), "2.5");
  limit.u.realLimits.precision = 16;
  v.u.realVal = -1e300;
  // A sign, 301 integer digits, the point and 16 decimals make 319 characters, a long text that
  // has to come through without being cut.
  EXPECT_EQ(Show(v, 0, &limit).size(), 1u + 301u + 1u + 16u);
}

TEST_F(Display, DecimalsInTheLocalesFormat) {
  /* The display text of a decimal value with the given digits. */
  auto decimal = [&](const char *digits, int serializing = 0) {
    QZValueStruct v{};
    v.dataType = QZ_DATA_TYPE_DECIMAL;
    v.u.decimalVal = const_cast<char *>(digits);
    return Show(v, serializing);
  };
  EXPECT_EQ(decimal("-1234567.50"), "-1234567.50");
  EXPECT_EQ(decimal("-1234567.50", 1), "-1234567.50");
  // A bare fraction gains a leading zero, text that is no valid number comes back unchanged, and
  // parentheses turn into a minus sign.
  EXPECT_EQ(decimal(".5"), "0.5");
  EXPECT_EQ(decimal("1.2.3"), "1.2.3");
  EXPECT_EQ(decimal("(12.5)"), "-12.5");
  EXPECT_EQ(decimal(""), "");

  if (!HaveLocale("de_DE.UTF-8", "de_DE")) QZ_SKIP_LOCALE("no German locale");
  EXPECT_EQ(decimal("-1234567.50"), "-1.234.567,50");
  // The serializing form ignores the locale, so that stored text reads the same everywhere.
  EXPECT_EQ(decimal("-1234567.50", 1), "-1234567.50");
  // The input keeps the comma for groups and the point for decimals whatever the locale; just the
  // output swaps them.
  EXPECT_EQ(decimal("1,234.5"), "1.234,5");
  EXPECT_EQ(decimal("999"), "999");
  if (!HaveLocale("en_US.UTF-8", "en_US")) QZ_SKIP_LOCALE("no US locale");
  EXPECT_EQ(decimal("-1234567.50"), "-1,234,567.50");
}

TEST_F(Display, ParseNumberCases) {
  // A negative number is flagged as -1, whether marked by a leading minus, a trailing one or
  // closed parentheses; the unclosed "(7" counts as positive. Rows with rc -1 leave their digit
  // columns blank, as these are not compared.
  struct Case {
    const char *text;
    int rc;
    const char *integer;
    const char *fraction;
    int negative;
  } cases[] = {
      {"", 0, "", "", 0},
      {"1,234.5", 0, "1234", "5", 0},
      {"USD -12", 0, "12", "", -1},
      {"12-", 0, "12", "", -1},
      {"(7.25)", 0, "7", "25", -1},
      {"(7", 0, "7", "", 0},
      {".5", 0, "", "5", 0},
      {"abc", -1, "", "", 0},
      {".", -1, "", "", 0},
      {"1.2.3", -1, "", "", 0},
      {"1.2,3", -1, "", "", 0},
  };
  for (const Case &c : cases) {
    ParsedNumber n;
    ASSERT_EQ(ParseNumber(c.text, &n, ",", "."), c.rc) << c.text;
    // After a failed parse nothing is promised about n, so its members are not read.
    if (c.rc != 0) continue;
    EXPECT_STREQ(n.integerDigits, c.integer) << c.text;
    EXPECT_STREQ(n.fractionDigits, c.fraction) << c.text;
    EXPECT_EQ(n.negative, c.negative) << c.text;
  }
  ParsedNumber n;
  EXPECT_EQ(ParseNumber(nullptr, &n, ",", "."), -1);
  EXPECT_EQ(ParseNumber("1", nullptr, ",", "."), -1);
  // More digits than the result can hold are an error and are not cut short.
  EXPECT_EQ(ParseNumber(std::string(300, '9').c_str(), &n, ",", "."), -1);
  char out[16];
  // Empty text parses successfully with no digits at all, and formatting that result still gives a
  // zero.
  ASSERT_EQ(ParseNumber("", &n, ",", "."), 0);
  FormatNumber(out, &n);
  EXPECT_STREQ(out, "0");
}

// Locales whose thousands separator is a multi-byte character (a no-break
// space) get the whole character between the groups.
TEST_F(Display, MultiByteThousandsSeparators) {
  for (const char *name : {"fr_FR.UTF-8", "ru_RU.UTF-8"}) {
    if (!HaveLocale(name, nullptr)) QZ_SKIP_LOCALE("no " << name << " locale");
    const struct lconv *c = std::localeconv();
    // Copied at once, because a later localeconv or setlocale call may overwrite the strings it
    // returned.
    std::string sep = c->thousands_sep, point = c->decimal_point;
    ASSERT_FALSE(sep.empty()) << name;
    QZValueStruct v{};
    v.dataType = QZ_DATA_TYPE_DECIMAL;
    v.u.decimalVal = const_cast<char *>("-1234567.50");
    EXPECT_EQ(Show(v), "-1" + sep + "234" + sep + "567" + point + "50") << name;
    /* Within the room the caller gives: twice the digits and 6 bytes. */
    ParsedNumber n;
    ASSERT_EQ(ParseNumber("1234", &n, ",", "."), 0);
    // Four digits allow 14 bytes. With a three-byte separator the text takes 7 and the terminator
    // one more. The '#' filling would show up in the comparison if the terminator were missing.
    std::string out(2 * 4 + 6, '#');
    FormatNumber(&out[0], &n);
    EXPECT_STREQ(out.c_str(), ("1" + sep + "234").c_str()) << name;
  }
}

TEST_F(Display, DisplayWorksOnACopy) {
  QZValueStruct v{};
  v.dataType = QZ_DATA_TYPE_TIMEOFDAY;
  v.u.timeOfDayVal = -5;
  QZValueStruct midnight{};
  midnight.dataType = QZ_DATA_TYPE_TIMEOFDAY;
  EXPECT_EQ(Show(v), Show(midnight));
  EXPECT_EQ(v.u.timeOfDayVal, -5);
  // The negative time is written as an unsigned 32-bit number: 4294967296 - 5 = 4294967291. For
  // display it is shown as midnight instead, without changing the caller's value.
  EXPECT_EQ(Show(v, 1), "4294967291");
  v.dataType = QZ_DATA_TYPE_DATE;
  v.u.dateVal = -3;
  midnight.dataType = QZ_DATA_TYPE_DATE;
  EXPECT_EQ(Show(v), Show(midnight));
  EXPECT_EQ(v.u.dateVal, -3);
}

TEST_F(Display, OtherTypes) {
  QZValueStruct v{};
  EXPECT_EQ(Show(v), "(null)");
  QZCurrencyStruct currency{};
  currency.value = const_cast<char *>("10.50");
  std::strcpy(currency.currencyCode, "USD");
  v.dataType = QZ_DATA_TYPE_CURRENCY;
  v.u.currencyVal = &currency;
  EXPECT_EQ(Show(v), "10.50 USD");
  // Each string is preceded by its length: 5 for "10.50" and 3 for "USD".
  EXPECT_EQ(Show(v, 1), "5\\10.50\\3\\USD\\0\\0\\");
  currency.value = nullptr;
  int rc = 0;
  Show(v, 1, nullptr, &rc);
  // A currency without a value cannot be serialized and reports an error, whereas the display form
  // merely leaves the amount out.
  EXPECT_EQ(rc, 233);
  EXPECT_EQ(Show(v), " USD");

  v.dataType = QZ_DATA_TYPE_KEYWORD;
  v.u.keyNum = 1;
  EXPECT_EQ(Show(v), "");
  EXPECT_EQ(Show(v, 1), "1");
  v.u.keyNum = 2;
  EXPECT_FALSE(Show(v).empty());

  QZAttachStruct attach{};
  attach.name = const_cast<char *>("a.txt");
  attach.origSize = 10;
  attach.compSize = 4;
  v.dataType = QZ_DATA_TYPE_ATTACH;
  v.u.attachVal = &attach;
  EXPECT_EQ(Show(v, 1), "10\\4\\a.txt");
  v.u.attachVal = nullptr;
  EXPECT_EQ(Show(v), "0");

  QZCoordStruct points[2] = {{1, 2}, {-3, 4}};
  QZCoordList coords{2, points};
  v.dataType = QZ_DATA_TYPE_COORDS;
  v.u.coordListVal = &coords;
  // The number of points comes first, then each point's two coordinates in turn.
  EXPECT_EQ(Show(v), "2\\1\\2\\-3\\4");
  v.u.coordListVal = nullptr;
  EXPECT_EQ(Show(v), "0\\");

  unsigned char bytes[2] = {0x00, 0xff};
  QZByteList list{3, 2, bytes};
  v.dataType = QZ_DATA_TYPE_BYTES;
  v.u.byteListVal = &list;
  // The type and the count are followed by two hex digits per byte, so a zero byte is written as
  // 00 and does not end the text.
  EXPECT_EQ(Show(v), "3\\2\\00ff\\");
  // The count alone decides: the array is still attached, but no digits are written.
  list.numItems = 0;
  EXPECT_EQ(Show(v, 1), "3\\0\\\\");

  v.dataType = QZ_DATA_TYPE_CHAR;
  v.u.charVal = const_cast<char *>("own");
  EXPECT_EQ(Show(v), "own");
  v.dataType = QZ_DATA_TYPE_INTEGER;
  v.u.intVal = -42;
  EXPECT_EQ(Show(v), "-42");
  v.dataType = QZ_DATA_TYPE_ENUM;
  // Above 2147483647, so printing it as a signed 32-bit number would give a negative result.
  v.u.enumVal = 4000000000u;
  EXPECT_EQ(Show(v), "4000000000");
  v.dataType = 30;
  EXPECT_EQ(Show(v), "");
}

}  // namespace
