/*
 * Numbers in documents are written in the C notation (decimal point ".").
 * QZLocaleInfo records the C notation and the environment's; the
 * conversions rewrite a number text between the two. The process's locale
 * is never changed: the library reads and writes document numbers with
 * C-locale routines whatever locale the calling program runs in.
 */
#ifndef QZXML_CORE_NUMERIC_LOCALE_H
#define QZXML_CORE_NUMERIC_LOCALE_H

#include <cstddef>
#include <locale.h>

#include "qzapi_types.h"

struct QZLocaleInfoStruct {
  char cLocaleName[256];
  char cDecimalPoint[3];
  char cThousandsSep[3];
  char nativeLocaleName[256];
  char nativeDecimalPoint[3];
  char nativeThousandsSep[3];
};

QZ_BEGIN_DECLS
QZ_EXPORT extern QZLocaleInfoStruct QZLocaleInfo;
/* Records the C notation and that of `locale` ("" for the environment's). */
QZ_EXPORT void SetQZLocaleNumericInfo(const char *locale);
QZ_EXPORT void ConvertCtoNative(char *text);
QZ_EXPORT void ConvertNativetoC(char *text);
QZ_END_DECLS

namespace qz::xml {

/* The C locale object, made once; (locale_t)0 when it cannot be made. */
locale_t CLocale();
/* A document number: the C notation whatever the process's locale. False
 * when the text is not a whole number, or not a finite decimal (the
 * hexadecimal form, infinities, NaN and overflows are no document's reals:
 * the writers refuse them). */
bool ParseCDouble(const char *text, double *value);
/* Whether the `length` characters from `text` are a decimal real's
 * characters (sign, digits, point, exponent) after leading blanks. */
bool DecimalRealText(const char *text, size_t length);
/* Formats `value` in the C notation ("%.*g"-like with `precision` digits
 * after the point for "%.*f"): the length written, as snprintf. */
int FormatCDouble(char *out, size_t size, const char *format, double value);

}  // namespace qz::xml

#endif
