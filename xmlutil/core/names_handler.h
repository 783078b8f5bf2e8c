/*
 * The names handler of a names-only parse: it lists the objects a document
 * holds (kind, name, application block; the container type of containers
 * and the objects a lock block names) without reading the objects
 * themselves, every kind the parse reads (top-level fields included). The
 * list is handed to the caller at the end of "root", or of the document's
 * own element when that is an object or an application block.
 */
#ifndef QZXML_CORE_NAMES_HANDLER_H
#define QZXML_CORE_NAMES_HANDLER_H

#include <string>
#include <vector>

#include "core/handler_base.h"
#include "core/local_text.h"
#include "core/gn_string.h"

struct QZXMLObjectKindRow;

class QZXMLGetNamesHandler : public QZXMLBaseHandler, public QZXMLHandlerUtils {
 public:
  explicit QZXMLGetNamesHandler(QZXMLHandlerInfo *info) : QZXMLBaseHandler(info) {}
  ~QZXMLGetNamesHandler() override { CleanReferences(); }

  void Init(QZObjectInfoList *objects);
  void CleanReferences() override;
  void PreProcess(int) override {}
  void PostProcess(int tag) override;
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;
  void Characters(char *text, unsigned int count) override;

 private:
  struct Entry {
    QZULong32 type;
    QZULong32 subType;
    std::string name;
    std::string application;
    std::vector<QZObjectInfoStruct> objects;  // a lock block's list
  };

  void StartApplication(const Attributes *attributes);
  void AddListedObject(const Attributes *attributes);
  void AddNode();
  void GenStructList();

  QZObjectInfoList *target = nullptr;
  std::vector<Entry> entries;
  const QZXMLObjectKindRow *openKind = nullptr;  // the object being listed
  int objectDepth = 0;                           // element depth inside it
  int nameDepth = 0;                             // that of its name element
  int documentDepth = 0;                         // element depth in the document
  bool collectingName = false;
  bool nameDone = false;
  bool collectingContainerType = false;
  bool insideObjectList = false;
  std::vector<QZObjectInfoStruct> pendingObjects;
  QZGNString nameText{QZGN_BLOCK_SMALL};
  QZGNString containerTypeText{QZGN_BLOCK_SMALL};
  QZGNString applicationName{QZGN_BLOCK_SMALL};
  qz::xml::LocalText attributeText;
};

#endif
