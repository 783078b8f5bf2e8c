/*
 * Test support of call recording: a fixture whose command and result logs
 * are temporary files, read back as strings, a golden-file reader, and a
 * bare current session for the printers that decode stored texts.
 */
#ifndef QZ_TESTS_SESSION_CALL_LOG_TEST_SUPPORT_H
#define QZ_TESTS_SESSION_CALL_LOG_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "runtime/current_context.h"
#include "session/call_log.h"
#include "session/session_records.h"

namespace qztest {

inline std::string ReadStream(FILE *file) {
  fflush(file);
  std::string text;
  rewind(file);
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  return text;
}

inline std::string Golden(const std::string &name) {
  std::ifstream in(std::string(QZ_GOLDEN_DIR) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_TRUE(in.good() || in.eof()) << "missing golden file " << name;
  return text.str();
}

/* Both logs of the calling thread go into temporary files. */
class CallLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    command_.file = tmpfile();
    result_.file = tmpfile();
    ASSERT_NE(command_.file, nullptr);
    ASSERT_NE(result_.file, nullptr);
    scope_ = new ScopedCallLogSinks(&command_, &result_);
  }
  void TearDown() override {
    delete scope_;
    fclose(command_.file);
    fclose(result_.file);
  }
  /* What the command log holds since the last call, then empties it. */
  std::string Command() { return Take(command_.file); }
  std::string Result() { return Take(result_.file); }

  CallLogSink command_{nullptr, 0};
  CallLogSink result_{nullptr, 0};

 private:
  static std::string Take(FILE *file) {
    std::string text = ReadStream(file);
    rewind(file);
    if (ftruncate(fileno(file), 0) != 0) ADD_FAILURE() << "cannot empty the log";
    return text;
  }
  ScopedCallLogSinks *scope_ = nullptr;
};

/* A bare session (no server, not recording) that is the thread's current
 * one while the object lives: the printers of diaries and status histories
 * decode on the current session. */
class ScopedBareSession {
 public:
  ScopedBareSession() : session_(qz::session::NewSessionControlBlockForTest()) {
    control_.sessionId = qz::session::SessionHandleOf(session_);
    GetSessionControlBlockPtr(&control_, nullptr);
  }
  ~ScopedBareSession() {
    QZControlStruct none{};
    GetSessionControlBlockPtr(&none, nullptr);
    qz::session::FreeSessionControlBlockForTest(session_);
  }
  ScopedBareSession(const ScopedBareSession &) = delete;
  ScopedBareSession &operator=(const ScopedBareSession &) = delete;

 private:
  SessionControlBlock *session_;
  QZControlStruct control_{};
};

}  // namespace qztest

#endif
