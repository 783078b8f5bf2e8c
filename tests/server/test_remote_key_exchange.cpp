/*
 * The key exchange end to end: a session of the kit against the loopback
 * stand-in, reached through a relay that records every byte. The server's
 * policy decides between clear and enveloped calls; a wrong proof of the
 * session id is retried once; a server that lost its keys is answered with a
 * new exchange; the clear-text setting refuses every downgrade; secrets
 * reach neither the wire in clear nor the call logs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/qz_messages.h"
#include "crypto/crypto_trace.h"
#include "crypto/encrypt_provider.h"
#include "qzapi_calls.h"
#include "qzapi_session.h"
#include "qzapi_status.h"
#include "session/remote/remote_call.h"
#include "session/session_records.h"
#include "standin.h"
#include "standin_relay.h"

using qz::crypto::ResetCryptoTrace;

using standin::FaultKind;
using standin::StandIn;
using standin::TraceEntry;

namespace {

constexpr char kUser[] = "Marguerite";
constexpr char kPassword[] = "Pw-7d1f-Secret";

// The messages keep their list order, so a test can compare a whole list at once and notice an
// extra message as well as a missing one.
std::vector<int32_t> Numbers(const QZStatusList &status) {
  std::vector<int32_t> numbers;
  for (QZULong32 i = 0; i < status.numItems; ++i) numbers.push_back(status.statusList[i].messageNum);
  return numbers;
}

/* A stand-in behind a recording relay, and a session of the kit that
 * reaches it through the relay's port. */
class Rig {
 public:
  explicit Rig(const standin::Options &options = standin::Options()) {
    ok_ = server.Start(options) && relay.Start(server.Port());
    // The environment belongs to the whole process, so two rigs alive together would both follow
    // the port set last. A test that needs a second rig ends the first one's scope before building
    // it.
    setenv("QZTCPPORT", std::to_string(relay.Port()).c_str(), 1);
    std::strcpy(ctl.user, kUser);
    std::strcpy(ctl.password, kPassword);
    std::strcpy(ctl.server, "127.0.0.1");
  }
  ~Rig() {
    FreeQZStatusList(&status, 0);
    if (ctl.sessionId != nullptr) QZTermination(&ctl, &status);
    FreeQZStatusList(&status, 0);
    unsetenv("QZTCPPORT");
    relay.Stop();
    server.Stop();
  }
  // A copy would end the same session and stop the same servers a second time in its destructor.
  Rig(const Rig &) = delete;
  Rig &operator=(const Rig &) = delete;

  /* Starts the session (with call logs when names are given). */
  bool Open(const char *cmdLog = nullptr, const char *resLog = nullptr) {
    if (!ok_) return false;
    if (QZInitialization(&ctl, &status) != 0) return false;
    // Without a command log name the session counts as open here and no recording is started.
    return cmdLog == nullptr || QZStartRecording(&ctl, cmdLog, resLog, &status) == 0;
  }
  /* One server-information call (the server's version); its result. */
  int Info() {
    // Emptying the list first means that status holds the messages of the latest call alone, which
    // is what Has, First and Numbers then look at. A pointer into the list is therefore stale
    // after the next Info.
    FreeQZStatusList(&status, 0);
    QZULong32 item = 4;
    QZServerInfoRequestList request = {1, &item};
    QZServerInfoList info = {0, nullptr};
    int rc = QZGetServerInfo(&ctl, &request, &info, &status);
    FreeQZServerInfoList(&info, 0);
    return rc;
  }
  SessionControlBlock *Session() { return qz::session::SessionBlockForTest(ctl.sessionId); }
  std::vector<uint32_t> Procedures() {
    std::vector<uint32_t> procedures;
    for (const TraceEntry &t : server.Trace()) procedures.push_back(t.procedure);
    return procedures;
  }
  // The number is compared whole, envelope bit included: Count(36) finds calls in clear, Count(36
  // | 0x8000u) the enveloped ones. A test that wants both has to add them.
  size_t Count(uint32_t procedure) {
    size_t n = 0;
    for (uint32_t p : Procedures()) n += p == procedure ? 1 : 0;
    return n;
  }
  bool Has(int32_t number) {
    std::vector<int32_t> numbers = Numbers(status);
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
  }
  // An empty list gives 0, so this can be streamed into any failure text without a check.
  int32_t First() { return status.numItems > 0 ? status.statusList[0].messageNum : 0; }

  StandIn server;
  standintest::Relay relay;
  QZControlStruct ctl = {};
  QZStatusList status = {0, nullptr};

 private:
  bool ok_ = false;
};

class RemoteKeyExchange : public ::testing::Test {
 protected:
  void SetUp() override {
    // A value left in the caller's environment would turn the clear cases of these tests into
    // refusals.
    unsetenv("QZREQUIREENCRYPTION");
    LoadEncryptionStaticFunctions();
  }
  // Runs after a failed ASSERT too, so the setting made inside
  // ClearTextSettingRefusesEveryDowngrade cannot reach the next test.
  void TearDown() override { unsetenv("QZREQUIREENCRYPTION"); }
};

TEST_F(RemoteKeyExchange, PolicyDecidesBetweenClearAndEnveloped) {
  struct Case {
    int policy;
    bool enveloped;
  } cases[] = {{1, true}, {0, true}, {2, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE("policy " + std::to_string(c.policy));
    Rig rig;
    rig.server.SetEncryptionPolicy(c.policy);
    ASSERT_TRUE(rig.Open());
    ASSERT_EQ(rig.Info(), 0) << rig.First();
    // The second call shows that agreed keys are reused: the count of begin requests checked below
    // is still 2 after both calls, not 4.
    ASSERT_EQ(rig.Info(), 0) << rig.First();
    for (const TraceEntry &t : rig.server.Trace()) {
      // Clearing the envelope bit gives the plain procedure number: 0x8024 becomes 0x24, which is
      // 36.
      uint32_t p = t.procedure & ~0x8000u;
      bool exchange = p == 95 || p == 96 || p == 97;
      // The three procedures of the exchange travel without the envelope bit under every policy,
      // since they are what establishes the keys.
      EXPECT_EQ((t.procedure & 0x8000u) != 0, c.enveloped && !exchange) << "procedure " << p;
      if (p == 95) {
        EXPECT_EQ(t.user, "x") << "the begin request names the placeholder user";
        EXPECT_EQ(t.clearPassword, "") << "with an empty password";
      }
      if (t.user == kUser) EXPECT_EQ(t.clearPassword, kPassword);
    }
    EXPECT_EQ(rig.Count(95), c.enveloped ? 2u : 0u) << "one exchange for \"x\", one for the user";
    std::string wire = rig.relay.Bytes();
    EXPECT_EQ(wire.find(kPassword), std::string::npos);
    EXPECT_EQ(wire.find(kUser) == std::string::npos, c.enveloped)
        << "the user name travels in clear exactly when the calls do";
  }
}

TEST_F(RemoteKeyExchange, WrongProofIsRetriedOnceThenFails) {
  {
    Rig rig;
    rig.server.SetEncryptionPolicy(1);
    // The last number is how many times the fault strikes. One wrong proof is used up by the first
    // attempt, so the retry gets a true one.
    rig.server.AddFault({96, FaultKind::WrongKeySession, 0, 1});
    ASSERT_TRUE(rig.Open());
    ASSERT_EQ(rig.Info(), 0) << rig.First();
    EXPECT_EQ(rig.Count(96), 3u) << "the first exchange ran twice, the other once";
  }
  /* The placeholder's exchange fails twice inside each of the two attempts
   * of the user's exchange. */
  Rig rig;
  rig.server.SetEncryptionPolicy(1);
  rig.server.AddFault({96, FaultKind::WrongKeySession, 0, 4});
  ASSERT_TRUE(rig.Open());
  EXPECT_EQ(rig.Info(), 2);
  EXPECT_EQ(rig.First(), QZ_MSG_KEY_EXCHANGE_FAILED);
  EXPECT_EQ(rig.Count(96), 4u);
  // Both counts are unsigned, so a sum of 0 proves that neither an enveloped nor a clear call
  // arrived.
  EXPECT_EQ(rig.Count(36 | 0x8000u) + rig.Count(36), 0u) << "nothing is sent without the keys";
}

TEST_F(RemoteKeyExchange, WarningDuringTheExchangeFailsItWithAReason) {
  Rig rig;
  rig.server.SetEncryptionPolicy(1);
  // Here 50 is the message number looked for below, and 100 repetitions are more than the retries
  // use up, so no attempt meets a reply without the warning.
  rig.server.AddFault({95, FaultKind::Warning, 50, 100});
  ASSERT_TRUE(rig.Open());
  EXPECT_EQ(rig.Info(), 2);
  EXPECT_EQ(rig.First(), QZ_MSG_KEY_EXCHANGE_FAILED) << "a result of 2 comes with an error";
  EXPECT_TRUE(rig.Has(50));
  EXPECT_EQ(rig.Count(36) + rig.Count(36 | 0x8000u), 0u);
}

TEST_F(RemoteKeyExchange, RejectedKeysGetOneNewExchange) {
  Rig rig;
  rig.server.SetEncryptionPolicy(1);
  ASSERT_TRUE(rig.Open());
  ASSERT_EQ(rig.Info(), 0) << rig.First();
  // From here the trace holds the second call alone, which lets its procedures be compared as one
  // exact sequence.
  rig.server.ClearTrace();
  rig.server.AddFault({36, FaultKind::AuthError, 2, 1});
  EXPECT_EQ(rig.Info(), 0) << rig.First();
  // In order: the rejected call, the question for the encryption settings, the begin request, the
  // proof, and the call again. One pair of 95 and 96 is enough here, where a fresh connection
  // needs two.
  EXPECT_EQ(rig.Procedures(), (std::vector<uint32_t>{36 | 0x8000u, 97, 95, 96, 36 | 0x8000u}));

  // With two faults the repeated call is rejected as well. That second rejection ends the call
  // with an error instead of starting another exchange.
  rig.server.AddFault({36, FaultKind::AuthError, 2, 2});
  EXPECT_EQ(rig.Info(), 2);
  EXPECT_EQ(rig.First(), QZ_MSG_KEY_EXCHANGE_FAILED);
}

/* The call repeated after a new exchange carries the caller's credentials,
 * not those of the exchange's placeholder user. */
TEST_F(RemoteKeyExchange, RepeatedCallKeepsTheCallersCredentials) {
  Rig rig;
  rig.server.SetEncryptionPolicy(1);
  std::strcpy(rig.ctl.authString, "Realm-Quince");
  ASSERT_TRUE(rig.Open());
  ASSERT_EQ(rig.Info(), 0) << rig.First();
  rig.server.ClearTrace();
  rig.server.AddFault({36, FaultKind::AuthError, 2, 1});
  EXPECT_EQ(rig.Info(), 0) << rig.First();
  size_t calls = 0;
  for (const TraceEntry &t : rig.server.Trace()) {
    // The exchange's own requests carry the placeholder user, so they must be left out of the
    // credential checks.
    if (t.procedure != (36 | 0x8000u)) continue;
    ++calls;
    EXPECT_EQ(t.user, kUser);
    EXPECT_EQ(t.clearPassword, kPassword);
    // A search rather than a comparison: the string that arrives may hold more than the caller's
    // text.
    EXPECT_NE(t.authString.find("Realm-Quince"), std::string::npos) << t.authString;
  }
  // The rejected call and its repetition. The count also keeps the test from passing when the loop
  // matched nothing.
  EXPECT_EQ(calls, 2u);
}

TEST_F(RemoteKeyExchange, TooWeakWithTheBuiltInProvider) {
  Rig rig;
  rig.server.SetEncryptionPolicy(2);
  ASSERT_TRUE(rig.Open());
  // This call settles the connection as clear under policy 2, so the refusal with reason 5 below
  // meets a call sent in clear.
  ASSERT_EQ(rig.Info(), 0) << rig.First();
  rig.server.AddFault({36, FaultKind::AuthError, 5, 1});
  EXPECT_EQ(rig.Info(), 2);
  EXPECT_TRUE(rig.Has(9001));
  EXPECT_TRUE(rig.Has(9010));
}

TEST_F(RemoteKeyExchange, ServerWithoutTheEncryptionProcedureIsReportedOnce) {
  Rig rig;
  rig.server.Unserve(97);
  ASSERT_TRUE(rig.Open());
  EXPECT_EQ(rig.Info(), 1);
  // Comparing the whole list shows that the warning stands alone; result 1 means that the call
  // itself succeeded.
  EXPECT_EQ(Numbers(rig.status), std::vector<int32_t>{QZ_MSG_ENCRYPTION_DROPPED});
  EXPECT_EQ(rig.Info(), 0) << "the connection is known to be clear now";
  EXPECT_EQ(rig.status.numItems, 0u);
  EXPECT_GT(rig.Count(36), 0u);
  EXPECT_EQ(rig.Count(36 | 0x8000u), 0u);
}

/* A connection lost twice while asking for the encryption settings says
 * nothing about the server's policy: the call fails instead of sending the
 * credentials in clear. */
TEST_F(RemoteKeyExchange, TransportFailureOfTheEncryptionQueryFailsTheCall) {
  Rig rig;
  rig.server.SetEncryptionPolicy(1);
  rig.server.AddFault({97, FaultKind::CloseBeforeReply, 0, 2});
  ASSERT_TRUE(rig.Open());
  EXPECT_EQ(rig.Info(), 2);
  // The dropped-encryption warning belongs to a server that lacks the procedure. A lost connection
  // must not be taken for that case.
  EXPECT_FALSE(rig.Has(QZ_MSG_ENCRYPTION_DROPPED));
  EXPECT_EQ(rig.Count(36), 0u) << "nothing went out in clear";
  EXPECT_EQ(rig.relay.Bytes().find(kUser), std::string::npos);
}

/* A refusal of the credentials with reason 1 is not authenticated: on a
 * connection that holds agreed keys it ends the call, and the connection
 * stays encrypted. */
TEST_F(RemoteKeyExchange, BadCredentialsOnAKeyedConnectionNeverTurnItClear) {
  Rig rig;
  rig.server.SetEncryptionPolicy(1);
  ASSERT_TRUE(rig.Open());
  ASSERT_EQ(rig.Info(), 0) << rig.First();
  rig.server.ClearTrace();
  rig.server.AddFault({36, FaultKind::AuthError, 1, 1});
  EXPECT_EQ(rig.Info(), 2);
  // The refusal comes although QZREQUIREENCRYPTION is unset: holding agreed keys is reason enough.
  EXPECT_TRUE(rig.Has(QZ_MSG_CLEAR_TEXT_REFUSED));
  // The single fault is used up, so this call shows that the connection is still usable after the
  // refusal.
  EXPECT_EQ(rig.Info(), 0) << rig.First();
  EXPECT_EQ(rig.Count(36), 0u) << "no call went out in clear";
  EXPECT_GT(rig.Count(36 | 0x8000u), 0u);
}

/* The exchange of a new connection record with a server of protocol 7,
 * which predates the encryption procedure: clear, result 0, no message. */
TEST_F(RemoteKeyExchange, ServerOfProtocol7IsClearWithoutAMessage) {
  standin::Options old;
  old.highVersion = 7;
  Rig rig(old);
  ASSERT_TRUE(rig.Open());
  // The record is built by hand and given straight to QZKeyExchange, without a call of the API
  // around it. It starts with encrypt at 1, so the 0 found afterwards must have been written by
  // the exchange.
  ConnectionStruct connection = {};
  std::strcpy(connection.server, rig.ctl.server);
  connection.encrypt = 1;
  EXPECT_EQ(QZKeyExchange(&rig.ctl, &connection, 1, &rig.status), 0) << rig.First();
  EXPECT_EQ(rig.status.numItems, 0u);
  EXPECT_EQ(connection.encrypt, 0);
  EXPECT_EQ(rig.Count(95), 0u);
  // One question at each of 14, 13, 12, 11, 10, 9 and 8 makes 7; none is sent at version 7.
  EXPECT_EQ(rig.Count(97), 7u) << "versions 14 down to 8";
}

/* A server whose answer lacks the policy and the algorithms at their
 * places (other items stand there) gets the provider's choice: encryption. */
TEST_F(RemoteKeyExchange, MissingSettingsMeanEncryptionWithTheProvidersAlgorithms) {
  Rig rig;
  StandIn &server = rig.server;
  server.Serve(97, [&server](standin::Call &call) {
    if (call.version < 12) return false;
    auto *out = static_cast<QzGetServerInfo12Out *>(call.reply);
    auto *items = static_cast<QzServerInfoStruct *>(std::calloc(4, sizeof(QzServerInfoStruct)));
    auto *key = static_cast<QzByteList *>(std::calloc(1, sizeof(QzByteList)));
    const EncryptionKeyStruct &pk = server.PublicKey();
    key->bytes_val = static_cast<unsigned char *>(std::malloc(pk.keyLength));
    if (items == nullptr || key == nullptr || key->bytes_val == nullptr) return false;
    std::memcpy(key->bytes_val, pk.keyBytes, pk.keyLength);
    key->bytes_len = pk.keyLength;
    for (uint32_t i = 0; i < 4; ++i) {
      // Entry 1 alone is what the client looks for, the public key as a byte list. The entries 0,
      // 2 and 3 repeat operation 4 with an integer value of 0.
      items[i].operation = i == 1 ? 129 : 4;
      items[i].value.dataType = i == 1 ? 9 : 2;
    }
    items[1].value.QzValueStruct_u.byteListVal = key;
    out->serverInfoList.QzServerInfoList_len = 4;
    out->serverInfoList.QzServerInfoList_val = items;
    return true;
  });
  ASSERT_TRUE(rig.Open());
  ASSERT_EQ(rig.Info(), 0) << rig.First();
  EXPECT_EQ(rig.Count(36), 0u);
  EXPECT_GT(rig.Count(36 | 0x8000u), 0u);
}

TEST_F(RemoteKeyExchange, ClearTextSettingRefusesEveryDowngrade) {
  enum Downgrade { kPolicy2, kUnknownProcedure, kPolicy0Unsupported, kBadCredentials };
  for (Downgrade d : {kPolicy2, kUnknownProcedure, kPolicy0Unsupported, kBadCredentials}) {
    // The trace shows the position in the enum: a failure under 2 belongs to kPolicy0Unsupported.
    SCOPED_TRACE(static_cast<int>(d));
    setenv("QZREQUIREENCRYPTION", "1", 1);
    Rig rig;
    // The unknown procedure and the bad credentials run under policy 1, so there the downgrade can
    // come from the server's answer alone, not from its policy.
    rig.server.SetEncryptionPolicy(d == kPolicy2 ? 2 : d == kPolicy0Unsupported ? 0 : 1);
    if (d == kUnknownProcedure) rig.server.Unserve(97);
    if (d == kPolicy0Unsupported) rig.server.SetEncryptionAlgorithms(0, 77);
    ASSERT_TRUE(rig.Open());
    // This downgrade needs a connection that already holds keys, so one call must succeed before
    // the fault is set. The other three are refused on their first call.
    if (d == kBadCredentials) {
      ASSERT_EQ(rig.Info(), 0) << rig.First();
      rig.server.AddFault({36, FaultKind::AuthError, 1, 1});
    }
    rig.server.ClearTrace();
    EXPECT_EQ(rig.Info(), 2);
    EXPECT_TRUE(rig.Has(QZ_MSG_CLEAR_TEXT_REFUSED));
    EXPECT_EQ(rig.Count(36), 0u) << "no call went out in clear";
  }
}

TEST_F(RemoteKeyExchange, AlgorithmsTheProviderLacks) {
  {
    /* Policy 0 with the built-in provider: clear, without a message. */
    Rig rig;
    rig.server.SetEncryptionPolicy(0);
    // With this pair it is the data algorithm that the provider turns down, as the error expected
    // under policy 1 shows.
    rig.server.SetEncryptionAlgorithms(0, 77);
    ASSERT_TRUE(rig.Open());
    EXPECT_EQ(rig.Info(), 0) << rig.First();
    EXPECT_EQ(rig.status.numItems, 0u);
    // The choice for clear falls before the exchange begins, so no begin request is sent.
    EXPECT_EQ(rig.Count(95), 0u);
  }
  /* Policy 1 insists: the provider's own error ends the exchange. */
  Rig rig;
  rig.server.SetEncryptionPolicy(1);
  rig.server.SetEncryptionAlgorithms(0, 77);
  ASSERT_TRUE(rig.Open());
  EXPECT_EQ(rig.Info(), 2);
  EXPECT_TRUE(rig.Has(QZ_ENC_ERR_DATA_ALG));
}

// Reads in binary, so raw key bytes are found unaltered. A file that cannot be opened gives an
// empty string, not an error.
std::string ReadFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Hex(const std::string &bytes) {
  std::string out;
  char two[3];
  // The unsigned type matters: byte 0x80 prints as "80", while a signed char would widen to
  // ffffff80 and be cut to "ff" by the buffer.
  for (unsigned char b : bytes) {
    std::snprintf(two, sizeof two, "%02x", b);
    out += two;
  }
  return out;
}

TEST_F(RemoteKeyExchange, SecretsReachNoLogNorTraceNorWire) {
  // A writable array, because mkdtemp puts the final name in place of the X characters.
  char dir[] = "/tmp/qzkex.XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string base = dir;
  setenv("QZCRYPTOTRACE", (base + "/crypto.trace").c_str(), 1);
  setenv("QZCRYPTOTRACELEVEL", "65535", 1);
  ResetCryptoTrace();
  // Declared outside the block so that they outlive the rig: the session has to end before its
  // logs are read.
  std::string preMaster, key, wire;
  {
    Rig rig;
    rig.server.SetEncryptionPolicy(1);
    ASSERT_TRUE(rig.Open((base + "/cmd.log").c_str(), (base + "/res.log").c_str()));
    ASSERT_EQ(rig.Info(), 0) << rig.First();
    preMaster = rig.server.LastPreMasterKey();
    const ConnectionStruct *c = rig.Session()->currentConnections[1];
    ASSERT_NE(c, nullptr);
    // Copied by length, as key bytes may contain zeros, and copied now, while the session that
    // owns the connection still exists.
    key.assign(reinterpret_cast<const char *>(c->keyState.clientToServerKeys.keyBytes),
               c->keyState.clientToServerKeys.keyLength);
    wire = rig.relay.Bytes();
  }
  unsetenv("QZCRYPTOTRACE");
  unsetenv("QZCRYPTOTRACELEVEL");
  ResetCryptoTrace();
  // The secrets must be known to be real before the searches: an empty one would be found at
  // position 0 of any text.
  ASSERT_EQ(preMaster.size(), 40u);
  ASSERT_FALSE(key.empty());
  // An empty log contains no secret either, so this shows that the recording took place.
  EXPECT_NE(ReadFile(base + "/res.log"), "");
  for (const char *file : {"/cmd.log", "/res.log", "/crypto.trace"}) {
    std::string text = ReadFile(base + file);
    // Eight bytes are enough to catch a partial leak and too many to turn up by chance. They are
    // sought raw and as 16 lower-case hex digits.
    for (const std::string &secret : {preMaster, key}) {
      EXPECT_EQ(text.find(secret.substr(0, 8)), std::string::npos) << file;
      EXPECT_EQ(text.find(Hex(secret.substr(0, 8))), std::string::npos) << file;
    }
  }
  EXPECT_EQ(wire.find(preMaster.substr(0, 8)), std::string::npos);
  EXPECT_EQ(wire.find(key.substr(0, 8)), std::string::npos);
  EXPECT_EQ(std::system(("rm -rf '" + base + "'").c_str()), 0);
}

}  // namespace
