/*
 * Time-out classes from QZAPITIMEOUTS, the server code set told to a UTF-8
 * client, password transcoding, the XML test and the code-set tag of
 * exported texts, the second program family's settings, and the direct
 * connection to a fixed port.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "rpc/clnt.h"
#include "rpc/rpc_state.h"
#include "session/session_core.h"

using qz::rpc::ClntDestroy;
using qz::session::FreeSessionControlBlockForTest;
using qz::session::NewSessionControlBlockForTest;

namespace {

TEST(SessionTimeouts, TableOfQZAPITIMEOUTSValues) {
  struct Case {
    const char *value;  // null: unset
    QZULong32 normal, longer, extraLong;
    bool cut;
  } cases[] = {
      {nullptr, 120, 300, 1800, false},
      {"", 120, 300, 1800, false},
      {"60", 60, 300, 1800, false},
      {"60:600", 60, 600, 1800, false},
      {"60:600:6000", 60, 600, 6000, false},
      {"60;600;6000;9", 60, 600, 6000, false},  // a fourth number is ignored
      {";;600", 600, 300, 1800, false},         // empty positions are skipped
      {"60:;:600", 60, 600, 1800, false},       // runs of both separators
      {"0:600", 120, 600, 1800, false},
      {"abc:600", 120, 600, 1800, false},
      {"-5:600", 120, 600, 1800, false},
      {" 45x:90", 45, 90, 1800, false},          // read as atol reads
      {"garbage", 120, 300, 1800, false},
      {"100000000", 100000000, 300, 1800, false},
      {"100000001:5", 100000000, 5, 1800, true},  // the longest wait the transport takes
      {"4294967297", 100000000, 300, 1800, true},   // not cut to 32 bits (1 s)
      {"1:2:99999999999999999999999", 1, 2, 100000000, true},
  };
  SessionControlBlock *session = NewSessionControlBlockForTest();
  ASSERT_NE(session, nullptr);
  for (const Case &c : cases) {
    if (c.value != nullptr) {
      setenv("QZAPITIMEOUTS", c.value, 1);
    } else {
      unsetenv("QZAPITIMEOUTS");
    }
    EXPECT_EQ(setTimeouts(session), c.cut) << (c.value ? c.value : "(unset)");
    EXPECT_EQ(session->normalTimeout, c.normal) << (c.value ? c.value : "(unset)");
    EXPECT_EQ(session->longTimeout, c.longer) << (c.value ? c.value : "(unset)");
    EXPECT_EQ(session->extraLongTimeout, c.extraLong) << (c.value ? c.value : "(unset)");
  }
  unsetenv("QZAPITIMEOUTS");
  FreeSessionControlBlockForTest(session);
}

TEST(SessionCodeSets, SubstitutionTable) {
  struct Case {
    int server, told;
  } cases[] = {{1, 0},   {2, 0},   {8, 7},   {10, 9},  {12, 11}, {14, 23}, {16, 29}, {17, 24},
               {19, 25}, {21, 26}, {31, 40}, {0, 0},   {18, 18}, {34, 34}, {35, 35}, {65, 65},
               {-1, -1}};
  for (const Case &c : cases) EXPECT_EQ(spoofServerCodeSet(c.server), c.told) << c.server;
}

class PasswordTranscoding : public ::testing::Test {
 protected:
  void SetUp() override { session_ = NewSessionControlBlockForTest(); }
  void TearDown() override { FreeSessionControlBlockForTest(session_); }
  SessionControlBlock *session_ = nullptr;
};

TEST_F(PasswordTranscoding, UnchangedWhenCodeSetsMatchOrNeitherIsUtf8) {
  char *out = reinterpret_cast<char *>(1);
  EXPECT_EQ(TranscodePassword(session_, "secret", nullptr), 0);
  session_->clientCodeSet = 65;
  session_->serverCodeSet = 65;
  EXPECT_EQ(TranscodePassword(session_, "secret", &out), 0);
  EXPECT_EQ(out, nullptr);
  session_->clientCodeSet = 0;
  session_->serverCodeSet = 24;
  EXPECT_EQ(TranscodePassword(session_, "secret", &out), 0);
  EXPECT_EQ(out, nullptr);
}

TEST_F(PasswordTranscoding, ConvertsAndRefusesWhatGrowsBeyondThirtyBytes) {
  session_->clientCodeSet = 0;   // windows-1252
  session_->serverCodeSet = 65;  // UTF-8
  char *out = nullptr;
  EXPECT_EQ(TranscodePassword(session_, "caf\xe9", &out), 0);
  ASSERT_NE(out, nullptr);
  EXPECT_STREQ(out, "caf\xc3\xa9");
  std::free(out);
  std::string grows(20, '\xe9');  // 20 bytes become 40
  EXPECT_EQ(TranscodePassword(session_, grows.c_str(), &out), 559);
  ASSERT_NE(out, nullptr);  // handed out also on 559
  std::free(out);
}

TEST(SessionCodeSets, XmlTest) {
  EXPECT_TRUE(bufIsXML("  \n<?xml version=\"1.0\"?><a/>"));
  EXPECT_FALSE(bufIsXML("<form/>"));
  EXPECT_FALSE(bufIsXML("text <?xml version"));
  EXPECT_FALSE(bufIsXML(nullptr));
  std::string late = "<" + std::string(99, ' ') + "<?xml version=\"1.0\"?>";
  EXPECT_FALSE(bufIsXML(late.c_str()));
  std::string early = "<" + std::string(80, ' ') + "<?xml version";
  EXPECT_TRUE(bufIsXML(early.c_str()));
}

TEST(SessionCodeSets, CharsetTagPrefixesTheText) {
  const char body[] = "form text";
  char *buffer = static_cast<char *>(std::malloc(sizeof body));
  std::memcpy(buffer, body, sizeof body);
  ASSERT_EQ(prefixCharsetTag(&buffer, std::strlen(body), 65), 0);
  EXPECT_STREQ(buffer, "char-set: UTF-8\nform text");
  std::free(buffer);
}

TEST(SessionCmdbFamily, HooksAndVersionBoundsAreProcessWideSettings) {
  EXPECT_EQ(GetCMDBMapArgumentHook(), nullptr);
  EXPECT_EQ(GetCMDBMapResponseHook(), nullptr);
  CMDBMapArgumentFn argument = [](void **, void *a, QZULong32) { return a; };
  CMDBMapResponseFn response = [](void **, void *r, QZULong32, void **) { return r; };
  SetCMDBMapArgumentHook(argument);
  SetCMDBMapResponseHook(response);
  EXPECT_EQ(GetCMDBMapArgumentHook(), argument);
  EXPECT_EQ(GetCMDBMapResponseHook(), response);
  SetCMDBMapArgumentHook(nullptr);
  SetCMDBMapResponseHook(nullptr);
  SetCMDBCurrentRPCVersion(7);
  SetCMDBMinRPCVersion(2);
  SessionControlBlock *session = NewSessionControlBlockForTest();
  EXPECT_EQ(GetServerSocketPtr(session, "alpha")->cmdbProtocolVersion, 7u);
  FreeSessionControlBlockForTest(session);
  SetCMDBCurrentRPCVersion(5);
  SetCMDBMinRPCVersion(3);
}

TEST(SessionDirectConnection, UnknownHostOrNoContextGivesNoHandle) {
  ServerSocket socket{};
  std::strcpy(socket.server, "no-such-host.invalid");
  SetRPCStatePtr(nullptr);
  EXPECT_EQ(ClientConnToPort(&socket, 390620, 14, 2000), nullptr);
  RPCState *ctx = slrpc_init_override(nullptr, 64, my_alloc, my_free, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(ctx, nullptr);
  SetRPCStatePtr(ctx);
  EXPECT_EQ(ClientConnToPort(&socket, 390620, 14, 2000), nullptr);
  SetRPCStatePtr(nullptr);
  slrpc_quit(ctx);
}

TEST(SessionDirectConnection, ConnectsToTheGivenPortOnLoopback) {
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 4), 0);
  socklen_t length = sizeof address;
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length), 0);

  RPCState *ctx = slrpc_init_override(nullptr, 64, my_alloc, my_free, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(ctx, nullptr);
  SetRPCStatePtr(ctx);
  ServerSocket server{};
  std::strcpy(server.server, "127.0.0.1");
  RpcClient *client = ClientConnToPort(&server, 390620, 14, ntohs(address.sin_port));
  EXPECT_NE(client, nullptr);
  if (client != nullptr) ClntDestroy(client);
  SetRPCStatePtr(nullptr);
  slrpc_quit(ctx);
  close(listener);
}

}  // namespace
