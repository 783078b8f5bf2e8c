/*
 * The call primitive: request-size limit, when a call is enveloped, the
 * envelope on the wire and back, the byte guard around it, missing keys and
 * damaged replies; and the encrypted, compressed and pre-master-key block
 * routines.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "crypto/encrypt_provider.h"
#include "fake_client.h"
#include "stubs/clntcall/clnt_call.h"
#include "wire/wire_call_envelope.h"
#include "wire/wire_records.h"

using qz::rpc::ClntCall;

using stubtest::Bytes;
using stubtest::FakeClient;
using wiretest::P;

namespace {

/* Both directions' data keys of one connection, made by the provider. */
struct Keys {
  // Owner of the key bytes: CallSession::Encrypt copies these structs into a connection, and the
  // copies refer to the same keyBytes. A Keys object therefore has to outlive each session that
  // uses it, which is why the tests declare it first.
  EncryptionContext ctx = {};
  DataKeyStruct server = {};
  DataKeyStruct client = {};
  Keys() {
    LoadEncryptionStaticFunctions();
    DYN_InitEncryption(&ctx);
    int pk = 0, data = 0;
    DYN_GetEncryptAlgDefaults(&pk, &data);
    unsigned char pre[40], sr[20], cr[20];
    // The cast keeps the low byte, so i = 39 gives 273 and is stored as 17; the multiplier is odd,
    // so all 40 bytes differ.
    for (int i = 0; i < 40; ++i) pre[i] = static_cast<unsigned char>(i * 7);
    for (int i = 0; i < 20; ++i) sr[i] = static_cast<unsigned char>(i), cr[i] = static_cast<unsigned char>(100 + i);
    EXPECT_EQ(DYN_GenDataEncryptKeys(&ctx, data, pre, sr, cr, &server, &client), 0);
  }
  ~Keys() {
    std::free(server.keyBytes);
    std::free(client.keyBytes);
    DYN_EndEncryption(&ctx);
  }
};

/* A session with a server identity record and a current connection. */
struct CallSession {
  wiretest::TestSession ts;
  ServerIdStruct id = {};
  ConnectionStruct conn = {};
  // Starts unencrypted, with the session pointing at this object's own id and conn. Tests change
  // those members directly to set the size limit or switch encryption on.
  explicit CallSession(uint32_t version = 14) : ts(65, 65, version) {
    ts.get()->currentServerId = &id;
    ts.get()->callServerCode = 0;
    ts.get()->currentConnections[0] = &conn;
    conn.encrypt = 0;
  }
  ~CallSession() {
    // id and conn are declared after ts and so are destroyed before it; clearing both pointers
    // first keeps the session from referring to dead members while ts is torn down.
    ts.get()->currentServerId = nullptr;
    ts.get()->currentConnections[0] = nullptr;
  }
  SessionControlBlock *s() { return ts.get(); }
  // Puts the session in the state that follows a key exchange. The number 4711 is what the server
  // side must later find in the envelope's sessionId.
  void Encrypt(Keys &k) {
    conn.encrypt = 1;
    conn.keyState.serverToClientKeys = k.server;
    conn.keyState.clientToServerKeys = k.client;
    conn.keyState.keyExchangeSessionId = 4711;
    s()->encryptionContext = k.ctx;
  }
  // Drops the borrowed key copies without freeing them, since Keys frees them itself. conn.encrypt
  // and the session's encryption context stay as they were.
  void Unencrypt() {
    conn.keyState = ConnectionKeyState{};
  }
};

// Both the entry and its text come from the C heap, so the caller can release the whole list with
// wiretest::Free. calloc leaves the members not set here null or zero.
QzStatusList6 OneStatus(const char *text) {
  auto *e = static_cast<QzStatusStruct6 *>(std::calloc(1, sizeof(QzStatusStruct6)));
  e->messageType = 2;
  e->messageNum = 77;
  e->messageText = strdup(text);
  return QzStatusList6{1, e};
}

/* Echoes a status list back, the clear way. */
RpcCallStatus EchoPlain(uint32_t, const Bytes &in, Bytes *out) {
  *out = in;
  // Works because Call uses the same record for request and reply, so the request bytes decode as
  // a reply unchanged.
  return RPC_SUCCESS;
}

/* Echoes a status list inside the envelope, as a server with the keys. */
struct EnvelopeEcho {
  Keys *k;
  uint32_t trailer = 0xDEADBEEF;
  bool tamper = false;
  // Written on each call. The tests pass the object through std::ref, because a std::function
  // holding a copy would leave this member at 0 in the object they inspect.
  int32_t seenSession = 0;
  // Opens the request envelope, decrypts the payload, encrypts the same clear bytes for the way
  // back and wraps them in a reply envelope. The payload is never decoded here, so the client gets
  // its own record encoding back.
  RpcCallStatus operator()(uint32_t, const Bytes &in, Bytes *out) {
    QzEncryptRPCCntToSvr req = {};
    if (!wiretest::Decode(P(xdr_QzEncryptRPCCntToSvr), in, &req)) return RPC_CANTDECODEARGS;
    seenSession = req.sessionId;
    unsigned char *clear = nullptr;
    QZULong32 n = 0;
    // Requests are protected with the client keys and replies with the server keys, so a client
    // that mixed up the two directions would fail here or on the reply. The decryption has to
    // precede the Free below, which releases the bytes it reads.
    EXPECT_EQ(DYN_DecryptData(&k->ctx, &k->client, reinterpret_cast<unsigned char *>(req.encRequest_val),
                              req.encRequest_len, &clear, &n), 0);
    wiretest::Free(P(xdr_QzEncryptRPCCntToSvr), &req);
    unsigned char *enc = nullptr;
    QZULong32 m = 0;
    EXPECT_EQ(DYN_EncryptData(&k->ctx, &k->server, clear, n, &enc, &m), 0);
    std::free(clear);
    // Flips one bit inside the ciphertext, for example in byte 32 of 64. The envelope around it
    // still decodes, so the client meets the damage when it opens the payload.
    if (tamper) enc[m / 2] ^= 1;
    QzEncryptRPCSvrToCnt rep = {m, reinterpret_cast<char *>(enc), trailer};
    // The encoding copies the ciphertext into out, so enc can be freed before the result is
    // returned.
    bool ok = wiretest::Encode(P(xdr_QzEncryptRPCSvrToCnt), &rep, out);
    std::free(enc);
    return ok ? RPC_SUCCESS : RPC_CANTENCODEARGS;
  }
};

// The tests below see two failure values: 2 when the call was refused and nothing was sent, and 1
// when it went out but the transport or the reply failed.
RpcCallStatus Call(FakeClient &fc, uint32_t proc, QzStatusList6 *req, QzStatusList6 *rep,
                   RpcTimeval to = {5, 0}) {
  return qz_clnt_call(fc.get(), proc, P(xdr_QzStatusList6), req, P(xdr_QzStatusList6), rep, to);
}

TEST(ClntCall, WithoutSessionRefusesAndSendsNothing) {
  wiretest::ClearCurrentSession();
  FakeClient fc;
  QzStatusList6 req = {0, nullptr}, rep = {};
  EXPECT_EQ(Call(fc, 2, &req, &rep), 2);
  EXPECT_EQ(fc.calls, 0);
}

TEST(ClntCall, RequestSizeLimitIsInclusive) {
  CallSession cs;
  QzStatusList6 req = OneStatus("abcdef");
  // Measured instead of written as a number, so the cases at n - 1, n and n + 1 stay on the
  // boundary if the encoded size changes.
  uint32_t n = slxdr_sizeof(nullptr, P(xdr_QzStatusList6), &req);
  struct Case {
    uint32_t limit;
    // A limit of 0 means no limit. A request of exactly n bytes passes a limit of n and is refused
    // at n - 1.
    bool sent;
  } cases[] = {{0, true}, {n, true}, {n + 1, true}, {n - 1, false}, {4, false}};
  for (const Case &c : cases) {
    FakeClient fc;
    fc.serve = EchoPlain;
    cs.id.xdrSizeLimit = c.limit;
    // Reset for each case, so that a flag left by a refused request cannot be taken for the
    // outcome of the next one.
    cs.s()->requestTooLarge = 0;
    QzStatusList6 rep = {};
    RpcCallStatus st = Call(fc, 3, &req, &rep);
    EXPECT_EQ(st, c.sent ? RPC_SUCCESS : 2) << c.limit;
    EXPECT_EQ(fc.calls, c.sent ? 1 : 0) << c.limit;
    EXPECT_EQ(cs.s()->requestTooLarge, c.sent ? 0 : 1) << c.limit;
    wiretest::Free(P(xdr_QzStatusList6), &rep);
  }
  wiretest::Free(P(xdr_QzStatusList6), &req);
}

TEST(ClntCall, PlainCallKeepsProcedureAndUsesFixedTimeout) {
  CallSession cs;
  FakeClient fc;
  fc.serve = EchoPlain;
  QzStatusList6 req = OneStatus("plain"), rep = {};
  EXPECT_EQ(Call(fc, 2, &req, &rep, {5, 0}), RPC_SUCCESS);
  EXPECT_EQ(fc.lastProc, 2u);
  // The caller asked for 5 seconds, yet the transport is given 25: the timeout argument does not
  // reach it.
  EXPECT_EQ(fc.lastTimeout.tv_sec, 25);
  EXPECT_EQ(fc.lastTimeout.tv_usec, 0);
  ASSERT_EQ(rep.QzStatusList6_len, 1u);
  EXPECT_STREQ(rep.QzStatusList6_val[0].messageText, "plain");
  wiretest::Free(P(xdr_QzStatusList6), &rep);
  fc.serve = [](uint32_t, const Bytes &, Bytes *) { return RPC_TIMEDOUT; };
  // The transport's own status is not passed on; a timeout here and a receive failure in the
  // round-trip test both come back as 1.
  EXPECT_EQ(Call(fc, 2, &req, &rep), 1);
  wiretest::Free(P(xdr_QzStatusList6), &req);
}

TEST(ClntCall, EnvelopeDecision) {
  Keys k;
  struct Case {
    // With encrypt set, versions from 10 on are enveloped regardless of the library flag, 8 and 9
    // only when it is set, and 7 not even then. Keys are present in every case, so a plain call is
    // never due to missing keys.
    uint32_t version;
    bool external;
    unsigned char encrypt;
    bool enveloped;
  } cases[] = {
      {14, false, 1, true}, {10, false, 1, true},  {9, false, 1, false}, {8, false, 1, false},
      {9, true, 1, true},   {8, true, 1, true},    {7, true, 1, false},  {14, false, 0, false},
  };
  for (const Case &c : cases) {
    CallSession cs(c.version);
    cs.Encrypt(k);
    // Has to follow Encrypt, which sets the flag to 1.
    cs.conn.encrypt = c.encrypt;
    loadedEncryptionLibrary.store(c.external ? 1 : 0);
    FakeClient fc;
    EnvelopeEcho echo{&k};
    if (c.enveloped) fc.serve = std::ref(echo); else fc.serve = EchoPlain;
    QzStatusList6 req = OneStatus("x"), rep = {};
    EXPECT_EQ(Call(fc, 1, &req, &rep), RPC_SUCCESS) << c.version;
    // An enveloped call is marked by bit 0x8000 in the procedure number: 1 becomes 32768 + 1 =
    // 32769.
    EXPECT_EQ(fc.lastProc, c.enveloped ? 32769u : 1u) << c.version << c.external;
    // The flag is global, not part of the session, so it would otherwise carry over into later
    // tests.
    loadedEncryptionLibrary.store(0);
    wiretest::Free(P(xdr_QzStatusList6), &req);
    wiretest::Free(P(xdr_QzStatusList6), &rep);
    cs.Unencrypt();
  }
}

TEST(ClntCall, EnvelopeRoundTripKeepsByteGuard) {
  Keys k;
  CallSession cs;
  cs.Encrypt(k);
  for (uint32_t proc : {2u, 182u}) {
    FakeClient fc;
    EnvelopeEcho echo{&k};
    fc.serve = std::ref(echo);
    // A nonzero value, so that a guard cleared for the envelope and not put back would show up as
    // a difference from 3.
    cs.s()->codec.byteGuard = 3;
    QzStatusList6 req = OneStatus("inner text"), rep = {};
    EXPECT_EQ(Call(fc, proc, &req, &rep), RPC_SUCCESS);
    EXPECT_EQ(fc.lastProc, proc | 0x8000u);
    EXPECT_EQ(echo.seenSession, 4711);
    EXPECT_EQ(cs.s()->codec.byteGuard, 3);
    ASSERT_EQ(rep.QzStatusList6_len, 1u);
    EXPECT_STREQ(rep.QzStatusList6_val[0].messageText, "inner text");
    wiretest::Free(P(xdr_QzStatusList6), &rep);
    /* A failing transport restores the guard as well. */
    fc.serve = [](uint32_t, const Bytes &, Bytes *) { return RPC_CANTRECV; };
    EXPECT_EQ(Call(fc, proc, &req, &rep), 1);
    EXPECT_EQ(cs.s()->codec.byteGuard, 3);
    wiretest::Free(P(xdr_QzStatusList6), &req);
  }
  cs.s()->codec.byteGuard = 0;
  cs.Unencrypt();
}

TEST(ClntCall, DamagedReplyFailsAndMissingKeysAskForExchange) {
  Keys k;
  CallSession cs;
  cs.Encrypt(k);
  FakeClient fc;
  EnvelopeEcho echo{&k};
  echo.tamper = true;
  fc.serve = std::ref(echo);
  QzStatusList6 req = OneStatus("mac"), rep = {};
  EXPECT_EQ(Call(fc, 5, &req, &rep), 1);
  EXPECT_EQ(rep.QzStatusList6_len, 0u);

  // Only the reply direction loses its keys. That alone stops the call before sending and raises
  // redoKeyExchange, although the request could still be encrypted.
  cs.conn.keyState.serverToClientKeys = DataKeyStruct{};
  FakeClient fc2;
  EXPECT_EQ(Call(fc2, 5, &req, &rep), 2);
  EXPECT_EQ(fc2.calls, 0);
  EXPECT_EQ(cs.s()->redoKeyExchange, 1);
  cs.s()->redoKeyExchange = 0;
  wiretest::Free(P(xdr_QzStatusList6), &req);
  cs.Unencrypt();
}

TEST(BlockRoutines, CompressRoundTripAndFailures) {
  wiretest::TestSession ts;
  QzStatusList6 rec = OneStatus(std::string(3000, 'z').c_str()), back = {};
  unsigned char *block = nullptr;
  QZULong32 len = 0;
  ASSERT_EQ(XdrAndCompress(P(xdr_QzStatusList6), &rec, &block, &len), 0);
  EXPECT_LT(len, 3000u);
  ASSERT_EQ(UnxdrAndDecompress(P(xdr_QzStatusList6), block, len, &back), 0);
  ASSERT_EQ(back.QzStatusList6_len, 1u);
  EXPECT_EQ(std::strlen(back.QzStatusList6_val[0].messageText), 3000u);
  wiretest::Free(P(xdr_QzStatusList6), &back);
  block[len - 1] ^= 0x55;
  // Damaged compressed data and bytes that were never compressed give the same code, 160, so
  // callers cannot tell the two apart by it.
  EXPECT_EQ(UnxdrAndDecompress(P(xdr_QzStatusList6), block, len, &back), 160);
  std::free(block);
  const unsigned char junk[] = "not a compressed block";
  EXPECT_EQ(UnxdrAndDecompress(P(xdr_QzStatusList6), junk, sizeof junk, &back), 160);
  wiretest::Free(P(xdr_QzStatusList6), &rec);
  /* A record that encodes to nothing has no size. */
  EXPECT_EQ(XdrAndCompress(reinterpret_cast<XdrProc>(qz_xdr_void), nullptr, &block, &len), 9008);
}

TEST(BlockRoutines, FixedRecordPairsRoundTrip) {
  wiretest::TestSession ts;
  char block1[] = "first block", block2[] = "second";
  // The lengths leave out the terminating zero: 11 for the first text and 6 for the second. The
  // data is counted, not terminated, so the check below builds its string with an explicit length.
  QzEntryBlockStruct blocks[] = {{11, block1}, {6, block2}};
  QzEntryBlockList list = {2, blocks}, back = {};
  unsigned char *packed = nullptr;
  QZULong32 len = 0;
  ASSERT_EQ(XdrAndCompressForCompressedBlock(&list, &packed, &len), 0);
  ASSERT_EQ(UnxdrAndDecompressForCompressedBlock(packed, len, &back), 0);
  ASSERT_EQ(back.QzEntryBlockList_len, 2u);
  EXPECT_EQ(std::string(back.QzEntryBlockList_val[1].entryBlock_val, 6), "second");
  wiretest::Free(P(xdr_QzEntryBlockList), &back);
  std::free(packed);

  QzEntryIdType id = "000000000000001";
  QzEntryListFieldValueStruct6 e = {{1, &id}, nullptr};
  QzEntryListFieldValueList6 entries = {1, &e}, entriesBack = {};
  ASSERT_EQ(XdrAndCompressForGLEWF(&entries, &packed, &len), 0);
  ASSERT_EQ(UnxdrAndDecompressForGLEWF(packed, len, &entriesBack), 0);
  ASSERT_EQ(entriesBack.QzEntryListFieldValueList6_len, 1u);
  EXPECT_STREQ(entriesBack.QzEntryListFieldValueList6_val[0].entryId.QzEntryIdList_val[0], id);
  wiretest::Free(P(xdr_QzEntryListFieldValueList6), &entriesBack);
  // Half a block must be reported as an error and not returned as a shorter list.
  EXPECT_EQ(UnxdrAndDecompressForGLEWF(packed, len / 2, &entriesBack), 160);
  std::free(packed);
}

TEST(BlockRoutines, EncryptRoundTripAndMacFailure) {
  wiretest::TestSession ts;
  Keys k;
  QzStatusList6 rec = OneStatus("secret"), back = {};
  unsigned char *block = nullptr;
  QZULong32 len = 0;
  ASSERT_EQ(XdrAndEncrypt(&k.ctx, &k.client, P(xdr_QzStatusList6), &rec, &block, &len), 0);
  // Uses the client keys both ways: the block routines take whatever key they are given, and
  // choosing one per direction is left to the call primitive.
  ASSERT_EQ(UnxdrAndDecrypt(&k.ctx, &k.client, P(xdr_QzStatusList6), block, len, &back), 0);
  EXPECT_STREQ(back.QzStatusList6_val[0].messageText, "secret");
  wiretest::Free(P(xdr_QzStatusList6), &back);
  block[0] ^= 1;
  EXPECT_NE(UnxdrAndDecrypt(&k.ctx, &k.client, P(xdr_QzStatusList6), block, len, &back), 0);
  std::free(block);
  wiretest::Free(P(xdr_QzStatusList6), &rec);
}

/* The clear bytes inside an encrypted block are exactly the record's
 * encoding, whatever its size: below, at and above the size a request is
 * first encoded into without being sized, and well past it. */
TEST(BlockRoutines, EncryptedBlockHoldsTheRecordsExactEncodingAtEverySize) {
  wiretest::TestSession ts;
  Keys k;
  for (uint32_t size : {24u, 4092u, 4096u, 4100u, 12004u}) {
    SCOPED_TRACE(size);
    /* The text whose record encodes to `size` bytes (texts pad to 4). */
    QzStatusList6 rec = {};
    // Lengthens the text until the record reaches the wanted size. Padding makes neighbouring
    // lengths share a size, and the sizes grow in steps of 4, so each size in the list has to be a
    // multiple of 4. A miss frees its record; the match keeps it.
    for (size_t length = 1; length < size; ++length) {
      rec = OneStatus(std::string(length, 'q').c_str());
      if (slxdr_sizeof(nullptr, P(xdr_QzStatusList6), &rec) == size) break;
      wiretest::Free(P(xdr_QzStatusList6), &rec);
    }
    ASSERT_NE(rec.QzStatusList6_val, nullptr);
    std::string expected(size, '\0');
    XdrStream x;
    slxdrmem_create(nullptr, &x, &expected[0], size, XDR_ENCODE);
    ASSERT_TRUE(xdr_QzStatusList6(&x, &rec));
    qz::rpc::XdrDestroy(&x);
    unsigned char *block = nullptr, *clear = nullptr;
    QZULong32 len = 0, clearLen = 0;
    ASSERT_EQ(XdrAndEncrypt(&k.ctx, &k.client, P(xdr_QzStatusList6), &rec, &block, &len), 0);
    ASSERT_EQ(DYN_DecryptData(&k.ctx, &k.client, block, len, &clear, &clearLen), 0);
    // The explicit length makes the comparison cover zero bytes and the total size, so extra bytes
    // after the record fail as well.
    EXPECT_EQ(std::string(reinterpret_cast<char *>(clear), clearLen), expected);
    std::free(clear);
    std::free(block);
    wiretest::Free(P(xdr_QzStatusList6), &rec);
  }
}

TEST(BlockRoutines, PreMasterKeyDecodesFortyBytesOrLeavesZero) {
  unsigned char in[40];
  for (int i = 0; i < 40; ++i) in[i] = static_cast<unsigned char>(0xA0 + i);
  char key[40];
  UnXdrPreMasterKey(key, in, 40);
  EXPECT_EQ(std::memcmp(key, in, 40), 0);
  // Filled with a nonzero pattern first, so the zeros can only come from the routine. One byte too
  // few, 39 instead of 40, must clear the whole key and not leave part of it.
  std::memset(key, 0x77, sizeof key);
  UnXdrPreMasterKey(key, in, 39);
  for (char c : key) EXPECT_EQ(c, 0);
}

}  // namespace
