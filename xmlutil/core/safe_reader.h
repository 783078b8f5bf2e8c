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

#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>

namespace qz::xml {

/* Settings of the SAX reader (namespaces and validation off, no external
 * DTD, the refusing resolver). The DOCTYPE refusal is the document
 * parser's startDTD. */
void SecureSAXReader(XERCES_CPP_NAMESPACE::SAX2XMLReader *reader);

/* Text of the refusal of a document type declaration. */
extern const char kDoctypeRefused[];

}  // namespace qz::xml

/* A DOM parser with the safe settings that refuses any DOCTYPE. */
class QZSafeDOMParser : public XERCES_CPP_NAMESPACE::XercesDOMParser {
 public:
  QZSafeDOMParser();
  void doctypeDecl(const XERCES_CPP_NAMESPACE::DTDElementDecl &elemDecl,
                   const XMLCh *const publicId, const XMLCh *const systemId,
                   const bool hasIntSubset, const bool hasExtSubset) override;
};

#endif
