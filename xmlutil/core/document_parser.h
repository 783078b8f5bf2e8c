/*
 * QZXMLDocumentParser: the content and error handler of a parser handle's
 * SAX reader. It turns element names into tag ids, text into the local
 * code page, and routes each event to the handler on top of its stack;
 * reader errors and warnings become 8940 status entries.
 */
#ifndef QZXML_CORE_DOCUMENT_PARSER_H
#define QZXML_CORE_DOCUMENT_PARSER_H

#include <cstdint>
#include <string>
#include <vector>

#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>

#include "core/local_text.h"
#include "core/names_handler.h"
#include "core/root_handler.h"
#include "core/version_mapping.h"

class QZXMLDocumentParser : public XERCES_CPP_NAMESPACE::DefaultHandler, public QZXMLHandlerUtils {
 public:
  /* Modes 3 and 4 (a complex get request, a complex-entry options
   * document) are read by handlers of the entry documents, which the
   * caller gives (InitHandlerParsing). */
  enum ParseMode { kNone = 0, kNamesOnly = 1, kDefinitions = 2, kGivenHandler = 3 };

  QZXMLDocumentParser();
  ~QZXMLDocumentParser() override = default;

  void InitObjectNameParsing(QZObjectInfoList *objects, QZStatusList *status);
  void InitObjectDefnParsing(QZStructItemList *requested, char *prolog, QZStatusList *status);
  /* The next parse is read by `handler`, made on HandlerInfo() and ready
   * for the document; it outlives the parse. */
  void InitHandlerParsing(QZXMLBaseHandler *handler, QZStatusList *status);
  QZXMLHandlerInfo *HandlerInfo() { return &handlerInfo; }
  /* The next parse reads a text mapped up from the caller's: its positions
   * are told in the caller's text (`positions` outlives the parse). Each
   * Init* goes back to the text's own positions. */
  void UseSourcePositions(const qz::xml::SourcePositions *positions);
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
  /* The reader's place, or where a mapped text's element stood in the
   * caller's text. */
  class SourceLocator : public XERCES_CPP_NAMESPACE::Locator {
   public:
    const XMLCh *getPublicId() const override { return inner->getPublicId(); }
    const XMLCh *getSystemId() const override { return inner->getSystemId(); }
    XMLFileLoc getLineNumber() const override { return placed ? line : inner->getLineNumber(); }
    XMLFileLoc getColumnNumber() const override {
      return placed ? column : inner->getColumnNumber();
    }

    const XERCES_CPP_NAMESPACE::Locator *inner = nullptr;
    bool placed = false;
    unsigned int line = 0, column = 0;
  };

  /* An element name met before in this document, found by the reader's
   * own text of it: the reader keeps one text per element name for the
   * whole of a document (its element declarations), so within a document
   * that text's address names one name. Its tag id and local-code-page
   * name come without a conversion and a hash look-up per event. A slot is
   * 16 bytes (the name itself stands in `knownNameText`, at `nameAt`), so
   * that the table every element event reads takes little of the data
   * cache the reader needs for the document. */
  struct KnownName {
    const XMLCh *qname = nullptr;
    int32_t tag = -1;
    uint32_t nameAt = 0;
  };

  void Report(const XERCES_CPP_NAMESPACE::SAXParseException &exception, QZULong32 type);
  /* The tag of an element name; `currentElementName` becomes its name. */
  int TagOf(const XMLCh *qname);
  /* The known name of an element name whose own slot holds another one:
   * found in the next slots, or taken into one. */
  KnownName *Learn(size_t slot, const XMLCh *qname);
  /* Moves the source place to the start of the next element of the caller's
   * text; false for an element the mapping added (its marker attribute at
   * `*markerIndex`). */
  bool EnterSourceElement(const XERCES_CPP_NAMESPACE::Attributes &attributes,
                          XMLSize_t *markerIndex);
  void LeaveSourceElement();
  /* Refuses the element just started: deeper than the readers go (8941), or
   * with more attributes than they take (8942, the first one past them). */
  [[noreturn]] __attribute__((cold, noinline)) void RefuseElement(
      const XERCES_CPP_NAMESPACE::Attributes &attributes);

  QZXMLHandlerStack handlerStack;
  QZXMLHandlerInfo handlerInfo;
  int parseMode = kNone;
  int openElements = 0;  // the depth of the element being read
  const Locator *documentLocator = nullptr;
  char *currentElementName = nullptr;
  QZXMLRootHandler rootHandler;
  QZStructItemList *requestedObjects = nullptr;
  QZXMLObjectList *objectList = nullptr;
  char documentProlog[1024] = {};
  QZXMLGetNamesHandler namesHandler;
  QZXMLBaseHandler *givenHandler = nullptr;
  QZStatusList *statusList = nullptr;
  QZObjectInfoList *objectInfoList = nullptr;
  qz::xml::LocalText nameText;
  static constexpr size_t kKnownNames = 512;
  static constexpr size_t kNameProbes = 4;
  static constexpr size_t kKnownNameText = 1 << 20;
  KnownName knownNames[kKnownNames];
  // The local-code-page names of the known names, each NUL-terminated; it
  // only grows within a document, and a name's place is taken again each
  // event, so a move of the text leaves no name behind.
  std::vector<char> knownNameText;
  qz::xml::LocalText characterText;
  const qz::xml::SourcePositions *sourcePositions = nullptr;
  SourceLocator sourceLocator;
  size_t nextSourceElement = 0;
  std::vector<long> openSourceElements;  // index, or -1 for an added element
};

#endif
