/*
 * Validators of character menus: list menus with their items and child
 * menus (nested at most 15 levels below the top), query, file, SQL,
 * server-side and data-dictionary menus.
 */
#include "structs/rt/validate.h"
#include "base/qz_messages.h"

using namespace qz::validate;

namespace {

// Checks a character menu by its type and descends into list menus, returning 0 or the result of
// the last error entry added. Menu, list and item validators call one another in that order, and
// an item with a child menu starts the round again one level deeper. The level travels as an
// argument and bounds the recursion, so it must be passed on unchanged except at the step to a
// child. The first error ends the whole walk.
enum : QZLong32 {
  kMsgNoMenu = QZ_MSG_NO_MENU,
  kMsgBadMenu = QZ_MSG_BAD_MENU_LABEL,
  kMsgBadMenuItemType = QZ_MSG_BAD_MENU_ITEM_TYPE,
  kMsgBadMenuType = QZ_MSG_BAD_MENU_TYPE,
  kMsgBadFileLocation = QZ_MSG_BAD_FILE_LOCATION,
  kMsgBadMenuFile = QZ_MSG_BAD_FILE_NAME,
  kMsgNoLabelField = QZ_MSG_BAD_MENU_FIELD,
  kMsgMenuTooDeep = QZ_MSG_MENU_TOO_DEEP,
  kMsgMenuTooLong = QZ_MSG_MENU_TOO_LONG,
};

constexpr QZULong32 kMaxMenuLevel = 15;
// Applies to one list, not to the whole tree: 199 items pass, 200 do not, and each child menu has
// its own count.
constexpr QZULong32 kMaxMenuItems = 199;
constexpr QZULong32 kMaxMenuValue = 255;
constexpr QZULong32 kMaxFileName = 255;
constexpr QZULong32 kDDForms = 1;
constexpr QZULong32 kDDFields = 2;

int BadMenu(QZStatusList *status) { return AddError(status, kMsgBadMenu); }

template <std::size_t N>
bool BadServer(const char (&server)[N]) {
  // The template takes the array size from the argument, so it works on fixed arrays only. An
  // empty name is bad, since these menus must say which server to ask.
  return server[0] == '\0' || FixedTooLong(server, kMaxServerName);
}

int CheckQueryMenu(QZCharMenuQueryStruct &query, QZStatusList *status) {
  if (FixedName(query.schema, QZ_FALSE, status) != 0) return BadMenu(status);
  if (BadServer(query.server)) return BadMenu(status);
  if (ValidateQZQualifierStruct(&query.qualifier, QZ_TRUE, status) != 0) return BadMenu(status);
  // Only the first label field is required; later elements may be 0. This error and the one for
  // the value field share a message, and a general menu error follows it.
  if (query.labelField[0] == 0) {
    AddErrorId(status, kMsgNoLabelField, 0);
    return BadMenu(status);
  }
  if (query.valueField == 0) {
    AddErrorId(status, kMsgNoLabelField, 0);
    return BadMenu(status);
  }
  if (FixedName(query.sampleSchema, QZ_TRUE, status) != 0) return BadMenu(status);
  if (FixedServerName(query.sampleServer, QZ_TRUE, status) != 0) return BadMenu(status);
  return 0;
}

int CheckFileMenu(const QZCharMenuFileStruct &file, QZStatusList *status) {
  if (file.fileLocation != QZ_MENU_FILE_SERVER && file.fileLocation != QZ_MENU_FILE_CLIENT)
    return AddError(status, kMsgBadFileLocation);
  // File menus report their own messages instead of the general menu error, so the caller can tell
  // a bad location from a bad name.
  if (IsEmptyText(file.filename) || TooLong(file.filename, kMaxFileName))
    return AddError(status, kMsgBadMenuFile);
  return 0;
}

int CheckSQLMenu(const QZCharMenuSQLStruct &sql, QZStatusList *status) {
  // An index of 0 counts as not given. A first label index of 1 with value index 2 passes; a first
  // label index of 0 fails even if later ones are set.
  if (BadServer(sql.server) || IsEmptyText(sql.sqlCommand) || sql.labelIndex[0] == 0 || sql.valueIndex == 0)
    return BadMenu(status);
  return 0;
}

int CheckDataDictionaryMenu(const QZCharMenuDDStruct &dd, QZStatusList *status) {
  if (BadServer(dd.server)) return BadMenu(status);
  if (dd.structType != kDDForms && dd.structType != kDDFields) return BadMenu(status);
  /* An empty form name asks for the fields of every form. */
  if (dd.structType == kDDFields && FixedTooLong(dd.u.fieldDefn.schema, kMaxName)) return BadMenu(status);
  return 0;
}

}  // namespace

int ValidateQZCharMenuStruct(QZCharMenuStruct *menu, QZBoolean allowNone, QZULong32 level,
                             QZStatusList *status) {
  // Stands before the null test and the descent, so even endlessly nested menus end here. Counting
  // from 0 at the top, level 15 is still accepted and 16 is refused.
  if (level > kMaxMenuLevel) return AddError(status, kMsgMenuTooDeep);
  // allowNone concerns a null pointer only; a menu structure of type none passes either way.
  if (menu == nullptr) return allowNone ? 0 : AddError(status, kMsgNoMenu);
  switch (menu->menuType) {
    case QZ_CHAR_MENU_NONE: return 0;
    case QZ_CHAR_MENU_LIST: return ValidateQZCharMenuList(&menu->u.menuList, level, status);
    case QZ_CHAR_MENU_QUERY: return CheckQueryMenu(menu->u.menuQuery, status);
    case QZ_CHAR_MENU_FILE: return CheckFileMenu(menu->u.menuFile, status);
    case QZ_CHAR_MENU_SQL: return CheckSQLMenu(menu->u.menuSQL, status);
    case QZ_CHAR_MENU_SERVER_SIDE:
      // The name is passed on as a plain pointer and loses its array size, so the terminator has
      // to be confirmed here first.
      if (!Terminated(menu->u.menuSS.menuName)) return BadMenu(status);
      return ValidateQZCharMenuSSStruct(menu->u.menuSS.menuName, status);
    case QZ_CHAR_MENU_DATA_DICTIONARY: return CheckDataDictionaryMenu(menu->u.menuDD, status);
    default: return AddError(status, kMsgBadMenuType);
  }
}

int ValidateQZCharMenuList(QZCharMenuList *list, QZULong32 level, QZStatusList *status) {
  int result;
  // A list menu must have items, so an empty one is refused with the same message as a missing
  // menu.
  if (ListHead(list, list == nullptr ? nullptr : list->charMenuList, kMsgNoMenu, status, &result))
    return result;
  if (list->numItems > kMaxMenuItems) return AddError(status, kMsgMenuTooLong);
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    result = ValidateQZCharMenuItemStruct(&list->charMenuList[i], level, status);
    if (result != 0) return result;
  }
  return 0;
}

int ValidateQZCharMenuItemStruct(QZCharMenuItemStruct *item, QZULong32 level, QZStatusList *status) {
  if (item == nullptr) return AddError(status, kMsgNoMenu);
  if (FixedName(item->menuLabel, QZ_FALSE, status) != 0) return BadMenu(status);
  switch (item->menuType) {
    case QZ_MENU_TYPE_VALUE:
      // The value must be present but may be empty.
      if (item->u.menuValue == nullptr || TooLong(item->u.menuValue, kMaxMenuValue)) return BadMenu(status);
      return 0;
    case QZ_MENU_TYPE_MENU:
      // The only place where the level rises. A child must exist, hence QZ_FALSE, and its error is
      // returned without a further entry for the parent.
      return ValidateQZCharMenuStruct(item->u.childMenu, QZ_FALSE, level + 1, status);
    default:
      return AddError(status, kMsgBadMenuItemType);
  }
}

int ValidateQZCharMenuSSStruct(const char *menuName, QZStatusList *status) {
  if (IsEmptyText(menuName) || TooLong(menuName, kMaxName)) return BadMenu(status);
  return 0;
}
