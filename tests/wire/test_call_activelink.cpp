/*
 * Active-link call records: every record round-trips, frees without a
 * session and fails cleanly on every prefix; the three layouts read the
 * same memory and differ only where they should (the service action from
 * version 13, the unbounded process command and the error handler at 14).
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "call_records.h"
#include "wire/wire_call_activelink.h"

using namespace wiretest;

namespace {

char *S(const char *t) { return const_cast<char *>(t); }

TEST(CallActiveLink, EveryRecordRoundTripsAndPrefixesFail) {
  TestSession session;
  calltest::CheckFamily(qz::wire::ActiveLinkCallRecords(), session);
  EXPECT_EQ(qz::wire::ActiveLinkCallRecords().count, 12u);
}

TEST(CallActiveLink, LayoutsShareMemoryAndDifferOnlyWhereTheyShould) {
  TestSession session;
  Bytes h12 = calltest::ZeroHeader(xdr_QzControlStruct12);
  QzActiveLinkActionStruct14 actions[2] = {};
  actions[0].action = 11;  // commit changes: nothing more
  QzInternalId groups[2] = {3, 7};
  QzSetActiveLink14In a{};
  a.name = S("AL");
  a.mask = 0x4;
  a.order = 10;
  a.groupList = {2, groups};
  a.executeMask = 0x7FFFFFF;
  a.controlField = 536870913;
  a.focusField = 8;
  a.enable = 1;
  a.actionList = {1, actions};
  a.errorActlinkOptions = 1;
  a.errorActlinkName = S("Handler");

  Bytes common = Cat({h12, Str("AL"), U32({4}), Str(""), U32({10, 0, 2, 3, 7, 0x7FFFFFF, 536870913, 8, 1, 0, 1, 11, 0}),
                      Str(""), Str(""), Str(""), U32({0})});
  Bytes v12, v13, v14;
  ASSERT_TRUE(Encode(P(xdr_QzSetActiveLink12In), &a, &v12));
  ASSERT_TRUE(Encode(P(xdr_QzSetActiveLink13In), &a, &v13));
  ASSERT_TRUE(Encode(P(xdr_QzSetActiveLink14In), &a, &v14));
  EXPECT_EQ(v12, common);
  EXPECT_EQ(v13, common);
  EXPECT_EQ(v14, Cat({common, U32({1}), Str("Handler")}));

  // The service action (18) travels from version 13 on.
  actions[1].action = 18;
  a.actionList.QzActiveLinkActionList14_len = 2;
  EXPECT_FALSE(Encode(P(xdr_QzSetActiveLink12In), &a, &v12));
  EXPECT_TRUE(Encode(P(xdr_QzSetActiveLink13In), &a, &v13));
  EXPECT_TRUE(Encode(P(xdr_QzSetActiveLink14In), &a, &v14));

  // A process command of 300 bytes travels at 14 only.
  std::string command(300, 'c');
  actions[1].action = 3;
  actions[1].QzActiveLinkActionStruct14_u.process = &command[0];
  a.elseList = {2, actions};
  EXPECT_TRUE(Encode(P(xdr_QzSetActiveLink14In), &a, &v14));
  EXPECT_FALSE(Encode(P(xdr_QzSetActiveLink13In), &a, &v13));
}

TEST(CallActiveLink, ReplyHandlerFollowsStatus) {
  TestSession session;
  QzGetActiveLink14Out g{};
  g.errorActlinkOptions = 1;
  std::strcpy(g.errorActlinkName, "Handler");
  Bytes v13, v14;
  ASSERT_TRUE(Encode(P(xdr_QzGetActiveLink13Out), &g, &v13));
  ASSERT_TRUE(Encode(P(xdr_QzGetActiveLink14Out), &g, &v14));
  EXPECT_EQ(v14, Cat({v13, U32({1}), Fixed("Handler", 255)}));

  QzGetMultipleActiveLinks14Out m{};
  QzNameType8 names[1] = {"Handler"};
  uint32_t opts[1] = {1};
  m.errorActlinkOptionsList = {1, opts};
  m.errorActlinkNameList = {1, names};
  Bytes m13, m14;
  ASSERT_TRUE(Encode(P(xdr_QzGetMultipleActiveLinks13Out), &m, &m13));
  ASSERT_TRUE(Encode(P(xdr_QzGetMultipleActiveLinks14Out), &m, &m14));
  EXPECT_EQ(m14, Cat({m13, U32({1, 1, 1}), Fixed("Handler", 255)}));
  // 19 lists, the status list, then the two lists of the handler.
  EXPECT_EQ(m13.size(), calltest::ZeroHeader(xdr_QzControlStruct12).size() + 4 * 19);

  // A version-13 reply is short for the version-14 routine.
  QzGetActiveLink14Out back{};
  EXPECT_FALSE(Decode(P(xdr_QzGetActiveLink14Out), v13, &back));
  Free(P(xdr_QzGetActiveLink14Out), &back);
}

TEST(CallActiveLink, HostileCountFailsAndLeaksNothing) {
  TestSession session;
  size_t at = calltest::ZeroHeader(xdr_QzControlStruct12).size();
  QzGetMultipleActiveLinks14Out zero{};
  Bytes bytes;
  ASSERT_TRUE(Encode(P(xdr_QzGetMultipleActiveLinks14Out), &zero, &bytes));
  for (size_t list = 0; list < 21; ++list) {
    Bytes bad = bytes;
    std::memset(&bad[at + 4 * list], 0xFF, 4);
    QzGetMultipleActiveLinks14Out back{};
    EXPECT_FALSE(Decode(P(xdr_QzGetMultipleActiveLinks14Out), bad, &back)) << list;
    Free(P(xdr_QzGetMultipleActiveLinks14Out), &back);
  }
}

}  // namespace
