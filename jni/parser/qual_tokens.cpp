/*
 * Tokenizer of qualification text.
 *
 * Operator words (LIKE, AND, OR, NOT, NULL, EXTERNAL, XPATH) are recognised
 * in any case, and only as whole words: a field written ORDER or Notes is
 * a word of its own. Numbers are read in C notation with the separators of
 * the caller's locale (never the process locale): a word is a number only
 * when it begins with a digit or a separator and holds nothing else, so
 * "x1" and "5-3" are field references, never the numbers 0 and 5.
 */
#include "runtime/ascii_case.h"
#include "qual_tokens.h"

#include <strings.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "base/qz_alloc.h"
#include "parser_messages.h"
#include "parser_tables.h"

namespace qz::jni {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

/* Characters that end a word. A carriage return ends it too, like a line
 * feed, so text with CR LF line ends reads the same as with LF. */
bool EndsWord(char c) {
  return c == '\0' || std::strchr("()=!<>+*/%\"' \t\n\r", c) != nullptr;
}

/* `text` begins with `word` (any case) as a whole word. */
size_t WholeWord(const char *text, const char *word) {
  size_t n = std::strlen(word);
  if (n == 0 || qz::runtime::AsciiCaseCompareN(text, word, n) != 0 || !EndsWord(text[n])) return 0;
  return n;
}

void SetChar(QZValueStruct *value, char *text) {
  value->dataType = QZ_DATA_TYPE_CHAR;
  value->u.charVal = text;
}

/* A number word (checkForNumber passed) into an integer or decimal value:
 * 0, 300, 1592 or 8735. */
int ReadNumber(const QZLocaleEntry &locale, char *word, QZValueStruct *value) {
  char group = locale.groupSeparator[0];
  char decimal = locale.decimalSeparator[0];
  char *out = word;
  bool haveDecimal = false;
  for (char *p = word; *p != '\0'; ++p) {
    if (*p == group) continue;
    if (*p == decimal) {
      if (haveDecimal) return kErrTwoSeparators;
      haveDecimal = true;
      *out++ = '.';
      continue;
    }
    *out++ = *p;
  }
  *out = '\0';
  size_t length = std::strlen(word);
  if (!haveDecimal && (length <= 9 || (length == 10 && (word[0] == '1' || word[0] == '2')))) {
    long long number = 0;
    for (const char *p = word; *p != '\0'; ++p) number = number * 10 + (*p - '0');
    if (number > 2147483647LL) return kErrNumberRange;
    std::free(word);
    value->dataType = QZ_DATA_TYPE_INTEGER;
    value->u.intVal = static_cast<QZLong32>(number);
    return 0;
  }
  value->dataType = QZ_DATA_TYPE_DECIMAL;
  value->u.decimalVal = word;
  return 0;
}

}  // namespace

bool checkForNumber(const char *locale, const char *word) {
  const QZLocaleEntry &entry = LocaleOrDefault(locale);
  char group = entry.groupSeparator[0];
  char decimal = entry.decimalSeparator[0];
  bool digit = false;
  for (const char *p = word; *p != '\0'; ++p) {
    if (std::isdigit(static_cast<unsigned char>(*p))) {
      digit = true;
    } else if (*p != group && *p != decimal) {
      return false;
    }
  }
  return digit;
}

int LoadQuotedString(const char *text, char **out, const char **end) {
  char quote = text[0];
  *out = nullptr;
  size_t doubled = 0;
  const char *p = text + 1;
  for (;; ++p) {
    if (*p == '\0') {
      *end = p;
      return kErrQuoteOpen;
    }
    if (*p != quote) continue;
    if (p[1] != quote) break;
    ++doubled;
    ++p;
  }
  *end = p;
  size_t inner = static_cast<size_t>(p - text - 1);
  char *copy = static_cast<char *>(qz::Malloc(inner - doubled + 1));
  if (copy == nullptr) return kErrNoMemoryNode;
  char *o = copy;
  for (const char *q = text + 1; q < p; ++q) {
    *o++ = *q;
    if (*q == quote) ++q; /* the second of a doubled pair */
  }
  *o = '\0';
  *out = copy;
  return 0;
}

int GetNextToken(const char *locale, const char *text, int *token, QZValueStruct *value,
                 const char **next, const QZQueryFieldList * /*fields*/) {
  while (IsBlank(*text)) ++text;
  value->dataType = QZ_DATA_TYPE_NULL;
  value->u.charVal = nullptr;
  *next = text + 1;
  char c = *text;
  auto two = [&](int code) {
    *token = code;
    *next = text + 2;
    return 0;
  };
  switch (c) {
    case '\0': *token = kTokEnd; *next = text; return 0;
    case '(': *token = kTokOpen; return 0;
    case ')': *token = kTokClose; return 0;
    case '+': *token = kTokPlus; return 0;
    case '-': *token = kTokMinus; return 0;
    case '*': *token = kTokTimes; return 0;
    case '/': *token = kTokDivide; return 0;
    case '%': *token = kTokModulo; return 0;
    case '=': *token = kTokEqual; if (text[1] == '=') *next = text + 2; return 0;
    case '!': if (text[1] == '=') return two(kTokNotEqual); *token = kTokNot; return 0;
    case '<':
      if (text[1] == '=') return two(kTokLessEqual);
      if (text[1] == '>') return two(kTokNotEqual);
      *token = kTokLess;
      return 0;
    case '>': if (text[1] == '=') return two(kTokGreaterEqual); *token = kTokGreater; return 0;
    case '"':
    case '\'':
    case '$': {
      char *quoted = nullptr;
      const char *end = nullptr;
      int rc = LoadQuotedString(text, &quoted, &end);
      *next = *end == '\0' ? end : end + 1;
      if (rc != 0) {
        if (rc == kErrNoMemoryNode) *next = end;
        return rc;
      }
      if (c == '"' || c == '\'') {
        *token = c == '"' ? kTokText : kTokField;
        SetChar(value, quoted);
        return 0;
      }
      int keyword = GetKeywordId(quoted, false, false);
      if (keyword >= 0) {
        std::free(quoted);
        *token = kTokDollar;
        value->dataType = QZ_DATA_TYPE_KEYWORD;
        value->u.keyNum = static_cast<QZULong32>(keyword);
        return 0;
      }
      *token = keyword == kKeywordNull ? kTokNull : kTokDollar;
      SetChar(value, quoted);
      return 0;
    }
    default: break;
  }
  struct Word {
    const char *word;
    int code;
  };
  const Word words[] = {{parseOpStrings[kOpLike], kTokLike}, {parseOpStrings[kOpAnd], kTokAnd},
                        {parseOpStrings[kOpOr], kTokOr},     {parseOpStrings[kOpNot], kTokNot},
                        {"NULL", kTokNull},                  {"EXTERNAL", kTokExternal}};
  for (const Word &w : words) {
    if (size_t n = WholeWord(text, w.word)) {
      *token = w.code;
      *next = text + n;
      return 0;
    }
  }
  if ((text[0] == '&' && text[1] == '&') || (text[0] == '|' && text[1] == '|')) {
    return two(text[0] == '&' ? kTokAnd : kTokOr);
  }
  if (size_t n = WholeWord(text, "XPATH")) {
    const char *open = std::strchr(text + n, '(');
    const char *close = open != nullptr ? std::strchr(open, ')') : nullptr;
    *next = close != nullptr ? close + 1 : text + std::strlen(text);
    return kErrXPath;
  }
  size_t length = 0;
  while (!EndsWord(text[length])) ++length;
  char *word = static_cast<char *>(qz::Malloc(length + 1));
  if (word == nullptr) return kErrNoMemory;
  std::memcpy(word, text, length);
  word[length] = '\0';
  if (checkForNumber(locale, word)) {
    int rc = ReadNumber(LocaleOrDefault(locale), word, value);
    if (rc != 0) {
      std::free(word);
      value->dataType = QZ_DATA_TYPE_NULL;
      return rc;
    }
    *token = kTokNumber;
  } else {
    *token = kTokField;
    SetChar(value, word);
  }
  *next = text + length;
  return 0;
}

}  // namespace qz::jni
