/*
 * Tokenizer of the qualification language, quoted strings and the position
 * message that points at the place of a parse error.
 *
 * Operator words (LIKE, AND, OR, NOT, NULL) are recognized as whole words
 * only, so that names such as ANDERSON or NOTES stay names.
 */
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "runtime/ascii_case.h"
#include "runtime/codeset.h"
#include "runtime/parseinfo.h"
#include "runtime/qualparse_internal.h"
#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "runtime/current_context.h"

using qz::runtime::IsWholeTextKeyword;

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

/* Bytes that end a bare word. */
bool EndsWord(char c) {
  switch (c) {
    case '\0':
    case '(':
    case ')':
    case '=':
    case '!':
    case '<':
    case '>':
    case '+':
    case '*':
    case '/':
    case '%':
    case '"':
    case '\'':
    case ' ':
    case '\t':
    case '\n':
    case '\r':
      return true;
    default:
      return false;
  }
}

/* Length of `word` when the text starts with it (case-insensitively) as a
 * whole word, else 0. */
size_t MatchWord(const char *text, const char *word) {
  size_t length = std::strlen(word);
  if (length == 0 || qz::runtime::AsciiCaseCompareN(text, word, length) != 0) return 0;
  return EndsWord(text[length]) ? length : 0;
}

/* Operators spelled with punctuation; a longer spelling stands before the
 * shorter one it starts with. */
struct PunctuationToken {
  char text[3];
  size_t length;
  int code;
};
const PunctuationToken kPunctuationTokens[] = {
    {"!=", 2, QZ_QTOK_NOT_EQUAL}, {"!", 1, QZ_QTOK_NOT},        {"%", 1, QZ_QTOK_MODULO},
    {"(", 1, QZ_QTOK_OPEN},       {")", 1, QZ_QTOK_CLOSE},      {"*", 1, QZ_QTOK_TIMES},
    {"+", 1, QZ_QTOK_PLUS},       {"-", 1, QZ_QTOK_MINUS},      {"/", 1, QZ_QTOK_DIVIDE},
    {"<=", 2, QZ_QTOK_LESS_EQUAL}, {"<>", 2, QZ_QTOK_NOT_EQUAL}, {"<", 1, QZ_QTOK_LESS},
    {"==", 2, QZ_QTOK_EQUAL},     {"=", 1, QZ_QTOK_EQUAL},      {">=", 2, QZ_QTOK_GREATER_EQUAL},
    {">", 1, QZ_QTOK_GREATER},
};

/* The punctuation operator the text starts with, or null. */
const PunctuationToken *MatchPunctuation(const char *text) {
  for (const PunctuationToken &op : kPunctuationTokens)
    if (std::strncmp(text, op.text, op.length) == 0) return &op;
  return nullptr;
}

/* Number of bytes of whole characters starting at `from` that fit in `max`
 * bytes, not running past `limit`. */
int WholeBytesForward(const char *from, const char *limit, int max) {
  int taken = 0;
  while (from + taken < limit) {
    int n = mbbytesinchar(from + taken);
    if (n <= 0) n = 1;
    if (taken + n > max) break;
    taken += n;
  }
  return taken;
}

}  // namespace

int QZLoadQuotedString(const char *text, char **result, const char **end) {
  if (result != nullptr) *result = nullptr;
  if (text == nullptr || result == nullptr || end == nullptr) return 1580;
  char quote = text[0];
  const char *p = text + 1;
  size_t length = 0;
  /* First pass: find the closing quote and measure. */
  for (;;) {
    if (*p == '\0') {
      *end = p;
      return 1580;
    }
    if (*p == quote) {
      if (p[1] == quote) {
        ++length;
        p += 2;
        continue;
      }
      break;
    }
    ++length;
    ++p;
  }
  char *out = static_cast<char *>(qz::Malloc(length + 1));
  if (out == nullptr) {
    *end = p;
    return QZ_MSG_NO_MEMORY;
  }
  size_t k = 0;
  for (const char *q = text + 1; q < p; ++q) {
    out[k++] = *q;
    if (*q == quote) ++q; /* a doubled quote stands for one */
  }
  out[k] = '\0';
  *result = out;
  *end = p;
  return 0;
}

int QZGetNextToken(QZControlStruct *control, const char *text, QualParseContext *parseContext,
                   int *code, QZValueStruct *value, const char **next, int *errorCode) {
  qz::runtime::ContextUse use(control);
  (void)control;
  (void)parseContext;
  (void)errorCode;
  if (value != nullptr) std::memset(value, 0, sizeof *value);
  if (code != nullptr) *code = QZ_QTOK_END;
  if (text == nullptr) {
    if (next != nullptr) *next = text;
    return 0;
  }
  LoadParseInfo(nullptr);
  const char *p = text;
  while (IsBlank(*p)) ++p;
  int c = QZ_QTOK_END;
  const char *after = p + 1;
  switch (*p) {
    case '\0':
      after = p;
      break;
    case '"':
    case '\'': {
      char *string = nullptr;
      const char *close = nullptr;
      int rc = QZLoadQuotedString(p, &string, &close);
      if (rc != 0) {
        if (next != nullptr) *next = close;
        return rc;
      }
      if (value != nullptr) {
        value->dataType = QZ_DATA_TYPE_CHAR;
        value->u.charVal = string;
      } else {
        free(string);
      }
      c = *p == '"' ? QZ_QTOK_STRING : QZ_QTOK_FIELD;
      after = close + 1;
      break;
    }
    default: {
      if (const PunctuationToken *op = MatchPunctuation(p)) {
        c = op->code;
        after = p + op->length;
        break;
      }
      size_t n = 0;
      if ((n = MatchWord(p, QZParseOperatorWord(kParseOpLike))) != 0) {
        c = QZ_QTOK_LIKE;
      } else if ((n = MatchWord(p, QZParseOperatorWord(kParseOpAnd))) != 0) {
        c = QZ_QTOK_AND;
      } else if (p[0] == '&' && p[1] == '&') {
        c = QZ_QTOK_AND;
        n = 2;
      } else if ((n = MatchWord(p, QZParseOperatorWord(kParseOpOr))) != 0) {
        c = QZ_QTOK_OR;
      } else if (p[0] == '|' && p[1] == '|') {
        c = QZ_QTOK_OR;
        n = 2;
      } else if ((n = MatchWord(p, QZParseOperatorWord(kParseOpNot))) != 0) {
        c = QZ_QTOK_NOT;
      } else if ((n = MatchWord(p, "NULL")) != 0) {
        c = QZ_QTOK_NULL;
      }
      if (n != 0) {
        after = p + n;
        break;
      }
      /* A number: the longest prefix the C library reads. The spelled-out
       * forms (inf, nan) count only as whole words. */
      char *numberEnd = nullptr;
      double number = std::strtod(p, &numberEnd);
      bool spelled = (*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z');
      if (numberEnd != nullptr && numberEnd != p && (!spelled || EndsWord(*numberEnd))) {
        c = QZ_QTOK_NUMBER;
        after = numberEnd;
        if (value != nullptr) {
          if (std::isfinite(number) && number == std::floor(number) && number >= INT32_MIN &&
              number <= INT32_MAX) {
            value->dataType = QZ_DATA_TYPE_INTEGER;
            value->u.intVal = static_cast<QZLong32>(number);
          } else {
            /* Whole numbers beyond 32 bits stay reals rather than losing
             * their high bits. */
            value->dataType = QZ_DATA_TYPE_REAL;
            value->u.realVal = number;
          }
        }
        break;
      }
      /* A bare word. */
      const char *e = p;
      while (!EndsWord(*e)) ++e;
      size_t length = static_cast<size_t>(e - p);
      if (length > 3 && p[0] == '$' && p[length - 1] == '-' && p[length - 2] == '$') {
        int number2 = 0;
        if (IsWholeTextKeyword(p, length - 1, &number2)) {
          --length;
          e = p + length;
        }
      }
      char *word = static_cast<char *>(qz::MemDup(p, length + 1));
      if (word == nullptr) {
        if (next != nullptr) *next = p;
        return QZ_MSG_NO_MEMORY;
      }
      word[length] = '\0';
      int keyword = 0;
      c = IsWholeTextKeyword(word, length, &keyword) ? QZ_QTOK_STRING : QZ_QTOK_FIELD;
      if (value != nullptr) {
        value->dataType = QZ_DATA_TYPE_CHAR;
        value->u.charVal = word;
      } else {
        free(word);
      }
      after = e;
      break;
    }
  }
  if (code != nullptr) *code = c;
  if (next != nullptr) *next = after;
  return 0;
}

char *QZBuildParsePositionMessage(char *buffer, int position, const char *text) {
  if (buffer == nullptr) return buffer;
  buffer[0] = '\0';
  if (text == nullptr || position < 0) return buffer;
  size_t length = std::strlen(text);
  if (static_cast<size_t>(position) > length) return buffer;
  const char *at = text + position;
  const char *limit = text + length;
  /* Before the position: the last 15 bytes of whole characters. */
  const char *from = text;
  bool cutBefore = position >= 16;
  if (cutBefore) {
    from = text;
    while (from < at && at - from > 15) {
      int n = mbbytesinchar(from);
      from += n > 0 ? n : 1;
    }
  }
  int afterBytes = WholeBytesForward(at, limit, 15);
  bool more = at + afterBytes < limit;
  std::snprintf(buffer, QZ_PARSE_POSITION_MESSAGE_SIZE, "position %d   (%s%.*s^%.*s%s", position,
                cutBefore ? "..." : "", static_cast<int>(at - from), from, afterBytes, at,
                more ? "...)" : ")");
  return buffer;
}
