/*
 * Variant layouts of the actions of filters and escalations: the action
 * union with its lists and the structures it holds (rows in
 * variant_filter_actions.def). Every member of the union is held inside
 * it; only the notify action's advanced settings are an optional pointer.
 * A service action (kind 12) travels whole, with the service layout of
 * active links.
 */
#include "variant_arms.h"
#include "variant_layouts_workflow.h"

QZJNI_BEGIN

#define QZ_VARIANT_ROWS "variant_filter_actions.def"
#include "variant_define_rows.h"

namespace {

/* The arms of structures; the log-file and process texts convert by what
 * they hold. */
const VariantArm<QZFilterActionStruct> kFilterActionArms[] = {
    QZ_VARIANT_ARM(QZFilterActionStruct, "notify", u.notify),
    QZ_VARIANT_ARM(QZFilterActionStruct, "message", u.message),
    QZ_VARIANT_ARM(QZFilterActionStruct, "set fields", u.setFields),
    QZ_VARIANT_ARM(QZFilterActionStruct, "push fields", u.pushFields),
    QZ_VARIANT_ARM(QZFilterActionStruct, "SQL", u.sqlCommand),
    QZ_VARIANT_ARM(QZFilterActionStruct, "goto action", u.gotoAction),
    QZ_VARIANT_ARM(QZFilterActionStruct, "call guide", u.callGuide),
    QZ_VARIANT_ARM(QZFilterActionStruct, "exit guide", u.exitGuide),
    QZ_VARIANT_ARM(QZFilterActionStruct, "goto guide label", u.gotoGuide),
    QZ_VARIANT_ARM(QZFilterActionStruct, "service", u.serviceAction),
};

}  // namespace

QZ_VARIANT_UNION(QZFilterActionStruct, qz::structs::kFilterActionUnion, action, kFilterActionArms)

QZJNI_END
