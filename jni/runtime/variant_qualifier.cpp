/*
 * Variant layouts of the qualification tree: the qualifier union, AND/OR
 * pairs, relational and arithmetic operations, the operand union and its
 * status-history, currency-part and query-value operands. Every level of
 * the tree (a qualifier or an operand) counts against the nesting bound of
 * the calling thread, so a hostile tree ends with a fault instead of a
 * native stack overflow inside the virtual machine.
 */
#include "variant_layouts.h"

// Converts a qualification tree between its native structures and nested Java arrays, one
// toVariant and fromVariant pair per type. Plain structures list their members in variant order,
// and both halves of a pair must keep the same order. The qualifier union and the operand union do
// the branching: their tag picks the arm, and the arms lead back into the same two unions, which
// is how the walk recurses. Both unions take a nesting level before they go deeper. When reading,
// the tag has to be in the structure before the arm is read, since the arm is chosen from the
// stored tag.
QZJNI_BEGIN

/* ---- plain operand structures ---- */

jobject toVariant(Ctrl ctrl, const QZStatHistoryValue &value) {
  // The order of the member pointers is the layout: enumVal is element 0 and userOrTime element 1.
  // Swapping them here without the reader would cross the two values.
  return MembersToVariant(ctrl, value, &QZStatHistoryValue::enumVal, &QZStatHistoryValue::userOrTime);
}
void fromVariant(Ctrl ctrl, QZStatHistoryValue &target, jobject variant) {
  MembersFromVariant(ctrl, target, variant, &QZStatHistoryValue::enumVal, &QZStatHistoryValue::userOrTime);
}
jobject toVariant(Ctrl ctrl, const QZCurrencyPartStruct &value) {
  return MembersToVariant(ctrl, value, &QZCurrencyPartStruct::fieldId, &QZCurrencyPartStruct::partTag,
                          &QZCurrencyPartStruct::currencyCode);
}
void fromVariant(Ctrl ctrl, QZCurrencyPartStruct &target, jobject variant) {
  MembersFromVariant(ctrl, target, variant, &QZCurrencyPartStruct::fieldId, &QZCurrencyPartStruct::partTag,
                     &QZCurrencyPartStruct::currencyCode);
}
jobject toVariant(Ctrl ctrl, const QZQueryValueStruct &value) {
  // The qualifier member leads back into the qualifier union, so a query inside a condition goes
  // on counting against the same thread's nesting bound.
  return MembersToVariant(ctrl, value, &QZQueryValueStruct::schema, &QZQueryValueStruct::server,
                          &QZQueryValueStruct::qualifier, &QZQueryValueStruct::valueField,
                          &QZQueryValueStruct::multiMatchCode);
}
void fromVariant(Ctrl ctrl, QZQueryValueStruct &target, jobject variant) {
  MembersFromVariant(ctrl, target, variant, &QZQueryValueStruct::schema, &QZQueryValueStruct::server,
                     &QZQueryValueStruct::qualifier, &QZQueryValueStruct::valueField,
                     &QZQueryValueStruct::multiMatchCode);
}
jobject toVariant(Ctrl ctrl, const QZArithOpStruct &value) {
  /* Both operands travel, also for a negation. */
  return MembersToVariant(ctrl, value, &QZArithOpStruct::operation, &QZArithOpStruct::operandLeft,
                          &QZArithOpStruct::operandRight);
}
void fromVariant(Ctrl ctrl, QZArithOpStruct &target, jobject variant) {
  // Both operands are read whatever the operation is, to match the writer.
  MembersFromVariant(ctrl, target, variant, &QZArithOpStruct::operation, &QZArithOpStruct::operandLeft,
                     &QZArithOpStruct::operandRight);
}
jobject toVariant(Ctrl ctrl, const QZRelOpStruct &value) {
  return MembersToVariant(ctrl, value, &QZRelOpStruct::operation, &QZRelOpStruct::operandLeft,
                          &QZRelOpStruct::operandRight);
}
void fromVariant(Ctrl ctrl, QZRelOpStruct &target, jobject variant) {
  MembersFromVariant(ctrl, target, variant, &QZRelOpStruct::operation, &QZRelOpStruct::operandLeft,
                     &QZRelOpStruct::operandRight);
}
jobject toVariant(Ctrl ctrl, const QZAndOrStruct &value) {
  // AND and OR share this structure, and nothing in it tells them apart: the operation of the
  // enclosing qualifier does.
  return MembersToVariant(ctrl, value, &QZAndOrStruct::operandLeft, &QZAndOrStruct::operandRight);
}
void fromVariant(Ctrl ctrl, QZAndOrStruct &target, jobject variant) {
  MembersFromVariant(ctrl, target, variant, &QZAndOrStruct::operandLeft, &QZAndOrStruct::operandRight);
}

/* ---- the operand union ---- */

namespace {

/* What element 1 of an operand's variant holds, by tag. */
enum class OperandArm { None, FieldId, Value, Arith, StatHistory, ValueSet, CurrencyPart, Query };
// A row is a first tag, a last tag and an arm, both ends included, which is why a single tag is
// named twice. Tags 12, 19 and 26 all fall within the row {12, 26} and carry a field id. A new tag
// needs a row here, and a new arm also needs a case in both switches below.
constexpr ArmRow<OperandArm> kOperandArms[] = {
    {QZ_FVA_FIELD, QZ_FVA_FIELD, OperandArm::FieldId},
    {QZ_FVA_VALUE, QZ_FVA_VALUE, OperandArm::Value},
    {QZ_FVA_ARITH, QZ_FVA_ARITH, OperandArm::Arith},
    {QZ_FVA_STAT_HISTORY, QZ_FVA_STAT_HISTORY, OperandArm::StatHistory},
    {QZ_FVA_VALUE_SET, QZ_FVA_VALUE_SET, OperandArm::ValueSet},
    {QZ_FVA_CURRENCY_FIELD, QZ_FVA_CURRENCY_FIELD, OperandArm::CurrencyPart},
    {12, 26, OperandArm::FieldId},
    {QZ_FVA_FIELD_TRAN, QZ_FVA_LOCAL_VARIABLE, OperandArm::FieldId},
    {QZ_FVA_QUERY, QZ_FVA_QUERY, OperandArm::Query},
    {QZ_FVA_CURRENCY_FIELD_TRAN, QZ_FVA_CURRENCY_FIELD_CURRENT, OperandArm::CurrencyPart},
    {QZ_FVA_FIELD_CURRENT, QZ_FVA_FIELD_CURRENT, OperandArm::FieldId},
};

// A tag that no row covers becomes None, which writes a null element and reads nothing.
OperandArm OperandArmOf(uint32_t tag) { return ArmOf(kOperandArms, tag, OperandArm::None); }

}  // namespace

jobject toVariant(Ctrl ctrl, const QZFieldValueOrArithStruct &value) {
  // The level is a local that lives until the function returns, so the nested conversions started
  // from the lambda are counted on top of it.
  VariantDepth level;
  if (level.TooDeep()) {
    return nullptr;
  }
  return UnionToVariant(ctrl, value.tag, [&]() -> jobject {
    switch (OperandArmOf(value.tag)) {
      case OperandArm::FieldId: return toVariant(ctrl, value.u.fieldId);
      case OperandArm::Value: return toVariant(ctrl, value.u.value);
      // Arithmetic, currency-part and query operands hang from the union by pointer, the other
      // arms lie inside it; that decides between PointerToVariant and a direct toVariant.
      case OperandArm::Arith: return PointerToVariant(ctrl, value.u.arithOp);
      case OperandArm::StatHistory: return toVariant(ctrl, value.u.statHistory);
      case OperandArm::ValueSet: return toVariant(ctrl, value.u.valueSet);
      case OperandArm::CurrencyPart: return PointerToVariant(ctrl, value.u.currencyField);
      case OperandArm::Query: return PointerToVariant(ctrl, value.u.queryValue);
      // There is no default case, so a compiler that checks switches over enums can report an arm
      // added to OperandArm but forgotten here.
      case OperandArm::None: break;
    }
    return nullptr;
  });
}

void fromVariant(Ctrl ctrl, QZFieldValueOrArithStruct &target, jobject variant) {
  VariantDepth level;
  if (level.TooDeep()) {
    // Past the bound the target is left exactly as it came in, its tag included.
    return;
  }
  UnionFromVariant(ctrl, target.tag, variant, [&](jobject e) {
    // The tag is looked up when the lambda runs, not when it is built, so it is the tag just read
    // that counts and not the one the target held before.
    switch (OperandArmOf(target.tag)) {
      case OperandArm::FieldId: fromVariant(ctrl, target.u.fieldId, e); break;
      case OperandArm::Value: fromVariant(ctrl, target.u.value, e); break;
      case OperandArm::Arith: PointerFromVariant(ctrl, target.u.arithOp, e); break;
      case OperandArm::StatHistory: fromVariant(ctrl, target.u.statHistory, e); break;
      case OperandArm::ValueSet: fromVariant(ctrl, target.u.valueSet, e); break;
      case OperandArm::CurrencyPart: PointerFromVariant(ctrl, target.u.currencyField, e); break;
      case OperandArm::Query: PointerFromVariant(ctrl, target.u.queryValue, e); break;
      case OperandArm::None: break;
    }
  });
}

/* ---- the qualifier union ---- */

jobject toVariant(Ctrl ctrl, const QZQualifierStruct &value) {
  // A NOT over a comparison has three levels open at its deepest: the outer qualifier, the inner
  // one and one operand. The comparison structure takes none itself, and its two operands are
  // walked one after the other, so they do not add up.
  VariantDepth level;
  if (level.TooDeep()) {
    return nullptr;
  }
  return UnionToVariant(ctrl, value.operation, [&]() -> jobject {
    switch (value.operation) {
      // Both operations use the andQual arm; the operation written beside it keeps them distinct.
      case QZ_COND_OP_AND:
      case QZ_COND_OP_OR: return toVariant(ctrl, value.u.andQual);
      case QZ_COND_OP_NOT: return PointerToVariant(ctrl, value.u.notQual);
      case QZ_COND_OP_REL_OP: return PointerToVariant(ctrl, value.u.relOp);
      /* Written as the bare field id... */
      case QZ_COND_OP_FROM_FIELD: return toVariant(ctrl, value.u.fieldId);
      // Any other operation has no arm to carry, so its element is null.
      default: return nullptr;
    }
  });
}

void fromVariant(Ctrl ctrl, QZQualifierStruct &target, jobject variant) {
  VariantDepth level;
  if (level.TooDeep()) {
    return;
  }
  UnionFromVariant(ctrl, target.operation, variant, [&](jobject e) {
    switch (target.operation) {
      case QZ_COND_OP_AND:
      case QZ_COND_OP_OR: fromVariant(ctrl, target.u.andQual, e); break;
      case QZ_COND_OP_NOT: PointerFromVariant(ctrl, target.u.notQual, e); break;
      case QZ_COND_OP_REL_OP: PointerFromVariant(ctrl, target.u.relOp, e); break;
      case QZ_COND_OP_FROM_FIELD:
        /* ...and read back from that bare field id, or from a structure of
         * one member, the field id. */
        if (JQZTypeMgr::IsArray(e)) {
          // The union itself is passed as if it were a structure with fieldId as its one member,
          // so element 0 of the array lands there. An element of 8 and an element of {8} both give
          // field id 8.
          MembersFromVariant(ctrl, target.u, e, &decltype(target.u)::fieldId);
        } else {
          fromVariant(ctrl, target.u.fieldId, e);
        }
        break;
      default: break;
    }
  });
}

jobject toVariant(Ctrl ctrl, const QZQualifierList &value) {
  // The list takes no level of its own: each item opens and closes its own, so a long flat list is
  // no deeper than a single qualifier.
  return ListToVariant(ctrl, value.numItems, value.qualifierList);
}
void fromVariant(Ctrl ctrl, QZQualifierList &target, jobject variant) {
  ListFromVariant(ctrl, variant, target.numItems, target.qualifierList);
}

QZJNI_END
