/*
 * The raw parse the XML readers are measured against: a Xerces-C SAX2
 * reader without namespaces or validation whose handler builds nothing.
 */
#ifndef QZ_BENCH_XML_RAW_SAX2_H
#define QZ_BENCH_XML_RAW_SAX2_H

#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLUni.hpp>

namespace qzbench {

/* A new reader reporting to `empty` (Xerces initialized first); the caller
 * deletes it. */
inline XERCES_CPP_NAMESPACE::SAX2XMLReader *NewRawSAX2Reader(
    XERCES_CPP_NAMESPACE::DefaultHandler &empty) {
  using namespace XERCES_CPP_NAMESPACE;
  XMLPlatformUtils::Initialize();
  SAX2XMLReader *reader = XMLReaderFactory::createXMLReader();
  reader->setFeature(XMLUni::fgSAX2CoreNameSpaces, false);
  reader->setFeature(XMLUni::fgSAX2CoreValidation, false);
  reader->setContentHandler(&empty);
  reader->setErrorHandler(&empty);
  return reader;
}

}  // namespace qzbench

#endif
