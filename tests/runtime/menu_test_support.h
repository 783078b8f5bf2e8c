/*
 * Shared helper of the menu tests: a compact text of a menu tree.
 */
#ifndef QZ_TESTS_RUNTIME_MENU_TEST_SUPPORT_H
#define QZ_TESTS_RUNTIME_MENU_TEST_SUPPORT_H

#include <string>

#include "runtime/client/menu_expand.h"

namespace qztest {

/* "label=value" items, sub-menus in brackets after their label; "none"
 * for no menu and "type<n>" for a menu that is not a list. */
inline std::string Show(const QZCharMenuStruct &menu) {
  if (menu.menuType == QZ_CHAR_MENU_NONE) return "none";
  if (menu.menuType != QZ_CHAR_MENU_LIST) return "type" + std::to_string(menu.menuType);
  std::string out = "[";
  for (QZULong32 i = 0; i < menu.u.menuList.numItems; ++i) {
    const QZCharMenuItemStruct &item = menu.u.menuList.charMenuList[i];
    if (i > 0) out += " ";
    out += item.menuLabel;
    if (item.menuType == QZ_MENU_TYPE_VALUE) {
      out += std::string("=") + item.u.menuValue;
    } else {
      out += Show(*item.u.childMenu);
    }
  }
  return out + "]";
}

}  // namespace qztest

#endif
