/*
 * Status-list forms of the protocol-10 password protection: the record
 * converters and the settings validator call these, which report a failure
 * as one ERROR entry and return the list's highest type. They are exported,
 * so their bodies run inside the boundary guard.
 */
#include "crypto/password_protect.h"
#include "qzapi_status.h"
#include "runtime/entry_guard.h"

using qz::crypto::ProtectVersion10NamePrefixedTargetPassword;
using qz::crypto::ProtectVersion10Password;

extern "C" {

QZ_EXPORT int EncryptVersion10Password(QZValueStruct *value, QZStatusList *status) {
  return qz::GuardEntry(status, [&] {
    int rc = ProtectVersion10Password(value);
    if (rc == 0) return 0;
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, rc, nullptr);
  });
}

QZ_EXPORT int EncryptVersion10NamePrefixedTargetPassword(QZValueStruct *value, int twoPrefixParts,
                                                        QZStatusList *status) {
  return qz::GuardEntry(status, [&] {
    int rc = ProtectVersion10NamePrefixedTargetPassword(value, twoPrefixParts);
    if (rc == 0) return 0;
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, rc, nullptr);
  });
}

}  // extern "C"
