/*
 * The library's own strnlen: the length of a text, but at most the given
 * number of bytes, with the C library's meaning. Compiled without the
 * compiler's built-in string routines and loop patterns (CMakeLists.txt),
 * so that the loop stays a loop and does not become a call of the very
 * routine it defines.
 */
#include <stddef.h>

__attribute__((visibility("default"))) size_t strnlen(const char *text, size_t n) {
  size_t length = 0;
  while (length < n && text[length] != '\0') ++length;
  return length;
}
