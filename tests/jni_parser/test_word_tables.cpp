/*
 * Word tables and their look-ups, over the whole tables: keywords in every
 * written form, functions, locales; and the field descriptor helpers.
 */
#include <strings.h>

#include <cctype>
#include <string>

#include "jni_parser_test_support.h"

namespace {

using namespace qz::jni;

// Checks the parser's keyword, function and locale tables against their look-ups, walking whole
// tables so that a shifted or missing row shows up. Tests on this fixture share the globals, which
// are set up once before the first of them. The field list test stands outside the fixture and
// builds and frees its own list.
class WordTables : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitializeGlobals(); }
};

// A keyword can be written as its word or as a minus and its index, bare or between dollars, with
// an optional backslash after the first dollar. For index 3 the numeric forms are "-3", "$-3$" and
// "$\-3$". The second argument of GetKeywordId limits matches to the time keywords, the third to
// dollar forms.
TEST_F(WordTables, EveryKeywordIsFoundInEachOfItsForms) {
  ASSERT_STREQ(keywordStrings[0], "DEFAULT");
  ASSERT_STREQ(keywordStrings[46], "NO");
  ASSERT_STREQ(keywordStrings[47], "NULL");
  for (int i = 0; i < kKeywordCount; ++i) {
    const std::string word = keywordStrings[i];
    const std::string number = "-" + std::to_string(i);
    // Only these three indices still match when the time restriction is on.
    bool isTime = i == 2 || i == 3 || i == 4;
    for (const std::string &dollar : {"$" + word + "$", "$" + number + "$", "$\\" + word + "$", "$\\" + number + "$"}) {
      EXPECT_EQ(GetKeywordId(dollar.c_str(), false, true), i) << dollar;
      EXPECT_EQ(GetKeywordId(dollar.c_str(), true, false), isTime ? i : kNoKeyword) << dollar;
    }
    for (const std::string &bare : {word, number}) {
      EXPECT_EQ(GetKeywordId(bare.c_str(), false, false), i) << bare;
      EXPECT_EQ(GetKeywordId(bare.c_str(), false, true), kNoKeyword) << bare;
    }
    std::string lower = "$" + word + "$";
    // The cast matters because std::tolower is undefined for negative char values.
    for (char &c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(GetKeywordId(lower.c_str(), false, false), kNoKeyword) << lower;
    char out[kWordSize];
    // This stops the test on failure, since the buffer has no contents to compare until the call
    // fills it.
    ASSERT_TRUE(GetKeywordString(number.c_str(), out));
    EXPECT_EQ(word, out);
    // The start value matches no index, so the next check proves that the call wrote the number.
    int n = -5;
    EXPECT_TRUE(IsParameterAKeyword(word.c_str(), static_cast<int>(word.size()), true, &n));
    EXPECT_EQ(n, i);
    // With the flag off a word is refused and only the numeric form counts.
    EXPECT_FALSE(IsParameterAKeyword(word.c_str(), static_cast<int>(word.size()), false, &n));
    EXPECT_TRUE(IsParameterAKeyword(number.c_str(), static_cast<int>(number.size()), false, &n));
    EXPECT_EQ(n, i);
  }
}

// NULL is exempt from both restrictions: even bare "NULL" and "--1" match with both flags on. Its
// numeric form is a minus followed by -1, hence the double minus.
TEST_F(WordTables, NullFormsAndRefusals) {
  for (const char *text : {"NULL", "$NULL$", "$\\NULL$", "$--1$", "$\\--1$", "--1", "\\NULL"}) {
    EXPECT_EQ(GetKeywordId(text, false, false), kKeywordNull) << text;
    EXPECT_EQ(GetKeywordId(text, true, true), kKeywordNull) << text;
  }
  // Refused here are an index past the last keyword, a missing dollar on either side, a blank
  // inside the dollars and trailing characters after the number.
  for (const char *text : {"", "\\", "$-47$", "-47", "$USER", "USER$", "$ USER$", "$-1x$"}) {
    EXPECT_EQ(GetKeywordId(text, false, false), kNoKeyword) << text;
  }
  EXPECT_EQ(GetKeywordId(nullptr, false, false), kNoKeyword);
  EXPECT_EQ(GetKeywordId("$-3$", true, false), 3);
  EXPECT_EQ(GetKeywordId("$USER$", true, false), kNoKeyword);

  char out[kWordSize] = "unchanged";
  EXPECT_TRUE(GetKeywordString("--1", out));
  EXPECT_STREQ(out, "NULL");
  for (const char *text : {"", "-", "-47", "-x", "46", "--2", "-4a"}) {
    EXPECT_FALSE(GetKeywordString(text, out)) << text;
  }
  int n = 0;
  EXPECT_TRUE(IsParameterAKeyword("NULL", 4, true, &n));
  EXPECT_EQ(n, kKeywordNull);
  EXPECT_TRUE(IsParameterAKeyword("--1", 3, false, &n));
  EXPECT_EQ(n, kKeywordNull);
  // A true result does not by itself mean a keyword was found: "--2" is accepted here with
  // kNoKeyword as its number, while GetKeywordString refuses it.
  EXPECT_TRUE(IsParameterAKeyword("--2", 3, false, &n));
  EXPECT_EQ(n, kNoKeyword);
  EXPECT_FALSE(IsParameterAKeyword("-47", 3, false, &n));
  EXPECT_EQ(n, 47); /* the number is written even when it is no keyword */
  EXPECT_FALSE(IsParameterAKeyword("-", 1, false, &n));
  EXPECT_FALSE(IsParameterAKeyword("-1-", 3, false, &n));
  // A minus and 254 ones, far beyond the range of an int, must be refused.
  std::string longText(255, '1');
  longText[0] = '-';
  EXPECT_FALSE(IsParameterAKeyword(longText.c_str(), 255, false, &n));
  // The length argument bounds the reading: with 3, only "-12" of this text counts.
  EXPECT_TRUE(IsParameterAKeyword("-12xyz", 3, false, &n));
  EXPECT_EQ(n, 12);
}

// Function codes start at 1, so code 12 is the entry at index 11, and codes 0 and 51 have no
// entry.
TEST_F(WordTables, FunctionsInCodeOrderWithTheirArgumentTypes) {
  for (int code = 1; code <= kFunctionCount; ++code) {
    const QZFunctionEntry *entry = GetFunctionString(code);
    ASSERT_NE(entry, nullptr) << code;
    EXPECT_EQ(entry, &functionList[code - 1]);
    EXPECT_STREQ(entry->name, entry->secondName);
  }
  EXPECT_EQ(GetFunctionString(0), nullptr);
  EXPECT_EQ(GetFunctionString(51), nullptr);
  struct Row {
    int code;
    const char *name;
    QZULong32 types[3];
  } rows[] = {{1, "DATE", {7, 0, 0}},        {12, "CONVERT", {3, 2, 0}},     {16, "SUBSTR", {4, 2, 2}},
              {27, "COLSUM", {34, 0, 0}},    {33, "DATEDIFF", {4, 13, 13}},  {36, "CURRCONVERT", {12, 4, 7}},
              {40, "LENGTHC", {4, 0, 0}},    {49, "HOVER", {2, 0, 0}},       {50, "TEMPLATE", {4, 4, 4}}};
  for (const Row &r : rows) {
    EXPECT_STREQ(GetFunctionString(r.code)->name, r.name);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(GetFunctionDataType(r.code, i), r.types[i]) << r.name << i;
  }
  // An unknown code and an argument index past 2 both give 0, the same value as an unused argument
  // slot.
  EXPECT_EQ(GetFunctionDataType(99, 0), 0u);
  EXPECT_EQ(GetFunctionDataType(1, 3), 0u);
}

TEST_F(WordTables, LocalesSortedFoundInAnyCaseWithTheirSeparators) {
  int perGroup[4] = {};
  for (int i = 0; i < kLocaleCount; ++i) {
    const QZLocaleEntry &e = localeList[i];
    if (i > 0) {
      // Strictly ascending byte order also rules out duplicate names.
      EXPECT_LT(std::string(localeList[i - 1].name), e.name);
    }
    // Comparing addresses proves that the look-up returns the table's own row, not just an equal
    // one.
    EXPECT_EQ(qzlocaleconv(e.name), &e);
    std::string upper = e.name;
    for (char &c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(qzlocaleconv(upper.c_str()), &e);
    // Both separators joined identify the group; \xA0 is a single byte here, not the two-byte
    // UTF-8 form of a no-break space.
    std::string pair = std::string(e.decimalSeparator) + e.groupSeparator;
    if (pair == ".,") ++perGroup[0];
    else if (pair == ",.") ++perGroup[1];
    else if (pair == ",\xA0") ++perGroup[2];
    else if (pair == ".'") ++perGroup[3];
    else ADD_FAILURE() << e.name;
  }
  // The four counts add up to 105 locales, so adding a row or changing its separators means
  // updating them.
  EXPECT_EQ(perGroup[0], 48);
  EXPECT_EQ(perGroup[1], 36);
  EXPECT_EQ(perGroup[2], 18);
  EXPECT_EQ(perGroup[3], 3);
  EXPECT_STREQ(localeList[kDefaultLocale].name, "en_US");
  EXPECT_STREQ(localeList[0].name, "af_ZA");
  EXPECT_STREQ(localeList[kLocaleCount - 1].name, "zh_TW");
  EXPECT_STREQ(qzlocaleconv("de_ch")->groupSeparator, "'");
  EXPECT_EQ(qzlocaleconv("xx_XX"), nullptr);
  EXPECT_EQ(qzlocaleconv(nullptr), nullptr);
  // Where qzlocaleconv gives null, LocaleOrDefault falls back to the en_US row.
  EXPECT_EQ(&LocaleOrDefault("xx_XX"), &localeList[kDefaultLocale]);
}

TEST_F(WordTables, OtherWordsPrecedenceAndCutoff) {
  const char *ops[] = {"LIKE", "AND", "OR", "NOT", "USER", "TIME"};
  for (int i = 0; i < 6; ++i) EXPECT_STREQ(parseOpStrings[i], ops[i]);
  EXPECT_STREQ(currencyPartDefaults[2], "DATE");
  EXPECT_STREQ(processString, "PROCESS");
  EXPECT_STREQ(ddeString, "DDE");
  EXPECT_STREQ(tranPrefix, "TR");
  EXPECT_STREQ(dbPrefix, "DB");
  // The sum is 2053, so the cutoff must be at least 2054.
  EXPECT_GT(gTwoDigitYearCutoff, 2025 + 29 - 1);
  QZArithOpStruct node{};
  // Indexed by operation code: 6 ranks highest with 3, codes 3 to 5 get 2, and the rest get 1, as
  // does a null node.
  const int expected[] = {1, 1, 1, 2, 2, 2, 3, 1};
  for (QZULong32 op = 0; op <= 7; ++op) {
    node.operation = op;
    EXPECT_EQ(ArithOpPrecedence(&node), expected[op]) << op;
  }
  EXPECT_EQ(ArithOpPrecedence(nullptr), 1);
}

// Id 8 appears twice and two names are empty or blank, to exercise duplicates and the fallback
// from name to id.
TEST(QueryFields, ListAccessNamesAndIds) {
  QZQueryFieldList *list = qztest::MakeFields({{8, QZ_DATA_TYPE_CHAR, "Short Description", {}, {}},
                                               {9, QZ_DATA_TYPE_CHAR, "", {}, {}},
                                               {10, QZ_DATA_TYPE_CHAR, " ", {}, {}},
                                               {7, QZ_DATA_TYPE_ENUM, "Status", {"New", "Fixed"}, {}},
                                               {8, QZ_DATA_TYPE_CHAR, "Again", {}, {}}});
  EXPECT_EQ(qual_list_size(list), 5u);
  EXPECT_EQ(qual_list_size(nullptr), 0u);
  EXPECT_EQ(qual_list_getNth(list, 4)->fieldId, 8u);
  EXPECT_EQ(qual_list_getNth(list, 5), nullptr);
  EXPECT_EQ(qual_list_getNth(list, -1), nullptr);
  EXPECT_EQ(qual_list_getNth(nullptr, 0), nullptr);
  // The first entry with the id wins, so "Again" is not returned; the reverse look-up still finds
  // 8 under either name.
  EXPECT_STREQ(GetNameFromId(8, list), "Short Description");
  EXPECT_STREQ(GetNameFromId(9, list), "9");
  EXPECT_STREQ(GetNameFromId(10, list), "10");
  // Id 99 has a fixed name that needs no list, whereas an unlisted id such as 11 gives null.
  EXPECT_STREQ(GetNameFromId(99, list), "WEIGHT");
  EXPECT_STREQ(GetNameFromId(99, nullptr), "WEIGHT");
  EXPECT_EQ(GetNameFromId(11, list), nullptr);
  EXPECT_EQ(GetIdFromName("Status", list), 7u);
  EXPECT_EQ(GetIdFromName("8", list), 8u);
  EXPECT_EQ(GetIdFromName("Again", list), 8u);
  EXPECT_EQ(GetIdFromName("nothing", list), 0u);
  FreeQZQueryFieldStruct(nullptr, true);
  // With false the contents are released but the list itself stays readable, emptied to zero items
  // and a null array. The later call with true can therefore still take it, after which the
  // pointer must not be used.
  FreeQZQueryFieldList(list, false);
  EXPECT_EQ(list->numItems, 0u);
  EXPECT_EQ(list->fieldList, nullptr);
  FreeQZQueryFieldList(list, true);
  FreeQZQueryFieldList(nullptr, true);
}

}  // namespace
