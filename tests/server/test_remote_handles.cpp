/*
 * The session's side of client-managed transactions and of the clear-text
 * setting, without a server: keeping, refusing, forgetting and sending a
 * transaction handle, the protocol check of the transaction calls, and the
 * early answers of the key exchange.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/qz_messages.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_types.h"
#include "session/remote/remote_call.h"
#include "session/session_records.h"
#include "wire/wire_test_util.h"

using qz::session::QZSessionRequiresEncryption;
using qz::session::SetSessionRequireEncryption;

namespace {

/* A session that knows one server ("alpha") through an identity record and
 * a connection record of the given protocol version. */
class HandleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ctl.sessionId = qz::session::SessionHandleOf(session.get());
    std::strcpy(ctl.user, "demo");
    std::strcpy(ctl.server, "alpha");
    id = static_cast<ServerIdStruct *>(std::calloc(1, sizeof(ServerIdStruct)));
    std::strcpy(id->server, "alpha");
    session.get()->serverIds = id;
    conn = static_cast<ConnectionStruct *>(std::calloc(1, sizeof(ConnectionStruct)));
    std::strcpy(conn->server, "alpha");
    std::strcpy(conn->user, "demo");
    conn->protocolVersion = 14;
    session.get()->connectionLists[1] = conn;
  }
  void TearDown() override { FreeQZStatusList(&status, 0); }

  int Save(const char *text) { return SaveTransactionHandleInControl(&text, &ctl, &status); }

  wiretest::TestSession session;
  QZControlStruct ctl = {};
  QZStatusList status = {0, nullptr};
  ServerIdStruct *id = nullptr;
  ConnectionStruct *conn = nullptr;
};

TEST_F(HandleFixture, KeepsReplacesAndForgetsTheHandle) {
  EXPECT_EQ(Save("txn-1"), 0);
  EXPECT_STREQ(id->transactionHandle, "txn-1");
  EXPECT_EQ(Save("t2"), 0);
  EXPECT_STREQ(id->transactionHandle, "t2");
  EXPECT_EQ(id->transactionHandle[3], '\0') << "the rest of the old handle is cleared";
  EXPECT_EQ(Save(nullptr), 0);
  EXPECT_STREQ(id->transactionHandle, "t2") << "a null handle changes nothing";
  EXPECT_EQ(RemoveTransactionHandleFromControl(&ctl, &status), 0);
  EXPECT_EQ(id->transactionHandle[0], '\0');
  EXPECT_EQ(status.numItems, 0u);
}

TEST_F(HandleFixture, HandleOfExactly128BytesIsKeptLongerIsRefusedNotCut) {
  std::string full(128, 'h');
  EXPECT_EQ(Save(full.c_str()), 0);
  EXPECT_EQ(std::string(id->transactionHandle), full);

  std::string longer(129, 'k');
  EXPECT_EQ(Save(longer.c_str()), 2);
  ASSERT_EQ(status.numItems, 1u);
  EXPECT_EQ(status.statusList[0].messageNum, QZ_MSG_TRANSACTION_HANDLE_TOO_LONG);
  EXPECT_EQ(std::string(id->transactionHandle), full) << "the kept handle is untouched";
}

TEST_F(HandleFixture, ServerNotContactedKeepsNothing) {
  std::strcpy(ctl.server, "beta");
  EXPECT_EQ(QZSetClientManagedTransaction(&ctl, "txn-9", &status), 0);
  EXPECT_EQ(id->transactionHandle[0], '\0');
  EXPECT_EQ(status.numItems, 0u);
}

TEST_F(HandleFixture, TransactionCallsNeedProtocol14) {
  conn->protocolVersion = 13;
  char *handle = reinterpret_cast<char *>(0x1);
  // Each call releases what the list held and reports its own refusal.
  EXPECT_EQ(QZBeginClientManagedTransaction(&ctl, &handle, &status), 2);
  EXPECT_EQ(handle, nullptr);
  ASSERT_EQ(status.numItems, 1u);
  EXPECT_EQ(status.statusList[0].messageNum, QZ_MSG_NEWER_SERVER_NEEDED);
  EXPECT_EQ(QZEndClientManagedTransaction(&ctl, 1, &status), 2);
  ASSERT_EQ(status.numItems, 1u);
  EXPECT_EQ(status.statusList[0].messageNum, QZ_MSG_NEWER_SERVER_NEEDED);
  EXPECT_EQ(QZSetClientManagedTransaction(&ctl, "txn-1", &status), 2);
  ASSERT_EQ(status.numItems, 1u);
  EXPECT_EQ(status.statusList[0].messageNum, QZ_MSG_NEWER_SERVER_NEEDED);
  EXPECT_EQ(id->transactionHandle[0], '\0');
  /* Removing needs no particular protocol. */
  std::strcpy(id->transactionHandle, "old");
  FreeQZStatusList(&status, 0);
  EXPECT_EQ(QZRemoveClientManagedTransaction(&ctl, &status), 0);
  EXPECT_EQ(id->transactionHandle[0], '\0');
}

TEST_F(HandleFixture, BeginWhileAHandleIsKeptFailsWith899) {
  std::strcpy(id->transactionHandle, "open");
  char *handle = nullptr;
  EXPECT_EQ(QZBeginClientManagedTransaction(&ctl, &handle, &status), 2);
  ASSERT_EQ(status.numItems, 1u);
  EXPECT_EQ(status.statusList[0].messageNum, QZ_MSG_TRANSACTION_ALREADY_OPEN);
  EXPECT_EQ(handle, nullptr);
}

TEST_F(HandleFixture, EntryPointsWithoutSessionOrStatusList) {
  QZControlStruct none = {};
  std::strcpy(none.user, "demo");
  std::strcpy(none.server, "alpha");
  EXPECT_EQ(QZSetClientManagedTransaction(&none, "x", &status), 3);
  EXPECT_EQ(QZRemoveClientManagedTransaction(&ctl, nullptr), 4);
  EXPECT_EQ(QZKeyExchange(&ctl, conn, 1, nullptr), 4);
  EXPECT_EQ(QZKeyExchange(&none, conn, 1, &status), 3);
  ASSERT_GE(status.numItems, 1u);
  EXPECT_EQ(status.statusList[0].messageNum, QZ_MSG_NO_SESSION);
}

TEST_F(HandleFixture, ExchangeOnAClearConnectionDoesNothing) {
  QZAddErrorMessage(&status, 1, 50, "left over");
  conn->encrypt = 0;
  EXPECT_EQ(QZKeyExchange(&ctl, conn, 1, &status), 0);
  EXPECT_EQ(status.numItems, 0u) << "the exchange starts with an empty list";
}

TEST(ClearTextSetting, SessionSettingWinsOverTheEnvironment) {
  wiretest::TestSession session;
  SessionControlBlock *s = session.get();
  struct Case {
    int setting; /* -1 follow the environment */
    const char *env;
    int expected;
  } cases[] = {
      {-1, nullptr, 0}, {-1, "1", 1}, {-1, "0", 0}, {-1, "yes", 0},
      {1, nullptr, 1},  {0, "1", 0},  {1, "0", 1},
  };
  for (const Case &c : cases) {
    if (c.env != nullptr) {
      setenv("QZREQUIREENCRYPTION", c.env, 1);
    } else {
      unsetenv("QZREQUIREENCRYPTION");
    }
    SetSessionRequireEncryption(s, c.setting);
    EXPECT_EQ(QZSessionRequiresEncryption(s), c.expected)
        << "setting " << c.setting << " env " << (c.env ? c.env : "(unset)");
  }
  unsetenv("QZREQUIREENCRYPTION");
  EXPECT_EQ(QZSessionRequiresEncryption(nullptr), 0);
}

}  // namespace
