// Roles, application states, message and report entries, object change
// times and cache events end to end against the stand-in: the role
// password sent protected or not at all, required outputs refused before
// anything is sent, the cache-event wait of eight hours, and the calls at
// protocol 12.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "api_session.h"
#include "base/qz_messages.h"
#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"
#include "qzapi_calls.h"
#include "session/session_test_util.h"
#include "standin_roles.h"

using qz::crypto::BuildCryptoKey;
using qz::crypto::FreeCryptoKey;

namespace {

using standintest::ApiSession;

std::string Unprotect(const std::string &text) {
  char buf[128] = {};
  std::strncpy(buf, text.c_str(), sizeof buf - 1);
  QZBufStruct key = {0, nullptr};
  EXPECT_EQ(BuildCryptoKey(CryptoKeyId::kPasswordKey, &key), 0);
  int rc = DecryptCharPasswordEx(&key, buf);
  FreeCryptoKey(&key);
  return rc == 0 ? std::string(buf) : std::string("<fails>");
}

class RolesCalls : public ApiSession {
 protected:
  void Serve() {
    standin::ServeRolesCalls(server(), serving_);
    serving_.roles = {{7, "Approver", 1}, {9, "Editor", 2}};
    serving_.states = {"Test", "Production"};
    serving_.currentState["App"] = "Production";
    serving_.messageIds = {"000000000000001", "000000000000002"};
    serving_.reportIds = {"000000000000009"};
    serving_.changes = {{1, 100, 200, 0}, {5, 300, 400, 500}};
    serving_.occurred = {3, 4};
    serving_.numCaches = 2;
  }
  standin::RolesServing serving_;
};

TEST_F(RolesCalls, RolePasswordIsSentProtectedOrNotAtAll) {
  StartAndOpen();
  Serve();
  QZRoleInfoList roles = {};
  ASSERT_EQ(QZGetListRole(control(), "App", "Jo", nullptr, &roles, status()), 0);
  ASSERT_EQ(roles.numItems, 2u);
  EXPECT_EQ(roles.roleInfoList[1].roleId, 9u);
  EXPECT_STREQ(roles.roleInfoList[1].roleName, "Editor");
  EXPECT_EQ(roles.roleInfoList[1].roleType, 2u);
  FreeQZRoleInfoList(&roles, QZ_FALSE);
  EXPECT_EQ(serving_.application, "App");
  EXPECT_EQ(serving_.user, "Jo");
  EXPECT_EQ(serving_.password, "");

  ClearStatus();
  ASSERT_EQ(QZGetListRole(control(), "App", "Jo", "secret", &roles, status()), 0);
  FreeQZRoleInfoList(&roles, QZ_FALSE);
  EXPECT_EQ(serving_.password.size(), 120u);
  EXPECT_EQ(serving_.password.find("secret"), std::string::npos);
  EXPECT_EQ(Unprotect(serving_.password), "secret");

  /* A password that cannot be protected ends the call: nothing is sent. */
  ClearStatus();
  server().ClearTrace();
  std::string tooLong(40, 'x');
  EXPECT_EQ(QZGetListRole(control(), "App", "Jo", tooLong.c_str(), &roles, status()), 2);
  EXPECT_EQ(roles.numItems, 0u);
  EXPECT_TRUE(TraceOf(126).empty());
}

TEST_F(RolesCalls, MissingOutputsAreRefusedBeforeSending) {
  StartAndOpen();
  Serve();
  server().ClearTrace();
  EXPECT_EQ(QZGetListRole(control(), "App", nullptr, nullptr, nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), QZ_MSG_OUTPUT_MISSING);
  ClearStatus();
  EXPECT_EQ(QZGetListApplicationState(control(), nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), QZ_MSG_OUTPUT_MISSING);
  ClearStatus();
  EXPECT_EQ(QZGetApplicationState(control(), "App", nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), QZ_MSG_OUTPUT_MISSING);
  ClearStatus();
  EXPECT_EQ(QZGetApplicationMessages(control(), "App", nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), QZ_MSG_OUTPUT_MISSING);
  ClearStatus();
  EXPECT_EQ(QZGetApplicationReports(control(), "App", nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), QZ_MSG_OUTPUT_MISSING);
  for (uint32_t proc : {126u, 127u, 128u, 132u, 133u}) EXPECT_TRUE(TraceOf(proc).empty()) << proc;
  EXPECT_EQ(QZGetListApplicationState(control(), nullptr, nullptr), 4);
}

TEST_F(RolesCalls, ApplicationStatesMessagesAndReports) {
  StartAndOpen();
  Serve();
  QZNameList states = {};
  ASSERT_EQ(QZGetListApplicationState(control(), &states, status()), 0);
  ASSERT_EQ(states.numItems, 2u);
  EXPECT_STREQ(states.nameList[1], "Production");
  FreeQZNameList(&states, QZ_FALSE);

  ASSERT_EQ(QZSetApplicationState(control(), "App", "Test", status()), 0);
  EXPECT_EQ(serving_.setState, "Test");
  char state[QZ_MAX_NAME_SIZE + 1];
  std::memset(state, 'z', sizeof state);
  ASSERT_EQ(QZGetApplicationState(control(), "App", state, status()), 0);
  EXPECT_STREQ(state, "Test");

  /* The longest state name fills the buffer and its terminator. */
  serving_.currentState["App"] = std::string(QZ_MAX_NAME_SIZE, 's');
  ASSERT_EQ(QZGetApplicationState(control(), "App", state, status()), 0);
  EXPECT_EQ(std::strlen(state), static_cast<size_t>(QZ_MAX_NAME_SIZE));

  QZEntryIdList ids = {};
  ASSERT_EQ(QZGetApplicationMessages(control(), "App", &ids, status()), 0);
  ASSERT_EQ(ids.numItems, 2u);
  EXPECT_STREQ(ids.entryIdList[1], "000000000000002");
  FreeQZEntryIdList(&ids, QZ_FALSE);
  ASSERT_EQ(QZGetApplicationReports(control(), "App", &ids, status()), 0);
  ASSERT_EQ(ids.numItems, 1u);
  EXPECT_STREQ(ids.entryIdList[0], "000000000000009");
  FreeQZEntryIdList(&ids, QZ_FALSE);

  /* An error reply reaches the caller; the list stays empty. */
  server().AddFault({133, standin::FaultKind::Error, 9999, 1});
  ClearStatus();
  EXPECT_EQ(QZGetApplicationReports(control(), "App", &ids, status()), 2);
  EXPECT_EQ(FirstMessage(), 9999);
  FreeQZEntryIdList(&ids, QZ_FALSE);
}

TEST_F(RolesCalls, ChangeTimesAndCacheEvents) {
  StartAndOpen();
  Serve();
  QZObjectChangeTimestampList changes = {};
  ASSERT_EQ(QZGetObjectChangeTimes(control(), &changes, status()), 0);
  ASSERT_EQ(changes.numItems, 2u);
  EXPECT_EQ(changes.objectChanges[1].objectType, 5u);
  EXPECT_EQ(changes.objectChanges[1].createTime, 300);
  EXPECT_EQ(changes.objectChanges[1].changeTime, 400);
  EXPECT_EQ(changes.objectChanges[1].deleteTime, 500);
  FreeQZObjectChangeTimestampList(&changes, QZ_FALSE);
  EXPECT_EQ(QZGetObjectChangeTimes(control(), nullptr, status()), 0);

  QZInternalId wanted[] = {3, 4, 8};
  QZInternalIdList events = {3, wanted};
  QZInternalIdList occurred = {};
  QZULong32 caches = 0;
  server().ClearTrace();
  ASSERT_EQ(QZGetCacheEvent(control(), &events, 1, &occurred, &caches, status()), 0);
  ASSERT_EQ(occurred.numItems, 2u);
  EXPECT_EQ(occurred.internalIdList[1], 4u);
  EXPECT_EQ(caches, 2u);
  FreeQZInternalIdList(&occurred, QZ_FALSE);
  EXPECT_EQ(serving_.eventIds, (std::vector<uint32_t>{3, 4, 8}));
  EXPECT_EQ(serving_.returnOption, 1u);
  /* The wait is eight hours whatever the session's time-outs. */
  auto trace = TraceOf(182);
  ASSERT_EQ(trace.size(), 1u);
  EXPECT_EQ(trace[0].timeout, 28800u);
  /* Without outputs the reply's list is released. */
  EXPECT_EQ(QZGetCacheEvent(control(), nullptr, 0, nullptr, nullptr, status()), 0);
  EXPECT_TRUE(serving_.eventIds.empty());
}

TEST_F(RolesCalls, AtProtocol12) {
  StartAndOpen(12);
  Serve();
  QZRoleInfoList roles = {};
  ASSERT_EQ(QZGetListRole(control(), "App", nullptr, "pw2", &roles, status()), 0);
  EXPECT_EQ(roles.numItems, 2u);
  FreeQZRoleInfoList(&roles, QZ_FALSE);
  EXPECT_EQ(Unprotect(serving_.password), "pw2");
  char state[QZ_MAX_NAME_SIZE + 1];
  ASSERT_EQ(QZGetApplicationState(control(), "App", state, status()), 0);
  EXPECT_STREQ(state, "Production");
  EXPECT_EQ(TraceOf(128).at(0).version, 12u);
}

/* With recording on, the messages and reports calls write nothing to
 * either log while the state call writes to both. */
TEST(RolesRecorded, MessagesAndReportsAreNeverRecorded) {
  standin::StandIn server;
  ASSERT_TRUE(server.Start());
  standin::RolesServing serving;
  standin::ServeRolesCalls(server, serving);
  serving.messageIds = {"000000000000001"};
  sessiontest::TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  const std::string cmdLog = dir.File("cmd.log");
  const std::string resLog = dir.File("res.log");
  setenv("QZAPILOGGING", "1", 1);
  setenv("QZTCPPORT", std::to_string(server.Port()).c_str(), 1);
  QZControlStruct control = {};
  std::strcpy(control.server, "127.0.0.1");
  std::strcpy(control.user, "Demo");
  QZStatusList status = {};
  int rc = QZInitializationWithLogs(&control, cmdLog.c_str(), resLog.c_str(), 0, &status);
  unsetenv("QZAPILOGGING");
  unsetenv("QZTCPPORT");
  ASSERT_LT(rc, QZ_RETURN_ERROR);
  FreeQZStatusList(&status, QZ_FALSE);
  QZEntryIdList ids = {};
  EXPECT_EQ(QZGetApplicationMessages(&control, "App", &ids, &status), 0);
  EXPECT_EQ(ids.numItems, 1u);
  FreeQZEntryIdList(&ids, QZ_FALSE);
  FreeQZStatusList(&status, QZ_FALSE);
  EXPECT_EQ(QZGetApplicationReports(&control, "App", &ids, &status), 0);
  FreeQZStatusList(&status, QZ_FALSE);
  char state[QZ_MAX_NAME_SIZE + 1];
  EXPECT_EQ(QZGetApplicationState(&control, "App", state, &status), 0);
  FreeQZStatusList(&status, QZ_FALSE);
  QZTermination(&control, &status);
  FreeQZStatusList(&status, QZ_FALSE);
  server.Stop();
  const std::string commands = sessiontest::ReadFile(cmdLog);
  const std::string results = sessiontest::ReadFile(resLog);
  EXPECT_NE(commands.find("QZGetApplicationState"), std::string::npos);
  EXPECT_NE(results.find("QZGetApplicationState"), std::string::npos);
  for (const std::string &log : {commands, results}) {
    EXPECT_EQ(log.find("QZGetApplicationMessages"), std::string::npos);
    EXPECT_EQ(log.find("QZGetApplicationReports"), std::string::npos);
  }
}

}  // namespace
