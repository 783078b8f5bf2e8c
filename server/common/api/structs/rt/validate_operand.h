/*
 * Checks shared by the validators of single-form and multi-form
 * qualifications: the qualifier tree, relational and arithmetic operations
 * and the operand rules both kinds have, written once as templates over the
 * two families of types.
 *
 * An operand that the check replaces by a plain field reference releases
 * what it owned first, so the caller's later release frees nothing twice and
 * leaks nothing.
 */
#ifndef QZ_STRUCTS_VALIDATE_OPERAND_H
#define QZ_STRUCTS_VALIDATE_OPERAND_H

#include <cstdlib>
#include <cstring>

#include "qzapi_qual.h"
#include "base/qz_alloc.h"
#include "structs/rt/validate.h"
#include "base/qz_messages.h"

namespace qz {
namespace validate {

/* Makes `operand` a QZ_FVA_FIELD operand. An operand that owns memory
 * (value, arithmetic, value set, query, currency part) is released and
 * refers to `fieldId`; any other keeps its union as it is and only changes
 * its tag, unless `setFieldId` is true. */
void ResetToField(QZFieldValueOrArithStruct *operand, QZInternalId fieldId, bool setFieldId = true);
void ResetToField(QZMultiSchemaFieldValueOrArithStruct *operand);

/* Operand rules shared by single-form and multi-form operands. */
bool IsFieldTag(QZULong32 tag);    /* carries a field id only: passes */
bool IsCurrencyTag(QZULong32 tag); /* 6, 54, 55, 56 */
/* 8733 without a part or with a part tag above 4; 8734 for a functional
 * currency whose code is not 3 bytes long. */
int CheckCurrencyPart(bool present, QZULong32 partTag, const char (&code)[4], QZStatusList *status);
/* 170 unless userOrTime is 1 or 2. */
int CheckStatHistory(QZULong32 userOrTime, QZStatusList *status);

/* Message numbers of the qualification checks. */
namespace qualmsg {
enum : QZLong32 {
  kBadQualifierNode = 141,
  kBadQualifierOp = 142,
  kNoRelOp = 143,
  kBadRelOp = 144,
  kNoArithOp = 145,
  kBadArithOp = 146,
  kNoOperand = 147,
  kBadOperandTag = 148,
  kNoMemory = QZ_MSG_NO_MEMORY,
};
}  // namespace qualmsg

/* A currency-part operand (single-form or multi-form part block). */
template <class Part>
int CheckCurrencyOperand(const Part *part, QZStatusList *status) {
  static const char kNone[4] = "";
  return CheckCurrencyPart(part != nullptr, part != nullptr ? part->partTag : 0,
                           part != nullptr ? part->currencyCode : kNone, status);
}

/* Both operands of an operation, left first; the first failure ends it. */
template <class Operand>
int CheckOperandPair(Operand *left, Operand *right, int (*checkOperand)(Operand *, QZStatusList *),
                     QZStatusList *status) {
  int result = checkOperand(left, status);
  if (result != 0) return result;
  return checkOperand(right, status);
}

/* A qualifier tree (single-form or multi-form): AND/OR need both subtrees
 * and NOT its one subtree; a none node passes only at the top and only where
 * `allowNone`; relational operations go to `checkRelOp`. Nodes are checked
 * in prefix order, left before right, up to the first failure. Long
 * conditions make chains many thousands of nodes deep, so the walk keeps a
 * list of pending subtrees instead of recursing. */
template <class Node, class RelOp>
int CheckQualifierTree(Node *qualifier, QZBoolean allowNone, int (*checkRelOp)(RelOp *, QZStatusList *),
                       QZStatusList *status) {
  if (qualifier == nullptr) return 0;
  Node *local[32];
  Node **pending = local;
  std::size_t capacity = sizeof local / sizeof local[0];
  std::size_t count = 0;
  auto push = [&](Node *node) -> bool {
    if (count == capacity) {
      auto **grown = static_cast<Node **>(Malloc(2 * capacity * sizeof(Node *)));
      if (grown == nullptr) return false;
      std::memcpy(grown, pending, count * sizeof(Node *));
      if (pending != local) std::free(pending);
      pending = grown;
      capacity *= 2;
    }
    pending[count++] = node;
    return true;
  };
  auto check = [&](Node *node, bool noneAllowed) -> int {
    switch (node->operation) {
      case QZ_COND_OP_NONE:
        return noneAllowed ? 0 : AddError(status, qualmsg::kBadQualifierNode);
      case QZ_COND_OP_AND:
      case QZ_COND_OP_OR: {
        auto &both = node->u.andQual;
        if (both.operandLeft == nullptr || both.operandRight == nullptr)
          return AddError(status, qualmsg::kBadQualifierNode);
        return push(both.operandRight) && push(both.operandLeft) ? 0 : AddError(status, qualmsg::kNoMemory);
      }
      case QZ_COND_OP_NOT:
        if (node->u.notQual == nullptr) return AddError(status, qualmsg::kBadQualifierNode);
        return push(node->u.notQual) ? 0 : AddError(status, qualmsg::kNoMemory);
      case QZ_COND_OP_REL_OP:
        return checkRelOp(node->u.relOp, status);
      case QZ_COND_OP_FROM_FIELD:
        return 0;
      default:
        return AddError(status, qualmsg::kBadQualifierOp);
    }
  };
  int rc = check(qualifier, allowNone != 0);
  while (rc == 0 && count > 0) rc = check(pending[--count], false);
  if (pending != local) std::free(pending);
  return rc;
}

/* A relational operation: present, its operator within 1..lastOperator,
 * then both operands. */
template <class RelOp, class Operand>
int CheckRelOp(RelOp *relOp, QZULong32 lastOperator, int (*checkOperand)(Operand *, QZStatusList *),
               QZStatusList *status) {
  if (relOp == nullptr) return AddError(status, qualmsg::kNoRelOp);
  if (relOp->operation == 0 || relOp->operation > lastOperator) return AddError(status, qualmsg::kBadRelOp);
  return CheckOperandPair(&relOp->operandLeft, &relOp->operandRight, checkOperand, status);
}

/* An arithmetic operation: present, a known operator, then its operands. A
 * negation has no left operand: `resetLeft` makes it a plain field
 * reference and only the right one is checked. Operands that are arithmetic
 * themselves are checked here the same way, left before right, up to the
 * first failure: long sums and negations are chains as deep as the
 * expression is long, so the walk keeps a list of pending operands instead
 * of recursing through `checkOperand`. */
template <class ArithOp, class Operand>
int CheckArithOp(ArithOp *arithOp, void (*resetLeft)(Operand *),
                 int (*checkOperand)(Operand *, QZStatusList *), QZStatusList *status) {
  Operand *local[32];
  Operand **pending = local;
  std::size_t capacity = sizeof local / sizeof local[0];
  std::size_t count = 0;
  auto push = [&](Operand *operand) -> bool {
    if (count == capacity) {
      auto **grown = static_cast<Operand **>(Malloc(2 * capacity * sizeof(Operand *)));
      if (grown == nullptr) return false;
      std::memcpy(grown, pending, count * sizeof(Operand *));
      if (pending != local) std::free(pending);
      pending = grown;
      capacity *= 2;
    }
    pending[count++] = operand;
    return true;
  };
  /* One operation: its own checks, then its operands queued. */
  auto operation = [&](ArithOp *op) -> int {
    if (op == nullptr) return AddError(status, qualmsg::kNoArithOp);
    if (op->operation == 0 || op->operation > QZ_ARITH_OP_NEGATE) return AddError(status, qualmsg::kBadArithOp);
    bool queued;
    if (op->operation == QZ_ARITH_OP_NEGATE) {
      resetLeft(&op->operandLeft);
      queued = push(&op->operandRight);
    } else {
      queued = push(&op->operandRight) && push(&op->operandLeft);
    }
    return queued ? 0 : AddError(status, qualmsg::kNoMemory);
  };
  int rc = operation(arithOp);
  while (rc == 0 && count > 0) {
    Operand *operand = pending[--count];
    rc = operand->tag == QZ_FVA_ARITH ? operation(operand->u.arithOp) : checkOperand(operand, status);
  }
  if (pending != local) std::free(pending);
  return rc;
}

}  // namespace validate
}  // namespace qz

#endif
