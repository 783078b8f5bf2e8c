/*
 * Tokenizer of qualification text: one token per call, with its value.
 */
#ifndef QZ_JNI_PARSER_QUAL_TOKENS_H
#define QZ_JNI_PARSER_QUAL_TOKENS_H

#include "qzapi_types.h"
#include "query_fields.h"

namespace qz::jni {

/* Token codes, shared with the assignment tokenizer (which adds 23 to 25). */
enum QualTokenCode {
  kTokEnd = 0,
  kTokOpen = 1,
  kTokClose = 2,
  kTokEqual = 3,
  kTokNotEqual = 4,
  kTokLess = 5,
  kTokLessEqual = 6,
  kTokGreater = 7,
  kTokGreaterEqual = 8,
  kTokLike = 9,
  kTokPlus = 10,
  kTokMinus = 11,
  kTokTimes = 12,
  kTokDivide = 13,
  kTokModulo = 14,
  kTokAnd = 15,
  kTokOr = 16,
  kTokNot = 17,
  kTokNull = 18,
  kTokNumber = 19,
  kTokText = 20,
  kTokField = 21,
  kTokDollar = 22,
  kTokExternal = 26,
};

/* Reads one token at `text`. `value` is cleared first and receives the
 * token's value (the caller releases it with FreeQZValueStruct); `next`
 * the position after the token. 0, or 154, 300, 1580, 1592, 2350, 8735.
 * `fields` is not used. */
int GetNextToken(const char *locale, const char *text, int *token, QZValueStruct *value,
                 const char **next, const QZQueryFieldList *fields);

/* `text` at the opening quote (double, single or dollar): a new text with
 * doubled quotes reduced to one, `end` at the closing quote. 0, 1580 (null
 * result, `end` at the text's end) or 154. */
int LoadQuotedString(const char *text, char **out, const char **end);

/* True when `word` is a number in the separators of `locale`: it begins with
 * a digit or a separator and holds only digits and separators, at least one
 * digit. */
bool checkForNumber(const char *locale, const char *word);

}  // namespace qz::jni

#endif
