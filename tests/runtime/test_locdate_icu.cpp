/*
 * Date readers for a named locale and zone (ICU): samples in en_US and
 * de_DE through the strategies that should read them, the time-only and
 * date-only readers, zones, numbers, dates before 1970, and the per-thread
 * cache of formats (a cached reading must equal a fresh one).
 */
#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/ucal.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "date_test_support.h"
#include "qzapi_date.h"
#include "runtime/locdate_icu.h"

using qz::runtime::SetICUFormatCacheEnabled;

namespace {

const bool kSetUp = [] {
  /* Texts of these tests are UTF-8. */
  setlocale(LC_ALL, "C.UTF-8");
  setenv("TZ", "UTC", 1);
  tzset();
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale::setDefault(icu::Locale("en_US"), status);
  icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("UTC"));
  return true;
}();

using qztest::Show;

struct Sample {
  const char *text, *locale, *zone, *pattern;
  const char *expected; /* null: not read */
};

const Sample kSamples[] = {
    /* en_US: style pairs, a 24-hour time (swapped clock), dates alone. */
    {"Jan 5, 2004, 10:30:00 PM", "en_US", "UTC", nullptr, "2004-01-05 22:30:00"},
    {"1/5/04, 10:30 PM", "en_US", "UTC", nullptr, "2004-01-05 22:30:00"},
    {"1/5/04, 10:30PM", "en_US", "UTC", nullptr, "2004-01-05 22:30:00"},
    {"Monday, January 5, 2004 at 10:30:00 PM", "en_US", "UTC", nullptr, "2004-01-05 22:30:00"},
    {"January 5, 2004 at 10:30:00 PM UTC", "en_US", "UTC", nullptr, "2004-01-05 22:30:00"},
    {"1/5/04, 22:30", "en_US", "UTC", nullptr, "2004-01-05 22:30:00"},
    {"Jan 5, 2004, 22:30:15", "en_US", "UTC", nullptr, "2004-01-05 22:30:15"},
    {"1-5-04, 10:30 PM", "en_US", "UTC", nullptr, "2004-01-05 22:30:00"},
    {"January 5, 2004", "en_US", "UTC", nullptr, "2004-01-05 00:00:00"},
    {"1/5/04", "en_US", "UTC", nullptr, "2004-01-05 00:00:00"},
    {"Jan 5, 2004, 10:30:00 PM", "en_US", "America/New_York", nullptr, "2004-01-06 03:30:00"},
    {"Jan 5, 2004, 10:30:00 PM", "en_US", "GMT+05:00", nullptr, "2004-01-05 17:30:00"},
    {"Jan 5, 2004, 10:30:00 PM", "en_US", "No/SuchZone", nullptr, "2004-01-05 22:30:00"},
    {"2004.01.05 22:30", "en_US", "UTC", "yyyy.MM.dd HH:mm", "2004-01-05 22:30:00"},
    /* de_DE: style pairs, AM/PM in a 24-hour locale, exchanged separators. */
    {"05.01.2004, 22:30:00", "de_DE", "UTC", nullptr, "2004-01-05 22:30:00"},
    {"05.01.04, 22:30", "de_DE", "UTC", nullptr, "2004-01-05 22:30:00"},
    {"5. Januar 2004 um 22:30:00", "de_DE", "UTC", nullptr, "2004-01-05 22:30:00"},
    {"Montag, 5. Januar 2004 um 22:30:00", "de_DE", "UTC", nullptr, "2004-01-05 22:30:00"},
    {"05/01/04, 22:30", "de_DE", "UTC", nullptr, "2004-01-05 22:30:00"},
    {"05.01.2004", "de_DE", "UTC", nullptr, "2004-01-05 00:00:00"},
    /* Numbers: seconds since the epoch. */
    {"12", "en_US", "UTC", nullptr, "1970-01-01 00:00:12"},
    {"", "en_US", "UTC", nullptr, "1970-01-01 00:00:00"},
    {"99999999999", "en_US", "UTC", nullptr, nullptr},
    /* Not read: nonsense, and dates before 1970. */
    {"no date here", "en_US", "UTC", nullptr, nullptr},
    /* A field out of range is refused, not rolled over: the fixed form of
     * ctime, whose year no pattern places, is no date of 2010. */
    {"Fri Jan  5 10:00:00 2024", "en_US", "UTC", nullptr, nullptr},
    {"1/5/24, 25:61 PM", "en_US", "UTC", nullptr, nullptr},
    {"Jan 5, 1960, 10:30:00 PM", "en_US", "UTC", nullptr, nullptr},
};

TEST(LocDateIcu, DateTimeSamples) {
  for (const Sample &s : kSamples) {
    struct tm tm;
    memset(&tm, 0x5a, sizeof tm);
    int ok = ParseDateTimeICU(s.text, s.locale, s.zone, s.pattern, &tm);
    if (s.expected == nullptr) {
      EXPECT_EQ(0, ok) << s.text << " [" << s.locale << "] " << (ok ? Show(tm) : "");
      continue;
    }
    EXPECT_EQ(1, ok) << s.text << " [" << s.locale << " " << s.zone << "]";
    if (ok) {
      EXPECT_EQ(s.expected, Show(tm)) << s.text << " [" << s.locale << " " << s.zone << "]";
    }
  }
}

TEST(LocDateIcu, CachedReadingsEqualFreshOnes) {
  SetICUFormatCacheEnabled(false);
  std::vector<std::string> fresh;
  for (const Sample &s : kSamples) {
    struct tm tm;
    int ok = ParseDateTimeICU(s.text, s.locale, s.zone, s.pattern, &tm);
    fresh.push_back(ok ? Show(tm) : "-");
  }
  SetICUFormatCacheEnabled(true);
  for (int round = 0; round < 2; ++round) {
    size_t i = 0;
    for (const Sample &s : kSamples) {
      struct tm tm;
      int ok = ParseDateTimeICU(s.text, s.locale, s.zone, s.pattern, &tm);
      EXPECT_EQ(fresh[i++], ok ? Show(tm) : "-") << s.text;
    }
  }
}

TEST(LocDateIcu, ThreadsReadAtOnce) {
  std::vector<std::thread> threads;
  std::vector<int> failures(4, 0);
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&failures, t] {
      for (int i = 0; i < 3; ++i) {
        for (const Sample &s : kSamples) {
          if (s.expected == nullptr) continue;
          struct tm tm;
          if (!ParseDateTimeICU(s.text, s.locale, s.zone, s.pattern, &tm) || Show(tm) != s.expected)
            ++failures[t];
        }
      }
    });
  for (auto &th : threads) th.join();
  for (int f : failures) EXPECT_EQ(0, f);
}

TEST(LocDateIcu, TimeOnly) {
  struct {
    const char *text, *locale, *zone, *pattern;
    int ok;
    QZULong32 seconds;
  } cases[] = {
      {"10:30 PM", "en_US", "UTC", nullptr, 1, 81000},
      {"10:30:15 PM", "en_US", "UTC", nullptr, 1, 81015},
      {"22:30:15", "en_US", "UTC", nullptr, 1, 81015},   /* swapped clock */
      {"22:30:15", "de_DE", "UTC", nullptr, 1, 81015},
      {"22h30", "fr_FR", "UTC", "HH'h'mm", 1, 81000},
      {"22:30", "de_DE", "Europe/Berlin", nullptr, 1, 81000},
      {"nonsense", "en_US", "UTC", nullptr, 0, 0},
  };
  for (const auto &c : cases) {
    QZULong32 seconds = 7;
    EXPECT_EQ(c.ok, ParseTimeOnlyICU(c.text, c.locale, c.zone, c.pattern, &seconds)) << c.text;
    if (c.ok) {
      EXPECT_EQ(c.seconds, seconds) << c.text << " " << c.locale;
    }
  }
}

TEST(LocDateIcu, DateOnly) {
  struct {
    const char *text, *locale, *zone;
    int ok;
    QZDate jd;
  } cases[] = {
      {"Jan 5, 2004", "en_US", "UTC", 1, 2453010},
      {"January 5, 2004", "en_US", "UTC", 1, 2453010},
      {"1/5/04", "en_US", "UTC", 1, 2453010},
      {"Jan 5, 2004 AD", "en_US", "UTC", 1, 2453010},     /* era appended */
      {"05.01.2004", "de_DE", "UTC", 1, 2453010},
      {"5. Januar 2004", "de_DE", "UTC", 1, 2453010},
      {"Jan 5, 1960", "en_US", "UTC", 1, 2436939},        /* no refusal before 1970 here */
      {"2453010", "en_US", "UTC", 1, 2453010},            /* a Julian day number */
      {"2440000", "en_US", "UTC", 0, 0},                  /* ... before 1970 */
      {"nonsense", "en_US", "UTC", 0, 0},
      /* Fields out of range are refused, never rolled over into another
       * date (month 31 into 2026, day 45 into February). */
      {"31/12/2024", "en_US", "UTC", 0, 0},
      {"13/45/2024", "en_US", "UTC", 0, 0},
      {"2/30/2024", "en_US", "UTC", 0, 0},
      {"12/31/2024", "en_US", "UTC", 1, 2460676},
      {"31.12.2024", "de_DE", "UTC", 1, 2460676},
      {"12.31.2024", "de_DE", "UTC", 0, 0},
  };
  for (const auto &c : cases) {
    QZDate jd = -1;
    EXPECT_EQ(c.ok, ParseDateOnlyICU(c.text, c.locale, c.zone, nullptr, &jd)) << c.text;
    if (c.ok) {
      EXPECT_EQ(c.jd, jd) << c.text;
    }
  }
}

TEST(LocDateIcu, EntryPointsAndZones) {
  QZTimestamp value = -1;
  EXPECT_EQ(1, ConvertTimestampValueICUForLocale("Jan 5, 2004, 10:30:00 PM", &value, "en_US"));
  EXPECT_EQ(1073341800, value);
  EXPECT_EQ(1, ConvertTimestampValueICUDefault("Jan 5, 2004, 10:30:00 PM", &value));
  EXPECT_EQ(1073341800, value);
  EXPECT_EQ(0, ConvertTimestampValueICUDefault("Jan 5, 1960, 10:30:00 PM", &value));
  EXPECT_EQ(0, value);
  struct tm tm;
  EXPECT_EQ(1, ParseDateTimeStringDefault("1/5/04, 10:30 PM", &tm));
  EXPECT_EQ("2004-01-05 22:30:00", Show(tm));
  EXPECT_EQ(1, ParseDateTimeStringForLocale("05.01.04, 22:30", &tm, "de_DE"));
  EXPECT_EQ("2004-01-05 22:30:00", Show(tm));
  EXPECT_EQ(0, ParseDateTimeICU(nullptr, "en_US", nullptr, nullptr, &tm));

  /* The zone of a reading's calendar: as named, ICU's default for an
   * unknown name. */
  struct ZoneCase {
    const char *id;
    std::u16string given;
    int32_t offset;
  };
  const ZoneCase zones[] = {{"GMT+5", u"GMT+05:00", 5 * 3600 * 1000},
                            {"Bogus/Zone", u"UTC", 0},
                            {"", u"UTC", 0},
                            {"Asia/Tokyo", u"Asia/Tokyo", 9 * 3600 * 1000}};
  for (const ZoneCase &z : zones) {
    UCalendar *cal = OpenZoneCalendar(z.id, "en_US");
    ASSERT_NE(cal, nullptr) << z.id;
    UChar id[64];
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = ucal_getTimeZoneID(cal, id, 64, &status);
    EXPECT_EQ(std::u16string(id, n), z.given) << z.id;
    EXPECT_EQ(ucal_get(cal, UCAL_ZONE_OFFSET, &status), z.offset) << z.id;
    EXPECT_TRUE(ucal_getAttribute(cal, UCAL_LENIENT)) << z.id;
    ucal_close(cal);
  }
}

TEST(LocDateIcu, SingleStrategies) {
  struct tm tm;
  /* With an empty pattern kind 0 reads nothing. */
  EXPECT_EQ(0, GenericParseICU("Jan 5, 2004", "en_US", "UTC", "", 0, false, &tm, nullptr, nullptr));
  /* Kind 16: a 24-hour time in a 12-hour locale. */
  EXPECT_EQ(0, GenericParseICU("1/5/04, 22:30", "en_US", "UTC", "", 14, false, &tm, nullptr, nullptr));
  EXPECT_EQ(1, GenericParseICU("1/5/04, 22:30", "en_US", "UTC", "", 16, false, &tm, nullptr, nullptr));
  /* The date is the instant the text names in the zone, by the system's
   * rules (22:30 EST). */
  UDate date = 0;
  EXPECT_EQ(1, GenericParseICU("1/5/04, 22:30", "en_US", "America/New_York", "", 16, false, nullptr, &date, nullptr));
  EXPECT_EQ(1073359800000.0, date);
  /* Kind 17: the short date's own separator is never substituted. */
  EXPECT_EQ(1, GenericParseICU("05/01/04, 22:30", "de_DE", "UTC", "", 17, false, &tm, nullptr, nullptr));
  /* Kind 16 in a 24-hour locale: the AM/PM marker added after the seconds. */
  EXPECT_EQ(1, GenericParseICU("05.01.2004, 10:30:00 PM", "de_DE", "UTC", "", 16, false, &tm, nullptr,
                               nullptr));
  EXPECT_EQ("2004-01-05 22:30:00", Show(tm));
  /* Kind 18: only for a named Italian locale. */
  EXPECT_EQ(1, GenericParseICU("05/01/04, 22.30", "it_IT", "UTC", "", 18, false, &tm, nullptr, nullptr));
  EXPECT_EQ(0, GenericParseICU("05/01/04, 22.30", "de_DE", "UTC", "", 18, false, &tm, nullptr, nullptr));
  /* Kind 15: Japanese imperial calendar, Japanese only. */
  EXPECT_EQ(1, GenericParseICU("平成16年1月5日 22:30:00", "ja_JP", "UTC", "", 15, false, &tm, nullptr,
                               nullptr));
  EXPECT_EQ("2004-01-05 22:30:00", Show(tm));
  EXPECT_EQ(0, GenericParseICU("平成16年1月5日 22:30:00", "en_US", "UTC", "", 15, false, &tm, nullptr,
                               nullptr));
  /* Kinds 26 and 27: Korean and Chinese patterns. */
  EXPECT_EQ(1, GenericParseICU("2004-01-05 오후 10:30:00", "ko_KR", "UTC", "", 26, false, &tm, nullptr,
                               nullptr));
  EXPECT_EQ("2004-01-05 22:30:00", Show(tm));
  EXPECT_EQ(1, GenericParseICU("2004/01/05 下午 10:30", "zh_CN", "UTC", "", 27, false, &tm, nullptr,
                               nullptr));
  EXPECT_EQ("2004-01-05 22:30:00", Show(tm));
  /* Kinds 1 and 2 find nothing; an extra pattern is read by kind 1. */
  EXPECT_EQ(0, GenericParseICU("2004", "en_US", "UTC", "", 2, false, &tm, nullptr, nullptr));
  EXPECT_EQ(1, GenericParseICU("2004", "en_US", "UTC", "", 1, false, &tm, nullptr, "yyyy"));
}

}  // namespace
