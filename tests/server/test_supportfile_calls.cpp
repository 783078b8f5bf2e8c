// Support files end to end against the stand-in: uploads cut at the
// session's response size (done on the last piece), downloads gathered
// into the caller's stream, the timestamp-only download, the list and the
// delete, and the client-side refusals that send nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "api_session.h"
#include "base/qz_messages.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "session/session_test_util.h"
#include "standin_supportfiles.h"

namespace {

constexpr uint32_t kGet = 68, kSet = 69, kDelete = 71, kList = 72;

/* A temporary stream holding `bytes`, rewound. */
FILE *StreamOf(const std::string &bytes) {
  FILE *f = std::tmpfile();
  if (f != nullptr && !bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  if (f != nullptr) std::rewind(f);
  return f;
}

std::string ContentsOf(FILE *f) {
  std::string out;
  std::rewind(f);
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) != 0) out.append(buf, n);
  return out;
}

std::string Pattern(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return s;
}

class SupportFileCalls : public standintest::ApiSession {
 protected:
  void Begin(uint32_t version = 14) {
    StartAndOpen(version);
    standin::ServeSupportFileCalls(server(), serving_);
  }
  void SetResponseSize(QZLong32 size) {
    QZValueStruct v = {};
    v.dataType = QZ_DATA_TYPE_INTEGER;
    v.u.intVal = size;
    ASSERT_EQ(QZSetSessionVariable(control(), QZ_SESS_RESPONSE_SIZE, &v, status()), 0);
  }
  int Upload(const std::string &bytes, QZInternalId fileId = 5) {
    FILE *f = StreamOf(bytes);
    ClearStatus();
    int rc = QZSetSupportFile(control(), 1, "Report Form", 0, fileId, f, status());
    std::fclose(f);
    return rc;
  }
  standin::SupportFileServing serving_;
};

TEST_F(SupportFileCalls, UploadAndDownloadRoundTripInPieces) {
  Begin();
  SetResponseSize(4096);
  const std::string bytes = Pattern(10000);
  ASSERT_EQ(Upload(bytes), 0);
  ASSERT_EQ(serving_.pieces.size(), 3u);
  EXPECT_EQ(serving_.pieces[0].length, 4096u);
  EXPECT_EQ(serving_.pieces[1].length, 4096u);
  EXPECT_EQ(serving_.pieces[2].length, 1808u);
  EXPECT_EQ(serving_.pieces[0].done, 0u);
  EXPECT_EQ(serving_.pieces[2].done, 1u);
  EXPECT_EQ(serving_.pieces[0].requestId, 0);
  EXPECT_NE(serving_.pieces[1].requestId, 0); /* the reply's id echoed */
  std::string stored;
  ASSERT_TRUE(standin::StoredSupportFile(server(), standin::SupportFileKey(1, "Report Form", 0, 5), &stored));
  EXPECT_EQ(stored, bytes);

  FILE *out = std::tmpfile();
  QZTimestamp ts = -1;
  ClearStatus();
  ASSERT_EQ(QZGetSupportFile(control(), 1, "Report Form", 0, 5, out, &ts, status()), 0);
  EXPECT_GT(ts, 0);
  EXPECT_EQ(ContentsOf(out), bytes);
  std::fclose(out);
  EXPECT_EQ(TraceOf(kGet).size(), 3u);
  EXPECT_EQ(serving_.maxResponses.front(), 4096u);
  EXPECT_EQ(serving_.masks.front(), 1u);
}

TEST_F(SupportFileCalls, PiecesAtTheResponseSizeBoundary) {
  Begin();
  SetResponseSize(4096);
  struct Case {
    size_t size;
    std::vector<uint32_t> lengths;
  };
  for (const Case &c : {Case{4096, {4096}}, Case{4097, {4096, 1}}, Case{1, {1}}}) {
    serving_.pieces.clear();
    ASSERT_EQ(Upload(Pattern(c.size)), 0) << c.size;
    ASSERT_EQ(serving_.pieces.size(), c.lengths.size()) << c.size;
    for (size_t i = 0; i < c.lengths.size(); ++i) {
      EXPECT_EQ(serving_.pieces[i].length, c.lengths[i]) << c.size;
      EXPECT_EQ(serving_.pieces[i].done, i + 1 == c.lengths.size() ? 1u : 0u) << c.size;
    }
  }
}

TEST_F(SupportFileCalls, CreateIsSet) {
  Begin();
  FILE *f = StreamOf("abc");
  ASSERT_EQ(QZCreateSupportFile(control(), 0, "Report Form", 3, 9, f, status()), 0);
  std::fclose(f);
  std::string stored;
  ASSERT_TRUE(standin::StoredSupportFile(server(), standin::SupportFileKey(0, "Report Form", 3, 9), &stored));
  EXPECT_EQ(stored, "abc");
}

TEST_F(SupportFileCalls, TimestampOnlyDownloadSendsMaskZero) {
  Begin();
  ASSERT_EQ(Upload("report body"), 0);
  QZTimestamp ts = 0;
  ClearStatus();
  ASSERT_EQ(QZGetSupportFile(control(), 1, "Report Form", 0, 5, nullptr, &ts, status()), 0);
  EXPECT_GT(ts, 0);
  ASSERT_EQ(serving_.masks.size(), 1u);
  EXPECT_EQ(serving_.masks[0], 0u);
}

TEST_F(SupportFileCalls, ListAndDelete) {
  Begin();
  ASSERT_EQ(Upload("one", 5), 0);
  ASSERT_EQ(Upload("two", 8), 0);
  QZInternalIdList ids = {};
  ClearStatus();
  ASSERT_EQ(QZGetListSupportFile(control(), 1, "Report Form", 0, 0, &ids, status()), 0);
  ASSERT_EQ(ids.numItems, 2u);
  EXPECT_EQ(ids.internalIdList[0], 5u);
  EXPECT_EQ(ids.internalIdList[1], 8u);
  FreeQZInternalIdList(&ids, QZ_FALSE);

  ClearStatus();
  ASSERT_EQ(QZDeleteSupportFile(control(), 1, "Report Form", 0, 5, status()), 0);
  ClearStatus();
  ASSERT_EQ(QZGetListSupportFile(control(), 1, "Report Form", 0, 0, &ids, status()), 0);
  ASSERT_EQ(ids.numItems, 1u);
  EXPECT_EQ(ids.internalIdList[0], 8u);
  FreeQZInternalIdList(&ids, QZ_FALSE);

  /* A second delete and a download of the deleted file are the server's
   * errors, passed on. */
  ClearStatus();
  EXPECT_EQ(QZDeleteSupportFile(control(), 1, "Report Form", 0, 5, status()), 2);
  EXPECT_EQ(FirstMessage(), 9920);
  FILE *out = std::tmpfile();
  ClearStatus();
  EXPECT_EQ(QZGetSupportFile(control(), 1, "Report Form", 0, 5, out, nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), 9920);
  EXPECT_EQ(ContentsOf(out), "");
  std::fclose(out);
}

TEST_F(SupportFileCalls, RefusedOnTheClientWithoutSending) {
  Begin();
  FILE *empty = StreamOf("");
  FILE *some = StreamOf("x");
  QZInternalIdList ids = {};
  QZTimestamp ts = 77;
  struct Case {
    const char *what;
    std::function<int()> call;
    QZLong32 message;
  };
  std::vector<Case> cases = {
      {"get type 2", [&] { return QZGetSupportFile(control(), 2, "F", 0, 1, some, &ts, status()); }, 296},
      {"set type 2", [&] { return QZSetSupportFile(control(), 2, "F", 0, 1, some, status()); }, 296},
      {"delete type 7", [&] { return QZDeleteSupportFile(control(), 7, "F", 0, 1, status()); }, 296},
      {"list type 0xFFFFFFFF", [&] { return QZGetListSupportFile(control(), 0xFFFFFFFFu, "F", 0, 0, &ids, status()); }, 296},
      {"set empty file", [&] { return QZSetSupportFile(control(), 1, "F", 0, 1, empty, status()); }, 295},
      {"set null file", [&] { return QZSetSupportFile(control(), 1, "F", 0, 1, nullptr, status()); }, 295},
      {"get empty name", [&] { return QZGetSupportFile(control(), 1, "", 0, 1, some, nullptr, status()); }, 102},
      {"list null output", [&] { return QZGetListSupportFile(control(), 1, "F", 0, 0, nullptr, status()); }, 105},
  };
  for (const Case &c : cases) {
    ClearStatus();
    EXPECT_EQ(c.call(), 2) << c.what;
    EXPECT_EQ(FirstMessage(), c.message) << c.what;
  }
  EXPECT_EQ(ts, 0); /* cleared before anything was checked */
  for (uint32_t proc : {kGet, kSet, kDelete, kList}) EXPECT_TRUE(TraceOf(proc).empty()) << proc;
  EXPECT_EQ(QZGetSupportFile(control(), 1, "F", 0, 1, some, nullptr, nullptr), 4);
  std::fclose(empty);
  std::fclose(some);
}

TEST_F(SupportFileCalls, UnwritableStreamEndsTheDownloadWith301) {
  Begin();
  ASSERT_EQ(Upload("report body"), 0);
  FILE *readOnly = std::fopen("/dev/null", "r");
  ASSERT_NE(readOnly, nullptr);
  ClearStatus();
  EXPECT_EQ(QZGetSupportFile(control(), 1, "Report Form", 0, 5, readOnly, nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), 301);
  std::fclose(readOnly);
}

TEST_F(SupportFileCalls, AStreamThatCannotBeReadIsRefused) {
  Begin();
  /* A write-only stream has a size but gives nothing to read: 316, and
   * nothing reaches the server. */
  char path[] = "/tmp/qz_sfXXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  FILE *w = fdopen(fd, "w");
  std::fputs("contents", w);
  std::fflush(w);
  ClearStatus();
  EXPECT_EQ(QZSetSupportFile(control(), 1, "F", 0, 1, w, status()), 2);
  EXPECT_EQ(FirstMessage(), 316);
  EXPECT_TRUE(TraceOf(kSet).empty());
  std::fclose(w);
  unlink(path);
}

TEST_F(SupportFileCalls, RoundTripAtVersion12) {
  Begin(12);
  SetResponseSize(4096);
  const std::string bytes = Pattern(5000);
  ASSERT_EQ(Upload(bytes), 0);
  EXPECT_EQ(serving_.pieces.size(), 2u);
  FILE *out = std::tmpfile();
  ClearStatus();
  ASSERT_EQ(QZGetSupportFile(control(), 1, "Report Form", 0, 5, out, nullptr, status()), 0);
  EXPECT_EQ(ContentsOf(out), bytes);
  std::fclose(out);
  QZInternalIdList ids = {};
  ClearStatus();
  ASSERT_EQ(QZGetListSupportFile(control(), 1, "Report Form", 0, 0, &ids, status()), 0);
  EXPECT_EQ(ids.numItems, 1u);
  FreeQZInternalIdList(&ids, QZ_FALSE);
  ClearStatus();
  EXPECT_EQ(QZDeleteSupportFile(control(), 1, "Report Form", 0, 5, status()), 0);
  for (const auto &t : TraceOf(kSet)) EXPECT_EQ(t.version, 12u);
}

/* Both logs: the create call records itself as the set call, the download
 * prints its timestamp, the list call writes to neither log. */
TEST(SupportFileLogs, WhatEachCallRecords) {
  standin::StandIn server;
  ASSERT_TRUE(server.Start());
  standin::SupportFileServing serving;
  standin::ServeSupportFileCalls(server, serving);
  sessiontest::TempDir dir;
  const std::string cmdLog = dir.File("cmd.log"), resLog = dir.File("res.log");
  std::string commandsBefore, resultsBefore;
  {
    setenv("QZAPILOGGING", "1", 1);
    setenv("QZTCPPORT", std::to_string(server.Port()).c_str(), 1);
    QZControlStruct control = {};
    std::strcpy(control.server, "127.0.0.1");
    std::strcpy(control.user, "Demo");
    std::strcpy(control.password, "pw");
    QZStatusList status = {};
    ASSERT_LT(QZInitializationWithLogs(&control, cmdLog.c_str(), resLog.c_str(), 1, &status), 2);
    unsetenv("QZAPILOGGING");
    unsetenv("QZTCPPORT");
    FILE *f = StreamOf("logged");
    EXPECT_EQ(QZCreateSupportFile(&control, 1, "Logged Form", 0, 3, f, &status), 0);
    std::fclose(f);
    QZTimestamp ts = 0;
    FILE *out = std::tmpfile();
    EXPECT_EQ(QZGetSupportFile(&control, 1, "Logged Form", 0, 3, out, &ts, &status), 0);
    std::fclose(out);
    commandsBefore = sessiontest::ReadFile(cmdLog);
    resultsBefore = sessiontest::ReadFile(resLog);
    QZInternalIdList ids = {};
    EXPECT_EQ(QZGetListSupportFile(&control, 1, "Logged Form", 0, 0, &ids, &status), 0);
    EXPECT_EQ(ids.numItems, 1u);
    FreeQZInternalIdList(&ids, QZ_FALSE);
    EXPECT_EQ(sessiontest::ReadFile(cmdLog), commandsBefore);
    EXPECT_EQ(sessiontest::ReadFile(resLog), resultsBefore);
    QZTermination(&control, &status);
    FreeQZStatusList(&status, QZ_FALSE);
  }
  server.Stop();
  EXPECT_NE(commandsBefore.find("\nsfl\n"), std::string::npos) << commandsBefore;
  EXPECT_NE(commandsBefore.find("\ngfl\n"), std::string::npos) << commandsBefore;
  EXPECT_NE(resultsBefore.find("QZSetSupportFile"), std::string::npos) << resultsBefore;
  EXPECT_EQ(resultsBefore.find("QZCreateSupportFile"), std::string::npos) << resultsBefore;
  EXPECT_NE(resultsBefore.find("Timestamp:"), std::string::npos) << resultsBefore;
}

}  // namespace
