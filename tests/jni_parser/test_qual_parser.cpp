/*
 * The bridge's qualification parser: tables of (text, mode) with the tree
 * or the error and its offset each must give, names resolved through the
 * call-backs, and the bounds on nesting.
 */
#include <string>

#include "jni_parser_test_support.h"
#include "base/qz_alloc.h"
#include "parser/parser_messages.h"
#include "small_stack.h"

namespace {

using qztest::ParseText;

// Each test gets a fresh parser context and two fresh field lists, handed to the parser as its
// local and remote list arguments. The remote list holds Query Field and lacks a field named a, so
// a result shows which list a name was looked up in: in mode 0, $Query Field$ resolves and $a$
// gives error 1587.
class JniQualParse : public ::testing::Test {
 protected:
  void SetUp() override {
    local_ = qztest::MakeFields(qztest::StandardFields());
    remote_ = qztest::MakeFields({{536870913, QZ_DATA_TYPE_CHAR, "Query Field", {}, {}},
                                  {30, QZ_DATA_TYPE_DATE, "Due", {}, {}},
                                  {40, QZ_DATA_TYPE_INTEGER, "Remote Count", {}, {}}});
  }
  // The fixture owns both lists. Parses only read them, which is why one pair can serve a whole
  // table of texts and is released once, after the test body.
  void TearDown() override {
    qz::jni::FreeQZQueryFieldList(local_, true);
    qz::jni::FreeQZQueryFieldList(remote_, true);
  }
  // Makes a parser context current, without which a parse returns kErrNoContext. The time zone and
  // the call-backs are also set through it, and since it is built anew for each test, such changes
  // do not reach the next one.
  qztest::ContextScope scope_;
  // Resolves names in single quotes, and $name$ as well in modes 2 and 3.
  qz::jni::QZQueryFieldList *local_ = nullptr;
  qz::jni::QZQueryFieldList *remote_ = nullptr;
};

// One parse and its result as text. In the notation f20 is field 20, cs30 a $name$ reference to
// field 30, tr7 and db20 transaction and database values, sh2.1 the USER part of status 2, and
// cur12.4.EUR part 4 of currency field 12 with its code. A failed parse reads "error N at offset".
struct Case {
  const char *text;
  QZULong32 mode;
  const char *expected;
};

TEST_F(JniQualParse, TextsGiveTheirTreesOrErrors) {
  // The same text may stand under several modes with different results. Offsets count the
  // characters read: in 'a' = 1 AND the operand is missing after 11 characters, and 'nosuch' fails
  // at 8, just past its closing quote. The field of a comparison decides how a quoted text is
  // converted: "10:30 PM" beside the time-of-day field Alarm becomes 22 * 3600 + 30 * 60 = 81000,
  // while a text that cannot be converted, such as "no date", stays text.
  const Case cases[] = {
      {"", 0, ""},
      {" \t\r\n", 0, ""},
      /* Precedence and associativity of the condition operators. */
      {"'a' = 1 AND 'b' = 2 OR 'c' = 3", 0, "OR(AND(f20 = 1, f21 = 2), f22 = 3)"},
      {"'a' = 1 OR 'b' = 2 AND 'c' = 3", 0, "OR(f20 = 1, AND(f21 = 2, f22 = 3))"},
      {"NOT 'a' = 1 AND 'b' = 2", 0, "AND(NOT(f20 = 1), f21 = 2)"},
      {"'a' = 1 AND 'b' = 2 AND 'c' = 3", 0, "AND(AND(f20 = 1, f21 = 2), f22 = 3)"},
      {"'a' = 1 OR 'b' = 2 OR 'c' = 3", 0, "OR(OR(f20 = 1, f21 = 2), f22 = 3)"},
      {"'a' = 1 AND NOT 'b' = 2 AND 'c' = 3", 0, "AND(AND(f20 = 1, NOT(f21 = 2)), f22 = 3)"},
      {"'a' = 1 && 'b' = 2 || !('c' = 3)", 0, "OR(AND(f20 = 1, f21 = 2), NOT(f22 = 3))"},
      {"'a' = 1 and ('b' = 2 or 'c' = 3)", 0, "AND(f20 = 1, OR(f21 = 2, f22 = 3))"},
      {"NOT NOT 'a' = 1", 0, "NOT(NOT(f20 = 1))"},
      {"NOT", 0, "NOT()"},
      {"(('a' = 1))", 0, "f20 = 1"},
      /* Relational operators. */
      {"'a' == 1 OR 'a' != 2 OR 'a' <> 3 OR 'a' < 4 OR 'a' <= 5 OR 'a' > 6 OR 'a' >= 7", 0,
       "OR(OR(OR(OR(OR(OR(f20 = 1, f20 != 2), f20 != 3), f20 < 4), f20 <= 5), f20 > 6), f20 >= 7)"},
      {"'Short Description' like \"%x%\"", 0, "f8 LIKE \"%x%\""},
      /* Arithmetic: left to right, * / % before + -, unary minus first. */
      {"('a' + 'b') * 2 > 5", 0, "((f20 + f21) * 2) > 5"},
      {"'a' = 5 + -3", 0, "f20 = (5 + neg(3))"},
      {"'a' = 'b' + 'c' / 'd' / 2", 0, "f20 = (f21 + ((f22 / f23) / 2))"},
      {"'a' = 'b' % 'c' % 2", 0, "f20 = ((f21 % f22) % 2)"},
      {"'a' = 1 - 2 - 3", 0, "f20 = ((1 - 2) - 3)"},
      {"'a' = 2 * (3 + 4)", 0, "f20 = (2 * (3 + 4))"},
      {"'a' = -3 * 2", 0, "f20 = (neg(3) * 2)"},
      {"'a' = - -3", 0, "f20 = neg(neg(3))"},
      {"(('a' + 1) * 2) = 5 AND 'b' = 1", 0, "AND(((f20 + 1) * 2) = 5, f21 = 1)"},
      {"'b' = 1 AND ('a') = 2 OR 'c' = 3", 0, "OR(AND(f21 = 1, f20 = 2), f22 = 3)"},
      /* Operator words only as whole words; names that begin with them. */
      {"ORDER = \"x\" AND Notes LIKE \"%y%\"", 0, "AND(f27 = \"x\", f28 LIKE \"%y%\")"},
      {"'ORDER' = 'Notes' OR NOT ORDER = NULL", 0, "OR(f27 = f28, NOT(f27 = null))"},
      /* Numbers: a letter and digits is a name; 5-3 is one word, no number. */
      {"x1 = 5", 0, "f29 = 5"},
      {"'a' = 5-3", 0, "error 1587 at 9"},
      {"'a' = 1,234", 0, "f20 = 1234"},
      {"'a' = 1.5", 0, "f20 = dec1.5"},
      {"'a' = 3000000000", 0, "f20 = dec3000000000"},
      {"'a' = 2147483647", 0, "f20 = 2147483647"},
      {"'a' = 2147483648", 0, "error 1592 at 7"},
      {"'a' = 1.2.3", 0, "error 8735 at 7"},
      /* Texts and keywords. */
      {"'Short Description' = \"say \"\"hi\"\"\"", 0, "f8 = \"say \"hi\"\""},
      {"'Short Description' = \"open", 0, "error 1580 at 27"},
      {"'a' = $USER$ OR 'a' = $-2$ OR 'a' = $NULL$ OR 'a' = $--1$ OR 'a' = NULL", 0,
       "OR(OR(OR(OR(f20 = kw1, f20 = kw2), f20 = null), f20 = null), f20 = null)"},
      {"'Create Date' > $DATE$", 0, "f3 > kw4"},
      {"XPATH(/a/b) = 1", 0, "error 2350 at 11"},
      /* Errors and where reading stopped. */
      {"'a' = 1 AND", 0, "error 1582 at 11"},
      {"'a' = 1 OR OR 'b' = 2", 0, "error 1584 at 13"},
      {"'a' 5", 0, "error 1583 at 3"},
      {"(('a' = 1)", 0, "error 1586 at 10"},
      {"'a' = (1 + 2", 0, "error 1586 at 12"},
      {"'a' = 1)", 0, "error 1582 at 7"},
      {"'a' = 1 'b' = 2", 0, "error 1582 at 7"},
      {"'nosuch' = 1", 0, "error 1587 at 8"},
      {"'a' = )", 0, "error 1584 at 7"},
      /* Field ids, in the list or not. */
      {"'8' = 'Short Description'", 0, "f8 = f8"},
      {"'99999' = 1", 0, "f99999 = 1"},
      /* Prefixes of the transaction and database values: mode 2 only. */
      {"'TR.Status' = 1", 0, "error 1581 at 11"},
      {"'TR.Status' = 1", 2, "tr7 = enum1"},
      {"'DB.a' = 'a'", 2, "db20 = cs20"},
      /* $name$: remote list in modes 0, 1, 4; local list in modes 2, 3. */
      {"$Query Field$ = 'a'", 0, "cs536870913 = f20"},
      {"$a$ = 1", 0, "error 1587 at 3"},
      {"$a$ = 1", 2, "cs20 = 1"},
      {"$a$ = 1", 3, "cs20 = 1"},
      {"$Due$ = \"Jan 5, 2004\"", 0, "cs30 = date2453010"},
      {"$Due$ = \"Jan 5, 2004\"", 4, "cs30 = \"Jan 5, 2004\""},
      {"'Due' = \"Jan 5, 2004\"", 4, "f30 = date2453010"},
      {"'Due' = \"Jan 5, 2004\"", 7, "f30 = date2453010"},
      /* EXTERNAL. */
      {"EXTERNAL($Query Field$)", 0, "EXTERNAL(536870913)"},
      {"EXTERNAL ($Query Field$)", 0, "error 1581 at 8"},
      {"EXTERNAL($Query Field$ )", 0, "error 1581 at 22"},
      {"EXTERNAL('Query Field')", 0, "error 1581 at 22"},
      {"EXTERNAL('Query Field')", 1, "EXTERNAL(536870913)"},
      {"EXTERNAL($TR.Query Field$)", 0, "EXTERNAL(536870913)"},
      {"EXTERNAL($TR.Query Field$)", 2, "error 1581 at 25"},
      {"EXTERNAL($999$)", 0, "error 1587 at 14"},
      {"EXTERNAL($999$)", 4, "EXTERNAL(999)"},
      {"EXTERNAL($40$) AND 'a' = 1", 0, "AND(EXTERNAL(40), f20 = 1)"},
      /* Status history. */
      {"'Status-History.Fixed.TIME' > $TIMESTAMP$", 0, "sh2.2 > kw2"},
      {"'Status-History . Assigned . user' = \"Joe\"", 0, "sh1.1 = \"Joe\""},
      {"'15.3.2' > 0", 0, "sh3.2 > 0"},
      {"'Status-History.Nope.USER' = 1", 0, "error 1588 at 26"},
      {"'Status-History.Fixed.WHO' = 1", 0, "error 1584 at 26"},
      /* Currency parts. */
      {"'Cost.TYPE' = \"USD\"", 0, "cur12.2 = \"USD\""},
      {"'Cost.EUR' = 5", 0, "cur12.4.EUR = 5"},
      {"'Cost.VALUE' > \"12.50\"", 0, "cur12.1 > dec12.50"},
      {"'12.3' > 0", 0, "cur12.3 > 0"},
      {"'Cost' = \"12.50 USD\"", 0, "cur12.0 = cur(12.50 USD)"},
      {"'Cost' = \"12.50 US\"", 0, "cur12.0 = \"12.50 US\""},
      {"'Cost' = \"none\"", 0, "cur12.0 = null"},
      {"$Cost$ = 1", 3, "cscur12.0 = 1"},
      {"'TR.Cost.TYPE' = \"EUR\"", 2, "trcur12.2 = \"EUR\""},
      /* Enumerations. */
      {"'Status' = \"Fixed\"", 0, "f7 = enum2"},
      {"\"New\" != 'Status'", 0, "enum0 != f7"},
      {"'Status' = 1", 0, "f7 = enum1"},
      {"'Status' = \"2\"", 0, "f7 = enum2"},
      {"'Status' = \"7\"", 0, "error 1588 at 14"},
      {"'Status' = \"Nope\"", 0, "error 1588 at 17"},
      {"'Priority' = \"High\"", 0, "f32 = enum20"},
      {"'Priority' = \"20\"", 0, "f32 = enum20"},
      {"'Priority' = \"15\"", 0, "error 1588 at 17"},
      /* Time, date and time of day (the context's zone is UTC). */
      {"'Create Date' > \"Jan 5, 2004, 10:30:00 PM\"", 0, "f3 > time1073341800"},
      {"'Create Date' > \"\"", 0, "f3 > 0"},
      {"'Create Date' > \"no date\"", 0, "f3 > \"no date\""},
      {"'Alarm' < \"10:30 PM\"", 0, "f31 < tod81000"},
  };
  // EXPECT rather than ASSERT lets the remaining rows run after a mismatch. The mode is part of
  // the message because the text alone does not identify a row.
  for (const Case &c : cases) {
    EXPECT_EQ(ParseText(c.text, c.mode, local_, remote_), c.expected) << c.text << " [mode " << c.mode << "]";
  }
}

TEST_F(JniQualParse, NumbersFollowTheCallersLocaleNotTheProcesses) {
  // In de_DE the point groups and the comma is the decimal separator, inside a quoted amount as
  // well as in a bare number. The tree holds the number with a point and no grouping, whatever the
  // locale.
  EXPECT_EQ(ParseText("'Cost' = \"1.234,50 EUR\"", 0, local_, remote_, "de_DE"), "cur12.0 = cur(1234.50 EUR)");
  EXPECT_EQ(ParseText("'a' = 1.234,5", 0, local_, remote_, "de_DE"), "f20 = dec1234.5");
  // An unknown locale is read with a decimal point and a grouping comma, so the comma drops out
  // and 1.234,5 becomes 1.2345 instead of 1234.5.
  EXPECT_EQ(ParseText("'a' = 1.234,5", 0, local_, remote_, "no_SUCH"), "f20 = dec1.2345");
  // The unusual letter case of the locale name does not matter: the comma is still read as the
  // decimal separator.
  EXPECT_EQ(ParseText("'a' = 1,5", 0, local_, remote_, "FR_fr"), "f20 = dec1.5");
}

TEST_F(JniQualParse, NullTextAndMissingContext) {
  QZQualifierStruct q{};
  // The start value -1 is no valid offset, so the checks can tell an offset the parser wrote from
  // one it left alone.
  int offset = -1;
  // A null text counts as an empty qualification: the call succeeds, the operation is 0 and the
  // offset is set to 0.
  EXPECT_EQ(0, qz::jni::LoadConstructedQueryQualifier("en_US", nullptr, &q, &offset, local_, remote_, 0));
  EXPECT_EQ(0u, q.operation);
  EXPECT_EQ(0, offset);
  qz::jni::SetCurrentParserContext(nullptr);
  // The call above has stored 0 here, so the marker must be set again before the next check means
  // anything.
  offset = -1;
  EXPECT_EQ(qz::jni::kErrNoContext,
            qz::jni::LoadConstructedQueryQualifier("en_US", "'a' = 1", &q, &offset, local_, remote_, 0));
  // A missing context is reported before the offset is written, so a caller must not read the
  // offset after kErrNoContext.
  EXPECT_EQ(-1, offset);
}

TEST_F(JniQualParse, SixtyFourParenthesesOpenAndNotMore) {
  // One count on each side of the limit: 64 must parse and 65 must fail.
  for (int n : {64, 65}) {
    // The offset of the error is that of the first parenthesis too many. With 65 of them from the
    // start of the text, the last one stands at offset 64.
    std::string text = std::string(n, '(') + "'a' = 1" + std::string(n, ')');
    std::string got;
    ASSERT_TRUE(qztest::RunOnSmallStack([&] {
      // The body makes its own context where the parse runs, as a parse without a current context
      // would return kErrNoContext instead of reaching the limit.
      qztest::ContextScope scope;
      got = ParseText(text.c_str(), 0, local_, remote_);
    }));
    EXPECT_EQ(got, n == 64 ? "f20 = 1" : "error 1585 at 64") << n;
    // The same limit holds for parentheses in arithmetic. The six characters before them move the
    // error to 6 + 64 = 70.
    text = "'a' = " + std::string(n, '(') + "1" + std::string(n, ')');
    // At this point the string still holds the result of the first parse, so the assertion must
    // end the test if the body did not run.
    ASSERT_TRUE(qztest::RunOnSmallStack([&] {
      qztest::ContextScope scope;
      got = ParseText(text.c_str(), 0, local_, remote_);
    }));
    EXPECT_EQ(got, n == 64 ? "f20 = 1" : "error 1585 at 70") << n;
  }
}

/* Chains of any operator are bounded by the depth of the tree they would
 * build, and refused cleanly on a Java-sized thread stack. */
TEST_F(JniQualParse, LongChainsAreRefusedBeforeTheStackRunsOut) {
  // Here n counts the first part too, so the loop appends n - 1 copies: 500 with " AND 'a' = 1"
  // gives 500 comparisons joined by 499 operators.
  auto repeat = [](const std::string &first, const std::string &more, int n, const std::string &last) {
    std::string s = first;
    for (int i = 1; i < n; ++i) s += more;
    return s + last;
  };
  struct Chain {
    std::string text;
    bool accepted;
  };
  // Binary operators group to the left, so each further one puts the tree so far one level deeper;
  // NOT and unary minus nest to the right with the same effect. The rows show that 500 terms fit
  // and 100000 do not, without fixing the exact limit.
  const Chain chains[] = {
      {repeat("'a' = 1", " AND 'a' = 1", 100000, ""), false},
      {repeat("'a' = 1", " OR 'a' = 1", 100000, ""), false},
      {repeat("NOT", " NOT", 100000, " 'a' = 1"), false},
      {repeat("'a' = 1", " + 1", 100000, ""), false},
      {repeat("'a' = 1", " / 1", 100000, ""), false},
      {repeat("'a' = -", " -", 100000, "1"), false},
      {repeat("'a' = 1", " AND 'a' = 1", 500, ""), true},
      {repeat("'a' = 1", " + 1", 500, ""), true},
  };
  for (const Chain &c : chains) {
    std::string got;
    ASSERT_TRUE(qztest::RunOnSmallStack([&] {
      qztest::ContextScope scope;
      // Zeroed first, because the release below also runs when the parse has refused the text.
      QZQualifierStruct q{};
      int offset = -1;
      int rc = qz::jni::LoadConstructedQueryQualifier("en_US", c.text.c_str(), &q, &offset, local_, remote_, 0);
      got = std::to_string(rc);
      // Releasing the tree inside the body puts its walk down an accepted chain on the small stack
      // too.
      FreeQZQualifierStruct(&q, QZ_FALSE);
    }));
    // A chain can exceed a million characters, so the message shows only its beginning.
    EXPECT_EQ(got, c.accepted ? "0" : std::to_string(qz::jni::kErrTooDeep)) << c.text.substr(0, 40);
  }
}

/* The time of a comparison is read in the context's zone. */
TEST_F(JniQualParse, TimesAreReadInTheContextsZone) {
  // 10:30 PM in New York in January is five hours behind UTC, so the time is 18000 seconds more
  // than the 1073341800 of the UTC case. The date has no zone and remains day 2453010.
  const char *text = "'Create Date' > \"Jan 5, 2004, 10:30:00 PM\" AND 'Due' = \"Jan 5, 2004\"";
  std::snprintf(scope_.context().localeInfo.timeZone, sizeof scope_.context().localeInfo.timeZone, "%s",
                "America/New_York");
  EXPECT_EQ(ParseText(text, 0, local_, remote_), "AND(f3 > time1073359800, f30 = date2453010)");
}

/* Whatever allocation fails, the parse reports it and what it built stays
 * releasable (the sanitizer checks that nothing leaks), with field lists
 * and with fields from the call-backs. */
TEST_F(JniQualParse, EveryAllocationFailureLeavesAReleasableTree) {
  // The text mixes arithmetic, a negation, NOT, a currency part, an enumeration, LIKE, EXTERNAL
  // and status history, so that the failures strike while different kinds of node are being built.
  const char *text =
      "('a' + 'b') * -2 > 5 AND NOT 'Cost.EUR' = \"12.50 EUR\" OR 'Status' = \"Fixed\" AND "
      "'Short Description' LIKE \"%x%\" OR EXTERNAL($Query Field$) OR 'Status-History.Fixed.TIME' > 0";
  qztest::FakeJava fake;
  fake.fields = local_;
  // The pass with lists must come first, since the call-backs are not taken out again. In the
  // second pass null lists send the names to them.
  for (bool callBacks : {false, true}) {
    if (callBacks) scope_.UseFake(&fake);
    const qz::jni::QZQueryFieldList *local = callBacks ? nullptr : local_;
    const qz::jni::QZQueryFieldList *remote = callBacks ? nullptr : remote_;
    // The text must parse while no allocation fails; otherwise an ordinary parse error would be
    // mistaken for a badly reported failure below.
    ASSERT_EQ(ParseText(text, 0, local, remote).rfind("error", 0), std::string::npos);
    // No upper bound is needed: n grows until the parse makes fewer than n allocations. If it
    // makes 40, the failures 1 to 40 are tried and n = 41 ends the loop.
    for (long n = 1;; ++n) {
      qz::SetAllocFailAt(n);
      QZQualifierStruct q{};
      int offset = 0;
      int rc = qz::jni::LoadConstructedQueryQualifier("en_US", text, &q, &offset, local, remote, 0);
      // The count is read while it still belongs to this parse, and the failure is switched off
      // before the release and the checks, so that these run with working allocation.
      long calls = qz::AllocCallCount();
      qz::SetAllocFailAt(0);
      FreeQZQualifierStruct(&q, QZ_FALSE);
      // The failure point was not reached, so the parse ran undisturbed and must have succeeded.
      if (calls < n) {
        EXPECT_EQ(rc, 0);
        break;
      }
      EXPECT_TRUE(rc == qz::jni::kErrNoMemoryNode || rc == qz::jni::kErrNoMemory)
          << "failure " << n << ": " << rc << (callBacks ? " (call-backs)" : "");
    }
  }
}

/* Without field lists every name goes to the call-backs; the fields they
 * hand over are released by the parser. */
TEST_F(JniQualParse, NamesResolveThroughTheCallBacks) {
  qztest::FakeJava fake;
  fake.fields = local_;
  // The key joins the field id and the alias. The value 4 must turn up both in a comparison with
  // Status and in a Status-History reference.
  fake.aliases["7:Reopened"] = 4;
  scope_.UseFake(&fake);
  // Unlike with lists, where the unlisted '99999' is accepted as a field id, an id unknown to the
  // call-backs is an error: '12345' fails at 7, after its closing quote.
  const Case cases[] = {
      {"'a' = 1", 0, "f20 = 1"},
      {"'Status' = \"Fixed\"", 0, "f7 = enum2"},
      {"'Status' = \"Reopened\"", 0, "f7 = enum4"},
      {"'Status-History.Fixed.USER' = \"Joe\"", 0, "sh2.1 = \"Joe\""},
      {"'Status-History.Reopened.TIME' > 0", 0, "sh4.2 > 0"},
      {"'Cost.VALUE' > 5", 0, "cur12.1 > 5"},
      {"'Cost' = 5", 0, "cur12.0 = 5"},
      {"'8' = 1", 0, "f8 = 1"},
      {"'nosuch' = 1", 0, "error 1587 at 8"},
      {"'12345' = 1", 0, "error 1587 at 7"},
      {"EXTERNAL($Query Field$)", 0, "EXTERNAL(536870913)"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(ParseText(c.text, c.mode, nullptr, nullptr), c.expected) << c.text;
  }
  ASSERT_FALSE(fake.asked.empty());
  // Names are asked for without their quotes or dollar signs. The number tells the two kinds
  // apart: 1 for 'a' and, below, 2 for $a$ in mode 0.
  EXPECT_EQ(fake.asked.front(), std::make_pair(std::string("a"), 1));
  // Emptied so that the first entry belongs to the next parse, whose result is not looked at.
  fake.asked.clear();
  ParseText("$a$ = 1", 0, nullptr, nullptr);
  EXPECT_EQ(fake.asked.front(), std::make_pair(std::string("a"), 2));
}

}  // namespace
