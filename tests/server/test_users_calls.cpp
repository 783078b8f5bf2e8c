// The user and group calls end to end against the stand-in: the group
// list's password sent clear or protected by the server's protocol and
// product version, the user list's kinds, the administrator flags, the
// release of a current user on each server code, and the private sessions
// of the user and group mirroring calls (no request header, session ended).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/qz_messages.h"
#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"
#include "qzapi_calls.h"
#include "qzapi_session.h"
#include "qzapi_status.h"
#include "stubs/clntcall/clnt_call.h"
#include "standin.h"

using qz::crypto::BuildCryptoKey;
using qz::crypto::FreeCryptoKey;

namespace {

constexpr const char *kServer = "127.0.0.1";

std::string Str(const char *s) { return s != nullptr ? s : "<null>"; }

/* What the mirroring handlers saw of their requests. */
struct Seen {
  std::mutex lock;
  std::vector<std::string> fields;
  void Set(std::vector<std::string> f) {
    std::lock_guard<std::mutex> hold(lock);
    fields = std::move(f);
  }
  std::vector<std::string> Get() {
    std::lock_guard<std::mutex> hold(lock);
    return fields;
  }
};

class UsersCalls : public ::testing::Test {
 protected:
  void Start(uint32_t highVersion = 14) {
    standin::Options o;
    o.highVersion = highVersion;
    server_ = std::make_unique<standin::StandIn>();
    ASSERT_TRUE(server_->Start(o));
  }
  void TearDown() override {
    Close();
    if (server_) server_->Stop();
    serverName[0] = '\0';
  }
  void Open() {
    setenv("QZTCPPORT", std::to_string(server_->Port()).c_str(), 1);
    control_ = QZControlStruct{};
    std::strcpy(control_.user, "Demo");
    std::strcpy(control_.password, "pw");
    std::strcpy(control_.server, kServer);
    int rc = QZInitialization(&control_, &status_);
    unsetenv("QZTCPPORT");
    ASSERT_EQ(rc, 0);
    FreeQZStatusList(&status_, 0);
    open_ = true;
  }
  void Close() {
    FreeQZStatusList(&status_, 0);
    if (open_) QZTermination(&control_, &status_);
    FreeQZStatusList(&status_, 0);
    open_ = false;
  }
  QZLong32 FirstMessage() const { return status_.numItems != 0 ? status_.statusList[0].messageNum : 0; }
  std::vector<standin::TraceEntry> TraceOf(uint32_t procedure) {
    std::vector<standin::TraceEntry> out;
    for (const auto &t : server_->Trace()) {
      if ((t.procedure & ~kQzEnvelopeBit) == procedure) out.push_back(t);
    }
    return out;
  }
  /* The group list's handler: records the password and answers one group. */
  void ServeGroups() {
    server_->Serve(33, [this](standin::Call &call) {
      const char *pw = nullptr;
      if (call.version >= 12) {
        pw = static_cast<QzGetListGroup12In *>(call.request)->password;
        auto *out = static_cast<QzGetListGroup12Out *>(call.reply);
        auto *g = static_cast<QzGroupInfoStruct12 *>(std::calloc(1, sizeof(QzGroupInfoStruct12)));
        g->groupId = 7;
        g->groupType = 2;
        g->groupCategory = 1;
        g->groupName.QzAccessNameList_len = 1;
        g->groupName.QzAccessNameList_val =
            static_cast<QzAccessNameType *>(std::calloc(1, sizeof(QzAccessNameType)));
        std::strcpy(g->groupName.QzAccessNameList_val[0], "Mirrors");
        out->groupList.QzGroupInfoList12_len = 1;
        out->groupList.QzGroupInfoList12_val = g;
      } else if (call.version >= 10) {
        pw = static_cast<QzGetListGroup10In *>(call.request)->password;
      } else {
        pw = static_cast<QzGetListGroup8In *>(call.request)->password;
      }
      groupPassword_.Set({Str(pw)});
      return true;
    });
  }

  std::unique_ptr<standin::StandIn> server_;
  QZControlStruct control_ = {};
  QZStatusList status_ = {};
  bool open_ = false;
  Seen groupPassword_;
};

std::string Unprotect(const std::string &text) {
  QZBufStruct key = {0, nullptr};
  if (BuildCryptoKey(CryptoKeyId::kPasswordKey, &key) != 0) return "<no key>";
  char buffer[128] = {};
  std::strncpy(buffer, text.c_str(), sizeof buffer - 1);
  int rc = DecryptCharPasswordEx(&key, buffer);
  FreeCryptoKey(&key);
  return rc == 0 ? std::string(buffer) : "<not protected>";
}

TEST_F(UsersCalls, GroupListHandsOverTheGroupsAndProtectsThePassword) {
  Start();
  ServeGroups();
  Open();
  QZGroupInfoList groups = {};
  FreeQZStatusList(&status_, 0);
  ASSERT_EQ(QZGetListGroup(&control_, "Demo", "secret", &groups, &status_), 0);
  ASSERT_EQ(groups.numItems, 1u);
  EXPECT_EQ(groups.groupInfoList[0].groupId, 7u);
  EXPECT_EQ(groups.groupInfoList[0].groupCategory, 1u);
  ASSERT_EQ(groups.groupInfoList[0].groupName.numItems, 1u);
  EXPECT_STREQ(groups.groupInfoList[0].groupName.accessNameList[0], "Mirrors");
  FreeQZGroupInfoList(&groups, 0);
  std::string sent = groupPassword_.Get().at(0);
  EXPECT_NE(sent, "secret");
  EXPECT_EQ(Unprotect(sent), "secret");

  /* No password: an empty text; a missing list: 105 and nothing sent. */
  FreeQZStatusList(&status_, 0);
  ASSERT_EQ(QZGetListGroup(&control_, nullptr, nullptr, &groups, &status_), 0);
  EXPECT_EQ(groupPassword_.Get().at(0), "");
  FreeQZGroupInfoList(&groups, 0);
  const int calls = server_->Calls();
  FreeQZStatusList(&status_, 0);
  EXPECT_EQ(QZGetListGroup(&control_, nullptr, nullptr, nullptr, &status_), 2);
  EXPECT_EQ(FirstMessage(), QZ_MSG_OUTPUT_MISSING);
  EXPECT_EQ(server_->Calls(), calls);
}

/* Servers of protocol 10 and later always get the protected form, whatever
 * their product version (the rule of older protocols is tested locally). */
TEST_F(UsersCalls, GroupPasswordProtectedFromProtocol10) {
  for (uint32_t protocol : {12u, 14u}) {
    SCOPED_TRACE(protocol);
    Start(protocol);
    server_->SetServerInfo(4, std::string("4.0.0 Patch 0"));
    ServeGroups();
    Open();
    QZGroupInfoList groups = {};
    FreeQZStatusList(&status_, 0);
    EXPECT_EQ(QZGetListGroup(&control_, "Demo", "secret", &groups, &status_), 0);
    FreeQZGroupInfoList(&groups, 0);
    std::vector<std::string> seen = groupPassword_.Get();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(Unprotect(seen[0]), "secret");
    groupPassword_.Set({});
    Close();
    server_->Stop();
  }
}

TEST_F(UsersCalls, UserListKindsAndFlags) {
  Start();
  server_->Serve(46, [](standin::Call &call) {
    auto *in = static_cast<QzGetListUser12In *>(call.request);
    auto *out = static_cast<QzGetListUser12Out *>(call.reply);
    auto *u = static_cast<QzUserInfoStruct12 *>(std::calloc(2, sizeof(QzUserInfoStruct12)));
    std::strcpy(u[0].userName, "Ann");
    u[0].emailAddr = strdup("ann@example.org");
    std::strcpy(u[1].userName, "Bob");
    u[1].connectTime = in->changedSince;
    u[1].defaultNotifyMech = in->userListType;
    out->userList.QzUserInfoList12_len = 2;
    out->userList.QzUserInfoList12_val = u;
    return true;
  });
  server_->Serve(32, [](standin::Call &call) {
    if (call.version < 12) return true;
    auto *out = static_cast<QzVerifyUser12Out *>(call.reply);
    out->adminFlag = 1;
    out->customFlag = 1;
    return true;
  });
  Open();
  QZUserInfoList users = {};
  FreeQZStatusList(&status_, 0);
  ASSERT_EQ(QZGetListUser(&control_, 2, 1234, &users, &status_), 0);
  ASSERT_EQ(users.numItems, 2u);
  EXPECT_STREQ(users.userInfoList[0].userName, "Ann");
  EXPECT_STREQ(users.userInfoList[0].emailAddr, "ann@example.org");
  EXPECT_EQ(users.userInfoList[1].connectTime, 1234);
  EXPECT_EQ(users.userInfoList[1].defaultNotifyMech, 2u);
  FreeQZUserInfoList(&users, 0);

  const int calls = server_->Calls();
  users.numItems = 9;
  FreeQZStatusList(&status_, 0);
  EXPECT_EQ(QZGetListUser(&control_, 5, 0, &users, &status_), 2);
  EXPECT_EQ(FirstMessage(), 235);
  EXPECT_EQ(users.numItems, 0u);
  FreeQZStatusList(&status_, 0);
  EXPECT_EQ(QZGetListUser(&control_, 1, 0, nullptr, &status_), 2);
  EXPECT_EQ(FirstMessage(), QZ_MSG_OUTPUT_MISSING);
  EXPECT_EQ(server_->Calls(), calls);

  QZBoolean admin = 9, custom = 9;
  FreeQZStatusList(&status_, 0);
  EXPECT_EQ(QZVerifyUser(&control_, &admin, nullptr, &custom, &status_), 0);
  EXPECT_EQ(admin, 1);
  EXPECT_EQ(custom, 1);
  FreeQZStatusList(&status_, 0);
  EXPECT_EQ(QZVerifyUser(&control_, nullptr, nullptr, nullptr, nullptr), 4);
}

TEST_F(UsersCalls, ReleaseCurrentUserOnEachServerCode) {
  Start();
  Open();
  server_->ClearTrace();
  std::string longName(300, 'u');
  FreeQZStatusList(&status_, 0);
  EXPECT_EQ(XQZReleaseCurrentUser(&control_, longName.c_str(), &status_), 0);
  auto seen = TraceOf(47);
  ASSERT_EQ(seen.size(), 3u);
  for (const auto &t : seen) {
    EXPECT_EQ(t.releaseUser, std::string(254, 'u'));
    EXPECT_EQ(t.releaseCacheId, 0);
  }
  FreeQZStatusList(&status_, 0);
  EXPECT_EQ(XQZReleaseCurrentUser(&control_, "x", nullptr), 4);
  QZControlStruct none = {};
  EXPECT_EQ(XQZReleaseCurrentUser(&none, "x", &status_), 3);
}

TEST_F(UsersCalls, PrivateSessionSendsNoHeaderAndEnds) {
  Start();
  Seen seen;
  server_->Serve(91, [&seen](standin::Call &call) {
    auto *in = static_cast<QzDeleteUser12In *>(call.request);
    seen.Set({Str(in->sourceMachine), Str(in->entryId), Str(in->user)});
    return true;
  });
  server_->Serve(92, [&seen](standin::Call &call) {
    auto *in = static_cast<QzCreateGroup14In *>(call.request);
    seen.Set({Str(in->sourceMachine), Str(in->group), Str(in->groupQualification),
              std::to_string(in->groupId), std::to_string(in->groupAttribute1),
              std::to_string(in->groupAttribute2)});
    return true;
  });
  server_->Serve(90, [&seen](standin::Call &call) {
    auto *in = static_cast<QzCreateUser12In *>(call.request);
    std::string ids;
    for (uint32_t i = 0; i < in->groupIdList.QzInternalIdList_len; ++i) {
      ids += std::to_string(in->groupIdList.QzInternalIdList_val[i]) + ",";
    }
    seen.Set({Str(in->user), Str(in->password), Str(in->emailAddress), ids,
              Str(in->authAliasString)});
    AddInjectedStatus(call, static_cast<QzStatusList6 *>(call.reply));
    return true;
  });
  const int port = server_->Port();
  char host[256] = {};
  gethostname(host, sizeof host);

  QZStatusList status = {};
  ASSERT_EQ(QZDeleteUser(kServer, port, nullptr, nullptr, &status), 0);
  EXPECT_EQ(seen.Get(), (std::vector<std::string>{host, "", ""}));
  auto calls = TraceOf(91);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_FALSE(calls[0].hasHeader);
  /* The private session ended after its one call: its end released the
   * connection, the last thing the stand-in saw. */
  auto trace = server_->Trace();
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.back().procedure & ~kQzEnvelopeBit, 47u);

  std::strcpy(serverName, "mirror-a");
  FreeQZStatusList(&status, 0);
  ASSERT_EQ(QZCreateGroup(kServer, port, "000000000000001", "Ops", 12, 1, 0, nullptr, 5, 6, &status), 0);
  EXPECT_EQ(seen.Get(), (std::vector<std::string>{"mirror-a", "Ops", "", "12", "5", "6"}));

  QZInternalId ids[] = {3, 4};
  QZInternalIdList idList = {2, ids};
  server_->AddFault({90, standin::FaultKind::Error, 9000, 1});
  FreeQZStatusList(&status, 0);
  EXPECT_EQ(QZCreateUser(kServer, port, "000000000000002", "Ann", "s3cret", nullptr, &idList, 1,
                         "", nullptr, &status),
            2);
  EXPECT_EQ(seen.Get(), (std::vector<std::string>{"Ann", "s3cret", "", "3,4,", ""}));
  ASSERT_EQ(status.numItems, 1u);
  EXPECT_EQ(status.statusList[0].messageNum, 9000);
  FreeQZStatusList(&status, 0);

  /* Port 0 takes the session's default port. */
  setenv("QZTCPPORT", std::to_string(port).c_str(), 1);
  EXPECT_EQ(QZDeleteGroup(kServer, 0, nullptr, "Ops", &status), 0);
  unsetenv("QZTCPPORT");
  EXPECT_EQ(TraceOf(93).size(), 1u);
  FreeQZStatusList(&status, 0);
  EXPECT_EQ(QZDeleteGroup(kServer, port, nullptr, "Ops", nullptr), 4);

  /* Every private session has ended: the stand-in holds no key session
   * and a caller's session count is back to none. */
  for (const auto &t : server_->Trace()) {
    if ((t.procedure & ~kQzEnvelopeBit) >= 90 && (t.procedure & ~kQzEnvelopeBit) <= 93) EXPECT_FALSE(t.hasHeader);
  }
  QZControlStruct none = {};
  std::strcpy(none.server, kServer);
  EXPECT_EQ(QZVerifyUser(&none, nullptr, nullptr, nullptr, &status), 3);
  FreeQZStatusList(&status, 0);
}

/* Each user-list kind reaches an old server as the kind the caller asked
 * for: at protocol 7 in the first request layout (no changed-since time),
 * at protocol 8 with the time. */
TEST_F(UsersCalls, EachUserListKindReachesAnOldServer) {
  for (uint32_t protocol : {7u, 8u}) {
    SCOPED_TRACE(protocol);
    Start(protocol);
    Seen seen;
    server_->Serve(46, [&seen](standin::Call &call) {
      if (call.version == 7) {
        auto *in = static_cast<QzGetListUser6In *>(call.request);
        seen.Set({std::to_string(call.version), std::to_string(in->userListType)});
      } else {
        auto *in = static_cast<QzGetListUser8In *>(call.request);
        seen.Set({std::to_string(call.version), std::to_string(in->userListType),
                  std::to_string(in->changedSince)});
      }
      return true;
    });
    Open();
    for (QZULong32 kind = 0; kind <= 4; ++kind) {
      SCOPED_TRACE(kind);
      seen.Set({});
      QZUserInfoList users = {};
      FreeQZStatusList(&status_, 0);
      ASSERT_EQ(QZGetListUser(&control_, kind, 1234, &users, &status_), 0);
      EXPECT_EQ(users.numItems, 0u);
      FreeQZUserInfoList(&users, 0);
      std::vector<std::string> want = {std::to_string(protocol), std::to_string(kind)};
      if (protocol == 8) want.push_back("1234");
      EXPECT_EQ(seen.Get(), want);
    }
    Close();
    server_->Stop();
  }
}

TEST_F(UsersCalls, PrivateSessionWithoutServerEndsWithTheLoadingResult) {
  Start();
  const int port = server_->Port();
  server_->Stop();
  QZStatusList status = {};
  int rc = QZDeleteUser(kServer, port, "1", "Ann", &status);
  EXPECT_GE(rc, 2);
  EXPECT_GE(status.numItems, 1u);
  FreeQZStatusList(&status, 0);
}

}  // namespace
