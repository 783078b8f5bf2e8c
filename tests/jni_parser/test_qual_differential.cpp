/*
 * The bridge's parser against the client library's qualification parser:
 * on texts where both languages say the same thing (field references,
 * integers, texts, keywords, NULL, enumeration aliases, status history,
 * currency parts, every operator and its precedence) both must accept the
 * text and build the same tree. Besides a fixed list, generated texts walk
 * the operator combinations.
 */
#include <cctype>
#include <clocale>
#include <ctime>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>

#include "jni_parser_test_support.h"
#include "run_locales.h"
#include "qzapi_qualparse.h"
#include "runtime/status_test_support.h"
#include "locale_support.h"

namespace {

using qztest::JField;

class Differential : public qztest::SessionFixture {
 protected:
  void SetUp() override {
    qztest::SessionFixture::SetUp();
    const std::vector<JField> descs = qztest::StandardFields();
    fields_ = qztest::MakeFields(descs);
    std::vector<qztest::FieldDesc> client;
    for (const JField &d : descs) {
      qztest::FieldDesc c{d.id, d.dataType, d.name, d.items};
      for (size_t n = 0; n < d.names.size(); ++n) c.items.emplace_back(d.names[n], static_cast<QZULong32>(n));
      client.push_back(c);
    }
    client_ = qztest::MakeFieldList(client);
    std::snprintf(context_.schema, sizeof context_.schema, "%s", "Form1");
    context_.fieldList = client_;
  }
  void TearDown() override {
    FreeUIFieldStructList(client_, QZ_TRUE);
    qz::jni::FreeQZQueryFieldList(fields_, true);
    qztest::SessionFixture::TearDown();
  }

  std::string Client(const std::string &text) {
    QZQualifierStruct q;
    int position = -1;
    int errorCode = 0;
    int rc = QZLoadConstructedQueryQualifier(&control_, &context_, text.c_str(), &q, &position, &errorCode);
    std::string out = rc == 0 ? qztest::ShowBridgeQualifier(&q) : "error " + std::to_string(rc);
    FreeQZQualifierStruct(&q, QZ_FALSE);
    return out;
  }
  std::string Bridge(const std::string &text) {
    return qztest::ParseText(text.c_str(), 0, fields_, nullptr, scope_.context().localeInfo.locale);
  }

  qztest::ContextScope scope_;
  qz::jni::QZQueryFieldList *fields_ = nullptr;
  UIFieldStructList *client_ = nullptr;
  QualParseContext context_{};
};

TEST_F(Differential, BothParsersBuildTheSameTrees) {
  const char *const texts[] = {
      "'a' = 1",
      "a = 1",
      "'a' = 1 AND 'b' = 2 OR 'c' = 3",
      "'a' = 1 OR 'b' = 2 AND 'c' = 3",
      "NOT 'a' = 1 AND 'b' = 2",
      "'a' = 1 AND NOT 'b' = 2 OR 'c' = 3",
      "'a' != 1 && 'b' <> 2 || !('c' >= 3)",
      "'a' < 1 AND 'b' <= 2 AND 'c' > 3",
      "(('a' = 1))",
      "('a' + 'b') * 2 > 5",
      "('a' + 1) = 2 AND 'b' = 1",
      "'a' = 5 + -3",
      "'a' = 'b' + 'c' / 'd' / 2",
      "'a' = 1 - 2 - 3",
      "'a' = 2 * -1",
      "'a' = - - 1",
      "'a' = (1 + 2) * 3 % 4",
      "ORDER = \"x\" AND Notes LIKE \"%y%\"",
      "'Short Description' LIKE \"it\"\"s%\"",
      "'Short Description' = NULL",
      "'a' = $USER$",
      "'a' = $NULL$",
      "'8' = 'Short Description'",
      "'Status' = \"Fixed\"",
      "\"New\" != 'Status'",
      "'Priority' = \"High\"",
      "'Status-History.Fixed.USER' = \"Joe\"",
      "'Status-History.Assigned.TIME' > 0",
      "'15.1.2' > 0",
      "'Cost' > 5",
      "'Cost.VALUE' > 5",
      "'Cost.TYPE' = \"USD\"",
      "'Cost.EUR' = 5",
      "'12.3' > 0",
      "'a' = 2147483647",
  };
  for (const char *text : texts) {
    std::string bridge = Bridge(text);
    EXPECT_NE(bridge.rfind("error ", 0), 0u) << text << ": " << bridge;
    EXPECT_EQ(Client(text), bridge) << text;
  }
}

/* A Turkish process locale pairs "i" with a dotted capital and "I" with a
 * dotless small letter: the language's words still compare by ASCII case
 * in both parsers. (A sanitizer's runtime folds ASCII itself; the release
 * build shows the locale's own pairs.) */
TEST_F(Differential, WordsCompareByAsciiCaseInATurkishLocale) {
  char folder[] = "/tmp/qz_tr_locale_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string made = std::string("localedef -i tr_TR -f UTF-8 ") + folder + "/tr_TR.UTF-8 >/dev/null 2>&1";
  const bool built = std::system(made.c_str()) == 0;
  setenv("LOCPATH", folder, 1);
  const bool loaded = built && std::setlocale(LC_ALL, "tr_TR.UTF-8") != nullptr;
  const char *const texts[] = {
      "'Notes' like \"%x%\"",
      "'a' = 1 and 'b' = 2 or not 'c' = 3",
      "'Short Description' = null",
      "'Status-History.Fixed.time' > 0",
      "'Status-History.Fixed.user' = \"Joe\"",
      "'Cost.value' > 5",
      "'Cost.type' = \"USD\"",
      "'a' = 1 AND 'b' = 2 OR NOT 'c' = 3 AND 'Notes' LIKE \"i%\"",
  };
  for (const char *text : texts) {
    std::string bridge = Bridge(text);
    EXPECT_NE(bridge.rfind("error ", 0), 0u) << text << ": " << bridge;
    EXPECT_EQ(Client(text), bridge) << text;
  }
  std::setlocale(LC_ALL, "C");
  unsetenv("LOCPATH");
  std::system((std::string("rm -rf ") + folder).c_str());
  if (!loaded) QZ_SKIP_LOCALE("tr_TR.UTF-8 cannot be built");
}

/* Dates and times typed in a season other than today's name the same
 * instant in both parsers, in zones of negative and half-hour daylight
 * saving, of 45-minute and negative half-hour offsets. */
TEST_F(Differential, TimesOfEverySeasonReadAlike) {
  const char *tz = std::getenv("TZ");
  const std::string saved = tz != nullptr ? tz : "";
  const char *const zones[] = {"Europe/Dublin", "Australia/Lord_Howe", "Asia/Kathmandu", "America/St_Johns",
                               "Pacific/Apia"};
  const char *const texts[] = {"'Create Date' > \"1/15/2024 9:30:00 AM\"", "'Create Date' > \"7/15/2024 9:30:00 AM\"",
                               "'Create Date' < \"12/31/2011 10:00:00 AM\"", "'Create Date' = \"10/27/2024 12:30:00 PM\""};
  for (const char *zone : zones) {
    setenv("TZ", zone, 1);
    tzset();
    std::snprintf(scope_.context().localeInfo.timeZone, sizeof scope_.context().localeInfo.timeZone, "%s", zone);
    for (const char *text : texts) {
      std::string bridge = Bridge(text);
      EXPECT_NE(bridge.find("time"), std::string::npos) << zone << " " << text << ": " << bridge;
      EXPECT_EQ(Client(text), bridge) << zone << " " << text;
    }
  }
  if (tz != nullptr) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
  std::snprintf(scope_.context().localeInfo.timeZone, sizeof scope_.context().localeInfo.timeZone, "%s", "UTC");
}

/* Conditions over the integer fields joined by AND, OR, NOT and
 * parentheses, with arithmetic of every operator and unary minus. */
class Conditions {
 public:
  explicit Conditions(unsigned seed) : random_(seed) {}
  std::string Next(int depth = 0) {
    std::string s;
    int terms = 1 + Pick(4);
    for (int i = 0; i < terms; ++i) {
      if (i > 0) s += Pick(2) ? " AND " : " OR ";
      if (Pick(4) == 0) s += "NOT ";
      if (depth < 3 && Pick(4) == 0) {
        s += "(" + Next(depth + 1) + ")";
      } else {
        static const char *const rel[] = {" = ", " != ", " < ", " <= ", " > ", " >= "};
        s += Operand() + rel[Pick(6)] + Operand();
      }
    }
    return s;
  }
  /* A comparison with a date and time of 1971 to 2037 in the numeric
   * form both readers take, month first: its day is above 12, so that a
   * process locale that writes the day first cannot read it otherwise. */
  std::string Time() {
    std::time_t t = static_cast<std::time_t>(31536000 + random_() % 2100000000u);
    struct tm utc {};
    gmtime_r(&t, &utc);
    utc.tm_mday = 13 + utc.tm_mday % 16;
    char text[64];
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &utc);
    static const char *const rel[] = {" = ", " < ", " > "};
    return std::string("'Create Date'") + rel[Pick(3)] + "\"" + text + "\"";
  }
  int Pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

 private:
  std::string Operand() {
    static const char *const names[] = {"'a'", "'b'", "c", "'d'"};
    static const char *const arith[] = {" + ", " - ", " * ", " / ", " % "};
    std::string s;
    int terms = 1 + Pick(4);
    for (int i = 0; i < terms; ++i) {
      if (i > 0) s += arith[Pick(5)];
      if (Pick(5) == 0) s += "-";
      if (Pick(6) == 0) {
        s += "(" + std::string(names[Pick(4)]) + arith[Pick(5)] + std::to_string(Pick(100)) + ")";
      } else {
        s += Pick(2) ? std::string(names[Pick(4)]) : std::to_string(Pick(1000));
      }
    }
    return s;
  }
  std::mt19937 random_;
};

TEST_F(Differential, GeneratedOperatorCombinations) {
  Conditions make(20261218);
  for (int i = 0; i < 400; ++i) {
    std::string text = make.Next();
    std::string bridge = Bridge(text);
    ASSERT_NE(bridge.rfind("error ", 0), 0u) << text << ": " << bridge;
    ASSERT_EQ(Client(text), bridge) << text;
  }
}

/* The same random texts, and comparisons with dates and times, in every
 * process locale of the printer's tests by zones of every kind of rule:
 * both parsers build the same trees. */
class SharedTexts : public Differential,
                    public ::testing::WithParamInterface<std::tuple<qztest::RunLocale, const char *>> {
 protected:
  void SetUp() override {
    Differential::SetUp();
    const qztest::RunLocale &l = std::get<0>(GetParam());
    if (!qztest::LocaleFolder::Get().Ready(l.process)) QZ_SKIP_LOCALE("localedef cannot build " << l.process);
    if (std::setlocale(LC_ALL, l.process) == nullptr) QZ_SKIP_LOCALE(l.process << " not loadable");
    const char *tz = std::getenv("TZ");
    hadZone_ = tz != nullptr;
    savedZone_ = hadZone_ ? tz : "";
    const char *zone = std::get<1>(GetParam());
    setenv("TZ", zone, 1);
    tzset();
    std::snprintf(scope_.context().localeInfo.timeZone, sizeof scope_.context().localeInfo.timeZone, "%s", zone);
  }
  void TearDown() override {
    std::setlocale(LC_ALL, "C");
    if (hadZone_) setenv("TZ", savedZone_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
    Differential::TearDown();
  }
  bool hadZone_ = false;
  std::string savedZone_;
};

TEST_P(SharedTexts, BothParsersReadThemAlike) {
  Conditions make(20261229);
  for (int i = 0; i < 200; ++i) {
    std::string text = make.Pick(3) == 0 ? make.Time() : make.Next();
    std::string bridge = Bridge(text);
    ASSERT_NE(bridge.rfind("error ", 0), 0u) << text << ": " << bridge;
    ASSERT_EQ(Client(text), bridge) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(LocalesAndZones, SharedTexts, ::testing::ValuesIn(qztest::LocaleZonePairs()),
                         [](const auto &info) { return qztest::PairName(info.param); });

}  // namespace
