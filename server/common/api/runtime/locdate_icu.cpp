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
 */
#include <ctype.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <atomic>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include "qzapi_date.h"
#include "runtime/codeset.h"
#include "runtime/conv.h"
#include "runtime/locdate_icu.h"
#include "runtime/os_wrappers.h"

namespace {

/* The working date before any strategy found one. */
constexpr UDate kNoDate = -999999999999999.0;

constexpr icu::DateFormat::EStyle kFull = icu::DateFormat::kFull;
constexpr icu::DateFormat::EStyle kLong = icu::DateFormat::kLong;
constexpr icu::DateFormat::EStyle kMedium = icu::DateFormat::kMedium;
constexpr icu::DateFormat::EStyle kShort = icu::DateFormat::kShort;
constexpr icu::DateFormat::EStyle kNone = icu::DateFormat::kNone;

/* Style pairs of kinds 3 to 14 (date style, time style). */
constexpr icu::DateFormat::EStyle kStylePairs[12][2] = {
    {kFull, kLong},   {kFull, kMedium},   {kFull, kShort},   {kLong, kLong},
    {kLong, kMedium}, {kLong, kShort},    {kMedium, kLong},  {kMedium, kMedium},
    {kMedium, kShort}, {kShort, kLong},   {kShort, kMedium}, {kShort, kShort}};
constexpr icu::DateFormat::EStyle kAllStyles[4] = {kFull, kLong, kMedium, kShort};
constexpr icu::DateFormat::EStyle kTimeStyles[3] = {kLong, kMedium, kShort};

std::atomic<bool> gCacheEnabled{true};

/* ---- per-thread cache of date formats ---- */

constexpr size_t kCacheLimit = 96;

struct FormatCache {
  std::unordered_map<std::string, std::unique_ptr<icu::DateFormat>> formats;
  std::unordered_map<std::string, std::unique_ptr<icu::Calendar>> calendars;
};
thread_local FormatCache tCache;

std::string Utf8(const icu::UnicodeString &s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}

/* What one reading works with. */
struct Request {
  icu::UnicodeString text;
  const char *text8;      /* the native text (for the number strategies) */
  const char *localeName; /* as the caller gave it */
  icu::Locale locale;
  const char *zoneId;
  struct tm *tm;
  UDate *date;
};

/* Formats are built for the locale, or for the Japanese imperial calendar. */
icu::Locale FormatLocale(const Request &r, bool japanese) {
  return japanese ? icu::Locale("ja_JP@calendar=japanese") : r.locale;
}

/* A date format for a pattern or a pair of styles, with a copy of `cal`,
 * lenient; owned by the thread's cache (or by `owned` when caching is off).
 * Null when ICU cannot make it. */
icu::DateFormat *GetFormat(const icu::UnicodeString *pattern, icu::DateFormat::EStyle dateStyle,
                           icu::DateFormat::EStyle timeStyle, const icu::Locale &locale,
                           const icu::Calendar &cal, bool japanese,
                           std::unique_ptr<icu::DateFormat> &owned) {
  std::string key;
  bool cache = gCacheEnabled.load(std::memory_order_relaxed);
  if (cache) {
    icu::UnicodeString zone;
    cal.getTimeZone().getID(zone);
    key = pattern != nullptr ? "P" + Utf8(*pattern)
                             : "S" + std::to_string(dateStyle) + "/" + std::to_string(timeStyle);
    key += '\x01';
    key += locale.getName();
    key += '\x01';
    key += Utf8(zone);
    key += japanese ? "\x01J" : "\x01G";
    auto it = tCache.formats.find(key);
    if (it != tCache.formats.end()) return it->second.get();
  }
  std::unique_ptr<icu::DateFormat> fmt;
  if (pattern != nullptr) {
    UErrorCode status = U_ZERO_ERROR;
    fmt.reset(new icu::SimpleDateFormat(*pattern, locale, status));
    if (U_FAILURE(status)) fmt.reset();
  } else {
    fmt.reset(icu::DateFormat::createDateTimeInstance(dateStyle, timeStyle, locale));
  }
  if (!fmt) return nullptr;
  fmt->setCalendar(cal);
  fmt->setLenient(true);
  icu::DateFormat *result = fmt.get();
  if (cache) {
    if (tCache.formats.size() >= kCacheLimit) tCache.formats.clear();
    tCache.formats.emplace(std::move(key), std::move(fmt));
  } else {
    owned = std::move(fmt);
  }
  return result;
}

/* The pattern of the locale's format for a pair of styles. */
bool StylePattern(const Request &r, const icu::Calendar &cal, bool japanese,
                  icu::DateFormat::EStyle dateStyle, icu::DateFormat::EStyle timeStyle,
                  icu::UnicodeString &out) {
  std::unique_ptr<icu::DateFormat> owned;
  icu::DateFormat *fmt =
      GetFormat(nullptr, dateStyle, timeStyle, FormatLocale(r, japanese), cal, japanese, owned);
  auto *simple = dynamic_cast<icu::SimpleDateFormat *>(fmt);
  if (simple == nullptr) return false;
  simple->toPattern(out);
  return true;
}

/* Replaces every `from` outside quoted literals of a pattern by `to`. */
icu::UnicodeString ReplaceOutsideQuotes(const icu::UnicodeString &in, const icu::UnicodeString &from,
                                        const icu::UnicodeString &to) {
  icu::UnicodeString out;
  bool quoted = false;
  for (int32_t i = 0; i < in.length();) {
    UChar c = in.charAt(i);
    if (c == u'\'') {
      quoted = !quoted;
      out.append(c);
      ++i;
    } else if (!quoted && in.compare(i, from.length(), from) == 0) {
      out.append(to);
      i += from.length();
    } else {
      out.append(c);
      ++i;
    }
  }
  return out;
}

bool ContainsOutsideQuotes(const icu::UnicodeString &in, const icu::UnicodeString &what) {
  return ReplaceOutsideQuotes(in, what, u"\uFFFF") != in;
}

/* Blanks of a pattern made plain and single, the ends trimmed. Current
 * locale data puts no-break spaces where older data had blanks (before the
 * AM/PM marker above all); they count as blanks here. */
icu::UnicodeString SingleBlanks(icu::UnicodeString p) {
  p.findAndReplace(u"\u202F", u" ");
  p.findAndReplace(u"\u00A0", u" ");
  while (p.indexOf(u"  ") >= 0) p.findAndReplace(u"  ", u" ");
  p.trim();
  return p;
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
  return strcmp(r.locale.getLanguage(), language) == 0;
}

int GenericParse(const Request &r, int kind, bool japanese, const icu::UnicodeString &pattern,
                 const icu::UnicodeString *extraPattern);

/* Nested attempt of kind 0 with `pattern`. */
bool TryPattern(const Request &r, bool japanese, const icu::UnicodeString &pattern) {
  return GenericParse(r, 0, japanese, pattern, nullptr) == 1;
}

/* Reads the text with one format; a format that yields exactly 0 has its
 * own pattern tried, its blanks tidied and the AM/PM marker drawn to what
 * stands before it. Returns true when that nested attempt succeeded. */
bool ReadWithStyles(const Request &r, const icu::Calendar &cal, bool japanese,
                    icu::DateFormat::EStyle dateStyle, icu::DateFormat::EStyle timeStyle,
                    UDate *working, UErrorCode &status) {
  std::unique_ptr<icu::DateFormat> owned;
  icu::DateFormat *fmt =
      GetFormat(nullptr, dateStyle, timeStyle, FormatLocale(r, japanese), cal, japanese, owned);
  if (fmt == nullptr) return false;
  UDate d = fmt->parse(r.text, status);
  if (d != 0) {
    *working = d;
    return false;
  }
  auto *simple = dynamic_cast<icu::SimpleDateFormat *>(fmt);
  if (simple == nullptr) return false;
  icu::UnicodeString p;
  simple->toPattern(p);
  p = SingleBlanks(p);
  p.findAndReplace(u" a", u"a");
  return TryPattern(r, japanese, p);
}

/* The locale's patterns with the clock swapped (12-hour and 24-hour). */
bool TrySwappedClock(const Request &r, const icu::Calendar &cal, bool japanese, bool timeOnly) {
  icu::UnicodeString shortTime;
  if (!StylePattern(r, cal, japanese, kNone, kShort, shortTime)) return false;
  bool twelveHour = ContainsOutsideQuotes(shortTime, u"a");
  const icu::DateFormat::EStyle noDate[1] = {kNone};
  const icu::DateFormat::EStyle *dateStyles = timeOnly ? noDate : kAllStyles;
  int dateCount = timeOnly ? 1 : 4;
  for (int d = 0; d < dateCount; ++d) {
    for (icu::DateFormat::EStyle timeStyle : kTimeStyles) {
      icu::UnicodeString p;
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
bool TrySeparators(const Request &r, const icu::Calendar &cal, bool japanese) {
  icu::UnicodeString shortDate;
  if (!StylePattern(r, cal, japanese, kShort, kNone, shortDate)) return false;
  const char16_t *separator = shortDate.indexOf(u'/') >= 0   ? u"/"
                              : shortDate.indexOf(u'-') >= 0 ? u"-"
                              : shortDate.indexOf(u'.') >= 0 ? u"."
                                                              : nullptr;
  if (separator == nullptr) return false;
  for (const char16_t *substitute : {u"/", u"-", u"."}) {
    for (icu::DateFormat::EStyle timeStyle : kAllStyles) {
      icu::UnicodeString p;
      if (!StylePattern(r, cal, japanese, kShort, timeStyle, p)) continue;
      icu::UnicodeString changed = ReplaceOutsideQuotes(p, separator, substitute);
      if (changed == p) continue;
      if (TryPattern(r, japanese, changed)) return true;
    }
  }
  return false;
}

/* Italian texts written with dots between hours, minutes and seconds. */
bool TryItalianDots(const Request &r, const icu::Calendar &cal, bool japanese) {
  const char *name = r.localeName;
  if (name == nullptr || name[0] == '\0') return false;
  if (strcmp(name, "it") != 0 && strstr(name, "it_") == nullptr) return false;
  for (icu::DateFormat::EStyle dateStyle : kAllStyles) {
    for (icu::DateFormat::EStyle timeStyle : kAllStyles) {
      icu::UnicodeString p;
      if (!StylePattern(r, cal, japanese, dateStyle, timeStyle, p)) continue;
      if (TryPattern(r, japanese, ReplaceOutsideQuotes(p, u":", u"."))) return true;
    }
  }
  return false;
}

/* Step 3 of an attempt: the strategy of `kind`. Returns 1 when a nested
 * attempt succeeded (its outputs stand), else 0 with `*working` set when the
 * strategy itself read a date. */
int RunStrategy(const Request &r, int kind, bool japanese, const icu::UnicodeString &pattern,
                const icu::UnicodeString *extraPattern, icu::Calendar &cal, UDate *working,
                UErrorCode &status) {
  auto readPattern = [&](const icu::UnicodeString &p) {
    if (p.isEmpty()) return; /* an empty pattern reads nothing */
    std::unique_ptr<icu::DateFormat> owned;
    icu::DateFormat *fmt = GetFormat(&p, kNone, kNone, FormatLocale(r, japanese), cal, japanese, owned);
    if (fmt == nullptr) return;
    UDate d = fmt->parse(r.text, status);
    if (U_SUCCESS(status)) *working = d;
  };
  switch (kind) {
    case 0:
      readPattern(pattern);
      return 0;
    case 1:
      if (extraPattern != nullptr) readPattern(*extraPattern);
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
        if (seconds >= 0) *working = static_cast<UDate>(seconds) * 1000.0;
      }
      return 0;
    case 29:
    case 30:
    case 31:
    case 32: {
      icu::UnicodeString p;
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
        cal.clear();
        cal.set(UCAL_JULIAN_DAY, static_cast<int32_t>(day));
        UDate t = cal.getTime(status);
        if (U_SUCCESS(status) && t >= 0) *working = t;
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
 * calendar) owning the request's zone. Building one reads locale and zone
 * data, so each thread keeps one per locale, zone and calendar kind and
 * hands out copies. */
std::unique_ptr<icu::Calendar> MakeCalendar(const Request &r, bool japanese) {
  std::string key;
  bool cache = gCacheEnabled.load(std::memory_order_relaxed);
  if (cache) {
    /* The default zone takes part: an unknown ID stands for it. */
    std::unique_ptr<icu::TimeZone> byDefault(icu::TimeZone::createDefault());
    icu::UnicodeString defaultId;
    if (byDefault) byDefault->getID(defaultId);
    key = std::string(r.zoneId != nullptr ? r.zoneId : "") + '\x01' + Utf8(defaultId) + '\x01' +
          FormatLocale(r, japanese).getName();
    auto it = tCache.calendars.find(key);
    if (it != tCache.calendars.end()) return std::unique_ptr<icu::Calendar>(it->second->clone());
  }
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Calendar> cal(
      icu::Calendar::createInstance(createZone(r.zoneId), FormatLocale(r, japanese), status));
  if (U_FAILURE(status) || !cal) return nullptr;
  cal->setLenient(true);
  if (cache) {
    std::unique_ptr<icu::Calendar> copy(cal->clone());
    if (copy) {
      if (tCache.calendars.size() >= kCacheLimit) tCache.calendars.clear();
      tCache.calendars.emplace(std::move(key), std::move(copy));
    }
  }
  return cal;
}

int GenericParse(const Request &r, int kind, bool japanese, const icu::UnicodeString &pattern,
                 const icu::UnicodeString *extraPattern) {
  UDate working = kNoDate;
  std::unique_ptr<icu::Calendar> cal = MakeCalendar(r, japanese);
  if (!cal) return 0;
  if (r.tm != nullptr) memset(r.tm, 0, sizeof *r.tm);
  UErrorCode status = U_ZERO_ERROR;
  if (RunStrategy(r, kind, japanese, pattern, extraPattern, *cal, &working, status) == 1) return 1;
  if (U_FAILURE(status)) return 0;
  if (r.date != nullptr) {
    if (working == kNoDate) return 0;
    *r.date = working;
  }
  if (r.tm != nullptr) {
    if (working < 0) return 0;
    double seconds = working / 1000.0;
    if (seconds >= static_cast<double>(std::numeric_limits<time_t>::max())) return 0;
    time_t t = static_cast<time_t>(seconds);
    if (localtime_r(&t, r.tm) == nullptr) return 0;
  }
  return 1;
}

/* Builds the request; false when the text cannot be converted. */
bool MakeRequest(Request &r, const char *text, const char *locale, const char *zone, struct tm *tm,
                 UDate *date) {
  if (text == nullptr || !uconvertStr(r.text, text)) return false;
  r.text8 = text;
  r.localeName = locale;
  r.locale = locale != nullptr && locale[0] != '\0' ? icu::Locale(locale) : icu::Locale::getDefault();
  r.zoneId = zone;
  r.tm = tm;
  r.date = date;
  return true;
}

}  // namespace

namespace qz::runtime {

void SetICUFormatCacheEnabled(bool enabled) {
  gCacheEnabled.store(enabled, std::memory_order_relaxed);
  tCache.formats.clear();
  tCache.calendars.clear();
}

}  // namespace qz::runtime

bool uconvertStr(icu::UnicodeString &out, const char *text) {
  out.remove();
  if (text == nullptr) return false;
  char charset[64];
  SetCharset(charset, mbGetLocaleCodeSet());
  MapToWindowsCharsetName(charset);
  UErrorCode status = U_ZERO_ERROR;
  UConverter *conv = ucnv_open(charset[0] != '\0' ? charset : nullptr, &status);
  if (U_FAILURE(status)) {
    status = U_ZERO_ERROR;
    conv = ucnv_open(nullptr, &status);
    if (U_FAILURE(status)) return false;
  }
  out = icu::UnicodeString(text, static_cast<int32_t>(strlen(text)), conv, status);
  ucnv_close(conv);
  return U_SUCCESS(status) && !out.isBogus();
}

icu::TimeZone *createZone(const char *id) {
  if (id == nullptr || id[0] == '\0') return icu::TimeZone::createDefault();
  icu::UnicodeString asked(id, -1, US_INV);
  icu::TimeZone *zone = icu::TimeZone::createTimeZone(asked);
  icu::UnicodeString given;
  if (zone != nullptr) zone->getID(given);
  /* An unknown ID gives ICU's unknown zone; a zone made from an offset
   * ("GMT+5") carries its normalized ID ("GMT+05:00") and is kept. */
  if (zone == nullptr || (given == icu::UnicodeString(UCAL_UNKNOWN_ZONE_ID) && given != asked)) {
    delete zone;
    return icu::TimeZone::createDefault();
  }
  return zone;
}

int GenericParseICU(const char *text, const char *locale, const char *zone, const char *pattern,
                    int kind, bool japaneseCalendar, struct tm *tm, UDate *date,
                    const char *extraPattern) {
  try {
    Request r;
    if (!MakeRequest(r, text, locale, zone, tm, date)) return 0;
    icu::UnicodeString p, extra;
    if (pattern != nullptr && !uconvertStr(p, pattern)) return 0;
    if (extraPattern != nullptr && !uconvertStr(extra, extraPattern)) return 0;
    return GenericParse(r, kind, japaneseCalendar, p, extraPattern != nullptr ? &extra : nullptr);
  } catch (...) {
    return 0; /* no memory */
  }
}

int ParseDateTimeICU(const char *text, const char *locale, const char *zone, const char *pattern,
                     struct tm *tm) {
  try {
    Request r;
    if (!MakeRequest(r, text, locale, zone, tm, nullptr)) return 0;
    icu::UnicodeString p;
    if (pattern != nullptr && !uconvertStr(p, pattern)) return 0;
    static const int kKinds[] = {0,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                 16, 17, 18, 1,  19, 20, 21, 22, 23, 24, 25, 26, 27, 28};
    for (int kind : kKinds)
      if (GenericParse(r, kind, false, p, nullptr) == 1) return 1;
    return 0;
  } catch (...) {
    return 0; /* no memory */
  }
}

namespace {

/* Reads with the kinds given into a date, then sets a calendar of the
 * locale and zone to it. */
std::unique_ptr<icu::Calendar> ReadDate(const char *text, const char *locale, const char *zone,
                                        const char *pattern, const int *kinds, size_t count) {
  UDate date = kNoDate;
  Request r;
  if (!MakeRequest(r, text, locale, zone, nullptr, &date)) return nullptr;
  icu::UnicodeString p;
  if (pattern != nullptr && !uconvertStr(p, pattern)) return nullptr;
  for (size_t i = 0; i < count; ++i) {
    if (GenericParse(r, kinds[i], false, p, nullptr) != 1) continue;
    std::unique_ptr<icu::Calendar> cal = MakeCalendar(r, false);
    if (!cal) return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    cal->setTime(date, status);
    if (U_FAILURE(status)) return nullptr;
    return cal;
  }
  return nullptr;
}

/* Reads the text with the kinds given and gives one field of the date read:
 * 1 with `*value` set, or 0 when it cannot be read. */
template <size_t N>
int ReadDateField(const char *text, const char *locale, const char *zone, const char *pattern,
                  const int (&kinds)[N], UCalendarDateFields field, int32_t *value) {
  try {
    std::unique_ptr<icu::Calendar> cal = ReadDate(text, locale, zone, pattern, kinds, N);
    if (!cal) return 0;
    UErrorCode status = U_ZERO_ERROR;
    *value = cal->get(field, status);
    return U_FAILURE(status) ? 0 : 1;
  } catch (...) {
    return 0; /* no memory */
  }
}

}  // namespace

int ParseTimeOnlyICU(const char *text, const char *locale, const char *zone, const char *pattern,
                     QZULong32 *seconds) {
  static const int kKinds[] = {0, 23, 24, 25, 33};
  int32_t ms = 0;
  if (!ReadDateField(text, locale, zone, pattern, kKinds, UCAL_MILLISECONDS_IN_DAY, &ms)) return 0;
  if (seconds != nullptr) *seconds = static_cast<QZULong32>(ms / 1000);
  return 1;
}

int ParseDateOnlyICU(const char *text, const char *locale, const char *zone, const char *pattern,
                     QZDate *jd) {
  static const int kKinds[] = {0, 29, 30, 31, 32, 19, 20, 21, 22, 17, 34};
  int32_t day = 0;
  if (!ReadDateField(text, locale, zone, pattern, kKinds, UCAL_JULIAN_DAY, &day)) return 0;
  if (jd != nullptr) *jd = day;
  return 1;
}

int ParseDateTimeStringForLocale(const char *text, struct tm *tm, const char *locale) {
  return ParseDateTimeICU(text, locale, nullptr, "", tm);
}

int ParseDateTimeStringDefault(const char *text, struct tm *tm) {
  return ParseDateTimeStringForLocale(text, tm, nullptr);
}

int ConvertTimestampValueICUForLocale(const char *text, QZTimestamp *value, const char *locale) {
  if (value != nullptr) *value = 0;
  struct tm tm;
  memset(&tm, 0, sizeof tm);
  if (!ParseDateTimeStringForLocale(text, &tm, locale)) return 0;
  QZTimestamp t = OSMkTime(value, &tm);
  return t >= 0 ? 1 : 0;
}

int ConvertTimestampValueICUDefault(const char *text, QZTimestamp *value) {
  return ConvertTimestampValueICUForLocale(text, value, nullptr);
}
