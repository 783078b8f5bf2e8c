/*
 * The sources of the assignment kinds both ways: the field of another entry,
 * arithmetic, functions, SQL, filter-API services and DDE requests. Every
 * Java long of these classes mirrors an unsigned 32-bit member: it is
 * widened with zeros on the way out and cut to its low 32 bits on the way
 * back.
 */
#include <cstring>

#include "assign_internal.h"
#include "jni_text.h"
#include "structs/union_arms.h"
#include "value_peers.h"

// Converts the records an assignment can draw its value from, each between its API structure and
// its Java object. To Java, the parts are converted first, handed to one constructor call and then
// dropped as local references; from Java, the record is zeroed and filled member by member.
// Arithmetic, function and filter-API records contain assignments, so they call back into
// JAssignInfo and open a Nesting entry, which joins the depth count kept per thread. The
// allocating forms put a zeroed record in place and then run the in-place form on it.
QZJNI_BEGIN

using namespace assign_detail;

/* ---- AssignFieldInfo ---- */

namespace {

// These four tags share one union member, the pointer u.currencyField, so both directions have to
// test for the same set.
bool IsCurrencyTag(QZULong32 tag) {
  return tag == QZ_FVA_CURRENCY_FIELD || tag == QZ_FVA_CURRENCY_FIELD_TRAN || tag == QZ_FVA_CURRENCY_FIELD_DB ||
         tag == QZ_FVA_CURRENCY_FIELD_CURRENT;
}

}  // namespace

jobject JAssignFieldInfo::NewObject(const QZAssignFieldStruct *field) {
  namespace m = objm::JAssignFieldInfo;
  ObjPeer p(objc::JAssignFieldInfo);
  if (field == nullptr || !p) {
    return nullptr;
  }
  jobject server = CharToJString(field->server);
  jobject schema = CharToJString(field->schema);
  // An operation of 0 means that there is no qualification, which Java sees as a null qualifier
  // and not as an empty object.
  jobject qualifier = field->qualifier.operation == 0 ? nullptr : QualifierToJava(&field->qualifier);
  jint tag = static_cast<jint>(field->tag);
  jobject o = nullptr;
  // The tag decides between two constructors: one takes the field id as a number, the other takes
  // an object for the detail. The union is read only through the member that belongs to the tag.
  if (field->tag == QZ_FVA_FIELD) {
    // Widening keeps the options unsigned: 0xFFFFFFFF becomes 4294967295 in Java, not -1, and Low
    // turns it back into 0xFFFFFFFF.
    o = p.New(m::init_10, server, schema, qualifier, tag, static_cast<jint>(field->u.fieldId), nullptr,
              Widen(field->noMatchOption), Widen(field->multiMatchOption));
  } else {
    /* The detail of the tag; other tags carry none (not even a field id). */
    jobject detail = nullptr;
    if (field->tag == QZ_FVA_STAT_HISTORY) {
      // The status history is stored in the union, so its address is passed; the currency part
      // below is a separate record, so the pointer itself is passed.
      detail = JStatusHistoryValue::NewObject(&field->u.statHistory);
    } else if (IsCurrencyTag(field->tag)) {
      detail = JCurrencyPartInfo::NewObject(field->u.currencyField);
    }
    o = p.New(m::init_11, server, schema, qualifier, tag, detail, Widen(field->noMatchOption),
              Widen(field->multiMatchOption));
    DropLocal(p.env, detail);
  }
  DropLocals(p.env, {server, schema, qualifier});
  return o;
}

QZAssignFieldStruct *JAssignFieldInfo::GetQZStruct(jobject object, QZAssignFieldStruct *field) {
  namespace m = objm::JAssignFieldInfo;
  if (field == nullptr) {
    return nullptr;
  }
  // Comes before the class and object checks, so a caller gets an all-zero record even when the
  // Java object is rejected and the result is null.
  std::memset(field, 0, sizeof *field);
  ObjPeer p(objc::JAssignFieldInfo);
  if (!p || !p.Is(object)) {
    return nullptr;
  }
  /* Each read from Java that raises ends the conversion there; what was
   * read so far stays. */
  BoundedText(p, object, m::m_server, field->server, sizeof field->server);
  BoundedText(p, object, m::m_schema, field->schema, sizeof field->schema);
  if (p.threw) {
    return field;
  }
  jobject qualifier = p.ObjField(object, m::m_qualifier);
  QualifierFromJava(qualifier, field->qualifier);
  DropLocal(p.env, qualifier);
  if (p.threw) {
    return field;
  }
  // Has to be read before the union, since it selects which member is filled. With a tag that has
  // no detail, the union stays zero and only the options follow.
  field->tag = static_cast<QZULong32>(p.Int(object, m::getTag));
  if (p.threw) {
    return field;
  }
  if (field->tag == QZ_FVA_FIELD) {
    field->u.fieldId = static_cast<QZInternalId>(p.Int(object, m::getFieldId));
  } else if (field->tag == QZ_FVA_STAT_HISTORY) {
    jobject history = p.ObjField(object, m::m_statHistory);
    if (history == nullptr) {
      return field; /* no status-history detail: the options stay 0 */
    }
    JStatusHistoryValue::GetQZStruct(history, &field->u.statHistory);
    DropLocal(p.env, history);
  } else if (IsCurrencyTag(field->tag)) {
    jobject part = p.ObjField(object, m::m_currencyPart);
    // The record is allocated without first testing the Java part for null, so that a currency tag
    // has a record behind its pointer unless memory ran out. The part is read only when the
    // allocation succeeded.
    if (Allocate(&field->u.currencyField) != nullptr) {
      JCurrencyPartInfo::GetQZCurrencyPart(part, *field->u.currencyField);
    }
    DropLocal(p.env, part);
  }
  if (p.threw) {
    return field;
  }
  field->noMatchOption = Low(p.Long(object, m::getNoMatchOption));
  // If the first option raised, the second is not asked for and stays 0.
  if (!p.threw) {
    field->multiMatchOption = Low(p.Long(object, m::getMultiMatchOption));
  }
  return field;
}

// A null result does not mean that there is no record: when the Java object is rejected, *field
// still points to a zeroed record that belongs to the caller. The other allocating forms behave
// alike.
QZAssignFieldStruct *JAssignFieldInfo::GetQZStruct(jobject object, QZAssignFieldStruct **field) {
  return Allocated<JAssignFieldInfo>(object, field);
}

/* ---- ArithOpAssignInfo ---- */

namespace {

/* Whether an operation uses its left operand (a negation does not: its
 * left operand is never released by the structure's release). */
bool UsesLeft(QZULong32 operation) { return qz::structs::ArithUsesLeft(qz::structs::kAssignArithUnion, operation); }

}  // namespace

jobject JArithOpAssignInfo::NewObject(const QZArithOpAssignStruct *op) {
  ObjPeer p(objc::JArithOpAssignInfo);
  if (op == nullptr || !p) {
    return nullptr;
  }
  // Counts an entry but no level, because the operands count their own. The entry is still needed:
  // when a conversion starts at an arithmetic record, this is the outermost entry, and it decides
  // for both operands whether the whole is dropped.
  Nesting entry(false);
  if (entry.TooDeep()) {
    return entry.Keep(p.env, nullptr);
  }
  jobject right = JAssignInfo::NewObject(&op->operandRight);
  /* The unused left side of a negation goes along only when it owns
   * nothing (anything it pointed to would not be the record's). */
  bool left_kept = UsesLeft(op->operation) ||
                   !qz::structs::TagOwnsMemory(qz::structs::kAssignUnion, op->operandLeft.assignType);
  // For a negation whose unused left side carries a type that owns memory, Java gets null as the
  // left operand and the pointer in that side is never followed.
  jobject left = left_kept ? JAssignInfo::NewObject(&op->operandLeft) : nullptr;
  jobject o = p.New(objm::JArithOpAssignInfo::init_4, Widen(op->operation), left, right);
  DropLocals(p.env, {left, right});
  // An inner entry passes its object on even when the walk went too deep; only the outermost Keep
  // deletes the object and gives null.
  return entry.Keep(p.env, o);
}

QZArithOpAssignStruct *JArithOpAssignInfo::GetQZStruct(jobject object, QZArithOpAssignStruct *op) {
  namespace m = objm::JArithOpAssignInfo;
  ObjPeer p(objc::JArithOpAssignInfo);
  if (op == nullptr || !p || !p.Is(object)) {
    return nullptr;
  }
  // The record is cleared before the depth test, so an inner entry that stops there hands back
  // zeros, which the outermost release can process without meeting stale pointers.
  std::memset(op, 0, sizeof *op);
  Nesting entry(false);
  if (entry.TooDeep()) {
    return entry.Keep(op, FreeQZArithOpAssignStruct);
  }
  // Read before the operands, because it decides whether the left one is converted at all.
  op->operation = Low(p.Long(object, m::getOperation));
  if (p.threw) {
    // Keep is not needed here: no operand has been converted yet, so nothing is owned and the
    // depth cannot have been passed since the test above.
    return op;
  }
  /* A negation's left operand stays cleared: the record's release would
   * never free what it held. */
  if (UsesLeft(op->operation)) {
    jobject left = p.ObjField(object, m::m_operandLeft);
    JAssignInfo::GetQZStruct(left, &op->operandLeft);
    DropLocal(p.env, left);
  }
  jobject right = p.ObjField(object, m::m_operandRight);
  // The result is ignored, as a failure deep inside is recorded for the thread and the Keep below
  // acts on it if this entry is the outermost.
  JAssignInfo::GetQZStruct(right, &op->operandRight);
  DropLocal(p.env, right);
  return entry.Keep(op, FreeQZArithOpAssignStruct);
}

QZArithOpAssignStruct *JArithOpAssignInfo::GetQZStruct(jobject object, QZArithOpAssignStruct **op) {
  return Allocated<JArithOpAssignInfo>(object, op);
}

/* ---- FunctionAssignInfo ---- */

jobject JFunctionAssignInfo::NewObject(const QZFunctionAssignStruct *function) {
  ObjPeer p(objc::JFunctionAssignInfo);
  if (function == nullptr || !p) {
    return nullptr;
  }
  Nesting entry(false);
  if (entry.TooDeep()) {
    return entry.Keep(p.env, nullptr);
  }
  const QZAssignList &params = function->parameterList;
  // A null parameter list gives a null array, while a list with a count of 0 gives an empty one;
  // the constructor receives whichever it is.
  jobject list = JAssignInfo::NewObjects(params.assignList, params.numItems);
  jobject o = p.New(objm::JFunctionAssignInfo::init_3, Widen(function->functionCode), list);
  DropLocal(p.env, list);
  return entry.Keep(p.env, o);
}

jobjectArray JFunctionAssignInfo::NewObjects(const QZFunctionAssignStruct *functions, QZULong32 count) {
  ObjPeer p(objc::JFunctionAssignInfo);
  if (functions == nullptr || !p) {
    return nullptr;
  }
  return BuildArray(p, static_cast<int>(count), [&](int i) { return NewObject(&functions[i]); });
}

QZFunctionAssignStruct *JFunctionAssignInfo::GetQZStruct(jobject object, QZFunctionAssignStruct *function) {
  namespace m = objm::JFunctionAssignInfo;
  if (function == nullptr) {
    return nullptr;
  }
  std::memset(function, 0, sizeof *function);
  ObjPeer p(objc::JFunctionAssignInfo);
  if (!p || !p.Is(object)) {
    return nullptr;
  }
  Nesting entry(false);
  if (entry.TooDeep()) {
    return entry.Keep(function, FreeQZFunctionAssignStruct);
  }
  function->functionCode = Low(p.Long(object, m::getFunctionCode));
  jobject params = p.ObjField(object, m::m_parameterList);
  // For a null Java list GetQZList leaves the count untouched, so it is the memset above that
  // makes it 0. Each parameter is converted one level below the assignment that holds this
  // function.
  JAssignInfo::GetQZList(params, &function->parameterList.assignList, &function->parameterList.numItems);
  DropLocal(p.env, params);
  // If the depth was passed in one parameter and this entry is the outermost, the parameters
  // already converted are released too: the function is kept whole or not at all.
  return entry.Keep(function, FreeQZFunctionAssignStruct);
}

QZFunctionAssignStruct *JFunctionAssignInfo::GetQZStruct(jobject object, QZFunctionAssignStruct **function) {
  return Allocated<JFunctionAssignInfo>(object, function);
}

/* ---- AssignSQLInfo ---- */

jobject JAssignSQLInfo::NewObject(const QZAssignSQLStruct *sql) {
  ObjPeer p(objc::JAssignSQLInfo);
  if (sql == nullptr || !p) {
    return nullptr;
  }
  // A SQL source holds texts and numbers but no assignments, so it needs no Nesting entry in
  // either direction.
  jobject server = CharToJString(sql->server);
  jobject command = CharToJString(sql->sqlCommand);
  jobject o = p.New(objm::JAssignSQLInfo::init_6, server, command, Widen(sql->valueIndex),
                    Widen(sql->noMatchOption), Widen(sql->multiMatchOption));
  DropLocals(p.env, {server, command});
  return o;
}

QZAssignSQLStruct *JAssignSQLInfo::GetQZStruct(jobject object, QZAssignSQLStruct *sql) {
  namespace m = objm::JAssignSQLInfo;
  if (sql == nullptr) {
    return nullptr;
  }
  std::memset(sql, 0, sizeof *sql);
  ObjPeer p(objc::JAssignSQLInfo);
  if (!p || !p.Is(object)) {
    return nullptr;
  }
  // The server name is copied into the record's fixed array and cut to its size less one byte,
  // whereas the command below is a separate text of any length that the record owns.
  BoundedText(p, object, m::m_server, sql->server, sizeof sql->server);
  sql->sqlCommand = OwnedText(p, object, m::m_sqlCommand);
  sql->valueIndex = Low(p.Long(object, m::getValueIndex));
  sql->noMatchOption = Low(p.Long(object, m::getNoMatchOption));
  sql->multiMatchOption = Low(p.Long(object, m::getMultiMatchOption));
  return sql;
}

QZAssignSQLStruct *JAssignSQLInfo::GetQZStruct(jobject object, QZAssignSQLStruct **sql) {
  return Allocated<JAssignSQLInfo>(object, sql);
}

/* ---- AssignFilterApiInfo ---- */

jobject JAssignFilterApiInfo::NewObject(const QZAssignFilterApiStruct *filterApi) {
  ObjPeer p(objc::JAssignFilterApiInfo);
  if (filterApi == nullptr || !p) {
    return nullptr;
  }
  Nesting entry(false);
  if (entry.TooDeep()) {
    // The depth test comes before any string is made, so this early return has no local references
    // to drop.
    return entry.Keep(p.env, nullptr);
  }
  jobject service = CharToJString(filterApi->serviceName);
  const QZAssignList &inputs = filterApi->inputValues;
  // The inputs go through the same array conversion as function parameters, so they nest and fail
  // by the same rules.
  jobject list = JAssignInfo::NewObjects(inputs.assignList, inputs.numItems);
  jobject o = p.New(objm::JAssignFilterApiInfo::init_4, service, list, Widen(filterApi->valueIndex));
  DropLocals(p.env, {service, list});
  return entry.Keep(p.env, o);
}

QZAssignFilterApiStruct *JAssignFilterApiInfo::GetQZStruct(jobject object, QZAssignFilterApiStruct *filterApi) {
  namespace m = objm::JAssignFilterApiInfo;
  if (filterApi == nullptr) {
    return nullptr;
  }
  std::memset(filterApi, 0, sizeof *filterApi);
  ObjPeer p(objc::JAssignFilterApiInfo);
  if (!p || !p.Is(object)) {
    return nullptr;
  }
  Nesting entry(false);
  if (entry.TooDeep()) {
    // When this is the outermost entry, the release gets a record that is still all zero, and the
    // caller receives null.
    return entry.Keep(filterApi, FreeQZAssignFilterApiStruct);
  }
  BoundedText(p, object, m::m_service, filterApi->serviceName, sizeof filterApi->serviceName);
  jobject inputs = p.ObjField(object, m::m_inputValues);
  // Allocates the block of inputs and links it to the record, so the release in Keep can find it.
  // As with function parameters, a null Java array leaves the count at the 0 set by the memset.
  JAssignInfo::GetQZList(inputs, &filterApi->inputValues.assignList, &filterApi->inputValues.numItems);
  DropLocal(p.env, inputs);
  filterApi->valueIndex = Low(p.Long(object, m::getValueIndex));
  // Keep is called while the entry is still open, and after the last read, so the service name and
  // value index are wiped together with the inputs on failure.
  return entry.Keep(filterApi, FreeQZAssignFilterApiStruct);
}

QZAssignFilterApiStruct *JAssignFilterApiInfo::GetQZStruct(jobject object, QZAssignFilterApiStruct **filterApi) {
  return Allocated<JAssignFilterApiInfo>(object, filterApi);
}

/* ---- DDEAction ---- */

jobject JDDEAction::NewObject(const QZDDEStruct *dde) {
  ObjPeer p(objc::JDDEAction);
  if (dde == nullptr || !p) {
    return nullptr;
  }
  jobject service = CharToJString(dde->serviceName);
  jobject topic = CharToJString(dde->topic);
  jobject item = CharToJString(dde->item);
  jobject path = CharToJString(dde->pathToProgram);
  jobject command = CharToJString(dde->command);
  // The arguments follow the constructor's order, with the action number between the item and the
  // program path. Five of the six are plain object references, so the compiler would not notice
  // two of them swapped.
  jobject o = p.New(objm::JDDEAction::init_7, service, topic, item, Widen(dde->action), path, command);
  DropLocals(p.env, {service, topic, item, path, command});
  return o;
}

QZDDEStruct *JDDEAction::GetQZStruct(jobject object, QZDDEStruct *dde) {
  namespace m = objm::JDDEAction;
  if (dde == nullptr) {
    return nullptr;
  }
  // Gives each text pointer a null start, so a record whose Java object is rejected below holds no
  // stale pointers when it is released.
  std::memset(dde, 0, sizeof *dde);
  ObjPeer p(objc::JDDEAction);
  if (!p || !p.Is(object)) {
    return nullptr;
  }
  // The texts of this record are all separate allocations owned by it, with no fixed-size member
  // to cut them; a null Java string leaves a null pointer.
  dde->serviceName = OwnedText(p, object, m::m_serviceName);
  dde->topic = OwnedText(p, object, m::m_topic);
  dde->item = OwnedText(p, object, m::m_item);
  dde->action = Low(p.Long(object, m::getAction));
  dde->pathToProgram = OwnedText(p, object, m::m_pathToProgram);
  dde->command = OwnedText(p, object, m::m_command);
  return dde;
}

QZDDEStruct *JDDEAction::GetQZStruct(jobject object, QZDDEStruct **dde) {
  return Allocated<JDDEAction>(object, dde);
}

QZJNI_END
