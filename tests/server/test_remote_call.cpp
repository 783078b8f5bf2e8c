/*
 * The remote call and its request header against the loopback stand-in: a
 * real session (QZInitialization) reaching the stand-in through a fixed
 * port. Connection reuse and cache ids, program per server code, protocol
 * fall-back, time-out, no second send after a lost reply or a send cut
 * short by a server that stopped reading, close from
 * another thread, the request limit, the encryption switch, and the
 * header's password forms.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "base/qz_messages.h"
#include "crypto/builtin_provider.h"
#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"
#include "qzapi_calls.h"
#include "qzapi_session.h"
#include "qzapi_status.h"
#include "rpc/xdr/xdr.h"
#include "session/current_session.h"
#include "session/remote/remote_call.h"
#include "session/session_core.h"
#include "standin.h"
#include "status_dump.h"
#include "stubs/clntcall/clnt_call.h"
#include "wire/wire_records.h"
#include "wire/wire_test_util.h"

using qz::crypto::BuildCryptoKey;
using qz::crypto::FreeCryptoKey;
using qz::rpc::ClntControl;
using qz::session::SetGuidFilePathsForTest;
using qz::session::SetSessionRequireEncryption;

namespace {

using standintest::Dump;

constexpr const char *kServer = "127.0.0.1";
constexpr uint32_t kInfoProc = 36;
constexpr int kMsgTimeoutLong = QZ_MSG_TIMEOUT_LONG;

bool HasMessage(const QZStatusList &status, QZLong32 number, const char *text = nullptr) {
  for (QZULong32 i = 0; i < status.numItems; ++i) {
    const QZStatusStruct &e = status.statusList[i];
    if (e.messageNum != number) continue;
    if (text == nullptr) return true;
    if (e.appendedText != nullptr && std::strstr(e.appendedText, text) != nullptr) return true;
  }
  return false;
}

/* The calls of one procedure in a trace, envelope bit ignored. */
std::vector<standin::TraceEntry> Of(const std::vector<standin::TraceEntry> &trace, uint32_t proc) {
  std::vector<standin::TraceEntry> out;
  for (const auto &t : trace) {
    if ((t.procedure & ~kQzEnvelopeBit) == proc) out.push_back(t);
  }
  return out;
}

/* The installation identifier file of the sessions of a test stays in a
 * directory of the test's own. */
class GuidFiles {
 public:
  GuidFiles() {
    char pattern[] = "/tmp/qzremoteXXXXXX";
    if (mkdtemp(pattern) == nullptr) return;
    dir_ = pattern;
    first_ = dir_ + "/first";
    second_ = dir_ + "/second";
    SetGuidFilePathsForTest(first_.c_str(), second_.c_str());
  }
  ~GuidFiles() {
    SetGuidFilePathsForTest(nullptr, nullptr);
    if (dir_.empty()) return;
    std::remove(first_.c_str());
    std::remove(second_.c_str());
    rmdir(dir_.c_str());
  }
  GuidFiles(const GuidFiles &) = delete;
  GuidFiles &operator=(const GuidFiles &) = delete;

 private:
  std::string dir_, first_, second_;
};

class RemoteCall : public ::testing::Test {
 protected:
  void Start(const standin::Options &options = standin::Options()) {
    ASSERT_TRUE(server.Start(options));
    ASSERT_EQ(QZInitialization(&ctl, &status), 0) << Dump(status);
    std::strcpy(ctl.user, "Demo");
    std::strcpy(ctl.password, "secret");
    std::strcpy(ctl.server, kServer);
    ASSERT_EQ(QZSetServerPort(&ctl, kServer, server.Port(), 0, &status), 0) << Dump(status);
  }
  void TearDown() override {
    if (ctl.sessionId != nullptr) QZTermination(&ctl, &status);
    FreeQZStatusList(&status, 0);
    server.Stop();
  }
  SessionControlBlock *Session() { return qz::session::SessionBlockForTest(ctl.sessionId); }

  /* Server information (item 4) without a request header of the session:
   * reaches the transport directly. */
  int Bare(QZStatusList *st, QZULong32 code = 1, QZULong32 timeout = 120,
           QzStubFn stub = qzgetserverinfo_14) {
    uint32_t item = 4;
    return BareItems(st, &item, 1, code, timeout, stub);
  }
  /* The same asking for `count` items. */
  int BareItems(QZStatusList *st, uint32_t *items, uint32_t count, QZULong32 code = 1,
                QZULong32 timeout = 120, QzStubFn stub = qzgetserverinfo_14) {
    QzGetServerInfo12In request = {};
    request.control.done = 1;
    request.requestList.QzServerInfoRequestList_len = count;
    request.requestList.QzServerInfoRequestList_val = items;
    void *reply = nullptr;
    int ok = QZRPCCallServer(&ctl, stub, 0, 0, 0, timeout, kMsgTimeoutLong, code,
                             kQZCallTypeMain, nullptr, &request, &reply, st);
    if (ok) slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzGetServerInfo12Out), reply);
    return ok;
  }

  /* The same with the session's request header, as an API call makes it,
   * keeping the reply's cache id. */
  int Full(QZStatusList *st) {
    SessionCallGuard hold(Session());
    QzGetServerInfo12In request = {};
    uint32_t item = 4;
    request.requestList.QzServerInfoRequestList_len = 1;
    request.requestList.QzServerInfoRequestList_val = &item;
    if (QZLoadRPCControlStruct(&ctl, 1, kQZCallTypeMain, &request.control, st) >= 2) return 0;
    void *reply = nullptr;
    int ok = QZRPCCallServer(&ctl, qzgetserverinfo_14, 0, 0, 0, 120, kMsgTimeoutLong, 1,
                             kQZCallTypeMain, &request.control, &request, &reply, st);
    if (ok) {
      ctl.cacheId = static_cast<QzGetServerInfo12Out *>(reply)->control.cacheId;
      QZRPCSaveControlStruct(&ctl, 1);
      slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzGetServerInfo12Out), reply);
    }
    return ok;
  }

  standin::StandIn server;
  QZControlStruct ctl = {};
  QZStatusList status = {0, nullptr};
  GuidFiles guidFiles;
};

TEST_F(RemoteCall, SecondCallReusesTheConnectionAndCarriesTheCacheId) {
  Start();
  ASSERT_EQ(Full(&status), 1) << Dump(status);
  const int32_t firstReplyCacheId = ctl.cacheId;
  ASSERT_EQ(Full(&status), 1) << Dump(status);

  auto calls = Of(server.Trace(), kInfoProc);
  std::vector<standin::TraceEntry> mine;
  for (const auto &t : calls) {
    if (t.infoItems == std::vector<uint32_t>{4}) mine.push_back(t);
  }
  ASSERT_EQ(mine.size(), 2u);
  EXPECT_EQ(mine[1].connection, mine[0].connection);
  EXPECT_EQ(mine[1].cacheId, firstReplyCacheId);
  for (const auto &t : server.Trace()) {
    EXPECT_EQ(t.program, standin::kProgAlt) << "procedure " << t.procedure;
    EXPECT_EQ(t.version, 14u);
  }
  EXPECT_EQ(mine[0].user, "Demo");
  EXPECT_EQ(mine[0].clearPassword, "secret");
  EXPECT_EQ(mine[0].timeout, 120u);
  EXPECT_EQ(mine[0].props.count(2), 1u) << "the installation identifier travels";

  // A second user gets a connection record (and key exchange) of its own,
  // but no first contact: the server is known.
  server.ClearTrace();
  std::strcpy(ctl.user, "Other");
  ASSERT_EQ(Full(&status), 1) << Dump(status);
  auto trace = server.Trace();
  EXPECT_FALSE(Of(trace, 97).empty()) << "key exchange for the new connection";
  for (const auto &t : Of(trace, kInfoProc)) EXPECT_EQ(t.infoItems.size(), 1u);
  // Demo, Other, and the key exchange's placeholder user "x".
  std::vector<std::string> users;
  for (ConnectionStruct *c = Session()->connectionLists[1]; c != nullptr; c = c->next) {
    users.push_back(c->user);
  }
  EXPECT_EQ(users, (std::vector<std::string>{"Other", "x", "Demo"}));
}

// A call's first contact makes a connection and its key exchange; what the
// call had already put in its status list (a warning of its validation)
// stays there.
/* The header passwords of the server-information calls of item 4 that a
 * trace holds, as sent and as the stand-in read them. */
std::vector<standin::TraceEntry> InfoCalls(const std::vector<standin::TraceEntry> &trace) {
  std::vector<standin::TraceEntry> out;
  for (const auto &t : Of(trace, kInfoProc)) {
    if (t.infoItems == std::vector<uint32_t>{4}) out.push_back(t);
  }
  return out;
}

// The protected password of a session's call is made once and sent again
// while the password and the key stay the same; a new password or a new key
// gives a new one, which the server reads.
TEST_F(RemoteCall, ProtectedPasswordIsReusedUntilPasswordOrKeyChanges) {
  Start();
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Full(&status), 1) << Dump(status);
  auto first = InfoCalls(server.Trace());
  ASSERT_EQ(first.size(), 3u);
  ASSERT_EQ(first[0].password.size(), static_cast<size_t>(kProtectedMax));
  for (const auto &t : first) {
    EXPECT_EQ(t.password, first[0].password);
    EXPECT_EQ(t.clearPassword, "secret");
  }

  server.ClearTrace();
  std::strcpy(ctl.password, "changed");
  for (int i = 0; i < 2; ++i) ASSERT_EQ(Full(&status), 1) << Dump(status);
  auto changed = InfoCalls(server.Trace());
  ASSERT_EQ(changed.size(), 2u);
  EXPECT_NE(changed[0].password, first[0].password);
  EXPECT_EQ(changed[0].clearPassword, "changed");
  EXPECT_EQ(changed[1].password, changed[0].password);

  // Back to the first password: a form of it again, not the kept one of
  // "changed".
  server.ClearTrace();
  std::strcpy(ctl.password, "secret");
  ASSERT_EQ(Full(&status), 1) << Dump(status);
  auto back = InfoCalls(server.Trace());
  ASSERT_EQ(back.size(), 1u);
  EXPECT_NE(back[0].password, changed[0].password);
  EXPECT_EQ(back[0].clearPassword, "secret");

  // Another password key (the stand-in reads under the same settings).
  char dir[] = "/tmp/qzkeysXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string path = std::string(dir) + "/keys";
  FILE *f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("password-key = 00112233445566778899aabbccddeeff0102030405060708\n", f);
  std::fclose(f);
  chmod(path.c_str(), 0600);
  setenv("QZCRYPTOKEYFILE", path.c_str(), 1);
  qz::crypto::ReloadCryptoSettings();
  server.ClearTrace();
  const int rc = Full(&status);
  unsetenv("QZCRYPTOKEYFILE");
  qz::crypto::ReloadCryptoSettings();
  std::remove(path.c_str());
  rmdir(dir);
  ASSERT_EQ(rc, 1) << Dump(status);
  auto rekeyed = InfoCalls(server.Trace());
  ASSERT_EQ(rekeyed.size(), 1u);
  EXPECT_NE(rekeyed[0].password, back[0].password);
  EXPECT_EQ(rekeyed[0].clearPassword, "secret") << "read under the new key";
}

TEST_F(RemoteCall, KeyExchangeOfANewConnectionKeepsTheCallsEntries) {
  Start();
  QZAddErrorMessage(&status, QZ_MESSAGE_TYPE_WARNING, 54, "kept");
  ASSERT_TRUE(Full(&status)) << Dump(status);
  ASSERT_GE(status.numItems, 1u) << Dump(status);
  bool kept = false;
  for (QZULong32 i = 0; i < status.numItems; ++i)
    kept = kept || (status.statusList[i].messageNum == 54 &&
                    std::string(status.statusList[i].appendedText) == "kept");
  EXPECT_TRUE(kept) << Dump(status);
}

TEST_F(RemoteCall, EachServerCodeReachesItsProgramOverAHandleOfItsOwn) {
  Start();
  for (QZULong32 code : {0u, 1u, 2u, 0u}) ASSERT_EQ(Bare(&status, code), 1) << Dump(status);
  auto trace = Of(server.Trace(), kInfoProc);
  ASSERT_EQ(trace.size(), 4u);
  EXPECT_EQ(trace[0].program, standin::kProgMain);
  EXPECT_EQ(trace[1].program, standin::kProgAlt);
  EXPECT_EQ(trace[2].program, standin::kProgThird);
  EXPECT_EQ(trace[3].program, standin::kProgMain);
  EXPECT_EQ(trace[3].connection, trace[0].connection) << "the code-0 handle was kept";
}

TEST_F(RemoteCall, FallsBackToTheServersVersionAndStaysThere) {
  standin::Options options;
  options.highVersion = 12;
  Start(options);
  ASSERT_EQ(Full(&status), 1) << Dump(status);
  auto first = server.Trace();
  ASSERT_GE(first.size(), 3u);
  EXPECT_EQ(first[0].version, 14u);
  EXPECT_EQ(first[1].version, 13u);
  EXPECT_EQ(first[2].version, 12u);
  EXPECT_EQ(first[0].procedure, first[2].procedure) << "the same call, one version lower each time";
  for (size_t i = 2; i < first.size(); ++i) EXPECT_EQ(first[i].version, 12u);
  EXPECT_EQ(Session()->currentSocket->protocolVersion, 12u);

  server.ClearTrace();
  ASSERT_EQ(Full(&status), 1) << Dump(status);
  auto later = server.Trace();
  ASSERT_EQ(later.size(), 1u) << "no retries once the version is known";
  EXPECT_EQ(later[0].version, 12u);
  EXPECT_EQ(later[0].clearPassword, "secret") << "protected form from version 12";
}

TEST_F(RemoteCall, ServerRefusingEveryVersionGives90AndTheNextCallStartsAt14) {
  standin::Options options;
  options.lowVersion = 15;
  options.highVersion = 15;
  Start(options);
  EXPECT_EQ(Bare(&status), 0);
  EXPECT_TRUE(HasMessage(status, QZ_MSG_CONNECT_FAILED, kServer)) << Dump(status);
  auto trace = server.Trace();
  ASSERT_EQ(trace.size(), 8u);
  for (size_t i = 0; i < trace.size(); ++i) EXPECT_EQ(trace[i].version, 14u - i);
  EXPECT_EQ(Session()->currentSocket->protocolVersion, 14u);

  server.ClearTrace();
  FreeQZStatusList(&status, 0);
  EXPECT_EQ(Bare(&status), 0);
  ASSERT_FALSE(server.Trace().empty());
  EXPECT_EQ(server.Trace()[0].version, 14u);
}

/* A connection that cannot be had says why: a host that does not resolve
 * (on a fixed port, from the session or the environment, as through the
 * port mapper), and a private program the server does not serve, with its
 * number and the server's answer after the last version. */
TEST_F(RemoteCall, ConnectionFailuresNameTheirCause) {
  Start();
  struct Case {
    const char *server;
    bool fixedByEnvironment; /* QZTCPPORT instead of QZSetServerPort */
    QZULong32 program;
    const char *text;
  };
  const std::string port = std::to_string(server.Port());
  const std::string programText = std::string(kServer) + " (390650) : RPC: Program unavailable";
  const Case cases[] = {
      {"nosuchhost.invalid", false, 0, "nosuchhost.invalid : RPC: Unknown host"},
      {"127.0.0.1:5000", false, 0, "127.0.0.1:5000 : RPC: Unknown host"},
      {"nosuchhost.invalid", true, 0, "nosuchhost.invalid : RPC: Unknown host"},
      {kServer, false, 390650, programText.c_str()},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.server) + " program " + std::to_string(c.program));
    QZControlStruct control = {};
    QZStatusList st = {0, nullptr};
    /* The session reads the port of the environment when it starts. */
    if (c.fixedByEnvironment) setenv("QZTCPPORT", port.c_str(), 1);
    ASSERT_EQ(QZInitialization(&control, &st), 0) << Dump(st);
    unsetenv("QZTCPPORT");
    std::strcpy(control.user, "Demo");
    std::strcpy(control.password, "secret");
    std::strcpy(control.server, c.server);
    if (!c.fixedByEnvironment) {
      ASSERT_EQ(QZSetServerPort(&control, c.server, server.Port(), c.program, &st), 0) << Dump(st);
    }
    QZServerInfoRequestList request = {1, nullptr};
    QZULong32 item = 4;
    request.serverInfoRequestList = &item;
    QZServerInfoList info = {0, nullptr};
    EXPECT_EQ(QZGetServerInfo(&control, &request, &info, &st), 2);
    ASSERT_GE(st.numItems, 1u);
    const QZStatusStruct &last = st.statusList[st.numItems - 1];
    EXPECT_EQ(last.messageNum, QZ_MSG_CONNECT_FAILED) << Dump(st);
    EXPECT_STREQ(last.appendedText, c.text) << Dump(st);
    FreeQZServerInfoList(&info, 0);
    QZTermination(&control, &st);
    FreeQZStatusList(&st, 0);
  }
}

TEST_F(RemoteCall, VersionSevenServerEndsTheEncryptionQueryAtEightAndStaysAtSeven) {
  standin::Options options;
  options.highVersion = 7;
  Start(options);
  EXPECT_EQ(Bare(&status, 1, 120, qzgetencryptinfo_14), 0);
  EXPECT_TRUE(HasMessage(status, QZ_MSG_CALL_FAILED)) << Dump(status);
  auto trace = server.Trace();
  ASSERT_EQ(trace.size(), 7u) << "versions 14 down to 8, never 7";
  EXPECT_EQ(trace.back().version, 8u);
  EXPECT_EQ(Session()->currentSocket->protocolVersion, 7u);
}

TEST_F(RemoteCall, TimeOutReportsTheCallsMessageWithoutASecondSend) {
  Start();
  // One second on the handle against a reply after 2.5 s: the handle's
  // time-out, not the call primitive's fixed argument, decides. The text
  // names the time waited and the session's class of it, if any.
  struct Case {
    QZULong32 extraLong;
    const char *text;
  } cases[] = {{1, "127.0.0.1 (waited 1 s, the extra-long time-out)"}, {7200, "127.0.0.1 (waited 1 s)"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    Session()->extraLongTimeout = c.extraLong;
    server.ClearTrace();
    server.AddFault({kInfoProc, standin::FaultKind::Delay, 2500, 1});
    EXPECT_EQ(Bare(&status, 1, 1), 0);
    ASSERT_EQ(status.numItems, 1u) << Dump(status);
    EXPECT_EQ(status.statusList[0].messageNum, kMsgTimeoutLong);
    EXPECT_STREQ(status.statusList[0].appendedText, c.text);
    EXPECT_EQ(Of(server.Trace(), kInfoProc).size(), 1u) << "a time-out never reconnects";
    FreeQZStatusList(&status, 0);
    EXPECT_EQ(Bare(&status), 1) << Dump(status);
    FreeQZStatusList(&status, 0);
  }
}

TEST_F(RemoteCall, ReceiveErrorAfterTheWholeRequestWasSentIsNotSentAgain) {
  Start();
  // The server read the request and closed: it may have done the work, so
  // the call ends with 91 and the RPC text instead of a second send.
  server.AddFault({kInfoProc, standin::FaultKind::CloseBeforeReply, 0, 1});
  EXPECT_EQ(Bare(&status), 0);
  EXPECT_TRUE(HasMessage(status, QZ_MSG_CALL_FAILED, "RPC")) << Dump(status);
  EXPECT_EQ(Of(server.Trace(), kInfoProc).size(), 1u) << "the request was sent again";
  FreeQZStatusList(&status, 0);

  // The next call makes a new connection.
  server.ClearTrace();
  EXPECT_EQ(Bare(&status), 1) << Dump(status);
  EXPECT_EQ(Of(server.Trace(), kInfoProc).size(), 1u);
}

TEST_F(RemoteCall, RequestCutShortByAServerThatStopsReadingIsNotSentAgain) {
  Start();
  ASSERT_EQ(Bare(&status), 1) << Dump(status);
  server.ClearTrace();
  const int connections = server.Connections();
  // 32 MB, far more than the connection's buffers take in while nobody
  // reads: the send stops at the call's deadline (1 s) with part of the
  // request gone, which the server may have begun to take in.
  std::vector<uint32_t> items(8u << 20, 4);
  server.StopReading(true);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(BareItems(&status, items.data(), static_cast<uint32_t>(items.size()), 1, 1), 0);
  const auto took = std::chrono::steady_clock::now() - start;
  server.StopReading(false);
  EXPECT_TRUE(HasMessage(status, QZ_MSG_CALL_FAILED, "RPC")) << Dump(status);
  EXPECT_EQ(server.Connections(), connections) << "the request was sent again on a new connection";
  EXPECT_LT(took, std::chrono::seconds(60)) << "the call outlived its time-out by far";
  FreeQZStatusList(&status, 0);

  // The next call makes a new connection; the cut request never ran.
  EXPECT_EQ(Bare(&status), 1) << Dump(status);
  EXPECT_EQ(server.Connections(), connections + 1);
  for (const auto &t : Of(server.Trace(), kInfoProc)) EXPECT_EQ(t.infoItems.size(), 1u);
}

TEST_F(RemoteCall, CloseFromAnotherThreadEndsTheRunningCallWith154) {
  Start();
  ASSERT_EQ(Bare(&status), 1) << Dump(status);
  server.ClearTrace();
  server.AddFault({kInfoProc, standin::FaultKind::Delay, 1500, 1});
  QZStatusList callStatus = {0, nullptr};
  int callResult = -1;
  std::thread caller([&] { callResult = Bare(&callStatus); });
  for (int i = 0; i < 500 && Of(server.Trace(), kInfoProc).empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  QZStatusList closeStatus = {0, nullptr};
  EXPECT_EQ(QZCloseNetworkConnections(&ctl, &closeStatus), 0);
  caller.join();
  EXPECT_EQ(callResult, 0);
  EXPECT_TRUE(HasMessage(callStatus, QZ_MSG_NO_MEMORY)) << Dump(callStatus);
  EXPECT_EQ(Of(server.Trace(), kInfoProc).size(), 1u) << "no reconnect after a close";
  EXPECT_EQ(Session()->currentSocket->client, nullptr) << "the caller dropped the handle";
  FreeQZStatusList(&callStatus, 0);
  FreeQZStatusList(&closeStatus, 0);

  EXPECT_EQ(Bare(&status), 1) << Dump(status);
}

TEST_F(RemoteCall, RequestOverTheServersLimitIsRefusedUnsent) {
  Start();
  server.SetServerInfo(246, 16);
  EXPECT_EQ(Full(&status), 0);
  EXPECT_TRUE(HasMessage(status, QZ_MSG_REQUEST_TOO_LARGE)) << Dump(status);
  for (const auto &t : Of(server.Trace(), kInfoProc)) {
    EXPECT_NE(t.infoItems, std::vector<uint32_t>{4}) << "the refused request was not sent";
  }
}

TEST_F(RemoteCall, NativeAuthenticationTextTravelsOrStopsTheCall) {
  Start();
  struct Case {
    SessionNativeAuthSource source;
    int result;
  } cases[] = {
      {[](int, char **text) {
         static char token[] = "native-token";
         *text = token;
         return 0;
       },
       1},
      {[](int, char **text) {
         *text = nullptr;
         return 1;
       },
       0},
  };
  for (const Case &c : cases) {
    server.ClearTrace();
    FreeQZStatusList(&status, 0);
    Session()->nativeAuthSource = c.source;
    EXPECT_EQ(Full(&status), c.result) << Dump(status);
    std::vector<standin::TraceEntry> mine;
    for (const auto &t : Of(server.Trace(), kInfoProc)) {
      if (t.infoItems == std::vector<uint32_t>{4}) mine.push_back(t);
    }
    if (c.result == 1) {
      ASSERT_EQ(mine.size(), 1u);
      EXPECT_EQ(mine[0].props[0], "4:native-token");
      EXPECT_EQ(mine[0].props.count(2), 1u);
    } else {
      EXPECT_TRUE(HasMessage(status, QZ_MSG_NATIVE_AUTH_FAILED)) << Dump(status);
      EXPECT_TRUE(mine.empty()) << "the call is not sent";
    }
  }
  Session()->nativeAuthSource = nullptr;
}

TEST_F(RemoteCall, RejectedKeysRedoTheKeyExchangeOnceInACall) {
  Start();
  ASSERT_EQ(Full(&status), 1) << Dump(status);
  if (Session()->currentConnections[1]->encrypt != 1) GTEST_SKIP() << "connection is clear";
  struct Case {
    int rejections;
    int result;
  } cases[] = {{1, 1}, {2, 0}};
  for (const Case &c : cases) {
    server.ClearTrace();
    FreeQZStatusList(&status, 0);
    server.AddFault({kInfoProc, standin::FaultKind::AuthError, 2, c.rejections});
    EXPECT_EQ(Full(&status), c.result) << Dump(status);
    auto trace = server.Trace();
    EXPECT_EQ(Of(trace, 95).size(), 1u) << "one new key exchange per call";
    EXPECT_EQ(Of(trace, kInfoProc).size(), 2u);
    if (c.result == 0) {
      EXPECT_TRUE(HasMessage(status, QZ_MSG_KEY_EXCHANGE_FAILED)) << Dump(status);
    }
    server.ClearFaults();
  }
  // A server that forgot its keys (a restart) is met the same way.
  server.ForgetKeys();
  FreeQZStatusList(&status, 0);
  EXPECT_EQ(Full(&status), 1) << Dump(status);
}

/* AUTH_ERROR with reason 1 is not authenticated: anyone on the path can
 * send it. A connection holding agreed keys refuses the call instead of
 * sending it again in clear, and stays encrypted. */
TEST_F(RemoteCall, PeerDroppingEncryptionOnAKeyedConnectionIsRefused) {
  Start();
  ASSERT_EQ(Full(&status), 1) << Dump(status);
  ConnectionStruct *c = Session()->currentConnections[1];
  ASSERT_NE(c, nullptr);
  if (c->encrypt != 1) GTEST_SKIP() << "the stand-in's key exchange left the connection clear";
  server.ClearTrace();
  server.AddFault({kInfoProc, standin::FaultKind::AuthError, 1, 1});
  EXPECT_EQ(Full(&status), 0) << Dump(status);
  EXPECT_TRUE(HasMessage(status, QZ_MSG_CLEAR_TEXT_REFUSED, kServer)) << Dump(status);
  EXPECT_EQ(c->encrypt, 1);
  auto trace = Of(server.Trace(), kInfoProc);
  ASSERT_EQ(trace.size(), 1u) << "nothing went again in clear";
  EXPECT_NE(trace[0].procedure & kQzEnvelopeBit, 0u);
  FreeQZStatusList(&status, 0);
  ASSERT_EQ(Full(&status), 1) << Dump(status);
  trace = Of(server.Trace(), kInfoProc);
  ASSERT_EQ(trace.size(), 2u);
  EXPECT_NE(trace[1].procedure & kQzEnvelopeBit, 0u);
}

TEST_F(RemoteCall, SessionRefusingClearTextFailsOnTheDowngrade) {
  Start();
  ASSERT_EQ(Full(&status), 1) << Dump(status);
  if (Session()->currentConnections[1]->encrypt != 1) GTEST_SKIP() << "connection is clear";
  SetSessionRequireEncryption(Session(), 1);
  server.ClearTrace();
  server.AddFault({kInfoProc, standin::FaultKind::AuthError, 1, 1});
  EXPECT_EQ(Full(&status), 0);
  EXPECT_TRUE(HasMessage(status, QZ_MSG_CLEAR_TEXT_REFUSED)) << Dump(status);
  EXPECT_EQ(Of(server.Trace(), kInfoProc).size(), 1u);
}

TEST_F(RemoteCall, SetServerPortChecksProgramThenPortAndKeepsOrDropsHandles) {
  standin::Options options;
  options.programs.push_back(390680);
  Start(options);
  struct Case {
    int port;
    int program;
    int result;
    QZLong32 message;
    const char *text;
  } cases[] = {
      {2020, 390675, 2, 8201, "390675"},  {65536, 390680, 2, 8202, "65536"}, {-1, 0, 2, 8202, "-1"},
      {70000, 390670, 2, 8201, "390670"}, {2020, 390680, 0, 0, nullptr},     {0, 0, 0, 0, nullptr},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(QZSetServerPort(&ctl, "other", c.port, c.program, &status), c.result) << c.port;
    if (c.message != 0) {
      EXPECT_TRUE(HasMessage(status, c.message, c.text)) << Dump(status);
    }
  }

  ASSERT_EQ(Bare(&status), 1) << Dump(status);
  ServerSocket *socket = Session()->currentSocket;
  ASSERT_NE(socket->client, nullptr);
  RpcClient *before = socket->client;
  uint32_t limit = 0;
  ASSERT_TRUE(ClntControl(before, CLGET_REPLY_LIMIT, &limit));
  EXPECT_EQ(limit, 0x7fffffffu)
      << "every handle bounds its replies; without an attachment maximum from the server, by "
         "the kit's own write limit";
  EXPECT_EQ(QZSetServerPort(&ctl, kServer, server.Port(), 0, &status), 0);
  EXPECT_EQ(socket->client, before) << "same port and program keep the handle";
  EXPECT_EQ(QZSetServerPort(&ctl, kServer, server.Port(), 390680, &status), 0);
  EXPECT_EQ(socket->client, nullptr);
  ASSERT_EQ(Bare(&status), 1) << Dump(status);
  EXPECT_EQ(Of(server.Trace(), kInfoProc).back().program, 390680u)
      << "the program selects the queue";
}

TEST_F(RemoteCall, CallsOfOneSessionWaitForTheSessionsCallLock) {
  Start();
  ASSERT_EQ(Bare(&status), 1) << Dump(status);
  server.ClearTrace();
  QZStatusList other = {0, nullptr};
  int otherResult = -1;
  std::thread caller;
  {
    // An API call holds the lock until it has read its reply: a call of the
    // same session on another thread does not reach the server meanwhile.
    SessionCallGuard hold(Session());
    caller = std::thread([&] { otherResult = Bare(&other); });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(server.Trace().empty());
    EXPECT_EQ(otherResult, -1);
  }
  caller.join();
  EXPECT_EQ(otherResult, 1) << Dump(other);
  EXPECT_EQ(Of(server.Trace(), kInfoProc).size(), 1u);
  FreeQZStatusList(&other, 0);
}

/* Sessions on their own threads share nothing but the stand-in. */
TEST(RemoteSessions, ManySessionsOnTheirOwnThreadsCallWithoutError) {
  GuidFiles guidFiles;
  standin::StandIn server;
  ASSERT_TRUE(server.Start());
  constexpr int kThreads = 8;
  constexpr int kCalls = 100;
  std::vector<int> failures(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      QZControlStruct ctl = {};
      QZStatusList status = {0, nullptr};
      if (QZInitialization(&ctl, &status) != 0) {
        failures[t] = kCalls;
        FreeQZStatusList(&status, 0);
        return;
      }
      std::snprintf(ctl.user, sizeof ctl.user, "user%d", t);
      std::strcpy(ctl.server, kServer);
      QZSetServerPort(&ctl, kServer, server.Port(), 0, &status);
      for (int i = 0; i < kCalls; ++i) {
        QzGetServerInfo12In request = {};
        uint32_t item = 4;
        request.requestList = {1, &item};
        void *reply = nullptr;
        SessionCallGuard hold(qz::session::SessionBlockForTest(ctl.sessionId));
        if (QZLoadRPCControlStruct(&ctl, 1, kQZCallTypeMain, &request.control, &status) >= 2 ||
            !QZRPCCallServer(&ctl, qzgetserverinfo_14, 0, 0, 0, 120, kMsgTimeoutLong, 1,
                             kQZCallTypeMain, &request.control, &request, &reply, &status)) {
          ++failures[t];
        } else {
          ctl.cacheId = static_cast<QzGetServerInfo12Out *>(reply)->control.cacheId;
          QZRPCSaveControlStruct(&ctl, 1);
          slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzGetServerInfo12Out), reply);
        }
        FreeQZStatusList(&status, 0);
      }
      QZTermination(&ctl, &status);
      FreeQZStatusList(&status, 0);
    });
  }
  for (auto &t : threads) t.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(failures[t], 0) << "thread " << t;
  server.Stop();
}

/* A connection of `ctl`'s session to the server "known" at `version`, as a
 * call that went before would have left it, with the server's record; the
 * test frees it with ForgetKnownConnection before the session ends. */
ConnectionStruct *AddKnownConnection(QZControlStruct *ctl, QZULong32 version,
                                     const char *password) {
  std::strcpy(ctl->user, "Demo");
  std::strcpy(ctl->password, password);
  std::strcpy(ctl->server, "known");
  auto *session = qz::session::SessionBlockForTest(ctl->sessionId);
  auto *c = static_cast<ConnectionStruct *>(std::calloc(1, sizeof(ConnectionStruct)));
  std::strcpy(c->user, "Demo");
  std::strcpy(c->password, password);
  std::strcpy(c->server, "known");
  c->protocolVersion = version;
  session->connectionLists[1] = c;
  auto *id = static_cast<ServerIdStruct *>(std::calloc(1, sizeof(ServerIdStruct)));
  std::strcpy(id->server, "known");
  session->serverIds = id;
  return c;
}

/* The records were made here: no release call to a server that is not
 * there. */
void ForgetKnownConnection(QZControlStruct *ctl, ConnectionStruct *c) {
  auto *session = qz::session::SessionBlockForTest(ctl->sessionId);
  session->connectionLists[1] = session->currentConnections[1] = nullptr;
  std::free(c);
}

/* The header of a known connection, without any call: the password form
 * follows the connection's protocol version. */
TEST(RemoteHeader, PasswordIsProtectedFrom12AndScrambledBelow) {
  for (QZULong32 version : {14u, 12u, 11u, 7u}) {
    QZControlStruct ctl = {};
    QZStatusList status = {0, nullptr};
    ASSERT_EQ(QZInitialization(&ctl, &status), 0);
    ConnectionStruct *c = AddKnownConnection(&ctl, version, "secret");
    c->cacheId = 77;

    QzControlStruct12 wire = {};
    ASSERT_EQ(QZLoadRPCControlStruct(&ctl, 1, kQZCallTypeMain, &wire, &status), 0);
    EXPECT_EQ(wire.cacheId, 77);
    EXPECT_STREQ(wire.user, "Demo");
    ASSERT_NE(wire.password, nullptr);
    char form[kProtectedMax + 1] = {};
    std::strncpy(form, wire.password, kProtectedMax);
    if (version >= 12) {
      EXPECT_EQ(std::strlen(form), static_cast<size_t>(kProtectedMax)) << version;
      QZBufStruct key = {0, nullptr};
      ASSERT_EQ(BuildCryptoKey(CryptoKeyId::kPasswordKey, &key), 0);
      EXPECT_EQ(DecryptCharPasswordEx(&key, form), 0);
      FreeCryptoKey(&key);
    } else {
      EXPECT_EQ(std::strlen(form), static_cast<size_t>(kPasswordMax)) << version;
      DecryptPassword(static_cast<int>(wire.operationTime), form);
    }
    EXPECT_STREQ(form, "secret") << version;
    // The authentication text: length, string, client address.
    std::string auth(reinterpret_cast<char *>(wire.authString.bytes_val),
                     wire.authString.bytes_len);
    EXPECT_EQ(auth.compare(0, 3, "0::"), 0) << auth;
    EXPECT_EQ(auth.back(), '\0');
    FreeCtrlStruct12Allocations(&wire);
    ForgetKnownConnection(&ctl, c);
    QZTermination(&ctl, &status);
    FreeQZStatusList(&status, 0);
  }
}

int NoRandomBytes(unsigned char *, QZULong32) { return 0; }

bool AllZero(const void *bytes, size_t size) {
  const auto *b = static_cast<const unsigned char *>(bytes);
  for (size_t i = 0; i < size; ++i) {
    if (b[i] != 0) return false;
  }
  return true;
}

/* The kept protected password of a known connection: a protection that
 * fails sends no password and keeps nothing, and the next one that works is
 * of the password now given; the wipe leaves no byte of it. */
TEST(RemoteHeader, FailedProtectionKeepsNoFormAndTheWipeLeavesNothing) {
  QZControlStruct ctl = {};
  QZStatusList status = {0, nullptr};
  ASSERT_EQ(QZInitialization(&ctl, &status), 0);
  ConnectionStruct *c = AddKnownConnection(&ctl, 14, "secret");
  auto *session = qz::session::SessionBlockForTest(ctl.sessionId);
  QZBufStruct key = {0, nullptr};
  ASSERT_EQ(BuildCryptoKey(CryptoKeyId::kPasswordKey, &key), 0);
  auto header = [&](const char *password) {
    std::strcpy(ctl.password, password);
    std::strcpy(c->password, password);
    QzControlStruct12 wire = {};
    EXPECT_EQ(QZLoadRPCControlStruct(&ctl, 1, kQZCallTypeMain, &wire, &status), 0);
    std::string sent = wire.password != nullptr ? wire.password : "(none)";
    FreeCtrlStruct12Allocations(&wire);
    return sent;
  };
  auto open = [&](const std::string &sent) {
    char form[kProtectedMax + 1] = {};
    std::strncpy(form, sent.c_str(), kProtectedMax);
    return DecryptCharPasswordEx(&key, form) == 0 ? std::string(form) : std::string("(unread)");
  };

  const std::string kept = header("secret");
  EXPECT_EQ(open(kept), "secret");
  EXPECT_EQ(header("secret"), kept);
  EXPECT_TRUE(session->keptPasswordForm.set);

  qz::crypto::SetRandomSourceForTest(NoRandomBytes);
  EXPECT_EQ(header("other"), "");
  EXPECT_TRUE(AllZero(&session->keptPasswordForm, sizeof session->keptPasswordForm));
  qz::crypto::SetRandomSourceForTest(nullptr);
  EXPECT_EQ(open(header("other")), "other");
  const std::string again = header("secret");
  EXPECT_NE(again, kept);
  EXPECT_EQ(open(again), "secret");

  // What termination runs on the block before it goes.
  qz::session::ForgetKeptPasswordForm(session);
  EXPECT_TRUE(AllZero(&session->keptPasswordForm, sizeof session->keptPasswordForm));
  EXPECT_EQ(open(header("secret")), "secret");

  FreeCryptoKey(&key);
  ForgetKnownConnection(&ctl, c);
  QZTermination(&ctl, &status);
  FreeQZStatusList(&status, 0);
}

/* The authentication text: the string's length in decimal, the string (at
 * most its size) and the client's address, each after a colon. */
TEST(RemoteHeader, AuthenticationTextCarriesLengthStringAndAddress) {
  QZControlStruct ctl = {};
  QZStatusList status = {0, nullptr};
  ASSERT_EQ(QZInitialization(&ctl, &status), 0);
  auto *session = qz::session::SessionBlockForTest(ctl.sessionId);
  std::strcpy(session->clientIPText, "10.1.2.3");
  const std::string longest(QZ_MAX_AUTH_SIZE, 'x');
  const struct {
    std::string string;
    std::string text;
  } cases[] = {
      {"", "0::10.1.2.3"},
      {"domain", "6:domain:10.1.2.3"},
      {std::string(10, 'a'), "10:aaaaaaaaaa:10.1.2.3"},
      {longest, "2047:" + longest + ":10.1.2.3"},
  };
  for (const auto &c : cases) {
    std::memcpy(ctl.authString, c.string.c_str(), c.string.size() + 1);
    LoadClientIPIntoAuth(&ctl, &status);
    EXPECT_EQ(std::string(session->authBuffer), c.text) << c.string.size();
  }
  std::memset(session->clientIPText, 'z', sizeof session->clientIPText);
  session->clientIPText[sizeof session->clientIPText - 1] = '\0';
  std::strcpy(ctl.authString, "s");
  LoadClientIPIntoAuth(&ctl, &status);
  EXPECT_EQ(std::string(session->authBuffer),
            "1:s:" + std::string(sizeof session->clientIPText - 1, 'z'));
  QZTermination(&ctl, &status);
  FreeQZStatusList(&status, 0);
}

/* An empty locale is taken from LANG, English variants counting as none. */
TEST(RemoteHeader, EmptyLocaleComesFromLangWithoutEnglish) {
  const char *saved = std::getenv("LANG");
  std::string keep = saved != nullptr ? saved : "";
  struct Case {
    const char *lang;
    const char *locale;
  } cases[] = {{"en_US.UTF-8", ""}, {"C", ""}, {"ENU", ""}, {"de_DE", "de_DE"},
               {"fr_FR.ISO8859-1-and-more", "fr_FR.ISO8859-1-"}};
  for (const Case &c : cases) {
    setenv("LANG", c.lang, 1);
    QZControlStruct ctl = {};
    QZStatusList status = {0, nullptr};
    ASSERT_EQ(QZInitialization(&ctl, &status), 0);
    std::strcpy(ctl.user, "Demo");
    std::strcpy(ctl.server, "known");
    auto *session = qz::session::SessionBlockForTest(ctl.sessionId);
    ConnectionStruct conn = {};
    std::strcpy(conn.user, "Demo");
    std::strcpy(conn.server, "known");
    conn.protocolVersion = 14;
    session->connectionLists[1] = &conn;
    ServerIdStruct id = {};
    std::strcpy(id.server, "known");
    session->serverIds = &id;
    QzControlStruct12 wire = {};
    EXPECT_EQ(QZLoadRPCControlStruct(&ctl, 1, kQZCallTypeMain, &wire, &status), 0);
    EXPECT_STREQ(ctl.localeInfo.locale, c.locale) << c.lang;
    if (c.locale[0] == '\0') {
      EXPECT_EQ(wire.localeInfo.locale, nullptr) << "an empty text is absent";
    }
    session->connectionLists[1] = session->currentConnections[1] = nullptr;
    session->serverIds = session->currentServerId = nullptr;
    QZTermination(&ctl, &status);
    FreeQZStatusList(&status, 0);
  }
  if (saved != nullptr) {
    setenv("LANG", keep.c_str(), 1);
  } else {
    unsetenv("LANG");
  }
}

/* After a reply: the cache id goes to the connection it belongs to, to the
 * queue slot of a server-code-2 call, and to an active impersonation. */
TEST(RemoteHeader, SavedCacheIdReachesConnectionQueueSlotAndImpersonation) {
  QZControlStruct ctl = {};
  QZStatusList status = {0, nullptr};
  ASSERT_EQ(QZInitialization(&ctl, &status), 0);
  std::strcpy(ctl.user, "Demo");
  std::strcpy(ctl.server, "known");
  auto *session = qz::session::SessionBlockForTest(ctl.sessionId);
  ConnectionStruct conns[2] = {};
  for (int code : {1, 2}) {
    ConnectionStruct &c = conns[code - 1];
    std::strcpy(c.user, "Demo");
    std::strcpy(c.server, "known");
    for (QZLong32 &slot : c.queueSlots) slot = -1;
    session->connectionLists[code] = &c;
  }
  struct Case {
    QZULong32 code;
    QZULong32 queueProgram;
    int slot;  // -1: not a queue call
  } cases[] = {{1, 0, -1}, {2, 0, 35}, {2, 390640, 5}, {2, kQZAdminProgram, 35}};
  QZLong32 id = 500;
  for (const Case &c : cases) {
    ctl.cacheId = ++id;
    session->queueCallProgram = c.queueProgram;
    QZRPCSaveControlStruct(&ctl, c.code);
    EXPECT_EQ(conns[c.code - 1].cacheId, id);
    EXPECT_EQ(session->currentConnections[c.code], &conns[c.code - 1]);
    if (c.slot >= 0) {
      EXPECT_EQ(conns[1].queueSlots[c.slot], id) << c.queueProgram;
      EXPECT_EQ(session->queueCallProgram, 0u);
    }
  }

  ImpersonatedUserStruct *imp = CreateImpersonatedUserForServer(&ctl, &status);
  ASSERT_NE(imp, nullptr);
  std::strcpy(imp->impersonatedUser, "Boss");
  ctl.cacheId = 900;
  QZRPCSaveControlStruct(&ctl, 1);
  EXPECT_EQ(imp->impersonationCacheId, 900);
  EXPECT_EQ(imp->savedCacheId, 900);
  ctl.cacheId = 901;
  QZRPCSaveControlStruct(&ctl, 1);
  EXPECT_EQ(imp->impersonationCacheId, 900) << "the record belongs to cache id 900 only";
  DeleteImpersonatedUserStruct(&ctl, imp);
  EXPECT_EQ(session->impersonatedUsers, nullptr);
  // A record still there when the session ends goes with the session.
  ASSERT_NE(CreateImpersonatedUserForServer(&ctl, &status), nullptr);

  for (int code : {1, 2})
    session->connectionLists[code] = session->currentConnections[code] = nullptr;
  QZTermination(&ctl, &status);
  FreeQZStatusList(&status, 0);
}

TEST(RemoteHeader, CopiedHeaderOwnsItsTextsAndProperties) {
  char user[] = "Demo";
  char locale[] = "de_DE";
  unsigned char auth[] = "4:abcd:";
  QzPropStruct prop = {};
  prop.prop = 2;
  prop.value.dataType = 4;
  char guid[] = "guid-text";
  prop.value.QzValueStruct_u.charVal = guid;
  QzControlStruct12 source = {};
  source.cacheId = 9;
  source.user = user;
  source.localeInfo.locale = locale;
  source.authString = {7, sizeof auth, auth};
  source.reservedPropList = {1, &prop};

  QzControlStruct12 copy = {};
  ASSERT_EQ(QzCopyControlStruct12(&copy, &source), 0);
  EXPECT_NE(copy.user, source.user);
  EXPECT_STREQ(copy.user, "Demo");
  EXPECT_STREQ(copy.localeInfo.locale, "de_DE");
  EXPECT_EQ(copy.password, nullptr);
  ASSERT_EQ(copy.reservedPropList.QzPropList_len, 1u);
  EXPECT_NE(copy.reservedPropList.QzPropList_val[0].value.QzValueStruct_u.charVal, guid);
  EXPECT_EQ(std::memcmp(copy.authString.bytes_val, auth, sizeof auth), 0);
  FreeQzControlStruct12(&copy, 0);
  EXPECT_EQ(copy.user, nullptr);
  EXPECT_EQ(copy.authString.bytes_len, 0u);
  EXPECT_STREQ(source.user, "Demo") << "the source is untouched";

  // The replies of the user and group calls have no control part.
  QzStatusList6 statusReply = {0, nullptr};
  statusReply.QzStatusList6_len = 0;
  CleanControlStruct12(qzcreateuser_14, &statusReply);
  CleanLocaleInfo11(qzcreateuser_11, &statusReply);
  EXPECT_EQ(statusReply.QzStatusList6_len, 0u);

  QzPropList none = {0, nullptr};
  EXPECT_EQ(CopyQzPropList(nullptr, &none), 233);
  prop.value.dataType = 11;  // an attachment is no property value
  QzPropList out = {};
  EXPECT_EQ(CopyQzPropList(&out, &source.reservedPropList), 233);
  EXPECT_EQ(out.QzPropList_val, nullptr);
}

// A header's property list holds values of any kind: each family (texts,
// scalars, blocks behind a pointer, a currency with its own list) is copied
// and released whole (ASan and LSan see a double or a missed free).
TEST(RemoteHeader, PropertyListOfEveryKindIsReleasedWhole) {
  unsigned char bytes[] = {1, 2, 3, 4, 5};
  QzByteList byteList = {1, sizeof bytes, bytes};
  QzCoordStruct points[] = {{1, 2}, {3, 4}};
  QzCoordList coords = {2, points};
  char amount[] = "12.50", note[] = "a diary", decimal[] = "3.25", text[] = "guid-text";
  QzFuncCurrencyStruct parts[] = {{amount, {'U', 'S', 'D', 0}}};
  QzCurrencyStruct currency = {amount, {'E', 'U', 'R', 0}, 7, {1, parts}};
  QzPropStruct props[8] = {};
  const uint32_t kinds[] = {4, 5, 10, 2, 3, 9, 41, 12};
  for (int i = 0; i < 8; ++i) {
    props[i].prop = static_cast<QZULong32>(i);
    props[i].value.dataType = kinds[i];
  }
  props[0].value.QzValueStruct_u.charVal = text;
  props[1].value.QzValueStruct_u.diaryVal = note;
  props[2].value.QzValueStruct_u.decimalVal = decimal;
  props[3].value.QzValueStruct_u.intVal = -5;
  props[4].value.QzValueStruct_u.realVal = 2.5;
  props[5].value.QzValueStruct_u.byteListVal = &byteList;
  props[6].value.QzValueStruct_u.coordListVal = &coords;
  props[7].value.QzValueStruct_u.currencyVal = &currency;
  QzControlStruct12 source = {};
  source.reservedPropList = {8, props};
  QzControlStruct12 copy = {};
  ASSERT_EQ(QzCopyControlStruct12(&copy, &source), 0);
  ASSERT_EQ(copy.reservedPropList.QzPropList_len, 8u);
  EXPECT_STREQ(copy.reservedPropList.QzPropList_val[1].value.QzValueStruct_u.diaryVal, "a diary");
  EXPECT_EQ(copy.reservedPropList.QzPropList_val[5].value.QzValueStruct_u.byteListVal->bytes_len, 5u);
  EXPECT_STREQ(copy.reservedPropList.QzPropList_val[7].value.QzValueStruct_u.currencyVal->value, "12.50");
  FreeQzControlStruct12(&copy, 0);
  EXPECT_EQ(copy.reservedPropList.QzPropList_val, nullptr);
  EXPECT_EQ(copy.reservedPropList.QzPropList_len, 0u);
}

// A decoded reply's control part is released member by member: every text,
// the authentication bytes and the reserved properties go, the scalars stay,
// and the rest of the reply is left whole for its own release (ASan and LSan
// see a double or a missed free).
template <class Out>
void CleanDecodedReply(XdrProc proc, QzStubFn stub, void (*clean)(QzStubFn, void *),
                       void (*fillNames)(Out *), bool (*namesCleared)(const Out &)) {
  wiretest::TestSession session;  // the text routines read the current session
  char guid[] = "guid-text";
  QzPropStruct prop = {};
  prop.prop = 2;
  prop.value.dataType = 4;
  prop.value.QzValueStruct_u.charVal = guid;
  unsigned char auth[] = "4:abcd:";
  char locale[] = "de_DE", charSet[] = "UTF-8", zone[] = "CET", date[] = "d", time[] = "t",
       separators[] = ",.";
  char note[] = "a note";
  QzStatusStruct6 entry = {2, 77, note, nullptr};
  Out source = {};
  fillNames(&source);
  source.control.cacheId = 9;
  source.control.authString = {7, sizeof auth, auth};
  source.control.localeInfo = {locale, charSet, zone, date, time, separators};
  source.control.reservedPropList = {1, &prop};
  source.status = {1, &entry};
  std::vector<char> bytes(4096);
  XdrStream x;
  slxdrmem_create(nullptr, &x, bytes.data(), static_cast<uint32_t>(bytes.size()), XDR_ENCODE);
  ASSERT_TRUE(proc(&x, &source));
  Out reply = {};
  slxdrmem_create(nullptr, &x, bytes.data(), static_cast<uint32_t>(bytes.size()), XDR_DECODE);
  ASSERT_TRUE(proc(&x, &reply));
  ASSERT_NE(reply.control.localeInfo.separators, nullptr);

  clean(stub, &reply);
  const QzLocalizationInfo &l = reply.control.localeInfo;
  for (const char *text : {l.locale, l.charSet, l.timeZone, l.customDateFormat,
                           l.customTimeFormat, l.separators}) {
    EXPECT_EQ(text, nullptr);
  }
  EXPECT_EQ(reply.control.authString.bytes_val, nullptr);
  EXPECT_EQ(reply.control.authString.bytes_len, 0u);
  EXPECT_EQ(reply.control.reservedPropList.QzPropList_val, nullptr);
  EXPECT_EQ(reply.control.reservedPropList.QzPropList_len, 0u);
  EXPECT_TRUE(namesCleared(reply));
  EXPECT_EQ(reply.control.cacheId, 9);
  ASSERT_EQ(reply.status.QzStatusList6_len, 1u);
  EXPECT_STREQ(reply.status.QzStatusList6_val[0].messageText, "a note");
  slxdr_free(nullptr, proc, &reply);
}

TEST(RemoteReply, CleaningTheControlPartFreesItsMembersAndKeepsTheRest) {
  CleanDecodedReply<QzGetServerInfo12Out>(
      reinterpret_cast<XdrProc>(xdr_QzGetServerInfo12Out), qzgetserverinfo_14,
      CleanControlStruct12, [](QzGetServerInfo12Out *out) {
        static char user[] = "Demo", password[] = "protected", impersonation[] = "Other";
        out->control.user = user;
        out->control.password = password;
        out->control.impersonation = impersonation;
      },
      [](const QzGetServerInfo12Out &out) {
        return out.control.user == nullptr && out.control.password == nullptr &&
               out.control.impersonation == nullptr;
      });
  CleanDecodedReply<QzGetServerInfo11Out>(
      reinterpret_cast<XdrProc>(xdr_QzGetServerInfo11Out), qzgetserverinfo_11,
      CleanLocaleInfo11, [](QzGetServerInfo11Out *out) {
        std::strcpy(out->control.user, "Demo");
        std::strcpy(out->control.impersonation, "Other");
      },
      [](const QzGetServerInfo11Out &out) {
        return std::strcmp(out.control.user, "Demo") == 0;  // kept inline
      });
}

}  // namespace
