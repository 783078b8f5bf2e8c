/*
 * Sample qualifiers, assignments, filter and active-link actions and
 * multi-form queries for the structure-service tests, with deep structural
 * comparisons.
 *
 * Every builder allocates with the C allocator, so its result is released
 * with the library's release routines. The comparisons look at contents,
 * not addresses, and fail when two owned blocks are the same block (a copy
 * must never share a block with its source).
 */
#ifndef QZ_TESTS_STRUCTS_QUAL_SAMPLES_H
#define QZ_TESTS_STRUCTS_QUAL_SAMPLES_H

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "qzapi_qual.h"
#include "structs/sample_alloc.h"

namespace qzt {

/* Single nodes and operands of either qualifier form: F is
 * QZFieldValueOrArithStruct or QZMultiSchemaFieldValueOrArithStruct, Q the
 * matching qualifier. Nodes are heap blocks owning their operands. */
template <class F>
F ValueOf(QZValueStruct v) {
  F f = Zeroed<F>();
  f.tag = QZ_FVA_VALUE;
  f.u.value = v;
  return f;
}

template <class F>
F ArithOf(QZULong32 op, F left, F right) {
  F f = Zeroed<F>();
  f.tag = QZ_FVA_ARITH;
  f.u.arithOp = New<typename std::remove_pointer<decltype(f.u.arithOp)>::type>();
  f.u.arithOp->operation = op;
  f.u.arithOp->operandLeft = left;
  f.u.arithOp->operandRight = right;
  return f;
}

template <class Q, class F>
Q *RelNode(QZULong32 op, F left, F right) {
  auto *n = New<Q>();
  n->operation = QZ_COND_OP_REL_OP;
  n->u.relOp = New<typename std::remove_pointer<decltype(n->u.relOp)>::type>();
  n->u.relOp->operation = op;
  n->u.relOp->operandLeft = left;
  n->u.relOp->operandRight = right;
  return n;
}

/* An AND or OR node (`op`) over two subtrees. */
template <class Q>
Q *AndOrNode(QZULong32 op, Q *l, Q *r) {
  auto *n = New<Q>();
  n->operation = op;
  if (op == QZ_COND_OP_OR) {
    n->u.orQual.operandLeft = l;
    n->u.orQual.operandRight = r;
  } else {
    n->u.andQual.operandLeft = l;
    n->u.andQual.operandRight = r;
  }
  return n;
}

template <class Q>
Q *NotNode(Q *operand) {
  auto *n = New<Q>();
  n->operation = QZ_COND_OP_NOT;
  n->u.notQual = operand;
  return n;
}

/* An operand of one form naming a field (or any other kind by its tag). */
inline QZFieldValueOrArithStruct FieldOperand(QZULong32 tag, QZInternalId id) {
  auto f = Zeroed<QZFieldValueOrArithStruct>();
  f.tag = tag;
  f.u.fieldId = id;
  return f;
}

/* A qualifier with AND, OR and NOT nodes, a node taken from a field, a query
 * operand holding a qualifier of its own, arithmetic (a negation among it),
 * value sets, currency parts of every kind, status history, local variables,
 * a reserved operand kind, and text, decimal, bytes, attachment, currency and
 * coordinate values. */
void BuildDeepQualifier(QZQualifierStruct *q);
/* A chain "c1 AND (c2 AND (...))" of `depth` AND nodes, alternately nested to
 * the left and to the right. */
void BuildChainQualifier(QZQualifierStruct *q, int depth);

/* Every assignment kind (QZ_ASSIGN_TYPE_NONE to _FILTER_API), plus variants:
 * an arithmetic negation and field references by id, status history and
 * currency part. */
std::vector<QZULong32> AssignKinds();
void BuildAssign(QZAssignStruct *a, QZULong32 kind, int variant = 0);
/* One field assignment per assignment kind and variant. */
void BuildFieldAssignList(QZFieldAssignList *list);

/* Filter actions of every kind 1 to 12 (a notification with and one
 * without advanced settings). */
void BuildFilterActionList(QZFilterActionList *list);
/* Active-link actions of every kind 1 to 18. */
void BuildActiveLinkActionList(QZActiveLinkActionList *list);
/* A FROM list with a form, a nested query (type 1) and a recursive query
 * (type 2), join qualifiers and value-set-query operands. */
void BuildMultiSchemaQuery(QZMultiSchemaQueryFromList *list);

::testing::AssertionResult QualifiersEqual(const QZQualifierStruct &a, const QZQualifierStruct &b);
::testing::AssertionResult AssignsEqual(const QZAssignStruct &a, const QZAssignStruct &b);
::testing::AssertionResult FieldAssignListsEqual(const QZFieldAssignList &a,
                                                 const QZFieldAssignList &b);
::testing::AssertionResult FilterActionListsEqual(const QZFilterActionList &a,
                                                  const QZFilterActionList &b);
::testing::AssertionResult ActiveLinkActionListsEqual(const QZActiveLinkActionList &a,
                                                      const QZActiveLinkActionList &b);
::testing::AssertionResult MultiSchemaQueryFromListsEqual(const QZMultiSchemaQueryFromList &a,
                                                          const QZMultiSchemaQueryFromList &b);

}  // namespace qzt

#endif
