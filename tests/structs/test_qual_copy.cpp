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
#include "small_stack.h"

namespace {

using qzt::AssignsEqual;

using qzt::Garbage;

/* Copies a sample into a garbage-filled destination, compares, releases the
 * source, compares the copy with a fresh sample, releases the copy. */
template <class T>
void RoundTrip(const std::function<void(T *)> &build, int (*copy)(T *, const T *),
               void (*release)(T *, QZBoolean),
               const std::function<::testing::AssertionResult(const T &, const T &)> &equal) {
  // Both samples come from the same builder, so `again` can stand in for `src` once that has been
  // released. The copy is thus compared twice with equal content, the second time when no source
  // block exists any more.
  T src, again;
  build(&src);
  // A destination full of garbage shows that the copy sets every member the comparison and the
  // release read, and that it does not treat old contents as something to free.
  T dst = Garbage<T>();
  ASSERT_EQ(copy(&dst, &src), 0);
  EXPECT_TRUE(equal(src, dst));
  // Releasing the source first is the point of the test: a block shared by both would now be freed
  // memory, read by the next comparison and freed again by the last release.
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
  // Kinds and variants are crossed in full, so a kind without variants of its own simply runs
  // three times. The trace names the pair, because a failure is reported from inside the shared
  // helper.
  for (QZULong32 kind : qzt::AssignKinds()) {
    for (int variant = 0; variant < 3; ++variant) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " variant " << variant);
      RoundTrip<QZAssignStruct>([&](QZAssignStruct *a) { qzt::BuildAssign(a, kind, variant); },
                                CopyQZAssignStruct, FreeQZAssignStruct, AssignsEqual);
    }
  }
  // The list holds assignments inside field entries, so this also covers the copy of the array
  // around them.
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
  // The array has to come from the heap because the list's release frees it, and zeroed memory is
  // what makes entry 1 a valid empty list.
  f.filterActionListList = static_cast<QZFilterActionList *>(std::calloc(2, sizeof(QZFilterActionList)));
  qzt::BuildFilterActionList(&f.filterActionListList[0]); /* [1] stays empty */
  QZFilterActionListList fc = Garbage<QZFilterActionListList>();
  ASSERT_EQ(CopyQZFilterActionListList(&fc, &f), 0);
  ASSERT_EQ(fc.numItems, 2u);
  EXPECT_TRUE(qzt::FilterActionListsEqual(f.filterActionListList[0], fc.filterActionListList[0]));
  // An inner list without entries must come out with a null array; the garbage in a new block must
  // not survive in it.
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
  // This reference points into the list's own array, so the list may be released only after the
  // last comparison that reads `nested`.
  const QZMultiSchemaQueryFromStruct &nested = list.multiSchemaQueryFromList[1];
  ASSERT_EQ(nested.type, 1u);
  QZMultiSchemaQueryFromStruct copy = Garbage<QZMultiSchemaQueryFromStruct>();
  ASSERT_EQ(CopyQZMultiSchemaQueryFromStruct(&copy, &nested), 0);
  ASSERT_NE(copy.u.nestedQuery, nullptr);
  // A different address shows that the nested query was duplicated; the counts below show that its
  // inner lists came along.
  EXPECT_NE(copy.u.nestedQuery, nested.u.nestedQuery);
  EXPECT_EQ(copy.u.nestedQuery->queryFromList.numItems, 2u);
  EXPECT_EQ(copy.u.nestedQuery->getFieldsList.numItems, 2u);
  EXPECT_NE(copy.u.nestedQuery->qualifier, nullptr);
  // The list goes first and the copy after it, so a block they shared would be freed twice.
  FreeQZMultiSchemaQueryFromList(&list, 0);
  FreeQZMultiSchemaQueryFromStruct(&copy, 0);
}

/* Counts the nodes of a tree without recursion and sums the field ids of
 * its comparisons, in left-to-right order weighted by position. */
void Walk(const QZQualifierStruct *root, long *nodes, unsigned long long *signature) {
  // Each comparison enters the signature as signature * 31 + id, which makes order count: ids 2
  // and 3 give 65, ids 3 and 2 give 95. Overflow merely wraps, as the type is unsigned. Nodes of
  // other kinds are counted but not descended into, and both children of an AND or OR must be
  // present, since each pushed pointer is dereferenced.
  std::vector<const QZQualifierStruct *> stack{root};
  *nodes = 0;
  *signature = 0;
  while (!stack.empty()) {
    const QZQualifierStruct *n = stack.back();
    stack.pop_back();
    ++*nodes;
    if (n->operation == QZ_COND_OP_AND || n->operation == QZ_COND_OP_OR) {
      // AND and OR nodes keep their children in the same structure type under two union names, so
      // one reference serves both.
      const QZAndOrStruct &c = n->operation == QZ_COND_OP_AND ? n->u.andQual : n->u.orQual;
      // The right child is pushed first so that the left one is popped first, which gives the
      // left-to-right order the signature depends on.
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
  // Memory from the heap is the only limit for the explicit stack in Walk, so the check itself can
  // handle this depth too.
  qzt::BuildChainQualifier(&src, 200000);
  QZQualifierStruct dst = Garbage<QZQualifierStruct>();
  ASSERT_EQ(CopyQZQualifierStruct(&dst, &src), 0);
  long n1, n2;
  unsigned long long s1, s2;
  Walk(&src, &n1, &s1);
  // The source is gone before the copy is walked, so the second walk can succeed only on nodes the
  // copy owns.
  FreeQZQualifierStruct(&src, 0);
  Walk(&dst, &n2, &s2);
  // A tree that joins n comparisons by two-way nodes has n - 1 such nodes: 200000 + 199999 =
  // 399999.
  EXPECT_EQ(n1, 399999);
  EXPECT_EQ(n1, n2);
  EXPECT_EQ(s1, s2);
  FreeQZQualifierStruct(&dst, 0);
  EXPECT_EQ(dst.operation, 0u);
}

TEST(QualCopy, AndOrNodeWithMissingChildKeepsItMissing) {
  // The node is put together by hand because a missing left child is the case under test. The
  // right child is a heap block, as the release of the node frees it.
  QZQualifierStruct src{};
  src.operation = QZ_COND_OP_OR;
  src.u.orQual.operandLeft = nullptr;
  src.u.orQual.operandRight = static_cast<QZQualifierStruct *>(std::calloc(1, sizeof(QZQualifierStruct)));
  src.u.orQual.operandRight->operation = QZ_COND_OP_FROM_FIELD;
  src.u.orQual.operandRight->u.fieldId = 77;
  QZQualifierStruct dst = Garbage<QZQualifierStruct>();
  ASSERT_EQ(CopyQZQualifierStruct(&dst, &src), 0);
  // The null must be written to the destination: the garbage there would otherwise be taken for a
  // child by the release.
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
    // The members of the status history fill more of the union than a field id does, so a copy
    // that carried the id alone would fail the byte comparison below.
    src.u.statHistory.enumVal = 0x12345678;
    src.u.statHistory.userOrTime = 2;
    QZFieldValueOrArithStruct dst = Garbage<QZFieldValueOrArithStruct>();
    ASSERT_EQ(CopyQZFieldValueOrArithStruct(&dst, &src), 0);
    // The whole structure is compared, not just the members in use. As the destination began as
    // garbage, the copy has to have written all of its bytes.
    EXPECT_EQ(std::memcmp(&dst, &src, sizeof src), 0) << "tag " << tag;
    FreeQZFieldValueOrArithStruct(&dst, 0);
    // With nothing to free, the release leaves even the tag as it was.
    EXPECT_EQ(dst.tag, tag);
  }
}

// The release of a negation never touches its left operand, so the copy
// keeps that operand only when it owns nothing (a field reference, as the
// validator makes it); an owning left operand is not duplicated into a block
// nobody would free.
TEST(QualCopy, NegationLeftOperand) {
  // Three cases follow: a left operand that is a field reference, one that owns a text, and the
  // same rule for the assignment form of the operation.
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
  // Only the copy is released here; the source keeps its right operand for the second case.
  FreeQZArithOpStruct(&dst, 0);

  src.operandLeft.tag = QZ_FVA_VALUE;
  src.operandLeft.u.value = qzt::MakeChar("unused");
  // Garbage is written again over a destination that has already been released, so nothing is lost
  // by the overwrite.
  dst = Garbage<QZArithOpStruct>();
  ASSERT_EQ(CopyQZArithOpStruct(&dst, &src), 0);
  // The dropped operand comes out with tag 0 and not with the garbage, so a later reader finds no
  // value there.
  EXPECT_EQ(dst.operandLeft.tag, 0u);
  FreeQZArithOpStruct(&dst, 0); /* leak-checked: nothing was copied on the left */
  // The release of the negation skips its left operand, so the text made for it has to be freed by
  // hand, apart from the rest of the source.
  FreeQZValueStruct(&src.operandLeft.u.value, 0);
  FreeQZArithOpStruct(&src, 0);

  QZArithOpAssignStruct asrc{};
  asrc.operation = QZ_ARITH_OP_NEGATE;
  asrc.operandLeft.assignType = QZ_ASSIGN_TYPE_PROCESS;
  // A string literal cannot be freed, so a release that touched the left operand would fail at
  // once instead of passing unnoticed.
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
  // The array lives on the stack and the user name is a literal. The source therefore is not
  // released at any point in this test, and whatever the copy shared with it would show up as a
  // bad free.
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
  // Equal text at another address: the name was duplicated, so the release of the copy frees its
  // own block.
  EXPECT_NE(dst.user, src.user);
  // Count and pointer are both cleared although the source has three ids, so the copy does not
  // look as if it had a list.
  EXPECT_EQ(dst.fieldIdList.numItems, 0u);
  EXPECT_EQ(dst.fieldIdList.internalIdList, nullptr);
  EXPECT_EQ(dst.notifyAdvanced, nullptr);
  EXPECT_EQ(dst.notifyText, nullptr);
  FreeQZFilterActionNotify(&dst, 0);

  // The same source with nothing but the type changed, so the type alone decides whether the list
  // is copied.
  src.fieldIdListType = 2;
  dst = Garbage<QZFilterActionNotify>();
  ASSERT_EQ(CopyQZFilterActionNotify(&dst, &src), 0);
  ASSERT_EQ(dst.fieldIdList.numItems, 3u);
  EXPECT_NE(dst.fieldIdList.internalIdList, ids);
  EXPECT_EQ(dst.fieldIdList.internalIdList[2], 3u);
  FreeQZFilterActionNotify(&dst, 0);
}

TEST(QualCopy, NullArguments) {
  // The rules checked here: a null source empties the destination and counts as success, and a
  // null destination is ignored. Starting from garbage shows that the destination is really
  // written, not left alone.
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
  // Read as a signed number, 0x80000000 is negative, and the copy has to treat it as no entries.
  // Taken as unsigned it would mean about two billion entries in an array of two.
  QZMultiSchemaSortStruct sorts[2] = {};
  QZMultiSchemaSortList s{0x80000000u, sorts};
  QZMultiSchemaSortList sc = Garbage<QZMultiSchemaSortList>();
  EXPECT_EQ(CopyQZMultiSchemaSortList(&sc, &s), 0);
  EXPECT_EQ(sc.numItems, 0u);
  EXPECT_EQ(sc.multiSchemaSortList, nullptr);
  // The destination is used again without a release, which loses nothing because the empty result
  // above owns no array.
  s.numItems = 2;
  // The mark goes into the second entry, so copying only the first would be noticed.
  std::strcpy(sorts[1].fieldId.queryFromAlias, "x");
  ASSERT_EQ(CopyQZMultiSchemaSortList(&sc, &s), 0);
  ASSERT_EQ(sc.numItems, 2u);
  EXPECT_STREQ(sc.multiSchemaSortList[1].fieldId.queryFromAlias, "x");
  FreeQZMultiSchemaSortList(&sc, 0);

  QZFieldAssignStruct dummy{};
  // The array pointer is valid but the count is zero, and the copy must follow the count and drop
  // the pointer.
  QZFieldAssignList e{0, &dummy};
  QZFieldAssignList ec = Garbage<QZFieldAssignList>();
  EXPECT_EQ(CopyQZFieldAssignList(&ec, &e), 0);
  EXPECT_EQ(ec.numItems, 0u);
  EXPECT_EQ(ec.fieldAssignList, nullptr);

  QZQualifierList ql{};
  ql.numItems = 2;
  // Entry 1 stays zeroed, which is a qualifier without a condition, so a filled and an empty entry
  // are copied side by side.
  ql.qualifierList = static_cast<QZQualifierStruct *>(std::calloc(2, sizeof(QZQualifierStruct)));
  qzt::BuildDeepQualifier(&ql.qualifierList[0]);
  QZQualifierList qc = Garbage<QZQualifierList>();
  ASSERT_EQ(CopyQZQualifierList(&qc, &ql), 0);
  EXPECT_TRUE(qzt::QualifiersEqual(ql.qualifierList[0], qc.qualifierList[0]));
  EXPECT_EQ(qc.qualifierList[1].operation, QZ_COND_OP_NONE);
  FreeQZQualifierList(&ql, 0);
  FreeQZQualifierList(&qc, 0);
}

/* ---- arithmetic chains ---- */

/* "1 + 1 + ... + 1" (left-deep sums) or "- - ... - 1" (nested negations) of
 * `n` operations; `leaf` makes the operand 1, `arith` an operand holding an
 * operation block. Every block comes from malloc. */
template <class Op, class Operand, class Leaf, class Arith>
Operand Chain(int n, bool negate, Leaf leaf, Arith arith) {
  // With n = 2 a sum becomes ((1 + 1) + 1), two operations and three leaves, and a negation
  // becomes -(-1), two operations and one leaf. Each round wraps the chain so far in a new block,
  // so the last block made is the top.
  Operand acc = leaf();
  for (int i = 0; i < n; ++i) {
    // Zeroed memory leaves the left operand of a negation empty, as that branch sets the right one
    // only.
    auto *op = static_cast<Op *>(calloc(1, sizeof(Op)));
    if (negate) {
      op->operation = QZ_ARITH_OP_NEGATE;
      op->operandRight = acc;
    } else {
      op->operation = QZ_ARITH_OP_ADD;
      op->operandLeft = acc;
      op->operandRight = leaf();
    }
    acc = arith(op);
  }
  // The caller gets the top operand by value and with it every block below, to be freed by one
  // release.
  return acc;
}

/* Operations along the chain, walked without recursion. */
template <class Op, class Operand, class IsArith>
int ChainLength(const Operand &top, IsArith isArith) {
  // Sums are followed down the left and negations down the right, the sides on which Chain nests.
  // The pointer moves from block to block, so the depth costs no stack. For 1 + 1 + 1 it visits
  // two operations and stops at the innermost leaf.
  int n = 0;
  const Operand *o = &top;
  while (isArith(*o)) {
    const Op *op = o->u.arithOp;
    ++n;
    o = op->operation == QZ_ARITH_OP_NEGATE ? &op->operandRight : &op->operandLeft;
  }
  return n;
}

/* Copies and releases a chain on a 256 KB thread. */
template <class Op, class Operand, class Leaf, class Arith, class IsArith>
void CopyAndReleaseChains(Leaf leaf, Arith arith, IsArith isArith, int (*copy)(Operand *, const Operand *),
                          void (*release)(Operand *, QZBoolean)) {
  const int kTerms = 200000;
  for (bool negate : {false, true}) {
    // The chain is built outside the small thread, in a loop; only the copy, the count and the
    // releases run inside it.
    Operand src = Chain<Op, Operand>(kTerms, negate, leaf, arith);
    Operand dst = Garbage<Operand>();
    // These starting values differ from a good result, so a body that did not run could not pass
    // the checks.
    int rc = -1, copied = 0;
    ASSERT_TRUE(qztest::RunOnSmallStack([&] {
      rc = copy(&dst, &src);
      release(&src, 0);
      // Counting is skipped after a failed copy, but the release below still runs, because a
      // failed copy also leaves a destination that has to be releasable.
      if (rc == 0) copied = ChainLength<Op>(dst, isArith);
      release(&dst, 0);
    }));
    EXPECT_EQ(rc, 0) << negate;
    EXPECT_EQ(copied, kTerms) << negate;
  }
}

// Long sums and negations are chains as deep as the expression is long:
// copy and release handle them on a small thread stack.
TEST(QualCopy, ArithmeticChainsOnASmallStack) {
  // Each leaf owns a text of its own from strdup, so the copy has an allocation to make and the
  // release a block to free at every leaf and not only at every operation.
  CopyAndReleaseChains<QZArithOpStruct, QZFieldValueOrArithStruct>(
      [] {
        QZFieldValueOrArithStruct o{};
        o.tag = QZ_FVA_VALUE;
        o.u.value.dataType = QZ_DATA_TYPE_CHAR;
        o.u.value.u.charVal = strdup("1");
        return o;
      },
      [](QZArithOpStruct *op) {
        QZFieldValueOrArithStruct o{};
        o.tag = QZ_FVA_ARITH;
        o.u.arithOp = op;
        return o;
      },
      [](const QZFieldValueOrArithStruct &o) { return o.tag == QZ_FVA_ARITH; }, CopyQZFieldValueOrArithStruct,
      FreeQZFieldValueOrArithStruct);
  CopyAndReleaseChains<QZMultiSchemaArithOpStruct, QZMultiSchemaFieldValueOrArithStruct>(
      [] {
        QZMultiSchemaFieldValueOrArithStruct o{};
        o.tag = QZ_FVA_VALUE;
        o.u.value.dataType = QZ_DATA_TYPE_CHAR;
        o.u.value.u.charVal = strdup("1");
        return o;
      },
      [](QZMultiSchemaArithOpStruct *op) {
        QZMultiSchemaFieldValueOrArithStruct o{};
        o.tag = QZ_FVA_ARITH;
        o.u.arithOp = op;
        return o;
      },
      [](const QZMultiSchemaFieldValueOrArithStruct &o) { return o.tag == QZ_FVA_ARITH; },
      CopyQZMultiSchemaFieldValueOrArithStruct, FreeQZMultiSchemaFieldValueOrArithStruct);
  // In the assignment form a process text serves as the leaf, since it too is a single block owned
  // by the operand.
  CopyAndReleaseChains<QZArithOpAssignStruct, QZAssignStruct>(
      [] {
        QZAssignStruct a{};
        a.assignType = QZ_ASSIGN_TYPE_PROCESS;
        a.u.process = strdup("echo 1");
        return a;
      },
      [](QZArithOpAssignStruct *op) {
        QZAssignStruct a{};
        a.assignType = QZ_ASSIGN_TYPE_ARITH;
        a.u.arithOp = op;
        return a;
      },
      [](const QZAssignStruct &a) { return a.assignType == QZ_ASSIGN_TYPE_ARITH; }, CopyQZAssignStruct,
      FreeQZAssignStruct);
}

// An arithmetic tree that branches both ways (sums of sums) copies whole.
TEST(QualCopy, BranchingArithmeticTree) {
  // Integers own no memory, so the operation blocks are the only allocations in this tree.
  auto leaf = [](int v) {
    QZFieldValueOrArithStruct o{};
    o.tag = QZ_FVA_VALUE;
    o.u.value.dataType = QZ_DATA_TYPE_INTEGER;
    o.u.value.u.intVal = v;
    return o;
  };
  // Depths divisible by 3 make a negation with one branch, the others a subtraction with two. From
  // depth 9 that gives 21 negations and 63 subtractions, 84 operations in all, over 64 leaves
  // numbered 0 to 63 from left to right.
  std::function<QZFieldValueOrArithStruct(int, int *)> build = [&](int depth, int *next) {
    if (depth == 0) return leaf((*next)++);
    auto *op = static_cast<QZArithOpStruct *>(calloc(1, sizeof(QZArithOpStruct)));
    op->operation = depth % 3 == 0 ? QZ_ARITH_OP_NEGATE : QZ_ARITH_OP_SUBTRACT;
    // The left side must be built before the right one, because both draw their leaf numbers from
    // the same counter.
    if (op->operation != QZ_ARITH_OP_NEGATE) op->operandLeft = build(depth - 1, next);
    op->operandRight = build(depth - 1, next);
    QZFieldValueOrArithStruct o{};
    o.tag = QZ_FVA_ARITH;
    o.u.arithOp = op;
    return o;
  };
  /* Sum of the leaves weighted by their position, and the operations. */
  std::function<void(const QZFieldValueOrArithStruct &, unsigned long *, long *)> sum =
      [&](const QZFieldValueOrArithStruct &o, unsigned long *total, long *ops) {
        // Multiplying by 31 before adding makes the total depend on the order of the leaves, so
        // two swapped subtrees would change it even though the values are the same.
        if (o.tag != QZ_FVA_ARITH) {
          *total = *total * 31 + static_cast<unsigned long>(o.u.value.u.intVal);
          return;
        }
        ++*ops;
        // A negation has no left leaf, and visiting the empty operand there would add a step to
        // the total.
        if (o.u.arithOp->operation != QZ_ARITH_OP_NEGATE) sum(o.u.arithOp->operandLeft, total, ops);
        sum(o.u.arithOp->operandRight, total, ops);
      };
  int next = 0;
  QZFieldValueOrArithStruct src = build(9, &next);
  QZFieldValueOrArithStruct dst = Garbage<QZFieldValueOrArithStruct>();
  ASSERT_EQ(CopyQZFieldValueOrArithStruct(&dst, &src), 0);
  unsigned long t1 = 0, t2 = 0;
  long o1 = 0, o2 = 0;
  sum(src, &t1, &o1);
  // Only the copy is left when the second sum is taken, so a shared operation block would be read
  // after its release.
  FreeQZFieldValueOrArithStruct(&src, 0);
  sum(dst, &t2, &o2);
  EXPECT_EQ(t1, t2);
  EXPECT_EQ(o1, o2);
  // Equal counts alone would also hold for two trivial trees; this makes certain that the tree
  // really branched.
  EXPECT_GT(o1, 50);
  FreeQZFieldValueOrArithStruct(&dst, 0);
}

}  // namespace
