/*
 * The stand-in program's options, run as a child: the encryption policy it
 * answers (clear, optional, required), the protocol versions it serves, the
 * users of its own and their passwords, and refused arguments.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "qzapi.h"
#include "qzapi_calls.h"
#include "qzapi_session.h"
#include "qzapi_status.h"
#include "standin_client.h"
#include "standin_process.h"

using namespace standintest;
using standin::StandInProcess;

namespace {

/* The policy the program's encryption information answers with. */
int AnsweredPolicy(uint16_t port) {
  Client client(port);
  if (client.Connect() == nullptr) return -1;
  uint32_t items[] = {133, 129, 132, 168};
  QzGetServerInfo12In in = {};
  in.requestList = QzServerInfoRequestList{4, items};
  auto *r = static_cast<QzGetServerInfo12Out *>(qzgetencryptinfo_14(&in, client.handle));
  if (r == nullptr) return -1;
  int policy = r->serverInfoList.QzServerInfoList_len == 4
                   ? r->serverInfoList.QzServerInfoList_val[0].value.QzValueStruct_u.intVal
                   : -1;
  wiretest::Free(P(xdr_QzGetServerInfo12Out), r);
  return policy;
}

TEST(StandInProgram, EncryptionPolicyAsAsked) {
  const struct {
    std::vector<std::string> options;
    int policy;
  } cases[] = {
      {{}, QZ_ENC_POLICY_OPTIONAL},
      {{"--encryption", "clear"}, QZ_ENC_POLICY_DISABLED},
      {{"--encryption", "optional"}, QZ_ENC_POLICY_OPTIONAL},
      {{"--encryption", "required", "--no-password-trace"}, QZ_ENC_POLICY_REQUIRED},
  };
  for (const auto &c : cases) {
    StandInProcess program(QZ_STANDIN_PROGRAM, c.options);
    ASSERT_NE(program.Port(), 0) << c.policy;
    EXPECT_EQ(AnsweredPolicy(program.Port()), c.policy);
  }
}

TEST(StandInProgram, ServesOnlyTheVersionsAsked) {
  StandInProcess program(QZ_STANDIN_PROGRAM, {"--versions", "9-12"});
  ASSERT_NE(program.Port(), 0);
  Client client(program.Port());
  for (uint32_t version : {8u, 9u, 12u, 13u}) {
    ASSERT_NE(client.Connect(standin::kProgMain, version), nullptr);
    // The null procedure of each version: answered, or refused by version.
    RpcCallStatus st = client.handle->ops->call(client.handle, 0, qz_xdr_void, nullptr, qz_xdr_void,
                                                nullptr, RpcTimeval{10, 0});
    if (version >= 9 && version <= 12) {
      EXPECT_EQ(st, RPC_SUCCESS) << version;
    } else {
      EXPECT_EQ(st, RPC_PROGVERSMISMATCH) << version;
    }
  }
}

/* Pretending protocol 10 (the older records served by the version-12
 * handlers through the kit's converters), the program answers a client
 * session that falls back to version 10. */
TEST(StandInProgram, PretendsVersion10) {
  StandInProcess program(QZ_STANDIN_PROGRAM, {"--versions", "7-10"});
  ASSERT_NE(program.Port(), 0);
  setenv("QZTCPPORT", std::to_string(program.Port()).c_str(), 1);
  QZControlStruct control = {};
  QZStatusList status = {};
  std::strcpy(control.user, "Demo");
  std::strcpy(control.password, "pw");
  std::strcpy(control.server, "127.0.0.1");
  const int rc = QZInitialization(&control, &status);
  unsetenv("QZTCPPORT");
  ASSERT_EQ(rc, 0);
  FreeQZStatusList(&status, 0);
  QZULong32 items[] = {4};
  QZServerInfoRequestList ask = {1, items};
  QZServerInfoList info = {};
  ASSERT_EQ(QZGetServerInfo(&control, &ask, &info, &status), 0);
  ASSERT_EQ(info.numItems, 1u);
  EXPECT_STREQ(info.serverInfoList[0].value.u.charVal, "14.00.00");
  FreeQZServerInfoList(&info, 0);
  QZBoolean admin = 0, sub = 0, custom = 0;
  EXPECT_EQ(QZVerifyUser(&control, &admin, &sub, &custom, &status), 0);
  FreeQZStatusList(&status, 0);
  QZTermination(&control, &status);
  FreeQZStatusList(&status, 0);
}

/* A session as `user` with `password` against the program on `port`: the
 * result of the user check, then of a search, with the first message
 * number of each. */
struct Answers {
  int verify, verifyMessage, info, infoMessage, serverInfo, serverInfoMessage;
};
Answers AskAs(uint16_t port, const char *user, const char *password) {
  setenv("QZTCPPORT", std::to_string(port).c_str(), 1);
  QZControlStruct control = {};
  QZStatusList status = {};
  std::strcpy(control.user, user);
  std::strcpy(control.password, password);
  std::strcpy(control.server, "127.0.0.1");
  const int rc = QZInitialization(&control, &status);
  unsetenv("QZTCPPORT");
  Answers a = {-1, 0, -1, 0, -1, 0};
  if (rc > 1) return a;
  FreeQZStatusList(&status, 0);
  QZBoolean admin = 0, sub = 0, custom = 0;
  a.verify = QZVerifyUser(&control, &admin, &sub, &custom, &status);
  a.verifyMessage = status.numItems != 0 ? status.statusList[0].messageNum : 0;
  FreeQZStatusList(&status, 0);
  QZEntryListList entries = {};
  QZULong32 matches = 0;
  a.info = QZGetListEntry(&control, "Demo", nullptr, nullptr, nullptr, 0, 0, QZ_FALSE, &entries, &matches, &status);
  a.infoMessage = status.numItems != 0 ? status.statusList[0].messageNum : 0;
  FreeQZEntryListList(&entries, 0);
  FreeQZStatusList(&status, 0);
  QZULong32 item = 4; /* the server version */
  QZServerInfoRequestList ask = {1, &item};
  QZServerInfoList info = {};
  a.serverInfo = QZGetServerInfo(&control, &ask, &info, &status);
  a.serverInfoMessage = status.numItems != 0 ? status.statusList[0].messageNum : 0;
  FreeQZServerInfoList(&info, 0);
  FreeQZStatusList(&status, 0);
  QZTermination(&control, &status);
  FreeQZStatusList(&status, 0);
  return a;
}

/* With users of its own the program refuses a wrong password and an
 * unknown user on every call; without, it takes any password. */
TEST(StandInProgram, UsersOfItsOwnRefuseWrongPasswords) {
  StandInProcess strict(QZ_STANDIN_PROGRAM, {"--user", "Demo:right", "--user", "Joe:other"});
  ASSERT_NE(strict.Port(), 0);
  /* Server information asked under a name that is none of its users and
   * without a password comes before a user is known (the key exchange
   * asks it so) and is answered; the user's other calls are refused. */
  const struct {
    const char *user, *password;
    bool admitted, serverInfoAnswered;
  } cases[] = {
      {"Joe", "other", true, true},     {"Demo", "right", true, true},     {"Demo", "wrong", false, false},
      {"Demo", "", false, false},       {"Nobody", "right", false, false}, {"Nobody", "", false, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.user) + "/" + c.password);
    Answers a = AskAs(strict.Port(), c.user, c.password);
    if (c.admitted) {
      EXPECT_EQ(a.verify, 0);
      EXPECT_EQ(a.info, 0);
    } else {
      EXPECT_EQ(a.verify, 2);
      EXPECT_EQ(a.verifyMessage, 623);
      EXPECT_EQ(a.info, 2);
      EXPECT_EQ(a.infoMessage, 623);
    }
    if (c.serverInfoAnswered) {
      EXPECT_EQ(a.serverInfo, 0);
    } else {
      EXPECT_EQ(a.serverInfo, 2);
      EXPECT_EQ(a.serverInfoMessage, 623);
    }
  }
  StandInProcess open(QZ_STANDIN_PROGRAM, {});
  ASSERT_NE(open.Port(), 0);
  Answers a = AskAs(open.Port(), "Anyone", "anything");
  EXPECT_EQ(a.verify, 0);
  EXPECT_EQ(a.info, 0);
}

/* A refused user (wrong password) gets 623 from every call, whatever its
 * reply record: the lists, the qualifier load and the server information
 * as well as the calls with a plain status reply; the right password is
 * answered by each. */
TEST(StandInProgram, RefusedUserGets623FromEveryCall) {
  StandInProcess strict(QZ_STANDIN_PROGRAM, {"--user", "Demo:right"});
  ASSERT_NE(strict.Port(), 0);
  struct Call {
    const char *name;
    int (*run)(QZControlStruct *, QZStatusList *);
  } const calls[] = {
      {"QZGetServerInfo",
       [](QZControlStruct *c, QZStatusList *s) {
         QZULong32 item = 4;
         QZServerInfoRequestList request = {1, &item};
         QZServerInfoList info = {0, nullptr};
         int rc = QZGetServerInfo(c, &request, &info, s);
         FreeQZServerInfoList(&info, 0);
         return rc;
       }},
      {"QZVerifyUser",
       [](QZControlStruct *c, QZStatusList *s) {
         QZBoolean admin = 0, sub = 0, custom = 0;
         return QZVerifyUser(c, &admin, &sub, &custom, s);
       }},
      {"QZGetListSchema",
       [](QZControlStruct *c, QZStatusList *s) {
         QZNameList names = {0, nullptr};
         int rc = QZGetListSchema(c, 0, 0, nullptr, nullptr, nullptr, &names, s);
         FreeQZNameList(&names, 0);
         return rc;
       }},
      {"QZGetListField",
       [](QZControlStruct *c, QZStatusList *s) {
         QZInternalIdList ids = {0, nullptr};
         int rc = QZGetListField(c, "Demo", 1, 0, &ids, s);
         FreeQZInternalIdList(&ids, 0);
         return rc;
       }},
      {"QZGetListFilter",
       [](QZControlStruct *c, QZStatusList *s) {
         QZNameList names = {0, nullptr};
         int rc = QZGetListFilter(c, "Demo", 0, nullptr, &names, s);
         FreeQZNameList(&names, 0);
         return rc;
       }},
      {"QZGetListUser",
       [](QZControlStruct *c, QZStatusList *s) {
         QZUserInfoList users = {0, nullptr};
         int rc = QZGetListUser(c, 1, 0, &users, s);
         FreeQZUserInfoList(&users, 0);
         return rc;
       }},
      {"QZGetListGroup",
       [](QZControlStruct *c, QZStatusList *s) {
         QZGroupInfoList groups = {0, nullptr};
         int rc = QZGetListGroup(c, nullptr, nullptr, &groups, s);
         FreeQZGroupInfoList(&groups, 0);
         return rc;
       }},
      {"QZLoadQZQualifierStruct",
       [](QZControlStruct *c, QZStatusList *s) {
         QZQualifierStruct qualifier = {};
         int rc = QZLoadQZQualifierStruct(c, "Demo", nullptr, "'1' = 1", &qualifier, s);
         FreeQZQualifierStruct(&qualifier, 0);
         return rc;
       }},
      {"QZGetListEntry",
       [](QZControlStruct *c, QZStatusList *s) {
         QZEntryListList entries = {};
         QZULong32 matches = 0;
         int rc = QZGetListEntry(c, "Demo", nullptr, nullptr, nullptr, 0, 0, QZ_FALSE, &entries, &matches, s);
         FreeQZEntryListList(&entries, 0);
         return rc;
       }},
      {"QZCreateEntry",
       [](QZControlStruct *c, QZStatusList *s) {
         QZFieldValueStruct pair = {};
         pair.fieldId = 8;
         pair.value.dataType = QZ_DATA_TYPE_CHAR;
         pair.value.u.charVal = const_cast<char *>("x");
         QZFieldValueList values = {1, &pair};
         QZEntryIdType id = "";
         return QZCreateEntry(c, "Demo", &values, id, s);
       }},
  };
  for (const char *password : {"wrong", "right"}) {
    const bool refused = std::strcmp(password, "wrong") == 0;
    setenv("QZTCPPORT", std::to_string(strict.Port()).c_str(), 1);
    QZControlStruct control = {};
    QZStatusList status = {};
    std::strcpy(control.user, "Demo");
    std::strcpy(control.password, password);
    std::strcpy(control.server, "127.0.0.1");
    ASSERT_LE(QZInitialization(&control, &status), 1);
    unsetenv("QZTCPPORT");
    FreeQZStatusList(&status, 0);
    for (const Call &call : calls) {
      SCOPED_TRACE(std::string(call.name) + " with password " + password);
      const int rc = call.run(&control, &status);
      bool has623 = false;
      for (QZULong32 i = 0; i < status.numItems; ++i) has623 = has623 || status.statusList[i].messageNum == 623;
      const int first = status.numItems != 0 ? status.statusList[0].messageNum : 0;
      if (refused) {
        EXPECT_EQ(rc, 2);
        EXPECT_TRUE(has623) << "first message " << first;
      } else {
        EXPECT_FALSE(has623);
      }
      FreeQZStatusList(&status, 0);
    }
    QZTermination(&control, &status);
    FreeQZStatusList(&status, 0);
  }
}

/* The program keeps no users or groups: their creates and deletes are
 * refused with its own message, never answered as done. */
TEST(StandInProgram, UserAndGroupChangesAreRefusedNotFaked) {
  StandInProcess program(QZ_STANDIN_PROGRAM, {});
  ASSERT_NE(program.Port(), 0);
  const int port = program.Port();
  QZStatusList status = {};
  auto refused = [&](int rc) {
    const bool ok = rc == 2 && status.numItems == 1 && status.statusList[0].messageNum == 9110;
    FreeQZStatusList(&status, 0);
    return ok;
  };
  EXPECT_TRUE(
      refused(QZCreateUser("127.0.0.1", port, "", "Newcomer", "pw", "n@example.org", nullptr, 1, "", "", &status)));
  EXPECT_TRUE(refused(QZDeleteUser("127.0.0.1", port, "", "Newcomer", &status)));
  EXPECT_TRUE(refused(QZDeleteGroup("127.0.0.1", port, "", "Support", &status)));
}

TEST(StandInProgram, RefusedArguments) {
  const char *const refused[] = {"--encryption maybe", "--encryption", "--versions 6-14",
                                 "--versions 13-12", "--versions 12", "--versions 9-x",
                                 "--versions 9-150", "--unknown", "--user", "--user Demo",
                                 "--user :pw"};
  for (const char *args : refused) {
    std::string command = std::string(QZ_STANDIN_PROGRAM) + " " + args + " < /dev/null > /dev/null 2>&1";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << args;
    EXPECT_EQ(WEXITSTATUS(status), 2) << args;
  }
}

}  // namespace
