/*
 * The tokenizer: a table of (text, locale) with the token code, its value
 * and where reading goes on, or the error and where reading stopped.
 */
#include <clocale>
#include <string>

#include "jni_parser_test_support.h"
#include "locale_support.h"
#include "parser/parser_messages.h"
#include "parser/qual_tokens.h"

namespace {

using namespace qz::jni;

/* "code:value@next" or "error N@next" for the token at the text's start. */
std::string Token(const char *text, const char *locale = "en_US") {
  int token = -1;
  QZValueStruct value{};
  const char *next = nullptr;
  int rc = GetNextToken(locale, text, &token, &value, &next, nullptr);
  std::string out = rc != 0 ? "error " + std::to_string(rc)
                            : std::to_string(token) + (value.dataType != 0 ? ":" + qztest::ShowBridgeValue(value) : "");
  if (rc != 0) {
    EXPECT_EQ(value.dataType, 0u) << text;
  }
  FreeQZValueStruct(&value, QZ_FALSE);
  return out + "@" + std::to_string(next - text);
}

struct Case {
  const char *text;
  const char *locale;
  const char *expected;
};

TEST(JniTokens, EachTokenWithItsValueAndEnd) {
  const Case cases[] = {
      {"", "en_US", "0@0"},
      {"  \t\r\n", "en_US", "0@5"},
      {"(x", "en_US", "1@1"},
      {")", "en_US", "2@1"},
      {"= 1", "en_US", "3@1"},
      {"==1", "en_US", "3@2"},
      {"!=", "en_US", "4@2"},
      {"<>", "en_US", "4@2"},
      {"<", "en_US", "5@1"},
      {"<=", "en_US", "6@2"},
      {">", "en_US", "7@1"},
      {">=", "en_US", "8@2"},
      {"+-*/%", "en_US", "10@1"},
      {"-1", "en_US", "11@1"},
      {"*", "en_US", "12@1"},
      {"/", "en_US", "13@1"},
      {"%", "en_US", "14@1"},
      {"!x", "en_US", "17@1"},
      /* Operator words in any case, only as whole words. */
      {"LIKE x", "en_US", "9@4"},
      {"like", "en_US", "9@4"},
      {"Like(", "en_US", "9@4"},
      {"AND", "en_US", "15@3"},
      {"&&", "en_US", "15@2"},
      {"or'x'", "en_US", "16@2"},
      {"||", "en_US", "16@2"},
      {"Not", "en_US", "17@3"},
      {"NULL", "en_US", "18@4"},
      {"External(", "en_US", "26@8"},
      {"ORDER", "en_US", "21:\"ORDER\"@5"},
      {"Notes", "en_US", "21:\"Notes\"@5"},
      {"ANDERSON=1", "en_US", "21:\"ANDERSON\"@8"},
      {"NULLABLE", "en_US", "21:\"NULLABLE\"@8"},
      {"LIKELY", "en_US", "21:\"LIKELY\"@6"},
      {"AND\r\n", "en_US", "15@3"},
      /* Quoted texts. */
      {"\"it\"\"s\" x", "en_US", "20:\"it\"s\"@7"},
      {"'it''s'", "en_US", "21:\"it's\"@7"},
      {"\"\"", "en_US", "20:\"\"@2"},
      {"\"open", "en_US", "error 1580@5"},
      {"'open", "en_US", "error 1580@5"},
      {"$USER$", "en_US", "22:kw1@6"},
      {"$-2$", "en_US", "22:kw2@4"},
      {"$USER$x", "en_US", "22:kw1@6"},
      {"$NULL$", "en_US", "18:\"NULL\"@6"},
      {"$--1$", "en_US", "18:\"--1\"@5"},
      {"$Short Description$", "en_US", "22:\"Short Description\"@19"},
      {"$user$", "en_US", "22:\"user\"@6"},
      /* Numbers in the caller's locale. */
      {"42", "en_US", "19:42@2"},
      {"1,234", "en_US", "19:1234@5"},
      {"1.234,5", "de_DE", "19:dec1234.5@7"},
      {"1.234,5", "en_US", "19:dec1.2345@7"},
      {"1.2.3", "en_US", "error 8735@1"},
      {".5", "en_US", "19:dec.5@2"},
      {"2147483647", "en_US", "19:2147483647@10"},
      {"1999999999", "en_US", "19:1999999999@10"},
      {"2147483648", "en_US", "error 1592@1"},
      {"2999999999", "en_US", "error 1592@1"},
      {"3000000000", "en_US", "19:dec3000000000@10"},
      {"12345678901", "en_US", "19:dec12345678901@11"},
      {"0000000001", "en_US", "19:dec0000000001@10"},
      {"1,234,567,890", "en_US", "19:1234567890@13"},
      {"1'234", "de_CH", "19:1@1"}, /* the apostrophe is a quote, never a separator */
      {"1\xA0" "234", "fr_FR", "19:1234@5"},
      /* Words that are no numbers: names of their own. */
      {"x1", "en_US", "21:\"x1\"@2"},
      {"a", "en_US", "21:\"a\"@1"},
      {"5-3", "en_US", "21:\"5-3\"@3"},
      {"1a", "en_US", "21:\"1a\"@2"},
      {",", "en_US", "21:\",\"@1"},
      {"a.b,c&d|e$f", "en_US", "21:\"a.b,c&d|e$f\"@11"},
      {"abc(", "en_US", "21:\"abc\"@3"},
      /* XPATH is refused. */
      {"XPATH(/a/b) = 1", "en_US", "error 2350@11"},
      {"xpath (/a", "en_US", "error 2350@9"},
  };
  for (const Case &c : cases) EXPECT_EQ(Token(c.text, c.locale), c.expected) << c.text << " [" << c.locale << "]";
}

/* Numbers never depend on the process locale, which the tokenizer leaves
 * alone. */
TEST(JniTokens, ProcessLocaleIsNeitherReadNorChanged) {
  qztest::PrepareLocales();
  if (!qztest::HaveLocale("de_DE.UTF-8")) QZ_SKIP_LOCALE("de_DE.UTF-8 is not available");
  std::string before = std::setlocale(LC_ALL, nullptr);
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
  EXPECT_EQ(Token("1.5"), "19:dec1.5@3");
  EXPECT_EQ(Token("1,234"), "19:1234@5");
  EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "de_DE.UTF-8");
  std::setlocale(LC_ALL, before.c_str());
}

TEST(JniTokens, QuotedStringsAlone) {
  char *out = reinterpret_cast<char *>(1);
  const char *end = nullptr;
  const char text[] = "$a$$b$ rest";
  EXPECT_EQ(0, LoadQuotedString(text, &out, &end));
  EXPECT_STREQ(out, "a$b");
  EXPECT_EQ(end - text, 5);
  free(out);
  const char open[] = "'abc''";
  EXPECT_EQ(kErrQuoteOpen, LoadQuotedString(open, &out, &end));
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(end - open, 6);
}

}  // namespace
