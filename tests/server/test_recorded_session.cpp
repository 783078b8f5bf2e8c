/*
 * A recorded session against the stand-in through the exported calls: start,
 * one server-information call, end, with the log files unbuffered (flags 1)
 * and buffered (0x41). Both logs receive every call's record, and the
 * control record's password, which does travel to the server, reaches
 * neither file; the result log shows the control record with the password
 * masked, as the test driver prints it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "qzapi.h"
#include "session/reslog.h"
#include "session/session_test_util.h"
#include "standin.h"

namespace {

using sessiontest::ReadFile;
using sessiontest::TempDir;

constexpr char kPassword[] = "Pl4nted-Secret!";

/* Sets an environment variable for the life of the object. */
class ScopedEnv {
 public:
  ScopedEnv(const char *name, const std::string &value) : name_(name) {
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() { unsetenv(name_); }
  ScopedEnv(const ScopedEnv &) = delete;
  ScopedEnv &operator=(const ScopedEnv &) = delete;

 private:
  const char *name_;
};

/* A session with the stand-in whose calls are recorded in two log files:
 * Run starts it with QZAPILOGGING set to `logging`, runs `calls` and ends
 * it; the stand-in is stopped after, its trace still readable. */
struct RecordedRun {
  standin::StandIn server;
  TempDir dir;
  std::string cmdLog;
  std::string resLog;

  using Calls = std::function<void(QZControlStruct *control, QZStatusList *status)>;
  void Run(const char *logging, const char *password, const Calls &calls) {
    ASSERT_TRUE(server.Start());
    ASSERT_FALSE(dir.path().empty());
    cmdLog = dir.File("cmd.log");
    resLog = dir.File("res.log");
    {
      ScopedEnv level("QZAPILOGGING", logging);
      ScopedEnv port("QZTCPPORT", std::to_string(server.Port()));
      QZControlStruct control = {};
      std::strcpy(control.server, "127.0.0.1");
      std::strcpy(control.user, "Demo");
      if (password != nullptr) std::strcpy(control.password, password);
      QZStatusList status = {};
      ASSERT_LT(QZInitializationWithLogs(&control, cmdLog.c_str(), resLog.c_str(), 1, &status),
                QZ_RETURN_ERROR);
      FreeQZStatusList(&status, 0);
      calls(&control, &status);
      EXPECT_LT(QZTermination(&control, &status), QZ_RETURN_ERROR);
      FreeQZStatusList(&status, 0);
    }
    server.Stop();
  }
};

class RecordedSession : public ::testing::TestWithParam<const char *> {};

TEST_P(RecordedSession, BothLogsHoldTheCallsAndNeverThePassword) {
  RecordedRun run;
  ASSERT_NO_FATAL_FAILURE(run.Run(GetParam(), kPassword, [&](QZControlStruct *control, QZStatusList *status) {
    QZULong32 items[] = {4};
    QZServerInfoRequestList request = {1, items};
    QZServerInfoList info = {};
    EXPECT_LT(QZGetServerInfo(control, &request, &info, status), QZ_RETURN_ERROR);
    FreeQZServerInfoList(&info, 0);
    QZAPIPrintResQZControlStruct(control);
  }));

  bool travelled = false;
  for (const standin::TraceEntry &t : run.server.Trace()) {
    travelled = travelled || t.clearPassword == kPassword;
  }
  EXPECT_TRUE(travelled) << "the password never reached the server, so its absence proves nothing";

  std::string commands = ReadFile(run.cmdLog);
  std::string results = ReadFile(run.resLog);
  for (const char *word : {"\ninit\n", "\ngsi\n", "\nterm\n"}) {
    EXPECT_NE(commands.find(word), std::string::npos) << word;
  }
  EXPECT_NE(results.find("QZGetServerInfo results"), std::string::npos);
  EXPECT_NE(results.find("14.00.00"), std::string::npos);
  EXPECT_NE(results.find("Control record:\n"), std::string::npos);
  EXPECT_NE(results.find("   Password : ********\n"), std::string::npos);
  EXPECT_EQ(commands.find(kPassword), std::string::npos);
  EXPECT_EQ(results.find(kPassword), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(UnbufferedAndBuffered, RecordedSession, ::testing::Values("1", "65"));

/* The command words a replay of a command log runs: the line after each
 * record header ("#", "# <call name>", "#"). */
std::vector<std::string> ReplayedCommands(const std::string &log) {
  std::vector<std::string> lines;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::vector<std::string> words;
  for (size_t i = 0; i + 3 < lines.size(); ++i) {
    if (lines[i] == "#" && lines[i + 1].rfind("# ", 0) == 0 && lines[i + 2] == "#") {
      words.push_back(lines[i + 3]);
      i += 3;
    }
  }
  return words;
}

/* The user calls record themselves, and the escalation run (which records
 * its result only) names itself in its result record; so do the calls that
 * run in the frame of another call (the currency ratio lookup, the opening
 * of a bulk transaction). */
TEST(RecordedSessionCalls, UserCallsAndResultOnlyCallsRecordUnderTheirNames) {
  RecordedRun run;
  ASSERT_NO_FATAL_FAILURE(run.Run("1", nullptr, [&](QZControlStruct *control, QZStatusList *status) {
    QZGroupInfoList groups = {};
    QZGetListGroup(control, "Someone", kPassword, &groups, status);
    FreeQZGroupInfoList(&groups, 0);
    FreeQZStatusList(status, 0);
    QZUserInfoList users = {};
    QZGetListUser(control, 0, 0, &users, status);
    FreeQZUserInfoList(&users, 0);
    FreeQZStatusList(status, 0);
    QZBoolean admin = 0;
    QZVerifyUser(control, &admin, nullptr, nullptr, status);
    FreeQZStatusList(status, 0);
    QZRunEscalation(control, "Nightly", status);
    FreeQZStatusList(status, 0);
    QZValueStruct ratio = {};
    QZGetCurrencyRatio(control, "", "USD", "EUR", &ratio, status);
    FreeQZValueStruct(&ratio, 0);
    FreeQZStatusList(status, 0);
    QZBeginBulkEntryTransaction(control, status);
    FreeQZStatusList(status, 0);
    QZEndBulkEntryTransaction(control, 2, nullptr, status);
    FreeQZStatusList(status, 0);
  }));
  std::string commands = ReadFile(run.cmdLog);
  std::string results = ReadFile(run.resLog);
  std::vector<std::string> words = ReplayedCommands(commands);
  for (const char *word : {"glg", "glu", "ver"}) {
    EXPECT_EQ(std::count(words.begin(), words.end(), word), 1) << word << "\n" << commands;
  }
  EXPECT_EQ(commands.find(kPassword), std::string::npos);
  for (const char *call : {"QZGetListGroup", "QZGetListUser", "QZVerifyUser", "QZRunEscalation",
                           "QZGetCurrencyRatio", "QZBeginBulkEntryTransaction", "QZEndBulkEntryTransaction"}) {
    EXPECT_NE(results.find(std::string(call) + " results"), std::string::npos) << call << "\n" << results;
  }
  EXPECT_EQ(results.find("QZGetMultipleCurrencyRatioSets results"), std::string::npos) << results;
}

/* Texts the caller passes (a form name, a qualification text) are written
 * on their own line whatever they hold: a line feed in them cannot plant a
 * record that a replay would run. */
TEST(RecordedSessionTexts, LineBreaksInTextsPlantNoCommand) {
  const char kPlanted[] = "\n#\n# QZDeleteEntry\n#\nde\r\n";
  RecordedRun run;
  ASSERT_NO_FATAL_FAILURE(run.Run("1", nullptr, [&](QZControlStruct *control, QZStatusList *status) {
    std::string form = std::string("Form") + kPlanted;
    QZEntryIdType id = "000000000000001";
    QZEntryIdList ids = {1, &id};
    QZFieldValueList values = {};
    QZGetEntry(control, form.c_str(), &ids, nullptr, &values, status);
    FreeQZFieldValueList(&values, 0);
    FreeQZStatusList(status, 0);
    std::string qualification = std::string("'1' = \"x") + kPlanted + "\"";
    QZQualifierStruct qualifier = {};
    QZLoadQZQualifierStruct(control, "Form", nullptr, qualification.c_str(), &qualifier, status);
    FreeQZQualifierStruct(&qualifier, 0);
    FreeQZStatusList(status, 0);
  }));
  std::string commands = ReadFile(run.cmdLog);
  std::vector<std::string> words = ReplayedCommands(commands);
  EXPECT_EQ(std::count(words.begin(), words.end(), "de"), 0) << commands;
  EXPECT_EQ(std::count(words.begin(), words.end(), "ge"), 1) << commands;
  EXPECT_NE(commands.find("Form # # QZDeleteEntry # de  "), std::string::npos) << commands;
}

}  // namespace
