/*
 * The refusing entity resolver and the safe settings of the readers.
 */
#include "core/safe_reader.h"

#include <xercesc/sax/EntityResolver.hpp>
#include <xercesc/util/XMLEntityResolver.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "core/xml_common.h"

// Turns off schema processing, DTD loading and default entity lookup on a reader handed in, and
// applies matching settings in a DOM parser subclass. Both are pointed at one stateless resolver
// object, which throws instead of returning a source. The DOM parser also overrides the scanner's
// callbacks to stop a parse by exception at a DOCTYPE, at excessive nesting or at too many
// attributes.
XERCES_CPP_NAMESPACE_USE

namespace qz::xml {

const char kDoctypeRefused[] = "A document type declaration is not allowed";

std::string DepthRefused(int limit) {
  return "The document is nested deeper than " + std::to_string(limit) + " elements";
}

std::string AttributesRefused(int limit) {
  return "An element carries more than " + std::to_string(limit) + " attributes";
}

namespace {

/* Refuses every external entity, DTD subset or schema the reader asks for. */
class RefuseEntities : public EntityResolver, public XMLEntityResolver {
 public:
  // Two overloads because the SAX reader takes an EntityResolver and the DOM parser an
  // XMLEntityResolver. Neither needs a return statement, since Refuse never returns.
  InputSource *resolveEntity(const XMLCh *const, const XMLCh *const) override { Refuse(); }
  InputSource *resolveEntity(XMLResourceIdentifier *) override { Refuse(); }

 private:
  [[noreturn]] static void Refuse() {
    throw QZXMLException(QZ_MSG_XML_PARSE_FAILED, "An external entity is not allowed");
  }
};

// The parsers keep only a pointer to this object and do not delete it, so it must outlive them.
RefuseEntities gRefuseEntities;

}  // namespace

void SecureSAXReader(SAX2XMLReader *reader) {
  reader->setFeature(XMLUni::fgSAX2CoreNameSpaces, false);
  reader->setFeature(XMLUni::fgSAX2CoreValidation, false);
  reader->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
  reader->setFeature(XMLUni::fgXercesSchema, false);
  reader->setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
  reader->setEntityResolver(&gRefuseEntities);
}

}  // namespace qz::xml

QZSafeDOMParser::QZSafeDOMParser() : depthLimit(QZXML_MAX_ELEMENT_DEPTH) {
  setLoadExternalDTD(false);
  setDisableDefaultEntityResolution(true);
  setCreateEntityReferenceNodes(false);
  setXMLEntityResolver(&qz::xml::gRefuseEntities);
}

void QZSafeDOMParser::doctypeDecl(const DTDElementDecl &, const XMLCh *const, const XMLCh *const,
                                  const bool, const bool) {
  throw QZXMLException(QZ_MSG_XML_PARSE_FAILED, qz::xml::kDoctypeRefused);
}

void QZSafeDOMParser::startElement(const XMLElementDecl &elemDecl, const unsigned int urlId,
                                   const XMLCh *const elemPrefix,
                                   const RefVectorOf<XMLAttr> &attrList, const XMLSize_t attrCount,
                                   const bool isEmpty, const bool isRoot) {
  // Both checks come before the base call, which would build the node. With a limit of 2, in
  // <a><b><c> the first two raise depth to 2, and c throws because 3 > 2.
  if (depth + 1 > depthLimit) {
    throw QZXMLException(QZ_MSG_XML_PARSE_FAILED, qz::xml::DepthRefused(depthLimit).c_str());
  }
  // Exactly the maximum number of attributes is still accepted.
  if (attrCount > QZXML_MAX_ELEMENT_ATTRIBUTES) {
    throw QZXMLException(QZ_MSG_XML_PARSE_FAILED,
                         qz::xml::AttributesRefused(QZXML_MAX_ELEMENT_ATTRIBUTES).c_str());
  }
  // An empty element gets no end event.
  if (!isEmpty) ++depth;
  XercesDOMParser::startElement(elemDecl, urlId, elemPrefix, attrList, attrCount, isEmpty, isRoot);
}

void QZSafeDOMParser::endElement(const XMLElementDecl &elemDecl, const unsigned int urlId,
                                 const bool isRoot, const XMLCh *const elemPrefix) {
  --depth;
  XercesDOMParser::endElement(elemDecl, urlId, isRoot, elemPrefix);
}
