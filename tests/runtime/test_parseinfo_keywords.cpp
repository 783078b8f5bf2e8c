/*
 * Keywords of the qualification language: recognition, replacement inside
 * texts in each mode, keyword values, and localized words from a catalog
 * that renames some of them.
 */
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <string>

#include "qualparse_test_support.h"
#include "runtime/parseinfo.h"
#include "status_test_support.h"

using qz::runtime::ResetParseInfoForTest;

namespace {

// Supplies the known values the expected texts rely on: user "Joe" on the session and schema
// "Form1" in the context.
class Keywords : public qztest::SessionFixture {
 protected:
  void SetUp() override {
    qztest::SessionFixture::SetUp();
    std::snprintf(session_->parseControl.user, sizeof session_->parseControl.user, "%s", "Joe");
    // Links control_ to session_; a keyword such as USER is looked up through this handle, and
    // with no control its value is empty.
    control_.sessionId = qz::session::SessionHandleOf(session_);
    std::snprintf(context_.schema, sizeof context_.schema, "%s", "Form1");
  }
  /* QZCheckStringForKeyword's answer as a text, with the data type. */
  std::string Check(const char *text, int mode, QZULong32 *dataType = nullptr) {
    char buffer[256];
    QZULong32 type = QZ_DATA_TYPE_CHAR;
    char *newText = nullptr;
    int errorCode = 0;
    const char *result =
        QZCheckStringForKeyword(&control_, buffer, text, &type, &context_, nullptr, mode, &newText, &errorCode);
    EXPECT_EQ(errorCode, 0);
    // The copy must be made before newText is freed, because the result may point into that block.
    std::string out = result == nullptr ? "(nil)" : result;
    // A "=" prefix marks that the very input pointer came back. "$$" gives "=$$", while "$USER$"
    // in mode 4 gives "$USER$" without the mark, so equal text in other storage is told apart.
    if (result == text) out = "=" + out;
    free(newText);
    if (dataType != nullptr) *dataType = type;
    return out;
  }
  QualParseContext context_{};
};

// Names match in upper case only and as whole words. A leading "-" introduces a number, so "--1"
// is the number -1, the same one NULL has.
TEST_F(Keywords, RecognizesKeywordsAndNumbers) {
  struct Case {
    const char *text;
    bool keyword;
    int number;
  } cases[] = {
      {"USER", true, 1},   {"NO", true, 46},   {"NULL", true, -1}, {"-5", true, 5},
      {"--1", true, -1},   {"-47", false, 47}, {"user", false, 0}, {"USERS", false, 0},
      {"-", false, 0},     {"-5x", false, 0},
  };
  for (const Case &c : cases) {
    int number = 0;
    EXPECT_EQ(QZIsParameterAKeyword(c.text, static_cast<int>(std::strlen(c.text)), &number) != 0, c.keyword)
        << c.text;
    // For texts expected to fail with number 0 the output is not checked. "-47" is refused but
    // still stores 47, so it is checked.
    if (c.keyword || c.number != 0) {
      EXPECT_EQ(number, c.number) << c.text;
    }
  }
  int number = 0;
  // The length bounds the word, not the terminator: 4 characters of "USERNAME" are USER.
  EXPECT_TRUE(QZIsParameterAKeyword("USERNAME", 4, &number));
  EXPECT_EQ(number, 1);
}

// Mode 1 writes names as numbers, mode 4 turns numbers back into names, mode 3 inserts values,
// mode 7 drops the USER keyword and mode 2 leaves it as it is.
TEST_F(Keywords, ReplacesKeywordsInTextsByMode) {
  EXPECT_EQ(Check("Hello $USER$!", 1), "Hello $-1$!");
  EXPECT_EQ(Check("Hello $USER$!", 2), "Hello $USER$!");
  EXPECT_EQ(Check("Hello $USER$!", 3), "Hello Joe!");
  EXPECT_EQ(Check("Hello $USER$!", 7), "Hello !");
  // The number form is "$-" plus the number plus "$", so NULL with its -1 shows two minus signs.
  EXPECT_EQ(Check("$NULL$ and $USER$", 1), "$--1$ and $-1$");
  // "$b$" is no keyword, so its closing "$" is tried again as the opening one of "$USER$".
  EXPECT_EQ(Check("a$b$USER$", 3), "a$bJoe");
  // The literal is split after \x01 because E is a hex digit and would otherwise become part of
  // the escape.
  EXPECT_EQ(Check("$US\x01" "ER$USER$", 3), "$US\x01" "ERJoe");
  EXPECT_EQ(Check("$SCHEMA$$SCHEMA$", 3), "Form1Form1");
  EXPECT_EQ(Check("no keywords $ here", 3), "=no keywords $ here");
  EXPECT_EQ(Check("$$", 3), "=$$");
  QZULong32 type = 0;
  // A text that is nothing but one keyword gives the keyword's number and the KEYWORD type, not
  // its value: "1" here, not "Joe".
  EXPECT_EQ(Check("$USER$", 3, &type), "1");
  EXPECT_EQ(type, static_cast<QZULong32>(QZ_DATA_TYPE_KEYWORD));
  EXPECT_EQ(Check("$NULL$", 1, &type), "");
  EXPECT_EQ(type, static_cast<QZULong32>(QZ_DATA_TYPE_NULL));
  EXPECT_EQ(Check("$-5$", 3, &type), "5");
  EXPECT_EQ(Check("$USER$", 4, &type), "$USER$");
  EXPECT_EQ(type, static_cast<QZULong32>(QZ_DATA_TYPE_CHAR));
  EXPECT_EQ(Check("$-1$", 4), "$USER$");
  /* The input text stays as it was. */
  char text[] = "x $USER$ y";
  Check(text, 3);
  EXPECT_STREQ(text, "x $USER$ y");
}

TEST_F(Keywords, ValuesOfKeywords) {
  char buffer[256];
  int errorCode = 0;
  // The buffer is refilled with "before" on each call, so keyword 30, which answers with that
  // former content, differs from keyword 36, which answers with an empty text.
  auto value = [&](int keyword, const char *defaultValue = nullptr, QZControlStruct *control = nullptr,
                   QualParseContext *context = nullptr) {
    std::snprintf(buffer, sizeof buffer, "%s", "before");
    return std::string(QZConvertKeywordToText(control, keyword, defaultValue, context, "fb", &errorCode, buffer));
  };
  EXPECT_EQ(value(1, nullptr, &control_), "Joe");
  EXPECT_EQ(value(1), "");
  EXPECT_EQ(value(5, nullptr, nullptr, &context_), "Form1");
  EXPECT_EQ(value(5), "");
  EXPECT_EQ(value(9), "QUERY");
  EXPECT_EQ(value(17), "fb");
  EXPECT_EQ(value(99), "fb");
  EXPECT_EQ(value(30), "before");
  EXPECT_EQ(value(36), "");
  session_->lastMatchCount = 42;
  EXPECT_EQ(value(14, nullptr, &control_), "42");
  EXPECT_EQ(value(35, nullptr, &control_), "0");
  // Keyword 0 takes its answer from the default text, with keywords in it expanded, and from the
  // fallback "fb" when there is no default.
  EXPECT_EQ(value(0), "fb");
  EXPECT_EQ(value(0, "$USER$", &control_), "Joe");
  EXPECT_EQ(value(0, "Hi $SCHEMA$", &control_, &context_), "Hi Form1");
  EXPECT_EQ(value(0, "$NULL$", &control_), "");
  EXPECT_EQ(value(0, "plain", &control_), "plain");
  // These two values depend on the clock and on the library build, so only their presence is
  // checked.
  EXPECT_FALSE(value(2).empty());
  EXPECT_FALSE(value(15).empty());
  EXPECT_EQ(errorCode, 0);
}

/* VERSION shows the library's version in the keyword's form: a two-column
 * major number, two-digit minor and maintenance numbers, "patch" with its
 * number and the 12-digit build stamp. */
TEST_F(Keywords, VersionShowsTheLibraryVersionInKeywordForm) {
  char buffer[256];
  int errorCode = 0;
  std::string version = QZConvertKeywordToText(&control_, 15, nullptr, nullptr, "fb", &errorCode, buffer);
  // The first class admits a blank but no zero: a major number 7 must read " 7", not "07".
  EXPECT_TRUE(std::regex_match(version, std::regex("[ 1-9][0-9]\\.[0-9]{2}\\.[0-9]{2} patch [0-9]+ [0-9]{12}")))
      << "'" << version << "'";
  EXPECT_EQ(Check("v$VERSION$", 3), "v" + version);
}

/* A catalog in which USER and AND have other words. */
class LocalizedKeywords : public qztest::SessionFixture {
 protected:
  void SetUp() override {
    qztest::SessionFixture::SetUp();
    // mkdtemp writes the final name into this array, so it cannot be a constant literal.
    char pattern[] = "/tmp/qz_parseinfo_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    std::ofstream msg(dir_ + "/words.msg");
    msg << "$quote \"\n$set 2\n22 \"UND\"\n1061 \"BENUTZER\"\n";
    msg.close();
    std::string command = "gencat " + dir_ + "/qzsystem.cat " + dir_ + "/words.msg";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // catopen puts the catalog's name in place of %N, which is why the file is called
    // qzsystem.cat. The path must be set before the words are loaded again below.
    setenv("NLSPATH", (dir_ + "/%N").c_str(), 1);
    ResetParseInfoForTest();
    ASSERT_EQ(LoadParseInfo(nullptr), 0);
  }
  void TearDown() override {
    // Drops the localized words so that they do not carry over into the next test.
    ResetParseInfoForTest();
    std::remove((dir_ + "/words.msg").c_str());
    std::remove((dir_ + "/qzsystem.cat").c_str());
    rmdir(dir_.c_str());
    qztest::SessionFixture::TearDown();
  }
  std::string dir_;
};

TEST_F(LocalizedKeywords, CatalogWordsReplaceTheDefaults) {
  int number = -9;
  EXPECT_TRUE(QZIsParameterAKeyword("BENUTZER", 8, &number));
  EXPECT_EQ(number, 1);
  EXPECT_FALSE(QZIsParameterAKeyword("USER", 4, &number));
  // Words the catalog does not name keep their defaults.
  EXPECT_STREQ(QZKeywordWord(2), "TIMESTAMP");
  EXPECT_STREQ(QZParseOperatorWord(1), "UND");

  auto fields = qztest::MakeFieldList({{1, QZ_DATA_TYPE_INTEGER, "a", {}}, {2, QZ_DATA_TYPE_INTEGER, "b", {}}});
  QualParseContext context{};
  context.fieldList = fields;
  QZQualifierStruct q;
  int position = 0, errorCode = 0;
  // The operator is written "und" although the catalog says "UND": operator words ignore case,
  // while keywords between "$" signs do not.
  ASSERT_EQ(QZLoadConstructedQueryQualifier(&control_, &context, "'a' = 1 und 'b' = $BENUTZER$", &q, &position,
                                            &errorCode),
            0);
  EXPECT_EQ(qztest::ShowQualifier(&q), "AND(f1 = 1, f2 = kw1)");
  FreeQZQualifierStruct(&q, QZ_FALSE);
  /* The default word is now a name. */
  EXPECT_EQ(QZLoadConstructedQueryQualifier(&control_, &context, "'a' = 1 AND 'b' = 2", &q, &position, &errorCode),
            1582);
  FreeQZQualifierStruct(&q, QZ_FALSE);
  FreeUIFieldStructList(fields, QZ_TRUE);
}

}  // namespace
