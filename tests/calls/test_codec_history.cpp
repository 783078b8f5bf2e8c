/*
 * Status-history and diary texts: the worked example byte for byte and
 * back, never-set status values, cut user names, unsigned times, malformed
 * texts (refused with an empty list), the call outline (status list,
 * session, output pointer), every allocation failure of the diary decoder,
 * and the result record of a recorded call.
 */
#include <cstring>
#include <string>
#include <vector>

#include "codec_test_support.h"
#include "support/alloc_walk.h"

namespace {

using codectest::CodecTest;
using History = CodecTest;

QZStatusHistoryStruct HistoryEntry(const char *user, QZTimestamp time) {
  QZStatusHistoryStruct entry{};
  std::strncpy(entry.user, user, QZ_MAX_ACCESS_NAME_SIZE);
  entry.timeVal = time;
  return entry;
}

QZDiaryStruct DiaryEntry(const char *user, QZTimestamp time, const char *text) {
  QZDiaryStruct entry{};
  std::strncpy(entry.user, user, QZ_MAX_ACCESS_NAME_SIZE);
  entry.timeVal = time;
  entry.value = const_cast<char *>(text);
  return entry;
}

std::string Taken(char *text) {
  std::string out = text == nullptr ? "(null)" : text;
  free(text);
  return out;
}

TEST_F(History, StatusHistoryWorkedExampleBothWays) {
  QZStatusHistoryStruct entries[] = {HistoryEntry("Demo", 1000), HistoryEntry("", 0), HistoryEntry("Admin", 2000)};
  QZStatusHistoryList list{3, entries};
  char *text = nullptr;
  EXPECT_EQ(QZEncodeStatusHistory(&control_, &list, &text, Status()), 0);
  const std::string expected = "1000\x04" "Demo\x03\x03" "2000\x04" "Admin\x03";
  ASSERT_STREQ(text, expected.c_str());

  QZStatusHistoryList back{};
  EXPECT_EQ(QZDecodeStatusHistory(&control_, text, &back, Status()), 0);
  free(text);
  ASSERT_EQ(back.numItems, 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_STREQ(back.statusHistoryList[i].user, entries[i].user);
    EXPECT_EQ(back.statusHistoryList[i].timeVal, entries[i].timeVal);
  }
  FreeQZStatusHistoryList(&back, QZ_FALSE);

  /* Only never-set values: one entry end each, no times. */
  QZStatusHistoryStruct unset[] = {HistoryEntry("", 7), HistoryEntry("", 8)};
  QZStatusHistoryList none{2, unset};
  EXPECT_EQ(QZEncodeStatusHistory(&control_, &none, &text, Status()), 0);
  EXPECT_EQ(Taken(text), "\x03\x03");

  /* A never-set value, then Guest at time 5. */
  EXPECT_EQ(QZDecodeStatusHistory(&control_, "\x03" "5\x04" "Guest\x03", &back, Status()), 0);
  ASSERT_EQ(back.numItems, 2u);
  EXPECT_STREQ(back.statusHistoryList[0].user, "");
  EXPECT_EQ(back.statusHistoryList[0].timeVal, 0);
  EXPECT_STREQ(back.statusHistoryList[1].user, "Guest");
  EXPECT_EQ(back.statusHistoryList[1].timeVal, 5);
  FreeQZStatusHistoryList(&back, QZ_FALSE);
}

TEST_F(History, DiaryBothWays) {
  /* Texts keep line ends and may hold the part end; times are unsigned. */
  QZDiaryStruct entries[] = {DiaryEntry("Demo", 100, "first line\nsecond"), DiaryEntry("", -1, nullptr),
                             DiaryEntry("Boss", 200, "a\x04" "b")};
  QZDiaryList list{3, entries};
  char *text = nullptr;
  EXPECT_EQ(QZEncodeDiary(&control_, &list, &text, Status()), 0);
  const std::string expected =
      "100\x04" "Demo\x04" "first line\nsecond\x03" "4294967295\x04\x04\x03" "200\x04" "Boss\x04" "a\x04" "b\x03";
  ASSERT_STREQ(text, expected.c_str());

  QZDiaryList back{};
  EXPECT_EQ(QZDecodeDiary(&control_, text, &back, Status()), 0);
  free(text);
  ASSERT_EQ(back.numItems, 3u);
  const char *values[] = {"first line\nsecond", "", "a\x04" "b"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_STREQ(back.diaryList[i].user, entries[i].user);
    EXPECT_EQ(back.diaryList[i].timeVal, entries[i].timeVal);
    EXPECT_STREQ(back.diaryList[i].value, values[i]);
  }
  FreeQZDiaryList(&back, QZ_FALSE);

  EXPECT_EQ(QZDecodeDiary(&control_, "10\x04\x04\x03", &back, Status()), 0);
  ASSERT_EQ(back.numItems, 1u);
  EXPECT_EQ(back.diaryList[0].timeVal, 10);
  EXPECT_STREQ(back.diaryList[0].user, "");
  EXPECT_STREQ(back.diaryList[0].value, "");
  FreeQZDiaryList(&back, QZ_FALSE);
}

/* A separator inside a user name or a diary text would make a text that
 * decodes into other entries or not at all: the encoders refuse it. */
TEST_F(History, SeparatorsInNamesAndTextsAreRefused) {
  const QZDiaryStruct diaries[] = {
      DiaryEntry("Demo", 1, "ends\x03" "early"),
      DiaryEntry("De\x04mo", 1, "text"),
      DiaryEntry("De\x03mo", 1, "text"),
  };
  for (const QZDiaryStruct &entry : diaries) {
    QZDiaryStruct entries[] = {DiaryEntry("Ok", 5, "fine"), entry};
    QZDiaryList list{2, entries};
    char *text = reinterpret_cast<char *>(1);
    EXPECT_EQ(QZEncodeDiary(&control_, &list, &text, Status()), 2) << entry.user;
    EXPECT_EQ(Entries(), "2:339");
    EXPECT_EQ(text, nullptr);
  }
  for (const char *user : {"Gu\x04" "est", "Gu\x03" "est"}) {
    QZStatusHistoryStruct entries[] = {HistoryEntry(user, 9)};
    QZStatusHistoryList list{1, entries};
    char *text = reinterpret_cast<char *>(1);
    EXPECT_EQ(QZEncodeStatusHistory(&control_, &list, &text, Status()), 2);
    EXPECT_EQ(Entries(), "2:340");
    EXPECT_EQ(text, nullptr);
  }
}

TEST_F(History, LongUserNamesAreCut) {
  std::string name(300, 'u');
  QZDiaryList diary{};
  EXPECT_EQ(QZDecodeDiary(&control_, ("1\x04" + name + "\x04text\x03").c_str(), &diary, Status()), 0);
  ASSERT_EQ(diary.numItems, 1u);
  EXPECT_EQ(std::string(diary.diaryList[0].user), name.substr(0, 254));
  EXPECT_STREQ(diary.diaryList[0].value, "text");
  FreeQZDiaryList(&diary, QZ_FALSE);

  QZStatusHistoryList history{};
  EXPECT_EQ(QZDecodeStatusHistory(&control_, ("1\x04" + name + "\x03").c_str(), &history, Status()), 0);
  ASSERT_EQ(history.numItems, 1u);
  EXPECT_EQ(std::string(history.statusHistoryList[0].user), name.substr(0, 254));
  FreeQZStatusHistoryList(&history, QZ_FALSE);

  /* A caller's name that fills its whole array, unterminated, goes out cut. */
  QZStatusHistoryStruct full{};
  std::memset(full.user, 'x', sizeof full.user);
  full.timeVal = 3;
  QZStatusHistoryList one{1, &full};
  char *text = nullptr;
  EXPECT_EQ(QZEncodeStatusHistory(&control_, &one, &text, Status()), 0);
  EXPECT_EQ(Taken(text), "3\x04" + std::string(254, 'x') + "\x03");
}

TEST_F(History, MalformedTextsAreRefused) {
  const std::vector<std::string> histories = {
      "5\x04" "Guest",         /* no entry end */
      "5\x03",                 /* a set value without the part end */
      "\x03" "5\x04" "Guest\x03x", /* text after the last entry */
  };
  for (const std::string &text : histories) {
    QZStatusHistoryList list{};
    EXPECT_EQ(QZDecodeStatusHistory(&control_, text.c_str(), &list, Status()), 2) << text;
    EXPECT_EQ(Entries(), "2:340");
    EXPECT_EQ(list.numItems, 0u);
    EXPECT_EQ(list.statusHistoryList, nullptr);
  }
  const std::vector<std::string> diaries = {
      "10\x04" "Demo\x04" "text",  /* no entry end */
      "10\x04" "Demo\x03",         /* one part end */
      "10\x03\x04\x04\x03",        /* the entry ends before its parts */
      "10\x04" "Demo\x03\x04\x03", /* the second part end belongs to the next entry */
      "\x03",                       /* an empty entry */
      "10\x04\x04\x03junk",        /* text after the last entry */
  };
  for (const std::string &text : diaries) {
    QZDiaryList list{};
    EXPECT_EQ(QZDecodeDiary(&control_, text.c_str(), &list, Status()), 2) << text;
    EXPECT_EQ(Entries(), "2:339");
    EXPECT_EQ(list.numItems, 0u);
    EXPECT_EQ(list.diaryList, nullptr);
  }
}

TEST_F(History, CallOutline) {
  QZDiaryList diary{5, reinterpret_cast<QZDiaryStruct *>(1)};
  EXPECT_EQ(QZDecodeDiary(&control_, "1\x04\x04\x03", &diary, nullptr), 4);
  EXPECT_EQ(diary.numItems, 0u);
  EXPECT_EQ(diary.diaryList, nullptr);

  QZControlStruct noSession{};
  EXPECT_EQ(QZDecodeDiary(&noSession, "1\x04\x04\x03", &diary, Status()), 3);
  EXPECT_EQ(Entries(), "2:161");

  EXPECT_EQ(QZDecodeDiary(&control_, "1\x04\x04\x03", nullptr, Status()), 2);
  EXPECT_EQ(Entries(), "2:155");
  EXPECT_EQ(QZEncodeStatusHistory(&control_, nullptr, nullptr, Status()), 2);
  EXPECT_EQ(Entries(), "2:155");

  /* Missing or empty inputs give empty outputs. */
  QZStatusHistoryList history{};
  EXPECT_EQ(QZDecodeStatusHistory(&control_, "", &history, Status()), 0);
  EXPECT_EQ(QZDecodeDiary(&control_, nullptr, &diary, Status()), 0);
  EXPECT_EQ(history.numItems + diary.numItems, 0u);
  char *text = reinterpret_cast<char *>(1);
  QZDiaryList empty{0, nullptr};
  EXPECT_EQ(QZEncodeDiary(&control_, &empty, &text, Status()), 0);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(Entries(), "");
}

TEST_F(History, DiaryDecoderSurvivesEveryAllocationFailure) {
  const char *text = "1\x04" "a\x04" "one\x03" "2\x04" "b\x04" "two\x03" "3\x04" "c\x04" "three\x03";
  long failures = qzt::WalkAllocationFailures([&](long) {
    QZDiaryList list{};
    int rc = QZDecodeDiary(&control_, text, &list, Status());
    if (rc == 0) {
      bool whole = list.numItems == 3 && std::strcmp(list.diaryList[2].value, "three") == 0;
      FreeQZDiaryList(&list, QZ_FALSE);
      return whole;
    }
    EXPECT_EQ(rc, 2);
    EXPECT_EQ(Entries(), "2:154");
    EXPECT_EQ(list.numItems, 0u);
    EXPECT_EQ(list.diaryList, nullptr);
    return false;
  });
  EXPECT_EQ(failures, 4);
}

TEST_F(History, RecordedCallsWriteTheirResultRecords) {
  Record(0x8); /* with timing lines */
  QZDiaryList list{};
  EXPECT_EQ(QZDecodeDiary(&control_, "7\x04" "Demo\x04" "hello\x03", &list, Status()), 0);
  FreeQZDiaryList(&list, QZ_FALSE);
  /* A malformed text still closes its record. */
  EXPECT_EQ(QZDecodeDiary(&control_, "7\x04", &list, Status()), 2);
  QZStatusHistoryStruct entry = HistoryEntry("Demo", 9);
  QZStatusHistoryList history{1, &entry};
  char *text = nullptr;
  EXPECT_EQ(QZEncodeStatusHistory(&control_, &history, &text, Status()), 0);
  free(text);

  std::string results = ResultLog();
  EXPECT_NE(results.find("QZDecodeDiary results"), std::string::npos) << results;
  EXPECT_NE(results.find("Diary List: 1 diary entries\n    7   Demo\n"), std::string::npos) << results;
  EXPECT_NE(results.find("Message number: 339"), std::string::npos) << results;
  EXPECT_NE(results.find("QZEncodeStatusHistory results"), std::string::npos) << results;
  EXPECT_NE(results.find("Status History String:"), std::string::npos) << results;
  EXPECT_NE(CommandLog().find("echst"), std::string::npos);
  /* Both decoder records were closed: the timing is not left running. */
  EXPECT_EQ(session_->apiCallStart.seconds, 0);
}

}  // namespace
