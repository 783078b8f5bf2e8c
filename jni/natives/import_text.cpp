/*
 * Import texts (import_text.h): reading them back, and the producer the
 * kit's tools and tests use.
 */
#include "import_text.h"

#include <openssl/crypto.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/qz_messages.h"
#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"

QZJNI_BEGIN

namespace {

constexpr int kPiece = 30;           /* bytes of a scrambled piece */
constexpr int kClearPiece = kPiece - 1;  /* clear bytes a piece takes */
constexpr char kSeparator = '\\';
constexpr int kFormNotSupported = 9007;
constexpr int kMissingArgument = 9015;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

/* A decimal count of at most 9 digits; -1 for anything else. */
int ParseCount(const char *begin, const char *end) {
  if (begin == end || end - begin > 9) return -1;
  int value = 0;
  for (const char *c = begin; c < end; ++c) {
    if (*c < '0' || *c > '9') return -1;
    value = value * 10 + (*c - '0');
  }
  return value;
}

/* Frees a block that held secret bytes, wiping it first. */
void Wipe(char *block, size_t size) {
  if (block != nullptr) OPENSSL_cleanse(block, size);
  std::free(block);
}

/* Forms 0 and 1: each piece of 30 bytes unscrambled and appended, the
 * result cut to n - padding - pieces bytes. */
int Unscramble(int key, const char *bytes, int n, int padding, char **clear) {
  int pieces = (n + kPiece - 1) / kPiece;
  int keep = n - padding - pieces;
  if (keep < 0) return kImportTextMalformed;
  char *out = static_cast<char *>(std::calloc(static_cast<size_t>(n) + 1, 1));
  if (out == nullptr) return QZ_MSG_ALLOCATION_FAILED;
  size_t used = 0;
  for (int at = 0; at < n; at += kPiece) {
    char piece[kPiece + 1] = {};
    int size = n - at < kPiece ? n - at : kPiece;
    std::memcpy(piece, bytes + at, static_cast<size_t>(size));
    DecryptPassword(key, piece);
    size_t length = strnlen(piece, kPiece);
    std::memcpy(out + used, piece, length);
    used += length;
    OPENSSL_cleanse(piece, sizeof piece);
  }
  if (static_cast<size_t>(keep) < used) out[keep] = '\0';
  *clear = out;
  return 0;
}

std::string Hex(const char *bytes, size_t size) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(2 * size);
  for (size_t i = 0; i < size; ++i) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

int Compose(int length, int padding, int form, const std::string &data, char **encoded) {
  std::string text = std::to_string(length) + kSeparator + std::to_string(padding) + kSeparator + "v" +
                     std::to_string(form) + kSeparator + data;
  *encoded = strdup(text.c_str());
  OPENSSL_cleanse(&text[0], text.size());
  return *encoded != nullptr ? 0 : QZ_MSG_ALLOCATION_FAILED;
}

}  // namespace

void ConvertHexDecimalToString(int length, const char *hex, char *out) {
  if (out == nullptr) return;
  int n = 0;
  if (hex != nullptr && length > 0) {
    int pairs = static_cast<int>(strnlen(hex, static_cast<size_t>(length)) / 2);
    for (; n < pairs; ++n) {
      out[n] = static_cast<char>(HexValue(hex[2 * n]) * 16 + HexValue(hex[2 * n + 1]));
    }
  }
  out[n] = '\0';
}

int DecryptStringForImport(int key, const char *encoded, char **clear) {
  if (clear == nullptr) return kImportTextMalformed;
  *clear = nullptr;
  if (encoded == nullptr) return 0;
  /* The bridge's texts are UTF-8, where no byte of a multibyte character
   * is a backslash: a byte search finds the separators. */
  const char *first = std::strchr(encoded, kSeparator);
  const char *second = first != nullptr ? std::strchr(first + 1, kSeparator) : nullptr;
  const char *third = second != nullptr ? std::strchr(second + 1, kSeparator) : nullptr;
  if (third == nullptr) return kImportTextMalformed;
  int length = ParseCount(encoded, first);
  int padding = ParseCount(first + 1, second);
  if (length < 0 || padding < 0 || third - second < 3) return kImportTextMalformed;
  char form = second[2];
  if (form < '0' || form > '9') return kImportTextMalformed;
  if (form < '2' && length % kPiece != 0) return kImportTextMalformed;
  const char *data = third + 1;
  /* The data part holds at least what its length says. */
  if (form <= '2' && strnlen(data, static_cast<size_t>(length)) < static_cast<size_t>(length)) {
    return kImportTextMalformed;
  }
  char keyText[kImportKeyTextSize + 1];
  if (form > '2') {
    /* A later form: nothing this reader can decode. */
    qz::crypto::GetImportKeyText(keyText);
    int rc = DecryptCharData(1, nullptr, keyText, clear);
    OPENSSL_cleanse(keyText, sizeof keyText);
    return rc;
  }
  int n = length;
  char *bytes = static_cast<char *>(std::malloc(static_cast<size_t>(length) + 1));
  if (bytes == nullptr) return QZ_MSG_ALLOCATION_FAILED;
  if (form == '0') {
    std::memcpy(bytes, data, static_cast<size_t>(length));
    bytes[length] = '\0';
  } else {
    ConvertHexDecimalToString(length, data, bytes);
    n = length / 2;
  }
  int rc;
  if (form == '2') {
    qz::crypto::GetImportKeyText(keyText);
    rc = DecryptCharData(1, bytes, keyText, clear);
    OPENSSL_cleanse(keyText, sizeof keyText);
  } else {
    rc = Unscramble(key, bytes, n, padding, clear);
  }
  Wipe(bytes, static_cast<size_t>(length) + 1);
  if (rc != 0 && *clear != nullptr) {
    Wipe(*clear, std::strlen(*clear));
    *clear = nullptr;
  }
  return rc;
}

int EncryptStringForImport(int key, int form, const char *clear, char **encoded) {
  if (encoded == nullptr) return kMissingArgument;
  *encoded = nullptr;
  if (clear == nullptr) clear = "";
  if (form == 2) {
    char keyText[kImportKeyTextSize + 1];
    qz::crypto::GetImportKeyText(keyText);
    char *base64 = nullptr;
    int rc = EncryptCharData(1, clear, keyText, &base64);
    OPENSSL_cleanse(keyText, sizeof keyText);
    if (rc != 0) return rc;
    std::string data = Hex(base64, std::strlen(base64));
    std::free(base64);
    return Compose(static_cast<int>(data.size()), 0, form, data, encoded);
  }
  if (form != 0 && form != 1) return kFormNotSupported;
  size_t n = std::strlen(clear);
  if (n > static_cast<size_t>(INT_MAX / 4)) return QZ_MSG_ALLOCATION_FAILED;
  int pieces = static_cast<int>((n + kClearPiece - 1) / kClearPiece);
  std::string scrambled;
  for (int p = 0; p < pieces; ++p) {
    char piece[kPiece + 1] = {};
    size_t at = static_cast<size_t>(p) * kClearPiece;
    std::memcpy(piece, clear + at, n - at < static_cast<size_t>(kClearPiece) ? n - at : kClearPiece);
    EncryptPassword(key, piece);
    scrambled.append(piece, kPiece);
    OPENSSL_cleanse(piece, sizeof piece);
  }
  int bytes = pieces * kPiece;
  int padding = bytes - pieces - static_cast<int>(n);
  std::string data = form == 0 ? scrambled : Hex(scrambled.data(), scrambled.size());
  if (!scrambled.empty()) OPENSSL_cleanse(&scrambled[0], scrambled.size());
  return Compose(static_cast<int>(data.size()), padding, form, data, encoded);
}

QZJNI_END
