/*
 * Variant layouts of the actions of filters and escalations: the action
 * union with its lists and the structures it holds (rows in
 * variant_filter_actions.def). Every member of the union is held inside
 * it; only the notify action's advanced settings are an optional pointer.
 * A service action (kind 12) travels whole, with the service layout of
 * active links.
 */
#include <iterator>

#include "variant_arms.h"
#include "variant_layouts_workflow.h"

QZJNI_BEGIN

#define QZ_VARIANT_ROWS "variant_filter_actions.def"
#include "variant_define_rows.h"

namespace {

/* The log-file and process kinds are texts, which the union's description
 * says. */
const ArmLayout kFilterActionArms[] = {
    ArmHolding<QZFilterActionNotify>(QZ_FILTER_ACTION_NOTIFY),
    ArmHolding<QZFilterStatusStruct>(QZ_FILTER_ACTION_MESSAGE),
    ArmHolding<QZSetFieldsActionStruct>(QZ_FILTER_ACTION_SET_FIELDS),
    ArmHolding<QZPushFieldsActionStruct>(QZ_FILTER_ACTION_PUSH_FIELDS),
    ArmHolding<QZSQLStruct>(QZ_FILTER_ACTION_SQL),
    ArmHolding<QZGotoActionStruct>(QZ_FILTER_ACTION_GOTO_ACTION),
    ArmHolding<QZCallGuideStruct>(QZ_FILTER_ACTION_CALL_GUIDE),
    ArmHolding<QZExitGuideStruct>(QZ_FILTER_ACTION_EXIT_GUIDE),
    ArmHolding<QZGotoGuideLabelStruct>(QZ_FILTER_ACTION_GOTO_GUIDE_LABEL),
    ArmHolding<QZSvcActionStruct>(QZ_FILTER_ACTION_SERVICE),
};
const UnionLayout kFilterAction{qz::structs::kFilterActionUnion, kFilterActionArms, std::size(kFilterActionArms)};

}  // namespace

QZ_VARIANT_UNION(QZFilterActionStruct, kFilterAction, action)

QZJNI_END
