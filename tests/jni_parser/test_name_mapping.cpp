/*
 * Names between delimiters into ids and keyword references, keyword
 * references back into names (of any length), and the label helpers.
 */
#include <string>

#include "jni_parser_test_support.h"
#include "parser/name_mapping.h"

namespace {

using namespace qz::jni;

// The mapping takes the address of the pointer and may put another string there, so it gets a heap
// copy, and whatever the pointer holds afterwards is read and freed.
std::string Mapped(const char *text, const QZQueryFieldList *fields, bool keywords = true, char delimiter = '$') {
  char *copy = strdup(text);
  EXPECT_TRUE(MapNamesToIds(&copy, fields, keywords, delimiter));
  std::string out = copy;
  free(copy);
  return out;
}

TEST(NameMapping, NamesBecomeIdsKeywordsAndHistoryReferences) {
  qztest::ContextScope scope;
  QZQueryFieldList *fields = qztest::MakeFields(qztest::StandardFields());
  struct {
    const char *text;
    bool keywords;
    // An unknown name stays as text and its closing delimiter may open the next one:
    // "$nosuch$Short Description$" becomes "$nosuch$8$". A history name turns into field, state
    // and part, so Closed and USER of field 15 give "15.3.1". References that are already numeric
    // stay unchanged, and keywords are replaced only when the flag asks for it.
    const char *expected;
  } cases[] = {
      {"no delimiters", true, "no delimiters"},
      {"echo $Short Description$ done", true, "echo $8$ done"},
      {"$Status-History.Closed.USER$", true, "$15.3.1$"},
      {"$Status-History . Fixed . time $", true, "$15.2.2$"},
      {"$15.1.2$", true, "$15.1.2$"},
      {"$Status-History.Nope.USER$", true, "$Status-History.Nope.USER$"},
      {"$15$", true, "$15$"},
      {"$8$ and $20$", true, "$8$ and $20$"},
      {"$USER$ $NULL$ $-3$", true, "$-1$ $--1$ $-3$"},
      {"$USER$", false, "$USER$"},
      {"$nosuch$Short Description$", true, "$nosuch$8$"},
      {"$$a$", true, "$$20$"},
      {"open $a", true, "open $a"},
  };
  for (const auto &c : cases) EXPECT_EQ(Mapped(c.text, fields, c.keywords), c.expected) << c.text;
  EXPECT_EQ(Mapped("run %a% now", fields, true, '%'), "run %20% now");
  std::string longName = "$" + std::string(5000, 'n') + "$";
  EXPECT_EQ(Mapped(longName.c_str(), fields), longName);
  FreeQZQueryFieldList(fields, true);
}

TEST(NameMapping, KeywordReferencesShownByNameWithoutALengthBound) {
  char *text = strdup("a $-1$ b $--1$ $-47$ $x$ $--2$ $-46$");
  // The return value is the pointer now held in `text`. Numbers that match no keyword, such as
  // -47, keep their spelling.
  EXPECT_EQ(MapKeywordIdsToNamesForShow(&text), text);
  EXPECT_STREQ(text, "a $USER$ b $NULL$ $-47$ $x$ $--2$ $NO$");
  free(text);
  char *plain = strdup("no dollars");
  // Null here means that nothing was replaced; the caller still owns the unchanged string and must
  // free it.
  EXPECT_EQ(MapKeywordIdsToNamesForShow(&plain), nullptr);
  EXPECT_STREQ(plain, "no dollars");
  free(plain);
  std::string many, expected;
  // Each reference grows from 5 to 8 characters, so 25,000 characters become 40,000 and the result
  // cannot fit in the space of the input.
  for (int i = 0; i < 5000; ++i) {
    many += "$-21$";
    expected += "$LOCALE$";
  }
  char *big = strdup(many.c_str());
  ASSERT_NE(MapKeywordIdsToNamesForShow(&big), nullptr);
  EXPECT_EQ(std::string(big), expected);
  free(big);
}

TEST(NameMapping, Labels) {
  QZPropStruct props[2] = {};
  props[0].prop = 20;
  // Both entries carry property 20, but this one holds an integer, so the search has to go on to
  // the character value behind it.
  props[0].value.dataType = QZ_DATA_TYPE_INTEGER;
  props[1].prop = 20;
  props[1].value.dataType = QZ_DATA_TYPE_CHAR;
  props[1].value.u.charVal = const_cast<char *>("Summary");
  QZPropList list{2, props};
  EXPECT_STREQ(GetDPropLabel(&list), "Summary");
  EXPECT_STREQ(GetDPropLabel(nullptr), "");
  QZDisplayInstanceStruct instance{};
  instance.vui = 5;
  instance.props = list;
  QZDisplayInstanceList instances{};
  instances.numItems = 1;
  instances.dInstanceList = &instance;
  EXPECT_STREQ(GetFieldLabel(5, &instances, "Name"), "Summary");
  // An id with no matching instance falls back to the given name, and so does id 0.
  EXPECT_STREQ(GetFieldLabel(6, &instances, "Name"), "Name");
  EXPECT_STREQ(GetFieldLabel(0, &instances, "Name"), "Name");
  // The suffix is joined to the first name only; the alternative is used as it is. The result is a
  // heap string that the caller frees, or null when both names are empty.
  char *label = GetStatusHistoryLabel("Status-History", "Alt", ".Fixed");
  EXPECT_STREQ(label, "Status-History.Fixed");
  free(label);
  label = GetStatusHistoryLabel("", "Alt", ".Fixed");
  EXPECT_STREQ(label, "Alt");
  free(label);
  EXPECT_EQ(GetStatusHistoryLabel("", "", "x"), nullptr);
}

}  // namespace
