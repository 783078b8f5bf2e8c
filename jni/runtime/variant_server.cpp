/*
 * Variant layouts of character menus, the item lists of export and import,
 * server information and statistics, status histories and diaries,
 * signals, localized-value requests, the server-event configuration and
 * dates (rows in variant_server.def). The menu union, a menu item's value
 * or child menu, the data-dictionary selection and the workflow position
 * of a localized request are walked through their descriptions.
 */
#include <cstring>

#include "variant_arms.h"
#include "variant_family_rows.h"

QZJNI_BEGIN

#include "variant_server.def"

using qz::structs::ArmHolds;
using qz::structs::FindArm;
using qz::structs::UnionArm;

namespace {

/* The fixed slots of a menu's label fields as an Object[5]. */
template <class E>
jobject SlotsToVariant(Ctrl ctrl, const E (&slots)[QZ_MAX_MENU_LABEL_FIELDS]) {
  return ListToVariant(ctrl, QZ_MAX_MENU_LABEL_FIELDS, slots);
}

}  // namespace

/* ---- menu items: {label, menuType, value or child menu} ---- */

namespace {
const VariantArm<QZCharMenuItemStruct> kItemArms[] = {
    QZ_VARIANT_ARM(QZCharMenuItemStruct, "child menu", u.childMenu),
};
}  // namespace

jobject toVariant(Ctrl ctrl, const QZCharMenuItemStruct &value) {
  VariantWriter out(3);
  out.Add(toVariant(ctrl, value.menuLabel));
  out.Add(toVariant(ctrl, value.menuType));
  out.Add(ArmOfTagToVariant(ctrl, qz::structs::kCharMenuItemUnion, value.menuType, value, kItemArms));
  return out.Done();
}
void fromVariant(Ctrl ctrl, QZCharMenuItemStruct &target, jobject variant) {
  VariantReader in(variant);
  if (!in) {
    return;
  }
  in.Read(0, [&](jobject e) { fromVariant(ctrl, target.menuLabel, e); });
  in.Read(1, [&](jobject e) { fromVariant(ctrl, target.menuType, e); });
  in.Read(2, [&](jobject e) {
    ArmOfTagFromVariant(ctrl, qz::structs::kCharMenuItemUnion, target.menuType, target, kItemArms, e);
  });
}

/* ---- query menus: the five label fields always travel ---- */

jobject toVariant(Ctrl ctrl, const QZCharMenuQueryStruct &value) {
  VariantWriter out(8);
  out.Add(toVariant(ctrl, value.schema));
  out.Add(toVariant(ctrl, value.server));
  out.Add(toVariant(ctrl, value.qualifier));
  out.Add(SlotsToVariant(ctrl, value.labelField));
  out.Add(toVariant(ctrl, value.valueField));
  out.Add(toVariant(ctrl, value.sortOnLabel));
  out.Add(toVariant(ctrl, value.sampleSchema));
  out.Add(toVariant(ctrl, value.sampleServer));
  return out.Done();
}
void fromVariant(Ctrl ctrl, QZCharMenuQueryStruct &target, jobject variant) {
  VariantReader in(variant);
  if (!in) {
    return;
  }
  in.Read(0, [&](jobject e) { fromVariant(ctrl, target.schema, e); });
  in.Read(1, [&](jobject e) { fromVariant(ctrl, target.server, e); });
  in.Read(2, [&](jobject e) { fromVariant(ctrl, target.qualifier, e); });
  in.Read(3, [&](jobject e) {
    /* An id list (Object[] or int[]): its first five ids; slots past its
     * count keep their values. */
    QZInternalIdList ids = {0, nullptr};
    fromVariant(ctrl, ids, e);
    for (uint32_t i = 0; i < ids.numItems && i < QZ_MAX_MENU_LABEL_FIELDS; ++i) {
      target.labelField[i] = ids.internalIdList[i];
    }
    FreeQZInternalIdList(&ids, QZ_FALSE);
  });
  in.Read(4, [&](jobject e) { fromVariant(ctrl, target.valueField, e); });
  in.Read(5, [&](jobject e) { fromVariant(ctrl, target.sortOnLabel, e); });
  in.Read(6, [&](jobject e) { fromVariant(ctrl, target.sampleSchema, e); });
  in.Read(7, [&](jobject e) { fromVariant(ctrl, target.sampleServer, e); });
}

/* ---- SQL menus: {server, sqlCommand, labelIndex[5], valueIndex} ---- */

jobject toVariant(Ctrl ctrl, const QZCharMenuSQLStruct &value) {
  VariantWriter out(4);
  out.Add(toVariant(ctrl, value.server));
  out.Add(toVariant(ctrl, value.sqlCommand));
  out.Add(SlotsToVariant(ctrl, value.labelIndex));
  out.Add(toVariant(ctrl, value.valueIndex));
  return out.Done();
}
void fromVariant(Ctrl ctrl, QZCharMenuSQLStruct &target, jobject variant) {
  VariantReader in(variant);
  if (!in) {
    return;
  }
  in.Read(0, [&](jobject e) { fromVariant(ctrl, target.server, e); });
  in.Read(1, [&](jobject e) { fromVariant(ctrl, target.sqlCommand, e); });
  in.Read(2, [&](jobject e) {
    uint32_t slots[QZ_MAX_MENU_LABEL_FIELDS];
    for (int i = 0; i < QZ_MAX_MENU_LABEL_FIELDS; ++i) slots[i] = static_cast<uint32_t>(target.labelIndex[i]);
    fromVariant(ctrl, slots, e);
    for (int i = 0; i < QZ_MAX_MENU_LABEL_FIELDS; ++i) target.labelIndex[i] = static_cast<int32_t>(slots[i]);
  });
  in.Read(3, [&](jobject e) { fromVariant(ctrl, target.valueIndex, e); });
}

/* ---- data-dictionary menus: {server, nameType, valueFormat, structType,
 * form or field selection} ---- */

namespace {
const VariantArm<QZCharMenuDDStruct> kDictionaryArms[] = {
    QZ_VARIANT_ARM(QZCharMenuDDStruct, "form", u.formDefn),
    QZ_VARIANT_ARM(QZCharMenuDDStruct, "field", u.fieldDefn),
};
}  // namespace

jobject toVariant(Ctrl ctrl, const QZCharMenuDDStruct &value) {
  VariantWriter out(5);
  out.Add(toVariant(ctrl, value.server));
  out.Add(toVariant(ctrl, value.nameType));
  out.Add(toVariant(ctrl, value.valueFormat));
  out.Add(toVariant(ctrl, value.structType));
  out.Add(ArmOfTagToVariant(ctrl, qz::structs::kCharMenuDDUnion, value.structType, value, kDictionaryArms));
  return out.Done();
}
void fromVariant(Ctrl ctrl, QZCharMenuDDStruct &target, jobject variant) {
  VariantReader in(variant);
  if (!in) {
    return;
  }
  in.Read(0, [&](jobject e) { fromVariant(ctrl, target.server, e); });
  in.Read(1, [&](jobject e) { fromVariant(ctrl, target.nameType, e); });
  in.Read(2, [&](jobject e) { fromVariant(ctrl, target.valueFormat, e); });
  in.Read(3, [&](jobject e) { fromVariant(ctrl, target.structType, e); });
  in.Read(4, [&](jobject e) {
    ArmOfTagFromVariant(ctrl, qz::structs::kCharMenuDDUnion, target.structType, target, kDictionaryArms, e);
  });
}

/* ---- the menu union: a child menu nests, so each level counts ---- */

namespace {
const VariantArm<QZCharMenuStruct> kMenuArms[] = {
    QZ_VARIANT_ARM(QZCharMenuStruct, "list", u.menuList),
    QZ_VARIANT_ARM(QZCharMenuStruct, "query", u.menuQuery),
    QZ_VARIANT_ARM(QZCharMenuStruct, "file", u.menuFile),
    QZ_VARIANT_ARM(QZCharMenuStruct, "SQL", u.menuSQL),
    QZ_VARIANT_ARM(QZCharMenuStruct, "server side", u.menuSS),
    QZ_VARIANT_ARM(QZCharMenuStruct, "data dictionary", u.menuDD),
};
}  // namespace

jobject toVariant(Ctrl ctrl, const QZCharMenuStruct &value) {
  VariantDepth level;
  if (level.TooDeep()) {
    return nullptr;
  }
  return DescribedUnionToVariant(ctrl, qz::structs::kCharMenuUnion, value.menuType, value, kMenuArms);
}
void fromVariant(Ctrl ctrl, QZCharMenuStruct &target, jobject variant) {
  VariantDepth level;
  if (!level.TooDeep()) {
    DescribedUnionFromVariant(ctrl, qz::structs::kCharMenuUnion, target.menuType, target, variant, kMenuArms);
  }
}

/* ---- localized-value requests: {name, messageType, first number, second
 * number} ---- */

/* A message of a workflow object carries both numbers of its position; the
 * help and report kinds carry the field id that the first number holds;
 * other kinds carry none. Both numbers read back. */
jobject toVariant(Ctrl ctrl, const QZLocalizedRequestStruct &value) {
  const UnionArm *arm = FindArm(qz::structs::kLocalizedRequestUnion, value.messageType);
  bool both = arm != nullptr && arm->holds == ArmHolds::Plain;
  VariantWriter out(4);
  out.Add(toVariant(ctrl, value.name));
  out.Add(toVariant(ctrl, value.messageType));
  out.Add(arm == nullptr ? nullptr
                         : both ? toVariant(ctrl, value.u.workflow.ifElse) : ArmToVariant(ctrl, &value, *arm));
  out.Add(both ? toVariant(ctrl, value.u.workflow.action) : nullptr);
  return out.Done();
}
void fromVariant(Ctrl ctrl, QZLocalizedRequestStruct &target, jobject variant) {
  VariantReader in(variant);
  if (!in) {
    return;
  }
  in.Read(0, [&](jobject e) { fromVariant(ctrl, target.name, e); });
  in.Read(1, [&](jobject e) { fromVariant(ctrl, target.messageType, e); });
  const UnionArm *arm = FindArm(qz::structs::kLocalizedRequestUnion, target.messageType);
  if (arm == nullptr) {
    return;
  }
  if (arm->holds == ArmHolds::Plain) {
    in.Read(2, [&](jobject e) { fromVariant(ctrl, target.u.workflow.ifElse, e); });
    in.Read(3, [&](jobject e) { fromVariant(ctrl, target.u.workflow.action, e); });
  } else {
    in.Read(2, [&](jobject e) { ArmFromVariant(ctrl, &target, *arm, e); });
  }
}

/* ---- server events: {Object[16] of Boolean} ---- */

jobject toVariant(Ctrl ctrl, const QZConfigSvrEvents &value) {
  VariantWriter out(1);
  out.Add(ListToVariant(ctrl, QZ_SERVER_EVENT_KINDS, value.events));
  return out.Done();
}
/* A flag list (Object[] or boolean[]): its first 16 flags; flags past its
 * length keep their values. */
void fromVariant(Ctrl ctrl, QZConfigSvrEvents &target, jobject variant) {
  VariantReader in(variant);
  if (!in) {
    return;
  }
  in.Read(0, [&](jobject e) {
    QZBooleanList flags = {0, nullptr};
    fromVariant(ctrl, flags, e);
    for (uint32_t i = 0; i < flags.numItems && i < QZ_SERVER_EVENT_KINDS; ++i) {
      target.events[i] = flags.booleanList[i] != 0 ? 1 : 0;
    }
    std::free(flags.booleanList);
  });
}

QZJNI_END
