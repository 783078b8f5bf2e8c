// Binding of the encryption provider: small provider libraries built with the
// tests (all required operations, one missing, some optional ones), the
// built-in provider when no library is found, and the neutral answers of
// unbound optional operations.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "crypto/encrypt_provider.h"
#include "qzapi_crypto.h"

using qz::crypto::CurrentEncryptionProvider;
using qz::crypto::ResetEncryptionProvider;
using qz::crypto::SetEncryptionLibraryName;

namespace {

class ProviderBinding : public ::testing::Test {
 protected:
  void SetUp() override { ResetEncryptionProvider(); }
  void TearDown() override {
    ResetEncryptionProvider();
    SetEncryptionLibraryName(nullptr);
  }
};

TEST_F(ProviderBinding, AbsentLibraryFallsBackToBuiltIn) {
  SetEncryptionLibraryName("/nonexistent/libqzencrypt_lx64.so");
  ASSERT_EQ(LoadEncryptionSharedLibrary(), 0);
  EXPECT_EQ(loadedEncryptionLibrary.load(), 0);
  LoadEncryptionStaticFunctions();
  EXPECT_EQ(loadedEncryptionLibrary.load(), 0);
  int pk = 0, data = 0;
  EXPECT_EQ(DYN_GetEncryptAlgDefaults(&pk, &data), 0);
  EXPECT_EQ(pk, 4);
  EXPECT_EQ(data, 1);
  EXPECT_EQ(DYN_FipsRequired(), 0);
  EXPECT_EQ(DYN_SelfTestFailed(), 0);
  EXPECT_EQ(DYN_EnableFipsMode(), 0);
  EXPECT_EQ(DYN_ValidMode(5), 1);
  EXPECT_EQ(DYN_IsDataEncryptAlgSupported(2), 0);
  EXPECT_EQ(DYN_LastEncryptionError(), 9007);
  EXPECT_EQ(DYN_IsDataEncryptAlgSupported(1), 1);
  EXPECT_EQ(DYN_LastEncryptionError(), 0);
  EXPECT_STREQ(DYN_GetEncryptConfig(6), "Invalid Option");
  EncryptionContext context;
  std::memset(&context, 0xee, sizeof context);
  EXPECT_EQ(DYN_InitEncryption(&context), 0);
  EXPECT_EQ(context.words[0], 0u);
}

TEST_F(ProviderBinding, LibraryWithAllRequiredOperationsBinds) {
  SetEncryptionLibraryName(QZ_FAKE_PROVIDER_FULL);
  ASSERT_EQ(LoadEncryptionSharedLibrary(), 0);
  ASSERT_EQ(loadedEncryptionLibrary.load(), 1);
  LoadEncryptionStaticFunctions();  // no effect once the library is bound
  EncryptionProvider table = CurrentEncryptionProvider();
  EXPECT_NE(table.IsDataEncryptAlgSupported, nullptr);
  EXPECT_EQ(table.ValidMode, nullptr);

  EncryptionContext context;
  std::memset(&context, 0, sizeof context);
  EXPECT_EQ(DYN_InitEncryption(&context), 0);
  EXPECT_EQ(context.words[0], 0xFA4Eu);
  unsigned char random[5] = {0};
  EXPECT_EQ(DYN_GenRandomBytes(&context, 5, random), 0);
  EXPECT_EQ(random[4], 0x5A);
  const unsigned char data[] = {1, 2, 3};
  unsigned char *out = nullptr;
  QZULong32 len = 0;
  DataKeyStruct keys;
  std::memset(&keys, 0, sizeof keys);
  ASSERT_EQ(DYN_EncryptData(&context, &keys, data, 3, &out, &len), 0);
  EXPECT_EQ(out[0], 3);
  std::free(out);
  EXPECT_EQ(DYN_GenPPKeyPair(&context, 5, nullptr, nullptr), 9106);
  // Booleans reduced to 0 or 1.
  EXPECT_EQ(DYN_IsPublicKeyAlgSupported(9), 1);
  EXPECT_EQ(DYN_IsDataEncryptAlgSupported(3), 1);
  EXPECT_EQ(DYN_IsDataEncryptAlgSupported(1), 0);
  // Optional operations absent: neutral answers.
  EXPECT_EQ(DYN_ValidMode(123), 1);
  EXPECT_EQ(DYN_LastEncryptionError(), -1);
  EXPECT_STREQ(DYN_GetEncryptConfig(4), "not available");
  EXPECT_EQ(DYN_IsNewDataEncryptAlgSupported(1), 0);
  EXPECT_EQ(DYN_FipsRequired(), 0);
  EXPECT_EQ(DYN_InitializeSecurity(0, 8, -1, 4, -1, 1), 0);
  EXPECT_EQ(DYN_SetDefaultPublicKey(), 0);
  EXPECT_EQ(DYN_GetEncryptConfigInt(7), 0);
  // A second binding returns at once.
  EXPECT_EQ(LoadEncryptionSharedLibrary(), 0);
}

TEST_F(ProviderBinding, OptionalOperationsAreUsedWhenPresent) {
  SetEncryptionLibraryName(QZ_FAKE_PROVIDER_OPTIONAL);
  ASSERT_EQ(LoadEncryptionSharedLibrary(), 0);
  ASSERT_EQ(loadedEncryptionLibrary.load(), 1);
  EXPECT_EQ(DYN_ValidMode(7), 0);
  EXPECT_EQ(DYN_ValidMode(8), 1);
  EXPECT_STREQ(DYN_GetEncryptConfig(4), "Fake Cipher");
  EXPECT_EQ(DYN_LastEncryptionError(), 4242);
  EXPECT_EQ(DYN_SelfTestFailed(), 0);
}

TEST_F(ProviderBinding, MissingRequiredOperationGives9011AndRetries) {
  SetEncryptionLibraryName(QZ_FAKE_PROVIDER_MISSING);
  EXPECT_EQ(LoadEncryptionSharedLibrary(), 9011);
  EXPECT_EQ(loadedEncryptionLibrary.load(), 0);
  EncryptionProvider table = CurrentEncryptionProvider();
  EXPECT_EQ(table.InitEncryption, nullptr) << "nothing of the refused library stays bound";
  // The next initialisation tries again, and a good library then binds.
  EXPECT_EQ(LoadEncryptionSharedLibrary(), 9011);
  SetEncryptionLibraryName(QZ_FAKE_PROVIDER_FULL);
  EXPECT_EQ(LoadEncryptionSharedLibrary(), 0);
  EXPECT_EQ(loadedEncryptionLibrary.load(), 1);
}

TEST_F(ProviderBinding, BuiltInStaysOnceBound) {
  SetEncryptionLibraryName("/nonexistent/libqzencrypt_lx64.so");
  ASSERT_EQ(LoadEncryptionSharedLibrary(), 0);
  LoadEncryptionStaticFunctions();
  // A provider library appearing later does not take over live sessions.
  SetEncryptionLibraryName(QZ_FAKE_PROVIDER_FULL);
  EXPECT_EQ(LoadEncryptionSharedLibrary(), 0);
  EXPECT_EQ(loadedEncryptionLibrary.load(), 0);
  int pk = 0, data = 0;
  DYN_GetEncryptAlgDefaults(&pk, &data);
  EXPECT_EQ(pk, 4);
}

TEST_F(ProviderBinding, UnboundRequiredOperationDoesNotCrash) {
  EXPECT_EQ(DYN_GenRandomBytes(nullptr, 4, nullptr), 9005);
  EXPECT_EQ(DYN_InitEncryption(nullptr), 0);
}

TEST(SharedLibrary, Wrappers) {
  SharedLibraryClose(nullptr);
  EXPECT_EQ(SharedLibraryOpen(nullptr), nullptr);
  EXPECT_EQ(SharedLibraryOpen("/nonexistent/lib.so"), nullptr);
  void *h = SharedLibraryOpenWithBindFirst(QZ_FAKE_PROVIDER_FULL);
  ASSERT_NE(h, nullptr);
  EXPECT_NE(SharedLibraryGetFunction(h, "EncryptData"), nullptr);
  EXPECT_EQ(SharedLibraryGetFunction(h, "ValidMode"), nullptr);
  EXPECT_EQ(SharedLibraryGetFunction(nullptr, "EncryptData"), nullptr);
  SharedLibraryClose(h);
}

}  // namespace
