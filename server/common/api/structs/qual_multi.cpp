/*
 * Release and deep copy of the multi-form query structures: field
 * references by source alias, sort lists, the FROM list with its nested and
 * recursive queries, the multi-form qualifier tree and its operands, value-set
 * queries, and the result rows of a multi-form query.
 */
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "qzapi_qual.h"
#include "structs/qual_tree.h"
#include "structs/qual_util.h"
#include "structs/union_arms.h"

using qz::qual::FailCopy;
using qz::qual::Zero;

namespace {

/* The arithmetic operations of multi-form qualifiers for the tree walks. */
struct ArithTraits {
  using Op = QZMultiSchemaArithOpStruct;
  using Operand = QZMultiSchemaFieldValueOrArithStruct;
  static bool IsArith(const Operand &o) { return o.tag == QZ_FVA_ARITH; }
  static Op *&Ptr(Operand &o) { return o.u.arithOp; }
  static Op *Ptr(const Operand &o) { return o.u.arithOp; }
  static void ReleaseLeaf(Operand *o) { FreeQZMultiSchemaFieldValueOrArithStruct(o, 0); }
  static int CopyLeaf(Operand *d, const Operand *s) { return CopyQZMultiSchemaFieldValueOrArithStruct(d, s); }
  static const qz::structs::UnionDescription &Arith() { return qz::structs::kMultiArithUnion; }
  static bool LeftOfNegationKept(const Operand &o) {
    return !qz::structs::TagOwnsMemory(qz::structs::kMultiOperandUnion, o.tag);
  }
};

/* Copies an owned qualifier node of a multi-form query; null stays null. */
int CopyQualPtr(QZMultiSchemaQualifierStruct *&dst, const QZMultiSchemaQualifierStruct *src) {
  return qz::CopyPtr(dst, src, CopyQZMultiSchemaQualifierStruct, FreeQZMultiSchemaQualifierStruct);
}

}  // namespace

/* ---- release ---- */

void FreeQZMultiSchemaFieldIdList(QZMultiSchemaFieldIdList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZMultiSchemaFieldIdList::multiSchemaFieldIdList);
}

void FreeQZMultiSchemaSortList(QZMultiSchemaSortList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZMultiSchemaSortList::multiSchemaSortList);
}

void FreeQZMultiSchemaFieldValueOrArithStruct(QZMultiSchemaFieldValueOrArithStruct *value,
                                              QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::structs::ReleaseTagged(qz::structs::kMultiOperandUnion, value, value->tag);
  if (!freeItself) Zero(value);
  qz::FinishRelease(value, freeItself);
}

void FreeQZMultiSchemaArithOpStruct(QZMultiSchemaArithOpStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::qual::ReleaseArithOperands<ArithTraits>(value);
  if (!freeItself) Zero(value);
  qz::FinishRelease(value, freeItself);
}

void FreeQZMultiSchemaRelOpStruct(QZMultiSchemaRelOpStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZMultiSchemaFieldValueOrArithStruct(&value->operandLeft, 0);
  FreeQZMultiSchemaFieldValueOrArithStruct(&value->operandRight, 0);
  if (!freeItself) Zero(value);
  qz::FinishRelease(value, freeItself);
}

void FreeQZMultiSchemaQualifierStruct(QZMultiSchemaQualifierStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::qual::ReleaseNode(value, qz::structs::kMultiQualifierUnion);
  qz::FinishRelease(value, freeItself);
}

/* A source owns its nested (type 1) or recursive (type 2) query and its join
 * qualifier. */
void FreeQZMultiSchemaQueryFromStruct(QZMultiSchemaQueryFromStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  if (value->type == 1) {
    qz::ReleasePtr(value->u.nestedQuery, FreeQZMultiSchemaNestedQueryStruct);
  } else if (value->type == 2) {
    qz::ReleasePtr(value->u.recursiveQuery, FreeQZMultiSchemaRecursiveQueryStruct);
  }
  qz::ReleasePtr(value->joinQual, FreeQZMultiSchemaQualifierStruct);
  if (!freeItself) Zero(value);
  qz::FinishRelease(value, freeItself);
}

void FreeQZMultiSchemaQueryFromList(QZMultiSchemaQueryFromList *value, QZBoolean freeItself) {
  qz::qual::FreeList(value, freeItself, &QZMultiSchemaQueryFromList::multiSchemaQueryFromList,
                     FreeQZMultiSchemaQueryFromStruct);
}

void FreeQZMultiSchemaNestedQueryStruct(QZMultiSchemaNestedQueryStruct *value,
                                        QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZMultiSchemaQueryFromList(&value->queryFromList, 0);
  FreeQZMultiSchemaFieldIdList(&value->getFieldsList, 0);
  qz::ReleasePtr(value->qualifier, FreeQZMultiSchemaQualifierStruct);
  if (!freeItself) Zero(value);
  qz::FinishRelease(value, freeItself);
}

void FreeQZMultiSchemaRecursiveQueryStruct(QZMultiSchemaRecursiveQueryStruct *value,
                                           QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZMultiSchemaQueryFromList(&value->queryFromList, 0);
  FreeQZMultiSchemaFieldIdList(&value->getFieldsList, 0);
  qz::ReleasePtr(value->startQual, FreeQZMultiSchemaQualifierStruct);
  qz::ReleasePtr(value->recursionQual, FreeQZMultiSchemaQualifierStruct);
  if (!freeItself) Zero(value);
  qz::FinishRelease(value, freeItself);
}

void FreeQZMultiSchemaValueSetQueryStruct(QZMultiSchemaValueSetQueryStruct *value,
                                          QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZMultiSchemaQueryFromList(&value->queryFromList, 0);
  qz::ReleasePtr(value->qualifier, FreeQZMultiSchemaQualifierStruct);
  if (!freeItself) Zero(value);
  qz::FinishRelease(value, freeItself);
}

void FreeQZMultiSchemaFieldValueStruct(QZMultiSchemaFieldValueStruct *value,
                                       QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZValueStruct(&value->value, 0);
  if (!freeItself) Zero(value);
  qz::FinishRelease(value, freeItself);
}

void FreeQZMultiSchemaFieldValueList(QZMultiSchemaFieldValueList *value, QZBoolean freeItself) {
  qz::qual::FreeList(value, freeItself, &QZMultiSchemaFieldValueList::multiSchemaFieldValueList,
                     FreeQZMultiSchemaFieldValueStruct);
}

void FreeQZMultiSchemaFieldValueListList(QZMultiSchemaFieldValueListList *value,
                                         QZBoolean freeItself) {
  qz::qual::FreeList(value, freeItself,
                     &QZMultiSchemaFieldValueListList::multiSchemaFieldValueListList,
                     FreeQZMultiSchemaFieldValueList);
}

/* ---- copy ---- */

int CopyQZMultiSchemaFieldIdList(QZMultiSchemaFieldIdList *destination,
                                 const QZMultiSchemaFieldIdList *source) {
  if (destination == nullptr) return 0;
  Zero(destination);
  if (source == nullptr) return 0;
  return qz::CopyFlatArray(destination->numItems, destination->multiSchemaFieldIdList,
                           source->numItems, source->multiSchemaFieldIdList, true);
}

/* A count that is 0 or negative when read as a signed number copies
 * nothing. */
int CopyQZMultiSchemaSortList(QZMultiSchemaSortList *destination,
                              const QZMultiSchemaSortList *source) {
  if (destination == nullptr) return 0;
  Zero(destination);
  if (source == nullptr || static_cast<std::int32_t>(source->numItems) <= 0) return 0;
  return qz::CopyFlatArray(destination->numItems, destination->multiSchemaSortList,
                           source->numItems, source->multiSchemaSortList, true);
}

int CopyQZMultiSchemaFieldValueOrArithStruct(QZMultiSchemaFieldValueOrArithStruct *destination,
                                             const QZMultiSchemaFieldValueOrArithStruct *source) {
  if (destination == nullptr) return 0;
  Zero(destination);
  if (source == nullptr) return 0;
  *destination = *source;
  int rc = qz::structs::CopyTagged(qz::structs::kMultiOperandUnion, destination, source, source->tag);
  return rc == 0 ? 0 : FailCopy(destination, rc, FreeQZMultiSchemaFieldValueOrArithStruct);
}

/* The unused left side of a negation is copied only when it owns nothing
 * (its release never frees it). */
int CopyQZMultiSchemaArithOpStruct(QZMultiSchemaArithOpStruct *destination,
                                   const QZMultiSchemaArithOpStruct *source) {
  if (qz::qual::CopyTrivial(destination, source)) return 0;
  return qz::qual::CopyArith<ArithTraits>(destination, source);
}

int CopyQZMultiSchemaRelOpStruct(QZMultiSchemaRelOpStruct *destination,
                                 const QZMultiSchemaRelOpStruct *source) {
  return qz::qual::CopyRelOp(destination, source, CopyQZMultiSchemaFieldValueOrArithStruct,
                             FreeQZMultiSchemaRelOpStruct);
}

int CopyQZMultiSchemaQualifierStruct(QZMultiSchemaQualifierStruct *destination,
                                     const QZMultiSchemaQualifierStruct *source) {
  if (destination == nullptr) return 0;
  Zero(destination);
  if (source == nullptr) return 0;
  return qz::qual::CopyTree(destination, source, qz::structs::kMultiQualifierUnion);
}

/* Form sources carry their name inline; nested and recursive queries and the
 * join qualifier are copied into new blocks. */
int CopyQZMultiSchemaQueryFromStruct(QZMultiSchemaQueryFromStruct *destination,
                                     const QZMultiSchemaQueryFromStruct *source) {
  if (destination == nullptr) return 0;
  Zero(destination);
  if (source == nullptr) return 0;
  *destination = *source;
  QZMultiSchemaQueryFromStruct &d = *destination;
  const QZMultiSchemaQueryFromStruct &s = *source;
  d.joinQual = nullptr;
  int rc = 0;
  if (s.type == 1) {
    rc = qz::CopyPtr(d.u.nestedQuery, s.u.nestedQuery, CopyQZMultiSchemaNestedQueryStruct,
                     FreeQZMultiSchemaNestedQueryStruct);
  } else if (s.type == 2) {
    rc = qz::CopyPtr(d.u.recursiveQuery, s.u.recursiveQuery, CopyQZMultiSchemaRecursiveQueryStruct,
                     FreeQZMultiSchemaRecursiveQueryStruct);
  }
  if (rc == 0) rc = CopyQualPtr(d.joinQual, s.joinQual);
  return rc == 0 ? 0 : FailCopy(destination, rc, FreeQZMultiSchemaQueryFromStruct);
}

int CopyQZMultiSchemaQueryFromList(QZMultiSchemaQueryFromList *destination,
                                   const QZMultiSchemaQueryFromList *source) {
  if (destination == nullptr) return 0;
  Zero(destination);
  if (source == nullptr) return 0;
  return qz::CopyArray(destination->numItems, destination->multiSchemaQueryFromList,
                       source->numItems, source->multiSchemaQueryFromList,
                       CopyQZMultiSchemaQueryFromStruct, FreeQZMultiSchemaQueryFromStruct);
}

int CopyQZMultiSchemaNestedQueryStruct(QZMultiSchemaNestedQueryStruct *destination,
                                       const QZMultiSchemaNestedQueryStruct *source) {
  if (destination == nullptr) return 0;
  Zero(destination);
  if (source == nullptr) return 0;
  int rc = CopyQZMultiSchemaQueryFromList(&destination->queryFromList, &source->queryFromList);
  if (rc == 0) rc = CopyQZMultiSchemaFieldIdList(&destination->getFieldsList, &source->getFieldsList);
  if (rc == 0) rc = CopyQualPtr(destination->qualifier, source->qualifier);
  return rc == 0 ? 0 : FailCopy(destination, rc, FreeQZMultiSchemaNestedQueryStruct);
}

int CopyQZMultiSchemaRecursiveQueryStruct(QZMultiSchemaRecursiveQueryStruct *destination,
                                          const QZMultiSchemaRecursiveQueryStruct *source) {
  if (destination == nullptr) return 0;
  Zero(destination);
  if (source == nullptr) return 0;
  std::memcpy(destination->recursiveSchemaAlias, source->recursiveSchemaAlias,
              sizeof(destination->recursiveSchemaAlias));
  destination->levelsToRetrieve = source->levelsToRetrieve;
  int rc = CopyQZMultiSchemaQueryFromList(&destination->queryFromList, &source->queryFromList);
  if (rc == 0) rc = CopyQZMultiSchemaFieldIdList(&destination->getFieldsList, &source->getFieldsList);
  if (rc == 0) rc = CopyQualPtr(destination->startQual, source->startQual);
  if (rc == 0) rc = CopyQualPtr(destination->recursionQual, source->recursionQual);
  return rc == 0 ? 0 : FailCopy(destination, rc, FreeQZMultiSchemaRecursiveQueryStruct);
}

int CopyQZMultiSchemaValueSetQueryStruct(QZMultiSchemaValueSetQueryStruct *destination,
                                         const QZMultiSchemaValueSetQueryStruct *source) {
  if (destination == nullptr) return 0;
  Zero(destination);
  if (source == nullptr) return 0;
  int rc = CopyQZMultiSchemaQueryFromList(&destination->queryFromList, &source->queryFromList);
  if (rc == 0) rc = CopyQualPtr(destination->qualifier, source->qualifier);
  if (rc != 0) return FailCopy(destination, rc, FreeQZMultiSchemaValueSetQueryStruct);
  destination->fieldId = source->fieldId;
  return 0;
}

int CopyQZMultiSchemaFieldValueStruct(QZMultiSchemaFieldValueStruct *destination,
                                      const QZMultiSchemaFieldValueStruct *source) {
  if (destination == nullptr) return 0;
  Zero(destination);
  if (source == nullptr) return 0;
  destination->fieldId = source->fieldId;
  int rc = CopyQZValueStruct(&destination->value, &source->value);
  return rc == 0 ? 0 : FailCopy(destination, rc, FreeQZMultiSchemaFieldValueStruct);
}

int CopyQZMultiSchemaFieldValueList(QZMultiSchemaFieldValueList *destination,
                                    const QZMultiSchemaFieldValueList *source) {
  return qz::qual::CopyList(destination, source,
                            &QZMultiSchemaFieldValueList::multiSchemaFieldValueList,
                            CopyQZMultiSchemaFieldValueStruct, FreeQZMultiSchemaFieldValueStruct);
}

int CopyQZMultiSchemaFieldValueListList(QZMultiSchemaFieldValueListList *destination,
                                        const QZMultiSchemaFieldValueListList *source) {
  return qz::qual::CopyList(destination, source,
                            &QZMultiSchemaFieldValueListList::multiSchemaFieldValueListList,
                            CopyQZMultiSchemaFieldValueList, FreeQZMultiSchemaFieldValueList);
}
