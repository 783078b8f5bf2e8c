// The provider library is found by its file name on the loader's path
// (LD_LIBRARY_PATH points at a directory holding a complete provider).
#include <gtest/gtest.h>

#include <cstring>

#include "crypto/encrypt_provider.h"
#include "qzapi_crypto.h"

using qz::crypto::ResetEncryptionProvider;

TEST(ProviderByName, FoundOnTheLoaderPath) {
  ASSERT_EQ(LoadEncryptionSharedLibrary(), 0);
  ASSERT_EQ(loadedEncryptionLibrary.load(), 1);
  EncryptionContext context;
  std::memset(&context, 0, sizeof context);
  EXPECT_EQ(DYN_InitEncryption(&context), 0);
  EXPECT_EQ(context.words[0], 0xFA4Eu);
  ResetEncryptionProvider();
}
