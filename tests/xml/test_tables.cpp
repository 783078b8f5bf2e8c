/*
 * The tag table and its hash, and the keyword lists: every name of the
 * table found under its id, the bucket shape, exact comparison, and the
 * keyword lists' values and refusals.
 */
#include <map>
#include <string>
#include <unordered_set>

#include "core/handler_utils.h"
#include "core/tag_hash.h"
#include "xml_test_util.h"

namespace {

// Equal counts of rows and of distinct ids rule out a duplicate id. With a smallest id of 1 and a
// largest of 752, that leaves no gap in the range either.
TEST(XmlTagHash, EveryNameOfTheTableIsFoundUnderItsId) {
  std::unordered_set<int> ids;
  int count = 0;
  // The walk ends at the row whose name is null. That row sits at index 752 and carries id -1, the
  // same value Get returns for an unknown name.
  for (const QZXMLTag *tag = xmlElementTags; tag->name != nullptr; ++tag, ++count) {
    EXPECT_EQ(gTagHash.Get(tag->name), tag->id) << tag->name;
    ids.insert(tag->id);
  }
  EXPECT_EQ(count, 752);
  EXPECT_EQ(ids.size(), 752u);
  EXPECT_EQ(*std::min_element(ids.begin(), ids.end()), 1);
  EXPECT_EQ(*std::max_element(ids.begin(), ids.end()), 752);
  EXPECT_EQ(xmlElementTags[752].id, -1);
}

TEST(XmlTagHash, BucketsHoldTheTableAsDocumented) {
  std::map<int, int> chainLengths;  // length -> buckets
  // Empty buckets are left out of the map, so summing its counts gives the buckets in use. The map
  // is ordered by length, so its last entry is the longest chain and the number of buckets that
  // have it.
  for (int key = 0; key < QZXML_TAG_HASHTABLE_SIZE; ++key) {
    int length = 0;
    for (auto *node = gTagHash.Bucket(key); node != nullptr; node = node->next) ++length;
    if (length > 0) ++chainLengths[length];
  }
  // 432 buckets in use, the longest chain seven names long.
  int used = 0;
  for (const auto &lengthCount : chainLengths) used += lengthCount.second;
  EXPECT_EQ(used, 432);
  EXPECT_EQ(chainLengths.rbegin()->first, 7);
  EXPECT_EQ(chainLengths.rbegin()->second, 1);
  // Fixed keys pin the hash function itself: a changed hash could still find every name and yet
  // spread the chains differently. Key 0 is a valid bucket, not a sign of failure.
  EXPECT_EQ(QZXMLTagHash::GetHashKey("true"), 448);
  EXPECT_EQ(QZXMLTagHash::GetHashKey("xsi:type"), 129);
  EXPECT_EQ(QZXMLTagHash::GetHashKey("decimal"), 0);
}

// Case, a blank at either end and a trailing newline each make a different name, and null or empty
// text gives -1 rather than an error. A name may itself hold a blank and an equals sign, as
// "property localize=true" does. The last row has bytes above 0x7F, which are negative where char
// is signed.
TEST(XmlTagHash, LookupIsExact) {
  struct Case {
    const char *text;
    int id;
  } cases[] = {
      {"true", 680}, {"True", -1}, {"ID", 310}, {"id", -1}, {"X", 743}, {"Y", 751},
      {"in", 324}, {"or", 502}, {"", -1}, {"true\n", -1}, {" true", -1}, {"true ", -1},
      {"decimal", 144}, {"xsi:type", 750}, {"parentID", 521}, {"serviceName", 607},
      {"property localize=true", 548}, {"\xc3\xa9t\xc3\xa9", -1},
  };
  for (const Case &c : cases) EXPECT_EQ(gTagHash.Get(c.text), c.id) << c.text;
  EXPECT_EQ(gTagHash.Get(nullptr), -1);
}

// Taking the type as a plain int lets the tests pass numbers that belong to no list, such as 0 and
// 45.
int Keyword(int type, const char *keyword) {
  return QZXMLHandlerUtils::GetEnumValue(static_cast<ENUM_VALUE_TYPE>(type),
                                         const_cast<char *>(keyword), nullptr);
}

// A keyword has a meaning only within its list: "vendor" is 4 in list 13 but 8 in list 42. The
// spellings "embeded" and "decrpyt" are what lists 14 and 17 hold, and the usual spelling
// "decrypt" is refused by list 17.
TEST(XmlKeywords, ListsGiveTheirValues) {
  struct Case {
    int type;
    const char *keyword;
    int value;
  } cases[] = {
      {2, "true", 1},         {2, "false", 0},       {9, "readOnly", 1},   {28, "readOnly", 1},
      {9, "hidden", 2},       {43, "embedded", 1},   {14, "embeded", 1},   {17, "decrpyt", 48},
      {17, "template", 50},   {13, "fieldauditcopylogkey3", 15},           {13, "vendor", 4},
      {22, "collapse", 67108864}, {1, "dataDictionaryMenu", 6},            {1, "identifier", 2},
      {44, "functional", 4},  {3, "in", 8},          {42, "vendor", 8},    {39, "dialog", 4},
  };
  for (const Case &c : cases) EXPECT_EQ(Keyword(c.type, c.keyword), c.value) << c.type << c.keyword;
}

/* Every keyword of every list reads as the first of its list's rows that
 * carries it, whatever else shares its length or its first letters. */
TEST(XmlKeywords, EveryRowReadsBack) {
  struct Row {
    int type;
    const char *keyword;
    int value;
  };
  // Each row of the included table expands to one initialiser. The tag argument is dropped, since
  // only type, keyword and value are compared here.
  const Row rows[] = {
#define QZ_KEYWORD(type, tag, keyword, value) {type, keyword, value},
#include "xmlutil/keyword_table.def"
#undef QZ_KEYWORD
  };
  std::map<std::pair<int, std::string>, int> first;
  for (const Row &row : rows) {
    // emplace leaves an existing entry alone, so a keyword repeated within a list keeps the value
    // of its first row. Assigning through operator[] would keep the last one instead.
    first.emplace(std::make_pair(row.type, std::string(row.keyword)), row.value);
  }
  for (const auto &entry : first) {
    EXPECT_EQ(Keyword(entry.first.first, entry.first.second.c_str()), entry.second)
        << entry.first.first << " " << entry.first.second;
    // A keyword of one list is no keyword of the next list unless that has it too.
    int other = entry.first.first % kQZXMLKeywordListCount + 1;
    // The type equal to the list count wraps round to list 1, so the other type is a valid list
    // number and a refusal is due to the keyword.
    if (first.count(std::make_pair(other, entry.first.second)) == 0) {
      EXPECT_THROW(Keyword(other, entry.first.second.c_str()), QZXMLException)
          << other << " " << entry.first.second;
    }
  }
}

TEST(XmlKeywords, OtherKeywordsAndTypesFail) {
  struct Case {
    int type;
    const char *keyword;
  } cases[] = {
      {2, "True"}, {2, " true"}, {9, "unchanged"}, {43, "embeded"}, {9, "true"},
      {17, "decrypt"}, {6, "true"}, {7, "true"}, {19, "true"}, {21, "true"}, {0, "true"},
      {45, "true"}, {2, ""}, {2, "notATag"},
  };
  // An unlisted keyword and a type without a list end in the same exception number, so a caller
  // can't tell them apart by it.
  for (const Case &c : cases) {
    try {
      Keyword(c.type, c.keyword);
      ADD_FAILURE() << c.type << " " << c.keyword << " was accepted";
    } catch (QZXMLException &e) {
      EXPECT_EQ(e.GetErrorNumber(), 8943);
      EXPECT_STREQ(e.GetErrorMsg(), "");  // no locator: no position
    }
  }
}

TEST(XmlKeywords, BlankSeparatedMasks) {
  // The values of the keywords are combined: "sunday saturday" gives 65, which is 64 + 1. Empty
  // text is a valid mask of 0, although GetEnumValue refuses an empty keyword.
  EXPECT_EQ(QZXMLHandlerUtils::GetEnumMask(ENUM_FILTER_EXECUTE_ON, "submit modify", nullptr), 6);
  EXPECT_EQ(QZXMLHandlerUtils::GetEnumMask(ENUM_FILTER_EXECUTE_ON, "merge", nullptr), 16);
  EXPECT_EQ(QZXMLHandlerUtils::GetEnumMask(ENUM_FILTER_EXECUTE_ON, "", nullptr), 0);
  EXPECT_EQ(QZXMLHandlerUtils::GetEnumMask(ENUM_DAYS_OF_WEEK, "sunday saturday", nullptr), 65);
  // Exactly one blank may stand between two keywords, and none at either end.
  for (const char *bad : {" submit", "submit ", "submit  modify"}) {
    EXPECT_THROW(QZXMLHandlerUtils::GetEnumMask(ENUM_FILTER_EXECUTE_ON, bad, nullptr),
                 QZXMLException)
        << bad;
  }
}

TEST(XmlKeywords, WritersFindTheKeywordOfAValue) {
  EXPECT_STREQ(QZXMLHandlerUtils::GetEnumKeyword(ENUM_BOOLEAN, 1), "true");
  EXPECT_STREQ(QZXMLHandlerUtils::GetEnumKeyword(ENUM_FUNCTION, 48), "decrpyt");
  EXPECT_STREQ(QZXMLHandlerUtils::GetEnumKeyword(ENUM_PERMISSION, 1), "readOnly");
  // An unknown value or type yields null here instead of an exception, so callers have to check
  // the result before using it as text.
  EXPECT_EQ(QZXMLHandlerUtils::GetEnumKeyword(ENUM_BOOLEAN, 7), nullptr);
  EXPECT_EQ(QZXMLHandlerUtils::GetEnumKeyword(static_cast<ENUM_VALUE_TYPE>(6), 0), nullptr);
}

TEST(XmlException, MessagesAndTheirLimits) {
  char *text = const_cast<char *>("elem");
  // Without a locator the message stays empty even though a text is supplied.
  EXPECT_STREQ(QZXMLException(8941, &text, nullptr).GetErrorMsg(), "");
  std::string longText(300, 'x');
  QZXMLException cut(8957, longText.c_str());
  // A text of 300 characters is cut to 254 and still ends in a terminator, so strlen may be used
  // on it.
  EXPECT_EQ(std::strlen(cut.GetErrorMsg()), 254u);
  EXPECT_EQ(QZXMLException(300).GetErrorNumber(), 300);
}

}  // namespace
