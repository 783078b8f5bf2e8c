/*
 * Protected password form of protocol 12 and later, texts encrypted under a
 * key text, the salted MD5 password hash, obfuscation of key texts, and
 * base64.
 *
 * Version-12 form of a password of L <= 30 bytes: clear block of 40 bytes
 * (36 - L random bytes, the password, L as u32 LE), salted (DES-CBC under a
 * random key and the fixed salting IV, key appended: 56 bytes), encrypted as
 * a data block under the key material with a zero MAC key (88 bytes), then
 * base64 without line breaks: 120 characters.
 *
 * Secrets never reach the trace: failure lines carry numbers and argument
 * names only, and intermediate blocks are wiped before they are freed.
 */
#include "crypto/password_protect.h"
#include "base/qz_messages.h"

#include <openssl/crypto.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "crypto/builtin_provider.h"
#include "base/byte_order.h"
#include "crypto/crypto_trace.h"
#include "base/qz_alloc.h"

using qz::crypto::DecryptDataQuiet;
using qz::crypto::EncryptDataQuiet;
using qz::crypto::QzMd5;
using qz::crypto::SaltDataWithKey;

namespace {

constexpr int kErrMalformed = 233;
constexpr int kErrNoMemory = QZ_MSG_ALLOCATION_FAILED;
constexpr int kErrMismatch = 329;
constexpr int kErrCrypto = QZ_ENC_ERR_CRYPTO;
constexpr int kErrDataAlg = QZ_ENC_ERR_DATA_ALG;
constexpr int kErrTooLong = 9014;
constexpr int kErrArgument = 9015;
constexpr int kErrDigest = 9016;
constexpr int kSaltBytes = 5;
constexpr int kClearBlockSize = 40;  /* prefix + password + length */
constexpr int kBase64LineBytes = 57; /* 76 characters */

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
/* Completion of short texts before obfuscation (30 printable characters). */
const char kObfuscationCompletion[] = "q7#Lm2!xVp9&Rz4@Kt6$Wn1*Hs8%Jd";
static_assert(sizeof kObfuscationCompletion == kPasswordMax + 1, "completion is 30 characters");

void Wipe(void *bytes, size_t size) {
  if (bytes != nullptr && size != 0) OPENSSL_cleanse(bytes, size);
}

/* Wipes and frees a counted block. */
void ReleaseBuffer(QZBufStruct *buffer) {
  Wipe(buffer->buffer, buffer->bufSize);
  std::free(buffer->buffer);
  buffer->buffer = nullptr;
  buffer->bufSize = 0;
}

using qzcrypto::GetLe32;
using qzcrypto::PutLe32;

int Fail(const char *routine, int rc, const char *item = nullptr) {
  if (item != nullptr) {
    STAT_CryptoLog(kTraceFailure, "-->%s Failed:(%d) item:[%s]\n", routine, rc, item);
  } else {
    STAT_CryptoLog(kTraceFailure, "-->%s Failed:(%d)\n", routine, rc);
  }
  return rc;
}

/* Key set of the version-12 form and of key texts: DES key then IV from the
 * first 16 bytes, zero MAC key. */
DataKeyStruct KeySetOf(const unsigned char *bytes, QZULong32 length, int algorithm) {
  DataKeyStruct keys;
  std::memset(&keys, 0, sizeof keys);
  keys.keyBytes = const_cast<unsigned char *>(bytes);
  keys.keyLength = length;
  keys.encAlgorithm = algorithm;
  return keys;
}

int Base64Value(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

/* ---- base64 ---- */

int EncodeBase64Line(const unsigned char *bytes, QZULong32 length, const char *lineEnd, char *out) {
  if (out == nullptr) return 0;
  char *o = out;
  QZULong32 i = 0;
  for (; bytes != nullptr && i + 3 <= length; i += 3) {
    uint32_t v = (static_cast<uint32_t>(bytes[i]) << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    *o++ = kAlphabet[(v >> 18) & 63];
    *o++ = kAlphabet[(v >> 12) & 63];
    *o++ = kAlphabet[(v >> 6) & 63];
    *o++ = kAlphabet[v & 63];
  }
  QZULong32 rest = bytes != nullptr ? length - i : 0;
  if (rest == 1) {
    uint32_t v = static_cast<uint32_t>(bytes[i]) << 16;
    *o++ = kAlphabet[(v >> 18) & 63];
    *o++ = kAlphabet[(v >> 12) & 63];
    *o++ = '=';
    *o++ = '=';
  } else if (rest == 2) {
    uint32_t v = (static_cast<uint32_t>(bytes[i]) << 16) | (bytes[i + 1] << 8);
    *o++ = kAlphabet[(v >> 18) & 63];
    *o++ = kAlphabet[(v >> 12) & 63];
    *o++ = kAlphabet[(v >> 6) & 63];
    *o++ = '=';
  }
  if (lineEnd != nullptr) {
    size_t n = std::strlen(lineEnd);
    std::memcpy(o, lineEnd, n);
    o += n;
  }
  *o = '\0';
  return 0;
}

int EncodeBase64(const unsigned char *bytes, QZULong32 length, char **out) {
  if (out == nullptr) return kErrArgument;
  *out = nullptr;
  if (bytes == nullptr) length = 0;
  uint64_t lines = (static_cast<uint64_t>(length) + kBase64LineBytes - 1) / kBase64LineBytes;
  uint64_t size = (static_cast<uint64_t>(length) + 2) / 3 * 4 + lines + 1;
  if (size > SIZE_MAX) return kErrNoMemory;
  char *text = static_cast<char *>(qz::Malloc(static_cast<size_t>(size)));
  if (text == nullptr) return kErrNoMemory;
  char *o = text;
  *o = '\0';
  for (QZULong32 done = 0; done < length;) {
    QZULong32 take = length - done < kBase64LineBytes ? length - done : kBase64LineBytes;
    EncodeBase64Line(bytes + done, take, "\n", o);
    o += (take + 2) / 3 * 4 + 1;
    done += take;
  }
  *out = text;
  return 0;
}

int DecodeBase64(const char *text, unsigned char **out, QZULong32 *outLength) {
  if (out == nullptr || outLength == nullptr) return kErrArgument;
  *out = nullptr;
  *outLength = 0;
  size_t length = text != nullptr ? std::strlen(text) : 0;
  uint64_t size = static_cast<uint64_t>(length) * 3 / 4 + 1;
  if (size > SIZE_MAX || size > UINT32_MAX) return kErrNoMemory;
  unsigned char *bytes = static_cast<unsigned char *>(qz::Calloc(static_cast<size_t>(size), 1));
  if (bytes == nullptr) return kErrNoMemory;
  uint32_t group = 0;
  int count = 0;
  size_t n = 0;
  for (size_t i = 0; i < length; ++i) {
    int v = Base64Value(static_cast<unsigned char>(text[i]));
    if (v < 0) continue;
    group = (group << 6) | static_cast<uint32_t>(v);
    if (++count == 4) {
      bytes[n++] = static_cast<unsigned char>(group >> 16);
      bytes[n++] = static_cast<unsigned char>(group >> 8);
      bytes[n++] = static_cast<unsigned char>(group);
      group = 0;
      count = 0;
    }
  }
  if (count == 2) {
    bytes[n++] = static_cast<unsigned char>(group >> 4);
  } else if (count == 3) {
    bytes[n++] = static_cast<unsigned char>(group >> 10);
    bytes[n++] = static_cast<unsigned char>(group >> 2);
  }
  bytes[n] = 0;
  *out = bytes;
  *outLength = static_cast<QZULong32>(n);
  return 0;
}

/* ---- the steps of the protected forms ---- */

int CRYPTLIB_SaltBuffer(const QZBufStruct *buffer, QZBufStruct *out, int salt) {
  if (buffer == nullptr || out == nullptr) return Fail("CRYPTLIB_SaltBuffer", kErrArgument);
  EncryptionContext context;
  std::memset(&context, 0, sizeof context);
  unsigned char *bytes = nullptr;
  QZULong32 length = 0;
  int rc = salt ? SaltData(&context, buffer->buffer, buffer->bufSize, &bytes, &length)
                : UnSaltData(&context, buffer->buffer, buffer->bufSize, &bytes, &length);
  if (rc != 0) return Fail("CRYPTLIB_SaltBuffer", rc);
  out->buffer = bytes;
  out->bufSize = length;
  return 0;
}

int CRYPTLIB_EncryptBuffer(const DataKeyStruct *keySet, int salt, const QZBufStruct *in,
                           QZULong32 prefixLength, QZBufStruct *out) {
  if (keySet == nullptr) return Fail("CRYPTLIB_EncryptBuffer", kErrArgument, "encryptKeyData");
  if (in == nullptr) return Fail("CRYPTLIB_EncryptBuffer", kErrArgument, "bufferToEncrypt");
  if (out == nullptr) return Fail("CRYPTLIB_EncryptBuffer", kErrArgument, "encryptedBuffer");
  if (!STAT_IsDataEncryptAlgSupported(keySet->encAlgorithm)) {
    return Fail("CRYPTLIB_EncryptBuffer", kErrDataAlg);
  }
  if (keySet->keyBytes == nullptr || keySet->keyLength < static_cast<QZULong32>(kMinKeyTextLength)) {
    return Fail("CRYPTLIB_EncryptBuffer", kErrArgument, "encryptKeyData");
  }
  const QZULong32 dataLength = in->buffer != nullptr ? in->bufSize : 0;
  uint64_t clearLength = static_cast<uint64_t>(prefixLength) + dataLength + 4;
  if (clearLength + 80 > UINT32_MAX) return Fail("CRYPTLIB_EncryptBuffer", kErrNoMemory);
  /* The random prefix and the salting key come in one draw, the key right
   * after the prefix; the block has room for it until it is taken out. */
  QZBufStruct clear = {static_cast<QZULong32>(clearLength),
                       static_cast<unsigned char *>(qz::Malloc(static_cast<size_t>(clearLength) + kDesBlock))};
  if (clear.buffer == nullptr) return Fail("CRYPTLIB_EncryptBuffer", kErrNoMemory);
  const QZULong32 drawn = prefixLength + (salt ? kDesBlock : 0);
  EncryptionContext context;
  std::memset(&context, 0, sizeof context);
  if (drawn != 0 && STAT_GenRandomBytes(&context, drawn, clear.buffer) != 0) {
    Wipe(clear.buffer, static_cast<size_t>(clearLength) + kDesBlock);
    ReleaseBuffer(&clear);
    return Fail("CRYPTLIB_EncryptBuffer", kErrCrypto);
  }
  unsigned char saltKey[kDesBlock];
  if (salt) {
    std::memcpy(saltKey, clear.buffer + prefixLength, kDesBlock);
    Wipe(clear.buffer + prefixLength, kDesBlock);
  }
  if (dataLength != 0) std::memcpy(clear.buffer + prefixLength, in->buffer, dataLength);
  PutLe32(clear.buffer + prefixLength + dataLength, dataLength);

  QZBufStruct salted = {0, nullptr};
  const QZBufStruct *toEncrypt = &clear;
  if (salt) {
    int rc = SaltDataWithKey(saltKey, clear.buffer, clear.bufSize, &salted.buffer, &salted.bufSize);
    Wipe(saltKey, sizeof saltKey);
    if (rc != 0) {
      ReleaseBuffer(&clear);
      return Fail("CRYPTLIB_EncryptBuffer", rc);
    }
    toEncrypt = &salted;
  }
  unsigned char *bytes = nullptr;
  QZULong32 length = 0;
  int rc = EncryptDataQuiet(keySet, toEncrypt->buffer, toEncrypt->bufSize, &bytes, &length);
  ReleaseBuffer(&clear);
  ReleaseBuffer(&salted);
  if (rc != 0) return Fail("CRYPTLIB_EncryptBuffer", rc);
  out->buffer = bytes;
  out->bufSize = length;
  return 0;
}

int CRYPTLIB_DecryptBuffer(const DataKeyStruct *keySet, int salt, const QZBufStruct *in,
                           QZBufStruct *out) {
  if (keySet == nullptr) return Fail("CRYPTLIB_DecryptBuffer", kErrArgument, "encryptKeyData");
  if (in == nullptr) return Fail("CRYPTLIB_DecryptBuffer", kErrArgument, "bufferToDecrypt");
  if (out == nullptr) return Fail("CRYPTLIB_DecryptBuffer", kErrArgument, "decryptedBuffer");
  if (in->buffer == nullptr || in->bufSize == 0) {
    out->buffer = nullptr;
    out->bufSize = 0;
    return 0;
  }
  if (!STAT_IsDataEncryptAlgSupported(keySet->encAlgorithm)) {
    return Fail("CRYPTLIB_DecryptBuffer", kErrDataAlg);
  }
  if (keySet->keyBytes == nullptr || keySet->keyLength < static_cast<QZULong32>(kMinKeyTextLength)) {
    return Fail("CRYPTLIB_DecryptBuffer", kErrArgument, "encryptKeyData");
  }
  QZBufStruct decrypted = {0, nullptr};
  int rc = DecryptDataQuiet(keySet, in->buffer, in->bufSize, &decrypted.buffer, &decrypted.bufSize);
  if (rc != 0) return Fail("CRYPTLIB_DecryptBuffer", rc);
  QZBufStruct clear = decrypted;
  QZBufStruct unsalted = {0, nullptr};
  if (salt) {
    rc = CRYPTLIB_SaltBuffer(&decrypted, &unsalted, 0);
    ReleaseBuffer(&decrypted);
    if (rc != 0) return Fail("CRYPTLIB_DecryptBuffer", rc);
    clear = unsalted;
  }
  if (clear.bufSize < 4) {
    ReleaseBuffer(&clear);
    return Fail("CRYPTLIB_DecryptBuffer", kErrTooLong);
  }
  uint64_t recorded = GetLe32(clear.buffer + clear.bufSize - 4);
  if (static_cast<uint64_t>(clear.bufSize) < 4 + recorded) {
    STAT_CryptoLog(kTraceFailure, "-->CRYPTLIB_DecryptBuffer Failed:(%d) bufSize (%u) > unsaltedBufitem (%u)\n",
                   kErrTooLong, static_cast<unsigned>(recorded), static_cast<unsigned>(clear.bufSize));
    ReleaseBuffer(&clear);
    return kErrTooLong;
  }
  QZBufStruct result = {0, nullptr};
  if (recorded != 0) {
    result.buffer = static_cast<unsigned char *>(
        qz::MemDup(clear.buffer + clear.bufSize - 4 - recorded, static_cast<size_t>(recorded)));
    if (result.buffer == nullptr) {
      ReleaseBuffer(&clear);
      return Fail("CRYPTLIB_DecryptBuffer", kErrNoMemory);
    }
    result.bufSize = static_cast<QZULong32>(recorded);
  }
  ReleaseBuffer(&clear);
  *out = result;
  return 0;
}

/* ---- protected password of protocol 12 and later ---- */

int EncryptPasswordEx(const QZBufStruct *keyMaterial, int algorithm, const QZBufStruct *password,
                      char *out) {
  if (keyMaterial == nullptr || keyMaterial->buffer == nullptr) {
    return Fail("EncryptPasswordEx", kErrArgument, "encryptKeyData");
  }
  if (password == nullptr || out == nullptr) return Fail("EncryptPasswordEx", kErrArgument, "password");
  QZULong32 length = password->buffer != nullptr ? password->bufSize : 0;
  if (length > static_cast<QZULong32>(kPasswordMax)) return Fail("EncryptPasswordEx", kErrArgument, "password");
  DataKeyStruct keys = KeySetOf(keyMaterial->buffer, keyMaterial->bufSize, algorithm);
  QZBufStruct in = {length, password->buffer};
  QZBufStruct encrypted = {0, nullptr};
  int rc = CRYPTLIB_EncryptBuffer(&keys, 1, &in, kClearBlockSize - 4 - length, &encrypted);
  if (rc != 0) return Fail("EncryptPasswordEx", rc);
  char text[4 * ((88 + 2) / 3) + 8];
  std::memset(text, 0, sizeof text);
  if (encrypted.bufSize > 88) {
    ReleaseBuffer(&encrypted);
    return Fail("EncryptPasswordEx", kErrTooLong);
  }
  EncodeBase64Line(encrypted.buffer, encrypted.bufSize, nullptr, text);
  ReleaseBuffer(&encrypted);
  size_t textLength = std::strlen(text);
  if (textLength > static_cast<size_t>(kProtectedMax)) return Fail("EncryptPasswordEx", kErrTooLong);
  std::memcpy(out, text, textLength + 1);
  return 0;
}

int EncryptCharPasswordEx(const char *password, const QZBufStruct *keyMaterial, char *out) {
  if (password == nullptr || keyMaterial == nullptr || out == nullptr) {
    return Fail("EncryptCharPasswordEx", kErrArgument);
  }
  size_t length = strnlen(password, kPasswordMax + 1);
  if (length > static_cast<size_t>(kPasswordMax)) return Fail("EncryptCharPasswordEx", kErrArgument);
  /* The output may be the password's own buffer. */
  unsigned char copy[kPasswordMax];
  std::memcpy(copy, password, length);
  QZBufStruct counted = {static_cast<QZULong32>(length), length != 0 ? copy : nullptr};
  int rc = EncryptPasswordEx(keyMaterial, QZ_ENC_DATA_ALG_DES, &counted, out);
  Wipe(copy, sizeof copy);
  return rc;
}

int DecryptPasswordEx(const QZBufStruct *keyMaterial, int algorithm, const char *text,
                      QZBufStruct *out) {
  if (keyMaterial == nullptr || keyMaterial->buffer == nullptr) {
    return Fail("DecryptPasswordEx", kErrArgument, "encryptKeyData");
  }
  if (out == nullptr) return Fail("DecryptPasswordEx", kErrArgument, "pswdDecrypt");
  if (text == nullptr) {
    STAT_CryptoLog(kTracePassword, "DecryptPasswordEx() NULL input\n");
    return Fail("DecryptPasswordEx", kErrArgument, "pswdDecrypt");
  }
  out->buffer = nullptr;
  out->bufSize = 0;
  if (text[0] == '\0') {
    STAT_CryptoLog(kTracePassword, "Decrypt This:[<- Nothing ->]\n");
    return 0;
  }
  QZBufStruct decoded = {0, nullptr};
  int rc = DecodeBase64(text, &decoded.buffer, &decoded.bufSize);
  if (rc != 0) return Fail("DecryptPasswordEx", rc);
  DataKeyStruct keys = KeySetOf(keyMaterial->buffer, keyMaterial->bufSize, algorithm);
  rc = CRYPTLIB_DecryptBuffer(&keys, 1, &decoded, out);
  ReleaseBuffer(&decoded);
  if (rc != 0) {
    STAT_CryptoLog(kTracePassword, "DecryptPasswordEx() failed Error:%d\n", rc);
    STAT_CryptoLog(kTracePassword, "Decrypt Password:[FAILED]\n");
  }
  return rc;
}

int DecryptCharPasswordEx(const QZBufStruct *keyMaterial, char *text) {
  if (keyMaterial == nullptr || text == nullptr) return Fail("DecryptCharPasswordEx", kErrArgument);
  QZBufStruct clear = {0, nullptr};
  int rc = DecryptPasswordEx(keyMaterial, QZ_ENC_DATA_ALG_DES, text, &clear);
  size_t textLength = std::strlen(text);
  if (rc == 0 && clear.bufSize > textLength) {
    STAT_CryptoLog(kTracePassword, "DecryptPasswordEx() Bad size (%u > %u)\n",
                   static_cast<unsigned>(clear.bufSize), static_cast<unsigned>(textLength));
    rc = kErrTooLong;
  }
  if (rc == 0) {
    if (clear.bufSize != 0) std::memcpy(text, clear.buffer, clear.bufSize);
    text[clear.bufSize] = '\0';
  } else {
    Wipe(text, textLength);
    text[0] = '\0';
  }
  ReleaseBuffer(&clear);
  return rc;
}

/* ---- texts under a key text ---- */

int EncryptCharData(int digestOption, const char *text, const char *keyText, char **out) {
  if (text == nullptr || keyText == nullptr || out == nullptr) return Fail("EncryptCharData", kErrArgument);
  *out = nullptr;
  size_t keyLength = std::strlen(keyText);
  if (keyLength < static_cast<size_t>(kMinKeyTextLength)) return Fail("EncryptCharData", kErrArgument, "keyText");
  size_t length = std::strlen(text);
  if (length > UINT32_MAX - 256) return Fail("EncryptCharData", kErrNoMemory);
  DataKeyStruct keys = KeySetOf(reinterpret_cast<const unsigned char *>(keyText),
                                static_cast<QZULong32>(keyLength), QZ_ENC_DATA_ALG_DES);
  QZBufStruct in = {static_cast<QZULong32>(length),
                    reinterpret_cast<unsigned char *>(const_cast<char *>(text))};
  QZBufStruct encrypted = {0, nullptr};
  int rc = CRYPTLIB_EncryptBuffer(&keys, 1, &in, 0, &encrypted);
  if (rc != 0) return Fail("EncryptCharData", rc);
  QZBufStruct block = encrypted;
  if (digestOption > 0) {
    block.bufSize = encrypted.bufSize + 16;
    block.buffer = static_cast<unsigned char *>(qz::Malloc(block.bufSize));
    if (block.buffer == nullptr) {
      ReleaseBuffer(&encrypted);
      return Fail("EncryptCharData", kErrNoMemory);
    }
    rc = QzMd5(encrypted.buffer, encrypted.bufSize, block.buffer);
    if (rc == 0) std::memcpy(block.buffer + 16, encrypted.buffer, encrypted.bufSize);
    ReleaseBuffer(&encrypted);
    if (rc != 0) {
      ReleaseBuffer(&block);
      return Fail("EncryptCharData", rc);
    }
  }
  char *encoded = nullptr;
  rc = EncodeBase64(block.buffer, block.bufSize, &encoded);
  ReleaseBuffer(&block);
  if (rc != 0) return Fail("EncryptCharData", rc);
  size_t n = std::strlen(encoded);
  if (n > 0 && encoded[n - 1] == '\n') encoded[n - 1] = '\0';
  *out = encoded;
  return 0;
}

int DecryptCharData(int digestOption, const char *protectedText, const char *keyText, char **out) {
  if (protectedText == nullptr || keyText == nullptr || out == nullptr) {
    return Fail("DecryptCharData", kErrArgument);
  }
  *out = nullptr;
  size_t keyLength = std::strlen(keyText);
  if (keyLength < static_cast<size_t>(kMinKeyTextLength)) return Fail("DecryptCharData", kErrArgument, "keyText");
  QZBufStruct decoded = {0, nullptr};
  int rc = DecodeBase64(protectedText, &decoded.buffer, &decoded.bufSize);
  if (rc != 0) return Fail("DecryptCharData", rc);
  QZBufStruct body = decoded;
  if (digestOption > 0) {
    unsigned char digest[16];
    if (decoded.bufSize <= 16 || QzMd5(decoded.buffer + 16, decoded.bufSize - 16, digest) != 0 ||
        CRYPTO_memcmp(digest, decoded.buffer, 16) != 0) {
      ReleaseBuffer(&decoded);
      return Fail("DecryptCharData", kErrDigest);
    }
    body.buffer = decoded.buffer + 16;
    body.bufSize = decoded.bufSize - 16;
  }
  DataKeyStruct keys = KeySetOf(reinterpret_cast<const unsigned char *>(keyText),
                                static_cast<QZULong32>(keyLength), QZ_ENC_DATA_ALG_DES);
  QZBufStruct clear = {0, nullptr};
  rc = CRYPTLIB_DecryptBuffer(&keys, 1, &body, &clear);
  ReleaseBuffer(&decoded);
  if (rc != 0) {
    STAT_CryptoLog(kTracePassword, "Decrypt Data:[FAILED]\n");
    return Fail("DecryptCharData", rc);
  }
  char *text = static_cast<char *>(qz::Malloc(static_cast<size_t>(clear.bufSize) + 1));
  if (text == nullptr) {
    ReleaseBuffer(&clear);
    return Fail("DecryptCharData", kErrNoMemory);
  }
  if (clear.bufSize != 0) std::memcpy(text, clear.buffer, clear.bufSize);
  text[clear.bufSize] = '\0';
  ReleaseBuffer(&clear);
  *out = text;
  return 0;
}

namespace {

/* The obfuscated form of a key text, as the reduced key of EncryptFunction. */
int ReduceKeyText(const char *keyText, char reduced[kPasswordMax + 1]) {
  size_t n = strnlen(keyText, kPasswordMax);
  std::memcpy(reduced, keyText, n);
  reduced[n] = '\0';
  return ObfuscatePassword(reduced);
}

/* EncryptFunction and DecryptFunction: `cipher` (EncryptCharData or
 * DecryptCharData) over the text with the reduced key; `routine` names the
 * caller in failure reports. */
int WithReducedKey(const char *routine, int (*cipher)(int, const char *, const char *, char **),
                   const char *text, const char *keyText, char **out) {
  if (out == nullptr) return Fail(routine, kErrArgument);
  *out = nullptr;
  if (text == nullptr) return 0;
  if (keyText == nullptr) return Fail(routine, kErrArgument, "keyText");
  char reduced[kPasswordMax + 1];
  int rc = ReduceKeyText(keyText, reduced);
  if (rc == 0) rc = cipher(1, text, reduced, out);
  Wipe(reduced, sizeof reduced);
  return rc;
}

}  // namespace

int EncryptFunction(const char *text, const char *keyText, char **out) {
  return WithReducedKey("EncryptFunction", EncryptCharData, text, keyText, out);
}

int DecryptFunction(const char *protectedText, const char *keyText, char **out) {
  return WithReducedKey("DecryptFunction", DecryptCharData, protectedText, keyText, out);
}

/* ---- hashing and obfuscation ---- */

int QZGetDataDigest(const unsigned char *bytes, QZULong32 length, unsigned char out[16]) {
  if (out == nullptr) return kErrCrypto;
  return QzMd5(bytes, length, out);
}

int QZGetPasswordDigest(const char *text, unsigned char out[16]) {
  if (text == nullptr || out == nullptr) return kErrCrypto;
  return QzMd5(reinterpret_cast<const unsigned char *>(text), std::strlen(text), out);
}

namespace {

/* MD5(salt || password padded with TABs to 30 bytes). */
int SaltedDigest(const unsigned char salt[kSaltBytes], const char *password, unsigned char out[16]) {
  unsigned char block[kSaltBytes + kPasswordMax];
  std::memcpy(block, salt, kSaltBytes);
  size_t n = password != nullptr ? strnlen(password, kPasswordMax) : 0;
  std::memcpy(block + kSaltBytes, password, n);
  std::memset(block + kSaltBytes + n, '\t', kPasswordMax - n);
  int rc = QzMd5(block, sizeof block, out);
  Wipe(block, sizeof block);
  return rc;
}

}  // namespace

int QZHashPassword(const char *password, unsigned char out[kHashBytes]) {
  if (out == nullptr) return kErrCrypto;
  EncryptionContext context;
  std::memset(&context, 0, sizeof context);
  if (STAT_GenRandomBytes(&context, kSaltBytes, out) != 0) return kErrCrypto;
  return SaltedDigest(out, password, out + kSaltBytes);
}

int QZVerifyPassword(const char *password, const unsigned char stored[kHashBytes]) {
  if (stored == nullptr) return kErrMalformed;
  unsigned char digest[16];
  int rc = SaltedDigest(stored, password, digest);
  if (rc != 0) return rc;
  rc = CRYPTO_memcmp(digest, stored + kSaltBytes, 16) == 0 ? 0 : kErrMismatch;
  Wipe(digest, sizeof digest);
  return rc;
}

int HashPassword(char *password) {
  if (password == nullptr) return Fail("HashPassword", kErrArgument);
  unsigned char hash[kHashBytes];
  int rc = QZHashPassword(password, hash);
  if (rc != 0) return Fail("HashPassword", rc);
  char text[kHashTextLength + 1];
  EncodeBase64Line(hash, kHashBytes, nullptr, text);
  std::memcpy(password, text, kHashTextLength + 1);
  return 0;
}

int VerifyPassword(const char *clearPassword, const char *hashText, int blankAsSpace) {
  const char *clear = clearPassword != nullptr ? clearPassword : "";
  if (hashText == nullptr) return kErrMalformed;
  if (clear[0] == '\0' && std::strcmp(hashText, " ") == 0) return 0;
  if (std::strlen(hashText) <= static_cast<size_t>(kHashTextLength - 1)) return kErrMalformed;
  unsigned char *stored = nullptr;
  QZULong32 storedLength = 0;
  int rc = DecodeBase64(hashText, &stored, &storedLength);
  if (rc != 0) return rc;
  if (storedLength < static_cast<QZULong32>(kHashBytes) ||
      strnlen(clear, kPasswordMax + 1) > static_cast<size_t>(kPasswordMax)) {
    std::free(stored);
    return kErrMalformed;
  }
  rc = QZVerifyPassword(clear, stored);
  if (rc == kErrMismatch && blankAsSpace && clear[0] == '\0') rc = QZVerifyPassword(" ", stored);
  std::free(stored);
  return rc;
}

int ObfuscatePassword(char *text) {
  if (text == nullptr) return Fail("ObfuscatePassword", kErrArgument);
  unsigned char block[kPasswordMax];
  size_t n = strnlen(text, kPasswordMax);
  std::memcpy(block, text, n);
  std::memcpy(block + n, kObfuscationCompletion + n, kPasswordMax - n);
  unsigned char digest[16];
  int rc = QzMd5(block, sizeof block, digest);
  Wipe(block, sizeof block);
  if (rc != 0) return Fail("ObfuscatePassword", rc);
  char encoded[kObfuscatedLength + 1];
  EncodeBase64Line(digest, sizeof digest, nullptr, encoded);
  Wipe(digest, sizeof digest);
  std::memcpy(text, encoded, kObfuscatedLength + 1);
  return 0;
}
