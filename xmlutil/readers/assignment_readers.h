/*
 * Readers of assignments: the value of one assignment from its source
 * element (value, field, process, arithmetic, function, DDE, SQL, filter
 * API), the field assignment and its list, and the DDE exchange they share
 * with the active-link actions.
 *
 * A wrapper takes one source element: a second one is refused (8941), so
 * nothing the first stored is overwritten or freed under its owner. The
 * readers of nested assignments (arithmetic operands, function parameters,
 * filter-API inputs) are made on the heap at their owner's first Init.
 */
#ifndef QZXML_READERS_ASSIGNMENT_READERS_H
#define QZXML_READERS_ASSIGNMENT_READERS_H

#include "readers/qualifier_readers.h"

// Declared ahead because the arithmetic, function and filter-API readers hold this type through
// unique_ptr, while it holds readers of those types in turn.
class QZXMLFieldAssignValueHandler;

// Reads a dde element into a caller's record through a text table. Init must come before the
// reader is pushed: target is null until then, and EndElement writes through it without a check.
class QZXMLActionDDEHandler : public QZXMLPartReader {
 public:
  explicit QZXMLActionDDEHandler(QZXMLHandlerInfo *info);
  void Init(QZDDEStruct *dde);
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;

 protected:
  bool IsOwnElement(int tag) const override { return tag == QZTAG_dde; }
  QZGNString *TextSlot(int tag) override { return slots.SlotOf(tag); }
  bool IgnoresText(int tag) const override { return IsOwnElement(tag); }

 private:
  QZDDEStruct *target = nullptr;
  // Holds the text of the child elements between their start and end, and finds the row for a tag.
  qz::xml::TextTable slots;
};

// Reads the sql source the same way as the DDE reader, with its own table and struct.
class QZXMLAssignSQLHandler : public QZXMLPartReader {
 public:
  explicit QZXMLAssignSQLHandler(QZXMLHandlerInfo *info);
  void Init(QZAssignSQLStruct *sql);
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;

 protected:
  bool IsOwnElement(int tag) const override { return tag == QZTAG_sql; }
  QZGNString *TextSlot(int tag) override { return slots.SlotOf(tag); }
  bool IgnoresText(int tag) const override { return IsOwnElement(tag); }

 private:
  QZAssignSQLStruct *target = nullptr;
  qz::xml::TextTable slots;
};

// Reads a reference to a field: a plain field ID, a status history value or a currency part, with
// an optional qualification read by a nested reader. The same class serves the source of an
// assignment and the target of a push item.
class QZXMLAssignFieldHandler : public QZXMLPartReader {
 public:
  explicit QZXMLAssignFieldHandler(QZXMLHandlerInfo *info);
  void Init(QZAssignFieldStruct *field);
  void PreProcess(int tag) override;
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;

 protected:
  // field stands inside an assignment wrapper, targetField inside pushField; both fill the same
  // struct.
  bool IsOwnElement(int tag) const override { return tag == QZTAG_field || tag == QZTAG_targetField; }
  QZGNString *TextSlot(int tag) override { return slots.SlotOf(tag); }
  bool IgnoresText(int tag) const override;

 private:
  // Records the kind of field reference and refuses a second one.
  void SetTag(QZULong32 tag);

  QZAssignFieldStruct *target = nullptr;
  QZXMLQualHandler qualifier;
  // True from the start to the end of currencyPart. It decides whether a fieldID is the reference
  // itself or one detail of the currency part.
  bool inCurrency = false;
  bool qualifierRead = false;
  qz::xml::TextTable slots;
};

// Reads two operand assignments and the operation that joins them. Each operand may itself be
// arithmetic, so the readers nest as the document does.
class QZXMLAssignArithHandler : public QZXMLPartReader {
 public:
  explicit QZXMLAssignArithHandler(QZXMLHandlerInfo *info);
  // Defined in the .cpp file, where the operand's class is complete; unique_ptr cannot delete a
  // type that is only declared.
  ~QZXMLAssignArithHandler() override;
  void Init(QZArithOpAssignStruct *arith);
  void PreProcess(int tag) override;
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;

 protected:
  bool IsOwnElement(int tag) const override { return tag == QZTAG_arithmetic; }
  // operation is the one element here with text of its own; the operands' text goes to the readers
  // pushed for them.
  QZGNString *TextSlot(int tag) override { return tag == QZTAG_operation ? &operationText : nullptr; }
  bool IgnoresText(int tag) const override { return IsOwnElement(tag); }

 private:
  QZArithOpAssignStruct *target = nullptr;
  // Shared by the left and right operand, one after the other; null until the first Init.
  std::unique_ptr<QZXMLFieldAssignValueHandler> operand;
  QZGNString operationText{QZGN_BLOCK_SMALL};
};

/* The function and filter-API sources: a list of nested assignments. */
class QZXMLAssignFunctionHandler : public QZXMLPartReader {
 public:
  explicit QZXMLAssignFunctionHandler(QZXMLHandlerInfo *info);
  // Releases parameters not yet handed to a target. The class has to do this itself, since a base
  // destructor can no longer reach this override.
  ~QZXMLAssignFunctionHandler() override;
  void Init(QZFunctionAssignStruct *function);
  void CleanReferences() override;
  void PreProcess(int tag) override;
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;

 protected:
  bool IsOwnElement(int tag) const override { return tag == QZTAG_function; }
  QZGNString *TextSlot(int tag) override { return tag == QZTAG_functionType ? &typeText : nullptr; }
  bool IgnoresText(int tag) const override {
    return IsOwnElement(tag) || tag == QZTAG_functionParameterList;
  }

 private:
  QZFunctionAssignStruct *target = nullptr;
  std::unique_ptr<QZXMLFieldAssignValueHandler> parameter;
  QZGNString typeText{QZGN_BLOCK_SMALL};
  // Owns the parameters from functionParameter until the list closes, when they move to the
  // target's array.
  NodeChain<QZAssignStruct> chain;
};

// Reads the filter API source: two text elements through a table, and a single list of input
// assignments collected in a chain.
class QZXMLAssignFilterAPIHandler : public QZXMLPartReader {
 public:
  explicit QZXMLAssignFilterAPIHandler(QZXMLHandlerInfo *info);
  ~QZXMLAssignFilterAPIHandler() override;
  void Init(QZAssignFilterApiStruct *filterApi);
  void CleanReferences() override;
  void PreProcess(int tag) override;
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;

 protected:
  bool IsOwnElement(int tag) const override { return tag == QZTAG_filterAPI; }
  QZGNString *TextSlot(int tag) override { return slots.SlotOf(tag); }
  bool IgnoresText(int tag) const override { return IsOwnElement(tag) || tag == QZTAG_inputValueList; }

 private:
  QZAssignFilterApiStruct *target = nullptr;
  std::unique_ptr<QZXMLFieldAssignValueHandler> input;
  qz::xml::TextTable slots;
  // Inputs still here when the reader is reset or destroyed are released; those already moved
  // belong to the target.
  NodeChain<QZAssignStruct> chain;
};

// Reads one assignment. It sets the kind from the source element it meets and passes the element
// to the reader for that source, except for process, which it reads itself.
class QZXMLFieldAssignValueHandler : public QZXMLPartReader {
 public:
  explicit QZXMLFieldAssignValueHandler(QZXMLHandlerInfo *info);
  ~QZXMLFieldAssignValueHandler() override;
  void Init(QZAssignStruct *assignment);
  void PreProcess(int tag) override;
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;

 protected:
  bool IsOwnElement(int tag) const override;
  QZGNString *TextSlot(int tag) override { return tag == QZTAG_command ? &commandText : nullptr; }
  // The text of a process source stands in its command child, so text directly inside process is
  // ignored.
  bool IgnoresText(int tag) const override { return IsOwnElement(tag) || tag == QZTAG_process; }

 private:
  /* Sets the assignment's kind; a wrapper takes one source. */
  void SetKind(QZULong32 kind);

  QZAssignStruct *target = nullptr;
  QZXMLValueHandler valueReader;
  QZXMLAssignFieldHandler fieldReader;
  // These three can contain further assignments. An arithmetic source inside a left operand is
  // read by the operand's own arith reader, so the outer one keeps its target and text while the
  // inner one works.
  std::unique_ptr<QZXMLAssignArithHandler> arith;
  std::unique_ptr<QZXMLAssignFunctionHandler> function;
  QZXMLActionDDEHandler ddeReader;
  QZXMLAssignSQLHandler sqlReader;
  std::unique_ptr<QZXMLAssignFilterAPIHandler> filterApi;
  QZGNString commandText{QZGN_BLOCK_SMALL};
};

// Reads one item of a field list: the field's ID and, through the nested reader, the value
// assigned to it.
class QZXMLFieldAssignHandler : public QZXMLPartReader {
 public:
  explicit QZXMLFieldAssignHandler(QZXMLHandlerInfo *info) : QZXMLPartReader(info), valueReader(info) {}
  void Init(QZFieldAssignStruct *item);
  void PreProcess(int tag) override;
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;

 protected:
  // The three item elements have the same content, so one reader serves set, input and output
  // fields.
  bool IsOwnElement(int tag) const override {
    return tag == QZTAG_setField || tag == QZTAG_inputField || tag == QZTAG_outputField;
  }
  QZGNString *TextSlot(int tag) override { return tag == QZTAG_fieldID ? &idText : nullptr; }
  bool IgnoresText(int tag) const override { return IsOwnElement(tag); }

 private:
  QZFieldAssignStruct *target = nullptr;
  QZXMLFieldAssignValueHandler valueReader;
  QZGNString idText{QZGN_BLOCK_SMALL};
};

// Collects field assignments in a chain and hands them to the target as one array when the list
// element closes.
class QZXMLFieldAssignListHandler : public QZXMLPartReader {
 public:
  explicit QZXMLFieldAssignListHandler(QZXMLHandlerInfo *info) : QZXMLPartReader(info), itemReader(info) {}
  ~QZXMLFieldAssignListHandler() override { CleanReferences(); }
  void Init(QZFieldAssignList *list);
  void CleanReferences() override;
  void PreProcess(int tag) override;
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;

 protected:
  bool IsOwnElement(int tag) const override {
    return tag == QZTAG_setFieldList || tag == QZTAG_inputFieldList || tag == QZTAG_outputFieldList;
  }
  // The list has no text elements; each item's text is taken by the item reader.
  QZGNString *TextSlot(int) override { return nullptr; }
  bool IgnoresText(int tag) const override { return IsOwnElement(tag); }

 private:
  QZFieldAssignList *target = nullptr;
  QZXMLFieldAssignHandler itemReader;
  NodeChain<QZFieldAssignStruct> chain;
};

/* The bodies of the set-fields and push-fields actions. */
class QZXMLActionSetFieldListHandler : public QZXMLPartReader {
 public:
  explicit QZXMLActionSetFieldListHandler(QZXMLHandlerInfo *info);
  void Init(QZSetFieldsActionStruct *action);
  void PreProcess(int tag) override;
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;

 protected:
  bool IsOwnElement(int tag) const override { return tag == QZTAG_setFields; }
  QZGNString *TextSlot(int tag) override { return slots.SlotOf(tag); }
  bool IgnoresText(int tag) const override { return IsOwnElement(tag); }

 private:
  QZSetFieldsActionStruct *target = nullptr;
  QZXMLFieldAssignListHandler listReader;
  // Set at the first setFieldList and cleared by Init, so each action takes one list.
  bool listRead = false;
  qz::xml::TextTable slots;
};

// Reads the push-fields action. Unlike the set-fields reader it has no separate list or item
// reader: it follows pushFieldList and pushField itself and pushes readers for the two parts of an
// item.
class QZXMLActionPushFieldListHandler : public QZXMLPartReader {
 public:
  explicit QZXMLActionPushFieldListHandler(QZXMLHandlerInfo *info);
  ~QZXMLActionPushFieldListHandler() override { CleanReferences(); }
  void Init(QZPushFieldsActionStruct *action);
  void CleanReferences() override;
  void PreProcess(int tag) override;
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;

 protected:
  bool IsOwnElement(int tag) const override { return tag == QZTAG_pushFields; }
  QZGNString *TextSlot(int tag) override { return slots.SlotOf(tag); }
  // Covers the list and item wrappers too, since this reader handles them itself.
  bool IgnoresText(int tag) const override;

 private:
  QZPushFieldsActionStruct *target = nullptr;
  QZXMLAssignFieldHandler fieldReader;
  QZXMLFieldAssignValueHandler valueReader;
  qz::xml::TextTable slots;
  NodeChain<QZPushFieldsStruct> chain;
  // Points into a node of chain and owns nothing.
  QZPushFieldsStruct *current = nullptr;  // the item being read, null outside "pushField"
  // Tells whether the current item already had its targetField; it has meaning only while current
  // is set.
  bool fieldRead = false;
};

#endif
