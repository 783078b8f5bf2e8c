/*
 * The view list reader ("views" of view sets and forms).
 */
#ifndef QZXML_READERS_VIEW_READERS_H
#define QZXML_READERS_VIEW_READERS_H

#include "qzapi_defs.h"
#include "readers/value_readers.h"

class QZXMLViewListHandler : public QZXMLPartReader {
 public:
  explicit QZXMLViewListHandler(QZXMLHandlerInfo *info);
  ~QZXMLViewListHandler() override { CleanReferences(); }
  void Init(QZVuiInfoList *list);
  void CleanReferences() override;
  void PreProcess(int tag) override;
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;

 protected:
  bool IsOwnElement(int tag) const override { return tag == QZTAG_views; }
  QZGNString *TextSlot(int tag) override;
  bool IgnoresText(int tag) const override;

 private:
  QZVuiInfoList *target = nullptr;
  QZXMLPropListHandler properties;
  QZXMLChangeHistHandler history;
  qz::xml::TextTable slots;
  NodeChain<QZVuiInfoStruct> chain;
  QZVuiInfoStruct *current = nullptr;  // the view being read, null outside "view"
};

#endif
