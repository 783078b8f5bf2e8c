/*
 * Protection of password values for protocol version 10 and later: a single
 * password, or a ';'-separated list of target entries whose password parts
 * (after a clear "name:" or "name:name:" prefix) are replaced by their
 * 120-character protected form. The key is the password key of the library's
 * settings, built for the call and wiped afterwards.
 */
#include <openssl/crypto.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "base/scope_exit.h"
#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"

namespace {

constexpr int kErrNoMemory = QZ_MSG_NO_MEMORY;

/* Protects one password into `out` (121 bytes). */
int ProtectOne(const QZBufStruct *key, const char *password, size_t length, char *out) {
  char clear[kProtectedMax + 1];
  if (length > static_cast<size_t>(kProtectedMax)) length = kProtectedMax;
  std::memcpy(clear, password, length);
  clear[length] = '\0';
  int rc = EncryptCharPasswordEx(clear, key, out);
  OPENSSL_cleanse(clear, sizeof clear);
  return rc;
}

void WipeString(std::string *text) {
  if (!text->empty()) OPENSSL_cleanse(&(*text)[0], text->size());
}

}  // namespace

namespace qz::crypto {

int ProtectVersion10Password(QZValueStruct *value) {
  if (value == nullptr || value->dataType != QZ_DATA_TYPE_CHAR || value->u.charVal == nullptr) return 0;
  char *block = static_cast<char *>(qz::Calloc(kProtectedMax + 1, 1));
  if (block == nullptr) return kErrNoMemory;
  QZBufStruct key = {0, nullptr};
  int rc = BuildCryptoKey(CryptoKeyId::kPasswordKey, &key);
  if (rc != 0) {
    std::free(block);
    return kErrNoMemory;
  }
  const char *text = value->u.charVal;
  rc = ProtectOne(&key, text, strnlen(text, kProtectedMax + 1), block);
  FreeCryptoKey(&key);
  if (rc != 0) {
    std::free(block);
    return rc;
  }
  OPENSSL_cleanse(value->u.charVal, std::strlen(value->u.charVal));
  std::free(value->u.charVal);
  value->u.charVal = block;
  return 0;
}

}  // namespace qz::crypto

namespace {

/* The entry list `text` with each entry's password part protected, into
 * *rebuilt; 0 or a message number. Throws std::bad_alloc when a string
 * cannot grow. */
int RebuildTargetList(const QZBufStruct *key, const std::string &text, int twoPrefixParts,
                      std::string *rebuilt) {
  int rc = 0;
  size_t start = 0;
  while (rc == 0 && start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    size_t p = start;
    while (p < end && (text[p] == ' ' || text[p] == '\t')) ++p;
    size_t passwordStart = p; /* no ':' at all: the whole entry is the password */
    size_t colon = text.find(':', p);
    if (colon != std::string::npos && colon < end) {
      passwordStart = colon + 1;
      if (twoPrefixParts > 0) {
        /* Without its second ':' the entry keeps only the first part in
         * clear: what follows may be the password and is never sent open. */
        size_t second = text.find(':', colon + 1);
        if (second != std::string::npos && second < end) passwordStart = second + 1;
      }
    }
    rebuilt->append(text, start, passwordStart - start);
    size_t length = end - passwordStart;
    if (p == end) {
      /* an empty entry stays empty */
    } else if (length == static_cast<size_t>(kProtectedMax)) {
      rebuilt->append(text, passwordStart, length); /* already protected */
    } else {
      char out[kProtectedMax + 1];
      rc = ProtectOne(key, text.c_str() + passwordStart, length, out);
      if (rc == 0) rebuilt->append(out);
    }
    if (end < text.size()) rebuilt->push_back(';');
    start = end + 1;
  }
  return rc;
}

}  // namespace

namespace qz::crypto {

int ProtectVersion10NamePrefixedTargetPassword(QZValueStruct *value, int twoPrefixParts) {
  if (value == nullptr || value->dataType != QZ_DATA_TYPE_CHAR || value->u.charVal == nullptr) return 0;
  QZBufStruct key = {0, nullptr};
  int rc = BuildCryptoKey(CryptoKeyId::kPasswordKey, &key) != 0 ? kErrNoMemory : 0;
  char *block = nullptr;
  {
    /* The key and every clear copy are wiped on each way out, a string that
     * cannot grow included. */
    std::string rebuilt;
    std::string text;
    qz::ScopeExit wipe([&] {
      FreeCryptoKey(&key);
      WipeString(&rebuilt);
      WipeString(&text);
    });
    try {
      if (rc == 0) {
        text = value->u.charVal;
        rc = RebuildTargetList(&key, text, twoPrefixParts, &rebuilt);
      }
    } catch (const std::bad_alloc &) {
      rc = kErrNoMemory;
    } catch (const std::length_error &) {
      rc = kErrNoMemory;
    }
    block = rc == 0 ? qz::Strdup(rebuilt.c_str()) : nullptr;
    if (rc == 0 && block == nullptr) rc = kErrNoMemory;
  }
  OPENSSL_cleanse(value->u.charVal, std::strlen(value->u.charVal));
  std::free(value->u.charVal);
  if (rc != 0) {
    value->dataType = QZ_DATA_TYPE_NULL;
    value->u.charVal = nullptr;
    return rc;
  }
  value->u.charVal = block;
  return 0;
}

namespace {

/* The server settings that hold passwords, by setting number. */
struct PasswordSetting {
  QZULong32 number;
  PasswordKind kind;
};
constexpr PasswordSetting kPasswordSettings[] = {
    {151, PasswordKind::kSingle},           /* distributed-operations user */
    {152, PasswordKind::kNamePrefixed},     /* distributed-operations targets */
    {153, PasswordKind::kSingle},           /* application service */
    {154, PasswordKind::kSingle},           /* web tier */
    {161, PasswordKind::kSingle},           /* plug-in server */
    {163, PasswordKind::kTwoNamePrefixed},  /* plug-in targets */
    {164, PasswordKind::kSingle},           /* remote workflow */
    {165, PasswordKind::kNamePrefixed},     /* remote-workflow targets */
};

}  // namespace

PasswordKind PasswordKindOfSetting(QZULong32 number) {
  for (const PasswordSetting &row : kPasswordSettings) {
    if (row.number == number) return row.kind;
  }
  return PasswordKind::kNone;
}

}  // namespace qz::crypto
