/*
 * Readers of typed values and of the lists built from them: one value
 * ("value", "defaultValue", "referenceValue"), a value list, a property
 * list, a permission list, an id list and a change history.
 */
#ifndef QZXML_READERS_VALUE_READERS_H
#define QZXML_READERS_VALUE_READERS_H

#include "qzapi_types.h"
#include "readers/reader_base.h"

class QZXMLValueHandler : public QZXMLPartReader {
 public:
  explicit QZXMLValueHandler(QZXMLHandlerInfo *info);
  ~QZXMLValueHandler() override { CleanReferences(); }
  void Init(QZValueStruct *value);
  void CleanReferences() override { coords.Clear(nullptr); }
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;

 protected:
  bool IsOwnElement(int tag) const override;
  QZGNString *TextSlot(int tag) override;
  bool IgnoresText(int tag) const override;

 private:
  void GenQZValueStruct();

  QZValueStruct *target = nullptr;
  int valueType = 0;
  int locationKind = 0;
  qz::xml::TextTable slots;
  NodeChain<QZCoordStruct> coords;
};

class QZXMLValueListHandler : public QZXMLPartReader {
 public:
  explicit QZXMLValueListHandler(QZXMLHandlerInfo *info) : QZXMLPartReader(info), valueReader(info) {}
  ~QZXMLValueListHandler() override { CleanReferences(); }
  void Init(QZValueList *list);
  void CleanReferences() override;
  void PreProcess(int tag) override;
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;

 protected:
  bool IsOwnElement(int tag) const override;
  QZGNString *TextSlot(int) override { return nullptr; }
  bool IgnoresText(int tag) const override { return IsOwnElement(tag); }

 private:
  QZValueList *target = nullptr;
  QZXMLValueHandler valueReader;
  NodeChain<QZValueStruct> chain;
};

class QZXMLPropListHandler : public QZXMLPartReader {
 public:
  explicit QZXMLPropListHandler(QZXMLHandlerInfo *info);
  ~QZXMLPropListHandler() override { CleanReferences(); }
  void Init(QZPropList *list);
  void CleanReferences() override;
  void PreProcess(int tag) override;
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;

 protected:
  bool IsOwnElement(int tag) const override;
  QZGNString *TextSlot(int tag) override;
  bool IgnoresText(int tag) const override;

 private:
  QZPropList *target = nullptr;
  QZXMLValueHandler valueReader;
  QZValueStruct currentValue = {};
  QZGNString tagText{QZGN_BLOCK_SMALL};
  NodeChain<QZPropStruct> chain;
};

class QZXMLPermListHandler : public QZXMLPartReader {
 public:
  explicit QZXMLPermListHandler(QZXMLHandlerInfo *info) : QZXMLPartReader(info) {}
  ~QZXMLPermListHandler() override { CleanReferences(); }
  void Init(QZPermissionList *list);
  void CleanReferences() override { chain.Clear(nullptr); }
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;

 protected:
  bool IsOwnElement(int tag) const override;
  QZGNString *TextSlot(int tag) override;
  bool IgnoresText(int tag) const override;

 private:
  QZPermissionList *target = nullptr;
  QZGNString groupText{QZGN_BLOCK_SMALL};
  QZGNString rightsText{QZGN_BLOCK_SMALL};
  bool rightsGiven = false;
  NodeChain<QZPermissionStruct> chain;
};

class QZXMLInternalIDListHandler : public QZXMLPartReader {
 public:
  explicit QZXMLInternalIDListHandler(QZXMLHandlerInfo *info) : QZXMLPartReader(info) {}
  ~QZXMLInternalIDListHandler() override { CleanReferences(); }
  void Init(QZInternalIdList *list);
  void CleanReferences() override { chain.Clear(nullptr); }
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;

 protected:
  bool IsOwnElement(int tag) const override;
  QZGNString *TextSlot(int tag) override;
  bool IgnoresText(int tag) const override { return IsOwnElement(tag); }

 private:
  QZInternalIdList *target = nullptr;
  QZGNString idText{QZGN_BLOCK_SMALL};
  NodeChain<QZInternalId> chain;
};

class QZXMLChangeHistHandler : public QZXMLPartReader {
 public:
  explicit QZXMLChangeHistHandler(QZXMLHandlerInfo *info) : QZXMLPartReader(info) {}
  ~QZXMLChangeHistHandler() override { CleanReferences(); }
  void Init(char **changeDiary);
  void CleanReferences() override;
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;

 protected:
  bool IsOwnElement(int tag) const override;
  QZGNString *TextSlot(int tag) override;
  bool IgnoresText(int tag) const override;

 private:
  struct Entry {
    QZTimestamp time;
    QZAccessNameType user;
    char *text;
  };
  void GenChangeHistString();

  char **target = nullptr;
  QZGNString entryText{QZGN_BLOCK_SMALL};
  QZGNString userText{QZGN_BLOCK_SMALL};
  QZGNString dateText{QZGN_BLOCK_SMALL};
  NodeChain<Entry> chain;
};

#endif
