/*
 * Local time by the system's zone database (see zone_rules.h).
 *
 * A named zone's compiled file is read once per process into its list of
 * changes (the instant of each and the offset after it); the files the
 * system installs list every change up to 2037, past the last instant a
 * QZTimestamp holds. Names are kept in a small table behind a lock; a name
 * the system has no file for is kept as unknown.
 */
#include "runtime/zone_rules.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace qz::runtime {

namespace {

struct ZoneTable {
  std::vector<int64_t> changes; /* instants, ascending */
  std::vector<long> after;      /* the offset from each change on */
  long before = 0;              /* the offset before the first change */
  bool fixed = false;           /* an offset of its own, no file */
};

using ZonePtr = std::shared_ptr<const ZoneTable>;

uint32_t Be32(const unsigned char *p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

int64_t Be64(const unsigned char *p) {
  return static_cast<int64_t>((uint64_t{Be32(p)} << 32) | Be32(p + 4));
}

/* A compiled zone file (its 64-bit part when it has one) into a table;
 * false when it is no such file. */
bool ReadZoneFile(const std::string &data, ZoneTable *table) {
  const unsigned char *p = reinterpret_cast<const unsigned char *>(data.data());
  const size_t size = data.size();
  size_t at = 0, width = 4;
  for (;;) {
    if (size - at < 44 || memcmp(p + at, "TZif", 4) != 0) return false;
    const unsigned char *h = p + at + 20;
    const size_t isut = Be32(h), isstd = Be32(h + 4), leaps = Be32(h + 8), times = Be32(h + 12),
                 types = Be32(h + 16), chars = Be32(h + 20);
    const size_t body = times * width + times + types * 6 + chars + leaps * (width + 4) + isstd + isut;
    const bool hasWide = p[at + 4] >= '2';
    at += 44;
    if (types == 0 || size - at < body) return false;
    if (width == 4 && hasWide) {
      at += body; /* the 32-bit part of a file that has a 64-bit one */
      width = 8;
      continue;
    }
    const unsigned char *instants = p + at, *indexes = instants + times * width, *infos = indexes + times;
    auto offsetOf = [infos](size_t type) {
      return static_cast<long>(static_cast<int32_t>(Be32(infos + type * 6)));
    };
    table->before = offsetOf(0);
    for (size_t i = 0; i < times; ++i) {
      if (indexes[i] >= types) return false;
      table->changes.push_back(width == 8 ? Be64(instants + i * 8)
                                          : static_cast<int32_t>(Be32(instants + i * 4)));
      table->after.push_back(offsetOf(indexes[i]));
    }
    return true;
  }
}

/* "GMT", "UTC", "UT", alone or with an offset (+h, +hh, +hhmm, +hh:mm),
 * east positive. */
bool ReadOffsetName(const char *name, long *offset) {
  const char *p = name;
  if (strncmp(p, "GMT", 3) == 0 || strncmp(p, "UTC", 3) == 0) p += 3;
  else if (strncmp(p, "UT", 2) == 0) p += 2;
  else return false;
  if (*p == '\0') {
    *offset = 0;
    return true;
  }
  if (*p != '+' && *p != '-') return false;
  const long sign = *p++ == '-' ? -1 : 1;
  int digits[4], n = 0;
  bool colon = false;
  for (; *p != '\0'; ++p) {
    if (*p == ':' && !colon && (n == 1 || n == 2)) {
      if (n == 1) digits[1] = digits[0], digits[0] = 0, n = 2;
      colon = true;
    } else if (isdigit(static_cast<unsigned char>(*p)) && n < 4) {
      digits[n++] = *p - '0';
    } else {
      return false;
    }
  }
  long hours, minutes = 0;
  if (colon && n == 4) hours = digits[0] * 10 + digits[1], minutes = digits[2] * 10 + digits[3];
  else if (!colon && n == 1) hours = digits[0];
  else if (!colon && n == 2) hours = digits[0] * 10 + digits[1];
  else if (!colon && n == 4) hours = digits[0] * 10 + digits[1], minutes = digits[2] * 10 + digits[3];
  else return false;
  if (hours > 23 || minutes > 59) return false;
  *offset = sign * (hours * 3600 + minutes * 60);
  return true;
}

/* A name that may stand for a file below the zone directory. */
bool PlainZoneName(const char *name) {
  if (name[0] == '/' || strstr(name, "..") != nullptr || strlen(name) > 200) return false;
  for (const char *p = name; *p != '\0'; ++p)
    if (!isalnum(static_cast<unsigned char>(*p)) && strchr("/_-+", *p) == nullptr) return false;
  return true;
}

ZonePtr LoadZone(const char *name) {
  auto table = std::make_shared<ZoneTable>();
  if (PlainZoneName(name)) {
    const char *dir = getenv("TZDIR");
    std::string path = std::string(dir != nullptr && dir[0] != '\0' ? dir : "/usr/share/zoneinfo") + "/" + name;
    if (FILE *f = fopen(path.c_str(), "rb")) {
      std::string data;
      char buffer[4096];
      size_t n;
      while ((n = fread(buffer, 1, sizeof buffer, f)) > 0 && data.size() < (1u << 20)) data.append(buffer, n);
      fclose(f);
      if (ReadZoneFile(data, table.get())) return table;
      table = std::make_shared<ZoneTable>();
    }
  }
  long offset;
  if (ReadOffsetName(name, &offset)) {
    table->fixed = true;
    table->before = offset;
    return table;
  }
  return nullptr; /* unknown: the process's zone stands for it */
}

/* The table of a named zone; null for the process's zone. */
ZonePtr FindZone(const char *name) {
  if (name == nullptr || name[0] == '\0') return nullptr;
  static std::mutex lock;
  static std::map<std::string, ZonePtr> *zones = new std::map<std::string, ZonePtr>();
  std::lock_guard<std::mutex> guard(lock);
  auto it = zones->find(name);
  if (it != zones->end()) return it->second;
  if (zones->size() >= 256) zones->clear();
  ZonePtr table = LoadZone(name);
  zones->emplace(name, table);
  return table;
}

int64_t ClampToTimeT(int64_t value) {
  const int64_t lo = static_cast<int64_t>(std::numeric_limits<time_t>::min());
  const int64_t hi = static_cast<int64_t>(std::numeric_limits<time_t>::max());
  return value < lo ? lo : (value > hi ? hi : value);
}

bool OffsetAt(const ZonePtr &zone, int64_t instant, long *offset) {
  if (zone) {
    const ZoneTable &z = *zone;
    auto next = std::upper_bound(z.changes.begin(), z.changes.end(), instant);
    *offset = next == z.changes.begin() ? z.before : z.after[static_cast<size_t>(next - z.changes.begin()) - 1];
    return true;
  }
  time_t t = static_cast<time_t>(ClampToTimeT(instant));
  struct tm local;
  if (localtime_r(&t, &local) == nullptr) return false;
  *offset = local.tm_gmtoff;
  return true;
}

}  // namespace

int64_t WallClockAsUtc(const struct tm &tm) {
  int64_t year = static_cast<int64_t>(tm.tm_year) + 1900 + tm.tm_mon / 12;
  int64_t month = tm.tm_mon % 12;
  if (month < 0) {
    month += 12;
    --year;
  }
  /* Days from 1970-01-01 to the first of the month, with March as the
   * year's first month so that the leap day ends it. */
  const int64_t y = month < 2 ? year - 1 : year;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yearOfEra = y - era * 400;
  const int64_t monthFromMarch = (month + 10) % 12;
  const int64_t dayOfYear = (153 * monthFromMarch + 2) / 5;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  const int64_t days = era * 146097 + dayOfEra - 719468 + (tm.tm_mday - 1);
  return days * 86400 + static_cast<int64_t>(tm.tm_hour) * 3600 + static_cast<int64_t>(tm.tm_min) * 60 +
         tm.tm_sec;
}

void BreakDownWallClock(int64_t wall, struct tm *tm) {
  int64_t days = wall >= 0 ? wall / 86400 : -((-wall + 86399) / 86400);
  int64_t secs = wall - days * 86400;
  memset(tm, 0, sizeof *tm);
  tm->tm_hour = static_cast<int>(secs / 3600);
  tm->tm_min = static_cast<int>(secs / 60 % 60);
  tm->tm_sec = static_cast<int>(secs % 60);
  tm->tm_wday = static_cast<int>(((days % 7) + 11) % 7); /* 1970-01-01 was a Thursday */
  /* The civil date of a day count (the inverse of WallClockAsUtc's). */
  const int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t dayOfEra = z - era * 146097;
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t mp = (5 * dayOfYear + 2) / 153;
  const int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
  const int64_t month = mp < 10 ? mp + 3 : mp - 9;
  const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  tm->tm_year = static_cast<int>(year - 1900);
  tm->tm_mon = static_cast<int>(month - 1);
  tm->tm_mday = static_cast<int>(day);
  struct tm first = *tm;
  first.tm_mon = 0;
  first.tm_mday = 1;
  first.tm_hour = first.tm_min = first.tm_sec = 0;
  tm->tm_yday = static_cast<int>((wall - secs - WallClockAsUtc(first)) / 86400);
}

bool ZoneOffsetAt(const char *zone, int64_t instant, long *offset) {
  return OffsetAt(FindZone(zone), instant, offset);
}

bool WallClockToInstant(const char *zone, int64_t wall, int64_t *instant) {
  const ZonePtr z = FindZone(zone);
  /* The offsets in force within a day of the time (no zone is further
   * than that from universal time); an instant whose offset is the one
   * it was made with is a reading of the time. */
  long offsets[5];
  int count = 0;
  for (int64_t near : {wall - 86400, wall - 43200, wall, wall + 43200, wall + 86400}) {
    long o;
    if (!OffsetAt(z, near, &o)) return false;
    if (std::find(offsets, offsets + count, o) == offsets + count) offsets[count++] = o;
  }
  bool found = false;
  int64_t best = 0;
  for (int i = 0; i < count; ++i) {
    long o;
    const int64_t candidate = wall - offsets[i];
    if (!OffsetAt(z, candidate, &o)) return false;
    if (o != offsets[i]) continue;
    if (!found || candidate > best) best = candidate;
    found = true;
  }
  if (!found) {
    /* A time the zone skips: an offset of after the change, applied, lands
     * before it, where the offset of before the change holds; that one
     * gives the later instant. */
    for (int i = 0; i < count; ++i) {
      long o;
      if (!OffsetAt(z, wall - offsets[i], &o)) return false;
      const int64_t candidate = wall - o;
      if (!found || candidate > best) best = candidate;
      found = true;
    }
  }
  *instant = best;
  return found;
}

}  // namespace qz::runtime
