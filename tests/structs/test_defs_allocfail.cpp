/*
 * Allocation failures in the deep copies of the definition-object types: for
 * every allocation a copy makes, a run in which exactly that allocation fails.
 * Each run must either succeed with a full copy or return the failure and
 * leave a destination that its release routine frees completely; nothing may
 * leak (LeakSanitizer) and nothing of the source may be freed (the source is
 * compared with a fresh sample at the end).
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "structs/core_builders.h"
#include "structs/defs_samples.h"
#include "base/qz_alloc.h"
#include "support/alloc_walk.h"

namespace {

/* Walks n = 1, 2, ... until the copy succeeds. Returns the number of failed
 * runs (the allocations the copy needs). */
template <class T, class Build, class Compare>
int WalkFailures(Build build, int (*copy)(T *, const T *), void (*release)(T *, QZBoolean),
                 Compare compare) {
  T source = build();
  int failures = static_cast<int>(qzt::WalkAllocationFailures([&](long n) {
    T copied;
    std::memset(static_cast<void *>(&copied), 0xA5, sizeof copied);
    int rc = copy(&copied, &source);
    if (rc == 0) {
      EXPECT_TRUE(compare(copied, source)) << "after " << n - 1 << " failed runs";
      release(&copied, 0);
      return true;
    }
    EXPECT_EQ(300, rc) << "allocation " << n;
    release(&copied, 0);
    release(&copied, 0); /* a failed copy is left like a released structure */
    return false;
  }));
  T reference = build();
  EXPECT_TRUE(compare(source, reference)) << "the source was changed";
  release(&source, 0);
  release(&reference, 0);
  return failures;
}

template <class T, class Build>
int WalkFailures(Build build, int (*copy)(T *, const T *), void (*release)(T *, QZBoolean)) {
  return WalkFailures(build, copy, release, [](const T &a, const T &b) { return defst::Equal(a, b); });
}

TEST(DefsAllocFail, NestedMenus) {
  for (QZULong32 type = 1; type <= 5; ++type) {
    SCOPED_TRACE(::testing::Message() << "menu type " << type);
    int failures = WalkFailures<QZCharMenuStruct>([&] { return defst::MakeMenu(type, 2); },
                                                  CopyQZCharMenuStruct, FreeQZCharMenuStruct);
    EXPECT_GT(failures, 0);
  }
}

TEST(DefsAllocFail, EveryFieldLimitThatOwnsMemory) {
  struct Case {
    QZULong32 dataType, style;
  };
  for (const Case &c : {Case{4, 0}, Case{6, 1}, Case{6, 2}, Case{6, 3}, Case{8, 3}, Case{10, 0},
                        Case{12, 0}, Case{33, 0}}) {
    SCOPED_TRACE(::testing::Message() << "data type " << c.dataType << " style " << c.style);
    int failures = WalkFailures<QZFieldLimitStruct>([&] { return defst::MakeLimit(c.dataType, c.style); },
                                                    CopyQZFieldLimitStruct, FreeQZFieldLimitStruct);
    EXPECT_GT(failures, 0);
  }
}

TEST(DefsAllocFail, FieldAndViewDefinitions) {
  for (QZULong32 type : {4u, 6u, 12u, 33u}) {
    SCOPED_TRACE(::testing::Message() << "limit type " << type);
    EXPECT_GT(WalkFailures<QZFieldInfoStruct>([&] { return defst::MakeFieldInfo(type); },
                                              CopyQZFieldInfoStruct, FreeQZFieldInfoStruct),
              6);
  }
  EXPECT_GT(WalkFailures<QZVuiInfoStruct>(defst::MakeVuiInfo, CopyQZVuiInfoStruct, FreeQZVuiInfoStruct),
            2);
  EXPECT_GT(WalkFailures<QZDisplayInstanceList>([] { return defst::MakeDisplayInstances(3, true); },
                                                CopyQZDisplayInstanceList, FreeQZDisplayInstanceList),
            3);
  EXPECT_GT(WalkFailures<QZReferenceList>(defst::MakeReferences, CopyQZReferenceList,
                                          FreeQZReferenceList),
            3);
}

/* These copies used to hide a failed allocation behind a success; each
 * failure now comes back as 300. */
TEST(DefsAllocFail, FailuresOnceReportedAsSuccess) {
  EXPECT_EQ(1, WalkFailures<QZIndexList>([] { return defst::MakeIndexList(3); }, CopyQZIndexList,
                                         FreeQZIndexList));
  for (QZULong32 type : {4u, 1u}) {
    SCOPED_TRACE(::testing::Message() << "archive type " << type);
    EXPECT_GT(WalkFailures<QZArchiveInfoStruct>([&] { return defst::MakeArchive(type); },
                                                CopyQZArchiveInfoStruct, FreeQZArchiveInfoStruct),
              1);
  }
  EXPECT_GT(WalkFailures<QZAuditInfoStruct>(defst::MakeAudit, CopyQZAuditInfoStruct,
                                            FreeQZAuditInfoStruct),
            1);
}

TEST(DefsAllocFail, FormsFilesTreesAndItems) {
  EXPECT_GT(WalkFailures<QZCompoundSchema>([] { return defst::MakeSchema(QZ_SCHEMA_JOIN); },
                                           CopyQZCompoundSchema, FreeQZCompoundSchema),
            1);
  EXPECT_EQ(2, WalkFailures<QZWorkflowConnectStruct>(defst::MakeWorkflowConnect,
                                                     CopyQZWorkflowConnectStruct,
                                                     FreeQZWorkflowConnectStruct));
  EXPECT_EQ(1, WalkFailures<QZSupportFileInfoStruct>([] { return defst::MakeSupportFile(10); },
                                                     CopyQZSupportFileInfoStruct,
                                                     FreeQZSupportFileInfoStruct));
  EXPECT_EQ(1, WalkFailures<QZImageDataStruct>([] { return defst::MakeImage(10); },
                                               CopyQZImageDataStruct, FreeQZImageDataStruct));
  /* a root, 3 children and 9 grandchildren: 1 + 3 child arrays */
  EXPECT_EQ(4, WalkFailures<QZObjectInfoStruct>([] { return defst::MakeObjectTree(2, 3); },
                                                CopyQZObjectInfoStruct, FreeQZObjectInfoStruct));
  EXPECT_EQ(1, WalkFailures<QZStructItemStruct>([] { return defst::MakeStructItem(3, 2); },
                                                CopyQZStructItemStruct,
                                                [](QZStructItemStruct *item, QZBoolean) {
                                                  FreeQZNameList(&item->selectedElements, 0);
                                                }));
}

}  // namespace
