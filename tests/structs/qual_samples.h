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

#include <vector>

#include "qzapi_qual.h"

namespace qzt {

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
