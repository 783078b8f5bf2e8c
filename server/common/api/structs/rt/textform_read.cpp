/*
 * Readers of the text form of values, qualifiers and their operands,
 * field-value lists and currency texts.
 *
 * Every block a reader allocates is zero-filled and hung into its owner at
 * once, so whatever a failed read leaves behind is released by the release
 * routines. Counts are checked against the text that is left before arrays
 * are allocated, so a damaged count cannot ask for huge blocks.
 */
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/qz_alloc.h"
#include "structs/rt/textform_internal.h"

using namespace qztext;

namespace {

// Both letter cases pass. A terminating zero is not a digit, so a loop built on this test stops at
// the end of the text.
bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Call only for characters that IsHex accepts: whatever is neither a decimal digit nor a
// lower-case letter is taken for 'A' to 'F'.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

/* `count` items of at least `minBytes` bytes each can still follow. */
bool CountFits(const char *rest, QZULong32 count, size_t minBytes) {
  // The product is formed in size_t, so a large 32-bit count is not cut to 32 bits where size_t is
  // wider. Three items of two bytes need 6 bytes.
  size_t need = static_cast<size_t>(count) * minBytes;
  // strnlen looks at no more than `need` bytes, so the check costs no more than the items claimed,
  // however long the remaining text is.
  return strnlen(rest, need) >= need;
}

/* 2 * count hexadecimal digits closed by a separator into `bytes`. */
int ReadHex(const char **cursor, QZULong32 count, unsigned char *bytes) {
  const char *p = *cursor;
  for (QZULong32 i = 0; i < count; ++i) {
    // p[1] is looked at only after p[0] proved to be a digit, so a text that ends early is never
    // read past its terminating zero.
    if (!IsHex(p[0]) || !IsHex(p[1])) return kFormatError;
    // The first digit is the high half: "0a" gives 0 * 16 + 10 = 10 and "FF" gives 15 * 16 + 15 =
    // 255.
    bytes[i] = static_cast<unsigned char>(HexValue(p[0]) * 16 + HexValue(p[1]));
    p += 2;
  }
  // A further digit here means that the count was too small, which is refused. The cursor moves
  // only when the digits and the separator are all there.
  if (*p != kSep) return kFormatError;
  *cursor = p + 1;
  return 0;
}

// Reads <type>\<count>\<hex digits>\, so a list of type 0 with the bytes 10 and 255 is 0\2\0aFF\.
int ReadByteList(const char **cursor, QZValueStruct *value) {
  auto *list = static_cast<QZByteList *>(qz::Calloc(1, sizeof(QZByteList)));
  if (list == nullptr) return kNoMemory;
  value->u.byteListVal = list;
  QZULong32 count = 0;
  int rc = ReadU32(cursor, &list->type);
  if (rc == 0) rc = ReadU32(cursor, &count);
  if (rc != 0) return rc;
  if (!CountFits(*cursor, count, 2)) return kFormatError;
  if (count > 0) {
    list->bytes = static_cast<unsigned char *>(qz::Malloc(count));
    if (list->bytes == nullptr) return kNoMemory;
    // The count is set only once the array exists, so a list never claims items while its `bytes`
    // is null.
    list->numItems = count;
  }
  // For a count of 0 `bytes` is still null, but ReadHex then stores nothing and only asks for the
  // closing separator.
  return ReadHex(cursor, count, list->bytes);
}

int ReadCoords(const char **cursor, QZValueStruct *value) {
  QZULong32 count = 0;
  int rc = ReadU32(cursor, &count);
  if (rc != 0) return rc;
  auto *list = static_cast<QZCoordList *>(qz::Calloc(1, sizeof(QZCoordList)));
  if (list == nullptr) return kNoMemory;
  value->u.coordListVal = list;
  if (count == 0) {
    /* An empty list is written 0\\: the second separator follows. */
    if (**cursor != kSep) return kFormatError;
    ++*cursor;
    return 0;
  }
  // The shortest point is 0\0\, which takes 4 bytes.
  if (!CountFits(*cursor, count, 4)) return kFormatError;
  list->coordList = static_cast<QZCoordStruct *>(qz::Calloc(count, sizeof(QZCoordStruct)));
  if (list->coordList == nullptr) return kNoMemory;
  // The full count can be set before the points are read: the array is zero-filled, so points not
  // reached by a failed read are (0,0).
  list->numItems = count;
  for (QZULong32 i = 0; i < count; ++i) {
    rc = ReadS32(cursor, &list->coordList[i].x);
    if (rc == 0) rc = ReadS32(cursor, &list->coordList[i].y);
    if (rc != 0) return rc;
  }
  return 0;
}

/* <origSize>\<compSize>\<name>\: the form every writer writes. A name that
 * holds a separator is written counted, as the other texts are: the
 * compressed size is then closed by ':' and the name is a text field
 * (<origSize>\<compSize>:<length>\<name>\). What follows the name always
 * belongs to the enclosing item: the form is never guessed from it. The
 * attachment's location is an empty buffer. */
int ReadAttachment(const char **cursor, QZValueStruct *value) {
  auto *attach = static_cast<QZAttachStruct *>(qz::Calloc(1, sizeof(QZAttachStruct)));
  if (attach == nullptr) return kNoMemory;
  value->u.attachVal = attach;
  attach->loc.locType = QZ_LOC_BUFFER;
  int rc = ReadS32(cursor, &attach->origSize);
  if (rc != 0) return rc;
  /* The compressed size, and whether the name is counted. */
  const char *p = *cursor;
  char *end = nullptr;
  errno = 0;
  // Only a look ahead: the cursor stays in front of the compressed size until the character after
  // the number has told which form follows.
  long long size = std::strtoll(p, &end, 10);
  // The range spans signed and unsigned 32-bit numbers together, since a size may be written in
  // either form.
  if (end == p || errno == ERANGE || size < INT32_MIN || size > static_cast<long long>(UINT32_MAX)) {
    return kFormatError;
  }
  if (*end == ':') {
    // Going through uint32_t folds the unsigned form onto the signed field: 4294967295 is stored
    // as -1, and -1 stays -1.
    attach->compSize = static_cast<QZLong32>(static_cast<uint32_t>(size));
    *cursor = end + 1;
    return ReadTextField(cursor, &attach->name);
  }
  // In the uncounted form the size is read once more from the unmoved cursor, this time together
  // with its separator.
  rc = ReadS32(cursor, &attach->compSize);
  if (rc != 0) return rc;
  // An uncounted name ends at the first separator, so this form cannot carry a name that contains
  // one.
  const char *sep = std::strchr(*cursor, kSep);
  if (sep == nullptr) return kFormatError;
  size_t length = static_cast<size_t>(sep - *cursor);
  attach->name = static_cast<char *>(qz::MemDup(*cursor, length + 1));
  if (attach->name == nullptr) return kNoMemory;
  attach->name[length] = '\0';
  *cursor = sep + 1;
  return 0;
}

}  // namespace

namespace qztext {

/* A currency text field: its length, the currency text, a separator. An
 * empty field is an absent currency. */
int ReadCurrencyField(const char **cursor, QZCurrencyStruct **currency) {
  const char *start = nullptr;
  size_t bytes = 0;
  int rc = ReadTextSpan(cursor, &start, &bytes, nullptr);
  if (rc != 0) return rc;
  // `*currency` is not touched for an empty field, so it is null afterwards only if the caller had
  // cleared it.
  if (bytes == 0) return 0;
  // LoadQZCurrencyStruct reads up to a terminating zero, while the field is followed by more text.
  // The copy, closed at `bytes`, keeps it from reading into the next item.
  char *text = static_cast<char *>(qz::MemDup(start, bytes + 1));
  auto *record = static_cast<QZCurrencyStruct *>(qz::Calloc(1, sizeof(QZCurrencyStruct)));
  // The two allocations are checked together. free accepts null, so whichever one succeeded is
  // released here.
  if (text == nullptr || record == nullptr) {
    free(text);
    free(record);
    return kNoMemory;
  }
  text[bytes] = '\0';
  *currency = record;
  // The record already belongs to the caller. If the text is malformed it stays there, emptied by
  // LoadQZCurrencyStruct, and only the working copy is freed here.
  rc = LoadQZCurrencyStruct(text, record);
  free(text);
  return rc;
}

// `dataType` decides both how the text is read and which member of `u` is filled. A null value has
// no payload, so the cursor stays where it is.
int ReadPayload(const char **cursor, QZValueStruct *value) {
  int rc = 0;
  switch (value->dataType) {
    case QZ_DATA_TYPE_NULL:
      return 0;
    case QZ_DATA_TYPE_KEYWORD:
    case QZ_DATA_TYPE_ENUM:
    case QZ_DATA_TYPE_BITMASK:
    case QZ_DATA_TYPE_ULONG:
      // These four types share one unsigned number and the one member `keyNum`.
      return ReadU32(cursor, &value->u.keyNum);
    case QZ_DATA_TYPE_INTEGER:
      return ReadS32(cursor, &value->u.intVal);
    case QZ_DATA_TYPE_TIME:
      return ReadS32(cursor, &value->u.timeVal);
    case QZ_DATA_TYPE_DATE:
      return ReadS32(cursor, &value->u.dateVal);
    case QZ_DATA_TYPE_TIMEOFDAY:
      return ReadS32(cursor, &value->u.timeOfDayVal);
    case QZ_DATA_TYPE_REAL: {
      char *end = nullptr;
      double number = ParseReal(*cursor, &end);
      // ParseReal leaves `end` at the start when it found no number, so an empty payload is an
      // error and not 0.0.
      if (end == *cursor) return kFormatError;
      // The search starts where the number ended, and the cursor goes past the separator found
      // there.
      const char *sep = std::strchr(end, kSep);
      if (sep == nullptr) return kFormatError;
      value->u.realVal = number;
      *cursor = sep + 1;
      return 0;
    }
    case QZ_DATA_TYPE_CHAR:
    case QZ_DATA_TYPE_DIARY:
    case QZ_DATA_TYPE_DECIMAL:
    case QZ_DATA_TYPE_VIEW:
    case QZ_DATA_TYPE_DISPLAY:
      return ReadTextField(cursor, &value->u.charVal);
    case QZ_DATA_TYPE_BYTES:
      return ReadByteList(cursor, value);
    case QZ_DATA_TYPE_ATTACH:
      return ReadAttachment(cursor, value);
    case QZ_DATA_TYPE_CURRENCY:
      return ReadCurrencyField(cursor, &value->u.currencyVal);
    case QZ_DATA_TYPE_COORDS:
      return ReadCoords(cursor, value);
    default:
      // Types from 44 on are answered with 110, other types without a case with 402. Callers of
      // LoadValueStruct2 that set the type themselves depend on this check.
      rc = value->dataType >= 44 ? 110 : kFormatError;
      return rc;
  }
}

// Gives code outside this file access to ReadAttachment, which is local to it, so both places read
// one and the same form.
int ReadAttachmentOfAssignment(const char **cursor, QZValueStruct *value) {
  return ReadAttachment(cursor, value);
}

}  // namespace qztext

// Reads the rest of a value whose `dataType` the caller has set; the cursor must stand at the
// separator behind the type, with only blanks or tabs before it. The value is not cleared here.
int LoadValueStruct2(const char **cursor, QZValueStruct *value) {
  if (cursor == nullptr || *cursor == nullptr || value == nullptr) return kNullInput;
  const char *p = *cursor;
  while (*p == ' ' || *p == '\t') ++p;
  if (*p != kSep) return kFormatError;
  ++p;
  const char *start = p;
  // Reading goes on in `p`, and the cursor takes over its position after a failure too, so it then
  // shows how far the payload reader came.
  int rc = ReadPayload(&p, value);
  if (rc == kFormatError) {
    QZULong32 type = value->dataType;
    // For these four types a 402 is returned without setting an explanation here. For the others
    // the text shows the payload from its first byte.
    if (type != QZ_DATA_TYPE_BYTES && type != QZ_DATA_TYPE_ATTACH && type != QZ_DATA_TYPE_COORDS &&
        type != QZ_DATA_TYPE_CURRENCY) {
      SetParseError("(value format -- %.*s)", start);
    }
  }
  *cursor = p;
  return rc;
}

int LoadValueStruct(const char **cursor, QZValueStruct *value) {
  if (cursor == nullptr || *cursor == nullptr || value == nullptr) return kNullInput;
  // Clears without releasing, so the value must not own anything yet. The zeros also keep its
  // pointers null if the read fails before the payload.
  std::memset(value, 0, sizeof *value);
  const char *p = *cursor;
  while (*p == ' ' || *p == '\t') ++p;
  // strtoul would accept a sign and turn -1 into a huge type number, so a digit is demanded first.
  if (*p < '0' || *p > '9') {
    SetParseError("(value format -- %.*s)", p);
    return kFormatError;
  }
  char *end = nullptr;
  unsigned long type = std::strtoul(p, &end, 10);
  // unsigned long can be wider than 32 bits. Without this test 4294967296 would be cut to type 0
  // by the cast below.
  if (type > 0xFFFFFFFFul) {
    SetParseError("(value format -- %.*s)", p);
    return kFormatError;
  }
  const char *sep = std::strchr(end, kSep);
  if (sep == nullptr) {
    SetParseError("(value format -- %.*s)", p);
    return kFormatError;
  }
  // Stored before the range checks, so a value refused by them still shows its type, with an empty
  // payload.
  value->dataType = static_cast<QZULong32>(type);
  // Types 15 to 39 are refused with 402 and types from 44 on with 110, both without an explanation
  // and with the cursor unmoved.
  if (type >= 15 && type <= 39) return kFormatError;
  if (type >= 44) return 110;
  *cursor = sep;
  return LoadValueStruct2(cursor, value);
}

// Declared ahead because the readers are mutually recursive: a qualifier holds a relational
// operation, that holds operands, and an operand can be an embedded query with a qualifier of its
// own.
int LoadQualifierStruct(const char **cursor, QZQualifierStruct *qualifier);

// The form is prefix: the operation number, then the operands, each of which may be another
// operation. The depth is counted in LoadFieldValueOrArithStruct, which every nested level passes
// through.
int LoadArithOpStruct(const char **cursor, QZArithOpStruct *arithOp) {
  if (cursor == nullptr || *cursor == nullptr || arithOp == nullptr) return kNullInput;
  const char *start = *cursor;
  int64_t operation = 0;
  if (ReadLeadNumber(cursor, &operation) != 0) {
    SetParseError("(missing arith op -- %.*s)", start);
    return kFormatError;
  }
  if (operation < 1 || operation > 6) return 146;
  arithOp->operation = static_cast<QZULong32>(operation);
  int rc = 0;
  // A negation has one operand, kept on the right. The left one is not in the text and stays as
  // the caller cleared it.
  if (operation != QZ_ARITH_OP_NEGATE) rc = LoadFieldValueOrArithStruct(cursor, &arithOp->operandLeft);
  if (rc == 0) rc = LoadFieldValueOrArithStruct(cursor, &arithOp->operandRight);
  return rc;
}

// Reads the operation and then always two operands, left before right. An operation outside 1 to 8
// is answered with 144 before any operand is read.
int LoadRelOpStruct(const char **cursor, QZRelOpStruct *relOp) {
  if (cursor == nullptr || *cursor == nullptr || relOp == nullptr) return kNullInput;
  const char *start = *cursor;
  int64_t operation = 0;
  if (ReadLeadNumber(cursor, &operation) != 0) {
    SetParseError("(missing rel op -- %.*s)", start);
    return kFormatError;
  }
  if (operation < 1 || operation > 8) return 144;
  relOp->operation = static_cast<QZULong32>(operation);
  int rc = LoadFieldValueOrArithStruct(cursor, &relOp->operandLeft);
  if (rc == 0) rc = LoadFieldValueOrArithStruct(cursor, &relOp->operandRight);
  return rc;
}

namespace {

// Accepted tags that have no case of their own in LoadFieldValueOrArithStruct are read as a plain
// field id, so a new tag with another payload needs a case there as well.
bool TagAccepted(int64_t tag) {
  return (tag >= 1 && tag <= 6) || (tag >= 13 && tag <= 26) || (tag >= 50 && tag <= 56) || tag == 99;
}

int ReadCurrencyPart(const char **cursor, QZCurrencyPartStruct **slot) {
  auto *part = static_cast<QZCurrencyPartStruct *>(qz::Calloc(1, sizeof(QZCurrencyPartStruct)));
  if (part == nullptr) return kNoMemory;
  *slot = part;
  const char *start = *cursor;
  if (ReadU32(cursor, &part->fieldId) != 0) {
    SetParseError("(missing fva field id -- %.*s)", start);
    return kFormatError;
  }
  start = *cursor;
  if (ReadU32(cursor, &part->partTag) != 0) {
    SetParseError("(missing fva currency part tag -- %.*s)", start);
    return kFormatError;
  }
  // Only this part carries a currency code in the text; for the others the item ends with the part
  // tag.
  if (part->partTag == QZ_CURRENCY_PART_FUNCTIONAL) {
    const char *sep = std::strchr(*cursor, kSep);
    if (sep == nullptr) {
      SetParseError("(missing fva currency code -- %.*s)", *cursor);
      return kFormatError;
    }
    size_t length = static_cast<size_t>(sep - *cursor);
    if (length > 3) length = 3;
    std::memcpy(part->currencyCode, *cursor, length);
    part->currencyCode[length] = '\0';
    *cursor = sep + 1;
  }
  return 0;
}

}  // namespace

// The operand must come in zero-filled: it is not cleared here, and an empty value set or a failed
// read leaves members of `u` as they were.
int LoadFieldValueOrArithStruct(const char **cursor, QZFieldValueOrArithStruct *operand) {
  if (cursor == nullptr || *cursor == nullptr || operand == nullptr) return kNullInput;
  // Counts this level for as long as the call runs, so the guard has to be a named local that
  // lives until the nested readers return.
  NestingGuard nesting;
  if (nesting.TooDeep()) return kFormatError;
  const char *start = *cursor;
  if (std::strchr(start, kSep) == nullptr) {
    SetParseError("(field/value/arith format -- %.*s)", start, 220);
    return kFormatError;
  }
  int64_t tag = 0;
  if (ReadLeadNumber(cursor, &tag) != 0) {
    SetParseError("(field/value/arith format -- %.*s)", start, 220);
    return kFormatError;
  }
  // An unknown tag is answered with 148 before it is stored, so `tag` never names a payload that
  // was not read.
  if (!TagAccepted(tag)) return 148;
  operand->tag = static_cast<QZULong32>(tag);
  const char *at = *cursor;
  switch (tag) {
    case QZ_FVA_VALUE:
      return LoadValueStruct(cursor, &operand->u.value);
    case QZ_FVA_ARITH: {
      auto *arith = static_cast<QZArithOpStruct *>(qz::Calloc(1, sizeof(QZArithOpStruct)));
      if (arith == nullptr) return kNoMemory;
      operand->u.arithOp = arith;
      return LoadArithOpStruct(cursor, arith);
    }
    case QZ_FVA_STAT_HISTORY: {
      QZULong32 which = 0;
      if (ReadU32(cursor, &operand->u.statHistory.enumVal) != 0 || ReadU32(cursor, &which) != 0) {
        SetParseError("(missing fva stat hist -- %.*s)", at);
        return kFormatError;
      }
      // Checked before it is stored: `userOrTime` takes one of the two known values or is left
      // alone.
      if (which != QZ_STAT_HISTORY_USER && which != QZ_STAT_HISTORY_TIME) return 170;
      operand->u.statHistory.userOrTime = which;
      return 0;
    }
    case QZ_FVA_VALUE_SET: {
      QZULong32 count = 0;
      if (ReadU32(cursor, &count) != 0) {
        SetParseError("(missing value set -- %.*s)", at);
        return kFormatError;
      }
      if (count == 0) return 0; /* written as 5\0\: an empty set */
      // The shortest value is a one-digit type and its separator, 2 bytes.
      if (!CountFits(*cursor, count, 2)) {
        SetParseError("(bad value set -- %.*s)", at);
        return kFormatError;
      }
      QZValueList &set = operand->u.valueSet;
      set.valueList = static_cast<QZValueStruct *>(qz::Calloc(count, sizeof(QZValueStruct)));
      if (set.valueList == nullptr) return kNoMemory;
      for (QZULong32 i = 0; i < count; ++i) {
        // Raised before the value is read, so that a value which fails halfway is within the count
        // and the release routine reaches what it already owns.
        set.numItems = i + 1;
        int rc = LoadValueStruct(cursor, &set.valueList[i]);
        if (rc != 0) {
          // Set after the inner reader's own explanation, so the session's text shows the set from
          // its count on and not just the failing value.
          SetParseError("(bad value set -- %.*s)", at);
          return rc;
        }
      }
      return 0;
    }
    case QZ_FVA_CURRENCY_FIELD:
    case QZ_FVA_CURRENCY_FIELD_TRAN:
    case QZ_FVA_CURRENCY_FIELD_DB:
    case QZ_FVA_CURRENCY_FIELD_CURRENT:
      return ReadCurrencyPart(cursor, &operand->u.currencyField);
    case QZ_FVA_LOCAL_VARIABLE:
      if (ReadU32(cursor, &operand->u.variable) != 0) {
        SetParseError("(missing local id -- %.*s)", at);
        return kFormatError;
      }
      return 0;
    case QZ_FVA_QUERY: {
      auto *query = static_cast<QZQueryValueStruct *>(qz::Calloc(1, sizeof(QZQueryValueStruct)));
      if (query == nullptr) return kNoMemory;
      operand->u.queryValue = query;
      // The order in the text is fixed: schema, server, value field, multiple-match code, then the
      // qualifier, which may itself contain further queries.
      int rc = ReadBoundedText(cursor, query->schema, QZ_MAX_NAME_SIZE);
      if (rc == 0) rc = ReadBoundedText(cursor, query->server, QZ_MAX_SERVER_SIZE);
      if (rc == 0) rc = ReadU32(cursor, &query->valueField);
      if (rc == 0) rc = ReadU32(cursor, &query->multiMatchCode);
      if (rc != 0) {
        // Only a format error gets this text; other codes are passed on as they are. A failure in
        // the qualifier below keeps the explanation set there.
        if (rc == kFormatError) SetParseError("(bad embedded query -- %.*s)", at);
        return rc;
      }
      query->qualifier = static_cast<QZQualifierStruct *>(qz::Calloc(1, sizeof(QZQualifierStruct)));
      if (query->qualifier == nullptr) return kNoMemory;
      return LoadQualifierStruct(cursor, query->qualifier);
    }
    default:
      if (ReadU32(cursor, &operand->u.fieldId) != 0) {
        SetParseError("(missing fva field id -- %.*s)", at);
        return kFormatError;
      }
      return 0;
  }
}

int LoadQualifierStruct(const char **cursor, QZQualifierStruct *qualifier) {
  // Done ahead of the null checks, so a qualifier passed with a null cursor is emptied too.
  // Nothing is released, so it must not own a tree when it comes in.
  if (qualifier != nullptr) std::memset(qualifier, 0, sizeof *qualifier);
  if (cursor == nullptr || *cursor == nullptr || qualifier == nullptr) {
    SetParseErrorText("(missing cond op)");
    return kNullInput;
  }
  NestingGuard nesting;
  if (nesting.TooDeep()) return kFormatError;
  const char *start = *cursor;
  int64_t operation = 0;
  if (ReadLeadNumber(cursor, &operation) != 0) {
    SetParseError("(missing cond op -- %.*s)", start);
    return kFormatError;
  }
  // No test for negative numbers is needed, because ReadLeadNumber demands a digit first. Nothing
  // has been allocated yet, so returning here skips the cleanup at the end.
  if (operation > 5) return 142;
  qualifier->operation = static_cast<QZULong32>(operation);
  int rc = 0;
  switch (operation) {
    case QZ_COND_OP_AND:
    case QZ_COND_OP_OR: {
      auto *left = static_cast<QZQualifierStruct *>(qz::Calloc(1, sizeof(QZQualifierStruct)));
      auto *right = static_cast<QZQualifierStruct *>(qz::Calloc(1, sizeof(QZQualifierStruct)));
      // Both pointers are stored before either is checked, so if just one allocation failed the
      // cleanup at the end releases the other. `andQual` serves AND and OR alike.
      qualifier->u.andQual.operandLeft = left;
      qualifier->u.andQual.operandRight = right;
      if (left == nullptr || right == nullptr) {
        rc = kNoMemory;
        break;
      }
      rc = LoadQualifierStruct(cursor, left);
      if (rc == 0) rc = LoadQualifierStruct(cursor, right);
      break;
    }
    case QZ_COND_OP_NOT: {
      auto *operand = static_cast<QZQualifierStruct *>(qz::Calloc(1, sizeof(QZQualifierStruct)));
      qualifier->u.notQual = operand;
      // Failures set `rc` and leave the switch instead of returning, because the cleanup behind it
      // has to run.
      rc = operand == nullptr ? kNoMemory : LoadQualifierStruct(cursor, operand);
      break;
    }
    case QZ_COND_OP_REL_OP: {
      auto *relOp = static_cast<QZRelOpStruct *>(qz::Calloc(1, sizeof(QZRelOpStruct)));
      qualifier->u.relOp = relOp;
      rc = relOp == nullptr ? kNoMemory : LoadRelOpStruct(cursor, relOp);
      break;
    }
    case QZ_COND_OP_FROM_FIELD:
      rc = ReadU32(cursor, &qualifier->u.fieldId);
      break;
    // An operation without a case above has no operands, so nothing more is read.
    default:
      break;
  }
  if (rc != 0) {
    /* A failed read leaves no partial tree. */
    FreeQZQualifierStruct(qualifier, QZ_FALSE);
    // Each level releases its own subtree and clears itself. The level above then finds an empty
    // child when it cleans up in turn, so no block is freed twice.
    std::memset(qualifier, 0, sizeof *qualifier);
  }
  return rc;
}

int LoadFieldValueStruct(const char **cursor, QZFieldValueStruct *pair) {
  if (cursor == nullptr || *cursor == nullptr || pair == nullptr) return kNullInput;
  std::memset(pair, 0, sizeof *pair);
  const char *start = *cursor;
  int64_t id = 0;
  if (ReadLeadNumber(cursor, &id) != 0) {
    SetParseError("(missing field id -- %.*s)", start);
    return kFormatError;
  }
  pair->fieldId = static_cast<QZInternalId>(id);
  return LoadValueStruct(cursor, &pair->value);
}

int LoadFieldValueList(const char **cursor, QZFieldValueList *list) {
  if (list != nullptr) {
    // The list is emptied before any check, so it can be released after every kind of failure.
    list->numItems = 0;
    list->fieldValueList = nullptr;
  }
  if (cursor == nullptr || *cursor == nullptr || list == nullptr) return kNullInput;
  const char *p = *cursor;
  int64_t count = 0;
  if (ReadLeadNumber(&p, &count) != 0 || count < 0) {
    SetParseError("(missing numItems -- %.*s)", *cursor);
    return kFormatError;
  }
  if (count == 0) return 0;
  // The shortest pair is a one-digit field id and a one-digit type, each with its separator: 4
  // bytes.
  if (!CountFits(p, static_cast<QZULong32>(count), 4)) {
    SetParseError("(missing field id -- %.*s)", p);
    return kFormatError;
  }
  auto *pairs = static_cast<QZFieldValueStruct *>(qz::Calloc(static_cast<size_t>(count), sizeof(QZFieldValueStruct)));
  if (pairs == nullptr) return kNoMemory;
  list->fieldValueList = pairs;
  for (int64_t i = 0; i < count; ++i) {
    // Counts the pair about to be read, so the release below covers what a half-read value has
    // allocated.
    list->numItems = static_cast<QZULong32>(i + 1);
    int rc = LoadFieldValueStruct(&p, &pairs[i]);
    if (rc != 0) {
      FreeQZFieldValueList(list, QZ_FALSE);
      // The release took the pairs but the list itself belongs to the caller; clearing both
      // members prevents a second release of the same array.
      list->numItems = 0;
      list->fieldValueList = nullptr;
      return rc;
    }
  }
  return 0;
}

namespace {

/* A number of at most 10 characters closed by a separator; `allowSign` lets
 * a leading minus through. */
bool ShortNumber(const char **cursor, int64_t *value, bool allowSign) {
  const char *p = *cursor;
  const char *digits = p;
  if (allowSign && *p == '-') ++p;
  const char *q = p;
  while (*q >= '0' && *q <= '9') ++q;
  // At least one digit is needed, and a minus counts towards the 10 characters, so -123456789 just
  // passes. The limit also means that strtoll cannot overflow.
  if (q == p || q - digits > 10 || *q != kSep) return false;
  *value = std::strtoll(digits, nullptr, 10);
  *cursor = q + 1;
  return true;
}

/* <length>\<text>\ where the separator sits exactly `length` bytes on. */
bool ExactText(const char **cursor, int64_t minLength, int64_t maxLength, char **text, char *fixed, size_t *length) {
  int64_t n = 0;
  if (!ShortNumber(cursor, &n, false) || n < minLength || n > maxLength) return false;
  const char *p = *cursor;
  // strnlen must come first: it proves that n bytes lie before the terminating zero, so reading
  // p[n] stays within the text.
  if (strnlen(p, static_cast<size_t>(n)) != static_cast<size_t>(n) || p[n] != kSep) return false;
  if (fixed != nullptr) {
    std::memcpy(fixed, p, static_cast<size_t>(n));
    fixed[n] = '\0';
  }
  if (text != nullptr) {
    *text = static_cast<char *>(qz::MemDup(p, static_cast<size_t>(n) + 1));
    // A `*length` of SIZE_MAX is how callers tell a failed allocation from a format error, since
    // both return false. Format errors leave `*length` unchanged.
    if (*text == nullptr) {
      *length = SIZE_MAX;
      return false;
    }
    (*text)[n] = '\0';
  }
  *length = static_cast<size_t>(n);
  *cursor = p + n + 1;
  return true;
}

}  // namespace

int LoadQZCurrencyStruct(const char *text, QZCurrencyStruct *currency) {
  if (text == nullptr || currency == nullptr) return kNullInput;
  std::memset(currency, 0, sizeof *currency);
  // An empty text is a valid, empty currency and not an error.
  if (*text == '\0') return 0;
  const char *p = text;
  size_t length = 0;
  // Starts as a failure: each condition in the chain reads the next part only if the one before
  // succeeded, and the empty branches just leave this code in place.
  int rc = kFormatError;
  int64_t date = 0, count = 0;
  if (!ExactText(&p, 0, 9999999999LL, &currency->value, nullptr, &length)) {
    rc = length == SIZE_MAX ? kNoMemory : kFormatError;
  } else if (!ExactText(&p, 0, 3, nullptr, currency->currencyCode, &length)) {
  } else if (!ShortNumber(&p, &date, true) || !ShortNumber(&p, &count, false)) {
  } else if (count == 0) {
    /* Alone the text ends here; inside a field its separator follows. */
    if (*p == '\0' || *p == kSep) rc = 0;
  } else if (count <= static_cast<int64_t>(UINT32_MAX) && CountFits(p, static_cast<QZULong32>(count), 8)) {
    currency->conversionDate = static_cast<QZTimestamp>(static_cast<uint32_t>(date));
    QZFuncCurrencyList &funcs = currency->funcCurrencyList;
    funcs.funcCurrencyList =
        static_cast<QZFuncCurrencyStruct *>(qz::Calloc(static_cast<size_t>(count), sizeof(QZFuncCurrencyStruct)));
    // After a failed allocation `rc` is already set, so the loop does not run and the null array
    // is not touched.
    rc = funcs.funcCurrencyList == nullptr ? kNoMemory : 0;
    for (int64_t i = 0; rc == 0 && i < count; ++i) {
      // Raised before the entry is read, so a value text allocated just before a bad code is
      // released as well.
      funcs.numItems = static_cast<QZULong32>(i + 1);
      QZFuncCurrencyStruct &f = funcs.funcCurrencyList[i];
      if (!ExactText(&p, 0, 9999999999LL, &f.value, nullptr, &length)) {
        rc = length == SIZE_MAX ? kNoMemory : kFormatError;
      } else if (!ExactText(&p, 0, 3, nullptr, f.currencyCode, &length)) {
        /* An empty functional code is read as the writers write it. */
        rc = kFormatError;
      }
    }
  }
  if (rc != 0) {
    // Releases what the record owns but not the record, which belongs to the caller;
    // ReadCurrencyField has already hung it into a value.
    FreeQZCurrencyStruct(currency, QZ_FALSE);
    std::memset(currency, 0, sizeof *currency);
    return rc;
  }
  // Needed for the case without functional currencies, which has not set the date yet. A negative
  // date goes through uint32_t, so -1 becomes 4294967295 before the last cast.
  currency->conversionDate = static_cast<QZTimestamp>(static_cast<uint32_t>(date));
  return 0;
}
