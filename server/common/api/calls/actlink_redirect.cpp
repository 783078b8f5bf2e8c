/*
 * Redirected active-link commands and currency ratio lookups
 * (actlink_calls.h).
 */
#include <openssl/crypto.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "base/qz_messages.h"
#include "calls/actlink_calls.h"
#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"
#include "base/zero_record.h"

using qz::crypto::BuildCryptoKey;
using qz::crypto::FreeCryptoKey;
using qz::crypto::GetScramblerSeedText;

namespace qz::calls {

namespace {

constexpr size_t kScrambledLength = kPasswordMax; /* 30 */
constexpr size_t kEncryptedLength = kProtectedMax; /* 120 */
constexpr QZULong32 kLastScrambledVersion = 11;

/* Wipes a password buffer (a plain memset may be dropped). */
void Wipe(char *p, size_t n) { OPENSSL_cleanse(p, n); }

}  // namespace

bool ParseRedirect(const char *text, size_t serverWidth, Redirect *out) {
  if (text == nullptr || !std::isdigit(static_cast<unsigned char>(text[0]))) return false;
  size_t n = 0;
  const char *p = text;
  while (std::isdigit(static_cast<unsigned char>(*p))) {
    n = n * 10 + static_cast<size_t>(*p - '0');
    if (n > 4096) return false;
    ++p;
  }
  if (*p != '\\') return false;
  ++p;
  if (strnlen(p, n + 1) < n + 1 || n == 0) return false; /* the name and one separator */
  out->server.assign(p, n < serverWidth ? n : serverWidth);
  out->command.assign(p + n + 1);
  return true;
}

bool RedirectAllowed(const char *callerServer, const char *allowed, const std::string &server) {
  if (server.empty()) return false;
  if (callerServer != nullptr && strcasecmp(callerServer, server.c_str()) == 0) return true;
  if (allowed == nullptr) return false;
  const char *p = allowed;
  while (*p != '\0') {
    size_t skip = std::strspn(p, ",; \t");
    p += skip;
    size_t len = std::strcspn(p, ",; \t");
    if (len != 0 && len == server.size() && strncasecmp(p, server.c_str(), len) == 0) return true;
    p += len;
  }
  return false;
}

int ConvertRedirectPassword(QZULong32 fromVersion, QZULong32 toVersion, std::string *command) {
  if (command->empty() || (*command)[0] != '+') return 0;
  const bool fromOld = fromVersion <= kLastScrambledVersion;
  const bool toOld = toVersion <= kLastScrambledVersion;
  if (fromOld == toOld) return 0;

  char seedText[kScramblerSeedTextSize + 1];
  GetScramblerSeedText(seedText);
  const int seed = GeneratePasswordSeed(seedText);
  Wipe(seedText, sizeof seedText);
  QZBufStruct key = {0, nullptr};
  int rc = BuildCryptoKey(CryptoKeyId::kPasswordKey, &key);
  if (rc != 0) return rc;

  char buffer[kEncryptedLength + 1] = {};
  size_t taken = 0;
  if (fromOld) {
    /* Scrambled to encrypted: the command grows by 90. */
    if (command->size() < 1 + kScrambledLength) rc = QZ_MSG_REDIRECT_MALFORMED;
    if (rc == 0) {
      char clear[kScrambledLength + 1] = {};
      std::memcpy(clear, command->data() + 1, kScrambledLength);
      DecryptPassword(seed, clear);
      rc = EncryptCharPasswordEx(clear, &key, buffer);
      Wipe(clear, sizeof clear);
      taken = kScrambledLength;
    }
  } else {
    /* Encrypted to scrambled: the command shrinks by 90. */
    if (command->size() < 1 + kEncryptedLength) rc = QZ_MSG_REDIRECT_MALFORMED;
    if (rc == 0) {
      std::memcpy(buffer, command->data() + 1, kEncryptedLength);
      rc = DecryptCharPasswordEx(&key, buffer);
      if (rc == 0 && std::strlen(buffer) > kScrambledLength) rc = QZ_MSG_REDIRECT_MALFORMED;
      if (rc == 0) EncryptPassword(seed, buffer);
      taken = kEncryptedLength;
    }
  }
  FreeCryptoKey(&key);
  if (rc == 0) {
    const size_t length = fromOld ? kEncryptedLength : kScrambledLength;
    std::string converted = "+";
    converted.append(buffer, strnlen(buffer, length));
    if (converted.size() != 1 + length) rc = QZ_MSG_REDIRECT_MALFORMED;
    converted.append(*command, 1 + taken, std::string::npos);
    if (rc == 0) {
      Wipe(&(*command)[0], command->size());
      command->swap(converted);
    }
    if (!converted.empty()) Wipe(&converted[0], converted.size());
  }
  Wipe(buffer, sizeof buffer);
  return rc;
}

int LookUpCurrencyRatio(const char *ratioSet, const char *from, const char *to, QZValueStruct *value) {
  if (value != nullptr) qz::ZeroRecord(value);
  if (value == nullptr || ratioSet == nullptr || from == nullptr || to == nullptr) return 0;
  if (std::strlen(from) != 3 || std::strlen(to) != 3) return 0;
  char key[7];
  std::memcpy(key, from, 3);
  std::memcpy(key + 3, to, 3);
  key[6] = '\0';
  const char *p = ratioSet;
  const char *end = ratioSet + std::strlen(ratioSet);
  /* An entry is a six-letter pair and at least two characters of ratio. */
  while (end - p > 7) {
    int order = std::strncmp(key, p, 6);
    if (order == 0) {
      const char *ratio = p + 6;
      size_t len = std::strcspn(ratio, "/");
      char *copy = static_cast<char *>(std::malloc(len + 1));
      if (copy == nullptr) return QZ_MSG_NO_MEMORY;
      std::memcpy(copy, ratio, len);
      copy[len] = '\0';
      value->dataType = QZ_DATA_TYPE_DECIMAL;
      value->u.decimalVal = copy;
      return 0;
    }
    if (order < 0) return 0;
    const char *slash = std::strchr(p, '/');
    if (slash == nullptr) return 0;
    p = slash + 1;
  }
  return 0;
}

}  // namespace qz::calls
