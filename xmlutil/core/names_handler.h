/*
 * The names handler of a names-only parse: it lists the objects a document
 * holds (kind and name of every object element, with its application
 * block) without reading the objects themselves.
 */
#ifndef QZXML_CORE_NAMES_HANDLER_H
#define QZXML_CORE_NAMES_HANDLER_H

#include <string>
#include <vector>

#include "core/handler_base.h"
#include "writer/gn_string.h"

class QZXMLGetNamesHandler : public QZXMLBaseHandler, public QZXMLHandlerUtils {
 public:
  explicit QZXMLGetNamesHandler(QZXMLHandlerInfo *info) : QZXMLBaseHandler(info) {}

  void Init(QZObjectInfoList *objects);
  void CleanReferences() override;
  void PreProcess(int) override {}
  void PostProcess(int) override {}
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;
  void Characters(char *text, unsigned int count) override;
  /* At the end of the document: hands the list to the target. */
  void Finish();

 private:
  struct Entry {
    QZULong32 type;
    std::string name;
    std::string application;
  };

  QZObjectInfoList *target = nullptr;
  std::vector<Entry> entries;
  std::string application;
  int objectDepth = 0;  // depth inside the current object element, 0 outside
  bool collectingName = false;
  QZGNString nameText{QZGN_BLOCK_SMALL};
};

#endif
