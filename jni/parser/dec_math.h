/*
 * Decimal arithmetic on digit texts (values of data type 10): an optional
 * "-", digits, at most one "." and digits, "." being the separator of every
 * stored text whatever the locale. Every call returns 0 or a message
 * number: 8735 for an operand that is missing, not a decimal or not a valid
 * text, 300 when memory runs out, 350 for a division by zero. An output
 * value is set to data type 0 first and becomes a decimal (owning a new
 * malloc'd text) only on success.
 *
 * Texts of any length are worked in buffers sized from the operands.
 */
#ifndef QZ_JNI_PARSER_DEC_MATH_H
#define QZ_JNI_PARSER_DEC_MATH_H

#include "qzapi_types.h"

namespace qz::jni {

constexpr int kDivideFractionDigits = 29;

/* Keeps a copy of the locale's decimal separator (none for a missing or
 * empty text): 0 or 300. Called once at load, before any other call. */
int QZDecMathInitialization(const char *separator);
/* The kept separator, or null. */
const char *QZDecMathGetDecimalSeparator();

int QZDecMathValidate(const QZValueStruct *value);
int QZDecMathAdd(const QZValueStruct *a, const QZValueStruct *b, QZValueStruct *result);
int QZDecMathSubtract(const QZValueStruct *a, const QZValueStruct *b, QZValueStruct *result);
int QZDecMathMultiply(const QZValueStruct *a, const QZValueStruct *b, QZValueStruct *result);
/* a / b with 29 fraction digits, truncated toward zero. */
int QZDecMathDivide(const QZValueStruct *a, const QZValueStruct *b, QZValueStruct *result);
/* -1, 0 or 1; 0 also for an operand that is no valid decimal. -0 equals 0. */
int QZDecMathCompare(const QZValueStruct *a, const QZValueStruct *b);
/* The text with its "-" taken away or put in front (0 gives -0). */
int QZDecMathNegate(const QZValueStruct *a, QZValueStruct *result);
/* Rounded to `precision` fraction digits, halves away from zero; a result
 * of zero has no sign. A negative precision counts as 0. */
int QZDecMathRound(const QZValueStruct *a, int precision, QZValueStruct *result);
/* Cut after `precision` fraction digits (12.7 to 0 digits gives "12."). */
int QZDecMathTruncate(const QZValueStruct *a, int precision, QZValueStruct *result);
/* The number of characters after the ".", 0 without one. */
int QZDecMathGetPrecision(const QZValueStruct *a, int *count);
/* Leading zeros removed and, when the number has more than `maxFraction`
 * fraction digits or more than `maxDigits` digits in all, rounded to fit. */
int QZDecMathNormalize(const QZValueStruct *a, int maxDigits, int maxFraction,
                       QZValueStruct *result);
/* Converts between a decimal and the data type preset in `to` (integer-like
 * 2, 6, 7, 13, 14; real 3; character 4). Numbers are read and written in C
 * notation; a character text may use the kept separator and an exponent.
 * The process locale is left alone. */
int QZDecMathConvert(const QZValueStruct *from, QZValueStruct *to);

}  // namespace qz::jni

#endif
