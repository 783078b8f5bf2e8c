/*
 * View call records: every record round-trips and fails cleanly on every
 * prefix; the requests carry their members in order and a locale longer
 * than its 64 bytes is refused.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "call_records.h"
#include "wire/wire_call_views.h"

using namespace wiretest;

namespace {

char *S(const char *t) { return const_cast<char *>(t); }

TEST(CallViews, EveryRecordRoundTripsAndPrefixesFail) {
  TestSession session;
  calltest::CheckFamily(qz::wire::ViewsCallRecords(), session);
  EXPECT_EQ(qz::wire::ViewsCallRecords().count, 8u);
}

TEST(CallViews, RequestMemberOrderAndLocaleBound) {
  TestSession session;
  Bytes h12 = calltest::ZeroHeader(xdr_QzControlStruct12);
  Bytes out;

  QzDeleteVUI12In del{};
  del.name = S("Form");
  del.vuiId = 536870912;
  ASSERT_TRUE(Encode(P(xdr_QzDeleteVUI12In), &del, &out));
  EXPECT_EQ(out, Cat({h12, Str("Form"), U32({536870912})}));

  QzGetMultipleVUIs12In multi{};
  multi.schema = S("Form");
  multi.mask = 0x400;
  multi.changedSince = 12;
  ASSERT_TRUE(Encode(P(xdr_QzGetMultipleVUIs12In), &multi, &out));
  EXPECT_EQ(out, Cat({h12, Str("Form"), U32({0, 0x400, 12})}));

  // Name, locale and type stand before the set mask; absent texts go empty.
  QzSetVUI12In set{};
  set.schema = S("Form");
  set.vuiId = 1;
  set.vuiType = 3;
  set.mask = 0x40;
  ASSERT_TRUE(Encode(P(xdr_QzSetVUI12In), &set, &out));
  EXPECT_EQ(out, Cat({h12, Str("Form"), U32({1, 0, 0, 3, 0x40, 0, 0, 0, 0})}));

  std::string locale(64, 'l');
  set.locale = &locale[0];
  EXPECT_TRUE(Encode(P(xdr_QzSetVUI12In), &set, &out));
  locale += 'l';
  set.locale = &locale[0];
  EXPECT_FALSE(Encode(P(xdr_QzSetVUI12In), &set, &out));

  // A reply locale is a fixed 65-byte array and always ends terminated.
  QzGetVUI12Out get{};
  std::strcpy(get.locale, "de_DE");
  ASSERT_TRUE(Encode(P(xdr_QzGetVUI12Out), &get, &out));
  QzGetVUI12Out back{};
  ASSERT_TRUE(Decode(P(xdr_QzGetVUI12Out), out, &back));
  EXPECT_STREQ(back.locale, "de_DE");
  Free(P(xdr_QzGetVUI12Out), &back);
}

}  // namespace
