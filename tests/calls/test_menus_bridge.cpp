// Character menus through the wire and back: every menu kind (and a list
// menu holding a child of every kind, nested) is built in the wire layout,
// encoded, decoded as a reply holds it, copied into new API structures and
// compared with the original after the reply was released, so a copy that
// shared a block with the reply shows under AddressSanitizer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/qz_messages.h"
#include "calls/menus_bridge.h"
#include "rpc/xdr.h"
#include "structs/defs_samples.h"
#include "wire/wire_records.h"
#include "wire/wire_test_util.h"

using namespace qz::calls;

namespace {

template <class T>
T Decoded(XdrBool (*proc)(XdrStream *, T *), T source) {
  uint32_t n = slxdr_sizeof(nullptr, reinterpret_cast<XdrProc>(proc), &source);
  std::vector<char> bytes(n);
  XdrStream x;
  slxdrmem_create(nullptr, &x, bytes.data(), n, XDR_ENCODE);
  EXPECT_TRUE(proc(&x, &source));
  T out = {};
  slxdrmem_create(nullptr, &x, bytes.data(), n, XDR_DECODE);
  EXPECT_TRUE(proc(&x, &out));
  return out;
}

template <class T>
void Release(XdrBool (*proc)(XdrStream *, T *), T *record) {
  slxdr_free(nullptr, reinterpret_cast<XdrProc>(proc), record);
}

/* The menu as the wire carries it: the server and form of a server-side
 * menu (where the client sends it, not part of the record) cleared, and an
 * absent item value sent as the empty text. */
void AsTheWireCarriesIt(QZCharMenuStruct *menu) {
  if (menu == nullptr) return;
  if (menu->menuType == QZ_CHAR_MENU_SERVER_SIDE) {
    free(menu->u.menuSS.server);
    free(menu->u.menuSS.schema);
    menu->u.menuSS.server = menu->u.menuSS.schema = nullptr;
  } else if (menu->menuType == QZ_CHAR_MENU_LIST) {
    for (QZULong32 i = 0; i < menu->u.menuList.numItems; ++i) {
      QZCharMenuItemStruct &item = menu->u.menuList.charMenuList[i];
      if (item.menuType == QZ_MENU_TYPE_MENU) AsTheWireCarriesIt(item.u.childMenu);
      if (item.menuType == QZ_MENU_TYPE_VALUE && item.u.menuValue == nullptr) {
        item.u.menuValue = strdup("");
      }
    }
  }
}

TEST(MenusBridge, EveryMenuKindCrossesTheWireWhole) {
  wiretest::TestSession session;
  for (QZULong32 type = 0; type <= 6; ++type) {
    SCOPED_TRACE(type);
    QZCharMenuStruct menu = defst::MakeMenu(type, 3);
    AsTheWireCarriesIt(&menu);
    QzCharMenuStruct10 reply = {};
    {
      WireMenu wire;
      QzCharMenuStruct10 out;
      ASSERT_EQ(wire.Menu(&menu, &out), 0);
      reply = Decoded(xdr_QzCharMenuStruct10, out);
    }
    QZCharMenuStruct copy;
    ASSERT_EQ(CopyApiMenu(reply, &copy), 0);
    Release(xdr_QzCharMenuStruct10, &reply);
    EXPECT_TRUE(defst::Equal(menu, copy));
    FreeQZCharMenuStruct(&copy, 0);
    FreeQZCharMenuStruct(&menu, 0);
  }
}

TEST(MenusBridge, QueryMenuAndReturnedItems) {
  wiretest::TestSession session;
  QZCharMenuStruct menu = defst::MakeMenu(QZ_CHAR_MENU_QUERY, 0);
  QzCharMenuQueryStruct10 reply = {};
  {
    WireMenu wire;
    QzCharMenuQueryStruct10 out;
    ASSERT_EQ(wire.Query(&menu.u.menuQuery, &out), 0);
    reply = Decoded(xdr_QzCharMenuQueryStruct10, out);
  }
  QZCharMenuStruct copy = {};
  copy.menuType = QZ_CHAR_MENU_QUERY;
  ASSERT_EQ(CopyApiQuery(reply, &copy.u.menuQuery), 0);
  Release(xdr_QzCharMenuQueryStruct10, &reply);
  EXPECT_TRUE(defst::Equal(menu, copy));
  FreeQZCharMenuStruct(&copy, 0);
  FreeQZCharMenuStruct(&menu, 0);

  /* An item list as a query-menu expansion answers it. */
  QZCharMenuStruct list = defst::MakeMenu(QZ_CHAR_MENU_LIST, 2);
  AsTheWireCarriesIt(&list);
  QzCharMenuItemList10 items = {};
  {
    WireMenu wire;
    QzCharMenuStruct10 out;
    ASSERT_EQ(wire.Menu(&list, &out), 0);
    items = Decoded(xdr_QzCharMenuItemList10, out.QzCharMenuStruct10_u.menuList);
  }
  QZCharMenuStruct back = {};
  back.menuType = QZ_CHAR_MENU_LIST;
  ASSERT_EQ(CopyApiMenuItems(items, &back.u.menuList), 0);
  Release(xdr_QzCharMenuItemList10, &items);
  EXPECT_TRUE(defst::Equal(list, back));
  FreeQZCharMenuStruct(&back, 0);
  FreeQZCharMenuStruct(&list, 0);
}

TEST(MenusBridge, RefusesBadMenuAndItemTypes) {
  QZCharMenuStruct menu = {};
  QzCharMenuStruct10 out;
  WireMenu wire;
  menu.menuType = 7;
  EXPECT_EQ(wire.Menu(&menu, &out), QZ_MSG_BAD_MENU_TYPE);

  QZCharMenuItemStruct item = {};
  std::strcpy(item.menuLabel, "x");
  item.menuType = 3;
  menu.menuType = QZ_CHAR_MENU_LIST;
  menu.u.menuList.numItems = 1;
  menu.u.menuList.charMenuList = &item;
  EXPECT_EQ(wire.Menu(&menu, &out), QZ_MSG_BAD_MENU_ITEM_TYPE);

  EXPECT_EQ(wire.Menu(nullptr, &out), 0);
  EXPECT_EQ(out.menuType, 0u);
}

TEST(MenusBridge, PropertyListsCrossBothWays) {
  wiretest::TestSession session;
  QZPropStruct items[2] = {};
  items[0].prop = 5;
  items[0].value.dataType = QZ_DATA_TYPE_CHAR;
  items[0].value.u.charVal = const_cast<char *>("label");
  items[1].prop = 9;
  items[1].value.dataType = QZ_DATA_TYPE_INTEGER;
  items[1].value.u.intVal = -3;
  QZPropList props = {2, items};
  QzPropList reply = {};
  {
    WireMenu wire;
    QzPropList out;
    ASSERT_EQ(wire.Props(&props, &out), 0);
    reply = Decoded(xdr_QzPropList, out);
  }
  QZPropList copy;
  ASSERT_EQ(CopyApiPropList(reply, &copy), 0);
  Release(xdr_QzPropList, &reply);
  ASSERT_EQ(copy.numItems, 2u);
  EXPECT_EQ(copy.propList[0].prop, 5u);
  EXPECT_STREQ(copy.propList[0].value.u.charVal, "label");
  EXPECT_EQ(copy.propList[1].value.u.intVal, -3);
  FreeQZPropList(&copy, 0);
}

}  // namespace

namespace {

/* Counted texts as a server may send them, with or without their
 * terminator: the caller always gets a terminated text of its own. */
TEST(MenusBridge, CountedTextsAreTerminatedBeforeUse) {
  struct Case {
    const char *bytes;
    uint32_t count;
    const char *expected;
  } cases[] = {{"help", 4, "help"}, {"help", 5, "help"}, {"", 0, ""}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.count);
    char *block = static_cast<char *>(malloc(c.count != 0 ? c.count : 1));
    memcpy(block, c.bytes, c.count);
    uint32_t length = c.count;
    char *text = TerminatedText(&length, &block);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, c.expected);
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(length, 0u);
    free(text);
  }

  QzTextString items[2];
  items[0] = {3, static_cast<char *>(malloc(3))};
  memcpy(items[0].QzTextString_val, "abc", 3);
  items[1] = {0, nullptr};
  QzTextStringList wire = {2, static_cast<QzTextString *>(malloc(sizeof items))};
  memcpy(wire.QzTextStringList_val, items, sizeof items);
  QZTextStringList out = {};
  QZStatusList status = {};
  TakeTexts(&wire, &out, &status);
  ASSERT_EQ(out.numItems, 2u);
  EXPECT_STREQ(out.textStringList[0], "abc");
  EXPECT_EQ(out.textStringList[1], nullptr);
  EXPECT_EQ(status.numItems, 0u);
  FreeQZTextStringList(&out, 0);
}

}  // namespace
