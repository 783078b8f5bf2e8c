/*
 * Reading of date, time and date-and-time texts for a named locale and time
 * zone through ICU.
 *
 * A reading tries a fixed series of strategies (kinds): a caller's pattern,
 * the locale's date and time formats in every pair of styles, variants of
 * their patterns (clock swapped, separators exchanged, Italian dots, era
 * appended), Japanese, Korean and Chinese patterns, and plain numbers. The
 * first strategy that yields a date wins.
 *
 * ICU calendars and date formats are costly to build, so each thread keeps
 * the ones it built, keyed by everything that makes them (pattern or styles,
 * locale, zone, calendar kind); an attempt works on a copy of the kept
 * calendar, and a kept format reads exactly as a fresh one, since every
 * parse works on a copy of the format's calendar.
 *
 * Everything goes through ICU's C interface, opened on first use: a reading
 * without ICU reads nothing.
 */
#include <ctype.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <atomic>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>

#include "qzapi_date.h"
#include "runtime/codeset.h"
#include "runtime/conv.h"
#include "runtime/icu_handles.h"
#include "runtime/icu_loader.h"
#include "runtime/locdate_icu.h"
#include "runtime/os_wrappers.h"
#include "runtime/zone_rules.h"

using qz::runtime::FillIcuText;
using qz::runtime::Icu;
using qz::runtime::IcuCalendarPtr;
using qz::runtime::IcuFormatPtr;
using qz::runtime::IcuFunctions;

namespace {

using Text = std::u16string;

/* ICU's functions, once an entry point has found ICU open. */
const IcuFunctions &Api() { return *Icu(); }

/* The working date before any strategy found one. */
constexpr UDate kNoDate = -999999999999999.0;

/* The zone texts are read in: an offset of 0 that no text names. A text
 * without a zone reads as its wall-clock time (counted as universal time),
 * which the system's rules of the caller's zone then settle; a text that
 * names a zone or an offset leaves the calendar in that zone, and its
 * instant stands as written. */
const char16_t kReadZone[] = u"" UCAL_UNKNOWN_ZONE_ID;
const char kReadZone8[] = UCAL_UNKNOWN_ZONE_ID;

constexpr UDateFormatStyle kFull = UDAT_FULL;
constexpr UDateFormatStyle kLong = UDAT_LONG;
constexpr UDateFormatStyle kMedium = UDAT_MEDIUM;
constexpr UDateFormatStyle kShort = UDAT_SHORT;
constexpr UDateFormatStyle kNone = UDAT_NONE;

/* Style pairs of kinds 3 to 14 (date style, time style). */
constexpr UDateFormatStyle kStylePairs[12][2] = {
    {kFull, kLong},   {kFull, kMedium},   {kFull, kShort},   {kLong, kLong},
    {kLong, kMedium}, {kLong, kShort},    {kMedium, kLong},  {kMedium, kMedium},
    {kMedium, kShort}, {kShort, kLong},   {kShort, kMedium}, {kShort, kShort}};
constexpr UDateFormatStyle kAllStyles[4] = {kFull, kLong, kMedium, kShort};
constexpr UDateFormatStyle kTimeStyles[3] = {kLong, kMedium, kShort};

/* Kinds of the readers' own: the locale's medium and short forms (date and
 * time, date alone, time alone), read strictly. */
constexpr int kOwnFormKinds = 100;
constexpr UDateFormatStyle kOwnForms[][2] = {{kMedium, kMedium}, {kMedium, kShort}, {kShort, kMedium},
                                             {kShort, kShort},   {kMedium, kNone},  {kShort, kNone},
                                             {kNone, kMedium},   {kNone, kShort}};
constexpr int kOwnFormCount = static_cast<int>(sizeof kOwnForms / sizeof kOwnForms[0]);

std::atomic<bool> gCacheEnabled{true};

/* A text as part of a cache key: its length, then its units. */
void AppendKey(std::string &key, const Text &t) {
  key += std::to_string(t.size());
  key += ':';
  key.append(reinterpret_cast<const char *>(t.data()), t.size() * sizeof(char16_t));
}

Text ZoneIdOf(const UCalendar *cal) {
  Text id;
  FillIcuText(id, [cal](UChar *b, int32_t c, UErrorCode *st) { return Api().ucal_getTimeZoneID(cal, b, c, st); });
  return id;
}

/* The format's own pattern; false for a format without one. */
bool PatternOf(const UDateFormat *fmt, Text &out) {
  return FillIcuText(out, [fmt](UChar *b, int32_t c, UErrorCode *st) {
    return Api().udat_toPattern(fmt, false, b, c, st);
  });
}

/* Reads the whole text from its start: a failure unless all of it but
 * trailing blanks was read. The text is read leniently (blanks, punctuation, numbers for
 * names), into a strict copy of the format's calendar: a field out of its
 * range (a month 31, a day 45, a second 2024) is refused, never rolled
 * over into another date. */
UDate Parse(const UDateFormat *fmt, const Text &text, UErrorCode &status, bool *exact = nullptr,
            double *wallOffset = nullptr) {
  if (U_FAILURE(status)) return 0;
  const IcuFunctions &icu = Api();
  IcuCalendarPtr cal(icu.ucal_clone(icu.udat_getCalendar(fmt), &status));
  if (U_FAILURE(status) || !cal) {
    if (U_SUCCESS(status)) status = U_MEMORY_ALLOCATION_ERROR;
    return 0;
  }
  icu.ucal_setAttribute(cal.get(), UCAL_LENIENT, 0);
  icu.ucal_clear(cal.get());
  int32_t pos = 0;
  icu.udat_parseCalendar(fmt, cal.get(), text.data(), static_cast<int32_t>(text.size()), &pos, &status);
  /* What is left after the date must be blank: a date read from the
   * start of a longer text ("Fri Jan  5 10" of a ctime text) is no
   * reading of that text. */
  while (U_SUCCESS(status) && pos > 0 && pos < static_cast<int32_t>(text.size()) &&
         (text[static_cast<size_t>(pos)] == u' ' || icu.u_isWhitespace(text[static_cast<size_t>(pos)])))
    ++pos;
  if (U_SUCCESS(status) && (pos == 0 || pos < static_cast<int32_t>(text.size()))) status = U_ILLEGAL_ARGUMENT_ERROR;
  if (U_FAILURE(status)) return 0;
  UDate d = icu.ucal_getMillis(cal.get(), &status);
  if (exact != nullptr) *exact = ZoneIdOf(cal.get()) != kReadZone;
  if (wallOffset != nullptr)
    *wallOffset = static_cast<double>(icu.ucal_get(cal.get(), UCAL_ZONE_OFFSET, &status)) +
                  icu.ucal_get(cal.get(), UCAL_DST_OFFSET, &status);
  return d;
}

/* ---- per-thread cache of date formats ---- */

/* Room for every format one reading that no strategy reads builds (some
 * hundred and ten, the strict ones of the locale's own forms with them),
 * so that such readings do not empty the cache each time. */
constexpr size_t kCacheLimit = 192;

struct FormatCache {
  std::unordered_map<std::string, IcuFormatPtr> formats;
  std::unordered_map<std::string, IcuCalendarPtr> calendars;
};
thread_local FormatCache tCache;

/* What one reading works with. */
struct Request {
  Text text;
  const char *text8;      /* the caller's text (for the number strategies) */
  const char *localeName; /* as the caller gave it */
  std::string locale;     /* the caller's locale, or ICU's default */
  const char *zoneId;     /* the zone whose rules settle a wall-clock time */
  struct tm *tm;
  UDate *date;            /* the text's wall-clock time, or the instant it names */
  bool *exact = nullptr;  /* set when the text named its zone or was a number of seconds */
  double *wallOffset = nullptr; /* that zone's offset at the instant, milliseconds */
};

/* The result of one strategy. */
struct Reading {
  UDate date = kNoDate;
  bool exact = false;
  double wallOffset = 0;
};

/* Formats are built for the locale, or for the Japanese imperial calendar. */
const char *FormatLocale(const Request &r, bool japanese) {
  return japanese ? "ja_JP@calendar=japanese" : r.locale.c_str();
}

/* The names of a format with plain blanks where the locale data has
 * no-break ones ("a.\u00A0m."): users type blanks, and the printers write
 * them. */
void PlainBlankSymbols(UDateFormat *fmt) {
  const IcuFunctions &icu = Api();
  for (UDateFormatSymbolType type : {UDAT_AM_PMS, UDAT_ERAS, UDAT_SHORT_MONTHS, UDAT_MONTHS}) {
    const int32_t count = icu.udat_countSymbols(fmt, type);
    for (int32_t i = 0; i < count; ++i) {
      Text name;
      if (!FillIcuText(name, [&](UChar *b, int32_t c, UErrorCode *st) {
            return icu.udat_getSymbols(fmt, type, i, b, c, st);
          }))
        continue;
      bool changed = false;
      for (char16_t &c : name)
        if (c == u'\u00A0' || c == u'\u202F') c = u' ', changed = true;
      if (!changed) continue;
      UErrorCode status = U_ZERO_ERROR;
      icu.udat_setSymbols(fmt, type, i, name.data(), static_cast<int32_t>(name.size()), &status);
    }
  }
}

/* A date format for a pattern or a pair of styles, with a copy of `cal`,
 * lenient; owned by the thread's cache (or by `owned` when caching is off).
 * Null when ICU cannot make it. */
UDateFormat *GetFormat(const Text *pattern, UDateFormatStyle dateStyle, UDateFormatStyle timeStyle,
                       const char *locale, const UCalendar *cal, bool japanese, IcuFormatPtr &owned,
                       bool lenient = true) {
  const IcuFunctions &icu = Api();
  std::string key;
  bool cache = gCacheEnabled.load(std::memory_order_relaxed);
  if (cache) {
    if (pattern != nullptr) {
      key = "P";
      AppendKey(key, *pattern);
    } else {
      key = "S" + std::to_string(dateStyle) + "/" + std::to_string(timeStyle);
    }
    key += '\x01';
    key += locale;
    key += '\x01';
    AppendKey(key, ZoneIdOf(cal));
    key += japanese ? "\x01J" : "\x01G";
    key += lenient ? "L" : "S";
    auto it = tCache.formats.find(key);
    if (it != tCache.formats.end()) return it->second.get();
  }
  UErrorCode status = U_ZERO_ERROR;
  IcuFormatPtr fmt(pattern != nullptr
                       ? icu.udat_open(UDAT_PATTERN, UDAT_PATTERN, locale, nullptr, 0, pattern->data(),
                                       static_cast<int32_t>(pattern->size()), &status)
                       : icu.udat_open(timeStyle, dateStyle, locale, nullptr, 0, nullptr, 0, &status));
  if (U_FAILURE(status)) fmt.reset();
  if (!fmt) return nullptr;
  icu.udat_setCalendar(fmt.get(), cal);
  icu.udat_setLenient(fmt.get(), lenient);
  PlainBlankSymbols(fmt.get());
  UDateFormat *result = fmt.get();
  if (cache) {
    if (tCache.formats.size() >= kCacheLimit) tCache.formats.clear();
    tCache.formats.emplace(std::move(key), std::move(fmt));
  } else {
    owned = std::move(fmt);
  }
  return result;
}

/* The pattern of the locale's format for a pair of styles. */
bool StylePattern(const Request &r, const UCalendar *cal, bool japanese, UDateFormatStyle dateStyle,
                  UDateFormatStyle timeStyle, Text &out) {
  IcuFormatPtr owned;
  UDateFormat *fmt =
      GetFormat(nullptr, dateStyle, timeStyle, FormatLocale(r, japanese), cal, japanese, owned);
  return fmt != nullptr && PatternOf(fmt, out);
}

/* Replaces every `from` outside quoted literals of a pattern by `to`. */
Text ReplaceOutsideQuotes(const Text &in, const Text &from, const Text &to) {
  Text out;
  bool quoted = false;
  for (size_t i = 0; i < in.size();) {
    char16_t c = in[i];
    if (c == u'\'') {
      quoted = !quoted;
      out += c;
      ++i;
    } else if (!quoted && in.compare(i, from.size(), from) == 0) {
      out += to;
      i += from.size();
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

bool ContainsOutsideQuotes(const Text &in, const Text &what) {
  return ReplaceOutsideQuotes(in, what, u"\uFFFF") != in;
}

/* Replaces every `from` by `to`, left to right. */
void ReplaceAll(Text &p, const Text &from, const Text &to) {
  for (size_t at = p.find(from); at != Text::npos; at = p.find(from, at + to.size()))
    p.replace(at, from.size(), to);
}

/* Blanks of a pattern made plain and single, the ends trimmed of white
 * space. Current locale data puts no-break spaces where older data had
 * blanks (before the AM/PM marker above all); they count as blanks here. */
Text SingleBlanks(Text p) {
  ReplaceAll(p, u"\u202F", u" ");
  ReplaceAll(p, u"\u00A0", u" ");
  while (p.find(u"  ") != Text::npos) ReplaceAll(p, u"  ", u" ");
  auto blank = [](char16_t c) { return c == u' ' || Api().u_isWhitespace(c); };
  size_t end = p.size();
  while (end > 0 && blank(p[end - 1])) --end;
  size_t begin = 0;
  while (begin < end && blank(p[begin])) ++begin;
  return p.substr(begin, end - begin);
}

bool AllDigits(const char *text) {
  for (const char *p = text; *p != '\0'; ++p)
    if (!isdigit(static_cast<unsigned char>(*p))) return false;
  return true;
}

/* The digits as a number, or -1 beyond 32 bits. */
int64_t DigitsValue(const char *text) {
  int64_t v = 0;
  for (const char *p = text; *p != '\0'; ++p) {
    v = v * 10 + (*p - '0');
    if (v > INT32_MAX) return -1;
  }
  return v;
}

bool LanguageIs(const Request &r, const char *language) {
  char buf[ULOC_LANG_CAPACITY];
  UErrorCode status = U_ZERO_ERROR;
  int32_t n = Api().uloc_getLanguage(r.locale.c_str(), buf, sizeof buf, &status);
  if (U_FAILURE(status) || n < 0 || n >= static_cast<int32_t>(sizeof buf)) return false;
  buf[n] = '\0';
  return strcmp(buf, language) == 0;
}

int GenericParse(const Request &r, int kind, bool japanese, const Text &pattern, const Text *extraPattern);

/* Nested attempt of kind 0 with `pattern`. */
bool TryPattern(const Request &r, bool japanese, const Text &pattern) {
  return GenericParse(r, 0, japanese, pattern, nullptr) == 1;
}

/* Reads the text with one format; a format that yields exactly 0 has its
 * own pattern tried, its blanks tidied and the AM/PM marker drawn to what
 * stands before it. Returns true when that nested attempt succeeded. */
bool ReadWithStyles(const Request &r, const UCalendar *cal, bool japanese, UDateFormatStyle dateStyle,
                    UDateFormatStyle timeStyle, Reading *working, UErrorCode &status) {
  IcuFormatPtr owned;
  UDateFormat *fmt =
      GetFormat(nullptr, dateStyle, timeStyle, FormatLocale(r, japanese), cal, japanese, owned);
  if (fmt == nullptr) return false;
  Reading read;
  read.date = Parse(fmt, r.text, status, &read.exact, &read.wallOffset);
  if (read.date != 0) {
    *working = read;
    return false;
  }
  Text p;
  if (!PatternOf(fmt, p)) return false;
  p = SingleBlanks(p);
  ReplaceAll(p, u" a", u"a");
  return TryPattern(r, japanese, p);
}

/* The locale's patterns with the clock swapped (12-hour and 24-hour). */
bool TrySwappedClock(const Request &r, const UCalendar *cal, bool japanese, bool timeOnly) {
  Text shortTime;
  if (!StylePattern(r, cal, japanese, kNone, kShort, shortTime)) return false;
  bool twelveHour = ContainsOutsideQuotes(shortTime, u"a");
  const UDateFormatStyle noDate[1] = {kNone};
  const UDateFormatStyle *dateStyles = timeOnly ? noDate : kAllStyles;
  int dateCount = timeOnly ? 1 : 4;
  for (int d = 0; d < dateCount; ++d) {
    for (UDateFormatStyle timeStyle : kTimeStyles) {
      Text p;
      if (!StylePattern(r, cal, japanese, dateStyles[d], timeStyle, p)) continue;
      if (twelveHour) {
        p = ReplaceOutsideQuotes(p, u"h", u"H");
        p = ReplaceOutsideQuotes(p, u"a", u"");
      } else {
        p = ReplaceOutsideQuotes(p, u"H", u"h");
        if (ContainsOutsideQuotes(p, u"ss")) p = ReplaceOutsideQuotes(p, u"ss", u"ss a");
        else p = ReplaceOutsideQuotes(p, u"mm", u"mm a");
      }
      if (TryPattern(r, japanese, SingleBlanks(p))) return true;
    }
  }
  return false;
}

/* The short date with its separator exchanged, with every time style. */
bool TrySeparators(const Request &r, const UCalendar *cal, bool japanese) {
  Text shortDate;
  if (!StylePattern(r, cal, japanese, kShort, kNone, shortDate)) return false;
  const char16_t *separator = shortDate.find(u'/') != Text::npos   ? u"/"
                              : shortDate.find(u'-') != Text::npos ? u"-"
                              : shortDate.find(u'.') != Text::npos ? u"."
                                                                   : nullptr;
  if (separator == nullptr) return false;
  for (const char16_t *substitute : {u"/", u"-", u"."}) {
    for (UDateFormatStyle timeStyle : kAllStyles) {
      Text p;
      if (!StylePattern(r, cal, japanese, kShort, timeStyle, p)) continue;
      Text changed = ReplaceOutsideQuotes(p, separator, substitute);
      if (changed == p) continue;
      if (TryPattern(r, japanese, changed)) return true;
    }
  }
  return false;
}

/* Italian texts written with dots between hours, minutes and seconds. */
bool TryItalianDots(const Request &r, const UCalendar *cal, bool japanese) {
  const char *name = r.localeName;
  if (name == nullptr || name[0] == '\0') return false;
  if (strcmp(name, "it") != 0 && strstr(name, "it_") == nullptr) return false;
  for (UDateFormatStyle dateStyle : kAllStyles) {
    for (UDateFormatStyle timeStyle : kAllStyles) {
      Text p;
      if (!StylePattern(r, cal, japanese, dateStyle, timeStyle, p)) continue;
      if (TryPattern(r, japanese, ReplaceOutsideQuotes(p, u":", u"."))) return true;
    }
  }
  return false;
}

/* Step 3 of an attempt: the strategy of `kind`. Returns 1 when a nested
 * attempt succeeded (its outputs stand), else 0 with `*working` set when the
 * strategy itself read a date. */
int RunStrategy(const Request &r, int kind, bool japanese, const Text &pattern, const Text *extraPattern,
                UCalendar *cal, Reading *working, UErrorCode &status) {
  auto readPattern = [&](const Text &p, bool lenient) {
    if (p.empty()) return; /* an empty pattern reads nothing */
    IcuFormatPtr owned;
    UDateFormat *fmt = GetFormat(&p, kNone, kNone, FormatLocale(r, japanese), cal, japanese, owned, lenient);
    if (fmt == nullptr) return;
    Reading read;
    read.date = Parse(fmt, r.text, status, &read.exact, &read.wallOffset);
    if (U_SUCCESS(status)) *working = read;
  };
  if (kind >= kOwnFormKinds && kind < kOwnFormKinds + kOwnFormCount) {
    /* The locale's own short and medium forms, read strictly, before any
     * lenient attempt can take the text for another date. */
    Text own;
    const UDateFormatStyle *styles = kOwnForms[kind - kOwnFormKinds];
    if (StylePattern(r, cal, japanese, styles[0], styles[1], own)) readPattern(SingleBlanks(own), false);
    return 0;
  }
  switch (kind) {
    case 0:
      readPattern(pattern, true);
      return 0;
    case 1:
      if (extraPattern != nullptr) readPattern(*extraPattern, true);
      return 0;
    case 15:
      if (!LanguageIs(r, "ja")) return 0;
      for (int k = 3; k <= 14; ++k)
        if (GenericParse(r, k, true, pattern, nullptr) == 1) return 1;
      return 0;
    case 16:
      return TrySwappedClock(r, cal, japanese, false) ? 1 : 0;
    case 17:
      return TrySeparators(r, cal, japanese) ? 1 : 0;
    case 18:
      return TryItalianDots(r, cal, japanese) ? 1 : 0;
    case 26:
      if (!LanguageIs(r, "ko")) return 0;
      if (TryPattern(r, japanese, u"yyyy-MM-dd a h:mm:ss")) return 1;
      return TryPattern(r, japanese, u"yyyy'\uB144' MM'\uC6D4' dd'\uC77C' EEEE a h:mm:ss") ? 1 : 0;
    case 27:
      if (!LanguageIs(r, "zh")) return 0;
      if (TryPattern(r, japanese, u"yyyy/MM/dd a hh:mm")) return 1;
      return TryPattern(r, japanese, u"yyyy'\u5E74'MM'\u6708'dd'\u65E5' a hh:mm:ss") ? 1 : 0;
    case 28:
      if (AllDigits(r.text8)) {
        int64_t seconds = DigitsValue(r.text8);
        long offset = 0;
        if (seconds >= 0 && qz::runtime::ZoneOffsetAt(r.zoneId, seconds, &offset)) {
          working->date = static_cast<UDate>(seconds) * 1000.0;
          working->exact = true;
          working->wallOffset = offset * 1000.0;
        }
      }
      return 0;
    case 29:
    case 30:
    case 31:
    case 32: {
      Text p;
      if (StylePattern(r, cal, japanese, kAllStyles[kind - 29], kNone, p) &&
          TryPattern(r, japanese, p + u" G"))
        return 1;
      return 0;
    }
    case 33:
      return TrySwappedClock(r, cal, japanese, true) ? 1 : 0;
    case 34:
      if (AllDigits(r.text8)) {
        int64_t day = DigitsValue(r.text8);
        if (day < 0) return 0;
        const IcuFunctions &icu = Api();
        icu.ucal_clear(cal);
        icu.ucal_set(cal, UCAL_JULIAN_DAY, static_cast<int32_t>(day));
        UDate t = icu.ucal_getMillis(cal, &status);
        if (U_SUCCESS(status) && t >= 0) working->date = t;
      }
      return 0;
    default:
      break;
  }
  if (kind >= 3 && kind <= 14)
    return ReadWithStyles(r, cal, japanese, kStylePairs[kind - 3][0], kStylePairs[kind - 3][1], working,
                          status)
               ? 1
               : 0;
  if (kind >= 19 && kind <= 22)
    return ReadWithStyles(r, cal, japanese, kAllStyles[kind - 19], kNone, working, status) ? 1 : 0;
  if (kind >= 23 && kind <= 25)
    return ReadWithStyles(r, cal, japanese, kNone, kTimeStyles[kind - 23], working, status) ? 1 : 0;
  return 0; /* kind 2 and above 34: nothing */
}

/* A lenient calendar for the request's locale (or the Japanese imperial
 * calendar) in the request's zone. Building one reads locale and zone
 * data, so each thread keeps one per locale, zone and calendar kind and
 * hands out copies. */
IcuCalendarPtr MakeCalendar(const Request &r, bool japanese) {
  const IcuFunctions &icu = Api();
  std::string key;
  bool cache = gCacheEnabled.load(std::memory_order_relaxed);
  if (cache) {
    /* The default zone takes part: an unknown ID stands for it. */
    Text defaultId;
    FillIcuText(defaultId, [&icu](UChar *b, int32_t c, UErrorCode *st) { return icu.ucal_getDefaultTimeZone(b, c, st); });
    key = std::string(kReadZone8) + '\x01';
    AppendKey(key, defaultId);
    key += '\x01';
    key += FormatLocale(r, japanese);
    auto it = tCache.calendars.find(key);
    if (it != tCache.calendars.end()) {
      UErrorCode status = U_ZERO_ERROR;
      IcuCalendarPtr copy(icu.ucal_clone(it->second.get(), &status));
      if (U_FAILURE(status)) copy.reset();
      return copy;
    }
  }
  IcuCalendarPtr cal(OpenZoneCalendar(kReadZone8, FormatLocale(r, japanese)));
  if (!cal) return nullptr;
  if (cache) {
    UErrorCode status = U_ZERO_ERROR;
    IcuCalendarPtr copy(icu.ucal_clone(cal.get(), &status));
    if (U_SUCCESS(status) && copy) {
      if (tCache.calendars.size() >= kCacheLimit) tCache.calendars.clear();
      tCache.calendars.emplace(std::move(key), std::move(copy));
    }
  }
  return cal;
}

/* The instant of a reading: as written, or its wall-clock time settled by
 * the system's rules of the request's zone. */
bool InstantOf(const Request &r, const Reading &read, int64_t *instant) {
  if (read.date == kNoDate) return false;
  const double seconds = std::floor(read.date / 1000.0);
  if (seconds < -9.0e15 || seconds > 9.0e15) return false;
  if (read.exact) {
    *instant = static_cast<int64_t>(seconds);
    return true;
  }
  return qz::runtime::WallClockToInstant(r.zoneId, static_cast<int64_t>(seconds), instant);
}

int GenericParse(const Request &r, int kind, bool japanese, const Text &pattern, const Text *extraPattern) {
  Reading working;
  IcuCalendarPtr cal = MakeCalendar(r, japanese);
  if (!cal) return 0;
  if (r.tm != nullptr) memset(r.tm, 0, sizeof *r.tm);
  UErrorCode status = U_ZERO_ERROR;
  if (RunStrategy(r, kind, japanese, pattern, extraPattern, cal.get(), &working, status) == 1) return 1;
  if (U_FAILURE(status)) return 0;
  if (r.date != nullptr) {
    if (working.date == kNoDate) return 0;
    *r.date = working.date;
    if (r.exact != nullptr) *r.exact = working.exact;
    if (r.wallOffset != nullptr) *r.wallOffset = working.wallOffset;
  }
  if (r.tm != nullptr) {
    int64_t instant;
    if (!InstantOf(r, working, &instant) || instant < 0 ||
        instant > static_cast<int64_t>(std::numeric_limits<time_t>::max()))
      return 0;
    time_t t = static_cast<time_t>(instant);
    if (localtime_r(&t, r.tm) == nullptr) return 0;
  }
  return 1;
}

/* Builds the request; false when the text cannot be converted. */
bool MakeRequest(Request &r, const char *text, const char *locale, const char *zone, bool utf8) {
  if (text == nullptr || !qz::runtime::IcuTextOf(r.text, text, utf8)) return false;
  r.text8 = text;
  r.localeName = locale;
  r.locale = locale != nullptr && locale[0] != '\0' ? locale : Api().uloc_getDefault();
  r.zoneId = zone;
  r.tm = nullptr;
  r.date = nullptr;
  return true;
}

/* The attempts of each reader, in order: the caller's pattern, the
 * locale's own short and medium forms, then the lenient ones. */
const int kDateTimeKinds[] = {0,  100, 101, 102, 103, 104, 105, 3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                              13, 14,  15,  16,  17,  18,  1,   19, 20, 21, 22, 23, 24, 25, 26, 27, 28};
const int kTimeKinds[] = {0, 106, 107, 23, 24, 25, 33};
const int kDateKinds[] = {0, 104, 105, 29, 30, 31, 32, 19, 20, 21, 22, 17, 34};

/* The reading of the first kind that reads the text; false when none. */
template <size_t N>
bool ReadWithKinds(const char *text, const char *locale, const char *zone, const char *pattern, bool utf8,
                   const int (&kinds)[N], Request &r, Reading *out) {
  if (!MakeRequest(r, text, locale, zone, utf8)) return false;
  Text p;
  if (pattern != nullptr && !qz::runtime::IcuTextOf(p, pattern, utf8)) return false;
  Reading read;
  r.date = &read.date;
  r.exact = &read.exact;
  r.wallOffset = &read.wallOffset;
  for (int kind : kinds) {
    if (GenericParse(r, kind, false, p, nullptr) != 1) continue;
    if (read.date == kNoDate) return false;
    *out = read;
    return true;
  }
  return false;
}

/* The wall-clock time of a reading in milliseconds (counted as universal
 * time): a text's own, or that of the instant a text named. */
double WallMillis(const Reading &read) { return read.exact ? read.date + read.wallOffset : read.date; }

}  // namespace

namespace qz::runtime {

void SetICUFormatCacheEnabled(bool enabled) {
  gCacheEnabled.store(enabled, std::memory_order_relaxed);
  tCache.formats.clear();
  tCache.calendars.clear();
}

bool IcuTextOf(std::u16string &out, const char *text, bool utf8) {
  out.clear();
  const IcuFunctions *icu = Icu();
  if (text == nullptr || icu == nullptr) return false;
  char charset[64];
  if (utf8) {
    snprintf(charset, sizeof charset, "UTF-8");
  } else {
    SetCharset(charset, mbGetLocaleCodeSet());
    MapToWindowsCharsetName(charset);
  }
  UErrorCode status = U_ZERO_ERROR;
  UConverter *conv = icu->ucnv_open(charset[0] != '\0' ? charset : nullptr, &status);
  if (U_FAILURE(status)) {
    status = U_ZERO_ERROR;
    conv = icu->ucnv_open(nullptr, &status);
    if (U_FAILURE(status)) return false;
  }
  int32_t length = static_cast<int32_t>(strlen(text));
  bool ok = FillIcuText(out, [icu, conv, text, length](UChar *b, int32_t c, UErrorCode *st) {
    return icu->ucnv_toUChars(conv, b, c, text, length, st);
  });
  icu->ucnv_close(conv);
  return ok;
}

bool ReadTimestampICU(const char *text, const char *locale, const char *zone, const char *pattern, bool utf8,
                      int64_t *seconds) {
  if (Icu() == nullptr) return false;
  try {
    Request r;
    Reading read;
    return ReadWithKinds(text, locale, zone, pattern, utf8, kDateTimeKinds, r, &read) &&
           InstantOf(r, read, seconds);
  } catch (...) {
    return false; /* no memory */
  }
}

bool ReadTimeOfDayICU(const char *text, const char *locale, const char *zone, const char *pattern, bool utf8,
                      QZULong32 *seconds) {
  if (Icu() == nullptr) return false;
  try {
    Request r;
    Reading read;
    if (!ReadWithKinds(text, locale, zone, pattern, utf8, kTimeKinds, r, &read)) return false;
    const double ms = WallMillis(read);
    const double day = std::floor(ms / 86400000.0);
    if (seconds != nullptr) *seconds = static_cast<QZULong32>((ms - day * 86400000.0) / 1000.0);
    return true;
  } catch (...) {
    return false; /* no memory */
  }
}

bool ReadDateICU(const char *text, const char *locale, const char *zone, const char *pattern, bool utf8,
                 QZDate *jd) {
  if (Icu() == nullptr) return false;
  try {
    Request r;
    Reading read;
    if (!ReadWithKinds(text, locale, zone, pattern, utf8, kDateKinds, r, &read)) return false;
    const double day = std::floor(WallMillis(read) / 86400000.0) + 2440588.0;
    if (day < -2147483648.0 || day > 2147483647.0) return false;
    if (jd != nullptr) *jd = static_cast<QZDate>(day);
    return true;
  } catch (...) {
    return false; /* no memory */
  }
}

}  // namespace qz::runtime

bool uconvertStr(std::u16string &out, const char *text) { return qz::runtime::IcuTextOf(out, text, false); }

UCalendar *OpenZoneCalendar(const char *id, const char *locale) {
  const IcuFunctions *icu = Icu();
  if (icu == nullptr) return nullptr;
  UErrorCode status = U_ZERO_ERROR;
  IcuCalendarPtr cal;
  if (id != nullptr && id[0] != '\0') {
    Text asked(strlen(id), u'\0');
    icu->u_charsToUChars(id, &asked[0], static_cast<int32_t>(asked.size()));
    cal.reset(icu->ucal_open(asked.data(), static_cast<int32_t>(asked.size()), locale, UCAL_DEFAULT,
                             &status));
    if (U_FAILURE(status)) cal.reset();
    /* An unknown ID gives ICU's unknown zone; a zone made from an offset
     * ("GMT+5") carries its normalized ID ("GMT+05:00") and is kept. */
    if (cal) {
      Text given = ZoneIdOf(cal.get());
      if (given == u"" UCAL_UNKNOWN_ZONE_ID && given != asked) cal.reset();
    }
  }
  if (!cal) {
    status = U_ZERO_ERROR;
    cal.reset(icu->ucal_open(nullptr, 0, locale, UCAL_DEFAULT, &status));
    if (U_FAILURE(status) || !cal) return nullptr;
  }
  icu->ucal_setAttribute(cal.get(), UCAL_LENIENT, 1);
  return cal.release();
}

int GenericParseICU(const char *text, const char *locale, const char *zone, const char *pattern,
                    int kind, bool japaneseCalendar, struct tm *tm, UDate *date,
                    const char *extraPattern) {
  if (Icu() == nullptr) return 0;
  try {
    Request r;
    if (!MakeRequest(r, text, locale, zone, false)) return 0;
    r.tm = tm;
    Reading read;
    if (date != nullptr) {
      r.date = &read.date;
      r.exact = &read.exact;
      r.wallOffset = &read.wallOffset;
    }
    /* The readers' own kinds are theirs alone. */
    if (kind >= kOwnFormKinds) kind = 35;
    Text p, extra;
    if (pattern != nullptr && !uconvertStr(p, pattern)) return 0;
    if (extraPattern != nullptr && !uconvertStr(extra, extraPattern)) return 0;
    if (GenericParse(r, kind, japaneseCalendar, p, extraPattern != nullptr ? &extra : nullptr) != 1) return 0;
    if (date != nullptr) {
      /* The date as the instant the text names in the zone. */
      int64_t instant;
      if (!InstantOf(r, read, &instant)) return 0;
      *date = static_cast<UDate>(instant) * 1000.0 + (read.date - std::floor(read.date / 1000.0) * 1000.0);
    }
    return 1;
  } catch (...) {
    return 0; /* no memory */
  }
}

int ParseDateTimeICU(const char *text, const char *locale, const char *zone, const char *pattern,
                     struct tm *tm) {
  int64_t instant;
  if (!qz::runtime::ReadTimestampICU(text, locale, zone, pattern, false, &instant) || instant < 0 ||
      instant > static_cast<int64_t>(std::numeric_limits<time_t>::max()))
    return 0;
  time_t t = static_cast<time_t>(instant);
  return tm != nullptr && localtime_r(&t, tm) != nullptr ? 1 : 0;
}

int ParseTimeOnlyICU(const char *text, const char *locale, const char *zone, const char *pattern,
                     QZULong32 *seconds) {
  return qz::runtime::ReadTimeOfDayICU(text, locale, zone, pattern, false, seconds) ? 1 : 0;
}

int ParseDateOnlyICU(const char *text, const char *locale, const char *zone, const char *pattern,
                     QZDate *jd) {
  return qz::runtime::ReadDateICU(text, locale, zone, pattern, false, jd) ? 1 : 0;
}

int ParseDateTimeStringForLocale(const char *text, struct tm *tm, const char *locale) {
  return ParseDateTimeICU(text, locale, nullptr, "", tm);
}

int ParseDateTimeStringDefault(const char *text, struct tm *tm) {
  return ParseDateTimeStringForLocale(text, tm, nullptr);
}

int ConvertTimestampValueICUForLocale(const char *text, QZTimestamp *value, const char *locale) {
  if (value != nullptr) *value = 0;
  int64_t instant;
  if (!qz::runtime::ReadTimestampICU(text, locale, nullptr, "", false, &instant) || instant < 0) return 0;
  QZTimestamp t = instant > INT32_MAX ? -1 : static_cast<QZTimestamp>(instant);
  if (value != nullptr) *value = t;
  return t >= 0 ? 1 : 0;
}

int ConvertTimestampValueICUDefault(const char *text, QZTimestamp *value) {
  return ConvertTimestampValueICUForLocale(text, value, nullptr);
}
