/*
 * Dates and times of the client API.
 *
 * Readers of date, time and time-of-day texts in the process locale (a list
 * of accepted formats tried in turn) and for a named locale and time zone
 * (through ICU); formatters driven by the QZDATE, QZDATEONLY and QZTIMEONLY
 * environment variables; Julian day numbers (the form of date values) with
 * calendar arithmetic on them; ISO 8601 date strings.
 *
 * Years are astronomical (year 0 is 1 BC). Day 0 is 1 January 4713 BC of the
 * Julian calendar; dates from 15 October 1582 on are Gregorian. C99 and C++.
 */
#ifndef QZAPI_DATE_H
#define QZAPI_DATE_H

#include <stddef.h>
#include <time.h>

#include "qzapi_entry.h"
#include "qzapi_types.h"

/* Date parts of the date arithmetic. */
#define QZ_DATEPART_YEAR 1
#define QZ_DATEPART_MONTH 2
#define QZ_DATEPART_DAY 3
#define QZ_DATEPART_WEEK 4
#define QZ_DATEPART_WEEKDAY 5

/* The largest day number the arithmetic gives: 1 January 9999. */
#define QZ_MAX_JULIAN_DAY 5373120

/* Results. */
#define QZ_DATE_ERR_NO_MEMORY 300
#define QZ_DATE_ERR_BAD_PART 8956     /* date part not known */
#define QZ_DATE_ERR_BAD_ISO_DATE 8957 /* not shaped as [-]YYYY-MM-DD */
#define QZ_DATE_ERR_BAD_DATE 8958     /* not a readable or possible date */

/* Sizes of caller buffers. */
#define QZ_DATE_STRING_SIZE 31      /* ConvertJDToDateString */
#define QZ_ISO_DATE_STRING_SIZE 12  /* ConvertJDToISODateString */
#define QZ_DATE_PART_NAME_SIZE 256  /* GetDatePartName */

QZ_BEGIN_DECLS

/* ---- set-up ---- */
/* Takes the localized names once per process: 0, or 300 without memory. */
QZ_EXPORT int InitDateTimeInfo(void);
/* Releases the names; a later call of any routine sets them up again. */
QZ_EXPORT void CleanupDateTimeInfo(void);
/* Creates the process-wide lock of the set-up (idempotent; the session
 * start-up calls it, every routine here calls it too). */
QZ_EXPORT void InitDateTimeCriticalSection(void);

/* ---- readers of texts in the process locale ---- */
/* Position after the read time, or null. */
QZ_EXPORT const char *ParseTimeOnly(const char *text, struct tm *tm);
/* Position after the read time of day, or null; only hour, minute and
 * second carry meaning. */
QZ_EXPORT const char *ParseTimeOfDayOnly(const char *text, struct tm *tm);
/* Reads a date and time into `tm` (which supplies missing fields): 1 or 0. */
QZ_EXPORT int ParseDateTime(const char *text, struct tm *tm);
/* 1 with `*rest` after a leading weekday name and its blanks and commas;
 * 0 with `*rest` null. */
QZ_EXPORT int StripLeadWeekday(const char *text, const char **rest);
/* Text to a time value, or (isDuration set) to a number of seconds: 1 or 0. */
QZ_EXPORT int ConvertTimeValue(const char *text, int timeToday, QZTimestamp *value,
                               int *isDuration);
/* Text to seconds since midnight (0 to 86399): 1 or 0. */
QZ_EXPORT int ConvertTimeOfDayValue(const char *text, QZLong32 *seconds);
/* Date text (or plain day number) to a day number: 0, 8958 or 300.
 * cutoffYear -1 stands for the set-up year plus 29. */
QZ_EXPORT int ConvertDateStringToJD(int cutoffYear, const char *text, QZDate *jd);
/* "[-]YYYY-MM-DD..." to a day number: 0, 8957 or 8958. */
QZ_EXPORT int ConvertISODateStringToJD(const char *text, QZDate *jd);

/* ---- formatters ---- */
QZ_EXPORT void FormatDate(char *buffer, size_t size, const struct tm *tm);
QZ_EXPORT void FormatTime(char *buffer, int size, const struct tm *tm);
QZ_EXPORT void FormatDateTime(char *buffer, size_t size, const struct tm *tm);
/* Date of `jd` after QZDATEONLY (else the locale's date format), at most
 * size bytes with the NUL: 0 or 300. */
QZ_EXPORT int ConvertJDToDateStrN(QZDate jd, char *buffer, size_t size);
/* The same into a buffer of QZ_DATE_STRING_SIZE bytes. */
QZ_EXPORT int ConvertJDToDateString(QZDate jd, char *buffer);
/* "YYYY-MM-DD" ("-0005-..." before year 0) into QZ_ISO_DATE_STRING_SIZE
 * bytes: 0. */
QZ_EXPORT int ConvertJDToISODateString(QZDate jd, char *buffer);

/* ---- calendar arithmetic ---- */
QZ_EXPORT int DateToJulianDate(const QZDateStruct *date, QZDate *jd);
QZ_EXPORT int JulianDateToDate(QZDate jd, QZDateStruct *date);
/* Days in month0 (0 to 11) of `year` (below 1000: years since 1900). */
QZ_EXPORT int QzDayInMonth(int year, int month0);
QZ_EXPORT int ValidateDate(const QZDateStruct *date);
QZ_EXPORT void TruncateDate(QZDate *jd);
/* 1 Sunday to 7 Saturday. */
QZ_EXPORT int GetWeekday(QZDate jd);
/* ISO 8601 week number. */
QZ_EXPORT int GetWeekNumber(QZDate jd);
QZ_EXPORT int DateAdd(int part, QZLong32 count, QZDate jd, QZDate *result);
QZ_EXPORT int DateDiff(int part, QZDate jd1, QZDate jd2, QZLong32 *result);
/* Month or weekday name into a buffer of QZ_DATE_PART_NAME_SIZE bytes. */
QZ_EXPORT int GetDatePartName(int part, QZDate jd, char *buffer);
QZ_EXPORT int GetDatePartNum(int part, QZDate jd, QZLong32 *number);
QZ_EXPORT int GetNumericDateParts(const char *name, int *part);
QZ_EXPORT int ConvertToFourDigitYear(int cutoffYear, int twoDigitYear);

/* ---- texts of a named locale and time zone (ICU) ----
 * locale: ICU locale name ("en_US"), null or empty for ICU's default; zone:
 * time-zone ID, null or empty (or unknown) for ICU's default; pattern: an ICU
 * date pattern tried first, null or empty for none. Texts are in the native
 * code set. */
/* `tm` receives the result in the process's local time zone: 1 or 0. */
QZ_EXPORT int ParseDateTimeICU(const char *text, const char *locale, const char *zone,
                               const char *pattern, struct tm *tm);
/* Seconds within the day in `zone`: 1 or 0. */
QZ_EXPORT int ParseTimeOnlyICU(const char *text, const char *locale, const char *zone,
                               const char *pattern, QZULong32 *seconds);
/* Julian day number of the date in `zone`: 1 or 0. */
QZ_EXPORT int ParseDateOnlyICU(const char *text, const char *locale, const char *zone,
                               const char *pattern, QZDate *jd);
QZ_EXPORT int ParseDateTimeStringForLocale(const char *text, struct tm *tm, const char *locale);
QZ_EXPORT int ParseDateTimeStringDefault(const char *text, struct tm *tm);
QZ_EXPORT int ConvertTimestampValueICUForLocale(const char *text, QZTimestamp *value,
                                                const char *locale);
QZ_EXPORT int ConvertTimestampValueICUDefault(const char *text, QZTimestamp *value);

QZ_END_DECLS

#endif
