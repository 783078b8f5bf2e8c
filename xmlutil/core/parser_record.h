/*
 * The record behind a parser handle: the SAX reader, its document parser
 * and the transformer of the version mapping.
 */
#ifndef QZXML_CORE_PARSER_RECORD_H
#define QZXML_CORE_PARSER_RECORD_H

#include <xalanc/XalanTransformer/XalanTransformer.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>

#include "core/document_parser.h"

struct QZXMLParserRecord {
  XERCES_CPP_NAMESPACE::SAX2XMLReader *reader;
  QZXMLDocumentParser *documentParser;
  XALAN_CPP_NAMESPACE::XalanTransformer *transformer;
};

#endif
