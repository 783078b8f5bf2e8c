/*
 * Variant layouts of assignments: the assignment union, the structures it
 * holds, field/assignment pairs and push-field pairs with their lists. The
 * plain rows stand in variant_assign.def; the union, the assigned field
 * (its detail flattened into an Object[7]) and the function and filter-API
 * assignments (an unused last element, and a list read inline) are here.
 * Assignments nest without limit: every assignment counts against the
 * calling thread's nesting bound.
 */
#include "variant_arms.h"
#include "variant_layouts_workflow.h"

QZJNI_BEGIN

#define QZ_VARIANT_ROWS "variant_assign.def"
#include "variant_define_rows.h"

/* ---- the assignment union ---- */

namespace {

/* The arms of structures; the command text of a process converts by
 * what it holds. */
const VariantArm<QZAssignStruct> kAssignArms[] = {
    QZ_VARIANT_ARM(QZAssignStruct, "value", u.value),
    QZ_VARIANT_ARM(QZAssignStruct, "field", u.field),
    QZ_VARIANT_ARM(QZAssignStruct, "arithmetic", u.arithOp),
    QZ_VARIANT_ARM(QZAssignStruct, "function", u.function),
    QZ_VARIANT_ARM(QZAssignStruct, "DDE", u.dde),
    QZ_VARIANT_ARM(QZAssignStruct, "SQL", u.sql),
    QZ_VARIANT_ARM(QZAssignStruct, "filter API", u.filterApi),
};

}  // namespace

jobject toVariant(Ctrl ctrl, const QZAssignStruct &value) {
  VariantDepth level;
  if (level.TooDeep()) {
    return nullptr;
  }
  return DescribedUnionToVariant(ctrl, qz::structs::kAssignUnion, value.assignType, value, kAssignArms);
}

void fromVariant(Ctrl ctrl, QZAssignStruct &target, jobject variant) {
  VariantDepth level;
  if (level.TooDeep()) {
    return;
  }
  DescribedUnionFromVariant(ctrl, qz::structs::kAssignUnion, target.assignType, target, variant, kAssignArms);
}

/* ---- the assigned field ---- */

/* Positions 0 to 3: server, form, qualifier, tag. A field id (tag 1), a
 * status history (4) or a currency part (6) follows at 4; the match
 * options come next, at 5 and 6 after a detail, else at 4 and 5. */
jobject toVariant(Ctrl ctrl, const QZAssignFieldStruct &value) {
  VariantWriter out(7);
  out.Add(toVariant(ctrl, value.server));
  out.Add(toVariant(ctrl, value.schema));
  out.Add(toVariant(ctrl, value.qualifier));
  out.Add(toVariant(ctrl, value.tag));
  switch (value.tag) {
    case QZ_FVA_FIELD: out.Add(toVariant(ctrl, value.u.fieldId)); break;
    case QZ_FVA_STAT_HISTORY: out.Add(toVariant(ctrl, value.u.statHistory)); break;
    case QZ_FVA_CURRENCY_FIELD: out.Add(PointerToVariant(ctrl, value.u.currencyField)); break;
    default: break;
  }
  out.Add(toVariant(ctrl, value.noMatchOption));
  out.Add(toVariant(ctrl, value.multiMatchOption));
  return out.Done();
}

void fromVariant(Ctrl ctrl, QZAssignFieldStruct &target, jobject variant) {
  VariantReader in(variant);
  if (!in) {
    return;
  }
  in.Read(0, [&](jobject e) { fromVariant(ctrl, target.server, e); });
  in.Read(1, [&](jobject e) { fromVariant(ctrl, target.schema, e); });
  in.Read(2, [&](jobject e) { fromVariant(ctrl, target.qualifier, e); });
  in.Read(3, [&](jobject e) { fromVariant(ctrl, target.tag, e); });
  int options = 5;
  switch (target.tag) {
    case QZ_FVA_FIELD: in.Read(4, [&](jobject e) { fromVariant(ctrl, target.u.fieldId, e); }); break;
    case QZ_FVA_STAT_HISTORY: in.Read(4, [&](jobject e) { fromVariant(ctrl, target.u.statHistory, e); }); break;
    case QZ_FVA_CURRENCY_FIELD: in.Read(4, [&](jobject e) { PointerFromVariant(ctrl, target.u.currencyField, e); }); break;
    default: options = 4; break;
  }
  in.Read(options, [&](jobject e) { fromVariant(ctrl, target.noMatchOption, e); });
  in.Read(options + 1, [&](jobject e) { fromVariant(ctrl, target.multiMatchOption, e); });
}

/* ---- function and filter-API assignments ---- */

namespace {

jobject AssignListToVariant(Ctrl ctrl, const QZAssignList &list) {
  return ListToVariant(ctrl, list.numItems, list.assignList);
}

/* The list at position `i` of a structure's variant, read inline: a null
 * element leaves the list as it was; an element that is not an array, or
 * a list that cannot be allocated, gives false and ends the structure's
 * conversion. */
bool InlineListFromVariant(Ctrl ctrl, const VariantReader &in, int i, QZAssignList &list) {
  jobject element = in.Element(i);
  if (element == nullptr) {
    return true;
  }
  bool read = JQZTypeMgr::IsArray(element);
  if (read) {
    QZAssignList items{};
    ListFromVariant(ctrl, element, items.numItems, items.assignList);
    read = items.assignList != nullptr || JQZTypeMgr::GetArrayLength(element) <= 0;
    if (read) {
      list = items;
    }
  }
  VariantReader::DeleteElement(element);
  return read;
}

}  // namespace

/* Object[3]: position 2 stays null. */
jobject toVariant(Ctrl ctrl, const QZFunctionAssignStruct &value) {
  VariantWriter out(3);
  out.Add(toVariant(ctrl, value.functionCode));
  out.Add(AssignListToVariant(ctrl, value.parameterList));
  return out.Done();
}

void fromVariant(Ctrl ctrl, QZFunctionAssignStruct &target, jobject variant) {
  VariantReader in(variant);
  if (!in) {
    return;
  }
  in.Read(0, [&](jobject e) { fromVariant(ctrl, target.functionCode, e); });
  InlineListFromVariant(ctrl, in, 1, target.parameterList);
}

/* Object[4]: position 3 stays null. */
jobject toVariant(Ctrl ctrl, const QZAssignFilterApiStruct &value) {
  VariantWriter out(4);
  out.Add(toVariant(ctrl, value.serviceName));
  out.Add(AssignListToVariant(ctrl, value.inputValues));
  out.Add(toVariant(ctrl, value.valueIndex));
  return out.Done();
}

void fromVariant(Ctrl ctrl, QZAssignFilterApiStruct &target, jobject variant) {
  VariantReader in(variant);
  if (!in) {
    return;
  }
  in.Read(0, [&](jobject e) { fromVariant(ctrl, target.serviceName, e); });
  if (InlineListFromVariant(ctrl, in, 1, target.inputValues)) {
    in.Read(2, [&](jobject e) { fromVariant(ctrl, target.valueIndex, e); });
  }
}

QZJNI_END
