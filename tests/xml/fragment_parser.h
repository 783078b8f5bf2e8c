/*
 * Reads a document fragment with one part reader, the way the document
 * parser routes events to the readers of a whole document: tag ids, the
 * reader on top of a handler stack, PreProcess before StartElement,
 * EndElement before PostProcess. Lets the tests reach the part readers whose
 * objects (workflow, forms) are read elsewhere.
 */
#ifndef QZ_TESTS_XML_FRAGMENT_PARSER_H
#define QZ_TESTS_XML_FRAGMENT_PARSER_H

#include <memory>
#include <string>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>

#include "core/handler_base.h"
#include "core/local_text.h"
#include "core/tag_hash.h"
#include "xml_test_util.h"

namespace xmltest {

class FragmentRouter : public XERCES_CPP_NAMESPACE::DefaultHandler {
 public:
  FragmentRouter() : info(&stack, &requested, &locator, &elementName, prolog) {}

  void startElement(const XMLCh *const, const XMLCh *const, const XMLCh *const qname,
                    const XERCES_CPP_NAMESPACE::Attributes &attributes) override {
    int tag = TagOf(qname);
    QZXMLBaseHandler *top = stack.GetStackTop();
    if (top == nullptr) throw QZXMLException(QZ_MSG_XML_UNEXPECTED_ELEMENT);
    top->PreProcess(tag);
    stack.GetStackTop()->StartElement(tag, &attributes);
    elementName = nullptr;
  }
  void endElement(const XMLCh *const, const XMLCh *const, const XMLCh *const qname) override {
    int tag = TagOf(qname);
    QZXMLBaseHandler *top = stack.GetStackTop();
    if (top == nullptr) throw QZXMLException(QZ_MSG_XML_UNEXPECTED_ELEMENT);
    top->EndElement(tag);
    if (QZXMLBaseHandler *now = stack.GetStackTop()) now->PostProcess(tag);
    elementName = nullptr;
  }
  void characters(const XMLCh *const chars, const XMLSize_t length) override {
    QZXMLBaseHandler *top = stack.GetStackTop();
    if (top == nullptr || length == 0) return;
    char *text = characterText.Convert(chars, length);
    top->Characters(text, static_cast<unsigned int>(std::strlen(text)));
  }
  void setDocumentLocator(const Locator *const l) override { locator = l; }

  QZXMLHandlerStack stack;
  QZStructItemList *requested = nullptr;
  const Locator *locator = nullptr;
  char *elementName = nullptr;
  char prolog[1] = {0};
  QZXMLHandlerInfo info;

 private:
  int TagOf(const XMLCh *qname) {
    elementName = nameText.Convert(qname);
    return gTagHash.Get(elementName);
  }
  qz::xml::LocalText nameText;
  qz::xml::LocalText characterText;
};

/* One reader of type Reader reading `text` into `target`: 0 when the
 * fragment was read whole and the reader popped itself at its end, the
 * reader's error number otherwise. */
template <typename Reader, typename Target>
class Fragment {
 public:
  Fragment() {
    QZStatusList status = {0, nullptr};
    InitXMLParser(&status);
    FreeQZStatusList(&status, 0);
    reader = std::make_unique<Reader>(&router.info);
  }
  int Read(const std::string &text, Target *target) {
    using namespace XERCES_CPP_NAMESPACE;
    std::unique_ptr<SAX2XMLReader> parser(XMLReaderFactory::createXMLReader());
    parser->setFeature(XMLUni::fgSAX2CoreNameSpaces, false);
    parser->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
    parser->setContentHandler(&router);
    parser->setErrorHandler(&router);
    router.stack.Init();
    reader->Init(target);
    router.stack.Push(reader.get());
    MemBufInputSource source(reinterpret_cast<const XMLByte *>(text.data()), text.size(),
                             "fragment");
    try {
      parser->parse(source);
    } catch (QZXMLException &error) {
      message = error.GetErrorMsg();
      return error.GetErrorNumber();
    } catch (...) {
      return -1;
    }
    return router.stack.Depth() == 0 ? 0 : -2;
  }

  FragmentRouter router;
  std::unique_ptr<Reader> reader;
  std::string message;
};

}  // namespace xmltest

#endif
