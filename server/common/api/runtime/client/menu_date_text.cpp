/*
 * Display texts of date and time column values for SQL menus: a time value
 * as the date-and-time text of its local time, a date value as the date text
 * of its Julian day number, a time of day as the time text of the seconds
 * within the day (taken as UTC, so no time zone shifts them). The formats
 * come from QZDATE, QZDATEONLY, QZTIMEONLY or the locale.
 */
#include <ctime>

#include "qzapi_date.h"
#include "runtime/client/menu_date_text.h"
#include "runtime/os_wrappers.h"

namespace qz::runtime {

void MenuDateTimeText(QZTimestamp time, char *buffer, size_t size) {
  if (buffer == nullptr || size == 0) return;
  buffer[0] = '\0';
  struct tm tm;
  if (OSLocalTime(&time, &tm) == nullptr) return;
  FormatDateTime(buffer, size, &tm);
  buffer[size - 1] = '\0';
}

void MenuDateText(QZDate date, char *buffer, size_t size) {
  if (buffer == nullptr || size == 0) return;
  buffer[0] = '\0';
  if (ConvertJDToDateStrN(date, buffer, size) != 0) buffer[0] = '\0';
  buffer[size - 1] = '\0';
}

void MenuTimeOfDayText(QZTime seconds, char *buffer, size_t size) {
  if (buffer == nullptr || size == 0) return;
  buffer[0] = '\0';
  QZTimestamp within = seconds;
  struct tm tm;
  if (OSGMTime(&within, &tm) == nullptr) return;
  FormatTime(buffer, static_cast<int>(size), &tm);
  buffer[size - 1] = '\0';
}

}  // namespace qz::runtime
