/*
 * Variant layouts of the actions of active links: the action union with
 * its lists, macros, field characteristics, open window, commit changes,
 * close window, wait, service and COM automation with its methods,
 * parameters and values (rows in variant_active_link_actions.def). The
 * COM value flattens its own tag and value into an Object[4].
 */
#include <iterator>

#include "variant_arms.h"
#include "variant_layouts_workflow.h"

QZJNI_BEGIN

#define QZ_VARIANT_ROWS "variant_active_link_actions.def"
#include "variant_define_rows.h"

/* The active-link copy of the service structure: the members of
 * QZSvcActionStruct, in the same order. */
QZ_VARIANT_MEMBERS(QZActiveLinkSvcActionStruct, &QZActiveLinkSvcActionStruct::serverName,
                   &QZActiveLinkSvcActionStruct::serviceSchema, &QZActiveLinkSvcActionStruct::requestIdMap,
                   &QZActiveLinkSvcActionStruct::inputFieldMapping,
                   &QZActiveLinkSvcActionStruct::outputFieldMapping, &QZActiveLinkSvcActionStruct::sampleServer,
                   &QZActiveLinkSvcActionStruct::sampleSchema)

/* ---- the action union ---- */

namespace {

/* The process kind is a text, which the union's description says. */
const ArmLayout kActiveLinkActionArms[] = {
    ArmHolding<QZActiveLinkMacroStruct>(QZ_ACTIVE_LINK_ACTION_MACRO),
    ArmHolding<QZSetFieldsActionStruct>(QZ_ACTIVE_LINK_ACTION_SET_FIELDS),
    ArmHolding<QZMessageStruct>(QZ_ACTIVE_LINK_ACTION_MESSAGE),
    ArmHolding<QZFieldCharacteristics>(QZ_ACTIVE_LINK_ACTION_FIELD_CHARACTERISTICS),
    ArmHolding<QZDDEStruct>(QZ_ACTIVE_LINK_ACTION_DDE),
    ArmHolding<QZPushFieldsActionStruct>(QZ_ACTIVE_LINK_ACTION_PUSH_FIELDS),
    ArmHolding<QZSQLStruct>(QZ_ACTIVE_LINK_ACTION_SQL),
    ArmHolding<QZAutomationStruct>(QZ_ACTIVE_LINK_ACTION_AUTOMATION),
    ArmHolding<QZOpenDlgStruct>(QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG),
    ArmHolding<QZCommitChangesStruct>(QZ_ACTIVE_LINK_ACTION_COMMIT_CHANGES),
    ArmHolding<QZCloseWndStruct>(QZ_ACTIVE_LINK_ACTION_CLOSE_WINDOW),
    ArmHolding<QZCallGuideStruct>(QZ_ACTIVE_LINK_ACTION_CALL_GUIDE),
    ArmHolding<QZExitGuideStruct>(QZ_ACTIVE_LINK_ACTION_EXIT_GUIDE),
    ArmHolding<QZGotoGuideLabelStruct>(QZ_ACTIVE_LINK_ACTION_GOTO_GUIDE_LABEL),
    ArmHolding<QZWaitStruct>(QZ_ACTIVE_LINK_ACTION_WAIT),
    ArmHolding<QZGotoActionStruct>(QZ_ACTIVE_LINK_ACTION_GOTO_ACTION),
    ArmHolding<QZActiveLinkSvcActionStruct>(QZ_ACTIVE_LINK_ACTION_SERVICE),
};
const UnionLayout kActiveLinkAction{qz::structs::kActiveLinkActionUnion, kActiveLinkActionArms,
                                    std::size(kActiveLinkActionArms)};

}  // namespace

QZ_VARIANT_UNION(QZActiveLinkActionStruct, kActiveLinkAction, action)

/* ---- the COM value ---- */

/* Positions 0 to 2: interface id, transient id, value type; a field id
 * (type 1) or a value (type 2) at 3, which stays null for other types. */
jobject toVariant(Ctrl ctrl, const QZCOMValueStruct &value) {
  VariantWriter out(4);
  out.Add(toVariant(ctrl, value.valueIId));
  out.Add(toVariant(ctrl, value.transId));
  out.Add(toVariant(ctrl, value.valueType));
  if (value.valueType == 1) {
    out.Add(toVariant(ctrl, value.u.fieldId));
  } else if (value.valueType == 2) {
    out.Add(toVariant(ctrl, value.u.value));
  }
  return out.Done();
}

void fromVariant(Ctrl ctrl, QZCOMValueStruct &target, jobject variant) {
  VariantReader in(variant);
  if (!in) {
    return;
  }
  in.Read(0, [&](jobject e) { fromVariant(ctrl, target.valueIId, e); });
  in.Read(1, [&](jobject e) { fromVariant(ctrl, target.transId, e); });
  in.Read(2, [&](jobject e) { fromVariant(ctrl, target.valueType, e); });
  if (target.valueType == 1) {
    in.Read(3, [&](jobject e) { fromVariant(ctrl, target.u.fieldId, e); });
  } else if (target.valueType == 2) {
    in.Read(3, [&](jobject e) { fromVariant(ctrl, target.u.value, e); });
  }
}

QZJNI_END
