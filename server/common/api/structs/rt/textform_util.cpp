/*
 * Shared pieces of the text form: lengths measured in the session's lengths
 * code set, the parse-error text of failed reads, the writer's sink and the
 * number and text-field readers.
 */
#include <locale.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/stack_room.h"
#include "runtime/codeset.h"
#include "runtime/conv.h"
#include "runtime/current_context.h"
#include "runtime/runtime_context.h"
#include "base/qz_alloc.h"
#include "structs/rt/textform_internal.h"

using qz::runtime::CurrentRuntimeContext;

// The array holds exactly the 11 characters and their terminator. A name that fills all 12 bytes
// has no terminator, so NewlineSensitiveDatabase searches a copy that is one byte longer.
char databaseType[12] = "No Database";

namespace qztext {

// Returns false and leaves both outputs untouched when no session is current or its lengths code
// set is negative; callers then take lengths as plain bytes.
bool LengthsCodeSets(int *lengthsCodeSet, int *clientCodeSet) {
  RuntimeSessionContext *session = CurrentRuntimeContext();
  if (session == nullptr || session->lengthCodeSet < 0) return false;
  *lengthsCodeSet = session->lengthCodeSet;
  *clientCodeSet = session->clientCodeSet;
  return true;
}

bool NewlineSensitiveDatabase() {
  char name[sizeof databaseType + 1];
  std::memcpy(name, databaseType, sizeof databaseType);
  name[sizeof databaseType] = '\0';
  return std::strstr(name, "Sybase") != nullptr || std::strstr(name, "SQL Server") != nullptr;
}

// The format receives the int first and the text second, as "%.*s" expects. A longer message is
// cut to the session's buffer.
void SetParseError(const char *format, const char *input, int shown) {
  RuntimeSessionContext *session = CurrentRuntimeContext();
  if (session == nullptr) return;
  std::snprintf(session->parseErrorText, sizeof session->parseErrorText, format, shown,
                input == nullptr ? "" : input);
}

void SetParseErrorText(const char *text) {
  RuntimeSessionContext *session = CurrentRuntimeContext();
  if (session == nullptr) return;
  std::snprintf(session->parseErrorText, sizeof session->parseErrorText, "%s", text);
}

namespace {
/* The C locale, made once for the whole process (never freed). */
locale_t CLocale() {
  // A failed newlocale leaves zero here for the whole process, so both users test for it.
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}
}  // namespace

// Prints in the C locale, switched for the calling thread alone, so the decimal mark is a point. A
// precision from 0 to 16 fixes the decimals (2.5 with 2 gives 2.50); other values give up to 10
// significant digits. A result of size or more means the text was cut.
int FormatReal(char *text, size_t size, double value, int precision) {
  locale_t c = CLocale();
  locale_t previous = c != static_cast<locale_t>(0) ? uselocale(c) : static_cast<locale_t>(0);
  int n = precision >= 0 && precision <= 16 ? std::snprintf(text, size, "%.*lf", precision, value)
                                            : std::snprintf(text, size, "%.10lg", value);
  if (previous != static_cast<locale_t>(0)) uselocale(previous);
  return n;
}

double ParseReal(const char *text, char **end) {
  locale_t c = CLocale();
  if (c == static_cast<locale_t>(0)) return std::strtod(text, end);
  return strtod_l(text, end, c);
}

/* Decimal digits of `value` and a separator, written backwards into the end
 * of `text` (16 bytes); returns where they start. */
static char *Digits(uint32_t value, bool negative, char *text) {
  // Ten digits, a sign and the separator take at most 12 of the 16 bytes. 305 is stored from the
  // end as separator, 5, 0, 3 and starts at text + 12. There is no terminator, so callers compute
  // the length from the start.
  char *p = text + 16;
  *--p = '\\';
  do {
    *--p = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  if (negative) *--p = '-';
  return p;
}

int Sink::Unsigned(uint32_t value) {
  char text[16];
  char *start = Digits(value, false, text);
  return Put(start, static_cast<size_t>(text + 16 - start));
}

int Sink::Signed(int32_t value) {
  char text[16];
  // Negated in unsigned arithmetic because -INT32_MIN does not fit an int32_t; here it becomes
  // 2147483648.
  uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  char *start = Digits(magnitude, value < 0, text);
  return Put(start, static_cast<size_t>(text + 16 - start));
}

int Sink::TextFieldWithLength(const char *text, size_t bytes, int exportLength) {
  int rc = Unsigned(static_cast<uint32_t>(exportLength));
  if (rc == 0) rc = Put(text, bytes);
  if (rc == 0) rc = Sep();
  return rc;
}

/* A text is written only when a reader finds it again from its length: a
 * text with bytes the lengths code set cannot represent would not be. */
static int ReadableFromLength(const char *text, size_t bytes, int exportLength) {
  int lengthsCodeSet = -1, clientCodeSet = -1;
  if (!LengthsCodeSets(&lengthsCodeSet, &clientCodeSet)) return 0;
  if (exportLength <= 0) return bytes == 0 ? 0 : kFormatError;
  int position = 0, error = 0;
  int counted = ForApiGetSerializedFieldLength(lengthsCodeSet, clientCodeSet, text, exportLength, &position, &error);
  if (counted < 0) return error != 0 ? error : kNoMemory;
  // Repeats the call that ReadTextSpan makes for this length. A position short of the length would
  // be refused there, and a different byte count would end the text in the wrong place.
  if (position < exportLength || static_cast<size_t>(counted) != bytes) return kFormatError;
  return 0;
}

int Sink::TextField(const char *text) {
  if (text == nullptr) text = "";
  size_t bytes = std::strlen(text);
  int exportLength = GetExportLength(text);
  int rc = ReadableFromLength(text, bytes, exportLength);
  return rc != 0 ? rc : TextFieldWithLength(text, bytes, exportLength);
}

namespace {
// One count per thread, shared by the guards of readers and writers.
thread_local int gReadNesting = 0;
}  // namespace

NestingGuard::NestingGuard(int weight) : weight_(weight) { gReadNesting += weight; }
NestingGuard::~NestingGuard() { gReadNesting -= weight_; }
// The constructor has already added this guard's weight, so the level just entered is included.
// Unlike TooDeep, this sets no error text.
bool NestingGuard::Exceeded() const { return gReadNesting > kMaxReadNesting || qz::StackNearlyFull(); }
bool NestingGuard::TooDeep() const {
  if (!Exceeded()) return false;
  SetParseErrorText("(nesting too deep)");
  return true;
}

int ReadNumber(const char **cursor, int64_t *value) {
  const char *p = *cursor;
  if (p == nullptr) return kFormatError;
  char *end = nullptr;
  errno = 0;
  long long number = std::strtoll(p, &end, 10);
  // The range spans both 32-bit types, -2147483648 to 4294967295; ReadU32 and ReadS32 narrow the
  // number afterwards. errno was cleared first because strtoll does not reset it on success.
  if (end == p || errno == ERANGE || number < INT32_MIN || number > static_cast<long long>(UINT32_MAX)) {
    return kFormatError;
  }
  const char *sep = std::strchr(end, kSep);
  if (sep == nullptr) return kFormatError;
  *value = number;
  *cursor = sep + 1;
  return 0;
}

int ReadLeadNumber(const char **cursor, int64_t *value) {
  const char *p = *cursor;
  if (p == nullptr) return kFormatError;
  while (*p == ' ' || *p == '\t') ++p;
  // strtoll would accept a sign, so a lead number is required to start with a digit.
  if (*p < '0' || *p > '9') return kFormatError;
  *cursor = p;
  return ReadNumber(cursor, value);
}

int ReadU32(const char **cursor, QZULong32 *value) {
  int64_t number = 0;
  int rc = ReadNumber(cursor, &number);
  if (rc == 0) *value = static_cast<QZULong32>(number);
  return rc;
}

int ReadS32(const char **cursor, QZLong32 *value) {
  int64_t number = 0;
  int rc = ReadNumber(cursor, &number);
  // An unsigned form of a negative number comes back as that number: 4294967295 gives -1.
  if (rc == 0) *value = static_cast<QZLong32>(static_cast<uint32_t>(number));
  return rc;
}

// Returns a span inside the input, neither copied nor terminated. declaredLength is the number as
// written, while bytes is the size in the client code set; the two can differ.
int ReadTextSpan(const char **cursor, const char **start, size_t *bytes, int *declaredLength) {
  int64_t length = 0;
  const char *p = *cursor;
  int rc = ReadNumber(&p, &length);
  if (rc != 0) return rc;
  if (length < 0) return kFormatError;
  size_t n = static_cast<size_t>(length);
  int lengthsCodeSet = -1, clientCodeSet = -1;
  if (LengthsCodeSets(&lengthsCodeSet, &clientCodeSet) && n > 0) {
    // Keeps three times n, the window used for the conversion, within an int.
    if (n > INT32_MAX / 3) return kFormatError;
    /* Only the text's own window is converted (not the rest of the input),
     * so reading a long list stays linear; a text that converts to fewer
     * than n bytes there is shorter than its length says. */
    int position = 0, error = 0;
    int counted = ForApiGetSerializedFieldLength(lengthsCodeSet, clientCodeSet, p, static_cast<int>(n), &position,
                                                 &error);
    if (counted < 0) return error != 0 ? error : kNoMemory;
    if (position < static_cast<int>(n)) return kFormatError;
    n = static_cast<size_t>(counted);
  }
  // A terminator within the n bytes means the input ends early. This test must precede the read of
  // p[n].
  if (strnlen(p, n) != n) return kFormatError;
  if (p[n] != kSep) return kFormatError;
  *start = p;
  *bytes = n;
  if (declaredLength != nullptr) *declaredLength = static_cast<int>(length);
  *cursor = p + n + 1;
  return 0;
}

int ReadTextField(const char **cursor, char **text) {
  const char *start = nullptr;
  size_t bytes = 0;
  int rc = ReadTextSpan(cursor, &start, &bytes, nullptr);
  if (rc != 0) return rc;
  char *copy = static_cast<char *>(qz::Malloc(bytes + 1));
  if (copy == nullptr) return kNoMemory;
  std::memcpy(copy, start, bytes);
  copy[bytes] = '\0';
  *text = copy;
  return 0;
}

// out needs room for max + 1 bytes. Both the declared length and the byte count must stay within
// max.
int ReadBoundedText(const char **cursor, char *out, int max) {
  const char *start = nullptr;
  size_t bytes = 0;
  int declared = 0;
  int rc = ReadTextSpan(cursor, &start, &bytes, &declared);
  if (rc != 0) return rc;
  if (declared > max || bytes > static_cast<size_t>(max)) return kFormatError;
  std::memcpy(out, start, bytes);
  out[bytes] = '\0';
  return 0;
}

}  // namespace qztext

int GetExportLength(const char *text) {
  if (text == nullptr) return 0;
  int lengthsCodeSet = -1, clientCodeSet = -1;
  if (!qztext::LengthsCodeSets(&lengthsCodeSet, &clientCodeSet)) return static_cast<int>(std::strlen(text));
  return GetLengthInAnotherCodeset(clientCodeSet, lengthsCodeSet, text);
}

// Returns how many client bytes make up the first n bytes counted in the lengths code set. An é in
// UTF-8 with Latin-1 lengths and n = 1 gives position 1 and result 2.
int ForApiGetSerializedFieldLength(int lengthsCodeSet, int clientCodeSet, const char *text, int n, int *position,
                                   int *error) {
  if (error != nullptr) *error = 0;
  if (position != nullptr) *position = 0;
  if (text == nullptr) return 0;
  if (n < 0) n = 0;
  if (lengthsCodeSet == clientCodeSet) {
    int bytes = mbidxtype(text, n, clientCodeSet);
    if (position != nullptr) *position = bytes;
    return bytes;
  }
  /* Whole characters within 3n bytes, in the lengths code set. */
  int64_t window = 3 * static_cast<int64_t>(n);
  if (window > INT32_MAX) window = INT32_MAX;
  int prefix = mbidxtype(text, static_cast<int>(window), clientCodeSet);
  char *head = static_cast<char *>(qz::Malloc(static_cast<size_t>(prefix) + 1));
  size_t convertedSize = convertStrBound(static_cast<size_t>(prefix), clientCodeSet, lengthsCodeSet);
  char *converted = static_cast<char *>(qz::Malloc(convertedSize));
  if (head == nullptr || converted == nullptr) {
    free(head);
    free(converted);
    if (error != nullptr) *error = qztext::kNoMemory;
    return -1;
  }
  std::memcpy(head, text, static_cast<size_t>(prefix));
  head[prefix] = '\0';
  convertStrExtN(head, clientCodeSet, converted, convertedSize, lengthsCodeSet, nullptr);
  // Cuts at a whole character, so position can stay below n. Converting the cut text back then
  // measures its client bytes.
  int cut = mbidxtype(converted, n, lengthsCodeSet);
  converted[cut] = '\0';
  if (position != nullptr) *position = cut;
  free(head);
  int back = GetLengthInAnotherCodeset(lengthsCodeSet, clientCodeSet, converted);
  free(converted);
  return back;
}

// Puts a blank before a line break that follows a backslash or starts the text, where the
// separator after its length precedes it. copy stays null when nothing changes; otherwise the
// caller frees it.
int ConvertUnstorableChar(const char *text, char **copy) {
  if (copy == nullptr) return 0;
  *copy = nullptr;
  if (text == nullptr) return 0;
  size_t inserts = 0;
  size_t length = std::strlen(text);
  for (size_t i = 0; i < length; ++i) {
    if ((text[i] == '\n' || text[i] == '\r') && (i == 0 || text[i - 1] == '\\')) ++inserts;
  }
  if (inserts == 0) return 0;
  char *out = static_cast<char *>(qz::Malloc(length + inserts + 1));
  if (out == nullptr) return qztext::kNoMemory;
  size_t k = 0;
  // The condition must match the counting loop, which sized the buffer. A text of 5 characters
  // with 2 inserts needs 8 bytes.
  for (size_t i = 0; i < length; ++i) {
    if ((text[i] == '\n' || text[i] == '\r') && (i == 0 || text[i - 1] == '\\')) out[k++] = ' ';
    out[k++] = text[i];
  }
  out[k] = '\0';
  *copy = out;
  return 0;
}
