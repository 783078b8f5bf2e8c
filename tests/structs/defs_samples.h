/*
 * Sample values of the definition-object types and deep comparisons of them,
 * for the structure-service tests.
 *
 * Every builder allocates with the C allocator directly (not through the
 * library's allocation wrappers, so failure injection never hits a builder),
 * and its result is released with the library's release routines. The
 * comparisons look at contents, never at pointers; comparing a copy after its
 * source was released also shows (under AddressSanitizer) that the copy shares
 * no block with the source.
 */
#ifndef QZ_TESTS_STRUCTS_DEFS_SAMPLES_H
#define QZ_TESTS_STRUCTS_DEFS_SAMPLES_H

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "qzapi_defs.h"

namespace defst {

/* (field 1 = "alpha" AND NOT (field 7 < 5)) OR field 3 = <rich value> */
QZQualifierStruct MakeQualifier();

/* A limit of the data type; `listStyle` picks the list of a selection or
 * bit-mask limit (1 names, 2 items, 3 query, other values nothing). */
QZFieldLimitStruct MakeLimit(QZULong32 dataType, QZULong32 listStyle = 2);

/* A menu of the type (0 to 6). A list menu holds value items and, while
 * `depth` is above 0, one sub-menu of every type, its list sub-menu nested
 * `depth - 1` levels deeper. */
QZCharMenuStruct MakeMenu(QZULong32 menuType, int depth = 2);

QZDisplayInstanceList MakeDisplayInstances(QZULong32 instances, bool commonProps);
/* A name reference, an external reference, one without texts. */
QZReferenceList MakeReferences();
QZFieldInfoStruct MakeFieldInfo(QZULong32 limitType);
QZVuiInfoStruct MakeVuiInfo();
QZCompoundSchema MakeSchema(QZULong32 schemaType);
QZArchiveInfoStruct MakeArchive(QZULong32 archiveType);
QZAuditInfoStruct MakeAudit();
QZWorkflowConnectStruct MakeWorkflowConnect();
QZSupportFileInfoStruct MakeSupportFile(QZULong32 size);
QZImageDataStruct MakeImage(QZULong32 size);
/* A tree `depth` levels deep with `width` children per node. */
QZObjectInfoStruct MakeObjectTree(int depth, QZULong32 width);
QZStructItemStruct MakeStructItem(QZULong32 type, QZULong32 elements);
QZIndexList MakeIndexList(QZULong32 n);

/* ---- deep comparisons ---- */
::testing::AssertionResult Equal(const QZQualifierStruct &a, const QZQualifierStruct &b);
::testing::AssertionResult Equal(const QZFieldLimitStruct &a, const QZFieldLimitStruct &b);
::testing::AssertionResult Equal(const QZCharMenuStruct &a, const QZCharMenuStruct &b);
::testing::AssertionResult Equal(const QZCharMenuItemStruct &a, const QZCharMenuItemStruct &b);
::testing::AssertionResult Equal(const QZDisplayInstanceList &a, const QZDisplayInstanceList &b);
::testing::AssertionResult Equal(const QZReferenceList &a, const QZReferenceList &b);
::testing::AssertionResult Equal(const QZFieldInfoStruct &a, const QZFieldInfoStruct &b);
::testing::AssertionResult Equal(const QZVuiInfoStruct &a, const QZVuiInfoStruct &b);
::testing::AssertionResult Equal(const QZCompoundSchema &a, const QZCompoundSchema &b);
::testing::AssertionResult Equal(const QZArchiveInfoStruct &a, const QZArchiveInfoStruct &b);
::testing::AssertionResult Equal(const QZAuditInfoStruct &a, const QZAuditInfoStruct &b);
::testing::AssertionResult Equal(const QZWorkflowConnectStruct &a, const QZWorkflowConnectStruct &b);
::testing::AssertionResult Equal(const QZSupportFileInfoStruct &a, const QZSupportFileInfoStruct &b);
::testing::AssertionResult Equal(const QZImageDataStruct &a, const QZImageDataStruct &b);
::testing::AssertionResult Equal(const QZObjectInfoStruct &a, const QZObjectInfoStruct &b);
::testing::AssertionResult Equal(const QZStructItemStruct &a, const QZStructItemStruct &b);
::testing::AssertionResult Equal(const QZIndexList &a, const QZIndexList &b);

/* Counted lists whose elements have an Equal above. */
template <class List, class E>
::testing::AssertionResult ListEqual(const List &a, const List &b, E *List::*items) {
  if (a.numItems != b.numItems) {
    return ::testing::AssertionFailure() << "counts " << a.numItems << " and " << b.numItems;
  }
  for (QZULong32 i = 0; i < a.numItems; ++i) {
    ::testing::AssertionResult r = Equal((a.*items)[i], (b.*items)[i]);
    if (!r) return ::testing::AssertionFailure() << "element " << i << ": " << r.message();
  }
  return ::testing::AssertionSuccess();
}

/* Copies a fresh sample into a destination full of garbage, releases the
 * source, and compares the copy with a second fresh sample; then releases the
 * copy. Under AddressSanitizer a block shared by copy and source shows up as
 * a use after free, a block the copy failed to release as a leak. */
template <class T, class Build, class Compare>
void ExpectIndependentCopy(Build build, int (*copy)(T *, const T *),
                           void (*release)(T *, QZBoolean), Compare compare) {
  T source = build();
  T copied;
  std::memset(static_cast<void *>(&copied), 0xA5, sizeof copied);
  ASSERT_EQ(0, copy(&copied, &source));
  release(&source, 0);
  T reference = build();
  EXPECT_TRUE(compare(copied, reference));
  release(&copied, 0);
  release(&reference, 0);
}

template <class T, class Build>
void ExpectIndependentCopy(Build build, int (*copy)(T *, const T *),
                           void (*release)(T *, QZBoolean)) {
  ExpectIndependentCopy(build, copy, release,
                        [](const T &a, const T &b) { return Equal(a, b); });
}

}  // namespace defst

#endif
