/*
 * Release and deep copy of assignments: the value given to a field by a
 * set-fields or push-fields action (constants, fields of other entries,
 * process output, arithmetic, functions, DDE, SQL, filter API calls), and
 * the field/assignment pairs of the actions.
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

/* Arithmetic assignments for the tree walks. */
struct ArithTraits {
  using Op = QZArithOpAssignStruct;
  using Operand = QZAssignStruct;
  static bool IsArith(const Operand &o) { return o.assignType == QZ_ASSIGN_TYPE_ARITH; }
  static Op *&Ptr(Operand &o) { return o.u.arithOp; }
  static Op *Ptr(const Operand &o) { return o.u.arithOp; }
  static void ReleaseLeaf(Operand *o) { FreeQZAssignStruct(o, 0); }
  static int CopyLeaf(Operand *d, const Operand *s) { return CopyQZAssignStruct(d, s); }
  static const qz::structs::UnionDescription &Arith() { return qz::structs::kAssignArithUnion; }
  static bool LeftOfNegationKept(const Operand &o) {
    return !qz::structs::TagOwnsMemory(qz::structs::kAssignUnion, o.assignType);
  }
};

/* The field-source tags whose detail is an owned currency part: the current
 * value's, and the transaction's, database's and screen's. */
bool OwnsCurrencyPart(QZULong32 tag) {
  return tag == QZ_FVA_CURRENCY_FIELD || tag == QZ_FVA_CURRENCY_FIELD_TRAN || tag == QZ_FVA_CURRENCY_FIELD_DB ||
         tag == QZ_FVA_CURRENCY_FIELD_CURRENT;
}

}  // namespace

/* ---- release ---- */

void FreeQZAssignStruct(QZAssignStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::structs::ReleaseTagged(qz::structs::kAssignUnion, value, value->assignType);
  value->assignType = QZ_ASSIGN_TYPE_NONE;
  qz::FinishRelease(value, freeItself);
}

void FreeQZAssignList(QZAssignList *value, QZBoolean freeItself) {
  qz::qual::FreeList(value, freeItself, &QZAssignList::assignList, FreeQZAssignStruct);
}

/* Left reset as a field reference (tag 1) over an empty qualifier. */
void FreeQZAssignFieldStruct(QZAssignFieldStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZQualifierStruct(&value->qualifier, 0);
  if (OwnsCurrencyPart(value->tag)) qz::FreeBlock(value->u.currencyField);
  value->tag = QZ_FVA_FIELD;
  qz::FinishRelease(value, freeItself);
}

void FreeQZArithOpAssignStruct(QZArithOpAssignStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::qual::ReleaseArithOperands<ArithTraits>(value);
  qz::FinishRelease(value, freeItself);
}

void FreeQZFunctionAssignStruct(QZFunctionAssignStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZAssignList(&value->parameterList, 0);
  qz::FinishRelease(value, freeItself);
}

void FreeQZDDEStruct(QZDDEStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::FreeText(value->serviceName);
  qz::FreeText(value->topic);
  qz::FreeText(value->item);
  qz::FreeText(value->pathToProgram);
  qz::FreeText(value->command);
  qz::FinishRelease(value, freeItself);
}

void FreeQZAssignSQLStruct(QZAssignSQLStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::FreeText(value->sqlCommand);
  qz::qual::EmptyName(value->server);
  qz::FinishRelease(value, freeItself);
}

void FreeQZAssignFilterApiStruct(QZAssignFilterApiStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZAssignList(&value->inputValues, 0);
  qz::qual::EmptyName(value->serviceName);
  value->valueIndex = 0;
  qz::FinishRelease(value, freeItself);
}

void FreeQZFieldAssignStruct(QZFieldAssignStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZAssignStruct(&value->assignment, 0);
  qz::FinishRelease(value, freeItself);
}

void FreeQZFieldAssignList(QZFieldAssignList *value, QZBoolean freeItself) {
  qz::qual::FreeList(value, freeItself, &QZFieldAssignList::fieldAssignList,
                     FreeQZFieldAssignStruct);
}

/* ---- copy ---- */

int CopyQZAssignStruct(QZAssignStruct *destination, const QZAssignStruct *source) {
  if (qz::qual::CopyTrivial(destination, source)) return 0;
  *destination = *source;
  int rc = qz::structs::CopyTagged(qz::structs::kAssignUnion, destination, source, source->assignType);
  return rc == 0 ? 0 : FailCopy(destination, rc, FreeQZAssignStruct);
}

int CopyQZAssignList(QZAssignList *destination, const QZAssignList *source) {
  return qz::qual::CopyList(destination, source, &QZAssignList::assignList, CopyQZAssignStruct,
                            FreeQZAssignStruct);
}

int CopyQZAssignFieldStruct(QZAssignFieldStruct *destination, const QZAssignFieldStruct *source) {
  if (qz::qual::CopyTrivial(destination, source)) return 0;
  *destination = *source;
  QZAssignFieldStruct &d = *destination;
  Zero(&d.qualifier);
  int rc = 0;
  if (OwnsCurrencyPart(source->tag))
    rc = qz::qual::CopyBlock(d.u.currencyField, source->u.currencyField);
  if (rc == 0) rc = CopyQZQualifierStruct(&d.qualifier, &source->qualifier);
  return rc == 0 ? 0 : FailCopy(destination, rc, FreeQZAssignFieldStruct);
}

/* As for arithmetic operands, the unused left side of a negation is copied
 * only when it owns nothing (its release never frees it). */
int CopyQZArithOpAssignStruct(QZArithOpAssignStruct *destination,
                              const QZArithOpAssignStruct *source) {
  if (qz::qual::CopyTrivial(destination, source)) return 0;
  return qz::qual::CopyArith<ArithTraits>(destination, source);
}

int CopyQZFunctionAssignStruct(QZFunctionAssignStruct *destination,
                               const QZFunctionAssignStruct *source) {
  if (qz::qual::CopyTrivial(destination, source)) return 0;
  Zero(destination);
  destination->functionCode = source->functionCode;
  int rc = CopyQZAssignList(&destination->parameterList, &source->parameterList);
  return rc == 0 ? 0 : FailCopy(destination, rc, FreeQZFunctionAssignStruct);
}

int CopyQZDDEStruct(QZDDEStruct *destination, const QZDDEStruct *source) {
  if (qz::qual::CopyTrivial(destination, source)) return 0;
  Zero(destination);
  destination->action = source->action;
  int rc = qz::CopyText(destination->serviceName, source->serviceName);
  if (rc == 0) rc = qz::CopyText(destination->topic, source->topic);
  if (rc == 0) rc = qz::CopyText(destination->item, source->item);
  if (rc == 0) rc = qz::CopyText(destination->pathToProgram, source->pathToProgram);
  if (rc == 0) rc = qz::CopyText(destination->command, source->command);
  return rc == 0 ? 0 : FailCopy(destination, rc, FreeQZDDEStruct);
}

int CopyQZAssignSQLStruct(QZAssignSQLStruct *destination, const QZAssignSQLStruct *source) {
  return qz::qual::CopyWithText(destination, source, &QZAssignSQLStruct::sqlCommand, FreeQZAssignSQLStruct);
}

int CopyQZAssignFilterApiStruct(QZAssignFilterApiStruct *destination,
                                const QZAssignFilterApiStruct *source) {
  if (qz::qual::CopyTrivial(destination, source)) return 0;
  *destination = *source;
  int rc = CopyQZAssignList(&destination->inputValues, &source->inputValues);
  return rc == 0 ? 0 : FailCopy(destination, rc, FreeQZAssignFilterApiStruct);
}

int CopyQZFieldAssignStruct(QZFieldAssignStruct *destination, const QZFieldAssignStruct *source) {
  if (qz::qual::CopyTrivial(destination, source)) return 0;
  Zero(destination);
  destination->fieldId = source->fieldId;
  int rc = CopyQZAssignStruct(&destination->assignment, &source->assignment);
  return rc == 0 ? 0 : FailCopy(destination, rc, FreeQZFieldAssignStruct);
}

int CopyQZFieldAssignList(QZFieldAssignList *destination, const QZFieldAssignList *source) {
  return qz::qual::CopyList(destination, source, &QZFieldAssignList::fieldAssignList,
                            CopyQZFieldAssignStruct, FreeQZFieldAssignStruct);
}
