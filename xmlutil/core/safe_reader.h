/*
 * Safe settings of every XML reader of the library.
 *
 * Documents are data from outside: a document type declaration is refused
 * as soon as the reader meets it (so no DTD is read, no entity declared and
 * none expanded), no external DTD is loaded, and the entity resolvers
 * refuse every external entity. The SAX reader of a parser handle and the
 * DOM parser of text fragments get the same settings.
 */
#ifndef QZXML_CORE_SAFE_READER_H
#define QZXML_CORE_SAFE_READER_H

#include <string>

#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>

namespace qz::xml {

/* Settings of the SAX reader (namespaces and validation off, no external
 * DTD, the refusing resolver). The DOCTYPE refusal is the document
 * parser's startDTD. */
void SecureSAXReader(XERCES_CPP_NAMESPACE::SAX2XMLReader *reader);

/* Text of the refusal of a document type declaration. */
extern const char kDoctypeRefused[];

/* Text of the refusal of a document nested deeper than `limit` elements. */
std::string DepthRefused(int limit);

/* Text of the refusal of an element with more than `limit` attributes. */
std::string AttributesRefused(int limit);

}  // namespace qz::xml

/* A DOM parser with the safe settings that refuses any DOCTYPE. An
 * element nested deeper than the depth limit (the document element is
 * depth 1; the readers' QZXML_MAX_ELEMENT_DEPTH unless set lower) stops the
 * parse with 8940 before any deeper node is made, so the walks over the
 * tree never meet more levels than that; so does an element with more
 * than QZXML_MAX_ELEMENT_ATTRIBUTES attributes, whose map would take time
 * growing with the square of their number. */
class QZSafeDOMParser : public XERCES_CPP_NAMESPACE::XercesDOMParser {
 public:
  QZSafeDOMParser();
  void SetDepthLimit(int limit) { depthLimit = limit; }
  void doctypeDecl(const XERCES_CPP_NAMESPACE::DTDElementDecl &elemDecl,
                   const XMLCh *const publicId, const XMLCh *const systemId,
                   const bool hasIntSubset, const bool hasExtSubset) override;
  void startElement(const XERCES_CPP_NAMESPACE::XMLElementDecl &elemDecl, const unsigned int urlId,
                    const XMLCh *const elemPrefix,
                    const XERCES_CPP_NAMESPACE::RefVectorOf<XERCES_CPP_NAMESPACE::XMLAttr> &attrList,
                    const XMLSize_t attrCount, const bool isEmpty, const bool isRoot) override;
  void endElement(const XERCES_CPP_NAMESPACE::XMLElementDecl &elemDecl, const unsigned int urlId,
                  const bool isRoot, const XMLCh *const elemPrefix) override;

 private:
  int depthLimit;
  int depth = 0;
};

#endif
