/*
 * The output documents of complex gets and services: the mapping document
 * is walked node by node, each mapped element and attribute written with
 * its value from the current entry's field values, each `formMapping`
 * repeated once per entry of the matching nested result list.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/util/XMLString.hpp>

#include "base/qz_messages.h"
#include "core/local_text.h"
#include "core/safe_reader.h"
#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"
#include "entries/complex_entry.h"
#include "entries/complex_output.h"
#include "entries/entry_document.h"
#include "qzapi_crypto.h"
#include "runtime/codeset.h"
#include "runtime/conv.h"
#include "core/dom_printer.h"
#include "writer/element_builders.h"
#include "core/iso_format.h"
#include "writer/value_builders.h"

// Turns a mapping document and a tree of result entries into XML text. WriteOutput creates a
// ComplexOutputWriter, whose Build parses the mapping and walks it with ProcessNodes, which hands
// each node to the method for its kind and recurses. Values come from the current entry through
// GetTextValue and ConvertValueToXMLString, and a formMapping restarts the walk for each entry of
// its nested list. The walk shares a counter that pairs formMapping nodes with nested lists, and a
// namespace list that Build declares on the root at the end.
XERCES_CPP_NAMESPACE_USE
using qz::xml::DOMStr;

namespace {

// Character fields with these three ids are not written as plain text; ConvertValueToXMLString
// gives each its own form.
constexpr QZInternalId kStatusHistoryField = 15;
constexpr QZInternalId kUserPasswordField = 102;
constexpr QZInternalId kProtectedPasswordField = 123;
constexpr char kSchemaInstance[] = "http://www.w3.org/2001/XMLSchema-instance";
constexpr char kSchema[] = "http://www.w3.org/2001/XMLSchema";

bool IsElem(const DOMNode *node) {
  return node != nullptr && node->getNodeType() == DOMNode::ELEMENT_NODE;
}

// Skips whitespace text and comments, which the parser keeps as sibling nodes between the
// elements.
DOMNode *FirstElementChild(const DOMNode *node) {
  DOMNode *c = node->getFirstChild();
  while (c != nullptr && !IsElem(c)) c = c->getNextSibling();
  return c;
}

DOMNode *NextElement(const DOMNode *node) {
  DOMNode *c = node->getNextSibling();
  while (c != nullptr && !IsElem(c)) c = c->getNextSibling();
  return c;
}

// The walk reads an empty result as an absent attribute, so default="" counts as having no
// default.
std::string Attr(const DOMNode *node, const char *name) {
  return QZXMLComplexEntry::GetAttributeValue(node, name);
}

std::string Bracketed(const std::string &text) { return "<" + text + ">"; }

/* The protected form of a text under one of the library's keys; false when
 * the text cannot be protected. A refused key file fails the call: the
 * built-in keys are not what the site asked for. */
bool Protect(const std::string &text, CryptoKeyId id, std::string &out) {
  std::string refusal;
  if (qz::crypto::GetKeyFileRefusal(&refusal)) throw QZXMLException(QZ_MSG_KEY_FILE_REFUSED, refusal.c_str());
  QZBufStruct key = {0, nullptr};
  char buffer[121] = {};
  int rc = qz::crypto::BuildCryptoKey(id, &key);
  if (rc == 0) rc = EncryptCharPasswordEx(text.c_str(), &key, buffer);
  // The key is released before the code is tested, so success and failure both free it.
  qz::crypto::FreeCryptoKey(&key);
  if (rc != 0) return false;
  // Assigned only after the text has been encrypted, which lets a caller pass the same string as
  // text and out; on failure out keeps its old content.
  out = buffer;
  return true;
}

std::string IsoTime(int seconds) {
  char buffer[64];
  FormatQZTimestampToISODateTime(seconds, sizeof(buffer), buffer);
  return buffer;
}

// These overloads hide the different member names of the two list types from the writer template.
QZComplexEntryGetOut *Items(QZComplexEntryGetOutList *list) { return list->complexEntryGetOutList; }
QZComplexEntryServiceOut *Items(QZComplexEntryServiceOutList *list) {
  return list->complexEntryServiceOutList;
}

}  // namespace

// The part matters only for attachments and currencies, which give an empty text when asked for as
// a whole; dataType matters only for dates. Values that cannot be converted throw, so the caller
// never gets a partial text.
std::string QZXMLComplexEntry::ConvertValueToXMLString(QZInternalId fieldId, const QZValueStruct *value,
                                                       FIELDPART part, const std::string &dataType) {
  char number[48];
  switch (value->dataType) {
    case QZ_DATA_TYPE_NULL: return "";
    case QZ_DATA_TYPE_INTEGER: return std::to_string(value->u.intVal);
    case QZ_DATA_TYPE_ENUM: return std::to_string(static_cast<QZLong32>(value->u.enumVal));
    case QZ_DATA_TYPE_REAL: {
      // C notation, exact, whatever the magnitude.
      char real[40];
      if (!qz::xml::RealText(real, value->u.realVal)) throw QZXMLException(QZ_MSG_XML_BAD_DATE_TYPE, "<REAL>");
      return real;
    }
    case QZ_DATA_TYPE_CHAR: {
      std::string text = value->u.charVal != nullptr ? value->u.charVal : "";
      std::string out;
      if (fieldId == kUserPasswordField) {
        if (!Protect(text, CryptoKeyId::kPasswordKey, out)) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
        return out;
      }
      // From 120 bytes on, this field falls through and is returned unchanged.
      if (fieldId == kProtectedPasswordField && text.size() < 120) {
        if (!Protect(text, CryptoKeyId::kNetworkKey, out)) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
        return out;
      }
      if (fieldId == kStatusHistoryField) {
        CQZXMLEntry entry;
        QZStatusHistoryList history = {0, nullptr};
        QZStatusList status = {0, nullptr};
        // Decoding messages go to a local list and are dropped; only codes from QZ_RETURN_ERROR up
        // stop the conversion.
        int rc = entry.DecodeStatusHistory(value->u.charVal, &history, &status);
        FreeQZStatusList(&status, 0);
        if (rc >= QZ_RETURN_ERROR) throw QZXMLException(QZ_RETURN_ERROR);
        for (QZULong32 i = 0; i < history.numItems; ++i) {
          // Each history entry becomes an ISO time, byte 4, the user and byte 3, so two entries
          // give two such groups with nothing between them.
          out += IsoTime(history.statusHistoryList[i].timeVal) + "\x04" + history.statusHistoryList[i].user + "\x03";
        }
        FreeQZStatusHistoryList(&history, 0);
        return out;
      }
      return text;
    }
    case QZ_DATA_TYPE_DIARY:
    case QZ_DATA_TYPE_DECIMAL:
      return value->u.charVal != nullptr ? value->u.charVal : "";
    case QZ_DATA_TYPE_TIME: return IsoTime(static_cast<int>(value->u.timeVal));
    case QZ_DATA_TYPE_ATTACH: {
      const QZAttachStruct *attach = value->u.attachVal;
      if (attach == nullptr) return "";
      if (part == FIELDPART_ATTACH_NAME) return attach->name != nullptr ? attach->name : "";
      if (part == FIELDPART_ATTACH_ORIG_SIZE) return std::to_string(attach->origSize);
      // Only data held in memory can be written. An attachment located elsewhere gives an empty
      // text and no error.
      if (part != FIELDPART_ATTACH_DATA || attach->loc.locType != QZ_LOC_BUFFER) return "";
      unsigned char *bytes = nullptr;
      QZULong32 length = 0;
      // An empty buffer skips decompression and reaches the encoder as null with length 0.
      if (attach->loc.u.buf.bufSize > 0 &&
          QZDecompressMemToMem(attach->loc.u.buf.buffer, attach->loc.u.buf.bufSize, &bytes, &length) != 0) {
        throw QZXMLException(QZ_MSG_EXPAND_FAILED);
      }
      char *encoded = nullptr;
      // The data travels as base64 of the expanded bytes, not of the compressed ones that the
      // attachment holds.
      int rc = EncodeBase64(bytes, length, &encoded);
      std::free(bytes);
      if (rc != 0) throw QZXMLException(rc);
      std::string text = encoded != nullptr ? encoded : "";
      std::free(encoded);
      return text;
    }
    case QZ_DATA_TYPE_CURRENCY: {
      const QZCurrencyStruct *currency = value->u.currencyVal;
      if (currency == nullptr) return "";
      if (part == FIELDPART_CURRENCY_VALUE) return currency->value != nullptr ? currency->value : "";
      // The code may fill its array without a terminator, so the length is capped at 4 bytes.
      if (part == FIELDPART_CURRENCY_CODE) return std::string(currency->currencyCode, strnlen(currency->currencyCode, 4));
      if (part == FIELDPART_CURRENCY_DATE) return IsoTime(static_cast<int>(currency->conversionDate));
      return "";
    }
    case QZ_DATA_TYPE_DATE: {
      // The mapped type name is passed along with the value, and it is also what the error names
      // when formatting fails.
      int rc = FormatQZDateToISODate(DOMStr(dataType.c_str()), value->u.dateVal, sizeof(number), number);
      if (rc != 0) throw QZXMLException(rc, Bracketed(dataType).c_str());
      return number;
    }
    case QZ_DATA_TYPE_TIMEOFDAY:
      FormatQZTimeOfDayToISOTime(static_cast<int>(value->u.timeOfDayVal), sizeof(number), number);
      return number;
    default:
      throw QZXMLException(QZ_MSG_XML_BAD_DATE_TYPE, std::to_string(value->dataType).c_str());
  }
}

/* ---- the walk ---- */

namespace {

template <typename Out, typename OutList>
class ComplexOutputWriter {
 public:
  // The writer keeps references to base and info, so both must outlive it. It suits one Build call
  // only, since namespaces and firstFormMapping are not reset.
  ComplexOutputWriter(QZXMLComplexEntry &base, bool service, QZXMLValueInfoList *info)
      : base(base), service(service), info(info) {}

  // Returns the text and sets written, or returns an empty text with written false when the
  // mapping yields no element. Parse, conversion and print failures throw.
  std::string Build(const char *mapping, OutList *results, unsigned char prolog, bool *written) {
    *written = false;
    QZSafeDOMParser parser;
    // Xerces gives nodes local names only when it processes namespaces, and the walk tells node
    // kinds apart by local name.
    parser.setDoNamespaces(true);
    // The walk recurses along the mapping's nesting, so this limit bounds the recursion too.
    parser.SetDepthLimit(kDeepestComplexDocument);
    const char *body = mapping != nullptr ? mapping : "";
    // The false leaves the buffer with the caller; it must stay alive until parsing is done.
    MemBufInputSource source(reinterpret_cast<const XMLByte *>(body), std::strlen(body), "", false);
    parser.parse(source);
    if (parser.getErrorCount() != 0) throw QZXMLException(QZ_MSG_XML_PARSE_FAILED, "mapping document");
    DOMDocument *map = parser.getDocument();
    DOMNode *root = map != nullptr ? map->getDocumentElement() : nullptr;
    base.CheckElementNode(root, "qzDocMapping");
    xsiType = Attr(root, "generateXsiType") == "true";
    DOMImplementation *impl = DOMImplementationRegistry::getDOMImplementation(DOMStr("Core"));
    struct Release {
      void operator()(DOMDocument *d) const { d->release(); }
    };
    // The stub root is only a holder to append to. Printing starts at its child, so the stub never
    // appears in the output.
    std::unique_ptr<DOMDocument, Release> out(impl->createDocument(nullptr, DOMStr("stub"), nullptr));
    doc = out.get();
    // The top level: one synthetic entry whose one nested list is the caller's.
    Out top{};
    top.numNested = 1;
    top.nested = results;
    // With one entry that has one nested list, the first top-level formMapping finds the results
    // at index 0 and counter 0, just as an inner one finds its own list. A second top-level
    // formMapping would get no list.
    OutList synthetic = {1, &top};
    int counter = 0;
    if (DOMNode *first = FirstElementChild(root)) {
      ProcessNodes(first, nullptr, &synthetic, 0, counter, "", doc->getDocumentElement());
    }
    DOMElement *element = static_cast<DOMElement *>(FirstElementChild(doc->getDocumentElement()));
    if (element == nullptr) return "";
    // Done after the walk because the list is only complete then. The position in the list is the
    // prefix number that Prefix handed out: the first namespace is ns0, the second ns1.
    for (size_t i = 0; i < namespaces.size(); ++i) {
      element->setAttribute(DOMStr(("xmlns:ns" + std::to_string(i)).c_str()), DOMStr(namespaces[i].c_str()));
    }
    element->setAttribute(DOMStr("xmlns:xsi"), DOMStr(kSchemaInstance));
    element->setAttribute(DOMStr("xmlns:xsd"), DOMStr(kSchema));
    QZGNString text(QZGN_BLOCK_LARGE);
    if (prolog != 0) {
      text += ("<?xml version=\"1.0\" encoding=\"" + qz::xml::DeclaredEncoding() + "\"?>" + std::string(29, ' ') + "\n").c_str();
    }
    int rc = PrintDOMNode(0, element, text);
    if (rc != 0) throw QZXMLException(rc);
    *written = true;
    return static_cast<char *>(text);
  }

 private:
  // The first match counts, and a null field list is treated as empty.
  const QZFieldValueStruct *FindField(const QZFieldValueList *fields, QZInternalId id) {
    for (QZULong32 i = 0; fields != nullptr && i < fields->numItems; ++i) {
      if (fields->fieldValueList[i].fieldId == id) return &fields->fieldValueList[i];
    }
    return nullptr;
  }

  // The first item of the kind decides: if it is not a character value the result is null, even
  // when a later item of that kind would fit.
  const char *InfoText(QZULong32 kind) {
    for (QZULong32 i = 0; info != nullptr && i < info->numItems; ++i) {
      const QZXMLValueInfoStruct &item = info->xMLValueInfoList[i];
      if (item.infoType == kind) {
        return item.value.dataType == QZ_DATA_TYPE_CHAR ? item.value.u.charVal : nullptr;
      }
    }
    return nullptr;
  }

  /* The value of a mapping node: found, not found, or a NULL field. */
  bool GetTextValue(DOMNode *node, const QZFieldValueList *fields, const std::string &dataType,
                    bool *isNull, std::string &text) {
    if (isNull != nullptr) *isNull = false;
    // Children are tried in document order. A fieldMapping whose field is absent from the entry is
    // passed over, so several of them, or a closing textValue, act as fallbacks for one another.
    for (DOMNode *c = node->getFirstChild(); c != nullptr; c = c->getNextSibling()) {
      std::string kind = IsElem(c) ? QZXMLComplexEntry::LocalName(c) : "";
      if (kind == "fieldMapping") {
        base.CheckAttributeNode(c, "qzFieldId");
        FIELDPART part = FIELDPART_WHOLE;
        std::string partText = Attr(c, "qzFieldPart");
        if (!partText.empty()) base.ConvertFieldPartFromString(partText, &part);
        const QZFieldValueStruct *field =
            FindField(fields, static_cast<QZInternalId>(qz::xml::entries::UnsignedNumber(Attr(c, "qzFieldId"))));
        if (field == nullptr) continue;
        // A NULL field ends the search instead of falling through to the next child. A caller that
        // passes no isNull gets it as a found, empty text.
        if (field->value.dataType == QZ_DATA_TYPE_NULL && isNull != nullptr) {
          *isNull = true;
          return false;
        }
        text = base.ConvertValueToXMLString(field->fieldId, &field->value, part, dataType);
        return true;
      }
      if (kind == "textValue") {
        char *content = qz::xml::Transcode(c->getTextContent());
        text = content != nullptr ? content : "";
        XMLString::release(&content);
        return true;
      }
    }
    // For services the caller's name and password stand in here, which covers attributes as well
    // as elements. For gets ProcessElement does this, and for elements only.
    if (service) {
      const char *fallback = Attr(node, "qzUsername") == "true"   ? InfoText(1)
                             : Attr(node, "qzPassword") == "true" ? InfoText(2)
                                                                  : nullptr;
      if (fallback != nullptr) {
        text = fallback;
        return true;
      }
    }
    return false;
  }

  /* The password rule: up to 119 characters go in protected form. */
  bool PasswordText(DOMNode *node, std::string &text) {
    // The size is counted in bytes: 119 are protected, 120 pass unchanged. False means that
    // protection failed and the text must not be written.
    if (Attr(node, "qzPassword") != "true" || text.size() >= 120) return true;
    return Protect(text, CryptoKeyId::kNetworkKey, text);
  }

  DOMElement *NewNamed(DOMNode *node, const std::string &name, const std::string &ns, bool element) {
    // form="unqualified" is honoured for gets only; a service element with a namespace always gets
    // a prefix.
    bool plain = ns.empty() || (!service && Attr(node, "form") == "unqualified");
    if (plain) return element ? doc->createElement(DOMStr(name.c_str())) : nullptr;
    std::string prefix = Prefix(ns);
    return element ? doc->createElementNS(DOMStr(ns.c_str()), DOMStr((prefix + name).c_str())) : nullptr;
  }

  // Registers a namespace on first use and returns the same prefix afterwards. Entries must not be
  // removed or reordered, as names already written carry their number.
  std::string Prefix(const std::string &ns) {
    size_t i = 0;
    while (i < namespaces.size() && namespaces[i] != ns) ++i;
    if (i == namespaces.size()) namespaces.push_back(ns);
    return "ns" + std::to_string(i) + ":";
  }

  // ns is a copy, so a targetNamespace met at this level reaches later siblings and descendants
  // but not the caller's level. counter is a reference, so formMapping nodes deeper inside
  // elements and choices of the same entry keep counting in one sequence.
  void ProcessNodes(DOMNode *node, const QZFieldValueList *fields, OutList *list, QZULong32 index,
                    int &counter, std::string ns, DOMElement *parent) {
    for (; node != nullptr; node = NextElement(node)) {
      std::string kind = QZXMLComplexEntry::LocalName(node);
      if (kind == "element") {
        DOMElement *element = ProcessElement(node, fields, ns, parent);
        // Children are walked even if the element was left out, so formMapping nodes inside it
        // still advance the counter and later ones find their own lists.
        if (DOMNode *first = FirstElementChild(node)) {
          ProcessNodes(first, fields, list, index, counter, ns, element);
        }
        // ProcessElement leaves an omitted element unattached; it is released here, once its
        // children no longer need it.
        if (element->getParentNode() == nullptr) element->release();
      } else if (kind == "attribute") {
        ProcessAttribute(node, fields, ns, parent);
      } else if (kind == "choice") {
        ProcessChoice(node, fields, list, index, counter, ns, parent);
      } else if (kind == "formMapping") {
        Out &entry = Items(list)[index];
        // An entry with two nested lists serves its first formMapping from nested[0] and its
        // second from nested[1]; a third gets null, which ProcessFormMapping counts as no entries.
        OutList *nested = static_cast<QZULong32>(counter) < entry.numNested ? &entry.nested[counter] : nullptr;
        ProcessFormMapping(node, nested, ns, parent);
        ++counter;
      }
    }
  }

  // Creates the element, fills in its text and appends it to parent unless a NULL value leaves it
  // out. The element is returned in both cases, and the caller must release an unattached one.
  DOMElement *ProcessElement(DOMNode *node, const QZFieldValueList *fields, std::string &ns,
                             DOMElement *parent) {
    base.CheckElementNode(node, "element");
    base.CheckAttributeNode(node, "name");
    std::string target = Attr(node, "targetNamespace");
    if (!target.empty()) ns = target;
    DOMElement *element = NewNamed(node, Attr(node, "name"), ns, true);
    std::string dataType = Attr(node, "dataType");
    std::string text;
    bool isNull = false;
    bool found = GetTextValue(node, fields, dataType, &isNull, text);
    bool write = found;
    // Fallbacks for gets: first the default, then the caller's name or password. Because isNull
    // also arrives here as not found, a NULL field can take a default too.
    if (!found && !service) {
      if (!Attr(node, "default").empty()) {
        text = Attr(node, "default");
        write = true;
        found = true;  // a default is no field value: no password rule
      } else if (info != nullptr && Attr(node, "qzUsername") == "true") {
        // The texts of all items of kind 1 are joined, whereas a password is taken from the first
        // item of kind 2 only.
        for (QZULong32 i = 0; i < info->numItems; ++i) {
          const QZXMLValueInfoStruct &item = info->xMLValueInfoList[i];
          if (item.infoType == 1 && item.value.dataType == QZ_DATA_TYPE_CHAR && item.value.u.charVal != nullptr) {
            text += item.value.u.charVal;
            write = true;
          }
        }
      } else if (info != nullptr && Attr(node, "qzPassword") == "true") {
        const char *password = InfoText(2);
        if (password != nullptr) {
          text = password;
          write = PasswordText(node, text);
        }
      }
    } else if (found) {
      // When protection fails the element stays in the document without text, so the password is
      // not written in the clear.
      write = PasswordText(node, text);
    }
    if (write) {
      DOMNode *tree = nullptr;
      // A value read as a tree is bounded as the documents of complex
      // entries are read: the whole document no deeper than they go (the
      // parent's depth counts the unprinted stub, its element's does not).
      const int deepest = std::max(0, kDeepestComplexDocument - qz::xml::ElementDepth(*parent));
      // If the text cannot be built into a tree, it is written as plain text and the call goes on.
      if (Attr(node, "xmlType") == "true" &&
          QZXMLHandlerUtils::BuildDOMTreeFromStr(DOMStr(text.c_str()), doc, tree, deepest) &&
          tree != nullptr) {
        element->appendChild(tree);
      } else {
        element->appendChild(doc->createTextNode(DOMStr(text.c_str())));
      }
    }
    // Passes information back to the caller: the first info item of kind 3 has its value replaced
    // by a copy of the mapping's Type. The old value is freed first, and the list owns the new
    // one.
    if (!service && info != nullptr && Attr(node, "qzPassword") == "true" && !Attr(node, "Type").empty()) {
      for (QZULong32 i = 0; i < info->numItems; ++i) {
        QZXMLValueInfoStruct &item = info->xMLValueInfoList[i];
        if (item.infoType != 3) continue;
        FreeQZValueStruct(&item.value, 0);
        item.value.dataType = QZ_DATA_TYPE_CHAR;
        item.value.u.charVal = qz::xml::entries::CopyText(Attr(node, "Type"));
        break;
      }
    }
    // A NULL field gives xsi:nil when the element is nillable. Otherwise the element is still
    // appended, unless minOccurs is "0", which leaves it out.
    if (isNull) {
      if (Attr(node, "nillable") == "true") {
        element->setAttributeNS(DOMStr(kSchemaInstance), DOMStr("xsi:nil"), DOMStr("true"));
        parent->appendChild(element);
      } else if (Attr(node, "minOccurs") != "0") {
        parent->appendChild(element);
      }
    } else {
      // The xsd and xsi prefixes used here are declared on the root by Build.
      if (xsiType && !dataType.empty()) {
        element->setAttributeNS(DOMStr(kSchemaInstance), DOMStr("xsi:type"), DOMStr(("xsd:" + dataType).c_str()));
      }
      parent->appendChild(element);
    }
    return element;
  }

  void ProcessAttribute(DOMNode *node, const QZFieldValueList *fields, const std::string &current,
                        DOMElement *parent) {
    base.CheckElementNode(node, "attribute");
    base.CheckAttributeNode(node, "name");
    // Unlike an element's, an attribute's targetNamespace applies to that attribute alone.
    std::string ns = Attr(node, "targetNamespace").empty() ? current : Attr(node, "targetNamespace");
    std::string name = Attr(node, "name");
    std::string text;
    bool isNull = false;
    bool found = GetTextValue(node, fields, Attr(node, "dataType"), &isNull, text);
    if (found) {
      // A password that cannot be protected leaves an empty attribute. The attribute is written in
      // any case, also when no value was found.
      if (!PasswordText(node, text)) text.clear();
    } else if (!service) {
      text = Attr(node, "default");
    }
    bool plain = ns.empty() || (!service && Attr(node, "form") == "unqualified");
    if (plain) {
      parent->setAttribute(DOMStr(name.c_str()), DOMStr(text.c_str()));
    } else {
      parent->setAttributeNS(DOMStr(ns.c_str()), DOMStr((Prefix(ns) + name).c_str()), DOMStr(text.c_str()));
    }
  }

  // Writes at most one alternative: the first element child whose name equals the selector. With
  // alternatives "email" and "phone", the value "phone" writes only the second; a value that
  // matches neither writes nothing.
  void ProcessChoice(DOMNode *node, const QZFieldValueList *fields, OutList *list, QZULong32 index,
                     int &counter, const std::string &ns, DOMElement *parent) {
    base.CheckElementNode(node, "choice");
    std::string fixed = service ? "" : Attr(node, "default");
    DOMNode *scan = FirstElementChild(node);
    // Without a default the selector has to come from a field, so the first child must be the
    // fieldMapping and the alternatives start after it.
    if (fixed.empty()) {
      base.CheckElementNode(scan, "fieldMapping");
      scan = NextElement(scan);
    }
    std::string selector;
    // The default applies only when no value is found. A NULL field counts as found here and
    // selects with an empty name.
    if (!GetTextValue(node, fields, "", nullptr, selector)) selector = fixed;
    base.CheckElementNode(scan, "element");
    for (; scan != nullptr; scan = NextElement(scan)) {
      if (QZXMLComplexEntry::LocalName(scan) != "element" || Attr(scan, "name") != selector) continue;
      // The copy keeps a targetNamespace of the chosen element from reaching the nodes after the
      // choice.
      std::string inner = ns;
      DOMElement *element = ProcessElement(scan, fields, inner, parent);
      if (DOMNode *first = FirstElementChild(scan)) ProcessNodes(first, fields, list, index, counter, inner, element);
      if (element->getParentNode() == nullptr) element->release();
      return;
    }
  }

  // Checks the number of entries against the entry element's limits, then runs the nodes after
  // form once per entry. Relies on form being the first element child.
  void ProcessFormMapping(DOMNode *node, OutList *nested, const std::string &ns, DOMElement *parent) {
    base.CheckElementNode(node, "formMapping");
    DOMNode *form = FirstElementChild(node);
    base.CheckElementNode(form, "form");
    DOMNode *entry = NextElement(form);
    QZULong32 greatest = 0xFFFFFFFFu;
    if (IsElem(entry) && QZXMLComplexEntry::LocalName(entry) == "element") {
      std::string least = Attr(entry, "minOccurs");
      // A missing minOccurs means 1, so a missing or empty nested list throws unless the mapping
      // says 0.
      QZULong32 minimum = least.empty() ? 1 : qz::xml::entries::UnsignedNumber(least);
      std::string most = Attr(entry, "maxOccurs");
      // A value that does not start with a digit, such as "unbounded", leaves the limit at the
      // largest 32-bit number.
      if (!most.empty() && most[0] >= '0' && most[0] <= '9') greatest = qz::xml::entries::UnsignedNumber(most);
      std::string name = Bracketed(Attr(entry, "name"));
      QZULong32 count = nested != nullptr ? nested->numItems : 0;
      if (count < minimum) throw QZXMLException(QZ_MSG_XML_TOO_FEW_ENTRIES, name.c_str());
      // The first formMapping is cut to the limit, later ones fail. With maxOccurs 2 and three
      // entries, the first writes two and an inner one throws.
      if (count > greatest && !firstFormMapping) throw QZXMLException(QZ_MSG_XML_TOO_MANY_ENTRIES, name.c_str());
    }
    if (nested == nullptr) return;
    // Cleared before the recursion below, so that nested formMapping nodes already count as later
    // ones.
    firstFormMapping = false;
    for (QZULong32 i = 0; i < nested->numItems && i < greatest; ++i) {
      // Each entry counts its own nested lists from zero.
      int counter = 0;
      ProcessNodes(NextElement(form), &Items(nested)[i].fieldList, nested, i, counter, ns,
                   parent);
    }
  }

  QZXMLComplexEntry &base;
  bool service;
  QZXMLValueInfoList *info;
  // Borrowed from the document that Build owns, so it is valid only while Build runs.
  DOMDocument *doc = nullptr;
  bool xsiType = false;
  bool firstFormMapping = true;
  std::vector<std::string> namespaces;
};

}  // namespace

template <typename Out, typename OutList>
static int WriteOutput(bool service, const char *mapping, OutList *results, QZXMLValueInfoList *info,
                       unsigned char prolog, char **result) {
  // Declared before the writer, which holds a reference to it.
  QZXMLComplexEntry base;
  DumpOutputFile("qzGetMapping.xml", mapping);
  ComplexOutputWriter<Out, OutList> writer(base, service, info);
  bool written = false;
  std::string text = writer.Build(mapping, results, prolog, &written);
  // Success without output: result is left as the caller set it, so the caller should set it to
  // null beforehand.
  if (!written) return 0;
  *result = qz::xml::entries::CopyText(text);
  if (*result == nullptr) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
  DumpOutputFile("qzGetOutput.xml", *result);
  return 0;
}

// On success the caller owns the text in result. The false selects the rules for gets: defaults
// and unqualified names are honoured, and the caller's name and password fill elements only.
int BuildComplexGetDocument(const char *mapping, QZComplexEntryGetOutList *results,
                            QZXMLValueInfoList *info, unsigned char prolog, char **result) {
  return WriteOutput<QZComplexEntryGetOut>(false, mapping, results, info, prolog, result);
}

// The true selects the rules for services: defaults and form are ignored, and the caller's name
// and password may fill attributes too.
int BuildComplexServiceDocument(const char *mapping, QZComplexEntryServiceOutList *results,
                                QZXMLValueInfoList *info, unsigned char prolog, char **result) {
  return WriteOutput<QZComplexEntryServiceOut>(true, mapping, results, info, prolog, result);
}
