/*
 * ISO date-times, times of day and XML Schema dates in both directions
 * under several local zones (daylight-saving changes included), and the
 * numeric notations under a German locale made for the test.
 */
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <string>

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLString.hpp>

#include "core/handler_utils.h"
#include "core/numeric_locale.h"
#include "core/tag_hash.h"
#include "qzapi_date.h"
#include "core/iso_format.h"
#include "xml_test_util.h"
#include "locale_support.h"

// Checks the date, time and number converters by comparing their results with fixed instants,
// texts and error codes. The first tests go through two small wrappers, ToTime and FromTime, while
// a scoped guard switches the process time zone for tests whose expectations depend on it. The
// last test changes the process locale and the converters' shared numeric settings, so it puts
// both back to C before it ends.
XERCES_CPP_NAMESPACE_USE

namespace {

// Sets TZ for one scope and puts the earlier state back on exit, telling an unset variable apart
// from an empty one.
class ZoneGuard {
 public:
  explicit ZoneGuard(const char *zone) {
    const char *old = std::getenv("TZ");
    hadOld = old != nullptr;
    // Copied before setenv, which may overwrite or move the string that getenv returned.
    if (hadOld) oldValue = old;
    setenv("TZ", zone, 1);
    // Makes the C library reread TZ; changing the variable alone need not affect later local time
    // conversions.
    tzset();
  }
  ~ZoneGuard() {
    if (hadOld) {
      setenv("TZ", oldValue.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  bool hadOld;
  std::string oldValue;
};

int ToTime(const char *text) {
  // A start value that no test expects, so a converter that returns without writing is not
  // mistaken for one that produced 0.
  int time = -7;
  QZXMLHandlerUtils::ConvertISOTimeToUnixTime(text, &time);
  return time;
}

std::string FromTime(int time) {
  char out[325];
  FormatQZTimestampToISODateTime(time, sizeof(out), out);
  return out;
}

TEST(XmlDates, DateTimesRoundTripUnderSeveralZones) {
  // POSIX zone strings count hours west of Greenwich, so "<+01>-1" is one hour ahead of UTC and
  // "<-0330>3:30" is three and a half hours behind.
  struct Zone {
    const char *tz;
    const char *zeroText;
  } zones[] = {{"UTC0", "1970-01-01T00:00:00Z"},
               {"<+01>-1", "1970-01-01T01:00:00+01:00"},
               {"<-0330>3:30", "1969-12-31T20:30:00-03:30"},
               {"Europe/Berlin", "1970-01-01T01:00:00+01:00"},
               {"America/St_Johns", "1969-12-31T20:30:00-03:30"}};
  // Instants around the 2021 changes of Berlin (03-28 01:00Z, 10-31 01:00Z)
  // and St. John's (03-14 05:30Z, 11-07 04:30Z).
  const int instants[] = {0, 1616893200 - 1, 1616893200, 1616893200 + 1800, 1635642000 - 1800,
                          1635642000, 1635642000 + 1800, 1615699800, 1636259400, 2147483647};
  for (const Zone &zone : zones) {
    // Declared inside the loop so that each zone is undone before the next one is set.
    ZoneGuard guard(zone.tz);
    SCOPED_TRACE(zone.tz);
    EXPECT_EQ(FromTime(0), zone.zeroText);
    // -1 is written as if it were 0, so it cannot take part in the round trip below.
    EXPECT_EQ(FromTime(-1), zone.zeroText);
    for (int instant : instants) {
      std::string text = FromTime(instant);
      EXPECT_EQ(ToTime(text.c_str()), instant) << text;
    }
  }
}

TEST(XmlDates, ZonedTextsAreInstantsWhateverTheLocalZone) {
  ZoneGuard guard("Europe/Berlin");
  // 02:30 does not exist in Berlin on 2021-03-28, but as UTC it is a plain
  // instant.
  EXPECT_EQ(ToTime("2021-03-28T02:30:00Z"), 1616898600);
  EXPECT_EQ(ToTime("2021-03-28T04:30:00+02:00"), 1616898600);
  // 2004 is a leap year, so 30 February is one day past the 29th and rolls over to 1 March instead
  // of being refused.
  EXPECT_EQ(ToTime("2004-02-30T10:00:00Z"), ToTime("2004-03-01T10:00:00Z"));
  EXPECT_EQ(ToTime("1969-12-31T23:59:59Z"), 0);  // -1 reads as 0
  EXPECT_EQ(ToTime("2038-01-19T03:14:07Z"), INT32_MAX);
  EXPECT_EQ(ToTime("1901-12-13T20:45:52Z"), INT32_MIN);
  // Without a zone the text is local time.
  EXPECT_EQ(ToTime("1970-01-01T01:00:00"), 0);
}

TEST(XmlDates, DateTimeSyntax) {
  const char *good[] = {"2004-01-01T00:00:60", "2004-01-01T00:00:00.123456789Z",
                        "2004-01-01T00:00:00+13:59", "2004-01-01T00:00:00-12:00",
                        "2004-01-01T00:00:00."};
  // Offsets are accepted up to +13:59 and down to -12:00, and need their minutes. The last entry
  // has no zone, yet lies beyond the 32-bit range in every local zone.
  const char *bad[] = {"2004-01-01T24:00:00Z", "2004-01-01T00:00:00+14:00",
                       "2004-01-01T00:00:00-13:00", "2004-01-01T00:00:00+05",
                       "2004-01-01T00:00:00Z ", "2004-13-01T00:00:00", "2004-1-01T00:00:00", "",
                       "-2004-01-01T00:00:00Z",
                       // Outside the 32-bit second count.
                       "2040-01-01T00:00:00Z", "2038-01-19T03:14:08Z", "1901-01-01T00:00:00Z",
                       "1901-12-13T20:45:51Z", "2040-01-01T00:00:00"};
  for (const char *text : good) EXPECT_TRUE(QZXMLHandlerUtils::ValidateISOTimeString(text)) << text;
  for (const char *text : bad) {
    try {
      ToTime(text);
      // A text with a leading minus may be accepted or refused; if refused, it must still give the
      // error number and message checked below.
      if (text[0] != '-') ADD_FAILURE() << text << " was accepted";
    } catch (QZXMLException &e) {
      EXPECT_EQ(e.GetErrorNumber(), 8957);
      EXPECT_STREQ(e.GetErrorMsg(), text);
    }
  }
}

TEST(XmlDates, TimesOfDay) {
  ZoneGuard guard("UTC0");
  int seconds = -1;
  QZXMLHandlerUtils::ConvertISOTimeToUnixTimeOfDay("00:30:00+01:00", &seconds);
  // 00:30 at +01:00 is 23:30 UTC on the day before: 1800 - 3600 = -1800, and a day is added to
  // give 84600.
  EXPECT_EQ(seconds, 1800 - 3600 + 86400);
  QZXMLHandlerUtils::ConvertISOTimeToUnixTimeOfDay("23:30:00-05:00", &seconds);
  // There is no matching wrap at the upper end: 23:30 at -05:00 gives 102600, more than a day's
  // 86400 seconds.
  EXPECT_EQ(seconds, 23 * 3600 + 1800 + 5 * 3600);
  QZXMLHandlerUtils::ConvertISOTimeToUnixTimeOfDay("01:01:01.5", &seconds);
  EXPECT_EQ(seconds, 3661);
  char out[32];
  EXPECT_EQ(FormatQZTimeOfDayToISOTime(3661, sizeof(out), out), 0);
  EXPECT_STREQ(out, "01:01:01Z");
  // The formatter does drop whole days: 90000 seconds prints as 01:00:00.
  FormatQZTimeOfDayToISOTime(86400 + 3600, sizeof(out), out);
  EXPECT_STREQ(out, "01:00:00Z");
}

TEST(XmlDates, SchemaDateKinds) {
  // Xerces must be initialized before XMLString::transcode is used.
  XMLPlatformUtils::Initialize();
  QZDate may6 = 0, may1 = 0, jan1 = 0;
  ASSERT_EQ(ConvertISODateStringToJD("2004-05-06", &may6), 0);
  // A gMonth text carries no year or day; the reader fills in year 1000 and day 1, so "--05" is
  // compared with this date.
  ASSERT_EQ(ConvertISODateStringToJD("1000-05-01", &may1), 0);
  ASSERT_EQ(ConvertISODateStringToJD("2004-01-01", &jan1), 0);
  struct Case {
    const char *type;
    const char *text;
  } cases[] = {{"date", "2004-05-06"}, {"gDay", "---06"}, {"gMonth", "--05"},
               {"gMonthDay", "--05-06"}, {"gYear", "2004"}, {"gYearMonth", "2004-05"}};
  for (const Case &c : cases) {
    XMLCh *name = XMLString::transcode(c.type);
    char out[16] = {};
    EXPECT_EQ(FormatQZDateToISODate(name, may6, 0, out), 0);
    EXPECT_STREQ(out, c.text);
    // transcode allocates the string and leaves the caller to release it.
    XMLString::release(&name);
  }
  XMLCh *time = XMLString::transcode("time");
  char out[16] = "unchanged";
  // A type name that is not a date kind gives 8959 and leaves the buffer alone.
  EXPECT_EQ(FormatQZDateToISODate(time, may6, 0, out), 8959);
  EXPECT_STREQ(out, "unchanged");
  XMLString::release(&time);

  int jd = 0;
  char date[] = "2004-05-06", month[] = "--05", monthEnd[] = "--05--", year[] = "2004",
       yearZ[] = "2004Z";
  EXPECT_EQ(QZXMLHandlerUtils::ConvertXMLDateToJDDate(QZTAG_date, date, &jd), 0);
  EXPECT_EQ(jd, may6);
  EXPECT_EQ(QZXMLHandlerUtils::ConvertXMLDateToJDDate(QZTAG_gMonth, month, &jd), 0);
  EXPECT_EQ(jd, may1);
  // Cleared because the previous call left the same expected value, which would hide a call that
  // wrote nothing.
  jd = 0;
  EXPECT_EQ(QZXMLHandlerUtils::ConvertXMLDateToJDDate(QZTAG_gMonth, monthEnd, &jd), 0);
  EXPECT_EQ(jd, may1);
  EXPECT_EQ(QZXMLHandlerUtils::ConvertXMLDateToJDDate(QZTAG_gYear, year, &jd), 0);
  EXPECT_EQ(jd, jan1);
  // A zone suffix on a year is refused, and jd keeps the value from the call before.
  EXPECT_EQ(QZXMLHandlerUtils::ConvertXMLDateToJDDate(QZTAG_gYear, yearZ, &jd), 8957);
  EXPECT_EQ(jd, jan1);
}

/* de_DE built with localedef into a temporary folder, named by LOCPATH. */
class GermanLocale : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char *tmp = std::getenv("TMPDIR");
    // The process id keeps test runs in parallel processes from sharing a folder.
    folder = std::string(tmp != nullptr ? tmp : "/tmp") + "/qzxml_locale_" + std::to_string(getpid());
    mkdir(folder.c_str(), 0700);
    std::string command = "localedef -i de_DE -f UTF-8 " + folder + "/de_DE.UTF-8 >/dev/null 2>&1";
    made = std::system(command.c_str()) == 0;
    // glibc searches LOCPATH for locales, so this has to be set before the test calls setlocale.
    setenv("LOCPATH", folder.c_str(), 1);
  }
  static void TearDownTestSuite() {
    unsetenv("LOCPATH");
    std::system(("rm -rf " + folder).c_str());
  }
  static std::string folder;
  static bool made;
};
std::string GermanLocale::folder;
bool GermanLocale::made = false;

TEST_F(GermanLocale, DocumentNumbersStayInTheCNotation) {
  if (!made) QZ_SKIP_LOCALE("localedef could not build de_DE");
  ASSERT_NE(setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
  char formatted[32];
  std::snprintf(formatted, sizeof(formatted), "%.1f", 1234.5);
  ASSERT_STREQ(formatted, "1234,5");  // the process itself writes commas now
  QZStatusList status = {0, nullptr};
  ASSERT_EQ(InitXMLParser(&status), 0);
  EXPECT_STREQ(setlocale(LC_NUMERIC, nullptr), "de_DE.UTF-8");  // left as it was
  double value = 0;
  EXPECT_TRUE(qz::xml::ParseCDouble("1234.5", &value));
  EXPECT_EQ(value, 1234.5);
  EXPECT_FALSE(qz::xml::ParseCDouble("1234,5", &value));
  // The result is the length written, 6 characters for "1234.5".
  EXPECT_EQ(qz::xml::FormatCDouble(formatted, sizeof(formatted), "%.1f", 1234.5), 6);
  EXPECT_STREQ(formatted, "1234.5");

  SetQZLocaleNumericInfo("de_DE.UTF-8");
  EXPECT_STREQ(QZLocaleInfo.nativeDecimalPoint, ",");
  EXPECT_STREQ(QZLocaleInfo.nativeThousandsSep, ".");
  char c[] = "1234.5", native[] = "1.234,5";
  ConvertCtoNative(c);
  // Only the decimal point is exchanged; no thousands separator is inserted, whereas the opposite
  // direction removes them.
  EXPECT_STREQ(c, "1234,5");
  ConvertNativetoC(native);
  EXPECT_STREQ(native, "1234.5");
  // After an unknown locale name the conversion leaves text as it is, so the German separators are
  // no longer applied.
  SetQZLocaleNumericInfo("xx_NOWHERE");
  char unchanged[] = "1.234,5";
  ConvertNativetoC(unchanged);
  EXPECT_STREQ(unchanged, "1.234,5");
  setlocale(LC_ALL, "C");
  SetQZLocaleNumericInfo("C");
  // c still holds "1234,5" from the earlier conversion, and under C settings it stays that way.
  ConvertCtoNative(c);
  EXPECT_STREQ(c, "1234,5");
}

}  // namespace
