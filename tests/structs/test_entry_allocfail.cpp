// Allocation failures in the copies of the entry, user, server and
// transaction types. Every allocation of a copy is made to fail in turn: the
// copy then returns 300 and leaves an empty destination that its release
// routine accepts; once no injected failure is hit the copy succeeds and
// equals its source. A copy that reports success although one of its
// allocations failed is caught by the allocation count.
#include <gtest/gtest.h>

#include <cstring>

#include "entry_cases.h"
#include "base/qz_alloc.h"
#include "support/alloc_walk.h"

namespace entry_test {
namespace {

template <class T>
void WalkFailures(const Ops<T> &ops) {
  T source = ops.make();
  const std::string expected = Dump(source);
  T zero;
  std::memset(static_cast<void *>(&zero), 0, sizeof zero);
  const std::string empty = Dump(zero);
  qzt::WalkAllocationFailures([&](long n) {
    T copy;
    Garbage(&copy);
    int rc = ops.copy(&copy, &source);
    long calls = qz::AllocCallCount();
    bool succeeded = rc == 0;
    if (succeeded) {
      EXPECT_LT(calls, n) << "allocation " << n << " failed but the copy reported success";
      EXPECT_EQ(Dump(copy), expected);
    } else {
      EXPECT_EQ(rc, QZ_COPY_NO_MEMORY) << "allocation " << n;
      EXPECT_EQ(Dump(copy), empty) << "allocation " << n;
    }
    ops.release(&copy, 0);
    return succeeded;
  });
  ops.release(&source, 0);
}

class EntryCopyFailure : public testing::TestWithParam<Case> {};

TEST_P(EntryCopyFailure, EveryAllocationFailureIsReportedAndReleasable) { GetParam().run(); }

INSTANTIATE_TEST_SUITE_P(RichSamples, EntryCopyFailure,
                         testing::ValuesIn(CopyableCases([](auto ops) { WalkFailures(ops); })), CaseName);

/* A flat list whose copy makes one allocation: when it fails the copy
 * reports running out of memory, like every other copy, with the
 * destination left empty. */
template <class L, class E>
void ExpectFlatCopyNoMemory(L source, int (*copy)(L *, const L *), void (*release)(L *, QZBoolean),
                            E *L::*items) {
  L copied;
  Garbage(&copied);
  qz::SetAllocFailAt(1);
  EXPECT_EQ(copy(&copied, &source), 300);
  qz::SetAllocFailAt(0);
  EXPECT_EQ(copied.numItems, 0u);
  EXPECT_EQ(copied.*items, nullptr);
  release(&source, 0);
}

TEST(EntryCopyFailureEdges, FlatListCopiesReportNoMemory) {
  ExpectFlatCopyNoMemory(SampleSortList(), CopyQZSortList, FreeQZSortList, &QZSortList::sortList);
  ExpectFlatCopyNoMemory(SampleEntryListFieldList(), CopyQZEntryListFieldList, FreeQZEntryListFieldList,
                         &QZEntryListFieldList::entryListFieldList);
}

}  // namespace
}  // namespace entry_test
