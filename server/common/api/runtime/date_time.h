/*
 * Internal interface of the date and time services: the process-wide table
 * of localized names filled once by InitDateTimeInfo, the format-driven
 * readers behind the exported date readers, and the conversion reader of the
 * date-output format.
 */
#ifndef QZ_RUNTIME_DATE_TIME_H
#define QZ_RUNTIME_DATE_TIME_H

#include <pthread.h>
#include <time.h>

#include "qzapi_date.h"

/* The localized names and settings of the process; valid once
 * InitDateTimeInfo has answered 0, read-only afterwards. */
struct DateTimeInfo {
  const char *months[12];      /* full month names, January first */
  const char *monthsAbrev[12]; /* abbreviated month names */
  const char *week[7];         /* full weekday names, Sunday first */
  const char *weekAbrv[7];     /* abbreviated weekday names */
  const char *morningTime;     /* AM string */
  const char *afternoonTime;   /* PM string */
  const char *dateOnlyEnv;     /* name of the date-only format variable */
  const char *timeOnlyEnv;     /* name of the time-only format variable */
  const char *dateEnvVar;      /* name of the date-and-time format variable */
  int monthbday;               /* 1: month before day; 0: day before month */
  int defaultTwoDigitYearCutoff;
};

/* The table; only meaningful after a successful InitDateTimeInfo. */
const DateTimeInfo &DateInfo();

/* The set-up lock (created on first use). */
extern pthread_mutex_t gDateTimeCriticalSection;

namespace qz::runtime {

/* Value of the environment variable whose name is `name`; null when unset. */
const char *DateEnvValue(const char *name);

}  // namespace qz::runtime

/* Longest run of digits a number of the strptime variants may have. */
#define QZ_STRPTIME_NUMBER_WIDTH 9

/* Format-driven readers: position after the consumed text (and the spaces
 * behind it), or null. The caller's record is written only on success. */
const char *qzstrptime(const char *text, const char *format, struct tm *tm);
const char *qzstrptimeofday(const char *text, const char *format, struct tm *tm);

/* Julian rule before 15 October 1582, Gregorian rule from then on. */
bool IsLeapYear(const QZDateStruct *date);

/* One conversion of the date-output format. */
struct fmtflags {
  int width;
  char fill[2]; /* "" for spaces, "0" for zeros */
};
/* Reads the conversion after a '%' at `format`: sets `flags` and
 * `*conversion` (0 for none), and returns the position after it. */
const char *fmtcode(const char *format, fmtflags *flags, int *conversion);

/* Reads a date alone with the C library's strptime and `format` on a zeroed
 * record: true when the whole text is read and the date is valid. */
bool parsedate(const char *text, const char *format, QZDateStruct *date);
/* Tries the list of date-only formats: true with the first valid date. */
bool xparsedate(int cutoffYear, const char *text, QZDateStruct *date);

#endif
