/*
 * QZXMLComplexEntry: mapping-node checks and the conversion of the texts
 * of a mapped document into typed field values.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <xercesc/dom/DOMNamedNodeMap.hpp>
#include <xercesc/util/XMLString.hpp>

#include "base/qz_messages.h"
#include "core/local_text.h"
#include "core/tag_hash.h"
#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"
#include "entries/complex_entry.h"
#include "entries/entry_document.h"
#include "qzapi_crypto.h"
#include "writer/element_builders.h"

XERCES_CPP_NAMESPACE_USE
using qz::xml::DOMStr;

namespace {

constexpr QZInternalId kStatusHistoryField = 15;
constexpr QZInternalId kUserPasswordField = 102;
constexpr char kSizeMismatch[] = "Original size element does not match the decoded attachment data";

std::string Local(const XMLCh *wide) {
  if (wide == nullptr) return "";
  char *bytes = qz::xml::Transcode(wide);
  std::string text = bytes != nullptr ? bytes : "";
  XMLString::release(&bytes);
  return text;
}

/* The value groups of the data-type keywords of a mapping. */
enum class Group { kNone, kChar, kInteger, kDecimal, kReal, kDateTime, kDate, kTime };

struct DataType {
  const char *keyword;
  Group group;
};

const DataType kDataTypes[] = {
    {"anyURI", Group::kChar}, {"duration", Group::kChar}, {"ENTITIES", Group::kChar},
    {"ENTITY", Group::kChar}, {"ID", Group::kChar}, {"IDREF", Group::kChar},
    {"IDREFS", Group::kChar}, {"integer", Group::kChar}, {"language", Group::kChar},
    {"name", Group::kChar}, {"NCName", Group::kChar}, {"negativeInteger", Group::kChar},
    {"NMTOKEN", Group::kChar}, {"NMTOKENS", Group::kChar}, {"nonNegativeInteger", Group::kChar},
    {"nonPositiveInteger", Group::kChar}, {"normalizedString", Group::kChar},
    {"NOTATION", Group::kChar}, {"positiveInteger", Group::kChar}, {"QName", Group::kChar},
    {"string", Group::kChar},
    {"boolean", Group::kInteger}, {"byte", Group::kInteger}, {"int", Group::kInteger},
    {"short", Group::kInteger}, {"unsignedByte", Group::kInteger}, {"unsignedInt", Group::kInteger},
    {"unsignedShort", Group::kInteger},
    {"decimal", Group::kDecimal}, {"long", Group::kDecimal}, {"unsignedLong", Group::kDecimal},
    {"double", Group::kReal}, {"float", Group::kReal},
    {"dateTime", Group::kDateTime},
    {"date", Group::kDate}, {"gDay", Group::kDate}, {"gMonth", Group::kDate},
    {"gMonthDay", Group::kDate}, {"gYear", Group::kDate}, {"gYearMonth", Group::kDate},
    {"time", Group::kTime},
};
static_assert(sizeof(kDataTypes) / sizeof(kDataTypes[0]) == 41, "data-type keywords");

Group GroupOf(const std::string &keyword) {
  for (const DataType &row : kDataTypes) {
    if (keyword == row.keyword) return row.group;
  }
  return Group::kNone;
}

const char *const kFieldParts[] = {"currencyValue", "currencyCode", "currencyConversionDate",
                                   "attachmentName", "attachmentOrigSize", "attachmentData"};

char *CopyOrThrow(const std::string &text) {
  char *copy = qz::xml::entries::CopyText(text);
  if (copy == nullptr) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
  return copy;
}

int IsoSeconds(const std::string &text) {
  int seconds = 0;
  QZXMLHandlerUtils::ConvertISOTimeToUnixTime(text.c_str(), &seconds);
  return seconds;
}

/* "<text>" as the DOM-string form of the exception gives it. */
std::string Bracketed(const std::string &text) { return "<" + text + ">"; }

/* The status history of an input text: ISO date-times in place of the
 * seconds. Reading stops where an item lacks its 0x04 or 0x03. */
char *StatusHistoryFromIso(const std::string &text) {
  std::string out;
  size_t at = 0;
  while (at < text.size()) {
    size_t separator = text.find('\x04', at);
    if (separator == std::string::npos) break;
    size_t end = text.find('\x03', separator + 1);
    if (end == std::string::npos) break;
    out += std::to_string(IsoSeconds(text.substr(at, separator - at)));
    out += text.substr(separator, end + 1 - separator);
    at = end + 1;
  }
  return CopyOrThrow(out);
}

/* The user password of field 102 in the form the mapping declares; the
 * protected form needs the keys, which a refused key file withholds. */
char *UserPassword(const std::string &text, const std::string &form, const char *call) {
  std::string refusal;
  if (form == "protected" && qz::crypto::GetKeyFileRefusal(&refusal)) {
    throw QZXMLException(QZ_MSG_KEY_FILE_REFUSED, refusal.c_str());
  }
  char work[121] = {};
  std::strncpy(work, text.c_str(), 120);
  if (form == "protected") {
    QZBufStruct key = {0, nullptr};
    int rc = qz::crypto::BuildCryptoKey(CryptoKeyId::kPasswordKey, &key);
    if (rc == 0) rc = DecryptCharPasswordEx(&key, work);
    qz::crypto::FreeCryptoKey(&key);
    if (rc != 0) throw QZXMLException(rc);
  } else if (call != nullptr && (std::strcmp(call, "XMLCE") == 0 || std::strcmp(call, "XMLSE") == 0)) {
    int rc = HashPassword(work);
    if (rc != 0) throw QZXMLException(rc);
  }
  // A clear text stays as it is, whatever its length.
  char *copy = CopyOrThrow(work);
  std::memset(work, 0, sizeof(work));
  return copy;
}

}  // namespace

std::string QZXMLComplexEntry::LocalName(const DOMNode *node) {
  if (node == nullptr) return "";
  const XMLCh *name = node->getLocalName();
  return Local(name != nullptr ? name : node->getNodeName());
}

void QZXMLComplexEntry::CheckElementNode(const DOMNode *node, const char *name) {
  if (node == nullptr || node->getNodeType() != DOMNode::ELEMENT_NODE) {
    throw QZXMLException(QZ_MSG_XML_MAPPING_ELEMENT_UNEXPECTED,
                         Bracketed(std::string("expected: ") + name + ";").c_str());
  }
  std::string local = LocalName(node);
  if (local != name) {
    throw QZXMLException(QZ_MSG_XML_MAPPING_ELEMENT_UNEXPECTED,
                         Bracketed("encountered: " + local + ", expected: " + name).c_str());
  }
}

bool QZXMLComplexEntry::HasAttribute(const DOMNode *node, const char *name) {
  return node != nullptr && node->getNodeType() == DOMNode::ELEMENT_NODE &&
         static_cast<const DOMElement *>(node)->getAttributeNode(DOMStr(name)) != nullptr;
}

void QZXMLComplexEntry::CheckAttributeNode(const DOMNode *element, const char *name) {
  if (!HasAttribute(element, name)) {
    throw QZXMLException(QZ_MSG_XML_MAPPING_ATTRIBUTE_MISSING,
                         Bracketed("element: " + LocalName(element) + ", missing attribute: " + name).c_str());
  }
}

std::string QZXMLComplexEntry::GetAttributeValue(const DOMNode *node, const char *name) {
  if (node == nullptr || node->getNodeType() != DOMNode::ELEMENT_NODE) return "";
  return Local(static_cast<const DOMElement *>(node)->getAttribute(DOMStr(name)));
}

bool QZXMLComplexEntry::HasChildElement(const DOMNode *node, const char *name) {
  for (DOMNode *c = node->getFirstChild(); c != nullptr; c = c->getNextSibling()) {
    if (LocalName(c) == name) return true;
  }
  return false;
}

void QZXMLComplexEntry::ConvertFieldPartFromString(const std::string &keyword, FIELDPART *part) {
  for (int i = 0; i < 6; ++i) {
    if (keyword == kFieldParts[i]) {
      *part = static_cast<FIELDPART>(i + 1);
      return;
    }
  }
  throw QZXMLException(QZ_MSG_XML_TEXT_NOT_ALLOWED, keyword.c_str());
}

void QZXMLComplexEntry::ConvertXMLStringToValue(const std::string &text, const std::string &dataType,
                                                FIELDPART part, QZInternalId fieldId,
                                                const char *defaultAttachName, QZValueStruct *value,
                                                const std::string &passwordForm) {
  if (part > FIELDPART_ATTACH_DATA) throw QZXMLException(QZ_MSG_XML_BAD_DATE_TYPE);
  if (part >= FIELDPART_CURRENCY_VALUE && part <= FIELDPART_CURRENCY_DATE) {
    if (value->dataType != QZ_DATA_TYPE_CURRENCY || value->u.currencyVal == nullptr) {
      FreeQZValueStruct(value, 0);
      value->u.currencyVal = static_cast<QZCurrencyStruct *>(std::calloc(1, sizeof(QZCurrencyStruct)));
      if (value->u.currencyVal == nullptr) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
      value->dataType = QZ_DATA_TYPE_CURRENCY;
    }
    QZCurrencyStruct *currency = value->u.currencyVal;
    if (part == FIELDPART_CURRENCY_VALUE) {
      std::free(currency->value);
      currency->value = CopyOrThrow(text);
    } else if (part == FIELDPART_CURRENCY_CODE) {
      std::memset(currency->currencyCode, 0, sizeof(currency->currencyCode));
      std::strncpy(currency->currencyCode, text.c_str(), 3);
    } else {
      currency->conversionDate = IsoSeconds(text);
    }
    return;
  }
  if (part >= FIELDPART_ATTACH_NAME) {
    if (value->dataType != QZ_DATA_TYPE_ATTACH || value->u.attachVal == nullptr) {
      FreeQZValueStruct(value, 0);
      value->u.attachVal = static_cast<QZAttachStruct *>(std::calloc(1, sizeof(QZAttachStruct)));
      if (value->u.attachVal == nullptr) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
      value->u.attachVal->origSize = -1;
      value->dataType = QZ_DATA_TYPE_ATTACH;
    }
    QZAttachStruct *attach = value->u.attachVal;
    if (part == FIELDPART_ATTACH_NAME) {
      std::free(attach->name);
      attach->name = CopyOrThrow(text);
    } else if (part == FIELDPART_ATTACH_ORIG_SIZE) {
      QZLong32 size = qz::xml::entries::SignedNumber(text);
      if (attach->origSize == -1) {
        attach->origSize = size;
      } else if (attach->origSize != size) {
        throw QZXMLException(QZ_MSG_EXPAND_FAILED, kSizeMismatch);
      }
    } else {
      if (attach->name == nullptr && defaultAttachName != nullptr) {
        attach->name = CopyOrThrow(defaultAttachName);
      }
      unsigned char *bytes = nullptr;
      QZULong32 length = 0;
      int rc = DecodeBase64(text.c_str(), &bytes, &length);
      if (rc != 0) throw QZXMLException(rc);
      struct Release {
        unsigned char *bytes;
        ~Release() { std::free(bytes); }
      } release{bytes};
      if (attach->origSize == -1) {
        attach->origSize = static_cast<QZLong32>(length);
      } else if (static_cast<QZULong32>(attach->origSize) != length) {
        throw QZXMLException(QZ_MSG_EXPAND_FAILED, kSizeMismatch);
      }
      if (attach->loc.locType == QZ_LOC_FILENAME) std::free(attach->loc.u.filename);
      if (attach->loc.locType == QZ_LOC_BUFFER) std::free(attach->loc.u.buf.buffer);
      attach->loc.locType = QZ_LOC_BUFFER;
      attach->loc.u.buf = {0, nullptr};
      if (QZCompressMemToMem(0, bytes, length, &attach->loc.u.buf.buffer, &attach->loc.u.buf.bufSize) != 0) {
        throw QZXMLException(QZ_MSG_COMPRESS_FAILED);
      }
      attach->compSize = static_cast<QZLong32>(attach->loc.u.buf.bufSize);
    }
    return;
  }

  FreeQZValueStruct(value, 0);
  switch (GroupOf(dataType)) {
    case Group::kChar:
      value->dataType = QZ_DATA_TYPE_CHAR;
      if (fieldId == kStatusHistoryField) {
        value->u.charVal = StatusHistoryFromIso(text);
      } else if (fieldId == kUserPasswordField) {
        value->u.charVal = UserPassword(text, passwordForm, currCall);
      } else {
        value->u.charVal = CopyOrThrow(text);
      }
      return;
    case Group::kInteger:
      value->dataType = QZ_DATA_TYPE_INTEGER;
      value->u.intVal = text == "true" || text == "TRUE" ? 1 : qz::xml::entries::SignedNumber(text);
      return;
    case Group::kDecimal:
      value->dataType = QZ_DATA_TYPE_DECIMAL;
      value->u.decimalVal = CopyOrThrow(text);
      return;
    case Group::kReal:
      value->dataType = QZ_DATA_TYPE_REAL;
      // Document numbers are in C notation whatever the process's locale.
      value->u.realVal = qz::xml::entries::RealNumber(text);
      return;
    case Group::kDateTime:
      value->dataType = QZ_DATA_TYPE_TIME;
      value->u.timeVal = IsoSeconds(text);
      return;
    case Group::kDate: {
      std::string canonical = text;
      int day = 0;
      int rc = ConvertXMLDateToJDDate(gTagHash.Get(dataType.c_str()), &canonical[0], &day);
      if (rc != 0) throw QZXMLException(rc, text.c_str());
      value->dataType = QZ_DATA_TYPE_DATE;
      value->u.dateVal = day;
      return;
    }
    case Group::kTime: {
      int seconds = 0;
      ConvertISOTimeToUnixTimeOfDay(text.c_str(), &seconds);
      value->dataType = QZ_DATA_TYPE_TIMEOFDAY;
      value->u.timeOfDayVal = seconds;
      return;
    }
    case Group::kNone:
      break;
  }
  throw QZXMLException(QZ_MSG_XML_BAD_DATE_TYPE, Bracketed(dataType).c_str());
}
