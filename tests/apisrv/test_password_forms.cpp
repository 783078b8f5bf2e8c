/*
 * Password values by protocol version: the scrambled form of version 9 and
 * below, the protected form of version 10 (opened again with the password
 * key as the oracle), the refusal of the scrambled form, the lift of version-9 values in field-value and
 * server-information lists, name-prefixed lists with 30- and 120-character
 * parts that are never cut short, allocation failures, and a bounded
 * mutation run over name-prefixed texts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "apisrv/apisrv.h"
#include "apisrv/convert_old.h"
#include "base/qz_messages.h"
#include "crypto/builtin_provider.h"
#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"
#include "support/alloc_walk.h"

namespace {

/* The clear text of a protected part, opened with the password key. */
std::string Open(const std::string &protectedText) {
  QZBufStruct key = {0, nullptr};
  EXPECT_EQ(qz::crypto::BuildCryptoKey(CryptoKeyId::kPasswordKey, &key), 0);
  std::string work = protectedText;
  work.resize(protectedText.size() + 1);
  const int rc = DecryptCharPasswordEx(&key, &work[0]);
  qz::crypto::FreeCryptoKey(&key);
  EXPECT_EQ(rc, 0);
  return std::string(work.c_str());
}

std::string Scrambled(const std::string &clear) {
  char buffer[31] = {};
  std::strncpy(buffer, clear.c_str(), 30);
  EncryptPassword(qz::crypto::GetSettingsScrambleConstant(), buffer);
  return buffer;
}

QZValueStruct ApiText(const std::string &text) {
  QZValueStruct v{};
  v.dataType = QZ_DATA_TYPE_CHAR;
  v.u.charVal = strdup(text.c_str());
  return v;
}

QzValueStruct WireText(const std::string &text) {
  QzValueStruct v{};
  v.dataType = 4;
  v.QzValueStruct_u.charVal = strdup(text.c_str());
  return v;
}

TEST(PasswordForms, VersionNineTakesTheScrambledForm) {
  struct Case {
    std::string clear;
    size_t length;
  };
  for (const Case &c : {Case{"secret", 30}, Case{std::string(40, 'p'), 30}, Case{"", 0}}) {
    QZValueStruct v = ApiText(c.clear);
    QZStatusList status{};
    EXPECT_EQ(EncryptPasswordBasedOnApiVersion(9, &v, &status), 0);
    EXPECT_EQ(std::strlen(v.u.charVal), c.length);
    if (!c.clear.empty()) {
      EXPECT_EQ(std::string(v.u.charVal), Scrambled(c.clear.substr(0, 30)));
    }
    std::free(v.u.charVal);
  }
}

TEST(PasswordForms, VersionTenTakesTheProtectedForm) {
  QZValueStruct v = ApiText("secret");
  QZStatusList status{};
  ASSERT_EQ(EncryptPasswordBasedOnApiVersion(10, &v, &status), 0);
  EXPECT_EQ(Open(v.u.charVal), "secret");
  std::free(v.u.charVal);
}

/* A caller that refuses the scrambled form: a value bound for version 9 is
 * emptied with error 9023 rather than scrambled or left in clear; version
 * 10 takes the protected form as before. */
TEST(PasswordForms, RefusedScrambledFormEmptiesTheValueWithAnError) {
  using qz::crypto::OldPasswordForm;
  QZValueStruct old = ApiText("secret");
  QZStatusList status{};
  EXPECT_EQ(qz::apisrv::EncryptPasswordForServer(9, &old, OldPasswordForm::kRefused, &status), 2);
  EXPECT_EQ(old.dataType, 0u);
  EXPECT_EQ(old.u.charVal, nullptr);
  ASSERT_EQ(status.numItems, 1u);
  EXPECT_EQ(status.statusList[0].messageType, static_cast<QZULong32>(QZ_MESSAGE_TYPE_ERROR));
  EXPECT_EQ(status.statusList[0].messageNum, QZ_MSG_OLD_PASSWORD_FORM_REFUSED);
  FreeQZStatusList(&status, 0);

  QZValueStruct current = ApiText("secret");
  ASSERT_EQ(qz::apisrv::EncryptPasswordForServer(10, &current, OldPasswordForm::kRefused, &status), 0);
  EXPECT_EQ(Open(current.u.charVal), "secret");
  EXPECT_EQ(status.numItems, 0u);
  std::free(current.u.charVal);
}

TEST(PasswordForms, EveryAllocationFailureEmptiesTheValueWithError154) {
  for (QZULong32 version : {9u, 10u}) {
    qzt::WalkAllocationFailures([&](long n) {
      qz::SetAllocFailAt(0);
      QZValueStruct v = ApiText("secret");
      QZStatusList status{};
      qz::SetAllocFailAt(n);
      const int rc = EncryptPasswordBasedOnApiVersion(version, &v, &status);
      qz::SetAllocFailAt(0);
      const bool ok = rc == 0 && status.numItems == 0;
      if (ok) {
        std::free(v.u.charVal);
      } else {
        EXPECT_EQ(v.dataType, 0u);
        EXPECT_EQ(v.u.charVal, nullptr);
        EXPECT_EQ(status.numItems, 1u);
        if (status.numItems == 1) {
          EXPECT_EQ(status.statusList[0].messageNum, 154);
        }
      }
      FreeQZStatusList(&status, 0);
      return ok;
    });
  }
}

TEST(PasswordForms, VersionNineValuesLiftToVersionTen) {
  QzValueStruct single = WireText(Scrambled("pw1"));
  ASSERT_EQ(V9ToV10Password(&single, qz::crypto::GetSettingsScrambleConstant()), 0u);
  EXPECT_EQ(Open(single.QzValueStruct_u.charVal), "pw1");
  std::free(single.QzValueStruct_u.charVal);

  /* A 30-character scrambled part after one or two plain name parts. */
  for (int twoParts : {0, 1}) {
    const std::string prefix = twoParts ? "  host:user:" : "  host:";
    QzValueStruct v = WireText(prefix + Scrambled("pw2"));
    ASSERT_EQ(V9ToV10NamePrefixedTargetPassword(&v, twoParts, qz::crypto::GetSettingsScrambleConstant()), 0u);
    const std::string out = v.QzValueStruct_u.charVal;
    ASSERT_EQ(out.compare(0, prefix.size(), prefix), 0);
    EXPECT_EQ(Open(out.substr(prefix.size())), "pw2");
    std::free(v.QzValueStruct_u.charVal);
  }
}

/* The version-9 lifts under every allocation failure: 154, the value that
 * failed emptied (data type 0, no text), and nothing left behind (the leak
 * check at exit). Each run lifts fresh values and hands back every value it
 * holds, lifted, failed or not reached. */
TEST(PasswordForms, EveryAllocationFailureOfTheVersionNineLiftsEmptiesTheValue) {
  const int key = qz::crypto::GetSettingsScrambleConstant();
  const std::string scrambled = Scrambled("pw");
  using Values = std::vector<QzValueStruct>;
  struct Case {
    const char *name;
    std::function<uint32_t(Values *)> lift;
  };
  const Case cases[] = {
      {"V9ToV10Password",
       [&](Values *v) {
         v->push_back(WireText(scrambled));
         return V9ToV10Password(&v->back(), key);
       }},
      {"V9ToV10NamePrefixedTargetPassword, one name",
       [&](Values *v) {
         v->push_back(WireText("host:" + scrambled));
         return V9ToV10NamePrefixedTargetPassword(&v->back(), 0, key);
       }},
      {"V9ToV10NamePrefixedTargetPassword, two names",
       [&](Values *v) {
         v->push_back(WireText("host:user:" + scrambled));
         return V9ToV10NamePrefixedTargetPassword(&v->back(), 1, key);
       }},
      {"V9ToV10QzServerInfoList",
       [&](Values *v) {
         QzServerInfoStruct items[3] = {};
         const uint32_t operations[] = {151, 152, 163};
         const std::string texts[] = {scrambled, "host:" + scrambled, "host:user:" + scrambled};
         for (int i = 0; i < 3; ++i) {
           items[i].operation = operations[i];
           items[i].value = WireText(texts[i]);
         }
         QzServerInfoList list{3, items};
         const uint32_t rc = V9ToV10QzServerInfoList(&list);
         for (const QzServerInfoStruct &item : items) v->push_back(item.value);
         return rc;
       }},
      {"V9ToV10QzFieldValueList",
       [&](Values *v) {
         QzFieldValueStruct pairs[2] = {};
         for (QzFieldValueStruct &pair : pairs) {
           pair.fieldId = 102;
           pair.value = WireText(scrambled);
         }
         QzFieldValueList list{2, pairs};
         const uint32_t rc = V9ToV10QzFieldValueList(&list);
         for (const QzFieldValueStruct &pair : pairs) v->push_back(pair.value);
         return rc;
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const long failures = qzt::WalkAllocationFailures([&](long) {
      Values values;
      const uint32_t rc = c.lift(&values);
      int emptied = 0;
      for (QzValueStruct &value : values) {
        if (value.QzValueStruct_u.charVal == nullptr) {
          EXPECT_EQ(value.dataType, 0u);
          ++emptied;
        }
        std::free(value.QzValueStruct_u.charVal);
      }
      if (rc == 0) {
        EXPECT_EQ(emptied, 0);
        return true;
      }
      EXPECT_EQ(rc, kConvertNoMemoryList);
      EXPECT_EQ(emptied, 1) << "the value that failed, and no other";
      return false;
    });
    EXPECT_GT(failures, 0) << "the case allocates";
  }
}

TEST(PasswordForms, ServerInformationLiftsOnlyItsPasswordOptions) {
  QzServerInfoStruct items[3] = {};
  items[0].operation = 151;
  items[0].value = WireText(Scrambled("a"));
  items[1].operation = 155;
  items[1].value = WireText("left alone");
  items[2].operation = 163;
  items[2].value = WireText("h:u:" + Scrambled("b"));
  QzServerInfoList list{3, items};
  ASSERT_EQ(V9ToV10QzServerInfoList(&list), 0u);
  EXPECT_EQ(Open(items[0].value.QzValueStruct_u.charVal), "a");
  EXPECT_STREQ(items[1].value.QzValueStruct_u.charVal, "left alone");
  EXPECT_EQ(Open(items[2].value.QzValueStruct_u.charVal + 4), "b");
  for (auto &item : items) std::free(item.value.QzValueStruct_u.charVal);
  QzServerInfoList empty{0, nullptr};
  EXPECT_EQ(V9ToV10QzServerInfoList(&empty), kConvertEmptyList);
  QzServerInfoList noArray{2, nullptr};
  EXPECT_EQ(V9ToV10QzServerInfoList(&noArray), kConvertNoArray);

  QzFieldValueStruct values[2] = {};
  values[0].fieldId = 102;
  values[0].value.dataType = 2;
  values[0].value.QzValueStruct_u.intVal = 5;
  values[1].fieldId = 102;
  values[1].value = WireText(Scrambled("pw"));
  QzFieldValueList fields{2, values};
  ASSERT_EQ(V9ToV10QzFieldValueList(&fields), 0u);
  EXPECT_EQ(values[0].value.QzValueStruct_u.intVal, 5);
  EXPECT_EQ(VerifyPassword("pw", values[1].value.QzValueStruct_u.charVal, 0), 0);
  std::free(values[1].value.QzValueStruct_u.charVal);
}

/* A list of two entries, the second already in the 120-character form:
 * both entries and the ';' between them are in the one text. */
TEST(PasswordForms, NamePrefixedListsAreNeverCutShort) {
  QZValueStruct first = ApiText("one:pw1");
  QZStatusList status{};
  ASSERT_EQ(EncryptVersion10NamePrefixedTargetPassword(&first, 0, &status), 0);
  const std::string protectedPart = std::string(first.u.charVal).substr(4);
  ASSERT_EQ(protectedPart.size(), 120u);
  QZValueStruct list = ApiText("one:pw1;two:" + protectedPart);
  ASSERT_EQ(EncryptVersion10NamePrefixedTargetPassword(&list, 0, &status), 0);
  const std::string out = list.u.charVal;
  ASSERT_EQ(out.size(), 4 + 120 + 1 + 4 + 120u);
  EXPECT_EQ(out[124], ';');
  EXPECT_EQ(out.substr(129), protectedPart);
  EXPECT_EQ(Open(out.substr(4, 120)), "pw1");
  std::free(first.u.charVal);
  std::free(list.u.charVal);
}

/* Fixed vectors, as literal bytes, so that a fault the routines share with
 * their inverses fails and the whole list is compared, not a prefix of it.
 * Both forms were worked out apart from the kit by password_vectors.py
 * beside this file: the 30-character form of "Secret#1" under the built-in
 * scramble key (731), from the scrambler's steps over its fixed tables (the
 * same script gives the literal forms of the settings tests), and the
 * 120-character forms of "a" and "Secret#1" under the built-in password
 * key and a fixed random stream from its start, with Python's hmac and the
 * openssl command (the crypto tests hold the same texts). Neither form can
 * hold a NUL: the scrambler maps its two ranges of printable bytes onto
 * themselves and leaves the rest, and base64 has none. */
const char kScrambledSecretHex[] = "73e2f626d9aba2caf0a5d0f04dd055fa56d1eda42fa1e9fbd2b4f0f67b58";
const char kProtectedA[] =
    "kfkY6dvELGQ3Pp/x/RznfcYnACdYxTSzt+8+t+mWR2VSBleoVKJw3YtqqLvMR2M7kKUcMZE7itTIwkK08cZDTWsb0pBq5mReuclwctEm+tz+/lZ8sBtaUg==";
const char kProtectedSecret[] =
    "1ZuVebj/9WOuWbKyzcTI7c5hbjr6LeNpeo4K21bkqKHDKRBOhconA4GMzhc2kOmAWQvFCEJTovq/Rqh+ItEEpniQwkhIJnLlnnSefSAeGQxE3c4kb5uxSw==";

std::string FromHex(const char *hex) {
  std::string out;
  for (const char *p = hex; p[0] != '\0' && p[1] != '\0'; p += 2) {
    out.push_back(static_cast<char>(std::stoi(std::string(p, 2), nullptr, 16)));
  }
  return out;
}

/* Every draw of random bytes starts the fixed stream afresh, so each
 * protected part is what the stream gives for its password alone. */
int FreshStream(unsigned char *bytes, QZULong32 count) {
  for (QZULong32 i = 0; i < count; ++i) bytes[i] = static_cast<unsigned char>(i * 37 + 11);
  return 1;
}
struct FixedStream {
  FixedStream() { qz::crypto::SetRandomSourceForTest(FreshStream); }
  ~FixedStream() { qz::crypto::SetRandomSourceForTest(nullptr); }
};

TEST(PasswordForms, NamePrefixedValuesGiveFixedBytes) {
  ASSERT_EQ(qz::crypto::GetSettingsScrambleConstant(), 731) << "the built-in scramble key";
  FixedStream stream;
  const std::string scrambled = FromHex(kScrambledSecretHex);
  char form[31] = "Secret#1";
  EncryptPassword(731, form);
  ASSERT_EQ(std::string(form), scrambled) << "the 30-character form";

  /* A version-9 value of one or two plain names and the 30-character
   * form becomes the same names and the 120-character form. */
  for (const int twoParts : {0, 1}) {
    const std::string prefix = twoParts ? "  host:user:" : "host:";
    QzValueStruct v = WireText(prefix + scrambled);
    ASSERT_EQ(V9ToV10NamePrefixedTargetPassword(&v, twoParts, 731), 0u);
    EXPECT_EQ(std::string(v.QzValueStruct_u.charVal), prefix + kProtectedSecret) << twoParts;
    std::free(v.QzValueStruct_u.charVal);
  }

  /* A list: every entry's names kept, leading blanks included, each
   * password part in the 120-character form, the ';' between them. */
  struct Case {
    const char *clear;
    int twoParts;
    std::string sent;
  } cases[] = {
      {"one:a;  two:Secret#1", 0, std::string("one:") + kProtectedA + ";  two:" + kProtectedSecret},
      {"p:t:Secret#1;q:u:a", 1, std::string("p:t:") + kProtectedSecret + ";q:u:" + kProtectedA},
  };
  for (const Case &c : cases) {
    QZValueStruct v = ApiText(c.clear);
    QZStatusList status{};
    ASSERT_EQ(EncryptVersion10NamePrefixedTargetPassword(&v, c.twoParts, &status), 0) << c.clear;
    EXPECT_EQ(std::string(v.u.charVal), c.sent) << c.clear;
    std::free(v.u.charVal);
  }
}

/* Random name-prefixed texts (bounded, fixed seed): each routine either
 * leaves a terminated text or empties the value, never reading or writing
 * past it (the sanitizers watch). */
TEST(PasswordForms, MutatedNamePrefixedTextsStayInBounds) {
  std::mt19937 random(37);
  const char alphabet[] = {':', ';', ' ', 'a', 'Z', '\xA4', '\xE2', '0'};
  for (int run = 0; run < 400; ++run) {
    std::string text;
    const size_t length = random() % 300;
    for (size_t i = 0; i < length; ++i) text += alphabet[random() % sizeof alphabet];
    QZValueStruct api = ApiText(text);
    QZStatusList status{};
    EncryptVersion10NamePrefixedTargetPassword(&api, static_cast<int>(random() % 2), &status);
    if (api.u.charVal != nullptr) {
      EXPECT_LT(std::strlen(api.u.charVal), 300u * 121u);
    }
    std::free(api.u.charVal);
    FreeQZStatusList(&status, 0);
    QzValueStruct wire = WireText(text);
    V9ToV10NamePrefixedTargetPassword(&wire, static_cast<int>(random() % 2), 731);
    std::free(wire.QzValueStruct_u.charVal);
  }
}

}  // namespace
