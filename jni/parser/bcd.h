/*
 * Unsigned working numbers of the decimal arithmetic and the routines on
 * them. A working number is kept as an integer in base 10^9 limbs with a
 * count of fraction digits: the text "12.50" is 1250 with scale 2. The
 * operations work whole limbs with 64-bit products, and the result's scale
 * is the one the digit-text rules give (the longer fraction for a sum, the
 * sum of both for a product, the asked count for a quotient), so results
 * read back as the same texts.
 *
 * Beside them, the text routines that move the "." or tidy a digit text.
 */
#ifndef QZ_JNI_PARSER_BCD_H
#define QZ_JNI_PARSER_BCD_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qz::jni {

struct BCDNumber {
  std::vector<std::uint32_t> limbs; /* least significant first; no zero limb on top; none for 0 */
  int scale = 0;                    /* digits after the "." */
  bool IsZero() const { return limbs.empty(); }
};

/* Reads an unsigned digit text (digits and at most one ".") as a working
 * number: trailing fraction zeros dropped but one kept, so "5" and "5.00"
 * have scale 1, ".50" scale 1, and "5." scale 0. */
void BCDFromText(const char *text, std::size_t length, BCDNumber &out);
/* The text of a number: "-" when `negative` and the number is not zero,
 * the integer digits without leading zeros, "." and exactly `scale`
 * fraction digits. With `dropBarePoint` a "." with no digit after it is
 * left out; a text without a digit is "0". Null when memory runs out. */
char *BCDToText(const BCDNumber &number, bool negative, bool dropBarePoint);

/* -1, 0 or 1 as a is below, equal to or above b. */
int BCDCompareValues(const BCDNumber &a, const BCDNumber &b);
/* a + b at the larger scale. */
void BCDAdd(BCDNumber &out, const BCDNumber &a, const BCDNumber &b);
/* |a - b| at the larger scale; true when a is the smaller (the difference
 * is negative). */
bool BCDSubtract(BCDNumber &out, const BCDNumber &a, const BCDNumber &b);
/* a * b at the sum of the scales: every fraction digit is kept. */
void BCDTimes(BCDNumber &out, const BCDNumber &a, const BCDNumber &b);
/* a / b with scale `fractionDigits`, truncated; b must not be zero. */
void BCDDivide(BCDNumber &out, int fractionDigits, const BCDNumber &a, const BCDNumber &b);
/* The number cut to `scale` fraction digits (made longer with zeros when it
 * has fewer). */
void BCDRescale(BCDNumber &number, int scale);

/* The "." moved one place to the right: the digit after it moves in front
 * ("1.25" gives "12.5", "1.5" gives "15"); a "." at the end, or none, gives
 * a "0" more ("12." and "12" give "120"); one leading "0" is removed. */
void BCDMultiplyByTen(std::string &text);
/* The "." moved one place to the left ("125" gives "12.5", ".5" gives
 * ".05"). */
void BCDDivideByTen(std::string &text);
/* Removes the "-" of a text that holds only "0" and "." after it, within
 * its first `size` - 1 characters. */
void BCDFixNegZero(char *text, std::size_t size);

/* A digit text made to fit a decimal of `maxDigits` digits with exactly
 * `fractionDigits` of them after the ".". */
struct BCDNormalizeRequest {
  const char *text;       /* the input, `length` bytes, need not end in NUL */
  std::size_t length;
  char *output;           /* receives the text and its NUL */
  std::size_t outputSize;
  int maxDigits;
  int fractionDigits;
};
/* Writes the text without blanks and leading zeros, its fraction cut of
 * trailing zeros and then padded with "0" to exactly `fractionDigits`
 * digits ("." left out for none), a negative zero without its sign. 0, or
 * 8736 when digits had to be cut (the cut text is written), the integer
 * part has more than maxDigits - fractionDigits digits, the output does not
 * fit or the text is no decimal (the output is then empty); 300 when
 * memory runs out. */
int BCDNormalize(const BCDNormalizeRequest &request);

}  // namespace qz::jni

#endif
