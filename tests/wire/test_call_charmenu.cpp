/*
 * Character-menu call records: every record round-trips, frees without a
 * session and fails cleanly on every prefix; members travel in their order
 * (texts counted in replies, strings in requests, names inline), and a
 * hostile count fails the reply without leaking.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "call_records.h"
#include "wire/wire_call_charmenu.h"

using namespace wiretest;

namespace {

char *S(const char *t) { return const_cast<char *>(t); }

TEST(CallCharMenu, EveryRecordRoundTripsAndPrefixesFail) {
  TestSession session;
  calltest::CheckFamily(qz::wire::CharMenuCallRecords(), session);
  EXPECT_EQ(qz::wire::CharMenuCallRecords().count, 6u);
}

TEST(CallCharMenu, MemberOrder) {
  TestSession session;
  Bytes h12 = calltest::ZeroHeader(xdr_QzControlStruct12);
  Bytes out;

  // Set: name, mask, new name, refresh code, menu (a file menu), help text,
  // owner, change diary, properties.
  QzSetCharMenu12In set{};
  set.name = S("Menu");
  set.mask = 0x2 | 0x4;
  set.refreshCode = 3;
  set.menuDefn.menuType = 3;
  set.menuDefn.QzCharMenuStruct10_u.menuFile.fileLocation = 1;
  set.menuDefn.QzCharMenuStruct10_u.menuFile.filename = S("m.txt");
  set.owner = S("Demo");
  ASSERT_TRUE(Encode(P(xdr_QzSetCharMenu12In), &set, &out));
  EXPECT_EQ(out, Cat({h12, Str("Menu"), U32({6}), Str(""), U32({3, 3, 1}), Str("m.txt"), Str(""), Str("Demo"),
                      Str(""), U32({0})}));

  // The create request is the same without mask and new name.
  QzCreateCharMenu12In create{};
  create.name = S("Menu");
  create.refreshCode = 1;
  ASSERT_TRUE(Encode(P(xdr_QzCreateCharMenu12In), &create, &out));
  EXPECT_EQ(out, Cat({h12, Str("Menu"), U32({1, 0}), Str(""), Str(""), Str(""), U32({0})}));

  // The list request: time, form names, active-link names, properties.
  QzNameType8 form = "Form";
  QzGetListCharMenu12In list{};
  list.changedSince = 9;
  list.formNameList = {1, &form};
  ASSERT_TRUE(Encode(P(xdr_QzGetListCharMenu12In), &list, &out));
  EXPECT_EQ(out, Cat({h12, U32({9, 1}), Fixed("Form", 255), U32({0, 0})}));

  // The get reply reads back texts as counted texts and names inline.
  Bytes reply = Cat({h12, U32({2, 0}), U32({3}), Bytes{'h', 'i', 0, 0}, U32({77}), Fixed("Owner", 255),
                     Fixed("", 255), U32({0, 0, 0})});
  QzGetCharMenu12Out got{};
  ASSERT_TRUE(Decode(P(xdr_QzGetCharMenu12Out), reply, &got));
  EXPECT_EQ(got.refreshCode, 2u);
  EXPECT_EQ(got.timestamp, 77);
  EXPECT_STREQ(got.owner, "Owner");
  ASSERT_NE(got.helpText_val, nullptr);
  EXPECT_EQ(std::string(got.helpText_val, 2), "hi");
  Free(P(xdr_QzGetCharMenu12Out), &got);

  // A refresh code travels as given (the calls check it); a menu type the
  // layout does not know fails the request.
  set.menuDefn.menuType = 7;
  EXPECT_FALSE(Encode(P(xdr_QzSetCharMenu12In), &set, &out));
}

TEST(CallCharMenu, HostileCountFailsAndLeaksNothing) {
  TestSession session;
  QzGetMultipleCharMenus12Out zero{};
  Bytes bytes;
  ASSERT_TRUE(Encode(P(xdr_QzGetMultipleCharMenus12Out), &zero, &bytes));
  size_t at = calltest::ZeroHeader(xdr_QzControlStruct12).size();
  // Each list count in turn claims every element a 32-bit count allows.
  for (size_t list = 0; list < 10; ++list) {
    Bytes bad = bytes;
    std::memset(&bad[at + 4 * list], 0xFF, 4);
    QzGetMultipleCharMenus12Out back{};
    EXPECT_FALSE(Decode(P(xdr_QzGetMultipleCharMenus12Out), bad, &back)) << list;
    Free(P(xdr_QzGetMultipleCharMenus12Out), &back);
  }
}

}  // namespace
