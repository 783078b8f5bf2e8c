/*
 * Socket-query and notifier records: every record round-trips and fails
 * cleanly on every prefix; reply sizes, the note bounds of the notification
 * layouts and the identical registration layouts 4 and 5.
 */
#include <gtest/gtest.h>

#include <string>

#include "call_records.h"

using namespace wiretest;

namespace {

char *S(const char *t) { return const_cast<char *>(t); }

TEST(CallNotifier, EveryRecordRoundTripsAndPrefixesFail) {
  TestSession session;
  calltest::CheckFamily(qz::wire::NotifierCallRecords(), session);
}

TEST(CallNotifier, Shapes) {
  TestSession session;
  Bytes out;
  QzSocketOnlyOut one{7};
  ASSERT_TRUE(Encode(P(xdr_QzSocketOnlyOut), &one, &out));
  EXPECT_EQ(out, U32({7}));
  QzSocketOnly2Out two{7, 8};
  ASSERT_TRUE(Encode(P(xdr_QzSocketOnly2Out), &two, &out));
  EXPECT_EQ(out, U32({7, 8}));
  NtBoolean yes = 1;
  ASSERT_TRUE(Encode(P(xdr_NtBoolean), &yes, &out));
  EXPECT_EQ(out, U32({1}));
  NtsNameType names[2] = {"alpha", "b"};
  NtsNameList list{2, names};
  ASSERT_TRUE(Encode(P(xdr_NtsNameList), &list, &out));
  EXPECT_EQ(out, Cat({U32({2}), Fixed("alpha", 31), Fixed("b", 31)}));

  // The socket request carries the first qualifier layout: operation 0 is 4 bytes.
  QzGetListSocketIn q{S("form"), {}};
  ASSERT_TRUE(Encode(P(xdr_QzGetListSocketIn), &q, &out));
  EXPECT_EQ(out, Cat({Str("form"), U32({0})}));

  NtsRegister4In r4{S("a"), S("b"), S("10.0.0.1"), S("t"), 1234, S("10.0.0.2"), 1, 2, 1};
  NtsRegister5In r5{S("a"), S("b"), S("10.0.0.1"), S("t"), 1234, S("10.0.0.2"), 1, 2, 1};
  Bytes b4, b5;
  ASSERT_TRUE(Encode(P(xdr_NtsRegister4In), &r4, &b4));
  ASSERT_TRUE(Encode(P(xdr_NtsRegister5In), &r5, &b5));
  EXPECT_EQ(b4, b5);
  EXPECT_EQ(b4, Cat({Str("a"), Str("b"), Str("10.0.0.1"), Str("t"), U32({1234}), Str("10.0.0.2"), U32({1, 2, 1})}));
}

TEST(CallNotifier, NoteBounds) {
  TestSession session;
  std::string n256(256, 'n'), n257(257, 'n'), n1025(1025, 'n'), n1026(1026, 'n');
  Bytes out;
  NtsNotificationIn n1{S("u"), S("t"), 1, S(n256.c_str())};
  EXPECT_TRUE(Encode(P(xdr_NtsNotificationIn), &n1, &out));
  n1.note = S(n257.c_str());
  EXPECT_FALSE(Encode(P(xdr_NtsNotificationIn), &n1, &out));
  NtsNotification3In n3{S("u"), S("t"), 1, S(n1025.c_str())};
  EXPECT_TRUE(Encode(P(xdr_NtsNotification3In), &n3, &out));
  n3.note = S(n1026.c_str());
  EXPECT_FALSE(Encode(P(xdr_NtsNotification3In), &n3, &out));
  // A received note above its bound fails too.
  NtsNotificationIn back{};
  EXPECT_FALSE(Decode(P(xdr_NtsNotificationIn), Cat({Str("u"), Str("t"), U32({1}), Str(n257)}), &back));
  Free(P(xdr_NtsNotificationIn), &back);
}

}  // namespace
