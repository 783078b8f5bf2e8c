/*
 * The numeric notations: QZLocaleInfo and the conversions between the C
 * and the native notation, and the C-locale number routines of documents.
 */
#include "core/numeric_locale.h"

#include <langinfo.h>
#include <locale.h>

#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Keeps the decimal and grouping marks of the C and the native notation in one global, rewrites
// number texts between the two, and parses and prints document numbers in the C locale.
// SetQZLocaleNumericInfo fills the global and must run before ConvertCtoNative and
// ConvertNativetoC have any effect: while it is still zeroed both locale names are equal and the
// texts stay as they are. ParseCDouble and FormatCDouble do not depend on it; they use the locale
// object that CLocale makes.
QZLocaleInfoStruct QZLocaleInfo;

namespace {

void CopyMark(char (&to)[3], const char *mark) {
  std::strncpy(to, mark != nullptr ? mark : "", sizeof(to) - 1);
  to[sizeof(to) - 1] = '\0';
}

void CopyName(char (&to)[256], const char *name) {
  std::strncpy(to, name, sizeof(to) - 1);
  // strncpy writes no terminator when the source fills the room, so the last byte is set by hand.
  to[sizeof(to) - 1] = '\0';
}

}  // namespace

namespace qz::xml {

locale_t CLocale() {
  // Made on the first call and never freed, so callers may use it at any time without owning it.
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

}  // namespace qz::xml

using qz::xml::CLocale;

void SetQZLocaleNumericInfo(const char *locale) {
  // The C notation, read from a locale object: the process's locale stays.
  locale_t c = CLocale();
  CopyName(QZLocaleInfo.cLocaleName, "C");
  CopyMark(QZLocaleInfo.cDecimalPoint, c != nullptr ? nl_langinfo_l(RADIXCHAR, c) : ".");
  CopyMark(QZLocaleInfo.cThousandsSep, c != nullptr ? nl_langinfo_l(THOUSEP, c) : "");
  locale_t native = newlocale(LC_NUMERIC_MASK, locale != nullptr ? locale : "", static_cast<locale_t>(0));
  if (native == static_cast<locale_t>(0)) {
    // Unknown locale: the C notation, and no conversion.
    CopyName(QZLocaleInfo.nativeLocaleName, "C");
    // With the same marks and the name "C" on both sides, the converters return at their first
    // test.
    std::memcpy(QZLocaleInfo.nativeDecimalPoint, QZLocaleInfo.cDecimalPoint, 3);
    std::memcpy(QZLocaleInfo.nativeThousandsSep, QZLocaleInfo.cThousandsSep, 3);
    return;
  }
#ifdef _NL_LOCALE_NAME
  const char *name = nl_langinfo_l(_NL_LOCALE_NAME(LC_NUMERIC), native);
#else
  const char *name = locale;
#endif
  // A missing name becomes "(null)", which differs from "C", so the conversions stay active with
  // the marks read below.
  CopyName(QZLocaleInfo.nativeLocaleName, name != nullptr && *name != '\0' ? name : "(null)");
  CopyMark(QZLocaleInfo.nativeDecimalPoint, nl_langinfo_l(RADIXCHAR, native));
  CopyMark(QZLocaleInfo.nativeThousandsSep, nl_langinfo_l(THOUSEP, native));
  // The strings from nl_langinfo_l may belong to the locale object, so it is released only after
  // they are copied.
  freelocale(native);
  // "C" and "POSIX" are the same notation.
  if (std::strcmp(QZLocaleInfo.nativeLocaleName, "POSIX") == 0) {
    CopyName(QZLocaleInfo.nativeLocaleName, "C");
  }
}

// Works in place, one character for one, so the length does not change. With a native point of
// ",", "1234.5" becomes "1234,5". A mark the native notation lacks leaves the character as it was.
void ConvertCtoNative(char *text) {
  if (text == nullptr || std::strcmp(QZLocaleInfo.cLocaleName, QZLocaleInfo.nativeLocaleName) == 0) {
    return;
  }
  const char point = QZLocaleInfo.cDecimalPoint[0], sep = QZLocaleInfo.cThousandsSep[0];
  for (char *p = text; *p != '\0'; ++p) {
    if (*p == point && point != '\0') {
      if (QZLocaleInfo.nativeDecimalPoint[0] != '\0') *p = QZLocaleInfo.nativeDecimalPoint[0];
    } else if (*p == sep && sep != '\0' && QZLocaleInfo.nativeThousandsSep[0] != '\0') {
      *p = QZLocaleInfo.nativeThousandsSep[0];
    }
  }
}

// Unlike the other direction this can shorten the text: a native grouping mark is dropped when the
// C notation has none. With "." for grouping and "," as the point, "1.234,5" becomes "1234.5".
void ConvertNativetoC(char *text) {
  if (text == nullptr || std::strcmp(QZLocaleInfo.cLocaleName, QZLocaleInfo.nativeLocaleName) == 0) {
    return;
  }
  const char point = QZLocaleInfo.nativeDecimalPoint[0], sep = QZLocaleInfo.nativeThousandsSep[0];
  // The write position never passes the read position, so no unread character is overwritten.
  char *out = text;
  for (const char *p = text; *p != '\0'; ++p) {
    if (*p == point && point != '\0') {
      if (QZLocaleInfo.cDecimalPoint[0] != '\0') *out++ = QZLocaleInfo.cDecimalPoint[0];
    } else if (*p == sep && sep != '\0') {
      if (QZLocaleInfo.cThousandsSep[0] != '\0') *out++ = QZLocaleInfo.cThousandsSep[0];
    } else {
      *out++ = *p;
    }
  }
  *out = '\0';
}

namespace qz::xml {

namespace {

/* A plain decimal of at most 15 digits, "-12.5" or "7": its digits as a
 * whole number and the count of digits after the point are exact as
 * doubles, so their one correctly rounded division is what strtod gives.
 * False for any other text. */
bool ShortDecimal(const char *text, double *value) {
  static const double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  // Only a minus is skipped; a text such as "+5" ends the loop at once and is left to strtod_l.
  const char *p = text + (*text == '-');
  int64_t digits = 0;
  int count = 0, fraction = 0;
  bool point = false;
  for (;; ++p) {
    // As unsigned, characters below '0' become large numbers, so one comparison tests for a digit.
    unsigned d = static_cast<unsigned>(*p - '0');
    if (d <= 9) {
      // Fifteen digits stay below 2^53, the range in which a double holds every whole number.
      // Leading zeros count too.
      if (++count > 15) return false;
      digits = digits * 10 + d;
      if (point) ++fraction;
    } else if (*p == '.' && !point && count > 0) {
      point = true;
    } else {
      break;
    }
  }
  // "7.", ".5" and "1e5" are refused here and take the slower way in ParseCDouble.
  if (*p != '\0' || count == 0 || (point && fraction == 0)) return false;
  // For "-12.5", digits is 125 and fraction is 1, so 125 / 10 gives 12.5. The sign is applied to
  // the double, which keeps "-0" a negative zero.
  double magnitude = static_cast<double>(digits) / kPowers[fraction];
  *value = *text == '-' ? -magnitude : magnitude;
  return true;
}

}  // namespace

bool ParseCDouble(const char *text, double *value) {
  if (text != nullptr && ShortDecimal(text, value)) return true;
  if (text == nullptr || *text == '\0' || CLocale() == static_cast<locale_t>(0)) return false;
  char *end = nullptr;
  *value = strtod_l(text, &end, CLocale());
  // strtod_l also takes "0x10", "inf" and "nan", which the character test refuses; "1e999" passes
  // that test but is not finite. *value may have been written even when the result is false.
  return end != text && *end == '\0' && DecimalRealText(text, static_cast<size_t>(end - text)) &&
         std::isfinite(*value);
}

// Checks the characters, not their arrangement: "1-2" passes, so ParseCDouble relies on strtod_l
// having consumed the whole text.
bool DecimalRealText(const char *text, size_t length) {
  size_t blanks = 0;
  while (blanks < length && std::isspace(static_cast<unsigned char>(text[blanks]))) ++blanks;
  for (size_t i = blanks; i < length; ++i) {
    if (std::strchr("+-0123456789.eE", text[i]) == nullptr) return false;
  }
  return true;
}

int FormatCDouble(char *out, size_t size, const char *format, double value) {
  // uselocale switches the calling thread alone, and the previous locale is put back before
  // returning.
  locale_t previous = uselocale(CLocale());
  int length = snprintf(out, size, format, value);
  uselocale(previous);
  return length;
}

}  // namespace qz::xml
