/*
 * Case-blind comparison of the language's own words (keywords, operator
 * and part words): ASCII letters only, whatever the process locale, so
 * that a Turkish locale's dotted and dotless i do not split "like" from
 * "LIKE". Other bytes compare as they are.
 */
#ifndef QZ_RUNTIME_ASCII_CASE_H
#define QZ_RUNTIME_ASCII_CASE_H

#include <cstddef>

namespace qz::runtime {

inline unsigned char AsciiLower(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

/* <0, 0 or >0 as strncasecmp in the C locale. */
inline int AsciiCaseCompareN(const char *a, const char *b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    int d = AsciiLower(static_cast<unsigned char>(a[i])) - AsciiLower(static_cast<unsigned char>(b[i]));
    if (d != 0 || a[i] == '\0') return d;
  }
  return 0;
}

inline int AsciiCaseCompare(const char *a, const char *b) { return AsciiCaseCompareN(a, b, static_cast<std::size_t>(-1)); }

}  // namespace qz::runtime

#endif
