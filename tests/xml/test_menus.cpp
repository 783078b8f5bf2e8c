/*
 * Character menus of every kind written whole (golden file), nested item
 * lists, kinds and settings outside their keyword lists refused, and item
 * trees deeper than the readers take.
 */
#include <cstring>
#include <vector>

#include "writer/definition_builders.h"
#include "xml_writer_util.h"

namespace {

using namespace xmltest;
XERCES_CPP_NAMESPACE_USE

const std::string kGoldenDir = QZXML_GOLDEN_DIR;

// Writes one menu under a fixed name and an empty help text, so cases differ just in the menu and
// the refresh code. `refresh` may be null, as the depth test passes it. The writer's return code
// is handed back (0 written, 2 refused) and its messages stay in `written.status`.
int WriteMenu(Written &written, QZCharMenuStruct *menu, QZULong32 *refresh) {
  char name[] = "Menu";
  char help[] = "";
  return SetMenuToXML(&written.document, 0, name, refresh, menu, nullptr, nullptr, nullptr, help,
                      nullptr, nullptr, nullptr, &written.status);
}

TEST(XmlMenus, EveryKindMatchesTheGoldenFile) {
  QZCharMenuStruct menus[5];
  // Clearing the raw bytes empties each union whole, so whichever member a kind uses starts with
  // null pointers and zero counts.
  std::memset(menus, 0, sizeof(menus));
  // A list with a nested list.
  QZCharMenuItemStruct inner[1];
  std::memset(inner, 0, sizeof(inner));
  std::strcpy(inner[0].menuLabel, "Deep");
  inner[0].menuType = 1;
  inner[0].u.menuValue = const_cast<char *>("deep value");
  QZCharMenuStruct child{};
  child.menuType = 1;
  child.u.menuList = {1, inner};
  QZCharMenuItemStruct items[3];
  std::memset(items, 0, sizeof(items));
  std::strcpy(items[0].menuLabel, "One");
  items[0].menuType = 1;
  items[0].u.menuValue = const_cast<char *>("1");
  std::strcpy(items[1].menuLabel, "More");
  items[1].menuType = 2;
  items[1].u.childMenu = &child;
  std::strcpy(items[2].menuLabel, "Empty submenu");
  // A submenu whose `childMenu` stays null from the memset: the writer has to take it as empty,
  // not follow it.
  items[2].menuType = 2;
  menus[0].menuType = 1;
  menus[0].u.menuList = {3, items};
  menus[1].menuType = 2;
  std::strcpy(menus[1].u.menuQuery.schema, "Ticket");
  // Slots 0 and 2 are set and slot 1 stays 0, so the golden file also covers a gap between label
  // fields.
  menus[1].u.menuQuery.labelField[0] = 8;
  menus[1].u.menuQuery.labelField[2] = 536870913;
  menus[1].u.menuQuery.valueField = 1;
  menus[1].u.menuQuery.sortOnLabel = 1;
  menus[1].u.menuQuery.qualifier.operation = QZ_COND_OP_FROM_FIELD;
  menus[1].u.menuQuery.qualifier.u.fieldId = 7;
  std::strcpy(menus[1].u.menuQuery.sampleSchema, "Sample");
  menus[2].menuType = 3;
  menus[2].u.menuFile = {2, const_cast<char *>("C:\\menus\\list.txt")};
  menus[3].menuType = 4;
  std::strcpy(menus[3].u.menuSQL.server, "db");
  menus[3].u.menuSQL.sqlCommand = const_cast<char *>("SELECT a, b FROM t");
  menus[3].u.menuSQL.labelIndex[1] = 2;
  menus[3].u.menuSQL.valueIndex = 1;
  menus[4].menuType = 6;
  menus[4].u.menuDD.nameType = 1;
  menus[4].u.menuDD.valueFormat = 9;
  menus[4].u.menuDD.structType = 2;
  // Several bits joined in one value (1 + 4 + 256 + 1024 = 1285), so the writer has to handle a
  // combination and not just a single type.
  menus[4].u.menuDD.u.fieldDefn.fieldType = 1 | 4 | 256 | 1024;
  std::strcpy(menus[4].u.menuDD.u.fieldDefn.schema, "Ticket");
  // The copy keeps the name type and value format of `menus[4]`. The form definition then goes
  // into the same union as the field definition, so `structType` has to change with it.
  QZCharMenuStruct formDD = menus[4];
  formDD.u.menuDD.structType = 1;
  formDD.u.menuDD.u.formDefn = {8, 1};
  std::string all;
  QZULong32 refresh = 2;
  for (QZCharMenuStruct *menu : {&menus[0], &menus[1], &menus[2], &menus[3], &menus[4], &formDD}) {
    Written written;
    ASSERT_EQ(WriteMenu(written, menu, &refresh), 0) << StatusText(written.status);
    EXPECT_EQ(XmllintProblems(written.Text()), "") << menu->menuType;
    EXPECT_EQ(NamesOutsideTagTable("<root>" + written.Text() + "</root>"), "");
    // The golden file is the six texts joined in loop order, so reordering the menus changes the
    // expected file.
    all += written.Text();
  }
  std::string path = kGoldenDir + "/menus.xml";
  // With the variable set, the file is rewritten before it is read back, so the comparison below
  // then holds by construction.
  if (std::getenv("QZXML_UPDATE_GOLDEN") != nullptr) WriteFile(path, all);
  EXPECT_EQ(all, ReadFile(path));
}

TEST(XmlMenus, KindsAndSettingsOutsideTheirListsAreRefused) {
  struct Case {
    const char *what;
    QZULong32 menuType, refresh, detail;
  };
  // Each row breaks one setting and keeps the others acceptable, so the refusal can come from that
  // setting alone. `detail` is used for kinds 3 and 6 only.
  for (const Case &c : {Case{"kind 0", 0, 1, 0}, Case{"server-side kind 5", 5, 1, 0},
                        Case{"kind 7", 7, 1, 0}, Case{"refresh 4", 1, 4, 0},
                        Case{"file location 3", 3, 1, 3}, Case{"name type 3", 6, 1, 3}}) {
    QZCharMenuStruct menu{};
    menu.menuType = c.menuType;
    if (c.menuType == 3) menu.u.menuFile.fileLocation = c.detail;
    if (c.menuType == 6) menu.u.menuDD.nameType = c.detail;
    QZULong32 refresh = c.refresh;
    Written written;
    EXPECT_EQ(WriteMenu(written, &menu, &refresh), 2) << c.what;
    EXPECT_EQ(FirstNumber(written.status), 8943) << c.what;
    EXPECT_EQ(written.Text(), "") << c.what;
  }
}

TEST(XmlMenus, ItemTreesDeeperThanTheReadersTakeAreRefused) {
  for (size_t levels : {size_t{20}, size_t{500}}) {
    // Both vectors get their full size at once, because the items and menus hold pointers into
    // them that a later growth would invalidate.
    std::vector<QZCharMenuStruct> menus(levels);
    std::vector<QZCharMenuItemStruct> items(levels);
    for (size_t i = 0; i < levels; ++i) {
      std::memset(&items[i], 0, sizeof(items[i]));
      std::strcpy(items[i].menuLabel, "L");
      // All items but the last open a submenu. With 20 levels, items 0 to 18 have type 2 and lead
      // to the next menu, and item 19 has type 1 and ends the chain.
      items[i].menuType = i + 1 < levels ? 2 : 1;
      if (i + 1 < levels) items[i].u.childMenu = &menus[i + 1];
      menus[i].menuType = 1;
      menus[i].u.menuList = {1, &items[i]};
    }
    Written written;
    int rc = WriteMenu(written, &menus[0], nullptr);
    if (levels == 20) {
      EXPECT_EQ(rc, 0) << StatusText(written.status);
      EXPECT_EQ(XmllintProblems(written.Text()), "");
    } else {
      // Depth has its own message number, 8941, apart from the 8943 of a bad keyword.
      EXPECT_EQ(rc, 2);
      EXPECT_EQ(FirstNumber(written.status), 8941);
    }
  }
}

}  // namespace
