/*
 * Small helpers shared by the release and copy routines of the qualifier,
 * assignment and workflow-action types (the qual_*.cpp files).
 */
#ifndef QZ_STRUCTS_QUAL_UTIL_H
#define QZ_STRUCTS_QUAL_UTIL_H

#include <cstring>
#include <type_traits>

#include "qzapi_qual.h"
#include "structs/struct_util.h"

static_assert(qz::kCopyNoMemory == QZ_COPY_NO_MEMORY, "copy failure codes differ");

namespace qz {
namespace qual {

using qz::CopyList;
using qz::CopyTrivial;
using qz::FreeList;
using qz::Zero;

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

/* Copies a structure whose one owned member is the text `text`: the plain
 * members byte for byte, then the text. */
template <class T>
int CopyWithText(T *dst, const T *src, char *T::*text, void (*freeFn)(T *, QZBoolean)) {
  if (CopyTrivial(dst, src)) return 0;
  *dst = *src;
  int rc = CopyText(dst->*text, src->*text);
  return rc == 0 ? 0 : FailCopy(dst, rc, freeFn);
}

/* Service actions of active links and of filters: the same two field
 * mappings under two type names. */
template <class T>
void ReleaseSvcAction(T *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZFieldAssignList(&value->inputFieldMapping, 0);
  FreeQZFieldAssignList(&value->outputFieldMapping, 0);
  if (!freeItself) Zero(value);
  FinishRelease(value, freeItself);
}

template <class T>
int CopySvcAction(T *dst, const T *src, void (*freeFn)(T *, QZBoolean)) {
  if (CopyTrivial(dst, src)) return 0;
  *dst = *src;
  Zero(&dst->outputFieldMapping);
  int rc = CopyQZFieldAssignList(&dst->inputFieldMapping, &src->inputFieldMapping);
  if (rc == 0) rc = CopyQZFieldAssignList(&dst->outputFieldMapping, &src->outputFieldMapping);
  return rc == 0 ? 0 : FailCopy(dst, rc, freeFn);
}

/* Copies a pointed-to block that owns nothing (a currency part); null stays
 * null. */
template <class T>
inline int CopyBlock(T *&dst, const T *src) {
  dst = nullptr;
  if (src == nullptr) return 0;
  dst = static_cast<T *>(MemDup(src, sizeof(T)));
  return dst == nullptr ? kCopyNoMemory : 0;
}

/* ---- relational operations of single-form and multi-form qualifiers ---- */

/* Copies a relational operation into a zeroed destination: both operands.
 * On failure the destination is released and zeroed. */
template <class Op, class Operand>
int CopyRelOp(Op *dst, const Op *src, int (*copyOperand)(Operand *, const Operand *),
              void (*freeOp)(Op *, QZBoolean)) {
  if (CopyTrivial(dst, src)) return 0;
  Zero(dst);
  dst->operation = src->operation;
  int rc = copyOperand(&dst->operandLeft, &src->operandLeft);
  if (rc == 0) rc = copyOperand(&dst->operandRight, &src->operandRight);
  return rc == 0 ? 0 : FailCopy(dst, rc, freeOp);
}

}  // namespace qual
}  // namespace qz

#endif
