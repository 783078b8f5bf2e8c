/*
 * The root handler: the bottom handler of a definitions parse. For every
 * object element it opens a node of the parsed stream, binds the kind's
 * reader to it and pushes the reader; it accepts <root> and
 * <application name="..."> around the objects.
 */
#ifndef QZXML_CORE_ROOT_HANDLER_H
#define QZXML_CORE_ROOT_HANDLER_H

#include "core/local_text.h"
#include "core/object_readers.h"

class QZXMLRootHandler : public QZXMLBaseHandler, public QZXMLHandlerUtils {
 public:
  explicit QZXMLRootHandler(QZXMLHandlerInfo *info);
  ~QZXMLRootHandler() override;

  void Init(QZXMLObjectList **head);
  void CleanReferences() override {}
  void PreProcess(int tag) override;
  void PostProcess(int tag) override;
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;
  void Characters(char *text, unsigned int count) override;

  /* A node with room for a record of kind `type`: the unused last node
   * when there is one (grown when it is too small), else a new one. */
  QZXMLObjectList *GenNewObjectNode(QZULong32 type);
  void DestroyUnusedNodes();

 protected:
  bool DropsTextOf(int tag) override;

 private:
  QZXMLObjectList **listHead = nullptr;
  QZXMLObjectList *tail = nullptr;
  QZXMLObjectList **tailLink = nullptr;  // the link that points at `tail`
  size_t tailRoom = 0;                   // the record bytes `tail` has room for
  QZXMLObjectReader *readers[kQZXMLObjectKindCount];
  QZGNString applicationName{QZGN_BLOCK_SMALL};
  qz::xml::LocalText attributeText;
};

#endif
