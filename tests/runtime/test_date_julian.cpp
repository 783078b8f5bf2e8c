/*
 * Julian day numbers and calendar arithmetic: the day-number round trip over
 * the whole supported range checked against ICU's Gregorian calendar (with
 * its default 1582 cut-over), validation, weekdays, week numbers and the
 * adding, subtracting and naming of date parts.
 */
#include <gtest/gtest.h>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <string.h>

#include <memory>
#include <string>
#include <tuple>

#include "qzapi_date.h"
#include "runtime/date_time.h"

namespace {

// Checks the conversion between calendar dates and day numbers, and the date arithmetic built on
// it, against ICU's calendar and against tables of expected values. JD turns a year, month and day
// into a day number for most of the tests, so an error in DateToJulianDate shows up in many of
// them at once. A non-zero return there is a non-fatal failure, and the caller goes on with
// whatever number was left, -1 if none was written.
QZDate JD(int year, int month, int day) {
  QZDateStruct d = {year, month, day};
  QZDate jd = -1;
  EXPECT_EQ(0, DateToJulianDate(&d, &jd));
  return jd;
}

TEST(DateJulian, RoundTripOfEveryDayMatchesIcu) {
  UErrorCode status = U_ZERO_ERROR;
  // The calendar takes ownership of the zone it is given, while getGMT() returns ICU's own shared
  // object, hence the clone.
  icu::GregorianCalendar cal(icu::TimeZone::getGMT()->clone(), status);
  ASSERT_TRUE(U_SUCCESS(status));
  /* 1 January 4713 BC to 31 December 9999. */
  const QZDate last = JD(9999, 12, 31);
  // Fixes the end of the loop below independently of JD: a wrong last day would silently shorten
  // or lengthen the range covered.
  ASSERT_EQ(5373484, last);
  int mismatches = 0;
  // Stops after five mismatches, since one systematic error could otherwise report millions of
  // days.
  for (QZDate jd = 0; jd <= last && mismatches < 5; ++jd) {
    // Clearing first keeps fields of the previous day from competing with the new Julian day when
    // ICU resolves the date.
    cal.clear();
    cal.set(UCAL_JULIAN_DAY, jd);
    // The extended year runs through zero without eras, so 4713 BC is -4712, the numbering
    // QZDateStruct uses. ICU counts months from 0, hence the + 1 below.
    int year = cal.get(UCAL_EXTENDED_YEAR, status);
    int month = cal.get(UCAL_MONTH, status) + 1;
    int day = cal.get(UCAL_DATE, status);
    ASSERT_TRUE(U_SUCCESS(status));
    QZDateStruct ours;
    JulianDateToDate(jd, &ours);
    QZDateStruct icu = {year, month, day};
    QZDate back = -1;
    DateToJulianDate(&icu, &back);
    // The way back starts from ICU's fields, not ours, so each direction is checked on its own.
    // ValidateDate is asked only up to QZ_MAX_JULIAN_DAY, which is 1 January 9999: later days of
    // that year still convert but do not validate.
    if (ours.year != year || ours.month != month || ours.day != day || back != jd ||
        (jd <= QZ_MAX_JULIAN_DAY && !ValidateDate(&ours))) {
      ++mismatches;
      ADD_FAILURE() << "jd " << jd << ": ours " << ours.year << "-" << ours.month << "-" << ours.day
                    << ", ICU " << year << "-" << month << "-" << day << ", back " << back;
    }
  }
}

TEST(DateJulian, ReformGap) {
  QZDateStruct d;
  // Two consecutive day numbers lie on either side of the cut-over, so the ten dates from 5 to 14
  // October 1582 have no day number and must be refused.
  JulianDateToDate(2299160, &d);
  EXPECT_EQ((std::tuple<int, int, int>(1582, 10, 4)), std::make_tuple(d.year, d.month, d.day));
  JulianDateToDate(2299161, &d);
  EXPECT_EQ((std::tuple<int, int, int>(1582, 10, 15)), std::make_tuple(d.year, d.month, d.day));
  for (int day = 5; day <= 14; ++day) {
    QZDateStruct gap = {1582, 10, day};
    EXPECT_FALSE(ValidateDate(&gap)) << day;
  }
  EXPECT_EQ(2451545, JD(2000, 1, 1));
  EXPECT_EQ(0, JD(-4712, 1, 1));
  EXPECT_EQ(QZ_MAX_JULIAN_DAY, JD(9999, 1, 1));
  /* Months 0 and -11 count back into the year before. */
  EXPECT_EQ(JD(1999, 12, 1), JD(2000, 0, 1));
  EXPECT_EQ(JD(1999, 1, 1), JD(2000, -11, 1));
}

// The leap-year rows depend on the cut-over: 1500 has a 29 February because before 1582 every
// fourth year is a leap year, while 1900 has none. Year 0 exists and is a leap year, -1 is not.
// The lower limit is day number 0, so the day before it, 31 December -4713, is invalid.
TEST(DateJulian, Validation) {
  struct {
    int y, m, d;
    bool valid;
  } cases[] = {
      {1582, 10, 10, false}, {9999, 1, 2, false}, {9999, 1, 1, true},   {1900, 2, 29, false},
      {1500, 2, 29, true},   {2000, 2, 29, true}, {2004, 4, 31, false}, {-4712, 1, 1, true},
      {-4713, 12, 31, false}, {2004, 13, 1, false}, {2004, 0, 1, false}, {2004, 1, 0, false},
      {1582, 10, 4, true},   {1582, 10, 15, true}, {-1, 2, 29, false},  {0, 2, 29, true},
  };
  for (const auto &c : cases) {
    QZDateStruct d = {c.y, c.m, c.d};
    EXPECT_EQ(c.valid, ValidateDate(&d) != 0) << c.y << "-" << c.m << "-" << c.d;
  }
  // QzDayInMonth counts months from 0, unlike QZDateStruct: 1 is February and 12 is already out of
  // range.
  EXPECT_EQ(29, QzDayInMonth(104, 1));  /* years below 1000 count from 1900 */
  EXPECT_EQ(28, QzDayInMonth(2100, 1));
  EXPECT_EQ(0, QzDayInMonth(2004, 12)); /* no such month */
}

TEST(DateJulian, WeekdaysAndWeekNumbers) {
  EXPECT_EQ(7, GetWeekday(JD(2000, 1, 1))); /* Saturday */
  EXPECT_EQ(1, GetWeekday(JD(2000, 1, 2))); /* Sunday */
  EXPECT_EQ(2, GetWeekday(JD(2004, 3, 1))); /* Monday */
  /* ISO weeks: 1 January 2005 belongs to week 53 of 2004; 29 December 2008
   * to week 1 of 2009. */
  EXPECT_EQ(53, GetWeekNumber(JD(2005, 1, 1)));
  EXPECT_EQ(1, GetWeekNumber(JD(2008, 12, 29)));
  EXPECT_EQ(10, GetWeekNumber(JD(2004, 3, 1)));
  UErrorCode status = U_ZERO_ERROR;
  icu::GregorianCalendar cal(icu::TimeZone::getGMT()->clone(), status);
  // A Monday start and at least four days in the first week give the ISO rule; ICU would otherwise
  // take both settings from the locale. They survive the clear() in the loop.
  cal.setFirstDayOfWeek(UCAL_MONDAY);
  cal.setMinimalDaysInFirstWeek(4);
  // A step of 3 shares no factor with 7, so the samples still fall on every weekday.
  for (QZDate jd = JD(1990, 1, 1); jd < JD(2030, 1, 1); jd += 3) {
    cal.clear();
    cal.set(UCAL_JULIAN_DAY, jd);
    ASSERT_EQ(cal.get(UCAL_WEEK_OF_YEAR, status), GetWeekNumber(jd)) << jd;
    ASSERT_EQ(cal.get(UCAL_DAY_OF_WEEK, status), GetWeekday(jd)) << jd;
  }
}

// Month steps clamp to the end of a shorter month, so 31 January 2004 plus one month is 29
// February, but year steps roll over: 29 February 2004 plus one year is 1 March 2005. Results
// outside the range stop at 0 or QZ_MAX_JULIAN_DAY and still return 0. The last row amounts to
// -14000000000 days, which does not fit in 32 bits.
TEST(DateJulian, DateAdd) {
  struct {
    int part, count;
    QZDate from, expected;
  } cases[] = {
      {QZ_DATEPART_MONTH, 1, JD(2004, 1, 31), JD(2004, 2, 29)},
      {QZ_DATEPART_MONTH, -1, JD(2004, 1, 15), JD(2003, 12, 15)},
      {QZ_DATEPART_MONTH, 25, JD(2004, 11, 30), JD(2006, 12, 30)},
      {QZ_DATEPART_MONTH, -13, JD(2004, 1, 31), JD(2002, 12, 31)},
      {QZ_DATEPART_MONTH, 1, JD(1900, 1, 31), JD(1900, 2, 28)},
      {QZ_DATEPART_YEAR, 1, JD(2004, 2, 29), JD(2005, 3, 1)},
      {QZ_DATEPART_YEAR, -10, JD(2004, 6, 1), JD(1994, 6, 1)},
      {QZ_DATEPART_DAY, -10, 5, 0},
      {QZ_DATEPART_DAY, 10, QZ_MAX_JULIAN_DAY - 3, QZ_MAX_JULIAN_DAY},
      {QZ_DATEPART_WEEK, 2, JD(2004, 2, 20), JD(2004, 3, 5)},
      {QZ_DATEPART_YEAR, 2000000000, JD(2004, 1, 1), QZ_MAX_JULIAN_DAY},
      {QZ_DATEPART_WEEK, -2000000000, JD(2004, 1, 1), 0},
  };
  for (const auto &c : cases) {
    QZDate out = -1;
    EXPECT_EQ(0, DateAdd(c.part, c.count, c.from, &out));
    EXPECT_EQ(c.expected, out) << c.part << " " << c.count << " " << c.from;
  }
  // A refused part must leave the output as it was.
  QZDate untouched = 77;
  EXPECT_EQ(QZ_DATE_ERR_BAD_PART, DateAdd(QZ_DATEPART_WEEKDAY, 1, 100, &untouched));
  EXPECT_EQ(77, untouched);
}

TEST(DateJulian, DateDiffAndParts) {
  QZLong32 n = 0;
  EXPECT_EQ(0, DateDiff(QZ_DATEPART_DAY, JD(2004, 1, 1), JD(2005, 1, 1), &n));
  EXPECT_EQ(366, n);
  /* Saturday to the following Sunday is one week start. */
  EXPECT_EQ(0, DateDiff(QZ_DATEPART_WEEK, JD(2000, 1, 1), JD(2000, 1, 2), &n));
  EXPECT_EQ(1, n);
  // Weeks are counted by the Sundays passed, not by spans of seven days, and a Sunday at the start
  // does not count. GetWeekNumber differs, as its weeks begin on Monday.
  EXPECT_EQ(0, DateDiff(QZ_DATEPART_WEEK, JD(2000, 1, 2), JD(2000, 1, 8), &n));
  EXPECT_EQ(0, n);
  EXPECT_EQ(QZ_DATE_ERR_BAD_PART, DateDiff(QZ_DATEPART_MONTH, 1, 2, &n));

  struct {
    int part;
    QZLong32 expected;
  } nums[] = {{QZ_DATEPART_YEAR, 2004}, {QZ_DATEPART_MONTH, 3}, {QZ_DATEPART_DAY, 1},
              {QZ_DATEPART_WEEK, 10},   {QZ_DATEPART_WEEKDAY, 2}};
  for (const auto &c : nums) {
    EXPECT_EQ(0, GetDatePartNum(c.part, JD(2004, 3, 1), &n));
    EXPECT_EQ(c.expected, n) << c.part;
  }
  EXPECT_EQ(QZ_DATE_ERR_BAD_PART, GetDatePartNum(9, 0, &n));

  char name[QZ_DATE_PART_NAME_SIZE];
  EXPECT_EQ(0, GetDatePartName(QZ_DATEPART_MONTH, JD(2004, 3, 1), name));
  EXPECT_STREQ("March", name);
  EXPECT_EQ(0, GetDatePartName(QZ_DATEPART_WEEKDAY, JD(2004, 3, 1), name));
  EXPECT_STREQ("Monday", name);
  EXPECT_EQ(0, GetDatePartName(QZ_DATEPART_WEEKDAY, JD(2000, 1, 2), name));
  EXPECT_STREQ("Sunday", name);
  EXPECT_EQ(QZ_DATE_ERR_BAD_PART, GetDatePartName(QZ_DATEPART_DAY, 0, name));

  struct {
    const char *name;
    int part;
  } names[] = {{"YYYY", QZ_DATEPART_YEAR}, {"m", QZ_DATEPART_MONTH},  {"md", QZ_DATEPART_DAY},
               {"Wk", QZ_DATEPART_WEEK},   {"WeekDay", QZ_DATEPART_WEEKDAY}};
  for (const auto &c : names) {
    int part = 0;
    EXPECT_EQ(0, GetNumericDateParts(c.name, &part));
    EXPECT_EQ(c.part, part) << c.name;
  }
  int part = 0;
  EXPECT_EQ(QZ_DATE_ERR_BAD_PART, GetNumericDateParts("hour", &part));
  EXPECT_EQ(QZ_DATE_ERR_BAD_PART, GetNumericDateParts(nullptr, &part));

  // The first argument is the last year of a hundred-year window, here 1954 to 2053: 53 still
  // falls in 2053, while 54 goes back to 1954.
  EXPECT_EQ(2053, ConvertToFourDigitYear(2053, 53));
  EXPECT_EQ(1954, ConvertToFourDigitYear(2053, 54));
  EXPECT_EQ(2000, ConvertToFourDigitYear(2053, 0));
}

TEST(DateJulian, IsoDates) {
  struct {
    const char *text;
    int rc;
    QZDate jd;
  } cases[] = {
      {"2000-01-01", 0, 2451545},        {"2000-01-01T10:00:00", 0, 2451545},
      {"-4712-01-01", 0, 0},             {"2000-02-30", QZ_DATE_ERR_BAD_DATE, 7},
      {"1582-10-10", QZ_DATE_ERR_BAD_DATE, 7}, {"200-01-01", QZ_DATE_ERR_BAD_ISO_DATE, 7},
      {"2000/01/01", QZ_DATE_ERR_BAD_ISO_DATE, 7}, {"2000-1-01", QZ_DATE_ERR_BAD_ISO_DATE, 7},
      {"", QZ_DATE_ERR_BAD_ISO_DATE, 7},
  };
  // The 7 shows that a failed reading leaves the output alone. Text of the wrong shape and a
  // well-formed text naming no real date give different codes.
  for (const auto &c : cases) {
    QZDate jd = 7;
    EXPECT_EQ(c.rc, ConvertISODateStringToJD(c.text, &jd)) << c.text;
    EXPECT_EQ(c.jd, jd) << c.text;
  }
  char iso[QZ_ISO_DATE_STRING_SIZE];
  ConvertJDToISODateString(2451545, iso);
  EXPECT_STREQ("2000-01-01", iso);
  ConvertJDToISODateString(JD(-5, 3, 4), iso);
  EXPECT_STREQ("-0005-03-04", iso);
  // This is the longest form checked exactly: 11 characters and the terminator fill 12 bytes.
  ConvertJDToISODateString(0, iso);
  EXPECT_STREQ("-4712-01-01", iso);
  /* A day number far outside the calendar stays within the 12 bytes. */
  ConvertJDToISODateString(INT32_MAX, iso);
  EXPECT_LT(strlen(iso), sizeof iso);
}

}  // namespace
