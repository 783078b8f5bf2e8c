/*
 * Shared helper of the conversion tests: ICU as the independent oracle of
 * a conversion between two code sets.
 */
#ifndef QZ_TESTS_RUNTIME_CONV_TEST_SUPPORT_H
#define QZ_TESTS_RUNTIME_CONV_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <unicode/ucnv.h>

namespace qztest {

/* `text` converted by ICU from the code set named `from` to `to`. */
inline std::string Icu(const std::string &text, const char *from, const char *to) {
  UErrorCode err = U_ZERO_ERROR;
  std::vector<char> out(text.size() * 4 + 16);
  int32_t n = ucnv_convert(to, from, out.data(), static_cast<int32_t>(out.size()), text.data(),
                           static_cast<int32_t>(text.size()), &err);
  EXPECT_TRUE(U_SUCCESS(err)) << u_errorName(err);
  return std::string(out.data(), static_cast<size_t>(n));
}

}  // namespace qztest

#endif
