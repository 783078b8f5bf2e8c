// Deep copies of the entry, user, server and transaction types: a copy holds
// everything its source held and shares no block with it (the source is
// released before the copy is read), empty and missing parts stay empty, and
// a copied complex-entry tree links each child to its new parent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "entry_cases.h"

namespace entry_test {
namespace {

class EntryCopy : public testing::TestWithParam<Case> {};

TEST_P(EntryCopy, Run) { GetParam().run(); }

INSTANTIATE_TEST_SUITE_P(RichSamples, EntryCopy, testing::ValuesIn(CopyableCases([](auto ops) {
                           using T = decltype(ops.make());
                           T source = ops.make();
                           const std::string before = Dump(source);
                           T copy;
                           Garbage(&copy);
                           ASSERT_EQ(ops.copy(&copy, &source), 0);
                           ops.release(&source, 0);
                           EXPECT_EQ(Dump(copy), before);
                           ops.release(&copy, 0);
                         })),
                         CaseName);

/* A null source empties the destination; a null destination is ignored. */
INSTANTIATE_TEST_SUITE_P(NullArguments, EntryCopy, testing::ValuesIn(CopyableCases([](auto ops) {
                           using T = decltype(ops.make());
                           T copy;
                           Garbage(&copy);
                           EXPECT_EQ(ops.copy(&copy, nullptr), 0);
                           T zero;
                           std::memset(static_cast<void *>(&zero), 0, sizeof zero);
                           EXPECT_EQ(std::memcmp(&copy, &zero, sizeof zero), 0);
                           T source = ops.make();
                           EXPECT_EQ(ops.copy(nullptr, &source), 0);
                           ops.release(&source, 0);
                         })),
                         CaseName);

/* Lists whose count is 0 are empty whatever their pointer says, and a list
 * with a count but no array is empty too. */
template <class L, class E>
void ExpectEmptyCopies(int (*copyFn)(L *, const L *), void (*release)(L *, QZBoolean), E *L::*items) {
  E one[1];
  std::memset(static_cast<void *>(one), 0, sizeof one);
  L zeroCount{};
  zeroCount.numItems = 0;
  zeroCount.*items = one;
  L noArray{};
  noArray.numItems = 3;
  noArray.*items = nullptr;
  for (const L *src : {&zeroCount, &noArray}) {
    L copy;
    Garbage(&copy);
    ASSERT_EQ(copyFn(&copy, src), 0);
    EXPECT_EQ(copy.numItems, 0u);
    EXPECT_EQ(copy.*items, nullptr);
    release(&copy, 0);
  }
}

TEST(EntryCopyEdges, EmptyListsCopyAsEmpty) {
  ExpectEmptyCopies(&CopyQZSortList, &FreeQZSortList, &QZSortList::sortList);
  ExpectEmptyCopies(&CopyQZEntryListFieldList, &FreeQZEntryListFieldList, &QZEntryListFieldList::entryListFieldList);
  ExpectEmptyCopies(&CopyQZServerInfoRequestList, &FreeQZServerInfoRequestList,
                    &QZServerInfoRequestList::serverInfoRequestList);
  ExpectEmptyCopies(&CopyQZEntryListFieldValueList, &FreeQZEntryListFieldValueList,
                    &QZEntryListFieldValueList::entryListFieldValueList);
  ExpectEmptyCopies(&CopyQZEntryListList, &FreeQZEntryListList, &QZEntryListList::entryListList);
  ExpectEmptyCopies(&CopyQZBulkEntryReturnList, &FreeQZBulkEntryReturnList,
                    &QZBulkEntryReturnList::bulkEntryReturnList);
  ExpectEmptyCopies(&CopyQZComplexEntryCreateList, &FreeQZComplexEntryCreateList,
                    &QZComplexEntryCreateList::complexEntryCreateList);
}

TEST(EntryCopyEdges, MissingValueListStaysMissing) {
  QZEntryListFieldValueList source = SampleEntryListFieldValueList();
  ASSERT_EQ(source.entryListFieldValueList[1].entryValues, nullptr);
  QZEntryListFieldValueList copy;
  Garbage(&copy);
  ASSERT_EQ(CopyQZEntryListFieldValueList(&copy, &source), 0);
  EXPECT_EQ(copy.entryListFieldValueList[1].entryValues, nullptr);
  ASSERT_NE(copy.entryListFieldValueList[2].entryValues, nullptr); /* an empty list stays a list */
  EXPECT_NE(copy.entryListFieldValueList[2].entryValues, source.entryListFieldValueList[2].entryValues);
  EXPECT_EQ(copy.entryListFieldValueList[2].entryValues->numItems, 0u);
  FreeQZEntryListFieldValueList(&source, 0);
  FreeQZEntryListFieldValueList(&copy, 0);
}

TEST(EntryCopyEdges, ComplexTreeChildrenPointAtTheirNewParents) {
  QZComplexEntryCreateList source = SampleComplexEntryCreateList();
  QZComplexEntryCreateList copy;
  Garbage(&copy);
  ASSERT_EQ(CopyQZComplexEntryCreateList(&copy, &source), 0);
  QZComplexEntryCreate &top = copy.complexEntryCreateList[0];
  ASSERT_EQ(top.childList.numItems, 2u);
  QZComplexEntryCreate &child = top.childList.complexEntryCreateList[1];
  EXPECT_EQ(child.parent, &top);
  EXPECT_EQ(child.childList.complexEntryCreateList[0].parent, &child);
  EXPECT_EQ(top.parent, nullptr);

  /* A single element copied on its own keeps its (unowned) back reference. */
  QZComplexEntryCreate alone;
  Garbage(&alone);
  ASSERT_EQ(CopyQZComplexEntryCreate(&alone, &source.complexEntryCreateList[0].childList.complexEntryCreateList[1]),
            0);
  EXPECT_EQ(alone.parent, &source.complexEntryCreateList[0]);
  EXPECT_EQ(alone.childList.complexEntryCreateList[0].parent, &alone);
  FreeQZComplexEntryCreate(&alone, 0);
  FreeQZComplexEntryCreateList(&source, 0);
  FreeQZComplexEntryCreateList(&copy, 0);
}

TEST(EntryCopyEdges, EntryBlockWithoutBytesCopiesAsEmpty) {
  QZEntryBlockStruct none{0, nullptr};
  QZEntryBlockStruct copy;
  Garbage(&copy);
  ASSERT_EQ(CopyQZEntryBlockStruct(&copy, &none), 0);
  EXPECT_EQ(copy.numItems, 0u);
  EXPECT_EQ(copy.entryBlock, nullptr);
}

TEST(EntryCopyEdges, UnknownBulkKindCarriesNothing) {
  /* An unknown kind owns nothing, so its union may hold anything; the copy
   * must not follow it. */
  QZBulkEntryReturn source{};
  source.entryCallType = 8;
  source.u.setEntryRet.numItems = 5;
  source.u.setEntryRet.statusList = reinterpret_cast<QZStatusStruct *>(0x10);
  QZBulkEntryReturn copy;
  Garbage(&copy);
  ASSERT_EQ(CopyQZBulkEntryReturn(&copy, &source), 0);
  EXPECT_EQ(copy.entryCallType, 8u);
  FreeQZBulkEntryReturn(&copy, 0);
  EXPECT_EQ(copy.entryCallType, 0u);
}

}  // namespace
}  // namespace entry_test
