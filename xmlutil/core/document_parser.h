/*
 * QZXMLDocumentParser: the content and error handler of a parser handle's
 * SAX reader. It turns element names into tag ids, text into the local
 * code page, and routes each event to the handler on top of its stack;
 * reader errors and warnings become 8940 status entries.
 */
#ifndef QZXML_CORE_DOCUMENT_PARSER_H
#define QZXML_CORE_DOCUMENT_PARSER_H

#include <xercesc/sax2/DefaultHandler.hpp>

#include "core/local_text.h"
#include "core/names_handler.h"
#include "core/root_handler.h"
#include "entries/complex_request_handlers.h"

class QZXMLDocumentParser : public XERCES_CPP_NAMESPACE::DefaultHandler, public QZXMLHandlerUtils {
 public:
  enum ParseMode { kNone = 0, kNamesOnly = 1, kDefinitions = 2, kComplexGet = 3, kComplexOptions = 4 };

  QZXMLDocumentParser();
  ~QZXMLDocumentParser() override = default;

  void InitObjectNameParsing(QZObjectInfoList *objects, QZStatusList *status);
  void InitObjectDefnParsing(QZStructItemList *requested, char *prolog, QZStatusList *status);
  /* Parse mode 3: a complex get request into `request` and `flag`. */
  void InitComplexEntryGetParsing(QZComplexEntryGetIn *request, int *flag, QZStatusList *status);
  /* Parse mode 4: a complex-entry options document into `options`. */
  void InitComplexEntryOptionsParsing(QZComplexEntryOptions *options, QZStatusList *status);
  /* Hands over the object list of the last definitions parse. */
  QZXMLObjectList *GetObjectList();
  /* The head of the list being built (released by a failed parse). */
  QZXMLObjectList *PeekObjectList() const { return objectList; }

  void characters(const XMLCh *const chars, const XMLSize_t length) override;
  void endDocument() override;
  void endElement(const XMLCh *const uri, const XMLCh *const localname,
                  const XMLCh *const qname) override;
  void ignorableWhitespace(const XMLCh *const, const XMLSize_t) override {}
  void setDocumentLocator(const Locator *const locator) override;
  void startDocument() override;
  void startElement(const XMLCh *const uri, const XMLCh *const localname,
                    const XMLCh *const qname,
                    const XERCES_CPP_NAMESPACE::Attributes &attributes) override;
  void error(const XERCES_CPP_NAMESPACE::SAXParseException &exception) override;
  void fatalError(const XERCES_CPP_NAMESPACE::SAXParseException &exception) override;
  void warning(const XERCES_CPP_NAMESPACE::SAXParseException &exception) override;
  /* A document type declaration is refused where it starts. */
  void startDTD(const XMLCh *const name, const XMLCh *const publicId,
                const XMLCh *const systemId) override;

 private:
  void Report(const XERCES_CPP_NAMESPACE::SAXParseException &exception, QZULong32 type);
  int TagOf(const XMLCh *qname);

  QZXMLHandlerStack handlerStack;
  QZXMLHandlerInfo handlerInfo;
  int parseMode = kNone;
  const Locator *documentLocator = nullptr;
  char *currentElementName = nullptr;
  QZXMLRootHandler rootHandler;
  QZStructItemList *requestedObjects = nullptr;
  QZXMLObjectList *objectList = nullptr;
  char documentProlog[1024] = {};
  QZXMLGetNamesHandler namesHandler;
  QZXMLComplexEntryGetInHandler getInHandler;
  QZXMLComplexEntryOptionsHandler optionsHandler;
  QZComplexEntryGetIn *getInRecord = nullptr;
  int *getInFlag = nullptr;
  QZComplexEntryOptions *optionsRecord = nullptr;
  QZStatusList *statusList = nullptr;
  QZObjectInfoList *objectInfoList = nullptr;
  qz::xml::LocalText nameText;
  qz::xml::LocalText characterText;
};

#endif
