/*
 * Costs of the date readers: the worst case of the format-list reader (no
 * format reads the text) beside one run of the kit's strptime, and the worst
 * case of the ICU locale reader (no strategy reads the text), with and
 * without its per-thread format cache, beside one parse with a cached ICU
 * date format; a wall-clock text settled in a zone by either reader.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <memory>

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include "qzapi_date.h"
#include "runtime/date_time.h"
#include "runtime/locdate_icu.h"

using qz::runtime::SetICUFormatCacheEnabled;

namespace {

const char kNoDate[] = "no date is written here";

void BM_DateReaderNoFormatMatches(benchmark::State &state) {
  for (auto _ : state) {
    struct tm tm;
    memset(&tm, 0, sizeof tm);
    benchmark::DoNotOptimize(ParseDateTime(kNoDate, &tm));
  }
}
BENCHMARK(BM_DateReaderNoFormatMatches);

void BM_OneQzstrptime(benchmark::State &state) {
  for (auto _ : state) {
    struct tm tm;
    memset(&tm, 0, sizeof tm);
    benchmark::DoNotOptimize(qzstrptime("Jan 5 2004 10:30:00 PM", "%h %d %Y %I:%M:%S %p", &tm));
  }
}
BENCHMARK(BM_OneQzstrptime);

void BM_DateStringNoFormatMatches(benchmark::State &state) {
  for (auto _ : state) {
    QZDate jd;
    benchmark::DoNotOptimize(ConvertDateStringToJD(-1, kNoDate, &jd));
  }
}
BENCHMARK(BM_DateStringNoFormatMatches);

void IcuWorstCase(benchmark::State &state, bool cached) {
  SetICUFormatCacheEnabled(cached);
  for (auto _ : state) {
    struct tm tm;
    benchmark::DoNotOptimize(ParseDateTimeICU(kNoDate, "en_US", "UTC", nullptr, &tm));
  }
  SetICUFormatCacheEnabled(true);
}
void BM_IcuReaderNoStrategyMatches_Cached(benchmark::State &state) { IcuWorstCase(state, true); }
void BM_IcuReaderNoStrategyMatches_Uncached(benchmark::State &state) { IcuWorstCase(state, false); }
BENCHMARK(BM_IcuReaderNoStrategyMatches_Cached)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IcuReaderNoStrategyMatches_Uncached)->Unit(benchmark::kMicrosecond);

void BM_IcuReaderFirstStylePair(benchmark::State &state) {
  for (auto _ : state) {
    struct tm tm;
    benchmark::DoNotOptimize(
        ParseDateTimeICU("Monday, January 5, 2004 at 10:30:00 PM Coordinated Universal Time", "en_US",
                         "UTC", nullptr, &tm));
  }
}
BENCHMARK(BM_IcuReaderFirstStylePair)->Unit(benchmark::kMicrosecond);

/* A wall-clock text settled in a zone with daylight saving: the client
 * library's reader and the ICU reader with a named zone. */
void BM_TimeValueInZone(benchmark::State &state) {
  const char *saved = getenv("TZ");
  setenv("TZ", "America/New_York", 1);
  tzset();
  for (auto _ : state) {
    QZTimestamp value;
    int duration;
    benchmark::DoNotOptimize(ConvertTimeValue("03/12/2023 01:30:00", 1, &value, &duration));
  }
  if (saved != nullptr) setenv("TZ", saved, 1);
  else unsetenv("TZ");
  tzset();
}
BENCHMARK(BM_TimeValueInZone)->Unit(benchmark::kMicrosecond);

void BM_IcuReaderMediumInZone(benchmark::State &state) {
  for (auto _ : state) {
    struct tm tm;
    benchmark::DoNotOptimize(ParseDateTimeICU("Mar 12, 2023, 1:30:00 AM", "en_US", "America/New_York", nullptr, &tm));
  }
}
BENCHMARK(BM_IcuReaderMediumInZone)->Unit(benchmark::kMicrosecond);

void BM_OneParseWithCachedIcuFormat(benchmark::State &state) {
  std::unique_ptr<icu::DateFormat> fmt(
      icu::DateFormat::createDateTimeInstance(icu::DateFormat::kMedium, icu::DateFormat::kMedium,
                                              icu::Locale("en_US")));
  fmt->adoptTimeZone(icu::TimeZone::createTimeZone("UTC"));
  fmt->setLenient(true);
  icu::UnicodeString text(u"Jan 5, 2004, 10:30:00\u202FPM");
  for (auto _ : state) {
    UErrorCode status = U_ZERO_ERROR;
    benchmark::DoNotOptimize(fmt->parse(text, status));
  }
}
BENCHMARK(BM_OneParseWithCachedIcuFormat)->Unit(benchmark::kMicrosecond);

}  // namespace
