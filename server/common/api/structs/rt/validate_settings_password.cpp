/*
 * Protection of the password settings before settings are written to a
 * server: each clear password in the caller's list is replaced by the form
 * that the server's protocol version expects, the salted form of version 10
 * and later, or the scrambled 30-character form of older servers.
 *
 * Target-password settings hold "name:password" (or "name:name:password")
 * entries; only the password part is protected and the names stay readable
 * for the server. A caller that refuses the scrambled form (a session's
 * choice) gets an error instead, with the list unchanged.
 */
#include <cstdlib>
#include <cstring>

#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"
#include "qzapi_validate_actions.h"
#include "base/qz_alloc.h"
#include "structs/rt/validate.h"
#include "structs/rt/validate_settings.h"
#include "base/qz_messages.h"

using qz::crypto::GetSettingsScrambleConstant;
using qz::crypto::kFirstProtectedPasswordProtocol;
using qz::crypto::OldPasswordForm;
using qz::crypto::OldPasswordFormRefused;

using namespace qz::validate;
using namespace qz::validate::settings;

namespace {

enum : QZLong32 {
  kMsgEmptySettingsList = QZ_MSG_NOT_CONVERTIBLE_FOR_VERSION,
  kMsgNoMemory = QZ_MSG_NO_MEMORY,
};

/* Bytes of a password that the scrambled form keeps. */
constexpr std::size_t kScrambledPasswordBytes = 30;

/* The end of the clear "name:" (or "name:name:") prefix of an older-form
 * target entry, just past its last ':'. Leading blanks are skipped before
 * the names. An entry that lacks the separators has no clear prefix: all of
 * it is taken as the password, so that no password leaves in clear. */
std::size_t PrefixLength(const char *text, int separators) {
  const char *p = text;
  while (*p == ' ') ++p;
  for (int found = 0; found < separators; ++found) {
    p = std::strchr(p, ':');
    if (p == nullptr) return 0;
    ++p;
  }
  return static_cast<std::size_t>(p - text);
}

/* Scrambles the password that follows a clear prefix of `prefixLength`
 * bytes into a new text and puts it in place of the old one. */
int ScrambleInPlace(QZValueStruct *value, std::size_t prefixLength) {
  const char *text = value->u.charVal;
  char *block = static_cast<char *>(qz::Calloc(prefixLength + kScrambledPasswordBytes + 1, 1));
  if (block == nullptr) return kMsgNoMemory;
  std::memcpy(block, text, prefixLength);
  char *password = block + prefixLength;
  std::strncpy(password, text + prefixLength, kScrambledPasswordBytes);
  EncryptPassword(GetSettingsScrambleConstant(), password);
  /* The clear text is wiped before it is released. */
  std::memset(value->u.charVal, 0, std::strlen(value->u.charVal));
  std::free(value->u.charVal);
  value->u.charVal = block;
  return 0;
}

int SeparatorsOf(PasswordKind kind) {
  switch (kind) {
    case PasswordKind::kNamePrefixed:
      return 1;
    case PasswordKind::kTwoNamePrefixed:
      return 2;
    default:
      return 0;
  }
}

}  // namespace

namespace qz {
namespace validate {
namespace settings {

int ProtectServerInfoPasswords(QZServerInfoList *list, int version, OldPasswordForm form, QZStatusList *status) {
  int rc = 0;
  if (ListHead(list, list == nullptr ? nullptr : list->serverInfoList, kMsgEmptySettingsList, status, &rc))
    return rc;
  const QZULong32 protocol = version < 0 ? 0 : static_cast<QZULong32>(version);
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    QZServerInfoStruct &setting = list->serverInfoList[i];
    PasswordKind kind = PasswordKindOfSetting(setting.operation);
    if (kind == PasswordKind::kNone || setting.value.dataType != QZ_DATA_TYPE_CHAR ||
        setting.value.u.charVal == nullptr)
      continue;
    if (OldPasswordFormRefused(protocol, form)) {
      /* Refused before any password is touched (the settings would all
       * take the same form), naming the first setting that would go. */
      return AddErrorId(status, QZ_MSG_OLD_PASSWORD_FORM_REFUSED, setting.operation);
    }
    if (protocol >= kFirstProtectedPasswordProtocol) {
      /* These routines add their own entry when they fail. */
      rc = kind == PasswordKind::kSingle
               ? EncryptVersion10Password(&setting.value, status)
               : EncryptVersion10NamePrefixedTargetPassword(
                     &setting.value, kind == PasswordKind::kTwoNamePrefixed, status);
      if (rc != 0) return rc;
      continue;
    }
    std::size_t prefix =
        kind == PasswordKind::kSingle ? 0 : PrefixLength(setting.value.u.charVal, SeparatorsOf(kind));
    if (ScrambleInPlace(&setting.value, prefix) != 0) return AddError(status, kMsgNoMemory);
  }
  return 0;
}

}  // namespace settings
}  // namespace validate
}  // namespace qz

int CheckPasswordInServerInfoList(QZServerInfoList *list, int version, QZStatusList *status) {
  return ProtectServerInfoPasswords(list, version, OldPasswordForm::kAllowed, status);
}
