/*
 * Built-in encryption provider on OpenSSL libcrypto.
 *
 * Everything that goes through providers (the RSA key exchange) runs in an
 * OSSL_LIB_CTX of the kit's own with the "default" provider
 * loaded, made on first use, so the host process's OpenSSL configuration is
 * never touched; DES-CBC, HMAC-MD5, MD5 and SHA-1 use libcrypto's block
 * routines, which need no provider. Random bytes come from the kernel's
 * generator (getrandom), the source OpenSSL seeds its own from: a session
 * whose server speaks clear text never sets up a provider or a DRBG.
 *
 * Data block of algorithm 1: DES-CBC(data, PKCS#5) || DES-CBC(HMAC-MD5(data)),
 * both from the key set's IV. Key exchange: RSA with exponent 3 and OAEP.
 */
/* The DES and MD5 block routines are deprecated in OpenSSL 3 but kept:
 * they are the fast path of the short blocks (see ThreadContexts). */
#define OPENSSL_SUPPRESS_DEPRECATED
#include "crypto/builtin_provider.h"

#include <openssl/core_names.h>
#include <openssl/des.h>
#include <openssl/md5.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/provider.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/sha.h>

#include <errno.h>
#include <pthread.h>
#include <sys/random.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "crypto/crypto_trace.h"
#include "base/qz_alloc.h"
#include "base/qz_lock.h"
#include "base/scope_exit.h"

using qz::crypto::QzMd5;
using qz::crypto::QzSha1;

namespace {

/* Process-wide OpenSSL objects of the kit for the RSA key exchange, made
 * once, on first use. */
struct CryptoLib {
  // Stays null when the context could not be made; the RSA functions test it before they use any
  // other OpenSSL object.
  OSSL_LIB_CTX *ctx = nullptr;
  // These three are fetched as part of the set-up and tested by CryptoLibraryReady. The digest and
  // MAC functions below call libcrypto's MD5 and SHA-1 routines directly instead.
  EVP_MD *md5 = nullptr;
  EVP_MD *sha1 = nullptr;
  EVP_MAC *hmac = nullptr;
};

CryptoLib gLib;
qz::OnceFlag gLibOnce;
/* Forks seen in this process (a child's random pools must not repeat its
 * parent's bytes). */
std::atomic<uint32_t> gForks{0};

// Returns the shared objects, running the set-up on first use. A failed step leaves its pointer
// null, so callers must check what they need.
const CryptoLib &Lib() {
  qz::CallOnce(gLibOnce, [] {
    gLib.ctx = OSSL_LIB_CTX_new();
    if (gLib.ctx == nullptr) return;
    // Loaded before the fetches, which look for their algorithms in the providers of this context.
    OSSL_PROVIDER_load(gLib.ctx, "default");
    gLib.md5 = EVP_MD_fetch(gLib.ctx, "MD5", nullptr);
    gLib.sha1 = EVP_MD_fetch(gLib.ctx, "SHA1", nullptr);
    gLib.hmac = EVP_MAC_fetch(gLib.ctx, "HMAC", nullptr);
  });
  return gLib;
}

// One value for the whole process, not one per thread. Each data-algorithm check overwrites it,
// with 0 when the algorithm is supported.
std::atomic<int> gLastEncryptError{0};
// Null means the kernel's generator. A replacement source reports success by returning 1.
std::atomic<qz::crypto::RandomSource> gRandomSource{nullptr};

/* Fixed IV of the salting routines. */
const unsigned char g_vectorKey[8] = {0x3e, 0x91, 0xd0, 0x4b, 0x5f, 0x2c, 0x7a, 0x60};

constexpr int kErrNoMemory = QZ_ENC_ERR_NO_MEMORY;
constexpr int kErrBadBlock = QZ_ENC_ERR_BAD_BLOCK;
constexpr int kErrCrypto = QZ_ENC_ERR_CRYPTO;
constexpr int kErrPkAlg = QZ_ENC_ERR_PK_ALG;
constexpr int kErrDataAlg = QZ_ENC_ERR_DATA_ALG;
constexpr unsigned kRsaExponent = 3;
// Output sizes are added up in 64 bits and compared with this before allocation, so that a sum
// near the 32-bit limit is refused instead of wrapping to a small block.
constexpr uint64_t kMaxBlock = UINT32_MAX;

/* Modulus size by public-key algorithm; only 4 is accepted. */
int ModulusBits(int algorithm) {
  // 672 bits are 84 bytes, of which OAEP with SHA-1 takes 42, so one block under algorithm 4
  // carries at most 42 bytes of message.
  switch (algorithm) {
    case 4: return 672;
    case 5: return 1024;
    case 6: return 2048;
    default: return 0;
  }
}

/* The DES key schedules and the HMAC-MD5 pads of one thread, so that a warm
 * call neither redoes a key schedule nor re-hashes a MAC key: a schedule per
 * kept key (the least recently used one gives way to a new key) and the
 * inner and outer MD5 states of the last MAC key. They are wiped at thread
 * exit. DES-CBC and MD5 run through libcrypto's block routines: the EVP
 * layer's per-operation set-up cost more than the cipher itself on the short
 * blocks of a request header. */
constexpr int kKeptKeys = 6;
// MD5 works on 64-byte blocks, and HMAC stretches its key to exactly one of them.
constexpr int kMd5Block = 64;

// schedule and key are meaningful only while set is true. lastUse is a reading of the thread's
// uses counter, so the smallest value marks the slot unused for longest.
struct KeySlot {
  DES_key_schedule schedule;
  unsigned char key[kDesBlock];
  bool set;
  uint64_t lastUse;
};

struct ThreadContexts {
  KeySlot kept[kKeptKeys] = {};
  uint64_t uses = 0;
  MD5_CTX macInner = {};
  MD5_CTX macOuter = {};
  unsigned char macKey[8] = {};
  // True only when macInner and macOuter were both built from macKey. Without it, the initial
  // contents of macKey could be mistaken for a key already prepared.
  bool macKeyed = false;

  ThreadContexts() = default;
  // Not copyable, so the key material stays in the one place that the destructor wipes.
  ThreadContexts(const ThreadContexts &) = delete;
  ThreadContexts &operator=(const ThreadContexts &) = delete;
  ~ThreadContexts() {
    // OPENSSL_cleanse rather than memset, since a compiler may drop plain writes to an object that
    // is about to end.
    OPENSSL_cleanse(kept, sizeof kept);
    OPENSSL_cleanse(&macInner, sizeof macInner);
    OPENSSL_cleanse(&macOuter, sizeof macOuter);
    OPENSSL_cleanse(macKey, sizeof macKey);
  }
};

// Each thread builds its own contexts on first use, so no lock is needed. The reference must not
// be handed to another thread.
ThreadContexts &Contexts() {
  static thread_local ThreadContexts contexts;
  return contexts;
}

/* The schedule of a kept key: found, or made in the least recently used
 * slot. */
const DES_key_schedule *KeptSchedule(const unsigned char *key) {
  // The returned pointer leads into this thread's slots. A later call with a new key may overwrite
  // that slot, so the schedule has to be used before the next lookup; DesCbc does so within a
  // single pass.
  ThreadContexts &t = Contexts();
  KeySlot *victim = &t.kept[0];
  for (KeySlot &slot : t.kept) {
    // CRYPTO_memcmp takes the same time wherever the bytes differ, so a lookup does not reveal how
    // much of a key matched.
    if (slot.set && CRYPTO_memcmp(slot.key, key, kDesBlock) == 0) {
      slot.lastUse = ++t.uses;
      return &slot.schedule;
    }
    // An empty slot beats any used one, and among empty slots the last wins: the first key of a
    // thread goes to slot 5, the second to slot 4. When all are in use the smallest lastUse wins,
    // so counts 9, 4, 7, 12, 5, 8 give up slot 1.
    if (!slot.set || (victim->set && slot.lastUse < victim->lastUse)) victim = &slot;
  }
  DES_cblock block;
  std::memcpy(block, key, kDesBlock);
  // The unchecked form accepts any 8 bytes. Keys here come from digests or random bytes, which do
  // not carry DES parity, and the checked form would refuse them.
  DES_set_key_unchecked(&block, &victim->schedule);
  OPENSSL_cleanse(block, sizeof block);
  std::memcpy(victim->key, key, kDesBlock);
  victim->set = true;
  victim->lastUse = ++t.uses;
  return &victim->schedule;
}

/* DES-CBC of whole blocks under `schedule`, chaining from and updating
 * `chain`. */
void CbcBlocks(const DES_key_schedule *schedule, DES_cblock *chain, const unsigned char *in,
               uint64_t length, unsigned char *out, bool encrypt) {
  // length must be a multiple of 8. The slice size, 2^30, is one too, so cutting the input never
  // splits a block. With length 0 nothing is written and the chain stays as it was.
  while (length != 0) {
    // The block routine counts in long: large inputs go in slices.
    uint64_t slice = length < (uint64_t{1} << 30) ? length : (uint64_t{1} << 30);
    // The ncbc routine writes the last cipher block back into chain, which is what links one slice
    // to the next and the whole blocks to the padded one. The cast drops const only because the
    // routine's parameter lacks it.
    DES_ncbc_encrypt(in, out, static_cast<long>(slice), const_cast<DES_key_schedule *>(schedule),
                     chain, encrypt ? DES_ENCRYPT : DES_DECRYPT);
    in += slice;
    out += slice;
    length -= slice;
  }
}

/* One DES-CBC pass with PKCS#5 padding into `out` (room for length + 8);
 * `keep` keeps the key's schedule for the next pass under the same key.
 * Returns the bytes written, or -1 (decrypting: not whole blocks, or
 * padding that is not PKCS#5). */
int64_t DesCbc(bool encrypt, const unsigned char *key, const unsigned char *iv,
               const unsigned char *in, uint64_t length, unsigned char *out, bool keep = true) {
  // Leaves room for the padding, so that the padded length still fits a signed 32-bit number.
  if (length > INT32_MAX - 16) return -1;
  // PKCS#5 adds at least one byte, so even an empty message has one cipher block and zero length
  // cannot be valid input.
  if (!encrypt && (length == 0 || length % kDesBlock != 0)) return -1;
  // Used when keep is false. The salting routines pass a key meant for one message, and keeping it
  // would push a session key out of the slots.
  DES_key_schedule once;
  const DES_key_schedule *schedule = &once;
  if (keep) {
    schedule = KeptSchedule(key);
  } else {
    DES_cblock block;
    std::memcpy(block, key, kDesBlock);
    DES_set_key_unchecked(&block, &once);
    OPENSSL_cleanse(block, sizeof block);
  }
  DES_cblock chain;
  std::memcpy(chain, iv, kDesBlock);
  int64_t written = -1;
  if (encrypt) {
    // With length 13, 8 bytes go through directly, and the last block holds the other 5 followed
    // by three bytes of value 3. With length 16, both blocks go directly and a further block of
    // eight 8s follows, so the padding can always be removed.
    const uint64_t whole = length - length % kDesBlock;
    CbcBlocks(schedule, &chain, in, whole, out, true);
    unsigned char last[kDesBlock];
    const unsigned char pad = static_cast<unsigned char>(kDesBlock - length % kDesBlock);
    if (length != whole) std::memcpy(last, in + whole, static_cast<size_t>(length - whole));
    std::memset(last + (length - whole), pad, pad);
    CbcBlocks(schedule, &chain, last, kDesBlock, out + whole, true);
    OPENSSL_cleanse(last, sizeof last);
    written = static_cast<int64_t>(whole) + kDesBlock;
  } else {
    // The clear text is written before the padding is judged, so out holds decrypted bytes even
    // when the result is -1. The callers wipe the buffer in that case.
    CbcBlocks(schedule, &chain, in, length, out, false);
    const unsigned pad = out[length - 1];
    // The range test comes before the loop and keeps it inside the buffer, as length is at least 8
    // here. A 16-byte result ending in 3, 3, 3 yields 13; one ending in 2, 3 fails because the
    // byte before the last is not 3.
    bool good = pad >= 1 && pad <= static_cast<unsigned>(kDesBlock);
    for (unsigned i = 1; good && i <= pad; ++i) good = out[length - i] == pad;
    written = good ? static_cast<int64_t>(length - pad) : -1;
  }
  if (!keep) OPENSSL_cleanse(&once, sizeof once);
  OPENSSL_cleanse(chain, sizeof chain);
  return written;
}

/* The bytes of an RSA key built from n (and d), e = 3. */
EVP_PKEY *RsaFromParts(const BIGNUM *n, const BIGNUM *d) {
  // Makes a public key when d is null and a key pair otherwise. The exponent is supplied here
  // because neither stored key form carries it. The caller owns the result and still owns n and d.
  const CryptoLib &lib = Lib();
  if (lib.ctx == nullptr) return nullptr;
  EVP_PKEY *pkey = nullptr;
  BIGNUM *e = BN_new();
  OSSL_PARAM_BLD *bld = OSSL_PARAM_BLD_new();
  OSSL_PARAM *params = nullptr;
  EVP_PKEY_CTX *pctx = EVP_PKEY_CTX_new_from_name(lib.ctx, "RSA", nullptr);
  // The steps run in order and stop at the first failure, leaving pkey null. The builder refers to
  // the numbers until OSSL_PARAM_BLD_to_param has copied them, so e must live past that call. The
  // free functions below accept null for whatever was not made.
  if (e != nullptr && bld != nullptr && pctx != nullptr && BN_set_word(e, kRsaExponent) == 1 &&
      OSSL_PARAM_BLD_push_BN(bld, OSSL_PKEY_PARAM_RSA_N, n) == 1 &&
      OSSL_PARAM_BLD_push_BN(bld, OSSL_PKEY_PARAM_RSA_E, e) == 1 &&
      (d == nullptr || OSSL_PARAM_BLD_push_BN(bld, OSSL_PKEY_PARAM_RSA_D, d) == 1) &&
      (params = OSSL_PARAM_BLD_to_param(bld)) != nullptr && EVP_PKEY_fromdata_init(pctx) == 1) {
    if (EVP_PKEY_fromdata(pctx, &pkey, d != nullptr ? EVP_PKEY_KEYPAIR : EVP_PKEY_PUBLIC_KEY,
                          params) != 1) {
      pkey = nullptr;
    }
  }
  EVP_PKEY_CTX_free(pctx);
  OSSL_PARAM_free(params);
  OSSL_PARAM_BLD_free(bld);
  BN_free(e);
  return pkey;
}

/* RSA key generation: up to three tries; a key must pass OpenSSL's check. */
EVP_PKEY *GenerateRSA(int bits) {
  const CryptoLib &lib = Lib();
  if (lib.ctx == nullptr) return nullptr;
  for (int attempt = 0; attempt < 3; ++attempt) {
    EVP_PKEY *pkey = nullptr;
    EVP_PKEY_CTX *pctx = EVP_PKEY_CTX_new_from_name(lib.ctx, "RSA", nullptr);
    // The context and the exponent are made anew for each attempt, since both are freed before the
    // key is checked.
    BIGNUM *e = BN_new();
    bool made = pctx != nullptr && e != nullptr && BN_set_word(e, kRsaExponent) == 1 &&
                EVP_PKEY_keygen_init(pctx) == 1 &&
                EVP_PKEY_CTX_set_rsa_keygen_bits(pctx, bits) == 1 &&
                EVP_PKEY_CTX_set1_rsa_keygen_pubexp(pctx, e) == 1 &&
                EVP_PKEY_generate(pctx, &pkey) == 1 && pkey != nullptr;
    BN_free(e);
    EVP_PKEY_CTX_free(pctx);
    if (!made) return nullptr; /* no key at all: no further tries */
    // Only a key that fails this check leads to another attempt. The rejected key is freed first,
    // so at most one exists at a time.
    EVP_PKEY_CTX *check = EVP_PKEY_CTX_new_from_pkey(lib.ctx, pkey, nullptr);
    bool good = check != nullptr && EVP_PKEY_check(check) == 1;
    EVP_PKEY_CTX_free(check);
    if (good) return pkey;
    EVP_PKEY_free(pkey);
  }
  return nullptr;
}

/* Private key text: hex(d) LF hex(n), NUL-terminated. */
char *RSAtoPrivateKey(EVP_PKEY *pkey) {
  BIGNUM *n = nullptr, *d = nullptr;
  char *text = nullptr;
  // Each call allocates its number, as the pointers start out null. If the second fails, the first
  // is still released below.
  if (EVP_PKEY_get_bn_param(pkey, OSSL_PKEY_PARAM_RSA_N, &n) == 1 &&
      EVP_PKEY_get_bn_param(pkey, OSSL_PKEY_PARAM_RSA_D, &d) == 1) {
    char *hd = BN_bn2hex(d);
    char *hn = BN_bn2hex(n);
    if (hd != nullptr && hn != nullptr) {
      size_t ld = std::strlen(hd), ln = std::strlen(hn);
      // The two extra bytes are for the line feed and the terminator: with "0A" and "0F" the text
      // "0A", line feed, "0F" and the terminator take 6 bytes. The second memcpy copies ln + 1
      // bytes to bring the terminator along.
      text = static_cast<char *>(qz::Malloc(ld + ln + 2));
      if (text != nullptr) {
        std::memcpy(text, hd, ld);
        text[ld] = '\n';
        std::memcpy(text + ld + 1, hn, ln + 1);
      }
    }
    // The private exponent's digits are wiped before release; the modulus is public, so a plain
    // free is enough for it.
    if (hd != nullptr) OPENSSL_clear_free(hd, std::strlen(hd));
    OPENSSL_free(hn);
  }
  BN_clear_free(d);
  BN_free(n);
  return text;
}

/* Parses a whole hexadecimal text into a number; null when anything is left. */
BIGNUM *HexNumber(const char *text, size_t length) {
  if (length == 0) return nullptr;
  BIGNUM *bn = nullptr;
  // BN_hex2bn stops at the first character that is not a hex digit and returns how many it took.
  // For "1F2G" that is 3 against a length of 4, so the text is refused. It reads up to a
  // terminator, which is why the caller has to end each line with one.
  int used = BN_hex2bn(&bn, text);
  if (used <= 0 || static_cast<size_t>(used) != length) {
    BN_clear_free(bn);
    return nullptr;
  }
  return bn;
}

EVP_PKEY *RSAfromPrivateKey(const EncryptionKeyStruct *key) {
  if (key->keyBytes == nullptr || key->keyLength == 0) return nullptr;
  const char *bytes = reinterpret_cast<const char *>(key->keyBytes);
  /* A terminated copy of the key text, wiped and released on every way out;
   * the private exponent's line ends at a line feed, which becomes a
   * terminator. */
  size_t length = strnlen(bytes, key->keyLength);
  char *text = static_cast<char *>(qz::Malloc(length + 1));
  if (text == nullptr) return nullptr;
  qz::ScopeExit wipe([&] {
    OPENSSL_cleanse(text, length);
    std::free(text);
  });
  std::memcpy(text, bytes, length);
  text[length] = '\0';
  char *lf = static_cast<char *>(std::memchr(text, '\n', length));
  if (lf == nullptr) return nullptr;
  *lf = '\0';
  size_t dLength = static_cast<size_t>(lf - text);
  BIGNUM *d = HexNumber(text, dLength);
  // The modulus is what remains after the exponent and the line feed: for a 5-character text with
  // a 2-character exponent, 5 - 2 - 1 = 2. An empty part on either side makes HexNumber return
  // null, and with it the whole key.
  BIGNUM *n = HexNumber(lf + 1, length - dLength - 1);
  EVP_PKEY *pkey = nullptr;
  if (d != nullptr && n != nullptr) pkey = RsaFromParts(n, d);
  BN_clear_free(d);
  BN_free(n);
  return pkey;
}

/* RSA-OAEP (SHA-1) in either direction into a new block of the modulus size. */
int RsaOaep(bool encrypt, EVP_PKEY *pkey, const unsigned char *bytes, QZULong32 length,
            unsigned char **outBytes, QZULong32 *outLength) {
  const CryptoLib &lib = Lib();
  int size = EVP_PKEY_get_size(pkey);
  if (size <= 0) return kErrCrypto;
  // OAEP with SHA-1 costs two 20-byte digests and 2 more bytes. An 84-byte modulus therefore takes
  // 42 bytes of message but not 43.
  if (encrypt && static_cast<uint64_t>(length) + 42 > static_cast<uint64_t>(size)) return kErrCrypto;
  unsigned char *out = static_cast<unsigned char *>(qz::Malloc(static_cast<size_t>(size)));
  if (out == nullptr) return kErrNoMemory;
  EVP_PKEY_CTX *pctx = EVP_PKEY_CTX_new_from_pkey(lib.ctx, pkey, nullptr);
  // Goes in as the room in out and comes back as the bytes written: the modulus size when
  // encrypting, the shorter message length when decrypting.
  size_t outLen = static_cast<size_t>(size);
  // The padding can be set only after the init call has chosen the operation. Every result is
  // compared with 1 because these functions also report failure with negative values.
  bool ok = pctx != nullptr &&
            (encrypt ? EVP_PKEY_encrypt_init(pctx) : EVP_PKEY_decrypt_init(pctx)) == 1 &&
            EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_OAEP_PADDING) == 1 &&
            (encrypt ? EVP_PKEY_encrypt(pctx, out, &outLen, bytes, length)
                     : EVP_PKEY_decrypt(pctx, out, &outLen, bytes, length)) == 1;
  EVP_PKEY_CTX_free(pctx);
  if (!ok) {
    // A failed decryption may have left part of a message in the block, so it is wiped. The
    // caller's output pointers are not touched on any error.
    OPENSSL_clear_free(out, static_cast<size_t>(size));
    return kErrCrypto;
  }
  *outBytes = out;
  *outLength = static_cast<QZULong32>(outLen);
  return 0;
}

// The first 8 bytes are the DES key and the next 8 the IV, hence the minimum of two blocks.
bool KeySetUsable(const DataKeyStruct *keys) {
  return keys != nullptr && keys->keyBytes != nullptr && keys->keyLength >= 2 * kDesBlock;
}

/* DES-CBC of the data, then of its MAC, from the key set's key and IV. */
int EncryptDataImpl(const DataKeyStruct *keys, const unsigned char *bytes, QZULong32 length,
                    unsigned char **outBytes, QZULong32 *outLength, bool traceCipher) {
  // The support check also updates the last encryption error, even though the result is returned
  // directly.
  if (keys == nullptr || !STAT_IsDataEncryptAlgSupported(keys->encAlgorithm)) return kErrDataAlg;
  if (!KeySetUsable(keys) || (bytes == nullptr && length != 0)) return kErrCrypto;
  // The body grows by at most 8 bytes of padding, and the 16-byte MAC becomes 24 once padded. Five
  // bytes of data give 8 + 24 = 32 bytes, well within the extra 80.
  uint64_t room = static_cast<uint64_t>(length) + 80;
  if (room > kMaxBlock) return kErrNoMemory;
  unsigned char mac[kMacSize];
  // The MAC covers the clear data, so the receiver can check it only after decrypting the body.
  if (GenMessageMAC(keys->macKey, bytes, length, mac) != 0) return kErrCrypto;
  unsigned char *out = static_cast<unsigned char *>(qz::Malloc(static_cast<size_t>(room)));
  if (out == nullptr) {
    OPENSSL_cleanse(mac, sizeof mac);
    return kErrNoMemory;
  }
  const unsigned char *key = keys->keyBytes;
  const unsigned char *iv = keys->keyBytes + kDesBlock;
  // Gives DesCbc a valid pointer when the message is empty and bytes is null; the result is then
  // one block of padding plus the MAC part.
  static const unsigned char kEmpty[1] = {0};
  int64_t body = DesCbc(true, key, iv, bytes != nullptr ? bytes : kEmpty, length, out);
  // Starts again from the IV instead of continuing the body's chain. That is why DecryptDataImpl
  // can decrypt the two parts as separate passes.
  int64_t macPart = body < 0 ? -1 : DesCbc(true, key, iv, mac, kMacSize, out + body);
  OPENSSL_cleanse(mac, sizeof mac);
  if (body < 0 || macPart < 0) {
    std::free(out);
    return kErrCrypto;
  }
  *outBytes = out;
  *outLength = static_cast<QZULong32>(body + macPart);
  if (traceCipher) STAT_BinOut(out, *outLength, "Encrypted:", kTraceEncrypted);
  return 0;
}

int DecryptDataImpl(const DataKeyStruct *keys, const unsigned char *bytes, QZULong32 length,
                    unsigned char **outBytes, QZULong32 *outLength, bool traceCipher) {
  if (keys == nullptr || !STAT_IsDataEncryptAlgSupported(keys->encAlgorithm)) return kErrDataAlg;
  // Ensures that the subtraction for dataPart below cannot wrap around.
  if (bytes == nullptr || length < kMacPartSize) return kErrBadBlock;
  if (!KeySetUsable(keys)) return kErrCrypto;
  const QZULong32 dataPart = length - kMacPartSize;
  if (traceCipher) {
    STAT_BinOut(bytes, length, "CipherText:", kTraceCipherText);
    STAT_CryptoLog(kTraceDecryptSizes, "DecryptsData vlen:%d,ctlen:%d,d-ctlen:%d\n", kMacPartSize,
                   static_cast<int>(length), static_cast<int>(dataPart));
  }
  /* A body is whole DES blocks, at least one (the padding). */
  if (dataPart < kDesBlock || dataPart % kDesBlock != 0) return kErrBadBlock;
  if (static_cast<uint64_t>(length) + kDesBlock > SIZE_MAX) return kErrNoMemory;
  /* One block more than the input, as the cipher may need while finishing. */
  unsigned char *out = static_cast<unsigned char *>(qz::Malloc(static_cast<size_t>(length) + kDesBlock));
  if (out == nullptr) return kErrNoMemory;
  const unsigned char *key = keys->keyBytes;
  const unsigned char *iv = keys->keyBytes + kDesBlock;
  // Decryption writes the padding out too, so the buffer must hold the whole MAC part and not just
  // the 16 bytes that are compared.
  unsigned char macRemote[kMacPartSize + kDesBlock];
  unsigned char macLocal[kMacSize];
  int64_t clear = DesCbc(false, key, iv, bytes, dataPart, out);
  int64_t macLen = clear < 0 ? -1 : DesCbc(false, key, iv, bytes + dataPart, kMacPartSize, macRemote);
  // Evaluated left to right: the local MAC is computed only once both parts decrypted with good
  // padding and the remote MAC has its full length. The comparison time does not depend on where
  // the MACs differ.
  bool good = clear >= 0 && macLen == kMacSize &&
              GenMessageMAC(keys->macKey, out, static_cast<QZULong32>(clear), macLocal) == 0 &&
              CRYPTO_memcmp(macLocal, macRemote, kMacSize) == 0;
  OPENSSL_cleanse(macRemote, sizeof macRemote);
  OPENSSL_cleanse(macLocal, sizeof macLocal);
  if (!good) {
    // Bad padding and a wrong MAC give the caller the same error code; only the trace tells them
    // apart.
    if (clear >= 0 && macLen == kMacSize) {
      STAT_CryptoLog(kTraceMacMismatch, "DecryptData: macVerifierLocal <> macVerifierRemote\n");
    }
    OPENSSL_clear_free(out, static_cast<size_t>(length) + kDesBlock);
    return kErrBadBlock;
  }
  *outBytes = out;
  *outLength = static_cast<QZULong32>(clear);
  return 0;
}

}  // namespace

namespace qz::crypto {

// Runs the set-up if it has not happened yet, and answers false when any single object is missing.
bool CryptoLibraryReady() {
  const CryptoLib &lib = Lib();
  return lib.ctx != nullptr && lib.md5 != nullptr && lib.sha1 != nullptr && lib.hmac != nullptr;
}

void SetLastEncryptError(int number) { gLastEncryptError.store(number); }

void SetRandomSourceForTest(RandomSource source) { gRandomSource.store(source); }

int QzMd5(const unsigned char *bytes, uint64_t length, unsigned char out[16]) {
  // An empty input may come with a null pointer, and this byte stands in for it. QzSha1 has no
  // such substitute and refuses null at any length.
  static const unsigned char kEmpty[1] = {0};
  if (bytes == nullptr && length != 0) return kErrCrypto;
  return MD5(bytes != nullptr ? bytes : kEmpty, static_cast<size_t>(length), out) != nullptr ? 0 : kErrCrypto;
}

int QzSha1(const unsigned char *bytes, uint64_t length, unsigned char out[20]) {
  return bytes != nullptr && SHA1(bytes, static_cast<size_t>(length), out) != nullptr ? 0 : kErrCrypto;
}

}  // namespace qz::crypto

int GenMessageMAC(const unsigned char macKey[8], const unsigned char *bytes, QZULong32 length,
                  unsigned char out[kMacSize]) {
  if (bytes == nullptr && length != 0) return kErrCrypto;
  ThreadContexts &t = Contexts();
  // The two pad states depend on the key alone, so they are rebuilt only when the key changes.
  // Messages under the same key skip two 64-byte blocks of hashing.
  if (!t.macKeyed || CRYPTO_memcmp(t.macKey, macKey, 8) != 0) {
    /* HMAC (RFC 2104): the key, zero-padded to a block, under each pad. */
    unsigned char pad[kMd5Block];
    bool ok = true;
    for (int pass = 0; pass < 2; ++pass) {
      std::memset(pad, pass == 0 ? 0x36 : 0x5c, sizeof pad);
      // Only the first 8 bytes change. The other 56 keep the pad value, which is what XOR with the
      // zero padding of the key gives.
      for (int i = 0; i < 8; ++i) pad[i] ^= macKey[i];
      MD5_CTX &state = pass == 0 ? t.macInner : t.macOuter;
      ok = ok && MD5_Init(&state) == 1 && MD5_Update(&state, pad, sizeof pad) == 1;
    }
    OPENSSL_cleanse(pad, sizeof pad);
    if (!ok) {
      // The states may be half rebuilt at this point, so they are marked unusable and the next
      // call starts over, even with the previous key.
      t.macKeyed = false;
      return kErrCrypto;
    }
    std::memcpy(t.macKey, macKey, 8);
    t.macKeyed = true;
  }
  // Works on a copy, as hashing the message would otherwise advance the kept state and spoil it
  // for the next call.
  MD5_CTX state = t.macInner;
  unsigned char inner[kMacSize];
  bool ok = (length == 0 || MD5_Update(&state, bytes, length) == 1) && MD5_Final(inner, &state) == 1;
  // The outer digest runs over the outer pad and then the 16-byte inner digest, which completes
  // the HMAC.
  state = t.macOuter;
  ok = ok && MD5_Update(&state, inner, sizeof inner) == 1 && MD5_Final(out, &state) == 1;
  OPENSSL_cleanse(&state, sizeof state);
  OPENSSL_cleanse(inner, sizeof inner);
  return ok ? 0 : kErrCrypto;
}

int STAT_InitEncryption(EncryptionContext *context) {
  STAT_CryptoLog(kTraceEntry, "InitEncryption\n");
  if (context != nullptr) std::memset(context, 0, sizeof *context);
  return 0;
}

int STAT_EndEncryption(EncryptionContext *) {
  STAT_CryptoLog(kTraceEntry, "EndEncryption\n");
  return 0;
}

namespace {

/* Random bytes of this thread drawn ahead from the kernel's generator, so
 * that the few bytes of each call cost no system call; bytes are wiped as
 * they are handed out, and a fork empties the pool. Large requests go
 * straight to the generator. */
constexpr QZULong32 kPoolSize = 512;
// Must not exceed kPoolSize: DrawRandom fills the pool once and then takes count bytes without
// looking again.
constexpr QZULong32 kPooledMax = 64;

struct RandomPool {
  unsigned char bytes[kPoolSize];
  // Bytes 0 to left - 1 are still unused. They are handed out from the end, so this one number
  // describes the whole state of the pool.
  QZULong32 left = 0;
  // The value of gForks when the pool was last known to belong to this process.
  uint32_t forks = 0;
  RandomPool() = default;
  RandomPool(const RandomPool &) = delete;
  RandomPool &operator=(const RandomPool &) = delete;
  ~RandomPool() { OPENSSL_cleanse(bytes, sizeof bytes); }
};

/* `count` bytes of getrandom, read in as many pieces as it takes. */
bool KernelRandom(unsigned char *out, size_t count) {
  while (count != 0) {
    // May return fewer bytes than asked for or be interrupted by a signal, so the loop goes on
    // until count reaches 0. On false, part of out may already be filled and must not be used.
    ssize_t n = getrandom(out, count, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    out += n;
    count -= static_cast<size_t>(n);
  }
  return true;
}

bool DrawRandom(unsigned char *out, QZULong32 count) {
  if (count > kPooledMax) return KernelRandom(out, count);
  // A static initializer runs once per process, so the handler is registered a single time, on the
  // first pooled request. As a child handler it raises the count in the new process only.
  static const bool forksCounted =
      pthread_atfork(nullptr, nullptr, [] { gForks.fetch_add(1, std::memory_order_relaxed); }) == 0;
  (void)forksCounted;
  static thread_local RandomPool pool;
  const uint32_t forks = gForks.load(std::memory_order_relaxed);
  // A child inherits a copy of its parent's pool and would hand out the same bytes. The changed
  // count reveals the fork, and the inherited bytes are wiped before any is used.
  if (pool.forks != forks) {
    OPENSSL_cleanse(pool.bytes, sizeof pool.bytes);
    pool.left = 0;
    pool.forks = forks;
  }
  // A remainder too small for the request is given up: with 5 bytes left and 8 wanted, the whole
  // pool is refilled.
  if (pool.left < count) {
    if (!KernelRandom(pool.bytes, kPoolSize)) return false;
    pool.left = kPoolSize;
  }
  // From a full pool a request for 8 takes bytes 504 to 511 and leaves 504. Those bytes are wiped
  // after the copy, so the pool keeps no trace of what was handed out.
  unsigned char *taken = pool.bytes + pool.left - count;
  std::memcpy(out, taken, count);
  OPENSSL_cleanse(taken, count);
  pool.left -= count;
  return true;
}

}  // namespace

int STAT_GenRandomBytes(EncryptionContext *, QZULong32 count, unsigned char *buffer) {
  int rc = 0;
  qz::crypto::RandomSource source = gRandomSource.load(std::memory_order_relaxed);
  // Asking for no bytes succeeds even with a null buffer, while a null buffer with a positive
  // count is an error.
  if (count != 0) {
    bool drawn = buffer != nullptr &&
                 (source != nullptr ? source(buffer, count) == 1 : DrawRandom(buffer, count));
    if (!drawn) rc = kErrCrypto;
  }
  STAT_CryptoLog(kTraceEntry, "GenRandomBytes Return:%d\n", rc);
  return rc;
}

int STAT_GenPPKeyPair(EncryptionContext *, int pkAlgorithm, EncryptionKeyStruct *publicKey,
                      EncryptionKeyStruct *privateKey) {
  int rc = 0;
  if (!STAT_IsPublicKeyAlgSupported(pkAlgorithm)) {
    rc = kErrPkAlg;
  } else if (publicKey == nullptr || privateKey == nullptr) {
    rc = kErrCrypto;
  } else {
    EVP_PKEY *pkey = GenerateRSA(ModulusBits(pkAlgorithm));
    BIGNUM *n = nullptr;
    if (pkey == nullptr || EVP_PKEY_get_bn_param(pkey, OSSL_PKEY_PARAM_RSA_N, &n) != 1) {
      rc = kErrCrypto;
    } else {
      // For algorithm 4 the modulus takes 84 bytes. It is stored big-endian without the exponent,
      // the form STAT_PublicKeyEncrypt reads back.
      int size = BN_num_bytes(n);
      unsigned char *modulus = static_cast<unsigned char *>(qz::Malloc(static_cast<size_t>(size)));
      char *text = modulus != nullptr ? RSAtoPrivateKey(pkey) : nullptr;
      // Both blocks must exist before either key structure is written, so a failure leaves the
      // caller's structures as they were. When text is null, only the modulus can need freeing.
      if (modulus == nullptr || text == nullptr) {
        std::free(modulus);
        rc = kErrNoMemory;
      } else {
        BN_bn2bin(n, modulus);
        publicKey->pkAlgorithm = pkAlgorithm;
        publicKey->keyBytes = modulus;
        publicKey->keyLength = static_cast<QZULong32>(size);
        privateKey->pkAlgorithm = pkAlgorithm;
        privateKey->keyBytes = reinterpret_cast<unsigned char *>(text);
        // The terminator is counted, so DestroyPPKeyPair wipes the whole text block.
        privateKey->keyLength = static_cast<QZULong32>(std::strlen(text) + 1);
      }
    }
    BN_free(n);
    EVP_PKEY_free(pkey);
  }
  STAT_CryptoLog(kTraceEntry, "GenPPKeyPair(%d) ReturnCode:%d\n", pkAlgorithm, rc);
  return rc;
}

void DestroyPPKeyPair(EncryptionKeyStruct *publicKey, EncryptionKeyStruct *privateKey) {
  for (EncryptionKeyStruct *key : {publicKey, privateKey}) {
    if (key == nullptr) continue;
    // Wiped before release because the private text holds the exponent. Resetting the fields makes
    // a second call harmless, and pkAlgorithm -1 makes the encrypt and decrypt functions refuse
    // the structure.
    if (key->keyBytes != nullptr) OPENSSL_cleanse(key->keyBytes, key->keyLength);
    std::free(key->keyBytes);
    key->keyBytes = nullptr;
    key->keyLength = 0;
    key->pkAlgorithm = -1;
  }
}

int STAT_PublicKeyEncrypt(EncryptionContext *, const EncryptionKeyStruct *publicKey,
                          const unsigned char *bytes, QZULong32 length, unsigned char **outBytes,
                          QZULong32 *outLength) {
  int rc;
  if (publicKey == nullptr || !STAT_IsPublicKeyAlgSupported(publicKey->pkAlgorithm)) {
    rc = kErrPkAlg;
  } else if (publicKey->keyBytes == nullptr || publicKey->keyLength == 0 || bytes == nullptr ||
             outBytes == nullptr || outLength == nullptr ||
             publicKey->keyLength > static_cast<QZULong32>(INT32_MAX)) {
    rc = kErrCrypto;
  } else {
    // BN_bin2bn takes its length as an int, which is why longer keys were turned away above.
    // RsaFromParts leaves n with this function, so it is freed here on both outcomes.
    BIGNUM *n = BN_bin2bn(publicKey->keyBytes, static_cast<int>(publicKey->keyLength), nullptr);
    EVP_PKEY *pkey = n != nullptr ? RsaFromParts(n, nullptr) : nullptr;
    rc = pkey == nullptr ? kErrCrypto : RsaOaep(true, pkey, bytes, length, outBytes, outLength);
    EVP_PKEY_free(pkey);
    BN_free(n);
  }
  STAT_CryptoLog(kTraceEntry, "PublicKeyEncrypt ReturnCode:%d\n", rc);
  return rc;
}

int STAT_PublicKeyDecrypt(EncryptionContext *, const EncryptionKeyStruct *privateKey,
                          const unsigned char *bytes, QZULong32 length, unsigned char **outBytes,
                          QZULong32 *outLength) {
  int rc;
  if (privateKey == nullptr || !STAT_IsPublicKeyAlgSupported(privateKey->pkAlgorithm)) {
    rc = kErrPkAlg;
  } else if (bytes == nullptr || outBytes == nullptr || outLength == nullptr) {
    rc = kErrCrypto;
  } else {
    // The key text itself is checked here: a null, empty or malformed one yields no key and ends
    // as kErrCrypto. EVP_PKEY_free accepts the null.
    EVP_PKEY *pkey = RSAfromPrivateKey(privateKey);
    rc = pkey == nullptr ? kErrCrypto : RsaOaep(false, pkey, bytes, length, outBytes, outLength);
    EVP_PKEY_free(pkey);
  }
  STAT_CryptoLog(kTraceEntry, "PublicKeyDecrypt ReturnCode:%d\n", rc);
  return rc;
}

int STAT_GenDataEncryptKeys(EncryptionContext *, int dataAlgorithm, const unsigned char *preMasterKey,
                            const unsigned char *serverRandom, const unsigned char *clientRandom,
                            DataKeyStruct *serverKeys, DataKeyStruct *clientKeys) {
  // The check has just stored its error code, which is returned here.
  if (!STAT_IsDataEncryptAlgSupported(dataAlgorithm)) return gLastEncryptError.load();
  if (preMasterKey == nullptr || serverRandom == nullptr || clientRandom == nullptr ||
      serverKeys == nullptr || clientKeys == nullptr) {
    return kErrCrypto;
  }
  /* Algorithm 1: c = 2 blocks (c + 1 pieces), pieces of l = 16 bytes. */
  constexpr int c = 2;
  constexpr int l = 16;
  // Laid out as 16 bytes of prefix, 40 of pre-master key, 20 of server random and 20 of client
  // random, 96 in all. Only the prefix changes from round to round.
  unsigned char work[l + 80];
  unsigned char material[(c + 1) * l];
  std::memset(work, 0, l);
  std::memcpy(work + l, preMasterKey, QZ_ENC_PREMASTER_SIZE);
  std::memcpy(work + l + 40, serverRandom, QZ_ENC_RANDOM_SIZE);
  std::memcpy(work + l + 60, clientRandom, QZ_ENC_RANDOM_SIZE);
  int rc = 0;
  for (int i = 0; i <= c && rc == 0; ++i) {
    // Round 0 writes one byte 0x52, round 1 two bytes 0x53 and round 2 three bytes 0x54; the rest
    // of the prefix stays zero. The different prefixes make each round's digest different.
    std::memset(work, 0x52 + i, static_cast<size_t>(i % 16 + 1));
    unsigned char s[20];
    unsigned char ps[40 + 20];
    // Each 16-byte piece is the MD5 of the pre-master key followed by the SHA-1 of the work
    // buffer. Three rounds give the 48 bytes that are shared out below.
    rc = QzSha1(work, sizeof work, s);
    if (rc == 0) {
      std::memcpy(ps, preMasterKey, 40);
      std::memcpy(ps + 40, s, 20);
      rc = QzMd5(ps, sizeof ps, material + i * l);
    }
    OPENSSL_cleanse(s, sizeof s);
    OPENSSL_cleanse(ps, sizeof ps);
  }
  unsigned char *serverBytes = rc == 0 ? static_cast<unsigned char *>(qz::Malloc(16)) : nullptr;
  unsigned char *clientBytes = serverBytes != nullptr ? static_cast<unsigned char *>(qz::Malloc(16)) : nullptr;
  // Reached with rc 0 when either allocation failed, as the second is tried only after the first
  // succeeded. Freeing a null serverBytes does nothing.
  if (rc == 0 && clientBytes == nullptr) {
    std::free(serverBytes);
    rc = kErrNoMemory;
  }
  if (rc == 0) {
    // The 48 bytes are split in steps of 8: server key, client key, server IV, client IV, server
    // MAC key, client MAC key. Both ends must keep this order, or each would decrypt with the
    // wrong key.
    std::memcpy(serverBytes, material, 8);
    std::memcpy(serverBytes + 8, material + 16, 8);
    std::memcpy(clientBytes, material + 8, 8);
    std::memcpy(clientBytes + 8, material + 24, 8);
    serverKeys->keyBytes = serverBytes;
    serverKeys->keyLength = 16;
    std::memcpy(serverKeys->macKey, material + 32, 8);
    serverKeys->encAlgorithm = dataAlgorithm;
    clientKeys->keyBytes = clientBytes;
    clientKeys->keyLength = 16;
    std::memcpy(clientKeys->macKey, material + 40, 8);
    clientKeys->encAlgorithm = dataAlgorithm;
  }
  OPENSSL_cleanse(work, sizeof work);
  OPENSSL_cleanse(material, sizeof material);
  STAT_CryptoLog(kTraceEntry, "GenDataEncryptKeys(%d) ReturnCode:%d\n", dataAlgorithm, rc);
  return rc;
}

namespace {

using DataCipher = int (*)(const DataKeyStruct *, const unsigned char *, QZULong32, unsigned char **,
                           QZULong32 *, bool);

/* One traced data-block operation of the provider: the output pointers are
 * required, the cipher text goes to the trace and so does the result. */
int TracedDataCipher(DataCipher cipher, const char *name, const DataKeyStruct *keys,
                     const unsigned char *bytes, QZULong32 length, unsigned char **outBytes,
                     QZULong32 *outLength) {
  // The cipher functions write through these pointers without testing them, so the test belongs
  // here.
  if (outBytes == nullptr || outLength == nullptr) return kErrCrypto;
  int rc = cipher(keys, bytes, length, outBytes, outLength, true);
  STAT_CryptoLog(kTraceEntry, "%s ReturnCode:%d\n", name, rc);
  return rc;
}

}  // namespace

int STAT_EncryptData(EncryptionContext *, const DataKeyStruct *keys, const unsigned char *bytes,
                     QZULong32 length, unsigned char **outBytes, QZULong32 *outLength) {
  return TracedDataCipher(EncryptDataImpl, "EncryptData", keys, bytes, length, outBytes, outLength);
}

int STAT_DecryptData(EncryptionContext *, const DataKeyStruct *keys, const unsigned char *bytes,
                     QZULong32 length, unsigned char **outBytes, QZULong32 *outLength) {
  return TracedDataCipher(DecryptDataImpl, "DecryptData", keys, bytes, length, outBytes, outLength);
}

int DESEncrypt(EncryptionContext *context, const DataKeyStruct *keys, const unsigned char *bytes,
               QZULong32 length, unsigned char **outBytes, QZULong32 *outLength) {
  return STAT_EncryptData(context, keys, bytes, length, outBytes, outLength);
}

int DESDecrypt(EncryptionContext *context, const DataKeyStruct *keys, const unsigned char *bytes,
               QZULong32 length, unsigned char **outBytes, QZULong32 *outLength) {
  return STAT_DecryptData(context, keys, bytes, length, outBytes, outLength);
}

namespace qz::crypto {

// Skips the output pointer check and the trace of the traced path, so outBytes and outLength must
// not be null.
int EncryptDataQuiet(const DataKeyStruct *keys, const unsigned char *bytes, QZULong32 length,
                     unsigned char **outBytes, QZULong32 *outLength) {
  return EncryptDataImpl(keys, bytes, length, outBytes, outLength, false);
}

int DecryptDataQuiet(const DataKeyStruct *keys, const unsigned char *bytes, QZULong32 length,
                     unsigned char **outBytes, QZULong32 *outLength) {
  return DecryptDataImpl(keys, bytes, length, outBytes, outLength, false);
}

}  // namespace qz::crypto

int STAT_GetEncryptAlgDefaults(int *pkAlgorithm, int *dataAlgorithm) {
  if (pkAlgorithm != nullptr) *pkAlgorithm = QZ_ENC_PK_ALG_RSA;
  if (dataAlgorithm != nullptr) *dataAlgorithm = QZ_ENC_DATA_ALG_DES;
  return 0;
}

int STAT_IsPublicKeyAlgSupported(int pkAlgorithm) { return pkAlgorithm == QZ_ENC_PK_ALG_RSA; }

int STAT_IsDataEncryptAlgSupported(int dataAlgorithm) {
  bool supported = dataAlgorithm == QZ_ENC_DATA_ALG_DES;
  // Stored on success as well, so a supported algorithm clears an earlier error.
  // STAT_LastEncryptionError thus reflects the latest check, or a later SetLastEncryptError.
  gLastEncryptError.store(supported ? 0 : kErrDataAlg);
  STAT_CryptoLog(kTraceEntry, "IsDataEncryptAlgSupported (%d) Return:%s\n", dataAlgorithm,
                 supported ? "True" : "False");
  return supported ? 1 : 0;
}

int STAT_IsNewDataEncryptAlgSupported(int dataAlgorithm) {
  return STAT_IsDataEncryptAlgSupported(dataAlgorithm);
}

int STAT_LastEncryptionError() { return gLastEncryptError.load(); }

int SaltData(EncryptionContext *, const unsigned char *bytes, QZULong32 length,
             unsigned char **outBytes, QZULong32 *outLength) {
  if ((bytes == nullptr && length != 0) || outBytes == nullptr || outLength == nullptr) return kErrCrypto;
  // The size is checked before any random bytes are drawn, although SaltDataWithKey repeats the
  // test for its direct callers.
  uint64_t room = static_cast<uint64_t>(length) + 40;
  if (room > kMaxBlock) return kErrNoMemory;
  unsigned char key[kDesBlock];
  EncryptionContext scratch;
  int rc = STAT_GenRandomBytes(&scratch, sizeof key, key);
  if (rc != 0) return rc;
  rc = qz::crypto::SaltDataWithKey(key, bytes, length, outBytes, outLength);
  // The local copy of the key is wiped whether or not the salting worked.
  OPENSSL_cleanse(key, sizeof key);
  return rc;
}

namespace qz::crypto {

int SaltDataWithKey(const unsigned char key[kDesBlock], const unsigned char *bytes, QZULong32 length,
                    unsigned char **outBytes, QZULong32 *outLength) {
  if ((bytes == nullptr && length != 0) || outBytes == nullptr || outLength == nullptr) return kErrCrypto;
  uint64_t room = static_cast<uint64_t>(length) + 40;
  if (room > kMaxBlock) return kErrNoMemory;
  unsigned char *out = static_cast<unsigned char *>(qz::Malloc(static_cast<size_t>(room)));
  if (out == nullptr) return kErrNoMemory;
  static const unsigned char kEmpty[1] = {0};
  // Passes false for keep, so the schedule is built on the stack and wiped after this one message.
  int64_t n = DesCbc(true, key, g_vectorKey, bytes != nullptr ? bytes : kEmpty, length, out, false);
  if (n < 0) {
    std::free(out);
    return kErrCrypto;
  }
  // The key travels in the last 8 bytes, where UnSaltData looks for it. Five bytes of data become
  // 8 of cipher text and 8 of key, 16 in all.
  std::memcpy(out + n, key, kDesBlock);
  *outBytes = out;
  *outLength = static_cast<QZULong32>(n + kDesBlock);
  return 0;
}

}  // namespace qz::crypto

int UnSaltData(EncryptionContext *, const unsigned char *bytes, QZULong32 length,
               unsigned char **outBytes, QZULong32 *outLength) {
  if (outBytes == nullptr || outLength == nullptr) return kErrCrypto;
  /* The key and at least one whole cipher block. */
  if (bytes == nullptr || length < 2 * kDesBlock || (length - kDesBlock) % kDesBlock != 0) {
    return kErrBadBlock;
  }
  if (static_cast<uint64_t>(length) + 32 > SIZE_MAX) return kErrNoMemory;
  unsigned char *out = static_cast<unsigned char *>(qz::Malloc(static_cast<size_t>(length) + 32));
  if (out == nullptr) return kErrNoMemory;
  // A 16-byte input is the shortest accepted: 8 bytes of cipher text, then the key. The key is
  // read in place from the caller's buffer.
  const unsigned char *key = bytes + length - kDesBlock;
  int64_t n = DesCbc(false, key, g_vectorKey, bytes, length - kDesBlock, out, false);
  if (n < 0) {
    // Wrong padding is the only sign of damaged input here, as the format has no MAC. The
    // decrypted bytes are wiped and the outputs stay unset.
    OPENSSL_clear_free(out, static_cast<size_t>(length) + 32);
    return kErrBadBlock;
  }
  *outBytes = out;
  *outLength = static_cast<QZULong32>(n);
  return 0;
}
