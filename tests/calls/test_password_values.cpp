// The protected forms of the password fields 102 and 123 that entry
// writes send, checked by opening them again with the kit's own routines:
// hashes verify, scrambled passwords unscramble, protected texts decrypt
// with the network key; over-long texts are refused, never cut, and so is
// the scrambled form when the session refuses it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/qz_messages.h"
#include "calls/entry_values.h"
#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"
#include "qzapi_status.h"
#include "session/session_records.h"

using qz::crypto::BuildCryptoKey;
using qz::crypto::FreeCryptoKey;
using qz::crypto::GetSettingsScrambleConstant;
using qz::session::FreeSessionControlBlockForTest;
using qz::session::NewSessionControlBlockForTest;

using namespace qz::calls;

namespace {

std::string Protect(CryptoKeyId id, const char *clear) {
  QZBufStruct key = {};
  EXPECT_EQ(BuildCryptoKey(id, &key), 0);
  char out[kProtectedMax + 1] = {};
  EXPECT_EQ(EncryptCharPasswordEx(clear, &key, out), 0);
  FreeCryptoKey(&key);
  return out;
}

std::string Open(const char *text) {
  QZBufStruct key = {};
  EXPECT_EQ(BuildCryptoKey(CryptoKeyId::kNetworkKey, &key), 0);
  char buf[kProtectedMax + 1] = {};
  std::strncpy(buf, text, kProtectedMax);
  int rc = DecryptCharPasswordEx(&key, buf);
  FreeCryptoKey(&key);
  return rc == 0 ? buf : "<" + std::to_string(rc) + ">";
}

class PasswordValues : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = NewSessionControlBlockForTest();
    control_.sessionId = qz::session::SessionHandleOf(session_);
    std::strcpy(control_.server, "srv");
    std::strcpy(conn_.server, "srv");
    conn_.protocolVersion = 14;
    session_->currentConnections[1] = &conn_;
  }
  void TearDown() override {
    FreePasswordFieldValues(&passwords_, false);
    FreeQZStatusList(&status_, 0);
    session_->currentConnections[1] = nullptr;
    FreeSessionControlBlockForTest(session_);
  }
  /* The working copy: field 1 with a plain text, then `id` with `text`. */
  int Prepare(QZInternalId id, const std::string &text) {
    text_ = text;
    pairs_[0].fieldId = 1;
    pairs_[0].value.dataType = QZ_DATA_TYPE_CHAR;
    pairs_[0].value.QzValueStruct_u.charVal = const_cast<char *>("plain");
    pairs_[1].fieldId = id;
    pairs_[1].value.dataType = QZ_DATA_TYPE_CHAR;
    pairs_[1].value.QzValueStruct_u.charVal = &text_[0];
    QzFieldValueList copy = {2, pairs_};
    FreePasswordFieldValues(&passwords_, false);
    FreeQZStatusList(&status_, 0);
    return PreparePasswordFieldValues(&copy, &control_, &passwords_, &status_);
  }
  const char *Sent() { return passwords_.QzFieldValueList_val[1].value.QzValueStruct_u.charVal; }

  SessionControlBlock *session_ = nullptr;
  QZControlStruct control_ = {};
  ConnectionStruct conn_ = {};
  QzFieldValueStruct pairs_[2] = {};
  std::string text_;
  QzFieldValueList passwords_ = {};
  QZStatusList status_ = {};
};

TEST_F(PasswordValues, UserPasswordIsHashedUnlessItHasTheHashForm) {
  char hashed[kPasswordMax + 1] = "secret";
  ASSERT_EQ(HashPassword(hashed), 0);
  ASSERT_EQ(std::strlen(hashed), 28u);
  const std::string clear28 = "a real password of 28 chars!";
  ASSERT_EQ(clear28.size(), 28u);
  const std::string padded28 = "abcdefghijklmnopqrstuvwxyz0=";
  struct Case {
    std::string text;
    bool unchanged;
  } cases[] = {{hashed, true}, {clear28, false}, {padded28, false}, {"secret", false}, {"", false},
               {std::string(30, 'p'), false}};
  for (const Case &c : cases) {
    ASSERT_EQ(Prepare(102, c.text), 0) << c.text;
    if (c.unchanged) {
      EXPECT_STREQ(Sent(), c.text.c_str());
    } else {
      EXPECT_NE(Sent(), c.text);
      EXPECT_EQ(VerifyPassword(c.text.c_str(), Sent(), 0), 0) << c.text;
    }
    /* The other pair is shared with the working copy, not copied. */
    EXPECT_EQ(passwords_.QzFieldValueList_val[0].value.QzValueStruct_u.charVal,
              pairs_[0].value.QzValueStruct_u.charVal);
  }
}

/* A password is measured in the server's code set: 16 e-acute are 32 bytes
 * of UTF-8 but 16 in windows-1252, and go out as the hash of those 16. */
TEST_F(PasswordValues, UserPasswordIsMeasuredInTheServersCodeSet) {
  session_->clientCodeSet = 65; /* UTF-8 */
  session_->serverCodeSet = 0;  /* windows-1252 */
  std::string utf8;
  for (int i = 0; i < 16; ++i) utf8 += "\xc3\xa9";
  ASSERT_EQ(Prepare(102, utf8), 0) << (status_.numItems != 0 ? status_.statusList[0].messageNum : 0);
  EXPECT_EQ(VerifyPassword(std::string(16, '\xe9').c_str(), Sent(), 0), 0);
  /* 31 bytes in the server's code set are still too many. */
  std::string tooLong;
  for (int i = 0; i < 31; ++i) tooLong += "\xc3\xa9";
  EXPECT_EQ(Prepare(102, tooLong), 2);
}

TEST_F(PasswordValues, OldServersGetTheScrambledPassword) {
  conn_.protocolVersion = 9;
  ASSERT_EQ(Prepare(102, "secret"), 0);
  char text[kPasswordMax + 1] = {};
  std::strcpy(text, Sent());
  EXPECT_STRNE(text, "secret");
  DecryptPassword(GetSettingsScrambleConstant(), text);
  EXPECT_STREQ(text, "secret");
}

/* A session that refuses the scrambled form: field 102 bound for version 9
 * fails with 9023 and nothing is built; field 123, whose form does not
 * depend on the version, and version 10 go as before. */
TEST_F(PasswordValues, SessionThatRefusesTheScrambledForm) {
  session_->refuseOldPasswordForm = 1;
  conn_.protocolVersion = 9;
  EXPECT_EQ(Prepare(102, "secret"), 2);
  ASSERT_EQ(status_.numItems, 1u);
  EXPECT_EQ(status_.statusList[0].messageNum, QZ_MSG_OLD_PASSWORD_FORM_REFUSED);
  EXPECT_STREQ(status_.statusList[0].appendedText, "102");
  EXPECT_EQ(passwords_.QzFieldValueList_val, nullptr);
  ASSERT_EQ(Prepare(123, "top secret"), 0);
  EXPECT_EQ(Open(Sent()), "top secret");
  conn_.protocolVersion = 10;
  ASSERT_EQ(Prepare(102, "secret"), 0);
  EXPECT_EQ(VerifyPassword("secret", Sent(), 0), 0);
}

TEST_F(PasswordValues, EncryptedTextGoesOutUnderTheNetworkKey) {
  struct Case {
    const char *what;
    std::string text;
  } cases[] = {
      {"clear", "top secret"},
      {"network key", Protect(CryptoKeyId::kNetworkKey, "top secret")},
      {"password key", Protect(CryptoKeyId::kPasswordKey, "top secret")},
      {"export key", Protect(CryptoKeyId::kExportKey, "top secret")},
  };
  for (const Case &c : cases) {
    ASSERT_EQ(Prepare(123, c.text), 0) << c.what;
    EXPECT_EQ(std::strlen(Sent()), 120u) << c.what;
    EXPECT_EQ(Open(Sent()), "top secret") << c.what;
  }
}

TEST_F(PasswordValues, TooLongOrUnopenableTextsAreRefused) {
  struct Case {
    QZInternalId id;
    std::string text;
    QZLong32 message;
    const char *appended;
  } cases[] = {
      {102, std::string(31, 'p'), QZ_MSG_VALUE_TOO_LONG, "102"},
      {123, std::string(121, 'p'), QZ_MSG_VALUE_TOO_LONG, "123"},
      {123, std::string(120, 'A'), 0, nullptr},
      {123, std::string(31, 'p'), 0, nullptr},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(Prepare(c.id, c.text), 2) << c.text;
    ASSERT_GE(status_.numItems, 1u);
    if (c.message != 0) {
      EXPECT_EQ(status_.statusList[0].messageNum, c.message);
    }
    if (c.appended != nullptr) {
      EXPECT_STREQ(status_.statusList[0].appendedText, c.appended);
    }
    EXPECT_EQ(passwords_.QzFieldValueList_len, 0u);
    EXPECT_EQ(passwords_.QzFieldValueList_val, nullptr);
  }
  conn_.protocolVersion = 9;
  EXPECT_EQ(Prepare(102, std::string(31, 'p')), 2);
}

TEST_F(PasswordValues, ListsWithoutPasswordFieldsAndMissingArguments) {
  EXPECT_EQ(Prepare(7, "not a password"), 0);
  EXPECT_EQ(passwords_.QzFieldValueList_len, 0u);
  EXPECT_EQ(passwords_.QzFieldValueList_val, nullptr);
  /* A field 102 that is not text passes unchanged. */
  pairs_[1].fieldId = 102;
  pairs_[1].value.dataType = QZ_DATA_TYPE_INTEGER;
  pairs_[1].value.QzValueStruct_u.intVal = 5;
  QzFieldValueList copy = {2, pairs_};
  ASSERT_EQ(PreparePasswordFieldValues(&copy, &control_, &passwords_, &status_), 0);
  EXPECT_EQ(passwords_.QzFieldValueList_val[1].value.QzValueStruct_u.intVal, 5);
  EXPECT_EQ(PreparePasswordFieldValues(&copy, &control_, &passwords_, nullptr), 4);
  EXPECT_EQ(PreparePasswordFieldValues(nullptr, &control_, &passwords_, &status_), 2);
  EXPECT_EQ(PreparePasswordFieldValues(&copy, &control_, nullptr, &status_), 2);
}

}  // namespace
