/*
 * The qualification readers: nodes, relational operations, operands,
 * arithmetic operations and query values.
 */
#include "readers/qualifier_readers.h"

using qz::xml::Conv;
using qz::xml::ReadName;
using qz::xml::ReadUInt32;
using qz::xml::TextRow;

namespace {

/* The wrappers a qualification node stands in. */
const int kQualWrappers[] = {QZTAG_runIfQualification, QZTAG_joinQualifier,
                             QZTAG_queryQualification, QZTAG_dataQualification,
                             QZTAG_qualifier,          QZTAG_qualification,
                             QZTAG_left,               QZTAG_right,
                             QZTAG_not};

}  // namespace

// ---- one node ----

QZXMLQualHandler::QZXMLQualHandler(QZXMLHandlerInfo *info) : QZXMLPartReader(info) {}
QZXMLQualHandler::~QZXMLQualHandler() = default;

// The record is zeroed without releasing what it points to, so a caller that reuses one frees its
// contents first, as the menu reader does. The child readers are made here and not in the
// constructor because qualification readers lead back to one another; building them all up front
// would not end.
void QZXMLQualHandler::Init(QZQualifierStruct *qualifier) {
  currentTag = 0;
  CleanReferences();
  std::memset(qualifier, 0, sizeof(*qualifier));
  target = qualifier;
  MakeOnce(nested, handlerInfo);
  MakeOnce(relation, handlerInfo);
}

// A wrapper names no operation, so StartElement lets it pass and leaves the node unchanged.
bool QZXMLQualHandler::IsOwnElement(int tag) const {
  for (int wrapper : kQualWrappers) {
    if (wrapper == tag) return true;
  }
  return false;
}

// The operation selects the member of the union that is in use, so a node takes just one. An "or"
// after an "and" is refused before it can give the stored operands another meaning. This relies on
// a zeroed record reading as QZ_COND_OP_NONE.
void QZXMLQualHandler::SetOperation(QZULong32 operation) {
  if (target->operation != QZ_COND_OP_NONE) Refuse();
  target->operation = operation;
}

// Hands elements with a structure of their own to a child reader: the new record is linked into
// the node first, then filled. A read that stops halfway therefore leaves a tree still reachable
// from its root.
void QZXMLQualHandler::PreProcess(int tag) {
  QZQualifierStruct **slot = nullptr;
  switch (tag) {
    case QZTAG_left:
    case QZTAG_right:
      // Only the operands of an "and" or an "or", each given once.
      if (target->operation != QZ_COND_OP_AND && target->operation != QZ_COND_OP_OR) Refuse();
      // An "or" keeps its operands in andQual too; only the operation tells the two apart.
      slot = tag == QZTAG_left ? &target->u.andQual.operandLeft : &target->u.andQual.operandRight;
      if (*slot != nullptr) Refuse();
      break;
    case QZTAG_not:
      // SetOperation also refuses a second "not", so this slot needs no null check of its own.
      SetOperation(QZ_COND_OP_NOT);
      slot = &target->u.notQual;
      break;
    case QZTAG_relationalOperation:
      SetOperation(QZ_COND_OP_REL_OP);
      target->u.relOp = NewZeroedRecord<QZRelOpStruct>();
      relation->Init(target->u.relOp);
      handlerStack->Push(relation.get());
      return;
    default:
      return;
  }
  *slot = NewZeroedRecord<QZQualifierStruct>();
  // One nested reader serves both operands in turn: the left element has ended before the right
  // one starts, so Init can point it at the next record.
  nested->Init(*slot);
  handlerStack->Push(nested.get());
}

// "and" and "or" only record the operation. It must be set before left or right arrives, because
// PreProcess checks it.
void QZXMLQualHandler::StartElement(int tag, const Attributes *) {
  currentTag = tag;
  switch (tag) {
    case QZTAG_and: SetOperation(QZ_COND_OP_AND); return;
    case QZTAG_or: SetOperation(QZ_COND_OP_OR); return;
    case QZTAG_fieldID:
      SetOperation(QZ_COND_OP_FROM_FIELD);
      fieldText.Empty();
      return;
    default:
      if (!IsOwnElement(tag)) Refuse();
  }
}

// The number is converted at the end of the element, when its text is complete.
void QZXMLQualHandler::EndElement(int tag) {
  if (tag == QZTAG_fieldID) target->u.fieldId = ReadUInt32(fieldText, Where());
  currentTag = 0;
}

// ---- relational operation ----

QZXMLQualRelOpHandler::QZXMLQualRelOpHandler(QZXMLHandlerInfo *info) : QZXMLPartReader(info) {}
QZXMLQualRelOpHandler::~QZXMLQualRelOpHandler() = default;

// Zeroing sets the tag of both sides to 0, which PreProcess takes as "no operand yet".
void QZXMLQualRelOpHandler::Init(QZRelOpStruct *relationTarget) {
  currentTag = 0;
  std::memset(relationTarget, 0, sizeof(*relationTarget));
  target = relationTarget;
  MakeOnce(operand, handlerInfo);
}

// Both sides share one operand reader, pointed at the side being read. After a left operand has
// set its tag, a second left is refused while right is still free.
void QZXMLQualRelOpHandler::PreProcess(int tag) {
  if (tag != QZTAG_left && tag != QZTAG_right) return;
  QZFieldValueOrArithStruct &side = tag == QZTAG_left ? target->operandLeft : target->operandRight;
  if (side.tag != 0) Refuse();  // one operand per side
  operand->Init(&side);
  handlerStack->Push(operand.get());
}

void QZXMLQualRelOpHandler::StartElement(int tag, const Attributes *) {
  currentTag = tag;
  if (tag == QZTAG_operation) {
    operationText.Empty();
  } else if (!IsOwnElement(tag)) {
    Refuse();
  }
}

void QZXMLQualRelOpHandler::EndElement(int tag) {
  if (tag == QZTAG_operation) {
    // The keyword becomes its numeric code here; without an operation element the code stays 0
    // from Init.
    target->operation = static_cast<QZULong32>(GetEnumValue(ENUM_OPERATION, operationText, Where()));
  }
  currentTag = 0;
}

// ---- arithmetic operation ----

QZXMLQualArithHandler::QZXMLQualArithHandler(QZXMLHandlerInfo *info) : QZXMLPartReader(info) {}
QZXMLQualArithHandler::~QZXMLQualArithHandler() = default;

// The operand reader is made on first use, since an operand may itself be an arithmetic operation:
// each level of nesting creates the readers for the next.
void QZXMLQualArithHandler::Init(QZArithOpStruct *arithTarget) {
  currentTag = 0;
  std::memset(arithTarget, 0, sizeof(*arithTarget));
  target = arithTarget;
  MakeOnce(operand, handlerInfo);
}

// For (a + b) * c the left side gets the tag QZ_FVA_ARITH and its operand reader goes on to a
// further arithmetic reader, while the right side is a plain operand.
void QZXMLQualArithHandler::PreProcess(int tag) {
  if (tag != QZTAG_left && tag != QZTAG_right) return;
  QZFieldValueOrArithStruct &side = tag == QZTAG_left ? target->operandLeft : target->operandRight;
  if (side.tag != 0) Refuse();
  operand->Init(&side);
  handlerStack->Push(operand.get());
}

void QZXMLQualArithHandler::StartElement(int tag, const Attributes *) {
  currentTag = tag;
  if (tag == QZTAG_operation) {
    operationText.Empty();
  } else if (!IsOwnElement(tag)) {
    Refuse();
  }
}

void QZXMLQualArithHandler::EndElement(int tag) {
  if (tag == QZTAG_operation) {
    // Arithmetic and relational operators are looked up in the same keyword list, ENUM_OPERATION.
    target->operation = static_cast<QZULong32>(GetEnumValue(ENUM_OPERATION, operationText, Where()));
  }
  currentTag = 0;
}

// ---- operand ----

namespace {

/* The operand elements the operand reader reads itself. */
struct OperandElement {
  int element;
  // Stored in the operand's tag, which tells which union member holds the data.
  QZULong32 tag;
};
// All four store their number in u.fieldId, so the tag alone records which value of the field is
// meant.
const OperandElement kFieldIdElements[] = {
    {QZTAG_fieldID, QZ_FVA_FIELD},
    {QZTAG_transactionValueFieldID, QZ_FVA_FIELD_TRAN},
    {QZTAG_databaseValueFieldID, QZ_FVA_FIELD_DB},
    {QZTAG_currentValueFieldID, QZ_FVA_FIELD_CURRENT},
};
// These likewise share u.currencyField and differ only in the tag.
const OperandElement kCurrencyElements[] = {
    {QZTAG_currencyPart, QZ_FVA_CURRENCY_FIELD},
    {QZTAG_currencyPartTransaction, QZ_FVA_CURRENCY_FIELD_TRAN},
    {QZTAG_currencyPartDatabase, QZ_FVA_CURRENCY_FIELD_DB},
    {QZTAG_currencyPartCurrent, QZ_FVA_CURRENCY_FIELD_CURRENT},
};

// The array size is deduced, so a table can grow without a separate count. Null means the element
// is not in that table.
template <size_t N>
const OperandElement *FindElement(const OperandElement (&rows)[N], int element) {
  for (const OperandElement &row : rows) {
    if (row.element == element) return &row;
  }
  return nullptr;
}

}  // namespace

// The value readers are plain members, whereas the arithmetic and query readers wait for Init
// because both lead back to operands.
QZXMLQualValueArithHandler::QZXMLQualValueArithHandler(QZXMLHandlerInfo *info)
    : QZXMLPartReader(info), valueReader(info), valueListReader(info) {}
QZXMLQualValueArithHandler::~QZXMLQualValueArithHandler() = default;

void QZXMLQualValueArithHandler::Init(QZFieldValueOrArithStruct *operand) {
  currentTag = 0;
  std::memset(operand, 0, sizeof(*operand));
  target = operand;
  inCurrency = false;
  MakeOnce(arith, handlerInfo);
  MakeOnce(query, handlerInfo);
}

// An operand has exactly one form: a value after a variable finds the tag set and is refused. Tag
// 0 is reserved for an operand not yet read.
void QZXMLQualValueArithHandler::SetTag(QZULong32 tag) {
  if (target->tag != 0) Refuse();
  target->tag = tag;
}

// The field elements can share one text because SetTag admits only one of them per operand; the
// fieldID inside a currency part uses it as well.
QZGNString *QZXMLQualValueArithHandler::TextSlot(int tag) {
  switch (tag) {
    case QZTAG_fieldID:
    case QZTAG_transactionValueFieldID:
    case QZTAG_databaseValueFieldID:
    case QZTAG_currentValueFieldID: return &fieldText;
    case QZTAG_variable: return &variableText;
    case QZTAG_statusState: return &stateText;
    case QZTAG_statusInfo: return &infoText;
    case QZTAG_partType: return &partText;
    case QZTAG_currencyCode: return &codeText;
    default: return nullptr;
  }
}

// Arithmetic operations and query values get records of their own, while a value or value list
// sits inside the operand and is read in place. SetTag comes first in each case, so a refused
// second form cannot overwrite the union.
void QZXMLQualValueArithHandler::PreProcess(int tag) {
  switch (tag) {
    case QZTAG_arithmeticOperation:
      SetTag(QZ_FVA_ARITH);
      target->u.arithOp = NewZeroedRecord<QZArithOpStruct>();
      arith->Init(target->u.arithOp);
      handlerStack->Push(arith.get());
      break;
    case QZTAG_queryValue:
      SetTag(QZ_FVA_QUERY);
      target->u.queryValue = NewZeroedRecord<QZQueryValueStruct>();
      query->Init(target->u.queryValue);
      handlerStack->Push(query.get());
      break;
    case QZTAG_value:
      SetTag(QZ_FVA_VALUE);
      valueReader.Init(&target->u.value);
      handlerStack->Push(&valueReader);
      break;
    case QZTAG_valueList:
      SetTag(QZ_FVA_VALUE_SET);
      valueListReader.Init(&target->u.valueSet);
      handlerStack->Push(&valueListReader);
      break;
    default:
      break;
  }
}

void QZXMLQualValueArithHandler::StartElement(int tag, const Attributes *) {
  currentTag = tag;
  if (IsOwnElement(tag)) return;
  if (const OperandElement *row = FindElement(kFieldIdElements, tag)) {
    // The field of a currency part belongs to the part.
    if (tag == QZTAG_fieldID && inCurrency) return;
    // Inside a currency part the tag is already taken, so a fieldID reaching this call would be
    // refused; the return above prevents that.
    SetTag(row->tag);
    fieldText.Empty();
  } else if (const OperandElement *part = FindElement(kCurrencyElements, tag)) {
    SetTag(part->tag);
    // Stays set until the part ends, and is what admits partType and currencyCode.
    inCurrency = true;
    partText.Empty();
    codeText.Empty();
    fieldText.Empty();
  } else if (tag == QZTAG_variable) {
    SetTag(QZ_FVA_LOCAL_VARIABLE);
    variableText.Empty();
  } else if (tag == QZTAG_statusHistoryValue) {
    SetTag(QZ_FVA_STAT_HISTORY);
    stateText.Empty();
    infoText.Empty();
  } else if (tag == QZTAG_statusState || tag == QZTAG_statusInfo) {
    // Their texts were emptied when statusHistoryValue started, so the two may come in either
    // order.
    if (target->tag != QZ_FVA_STAT_HISTORY) Refuse();
  } else if (tag == QZTAG_partType || tag == QZTAG_currencyCode) {
    if (!inCurrency) Refuse();
  } else {
    Refuse();
  }
}

void QZXMLQualValueArithHandler::EndElement(int tag) {
  const Locator **where = Where();
  if (FindElement(kFieldIdElements, tag) != nullptr) {
    // Within a currency part the text is kept for EndCurrencyPart, as u.fieldId shares its storage
    // with the part's pointer.
    if (!(tag == QZTAG_fieldID && inCurrency)) target->u.fieldId = ReadUInt32(fieldText, where);
  } else if (FindElement(kCurrencyElements, tag) != nullptr) {
    EndCurrencyPart();
  } else if (tag == QZTAG_variable) {
    target->u.variable = qz::xml::ReadWord32(variableText, where);
  } else if (tag == QZTAG_statusState) {
    target->u.statHistory.enumVal = ReadUInt32(stateText, where);
  } else if (tag == QZTAG_statusInfo) {
    target->u.statHistory.userOrTime =
        static_cast<QZULong32>(GetEnumValue(ENUM_STATUS_HISTORY, infoText, where));
  }
  currentTag = 0;
}

// The part is converted as a whole when it closes, so the order of its three child elements does
// not matter.
void QZXMLQualValueArithHandler::EndCurrencyPart() {
  inCurrency = false;
  ReadCurrencyPart(&target->u.currencyField, fieldText, partText, codeText, Where());
}

// The record is handed to the operand before any text is converted; if a conversion throws, the
// operand still owns it.
void ReadCurrencyPart(QZCurrencyPartStruct **into, const char *fieldId, const char *partType,
                      const char *code, const Locator **locator) {
  QZCurrencyPartStruct *part = NewZeroedRecord<QZCurrencyPartStruct>();
  *into = part;
  part->fieldId = qz::xml::ReadWord32(fieldId, locator);
  part->partTag = static_cast<QZULong32>(
      QZXMLHandlerUtils::GetEnumValue(ENUM_CURRENCY_PART, const_cast<char *>(partType), locator));
  ReadName(part->currencyCode, sizeof(part->currencyCode), code);
}

// ---- query value ----

namespace {
// The qualification has no row because it is a structure, read by its own reader and not from
// text.
const TextRow kQueryRows[] = {
    QZ_TEXT_ROW(formName, kName, QZQueryValueStruct, schema),
    QZ_TEXT_ROW(serverName, kServerName, QZQueryValueStruct, server),
    QZ_TEXT_ROW(valueFieldID, kUInt, QZQueryValueStruct, valueField),
    QZ_KEYWORD_ROW(multipleMatchOption, ENUM_QUERY_MULTI_MATCH, QZQueryValueStruct, multiMatchCode),
};
}  // namespace

QZXMLQualQueryValueHandler::QZXMLQualQueryValueHandler(QZXMLHandlerInfo *info)
    : QZXMLPartReader(info), slots(kQueryRows, sizeof(kQueryRows) / sizeof(kQueryRows[0])) {}
QZXMLQualQueryValueHandler::~QZXMLQualQueryValueHandler() = default;

// The text slots are not touched here; the start of queryValue empties them.
void QZXMLQualQueryValueHandler::Init(QZQueryValueStruct *queryTarget) {
  currentTag = 0;
  std::memset(queryTarget, 0, sizeof(*queryTarget));
  target = queryTarget;
  MakeOnce(qualifier, handlerInfo);
}

QZGNString *QZXMLQualQueryValueHandler::TextSlot(int tag) { return slots.SlotOf(tag); }

// The null left by Init marks a query without a qualification, and the pointer set here makes a
// second one refused.
void QZXMLQualQueryValueHandler::PreProcess(int tag) {
  if (tag != QZTAG_queryQualification) return;
  if (target->qualifier != nullptr) Refuse();  // one qualification per query
  target->qualifier = NewZeroedRecord<QZQualifierStruct>();
  qualifier->Init(target->qualifier);
  handlerStack->Push(qualifier.get());
}

void QZXMLQualQueryValueHandler::StartElement(int tag, const Attributes *) {
  currentTag = tag;
  if (tag == QZTAG_queryValue) {
    slots.EmptyAll();
  } else if (slots.Find(tag) < 0) {
    Refuse();
  }
}

void QZXMLQualQueryValueHandler::EndElement(int tag) {
  int row = slots.Find(tag);
  // Only elements that occur are stored, so the members of absent ones stay zero. queryValue
  // itself has no row and stores nothing.
  if (row >= 0) slots.Store(row, target, Where());
  currentTag = 0;
}
