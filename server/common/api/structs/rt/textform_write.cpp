/*
 * Writers of the text form: values, qualifiers with their operands,
 * assignments, field-value lists and currency texts, and the builders that
 * produce a whole text. Every writer checks each piece against the capacity
 * before writing it and answers -3 when it does not fit; the builders then
 * retry with a buffer twice as large.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/qz_alloc.h"
#include "structs/rt/textform_internal.h"

using qztext::Sink;

namespace {

/* Writes the payload of `value` (its data type already written). In a value
 * assignment, texts follow the assignment rule and a byte list gets one more
 * separator. */
int Payload(Sink &out, const QZValueStruct *value, bool inAssignment);

// Only databases sensitive to newlines get special treatment. An assignment gains one blank when a
// line break is its first character after blanks; other values go through ConvertUnstorableChar. A
// null text is written as an empty one.
int TextPayload(Sink &out, const char *text, bool inAssignment) {
  if (text == nullptr) text = "";
  if (!qztext::NewlineSensitiveDatabase()) return out.TextField(text);
  if (inAssignment) {
    const char *p = text;
    while (*p == ' ') ++p;
    if (*p == '\n' || *p == '\r') {
      // The added blank is part of the text, so the length grows by one. A newline followed by ab
      // has length 3 and is written as 4\, the blank, the three characters and the separator.
      int length = GetExportLength(text) + 1;
      int rc = out.Unsigned(static_cast<uint32_t>(length));
      if (rc == 0) rc = out.Put(" ", 1);
      if (rc == 0) rc = out.Put(text, std::strlen(text));
      if (rc == 0) rc = out.Sep();
      return rc;
    }
    return out.TextField(text);
  }
  char *converted = nullptr;
  int rc = ConvertUnstorableChar(text, &converted);
  if (rc != 0) return rc;
  // A null copy means that the text needed no change and is written as it is; free then does
  // nothing.
  rc = out.TextField(converted != nullptr ? converted : text);
  free(converted);
  return rc;
}

// Writes two lowercase digits per byte and no separator, which is left to the caller. The digits
// are collected so that the sink is called once per 128 bytes: 300 bytes go out as 256, 256 and 88
// digits.
int Hex(Sink &out, const unsigned char *bytes, QZULong32 count) {
  static const char digits[] = "0123456789abcdef";
  char chunk[256];
  size_t k = 0;
  for (QZULong32 i = 0; i < count; ++i) {
    chunk[k++] = digits[bytes[i] >> 4];
    chunk[k++] = digits[bytes[i] & 15];
    // The chunk size is even and k grows by two, so k meets it exactly and a pair is not split.
    if (k == sizeof chunk) {
      int rc = out.Put(chunk, k);
      if (rc != 0) return rc;
      k = 0;
    }
  }
  return k == 0 ? 0 : out.Put(chunk, k);
}

int Payload(Sink &out, const QZValueStruct *value, bool inAssignment) {
  int rc = 0;
  switch (value->dataType) {
    // The type number alone stands for a null value; no payload follows it.
    case QZ_DATA_TYPE_NULL:
      return 0;
    case QZ_DATA_TYPE_KEYWORD:
    case QZ_DATA_TYPE_ENUM:
    case QZ_DATA_TYPE_BITMASK:
    case QZ_DATA_TYPE_ULONG:
      return out.Unsigned(value->u.keyNum);
    case QZ_DATA_TYPE_INTEGER:
      return out.Signed(value->u.intVal);
    case QZ_DATA_TYPE_REAL: {
      char text[40];
      int n = qztext::FormatReal(text, sizeof text - 1, value->u.realVal);
      // One byte of the buffer is held back for the separator, which replaces the terminator. At
      // most 38 characters are therefore accepted, and a cut number is refused instead of written.
      if (n < 0 || static_cast<size_t>(n) >= sizeof text - 1) return qztext::kFormatError;
      text[n++] = qztext::kSep;
      return out.Put(text, static_cast<size_t>(n));
    }
    case QZ_DATA_TYPE_CHAR:
    case QZ_DATA_TYPE_DIARY:
    case QZ_DATA_TYPE_DECIMAL:
    case QZ_DATA_TYPE_VIEW:
    case QZ_DATA_TYPE_DISPLAY:
      return TextPayload(out, value->u.charVal, inAssignment);
    case QZ_DATA_TYPE_TIME:
      // Times and dates go out as unsigned numbers, so -1 is written as 4294967295, which ReadS32
      // turns back into -1.
      return out.Unsigned(static_cast<uint32_t>(value->u.timeVal));
    case QZ_DATA_TYPE_DATE:
      return out.Unsigned(static_cast<uint32_t>(value->u.dateVal));
    case QZ_DATA_TYPE_TIMEOFDAY:
      return out.Unsigned(static_cast<uint32_t>(value->u.timeOfDayVal));
    case QZ_DATA_TYPE_BYTES: {
      const QZByteList *list = value->u.byteListVal;
      rc = out.Unsigned(list == nullptr ? 0 : list->type);
      if (rc != 0) return rc;
      if (list == nullptr || list->numItems == 0 || list->bytes == nullptr) {
        rc = out.Put("0\\\\", 3);
      } else {
        rc = out.Unsigned(list->numItems);
        if (rc == 0) rc = Hex(out, list->bytes, list->numItems);
        if (rc == 0) rc = out.Sep();
      }
      if (rc == 0 && inAssignment) rc = out.Sep();
      return rc;
    }
    case QZ_DATA_TYPE_ATTACH: {
      const QZAttachStruct *attach = value->u.attachVal;
      if (attach == nullptr) return out.Put("0\\", 2);
      rc = out.Signed(attach->origSize);
      if (rc != 0) return rc;
      if (attach->name != nullptr && std::strchr(attach->name, qztext::kSep) != nullptr) {
        /* A name holding a separator is counted, with ':' after the
         * compressed size telling the reader so. */
        char size[16];
        int n = std::snprintf(size, sizeof size, "%d:", static_cast<int>(attach->compSize));
        rc = out.Put(size, static_cast<size_t>(n));
        return rc != 0 ? rc : out.TextField(attach->name);
      }
      rc = out.Signed(attach->compSize);
      // Without a separator inside, the name needs no length and ends at the next separator. A
      // null name leaves that place empty.
      if (rc == 0 && attach->name != nullptr) rc = out.Put(attach->name, std::strlen(attach->name));
      if (rc == 0) rc = out.Sep();
      return rc;
    }
    case QZ_DATA_TYPE_CURRENCY: {
      const QZCurrencyStruct *currency = value->u.currencyVal;
      // The same three characters that TextField writes for an empty text.
      if (currency == nullptr) return out.Put("0\\\\", 3);
      char *text = nullptr;
      rc = ConvertQZCurrencyStructToString(currency, &text);
      if (rc != 0) return rc;
      // The currency text contains separators of its own, so it is written as one counted field.
      // The buffer belongs to this function and is freed whether or not the write fits.
      rc = out.TextField(text);
      free(text);
      return rc;
    }
    case QZ_DATA_TYPE_COORDS: {
      const QZCoordList *list = value->u.coordListVal;
      if (list == nullptr || list->numItems == 0 || list->coordList == nullptr) return out.Put("0\\\\", 3);
      // The count is followed by x and y of each point, signed: (1,2) and (-3,4) give 2\1\2\-3\4\.
      // The count tells where the list ends, so no closing separator is added.
      rc = out.Unsigned(list->numItems);
      for (QZULong32 i = 0; rc == 0 && i < list->numItems; ++i) {
        rc = out.Signed(list->coordList[i].x);
        if (rc == 0) rc = out.Signed(list->coordList[i].y);
      }
      return rc;
    }
    default:
      /* Types without a text form are refused rather than written in a
       * form no reader accepts. */
      return 110;
  }
}

int Qualifier(Sink &out, const QZQualifierStruct *q);
int Operand(Sink &out, const QZFieldValueOrArithStruct *o);

// The type number comes first because it decides how the payload is to be read.
int Value(Sink &out, const QZValueStruct *value) {
  int rc = out.Unsigned(value->dataType);
  return rc != 0 ? rc : Payload(out, value, false);
}

// Operator first, then left and right. Both operands are members of the struct, so there is no
// pointer to check.
int RelOp(Sink &out, const QZRelOpStruct *r) {
  int rc = out.Unsigned(r->operation);
  if (rc == 0) rc = Operand(out, &r->operandLeft);
  if (rc == 0) rc = Operand(out, &r->operandRight);
  return rc;
}

int ArithOp(Sink &out, const QZArithOpStruct *a) {
  int rc = out.Unsigned(a->operation);
  // A negation has one operand, kept on the right; the left one is left out of the text. A reader
  // has to look at the operation to know how many operands follow.
  if (rc == 0 && a->operation != QZ_ARITH_OP_NEGATE) rc = Operand(out, &a->operandLeft);
  if (rc == 0) rc = Operand(out, &a->operandRight);
  return rc;
}

/* A qualifier that may be absent or empty: `0\` in its place. */
int OptionalQualifier(Sink &out, const QZQualifierStruct *q) {
  // Qualifier has no case for QZ_COND_OP_NONE and would answer 142, so an empty qualifier is
  // caught before the call.
  if (q == nullptr || q->operation == QZ_COND_OP_NONE) return out.Put("0\\", 2);
  return Qualifier(out, q);
}

int CurrencyPart(Sink &out, const QZCurrencyPartStruct *part) {
  // Field 0 and part tag 0 stand for the missing part.
  if (part == nullptr) return out.Put("0\\0\\", 4);
  int rc = out.Unsigned(part->fieldId);
  if (rc == 0) rc = out.Unsigned(part->partTag);
  // Other part tags end after the two numbers. The code is written without a length and is read up
  // to three characters, so it need not be terminated.
  if (rc == 0 && part->partTag == QZ_CURRENCY_PART_FUNCTIONAL) {
    /* The code ends at the next separator: one inside it cannot be read. */
    size_t length = strnlen(part->currencyCode, 3);
    if (std::memchr(part->currencyCode, qztext::kSep, length) != nullptr) return qztext::kFormatError;
    rc = out.Put(part->currencyCode, length);
    if (rc == 0) rc = out.Sep();
  }
  return rc;
}

int Operand(Sink &out, const QZFieldValueOrArithStruct *o) {
  /* Nesting counted as the readers count it: deeper than they read, or than
   * this thread's stack holds, is refused. */
  qztext::NestingGuard nesting;
  // The guard has counted this level already. It must live until the return so that operands
  // nested further down add to the same count; Qualifier and Assign do likewise.
  if (nesting.Exceeded()) return qztext::kFormatError;
  int rc = out.Unsigned(o->tag);
  if (rc != 0) return rc;
  switch (o->tag) {
    case QZ_FVA_FIELD:
    case QZ_FVA_FIELD_TRAN:
    case QZ_FVA_FIELD_DB:
    case QZ_FVA_FIELD_CURRENT:
      return out.Unsigned(o->u.fieldId);
    case QZ_FVA_VALUE:
      return Value(out, &o->u.value);
    case QZ_FVA_ARITH:
      // The missing pointer is answered with an error before it is followed, since the tag
      // announces an operation that could not be written.
      if (o->u.arithOp == nullptr) return 146;
      return ArithOp(out, o->u.arithOp);
    case QZ_FVA_STAT_HISTORY:
      rc = out.Unsigned(o->u.statHistory.enumVal);
      return rc != 0 ? rc : out.Unsigned(o->u.statHistory.userOrTime);
    case QZ_FVA_VALUE_SET:
      rc = out.Unsigned(o->u.valueSet.numItems);
      for (QZULong32 i = 0; rc == 0 && i < o->u.valueSet.numItems && o->u.valueSet.valueList != nullptr; ++i) {
        // Each item carries its own type number, so a set may mix data types.
        rc = Value(out, &o->u.valueSet.valueList[i]);
      }
      return rc;
    case QZ_FVA_CURRENCY_FIELD:
    case QZ_FVA_CURRENCY_FIELD_TRAN:
    case QZ_FVA_CURRENCY_FIELD_DB:
    case QZ_FVA_CURRENCY_FIELD_CURRENT:
      return CurrencyPart(out, o->u.currencyField);
    case QZ_FVA_LOCAL_VARIABLE:
      return out.Unsigned(o->u.variable);
    case QZ_FVA_QUERY: {
      const QZQueryValueStruct *query = o->u.queryValue;
      // Spells out an empty query in the order used below: two empty text fields, value field 0,
      // match code 0 and an absent qualifier, 12 characters in all.
      if (query == nullptr) return out.Put("0\\\\0\\\\0\\0\\0\\", 12);
      rc = out.TextField(query->schema);
      if (rc == 0) rc = out.TextField(query->server);
      if (rc == 0) rc = out.Unsigned(query->valueField);
      if (rc == 0) rc = out.Unsigned(query->multiMatchCode);
      if (rc == 0) rc = OptionalQualifier(out, query->qualifier);
      return rc;
    }
    default:
      // Tags from 13 to 26 without a case above are written like a field reference, and the
      // remaining ones with their placeholder. Either way one number follows the tag.
      if (o->tag >= 13 && o->tag <= 26) return out.Unsigned(o->u.fieldId);
      return out.Unsigned(o->u.placeholder);
  }
}

// Writes the tree in prefix order: the operation, then its operands from left to right. The
// operation fixes the number of operands, so no brackets are needed.
int Qualifier(Sink &out, const QZQualifierStruct *q) {
  qztext::NestingGuard nesting;
  if (nesting.Exceeded()) return qztext::kFormatError;
  int rc = out.Unsigned(q->operation);
  if (rc != 0) return rc;
  switch (q->operation) {
    case QZ_COND_OP_AND:
    case QZ_COND_OP_OR:
      // Both kinds keep their operands in andQual. The pointers are tested before the recursion
      // because Qualifier itself follows q without a check.
      if (q->u.andQual.operandLeft == nullptr || q->u.andQual.operandRight == nullptr) return 142;
      rc = Qualifier(out, q->u.andQual.operandLeft);
      return rc != 0 ? rc : Qualifier(out, q->u.andQual.operandRight);
    case QZ_COND_OP_NOT:
      if (q->u.notQual == nullptr) return 142;
      return Qualifier(out, q->u.notQual);
    case QZ_COND_OP_REL_OP:
      if (q->u.relOp == nullptr) return 144;
      return RelOp(out, q->u.relOp);
    case QZ_COND_OP_FROM_FIELD:
      return out.Unsigned(q->u.fieldId);
    default:
      return 142;
  }
}

int Assign(Sink &out, const QZAssignStruct *a);

int AssignField(Sink &out, const QZAssignFieldStruct *f) {
  int rc = out.TextField(f->server);
  if (rc == 0) rc = out.TextField(f->schema);
  if (rc == 0) rc = out.Unsigned(f->tag);
  if (rc != 0) return rc;
  if (f->tag == 1) {
    // Written signed, so an id above 2147483647 appears as a negative number: 4294967295 gives -1,
    // which ReadU32 turns back into the id.
    rc = out.Signed(static_cast<int32_t>(f->u.fieldId));
  } else if (f->tag == 6) {
    rc = CurrencyPart(out, f->u.currencyField);
  } else {
    char text[32];
    // The two numbers share one separator, with a blank between them, as in 3 7\. ReadNumber would
    // return the 3 and skip the 7, so this pair needs a read of its own. Two numbers of ten digits
    // take 22 characters and fit the buffer.
    int n = std::snprintf(text, sizeof text, "%u %u\\", static_cast<unsigned>(f->u.statHistory.enumVal),
                          static_cast<unsigned>(f->u.statHistory.userOrTime));
    rc = out.Put(text, static_cast<size_t>(n));
  }
  // The qualifier is a member here, so its address is not null; an operation of QZ_COND_OP_NONE is
  // what produces the short form.
  if (rc == 0) rc = OptionalQualifier(out, &f->qualifier);
  if (rc == 0) rc = out.Unsigned(f->noMatchOption);
  if (rc == 0) rc = out.Unsigned(f->multiMatchOption);
  return rc;
}

int ArithAssign(Sink &out, const QZArithOpAssignStruct *a) {
  int rc = out.Unsigned(a->operation);
  // Same layout as ArithOp, but the operands are whole assignments and go back through Assign,
  // which counts the nesting.
  if (rc == 0 && a->operation != QZ_ARITH_OP_NEGATE) rc = Assign(out, &a->operandLeft);
  if (rc == 0) rc = Assign(out, &a->operandRight);
  return rc;
}

int FunctionAssign(Sink &out, const QZFunctionAssignStruct *f) {
  int rc = out.Unsigned(f->functionCode);
  // The parameter count precedes the parameters, each of which is a complete assignment with its
  // own type number.
  if (rc == 0) rc = out.Unsigned(f->parameterList.numItems);
  for (QZULong32 i = 0; rc == 0 && i < f->parameterList.numItems && f->parameterList.assignList != nullptr; ++i) {
    rc = Assign(out, &f->parameterList.assignList[i]);
  }
  return rc;
}

int Assign(Sink &out, const QZAssignStruct *a) {
  // An assignment level weighs four times as much as an operand or qualifier level, so nested
  // assignments reach the shared limit after about a quarter as many levels.
  qztext::NestingGuard nesting(4);
  if (nesting.Exceeded()) return qztext::kFormatError;
  // The kind is written with 100 added, so a kind of 2 appears as 102.
  int rc = out.Unsigned(a->assignType + 100);
  if (rc != 0) return rc;
  switch (a->assignType) {
    case QZ_ASSIGN_TYPE_VALUE:
      rc = out.Unsigned(a->u.value.dataType);
      // Payload is called directly rather than through Value, which would pass false and lose the
      // rules for assignments.
      return rc != 0 ? rc : Payload(out, &a->u.value, true);
    case QZ_ASSIGN_TYPE_FIELD:
      if (a->u.field == nullptr) return 402;
      return AssignField(out, a->u.field);
    case QZ_ASSIGN_TYPE_PROCESS:
      /* Longer commands are refused by every reader: refused here too. */
      if (a->u.process != nullptr && GetExportLength(a->u.process) > 255) return 117;
      return out.TextField(a->u.process);
    case QZ_ASSIGN_TYPE_ARITH:
      if (a->u.arithOp == nullptr) return 146;
      return ArithAssign(out, a->u.arithOp);
    case QZ_ASSIGN_TYPE_FUNCTION:
      if (a->u.function == nullptr) return 230;
      return FunctionAssign(out, a->u.function);
    case QZ_ASSIGN_TYPE_DDE: {
      const QZDDEStruct *d = a->u.dde;
      if (d == nullptr) return 239;
      rc = out.TextField(d->serviceName);
      if (rc == 0) rc = out.TextField(d->topic);
      if (rc == 0) rc = out.Unsigned(d->action);
      if (rc == 0) rc = out.TextField(d->pathToProgram);
      if (rc == 0) rc = out.TextField(d->command);
      if (rc == 0) rc = out.TextField(d->item);
      return rc;
    }
    case QZ_ASSIGN_TYPE_SQL: {
      const QZAssignSQLStruct *s = a->u.sql;
      // A missing command and an empty one are refused alike, before anything but the kind is
      // written.
      if (s == nullptr || s->sqlCommand == nullptr || s->sqlCommand[0] == '\0') return 402;
      rc = out.TextField(s->server);
      if (rc == 0) rc = out.TextField(s->sqlCommand);
      if (rc == 0) rc = out.Unsigned(s->valueIndex);
      if (rc == 0) rc = out.Unsigned(s->noMatchOption);
      if (rc == 0) rc = out.Unsigned(s->multiMatchOption);
      return rc;
    }
    case QZ_ASSIGN_TYPE_FILTER_API: {
      const QZAssignFilterApiStruct *f = a->u.filterApi;
      if (f == nullptr) return 402;
      rc = out.TextField(f->serviceName);
      if (rc == 0) rc = out.Unsigned(f->inputValues.numItems);
      for (QZULong32 i = 0; rc == 0 && i < f->inputValues.numItems && f->inputValues.assignList != nullptr; ++i) {
        rc = Assign(out, &f->inputValues.assignList[i]);
      }
      // The index comes after the input values, so a reader must consume the whole list, nested
      // assignments included, to reach it.
      if (rc == 0) rc = out.Unsigned(f->valueIndex);
      return rc;
    }
    default:
      /* No reader reads an assignment of another kind. */
      return 402;
  }
}

int FieldValue(Sink &out, const QZFieldValueStruct *pair) {
  int rc = out.Unsigned(pair->fieldId);
  return rc != 0 ? rc : Value(out, &pair->value);
}

/* Runs `write` into a growing buffer until it fits; geometric growth keeps
 * the total work linear in the size of the text. */
template <class Write>
int BuildText(char **text, Write write) {
  // A text of 3000 bytes fails at 1024 and 2048 and fits at 4096. The write is run again from the
  // start on each attempt, so it must give the same result every time and change nothing but its
  // sink.
  QZULong32 capacity = 1024;
  for (;;) {
    // The extra byte is not part of the capacity given to the sink, so a text that fills the
    // capacity exactly still gets its terminator.
    char *buffer = static_cast<char *>(qz::Malloc(static_cast<size_t>(capacity) + 1));
    if (buffer == nullptr) return qztext::kNoMemory;
    QZULong32 position = 0;
    Sink out{buffer, &position, capacity};
    int rc = write(out);
    if (rc == 0) {
      buffer[position] = '\0';
      *text = buffer;
      return 0;
    }
    // Freed before the result is examined, so neither an error nor another attempt keeps the old
    // buffer.
    free(buffer);
    if (rc != QZ_TEXT_NO_ROOM) return rc;
    // Tested before doubling because twice this value would wrap the 32-bit capacity to a small
    // number. The largest capacity tried is therefore 0x80000000.
    if (capacity > 0x7FFFFFFFu) return qztext::kNoMemory;
    capacity *= 2;
  }
}

}  // namespace

// Defines a public writer that checks its pointers and runs one of the internal writers on the
// caller's buffer. The caller's position is handed to the sink, so calls can append to one text.
// An error may leave earlier pieces in the buffer.
#define QZ_WRITER(name, type, body)                                                        \
  int name(const type *item, QZULong32 *position, QZULong32 capacity, char *buffer) {     \
    if (item == nullptr || position == nullptr || buffer == nullptr) return qztext::kNullInput; \
    Sink out{buffer, position, capacity};                                                  \
    return body(out, item);                                                                \
  }

QZ_WRITER(QZQualifierStructToText, QZQualifierStruct, Qualifier)
QZ_WRITER(QZRelOpToText, QZRelOpStruct, RelOp)
QZ_WRITER(QZArithOpStructToText, QZArithOpStruct, ArithOp)
QZ_WRITER(QZFieldValueOrArithStructToText, QZFieldValueOrArithStruct, Operand)
QZ_WRITER(QZValueStructToText, QZValueStruct, Value)
QZ_WRITER(QZAssignStructToText, QZAssignStruct, Assign)
QZ_WRITER(QZAssignFieldStructToText, QZAssignFieldStruct, AssignField)
QZ_WRITER(QZArithOpAssignStructToText, QZArithOpAssignStruct, ArithAssign)
QZ_WRITER(QZFunctionAssignStructToText, QZFunctionAssignStruct, FunctionAssign)
QZ_WRITER(QZFieldValueStructToText, QZFieldValueStruct, FieldValue)

int QZValueStructToText2(const QZValueStruct *value, QZULong32 *position, QZULong32 capacity, char *buffer) {
  if (value == nullptr || position == nullptr || buffer == nullptr) return qztext::kNullInput;
  Sink out{buffer, position, capacity};
  // Leaves out the type number that Value would write first, so the type has to be known to the
  // reader from elsewhere.
  return Payload(out, value, false);
}

int QZFieldValueListToText(const QZFieldValueList *list, QZULong32 *position, QZULong32 capacity, char *buffer) {
  if (list == nullptr || position == nullptr || buffer == nullptr) return qztext::kNullInput;
  Sink out{buffer, position, capacity};
  // The count goes first, then the pairs of field id and value without further separators between
  // them.
  int rc = out.Unsigned(list->numItems);
  for (QZULong32 i = 0; rc == 0 && i < list->numItems && list->fieldValueList != nullptr; ++i) {
    rc = FieldValue(out, &list->fieldValueList[i]);
  }
  return rc;
}

int BuildQualifierStructText(const QZQualifierStruct *qualifier, char **text) {
  if (text == nullptr) return qztext::kNullInput;
  *text = nullptr;
  // Success with a null text means that there is no qualifier. A text that is returned belongs to
  // the caller, who releases it with free.
  if (qualifier == nullptr || qualifier->operation == QZ_COND_OP_NONE) return 0;
  return BuildText(text, [qualifier](Sink &out) { return Qualifier(out, qualifier); });
}

int BuildQZAssignStructText(const QZAssignStruct *assignment, char **text) {
  if (text == nullptr) return qztext::kNullInput;
  *text = nullptr;
  // As for qualifiers, nothing to write is a success with a null text. On an error the text stays
  // null too, because BuildText stores the buffer only once it is complete.
  if (assignment == nullptr || assignment->assignType == QZ_ASSIGN_TYPE_NONE) return 0;
  return BuildText(text, [assignment](Sink &out) { return Assign(out, assignment); });
}

// Writes value, currency code, conversion date and the number of functional currencies, then value
// and code of each. The value 12.50 in USD with date 0 and no functional currencies gives
// 5\12.50\3\USD\0\0\. The caller frees the text.
int ConvertQZCurrencyStructToString(const QZCurrencyStruct *currency, char **text) {
  if (text == nullptr) return qztext::kNullInput;
  *text = nullptr;
  if (currency == nullptr || currency->value == nullptr) return qztext::kNullInput;
  const QZFuncCurrencyList &funcs = currency->funcCurrencyList;
  // A null list counts as zero entries, so the number written agrees with the entries that follow.
  QZULong32 count = funcs.funcCurrencyList == nullptr ? 0 : funcs.numItems;
  /* Every number has at most 10 digits and a separator. */
  size_t size = std::strlen(currency->value) + 3 + 4 * 11 + 1;
  for (QZULong32 i = 0; i < count; ++i) {
    const char *v = funcs.funcCurrencyList[i].value;
    // A code has at most 3 characters, so its length is one digit. Of the 22 bytes, 12 cover the
    // value's length with two separators and 3 do the same for the code.
    size += (v == nullptr ? 0 : std::strlen(v)) + 3 + 2 * 11;
  }
  char *out = static_cast<char *>(qz::Malloc(size));
  if (out == nullptr) return qztext::kNoMemory;
  size_t k = 0;
  auto field = [&](const char *t, size_t cap) {
    // The cap lets a code of three characters stand without a terminator. A null text gets the
    // length 0 and its two separators.
    size_t length = t == nullptr ? 0 : strnlen(t, cap);
    k += static_cast<size_t>(std::snprintf(out + k, size - k, "%u\\", static_cast<unsigned>(length)));
    // Overwrites the terminator that snprintf left behind the length; the final one is set once
    // the text is complete.
    if (length > 0) std::memcpy(out + k, t, length);
    k += length;
    out[k++] = '\\';
  };
  field(currency->value, SIZE_MAX);
  field(currency->currencyCode, 3);
  k += static_cast<size_t>(std::snprintf(out + k, size - k, "%u\\%u\\",
                                         static_cast<unsigned>(static_cast<uint32_t>(currency->conversionDate)),
                                         static_cast<unsigned>(count)));
  for (QZULong32 i = 0; i < count; ++i) {
    field(funcs.funcCurrencyList[i].value, SIZE_MAX);
    field(funcs.funcCurrencyList[i].currencyCode, 3);
  }
  out[k] = '\0';
  *text = out;
  return 0;
}
