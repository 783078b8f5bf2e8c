/*
 * Small text routines shared by several calls: skipping a byte-order mark
 * and white space, reading the encoding of an XML declaration, and the text
 * form of a currency detail list ("2\USD\2\JPY\0\").
 */
#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/catalog_messages.h"
#include "runtime/codeset.h"
#include "runtime/conv.h"
#include "runtime/os_wrappers.h"
#include "base/qz_alloc.h"

using qz::runtime::CopyWholeCharacters;

namespace {

/* Longest encoding value an XML declaration may name. */
constexpr size_t kLongestEncoding = QZ_XML_ENCODING_NAME_SIZE - 1;
/* Bytes at the start of a document searched for its XML declaration. */
constexpr size_t kXmlDeclarationWindow = 79;

// Tests ASCII letters without regard to the locale. The terminator is not a letter, so scans with
// this test stop at the end of the text.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

/* Decimal value of the text at `p` (leading white space and sign allowed,
 * as atoi reads it), clamped to the 32-bit range. */
long long ReadDecimal(const char *p) {
  errno = 0;
  // Text without digits gives 0, and a value too large even for 64 bits is limited by strtoll
  // before the clamp below.
  long long value = std::strtoll(p, nullptr, 10);
  if (value > INT32_MAX) value = INT32_MAX;
  if (value < INT32_MIN) value = INT32_MIN;
  return value;
}

}  // namespace

const char *eatBOM(const char *text) {
  if (text == nullptr) return nullptr;
  const auto *bytes = reinterpret_cast<const unsigned char *>(text);
  // The tests run in order and stop at the first mismatch, so a text shorter than 3 bytes is not
  // read past its terminator.
  if (bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) return text + 3;
  return text;
}

const char *eatWS(const char *text) {
  if (text == nullptr) return nullptr;
  while (*text != '\0' && std::isspace(static_cast<unsigned char>(*text))) ++text;
  return text;
}

// `name` must hold QZ_XML_ENCODING_NAME_SIZE bytes. It is emptied first, so each early return
// below reports that no encoding was found.
void GetEncodingFromXMLDoc(const char *document, char *name) {
  if (name == nullptr) return;
  name[0] = '\0';
  if (document == nullptr) return;
  const char *p = eatWS(eatBOM(document));
  if (strncasecmp(p, "<?xml", 5) != 0) return;
  p += 5;
  // Each round reads one attribute. For version="1.0" encoding="UTF-8" the first round steps past
  // the closing quote of the version, and the second finds a name of 8 letters and copies UTF-8.
  for (;;) {
    p = eatWS(p);
    if (p[0] == '?' && p[1] == '>') return;
    // Also the way out when the text ends before the declaration is closed.
    if (!IsLetter(*p)) return;
    const char *attribute = p;
    while (IsLetter(*p)) ++p;
    size_t attributeLength = static_cast<size_t>(p - attribute);
    p = eatWS(p);
    if (*p != '=') return;
    p = eatWS(p + 1);
    char quote = *p;
    if (quote != '"' && quote != '\'') return;
    const char *value = ++p;
    const char *end = std::strchr(value, quote);
    if (end == nullptr) return;
    size_t valueLength = static_cast<size_t>(end - value);
    // Applies to the value of any attribute, and keeps the copy below within its array.
    if (valueLength > kLongestEncoding) return;
    if (attributeLength == 8 && std::strncmp(attribute, "encoding", 8) == 0) {
      char copy[QZ_XML_ENCODING_NAME_SIZE];
      std::memcpy(copy, value, valueLength);
      copy[valueLength] = '\0';
      CopyWholeCharacters(name, copy, kLongestEncoding);
      return;
    }
    p = end + 1;
  }
}

// Builds a copy of the document that names `codeSet` as its encoding; the input is not changed.
// `*newDocument` stays null if no suitable declaration is found or memory runs out, otherwise the
// caller owns the block.
void SetEncodingForXMLDoc(const char *document, int codeSet, char **newDocument) {
  if (newDocument == nullptr) return;
  *newDocument = nullptr;
  if (document == nullptr) return;
  /* Only the start of the document is searched for the declaration. */
  char head[kXmlDeclarationWindow + 1];
  // `head` repeats the start of the document, so offsets found in it are used on `document`
  // further down.
  CopyWholeCharacters(head, document, kXmlDeclarationWindow);
  const char *declaration = std::strstr(head, "?xml version=");
  if (declaration == nullptr) return;
  const char *encoding = std::strstr(declaration, "encoding=");
  if (encoding == nullptr) return;
  /* The value must be the double-quoted one right after "encoding=". */
  const char *open = encoding + 9;
  if (*open != '"') return;
  const char *close = std::strchr(open + 1, '"');
  if (close == nullptr) return;
  const char *end = std::strstr(close + 1, "?>");
  if (end == nullptr) return;

  char charset[64];
  SetCharset(charset, codeSet);
  MapToWindowsCharsetName(charset);

  size_t before = static_cast<size_t>(encoding - head);
  // Counts from behind the closing quote of the old value through "?>", so later attributes are
  // kept; with one space before "?>" it is 3.
  size_t tailOfDeclaration = static_cast<size_t>(end + 2 - (close + 1));
  const char *rest = document + (end + 2 - head);
  while (*rest == ' ') ++rest;
  size_t oldLength = std::strlen(document);
  size_t restLength = std::strlen(rest);
  // The 10 is the length of encoding=" and the first 1 the closing quote; the last 1 is the
  // terminator.
  size_t needed = before + 10 + std::strlen(charset) + 1 + tailOfDeclaration + restLength + 1;
  size_t size = oldLength + 80 > needed ? oldLength + 80 : needed;
  // The zeroed block supplies the terminator, which none of the copies below writes.
  char *out = static_cast<char *>(qz::Calloc(size, 1));
  if (out == nullptr) return;
  char *w = out;
  std::memcpy(w, document, before);
  w += before;
  w += std::sprintf(w, "encoding=\"%s\"", charset);
  std::memcpy(w, document + (close + 1 - head), tailOfDeclaration);
  w += tailOfDeclaration;
  std::memcpy(w, rest, restLength);
  *newDocument = out;
}

// Writes from `*position` on and, on success, moves it to the new terminator so that another
// writer can continue there. On failure the position is unchanged.
int QZCurrencyDetailListToText(const QZCurrencyDetailList *list, QZULong32 *position, QZULong32 size,
                               char *buffer) {
  if (buffer == nullptr || position == nullptr) return QZ_CURRENCY_TEXT_NO_ROOM;
  const QZULong32 start = *position;
  /* Only the part from the write position on is cleared: text that the
   * caller wrote before it stays. */
  if (start < size) std::memset(buffer + start, 0, size - start);
  if (list == nullptr) return 0;
  // The sum is formed in 64 bits because a position near the 32-bit maximum would wrap.
  if (static_cast<uint64_t>(start) + 5 >= size) return QZ_CURRENCY_TEXT_NO_ROOM;

  // A list without an array is written as an empty one, whatever its numItems says.
  QZULong32 count = list->currencyDetailList != nullptr ? list->numItems : 0;
  size_t used = start;
  auto append = [&](const char *format, auto... args) {
    size_t room = size - used;
    int n = std::snprintf(buffer + used, room, format, args...);
    // snprintf returns the length it wanted to write, so a value equal to `room` already means
    // that the text was cut.
    if (n < 0 || static_cast<size_t>(n) >= room) return false;
    used += static_cast<size_t>(n);
    return true;
  };
  bool fits = append("%" PRIu32 "\\", count);
  for (QZULong32 i = 0; fits && i < count; ++i) {
    const QZCurrencyDetailStruct &detail = list->currencyDetailList[i];
    // The code may fill its array without a terminator, so its length is bounded here and passed
    // on as the precision of %.*s.
    int codeLength = static_cast<int>(strnlen(detail.currencyCode, sizeof detail.currencyCode));
    // USD with 2 and JPY with 0 take 2 + 6 + 6 = 14 characters, count included, so a position of 0
    // becomes 14.
    fits = append("%.*s\\%" PRId32 "\\", codeLength, detail.currencyCode, detail.precision);
  }
  if (!fits) {
    // Removes the partial text, so the caller does not see a list that is cut short.
    std::memset(buffer + start, 0, size - start);
    return QZ_CURRENCY_TEXT_NO_ROOM;
  }
  *position = static_cast<QZULong32>(used);
  return 0;
}

// Reads the form that QZCurrencyDetailListToText writes. The list is reset first and filled last,
// so a failure leaves it empty. An array it already points to is not released here, and the new
// one belongs to the caller.
int LoadCurrencyDetailList(const char *text, QZCurrencyDetailList *list) {
  if (list == nullptr) return QZ_CURRENCY_TEXT_MALFORMED;
  list->numItems = 0;
  list->currencyDetailList = nullptr;
  if (text == nullptr) return QZ_CURRENCY_TEXT_MALFORMED;
  const char *p = std::strchr(text, '\\');
  if (p == nullptr) return QZ_CURRENCY_TEXT_MALFORMED;
  long long announced = ReadDecimal(text);
  // The sign is dropped, so -2 announces 2 details; the negation is done in 64 bits, where the
  // lowest 32-bit value has a positive counterpart.
  uint64_t count = static_cast<uint64_t>(announced < 0 ? -announced : announced);
  if (count == 0) return 0;

  /* Every detail needs two backslashes; a text that holds fewer details than
   * it announces is not a currency detail list. */
  uint64_t separators = 0;
  for (const char *q = p + 1; *q != '\0'; ++q) separators += (*q == '\\');
  // This also limits the allocation by the length of the text and guarantees that each strchr in
  // the loop below finds a backslash. A count of 2 needs 4 of them after the first.
  if (separators / 2 < count) return QZ_CURRENCY_TEXT_MALFORMED;

  auto *details = static_cast<QZCurrencyDetailStruct *>(
      qz::Calloc(static_cast<size_t>(count), sizeof(QZCurrencyDetailStruct)));
  if (details == nullptr) return QZ_CURRENCY_TEXT_NO_MEMORY;
  ++p;
  for (uint64_t i = 0; i < count; ++i) {
    const char *codeEnd = std::strchr(p, '\\');
    size_t codeLength = static_cast<size_t>(codeEnd - p);
    // A code longer than its field is cut, leaving one byte for the terminator.
    size_t kept = codeLength < sizeof details[i].currencyCode - 1 ? codeLength : sizeof details[i].currencyCode - 1;
    std::memcpy(details[i].currencyCode, p, kept);
    details[i].currencyCode[kept] = '\0';
    p = codeEnd + 1;
    // The number ends at the next backslash; an empty field gives 0.
    details[i].precision = static_cast<QZLong32>(ReadDecimal(p));
    p = std::strchr(p, '\\') + 1;
  }
  list->numItems = static_cast<QZULong32>(count);
  list->currencyDetailList = details;
  return 0;
}
