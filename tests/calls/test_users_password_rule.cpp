// The group list's password rule: which servers take the password as it
// stands, by protocol version and product version.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "calls/users_calls.h"
#include "session/remote/remote_call.h"
#include "session/session_core.h"
#include "session/session_records.h"

namespace {

TEST(GroupPasswordRule, ClearOnlyForOldProtocolsAndProducts) {
  struct Case {
    QZULong32 protocol;
    const char *product;
    bool clear;
  } cases[] = {
      {7, "9.0.0 Patch 0", true},      {8, "5.0.0 Patch 2000", true},
      {8, "5.0.1 Patch 1189", true},   {8, "5.0.1 Patch 1190", false},
      {8, "6.0.0 Patch 0", false},     {9, "5.1.0 Patch 1190", true},
      {9, "5.1.0 Patch 1191", false},  {9, "5.0.1 Patch 1190", true},
      {10, "4.0.0 Patch 0", false},    {14, "4.0.0 Patch 0", false},
  };
  for (const Case &c : cases) {
    ServerIdStruct id = {};
    RecordServerProductVersion(c.product, &id);
    EXPECT_EQ(qz::calls::SendsClearGroupPassword(c.protocol, id), c.clear)
        << c.protocol << " " << c.product;
  }
}

/* One session that talks to two servers of protocol 8, an older product
 * (takes the password as it stands) and a newer one (takes it protected):
 * the rule reads the record of the server the call goes to, whichever
 * server the session called last. */
TEST(GroupPasswordRule, ChosenByTheServerTheCallGoesTo) {
  SessionControlBlock *session = qz::session::NewSessionControlBlockForTest();
  ASSERT_NE(session, nullptr);
  struct Server {
    const char *name;
    const char *product;
    bool clear;
  } servers[] = {{"older", "5.0.0 Patch 0", true}, {"newer", "6.0.0 Patch 0", false}};
  ServerIdStruct *ids[2] = {};
  for (int i = 0; i < 2; ++i) {
    auto *connection = static_cast<ConnectionStruct *>(std::calloc(1, sizeof(ConnectionStruct)));
    std::strcpy(connection->server, servers[i].name);
    connection->protocolVersion = 8;
    connection->next = session->connectionLists[1];
    session->connectionLists[1] = connection;
    auto *id = static_cast<ServerIdStruct *>(std::calloc(1, sizeof(ServerIdStruct)));
    std::strcpy(id->server, servers[i].name);
    RecordServerProductVersion(servers[i].product, id);
    id->next = session->serverIds;
    session->serverIds = ids[i] = id;
  }
  for (int current = 0; current < 2; ++current) {
    session->currentServerId = ids[current];
    session->currentConnections[1] = session->connectionLists[1];
    for (const Server &to : servers) {
      QZControlStruct control = {};
      control.sessionId = session;
      std::strcpy(control.server, to.name);
      QZStatusList status = {0, nullptr};
      bool clear = !to.clear;
      EXPECT_EQ(qz::calls::SendsClearGroupPasswordTo(session, &control, &clear, &status), 0);
      EXPECT_EQ(clear, to.clear) << to.name << " after a call to " << servers[current].name;
      FreeQZStatusList(&status, 0);
    }
  }
  qz::session::FreeSessionControlBlockForTest(session);
}

}  // namespace
