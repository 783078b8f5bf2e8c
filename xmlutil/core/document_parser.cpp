/*
 * QZXMLDocumentParser: dispatch of the SAX events to the handler stack.
 */
#include "core/document_parser.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/XMLString.hpp>

#include "core/local_text.h"
#include "core/safe_reader.h"
#include "core/tag_hash.h"
#include "qzapi_status.h"
#include "runtime/codeset.h"

XERCES_CPP_NAMESPACE_USE

namespace {

/* An element's attributes without the one at `skip`. */
class AttributesWithout : public Attributes {
 public:
  AttributesWithout(const Attributes &all, XMLSize_t skip) : all(all), skip(skip) {}

  XMLSize_t getLength() const override { return all.getLength() - 1; }
  const XMLCh *getURI(const XMLSize_t index) const override { return all.getURI(At(index)); }
  const XMLCh *getLocalName(const XMLSize_t index) const override {
    return all.getLocalName(At(index));
  }
  const XMLCh *getQName(const XMLSize_t index) const override { return all.getQName(At(index)); }
  const XMLCh *getType(const XMLSize_t index) const override { return all.getType(At(index)); }
  const XMLCh *getValue(const XMLSize_t index) const override { return all.getValue(At(index)); }
  bool getIndex(const XMLCh *const uri, const XMLCh *const localPart,
                XMLSize_t &index) const override {
    return Own(all.getIndex(uri, localPart), index);
  }
  int getIndex(const XMLCh *const uri, const XMLCh *const localPart) const override {
    XMLSize_t index;
    return Own(all.getIndex(uri, localPart), index) ? static_cast<int>(index) : -1;
  }
  bool getIndex(const XMLCh *const qName, XMLSize_t &index) const override {
    return Own(all.getIndex(qName), index);
  }
  int getIndex(const XMLCh *const qName) const override {
    XMLSize_t index;
    return Own(all.getIndex(qName), index) ? static_cast<int>(index) : -1;
  }
  const XMLCh *getType(const XMLCh *const uri, const XMLCh *const localPart) const override {
    int index = getIndex(uri, localPart);
    return index < 0 ? nullptr : getType(static_cast<XMLSize_t>(index));
  }
  const XMLCh *getType(const XMLCh *const qName) const override {
    int index = getIndex(qName);
    return index < 0 ? nullptr : getType(static_cast<XMLSize_t>(index));
  }
  const XMLCh *getValue(const XMLCh *const uri, const XMLCh *const localPart) const override {
    int index = getIndex(uri, localPart);
    return index < 0 ? nullptr : getValue(static_cast<XMLSize_t>(index));
  }
  const XMLCh *getValue(const XMLCh *const qName) const override {
    int index = getIndex(qName);
    return index < 0 ? nullptr : getValue(static_cast<XMLSize_t>(index));
  }

 private:
  XMLSize_t At(XMLSize_t index) const { return index < skip ? index : index + 1; }
  /* An index of the whole list as one of this list. */
  bool Own(int whole, XMLSize_t &index) const {
    if (whole < 0 || static_cast<XMLSize_t>(whole) == skip) return false;
    index = static_cast<XMLSize_t>(whole) < skip ? whole : whole - 1;
    return true;
  }

  const Attributes &all;
  XMLSize_t skip;
};

const XMLCh kAddedAttribute[] = u"qzMappingAdded";

/* Clears the current element name on every way out of an event. */
struct NameGuard {
  char *&current;
  ~NameGuard() { current = nullptr; }
};

}  // namespace

QZXMLDocumentParser::QZXMLDocumentParser()
    : handlerInfo(&handlerStack, &requestedObjects, &documentLocator, &currentElementName,
                  documentProlog),
      rootHandler(&handlerInfo),
      namesHandler(&handlerInfo) {
  handlerStack.Init();
  handlerStack.locator = &documentLocator;
  handlerStack.elementName = &currentElementName;
}

void QZXMLDocumentParser::InitObjectNameParsing(QZObjectInfoList *objects, QZStatusList *status) {
  UseSourcePositions(nullptr);
  parseMode = kNamesOnly;
  objectInfoList = objects;
  objectInfoList->numItems = 0;
  objectInfoList->objectInfoList = nullptr;
  statusList = status;
}

void QZXMLDocumentParser::InitObjectDefnParsing(QZStructItemList *requested, char *prolog,
                                                QZStatusList *status) {
  UseSourcePositions(nullptr);
  parseMode = kDefinitions;
  requestedObjects = requested;
  statusList = status;
  mbstrncpy(documentProlog, prolog != nullptr ? prolog : "", sizeof(documentProlog) - 1);
  documentProlog[sizeof(documentProlog) - 1] = '\0';
}

void QZXMLDocumentParser::InitHandlerParsing(QZXMLBaseHandler *handler, QZStatusList *status) {
  UseSourcePositions(nullptr);
  parseMode = kGivenHandler;
  givenHandler = handler;
  statusList = status;
}

void QZXMLDocumentParser::UseSourcePositions(const qz::xml::SourcePositions *positions) {
  sourcePositions = positions;
  nextSourceElement = 0;
  openSourceElements.clear();
  sourceLocator.placed = false;
}

bool QZXMLDocumentParser::EnterSourceElement(const Attributes &attributes, XMLSize_t *markerIndex) {
  int marker = attributes.getIndex(kAddedAttribute);
  if (marker >= 0 &&
      sourcePositions->marker == attributes.getValue(static_cast<XMLSize_t>(marker))) {
    *markerIndex = static_cast<XMLSize_t>(marker);
    openSourceElements.push_back(-1);
    return false;
  }
  size_t index = nextSourceElement++;
  openSourceElements.push_back(static_cast<long>(index));
  sourceLocator.placed = index < sourcePositions->elements.size();
  if (sourceLocator.placed) {
    sourceLocator.line = sourcePositions->elements[index].startLine;
    sourceLocator.column = sourcePositions->elements[index].startColumn;
  }
  return true;
}

void QZXMLDocumentParser::LeaveSourceElement() {
  if (openSourceElements.empty()) return;
  long index = openSourceElements.back();
  openSourceElements.pop_back();
  if (index < 0) return;  // an added element leaves the place where it was
  sourceLocator.placed = static_cast<size_t>(index) < sourcePositions->elements.size();
  if (sourceLocator.placed) {
    sourceLocator.line = sourcePositions->elements[index].endLine;
    sourceLocator.column = sourcePositions->elements[index].endColumn;
  }
}

QZXMLObjectList *QZXMLDocumentParser::GetObjectList() {
  QZXMLObjectList *list = objectList;
  objectList = nullptr;
  return list;
}

void QZXMLDocumentParser::startDocument() {
  handlerStack.Init();
  openElements = 0;
  // The reader's texts of element names are its own per document.
  for (KnownName &known : knownNames) known.qname = nullptr;
  knownNameText.clear();
  switch (parseMode) {
    case kNamesOnly:
      namesHandler.Init(objectInfoList);
      handlerStack.Push(&namesHandler);
      break;
    case kDefinitions:
      rootHandler.Init(&objectList);
      handlerStack.Push(&rootHandler);
      break;
    case kGivenHandler:
      handlerStack.Push(givenHandler);
      break;
    default:
      throw QZXMLException(QZ_MSG_XML_TEXT_NOT_ALLOWED);
  }
}

void QZXMLDocumentParser::endDocument() {
  statusList = nullptr;
  parseMode = kNone;
}

void QZXMLDocumentParser::setDocumentLocator(const Locator *const locator) {
  if (sourcePositions == nullptr) {
    documentLocator = locator;
    return;
  }
  sourceLocator.inner = locator;
  documentLocator = &sourceLocator;
}

inline int QZXMLDocumentParser::TagOf(const XMLCh *qname) {
  auto at = reinterpret_cast<uintptr_t>(qname);
  size_t slot = ((at >> 4) ^ (at >> 11)) % kKnownNames;
  KnownName *known = &knownNames[slot];
  if (known->qname != qname) known = Learn(slot, qname);
  currentElementName = knownNameText.data() + known->nameAt;
  return known->tag;
}

QZXMLDocumentParser::KnownName *QZXMLDocumentParser::Learn(size_t slot, const XMLCh *qname) {
  // The name may stand in one of the next slots, where it went when its
  // own was taken; a name not met yet takes the first free one of them,
  // else its own slot, so that two names sharing a slot do not keep
  // pushing each other out.
  KnownName *free = nullptr;
  for (size_t probe = 1; probe < kNameProbes; ++probe) {
    KnownName &next = knownNames[(slot + probe) % kKnownNames];
    if (next.qname == qname) return &next;
    if (next.qname == nullptr && free == nullptr) free = &next;
  }
  KnownName *known = knownNames[slot].qname == nullptr || free == nullptr ? &knownNames[slot] : free;
  const char *name = nameText.Convert(qname);
  size_t length = std::strlen(name);
  if (knownNameText.size() + length + 1 > kKnownNameText) {
    // Names pushing each other out without end: all are learned anew.
    for (KnownName &each : knownNames) each.qname = nullptr;
    knownNameText.clear();
  }
  known->qname = qname;
  known->tag = gTagHash.Get(name);
  known->nameAt = static_cast<uint32_t>(knownNameText.size());
  knownNameText.insert(knownNameText.end(), name, name + length + 1);
  return known;
}

void QZXMLDocumentParser::startElement(const XMLCh *const, const XMLCh *const,
                                       const XMLCh *const qname, const Attributes &attributes) {
  int tag = TagOf(qname);
  NameGuard guard{currentElementName};
  // No reader goes deeper, and the reader keeps a record per open element:
  // a deeper element, or one with more attributes than any reader takes,
  // ends the parse before the rest is read. A text mapped up was bounded
  // so in the caller's own lines before the mapping.
  if ((++openElements > QZXML_MAX_ELEMENT_DEPTH ||
       attributes.getLength() > QZXML_MAX_ELEMENT_ATTRIBUTES) &&
      sourcePositions == nullptr) {
    RefuseElement(attributes);
  }
  // An element the mapping added is read without the marker it carries.
  XMLSize_t marker = 0;
  bool added = sourcePositions != nullptr && !EnterSourceElement(attributes, &marker);
  AttributesWithout unmarked(attributes, marker);
  const Attributes *given = added ? &unmarked : &attributes;
  QZXMLBaseHandler *top = handlerStack.GetStackTop();
  if (top == nullptr) throw QZXMLException(QZ_MSG_XML_UNEXPECTED_ELEMENT, &currentElementName, &documentLocator);
  top->PreProcess(tag);
  handlerStack.GetStackTop()->StartElement(tag, given);
}

void QZXMLDocumentParser::RefuseElement(const Attributes &attributes) {
  if (openElements > QZXML_MAX_ELEMENT_DEPTH) {
    throw QZXMLException(QZ_MSG_XML_UNEXPECTED_ELEMENT, &currentElementName, &documentLocator);
  }
  char *name = nameText.Convert(attributes.getQName(QZXML_MAX_ELEMENT_ATTRIBUTES));
  throw QZXMLException(QZ_MSG_XML_UNEXPECTED_ATTRIBUTE, name, &documentLocator);
}

void QZXMLDocumentParser::endElement(const XMLCh *const, const XMLCh *const,
                                     const XMLCh *const qname) {
  int tag = TagOf(qname);
  NameGuard guard{currentElementName};
  --openElements;
  if (sourcePositions != nullptr) LeaveSourceElement();
  QZXMLBaseHandler *top = handlerStack.GetStackTop();
  if (top == nullptr) throw QZXMLException(QZ_MSG_XML_UNEXPECTED_ELEMENT, &currentElementName, &documentLocator);
  top->EndElement(tag);
  // The root handler pops itself at </root>; nothing is left to tell then.
  if (QZXMLBaseHandler *now = handlerStack.GetStackTop()) now->PostProcess(tag);
}

void QZXMLDocumentParser::characters(const XMLCh *const chars, const XMLSize_t length) {
  QZXMLBaseHandler *top = handlerStack.GetStackTop();
  // Most text events are the white space between elements, which most
  // handlers drop: such text is not converted.
  if (top == nullptr || length == 0 || top->DropsText()) return;
  if (length > static_cast<XMLSize_t>(INT32_MAX) / 3) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
  // ASCII text holds no private-use character: the common case in one pass.
  if (char *ascii = characterText.Ascii(chars, length)) {
    top->Characters(ascii, static_cast<unsigned int>(length));
    return;
  }
  std::unique_ptr<XMLCh, decltype(&std::free)> mapped(
      ConvertSpecialControlChars(chars, static_cast<int>(length)), &std::free);
  char *text = characterText.Convert(mapped != nullptr ? mapped.get() : chars, length);
  // The count is of the converted bytes, not of the 16-bit characters.
  top->Characters(text, static_cast<unsigned int>(std::strlen(text)));
}

void QZXMLDocumentParser::Report(const SAXParseException &exception, QZULong32 type) {
  if (statusList == nullptr) return;
  QZGNString text(QZGN_BLOCK_SMALL);
  char *message = qz::xml::Transcode(exception.getMessage());
  text += message;
  XMLString::release(&message);
  char position[64];
  snprintf(position, sizeof(position), ", line: %d, column: %d",
           static_cast<int>(exception.getLineNumber()), static_cast<int>(exception.getColumnNumber()));
  text += position;
  QZAddErrorMessage(statusList, type, QZ_MSG_XML_PARSE_FAILED, text);
}

void QZXMLDocumentParser::error(const SAXParseException &exception) {
  Report(exception, QZ_MESSAGE_TYPE_ERROR);
}

void QZXMLDocumentParser::fatalError(const SAXParseException &exception) {
  Report(exception, QZ_MESSAGE_TYPE_ERROR);
}

void QZXMLDocumentParser::warning(const SAXParseException &exception) {
  Report(exception, QZ_MESSAGE_TYPE_WARNING);
}

void QZXMLDocumentParser::startDTD(const XMLCh *const, const XMLCh *const, const XMLCh *const) {
  char text[256];
  int line = documentLocator != nullptr ? static_cast<int>(documentLocator->getLineNumber()) : 0;
  int column = documentLocator != nullptr ? static_cast<int>(documentLocator->getColumnNumber()) : 0;
  snprintf(text, sizeof(text), "%s, line: %d, column: %d", qz::xml::kDoctypeRefused, line, column);
  throw QZXMLException(QZ_MSG_XML_PARSE_FAILED, text);
}
