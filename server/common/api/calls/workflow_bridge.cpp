/*
 * Deep copies of the workflow structures between the API layout and the
 * wire records (workflow_bridge.h). One overloaded Cv per pair of records
 * and direction; lists and pointed-to records go through the List and Ptr
 * templates, so a failure anywhere leaves a destination whose release
 * routine frees what was built. Nesting is bounded: a qualifier or
 * assignment deeper than kMaxDepth is refused like an allocation failure.
 */
#include "calls/workflow_bridge.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "calls/def_shape.h"
#include "calls/value_bridge.h"

namespace qz::calls {

namespace {

// The single failure code Run hands back. The converters below answer only true or false, so a
// refused depth and a failed allocation reach the caller as the same value.
constexpr int kNoMemory = QZ_COPY_NO_MEMORY;
// Highest depth still accepted: the tests read depth > kMaxDepth, so 512 passes and 513 is
// refused. Depth counts steps between records, not operators. A chain of AND nodes costs one step
// per level (depths 0 to 512, so 513 levels), a nested arithmetic operand costs two because the
// ArithOp record lies between, and an assignment nested as a function parameter costs three. The
// limit bounds the stack the recursion can use.
constexpr int kMaxDepth = 512;

// The asserted pairs let some records below be copied as raw bytes. Only sizes, and one offset,
// are compared here, so a member added or moved in one structure must be added or moved at the
// same place in its twin.
static_assert(sizeof(QZSortStruct) == sizeof(QzSortStruct), "sort entry layout");
static_assert(sizeof(QZCurrencyPartStruct) == sizeof(QzCurrencyPartStruct) &&
                  offsetof(QZCurrencyPartStruct, currencyCode) == offsetof(QzCurrencyPartStruct, currencyCode),
              "currency part layout");
static_assert(sizeof(QZStatHistoryValue) == sizeof(QzStatHistoryValue), "status history layout");
static_assert(sizeof(QZEscalationTmStruct) == sizeof(QzEscalationTmStruct) &&
                  sizeof(QZDayStruct) == sizeof(QzDayStruct),
              "escalation time layout");
// With equal sizes, Chars moves a name between these array types without cutting it.
static_assert(sizeof(QZNameType) == sizeof(QzNameType8) && sizeof(QZAccessNameType) == sizeof(QzAccessNameType),
              "name layout");

/* A text copied (null stays null). */
bool Str(const char *in, char **out) {
  *out = nullptr;
  // Null is a success, not an error, and it stays distinct from an empty text, which gets a
  // one-byte block of its own.
  if (in == nullptr) return true;
  // The count includes the NUL, so "abc" gives n = 4 and the memcpy below carries the terminator
  // along.
  const size_t n = std::strlen(in) + 1;
  *out = static_cast<char *>(qz::Malloc(n));
  if (*out == nullptr) return false;
  std::memcpy(*out, in, n);
  return true;
}

/* A fixed name array copied, cut to the destination (both end in NUL). */
template <size_t N, size_t M>
void Chars(const char (&in)[N], char (&out)[M]) {
  // One byte of the smaller array is kept back for the NUL. With a source of 31 bytes and a
  // destination of 16, room is 15, so at most 15 characters are copied and out[15] is the last
  // byte that can be written.
  const size_t room = (N < M ? N : M) - 1;
  // The scan stops at room even if no NUL has been met, so it cannot run past either array. Bytes
  // after the terminator are not written; they keep what the destination held before.
  size_t n = 0;
  while (n < room && in[n] != '\0') ++n;
  std::memcpy(out, in, n);
  out[n] = '\0';
}

/* Deep copy of `n` elements into a new zeroed array. */
template <class In, class Out, class Fn>
bool List(uint32_t n, const In *in, uint32_t *outN, Out **out, Fn convert) {
  *outN = 0;
  *out = nullptr;
  // A count without an array is treated as an empty list: the destination then gets count 0 and
  // null, not the source's count.
  if (n == 0 || in == nullptr) return true;
  *out = static_cast<Out *>(qz::Calloc(n, sizeof(Out)));
  // The count is still 0 here, so a failed allocation leaves an empty list and not a count with no
  // array behind it.
  if (*out == nullptr) return false;
  *outN = n;
  // The full count is already set before the first element is converted. If element 2 of 5 fails,
  // elements 0 and 1 are complete, 2 is partly built, and 3 and 4 are still zero from Calloc; with
  // the count at 5 the release routine reaches all that was allocated.
  for (uint32_t i = 0; i < n; ++i)
    if (!convert(in[i], &(*out)[i])) return false;
  return true;
}

/* Deep copy of a pointed-to record (null stays null). */
template <class In, class Out, class Fn>
bool Ptr(const In *in, Out **out, Fn convert) {
  *out = nullptr;
  // A null source needs no allocation and counts as success, so optional sub-records pass through
  // unchanged.
  if (in == nullptr) return true;
  *out = static_cast<Out *>(qz::Calloc(1, sizeof(Out)));
  // The new record hangs on *out before convert runs, so a conversion that stops halfway leaves
  // its pieces reachable from the parent. The record is zeroed, which the converters rely on for
  // the members they skip.
  return *out != nullptr && convert(*in, *out);
}

/* ---------------- values, names, properties ---------------- */

bool Cv(const QZValueStruct &in, QzValueStruct *out) { return CopyQzValueStruct(out, &in) == 0; }
// CopyQZValueStruct takes an API value, so the wire value is first put in that form and the copy
// made from the local. Nothing here releases `view`, so ApiValue must not return anything that
// would need freeing.
bool Cv(const QzValueStruct &in, QZValueStruct *out) {
  QZValueStruct view = ApiValue(in);
  return CopyQZValueStruct(out, &view) == 0;
}
// The list pairs below all follow this pattern: List gets the two count and array members, whose
// names differ between the layouts, and a lambda whose parameter types choose the element's Cv.
bool Cv(const QZValueList &in, QzValueList *out) {
  return List(in.numItems, in.valueList, &out->QzValueList_len, &out->QzValueList_val,
              [](const QZValueStruct &a, QzValueStruct *b) { return Cv(a, b); });
}
bool Cv(const QzValueList &in, QZValueList *out) {
  return List(in.QzValueList_len, in.QzValueList_val, &out->numItems, &out->valueList,
              [](const QzValueStruct &a, QZValueStruct *b) { return Cv(a, b); });
}
// The value is held inside the property, not behind a pointer, so it is converted in place in the
// element that List has zeroed.
bool Cv(const QZPropStruct &in, QzPropStruct *out) {
  out->prop = in.prop;
  return Cv(in.value, &out->value);
}
bool Cv(const QzPropStruct &in, QZPropStruct *out) {
  out->prop = in.prop;
  return Cv(in.value, &out->value);
}
bool Cv(const QZPropList &in, QzPropList *out) {
  return List(in.numItems, in.propList, &out->QzPropList_len, &out->QzPropList_val,
              [](const QZPropStruct &a, QzPropStruct *b) { return Cv(a, b); });
}
bool Cv(const QzPropList &in, QZPropList *out) {
  return List(in.QzPropList_len, in.QzPropList_val, &out->numItems, &out->propList,
              [](const QzPropStruct &a, QZPropStruct *b) { return Cv(a, b); });
}
// Flat record: a byte copy suffices because the size and the offset of currencyCode are asserted
// equal at the top. A pointer member added to these structures would be shared by both copies and
// need a real conversion here.
bool Cv(const QZCurrencyPartStruct &in, QzCurrencyPartStruct *out) {
  std::memcpy(out, &in, sizeof in);
  return true;
}
bool Cv(const QzCurrencyPartStruct &in, QZCurrencyPartStruct *out) {
  std::memcpy(out, &in, sizeof in);
  return true;
}
bool Cv(const QZSortList &in, QzSortList *out) {
  return List(in.numItems, in.sortList, &out->QzSortList_len, &out->QzSortList_val,
              [](const QZSortStruct &a, QzSortStruct *b) {
                // Rests on the equal sizes asserted for the sort entry, so the entry is copied
                // whole with no member named.
                std::memcpy(b, &a, sizeof a);
                return true;
              });
}
bool Cv(const QzSortList &in, QZSortList *out) {
  return List(in.QzSortList_len, in.QzSortList_val, &out->numItems, &out->sortList,
              [](const QzSortStruct &a, QZSortStruct *b) {
                std::memcpy(b, &a, sizeof a);
                return true;
              });
}

/* ---------------- qualifiers ---------------- */

bool Cv(const QZQualifierStruct &in, QzQualifierStruct8 *out, int depth);
bool Cv(const QzQualifierStruct8 &in, QZQualifierStruct *out, int depth);

// Declared ahead of the bodies because the records form a cycle: a relation holds operands, an
// operand can hold a query value, and a query value points to a qualifier again. Template bodies
// further down also need these overloads in view, since ordinary lookup of Cv inside a template
// sees only what is declared before it.
bool Cv(const QZFieldValueOrArithStruct &in, QzFieldValueOrArithStruct8 *out, int depth);
bool Cv(const QzFieldValueOrArithStruct8 &in, QZFieldValueOrArithStruct *out, int depth);

// Makes no depth test of its own; it passes depth + 1 on and the operand's conversion tests it.
// The right operand is not tried if the left one fails, and it then stays zeroed.
bool Cv(const QZArithOpStruct &in, QzArithOpStruct8 *out, int depth) {
  out->operation = in.operation;
  return Cv(in.operandLeft, &out->operandLeft, depth + 1) && Cv(in.operandRight, &out->operandRight, depth + 1);
}
bool Cv(const QzArithOpStruct8 &in, QZArithOpStruct *out, int depth) {
  out->operation = in.operation;
  return Cv(in.operandLeft, &out->operandLeft, depth + 1) && Cv(in.operandRight, &out->operandRight, depth + 1);
}
// Same shape as the arithmetic record, but reached from a qualifier. For a relation at the top,
// the qualifier has depth 0, this record 1 and its operands 2.
bool Cv(const QZRelOpStruct &in, QzRelOpStruct8 *out, int depth) {
  out->operation = in.operation;
  return Cv(in.operandLeft, &out->operandLeft, depth + 1) && Cv(in.operandRight, &out->operandRight, depth + 1);
}
bool Cv(const QzRelOpStruct8 &in, QZRelOpStruct *out, int depth) {
  out->operation = in.operation;
  return Cv(in.operandLeft, &out->operandLeft, depth + 1) && Cv(in.operandRight, &out->operandRight, depth + 1);
}
// Closes the cycle back to qualifiers. The depth is carried on and not started again at 0, so a
// query nested inside a qualifier draws on the same limit as the qualifier around it.
bool Cv(const QZQueryValueStruct &in, QzQueryValueStruct8 *out, int depth) {
  Chars(in.schema, out->schema);
  Chars(in.server, out->server);
  out->valueField = in.valueField;
  out->multiMatchCode = in.multiMatchCode;
  return Ptr(in.qualifier, &out->qualifier,
             [depth](const QZQualifierStruct &a, QzQualifierStruct8 *b) { return Cv(a, b, depth + 1); });
}
bool Cv(const QzQueryValueStruct8 &in, QZQueryValueStruct *out, int depth) {
  Chars(in.schema, out->schema);
  Chars(in.server, out->server);
  out->valueField = in.valueField;
  out->multiMatchCode = in.multiMatchCode;
  return Ptr(in.qualifier, &out->qualifier,
             [depth](const QzQualifierStruct8 &a, QZQualifierStruct *b) { return Cv(a, b, depth + 1); });
}

/* The operand arms: ids and pointers by tag, the same in both layouts. */
template <class In, class Out, class InU, class OutU>
bool Operand(const In &in, Out *out, const InU &iu, OutU &ou, int depth) {
  // Tested before anything is written or allocated, so a refused operand leaves its zeroed
  // destination untouched. The arithmetic and query arms lead back here with a larger depth, which
  // is what ends the recursion.
  if (depth > kMaxDepth) return false;
  // The tag goes in before the arm is converted. If the arm then fails, the release routine still
  // knows which union member to look at.
  out->tag = in.tag;
  // Converter for arms that cannot nest: it calls the two-argument Cv, which takes no depth.
  auto part = [](const auto &a, auto *b) { return Cv(a, b); };
  switch (in.tag) {
    case QZ_FVA_VALUE: return Cv(iu.value, &ou.value);
    // Adds two steps per level: the arithmetic record gets depth + 1 and its operands depth + 2.
    // Below a relation, whose operands start at 2, this admits 255 further levels of arithmetic.
    case QZ_FVA_ARITH:
      return Ptr(iu.arithOp, &ou.arithOp, [depth](const auto &a, auto *b) { return Cv(a, b, depth + 1); });
    // Copied by bytes into the union; the sizes of the status history pair are asserted equal at
    // the top.
    case QZ_FVA_STAT_HISTORY: std::memcpy(&ou.statHistory, &iu.statHistory, sizeof ou.statHistory); return true;
    case QZ_FVA_VALUE_SET: return Cv(iu.valueSet, &ou.valueSet);
    case QZ_FVA_CURRENCY_FIELD: return Ptr(iu.currencyField, &ou.currencyField, part);
    case QZ_FVA_CURRENCY_FIELD_TRAN: return Ptr(iu.currencyFieldTran, &ou.currencyFieldTran, part);
    case QZ_FVA_CURRENCY_FIELD_DB: return Ptr(iu.currencyFieldDB, &ou.currencyFieldDB, part);
    case QZ_FVA_CURRENCY_FIELD_CURRENT: return Ptr(iu.currencyFieldCurrent, &ou.currencyFieldCurrent, part);
    case QZ_FVA_QUERY:
      return Ptr(iu.queryValue, &ou.queryValue, [depth](const auto &a, auto *b) { return Cv(a, b, depth + 1); });
    case QZ_FVA_LOCAL_VARIABLE: ou.variable = iu.variable; return true;
    // The default arm copies an id, so a tag not listed above is treated as carrying one. A new
    // tag that carries a pointer needs its own case, or the id member alone would be copied from
    // the union.
    default: ou.fieldId = iu.fieldId; return true; /* field ids and reserved id kinds */
  }
}
// The unions have different member names in the two layouts (u here, QzFieldValueOrArithStruct8_u
// on the wire), so each overload picks them out and hands them to Operand, which then serves both
// directions.
bool Cv(const QZFieldValueOrArithStruct &in, QzFieldValueOrArithStruct8 *out, int depth) {
  return Operand(in, out, in.u, out->QzFieldValueOrArithStruct8_u, depth);
}
bool Cv(const QzFieldValueOrArithStruct8 &in, QZFieldValueOrArithStruct *out, int depth) {
  return Operand(in, out, in.QzFieldValueOrArithStruct8_u, out->u, depth);
}

// Walks a qualifier tree in either direction. Sub-qualifiers are separate allocations made by Ptr,
// and the call goes from here to Cv and back here, one step deeper each time.
template <class In, class Out, class InU, class OutU>
bool Qualifier(const In &in, Out *out, const InU &iu, OutU &ou, int depth) {
  if (depth > kMaxDepth) return false;
  // Written first, as with the operand's tag, because it tells the release routine which union
  // member is in use.
  out->operation = in.operation;
  // The types of a and b decide at each use whether this converts a sub-qualifier or a relation.
  auto sub = [depth](const auto &a, auto *b) { return Cv(a, b, depth + 1); };
  switch (in.operation) {
    case QZ_COND_OP_AND:
    case QZ_COND_OP_OR:
      /* andQual and orQual share their place in both layouts */
      return Ptr(iu.andQual.operandLeft, &ou.andQual.operandLeft, sub) &&
             Ptr(iu.andQual.operandRight, &ou.andQual.operandRight, sub);
    // A null operand of NOT, as of AND and OR, stays null and is not an error; no check is made
    // that the tree is complete.
    case QZ_COND_OP_NOT: return Ptr(iu.notQual, &ou.notQual, sub);
    case QZ_COND_OP_REL_OP: return Ptr(iu.relOp, &ou.relOp, sub);
    case QZ_COND_OP_FROM_FIELD: ou.fieldId = iu.fieldId; return true;
    // An operation without a case keeps its code but carries no operand. The union is then not
    // written at all, so it is zero only because the destination was zeroed beforehand.
    default: return true;
  }
}
bool Cv(const QZQualifierStruct &in, QzQualifierStruct8 *out, int depth) {
  return Qualifier(in, out, in.u, out->QzQualifierStruct8_u, depth);
}
bool Cv(const QzQualifierStruct8 &in, QZQualifierStruct *out, int depth) {
  return Qualifier(in, out, in.QzQualifierStruct8_u, out->u, depth);
}

/* ---------------- assignments ---------------- */

bool Cv(const QZAssignStruct &in, QzAssignStruct8 *out, int depth);
// Assignments recurse as well: arithmetic, function and filter API assignments hold further
// assignments, so both directions are declared before the list converters use them.
bool Cv(const QzAssignStruct8 &in, QZAssignStruct *out, int depth);

// The list itself counts as a step. An assignment at depth 0 with a function gives the function
// record 1, its parameter list 2 and each parameter 3.
bool Cv(const QZAssignList &in, QzAssignList8 *out, int depth) {
  return List(in.numItems, in.assignList, &out->QzAssignList8_len, &out->QzAssignList8_val,
              [depth](const QZAssignStruct &a, QzAssignStruct8 *b) { return Cv(a, b, depth + 1); });
}
bool Cv(const QzAssignList8 &in, QZAssignList *out, int depth) {
  return List(in.QzAssignList8_len, in.QzAssignList8_val, &out->numItems, &out->assignList,
              [depth](const QzAssignStruct8 &a, QZAssignStruct *b) { return Cv(a, b, depth + 1); });
}
// The API keeps tag and union directly in the structure, while the wire puts them in the nested
// `field` detail; that shift is why this pair is written out twice and not shared through a
// template.
bool Cv(const QZAssignFieldStruct &in, QzAssignFieldStruct8 *out, int depth) {
  Chars(in.server, out->server);
  Chars(in.schema, out->schema);
  out->noMatchOption = in.noMatchOption;
  out->multiMatchOption = in.multiMatchOption;
  QzAssignFieldDetail &d = out->field;
  d.tag = in.tag;
  // The tag selects the union member: 6 is a pointer to a currency part and is deep-copied, 4 is a
  // status history copied by bytes, and other tags are handled as a plain field id. Both
  // directions must keep the same split.
  if (in.tag == 6) {
    if (!Ptr(in.u.currencyField, &d.QzAssignFieldDetail_u.currencyField,
             [](const auto &a, auto *b) { return Cv(a, b); }))
      return false;
  } else if (in.tag == 4) {
    std::memcpy(&d.QzAssignFieldDetail_u.statHistory, &in.u.statHistory, sizeof in.u.statHistory);
  } else {
    d.QzAssignFieldDetail_u.fieldId = in.u.fieldId;
  }
  // The qualifier is embedded, not pointed to, so it is converted for each tag. It takes depth +
  // 1, so a field assignment's qualifier shares the limit of the assignment around it.
  return Cv(in.qualifier, &out->qualifier, depth + 1);
}
// Mirror of the overload above, with the detail unpacked from `field` into the API structure. A
// change to the tags has to be made in both.
bool Cv(const QzAssignFieldStruct8 &in, QZAssignFieldStruct *out, int depth) {
  Chars(in.server, out->server);
  Chars(in.schema, out->schema);
  out->noMatchOption = in.noMatchOption;
  out->multiMatchOption = in.multiMatchOption;
  const QzAssignFieldDetail &d = in.field;
  out->tag = d.tag;
  if (d.tag == 6) {
    if (!Ptr(d.QzAssignFieldDetail_u.currencyField, &out->u.currencyField,
             [](const auto &a, auto *b) { return Cv(a, b); }))
      return false;
  } else if (d.tag == 4) {
    std::memcpy(&out->u.statHistory, &d.QzAssignFieldDetail_u.statHistory, sizeof out->u.statHistory);
  } else {
    out->u.fieldId = d.QzAssignFieldDetail_u.fieldId;
  }
  return Cv(in.qualifier, &out->qualifier, depth + 1);
}

/* DDE and SQL assignments: texts and numbers, the same members both ways. */
template <class In, class Out>
bool Dde(const In &in, Out *out) {
  // The texts are copied in turn and the chain stops at the first failure. Later members are then
  // still null, so the destination can be released in that state. The active link's DDE action
  // uses this function too.
  out->action = in.action;
  return Str(in.serviceName, &out->serviceName) && Str(in.topic, &out->topic) && Str(in.item, &out->item) &&
         Str(in.pathToProgram, &out->pathToProgram) && Str(in.command, &out->command);
}
// Used for the SQL assignment only; the SQL action of filters and active links has fewer members
// and goes through SqlAction.
template <class In, class Out>
bool Sql(const In &in, Out *out) {
  Chars(in.server, out->server);
  out->valueIndex = in.valueIndex;
  out->noMatchOption = in.noMatchOption;
  out->multiMatchOption = in.multiMatchOption;
  return Str(in.sqlCommand, &out->sqlCommand);
}

// These must stand before Assign: its lambda calls Cv on types known only at instantiation, and
// ordinary lookup then still sees only the overloads declared above the template.
bool Cv(const QZArithOpAssignStruct &in, QzArithOpAssignStruct8 *out, int depth);
bool Cv(const QzArithOpAssignStruct8 &in, QZArithOpAssignStruct *out, int depth);
bool Cv(const QZFunctionAssignStruct &in, QzFunctionAssignStruct8 *out, int depth);
bool Cv(const QzFunctionAssignStruct8 &in, QZFunctionAssignStruct *out, int depth);
bool Cv(const QZAssignFilterApiStruct &in, QzAssignFilterApiStruct *out, int depth);
bool Cv(const QzAssignFilterApiStruct &in, QZAssignFilterApiStruct *out, int depth);

// Counterpart of Operand and Qualifier for assignments. It serves both directions, and the callers
// supply the two unions since their names differ.
template <class In, class Out, class InU, class OutU>
bool Assign(const In &in, Out *out, const InU &iu, OutU &ou, int depth) {
  if (depth > kMaxDepth) return false;
  // Set ahead of the arm, so that a half-built assignment can be released by its type.
  out->assignType = in.assignType;
  auto sub = [depth](const auto &a, auto *b) { return Cv(a, b, depth + 1); };
  switch (in.assignType) {
    // The value lies in the union itself, so no record is allocated, unlike the arms that go
    // through Ptr.
    case QZ_ASSIGN_TYPE_VALUE: return Cv(iu.value, &ou.value);
    case QZ_ASSIGN_TYPE_FIELD: return Ptr(iu.field, &ou.field, sub);
    case QZ_ASSIGN_TYPE_PROCESS: return Str(iu.process, &ou.process);
    case QZ_ASSIGN_TYPE_ARITH: return Ptr(iu.arithOp, &ou.arithOp, sub);
    case QZ_ASSIGN_TYPE_FUNCTION: return Ptr(iu.function, &ou.function, sub);
    // DDE and SQL records cannot nest, so their lambdas drop the depth.
    case QZ_ASSIGN_TYPE_DDE: return Ptr(iu.dde, &ou.dde, [](const auto &a, auto *b) { return Dde(a, b); });
    case QZ_ASSIGN_TYPE_SQL: return Ptr(iu.sql, &ou.sql, [](const auto &a, auto *b) { return Sql(a, b); });
    case QZ_ASSIGN_TYPE_FILTER_API: return Ptr(iu.filterApi, &ou.filterApi, sub);
    // A type with no case keeps its code and an untouched union, and the call still succeeds. A
    // new type with a payload must be added here or its payload is silently left out.
    default: return true;
  }
}
// Passes its operands depth + 1, after Assign has already added one for this record, so each level
// of arithmetic costs two steps.
bool Cv(const QZArithOpAssignStruct &in, QzArithOpAssignStruct8 *out, int depth) {
  out->operation = in.operation;
  return Cv(in.operandLeft, &out->operandLeft, depth + 1) && Cv(in.operandRight, &out->operandRight, depth + 1);
}
bool Cv(const QzArithOpAssignStruct8 &in, QZArithOpAssignStruct *out, int depth) {
  out->operation = in.operation;
  return Cv(in.operandLeft, &out->operandLeft, depth + 1) && Cv(in.operandRight, &out->operandRight, depth + 1);
}
bool Cv(const QZFunctionAssignStruct &in, QzFunctionAssignStruct8 *out, int depth) {
  out->functionCode = in.functionCode;
  return Cv(in.parameterList, &out->parameterList, depth + 1);
}
bool Cv(const QzFunctionAssignStruct8 &in, QZFunctionAssignStruct *out, int depth) {
  out->functionCode = in.functionCode;
  return Cv(in.parameterList, &out->parameterList, depth + 1);
}
// The service name is a fixed array here, so Chars cuts it if needed and cannot fail. Only the
// input values allocate, and they lead back into Assign.
bool Cv(const QZAssignFilterApiStruct &in, QzAssignFilterApiStruct *out, int depth) {
  Chars(in.serviceName, out->serviceName);
  out->valueIndex = in.valueIndex;
  return Cv(in.inputValues, &out->inputValues, depth + 1);
}
bool Cv(const QzAssignFilterApiStruct &in, QZAssignFilterApiStruct *out, int depth) {
  Chars(in.serviceName, out->serviceName);
  out->valueIndex = in.valueIndex;
  return Cv(in.inputValues, &out->inputValues, depth + 1);
}
bool Cv(const QZAssignStruct &in, QzAssignStruct8 *out, int depth) {
  return Assign(in, out, in.u, out->QzAssignStruct8_u, depth);
}
bool Cv(const QzAssignStruct8 &in, QZAssignStruct *out, int depth) {
  return Assign(in, out, in.QzAssignStruct8_u, out->u, depth);
}
// Entry point from the actions into the assignment tree; it takes no depth because it starts the
// count.
bool Cv(const QZFieldAssignList &in, QzFieldAssignList8 *out) {
  return List(in.numItems, in.fieldAssignList, &out->QzFieldAssignList8_len, &out->QzFieldAssignList8_val,
              [](const QZFieldAssignStruct &a, QzFieldAssignStruct8 *b) {
                b->fieldId = a.fieldId;
                // Each field's assignment starts again at depth 0, so the limit applies to one
                // expression and not to the length of the list.
                return Cv(a.assignment, &b->assignment, 0);
              });
}
bool Cv(const QzFieldAssignList8 &in, QZFieldAssignList *out) {
  return List(in.QzFieldAssignList8_len, in.QzFieldAssignList8_val, &out->numItems, &out->fieldAssignList,
              [](const QzFieldAssignStruct8 &a, QZFieldAssignStruct *b) {
                b->fieldId = a.fieldId;
                return Cv(a.assignment, &b->assignment, 0);
              });
}

/* ---------------- actions shared by filters and active links ---------------- */

template <class In, class Out>
bool SetFields(const In &in, Out *out) {
  Chars(in.serverName, out->serverName);
  Chars(in.schemaName, out->schemaName);
  // Both directions share this body: the types of the two lists select the Cv overload. The fixed
  // names come first as they cannot fail.
  return Cv(in.fieldList, &out->fieldList);
}
bool Cv(const QZPushFieldsList &in, QzPushFieldsList8 *out) {
  return List(in.numItems, in.pushFieldsList, &out->QzPushFieldsList8_len, &out->QzPushFieldsList8_val,
              [](const QZPushFieldsStruct &a, QzPushFieldsStruct8 *b) {
                // The target field and the assigned value are both assignment records. Each starts
                // at depth 0, so a deep expression on one side takes nothing from the other.
                return Cv(a.field, &b->field, 0) && Cv(a.assign, &b->assign, 0);
              });
}
bool Cv(const QzPushFieldsList8 &in, QZPushFieldsList *out) {
  return List(in.QzPushFieldsList8_len, in.QzPushFieldsList8_val, &out->numItems, &out->pushFieldsList,
              [](const QzPushFieldsStruct8 &a, QZPushFieldsStruct *b) {
                return Cv(a.field, &b->field, 0) && Cv(a.assign, &b->assign, 0);
              });
}
template <class In, class Out>
bool PushFields(const In &in, Out *out) {
  Chars(in.serverName, out->serverName);
  Chars(in.schemaName, out->schemaName);
  return Cv(in.pushFieldsList, &out->pushFieldsList);
}
// Plain SQL action, shared by filters and active links; the only allocation is the command text.
template <class In, class Out>
bool SqlAction(const In &in, Out *out) {
  Chars(in.server, out->server);
  return Str(in.sqlCommand, &out->sqlCommand);
}
template <class In, class Out>
bool CallGuide(const In &in, Out *out) {
  Chars(in.serverName, out->serverName);
  Chars(in.guideName, out->guideName);
  out->guideMode = in.guideMode;
  out->guideTableId = in.guideTableId;
  Chars(in.sampleServer, out->sampleServer);
  Chars(in.sampleGuide, out->sampleGuide);
  // Input and output pairs use the same list type as set-fields, so a guide parameter may hold a
  // whole assignment expression.
  return Cv(in.inputValueFieldPairs, &out->inputValueFieldPairs) &&
         Cv(in.outputValueFieldPairs, &out->outputValueFieldPairs);
}
/* The service action: the API names its members after the service form,
 * the wire after the form and field they map to. */
template <class Api, class Wire>
bool ServiceOut(const Api &in, Wire *out) {
  Chars(in.serverName, out->serverName);
  Chars(in.serviceSchema, out->formName);
  // The names cross over here: requestIdMap becomes fieldId, as serviceSchema becomes formName
  // above. ServiceIn undoes exactly these renamings, so a change in one must be matched in the
  // other.
  out->fieldId = in.requestIdMap;
  Chars(in.sampleServer, out->sampleServer);
  Chars(in.sampleSchema, out->sampleSchema);
  return Cv(in.inputFieldMapping, &out->inputValueFieldPairs) &&
         Cv(in.outputFieldMapping, &out->outputValueFieldPairs);
}
// The template parameters come in the reverse order from ServiceOut, source first in both. The
// member names differ by side, so calling the wrong one of the two does not compile.
template <class Wire, class Api>
bool ServiceIn(const Wire &in, Api *out) {
  Chars(in.serverName, out->serverName);
  Chars(in.formName, out->serviceSchema);
  out->requestIdMap = in.fieldId;
  Chars(in.sampleServer, out->sampleServer);
  Chars(in.sampleSchema, out->sampleSchema);
  return Cv(in.inputValueFieldPairs, &out->inputFieldMapping) &&
         Cv(in.outputValueFieldPairs, &out->outputFieldMapping);
}

/* ---------------- filter actions ---------------- */

template <class In, class Out>
bool Advanced(const In &in, Out *out) {
  out->reserved1 = in.reserved1;
  out->reserved2 = in.reserved2;
  out->reserved3 = in.reserved3;
  // Nine separate allocations in one chain. A failure at any of them leaves the later texts null,
  // and the release routine of the surrounding action frees the earlier ones.
  return Str(in.from, &out->from) && Str(in.replyTo, &out->replyTo) && Str(in.cc, &out->cc) &&
         Str(in.bcc, &out->bcc) && Str(in.organization, &out->organization) &&
         Str(in.mailboxName, &out->mailboxName) && Str(in.headerTemplate, &out->headerTemplate) &&
         Str(in.footerTemplate, &out->footerTemplate) && Str(in.contentTemplate, &out->contentTemplate);
}
// The id list is passed apart from the record because its count and array have different member
// names on the two sides. All other members used here are named alike.
template <class In, class Out, class InIds, class OutIds>
bool Notify(const In &in, Out *out, const InIds &ids, OutIds *outIds) {
  out->notifyPriority = in.notifyPriority;
  out->notifyMechanism = in.notifyMechanism;
  out->notifyMechanismXRef = in.notifyMechanismXRef;
  out->fieldIdListType = in.fieldIdListType;
  out->notifyBehavior = in.notifyBehavior;
  out->notifyPermission = in.notifyPermission;
  // The ids are copied ahead of the texts, so a failure here returns with the text members still
  // untouched. List writes through outIds straight into the destination record.
  if (!List(ids.n, ids.p, &outIds->n, &outIds->p, [](const QZInternalId &a, QZInternalId *b) {
        *b = a;
        return true;
      }))
    return false;
  return Str(in.user, &out->user) && Str(in.notifyText, &out->notifyText) &&
         Str(in.subjectText, &out->subjectText) &&
         Ptr(in.notifyAdvanced, &out->notifyAdvanced, [](const auto &a, auto *b) { return Advanced(a, b); });
}
/* An id list's count and array by reference, whatever the list's names. */
struct IdsIn {
  uint32_t n;
  const QZInternalId *p;
};
// The members are references, so &outIds->n in Notify is the address of the real count and not of
// a copy. Binding `p` this way requires both layouts to use the very same pointer type for their
// id arrays.
struct IdsOut {
  uint32_t &n;
  QZInternalId *&p;
};

// Converts one action by its type. The shared templates do the work where the members agree; the
// cases written out here are those where only a few members are copied.
bool Cv(const QZFilterActionStruct &in, QzFilterActionStruct14 *out) {
  // Stored before the switch: after a failure the release routine goes by this code to free the
  // arm that was begun.
  out->action = in.action;
  auto &o = out->QzFilterActionStruct14_u;
  switch (in.action) {
    case QZ_FILTER_ACTION_NOTIFY: {
      // Refers to the list inside `o`, so what Notify allocates belongs to the destination at
      // once. The local only has to last for the call.
      IdsOut ids{o.notify.fieldIdList.QzInternalIdList_len, o.notify.fieldIdList.QzInternalIdList_val};
      return Notify(in.u.notify, &o.notify, IdsIn{in.u.notify.fieldIdList.numItems, in.u.notify.fieldIdList.internalIdList},
                    &ids);
    }
    case QZ_FILTER_ACTION_MESSAGE:
      // Copied by hand because the Message template below also copies usePromptingPane, which is
      // not used for filters.
      o.message.messageType = in.u.message.messageType;
      o.message.messageNum = in.u.message.messageNum;
      return Str(in.u.message.messageText, &o.message.messageText);
    case QZ_FILTER_ACTION_LOG: return Str(in.u.logFile, &o.logFile);
    case QZ_FILTER_ACTION_SET_FIELDS: return SetFields(in.u.setFields, &o.setFields);
    case QZ_FILTER_ACTION_PROCESS: return Str(in.u.process, &o.process);
    case QZ_FILTER_ACTION_PUSH_FIELDS: return PushFields(in.u.pushFields, &o.pushFields);
    case QZ_FILTER_ACTION_SQL: return SqlAction(in.u.sqlCommand, &o.sqlCommand);
    case QZ_FILTER_ACTION_GOTO_ACTION:
      // Tag and value travel together, since the tag says how fieldIdOrValue is to be read;
      // neither needs an allocation.
      o.gotoAction.tag = in.u.gotoAction.tag;
      o.gotoAction.fieldIdOrValue = in.u.gotoAction.fieldIdOrValue;
      return true;
    case QZ_FILTER_ACTION_CALL_GUIDE: return CallGuide(in.u.callGuide, &o.callGuide);
    case QZ_FILTER_ACTION_EXIT_GUIDE: o.exitGuide.closeAll = in.u.exitGuide.closeAll; return true;
    case QZ_FILTER_ACTION_GOTO_GUIDE_LABEL: return Str(in.u.gotoGuide.label, &o.gotoGuide.label);
    case QZ_FILTER_ACTION_SERVICE: return ServiceOut(in.u.serviceAction, &o.serviceAction);
    // An unlisted action is passed on as its code alone, with the union still zero from List's
    // allocation.
    default: return true;
  }
}
// Same cases in the other direction. An action added to one switch must be added to the other, or
// its payload is lost on one of the two ways.
bool Cv(const QzFilterActionStruct14 &in, QZFilterActionStruct *out) {
  out->action = in.action;
  const auto &i = in.QzFilterActionStruct14_u;
  switch (in.action) {
    case QZ_FILTER_ACTION_NOTIFY: {
      // Here the references point at the API list's count and array, the reverse of the pairing
      // above.
      IdsOut ids{out->u.notify.fieldIdList.numItems, out->u.notify.fieldIdList.internalIdList};
      return Notify(i.notify, &out->u.notify,
                    IdsIn{i.notify.fieldIdList.QzInternalIdList_len, i.notify.fieldIdList.QzInternalIdList_val}, &ids);
    }
    case QZ_FILTER_ACTION_MESSAGE:
      out->u.message.messageType = i.message.messageType;
      out->u.message.messageNum = i.message.messageNum;
      return Str(i.message.messageText, &out->u.message.messageText);
    case QZ_FILTER_ACTION_LOG: return Str(i.logFile, &out->u.logFile);
    case QZ_FILTER_ACTION_SET_FIELDS: return SetFields(i.setFields, &out->u.setFields);
    case QZ_FILTER_ACTION_PROCESS: return Str(i.process, &out->u.process);
    case QZ_FILTER_ACTION_PUSH_FIELDS: return PushFields(i.pushFields, &out->u.pushFields);
    case QZ_FILTER_ACTION_SQL: return SqlAction(i.sqlCommand, &out->u.sqlCommand);
    case QZ_FILTER_ACTION_GOTO_ACTION:
      out->u.gotoAction.tag = i.gotoAction.tag;
      out->u.gotoAction.fieldIdOrValue = i.gotoAction.fieldIdOrValue;
      return true;
    case QZ_FILTER_ACTION_CALL_GUIDE: return CallGuide(i.callGuide, &out->u.callGuide);
    case QZ_FILTER_ACTION_EXIT_GUIDE: out->u.exitGuide.closeAll = i.exitGuide.closeAll; return true;
    case QZ_FILTER_ACTION_GOTO_GUIDE_LABEL: return Str(i.gotoGuide.label, &out->u.gotoGuide.label);
    // The reverse mapping is needed here: ServiceOut reads the API's member names, which the wire
    // record does not have.
    case QZ_FILTER_ACTION_SERVICE: return ServiceIn(i.serviceAction, &out->u.serviceAction);
    default: return true;
  }
}

/* ---------------- active-link actions ---------------- */

template <class In, class Out>
bool Macro(const In &in, Out *out) {
  // Copies only the name and the text. The parameters are a separate list, and the action's case
  // must convert them itself with Cv.
  Chars(in.macroName, out->macroName);
  return Str(in.macroText, &out->macroText);
}
bool Cv(const QZMacroParmList &in, QzMacroParmList8 *out) {
  return List(in.numItems, in.macroParmList, &out->QzMacroParmList8_len, &out->QzMacroParmList8_val,
              [](const QZMacroParmStruct &a, QzMacroParmStruct8 *b) {
                // The parameter's name is a fixed array inside the element, while its value is a
                // separate text that may be null.
                Chars(a.name, b->name);
                return Str(a.value, &b->value);
              });
}
bool Cv(const QzMacroParmList8 &in, QZMacroParmList *out) {
  return List(in.QzMacroParmList8_len, in.QzMacroParmList8_val, &out->numItems, &out->macroParmList,
              [](const QzMacroParmStruct8 &a, QZMacroParmStruct *b) {
                Chars(a.name, b->name);
                return Str(a.value, &b->value);
              });
}
// Shared by the message action and by the message embedded in an open-dialog action, so a member
// added here affects both.
template <class In, class Out>
bool Message(const In &in, Out *out) {
  out->messageType = in.messageType;
  out->messageNum = in.messageNum;
  out->usePromptingPane = in.usePromptingPane;
  return Str(in.messageText, &out->messageText);
}
template <class In, class Out>
bool Characteristics(const In &in, Out *out) {
  out->option = in.option;
  out->fieldId = in.fieldId;
  out->focus = in.focus;
  out->accessOption = in.accessOption;
  // The properties are converted only once the menu text has been copied; after a failed menu text
  // the list stays empty.
  return Str(in.charMenu, &out->charMenu) && Cv(in.props, &out->props);
}

// The API holds valueType and the union side by side, while the wire wraps them in `value` as a
// tagged detail, so the tag moves between levels.
bool Cv(const QZCOMValueStruct &in, QzCOMValueStruct6 *out) {
  out->transId = in.transId;
  out->value.tag = in.valueType;
  // Type 1 carries a field id and type 2 a value; for another type only the type code is copied.
  // The value may allocate, so its failure returns before valueIId is tried and leaves that text
  // null.
  if (in.valueType == 1) out->value.QzCOMValueDetail6_u.fieldId = in.u.fieldId;
  if (in.valueType == 2 && !Cv(in.u.value, &out->value.QzCOMValueDetail6_u.value)) return false;
  return Str(in.valueIId, &out->valueIId);
}
bool Cv(const QzCOMValueStruct6 &in, QZCOMValueStruct *out) {
  out->transId = in.transId;
  out->valueType = in.value.tag;
  if (in.value.tag == 1) out->u.fieldId = in.value.QzCOMValueDetail6_u.fieldId;
  if (in.value.tag == 2 && !Cv(in.value.QzCOMValueDetail6_u.value, &out->u.value)) return false;
  return Str(in.valueIId, &out->valueIId);
}
bool Cv(const QZCOMMethodParmList &in, QzCOMMethodParmList6 *out) {
  // The value is embedded in each parameter, so one element holds up to two texts besides whatever
  // its value owns.
  return List(in.numItems, in.cOMMethodParmList, &out->QzCOMMethodParmList6_len, &out->QzCOMMethodParmList6_val,
              [](const QZCOMMethodParmStruct &a, QzCOMMethodParmStruct6 *b) {
                b->parmType = a.parmType;
                return Str(a.parmName, &b->parmName) && Cv(a.parmValue, &b->parmValue);
              });
}
bool Cv(const QzCOMMethodParmList6 &in, QZCOMMethodParmList *out) {
  return List(in.QzCOMMethodParmList6_len, in.QzCOMMethodParmList6_val, &out->numItems, &out->cOMMethodParmList,
              [](const QzCOMMethodParmStruct6 &a, QZCOMMethodParmStruct *b) {
                b->parmType = a.parmType;
                return Str(a.parmName, &b->parmName) && Cv(a.parmValue, &b->parmValue);
              });
}
// One method with its return value and its parameters. The Cv overloads for both are declared
// above, where this template can find them.
template <class In, class Out>
bool Method(const In &in, Out *out) {
  out->methodType = in.methodType;
  return Str(in.methodName, &out->methodName) && Str(in.methodIId, &out->methodIId) &&
         Cv(in.methodValue, &out->methodValue) && Cv(in.parameterList, &out->parameterList);
}
bool Cv(const QZCOMMethodList &in, QzCOMMethodList6 *out) {
  return List(in.numItems, in.cOMMethodList, &out->QzCOMMethodList6_len, &out->QzCOMMethodList6_val,
              [](const QZCOMMethodStruct &a, QzCOMMethodStruct6 *b) { return Method(a, b); });
}
bool Cv(const QzCOMMethodList6 &in, QZCOMMethodList *out) {
  return List(in.QzCOMMethodList6_len, in.QzCOMMethodList6_val, &out->numItems, &out->cOMMethodList,
              [](const QzCOMMethodStruct6 &a, QZCOMMethodStruct *b) { return Method(a, b); });
}
// Top of the automation tree: the action holds methods, each method a value and a parameter list.
// The levels are fixed by the types, so no depth has to be counted.
template <class In, class Out>
bool Automation(const In &in, Out *out) {
  out->isVisible = in.isVisible;
  return Str(in.autoServerName, &out->autoServerName) && Str(in.clsId, &out->clsId) &&
         Str(in.action, &out->action) && Cv(in.methodList, &out->methodList);
}
// The fixed names and numbers are set first, then the parts that can fail are built in one chain.
// The query and the message are embedded records, converted in place and not through Ptr.
bool Cv(const QZOpenDlgStruct &in, QzOpenDlgStruct8 *out) {
  Chars(in.serverName, out->serverName);
  Chars(in.schemaName, out->schemaName);
  Chars(in.vuiLabel, out->vuiLabel);
  out->closeBox = in.closeBox;
  out->windowMode = in.windowMode;
  out->noMatchContinue = in.noMatchContinue;
  out->suppressEmptyLst = in.suppressEmptyLst;
  out->pollinginterval = in.pollinginterval;
  // The query begins at depth 0, with a limit of its own apart from the expressions in the field
  // pairs. A failure in any link skips the rest, which remain zeroed.
  return Cv(in.inputValueFieldPairs, &out->inputValueFieldPairs) &&
         Cv(in.outputValueFieldPairs, &out->outputValueFieldPairs) && Str(in.targetLocation, &out->targetLocation) &&
         Cv(in.query, &out->query, 0) && Message(in.msg, &out->msg) && Str(in.reportString, &out->reportString) &&
         Cv(in.sortOrderList, &out->sortOrderList);
}
// Same members and same order as the other direction; a new member of the dialog record has to be
// entered in both.
bool Cv(const QzOpenDlgStruct8 &in, QZOpenDlgStruct *out) {
  Chars(in.serverName, out->serverName);
  Chars(in.schemaName, out->schemaName);
  Chars(in.vuiLabel, out->vuiLabel);
  out->closeBox = in.closeBox;
  out->windowMode = in.windowMode;
  out->noMatchContinue = in.noMatchContinue;
  out->suppressEmptyLst = in.suppressEmptyLst;
  out->pollinginterval = in.pollinginterval;
  return Cv(in.inputValueFieldPairs, &out->inputValueFieldPairs) &&
         Cv(in.outputValueFieldPairs, &out->outputValueFieldPairs) && Str(in.targetLocation, &out->targetLocation) &&
         Cv(in.query, &out->query, 0) && Message(in.msg, &out->msg) && Str(in.reportString, &out->reportString) &&
         Cv(in.sortOrderList, &out->sortOrderList);
}

// Active-link counterpart of the filter switch. It reuses the templates for set and push fields,
// SQL, guides and services, so a change in one of those reaches both kinds of action.
bool Cv(const QZActiveLinkActionStruct &in, QzActiveLinkActionStruct14 *out) {
  out->action = in.action;
  auto &o = out->QzActiveLinkActionStruct14_u;
  switch (in.action) {
    case QZ_ACTIVE_LINK_ACTION_MACRO:
      // Macro leaves the parameters out, so they are converted here as a second step, and only if
      // the text was copied.
      return Macro(in.u.macro, &o.macro) && Cv(in.u.macro.macroParms, &o.macro.macroParms);
    case QZ_ACTIVE_LINK_ACTION_SET_FIELDS: return SetFields(in.u.setFields, &o.setFields);
    case QZ_ACTIVE_LINK_ACTION_PROCESS: return Str(in.u.process, &o.process);
    case QZ_ACTIVE_LINK_ACTION_MESSAGE: return Message(in.u.message, &o.message);
    case QZ_ACTIVE_LINK_ACTION_FIELD_CHARACTERISTICS: return Characteristics(in.u.characteristics, &o.characteristics);
    case QZ_ACTIVE_LINK_ACTION_DDE: return Dde(in.u.dde, &o.dde);
    case QZ_ACTIVE_LINK_ACTION_PUSH_FIELDS: return PushFields(in.u.pushFields, &o.pushFields);
    case QZ_ACTIVE_LINK_ACTION_SQL: return SqlAction(in.u.sqlCommand, &o.sqlCommand);
    case QZ_ACTIVE_LINK_ACTION_AUTOMATION: return Automation(in.u.automation, &o.automation);
    case QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG: return Cv(in.u.openDlg, &o.openDlg);
    case QZ_ACTIVE_LINK_ACTION_CLOSE_WINDOW: o.closeWnd.closeAll = in.u.closeWnd.closeAll; return true;
    case QZ_ACTIVE_LINK_ACTION_CALL_GUIDE: return CallGuide(in.u.callGuide, &o.callGuide);
    case QZ_ACTIVE_LINK_ACTION_EXIT_GUIDE: o.exitGuide.closeAll = in.u.exitGuide.closeAll; return true;
    case QZ_ACTIVE_LINK_ACTION_GOTO_GUIDE_LABEL: return Str(in.u.gotoGuide.label, &o.gotoGuide.label);
    case QZ_ACTIVE_LINK_ACTION_WAIT:
      // The arm is named waitAction in the API and wait on the wire, so the two sides cannot be
      // written alike here.
      return Str(in.u.waitAction.continueButtonTitle, &o.wait.continueButtonTitle);
    case QZ_ACTIVE_LINK_ACTION_GOTO_ACTION:
      o.gotoAction.tag = in.u.gotoAction.tag;
      o.gotoAction.fieldIdOrValue = in.u.gotoAction.fieldIdOrValue;
      return true;
    case QZ_ACTIVE_LINK_ACTION_SERVICE: return ServiceOut(in.u.serviceAction, &o.serviceAction);
    default: return true; /* commit changes carries nothing on the wire */
  }
}
// Reverse switch, which must keep the same set of cases as the one above.
bool Cv(const QzActiveLinkActionStruct14 &in, QZActiveLinkActionStruct *out) {
  out->action = in.action;
  const auto &i = in.QzActiveLinkActionStruct14_u;
  switch (in.action) {
    case QZ_ACTIVE_LINK_ACTION_MACRO:
      return Macro(i.macro, &out->u.macro) && Cv(i.macro.macroParms, &out->u.macro.macroParms);
    case QZ_ACTIVE_LINK_ACTION_SET_FIELDS: return SetFields(i.setFields, &out->u.setFields);
    case QZ_ACTIVE_LINK_ACTION_PROCESS: return Str(i.process, &out->u.process);
    case QZ_ACTIVE_LINK_ACTION_MESSAGE: return Message(i.message, &out->u.message);
    case QZ_ACTIVE_LINK_ACTION_FIELD_CHARACTERISTICS:
      return Characteristics(i.characteristics, &out->u.characteristics);
    case QZ_ACTIVE_LINK_ACTION_DDE: return Dde(i.dde, &out->u.dde);
    case QZ_ACTIVE_LINK_ACTION_PUSH_FIELDS: return PushFields(i.pushFields, &out->u.pushFields);
    case QZ_ACTIVE_LINK_ACTION_SQL: return SqlAction(i.sqlCommand, &out->u.sqlCommand);
    case QZ_ACTIVE_LINK_ACTION_AUTOMATION: return Automation(i.automation, &out->u.automation);
    case QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG: return Cv(i.openDlg, &out->u.openDlg);
    case QZ_ACTIVE_LINK_ACTION_CLOSE_WINDOW: out->u.closeWnd.closeAll = i.closeWnd.closeAll; return true;
    case QZ_ACTIVE_LINK_ACTION_CALL_GUIDE: return CallGuide(i.callGuide, &out->u.callGuide);
    case QZ_ACTIVE_LINK_ACTION_EXIT_GUIDE: out->u.exitGuide.closeAll = i.exitGuide.closeAll; return true;
    case QZ_ACTIVE_LINK_ACTION_GOTO_GUIDE_LABEL: return Str(i.gotoGuide.label, &out->u.gotoGuide.label);
    case QZ_ACTIVE_LINK_ACTION_WAIT:
      return Str(i.wait.continueButtonTitle, &out->u.waitAction.continueButtonTitle);
    case QZ_ACTIVE_LINK_ACTION_GOTO_ACTION:
      out->u.gotoAction.tag = i.gotoAction.tag;
      out->u.gotoAction.fieldIdOrValue = i.gotoAction.fieldIdOrValue;
      return true;
    case QZ_ACTIVE_LINK_ACTION_SERVICE: return ServiceIn(i.serviceAction, &out->u.serviceAction);
    default: return true;
  }
}

/* Runs a conversion into `out`; on failure releases it with `release`. */
template <class Fn, class Release>
int Run(Fn convert, Release release) {
  // On success `out` is kept and the caller owns it. On failure `release` runs once, so the
  // functions built on Run return either a complete copy or a destination already released.
  if (convert()) return 0;
  release();
  return kNoMemory;
}

}  // namespace

/* ---------------- towards the wire ---------------- */

int WireQualifier8(const QZQualifierStruct *in, QzQualifierStruct8 *out) {
  *out = QzQualifierStruct8{};
  // A null source gives the zeroed record and success, so the caller can send an absent qualifier
  // as an empty one.
  if (in == nullptr) return 0;
  // The public functions clear *out before this point. That matters twice: the converters leave
  // unused union arms unwritten, and the release routine must not meet stray pointers after an
  // early failure.
  return Run([&] { return Cv(*in, out, 0); }, [&] { ReleaseWire(xdr_QzQualifierStruct8, out); });
}

// Follows the same three steps as the qualifier: clear, accept null as empty, then convert under
// Run.
int WirePropList(const QZPropList *in, QzPropList *out) {
  *out = QzPropList{};
  if (in == nullptr) return 0;
  return Run([&] { return Cv(*in, out); }, [&] { ReleaseWire(xdr_QzPropList, out); });
}

int WireFilterActions(const QZFilterActionList *in, QzFilterActionList14 *out) {
  *out = QzFilterActionList14{};
  if (in == nullptr) return 0;
  return Run(
      [&] {
        // List is called directly, as there is no Cv for a whole action list. One action that
        // fails ends the loop and the entire list is released, so no shortened list is ever sent.
        return List(in->numItems, in->filterActionList, &out->QzFilterActionList14_len,
                    &out->QzFilterActionList14_val,
                    [](const QZFilterActionStruct &a, QzFilterActionStruct14 *b) { return Cv(a, b); });
      },
      [&] { ReleaseWire(xdr_QzFilterActionList14, out); });
}

// Same flow as the filter actions, with the active-link element converter and its own XDR routine
// for the release.
int WireActiveLinkActions(const QZActiveLinkActionList *in, QzActiveLinkActionList14 *out) {
  *out = QzActiveLinkActionList14{};
  if (in == nullptr) return 0;
  return Run(
      [&] {
        return List(in->numItems, in->activeLinkActionList, &out->QzActiveLinkActionList14_len,
                    &out->QzActiveLinkActionList14_val,
                    [](const QZActiveLinkActionStruct &a, QzActiveLinkActionStruct14 *b) { return Cv(a, b); });
      },
      [&] { ReleaseWire(xdr_QzActiveLinkActionList14, out); });
}

// Only type 1 has a payload here, a list of schema names. Any other type travels as its number
// with the union left zero.
int convert8TslFromQZWorkflowConnectStruct(const QZWorkflowConnectStruct *in, QzWorkflowConnectStruct8 *out) {
  *out = QzWorkflowConnectStruct8{};
  if (in == nullptr) return 0;
  out->type = in->type;
  const QZNameList *names = in->type == 1 ? in->u.schemaList : nullptr;
  if (in->type != 1) return 0;
  // Allocated for type 1 even if the caller gave no names, so the wire record then points to an
  // empty list and not to null.
  auto *list = static_cast<QzTextStringList *>(qz::Calloc(1, sizeof(QzTextStringList)));
  if (list == nullptr) return kNoMemory;
  out->QzWorkflowConnectStruct8_u.schemaList = list;
  // The empty list is already attached at this point, so the missing or empty cases can return
  // success as they stand.
  if (names == nullptr || names->numItems == 0 || names->nameList == nullptr) return 0;
  // Turns fixed name arrays into counted texts. The list is reachable from `out` throughout, so
  // releasing the whole record also frees the texts already made.
  bool ok = List(names->numItems, names->nameList, &list->QzTextStringList_len, &list->QzTextStringList_val,
                 [](const QZNameType &a, QzTextString *b) {
                   if (!Str(a, &b->QzTextString_val)) return false;
                   // The counted length takes in the terminator: the name "abc" is stored as 4
                   // bytes with length 4. It is set only after the text exists, so a failed copy
                   // leaves length 0 with a null text.
                   b->QzTextString_len = static_cast<uint32_t>(std::strlen(a) + 1); /* with its NUL */
                   return true;
                 });
  if (ok) return 0;
  ReleaseWire(xdr_QzWorkflowConnectStruct8, out);
  return QZ_MSG_NO_MEMORY;
}

// Neither pointer is checked, so both must be valid. The structure is copied whole, resting on the
// sizes asserted at the top, and nothing is allocated, so there is no result to report.
void WireEscalationTm(const QZEscalationTmStruct *in, QzEscalationTmStruct *out) {
  std::memcpy(out, in, sizeof *out);
}

/* ---------------- towards the caller ---------------- */

int ApiQualifier(const QzQualifierStruct8 &in, QZQualifierStruct *out) {
  *out = QZQualifierStruct{};
  // The source is a reference, so an absent qualifier is no case here. A failure releases the API
  // side with its own free routine, where the functions above used the XDR one.
  return Run([&] { return Cv(in, out, 0); }, [&] { FreeQZQualifierStruct(out, 0); });
}

int ApiPropList(const QzPropList &in, QZPropList *out) {
  *out = QZPropList{};
  return Run([&] { return Cv(in, out); }, [&] { FreeQZPropList(out, 0); });
}

// Also serves as the element converter of ApiFilterActionListList, which is why it clears its
// destination itself.
int ApiFilterActions(const QzFilterActionList14 &in, QZFilterActionList *out) {
  *out = QZFilterActionList{};
  return Run(
      [&] {
        return List(in.QzFilterActionList14_len, in.QzFilterActionList14_val, &out->numItems,
                    &out->filterActionList,
                    [](const QzFilterActionStruct14 &a, QZFilterActionStruct *b) { return Cv(a, b); });
      },
      [&] { FreeQZFilterActionList(out, 0); });
}

int ApiActiveLinkActions(const QzActiveLinkActionList14 &in, QZActiveLinkActionList *out) {
  *out = QZActiveLinkActionList{};
  return Run(
      [&] {
        return List(in.QzActiveLinkActionList14_len, in.QzActiveLinkActionList14_val, &out->numItems,
                    &out->activeLinkActionList,
                    [](const QzActiveLinkActionStruct14 &a, QZActiveLinkActionStruct *b) { return Cv(a, b); });
      },
      [&] { FreeQZActiveLinkActionList(out, 0); });
}

// Makes sure a counted text holds a NUL within its length, growing it by one byte if needed. The
// block is resized in place or moved, so the caller must own it and keep no other pointer to it.
int TerminateText(uint32_t *length, char **text) {
  if (*text == nullptr) return 0;
  // A NUL anywhere within the length is enough, so "abc" with its terminator and length 4 is left
  // alone. Length 0 skips the search, and a non-null text of length 0 goes on to become an empty
  // text of length 1.
  if (*length != 0 && std::memchr(*text, '\0', *length) != nullptr) return 0;
  auto *grown = static_cast<char *>(qz::Realloc(*text, static_cast<size_t>(*length) + 1));
  if (grown == nullptr) {
    // The old block is dropped and both outputs are cleared, so the caller is left with a null
    // text of length 0 that can still be released.
    std::free(*text);
    *text = nullptr;
    *length = 0;
    return QZ_MSG_NO_MEMORY;
  }
  // The new byte sits at the old length: three bytes "abc" with length 3 get the NUL at index 3,
  // and the length becomes 4.
  grown[*length] = '\0';
  *text = grown;
  *length += 1;
  return 0;
}

// Goes through the whole list even after a failure, so that each text ends up either terminated or
// null, and returns the first error met.
int TerminateTexts(QzTextStringList *list) {
  int rc = 0;
  for (uint32_t i = 0; list->QzTextStringList_val != nullptr && i < list->QzTextStringList_len; ++i) {
    QzTextString &t = list->QzTextStringList_val[i];
    int one = TerminateText(&t.QzTextString_len, &t.QzTextString_val);
    // Keeps the first error; a later success must not overwrite it with 0.
    if (rc == 0) rc = one;
  }
  return rc;
}

// Takes the name list over from `in`, which is why the source is not const, and converts it into a
// newly allocated API list.
int convert8TslToQZWorkflowConnectStruct(QzWorkflowConnectStruct8 *in, QZWorkflowConnectStruct *out) {
  *out = QZWorkflowConnectStruct{};
  out->type = in->type;
  QzTextStringList *wire = in->QzWorkflowConnectStruct8_u.schemaList;
  // Detached at once, so a later release of `in` cannot free the list a second time. From here on
  // each path has to dispose of `wire` itself.
  in->QzWorkflowConnectStruct8_u.schemaList = nullptr;
  if (in->type != 1 || wire == nullptr) {
    if (wire != nullptr) {
      // First the contents are freed through the XDR routine, then the list record, which is a
      // separate allocation.
      slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzTextStringList), wire);
      std::free(wire);
    }
    return 0;
  }
  auto *names = static_cast<QZNameList *>(qz::Calloc(1, sizeof(QZNameList)));
  // Terminating comes before the name conversion, since texts off the wire are counted and may
  // lack a NUL.
  int rc = names == nullptr ? QZ_MSG_NO_MEMORY : TerminateTexts(wire);
  if (names != nullptr) {
    // Runs even if terminating failed, so that the contents are handed over on this path too; the
    // earlier error is still the one returned.
    int converted = convert8TslToQZNameList(wire, names);
    if (rc == 0) rc = converted;
  }
  // The contents are freed here only if the name conversion did not run. Otherwise they are left
  // to convert8TslToQZNameList, and only the outer record is freed below.
  if (names == nullptr) slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzTextStringList), wire);
  std::free(wire);
  // Set on failure as well, so whatever was converted hangs on `out` and can be released with it.
  // It is null if the allocation failed.
  out->u.schemaList = names;
  return rc;
}

void ApiEscalationTm(const QzEscalationTmStruct &in, QZEscalationTmStruct *out) {
  std::memcpy(out, &in, sizeof *out);
}

// Each qualifier in the list starts at depth 0, so the limit holds per qualifier and a long list
// does not use it up.
int ApiQualifierList(const QzQualifierList8 &in, QZQualifierList *out) {
  *out = QZQualifierList{};
  return Run(
      [&] {
        return List(in.QzQualifierList8_len, in.QzQualifierList8_val, &out->numItems, &out->qualifierList,
                    [](const QzQualifierStruct8 &a, QZQualifierStruct *b) { return Cv(a, b, 0); });
      },
      [&] { FreeQZQualifierList(out, 0); });
}

int ApiPropListList(const QzPropListList &in, QZPropListList *out) {
  *out = QZPropListList{};
  return Run(
      [&] {
        return List(in.QzPropListList_len, in.QzPropListList_val, &out->numItems, &out->propListList,
                    [](const QzPropList &a, QZPropList *b) { return Cv(a, b); });
      },
      [&] { FreeQZPropListList(out, 0); });
}

int ApiFilterActionListList(const QzFilterActionListList14 &in, QZFilterActionListList *out) {
  *out = QZFilterActionListList{};
  return Run(
      [&] {
        return List(in.QzFilterActionListList14_len, in.QzFilterActionListList14_val, &out->numItems,
                    &out->filterActionListList, [](const QzFilterActionList14 &a, QZFilterActionList *b) {
                      // Reuses the single-list function and turns its code into the bool that List
                      // expects. A failed inner list stops the loop, and its own code is replaced
                      // by the one Run returns.
                      return ApiFilterActions(a, b) == 0;
                    });
      },
      [&] { FreeQZFilterActionListList(out, 0); });
}

int ApiActiveLinkActionListList(const QzActiveLinkActionListList14 &in, QZActiveLinkActionListList *out) {
  *out = QZActiveLinkActionListList{};
  return Run(
      [&] {
        return List(in.QzActiveLinkActionListList14_len, in.QzActiveLinkActionListList14_val, &out->numItems,
                    &out->activeLinkActionListList, [](const QzActiveLinkActionList14 &a, QZActiveLinkActionList *b) {
                      return ApiActiveLinkActions(a, b) == 0;
                    });
      },
      [&] { FreeQZActiveLinkActionListList(out, 0); });
}

// Works without Run and List because the elements are moved, not copied: each conversion takes the
// names out of `in`, and its own error code is passed on unchanged.
int convert8TslToQZWorkflowConnectList(QzWorkflowConnectList8 *in, QZWorkflowConnectList *out) {
  *out = QZWorkflowConnectList{};
  // A null array counts as empty whatever length came with it.
  const uint32_t n = in->QzWorkflowConnectList8_val != nullptr ? in->QzWorkflowConnectList8_len : 0;
  if (n == 0) return 0;
  auto *items = static_cast<QZWorkflowConnectStruct *>(qz::Calloc(n, sizeof(QZWorkflowConnectStruct)));
  if (items == nullptr) return QZ_MSG_NO_MEMORY;
  // Count and array are attached before the loop, so if an element fails the ones done so far can
  // be reached from `out`, and the remaining ones are zeroed.
  out->numItems = n;
  out->workflowConnectList = items;
  for (uint32_t i = 0; i < n; ++i) {
    int rc = convert8TslToQZWorkflowConnectStruct(&in->QzWorkflowConnectList8_val[i], &items[i]);
    if (rc != 0) return rc;
  }
  return 0;
}

int ApiEscalationTmList(const QzEscalationTmList &in, QZEscalationTmList *out) {
  *out = QZEscalationTmList{};
  return Run(
      [&] {
        return List(in.QzEscalationTmList_len, in.QzEscalationTmList_val, &out->numItems, &out->escalationTmList,
                    [](const QzEscalationTmStruct &a, QZEscalationTmStruct *b) {
                      // The byte copy cannot fail, so the lambda reports true; the array's own
                      // allocation is the only thing that can fail in this function.
                      ApiEscalationTm(a, b);
                      return true;
                    });
      },
      [&] { FreeQZEscalationTmList(out, 0); });
}

int ApiInternalIdListList(const QzInternalIdListList &in, QZInternalIdListList *out) {
  *out = QZInternalIdListList{};
  return Run(
      [&] {
        return List(in.QzInternalIdListList_len, in.QzInternalIdListList_val, &out->numItems,
                    &out->internalIdListList, [](const QzInternalIdList &a, QZInternalIdList *b) {
                      // An inner List inside the outer one: each row gets its own count and array,
                      // and an empty row gives count 0 with a null array, without stopping the
                      // rest.
                      return List(a.QzInternalIdList_len, a.QzInternalIdList_val, &b->numItems, &b->internalIdList,
                                  [](const QzInternalId &x, QZInternalId *y) {
                                    *y = x;
                                    return true;
                                  });
                    });
      },
      [&] { FreeQZInternalIdListList(out, 0); });
}

}  // namespace qz::calls
