/*
 * The encrypted envelope end to end against the stand-in: a key exchange
 * through the direct stubs (never enveloped), then calls that go out as
 * procedure | 0x8000 with their inner texts converted and the envelope's
 * bytes untouched; a server that lost the keys answers AUTH_ERROR reason 2,
 * and a final reply proving another session id is detected.
 */
#include <gtest/gtest.h>

#include <string>

#include "crypto/encrypt_provider.h"
#include "standin_client.h"

using namespace standintest;
using standin::FaultKind;
using standin::StandIn;

namespace {

/* The client's half of the key exchange, as the session core runs it. */
struct Exchange {
  int32_t sessionId = 0;
  int32_t proved = 0;
  bool ok = false;
};

Exchange RunKeyExchange(Client &c, StandIn &server) {
  Exchange x;
  SessionControlBlock *s = c.s();
  EncryptionContext *ec = &s->encryptionContext;
  QzKeyExchangeBegin12In begin = {};
  DYN_GenRandomBytes(ec, 20, reinterpret_cast<unsigned char *>(begin.clientRandBytes));
  auto *b = static_cast<QzKeyExchangeBegin12Out *>(qzkeyexchangebegin_14(&begin, c.handle));
  if (b == nullptr) return x;
  x.sessionId = b->sessionId;
  unsigned char serverRandom[20];
  std::memcpy(serverRandom, b->serverRandBytes, 20);
  wiretest::Free(P(xdr_QzKeyExchangeBegin12Out), b);

  unsigned char pre[40];
  DYN_GenRandomBytes(ec, 40, pre);
  unsigned char *encPre = nullptr;
  QZULong32 encLen = 0;
  if (DYN_PublicKeyEncrypt(ec, &server.PublicKey(), pre, 40, &encPre, &encLen) != 0) return x;
  QzKeyExchangeFinal12In fin = {};
  fin.sessionId = x.sessionId;
  fin.encPreMasterKey_len = encLen;
  fin.encPreMasterKey_val = reinterpret_cast<char *>(encPre);
  auto *f = static_cast<QzKeyExchangeFinal12Out *>(qzkeyexchangefinal_14(&fin, c.handle));
  std::free(encPre);
  if (f == nullptr) return x;
  int pk = 0, data = 0;
  DYN_GetEncryptAlgDefaults(&pk, &data);
  ConnectionKeyState &ks = c.conn.keyState;
  DYN_GenDataEncryptKeys(ec, data, pre, serverRandom, reinterpret_cast<unsigned char *>(begin.clientRandBytes),
                         &ks.serverToClientKeys, &ks.clientToServerKeys);
  ks.keyExchangeSessionId = x.sessionId;
  unsigned char *clear = nullptr;
  QZULong32 clearLen = 0;
  if (DYN_DecryptData(ec, &ks.serverToClientKeys, reinterpret_cast<unsigned char *>(f->encSessionId_val),
                      f->encSessionId_len, &clear, &clearLen) == 0 && clearLen == 4) {
    x.proved = static_cast<int32_t>((uint32_t{clear[0]} << 24) | (uint32_t{clear[1]} << 16) |
                                    (uint32_t{clear[2]} << 8) | clear[3]);
    x.ok = true;
  }
  std::free(clear);
  wiretest::Free(P(xdr_QzKeyExchangeFinal12Out), f);
  return x;
}

class StandInEnvelope : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    LoadEncryptionStaticFunctions();
  }
  void TearDown() override { server.Stop(); }
  StandIn server;
};

TEST_F(StandInEnvelope, KeyExchangeThenEnvelopedCalls) {
  Client c(server.Port(), 1, 65); /* Latin-1 client, UTF-8 server */
  ASSERT_EQ(DYN_InitEncryption(&c.s()->encryptionContext), 0);
  ASSERT_NE(c.Connect(), nullptr);
  c.conn.encrypt = 1; /* already set while the exchange runs: 95 and 96 still go plain */
  Exchange x = RunKeyExchange(c, server);
  ASSERT_TRUE(x.ok);
  EXPECT_EQ(x.proved, x.sessionId);
  EXPECT_EQ(server.KeySessions(), 1u);

  std::string latin = "D\xE9mo";
  QzReleaseCurrentUser12In req = {};
  req.control.user = &latin[0];
  std::strcpy(req.userName, "Gone");
  auto *r = static_cast<QzStatusOnly12Out *>(qzreleasecurrentuser_14(&req, c.handle));
  ASSERT_NE(r, nullptr);
  EXPECT_NE(r->control.cacheId, 0);
  wiretest::Free(P(xdr_QzStatusOnly12Out), r);

  auto trace = server.Trace();
  ASSERT_EQ(trace.size(), 3u);
  EXPECT_EQ(trace[0].procedure, 95u);
  EXPECT_EQ(trace[1].procedure, 96u);
  EXPECT_EQ(trace[2].procedure, 47u | 0x8000u);
  EXPECT_EQ(trace[2].version, 14u);
  EXPECT_EQ(trace[2].user, "D\xC3\xA9mo");
  EXPECT_EQ(c.s()->codec.byteGuard, 0);

  /* A server that lost the keys refuses with reason 2 (the session core
   * then redoes the exchange). */
  server.ForgetKeys();
  EXPECT_EQ(qzreleasecurrentuser_14(&req, c.handle), nullptr);
  RpcError e = c.LastError();
  EXPECT_EQ(e.status, RPC_AUTHERROR);
  EXPECT_EQ(e.u.authReason, 2);
  DYN_EndEncryption(&c.s()->encryptionContext);
}

TEST_F(StandInEnvelope, WrongSessionIdIsProved) {
  Client c(server.Port());
  ASSERT_EQ(DYN_InitEncryption(&c.s()->encryptionContext), 0);
  ASSERT_NE(c.Connect(), nullptr);
  server.AddFault({96, FaultKind::WrongKeySession, 0, 1});
  Exchange x = RunKeyExchange(c, server);
  ASSERT_TRUE(x.ok);
  EXPECT_NE(x.proved, x.sessionId);
  DYN_EndEncryption(&c.s()->encryptionContext);
}

TEST_F(StandInEnvelope, OlderProtocolKeyExchangeStubs) {
  Client c(server.Port());
  ASSERT_NE(c.Connect(standin::kProgMain, 10), nullptr);
  QzKeyExchangeBeginIn begin = {};
  auto *b = static_cast<QzKeyExchangeBeginOut *>(qzkeyexchangebegin_10(&begin, c.handle));
  ASSERT_NE(b, nullptr);
  EXPECT_GT(b->sessionId, 0);
  wiretest::Free(P(xdr_QzKeyExchangeBeginOut), b);
  /* Version 7 has no key exchange: the stand-in has no row for it. */
  ASSERT_NE(c.Connect(standin::kProgMain, 7), nullptr);
  EXPECT_EQ(qzkeyexchangebegin_8(&begin, c.handle), nullptr);
  EXPECT_EQ(c.LastError().status, RPC_PROCUNAVAIL);
}

}  // namespace
