/*
 * The password fields of entry writes. A user's password (field 102) goes
 * out scrambled to servers before protocol 10 and as its salted hash from
 * protocol 10 on (a value that already has the hash's form goes as it is);
 * a session that refuses the scrambled form fails the call instead. An
 * encrypted text (field 123) goes out protected with the network key, the
 * same form for every protocol, after a text that arrives already
 * protected has been opened with the network, password or export key.
 *
 * A text longer than its protected form can carry (30 bytes for field 102,
 * 120 for field 123) is refused with an ERROR rather than cut, so a
 * password is never changed on its way to the server.
 */
#include <openssl/crypto.h>

#include <cstdlib>
#include <initializer_list>
#include <cstring>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "calls/entry_values.h"
#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"
#include "qzapi_status.h"
#include "session/current_session.h"
#include "session/session_core.h"

using qz::crypto::BuildCryptoKey;
using qz::crypto::FreeCryptoKey;
using qz::crypto::GetSettingsScrambleConstant;
using qz::crypto::kFirstProtectedPasswordProtocol;
using qz::crypto::OldPasswordFormRefused;

namespace qz::calls {
namespace {

/* A protected text that the key does not open. */
constexpr int kKeyDoesNotOpen = 9004;

int Fail(QZStatusList *status, QZLong32 message, const char *appended = nullptr) {
  return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, message, appended);
}

bool IsBase64Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/';
}

/* A key block built just before use and wiped and freed right after. */
struct Key {
  QZBufStruct block = {};
  explicit Key(CryptoKeyId id) {
    if (BuildCryptoKey(id, &block) != 0) block = QZBufStruct{};
  }
  ~Key() { FreeCryptoKey(&block); }
  Key(const Key &) = delete;
  Key &operator=(const Key &) = delete;
};

/* The password in the server's code set when the two differ and one is
 * UTF-8; `text` itself otherwise. */
int ConvertedPassword(const SessionControlBlock *session, const char *text, char **converted) {
  *converted = nullptr;
  if (session == nullptr) return 0;
  return TranscodePassword(session, text, converted);
}

int ProtectUserPassword(const char *text, const SessionControlBlock *session, QZULong32 protocol,
                        char **out, QZStatusList *status) {
  /* A session that refuses the scrambled form of older servers ends the
   * call here, before anything is built or sent. */
  if (OldPasswordFormRefused(protocol, OldPasswordFormOf(session))) {
    return Fail(status, QZ_MSG_OLD_PASSWORD_FORM_REFUSED, "102");
  }
  /* The length that counts is the one in the server's code set, measured
   * after the conversion below. */
  auto *buffer = static_cast<char *>(qz::Calloc(kPasswordMax + 1, 1));
  if (buffer == nullptr) return Fail(status, QZ_MSG_NO_MEMORY);
  if (protocol >= kFirstProtectedPasswordProtocol && HasPasswordHashForm(text)) {
    std::memcpy(buffer, text, kHashTextLength);
    *out = buffer;
    return 0;
  }
  char *converted = nullptr;
  int rc = ConvertedPassword(session, text, &converted);
  if (rc != 0) {
    if (converted != nullptr) OPENSSL_cleanse(converted, std::strlen(converted));
    std::free(converted);
    std::free(buffer);
    return Fail(status, rc, "102");
  }
  const char *clear = converted != nullptr ? converted : text;
  if (std::strlen(clear) > static_cast<size_t>(kPasswordMax)) {
    std::free(converted);
    std::free(buffer);
    return Fail(status, QZ_MSG_VALUE_TOO_LONG, "102");
  }
  std::strcpy(buffer, clear);
  std::free(converted);
  if (protocol < kFirstProtectedPasswordProtocol) {
    EncryptPassword(GetSettingsScrambleConstant(), buffer);
  } else if ((rc = HashPassword(buffer)) != 0) {
    std::free(buffer);
    return Fail(status, rc);
  }
  *out = buffer;
  return 0;
}

int ProtectEncryptedText(const char *text, const QZBufStruct &networkKey, char **out,
                         QZStatusList *status) {
  if (std::strlen(text) > static_cast<size_t>(kProtectedMax)) {
    return Fail(status, QZ_MSG_VALUE_TOO_LONG, "123");
  }
  auto *buffer = static_cast<char *>(qz::Calloc(kProtectedMax + 1, 1));
  if (buffer == nullptr) return Fail(status, QZ_MSG_NO_MEMORY);
  std::strcpy(buffer, text);
  int rc = 0;
  if (std::strlen(buffer) == static_cast<size_t>(kProtectedMax)) {
    /* Already protected: opened first, with the keys the text may have
     * been protected with. A key that fails wipes the buffer, so each try
     * starts from the caller's text. */
    rc = DecryptCharPasswordEx(&networkKey, buffer);
    for (CryptoKeyId id : {CryptoKeyId::kPasswordKey, CryptoKeyId::kExportKey}) {
      if (rc != kKeyDoesNotOpen) break;
      Key key(id);
      std::strcpy(buffer, text);
      rc = DecryptCharPasswordEx(&key.block, buffer);
    }
  }
  if (rc == 0) rc = EncryptCharPasswordEx(buffer, &networkKey, buffer);
  if (rc != 0) {
    std::free(buffer);
    return Fail(status, rc);
  }
  *out = buffer;
  return 0;
}

bool IsProtectedPair(const QzFieldValueStruct &pair) {
  return (pair.fieldId == kUserPasswordField || pair.fieldId == kEncryptedTextField) &&
         pair.value.dataType == QZ_DATA_TYPE_CHAR && pair.value.QzValueStruct_u.charVal != nullptr;
}

}  // namespace

bool HasPasswordHashForm(const char *text) {
  if (text == nullptr || std::strlen(text) != static_cast<size_t>(kHashTextLength)) return false;
  for (int i = 0; i < kHashTextLength; ++i) {
    if (!IsBase64Char(text[i])) return false;
  }
  return true;
}

int PreparePasswordFieldValues(const QzFieldValueList *copy, QZControlStruct *control,
                               QzFieldValueList *passwords, QZStatusList *status) {
  if (copy == nullptr || passwords == nullptr) return QZ_RETURN_ERROR;
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  *passwords = QzFieldValueList{};
  bool wanted = false;
  for (uint32_t i = 0; i < copy->QzFieldValueList_len && !wanted; ++i) {
    QZInternalId id = copy->QzFieldValueList_val[i].fieldId;
    wanted = id == kUserPasswordField || id == kEncryptedTextField;
  }
  if (!wanted) return 0;

  const uint32_t n = copy->QzFieldValueList_len;
  auto *items = static_cast<QzFieldValueStruct *>(qz::Calloc(n, sizeof(QzFieldValueStruct)));
  if (items == nullptr) return Fail(status, QZ_MSG_NO_MEMORY);
  passwords->QzFieldValueList_val = items;

  SessionControlBlock *session =
      control != nullptr ? GetSessionControlBlockPtr(control, nullptr) : nullptr;
  QZULong32 protocol = kQZDefaultProtocolVersion;
  if (session != nullptr) {
    QZBoolean found = 0;
    protocol = GetServerProtocolVersion(session, control, kQZ_RPC_PROGRAM, &found);
  }
  Key networkKey(CryptoKeyId::kNetworkKey);
  for (uint32_t i = 0; i < n; ++i) {
    const QzFieldValueStruct &from = copy->QzFieldValueList_val[i];
    items[i] = from;
    if (IsProtectedPair(from)) {
      /* Until protected the pair owns nothing: a failure frees only what
       * the list owns. */
      items[i].value.QzValueStruct_u.charVal = nullptr;
      char *text = nullptr;
      const char *clear = from.value.QzValueStruct_u.charVal;
      int rc = from.fieldId == kUserPasswordField
                   ? ProtectUserPassword(clear, session, protocol, &text, status)
                   : ProtectEncryptedText(clear, networkKey.block, &text, status);
      if (rc != 0) {
        passwords->QzFieldValueList_len = i + 1;
        FreePasswordFieldValues(passwords, false);
        return rc;
      }
      items[i].value.QzValueStruct_u.charVal = text;
    }
    passwords->QzFieldValueList_len = i + 1;
  }
  return 0;
}

void FreePasswordFieldValues(QzFieldValueList *passwords, bool freeItself) {
  if (passwords == nullptr) return;
  for (uint32_t i = 0; i < passwords->QzFieldValueList_len; ++i) {
    QzFieldValueStruct &pair = passwords->QzFieldValueList_val[i];
    if (IsProtectedPair(pair)) std::free(pair.value.QzValueStruct_u.charVal);
  }
  std::free(passwords->QzFieldValueList_val);
  if (freeItself) {
    std::free(passwords);
  } else {
    *passwords = QzFieldValueList{};
  }
}

}  // namespace qz::calls
