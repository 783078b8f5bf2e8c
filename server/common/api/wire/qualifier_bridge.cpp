/*
 * The caller's qualifier tree in the wire layout for the length of one
 * request. API and wire values differ in size (a wire value carries the
 * attachment layout its decoding built), so every node holding operands is
 * rebuilt; texts and other pointed-to value data stay the caller's.
 */
#include "wire/qualifier_bridge.h"

#include <cstdlib>
#include <cstring>

#include "wire/value_bridge.h"

namespace qz::wire {

static_assert(sizeof(QZCurrencyPartStruct) == sizeof(QzCurrencyPartStruct), "currency part layout");
static_assert(sizeof(QZStatHistoryValue) == sizeof(QzStatHistoryValue), "history layout");
static_assert(sizeof(QZEntryListFieldList) == sizeof(QzEntryListFieldList), "field list layout");
static_assert(sizeof(QZSortList) == sizeof(QzSortList), "sort list layout");

void FillSearchRequest(QzGetListEntry12In *request, const char *schema, const QZEntryListFieldList *fields,
                       const QZSortList *sortList, QZULong32 firstRetrieve, QZULong32 maxRetrieve,
                       QZBoolean useLocale, bool wantMatches) {
  request->schema = const_cast<char *>(schema);
  if (fields != nullptr) std::memcpy(&request->getListFields, fields, sizeof request->getListFields);
  if (sortList != nullptr) std::memcpy(&request->sortList, sortList, sizeof request->sortList);
  request->firstRetrieve = firstRetrieve;
  request->maxRetrieve = maxRetrieve;
  request->useLocale = useLocale;
  request->mask = wantMatches ? 1 : 0;
}

WireQualifier::~WireQualifier() {
  for (void *p : nodes_) std::free(p);
}

void *WireQualifier::Node(size_t size) {
  void *p = std::calloc(1, size);
  if (p == nullptr) return nullptr;
  nodes_.push_back(p);
  return p;
}

bool WireQualifier::Build(const QZQualifierStruct *qualifier, QzQualifierStruct8 *out) {
  *out = QzQualifierStruct8{};
  return qualifier == nullptr || Qualifier(*qualifier, out, 0);
}

bool WireQualifier::BuildOperand(const QZFieldValueOrArithStruct *operand,
                                 QzFieldValueOrArithStruct8 *out) {
  *out = QzFieldValueOrArithStruct8{};
  return operand == nullptr || Operand(*operand, out, 0);
}

bool WireQualifier::Qualifier(const QZQualifierStruct &in, QzQualifierStruct8 *out, int depth) {
  if (depth > kMaxDepth) return false;
  out->operation = in.operation;
  auto &u = out->QzQualifierStruct8_u;
  auto sub = [&](const QZQualifierStruct *from, QzQualifierStruct8 **to) {
    *to = nullptr;
    if (from == nullptr) return true;
    *to = static_cast<QzQualifierStruct8 *>(Node(sizeof(QzQualifierStruct8)));
    return *to != nullptr && Qualifier(*from, *to, depth + 1);
  };
  switch (in.operation) {
    case QZ_COND_OP_AND:
      return sub(in.u.andQual.operandLeft, &u.andQual.operandLeft) &&
             sub(in.u.andQual.operandRight, &u.andQual.operandRight);
    case QZ_COND_OP_OR:
      return sub(in.u.orQual.operandLeft, &u.orQual.operandLeft) &&
             sub(in.u.orQual.operandRight, &u.orQual.operandRight);
    case QZ_COND_OP_NOT:
      return sub(in.u.notQual, &u.notQual);
    case QZ_COND_OP_REL_OP: {
      if (in.u.relOp == nullptr) return true;
      auto *rel = static_cast<QzRelOpStruct8 *>(Node(sizeof(QzRelOpStruct8)));
      if (rel == nullptr) return false;
      u.relOp = rel;
      rel->operation = in.u.relOp->operation;
      return Operand(in.u.relOp->operandLeft, &rel->operandLeft, depth + 1) &&
             Operand(in.u.relOp->operandRight, &rel->operandRight, depth + 1);
    }
    default:
      u.fieldId = in.u.fieldId;
      return true;
  }
}

bool WireQualifier::Operand(const QZFieldValueOrArithStruct &in, QzFieldValueOrArithStruct8 *out,
                            int depth) {
  if (depth > kMaxDepth) return false;
  out->tag = in.tag;
  auto &u = out->QzFieldValueOrArithStruct8_u;
  switch (in.tag) {
    case QZ_FVA_VALUE:
      SetWireValue(&u.value, in.u.value);
      return true;
    case QZ_FVA_ARITH: {
      if (in.u.arithOp == nullptr) return true;
      auto *op = static_cast<QzArithOpStruct8 *>(Node(sizeof(QzArithOpStruct8)));
      if (op == nullptr) return false;
      u.arithOp = op;
      op->operation = in.u.arithOp->operation;
      return Operand(in.u.arithOp->operandLeft, &op->operandLeft, depth + 1) &&
             Operand(in.u.arithOp->operandRight, &op->operandRight, depth + 1);
    }
    case QZ_FVA_STAT_HISTORY:
      std::memcpy(&u.statHistory, &in.u.statHistory, sizeof u.statHistory);
      return true;
    case QZ_FVA_VALUE_SET: {
      const QZValueList &set = in.u.valueSet;
      if (set.numItems == 0 || set.valueList == nullptr) return true;
      auto *values = static_cast<QzValueStruct *>(Node(set.numItems * sizeof(QzValueStruct)));
      if (values == nullptr) return false;
      for (QZULong32 i = 0; i < set.numItems; ++i) SetWireValue(&values[i], set.valueList[i]);
      u.valueSet.QzValueList_len = set.numItems;
      u.valueSet.QzValueList_val = values;
      return true;
    }
    case QZ_FVA_CURRENCY_FIELD:
    case QZ_FVA_CURRENCY_FIELD_TRAN:
    case QZ_FVA_CURRENCY_FIELD_DB:
    case QZ_FVA_CURRENCY_FIELD_CURRENT:
      u.currencyField = reinterpret_cast<QzCurrencyPartStruct *>(in.u.currencyField);
      return true;
    case QZ_FVA_VALUE_SET_QUERY:
    case QZ_FVA_QUERY: {
      const QZQueryValueStruct *q = in.u.queryValue;
      if (q == nullptr) return true;
      auto *query = static_cast<QzQueryValueStruct8 *>(Node(sizeof(QzQueryValueStruct8)));
      if (query == nullptr) return false;
      u.queryValue = query;
      CopyFixedName(query->schema, sizeof query->schema, q->schema, sizeof q->schema);
      CopyFixedName(query->server, sizeof query->server, q->server, sizeof q->server);
      SameQueryValue(*q, query);
      if (q->qualifier == nullptr) return true;
      query->qualifier = static_cast<QzQualifierStruct8 *>(Node(sizeof(QzQualifierStruct8)));
      return query->qualifier != nullptr && Qualifier(*q->qualifier, query->qualifier, depth + 1);
    }
    default:
      /* Field ids, placeholders and variables: one 32-bit member. */
      u.fieldId = in.u.fieldId;
      return true;
  }
}

}  // namespace qz::wire
