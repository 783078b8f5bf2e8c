/*
 * Client-managed transactions end to end against the stand-in: the handle
 * of a begin travels as property 60037 in every later request to the
 * server, the end request included, and no longer afterwards; a server
 * older than protocol 14 is refused before anything is sent; an end that
 * never reached the server keeps the handle; an over-long handle is
 * refused.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "base/qz_messages.h"
#include "qzapi_calls.h"
#include "qzapi_session.h"
#include "qzapi_status.h"
#include "standin.h"

using standin::FaultKind;
using standin::StandIn;
using standin::TraceEntry;

namespace {

class RemoteTransactions : public ::testing::Test {
 protected:
  void Open(uint32_t highVersion = 14) {
    standin::Options options;
    options.highVersion = highVersion;
    ASSERT_TRUE(server.Start(options));
    server.SetEncryptionPolicy(2);
    setenv("QZTCPPORT", std::to_string(server.Port()).c_str(), 1);
    std::strcpy(ctl.user, "Demo");
    std::strcpy(ctl.server, "127.0.0.1");
    ASSERT_EQ(QZInitialization(&ctl, &status), 0);
    ASSERT_EQ(Info(), 0) << First();
  }
  void TearDown() override {
    std::free(handle);
    FreeQZStatusList(&status, 0);
    if (ctl.sessionId != nullptr) QZTermination(&ctl, &status);
    FreeQZStatusList(&status, 0);
    unsetenv("QZTCPPORT");
    server.Stop();
  }

  int Info() {
    FreeQZStatusList(&status, 0);
    QZULong32 item = 4;
    QZServerInfoRequestList request = {1, &item};
    QZServerInfoList info = {0, nullptr};
    int rc = QZGetServerInfo(&ctl, &request, &info, &status);
    FreeQZServerInfoList(&info, 0);
    return rc;
  }
  int32_t First() { return status.numItems > 0 ? status.statusList[0].messageNum : 0; }
  /* The transaction property of every traced call of `procedure` as the
   * trace shows it (data type, colon, text; empty when a call had none). */
  std::vector<std::string> Carried(uint32_t procedure) {
    std::vector<std::string> seen;
    for (const TraceEntry &t : server.Trace()) {
      if ((t.procedure & ~0x8000u) != procedure) continue;
      auto it = t.props.find(60037);
      seen.push_back(it != t.props.end() ? it->second : std::string());
    }
    return seen;
  }

  StandIn server;
  QZControlStruct ctl = {};
  QZStatusList status = {0, nullptr};
  char *handle = nullptr;
};

TEST_F(RemoteTransactions, HandleTravelsUntilEndAndRemove) {
  Open();
  server.ClearTrace();
  ASSERT_EQ(QZBeginClientManagedTransaction(&ctl, &handle, &status), 0) << First();
  ASSERT_NE(handle, nullptr);
  std::string txn = "4:" + std::string(handle);
  EXPECT_EQ(txn.rfind("4:txn-", 0), 0u);
  std::free(handle);
  handle = nullptr;
  EXPECT_EQ(QZBeginClientManagedTransaction(&ctl, &handle, &status), 2) << "one at a time";
  EXPECT_EQ(First(), QZ_MSG_TRANSACTION_ALREADY_OPEN);
  EXPECT_EQ(handle, nullptr);

  ASSERT_EQ(Info(), 0);
  ASSERT_EQ(Info(), 0);
  FreeQZStatusList(&status, 0);
  ASSERT_EQ(QZEndClientManagedTransaction(&ctl, 1, &status), 0) << First();
  ASSERT_EQ(Info(), 0);
  EXPECT_EQ(Carried(172), std::vector<std::string>{""});
  EXPECT_EQ(Carried(36), (std::vector<std::string>{txn, txn, ""}));
  EXPECT_EQ(Carried(173), std::vector<std::string>{txn});

  /* A handle from elsewhere is adopted, then dropped without a call. */
  server.ClearTrace();
  ASSERT_EQ(QZSetClientManagedTransaction(&ctl, "adopted-77", &status), 0);
  ASSERT_EQ(Info(), 0);
  ASSERT_EQ(QZRemoveClientManagedTransaction(&ctl, &status), 0);
  ASSERT_EQ(Info(), 0);
  EXPECT_EQ(Carried(36), (std::vector<std::string>{"4:adopted-77", ""}));
  EXPECT_EQ(Carried(173).size(), 0u);
}

TEST_F(RemoteTransactions, EndThatNeverArrivedKeepsTheHandle) {
  Open();
  ASSERT_EQ(QZBeginClientManagedTransaction(&ctl, &handle, &status), 0) << First();
  std::string txn = "4:" + std::string(handle);
  server.AddFault({173, FaultKind::CloseBeforeReply, 0, 1});
  EXPECT_EQ(QZEndClientManagedTransaction(&ctl, 2, &status), 2);
  server.ClearTrace();
  ASSERT_EQ(Info(), 0);
  EXPECT_EQ(Carried(36), std::vector<std::string>{txn});

  /* A server that answers the end with an error has ended it anyway. */
  FreeQZStatusList(&status, 0);
  server.AddFault({173, FaultKind::Error, 8100, 1});
  EXPECT_EQ(QZEndClientManagedTransaction(&ctl, 1, &status), 2);
  server.ClearTrace();
  ASSERT_EQ(Info(), 0);
  EXPECT_EQ(Carried(36), std::vector<std::string>{""});
}

TEST_F(RemoteTransactions, ServerBelowProtocol14IsRefusedBeforeSending) {
  Open(13);
  server.ClearTrace();
  EXPECT_EQ(QZBeginClientManagedTransaction(&ctl, &handle, &status), 2);
  EXPECT_EQ(First(), QZ_MSG_NEWER_SERVER_NEEDED);
  EXPECT_EQ(handle, nullptr);
  EXPECT_EQ(server.Trace().size(), 0u);
}

TEST_F(RemoteTransactions, OverLongHandleIsRefusedNotCut) {
  Open();
  server.SetTransactionHandle(std::string(129, 'L'));
  EXPECT_EQ(QZBeginClientManagedTransaction(&ctl, &handle, &status), 2);
  EXPECT_EQ(First(), QZ_MSG_TRANSACTION_HANDLE_TOO_LONG);
  EXPECT_EQ(handle, nullptr);
  server.ClearTrace();
  ASSERT_EQ(Info(), 0);
  EXPECT_EQ(Carried(36), std::vector<std::string>{""});

  /* 128 bytes are the most a handle may have, and they travel whole. */
  std::string longest(128, 'M');
  server.SetTransactionHandle(longest);
  ASSERT_EQ(QZBeginClientManagedTransaction(&ctl, &handle, &status), 0) << First();
  EXPECT_EQ(std::string(handle), longest);
  server.ClearTrace();
  ASSERT_EQ(Info(), 0);
  EXPECT_EQ(Carried(36), std::vector<std::string>{"4:" + longest});
}

/* Two threads on one session, each with its own user: every transaction
 * request carries the credentials of the thread that sent it. */
TEST_F(RemoteTransactions, ThreadsOnOneSessionKeepTheirOwnCredentials) {
  Open();
  server.ClearTrace();
  struct User {
    const char *name;
    const char *password;
  } users[] = {{"Alder", "pw-alder-1"}, {"Birch", "pw-birch-22"}};
  constexpr int kRounds = 200;
  std::vector<std::thread> threads;
  for (const User &u : users) {
    threads.emplace_back([this, u] {
      QZControlStruct own = ctl;
      std::strcpy(own.user, u.name);
      std::strcpy(own.password, u.password);
      QZStatusList list = {0, nullptr};
      for (int i = 0; i < kRounds; ++i) {
        char *txn = nullptr;
        QZBeginClientManagedTransaction(&own, &txn, &list);
        std::free(txn);
        FreeQZStatusList(&list, 0);
        QZEndClientManagedTransaction(&own, 2, &list);
        FreeQZStatusList(&list, 0);
      }
    });
  }
  for (std::thread &t : threads) t.join();
  size_t checked = 0;
  for (const TraceEntry &t : server.Trace()) {
    uint32_t p = t.procedure & ~0x8000u;
    if (p != 172 && p != 173) continue;
    ++checked;
    for (const User &u : users) {
      if (t.user == u.name) EXPECT_EQ(t.clearPassword, u.password) << "procedure " << p;
    }
  }
  EXPECT_GE(checked, static_cast<size_t>(2 * kRounds));
}

}  // namespace
