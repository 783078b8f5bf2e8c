/*
 * Protection of password settings before they are written: which settings
 * count, which protection each protocol version gets (checked by reversing
 * it with the password routines), what stays in clear, how a failure
 * stops the walk, and the refusal of the scrambled form.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"
#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "structs/rt/validate_settings.h"
#include "validate_action_fixture.h"

using qz::crypto::GetSettingsScrambleConstant;

namespace {

using qztest::Text;

QZServerInfoStruct Setting(QZULong32 number, const char *text) {
  QZServerInfoStruct s{};
  s.operation = number;
  s.value.dataType = QZ_DATA_TYPE_CHAR;
  s.value.u.charVal = Text(text);
  return s;
}

/* The clear password of a scrambled 30-character text. */
std::string Unscramble(const std::string &scrambled) {
  EXPECT_EQ(scrambled.size(), 30u);
  char buffer[31] = {};
  std::memcpy(buffer, scrambled.data(), scrambled.size() < 30 ? scrambled.size() : 30);
  DecryptPassword(GetSettingsScrambleConstant(), buffer);
  return buffer;
}

/* The built-in password key (no key file), written out so that a fault
 * shared by protecting and reading, such as both using the wrong key, fails. */
const unsigned char kDefaultPasswordKey[24] = {0x08, 0xc1, 0x3d, 0xd7, 0xa9, 0xd3, 0xd5, 0xde,
                                               0x2c, 0x11, 0x3d, 0xb7, 0x48, 0x45, 0xe5, 0x90,
                                               0x87, 0xaa, 0x10, 0xaf, 0x19, 0xae, 0xad, 0x2d};

/* The clear password of a text protected in the newer form. */
std::string Unprotect(const std::string &text) {
  EXPECT_EQ(text.size(), 120u);
  unsigned char keyBytes[24];
  std::memcpy(keyBytes, kDefaultPasswordKey, sizeof keyBytes);
  QZBufStruct key{24, keyBytes};
  char buffer[121] = {};
  std::strncpy(buffer, text.c_str(), 120);
  EXPECT_EQ(DecryptCharPasswordEx(&key, buffer), 0);
  return buffer;
}

/* Bytes from hex digits. */
std::string FromHex(const char *hex) {
  std::string out;
  for (const char *p = hex; p[0] != '\0' && p[1] != '\0'; p += 2) {
    out.push_back(static_cast<char>(std::stoi(std::string(p, 2), nullptr, 16)));
  }
  return out;
}

class ProtectPasswords : public qztest::ValidatorFixture {
 protected:
  void SetUp() override {
    qztest::ValidatorFixture::SetUp();
    GetSettingsScrambleConstant(); /* settings read once, before any allocation is counted */
  }
  void TearDown() override {
    FreeQZServerInfoList(&list_, QZ_FALSE);
    qztest::ValidatorFixture::TearDown();
  }
  void Use(std::vector<QZServerInfoStruct> settings) {
    FreeQZServerInfoList(&list_, QZ_FALSE);
    list_.numItems = static_cast<QZULong32>(settings.size());
    list_.serverInfoList = static_cast<QZServerInfoStruct *>(std::calloc(settings.size() + 1, sizeof(QZServerInfoStruct)));
    for (std::size_t i = 0; i < settings.size(); ++i) list_.serverInfoList[i] = settings[i];
  }
  std::string TextOf(std::size_t i) const {
    const QZValueStruct &v = list_.serverInfoList[i].value;
    return v.dataType == QZ_DATA_TYPE_CHAR && v.u.charVal != nullptr ? v.u.charVal : "<none>";
  }
  QZServerInfoList list_{};
};

TEST_F(ProtectPasswords, OlderServersGetTheScrambledForm) {
  Use({Setting(151, "secret"), Setting(153, "app"), Setting(154, "web"), Setting(161, "plug"),
       Setting(164, "remote"), Setting(152, "server1:pw1"), Setting(165, "  srv:pw2"),
       Setting(163, "plugin:target:pw3"), Setting(151, std::string(40, 'p').c_str())});
  EXPECT_EQ(CheckPasswordInServerInfoList(&list_, 9, &status_), 0);
  EXPECT_EQ(status_.numItems, 0u);
  const char *singles[] = {"secret", "app", "web", "plug", "remote"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NE(TextOf(i), singles[i]);
    EXPECT_EQ(Unscramble(TextOf(i)), singles[i]);
  }
  /* Names before the password stay in clear, blanks included. */
  struct Target {
    std::size_t index;
    const char *prefix;
    const char *password;
    const char *scrambledHex; /* under the built-in scramble constant */
  } targets[] = {
      {5, "server1:", "pw1", "e2b7f0b4a0a0b5d2b2deb2e2e2d056c24bcbb1ded3a1fec2d2b4f6b24fe2"},
      {6, "  srv:", "pw2", "e2b7f0b4a0a0b5d2b2deb2e2e2d070c24bcbb1ded3a1fec2d2b4f6b24fe2"},
      {7, "plugin:target:", "pw3", "e2b7f0b4a0a0b5d2b2deb2e2e2d053c24bcbb1ded3a1fec2d2b4f6b24fe2"}};
  for (const Target &t : targets) {
    std::string text = TextOf(t.index);
    ASSERT_EQ(text.compare(0, std::strlen(t.prefix), t.prefix), 0) << text;
    EXPECT_EQ(Unscramble(text.substr(std::strlen(t.prefix))), t.password);
    EXPECT_EQ(text, t.prefix + FromHex(t.scrambledHex));
  }
  EXPECT_EQ(TextOf(0), FromHex("73f0ef26e5beb4fdb1a4a7ef4da755de56bab2c2d2a1fedea2fbe2b74cce"));
  /* A password is cut to its first 30 bytes. */
  EXPECT_EQ(Unscramble(TextOf(8)), std::string(30, 'p'));
}

TEST_F(ProtectPasswords, OlderTargetWithoutSeparatorsIsScrambledWhole) {
  Use({Setting(152, "justapassword"), Setting(163, "onlyone:pw")});
  EXPECT_EQ(CheckPasswordInServerInfoList(&list_, 7, &status_), 0);
  EXPECT_EQ(Unscramble(TextOf(0)), "justapassword");
  EXPECT_EQ(Unscramble(TextOf(1)), "onlyone:pw");
}

/* A caller that refuses the scrambled form: an older server's list fails
 * with 9023 and keeps every text as it was; a list without a password
 * setting, or one bound for version 10, goes as before. */
TEST_F(ProtectPasswords, RefusedScrambledFormLeavesTheListUnchanged) {
  using qz::crypto::OldPasswordForm;
  using qz::validate::settings::ProtectServerInfoPasswords;
  Use({Setting(8, "not a password"), Setting(151, "secret"), Setting(152, "a:pw1")});
  EXPECT_EQ(ProtectServerInfoPasswords(&list_, 9, OldPasswordForm::kRefused, &status_), 2);
  ASSERT_EQ(status_.numItems, 1u);
  EXPECT_EQ(status_.statusList[0].messageNum, QZ_MSG_OLD_PASSWORD_FORM_REFUSED);
  EXPECT_STREQ(status_.statusList[0].appendedText, "151");
  EXPECT_EQ(TextOf(1), "secret");
  EXPECT_EQ(TextOf(2), "a:pw1");

  ClearStatus();
  Use({Setting(8, "not a password")});
  EXPECT_EQ(ProtectServerInfoPasswords(&list_, 7, OldPasswordForm::kRefused, &status_), 0);
  Use({Setting(151, "secret")});
  EXPECT_EQ(ProtectServerInfoPasswords(&list_, 10, OldPasswordForm::kRefused, &status_), 0);
  EXPECT_EQ(Unprotect(TextOf(0)), "secret");
  EXPECT_EQ(status_.numItems, 0u);
}

TEST_F(ProtectPasswords, NewerServersGetTheSaltedForm) {
  for (int version : {10, 12, 17}) {
    SCOPED_TRACE(version);
    ClearStatus();
    Use({Setting(151, "secret"), Setting(164, "remote"), Setting(152, "a:pw1;b:pw2"),
         Setting(163, "p:t:pw3")});
    EXPECT_EQ(CheckPasswordInServerInfoList(&list_, version, &status_), 0);
    EXPECT_EQ(status_.numItems, 0u);
    EXPECT_EQ(Unprotect(TextOf(0)), "secret");
    EXPECT_EQ(Unprotect(TextOf(1)), "remote");
    std::string targets = TextOf(2);
    ASSERT_EQ(targets.size(), 2 + 120 + 1 + 2 + 120u) << targets;
    EXPECT_EQ(targets.substr(0, 2), "a:");
    EXPECT_EQ(Unprotect(targets.substr(2, 120)), "pw1");
    EXPECT_EQ(targets.substr(122, 3), ";b:");
    EXPECT_EQ(Unprotect(targets.substr(125)), "pw2");
    std::string plugin = TextOf(3);
    EXPECT_EQ(plugin.substr(0, 4), "p:t:");
    EXPECT_EQ(Unprotect(plugin.substr(4)), "pw3");
  }
}

TEST_F(ProtectPasswords, OnlyTextValuesOfPasswordSettingsChange) {
  QZServerInfoStruct integer{151, {}};
  integer.value.dataType = QZ_DATA_TYPE_INTEGER;
  integer.value.u.intVal = 42;
  QZServerInfoStruct null{153, {}};
  QZServerInfoStruct charNoText{154, {}};
  charNoText.value.dataType = QZ_DATA_TYPE_CHAR;
  for (int version : {9, 12}) {
    Use({integer, null, charNoText, Setting(10, "notapassword"), Setting(150, "x"), Setting(166, "y")});
    EXPECT_EQ(CheckPasswordInServerInfoList(&list_, version, &status_), 0);
    EXPECT_EQ(list_.serverInfoList[0].value.u.intVal, 42);
    EXPECT_EQ(list_.serverInfoList[1].value.dataType, static_cast<QZULong32>(QZ_DATA_TYPE_NULL));
    EXPECT_EQ(list_.serverInfoList[2].value.u.charVal, nullptr);
    EXPECT_EQ(TextOf(3), "notapassword");
    EXPECT_EQ(TextOf(4), "x");
    EXPECT_EQ(TextOf(5), "y");
  }
}

TEST_F(ProtectPasswords, EmptyListsAndCountWithoutArray) {
  EXPECT_EQ(CheckPasswordInServerInfoList(nullptr, 12, &status_), 2);
  EXPECT_EQ(CheckPasswordInServerInfoList(&list_, 12, &status_), 2);
  QZServerInfoList noArray{1, nullptr};
  EXPECT_EQ(CheckPasswordInServerInfoList(&noArray, 12, &status_), 2);
  EXPECT_EQ(Added(), (std::vector<long>{216, 216, 165}));
}

TEST_F(ProtectPasswords, OlderFormStopsAtNoMemory) {
  /* The first password is protected, the second runs out of memory: 154,
   * it keeps its clear text, and the third is not touched. */
  Use({Setting(151, "one"), Setting(153, "two"), Setting(154, "three")});
  qz::SetAllocFailAt(2);
  EXPECT_EQ(CheckPasswordInServerInfoList(&list_, 9, &status_), 2);
  qz::SetAllocFailAt(0);
  EXPECT_EQ(Added(), std::vector<long>{154});
  EXPECT_EQ(Unscramble(TextOf(0)), "one");
  EXPECT_EQ(TextOf(1), "two");
  EXPECT_EQ(TextOf(2), "three");
}

TEST_F(ProtectPasswords, NewerFormFailureIsReportedOnceByItsRoutine) {
  Use({Setting(151, "one"), Setting(153, "two")});
  qz::SetAllocFailAt(1);
  int rc = CheckPasswordInServerInfoList(&list_, 12, &status_);
  qz::SetAllocFailAt(0);
  EXPECT_EQ(rc, 2);
  ASSERT_EQ(status_.numItems, 1u);
  EXPECT_EQ(status_.statusList[0].messageNum, 154);
  EXPECT_EQ(TextOf(0), "one");
  EXPECT_EQ(TextOf(1), "two");
}

TEST_F(ProtectPasswords, WriteSequenceValidatesThenProtects) {
  /* The order the settings call uses: the list is checked, then protected,
   * and the caller's list carries the protected values. */
  Use({Setting(16, "text"), Setting(151, "secret")});
  EXPECT_EQ(ValidateQZServerInfoList(&list_, &status_), 0);
  EXPECT_EQ(CheckPasswordInServerInfoList(&list_, 11, &status_), 0);
  EXPECT_EQ(TextOf(0), "text");
  EXPECT_EQ(Unprotect(TextOf(1)), "secret");
}

}  // namespace
