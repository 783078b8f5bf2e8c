/*
 * Validators of assignments: the value a set-fields or push-fields action
 * gives a field (a constant, a field of another entry, process output,
 * arithmetic, a function, a DDE exchange, an SQL query or a filter API call)
 * and the lists of field/assignment pairs.
 *
 * A negation's left operand is never used; the validator releases whatever
 * it held and leaves it as an assignment of no kind, so that the release
 * routine (which skips the left operand of a negation) leaks nothing.
 */
#include <cstdlib>
#include <cstring>

#include "qzapi_validate_actions.h"
#include "base/qz_alloc.h"
#include "structs/rt/validate.h"
#include "structs/rt/validate_action.h"

using namespace qz::validate;
using namespace qz::validate::action;

namespace {

constexpr QZULong32 kMaxProcessAssign = 255;
constexpr QZULong32 kMaxDDEName = 64;
constexpr QZULong32 kMaxDDEItem = 32767;
constexpr QZULong32 kMaxDDEPath = 255;
constexpr QZULong32 kMaxDDECommand = 255;
constexpr QZULong32 kDDERequest = 3;
constexpr QZULong32 kMaxFunctionCode = 50;

}  // namespace

int ValidateQZAssignStruct(QZAssignStruct *assign, QZStatusList *status) {
  if (assign == nullptr) return AddError(status, kMsgStructMissing);
  switch (assign->assignType) {
    case QZ_ASSIGN_TYPE_VALUE:
      return ValidateQZValueStruct(&assign->u.value, status);
    case QZ_ASSIGN_TYPE_FIELD:
      return ValidateQZAssignFieldStruct(assign->u.field, status);
    case QZ_ASSIGN_TYPE_PROCESS:
      if (BadRequiredText(assign->u.process, kMaxProcessAssign)) return AddError(status, kMsgCommandBad);
      return 0;
    case QZ_ASSIGN_TYPE_ARITH:
      return ValidateQZArithOpAssignStruct(assign->u.arithOp, status);
    case QZ_ASSIGN_TYPE_FUNCTION:
      return ValidateQZFunctionAssignStruct(assign->u.function, status);
    case QZ_ASSIGN_TYPE_DDE:
      return ValidateQZDDEStruct(assign->u.dde, status);
    case QZ_ASSIGN_TYPE_SQL:
      return ValidateQZAssignSQLStruct(assign->u.sql, status);
    case QZ_ASSIGN_TYPE_FILTER_API:
      return ValidateQZAssignFilterApiStruct(assign->u.filterApi, status);
    default:
      return AddError(status, kMsgAssignKind);
  }
}

int ValidateQZAssignFieldStruct(QZAssignFieldStruct *field, QZStatusList *status) {
  if (field == nullptr) return AddError(status, kMsgStructMissing);
  int rc = ValidateQZQualifierStruct(&field->qualifier, QZ_TRUE, status);
  if (rc != 0) return rc;
  switch (field->tag) {
    case QZ_FVA_FIELD:
      break;
    case QZ_FVA_STAT_HISTORY:
      if (field->u.statHistory.userOrTime != QZ_STAT_HISTORY_USER &&
          field->u.statHistory.userOrTime != QZ_STAT_HISTORY_TIME)
        return AddError(status, kMsgStatHistory);
      break;
    case QZ_FVA_CURRENCY_FIELD:
      /* The currency code is the server's to check. */
      if (field->u.currencyField == nullptr ||
          field->u.currencyField->partTag > QZ_CURRENCY_PART_FUNCTIONAL)
        return AddError(status, kMsgCurrencyPart);
      break;
    default:
      return AddError(status, kMsgFieldTag);
  }
  if (field->noMatchOption == 0 || field->noMatchOption > 4) return AddError(status, kMsgNoMatchOption);
  if (field->multiMatchOption == 0 || field->multiMatchOption > 7)
    return AddError(status, kMsgMultiMatchOption);
  return 0;
}

/* Operands that are arithmetic themselves are checked here the same way,
 * left before right, up to the first failure: long sums and negations are
 * chains as deep as the expression is long, so the walk keeps a list of
 * pending operands instead of recursing. */
int ValidateQZArithOpAssignStruct(QZArithOpAssignStruct *arithOp, QZStatusList *status) {
  QZAssignStruct *local[32];
  QZAssignStruct **pending = local;
  size_t capacity = sizeof local / sizeof local[0];
  size_t count = 0;
  auto push = [&](QZAssignStruct *operand) -> bool {
    if (count == capacity) {
      auto **grown = static_cast<QZAssignStruct **>(qz::Malloc(2 * capacity * sizeof(QZAssignStruct *)));
      if (grown == nullptr) return false;
      std::memcpy(grown, pending, count * sizeof(QZAssignStruct *));
      if (pending != local) free(pending);
      pending = grown;
      capacity *= 2;
    }
    pending[count++] = operand;
    return true;
  };
  auto operation = [&](QZArithOpAssignStruct *op) -> int {
    if (op == nullptr) return AddError(status, kMsgArithMissing);
    if (op->operation == 0 || op->operation > QZ_ARITH_OP_NEGATE) return AddError(status, kMsgArithOperation);
    bool queued;
    if (op->operation == QZ_ARITH_OP_NEGATE) {
      /* Releases what the unused operand held and leaves it of no kind. */
      FreeQZAssignStruct(&op->operandLeft, QZ_FALSE);
      op->operandLeft.assignType = QZ_ASSIGN_TYPE_NONE;
      queued = push(&op->operandRight);
    } else {
      queued = push(&op->operandRight) && push(&op->operandLeft);
    }
    return queued ? 0 : AddError(status, kMsgNoMemory);
  };
  int rc = operation(arithOp);
  while (rc == 0 && count > 0) {
    QZAssignStruct *operand = pending[--count];
    rc = operand->assignType == QZ_ASSIGN_TYPE_ARITH ? operation(operand->u.arithOp)
                                                      : ValidateQZAssignStruct(operand, status);
  }
  if (pending != local) free(pending);
  return rc;
}

int ValidateQZFunctionAssignStruct(QZFunctionAssignStruct *function, QZStatusList *status) {
  if (function == nullptr) return AddError(status, kMsgFunctionMissing);
  if (function->functionCode == 0 || function->functionCode > kMaxFunctionCode)
    return AddError(status, kMsgFunctionCode);
  QZAssignList &parms = function->parameterList;
  if (CountWithoutArray(parms.numItems, parms.assignList)) return AddError(status, kMsgFunctionParms);
  for (QZULong32 i = 0; i < parms.numItems; ++i) {
    int rc = ValidateQZAssignStruct(&parms.assignList[i], status);
    if (rc != 0) return rc;
  }
  return 0;
}

int ValidateQZDDEStruct(QZDDEStruct *dde, QZStatusList *status) {
  if (dde == nullptr) return AddError(status, kMsgDDEMissing);
  if (BadRequiredText(dde->serviceName, kMaxDDEName) || BadRequiredText(dde->topic, kMaxDDEName))
    return AddError(status, kMsgDDEName);
  if (dde->item != nullptr && qzstrlen(dde->item) > kMaxDDEItem) return AddError(status, kMsgDDEItem);
  if (dde->action == 0 || dde->action > kDDERequest) return AddError(status, kMsgDDEAction);
  if (qzstrlen(dde->pathToProgram) > kMaxDDEPath) return AddError(status, kMsgPathTooLong);
  if ((dde->command == nullptr && dde->action != kDDERequest) || qzstrlen(dde->command) > kMaxDDECommand)
    return AddError(status, kMsgCommandBad);
  if (!FillEmptyText(dde->item) || !FillEmptyText(dde->command)) return AddError(status, kMsgNoMemory);
  return 0;
}

int ValidateQZAssignSQLStruct(const QZAssignSQLStruct *sql, QZStatusList *status) {
  if (sql == nullptr) return AddError(status, kMsgStructMissing);
  if (IsEmptyText(sql->sqlCommand)) return AddError(status, kMsgSQLCommand);
  if (sql->noMatchOption == 0 || sql->noMatchOption > 2) return AddError(status, kMsgNoMatchOption);
  if (sql->multiMatchOption == 0 || sql->multiMatchOption > 4)
    return AddError(status, kMsgMultiMatchOption);
  return 0;
}

int ValidateQZAssignFilterApiStruct(QZAssignFilterApiStruct *filterApi, QZStatusList *status) {
  if (filterApi == nullptr) return AddError(status, kMsgStructMissing);
  int rc = FixedName(filterApi->serviceName, QZ_FALSE, status);
  if (rc != 0) return rc;
  QZAssignList &inputs = filterApi->inputValues;
  if (CountWithoutArray(inputs.numItems, inputs.assignList)) return AddError(status, kMsgCountWithoutArray);
  for (QZULong32 i = 0; i < inputs.numItems; ++i) {
    if (ValidateQZAssignStruct(&inputs.assignList[i], status) != 0)
      return AddError(status, kMsgFilterApiInput);
  }
  return 0;
}

int ValidateQZFieldAssignList(QZFieldAssignList *list, QZStatusList *status) {
  int rc = 0;
  if (ListHead(list, list == nullptr ? nullptr : list->fieldAssignList, kMsgAssignListEmpty, status, &rc))
    return rc;
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    if (ValidateQZAssignStruct(&list->fieldAssignList[i].assignment, status) != 0)
      return AddError(status, kMsgAssignListElement);
  }
  return 0;
}
