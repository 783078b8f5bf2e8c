/*
 * QZXMLDocumentParser: dispatch of the SAX events to the handler stack.
 */
#include "core/document_parser.h"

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
      namesHandler(&handlerInfo),
      getInHandler(&handlerInfo),
      optionsHandler(&handlerInfo) {
  handlerStack.Init();
  handlerStack.locator = &documentLocator;
  handlerStack.elementName = &currentElementName;
}

void QZXMLDocumentParser::InitObjectNameParsing(QZObjectInfoList *objects, QZStatusList *status) {
  parseMode = kNamesOnly;
  objectInfoList = objects;
  objectInfoList->numItems = 0;
  objectInfoList->objectInfoList = nullptr;
  statusList = status;
}

void QZXMLDocumentParser::InitObjectDefnParsing(QZStructItemList *requested, char *prolog,
                                                QZStatusList *status) {
  parseMode = kDefinitions;
  requestedObjects = requested;
  statusList = status;
  mbstrncpy(documentProlog, prolog != nullptr ? prolog : "", sizeof(documentProlog) - 1);
  documentProlog[sizeof(documentProlog) - 1] = '\0';
}

void QZXMLDocumentParser::InitComplexEntryGetParsing(QZComplexEntryGetIn *request, int *flag,
                                                     QZStatusList *status) {
  parseMode = kComplexGet;
  getInRecord = request;
  getInFlag = flag;
  statusList = status;
}

void QZXMLDocumentParser::InitComplexEntryOptionsParsing(QZComplexEntryOptions *options,
                                                         QZStatusList *status) {
  parseMode = kComplexOptions;
  optionsRecord = options;
  statusList = status;
}

QZXMLObjectList *QZXMLDocumentParser::GetObjectList() {
  QZXMLObjectList *list = objectList;
  objectList = nullptr;
  return list;
}

void QZXMLDocumentParser::startDocument() {
  handlerStack.Init();
  switch (parseMode) {
    case kNamesOnly:
      namesHandler.Init(objectInfoList);
      handlerStack.Push(&namesHandler);
      break;
    case kDefinitions:
      rootHandler.Init(&objectList);
      handlerStack.Push(&rootHandler);
      break;
    case kComplexGet:
      getInHandler.Init(getInRecord, getInFlag);
      handlerStack.Push(&getInHandler);
      break;
    case kComplexOptions:
      optionsHandler.Init(optionsRecord);
      handlerStack.Push(&optionsHandler);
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
  documentLocator = locator;
}

int QZXMLDocumentParser::TagOf(const XMLCh *qname) {
  currentElementName = nameText.Convert(qname);
  return gTagHash.Get(currentElementName);
}

void QZXMLDocumentParser::startElement(const XMLCh *const, const XMLCh *const,
                                       const XMLCh *const qname, const Attributes &attributes) {
  int tag = TagOf(qname);
  NameGuard guard{currentElementName};
  QZXMLBaseHandler *top = handlerStack.GetStackTop();
  if (top == nullptr) throw QZXMLException(QZ_MSG_XML_UNEXPECTED_ELEMENT, &currentElementName, &documentLocator);
  top->PreProcess(tag);
  handlerStack.GetStackTop()->StartElement(tag, &attributes);
}

void QZXMLDocumentParser::endElement(const XMLCh *const, const XMLCh *const,
                                     const XMLCh *const qname) {
  int tag = TagOf(qname);
  NameGuard guard{currentElementName};
  QZXMLBaseHandler *top = handlerStack.GetStackTop();
  if (top == nullptr) throw QZXMLException(QZ_MSG_XML_UNEXPECTED_ELEMENT, &currentElementName, &documentLocator);
  top->EndElement(tag);
  // The root handler pops itself at </root>; nothing is left to tell then.
  if (QZXMLBaseHandler *now = handlerStack.GetStackTop()) now->PostProcess(tag);
}

void QZXMLDocumentParser::characters(const XMLCh *const chars, const XMLSize_t length) {
  QZXMLBaseHandler *top = handlerStack.GetStackTop();
  if (top == nullptr || length == 0) return;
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
