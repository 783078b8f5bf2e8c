/*
 * The character-menu calls against the fake host: slot sequences, masks
 * bit by bit, the new-name and refresh-code rules, menus both ways, and
 * every allocation failing in turn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/qz_alloc.h"
#include "definition_shape.h"
#include "definition_test.h"

namespace {

struct MenuOut {
  QZULong32 refresh = 0;
  QZCharMenuStruct menu{};
  char *help = nullptr;
  QZTimestamp timestamp = 0;
  QZAccessNameType owner = "";
  QZAccessNameType lastChanged = "";
  char *diary = nullptr;
  QZPropList props{};

  /* The places in the mask table's order (kGetCharMenuMask). */
  int Get(QZIControlStruct *control, QZStatusList *status, const std::vector<bool> &want) {
    auto at = [&](size_t i, auto *place) { return want[i] ? place : nullptr; };
    return QZIGetCharMenu(control, "Menu", &refresh, at(0, &menu), at(1, &help), &timestamp,
                          want[4] ? owner : nullptr, want[5] ? lastChanged : nullptr, at(2, &diary), at(3, &props),
                          status);
  }
  ~MenuOut() {
    FreeQZCharMenuStruct(&menu, QZ_FALSE);
    std::free(help);
    std::free(diary);
    FreeQZPropList(&props, QZ_FALSE);
  }
};

struct MultipleMenusOut {
  QZBooleanList exist{};
  QZNameList names{};
  QZUnsignedIntList refresh{};
  QZCharMenuStructList menus{};
  QZTextStringList helps{};
  QZTimestampList times{};
  QZAccessNameList owners{}, changers{};
  QZTextStringList diaries{};
  QZPropListList props{};

  int Get(QZIControlStruct *control, QZStatusList *status, const std::vector<bool> &want) {
    auto at = [&](size_t i, auto *place) { return want[i] ? place : nullptr; };
    return QZIGetMultipleCharMenus(control, 0, nullptr, at(0, &exist), at(1, &names), at(2, &refresh), at(3, &menus),
                                   at(4, &helps), at(5, &times), at(6, &owners), at(7, &changers), at(8, &diaries),
                                   at(9, &props), status);
  }
  ~MultipleMenusOut() {
    FreeQZBooleanList(&exist, QZ_FALSE);
    FreeQZNameList(&names, QZ_FALSE);
    FreeQZUnsignedIntList(&refresh, QZ_FALSE);
    FreeQZCharMenuStructList(&menus, QZ_FALSE);
    FreeQZTextStringList(&helps, QZ_FALSE);
    FreeQZTimestampList(&times, QZ_FALSE);
    FreeQZAccessNameList(&owners, QZ_FALSE);
    FreeQZAccessNameList(&changers, QZ_FALSE);
    FreeQZTextStringList(&diaries, QZ_FALSE);
    FreeQZPropListList(&props, QZ_FALSE);
  }
};

/* A list menu of one value for requests. */
struct ListMenu {
  QZCharMenuItemStruct item{};
  QZCharMenuStruct menu{};
  ListMenu() {
    std::strcpy(item.menuLabel, "Only");
    item.menuType = QZ_MENU_TYPE_VALUE;
    item.u.menuValue = const_cast<char *>("1");
    menu.menuType = QZ_CHAR_MENU_LIST;
    menu.u.menuList.numItems = 1;
    menu.u.menuList.charMenuList = &item;
  }
};

class DefinitionMenus : public DefinitionTest {};

TEST_F(DefinitionMenus, SlotSequencesServedAndFailed) {
  RunSequences({
      {"QZIGetCharMenu", [](QZIControlStruct *c, QZStatusList *s) { return MenuOut().Get(c, s, All(6)); },
       {"322(1,16)", "346", "323(1)"}, 346, true},
      {"QZISetCharMenu",
       [](QZIControlStruct *c, QZStatusList *s) {
         ListMenu m;
         return QZISetCharMenu(c, "Menu", nullptr, nullptr, &m.menu, nullptr, nullptr, nullptr, nullptr, s);
       },
       {"482(17)", "322(1,17)", "347", "323(1)"}, 347, true},
      {"QZICreateCharMenu",
       [](QZIControlStruct *c, QZStatusList *s) {
         ListMenu m;
         return QZICreateCharMenu(c, "Menu", 1, &m.menu, nullptr, nullptr, nullptr, nullptr, s);
       },
       {"482(18)", "322(1,18)", "348", "323(1)"}, 348, true},
      {"QZIDeleteCharMenu", [](QZIControlStruct *c, QZStatusList *s) { return QZIDeleteCharMenu(c, "Menu", 0, s); },
       {"482(19)", "322(1,19)", "349", "323(1)"}, 349, true},
      {"QZIGetListCharMenu",
       [](QZIControlStruct *c, QZStatusList *s) {
         QZNameList names{};
         int rc = QZIGetListCharMenu(c, 0, nullptr, nullptr, nullptr, &names, s);
         FreeQZNameList(&names, QZ_FALSE);
         return rc;
       },
       {"322(1,20)", "350", "323(1)"}, 350, true},
      {"QZIGetMultipleCharMenus",
       [](QZIControlStruct *c, QZStatusList *s) { return MultipleMenusOut().Get(c, s, All(10)); },
       {"322(1,87)", "421", "323(1)"}, 421, true},
  });
}

TEST_F(DefinitionMenus, MasksBitByBit) {
  for (size_t i = 0; i < 6; ++i) {
    MenuOut out;
    ASSERT_EQ(out.Get(&control_, Fresh(), Only(6, i)), 0) << i;
    EXPECT_EQ(LastMask(), qzi::kGetCharMenuMask[i].bit) << qzi::kGetCharMenuMask[i].name;
    EXPECT_EQ(out.refresh, 2u);
    EXPECT_EQ(out.timestamp, 55);
  }
  for (size_t i = 0; i < 10; ++i) {
    MultipleMenusOut out;
    ASSERT_EQ(out.Get(&control_, Fresh(), Only(10, i)), 0) << i;
    EXPECT_EQ(LastMask(), qzi::kGetMultipleCharMenusMask[i].bit) << qzi::kGetMultipleCharMenusMask[i].name;
  }
  ListMenu m;
  QZPropList props{};
  const QZULong32 refresh = 3;
  const void *given[7] = {"New", &refresh, &m.menu, "help", "owner", "diary", &props};
  for (size_t i = 0; i < 7; ++i) {
    auto arg = [&](size_t k) { return k == i ? given[k] : nullptr; };
    ASSERT_EQ(QZISetCharMenu(&control_, "Menu", static_cast<const char *>(arg(0)),
                             static_cast<const QZULong32 *>(arg(1)), static_cast<const QZCharMenuStruct *>(arg(2)),
                             static_cast<const char *>(arg(3)), static_cast<const char *>(arg(4)),
                             static_cast<const char *>(arg(5)), static_cast<const QZPropList *>(arg(6)), Fresh()),
              0)
        << i;
    EXPECT_EQ(LastMask(), qzi::kSetCharMenuMask[i].bit) << qzi::kSetCharMenuMask[i].name;
  }
}

TEST_F(DefinitionMenus, MenusBothWaysAndTheRules) {
  MenuOut out;
  ASSERT_EQ(out.Get(&control_, Fresh(), All(6)), 0);
  ASSERT_EQ(out.menu.menuType, static_cast<QZULong32>(QZ_CHAR_MENU_LIST));
  ASSERT_EQ(out.menu.u.menuList.numItems, 2u);
  EXPECT_STREQ(out.menu.u.menuList.charMenuList[1].menuLabel, "High");
  EXPECT_STREQ(out.menu.u.menuList.charMenuList[1].u.menuValue, "2");
  EXPECT_STREQ(out.help, "menu help");
  EXPECT_EQ(out.props.numItems, 1u);

  MultipleMenusOut many;
  ASSERT_EQ(many.Get(&control_, Fresh(), All(10)), 0);
  ASSERT_EQ(many.menus.numItems, 2u);
  EXPECT_EQ(many.menus.charMenuStructList[1].u.menuList.numItems, 2u);

  ListMenu m;
  ASSERT_EQ(QZICreateCharMenu(&control_, "Menu", 3, &m.menu, "help", nullptr, nullptr, nullptr, Fresh()), 0);
  EXPECT_EQ(host_->seen.back(), "create menu Menu refresh 3 menu 1:Only=1 help help owner ");
  // An empty new name differs from the name: bit 1 with the empty name;
  // alone it is nothing to change.
  const QZULong32 two = 2;
  ASSERT_EQ(QZISetCharMenu(&control_, "Menu", "", &two, nullptr, nullptr, nullptr, nullptr, nullptr, Fresh()), 0);
  EXPECT_EQ(LastMask(), 3u);
  EXPECT_NE(host_->seen.back().find(" new  refresh 2"), std::string::npos) << host_->seen.back();
  host_->log.clear();
  EXPECT_EQ(QZISetCharMenu(&control_, "Menu", "", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, Fresh()), 1);
  EXPECT_EQ(Status(), Log{"1:54:"});
  const QZULong32 four = 4;
  EXPECT_EQ(QZISetCharMenu(&control_, "Menu", nullptr, &four, nullptr, nullptr, nullptr, nullptr, nullptr, Fresh()), 2);
  EXPECT_EQ(Status(), Log{"2:207:"});
  EXPECT_EQ(QZICreateCharMenu(&control_, "Menu", 0, &m.menu, nullptr, nullptr, nullptr, nullptr, Fresh()), 2);
  EXPECT_EQ(Status(), Log{"2:207:"});
  EXPECT_EQ(QZIGetListCharMenu(&control_, 0, nullptr, nullptr, nullptr, nullptr, Fresh()), 2);
  EXPECT_EQ(Status(), Log{"2:105:"});
  EXPECT_TRUE(host_->Calls().empty());
  // A menu type out of range is the bridge's error; nothing is sent.
  QZCharMenuStruct bad{};
  bad.menuType = 99;
  EXPECT_EQ(QZICreateCharMenu(&control_, "Menu", 1, &bad, nullptr, nullptr, nullptr, nullptr, Fresh()), 2);
  EXPECT_EQ(Status(), Log{"2:206:"});
  EXPECT_TRUE(host_->Calls().empty());
}

TEST_F(DefinitionMenus, EveryAllocationFailureIsReported) {
  WalkAllocations({
      {"get", "346", [](QZIControlStruct *c, QZStatusList *s) { return MenuOut().Get(c, s, All(6)); }},
      {"get multiple", "421",
       [](QZIControlStruct *c, QZStatusList *s) { return MultipleMenusOut().Get(c, s, All(10)); }},
      {"set", "347",
       [](QZIControlStruct *c, QZStatusList *s) {
         ListMenu m;
         QZPropStruct prop{};
         prop.prop = 1;
         QZPropList props{1, &prop};
         return QZISetCharMenu(c, "Menu", "New", nullptr, &m.menu, nullptr, nullptr, nullptr, &props, s);
       }},
      {"create", "348",
       [](QZIControlStruct *c, QZStatusList *s) {
         ListMenu m;
         return QZICreateCharMenu(c, "Menu", 1, &m.menu, nullptr, nullptr, nullptr, nullptr, s);
       }},
      {"list", "350",
       [](QZIControlStruct *c, QZStatusList *s) {
         QZNameType form = "Form";
         QZNameList forms{1, &form};
         QZNameList names{};
         int rc = QZIGetListCharMenu(c, 0, &forms, &forms, nullptr, &names, s);
         FreeQZNameList(&names, QZ_FALSE);
         return rc;
       }},
  });
}

}  // namespace
