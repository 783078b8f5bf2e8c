/*
 * Julian day numbers and the calendar arithmetic on them: conversion to and
 * from year/month/day (Julian calendar before the 1582 reform, Gregorian
 * after), validation, weekdays, ISO week numbers, adding and subtracting
 * date parts, and the names and numbers of date parts.
 *
 * Intermediate values are computed in 64 bits so that any 32-bit input
 * stays defined; results are narrowed to 32 bits.
 */
#include <stdint.h>
#include <string.h>
#include <strings.h>

#include "runtime/catalog_messages.h"
#include "runtime/date_time.h"

namespace {

constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

/* Last day number of the Julian calendar (4 October 1582). */
constexpr int64_t kLastJulianDay = 2299160;

bool BeforeReform(int64_t year, int64_t month, int64_t day) {
  return year < 1582 || (year == 1582 && (month < 10 || (month == 10 && day < 5)));
}

// Counts years from March so the leap day falls at the end: `a` is 1 for January and February,
// which become months 10 and 11 of the previous year. (153 * m + 2) / 5 gives the days before
// month m, such as 31 for April (m = 1). For 15 October 1582, y is 6382 and m is 7, giving
// 2299161. The date is not validated here.
int64_t ToJulianDay(int64_t year, int64_t month, int64_t day) {
  int64_t a = (14 - month) / 12;
  int64_t y = year + 4800 - a;
  int64_t m = month + 12 * a - 3;
  if (BeforeReform(year, month, day)) return day + (153 * m + 2) / 5 + 365 * y + y / 4 - 32083;
  return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

QZDate Clamp(int64_t jd) {
  if (jd < 0) return 0;
  if (jd > QZ_MAX_JULIAN_DAY) return QZ_MAX_JULIAN_DAY;
  return static_cast<QZDate>(jd);
}

QZLong32 Narrow(int64_t v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<QZLong32>(v);
}

int MonthLength(const QZDateStruct &date) {
  // An out-of-range month gets 31, which also keeps the index below inside the table.
  if (date.month < 1 || date.month > 12) return 31;
  if (date.month == 2 && IsLeapYear(&date)) return 29;
  return kMonthDays[date.month - 1];
}

const char *const kEnglishMonths[12] = {"January", "February", "March",     "April",
                                        "May",     "June",     "July",      "August",
                                        "September", "October", "November", "December"};
const char *const kEnglishWeekdays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};

struct PartName {
  const char *name;
  int part;
};
constexpr PartName kPartNames[] = {
    {"year", QZ_DATEPART_YEAR},    {"yy", QZ_DATEPART_YEAR},       {"yyyy", QZ_DATEPART_YEAR},
    {"month", QZ_DATEPART_MONTH},  {"mm", QZ_DATEPART_MONTH},      {"m", QZ_DATEPART_MONTH},
    {"day", QZ_DATEPART_DAY},      {"dd", QZ_DATEPART_DAY},        {"md", QZ_DATEPART_DAY},
    {"week", QZ_DATEPART_WEEK},    {"wk", QZ_DATEPART_WEEK},       {"ww", QZ_DATEPART_WEEK},
    {"weekday", QZ_DATEPART_WEEKDAY}, {"wd", QZ_DATEPART_WEEKDAY},
};

}  // namespace

// Does not check the date; callers run ValidateDate first when the input may be no real date. With
// a null argument it returns 0 and writes nothing.
int DateToJulianDate(const QZDateStruct *date, QZDate *jd) {
  if (date == nullptr || jd == nullptr) return 0;
  *jd = static_cast<QZDate>(Narrow(ToJulianDay(date->year, date->month, date->day)));
  return 0;
}

int JulianDateToDate(QZDate jd, QZDateStruct *date) {
  if (date == nullptr) return 0;
  int64_t b, c;
  if (jd > kLastJulianDay) {
    // 146097 is the number of days in 400 Gregorian years, so `b` counts whole centuries and `c`
    // the days left within the current one. Julian days need no century step.
    int64_t a = static_cast<int64_t>(jd) + 32044;
    b = (4 * a + 3) / 146097;
    c = a - 146097 * b / 4;
  } else {
    b = 0;
    c = static_cast<int64_t>(jd) + 32082;
  }
  int64_t d = (4 * c + 3) / 1461;
  int64_t e = c - 1461 * d / 4;
  // `e` is the zero-based day of a year starting in March and `m` its month, 0 for March. For m of
  // 10 or 11, m / 10 is 1, which turns the month into January or February and moves the year on by
  // one.
  int64_t m = (5 * e + 2) / 153;
  date->day = Narrow(e - (153 * m + 2) / 5 + 1);
  date->month = Narrow(m + 3 - 12 * (m / 10));
  date->year = Narrow(100 * b + d - 4800 + m / 10);
  return 0;
}

bool IsLeapYear(const QZDateStruct *date) {
  if (date == nullptr) return false;
  int64_t y = date->year;
  // The century rule applies only after the reform, so 1500 is a leap year and 1900 is not.
  bool gregorian = y > 1582 || (y == 1582 && (date->month > 10 || (date->month == 10 && date->day > 14)));
  if (gregorian) return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return y % 4 == 0;
}

int QzDayInMonth(int year, int month0) {
  if (month0 < 0 || month0 > 11) return 0; /* no such month: no day fits */
  // Years below 1000 count from 1900, as tm_year does: 124 means 2024. Here the Gregorian leap
  // rule applies to every year, unlike in IsLeapYear.
  int64_t y = year < 1000 ? static_cast<int64_t>(year) + 1900 : year;
  if (month0 == 1 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
  return kMonthDays[month0];
}

int ValidateDate(const QZDateStruct *date) {
  if (date == nullptr) return 0;
  // 1 January -4712 is day number 0, so earlier years would give negative days.
  if (date->year < -4712 || date->year > 9999) return 0;
  if (date->month < 1 || date->month > 12 || date->day < 1 || date->day > 31) return 0;
  if (date->year == 9999 && (date->month != 1 || date->day != 1)) return 0;
  if (date->year == 1582 && date->month == 10 && date->day >= 5 && date->day <= 14) return 0;
  return date->day <= MonthLength(*date) ? 1 : 0;
}

void TruncateDate(QZDate *jd) {
  if (jd != nullptr) *jd = Clamp(*jd);
}

// Returns 1 for Sunday to 7 for Saturday. Day 0 is a Monday and gives 2; adding 8 keeps the sum
// positive for negative day numbers.
int GetWeekday(QZDate jd) { return ((jd % 7) + 8) % 7 + 1; }

// Returns the ISO week alone, not the year it belongs to: 1 January 2000 (day 2451545) gives 52, a
// week of 1999.
int GetWeekNumber(QZDate jd) {
  int64_t j = jd;
  int64_t d4 = (((j + 31741 - (j % 7)) % 146097) % 36524) % 1461;
  int64_t L = d4 / 1460;
  int64_t d1 = ((d4 - L) % 365) + L;
  return static_cast<int>(d1 / 7 + 1);
}

int DateAdd(int part, QZLong32 count, QZDate jd, QZDate *result) {
  int64_t out;
  QZDateStruct date;
  switch (part) {
    case QZ_DATEPART_YEAR:
      JulianDateToDate(jd, &date);
      // The day is not shortened here: 29 February 2000 plus one year becomes 1 March 2001.
      out = ToJulianDay(static_cast<int64_t>(date.year) + count, date.month, date.day);
      break;
    case QZ_DATEPART_MONTH: {
      JulianDateToDate(jd, &date);
      int64_t year = static_cast<int64_t>(date.year) + count / 12;
      // Division and remainder both truncate toward zero, so the month is off by at most one year
      // either way. January 2024 minus 2 gives month -1, corrected to November 2023.
      int64_t month = static_cast<int64_t>(date.month) + count % 12;
      if (month > 12) {
        month -= 12;
        ++year;
      } else if (month < 1) {
        month += 12;
        --year;
      }
      QZDateStruct target = {Narrow(year), static_cast<QZLong32>(month), date.day};
      int last = MonthLength(target);
      // The day is cut to the length of the target month, so 31 January plus one month is the last
      // day of February.
      if (target.day > last) target.day = last;
      out = ToJulianDay(year, month, target.day);
      break;
    }
    case QZ_DATEPART_DAY:
      out = static_cast<int64_t>(jd) + count;
      break;
    case QZ_DATEPART_WEEK:
      out = static_cast<int64_t>(jd) + 7 * static_cast<int64_t>(count);
      break;
    default:
      return QZ_DATE_ERR_BAD_PART;
  }
  if (result != nullptr) *result = Clamp(out);
  return 0;
}

int DateDiff(int part, QZDate jd1, QZDate jd2, QZLong32 *result) {
  int64_t out;
  if (part == QZ_DATEPART_DAY) {
    out = static_cast<int64_t>(jd2) - jd1;
  } else if (part == QZ_DATEPART_WEEK) {
    // Counts the Sundays crossed, not spans of seven days: Saturday (day 5) to Sunday (day 6)
    // gives 1, while Sunday to the next Saturday gives 0.
    out = (static_cast<int64_t>(jd2) + 1) / 7 - (static_cast<int64_t>(jd1) + 1) / 7;
  } else {
    return QZ_DATE_ERR_BAD_PART;
  }
  if (result != nullptr) *result = Narrow(out);
  return 0;
}

int GetDatePartNum(int part, QZDate jd, QZLong32 *number) {
  QZDateStruct date;
  JulianDateToDate(jd, &date);
  QZLong32 v;
  switch (part) {
    case QZ_DATEPART_YEAR: v = date.year; break;
    case QZ_DATEPART_MONTH: v = date.month; break;
    case QZ_DATEPART_DAY: v = date.day; break;
    case QZ_DATEPART_WEEK: v = GetWeekNumber(jd); break;
    case QZ_DATEPART_WEEKDAY: v = GetWeekday(jd); break;
    default: return QZ_DATE_ERR_BAD_PART;
  }
  if (number != nullptr) *number = v;
  return 0;
}

int GetDatePartName(int part, QZDate jd, char *buffer) {
  int number;
  const char *english;
  if (part == QZ_DATEPART_MONTH) {
    QZDateStruct date;
    JulianDateToDate(jd, &date);
    if (date.month < 1 || date.month > 12) date.month = 1;
    number = 5114 + date.month;
    english = kEnglishMonths[date.month - 1];
  } else if (part == QZ_DATEPART_WEEKDAY) {
    int weekday = GetWeekday(jd);
    // Weekday messages start with Monday at 2781 and end with Sunday at 2787, whereas the English
    // table starts with Sunday.
    number = 2781 + (weekday + 5) % 7;
    english = kEnglishWeekdays[weekday - 1];
  } else {
    return QZ_DATE_ERR_BAD_PART;
  }
  if (buffer == nullptr) return 0;
  // No buffer size is passed, so the caller must provide room for the catalog text.
  QZGetMessageWithDefault(QZ_CATALOG_SET_WORDS, number, english, buffer);
  if (buffer[0] == '\0') strcpy(buffer, english);
  return 0;
}

int GetNumericDateParts(const char *name, int *part) {
  if (name == nullptr) return QZ_DATE_ERR_BAD_PART;
  for (const PartName &p : kPartNames) {
    if (strcasecmp(name, p.name) == 0) {
      if (part != nullptr) *part = p.part;
      return 0;
    }
  }
  return QZ_DATE_ERR_BAD_PART;
}

// Places the year in the hundred years ending at the cut-off: with 2054, 54 becomes 2054 and 55
// becomes 1955.
int ConvertToFourDigitYear(int cutoffYear, int twoDigitYear) {
  if (twoDigitYear <= cutoffYear % 100) return (cutoffYear / 100) * 100 + twoDigitYear;
  return ((cutoffYear - 99) / 100) * 100 + twoDigitYear;
}
