/*
 * The client library's date readers in process locales whose formats hold
 * the C library's flags: cs_CZ's date format is "%-d.%-m.%Y". The locales
 * are compiled with localedef into a private folder before the first
 * look-up; under CI a locale that cannot be made fails the test.
 */
#include <gtest/gtest.h>
#include <langinfo.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <clocale>
#include <string>

#include "locale_support.h"
#include "qzapi_date.h"

namespace {

/* The private folder of the compiled locales, removed at exit. */
struct Locales {
  std::string path;
  Locales() {
    char pattern[] = "/tmp/qz_date_locales_XXXXXX";
    if (mkdtemp(pattern) == nullptr) return;
    path = pattern;
    std::string command;
    for (const char *name : {"cs_CZ", "sk_SK", "pl_PL"})
      command += std::string("localedef -i ") + name + " -f UTF-8 " + path + "/" + name + ".UTF-8 >/dev/null 2>&1 & ";
    command += "wait";
    (void)std::system(command.c_str());
    setenv("LOCPATH", path.c_str(), 1);
  }
  ~Locales() {
    if (!path.empty()) (void)std::system(("rm -rf '" + path + "'").c_str());
  }
};

/* Under CI, or where locale tests are required, a locale that cannot be
 * made fails the test. */
bool UnderCi() {
  const char *ci = getenv("CI");
  return qztest::LocaleTestsRequired() || (ci != nullptr && strcmp(ci, "true") == 0);
}

/* Each locale reads its own date-and-time and date texts. */
TEST(DateLocales, FormatsWithFlagsRead) {
  static Locales locales;
  setenv("TZ", "UTC", 1);
  tzset();
  for (const char *name : {"cs_CZ.UTF-8", "sk_SK.UTF-8", "pl_PL.UTF-8"}) {
    if (std::setlocale(LC_ALL, name) == nullptr) {
      if (!UnderCi()) GTEST_SKIP() << "localedef cannot make " << name;
      ADD_FAILURE() << "localedef cannot make " << name;
      continue;
    }
    const std::string dateFormat = nl_langinfo(D_FMT);
    char date[64], both[96];
    struct tm tm {};
    time_t t = 354325783; /* 24 March 1981 23:49:43 */
    gmtime_r(&t, &tm);
    strftime(date, sizeof date, dateFormat.c_str(), &tm);
    strftime(both, sizeof both, (dateFormat + " %H:%M:%S").c_str(), &tm);
    QZTimestamp value = 0;
    int duration = 0;
    EXPECT_EQ(1, ConvertTimeValue(both, 1, &value, &duration)) << name << ": " << both;
    EXPECT_EQ(354325783, value) << name << ": " << both;
    EXPECT_EQ(1, ConvertTimeValue("24.3.1981 23:49:43", 1, &value, &duration)) << name;
    EXPECT_EQ(354325783, value) << name;
    QZDate day = 0;
    EXPECT_EQ(0, ConvertDateStringToJD(-1, date, &day)) << name << ": " << date;
    EXPECT_EQ(2444688, day) << name << ": " << date;
  }
  std::setlocale(LC_ALL, "C");
}

}  // namespace
