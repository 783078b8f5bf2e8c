/*
 * The caller's multi-form search structures in the wire layout
 * (multiform_bridge.h).
 */
#include "wire/multiform_bridge.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "wire/value_bridge.h"

// Turns a search's FROM list and condition into wire form by mutually recursive walks: FromList
// reaches itself again through Nested and Recursive, Qualifier descends through SubQualifier and
// Operand, and Operand can re-enter FromList through a value-set query. Their nodes come from
// Node, which records them in nodes_ for the destructor, so the WireMultiForm and the caller's
// structures must both outlive the use of the result. A depth passed down the calls bounds the
// recursion. SetMultiSchemaSearch stands apart, allocates nothing and fills the remaining request
// members.
static_assert(sizeof(QZMultiSchemaFieldIdStruct) == sizeof(QzMultiSchemaFieldIdStruct) &&
                  offsetof(QZMultiSchemaFieldIdStruct, fieldId) == offsetof(QzMultiSchemaFieldIdStruct, fieldId),
              "multi-form field reference layout");
static_assert(sizeof(QZMultiSchemaFieldIdList) == sizeof(QzMultiSchemaFieldIdList), "field list layout");
static_assert(sizeof(QZMultiSchemaSortStruct) == sizeof(QzMultiSchemaSortStruct) &&
                  sizeof(QZMultiSchemaSortList) == sizeof(QzMultiSchemaSortList),
              "sort list layout");
// Operand hands the caller's currency part over by pointer cast, so a difference in size has to
// stop the build.
static_assert(sizeof(QZMultiSchemaCurrencyPartStruct) == sizeof(QzMultiSchemaCurrencyPartStruct),
              "currency part layout");

namespace qz::wire {

/* A FROM item's alias and join (its form, nested or recursive query
 * rebuilt by type) and a recursive query's alias and depth, as the caller
 * gave them. */
#define QZ_QUERY_FROM_SAME(X) X(queryFromAlias) X(joinType)
#define QZ_RECURSIVE_QUERY_SAME(X) X(recursiveSchemaAlias) X(levelsToRetrieve)
QZ_COPY_SAME_MEMBERS(SameQueryFrom, QZ_QUERY_FROM_SAME)
QZ_COPY_SAME_MEMBERS(SameRecursiveQuery, QZ_RECURSIVE_QUERY_SAME)

WireMultiForm::~WireMultiForm() {
  // The nodes are freed from this flat list without walking the tree, so a half-built result is
  // released the same way. Memory shared with the caller is never entered here.
  for (void *p : nodes_) std::free(p);
}

bool WireMultiForm::FromList(const QZMultiSchemaQueryFromList *in, QzMultiSchemaQueryFromList *out, int depth) {
  *out = QzMultiSchemaQueryFromList{};
  // A count of 3 with a null array also gives length 0, because *out has just been cleared.
  if (in == nullptr || in->numItems == 0 || in->multiSchemaQueryFromList == nullptr) return true;
  if (depth > kMaxDepth) return false;
  auto *items = static_cast<QzMultiSchemaQueryFromStruct *>(
      Node(static_cast<size_t>(in->numItems) * sizeof(QzMultiSchemaQueryFromStruct)));
  if (items == nullptr) return false;
  // The list is attached before its items are filled. After a failure it has its full length, with
  // the items not reached still zero.
  out->QzMultiSchemaQueryFromList_val = items;
  out->QzMultiSchemaQueryFromList_len = in->numItems;
  for (QZULong32 i = 0; i < in->numItems; ++i) {
    const QZMultiSchemaQueryFromStruct &from = in->multiSchemaQueryFromList[i];
    QzMultiSchemaQueryFromStruct &to = items[i];
    to.queryFrom.type = from.type;
    SameQueryFrom(from, &to);
    auto &u = to.queryFrom.QzMultiSchemaQueryFromUnion_u;
    // The type is copied for every item, but an unknown type, or a null query pointer, leaves the
    // union zero from Node's calloc.
    switch (from.type) {
      case 0:
        std::memcpy(u.schemaName, from.u.schemaName, sizeof u.schemaName);
        break;
      case 1:
        if (from.u.nestedQuery != nullptr && !Nested(*from.u.nestedQuery, &u.nestedQuery, depth + 1)) {
          return false;
        }
        break;
      case 2:
        if (from.u.recursiveQuery != nullptr &&
            !Recursive(*from.u.recursiveQuery, &u.recursiveQuery, depth + 1)) {
          return false;
        }
        break;
      default:
        break;
    }
    // The join condition is converted whatever the item's type; a null one stays null on the wire.
    if (!SubQualifier(from.joinQual, &to.joinQual, depth + 1)) return false;
  }
  return true;
}

bool WireMultiForm::Qualifier(const QZMultiSchemaQualifierStruct *in, QzMultiSchemaQualifierStruct *out, int depth) {
  *out = QzMultiSchemaQualifierStruct{};
  if (in == nullptr) return true;
  // The limit itself is still accepted: depth kMaxDepth passes and kMaxDepth + 1 fails. An AND at
  // depth 0 converts its operands at depth 1, so a long chain of conditions uses up one level per
  // link.
  if (depth > kMaxDepth) return false;
  out->operation = in->operation;
  auto &u = out->QzMultiSchemaQualifierStruct_u;
  switch (in->operation) {
    case QZ_COND_OP_AND:
      return SubQualifier(in->u.andQual.operandLeft, &u.andQual.operandLeft, depth + 1) &&
             SubQualifier(in->u.andQual.operandRight, &u.andQual.operandRight, depth + 1);
    case QZ_COND_OP_OR:
      return SubQualifier(in->u.orQual.operandLeft, &u.orQual.operandLeft, depth + 1) &&
             SubQualifier(in->u.orQual.operandRight, &u.orQual.operandRight, depth + 1);
    case QZ_COND_OP_NOT:
      return SubQualifier(in->u.notQual, &u.notQual, depth + 1);
    case QZ_COND_OP_REL_OP: {
      // A missing comparison keeps the operation with a null relOp and counts as success.
      if (in->u.relOp == nullptr) return true;
      auto *rel = static_cast<QzMultiSchemaRelOpStruct *>(Node(sizeof(QzMultiSchemaRelOpStruct)));
      if (rel == nullptr) return false;
      u.relOp = rel;
      rel->operation = in->u.relOp->operation;
      return Operand(in->u.relOp->operandLeft, &rel->operandLeft, depth + 1) &&
             Operand(in->u.relOp->operandRight, &rel->operandRight, depth + 1);
    }
    // Operations not named above, including 0, are taken to carry a field reference, which can be
    // copied bytewise because the layouts are asserted equal.
    default:
      std::memcpy(&u.fieldId, &in->u.fieldId, sizeof u.fieldId);
      return true;
  }
}

// Returns zeroed memory owned by this object, or null. Callers rely on the zeroes for pointers and
// lengths they haven't set yet, and they return early on empty lists, so size is never 0.
void *WireMultiForm::Node(size_t size) {
  void *p = std::calloc(1, size);
  if (p == nullptr) return nullptr;
  try {
    // push_back can throw when the vector grows; the block is not recorded then, so it is freed
    // here and reported as no memory.
    nodes_.push_back(p);
  } catch (...) {
    std::free(p);
    return nullptr;
  }
  return p;
}

// Unlike Qualifier, which turns null into a structure of operation 0, this keeps a null operand as
// a null pointer, so an absent condition stays distinguishable.
bool WireMultiForm::SubQualifier(const QZMultiSchemaQualifierStruct *in, QzMultiSchemaQualifierStruct **out,
                                 int depth) {
  *out = nullptr;
  if (in == nullptr) return true;
  *out = static_cast<QzMultiSchemaQualifierStruct *>(Node(sizeof(QzMultiSchemaQualifierStruct)));
  return *out != nullptr && Qualifier(in, *out, depth);
}

void WireMultiForm::FieldList(const QZMultiSchemaFieldIdList &in, QzMultiSchemaFieldIdList *out) {
  // Copies only the count and the array pointer; the field references themselves stay in the
  // caller's array.
  std::memcpy(out, &in, sizeof *out);
}

// Depth is passed on unchanged because FromList already added one on entering the query; FromList
// and SubQualifier do the limit check.
bool WireMultiForm::Nested(const QZMultiSchemaNestedQueryStruct &in, QzMultiSchemaNestedQueryStruct **out,
                           int depth) {
  auto *q = static_cast<QzMultiSchemaNestedQueryStruct *>(Node(sizeof(QzMultiSchemaNestedQueryStruct)));
  if (q == nullptr) return false;
  *out = q;
  FieldList(in.getFieldsList, &q->fieldList);
  return FromList(&in.queryFromList, &q->queryFromList, depth) &&
         SubQualifier(in.qualifier, &q->qualifier, depth);
}

bool WireMultiForm::Recursive(const QZMultiSchemaRecursiveQueryStruct &in, QzMultiSchemaRecursiveQueryStruct **out,
                              int depth) {
  auto *q = static_cast<QzMultiSchemaRecursiveQueryStruct *>(Node(sizeof(QzMultiSchemaRecursiveQueryStruct)));
  if (q == nullptr) return false;
  *out = q;
  SameRecursiveQuery(in, q);
  FieldList(in.getFieldsList, &q->fieldList);
  return FromList(&in.queryFromList, &q->queryFromList, depth) &&
         SubQualifier(in.startQual, &q->startQual, depth) &&
         SubQualifier(in.recursionQual, &q->recursionQual, depth);
}

// Converts one side of a comparison, the tag choosing which union member is read. Arithmetic
// recurses into both sides, so (a + b) * c takes two levels below the outer operand.
bool WireMultiForm::Operand(const QZMultiSchemaFieldValueOrArithStruct &in, QzMultiSchemaFieldValueOrArithStruct *out,
                            int depth) {
  if (depth > kMaxDepth) return false;
  out->tag = in.tag;
  auto &u = out->QzMultiSchemaFieldValueOrArithStruct_u;
  switch (in.tag) {
    case QZ_FVA_VALUE:
      SetWireValue(&u.value, in.u.value);
      return true;
    case QZ_FVA_ARITH: {
      if (in.u.arithOp == nullptr) return true;
      auto *op = static_cast<QzMultiSchemaArithOpStruct *>(Node(sizeof(QzMultiSchemaArithOpStruct)));
      if (op == nullptr) return false;
      u.arithOp = op;
      op->operation = in.u.arithOp->operation;
      return Operand(in.u.arithOp->operandLeft, &op->operandLeft, depth + 1) &&
             Operand(in.u.arithOp->operandRight, &op->operandRight, depth + 1);
    }
    case QZ_FVA_STAT_HISTORY:
      // Copied member by member, since the two status-history structures differ in size.
      std::memcpy(u.statHistory.queryFromAlias, in.u.statHistory.queryFromAlias,
                  sizeof u.statHistory.queryFromAlias);
      u.statHistory.enumVal = static_cast<uint32_t>(in.u.statHistory.enumVal);
      u.statHistory.userOrTime = in.u.statHistory.userOrTime;
      return true;
    case QZ_FVA_VALUE_SET: {
      const QZValueList &set = in.u.valueSet;
      if (set.numItems == 0 || set.valueList == nullptr) return true;
      auto *values = static_cast<QzValueStruct *>(Node(static_cast<size_t>(set.numItems) * sizeof(QzValueStruct)));
      if (values == nullptr) return false;
      // API and wire values differ in size, so the array can't be shared and each element is
      // converted into the new one.
      for (QZULong32 i = 0; i < set.numItems; ++i) SetWireValue(&values[i], set.valueList[i]);
      u.valueSet.QzValueList_len = set.numItems;
      u.valueSet.QzValueList_val = values;
      return true;
    }
    case QZ_FVA_CURRENCY_FIELD:
    case QZ_FVA_CURRENCY_FIELD_TRAN:
    case QZ_FVA_CURRENCY_FIELD_DB:
    case QZ_FVA_CURRENCY_FIELD_CURRENT:
      // No node is made: the wire operand points at the caller's own currency part.
      u.currencyField = reinterpret_cast<QzMultiSchemaCurrencyPartStruct *>(in.u.currencyField);
      return true;
    case QZ_FVA_VALUE_SET_QUERY: {
      const QZMultiSchemaValueSetQueryStruct *q = in.u.valueSetQuery;
      if (q == nullptr) return true;
      auto *query = static_cast<QzMultiSchemaValueSetQueryStruct *>(Node(sizeof(QzMultiSchemaValueSetQueryStruct)));
      if (query == nullptr) return false;
      u.valueSetQuery = query;
      std::memcpy(&query->fieldId, &q->fieldId, sizeof query->fieldId);
      // The value-set query brings its own FROM list and condition, each one level deeper, so
      // nesting through operands counts towards the same limit.
      return FromList(&q->queryFromList, &query->queryFromList, depth + 1) &&
             SubQualifier(q->qualifier, &query->qualifier, depth + 1);
    }
    default:
      std::memcpy(&u.fieldId, &in.u.fieldId, sizeof u.fieldId);
      return true;
  }
}


void SetMultiSchemaSearch(QzGetListEntryWithMultiSchemaFields14In *request, const QZMultiSchemaFieldIdList *fields,
                          const QZMultiSchemaSortList *sorts, QZULong32 firstRetrieve, QZULong32 maxRetrieve,
                          QZBoolean useLocale, bool wantMatches) {
  // Both lists are cleared first, so a null argument leaves an empty list rather than whatever the
  // request held.
  request->getListFields = QzMultiSchemaFieldIdList{};
  request->sortList = QzMultiSchemaSortList{};
  if (fields != nullptr) {
    std::memcpy(static_cast<void *>(&request->getListFields), fields, sizeof request->getListFields);
  }
  if (sorts != nullptr) std::memcpy(static_cast<void *>(&request->sortList), sorts, sizeof request->sortList);
  request->firstRetrieve = firstRetrieve;
  request->maxRetrieve = maxRetrieve;
  request->useLocale = useLocale;
  request->mask = wantMatches ? 1 : 0;
}

}  // namespace qz::wire
