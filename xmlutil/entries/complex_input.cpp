/*
 * The input walk of complex creates, sets and services: the input
 * document and the mapping document are walked side by side, one item
 * collected per entry, nested as the entries nest.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMNamedNodeMap.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/XMLString.hpp>

#include "base/qz_messages.h"
#include "core/local_text.h"
#include "core/qzfile.h"
#include "core/safe_reader.h"
#include "entries/complex_entry.h"
#include "entries/complex_output.h"
#include "entries/entry_document.h"
#include "runtime/regular_file.h"
#include "writer/element_builders.h"

// Parses both documents into DOM trees and moves one cursor through each, the mapping deciding
// what the input may hold next. Parse makes one step and hands special nodes to ParseFormMapping,
// ParseChoice or ParseAll, which call it again for the levels below. The cursors are references,
// so a callee's progress is seen by its caller. Values are taken by ProcessElementNode and
// ProcessAttributeNode and stored in the item of the entry being read. During the walk either
// `item` or `list` is set, not both: the list outside an entry, the item inside one. When the walk
// is done, the collected items are built into the caller's list.
XERCES_CPP_NAMESPACE_USE
using qz::xml::DOMStr;

namespace {

// Accepts null, so the walks can test a cursor that has run off the end of its siblings.
bool IsElem(const DOMNode *node) {
  return node != nullptr && node->getNodeType() == DOMNode::ELEMENT_NODE;
}

// Steps over white space, comments and other nodes between elements; null when there is no
// element. `node` itself must not be null.
DOMNode *FirstElementChild(const DOMNode *node) {
  DOMNode *child = node->getFirstChild();
  while (child != nullptr && !IsElem(child)) child = child->getNextSibling();
  return child;
}

DOMNode *NextElementNode(const DOMNode *node) {
  DOMNode *next = node->getNextSibling();
  while (next != nullptr && !IsElem(next)) next = next->getNextSibling();
  return next;
}

std::string Bracketed(const std::string &text) { return "<" + text + ">"; }

std::string Attr(const DOMNode *node, const char *name) {
  return QZXMLComplexEntry::GetAttributeValue(node, name);
}

/* The value of the first child node of an input element, with the
 * private-use characters mapped back to control characters; false when the
 * element has no child or its first child has no value. */
bool FirstChildValue(const DOMNode *input, std::string &text) {
  // One child is looked at and no more: <a>12<b/>34</a> gives "12", and <a><b/>x</a> gives false
  // because an element node has no value.
  const DOMNode *first = input->getFirstChild();
  if (first == nullptr || first->getNodeValue() == nullptr) return false;
  const XMLCh *value = first->getNodeValue();
  XMLCh *mapped = QZXMLHandlerUtils::ConvertSpecialControlChars(
      value, static_cast<int>(XMLString::stringLen(value)));
  char *bytes = qz::xml::Transcode(mapped != nullptr ? mapped : value);
  text = bytes != nullptr ? bytes : "";
  // The two buffers come from different allocators: the transcoded bytes go back through
  // XMLString::release, the mapped characters through free.
  XMLString::release(&bytes);
  std::free(mapped);
  return true;
}

/* An input attribute whose local name is "nil" and says so: "true" or
 * "1" (xsi:nil="false" is no nil). */
bool IsNil(const DOMNode *input) {
  // Null for a node that is no element, which the loop condition covers. The first attribute with
  // the local name "nil" decides, whatever its prefix.
  DOMNamedNodeMap *attributes = input->getAttributes();
  for (XMLSize_t k = 0; attributes != nullptr && k < attributes->getLength(); ++k) {
    DOMNode *attribute = attributes->item(k);
    if (QZXMLComplexEntry::LocalName(attribute) != "nil") continue;
    char *bytes = qz::xml::Transcode(attribute->getNodeValue());
    std::string value = bytes != nullptr ? bytes : "";
    XMLString::release(&bytes);
    return value == "true" || value == "1";
  }
  return false;
}

// Tests for presence alone; IsNil is the one that reads the value.
bool HasNilAttribute(const DOMNode *input) {
  DOMNamedNodeMap *attributes = input->getAttributes();
  for (XMLSize_t k = 0; attributes != nullptr && k < attributes->getLength(); ++k) {
    if (QZXMLComplexEntry::LocalName(attributes->item(k)) == "nil") return true;
  }
  return false;
}

QZXMLComplexItem &RequireItem(QZXMLComplexItem *item) {
  // A field can only be filled inside the entry of a form mapping.
  if (item == nullptr) {
    throw QZXMLException(QZ_MSG_XML_MAPPING_ELEMENT_UNEXPECTED, Bracketed("fieldMapping outside formMapping").c_str());
  }
  return *item;
}

// True when nothing of an attachment was given: no name, no size and no location. One of them is
// enough to keep the value.
bool EmptyAttachment(const QZValueStruct &value) {
  if (value.dataType != QZ_DATA_TYPE_ATTACH || value.u.attachVal == nullptr) return false;
  const QZAttachStruct &a = *value.u.attachVal;
  return (a.name == nullptr || a.name[0] == '\0') && a.origSize <= 0 && a.compSize == 0 &&
         a.loc.locType == 0;
}

// Turns parse errors into the exception the exported calls understand and ends the parse at the
// first one; warnings are passed over. The position is added to the message, as in "..., line: 3,
// column: 14".
class ThrowingErrors : public ErrorHandler {
 public:
  void warning(const SAXParseException &) override {}
  void error(const SAXParseException &e) override { Throw(e); }
  void fatalError(const SAXParseException &e) override { Throw(e); }
  void resetErrors() override {}

 private:
  [[noreturn]] static void Throw(const SAXParseException &e) {
    char *message = qz::xml::Transcode(e.getMessage());
    std::string text = std::string(message != nullptr ? message : "") + ", line: " +
                       std::to_string(e.getLineNumber()) + ", column: " +
                       std::to_string(e.getColumnNumber());
    // Released before the throw, since nothing after it runs; `text` already holds a copy.
    XMLString::release(&message);
    throw QZXMLException(QZ_MSG_XML_PARSE_FAILED, text.c_str());
  }
};

// A DOM document is given back with release(), not delete, hence the deleter of its own.
struct ReleaseDocument {
  void operator()(DOMDocument *document) const {
    if (document != nullptr) document->release();
  }
};
using OwnedDocument = std::unique_ptr<DOMDocument, ReleaseDocument>;

OwnedDocument ParseText(const char *text) {
  QZSafeDOMParser parser;
  ThrowingErrors errors;
  // Local names and the namespace lookup of qualified attributes depend on this.
  parser.setDoNamespaces(true);
  parser.setErrorHandler(&errors);
  parser.SetDepthLimit(kDeepestComplexDocument);
  const char *body = text != nullptr ? text : "";
  MemBufInputSource source(reinterpret_cast<const XMLByte *>(body), std::strlen(body), "", false);
  parser.parse(source);
  // The parser would destroy its document on leaving this function; adoptDocument hands the
  // ownership to the caller.
  return OwnedDocument(parser.adoptDocument());
}

/* Writes a document text for the dump; false on a failed write. A file
 * that cannot be made (or is a link) is skipped. The file may hold
 * passwords, so only the user may read it. */
bool DumpText(const char *fileName, const char *text) {
  // Nor is anything but a regular file (a FIFO would hold the call).
  int fd = qz::KeepRegularFile(
      open(fileName, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600));
  if (fd < 0) return true;
  // O_NONBLOCK was needed for the open alone. It is cleared so that the writes below wait for room
  // instead of failing.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  const char *body = text != nullptr ? text : "";
  size_t left = std::strlen(body);
  bool ok = true;
  // A write may take fewer bytes than asked for, so the rest is offered again until nothing is
  // left.
  while (left > 0) {
    ssize_t done = QZWriteNoSignal(fd, body, left);
    if (done <= 0) {
      ok = false;
      break;
    }
    body += done;
    left -= static_cast<size_t>(done);
  }
  // close stands first so that it also runs after a failed write; its own failure counts as a
  // failed write too.
  return close(fd) == 0 && ok;
}

}  // namespace

bool DumpOutputFile(const char *fileName, const char *text) {
  // One of the three variables is enough, and being set counts even with an empty value. With none
  // set the result is true, so callers see no failure.
  if (std::getenv("QZ_LOG_XML_PARSE") == nullptr && std::getenv("QZXMLLOG") == nullptr &&
      std::getenv("QZXMLLOGGING") == nullptr) {
    return true;
  }
  return DumpText(fileName, text);
}

void QZXMLComplexEntryCreateSet::DumpDocuments(const char *mappingFile, const char *inputFile,
                                               const char *mapping, const char *input) {
  if (std::getenv("QZ_LOG_XML_PARSE") == nullptr && std::getenv("QZXMLLOG") == nullptr &&
      std::getenv("QZXMLLOGGING") == nullptr) {
    return;
  }
  // The names are relative, so the files land in the working directory and replace those of the
  // previous call. A mapping that can't be written ends the call before the input is tried.
  if (!DumpText(mappingFile, mapping) || !DumpText(inputFile, input)) {
    throw QZXMLException(QZ_MSG_FILE_NOT_WRITTEN);
  }
}

void QZXMLComplexEntryCreateSet::GetComplexCreateList(const char *mapping, const char *input,
                                                      QZComplexEntryCreateList *list) {
  // Dumped ahead of parsing, so the texts are on disk even when one of them is refused.
  DumpDocuments("qzCreateMapping.xml", "qzCreateInput.xml", mapping, input);
  QZXMLComplexItemList items;
  ParseDocuments(input, mapping, items);
  items.BuildComplexCreateList(nullptr, list);
}

void QZXMLComplexEntryCreateSet::GetComplexSetList(const char *mapping, const char *input,
                                                   QZComplexEntrySetList *list) {
  DumpDocuments("qzSetMapping.xml", "qzSetInput.xml", mapping, input);
  // The items live in this function alone; a throw from the walk frees them before the caller's
  // list has been touched.
  QZXMLComplexItemList items;
  ParseDocuments(input, mapping, items);
  items.BuildComplexSetList(nullptr, list);
}

void QZXMLComplexEntryService::GetComplexServiceList(const char *mapping, const char *input,
                                                     QZComplexEntryServiceList *list) {
  DumpDocuments("qzServiceMapping.xml", "qzServiceInput.xml", mapping, input);
  // The walk is the same as for creates; the `service` flag set by the constructor selects the
  // other rules.
  QZXMLComplexItemList items;
  ParseDocuments(input, mapping, items);
  items.BuildComplexServiceList(nullptr, list);
}

void QZXMLComplexEntryCreateSet::ParseDocuments(const char *input, const char *mapping,
                                                QZXMLComplexItemList &list) {
  OwnedDocument inputDoc = ParseText(input);
  OwnedDocument mappingDoc = ParseText(mapping);
  if (inputDoc == nullptr || mappingDoc == nullptr || inputDoc->getDocumentElement() == nullptr ||
      mappingDoc->getDocumentElement() == nullptr) {
    throw QZXMLException(QZ_MSG_XML_TEXT_NOT_ALLOWED);
  }
  CheckElementNode(mappingDoc->getDocumentElement(), "qzDocMapping");
  // The mapping root is a mere wrapper: its first child element is set against the root of the
  // input, not against a child of it.
  DOMNode *m = FirstElementChild(mappingDoc->getDocumentElement());
  DOMNode *i = inputDoc->getDocumentElement();
  bool matched = false;
  // Runs at least once, so a mapping without content still reaches Parse, which refuses the input
  // root as unmapped. The null item and the list mark the level outside an entry.
  do {
    Parse(m, i, matched, nullptr, &list);
  } while (m != nullptr && i != nullptr);
}

void QZXMLComplexEntryCreateSet::Parse(DOMNode *&m, DOMNode *&i, bool &matched,
                                       QZXMLComplexItem *item, QZXMLComplexItemList *list) {
  // Nodes that are no elements are stepped over on either side, one per call, before anything is
  // compared. White space after the last mapped element therefore raises no error.
  if ((m != nullptr && !IsElem(m)) || (i != nullptr && !IsElem(i))) {
    if (m != nullptr && !IsElem(m)) m = m->getNextSibling();
    if (i != nullptr && !IsElem(i)) i = i->getNextSibling();
    return;
  }
  if (m == nullptr && i == nullptr) return;
  // Input is left while the mapping has ended at this level: the element is refused, not ignored.
  if (m == nullptr) throw QZXMLException(QZ_MSG_XML_INPUT_ELEMENT_UNMAPPED, Bracketed(LocalName(i)).c_str());
  std::string kind = LocalName(m);
  if (i == nullptr) {
    // An absent minOccurs reads as "" and so means required; just "0" makes a node optional. A
    // formMapping passes here without demand, so a form may have no entries.
    if (kind == "element" && Attr(m, "minOccurs") != "0") {
      throw QZXMLException(QZ_MSG_XML_MAPPED_ELEMENT_MISSING, Bracketed(Attr(m, "name")).c_str());
    }
    if (kind == "choice" && Attr(m, "minOccurs") != "0") {
      throw QZXMLException(QZ_MSG_XML_MAPPED_ELEMENT_MISSING, "<choice>");
    }
  } else if (kind == "element" && Attr(m, "name") == LocalName(i)) {
    // For creates and sets, a complex element that carries a nil attribute is skipped whole: both
    // cursors move on, nothing is stored, and `matched` keeps its value.
    if (!service && Attr(m, "nillable") != "false" && HasAttribute(m, "complexType") &&
        HasNilAttribute(i)) {
      i = i->getNextSibling();
      m = m->getNextSibling();
      return;
    }
    // Tells ParseFormMapping that the item it started stands for a real entry. It is set before
    // the descent, which may fill that item further.
    matched = true;
    ProcessElementNode(m, i, item);
    if (m->hasChildNodes() || i->hasChildNodes()) {
      if (Attr(m, "all") == "true") {
        ParseAll(m, i, matched, item, list);
      } else {
        // The children are walked with cursors of their own. The loop goes on until both are null,
        // so surplus input as well as missing mapped elements are found. fieldMapping and
        // attribute nodes fall through Parse without effect here, as ProcessElementNode has
        // already dealt with them.
        DOMNode *mc = m->getFirstChild();
        DOMNode *ic = i->getFirstChild();
        while (mc != nullptr || ic != nullptr) Parse(mc, ic, matched, item, list);
      }
    }
    // With the step at the end, one mapping node takes one input element. Repeated elements are
    // accepted only through the loop in ParseFormMapping.
    i = i->getNextSibling();
  } else if (kind == "choice") {
    ParseChoice(m, i, matched, item, list);
  } else if (kind == "formMapping") {
    // At the outer level entries go to the given list without a parent; inside an entry they go to
    // its nested list, with the current item as parent.
    if (list != nullptr) {
      ParseFormMapping(m, i, nullptr, list);
    } else {
      ParseFormMapping(m, i, item, RequireItem(item).nested.get());
    }
  } else if (kind == "element" && Attr(m, "minOccurs") != "0") {
    // A required element that differs from the input is missing. An optional one is passed over
    // while the input cursor stays, so the next mapping node is tried on the same element; the
    // order of the mapping thus binds the input.
    throw QZXMLException(QZ_MSG_XML_MAPPED_ELEMENT_MISSING, Bracketed(Attr(m, "name")).c_str());
  }
  if (m != nullptr) m = m->getNextSibling();
}

void QZXMLComplexEntryCreateSet::ParseFormMapping(DOMNode *formMapping, DOMNode *&i,
                                                  QZXMLComplexItem *parent,
                                                  QZXMLComplexItemList *list) {
  // A form mapping holds a `form` element with the ids, followed by the `element` that describes
  // one entry.
  DOMNode *form = FirstElementChild(formMapping);
  CheckElementNode(form, "form");
  CheckAttributeNode(form, "formName");
  CheckAttributeNode(form, "primaryKeyId");
  CheckAttributeNode(form, "foreignKeyId");
  // The cut bounds the memcpy below, which also copies the closing zero into formName.
  std::string name = Attr(form, "formName").substr(0, QZ_MAX_NAME_SIZE);
  std::string text = Attr(form, "primaryKeyId");
  // Defaults for empty ids: primary key 1, distinguishing key the same as the primary, foreign key
  // 0. With primaryKeyId "7" and no distinguishingKeyId, both become 7.
  QZInternalId primary = text.empty() ? 1 : static_cast<QZInternalId>(qz::xml::entries::UnsignedNumber(text));
  text = Attr(form, "distinguishingKeyId");
  QZInternalId distinguishing =
      text.empty() ? primary : static_cast<QZInternalId>(qz::xml::entries::UnsignedNumber(text));
  text = Attr(form, "foreignKeyId");
  QZInternalId foreign = text.empty() ? 0 : static_cast<QZInternalId>(qz::xml::entries::UnsignedNumber(text));
  DOMNode *entry = NextElementNode(form);
  CheckElementNode(entry, "element");
  std::string entryName = Attr(entry, "name");

  // Begins an item with the data shared by every entry of this form. `name`, the ids and `parent`
  // are read once and reused for each repetition.
  auto start = [&]() {
    QZXMLComplexItem *item = list->GetNewNode();
    std::memcpy(item->formName, name.c_str(), name.size() + 1);
    item->primaryKeyId = primary;
    item->distinguishingKeyId = distinguishing;
    item->foreignKeyId = foreign;
    item->parent = parent;
    return item;
  };
  QZXMLComplexItem *item = start();
  bool matched = false;
  DOMNode *m = entry;
  // Each round sets the mapping from `entry` onwards against the input. For an entry named a that
  // ends its form mapping, the input <a/><a/><b/> gives two items: after the first, the cursor is
  // on an a again, so a new item starts and `m` goes back to `entry`; then <b/> ends the loop and
  // stays in `i` for the caller.
  for (;;) {
    Parse(m, i, matched, item, nullptr);
    if (m == nullptr && i == nullptr) break;
    if (m != nullptr) continue;
    if (!IsElem(i) || LocalName(i) != entryName) break;
    item = start();
    m = entry;
  }
  // No entry of this form here: only the item started for it goes; the
  // items other forms put into the list stay.
  if (!matched) list->EmptyLastNode();
}

void QZXMLComplexEntryCreateSet::ParseChoice(DOMNode *choice, DOMNode *&i, bool &matched,
                                             QZXMLComplexItem *item, QZXMLComplexItemList *list) {
  DOMNode *ch = FirstElementChild(choice);
  // Service documents ignore a choice's default. For the others, a choice without one must begin
  // with the field that records which element was chosen.
  std::string fixed = service ? "" : Attr(choice, "default");
  if (fixed.empty()) CheckElementNode(ch, "fieldMapping");
  std::vector<QZInternalId> fields;
  std::string inputName = i != nullptr ? LocalName(i) : "";
  for (; ch != nullptr; ch = NextElementNode(ch)) {
    std::string kind = LocalName(ch);
    // The search stops at the element the input uses, so only fieldMapping nodes ahead of it are
    // collected.
    if (kind == "element" && Attr(ch, "name") == inputName) break;
    if (kind == "fieldMapping") {
      QZInternalId id = 0;
      FIELDPART part = FIELDPART_WHOLE;
      GetFieldMappingNodeInfo(ch, &id, &part, nullptr);
      fields.push_back(id);
    }
  }
  if (ch == nullptr) {
    if (Attr(choice, "minOccurs") == "0") return;  // nothing of the choice, nothing recorded
    throw QZXMLException(QZ_MSG_XML_MAPPED_ELEMENT_MISSING, "<choice>");
  }
  QZFieldValueStruct *last = nullptr;
  // Each collected field gets a new value, and the last one receives the name of the chosen
  // element. With field 5 ahead of the elements a and b, the input <b> stores "b" in field 5. A
  // choice with a default adds the fields but stores no name.
  for (QZInternalId id : fields) last = RequireItem(item).FieldValue(id, false);
  if (fixed.empty() && last != nullptr) {
    ConvertXMLStringToValue(inputName, "string", FIELDPART_WHOLE, 0, nullptr, &last->value);
  }
  // Reads the chosen element like any other. It advances `i` for the caller, while the step past
  // the choice itself is left to the calling Parse.
  Parse(ch, i, matched, item, list);
}

// Matches children by name in whatever order they come. With a and b mapped, the input
// <b/><a/><b/> gives a the second child and b the first; the third stays unused and is refused as
// unmapped.
void QZXMLComplexEntryCreateSet::ParseAll(DOMNode *element, DOMNode *input, bool &matched,
                                          QZXMLComplexItem *item, QZXMLComplexItemList *list) {
  std::vector<DOMNode *> children;
  for (DOMNode *c = input->getFirstChild(); c != nullptr; c = c->getNextSibling()) {
    if (IsElem(c)) children.push_back(c);
  }
  std::vector<bool> used(children.size(), false);
  for (DOMNode *n = FirstElementChild(element); n != nullptr; n = NextElementNode(n)) {
    CheckAttributeNode(n, "name");
    std::string name = Attr(n, "name");
    size_t k = 0;
    while (k < children.size() && LocalName(children[k]) != name) ++k;
    if (k < children.size()) {
      // Parse moves the cursors it is given, so it gets copies: the loop still needs `n` to find
      // the next mapping node.
      DOMNode *mc = n;
      DOMNode *ic = children[k];
      Parse(mc, ic, matched, item, list);
      used[k] = true;
    } else if (Attr(n, "minOccurs") != "0") {
      throw QZXMLException(QZ_MSG_XML_MAPPED_ELEMENT_MISSING, Bracketed(name).c_str());
    }
  }
  for (size_t k = 0; k < children.size(); ++k) {
    if (!used[k]) throw QZXMLException(QZ_MSG_XML_INPUT_ELEMENT_UNMAPPED, Bracketed(LocalName(children[k])).c_str());
  }
}

void QZXMLComplexEntryCreateSet::ProcessElementNode(DOMNode *m, DOMNode *i, QZXMLComplexItem *item) {
  std::string dataType = Attr(m, "dataType");
  std::string fixed = Attr(m, "default");
  std::string x;
  bool hasValue = FirstChildValue(i, x);
  // In creates and sets, a mapping element without children but with a default demands that exact
  // text: for the default "1.0", <v>2.0</v> is refused and an empty <v/> passes.
  if (!service && !m->hasChildNodes() && !fixed.empty() && hasValue && x != fixed) {
    throw QZXMLException(QZ_MSG_XML_FIXED_TEXT_DIFFERS, Bracketed(fixed.substr(0, 254)).c_str());
  }
  for (DOMNode *c = m->getFirstChild(); c != nullptr; c = c->getNextSibling()) {
    std::string kind = IsElem(c) ? LocalName(c) : "";
    if (kind == "fieldMapping") {
      QZInternalId id = 0;
      FIELDPART part = FIELDPART_WHOLE;
      std::string defaultName;
      GetFieldMappingNodeInfo(c, &id, &part, &defaultName);
      // The parts of one value come from separate mapping nodes, such as the amount and the code
      // of a currency, so a part reuses the field value already in the item. A whole value adds a
      // new one.
      QZFieldValueStruct *field = RequireItem(item).FieldValue(id, part != FIELDPART_WHOLE);
      field->fieldId = id;
      std::string text;
      bool hasText = FirstChildValue(i, text) && !text.empty();
      // The default stands in for an empty element, but not for one marked nil, which asks for no
      // value.
      if (!hasText && !IsNil(i) && !fixed.empty()) {
        text = fixed;
        hasText = true;
      }
      // The field was added above, so an empty element still puts its field into the list, without
      // a converted text.
      if (!hasText) continue;
      ConvertXMLStringToValue(text, dataType, part, id, defaultName.c_str(), &field->value,
                              Attr(m, "Type"));
      // For creates and sets an attachment with nothing in it gives up its contents, while the
      // field stays in the list.
      if (!service && EmptyAttachment(field->value)) FreeQZValueStruct(&field->value, 0);
    } else if (kind == "attribute") {
      ProcessAttributeNode(c, i, item);
    }
  }
}

void QZXMLComplexEntryCreateSet::ProcessAttributeNode(DOMNode *a, DOMNode *i, QZXMLComplexItem *item) {
  CheckAttributeNode(a, "name");
  std::string name = Attr(a, "name");
  std::string dataType = Attr(a, "dataType");
  // The cast relies on Parse, which comes here with elements only.
  const DOMElement *input = static_cast<const DOMElement *>(i);
  // A qualified attribute is looked up by namespace and local name in creates and sets; in all
  // other cases the name must match as written in the input.
  const DOMAttr *attribute =
      !service && Attr(a, "form") == "qualified"
          ? input->getAttributeNodeNS(DOMStr(Attr(a, "targetNamespace").c_str()), DOMStr(name.c_str()))
          : input->getAttributeNode(DOMStr(name.c_str()));
  for (DOMNode *c = a->getFirstChild(); c != nullptr; c = c->getNextSibling()) {
    if (!IsElem(c) || LocalName(c) != "fieldMapping") continue;
    if (attribute == nullptr && Attr(a, "use") == "required") {
      throw QZXMLException(QZ_MSG_XML_INPUT_ATTRIBUTE_MISSING, Bracketed(name).c_str());
    }
    // An absent attribute without a default adds no field at all, unlike an empty element, whose
    // field is listed.
    if (attribute == nullptr && !HasAttribute(a, "default")) break;
    QZInternalId id = 0;
    FIELDPART part = FIELDPART_WHOLE;
    std::string defaultName;
    GetFieldMappingNodeInfo(c, &id, &part, &defaultName);
    QZFieldValueStruct *field = RequireItem(item).FieldValue(id, part != FIELDPART_WHOLE);
    field->fieldId = id;
    std::string text;
    // The default is for an absent attribute. One that is present but empty keeps its empty text,
    // so its field is added and nothing is converted.
    if (attribute != nullptr) {
      XMLCh *mapped = ConvertSpecialControlChars(attribute->getValue(),
                                                 static_cast<int>(XMLString::stringLen(attribute->getValue())));
      char *bytes = qz::xml::Transcode(mapped != nullptr ? mapped : attribute->getValue());
      text = bytes != nullptr ? bytes : "";
      XMLString::release(&bytes);
      std::free(mapped);
    } else {
      text = Attr(a, "default");
    }
    if (!text.empty()) {
      ConvertXMLStringToValue(text, dataType, part, id, defaultName.c_str(), &field->value, Attr(a, "Type"));
    }
  }
}

void QZXMLComplexEntryCreateSet::GetFieldMappingNodeInfo(DOMNode *c, QZInternalId *id, FIELDPART *part,
                                                         std::string *defaultAttachName) {
  *part = FIELDPART_WHOLE;
  std::string text = Attr(c, "qzFieldId");
  // Without qzFieldId the caller's value stays, which is 0 at each call here.
  if (!text.empty()) *id = static_cast<QZInternalId>(qz::xml::entries::UnsignedNumber(text));
  text = Attr(c, "qzFieldPart");
  if (!text.empty()) ConvertFieldPartFromString(text, part);
  // ParseChoice passes null, as it needs no attachment name.
  if (defaultAttachName != nullptr) *defaultAttachName = Attr(c, "defaultAttachName");
}
