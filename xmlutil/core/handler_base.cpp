/*
 * The handler stack's bounds and the base handler's common refusals.
 */
#include "core/handler_base.h"

void QZXMLHandlerStack::Push(QZXMLBaseHandler *handler) {
  if (top + 1 >= QZXML_MAX_ELEMENT_RECUSION) {
    // Nesting deeper than the stack: refuse the element that would need
    // one more slot.
    throw QZXMLException(QZ_MSG_XML_UNEXPECTED_ELEMENT, elementName, locator);
  }
  items[++top] = handler;
}

void QZXMLHandlerStack::Pop() {
  if (top < 0) throw QZXMLException(QZ_MSG_XML_UNEXPECTED_ELEMENT, elementName, locator);
  items[top--] = nullptr;
}

void QZXMLBaseHandler::ThrowUnexpectedElement() const {
  throw QZXMLException(QZ_MSG_XML_UNEXPECTED_ELEMENT, currentElementName, documentLocator);
}

void QZXMLBaseHandler::ThrowTextNotAllowed() const {
  throw QZXMLException(QZ_MSG_XML_TEXT_NOT_ALLOWED, documentLocator);
}
