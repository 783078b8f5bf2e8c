/*
 * Typed values, search conditions, operands, arithmetic, currency parts,
 * status-history and query values, COM values, the match options and the
 * result-list fields. Conditions and operands nest each other; the walk
 * carries the element depth and refuses (8941) a tree whose document the
 * readers would refuse, so the recursion stays bounded.
 */
#include "writer/value_builders.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <xercesc/dom/DOMNode.hpp>

#include "core/numeric_locale.h"
#include "writer/arm_elements.h"
#include "crypto/password_protect.h"

// Turns typed values, conditions and operands into elements under a parent the caller supplies.
// For the kinds that nest, the extern "C" entries measure that parent with ElementDepth and start
// QualifierAt, OperandAt, ArithAt or QueryValueAt, which call one another with a larger depth each
// time. Two tables decide what is written: kOperands by operand tag and kValueElements by data
// type. Whatever can fail returns 0 or a code, and a failure goes up at once except in
// QueryValueAt. Elements appended before a failure are not removed.
XERCES_CPP_NAMESPACE_USE

namespace qz::xml {

// Counts the element and its ancestors up to the first node that is not an element, so a root
// under the document node gives 1 and its child 2. An element not yet attached counts only the
// piece of tree it belongs to, so append it before measuring.
int ElementDepth(const DOMElement &element) {
  int depth = 0;
  for (const DOMNode *node = &element;
       node != nullptr && node->getNodeType() == DOMNode::ELEMENT_NODE;
       node = node->getParentNode()) {
    ++depth;
  }
  return depth;
}

// With firstOfPart the lookup is limited to one part of the keyword list; without it the whole
// list is used and endOfPart is ignored. An unknown code is refused before the element is made.
int AppendKeywordElement(DOMDocument &document, DOMElement &parent, const char *name,
                         ENUM_VALUE_TYPE type, long long value, const char *firstOfPart,
                         const char *endOfPart) {
  const char *keyword = nullptr;
  // value is a long long so that an unsigned 32-bit word arrives unchanged: 4294967295 fails this
  // test and is refused, where a direct cast to int would have looked up -1.
  if (value >= INT32_MIN && value <= INT32_MAX) {
    int code = static_cast<int>(value);
    keyword = firstOfPart != nullptr
                  ? QZXMLHandlerUtils::GetEnumKeyword(type, code, firstOfPart, endOfPart)
                  : QZXMLHandlerUtils::GetEnumKeyword(type, code);
  }
  if (keyword == nullptr) return QZ_MSG_XML_UNKNOWN_KEYWORD;
  AppendTextElement(document, parent, name, keyword);
  return 0;
}

// The result is the caller's own buffer, so the text lasts until that buffer is used again. The
// longest text, -9223372036854775808, needs 20 characters and a terminator, which fits in 24.
const char *SignedText(char (&buffer)[24], long long value) {
  std::snprintf(buffer, sizeof(buffer), "%lld", value);
  return buffer;
}

// Keeps the top bit as part of the number: a word of 0xFFFFFFFF is written as 4294967295, not as
// -1.
const char *UnsignedText(char (&buffer)[24], QZULong32 value) {
  std::snprintf(buffer, sizeof(buffer), "%lu", static_cast<unsigned long>(value));
  return buffer;
}

// Uses the first of three precisions that reads back as the same double. 0.1 passes at 15 digits
// and stays 0.1, while the sum 0.1 + 0.2 needs 17 and becomes 0.30000000000000004. Infinity and
// NaN return false with the buffer untouched, so test the result before using the text.
bool RealText(char (&buffer)[40], double value) {
  if (!std::isfinite(value)) return false;
  static const char *const kFormats[] = {"%.15g", "%.16g", "%.17g"};
  for (const char *format : kFormats) {
    FormatCDouble(buffer, sizeof(buffer), format, value);
    double back = 0;
    // When 15 and 16 digits both fail, the loop ends with the 17-digit text in the buffer, and 17
    // digits are enough to identify any finite double.
    if (ParseCDouble(buffer, &back) && back == value) break;
  }
  return true;
}

}  // namespace qz::xml

using namespace qz::xml;

namespace {

/* An element holding base64 of the bytes: 0 or the encoder's failure. */
int AppendBase64Element(DOMDocument &document, DOMElement &parent, const char *name,
                        const unsigned char *bytes, QZULong32 count, bool evenWhenEmpty) {
  char *encoded = nullptr;
  int rc = EncodeBase64(bytes, count, &encoded);
  if (rc != 0) return rc;
  // No bytes mean no element unless evenWhenEmpty asks for one: byte lists pass false, attachments
  // pass true.
  if (encoded != nullptr && *encoded != '\0') {
    AppendTextElement(document, parent, name, encoded);
  } else if (evenWhenEmpty) {
    AppendTextElement(document, parent, name, "");
  }
  // The encoder's text has to be released whether or not it was written.
  std::free(encoded);
  return 0;
}

/* The text types: a text child only for a text that is not empty. */
void AppendOptionalText(DOMDocument &document, DOMElement &parent, const char *name,
                        const char *text) {
  // The element is made in either case, so null and empty text look the same in the document.
  DOMElement *element = AppendElement(document, parent, name);
  if (text != nullptr && *text != '\0') element->appendChild(document.createTextNode(DOMStr(text)));
}

// A null list leaves an element with neither type nor bytes; a list of zero bytes leaves one that
// has its type only.
int ByteListNode(DOMDocument &document, DOMElement &parent, const char *name, const QZByteList *list) {
  DOMElement *element = AppendElement(document, parent, name);
  if (list == nullptr) return 0;
  // Kinds above the known ones are the user's own.
  QZULong32 kind = list->type <= 10 ? list->type : 0;
  // A kind of 12, for example, has become 0 by now and takes the keyword of kind 0.
  SetAttribute(*element, "type", QZXMLHandlerUtils::GetEnumKeyword(ENUM_BYTE_LIST,
                                                                   static_cast<int>(kind)));
  return AppendBase64Element(document, *element, "bytes", list->bytes, list->numItems, false);
}

// The sizes go on the element as attributes and the name and content under it as children. A null
// attachment leaves the bare element and returns 0.
int AttachmentNode(DOMDocument &document, DOMElement &parent, const char *name,
                   const QZAttachStruct *attach) {
  DOMElement *element = AppendElement(document, parent, name);
  if (attach == nullptr) return 0;
  char number[24];
  SetAttribute(*element, "originalSize", SignedText(number, attach->origSize));
  SetAttribute(*element, "compressedSize", SignedText(number, attach->compSize));
  AppendTextElement(document, *element, "attachmentName", attach->name);
  // locType says which arm of loc.u is valid, so it is tested before either is read. With neither
  // location the attachment keeps its sizes and name, and that is no failure.
  if (attach->loc.locType == QZ_LOC_FILENAME) {
    AppendTextElement(document, *element, "fileName", attach->loc.u.filename);
  } else if (attach->loc.locType == QZ_LOC_BUFFER) {
    // An empty buffer still gets an attachmentData element, which tells it apart from an
    // attachment with no location.
    return AppendBase64Element(document, *element, "attachmentData", attach->loc.u.buf.buffer,
                               attach->loc.u.buf.bufSize, true);
  }
  return 0;
}

// A null currency leaves an empty element, the same answer the byte list and attachment writers
// give.
void CurrencyNode(DOMDocument &document, DOMElement &parent, const char *name,
                  const QZCurrencyStruct *currency) {
  DOMElement *element = AppendElement(document, parent, name);
  if (currency == nullptr) return;
  AppendTextElement(document, *element, "currencyValue", currency->value);
  AppendTextElement(document, *element, "code", currency->currencyCode);
  char number[24];
  AppendTextElement(document, *element, "conversionDate",
                    SignedText(number, currency->conversionDate));
}

// parent is the element that stands for the operation itself, and depth is its depth. The operands
// hang one level lower, in left and right, hence the depth + 1 passed on for both.
int ArithAt(DOMDocument &document, DOMElement &parent, int depth, const QZArithOpStruct *arith) {
  if (arith == nullptr) return 0;
  // ENUM_OPERATION holds arithmetic and relational words together; the two bounds confine the
  // lookup to the arithmetic part.
  int rc = AppendKeywordElement(document, parent, "operation", ENUM_OPERATION, arith->operation,
                                kFirstArithmetic, kFirstRelational);
  if (rc != 0) return rc;
  // Negation has a single operand, kept on the right: the negative of a field is written as
  // operation and right, with no left.
  if (arith->operation != QZ_ARITH_OP_NEGATE) {
    DOMElement *left = AppendElement(document, parent, "left");
    rc = OperandAt(document, *left, depth + 1, &arith->operandLeft);
    if (rc != 0) return rc;
  }
  DOMElement *right = AppendElement(document, parent, "right");
  return OperandAt(document, *right, depth + 1, &arith->operandRight);
}

int QueryValueAt(DOMDocument &document, DOMElement &parent, int depth,
                 const QZQueryValueStruct *query) {
  if (query == nullptr) return 0;
  AppendTextElement(document, parent, "formName", query->schema);
  AppendTextElement(document, parent, "serverName", query->server);
  int result = 0;
  if (query->qualifier != nullptr) {
    DOMElement *qualification = AppendElement(document, parent, "queryQualification");
    // A failure in the condition is held back rather than returned, so the value field and match
    // option are still written. At the end the condition's code takes precedence over the
    // keyword's.
    result = QualifierAt(document, *qualification, depth + 1, query->qualifier);
  }
  char number[24];
  AppendTextElement(document, parent, "valueFieldID", SignedText(number, query->valueField));
  int rc = AppendKeywordElement(document, parent, "multipleMatchOption", ENUM_QUERY_MULTI_MATCH,
                                query->multiMatchCode);
  return result != 0 ? result : rc;
}

/* Operand tags with their element; `kind` says how the content is made. */
enum class OperandKind { kFieldId, kValue, kArith, kHistory, kValueSet, kCurrency, kVariable, kQuery };
// Tags can share a kind: the four currency tags, like the four field ID tags, differ only in the
// name of their element.
struct OperandRow {
  QZULong32 tag;
  const char *element;
  OperandKind kind;
};
// A tag whose content matches an existing kind needs only a row here. A new kind also needs a case
// in OperandAt, whose default would otherwise leave its element empty.
const OperandRow kOperands[] = {
    {QZ_FVA_FIELD, "fieldID", OperandKind::kFieldId},
    {QZ_FVA_VALUE, "value", OperandKind::kValue},
    {QZ_FVA_ARITH, "arithmeticOperation", OperandKind::kArith},
    {QZ_FVA_STAT_HISTORY, "statusHistoryValue", OperandKind::kHistory},
    {QZ_FVA_VALUE_SET, "valueList", OperandKind::kValueSet},
    {QZ_FVA_CURRENCY_FIELD, "currencyPart", OperandKind::kCurrency},
    {QZ_FVA_CURRENCY_FIELD_TRAN, "currencyPartTransaction", OperandKind::kCurrency},
    {QZ_FVA_CURRENCY_FIELD_DB, "currencyPartDatabase", OperandKind::kCurrency},
    {QZ_FVA_CURRENCY_FIELD_CURRENT, "currencyPartCurrent", OperandKind::kCurrency},
    {QZ_FVA_FIELD_TRAN, "transactionValueFieldID", OperandKind::kFieldId},
    {QZ_FVA_FIELD_DB, "databaseValueFieldID", OperandKind::kFieldId},
    {QZ_FVA_LOCAL_VARIABLE, "variable", OperandKind::kVariable},
    {QZ_FVA_QUERY, "queryValue", OperandKind::kQuery},
    {QZ_FVA_FIELD_CURRENT, "currentValueFieldID", OperandKind::kFieldId},
};

// Null means the tag has no row. OperandAt takes that as nothing to write, while
// CreateCurrencyPart refuses it.
const OperandRow *FindOperand(QZULong32 tag) {
  for (const OperandRow &row : kOperands) {
    if (row.tag == tag) return &row;
  }
  return nullptr;
}

int CurrencyPartNode(DOMDocument &document, DOMElement &element,
                     const QZCurrencyPartStruct *part) {
  if (part == nullptr) return 0;
  char number[24];
  AppendTextElement(document, element, "fieldID", SignedText(number, part->fieldId));
  int rc = AppendKeywordElement(document, element, "partType", ENUM_CURRENCY_PART, part->partTag);
  if (rc != 0) return rc;
  if (part->currencyCode[0] != '\0') {
    // The code array may be full with no terminator, so it is copied into a zeroed buffer one byte
    // longer, whose last byte stays null.
    char code[sizeof(part->currencyCode) + 1] = {};
    std::memcpy(code, part->currencyCode, sizeof(part->currencyCode));
    AppendTextElement(document, element, "currencyCode", code);
  }
  return 0;
}

/* The currency part a currency operand holds, whichever of its arms. */
const QZCurrencyPartStruct *CurrencyOf(const QZFieldValueOrArithStruct &operand) {
  // The union member that goes with the tag is itself a pointer to the part, so its address is
  // cast to a pointer to a pointer and read once more.
  const void *member = ArmMemberOf(qz::structs::kOperandUnion, &operand, operand.tag);
  return member != nullptr ? *static_cast<const QZCurrencyPartStruct *const *>(member) : nullptr;
}

int StatHistoryNode(DOMDocument &document, DOMElement &parent, const QZStatHistoryValue *history) {
  if (history == nullptr) return 0;
  char number[24];
  // The state is written as an unsigned number, but the info that follows must have a keyword, or
  // the call fails with the state already written.
  AppendTextElement(document, parent, "statusState", UnsignedText(number, history->enumVal));
  return AppendKeywordElement(document, parent, "statusInfo", ENUM_STATUS_HISTORY,
                              history->userOrTime);
}

/* ---- typed values: one row per data type, the element it writes and how
 * the member (found through the value union's description) is written ---- */

using ValueBody = int (*)(DOMDocument &document, DOMElement &parent, const char *name, const void *member);

// T is the declared type of the union member, so the read has that member's width and sign before
// the value is widened for SignedText.
template <class T>
int SignedValue(DOMDocument &document, DOMElement &parent, const char *name, const void *member) {
  char number[24];
  AppendTextElement(document, parent, name, SignedText(number, *static_cast<const T *>(member)));
  return 0;
}
template <class T>
int UnsignedValue(DOMDocument &document, DOMElement &parent, const char *name, const void *member) {
  char number[24];
  AppendTextElement(document, parent, name, UnsignedText(number, *static_cast<const T *>(member)));
  return 0;
}
int RealValue(DOMDocument &document, DOMElement &parent, const char *name, const void *member) {
  char real[40];
  // Infinity and NaN have no text here and are refused before the element is made.
  if (!RealText(real, *static_cast<const double *>(member))) return QZ_MSG_XML_UNKNOWN_KEYWORD;
  AppendTextElement(document, parent, name, real);
  return 0;
}
int TextValue(DOMDocument &document, DOMElement &parent, const char *name, const void *member) {
  AppendOptionalText(document, parent, name, ArmText(member));
  return 0;
}
// The element alone says that the value is null, so the member is not read.
int NullValue(DOMDocument &document, DOMElement &parent, const char *name, const void *) {
  AppendElement(document, parent, name);
  return 0;
}
/* Members written by a routine of their block's type. */
template <class T, int (*Write)(DOMDocument &, DOMElement &, const char *, const T *)>
int BlockValue(DOMDocument &document, DOMElement &parent, const char *name, const void *member) {
  // The union holds a pointer to the block, so member is the address of that pointer. A null block
  // is passed on as it is, and the Write routines in the table answer it with an empty element.
  return Write(document, parent, name, *static_cast<T *const *>(member));
}
// CurrencyNode returns nothing and so does not fit the Write parameter of BlockValue; this wrapper
// supplies the 0.
int CurrencyValue(DOMDocument &document, DOMElement &parent, const char *name, const void *member) {
  CurrencyNode(document, parent, name, *static_cast<QZCurrencyStruct *const *>(member));
  return 0;
}
// CreateCoordListNode fills an element instead of making one, so the list element is made first
// and stays empty when there are no points.
int CoordsValue(DOMDocument &document, DOMElement &parent, const char *name, const void *member) {
  DOMElement *list = AppendElement(document, parent, name);
  return CreateCoordListNode(document, *list, *static_cast<QZCoordList *const *>(member));
}

// Takes the type from the struct, so the table's readers follow if a member's declaration changes.
#define QZ_VALUE_MEMBER(m) decltype(QZValueStruct::u.m)
struct ValueElement {
  QZULong32 dataType;
  const char *element; /* null: a type that holds no value, written as nothing */
  ValueBody body;
};
// A type missing from the table is refused by CreateValueNode, while a row with a null element is
// accepted and writes nothing. Giving a new type the wrong one of these either fails the whole
// build or drops its value silently.
const ValueElement kValueElements[] = {
    {QZ_DATA_TYPE_NULL, "nullValue", NullValue},
    {QZ_DATA_TYPE_KEYWORD, "keywordValue", UnsignedValue<QZ_VALUE_MEMBER(keyNum)>},
    {QZ_DATA_TYPE_INTEGER, "integerValue", SignedValue<QZ_VALUE_MEMBER(intVal)>},
    {QZ_DATA_TYPE_REAL, "realValue", RealValue},
    {QZ_DATA_TYPE_CHAR, "characterValue", TextValue},
    {QZ_DATA_TYPE_DIARY, "diaryValue", TextValue},
    {QZ_DATA_TYPE_ENUM, "enumValue", UnsignedValue<QZ_VALUE_MEMBER(enumVal)>},
    {QZ_DATA_TYPE_TIME, "timeValue", SignedValue<QZ_VALUE_MEMBER(timeVal)>},
    {QZ_DATA_TYPE_BITMASK, "maskValue", UnsignedValue<QZ_VALUE_MEMBER(maskVal)>},
    {QZ_DATA_TYPE_BYTES, "byteList", BlockValue<QZByteList, ByteListNode>},
    {QZ_DATA_TYPE_DECIMAL, "decimalValue", TextValue},
    {QZ_DATA_TYPE_ATTACH, "attachmentValue", BlockValue<QZAttachStruct, AttachmentNode>},
    {QZ_DATA_TYPE_CURRENCY, "currency", CurrencyValue},
    {QZ_DATA_TYPE_DATE, "dateValue", SignedValue<QZ_VALUE_MEMBER(dateVal)>},
    {QZ_DATA_TYPE_TIMEOFDAY, "timeOfDayValue", SignedValue<QZ_VALUE_MEMBER(timeOfDayVal)>},
    {QZ_DATA_TYPE_PAGE, nullptr, nullptr},
    {QZ_DATA_TYPE_PAGEHOLDER, nullptr, nullptr},
    {QZ_DATA_TYPE_ATTACHPOOL, nullptr, nullptr},
    {QZ_DATA_TYPE_ULONG, "unsignedLongValue", UnsignedValue<QZ_VALUE_MEMBER(ulongVal)>},
    {QZ_DATA_TYPE_COORDS, "coordinateList", CoordsValue},
    {QZ_DATA_TYPE_VIEW, "viewValue", TextValue},
    {QZ_DATA_TYPE_DISPLAY, "displayValue", TextValue},
};
#undef QZ_VALUE_MEMBER
/* A localised character value has an element of its own. */
constexpr const char *kLocalisedCharElement = "l10nCharacterValue";

}  // namespace

namespace qz::xml {

// Works in two switches. The first finishes the kinds that are one text element, ahead of the
// depth test because nothing opens beneath them. The second fills a container element. depth is
// that of parent: with parent at 4 the container is at 5, and the left of an arithmetic operation
// at 6.
int OperandAt(DOMDocument &document, DOMElement &parent, int depth,
              const QZFieldValueOrArithStruct *operand) {
  if (operand == nullptr) return 0;
  const OperandRow *row = FindOperand(operand->tag);
  if (row == nullptr) return 0;  // no operand (tag 0) or one with no element
  char number[24];
  switch (row->kind) {
    case OperandKind::kFieldId:
      AppendTextElement(document, parent, row->element, SignedText(number, operand->u.fieldId));
      return 0;
    case OperandKind::kVariable:
      AppendTextElement(document, parent, row->element, UnsignedText(number, operand->u.variable));
      return 0;
    default:
      break;
  }
  // The operand's own handler and the one its first part opens.
  if (depth + 2 > kDeepestHandler) return QZ_MSG_XML_UNEXPECTED_ELEMENT;
  DOMElement *element = AppendElement(document, parent, row->element);
  switch (row->kind) {
    case OperandKind::kValue:
      return CreateValueNode(document, *element, &operand->u.value, 0);
    case OperandKind::kArith:
      return ArithAt(document, *element, depth + 1, operand->u.arithOp);
    case OperandKind::kHistory:
      return StatHistoryNode(document, *element, &operand->u.statHistory);
    case OperandKind::kValueSet:
      // Each member of the set gets a value element of its own, in the order of the array, and a
      // set of zero leaves valueList empty.
      for (QZULong32 i = 0; i < operand->u.valueSet.numItems; ++i) {
        DOMElement *value = AppendElement(document, *element, "value");
        int rc = CreateValueNode(document, *value, &operand->u.valueSet.valueList[i], 0);
        if (rc != 0) return rc;
      }
      return 0;
    case OperandKind::kCurrency:
      return CurrencyPartNode(document, *element, CurrencyOf(*operand));
    case OperandKind::kQuery:
      return QueryValueAt(document, *element, depth + 1, operand->u.queryValue);
    default:
      return 0;
  }
}

int QualifierAt(DOMDocument &document, DOMElement &parent, int depth,
                const QZQualifierStruct *qualifier) {
  if (qualifier == nullptr) return 0;
  // A field reference writes one fieldID and descends no further, so it alone is exempt. As the
  // depth grows with each nested call, this test also ends a condition that leads back to itself.
  if (qualifier->operation != QZ_COND_OP_FROM_FIELD && depth + 1 > kDeepestHandler) {
    return QZ_MSG_XML_UNEXPECTED_ELEMENT;
  }
  switch (qualifier->operation) {
    case QZ_COND_OP_AND:
    case QZ_COND_OP_OR: {
      // AND and OR use separate arms of the union with the same shape; binding the one in use lets
      // the rest serve both.
      const QZAndOrStruct &both =
          qualifier->operation == QZ_COND_OP_AND ? qualifier->u.andQual : qualifier->u.orQual;
      DOMElement *node = AppendElement(document, parent,
                                       qualifier->operation == QZ_COND_OP_AND ? "and" : "or");
      DOMElement *left = AppendElement(document, *node, "left");
      // A null side is not a failure: QualifierAt returns 0 at once and left stays empty.
      int rc = QualifierAt(document, *left, depth + 1, both.operandLeft);
      if (rc != 0) return rc;
      DOMElement *right = AppendElement(document, *node, "right");
      return QualifierAt(document, *right, depth + 1, both.operandRight);
    }
    case QZ_COND_OP_NOT: {
      DOMElement *node = AppendElement(document, parent, "not");
      return QualifierAt(document, *node, depth + 1, qualifier->u.notQual);
    }
    case QZ_COND_OP_REL_OP: {
      // Its own handler and its operands'.
      if (depth + 2 > kDeepestHandler) return QZ_MSG_XML_UNEXPECTED_ELEMENT;
      DOMElement *node = AppendElement(document, parent, "relationalOperation");
      const QZRelOpStruct *relation = qualifier->u.relOp;
      // A missing relation leaves relationalOperation empty and returns 0.
      if (relation == nullptr) return 0;
      // The lookup starts at the first relational word, so a code is not matched against the
      // arithmetic words that share the list.
      int rc = AppendKeywordElement(document, *node, "operation", ENUM_OPERATION,
                                    relation->operation, kFirstRelational);
      if (rc != 0) return rc;
      DOMElement *left = AppendElement(document, *node, "left");
      rc = OperandAt(document, *left, depth + 2, &relation->operandLeft);
      if (rc != 0) return rc;
      DOMElement *right = AppendElement(document, *node, "right");
      return OperandAt(document, *right, depth + 2, &relation->operandRight);
    }
    case QZ_COND_OP_FROM_FIELD: {
      char number[24];
      AppendTextElement(document, parent, "fieldID", SignedText(number, qualifier->u.fieldId));
      return 0;
    }
    default:
      return 0;  // no condition
  }
}

}  // namespace qz::xml

extern "C" {

// Finds the row for the data type, then the address of the union member for that type, and lets
// the row's body write it. A null value writes nothing and returns 0.
int CreateValueNode(DOMDocument &document, DOMElement &parent, const QZValueStruct *value,
                    unsigned char localised) {
  if (value == nullptr) return 0;
  const ValueElement *row = nullptr;
  for (const ValueElement &candidate : kValueElements) {
    if (candidate.dataType == value->dataType) row = &candidate;
  }
  const void *member = ArmMemberOf(qz::structs::kValueUnion, value, value->dataType);
  // A type with no element would be lost without a word.
  if (row == nullptr || member == nullptr) return QZ_MSG_XML_UNKNOWN_KEYWORD;
  // This must come before the call below, since rows with no element have no body either.
  if (row->element == nullptr) return 0;  // these hold no value
  // The flag matters to character data alone: a localised integer is still an integerValue, while
  // a localised text becomes l10nCharacterValue.
  const bool localisedChar = localised != 0 && value->dataType == QZ_DATA_TYPE_CHAR;
  return row->body(document, parent, localisedChar ? kLocalisedCharElement : row->element, member);
}

// Fills parent with one coordinate per point, in list order. A point of -5 and 10 gives X "-5" and
// Y "10". A null list adds nothing.
int CreateCoordListNode(DOMDocument &document, DOMElement &parent, const QZCoordList *coords) {
  if (coords == nullptr) return 0;
  char number[24];
  for (QZULong32 i = 0; i < coords->numItems; ++i) {
    const QZCoordStruct &point = coords->coordList[i];
    DOMElement *coordinate = AppendElement(document, parent, "coordinate");
    // Signed, as the members are and as the readers take them back.
    AppendTextElement(document, *coordinate, "X", SignedText(number, point.x));
    AppendTextElement(document, *coordinate, "Y", SignedText(number, point.y));
  }
  return 0;
}

// The identifier and transID are written for any value type. Type 1 then adds a field ID and type
// 2 a nested value; other types end there with 0.
int CreateCOMValueNode(DOMDocument &document, DOMElement &parent, const QZCOMValueStruct *value) {
  if (value == nullptr) return 0;
  AppendTextElement(document, parent, "valueIdentifier", value->valueIId);
  char number[24];
  AppendTextElement(document, parent, "transID", SignedText(number, value->transId));
  if (value->valueType == 1) {
    AppendTextElement(document, parent, "fieldID", SignedText(number, value->u.fieldId));
  } else if (value->valueType == 2) {
    DOMElement *element = AppendElement(document, parent, "value");
    return CreateValueNode(document, *element, &value->u.value, 0);
  }
  return 0;
}

// Null document or parent is accepted here and answered with 0, so a result of 0 does not prove
// that anything was written.
int CreateQualifierNode(DOMDocument *document, DOMElement *parent,
                        const QZQualifierStruct *qualifier) {
  if (document == nullptr || parent == nullptr) return 0;
  return QualifierAt(*document, *parent, ElementDepth(*parent), qualifier);
}

// parent has to be attached to its tree already, since the depth limit is counted from where it
// stands; the arithmetic and query entries below need the same.
int CreateFieldValueOrArithNode(DOMDocument &document, DOMElement &parent,
                                const QZFieldValueOrArithStruct *operand) {
  return OperandAt(document, parent, ElementDepth(parent), operand);
}

int CreateArithOpNode(DOMDocument &document, DOMElement &parent, const QZArithOpStruct *arith) {
  return ArithAt(document, parent, ElementDepth(parent), arith);
}

int CreateCurrencyPart(DOMDocument &document, DOMElement &parent, QZULong32 tag,
                       const QZCurrencyPartStruct *part) {
  const OperandRow *row = FindOperand(tag);
  // The tag is checked before the element is made, so a tag with no row or of another kind leaves
  // the parent unchanged. A null part, by contrast, is accepted and leaves an empty element.
  if (row == nullptr || row->kind != OperandKind::kCurrency) return QZ_MSG_XML_UNKNOWN_KEYWORD;
  DOMElement *element = AppendElement(document, parent, row->element);
  return CurrencyPartNode(document, *element, part);
}

int CreateStatHistoryNode(DOMDocument &document, DOMElement &parent,
                          const QZStatHistoryValue *history) {
  return StatHistoryNode(document, parent, history);
}

int CreateQueryValueNode(DOMDocument &document, DOMElement &parent,
                         const QZQueryValueStruct *query) {
  return QueryValueAt(document, parent, ElementDepth(parent), query);
}

// The keyword becomes the text of element itself, not of a new child. Codes above 0x7FFFFFFF are
// refused without a lookup because the cast to int would not keep their value.
int CreateNoMatchOptionTextNode(DOMDocument &document, DOMElement &element, QZULong32 code) {
  const char *keyword = code <= 0x7FFFFFFF
                            ? QZXMLHandlerUtils::GetEnumKeyword(ENUM_NO_MATCH, static_cast<int>(code))
                            : nullptr;
  if (keyword == nullptr) return QZ_MSG_XML_UNKNOWN_KEYWORD;
  element.appendChild(document.createTextNode(DOMStr(keyword)));
  return 0;
}

// Works as the no-match writer does, but looks the code up in ENUM_MULTI_MATCH, so the two options
// must not be exchanged.
int CreateMultipleMatchOptionTextNode(DOMDocument &document, DOMElement &element,
                                      QZULong32 code) {
  const char *keyword =
      code <= 0x7FFFFFFF ? QZXMLHandlerUtils::GetEnumKeyword(ENUM_MULTI_MATCH, static_cast<int>(code))
                         : nullptr;
  if (keyword == nullptr) return QZ_MSG_XML_UNKNOWN_KEYWORD;
  element.appendChild(document.createTextNode(DOMStr(keyword)));
  return 0;
}

// Appends one resultListField per entry, in list order; a null list adds nothing.
int CreateEntryListFieldListNode(DOMDocument &document, DOMElement &element,
                                 const QZEntryListFieldList *fields) {
  if (fields == nullptr) return 0;
  char number[24];
  for (QZULong32 i = 0; i < fields->numItems; ++i) {
    const QZEntryListFieldStruct &field = fields->entryListFieldList[i];
    DOMElement *item = AppendElement(document, element, "resultListField");
    AppendTextElement(document, *item, "fieldID", SignedText(number, field.fieldId));
    // An empty separator is left out, so a field without one has only its ID and width.
    if (field.separator[0] != '\0') {
      AppendTextElement(document, *item, "fieldSeparator", field.separator);
    }
    AppendTextElement(document, *item, "fieldWidth", UnsignedText(number, field.columnWidth));
  }
  return 0;
}

}  // extern "C"
