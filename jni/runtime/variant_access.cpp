/*
 * Variant layouts of permissions, groups, roles, users and the lock of
 * exported workflow (rows in variant_access.def). A group's names travel
 * whole: the first at position 2 as a String, the others after the
 * category.
 */
#include <cstring>

#include "variant_family_rows.h"

QZJNI_BEGIN

#include "variant_access.def"

/* {groupId, groupType, first name, groupCategory, the other names}: the
 * names after the first as an Object[] of Strings, or null when there are
 * none. */
jobject toVariant(Ctrl ctrl, const QZGroupInfoStruct &value) {
  const QZAccessNameList &names = value.groupName;
  bool any = names.numItems > 0 && names.accessNameList != nullptr;
  VariantWriter out(5);
  out.Add(toVariant(ctrl, value.groupId));
  out.Add(toVariant(ctrl, value.groupType));
  out.Add(any ? toVariant(ctrl, names.accessNameList[0]) : nullptr);
  out.Add(toVariant(ctrl, value.groupCategory));
  out.Add(any && names.numItems > 1 ? ListToVariant(ctrl, names.numItems - 1, names.accessNameList + 1) : nullptr);
  return out.Done();
}

/* A present position 2 makes the name list anew: that name, then the names
 * of position 4; a null position 2 leaves the list as it was. */
void fromVariant(Ctrl ctrl, QZGroupInfoStruct &target, jobject variant) {
  VariantReader in(variant);
  if (!in) {
    return;
  }
  in.Read(0, [&](jobject e) { fromVariant(ctrl, target.groupId, e); });
  in.Read(1, [&](jobject e) { fromVariant(ctrl, target.groupType, e); });
  in.Read(2, [&](jobject first) {
    QZAccessNameList others = {0, nullptr};
    in.Read(4, [&](jobject e) { fromVariant(ctrl, others, e); });
    size_t bytes;
    QZAccessNameType *names = nullptr;
    if (AllocationSize(static_cast<size_t>(others.numItems) + 1, sizeof(QZAccessNameType), &bytes)) {
      names = static_cast<QZAccessNameType *>(std::calloc(1, bytes));
    }
    if (names != nullptr) {
      fromVariant(ctrl, names[0], first);
      if (others.numItems > 0) {
        std::memcpy(names + 1, others.accessNameList, others.numItems * sizeof(QZAccessNameType));
      }
      FreeQZAccessNameList(&target.groupName, QZ_FALSE);
      target.groupName.numItems = others.numItems + 1;
      target.groupName.accessNameList = names;
    }
    FreeQZAccessNameList(&others, QZ_FALSE);
  });
  in.Read(3, [&](jobject e) { fromVariant(ctrl, target.groupCategory, e); });
}

QZJNI_END
