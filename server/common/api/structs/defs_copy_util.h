/*
 * Shared pieces of the deep copies of the definition-object types: the null
 * argument rules and the counted-list copies, on top of struct_util.h.
 */
#ifndef QZ_STRUCTS_DEFS_COPY_UTIL_H
#define QZ_STRUCTS_DEFS_COPY_UTIL_H

#include <cstring>

#include "qzapi_defs.h"
#include "structs/struct_util.h"

namespace qz {
namespace defs {

using qz::Zero;

/* Copies a counted list whose elements own nothing. A null destination does
 * nothing; a null source gives the empty list. Runs out of memory: 300 and
 * the destination left empty. */
template <class List, class E>
int CopyPlainList(List *dst, const List *src, E *List::*items, bool zeroFill) {
  if (dst == nullptr) return 0;
  Zero(dst);
  if (src == nullptr) return 0;
  return CopyFlatArray(dst->numItems, dst->*items, src->numItems, src->*items, zeroFill);
}

/* Copies a counted list whose elements own something, element by element;
 * on failure the list is left empty and the failure returned. With
 * `roundToTens` the array has room for the count rounded up to the next
 * multiple of ten strictly above it, the spare elements zeroed. */
template <class List, class E>
int CopyOwningList(List *dst, const List *src, E *List::*items, int (*copyElem)(E *, const E *),
                   void (*freeElem)(E *, unsigned char), bool roundToTens = false) {
  if (dst == nullptr) return 0;
  Zero(dst);
  if (src == nullptr || src->numItems == 0 || src->*items == nullptr) return 0;
  std::size_t cap = 0;
  if (roundToTens) {
    std::size_t n = static_cast<std::size_t>(src->numItems);
    cap = n / 10 * 10 + 10;
    if (cap < n) return kCopyNoMemory;
  }
  return CopyArray(dst->numItems, dst->*items, src->numItems, src->*items, copyElem, freeElem, cap);
}

}  // namespace defs
}  // namespace qz

#endif
