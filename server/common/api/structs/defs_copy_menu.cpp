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

using qz::Zero;

namespace {

constexpr int kUnknownMenuItemType = 131;
constexpr int kUnknownMenuType = 206;

/* Server-side menu: both texts, the keyword and parameter lists and the
 * external qualifier list. The owned members of `dst` are empty on entry. */
int CopyServerSideMenu(QZCharMenuSSStruct *dst, const QZCharMenuSSStruct *src) {
  int rc = qz::CopyText(dst->server, src->server);
  if (rc == 0) rc = qz::CopyText(dst->schema, src->schema);
  if (rc == 0) rc = CopyQZFieldValueList(&dst->keywordList, &src->keywordList);
  if (rc == 0) rc = CopyQZFieldValueList(&dst->parameterList, &src->parameterList);
  if (rc == 0) {
    rc = qz::CopyArray(dst->externList.numItems, dst->externList.qualifierList,
                       src->externList.numItems, src->externList.qualifierList,
                       CopyQZQualifierStruct, FreeQZQualifierStruct);
  }
  return rc;
}

}  // namespace

int CopyQZCharMenuStruct(QZCharMenuStruct *destination, const QZCharMenuStruct *source) {
  if (qz::CopyTrivial(destination, source)) return 0;
  *destination = *source;
  QZCharMenuStruct *dst = destination;
  const QZCharMenuStruct *src = source;
  int rc = 0;
  switch (src->menuType) {
    case QZ_CHAR_MENU_NONE:
    case QZ_CHAR_MENU_DATA_DICTIONARY:
      return 0;
    case QZ_CHAR_MENU_LIST:
      rc = qz::CopyArray(dst->u.menuList.numItems, dst->u.menuList.charMenuList,
                         src->u.menuList.numItems, src->u.menuList.charMenuList,
                         CopyQZCharMenuItemStruct, FreeQZCharMenuItemStruct);
      break;
    case QZ_CHAR_MENU_QUERY:
      Zero(&dst->u.menuQuery.qualifier);
      rc = CopyQZQualifierStruct(&dst->u.menuQuery.qualifier, &src->u.menuQuery.qualifier);
      break;
    case QZ_CHAR_MENU_FILE:
      rc = qz::CopyText(dst->u.menuFile.filename, src->u.menuFile.filename);
      break;
    case QZ_CHAR_MENU_SQL:
      rc = qz::CopyText(dst->u.menuSQL.sqlCommand, src->u.menuSQL.sqlCommand);
      break;
    case QZ_CHAR_MENU_SERVER_SIDE:
      Zero(&dst->u.menuSS.keywordList);
      Zero(&dst->u.menuSS.parameterList);
      Zero(&dst->u.menuSS.externList);
      dst->u.menuSS.server = nullptr;
      dst->u.menuSS.schema = nullptr;
      rc = CopyServerSideMenu(&dst->u.menuSS, &src->u.menuSS);
      break;
    default:
      /* Unknown kind: nothing of the source may stay in the copy. */
      dst->menuType = QZ_CHAR_MENU_NONE;
      Zero(&dst->u);
      return kUnknownMenuType;
  }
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
