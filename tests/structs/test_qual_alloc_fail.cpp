// Copies of qualifiers, assignments, actions and multi-form queries under
// every possible allocation failure: each attempt either succeeds with a
// complete copy or returns 300 and leaves a destination that releases
// cleanly (twice, even), with nothing leaked.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "qzapi_qual.h"
#include "structs/qual_samples.h"
#include "base/qz_alloc.h"
#include "support/alloc_walk.h"

namespace {

// Builds one source and copies it once per attempt, with attempt n set to fail at allocation n.
// Attempts count from 1, which is why the message below subtracts one. The lambda returns true for
// the first copy that gets through and false for each that fails.
template <class T>
void WalkFailures(const std::function<void(T *)> &build, int (*copy)(T *, const T *),
                  void (*release)(T *, QZBoolean),
                  const std::function<::testing::AssertionResult(const T &, const T &)> &equal) {
  T src;
  build(&src);
  long failures = qzt::WalkAllocationFailures([&](long n) {
    T dst;
    // The fill makes each member the copy leaves unset visible: after a failed copy the releases
    // below would follow 0xA5 bytes as pointers.
    std::memset(static_cast<void *>(&dst), 0xA5, sizeof dst);
    int rc = copy(&dst, &src);
    if (rc == 0) {
      EXPECT_TRUE(equal(src, dst)) << "after " << n - 1 << " failed attempts";
      release(&dst, 0);
      return true;
    }
    EXPECT_EQ(rc, QZ_COPY_NO_MEMORY) << "allocation " << n;
    // The second release meets the state the first one left, so a pointer that was freed but kept
    // would be freed twice here.
    release(&dst, 0);
    release(&dst, 0);
    return false;
  }, qzt::FailLibraryAllocationAt, 1000000);
  // Guards against a walk that proves nothing: if no allocation were made to fail, the first
  // attempt would succeed and the count would stay at zero.
  EXPECT_GT(failures, 10);
  release(&src, 0);
}

TEST(QualAllocFail, DeepQualifier) {
  WalkFailures<QZQualifierStruct>(qzt::BuildDeepQualifier, CopyQZQualifierStruct,
                                  FreeQZQualifierStruct, qzt::QualifiersEqual);
}

// Long enough to make the copy's work list leave its built-in room.
TEST(QualAllocFail, ChainQualifier) {
  // The lambda binds the length, since the walk expects a builder that takes the destination
  // alone.
  WalkFailures<QZQualifierStruct>([](QZQualifierStruct *q) { qzt::BuildChainQualifier(q, 300); },
                                  CopyQZQualifierStruct, FreeQZQualifierStruct,
                                  qzt::QualifiersEqual);
}

TEST(QualAllocFail, EveryAssignmentKind) {
  WalkFailures<QZFieldAssignList>(qzt::BuildFieldAssignList, CopyQZFieldAssignList,
                                  FreeQZFieldAssignList, qzt::FieldAssignListsEqual);
}

TEST(QualAllocFail, EveryFilterActionKind) {
  WalkFailures<QZFilterActionList>(qzt::BuildFilterActionList, CopyQZFilterActionList,
                                   FreeQZFilterActionList, qzt::FilterActionListsEqual);
}

TEST(QualAllocFail, EveryActiveLinkActionKind) {
  WalkFailures<QZActiveLinkActionList>(qzt::BuildActiveLinkActionList, CopyQZActiveLinkActionList,
                                       FreeQZActiveLinkActionList,
                                       qzt::ActiveLinkActionListsEqual);
}

TEST(QualAllocFail, MultiFormQuery) {
  WalkFailures<QZMultiSchemaQueryFromList>(qzt::BuildMultiSchemaQuery,
                                           CopyQZMultiSchemaQueryFromList,
                                           FreeQZMultiSchemaQueryFromList,
                                           qzt::MultiSchemaQueryFromListsEqual);
}

}  // namespace
