/*
 * Dates and times by the system's zone database, in every zone's history:
 * each change of offset of each zone from 1970 to 2038 (all the changes
 * that keep the daylight flag, a seeded sample of the others), read as a
 * wall-clock text by the client library's reader and the bridge's
 * qualification reader and printed back by the bridge's printer. The
 * oracle is the C library's local time: a text names the one instant
 * whose local time it is, the later of two (an hour a zone repeats), and a
 * time the zone skips reads as far past the change as it stands past the
 * last time before it. No reading may depend on the text read before.
 *
 * Then the bridge in a C process locale with non-Latin context locales,
 * each locale of the kit's table reading its own short and medium forms,
 * days whose midnight a zone skips, and times of day on 1 January 1970.
 */
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "jni_parser_test_support.h"
#include "parser/operand_typing.h"
#include "parser/parser_tables.h"
#include "parser/qual_printer.h"
#include "qzapi_date.h"
#include "runtime/locdate_icu.h"

namespace {

using namespace qz::jni;

/* The seed of a run's sample: QZ_TEST_SEED when set, else `fixed`. */
unsigned RunSeed(unsigned fixed) {
  const char *text = std::getenv("QZ_TEST_SEED");
  if (text == nullptr || *text == '\0') return fixed;
  char *end = nullptr;
  unsigned long seed = std::strtoul(text, &end, 10);
  return *end == '\0' ? static_cast<unsigned>(seed) : fixed;
}

/* The zones of the system's database (its compiled source lists them). */
std::vector<std::string> SystemZones() {
  std::vector<std::string> zones;
  const char *dir = std::getenv("TZDIR");
  std::ifstream in(std::string(dir != nullptr && *dir != '\0' ? dir : "/usr/share/zoneinfo") + "/tzdata.zi");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind, name;
    if (words >> kind >> name && kind == "Z") zones.push_back(name);
  }
  return zones;
}

/* The process's zone for a scope. */
class ZoneScope {
 public:
  explicit ZoneScope(const std::string &zone) {
    const char *tz = std::getenv("TZ");
    had_ = tz != nullptr;
    if (had_) saved_ = tz;
    setenv("TZ", zone.c_str(), 1);
    tzset();
  }
  ~ZoneScope() {
    if (had_) setenv("TZ", saved_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  bool had_ = false;
  std::string saved_;
};

long OffsetAt(int64_t t) {
  std::time_t s = static_cast<std::time_t>(t);
  struct tm local {};
  localtime_r(&s, &local);
  return local.tm_gmtoff;
}

bool DaylightAt(int64_t t) {
  std::time_t s = static_cast<std::time_t>(t);
  struct tm local {};
  localtime_r(&s, &local);
  return local.tm_isdst > 0;
}

/* A change of the process zone's offset: from `before` to `after` at `at`. */
struct Change {
  int64_t at;
  long before, after;
  bool sameFlag; /* the daylight flag stays as it was */
};

/* The changes from 1970 to early 2038, found by the C library alone: a
 * walk in steps of nine days (no zone has kept an offset for a shorter
 * time), then a halving search to the second. */
std::vector<Change> ChangesOfProcessZone() {
  std::vector<Change> changes;
  const int64_t step = 9 * 86400, end = 2147483647LL - 3 * 86400;
  long previous = OffsetAt(0);
  for (int64_t t = step; t < end; t += step) {
    long now = OffsetAt(t);
    if (now == previous) continue;
    int64_t lo = t - step, hi = t; /* lo has the old offset, hi the new */
    while (hi - lo > 1) {
      int64_t mid = lo + (hi - lo) / 2;
      (OffsetAt(mid) == previous ? lo : hi) = mid;
    }
    changes.push_back({hi, previous, OffsetAt(hi), DaylightAt(lo) == DaylightAt(hi)});
    previous = now;
  }
  return changes;
}

/* The instant a wall-clock time (counted as universal time) names by the
 * C library's local time, as the readers must settle it. */
int64_t OracleInstant(int64_t wall, const Change &c) {
  int64_t best = std::numeric_limits<int64_t>::min();
  for (long o : {c.before, c.after}) {
    std::time_t t = static_cast<std::time_t>(wall - o);
    struct tm local {};
    localtime_r(&t, &local);
    if (local.tm_gmtoff == o) best = std::max<int64_t>(best, wall - o);
  }
  return best != std::numeric_limits<int64_t>::min() ? best : wall - c.before;
}

struct tm WallFields(int64_t wall) {
  std::time_t t = static_cast<std::time_t>(wall);
  struct tm fields {};
  gmtime_r(&t, &fields);
  return fields;
}

/* "03/27/2011 02:30:00", which the client library reads in a C locale. */
std::string NumericText(int64_t wall) {
  struct tm f = WallFields(wall);
  char text[64];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", f.tm_mon + 1, f.tm_mday, f.tm_year + 1900,
                f.tm_hour, f.tm_min, f.tm_sec);
  return text;
}

/* "Mar 27, 2011, 2:30:00 AM": en_US's medium date and time. */
std::string MediumText(int64_t wall) {
  static const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  struct tm f = WallFields(wall);
  char text[64];
  int hour = f.tm_hour % 12 == 0 ? 12 : f.tm_hour % 12;
  std::snprintf(text, sizeof text, "%s %d, %04d, %d:%02d:%02d %s", kMonths[f.tm_mon], f.tm_mday, f.tm_year + 1900,
                hour, f.tm_min, f.tm_sec, f.tm_hour < 12 ? "AM" : "PM");
  return text;
}

int64_t ClientReading(const std::string &text) {
  QZTimestamp value = 0;
  int duration = 0;
  return ConvertTimeValue(text.c_str(), 1, &value, &duration) == 1 && duration == 0 ? value : -1;
}

int64_t BridgeReading(const std::string &text) {
  QZTimestamp value = 0;
  return ConvertTimestampValueICU(text.c_str(), &value) ? value : -1;
}

class ZoneHistory : public ::testing::Test {
 protected:
  void SetUp() override {
    std::setlocale(LC_ALL, "C");
    local_ = qztest::MakeFields(qztest::StandardFields());
  }
  void TearDown() override { FreeQZQueryFieldList(local_, true); }

  /* `'field' = value` printed in the context's locale and zone and read
   * back: the compact form of the tree, or "refused N". */
  std::string PrintedAndReadBack(QZInternalId field, const QZValueStruct &value, std::string *printed = nullptr) {
    JavaTLSObject *context = CurrentParserContext();
    QZLocalizationInfo l = context->localeInfo;
    return qztest::PrintedAndReadBack(l, field, value, local_, nullptr, l.locale, printed);
  }

  std::string TimeReadBack(int64_t stamp, std::string *printed) {
    QZValueStruct v{};
    v.dataType = QZ_DATA_TYPE_TIME;
    v.u.timeVal = static_cast<QZTimestamp>(stamp);
    return PrintedAndReadBack(3, v, printed);
  }

  QZQueryFieldList *local_ = nullptr;
};

/* Every zone's changes of offset from 1970 to 2038: the wall-clock times
 * about each change read as the C library places them, by both readers,
 * whatever was read before; the instants about it print and read back. */
TEST_F(ZoneHistory, EveryChangeOfEveryZoneReadsAndPrintsByTheSystemRules) {
  const unsigned seed = RunSeed(100);
  std::mt19937 rng(seed);
  std::vector<std::string> zones = SystemZones();
  ASSERT_GT(zones.size(), 300u) << "the system's zone list";
  size_t changesSeen = 0, flagless = 0, checked = 0;
  for (const std::string &zone : zones) {
    ZoneScope scope(zone);
    qztest::ContextScope context("en_US", zone.c_str());
    std::vector<Change> changes = ChangesOfProcessZone();
    changesSeen += changes.size();
    /* Every change that keeps the daylight flag; of the others one, drawn
     * by the seed. */
    std::vector<const Change *> chosen;
    std::vector<const Change *> others;
    for (const Change &c : changes) (c.sameFlag ? chosen : others).push_back(&c);
    flagless += chosen.size();
    std::shuffle(others.begin(), others.end(), rng);
    if (!others.empty()) chosen.push_back(others.front());
    for (const Change *c : chosen) {
      const long low = std::min(c->before, c->after), high = std::max(c->before, c->after);
      /* Inside the skipped or repeated stretch, at its start, and an hour
       * clear of it on each side. */
      const int64_t walls[] = {c->at + low + (high - low) / 2, c->at + low, c->at + low - 3600,
                               c->at + high + 3600};
      for (int64_t wall : walls) {
        const int64_t want = OracleInstant(wall, *c);
        const std::string numeric = NumericText(wall), medium = MediumText(wall);
        /* Read after a text of another season and after one close by: the
         * C library's mktime would answer from its previous call. */
        const std::string far = NumericText(wall + 150 * 86400), near = NumericText(wall - 2 * 86400);
        std::string where = zone + " " + numeric + " (seed " + std::to_string(seed) + ")";
        ClientReading(far);
        EXPECT_EQ(ClientReading(numeric), want) << where;
        ClientReading(near);
        EXPECT_EQ(ClientReading(numeric), want) << where;
        BridgeReading(MediumText(wall + 150 * 86400));
        EXPECT_EQ(BridgeReading(medium), want) << where << " " << medium;
        if (c->at + low - 3600 == wall) {
          /* A time of one reading is where the C library's own answer
           * settles too. */
          struct tm f = WallFields(wall);
          f.tm_isdst = -1;
          EXPECT_EQ(static_cast<int64_t>(std::mktime(&f)), want) << where;
        }
        ++checked;
      }
      /* The instants about the change print and read back; in a repeated
       * hour both passes. */
      for (int64_t stamp : {c->at - 1, c->at, c->at + (high - low) / 2}) {
        std::string printed;
        EXPECT_EQ(TimeReadBack(stamp, &printed), "f3 = time" + std::to_string(stamp)) << zone << ": " << printed;
      }
      if (HasFailure()) return;
    }
    /* Ordinary days, where ICU's own data may give the zone another
     * offset than the system's (Mexico City in the summer of 2023): two
     * instants drawn by the seed, read as their wall-clock texts and
     * printed back. */
    for (int i = 0; i < 2; ++i) {
      const int64_t stamp = static_cast<int64_t>(rng() % 2140000000u) + 86400;
      const int64_t wall = stamp + OffsetAt(stamp);
      /* The day's offsets: the time may fall in an hour the zone
       * repeats. */
      const Change around{stamp, OffsetAt(stamp - 86400), OffsetAt(stamp + 86400), true};
      int64_t want = OracleInstant(wall, around);
      if (OffsetAt(want) + want != wall) want = stamp;
      std::string where = zone + " " + NumericText(wall) + " (seed " + std::to_string(seed) + ")";
      EXPECT_EQ(ClientReading(NumericText(wall)), want) << where;
      EXPECT_EQ(BridgeReading(MediumText(wall)), want) << where << " " << MediumText(wall);
      std::string printed;
      EXPECT_EQ(TimeReadBack(stamp, &printed), "f3 = time" + std::to_string(stamp)) << zone << ": " << printed;
      if (HasFailure()) return;
    }
  }
  EXPECT_GT(changesSeen, 10000u);
  EXPECT_GT(flagless, 100u);
  EXPECT_GT(checked, 1000u);
  std::printf("%zu zones, %zu changes of offset, %zu without a change of the daylight flag, %zu texts read\n",
              zones.size(), changesSeen, flagless, checked);
}

/* Where ICU's own data differs from the system's, the system's rules
 * hold: Mexico City kept standard time in the summer of 2023. */
TEST_F(ZoneHistory, TheSystemsRulesHoldWhereIcuDiffers) {
  ZoneScope scope("America/Mexico_City");
  qztest::ContextScope context("en_US", "America/Mexico_City");
  ASSERT_EQ(OffsetAt(1688212800), -6 * 3600) << "the system's data predates the end of saving";
  EXPECT_EQ(BridgeReading("7/1/2023 6:00:00 AM"), 1688212800);
  EXPECT_EQ(ClientReading("07/01/2023 06:00:00"), 1688212800);
  std::string printed;
  EXPECT_EQ(TimeReadBack(1688212800, &printed), "f3 = time1688212800") << printed;
  EXPECT_NE(printed.find("6:00:00"), std::string::npos) << printed;
}

/* An explicit offset or a number of seconds is taken as written, also in
 * an hour the zone repeats (Moscow went back from +4 to +3 on 26 October
 * 2014 at 02:00). */
TEST_F(ZoneHistory, ExplicitOffsetsAndSecondsAreTakenAsWritten) {
  ZoneScope scope("Europe/Moscow");
  qztest::ContextScope context("en_US", "Europe/Moscow");
  EXPECT_EQ(ClientReading("1414272600"), 1414272600);
  EXPECT_EQ(BridgeReading("1414272600"), 1414272600);
  EXPECT_EQ(BridgeReading("Oct 26, 2014, 1:30:00 AM GMT+4"), 1414272600);
  EXPECT_EQ(BridgeReading("Oct 26, 2014, 1:30:00 AM GMT+3"), 1414276200);
  /* Without one, the later pass. */
  EXPECT_EQ(BridgeReading("Oct 26, 2014, 1:30:00 AM"), 1414276200);
  EXPECT_EQ(ClientReading("10/26/2014 01:30:00"), 1414276200);
  /* A skipped time without a change of the daylight flag (27 March 2011,
   * +3 to +4 at 02:00) reads as one instant whatever came before. */
  for (const char *before : {"02/10/2011 10:00:00", "04/10/2011 10:00:00"}) {
    ClientReading(before);
    EXPECT_EQ(ClientReading("03/27/2011 02:30:00"), 1301182200) << before;
    EXPECT_EQ(BridgeReading("03/27/2011 02:30:00 AM"), 1301182200) << before;
  }
}

/* A wall-clock time the zone skips is read by the bridge's qualification
 * reader as the client library reads it (New York, 12 March 2023). */
TEST_F(ZoneHistory, SkippedTimesReadAsTheClientLibraryReadsThem) {
  struct {
    const char *zone, *client, *bridge;
  } cases[] = {{"America/New_York", "03/12/2023 02:30:00", "03/12/2023 02:30:00 AM"},
               {"Europe/Berlin", "03/26/2023 02:30:00", "Mar 26, 2023, 2:30:00 AM"},
               {"Australia/Lord_Howe", "10/01/2023 02:15:00", "Oct 1, 2023, 2:15:00 AM"},
               {"Pacific/Apia", "12/30/2011 12:00:00", "Dec 30, 2011, 12:00:00 PM"}};
  for (const auto &c : cases) {
    ZoneScope scope(c.zone);
    qztest::ContextScope context("en_US", c.zone);
    const int64_t client = ClientReading(c.client);
    EXPECT_GT(client, 0) << c.zone;
    EXPECT_EQ(BridgeReading(c.bridge), client) << c.zone;
    std::string printed;
    QZQualifierStruct q{};
    int offset = 0;
    const std::string text = std::string("'Create Date' = \"") + c.bridge + "\"";
    ASSERT_EQ(LoadConstructedQueryQualifier("en_US", text.c_str(), &q, &offset, local_, nullptr, 0), 0);
    EXPECT_EQ(qztest::ShowBridgeValue(q.u.relOp->operandRight.u.value), "time" + std::to_string(client)) << c.zone;
    FreeQZQualifierStruct(&q, QZ_FALSE);
  }
  ZoneScope scope("America/New_York");
  EXPECT_EQ(ClientReading("03/12/2023 02:30:00"), 1678606200);
}

/* In a C process locale the bridge's UTF-8 texts of non-Latin locales
 * print and read back: dates before 1970, times of day, times. */
TEST_F(ZoneHistory, NonLatinLocalesUnderTheCProcessLocale) {
  ASSERT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
  ZoneScope scope("Europe/Moscow");
  for (const char *locale : {"ru_RU", "ko_KR", "uk_UA", "he_IL", "ja_JP", "zh_CN", "ar_EG", "bn_IN", "my_MM",
                             "th_TH", "el_GR", "ps_AF", "hi_IN", "vi_VN"}) {
    qztest::ContextScope context(locale, "Europe/Moscow");
    for (QZDate day : {2430000, 2440587, 2460000}) {
      QZValueStruct v{};
      v.dataType = QZ_DATA_TYPE_DATE;
      v.u.dateVal = day;
      std::string printed;
      EXPECT_EQ(PrintedAndReadBack(30, v, &printed), "f30 = date" + std::to_string(day)) << locale << ": " << printed;
    }
    for (QZTime seconds : {0, 3600 + 23 * 60 + 45, 13 * 3600 + 5 * 60 + 9, 86399}) {
      QZValueStruct v{};
      v.dataType = QZ_DATA_TYPE_TIMEOFDAY;
      v.u.timeOfDayVal = seconds;
      std::string printed;
      EXPECT_EQ(PrintedAndReadBack(31, v, &printed), "f31 = tod" + std::to_string(seconds))
          << locale << ": " << printed;
    }
    for (int64_t stamp : {1000000000LL, 1414272600LL, 1414276200LL}) {
      std::string printed;
      EXPECT_EQ(TimeReadBack(stamp, &printed), "f3 = time" + std::to_string(stamp)) << locale << ": " << printed;
    }
  }
}

/* Each locale of the kit's table reads its own short and medium forms as
 * those forms (11 December 2001 is no 12 November in es_PA, nor is 14:05
 * 4:05 in az_AZ). */
TEST_F(ZoneHistory, EachLocaleReadsItsOwnShortAndMediumForms) {
  const UDateFormatStyle kStyles[] = {UDAT_MEDIUM, UDAT_SHORT};
  /* 11 December 2001 10:30, 1 December 2011 14:05, 24 March 1981 23:49
   * (universal time; the seconds are 0 for the short forms). */
  const int64_t kStamps[] = {1008066600, 1322748300, 354318540};
  std::vector<const char *> locales;
  for (const QZLocaleEntry &entry : localeList) locales.push_back(entry.name);
  /* And context locales beyond the table that lenient attempts misread. */
  for (const char *more : {"my_MM", "ml_IN", "kk_KZ", "az_AZ", "es_PA"}) locales.push_back(more);
  for (const char *name : locales) {
    for (UDateFormatStyle style : kStyles) {
      for (int64_t stamp : kStamps) {
        std::string both, date;
        const double ms = static_cast<double>(stamp) * 1000.0;
        ASSERT_TRUE(qz::runtime::FormatDateICU(ms, name, "UTC", nullptr, style, style, false, both, true));
        ASSERT_TRUE(qz::runtime::FormatDateICU(ms, name, "UTC", nullptr, style, UDAT_NONE, false, date, true));
        int64_t read = -1;
        EXPECT_TRUE(qz::runtime::ReadTimestampICU(both.c_str(), name, "UTC", "", true, &read)) << name;
        EXPECT_EQ(read, stamp) << name << ": " << both;
        QZDate day = 0;
        EXPECT_TRUE(qz::runtime::ReadDateICU(date.c_str(), name, "UTC", "", true, &day)) << name;
        EXPECT_EQ(day, static_cast<QZDate>(stamp / 86400 + 2440588)) << name << ": " << date;
      }
    }
  }
  /* The locale's own short date with its two-digit year, as users type it. */
  QZDate day = 0;
  EXPECT_TRUE(qz::runtime::ReadDateICU("12/11/2001", "es_PA", "UTC", "", true, &day));
  EXPECT_EQ(day, 2452255); /* 11 December 2001 */
  EXPECT_TRUE(qz::runtime::ReadDateICU("12/11/01", "es_PA", "UTC", "", true, &day));
  EXPECT_EQ(day, 2452255);
  int64_t read = 0;
  EXPECT_TRUE(qz::runtime::ReadTimestampICU("12/11/2001", "es_PA", "UTC", "", true, &read));
  EXPECT_EQ(read, 1008028800);
}

/* A day whose midnight the zone skips is a day: Santiago began saving at
 * 00:00 on 11 September 2022, Havana on 13 March 2022, Beirut on 26 March
 * 2023. Its texts read as that date and the date prints and reads back. */
TEST_F(ZoneHistory, DaysWhoseMidnightIsSkippedAreDates) {
  struct {
    const char *zone, *text;
    QZDate day;
  } cases[] = {{"America/Santiago", "Sep 11, 2022", 2459834},
               {"America/Havana", "Mar 13, 2022", 2459652},
               {"Asia/Beirut", "Mar 26, 2023", 2460030},
               {"America/Santiago", "Sep 11, 1990", 2448146}};
  for (const auto &c : cases) {
    ZoneScope scope(c.zone);
    for (const char *locale : {"en_US", "es_CL", "ru_RU"}) {
      qztest::ContextScope context(locale, c.zone);
      if (std::strcmp(locale, "en_US") == 0) {
        QZDate day = 0;
        EXPECT_TRUE(ParseDateOnlyString(c.text, &day)) << c.zone << " " << c.text;
        EXPECT_EQ(day, c.day) << c.zone << " " << c.text;
      }
      QZValueStruct v{};
      v.dataType = QZ_DATA_TYPE_DATE;
      v.u.dateVal = c.day;
      std::string printed;
      EXPECT_EQ(PrintedAndReadBack(30, v, &printed), "f30 = date" + std::to_string(c.day))
          << c.zone << " " << locale << ": " << printed;
    }
  }
}

/* Times of day are wall-clock times: on 1 January 1970 Mazatlan skipped
 * an hour, which a time of day never misses. */
TEST_F(ZoneHistory, TimesOfDayMissNoHour) {
  for (const char *zone : {"America/Mazatlan", "America/Hermosillo", "America/Bahia_Banderas"}) {
    ZoneScope scope(zone);
    qztest::ContextScope context("en_US", zone);
    for (QZTime seconds = 0; seconds < 86400; seconds += 1800) {
      QZValueStruct v{};
      v.dataType = QZ_DATA_TYPE_TIMEOFDAY;
      v.u.timeOfDayVal = seconds;
      std::string printed;
      EXPECT_EQ(PrintedAndReadBack(31, v, &printed), "f31 = tod" + std::to_string(seconds)) << zone << ": " << printed;
    }
  }
}

}  // namespace
