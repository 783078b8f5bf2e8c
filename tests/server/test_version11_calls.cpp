// Calls to a server of protocol 11: the stand-in speaks versions up to 11
// and serves the version-11 records through the kit's version-11 stubs
// (lifted to its version-12 handlers with the converters of the other
// direction). The demo's entry calls, server information, user check, the
// entry list and the group and user lists come back as they do from a
// version-14 server; the stand-in sees version 11, the version-11 control
// record and the scrambled password; a name cut on the way down comes back
// as a warning; a call repeated many times leaks nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "base/qz_messages.h"
#include "qzapi_calls.h"
#include "qzapi_session.h"
#include "qzapi_status.h"
#include "stubs/clntcall/clnt_call.h"
#include "standin.h"
#include "standin_lists.h"
#include "standin_menus.h"
#include "standin_store.h"
#include "standin_views.h"

namespace {

constexpr const char *kForm = "Demo Form";

/* What the same scenario gave against one server version. */
struct Outcome {
  std::map<QZULong32, std::string> info; /* server information by item (text or number) */
  std::vector<std::string> entryValues;  /* field 8 after create, after set */
  QZBoolean admin = 0, custom = 0;
  QZULong32 listed = 0;
  std::vector<std::string> groups, users;
  std::vector<QZLong32> messages; /* numbers of every status entry seen */
};

class Version11 : public ::testing::TestWithParam<uint32_t> {
 protected:
  void SetUp() override {
    standin::Options o;
    o.highVersion = GetParam();
    o.liftVersion11 = true;
    ASSERT_TRUE(server_.Start(o));
    standin::ServeEntryCalls(server_, store_);
    standin::ServeListCalls(server_, store_, lists_);
    server_.SetServerInfo(4, std::string("11.00.00"));
    server_.Serve(32, [](standin::Call &call) {
      auto *out = static_cast<QzVerifyUser12Out *>(call.reply);
      out->adminFlag = 1;
      out->customFlag = 0;
      return true;
    });
    server_.Serve(33, [](standin::Call &call) {
      auto *out = static_cast<QzGetListGroup12Out *>(call.reply);
      auto *g = static_cast<QzGroupInfoStruct12 *>(std::calloc(1, sizeof(QzGroupInfoStruct12)));
      g->groupId = 7;
      g->groupType = 2;
      g->groupCategory = 1;
      g->groupName.QzAccessNameList_len = 1;
      g->groupName.QzAccessNameList_val = static_cast<QzAccessNameType *>(std::calloc(1, sizeof(QzAccessNameType)));
      std::strcpy(g->groupName.QzAccessNameList_val[0], "Mirrors");
      out->groupList = QzGroupInfoList12{1, g};
      return true;
    });
    server_.Serve(46, [](standin::Call &call) {
      auto *out = static_cast<QzGetListUser12Out *>(call.reply);
      auto *u = static_cast<QzUserInfoStruct12 *>(std::calloc(1, sizeof(QzUserInfoStruct12)));
      std::strcpy(u->userName, "Ann");
      u->emailAddr = strdup("ann@example.org");
      out->userList = QzUserInfoList12{1, u};
      return true;
    });
    setenv("QZTCPPORT", std::to_string(server_.Port()).c_str(), 1);
    std::strcpy(control_.user, "Demo");
    std::strcpy(control_.password, "pw");
    std::strcpy(control_.server, "127.0.0.1");
    const int rc = QZInitialization(&control_, &status_);
    unsetenv("QZTCPPORT");
    ASSERT_EQ(rc, 0);
    FreeQZStatusList(&status_, 0);
  }
  void TearDown() override {
    FreeQZStatusList(&status_, 0);
    QZTermination(&control_, &status_);
    FreeQZStatusList(&status_, 0);
    server_.Stop();
  }

  void Note() {
    for (QZULong32 i = 0; i < status_.numItems; ++i) outcome_.messages.push_back(status_.statusList[i].messageNum);
    FreeQZStatusList(&status_, 0);
  }

  std::string Field8(const QZEntryIdList &ids) {
    QZFieldValueList values = {};
    EXPECT_EQ(QZGetEntry(&control_, kForm, &ids, nullptr, &values, &status_), 0);
    Note();
    std::string text;
    for (QZULong32 i = 0; i < values.numItems; ++i) {
      if (values.fieldValueList[i].fieldId == 8) text = values.fieldValueList[i].value.u.charVal;
    }
    FreeQZFieldValueList(&values, 0);
    return text;
  }

  /* The demo's calls and the lists, recorded for comparison. */
  void Scenario() {
    QZULong32 items[] = {4, 43}; /* version, code set */
    QZServerInfoRequestList ask = {2, items};
    QZServerInfoList info = {};
    ASSERT_EQ(QZGetServerInfo(&control_, &ask, &info, &status_), 0);
    Note();
    for (QZULong32 i = 0; i < info.numItems; ++i) {
      const QZValueStruct &v = info.serverInfoList[i].value;
      outcome_.info[info.serverInfoList[i].operation] =
          v.dataType == QZ_DATA_TYPE_CHAR ? std::string(v.u.charVal) : std::to_string(v.u.intVal);
    }
    FreeQZServerInfoList(&info, 0);

    QZFieldValueStruct value = {};
    value.fieldId = 8;
    value.value.dataType = QZ_DATA_TYPE_CHAR;
    value.value.u.charVal = const_cast<char *>("created");
    QZFieldValueList list = {1, &value};
    QZEntryIdType id = {};
    ASSERT_EQ(QZCreateEntry(&control_, kForm, &list, id, &status_), 0);
    Note();
    QZEntryIdType one[1];
    std::memcpy(one[0], id, sizeof id);
    QZEntryIdList ids = {1, one};
    outcome_.entryValues.push_back(Field8(ids));
    value.value.u.charVal = const_cast<char *>("changed");
    ASSERT_EQ(QZSetEntry(&control_, kForm, &ids, &list, 0, 0, &status_), 0);
    Note();
    outcome_.entryValues.push_back(Field8(ids));

    QZEntryListList entries = {};
    QZULong32 matches = 0;
    ASSERT_EQ(QZGetListEntry(&control_, kForm, nullptr, nullptr, nullptr, 0, 0, 0, &entries, &matches, &status_),
              0)
        << (status_.numItems > 0 ? status_.statusList[0].messageNum : 0) << " "
        << (status_.numItems > 0 && status_.statusList[0].appendedText ? status_.statusList[0].appendedText : "");
    Note();
    outcome_.listed = entries.numItems;
    FreeQZEntryListList(&entries, 0);
    ASSERT_EQ(QZDeleteEntry(&control_, kForm, &ids, 0, &status_), 0);
    Note();

    QZBoolean admin = 0, sub = 0, custom = 0;
    ASSERT_EQ(QZVerifyUser(&control_, &admin, &sub, &custom, &status_), 0);
    Note();
    outcome_.admin = admin;
    outcome_.custom = custom;

    QZGroupInfoList groups = {};
    ASSERT_EQ(QZGetListGroup(&control_, nullptr, nullptr, &groups, &status_), 0);
    Note();
    for (QZULong32 i = 0; i < groups.numItems; ++i) {
      const QZGroupInfoStruct &g = groups.groupInfoList[i];
      outcome_.groups.push_back(std::to_string(g.groupId) + ":" + std::to_string(g.groupType) + ":" +
                                std::to_string(g.groupCategory) + ":" +
                                (g.groupName.numItems > 0 ? g.groupName.accessNameList[0] : ""));
    }
    FreeQZGroupInfoList(&groups, 0);
    QZUserInfoList users = {};
    ASSERT_EQ(QZGetListUser(&control_, 1, 0, &users, &status_), 0);
    Note();
    for (QZULong32 i = 0; i < users.numItems; ++i) {
      outcome_.users.push_back(std::string(users.userInfoList[i].userName) + " " +
                               (users.userInfoList[i].emailAddr != nullptr ? users.userInfoList[i].emailAddr : ""));
    }
    FreeQZUserInfoList(&users, 0);
  }

  standin::StandIn server_;
  standin::EntryStore store_;
  standin::ListServing lists_;
  QZControlStruct control_ = {};
  QZStatusList status_ = {};
  Outcome outcome_;
};

/* The results every version gives; server time and the members a version-11
 * reply lacks are not compared (none of these calls returns one). */
TEST_P(Version11, TheDemoCallsAndListsComeBackAsFromTheNewestServer) {
  Scenario();
  EXPECT_EQ(outcome_.info[4], "11.00.00");
  EXPECT_EQ(outcome_.entryValues, (std::vector<std::string>{"created", "changed"}));
  EXPECT_EQ(outcome_.listed, 1u);
  EXPECT_EQ(outcome_.admin, 1);
  EXPECT_EQ(outcome_.custom, 0);
  EXPECT_EQ(outcome_.groups, std::vector<std::string>{"7:2:1:Mirrors"});
  EXPECT_EQ(outcome_.users, std::vector<std::string>{"Ann ann@example.org"});
  EXPECT_TRUE(outcome_.messages.empty()) << outcome_.messages.size() << " status entries, first "
                                         << (outcome_.messages.empty() ? 0 : outcome_.messages[0]);

  /* Every call went out at the server's version; at version 11 in the
   * version-11 header with the scrambled password. */
  int demoCalls = 0;
  for (const standin::TraceEntry &t : server_.Trace()) {
    if (!t.hasHeader) continue; /* refused versions of the fall-back, the null procedure */
    EXPECT_LE(t.version, GetParam());
    const uint32_t proc = t.procedure & ~kQzEnvelopeBit;
    if (proc == 95 || proc == 96 || proc == 97) continue; /* key exchange: no user yet */
    if (GetParam() == 11) {
      EXPECT_EQ(t.version, 11u) << t.procedure;
      if (t.user != "Demo") continue; /* first contact probes with a user of its own */
      EXPECT_EQ(t.clearPassword, "pw") << t.procedure;
      EXPECT_NE(t.password, "pw") << "the password travels scrambled";
      ++demoCalls;
    }
  }
  if (GetParam() == 11) EXPECT_GE(demoCalls, 10);
}

/* A user name longer than version 11 holds is cut at 30 bytes, and the call
 * says so with a warning that names the record and the member. */
TEST_P(Version11, CutNameComesBackAsAWarning) {
  const std::string longName(40, 'u');
  server_.ClearTrace();
  /* 1: done with a warning. */
  EXPECT_EQ(XQZReleaseCurrentUser(&control_, longName.c_str(), &status_), GetParam() == 11 ? 1 : 0);
  bool warned = false;
  for (QZULong32 i = 0; i < status_.numItems; ++i) {
    const QZStatusStruct &s = status_.statusList[i];
    if (s.messageNum == QZ_MSG_VALUE_TOO_LONG && s.messageType == QZ_MESSAGE_TYPE_WARNING) {
      warned = true;
      EXPECT_NE(std::string(s.appendedText != nullptr ? s.appendedText : "").find("ReleaseCurrentUser"),
                std::string::npos);
      EXPECT_NE(std::string(s.appendedText != nullptr ? s.appendedText : "").find("userName"), std::string::npos);
    }
  }
  EXPECT_EQ(warned, GetParam() == 11);
  for (const standin::TraceEntry &t : server_.Trace()) {
    if ((t.procedure & ~kQzEnvelopeBit) != 47) continue;
    EXPECT_EQ(t.releaseUser, GetParam() == 11 ? longName.substr(0, 30) : longName);
  }
}

/* Calls repeated many times at version 11: the buffers of the step are
 * reused and what converters build is released (leak checker at exit). */
TEST_P(Version11, RepeatedCallsLeaveNothingBehind) {
  QZFieldValueStruct value = {};
  value.fieldId = 8;
  value.value.dataType = QZ_DATA_TYPE_CHAR;
  value.value.u.charVal = const_cast<char *>("kept");
  QZFieldValueList list = {1, &value};
  QZEntryIdType id = {};
  ASSERT_EQ(QZCreateEntry(&control_, kForm, &list, id, &status_), 0);
  QZEntryIdType one[1];
  std::memcpy(one[0], id, sizeof id);
  QZEntryIdList ids = {1, one};
  for (int i = 0; i < 1200; ++i) {
    QZFieldValueList values = {};
    ASSERT_EQ(QZGetEntry(&control_, kForm, &ids, nullptr, &values, &status_), 0);
    FreeQZFieldValueList(&values, 0);
    QZGroupInfoList groups = {};
    ASSERT_EQ(QZGetListGroup(&control_, nullptr, nullptr, &groups, &status_), 0);
    FreeQZGroupInfoList(&groups, 0);
  }
  EXPECT_EQ(status_.numItems, 0u);
}

/* A definition kind with version-11 records: containers. The owner that
 * version 11 cannot hold is cut to the 30 bytes it keeps, with a warning; everything
 * else comes back as from the newest server, and a change reaches it. */
TEST_P(Version11, ContainerCreateGetAndSet) {
  standin::ServeContainerCalls(server_);
  const std::string owner(40, 'o');
  ASSERT_LE(QZCreateContainer(&control_, "Guide", nullptr, nullptr, nullptr, "label", "desc", 2, nullptr, 0, "help",
                              owner.c_str(), "diary", nullptr, &status_),
            1);
  bool warned = false;
  for (QZULong32 i = 0; i < status_.numItems; ++i) warned |= status_.statusList[i].messageNum == QZ_MSG_VALUE_TOO_LONG;
  EXPECT_EQ(warned, GetParam() == 11);
  FreeQZStatusList(&status_, 0);
  QZULong32 four = 4;
  ASSERT_EQ(QZSetContainer(&control_, "Guide", nullptr, nullptr, nullptr, nullptr, "relabelled", nullptr, &four,
                           nullptr, 0, nullptr, nullptr, nullptr, nullptr, &status_),
            0);
  char *label = nullptr, *desc = nullptr;
  QZULong32 type = 0;
  QZAccessNameType gotOwner = {}, changed = {};
  ASSERT_EQ(QZGetContainer(&control_, "Guide", nullptr, nullptr, nullptr, nullptr, &label, &desc, &type, nullptr,
                           nullptr, gotOwner, nullptr, changed, nullptr, nullptr, &status_),
            0);
  EXPECT_STREQ(label, "relabelled");
  EXPECT_STREQ(desc, "desc");
  EXPECT_EQ(type, 4u);
  /* The request's owner text holds 31 bytes at version 11, the reply's
   * owner name 30. */
  EXPECT_EQ(std::string(gotOwner), GetParam() == 11 ? owner.substr(0, 30) : owner);
  EXPECT_STREQ(changed, "Demo");
  std::free(label);
  std::free(desc);
}

/* A character menu through the API: created with an owner of 40 bytes
 * (cut to the 30 bytes version 11 keeps, with a warning), changed and read back. */
TEST_P(Version11, CharacterMenuCreateSetAndGet) {
  standin::ServeMenuCalls(server_);
  const std::string owner(40, 'o');
  QZCharMenuStruct menu = {};
  menu.menuType = 3; /* a file menu */
  menu.u.menuFile.fileLocation = 1;
  menu.u.menuFile.filename = const_cast<char *>("/tmp/menu.txt");
  ASSERT_LE(QZCreateCharMenu(&control_, "Priorities", 1, &menu, "help", owner.c_str(), "", nullptr, &status_), 1);
  bool warned = false;
  for (QZULong32 i = 0; i < status_.numItems; ++i) warned |= status_.statusList[i].messageNum == QZ_MSG_VALUE_TOO_LONG;
  EXPECT_EQ(warned, GetParam() == 11);
  FreeQZStatusList(&status_, 0);
  const QZULong32 interval = 3;
  ASSERT_EQ(QZSetCharMenu(&control_, "Priorities", nullptr, &interval, nullptr, "pick one", nullptr, nullptr, nullptr,
                          &status_),
            0);
  QZULong32 refresh = 0;
  QZCharMenuStruct got = {};
  char *help = nullptr;
  QZAccessNameType gotOwner = {}, changed = {};
  ASSERT_EQ(QZGetCharMenu(&control_, "Priorities", &refresh, &got, &help, nullptr, gotOwner, changed, nullptr,
                          nullptr, &status_),
            0);
  EXPECT_EQ(refresh, 3u);
  EXPECT_STREQ(help, "pick one");
  ASSERT_EQ(got.menuType, 3u);
  EXPECT_STREQ(got.u.menuFile.filename, "/tmp/menu.txt");
  EXPECT_EQ(std::string(gotOwner), GetParam() == 11 ? owner.substr(0, 30) : owner);
  std::free(help);
  FreeQZCharMenuStruct(&got, 0);
  bool at11 = false;
  for (const standin::TraceEntry &t : server_.Trace()) at11 |= (t.procedure & ~kQzEnvelopeBit) == 16 && t.version == 11;
  EXPECT_EQ(at11, GetParam() == 11);
}

/* A request that version 11 cannot carry (a form definition of a kind the
 * older layout lacks) fails with one error, the converter's code, and
 * never reaches the server. */
TEST_P(Version11, FailingConverterSendsNothing) {
  if (GetParam() != 11) GTEST_SKIP() << "only the version-11 road converts";
  QZCompoundSchema schema = {};
  schema.schemaType = 6;
  QZFieldMappingList mappings = {};
  QZFieldLimitList limits = {};
  QZUnsignedIntList types = {};
  EXPECT_NE(QZGetMultipleExtFieldCandidates(&control_, &schema, &mappings, &limits, &types, &status_), 0);
  ASSERT_EQ(status_.numItems, 1u);
  EXPECT_EQ(status_.statusList[0].messageType, static_cast<QZULong32>(QZ_MESSAGE_TYPE_ERROR));
  EXPECT_EQ(status_.statusList[0].messageNum, 310);
  for (const standin::TraceEntry &t : server_.Trace()) {
    EXPECT_NE(t.procedure & ~kQzEnvelopeBit, 107u) << "nothing was sent";
  }
}

/* The session setting that refuses the older password forms: off (the
 * default), a version-11 server gets the scrambled password as before; on,
 * a call to it fails with 9023 and the stand-in sees nothing of it, while a
 * version-14 server is not concerned. Through the public configuration
 * call. */
TEST_P(Version11, OldPasswordFormRefusedWhenTheSessionSaysSo) {
  QZULong32 items[] = {4};
  QZServerInfoRequestList ask = {1, items};
  const auto ask4 = [&]() {
    QZServerInfoList info = {};
    const int rc = QZGetServerInfo(&control_, &ask, &info, &status_);
    FreeQZServerInfoList(&info, 0);
    return rc;
  };
  const auto userCalls = [&]() {
    int n = 0;
    for (const standin::TraceEntry &t : server_.Trace()) n += t.hasHeader && t.user == "Demo" ? 1 : 0;
    return n;
  };
  QZValueStruct read = {};
  ASSERT_EQ(QZGetSessionConfiguration(&control_, QZ_SESS_REFUSE_OLD_PASSWORD_FORM, &read, &status_), 0);
  EXPECT_EQ(read.u.intVal, 0) << "off by default";
  EXPECT_EQ(ask4(), 0);
  EXPECT_EQ(status_.numItems, 0u);

  QZValueStruct on = {};
  on.dataType = QZ_DATA_TYPE_INTEGER;
  on.u.intVal = 1;
  ASSERT_EQ(QZSetSessionConfiguration(&control_, QZ_SESS_REFUSE_OLD_PASSWORD_FORM, &on, &status_), 0);
  server_.ClearTrace();
  if (GetParam() == 11) {
    EXPECT_EQ(ask4(), 2);
    ASSERT_EQ(status_.numItems, 1u);
    EXPECT_EQ(status_.statusList[0].messageType, static_cast<QZULong32>(QZ_MESSAGE_TYPE_ERROR));
    EXPECT_EQ(status_.statusList[0].messageNum, QZ_MSG_OLD_PASSWORD_FORM_REFUSED);
    EXPECT_EQ(userCalls(), 0) << "nothing was sent";
  } else {
    EXPECT_EQ(ask4(), 0);
    EXPECT_EQ(status_.numItems, 0u);
    EXPECT_GE(userCalls(), 1);
  }
  FreeQZStatusList(&status_, 0);

  on.u.intVal = 0;
  ASSERT_EQ(QZSetSessionConfiguration(&control_, QZ_SESS_REFUSE_OLD_PASSWORD_FORM, &on, &status_), 0);
  EXPECT_EQ(ask4(), 0) << "turned off again, the call goes through";
}

INSTANTIATE_TEST_SUITE_P(ServerVersions, Version11, ::testing::Values(14u, 11u),
                         [](const ::testing::TestParamInfo<uint32_t> &p) {
                           return "V" + std::to_string(p.param);
                         });

}  // namespace
