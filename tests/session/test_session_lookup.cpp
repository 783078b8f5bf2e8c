/*
 * Lookups over the session records and the small exported routines: server
 * records by name, protocol versions and server codes, debug queues, the
 * exported allocator, address text and the data types of older servers.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "rpc/svc.h"
#include "session/session_core.h"

using qz::session::FreeSessionControlBlockForTest;
using qz::session::NewSessionControlBlockForTest;

namespace {

class SessionLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = NewSessionControlBlockForTest();
    ASSERT_NE(session_, nullptr);
    std::memset(&control_, 0, sizeof control_);
    std::strcpy(control_.server, "alpha");
  }
  void TearDown() override { FreeSessionControlBlockForTest(session_); }

  ConnectionStruct *AddConnection(int code, const char *server, QZULong32 version) {
    auto *c = static_cast<ConnectionStruct *>(std::calloc(1, sizeof(ConnectionStruct)));
    std::strcpy(c->server, server);
    c->protocolVersion = version;
    c->cmdbProtocolVersion = 4;
    c->next = session_->connectionLists[code];
    session_->connectionLists[code] = c;
    return c;
  }

  SessionControlBlock *session_ = nullptr;
  QZControlStruct control_;
};

TEST_F(SessionLookup, ServerIdByNameNeedsANameAndPrefersTheCurrentRecord) {
  auto *a = static_cast<ServerIdStruct *>(std::calloc(1, sizeof(ServerIdStruct)));
  auto *b = static_cast<ServerIdStruct *>(std::calloc(1, sizeof(ServerIdStruct)));
  std::strcpy(a->server, "alpha");
  std::strcpy(b->server, "beta");
  a->next = b;
  session_->serverIds = a;
  EXPECT_EQ(GetServerIdStruct(session_, nullptr), nullptr);
  EXPECT_EQ(GetServerIdStruct(nullptr, "alpha"), nullptr);
  EXPECT_EQ(GetServerIdStruct(session_, "beta"), b);
  EXPECT_EQ(GetServerIdStruct(session_, "gamma"), nullptr);
  session_->currentServerId = b;
  EXPECT_EQ(GetServerIdStruct(session_, "alpha"), a);
}

TEST_F(SessionLookup, ServerSocketIsMadeOnceAndLongNamesKeepSixtyFourBytes) {
  ServerSocket *first = GetServerSocketPtr(session_, "alpha");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->protocolVersion, 14u);
  EXPECT_EQ(first->cmdbProtocolVersion, 5u);
  EXPECT_EQ(GetServerSocketPtr(session_, "alpha"), first);
  ServerSocket *second = GetServerSocketPtr(session_, "beta");
  EXPECT_NE(second, first);
  EXPECT_EQ(session_->currentSocket, second);
  EXPECT_EQ(GetServerSocketPtr(session_, "alpha"), first);

  std::string longName(70, 'x');
  ServerSocket *cut = GetServerSocketPtr(session_, longName.c_str());
  EXPECT_EQ(std::strlen(cut->server), 64u);
  ServerSocket *again = GetServerSocketPtr(session_, longName.c_str());
  EXPECT_NE(again, cut);  // the full name never matches the cut one
}

TEST_F(SessionLookup, ProtocolVersionComesFromCodeZeroOrOneConnections) {
  QZBoolean found = 9;
  AddConnection(2, "alpha", 9);
  EXPECT_EQ(GetServerProtocolVersion(session_, &control_, 1, &found), 14u);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(GetServerProtocolVersion(session_, &control_, 2, &found), 5u);
  AddConnection(0, "alpha", 11);
  EXPECT_EQ(GetServerProtocolVersion(session_, &control_, 1, &found), 11u);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(GetServerProtocolVersion(session_, &control_, 2, &found), 4u);
  session_->currentConnections[1] = AddConnection(1, "alpha", 8);
  EXPECT_EQ(GetServerProtocolVersion(session_, &control_, 1, &found), 8u);
}

TEST_F(SessionLookup, ServerCodeRules) {
  QZBoolean notFound = 0;
  EXPECT_EQ(GetServerCode(session_, &control_, 0, nullptr, 2, 1, &notFound), 2u);
  EXPECT_EQ(notFound, 1);
  AddConnection(1, "alpha", 7);
  notFound = 0;
  EXPECT_EQ(GetServerCode(session_, &control_, 0, nullptr, 2, 1, &notFound), 1u);
  EXPECT_EQ(notFound, 0);
  session_->connectionLists[1]->protocolVersion = 6;
  EXPECT_EQ(GetServerCode(session_, &control_, 0, nullptr, 2, 1, nullptr), 2u);
  EXPECT_EQ(GetServerCode(session_, &control_, 0, nullptr, 2, 2, nullptr), 1u);
  EXPECT_EQ(GetServerCode(session_, &control_, 390600, nullptr, 1, 1, nullptr), 0u);
  EXPECT_EQ(GetServerCode(session_, &control_, 390620, nullptr, 2, 1, nullptr), 1u);
  EXPECT_EQ(GetServerCode(session_, &control_, 390620, nullptr, 0, 1, nullptr), 0u);
  ServerSocket socket{};
  socket.program = 390600;
  EXPECT_EQ(GetServerCode(session_, &control_, 0, &socket, 2, 1, nullptr), 0u);
  EXPECT_EQ(GetServerCode(session_, &control_, 0, &socket, 0, 1, nullptr), 0u);
}

TEST_F(SessionLookup, ClientHandleSlotFollowsTheCallType) {
  ServerSocket socket{};
  EXPECT_EQ(GetRPCClientConnectPtr(&socket, 2), &socket.cmdbClient);
  EXPECT_EQ(GetRPCClientConnectPtr(&socket, 1), &socket.client);
  EXPECT_EQ(GetRPCClientConnectPtr(&socket, 7), &socket.client);
}

TEST_F(SessionLookup, DebugQueuesAreReadFromTheListText) {
  GetDebugQueues(nullptr);
  GetDebugQueues("");
  EXPECT_EQ(gDebugQueues[0], 0);
  GetDebugQueues("390680;390681");
  EXPECT_EQ(gDebugQueues[0], 390680);
  EXPECT_EQ(gDebugQueues[1], 390681);
  EXPECT_EQ(gDebugQueues[2], 0);
  ServerSocket *socket = GetServerSocketPtr(session_, "alpha");
  EXPECT_FALSE(OnDebugQueue(session_));  // program 0
  socket->program = 390681;
  EXPECT_TRUE(OnDebugQueue(session_));
  socket->program = 390682;
  EXPECT_FALSE(OnDebugQueue(session_));

  std::string many;
  for (int i = 0; i < 25; ++i) many += std::to_string(390600 + i) + ";";
  GetDebugQueues(many.c_str());
  EXPECT_EQ(gDebugQueues[18], 390618);
  EXPECT_EQ(gDebugQueues[19], 0);  // the table always ends with a 0 entry
  std::memset(gDebugQueues, 0, sizeof gDebugQueues);
}

TEST(SessionSmallRoutines, ExportedAllocatorIsTheCAllocator) {
  QZAPIFree(nullptr);
  auto *block = static_cast<char *>(QZAPIMalloc(8));
  ASSERT_NE(block, nullptr);
  block = static_cast<char *>(QZAPIRealloc(block, 64));
  ASSERT_NE(block, nullptr);
  std::free(block);  // a block of the library is freed by the program's free
  auto *zeroed = static_cast<unsigned char *>(QZAPICalloc(4, 4));
  ASSERT_NE(zeroed, nullptr);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(zeroed[i], 0);
  QZAPIFree(zeroed);
  QZAPIFree(QZAPIRealloc(nullptr, 4));
}

TEST(SessionSmallRoutines, AddressTextAndNetworkAddressOfATransport) {
  char text[16];
  in_addr address;
  ASSERT_EQ(inet_pton(AF_INET, "192.0.2.1", &address), 1);
  EXPECT_EQ(QZinet_ntoa(address.s_addr, text), 9);
  EXPECT_STREQ(text, "192.0.2.1");
  ASSERT_EQ(inet_pton(AF_INET, "255.255.255.255", &address), 1);
  EXPECT_EQ(QZinet_ntoa(address.s_addr, text), 15);

  std::strcpy(text, "junk");
  EXPECT_EQ(GetNetworkAddr(nullptr, text), 0);
  EXPECT_STREQ(text, "");
  ServerTransport transport{};
  sockaddr_in v4{};
  v4.sin_family = AF_INET;
  inet_pton(AF_INET, "127.0.0.1", &v4.sin_addr);
  transport.rtaddr.buf = &v4;
  transport.rtaddr.len = sizeof v4;
  EXPECT_EQ(GetNetworkAddr(&transport, text), 0);
  EXPECT_STREQ(text, "127.0.0.1");
  sockaddr_in6 v6{};
  v6.sin6_family = AF_INET6;
  transport.rtaddr.buf = &v6;
  transport.rtaddr.len = sizeof v6;
  EXPECT_EQ(GetNetworkAddr(&transport, text), 0);
  EXPECT_STREQ(text, "");
}

TEST(SessionSmallRoutines, DataTypesOfOlderServers) {
  for (QZULong32 type : {12u, 13u, 14u, 37u, 42u, 43u}) {
    EXPECT_FALSE(IsDataTypeSupportedInPreV8(type)) << type;
  }
  for (QZULong32 type : {0u, 11u, 36u, 44u, 1000u}) {
    EXPECT_TRUE(IsDataTypeSupportedInPreV8(type)) << type;
  }
  for (QZULong32 type : {12u, 13u, 14u}) EXPECT_FALSE(IsDataTypeSupportedInPreV9(type)) << type;
  for (QZULong32 type : {11u, 37u, 42u}) EXPECT_TRUE(IsDataTypeSupportedInPreV9(type)) << type;
}

TEST(SessionSmallRoutines, LengthCodeSetOfMinusTwoIsTheServers) {
  SessionControlBlock *session = NewSessionControlBlockForTest();
  ASSERT_NE(session, nullptr);
  session->serverCodeSet = 17;
  EXPECT_EQ(getLengthsCodeSet(session, -2), 17);
  EXPECT_EQ(getLengthsCodeSet(session, -1), -1);
  EXPECT_EQ(getLengthsCodeSet(session, 65), 65);
  FreeSessionControlBlockForTest(session);
}

}  // namespace
