/*
 * QZXMLException: the message texts of its constructors, and the texts of
 * the DOM exception codes.
 */
#include "core/local_text.h"
#include "core/xml_common.h"

#include <cstdarg>
#include <cstdio>

#include <xercesc/util/XMLString.hpp>

using XERCES_CPP_NAMESPACE::XMLString;

// Constructors that build a text come through here, so the bounds of the fixed buffer are kept in
// one place. vsnprintf is given 255 of the 256 bytes and ends the text itself, which leaves room
// for 254 characters; a longer text is cut there.
void QZXMLException::Format(const char *format, ...) {
  va_list args;
  va_start(args, format);
  vsnprintf(message, sizeof(message) - 1, format, args);
  va_end(args);
  message[sizeof(message) - 1] = '\0';
}

QZXMLException::QZXMLException(int number) : errorNumber(number), message{} {}

QZXMLException::QZXMLException(int number, char **text, const Locator **locator)
    : errorNumber(number), message{} {
  // The locator comes by address, so either level may be null. Without one the message stays the
  // empty string of the initializer, the text is left out as well, and the error number is all the
  // exception carries.
  if (locator == nullptr || *locator == nullptr) return;
  const char *shown = (text != nullptr && *text != nullptr) ? *text : "";
  Format("%s, line: %d, column %d", shown, static_cast<int>((*locator)->getLineNumber()),
         static_cast<int>((*locator)->getColumnNumber()));
}

QZXMLException::QZXMLException(int number, char *text, const Locator **locator)
    : errorNumber(number), message{} {
  if (locator == nullptr || *locator == nullptr) return;
  Format("%s, line: %d, column %d", text != nullptr ? text : "",
         static_cast<int>((*locator)->getLineNumber()),
         static_cast<int>((*locator)->getColumnNumber()));
}

QZXMLException::QZXMLException(int number, const Locator **locator)
    : errorNumber(number), message{} {
  if (locator == nullptr || *locator == nullptr) return;
  Format("line: %d, column %d", static_cast<int>((*locator)->getLineNumber()),
         static_cast<int>((*locator)->getColumnNumber()));
}

QZXMLException::QZXMLException(int number, const XMLCh *domText)
    : errorNumber(number), message{} {
  // The transcoded copy belongs to this constructor: Format copies it into the message before it
  // is released. A null text gives "<>".
  char *text = domText != nullptr ? qz::xml::Transcode(domText) : nullptr;
  Format("<%s>", text != nullptr ? text : "");
  XMLString::release(&text);
}

QZXMLException::QZXMLException(int number, const char *text) : errorNumber(number), message{} {
  Format("%s", text != nullptr ? text : "");
}

const char *GetDOMExceptionErrorText(int code) {
  static const char *const kTexts[] = {
      "Index size error",         "DOMString size error",          "Hierarchy request error",
      "Wrong document error",     "Invalid character error",       "No data allowed error",
      "No modification allowed error", "Not found error",          "Not supported error",
      "Inuse attribute error",    "Invalid state error",           "Syntax error",
      "Invalid modification error", "Namespace error",             "Invalid access error"};
  // DOM codes count from 1 and the table from 0: code 8 reads kTexts[7], "Not found error". The
  // range check has to come first, since 0 or 16 would index outside the table.
  if (code < 1 || code > 15) return "";
  return kTexts[code - 1];
}
