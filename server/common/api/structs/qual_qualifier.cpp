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

using qz::qual::FailCopy;
using qz::qual::Zero;

namespace {

/* The currency-part member selected by an operand's tag, or null when the
 * tag selects none. */
QZCurrencyPartStruct **CurrencyPart(QZFieldValueOrArithStruct *v) {
  switch (v->tag) {
    case QZ_FVA_CURRENCY_FIELD:
      return &v->u.currencyField;
    case QZ_FVA_CURRENCY_FIELD_TRAN:
      return &v->u.currencyFieldTran;
    case QZ_FVA_CURRENCY_FIELD_DB:
      return &v->u.currencyFieldDB;
    case QZ_FVA_CURRENCY_FIELD_CURRENT:
      return &v->u.currencyFieldCurrent;
    default:
      return nullptr;
  }
}

/* True when an operand's tag selects a member that owns nothing, so that a
 * byte copy of it is a complete copy. */
bool OperandOwnsNothing(const QZFieldValueOrArithStruct &v) {
  switch (v.tag) {
    case QZ_FVA_VALUE:
    case QZ_FVA_ARITH:
    case QZ_FVA_VALUE_SET:
    case QZ_FVA_CURRENCY_FIELD:
    case QZ_FVA_QUERY:
    case QZ_FVA_CURRENCY_FIELD_TRAN:
    case QZ_FVA_CURRENCY_FIELD_DB:
    case QZ_FVA_CURRENCY_FIELD_CURRENT:
      return false;
    default:
      return true;
  }
}

/* The arithmetic operations of single-form qualifiers for the tree walks. */
struct ArithTraits {
  using Op = QZArithOpStruct;
  using Operand = QZFieldValueOrArithStruct;
  static bool IsArith(const Operand &o) { return o.tag == QZ_FVA_ARITH; }
  static Op *&Ptr(Operand &o) { return o.u.arithOp; }
  static Op *Ptr(const Operand &o) { return o.u.arithOp; }
  static void ReleaseLeaf(Operand *o) { FreeQZFieldValueOrArithStruct(o, 0); }
  static int CopyLeaf(Operand *d, const Operand *s) { return CopyQZFieldValueOrArithStruct(d, s); }
  static bool LeftOfNegationKept(const Operand &o) { return OperandOwnsNothing(o); }
};

}  // namespace

/* ---- release ---- */

void FreeQZQualifierStruct(QZQualifierStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::qual::ReleaseNode(value, FreeQZRelOpStruct);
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
  if (!qz::qual::ReleaseCommonOperand(value, FreeQZArithOpStruct)) {
    if (value->tag == QZ_FVA_QUERY) {
      qz::ReleasePtr(value->u.queryValue, FreeQZQueryValueStruct);
    } else if (QZCurrencyPartStruct **part = CurrencyPart(value)) {
      qz::FreeBlock(*part);
    }
  }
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
  return qz::qual::CopyTree(destination, source, CopyQZRelOpStruct, FreeQZRelOpStruct);
}

int CopyQZQualifierList(QZQualifierList *destination, const QZQualifierList *source) {
  return qz::qual::CopyList(destination, source, &QZQualifierList::qualifierList,
                            CopyQZQualifierStruct, FreeQZQualifierStruct);
}

int CopyQZRelOpStruct(QZRelOpStruct *destination, const QZRelOpStruct *source) {
  return qz::qual::CopyOperation(destination, source, CopyQZFieldValueOrArithStruct, nullptr,
                                 FreeQZRelOpStruct);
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
  QZFieldValueOrArithStruct &d = *destination;
  const QZFieldValueOrArithStruct &s = *source;
  int rc = 0;
  if (!qz::qual::CopyCommonOperand(d, s, CopyQZArithOpStruct, FreeQZArithOpStruct, &rc)) {
    if (s.tag == QZ_FVA_QUERY) {
      rc = qz::CopyPtr(d.u.queryValue, s.u.queryValue, CopyQZQueryValueStruct, FreeQZQueryValueStruct);
    } else if (QZCurrencyPartStruct **part = CurrencyPart(&d)) {
      const QZCurrencyPartStruct *from = *part; /* still the source's block */
      rc = qz::qual::CopyBlock(*part, from);
    } /* every other tag: the union as copied */
  }
  return rc == 0 ? 0 : FailCopy(destination, rc, FreeQZFieldValueOrArithStruct);
}

int CopyQZQueryValueStruct(QZQueryValueStruct *destination, const QZQueryValueStruct *source) {
  if (qz::qual::CopyTrivial(destination, source)) return 0;
  *destination = *source;
  int rc = qz::CopyPtr(destination->qualifier, source->qualifier, CopyQZQualifierStruct,
                       FreeQZQualifierStruct);
  return rc == 0 ? 0 : FailCopy(destination, rc, FreeQZQueryValueStruct);
}
