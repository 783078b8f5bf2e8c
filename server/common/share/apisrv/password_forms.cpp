/*
 * Password values by protocol version: the form a server of each version
 * takes for the password field of entries and the password options of the
 * server information, and the in-place lift of version-9 scrambled values
 * to the protected form of version 10. The numeric scramble key and the
 * password key come from the kit's key settings (crypto_settings.h), like
 * every other key. Cuts keep whole characters, and a name-prefixed list is
 * rebuilt as one text without inner terminators, so nothing after an entry
 * is lost. Clear copies are wiped before they are freed. A caller that
 * refuses the scrambled form (a session's choice, handed down as a flag,
 * since the converters know no session) gets an error instead of it.
 */
#include <openssl/crypto.h>

#include "apisrv/old_util.h"
#include "base/qz_messages.h"
#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"
#include "qzapi_status.h"

using namespace qz::apisrv::old;
using qz::apisrv::CutName;
using qz::crypto::OldPasswordForm;
using qz::crypto::OldPasswordFormRefused;
using qz::crypto::PasswordKind;
using qz::crypto::PasswordKindOfSetting;

namespace {

constexpr size_t kScrambled = 30;  /* the scrambled form of version 9 and below */
constexpr size_t kProtected = 120; /* the protected form of version 10 */
constexpr QzInternalId kPasswordField = 102;
constexpr uint32_t kCharType = 4;

void Wipe(char *text) {
  if (text != nullptr) OPENSSL_cleanse(text, std::strlen(text));
}

/* Empties a value whose protection failed. */
template <class V>
void Empty(V *value, char *&text) {
  Wipe(text);
  std::free(text);
  text = nullptr;
  value->dataType = 0;
}

/* `clear` (cut to 120 bytes of whole characters) protected under the
 * password key into a new 121-byte block; 0, 154 or the cipher's code. */
uint32_t Protect(const char *clear, size_t length, char **out) {
  *out = nullptr;
  char work[kProtected + 1] = {};
  char head[kProtected + 8] = {};
  std::memcpy(head, clear, length < sizeof head - 1 ? length : sizeof head - 1);
  CutName(head, work, kProtected);
  OPENSSL_cleanse(head, sizeof head);
  char *block = static_cast<char *>(qz::Calloc(kProtected + 1, 1));
  QZBufStruct key = {0, nullptr};
  uint32_t rc = kConvertNoMemoryList;
  if (block != nullptr && qz::crypto::BuildCryptoKey(CryptoKeyId::kPasswordKey, &key) == 0) {
    rc = static_cast<uint32_t>(EncryptCharPasswordEx(work, &key, block));
    if (rc == kConvertNoMemory) rc = kConvertNoMemoryList; /* one code for memory */
  }
  qz::crypto::FreeCryptoKey(&key);
  OPENSSL_cleanse(work, sizeof work);
  if (rc != kConvertOk) {
    std::free(block);
    return rc;
  }
  *out = block;
  return kConvertOk;
}

/* Length of the plain prefix of a name-prefixed entry [begin, end): leading
 * blanks and the text up to the first ':' (the second when `twoParts`);
 * `end - begin` when the separators are missing, so the entry is left
 * alone rather than sent with a guessed password part. */
size_t PrefixLength(const char *begin, const char *end, int twoParts) {
  const char *p = begin;
  while (p < end && *p == ' ') ++p;
  for (int colons = twoParts > 0 ? 2 : 1; p < end; ++p) {
    if (*p == ':' && --colons == 0) return static_cast<size_t>(p + 1 - begin);
  }
  return static_cast<size_t>(end - begin);
}

}  // namespace

namespace qz::apisrv {

int EncryptPasswordForServer(QZULong32 version, QZValueStruct *value, OldPasswordForm form,
                             QZStatusList *status) {
  if (value == nullptr || value->dataType != QZ_DATA_TYPE_CHAR || value->u.charVal == nullptr) return 0;
  if (OldPasswordFormRefused(version, form)) {
    /* Refused: the clear text is not left behind for someone to send. */
    Empty(value, value->u.charVal);
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_OLD_PASSWORD_FORM_REFUSED, nullptr);
  }
  if (version >= qz::crypto::kFirstProtectedPasswordProtocol) {
    int rc = qz::crypto::ProtectVersion10Password(value);
    if (rc == 0) return 0;
    if (rc == static_cast<int>(kConvertNoMemory)) rc = static_cast<int>(kConvertNoMemoryList);
    /* A value that cannot be protected is never left in clear. */
    Empty(value, value->u.charVal);
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, rc, nullptr);
  }
  char *block = static_cast<char *>(qz::Calloc(kScrambled + 1, 1));
  if (block == nullptr) {
    Empty(value, value->u.charVal);
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, kConvertNoMemoryList, nullptr);
  }
  CutName(value->u.charVal, block, kScrambled);
  EncryptPassword(qz::crypto::GetSettingsScrambleConstant(), block);
  Wipe(value->u.charVal);
  std::free(value->u.charVal);
  value->u.charVal = block;
  return 0;
}

}  // namespace qz::apisrv

extern "C" {

int EncryptPasswordBasedOnApiVersion(QZULong32 version, QZValueStruct *value, QZStatusList *status) {
  return qz::apisrv::EncryptPasswordForServer(version, value, OldPasswordForm::kAllowed, status);
}

int EncryptVersion10PasswordRPC(QZValueStruct *value, QZStatusList *status) {
  return EncryptVersion10Password(value, status);
}

uint32_t V9ToV10Password(QzValueStruct *value, int scrambleKey) {
  if (value == nullptr || value->QzValueStruct_u.charVal == nullptr) return kConvertOk;
  char *&text = value->QzValueStruct_u.charVal;
  DecryptPassword(scrambleKey, text);
  char *block = nullptr;
  const uint32_t rc = Protect(text, std::strlen(text), &block);
  if (rc != kConvertOk) {
    Empty(value, text);
    return rc;
  }
  Wipe(text);
  std::free(text);
  text = block;
  return kConvertOk;
}

uint32_t V9ToV10NamePrefixedTargetPassword(QzValueStruct *value, int twoParts, int scrambleKey) {
  if (value == nullptr || value->QzValueStruct_u.charVal == nullptr) return kConvertOk;
  char *&text = value->QzValueStruct_u.charVal;
  const size_t length = std::strlen(text);
  const size_t prefix = PrefixLength(text, text + length, twoParts);
  if (prefix == length) return kConvertOk;
  DecryptPassword(scrambleKey, text + prefix);
  char *block = static_cast<char *>(qz::Calloc(prefix + kProtected + 1, 1));
  char *part = nullptr;
  uint32_t rc = block == nullptr ? kConvertNoMemoryList : Protect(text + prefix, std::strlen(text + prefix), &part);
  if (rc != kConvertOk) {
    std::free(block);
    Empty(value, text);
    return rc;
  }
  std::memcpy(block, text, prefix);
  std::memcpy(block + prefix, part, std::strlen(part) + 1);
  std::free(part);
  Wipe(text);
  std::free(text);
  text = block;
  return kConvertOk;
}

uint32_t V9ToV10QzFieldValueList(QzFieldValueList *list) {
  if (list == nullptr || list->QzFieldValueList_val == nullptr) return kConvertOk;
  const int key = qz::crypto::GetSettingsScrambleConstant();
  for (uint32_t i = 0; i < list->QzFieldValueList_len; ++i) {
    QzFieldValueStruct &pair = list->QzFieldValueList_val[i];
    char *&text = pair.value.QzValueStruct_u.charVal;
    if (pair.fieldId != kPasswordField || pair.value.dataType != kCharType || text == nullptr) continue;
    char *block = static_cast<char *>(qz::Calloc(kProtected + 1, 1));
    if (block == nullptr) {
      Empty(&pair.value, text);
      return kConvertNoMemoryList;
    }
    CutName(text, block, kScrambled);
    DecryptPassword(key, block);
    const int rc = HashPassword(block);
    if (rc != 0) {
      OPENSSL_cleanse(block, kProtected + 1);
      std::free(block);
      Empty(&pair.value, text);
      return Memory154(static_cast<uint32_t>(rc));
    }
    Wipe(text);
    std::free(text);
    text = block;
  }
  return kConvertOk;
}

uint32_t V10ToV9QzFieldValueList(void) { return kConvertOk; }

uint32_t V9ToV10QzServerInfoList(QzServerInfoList *list) {
  if (list == nullptr || list->QzServerInfoList_len == 0) return kConvertEmptyList;
  if (list->QzServerInfoList_val == nullptr) return kConvertNoArray;
  const int key = qz::crypto::GetSettingsScrambleConstant();
  for (uint32_t i = 0; i < list->QzServerInfoList_len; ++i) {
    QzServerInfoStruct &item = list->QzServerInfoList_val[i];
    const PasswordKind kind = PasswordKindOfSetting(item.operation);
    if (kind == PasswordKind::kNone || item.value.dataType != kCharType) continue;
    const uint32_t rc = kind == PasswordKind::kSingle
                            ? V9ToV10Password(&item.value, key)
                            : V9ToV10NamePrefixedTargetPassword(
                                  &item.value, kind == PasswordKind::kTwoNamePrefixed ? 1 : 0, key);
    if (rc != kConvertOk) return rc;
  }
  return kConvertOk;
}

}  // extern "C"
