/*
 * The pieces of a qualification below its node: operands by tag,
 * arithmetic and relational operations, query operands, status-history
 * operands and qualifications taken from a field.
 */
#include <cstdlib>
#include <cstring>

#include "jni_text.h"
#include "value_peers.h"

// Converts operands and the operations built from them between C structures and Java objects, in
// both directions. The operand tag picks the union member and the matching Java constructor or
// reader. An operation converts its two operands, and an operand may itself hold an operation, so
// the two call each other down the expression tree. Readers write into structures the caller
// provides and hang newly allocated nodes below them, while builders return a new local reference
// or null.
QZJNI_BEGIN

namespace {

namespace om = objm::JArithmeticOrRelationalOperand;

// Gives null when memory runs out, so callers test the result before filling it. The zeroing
// matters because a reader may return early and leave members as they were; pointers inside then
// stay null.
template <class T>
T *Zeroed() {
  return static_cast<T *>(std::calloc(1, sizeof(T)));
}

/* The operand constructors that take one object: the object's local
 * reference is deleted once the operand holds it. */
jobject OperandWith(const ObjPeer &p, int ctor, jobject component) {
  // The component is consumed here even if the construction fails, so a caller must not use it
  // afterwards. A null component is handed on as it is.
  jobject o = p.New(ctor, component);
  DropLocal(p.env, component);
  return o;
}

// One constructor serves the four currency tags, so the tag has to travel with the component. The
// constructors used through OperandWith take no tag.
jobject OperandWithTag(const ObjPeer &p, QZULong32 tag, jobject component) {
  jobject o = p.New(om::init_12, static_cast<jint>(tag), component);
  DropLocal(p.env, component);
  return o;
}

/* Arithmetic and relational operations share their four ids. */
template <class Op>
jobject OperationObject(int cls, const Op *op) {
  namespace m = objm::JArithmeticOperationInfo;
  // The arithmetic row is used to construct both classes, so the build stops if the relational
  // constructor moves to another row.
  static_assert(static_cast<int>(m::mIDconstructor) == static_cast<int>(objm::JRelationalOperationInfo::mIDconstructor),
                "same rows");
  ObjPeer p(cls);
  if (op == nullptr || !p) {
    return nullptr;
  }
  // Example: for field 8 plus a constant, the left operand has tag QZ_FVA_FIELD and becomes
  // init_5(tag, 8), while the right one has QZ_FVA_VALUE and becomes init_6 around a JValue. An
  // operand tagged QZ_FVA_ARITH comes back into this function one level down.
  jobject left = JArithmeticOrRelationalOperand::NewObject(&op->operandLeft);
  jobject right = JArithmeticOrRelationalOperand::NewObject(&op->operandRight);
  jobject o = p.New(m::mIDconstructor, static_cast<jint>(op->operation), left, right);
  // Dropped at once rather than at the native's return, so a large expression does not pile up
  // local references.
  DropLocal(p.env, left);
  DropLocal(p.env, right);
  return o;
}

// Returns the operand as a Java object without converting it. The caller owns the local reference,
// and null means an unresolved class, a refused object or no operand.
jobject OperandOf(int cls, jobject object, int row) {
  ObjPeer p(cls);
  if (!p || !p.Is(object)) {
    return nullptr;
  }
  return p.Obj(object, row);
}

// Serves both operation classes through the arithmetic getter rows, so the relational class must
// keep its getters in the same rows. A null operand on either side leaves that side of op
// untouched.
template <class Op>
void OperationRead(int cls, jobject object, Op &op) {
  namespace m = objm::JArithmeticOperationInfo;
  ObjPeer p(cls);
  if (!p || !p.Is(object)) {
    return;
  }
  op.operation = static_cast<QZULong32>(p.Int(object, m::mIDgetOperation));
  jobject left = p.Obj(object, m::mIDgetOperandLeft);
  if (left != nullptr) {
    JArithmeticOrRelationalOperand::GetValue(left, op.operandLeft);
    DropLocal(p.env, left);
  }
  jobject right = p.Obj(object, m::mIDgetOperandRight);
  if (right != nullptr) {
    JArithmeticOrRelationalOperand::GetValue(right, op.operandRight);
    DropLocal(p.env, right);
  }
}

}  // namespace

/* ---- ArithmeticOrRelationalOperand ---- */

jobject JArithmeticOrRelationalOperand::NewObject(const QZFieldValueOrArithStruct *operand) {
  ObjPeer p(objc::JArithmeticOrRelationalOperand);
  if (operand == nullptr || !p) {
    return nullptr;
  }
  // Only the member that matches the tag may be read, since all of them share the storage of the
  // union.
  const auto &u = operand->u;
  switch (operand->tag) {
    case QZ_FVA_FIELD:
    case QZ_FVA_FIELD_TRAN:
    case QZ_FVA_FIELD_DB:
    case QZ_FVA_FIELD_CURRENT:
    case QZ_FVA_LOCAL_VARIABLE:
      /* The field ids and the variable number share their place. */
      return p.New(om::init_5, static_cast<jint>(operand->tag), static_cast<jint>(u.fieldId));
    case QZ_FVA_VALUE:
      return OperandWith(p, om::init_6, JValue::NewObject(&u.value));
    case QZ_FVA_ARITH:
      return OperandWith(p, om::init_7, JArithmeticOperationInfo::NewObject(u.arithOp));
    case QZ_FVA_STAT_HISTORY:
      return OperandWith(p, om::init_8, JStatusHistoryValue::NewObject(&u.statHistory));
    case QZ_FVA_VALUE_SET:
      return OperandWith(p, om::init_9, JValue::NewObjects(&u.valueSet));
    case QZ_FVA_CURRENCY_FIELD:
    case QZ_FVA_CURRENCY_FIELD_TRAN:
    case QZ_FVA_CURRENCY_FIELD_DB:
    case QZ_FVA_CURRENCY_FIELD_CURRENT:
      // A missing currency part still gives an operand with its tag, built around a null
      // component.
      return OperandWithTag(p, operand->tag, u.currencyField ? JCurrencyPartInfo::NewObject(u.currencyField) : nullptr);
    case QZ_FVA_QUERY:
      return OperandWith(p, om::init_13, JQueryInfo::NewObject(u.queryValue));
    default:
      /* A value-set query (multi-form only) and unknown tags. */
      return nullptr;
  }
}

void JArithmeticOrRelationalOperand::GetValue(jobject object, QZFieldValueOrArithStruct &operand) {
  ObjPeer p(objc::JArithmeticOrRelationalOperand);
  if (!p || !p.Is(object)) {
    return;
  }
  // The tag is stored before the inner value is looked at, so an operand without a value keeps its
  // tag while its union stays as the caller set it.
  operand.tag = static_cast<QZULong32>(p.Int(object, om::getTypeInt));
  jobject inner = p.Obj(object, om::getValue);
  // This test comes before the switch, so a null inner value also stops the field and variable
  // tags, although their number is read from the operand itself.
  if (inner == nullptr || operand.tag > QZ_FVA_FIELD_CURRENT) {
    DropLocal(p.env, inner);
    return;
  }
  auto &u = operand.u;
  switch (operand.tag) {
    case QZ_FVA_FIELD:
    case QZ_FVA_FIELD_TRAN:
    case QZ_FVA_FIELD_DB:
    case QZ_FVA_FIELD_CURRENT:
    case QZ_FVA_LOCAL_VARIABLE:
      // The number comes from the operand object, not from inner, which only had to be present.
      u.fieldId = static_cast<QZInternalId>(p.Int(object, om::getIntValue));
      break;
    case QZ_FVA_VALUE:
      JValue::GetValue(inner, &u.value);
      break;
    case QZ_FVA_ARITH:
      // The new node belongs to the operand and is released along with it. If the allocation
      // fails, the tag remains QZ_FVA_ARITH with a null pointer, so code that walks the operand
      // has to allow for that.
      u.arithOp = Zeroed<QZArithOpStruct>();
      if (u.arithOp != nullptr) {
        JArithmeticOperationInfo::GetValue(inner, *u.arithOp);
      }
      break;
    case QZ_FVA_STAT_HISTORY:
      JStatusHistoryValue::GetValue(inner, u.statHistory);
      break;
    case QZ_FVA_VALUE_SET:
      JValue::GetValues(static_cast<jobjectArray>(inner), u.valueSet);
      break;
    case QZ_FVA_CURRENCY_FIELD:
    case QZ_FVA_CURRENCY_FIELD_TRAN:
    case QZ_FVA_CURRENCY_FIELD_DB:
    case QZ_FVA_CURRENCY_FIELD_CURRENT:
      // Allocated like the arithmetic node, because the union holds only a pointer here; the value
      // and status-history cases fill their members in place.
      u.currencyField = Zeroed<QZCurrencyPartStruct>();
      if (u.currencyField != nullptr) {
        JCurrencyPartInfo::GetQZCurrencyPart(inner, *u.currencyField);
      }
      break;
    case QZ_FVA_QUERY:
      u.queryValue = Zeroed<QZQueryValueStruct>();
      if (u.queryValue != nullptr) {
        JQueryInfo::GetQZStruct(inner, *u.queryValue);
      }
      break;
    default:
      break;
  }
  DropLocal(p.env, inner);
  ReportJNIException();
}

/* ---- ArithmeticOperationInfo and RelationalOperationInfo ---- */

jobject JArithmeticOperationInfo::NewObject(const QZArithOpStruct *op) {
  return OperationObject(objc::JArithmeticOperationInfo, op);
}

void JArithmeticOperationInfo::GetValue(jobject object, QZArithOpStruct &op) {
  OperationRead(objc::JArithmeticOperationInfo, object, op);
}

jobject JArithmeticOperationInfo::GetOperandLeft(jobject object) {
  return OperandOf(objc::JArithmeticOperationInfo, object, objm::JArithmeticOperationInfo::mIDgetOperandLeft);
}

jobject JArithmeticOperationInfo::GetOperandRight(jobject object) {
  return OperandOf(objc::JArithmeticOperationInfo, object, objm::JArithmeticOperationInfo::mIDgetOperandRight);
}

jobject JRelationalOperationInfo::NewObject(const QZRelOpStruct *op) {
  return OperationObject(objc::JRelationalOperationInfo, op);
}

void JRelationalOperationInfo::GetValue(jobject object, QZRelOpStruct &op) {
  OperationRead(objc::JRelationalOperationInfo, object, op);
}

jobject JRelationalOperationInfo::GetOperandLeft(jobject object) {
  return OperandOf(objc::JRelationalOperationInfo, object, objm::JRelationalOperationInfo::mIDgetOperandLeft);
}

jobject JRelationalOperationInfo::GetOperandRight(jobject object) {
  return OperandOf(objc::JRelationalOperationInfo, object, objm::JRelationalOperationInfo::mIDgetOperandRight);
}

/* ---- QueryInfo ---- */

jobject JQueryInfo::NewObject(const QZQueryValueStruct *query) {
  ObjPeer p(objc::JQueryInfo);
  if (query == nullptr || !p) {
    return nullptr;
  }
  jobject schema = CharToJString(query->schema);
  jobject server = CharToJString(query->server);
  // The argument order below is fixed by the Java constructor: schema, server, qualifier, value
  // field, match code. The three objects are only needed until it returns.
  jobject qualifier = QualifierToJava(query->qualifier);
  jobject o = p.New(objm::JQueryInfo::mIDconstructor, schema, server, qualifier,
                    static_cast<jint>(query->valueField), static_cast<jint>(query->multiMatchCode));
  DropLocals(p.env, {schema, server, qualifier});
  return o;
}

void JQueryInfo::GetQZStruct(jobject object, QZQueryValueStruct &query) {
  namespace m = objm::JQueryInfo;
  ObjPeer p(objc::JQueryInfo);
  if (!p || !p.Is(object)) {
    return;
  }
  // The sizeof limits work because schema and server are arrays inside the structure; turned into
  // pointers, they would give the size of a pointer.
  TakeText(p.env, p.Obj(object, m::mIDgetSchemaID), query.schema, sizeof query.schema);
  TakeText(p.env, p.Obj(object, m::mIDgetServerName), query.server, sizeof query.server);
  jobject qualifier = p.Obj(object, m::mIDgetQualifier);
  // Cleared first, so a null Java qualifier or a failed allocation leaves null instead of an old
  // address. An earlier pointer is overwritten without being freed, so query must not own a
  // qualifier on entry.
  query.qualifier = nullptr;
  if (qualifier != nullptr) {
    query.qualifier = Zeroed<QZQualifierStruct>();
    if (query.qualifier != nullptr) {
      QualifierFromJava(qualifier, *query.qualifier);
    }
    DropLocal(p.env, qualifier);
  }
  query.valueField = static_cast<QZInternalId>(p.Int(object, m::mIDgetFieldIDValue));
  query.multiMatchCode = static_cast<QZULong32>(p.Int(object, m::mIDgetMatchMode));
}

/* ---- QualifierFromFieldInfo and StatusHistoryValue ---- */

jobject JQualifierFromFieldInfo::NewObject(unsigned long fieldId) {
  // The id goes to Java as a 32-bit jint, so one above 2147483647 appears negative there; GetValue
  // turns it back.
  ObjPeer p(objc::JQualifierFromFieldInfo);
  return p ? p.New(objm::JQualifierFromFieldInfo::mIDConstructor, static_cast<jint>(fieldId)) : nullptr;
}

unsigned long JQualifierFromFieldInfo::GetValue(jobject object) {
  ObjPeer p(objc::JQualifierFromFieldInfo);
  if (!p || !p.Is(object)) {
    return 0;
  }
  // The step through the unsigned type prevents sign extension where long has 64 bits: -1 from
  // Java becomes 4294967295. The 0 returned above for a refused object cannot be told apart from a
  // stored 0.
  return static_cast<QZULong32>(p.Int(object, objm::JQualifierFromFieldInfo::mIDgetValue));
}

jobject JStatusHistoryValue::NewObject(const QZStatHistoryValue *value) {
  ObjPeer p(objc::JStatusHistoryValue);
  if (value == nullptr || !p) {
    return nullptr;
  }
  /* The user-or-time code first, the status index second. */
  return p.New(objm::JStatusHistoryValue::mIDconstructor, static_cast<jint>(value->userOrTime),
               static_cast<jint>(value->enumVal));
}

void JStatusHistoryValue::GetValue(jobject object, QZStatHistoryValue &value) {
  ObjPeer p(objc::JStatusHistoryValue);
  if (!p || !p.Is(object)) {
    return;
  }
  // The getters pair up crosswise with the constructor: getValue gives the status index, its
  // second argument, and getType the user-or-time code, its first.
  value.enumVal = static_cast<QZULong32>(p.Int(object, objm::JStatusHistoryValue::mIDgetValue));
  value.userOrTime = static_cast<QZULong32>(p.Int(object, objm::JStatusHistoryValue::mIDgetType));
}

QZStatHistoryValue *JStatusHistoryValue::GetQZStruct(jobject object, QZStatHistoryValue *value) {
  if (value == nullptr) {
    return nullptr;
  }
  // Zeroed before the object is tested, so a null object returns null but still leaves a cleared
  // structure. If GetValue refuses the object, the zeros remain and value is returned all the
  // same.
  std::memset(value, 0, sizeof *value);
  if (object == nullptr) {
    return nullptr;
  }
  GetValue(object, *value);
  return value;
}

QZJNI_END
