/*
 * Session variables and settings on a session that never reaches a server:
 * the table of ids and types, what each write changes in the session, the
 * public subset with its refusal message, and QZSetLogging.
 */
#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <cstring>
#include <string>
#include <thread>
#include <atomic>
#include <chrono>
#include <future>

#include "qzapi_calls.h"
#include "qzapi_session.h"
#include "qzapi_status.h"
#include "session/remote/remote_call.h"
#include "session/session_records.h"

using qz::session::LockSessionCall;
using qz::session::QZSessionRequiresEncryption;
using qz::session::UnlockSessionCall;

namespace {

class SessionVars : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_LE(QZInitialization(&control_, &status_), 1); }
  void TearDown() override {
    /* A session whose caller keeps the cache ids outlives QZTermination. */
    Session()->callerKeepsCacheId = 0;
    FreeQZStatusList(&status_, 0);
    QZTermination(&control_, &status_);
    FreeQZStatusList(&status_, 0);
  }
  SessionControlBlock *Session() { return qz::session::SessionBlockForTest(control_.sessionId); }
  static QZValueStruct Int(QZLong32 v) {
    QZValueStruct value{};
    value.dataType = QZ_DATA_TYPE_INTEGER;
    value.u.intVal = v;
    return value;
  }
  static QZValueStruct Ulong(QZULong32 v) {
    QZValueStruct value{};
    value.dataType = QZ_DATA_TYPE_ULONG;
    value.u.ulongVal = v;
    return value;
  }
  static QZValueStruct Text(const char *v) {
    QZValueStruct value{};
    value.dataType = QZ_DATA_TYPE_CHAR;
    value.u.charVal = const_cast<char *>(v);
    return value;
  }
  int Set(QZULong32 id, QZValueStruct value) {
    FreeQZStatusList(&status_, 0);
    return QZSetSessionVariable(&control_, id, &value, &status_);
  }
  int Get(QZULong32 id, QZValueStruct *value) {
    FreeQZStatusList(&status_, 0);
    return QZGetSessionVariable(&control_, id, value, &status_);
  }

  QZControlStruct control_{};
  QZStatusList status_ = {0, nullptr};
};

/* Every numeric variable: a value of its type is kept and read back with
 * the read type; a value of another type is refused without a message and
 * changes nothing. */
TEST_F(SessionVars, NumericVariablesRoundTripAndRefuseOtherTypes) {
  struct Case {
    QZULong32 id;
    QZValueStruct good;
    QZValueStruct wrong;
  };
  const Case cases[] = {
      {QZ_SESS_RESPONSE_SIZE, Int(8192), Int(-5)},
      {QZ_SESS_TIMEOUT_NORMAL, Int(41), Ulong(7)},
      {QZ_SESS_TIMEOUT_LONG, Int(42), Ulong(7)},
      {QZ_SESS_TIMEOUT_XLONG, Int(43), Ulong(7)},
      {QZ_SESS_RPC_PROGRAM, Ulong(390621), Int(7)},
      {QZ_SESS_CONTROL_CACHE_ID, Int(1), Ulong(7)},
      {QZ_SESS_API_CLIENT_TYPE, Int(9), Ulong(7)},
      {QZ_SESS_VUI_TYPE, Int(3), Ulong(7)},
      {QZ_SESS_THREAD_FLAG, Int(1), Int(2)},
      {QZ_SESS_FIRST_CONTACT_RETRY, Int(0), Ulong(7)},
      {QZ_SESS_LAST_COUNT, Int(1234), Ulong(7)},
      {QZ_SESS_PROGRAM_GIVEN, Int(1), Ulong(7)},
      {QZ_SESS_REQUIRE_ENCRYPTION, Int(1), Ulong(7)},
      {QZ_SESS_REFUSE_OLD_PASSWORD_FORM, Int(1), Ulong(7)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    QZValueStruct before{};
    ASSERT_EQ(Get(c.id, &before), 0);
    EXPECT_EQ(Set(c.id, c.wrong), 2);
    EXPECT_EQ(status_.numItems, 0u);
    QZValueStruct after{};
    ASSERT_EQ(Get(c.id, &after), 0);
    EXPECT_EQ(after.u.ulongVal, before.u.ulongVal) << "refused value changed the variable";

    ASSERT_EQ(Set(c.id, c.good), 0);
    QZValueStruct read{};
    ASSERT_EQ(Get(c.id, &read), 0);
    EXPECT_EQ(read.dataType, c.good.dataType);
    EXPECT_EQ(read.u.ulongVal, c.good.u.ulongVal);
  }
}

/* Transfers cut pieces 500 bytes below the response size: only sizes in
 * the range the environment accepts are taken. */
TEST_F(SessionVars, ResponseSizeOutsideItsRangeIsRefused) {
  ASSERT_EQ(Set(QZ_SESS_RESPONSE_SIZE, Int(8192)), 0);
  for (QZLong32 bad : {-5, 0, 1, 500, 4095, 10000001, INT32_MIN}) {
    EXPECT_EQ(Set(QZ_SESS_RESPONSE_SIZE, Int(bad)), 2) << bad;
    EXPECT_EQ(Session()->responseSize, 8192) << bad;
  }
  for (QZLong32 good : {4096, 10000000}) {
    EXPECT_EQ(Set(QZ_SESS_RESPONSE_SIZE, Int(good)), 0) << good;
    EXPECT_EQ(Session()->responseSize, good);
  }
}

/* A time-out of 0 or below is refused through either call and the time-out
 * stays as it was. */
TEST_F(SessionVars, TimeOutsMustBePositive) {
  for (QZULong32 id : {QZ_SESS_TIMEOUT_NORMAL, QZ_SESS_TIMEOUT_LONG, QZ_SESS_TIMEOUT_XLONG}) {
    ASSERT_EQ(Set(id, Int(60)), 0);
    for (QZLong32 bad : {0, -1, INT32_MIN}) {
      SCOPED_TRACE(std::to_string(id) + " " + std::to_string(bad));
      EXPECT_EQ(Set(id, Int(bad)), 2);
      QZValueStruct value = Int(bad);
      FreeQZStatusList(&status_, 0);
      EXPECT_EQ(QZSetSessionConfiguration(&control_, id, &value, &status_), 2);
      QZValueStruct read{};
      ASSERT_EQ(Get(id, &read), 0);
      EXPECT_EQ(read.u.intVal, 60);
    }
    EXPECT_EQ(Set(id, Int(1)), 0);
  }
}

/* A write lands where the request header and the remote layer read it. */
TEST_F(SessionVars, WritesReachTheSessionFields) {
  ASSERT_EQ(Set(QZ_SESS_TIMEOUT_NORMAL, Int(17)), 0);
  EXPECT_EQ(Session()->normalTimeout, 17u);
  ASSERT_EQ(Set(QZ_SESS_THREAD_FLAG, Int(1)), 0);
  EXPECT_EQ(Session()->threadIdFlag, 1);
  ASSERT_EQ(Set(QZ_SESS_CONTROL_CACHE_ID, Int(0x101)), 0);
  EXPECT_EQ(Session()->callerKeepsCacheId, 1) << "kept as the low byte";
  ASSERT_EQ(Set(QZ_SESS_REQUIRE_ENCRYPTION, Int(0)), 0);
  EXPECT_EQ(QZSessionRequiresEncryption(Session()), 0);
  ASSERT_EQ(Set(QZ_SESS_REQUIRE_ENCRYPTION, Int(1)), 0);
  EXPECT_EQ(QZSessionRequiresEncryption(Session()), 1);
  QZValueStruct read{};
  ASSERT_EQ(Set(QZ_SESS_REQUIRE_ENCRYPTION, Int(-1)), 0);
  ASSERT_EQ(Get(QZ_SESS_REQUIRE_ENCRYPTION, &read), 0);
  EXPECT_EQ(read.u.intVal, -1);
}

TEST_F(SessionVars, ReadOnlyAndUnknownIdsAreRefusedWithoutMessage) {
  for (QZULong32 id : {10u, 11u, 1957u, 12u, 0u, 1954u, 1963u}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Set(id, Text("x")), 2);
    EXPECT_EQ(status_.numItems, 0u);
  }
  QZValueStruct v{};
  EXPECT_EQ(Get(12, &v), 2);
  EXPECT_EQ(status_.numItems, 0u);
  EXPECT_EQ(QZSetSessionVariable(&control_, 2, &v, nullptr), 4);
  QZControlStruct none{};
  EXPECT_EQ(QZGetSessionVariable(&none, 2, &v, &status_), 3);
}

/* A missing value, output or control record is named in the list (never
 * the thread's current session for a null record). */
TEST_F(SessionVars, NullArgumentsAreNamed) {
  QZValueStruct v{};
  QZControlStruct *c = &control_;
  QZStatusList *st = &status_;
  struct Case {
    const char *call;
    std::function<int()> run;
    QZLong32 message;
  };
  const Case cases[] = {
      {"set variable", [&] { return QZSetSessionVariable(c, 2, nullptr, st); }, 155},
      {"get variable", [&] { return QZGetSessionVariable(c, 2, nullptr, st); }, 105},
      {"set configuration", [&] { return QZSetSessionConfiguration(c, 2, nullptr, st); }, 155},
      {"get configuration", [&] { return QZGetSessionConfiguration(c, 2, nullptr, st); }, 105},
      {"get variable, no record", [&] { return QZGetSessionVariable(nullptr, 2, &v, st); }, 161},
      {"set configuration, no record", [&] { return QZSetSessionConfiguration(nullptr, 2, &v, st); }, 161},
      {"logging, no record", [&] { return QZSetLogging(nullptr, 0, 0, nullptr, st); }, 161},
  };
  for (const Case &k : cases) {
    EXPECT_GE(k.run(), 2) << k.call;
    ASSERT_EQ(status_.numItems, 1u) << k.call;
    EXPECT_EQ(status_.statusList[0].messageNum, k.message) << k.call;
    FreeQZStatusList(&status_, 0);
  }
}

TEST_F(SessionVars, TextVariables) {
  QZValueStruct v{};
  ASSERT_EQ(Get(QZ_SESS_COMMAND_LOG_NAME, &v), 0);
  EXPECT_EQ(v.dataType, static_cast<QZULong32>(QZ_DATA_TYPE_CHAR));
  EXPECT_EQ(v.u.charVal, nullptr) << "no command log open";

  std::strcpy(Session()->lastEntryId, "000000000000042");
  ASSERT_EQ(Get(QZ_SESS_LAST_ENTRY_ID, &v), 0);
  ASSERT_NE(v.u.charVal, nullptr);
  EXPECT_STREQ(v.u.charVal, "000000000000042");
  std::free(v.u.charVal);

  /* A 200-character client id keeps its first 128 bytes in both places. */
  const std::string longId(200, 'c');
  ASSERT_EQ(Set(QZ_SESS_CLIENT_ID, Text(longId.c_str())), 0);
  EXPECT_EQ(std::string(Session()->clientIPText), longId.substr(0, 128));
  ASSERT_EQ(Get(QZ_SESS_CLIENT_ID, &v), 0);
  ASSERT_NE(v.u.charVal, nullptr);
  EXPECT_EQ(std::string(v.u.charVal), longId.substr(0, 128));
  std::free(v.u.charVal);

  /* A null text empties the source id and leaves the address text. */
  ASSERT_EQ(Set(QZ_SESS_CLIENT_ID, Text(nullptr)), 0);
  EXPECT_EQ(Session()->apiSourceGuid[0], '\0');
  EXPECT_EQ(std::string(Session()->clientIPText), longId.substr(0, 128));
}

TEST_F(SessionVars, CallerPointerKeepsThePointerSizedMember) {
  QZValueStruct in{};
  in.dataType = QZ_DATA_TYPE_ULONG;
  void *pointer = &control_;
  std::memcpy(&in.u, &pointer, sizeof pointer);
  ASSERT_EQ(Set(QZ_SESS_CALLER_POINTER, in), 0);
  QZValueStruct out{};
  ASSERT_EQ(Get(QZ_SESS_CALLER_POINTER, &out), 0);
  EXPECT_EQ(out.dataType, static_cast<QZULong32>(QZ_DATA_TYPE_PTR));
  void *back = nullptr;
  std::memcpy(&back, &out.u, sizeof back);
  EXPECT_EQ(back, pointer);
}

TEST_F(SessionVars, ConfigurationCallsTakeThePublicIdsOnly) {
  QZValueStruct v = Int(1);
  FreeQZStatusList(&status_, 0);
  EXPECT_EQ(QZSetSessionConfiguration(&control_, QZ_SESS_FIRST_CONTACT_RETRY, &v, &status_), 2);
  ASSERT_EQ(status_.numItems, 1u);
  EXPECT_EQ(status_.statusList[0].messageNum, 8948);
  EXPECT_EQ(Set(QZ_SESS_FIRST_CONTACT_RETRY, v), 0);

  v = Int(33);
  FreeQZStatusList(&status_, 0);
  EXPECT_EQ(QZSetSessionConfiguration(&control_, QZ_SESS_TIMEOUT_LONG, &v, &status_), 0);
  EXPECT_EQ(Session()->longTimeout, 33u);
  /* 10 and 11 can be read, not written, through the public calls. */
  FreeQZStatusList(&status_, 0);
  EXPECT_EQ(QZSetSessionConfiguration(&control_, QZ_SESS_RESULT_LOG_NAME, &v, &status_), 2);
  EXPECT_EQ(status_.numItems, 1u);
  QZValueStruct read{};
  FreeQZStatusList(&status_, 0);
  EXPECT_EQ(QZGetSessionConfiguration(&control_, QZ_SESS_RESULT_LOG_NAME, &read, &status_), 0);
  EXPECT_EQ(read.u.charVal, nullptr);
  FreeQZStatusList(&status_, 0);
  EXPECT_EQ(QZGetSessionConfiguration(&control_, QZ_SESS_LAST_COUNT, &read, &status_), 2);
  EXPECT_EQ(status_.numItems, 1u);
}

TEST_F(SessionVars, SetLoggingStoresTheSettings) {
  FreeQZStatusList(&status_, 0);
  EXPECT_EQ(QZSetLogging(&control_, 1 | 16, 2, stderr, &status_), 0);
  EXPECT_EQ(Session()->logMask, 17u);
  EXPECT_EQ(Session()->logOptions, 2u);
  EXPECT_EQ(Session()->logTarget, stderr);
  QZControlStruct none{};
  EXPECT_EQ(QZSetLogging(&none, 1, 1, nullptr, &status_), 3);
  EXPECT_EQ(QZSetLogging(&control_, 1, 1, nullptr, nullptr), 4);
}

/* A recorded configuration call: the command log gets the call, the result
 * log the value read; a refused id ends without a value. */
TEST(SessionConfigurationLog, RecordsTheCallAndTheValueRead) {
  const std::string dir = ::testing::TempDir();
  const std::string cmd = dir + "svar_cmd_" + std::to_string(getpid()) + ".log";
  const std::string res = dir + "svar_res_" + std::to_string(getpid()) + ".log";
  setenv("QZAPILOGGING", "1", 1);
  QZControlStruct control{};
  QZStatusList status = {0, nullptr};
  int rc = QZInitializationWithLogs(&control, cmd.c_str(), res.c_str(), 0, &status);
  unsetenv("QZAPILOGGING");
  ASSERT_LE(rc, 1);
  FreeQZStatusList(&status, 0);
  QZValueStruct v{};
  v.dataType = QZ_DATA_TYPE_INTEGER;
  v.u.intVal = 31;
  EXPECT_EQ(QZSetSessionConfiguration(&control, QZ_SESS_TIMEOUT_LONG, &v, &status), 0);
  FreeQZStatusList(&status, 0);
  QZValueStruct read{};
  EXPECT_EQ(QZGetSessionConfiguration(&control, QZ_SESS_TIMEOUT_LONG, &read, &status), 0);
  EXPECT_EQ(read.u.intVal, 31);
  FreeQZStatusList(&status, 0);
  QZTermination(&control, &status);
  FreeQZStatusList(&status, 0);
  std::ifstream c(cmd), r(res);
  std::stringstream cs, rs;
  cs << c.rdbuf();
  rs << r.rdbuf();
  EXPECT_NE(cs.str().find("ssc\n3\n2\n31\n"), std::string::npos) << cs.str();
  EXPECT_NE(cs.str().find("QZGetSessionConfiguration"), std::string::npos) << cs.str();
  EXPECT_NE(rs.str().find("QZGetSessionConfiguration results\nReturn Code: OK\nValue: (integer) 31\n"), std::string::npos) << rs.str();
  std::remove(cmd.c_str());
  std::remove(res.c_str());
}

TEST(SessionText, TextForErrorMessageNeedsNoSession) {
  char *text = QZGetTextForErrorMessage(154);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "Out of memory");
  std::free(text);
}

/* A running call of the session (which holds the call lock for as long as
 * the server takes, up to a day for the debugger calls) does not hold up
 * the variables and the logging settings. The harness waits a bounded
 * while, then lets the call end itself. */
TEST_F(SessionVars, VariablesDoNotWaitForARunningCall) {
  LockSessionCall(Session());
  std::promise<void> finished;
  std::future<void> done = finished.get_future();
  std::thread caller([this, &finished] {
    QZStatusList st = {0, nullptr};
    QZValueStruct v = Int(99);
    EXPECT_EQ(QZSetSessionVariable(&control_, QZ_SESS_TIMEOUT_NORMAL, &v, &st), 0);
    QZValueStruct got{};
    EXPECT_EQ(QZGetSessionVariable(&control_, QZ_SESS_TIMEOUT_NORMAL, &got, &st), 0);
    EXPECT_EQ(got.u.intVal, 99);
    EXPECT_EQ(QZSetLogging(&control_, 1, 0, nullptr, &st), 0);
    FreeQZStatusList(&st, 0);
    finished.set_value();
  });
  const bool waited = done.wait_for(std::chrono::seconds(30)) != std::future_status::ready;
  UnlockSessionCall(Session());
  caller.join();
  EXPECT_FALSE(waited) << "the variables waited for the call in progress";
  EXPECT_EQ(Session()->normalTimeout, 99u);
  QZSetLogging(&control_, 0, 0, nullptr, &status_);
}

}  // namespace
