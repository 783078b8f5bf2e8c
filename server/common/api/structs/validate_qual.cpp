/*
 * Validators of single-form qualifications: the qualifier tree, relational
 * and arithmetic operations, their operands and query operands.
 *
 * A negation has no left operand: its left side is made a plain field
 * reference in the caller's structure, after releasing whatever the caller
 * had put there.
 */
#include <cstring>

#include "structs/validate.h"
#include "structs/validate_operand.h"

using namespace qz::validate;

namespace {

enum : QZLong32 {
  kMsgBadQualifierNode = 141,
  kMsgBadQualifierOp = 142,
  kMsgNoRelOp = 143,
  kMsgBadRelOp = 144,
  kMsgNoArithOp = 145,
  kMsgBadArithOp = 146,
  kMsgNoOperand = 147,
  kMsgBadOperandTag = 148,
  kMsgBadStatHistory = 170,
  kMsgBadLocalVariable = 220,
  kMsgNoQuery = 221,
  kMsgBadQuery = 222,
  kMsgBadMultiMatch = 223,
  kMsgBadCurrencyPart = 8733,
  kMsgBadCurrencyCode = 8734,
};

constexpr QZULong32 kLastLocalVariable = 10;

bool OwnsMemory(QZULong32 tag) {
  switch (tag) {
    case QZ_FVA_VALUE:
    case QZ_FVA_ARITH:
    case QZ_FVA_VALUE_SET:
    case QZ_FVA_QUERY:
    case QZ_FVA_CURRENCY_FIELD:
    case QZ_FVA_CURRENCY_FIELD_TRAN:
    case QZ_FVA_CURRENCY_FIELD_DB:
    case QZ_FVA_CURRENCY_FIELD_CURRENT: return true;
    default: return false;
  }
}

bool IsCurrencyPartTag(QZULong32 tag) {
  return tag == QZ_FVA_CURRENCY_FIELD || tag == QZ_FVA_CURRENCY_FIELD_TRAN ||
         tag == QZ_FVA_CURRENCY_FIELD_DB || tag == QZ_FVA_CURRENCY_FIELD_CURRENT;
}

}  // namespace

namespace qz {
namespace validate {

void ResetToField(QZFieldValueOrArithStruct *operand, QZInternalId fieldId, bool setFieldId) {
  if (OwnsMemory(operand->tag)) {
    FreeQZFieldValueOrArithStruct(operand, QZ_FALSE);
    std::memset(static_cast<void *>(&operand->u), 0, sizeof operand->u);
    setFieldId = true;
  }
  operand->tag = QZ_FVA_FIELD;
  if (setFieldId) operand->u.fieldId = fieldId;
}

/* The currency-part rules shared by single-form and multi-form operands. */
int CheckCurrencyPart(bool present, QZULong32 partTag, const char (&code)[4], QZStatusList *status) {
  if (!present || partTag > QZ_CURRENCY_PART_FUNCTIONAL) return AddError(status, kMsgBadCurrencyPart);
  if (partTag == QZ_CURRENCY_PART_FUNCTIONAL && strnlen(code, sizeof code) != 3)
    return AddError(status, kMsgBadCurrencyCode);
  return 0;
}

int CheckStatHistory(QZULong32 userOrTime, QZStatusList *status) {
  if (userOrTime == QZ_STAT_HISTORY_USER || userOrTime == QZ_STAT_HISTORY_TIME) return 0;
  return AddError(status, kMsgBadStatHistory);
}

/* Tags that carry only a field id and pass unchecked in both forms. */
bool IsFieldTag(QZULong32 tag) {
  return tag == QZ_FVA_FIELD || tag == QZ_FVA_FIELD_TRAN || tag == QZ_FVA_FIELD_DB ||
         tag == QZ_FVA_FIELD_CURRENT || (tag >= 13 && tag <= 26);
}

bool IsCurrencyTag(QZULong32 tag) { return IsCurrencyPartTag(tag); }

}  // namespace validate
}  // namespace qz

int ValidateQZQualifierStruct(QZQualifierStruct *qualifier, QZBoolean allowNone, QZStatusList *status) {
  if (qualifier == nullptr) return 0;
  switch (qualifier->operation) {
    case QZ_COND_OP_NONE:
      return allowNone ? 0 : AddError(status, kMsgBadQualifierNode);
    case QZ_COND_OP_AND:
    case QZ_COND_OP_OR: {
      QZAndOrStruct &both = qualifier->u.andQual;
      if (both.operandLeft == nullptr || both.operandRight == nullptr)
        return AddError(status, kMsgBadQualifierNode);
      int result = ValidateQZQualifierStruct(both.operandLeft, QZ_FALSE, status);
      if (result != 0) return result;
      return ValidateQZQualifierStruct(both.operandRight, QZ_FALSE, status);
    }
    case QZ_COND_OP_NOT:
      if (qualifier->u.notQual == nullptr) return AddError(status, kMsgBadQualifierNode);
      return ValidateQZQualifierStruct(qualifier->u.notQual, QZ_FALSE, status);
    case QZ_COND_OP_REL_OP:
      return ValidateQZRelOpStruct(qualifier->u.relOp, status);
    case QZ_COND_OP_FROM_FIELD:
      return 0;
    default:
      return AddError(status, kMsgBadQualifierOp);
  }
}

int ValidateQZRelOpStruct(QZRelOpStruct *relOp, QZStatusList *status) {
  if (relOp == nullptr) return AddError(status, kMsgNoRelOp);
  if (relOp->operation == 0 || relOp->operation > QZ_REL_OP_IN) return AddError(status, kMsgBadRelOp);
  int result = ValidateQZFieldValueOrArithStruct(&relOp->operandLeft, status);
  if (result != 0) return result;
  return ValidateQZFieldValueOrArithStruct(&relOp->operandRight, status);
}

int ValidateQZArithOpStruct(QZArithOpStruct *arithOp, QZStatusList *status) {
  if (arithOp == nullptr) return AddError(status, kMsgNoArithOp);
  if (arithOp->operation == 0 || arithOp->operation > QZ_ARITH_OP_NEGATE)
    return AddError(status, kMsgBadArithOp);
  if (arithOp->operation == QZ_ARITH_OP_NEGATE) {
    ResetToField(&arithOp->operandLeft, 0, false);
    return ValidateQZFieldValueOrArithStruct(&arithOp->operandRight, status);
  }
  int result = ValidateQZFieldValueOrArithStruct(&arithOp->operandLeft, status);
  if (result != 0) return result;
  return ValidateQZFieldValueOrArithStruct(&arithOp->operandRight, status);
}

int ValidateQZFieldValueOrArithStruct(QZFieldValueOrArithStruct *operand, QZStatusList *status) {
  if (operand == nullptr) return AddError(status, kMsgNoOperand);
  QZULong32 tag = operand->tag;
  if (IsFieldTag(tag)) return 0;
  if (IsCurrencyPartTag(tag)) {
    const QZCurrencyPartStruct *part = operand->u.currencyField;
    static const char kNone[4] = "";
    return CheckCurrencyPart(part != nullptr, part != nullptr ? part->partTag : 0,
                             part != nullptr ? part->currencyCode : kNone, status);
  }
  switch (tag) {
    case QZ_FVA_VALUE: return ValidateQZValueStruct(&operand->u.value, status);
    case QZ_FVA_ARITH: return ValidateQZArithOpStruct(operand->u.arithOp, status);
    case QZ_FVA_STAT_HISTORY: return CheckStatHistory(operand->u.statHistory.userOrTime, status);
    case QZ_FVA_VALUE_SET: return ValidateQZValueList(&operand->u.valueSet, status);
    case QZ_FVA_LOCAL_VARIABLE:
      return operand->u.variable > kLastLocalVariable ? AddError(status, kMsgBadLocalVariable) : 0;
    case QZ_FVA_QUERY: return ValidateQZQueryValueStruct(operand->u.queryValue, status);
    default: return AddError(status, kMsgBadOperandTag);
  }
}

int ValidateQZQueryValueStruct(QZQueryValueStruct *query, QZStatusList *status) {
  if (query == nullptr) return AddError(status, kMsgNoQuery);
  if (FixedName(query->schema, QZ_FALSE, status) != 0) return AddError(status, kMsgBadQuery);
  if (query->server[0] == '\0' || FixedTooLong(query->server, kMaxServerName))
    return AddError(status, kMsgBadQuery);
  if (ValidateQZQualifierStruct(query->qualifier, QZ_TRUE, status) != 0)
    return AddError(status, kMsgBadQuery);
  if (query->valueField == 0) return AddError(status, kMsgBadQuery);
  if (query->multiMatchCode == 0 || query->multiMatchCode > 3) return AddError(status, kMsgBadMultiMatch);
  return 0;
}
