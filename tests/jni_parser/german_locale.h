/*
 * A German locale (comma as decimal separator) built with localedef into
 * a temporary folder and made the process's locale, for tests that
 * numbers are written and read in C notation whatever the locale.
 */
#ifndef QZ_TESTS_JNI_PARSER_GERMAN_LOCALE_H
#define QZ_TESTS_JNI_PARSER_GERMAN_LOCALE_H

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "locale_support.h"

namespace qztest {

class GermanLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qz_locale_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    std::string command = "localedef -i de_DE -f UTF-8 " + folder_ + "/de_DE.UTF-8 >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) QZ_SKIP_LOCALE("localedef cannot build de_DE");
    setenv("LOCPATH", folder_.c_str(), 1);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) QZ_SKIP_LOCALE("de_DE not loadable");
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  }
  void TearDown() override {
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
    if (!folder_.empty()) std::system(("rm -rf " + folder_).c_str());
  }
  std::string folder_;
};

}  // namespace qztest

#endif
