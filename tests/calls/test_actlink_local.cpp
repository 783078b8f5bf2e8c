// The local pieces of the active-link calls: the server's redirect text
// read apart, the servers the caller's credentials may go to, a password
// in a redirected command converted between the scrambled form of old
// protocols and the encrypted form of new ones (both ways, and back), and
// the currency ratio lookup.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/qz_messages.h"
#include "calls/actlink_calls.h"
#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"

using qz::crypto::BuildCryptoKey;
using qz::crypto::FreeCryptoKey;
using qz::crypto::GetScramblerSeedText;

namespace {

using qz::calls::ConvertRedirectPassword;
using qz::calls::LookUpCurrencyRatio;
using qz::calls::ParseRedirect;
using qz::calls::Redirect;
using qz::calls::RedirectAllowed;

int Seed() {
  char text[kScramblerSeedTextSize + 1];
  GetScramblerSeedText(text);
  return GeneratePasswordSeed(text);
}

std::string Scrambled(const char *clear) {
  char buf[kPasswordMax + 1] = {};
  std::strncpy(buf, clear, kPasswordMax);
  EncryptPassword(Seed(), buf);
  return std::string(buf);
}

std::string Unscrambled(const std::string &form) {
  char buf[kPasswordMax + 1] = {};
  std::memcpy(buf, form.data(), kPasswordMax);
  DecryptPassword(Seed(), buf);
  return std::string(buf);
}

std::string Decrypted(const std::string &form) {
  char buf[kProtectedMax + 1] = {};
  std::memcpy(buf, form.data(), kProtectedMax);
  QZBufStruct key = {0, nullptr};
  EXPECT_EQ(BuildCryptoKey(CryptoKeyId::kPasswordKey, &key), 0);
  int rc = DecryptCharPasswordEx(&key, buf);
  FreeCryptoKey(&key);
  return rc == 0 ? std::string(buf) : std::string("<fails>");
}

TEST(ActiveLinkRedirect, TextIsReadApart) {
  Redirect r;
  ASSERT_TRUE(ParseRedirect("9\\127.0.0.2;select 1", 64, &r));
  EXPECT_EQ(r.server, "127.0.0.2");
  EXPECT_EQ(r.command, "select 1");
  /* Any separator; a command may be empty. */
  ASSERT_TRUE(ParseRedirect("4\\hostXrun", 64, &r));
  EXPECT_EQ(r.server, "host");
  EXPECT_EQ(r.command, "run");
  ASSERT_TRUE(ParseRedirect("4\\host|", 64, &r));
  EXPECT_EQ(r.command, "");
  /* A name longer than the control record's field is cut to it. */
  ASSERT_TRUE(ParseRedirect("6\\abcdef;x", 3, &r));
  EXPECT_EQ(r.server, "abc");
  EXPECT_EQ(r.command, "x");
  for (const char *bad : {"", "x\\a;b", "4host;x", "9\\short;", "4\\host", "0\\;x", "99999999999\\a;b"}) {
    EXPECT_FALSE(ParseRedirect(bad, 64, &r)) << bad;
  }
  EXPECT_FALSE(ParseRedirect(nullptr, 64, &r));
}

TEST(ActiveLinkRedirect, CredentialsGoOnlyToTheOwnOrAllowedServers) {
  EXPECT_TRUE(RedirectAllowed("alpha", "", "ALPHA"));
  EXPECT_FALSE(RedirectAllowed("alpha", "", "beta"));
  EXPECT_FALSE(RedirectAllowed("alpha", nullptr, "beta"));
  EXPECT_TRUE(RedirectAllowed("alpha", "gamma, beta;delta", "beta"));
  EXPECT_TRUE(RedirectAllowed("alpha", " gamma  Delta ", "delta"));
  EXPECT_FALSE(RedirectAllowed("alpha", "betamax,bet", "beta")) << "whole names only";
  EXPECT_FALSE(RedirectAllowed("alpha", "beta", ""));
}

TEST(ActiveLinkRedirect, PasswordFollowsTheOtherServersProtection) {
  const std::string scrambled = Scrambled("s3cret");
  ASSERT_EQ(scrambled.size(), 30u);
  ASSERT_EQ(Unscrambled(scrambled), "s3cret");

  /* Old to new: 30 scrambled characters become 120 encrypted ones. */
  std::string command = "+" + scrambled + " select * from t";
  const size_t before = command.size();
  ASSERT_EQ(ConvertRedirectPassword(11, 14, &command), 0);
  EXPECT_EQ(command.size(), before + 90);
  EXPECT_EQ(command.substr(121), " select * from t");
  EXPECT_EQ(Decrypted(command.substr(1, 120)), "s3cret");

  /* And back: new to old shrinks by 90 and unscrambles to the password. */
  ASSERT_EQ(ConvertRedirectPassword(12, 9, &command), 0);
  EXPECT_EQ(command.size(), before);
  EXPECT_EQ(command.substr(31), " select * from t");
  EXPECT_EQ(Unscrambled(command.substr(1, 30)), "s3cret");

  /* Same side of the line, or no "+": unchanged. */
  for (auto versions : {std::pair<QZULong32, QZULong32>{14, 12}, {8, 11}}) {
    std::string same = "+" + scrambled + "x";
    ASSERT_EQ(ConvertRedirectPassword(versions.first, versions.second, &same), 0);
    EXPECT_EQ(same, "+" + scrambled + "x");
  }
  std::string plain = "select 1";
  ASSERT_EQ(ConvertRedirectPassword(11, 14, &plain), 0);
  EXPECT_EQ(plain, "select 1");

  /* A command too short for its password is refused and left alone. */
  std::string shortOne = "+abc";
  EXPECT_EQ(ConvertRedirectPassword(11, 14, &shortOne), QZ_MSG_REDIRECT_MALFORMED);
  EXPECT_EQ(shortOne, "+abc");
  std::string notEncrypted = "+" + std::string(120, 'A');
  EXPECT_NE(ConvertRedirectPassword(14, 11, &notEncrypted), 0);
  EXPECT_EQ(notEncrypted, "+" + std::string(120, 'A'));
}

TEST(CurrencyRatio, LookUpTable) {
  struct Case {
    const char *set, *from, *to, *ratio; /* ratio null: not found */
  };
  const Case cases[] = {
      {"EURUSD1.3/USDEUR0.8", "USD", "EUR", "0.8"},
      {"EURUSD1.3/USDEUR0.8", "EUR", "USD", "1.3"},
      {"EURUSD1.3/USDEUR0.8", "EUR", "GBP", nullptr},
      {"EURUSD1.3/USDEUR0.8", "US", "EUR", nullptr},
      {"EURUSD1.3/USDEUR0.8", "USDX", "EUR", nullptr},
      {"EURUSD1.3/USDEUR8", "USD", "EUR", nullptr}, /* a last entry of 7 characters */
      {"EURUSD1.3/USDEUR18", "USD", "EUR", "18"},
      {"USDEUR0.8/EURUSD1.3", "EUR", "USD", nullptr}, /* the scan stops at a larger pair */
      {"", "USD", "EUR", nullptr},
  };
  for (const Case &c : cases) {
    QZValueStruct v = {};
    v.dataType = QZ_DATA_TYPE_INTEGER;
    ASSERT_EQ(LookUpCurrencyRatio(c.set, c.from, c.to, &v), 0) << c.set;
    if (c.ratio == nullptr) {
      EXPECT_EQ(v.dataType, static_cast<QZULong32>(QZ_DATA_TYPE_NULL)) << c.set << " " << c.from << c.to;
    } else {
      ASSERT_EQ(v.dataType, static_cast<QZULong32>(QZ_DATA_TYPE_DECIMAL)) << c.set;
      EXPECT_STREQ(v.u.decimalVal, c.ratio);
      std::free(v.u.decimalVal);
    }
  }
}

}  // namespace
