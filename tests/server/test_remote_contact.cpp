/*
 * First contact, the session-level calls and session end, through the whole
 * road of a call against the stand-in: which procedures go out in what
 * order with which cache ids, what the first contact keeps of the answers,
 * the shorter lists after a rejected item, the release of every cached
 * connection at the end, and many sessions on many threads at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "qzapi.h"
#include "session/remote/remote_call.h"
#include "session/session_core.h"
#include "session/session_test_util.h"
#include "standin.h"

using standin::StandIn;
using standin::TraceEntry;

namespace {

const char kServer[] = "127.0.0.1";

/* One control record with its own session, connected to the stand-in
 * through the session's fixed port. */
class Client {
 public:
  explicit Client(const char *user, const char *charSet = "") {
    std::strcpy(control.user, user);
    std::strcpy(control.password, "secret");
    std::strcpy(control.server, kServer);
    std::strcpy(control.localeInfo.charSet, charSet);
    rc = QZInitialization(&control, &status);
  }
  ~Client() {
    if (control.sessionId != nullptr) QZTermination(&control, &status);
    FreeQZStatusList(&status, 0);
  }
  SessionControlBlock *Session() { return qz::session::SessionBlockForTest(control.sessionId); }

  /* QZGetServerInfo of the given items; the answer list is freed. */
  int Ask(std::vector<QZULong32> items, QZServerInfoList *keep = nullptr) {
    QZServerInfoRequestList request = {static_cast<QZULong32>(items.size()), items.data()};
    QZServerInfoList info = {0, nullptr};
    int result = QZGetServerInfo(&control, &request, keep != nullptr ? keep : &info, &status);
    FreeQZServerInfoList(&info, 0);
    return result;
  }

  QZControlStruct control = {};
  QZStatusList status = {0, nullptr};
  int rc = -1;
};

std::vector<uint32_t> Procedures(const std::vector<TraceEntry> &trace) {
  std::vector<uint32_t> out;
  for (const TraceEntry &t : trace) out.push_back(t.procedure & 0x7FFF);
  return out;
}

std::vector<TraceEntry> Of(const std::vector<TraceEntry> &trace, uint32_t procedure) {
  std::vector<TraceEntry> out;
  for (const TraceEntry &t : trace) {
    if ((t.procedure & 0x7FFF) == procedure) out.push_back(t);
  }
  return out;
}

const std::vector<uint32_t> kSevenItems = {55, 140, 139, 4, 246, 305, 333};

class RemoteContact : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    server.SetEncryptionPolicy(2); /* clear text: the trace shows only the calls */
    setenv("QZTCPPORT", std::to_string(server.Port()).c_str(), 1);
  }
  void TearDown() override {
    server.Stop();
    unsetenv("QZTCPPORT");
  }
  StandIn server;
};

TEST_F(RemoteContact, FirstCallContactsServerAndTerminationReleasesTheUser) {
  QZLong32 cacheId = 0;
  {
    Client c("Demo");
    ASSERT_EQ(c.rc, 0);
    QZServerInfoList info = {0, nullptr};
    ASSERT_EQ(c.Ask({4}, &info), 0);
    ASSERT_EQ(info.numItems, 1u);
    EXPECT_EQ(info.serverInfoList[0].operation, 4u);
    ASSERT_EQ(info.serverInfoList[0].value.dataType, static_cast<QZULong32>(QZ_DATA_TYPE_CHAR));
    EXPECT_STREQ(info.serverInfoList[0].value.u.charVal, "14.00.00");
    FreeQZServerInfoList(&info, 0);
    cacheId = c.control.cacheId;
    EXPECT_NE(cacheId, 0);
  }
  auto trace = server.Trace();
  ASSERT_EQ(Procedures(trace), (std::vector<uint32_t>{97, 36, 36, 47}));
  EXPECT_EQ(trace[1].infoItems, kSevenItems);
  EXPECT_EQ(trace[2].infoItems, std::vector<uint32_t>{4});
  for (const TraceEntry &t : trace) {
    EXPECT_EQ(t.program, standin::kProgAlt);
    EXPECT_EQ(t.version, 14u);
  }
  /* The second call carries the cache id the first contact's reply gave;
   * the release call echoes the last one. */
  EXPECT_NE(trace[2].cacheId, 0);
  EXPECT_EQ(trace[3].releaseUser, "Demo");
  EXPECT_EQ(trace[3].releaseCacheId, cacheId);
}

TEST_F(RemoteContact, LaterCallsReuseTheConnectionAndASecondUserMakesItsOwn) {
  Client c("Demo");
  ASSERT_EQ(c.Ask({4}), 0);
  QZLong32 first = c.control.cacheId;
  server.ClearTrace();
  ASSERT_EQ(c.Ask({4}), 0);
  auto trace = server.Trace();
  ASSERT_EQ(Procedures(trace), std::vector<uint32_t>{36});
  EXPECT_EQ(trace[0].cacheId, first);

  /* Another user on the same server and session: a key exchange of its
   * own, no second first contact. */
  server.ClearTrace();
  std::strcpy(c.control.user, "Other");
  c.control.cacheId = 0;
  ASSERT_EQ(c.Ask({4}), 0);
  trace = server.Trace();
  ASSERT_EQ(Procedures(trace), (std::vector<uint32_t>{97, 36}));
  EXPECT_EQ(trace[1].infoItems, std::vector<uint32_t>{4});
  EXPECT_EQ(trace[1].user, "Other");
}

TEST_F(RemoteContact, RejectedItemsShortenTheFirstContactList) {
  struct Case {
    uint32_t longestAccepted;
    std::vector<size_t> asked;
  };
  const Case cases[] = {{6, {7, 6}}, {4, {7, 6, 4}}, {1, {7, 6, 4, 1}}};
  for (const Case &k : cases) {
    SCOPED_TRACE(k.longestAccepted);
    server.ClearTrace();
    server.RejectServerInfoLongerThan(k.longestAccepted);
    server.SetServerInfo(333, 7000);
    Client c("Demo");
    ASSERT_EQ(c.Ask({55}), 0);
    std::vector<size_t> asked;
    for (const TraceEntry &t : server.Trace()) {
      if (t.procedure == 36) asked.push_back(t.infoItems.size());
    }
    ASSERT_FALSE(asked.empty());
    asked.pop_back(); /* the caller's own request */
    EXPECT_EQ(asked, k.asked);
    ServerIdStruct *id = GetServerIdStruct(c.Session(), kServer);
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->maxAttachSize, 0u); /* never asked once 333 was cut */
    EXPECT_STREQ(id->codeSet, "UTF-8");
    EXPECT_EQ(id->versionMajor, k.longestAccepted >= 4 ? 14u : 0u);
  }
}

TEST_F(RemoteContact, ServerRejectingEveryListFailsTheCallAndIsTriedAgain) {
  server.RejectServerInfo(true);
  Client c("Demo");
  EXPECT_EQ(c.Ask({55}), 2);
  ASSERT_GT(c.status.numItems, 0u);
  EXPECT_EQ(c.status.statusList[0].messageNum, 123);
  EXPECT_EQ(GetServerIdStruct(c.Session(), kServer), nullptr);
  server.RejectServerInfo(false);
  server.ClearTrace();
  EXPECT_EQ(c.Ask({55}), 0);
  EXPECT_EQ(server.Trace()[0].procedure & 0x7FFF, 97u); /* a fresh connection */
}

TEST_F(RemoteContact, FirstContactKeepsTheAnswersOfTheirType) {
  server.SetServerInfo(4, std::string("7.1.00 Patch 3"));
  server.SetServerInfo(246, 65536);
  server.SetServerInfo(333, 2000000);
  server.SetServerInfo(140, 1);
  server.SetServerInfo(139, 12345); /* an integer where a text belongs */
  Client c("Demo");
  ASSERT_EQ(c.Ask({55}), 0);
  ServerIdStruct *id = GetServerIdStruct(c.Session(), kServer);
  ASSERT_NE(id, nullptr);
  EXPECT_STREQ(id->codeSet, "UTF-8");
  EXPECT_EQ(id->localized, 1);
  EXPECT_STREQ(id->alertSchema, "");
  EXPECT_EQ(id->versionMajor, 7u);
  EXPECT_EQ(id->versionMinor, 1u);
  EXPECT_EQ(id->versionMaintenance, 0u);
  EXPECT_EQ(id->versionPatch, 3u);
  EXPECT_EQ(id->takesReservedProps, 1);
  EXPECT_EQ(id->xdrSizeLimit, 65536u);
  EXPECT_EQ(id->maxAttachSize, 2000000u);
}

TEST(RemoteContactDebugQueue, ClientOnADebugQueueWaitsADay) {
  StandIn server;
  standin::Options options;
  options.programs.push_back(390681);
  ASSERT_TRUE(server.Start(options));
  server.SetEncryptionPolicy(2);
  server.SetServerInfo(305, std::string("390680;390681"));
  unsetenv("QZTCPPORT");
  {
    Client c("Demo");
    ASSERT_EQ(QZSetServerPort(&c.control, kServer, server.Port(), 390681, &c.status), 0);
    ASSERT_EQ(c.Ask({55}), 0);
    EXPECT_EQ(server.Trace()[0].program, 390681u);
    SessionControlBlock *s = c.Session();
    EXPECT_EQ(s->normalTimeout, 86400u);
    EXPECT_EQ(s->longTimeout, 86400u);
    EXPECT_EQ(s->extraLongTimeout, 86400u);
  }
  {
    /* The same answer for a client on the default program changes nothing. */
    setenv("QZTCPPORT", std::to_string(server.Port()).c_str(), 1);
    Client c("Demo");
    ASSERT_EQ(c.Ask({55}), 0);
    EXPECT_EQ(c.Session()->normalTimeout, 120u);
    unsetenv("QZTCPPORT");
  }
  server.Stop();
}

TEST(ServerProductVersion, Texts) {
  struct Case {
    const char *text;
    QZULong32 major, minor, maintenance, patch;
  };
  const Case cases[] = {
      {"7.1.00 Patch 3", 7, 1, 0, 3}, {"6.3", 6, 3, 0, 0},         {"7", 0, 0, 0, 0},
      {"100.0", 0, 0, 0, 0},          {"7.0.01 patch012", 7, 0, 1, 12}, {"0.5", 0, 0, 0, 0},
      {"7.100", 0, 0, 0, 0},          {"7.1.100", 0, 0, 0, 0},     {"7.1 patch -2", 0, 0, 0, 0},
      {"14.00.00", 14, 0, 0, 0},      {"7.1 Patch 3.5", 7, 1, 0, 3}, {"", 0, 0, 0, 0},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.text);
    ServerIdStruct id = {};
    id.versionMajor = id.versionPatch = 55;
    RecordServerProductVersion(k.text, &id);
    EXPECT_EQ(id.versionMajor, k.major);
    EXPECT_EQ(id.versionMinor, k.minor);
    EXPECT_EQ(id.versionMaintenance, k.maintenance);
    EXPECT_EQ(id.versionPatch, k.patch);
  }
}

TEST_F(RemoteContact, NullOutListStillSendsAndReportsTheStatus) {
  Client c("Demo");
  ASSERT_EQ(c.Ask({55}), 0);
  server.AddFault({36, standin::FaultKind::Warning, 66, 1});
  QZServerInfoRequestList request = {1, nullptr};
  QZULong32 item = 55;
  request.serverInfoRequestList = &item;
  server.ClearTrace();
  EXPECT_EQ(QZGetServerInfo(&c.control, &request, nullptr, &c.status), 1);
  EXPECT_EQ(Procedures(server.Trace()), std::vector<uint32_t>{36});
  ASSERT_EQ(c.status.numItems, 1u);
  EXPECT_EQ(c.status.statusList[0].messageNum, 66);
}

TEST_F(RemoteContact, CharSetsAreSettledByContactingTheServer) {
  Client c("Demo", "UTF-8");
  char name[16] = "junk";
  ASSERT_EQ(QZGetClientCharSet(&c.control, name, &c.status), 0);
  EXPECT_STREQ(name, "UTF-8");
  EXPECT_EQ(Procedures(server.Trace()), (std::vector<uint32_t>{97, 36}));
  ASSERT_EQ(QZGetServerCharSet(&c.control, name, &c.status), 0);
  EXPECT_STREQ(name, "UTF-8");
  EXPECT_EQ(server.Trace().size(), 2u); /* nothing more went out */

  QZControlStruct none = {};
  EXPECT_EQ(QZGetServerCharSet(&none, name, &c.status), 3);
  EXPECT_STREQ(name, "");
}

TEST_F(RemoteContact, SourcesAreStoredInTheSession) {
  Client c("");
  static int calls = 0;
  QZUserNameSource fill = [](char *user) {
    ++calls;
    std::strcpy(user, "FromSource");
  };
  EXPECT_EQ(QZSetUserNameSource(&c.control, fill, nullptr), 0);
  EXPECT_EQ(c.Session()->userNameSource, fill);
  ASSERT_EQ(c.Ask({55}), 0);
  ASSERT_EQ(c.Ask({55}), 0);
  EXPECT_EQ(calls, 1); /* the name stays in the control record */
  EXPECT_EQ(server.Trace().back().user, "FromSource");
  EXPECT_EQ(QZSetUserNameSource(&c.control, nullptr, nullptr), 0);
  EXPECT_EQ(c.Session()->userNameSource, nullptr);

  QZAuthStringSource auth = [](char *text) { std::strcpy(text, "A"); };
  QZNativeAuthSource native = [](int, char **) { return 1; };
  EXPECT_EQ(QZSetAuthStringSource(&c.control, auth, nullptr), 0);
  EXPECT_EQ(QZSetNativeAuthenticationSource(&c.control, native, nullptr), 0);
  EXPECT_EQ(c.Session()->authStringSource, auth);
  EXPECT_EQ(c.Session()->nativeAuthSource, native);

  QZControlStruct none = {};
  QZStatusList status = {0, nullptr};
  EXPECT_EQ(QZSetUserNameSource(&none, fill, &status), 3);
  EXPECT_EQ(QZSetAuthStringSource(&none, auth, &status), 3);
  EXPECT_EQ(QZSetNativeAuthenticationSource(&none, native, &status), 3);
  FreeQZStatusList(&status, 0);
}

TEST_F(RemoteContact, TerminationReleasesEveryCachedConnection) {
  QZControlStruct control = {};
  QZStatusList status = {0, nullptr};
  std::strcpy(control.password, "secret");
  std::strcpy(control.server, kServer);
  ASSERT_EQ(QZInitialization(&control, &status), 0);
  std::vector<std::pair<std::string, QZLong32>> released;
  for (const char *user : {"Ann", "Bob", "Cy"}) {
    std::strcpy(control.user, user);
    control.cacheId = 0;
    QZULong32 item = 55;
    QZServerInfoRequestList request = {1, &item};
    QZServerInfoList info = {0, nullptr};
    ASSERT_EQ(QZGetServerInfo(&control, &request, &info, &status), 0);
    FreeQZServerInfoList(&info, 0);
    released.emplace_back(user, control.cacheId);
  }
  server.ClearTrace();
  EXPECT_EQ(QZTermination(&control, &status), 0);
  EXPECT_EQ(control.sessionId, nullptr);
  std::vector<std::pair<std::string, QZLong32>> seen;
  for (const TraceEntry &t : server.Trace()) {
    EXPECT_EQ(t.procedure, 47u);
    EXPECT_EQ(t.timeout, 1u);
    seen.emplace_back(t.releaseUser, t.releaseCacheId);
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, released);
  FreeQZStatusList(&status, 0);
}

TEST_F(RemoteContact, ListQueueConnectionReleasesEveryUsedSlot) {
  Client c("Demo");
  ASSERT_EQ(c.Ask({55}), 0);
  /* A list-queue connection of the same user as a server below version 7
   * would have made it: slot 35 used, slot 3 answered 0, the rest free. */
  auto *list = static_cast<ConnectionStruct *>(std::calloc(1, sizeof(ConnectionStruct)));
  *list = *c.Session()->currentConnections[1];
  list->next = nullptr;
  list->cacheId = 0;
  list->keyState = ConnectionKeyState{};
  std::fill(std::begin(list->queueSlots), std::end(list->queueSlots), -1);
  list->queueSlots[35] = 4242;
  list->queueSlots[3] = 0;
  c.Session()->connectionLists[2] = list;
  server.ClearTrace();
  ASSERT_EQ(QZTermination(&c.control, &c.status), 0);
  std::vector<QZLong32> ids;
  for (const TraceEntry &t : Of(server.Trace(), 47)) ids.push_back(t.releaseCacheId);
  ASSERT_EQ(ids.size(), 2u); /* the fast-queue connection, then slot 35 */
  EXPECT_EQ(ids[1], 4242);
}

TEST_F(RemoteContact, CallerKeepingTheCacheIdReleasesOnlyItAndKeepsTheSession) {
  Client c("Demo");
  ASSERT_EQ(c.Ask({55}), 0);
  c.Session()->callerKeepsCacheId = 1;
  ASSERT_EQ(c.Ask({55}), 0);
  server.ClearTrace();
  EXPECT_EQ(QZTermination(&c.control, &c.status), 0);
  auto trace = server.Trace();
  ASSERT_EQ(Procedures(trace), std::vector<uint32_t>{47});
  EXPECT_EQ(trace[0].releaseCacheId, c.control.cacheId);
  ASSERT_NE(c.control.sessionId, nullptr);
  EXPECT_NE(c.Session()->connectionLists[1], nullptr);
  c.Session()->callerKeepsCacheId = 0; /* the client's destructor ends it */
}

TEST_F(RemoteContact, SessionWithoutRemoteCallsEndsWithoutServerCalls) {
  { Client c("Demo"); }
  EXPECT_TRUE(server.Trace().empty());
}

TEST_F(RemoteContact, ReleaseOfAnUnansweringServerIsNotReported) {
  Client c("Demo");
  ASSERT_EQ(c.Ask({55}), 0);
  server.AddFault({47, standin::FaultKind::CloseBeforeReply, 0, 2});
  EXPECT_EQ(QZTermination(&c.control, &c.status), 0);
  EXPECT_EQ(c.status.numItems, 0u);
  EXPECT_EQ(c.control.sessionId, nullptr);
}

TEST_F(RemoteContact, ImpersonationTravelsInTheHeaderAndItsEndIsReleased) {
  server.EchoCacheIds(true); /* the server keeps the client's cache id */
  Client c("Admin");
  ASSERT_EQ(c.Ask({55}), 0);
  const QZLong32 before = c.control.cacheId;

  /* Starting sends nothing; the next call carries the name. */
  server.ClearTrace();
  ASSERT_EQ(QZSetImpersonatedUser(&c.control, "Boss", &c.status), 0);
  EXPECT_TRUE(server.Trace().empty());
  ASSERT_EQ(c.Ask({55}), 0);
  auto trace = server.Trace();
  ASSERT_EQ(trace.size(), 1u);
  EXPECT_EQ(trace[0].props[1], "4:Boss");

  /* Another name: one release call for the answered impersonation, then
   * nothing until the next call. */
  server.ClearTrace();
  ASSERT_EQ(QZSetImpersonatedUser(&c.control, "Clerk", &c.status), 0);
  trace = server.Trace();
  ASSERT_EQ(Procedures(trace), std::vector<uint32_t>{47});
  EXPECT_EQ(trace[0].releaseUser, "Boss");
  EXPECT_EQ(trace[0].releaseCacheId, before);
  EXPECT_EQ(trace[0].timeout, 1u);
  EXPECT_EQ(c.control.cacheId, before);

  /* Replacing one that was never answered sends nothing. */
  server.ClearTrace();
  ASSERT_EQ(QZSetImpersonatedUser(&c.control, "Typist", &c.status), 0);
  EXPECT_TRUE(server.Trace().empty());

  /* A name of more than 254 bytes is cut; an empty one only ends it. */
  std::string longName(300, 'n');
  ASSERT_EQ(QZSetImpersonatedUser(&c.control, longName.c_str(), &c.status), 0);
  ASSERT_EQ(c.Ask({55}), 0);
  EXPECT_EQ(server.Trace().back().props[1], "4:" + longName.substr(0, 254));
  server.ClearTrace();
  ASSERT_EQ(QZSetImpersonatedUser(&c.control, "", &c.status), 0);
  ASSERT_EQ(Of(server.Trace(), 47).size(), 1u);
  ASSERT_EQ(c.Ask({55}), 0);
  EXPECT_EQ(server.Trace().back().props.count(1), 0u);
  ASSERT_EQ(QZSetImpersonatedUser(&c.control, nullptr, &c.status), 0);
  EXPECT_EQ(QZSetImpersonatedUser(&c.control, "Boss", nullptr), 4);
}

TEST_F(RemoteContact, TerminationEndsAnAnsweredImpersonation) {
  server.EchoCacheIds(true);
  Client c("Admin");
  ASSERT_EQ(c.Ask({55}), 0);
  ASSERT_EQ(QZSetImpersonatedUser(&c.control, "Boss", &c.status), 0);
  ASSERT_EQ(c.Ask({55}), 0);
  server.ClearTrace();
  ASSERT_EQ(QZTermination(&c.control, &c.status), 0);
  std::vector<std::string> users;
  for (const TraceEntry &t : Of(server.Trace(), 47)) users.push_back(t.releaseUser);
  EXPECT_EQ(users, (std::vector<std::string>{"Boss", "Admin"}));
}

TEST_F(RemoteContact, ImpersonationNeedsProtocolTwelve) {
  Client c("Admin");
  ASSERT_EQ(c.Ask({55}), 0);
  /* The server as the fall-back would have left it: speaking version 11. */
  ASSERT_NE(c.Session()->currentConnections[1], nullptr);
  c.Session()->currentConnections[1]->protocolVersion = 11;
  EXPECT_EQ(QZSetImpersonatedUser(&c.control, "Boss", &c.status), 2);
  ASSERT_EQ(c.status.numItems, 1u);
  EXPECT_EQ(c.status.statusList[0].messageNum, 288);
  EXPECT_EQ(c.Session()->impersonatedUsers, nullptr);
  c.Session()->currentConnections[1]->protocolVersion = 14;
}

TEST_F(RemoteContact, RecordedCallWritesItsCommandAndResult) {
  sessiontest::TempDir dir;
  setenv("QZAPILOGGING", "1", 1);
  {
    Client c("Demo");
    unsetenv("QZAPILOGGING");
    ASSERT_TRUE(c.Session()->apiLogOn);
    ASSERT_EQ(c.Ask({55}), 0); /* the first contact records itself as well */
    const std::string commands = sessiontest::ReadFile("qzapicmd.log");
    const std::string results = sessiontest::ReadFile("qzapires.log");
    ASSERT_EQ(c.Ask({55, 4}), 0);
    const std::string command = sessiontest::ReadFile("qzapicmd.log").substr(commands.size());
    const std::string result = sessiontest::ReadFile("qzapires.log").substr(results.size());
    EXPECT_EQ(command.rfind("#\n# QZGetServerInfo\n#\ngsi\n", 0), 0u) << command;
    EXPECT_NE(command.find("55"), std::string::npos) << command;
    EXPECT_NE(result.find("   QZGetServerInfo results\nReturn Code: OK\nServer Info List: 2 items\n"),
              std::string::npos)
        << result;
    EXPECT_NE(result.find("Value: (char) 14.00.00"), std::string::npos) << result;
  }
  unsetenv("QZAPILOGGING");
}

TEST_F(RemoteContact, SessionsOnManyThreadsRunIndependently) {
  constexpr int kThreads = 16;
  constexpr int kCalls = 1000;
  std::vector<int> failures(kThreads, 0);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&failures, i] {
      std::string user = "user" + std::to_string(i);
      Client c(user.c_str());
      if (c.rc != 0) {
        failures[i] = kCalls;
        return;
      }
      for (int n = 0; n < kCalls; ++n) {
        if (c.Ask({55}) != 0) ++failures[i];
      }
    });
  }
  for (std::thread &t : threads) t.join();
  for (int i = 0; i < kThreads; ++i) EXPECT_EQ(failures[i], 0) << "thread " << i;
  size_t releases = 0;
  for (const TraceEntry &t : server.Trace()) releases += t.procedure == 47;
  EXPECT_EQ(releases, static_cast<size_t>(kThreads));
}

}  // namespace
