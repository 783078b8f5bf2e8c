/*
 * Call records of the user check, groups, roles, applications, SQL,
 * processes and administrator extensions: every record round-trips and
 * fails cleanly on every prefix, the layouts differ where they should
 * (flags, name widths, password bounds), and the bounded members refuse
 * what is too long in both directions.
 */
#include <gtest/gtest.h>

#include <string>

#include "call_records.h"

using namespace wiretest;

namespace {

char *S(const char *t) { return const_cast<char *>(t); }

TEST(CallAdmin, EveryRecordRoundTripsAndPrefixesFail) {
  TestSession session;
  calltest::CheckFamily(qz::wire::AdminCallRecords(), session);
  EXPECT_EQ(qz::wire::AdminCallRecords().count, 84u);
}

TEST(CallAdmin, Layouts) {
  TestSession session;
  Bytes h12 = calltest::ZeroHeader(xdr_QzControlStruct12);
  Bytes h6 = calltest::ZeroHeader(xdr_QzControlStruct6);
  Bytes h = calltest::ZeroHeader(xdr_QzControlStruct);
  Bytes out;

  QzVerifyUser12In v12{};
  ASSERT_TRUE(Encode(P(xdr_QzVerifyUser12In), &v12, &out));
  EXPECT_EQ(out, h12);

  // The first layout's flags are 4-byte booleans; any non-zero goes as 1.
  QzVerifyUserOut v{};
  v.adminFlag = 7;
  v.subadminFlag = 0;
  ASSERT_TRUE(Encode(P(xdr_QzVerifyUserOut), &v, &out));
  EXPECT_EQ(out, Cat({h, U32({1, 0, 0})}));
  QzVerifyUser12Out v12o{};
  v12o.customFlag = 1;
  ASSERT_TRUE(Encode(P(xdr_QzVerifyUser12Out), &v12o, &out));
  EXPECT_EQ(out, Cat({h12, U32({0, 0, 1, 0})}));

  // Version 7 sends no password, 8 one of at most 31 bytes, 10 on 121.
  QzGetListGroup6In g6{};
  std::strcpy(g6.userName, "Demo");
  ASSERT_TRUE(Encode(P(xdr_QzGetListGroup6In), &g6, &out));
  EXPECT_EQ(out, Cat({h6, Fixed("Demo", 31)}));
  std::string p31(31, 'p'), p32(32, 'p'), p121(121, 'p'), p122(122, 'p');
  QzGetListGroup8In g8{};
  g8.password = S(p31.c_str());
  EXPECT_TRUE(Encode(P(xdr_QzGetListGroup8In), &g8, &out));
  g8.password = S(p32.c_str());
  EXPECT_FALSE(Encode(P(xdr_QzGetListGroup8In), &g8, &out));
  QzGetListGroup10In g10{};
  g10.password = S(p121.c_str());
  EXPECT_TRUE(Encode(P(xdr_QzGetListGroup10In), &g10, &out));
  g10.password = S(p122.c_str());
  EXPECT_FALSE(Encode(P(xdr_QzGetListGroup10In), &g10, &out));
  QzGetListGroup12In g12{};
  std::strcpy(g12.userName, "Demo");
  ASSERT_TRUE(Encode(P(xdr_QzGetListGroup12In), &g12, &out));
  EXPECT_EQ(out, Cat({h12, Fixed("Demo", 255), U32({0})}));

  QzGetApplicationStateOut st{};
  std::strcpy(st.currentStateName, "Test");
  ASSERT_TRUE(Encode(P(xdr_QzGetApplicationStateOut), &st, &out));
  EXPECT_EQ(out, Cat({h6, Fixed("Test", 255), U32({0})}));

  QzExecuteProcess12Out proc{};
  proc.returnStatus = -1;
  ASSERT_TRUE(Encode(P(xdr_QzExecuteProcess12Out), &proc, &out));
  EXPECT_EQ(out, Cat({h12, U32({0xFFFFFFFFu, 0, 0})}));

  // The SQL request: statement, row limit, the match-count mask.
  QzGetListSQL12In sql{};
  sql.sqlCommand = S("select 1");
  sql.maxRetrieve = 10;
  sql.mask = 1;
  ASSERT_TRUE(Encode(P(xdr_QzGetListSQL12In), &sql, &out));
  EXPECT_EQ(out, Cat({h12, Str("select 1"), U32({10, 1})}));
}

TEST(CallAdmin, AdminExtensionBounds) {
  TestSession session;
  Bytes out;
  std::string c256(256, 'c'), c257(257, 'c'), n255(255, 'n'), n32(32, 'n');
  QzSetAdminExt6In set{};
  set.command = S(c256.c_str());
  EXPECT_TRUE(Encode(P(xdr_QzSetAdminExt6In), &set, &out));
  set.command = S(c257.c_str());
  EXPECT_FALSE(Encode(P(xdr_QzSetAdminExt6In), &set, &out));
  set.command = nullptr;
  set.name = S(n32.c_str());
  EXPECT_FALSE(Encode(P(xdr_QzSetAdminExt6In), &set, &out));
  QzCreateAdminExt12In create{};
  create.name = S(n255.c_str());
  create.owner = S(n255.c_str());
  EXPECT_TRUE(Encode(P(xdr_QzCreateAdminExt12In), &create, &out));

  // A reply's command text above 256 bytes fails its decoding and frees.
  Bytes reply = Cat({calltest::ZeroHeader(xdr_QzControlStruct6), U32({0, 257}), Bytes(260, 'c')});
  QzGetAdminExt6Out got{};
  EXPECT_FALSE(Decode(P(xdr_QzGetAdminExt6Out), reply, &got));
  Free(P(xdr_QzGetAdminExt6Out), &got);
  EXPECT_EQ(got.command_val, nullptr);
  EXPECT_EQ(session.TextGuard(), 0u);
}

}  // namespace
