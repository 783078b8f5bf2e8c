/*
 * The kit's own format-driven readers of dates, times and times of day.
 *
 * Unlike the C library's strptime, every letter of the format is a
 * conversion whether or not a '%' stands before it, month and weekday names
 * come from the set-up table, numbers have no fixed width beyond a safety
 * limit, and a text may stop before the format does (the fields not reached
 * keep the caller's values).
 */
#include <ctype.h>
#include <string.h>

#include "runtime/codeset.h"
#include "runtime/date_time.h"

namespace {

/* Bytes of the character at `p`, never past the end of the text (a cut
 * multibyte character at the end counts only its bytes). */
int CharStep(const char *p) {
  int n = mbbytesinchar(p);
  if (n <= 0) n = 1;
  return static_cast<int>(strnlen(p, static_cast<size_t>(n)));
}

/* The format being walked. %D, %T and %X stand for longer formats: the
 * expansion is walked first, then the rest of the format after the letter,
 * so no copy of the format is made whatever its length. */
class FormatCursor {
 public:
  explicit FormatCursor(const char *format) : cur_(format) {}
  char Peek() const { return *cur_; }
  const char *Here() const { return cur_; }
  bool AtEnd() const { return *cur_ == '\0'; }
  void Step() {
    cur_ += CharStep(cur_);
    Settle();
  }
  void Advance(const char *to) {
    cur_ = to;
    Settle();
  }
  void SkipSpaces() {
    for (;;) {
      while (*cur_ == ' ') ++cur_;
      if (*cur_ != '\0' || rest_ == nullptr) return;
      Settle();
    }
  }
  /* Replaces the letter under the cursor by `expansion`. */
  void Expand(const char *expansion) {
    rest_ = cur_ + 1;
    cur_ = expansion;
  }

 private:
  void Settle() {
    if (*cur_ == '\0' && rest_ != nullptr) {
      cur_ = rest_;
      rest_ = nullptr;
    }
  }
  const char *cur_;
  const char *rest_ = nullptr;
};

const char *SkipBlanks(const char *p) {
  while (*p == ' ') ++p;
  return p;
}

bool OnlySpaces(const char *p) { return *SkipBlanks(p) == '\0'; }

/* Reads a run of decimal digits: the value, or -1 without any digit. A run
 * longer than the width limit cannot be read (`*tooLong`). */
int ReadNumber(const char **text, bool *tooLong) {
  const char *p = *text;
  int value = 0;
  int digits = 0;
  *tooLong = false;
  while (isdigit(static_cast<unsigned char>(*p))) {
    if (digits == QZ_STRPTIME_NUMBER_WIDTH) {
      *tooLong = true;
      return -1;
    }
    value = value * 10 + (*p - '0');
    ++digits;
    ++p;
  }
  *text = p;
  return digits == 0 ? -1 : value;
}

/* Reads a number within lo..hi; false when there is none or it is outside. */
bool ReadRanged(const char **text, int lo, int hi, int *out) {
  bool tooLong;
  int v = ReadNumber(text, &tooLong);
  if (tooLong || v < lo || v > hi) return false;
  *out = v;
  return true;
}

/* Compares the start of `text` with a non-empty name, without regard to case
 * and over the name's length. */
bool StartsWithName(const char *text, const char *name) {
  size_t len = strlen(name);
  return len > 0 && strlen(text) >= len && mbstrnicmp(text, name, len) == 0;
}

/* Index of the first of `count` names the text starts with, or -1. */
int MatchName(const char *text, const char *const *names, int count) {
  for (int i = 0; i < count; ++i)
    if (StartsWithName(text, names[i])) return i;
  return -1;
}

/* When decimal digits follow a '.' in the format, the dot and the digits are
 * passed over; returns the position after them, or null. */
const char *DotWithDigits(const char *format) {
  const char *p = format + 1;
  if (!isdigit(static_cast<unsigned char>(*p))) return nullptr;
  while (isdigit(static_cast<unsigned char>(*p))) ++p;
  return p;
}

/* The next character of the text must equal the format character at `f`. */
bool MatchLiteral(const char **text, const char *f) {
  int n = CharStep(f);
  if (n == 0 || strncmp(*text, f, static_cast<size_t>(n)) != 0) return false;
  *text += n;
  return true;
}

enum Meridian { kNone, kAM, kPM };

/* Reads the AM or PM string. */
bool ReadMeridian(const char **text, Meridian *mark) {
  const DateTimeInfo &info = DateInfo();
  if (StartsWithName(*text, info.morningTime)) {
    *mark = kAM;
    *text += strlen(info.morningTime);
    return true;
  }
  if (StartsWithName(*text, info.afternoonTime)) {
    *mark = kPM;
    *text += strlen(info.afternoonTime);
    return true;
  }
  return false;
}

}  // namespace

const char *qzstrptime(const char *text, const char *format, struct tm *tm) {
  if (InitDateTimeInfo() != 0) return nullptr;
  if (text == nullptr || format == nullptr || tm == nullptr || OnlySpaces(text)) return nullptr;
  const DateTimeInfo &info = DateInfo();
  struct tm w = *tm;
  Meridian mark = kNone;

  const char *t = SkipBlanks(text);
  FormatCursor f(format);
  f.SkipSpaces();
  while (!f.AtEnd()) {
    char c = f.Peek();
    bool stepped = false; /* the conversion moved the cursor itself */
    t = SkipBlanks(t);
    switch (c) {
      case '%':
        break;
      case '.': {
        const char *after = DotWithDigits(f.Here());
        if (after != nullptr) {
          f.Advance(after);
          stepped = true;
        } else if (*t == '.') {
          ++t;
        } else {
          return nullptr;
        }
        break;
      }
      case 'A':
      case 'a': {
        const char *const *names = c == 'A' ? info.week : info.weekAbrv;
        int i = MatchName(t, names, 7);
        if (i >= 0) {
          w.tm_wday = i;
          t += strlen(names[i]);
        }
        break;
      }
      case 'B':
      case 'b':
      case 'h': {
        int i = MatchName(t, info.months, 12);
        const char *name = i >= 0 ? info.months[i] : nullptr;
        if (i < 0) {
          i = MatchName(t, info.monthsAbrev, 12);
          if (i < 0) return nullptr;
          name = info.monthsAbrev[i];
        }
        w.tm_mon = i;
        t += strlen(name);
        break;
      }
      case 'D':
        f.Expand(info.monthbday ? "%m/%d/%y" : "%d/%m/%y");
        stepped = true;
        break;
      case 'T':
      case 'X':
        f.Expand("%H:%M:%S");
        stepped = true;
        break;
      case 'H':
      case 'k':
        if (!ReadRanged(&t, 0, 23, &w.tm_hour)) return nullptr;
        break;
      case 'I':
      case 'l':
        if (!ReadRanged(&t, 0, 12, &w.tm_hour)) return nullptr;
        break;
      case 'M':
        if (!ReadRanged(&t, 0, 59, &w.tm_min)) return nullptr;
        break;
      case 'S':
        if (!ReadRanged(&t, 0, 59, &w.tm_sec)) return nullptr;
        break;
      case 'Y':
      case 'y': {
        bool tooLong;
        int v = ReadNumber(&t, &tooLong);
        if (tooLong || v < 0) return nullptr;
        int year = v > 100 ? v : (v <= 38 ? 2000 + v : 1900 + v);
        w.tm_year = year - 1900;
        break;
      }
      case 'd':
      case 'e': {
        bool tooLong;
        int v = ReadNumber(&t, &tooLong);
        if (tooLong) return nullptr;
        w.tm_mday = v; /* checked at the end */
        break;
      }
      case 'j':
        if (!ReadRanged(&t, 0, 365, &w.tm_yday)) return nullptr;
        break;
      case 'm': {
        int v;
        if (!ReadRanged(&t, 1, 12, &v)) return nullptr;
        w.tm_mon = v - 1;
        break;
      }
      case 'w': {
        int v;
        if (!ReadRanged(&t, 1, 7, &v)) return nullptr;
        w.tm_wday = v - 1;
        break;
      }
      case 'p':
        if (!ReadMeridian(&t, &mark)) return nullptr;
        break;
      default:
        if (!MatchLiteral(&t, f.Here())) return nullptr;
        break;
    }
    t = SkipBlanks(t);
    if (!stepped) f.Step();
    f.SkipSpaces();
    if (*t == '\0') break;
  }

  if (w.tm_mon < 0 || w.tm_mon > 11) return nullptr;
  if (w.tm_mday < 1 || w.tm_mday > QzDayInMonth(w.tm_year, w.tm_mon)) return nullptr;
  if (mark == kAM) {
    if (w.tm_hour > 12) return nullptr;
    if (w.tm_hour == 12) w.tm_hour = 0;
  } else if (mark == kPM && w.tm_hour <= 11) {
    w.tm_hour += 12;
  }
  tm->tm_sec = w.tm_sec;
  tm->tm_min = w.tm_min;
  tm->tm_hour = w.tm_hour;
  tm->tm_mday = w.tm_mday;
  tm->tm_mon = w.tm_mon;
  tm->tm_year = w.tm_year;
  tm->tm_wday = w.tm_wday;
  tm->tm_yday = w.tm_yday;
  return t;
}

const char *qzstrptimeofday(const char *text, const char *format, struct tm *tm) {
  if (InitDateTimeInfo() != 0) return nullptr;
  if (text == nullptr || format == nullptr || tm == nullptr || OnlySpaces(text)) return nullptr;
  int sec = tm->tm_sec, min = tm->tm_min, hour = tm->tm_hour;

  const char *t = SkipBlanks(text);
  FormatCursor f(format);
  f.SkipSpaces();
  while (!f.AtEnd()) {
    char c = f.Peek();
    bool stepped = false;
    t = SkipBlanks(t);
    switch (c) {
      case '%':
        break;
      case '.': {
        const char *after = DotWithDigits(f.Here());
        if (after != nullptr) {
          f.Advance(after);
          stepped = true;
        } else if (*t == '.') {
          ++t;
        } else {
          return nullptr;
        }
        break;
      }
      case 'T':
      case 'X':
        f.Expand("%H:%M:%S");
        stepped = true;
        break;
      case 'H':
      case 'k':
        if (!ReadRanged(&t, 0, 23, &hour)) return nullptr;
        break;
      case 'I':
      case 'l':
        if (!ReadRanged(&t, 0, 12, &hour)) return nullptr;
        break;
      case 'M':
        if (!ReadRanged(&t, 0, 59, &min)) return nullptr;
        break;
      case 'S':
        if (!ReadRanged(&t, 0, 59, &sec)) return nullptr;
        break;
      case 'p': {
        Meridian mark = kNone;
        if (!ReadMeridian(&t, &mark)) return nullptr;
        if (mark == kAM) {
          if (hour > 12) return nullptr;
          if (hour == 12) hour = 0;
        } else if (hour <= 11) {
          hour += 12;
        }
        break;
      }
      default:
        if (!ispunct(static_cast<unsigned char>(c)) || !MatchLiteral(&t, f.Here())) return nullptr;
        break;
    }
    t = SkipBlanks(t);
    if (!stepped) f.Step();
    f.SkipSpaces();
    if (*t == '\0') break;
  }

  memset(tm, 0, sizeof *tm);
  tm->tm_sec = sec;
  tm->tm_min = min;
  tm->tm_hour = hour;
  return t;
}
