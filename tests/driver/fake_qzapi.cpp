/*
 * A recording fake of the client library's entry points that the driver
 * calls, for the driver's tests: each call appends one line to the file
 * named by QZ_FAKE_TRACE (when set) with the control record's members as the
 * call sees them (the password only by its length). A server named "fail"
 * makes QZInitialization fail with an error entry.
 */
#include <qzapi.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

void Trace(const char *format, ...) __attribute__((format(printf, 1, 2)));
void Trace(const char *format, ...) {
  const char *path = getenv("QZ_FAKE_TRACE");
  if (path == nullptr || path[0] == '\0') return;
  FILE *file = fopen(path, "a");
  if (file == nullptr) return;
  va_list args;
  va_start(args, format);
  vfprintf(file, format, args);
  va_end(args);
  fclose(file);
}

void TraceControl(const char *call, const QZControlStruct *c) {
  Trace("%s auth=[%s] user=[%s] password=%zu locale=[%s] charSet=[%s] timeZone=[%s] server=[%s]\n", call,
        c->authString, c->user, strlen(c->password), c->localeInfo.locale, c->localeInfo.charSet,
        c->localeInfo.timeZone, c->server);
}

int AddStatus(QZStatusList *status, unsigned type, int number, const char *text, const char *appended) {
  status->numItems = 1;
  status->statusList = static_cast<QZStatusStruct *>(calloc(1, sizeof(QZStatusStruct)));
  status->statusList[0].messageType = type;
  status->statusList[0].messageNum = number;
  status->statusList[0].messageText = strdup(text);
  status->statusList[0].appendedText = appended != nullptr ? strdup(appended) : nullptr;
  return static_cast<int>(type);
}

}  // namespace

extern "C" {

QZ_EXPORT int QZInitialization(QZControlStruct *control, QZStatusList *status) {
  TraceControl("QZInitialization", control);
  if (strcmp(control->server, "fail") == 0) {
    return AddStatus(status, QZ_MESSAGE_TYPE_ERROR, 90, "Cannot establish a network connection to the server",
                     control->server);
  }
  control->sessionId = control;
  return 0;
}

QZ_EXPORT int QZTermination(QZControlStruct *control, QZStatusList *status) {
  TraceControl("QZTermination", control);
  if (control->sessionId == nullptr) return AddStatus(status, 3, 0, "No session", nullptr);
  control->sessionId = nullptr;
  return 0;
}

QZ_EXPORT int QZSetServerPort(QZControlStruct *control, const char *server, int port, int program,
                              QZStatusList *status) {
  Trace("QZSetServerPort server=[%s] port=%d program=%d\n", server, port, program);
  if (control->sessionId == nullptr) return AddStatus(status, 3, 0, "No session", nullptr);
  return 0;
}

/* Julian day numbers of the proleptic Gregorian calendar. */
QZ_EXPORT int QZDateToJulianDate(QZControlStruct *, const QZDateStruct *date, int *julianDate,
                                 QZStatusList *status) {
  long a = (14 - date->month) / 12;
  long y = date->year + 4800 - a;
  long m = date->month + 12 * a - 3;
  if (date->month < 1 || date->month > 12 || date->day < 1 || date->day > 31) {
    return AddStatus(status, QZ_MESSAGE_TYPE_ERROR, 8957, "Invalid date", nullptr);
  }
  *julianDate = static_cast<int>(date->day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045);
  return 0;
}

QZ_EXPORT int QZJulianDateToDate(QZControlStruct *, int julianDate, QZDateStruct *date, QZStatusList *) {
  long a = julianDate + 32044;
  long b = (4 * a + 3) / 146097;
  long c = a - 146097 * b / 4;
  long d = (4 * c + 3) / 1461;
  long e = c - 1461 * d / 4;
  long m = (5 * e + 2) / 153;
  date->day = static_cast<QZLong32>(e - (153 * m + 2) / 5 + 1);
  date->month = static_cast<QZLong32>(m + 3 - 12 * (m / 10));
  date->year = static_cast<QZLong32>(100 * b + d - 4800 + m / 10);
  return 0;
}

QZ_EXPORT void FreeQZStatusList(QZStatusList *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  for (QZULong32 i = 0; i < value->numItems && value->statusList != nullptr; ++i) {
    free(value->statusList[i].messageText);
    free(value->statusList[i].appendedText);
  }
  free(value->statusList);
  value->numItems = 0;
  value->statusList = nullptr;
  if (freeItself) free(value);
}

}  // extern "C"
