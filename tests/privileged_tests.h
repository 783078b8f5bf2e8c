/*
 * Tests that need root (or the rpcbind daemon and its tools) skip themselves
 * when they cannot run, unless such tests are required.
 */
#ifndef QZ_TESTS_PRIVILEGED_TESTS_H
#define QZ_TESTS_PRIVILEGED_TESTS_H

#include <gtest/gtest.h>

#include <cstdlib>

namespace qztest {

/* True when the tests that need root or the rpcbind daemon must run:
 * scripts/test.sh sets QZ_TESTS_REQUIRE_PRIVILEGED, so that a green run
 * always means they ran. */
inline bool PrivilegedTestsRequired() {
  const char *value = std::getenv("QZ_TESTS_REQUIRE_PRIVILEGED");
  return value != nullptr && *value != '\0' && *value != '0';
}

}  // namespace qztest

/* Skips a test that needs root, the rpcbind daemon or its tools, or fails it
 * when such tests are required. */
#define QZ_SKIP_PRIVILEGED(reason)                                                          \
  do {                                                                                      \
    if (qztest::PrivilegedTestsRequired()) {                                                \
      GTEST_FAIL() << "required (QZ_TESTS_REQUIRE_PRIVILEGED) but cannot run: " << reason; \
    } else {                                                                                \
      GTEST_SKIP() << reason;                                                               \
    }                                                                                       \
  } while (0)

#endif
