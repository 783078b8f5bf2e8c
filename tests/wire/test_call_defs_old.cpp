/*
 * Definition-object call records of versions 7, 8 and 9: every record
 * round-trips and fails cleanly on every prefix, and the get-multiple
 * replies of the older versions code the members of their version-10
 * partner in the same order and places, only the changed lists with their
 * older routines.
 */
#include <gtest/gtest.h>

#include <string>

#include "call_records.h"
#include "wire/wire_call_defs10.h"
#include "wire/wire_call_defs_old.h"

using namespace wiretest;

namespace {

TEST(CallDefsOld, EveryRecordRoundTripsAndPrefixesFail) {
  TestSession session(65, 65, 8);
  calltest::CheckFamily(qz::wire::DefsOldCallRecords(), session);
}

TEST(CallDefsOld, GetMultipleRepliesKeepTheVersion10MembersWithOlderLists) {
  const qz::wire::RecordSet older = qz::wire::DefsOldCallRecords();
  const qz::wire::RecordSet newer = qz::wire::Defs10CallRecords();
  const struct {
    const char *older, *newer;
    uint32_t changed; /* members coded by another routine */
  } pairs[] = {
      {"QzGetMultipleFields8Out", "QzGetMultipleFields10Out", 2},
      {"QzGetMultipleFieldsOut", "QzGetMultipleFields10Out", 3},
      {"QzGetMultipleCharMenus8Out", "QzGetMultipleCharMenus10Out", 1},
      {"QzGetMultipleFilters9Out", "QzGetMultipleFilters10Out", 2},
      {"QzGetMultipleEscalations9Out", "QzGetMultipleEscalations10Out", 2},
      {"QzGetMultipleActiveLinksOut", "QzGetMultipleActiveLinks10Out", 2},
  };
  for (const auto &p : pairs) {
    const qz::wire::RecordInfo &o = calltest::Named(older, p.older);
    const qz::wire::RecordInfo &n = calltest::Named(newer, p.newer);
    SCOPED_TRACE(std::string(p.older) + " / " + p.newer);
    ASSERT_EQ(o.count, n.count);
    EXPECT_EQ(o.size, n.size);
    uint32_t changed = 0;
    for (uint32_t m = 0; m < o.count; ++m) {
      EXPECT_EQ(o.members[m].op, n.members[m].op) << m;
      EXPECT_EQ(o.members[m].at, n.members[m].at) << m;
      EXPECT_EQ(o.members[m].bound, n.members[m].bound) << m;
      if (o.members[m].proc != n.members[m].proc) ++changed;
    }
    EXPECT_EQ(changed, p.changed);
  }
}

/* Names of version 7 hold 31 bytes. */
TEST(CallDefsOld, Version7NamesAreBoundedToThirtyOneBytes) {
  TestSession session(65, 65, 7);
  std::string name(31, 'n');
  QzGetVUI6In view{};
  view.schema = name.data();
  Bytes out;
  EXPECT_TRUE(Encode(P(xdr_QzGetVUI6In), &view, &out));
  name += "n";
  view.schema = name.data();
  EXPECT_FALSE(Encode(P(xdr_QzGetVUI6In), &view, &out));
}

}  // namespace
