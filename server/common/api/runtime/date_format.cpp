/*
 * Formatting of dates and times: broken-down times through strftime with
 * the formats of the QZDATE, QZDATEONLY and QZTIMEONLY variables, day numbers
 * through the kit's own date-output format (which also writes dates before
 * year 1 and before 1900), and ISO 8601 date strings.
 */
#include <langinfo.h>
#include <stdio.h>
#include <string.h>

#include "runtime/codeset.h"
#include "runtime/date_time.h"

using qz::runtime::DateEnvValue;

namespace {

/* Writes through strftime; a text that does not fit leaves the empty text. */
void Strftime(char *buffer, size_t size, const char *format, const struct tm *tm) {
  if (buffer == nullptr || size == 0) return;
  // The caller's buffer is left exactly as it was when the date settings cannot be loaded; only
  // the paths below write the empty text.
  if (InitDateTimeInfo() != 0) return;
  if (tm == nullptr) {
    buffer[0] = '\0';
    return;
  }
  if (strftime(buffer, size, format, tm) == 0) buffer[0] = '\0';
}

const char *EnvOr(const char *name, const char *fallback) {
  const char *v = DateEnvValue(name);
  return v != nullptr ? v : fallback;
}

/* Appends to a caller's buffer of `size` bytes, always leaving a NUL and
 * never splitting a character. */
class BoundedText {
 public:
  // The size must be at least 1, since the NUL is written at once. From then on len_ stays at most
  // size_ - 1, so the room computed in Append cannot wrap below zero.
  BoundedText(char *buffer, size_t size) : buf_(buffer), size_(size) { buf_[0] = '\0'; }
  void Append(const char *text, size_t length) {
    size_t room = size_ - 1 - len_;
    if (length > room) length = static_cast<size_t>(mbidx(text, static_cast<int>(room)));
    memcpy(buf_ + len_, text, length);
    len_ += length;
    buf_[len_] = '\0';
  }
  void Append(const char *text) { Append(text, strlen(text)); }
  /* snprintf bounded by the room left. */
  template <typename... Args>
  void Printf(const char *format, Args... args) {
    size_t room = size_ - len_;
    int n = snprintf(buf_ + len_, room, format, args...);
    if (n < 0) {
      buf_[len_] = '\0';
      return;
    }
    // snprintf returns the untruncated length, so a cut text advances only by what was stored.
    // With room 4 and "2024", n is 4 but three digits and the NUL were written, so len_ grows by
    // 3.
    len_ += static_cast<size_t>(n) < room ? static_cast<size_t>(n) : room - 1;
  }

 private:
  char *buf_;
  size_t size_;
  size_t len_ = 0;
};

/* Widths above this are taken as this (the text is bounded anyway). */
constexpr int kMaxWidth = 255;

int DayOfYear(const QZDateStruct &date) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int day = date.day;
  // Adds the full months before the given one: 1 March of a leap year is 1 + 31 + 29 = 61. The
  // bound on 12 keeps a bad month inside the table.
  for (int m = 1; m < date.month && m <= 12; ++m) day += (m == 2 && IsLeapYear(&date)) ? 29 : kDays[m - 1];
  return day;
}

}  // namespace

// Parses what follows a '%' and returns the position after the conversion character. Flags may
// come in any order and repeat, the last one winning. The conversion is 0 at the end of the format
// or for a multibyte character, which the caller skips.
const char *fmtcode(const char *format, fmtflags *flags, int *conversion) {
  bool haveFill = false, haveWidth = false;
  flags->width = 1;
  flags->fill[0] = flags->fill[1] = '\0';
  const char *p = format;
  for (;;) {
    char c = *p;
    if (c == ' ') {
      flags->fill[0] = '\0';
      haveFill = true;
      ++p;
    } else if (c == '0') {
      // A zero counts as the fill only outside a run of width digits: "010d" gives fill '0' and
      // width 10.
      flags->fill[0] = '0';
      haveFill = true;
      ++p;
    } else if (c >= '1' && c <= '9') {
      int width = 0;
      while (*p >= '0' && *p <= '9') {
        // Growth stops once the width passes the limit, at 2559 at most, so a long digit run
        // cannot overflow; its remaining digits are still consumed.
        if (width <= kMaxWidth) width = width * 10 + (*p - '0');
        ++p;
      }
      flags->width = width > kMaxWidth ? kMaxWidth : width;
      haveWidth = true;
    } else if (c == '-' || c == '.' || c == 'E' || c == 'O') {
      ++p;
    } else {
      break;
    }
  }
  if (*p == '\0') {
    *conversion = 0;
    return p;
  }
  int n = mbbytesinchar(p);
  if (n <= 0) n = 1;
  *conversion = n == 1 ? static_cast<unsigned char>(*p) : 0;
  p += strnlen(p, static_cast<size_t>(n)); /* a cut character ends the format */

  // Defaults apply only where the format gave no width or fill of its own: day 5 becomes "05" with
  // %d, " 5" with %e and " 5" with "% d".
  int defWidth = 1;
  const char *defFill = "";
  switch (*conversion) {
    case 'e': defWidth = 2; break;
    case 'd': case 'm': case 'y': defWidth = 2; defFill = "0"; break;
    case 'Y': defWidth = 4; break;
    default: break;
  }
  if (!haveWidth) flags->width = defWidth;
  if (!haveFill) {
    flags->fill[0] = defFill[0];
    flags->fill[1] = '\0';
  }
  return p;
}

void FormatDate(char *buffer, size_t size, const struct tm *tm) {
  // DateInfo() is read while the arguments are built, before Strftime makes its own check, so the
  // settings must be loaded here first.
  if (InitDateTimeInfo() != 0) return;
  Strftime(buffer, size, EnvOr(DateInfo().dateOnlyEnv, "%x"), tm);
}

void FormatTime(char *buffer, int size, const struct tm *tm) {
  // A negative size has to be refused before the cast, which would turn it into a huge unsigned
  // one.
  if (size <= 0 || InitDateTimeInfo() != 0) return;
  Strftime(buffer, static_cast<size_t>(size), EnvOr(DateInfo().timeOnlyEnv, "%X"), tm);
}

void FormatDateTime(char *buffer, size_t size, const struct tm *tm) {
  if (InitDateTimeInfo() != 0) return;
  Strftime(buffer, size, EnvOr(DateInfo().dateEnvVar, "%x %X"), tm);
}

int ConvertJDToDateStrN(QZDate jd, char *buffer, size_t size) {
  int rc = InitDateTimeInfo();
  if (rc != 0) return rc;
  if (buffer == nullptr || size == 0) return 0;
  const DateTimeInfo &info = DateInfo();
  BoundedText out(buffer, size);
  const char *format = EnvOr(info.dateOnlyEnv, nullptr);
  if (format == nullptr) format = nl_langinfo(D_FMT);

  QZDateStruct date;
  JulianDateToDate(jd, &date);
  int weekday = GetWeekday(jd); /* 1 Sunday .. 7 Saturday */
  // Years are counted with a year 0, which is shown as 1 BC; year -43 is shown as 44.
  int shownYear = date.year < 1 ? 1 - date.year : date.year;
  int twoDigitYear = shownYear % 100;
  int month0 = date.month >= 1 && date.month <= 12 ? date.month - 1 : 0;
  bool wroteYear = false;

  const char *p = format;
  while (*p != '\0') {
    const char *pct = mbstrchr(p, '%');
    size_t literal = pct != nullptr ? static_cast<size_t>(pct - p) : strlen(p);
    out.Append(p, literal);
    if (pct == nullptr) break;
    fmtflags flags;
    int conversion;
    p = fmtcode(pct + 1, &flags, &conversion);
    char number[16];
    // Builds the printf format for numeric conversions: fill "0" and width 2 give "%02d", an empty
    // fill gives "%2d". The longest, "%0255d", fits easily.
    snprintf(number, sizeof number, "%%%.1s%dd", flags.fill, flags.width);
    switch (conversion) {
      case '%': out.Append("%"); break;
      case 'A': out.Append(info.week[weekday - 1]); break;
      case 'a': out.Append(info.weekAbrv[weekday - 1]); break;
      case 'B': out.Append(info.months[month0]); break;
      case 'b': case 'h': out.Append(info.monthsAbrev[month0]); break;
      case 'D':
        if (info.monthbday) out.Printf("%02d/%02d/%02d", date.month, date.day, twoDigitYear);
        else out.Printf("%02d/%02d/%02d", date.day, date.month, twoDigitYear);
        wroteYear = true;
        break;
      case 'd': case 'e': out.Printf(number, date.day); break;
      case 'j': out.Printf(number, DayOfYear(date)); break;
      case 'm': out.Printf(number, date.month); break;
      case 'n': out.Append("\n"); break;
      case 't': out.Append("\t"); break;
      // Turns Sunday-first numbering into Monday 1 to Sunday 7: Sunday is (1 + 5) % 7 + 1 = 7,
      // Monday (2 + 5) % 7 + 1 = 1.
      case 'u': out.Printf(number, (weekday + 5) % 7 + 1); break;
      case 'w': out.Printf(number, weekday - 1); break;
      case 'x':
        if (info.monthbday) out.Printf("%02d/%02d/%04d", date.month, date.day, shownYear);
        else out.Printf("%02d/%02d/%04d", date.day, date.month, shownYear);
        wroteYear = true;
        break;
      case 'Y': out.Printf(number, shownYear); wroteYear = true; break;
      case 'y': out.Printf(number, twoDigitYear); wroteYear = true; break;
      // Other conversions, such as the hour, write nothing.
      default: break;
    }
  }
  // The era goes once at the very end, wherever the year stood, and only if a year was written.
  if (wroteYear && date.year < 1) out.Append(" BC");
  return 0;
}

int ConvertJDToDateString(QZDate jd, char *buffer) {
  return ConvertJDToDateStrN(jd, buffer, QZ_DATE_STRING_SIZE);
}

int ConvertJDToISODateString(QZDate jd, char *buffer) {
  if (buffer == nullptr) return 0;
  QZDateStruct date;
  JulianDateToDate(jd, &date);
  // The year keeps its sign here instead of an era, and the precision counts digits only, so -43
  // gives "-0043", the form ConvertISODateStringToJD reads back.
  snprintf(buffer, QZ_ISO_DATE_STRING_SIZE, "%.4d-%.2d-%.2d", date.year, date.month, date.day);
  return 0;
}

int ConvertISODateStringToJD(const char *text, QZDate *jd) {
  if (text == nullptr) return QZ_DATE_ERR_BAD_ISO_DATE;
  const char *p = text;
  bool negative = *p == '-';
  if (negative) ++p;
  static const char kShape[] = "dddd-dd-dd";
  for (int i = 0; kShape[i] != '\0'; ++i) {
    bool ok = kShape[i] == 'd' ? (p[i] >= '0' && p[i] <= '9') : p[i] == '-';
    // Stopping at the first mismatch also stops at the NUL, so a short text is never read past its
    // end.
    if (!ok) return QZ_DATE_ERR_BAD_ISO_DATE;
  }
  auto digits = [p](int from, int count) {
    int v = 0;
    for (int i = 0; i < count; ++i) v = v * 10 + (p[from + i] - '0');
    return v;
  };
  QZDateStruct date;
  date.year = negative ? -digits(0, 4) : digits(0, 4);
  date.month = digits(5, 2);
  date.day = digits(8, 2);
  if (!ValidateDate(&date)) return QZ_DATE_ERR_BAD_DATE;
  // A null jd makes the call a pure check of the text.
  if (jd != nullptr) DateToJulianDate(&date, jd);
  return 0;
}
