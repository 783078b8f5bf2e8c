/*
 * Internal interface of the locale date readers built on ICU: one attempt
 * of one reading strategy, the zone and text conversions they share, and a
 * switch of the per-thread cache of ICU date formats (for measurements).
 */
#ifndef QZ_RUNTIME_LOCDATE_ICU_H
#define QZ_RUNTIME_LOCDATE_ICU_H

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

/* Writes `date` (ICU's milliseconds since the epoch) in `locale` (ICU's
 * default when null or empty) and the zone of `zone` (as OpenZoneCalendar
 * takes it), in the native code set: with `pattern` (ICU pattern syntax,
 * native text) when it is non-empty, else in the locale's styles
 * `dateStyle` and `timeStyle` (UDAT_NONE leaves a part out), with " G" (the
 * era) appended when `withEra`. False when ICU cannot make the format or a
 * character of the result has no form in the native code set. */
bool FormatDateICU(double date, const char *locale, const char *zone, const char *pattern,
                   UDateFormatStyle dateStyle, UDateFormatStyle timeStyle, bool withEra, std::string &out);

/* ICU's milliseconds of `seconds` after midnight of 1 January 1970 in the
 * zone of `zone`; false without ICU. */
bool MillisOfTimeOfDayICU(const char *zone, long seconds, double *date);


/* Formats are kept per thread unless switched off (the calling thread's
 * cache is emptied either way). */
void SetICUFormatCacheEnabled(bool enabled);

}  // namespace qz::runtime

#endif
