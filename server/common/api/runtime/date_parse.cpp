/*
 * Readers of date, time and time-of-day texts typed by users in the process
 * locale. Each reader tries an ordered list of accepted formats with the
 * kit's own strptime variants and takes the first that reads the text; a
 * text of digits alone is a number of seconds. The date-only reader uses the
 * C library's strptime and falls back to a plain day number.
 */
#include <ctype.h>
#include <langinfo.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

#include <initializer_list>
#include <limits>

#include "runtime/codeset.h"
#include "runtime/date_time.h"
#include "runtime/os_wrappers.h"
#include "runtime/zone_rules.h"

using qz::runtime::DateEnvValue;

namespace {

typedef const char *(*Reader)(const char *, const char *, struct tm *);

/* Size of the buffers that hold a locale format or two joined formats. */
constexpr size_t kFormatSize = 168;

bool Complete(const char *pos) {
  while (*pos == ' ' || *pos == '\t') ++pos;
  return *pos == '\0';
}

bool AllDigits(const char *text) {
  for (const char *p = text; *p != '\0'; ++p)
    if (!isdigit(static_cast<unsigned char>(*p))) return false;
  return true;
}

/* The digits of `text` as a number not above `limit`; false when larger. */
bool DigitsValue(const char *text, int64_t limit, int64_t *value) {
  int64_t v = 0;
  for (const char *p = text; *p != '\0'; ++p) {
    v = v * 10 + (*p - '0');
    if (v > limit) return false;
  }
  *value = v;
  return true;
}

/* Copies a locale format (nl_langinfo's storage is reused by later calls). */
void LocaleFormat(nl_item item, char out[kFormatSize]) {
  snprintf(out, kFormatSize, "%s", nl_langinfo(item));
}

/* "a b" into `out`; false when it does not fit (the attempt is skipped). */
bool Join(char out[kFormatSize], const char *a, const char *b) {
  int n = snprintf(out, kFormatSize, "%s %s", a, b);
  return n >= 0 && static_cast<size_t>(n) < kFormatSize;
}

/* The six time attempts shared by ParseTimeOnly and ParseTimeOfDayOnly. */
const char *TryTimeFormats(const char *text, struct tm *tm, Reader reader) {
  char tfmt[kFormatSize];
  LocaleFormat(T_FMT, tfmt);
  const struct {
    const char *format;
    bool complete;
  } attempts[] = {{tfmt, true},         {"%H:%M:%S", true}, {"%I:%M:%S %p", false},
                  {"%H:%M", true},      {"%I:%M %p", false}, {tfmt, false}};
  for (const auto &a : attempts) {
    const char *pos = reader(text, a.format, tm);
    if (pos != nullptr && (!a.complete || Complete(pos))) return pos;
  }
  return nullptr;
}

/* First format of the list that reads the text. */
const char *FirstThatReads(const char *text, struct tm *tm, const char *const *formats, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const char *pos = qzstrptime(text, formats[i], tm);
    if (pos != nullptr) return pos;
  }
  return nullptr;
}

/* Each of `dates` joined with `time`, tried in turn. */
const char *FirstJoinedThatReads(const char *text, struct tm *tm, const char *const *dates, size_t n,
                                 const char *time) {
  char joined[kFormatSize];
  for (size_t i = 0; i < n; ++i) {
    if (!Join(joined, dates[i], time)) continue;
    const char *pos = qzstrptime(text, joined, tm);
    if (pos != nullptr) return pos;
  }
  return nullptr;
}

#define COUNT(a) (sizeof(a) / sizeof((a)[0]))

const char *const kMonthNameDates[] = {"%h %d %Y", "%h %d %y", "%h %d , %Y", "%h %d , %y"};
const char *const kStep8[] = {"%h %d %Y %H:%M:%S",   "%h %d %y %H:%M",     "%h %d %y %H:%M:%S",
                              "%h %d %y %H:%M",      "%h %d , %Y %H:%M:%S", "%h %d , %Y %H:%M",
                              "%h %d , %y %H:%M:%S", "%h %d , %y %H:%M"};
const char *const kStep9[] = {"%h %d %Y %I:%M:%S %p",   "%h %d %Y %I:%M %p",
                              "%h %d %y %I:%M:%S %p",   "%h %d %y %I:%M %p",
                              "%h %d , %Y %I:%M:%S %p", "%h %d , %Y %I:%M %p",
                              "%h %d , %y %I:%M:%S %p", "%h %d , %y %I:%M %p"};
const char *const kStep12[] = {"%A , %B %d , %Y %I:%M:%S %p"};
const char *const kStep13[] = {"%d %b %Y %H:%M:%S%p", "%d %b %Y %H:%M:%S %p", "%d %b %Y %H:%M:%S",
                               "%d %b %Y %H:%M%p",    "%d %b %Y %H:%M %p",    "%d %b %Y %H:%M",
                               "%d %b %Y %H%p",       "%d %b %y%p",           "%d %b %Y%p"};
const char *const kStep14[] = {"%D %H:%M:%S %p", "%D %H:%M:%S%p", "%D %H:%M:%S", "%D %H:%M %p",
                               "%D %H:%M%p",     "%D %H:%M",      "%D %H%p",     "%D %I:%M:%S %p",
                               "%D %I:%M:%S%p",  "%D %I:%M:%S",   "%D %I:%M %p", "%D %I:%M%p",
                               "%D %I:%M",       "%D %I%p",       "%D%p"};

/* The attempts of ParseDateTime on one text: the position after the text a
 * format read, or null. */
const char *TryDateTimeFormats(const char *text, struct tm *tm) {
  char dfmt[kFormatSize], tfmt[kFormatSize], dtfmt[kFormatSize], joined[kFormatSize];
  LocaleFormat(D_FMT, dfmt);
  LocaleFormat(T_FMT, tfmt);
  LocaleFormat(D_T_FMT, dtfmt);
  const char *pos;

  /* 1, 2: the configured and the locale's date-and-time formats. */
  const char *configured = DateEnvValue(DateInfo().dateEnvVar);
  if (configured != nullptr && (pos = qzstrptime(text, configured, tm)) != nullptr && Complete(pos))
    return pos;
  if ((pos = qzstrptime(text, dtfmt, tm)) != nullptr && Complete(pos)) return pos;

  /* 3: the locale's date, then a time in what remains. */
  if ((pos = qzstrptime(text, dfmt, tm)) != nullptr) {
    if (*pos == '\0') return pos;
    const char *rest = ParseTimeOnly(pos, tm);
    if (rest != nullptr) return rest;
  }

  /* 4, 5: the locale's date with a time. */
  const char *const step4[] = {"%I:%M:%S %p", "%p %I:%M:%S", tfmt};
  for (const char *time : step4)
    if (Join(joined, dfmt, time) && (pos = qzstrptime(text, joined, tm)) != nullptr) return pos;

  /* 6, 7: numeric year first. */
  if ((pos = qzstrptime(text, "%y/%m/%d %H:%M:%S", tm)) != nullptr) return pos;
  if ((pos = qzstrptime(text, "%y %m %d %H:%M:%S", tm)) != nullptr) return pos;

  /* 8: month names with a 24-hour time, kept only when nothing follows. */
  pos = FirstThatReads(text, tm, kStep8, COUNT(kStep8));
  if (pos != nullptr && Complete(pos)) return pos;

  /* 9, 10: month names with a 12-hour time or the locale's time. */
  if ((pos = FirstThatReads(text, tm, kStep9, COUNT(kStep9))) != nullptr) return pos;
  if ((pos = FirstJoinedThatReads(text, tm, kMonthNameDates, COUNT(kMonthNameDates), tfmt)) != nullptr)
    return pos;

  /* 11: dates alone, at midnight. */
  tm->tm_sec = tm->tm_min = tm->tm_hour = 0;
  if ((pos = qzstrptime(text, dfmt, tm)) != nullptr) return pos;
  if ((pos = FirstThatReads(text, tm, kMonthNameDates, COUNT(kMonthNameDates))) != nullptr) return pos;

  /* 12 to 14: long forms, day-month-year forms, %D forms. */
  if ((pos = FirstThatReads(text, tm, kStep12, COUNT(kStep12))) != nullptr) return pos;
  if ((pos = FirstThatReads(text, tm, kStep13, COUNT(kStep13))) != nullptr) return pos;
  return FirstThatReads(text, tm, kStep14, COUNT(kStep14));
}

/* Reads an integer as sscanf's %d would (white space, sign, digits); false
 * without digits or beyond 32 bits. */
bool ReadInt(const char **text, int64_t *value) {
  const char *p = *text;
  while (isspace(static_cast<unsigned char>(*p))) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  if (!isdigit(static_cast<unsigned char>(*p))) return false;
  int64_t v = 0;
  while (isdigit(static_cast<unsigned char>(*p))) {
    v = v * 10 + (*p++ - '0');
    if (v > INT32_MAX + int64_t{1}) return false;
  }
  v = negative ? -v : v;
  if (v > INT32_MAX) return false;
  *value = v;
  *text = p;
  return true;
}

/* The leading decimal number as atoi reads it, saturated to 32 bits. */
int64_t LeadingNumber(const char *text) {
  const char *p = text;
  while (isspace(static_cast<unsigned char>(*p))) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  int64_t v = 0;
  while (isdigit(static_cast<unsigned char>(*p)) && v <= INT32_MAX) v = v * 10 + (*p++ - '0');
  return negative ? -v : v;
}

/* Local time now with the clock at midnight (all zero when unknown). */
void Today(struct tm *tm) {
  memset(tm, 0, sizeof *tm);
  QZTimestamp now = OSNow(nullptr);
  OSLocalTime(&now, tm);
  tm->tm_hour = tm->tm_min = tm->tm_sec = 0;
}

/* The instant the wall-clock time of `tm` names in the process's zone, by
 * the zone's rules alone: what was read before plays no part (the C
 * library's mktime answers an hour the zone repeats or skips from its
 * previous call). */
bool SettleWallClock(const struct tm &tm, int64_t *instant) {
  return qz::runtime::WallClockToInstant(nullptr, qz::runtime::WallClockAsUtc(tm), instant);
}

/* `tm` as the local time of `instant`. */
bool LocalTimeOf(int64_t instant, struct tm *tm) {
  if (instant < static_cast<int64_t>(std::numeric_limits<time_t>::min()) ||
      instant > static_cast<int64_t>(std::numeric_limits<time_t>::max()))
    return false;
  time_t t = static_cast<time_t>(instant);
  return localtime_r(&t, tm) != nullptr;
}

/* An instant as a time value (-1 beyond 32 bits); false when negative. */
bool ToTimeValue(int64_t instant, QZTimestamp *value) {
  QZTimestamp t = instant < -1 || instant > INT32_MAX ? -1 : static_cast<QZTimestamp>(instant);
  if (value != nullptr) *value = t;
  return t >= 0;
}

/* ParseDateTime with the instant the text names: a number of seconds as
 * it is written, a wall-clock time settled in the process's zone. */
int ReadDateTime(const char *text, struct tm *tm, int64_t *instant) {
  if (text == nullptr || tm == nullptr || InitDateTimeInfo() != 0) return 0;
  const char *pos;
  /* A text that no format reads is read again without a leading weekday
   * name (as often as one leads). */
  for (;;) {
    pos = TryDateTimeFormats(text, tm);
    const char *rest;
    if (pos != nullptr || !StripLeadWeekday(text, &rest)) break;
    text = rest;
  }
  if (AllDigits(text)) {
    int64_t seconds;
    if (!DigitsValue(text, INT32_MAX, &seconds)) return 0;
    if (!LocalTimeOf(seconds, tm)) return 0;
    *instant = seconds;
    return 1;
  }
  if (pos == nullptr || !Complete(pos)) return 0;
  if (SettleWallClock(*tm, instant)) LocalTimeOf(*instant, tm);
  else *instant = -1;
  return 1;
}

}  // namespace

const char *ParseTimeOnly(const char *text, struct tm *tm) {
  if (text == nullptr || tm == nullptr || InitDateTimeInfo() != 0) return nullptr;
  return TryTimeFormats(text, tm, qzstrptime);
}

const char *ParseTimeOfDayOnly(const char *text, struct tm *tm) {
  if (text == nullptr || tm == nullptr || InitDateTimeInfo() != 0) return nullptr;
  const char *pos = TryTimeFormats(text, tm, qzstrptimeofday);
  if (AllDigits(text)) {
    /* The seconds within a UTC day: the remainder is taken digit by digit,
     * so any length of digits is read. */
    int64_t rem = 0;
    for (const char *p = text; *p != '\0'; ++p) rem = (rem * 10 + (*p - '0')) % 86400;
    tm->tm_hour = static_cast<int>(rem / 3600);
    tm->tm_min = static_cast<int>(rem / 60 % 60);
    tm->tm_sec = static_cast<int>(rem % 60);
    pos = text + strlen(text);
  }
  if (pos == nullptr || !Complete(pos)) return nullptr;
  return pos;
}

int StripLeadWeekday(const char *text, const char **rest) {
  if (rest != nullptr) *rest = nullptr;
  if (text == nullptr || InitDateTimeInfo() != 0) return 0;
  const DateTimeInfo &info = DateInfo();
  const char *p = text;
  while (*p == ' ' || *p == '\t') ++p;
  size_t available = strlen(p);
  for (const char *const *names : {info.week, info.weekAbrv}) {
    for (int i = 0; i < 7; ++i) {
      size_t len = strlen(names[i]);
      if (len == 0 || len > available || mbstrnicmp(p, names[i], len) != 0) continue;
      p += len;
      while (*p == ' ' || *p == '\t' || *p == ',') ++p;
      if (rest != nullptr) *rest = p;
      return 1;
    }
  }
  return 0;
}

int ParseDateTime(const char *text, struct tm *tm) {
  int64_t instant;
  return ReadDateTime(text, tm, &instant);
}

int ConvertTimeValue(const char *text, int timeToday, QZTimestamp *value, int *isDuration) {
  if (value != nullptr) *value = 0;
  if (isDuration != nullptr) *isDuration = 0;
  if (text == nullptr) return 0;
  struct tm record;
  Today(&record);
  int64_t instant;
  if (ReadDateTime(text, &record, &instant)) return ToTimeValue(instant, value) ? 1 : 0;
  if (timeToday) {
    Today(&record);
    const char *pos = ParseTimeOnly(text, &record);
    if (pos == nullptr || !Complete(pos) || !SettleWallClock(record, &instant)) return 0;
    return ToTimeValue(instant, value) ? 1 : 0;
  }
  /* Hours[:minutes[:seconds]] as a duration. */
  const char *p = text;
  int64_t parts[3] = {0, 0, 0};
  if (!ReadInt(&p, &parts[0])) return 0;
  for (int i = 1; i < 3 && *p == ':'; ++i) {
    const char *q = p + 1;
    if (!ReadInt(&q, &parts[i])) break;
    p = q;
  }
  if (!Complete(p)) return 0;
  int64_t total = parts[0] * 3600 + parts[1] * 60 + parts[2];
  if (total < INT32_MIN || total > INT32_MAX) return 0;
  if (value != nullptr) *value = static_cast<QZTimestamp>(total);
  if (isDuration != nullptr) *isDuration = 1;
  return 1;
}

int ConvertTimeOfDayValue(const char *text, QZLong32 *seconds) {
  if (seconds != nullptr) *seconds = 0;
  if (text == nullptr) return 0;
  struct tm record;
  memset(&record, 0, sizeof record);
  if (ParseTimeOfDayOnly(text, &record) == nullptr && !ParseDateTime(text, &record)) return 0;
  QZLong32 value = LeadingNumber(text) >= 86400
                       ? 86399
                       : record.tm_hour * 3600 + record.tm_min * 60 + record.tm_sec;
  if (seconds != nullptr) *seconds = value;
  return 1;
}

/* ---- dates alone ---- */

bool parsedate(const char *text, const char *format, QZDateStruct *date) {
  struct tm tm;
  memset(&tm, 0, sizeof tm);
  const char *end = strptime(text, format, &tm);
  if (end == nullptr || *end != '\0') return false;
  QZDateStruct d = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
  if (!ValidateDate(&d)) return false;
  *date = d;
  return true;
}

bool xparsedate(int cutoffYear, const char *text, QZDateStruct *date) {
  /* Two-digit years follow the C library's rule (69..99 are 19xx, 00..68
   * are 20xx); the cut-off is carried for callers that place them. */
  (void)cutoffYear;
  static const char *const kFormats[] = {"%x",         "%m/%d/%Y", "%m/%d/%y",       "%y/%m/%d",
                                         "%Y/%m/%d",   "%Y-%m-%d", "%y %m %d",       "%Y %m %d",
                                         "%h %d %Y",   "%h %d , %Y", "%h %d %y",     "%A , %B %d , %Y",
                                         "%B %d , %Y", "%d %b %Y", "%D"};
  for (const char *format : kFormats)
    if (parsedate(text, format, date)) return true;
  return false;
}

int ConvertDateStringToJD(int cutoffYear, const char *text, QZDate *jd) {
  if (jd != nullptr) *jd = 0;
  int rc = InitDateTimeInfo();
  if (rc != 0) return rc;
  if (text == nullptr) return 0;
  if (cutoffYear == -1) cutoffYear = DateInfo().defaultTwoDigitYearCutoff;
  QZDateStruct date;
  if (xparsedate(cutoffYear, text, &date)) {
    QZDate value;
    DateToJulianDate(&date, &value);
    if (jd != nullptr) *jd = value;
    return 0;
  }
  /* A plain day number. */
  const char *p = text;
  while (isspace(static_cast<unsigned char>(*p))) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  if (!isdigit(static_cast<unsigned char>(*p))) return QZ_DATE_ERR_BAD_DATE;
  int64_t v = 0;
  bool tooLarge = false;
  while (isdigit(static_cast<unsigned char>(*p))) {
    if (v <= INT32_MAX) v = v * 10 + (*p - '0');
    ++p;
  }
  if (negative) v = -v;
  if (v > INT32_MAX) v = INT32_MAX, tooLarge = true;
  if (v < INT32_MIN) v = INT32_MIN, tooLarge = true;
  if (jd != nullptr) *jd = static_cast<QZDate>(v);
  while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
  return *p == '\0' && !tooLarge ? 0 : QZ_DATE_ERR_BAD_DATE;
}
