/*
 * The readers of the two small documents that steer complex-entry calls,
 * run as handlers of the document parser: a get request (parse mode 3,
 * itself a mapping document: forms, keys and field ids) and an options
 * document (parse mode 4: paging and set options).
 */
#ifndef QZXML_ENTRIES_COMPLEX_REQUEST_HANDLERS_H
#define QZXML_ENTRIES_COMPLEX_REQUEST_HANDLERS_H

#include "core/handler_base.h"
#include "qzapi_entry.h"

class QZXMLComplexEntryGetInHandler : public QZXMLBaseHandler, public QZXMLHandlerUtils {
 public:
  explicit QZXMLComplexEntryGetInHandler(QZXMLHandlerInfo *info) : QZXMLBaseHandler(info) {}

  void Init(QZComplexEntryGetIn *record, int *flag);
  void CleanReferences() override {}
  void PreProcess(int) override {}
  void PostProcess(int tag) override;
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;
  void Characters(char *, unsigned int) override {}

  static void AddFieldId(QZInternalIdList *list, QZInternalId id);
  static QZComplexEntryGetIn *GetNewComplexChildNode(QZComplexEntryGetIn *record);

 private:
  static constexpr int kStackSize = 128;
  QZComplexEntryGetIn *target = nullptr;
  QZComplexEntryGetIn *current = nullptr;
  int *flag = nullptr;
  QZComplexEntryGetIn *stack[kStackSize] = {};
  int top = -1;
};

class QZXMLComplexEntryOptionsHandler : public QZXMLBaseHandler, public QZXMLHandlerUtils {
 public:
  explicit QZXMLComplexEntryOptionsHandler(QZXMLHandlerInfo *info) : QZXMLBaseHandler(info) {}

  void Init(QZComplexEntryOptions *options);
  void CleanReferences() override {}
  void PreProcess(int) override {}
  void PostProcess(int tag) override;
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;
  void Characters(char *text, unsigned int count) override;

 private:
  int Known() const;
  QZComplexEntryOptions *target = nullptr;
  int open = 0;  // the element being read, by its place in the list; 0: none
};

#endif
