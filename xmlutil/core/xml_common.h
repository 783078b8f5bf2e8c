/*
 * Constants and the exception of the XML library's reader framework.
 *
 * Handlers report bad input by throwing QZXMLException by value; the
 * exported entry points catch it and add (error, number, message) to the
 * caller's status list. Nothing thrown here ever reaches a C caller.
 */
#ifndef QZXML_CORE_XML_COMMON_H
#define QZXML_CORE_XML_COMMON_H

#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/sax/Locator.hpp>

#include "base/qz_messages.h"
#include "qzxml.h"

#define QZXML_TAG_HASHTABLE_SIZE 719
#define QZXML_MAX_ELEMENT_RECUSION 128
/* The deepest element of a document the readers can take: each handler is
 * opened by an element and spans at most two ("and" and its "left"), and
 * a text element of the innermost one adds one more. Bounds the nesting of
 * a text before anything but the readers walks it. */
#define QZXML_MAX_ELEMENT_DEPTH (2 * QZXML_MAX_ELEMENT_RECUSION + 2)
/* The most attributes one element of a document may carry: far more than
 * any element the readers know takes, and few enough that the parts that
 * keep an element's attributes in a list searched on each insertion (the
 * DOM's attribute map, the transformer's attribute lists) stay linear in
 * the size of the document. Every reader refuses an element with more. */
#define QZXML_MAX_ELEMENT_ATTRIBUTES 256
#define QZXML_UNICODE_PRIVATE_USE_OFFSET 0xF8DF
/* Structure item type that asks for every object of an application block. */
#define QZXML_APPLICATION_ITEM 0x40000010u

using XERCES_CPP_NAMESPACE::Locator;

class QZXMLException {
 public:
  explicit QZXMLException(int number);
  QZXMLException(int number, char **text, const Locator **locator);
  QZXMLException(int number, char *text, const Locator **locator);
  QZXMLException(int number, const Locator **locator);
  QZXMLException(int number, const XMLCh *domText);
  QZXMLException(int number, const char *text);
  virtual ~QZXMLException() = default;

  int GetErrorNumber() const { return errorNumber; }
  char *GetErrorMsg() { return message; }

 private:
  void Format(const char *format, ...) __attribute__((format(printf, 2, 3)));

  int errorNumber;
  char message[256];
};

/* The text of a DOM exception code; "" for a code outside 1..15. */
QZ_EXPORT const char *GetDOMExceptionErrorText(int code);

#endif
