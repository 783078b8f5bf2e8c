/*
 * Character-menu expansion, locally: SQL rows to a menu tree with pruning,
 * unknown menu types and client menu files. The expansions that call the
 * server run end to end against the stand-in
 * (tests/server/test_runtime_menu_expand.cpp); the scrambled password of
 * protocol 7 and the query menu read entry by entry still answer from the
 * canned fake of the calls.
 */
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"
#include "fake_api_calls.h"
#include "menu_test_support.h"
#include "runtime/conv.h"
#include "runtime/client/menu_expand.h"
#include "runtime/status_list.h"
#include "status_test_support.h"
#include "base/qz_alloc.h"
#include "support/alloc_walk.h"
#include "support/borrowed_values.h"

using qz::crypto::BuildCryptoKey;
using qz::crypto::FreeCryptoKey;
using qz::crypto::GetScramblerSeedText;

namespace {

using qztest::Show;
using qzt::CharOf;
using qzt::IntOf;

/* Rows as the fake would hand them: a deep copy owned by the test. */
struct Rows {
  // The vectors stay with the caller; the list receives its own copies, so a value may point at
  // locals or string literals and still be released through the destructor.
  explicit Rows(const std::vector<std::vector<QZValueStruct>> &rows) {
    list.numItems = static_cast<QZULong32>(rows.size());
    // One spare zeroed element makes the block non-null even for a test without rows.
    list.valueListList = static_cast<QZValueList *>(std::calloc(rows.size() + 1, sizeof(QZValueList)));
    for (size_t r = 0; r < rows.size(); ++r) {
      // This header borrows the vector's storage, with const cast away just to fit the struct. It
      // is the source of the copy and is not freed itself.
      QZValueList row = {static_cast<QZULong32>(rows[r].size()), const_cast<QZValueStruct *>(rows[r].data())};
      CopyQZValueList(&list.valueListList[r], &row);
    }
  }
  // The 0 keeps the list struct itself, which is a member and not a heap block; what it points to
  // is released.
  ~Rows() { FreeQZValueListList(&list, 0); }
  QZValueListList list{};
};

/* ---- SQL rows to a menu tree ---- */

class SqlRows : public ::testing::Test {
 protected:
  // The injected failure is switched off first, so a test that stops in the middle of an
  // allocation walk cannot make later tests run out of memory.
  void TearDown() override {
    qz::SetAllocFailAt(0);
    FreeQZCharMenuStruct(&menu_, 0);
  }
  // Converts the rows and returns the tree as text. The menu of an earlier call is released first,
  // so a test can call this several times with other columns.
  std::string Build(const Rows &rows, std::vector<QZLong32> labels, QZLong32 value, int expected = 0) {
    // The converter reads label columns up to the first 0, so short lists are padded: {1} becomes
    // {1, 0, 0, 0, 0}.
    labels.resize(5, 0);
    FreeQZCharMenuStruct(&menu_, 0);
    EXPECT_EQ(ConvertValueListListToMenu(&rows.list, labels.data(), value, &menu_), expected);
    return Show(menu_);
  }
  QZCharMenuStruct menu_{};
};

TEST_F(SqlRows, LabelColumnsGiveLevels) {
  Rows rows({{CharOf("x"), IntOf(1)}, {CharOf("x"), IntOf(2)}, {CharOf("y"), IntOf(3)}});
  // Columns count from 1: the label comes from column 1 and the value from column 2. With one
  // level, x appears twice because its values differ.
  EXPECT_EQ(Build(rows, {1}, 2), "[x=1 x=2 y=3]");
  // Column 1 forms the upper level, so the two x rows share a sub-menu. Column 2 supplies both
  // label and value below it, hence 1=1 and 2=2.
  EXPECT_EQ(Build(rows, {1, 2}, 2), "[x[1=1 2=2] y[3=3]]");
  EXPECT_EQ(Build(rows, {2, 0, 1}, 1), "[1=x 2=x 3=y]");  /* levels end at the first 0 */
}

TEST_F(SqlRows, RepeatsAreDroppedAndOnlyNeighboursGroup) {
  Rows rows({{CharOf("x"), IntOf(1)}, {CharOf("x"), IntOf(1)}, {CharOf("y"), IntOf(2)}, {CharOf("x"), IntOf(3)},
             {CharOf("y"), IntOf(2)}});
  // On a single level a repeated pair is dropped even when it is not adjacent: the last row, y
  // with 2, repeats the third although x with 3 lies between. That x stays because its value is
  // new.
  EXPECT_EQ(Build(rows, {1}, 2), "[x=1 y=2 x=3]");
  // With two levels a row joins the sub-menu of the row before it or opens a new one. The later x
  // and y therefore get second sub-menus, and 2=2 appears again because it now sits in a different
  // one.
  EXPECT_EQ(Build(rows, {1, 2}, 2), "[x[1=1] y[2=2] x[3=3] y[2=2]]");
}

TEST_F(SqlRows, EmptyLastLabelsArePruned) {
  /* Column 9 lies beyond the rows: the last level's labels are empty, so
   * one-value sub-menus collapse into their holder. */
  Rows rows({{CharOf("x"), IntOf(1)}, {CharOf("x"), IntOf(2)}, {CharOf("y"), IntOf(3)}});
  // x holds two values and must stay a sub-menu, even with empty labels. y holds one, so its
  // sub-menu goes and y takes the value 3 itself.
  EXPECT_EQ(Build(rows, {1, 9}, 2), "[x[=1 =2] y=3]");
}

TEST_F(SqlRows, ColumnTextsByDataType) {
  // The variable called null keeps its all-zero state, and the expected text for it is empty.
  QZValueStruct real{}, null{}, currency{}, decimal{}, enumeration{}, bytes{};
  real.dataType = QZ_DATA_TYPE_REAL;
  real.u.realVal = 2.5;
  QZCurrencyStruct amount{};
  amount.value = const_cast<char *>("12.50");
  std::strcpy(amount.currencyCode, "EUR");
  currency.dataType = QZ_DATA_TYPE_CURRENCY;
  // The value points at a local struct, which works because Rows copies it before the conversion
  // and later frees the copy.
  currency.u.currencyVal = &amount;
  decimal.dataType = QZ_DATA_TYPE_DECIMAL;
  decimal.u.decimalVal = const_cast<char *>("3.1400");
  enumeration.dataType = QZ_DATA_TYPE_ENUM;
  enumeration.u.enumVal = 4;
  QZByteList byteList{};
  bytes.dataType = QZ_DATA_TYPE_BYTES;
  bytes.u.byteListVal = &byteList;
  Rows rows({{CharOf("r"), real}, {CharOf("n"), null}, {CharOf("c"), currency}, {CharOf("d"), decimal},
             {CharOf("e"), enumeration}, {CharOf("b"), bytes}});
  // Currency gives amount, blank and code; the decimal keeps its text with the trailing zeros; the
  // enumeration gives its number, since no names are at hand; the empty byte list gives an empty
  // value.
  EXPECT_EQ(Build(rows, {1}, 2), "[r=2.5 n= c=12.50 EUR d=3.1400 e=4 b=]");
}

TEST_F(SqlRows, DateAndTimeColumns) {
  // The texts of date and time columns follow these two environment variables, so they are pinned
  // here to make the expected tree independent of the machine.
  setenv("QZDATEONLY", "%Y-%m-%d", 1);
  setenv("QZTIMEONLY", "%H:%M:%S", 1);
  QZValueStruct date{}, timeOfDay{};
  date.dataType = QZ_DATA_TYPE_DATE;
  date.u.dateVal = 2451545;  /* 1 January 2000 */
  timeOfDay.dataType = QZ_DATA_TYPE_TIMEOFDAY;
  // 10800 + 240 + 5 = 11045 seconds since midnight, which reads as 03:04:05.
  timeOfDay.u.timeOfDayVal = 3 * 3600 + 4 * 60 + 5;
  Rows rows({{CharOf("d"), date}, {CharOf("t"), timeOfDay}});
  EXPECT_EQ(Build(rows, {1}, 2), "[d=2000-01-01 t=03:04:05]");
  // The process environment outlives the test. The check above is an EXPECT, so a mismatch still
  // reaches this clean-up.
  unsetenv("QZDATEONLY");
  unsetenv("QZTIMEONLY");
}

TEST_F(SqlRows, NoRowsAndNoMemory) {
  Rows none({});
  // No rows is not an error: the result is 0 and the menu has type none.
  EXPECT_EQ(Build(none, {1}, 2), "none");
  Rows rows({{CharOf("x"), IntOf(1)}, {CharOf("y"), IntOf(2)}, {CharOf("z"), IntOf(3)}});
  // This call bypasses Build, so the label list is padded to five entries by hand.
  std::vector<QZLong32> labels = {1, 2, 0, 0, 0};
  qzt::WalkAllocationFailures([&](long) {
    int rc = ConvertValueListListToMenu(&rows.list, labels.data(), 2, &menu_);
    // True ends the walk, because the conversion got through; false asks for another round with a
    // different allocation failing.
    if (rc == 0) return true;
    EXPECT_EQ(rc, 154);
    // Nothing is released between rounds, so a failed conversion must free its partial tree and
    // leave type none, or the next round would write over live pointers.
    EXPECT_EQ(menu_.menuType, static_cast<QZULong32>(QZ_CHAR_MENU_NONE));
    return false;
  });
  // The tree comes from the round that succeeded, and shows that the failed rounds left nothing
  // behind in it.
  EXPECT_EQ(Show(menu_), "[x[1=1] y[2=2] z[3=3]]");
}

/* ---- expansion through the API calls ---- */

class Expand : public qztest::SessionFixture {
 protected:
  void SetUp() override {
    qztest::SessionFixture::SetUp();
    // Clears canned answers and recorded calls, which are shared by the tests; without it a result
    // set for one test would steer the next.
    qztest::ResetFake();
    std::strcpy(control_.server, "main");
    std::strcpy(control_.password, "pw");
    // A nonzero value, so that a call made with cache id 0 can be told from one that passes on the
    // caller's.
    control_.cacheId = 77;
  }
  void TearDown() override {
    FreeQZCharMenuStruct(&menu_, 0);
    FreeQZStatusList(&status_, 0);
    qztest::SessionFixture::TearDown();
  }
  /* A current connection of the session with that protocol version. */
  ConnectionStruct *Connect(QZULong32 version) {
    auto *c = static_cast<ConnectionStruct *>(std::calloc(1, sizeof(ConnectionStruct)));
    c->protocolVersion = version;
    // Pushed at the head of the list with index 1 and made current under the same index, so that
    // the session finds this protocol version when it looks up its connection.
    c->next = session_->connectionLists[1];
    session_->connectionLists[1] = c;
    session_->currentConnections[1] = c;
    session_->callServerCode = 1;
    return c;
  }
  // Sets up a fresh SQL menu. An expansion replaces the menu in place, so this has to run again
  // before each further expansion.
  void SqlMenu(const std::string &command, const char *server = "") {
    FreeQZCharMenuStruct(&menu_, 0);
    // Clears what the previous tree left in the union, including the label columns after the
    // first, whose zeros end the levels.
    std::memset(&menu_, 0, sizeof menu_);
    menu_.menuType = QZ_CHAR_MENU_SQL;
    // A heap copy, because the menu owns its command and the release routine frees it.
    menu_.u.menuSQL.sqlCommand = qz::Strdup(command.c_str());
    std::strcpy(menu_.u.menuSQL.server, server);
    menu_.u.menuSQL.labelIndex[0] = 1;
    menu_.u.menuSQL.valueIndex = 2;
  }
  QZCharMenuStruct menu_{};
  QZStatusList status_{};
};

TEST_F(Expand, OldProtocolGetsTheScrambledPasswordInFront) {
  Connect(7);
  const std::string command = "select name, id from people";
  SqlMenu(command);
  ASSERT_EQ(ExpandQZCharMenuStruct(&control_, &menu_, &status_), 0);
  const std::string sent = qztest::Fake().lastSql;
  // One '+', a password field of 30 characters, then the command: 1 + 30 + 27 = 58 here. The size
  // is asserted first because the lines below cut at fixed offsets.
  ASSERT_EQ(sent.size(), 1 + 30 + command.size());
  EXPECT_EQ(sent[0], '+');
  EXPECT_EQ(sent.substr(31), command);
  char form[31];
  std::memcpy(form, sent.data() + 1, 30);
  form[30] = '\0';
  // The key derives from the command text, so the same password is scrambled differently for
  // another command. Decryption works in place, on the terminated copy.
  DecryptPassword(AccumulateAsciiForStr(command.c_str()), form);
  EXPECT_STREQ(form, "pw");

  /* Without a password the field is 30 blanks. */
  control_.password[0] = '\0';
  SqlMenu(command);
  ASSERT_EQ(ExpandQZCharMenuStruct(&control_, &menu_, &status_), 0);
  EXPECT_EQ(qztest::Fake().lastSql, "+" + std::string(30, ' ') + command);
}

TEST_F(Expand, UnknownMenuTypeIsRefused) {
  menu_.menuType = 7;
  EXPECT_EQ(ExpandQZCharMenuStruct(&control_, &menu_, &status_), 2);
  // A refused menu is turned into type none, so the release in TearDown does not interpret the
  // union by an unknown type.
  EXPECT_EQ(menu_.menuType, static_cast<QZULong32>(QZ_CHAR_MENU_NONE));
  EXPECT_EQ(qztest::Describe(status_), "2:206");
}

/* ---- file menus ---- */

class FileMenu : public Expand {
 protected:
  void FileMenuOf(QZULong32 location, const std::string &name) {
    FreeQZCharMenuStruct(&menu_, 0);
    std::memset(&menu_, 0, sizeof menu_);
    menu_.menuType = QZ_CHAR_MENU_FILE;
    menu_.u.menuFile.fileLocation = location;
    // As with the SQL command, the menu owns the name, so a literal or local array must be copied.
    menu_.u.menuFile.filename = qz::Strdup(name.c_str());
  }
};

TEST_F(FileMenu, ClientFiles) {
  char pattern[] = "/tmp/qz_filemenu_XXXXXX";
  // mkstemp replaces the X characters in the array, which must therefore be writable and from here
  // on holds the real path.
  int fd = mkstemp(pattern);
  ASSERT_GE(fd, 0);
  const char content[] = "A\\a\n\tB\nC\\c\n";
  // The -1 leaves out the terminating zero, which is not part of the file text.
  ASSERT_EQ(write(fd, content, sizeof content - 1), static_cast<ssize_t>(sizeof content - 1));
  close(fd);
  FileMenuOf(QZ_MENU_FILE_CLIENT, pattern);
  EXPECT_EQ(ExpandQZCharMenuStruct(&control_, &menu_, &status_), 0);
  // A loses its value a because a deeper line follows and makes it a sub-menu. B has no backslash,
  // so its label serves as its value.
  EXPECT_EQ(Show(menu_), "[A[B=B] C=c]");
  std::remove(pattern);

  FileMenuOf(QZ_MENU_FILE_CLIENT, "/nonexistent/qz/menu");
  EXPECT_EQ(ExpandQZCharMenuStruct(&control_, &menu_, &status_), 2);
  // Asserted, since the next line reads the first status item.
  ASSERT_EQ(qztest::Describe(status_), "2:67");
  EXPECT_NE(std::string(status_.statusList[0].appendedText).find("/nonexistent/qz/menu"), std::string::npos);
  EXPECT_EQ(menu_.menuType, static_cast<QZULong32>(QZ_CHAR_MENU_NONE));

  QZControlStruct noSession{};
  FileMenuOf(QZ_MENU_FILE_CLIENT, "x");
  // A control without a session gives 3, distinct from the 2 of a file that cannot be read.
  EXPECT_EQ(ExpandQZCharMenuFileStruct(&noSession, &menu_, &status_), 3);
}

/* ---- query menus expanded on the client ---- */

TEST_F(Expand, ClientQueryMenuReadsEachEntry) {
  // Each entry is an id with its field values; field 8 holds the label and field 1 the value,
  // matching labelField and valueField below.
  qztest::Fake().entries = {
      {"000001", {{8, CharOf("Beta")}, {1, IntOf(11)}}},
      {"000002", {{8, CharOf("Alpha")}, {1, IntOf(12)}}},
      {"000003", {{8, CharOf("Beta")}, {1, IntOf(11)}}},  /* repeats the first */
  };
  menu_.menuType = QZ_CHAR_MENU_QUERY;
  std::strcpy(menu_.u.menuQuery.schema, "People");
  std::strcpy(menu_.u.menuQuery.server, "qserver");
  menu_.u.menuQuery.labelField[0] = 8;
  menu_.u.menuQuery.valueField = 1;
  menu_.u.menuQuery.sortOnLabel = 1;
  /* Another server receives the caller's credentials only when allowed. */
  EXPECT_EQ(ExpandQZCharMenuQueryStruct(&control_, &menu_, &status_), 2);
  ASSERT_GE(status_.numItems, 1u);
  EXPECT_EQ(status_.statusList[0].messageNum, 9101);
  // The refusal comes before any call goes out, so no server has seen the credentials.
  EXPECT_TRUE(qztest::Fake().servers.empty());
  FreeQZStatusList(&status_, 0);
  // Naming the server in the session's redirect list is what lets the same menu through.
  std::strcpy(session_->redirectServers, "qserver");
  EXPECT_EQ(ExpandQZCharMenuQueryStruct(&control_, &menu_, &status_), 0);
  // The third entry repeats label and value of the first and is dropped. Beta stays in front
  // because the fake answers in stored order; the sort is checked below as a request.
  EXPECT_EQ(Show(menu_), "[Beta=11 Alpha=12]");
  EXPECT_TRUE(qztest::Fake().lastSortGiven);
  EXPECT_EQ(qztest::Fake().lastSort.fieldId, 8u);
  EXPECT_EQ(qztest::Fake().lastSort.sortOrder, static_cast<QZULong32>(QZ_SORT_ASCENDING));
  EXPECT_EQ(qztest::Fake().servers[0], "qserver");
  // The caller's 77 is not passed to the other server.
  EXPECT_EQ(qztest::Fake().cacheIds[0], 0);

  /* An entry read that fails ends it with a menu of type none. */
  FreeQZCharMenuStruct(&menu_, 0);
  menu_.menuType = QZ_CHAR_MENU_QUERY;
  std::strcpy(menu_.u.menuQuery.schema, "People");
  qztest::Fake().results["QZGetEntry"] = 2;
  EXPECT_EQ(ExpandQZCharMenuQueryStruct(&control_, &menu_, &status_), 2);
  EXPECT_EQ(menu_.menuType, static_cast<QZULong32>(QZ_CHAR_MENU_NONE));

  /* No entries: none, and 0. */
  qztest::Fake().entries.clear();
  menu_.menuType = QZ_CHAR_MENU_QUERY;
  std::memset(&menu_.u.menuQuery, 0, sizeof menu_.u.menuQuery);
  // The canned failure of QZGetEntry is still set, yet the result is 0: without entries there is
  // nothing to read.
  EXPECT_EQ(ExpandQZCharMenuQueryStruct(&control_, &menu_, &status_), 0);
  EXPECT_EQ(menu_.menuType, static_cast<QZULong32>(QZ_CHAR_MENU_NONE));
}

}  // namespace
