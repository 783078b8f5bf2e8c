/*
 * Locales for tests that must run under a given process locale (decimal
 * comma, multi-byte thousands separators). The system may lack them: the
 * missing ones are compiled from the system's locale sources with localedef
 * into a private directory named by LOCPATH, all before the first look-up
 * there (the C library remembers failed look-ups). Without localedef or the
 * sources the locale stays missing and the test skips, or fails where
 * locale tests are required (QZ_SKIP_LOCALE).
 */
#ifndef QZ_TESTS_LOCALE_SUPPORT_H
#define QZ_TESTS_LOCALE_SUPPORT_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace qztest {

/* True when a test that cannot make its locale must fail instead of
 * skipping: scripts/test.sh (and so CI) sets QZ_TESTS_REQUIRE_LOCALES after
 * installing the locale sources, so that a green run means every locale
 * test ran. */
inline bool LocaleTestsRequired() {
  const char *value = std::getenv("QZ_TESTS_REQUIRE_LOCALES");
  return value != nullptr && *value != '\0' && *value != '0';
}

/* The private locale directory, removed when the program ends. */
struct LocaleDir {
  std::string path;
  ~LocaleDir() {
    if (!path.empty()) std::system(("rm -rf '" + path + "'").c_str());
  }
};

inline void PrepareLocales() {
  static bool done = false;
  if (done) return;
  done = true;
  static const char *const names[][2] = {
      {"de_DE.UTF-8", "de_DE"}, {"en_US.UTF-8", "en_US"}, {"fr_FR.UTF-8", "fr_FR"}, {"ru_RU.UTF-8", "ru_RU"}};
  std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  std::string missing;
  for (auto &n : names) {
    if (std::setlocale(LC_NUMERIC, n[0]) == nullptr) missing += n[1] + std::string(" ");
  }
  std::setlocale(LC_NUMERIC, previous.c_str());
  if (missing.empty()) return;
  static LocaleDir localeDir;
  char pattern[] = "/tmp/qz_locales_XXXXXX";
  if (mkdtemp(pattern) == nullptr) return;
  localeDir.path = pattern;
  /* All at once (localedef takes seconds each). localedef may answer
   * non-zero for mere warnings: judge by the result. */
  std::string command;
  for (auto &n : names) {
    if (missing.find(n[1]) == std::string::npos) continue;
    command += std::string("localedef -i ") + n[1] + " -f UTF-8 " + localeDir.path + "/" + n[0] +
               " >/dev/null 2>&1 & ";
  }
  command += "wait";
  (void)std::system(command.c_str());
  setenv("LOCPATH", localeDir.path.c_str(), 1);
}

/* True when `name` (one of de_DE, en_US, fr_FR, ru_RU with .UTF-8) can be
 * set; the process locale is left as it was. */
inline bool HaveLocale(const char *name) {
  PrepareLocales();
  std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  bool ok = std::setlocale(LC_NUMERIC, name) != nullptr;
  std::setlocale(LC_NUMERIC, previous.c_str());
  return ok;
}

/* Sets the whole process locale for a scope and restores it afterwards. */
class ScopedLocale {
 public:
  explicit ScopedLocale(const char *name) : previous_(std::setlocale(LC_ALL, nullptr)) {
    ok_ = std::setlocale(LC_ALL, name) != nullptr;
  }
  ~ScopedLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
  bool ok() const { return ok_; }
  ScopedLocale(const ScopedLocale &) = delete;
  ScopedLocale &operator=(const ScopedLocale &) = delete;

 private:
  std::string previous_;
  bool ok_ = false;
};

}  // namespace qztest

/* Skips a test whose locale is missing and cannot be made, or fails it
 * when locale tests are required. */
#define QZ_SKIP_LOCALE(reason)                                                           \
  do {                                                                                   \
    if (qztest::LocaleTestsRequired()) {                                                 \
      GTEST_FAIL() << "required (QZ_TESTS_REQUIRE_LOCALES) but cannot run: " << reason; \
    } else {                                                                             \
      GTEST_SKIP() << reason;                                                            \
    }                                                                                    \
  } while (0)

#endif
