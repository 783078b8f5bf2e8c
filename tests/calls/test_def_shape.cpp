// The definition calls' shared pieces: mask words, the renaming rule and the
// hand-over of counted-text lists (names and texts), including a name too
// long and lists that lose nothing when handed over.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "calls/def_shape.h"
#include "qzapi_status.h"

using namespace qz::calls;

namespace {

QzTextStringList WireTexts(const std::vector<std::string> &texts) {
  QzTextStringList list = {};
  list.QzTextStringList_len = static_cast<uint32_t>(texts.size());
  list.QzTextStringList_val = static_cast<QzTextString *>(std::calloc(texts.size() + 1, sizeof(QzTextString)));
  for (size_t i = 0; i < texts.size(); ++i) {
    list.QzTextStringList_val[i].QzTextString_len = static_cast<uint32_t>(texts[i].size() + 1);
    list.QzTextStringList_val[i].QzTextString_val = strdup(texts[i].c_str());
  }
  return list;
}

}  // namespace

TEST(DefShape, MaskIsTheSumOfTheGivenArgumentsBits) {
  EXPECT_EQ(0u, MaskOf({{false, 1}, {false, 2}}));
  EXPECT_EQ(4096u + 2048u, MaskOf({{true, 4096}, {false, 1}, {true, 2048}, {true, 0}}));
}

TEST(DefShape, NewNameCountsOnlyWhenGivenAndDifferent) {
  uint32_t mask = 0;
  EXPECT_STREQ("", NewNameToSend("Form", "Form", 1, &mask));
  EXPECT_STREQ("", NewNameToSend("Form", "", 1, &mask));
  EXPECT_STREQ("", NewNameToSend("Form", nullptr, 1, &mask));
  EXPECT_EQ(0u, mask);
  EXPECT_STREQ("Other", NewNameToSend("Form", "Other", 1, &mask));
  EXPECT_EQ(1u, mask);
}

TEST(DefShape, NameListIsRebuiltAndTheWireListEmptied) {
  QzTextStringList wire = WireTexts({"A", std::string(254, 'n'), ""});
  QZNameList names;
  ASSERT_EQ(0, convert8TslToQZNameList(&wire, &names));
  ASSERT_EQ(3u, names.numItems);
  EXPECT_STREQ("A", names.nameList[0]);
  EXPECT_EQ(254u, std::strlen(names.nameList[1]));
  EXPECT_STREQ("", names.nameList[2]);
  EXPECT_EQ(0u, wire.QzTextStringList_len);
  EXPECT_EQ(nullptr, wire.QzTextStringList_val);
  std::free(names.nameList);
}

TEST(DefShape, NameOver254BytesEmptiesTheListWith103) {
  QzTextStringList wire = WireTexts({"A", std::string(255, 'n')});
  QZStatusList status = {};
  QZNameList names = {7, nullptr};
  TakeNameList(&wire, &names, &status);
  EXPECT_EQ(0u, names.numItems);
  ASSERT_EQ(1u, status.numItems);
  EXPECT_EQ(103, status.statusList[0].messageNum);
  EXPECT_EQ(nullptr, wire.QzTextStringList_val);
  FreeQZStatusList(&status, QZ_FALSE);
}

TEST(DefShape, TextListMovesEveryText) {
  QzTextStringList wire = WireTexts({"help one", "help two"});
  QZStatusList status = {};
  QZTextStringList texts;
  TakeTextList(&wire, &texts, &status);
  ASSERT_EQ(2u, texts.numItems);
  EXPECT_STREQ("help two", texts.textStringList[1]);
  EXPECT_EQ(0u, status.numItems);
  EXPECT_EQ(nullptr, wire.QzTextStringList_val);
  FreeQZTextStringList(&texts, QZ_FALSE);

  QzTextStringList empty = {};
  TakeTextList(&empty, &texts, &status);
  EXPECT_EQ(0u, texts.numItems);
  EXPECT_EQ(nullptr, texts.textStringList);
}

// A peer need not count (or send) the terminator of a counted text: nothing
// past the count is read, and the handed-over texts are terminated.
TEST(DefShape, CountedTextsWithoutTerminatorStayWithinTheirCount) {
  QzTextStringList wire = {};
  wire.QzTextStringList_len = 2;
  wire.QzTextStringList_val = static_cast<QzTextString *>(std::calloc(2, sizeof(QzTextString)));
  for (int i = 0; i < 2; ++i) {
    wire.QzTextStringList_val[i].QzTextString_len = 3;
    wire.QzTextStringList_val[i].QzTextString_val = static_cast<char *>(std::malloc(3));
    std::memcpy(wire.QzTextStringList_val[i].QzTextString_val, i == 0 ? "abc" : "xyz", 3);
  }
  QzTextStringList copy = {};
  copy.QzTextStringList_len = 2;
  copy.QzTextStringList_val = static_cast<QzTextString *>(std::calloc(2, sizeof(QzTextString)));
  for (int i = 0; i < 2; ++i) {
    copy.QzTextStringList_val[i].QzTextString_len = 3;
    copy.QzTextStringList_val[i].QzTextString_val = static_cast<char *>(std::malloc(3));
    std::memcpy(copy.QzTextStringList_val[i].QzTextString_val, "abc", 3);
  }

  QZNameList names;
  ASSERT_EQ(0, convert8TslToQZNameList(&wire, &names));
  EXPECT_STREQ("abc", names.nameList[0]);
  EXPECT_STREQ("xyz", names.nameList[1]);
  std::free(names.nameList);

  QZStatusList status = {};
  QZTextStringList texts;
  TakeTextList(&copy, &texts, &status);
  ASSERT_EQ(2u, texts.numItems);
  EXPECT_STREQ("abc", texts.textStringList[0]);
  FreeQZTextStringList(&texts, QZ_FALSE);
}
