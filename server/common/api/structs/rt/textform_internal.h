/*
 * Internal helpers of the text form: the calling session's lengths code set
 * and parse-error text, the writer's output sink, and the number and text
 * field readers shared by the value, qualifier and assignment readers.
 */
#ifndef QZ_STRUCTS_TEXTFORM_INTERNAL_H
#define QZ_STRUCTS_TEXTFORM_INTERNAL_H

#include <cstdint>
#include <cstring>

#include "qzapi_textform.h"
#include "base/qz_messages.h"

namespace qztext {

constexpr int kFormatError = 402;
constexpr int kNoMemory = QZ_MSG_ALLOCATION_FAILED;
constexpr int kNullInput = 233;
constexpr char kSep = '\\';

/* The lengths code set and the client code set of the calling thread's
 * session; false when lengths are plain byte lengths. */
bool LengthsCodeSets(int *lengthsCodeSet, int *clientCodeSet);

/* True while databaseType names a database that cannot store a text that
 * starts with a line break. */
bool NewlineSensitiveDatabase();

/* Writes the explanation of a failed read into the session's parse-error
 * text; "%s" shows at most `shown` bytes of `input`. No session: nothing. */
void SetParseError(const char *format, const char *input, int shown = 225);
void SetParseErrorText(const char *text);

/* Output of a writer: bytes go to buffer[*position ...], never past
 * `capacity`. */
struct Sink {
  char *buffer;
  QZULong32 *position;
  QZULong32 capacity;
  int Put(const char *bytes, size_t length) {
    if (length > capacity || *position > capacity - length) return QZ_TEXT_NO_ROOM;
    std::memcpy(buffer + *position, bytes, length);
    *position += static_cast<QZULong32>(length);
    return 0;
  }
  int Sep() { return Put("\\", 1); }
  int Unsigned(uint32_t value);
  int Signed(int32_t value);
  /* <length>\<text>\ with the length in the lengths code set. */
  int TextField(const char *text);
  int TextFieldWithLength(const char *text, size_t bytes, int exportLength);
};

/* Reals of the text form, written and read in one form whatever the process
 * locale (the decimal point is always "."): the text form is a file format.
 * FormatReal writes "%.*lf" for a precision of 0 to 16, otherwise "%.10lg",
 * and answers what snprintf answers; ParseReal reads as strtod does. */
int FormatReal(char *text, size_t size, double value, int precision = -1);
double ParseReal(const char *text, char **end);

/* ---- readers ---- */

/* Nesting depth of the recursive readers on this thread, each level counted
 * with the weight of its reader's stack use. A text nesting deeper than
 * kMaxReadNesting, or deeper than the thread's stack holds
 * (qz::StackNearlyFull), is refused (402) instead of exhausting the stack. */
constexpr int kMaxReadNesting = 20000;
class NestingGuard {
 public:
  explicit NestingGuard(int weight = 1);
  ~NestingGuard();
  /* Too deep, with the explanation in the parse-error text (readers). */
  bool TooDeep() const;
  /* Too deep, without explanation (writers, which refuse to write what no
   * reader would read). */
  bool Exceeded() const;
  NestingGuard(const NestingGuard &) = delete;
  NestingGuard &operator=(const NestingGuard &) = delete;

 private:
  int weight_;
};

/* Reads a 32-bit number (signed or unsigned form) at the cursor and moves
 * past the next separator: 0 or 402. Numbers beyond 32 bits are refused. */
int ReadNumber(const char **cursor, int64_t *value);
int ReadU32(const char **cursor, QZULong32 *value);
int ReadS32(const char **cursor, QZLong32 *value);
/* As ReadNumber for the number that starts an item: blanks and tabs are
 * skipped and a digit must come first. */
int ReadLeadNumber(const char **cursor, int64_t *value);

/* A text field: its length, then that many bytes (counted in the lengths
 * code set), then a separator. `*bytes` is the byte length in the text;
 * `*start` where the text begins. 0, 402 or 300. */
int ReadTextSpan(const char **cursor, const char **start, size_t *bytes, int *declaredLength);
/* The same into a new allocated text (an empty text is ""). */
int ReadTextField(const char **cursor, char **text);
/* The same into a fixed array of max+1 bytes (a server, form or service
 * name): a text whose declared or byte length is above `max` is 402. */
int ReadBoundedText(const char **cursor, char *out, int max);

/* The payload of a value whose data type is set; the cursor stands at its
 * first byte. */
int ReadPayload(const char **cursor, QZValueStruct *value);
/* A currency text field into a new currency record (null for an empty
 * field); a malformed currency text is an error. */
int ReadCurrencyField(const char **cursor, QZCurrencyStruct **currency);
/* The attachment of a value assignment, read as in a value: sizes and a
 * name; the attachment's location is an empty buffer. */
int ReadAttachmentOfAssignment(const char **cursor, QZValueStruct *value);

}  // namespace qztext

#endif
