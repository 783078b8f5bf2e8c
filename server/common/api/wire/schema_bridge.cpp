/*
 * The crossings of compound forms and qualifiers (schema_bridge.h).
 */
#include "wire/schema_bridge.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include "qzapi_status.h"
#include "wire/value_bridge.h"
#include "base/zero_record.h"

namespace qz::wire {

/* A compound form's type; its members are converted by type. */

static_assert(sizeof(QZViewSchema) == sizeof(QzViewSchema12) &&
                  sizeof(QZVendorSchema) == sizeof(QzVendorSchema12) &&
                  offsetof(QZViewSchema, keyField) == offsetof(QzViewSchema12, keyField) &&
                  offsetof(QZVendorSchema, tableName) == offsetof(QzVendorSchema12, tableName),
              "view and vendor layouts");

namespace {

/* A reply's qualifier seen in the API layout: the nodes are this record's,
 * the leaves (texts, value data, currency parts) stay the reply's. */
class ApiQualifierView {
 public:
  ~ApiQualifierView() {
    for (void *p : nodes_) std::free(p);
  }
  bool Build(const QzQualifierStruct8 &in, QZQualifierStruct *out) {
    qz::ZeroRecord(out);
    return Qualifier(in, out, 0);
  }

 private:
  static constexpr int kMaxDepth = WireQualifier::kMaxDepth;

  void *Node(size_t size) {
    void *p = std::calloc(1, size);
    if (p != nullptr) nodes_.push_back(p);
    return p;
  }

  bool Sub(const QzQualifierStruct8 *from, QZQualifierStruct **to, int depth) {
    *to = nullptr;
    if (from == nullptr) return true;
    *to = static_cast<QZQualifierStruct *>(Node(sizeof(QZQualifierStruct)));
    return *to != nullptr && Qualifier(*from, *to, depth + 1);
  }

  bool Qualifier(const QzQualifierStruct8 &in, QZQualifierStruct *out, int depth) {
    if (depth > kMaxDepth) return false;
    out->operation = in.operation;
    const auto &u = in.QzQualifierStruct8_u;
    switch (in.operation) {
      case QZ_COND_OP_AND:
        return Sub(u.andQual.operandLeft, &out->u.andQual.operandLeft, depth) &&
               Sub(u.andQual.operandRight, &out->u.andQual.operandRight, depth);
      case QZ_COND_OP_OR:
        return Sub(u.orQual.operandLeft, &out->u.orQual.operandLeft, depth) &&
               Sub(u.orQual.operandRight, &out->u.orQual.operandRight, depth);
      case QZ_COND_OP_NOT:
        return Sub(u.notQual, &out->u.notQual, depth);
      case QZ_COND_OP_REL_OP: {
        if (u.relOp == nullptr) return true;
        auto *rel = static_cast<QZRelOpStruct *>(Node(sizeof(QZRelOpStruct)));
        if (rel == nullptr) return false;
        out->u.relOp = rel;
        rel->operation = u.relOp->operation;
        return Operand(u.relOp->operandLeft, &rel->operandLeft, depth + 1) &&
               Operand(u.relOp->operandRight, &rel->operandRight, depth + 1);
      }
      default:
        out->u.fieldId = u.fieldId;
        return true;
    }
  }

  bool Operand(const QzFieldValueOrArithStruct8 &in, QZFieldValueOrArithStruct *out, int depth) {
    if (depth > kMaxDepth) return false;
    out->tag = in.tag;
    const auto &u = in.QzFieldValueOrArithStruct8_u;
    switch (in.tag) {
      case QZ_FVA_VALUE:
        out->u.value = ApiValue(u.value);
        return true;
      case QZ_FVA_ARITH: {
        if (u.arithOp == nullptr) return true;
        auto *op = static_cast<QZArithOpStruct *>(Node(sizeof(QZArithOpStruct)));
        if (op == nullptr) return false;
        out->u.arithOp = op;
        op->operation = u.arithOp->operation;
        return Operand(u.arithOp->operandLeft, &op->operandLeft, depth + 1) &&
               Operand(u.arithOp->operandRight, &op->operandRight, depth + 1);
      }
      case QZ_FVA_STAT_HISTORY:
        std::memcpy(&out->u.statHistory, &u.statHistory, sizeof out->u.statHistory);
        return true;
      case QZ_FVA_VALUE_SET: {
        const QzValueList &set = u.valueSet;
        if (set.QzValueList_len == 0 || set.QzValueList_val == nullptr) return true;
        auto *values = static_cast<QZValueStruct *>(Node(set.QzValueList_len * sizeof(QZValueStruct)));
        if (values == nullptr) return false;
        for (uint32_t i = 0; i < set.QzValueList_len; ++i) values[i] = ApiValue(set.QzValueList_val[i]);
        out->u.valueSet.numItems = set.QzValueList_len;
        out->u.valueSet.valueList = values;
        return true;
      }
      case QZ_FVA_CURRENCY_FIELD:
      case QZ_FVA_CURRENCY_FIELD_TRAN:
      case QZ_FVA_CURRENCY_FIELD_DB:
      case QZ_FVA_CURRENCY_FIELD_CURRENT:
        out->u.currencyField = reinterpret_cast<QZCurrencyPartStruct *>(u.currencyField);
        return true;
      case QZ_FVA_VALUE_SET_QUERY:
      case QZ_FVA_QUERY: {
        const QzQueryValueStruct8 *q = u.queryValue;
        if (q == nullptr) return true;
        auto *query = static_cast<QZQueryValueStruct *>(Node(sizeof(QZQueryValueStruct)));
        if (query == nullptr) return false;
        out->u.queryValue = query;
        CopyFixedName(query->schema, sizeof query->schema, q->schema, sizeof q->schema);
        CopyFixedName(query->server, sizeof query->server, q->server, sizeof q->server);
        SameQueryValue(*q, query);
        if (q->qualifier == nullptr) return true;
        query->qualifier = static_cast<QZQualifierStruct *>(Node(sizeof(QZQualifierStruct)));
        return query->qualifier != nullptr && Qualifier(*q->qualifier, query->qualifier, depth + 1);
      }
      default:
        out->u.fieldId = u.fieldId;
        return true;
    }
  }

  std::vector<void *> nodes_;
};

}  // namespace

bool BuildWireCompoundSchema(const QZCompoundSchema *in, QzCompoundSchema12 *out, WireQualifier *tree) {
  std::memset(static_cast<void *>(out), 0, sizeof *out);
  if (in == nullptr) return true;
  out->schemaType = in->schemaType;
  auto &u = out->QzCompoundSchema12_u;
  switch (in->schemaType) {
    case QZ_SCHEMA_JOIN:
      CopyFixedName(u.join.memberA, sizeof u.join.memberA, in->u.join.memberA, sizeof in->u.join.memberA);
      CopyFixedName(u.join.memberB, sizeof u.join.memberB, in->u.join.memberB, sizeof in->u.join.memberB);
      u.join.option = in->u.join.option;
      return tree->Build(&in->u.join.joinQual, &u.join.joinQual);
    case QZ_SCHEMA_VIEW:
      std::memcpy(&u.view, &in->u.view, sizeof u.view);
      return true;
    case QZ_SCHEMA_VENDOR:
      std::memcpy(&u.vendor, &in->u.vendor, sizeof u.vendor);
      return true;
    default:
      return true;
  }
}

int ApiQualifier(const QzQualifierStruct8 &wire, QZQualifierStruct *out) {
  qz::ZeroRecord(out);
  ApiQualifierView view;
  QZQualifierStruct borrowed;
  if (!view.Build(wire, &borrowed)) return QZ_MSG_NO_MEMORY;
  if (CopyQZQualifierStruct(out, &borrowed) != 0) {
    FreeQZQualifierStruct(out, 0);
    qz::ZeroRecord(out);
    return QZ_MSG_NO_MEMORY;
  }
  return 0;
}

int ApiCompoundSchema(const QzCompoundSchema12 &wire, QZCompoundSchema *out) {
  std::memset(static_cast<void *>(out), 0, sizeof *out);
  const auto &u = wire.QzCompoundSchema12_u;
  switch (wire.schemaType) {
    case QZ_SCHEMA_JOIN: {
      CopyFixedName(out->u.join.memberA, sizeof out->u.join.memberA, u.join.memberA, sizeof u.join.memberA);
      CopyFixedName(out->u.join.memberB, sizeof out->u.join.memberB, u.join.memberB, sizeof u.join.memberB);
      out->u.join.option = u.join.option;
      int rc = ApiQualifier(u.join.joinQual, &out->u.join.joinQual);
      if (rc != 0) {
        std::memset(static_cast<void *>(out), 0, sizeof *out);
        return rc;
      }
      break;
    }
    case QZ_SCHEMA_VIEW:
      std::memcpy(&out->u.view, &u.view, sizeof out->u.view);
      out->u.view.tableName[sizeof out->u.view.tableName - 1] = '\0';
      out->u.view.keyField[sizeof out->u.view.keyField - 1] = '\0';
      break;
    case QZ_SCHEMA_VENDOR:
      std::memcpy(&out->u.vendor, &u.vendor, sizeof out->u.vendor);
      out->u.vendor.tableName[sizeof out->u.vendor.tableName - 1] = '\0';
      out->u.vendor.vendorName[sizeof out->u.vendor.vendorName - 1] = '\0';
      break;
    default:
      break;
  }
  out->schemaType = wire.schemaType;
  return 0;
}

int ApiCompoundSchemaList(const QzCompoundSchemaList12 &wire, QZCompoundSchemaList *out) {
  *out = QZCompoundSchemaList{};
  int rc = BuildApiArray(wire.QzCompoundSchemaList12_len, wire.QzCompoundSchemaList12_val,
                         &out->compoundSchemaList,
                         [](const QzCompoundSchema12 &w, QZCompoundSchema *a) { return ApiCompoundSchema(w, a); },
                         FreeQZCompoundSchema);
  if (rc == 0 && out->compoundSchemaList != nullptr) out->numItems = wire.QzCompoundSchemaList12_len;
  return rc;
}

int ApiPropList(const QzPropList &wire, QZPropList *out) {
  *out = QZPropList{};
  if (wire.QzPropList_len == 0 || wire.QzPropList_val == nullptr) return 0;
  auto *borrowed = static_cast<QZPropStruct *>(qz::Calloc(wire.QzPropList_len, sizeof(QZPropStruct)));
  if (borrowed == nullptr) return QZ_MSG_NO_MEMORY;
  for (uint32_t i = 0; i < wire.QzPropList_len; ++i) {
    borrowed[i].prop = wire.QzPropList_val[i].prop;
    borrowed[i].value = ApiValue(wire.QzPropList_val[i].value);
  }
  QZPropList view = {wire.QzPropList_len, borrowed};
  int rc = CopyQZPropList(out, &view);
  std::free(borrowed);
  if (rc != 0) {
    FreeQZPropList(out, 0);
    *out = QZPropList{};
    return QZ_MSG_NO_MEMORY;
  }
  return 0;
}

int ApiPropListList(const QzPropListList &wire, QZPropListList *out) {
  *out = QZPropListList{};
  int rc = BuildApiArray(wire.QzPropListList_len, wire.QzPropListList_val, &out->propListList,
                         [](const QzPropList &w, QZPropList *a) { return ApiPropList(w, a); }, FreeQZPropList);
  if (rc == 0 && out->propListList != nullptr) out->numItems = wire.QzPropListList_len;
  return rc;
}

}  // namespace qz::wire
