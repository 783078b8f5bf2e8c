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
#include "calls/forms_bridge.h"
#include "wire/menu_bridge.h"
#include "rpc/xdr/xdr.h"
#include "structs/defs_samples.h"
#include "wire/wire_records.h"
#include "bridge_test_util.h"

using namespace qz::calls;

namespace {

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

/* The menu as the wire carries it and back into the caller's form. */
void AcrossTheWire(const QZCharMenuStruct &menu, QZCharMenuStruct *copy) {
  QzCharMenuStruct10 reply = {};
  {
    qz::wire::WireMenu wire;
    QzCharMenuStruct10 out;
    ASSERT_EQ(wire.Menu(&menu, &out), 0);
    reply = wiretest::RoundTrip(xdr_QzCharMenuStruct10, out);
  }
  ASSERT_EQ(qz::wire::CopyApiMenu(reply, copy), 0);
  wiretest::Free(wiretest::P(xdr_QzCharMenuStruct10), &reply);
}

TEST(MenusBridge, EveryMenuKindCrossesTheWireWhole) {
  wiretest::TestSession session;
  for (QZULong32 type = 0; type <= 6; ++type) {
    SCOPED_TRACE(type);
    QZCharMenuStruct menu = defst::MakeMenu(type, 3);
    AsTheWireCarriesIt(&menu);
    QZCharMenuStruct copy;
    ASSERT_NO_FATAL_FAILURE(AcrossTheWire(menu, &copy));
    EXPECT_TRUE(defst::Equal(menu, copy));
    FreeQZCharMenuStruct(&copy, 0);
    FreeQZCharMenuStruct(&menu, 0);
  }
}

/* A data-dictionary menu of forms (the samples list fields) keeps its
 * form type and hidden-forms flag both ways. */
TEST(MenusBridge, DataDictionaryMenuOfForms) {
  wiretest::TestSession session;
  QZCharMenuStruct menu = defst::MakeMenu(QZ_CHAR_MENU_DATA_DICTIONARY, 0);
  std::memset(&menu.u.menuDD.u, 0, sizeof menu.u.menuDD.u);
  menu.u.menuDD.structType = 1;
  menu.u.menuDD.u.formDefn.schemaType = 2;
  menu.u.menuDD.u.formDefn.includeHidden = 1;
  QZCharMenuStruct copy;
  ASSERT_NO_FATAL_FAILURE(AcrossTheWire(menu, &copy));
  EXPECT_EQ(copy.u.menuDD.u.formDefn.schemaType, 2u);
  EXPECT_EQ(copy.u.menuDD.u.formDefn.includeHidden, 1);
  EXPECT_TRUE(defst::Equal(menu, copy));
  FreeQZCharMenuStruct(&copy, 0);
  FreeQZCharMenuStruct(&menu, 0);
}

TEST(MenusBridge, QueryMenuAndReturnedItems) {
  wiretest::TestSession session;
  QZCharMenuStruct menu = defst::MakeMenu(QZ_CHAR_MENU_QUERY, 0);
  QzCharMenuQueryStruct10 reply = {};
  {
    qz::wire::WireMenu wire;
    QzCharMenuQueryStruct10 out;
    ASSERT_EQ(wire.Query(&menu.u.menuQuery, &out), 0);
    reply = wiretest::RoundTrip(xdr_QzCharMenuQueryStruct10, out);
  }
  QZCharMenuStruct copy = {};
  copy.menuType = QZ_CHAR_MENU_QUERY;
  ASSERT_EQ(qz::wire::CopyApiQuery(reply, &copy.u.menuQuery), 0);
  wiretest::Free(wiretest::P(xdr_QzCharMenuQueryStruct10), &reply);
  EXPECT_TRUE(defst::Equal(menu, copy));
  FreeQZCharMenuStruct(&copy, 0);
  FreeQZCharMenuStruct(&menu, 0);

  /* An item list as a query-menu expansion answers it. */
  QZCharMenuStruct list = defst::MakeMenu(QZ_CHAR_MENU_LIST, 2);
  AsTheWireCarriesIt(&list);
  QzCharMenuItemList10 items = {};
  {
    qz::wire::WireMenu wire;
    QzCharMenuStruct10 out;
    ASSERT_EQ(wire.Menu(&list, &out), 0);
    items = wiretest::RoundTrip(xdr_QzCharMenuItemList10, out.QzCharMenuStruct10_u.menuList);
  }
  QZCharMenuStruct back = {};
  back.menuType = QZ_CHAR_MENU_LIST;
  ASSERT_EQ(qz::wire::CopyApiMenuItems(items, &back.u.menuList), 0);
  wiretest::Free(wiretest::P(xdr_QzCharMenuItemList10), &items);
  EXPECT_TRUE(defst::Equal(list, back));
  FreeQZCharMenuStruct(&back, 0);
  FreeQZCharMenuStruct(&list, 0);
}

TEST(MenusBridge, RefusesBadMenuAndItemTypes) {
  QZCharMenuStruct menu = {};
  QzCharMenuStruct10 out;
  qz::wire::WireMenu wire;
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
    WireForms wire;
    QzPropList out;
    ASSERT_TRUE(wire.PropList(&props, &out));
    reply = wiretest::RoundTrip(xdr_QzPropList, out);
  }
  QZPropList copy;
  ASSERT_EQ(ApiPropList(reply, &copy), 0);
  wiretest::Free(wiretest::P(xdr_QzPropList), &reply);
  ASSERT_EQ(copy.numItems, 2u);
  EXPECT_EQ(copy.propList[0].prop, 5u);
  EXPECT_STREQ(copy.propList[0].value.u.charVal, "label");
  EXPECT_EQ(copy.propList[1].value.u.intVal, -3);
  FreeQZPropList(&copy, 0);
}

}  // namespace


namespace {

TEST(MenusBridge, ContainerReferencesCrossBothWays) {
  wiretest::TestSession session;
  QZReferenceList refs = defst::MakeReferences();
  QzReferenceList8 reply = {};
  {
    qz::wire::WireMenu wire;
    QzReferenceList8 out;
    ASSERT_EQ(wire.References(&refs, &out), 0);
    reply = wiretest::RoundTrip(xdr_QzReferenceList8, out);
  }
  QZReferenceList copy;
  ASSERT_EQ(qz::wire::CopyApiReferenceList(reply, &copy), 0);
  wiretest::Free(wiretest::P(xdr_QzReferenceList8), &reply);
  /* Absent texts travel as empty ones. */
  for (QZULong32 i = 0; i < refs.numItems; ++i) {
    if (refs.referenceList[i].label == nullptr) refs.referenceList[i].label = strdup("");
    if (refs.referenceList[i].description == nullptr) refs.referenceList[i].description = strdup("");
  }
  EXPECT_TRUE(defst::Equal(refs, copy));
  FreeQZReferenceList(&copy, 0);
  FreeQZReferenceList(&refs, 0);
}

}  // namespace
