/*
 * The assignment readers.
 */
#include "readers/assignment_readers.h"

using qz::xml::Conv;
using qz::xml::TextRow;

namespace {

// Adapts the two-argument free function to the one-argument callback that chain.Clear takes in the
// function and filter-API readers.
void ReleaseAssign(QZAssignStruct *assignment) { FreeQZAssignStruct(assignment, 0); }

// Each row ties an element to the conversion of its text and to the member that receives the
// result. The reader accepts a child element when Find returns its row index, so a new text
// element needs a row here and no new branch in the handlers.
const TextRow kDDERows[] = {
    QZ_TEXT_ROW(serviceName, kText, QZDDEStruct, serviceName),
    QZ_TEXT_ROW(topic, kText, QZDDEStruct, topic),
    QZ_TEXT_ROW(item, kText, QZDDEStruct, item),
    QZ_KEYWORD_ROW(action, ENUM_DDE_ACTION, QZDDEStruct, action),
    QZ_TEXT_ROW(pathToProgram, kText, QZDDEStruct, pathToProgram),
    QZ_TEXT_ROW(command, kText, QZDDEStruct, command),
};

// Element and member names differ in two rows: serverName fills server, and multipleMatchOption
// fills multiMatchOption.
const TextRow kSQLRows[] = {
    QZ_TEXT_ROW(serverName, kServerName, QZAssignSQLStruct, server),
    QZ_TEXT_ROW(sqlCommand, kText, QZAssignSQLStruct, sqlCommand),
    QZ_TEXT_ROW(valueIndex, kWord, QZAssignSQLStruct, valueIndex),
    QZ_KEYWORD_ROW(noMatchOption, ENUM_NO_MATCH, QZAssignSQLStruct, noMatchOption),
    QZ_KEYWORD_ROW(multipleMatchOption, ENUM_MULTI_MATCH, QZAssignSQLStruct, multiMatchOption),
};

/* The field source's slots; the first four convert at their own end, the
 * rest are read by the status history and the currency part. */
const TextRow kFieldSourceRows[] = {
    QZ_TEXT_ROW(serverName, kServerName, QZAssignFieldStruct, server),
    QZ_TEXT_ROW(formName, kName, QZAssignFieldStruct, schema),
    QZ_KEYWORD_ROW(noMatchOption, ENUM_NO_MATCH, QZAssignFieldStruct, noMatchOption),
    QZ_KEYWORD_ROW(multipleMatchOption, ENUM_MULTI_MATCH, QZAssignFieldStruct, multiMatchOption),
    TextRow{QZTAG_fieldID, Conv::kNone, 0, 0},
    TextRow{QZTAG_statusState, Conv::kNone, 0, 0},
    TextRow{QZTAG_statusInfo, Conv::kNone, 0, 0},
    TextRow{QZTAG_partType, Conv::kNone, 0, 0},
    TextRow{QZTAG_currencyCode, Conv::kNone, 0, 0},
};
// Row order matters because EndElement stores rows whose index is below this count.
// multipleMatchOption is row 3 and is stored; fieldID is row 4 and is left to the switch. A new
// row converted at its own end belongs before fieldID, and this count then becomes 5.
constexpr int kFieldSourceConverted = 4;

// The constructor passes the row count as a literal 2, so a third row must change that number too.
const TextRow kFilterAPIRows[] = {
    QZ_TEXT_ROW(serviceName, kName, QZAssignFilterApiStruct, serviceName),
    QZ_TEXT_ROW(valueIndex, kWord, QZAssignFilterApiStruct, valueIndex),
};

}  // namespace

// ---- DDE ----

QZXMLActionDDEHandler::QZXMLActionDDEHandler(QZXMLHandlerInfo *info)
    : QZXMLPartReader(info), slots(kDDERows, sizeof(kDDERows) / sizeof(kDDERows[0])) {}

// Zeroes the record without releasing anything it held, so the caller passes a record that owns
// nothing yet. The reader keeps the pointer and writes through it at later end tags, so the record
// must outlive the reading of the element.
void QZXMLActionDDEHandler::Init(QZDDEStruct *dde) {
  currentTag = 0;
  std::memset(dde, 0, sizeof(*dde));
  target = dde;
}

void QZXMLActionDDEHandler::StartElement(int tag, const Attributes *) {
  currentTag = tag;
  if (tag == QZTAG_dde) {
    // The reader can be used for several elements in turn. Emptying the slots at the opening tag
    // keeps text of an earlier element out of this one.
    slots.EmptyAll();
  } else if (slots.Find(tag) < 0) {
    Refuse();
  }
}

void QZXMLActionDDEHandler::EndElement(int tag) {
  int row = slots.Find(tag);
  // Each child is converted at its own end tag, so the closing dde finds no row and has nothing
  // left to store. A child that does not appear leaves its member at the zero set by Init.
  if (row >= 0) slots.Store(row, target, Where());
  else if (tag != QZTAG_dde) Refuse();
  // An end tag does not bring back the parent's tag: after a child closes, currentTag stays 0
  // until the next start.
  currentTag = 0;
}

// ---- SQL source ----

QZXMLAssignSQLHandler::QZXMLAssignSQLHandler(QZXMLHandlerInfo *info)
    : QZXMLPartReader(info), slots(kSQLRows, sizeof(kSQLRows) / sizeof(kSQLRows[0])) {}

// Works as the DDE reader's Init does: a source without valueIndex, for example, ends with
// valueIndex 0.
void QZXMLAssignSQLHandler::Init(QZAssignSQLStruct *sql) {
  currentTag = 0;
  std::memset(sql, 0, sizeof(*sql));
  target = sql;
}

void QZXMLAssignSQLHandler::StartElement(int tag, const Attributes *) {
  currentTag = tag;
  if (tag == QZTAG_sql) {
    slots.EmptyAll();
  } else if (slots.Find(tag) < 0) {
    Refuse();
  }
}

void QZXMLAssignSQLHandler::EndElement(int tag) {
  int row = slots.Find(tag);
  // Where() passes the parse position along with the conversion.
  if (row >= 0) slots.Store(row, target, Where());
  else if (tag != QZTAG_sql) Refuse();
  currentTag = 0;
}

// ---- field source ----

QZXMLAssignFieldHandler::QZXMLAssignFieldHandler(QZXMLHandlerInfo *info)
    : QZXMLPartReader(info),
      qualifier(info),
      slots(kFieldSourceRows, sizeof(kFieldSourceRows) / sizeof(kFieldSourceRows[0])) {}

// Both flags must be reset with the record. A parse that stopped inside a currency part would
// otherwise leave inCurrency true, and the next source's plain fieldID would not be taken as its
// field reference.
void QZXMLAssignFieldHandler::Init(QZAssignFieldStruct *field) {
  currentTag = 0;
  std::memset(field, 0, sizeof(*field));
  target = field;
  inCurrency = false;
  qualifierRead = false;
}

// These wrappers hold child elements, not text. EndElement also uses this test to accept end tags
// that have no row, such as that of statusHistoryValue.
bool QZXMLAssignFieldHandler::IgnoresText(int tag) const {
  return IsOwnElement(tag) || tag == QZTAG_statusHistoryValue || tag == QZTAG_currencyPart;
}

// The tag tells which member of the union u is in use: 1 for fieldId, 4 for statHistory, 6 for
// currencyField. Zero means none chosen yet. Since the members share storage, a fieldID followed
// by a statusHistoryValue is refused while the tag is still 1.
void QZXMLAssignFieldHandler::SetTag(QZULong32 tag) {
  if (target->tag != 0) Refuse();  // one field reference per source
  target->tag = tag;
}

// StartElement has no case for qualification, so the pushed reader has to take that element from
// its start tag on.
void QZXMLAssignFieldHandler::PreProcess(int tag) {
  if (tag != QZTAG_qualification) return;
  // A second qualification would be read over the first.
  if (qualifierRead) Refuse();
  qualifierRead = true;
  qualifier.Init(&target->qualifier);
  handlerStack->Push(&qualifier);
}

void QZXMLAssignFieldHandler::StartElement(int tag, const Attributes *) {
  currentTag = tag;
  switch (tag) {
    case QZTAG_field:
    case QZTAG_targetField: slots.EmptyAll(); return;
    case QZTAG_fieldID:
      // Inside a currency part the fieldID belongs to that part, and the tag is already 6; calling
      // SetTag here would refuse a valid element.
      if (!inCurrency) SetTag(1);
      return;
    case QZTAG_statusHistoryValue: SetTag(4); return;
    case QZTAG_currencyPart:
      // The tag is set before the flag, so a currency part after another reference is refused with
      // inCurrency still false. Once the part has closed, a further fieldID calls SetTag(1), finds
      // 6 and is refused as well.
      SetTag(6);
      inCurrency = true;
      return;
    case QZTAG_statusState:
    case QZTAG_statusInfo:
      // Both elements write into u.statHistory, which is the member in use only when
      // statusHistoryValue has set the tag to 4.
      if (target->tag != 4) Refuse();
      return;
    case QZTAG_partType:
    case QZTAG_currencyCode:
      if (!inCurrency) Refuse();
      return;
    default:
      if (slots.Find(tag) < 0) Refuse();
  }
}

void QZXMLAssignFieldHandler::EndElement(int tag) {
  int row = slots.Find(tag);
  const Locator **where = Where();
  switch (tag) {
    case QZTAG_fieldID:
      // Within a currency part the text stays in its slot, to be read when currencyPart closes.
      if (!inCurrency) target->u.fieldId = qz::xml::ReadUInt32(*slots.SlotOf(tag), where);
      break;
    case QZTAG_statusState:
      target->u.statHistory.enumVal = qz::xml::ReadUInt32(*slots.SlotOf(tag), where);
      break;
    case QZTAG_statusInfo:
      target->u.statHistory.userOrTime =
          static_cast<QZULong32>(GetEnumValue(ENUM_STATUS_HISTORY, *slots.SlotOf(tag), where));
      break;
    // The part is converted as a whole from three slots, so its children may come in any order.
    // The flag is cleared here so that a later fieldID is treated as a reference again.
    case QZTAG_currencyPart:
      inCurrency = false;
      ReadCurrencyPart(&target->u.currencyField, *slots.SlotOf(QZTAG_fieldID),
                       *slots.SlotOf(QZTAG_partType), *slots.SlotOf(QZTAG_currencyCode), where);
      break;
    default:
      // partType is row 7 and currencyCode row 8, so their end tags pass through here without
      // storing; their text waits for currencyPart to close. An end tag without a row must be one
      // of the wrappers.
      if (row >= 0 && row < kFieldSourceConverted) {
        slots.Store(row, target, where);
      } else if (row < 0 && !IgnoresText(tag)) {
        Refuse();
      }
  }
  currentTag = 0;
}

// ---- arithmetic source ----

QZXMLAssignArithHandler::QZXMLAssignArithHandler(QZXMLHandlerInfo *info) : QZXMLPartReader(info) {}
QZXMLAssignArithHandler::~QZXMLAssignArithHandler() = default;

// The operand reader is made here and not in the constructor. An assignment reader makes an
// arithmetic reader in its own Init, so building both ways in constructors would never end. This
// way a further level is made only when the document nests that deep.
void QZXMLAssignArithHandler::Init(QZArithOpAssignStruct *arithTarget) {
  currentTag = 0;
  std::memset(arithTarget, 0, sizeof(*arithTarget));
  target = arithTarget;
  MakeOnce(operand, handlerInfo);
}

// One operand reader serves both sides, since left has closed before right opens. The tag picks
// the member of the target it writes to.
void QZXMLAssignArithHandler::PreProcess(int tag) {
  if (tag != QZTAG_left && tag != QZTAG_right) return;
  QZAssignStruct &side = tag == QZTAG_left ? target->operandLeft : target->operandRight;
  // A nonzero assignType shows that the side already received a source. The check must precede
  // operand->Init, which zeroes the side and would lose the pointers in it.
  if (side.assignType != 0) Refuse();  // one assignment per side
  operand->Init(&side);
  handlerStack->Push(operand.get());
}

void QZXMLAssignArithHandler::StartElement(int tag, const Attributes *) {
  currentTag = tag;
  if (tag == QZTAG_arithmetic) operationText.Empty();
  else if (tag != QZTAG_operation) Refuse();
}

void QZXMLAssignArithHandler::EndElement(int tag) {
  if (tag == QZTAG_arithmetic) {
    // The keyword is converted when arithmetic closes, not when operation does. If no operation
    // element came, the lookup is still made, with empty text.
    target->operation = static_cast<QZULong32>(GetEnumValue(ENUM_OPERATION, operationText, Where()));
  } else if (tag != QZTAG_operation) {
    Refuse();
  }
  currentTag = 0;
}

// ---- function source ----

QZXMLAssignFunctionHandler::QZXMLAssignFunctionHandler(QZXMLHandlerInfo *info)
    : QZXMLPartReader(info) {}
QZXMLAssignFunctionHandler::~QZXMLAssignFunctionHandler() { CleanReferences(); }

void QZXMLAssignFunctionHandler::Init(QZFunctionAssignStruct *functionTarget) {
  currentTag = 0;
  // Parameters still in the chain from an earlier, unfinished function are released first;
  // otherwise they would join the new function's list.
  CleanReferences();
  std::memset(functionTarget, 0, sizeof(*functionTarget));
  target = functionTarget;
  MakeOnce(parameter, handlerInfo);
}

// Parameters left by an aborted parse are released with their nodes.
void QZXMLAssignFunctionHandler::CleanReferences() { chain.Clear(ReleaseAssign); }

void QZXMLAssignFunctionHandler::PreProcess(int tag) {
  if (tag != QZTAG_functionParameter) return;
  // The nested reader writes straight into the new node's record, so the chain must not be cleared
  // while that reader is at work. Parameters keep document order through Append.
  parameter->Init(chain.Append());
  handlerStack->Push(parameter.get());
}

void QZXMLAssignFunctionHandler::StartElement(int tag, const Attributes *) {
  currentTag = tag;
  if (tag == QZTAG_function) typeText.Empty();
  else if (tag != QZTAG_functionType && tag != QZTAG_functionParameterList) Refuse();
}

void QZXMLAssignFunctionHandler::EndElement(int tag) {
  if (tag == QZTAG_functionType) {
    target->functionCode = static_cast<QZULong32>(GetEnumValue(ENUM_FUNCTION, typeText, Where()));
  } else if (tag == QZTAG_functionParameterList) {
    // A second list adds to the first one's parameters, never drops them.
    QZULong32 count = 0;
    // Move hands over the collected parameters as one array with its count. From here until they
    // are joined to the target, this method is their owner.
    QZAssignStruct *more = chain.Move(&count);
    QZAssignList &list = target->parameterList;
    if (count != 0) {
      // For the first list assignList is null and realloc acts as malloc. With 2 parameters held
      // and 3 more arriving, room is made for 5, the new ones are copied to index 2 and numItems
      // becomes 5. The result goes to a separate variable because a failed realloc leaves the old
      // block valid and still owned by the target.
      auto *joined = static_cast<QZAssignStruct *>(
          std::realloc(list.assignList, sizeof(QZAssignStruct) * (list.numItems + count)));
      if (joined == nullptr) {
        // On failure the new parameters belong to nobody else, so the contents of each are
        // released before the array that holds them.
        for (QZULong32 i = 0; i < count; ++i) FreeQZAssignStruct(&more[i], 0);
        std::free(more);
        throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
      }
      std::memcpy(&joined[list.numItems], more, sizeof(QZAssignStruct) * count);
      // The copy was bitwise, so the joined array now owns whatever the records point to. Only the
      // emptied array is freed; releasing its items too would free the nested data under the
      // target.
      std::free(more);
      list.assignList = joined;
      list.numItems += count;
    }
    CleanReferences();
  } else if (tag != QZTAG_function) {
    Refuse();
  }
  currentTag = 0;
}

// ---- filter-API source ----

QZXMLAssignFilterAPIHandler::QZXMLAssignFilterAPIHandler(QZXMLHandlerInfo *info)
    : QZXMLPartReader(info), slots(kFilterAPIRows, 2) {}
QZXMLAssignFilterAPIHandler::~QZXMLAssignFilterAPIHandler() { CleanReferences(); }

// Leftover inputs are cleared before the target is zeroed, as in the function reader, and the
// nested reader is made at the first call.
void QZXMLAssignFilterAPIHandler::Init(QZAssignFilterApiStruct *apiTarget) {
  currentTag = 0;
  CleanReferences();
  std::memset(apiTarget, 0, sizeof(*apiTarget));
  target = apiTarget;
  MakeOnce(input, handlerInfo);
}

void QZXMLAssignFilterAPIHandler::CleanReferences() { chain.Clear(ReleaseAssign); }

// Each input gets a node of its own, while the single input reader is set to the new record every
// time.
void QZXMLAssignFilterAPIHandler::PreProcess(int tag) {
  if (tag != QZTAG_inputValue) return;
  input->Init(chain.Append());
  handlerStack->Push(input.get());
}

void QZXMLAssignFilterAPIHandler::StartElement(int tag, const Attributes *) {
  currentTag = tag;
  if (tag == QZTAG_filterAPI) slots.EmptyAll();
  else if (tag != QZTAG_inputValueList && slots.Find(tag) < 0) Refuse();
}

void QZXMLAssignFilterAPIHandler::EndElement(int tag) {
  int row = slots.Find(tag);
  if (row >= 0) {
    slots.Store(row, target, Where());
  } else if (tag == QZTAG_inputValueList) {
    // Unlike function parameters, a second list is not joined. Assigning its array would lose the
    // pointer to the first, so an array already in place means refusal.
    if (target->inputValues.assignList != nullptr) Refuse();  // one list of inputs
    target->inputValues.assignList = chain.Move(&target->inputValues.numItems);
    CleanReferences();
  } else if (tag != QZTAG_filterAPI) {
    Refuse();
  }
  currentTag = 0;
}

// ---- one assignment ----

namespace {
// These are the elements under which an owner pushes this reader: fieldValue from a field
// assignment, targetFieldValue from a push item, left and right from arithmetic, the other two
// from function and filter API. A new owner's element must be listed here, or the reader refuses
// its start tag.
const int kAssignWrappers[] = {QZTAG_fieldValue, QZTAG_targetFieldValue, QZTAG_left,
                               QZTAG_right,      QZTAG_functionParameter, QZTAG_inputValue};
}  // namespace

QZXMLFieldAssignValueHandler::QZXMLFieldAssignValueHandler(QZXMLHandlerInfo *info)
    : QZXMLPartReader(info), valueReader(info), fieldReader(info), ddeReader(info), sqlReader(info) {}
QZXMLFieldAssignValueHandler::~QZXMLFieldAssignValueHandler() = default;

void QZXMLFieldAssignValueHandler::Init(QZAssignStruct *assignment) {
  currentTag = 0;
  // A wrapper that holds no source keeps assignType 0, which the owners' checks read as not yet
  // filled.
  std::memset(assignment, 0, sizeof(*assignment));
  target = assignment;
  MakeOnce(arith, handlerInfo);
  MakeOnce(function, handlerInfo);
  MakeOnce(filterApi, handlerInfo);
}

bool QZXMLFieldAssignValueHandler::IsOwnElement(int tag) const {
  for (int wrapper : kAssignWrappers) {
    if (wrapper == tag) return true;
  }
  return false;
}

// Must run before anything is written to the union. It is the check that stops a second source,
// and it records which union member the assignment uses.
void QZXMLFieldAssignValueHandler::SetKind(QZULong32 kind) {
  if (target->assignType != QZ_ASSIGN_TYPE_NONE) Refuse();
  target->assignType = kind;
}

// Each source follows the same order: set the kind, create the record and hang it on the target,
// aim the reader at it, then push the reader. Since the record is attached before reading starts,
// a parse that stops halfway still leaves it reachable from the assignment.
void QZXMLFieldAssignValueHandler::PreProcess(int tag) {
  QZAssignStruct &a = *target;
  switch (tag) {
    case QZTAG_value:
      SetKind(QZ_ASSIGN_TYPE_VALUE);
      // A plain value lies inside the assignment itself, so no record is allocated, unlike the
      // other sources handled here.
      valueReader.Init(&a.u.value);
      handlerStack->Push(&valueReader);
      break;
    case QZTAG_field:
      SetKind(QZ_ASSIGN_TYPE_FIELD);
      a.u.field = NewZeroedRecord<QZAssignFieldStruct>();
      fieldReader.Init(a.u.field);
      handlerStack->Push(&fieldReader);
      break;
    case QZTAG_arithmetic:
      SetKind(QZ_ASSIGN_TYPE_ARITH);
      a.u.arithOp = NewZeroedRecord<QZArithOpAssignStruct>();
      arith->Init(a.u.arithOp);
      handlerStack->Push(arith.get());
      break;
    case QZTAG_function:
      SetKind(QZ_ASSIGN_TYPE_FUNCTION);
      a.u.function = NewZeroedRecord<QZFunctionAssignStruct>();
      function->Init(a.u.function);
      handlerStack->Push(function.get());
      break;
    case QZTAG_dde:
      SetKind(QZ_ASSIGN_TYPE_DDE);
      a.u.dde = NewZeroedRecord<QZDDEStruct>();
      ddeReader.Init(a.u.dde);
      handlerStack->Push(&ddeReader);
      break;
    case QZTAG_sql:
      SetKind(QZ_ASSIGN_TYPE_SQL);
      a.u.sql = NewZeroedRecord<QZAssignSQLStruct>();
      sqlReader.Init(a.u.sql);
      handlerStack->Push(&sqlReader);
      break;
    case QZTAG_filterAPI:
      SetKind(QZ_ASSIGN_TYPE_FILTER_API);
      a.u.filterApi = NewZeroedRecord<QZAssignFilterApiStruct>();
      filterApi->Init(a.u.filterApi);
      handlerStack->Push(filterApi.get());
      break;
    default:
      break;
  }
}

void QZXMLFieldAssignValueHandler::StartElement(int tag, const Attributes *) {
  currentTag = tag;
  if (IsOwnElement(tag)) {
    commandText.Empty();
  } else if (tag == QZTAG_process) {
    // The process source has no reader or record of its own, so its kind is set here and not in
    // PreProcess.
    SetKind(QZ_ASSIGN_TYPE_PROCESS);
  } else if (tag != QZTAG_command || target->assignType != QZ_ASSIGN_TYPE_PROCESS) {
    // A command is accepted only after process has set the kind; directly under fieldValue the
    // kind is still 0 and it is refused. The command inside a dde element does not come here, as
    // the DDE reader has a row for it.
    Refuse();
  }
}

void QZXMLFieldAssignValueHandler::EndElement(int tag) {
  if (tag == QZTAG_command) {
    qz::xml::ReplaceOwnedText(&target->u.process, commandText);
  } else if (!IsOwnElement(tag) && tag != QZTAG_process) {
    Refuse();
  }
  currentTag = 0;
}

// ---- field assignment and its list ----

void QZXMLFieldAssignHandler::Init(QZFieldAssignStruct *item) {
  currentTag = 0;
  // Also sets assignment.assignType to 0, on which the one-value check in PreProcess relies.
  std::memset(item, 0, sizeof(*item));
  target = item;
}

void QZXMLFieldAssignHandler::PreProcess(int tag) {
  if (tag != QZTAG_fieldValue) return;
  if (target->assignment.assignType != 0) Refuse();  // one value per field
  // The value reader takes over at fieldValue itself, which it counts among its own wrappers; this
  // reader's StartElement would refuse that tag.
  valueReader.Init(&target->assignment);
  handlerStack->Push(&valueReader);
}

void QZXMLFieldAssignHandler::StartElement(int tag, const Attributes *) {
  currentTag = tag;
  if (IsOwnElement(tag)) idText.Empty();
  else if (tag != QZTAG_fieldID) Refuse();
}

void QZXMLFieldAssignHandler::EndElement(int tag) {
  // The ID and the value go to separate members, so fieldID may stand before or after fieldValue.
  if (tag == QZTAG_fieldID) target->fieldId = qz::xml::ReadWord32(idText, Where());
  else if (!IsOwnElement(tag)) Refuse();
  currentTag = 0;
}

void QZXMLFieldAssignListHandler::Init(QZFieldAssignList *list) {
  currentTag = 0;
  // Drops items of an earlier list that never reached its end tag, so that they do not show up in
  // this one.
  CleanReferences();
  std::memset(list, 0, sizeof(*list));
  target = list;
}

// The items of an aborted list are released with their nodes.
void QZXMLFieldAssignListHandler::CleanReferences() {
  // Only the assignment inside an item needs releasing; the item itself is part of its chain node.
  chain.Clear([](QZFieldAssignStruct *item) { FreeQZAssignStruct(&item->assignment, 0); });
}

void QZXMLFieldAssignListHandler::PreProcess(int tag) {
  if (tag != QZTAG_setField && tag != QZTAG_inputField && tag != QZTAG_outputField) return;
  // The same item reader is used for every item, each time aimed at a fresh node, so a finished
  // item is not touched by the next.
  itemReader.Init(chain.Append());
  handlerStack->Push(&itemReader);
}

void QZXMLFieldAssignListHandler::StartElement(int tag, const Attributes *) {
  if (!IsOwnElement(tag)) Refuse();
  currentTag = tag;
}

void QZXMLFieldAssignListHandler::EndElement(int tag) {
  if (!IsOwnElement(tag)) Refuse();
  // The target receives nothing until the list closes. Until then the items belong to the chain,
  // so a broken parse leaves the target's list empty.
  target->fieldAssignList = chain.Move(&target->numItems);
  CleanReferences();
  currentTag = 0;
}

// ---- set fields and push fields ----

namespace {
// The set and push actions have the same two elements but different structs, and a row is bound to
// a member of one struct, hence two tables. In both, sampleForm fills schemaName.
const TextRow kSetSampleRows[] = {
    QZ_TEXT_ROW(sampleServer, kServerName, QZSetFieldsActionStruct, serverName),
    QZ_TEXT_ROW(sampleForm, kName, QZSetFieldsActionStruct, schemaName),
};
const TextRow kPushSampleRows[] = {
    QZ_TEXT_ROW(sampleServer, kServerName, QZPushFieldsActionStruct, serverName),
    QZ_TEXT_ROW(sampleForm, kName, QZPushFieldsActionStruct, schemaName),
};
}  // namespace

QZXMLActionSetFieldListHandler::QZXMLActionSetFieldListHandler(QZXMLHandlerInfo *info)
    : QZXMLPartReader(info), listReader(info), slots(kSetSampleRows, 2) {}

// There is no chain to clear here: the list reader holds the items and clears its own leftovers in
// its Init.
void QZXMLActionSetFieldListHandler::Init(QZSetFieldsActionStruct *action) {
  currentTag = 0;
  std::memset(action, 0, sizeof(*action));
  target = action;
  listRead = false;
}

void QZXMLActionSetFieldListHandler::PreProcess(int tag) {
  if (tag != QZTAG_setFieldList) return;
  if (listRead) Refuse();  // a second list would be read over the first
  // A flag is used because it also counts an empty list. It is set before listReader.Init, which
  // zeroes fieldList and would drop the pointer to items already stored.
  listRead = true;
  listReader.Init(&target->fieldList);
  handlerStack->Push(&listReader);
}

void QZXMLActionSetFieldListHandler::StartElement(int tag, const Attributes *) {
  currentTag = tag;
  if (tag == QZTAG_setFields) slots.EmptyAll();
  else if (slots.Find(tag) < 0) Refuse();
}

void QZXMLActionSetFieldListHandler::EndElement(int tag) {
  int row = slots.Find(tag);
  if (row >= 0) slots.Store(row, target, Where());
  else if (tag != QZTAG_setFields) Refuse();
  currentTag = 0;
}

QZXMLActionPushFieldListHandler::QZXMLActionPushFieldListHandler(QZXMLHandlerInfo *info)
    : QZXMLPartReader(info), fieldReader(info), valueReader(info), slots(kPushSampleRows, 2) {}

void QZXMLActionPushFieldListHandler::Init(QZPushFieldsActionStruct *action) {
  currentTag = 0;
  // Also resets current. fieldRead needs no reset here, because each pushField start sets it to
  // false.
  CleanReferences();
  std::memset(action, 0, sizeof(*action));
  target = action;
}

// Items of an aborted list are released with their nodes.
void QZXMLActionPushFieldListHandler::CleanReferences() {
  // A push item owns two things, the target field's data and the assigned value, and both are
  // released.
  chain.Clear([](QZPushFieldsStruct *item) {
    FreeQZAssignFieldStruct(&item->field, 0);
    FreeQZAssignStruct(&item->assign, 0);
  });
  // current points into a chain node, so it must not survive the clearing of the chain.
  current = nullptr;
}

bool QZXMLActionPushFieldListHandler::IgnoresText(int tag) const {
  return tag == QZTAG_pushFields || tag == QZTAG_pushFieldList || tag == QZTAG_pushField;
}

void QZXMLActionPushFieldListHandler::PreProcess(int tag) {
  if (tag != QZTAG_targetField && tag != QZTAG_targetFieldValue) return;
  // The parts of an item stand inside it, each once.
  if (current == nullptr) Refuse();
  if (tag == QZTAG_targetField) {
    // The field is guarded by a flag, the value by its assignType. In both cases the check comes
    // before Init, which zeroes the record.
    if (fieldRead) Refuse();
    fieldRead = true;
    fieldReader.Init(&current->field);
    handlerStack->Push(&fieldReader);
  } else {
    if (current->assign.assignType != 0) Refuse();
    valueReader.Init(&current->assign);
    handlerStack->Push(&valueReader);
  }
}

void QZXMLActionPushFieldListHandler::StartElement(int tag, const Attributes *) {
  currentTag = tag;
  switch (tag) {
    case QZTAG_pushFields: slots.EmptyAll(); return;
    case QZTAG_pushFieldList: return;
    case QZTAG_pushField:
      // The item is appended when pushField opens, before its parts are read, so both part readers
      // have a record to write to. Clearing fieldRead allows one targetField for each item.
      current = chain.Append();
      fieldRead = false;
      return;
    default:
      if (slots.Find(tag) < 0) Refuse();
  }
}

void QZXMLActionPushFieldListHandler::EndElement(int tag) {
  int row = slots.Find(tag);
  if (row >= 0) {
    slots.Store(row, target, Where());
  } else if (tag == QZTAG_pushField) {
    // With the item closed, a targetField or targetFieldValue that stands outside any pushField is
    // refused in PreProcess.
    current = nullptr;
  } else if (tag == QZTAG_pushFieldList) {
    if (target->pushFieldsList.pushFieldsList != nullptr) Refuse();  // one list
    // The finished items pass to the target as one array. CleanReferences then leaves the chain
    // empty and current null.
    target->pushFieldsList.pushFieldsList = chain.Move(&target->pushFieldsList.numItems);
    CleanReferences();
  } else if (tag != QZTAG_pushFields) {
    Refuse();
  }
  currentTag = 0;
}
