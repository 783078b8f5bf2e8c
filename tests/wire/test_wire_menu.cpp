/*
 * Character-menu records: the menu-type tables, submenus (absent, nested,
 * hostile depth), the fixed label vectors and the one-step SQL indexes.
 */
#include <gtest/gtest.h>

#include "small_stack.h"
#include "sub_tags.h"
#include "wire/wire_records.h"
#include "wire_test_util.h"

using namespace wiretest;

namespace {

TEST(WireMenu, MenuTypeTables) {
  const subtest::TagCase cases[] = {
      {"QzCharMenuStruct2", "0-4"},  {"QzCharMenuStruct8", "0-6"},  {"QzCharMenuStruct10", "0-6"},
      {"QzCharMenuUnion2", "0-2"},   {"QzCharMenuUnion8", "0-2"},   {"QzCharMenuUnion10", "0-2"},
      {"QzCharMenuDDUnion8", "0-2"},
  };
  subtest::CheckTagTables(cases);
}

TEST(WireMenu, SubmenusAndVectors) {
  TestSession session;
  Bytes out;
  // An item whose submenu is absent: label, type 2, boolean 0.
  QzCharMenuItemStruct10 item{};
  std::memcpy(item.menuLabel, "Sub", 3);
  item.menuUnion.menuType = 2;
  ASSERT_TRUE(Encode(P(xdr_QzCharMenuItemStruct10), &item, &out));
  EXPECT_EQ(out, Cat({Fixed("Sub", 255), U32({2, 0})}));
  QzCharMenuItemStruct10 back{};
  ASSERT_TRUE(Decode(P(xdr_QzCharMenuItemStruct10), out, &back));
  EXPECT_EQ(back.menuUnion.QzCharMenuUnion10_u.childMenu, nullptr);

  // A menu holding a submenu holding a value decodes into the same tree.
  char value[] = "v";
  QzCharMenuItemStruct10 leaf{};
  leaf.menuUnion.menuType = 1;
  leaf.menuUnion.QzCharMenuUnion10_u.menuValue = value;
  QzCharMenuStruct10 child{};
  child.menuType = 1;
  child.QzCharMenuStruct10_u.menuList = {1, &leaf};
  item.menuUnion.QzCharMenuUnion10_u.childMenu = &child;
  QzCharMenuStruct10 top{};
  top.menuType = 1;
  top.QzCharMenuStruct10_u.menuList = {1, &item};
  EXPECT_TRUE(subtest::RoundTrips(P(xdr_QzCharMenuStruct10), &top, sizeof top));

  // A search menu sends exactly five label ids.
  QzCharMenuQueryStruct8 q{};
  q.labelField[0] = 8;
  ASSERT_TRUE(Encode(P(xdr_QzCharMenuQueryStruct8), &q, &out));
  EXPECT_EQ(out, Cat({Fixed("", 255), Fixed("", 65), U32({0, 8, 0, 0, 0, 0, 0, 0})}));

  // The SQL menu's six indexes, as the member sequence would send them.
  char sql[] = "select";
  QzCharMenuSQLStruct8 s{"srv", sql, {1, 2, 3, 4, -5}, 6};
  ASSERT_TRUE(Encode(P(xdr_QzCharMenuSQLStruct8), &s, &out));
  EXPECT_EQ(out, Cat({Fixed("srv", 65), Str("select"), U32({1, 2, 3, 4, 0xfffffffbu, 6})}));
  QzCharMenuSQLStruct8 sb{};
  ASSERT_TRUE(Decode(P(xdr_QzCharMenuSQLStruct8), out, &sb));
  EXPECT_EQ(sb.labelIndex[4], -5);
  EXPECT_EQ(sb.valueIndex, 6);
  Free(P(xdr_QzCharMenuSQLStruct8), &sb);
  Free(P(xdr_QzCharMenuItemStruct10), &back);
}

// Submenus nested 100,000 deep fail at the depth cap on a small stack.
TEST(WireMenu, HostileNestingFailsOnSmallStack) {
  TestSession session;
  Bytes level = Cat({U32({1, 1}), Fixed("", 255), U32({2, 1})});  // list of one item, a submenu
  Bytes wire;
  for (int i = 0; i < 100000; ++i) wire.insert(wire.end(), level.begin(), level.end());
  bool decoded = true;
  ASSERT_TRUE(subtest::OnSmallStack([&] {
    session.MakeCurrent();
    QzCharMenuStruct10 rec{};
    decoded = Decode(P(xdr_QzCharMenuStruct10), wire, &rec);
    Free(P(xdr_QzCharMenuStruct10), &rec);
  }));
  EXPECT_FALSE(decoded);
}

}  // namespace
