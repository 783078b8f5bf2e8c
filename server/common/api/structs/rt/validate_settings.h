/*
 * Internals of the server-settings validators (validate_settings*.cpp): the
 * class of each setting number, which decides whether and with which kind of
 * value a setting may be written, and which settings hold passwords.
 */
#ifndef QZ_STRUCTS_VALIDATE_SETTINGS_H
#define QZ_STRUCTS_VALIDATE_SETTINGS_H

#include "crypto/password_protect.h"
#include "qzapi_entry.h"
#include "qzapi_status.h"
#include "qzapi_types.h"

namespace qz {
namespace validate {
namespace settings {

enum class SettingClass {
  kReadOnly, /* refused (217) */
  kText,     /* CHAR or NULL values (else 219) */
  kInteger,  /* INTEGER or NULL values (else 219) */
  kUnknown,  /* refused (123) */
};

SettingClass ClassOfSetting(QZULong32 number);

/* Which settings hold passwords, and how (crypto/password_protect.h). */
using qz::crypto::PasswordKind;
using qz::crypto::PasswordKindOfSetting;

/* CheckPasswordInServerInfoList with the caller's choice on the scrambled
 * form of servers before version 10: refused, the call adds error 9023
 * naming the first password setting and changes nothing. */
int ProtectServerInfoPasswords(QZServerInfoList *list, int version, qz::crypto::OldPasswordForm form,
                               QZStatusList *status);

}  // namespace settings
}  // namespace validate
}  // namespace qz

#endif
