/*
 * Allocation helpers shared by the sample builders and tests of the
 * structure services. Everything is allocated with the C allocator, like the
 * blocks the library hands out, so the library's release routines free the
 * samples; fixed-size names are filled with a terminator always written.
 */
#ifndef QZ_TESTS_STRUCTS_SAMPLE_ALLOC_H
#define QZ_TESTS_STRUCTS_SAMPLE_ALLOC_H

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace qzt {

/* A copy of a text (null stays null). */
inline char *Dup(const char *text) {
  if (text == nullptr) return nullptr;
  const std::size_t n = std::strlen(text) + 1;
  char *copy = static_cast<char *>(std::malloc(n));
  std::memcpy(copy, text, n);
  return copy;
}

/* A copy of `n` bytes (a block of one byte when `n` is 0). */
inline unsigned char *DupBytes(const void *bytes, std::size_t n) {
  auto *copy = static_cast<unsigned char *>(std::malloc(n == 0 ? 1 : n));
  if (n != 0) std::memcpy(copy, bytes, n);
  return copy;
}

/* `n` zeroed elements (a block of one element when `n` is 0). */
template <class T>
T *New(std::size_t n = 1) {
  return static_cast<T *>(std::calloc(n == 0 ? 1 : n, sizeof(T)));
}

/* A value with every byte 0. */
template <class T>
T Zeroed() {
  T v;
  std::memset(static_cast<void *>(&v), 0, sizeof v);
  return v;
}

/* A value with every byte 0xA5, as a destination that was never set. */
template <class T>
T Garbage() {
  T v;
  std::memset(static_cast<void *>(&v), 0xA5, sizeof v);
  return v;
}

/* Fills a fixed-size name, cutting a text that does not fit. */
inline void SetName(char *dst, std::size_t size, const char *text) {
  std::size_t n = std::strlen(text);
  if (n >= size) n = size - 1;
  std::memcpy(dst, text, n);
  dst[n] = '\0';
}
template <std::size_t N>
void SetName(char (&dst)[N], const char *text) {
  SetName(dst, N, text);
}
template <std::size_t N>
void SetName(char (&dst)[N], const std::string &text) {
  SetName(dst, N, text.c_str());
}

/* A counted list's array from a vector of elements (null when empty). */
template <class E>
E *Array(const std::vector<E> &items) {
  if (items.empty()) return nullptr;
  E *block = static_cast<E *>(std::malloc(items.size() * sizeof(E)));
  std::memcpy(static_cast<void *>(block), items.data(), items.size() * sizeof(E));
  return block;
}

}  // namespace qzt

#endif
