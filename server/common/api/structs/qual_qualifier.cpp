/*
 * Release and deep copy of the qualifier tree of single-form queries and of
 * its operands: relational and arithmetic operations, field/value/arithmetic
 * operands, query operands and qualifier lists.
 */
#include <cstdlib>
#include <cstring>

#include "qzapi_qual.h"
#include "structs/qual_tree.h"
#include "structs/qual_util.h"
#include "structs/union_arms.h"

using qz::qual::FailCopy;
using qz::qual::Zero;

namespace {

/* The arithmetic operations of single-form qualifiers for the tree walks. */
struct ArithTraits {
  using Op = QZArithOpStruct;
  using Operand = QZFieldValueOrArithStruct;
  static bool IsArith(const Operand &o) { return o.tag == QZ_FVA_ARITH; }
  static Op *&Ptr(Operand &o) { return o.u.arithOp; }
  static Op *Ptr(const Operand &o) { return o.u.arithOp; }
  static void ReleaseLeaf(Operand *o) { FreeQZFieldValueOrArithStruct(o, 0); }
  static int CopyLeaf(Operand *d, const Operand *s) { return CopyQZFieldValueOrArithStruct(d, s); }
  static const qz::structs::UnionDescription &Arith() { return qz::structs::kArithUnion; }
  static bool LeftOfNegationKept(const Operand &o) { return !qz::structs::TagOwnsMemory(qz::structs::kOperandUnion, o.tag); }
};

}  // namespace

/* ---- release ---- */

void FreeQZQualifierStruct(QZQualifierStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::qual::ReleaseNode(value, qz::structs::kQualifierUnion);
  qz::FinishRelease(value, freeItself);
}

void FreeQZQualifierList(QZQualifierList *value, QZBoolean freeItself) {
  qz::qual::FreeList(value, freeItself, &QZQualifierList::qualifierList, FreeQZQualifierStruct);
}

void FreeQZRelOpStruct(QZRelOpStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZFieldValueOrArithStruct(&value->operandLeft, 0);
  FreeQZFieldValueOrArithStruct(&value->operandRight, 0);
  qz::FinishRelease(value, freeItself);
}

/* A negation uses only its right operand; the left one is not touched. */
void FreeQZArithOpStruct(QZArithOpStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::qual::ReleaseArithOperands<ArithTraits>(value);
  qz::FinishRelease(value, freeItself);
}

void FreeQZFieldValueOrArithStruct(QZFieldValueOrArithStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::structs::ReleaseTagged(qz::structs::kOperandUnion, value, value->tag);
  qz::FinishRelease(value, freeItself);
}

void FreeQZQueryValueStruct(QZQueryValueStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::ReleasePtr(value->qualifier, FreeQZQualifierStruct);
  qz::FinishRelease(value, freeItself);
}

/* ---- copy ---- */

int CopyQZQualifierStruct(QZQualifierStruct *destination, const QZQualifierStruct *source) {
  if (qz::qual::CopyTrivial(destination, source)) return 0;
  return qz::qual::CopyTree(destination, source, qz::structs::kQualifierUnion);
}

int CopyQZQualifierList(QZQualifierList *destination, const QZQualifierList *source) {
  return qz::qual::CopyList(destination, source, &QZQualifierList::qualifierList,
                            CopyQZQualifierStruct, FreeQZQualifierStruct);
}

int CopyQZRelOpStruct(QZRelOpStruct *destination, const QZRelOpStruct *source) {
  return qz::qual::CopyRelOp(destination, source, CopyQZFieldValueOrArithStruct, FreeQZRelOpStruct);
}

/* The left operand of a negation is copied too, but only when it owns
 * nothing: the release of a negation never touches that operand, so blocks
 * copied into it could never be freed. An owning left operand is left empty
 * in the copy. */
int CopyQZArithOpStruct(QZArithOpStruct *destination, const QZArithOpStruct *source) {
  if (qz::qual::CopyTrivial(destination, source)) return 0;
  return qz::qual::CopyArith<ArithTraits>(destination, source);
}

int CopyQZFieldValueOrArithStruct(QZFieldValueOrArithStruct *destination,
                                  const QZFieldValueOrArithStruct *source) {
  if (qz::qual::CopyTrivial(destination, source)) return 0;
  *destination = *source;
  int rc = qz::structs::CopyTagged(qz::structs::kOperandUnion, destination, source, source->tag);
  return rc == 0 ? 0 : FailCopy(destination, rc, FreeQZFieldValueOrArithStruct);
}

int CopyQZQueryValueStruct(QZQueryValueStruct *destination, const QZQueryValueStruct *source) {
  if (qz::qual::CopyTrivial(destination, source)) return 0;
  *destination = *source;
  int rc = qz::CopyPtr(destination->qualifier, source->qualifier, CopyQZQualifierStruct,
                       FreeQZQualifierStruct);
  return rc == 0 ? 0 : FailCopy(destination, rc, FreeQZQueryValueStruct);
}
