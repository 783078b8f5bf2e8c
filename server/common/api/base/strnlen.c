/*
 * The library's own strnlen: the length of a text, but at most the given
 * number of bytes, with the C library's meaning. Built into the shared
 * client library only (CMakeLists.txt at the top), and exported there as a
 * version of the private node that is not the default one: a lookup by
 * name and version finds it, but the link of a program that calls strnlen
 * never binds to it, so such a program keeps the C library's and needs no
 * private node of this library. The library's own calls of strnlen are the
 * C library's too. Compiled without the compiler's built-in string routines
 * and loop patterns, so that the loop stays a loop and does not become a
 * call of the very routine it defines.
 */
#include <stddef.h>

__attribute__((visibility("default"))) size_t qz_own_strnlen(const char *text, size_t n) {
  size_t length = 0;
  while (length < n && text[length] != '\0') ++length;
  return length;
}
__asm__(".symver qz_own_strnlen, strnlen@QZAPI_PRIVATE_0");
