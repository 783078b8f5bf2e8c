// Encryption configuration and policy of the built-in provider: the start
// values, InitializeSecurity and its FIPS conflicts, the getters and setters
// of the pending record, and the name tables.
#include <gtest/gtest.h>

#include "crypto/builtin_config.h"
#include "crypto/builtin_provider.h"

using qz::crypto::DataAlgorithmLevel;
using qz::crypto::GetActiveEncryptionConfig;
using qz::crypto::ResetEncryptionConfig;

namespace {

class Config : public ::testing::Test {
 protected:
  void SetUp() override { ResetEncryptionConfig(); }
  void TearDown() override { ResetEncryptionConfig(); }
};

TEST_F(Config, BeforeInitialization) {
  EXPECT_STREQ(STAT_GetEncryptConfig(7), " ");
  EXPECT_STREQ(STAT_GetEncryptConfig(4), "Disabled");
  EXPECT_EQ(STAT_GetEncryptConfigInt(7), -1);
  EXPECT_STREQ(STAT_GetEncryptConfig(6), "Invalid Option");
  EXPECT_STREQ(STAT_GetEncryptConfig(19), "Standard");
  EXPECT_EQ(STAT_GetEncryptConfigInt(19), 1);
}

TEST_F(Config, InitializeSecurityAndConflicts) {
  ASSERT_EQ(STAT_InitializeSecurity(0, 1, -1, 4, -1, 0), 0);
  EXPECT_STREQ(STAT_GetEncryptConfig(4), "DES");
  EXPECT_STREQ(STAT_GetEncryptConfig(7), "Optional");
  EXPECT_STREQ(STAT_GetEncryptConfig(9), "RSA 512-bit");
  EXPECT_STREQ(STAT_GetEncryptConfig(18), "Standard");
  EXPECT_EQ(STAT_GetEncryptConfigInt(4), 1);
  EXPECT_EQ(STAT_GetEncryptConfigInt(8), -1);

  EXPECT_EQ(STAT_InitializeSecurity(0, 8, -1, 5, -1, 1), 9018);
  EXPECT_EQ(STAT_LastEncryptionError(), 9018);
  EXPECT_STREQ(STAT_GetEncryptConfig(4), "DES");
  // A FIPS algorithm under the disabled policy is no FIPS setting.
  EXPECT_EQ(STAT_InitializeSecurity(0, 9, -1, 6, -1, 2), 0);
  EXPECT_STREQ(STAT_GetEncryptConfig(4), "Disabled");
  EXPECT_EQ(STAT_GetEncryptConfigInt(4), 0);

  ResetEncryptionConfig();
  ASSERT_EQ(STAT_InitializeSecurity(0, 8, -1, 5, -1, 1), 0);
  EXPECT_EQ(GetActiveEncryptionConfig().fips, 1);
  EXPECT_EQ(STAT_InitializeSecurity(0, 9, -1, 6, -1, 1), 0);
  EXPECT_EQ(STAT_InitializeSecurity(0, 1, -1, 4, -1, 1), 9019);
  EXPECT_EQ(STAT_InitializeSecurity(0, 8, -1, 4, -1, 0), 9019);
  EXPECT_EQ(GetActiveEncryptionConfig().dataAlgorithm, 9);
  EXPECT_STREQ(STAT_GetEncryptConfig(5), "FIPS AES (256)");
  EXPECT_STREQ(STAT_GetEncryptConfig(18), "Premium");
}

TEST_F(Config, PolicyChecks) {
  struct Case {
    int policy, data, pk, expected;
  };
  const Case cases[] = {{0, 8, 5, 9020}, {1, 9, 4, 9006}, {1, 8, 5, 0}, {2, 8, 4, 0},
                        {0, 1, 4, 0},    {1, 6, 4, 0}};
  for (const Case &c : cases) {
    EXPECT_EQ(STAT_CheckEncryptionPolicy(c.policy, c.data, c.pk), c.expected)
        << c.policy << "/" << c.data << "/" << c.pk;
  }
  EXPECT_EQ(STAT_SecurityPolicyIsValid(77), 0);
}

TEST_F(Config, PendingRecordSettersAndViews) {
  STAT_SetEncryptConfigInt(13, 99, 7);
  STAT_SetEncryptConfigInt(14, 0, 0);
  STAT_SetEncryptConfigInt(15, 0, 11);
  STAT_SetEncryptConfigInt(16, 0, 6);
  STAT_SetEncryptConfigInt(17, 0, 12);
  STAT_SetEncryptConfigInt(3, 0, 5);  // no such option: nothing changes
  EXPECT_EQ(STAT_GetEncryptConfigInt(12), 3);
  EXPECT_EQ(STAT_GetEncryptConfigInt(13), 7);
  EXPECT_EQ(STAT_GetEncryptConfigInt(20), 9);
  EXPECT_EQ(STAT_GetEncryptConfigInt(14), 0);
  EXPECT_EQ(STAT_GetEncryptConfigInt(15), 11);
  EXPECT_EQ(STAT_GetEncryptConfigInt(16), 6);
  EXPECT_EQ(STAT_GetEncryptConfigInt(17), 12);
  EXPECT_STREQ(STAT_GetEncryptConfig(12), "AES (256)");
  EXPECT_STREQ(STAT_GetEncryptConfig(16), "RSA 2048-bit");
  EXPECT_EQ(GetActiveEncryptionConfig().set, 0) << "only InitializeSecurity changes the active record";

  // FIPS adjustment of the pending algorithm.
  int out = 0;
  STAT_SetEncryptConfigInt(11, 0, 1);
  EXPECT_EQ(STAT_SetFipsConfig(&out), 0);
  EXPECT_EQ(out, 9);
  STAT_SetEncryptConfigInt(11, 0, 0);
  STAT_SetFipsConfig(&out);
  EXPECT_EQ(out, 7);
  STAT_SetEncryptConfigInt(20, 0, 1);
  STAT_SetFipsConfig(&out);
  EXPECT_EQ(out, 1);

  // Defaults of key and policy.
  STAT_SetEncryptConfigInt(16, 0, 0);
  EXPECT_EQ(STAT_SetDefaultPublicKey(), 4);
  STAT_SetEncryptConfigInt(14, 0, -1);
  EXPECT_EQ(STAT_SetDefaultSecurityPolicy(), 1);
  STAT_SetEncryptConfigInt(14, 0, 0);
  EXPECT_EQ(STAT_SetDefaultSecurityPolicy(), 2);
  STAT_SetEncryptConfigInt(14, 0, 2);
  EXPECT_STREQ(STAT_GetEncryptConfig(13), "Disabled");
  EXPECT_EQ(STAT_GetEncryptConfigInt(16), 0);
}

TEST_F(Config, OutOfRangeIdsAndSmallOperations) {
  STAT_SetEncryptConfigInt(13, 0, 57);
  STAT_SetEncryptConfigInt(16, 0, -4);
  STAT_SetEncryptConfigInt(14, 0, 1);
  EXPECT_STREQ(STAT_GetEncryptConfig(12), "Invalid");
  EXPECT_STREQ(STAT_GetEncryptConfig(16), "Invalid");
  ASSERT_EQ(STAT_InitializeSecurity(0, 42, -1, 4, -1, 7), 0);
  EXPECT_STREQ(STAT_GetEncryptConfig(7), "Invalid");
  EXPECT_STREQ(STAT_GetEncryptConfig(18), "Invalid");
  EXPECT_EQ(STAT_GetEncryptConfigInt(4), 0);

  int level = 0;
  EXPECT_EQ(STAT_SetEncryptLevel(0, &level), 0);
  EXPECT_EQ(level, -1);
  STAT_SetEncryptLevel(3, &level);
  EXPECT_EQ(level, 3);
  EXPECT_EQ(STAT_GetEncryptConfigValue(1, 1, 0), 1);
  EXPECT_EQ(STAT_GetEncryptConfigValue(1, 0, 7), 1);
  EXPECT_EQ(STAT_GetEncryptConfigValue(2, 0, 7), 0);
  EXPECT_EQ(STAT_GetEncryptConfigValue(4, 0, 33), 33);
  EXPECT_EQ(STAT_GetEncryptConfigValue(6, 2, 1), 1);
  EXPECT_EQ(STAT_GetEncryptConfigValue(9, 3, 8), 0);
  EXPECT_EQ(DataAlgorithmLevel(12), 0);
  EXPECT_EQ(EncryptionLevelSupported(1), 1);
  EXPECT_EQ(EncryptionLevelSupported(2), 0);
  EXPECT_EQ(FipsRequired(), 0);
  EXPECT_EQ(ValidMode(3), 1);
}

}  // namespace
