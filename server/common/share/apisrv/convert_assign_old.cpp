/*
 * Assignments between layout 4 (up to version 7) and version 8: one
 * assignment, an assignment from another form, arithmetic and function
 * assignments, their lists, field assignments and the change-field action.
 * Every nested record is built anew; values, DDE, SQL and property records
 * are deep copies. Form and menu names going down are cut to 30 bytes of
 * whole characters. The field detail of an assignment from another form is
 * copied (its currency part too), so the source is never changed and both
 * records are released on their own. A filter-API assignment, which layout
 * 4 lacks, goes down as kind 0 and is noted as "filter API assignment".
 */
#include "apisrv/old_util.h"
#include "apisrv/shared_members.h"

using namespace qz::apisrv::old;
using qz::apisrv::CutName;
using qz::apisrv::DeepCopy;
using qz::wire::Proc;

namespace {

struct L4 {
  using Assign = QzAssignStruct4;
  using Field = QzAssignFieldStruct4;
  using Arith = QzArithOpAssignStruct4;
  using Function = QzFunctionAssignStruct4;
  using List = QzAssignList4;
  using FieldAssign = QzFieldAssignStruct4;
  using FieldList = QzFieldAssignList4;
  using Chars = QzFieldCharacteristics4;
  using Qual = QzQualifierStruct;
  static constexpr bool kVersion8 = false;
  static auto &U(Assign &a) { return a.QzAssignStruct4_u; }
  static auto &U(const Assign &a) { return a.QzAssignStruct4_u; }
  static uint32_t &Len(List &l) { return l.QzAssignList4_len; }
  static Assign *&Val(List &l) { return l.QzAssignList4_val; }
  static uint32_t Len(const List &l) { return l.QzAssignList4_len; }
  static const Assign *Val(const List &l) { return l.QzAssignList4_val; }
  static uint32_t &Len(FieldList &l) { return l.QzFieldAssignList4_len; }
  static FieldAssign *&Val(FieldList &l) { return l.QzFieldAssignList4_val; }
  static uint32_t Len(const FieldList &l) { return l.QzFieldAssignList4_len; }
  static const FieldAssign *Val(const FieldList &l) { return l.QzFieldAssignList4_val; }
  static void Release(Assign *r) { ReleaseRecord(xdr_QzAssignStruct4, r); }
  static void Release(Arith *r) { ReleaseRecord(xdr_QzArithOpAssignStruct4, r); }
  static void Release(FieldAssign *r) { ReleaseRecord(xdr_QzFieldAssignStruct4, r); }
  static void Release(Chars *r) { ReleaseRecord(xdr_QzFieldCharacteristics4, r); }
  static void Release(Field *r) { ReleaseRecord(xdr_QzAssignFieldStruct4, r); }
};
struct L8 {
  using Assign = QzAssignStruct8;
  using Field = QzAssignFieldStruct8;
  using Arith = QzArithOpAssignStruct8;
  using Function = QzFunctionAssignStruct8;
  using List = QzAssignList8;
  using FieldAssign = QzFieldAssignStruct8;
  using FieldList = QzFieldAssignList8;
  using Chars = QzFieldCharacteristics8;
  using Qual = QzQualifierStruct8;
  static constexpr bool kVersion8 = true;
  static auto &U(Assign &a) { return a.QzAssignStruct8_u; }
  static auto &U(const Assign &a) { return a.QzAssignStruct8_u; }
  static uint32_t &Len(List &l) { return l.QzAssignList8_len; }
  static Assign *&Val(List &l) { return l.QzAssignList8_val; }
  static uint32_t Len(const List &l) { return l.QzAssignList8_len; }
  static const Assign *Val(const List &l) { return l.QzAssignList8_val; }
  static uint32_t &Len(FieldList &l) { return l.QzFieldAssignList8_len; }
  static FieldAssign *&Val(FieldList &l) { return l.QzFieldAssignList8_val; }
  static uint32_t Len(const FieldList &l) { return l.QzFieldAssignList8_len; }
  static const FieldAssign *Val(const FieldList &l) { return l.QzFieldAssignList8_val; }
  static void Release(Assign *r) { ReleaseRecord(xdr_QzAssignStruct8, r); }
  static void Release(Arith *r) { ReleaseRecord(xdr_QzArithOpAssignStruct8, r); }
  static void Release(FieldAssign *r) { ReleaseRecord(xdr_QzFieldAssignStruct8, r); }
  static void Release(Chars *r) { ReleaseRecord(xdr_QzFieldCharacteristics8, r); }
  static void Release(Field *r) { ReleaseRecord(xdr_QzAssignFieldStruct8, r); }
};

template <class A, class B> uint32_t Assign(const typename A::Assign &s, typename B::Assign *d);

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

/* A record of one layout deep-copied into a new block. */
template <class T>
uint32_t NewCopy(const T *source, T **destination, XdrBool (*proc)(XdrStream *, T *)) {
  *destination = nullptr;
  if (source == nullptr) return kConvertOk;
  T *node = NewZeroed<T>();
  if (node == nullptr) return kConvertNoMemoryList;
  const uint32_t rc = DeepCopy(Proc(proc), node, source, sizeof *node, kConvertNoMemoryList);
  if (rc != kConvertOk) {
    std::free(node);
    return rc;
  }
  *destination = node;
  return kConvertOk;
}

uint32_t FieldDetail(const QzAssignFieldDetail &s, QzAssignFieldDetail *d) {
  *d = s;
  if (s.tag != 6) return kConvertOk;
  d->QzAssignFieldDetail_u.currencyField = nullptr;
  return NewCopy(s.QzAssignFieldDetail_u.currencyField, &d->QzAssignFieldDetail_u.currencyField,
                 xdr_QzCurrencyPartStruct);
}

/* The match options of an assignment from a field, both layouts
 * (QZ_ASSIGN_FIELD_SAME, wire/wire_assign.h). */
QZ_COPY_SAME_MEMBERS(CopyMatchOptions, QZ_ASSIGN_FIELD_SAME)

template <class A, class B>
uint32_t Field(const typename A::Field &s, typename B::Field *d) {
  Clear(d);
  std::memcpy(d->server, s.server, sizeof d->server);
  d->server[sizeof d->server - 1] = '\0';
  Name(s.schema, d->schema, "assignment form name");
  uint32_t rc = FieldDetail(s.field, &d->field);
  CopyMatchOptions(s, d);
  if (rc == kConvertOk) rc = Qualifier(s.qualifier, &d->qualifier);
  if (rc != kConvertOk) B::Release(d);
  return rc;
}

template <class A, class B, class SrcList, class DstList, class Convert>
uint32_t List(const SrcList &s, DstList *d, Convert convert) {
  using DstElem = std::remove_reference_t<decltype(*B::Val(*d))>;
  return ConvertList(A::Len(s), A::Val(s), &B::Len(*d), &B::Val(*d), convert,
                     [](DstElem *e) { B::Release(e); });
}

template <class A, class B>
uint32_t AssignList(const typename A::List &s, typename B::List *d) {
  return List<A, B>(s, d, [](const typename A::Assign *e, typename B::Assign *o) { return Assign<A, B>(*e, o); });
}

template <class A, class B>
uint32_t Arith(const typename A::Arith &s, typename B::Arith *d) {
  Clear(d);
  d->operation = s.operation;
  uint32_t rc = Assign<A, B>(s.operandLeft, &d->operandLeft);
  if (rc == kConvertOk) rc = Assign<A, B>(s.operandRight, &d->operandRight);
  if (rc != kConvertOk) B::Release(d);
  return rc;
}

template <class A, class B>
uint32_t Function(const typename A::Function &s, typename B::Function *d) {
  Clear(d);
  d->functionCode = s.functionCode;
  const uint32_t rc = AssignList<A, B>(s.parameterList, &d->parameterList);
  if (rc != kConvertOk) Clear(d);
  return rc;
}

template <class A, class B>
uint32_t Assign(const typename A::Assign &s, typename B::Assign *d) {
  qz::wire::DepthScope depth;
  Clear(d);
  if (!depth.ok()) return kConvertNoMemoryList;
  d->assignType = s.assignType;
  auto &from = A::U(s);
  auto &to = B::U(*d);
  uint32_t rc = kConvertOk;
  switch (s.assignType) {
    case QZ_ASSIGN_TYPE_NONE: break;
    case QZ_ASSIGN_TYPE_VALUE: rc = CopyValue(&from.value, &to.value, kConvertNoMemoryList); break;
    case QZ_ASSIGN_TYPE_FIELD: rc = NewNode(from.field, &to.field, Field<A, B>); break;
    case QZ_ASSIGN_TYPE_PROCESS:
      if (!DupText(from.process, &to.process)) rc = kConvertNoMemoryList;
      break;
    case QZ_ASSIGN_TYPE_ARITH: rc = NewNode(from.arithOp, &to.arithOp, Arith<A, B>); break;
    case QZ_ASSIGN_TYPE_FUNCTION: rc = NewNode(from.function, &to.function, Function<A, B>); break;
    case QZ_ASSIGN_TYPE_DDE: rc = NewCopy(from.dde, &to.dde, xdr_QzDDEStruct); break;
    case QZ_ASSIGN_TYPE_SQL: rc = NewCopy(from.sql, &to.sql, xdr_QzAssignSQLStruct); break;
    case QZ_ASSIGN_TYPE_FILTER_API:
      if (A::kVersion8 && !B::kVersion8) {
        d->assignType = QZ_ASSIGN_TYPE_NONE; /* layout 4 has no filter-API assignment */
        NoteLoss("filter API assignment");
        break;
      }
      rc = kConvertUnknownTag;
      break;
    default: rc = kConvertUnknownTag; break;
  }
  if (rc != kConvertOk) Clear(d);
  return rc;
}

template <class A, class B>
uint32_t FieldAssign(const typename A::FieldAssign &s, typename B::FieldAssign *d) {
  Clear(d);
  d->fieldId = s.fieldId;
  const uint32_t rc = Assign<A, B>(s.assignment, &d->assignment);
  if (rc != kConvertOk) Clear(d);
  return rc;
}

template <class A, class B>
uint32_t FieldList(const typename A::FieldList &s, typename B::FieldList *d) {
  return List<A, B>(s, d, [](const typename A::FieldAssign *e, typename B::FieldAssign *o) {
    return FieldAssign<A, B>(*e, o);
  });
}

template <class A, class B>
uint32_t Chars(const typename A::Chars &s, typename B::Chars *d) {
  Clear(d);
  qz::apisrv::CopyCharacteristicsSame(s, d);
  uint32_t rc = DeepCopy(Proc(xdr_QzPropList), &d->props, &s.props, sizeof d->props, kConvertNoMemoryList);
  if (rc == kConvertOk && s.charMenu != nullptr) {
    if (B::kVersion8) {
      if (!DupText(s.charMenu, &d->charMenu)) rc = kConvertNoMemoryList;
    } else {
      d->charMenu = static_cast<char *>(qz::Calloc(1, sizeof(QzNameType)));
      if (d->charMenu == nullptr) {
        rc = kConvertNoMemoryList;
      } else if (CutName(s.charMenu, d->charMenu, kOldNameBytes)) {
        qz::apisrv::NoteCut("change-field menu name", std::strlen(d->charMenu));
      }
    }
  }
  if (rc != kConvertOk) B::Release(d);
  return rc;
}

}  // namespace

#define QZ_APISRV_ASSIGN_PAIR(Up, Down, Fn, Old, New)                                      \
  uint32_t Up(const Old *source, New *destination) {                                       \
    return Checked(source, destination, Fn<L4, L8>);                                      \
  }                                                                                        \
  uint32_t Down(const New *source, Old *destination) {                                     \
    return Checked(source, destination, Fn<L8, L4>);                                      \
  }
QZ_APISRV_ASSIGN_PAIR(V4ToV8AssignStruct, V8ToV4AssignStruct, Assign, QzAssignStruct4, QzAssignStruct8)
QZ_APISRV_ASSIGN_PAIR(V4ToV8AssignFieldStruct, V8ToV4AssignFieldStruct, Field, QzAssignFieldStruct4,
                      QzAssignFieldStruct8)
QZ_APISRV_ASSIGN_PAIR(V4ToV8ArithOpAssignStruct, V8ToV4ArithOpAssignStruct, Arith, QzArithOpAssignStruct4,
                      QzArithOpAssignStruct8)
QZ_APISRV_ASSIGN_PAIR(V4ToV8FunctionAssignStruct, V8ToV4FunctionAssignStruct, Function, QzFunctionAssignStruct4,
                      QzFunctionAssignStruct8)
QZ_APISRV_ASSIGN_PAIR(V4ToV8AssignList, V8ToV4AssignList, AssignList, QzAssignList4, QzAssignList8)
QZ_APISRV_ASSIGN_PAIR(V4ToV8FieldAssignStruct, V8ToV4FieldAssignStruct, FieldAssign, QzFieldAssignStruct4,
                      QzFieldAssignStruct8)
QZ_APISRV_ASSIGN_PAIR(V4ToV8FieldAssignList, V8ToV4FieldAssignList, FieldList, QzFieldAssignList4, QzFieldAssignList8)
QZ_APISRV_ASSIGN_PAIR(V4ToV8FieldCharacteristics, V8ToV4FieldCharacteristics, Chars, QzFieldCharacteristics4,
                      QzFieldCharacteristics8)
#undef QZ_APISRV_ASSIGN_PAIR
