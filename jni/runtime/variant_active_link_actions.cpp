/*
 * Variant layouts of the actions of active links: the action union with
 * its lists, macros, field characteristics, open window, commit changes,
 * close window, wait, service and COM automation with its methods,
 * parameters and values (rows in variant_active_link_actions.def). The
 * COM value flattens its own tag and value into an Object[4].
 */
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

/* The arms of structures; the process text converts by what it holds. */
const VariantArm<QZActiveLinkActionStruct> kActiveLinkActionArms[] = {
    QZ_VARIANT_ARM(QZActiveLinkActionStruct, "macro", u.macro),
    QZ_VARIANT_ARM(QZActiveLinkActionStruct, "set fields", u.setFields),
    QZ_VARIANT_ARM(QZActiveLinkActionStruct, "message", u.message),
    QZ_VARIANT_ARM(QZActiveLinkActionStruct, "field characteristics", u.characteristics),
    QZ_VARIANT_ARM(QZActiveLinkActionStruct, "DDE", u.dde),
    QZ_VARIANT_ARM(QZActiveLinkActionStruct, "push fields", u.pushFields),
    QZ_VARIANT_ARM(QZActiveLinkActionStruct, "SQL", u.sqlCommand),
    QZ_VARIANT_ARM(QZActiveLinkActionStruct, "automation", u.automation),
    QZ_VARIANT_ARM(QZActiveLinkActionStruct, "open dialog", u.openDlg),
    QZ_VARIANT_ARM(QZActiveLinkActionStruct, "commit changes", u.commitChanges),
    QZ_VARIANT_ARM(QZActiveLinkActionStruct, "close window", u.closeWnd),
    QZ_VARIANT_ARM(QZActiveLinkActionStruct, "call guide", u.callGuide),
    QZ_VARIANT_ARM(QZActiveLinkActionStruct, "exit guide", u.exitGuide),
    QZ_VARIANT_ARM(QZActiveLinkActionStruct, "goto guide label", u.gotoGuide),
    QZ_VARIANT_ARM(QZActiveLinkActionStruct, "wait", u.waitAction),
    QZ_VARIANT_ARM(QZActiveLinkActionStruct, "goto action", u.gotoAction),
    QZ_VARIANT_ARM(QZActiveLinkActionStruct, "service", u.serviceAction),
};

}  // namespace

QZ_VARIANT_UNION(QZActiveLinkActionStruct, qz::structs::kActiveLinkActionUnion, action, kActiveLinkActionArms)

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
