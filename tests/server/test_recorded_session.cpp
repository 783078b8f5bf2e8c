/*
 * A recorded session against the stand-in through the exported calls: start,
 * one server-information call, end, with the log files unbuffered (flags 1)
 * and buffered (0x41). Both logs receive every call's record, and the
 * control record's password, which does travel to the server, reaches
 * neither file; the result log shows the control record with the password
 * masked, as the test driver prints it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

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

class RecordedSession : public ::testing::TestWithParam<const char *> {};

TEST_P(RecordedSession, BothLogsHoldTheCallsAndNeverThePassword) {
  standin::StandIn server;
  ASSERT_TRUE(server.Start());
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  std::string cmdLog = dir.File("cmd.log");
  std::string resLog = dir.File("res.log");
  {
    ScopedEnv logging("QZAPILOGGING", GetParam());
    ScopedEnv port("QZTCPPORT", std::to_string(server.Port()));
    QZControlStruct control = {};
    std::strcpy(control.server, "127.0.0.1");
    std::strcpy(control.user, "Demo");
    std::strcpy(control.password, kPassword);
    QZStatusList status = {};
    ASSERT_LT(QZInitializationWithLogs(&control, cmdLog.c_str(), resLog.c_str(), 1, &status),
              QZ_RETURN_ERROR);
    QZULong32 items[] = {4};
    QZServerInfoRequestList request = {1, items};
    QZServerInfoList info = {};
    EXPECT_LT(QZGetServerInfo(&control, &request, &info, &status), QZ_RETURN_ERROR);
    FreeQZServerInfoList(&info, 0);
    QZAPIPrintResQZControlStruct(&control);
    EXPECT_LT(QZTermination(&control, &status), QZ_RETURN_ERROR);
    FreeQZStatusList(&status, 0);
  }
  server.Stop();

  bool travelled = false;
  for (const standin::TraceEntry &t : server.Trace()) travelled = travelled || t.clearPassword == kPassword;
  EXPECT_TRUE(travelled) << "the password never reached the server, so its absence proves nothing";

  std::string commands = ReadFile(cmdLog);
  std::string results = ReadFile(resLog);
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

}  // namespace
