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

/* ---- operands and operations of single-form and multi-form qualifiers ---- */

/* Releases the operand members both operand kinds have (value, arithmetic,
 * value set). Returns false, touching nothing, for any other tag. */
template <class Operand, class ArithOp>
bool ReleaseCommonOperand(Operand *value, void (*freeArith)(ArithOp *, QZBoolean)) {
  switch (value->tag) {
    case QZ_FVA_VALUE:
      FreeQZValueStruct(&value->u.value, 0);
      return true;
    case QZ_FVA_ARITH:
      ReleasePtr(value->u.arithOp, freeArith);
      return true;
    case QZ_FVA_VALUE_SET:
      FreeQZValueList(&value->u.valueSet, 0);
      return true;
    default:
      return false;
  }
}

/* Copies the operand members both operand kinds have into `d`, a byte copy
 * of `s`; the result goes to *rc. Returns false, touching nothing, for any
 * other tag. */
template <class Operand, class ArithOp>
bool CopyCommonOperand(Operand &d, const Operand &s, int (*copyArith)(ArithOp *, const ArithOp *),
                       void (*freeArith)(ArithOp *, QZBoolean), int *rc) {
  switch (s.tag) {
    case QZ_FVA_VALUE:
      Zero(&d.u.value);
      *rc = CopyQZValueStruct(&d.u.value, &s.u.value);
      return true;
    case QZ_FVA_ARITH:
      *rc = CopyPtr(d.u.arithOp, s.u.arithOp, copyArith, freeArith);
      return true;
    case QZ_FVA_VALUE_SET:
      Zero(&d.u.valueSet);
      *rc = CopyQZValueList(&d.u.valueSet, &s.u.valueSet);
      return true;
    default:
      return false;
  }
}

/* Copies a relational operation (`leftOfNegationKept` null) or an arithmetic
 * one into a zeroed destination. The left operand of a negation is unused
 * and never released, so it is copied only when `leftOfNegationKept` says it
 * owns nothing; otherwise it stays empty. On failure the destination is
 * released and zeroed. */
template <class Op, class Operand>
int CopyOperation(Op *dst, const Op *src, int (*copyOperand)(Operand *, const Operand *),
                  bool (*leftOfNegationKept)(const typename std::remove_cv<Operand>::type &),
                  void (*freeOp)(Op *, QZBoolean)) {
  if (CopyTrivial(dst, src)) return 0;
  Zero(dst);
  dst->operation = src->operation;
  int rc = 0;
  if (leftOfNegationKept == nullptr || src->operation != QZ_ARITH_OP_NEGATE) {
    rc = copyOperand(&dst->operandLeft, &src->operandLeft);
  } else if (leftOfNegationKept(src->operandLeft)) {
    dst->operandLeft = src->operandLeft;
  }
  if (rc == 0) rc = copyOperand(&dst->operandRight, &src->operandRight);
  return rc == 0 ? 0 : FailCopy(dst, rc, freeOp);
}

}  // namespace qual
}  // namespace qz

#endif
