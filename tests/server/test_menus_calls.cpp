// Character menus end to end against the stand-in: every call through its
// main path at protocol 14 and again at 12, the masks the calls send, the
// checks that end a call before anything is sent, and the expansion of the
// caller's own definitions (a returned definition is never expanded).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "api_session.h"
#include "qzapi.h"
#include "qzapi_calls.h"
#include "standin_def_helpers.h"
#include "standin_menus.h"
#include "structs/defs_samples.h"

namespace {

using standintest::ApiSession;

/* A list menu: two values and a child list menu with one value. */
QZCharMenuStruct ListMenu(const char *firstValue) {
  // The parts are allocated with calloc, malloc and strdup because the menu is released through
  // FreeQZCharMenuStruct, which frees them one by one. Nothing in it may point at a literal or at
  // the stack.
  QZCharMenuStruct child = {};
  child.menuType = QZ_CHAR_MENU_LIST;
  child.u.menuList.numItems = 1;
  child.u.menuList.charMenuList = static_cast<QZCharMenuItemStruct *>(calloc(1, sizeof(QZCharMenuItemStruct)));
  std::strcpy(child.u.menuList.charMenuList[0].menuLabel, "Deep");
  child.u.menuList.charMenuList[0].menuType = QZ_MENU_TYPE_VALUE;
  child.u.menuList.charMenuList[0].u.menuValue = strdup("deep");

  QZCharMenuStruct m = {};
  m.menuType = QZ_CHAR_MENU_LIST;
  m.u.menuList.numItems = 3;
  m.u.menuList.charMenuList = static_cast<QZCharMenuItemStruct *>(calloc(3, sizeof(QZCharMenuItemStruct)));
  QZCharMenuItemStruct *items = m.u.menuList.charMenuList;
  std::strcpy(items[0].menuLabel, "Red");
  items[0].menuType = QZ_MENU_TYPE_VALUE;
  items[0].u.menuValue = strdup(firstValue);
  std::strcpy(items[1].menuLabel, "Green");
  items[1].menuType = QZ_MENU_TYPE_VALUE;
  items[1].u.menuValue = strdup("g");
  std::strcpy(items[2].menuLabel, "More");
  items[2].menuType = QZ_MENU_TYPE_MENU;
  // The copy made next is shallow: the heap struct takes over the items of child. child itself
  // must therefore not be released, or those items would be freed twice.
  items[2].u.childMenu = static_cast<QZCharMenuStruct *>(malloc(sizeof(QZCharMenuStruct)));
  *items[2].u.childMenu = child;
  return m;
}

// The caller owns the returned list and releases it with FreeQZPropList.
QZPropList OneProp(QZULong32 prop, QZLong32 value) {
  QZPropList props = {1, static_cast<QZPropStruct *>(calloc(1, sizeof(QZPropStruct)))};
  props.propList[0].prop = prop;
  props.propList[0].value.dataType = QZ_DATA_TYPE_INTEGER;
  props.propList[0].value.u.intVal = value;
  return props;
}

// The caller releases the list with FreeQZNameList. Names are copied with strcpy, so each must fit
// a QZNameType with its terminator.
QZNameList Names(std::initializer_list<const char *> names) {
  QZNameList list = {static_cast<QZULong32>(names.size()),
                     static_cast<QZNameType *>(calloc(names.size(), sizeof(QZNameType)))};
  QZULong32 i = 0;
  for (const char *n : names) std::strcpy(list.nameList[i++], n);
  return list;
}

// The parameter is the protocol version the session is opened with. Each version gets its own
// fixture, so a run starts without menus.
class MenuCalls : public ApiSession, public ::testing::WithParamInterface<uint32_t> {
 protected:
  void SetUp() override {
    StartAndOpen(GetParam());
    standin::ServeMenuCalls(server());
  }
};

// One long sequence in which later steps rest on earlier ones: Colours becomes Hues with refresh
// code 3, the list and the multiple get then expect that name and code, and the deletion at the
// end leaves only People. list and query are kept to the end as the originals that returned menus
// are compared with.
TEST_P(MenuCalls, CreateReadChangeListAndDelete) {
  QZCharMenuStruct query = defst::MakeMenu(QZ_CHAR_MENU_QUERY, 0);
  QZCharMenuStruct list = ListMenu("r");
  QZPropList props = OneProp(60000, 7);
  ASSERT_EQ(QZCreateCharMenu(control(), "Colours", 2, &list, "help", "Joe", "diary", &props, status()), 0)
      << FirstMessage();
  ASSERT_EQ(QZCreateCharMenu(control(), "People", 1, &query, nullptr, nullptr, nullptr, nullptr, status()), 0);

  /* Every output of one menu. */
  QZULong32 refresh = 0;
  QZCharMenuStruct menu = {};
  char *help = nullptr, *diary = nullptr;
  QZTimestamp stamp = 0;
  QZAccessNameType owner, changed;
  QZPropList gotProps = {};
  ASSERT_EQ(QZGetCharMenu(control(), "Colours", &refresh, &menu, &help, &stamp, owner, changed, &diary,
                          &gotProps, status()),
            0);
  EXPECT_EQ(refresh, 2u);
  EXPECT_TRUE(defst::Equal(list, menu));
  EXPECT_STREQ(help, "help");
  EXPECT_STREQ(diary, "diary");
  EXPECT_EQ(stamp, standin::kDefTimestamp);
  EXPECT_STREQ(owner, "Joe");
  EXPECT_STREQ(changed, "Demo");
  ASSERT_EQ(gotProps.numItems, 1u);
  EXPECT_EQ(gotProps.propList[0].value.u.intVal, 7);
  // Eight outputs are asked for but only six bits are set. The timestamp has none of its own:
  // MasksFollowTheOutputsGiven asks for it alone, sees a mask of 0 and still gets it.
  EXPECT_EQ(standin::SeenMasks(server(), 16).back(), 0x3fu);
  FreeQZCharMenuStruct(&menu, 0);
  FreeQZPropList(&gotProps, 0);
  free(help);
  free(diary);

  /* The query menu with its qualifier comes back whole. */
  ASSERT_EQ(QZGetCharMenu(control(), "People", nullptr, &menu, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr, status()),
            0);
  EXPECT_TRUE(defst::Equal(query, menu));
  FreeQZCharMenuStruct(&menu, 0);

  /* Rename and a new refresh code. */
  QZULong32 three = 3;
  // The mask has one bit for each thing changed: 0x1 for the new name and 0x2 for the refresh
  // code, together 0x3. The arguments left null keep their stored values, which the multiple get
  // below confirms for the definition, help and diary.
  ASSERT_EQ(QZSetCharMenu(control(), "Colours", "Hues", &three, nullptr, nullptr, nullptr, nullptr, nullptr,
                          status()),
            0);
  EXPECT_EQ(standin::SeenMasks(server(), 17).back(), 0x3u);

  QZNameList names = {};
  ASSERT_EQ(QZGetListCharMenu(control(), 0, nullptr, nullptr, nullptr, &names, status()), 0);
  ASSERT_EQ(names.numItems, 2u);
  EXPECT_STREQ(names.nameList[0], "Hues");
  EXPECT_STREQ(names.nameList[1], "People");
  FreeQZNameList(&names, 0);

  /* Many at once, one of them missing. */
  QZNameList wanted = Names({"Hues", "Gone", "People"});
  QZBooleanList exists = {};
  QZNameList gotNames = {};
  QZUnsignedIntList codes = {};
  QZCharMenuStructList menus = {};
  QZTextStringList helps = {}, diaries = {};
  QZTimestampList stamps = {};
  QZAccessNameList owners = {}, lastChanged = {};
  QZPropListList propLists = {};
  ASSERT_EQ(QZGetMultipleCharMenus(control(), 0, &wanted, &exists, &gotNames, &codes, &menus, &helps, &stamps,
                                   &owners, &lastChanged, &diaries, &propLists, status()),
            0);
  // Ten output lists are given and ten bits are set, 0x3ff. In this call the timestamps do have a
  // bit.
  EXPECT_EQ(standin::SeenMasks(server(), 87).back(), 0x3ffu);
  ASSERT_EQ(exists.numItems, 3u);
  EXPECT_EQ(exists.booleanList[0], 1);
  EXPECT_EQ(exists.booleanList[1], 0);
  EXPECT_EQ(exists.booleanList[2], 1);
  EXPECT_STREQ(gotNames.nameList[2], "People");
  EXPECT_EQ(codes.unsignedIntList[0], 3u);
  EXPECT_TRUE(defst::Equal(list, menus.charMenuStructList[0]));
  EXPECT_TRUE(defst::Equal(query, menus.charMenuStructList[2]));
  EXPECT_STREQ(helps.textStringList[0], "help");
  EXPECT_STREQ(diaries.textStringList[0], "diary");
  EXPECT_STREQ(owners.accessNameList[0], "Joe");
  EXPECT_EQ(stamps.timestampList[2], standin::kDefTimestamp);
  ASSERT_EQ(propLists.numItems, 3u);
  EXPECT_EQ(propLists.propListList[0].numItems, 1u);
  FreeQZBooleanList(&exists, 0);
  FreeQZNameList(&gotNames, 0);
  FreeQZUnsignedIntList(&codes, 0);
  FreeQZCharMenuStructList(&menus, 0);
  FreeQZTextStringList(&helps, 0);
  FreeQZTextStringList(&diaries, 0);
  FreeQZTimestampList(&stamps, 0);
  FreeQZAccessNameList(&owners, 0);
  FreeQZAccessNameList(&lastChanged, 0);
  FreeQZPropListList(&propLists, 0);
  FreeQZNameList(&wanted, 0);

  ASSERT_EQ(QZDeleteCharMenu(control(), "Hues", 0, status()), 0);
  ASSERT_EQ(QZGetListCharMenu(control(), 0, nullptr, nullptr, nullptr, &names, status()), 0);
  EXPECT_EQ(names.numItems, 1u);
  FreeQZNameList(&names, 0);
  // With no outputs at all the call still looks the name up, so it reports the deleted menu as an
  // error with message 303.
  EXPECT_EQ(QZGetCharMenu(control(), "Hues", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr, status()),
            2);
  EXPECT_EQ(FirstMessage(), 303);
  ClearStatus();

  FreeQZCharMenuStruct(&list, 0);
  FreeQZCharMenuStruct(&query, 0);
  FreeQZPropList(&props, 0);
}

INSTANTIATE_TEST_SUITE_P(Versions, MenuCalls, ::testing::Values(14u, 12u));

// Fixture with a single stored menu, Colours. Creating it is itself a call to the server, so a
// test that counts create calls starts from 1.
class MenuChecks : public ApiSession {
 protected:
  void SetUp() override {
    StartAndOpen(14);
    standin::ServeMenuCalls(server());
    QZCharMenuStruct menu = ListMenu("r");
    ASSERT_EQ(QZCreateCharMenu(control(), "Colours", 1, &menu, nullptr, nullptr, nullptr, nullptr, status()), 0);
    // The local copy can go at once, since the tests read the menu back from the server.
    FreeQZCharMenuStruct(&menu, 0);
  }
  // Counts the calls the server has seen for one procedure number. In these tests 16 is the get,
  // 17 the set, 18 the create, 20 the list and 87 the multiple get.
  size_t Sent(uint32_t procedure) { return TraceOf(procedure).size(); }
};

TEST_F(MenuChecks, SetRefusesBadRefreshCodesAndSendsOnlyWhatChanges) {
  // Return value 2 is a refusal, 1 says that there is nothing to change. A new name equal to the
  // old one is dropped, so with a code only 0x2 is sent. An empty new name alone counts as nothing
  // to change, but next to a code it is sent as well, which gives 0x3.
  struct Case {
    const char *what;
    bool giveCode;
    QZULong32 code;
    const char *newName;
    int result;
    QZLong32 message;
    uint32_t mask; /* 0: nothing sent */
  } cases[] = {
      {"refresh code 0", true, 0, nullptr, 2, 207, 0},
      {"refresh code 4", true, 4, nullptr, 2, 207, 0},
      {"nothing at all", false, 0, nullptr, 1, 54, 0},
      {"new name equal to the name", false, 0, "Colours", 1, 54, 0},
      {"empty new name", false, 0, "", 1, 54, 0},
      {"refresh code 3 alone", true, 3, nullptr, 0, 0, 0x2},
      {"refresh code and the same name", true, 1, "Colours", 0, 0, 0x2},
      {"refresh code and an empty new name", true, 1, "", 0, 0, 0x3},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    size_t before = Sent(17);
    // The code goes by pointer, so "not given" (null) and "given as 0" are different cases: the
    // first is allowed, the second refused with 207.
    int rc = QZSetCharMenu(control(), "Colours", c.newName, c.giveCode ? &c.code : nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, status());
    EXPECT_EQ(rc, c.result);
    EXPECT_EQ(FirstMessage(), c.message);
    // Compared with the count before the call because all cases share one server. A refused case
    // must leave the count as it was.
    EXPECT_EQ(Sent(17), before + (c.mask != 0 ? 1 : 0));
    if (c.mask != 0) EXPECT_EQ(standin::SeenMasks(server(), 17).back(), c.mask);
    ClearStatus();
  }
}

TEST_F(MenuChecks, RefusalsBeforeAnythingIsSent) {
  // A valid menu, so that the second create below can only be refused for its refresh code of 0.
  QZCharMenuStruct menu = ListMenu("r");
  EXPECT_EQ(QZCreateCharMenu(control(), "X", 1, nullptr, nullptr, nullptr, nullptr, nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), 112);
  ClearStatus();
  EXPECT_EQ(QZCreateCharMenu(control(), "X", 0, &menu, nullptr, nullptr, nullptr, nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), 207);
  ClearStatus();
  EXPECT_EQ(Sent(18), 1u); /* the fixture's own */
  EXPECT_EQ(QZGetListCharMenu(control(), 0, nullptr, nullptr, nullptr, nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), 105);
  ClearStatus();
  EXPECT_EQ(Sent(20), 0u);
  // An empty name is refused with 102 although no output is asked for; the count of get calls
  // stays at 0.
  EXPECT_EQ(QZGetCharMenu(control(), "", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          status()),
            2);
  EXPECT_EQ(FirstMessage(), 102);
  ClearStatus();
  EXPECT_EQ(Sent(16), 0u);
  FreeQZCharMenuStruct(&menu, 0);
}

TEST_F(MenuChecks, MasksFollowTheOutputsGiven) {
  QZTimestamp stamp = 0;
  ASSERT_EQ(QZGetCharMenu(control(), "Colours", nullptr, nullptr, nullptr, &stamp, nullptr, nullptr, nullptr,
                          nullptr, status()),
            0);
  EXPECT_EQ(standin::SeenMasks(server(), 16).back(), 0u);
  EXPECT_EQ(stamp, standin::kDefTimestamp);

  QZBooleanList exists = {};
  // Without a list of names the server answers for all its menus, here the one of the fixture.
  // exists alone sets the lowest bit.
  ASSERT_EQ(QZGetMultipleCharMenus(control(), 0, nullptr, &exists, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr, status()),
            0);
  EXPECT_EQ(standin::SeenMasks(server(), 87).back(), 0x1u);
  ASSERT_EQ(exists.numItems, 1u); /* every menu when no names are given */
  EXPECT_EQ(exists.booleanList[0], 1);
  FreeQZBooleanList(&exists, 0);
}

/* Expansion works on the caller's own definition only. */
TEST_F(MenuChecks, ExpandsTheCallersDefinition) {
  QZCharMenuStruct menu = ListMenu("r");
  // A null output is accepted and the definition is merely worked through; a null definition is
  // refused with 112.
  EXPECT_EQ(QZExpandCharMenu(control(), &menu, nullptr, status()), 0);
  EXPECT_EQ(QZExpandCharMenu(control(), nullptr, nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), 112);
  ClearStatus();

  QZCharMenuStruct out = {};
  // This menu holds only values and a child menu, with nothing to look up elsewhere, so its
  // expansion equals the original, child included.
  ASSERT_EQ(QZExpandCharMenu(control(), &menu, &out, status()), 0);
  EXPECT_TRUE(defst::Equal(menu, out));
  FreeQZCharMenuStruct(&out, 0);

  /* A client file the caller's definition names is read. */
  char path[] = "/tmp/qz_menu_XXXXXX";
  // mkstemp writes the final name over the X characters, which is why path is an array that can be
  // changed and not a pointer to a literal.
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  const char text[] = "One\\1\nTwo\\2\n";
  // sizeof counts the terminator, so 1 is taken off and 12 bytes are written. In each line the
  // backslash parts label and value: Two\2 becomes the label "Two" with the value "2".
  ASSERT_EQ(write(fd, text, sizeof text - 1), static_cast<ssize_t>(sizeof text - 1));
  close(fd);
  QZCharMenuStruct file = {};
  file.menuType = QZ_CHAR_MENU_FILE;
  file.u.menuFile.fileLocation = QZ_MENU_FILE_CLIENT;
  // A copy on the heap, because FreeQZCharMenuStruct releases the filename at the end. path itself
  // stays for unlink and for the last comparison.
  file.u.menuFile.filename = strdup(path);
  ASSERT_EQ(QZExpandCharMenu(control(), &file, &out, status()), 0) << FirstMessage();
  ASSERT_EQ(out.menuType, static_cast<QZULong32>(QZ_CHAR_MENU_LIST));
  ASSERT_EQ(out.u.menuList.numItems, 2u);
  EXPECT_STREQ(out.u.menuList.charMenuList[1].menuLabel, "Two");
  EXPECT_STREQ(out.u.menuList.charMenuList[1].u.menuValue, "2");
  FreeQZCharMenuStruct(&out, 0);

  /* The same definition stored on the server and read back is handed over
   * as a definition: reading it opens nothing. */
  ASSERT_EQ(QZCreateCharMenu(control(), "FromFile", 1, &file, nullptr, nullptr, nullptr, nullptr, status()), 0);
  // The file is removed before the menu is read back. The get still succeeds and returns a file
  // menu with the same path, which shows that it does not need the file.
  unlink(path);
  QZCharMenuStruct got = {};
  ASSERT_EQ(QZGetCharMenu(control(), "FromFile", nullptr, &got, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr, status()),
            0);
  EXPECT_EQ(got.menuType, static_cast<QZULong32>(QZ_CHAR_MENU_FILE));
  EXPECT_STREQ(got.u.menuFile.filename, path);
  FreeQZCharMenuStruct(&got, 0);
  FreeQZCharMenuStruct(&file, 0);
  FreeQZCharMenuStruct(&menu, 0);
}

}  // namespace
