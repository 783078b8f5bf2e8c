/*
 * Qualification parser: a table of texts with the tree or the error (and its
 * position) each must give, typed conversions by field type, the position
 * message, the tokenizer's words, and translation between labels and ids.
 */
#include <string>

#include "qualparse_test_support.h"
#include "small_stack.h"
#include "qzapi_date.h"
#include "status_test_support.h"
#include "base/qz_alloc.h"

namespace {

using qztest::FieldDesc;

// Each test gets a fresh field list, owned by the fixture and only pointed to by context_.
class QualParse : public qztest::SessionFixture {
 protected:
  void SetUp() override {
    qztest::SessionFixture::SetUp();
    std::snprintf(session_->parseControl.user, sizeof session_->parseControl.user, "%s", "Joe");
    // Some labels are traps: ANDERSON, ORDER, NOTES and LIKELY begin with operator words, "it's"
    // needs a doubled quote, and ids 12 and 123 share a prefix.
    fields_ = qztest::MakeFieldList({
        {8, QZ_DATA_TYPE_CHAR, "Short Description", {}},
        {7, QZ_DATA_TYPE_ENUM, "Status", {{"New", 0}, {"Assigned", 1}, {"Fixed", 2}}},
        {15, QZ_DATA_TYPE_CHAR, "Status-History", {}},
        {3, QZ_DATA_TYPE_TIME, "Create Date", {}},
        {123, QZ_DATA_TYPE_CURRENCY, "Other", {}},
        {12, QZ_DATA_TYPE_CURRENCY, "Amount", {}},
        {20, QZ_DATA_TYPE_INTEGER, "a", {}},
        {21, QZ_DATA_TYPE_INTEGER, "x", {}},
        {22, QZ_DATA_TYPE_INTEGER, "y", {}},
        {23, QZ_DATA_TYPE_INTEGER, "z", {}},
        {24, QZ_DATA_TYPE_INTEGER, "ANDERSON", {}},
        {27, QZ_DATA_TYPE_CHAR, "ORDER", {}},
        {28, QZ_DATA_TYPE_CHAR, "NOTES", {}},
        {29, QZ_DATA_TYPE_CHAR, "LIKELY", {}},
        {30, QZ_DATA_TYPE_DATE, "Due", {}},
        {31, QZ_DATA_TYPE_TIMEOFDAY, "Alarm", {}},
        {32, QZ_DATA_TYPE_CHAR, "it's", {}},
    });
    std::snprintf(context_.schema, sizeof context_.schema, "%s", "Form1");
    context_.fieldList = fields_;
  }
  void TearDown() override {
    FreeUIFieldStructList(fields_, QZ_TRUE);
    qztest::SessionFixture::TearDown();
  }

  /* Parses `text`: the tree's text, or "error N at P". */
  std::string Parse(const std::string &text) {
    QZQualifierStruct q;
    // Starts at -1, which is no valid offset, so a position that was never set shows up in the
    // error text.
    int position = -1;
    int errorCode = 0;
    int rc = QZLoadConstructedQueryQualifier(&control_, &context_, text.c_str(), &q, &position, &errorCode);
    std::string out = rc == 0 ? qztest::ShowQualifier(&q)
                              : "error " + std::to_string(rc) + " at " + std::to_string(position);
    // The qualifier is released after failed parses too; q is a local, so only its contents go.
    FreeQZQualifierStruct(&q, QZ_FALSE);
    // Syntax errors come back in the return value alone; errorCode stays 0 for them.
    EXPECT_EQ(errorCode, 0);
    return out;
  }

  UIFieldStructList *fields_ = nullptr;
  QualParseContext context_{};
};

struct Case {
  const char *text;
  const char *expected;
};

// Covers labels, numeric names and the value forms. A quoted number is taken as a field id even
// when the list lacks it, as '99999' shows, and double quotes make a string where single quotes
// make a field.
TEST_F(QualParse, TextsGiveTheirTrees) {
  // Numbers are typed by value: 1e3 is whole and becomes integer 1000, while 5000000000 exceeds 32
  // bits and becomes real. The minus sign is a separate operator, so -2147483648 is the negation
  // of 2147483648, which is one above the integer limit and therefore real.
  const Case cases[] = {
      {"", ""},
      {"  \t\n ", ""},
      {"'x' = 1", "f21 = 1"},
      {"x == 1", "f21 = 1"},
      {"'x' != 1 && 'y' <> 2 || 'z' >= 3", "OR(AND(f21 != 1, f22 != 2), f23 >= 3)"},
      {"'x' < 1 AND 'y' <= 2 AND 'z' > 3", "AND(AND(f21 < 1, f22 <= 2), f23 > 3)"},
      /* AND binds tighter than OR; NOT tighter than AND. */
      {"'x' = 1 AND 'y' = 2 OR 'z' = 3", "OR(AND(f21 = 1, f22 = 2), f23 = 3)"},
      {"NOT 'x' = 1 AND 'y' = 2", "AND(NOT(f21 = 1), f22 = 2)"},
      {"'x' = 1 AND NOT 'y' = 2 OR 'z' = 3", "OR(AND(f21 = 1, NOT(f22 = 2)), f23 = 3)"},
      {"'x' = 1 OR 'y' = 2 AND 'z' = 3 AND 'a' = 4", "OR(f21 = 1, AND(AND(f22 = 2, f23 = 3), f20 = 4))"},
      {"!('x' = 1 OR 'y' = 2) AND 'z' = 3", "AND(NOT(OR(f21 = 1, f22 = 2)), f23 = 3)"},
      {"NOT NOT 'x' = 1", "NOT(NOT(f21 = 1))"},
      {"(('x' = 1))", "f21 = 1"},
      /* Arithmetic: groups left to right, "*" "/" "%" before "+" "-". */
      {"'a' = 1 + 2 / 3 / 4", "f20 = (1 + ((2 / 3) / 4))"},
      {"'a' = 1 - 2 - 3", "f20 = ((1 - 2) - 3)"},
      {"'a' = 1 + 2 * 3 % 4 - 5", "f20 = ((1 + ((2 * 3) % 4)) - 5)"},
      {"'a' = 2 * -1", "f20 = (2 * neg(1))"},
      {"'a' = -1", "f20 = neg(1)"},
      {"'a' = -1 * 2", "f20 = (neg(1) * 2)"},
      {"'a' = - - 1", "f20 = neg(neg(1))"},
      {"'a' = (1 + 2) * 3", "f20 = ((1 + 2) * 3)"},
      {"('a' + 1) = 2", "(f20 + 1) = 2"},
      {"('a' + 1) * 2 = 5", "((f20 + 1) * 2) = 5"},
      {"(('a' + 1) * 2) = 5 AND 'x' = 1", "AND(((f20 + 1) * 2) = 5, f21 = 1)"},
      {"'x' = 1 AND ('a' + 1) = 2 OR 'z' = 3", "OR(AND(f21 = 1, (f20 + 1) = 2), f23 = 3)"},
      {"('x' = 1 AND ('a') = 2)", "AND(f21 = 1, f20 = 2)"},
      /* Operator words are whole words. */
      {"ANDERSON = 1 AND ORDER LIKE NOTES OR NOT LIKELY = NULL",
       "OR(AND(f24 = 1, f27 LIKE f28), NOT(f29 = null))"},
      {"ANDERSON=1", "f24 = 1"},
      {"'a' = 1 and 'x' = 2 or not 'y' = 3", "OR(AND(f20 = 1, f21 = 2), NOT(f22 = 3))"},
      /* Numbers. */
      {"'a' = 2.5", "f20 = r2.5"},
      {"'a' = 1e3", "f20 = 1000"},
      {"'a' = 2147483647", "f20 = 2147483647"},
      {"'a' = 5000000000", "f20 = r5000000000"},
      {"'a' = -2147483648", "f20 = neg(r2147483648)"},
      /* Strings and keywords. */
      {"'Short Description' LIKE \"it\"\"s%\"", "f8 LIKE \"it\"s%\""},
      {"'it''s' = \"x\"", "f32 = \"x\""},
      {"'a' = $USER$", "f20 = kw1"},
      {"'a' = \"$USER$\"", "f20 = kw1"},
      {"'a' = \"$NULL$\"", "f20 = null"},
      {"'a' = \"Hi $USER$ at $SCHEMA$!\"", "f20 = \"Hi Joe at Form1!\""},
      {"'a' = NULL", "f20 = null"},
      {"'8' = 'x'", "f8 = f21"},
      {"'99999' = 1", "f99999 = 1"},
      {"'' = 1", "f0 = 1"},
      /* Selection fields, status history, currency. */
      {"'Status' = \"Fixed\"", "f7 = enum2"},
      {"\"New\" != 'Status'", "enum0 != f7"},
      {"'Status-History.Fixed.USER' = \"Joe\"", "sh2.1 = \"Joe\""},
      {"'15.1.2' = 'Status-History.Assigned.1'", "sh1.2 = sh1.1"},
      {"'Amount' > 5", "cur12.0 > 5"},
      {"'Amount.VALUE' > 5", "cur12.1 > 5"},
      {"'Amount . usd' = 5", "cur12.4.usd = 5"},
      {"'12.TYPE' = \"USD\"", "cur12.2 = \"USD\""},
      {"'123.date' = 0", "cur123.3 = 0"},
      {"'Due' = \"not a date\"", "f30 = \"not a date\""},
      {"'Alarm' = \"10:30:00\"", "f31 = tod37800"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(Parse(c.text), c.expected) << c.text;
  }
}

// Positions are offsets into the text. For a surplus token the offset is the end of the last
// accepted one: "'a' = 1 'x'" gives 7, right after the 1. For a missing operand it lies after the
// token found instead: "'a' = AND" gives 9. Texts that stop too early, such as "('a' = 1", report
// their full length.
TEST_F(QualParse, ErrorsGiveNumberAndPosition) {
  const Case cases[] = {
      {"'a' = 1 'x'", "error 1582 at 7"},
      {"'a' = 1)", "error 1582 at 7"},
      {"('a' = 1) 'x' = 2", "error 1582 at 9"},
      {"'a' 1", "error 1583 at 3"},
      {"'a'", "error 1583 at 3"},
      {"'a' = ", "error 1584 at 6"},
      {"'a' = AND", "error 1584 at 9"},
      {"()", "error 1584 at 2"},
      {"'a' = 1 AND", "error 1584 at 11"},
      {"'a' = 1 OR NOT", "error 1584 at 14"},
      {"('a' = 1", "error 1586 at 8"},
      {"(", "error 1586 at 1"},
      {"'a' = (1", "error 1586 at 8"},
      {"'a' = (1 'x')", "error 1586 at 8"},
      {"'a' = \"abc", "error 1580 at 10"},
      {"'abc = 1", "error 1580 at 8"},
      {"'nope' = 1", "error 1587 at 6"},
      {"'Status' = \"Fixd\"", "error 1588 at 17"},
      {"'Status-History.Bogus.USER' = 1", "error 1588 at 27"},
      {"'Status-History.Fixed.WHO' = 1", "error 1589 at 26"},
      {"'Status-History.Fixed' = 1", "error 1589 at 22"},
      {"'Create Date' > \"garbage\"", "error 1590 at 25"},
      {"'4294967296' = 1", "error 1587 at 12"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(Parse(c.text), c.expected) << c.text;
  }
  // Nesting is limited to 64 open parentheses. The 65th is refused as soon as it is read, so the
  // error position is 65 and the rest of the text does not matter.
  std::string deep(64, '(');
  EXPECT_EQ(Parse(deep + "'a' = 1" + std::string(64, ')')), "f20 = 1");
  EXPECT_EQ(Parse(deep + "(" + "'a' = 1"), "error 1585 at 65");
}

TEST_F(QualParse, ErrorPositionMessage) {
  const char *text = "'Short Description' = \"x\" AND 'Status' 'New' OR 'x' = 1";
  QZQualifierStruct q;
  int position = 0, errorCode = 0;
  EXPECT_EQ(QZLoadConstructedQueryQualifier(&control_, &context_, text, &q, &position, &errorCode), 1583);
  FreeQZQualifierStruct(&q, QZ_FALSE);
  char message[QZ_PARSE_POSITION_MESSAGE_SIZE];
  // The position is the end of 'Status': 19 characters of label, 3 for " = ", 3 for "x", 5 for "
  // AND " and 8 for 'Status' make 38. Fifteen characters are shown on either side of the mark.
  EXPECT_STREQ(QZBuildParsePositionMessage(message, position, text), "position 38   (...x\" AND 'Status'^ 'New' OR 'x' =...)");
}

// Status names are looked up among the values of field 7. Without that field "Fixed" cannot become
// a number and the parse fails, while the number 2 written directly needs no lookup.
TEST_F(QualParse, StatusNameNeedsTheStatusField) {
  FreeUIFieldStructList(fields_, QZ_TRUE);
  fields_ = qztest::MakeFieldList({{15, QZ_DATA_TYPE_CHAR, "Status-History", {}}});
  // The context still points to the list just freed, so it must be given the new one before
  // parsing; TearDown then releases the new list.
  context_.fieldList = fields_;
  EXPECT_EQ(Parse("'Status-History.Fixed.USER' = 1"), "error 1579 at 27");
  EXPECT_EQ(Parse("'Status-History.2.USER' = 1"), "sh2.1 = 1");
  /* Ids that merely start with 15 are field ids. */
  EXPECT_EQ(Parse("'150' = 1"), "f150 = 1");
}

TEST_F(QualParse, TimeFieldsReadTexts) {
  // The date conversion needs this setup before texts can be read as times.
  ASSERT_EQ(InitDateTimeInfo(), 0);
  QZQualifierStruct q;
  int position = 0, errorCode = 0;
  ASSERT_EQ(QZLoadConstructedQueryQualifier(&control_, &context_, "'Create Date' > \"1/2/2004 10:00:00\"", &q,
                                            &position, &errorCode),
            0);
  QZTimestamp expected = 0;
  int duration = 0;
  // The expected value comes from the same conversion as the parser's, so the test does not depend
  // on the time zone of the machine.
  ASSERT_EQ(ConvertTimeValue("1/2/2004 10:00:00", 1, &expected, &duration), 1);
  ASSERT_EQ(q.u.relOp->operandRight.u.value.dataType, QZ_DATA_TYPE_TIME);
  EXPECT_EQ(q.u.relOp->operandRight.u.value.u.timeVal, expected);
  FreeQZQualifierStruct(&q, QZ_FALSE);

  /* A time alone is today's time, also inside arithmetic; compared with
   * arithmetic it is a duration. */
  ASSERT_EQ(QZLoadConstructedQueryQualifier(&control_, &context_, "'Status-History.Fixed.TIME' > \"1:00\"", &q,
                                            &position, &errorCode),
            0);
  // ShowQualifier prints only "time" here, since the actual number changes with the day.
  EXPECT_EQ(qztest::ShowQualifier(&q), "sh2.2 > time");
  FreeQZQualifierStruct(&q, QZ_FALSE);
  ASSERT_EQ(QZLoadConstructedQueryQualifier(&control_, &context_, "'Create Date' - $TIMESTAMP$ > \"1:00\"", &q,
                                            &position, &errorCode),
            0);
  // The difference of two times is a length of time, so "1:00" is read as one hour, 3600 seconds.
  EXPECT_EQ(qztest::ShowQualifier(&q), "(f3 - kw2) > 3600");
  FreeQZQualifierStruct(&q, QZ_FALSE);
  ASSERT_EQ(QZLoadConstructedQueryQualifier(&control_, &context_, "'Create Date' + \"1:00\" > $TIMESTAMP$", &q,
                                            &position, &errorCode),
            0);
  // Here the text is an operand inside the sum and is read as a time of today, not as 3600.
  EXPECT_EQ(qztest::ShowQualifier(&q), "(f3 + time) > kw2");
  FreeQZQualifierStruct(&q, QZ_FALSE);
}

TEST_F(QualParse, MemoryFailuresLeaveReleasableTrees) {
  const char *text =
      "('Status' = \"Fixed\" OR 'Amount.USD' > -2 * 'a') AND NOT 'Short Description' LIKE \"%$USER$%\" "
      "OR 'Status-History.New.TIME' < \"1:00\"";
  // Makes sure the text parses when memory suffices and gives the expected tree; otherwise the
  // loop below could meet a syntax error in place of a memory failure.
  ASSERT_EQ(Parse(text), "OR(AND(OR(f7 = enum2, cur12.4.USD > (neg(2) * f20)), NOT(f8 LIKE \"%Joe%\")), sh0.2 < time)");
  // Each round makes a later allocation fail. The loop ends at the first n beyond the allocations
  // the parse makes, so every one of them has failed once by then.
  for (long n = 1;; ++n) {
    qz::SetAllocFailAt(n);
    QZQualifierStruct q;
    int position = 0, errorCode = 0;
    int rc = QZLoadConstructedQueryQualifier(&control_, &context_, text, &q, &position, &errorCode);
    // Failure is switched off before the release, so that it affects the parse alone.
    qz::SetAllocFailAt(0);
    // The tree may be only partly built here; the call must cope with whatever the parser left in
    // q.
    FreeQZQualifierStruct(&q, QZ_FALSE);
    if (rc == 0 && errorCode == 0) break;
    // The memory error may arrive by either route, as the return value or in errorCode, so both
    // must be looked at, also in the exit condition above.
    EXPECT_TRUE(rc == 154 || errorCode == 154) << n;
  }
}

TEST_F(QualParse, NullTextGivesEmptyQualifier) {
  QZQualifierStruct q;
  // The outputs hold junk beforehand, which shows that a null text resets all three instead of
  // leaving them alone.
  q.operation = 99;
  int position = 7, errorCode = 7;
  EXPECT_EQ(QZLoadConstructedQueryQualifier(&control_, &context_, nullptr, &q, &position, &errorCode), 0);
  EXPECT_EQ(q.operation, 0u);
  EXPECT_EQ(position, 0);
  EXPECT_EQ(errorCode, 0);
}

// Valid positions run from 0 to the text's length inclusive. For "abc" 3 still marks the end,
// while 4 and -1 give an empty message.
TEST(QualParsePosition, MessageShowsTheSurroundings) {
  char buffer[QZ_PARSE_POSITION_MESSAGE_SIZE];
  EXPECT_STREQ(QZBuildParsePositionMessage(buffer, 3, "abc = 5"), "position 3   (abc^ = 5)");
  EXPECT_STREQ(QZBuildParsePositionMessage(buffer, 0, "abc"), "position 0   (^abc)");
  EXPECT_STREQ(QZBuildParsePositionMessage(buffer, 3, "abc"), "position 3   (abc^)");
  EXPECT_STREQ(QZBuildParsePositionMessage(buffer, 4, "abc"), "");
  EXPECT_STREQ(QZBuildParsePositionMessage(buffer, -1, "abc"), "");
  std::string text;
  // Neighbouring letters differ, so a window shifted by one character would not match.
  for (int i = 0; i < 100; ++i) text += static_cast<char>('A' + i % 26);
  // The window runs from 40 - 15 = 25 up to 55, with dots on both sides because text is cut off at
  // both ends.
  EXPECT_EQ(std::string(QZBuildParsePositionMessage(buffer, 40, text.c_str())),
            "position 40   (..." + text.substr(25, 15) + "^" + text.substr(40, 15) + "...)");
  // With 16 characters before the mark exactly one is cut off, the smallest case that needs
  // leading dots.
  EXPECT_EQ(std::string(QZBuildParsePositionMessage(buffer, 16, text.c_str())),
            "position 16   (..." + text.substr(1, 15) + "^" + text.substr(16, 15) + "...)");
  // From 85 exactly 15 of the 100 characters remain, so nothing is cut off and no trailing dots
  // appear.
  EXPECT_EQ(std::string(QZBuildParsePositionMessage(buffer, 85, text.c_str())),
            "position 85   (..." + text.substr(70, 15) + "^" + text.substr(85) + ")");
}

// Lengths count from the start of the text, leading blanks included, so "  (" has 3. Operators
// take the longest match, but "= =" stops after the first sign. An unquoted name may contain "-",
// "$", "," and ".", so "a-b$c,d.e=" runs for 9 characters up to the "=".
TEST(QualParseTokens, TokensOfTheLanguage) {
  struct TokenCase {
    const char *text;
    int code;
    int length;
  };
  const TokenCase cases[] = {
      {"  (", QZ_QTOK_OPEN, 3},      {"==", QZ_QTOK_EQUAL, 2},   {"= =", QZ_QTOK_EQUAL, 1},
      {"!", QZ_QTOK_NOT, 1},         {"!=", QZ_QTOK_NOT_EQUAL, 2}, {"<>", QZ_QTOK_NOT_EQUAL, 2},
      {"like x", QZ_QTOK_LIKE, 4},   {"LIKELY", QZ_QTOK_FIELD, 6}, {"&&", QZ_QTOK_AND, 2},
      {"AND(", QZ_QTOK_AND, 3},      {"ANDERSON", QZ_QTOK_FIELD, 8}, {"ORDER", QZ_QTOK_FIELD, 5},
      {"or'", QZ_QTOK_OR, 2},        {"||", QZ_QTOK_OR, 2},      {"NOTES", QZ_QTOK_FIELD, 5},
      {"null", QZ_QTOK_NULL, 4},     {"NULLABLE", QZ_QTOK_FIELD, 8}, {"12.5x", QZ_QTOK_NUMBER, 4},
      {"nancy", QZ_QTOK_FIELD, 5},   {"\"a\"\"b\"", QZ_QTOK_STRING, 6}, {"'f'", QZ_QTOK_FIELD, 3},
      {"$USER$", QZ_QTOK_STRING, 6}, {"$USER$- 1", QZ_QTOK_STRING, 6}, {"a-b$c,d.e=", QZ_QTOK_FIELD, 9},
      {"", QZ_QTOK_END, 0},
  };
  for (const TokenCase &c : cases) {
    int code = -1;
    QZValueStruct value;
    const char *next = nullptr;
    int errorCode = 0;
    // Splitting into tokens works without a control, so this test needs no session.
    ASSERT_EQ(QZGetNextToken(nullptr, c.text, nullptr, &code, &value, &next, &errorCode), 0) << c.text;
    EXPECT_EQ(code, c.code) << c.text;
    EXPECT_EQ(next - c.text, c.length) << c.text;
    // The value is released on each round, since string and field tokens may carry allocated text.
    FreeQZValueStruct(&value, QZ_FALSE);
  }
  char *result = nullptr;
  const char *end = nullptr;
  const char *open = "'it''s";
  // A doubled quote stands for a quote and does not close the string. The text therefore ends
  // unclosed: no result is given, and end points at the terminator, 6 characters in.
  EXPECT_EQ(QZLoadQuotedString(open, &result, &end), 1580);
  EXPECT_EQ(result, nullptr);
  EXPECT_EQ(end, open + 6);
}

// The flag picks the direction: 1 turns labels into ids, 0 turns ids into labels.
TEST_F(QualParse, TranslatesBetweenLabelsAndIds) {
  char *out = nullptr;
  int errorCode = 0;
  ASSERT_EQ(QZTranslateFieldsInQualString(&control_, &context_,
                                          "'Status' = \"New\" AND 'Amount.VALUE' > 5 OR 'nope' = 'Status-History.Fixed.TIME'",
                                          1, &out, &errorCode),
            0);
  // Unknown names such as 'nope' pass through unchanged instead of failing, and the string "New"
  // is left alone. A blank stands before a field even where the input has none, hence the leading
  // one.
  EXPECT_STREQ(out, " '7' = \"New\" AND '12.1' > 5 OR 'nope' = '15.2.2'");
  free(out);
  ASSERT_EQ(QZTranslateFieldsInQualString(&control_, &context_, "'7'='12.USD' AND '32' = '15.1.1'  ", 0, &out,
                                          &errorCode),
            0);
  // The label it's gets its quote doubled again so that the output can be parsed, and the blanks
  // at the end of the input are gone.
  EXPECT_STREQ(out, " 'Status'= 'Amount.USD' AND 'it''s' = 'Status-History.Assigned.USER'");
  free(out);
  EXPECT_EQ(QZTranslateFieldsInQualString(&control_, &context_, "'Status-History.x.WHO' = 1", 1, &out, &errorCode),
            1589);
  // Before the failing call out still held the pointer freed above, so null here means the call
  // cleared it; a caller may free it either way.
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(QZTranslateFieldsInQualString(&control_, &context_, nullptr, 1, &out, &errorCode), 0);
  EXPECT_EQ(out, nullptr);
}

// Long sums and negation chains are legal input; the trees they give are as
// deep as the expression is long. Parsing them (with the conversions of time
// and date values) and releasing and copying them on a thread with a small
// stack never recurse along them.
TEST_F(QualParse, LongArithmeticChainsReleaseOnASmallStack) {
  // Large enough that one stack frame per level would overflow a small stack.
  const int kTerms = 200000;
  std::string sum = "'a' = 1";
  std::string negations = "'a' = ";
  for (int i = 0; i < kTerms; ++i) {
    sum += " + 1";
    negations += "- ";
  }
  negations += "1";
  /* Time and date fields convert the character values of the chain. */
  std::string times = "'Create Date' = \"1/2/2004 10:00:00\"" + sum.substr(7);
  // Here the date text is the last term, so it sits at the top of the tree, with the whole chain
  // as its left neighbour.
  std::string dates = "'Due' = 1" + sum.substr(7) + " + \"1/2/2004\"";
  for (const std::string *text : {&sum, &negations, &times, &dates}) {
    QZQualifierStruct q;
    int position = -1, errorCode = 0;
    ASSERT_EQ(QZLoadConstructedQueryQualifier(&control_, &context_, text->c_str(), &q, &position, &errorCode), 0);
    QZQualifierStruct copy;
    // Starts at -1 so that the check after the thread fails unless the copy really ran.
    int rc = -1;
    ASSERT_TRUE(qztest::RunOnSmallStack([&] {
      rc = CopyQZQualifierStruct(&copy, &q);
      // The original is released before the copy, so a copy that shared nodes with it would be
      // freed twice.
      FreeQZQualifierStruct(&q, QZ_FALSE);
      FreeQZQualifierStruct(&copy, QZ_FALSE);
    }));
    EXPECT_EQ(rc, 0);
    // Releasing a qualifier leaves it empty, with operation 0.
    EXPECT_EQ(q.operation, 0u);
  }
}

}  // namespace
