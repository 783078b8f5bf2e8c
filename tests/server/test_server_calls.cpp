// The server-administration calls end to end against the stand-in: the
// server list file, SQL rows and matches, processes, localized values
// (answered locally for the time-out names), server settings with their
// passwords protected in a copy, statistics, full-text settings and
// structure texts; the masks and time-outs the requests carried.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "api_session.h"
#include "qzapi_calls.h"
#include "standin_admin.h"

namespace {

using standintest::ApiSession;

constexpr uint32_t kSql = 59;
constexpr uint32_t kProcess = 61;
constexpr uint32_t kLocalized = 99;
constexpr uint32_t kSetServerInfo = 44;
constexpr uint32_t kStructureText = 58;
constexpr uint32_t kItemLocalized = 140;

class ServerCalls : public ApiSession {
 protected:
  void SetUp() override { Begin(14); }
  void Begin(uint32_t version, bool localized = true) {
    Start(version);
    if (localized) server().SetServerInfo(kItemLocalized, 1);
    standin::ServeAdminCalls(server(), serving_);
    Open();
  }
  standin::AdminServing serving_;
};

/* A temporary directory holding conf/qz and a $QZCONFIGDIR/qz. */
class ServerListFile : public ApiSession {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qz_svlist_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    StartAndOpen();
  }
  void TearDown() override {
    ApiSession::TearDown();
    unsetenv("QZCONFIGDIR");
    std::remove((dir_ + "/qz").c_str());
    std::remove((dir_ + "/conf/qz").c_str());
    rmdir((dir_ + "/conf").c_str());
    rmdir(dir_.c_str());
  }
  void Write(const std::string &path, const std::string &text) { std::ofstream(path) << text; }
  std::string dir_;
};

TEST_F(ServerListFile, KeepsOnlyNamedServersOnce) {
  const std::string name65(65, 'n');
  Write(dir_ + "/qz", "# a comment QZ\n"
                      "\n"
                      "  alpha\tQZ server\n"
                      "alpha QZ again\n"
                      "beta\n"
                      "gamma other\n"
                      "delta xQZx\n" +
                          name65 + " QZ\n");
  setenv("QZCONFIGDIR", dir_.c_str(), 1);
  QZServerNameList list = {};
  EXPECT_EQ(QZGetListServer(control(), &list, status()), 0);
  ASSERT_EQ(list.numItems, 2u);
  EXPECT_STREQ(list.serverNameList[0], "alpha");
  EXPECT_STREQ(list.serverNameList[1], "delta");
  FreeQZServerNameList(&list, 0);
}

TEST_F(ServerListFile, OneNameFile) {
  Write(dir_ + "/qz", "# servers\n\nsrv1 QZ\nsrv1 QZ\nsrv2\n");
  setenv("QZCONFIGDIR", dir_.c_str(), 1);
  QZServerNameList list = {};
  EXPECT_EQ(QZGetListServer(control(), &list, status()), 0);
  ASSERT_EQ(list.numItems, 1u);
  EXPECT_STREQ(list.serverNameList[0], "srv1");
  FreeQZServerNameList(&list, 0);
}

TEST_F(ServerListFile, LongLineRemainderIsALineOfItsOwn) {
  /* 112 bytes of one line are read at a time: the rest names a server. */
  Write(dir_ + "/qz", "first " + std::string(106, 'x') + "later QZ\n");
  setenv("QZCONFIGDIR", dir_.c_str(), 1);
  QZServerNameList list = {};
  EXPECT_EQ(QZGetListServer(control(), &list, status()), 0);
  ASSERT_EQ(list.numItems, 1u);
  EXPECT_STREQ(list.serverNameList[0], "later");
  FreeQZServerNameList(&list, 0);
}

TEST_F(ServerListFile, WithoutTheVariableReadsConfUnderTheWorkingDirectory) {
  ASSERT_EQ(mkdir((dir_ + "/conf").c_str(), 0700), 0);
  Write(dir_ + "/conf/qz", "local QZ\n");
  unsetenv("QZCONFIGDIR");
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir(dir_.c_str()), 0);
  QZServerNameList list = {};
  int rc = QZGetListServer(control(), &list, status());
  ASSERT_EQ(chdir(old), 0);
  EXPECT_EQ(rc, 0);
  ASSERT_EQ(list.numItems, 1u);
  EXPECT_STREQ(list.serverNameList[0], "local");
  FreeQZServerNameList(&list, 0);
}

TEST_F(ServerListFile, Failures) {
  setenv("QZCONFIGDIR", (dir_ + "/none").c_str(), 1);
  QZServerNameList list = {};
  EXPECT_EQ(QZGetListServer(control(), &list, status()), 2);
  EXPECT_EQ(FirstMessage(), 342);
  ASSERT_NE(status()->statusList[0].appendedText, nullptr);
  EXPECT_NE(std::strstr(status()->statusList[0].appendedText, "/none/qz"), nullptr);
  EXPECT_EQ(list.numItems, 0u);
  ClearStatus();
  EXPECT_EQ(QZGetListServer(control(), nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), 155);
  EXPECT_EQ(QZGetListServer(control(), &list, nullptr), 4);
  EXPECT_FALSE(QZGetNISList(&list));
}

TEST_F(ServerCalls, SqlRowsAndMatches) {
  QZValueListList rows = {};
  QZULong32 matches = 0;
  ASSERT_EQ(QZGetListSQL(control(), "select a, b from t", 2, &rows, &matches, status()), 0);
  ASSERT_EQ(rows.numItems, 2u);
  ASSERT_EQ(rows.valueListList[1].numItems, 2u);
  EXPECT_STREQ(rows.valueListList[1].valueList[0].u.charVal, "row2");
  EXPECT_EQ(rows.valueListList[1].valueList[1].u.intVal, 2);
  EXPECT_EQ(matches, 3u);
  FreeQZValueListList(&rows, 0);
  /* Without a count output the mask asks for none. */
  ASSERT_EQ(QZGetListSQL(control(), "select 1", 0, &rows, nullptr, status()), 0);
  EXPECT_EQ(rows.numItems, 3u);
  FreeQZValueListList(&rows, 0);
  std::lock_guard<std::mutex> hold(serving_.lock);
  EXPECT_EQ(serving_.sqlMasks, (std::vector<uint32_t>{1, 0}));
  EXPECT_EQ(serving_.sqlMaximums, (std::vector<uint32_t>{2, 0}));
  EXPECT_EQ(serving_.sqlCommands[0], "select a, b from t");
}

TEST_F(ServerCalls, SqlAndProcessRefusalsSendNothing) {
  QZValueListList rows = {};
  EXPECT_EQ(QZGetListSQL(control(), "", 0, &rows, nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), 261);
  ClearStatus();
  EXPECT_EQ(QZGetListSQL(control(), nullptr, 0, &rows, nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), 261);
  ClearStatus();
  EXPECT_EQ(QZGetListSQL(control(), "select 1", 0, nullptr, nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), 105);
  ClearStatus();
  EXPECT_EQ(QZExecuteProcess(control(), nullptr, nullptr, nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), 117);
  EXPECT_TRUE(TraceOf(kSql).empty());
  EXPECT_TRUE(TraceOf(kProcess).empty());
}

TEST_F(ServerCalls, ProcessOutputsAndMask) {
  int rs = -1;
  char *output = nullptr;
  ASSERT_EQ(QZExecuteProcess(control(), "echo hi", &rs, &output, status()), 0);
  EXPECT_EQ(rs, 7);
  ASSERT_NE(output, nullptr);
  EXPECT_STREQ(output, "ran: echo hi");
  std::free(output);
  ASSERT_EQ(QZExecuteProcess(control(), "true", nullptr, nullptr, status()), 0);
  std::lock_guard<std::mutex> hold(serving_.lock);
  EXPECT_EQ(serving_.processMasks, (std::vector<uint32_t>{1, 0}));
}

QZLocalizedRequestStruct Request(const char *name, QZULong32 type) {
  QZLocalizedRequestStruct r = {};
  std::strcpy(r.name, name);
  r.messageType = type;
  return r;
}

TEST_F(ServerCalls, LocalizedValueTimeoutNamesAnsweredHere) {
  QZLocalizedRequestStruct r = Request("92", 0);
  QZValueStruct value = {};
  QZTimestamp ts = 99;
  EXPECT_EQ(QZGetLocalizedValue(control(), &r, &value, &ts, status()), 0);
  EXPECT_EQ(value.dataType, 0u);
  EXPECT_EQ(ts, 0);
  EXPECT_TRUE(TraceOf(kLocalized).empty());
  /* The same name of another message type goes to the server. */
  r = Request("92", 1);
  r.u.workflow.ifElse = 1;
  r.u.workflow.action = 3;
  ASSERT_EQ(QZGetLocalizedValue(control(), &r, &value, &ts, status()), 0);
  EXPECT_STREQ(value.u.charVal, "text of 92");
  EXPECT_EQ(ts, 5000);
  FreeQZValueStruct(&value, 0);
  r = Request("Greeting", 0);
  ASSERT_EQ(QZGetLocalizedValue(control(), &r, nullptr, &ts, status()), 0);
  EXPECT_EQ(QZGetLocalizedValue(control(), nullptr, &value, &ts, status()), 4);
  std::lock_guard<std::mutex> hold(serving_.lock);
  EXPECT_EQ(serving_.localizedAsked, (std::vector<std::string>{"92#1", "Greeting#0"}));
  EXPECT_EQ(serving_.localizedMasks, (std::vector<uint32_t>{3, 2}));
}

TEST_F(ServerCalls, MultipleLocalizedValues) {
  QZLocalizedRequestStruct items[2] = {Request("A", 0), Request("92", 0)};
  QZLocalizedRequestList list = {2, items};
  QZValueList values = {};
  QZTimestampList stamps = {};
  ASSERT_EQ(QZGetMultipleLocalizedValues(control(), &list, &values, &stamps, status()), 0);
  ASSERT_EQ(values.numItems, 2u);
  EXPECT_STREQ(values.valueList[1].u.charVal, "text of 92"); /* no local answer here */
  ASSERT_EQ(stamps.numItems, 2u);
  EXPECT_EQ(stamps.timestampList[1], 5001);
  FreeQZValueList(&values, 0);
  FreeQZTimestampList(&stamps, 0);
  EXPECT_EQ(QZGetMultipleLocalizedValues(control(), nullptr, &values, &stamps, status()), 4);
}

class ServerCallsNoLocalized : public ServerCalls {
 protected:
  void SetUp() override { Begin(14, false); }
};

TEST_F(ServerCallsNoLocalized, ServerWithoutLocalizedValuesGives9056) {
  QZLocalizedRequestStruct r = Request("Greeting", 0);
  QZValueStruct value = {};
  QZTimestamp ts = 7;
  EXPECT_EQ(QZGetLocalizedValue(control(), &r, &value, &ts, status()), 2);
  EXPECT_EQ(FirstMessage(), 9056);
  EXPECT_EQ(ts, 0);
  ClearStatus();
  QZLocalizedRequestList list = {1, &r};
  QZValueList values = {};
  EXPECT_EQ(QZGetMultipleLocalizedValues(control(), &list, &values, nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), 9056);
  EXPECT_TRUE(TraceOf(kLocalized).empty());
}

TEST_F(ServerCalls, SetServerInfoProtectsPasswordsInACopy) {
  QZServerInfoStruct items[2] = {};
  items[0].operation = 151; /* a password setting */
  items[0].value.dataType = QZ_DATA_TYPE_CHAR;
  items[0].value.u.charVal = const_cast<char *>("s3cret");
  items[1].operation = 2;
  items[1].value.dataType = QZ_DATA_TYPE_INTEGER;
  items[1].value.u.intVal = 5;
  QZServerInfoList list = {2, items};
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(QZSetServerInfo(control(), &list, status()), 0) << round << " " << FirstMessage();
    /* The caller's list keeps its clear text, so the next call protects
     * the clear text again, never the protected form. */
    EXPECT_STREQ(items[0].value.u.charVal, "s3cret");
    std::lock_guard<std::mutex> hold(serving_.lock);
    ASSERT_EQ(serving_.settingsSent.size(), static_cast<size_t>(round + 1));
    EXPECT_NE(serving_.settingsSent.back()[151], "s3cret");
    EXPECT_EQ(serving_.settingsClear[151], "s3cret");
    EXPECT_EQ(serving_.settingsSent.back()[2], "5");
  }
}

TEST_F(ServerCalls, StatisticsAndFullText) {
  QZULong32 asked[2] = {3, 17};
  QZServerInfoRequestList requests = {2, asked};
  QZServerInfoList stats = {};
  ASSERT_EQ(QZGetServerStatistics(control(), &requests, &stats, status()), 0);
  ASSERT_EQ(stats.numItems, 2u);
  EXPECT_EQ(stats.serverInfoList[1].operation, 17u);
  EXPECT_EQ(stats.serverInfoList[1].value.u.intVal, 170);
  FreeQZServerInfoList(&stats, 0);
  ASSERT_EQ(QZGetServerStatistics(control(), &requests, nullptr, status()), 0);

  QZValueStruct listed[2] = {};
  listed[0].dataType = listed[1].dataType = QZ_DATA_TYPE_CHAR;
  listed[0].u.charVal = const_cast<char *>("the");
  listed[1].u.charVal = const_cast<char *>("a");
  QZFullTextInfoStruct settings[2] = {};
  settings[0].infoType = 6;
  settings[0].u.value.dataType = QZ_DATA_TYPE_INTEGER;
  settings[0].u.value.u.intVal = 3;
  settings[1].infoType = QZ_FULLTEXT_INFO_VALUE_LIST;
  settings[1].u.valueList = QZValueList{2, listed};
  QZFullTextInfoList set = {2, settings};
  ASSERT_EQ(QZSetFullTextInfo(control(), &set, status()), 0) << FirstMessage();
  QZULong32 types[2] = {6, 2};
  QZFullTextInfoRequestList want = {2, types};
  QZFullTextInfoList got = {};
  ASSERT_EQ(QZGetFullTextInfo(control(), &want, &got, status()), 0);
  ASSERT_EQ(got.numItems, 2u);
  EXPECT_EQ(got.fullTextInfoList[0].u.value.u.intVal, 3);
  ASSERT_EQ(got.fullTextInfoList[1].u.valueList.numItems, 2u);
  EXPECT_EQ(got.fullTextInfoList[1].u.valueList.valueList[1].u.intVal, 4);
  FreeQZFullTextInfoList(&got, 0);
}

TEST_F(ServerCalls, StructureText) {
  char *text = nullptr;
  ASSERT_EQ(XQZGetStructureText(control(), 2, 5, "Form A", 77, "extra", &text, status()), 0);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "text for 2/5/Form A/77/extra");
  std::free(text);
  /* No place for the answer: refused before anything is sent. */
  EXPECT_EQ(XQZGetStructureText(control(), 2, 5, "Form A", 77, "extra", nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), 105);
  EXPECT_EQ(TraceOf(kStructureText).size(), 1u);
}

TEST_F(ServerCalls, TimeoutsOfTheRows) {
  QZValueListList rows = {};
  ASSERT_EQ(QZGetListSQL(control(), "select 1", 0, &rows, nullptr, status()), 0);
  FreeQZValueListList(&rows, 0);
  ASSERT_EQ(QZExecuteProcess(control(), "true", nullptr, nullptr, status()), 0);
  auto sql = TraceOf(kSql);
  auto process = TraceOf(kProcess);
  ASSERT_EQ(sql.size(), 1u);
  ASSERT_EQ(process.size(), 1u);
  /* SQL waits the long time-out, a process the normal one. */
  EXPECT_GT(sql[0].timeout, process[0].timeout);
}

class ServerCallsV12 : public ServerCalls {
 protected:
  void SetUp() override { Begin(12); }
};

TEST_F(ServerCallsV12, SqlProcessAndSettingsAtVersion12) {
  QZValueListList rows = {};
  QZULong32 matches = 0;
  ASSERT_EQ(QZGetListSQL(control(), "select 1", 1, &rows, &matches, status()), 0);
  EXPECT_EQ(rows.numItems, 1u);
  EXPECT_EQ(matches, 3u);
  FreeQZValueListList(&rows, 0);
  char *output = nullptr;
  ASSERT_EQ(QZExecuteProcess(control(), "ls", nullptr, &output, status()), 0);
  EXPECT_STREQ(output, "ran: ls");
  std::free(output);
  QZServerInfoStruct item = {};
  item.operation = 164;
  item.value.dataType = QZ_DATA_TYPE_CHAR;
  item.value.u.charVal = const_cast<char *>("pw12");
  QZServerInfoList list = {1, &item};
  ASSERT_EQ(QZSetServerInfo(control(), &list, status()), 0);
  std::lock_guard<std::mutex> hold(serving_.lock);
  EXPECT_EQ(serving_.settingsClear[164], "pw12");
  for (const auto &t : TraceOf(kSql)) EXPECT_EQ(t.version, 12u);
}

}  // namespace
