/*
 * Qualifier trees between the first layout (up to version 7) and version 8,
 * node by node in both directions. Every node of the destination is built
 * anew and values are deep copies, so either tree can be released alone.
 * The walk counts its depth like the record walks of the wire records, so
 * a tree from a peer that nests past the thread's stack is refused (154)
 * instead of overflowing it. A version-8 node that takes its condition from
 * a field has no first-layout form; it is refused (310, noted as
 * "qualifier operation 5") rather than sent as a condition that always
 * holds, which would make a search or a filter match every entry.
 */
#include "base/member_rows.h"
#include "apisrv/old_util.h"
#include "qzapi_qual.h"

using namespace qz::apisrv::old;
using qz::apisrv::DeepCopy;

namespace {

/* The two layouts, by the records they use. */
struct L1 {
  using Qual = QzQualifierStruct;
  using AndOr = QzAndOrStruct;
  using Rel = QzRelOpStruct;
  using Arith = QzArithOpStruct;
  using Operand = QzFieldValueOrArithStruct;
  using Query = QzQueryValueStruct;
  static constexpr bool kVersion8 = false;
  static auto &U(Qual &q) { return q.QzQualifierStruct_u; }
  static auto &U(const Qual &q) { return q.QzQualifierStruct_u; }
  static auto &U(Operand &o) { return o.QzFieldValueOrArithStruct_u; }
  static auto &U(const Operand &o) { return o.QzFieldValueOrArithStruct_u; }
  static void ReleaseAndOr(AndOr *r) { ReleaseRecord(xdr_QzAndOrStruct, r); }
  static void ReleaseRel(Rel *r) { ReleaseRecord(xdr_QzRelOpStruct, r); }
  static void ReleaseArith(Arith *r) { ReleaseRecord(xdr_QzArithOpStruct, r); }
  static void ReleaseQuery(Query *r) { ReleaseRecord(xdr_QzQueryValueStruct, r); }
};
struct L8 {
  using Qual = QzQualifierStruct8;
  using AndOr = QzAndOrStruct8;
  using Rel = QzRelOpStruct8;
  using Arith = QzArithOpStruct8;
  using Operand = QzFieldValueOrArithStruct8;
  using Query = QzQueryValueStruct8;
  static constexpr bool kVersion8 = true;
  static auto &U(Qual &q) { return q.QzQualifierStruct8_u; }
  static auto &U(const Qual &q) { return q.QzQualifierStruct8_u; }
  static auto &U(Operand &o) { return o.QzFieldValueOrArithStruct8_u; }
  static auto &U(const Operand &o) { return o.QzFieldValueOrArithStruct8_u; }
  static void ReleaseAndOr(AndOr *r) { ReleaseRecord(xdr_QzAndOrStruct8, r); }
  static void ReleaseRel(Rel *r) { ReleaseRecord(xdr_QzRelOpStruct8, r); }
  static void ReleaseArith(Arith *r) { ReleaseRecord(xdr_QzArithOpStruct8, r); }
  static void ReleaseQuery(Query *r) { ReleaseRecord(xdr_QzQueryValueStruct8, r); }
};

template <class A, class B> uint32_t Qual(const typename A::Qual &s, typename B::Qual *d);
template <class A, class B> uint32_t Rel(const typename A::Rel &s, typename B::Rel *d);
template <class A, class B> uint32_t Arith(const typename A::Arith &s, typename B::Arith *d);
template <class A, class B> uint32_t Query(const typename A::Query &s, typename B::Query *d);

/* A node of the destination for a set source pointer, converted; null for a
 * null source. The converters clear what they fail on, so a plain free
 * undoes the allocation. */
template <class S, class D, class Convert>
uint32_t NewNode(const S *source, D **destination, Convert convert) {
  *destination = nullptr;
  if (source == nullptr) return kConvertOk;
  D *node = NewZeroed<D>();
  if (node == nullptr) return kConvertNoMemoryList;
  const uint32_t rc = convert(*source, node);
  if (rc != kConvertOk) {
    std::free(node);
    return rc;
  }
  *destination = node;
  return kConvertOk;
}

/* The operands both layouts hold alike, by kind; values, arithmetic and
 * queries are rebuilt below. */
template <class SU, class DU>
constexpr qz::SameArm kOperandArms[] = {
    QZ_SAME_ARM(QZ_FVA_FIELD, SU, DU, fieldId),
    QZ_SAME_ARM(QZ_FVA_FIELD_TRAN, SU, DU, fieldIdTran),
    QZ_SAME_ARM(QZ_FVA_FIELD_DB, SU, DU, fieldIdDB),
    QZ_SAME_ARM(QZ_FVA_LOCAL_VARIABLE, SU, DU, variable),
    QZ_SAME_ARM(QZ_FVA_FIELD_CURRENT, SU, DU, placeholder),
    QZ_SAME_ARM(QZ_FVA_STAT_HISTORY, SU, DU, statHistory)};

template <class A, class B>
uint32_t Operand(const typename A::Operand &s, typename B::Operand *d) {
  Clear(d);
  d->tag = s.tag;
  auto &from = A::U(s);
  auto &to = B::U(*d);
  using SU = std::remove_cv_t<std::remove_reference_t<decltype(from)>>;
  using DU = std::remove_reference_t<decltype(to)>;
  if (qz::CopySameArm(s.tag, &from, &to, kOperandArms<SU, DU>)) return kConvertOk;
  uint32_t rc = kConvertOk;
  switch (s.tag) {
    case QZ_FVA_VALUE: rc = CopyValue(&from.value, &to.value, kConvertNoMemoryList); break;
    case QZ_FVA_VALUE_SET:
      rc = DeepCopy(qz::wire::Proc(xdr_QzValueList), &to.valueSet, &from.valueSet, sizeof to.valueSet,
                    kConvertNoMemoryList);
      break;
    case QZ_FVA_ARITH: rc = NewNode(from.arithOp, &to.arithOp, Arith<A, B>); break;
    case QZ_FVA_QUERY: rc = NewNode(from.queryValue, &to.queryValue, Query<A, B>); break;
    default: rc = kConvertUnknownTag; break;
  }
  if (rc != kConvertOk) Clear(d);
  return rc;
}

/* Operation and two operands; the left one is left empty for a unary
 * operation. */
template <class A, class B, class S, class D>
uint32_t TwoOperands(const S &s, D *d, bool unary) {
  Clear(d);
  d->operation = s.operation;
  uint32_t rc = unary ? kConvertOk : Operand<A, B>(s.operandLeft, &d->operandLeft);
  if (rc == kConvertOk) rc = Operand<A, B>(s.operandRight, &d->operandRight);
  return rc;
}

template <class A, class B>
uint32_t Rel(const typename A::Rel &s, typename B::Rel *d) {
  const uint32_t rc = TwoOperands<A, B>(s, d, false);
  if (rc != kConvertOk) B::ReleaseRel(d);
  return rc;
}

template <class A, class B>
uint32_t Arith(const typename A::Arith &s, typename B::Arith *d) {
  const uint32_t rc = TwoOperands<A, B>(s, d, s.operation == QZ_ARITH_OP_NEGATE);
  if (rc != kConvertOk) B::ReleaseArith(d);
  return rc;
}

template <class A, class B>
uint32_t AndOr(const typename A::AndOr &s, typename B::AndOr *d) {
  Clear(d);
  uint32_t rc = NewNode(s.operandLeft, &d->operandLeft, Qual<A, B>);
  if (rc == kConvertOk) rc = NewNode(s.operandRight, &d->operandRight, Qual<A, B>);
  if (rc != kConvertOk) B::ReleaseAndOr(d);
  return rc;
}

template <class A, class B>
uint32_t Qual(const typename A::Qual &s, typename B::Qual *d) {
  qz::wire::DepthScope depth;
  Clear(d);
  if (!depth.ok()) return kConvertNoMemoryList;
  d->operation = s.operation;
  auto &from = A::U(s);
  auto &to = B::U(*d);
  uint32_t rc = kConvertOk;
  switch (s.operation) {
    case QZ_COND_OP_NONE: break;
    case QZ_COND_OP_AND:
    case QZ_COND_OP_OR: rc = AndOr<A, B>(from.andQual, &to.andQual); break;
    case QZ_COND_OP_NOT: rc = NewNode(from.notQual, &to.notQual, Qual<A, B>); break;
    case QZ_COND_OP_REL_OP: rc = NewNode(from.relOp, &to.relOp, Rel<A, B>); break;
    case QZ_COND_OP_FROM_FIELD:
      if (A::kVersion8 && !B::kVersion8) NoteLoss("qualifier operation 5");
      rc = kConvertUnknownTag;
      break;
    default: rc = kConvertUnknownTag; break;
  }
  if (rc != kConvertOk) Clear(d);
  return rc;
}

/* A query of a qualification, both layouts (QZ_QUERY_VALUE_SAME,
 * wire/wire_qual.h). */
QZ_COPY_SAME_MEMBERS(CopyQueryValue, QZ_QUERY_VALUE_SAME)

template <class A, class B>
uint32_t Query(const typename A::Query &s, typename B::Query *d) {
  Clear(d);
  if (B::kVersion8) {
    V1ToV8NameType(s.schema, d->schema);
  } else if (qz::apisrv::CutName(s.schema, d->schema, kOldNameBytes)) {
    qz::apisrv::NoteCut("query form name", std::strlen(d->schema));
  }
  std::memcpy(d->server, s.server, sizeof d->server);
  d->server[sizeof d->server - 1] = '\0';
  const uint32_t rc = NewNode(s.qualifier, &d->qualifier, Qual<A, B>);
  if (rc != kConvertOk) {
    Clear(d);
    return rc;
  }
  CopyQueryValue(s, d);
  return kConvertOk;
}

}  // namespace

#define QZ_APISRV_QUALIFIER_PAIR(Name, Record)                                                     \
  uint32_t V1ToV8##Name(const Qz##Record *source, Qz##Record##8 *destination) {                \
    return Checked(source, destination, Name##Of<L1, L8>);                                       \
  }                                                                                              \
  uint32_t V8ToV1##Name(const Qz##Record##8 *source, Qz##Record *destination) {                \
    return Checked(source, destination, Name##Of<L8, L1>);                                       \
  }

namespace {
template <class A, class B> constexpr auto QualifierStructOf = Qual<A, B>;
template <class A, class B> constexpr auto AndOrStructOf = AndOr<A, B>;
template <class A, class B> constexpr auto RelOpStructOf = Rel<A, B>;
template <class A, class B> constexpr auto ArithOpStructOf = Arith<A, B>;
template <class A, class B> constexpr auto FieldValueOrArithStructOf = Operand<A, B>;
template <class A, class B> constexpr auto QueryValueStructOf = Query<A, B>;
}  // namespace

QZ_APISRV_QUALIFIER_PAIR(QualifierStruct, QualifierStruct)
QZ_APISRV_QUALIFIER_PAIR(AndOrStruct, AndOrStruct)
QZ_APISRV_QUALIFIER_PAIR(RelOpStruct, RelOpStruct)
QZ_APISRV_QUALIFIER_PAIR(ArithOpStruct, ArithOpStruct)
QZ_APISRV_QUALIFIER_PAIR(FieldValueOrArithStruct, FieldValueOrArithStruct)
QZ_APISRV_QUALIFIER_PAIR(QueryValueStruct, QueryValueStruct)
#undef QZ_APISRV_QUALIFIER_PAIR
