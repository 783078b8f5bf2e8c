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

/* Whether a reader can start: the set-up table is ready and there is a text
 * with something in it besides blanks, a format and a record. */
bool CanRead(const char *text, const char *format, const struct tm *tm) {
  if (InitDateTimeInfo() != 0) return false;
  return text != nullptr && format != nullptr && tm != nullptr && !OnlySpaces(text);
}

/* What a reader made of one format letter. */
enum Outcome { kNotMine, kRead, kFailed };

/* The letters both readers share: '%' (passed over), '.', %T and %X, and the
 * hour, minute and second numbers. `*stepped` is set when the letter moved
 * the format cursor itself. */
Outcome ReadClockLetter(char c, const char **t, FormatCursor *f, bool *stepped, int *hour,
                        int *min, int *sec) {
  switch (c) {
    case '%': {
      /* The C library's flags and modifiers after a '%' ("%-d" of cs_CZ's
       * date format, "%Ey") shape output only: they are passed over. */
      const char *p = f->Here() + 1;
      while (*p != '\0' && strchr("-_0^#", *p) != nullptr) ++p;
      if ((*p == 'E' || *p == 'O') && isalpha(static_cast<unsigned char>(p[1]))) ++p;
      if (p != f->Here() + 1) {
        f->Advance(p);
        *stepped = true;
      }
      return kRead;
    }
    case '.': {
      const char *after = DotWithDigits(f->Here());
      if (after != nullptr) {
        f->Advance(after);
        *stepped = true;
      } else if (**t == '.') {
        ++*t;
      } else {
        return kFailed;
      }
      return kRead;
    }
    case 'T':
    case 'X':
      f->Expand("%H:%M:%S");
      *stepped = true;
      return kRead;
    case 'H':
    case 'k':
      return ReadRanged(t, 0, 23, hour) ? kRead : kFailed;
    case 'I':
    case 'l':
      return ReadRanged(t, 0, 12, hour) ? kRead : kFailed;
    case 'M':
      return ReadRanged(t, 0, 59, min) ? kRead : kFailed;
    case 'S':
      return ReadRanged(t, 0, 59, sec) ? kRead : kFailed;
    default:
      return kNotMine;
  }
}

/* Walks `format` over `text`, blanks skipped on both sides of every
 * letter, until either ends. `letter(c, &t, &f, &stepped)` reads one format
 * letter and returns false when the text does not match it. Returns the
 * text after what was read, or null. */
template <class Letter>
const char *WalkFormat(const char *text, const char *format, Letter letter) {
  const char *t = SkipBlanks(text);
  FormatCursor f(format);
  f.SkipSpaces();
  while (!f.AtEnd()) {
    bool stepped = false; /* the letter moved the cursor itself */
    t = SkipBlanks(t);
    if (!letter(f.Peek(), &t, &f, &stepped)) return nullptr;
    t = SkipBlanks(t);
    if (!stepped) f.Step();
    f.SkipSpaces();
    if (*t == '\0') break;
  }
  return t;
}

}  // namespace

const char *qzstrptime(const char *text, const char *format, struct tm *tm) {
  if (!CanRead(text, format, tm)) return nullptr;
  const DateTimeInfo &info = DateInfo();
  struct tm w = *tm;
  Meridian mark = kNone;

  auto letter = [&](char c, const char **t, FormatCursor *f, bool *stepped) {
    switch (ReadClockLetter(c, t, f, stepped, &w.tm_hour, &w.tm_min, &w.tm_sec)) {
      case kRead: return true;
      case kFailed: return false;
      case kNotMine: break;
    }
    switch (c) {
      case 'A':
      case 'a': {
        const char *const *names = c == 'A' ? info.week : info.weekAbrv;
        int i = MatchName(*t, names, 7);
        if (i >= 0) {
          w.tm_wday = i;
          *t += strlen(names[i]);
        }
        return true;
      }
      case 'B':
      case 'b':
      case 'h': {
        int i = MatchName(*t, info.months, 12);
        const char *name = i >= 0 ? info.months[i] : nullptr;
        if (i < 0) {
          i = MatchName(*t, info.monthsAbrev, 12);
          if (i < 0) return false;
          name = info.monthsAbrev[i];
        }
        w.tm_mon = i;
        *t += strlen(name);
        return true;
      }
      case 'D':
        f->Expand(info.monthbday ? "%m/%d/%y" : "%d/%m/%y");
        *stepped = true;
        return true;
      case 'Y':
      case 'y': {
        bool tooLong;
        int v = ReadNumber(t, &tooLong);
        if (tooLong || v < 0) return false;
        int year = v > 100 ? v : (v <= 38 ? 2000 + v : 1900 + v);
        w.tm_year = year - 1900;
        return true;
      }
      case 'd':
      case 'e': {
        bool tooLong;
        int v = ReadNumber(t, &tooLong);
        if (tooLong) return false;
        w.tm_mday = v; /* checked at the end */
        return true;
      }
      case 'j':
        return ReadRanged(t, 0, 365, &w.tm_yday);
      case 'm': {
        int v;
        if (!ReadRanged(t, 1, 12, &v)) return false;
        w.tm_mon = v - 1;
        return true;
      }
      case 'w': {
        int v;
        if (!ReadRanged(t, 1, 7, &v)) return false;
        w.tm_wday = v - 1;
        return true;
      }
      case 'p':
        return ReadMeridian(t, &mark);
      default:
        return MatchLiteral(t, f->Here());
    }
  };
  const char *t = WalkFormat(text, format, letter);
  if (t == nullptr) return nullptr;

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
  if (!CanRead(text, format, tm)) return nullptr;
  int sec = tm->tm_sec, min = tm->tm_min, hour = tm->tm_hour;

  auto letter = [&](char c, const char **t, FormatCursor *f, bool *stepped) {
    switch (ReadClockLetter(c, t, f, stepped, &hour, &min, &sec)) {
      case kRead: return true;
      case kFailed: return false;
      case kNotMine: break;
    }
    if (c == 'p') {
      Meridian mark = kNone;
      if (!ReadMeridian(t, &mark)) return false;
      if (mark == kAM) {
        if (hour > 12) return false;
        if (hour == 12) hour = 0;
      } else if (hour <= 11) {
        hour += 12;
      }
      return true;
    }
    return ispunct(static_cast<unsigned char>(c)) && MatchLiteral(t, f->Here());
  };
  const char *t = WalkFormat(text, format, letter);
  if (t == nullptr) return nullptr;

  memset(tm, 0, sizeof *tm);
  tm->tm_sec = sec;
  tm->tm_min = min;
  tm->tm_hour = hour;
  return t;
}
