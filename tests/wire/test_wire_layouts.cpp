/*
 * Layout choice by program version: the highest suffix not above the
 * version, and the procedures and records that break the rule.
 */
#include <gtest/gtest.h>

#include "wire/wire_records.h"

namespace {

// Drives the layout lookup from a table: each row gives a record family, a program version and a
// procedure number, and names the record that LayoutFor must return. The loop compares names and
// encodes nothing, so no session is needed.
struct LayoutCase {
  // The # marks where the suffix goes, which need not be the end: QzNameMask#In with suffix 12 is
  // QzNameMask12In. A layout without a suffix drops the mark, as in QzGetContainerIn.
  const char *family;
  int version;
  // Rows with 0 show the plain version rule. Another number can force an older layout:
  // QzNameMask#In at version 9 gives QzNameMask8In for 0 but QzNameMask6In for 26.
  uint32_t procedure;
  const char *expected; /* null: none */
};

TEST(WireLayouts, ByVersion) {
  // Version 13 of QzFilterActionStruct# gives suffix 10, since 14 is too high. An unsuffixed
  // record can have a lowest version too: QzAuditInfoStruct is found at 12 but not at 10.
  const LayoutCase cases[] = {
      {"QzFilterActionStruct#", 7, 0, "QzFilterActionStruct6"},
      {"QzFilterActionStruct#", 9, 0, "QzFilterActionStruct9"},
      {"QzFilterActionStruct#", 13, 0, "QzFilterActionStruct10"},
      {"QzFilterActionStruct#", 14, 0, "QzFilterActionStruct14"},
      {"QzActiveLinkActionStruct#", 9, 0, "QzActiveLinkActionStruct8"},
      {"QzActiveLinkActionStruct#", 12, 0, "QzActiveLinkActionStruct10"},
      {"QzActiveLinkActionStruct#", 13, 0, "QzActiveLinkActionStruct13"},
      {"QzFilterActionListList#", 8, 0, "QzFilterActionListList"},
      {"QzActiveLinkActionListList#", 9, 0, "QzActiveLinkActionListList"},
      {"QzFieldLimitStruct#", 7, 0, "QzFieldLimitStruct7"},
      {"QzFieldLimitStruct#", 11, 0, "QzFieldLimitStruct10"},
      {"QzFieldLimitStruct#", 13, 0, "QzFieldLimitStruct12"},
      {"QzFieldLimitList#", 7, 0, "QzFieldLimitList"},
      {"QzCharLimitsStruct#", 7, 0, "QzCharLimitsStruct3"},
      {"QzCharMenuStruct#", 7, 0, "QzCharMenuStruct2"},
      {"QzCharMenuStruct#", 9, 0, "QzCharMenuStruct8"},
      {"QzTableLimitsStruct#", 7, 0, "QzTableLimitsStruct7"},
      {"QzColumnLimitsStruct#", 7, 0, "QzColumnLimitsStruct6"},
      {"QzAuditInfoStruct#", 12, 0, "QzAuditInfoStruct"},
      {"QzAuditInfoStruct#", 14, 0, "QzAuditInfoStruct14"},
      {"QzAuditInfoStruct#", 10, 0, nullptr},
      {"QzIndexList#", 9, 0, "QzIndexList"},
      {"QzIndexList#", 10, 0, "QzIndexList10"},
      {"QzQualifierStruct#", 7, 0, "QzQualifierStruct"},
      {"QzQualifierStruct#", 8, 0, "QzQualifierStruct8"},
      {"QzQualifierStruct#", 14, 115, "QzQualifierStruct"},
      {"QzNameMask#In", 9, 0, "QzNameMask8In"},
      {"QzNameMask#In", 9, 26, "QzNameMask6In"},
      {"QzNameMask#In", 12, 0, "QzNameMask12In"},
      {"QzNameOnly#In", 8, 29, "QzNameOnly6In"},
      {"QzGetContainer#Out", 7, 0, "QzGetContainer7Out"},
      {"QzGetContainer#In", 7, 0, "QzGetContainerIn"},
      {"QzGetListContainer#In", 10, 0, "QzGetListContainer10In"},
      {"QzGetListContainer#Out", 10, 0, "QzGetListContainer8Out"},
      {"QzGetListId#Out", 5, 0, "QzGetListId4Out"},
      {"QzGetListId#Out", 10, 0, "QzGetListId6Out"},
      {"QzAssignStruct#", 7, 0, "QzAssignStruct4"},
  };
  for (const LayoutCase &c : cases) {
    // The trace leaves out the procedure, so rows that differ just in that are told apart by the
    // expected name.
    SCOPED_TRACE(std::string(c.family) + " at " + std::to_string(c.version));
    const qz::wire::RecordInfo *r = qz::wire::LayoutFor(c.family, c.version, c.procedure);
    if (c.expected == nullptr) {
      EXPECT_EQ(r, nullptr);
    } else {
      // Stops the test before a null result is dereferenced below; the remaining rows are then not
      // checked.
      ASSERT_NE(r, nullptr);
      EXPECT_STREQ(r->name, c.expected);
    }
  }
}

}  // namespace
