/*
 * The eval handler that deciphers texts for the application-service
 * account: import texts (kind "e") and the account's passwords in their
 * 30- and 120-character forms. Every kind needs the account: the caller
 * must be it and an administrator, and a deciphering that fails fails the
 * call; for anyone else the result is empty. While a key file named by
 * QZCRYPTOKEYFILE is refused nothing is deciphered under the built-in
 * seeds and keys: the account's call fails with 9031, the file and the rule
 * it broke (its session could not start either: the user check would fail
 * without saying why).
 */
#include <openssl/crypto.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/qz_messages.h"
#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"
#include "eval_results.h"
#include "import_text.h"
#include "qualifier_natives.h"

QZJNI_BEGIN

namespace {

constexpr uint32_t kImportTextKind = 'e';
constexpr char kApplicationServiceUser[] = "Tavrin Application Service";
constexpr size_t kScrambledLength = kPasswordMax;
constexpr size_t kProtectedLength = kProtectedMax;

/* True when deciphering `data` for `kind` takes the account's seeds or
 * keys: import texts and the two password forms. */
bool NeedsKeys(uint32_t kind, const char *data) {
  size_t length = data != nullptr ? std::strlen(data) : 0;
  return kind == kImportTextKind || length == kScrambledLength || length == kProtectedLength;
}

/* The clear text of `data` for `kind` into `result`: 0 or the
 * deciphering's number. Lengths other than the two password forms give an
 * empty result. */
int Decipher(uint32_t kind, const char *data, std::string &result) {
  if (kind == kImportTextKind) {
    char *clear = nullptr;
    int rc = DecryptStringForImport(qz::crypto::GetImportSeed(), data, &clear);
    if (clear != nullptr) {
      result = clear;
      OPENSSL_cleanse(clear, std::strlen(clear));
      std::free(clear);
    }
    return rc;
  }
  size_t length = data != nullptr ? std::strlen(data) : 0;
  if (length != kScrambledLength && length != kProtectedLength) return 0;
  char buffer[kProtectedLength + 1] = {};
  std::memcpy(buffer, data, length);
  int rc = 0;
  if (length == kScrambledLength) {
    DecryptPassword(qz::crypto::GetServicePasswordSeed(), buffer);
  } else {
    QZBufStruct key = {0, nullptr};
    rc = qz::crypto::BuildCryptoKey(CryptoKeyId::kServicePasswordKey, &key);
    if (rc == 0) rc = DecryptCharPasswordEx(&key, buffer);
    qz::crypto::FreeCryptoKey(&key);
  }
  if (rc == 0) result = buffer;
  OPENSSL_cleanse(buffer, sizeof buffer);
  return rc;
}

}  // namespace

/* QZGetApplicationRequestedInfo: request kind, data text; outputs the
 * kind, the data and the clear text. */
jobject APIQZGetApplicationRequestedInfo(jobject proxy, jobject args) {
  EvalCall call(proxy, args);
  uint32_t kind = 0;
  char *data = nullptr;
  call.Read(2, kind);
  call.Read(3, data);
  std::string clear;
  jobjectArray result = nullptr;
  const bool service = std::strcmp(call.Control().user, kApplicationServiceUser) == 0;
  std::string refusal;
  if (service && NeedsKeys(kind, data) && qz::crypto::GetKeyFileRefusal(&refusal)) {
    result = call.Result(
        QZAddErrorMessage(&call.Status(), QZ_MESSAGE_TYPE_ERROR, QZ_MSG_KEY_FILE_REFUSED, refusal.c_str()), {});
  } else if (service) {
    QZBoolean administrator = 0;
    int checked = QZVerifyUser(&call.Control(), &administrator, nullptr, nullptr, &call.Status());
    int deciphered = 0;
    if (checked <= QZ_RETURN_WARNING && administrator) deciphered = Decipher(kind, data, clear);
    if (checked != 0 || deciphered != 0) result = call.Failure(deciphered, "");
  }
  if (result == nullptr) {
    Ctrl ctrl(&call.Control());
    result = call.Result(0, {toVariant(ctrl, kind), TextToVariant(data), TextToVariant(clear.c_str())});
  }
  if (!clear.empty()) OPENSSL_cleanse(&clear[0], clear.size());
  std::free(data);
  return result;
}

QZJNI_END
