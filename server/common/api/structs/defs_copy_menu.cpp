/*
 * Deep copies of character menus and their items. A list menu's items may
 * hold whole sub-menus, so the two copies recurse into each other.
 *
 * Results besides 0 and 300: 131 for a menu item of an unknown type and 206
 * for a menu type above QZ_CHAR_MENU_DATA_DICTIONARY. Whatever the result, the
 * destination can be released with FreeQZCharMenuStruct or
 * FreeQZCharMenuItemStruct.
 */
#include "qzapi_defs.h"
#include "structs/struct_util.h"
#include "structs/union_arms.h"

using qz::Zero;

namespace {

constexpr int kUnknownMenuItemType = 131;
constexpr int kUnknownMenuType = 206;

}  // namespace

int CopyQZCharMenuStruct(QZCharMenuStruct *destination, const QZCharMenuStruct *source) {
  if (qz::CopyTrivial(destination, source)) return 0;
  *destination = *source;
  const auto *arm = qz::structs::FindArm(qz::structs::kCharMenuUnion, source->menuType);
  if (arm == nullptr) {
    /* Unknown kind: nothing of the source may stay in the copy. */
    destination->menuType = QZ_CHAR_MENU_NONE;
    Zero(&destination->u);
    return kUnknownMenuType;
  }
  int rc = qz::structs::CopyArm(destination, source, *arm);
  if (rc != 0) FreeQZCharMenuStruct(destination, 0);
  return rc;
}

int CopyQZCharMenuItemStruct(QZCharMenuItemStruct *destination, const QZCharMenuItemStruct *source) {
  if (qz::CopyTrivial(destination, source)) return 0;
  *destination = *source;
  switch (source->menuType) {
    case QZ_MENU_TYPE_VALUE:
      return qz::CopyText(destination->u.menuValue, source->u.menuValue);
    case QZ_MENU_TYPE_MENU:
      return qz::CopyPtr(destination->u.childMenu, source->u.childMenu, CopyQZCharMenuStruct,
                         FreeQZCharMenuStruct);
    case 0:
      Zero(&destination->u);
      return 0;
    default:
      Zero(&destination->u);
      return kUnknownMenuItemType;
  }
}
