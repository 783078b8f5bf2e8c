/*
 * Shared definition-object requests: every record round-trips and fails
 * cleanly on every prefix; the members travel in their order, and a name
 * longer than its bound is refused both ways.
 */
#include <gtest/gtest.h>

#include <string>

#include "call_records.h"
#include "wire/wire_call_defshape.h"

using namespace wiretest;

namespace {

char *S(const char *t) { return const_cast<char *>(t); }

TEST(CallDefShape, EveryRecordRoundTripsAndPrefixesFail) {
  TestSession session;
  calltest::CheckFamily(qz::wire::DefShapeCallRecords(), session);
  EXPECT_EQ(qz::wire::DefShapeCallRecords().count, 3u);
}

TEST(CallDefShape, MemberOrderAndNameBound) {
  TestSession session;
  Bytes h12 = calltest::ZeroHeader(xdr_QzControlStruct12);
  Bytes out;

  QzDeleteObject12In del{};
  del.name = S("Form");
  del.deleteOption = 2;
  ASSERT_TRUE(Encode(P(xdr_QzDeleteObject12In), &del, &out));
  EXPECT_EQ(out, Cat({h12, Str("Form"), U32({2})}));

  QzGetListByNameAndProps12In byProps{};
  byProps.name = S("F");
  byProps.changedSince = 7;
  ASSERT_TRUE(Encode(P(xdr_QzGetListByNameAndProps12In), &byProps, &out));
  EXPECT_EQ(out, Cat({h12, Str("F"), U32({7, 0})}));

  // 255 bytes travel; 256 are refused when sending and when reading.
  std::string name(255, 'n');
  QzGetListByName12In byName{};
  byName.name = &name[0];
  ASSERT_TRUE(Encode(P(xdr_QzGetListByName12In), &byName, &out));
  name += 'n';
  byName.name = &name[0];
  EXPECT_FALSE(Encode(P(xdr_QzGetListByName12In), &byName, &out));
  Bytes tooLong = Cat({h12, Str(name.c_str()), U32({0})});
  QzGetListByName12In back{};
  EXPECT_FALSE(Decode(P(xdr_QzGetListByName12In), tooLong, &back));
  Free(P(xdr_QzGetListByName12In), &back);
}

}  // namespace
