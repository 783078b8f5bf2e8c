/*
 * List menus from text: the list-menu format read from files and texts, its
 * refusals, pruning of one-value sub-menus, locale names and the check of
 * localized-value requests.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "menu_test_support.h"
#include "runtime/client/menu_expand.h"
#include "status_test_support.h"
#include "base/qz_alloc.h"
#include "support/alloc_walk.h"

namespace {

using qztest::Show;

class MenuText : public ::testing::Test {
 protected:
  // Releases the tree and removes the temporary file, if the test wrote one, even after a failed
  // assertion.
  void TearDown() override {
    qz::SetAllocFailAt(0);
    FreeQZCharMenuStruct(&menu_, 0);
    if (!path_.empty()) std::remove(path_.c_str());
  }
  /* Writes `content` to a temporary file and returns its path. */
  const char *File(const std::string &content) {
    // A writable array, since mkstemp fills in the final name.
    char pattern[] = "/tmp/qz_menu_XXXXXX";
    int fd = mkstemp(pattern);
    EXPECT_GE(fd, 0);
    // The stream takes over the descriptor, so the fclose below flushes the text and closes both.
    FILE *f = fdopen(fd, "w");
    std::fputs(content.c_str(), f);
    std::fclose(f);
    path_ = pattern;
    // The pointer belongs to path_ and is valid until the next call or the end of the test.
    return path_.c_str();
  }
  QZCharMenuStruct menu_{};
  std::string path_;
};

TEST_F(MenuText, FileAndTextGiveTheSameTree) {
  const std::string content = "A\\a\n\tB\nC\\c\n";
  ASSERT_EQ(ConvertFileToListMenu(File(content), &menu_), 0);
  EXPECT_EQ(Show(menu_), "[A[B=B] C=c]");
  // Both converters write into the same menu, so the first tree must go before the second is
  // built.
  FreeQZCharMenuStruct(&menu_, 0);
  ASSERT_EQ(ConvertBufferToListMenu(content.c_str(), &menu_), 0);
  EXPECT_EQ(Show(menu_), "[A[B=B] C=c]");
}

TEST_F(MenuText, LinesAndLevels) {
  // Leading tabs give the level. A first line with a tab has no parent and yields 130 with an
  // empty list; too many tabs yield 321, and the entries before that line remain. The tree is
  // therefore compared for refused texts as well.
  struct Case {
    const char *text;
    int rc;
    const char *tree;
  } cases[] = {
      {"# comment\r\n\nx\\1\r\n", 0, "[x=1]"},
      {"a\n\tb\n\t\tc\\3\n\td\ne\n", 0, "[a[b[c=3] d=d] e=e]"},
      {"a\n\t\t\tdeep\n", 0, "[a[deep=deep]]"},           /* one level deeper, whatever the depth */
      {"a\n\tb\n\t\tc\nd\\4\n", 0, "[a[b[c=c]] d=4]"},      /* back to the root */
      {"l\\v\\w\n", 0, "[l=v\\w]"},                       /* the first backslash splits */
      {"\\only value\n", 0, "[=only value]"},
      {"\tfirst\n", 130, "[]"},
      {"a\n\t\t\t\t\t\t\t\t\t\t\t\t\t\t\tb\n", 321, "[a=a]"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(ConvertBufferToListMenu(c.text, &menu_), c.rc) << c.text;
    EXPECT_EQ(Show(menu_), c.tree) << c.text;
    // Refused texts can leave a partial tree too, so the release does not depend on the result.
    FreeQZCharMenuStruct(&menu_, 0);
  }
}

TEST_F(MenuText, LongLabelsValuesAndLines) {
  std::string label(300, 'L'), value(300, 'V');
  // The last line has no line end and still counts as an entry.
  ASSERT_EQ(ConvertBufferToListMenu((label + "\n" + label + "\\" + value).c_str(), &menu_), 0);
  ASSERT_EQ(menu_.u.menuList.numItems, 2u);
  // A label is cut at 254 characters but a value at 255. Without a backslash the value is taken
  // from the line and not from the cut label, which is why it keeps one L more.
  EXPECT_EQ(std::string(menu_.u.menuList.charMenuList[0].menuLabel), std::string(254, 'L'));
  EXPECT_EQ(std::string(menu_.u.menuList.charMenuList[0].u.menuValue), std::string(255, 'L'));
  EXPECT_EQ(std::string(menu_.u.menuList.charMenuList[1].u.menuValue), std::string(255, 'V'));
  FreeQZCharMenuStruct(&menu_, 0);

  /* A file line longer than 528 characters continues as a new line. */
  std::string longLine(600, 'x');
  ASSERT_EQ(ConvertFileToListMenu(File(longLine + "\n"), &menu_), 0);
  ASSERT_EQ(menu_.u.menuList.numItems, 2u);
  // 600 characters less the 528 of the first read leave 72 for the second entry.
  EXPECT_EQ(std::strlen(menu_.u.menuList.charMenuList[1].menuLabel), 72u);
}

TEST_F(MenuText, RefusalsAndMissingArguments) {
  EXPECT_EQ(ConvertFileToListMenu("/nonexistent/qz/menu", &menu_), 67);
  EXPECT_EQ(menu_.menuType, static_cast<QZULong32>(QZ_CHAR_MENU_NONE));
  EXPECT_EQ(ConvertFileToListMenu(File("a\n\tb\n\t\t\t\t\t\t\t\t\t\t\t\t\t\t\tc\nd\n"), &menu_), 321);
  EXPECT_EQ(Show(menu_), "[a[b=b]]");  /* the lines read so far stay */
  FreeQZCharMenuStruct(&menu_, 0);
  // A missing target menu is an error, whereas missing text is treated as an empty menu and gives
  // 0.
  EXPECT_EQ(ConvertBufferToListMenu("x", nullptr), 233);
  EXPECT_EQ(ConvertBufferToListMenu(nullptr, &menu_), 0);
  EXPECT_EQ(menu_.menuType, static_cast<QZULong32>(QZ_CHAR_MENU_NONE));

  int level = 0;
  // The first slot is the root menu and the others start null. The four calls below each leave out
  // one argument, and all must return 326 before using the rest.
  QZCharMenuStruct *levels[kMenuLevels] = {&menu_};
  EXPECT_EQ(StringToListMenuEntry(nullptr, &level, levels, &menu_), 326);
  EXPECT_EQ(StringToListMenuEntry("a", nullptr, levels, &menu_), 326);
  EXPECT_EQ(StringToListMenuEntry("a", &level, nullptr, &menu_), 326);
  EXPECT_EQ(StringToListMenuEntry("a", &level, levels, nullptr), 326);
}

TEST_F(MenuText, CallerTextIsNotChanged) {
  char text[] = "a\nb\r\nc";
  ASSERT_EQ(ConvertBufferToListMenu(text, &menu_), 0);
  EXPECT_EQ(Show(menu_), "[a=a b=b c=c]");
  // Compared over the whole array, terminator included, so a line end overwritten with a zero
  // would show.
  EXPECT_EQ(std::memcmp(text, "a\nb\r\nc", sizeof text), 0);
}

TEST_F(MenuText, OutOfMemoryLeavesNoMenu) {
  // Entries a and b carry values and then become sub-menus, so the walk also passes through the
  // step that replaces a value by a list.
  const char *text = "a\\1\n\tb\\2\n\t\tc\nd\ne\nf\ng\nh\n";
  qzt::WalkAllocationFailures([&](long) {
    int rc = ConvertBufferToListMenu(text, &menu_);
    if (rc == 0) return true;
    EXPECT_EQ(rc, 154);
    // The menu is not released between rounds; type none is the sign that the failed call freed
    // what it had built.
    EXPECT_EQ(menu_.menuType, static_cast<QZULong32>(QZ_CHAR_MENU_NONE));
    return false;
  });
  EXPECT_EQ(Show(menu_), "[a[b[c=c]] d=d e=e f=f g=g h=h]");
}

TEST(MenuPrune, OneValueSubMenusWithEmptyLabelCollapse) {
  QZCharMenuStruct menu{};
  ASSERT_EQ(ConvertBufferToListMenu("x\n\t\\1\ny\n\t\\2\n\t\\3\nz\n\tlabel\\4\nw\n\tv\n\t\t\\5\n", &menu), 0);
  // The tree before pruning, so that the difference to the second text is due to
  // RemoveDeadMenuLevels alone.
  EXPECT_EQ(Show(menu), "[x[=1] y[=2 =3] z[label=4] w[v[=5]]]");
  EXPECT_EQ(RemoveDeadMenuLevels(&menu), 0);
  // x and v each held one value with an empty label and take it over, at different depths. y stays
  // because it has two values, z because its item has a label, and w because its item is labelled
  // v.
  EXPECT_EQ(Show(menu), "[x=1 y[=2 =3] z[label=4] w[v=5]]");
  FreeQZCharMenuStruct(&menu, 0);
}

TEST(Locale, Parts) {
  struct Case {
    const char *name;
    const char *language, *country, *codeSet, *modifier;
  } cases[] = {
      {"de_DE.ISO-8859-1", "de", "DE", "ISO-8859-1", nullptr},
      {"fr_FR", "fr", "FR", nullptr, nullptr},
      {"sr_RS.UTF-8@latin", "sr", "RS", "UTF-8", "latin"},
      {"en", "en", nullptr, nullptr, nullptr},
      {"", nullptr, nullptr, nullptr, nullptr},
  };
  // strcmp cannot take null, so a missing part equals another missing part and differs from any
  // text.
  auto same = [](const char *got, const char *want) {
    return (got == nullptr && want == nullptr) || (got != nullptr && want != nullptr && std::strcmp(got, want) == 0);
  };
  for (const Case &c : cases) {
    LocaleParts parts;
    ASSERT_EQ(ParseLocale(c.name, &parts), 0);
    EXPECT_TRUE(same(parts.language, c.language)) << c.name;
    EXPECT_TRUE(same(parts.country, c.country)) << c.name;
    EXPECT_TRUE(same(parts.codeSet, c.codeSet)) << c.name;
    EXPECT_TRUE(same(parts.modifier, c.modifier)) << c.name;
  }
  EXPECT_EQ(ParseLocale("de_DE", nullptr), -1);
  std::string huge(1000, 'a');
  LocaleParts parts;
  EXPECT_EQ(ParseLocale(huge.c_str(), &parts), 0);
  // An overlong name is cut and not refused: 1000 letters leave a language of 519, and the result
  // is still 0.
  EXPECT_EQ(std::strlen(parts.language), 519u);
}

TEST(LocalizedRequests, NamesAndLists) {
  // Both requests start zeroed; the second keeps its empty name and is the invalid one.
  QZLocalizedRequestStruct requests[2] = {};
  std::strcpy(requests[0].name, "Form");
  EXPECT_EQ(ValidateQZLocalizedRequestStruct(&requests[0]), 0);
  EXPECT_EQ(ValidateQZLocalizedRequestStruct(&requests[1]), 165);
  // The list borrows the local array, so it is not released.
  QZLocalizedRequestList list = {2, requests};
  // One unnamed request spoils the list. Lowering the count to 1 hides it and the same array
  // passes.
  EXPECT_EQ(ValidateQZLocalizedRequestList(&list), 165);
  list.numItems = 1;
  EXPECT_EQ(ValidateQZLocalizedRequestList(&list), 0);
  list.numItems = 0;
  // An empty list is refused with the same code as a null one.
  EXPECT_EQ(ValidateQZLocalizedRequestList(&list), 122);
  EXPECT_EQ(ValidateQZLocalizedRequestList(nullptr), 122);
}

}  // namespace
