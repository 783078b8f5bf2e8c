// Built-in provider: key derivation recomputed with Python's hashlib, data
// blocks checked against the openssl command (DES-CBC, legacy provider) and
// Python's hmac, RSA round trips with the key arithmetic checked in Python,
// tampered and malformed blocks, and the salting layout.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "crypto/builtin_provider.h"
#include "crypto_test_util.h"
#include "qzapi_crypto.h"

using qz::crypto::CryptoLibraryReady;

using cryptotest::Bytes;
using cryptotest::Hex;
using cryptotest::ScratchDir;

namespace {

// Namespace scope makes this all zero, the same state STAT_InitEncryption is expected to leave, so
// the tests pass it on without an init call. The threaded test gives each thread a context of its
// own instead.
EncryptionContext gContext;

// Builds a DataKeyStruct from hex text without the provider's derivation. keys.keyBytes points
// into this object's own array, so a copied or moved holder would still point at the original;
// keep it in place while the keys are in use, and never free keyBytes.
struct KeyHolder {
  DataKeyStruct keys;
  unsigned char bytes[16];
  KeyHolder(const std::string &keyHex, const std::string &ivHex, const std::string &macHex) {
    // Key and IV are stored back to back, 8 bytes each, in the layout the provider expects. The
    // copies check no lengths, so each of the three strings has to supply 16 hex digits.
    Bytes k = cryptotest::FromHex(keyHex + ivHex);
    std::memcpy(bytes, k.data(), 16);
    Bytes m = cryptotest::FromHex(macHex);
    std::memset(&keys, 0, sizeof keys);
    keys.keyBytes = bytes;
    keys.keyLength = 16;
    std::memcpy(keys.macKey, m.data(), 8);
    keys.encAlgorithm = 1;
  }
};

// openssl enc over a file; returns the output bytes.
Bytes OpensslDes(const ScratchDir &dir, const Bytes &in, const std::string &keyHex,
                 const std::string &ivHex, bool decrypt, const std::string &extra = "") {
  // Both directions share the names des_in and des_out, so calls on one directory must run one
  // after another. Each call overwrites the last result.
  cryptotest::WriteFile(dir.File("des_in"), in);
  // Single DES lives in OpenSSL's legacy provider. Naming a provider explicitly stops the default
  // one from loading by itself, so both are listed.
  std::string cmd = "openssl enc -des-cbc -provider legacy -provider default " +
                    std::string(decrypt ? "-d " : "") + extra + " -K " + keyHex + " -iv " + ivHex +
                    " -in " + dir.File("des_in") + " -out " + dir.File("des_out") + " 2>/dev/null";
  int status = -1;
  cryptotest::Run(cmd, &status);
  EXPECT_EQ(status, 0) << cmd;
  return cryptotest::ReadFile(dir.File("des_out"));
}

TEST(BuiltinProvider, LibraryContextReady) { EXPECT_TRUE(CryptoLibraryReady()); }

TEST(BuiltinProvider, KeyDerivationMatchesIndependentComputation) {
  ScratchDir dir;
  Bytes pre = cryptotest::RandomData(40, 11), rs = cryptotest::RandomData(20, 12),
        rc = cryptotest::RandomData(20, 13);
  DataKeyStruct server, client;
  // Clearing first gives the structures known contents, whatever the call leaves unset.
  std::memset(&server, 0, sizeof server);
  std::memset(&client, 0, sizeof client);
  ASSERT_EQ(STAT_GenDataEncryptKeys(&gContext, 1, pre.data(), rs.data(), rc.data(), &server, &client), 0);
  // Three rounds of SHA-1 then MD5 yield 48 bytes. The label fills up as the rounds go: one 0x52,
  // then two 0x53, then three 0x54, with zeros after them. The server takes bytes 0-7 and 16-23 as
  // key and IV and 32-39 as MAC key; the client takes the 8 bytes that follow each of these.
  const std::string script = R"(
import sys, hashlib
p, rs, rc = (bytes.fromhex(a) for a in sys.argv[1:4])
label = bytearray(16)
k = b''
for i in range(3):
    for j in range(i % 16 + 1): label[j] = 0x52 + i
    s = hashlib.sha1(bytes(label) + p + rs + rc).digest()
    k += hashlib.md5(p + s).digest()
print((k[0:8] + k[16:24]).hex(), k[32:40].hex(), (k[8:16] + k[24:32]).hex(), k[40:48].hex())
)";
  std::string expected = cryptotest::Python(dir, script, Hex(pre) + " " + Hex(rs) + " " + Hex(rc));
  // The four fields follow the order of the script's print line, so one string comparison covers
  // all of them.
  std::string got = Hex(server.keyBytes, server.keyLength) + " " + Hex(server.macKey, 8) + " " +
                    Hex(client.keyBytes, client.keyLength) + " " + Hex(client.macKey, 8);
  EXPECT_EQ(got, expected);
  EXPECT_EQ(server.encAlgorithm, 1);
  EXPECT_EQ(client.keyLength, 16u);
  // The derivation allocates keyBytes and the caller releases it; macKey is an array inside the
  // structure and needs no release.
  std::free(server.keyBytes);
  std::free(client.keyBytes);
}

TEST(BuiltinProvider, UnsupportedDataAlgorithm) {
  Bytes pre(40, 1), r(20, 2);
  DataKeyStruct a, b;
  std::memset(&a, 0, sizeof a);
  std::memset(&b, 0, sizeof b);
  EXPECT_EQ(STAT_GenDataEncryptKeys(&gContext, 2, pre.data(), r.data(), r.data(), &a, &b), 9007);
  // This reads the code kept from the latest failure, so it has to come before another provider
  // call can replace it.
  EXPECT_EQ(STAT_LastEncryptionError(), 9007);
  EXPECT_EQ(a.keyBytes, nullptr);
  KeyHolder k("0123456789abcdef", "fedcba9876543210", "0011223344556677");
  k.keys.encAlgorithm = 3;
  unsigned char *out = nullptr;
  QZULong32 len = 0;
  EXPECT_EQ(STAT_EncryptData(&gContext, &k.keys, pre.data(), 8, &out, &len), 9007);
  // 40 bytes is a whole number of blocks and longer than the 24-byte MAC part, so the length gives
  // no reason to refuse and the algorithm must be what is rejected.
  EXPECT_EQ(STAT_DecryptData(&gContext, &k.keys, pre.data(), 40, &out, &len), 9007);
  EXPECT_EQ(out, nullptr);
}

TEST(BuiltinProvider, DataBlockMatchesOpensslAndHmac) {
  ScratchDir dir;
  const std::string key = "133457799bbcdff1", iv = "0a1b2c3d4e5f6071", mac = "a1b2c3d4e5f60718";
  KeyHolder k(key, iv, mac);
  // The sizes sit on and around the 8-byte block edge, where padding mistakes show, plus an empty
  // input and a long one.
  for (size_t n : {0u, 1u, 7u, 8u, 9u, 1000u}) {
    Bytes data = cryptotest::TextData(n);
    unsigned char *out = nullptr;
    QZULong32 len = 0;
    ASSERT_EQ(STAT_EncryptData(&gContext, &k.keys, data.data(), static_cast<QZULong32>(n), &out, &len), 0);
    // Padding adds 1 to 8 bytes, so 7 bytes become 8 and 8 become 16. The 24 more are the 16-byte
    // MD5 digest, padded the same way: n = 8 gives 16 + 24 = 40, and n = 0 gives 8 + 24 = 32.
    ASSERT_EQ(len, n / 8 * 8 + 8 + 24u) << n;
    Bytes block(out, out + len);
    std::free(out);
    Bytes body(block.begin(), block.end() - 24), macPart(block.end() - 24, block.end());
    EXPECT_EQ(OpensslDes(dir, body, key, iv, true), data) << n;
    // Encrypting with openssl as well pins the exact bytes, padding included, which decrypting
    // alone would not do.
    EXPECT_EQ(OpensslDes(dir, data, key, iv, false), body) << n;
    cryptotest::WriteFile(dir.File("data"), data);
    std::string hmac = cryptotest::Python(
        dir, "import sys,hmac,hashlib\nprint(hmac.new(bytes.fromhex(sys.argv[1]), open(sys.argv[2],'rb').read(), hashlib.md5).hexdigest())",
        mac + " " + dir.File("data"));
    // The digest covers the plain data, not the encrypted body. It decrypts from the original IV,
    // so the MAC part is a separate CBC run and not chained to the body's last block.
    EXPECT_EQ(Hex(OpensslDes(dir, macPart, key, iv, true)), hmac) << n;

    unsigned char *back = nullptr;
    QZULong32 backLen = 0;
    ASSERT_EQ(STAT_DecryptData(&gContext, &k.keys, block.data(), len, &back, &backLen), 0);
    EXPECT_EQ(Bytes(back, back + backLen), data);
    std::free(back);
  }
}

TEST(BuiltinProvider, TamperedAndMalformedBlocksFail9004) {
  KeyHolder k("133457799bbcdff1", "0a1b2c3d4e5f6071", "a1b2c3d4e5f60718");
  Bytes data = cryptotest::TextData(40);
  unsigned char *out = nullptr;
  QZULong32 len = 0;
  ASSERT_EQ(STAT_EncryptData(&gContext, &k.keys, data.data(), 40, &out, &len), 0);
  Bytes block(out, out + len);
  std::free(out);
  // One bit is flipped in each of the 72 bytes in turn, 48 of body and 24 of MAC part. Whether the
  // damage hits padding, data or digest, the caller sees the same 9004.
  for (size_t i = 0; i < block.size(); ++i) {
    Bytes bad = block;
    bad[i] ^= 0x01;
    // A marker address, never read or freed; it only shows whether the call wrote to the output.
    unsigned char *o = reinterpret_cast<unsigned char *>(1);
    QZULong32 l = 99;
    EXPECT_EQ(STAT_DecryptData(&gContext, &k.keys, bad.data(), len, &o, &l), 9004) << i;
    EXPECT_EQ(o, reinterpret_cast<unsigned char *>(1)) << "outputs set only on success";
  }
  // Short, unaligned, empty, and a block under another MAC key.
  unsigned char *o = nullptr;
  QZULong32 l = 0;
  EXPECT_EQ(STAT_DecryptData(&gContext, &k.keys, block.data(), 0, &o, &l), 9004);
  EXPECT_EQ(STAT_DecryptData(&gContext, &k.keys, nullptr, 0, &o, &l), 9004);
  // One byte less than the MAC part alone needs.
  EXPECT_EQ(STAT_DecryptData(&gContext, &k.keys, block.data(), 23, &o, &l), 9004);
  // Starts after the 48-byte body, so this is a well-formed MAC part with no body in front of it.
  EXPECT_EQ(STAT_DecryptData(&gContext, &k.keys, block.data() + 48, 24, &o, &l), 9004);
  // 71 bytes are left, which is not a multiple of 8.
  EXPECT_EQ(STAT_DecryptData(&gContext, &k.keys, block.data() + 1, len - 1, &o, &l), 9004);
  // Key and IV match, so the block decrypts properly and only the digest comparison can refuse it.
  KeyHolder other("133457799bbcdff1", "0a1b2c3d4e5f6071", "0000000000000000");
  EXPECT_EQ(STAT_DecryptData(&gContext, &other.keys, block.data(), len, &o, &l), 9004);
  EXPECT_EQ(o, nullptr);
}

TEST(BuiltinProvider, RsaKeyPairRoundTrip) {
  ScratchDir dir;
  EncryptionKeyStruct pub, priv;
  std::memset(&pub, 0, sizeof pub);
  std::memset(&priv, 0, sizeof priv);
  ASSERT_EQ(STAT_GenPPKeyPair(&gContext, 4, &pub, &priv), 0);
  // 84 bytes are the 672 bits of the modulus that the script below checks.
  EXPECT_EQ(pub.keyLength, 84u);
  EXPECT_EQ(pub.pkAlgorithm, 4);
  EXPECT_EQ(priv.pkAlgorithm, 4);
  // The private key is text: d in hex, a newline, n in hex, and a terminating zero that keyLength
  // counts. Building the string this way relies on that zero.
  std::string text(reinterpret_cast<char *>(priv.keyBytes));
  EXPECT_EQ(priv.keyLength, text.size() + 1);
  size_t lf = text.find('\n');
  ASSERT_NE(lf, std::string::npos);
  std::string dHex = text.substr(0, lf), nHex = text.substr(lf + 1);
  EXPECT_EQ(nHex.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  // The key arithmetic, independently: n matches the public bytes, e = 3 and d invert.
  std::string verdict = cryptotest::Python(dir, R"(
import sys
d, n, pub = int(sys.argv[1], 16), int(sys.argv[2], 16), int(sys.argv[3], 16)
m = 0x1234567890abcdef1234567890abcdef
print('OK' if n == pub and n.bit_length() == 672 and pow(pow(m, 3, n), d, n) == m else 'BAD')
)", dHex + " " + nHex + " " + Hex(pub.keyBytes, pub.keyLength));
  EXPECT_EQ(verdict, "OK");

  Bytes secret = cryptotest::RandomData(40, 5);
  unsigned char *enc = nullptr, *dec = nullptr;
  QZULong32 encLen = 0, decLen = 0;
  ASSERT_EQ(STAT_PublicKeyEncrypt(&gContext, &pub, secret.data(), 40, &enc, &encLen), 0);
  // RSA output is as long as the modulus, whatever the length of the input, so 40 bytes become 84.
  EXPECT_EQ(encLen, 84u);
  ASSERT_EQ(STAT_PublicKeyDecrypt(&gContext, &priv, enc, encLen, &dec, &decLen), 0);
  EXPECT_EQ(Bytes(dec, dec + decLen), secret);
  std::free(dec);
  // A changed ciphertext does not decrypt.
  enc[10] ^= 0x80;
  // The old buffer has been freed. Clearing the pointer lets the check below show that a failed
  // call sets nothing.
  dec = nullptr;
  EXPECT_EQ(STAT_PublicKeyDecrypt(&gContext, &priv, enc, encLen, &dec, &decLen), 9005);
  EXPECT_EQ(dec, nullptr);
  std::free(enc);
  // OAEP leaves room for 84 - 42 bytes at most.
  Bytes tooLong(43, 1);
  // OAEP with a 20-byte hash takes 2 * 20 + 2 = 42 bytes, so 42 bytes of data just fit and 43 are
  // one too many.
  EXPECT_EQ(STAT_PublicKeyEncrypt(&gContext, &pub, tooLong.data(), 43, &enc, &encLen), 9005);
  EXPECT_EQ(STAT_PublicKeyEncrypt(&gContext, &pub, tooLong.data(), 42, &enc, &encLen), 0);
  std::free(enc);

  DestroyPPKeyPair(&pub, &priv);
  // Destroying the pair also resets the fields: null pointer, zero length, and -1 as the
  // algorithm, so a destroyed key cannot be taken for an algorithm 4 key.
  EXPECT_EQ(pub.keyBytes, nullptr);
  EXPECT_EQ(priv.keyLength, 0u);
  EXPECT_EQ(priv.pkAlgorithm, -1);
  DestroyPPKeyPair(nullptr, nullptr);
}

TEST(BuiltinProvider, RsaErrors) {
  EncryptionKeyStruct pub, priv;
  std::memset(&pub, 0, sizeof pub);
  std::memset(&priv, 0, sizeof priv);
  EXPECT_EQ(STAT_GenPPKeyPair(&gContext, 5, &pub, &priv), 9006);
  EXPECT_EQ(pub.keyBytes, nullptr);
  unsigned char in[40] = {0};
  unsigned char *out = nullptr;
  QZULong32 len = 0;
  char noLf[] = "ABCDEF0123";
  char notHex[] = "XYZ\nABCD";
  char empty[] = "\n";
  // The three texts break the "d, newline, n" form in different ways: no newline at all,
  // characters outside hex before it, and a newline with nothing on either side.
  for (char *text : {noLf, notHex, empty}) {
    // The fields are algorithm, bytes and length. The length counts the terminating zero, as it
    // does in a generated private key, so only the text itself is wrong.
    EncryptionKeyStruct bad = {4, reinterpret_cast<unsigned char *>(text),
                               static_cast<QZULong32>(std::strlen(text) + 1)};
    EXPECT_EQ(STAT_PublicKeyDecrypt(&gContext, &bad, in, 40, &out, &len), 9005) << text;
  }
  EncryptionKeyStruct wrongAlg = {5, in, 40};
  // The key bytes are no valid key either, yet the code is 9006 and not 9005: the algorithm is
  // checked before the key is read.
  EXPECT_EQ(STAT_PublicKeyEncrypt(&gContext, &wrongAlg, in, 40, &out, &len), 9006);
  EXPECT_EQ(STAT_PublicKeyDecrypt(&gContext, &wrongAlg, in, 40, &out, &len), 9006);
  EXPECT_EQ(out, nullptr);
  EXPECT_TRUE(STAT_IsPublicKeyAlgSupported(4));
  EXPECT_FALSE(STAT_IsPublicKeyAlgSupported(6));
}

TEST(BuiltinProvider, SaltingLayoutReadByOpenssl) {
  ScratchDir dir;
  Bytes data = cryptotest::TextData(40);
  unsigned char *salted = nullptr;
  QZULong32 saltedLen = 0;
  ASSERT_EQ(SaltData(&gContext, data.data(), 40, &salted, &saltedLen), 0);
  // 40 bytes are padded to 48, and the 8-byte key is appended: 48 + 8 = 56.
  ASSERT_EQ(saltedLen, 56u);
  Bytes block(salted, salted + saltedLen);
  std::free(salted);
  // The DES key travels in the last 8 bytes of the block and the IV is a constant, so the block
  // can be opened without any outside key. This layout hides data from a casual look but keeps no
  // secret.
  std::string key = Hex(block.data() + 48, 8);
  Bytes body(block.begin(), block.begin() + 48);
  EXPECT_EQ(OpensslDes(dir, body, key, "3e91d04b5f2c7a60", true), data);

  unsigned char *back = nullptr;
  QZULong32 backLen = 0;
  ASSERT_EQ(UnSaltData(&gContext, block.data(), 56, &back, &backLen), 0);
  EXPECT_EQ(Bytes(back, back + backLen), data);
  std::free(back);
  // Too short, or not whole blocks.
  EXPECT_EQ(UnSaltData(&gContext, block.data(), 8, &back, &backLen), 9004);
  // Without the 8 key bytes, 22 remain, which is not a multiple of 8. The 8-byte case above would
  // be all key and no body.
  EXPECT_EQ(UnSaltData(&gContext, block.data(), 30, &back, &backLen), 9004);
}

TEST(BuiltinProvider, RandomBytesAndContext) {
  unsigned char a[32] = {0}, b[32] = {0};
  EXPECT_EQ(STAT_GenRandomBytes(&gContext, 32, a), 0);
  EXPECT_EQ(STAT_GenRandomBytes(&gContext, 32, b), 0);
  // Two honest 32-byte draws would be equal with a chance of 2^-256, so equality means repeated or
  // unwritten output.
  EXPECT_NE(std::memcmp(a, b, 32), 0);
  EXPECT_EQ(STAT_GenRandomBytes(&gContext, 4, nullptr), 9005);
  EncryptionContext c;
  // Filling with a nonzero pattern makes the zeros below evidence that the call wrote every word.
  std::memset(&c, 0x11, sizeof c);
  EXPECT_EQ(STAT_InitEncryption(&c), 0);
  for (uint64_t w : c.words) EXPECT_EQ(w, 0u);
  EXPECT_EQ(STAT_EndEncryption(&c), 0);
}

// Small draws come from a pool the thread fills ahead: a forked child must
// not hand out the bytes its parent hands out next.
TEST(BuiltinProvider, ForkedChildDrawsOtherBytes) {
  unsigned char first[8];
  ASSERT_EQ(STAT_GenRandomBytes(&gContext, sizeof first, first), 0);  // the pool is filled
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child reports only through the pipe and its exit code. It leaves with _exit so that the
  // test framework's remaining work, exit handlers and buffered output inherited from the parent
  // do not run a second time.
  if (child == 0) {
    unsigned char mine[16] = {0};
    int rc = STAT_GenRandomBytes(&gContext, sizeof mine, mine);
    // 16 bytes fit in the pipe's buffer, so the child can finish before the parent reads.
    ssize_t n = write(pipeFds[1], mine, sizeof mine);
    _exit(rc == 0 && n == static_cast<ssize_t>(sizeof mine) ? 0 : 1);
  }
  // With the parent's write end closed, the read below returns end of file if the child dies
  // early, instead of waiting forever.
  close(pipeFds[1]);
  unsigned char parent[16] = {0}, fromChild[16] = {0};
  ASSERT_EQ(STAT_GenRandomBytes(&gContext, sizeof parent, parent), 0);
  ssize_t got = read(pipeFds[0], fromChild, sizeof fromChild);
  close(pipeFds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_EQ(got, static_cast<ssize_t>(sizeof fromChild));
  // Both processes started from the same copied pool, so without a fork check these two draws
  // would be equal.
  EXPECT_NE(std::memcmp(parent, fromChild, sizeof parent), 0);
}

}  // namespace

namespace {

// Sessions encrypt in parallel: the provider's first use and its shared
// OpenSSL objects must hold up under several threads at once.
TEST(BuiltinProviderThreads, ParallelBlocksAndRandomBytes) {
  std::vector<std::thread> threads;
  std::atomic<int> failures{0};
  for (int t = 0; t < 4; ++t) {
    // t is captured by value because the loop changes it while the threads run; failures is
    // shared, and is atomic for that reason.
    threads.emplace_back([t, &failures] {
      KeyHolder k("133457799bbcdff1", "0a1b2c3d4e5f6071", "a1b2c3d4e5f60718");
      // The size (300 to 303) and the seed differ by thread, so output mixed up between threads
      // would fail the comparison.
      Bytes data = cryptotest::RandomData(300 + t, static_cast<unsigned>(t));
      EncryptionContext context;
      for (int i = 0; i < 100; ++i) {
        unsigned char *enc = nullptr, *dec = nullptr;
        QZULong32 encLen = 0, decLen = 0;
        unsigned char rnd[16];
        // The chain stops at the first failure, so the comparison reads dec only after a
        // successful decryption. Pointers not reached stay null, which free accepts.
        if (STAT_GenRandomBytes(&context, sizeof rnd, rnd) != 0 ||
            STAT_EncryptData(&context, &k.keys, data.data(), static_cast<QZULong32>(data.size()), &enc, &encLen) != 0 ||
            STAT_DecryptData(&context, &k.keys, enc, encLen, &dec, &decLen) != 0 ||
            Bytes(dec, dec + decLen) != data) {
          ++failures;
        }
        std::free(enc);
        std::free(dec);
      }
    });
  }
  // Joining comes before the counter is read, so all results are in; destroying a thread that was
  // not joined would end the program.
  for (std::thread &th : threads) th.join();
  EXPECT_EQ(failures.load(), 0);
}

}  // namespace
