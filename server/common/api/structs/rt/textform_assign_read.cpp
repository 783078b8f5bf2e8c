/*
 * Readers of the text form of assignments: value, field, process,
 * arithmetic, function, DDE, SQL and filter-API assignments, and the older
 * form in which the whole rest of the text is one value.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/qz_alloc.h"
#include "structs/rt/textform_internal.h"

using namespace qztext;

namespace {

// Builds an assignment tree from text, with each reader moving the shared cursor past what it has
// consumed. LoadQZAssignStruct reads a leading number that picks either the older form or one of
// eight assignment kinds, then fills the matching union member. Arithmetic operands, function
// parameters and filter-API inputs lead back into it, so trees nest. Blocks are attached to the
// tree before their contents are read and nothing is freed here on failure, so the caller has to
// release a partly filled assignment. Format errors mostly leave a message as well as a code,
// while range errors return a bare number.
int Bad(const char *format, const char *input, int rc = kFormatError) {
  SetParseError(format, input);
  return rc;
}

/* The text of a value assignment; with a newline-sensitive database a text
 * that was written with a protecting blank loses it again. */
int ReadAssignText(const char **cursor, char **text) {
  int rc = ReadTextField(cursor, text);
  // Other databases keep the text exactly as read, leading blanks included.
  if (rc != 0 || !NewlineSensitiveDatabase()) return rc;
  char *t = *text;
  const char *p = t;
  while (*p == ' ') ++p;
  // Exactly one blank goes, and only when nothing but blanks stands before the line break: two
  // blanks and a newline become one blank and a newline. The test p > t keeps a text that starts
  // with the line break itself from losing it. Moving strlen(t) bytes from t + 1 takes the
  // terminator along.
  if ((*p == '\n' || *p == '\r') && p > t) std::memmove(t, t + 1, std::strlen(t));
  return 0;
}

// Reads the data type first and lets it choose the reader. Only kFormatError gets a message here;
// other codes, such as running out of memory, pass through unchanged.
int ReadValueAssign(const char **cursor, QZValueStruct *value) {
  const char *at = *cursor;
  if (ReadU32(cursor, &value->dataType) != 0) return Bad("(bad assign value -- %.*s)", at);
  switch (value->dataType) {
    case QZ_DATA_TYPE_NULL:
      return 0;
    case QZ_DATA_TYPE_CHAR:
    case QZ_DATA_TYPE_DIARY:
    case QZ_DATA_TYPE_DECIMAL:
    case QZ_DATA_TYPE_VIEW:
    case QZ_DATA_TYPE_DISPLAY: {
      // All these types keep their text behind a pointer in the union, so charVal serves for each
      // of them, decimals included.
      int rc = ReadAssignText(cursor, &value->u.charVal);
      if (rc == kFormatError) SetParseErrorText("(bad assign value -- char/diary)");
      return rc;
    }
    case QZ_DATA_TYPE_ATTACH: {
      int rc = ReadAttachmentOfAssignment(cursor, value);
      if (rc == kFormatError) SetParseErrorText("(bad assign value -- value)");
      return rc;
    }
    case QZ_DATA_TYPE_CURRENCY: {
      int rc = ReadCurrencyField(cursor, &value->u.currencyVal);
      if (rc == kFormatError) SetParseErrorText("(bad assign value -- currency)");
      return rc;
    }
    case QZ_DATA_TYPE_BYTES: {
      /* Written with one more separator after the byte list. */
      int rc = ReadPayload(cursor, value);
      // The extra separator must be stepped over here, or the next reader would start on it and
      // find an empty field.
      if (rc == 0 && **cursor != kSep) rc = kFormatError;
      if (rc == 0) ++*cursor;
      if (rc == kFormatError) SetParseErrorText("(bad assign value -- value)");
      return rc;
    }
    case QZ_DATA_TYPE_KEYWORD:
    case QZ_DATA_TYPE_INTEGER:
    case QZ_DATA_TYPE_REAL:
    case QZ_DATA_TYPE_ENUM:
    case QZ_DATA_TYPE_TIME:
    case QZ_DATA_TYPE_BITMASK:
    case QZ_DATA_TYPE_DATE:
    case QZ_DATA_TYPE_TIMEOFDAY:
    case QZ_DATA_TYPE_ULONG:
    case QZ_DATA_TYPE_COORDS: {
      int rc = ReadPayload(cursor, value);
      if (rc == kFormatError) SetParseErrorText("(bad assign value -- value)");
      return rc;
    }
    default:
      SetParseErrorText("(bad assign value)");
      return kFormatError;
  }
}

/* The older form: data type, then the whole rest of the text is the value. */
int ReadOlderForm(const char **cursor, QZULong32 dataType, QZAssignStruct *assignment) {
  const char *rest = *cursor;
  QZValueStruct &v = assignment->u.value;
  assignment->assignType = QZ_ASSIGN_TYPE_VALUE;
  v.dataType = dataType;
  switch (dataType) {
    case QZ_DATA_TYPE_NULL:
      break;
    case QZ_DATA_TYPE_KEYWORD:
    case QZ_DATA_TYPE_DATE:
    case QZ_DATA_TYPE_INTEGER:
    case QZ_DATA_TYPE_TIME:
    case QZ_DATA_TYPE_TIMEOFDAY:
      // These types share intVal as their slot in the union. strtol reports no error, so text
      // without a number gives 0.
      v.u.intVal = static_cast<QZLong32>(std::strtol(rest, nullptr, 10));
      break;
    case QZ_DATA_TYPE_REAL:
      v.u.realVal = ParseReal(rest, nullptr);
      break;
    case QZ_DATA_TYPE_ENUM:
    case QZ_DATA_TYPE_BITMASK:
      v.u.enumVal = static_cast<QZULong32>(std::strtoul(rest, nullptr, 10));
      break;
    case QZ_DATA_TYPE_CHAR:
    case QZ_DATA_TYPE_DIARY:
    case QZ_DATA_TYPE_DECIMAL:
    case QZ_DATA_TYPE_VIEW:
    case QZ_DATA_TYPE_DISPLAY:
      v.u.charVal = qz::Strdup(rest);
      if (v.u.charVal == nullptr) return kNoMemory;
      break;
    case QZ_DATA_TYPE_CURRENCY:
      // Only the amount is known in this form; the currency code and the other members stay zero.
      // The block is attached first, so a failed copy of the amount still leaves it where a
      // release can find it.
      v.u.currencyVal = static_cast<QZCurrencyStruct *>(qz::Calloc(1, sizeof(QZCurrencyStruct)));
      if (v.u.currencyVal == nullptr) return kNoMemory;
      v.u.currencyVal->value = qz::Strdup(rest);
      if (v.u.currencyVal->value == nullptr) return kNoMemory;
      break;
    default:
      // The refused number must not stay behind as the type of a value that was never filled.
      v.dataType = QZ_DATA_TYPE_NULL;
      SetParseErrorText("(bad assign value)");
      return kFormatError;
  }
  *cursor = rest + std::strlen(rest);
  return 0;
}

// A count of 0 leaves the list untouched, with no array allocated. The list is expected to be
// zeroed by the caller.
int ReadAssignList(const char **cursor, QZULong32 count, QZAssignList *list, int level) {
  if (count == 0) return 0;
  // The count comes from the text, so it is checked against the text before any memory is asked
  // for: at least four characters must remain per item, and a count of 1000 needs 4000. strnlen
  // stops at that number instead of measuring the whole rest.
  size_t need = static_cast<size_t>(count) * 4;
  if (strnlen(*cursor, need) < need) return kFormatError;
  list->assignList = static_cast<QZAssignStruct *>(qz::Calloc(count, sizeof(QZAssignStruct)));
  if (list->assignList == nullptr) return kNoMemory;
  for (QZULong32 i = 0; i < count; ++i) {
    // Raised before the item is read, so that a failure in the middle of the third item leaves
    // numItems at 3 and the half-read item is covered by a release. The item is in a releasable
    // state by then, as LoadQZAssignStruct zeroes it first.
    list->numItems = i + 1;
    int rc = LoadQZAssignStruct(cursor, &list->assignList[i], level);
    if (rc != 0) return rc;
  }
  return 0;
}

}  // namespace

int LoadArithOpAssignStruct(const char **cursor, QZArithOpAssignStruct *arithAssign, int level) {
  if (cursor == nullptr || *cursor == nullptr || arithAssign == nullptr) return kNullInput;
  const char *at = *cursor;
  QZULong32 operation = 0;
  if (ReadU32(cursor, &operation) != 0) return Bad("(bad assign value -- %.*s)", at);
  // An operation outside 1 to 6 is a range error with its own code and no message.
  if (operation < 1 || operation > 6) return 146;
  arithAssign->operation = operation;
  int rc = 0;
  // Negation has a single operand, which is stored on the right. The left one is not touched, so
  // the structure must come in zeroed.
  if (operation != QZ_ARITH_OP_NEGATE) rc = LoadQZAssignStruct(cursor, &arithAssign->operandLeft, level);
  if (rc == 0) rc = LoadQZAssignStruct(cursor, &arithAssign->operandRight, level);
  return rc;
}

// The text holds the function code, the parameter count, then the parameters, each a complete
// assignment. Whether the count suits the function is not checked here.
int LoadFunctionAssignStruct(const char **cursor, QZFunctionAssignStruct *functionAssign, int level) {
  if (cursor == nullptr || *cursor == nullptr || functionAssign == nullptr) return kNullInput;
  const char *at = *cursor;
  QZULong32 code = 0, count = 0;
  if (ReadU32(cursor, &code) != 0) return Bad("(bad assign value -- %.*s)", at);
  if (code < 1 || code > 50) return 230;
  functionAssign->functionCode = code;
  at = *cursor;
  if (ReadU32(cursor, &count) != 0) return Bad("(bad num items -- %.*s)", at);
  return ReadAssignList(cursor, count, &functionAssign->parameterList, level);
}

// Reads server, schema and a tag that selects the union member, then the qualifier and, for higher
// levels, the match options. The structure must come in zeroed, because members that the text does
// not supply are left alone.
int LoadQZAssignFieldStruct(const char **cursor, QZAssignFieldStruct *f, int level) {
  if (cursor == nullptr || *cursor == nullptr || f == nullptr) return kNullInput;
  const char *at = *cursor;
  if (ReadBoundedText(cursor, f->server, QZ_MAX_SERVER_SIZE) != 0 ||
      ReadBoundedText(cursor, f->schema, QZ_MAX_NAME_SIZE) != 0 || ReadU32(cursor, &f->tag) != 0) {
    SetParseErrorText("(bad assign value -- field)");
    (void)at;
    return kFormatError;
  }
  int rc = 0;
  if (f->tag == 1) {
    rc = ReadU32(cursor, &f->u.fieldId);
  } else if (f->tag == 6) {
    auto *part = static_cast<QZCurrencyPartStruct *>(qz::Calloc(1, sizeof(QZCurrencyPartStruct)));
    if (part == nullptr) return kNoMemory;
    // Attached before its members are read, so that an error below does not lose the block.
    f->u.currencyField = part;
    rc = ReadU32(cursor, &part->fieldId);
    if (rc == 0) rc = ReadU32(cursor, &part->partTag);
    // Only the functional part is followed by a currency code; for other parts the qualifier comes
    // next.
    if (rc == 0 && part->partTag == QZ_CURRENCY_PART_FUNCTIONAL) {
      const char *sep = std::strchr(*cursor, kSep);
      if (sep == nullptr) {
        rc = kFormatError;
      } else {
        size_t length = static_cast<size_t>(sep - *cursor);
        // At most three characters are kept, but the cursor still moves past the separator:
        // "USDX\" stores "USD" and reading goes on after the backslash.
        if (length > 3) length = 3;
        std::memcpy(part->currencyCode, *cursor, length);
        part->currencyCode[length] = '\0';
        *cursor = sep + 1;
      }
    }
  } else if (f->tag == 4) {
    /* <enumVal> <userOrTime>\ */
    char *end = nullptr;
    // The two numbers are parted by blanks, not by a separator, and strtoul skips those blanks: "2
    // 1\" gives enumVal 2 and userOrTime 1. An end pointer that has not moved means the number is
    // missing.
    unsigned long enumVal = std::strtoul(*cursor, &end, 10);
    if (end == *cursor) {
      rc = kFormatError;
    } else {
      const char *q = end;
      unsigned long which = std::strtoul(q, &end, 10);
      const char *sep = std::strchr(end, kSep);
      if (end == q || sep == nullptr) {
        rc = kFormatError;
      } else {
        f->u.statHistory.enumVal = static_cast<QZULong32>(enumVal);
        f->u.statHistory.userOrTime = static_cast<QZULong32>(which);
        *cursor = sep + 1;
      }
    }
  } else {
    // An unknown tag ends the reading at once, since the length of what follows cannot be known.
    return 194;
  }
  if (rc != 0) {
    if (rc == kFormatError) SetParseErrorText("(bad assign value -- field)");
    return rc;
  }
  // The result is held until the match options have been read, so an error in the options is
  // returned in preference to one from the qualifier.
  int qualifierResult = LoadQualifierStruct(cursor, &f->qualifier);
  // Texts of level 2 and below carry no match options; both members then keep the zero they came
  // in with.
  if (level > 2) {
    at = *cursor;
    if (ReadU32(cursor, &f->noMatchOption) != 0) {
      SetParseErrorText("(bad assign value -- missing no match -- field)");
      return kFormatError;
    }
    if (f->noMatchOption < 1 || f->noMatchOption > 4) return 259;
    if (ReadU32(cursor, &f->multiMatchOption) != 0) {
      SetParseErrorText("(bad assign value -- missing multi match - field)");
      return kFormatError;
    }
    if (f->multiMatchOption < 1 || f->multiMatchOption > 7) return 260;
  }
  return qualifierResult;
}

// The assignment is zeroed before any other check, so even a call refused for a null cursor leaves
// something that can be released.
int LoadQZAssignStruct(const char **cursor, QZAssignStruct *assignment, int level) {
  if (assignment != nullptr) std::memset(assignment, 0, sizeof *assignment);
  if (cursor == nullptr || *cursor == nullptr || assignment == nullptr) {
    SetParseErrorText("(null input buffer)");
    return kNullInput;
  }
  // Every nested assignment passes through this function, so one guard here bounds the recursion
  // through operands, parameters and input values alike. Without it, deeply nested text could
  // exhaust the stack.
  NestingGuard nesting(4);
  if (nesting.TooDeep()) return kFormatError;
  const char *p = *cursor;
  while (*p == ' ' || *p == '\t') ++p;
  // Empty text, or text that does not start with a digit, counts as missing input and returns
  // kNullInput instead of a format error. A leading minus sign is refused here too.
  if (*p < '0' || *p > '9') {
    SetParseErrorText("(missing assign info)");
    return kNullInput;
  }
  *cursor = p;
  int64_t number = 0;
  if (ReadNumber(cursor, &number) != 0) {
    SetParseErrorText("(missing assign info)");
    return kFormatError;
  }
  // Numbers below 100 are plain data types from the older form. The newer form adds 100 to the
  // assignment type, so 103 means type 3, and 101 to 108 are accepted.
  if (number < 100) return ReadOlderForm(cursor, static_cast<QZULong32>(number), assignment);
  if (number == 100 || number > 108) {
    SetParseErrorText("(bad assign value)");
    return kFormatError;
  }
  assignment->assignType = static_cast<QZULong32>(number - 100);
  const char *at = *cursor;
  switch (assignment->assignType) {
    case QZ_ASSIGN_TYPE_VALUE:
      return ReadValueAssign(cursor, &assignment->u.value);
    case QZ_ASSIGN_TYPE_FIELD: {
      auto *f = static_cast<QZAssignFieldStruct *>(qz::Calloc(1, sizeof(QZAssignFieldStruct)));
      if (f == nullptr) return kNoMemory;
      // The block hangs on the assignment before it is filled, as in the cases below, so an early
      // return leaks nothing as long as the caller releases the assignment.
      assignment->u.field = f;
      return LoadQZAssignFieldStruct(cursor, f, level);
    }
    case QZ_ASSIGN_TYPE_PROCESS: {
      const char *start = nullptr;
      size_t bytes = 0;
      int declared = 0;
      // The declared length is read through a second pointer, so the real cursor still stands
      // before it when ReadTextSpan reads the whole field. A length above 255, or no text after
      // it, is refused before anything is copied.
      const char *q = *cursor;
      int64_t length = 0;
      if (ReadNumber(&q, &length) != 0) return Bad("(bad assign value -- %.*s)", at);
      /* A range error: no parse-error text. */
      if (length > 255 || *q == '\0') return 117;
      int rc = ReadTextSpan(cursor, &start, &bytes, &declared);
      if (rc != 0) {
        if (rc == kFormatError) SetParseErrorText("(bad assign value -- process)");
        return rc;
      }
      // The span has no terminator of its own. One byte more than its length is copied, and that
      // last byte is then overwritten with the terminator.
      assignment->u.process = static_cast<char *>(qz::MemDup(start, bytes + 1));
      if (assignment->u.process == nullptr) return kNoMemory;
      assignment->u.process[bytes] = '\0';
      return 0;
    }
    case QZ_ASSIGN_TYPE_ARITH: {
      auto *a = static_cast<QZArithOpAssignStruct *>(qz::Calloc(1, sizeof(QZArithOpAssignStruct)));
      if (a == nullptr) return kNoMemory;
      assignment->u.arithOp = a;
      int rc = LoadArithOpAssignStruct(cursor, a, level);
      // A nested reader may have set a message already; this one is set after it, on the way out.
      if (rc == kFormatError) SetParseErrorText("(bad assign value -- arithmetic)");
      return rc;
    }
    case QZ_ASSIGN_TYPE_FUNCTION: {
      auto *fn = static_cast<QZFunctionAssignStruct *>(qz::Calloc(1, sizeof(QZFunctionAssignStruct)));
      if (fn == nullptr) return kNoMemory;
      assignment->u.function = fn;
      int rc = LoadFunctionAssignStruct(cursor, fn, level);
      if (rc == kFormatError) SetParseErrorText("(bad assign value -- function)");
      return rc;
    }
    case QZ_ASSIGN_TYPE_DDE: {
      auto *d = static_cast<QZDDEStruct *>(qz::Calloc(1, sizeof(QZDDEStruct)));
      if (d == nullptr) return kNoMemory;
      assignment->u.dde = d;
      int rc = ReadTextField(cursor, &d->serviceName);
      // Each step runs only if the one before it succeeded, so the strings after a failure stay
      // null from Calloc.
      if (rc == 0) rc = ReadTextField(cursor, &d->topic);
      if (rc == 0) rc = ReadU32(cursor, &d->action);
      // The action is checked as soon as it is read, before the remaining texts are allocated.
      // Values outside 1 to 3 return 239 without a message.
      if (rc == 0 && (d->action < 1 || d->action > 3)) return 239;
      if (rc == 0) rc = ReadTextField(cursor, &d->pathToProgram);
      if (rc == 0) rc = ReadTextField(cursor, &d->command);
      if (rc == 0) rc = ReadTextField(cursor, &d->item);
      if (rc == kFormatError) SetParseErrorText("(bad assign value -- dde)");
      return rc;
    }
    case QZ_ASSIGN_TYPE_SQL: {
      auto *s = static_cast<QZAssignSQLStruct *>(qz::Calloc(1, sizeof(QZAssignSQLStruct)));
      if (s == nullptr) return kNoMemory;
      assignment->u.sql = s;
      int rc = ReadBoundedText(cursor, s->server, QZ_MAX_SERVER_SIZE);
      if (rc == 0) rc = ReadTextField(cursor, &s->sqlCommand);
      // An SQL assignment without a command is refused as a format error, although an empty text
      // field is readable in itself.
      if (rc == 0 && s->sqlCommand[0] == '\0') rc = kFormatError;
      if (rc == 0) rc = ReadU32(cursor, &s->valueIndex);
      if (rc != 0) {
        if (rc == kFormatError) SetParseErrorText("(bad assign value -- sql)");
        return rc;
      }
      // Unlike field assignments, SQL assignments carry their match options at every level, so
      // level is not consulted.
      if (ReadU32(cursor, &s->noMatchOption) != 0) {
        SetParseErrorText("(bad assign value -- missing no match - sql)");
        return kFormatError;
      }
      if (s->noMatchOption < 1 || s->noMatchOption > 4) return 259;
      if (ReadU32(cursor, &s->multiMatchOption) != 0) {
        SetParseErrorText("(bad assign value -- missing multi match - sql)");
        return kFormatError;
      }
      if (s->multiMatchOption == 0 || s->multiMatchOption == 5 || s->multiMatchOption == 6) return 260;
      return 0;
    }
    case QZ_ASSIGN_TYPE_FILTER_API: {
      auto *f = static_cast<QZAssignFilterApiStruct *>(qz::Calloc(1, sizeof(QZAssignFilterApiStruct)));
      if (f == nullptr) return kNoMemory;
      assignment->u.filterApi = f;
      /* The name is read up to the size the structure holds (writers write
       * any name it holds). */
      if (ReadBoundedText(cursor, f->serviceName, QZ_MAX_NAME_SIZE) != 0) {
        SetParseErrorText("(bad service name -- filter api)");
        return kFormatError;
      }
      QZULong32 count = 0;
      at = *cursor;
      if (ReadU32(cursor, &count) != 0) return Bad("(bad num items -- %.*s)", at);
      // The value index stands behind the input values, so it can be found only after every one of
      // them has been read in full.
      int rc = ReadAssignList(cursor, count, &f->inputValues, level);
      if (rc != 0) return rc;
      at = *cursor;
      if (ReadU32(cursor, &f->valueIndex) != 0) return Bad("(bad value index -- %.*s)", at);
      return 0;
    }
    default:
      return kFormatError;
  }
}
