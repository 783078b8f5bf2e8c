/*
 * The protected password form of protocol 12 and later, as a caller hands
 * it to a call (more than 30 characters), for the tests of the older
 * password forms.
 */
#ifndef QZ_TESTS_SUPPORT_PROTECTED_PASSWORD_H
#define QZ_TESTS_SUPPORT_PROTECTED_PASSWORD_H

#include <gtest/gtest.h>

#include <string>

#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"

/* `clear` protected under the password key. */
inline std::string ProtectedPassword(const char *clear) {
  QZBufStruct key = {0, nullptr};
  EXPECT_EQ(qz::crypto::BuildCryptoKey(CryptoKeyId::kPasswordKey, &key), 0);
  char protectedForm[kProtectedMax + 1] = {};
  EXPECT_EQ(EncryptCharPasswordEx(clear, &key, protectedForm), 0);
  qz::crypto::FreeCryptoKey(&key);
  return protectedForm;
}

#endif
