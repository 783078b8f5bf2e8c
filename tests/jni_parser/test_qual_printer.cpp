/*
 * The printer of qualifications and assignments: texts read by the parser
 * and printed back (two passes, ids then names), a property check that
 * printing and parsing again gives the same tree over seeded random
 * qualifications, assignments built by hand, and the failure paths.
 */
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/qz_alloc.h"
#include "jni_parser_test_support.h"
#include "parser/parser_messages.h"
#include "parser/qual_printer.h"

namespace {

using namespace qz::jni;

class JniQualPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<qztest::JField> fields = qztest::StandardFields();
    fields.push_back({40, QZ_DATA_TYPE_CHAR, "It's", {}, {}});
    fields.push_back({41, QZ_DATA_TYPE_CHAR, "Pay$Day", {}, {}});
    fields.push_back({42, QZ_DATA_TYPE_REAL, "Ratio", {}, {}});
    fields.push_back({44, QZ_DATA_TYPE_DECIMAL, "Amount", {}, {}});
    local_ = qztest::MakeFields(fields);
    remote_ = qztest::MakeFields({{536870913, QZ_DATA_TYPE_CHAR, "Query Field", {}, {}},
                                  {20, QZ_DATA_TYPE_INTEGER, "a", {}, {}},
                                  {40, QZ_DATA_TYPE_INTEGER, "Remote Count", {}, {}}});
    std::snprintf(localisation_.locale, sizeof localisation_.locale, "%s", "en_US");
  }
  void TearDown() override {
    FreeQZQueryFieldList(local_, true);
    FreeQZQueryFieldList(remote_, true);
  }

  /* Parses `text` and prints the tree back with names: the text, or
   * "error N". */
  std::string RoundText(const char *text, QZULong32 mode, bool external = false,
                        QZQualifierStruct *parsed = nullptr, QZULong32 printMode = 99) {
    QZQualifierStruct q{};
    int offset = 0;
    int rc = LoadConstructedQueryQualifier("en_US", text, &q, &offset, local_, remote_, mode);
    if (rc != 0) return "parse error " + std::to_string(rc);
    std::string out = Print(&q, printMode == 99 ? mode : printMode, external);
    if (parsed != nullptr) *parsed = q;
    else FreeQZQualifierStruct(&q, QZ_FALSE);
    return out;
  }

  /* Parses `text` in `locale`, prints it there and parses the print: the
   * print, then the tree of each parse (or its error). */
  std::vector<std::string> InLocale(const char *locale, const char *text) {
    std::snprintf(localisation_.locale, sizeof localisation_.locale, "%s", locale);
    std::vector<std::string> out;
    QZQualifierStruct q{};
    int offset = 0;
    int rc = LoadConstructedQueryQualifier(locale, text, &q, &offset, local_, remote_, 0);
    std::string tree = rc == 0 ? qztest::ShowBridgeQualifier(&q) : "error " + std::to_string(rc);
    out.push_back(rc == 0 ? Print(&q, 0) : tree);
    out.push_back(tree);
    out.push_back(qztest::ParseText(out[0].c_str(), 0, local_, remote_, locale));
    FreeQZQualifierStruct(&q, QZ_FALSE);
    std::snprintf(localisation_.locale, sizeof localisation_.locale, "%s", "en_US");
    return out;
  }

  std::string Print(const QZQualifierStruct *q, QZULong32 mode, bool external = false) {
    char *text = nullptr;
    QZULong32 capacity = 0;
    int rc = ShowQZQualifierStructExternal(&localisation_, q, &text, &capacity, local_, remote_, true, mode,
                                           external);
    std::string out = rc == 0 ? text : "error " + std::to_string(rc);
    std::free(text);
    return out;
  }

  qztest::ContextScope scope_;
  QZLocalizationInfo localisation_{};
  QZQueryFieldList *local_ = nullptr;
  QZQueryFieldList *remote_ = nullptr;
};

TEST_F(JniQualPrint, QualificationsPrintWithNames) {
  const struct {
    const char *text;
    QZULong32 mode;
    const char *want;
  } cases[] = {
      /* One operator in a chain prints flat, a change prints parentheses. */
      {"'a' = 1 AND 'b' = 2 AND 'c' = 3", 0, "( 'a' = 1) AND ( 'b' = 2) AND ( 'c' = 3)"},
      {"'a' = 1 OR 'b' = 2 AND 'c' = 3", 0, "( 'a' = 1) OR (( 'b' = 2) AND ( 'c' = 3))"},
      {"'a' = 1 AND ('b' = 2 AND 'c' = 3)", 0, "( 'a' = 1) AND (( 'b' = 2) AND ( 'c' = 3))"},
      {"NOT 'a' = 1", 0, "NOT ( 'a' = 1)"},
      /* An enumeration value prints as its alias. */
      {"'Status' = \"Fixed\"", 0, " 'Status' = \"Fixed\""},
      {"'Status' = 2", 0, " 'Status' = \"Fixed\""},
      {"'Priority' = \"High\"", 0, " 'Priority' = \"High\""},
      /* Texts double their quotes; names their single quotes. */
      {"'Short Description' LIKE \"say \"\"hi\"\"\"", 0, " 'Short Description' LIKE  \"say \"\"hi\"\"\" "},
      {"'It''s' = \"%\"", 0, " 'It''s' =  \"%\" "},
      {"'a' = $NULL$", 0, " 'a' =  $NULL$ "},
      {"'Create Date' < $TIMESTAMP$", 0, " 'Create Date' < $TIMESTAMP$"},
      {"'a' + 2 * 'b' > -5", 0, "( 'a' + 2 * 'b') > ( - 5)"},
      {"'Cost.VALUE' > 5 AND 'Cost.EUR' = 3", 0, "( 'Cost.VALUE' > 5) AND ( 'Cost.EUR' = 3)"},
      {"'Status-History.Fixed.USER' = \"joe\"", 0, "'Status-History.Fixed.USER' =  \"joe\" "},
      /* Current-screen and transaction references. */
      {"'a' = $Remote Count$", 1, " 'a' = $Remote Count$"},
      {"'TR.a' = 'DB.b'", 2, " 'TR.a' = 'DB.b'"},
      /* Read from the screen in mode 2, a field prints as it was typed. */
      {"'a' = 1", 2, " 'a' = 1"},
  };
  for (const auto &c : cases) EXPECT_EQ(RoundText(c.text, c.mode), c.want) << c.text;
  /* A field of the form printed in mode 2 is one of the transaction,
   * except for an outside caller. */
  EXPECT_EQ(RoundText("'a' = 1", 0, false, nullptr, 2), " 'TR.a' = 1");
  EXPECT_EQ(RoundText("'a' = 1", 0, true, nullptr, 2), " 'a' = 1");
  EXPECT_EQ(RoundText("'TR.a' = 1", 2, true), " 'a' = 1");
}

TEST_F(JniQualPrint, RealsPrintInTheirForms) {
  /* Plain digits that read back as the same double: never an exponent
   * (which the translation pass would take for a field name), never
   * fewer digits than that needs; the field's precision where it holds
   * the value. */
  const struct {
    double value;
    int precision;
    const char *want;
  } cases[] = {{0.0000001, -1, "0.0000001"},       {1234.5, 2, "1234.50"},
               {1.5, -1, "1.5"},                   {-2e10, -1, "-20000000000.0"},
               {0, -1, "0.0"},                     {1e-7, 3, "0.0000001"},
               {0.1234567, -1, "0.1234567"},       {1234567890, -1, "1234567890.0"},
               {-2.5e12, -1, "-2500000000000.0"},  {1.0 / 3, -1, "0.3333333333333333"},
               {0.1 + 0.2, 1, "0.30000000000000004"}};
  for (const auto &c : cases) {
    std::string out;
    EXPECT_TRUE(ShowReal(out, c.value, c.precision));
    EXPECT_EQ(out, c.want) << c.value;
    EXPECT_EQ(std::strtod(out.c_str(), nullptr), c.value) << out;
  }
  std::string out;
  EXPECT_FALSE(ShowReal(out, HUGE_VAL, -1));
  EXPECT_TRUE(ShowReal(out, 2.5, -1, ','));
  EXPECT_EQ(out, "2,5");
}

/* Numbers print with the separators the tokenizer of the locale reads:
 * a "." is a group separator in de_DE and no number at all in fr_FR. */
TEST_F(JniQualPrint, NumbersPrintInTheSeparatorsOfTheLocale) {
  const struct {
    const char *locale, *text, *printed, *tree;
  } cases[] = {
      {"de_DE", "'Amount' = 12,50", " 'Amount' = 12,50", "f44 = dec12.50"},
      {"de_DE", "'Cost' = \"1.234,50 EUR\"", " 'Cost' = \"1234,50 EUR\"", "cur12.0 = cur(1234.50 EUR)"},
      {"fr_FR", "'Amount' = 12,3", " 'Amount' = 12,3", "f44 = dec12.3"},
      {"fr_FR", "'Cost' = \"12,3 EUR\"", " 'Cost' = \"12,3 EUR\"", "cur12.0 = cur(12.3 EUR)"},
      {"it_IT", "'Cost.VALUE' > 1.000,5", " 'Cost.VALUE' > 1000,5", "cur12.1 > dec1000.5"},
      {"en_US", "'Amount' = 1,234.5", " 'Amount' = 1234.5", "f44 = dec1234.5"},
      /* An amount without a code is a decimal in "." notation, in quotes
       * where digits alone would read as an integer. */
      {"de_DE", "'Cost' = \"1.250\"", " 'Cost' = \"1250\"", "cur12.0 = dec1250"},
      {"de_DE", "'Cost' = \"12,50\"", " 'Cost' = 12,50", "cur12.0 = dec12.50"},
  };
  for (const auto &c : cases) {
    std::vector<std::string> got = InLocale(c.locale, c.text);
    EXPECT_EQ(got[0], c.printed) << c.locale << " " << c.text;
    EXPECT_EQ(got[1], c.tree) << c.locale << " " << c.text;
    EXPECT_EQ(got[2], got[1]) << c.locale << " " << c.text;
  }
  /* A real prints in the locale's separator too, and whole. */
  QZQualifierStruct q{};
  int offset = 0;
  ASSERT_EQ(LoadConstructedQueryQualifier("de_DE", "'Ratio' = 1", &q, &offset, local_, remote_, 0), 0);
  q.u.relOp->operandRight.u.value.dataType = QZ_DATA_TYPE_REAL;
  q.u.relOp->operandRight.u.value.u.realVal = 0.1234567;
  std::snprintf(localisation_.locale, sizeof localisation_.locale, "%s", "de_DE");
  EXPECT_EQ(Print(&q, 0), " 'Ratio' = 0,1234567");
  /* A negative one prints as the negation the reader makes of its minus. */
  q.u.relOp->operandRight.u.value.u.realVal = -2.5e12;
  EXPECT_EQ(Print(&q, 0), " 'Ratio' =  - 2500000000000,0");
  FreeQZQualifierStruct(&q, QZ_FALSE);
}

/* A negative literal (as a Java program builds it) prints as the negation
 * of its magnitude, which reads back as the tree the parser makes of the
 * same condition written with a minus; the one integer without a 32-bit
 * magnitude has no such text. */
TEST_F(JniQualPrint, NegativeLiteralsPrintAsNegations) {
  struct Case {
    const char *built;   /* parsed, then its last value made negative */
    int type;
    const char *value;
    const char *written; /* the same condition as a user writes it */
  } cases[] = {
      {"'a' > 5", QZ_DATA_TYPE_INTEGER, "-5", "'a' > -5"},
      {"'Ratio' > 1.5", QZ_DATA_TYPE_REAL, "-12.5", "'Ratio' > -12.5"},
      {"'Amount' > 1.5", QZ_DATA_TYPE_DECIMAL, "-12.5", "'Amount' > -12.5"},
      {"'a' > 'a' - 5", QZ_DATA_TYPE_INTEGER, "-5", "'a' > 'a' - -5"},
      {"'a' > 5 * 'a'", QZ_DATA_TYPE_INTEGER, "-5", "'a' > -5 * 'a'"},
      {"'a' > 5", QZ_DATA_TYPE_INTEGER, "-2147483647", "'a' > -2147483647"},
  };
  for (const Case &c : cases) {
    QZQualifierStruct q{};
    int offset = 0;
    ASSERT_EQ(LoadConstructedQueryQualifier("en_US", c.built, &q, &offset, local_, remote_, 0), 0) << c.built;
    QZFieldValueOrArithStruct *o = &q.u.relOp->operandRight;
    if (o->tag == QZ_FVA_ARITH)
      o = o->u.arithOp->operandRight.tag == QZ_FVA_VALUE ? &o->u.arithOp->operandRight : &o->u.arithOp->operandLeft;
    ASSERT_EQ(o->tag, static_cast<QZULong32>(QZ_FVA_VALUE)) << c.built;
    QZValueStruct &v = o->u.value;
    if (v.dataType == QZ_DATA_TYPE_DECIMAL) std::free(v.u.decimalVal);
    v.dataType = static_cast<QZULong32>(c.type);
    if (c.type == QZ_DATA_TYPE_INTEGER) v.u.intVal = std::atoi(c.value);
    if (c.type == QZ_DATA_TYPE_REAL) v.u.realVal = std::atof(c.value);
    if (c.type == QZ_DATA_TYPE_DECIMAL) v.u.decimalVal = qz::Strdup(c.value);
    std::string printed = Print(&q, 0);
    FreeQZQualifierStruct(&q, QZ_FALSE);
    const std::string want = qztest::ParseText(c.written, 0, local_, remote_);
    EXPECT_EQ(want.find("error"), std::string::npos) << c.written << ": " << want;
    EXPECT_EQ(qztest::ParseText(printed.c_str(), 0, local_, remote_), want) << c.built << " printed as " << printed;
  }
  QZQualifierStruct q{};
  int offset = 0;
  ASSERT_EQ(LoadConstructedQueryQualifier("en_US", "'a' > 5", &q, &offset, local_, remote_, 0), 0);
  q.u.relOp->operandRight.u.value.u.intVal = -2147483647 - 1;
  EXPECT_EQ(Print(&q, 0), "error " + std::to_string(kErrUnprintableNumber));
  FreeQZQualifierStruct(&q, QZ_FALSE);
}

/* A value takes its type from a field of its own comparison, never from
 * one printed before it in another. */
TEST_F(JniQualPrint, ValuesTakeTheTypeOfTheirOwnComparison) {
  EXPECT_EQ(RoundText("'Status' = \"Fixed\" AND 1 < 'a'", 0), "( 'Status' = \"Fixed\") AND (1 < 'a')");
  EXPECT_EQ(RoundText("'Status' = \"Fixed\" OR 2 > 'Priority'", 0), "( 'Status' = \"Fixed\") OR (2 > 'Priority')");
  EXPECT_EQ(RoundText("'Priority' = \"High\" AND 'a' > 20", 0), "( 'Priority' = \"High\") AND ( 'a' > 20)");
}

/* Every tree the parser builds prints a text it reads again: chains of
 * one operator print flat, NOTs one after the other, so that no chain
 * opens a parenthesis per node. */
TEST_F(JniQualPrint, LongChainsPrintAsTheyAreRead) {
  auto repeat = [](const std::string &part, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += part;
    return out;
  };
  std::string terms = "1";
  for (int i = 2; i <= 80; ++i) terms += (i % 3 == 0 ? " - " : " + ") + std::to_string(i);
  std::string factors = "'a'";
  for (int i = 2; i <= 80; ++i) factors += std::string(i % 2 ? " * " : " / ") + "'b'";
  std::string mixed = "'a' = 1";
  for (int i = 0; i < 80; ++i) mixed += i % 2 ? " AND 'b' = 2" : " OR 'c' = 3";
  const std::string texts[] = {
      "'a' = " + terms,
      factors + " % 7 > 0",
      repeat("NOT ", 80) + "'a' = 1",
      "'a' = " + repeat("- ", 80) + "5",
      mixed,
      /* As deep as the parser takes. */
      repeat("(", 64) + "'a' = 1" + repeat(")", 64),
      "'a' = " + repeat("(", 63) + "1 + 2" + repeat(")", 63),
      "'a' = " + repeat("(1 - ", 63) + "2" + repeat(")", 63),
  };
  for (const std::string &text : texts) {
    std::vector<std::string> got = InLocale("en_US", text.c_str());
    ASSERT_EQ(got[1].rfind("error", 0), std::string::npos) << text << ": " << got[1];
    EXPECT_EQ(got[2], got[1]) << text << "\n" << got[0];
  }
}

/* A tree deeper than the parser builds cannot print whole: the print
 * fails, it never gives part of the text as a success. */
TEST_F(JniQualPrint, TreesDeeperThanTheParserBuildsFailToPrint) {
  QZQualifierStruct top{};
  QZQualifierStruct *q = &top;
  for (int i = 0; i < 1100; ++i) {
    q->operation = QZ_COND_OP_NOT;
    q->u.notQual = static_cast<QZQualifierStruct *>(calloc(1, sizeof(QZQualifierStruct)));
    q = q->u.notQual;
  }
  char *text = nullptr;
  QZULong32 capacity = 0;
  EXPECT_EQ(ShowQZQualifierStructExternal(&localisation_, &top, &text, &capacity, local_, remote_, true, 0, false),
            kErrTooDeep);
  EXPECT_EQ(text, nullptr);
  FreeQZQualifierStruct(&top, QZ_FALSE);
}

/* Texts whose quotes or field names the printer used to lose. */
TEST_F(JniQualPrint, QuotedTextsAndWholeFieldsReadBack) {
  const char *const texts[] = {
      "'Short Description' = \"\"\"\"\"x AND 'a'\"",  /* begins with two double quotes */
      "'Short Description' = \"\"\"\"",              /* one double quote */
      "'Status-History' LIKE \"%x%\"",               /* the field as a whole */
      "'Status-History.Fixed.TIME' > 1 AND 'Status-History' = \"y\"",
      /* A number inside arithmetic keeps its digits beside an
       * enumeration; a year before 100 keeps its digits. */
      "'Status' = \"x\" - 0 OR 'Status' = 1",
      "'Due' = \"12/31/0024\"",
      /* NOTs without an operand at the end of the text. */
      "NOT NOT",
      "'a' = 1 OR 'b' = 2 AND NOT NOT",
  };
  for (const char *text : texts) {
    std::vector<std::string> got = InLocale("en_US", text);
    ASSERT_EQ(got[1].rfind("error", 0), std::string::npos) << text << ": " << got[1];
    EXPECT_EQ(got[2], got[1]) << text << "\n" << got[0];
  }
}

/* A text that is no date of the locale stays text, never another date. */
TEST_F(JniQualPrint, DateTextsOutOfRangeStayTexts) {
  EXPECT_EQ(qztest::ParseText("'Due' = \"31/12/2024\"", 0, local_, remote_), "f30 = \"31/12/2024\"");
  EXPECT_EQ(qztest::ParseText("'Due' = \"13/45/2024\"", 0, local_, remote_), "f30 = \"13/45/2024\"");
  EXPECT_EQ(qztest::ParseText("'Due' = \"12/31/2024\"", 0, local_, remote_), "f30 = date2460676");
  std::string iso = qztest::ParseText("'Due' = \"2024-01-05\"", 0, local_, remote_);
  EXPECT_TRUE(iso == "f30 = \"2024-01-05\"" || iso == "f30 = date2460315") << iso;
}

/* parse(print(t)) == t over random qualifications: each t is the tree of
 * a random text, printed with names and read again. */
class RandomQualification {
 public:
  explicit RandomQualification(unsigned seed) : rng_(seed) {}
  std::string Condition(int depth) {
    switch (depth > 3 ? 3 : Pick(5)) {
      case 0: return "(" + Condition(depth + 1) + ") AND (" + Condition(depth + 1) + ")";
      case 1: return Condition(depth + 1) + " OR " + Condition(depth + 1);
      case 2: return "NOT (" + Condition(depth + 1) + ")";
      default: return Comparison();
    }
  }

 private:
  int Pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
  std::string Number() { return std::to_string(Pick(100000)); }
  std::string Arith(int depth) {
    static const char *const ops[] = {" + ", " - ", " * ", " / ", " % "};
    static const char *const fields[] = {"'a'", "'b'", "'c'", "'d'"};
    if (depth > 2 || Pick(3) == 0) return Pick(2) ? fields[Pick(4)] : Number();
    return "(" + Arith(depth + 1) + ops[Pick(5)] + Arith(depth + 1) + ")";
  }
  std::string Comparison() {
    static const char *const rel[] = {" = ", " != ", " < ", " <= ", " > ", " >= "};
    static const char *const texts[] = {"\"x\"", "\"it's\"", "\"say \"\"hi\"\"\"", "\"%a%\"", "\"\""};
    switch (Pick(8)) {
      case 0: return "'Short Description' LIKE " + std::string(texts[Pick(5)]);
      case 1: return "'Status' " + std::string(rel[Pick(6)]) + "\"" + (Pick(2) ? "Fixed" : "New") + "\"";
      case 2: return "'Priority' = " + std::string(Pick(2) ? "\"Low\"" : "\"High\"");
      case 3: return "'Notes' = " + std::string(texts[Pick(5)]);
      case 4: return "'It''s' != $NULL$";
      case 5: return "'Cost.VALUE' > " + Number();
      default: return Arith(0) + rel[Pick(6)] + Arith(0);
    }
  }
  std::mt19937 rng_;
};

TEST_F(JniQualPrint, PrintedQualificationsParseBackIntoTheSameTree) {
  RandomQualification random(63106);
  for (int i = 0; i < 3000; ++i) {
    std::string text = random.Condition(0);
    QZQualifierStruct first{};
    std::string printed = RoundText(text.c_str(), 0, false, &first);
    std::string tree = qztest::ShowBridgeQualifier(&first);
    FreeQZQualifierStruct(&first, QZ_FALSE);
    ASSERT_NE(printed.rfind("parse", 0), 0u) << text << " -> " << printed;
    EXPECT_EQ(qztest::ParseText(printed.c_str(), 0, local_, remote_), tree) << text << "\n" << printed;
    if (HasFailure()) break;
  }
}

TEST_F(JniQualPrint, FailuresAreReported) {
  QZQualifierStruct q{};
  int offset = 0;
  ASSERT_EQ(LoadConstructedQueryQualifier("en_US", "'a' = 1 AND 'Notes' = \"x\"", &q, &offset, local_, remote_, 0), 0);
  /* No list and no call-back: the translation fails, the ids stay. */
  const char *ids = "('20' = 1) AND ('28' =  \"x\" )";
  char *text = nullptr;
  QZULong32 capacity = 0;
  EXPECT_EQ(ShowQZQualifierStructExternal(&localisation_, &q, &text, &capacity, nullptr, nullptr, true, 0, false),
            kErrNotAField);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, ids);
  std::free(text);
  /* Running out of memory is a failure, never a text "null". */
  for (long n = 1; n < 200; ++n) {
    text = nullptr;
    capacity = 0;
    qz::SetAllocFailAt(n);
    int rc = ShowQZQualifierStructExternal(&localisation_, &q, &text, &capacity, local_, remote_, true, 0, false);
    long calls = qz::AllocCallCount();
    qz::SetAllocFailAt(0);
    if (rc == 0) {
      EXPECT_STREQ(text, "( 'a' = 1) AND ( 'Notes' =  \"x\" )");
      std::free(text);
      break;
    }
    /* The first pass leaves no text, the translation the ids' one. */
    EXPECT_TRUE(rc == kErrNoMemory || rc == kErrNoMemoryNode) << rc;
    if (text != nullptr) {
      EXPECT_STREQ(text, ids);
    }
    std::free(text);
    ASSERT_LT(n, calls + 1);
  }
  FreeQZQualifierStruct(&q, QZ_FALSE);
  qz::jni::SetCurrentParserContext(nullptr);
  text = nullptr;
  EXPECT_EQ(ShowQZQualifierStruct(&q, &text, &capacity, local_, remote_, true, 0, false), kErrNoContext);
  qz::jni::SetCurrentParserContext(&scope_.context());
}

/* Where the reader converts nothing (a current-screen field in the mode
 * without conversions), a value prints as the reader reads it: 1 beside
 * the Status field stays the number, not its alias; a time, which only a
 * conversion reads from text, is refused. */
TEST_F(JniQualPrint, ValuesBesideUnconvertedFieldsPrintAsRead) {
  struct {
    QZULong32 field, type;
    long value;
    const char *printed, *tree;
  } cases[] = {
      {7, QZ_DATA_TYPE_INTEGER, 1, " $7$ = 1", "cs7 = 1"},
      {7, QZ_DATA_TYPE_ENUM, 1, " $7$ = 1", "cs7 = 1"},
      {3, QZ_DATA_TYPE_TIME, 1705311000, "error 1593", ""},
  };
  for (const auto &c : cases) {
    QZQualifierStruct q{};
    q.operation = QZ_COND_OP_REL_OP;
    q.u.relOp = static_cast<QZRelOpStruct *>(calloc(1, sizeof(QZRelOpStruct)));
    q.u.relOp->operation = QZ_REL_OP_EQUAL;
    q.u.relOp->operandLeft.tag = QZ_FVA_FIELD_CURRENT;
    q.u.relOp->operandLeft.u.fieldId = c.field;
    q.u.relOp->operandRight.tag = QZ_FVA_VALUE;
    q.u.relOp->operandRight.u.value.dataType = c.type;
    q.u.relOp->operandRight.u.value.u.intVal = static_cast<QZLong32>(c.value);
    /* Both lists hold the Status field and its aliases. */
    char *text = nullptr;
    QZULong32 capacity = 0;
    const int rc =
        ShowQZQualifierStructExternal(&localisation_, &q, &text, &capacity, local_, local_, true, kModeNoConversion, false);
    const std::string printed = rc == 0 ? text : "error " + std::to_string(rc);
    std::free(text);
    FreeQZQualifierStruct(&q, QZ_FALSE);
    EXPECT_EQ(printed, c.printed);
    if (rc == 0) {
      EXPECT_EQ(qztest::ParseText(printed.c_str(), kModeNoConversion, local_, local_), c.tree) << printed;
    }
  }
}

/* Names from GetNameFromId stay while another thread asks for others. */
TEST_F(JniQualPrint, FieldNamesArePerThread) {
  const char *mine = GetNameFromId(20, local_);
  std::thread other([this] { EXPECT_STREQ(GetNameFromId(21, local_), "b"); });
  other.join();
  EXPECT_STREQ(mine, "a");
}

/* Assignments. */
QZAssignStruct Value(QZValueStruct v) {
  QZAssignStruct a{};
  a.assignType = QZ_ASSIGN_TYPE_VALUE;
  a.u.value = v;
  return a;
}

QZValueStruct Integer(QZLong32 n) {
  QZValueStruct v{};
  v.dataType = QZ_DATA_TYPE_INTEGER;
  v.u.intVal = n;
  return v;
}

QZValueStruct Text(const char *t) {
  QZValueStruct v{};
  v.dataType = QZ_DATA_TYPE_CHAR;
  v.u.charVal = strdup(t);
  return v;
}

std::string PrintAssign(const QZAssignStruct &a, const QZQueryFieldList *fields, QZULong32 target,
                        bool noParentheses = false) {
  char *text = nullptr;
  QZULong32 capacity = 0;
  int rc = ShowQZAssignStruct(&a, &text, &capacity, fields, target, noParentheses);
  std::string out = rc == 0 ? text : "error " + std::to_string(rc);
  if (rc == 0) {
    EXPECT_GE(capacity, kAssignTextInitialSize);
  }
  std::free(text);
  return out;
}

TEST_F(JniQualPrint, AssignmentsPrintInTheirForms) {
  /* 5 to an enumeration target: the alias without quotes. */
  EXPECT_EQ(PrintAssign(Value(Integer(2)), local_, 7), "Fixed");
  EXPECT_EQ(PrintAssign(Value(Integer(5)), local_, 20), "5");
  QZAssignStruct text = Value(Text("a \"b\""));
  EXPECT_EQ(PrintAssign(text, local_, 8), " \"a \"\"b\"\"\"");
  FreeQZAssignStruct(&text, QZ_FALSE);

  /* A field of another form; a dollar in its name is doubled. */
  QZAssignStruct field{};
  field.assignType = QZ_ASSIGN_TYPE_FIELD;
  field.u.field = static_cast<QZAssignFieldStruct *>(calloc(1, sizeof(QZAssignFieldStruct)));
  field.u.field->tag = QZ_FVA_FIELD;
  field.u.field->u.fieldId = 41;
  EXPECT_EQ(PrintAssign(field, local_, 8), "$Pay$$Day$");
  EXPECT_EQ(PrintAssign(field, nullptr, 8), "$41$");
  field.u.field->tag = QZ_FVA_STAT_HISTORY;
  field.u.field->u.statHistory.enumVal = 1;
  field.u.field->u.statHistory.userOrTime = QZ_STAT_HISTORY_TIME;
  EXPECT_EQ(PrintAssign(field, local_, 3), "$Status-History.Assigned.TIME$");

  /* Arithmetic of two sides, inside a function. */
  QZAssignStruct arith{};
  arith.assignType = QZ_ASSIGN_TYPE_ARITH;
  arith.u.arithOp = static_cast<QZArithOpAssignStruct *>(calloc(1, sizeof(QZArithOpAssignStruct)));
  arith.u.arithOp->operation = QZ_ARITH_OP_ADD;
  arith.u.arithOp->operandLeft = field;
  arith.u.arithOp->operandRight = Value(Integer(3));
  EXPECT_EQ(PrintAssign(arith, local_, 20), "($Status-History.Assigned.TIME$ + 3)");
  EXPECT_EQ(PrintAssign(arith, local_, 20, true), "$Status-History.Assigned.TIME$ + 3");
  QZAssignStruct function{};
  function.assignType = QZ_ASSIGN_TYPE_FUNCTION;
  function.u.function = static_cast<QZFunctionAssignStruct *>(calloc(1, sizeof(QZFunctionAssignStruct)));
  function.u.function->functionCode = 1;
  function.u.function->parameterList.numItems = 2;
  function.u.function->parameterList.assignList = static_cast<QZAssignStruct *>(calloc(2, sizeof(QZAssignStruct)));
  function.u.function->parameterList.assignList[0] = arith;
  function.u.function->parameterList.assignList[1] = Value(Integer(7));
  std::string name = GetFunctionString(1)->name;
  EXPECT_EQ(PrintAssign(function, local_, 20), name + "(($Status-History.Assigned.TIME$ + 3), 7)");
  FreeQZAssignStruct(&function, QZ_FALSE);

  QZAssignStruct process{};
  process.assignType = QZ_ASSIGN_TYPE_PROCESS;
  process.u.process = strdup("echo hi  \t");
  EXPECT_EQ(PrintAssign(process, local_, 8), "$PROCESS$ echo hi");
  FreeQZAssignStruct(&process, QZ_FALSE);

  QZAssignStruct dde{};
  dde.assignType = QZ_ASSIGN_TYPE_DDE;
  dde.u.dde = static_cast<QZDDEStruct *>(calloc(1, sizeof(QZDDEStruct)));
  dde.u.dde->serviceName = strdup("excel");
  dde.u.dde->topic = strdup("sheet1");
  dde.u.dde->pathToProgram = strdup("c:\\x.exe");
  EXPECT_EQ(PrintAssign(dde, local_, 8), "$DDE$ excel;sheet1;c:\\x.exe");
  dde.u.dde->item = strdup("r1c1");
  EXPECT_EQ(PrintAssign(dde, local_, 8), "$DDE$ excel;sheet1;c:\\x.exe;r1c1");
  FreeQZAssignStruct(&dde, QZ_FALSE);

  QZAssignStruct sql{};
  sql.assignType = QZ_ASSIGN_TYPE_SQL;
  sql.u.sql = static_cast<QZAssignSQLStruct *>(calloc(1, sizeof(QZAssignSQLStruct)));
  sql.u.sql->valueIndex = 3;
  EXPECT_EQ(PrintAssign(sql, local_, 8), "$3$");
  FreeQZAssignStruct(&sql, QZ_FALSE);
}

TEST(JniPrintHelpers, QuotesAndDollars) {
  EXPECT_FALSE(AreQuotesNeeded("$USER$"));
  EXPECT_TRUE(AreQuotesNeeded("$USER$ x"));
  EXPECT_TRUE(AreQuotesNeeded("plain"));
  EXPECT_TRUE(AreQuotesNeeded(nullptr));
  EXPECT_EQ(DoubleUpDollarSign("a$b$", '$'), "a$$b$$");
  EXPECT_EQ(CopyAndExpandDoubleQuotes("\"x\""), "\"\"x\"\"");
  std::string out;
  ShowCurrencyFieldId(out, 12, 0, "");
  ShowCurrencyFieldId(out, 12, 4, "EUR");
  EXPECT_EQ(out, "12.012.EUR");
}

}  // namespace
