// Password protection: the scrambled form for every printable password, the
// version-12 form taken apart independently (base64, openssl DES-CBC, hmac),
// tampering, texts under a key text, the salted hash checked with hashlib,
// obfuscation, base64 against Python, and the version-10 value routines.
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "crypto/builtin_provider.h"
#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"
#include "crypto_test_util.h"
#include "base/qz_alloc.h"

using qz::crypto::EncryptDataQuiet;
using qz::crypto::ProtectVersion10NamePrefixedTargetPassword;
using qz::crypto::ProtectVersion10Password;

using cryptotest::Bytes;
using cryptotest::Hex;
using cryptotest::ScratchDir;

namespace {

/* The built-in password key (no key file), written out here so that a fault
 * shared by the protecting and the reading side, such as both using the
 * wrong key, cannot pass unseen. */
const char kDefaultPasswordKeyHex[] = "08c13dd7a9d3d5de2c113db74845e59087aa10af19aead2d";

std::string Printable() {
  std::string s;
  for (int c = 32; c <= 126; ++c) s.push_back(static_cast<char>(c));
  return s;
}

// Passwords of every length 0..30 over the printable set, and 30-character
// passwords ending in each printable character.
std::vector<std::string> PasswordSet() {
  const std::string p = Printable();
  std::vector<std::string> out;
  for (size_t len = 0; len <= 30; ++len) {
    for (size_t start = 0; start < p.size(); start += 19) {
      std::string s;
      for (size_t i = 0; i < len; ++i) s.push_back(p[(start + i * 7) % p.size()]);
      out.push_back(s);
    }
  }
  for (char c : p) out.push_back(std::string(29, 'a') + c);
  for (char c : p) out.push_back(std::string(30, c));
  out.push_back("p\xc3\xa4ss\xe2\x82\xac");  // UTF-8
  return out;
}

TEST(Scramble, EveryPrintablePasswordRoundTrips) {
  const int seeds[] = {0, 1, 12, 94, 95, 1000, 123456789, INT_MAX, -1, -95, INT_MIN};
  for (int seed : seeds) {
    for (const std::string &pw : PasswordSet()) {
      char buf[31] = {0};
      std::memcpy(buf, pw.c_str(), pw.size());
      EncryptPassword(seed, buf);
      if (pw.empty()) {
        EXPECT_EQ(buf[0], '\0');
        continue;
      }
      ASSERT_EQ(std::strlen(buf), 30u) << seed << " [" << pw << "]";
      if (pw.size() == 30) {
        EXPECT_NE(std::string(buf), pw);
      }
      DecryptPassword(seed, buf);
      ASSERT_EQ(std::string(buf), pw) << "seed " << seed;
    }
  }
}

TEST(Scramble, SeedMattersAndSeedsAreDerived) {
  char a[31] = "secret", b[31] = "secret";
  EncryptPassword(7, a);
  EncryptPassword(8, b);
  EXPECT_NE(std::string(a), std::string(b));
  DecryptPassword(8, a);
  EXPECT_NE(std::string(a), "secret");
  EXPECT_EQ(GetNTPasswordSeed(nullptr), 0);
  EXPECT_EQ(GetNTPasswordSeed("AB"), 65 + 66);
  EXPECT_EQ(GetNTPasswordSeed("\xff"), -1);
  EXPECT_EQ(GeneratePasswordSeed("abc"), GeneratePasswordSeed("abc"));
  EXPECT_NE(GeneratePasswordSeed("abc"), GeneratePasswordSeed("abd"));
  EXPECT_NE(GeneratePasswordSeed(nullptr), GeneratePasswordSeed("x"));
  std::string huge(1 << 20, '\x7f');
  int s = GeneratePasswordSeed(huge.c_str());
  char c[31] = "x";
  EncryptPassword(s, c);
  DecryptPassword(s, c);
  EXPECT_STREQ(c, "x");
}

/* Fixed outputs of the scrambled form: a fault shared by scrambling and
 * unscrambling would still round-trip, but changes these. */
TEST(Scramble, KnownOutputs) {
  struct Case {
    int seed;
    const char *password;
    const char *scrambledHex;
  } cases[] = {
      {731, "pw1", "e2b7f0b4a0a0b5d2b2deb2e2e2d056c24bcbb1ded3a1fec2d2b4f6b24fe2"},
      {731, "secret", "73f0ef26e5beb4fdb1a4a7ef4da755de56bab2c2d2a1fedea2fbe2b74cce"},
      {731, "onlyone:pw", "24f0e24aaea0f3caeffecce241fe6ca4794ff0a52cfdcceccaa270b7687c"},
  };
  for (const Case &c : cases) {
    char buf[31] = {0};
    std::strcpy(buf, c.password);
    EncryptPassword(c.seed, buf);
    EXPECT_EQ(Hex(reinterpret_cast<unsigned char *>(buf), std::strlen(buf)), c.scrambledHex) << c.password;
    Bytes fixed = cryptotest::FromHex(c.scrambledHex);
    std::memcpy(buf, fixed.data(), 30);
    buf[30] = '\0';
    DecryptPassword(c.seed, buf);
    EXPECT_STREQ(buf, c.password);
  }
}

class ProtectedForm : public ::testing::Test {
 protected:
  void SetUp() override {
    keyBytes_ = cryptotest::FromHex("0123456789abcdef13579bdf02468ace00112233445566");
    keyBytes_.push_back(0x77);
    key_ = {24, keyBytes_.data()};
  }
  Bytes keyBytes_;
  QZBufStruct key_;
};

// Takes a protected password apart with base64, openssl and hmac; prints the
// password in hex, or what is wrong.
const char kOpenForm[] = R"(
import sys, base64, hmac, hashlib, subprocess, struct
text, key, iv = sys.argv[1], sys.argv[2], sys.argv[3]
def des(data, k, v):
    return subprocess.run(['openssl', 'enc', '-d', '-des-cbc', '-provider', 'legacy', '-provider', 'default',
                           '-K', k, '-iv', v], input=data, capture_output=True, check=True).stdout
e = base64.b64decode(text)
if len(text) != 120 or len(e) != 88: print('SIZE'); sys.exit(0)
s = des(e[:64], key, iv)
mac = des(e[64:], key, iv)
if hmac.new(bytes(8), s, hashlib.md5).digest() != mac: print('MAC'); sys.exit(0)
if len(s) != 56: print('SALTED'); sys.exit(0)
p = des(s[:48], s[48:].hex(), '3e91d04b5f2c7a60')
n = struct.unpack('<I', p[36:40])[0]
print('OK ' + p[36 - n:36].hex())
)";

TEST_F(ProtectedForm, LayoutOpenedIndependently) {
  ScratchDir dir;
  for (std::string pw : {std::string(""), std::string("a"), std::string("Secret#1"), std::string(30, '~')}) {
    char out[121];
    ASSERT_EQ(EncryptCharPasswordEx(pw.c_str(), &key_, out), 0);
    ASSERT_EQ(std::strlen(out), 120u);
    EXPECT_EQ(std::string(out + 118), "==");
    std::string verdict = cryptotest::Python(
        dir, kOpenForm, std::string(out) + " 0123456789abcdef 13579bdf02468ace");
    EXPECT_EQ(verdict, "OK " + Hex(reinterpret_cast<const unsigned char *>(pw.data()), pw.size()));
  }
}

TEST_F(ProtectedForm, EveryPrintablePasswordRoundTrips) {
  for (const std::string &pw : PasswordSet()) {
    char buf[121] = {0};
    std::memcpy(buf, pw.c_str(), pw.size());
    ASSERT_EQ(EncryptCharPasswordEx(buf, &key_, buf), 0) << pw;  // in place
    ASSERT_EQ(std::strlen(buf), 120u);
    ASSERT_EQ(DecryptCharPasswordEx(&key_, buf), 0) << pw;
    ASSERT_EQ(std::string(buf), pw);
  }
}

TEST_F(ProtectedForm, SaltedAndTamperEvident) {
  char a[121], b[121];
  ASSERT_EQ(EncryptCharPasswordEx("same", &key_, a), 0);
  ASSERT_EQ(EncryptCharPasswordEx("same", &key_, b), 0);
  EXPECT_STRNE(a, b);
  // Position 117 is left out: part of its bits are base64 padding, which
  // decoders ignore.
  for (size_t i : {0u, 30u, 85u, 116u}) {
    char bad[121];
    std::memcpy(bad, a, sizeof bad);
    bad[i] = bad[i] == 'A' ? 'B' : 'A';
    EXPECT_EQ(DecryptCharPasswordEx(&key_, bad), 9004) << i;
    EXPECT_EQ(bad[0], '\0') << "a failed decryption leaves an empty text";
  }
  // Another key does not open it.
  Bytes otherBytes = keyBytes_;
  otherBytes[3] ^= 0x10;  // DES ignores the low (parity) bit
  QZBufStruct other = {24, otherBytes.data()};
  char c[121];
  std::memcpy(c, a, sizeof c);
  EXPECT_EQ(DecryptCharPasswordEx(&other, c), 9004);
}

// The header's protected password from the built-in password key, a known
// password and a fixed random stream, byte for byte: the random prefix, the
// salting key and every cipher step must stay exactly as they are. The texts
// were worked out apart from the kit (Python's hmac and the openssl command
// over the same stream).
unsigned gStreamPosition = 0;
int gDraws = 0;
int CountingSource(unsigned char *bytes, QZULong32 count) {
  ++gDraws;
  for (QZULong32 i = 0; i < count; ++i) bytes[i] = static_cast<unsigned char>(gStreamPosition++ * 37 + 11);
  return 1;
}

TEST(ProtectedHeader, KnownKeyPasswordAndRandomStreamGiveFixedText) {
  struct Case {
    const char *password;
    const char *text;
  };
  const Case cases[] = {
      {"",
       "4IrhecFGDWjhPLEWSDCNZGlk2636FGlRRW0J2dgifkrpV5oRmaSlELYZ4mLgGyp3/AdpWW1HwvY63FCje5XB3K95a2buL2ekN5JaS9scckj/JIbrMTYSWQ=="},
      {"a",
       "kfkY6dvELGQ3Pp/x/RznfcYnACdYxTSzt+8+t+mWR2VSBleoVKJw3YtqqLvMR2M7kKUcMZE7itTIwkK08cZDTWsb0pBq5mReuclwctEm+tz+/lZ8sBtaUg=="},
      {"Secret#1",
       "1ZuVebj/9WOuWbKyzcTI7c5hbjr6LeNpeo4K21bkqKHDKRBOhconA4GMzhc2kOmAWQvFCEJTovq/Rqh+ItEEpniQwkhIJnLlnnSefSAeGQxE3c4kb5uxSw=="},
      {"~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
       "VaUbcdwRkPRNFVRq3OXe9gPpQrXUgI7wNhqnzXZVmIP52GpySNd1S4kvs9ZMKEo+UooZGFqWaOnZaENH4GnrzsJW4+NkRYop9doGawd2y54ZCwCJZ9UAuw=="},
  };
  QZBufStruct key = {0, nullptr};
  ASSERT_EQ(qz::crypto::BuildCryptoKey(CryptoKeyId::kPasswordKey, &key), 0);
  ASSERT_EQ(Hex(key.buffer, key.bufSize), kDefaultPasswordKeyHex);
  qz::crypto::SetRandomSourceForTest(CountingSource);
  for (const Case &c : cases) {
    gStreamPosition = 0;
    gDraws = 0;
    char out[121];
    ASSERT_EQ(EncryptCharPasswordEx(c.password, &key, out), 0);
    EXPECT_STREQ(out, c.text) << c.password;
    // Every random byte drawn, in one draw: the prefix of 36 - length, then
    // the salting key.
    EXPECT_EQ(gStreamPosition, 44 - std::strlen(c.password)) << c.password;
    EXPECT_EQ(gDraws, 1) << c.password;
  }
  qz::crypto::SetRandomSourceForTest(nullptr);
  qz::crypto::FreeCryptoKey(&key);
}

// Threads at once, each going round more keys than a thread keeps cipher
// contexts for: every form opens under its own key and no other.
TEST(ProtectedFormThreads, ManyKeysOnSeveralThreads) {
  constexpr int kKeys = 9;
  std::vector<Bytes> keys;
  for (int k = 0; k < kKeys; ++k) {
    Bytes b(24);
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<unsigned char>(k * 29 + i * 7 + 1);
    keys.push_back(b);
  }
  std::atomic<int> failures{0};
  auto work = [&](int thread) {
    for (int round = 0; round < 60; ++round) {
      const int k = (round * 5 + thread) % kKeys;
      QZBufStruct key = {24, keys[k].data()};
      QZBufStruct other = {24, keys[(k + 1) % kKeys].data()};
      std::string pw = "pw" + std::to_string(thread) + "/" + std::to_string(round);
      char buf[121] = {0};
      std::memcpy(buf, pw.c_str(), pw.size());
      char copy[121];
      if (EncryptCharPasswordEx(buf, &key, buf) != 0) ++failures;
      std::memcpy(copy, buf, sizeof copy);
      if (DecryptCharPasswordEx(&other, copy) != 9004) ++failures;
      if (DecryptCharPasswordEx(&key, buf) != 0 || pw != buf) ++failures;
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) threads.emplace_back(work, t);
  for (std::thread &t : threads) t.join();
  EXPECT_EQ(failures.load(), 0);
}

TEST_F(ProtectedForm, ArgumentErrors) {
  char out[121];
  EXPECT_EQ(EncryptCharPasswordEx(std::string(31, 'x').c_str(), &key_, out), 9015);
  EXPECT_EQ(EncryptCharPasswordEx(nullptr, &key_, out), 9015);
  EXPECT_EQ(EncryptCharPasswordEx("x", nullptr, out), 9015);
  EXPECT_EQ(EncryptCharPasswordEx("x", &key_, nullptr), 9015);
  QZBufStruct shortKey = {8, keyBytes_.data()};
  EXPECT_EQ(EncryptCharPasswordEx("x", &shortKey, out), 9015);
  EXPECT_EQ(DecryptCharPasswordEx(nullptr, out), 9015);
  char empty[1] = "";
  EXPECT_EQ(DecryptCharPasswordEx(&key_, empty), 0);
  // A block whose recorded length does not fit its clear block.
  QZBufStruct shortBlock = {2, keyBytes_.data()};
  DataKeyStruct keys;
  std::memset(&keys, 0, sizeof keys);
  keys.keyBytes = keyBytes_.data();
  keys.keyLength = 24;
  keys.encAlgorithm = 1;
  QZBufStruct enc = {0, nullptr};
  ASSERT_EQ(CRYPTLIB_EncryptBuffer(&keys, 0, &shortBlock, 0, &enc), 0);
  // Change the length word (last 4 clear bytes) by re-encrypting a forged block.
  QZBufStruct clear = {0, nullptr};
  ASSERT_EQ(CRYPTLIB_DecryptBuffer(&keys, 0, &enc, &clear), 0);
  EXPECT_EQ(clear.bufSize, 2u);
  std::free(clear.buffer);
  std::free(enc.buffer);
  // A clear block that claims 9 bytes but holds 2.
  unsigned char forged[6] = {1, 2, 9, 0, 0, 0};
  unsigned char *raw = nullptr;
  QZULong32 rawLen = 0;
  ASSERT_EQ(EncryptDataQuiet(&keys, forged, 6, &raw, &rawLen), 0);
  QZBufStruct rawIn = {rawLen, raw};
  EXPECT_EQ(CRYPTLIB_DecryptBuffer(&keys, 0, &rawIn, &clear), 9014);
  std::free(raw);
}

TEST(CharData, RoundTripsWithAndWithoutDigest) {
  const char *key = "0123456789ABCDEFGHIJ";
  std::string longText(500, 'x');
  for (int digest : {0, 1}) {
    for (std::string text : {std::string(""), std::string("plain text"), longText}) {
      char *enc = nullptr;
      ASSERT_EQ(EncryptCharData(digest, text.c_str(), key, &enc), 0);
      std::string e(enc);
      EXPECT_NE(e.back(), '\n');
      size_t lf = e.find('\n');
      if (lf != std::string::npos) {
        EXPECT_EQ(lf, 76u);
      }
      char *dec = nullptr;
      ASSERT_EQ(DecryptCharData(digest, enc, key, &dec), 0);
      EXPECT_EQ(std::string(dec), text);
      std::free(dec);
      std::free(enc);
    }
  }
}

TEST(CharData, EveryPrintablePasswordThroughEncryptFunction) {
  for (const std::string &pw : PasswordSet()) {
    char *enc = nullptr, *dec = nullptr;
    ASSERT_EQ(EncryptFunction(pw.c_str(), "installation key", &enc), 0);
    ASSERT_EQ(DecryptFunction(enc, "installation key", &dec), 0);
    EXPECT_EQ(std::string(dec), pw);
    std::free(enc);
    std::free(dec);
  }
}

TEST(CharData, Failures) {
  const char *key = "0123456789ABCDEFGHIJ";
  char *out = reinterpret_cast<char *>(1);
  EXPECT_EQ(EncryptCharData(0, "x", "short key", &out), 9015);
  EXPECT_EQ(EncryptCharData(0, nullptr, key, &out), 9015);
  EXPECT_EQ(DecryptCharData(0, "AAAA", "fifteen chars!!", &out), 9015);
  char *enc = nullptr;
  ASSERT_EQ(EncryptCharData(1, "guid text", key, &enc), 0);
  std::string bad = enc;
  bad[3] = bad[3] == 'A' ? 'B' : 'A';  // inside the digest
  EXPECT_EQ(DecryptCharData(1, bad.c_str(), key, &out), 9016);
  EXPECT_EQ(DecryptCharData(1, "QUJDREVGR0hJSktMTU5PUA==", key, &out), 9016);  // 16 bytes
  bad = enc;
  bad[40] = bad[40] == 'A' ? 'B' : 'A';  // inside the block: digest no longer matches
  EXPECT_EQ(DecryptCharData(1, bad.c_str(), key, &out), 9016);
  // Without the digest, damage shows as a failed MAC.
  char *plain = nullptr;
  ASSERT_EQ(EncryptCharData(0, "guid text", key, &plain), 0);
  bad = plain;
  bad[5] = bad[5] == 'A' ? 'B' : 'A';
  EXPECT_EQ(DecryptCharData(0, bad.c_str(), key, &out), 9004);
  EXPECT_EQ(DecryptCharData(0, plain, "2123456789ABCDEFGHIJ", &out), 9004);
  EXPECT_EQ(DecryptCharData(0, plain, "0123456789ABCDEFGHIK", &out), 0) << "only 16 key bytes count";
  std::free(out);
  std::free(plain);
  std::free(enc);
}

TEST(CharData, EncryptFunctionReducesTheKey) {
  char *enc = nullptr, *dec = nullptr;
  ASSERT_EQ(EncryptFunction("workflow text", "k", &enc), 0);  // short key texts work once reduced
  ASSERT_EQ(DecryptFunction(enc, "k", &dec), 0);
  EXPECT_STREQ(dec, "workflow text");
  std::free(dec);
  EXPECT_EQ(DecryptFunction(enc, "K", &dec), 9004);
  std::free(enc);
  enc = reinterpret_cast<char *>(1);
  EXPECT_EQ(EncryptFunction(nullptr, "k", &enc), 0);
  EXPECT_EQ(enc, nullptr);
}

TEST(Hash, HashVerifiesIndependently) {
  ScratchDir dir;
  char buf[31] = "abc";
  ASSERT_EQ(HashPassword(buf), 0);
  ASSERT_EQ(std::strlen(buf), 28u);
  EXPECT_EQ(std::string(buf).find('='), std::string::npos);
  std::string verdict = cryptotest::Python(dir, R"(
import sys, base64, hashlib
raw = base64.b64decode(sys.argv[1])
print('OK' if len(raw) == 21 and hashlib.md5(raw[:5] + b'abc' + b'\t' * 27).digest() == raw[5:] else 'BAD')
)", buf);
  EXPECT_EQ(verdict, "OK");
  EXPECT_EQ(VerifyPassword("abc", buf, 0), 0);
  EXPECT_EQ(VerifyPassword("abd", buf, 0), 329);
  EXPECT_EQ(VerifyPassword("", buf, 1), 329);
  EXPECT_EQ(VerifyPassword("abc", "short", 0), 233);
  EXPECT_EQ(VerifyPassword(std::string(31, 'a').c_str(), buf, 0), 233);
  EXPECT_EQ(VerifyPassword("abc", nullptr, 0), 233);
  EXPECT_EQ(VerifyPassword("", " ", 0), 0);
  EXPECT_EQ(VerifyPassword("", " ", 1), 0);
  // The blank-as-space flag: an empty password matches the hash of " ".
  char space[31] = " ";
  ASSERT_EQ(HashPassword(space), 0);
  EXPECT_EQ(VerifyPassword("", space, 0), 329);
  EXPECT_EQ(VerifyPassword("", space, 1), 0);
  // Thirty characters: the whole buffer is hashed.
  char full[31];
  std::memset(full, 'z', 30);
  full[30] = 0;
  ASSERT_EQ(HashPassword(full), 0);
  EXPECT_EQ(VerifyPassword(std::string(30, 'z').c_str(), full, 0), 0);
}

TEST(Hash, ObfuscationMatchesMd5OfCompletedText) {
  ScratchDir dir;
  for (std::string text : {std::string(""), std::string("key"), std::string(35, 'k')}) {
    char buf[64] = {0};
    std::memcpy(buf, text.c_str(), text.size());
    ASSERT_EQ(ObfuscatePassword(buf), 0);
    ASSERT_EQ(std::strlen(buf), 24u);
    EXPECT_EQ(std::string(buf + 22), "==");
    std::string verdict = cryptotest::Python(dir, R"(
import sys, base64, hashlib
t = sys.argv[1].encode()[:30]
c = b'q7#Lm2!xVp9&Rz4@Kt6$Wn1*Hs8%Jd'
print(base64.b64encode(hashlib.md5(t + c[len(t):]).digest()).decode())
)", "'" + text + "'");
    EXPECT_EQ(std::string(buf), verdict) << text;
  }
}

TEST(Base64, SpecCasesAndPythonOracle) {
  struct Case {
    Bytes in;
    const char *expected;
  };
  char *out = nullptr;
  const Case cases[] = {{{'a', 'b', 'c'}, "YWJj\n"}, {{'a'}, "YQ==\n"}, {{}, ""}};
  for (const Case &c : cases) {
    ASSERT_EQ(EncodeBase64(c.in.data(), static_cast<QZULong32>(c.in.size()), &out), 0);
    EXPECT_STREQ(out, c.expected);
    std::free(out);
  }
  Bytes b57 = cryptotest::RandomData(57), b58 = cryptotest::RandomData(58);
  ASSERT_EQ(EncodeBase64(b57.data(), 57, &out), 0);
  EXPECT_EQ(std::strlen(out), 77u);
  std::free(out);
  ASSERT_EQ(EncodeBase64(b58.data(), 58, &out), 0);
  std::string two(out);
  EXPECT_EQ(two.size(), 77u + 5u);
  EXPECT_EQ(two.substr(76, 1), "\n");
  EXPECT_EQ(two.back(), '\n');
  std::free(out);

  ScratchDir dir;
  Bytes data = cryptotest::RandomData(1000, 3);
  ASSERT_EQ(EncodeBase64(data.data(), 1000, &out), 0);
  cryptotest::WriteFile(dir.File("d"), data);
  std::string py = cryptotest::Python(dir, "import sys,base64\nsys.stdout.write(base64.encodebytes(open(sys.argv[1],'rb').read()).decode())", dir.File("d"));
  EXPECT_EQ(std::string(out), py + "\n");
  unsigned char *dec = nullptr;
  QZULong32 decLen = 0;
  ASSERT_EQ(DecodeBase64(out, &dec, &decLen), 0);
  EXPECT_EQ(Bytes(dec, dec + decLen), data);
  std::free(dec);
  std::free(out);

  struct DecodeCase {
    const char *text;
    const char *hex;
  };
  const DecodeCase decodes[] = {{"YW\n J j", "616263"}, {"YQ==", "61"}, {"Y", ""}, {"YWI=", "6162"}, {"", ""}};
  for (const DecodeCase &d : decodes) {
    ASSERT_EQ(DecodeBase64(d.text, &dec, &decLen), 0);
    EXPECT_EQ(Hex(dec, decLen), d.hex) << d.text;
    EXPECT_EQ(dec[decLen], 0);
    std::free(dec);
  }
  char line[16];
  EncodeBase64Line(reinterpret_cast<const unsigned char *>("ab"), 2, "\r\n", line);
  EXPECT_STREQ(line, "YWI=\r\n");
}

TEST(Version10Values, SinglePasswordUnderThePasswordKey) {
  QZValueStruct v;
  std::memset(&v, 0, sizeof v);
  v.dataType = QZ_DATA_TYPE_CHAR;
  v.u.charVal = qz::Strdup("Pa55word");
  ASSERT_EQ(ProtectVersion10Password(&v), 0);
  ASSERT_EQ(std::strlen(v.u.charVal), 120u);
  Bytes keyBytes = cryptotest::FromHex(kDefaultPasswordKeyHex);
  QZBufStruct key = {24, keyBytes.data()};
  ASSERT_EQ(DecryptCharPasswordEx(&key, v.u.charVal), 0);
  EXPECT_STREQ(v.u.charVal, "Pa55word");
  std::free(v.u.charVal);
  // Too long: the value stays as it was.
  v.u.charVal = qz::Strdup(std::string(40, 'p').c_str());
  EXPECT_EQ(ProtectVersion10Password(&v), 9015);
  EXPECT_EQ(std::string(v.u.charVal), std::string(40, 'p'));
  std::free(v.u.charVal);
  // Not a CHAR value: left alone.
  v.dataType = QZ_DATA_TYPE_INTEGER;
  v.u.intVal = 5;
  EXPECT_EQ(ProtectVersion10Password(&v), 0);
  EXPECT_EQ(v.u.intVal, 5);
}

TEST(Version10Values, TargetListKeepsPrefixes) {
  Bytes keyBytes = cryptotest::FromHex(kDefaultPasswordKeyHex);
  QZBufStruct key = {24, keyBytes.data()};
  char kept[121];
  ASSERT_EQ(EncryptCharPasswordEx("kept", &key, kept), 0);
  QZValueStruct v;
  std::memset(&v, 0, sizeof v);
  v.dataType = QZ_DATA_TYPE_CHAR;
  std::string text = "srv1:pw1; srv2:db:pw2;srv3:" + std::string(kept) + ";";
  v.u.charVal = qz::Strdup(text.c_str());
  ASSERT_EQ(ProtectVersion10NamePrefixedTargetPassword(&v, 0), 0);
  std::string out = v.u.charVal;
  std::vector<std::string> entries;
  size_t start = 0;
  while (true) {
    size_t end = out.find(';', start);
    entries.push_back(out.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].substr(0, 5), "srv1:");
  EXPECT_EQ(entries[1].substr(0, 6), " srv2:");
  EXPECT_EQ(entries[2], "srv3:" + std::string(kept));
  EXPECT_EQ(entries[3], "");
  char buf[121];
  std::strcpy(buf, entries[0].substr(5).c_str());
  ASSERT_EQ(DecryptCharPasswordEx(&key, buf), 0);
  EXPECT_STREQ(buf, "pw1");
  std::strcpy(buf, entries[1].substr(6).c_str());
  ASSERT_EQ(DecryptCharPasswordEx(&key, buf), 0);
  EXPECT_STREQ(buf, "db:pw2");
  std::free(v.u.charVal);

  // Two prefix parts; a failure leaves a NULL value.
  v.dataType = QZ_DATA_TYPE_CHAR;
  v.u.charVal = qz::Strdup("a:b:secret");
  ASSERT_EQ(ProtectVersion10NamePrefixedTargetPassword(&v, 1), 0);
  EXPECT_EQ(std::string(v.u.charVal).substr(0, 4), "a:b:");
  EXPECT_EQ(std::strlen(v.u.charVal), 124u);
  std::free(v.u.charVal);
  // Two prefix parts asked for but only one given: the rest is protected,
  // never left in clear.
  v.u.charVal = qz::Strdup("a:secret");
  ASSERT_EQ(ProtectVersion10NamePrefixedTargetPassword(&v, 1), 0);
  EXPECT_EQ(std::string(v.u.charVal).substr(0, 2), "a:");
  EXPECT_EQ(std::strlen(v.u.charVal), 122u);
  EXPECT_EQ(std::string(v.u.charVal).find("secret"), std::string::npos);
  std::strcpy(buf, v.u.charVal + 2);
  ASSERT_EQ(DecryptCharPasswordEx(&key, buf), 0);
  EXPECT_STREQ(buf, "secret");
  std::free(v.u.charVal);
  v.u.charVal = qz::Strdup(("a:" + std::string(31, 'x')).c_str());
  EXPECT_EQ(ProtectVersion10NamePrefixedTargetPassword(&v, 0), 9015);
  EXPECT_EQ(v.dataType, static_cast<QZULong32>(QZ_DATA_TYPE_NULL));
  EXPECT_EQ(v.u.charVal, nullptr);
}

}  // namespace

TEST(Version10Values, StatusFormsReportOneErrorEntry) {
  QZStatusList status = {0, nullptr};
  QZValueStruct v;
  std::memset(&v, 0, sizeof v);
  v.dataType = QZ_DATA_TYPE_CHAR;
  v.u.charVal = qz::Strdup("Pa55word");
  EXPECT_EQ(EncryptVersion10Password(&v, &status), 0);
  EXPECT_EQ(status.numItems, 0u);
  EXPECT_EQ(std::strlen(v.u.charVal), 120u);
  std::free(v.u.charVal);

  v.u.charVal = qz::Strdup(std::string(40, 'p').c_str());
  EXPECT_EQ(EncryptVersion10Password(&v, &status), QZ_RETURN_ERROR);
  ASSERT_EQ(status.numItems, 1u);
  EXPECT_EQ(status.statusList[0].messageNum, 9015);
  EXPECT_EQ(std::string(v.u.charVal), std::string(40, 'p'));
  std::free(v.u.charVal);
  FreeQZStatusList(&status, QZ_FALSE);

  v.u.charVal = qz::Strdup(("a:" + std::string(31, 'x')).c_str());
  EXPECT_EQ(EncryptVersion10NamePrefixedTargetPassword(&v, 0, &status), QZ_RETURN_ERROR);
  ASSERT_EQ(status.numItems, 1u);
  EXPECT_EQ(status.statusList[0].messageType, static_cast<QZULong32>(QZ_MESSAGE_TYPE_ERROR));
  EXPECT_EQ(v.dataType, static_cast<QZULong32>(QZ_DATA_TYPE_NULL));
  FreeQZStatusList(&status, QZ_FALSE);
}
