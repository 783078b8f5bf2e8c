/*
 * The item-list readers of forms and workflow objects: result list fields,
 * sort list, index list, support files, and the workflow connection.
 */
#ifndef QZXML_READERS_LIST_KINDS_H
#define QZXML_READERS_LIST_KINDS_H

#include "core/tag_hash.h"
#include "qzapi_defs.h"
#include "qzapi_entry.h"
#include "readers/reader_base.h"

/* Declares readers that turn repeated elements into counted lists. Three build on the generic
   item-list reader, and the one for indexes also hooks into the start and end of an item. The
   support file list and the workflow connection keep a chain instead: child elements append nodes,
   and the end of the own element hands them to the target. Init has to come before any element is
   delivered, since it sets the target these readers write to. */
class QZXMLResultListFieldsHandler
    : public QZXMLItemListReader<QZEntryListFieldList, QZEntryListFieldStruct> {
 public:
  explicit QZXMLResultListFieldsHandler(QZXMLHandlerInfo *info);
};

class QZXMLSortListHandler : public QZXMLItemListReader<QZSortList, QZSortStruct> {
 public:
  explicit QZXMLSortListHandler(QZXMLHandlerInfo *info);
};

/* Indexes of at most 16 fields each. */
class QZXMLIndexListHandler : public QZXMLItemListReader<QZIndexList, QZIndexStruct> {
 public:
  explicit QZXMLIndexListHandler(QZXMLHandlerInfo *info);

 protected:
  /* Resetting the count is enough, because entries of ids beyond it are not read. */
  void StartItem() override { idCount = 0; }
  void FinishItem(QZIndexStruct *index) override;
  /* These tags belong to an index but have no table row, so the base has to be told that they are
     expected. */
  bool TakesOther(int tag) const override {
    return tag == QZTAG_fieldIDList || tag == QZTAG_fieldID || tag == QZTAG_uniqueIndex;
  }
  bool EndOther(int tag) override;
  QZGNString *TextSlot(int tag) override;
  /* fieldID is accepted by TakesOther, yet its text is needed, so it is excluded whatever the base
     answers. */
  bool IgnoresText(int tag) const override { return tag != QZTAG_fieldID && QZXMLItemListReader::IgnoresText(tag); }
  void StartElement(int tag, const Attributes *attributes) override;

 private:
  QZGNString idText{QZGN_BLOCK_SMALL};
  QZGNString uniqueText{QZGN_BLOCK_SMALL};
  /* Holds the ids of the current index until FinishItem copies them. */
  QZInternalId ids[QZ_MAX_INDEX_FIELDS] = {};
  QZULong32 idCount = 0;
};

/* One support file and the list of them. */
class QZXMLSupportFileHandler : public QZXMLPartReader {
 public:
  explicit QZXMLSupportFileHandler(QZXMLHandlerInfo *info);
  void Init(QZSupportFileInfoStruct *file);
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;

 protected:
  bool IsOwnElement(int tag) const override { return tag == QZTAG_supportFile; }
  QZGNString *TextSlot(int tag) override { return slots.SlotOf(tag); }
  bool IgnoresText(int tag) const override { return IsOwnElement(tag); }

 private:
  QZSupportFileInfoStruct *target = nullptr;
  qz::xml::TextTable slots;
};

/* Handles the enclosing supportFileList itself and leaves the supportFile elements inside it to
   the embedded file reader. */
class QZXMLSupportFileListHandler : public QZXMLPartReader {
 public:
  explicit QZXMLSupportFileListHandler(QZXMLHandlerInfo *info) : QZXMLPartReader(info), fileReader(info) {}
  /* Releases files that an aborted parse left in the chain. */
  ~QZXMLSupportFileListHandler() override { CleanReferences(); }
  void Init(QZSupportFileInfoList *list);
  void CleanReferences() override;
  void PreProcess(int tag) override;
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;

 protected:
  bool IsOwnElement(int tag) const override { return tag == QZTAG_supportFileList; }
  QZGNString *TextSlot(int) override { return nullptr; }
  bool IgnoresText(int tag) const override { return IsOwnElement(tag); }

 private:
  QZSupportFileInfoList *target = nullptr;
  /* One reader serves the files in turn, aimed at a new chain node by Init. */
  QZXMLSupportFileHandler fileReader;
  NodeChain<QZSupportFileInfoStruct> chain;
};

/* The forms a workflow object is connected to. */
class QZXMLWorkflowConnectHandler : public QZXMLPartReader {
 public:
  explicit QZXMLWorkflowConnectHandler(QZXMLHandlerInfo *info) : QZXMLPartReader(info) {}
  ~QZXMLWorkflowConnectHandler() override { CleanReferences(); }
  void Init(QZWorkflowConnectStruct *connect);
  /* A name is a plain character array with nothing allocated inside, so no release function is
     passed. */
  void CleanReferences() override { names.Clear(nullptr); }
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;

 protected:
  bool IsOwnElement(int tag) const override { return tag == QZTAG_workflowConnect; }
  QZGNString *TextSlot(int tag) override { return tag == QZTAG_formName ? &nameText : nullptr; }
  /* formNameList merely groups the names, so it is accepted without a slot. */
  bool IgnoresText(int tag) const override { return IsOwnElement(tag) || tag == QZTAG_formNameList; }

 private:
  QZWorkflowConnectStruct *target = nullptr;
  QZGNString nameText{QZGN_BLOCK_SMALL};
  NodeChain<QZNameType> names;
};

#endif
