/*
 * ISO date-time, time-of-day and XML Schema date texts.
 */
#include "core/iso_format.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include <xercesc/util/XMLString.hpp>

#include "base/qz_messages.h"
#include "core/local_text.h"
#include "core/tag_hash.h"
#include "qzapi_date.h"
#include "runtime/os_wrappers.h"

// Turns integer times and Julian days into ISO text in buffers the caller supplies. Both time
// formatters write their digits with strftime, then a shared helper finds the terminator and
// appends the zone there. A timestamp uses the offset of its own instant, a time of day the offset
// in force now; the date path adds none.
XERCES_CPP_NAMESPACE_USE

namespace {

void AppendZone(char *out, int size, int offset) {
  size_t used = std::strlen(out);
  if (size <= 0 || used + 1 >= static_cast<size_t>(size)) return;
  if (offset == 0) {
    snprintf(out + used, static_cast<size_t>(size) - used, "Z");
    return;
  }
  // Division truncates toward zero, so a negative offset would put a sign in both parts; -12600
  // becomes 12600 and gives "-03:30".
  int absolute = offset < 0 ? -offset : offset;
  snprintf(out + used, static_cast<size_t>(size) - used, "%c%02d:%02d", offset < 0 ? '-' : '+',
           absolute / 3600, absolute % 3600 / 60);
}

}  // namespace

int getGMTOffset(int time) {
  // The zone's own offset at that instant: exact also in the hour that a
  // daylight-saving change skips or repeats.
  QZTimestamp t = time;
  struct tm local = {};
  if (OSLocalTime(&t, &local) == nullptr) return 0;
  return static_cast<int>(local.tm_gmtoff);
}

void FormatQZTimestampToISODateTime(int time, int size, char *out) {
  if (out == nullptr || size <= 0) return;
  out[0] = '\0';
  QZTimestamp t = time == -1 ? 0 : time;
  struct tm local = {};
  if (OSLocalTime(&t, &local) == nullptr) return;
  if (strftime(out, static_cast<size_t>(size), "%Y-%m-%dT%H:%M:%S", &local) == 0) out[0] = '\0';
  AppendZone(out, size, static_cast<int>(local.tm_gmtoff));
}

int FormatQZTimeOfDayToISOTime(int seconds, int size, char *out) {
  if (out == nullptr || size <= 0) return 0;
  out[0] = '\0';
  // Broken down as UTC so that the local zone does not shift the digits: 3661 gives "01:01:01".
  QZTimestamp t = seconds;
  struct tm broken = {};
  if (OSGMTime(&t, &broken) == nullptr) return 0;
  if (strftime(out, static_cast<size_t>(size), "%H:%M:%S", &broken) == 0) out[0] = '\0';
  QZTimestamp now = 0;
  OSNow(&now);
  AppendZone(out, size, getGMTOffset(now));
  return 0;
}

int FormatQZDateToISODate(const XMLCh *typeName, int julianDay, int, char *out) {
  char *name = qz::xml::Transcode(typeName);
  int tag = gTagHash.Get(name);
  XMLString::release(&name);
  char date[QZ_ISO_DATE_STRING_SIZE + 4] = {};
  ConvertJDToISODateString(julianDay, date);
  // A leading minus makes the year prefix one character longer: "-0044-03-15" needs 5 characters
  // for gYear and 8 for gYearMonth. Month and day are taken from the end, so the sign does not
  // move them.
  const bool negative = date[0] == '-';
  const char *monthDay = date + std::strlen(date) - 5;  // "MM-DD"
  switch (tag) {
    case QZTAG_date:
      std::strcpy(out, date);
      break;
    case QZTAG_gDay:
      snprintf(out, 12, "---%.2s", monthDay + 3);
      break;
    case QZTAG_gMonth:
      snprintf(out, 12, "--%.2s", monthDay);
      break;
    case QZTAG_gMonthDay:
      snprintf(out, 12, "--%.5s", monthDay);
      break;
    case QZTAG_gYear:
      snprintf(out, 12, "%.*s", negative ? 5 : 4, date);
      break;
    case QZTAG_gYearMonth:
      snprintf(out, 12, "%.*s", negative ? 8 : 7, date);
      break;
    default:
      return QZ_MSG_XML_BAD_DATE_TYPE;
  }
  return 0;
}
