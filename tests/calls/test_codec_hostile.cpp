/*
 * Hostile input for every decoder: random texts over the separators and
 * digits of each format (and mutations of valid ones) either decode or fail
 * with the decoder's error and an empty output; under the sanitizers no
 * text makes a decoder read past its input or leak.
 */
#include <random>
#include <string>

#include "codec_test_support.h"

namespace {

using codectest::CodecTest;
using Hostile = CodecTest;

std::string RandomText(std::mt19937 &random, const std::string &alphabet, size_t maxLength) {
  std::string text(random() % (maxLength + 1), ' ');
  for (char &c : text) c = alphabet[random() % alphabet.size()];
  return text;
}

/* A valid text with a few bytes changed, cut or doubled. */
std::string Mutated(std::mt19937 &random, std::string text, const std::string &alphabet) {
  for (int n = 1 + static_cast<int>(random() % 3); n > 0 && !text.empty(); --n) {
    size_t at = random() % text.size();
    switch (random() % 3) {
      case 0: text[at] = alphabet[random() % alphabet.size()]; break;
      case 1: text.erase(at, 1 + random() % 4); break;
      default: text.insert(at, text.substr(at, 1 + random() % 6)); break;
    }
  }
  return text;
}

TEST_F(Hostile, HistoriesAndDiaries) {
  std::mt19937 random(26);
  const std::string alphabet = "\x03\x04\x04" "0123456789-+ ab";
  const std::string diary = "10\x04" "Demo\x04" "text\x03" "20\x04\x04\x03";
  const std::string history = "10\x04" "Demo\x03\x03" "30\x04" "Boss\x03";
  for (int i = 0; i < 3000; ++i) {
    std::string text = i % 2 == 0 ? RandomText(random, alphabet, 40) : Mutated(random, i % 4 == 1 ? diary : history, alphabet);
    QZDiaryList d{};
    int rc = QZDecodeDiary(&control_, text.c_str(), &d, Status());
    ASSERT_TRUE(rc == 0 || (rc == 2 && Entries() == "2:339" && d.numItems == 0 && d.diaryList == nullptr)) << rc;
    FreeQZDiaryList(&d, QZ_FALSE);
    QZStatusHistoryList h{};
    rc = QZDecodeStatusHistory(&control_, text.c_str(), &h, Status());
    ASSERT_TRUE(rc == 0 || (rc == 2 && Entries() == "2:340" && h.numItems == 0)) << rc;
    FreeQZStatusHistoryList(&h, QZ_FALSE);
  }
}

TEST_F(Hostile, AlertMessages) {
  std::mt19937 random(110);
  const std::string alphabet = "\\\\\\0123456789-12 x";
  /* Version 2 with a backslash inside the alert text; field 1 is 45. */
  const std::string rest = "2\\5\\6\\7\\" "4\\a\\b\\\\" "1\\t\\" "1\\s\\" "1\\f\\" "2\\id\\" "7\\1.2.3.4\\";
  const std::string good = std::to_string(rest.size() + 3) + "\\" + rest;
  char *alert = nullptr;
  ASSERT_EQ(QZDecodeAlertMessage(&control_, good.data(), static_cast<QZULong32>(good.size()), nullptr, nullptr,
                                 nullptr, &alert, nullptr, nullptr, nullptr, nullptr, nullptr, Status()),
            0)
      << Entries();
  EXPECT_STREQ(alert, "a\\b\\");
  free(alert);
  for (int i = 0; i < 3000; ++i) {
    std::string text = i % 2 == 0 ? RandomText(random, alphabet, 60) : Mutated(random, good, alphabet);
    if (i % 7 == 0) text = "2059" + std::string(4, '\0') + text;
    QZTimestamp time = 0;
    char *texts[6] = {};
    int rc = QZDecodeAlertMessage(&control_, text.data(), static_cast<QZULong32>(text.size()), &time, nullptr,
                                  nullptr, &texts[0], &texts[1], &texts[2], &texts[3], &texts[4], &texts[5],
                                  Status());
    ASSERT_TRUE(rc == 0 || rc == 2) << rc;
    for (char *t : texts) {
      if (rc == 2) {
        ASSERT_EQ(t, nullptr);
      }
      free(t);
    }
  }
}

TEST_F(Hostile, QualificationsAndAssignments) {
  std::mt19937 random(8111);
  const std::string alphabet = "\\\\\\0123456789-";
  const std::string qualifier = "1\\4\\1\\1\\8\\2\\4\\3\\abc\\4\\2\\1\\7\\2\\2\\2\\";
  const std::string assign = "101\\4\\5\\hello\\";
  for (int i = 0; i < 2000; ++i) {
    std::string text = i % 2 == 0 ? RandomText(random, alphabet, 40)
                                  : Mutated(random, i % 4 == 1 ? qualifier : assign, alphabet);
    QZQualifierStruct q{};
    int rc = QZDecodeQZQualifierStruct(&control_, text.c_str(), &q, Status());
    ASSERT_LE(rc, 2);
    if (rc == 2) {
      ASSERT_EQ(q.operation, 0u);
    }
    FreeQZQualifierStruct(&q, QZ_FALSE);
    QZAssignStruct a{};
    rc = QZDecodeQZAssignStruct(&control_, text.c_str(), &a, Status());
    ASSERT_LE(rc, 2);
    if (rc == 2) {
      ASSERT_EQ(a.assignType, 0u);
    }
    FreeQZAssignStruct(&a, QZ_FALSE);
  }
}

}  // namespace
