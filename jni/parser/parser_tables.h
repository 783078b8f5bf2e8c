/*
 * Word tables of the Java bridge's qualification and assignment languages:
 * keywords, operator words, currency-part words, built-in functions,
 * locales with their number separators and the arithmetic precedence; and
 * the look-ups over them.
 *
 * The tables are filled once when the bridge is loaded (InitializeGlobals)
 * and only read afterwards, by any thread.
 */
#ifndef QZ_JNI_PARSER_PARSER_TABLES_H
#define QZ_JNI_PARSER_PARSER_TABLES_H

#include "qzapi_qual.h"
#include "qzapi_types.h"

namespace qz::jni {

constexpr int kKeywordCount = 47;   /* keyword numbers 0 to 46 */
constexpr int kFunctionCount = 50;  /* function codes 1 to 50 */
constexpr int kLocaleCount = 105;
constexpr int kDefaultLocale = 33;  /* en_US */
constexpr int kWordSize = 255;
constexpr int kKeywordNull = -1;    /* the NULL keyword */
constexpr int kNoKeyword = -2;

/* Keyword numbers the parsers treat specially. */
constexpr int kKeywordTimestamp = 2;
constexpr int kKeywordTime = 3;
constexpr int kKeywordDate = 4;

/* Slots of parseOpStrings. */
enum ParseOpWord { kOpLike = 0, kOpAnd = 1, kOpOr = 2, kOpNot = 3, kOpUser = 4, kOpTime = 5 };

/* Slots 0 to 46: the keywords by number; slot 47: "NULL". */
extern char keywordStrings[kKeywordCount + 1][kWordSize];
extern char parseOpStrings[6][kWordSize];
extern const char *const currencyPartDefaults[3]; /* VALUE, TYPE, DATE: parts 1 to 3 */
extern const char processString[kWordSize];
extern const char ddeString[kWordSize];
extern const char tranPrefix[kWordSize];
extern const char dbPrefix[kWordSize];
/* Current local year plus 29; 0 while unset. */
extern int gTwoDigitYearCutoff;

struct QZFunctionEntry {
  char name[kWordSize];
  char secondName[kWordSize];
  QZULong32 argTypes[3]; /* QZ_DATA_TYPE_*; 0: the assigned field's type */
  int code;
};
extern const QZFunctionEntry functionList[kFunctionCount];

struct QZLocaleEntry {
  const char *name;
  const char *decimalSeparator; /* one character */
  const char *groupSeparator;   /* one character */
};
extern const QZLocaleEntry localeList[kLocaleCount];

struct QZArithPrecedence {
  QZULong32 operation;
  int precedence;
};
extern const QZArithPrecedence ArithOpPrecedenceTable[6];

/* Fills the keyword and operator slots and the two-digit-year cutoff. */
void InitializeGlobals();

/* Keyword number of a keyword text, -1 for NULL, -2 for none. */
int GetKeywordId(const char *text, bool timeKeywordsOnly, bool dollarFormsOnly);
/* "-N" (N up to 46) into the keyword text, "--1" into "NULL" (`out` of at
 * least 255 bytes); false for anything else. */
bool GetKeywordString(const char *reference, char *out);
/* True when the first `length` bytes of `text` form a keyword reference. */
bool IsParameterAKeyword(const char *text, int length, bool withNames, int *out);

/* The functionList entry of `code`, or null. */
const QZFunctionEntry *GetFunctionString(int code);
/* Data type of argument `index` (0 to 2) of function `code`; 0 when unknown. */
QZULong32 GetFunctionDataType(int code, int index);

/* The localeList entry named `locale` (any case), or null. */
const QZLocaleEntry *qzlocaleconv(const char *locale);
/* As qzlocaleconv, with en_US for an unknown or missing locale. */
const QZLocaleEntry &LocaleOrDefault(const char *locale);

/* Precedence of an arithmetic operation (1 when not in the table). */
int ArithOpPrecedence(const QZArithOpStruct *node);

}  // namespace qz::jni

#endif
