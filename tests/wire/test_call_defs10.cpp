/*
 * Definition-object call records of the version-10 stubs: every record
 * round-trips and fails cleanly on every prefix, and each one codes the
 * members of its version-11 partner, in the same order and with the same
 * bounds, behind the older control record.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "call_records.h"
#include "wire/wire_call_defs10.h"
#include "wire/wire_call_defs11.h"

using namespace wiretest;

namespace {

TEST(CallDefs10, EveryRecordRoundTripsAndPrefixesFail) {
  TestSession session(65, 65, 10);
  calltest::CheckFamily(qz::wire::Defs10CallRecords(), session);
  EXPECT_EQ(qz::wire::Defs10CallRecords().count, 48u);
}

TEST(CallDefs10, EachRecordIsItsVersion11PartnerBehindTheOlderControlRecord) {
  const qz::wire::RecordSet older = qz::wire::Defs10CallRecords();
  const qz::wire::RecordSet newer = qz::wire::Defs11CallRecords();
  ASSERT_EQ(older.count, newer.count);
  for (size_t i = 0; i < older.count; ++i) {
    const qz::wire::RecordInfo &o = older.records[i];
    const qz::wire::RecordInfo &n = newer.records[i];
    SCOPED_TRACE(std::string(o.name) + " / " + n.name);
    ASSERT_EQ(o.count, n.count);
    EXPECT_EQ(o.members[0].proc, reinterpret_cast<XdrProc>(xdr_QzControlStruct6));
    EXPECT_EQ(n.members[0].proc, reinterpret_cast<XdrProc>(xdr_QzControlStruct11));
    const uint32_t shift = o.members[1].at - n.members[1].at;
    for (uint32_t m = 1; m < o.count; ++m) {
      EXPECT_EQ(o.members[m].op, n.members[m].op) << m;
      EXPECT_EQ(o.members[m].proc, n.members[m].proc) << m;
      EXPECT_EQ(o.members[m].bound, n.members[m].bound) << m;
      EXPECT_EQ(o.members[m].size, n.members[m].size) << m;
      EXPECT_EQ(o.members[m].at - n.members[m].at, shift) << m;
    }
  }
}

TEST(CallDefs10, OwnerOfARequestIsBoundedToThirtyOneBytes) {
  TestSession session(65, 65, 10);
  std::string owner(31, 'o');
  QzCreateActiveLink10In link{};
  link.name = const_cast<char *>("A1");
  link.owner = owner.data();
  Bytes out;
  EXPECT_TRUE(Encode(P(xdr_QzCreateActiveLink10In), &link, &out));
  owner += "o";
  link.owner = owner.data();
  EXPECT_FALSE(Encode(P(xdr_QzCreateActiveLink10In), &link, &out));
}

}  // namespace
