/*
 * Validators of single-form qualifications: the qualifier tree, relational
 * and arithmetic operations, their operands and query operands.
 *
 * A negation has no left operand: its left side is made a plain field
 * reference in the caller's structure, after releasing whatever the caller
 * had put there.
 */
#include <cstring>

#include "structs/rt/validate.h"
#include "structs/rt/validate_operand.h"
#include "base/qz_messages.h"

using namespace qz::validate;

namespace {

enum : QZLong32 {
  kMsgBadStatHistory = QZ_MSG_BAD_OPERAND_SELECTOR,
  kMsgBadLocalVariable = QZ_MSG_BAD_VARIABLE_NUMBER,
  kMsgNoQuery = 221,
  kMsgBadQuery = 222,
  kMsgBadMultiMatch = 223,
  kMsgBadCurrencyPart = QZ_MSG_BAD_CURRENCY_PART,
  kMsgBadCurrencyCode = QZ_MSG_BAD_CURRENCY_CODE,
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

/* A negation's unused left operand becomes a field reference; a field
 * reference it already was keeps its id. */
void ResetNegatedLeft(QZFieldValueOrArithStruct *operand) { ResetToField(operand, 0, false); }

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
  return CheckQualifierTree(qualifier, allowNone, ValidateQZRelOpStruct, status);
}

int ValidateQZRelOpStruct(QZRelOpStruct *relOp, QZStatusList *status) {
  return CheckRelOp(relOp, QZ_REL_OP_IN, ValidateQZFieldValueOrArithStruct, status);
}

int ValidateQZArithOpStruct(QZArithOpStruct *arithOp, QZStatusList *status) {
  return CheckArithOp(arithOp, ResetNegatedLeft, ValidateQZFieldValueOrArithStruct, status);
}

int ValidateQZFieldValueOrArithStruct(QZFieldValueOrArithStruct *operand, QZStatusList *status) {
  if (operand == nullptr) return AddError(status, qualmsg::kNoOperand);
  QZULong32 tag = operand->tag;
  if (IsFieldTag(tag)) return 0;
  if (IsCurrencyPartTag(tag)) return CheckCurrencyOperand(operand->u.currencyField, status);
  switch (tag) {
    case QZ_FVA_VALUE: return ValidateQZValueStruct(&operand->u.value, status);
    case QZ_FVA_ARITH: return ValidateQZArithOpStruct(operand->u.arithOp, status);
    case QZ_FVA_STAT_HISTORY: return CheckStatHistory(operand->u.statHistory.userOrTime, status);
    case QZ_FVA_VALUE_SET: return ValidateQZValueList(&operand->u.valueSet, status);
    case QZ_FVA_LOCAL_VARIABLE:
      return operand->u.variable > kLastLocalVariable ? AddError(status, kMsgBadLocalVariable) : 0;
    case QZ_FVA_QUERY: return ValidateQZQueryValueStruct(operand->u.queryValue, status);
    default:
      return AddError(status, qualmsg::kBadOperandTag);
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
