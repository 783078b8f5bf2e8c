/*
 * Catalog look-ups with the built catalog and without any catalog, the
 * shared catalog, the file-system error text, the reentrant error text and
 * the version keyword text.
 */
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "runtime/catalog_messages.h"
#include "runtime/codeset.h"
#include "runtime/status_list.h"
#include "status_test_support.h"

namespace {

std::string TextFor(int number) {
  char buffer[QZ_CATALOG_BUFFER_SIZE];
  std::memset(buffer, 'z', sizeof buffer);
  QZGetTextForMessage(number, buffer);
  return buffer;
}

class Catalog : public qztest::SessionFixture {};

TEST_F(Catalog, LooksUpTextsInTheBuiltCatalog) {
  EXPECT_EQ(TextFor(161), "The control record has no session: call QZInitialization first");
  EXPECT_EQ(TextFor(120000), "Message 120000 of the extended range");
  EXPECT_EQ(TextFor(120999), "Message 120999 of the extended range");
  EXPECT_EQ(TextFor(7777), "Message not in catalog; Message number = 7777");
  EXPECT_EQ(TextFor(120500), "Message not in catalog; Message number = 120500");

  char buffer[QZ_CATALOG_BUFFER_SIZE];
  QZGetMessageInBuffer(2, 1061, buffer);
  EXPECT_STREQ(buffer, "USER");
  QZGetMessageInBuffer(20, 120000, buffer);  // no translation to set 20 here
  EXPECT_STREQ(buffer, "Message not in catalog; Message number = 120000");

  EXPECT_STREQ(QZGetMessage(255, 101), "QZDATE");
  EXPECT_STREQ(QZGetMessage(2, 5115), "January");
  EXPECT_EQ(QZGetMessage(2, 4), nullptr);
  char *first = QZGetMessage(2, 21);
  EXPECT_EQ(first, session_->catalogMessageText);
  EXPECT_STREQ(first, "LIKE");

  QZGetMessageWithDefault(2, 22, "fallback", buffer);
  EXPECT_STREQ(buffer, "AND");
  QZGetMessageWithDefault(2, 4, "fallback", buffer);
  EXPECT_STREQ(buffer, "fallback");
  QZGetMessageWithDefault(2, 4, nullptr, buffer);
  EXPECT_STREQ(buffer, "");
}

/* 342 serves a file opened for reading (an attachment, the server list) as
 * well as one opened for writing (a blob saved to a file): its text names
 * neither. */
TEST_F(Catalog, FileOpenMessageFitsReadsAndWrites) {
  EXPECT_EQ(TextFor(342), "Cannot open the file");
}

/* Every message the validators add has its own text; 100 (an entry id with
 * no non-empty part) does not speak of a length. */
TEST_F(Catalog, EveryValidatorMessageHasItsText) {
  for (int number : {100, 101, 102, 103, 104, 105, 106, 107, 109, 110, 113, 114, 121, 124, 125, 126,
                     141, 142, 143, 144, 145, 146, 147, 149, 150, 152, 153, 161}) {
    std::string text = TextFor(number);
    EXPECT_EQ(text.find("not in catalog"), std::string::npos) << number << ": " << text;
    EXPECT_FALSE(text.empty()) << number;
  }
  EXPECT_EQ(TextFor(100).find("too long"), std::string::npos) << TextFor(100);
}

/* The thread layer's error numbers have their texts. */
TEST_F(Catalog, EveryThreadLayerMessageHasItsText) {
  for (int number : {8740, 8741, 8742, 8743, 8744, 8746, 8747, 8748}) {
    std::string text = TextFor(number);
    EXPECT_EQ(text.find("not in catalog"), std::string::npos) << number << ": " << text;
  }
  EXPECT_EQ(TextFor(8748), "The timed wait expired");
}

/* The complex-entry mapping's refusals reach the caller with a text. */
TEST_F(Catalog, EveryComplexMappingMessageHasItsText) {
  for (int number : {8936, 8961, 8962, 8963, 8964, 8966, 8967, 8969, 9132}) {
    std::string text = TextFor(number);
    EXPECT_EQ(text.find("not in catalog"), std::string::npos) << number << ": " << text;
    EXPECT_FALSE(text.empty()) << number;
  }
}

TEST_F(Catalog, WithoutACatalogGivesTheReplacementTexts) {
  qztest::UseNoCatalog();
  EXPECT_EQ(TextFor(161), "Cannot open catalog; Message number = 161");
  EXPECT_EQ(TextFor(120000), "Cannot open catalog; Message number = 120000");
  EXPECT_EQ(QZGetMessage(2, 21), nullptr);

  char buffer[QZ_CATALOG_BUFFER_SIZE];
  QZGetMessageInBuffer(2, 21, buffer);
  EXPECT_STREQ(buffer, "Cannot open catalog; Message number = 21");
  QZGetMessageWithDefault(2, 21, "LIKE", buffer);
  EXPECT_STREQ(buffer, "LIKE");
  QZGetMessageWithDefault(2, 21, "", buffer);
  EXPECT_STREQ(buffer, "Cannot open catalog; Message number = 21");
  QZGetMessageWithDefault(2, 21, nullptr, buffer);
  EXPECT_STREQ(buffer, "Cannot open catalog; Message number = 21");

  /* New status entries get the replacement text too. */
  QZStatusList status{};
  QZAddErrorMessage(&status, 2, 154, nullptr);
  EXPECT_STREQ(status.statusList[0].messageText, "Cannot open catalog; Message number = 154");
  FreeQZStatusList(&status, 0);
}

TEST_F(Catalog, SharedCatalogStaysOpenUntilReopened) {
  QZOpenSharedCatalog();
  qztest::UseNoCatalog();
  EXPECT_EQ(TextFor(154), "Out of memory");
  QZOpenSharedCatalog();  // reopening without a catalog closes it
  EXPECT_EQ(TextFor(154), "Cannot open catalog; Message number = 154");
}

/* Threads adding entries at once all read the one catalog kept open. */
TEST_F(Catalog, ThreadsShareTheKeptCatalog) {
  std::vector<std::thread> threads;
  std::atomic<int> wrong{0};
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&wrong] {
      for (int i = 0; i < 200; ++i) {
        QZStatusList status{};
        QZAddErrorMessage(&status, 2, 154, nullptr);
        if (std::strcmp(status.statusList[0].messageText, "Out of memory") != 0) ++wrong;
        FreeQZStatusList(&status, 0);
      }
    });
  }
  for (std::thread &t : threads) t.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST_F(Catalog, QZGetMessageNeedsACurrentSession) {
  QZControlStruct none{};
  GetSessionControlBlockPtr(&none, nullptr);
  EXPECT_EQ(QZGetMessage(2, 21), nullptr);
  const char *text = "as given";
  EXPECT_EQ(QZGetFileSystemErrorMessage(text), text);
  EXPECT_EQ(QZExpandVersionToVersionKeyword("7.0"), std::string("7.0"));
}

TEST_F(Catalog, LongTextsAreCutAtWholeCharacters) {
  int previous = InitMbutilExt(65);  // UTF-8 as the native code set
  qztest::UseNoCatalog();
  std::string text = std::string(254, 'a') + "\xC3\xA9" + "b";  // the accent would end at byte 256
  char buffer[QZ_CATALOG_BUFFER_SIZE];
  QZGetMessageWithDefault(2, 21, text.c_str(), buffer);
  EXPECT_EQ(std::string(buffer), std::string(254, 'a'));
  InitMbutilExt(0);  // a single-byte code set cuts at any byte
  QZGetMessageWithDefault(2, 21, text.c_str(), buffer);
  EXPECT_EQ(std::string(buffer), std::string(254, 'a') + "\xC3");
  InitMbutilExt(previous);
}

TEST_F(Catalog, FileSystemErrorTextJoinsSystemTextAndName) {
  errno = ENOENT;
  EXPECT_STREQ(QZGetFileSystemErrorMessage("menu.txt"), "No such file or directory : menu.txt");
  EXPECT_EQ(errno, ENOENT);
  errno = ENOENT;
  EXPECT_STREQ(QZGetFileSystemErrorMessage(nullptr), "No such file or directory");
  errno = ENOENT;
  std::string longName(400, 'n');
  const char *joined = QZGetFileSystemErrorMessage(longName.c_str());
  EXPECT_EQ(joined, session_->fileSystemErrorText);
  EXPECT_EQ(std::strlen(joined), 255u);
}

TEST(CatalogErrorText, StrerrorCopiesCutsAndReportsTheCut) {
  char buffer[64];
  std::memset(buffer, 'z', sizeof buffer);
  EXPECT_EQ(QZstrerror_r(ENOENT, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "No such file or directory");

  char small[8];
  errno = 0;
  EXPECT_EQ(QZstrerror_r(ENOENT, small, sizeof small), 0);
  EXPECT_STREQ(small, "No such");
  EXPECT_EQ(errno, ERANGE);

  char untouched[4] = {'q', 'q', 'q', '\0'};
  EXPECT_EQ(QZstrerror_r(ENOENT, untouched, 0), 0);
  EXPECT_STREQ(untouched, "qqq");

  EXPECT_EQ(QZstrerror_r(123456, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "Unknown error 123456");
}

TEST_F(Catalog, VersionKeywordText) {
  struct Case {
    const char *version;
    const char *expected;  // null: the input comes back unchanged
  } cases[] = {
      {"7.0.1 Patch 004", " 7.00.01 patch 004"},
      {"7.0", " 7.00"},
      {"12.5.3", "12.05.03"},
      {"7.1.", " 7.01.00"},
      {"9.1 build Patch Patch", " 9.01 build patch Patch"},
      {"100.1", nullptr},
      {"0.5", nullptr},
      {"7", nullptr},
      {"7.100", nullptr},
      {"7.1.100", nullptr},
      {"version 7.0", nullptr},
      {"", nullptr},
  };
  for (const Case &c : cases) {
    const char *out = QZExpandVersionToVersionKeyword(c.version);
    if (c.expected == nullptr) {
      EXPECT_EQ(out, c.version) << c.version;
    } else {
      EXPECT_STREQ(out, c.expected) << c.version;
      EXPECT_EQ(out, session_->versionKeywordText);
    }
  }
  EXPECT_EQ(QZExpandVersionToVersionKeyword(nullptr), nullptr);
  std::string longVersion = "7.0 " + std::string(1000, 'r');
  EXPECT_EQ(std::strlen(QZExpandVersionToVersionKeyword(longVersion.c_str())),
            sizeof session_->versionKeywordText - 1);
}

}  // namespace
