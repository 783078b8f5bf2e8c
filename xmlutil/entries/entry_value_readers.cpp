/*
 * The readers of values, value lists, coordinates, query values, operands
 * and qualifiers of a parsed document, and the DOM lookups the entry
 * readers share. They answer true or false and report nothing, except a
 * number beyond its member's range, which throws (8944) for the exported
 * call's guard; what they allocated stays in the target for its release
 * routine either way.
 *
 * Where an element may appear several times and the last one decides, what
 * an earlier one filled in is released before the next is read. Nesting is
 * followed to kDeepestNesting levels; deeper input is a failed read.
 */
#include <climits>
#include <clocale>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <strings.h>

#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMNamedNodeMap.hpp>
#include <xercesc/util/XMLString.hpp>

#include "core/local_text.h"
#include "core/numeric_locale.h"
#include "core/xml_common.h"
#include "crypto/password_protect.h"
#include "entries/entry_document.h"
#include "writer/element_builders.h"

XERCES_CPP_NAMESPACE_USE

namespace qz::xml::entries {

// The transcoded buffer is copied into a std::string and released here, so callers hold no parser
// memory. A null result reads as an empty name.
std::string NodeName(const DOMNode *node) {
  char *name = qz::xml::Transcode(node->getNodeName());
  std::string text = name != nullptr ? name : "";
  XMLString::release(&name);
  return text;
}

// The type is tested before the name, and a null node simply answers false. The comparison uses
// the whole node name, so a prefixed element such as `p:value` does not match "value".
bool IsElement(const DOMNode *node, const char *name) {
  return node != nullptr && node->getNodeType() == DOMNode::ELEMENT_NODE &&
         XMLString::equals(node->getNodeName(), DOMStr(name));
}

namespace {

std::string Local(const XMLCh *wide) {
  char *bytes = qz::xml::Transcode(wide);
  std::string text = bytes != nullptr ? bytes : "";
  XMLString::release(&bytes);
  return text;
}

}  // namespace

// Looks at direct children only and stops at the first text node; text inside nested elements or
// CDATA sections is not considered. An element with no text child answers false and leaves `text`
// unchanged, so `<X/>` is a failed read wherever the caller requires text.
bool FirstText(const DOMNode *node, std::string &text) {
  if (node == nullptr) return false;
  for (DOMNode *child = node->getFirstChild(); child != nullptr; child = child->getNextSibling()) {
    if (child->getNodeType() == DOMNode::TEXT_NODE) {
      text = Local(child->getNodeValue());
      return true;
    }
  }
  return false;
}

bool AttributeText(const DOMNode *element, const char *name, std::string &text) {
  if (element == nullptr || element->getNodeType() != DOMNode::ELEMENT_NODE) return false;
  // Asking for the attribute node rather than its value keeps an absent attribute (false) apart
  // from an empty one (true with empty text).
  const DOMAttr *attribute =
      static_cast<const DOMElement *>(element)->getAttributeNode(DOMStr(name));
  if (attribute == nullptr) return false;
  text = Local(attribute->getValue());
  return true;
}

// The first direct child of that name wins and later duplicates are ignored. This differs from the
// readers that visit the children in order, where a later element replaces an earlier one.
DOMElement *ChildElement(const DOMNode *parent, const char *name) {
  if (parent == nullptr) return nullptr;
  DOMStr wanted(name);
  for (DOMNode *child = parent->getFirstChild(); child != nullptr; child = child->getNextSibling()) {
    if (child->getNodeType() == DOMNode::ELEMENT_NODE &&
        XMLString::equals(child->getNodeName(), wanted)) {
      return static_cast<DOMElement *>(child);
    }
  }
  return nullptr;
}

DOMElement *FirstElement(DOMDocument *doc, const char *name) {
  // The first item only: the list's length would walk the whole document.
  DOMNodeList *nodes = doc->getElementsByTagName(DOMStr(name));
  return nodes != nullptr ? static_cast<DOMElement *>(nodes->item(0)) : nullptr;
}

namespace {

/* The magnitude and sign of a decimal at the start of `text`; past 2^40
 * the magnitude stays above every 32-bit range. Digits are read the same
 * in every locale. */
unsigned long long Magnitude(const std::string &text, bool *negative) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  *negative = false;
  // One sign at most is consumed. In "--5" the second minus ends the scan before any digit, which
  // gives 0.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) *negative = text[i++] == '-';
  unsigned long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Accumulation stops once the value reaches 2^40, so the product cannot overflow however many
    // digits follow. "4294967296000000" grows to 4294967296000 and stays there while the remaining
    // digits are skipped, still far above UINT32_MAX, so the range check refuses it.
    if (value < (1ULL << 40)) value = value * 10 + static_cast<unsigned>(text[i] - '0');
  }
  // Scanning ends at the first character that is not a digit: "12abc" gives 12, and text without
  // digits gives 0.
  return value;
}

/* The number as a signed 64-bit value, refused (8944 with the text) when
 * it lies outside [lowest, highest]. */
long long InRange(const std::string &text, long long lowest, long long highest) {
  bool negative;
  // The cast and the negation below cannot overflow, because the magnitude stays under about
  // 1.1e13. `negative` has no initial value here; Magnitude sets it before anything reads it.
  long long magnitude = static_cast<long long>(Magnitude(text, &negative));
  long long value = negative ? -magnitude : magnitude;
  if (value < lowest || value > highest) {
    throw QZXMLException(QZ_MSG_XML_TEXT_NOT_ALLOWED, text.c_str());
  }
  return value;
}

}  // namespace

// Accepts -2147483648 to 2147483647; "2147483648" throws instead of wrapping to a negative number.
QZLong32 SignedNumber(const std::string &text) {
  return static_cast<QZLong32>(InRange(text, INT32_MIN, INT32_MAX));
}

// "-1" throws here, while "-0" passes as 0.
QZULong32 UnsignedNumber(const std::string &text) {
  return static_cast<QZULong32>(InRange(text, 0, UINT32_MAX));
}

// Takes a 32-bit word in either its signed or its unsigned spelling: "-1" and "4294967295" both
// pass the range check, and the conversion to unsigned gives them the same value.
QZULong32 WordNumber(const std::string &text) {
  return static_cast<QZULong32>(InRange(text, INT32_MIN, UINT32_MAX));
}

// Parses with the C locale, so the decimal separator is a point whatever the process locale is.
// Only the part the parser consumed is checked: "1.5abc" gives 1.5, and text with no number at all
// skips the check and gives 0. "1e999" overflows to infinity and throws.
double RealNumber(const std::string &text) {
  const char *start = text.c_str();
  char *end = nullptr;
  double value = strtod_l(start, &end, qz::xml::CLocale());
  // Decimal reals a double holds: the hexadecimal form, infinities, NaN
  // and overflows are refused as the writers refuse them.
  if (end != start && (!qz::xml::DecimalRealText(start, static_cast<size_t>(end - start)) ||
                       !std::isfinite(value))) {
    throw QZXMLException(QZ_MSG_XML_TEXT_NOT_ALLOWED, text.c_str());
  }
  return value;
}

// Allocates with malloc, and the copy then belongs to the structure that receives it. The extra
// byte carries the terminator. Null means the allocation failed, and the callers turn that into a
// failed read.
char *CopyText(const std::string &text) {
  char *copy = static_cast<char *>(std::malloc(text.size() + 1));
  if (copy != nullptr) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

}  // namespace qz::xml::entries

using namespace qz::xml::entries;
using qz::xml::DOMStr;

namespace {

// Numbers repeat between groups ("equal", "add" and "user" are all 1), so a row can be found by
// its text only, and each text must stay unique in the table.
struct Keyword {
  const char *text;
  QZULong32 number;
};

/* The keywords of operations, byte-list types, status-history operands and
 * match options; the element being read decides which group applies. */
const Keyword kKeywords[] = {
    {"equal", 1},       {"greater", 2},       {"greaterEqual", 3}, {"less", 4},
    {"lessEqual", 5},   {"notEqual", 6},      {"like", 7},         {"in", 8},
    {"add", 1},         {"subtract", 2},      {"multiply", 3},     {"divide", 4},
    {"modulo", 5},      {"negate", 6},        {"userDefined", 0},  {"windowsBitmap", 1},
    {"JPEG", 2},        {"TIFF", 3},          {"TARGA", 4},        {"PCX", 5},
    {"localizedFile", 6}, {"authenticationString", 7}, {"funcPtr", 8}, {"GIF", 9},
    {"PNG", 10},        {"user", 1},          {"time", 2},         {"error", 1},
    {"first", 2},       {"set", 3},
};
// Adding or removing a keyword means changing this count as well, or the build stops.
static_assert(sizeof(kKeywords) / sizeof(kKeywords[0]) == 30, "keyword table rows");

template <typename T>
T *NewZeroed() {
  // No constructor runs, so T has to be a plain C structure. The zero fill matters: a read that
  // fails halfway leaves null pointers and zero counts in the members it did not reach, not
  // garbage.
  return static_cast<T *>(std::calloc(1, sizeof(T)));
}

/* Element children in document order. */
template <typename Visit>
bool ForEachChildElement(DOMNode *node, Visit visit) {
  // The walk ends at the first visit that returns false, and that becomes the result. A node
  // without element children answers true, so an empty `<value/>` is a successful read of a zeroed
  // structure.
  for (DOMNode *child = node->getFirstChild(); child != nullptr; child = child->getNextSibling()) {
    if (child->getNodeType() != DOMNode::ELEMENT_NODE) continue;
    if (!visit(child, NodeName(child))) return false;
  }
  return true;
}

// Counts elements of every name, not just the wanted ones. The list readers use it as an upper
// bound for their arrays.
size_t CountChildElements(DOMNode *node) {
  size_t count = 0;
  for (DOMNode *child = node->getFirstChild(); child != nullptr; child = child->getNextSibling()) {
    if (child->getNodeType() == DOMNode::ELEMENT_NODE) ++count;
  }
  return count;
}

// A missing child and a child without text both answer false, as FirstText accepts the null that
// ChildElement returns.
bool ChildText(DOMNode *parent, const char *name, std::string &text) {
  return FirstText(ChildElement(parent, name), text);
}

bool Decode64(const std::string &text, unsigned char **bytes, QZULong32 *count) {
  *bytes = nullptr;
  *count = 0;
  return DecodeBase64(text.c_str(), bytes, count) == 0;
}

// `to` must have room for limit + 1 bytes, since the terminator is written after the copied text.
// With a limit of 3, "abcde" is stored as "abc" and a zero in the fourth byte.
void CopyBounded(char *to, size_t limit, const std::string &text) {
  size_t length = text.size() < limit ? text.size() : limit;
  std::memcpy(to, text.data(), length);
  to[length] = '\0';
}

}  // namespace

// Searches the list itself, not the descendants of its items. When nothing matches, `out` keeps
// its previous value, so the return value has to be tested first.
bool CQZXMLEntry::GetElementNode(DOMNodeList *nodes, const char *name, DOMNode *&out) {
  for (XMLSize_t i = 0; nodes != nullptr && i < nodes->getLength(); ++i) {
    if (IsElement(nodes->item(i), name)) {
      out = nodes->item(i);
      return true;
    }
  }
  return false;
}

// The return value is true in every case; a missing attribute or a node that is not an element
// shows only as a null `out`.
bool CQZXMLEntry::GetAttributeNode(DOMNode *element, const char *name, DOMNode *&out) {
  out = nullptr;
  if (element != nullptr && element->getNodeType() == DOMNode::ELEMENT_NODE) {
    out = static_cast<DOMElement *>(element)->getAttributeNode(DOMStr(name));
  }
  return true;
}

bool CQZXMLEntry::GetTextNode(DOMNodeList *nodes, DOMNode *&out) {
  for (XMLSize_t i = 0; nodes != nullptr && i < nodes->getLength(); ++i) {
    if (nodes->item(i)->getNodeType() == DOMNode::TEXT_NODE) {
      out = nodes->item(i);
      return true;
    }
  }
  return false;
}

// An unknown or null keyword is not an error: the result is true and the number is 0, which is
// also the number of "userDefined". Callers therefore do not learn from this method that a keyword
// was not recognised.
bool CQZXMLEntry::GetEnumValue(const char *keyword, QZULong32 *number) {
  *number = 0;
  for (const Keyword &row : kKeywords) {
    if (keyword != nullptr && std::strcmp(keyword, row.text) == 0) {
      *number = row.number;
      break;
    }
  }
  return true;
}

namespace {

bool ReadByteList(CQZXMLEntry &self, DOMNode *node, QZValueStruct *value) {
  QZByteList *list = NewZeroed<QZByteList>();
  if (list == nullptr) return false;
  // The block is hung on the value before anything else can fail, so the caller's release reaches
  // it after a failed read or a thrown exception. The other allocating readers follow the same
  // order.
  value->u.byteListVal = list;
  std::string text;
  if (!ChildText(node, "bytes", text)) return false;
  if (!Decode64(text, &list->bytes, &list->numItems)) return false;
  std::string type;
  if (!AttributeText(node, "type", type)) return false;
  return self.GetEnumValue(type.c_str(), &list->type);
}

bool ReadAttachment(DOMNode *node, QZValueStruct *value) {
  QZAttachStruct *attach = NewZeroed<QZAttachStruct>();
  if (attach == nullptr) return false;
  value->u.attachVal = attach;
  std::string text;
  if (!ChildText(node, "attachmentName", text)) return false;
  if ((attach->name = CopyText(text)) == nullptr) return false;
  // A file name takes precedence: when both `fileName` and `attachmentData` are present, the data
  // is not read. `locType` is set before the matching union member is filled, so the two agree
  // even if the read stops in between.
  if (DOMElement *file = ChildElement(node, "fileName")) {
    attach->loc.locType = QZ_LOC_FILENAME;
    if (!FirstText(file, text)) return false;
    if ((attach->loc.u.filename = CopyText(text)) == nullptr) return false;
  } else {
    attach->loc.locType = QZ_LOC_BUFFER;
    if (!ChildText(node, "attachmentData", text)) return false;
    if (!Decode64(text, &attach->loc.u.buf.buffer, &attach->loc.u.buf.bufSize)) return false;
  }
  if (!AttributeText(node, "originalSize", text)) return false;
  // Both sizes are required. A size above 2147483647 throws at a point where the name and content
  // are already stored; they stay reachable through `value`.
  attach->origSize = SignedNumber(text);
  if (!AttributeText(node, "compressedSize", text)) return false;
  attach->compSize = SignedNumber(text);
  return true;
}

/* Data types of the children of `value` that carry their content as text. */
struct TextValueKind {
  const char *name;
  QZULong32 dataType;
  // Selects both the number parser and the union member that is written, so a row must pair its
  // data type with the member that type uses.
  enum { kSigned, kUnsigned, kReal, kText } reading;
};

const TextValueKind kTextValues[] = {
    {"keywordValue", QZ_DATA_TYPE_KEYWORD, TextValueKind::kUnsigned},
    {"integerValue", QZ_DATA_TYPE_INTEGER, TextValueKind::kSigned},
    {"realValue", QZ_DATA_TYPE_REAL, TextValueKind::kReal},
    {"characterValue", QZ_DATA_TYPE_CHAR, TextValueKind::kText},
    {"diaryValue", QZ_DATA_TYPE_DIARY, TextValueKind::kText},
    {"enumValue", QZ_DATA_TYPE_ENUM, TextValueKind::kUnsigned},
    {"timeValue", QZ_DATA_TYPE_TIME, TextValueKind::kSigned},
    {"maskValue", QZ_DATA_TYPE_BITMASK, TextValueKind::kUnsigned},
    {"decimalValue", QZ_DATA_TYPE_DECIMAL, TextValueKind::kText},
    {"dateValue", QZ_DATA_TYPE_DATE, TextValueKind::kSigned},
    {"timeOfDayValue", QZ_DATA_TYPE_TIMEOFDAY, TextValueKind::kSigned},
    {"unsignedLongValue", QZ_DATA_TYPE_ULONG, TextValueKind::kUnsigned},
    {"viewValue", QZ_DATA_TYPE_VIEW, TextValueKind::kText},
    {"displayValue", QZ_DATA_TYPE_DISPLAY, TextValueKind::kText},
};

// The signed and unsigned readings differ in what they refuse: "-1" is accepted for `timeValue`
// but throws for `enumValue`.
bool ReadTextValue(const TextValueKind &kind, DOMNode *node, QZValueStruct *value) {
  value->dataType = kind.dataType;
  std::string text;
  if (!FirstText(node, text)) return false;
  switch (kind.reading) {
    case TextValueKind::kSigned: value->u.intVal = SignedNumber(text); return true;
    case TextValueKind::kUnsigned: value->u.ulongVal = UnsignedNumber(text); return true;
    case TextValueKind::kReal: value->u.realVal = RealNumber(text); return true;
    case TextValueKind::kText: return (value->u.charVal = CopyText(text)) != nullptr;
  }
  return false;
}

}  // namespace

bool CQZXMLEntry::BuildValueStructFromXML(DOMNode *node, QZValueStruct *value) {
  // Whatever the structure held is overwritten, not released, so it must own nothing on entry.
  // Clearing comes before the name check so that a refused node still leaves a structure fit for
  // release.
  std::memset(static_cast<void *>(value), 0, sizeof(*value));
  if (!IsElement(node, "value")) return false;
  return ForEachChildElement(node, [&](DOMNode *child, const std::string &name) {
    for (const TextValueKind &kind : kTextValues) {
      if (name == kind.name) {
        // Releasing before each new form makes the last one count. For `integerValue` 5 followed
        // by `characterValue` "a", the 5 is dropped and the result is the text.
        FreeQZValueStruct(value, 0);
        return ReadTextValue(kind, child, value);
      }
    }
    if (name == "nullValue") {
      FreeQZValueStruct(value, 0);
      return true;
    }
    if (name == "byteList") {
      FreeQZValueStruct(value, 0);
      value->dataType = QZ_DATA_TYPE_BYTES;
      return ReadByteList(*this, child, value);
    }
    if (name == "attachmentValue") {
      FreeQZValueStruct(value, 0);
      value->dataType = QZ_DATA_TYPE_ATTACH;
      return ReadAttachment(child, value);
    }
    if (name == "coordinateList") {
      FreeQZValueStruct(value, 0);
      value->dataType = QZ_DATA_TYPE_COORDS;
      value->u.coordListVal = NewZeroed<QZCoordList>();
      return value->u.coordListVal != nullptr && BuildCoordListFromXML(child, value->u.coordListVal);
    }
    return true;  // not a value form of this reader
  });
}

bool CQZXMLEntry::BuildValueListFromXML(DOMNode *node, QZValueList *list) {
  std::memset(static_cast<void *>(list), 0, sizeof(*list));
  if (!IsElement(node, "valueList")) return false;
  size_t count = CountChildElements(node);
  // An empty list succeeds with a null array and a count of 0, and no allocation of zero bytes is
  // requested.
  if (count == 0) return true;
  list->valueList = static_cast<QZValueStruct *>(std::calloc(count, sizeof(QZValueStruct)));
  if (list->valueList == nullptr) return false;
  // The count is set before any item is read, so a release after a failure at the third item
  // covers the first two as well. The slots not yet reached are still zero.
  list->numItems = static_cast<QZULong32>(count);
  size_t next = 0;
  return ForEachChildElement(node, [&](DOMNode *child, const std::string &name) {
    if (name != "value") return true;
    // `next` moves only for `value` elements, which are a subset of those counted above, so it
    // cannot pass the end of the array.
    return BuildValueStructFromXML(child, &list->valueList[next++]);
  });
}

bool CQZXMLEntry::BuildCoordListFromXML(DOMNode *node, QZCoordList *list) {
  std::memset(static_cast<void *>(list), 0, sizeof(*list));
  if (!IsElement(node, "coordinateList")) return false;
  size_t count = CountChildElements(node);
  if (count == 0) return true;
  list->coordList = static_cast<QZCoordStruct *>(std::calloc(count, sizeof(QZCoordStruct)));
  if (list->coordList == nullptr) return false;
  list->numItems = static_cast<QZULong32>(count);
  size_t next = 0;
  return ForEachChildElement(node, [&](DOMNode *child, const std::string &name) {
    if (name != "coordinate") return true;
    std::string x, y;
    // Both coordinates must be present before either is stored; one missing `X` or `Y` fails the
    // whole list.
    if (!ChildText(child, "X", x) || !ChildText(child, "Y", y)) return false;
    list->coordList[next].x = SignedNumber(x);
    list->coordList[next].y = SignedNumber(y);
    ++next;
    return true;
  });
}

bool CQZXMLEntry::BuildQueryValueStruct(DOMNode *node, QZQueryValueStruct *query, int depth) {
  std::memset(static_cast<void *>(query), 0, sizeof(*query));
  // A depth equal to kDeepestNesting is still read and the next level is refused. Queries,
  // qualifiers and operands call one another and pass the same counter on, so it bounds their
  // combined recursion rather than each kind separately.
  if (!IsElement(node, "queryValue") || depth > kDeepestNesting) return false;
  return ForEachChildElement(node, [&](DOMNode *child, const std::string &name) {
    std::string text;
    if (name == "formName") {
      if (!FirstText(child, text)) return false;
      CopyBounded(query->schema, QZ_MAX_NAME_SIZE, text);
    } else if (name == "serverName") {
      if (!FirstText(child, text)) return false;
      CopyBounded(query->server, QZ_MAX_SERVER_SIZE, text);
    } else if (name == "queryQualification") {
      // The 1 goes with a separately allocated qualifier whose pointer is replaced on the next
      // line. Elsewhere 0 is passed for structures that are kept and filled again.
      FreeQZQualifierStruct(query->qualifier, 1);
      query->qualifier = NewZeroed<QZQualifierStruct>();
      if (query->qualifier == nullptr) return false;
      return BuildQualifierFromXML(child, query->qualifier, depth + 1);
    } else if (name == "valueFieldID") {
      if (!FirstText(child, text)) return false;
      query->valueField = static_cast<QZInternalId>(UnsignedNumber(text));
    } else if (name == "multipleMatchOption") {
      if (!FirstText(child, text)) return false;
      GetEnumValue(text.c_str(), &query->multiMatchCode);
    }
    return true;
  });
}

namespace {

/* Operand children that carry a field id or a number as text. */
struct NumberOperand {
  // A row is enough for an operand stored as a field id; the local variable row is singled out by
  // its tag when the number is read.
  const char *name;
  QZULong32 tag;
};
const NumberOperand kNumberOperands[] = {
    {"fieldID", QZ_FVA_FIELD},
    {"transactionValueFieldID", QZ_FVA_FIELD_TRAN},
    {"databaseValueFieldID", QZ_FVA_FIELD_DB},
    {"currentValueFieldID", QZ_FVA_FIELD_CURRENT},
    {"variable", QZ_FVA_LOCAL_VARIABLE},
};

}  // namespace

bool CQZXMLEntry::BuildFieldValueOrArithStructFromXML(DOMNode *node,
                                                      QZFieldValueOrArithStruct *operand,
                                                      int depth) {
  std::memset(static_cast<void *>(operand), 0, sizeof(*operand));
  // Serves both sides of arithmetic and of relational operations, hence the two accepted names.
  if (!(IsElement(node, "left") || IsElement(node, "right")) || depth > kDeepestNesting) return false;
  return ForEachChildElement(node, [&](DOMNode *child, const std::string &name) {
    std::string text;
    for (const NumberOperand &kind : kNumberOperands) {
      if (name != kind.name) continue;
      // The old content is released while its tag still describes it. Setting the new tag first
      // would pair that tag with the previous union member.
      FreeQZFieldValueOrArithStruct(operand, 0);
      operand->tag = kind.tag;
      if (!FirstText(child, text)) return false;
      // A variable may be written as a negative number, while a negative field id throws.
      if (kind.tag == QZ_FVA_LOCAL_VARIABLE) {
        operand->u.variable = WordNumber(text);
      } else {
        operand->u.fieldId = static_cast<QZInternalId>(UnsignedNumber(text));
      }
      return true;
    }
    if (name == "value") {
      FreeQZFieldValueOrArithStruct(operand, 0);
      operand->tag = QZ_FVA_VALUE;
      return BuildValueStructFromXML(child, &operand->u.value);
    }
    if (name == "arithmeticOperation") {
      FreeQZFieldValueOrArithStruct(operand, 0);
      operand->tag = QZ_FVA_ARITH;
      QZArithOpStruct *arith = NewZeroed<QZArithOpStruct>();
      if ((operand->u.arithOp = arith) == nullptr) return false;
      // The operation and both operands are required, whatever the operation is. An empty
      // `<right/>` is enough, though: it has no children to visit and gives a zeroed operand.
      if (!ChildText(child, "operation", text)) return false;
      GetEnumValue(text.c_str(), &arith->operation);
      DOMElement *left = ChildElement(child, "left");
      if (left == nullptr) return false;
      if (!BuildFieldValueOrArithStructFromXML(left, &arith->operandLeft, depth + 1)) return false;
      DOMElement *right = ChildElement(child, "right");
      return right != nullptr &&
             BuildFieldValueOrArithStructFromXML(right, &arith->operandRight, depth + 1);
    }
    if (name == "statusHistoryValue") {
      FreeQZFieldValueOrArithStruct(operand, 0);
      operand->tag = QZ_FVA_STAT_HISTORY;
      if (!ChildText(child, "statusState", text)) return false;
      operand->u.statHistory.enumVal = UnsignedNumber(text);
      if (!ChildText(child, "statusInfo", text)) return false;
      // The state is a plain number, whereas the info is a keyword: "user" gives 1 and "time"
      // gives 2.
      return GetEnumValue(text.c_str(), &operand->u.statHistory.userOrTime);
    }
    if (name == "valueList") {
      FreeQZFieldValueOrArithStruct(operand, 0);
      operand->tag = QZ_FVA_VALUE_SET;
      return BuildValueListFromXML(child, &operand->u.valueSet);
    }
    if (name == "queryValue") {
      FreeQZFieldValueOrArithStruct(operand, 0);
      operand->tag = QZ_FVA_QUERY;
      if ((operand->u.queryValue = NewZeroed<QZQueryValueStruct>()) == nullptr) return false;
      // The query may hold a qualifier that leads back to this method, so the depth has to grow
      // here too.
      return BuildQueryValueStruct(child, operand->u.queryValue, depth + 1);
    }
    return true;
  });
}

namespace {

const char *const kQualifierContainers[] = {"qualification", "qualifier", "queryQualification",
                                            "query", "left", "qzQualifierStruct", "right"};

/* Reads the operator children of a container (or of `not`, whose operand
 * stands directly inside it). */
bool ReadOperators(CQZXMLEntry &self, DOMNode *node, QZQualifierStruct *qualifier, int depth) {
  // The element name is not checked here, because the callers have already chosen the node. A
  // container without operators succeeds and leaves the zeroed qualifier; with several operators
  // side by side, the last one decides.
  std::memset(static_cast<void *>(qualifier), 0, sizeof(*qualifier));
  if (depth > kDeepestNesting) return false;
  return ForEachChildElement(node, [&](DOMNode *child, const std::string &name) {
    if (name == "and" || name == "or") {
      FreeQZQualifierStruct(qualifier, 0);
      qualifier->operation = name == "and" ? QZ_COND_OP_AND : QZ_COND_OP_OR;
      DOMElement *left = ChildElement(child, "left");
      if (left == nullptr) return false;
      // `and` and `or` share this union member and differ only in `operation`. Both operands are
      // allocated into it before either is read, so if one allocation or read fails, the other
      // block is still reachable for release.
      QZAndOrStruct &pair = qualifier->u.andQual;
      pair.operandLeft = NewZeroed<QZQualifierStruct>();
      pair.operandRight = NewZeroed<QZQualifierStruct>();
      if (pair.operandLeft == nullptr || pair.operandRight == nullptr) return false;
      if (!ReadOperators(self, left, pair.operandLeft, depth + 1)) return false;
      DOMElement *right = ChildElement(child, "right");
      return right != nullptr && ReadOperators(self, right, pair.operandRight, depth + 1);
    }
    if (name == "not") {
      FreeQZQualifierStruct(qualifier, 0);
      qualifier->operation = QZ_COND_OP_NOT;
      if ((qualifier->u.notQual = NewZeroed<QZQualifierStruct>()) == nullptr) return false;
      // The `not` element itself is passed as the container, since it has no `left` or `right`
      // around its operand. For `and` at depth 0 with a `not` on its right, that side is read at
      // depth 1 and the operand of `not` at depth 2.
      return ReadOperators(self, child, qualifier->u.notQual, depth + 1);
    }
    if (name == "relationalOperation") {
      FreeQZQualifierStruct(qualifier, 0);
      qualifier->operation = QZ_COND_OP_REL_OP;
      QZRelOpStruct *relation = NewZeroed<QZRelOpStruct>();
      if ((qualifier->u.relOp = relation) == nullptr) return false;
      std::string text;
      if (!ChildText(child, "operation", text)) return false;
      // The keyword must be present, but an unrecognised one only leaves 0 in `operation`; it does
      // not fail the read.
      self.GetEnumValue(text.c_str(), &relation->operation);
      DOMElement *left = ChildElement(child, "left");
      DOMElement *right = ChildElement(child, "right");
      if (left == nullptr || right == nullptr) return false;
      // The operands leave the qualifier readers here for the operand reader, with the depth
      // carried along. The right one is not read once the left has failed.
      return self.BuildFieldValueOrArithStructFromXML(left, &relation->operandLeft, depth + 1) &&
             self.BuildFieldValueOrArithStructFromXML(right, &relation->operandRight, depth + 1);
    }
    if (name == "fieldID") {
      FreeQZQualifierStruct(qualifier, 0);
      qualifier->operation = QZ_COND_OP_FROM_FIELD;
      std::string text;
      if (!FirstText(child, text)) return false;
      qualifier->u.fieldId = static_cast<QZInternalId>(UnsignedNumber(text));
      return true;
    }
    return true;
  });
}

}  // namespace

bool CQZXMLEntry::BuildQualifierFromXML(DOMNode *node, QZQualifierStruct *qualifier, int depth) {
  std::memset(static_cast<void *>(qualifier), 0, sizeof(*qualifier));
  // Only the outermost container has its name checked against this list; nested ones go straight
  // to ReadOperators. For any other element the qualifier is left zeroed and the read fails.
  for (const char *name : kQualifierContainers) {
    if (IsElement(node, name)) return ReadOperators(*this, node, qualifier, depth);
  }
  return false;
}
