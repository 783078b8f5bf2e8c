// Deep copies of qualifiers, assignments, filter and active-link actions and
// multi-form queries: each copy equals its source, shares no block with it,
// and outlives it (the source is released before the copy is checked again).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "qzapi_qual.h"
#include "structs/core_builders.h"
#include "structs/qual_samples.h"
#include "structs/sample_alloc.h"

namespace {

using qzt::AssignsEqual;

using qzt::Garbage;

/* Copies a sample into a garbage-filled destination, compares, releases the
 * source, compares the copy with a fresh sample, releases the copy. */
template <class T>
void RoundTrip(const std::function<void(T *)> &build, int (*copy)(T *, const T *),
               void (*release)(T *, QZBoolean),
               const std::function<::testing::AssertionResult(const T &, const T &)> &equal) {
  T src, again;
  build(&src);
  T dst = Garbage<T>();
  ASSERT_EQ(copy(&dst, &src), 0);
  EXPECT_TRUE(equal(src, dst));
  release(&src, 0);
  build(&again);
  EXPECT_TRUE(equal(again, dst));
  release(&again, 0);
  release(&dst, 0);
}

TEST(QualCopy, DeepQualifierTree) {
  RoundTrip<QZQualifierStruct>(qzt::BuildDeepQualifier, CopyQZQualifierStruct,
                               FreeQZQualifierStruct, qzt::QualifiersEqual);
}

TEST(QualCopy, EveryAssignmentKindAndVariant) {
  for (QZULong32 kind : qzt::AssignKinds()) {
    for (int variant = 0; variant < 3; ++variant) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " variant " << variant);
      RoundTrip<QZAssignStruct>([&](QZAssignStruct *a) { qzt::BuildAssign(a, kind, variant); },
                                CopyQZAssignStruct, FreeQZAssignStruct, AssignsEqual);
    }
  }
  RoundTrip<QZFieldAssignList>(qzt::BuildFieldAssignList, CopyQZFieldAssignList,
                               FreeQZFieldAssignList, qzt::FieldAssignListsEqual);
}

TEST(QualCopy, EveryFilterActionKind) {
  RoundTrip<QZFilterActionList>(qzt::BuildFilterActionList, CopyQZFilterActionList,
                                FreeQZFilterActionList, qzt::FilterActionListsEqual);
}

TEST(QualCopy, EveryActiveLinkActionKind) {
  RoundTrip<QZActiveLinkActionList>(qzt::BuildActiveLinkActionList, CopyQZActiveLinkActionList,
                                    FreeQZActiveLinkActionList, qzt::ActiveLinkActionListsEqual);
}

TEST(QualCopy, ListsOfActionListsCopyEveryInnerList) {
  QZFilterActionListList f;
  f.numItems = 2;
  f.filterActionListList = static_cast<QZFilterActionList *>(std::calloc(2, sizeof(QZFilterActionList)));
  qzt::BuildFilterActionList(&f.filterActionListList[0]); /* [1] stays empty */
  QZFilterActionListList fc = Garbage<QZFilterActionListList>();
  ASSERT_EQ(CopyQZFilterActionListList(&fc, &f), 0);
  ASSERT_EQ(fc.numItems, 2u);
  EXPECT_TRUE(qzt::FilterActionListsEqual(f.filterActionListList[0], fc.filterActionListList[0]));
  EXPECT_EQ(fc.filterActionListList[1].numItems, 0u);
  EXPECT_EQ(fc.filterActionListList[1].filterActionList, nullptr);
  FreeQZFilterActionListList(&f, 0);
  FreeQZFilterActionListList(&fc, 0);

  QZActiveLinkActionListList a;
  a.numItems = 1;
  a.activeLinkActionListList =
      static_cast<QZActiveLinkActionList *>(std::calloc(1, sizeof(QZActiveLinkActionList)));
  qzt::BuildActiveLinkActionList(&a.activeLinkActionListList[0]);
  QZActiveLinkActionListList ac = Garbage<QZActiveLinkActionListList>();
  ASSERT_EQ(CopyQZActiveLinkActionListList(&ac, &a), 0);
  EXPECT_TRUE(qzt::ActiveLinkActionListsEqual(a.activeLinkActionListList[0],
                                              ac.activeLinkActionListList[0]));
  FreeQZActiveLinkActionListList(&a, 0);
  FreeQZActiveLinkActionListList(&ac, 0);
}

// A nested query (FROM entry of type 1) is copied whole and released with
// its entry, like the recursive query of type 2.
TEST(QualCopy, MultiFormQueryWithNestedAndRecursiveSources) {
  RoundTrip<QZMultiSchemaQueryFromList>(qzt::BuildMultiSchemaQuery, CopyQZMultiSchemaQueryFromList,
                                        FreeQZMultiSchemaQueryFromList,
                                        qzt::MultiSchemaQueryFromListsEqual);

  QZMultiSchemaQueryFromList list;
  qzt::BuildMultiSchemaQuery(&list);
  const QZMultiSchemaQueryFromStruct &nested = list.multiSchemaQueryFromList[1];
  ASSERT_EQ(nested.type, 1u);
  QZMultiSchemaQueryFromStruct copy = Garbage<QZMultiSchemaQueryFromStruct>();
  ASSERT_EQ(CopyQZMultiSchemaQueryFromStruct(&copy, &nested), 0);
  ASSERT_NE(copy.u.nestedQuery, nullptr);
  EXPECT_NE(copy.u.nestedQuery, nested.u.nestedQuery);
  EXPECT_EQ(copy.u.nestedQuery->queryFromList.numItems, 2u);
  EXPECT_EQ(copy.u.nestedQuery->getFieldsList.numItems, 2u);
  EXPECT_NE(copy.u.nestedQuery->qualifier, nullptr);
  FreeQZMultiSchemaQueryFromList(&list, 0);
  FreeQZMultiSchemaQueryFromStruct(&copy, 0);
}

/* Counts the nodes of a tree without recursion and sums the field ids of
 * its comparisons, in left-to-right order weighted by position. */
void Walk(const QZQualifierStruct *root, long *nodes, unsigned long long *signature) {
  std::vector<const QZQualifierStruct *> stack{root};
  *nodes = 0;
  *signature = 0;
  while (!stack.empty()) {
    const QZQualifierStruct *n = stack.back();
    stack.pop_back();
    ++*nodes;
    if (n->operation == QZ_COND_OP_AND || n->operation == QZ_COND_OP_OR) {
      const QZAndOrStruct &c = n->operation == QZ_COND_OP_AND ? n->u.andQual : n->u.orQual;
      stack.push_back(c.operandRight);
      stack.push_back(c.operandLeft);
    } else if (n->operation == QZ_COND_OP_REL_OP) {
      *signature = *signature * 31 + n->u.relOp->operandLeft.u.fieldId;
    }
  }
}

// Long conditions make trees far deeper than the stack would allow a
// recursive walk; copy and release handle them.
TEST(QualCopy, VeryDeepChainCopiesAndReleases) {
  QZQualifierStruct src;
  qzt::BuildChainQualifier(&src, 200000);
  QZQualifierStruct dst = Garbage<QZQualifierStruct>();
  ASSERT_EQ(CopyQZQualifierStruct(&dst, &src), 0);
  long n1, n2;
  unsigned long long s1, s2;
  Walk(&src, &n1, &s1);
  FreeQZQualifierStruct(&src, 0);
  Walk(&dst, &n2, &s2);
  EXPECT_EQ(n1, 399999);
  EXPECT_EQ(n1, n2);
  EXPECT_EQ(s1, s2);
  FreeQZQualifierStruct(&dst, 0);
  EXPECT_EQ(dst.operation, 0u);
}

TEST(QualCopy, AndOrNodeWithMissingChildKeepsItMissing) {
  QZQualifierStruct src{};
  src.operation = QZ_COND_OP_OR;
  src.u.orQual.operandLeft = nullptr;
  src.u.orQual.operandRight = static_cast<QZQualifierStruct *>(std::calloc(1, sizeof(QZQualifierStruct)));
  src.u.orQual.operandRight->operation = QZ_COND_OP_FROM_FIELD;
  src.u.orQual.operandRight->u.fieldId = 77;
  QZQualifierStruct dst = Garbage<QZQualifierStruct>();
  ASSERT_EQ(CopyQZQualifierStruct(&dst, &src), 0);
  EXPECT_EQ(dst.u.orQual.operandLeft, nullptr);
  ASSERT_NE(dst.u.orQual.operandRight, nullptr);
  EXPECT_EQ(dst.u.orQual.operandRight->u.fieldId, 77u);
  FreeQZQualifierStruct(&src, 0);
  FreeQZQualifierStruct(&dst, 0);
}

// Operands that carry a field id only (reserved kinds, local variables,
// status history) are copied as they stand.
TEST(QualCopy, OperandsThatOwnNothingAreCopiedAsTheyStand) {
  for (QZULong32 tag : {1u, 4u, 12u, 19u, 26u, 50u, 51u, 52u, 99u}) {
    QZFieldValueOrArithStruct src{};
    src.tag = tag;
    src.u.statHistory.enumVal = 0x12345678;
    src.u.statHistory.userOrTime = 2;
    QZFieldValueOrArithStruct dst = Garbage<QZFieldValueOrArithStruct>();
    ASSERT_EQ(CopyQZFieldValueOrArithStruct(&dst, &src), 0);
    EXPECT_EQ(std::memcmp(&dst, &src, sizeof src), 0) << "tag " << tag;
    FreeQZFieldValueOrArithStruct(&dst, 0);
    EXPECT_EQ(dst.tag, tag);
  }
}

// The release of a negation never touches its left operand, so the copy
// keeps that operand only when it owns nothing (a field reference, as the
// validator makes it); an owning left operand is not duplicated into a block
// nobody would free.
TEST(QualCopy, NegationLeftOperand) {
  QZArithOpStruct src{};
  src.operation = QZ_ARITH_OP_NEGATE;
  src.operandLeft.tag = QZ_FVA_FIELD;
  src.operandLeft.u.fieldId = 5;
  src.operandRight.tag = QZ_FVA_VALUE;
  src.operandRight.u.value = qzt::MakeDecimal("-3.5");
  QZArithOpStruct dst = Garbage<QZArithOpStruct>();
  ASSERT_EQ(CopyQZArithOpStruct(&dst, &src), 0);
  EXPECT_EQ(dst.operandLeft.tag, QZ_FVA_FIELD);
  EXPECT_EQ(dst.operandLeft.u.fieldId, 5u);
  EXPECT_STREQ(dst.operandRight.u.value.u.decimalVal, "-3.5");
  FreeQZArithOpStruct(&dst, 0);

  src.operandLeft.tag = QZ_FVA_VALUE;
  src.operandLeft.u.value = qzt::MakeChar("unused");
  dst = Garbage<QZArithOpStruct>();
  ASSERT_EQ(CopyQZArithOpStruct(&dst, &src), 0);
  EXPECT_EQ(dst.operandLeft.tag, 0u);
  FreeQZArithOpStruct(&dst, 0); /* leak-checked: nothing was copied on the left */
  FreeQZValueStruct(&src.operandLeft.u.value, 0);
  FreeQZArithOpStruct(&src, 0);

  QZArithOpAssignStruct asrc{};
  asrc.operation = QZ_ARITH_OP_NEGATE;
  asrc.operandLeft.assignType = QZ_ASSIGN_TYPE_PROCESS;
  asrc.operandLeft.u.process = const_cast<char *>("not owned by the copy");
  qzt::BuildAssign(&asrc.operandRight, QZ_ASSIGN_TYPE_VALUE);
  QZArithOpAssignStruct adst = Garbage<QZArithOpAssignStruct>();
  ASSERT_EQ(CopyQZArithOpAssignStruct(&adst, &asrc), 0);
  EXPECT_EQ(adst.operandLeft.assignType, QZ_ASSIGN_TYPE_NONE);
  EXPECT_TRUE(AssignsEqual(asrc.operandRight, adst.operandRight));
  FreeQZArithOpAssignStruct(&asrc, 0); /* leaves the left text alone */
  FreeQZArithOpAssignStruct(&adst, 0);
}

// The notification's field list is owned only for fieldIdListType 2; for
// other types it is unused and not copied (its release would never free it).
TEST(QualCopy, NotifyFieldListOnlyForListedFields) {
  QZInternalId ids[] = {1, 2, 3};
  QZFilterActionNotify src{};
  src.user = const_cast<char *>("Demo");
  src.fieldIdListType = 1;
  src.fieldIdList.numItems = 3;
  src.fieldIdList.internalIdList = ids;
  src.notifyAdvanced = nullptr;
  QZFilterActionNotify dst = Garbage<QZFilterActionNotify>();
  ASSERT_EQ(CopyQZFilterActionNotify(&dst, &src), 0);
  EXPECT_STREQ(dst.user, "Demo");
  EXPECT_NE(dst.user, src.user);
  EXPECT_EQ(dst.fieldIdList.numItems, 0u);
  EXPECT_EQ(dst.fieldIdList.internalIdList, nullptr);
  EXPECT_EQ(dst.notifyAdvanced, nullptr);
  EXPECT_EQ(dst.notifyText, nullptr);
  FreeQZFilterActionNotify(&dst, 0);

  src.fieldIdListType = 2;
  dst = Garbage<QZFilterActionNotify>();
  ASSERT_EQ(CopyQZFilterActionNotify(&dst, &src), 0);
  ASSERT_EQ(dst.fieldIdList.numItems, 3u);
  EXPECT_NE(dst.fieldIdList.internalIdList, ids);
  EXPECT_EQ(dst.fieldIdList.internalIdList[2], 3u);
  FreeQZFilterActionNotify(&dst, 0);
}

TEST(QualCopy, NullArguments) {
  QZQualifierStruct q = Garbage<QZQualifierStruct>();
  EXPECT_EQ(CopyQZQualifierStruct(&q, nullptr), 0);
  EXPECT_EQ(q.operation, 0u);
  EXPECT_EQ(CopyQZQualifierStruct(nullptr, &q), 0);
  QZFilterActionList f = Garbage<QZFilterActionList>();
  EXPECT_EQ(CopyQZFilterActionList(&f, nullptr), 0);
  EXPECT_EQ(f.numItems, 0u);
  EXPECT_EQ(f.filterActionList, nullptr);
  QZActiveLinkActionStruct a = Garbage<QZActiveLinkActionStruct>();
  EXPECT_EQ(CopyQZActiveLinkActionStruct(&a, nullptr), 0);
  EXPECT_EQ(a.action, 0u);
  QZMultiSchemaQueryFromList m = Garbage<QZMultiSchemaQueryFromList>();
  EXPECT_EQ(CopyQZMultiSchemaQueryFromList(&m, nullptr), 0);
  EXPECT_EQ(m.numItems, 0u);
  EXPECT_EQ(CopyQZAssignStruct(nullptr, nullptr), 0);
}

// Empty lists come out as numItems 0 with a null array, whatever array
// pointer the source had.
TEST(QualCopy, EmptyListsAndSignedSortCounts) {
  QZMultiSchemaSortStruct sorts[2] = {};
  QZMultiSchemaSortList s{0x80000000u, sorts};
  QZMultiSchemaSortList sc = Garbage<QZMultiSchemaSortList>();
  EXPECT_EQ(CopyQZMultiSchemaSortList(&sc, &s), 0);
  EXPECT_EQ(sc.numItems, 0u);
  EXPECT_EQ(sc.multiSchemaSortList, nullptr);
  s.numItems = 2;
  std::strcpy(sorts[1].fieldId.queryFromAlias, "x");
  ASSERT_EQ(CopyQZMultiSchemaSortList(&sc, &s), 0);
  ASSERT_EQ(sc.numItems, 2u);
  EXPECT_STREQ(sc.multiSchemaSortList[1].fieldId.queryFromAlias, "x");
  FreeQZMultiSchemaSortList(&sc, 0);

  QZFieldAssignStruct dummy{};
  QZFieldAssignList e{0, &dummy};
  QZFieldAssignList ec = Garbage<QZFieldAssignList>();
  EXPECT_EQ(CopyQZFieldAssignList(&ec, &e), 0);
  EXPECT_EQ(ec.numItems, 0u);
  EXPECT_EQ(ec.fieldAssignList, nullptr);

  QZQualifierList ql{};
  ql.numItems = 2;
  ql.qualifierList = static_cast<QZQualifierStruct *>(std::calloc(2, sizeof(QZQualifierStruct)));
  qzt::BuildDeepQualifier(&ql.qualifierList[0]);
  QZQualifierList qc = Garbage<QZQualifierList>();
  ASSERT_EQ(CopyQZQualifierList(&qc, &ql), 0);
  EXPECT_TRUE(qzt::QualifiersEqual(ql.qualifierList[0], qc.qualifierList[0]));
  EXPECT_EQ(qc.qualifierList[1].operation, QZ_COND_OP_NONE);
  FreeQZQualifierList(&ql, 0);
  FreeQZQualifierList(&qc, 0);
}

}  // namespace
