/*
 * The character-menu readers and printers in-process: the label-id lists,
 * a menu of every kind read from its answers and printed against
 * golden/menus_print.txt (QZ_UPDATE_GOLDEN=1 rewrites it), and the bound
 * on nested sub-menus.
 */
#include <gtest/gtest.h>

#include <string>

#include "driver.h"
#include "driver_unit_fixture.h"
#include "prompt_walk.h"
#include "run_driver.h"

namespace {

using driver_test::DriverUnit;

std::string NextLine() { return GetChar("", ""); }

TEST(DriverMenus, LabelIdLists) {
  struct Case {
    const char *text;
    long dflt;
    long ids[QZ_MAX_MENU_LABEL_FIELDS];
  };
  const Case cases[] = {
      {"0", 0, {0, 0, 0, 0, 0}},       {"3;4", 0, {3, 4, 0, 0, 0}},     {"2,5 7", 0, {2, 5, 7, 0, 0}},
      {"", 1, {1, 0, 0, 0, 0}},        {"abc", 1, {0, 0, 0, 0, 0}},     {"-8 +9", 0, {8, 9, 0, 0, 0}},
      {"1 2 3 4 5 6", 0, {1, 2, 3, 4, 5}}, {"9,", 0, {9, 0, 0, 0, 0}},
  };
  for (const Case &c : cases) {
    long ids[QZ_MAX_MENU_LABEL_FIELDS];
    GetListOfMenuLabelIds(c.text, c.dflt, ids);
    for (int i = 0; i < QZ_MAX_MENU_LABEL_FIELDS; ++i) EXPECT_EQ(ids[i], c.ids[i]) << c.text << " " << i;
  }
  long ids[QZ_MAX_MENU_LABEL_FIELDS];
  GetListOfMenuLabelIds(nullptr, 7, ids);
  EXPECT_EQ(ids[0], 7);
}

/* Answers for a menu of each kind (and of undefined kinds). */
const char *const kMenuAnswers[] = {
    "0\n",
    "1\n2\nOne\n1\none\nSub\n2\n1\n1\nTwo\n1\ntwo\n",
    "2\nStates\nsrv\n0\n8 9\n10\nF\nSample\n\n",
    "3\n2\n/tmp/menu.txt\n",
    "3\n3\nname.txt\n",
    "4\nsrv\nselect a from b\n2,3\n4\n",
    "5\nSSMenu\n1\n1\n4\nkw\n0\n0\nsrv\nForm\n",
    "6\nsrv\n1\n2\n1\n3\nF\n",
    "6\nsrv\n0\n2\n2\n129\nForm\n",
    "6\nsrv\n0\n2\n7\n",
    "9\n",
};

TEST_F(DriverUnit, MenuOfEveryKind) {
  gQuietMode = kQuietPrompts;
  std::string printed;
  for (const char *answers : kMenuAnswers) {
    SCOPED_TRACE(answers);
    Answers(std::string(answers) + "NEXT\n");
    QZCharMenuStruct menu;
    GetQZCharMenuStruct(&menu);
    EXPECT_EQ(NextLine(), "NEXT");
    Output();
    PrintQZCharMenuStruct("", &menu);
    printed += Output();
    FreeQZCharMenuStruct(&menu, QZ_FALSE);
  }
  std::string golden = std::string(QZ_DRIVER_GOLDEN_DIR) + "/menus_print.txt";
  const char *update = getenv("QZ_UPDATE_GOLDEN");
  if (update != nullptr && update[0] == '1') {
    driver_test::WriteFile(golden, printed);
  } else {
    EXPECT_EQ(printed, driver_test::ReadFile(golden));
  }
}

/* Sub-menus nest as deep as the kept kMaxNesting levels: each level a list
 * of two items, the first a sub-menu and the second a value read after the
 * whole sub-menu; the line after the menu is still unread. */
TEST_F(DriverUnit, NestedMenusAreReadWhole) {
  gQuietMode = kQuietPrompts;
  const int deep = kMaxNesting - 1;
  std::string answers;
  for (int level = 0; level < deep; ++level) answers += "1\n2\nL\n2\n";
  answers += "0\n";
  for (int level = 0; level < deep; ++level) answers += "V\n1\nv" + std::to_string(level) + "\n";
  Answers(answers + "NEXT\n");
  QZCharMenuStruct menu;
  GetQZCharMenuStruct(&menu);
  int depth = 0;
  const QZCharMenuStruct *at = &menu;
  while (at->menuType == 1 && at->u.menuList.numItems == 2 && at->u.menuList.charMenuList[0].u.childMenu != nullptr) {
    EXPECT_EQ(std::string(at->u.menuList.charMenuList[1].u.menuValue), "v" + std::to_string(deep - 1 - depth));
    at = at->u.menuList.charMenuList[0].u.childMenu;
    ++depth;
  }
  EXPECT_EQ(depth, deep);
  EXPECT_EQ(at->menuType, 0u);
  EXPECT_EQ(GetChar("", ""), std::string("NEXT"));
  FreeQZCharMenuStruct(&menu, QZ_FALSE);
}

/* Sub-menus are kept to kMaxNesting levels (the kit's own walks over
 * menus recurse); far deeper ones are read whole and left out, with one
 * warning after the last answer. */
TEST_F(DriverUnit, MenusNestedTooDeepAreReadAndLeftOut) {
  gQuietMode = kQuietPrompts;
  const int levels = 20 * kMaxNesting;
  std::string answers;
  for (int level = 0; level < levels; ++level) answers += "1\n1\nL\n2\n";
  Answers(answers + "0\nNEXT\n");
  QZCharMenuStruct menu;
  GetQZCharMenuStruct(&menu);
  int depth = 1;
  const QZCharMenuStruct *at = &menu;
  while (at->menuType == 1 && at->u.menuList.charMenuList[0].menuType == 2) {
    at = at->u.menuList.charMenuList[0].u.childMenu;
    ++depth;
  }
  EXPECT_EQ(depth, kMaxNesting);
  EXPECT_EQ(at->u.menuList.charMenuList[0].menuType, 0u);
  EXPECT_EQ(GetChar("", ""), std::string("NEXT"));
  EXPECT_EQ(Output(), " **** Menus nested deeper than 1000 levels left out\n");
  FreeQZCharMenuStruct(&menu, QZ_FALSE);
}

}  // namespace
