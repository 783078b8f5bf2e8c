/*
 * Shared helpers of the date tests: an environment variable set for a scope
 * and restored after it, and a compact text form of a broken-down time.
 */
#ifndef QZ_TESTS_RUNTIME_DATE_TEST_SUPPORT_H
#define QZ_TESTS_RUNTIME_DATE_TEST_SUPPORT_H

#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include <string>

namespace qztest {

/* Sets (or, with a null value, removes) a variable; the destructor puts
 * back what was there before. */
class EnvGuard {
 public:
  EnvGuard(const char *name, const char *value) : name_(name) {
    const char *old = getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    if (value != nullptr) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~EnvGuard() {
    if (had_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
  }
  EnvGuard(const EnvGuard &) = delete;
  EnvGuard &operator=(const EnvGuard &) = delete;

 private:
  const char *name_;
  bool had_;
  std::string old_;
};

/* "YYYY-MM-DD hh:mm:ss" of a broken-down time. */
inline std::string Show(const struct tm &tm) {
  char buf[64];
  snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1,
           tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

}  // namespace qztest

#endif
