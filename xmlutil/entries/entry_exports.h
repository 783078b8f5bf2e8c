/*
 * The parse of an entry document into a DOM tree, shared by the readers.
 */
#ifndef QZXML_ENTRIES_ENTRY_EXPORTS_H
#define QZXML_ENTRIES_ENTRY_EXPORTS_H

#include "entries/entry_document.h"

/* Parses the input (text, local file or system id) with the safe reader
 * settings and hands the document to the caller, who releases it: 0, or
 * the result of the status entry added (8952 unknown kind, 8940 parse
 * failure with its position). */
QZ_EXPORT int ParseAndGetDOMDocument(QZXMLInputDoc *input, DOMDocument *&document,
                                     QZStatusList *status);

#endif
