/*
 * Client installation identifier: its layout, uniqueness within a second,
 * and the shared file: created, reused, replaced when it comes from another
 * host or cannot be read, the second path used when the first cannot be, and
 * links planted at the path never followed. The file paths point into a
 * private temporary directory.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <string>
#include <thread>

#include "session/session_core.h"
#include "session_test_util.h"

using qz::session::FreeSessionControlBlockForTest;
using qz::session::GuidHostDigits;
using qz::session::NewSessionControlBlockForTest;
using qz::session::SetGuidFilePathsForTest;
using qz::session::SetGuidHostNameForTest;

namespace {

using sessiontest::FileExists;
using sessiontest::ReadFile;
using sessiontest::TempDir;

bool IsBase64Url(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

TEST(GuidLayout, HostDigits) {
  char digits[13];
  GuidHostDigits("alpha", digits);
  EXPECT_STREQ(digits, "782470000000");
  GuidHostDigits("abcdefghijklmnop", digits);  // the last 12 bytes: e..p
  EXPECT_STREQ(digits, "123456789012");
  GuidHostDigits("", digits);
  EXPECT_STREQ(digits, "000000000000");
}

TEST(GuidLayout, PrefixDigitsClockAndCounter) {
  SetGuidHostNameForTest("alpha");
  char *first = nullptr;
  char *second = nullptr;
  ASSERT_EQ(GenerateGUID("AP", &first), 1);
  ASSERT_EQ(GenerateGUID(nullptr, &second), 1);
  ASSERT_EQ(std::strlen(first), 30u);
  EXPECT_EQ(std::string(first, 14), "AP782470000000");
  EXPECT_EQ(std::string(second, 2), "ID");
  for (int i = 14; i < 30; ++i) EXPECT_TRUE(IsBase64Url(first[i])) << first;
  // Made in the same second (or the next): the counter makes them differ.
  EXPECT_NE(std::string(first + 26), std::string(second + 26));
  std::free(first);
  std::free(second);

  SetGuidHostNameForTest("");  // no host name
  char *none = nullptr;
  EXPECT_EQ(GenerateGUID("AP", &none), 0);
  EXPECT_STREQ(none, "AP");
  std::free(none);
  SetGuidHostNameForTest(nullptr);
}

class GuidFile : public ::testing::Test {
 protected:
  void SetUp() override {
    first_ = dir_.File("first.txt");
    second_ = dir_.File("second.txt");
    SetGuidFilePathsForTest(first_.c_str(), second_.c_str());
    SetGuidHostNameForTest("alpha");
    session_ = NewSessionControlBlockForTest();
    control_.sessionId = qz::session::SessionHandleOf(session_);
  }
  void TearDown() override {
    FreeSessionControlBlockForTest(session_);
    FreeQZStatusList(&status_, 0);
    SetGuidFilePathsForTest(nullptr, nullptr);
    SetGuidHostNameForTest(nullptr);
  }
  std::string FreshGuid() {
    SessionControlBlock *session = NewSessionControlBlockForTest();
    SetApiSourceGuid(session);
    std::string guid = session->apiSourceGuid;
    FreeSessionControlBlockForTest(session);
    return guid;
  }

  TempDir dir_;
  std::string first_, second_;
  SessionControlBlock *session_ = nullptr;
  QZControlStruct control_{};
  QZStatusList status_ = {0, nullptr};
};

TEST_F(GuidFile, CreatedSharedAndReusedBySessions) {
  SetApiSourceGuid(session_);
  std::string guid = session_->apiSourceGuid;
  ASSERT_EQ(guid.size(), 30u);
  EXPECT_EQ(guid.substr(0, 2), "AP");
  EXPECT_EQ(session_->guidFileWrites, 1);
  struct stat info;
  ASSERT_EQ(stat(first_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0666u);
  EXPECT_EQ(ReadFile(first_).find("alpha"), std::string::npos);  // stored encrypted
  EXPECT_EQ(FreshGuid(), guid);

  char *copy = nullptr;
  EXPECT_EQ(QZInitApiSourceGuid(&control_, &copy, &status_), 0);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(guid, copy);
  std::free(copy);
}

TEST_F(GuidFile, ReplacedWhenMadeOnAnotherHostOrDamaged) {
  SetGuidHostNameForTest("beta");
  std::string fromBeta = FreshGuid();
  ASSERT_FALSE(fromBeta.empty());
  SetGuidHostNameForTest("alpha");
  std::string onAlpha = FreshGuid();
  EXPECT_FALSE(onAlpha.empty());
  EXPECT_NE(onAlpha, fromBeta);
  EXPECT_EQ(FreshGuid(), onAlpha);

  FILE *f = std::fopen(first_.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("not an encrypted text", f);
  std::fclose(f);
  std::string replaced = FreshGuid();
  EXPECT_FALSE(replaced.empty());
  EXPECT_NE(replaced, onAlpha);
}

TEST_F(GuidFile, SecondPathWhenTheFirstCannotBeUsed) {
  std::string missingDir = dir_.File("no-such-dir/first.txt");
  SetGuidFilePathsForTest(missingDir.c_str(), second_.c_str());
  std::string guid = FreshGuid();
  EXPECT_FALSE(guid.empty());
  EXPECT_TRUE(FileExists(second_));
  EXPECT_EQ(FreshGuid(), guid);
}

TEST_F(GuidFile, PlantedLinksAreNeverFollowed) {
  std::string victim = dir_.File("victim");
  FILE *f = std::fopen(victim.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("keep", f);
  std::fclose(f);
  ASSERT_EQ(chmod(victim.c_str(), 0640), 0);
  ASSERT_EQ(symlink(victim.c_str(), first_.c_str()), 0);
  ASSERT_EQ(link(victim.c_str(), second_.c_str()), 0);  // a hard link: two links
  SetApiSourceGuid(session_);
  EXPECT_STREQ(session_->apiSourceGuid, "");  // neither path is usable
  EXPECT_EQ(ReadFile(victim), "keep");
  struct stat info;
  ASSERT_EQ(stat(victim.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);  // permissions untouched
  char buffer[512];
  RetrieveStoredGuid(buffer);
  EXPECT_STREQ(buffer, "");  // nothing read through either link
}

/* A FIFO at the path has no writer: an open that waited for one would hold
 * the caller (and the process-wide identifier lock) for good. The harness
 * waits a bounded while, then frees a blocked open itself. */
TEST_F(GuidFile, PlantedFifoNeverBlocks) {
  ASSERT_EQ(mkfifo(first_.c_str(), 0666), 0);
  std::promise<std::string> made;
  std::future<std::string> guid = made.get_future();
  std::thread caller([this, &made] {
    SetApiSourceGuid(session_);
    made.set_value(session_->apiSourceGuid);
  });
  bool done = guid.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
  if (!done) {
    /* Plays the missing peer, a bounded number of times, for each open
     * (and read) that waits on the FIFO. */
    for (int i = 0; i < 100 && guid.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready;
         ++i) {
      int fd = open(first_.c_str(), O_RDWR | O_NONBLOCK);
      guid.wait_for(std::chrono::milliseconds(100));
      if (fd >= 0) close(fd);
    }
    caller.join();
    FAIL() << "an open of the FIFO waited for a peer";
  }
  caller.join();
  EXPECT_EQ(guid.get().size(), 30u);
  EXPECT_TRUE(FileExists(second_)) << "the second path serves instead";
  struct stat info;
  ASSERT_EQ(lstat(first_.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST_F(GuidFile, TwoFailedWritesEndTheAttempts) {
  std::string missing1 = dir_.File("none1/a"), missing2 = dir_.File("none2/b");
  SetGuidFilePathsForTest(missing1.c_str(), missing2.c_str());
  SetApiSourceGuid(session_);
  SetApiSourceGuid(session_);
  EXPECT_EQ(session_->guidFileWrites, 2);
  SetApiSourceGuid(session_);
  EXPECT_EQ(session_->guidFileWrites, 2);
  EXPECT_STREQ(session_->apiSourceGuid, "");
}

TEST_F(GuidFile, EntryPointArguments) {
  char *copy = nullptr;
  EXPECT_EQ(QZInitApiSourceGuid(&control_, &copy, nullptr), 4);
  EXPECT_EQ(QZInitApiSourceGuid(&control_, nullptr, &status_), 2);
  ASSERT_EQ(status_.numItems, 1u);
  EXPECT_EQ(status_.statusList[0].messageNum, 105);
  EXPECT_EQ(QZInitApiSourceGuid(nullptr, &copy, &status_), 3);
  ASSERT_EQ(status_.numItems, 1u);
  EXPECT_EQ(status_.statusList[0].messageNum, 161);
  QZControlStruct none{};
  EXPECT_EQ(QZInitApiSourceGuid(&none, &copy, &status_), 3);
  EXPECT_EQ(copy, nullptr);
}

}  // namespace
