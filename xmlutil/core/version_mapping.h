/*
 * Document version mapping: definitions documents of versions 7 to 10 are
 * mapped up to version 11 before they are read, and written version-11
 * texts down to the version a caller asks for, one XSL stylesheet per step
 * (core/xsl/). The processor is only ever given text that passed the
 * library's own safe reader (no document type declaration, no external
 * entity), and a step that fails is an error in the status list.
 */
#ifndef QZXML_CORE_VERSION_MAPPING_H
#define QZXML_CORE_VERSION_MAPPING_H

#include <string>
#include <vector>

#include <xalanc/XalanTransformer/XalanTransformer.hpp>

#include "qzxml.h"
#include "core/gn_string.h"

using XALAN_CPP_NAMESPACE::XalanTransformer;

extern "C" {
/* Version 10 or less: `*outputText` becomes a new heap text (freed by the
 * caller) holding the document mapped to version 11; above 10 nothing
 * changes. 0, or the status result (2 or more) of a failed step. */
QZ_EXPORT int ForwardMapXMLOutput(XalanTransformer *transformer, unsigned int version,
                                  QZXMLInputDoc *input, char **outputText, QZStatusList *status);
/* Version 10 or less: replaces the version-11 text by its form for that
 * version. 0, or the status result of a failed step (the text unchanged). */
QZ_EXPORT int BackwardMapXMLInput(XalanTransformer *transformer, unsigned int version,
                                  QZGNString *text, QZStatusList *status);
}

namespace qz::xml {

/* The caller's own positions of the elements of a document mapped up, for
 * the reader of the mapped text: each element's start (the reader's place
 * after its start tag) and end (after its end tag), in document order, and
 * the marker the stylesheets put on the elements they add, which the
 * caller's text does not hold. */
struct SourcePositions {
  struct Element {
    unsigned int startLine, startColumn, endLine, endColumn;
  };
  std::u16string marker;
  std::vector<Element> elements;
};

/* ForwardMapXMLOutput that also fills `positions` from the caller's text
 * and has the stylesheets mark the elements they add. */
int ForwardMapWithPositions(XalanTransformer *transformer, unsigned int version,
                            QZXMLInputDoc *input, char **outputText, SourcePositions *positions,
                            QZStatusList *status);

}  // namespace qz::xml

/* One upward step: `output` becomes an in-memory document with a new text. */
int ForwardMapXMLOutputWithXSL(XalanTransformer *transformer, const char *stylesheet,
                               QZXMLInputDoc *input, QZXMLInputDoc *output, QZStatusList *status);
/* One downward step, in place. */
int BackwardMapXMLInputWithXSL(XalanTransformer *transformer, const char *stylesheet,
                               QZGNString *text, QZStatusList *status);

#endif
