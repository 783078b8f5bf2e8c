/*
 * Writing dates and times for a named locale and time zone through ICU, in
 * the forms the locale date readers take back: the locale's styles or a
 * caller's pattern, in the native code set.
 */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include <memory>
#include <string>

#include "runtime/codeset.h"
#include "runtime/conv.h"
#include "runtime/icu_handles.h"
#include "runtime/icu_loader.h"
#include "runtime/locdate_icu.h"
#include "runtime/zone_rules.h"

using qz::runtime::FillIcuText;
using qz::runtime::Icu;
using qz::runtime::IcuCalendarPtr;
using qz::runtime::IcuConverterPtr;
using qz::runtime::IcuFormatPtr;
using qz::runtime::IcuFunctions;
using qz::runtime::ZoneOffsetAt;

namespace {

/* Unicode text into UTF-8 or the native code set; false when a character
 * has no form there. */
bool ToNative(const std::u16string &text, std::string &out, bool utf8) {
  const IcuFunctions *icu = Icu();
  char charset[64];
  if (utf8) {
    snprintf(charset, sizeof charset, "UTF-8");
  } else {
    SetCharset(charset, mbGetLocaleCodeSet());
    MapToWindowsCharsetName(charset);
  }
  UErrorCode status = U_ZERO_ERROR;
  IcuConverterPtr conv(icu->ucnv_open(charset[0] != '\0' ? charset : nullptr, &status));
  if (U_FAILURE(status) || !conv) return false;
  icu->ucnv_setFromUCallBack(conv.get(), icu->UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  if (U_FAILURE(status)) return false;
  int32_t length = static_cast<int32_t>(text.size());
  int32_t need = icu->ucnv_fromUChars(conv.get(), nullptr, 0, text.data(), length, &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return false;
  status = U_ZERO_ERROR;
  out.assign(static_cast<size_t>(need) + 1, '\0');
  int32_t n = icu->ucnv_fromUChars(conv.get(), &out[0], need + 1, text.data(), length, &status);
  if (U_FAILURE(status) || n < 0) return false;
  out.resize(static_cast<size_t>(n));
  return true;
}

/* "GMT+hh:mm" (east positive, as ICU reads it) of an offset in seconds. */
std::string OffsetZoneName(long offset) {
  char name[32];
  long magnitude = offset < 0 ? -offset : offset;
  snprintf(name, sizeof name, "GMT%c%02ld:%02ld", offset < 0 ? '-' : '+', magnitude / 3600, magnitude / 60 % 60);
  return name;
}

/* A calendar of `locale` at `date` whose offset is the one the system's
 * rules give `zone` then: ICU's zone of that name where its data agrees,
 * else a zone of that offset alone. */
IcuCalendarPtr SystemZoneCalendar(double date, const char *locale, const char *zone, bool asOffset) {
  const IcuFunctions *icu = Icu();
  const double seconds = std::floor(date / 1000.0);
  long offset = 0;
  const bool known = seconds > -9.0e15 && seconds < 9.0e15 &&
                     ZoneOffsetAt(zone, static_cast<int64_t>(seconds), &offset);
  if (!known) return IcuCalendarPtr(OpenZoneCalendar(zone, locale));
  if (!asOffset && zone != nullptr && zone[0] != '\0') {
    IcuCalendarPtr cal(OpenZoneCalendar(zone, locale));
    if (!cal) return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    icu->ucal_setMillis(cal.get(), date, &status);
    const double own = static_cast<double>(icu->ucal_get(cal.get(), UCAL_ZONE_OFFSET, &status)) +
                       icu->ucal_get(cal.get(), UCAL_DST_OFFSET, &status);
    if (U_SUCCESS(status) && own == offset * 1000.0) return cal;
  }
  return IcuCalendarPtr(OpenZoneCalendar(OffsetZoneName(offset).c_str(), locale));
}

/* A pattern whose years are written with at least four digits: a year
 * written "24" would read back in the window of two-digit years. */
std::u16string WholeYears(const std::u16string &pattern) {
  std::u16string out;
  bool quoted = false;
  for (size_t i = 0; i < pattern.size();) {
    char16_t c = pattern[i];
    if (c == u'\'') quoted = !quoted;
    if (quoted || c != u'y') {
      out += c;
      ++i;
      continue;
    }
    size_t run = 0;
    while (i + run < pattern.size() && pattern[i + run] == u'y') ++run;
    out.append(run < 4 ? 4 : run, u'y');
    i += run;
  }
  return out;
}

}  // namespace

namespace qz::runtime {

bool FormatDateICU(double date, const char *locale, const char *zone, const char *pattern,
                   UDateFormatStyle dateStyle, UDateFormatStyle timeStyle, bool withEra, std::string &out,
                   bool utf8, bool asOffset) {
  const IcuFunctions *icu = Icu();
  if (icu == nullptr) return false;
  try {
    const char *loc = locale != nullptr && locale[0] != '\0' ? locale : icu->uloc_getDefault();
    IcuCalendarPtr cal = SystemZoneCalendar(date, loc, zone, asOffset);
    if (!cal) return false;
    std::u16string text;
    if (pattern != nullptr && pattern[0] != '\0' && !IcuTextOf(text, pattern, utf8)) return false;
    UErrorCode status = U_ZERO_ERROR;
    IcuFormatPtr fmt;
    if (text.empty()) {
      fmt.reset(icu->udat_open(timeStyle, dateStyle, loc, nullptr, 0, nullptr, 0, &status));
      if (U_FAILURE(status) || !fmt) return false;
      std::u16string own;
      if (!FillIcuText(own, [&](UChar *b, int32_t c, UErrorCode *st) { return icu->udat_toPattern(fmt.get(), false, b, c, st); }))
        return false;
      text = WholeYears(own);
      if (withEra) text += u" G";
    }
    if (!text.empty()) {
      fmt.reset(icu->udat_open(UDAT_PATTERN, UDAT_PATTERN, loc, nullptr, 0, text.data(),
                               static_cast<int32_t>(text.size()), &status));
      if (U_FAILURE(status) || !fmt) return false;
    }
    icu->udat_setCalendar(fmt.get(), cal.get());
    std::u16string written;
    if (!FillIcuText(written, [&](UChar *b, int32_t c, UErrorCode *st) {
          return icu->udat_format(fmt.get(), date, b, c, nullptr, st);
        }))
      return false;
    /* Current locale data writes no-break spaces (before the AM/PM marker
     * above all) where the readers take any blank: plain blanks travel in
     * every code set. */
    for (char16_t &c : written)
      if (c == u'\u202F' || c == u'\u00A0') c = u' ';
    return ToNative(written, out, utf8);
  } catch (...) {
    return false; /* no memory */
  }
}

}  // namespace qz::runtime
