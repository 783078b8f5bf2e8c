/*
 * Decimal numbers as people read them: a plain decimal text ("-1234567.50")
 * is read into its digits and written again with the current locale's digit
 * grouping, thousands separator and decimal point ("-1.234.567,50").
 */
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "base/qz_alloc.h"
#include "structs/rt/textform_internal.h"

namespace {

// Turns a number's text into a sign, integer digits and fraction digits, and writes these out
// again for the current locale. ConvertNumberFormat ties the two halves together: ParseNumber
// fills a ParsedNumber from text with "," and "." as separators, then FormatNumber prints it into
// memory allocated here. The digits stay text throughout, so no precision is lost to a binary
// number. Text that is not a number gives null instead of output.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int ParseNumber(const char *text, ParsedNumber *parsed, const char *groupSeparator, const char *decimalSeparator) {
  if (text == nullptr || parsed == nullptr) return -1;
  std::memset(parsed, 0, sizeof *parsed);
  // Empty text succeeds with no digits at all, which FormatNumber later prints as "0".
  if (*text == '\0') return 0;
  char group = groupSeparator != nullptr ? groupSeparator[0] : ',';
  char decimal = decimalSeparator != nullptr ? decimalSeparator[0] : '.';
  const char *start = text;
  while (*start != '\0' && !IsDigit(*start) && *start != decimal) ++start;
  if (*start == '\0') return -1;
  const char *end = start;
  while (*end != '\0' && (IsDigit(*end) || (group != '\0' && *end == group) || *end == decimal)) ++end;
  std::string_view prefix(text, static_cast<size_t>(start - text));
  std::string_view suffix(end);
  // A minus sign counts before or after the digits, and so does a pair of parentheses: "-5", "5-"
  // and "(5)" all read as negative. Other characters around the number, such as a currency sign,
  // are ignored.
  bool negative = prefix.find('-') != std::string_view::npos || suffix.find('-') != std::string_view::npos ||
                  (prefix.find('(') != std::string_view::npos && suffix.find(')') != std::string_view::npos);
  const char *point = static_cast<const char *>(std::memchr(start, decimal, static_cast<size_t>(end - start)));
  const char *integerEnd = point != nullptr ? point : end;
  if (point != nullptr) {
    // A decimal point with nothing beside it is no number.
    if (end - start == 1) return -1;
    size_t k = 0;
    for (const char *p = point + 1; p < end; ++p) {
      // A second decimal point or a group separator after the point refuses the whole text.
      if (!IsDigit(*p)) return -1;
      if (k + 1 >= sizeof parsed->fractionDigits) return -1;
      parsed->fractionDigits[k++] = *p;
    }
    parsed->fractionDigits[k] = '\0';
  }
  size_t k = 0;
  for (const char *p = start; p < integerEnd; ++p) {
    // Group separators are dropped wherever they stand, so "1,2,34" reads as 1234.
    if (!IsDigit(*p)) continue;
    if (k + 1 >= sizeof parsed->integerDigits) return -1;
    parsed->integerDigits[k++] = *p;
  }
  parsed->integerDigits[k] = '\0';
  parsed->negative = negative ? -1 : 0;
  return 0;
}

int FormatNumber(char *output, const ParsedNumber *parsed) {
  if (output == nullptr || parsed == nullptr) return 0;
  const struct lconv *conventions = std::localeconv();
  const char *grouping = conventions->grouping != nullptr ? conventions->grouping : "";
  /* Separator and point are whole (possibly multi-byte) characters. */
  std::string_view separator = conventions->thousands_sep != nullptr ? conventions->thousands_sep : "";
  std::string_view point = (conventions->decimal_point != nullptr && conventions->decimal_point[0] != '\0')
                               ? conventions->decimal_point
                               : ".";
  /* Group boundaries counted from the decimal point leftwards. */
  size_t boundaries[255];
  size_t count = 0;
  if (!separator.empty() && grouping[0] != '\0' && grouping[0] != CHAR_MAX) {
    size_t sum = 0;
    size_t g = 0;
    int size = grouping[0];
    while (count < 255) {
      // Each byte of the grouping is one group's size, and the last size repeats because g stays
      // on the terminator. Sizes 3 then 2 give boundaries 3, 5, 7 and so on; CHAR_MAX ends the
      // grouping.
      if (grouping[g] != '\0') {
        if (grouping[g] == CHAR_MAX) break;
        size = grouping[g];
        ++g;
      }
      if (size <= 0) break;
      sum += static_cast<size_t>(size);
      boundaries[count++] = sum;
    }
  }
  size_t digits = strnlen(parsed->integerDigits, sizeof parsed->integerDigits - 1);
  size_t fraction = strnlen(parsed->fractionDigits, sizeof parsed->fractionDigits - 1);
  /* The caller's room is twice the digits and 6 bytes: separators (or a
   * point) too long for it are left out rather than written past it. */
  size_t room = 2 * (digits + fraction) + 6;
  size_t separators = 0;
  for (size_t b = 0; b < count && boundaries[b] < digits; ++b) ++separators;
  // Counts sign, digits, point, fraction and terminator. The point is captured by reference, so
  // the second test below already sees a point shortened by the first.
  auto need = [&] { return 1 + (digits == 0 ? 1 : digits) + (fraction > 0 ? point.size() + fraction : 0) + 1; };
  if (need() > room) point = ".";
  if (need() + separators * separator.size() > room) count = 0;
  size_t k = 0;
  if (parsed->negative) output[k++] = '-';
  if (digits == 0) output[k++] = '0';
  for (size_t i = 0; i < digits; ++i) {
    output[k++] = parsed->integerDigits[i];
    // Digits still to come decide the separator: with 1234567 and boundaries 3 and 6, one follows
    // the "1" and one the "4".
    size_t after = digits - i - 1;
    if (after == 0) continue;
    for (size_t b = 0; b < count; ++b) {
      if (boundaries[b] == after) {
        std::memcpy(output + k, separator.data(), separator.size());
        k += separator.size();
        break;
      }
      if (boundaries[b] > after) break;
    }
  }
  if (fraction > 0) {
    std::memcpy(output + k, point.data(), point.size());
    k += point.size();
    std::memcpy(output + k, parsed->fractionDigits, fraction);
    k += fraction;
  }
  output[k] = '\0';
  return 0;
}

char *ConvertNumberFormat(const char *text) {
  ParsedNumber parsed;
  if (ParseNumber(text, &parsed, ",", ".") != 0) return nullptr;
  size_t digits = std::strlen(parsed.integerDigits) + std::strlen(parsed.fractionDigits);
  // FormatNumber derives its room from the digits alone, so this size must never be smaller than
  // twice their number plus 6.
  size_t size = 2 * (std::strlen(text) > digits ? std::strlen(text) : digits) + 6;
  char *out = static_cast<char *>(qz::Malloc(size));
  if (out == nullptr) return nullptr;
  FormatNumber(out, &parsed);
  return out;
}
