/*
 * The stand-in's user check (procedure 32): the header password arrives
 * protected (the salted form under the password key from version 12, the
 * scrambled form before), the stand-in unprotects it with the same shared
 * key and refuses a user whose password differs.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"
#include "standin_client.h"

using qz::crypto::BuildCryptoKey;
using qz::crypto::FreeCryptoKey;
using qz::crypto::GetScramblerSeedText;

using namespace standintest;
using standin::StandIn;

namespace {

class StandInVerify : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    server.SetUserPassword("Demo", "secret");
  }
  void TearDown() override { server.Stop(); }
  StandIn server;
};

std::string Protect12(const char *clear) {
  QZBufStruct key = {0, nullptr};
  EXPECT_EQ(BuildCryptoKey(CryptoKeyId::kPasswordKey, &key), 0);
  char form[kProtectedMax + 1] = {};
  EXPECT_EQ(EncryptCharPasswordEx(clear, &key, form), 0);
  FreeCryptoKey(&key);
  return form;
}

TEST_F(StandInVerify, Version14PasswordUnprotectedAndChecked) {
  Client c(server.Port());
  ASSERT_NE(c.Connect(), nullptr);
  struct Case {
    const char *clear;
    uint32_t statuses;
  } cases[] = {{"secret", 0}, {"other", 1}};
  for (const Case &k : cases) {
    SCOPED_TRACE(k.clear);
    std::string form = Protect12(k.clear);
    QzVerifyUser12In req = {};
    req.control.user = const_cast<char *>("Demo");
    req.control.password = &form[0];
    auto *r = static_cast<QzVerifyUser12Out *>(qzverifyuser_14(&req, c.handle));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(server.LastVerifiedPassword(), k.clear);
    ASSERT_EQ(r->status.QzStatusList6_len, k.statuses);
    if (k.statuses != 0) {
      EXPECT_EQ(r->status.QzStatusList6_val[0].messageType, 2u);
      EXPECT_EQ(r->status.QzStatusList6_val[0].messageNum, 623);
    }
    wiretest::Free(P(xdr_QzVerifyUser12Out), r);
  }
  // A password that is not the protected form does not unprotect.
  QzVerifyUser12In clear = {};
  clear.control.user = const_cast<char *>("Demo");
  clear.control.password = const_cast<char *>("secret");
  auto *r = static_cast<QzVerifyUser12Out *>(qzverifyuser_14(&clear, c.handle));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(server.LastVerifiedPassword(), "");
  EXPECT_EQ(r->status.QzStatusList6_len, 1u);
  wiretest::Free(P(xdr_QzVerifyUser12Out), r);
}

TEST_F(StandInVerify, Version10ScrambledPassword) {
  Client c(server.Port());
  ASSERT_NE(c.Connect(standin::kProgMain, 10), nullptr);
  char seedText[kScramblerSeedTextSize + 1];
  GetScramblerSeedText(seedText);
  QzVerifyUser6In req = {};
  std::strcpy(req.control.user, "Demo");
  std::strcpy(req.control.password, "secret");
  EncryptPassword(GeneratePasswordSeed(seedText), req.control.password);
  EXPECT_NE(std::string(req.control.password), "secret");
  auto *r = static_cast<QzVerifyUser6Out *>(qzverifyuser_10(&req, c.handle));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(server.LastVerifiedPassword(), "secret");
  EXPECT_EQ(r->status.QzStatusList6_len, 0u);
  wiretest::Free(P(xdr_QzVerifyUser6Out), r);
}

}  // namespace
