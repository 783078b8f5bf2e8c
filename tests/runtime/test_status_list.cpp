/*
 * Status lists: insertion order, texts of new entries, removal, replacement,
 * merging, and the allocation-failure paths of adding and merging.
 */
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/status_list.h"
#include "status_test_support.h"
#include "base/qz_alloc.h"

namespace {

using qztest::Describe;

/* Builds a list directly from "type:number ..." (entries own a message text
 * so that moves and frees are checked by the sanitizers). */
QZStatusList Build(const std::string &entries) {
  std::vector<std::pair<unsigned, int>> items;
  std::istringstream in(entries);
  std::string token;
  while (in >> token) {
    size_t colon = token.find(':');
    items.emplace_back(std::stoul(token.substr(0, colon)), std::stoi(token.substr(colon + 1)));
  }
  QZStatusList list{};
  if (items.empty()) return list;
  list.statusList = static_cast<QZStatusStruct *>(calloc(items.size(), sizeof(QZStatusStruct)));
  list.numItems = static_cast<QZULong32>(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    list.statusList[i].messageType = items[i].first;
    list.statusList[i].messageNum = items[i].second;
    list.statusList[i].messageText = strdup(("m" + std::to_string(items[i].second)).c_str());
  }
  return list;
}

/* One edit of a list by type and number: the list before and after it, and
 * what the edit returns. */
struct EditCase {
  const char *start;
  unsigned type;
  int number;
  const char *expected;
  int result;
};

/* Runs `edit(list, type, number)` over every case. */
template <size_t N, class Edit>
void CheckEdits(const EditCase (&cases)[N], Edit edit) {
  for (const EditCase &c : cases) {
    QZStatusList list = Build(c.start);
    EXPECT_EQ(edit(&list, c.type, c.number), c.result) << c.start;
    EXPECT_EQ(Describe(list), c.expected) << c.start;
    FreeQZStatusList(&list, 0);
  }
}

class StatusList : public qztest::SessionFixture {};

TEST_F(StatusList, AddKeepsTypeOrderNewestFirstWithinAType) {
  const EditCase cases[] = {
      {"", 1, 50, "1:50", 1},
      {"2:10 1:40", 1, 50, "2:10 1:50 1:40", 2},
      {"2:10 1:40", 2, 11, "2:11 2:10 1:40", 2},
      {"2:10 1:40", 0, 12, "2:10 1:40 0:12", 2},
      {"1:40 0:12", 2, 13, "2:13 1:40 0:12", 2},
      {"2:10 0:12", 1, 14, "2:10 1:14 0:12", 2},
      {"2:10", 5, 15, "5:15 2:10", 5},
  };
  CheckEdits(cases, [](QZStatusList *list, unsigned type, int number) {
    return QZAddErrorMessage(list, type, number, nullptr);
  });
}

TEST_F(StatusList, AddWithoutListReturnsError) {
  EXPECT_EQ(QZAddErrorMessage(nullptr, 0, 161, "x"), QZ_RETURN_ERROR);
  EXPECT_EQ(QZAddErrorMessageId(nullptr, 0, 161, 5), QZ_RETURN_ERROR);
}

TEST_F(StatusList, NewEntryTextsFollowTheNumberRangesAndLengthLimits) {
  struct Case {
    int number;
    bool hasCatalogText;
  } cases[] = {{0, false},    {8914, false},  {10000, false}, {119999, false}, {121000, false},
               {161, true},   {9999, true},   {120000, true}, {120999, true},  {-5, false}};
  for (const Case &c : cases) {
    QZStatusList list{};
    QZAddErrorMessage(&list, 2, c.number, nullptr);
    ASSERT_EQ(list.numItems, 1u);
    ASSERT_NE(list.statusList[0].messageText, nullptr);
    EXPECT_EQ(list.statusList[0].messageText[0] != '\0', c.hasCatalogText) << c.number;
    EXPECT_EQ(list.statusList[0].appendedText, nullptr);
    FreeQZStatusList(&list, 0);
  }

  QZStatusList list{};
  std::string longText(300, 'x');
  QZAddErrorMessage(&list, 2, 103, longText.c_str());
  QZAddErrorMessage(&list, 2, 103, "");
  QZAddErrorMessageId(&list, 1, 8948, 4294967295u);
  ASSERT_EQ(Describe(list), "2:103 2:103 1:8948");
  EXPECT_EQ(list.statusList[0].appendedText, nullptr);
  EXPECT_EQ(std::string(list.statusList[1].appendedText), std::string(255, 'x'));
  EXPECT_STREQ(list.statusList[1].messageText, "The value is too long");
  EXPECT_STREQ(list.statusList[list.numItems - 1].appendedText, "4294967295");
  FreeQZStatusList(&list, 0);
}

TEST_F(StatusList, AddAfterAllocationFailureLeavesAReleasableList) {
  /* First allocation (growing the array) fails: the list is unchanged. */
  QZStatusList list = Build("2:10 1:40");
  qz::SetAllocFailAt(1);
  EXPECT_EQ(QZAddErrorMessage(&list, 1, 50, "appended"), QZ_RETURN_FATAL);
  qz::SetAllocFailAt(0);
  EXPECT_EQ(Describe(list), "2:10 1:40");
  FreeQZStatusList(&list, 0);

  /* Later failures: the entry is present, without the text that failed. */
  for (long failAt = 2; failAt <= 3; ++failAt) {
    list = Build("2:10 1:40");
    qz::SetAllocFailAt(failAt);
    EXPECT_EQ(QZAddErrorMessage(&list, 1, 50, "appended"), QZ_RETURN_FATAL) << failAt;
    qz::SetAllocFailAt(0);
    EXPECT_EQ(Describe(list), "2:10 1:50 1:40");
    EXPECT_EQ(list.statusList[1].appendedText, nullptr);
    EXPECT_EQ(list.statusList[1].messageText == nullptr, failAt == 2);
    FreeQZStatusList(&list, 0);
  }
}

TEST_F(StatusList, RemoveTakesTheFirstEntryWithTypeAndNumber) {
  const EditCase cases[] = {
      {"2:10 1:40 1:50", 1, 40, "2:10 1:50", 2},
      {"2:10 1:40", 2, 10, "1:40", 1},
      {"2:10 1:10", 1, 10, "2:10", 2},
      {"2:10 1:40", 2, 40, "2:10 1:40", 2},
      {"1:40 1:40", 1, 40, "1:40", 1},
      {"", 1, 40, "", 0},
  };
  CheckEdits(cases, QZRemoveErrorMessage);
  QZStatusList only = Build("2:10");
  EXPECT_EQ(QZRemoveErrorMessage(&only, 2, 10), 0);
  EXPECT_EQ(only.numItems, 0u);
  EXPECT_EQ(only.statusList, nullptr);
  EXPECT_EQ(QZRemoveErrorMessage(nullptr, 2, 10), 0);
}

TEST_F(StatusList, ReplaceRenumbersTheFirstMatchAndKeepsTypeOrder) {
  QZStatusList list = Build("2:10 1:40 0:40");
  list.statusList[1].appendedText = strdup("kept");
  EXPECT_EQ(QZReplaceMsgInList(40, 103, 2, -1, nullptr, &list), 2);
  EXPECT_EQ(Describe(list), "2:103 2:10 0:40");
  EXPECT_STREQ(list.statusList[0].messageText, "The value is too long");
  EXPECT_STREQ(list.statusList[0].appendedText, "kept");

  EXPECT_EQ(QZReplaceMsgInList(10, 10000, 0, -1, nullptr, &list), 0);
  EXPECT_EQ(Describe(list), "2:103 0:10000 0:40");
  EXPECT_STREQ(list.statusList[1].messageText, "");

  EXPECT_EQ(QZReplaceMsgInList(77, 1, 2, -1, nullptr, &list), -1);
  EXPECT_EQ(QZReplaceMsgInList(40, 1, 2, 7, nullptr, nullptr), 7);
  QZStatusList empty{};
  EXPECT_EQ(QZReplaceMsgInList(40, 1, 2, 9, nullptr, &empty), 9);
  FreeQZStatusList(&list, 0);
}

TEST_F(StatusList, MergeOrdersErrorsThenWarningsThenNotesCallerFirst) {
  struct Case {
    const char *first;   // the reply's list
    const char *second;  // the caller's list, also the result
    const char *expected;
  } cases[] = {
      {"2:1 0:2", "1:3", "2:1 1:3 0:2"},
      {"2:1 1:2 0:3", "2:4 1:5 0:6", "2:4 2:1 1:5 1:2 0:6 0:3"},
      {"5:1 2:2", "2:3 0:4", "2:3 5:1 2:2 0:4"},
      {"0:1", "0:2", "0:2 0:1"},
      {"1:1 0:2", "2:3", "2:3 1:1 0:2"},
      {"1:1", "", "1:1"},
      {"", "1:1", "1:1"},
      {"", "", ""},
  };
  for (const Case &c : cases) {
    QZStatusList first = Build(c.first);
    QZStatusList second = Build(c.second);
    MergeQZStatusLists(&first, &second, &second);
    EXPECT_EQ(Describe(second), c.expected) << c.first << " + " << c.second;
    EXPECT_EQ(first.numItems, 0u);
    EXPECT_EQ(first.statusList, nullptr);
    FreeQZStatusList(&second, 0);
  }
}

TEST_F(StatusList, MergeIntoAThirdListReplacesItsEntriesAndEmptiesBothSources) {
  QZStatusList first = Build("1:1");
  QZStatusList second = Build("2:2");
  QZStatusList result = Build("0:9");
  MergeQZStatusLists(&first, &second, &result);
  EXPECT_EQ(Describe(result), "2:2 1:1");
  EXPECT_EQ(second.numItems, 0u);
  EXPECT_EQ(second.statusList, nullptr);
  FreeQZStatusList(&result, 0);

  /* A list merged with itself stays whole. */
  QZStatusList self = Build("2:1 0:2");
  MergeQZStatusLists(&self, &self, &self);
  EXPECT_EQ(Describe(self), "2:1 0:2");
  MergeQZStatusLists(nullptr, &self, &self);
  MergeQZStatusLists(&self, nullptr, &self);
  EXPECT_EQ(Describe(self), "2:1 0:2");
  FreeQZStatusList(&self, 0);
}

TEST_F(StatusList, MergeWithoutMemoryKeepsTheMoreSeriousListAndReports154) {
  struct Case {
    const char *first;
    const char *second;
    const char *expected;
  } cases[] = {
      {"2:1 0:2", "1:3", "2:154 2:1 0:2"},
      {"1:1", "2:3 0:4", "2:154 2:3 0:4"},
      {"1:1", "1:3", "2:154 1:3"},
  };
  for (const Case &c : cases) {
    QZStatusList first = Build(c.first);
    QZStatusList second = Build(c.second);
    qz::SetAllocFailAt(1);
    MergeQZStatusLists(&first, &second, &second);
    qz::SetAllocFailAt(0);
    EXPECT_EQ(Describe(second), c.expected) << c.first << " + " << c.second;
    EXPECT_EQ(first.numItems, 0u);
    FreeQZStatusList(&first, 0);
    FreeQZStatusList(&second, 0);
  }
}

/* A long list keeps the insertion rule and every entry its own texts while
 * its array grows by more than one element at a time. */
TEST_F(StatusList, LongListsKeepOrderAndTexts) {
  QZStatusList list{};
  const QZULong32 count = 3000;
  for (QZULong32 i = 0; i < count; ++i) {
    std::string id = std::to_string(i);
    ASSERT_EQ(QZAddErrorMessage(&list, i % 3, 154, id.c_str()),
              static_cast<int>(i == 0 ? 0 : i == 1 ? 1 : 2));
  }
  ASSERT_EQ(list.numItems, count);
  for (QZULong32 i = 0; i < count; ++i) {
    const QZStatusStruct &e = list.statusList[i];
    /* Type 2 first, newest first within each type. */
    QZULong32 type = 2 - i / (count / 3);
    QZULong32 added = (count / 3 - 1 - i % (count / 3)) * 3 + type;
    ASSERT_EQ(e.messageType, type) << i;
    ASSERT_STREQ(e.appendedText, std::to_string(added).c_str()) << i;
    ASSERT_NE(e.messageText, nullptr);
  }
  EXPECT_STREQ(list.statusList[0].messageText, "Out of memory");
  FreeQZStatusList(&list, 0);
}

TEST(StatusWarnings, WarningNumberRanges) {
  const int warnings[] = {50, 89, 8031, 8200};
  const int others[] = {49, 90, 8030, 8201, 0, -50};
  for (int n : warnings) EXPECT_TRUE(IsQZWarning(n)) << n;
  for (int n : others) EXPECT_FALSE(IsQZWarning(n)) << n;
}

}  // namespace
