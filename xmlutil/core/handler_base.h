/*
 * The element-handler framework of the reader.
 *
 * The document parser routes every SAX event to the handler on top of a
 * QZXMLHandlerStack. A handler that reads an element with structured
 * children embeds one child handler per child kind; in PreProcess of a
 * child's tag it calls the child's Init and pushes it, and a handler pops
 * itself in PostProcess of its own tag after its EndElement stored what it
 * read. Text is collected per element while the current tag id names it.
 * Bad input is thrown as QZXMLException with the locator, so the status text
 * carries the reader's line and column.
 */
#ifndef QZXML_CORE_HANDLER_BASE_H
#define QZXML_CORE_HANDLER_BASE_H

#include <xercesc/sax2/Attributes.hpp>

#include "core/handler_utils.h"
#include "core/xml_common.h"

using XERCES_CPP_NAMESPACE::Attributes;

class QZXMLBaseHandler;

/* The handler stack: at most QZXML_MAX_ELEMENT_RECUSION handlers. A push
 * onto a full stack or a pop of an empty one is refused with an exception
 * (8941 for a document nested too deeply) and touches nothing. */
class QZXMLHandlerStack {
 public:
  void Init() { top = -1; }
  void Push(QZXMLBaseHandler *handler);
  void Pop();
  QZXMLBaseHandler *GetStackTop() const { return top >= 0 ? items[top] : nullptr; }
  int Depth() const { return top + 1; }

 private:
  int top = -1;
  QZXMLBaseHandler *items[QZXML_MAX_ELEMENT_RECUSION] = {};
  friend class QZXMLDocumentParser;
  const Locator **locator = nullptr;
  char **elementName = nullptr;
};

/* What every handler of one document parser shares; each member points
 * into the parser. */
class QZXMLHandlerInfo {
 public:
  QZXMLHandlerInfo(QZXMLHandlerStack *stack, QZStructItemList **requested,
                   const Locator **locator, char **elementName, char *prolog)
      : handlerStack(stack),
        requestedObjects(requested),
        documentLocator(locator),
        currentElementName(elementName),
        documentProlog(prolog) {}

  QZXMLHandlerStack *handlerStack;
  QZStructItemList **requestedObjects;
  const Locator **documentLocator;
  char **currentElementName;
  char *documentProlog;
};

class QZXMLBaseHandler {
 public:
  explicit QZXMLBaseHandler(QZXMLHandlerInfo *info)
      : handlerInfo(info),
        handlerStack(info->handlerStack),
        requestedObjects(info->requestedObjects),
        documentLocator(info->documentLocator),
        currentElementName(info->currentElementName),
        currentTag(-1),
        documentProlog(&info->documentProlog) {}
  virtual ~QZXMLBaseHandler() = default;
  QZXMLBaseHandler(const QZXMLBaseHandler &) = delete;
  QZXMLBaseHandler &operator=(const QZXMLBaseHandler &) = delete;

  virtual void CleanReferences() = 0;
  virtual void PreProcess(int tag) = 0;
  virtual void PostProcess(int tag) = 0;
  virtual void StartElement(int tag, const Attributes *attributes) = 0;
  virtual void EndElement(int tag) = 0;
  virtual void Characters(char *text, unsigned int count) = 0;

  /* Whether text the handler would be handed now is dropped unread, so
   * that the parser need not convert it: text between elements (no element
   * of its own open) of a handler that ignores such text, or text inside an
   * element whose text it ignores. */
  bool DropsText() { return currentTag == 0 ? dropsLooseText : DropsTextOf(currentTag); }

 protected:
  /* Whether Characters drops every text while `tag` is the current tag;
   * a handler that says nothing has all its text converted. */
  virtual bool DropsTextOf(int) { return false; }

  /* 8941 for the element being dispatched, with the reader's position. */
  [[noreturn]] void ThrowUnexpectedElement() const;
  /* 8944 with the reader's position. */
  [[noreturn]] void ThrowTextNotAllowed() const;

  QZXMLHandlerInfo *handlerInfo;
  QZXMLHandlerStack *handlerStack;
  QZStructItemList **requestedObjects;
  const Locator **documentLocator;
  char **currentElementName;
  int currentTag;
  char **documentProlog;
  // Set by a handler whose Characters ignores all text while currentTag is 0.
  bool dropsLooseText = false;
};

#endif
