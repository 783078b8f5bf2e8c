/*
 * One stub round trip against the loopback stand-in (server information,
 * one item), clear and inside the encrypted envelope, beside a libtirpc
 * null call to the same server.
 */
#include <benchmark/benchmark.h>

#include "crypto/encrypt_provider.h"
#include "standin_client.h"
#include "tirpc_raw.h"

namespace {

standin::StandIn *Server() { return standin::ProcessStandIn(standin::BenchOptions()); }

/* Sets the client's connection up for the envelope with a key exchange
 * through the stubs. */
bool Encrypt(standintest::Client &c) {
  SessionControlBlock *s = c.s();
  LoadEncryptionStaticFunctions();
  if (DYN_InitEncryption(&s->encryptionContext) != 0) return false;
  QzKeyExchangeBegin12In begin = {};
  DYN_GenRandomBytes(&s->encryptionContext, 20, reinterpret_cast<unsigned char *>(begin.clientRandBytes));
  auto *b = static_cast<QzKeyExchangeBegin12Out *>(qzkeyexchangebegin_14(&begin, c.handle));
  if (b == nullptr) return false;
  // The session id and the server's random bytes are copied out here because the reply holding
  // them is freed before the keys are derived.
  int32_t id = b->sessionId;
  unsigned char serverRandom[20];
  std::memcpy(serverRandom, b->serverRandBytes, 20);
  wiretest::Free(wiretest::P(xdr_QzKeyExchangeBegin12Out), b);
  unsigned char pre[40];
  DYN_GenRandomBytes(&s->encryptionContext, 40, pre);
  unsigned char *enc = nullptr;
  QZULong32 encLen = 0;
  if (DYN_PublicKeyEncrypt(&s->encryptionContext, &Server()->PublicKey(), pre, 40, &enc, &encLen) != 0) return false;
  QzKeyExchangeFinal12In fin = {};
  fin.sessionId = id;
  fin.encPreMasterKey_len = encLen;
  fin.encPreMasterKey_val = reinterpret_cast<char *>(enc);
  void *f = qzkeyexchangefinal_14(&fin, c.handle);
  // The request only borrowed this buffer, so it is freed as soon as the call returns, before the
  // result is checked.
  std::free(enc);
  if (f == nullptr) return false;
  wiretest::Free(wiretest::P(xdr_QzKeyExchangeFinal12Out), f);
  int pk = 0, data = 0;
  DYN_GetEncryptAlgDefaults(&pk, &data);
  ConnectionKeyState &ks = c.conn.keyState;
  // Key derivation takes the same two random values that crossed the wire and the 40 secret bytes
  // that were sent only encrypted.
  DYN_GenDataEncryptKeys(&s->encryptionContext, data, pre, serverRandom,
                         reinterpret_cast<unsigned char *>(begin.clientRandBytes), &ks.serverToClientKeys,
                         &ks.clientToServerKeys);
  ks.keyExchangeSessionId = id;
  // Set last, so that both key exchange calls run before the connection is marked as encrypted.
  c.conn.encrypt = 1;
  return true;
}

void StubRoundTrip(benchmark::State &state) {
  standintest::Client c(Server()->Port());
  // The order matters: Connect comes first because Encrypt makes calls through the connected
  // handle, and argument 0 skips Encrypt altogether.
  if (c.Connect() == nullptr || (state.range(0) != 0 && !Encrypt(c))) {
    state.SkipWithError("no client");
    return;
  }
  uint32_t item = 55;
  QzGetServerInfo12In req = {};
  req.control.user = const_cast<char *>("Demo");
  req.requestList = QzServerInfoRequestList{1, &item};
  for (auto _ : state) {
    void *r = qzgetserverinfo_14(&req, c.handle);
    if (r == nullptr) {
      state.SkipWithError("call failed");
      break;
    }
    wiretest::Free(wiretest::P(xdr_QzGetServerInfo12Out), r);
    Server()->ClearTrace();
  }
  // Ends the encryption context that Encrypt started, so it runs only for the enveloped case.
  if (state.range(0) != 0) DYN_EndEncryption(&c.s()->encryptionContext);
}
BENCHMARK(StubRoundTrip)->Arg(0)->Arg(1)->ArgName("enveloped");

void TirpcNullCall(benchmark::State &state) {
  void *cl = tirpcraw::Open(Server()->Port(), standin::kProgMain, 14);
  if (cl == nullptr) {
    state.SkipWithError("no client");
    return;
  }
  for (auto _ : state) {
    if (tirpcraw::Null(cl) != 0) {
      state.SkipWithError("call failed");
      break;
    }
    Server()->ClearTrace();
  }
  tirpcraw::Close(cl);
}
BENCHMARK(TirpcNullCall);

}  // namespace
