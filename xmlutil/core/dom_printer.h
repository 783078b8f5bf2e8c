/*
 * The serializer of the definition writer: a DOM tree printed in the
 * library's fixed layout (one tab per level, attributes sorted by name,
 * markup and control characters escaped) into a QZGNString, and the
 * delivery of a finished text to the caller's output document.
 */
#ifndef QZXML_CORE_DOM_PRINTER_H
#define QZXML_CORE_DOM_PRINTER_H

#include <xercesc/dom/DOMNode.hpp>

#include "qzxml.h"
#include "core/gn_string.h"

extern "C" {
/* Prints `node` and everything below it at `depth` tabs: 0 or 300. */
QZ_EXPORT int PrintDOMNode(int depth, XERCES_CPP_NAMESPACE::DOMNode *node, QZGNString &out);
/* Appends a text of the local code page with "&<>\"" and the control
 * characters escaped: 0, or 300 (nothing appended). */
QZ_EXPORT int OutputContent(const char *text, QZGNString &out);
/* Delivers the text to a memory (1), file (2, appended) or descriptor (4)
 * document: 0, 300, 301, 8952 or 8954. */
QZ_EXPORT int WriteToXMLDoc(QZGNString &text, QZXMLOutputDoc *document);
}

/* OutputContent for an attribute value: TAB, LF and CR are written as
 * character references as well, so that they survive the reader's
 * normalisation of attribute values. */
int OutputAttributeContent(const char *text, QZGNString &out);

#endif
