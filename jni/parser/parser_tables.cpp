/*
 * The word tables (filled at compile time from the .def lists and again by
 * InitializeGlobals at load) and the look-ups over them.
 */
#include "parser_tables.h"

#include <strings.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "runtime/codeset.h"
#include "runtime/os_wrappers.h"

namespace qz::jni {

namespace {

// Holds the bridge's words, functions, locales and operator precedences and answers look-ups over
// them. The .def lists are expanded several times: into the tables and, for keywords, into a
// default list that InitializeGlobals copies back over the writable slots. The look-ups take no
// lock, so InitializeGlobals has to finish before other threads read. Keyword look-ups share one
// numbering: 0 to 46 is a slot of keywordStrings, -1 is NULL and -2 is no keyword.
const char *const kKeywordDefaults[] = {
#define QZ_KEYWORD(number, word) word,
#include "keywords.def"
#undef QZ_KEYWORD
};
// A keyword's number is its position in keywords.def, so a line added or moved there renumbers
// what follows it.
static_assert(sizeof kKeywordDefaults / sizeof kKeywordDefaults[0] == kKeywordCount,
              "47 keywords, numbered 0 to 46");

const char *const kParseOpDefaults[6] = {"LIKE", "AND", "OR", "NOT", "USER", "TIME"};
const char kNullWord[] = "NULL";

}  // namespace

// The initialisers fill the slots before any code runs, so look-ups made ahead of
// InitializeGlobals find the same words.
char keywordStrings[kKeywordCount + 1][kWordSize] = {
#define QZ_KEYWORD(number, word) word,
#include "keywords.def"
#undef QZ_KEYWORD
    "NULL"};
char parseOpStrings[6][kWordSize] = {"LIKE", "AND", "OR", "NOT", "USER", "TIME"};
const char *const currencyPartDefaults[3] = {"VALUE", "TYPE", "DATE"};
const char processString[kWordSize] = "PROCESS";
const char ddeString[kWordSize] = "DDE";
const char tranPrefix[kWordSize] = "TR";
const char dbPrefix[kWordSize] = "DB";
int gTwoDigitYearCutoff = 0;

// The one name of the list goes into both name and secondName.
const QZFunctionEntry functionList[kFunctionCount] = {
#define QZ_FUNCTION(code, name, a1, a2, a3) {name, name, {a1, a2, a3}, code},
#include "functions.def"
#undef QZ_FUNCTION
};

namespace {
constexpr int CountFunctions() {
  int n = 0;
#define QZ_FUNCTION(code, name, a1, a2, a3) ++n;
#include "functions.def"
#undef QZ_FUNCTION
  return n;
}
constexpr int CountLocales() {
  int n = 0;
#define QZ_LOCALE(name, decimal, group) ++n;
#include "locales.def"
#undef QZ_LOCALE
  return n;
}
static_assert(CountFunctions() == kFunctionCount, "50 built-in functions");
static_assert(CountLocales() == kLocaleCount, "105 locales");
}  // namespace

const QZLocaleEntry localeList[kLocaleCount] = {
#define QZ_LOCALE(name, decimal, group) {name, decimal, group},
#include "locales.def"
#undef QZ_LOCALE
};

const QZArithPrecedence ArithOpPrecedenceTable[6] = {
    {QZ_ARITH_OP_NEGATE, 3}, {QZ_ARITH_OP_MULTIPLY, 2}, {QZ_ARITH_OP_DIVIDE, 2},
    {QZ_ARITH_OP_MODULO, 2}, {QZ_ARITH_OP_ADD, 1},      {QZ_ARITH_OP_SUBTRACT, 1}};

void InitializeGlobals() {
  for (int i = 0; i < kKeywordCount; ++i) {
    char word[kWordSize] = {};
    mbstrncpy(word, kKeywordDefaults[i], kWordSize - 1);
    std::memcpy(keywordStrings[i], word, kWordSize);
  }
  std::memcpy(keywordStrings[kKeywordCount], kNullWord, sizeof kNullWord);
  for (int i = 0; i < 6; ++i) {
    std::memset(parseOpStrings[i], 0, kWordSize);
    std::memcpy(parseOpStrings[i], kParseOpDefaults[i], std::strlen(kParseOpDefaults[i]));
  }
  QZTimestamp now = OSNow(nullptr);
  struct tm local;
  // tm_year counts from 1900, so adding 1929 gives the current year plus 29: in 2024 it is 124 and
  // the cutoff 2053. When the local time cannot be had, the cutoff keeps its former value.
  if (OSLocalTime(&now, &local) != nullptr) gTwoDigitYearCutoff = local.tm_year + 1929;
}

namespace {

/* All of `text` (at least one character) is digits: its value capped at
 * 1000, or -1. */
int SmallNumber(const char *text) {
  if (*text == '\0') return -1;
  int value = 0;
  for (const char *p = text; *p != '\0'; ++p) {
    if (!std::isdigit(static_cast<unsigned char>(*p))) return -1;
    value = value * 10 + (*p - '0');
    // The cap keeps long digit strings from overflowing int while staying above every valid
    // number: 99999 goes 9, 99, 999, 1000, 1000.
    if (value > 1000) value = 1000;
  }
  return value;
}

}  // namespace

int GetKeywordId(const char *text, bool timeKeywordsOnly, bool dollarFormsOnly) {
  if (text == nullptr || *text == '\0') return kNoKeyword;
  if (*text == '\\') {
    // One leading backslash is dropped before the forms are told apart.
    ++text;
    if (*text == '\0') return kNoKeyword;
  }
  /* The word inside $...$ or $\...$, or the bare text. */
  size_t length = std::strlen(text);
  const char *word = text;
  bool dollar = length >= 2 && text[0] == '$' && text[length - 1] == '$';
  if (dollar) {
    word = text + 1;
    // "$$" leaves an empty word of length 0, which the length tests below cope with.
    length -= 2;
    if (length > 0 && *word == '\\') {
      ++word;
      --length;
    }
  }
  const char *nullWord = keywordStrings[kKeywordCount];
  auto is = [&](const char *candidate) {
    return std::strlen(candidate) == length && std::memcmp(word, candidate, length) == 0;
  };
  // The NULL forms come first, so neither timeKeywordsOnly nor dollarFormsOnly shuts them out: a
  // bare NULL gives -1 even when dollar forms are required.
  if ((dollar && (is(nullWord) || is("--1"))) || std::strcmp(text, nullWord) == 0 ||
      std::strcmp(text, "--1") == 0) {
    return kKeywordNull;
  }
  if (!dollar && dollarFormsOnly) return kNoKeyword;
  auto allowed = [&](int i) {
    return !timeKeywordsOnly || i == kKeywordTimestamp || i == kKeywordTime || i == kKeywordDate;
  };
  if (length >= 2 && word[0] == '-') {
    /* -N, written without leading zeros. */
    if (length > 3 || (word[1] == '0' && length > 2)) return kNoKeyword;
    int number = 0;
    for (size_t i = 1; i < length; ++i) {
      if (!std::isdigit(static_cast<unsigned char>(word[i]))) return kNoKeyword;
      number = number * 10 + (word[i] - '0');
    }
    // Up to two digits get here, so "-46" gives 46, while "-47" and "-99" give no keyword.
    return number < kKeywordCount && allowed(number) ? number : kNoKeyword;
  }
  for (int i = 0; i < kKeywordCount; ++i) {
    if (allowed(i) && is(keywordStrings[i])) return i;
  }
  return kNoKeyword;
}

bool GetKeywordString(const char *reference, char *out) {
  if (reference == nullptr || reference[0] != '-') return false;
  if (std::strcmp(reference, "--1") == 0) {
    std::snprintf(out, kWordSize, "%s", keywordStrings[kKeywordCount]);
    return true;
  }
  // Unlike GetKeywordId, leading zeros pass here: "-04" names keyword 4.
  int number = SmallNumber(reference + 1);
  if (number < 0 || number >= kKeywordCount) return false;
  std::snprintf(out, kWordSize, "%s", keywordStrings[number]);
  return true;
}

bool IsParameterAKeyword(const char *text, int length, bool withNames, int *out) {
  // The length must leave room for the terminator in the work buffer, so 254 is the longest text
  // looked at.
  if (text == nullptr || length < 0 || length >= kWordSize) return false;
  char work[kWordSize];
  std::memcpy(work, text, static_cast<size_t>(length));
  work[length] = '\0';
  if (withNames) {
    if (std::strcmp(work, keywordStrings[kKeywordCount]) == 0) {
      *out = kKeywordNull;
      return true;
    }
    for (int i = 0; i < kKeywordCount; ++i) {
      if (std::strcmp(work, keywordStrings[i]) == 0) {
        *out = i;
        return true;
      }
    }
  }
  if (work[0] != '-' || work[1] == '\0') return false;
  int number = SmallNumber(work + 1);
  if (number >= 0) {
    *out = number;
    // The number is stored even when it is out of range: "-50" puts 50 in out and returns false,
    // so out means nothing without a true result.
    return number < kKeywordCount;
  }
  if (std::strcmp(work, "--1") == 0) {
    *out = kKeywordNull;
    return true;
  }
  // "--2" is a well-formed reference to no keyword: the result is true although out says
  // kNoKeyword.
  if (std::strcmp(work, "--2") == 0) {
    *out = kNoKeyword;
    return true;
  }
  return false;
}

const QZFunctionEntry *GetFunctionString(int code) {
  for (const QZFunctionEntry &entry : functionList) {
    if (entry.code == code) return &entry;
  }
  return nullptr;
}

QZULong32 GetFunctionDataType(int code, int index) {
  const QZFunctionEntry *entry = GetFunctionString(code);
  // 0 also stands for an argument that takes the assigned field's type, so a caller cannot tell
  // that case from an unknown code by this result.
  if (entry == nullptr || index < 0 || index > 2) return 0;
  return entry->argTypes[index];
}

/* The names are sorted, and all of one form (ll_CC), so their order is the
 * same without regard to case. */
const QZLocaleEntry *qzlocaleconv(const char *locale) {
  if (locale == nullptr) return nullptr;
  size_t low = 0, high = kLocaleCount;
  // Binary search over the half-open range low to high; it finds a name only while locales.def
  // stays sorted.
  while (low < high) {
    size_t middle = (low + high) / 2;
    int order = strcasecmp(localeList[middle].name, locale);
    if (order == 0) return &localeList[middle];
    if (order < 0) low = middle + 1;
    else high = middle;
  }
  return nullptr;
}

const QZLocaleEntry &LocaleOrDefault(const char *locale) {
  const QZLocaleEntry *entry = qzlocaleconv(locale);
  // kDefaultLocale is a position in the list, so it has to move along when a locale is inserted
  // before it.
  return entry != nullptr ? *entry : localeList[kDefaultLocale];
}

int ArithOpPrecedence(const QZArithOpStruct *node) {
  if (node == nullptr) return 1;
  for (const QZArithPrecedence &entry : ArithOpPrecedenceTable) {
    if (entry.operation == node->operation) return entry.precedence;
  }
  return 1;
}

}  // namespace qz::jni
