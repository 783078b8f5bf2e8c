/*
 * Arithmetic on unsigned working numbers: texts of decimal digits with
 * exactly one "." (digits may be missing on either side). The results are
 * built in strings sized from the operands, so no length is refused here.
 */
#ifndef QZ_JNI_PARSER_BCD_H
#define QZ_JNI_PARSER_BCD_H

#include <string>

namespace qz::jni {

/* -1, 0 or 1 as a is below, equal to or above b. */
int BCDCompareValues(const std::string &a, const std::string &b);
/* a + b with as many fraction digits as the longer fraction. */
std::string BCDAdd(const std::string &a, const std::string &b);
/* a - b; "-" and b - a when a is the smaller. */
std::string BCDSubtract(const std::string &a, const std::string &b);
/* a * b keeping every fraction digit (the sum of the operands' counts). */
std::string BCDTimes(const std::string &a, const std::string &b);
/* a / b with exactly `fractionDigits` fraction digits, truncated; b must
 * not be zero. */
std::string BCDDivide(int fractionDigits, const std::string &a, const std::string &b);
/* Removes the "-" of a text that holds nothing but "0" and "." after it. */
void BCDFixNegZero(std::string &text);

}  // namespace qz::jni

#endif
