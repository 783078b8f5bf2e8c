/*
 * Test support of the local codecs: a bare session tied to a control record
 * (no server, no connection), optional call recording into two temporary
 * log files read back as strings, and a status list released after each
 * call.
 */
#ifndef QZ_TESTS_CALLS_CODEC_TEST_SUPPORT_H
#define QZ_TESTS_CALLS_CODEC_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "qzapi.h"
#include "qzapi_calls.h"
#include "qzapi_session.h"
#include "qzapi_status.h"
#include "runtime/current_context.h"
#include "session/session_records.h"

namespace codectest {

class CodecTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = qz::session::NewSessionControlBlockForTest();
    ASSERT_NE(session_, nullptr);
    control_.sessionId = qz::session::SessionHandleOf(session_);
  }
  void TearDown() override {
    if (recording_) {
      QZStatusList status{0, nullptr};
      QZStopRecording(&control_, &status);
      FreeQZStatusList(&status, QZ_FALSE);
      unlink(cmdLog_.c_str());
      unlink(resLog_.c_str());
    }
    FreeQZStatusList(&status_, QZ_FALSE);
    QZControlStruct none{};
    GetSessionControlBlockPtr(&none, nullptr);
    qz::session::FreeSessionControlBlockForTest(session_);
  }

  /* Releases what the last call left in the status list. */
  QZStatusList *Status() {
    FreeQZStatusList(&status_, QZ_FALSE);
    return &status_;
  }
  /* "type:number" of every entry, e.g. "2:339 1:8036". */
  std::string Entries() const {
    std::string out;
    for (QZULong32 i = 0; i < status_.numItems; ++i) {
      if (!out.empty()) out += ' ';
      out += std::to_string(status_.statusList[i].messageType) + ":" +
             std::to_string(status_.statusList[i].messageNum);
    }
    return out;
  }
  std::string Appended(QZULong32 i = 0) const {
    if (i >= status_.numItems || status_.statusList[i].appendedText == nullptr) return "";
    return status_.statusList[i].appendedText;
  }

  /* Starts recording into two fresh files. */
  void Record(QZULong32 flags = 0) {
    char dir[] = "/tmp/qzcodec.XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    cmdLog_ = dir_ + "/cmd.log";
    resLog_ = dir_ + "/res.log";
    session_->apiLogFlags = flags;
    QZStatusList status{0, nullptr};
    ASSERT_EQ(QZStartRecording(&control_, cmdLog_.c_str(), resLog_.c_str(), &status), 0);
    FreeQZStatusList(&status, QZ_FALSE);
    recording_ = true;
  }
  static std::string Read(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string CommandLog() const { return Read(cmdLog_); }
  std::string ResultLog() const { return Read(resLog_); }
  ~CodecTest() override {
    if (!dir_.empty()) rmdir(dir_.c_str());
  }

  SessionControlBlock *session_ = nullptr;
  QZControlStruct control_{};
  QZStatusList status_{0, nullptr};

 private:
  bool recording_ = false;
  std::string dir_, cmdLog_, resLog_;
};

}  // namespace codectest

#endif
