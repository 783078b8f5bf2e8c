/*
 * Internal interface of the locale date readers built on ICU: one attempt
 * of one reading strategy, the zone and text conversions they share, and a
 * switch of the per-thread cache of ICU date formats (for measurements).
 */
#ifndef QZ_RUNTIME_LOCDATE_ICU_H
#define QZ_RUNTIME_LOCDATE_ICU_H

#include <stdint.h>
#include <time.h>

#include <string>

#include "qzapi_date.h"
#include "runtime/icu_loader.h"

/* Native text to ICU text through a converter for the locale's code set
 * (its Windows charset name); false when it cannot be converted or ICU
 * cannot be opened. */
bool uconvertStr(std::u16string &out, const char *text);

/* A lenient calendar of `locale` (closed by the caller) in the zone of
 * `id`: ICU's default zone for a null, empty or unknown ID. Null when ICU
 * cannot make one. */
UCalendar *OpenZoneCalendar(const char *id, const char *locale);

/* One attempt of strategy `kind` (0 to 34) on `text`: 1 or 0. With `tm` the
 * result is broken down in the local time zone; with `date` it is ICU's
 * date (milliseconds since the epoch). */
int GenericParseICU(const char *text, const char *locale, const char *zone, const char *pattern,
                    int kind, bool japaneseCalendar, struct tm *tm, UDate *date,
                    const char *extraPattern);

namespace qz::runtime {

/* `text` as ICU text: UTF-8 when `utf8`, else in the native code set. */
bool IcuTextOf(std::u16string &out, const char *text, bool utf8);

/* The readers the bridge's parser calls, with texts in UTF-8 when `utf8`
 * (else native), for `locale` and the zone of `zone` (the process's zone
 * when null or empty). A text is read as its wall-clock time, settled by
 * the system's rules of that zone; a text that names a zone or an offset,
 * or a number of seconds, is taken as written. The instant a date-and-time
 * text names in seconds since the epoch (64 bits); the wall-clock time of
 * day in seconds; the Julian day of a date. False when no attempt reads the
 * text or ICU cannot be opened. */
bool ReadTimestampICU(const char *text, const char *locale, const char *zone, const char *pattern, bool utf8,
                      int64_t *seconds);
bool ReadTimeOfDayICU(const char *text, const char *locale, const char *zone, const char *pattern, bool utf8,
                      QZULong32 *seconds);
bool ReadDateICU(const char *text, const char *locale, const char *zone, const char *pattern, bool utf8,
                 QZDate *jd);

/* Writes `date` (ICU's milliseconds since the epoch) in `locale` (ICU's
 * default when null or empty) and the zone of `zone` (the process's zone
 * when null or empty), by the system's rules of that zone: where ICU's own
 * data gives the zone another offset at that date, or when `asOffset`, the
 * zone is written as its offset ("GMT-05:00"). The text is UTF-8 when
 * `utf8`, else in the native code set: with `pattern` (ICU pattern syntax,
 * in the same code) when it is non-empty, else in the locale's styles
 * `dateStyle` and `timeStyle` (UDAT_NONE leaves a part out), with " G" (the
 * era) appended when `withEra`. False when ICU cannot make the format or a
 * character of the result has no form in the code set. */
bool FormatDateICU(double date, const char *locale, const char *zone, const char *pattern,
                   UDateFormatStyle dateStyle, UDateFormatStyle timeStyle, bool withEra, std::string &out,
                   bool utf8 = false, bool asOffset = false);


/* Formats are kept per thread unless switched off (the calling thread's
 * cache is emptied either way). */
void SetICUFormatCacheEnabled(bool enabled);

}  // namespace qz::runtime

#endif
