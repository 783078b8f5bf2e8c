// The qualification keywords that ask the server, end to end against the
// stand-in: GROUPS and GROUPIDS through the group list (33) and DATABASE and
// SERVERTIMESTAMP through the server information (36), each asked with the
// session's parse control record; a failed call leaves an empty value.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "api_session.h"
#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"
#include "qzapi_calls.h"
#include "runtime/client/client_calls.h"
#include "session/session_records.h"

using qz::crypto::BuildCryptoKey;
using qz::crypto::FreeCryptoKey;

namespace {

using standintest::ApiSession;

constexpr uint32_t kGroupList = 33;
constexpr uint32_t kServerInfo = 36;

std::string Unprotect(const std::string &text) {
  QZBufStruct key = {0, nullptr};
  if (BuildCryptoKey(CryptoKeyId::kPasswordKey, &key) != 0) return "<no key>";
  char buffer[128] = {};
  std::strncpy(buffer, text.c_str(), sizeof buffer - 1);
  int rc = DecryptCharPasswordEx(&key, buffer);
  FreeCryptoKey(&key);
  return rc == 0 ? std::string(buffer) : "<not protected>";
}

class RuntimeKeywords : public ApiSession {
 protected:
  void SetUp() override {
    Start();
    server().Serve(kGroupList, [this](standin::Call &call) { return AnswerGroups(call); });
    Open();
    /* The parse control record: the session's own, under another user name
     * so that the stand-in's trace shows which record was used. */
    SessionControlBlock *session = GetSessionControlBlockPtr(control(), nullptr);
    ASSERT_NE(session, nullptr);
    session->parseControl = *control();
    std::strcpy(session->parseControl.user, "Parser");
  }
  /* Answers the configured groups (id, first name; "" = a group without a
   * name) and records the user and password asked about. */
  bool AnswerGroups(standin::Call &call) {
    if (call.version < 12) return true;
    auto *in = static_cast<QzGetListGroup12In *>(call.request);
    auto *out = static_cast<QzGetListGroup12Out *>(call.reply);
    std::lock_guard<std::mutex> hold(lock_);
    lastUser_ = in->userName;
    lastPassword_ = in->password != nullptr ? in->password : "";
    standin::AddInjectedStatus(call, &out->status);
    if (groups_.empty()) return true;
    auto *list = static_cast<QzGroupInfoStruct12 *>(std::calloc(groups_.size(), sizeof(QzGroupInfoStruct12)));
    for (size_t i = 0; i < groups_.size(); ++i) {
      list[i].groupId = groups_[i].first;
      if (groups_[i].second.empty()) continue;
      list[i].groupName.QzAccessNameList_len = 1;
      list[i].groupName.QzAccessNameList_val =
          static_cast<QzAccessNameType *>(std::calloc(1, sizeof(QzAccessNameType)));
      std::snprintf(list[i].groupName.QzAccessNameList_val[0], sizeof(QzAccessNameType), "%s",
                    groups_[i].second.c_str());
    }
    out->groupList.QzGroupInfoList12_len = static_cast<uint32_t>(groups_.size());
    out->groupList.QzGroupInfoList12_val = list;
    return true;
  }
  void Groups(std::vector<std::pair<QZInternalId, std::string>> groups) {
    std::lock_guard<std::mutex> hold(lock_);
    groups_ = std::move(groups);
  }

  std::mutex lock_;
  std::vector<std::pair<QZInternalId, std::string>> groups_;
  std::string lastUser_, lastPassword_;
};

TEST_F(RuntimeKeywords, GroupsAndGroupIdsOfAUser) {
  Groups({{1, "Admin"}, {7, ""}, {5, "Staff"}});
  char buffer[QZ_KEYWORD_BUFFER_SIZE];
  QZGetGroupsForUser("joe", "secret", buffer);
  EXPECT_STREQ(buffer, "Admin Staff");
  EXPECT_EQ(lastUser_, "joe");
  EXPECT_EQ(Unprotect(lastPassword_), "secret");
  ASSERT_EQ(TraceOf(kGroupList).size(), 1u);
  EXPECT_EQ(TraceOf(kGroupList)[0].user, "Parser"); /* the parse control record */

  Groups({{1, "Admin"}, {5, "Staff"}});
  QZGetGroupIdsForUser("joe", nullptr, buffer);
  EXPECT_STREQ(buffer, ";1;5;");
  Groups({{1, "A"}, {2, "B"}, {3, "C"}});
  QZGetGroupIdsForUser("joe", nullptr, buffer);
  EXPECT_STREQ(buffer, ";1;2;3;");
}

TEST_F(RuntimeKeywords, GroupTextsStayWithin255AndFailuresGiveEmptyTexts) {
  std::string name100(100, 'n'), name153(153, 'm');
  Groups({{1, name100}, {2, name100}, {3, name153}, {4, "y"}});
  char buffer[QZ_KEYWORD_BUFFER_SIZE];
  QZGetGroupsForUser("joe", nullptr, buffer);
  /* 201 + " " + 153 does not fit, and the first name that does not fit
   * ends the list. */
  EXPECT_EQ(std::string(buffer), name100 + " " + name100);
  std::string name53(53, 'k');
  Groups({{1, name100}, {2, name100}, {3, name53}});
  QZGetGroupsForUser("joe", nullptr, buffer);
  EXPECT_EQ(std::string(buffer), name100 + " " + name100 + " " + name53); /* exactly 255 */

  std::vector<std::pair<QZInternalId, std::string>> many;
  for (QZInternalId id = 1000000000; id < 1000000040; ++id) many.push_back({id, "g"});
  Groups(many);
  QZGetGroupIdsForUser("joe", nullptr, buffer);
  std::string ids = buffer;
  EXPECT_EQ(ids.size(), 23u * 11 + 1); /* 23 ids of ";" and 10 digits, then ";" */
  EXPECT_EQ(ids.back(), ';');

  Groups({});
  QZGetGroupIdsForUser("joe", nullptr, buffer);
  EXPECT_STREQ(buffer, "");

  Groups({{1, "Admin"}});
  server().AddFault({kGroupList, standin::FaultKind::Error, 91, 2});
  std::strcpy(buffer, "stale");
  QZGetGroupsForUser("joe", nullptr, buffer);
  EXPECT_STREQ(buffer, "");
  std::strcpy(buffer, "stale");
  QZGetGroupIdsForUser("joe", nullptr, buffer);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(TraceOf(kGroupList).size(), 6u);

  /* Without a current session nothing is asked. */
  QZControlStruct none{};
  GetSessionControlBlockPtr(&none, nullptr);
  QZGetGroupsForUser("joe", nullptr, buffer);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(TraceOf(kGroupList).size(), 6u);
  GetSessionControlBlockPtr(control(), nullptr);
}

TEST_F(RuntimeKeywords, DatabaseInfoAndServerTime) {
  server().SetServerInfo(1, std::string("Oracle"));
  server().SetServerInfo(27, std::string("19c"));
  server().SetServerInfoClock(116);
  server().ClearTrace();
  char buffer[QZ_KEYWORD_BUFFER_SIZE];
  QZGetDatabaseInfo(buffer);
  EXPECT_STREQ(buffer, "Oracle 19c ");
  ASSERT_FALSE(TraceOf(kServerInfo).empty());
  EXPECT_EQ(TraceOf(kServerInfo).back().infoItems, (std::vector<uint32_t>{1, 27}));
  EXPECT_EQ(TraceOf(kServerInfo).back().user, "Parser");

  QZTimestamp before = std::time(nullptr);
  QZTimestamp time = -5;
  QZGetServerTimestamp(&time);
  EXPECT_GE(time, before);
  EXPECT_LE(time, static_cast<QZTimestamp>(std::time(nullptr)));
  EXPECT_EQ(TraceOf(kServerInfo).back().infoItems, (std::vector<uint32_t>{116}));

  /* A long type name fills the text to 255 bytes without a blank after it. */
  server().SetServerInfo(1, std::string(300, 'd'));
  QZGetDatabaseInfo(buffer);
  EXPECT_EQ(std::string(buffer), std::string(255, 'd'));

  server().SetServerInfo(116, std::string("not a time"));
  QZGetServerTimestamp(&time);
  EXPECT_EQ(time, 0);
  server().AddFault({kServerInfo, standin::FaultKind::Error, 91, 1});
  QZGetDatabaseInfo(buffer);
  EXPECT_STREQ(buffer, "");
}

}  // namespace
