/*
 * Readers of qualifications: one node of the tree (QZXMLQualHandler), a
 * relational operation, an operand, an arithmetic operation and a query
 * value. The readers of the next nesting level are made on the heap at the
 * owner's first Init and kept for reuse, so a tree is read by a chain of
 * readers as long as the deepest nesting read so far; the handler stack
 * bounds the depth. Every node is linked into its parent before it is
 * filled, so a parse that an error ends leaves a tree its release frees.
 *
 * A node or operand takes one operator or operand element: a second one is
 * refused (8941), so no union ever holds an arm other than its tag names.
 */
#ifndef QZXML_READERS_QUALIFIER_READERS_H
#define QZXML_READERS_QUALIFIER_READERS_H

#include <memory>
#include <new>

#include "core/tag_hash.h"
#include "qzapi_qual.h"
#include "readers/value_readers.h"

class QZXMLQualRelOpHandler;
class QZXMLQualValueArithHandler;
class QZXMLQualArithHandler;
class QZXMLQualQueryValueHandler;

class QZXMLQualHandler : public QZXMLPartReader {
 public:
  explicit QZXMLQualHandler(QZXMLHandlerInfo *info);
  ~QZXMLQualHandler() override;
  void Init(QZQualifierStruct *qualifier);
  void PreProcess(int tag) override;
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;

 protected:
  bool IsOwnElement(int tag) const override;
  QZGNString *TextSlot(int tag) override { return tag == QZTAG_fieldID ? &fieldText : nullptr; }
  bool IgnoresText(int) const override { return true; }

 private:
  /* Sets the node's operation; a node that has one refuses another. */
  void SetOperation(QZULong32 operation);

  QZQualifierStruct *target = nullptr;
  std::unique_ptr<QZXMLQualHandler> nested;
  std::unique_ptr<QZXMLQualRelOpHandler> relation;
  QZGNString fieldText{QZGN_BLOCK_SMALL};
};

class QZXMLQualRelOpHandler : public QZXMLPartReader {
 public:
  explicit QZXMLQualRelOpHandler(QZXMLHandlerInfo *info);
  ~QZXMLQualRelOpHandler() override;
  void Init(QZRelOpStruct *relation);
  void PreProcess(int tag) override;
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;

 protected:
  bool IsOwnElement(int tag) const override { return tag == QZTAG_relationalOperation; }
  QZGNString *TextSlot(int tag) override { return tag == QZTAG_operation ? &operationText : nullptr; }
  bool IgnoresText(int) const override { return true; }

 private:
  QZRelOpStruct *target = nullptr;
  std::unique_ptr<QZXMLQualValueArithHandler> operand;
  QZGNString operationText{QZGN_BLOCK_SMALL};
};

class QZXMLQualValueArithHandler : public QZXMLPartReader {
 public:
  explicit QZXMLQualValueArithHandler(QZXMLHandlerInfo *info);
  ~QZXMLQualValueArithHandler() override;
  void Init(QZFieldValueOrArithStruct *operand);
  void PreProcess(int tag) override;
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;

 protected:
  bool IsOwnElement(int tag) const override { return tag == QZTAG_left || tag == QZTAG_right; }
  QZGNString *TextSlot(int tag) override;
  bool IgnoresText(int) const override { return true; }

 private:
  /* Sets the operand's tag; an operand that has one refuses another. */
  void SetTag(QZULong32 tag);
  void EndCurrencyPart();

  QZFieldValueOrArithStruct *target = nullptr;
  bool inCurrency = false;
  std::unique_ptr<QZXMLQualArithHandler> arith;
  std::unique_ptr<QZXMLQualQueryValueHandler> query;
  QZXMLValueHandler valueReader;
  QZXMLValueListHandler valueListReader;
  QZGNString fieldText{QZGN_BLOCK_SMALL};
  QZGNString variableText{QZGN_BLOCK_SMALL};
  QZGNString stateText{QZGN_BLOCK_SMALL};
  QZGNString infoText{QZGN_BLOCK_SMALL};
  QZGNString partText{QZGN_BLOCK_SMALL};
  QZGNString codeText{QZGN_BLOCK_SMALL};
};

class QZXMLQualArithHandler : public QZXMLPartReader {
 public:
  explicit QZXMLQualArithHandler(QZXMLHandlerInfo *info);
  ~QZXMLQualArithHandler() override;
  void Init(QZArithOpStruct *arith);
  void PreProcess(int tag) override;
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;

 protected:
  bool IsOwnElement(int tag) const override { return tag == QZTAG_arithmeticOperation; }
  QZGNString *TextSlot(int tag) override { return tag == QZTAG_operation ? &operationText : nullptr; }
  bool IgnoresText(int) const override { return true; }

 private:
  QZArithOpStruct *target = nullptr;
  std::unique_ptr<QZXMLQualValueArithHandler> operand;
  QZGNString operationText{QZGN_BLOCK_SMALL};
};

class QZXMLQualQueryValueHandler : public QZXMLPartReader {
 public:
  explicit QZXMLQualQueryValueHandler(QZXMLHandlerInfo *info);
  ~QZXMLQualQueryValueHandler() override;
  void Init(QZQueryValueStruct *query);
  void PreProcess(int tag) override;
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;

 protected:
  bool IsOwnElement(int tag) const override { return tag == QZTAG_queryValue; }
  QZGNString *TextSlot(int tag) override;
  bool IgnoresText(int) const override { return true; }

 private:
  QZQueryValueStruct *target = nullptr;
  std::unique_ptr<QZXMLQualHandler> qualifier;
  qz::xml::TextTable slots;
};

/* The currency part of an operand or a field source: a new record linked
 * into *into first, then filled from the texts of its field id, part type
 * and code (8943 for a part type that is no keyword). */
void ReadCurrencyPart(QZCurrencyPartStruct **into, const char *fieldId, const char *partType,
                      const char *code, const Locator **locator);

/* A zeroed heap block (300 when it cannot be made). */
template <typename T>
T *NewZeroedRecord() {
  T *record = static_cast<T *>(std::calloc(1, sizeof(T)));
  if (record == nullptr) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
  return record;
}

/* A reader of the next level, made at the owner's first Init. */
template <typename Reader>
void MakeOnce(std::unique_ptr<Reader> &reader, QZXMLHandlerInfo *info) {
  if (reader != nullptr) return;
  reader.reset(new (std::nothrow) Reader(info));
  if (reader == nullptr) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
}

#endif
