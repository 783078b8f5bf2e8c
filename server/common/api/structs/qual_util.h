/*
 * Small helpers shared by the release and copy routines of the qualifier,
 * assignment and workflow-action types (the qual_*.cpp files).
 */
#ifndef QZ_STRUCTS_QUAL_UTIL_H
#define QZ_STRUCTS_QUAL_UTIL_H

#include <cstring>

#include "qzapi_qual.h"
#include "structs/struct_util.h"

static_assert(qz::kCopyNoMemory == QZ_COPY_NO_MEMORY, "copy failure codes differ");

namespace qz {
namespace qual {

template <class T>
inline void Zero(T *value) {
  std::memset(static_cast<void *>(value), 0, sizeof(*value));
}

/* Empties a fixed-size text. */
template <std::size_t N>
inline void EmptyName(char (&name)[N]) {
  name[0] = '\0';
}

/* Ends a failed copy: releases what the destination holds so far (its
 * not-yet-copied owned members are null or empty, never the source's), then
 * leaves it zeroed. Returns the failure. */
template <class T>
inline int FailCopy(T *dst, int rc, void (*freeFn)(T *, QZBoolean)) {
  freeFn(dst, 0);
  Zero(dst);
  return rc;
}

/* Start of every copy: a null destination does nothing, a null source gives
 * a zeroed destination. Returns true when the copy has nothing more to do. */
template <class T>
inline bool CopyTrivial(T *dst, const T *src) {
  if (dst == nullptr) return true;
  if (src == nullptr) {
    Zero(dst);
    return true;
  }
  return false;
}

/* A counted list copied element by element with the element's routines. */
template <class L, class E>
inline int CopyList(L *dst, const L *src, E *L::*member, int (*copyElem)(E *, const E *),
                    void (*freeElem)(E *, QZBoolean)) {
  if (CopyTrivial(dst, src)) return 0;
  return CopyArray(dst->numItems, dst->*member, src->numItems, src->*member, copyElem, freeElem);
}

/* A counted list released element by element, then its array. */
template <class L, class E>
inline void FreeList(L *value, QZBoolean freeItself, E *L::*member,
                     void (*freeElem)(E *, QZBoolean)) {
  if (value == nullptr) return;
  ReleaseArray(value->numItems, value->*member, freeElem);
  FinishRelease(value, freeItself);
}

}  // namespace qual
}  // namespace qz

#endif
