// Compression and expansion throughput and ratio of the compressed-data
// format against raw zlib (raw deflate, level 6), and data-block encryption
// and decryption against raw EVP DES-CBC + HMAC-MD5 doing the same work.
#include <benchmark/benchmark.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "crypto/builtin_provider.h"
#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"
#include "crypto_test_util.h"
#include "qzapi_crypto.h"

namespace {

using qz::crypto::BuildCryptoKey;
using qz::crypto::FreeCryptoKey;

using cryptotest::Bytes;
constexpr size_t kSize = 1 << 20;

// Each record is four big-endian 32-bit words followed by 8, 12 or 16 bytes of the name. The
// braced list is evaluated left to right, so the last word already uses the increased id: the
// first record holds 1000, 4, 0 and 1001 * 31 = 31031, and as 1001 % 3 is 2 it takes 16 name
// bytes, 32 bytes in all.
Bytes Xdr() {
  Bytes out;
  unsigned id = 1000;
  while (out.size() < kSize) {
    unsigned v[4] = {id++, 4u, 0u, (id * 31u) & 0xffffu};
    for (unsigned x : v)
      for (int k = 3; k >= 0; --k) out.push_back(static_cast<unsigned char>(x >> (8 * k)));
    static const char name[] = "Short Description\0\0\0";
    // The piece's length is a multiple of four, so the next record starts on a 4-byte boundary
    // again.
    out.insert(out.end(), name, name + 8 + (id % 3) * 4);
  }
  // The last record may run past the end; cutting it keeps the input at exactly kSize.
  out.resize(kSize);
  return out;
}

// The three inputs are built together on the first call and then shared, so callers fetch their
// reference before the timed loop. A kind other than 0 or 1 gives the random bytes.
const Bytes &Data(int kind) {
  static const Bytes text = cryptotest::TextData(kSize), xdr = Xdr(),
                     random = cryptotest::XorshiftData(kSize, 12345);
  return kind == 0 ? text : kind == 1 ? xdr : random;
}

const char *KindName(int kind) { return kind == 0 ? "text" : kind == 1 ? "xdr" : "random"; }

// Returns the length of the packed stream. `out` stays at the size of the bound, so callers must
// use the returned length and not out->size().
size_t RawDeflate(const Bytes &in, Bytes *out) {
  z_stream zs;
  std::memset(&zs, 0, sizeof zs);
  // Negative window bits select raw deflate, without zlib's header and trailer.
  deflateInit2(&zs, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  // With room for the worst case, a single deflate call with Z_FINISH can end the stream, and no
  // output loop is needed.
  out->resize(deflateBound(&zs, in.size()));
  zs.next_in = const_cast<unsigned char *>(in.data());
  zs.avail_in = static_cast<uInt>(in.size());
  zs.next_out = out->data();
  zs.avail_out = static_cast<uInt>(out->size());
  deflate(&zs, Z_FINISH);
  size_t n = zs.total_out;
  deflateEnd(&zs);
  return n;
}

void BM_KitCompress(benchmark::State &state) {
  const Bytes &in = Data(static_cast<int>(state.range(0)));
  QZULong32 len = 0;
  for (auto _ : state) {
    // The kit hands back a newly allocated block on each call, so its allocation and release are
    // part of the timed work.
    unsigned char *out = nullptr;
    QZCompressMemToMem(0, in.data(), static_cast<QZULong32>(in.size()), &out, &len);
    benchmark::DoNotOptimize(out);
    std::free(out);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
  state.counters["ratio"] = static_cast<double>(len) / in.size();
  state.SetLabel(KindName(static_cast<int>(state.range(0))));
}

void BM_RawZlibCompress(benchmark::State &state) {
  const Bytes &in = Data(static_cast<int>(state.range(0)));
  // Kept across iterations: after the first pass the resize in RawDeflate finds the size
  // unchanged, so this side doesn't pay for a new buffer each time.
  Bytes out;
  size_t n = 0;
  for (auto _ : state) {
    n = RawDeflate(in, &out);
    // A CRC-32 over the clear bytes is added to the timed work, since a raw deflate stream carries
    // no checksum of its own.
    uint32_t crc = static_cast<uint32_t>(crc32(0, in.data(), static_cast<uInt>(in.size())));
    benchmark::DoNotOptimize(crc);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
  state.counters["ratio"] = static_cast<double>(n + 12) / in.size();
  state.SetLabel(KindName(static_cast<int>(state.range(0))));
}

void BM_KitExpand(benchmark::State &state) {
  const Bytes &in = Data(static_cast<int>(state.range(0)));
  unsigned char *block = nullptr;
  QZULong32 blockLen = 0;
  QZCompressMemToMem(0, in.data(), static_cast<QZULong32>(in.size()), &block, &blockLen);
  for (auto _ : state) {
    unsigned char *out = nullptr;
    QZULong32 len = 0;
    QZDecompressMemToMem(block, blockLen, &out, &len);
    benchmark::DoNotOptimize(out);
    std::free(out);
  }
  std::free(block);
  // Throughput counts expanded bytes, not packed ones, so it reads on the same scale as the
  // compression figures.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
  state.SetLabel(KindName(static_cast<int>(state.range(0))));
}

void BM_RawZlibExpand(benchmark::State &state) {
  const Bytes &in = Data(static_cast<int>(state.range(0)));
  Bytes packed;
  size_t n = RawDeflate(in, &packed);
  // The spare byte keeps the output from filling up before inflate has seen the end of the stream.
  Bytes out(in.size() + 1);
  for (auto _ : state) {
    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    inflateInit2(&zs, -15);
    zs.next_in = packed.data();
    // Only the n bytes of the stream are offered; the rest of `packed` is unused room.
    zs.avail_in = static_cast<uInt>(n);
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    inflate(&zs, Z_FINISH);
    inflateEnd(&zs);
    uint32_t crc = static_cast<uint32_t>(crc32(0, out.data(), static_cast<uInt>(in.size())));
    benchmark::DoNotOptimize(crc);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
  state.SetLabel(KindName(static_cast<int>(state.range(0))));
}

BENCHMARK(BM_KitCompress)->DenseRange(0, 2);
BENCHMARK(BM_RawZlibCompress)->DenseRange(0, 2);
BENCHMARK(BM_KitExpand)->DenseRange(0, 2);
BENCHMARK(BM_RawZlibExpand)->DenseRange(0, 2);

// ---- data blocks ----

unsigned char gKeyBytes[16] = {0x13, 0x34, 0x57, 0x79, 0x9b, 0xbc, 0xdf, 0xf1,
                               0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f, 0x60, 0x71};
const unsigned char gMacKey[8] = {0xa1, 0xb2, 0xc3, 0xd4, 0xe5, 0xf6, 0x07, 0x18};

// The struct points at the global key bytes and doesn't own them, so it can be returned by value
// and needs no release.
DataKeyStruct Keys() {
  DataKeyStruct k;
  std::memset(&k, 0, sizeof k);
  k.keyBytes = gKeyBytes;
  k.keyLength = 16;
  std::memcpy(k.macKey, gMacKey, 8);
  k.encAlgorithm = 1;
  return k;
}

void BM_KitEncryptData(benchmark::State &state) {
  Bytes in(static_cast<size_t>(state.range(0)), 'q');
  DataKeyStruct keys = Keys();
  EncryptionContext ctx;
  for (auto _ : state) {
    unsigned char *out = nullptr;
    QZULong32 len = 0;
    STAT_EncryptData(&ctx, &keys, in.data(), static_cast<QZULong32>(in.size()), &out, &len);
    std::free(out);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}

void BM_KitDecryptData(benchmark::State &state) {
  Bytes in(static_cast<size_t>(state.range(0)), 'q');
  DataKeyStruct keys = Keys();
  EncryptionContext ctx;
  unsigned char *block = nullptr;
  QZULong32 blockLen = 0;
  // One block is made before timing starts and decrypted again in every iteration.
  STAT_EncryptData(&ctx, &keys, in.data(), static_cast<QZULong32>(in.size()), &block, &blockLen);
  for (auto _ : state) {
    unsigned char *out = nullptr;
    QZULong32 len = 0;
    STAT_DecryptData(&ctx, &keys, block, blockLen, &out, &len);
    std::free(out);
  }
  std::free(block);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}

// The same work with raw EVP calls on objects fetched once.
struct RawEvp {
  OSSL_LIB_CTX *ctx = OSSL_LIB_CTX_new();
  EVP_CIPHER *des = nullptr;
  EVP_MAC *hmac = nullptr;
  RawEvp() {
    // DES-CBC lives in the legacy provider, HMAC and MD5 in the default one. Loading a provider
    // explicitly turns off the automatic loading of the default, so both are named.
    OSSL_PROVIDER_load(ctx, "legacy");
    OSSL_PROVIDER_load(ctx, "default");
    des = EVP_CIPHER_fetch(ctx, "DES-CBC", nullptr);
    hmac = EVP_MAC_fetch(ctx, "HMAC", nullptr);
  }
  void Mac(const unsigned char *in, size_t n, unsigned char out[16]) {
    EVP_MAC_CTX *m = EVP_MAC_CTX_new(hmac);
    char md[] = "MD5";
    // Length 0 makes OpenSSL take the length of the digest name from its terminator.
    OSSL_PARAM p[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, md, 0), OSSL_PARAM_construct_end()};
    size_t len = 0;
    EVP_MAC_init(m, gMacKey, 8, p);
    EVP_MAC_update(m, in, n);
    EVP_MAC_final(m, out, &len, 16);
    EVP_MAC_CTX_free(m);
  }
  // Encrypts when enc is 1 and decrypts when it is 0, with the first 8 key bytes as DES key and
  // the next 8 as IV. Returns the length written, padding included: 1024 clear bytes give 1032,
  // and 1032 decrypt back to 1024.
  int Cipher(int enc, const unsigned char *in, int n, unsigned char *out) {
    EVP_CIPHER_CTX *c = EVP_CIPHER_CTX_new();
    int a = 0, b = 0;
    EVP_CipherInit_ex2(c, des, gKeyBytes, gKeyBytes + 8, enc, nullptr);
    EVP_CipherUpdate(c, out, &a, in, n);
    EVP_CipherFinal_ex(c, out + a, &b);
    EVP_CIPHER_CTX_free(c);
    return a + b;
  }
};

// Fetching happens on the first call, so the benchmarks call this before their loops.
RawEvp &Raw() {
  static RawEvp raw;
  return raw;
}

void BM_RawEvpEncrypt(benchmark::State &state) {
  Bytes in(static_cast<size_t>(state.range(0)), 'q');
  Bytes out(in.size() + 80);
  RawEvp &raw = Raw();
  for (auto _ : state) {
    unsigned char mac[16];
    raw.Mac(in.data(), in.size(), mac);
    int n = raw.Cipher(1, in.data(), static_cast<int>(in.size()), out.data());
    // The MAC is a second CBC run from the same IV with its own padding, placed behind the data:
    // for 1024 bytes, 1032 + 24 = 1056, within the 1104 reserved.
    raw.Cipher(1, mac, 16, out.data() + n);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}

void BM_RawEvpDecrypt(benchmark::State &state) {
  Bytes in(static_cast<size_t>(state.range(0)), 'q');
  RawEvp &raw = Raw();
  Bytes block(in.size() + 80);
  unsigned char mac[16];
  raw.Mac(in.data(), in.size(), mac);
  int n = raw.Cipher(1, in.data(), static_cast<int>(in.size()), block.data());
  int m = raw.Cipher(1, mac, 16, block.data() + n);
  Bytes out(block.size() + 8);
  for (auto _ : state) {
    // The 16-byte MAC is 24 bytes encrypted, and EVP may want a block beyond the input length
    // while decrypting, hence 32.
    unsigned char remote[32], local[16];
    // The two parts were encrypted separately, so each is decrypted with its own length, n and m;
    // one pass over both would break the chaining and padding.
    int clear = raw.Cipher(0, block.data(), n, out.data());
    raw.Cipher(0, block.data() + n, m, remote);
    raw.Mac(out.data(), static_cast<size_t>(clear), local);
    benchmark::DoNotOptimize(std::memcmp(local, remote, 16));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}

// ---- the request header's password ----

/* The protected password of a warm call's header, under the built-in
 * password key. */
void BM_ProtectHeaderPassword(benchmark::State &state) {
  QZBufStruct key = {0, nullptr};
  // The key is built once outside the loop, so only the protection itself is timed.
  BuildCryptoKey(CryptoKeyId::kPasswordKey, &key);
  for (auto _ : state) {
    char out[121];
    if (EncryptCharPasswordEx("secret", &key, out) != 0) state.SkipWithError("protection failed");
    benchmark::DoNotOptimize(out);
  }
  FreeCryptoKey(&key);
}

/* The floor: one DES-CBC pass over the 88 bytes of the protected block with
 * its context kept (the protection does three passes, an HMAC-MD5 and a
 * random draw). */
void BM_Floor_KeptDesCbc88(benchmark::State &state) {
  RawEvp &raw = Raw();
  EVP_CIPHER_CTX *c = EVP_CIPHER_CTX_new();
  EVP_CipherInit_ex2(c, raw.des, gKeyBytes, gKeyBytes + 8, 1, nullptr);
  // 88 is already a multiple of 8, so padding adds a whole block and the output fills exactly 96
  // bytes.
  unsigned char in[88] = {0}, out[96];
  for (auto _ : state) {
    int a = 0, b = 0;
    // Null cipher and key keep the ones set above and their key schedule; only the IV is set
    // again, so every pass starts from the same state.
    EVP_CipherInit_ex2(c, nullptr, nullptr, gKeyBytes + 8, 1, nullptr);
    EVP_CipherUpdate(c, out, &a, in, sizeof in);
    EVP_CipherFinal_ex(c, out + a, &b);
    benchmark::DoNotOptimize(out);
  }
  EVP_CIPHER_CTX_free(c);
}

BENCHMARK(BM_ProtectHeaderPassword);
BENCHMARK(BM_Floor_KeptDesCbc88);

BENCHMARK(BM_KitEncryptData)->Arg(1024)->Arg(64 * 1024);
BENCHMARK(BM_RawEvpEncrypt)->Arg(1024)->Arg(64 * 1024);
BENCHMARK(BM_KitDecryptData)->Arg(1024)->Arg(64 * 1024);
BENCHMARK(BM_RawEvpDecrypt)->Arg(1024)->Arg(64 * 1024);

}  // namespace
