/*
 * Building blocks of the release (FreeQZ*) and deep-copy (CopyQZ*) routines.
 *
 * Counted lists, owned texts and owned pointed-to structures follow the same
 * few rules everywhere; these templates hold those rules once so that each
 * FreeQZ<Type>/CopyQZ<Type> only names its members.
 *
 * Copy convention: a copy routine first copies its source byte for byte, then
 * empties every owned member of the destination (DetachOwned), and only then
 * allocates the copies one by one. The destination is therefore releasable at
 * every step; on failure the routine releases what it built with its own
 * release routine (freeItself false) and returns the error.
 */
#ifndef QZ_STRUCTS_STRUCT_UTIL_H
#define QZ_STRUCTS_STRUCT_UTIL_H

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"

namespace qz {

/* Result of the copy family when memory runs out. */
constexpr int kCopyNoMemory = QZ_MSG_ALLOCATION_FAILED;

/* ---- release ---- */

/* Frees an owned text and nulls the pointer. */
inline void FreeText(char *&text) {
  std::free(text);
  text = nullptr;
}

/* Frees a block and nulls the pointer. */
template <class T>
inline void FreeBlock(T *&block) {
  std::free(block);
  block = nullptr;
}

/* Releases a counted list: each element (when `freeElem` is given) with
 * freeItself false, then the array; leaves the list empty. */
template <class Count, class E>
void ReleaseArray(Count &numItems, E *&items, void (*freeElem)(E *, unsigned char) = nullptr) {
  if (items != nullptr) {
    if (freeElem != nullptr) {
      for (Count i = 0; i < numItems; ++i) freeElem(&items[i], 0);
    }
    std::free(items);
  }
  items = nullptr;
  numItems = 0;
}

/* Releases a list of pointers: each non-null element whole (contents and
 * block, or only the block when `freeElem` is null), then the array. */
template <class Count, class E>
void ReleasePtrArray(Count &numItems, E **&items, void (*freeElem)(E *, unsigned char) = nullptr) {
  if (items != nullptr) {
    for (Count i = 0; i < numItems; ++i) {
      if (items[i] == nullptr) continue;
      if (freeElem != nullptr) {
        freeElem(items[i], 1);
      } else {
        std::free(items[i]);
      }
    }
    std::free(items);
  }
  items = nullptr;
  numItems = 0;
}

/* Releases an owned pointed-to structure whole and nulls the pointer. */
template <class T>
void ReleasePtr(T *&ptr, void (*freeFn)(T *, unsigned char)) {
  if (ptr != nullptr) freeFn(ptr, 1);
  ptr = nullptr;
}

/* Ends a release routine: frees the structure's own block when asked. */
template <class T>
inline void FinishRelease(T *value, unsigned char freeItself) {
  if (freeItself) std::free(value);
}

/* Releases a counted list structure (`items` names its array): each element
 * with `freeElem` (when given), then the array; then the structure's own
 * block when asked. A null list does nothing. */
template <class L, class E>
void FreeList(L *value, unsigned char freeItself, E *L::*items,
              void (*freeElem)(typename std::remove_cv<E>::type *, unsigned char) = nullptr) {
  if (value == nullptr) return;
  ReleaseArray(value->numItems, value->*items, freeElem);
  FinishRelease(value, freeItself);
}

/* ---- copy ---- */

/* Zeroes a structure the caller owns (the empty state of every type). */
template <class T>
inline void Zero(T *value) {
  std::memset(static_cast<void *>(value), 0, sizeof *value);
}

/* Start of a copy: a null destination does nothing, a null source gives a
 * zeroed destination. Returns true when the copy has nothing more to do. */
template <class T>
inline bool CopyTrivial(T *dst, const T *src) {
  if (dst == nullptr) return true;
  if (src == nullptr) {
    Zero(dst);
    return true;
  }
  return false;
}

/* Copies an owned text; a null source gives a null copy. */
inline int CopyText(char *&dst, const char *src) {
  dst = nullptr;
  if (src == nullptr) return 0;
  dst = Strdup(src);
  return dst == nullptr ? kCopyNoMemory : 0;
}

/* The array block of a list copy: room for `capacity` elements when that is
 * above `count` (spare elements zeroed), else for `count`; zero-filled when
 * asked. Null when the size overflows or memory runs out. */
template <class E>
E *AllocListArray(std::size_t count, std::size_t capacity, bool zeroFill) {
  std::size_t cap = capacity > count ? capacity : count;
  if (cap > SIZE_MAX / sizeof(E)) return nullptr;
  return static_cast<E *>(zeroFill || cap > count ? Calloc(cap, sizeof(E)) : Malloc(cap * sizeof(E)));
}

/* Room for a count rounded up to the next multiple of `roundTo` strictly
 * above it (0: no rounding, the capacity is 0). Computed in 64 bits, since
 * near 2^32 the rounded count overflows 32; false when it does not fit. */
inline bool RoundedCapacity(std::uint64_t count, std::uint64_t roundTo, std::size_t *capacity) {
  *capacity = 0;
  if (roundTo == 0 || count == 0) return true;
  std::uint64_t rounded = count / roundTo * roundTo + roundTo;
  if (rounded > SIZE_MAX) return false;
  *capacity = static_cast<std::size_t>(rounded);
  return true;
}

/* Copies a flat array (elements own nothing). `capacity` elements are
 * allocated when it is above `count` (spare elements are zeroed). */
template <class Count, class E>
int CopyFlatArray(Count &dstN, E *&dst, Count srcN, const E *src, bool zeroFill = false,
                  std::size_t capacity = 0) {
  dst = nullptr;
  dstN = 0;
  if (srcN == 0 || src == nullptr) return 0;
  std::size_t n = static_cast<std::size_t>(srcN);
  E *block = AllocListArray<E>(n, capacity, zeroFill);
  if (block == nullptr) return kCopyNoMemory;
  std::memcpy(static_cast<void *>(block), src, n * sizeof(E));
  dst = block;
  dstN = srcN;
  return 0;
}

/* Copies a counted list whose elements own something, element by element.
 * On failure the elements built so far (the failed one included, which its
 * routine left releasable) are released and the list left empty.
 * `capacity` elements are allocated when it is above `count` (spare elements
 * are zeroed). The block is zeroed first unless `zeroFill` is false, which
 * a routine that writes its whole element before anything can fail allows. */
template <class Count, class E>
int CopyArray(Count &dstN, E *&dst, Count srcN, const E *src, int (*copyElem)(E *, const E *),
              void (*freeElem)(E *, unsigned char), std::size_t capacity = 0,
              bool zeroFill = true) {
  dst = nullptr;
  dstN = 0;
  if (srcN == 0 || src == nullptr) return 0;
  std::size_t n = static_cast<std::size_t>(srcN);
  E *block = AllocListArray<E>(n, capacity, zeroFill);
  if (block == nullptr) return kCopyNoMemory;
  for (std::size_t i = 0; i < n; ++i) {
    int rc = copyElem(&block[i], &src[i]);
    if (rc != 0) {
      for (std::size_t j = 0; j <= i; ++j) freeElem(&block[j], 0);
      std::free(block);
      return rc;
    }
  }
  dst = block;
  dstN = srcN;
  return 0;
}

/* Copies a counted list structure whose elements own nothing. A null
 * destination does nothing, a null source gives the empty list; the
 * destination is zeroed first. With `roundTo`, room is made for the count
 * rounded up to the next multiple of it strictly above (spare elements
 * zeroed), so that the copy can grow in place. */
template <class L, class E>
int CopyPlainList(L *dst, const L *src, E *L::*items, bool zeroFill, std::uint64_t roundTo = 0) {
  if (CopyTrivial(dst, src)) return 0;
  Zero(dst);
  std::size_t capacity = 0;
  if (src->*items != nullptr && !RoundedCapacity(src->numItems, roundTo, &capacity)) return kCopyNoMemory;
  return CopyFlatArray(dst->numItems, dst->*items, src->numItems, src->*items, zeroFill, capacity);
}

/* Copies a counted list structure element by element. A null destination
 * does nothing, a null source gives the empty list; the destination is
 * zeroed first. `roundTo` as for CopyPlainList. */
template <class L, class E>
int CopyList(L *dst, const L *src, E *L::*items, int (*copyElem)(E *, const E *),
             void (*freeElem)(E *, unsigned char), std::uint64_t roundTo = 0) {
  if (CopyTrivial(dst, src)) return 0;
  Zero(dst);
  std::size_t capacity = 0;
  if (src->*items != nullptr && !RoundedCapacity(src->numItems, roundTo, &capacity)) return kCopyNoMemory;
  return CopyArray(dst->numItems, dst->*items, src->numItems, src->*items, copyElem, freeElem, capacity);
}

/* Copies an owned pointed-to structure into a new block; a null source gives
 * a null copy. On failure nothing is left allocated. */
template <class T>
int CopyPtr(T *&dst, const T *src, int (*copyFn)(T *, const T *), void (*freeFn)(T *, unsigned char)) {
  dst = nullptr;
  if (src == nullptr) return 0;
  T *block = static_cast<T *>(Calloc(1, sizeof(T)));
  if (block == nullptr) return kCopyNoMemory;
  int rc = copyFn(block, src);
  if (rc != 0) {
    freeFn(block, 1);
    return rc;
  }
  dst = block;
  return 0;
}

/* Copies a list of pointers: null elements stay null, others are copied whole
 * (or as plain blocks of `plainSize` bytes when `copyFn` is null). */
template <class Count, class E>
int CopyPtrArray(Count &dstN, E **&dst, Count srcN, E *const *src, int (*copyFn)(E *, const E *),
                 void (*freeFn)(E *, unsigned char), std::size_t plainSize = sizeof(E)) {
  dst = nullptr;
  dstN = 0;
  if (srcN == 0 || src == nullptr) return 0;
  std::size_t n = static_cast<std::size_t>(srcN);
  if (n > SIZE_MAX / sizeof(E *)) return kCopyNoMemory;
  E **block = static_cast<E **>(Calloc(n, sizeof(E *)));
  if (block == nullptr) return kCopyNoMemory;
  int rc = 0;
  for (std::size_t i = 0; i < n && rc == 0; ++i) {
    if (src[i] == nullptr) continue;
    if (copyFn != nullptr) {
      rc = CopyPtr(block[i], src[i], copyFn, freeFn);
    } else {
      block[i] = static_cast<E *>(MemDup(src[i], plainSize));
      if (block[i] == nullptr) rc = kCopyNoMemory;
    }
  }
  if (rc != 0) {
    Count all = srcN;
    ReleasePtrArray(all, block, copyFn != nullptr ? freeFn : nullptr);
    return rc;
  }
  dst = block;
  dstN = srcN;
  return 0;
}

}  // namespace qz

#endif
