/*
 * Whether the test program runs under a user-mode emulator (the i386 build
 * under qemu-user): the build sets QZ_TEST_EMULATOR for those runs. Tests use
 * it only where the emulator cannot provide what they check (address-space
 * limits, re-executing the program).
 */
#ifndef QZ_TESTS_SUPPORT_EMULATOR_H
#define QZ_TESTS_SUPPORT_EMULATOR_H

#include <cstdlib>

namespace qzt {

inline bool RunningUnderEmulator() {
  const char *value = std::getenv("QZ_TEST_EMULATOR");
  return value != nullptr && value[0] != '\0' && value[0] != '0';
}

}  // namespace qzt

#endif
