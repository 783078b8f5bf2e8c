/*
 * Helpers shared by the tests of the older-generation converters: a code
 * set switched for one scope and a whole-record zero check (for records
 * the converter clears as a whole, padding included).
 */
#ifndef QZ_TESTS_APISRV_OLD_TEST_UTIL_H
#define QZ_TESTS_APISRV_OLD_TEST_UTIL_H

#include <cstddef>

#include "runtime/codeset.h"

namespace oldtest {

struct Native {
  explicit Native(int id) { InitMbutilExt(id); }
  ~Native() { InitMbutilExt(QZ_CS_UTF8); }
};

template <class T>
bool AllZero(const T &record) {
  const auto *bytes = reinterpret_cast<const unsigned char *>(&record);
  for (std::size_t i = 0; i < sizeof record; ++i) {
    if (bytes[i] != 0) return false;
  }
  return true;
}

}  // namespace oldtest

#endif
