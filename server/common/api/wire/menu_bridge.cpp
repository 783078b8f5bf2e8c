/*
 * Character menus, query menus and container references between the API
 * structures and the wire layout (menus_bridge.h); qualifiers read back go
 * through the forms' converter (schema_bridge.h). Outgoing
 * menus share the caller's texts and values; incoming ones are copied into
 * new API structures so that the caller's release routines and the reply's
 * XDR release never meet the same block.
 */
#include "wire/menu_bridge.h"

#include <cstdlib>
#include <cstring>

#include "base/member_rows.h"
#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "wire/schema_bridge.h"
#include "wire/value_bridge.h"
#include "qzapi_status.h"
#include "qzapi_qual.h"
#include "wire/wire_qual.h"
#include "base/zero_record.h"

namespace qz::wire {

// Menu labels and server names have one size in both worlds, so a value that fits on one side fits
// on the other.
static_assert(sizeof(QZNameType) == sizeof(QzNameType8), "menu label layout");
static_assert(sizeof(QZServerNameType) == sizeof(QzServerNameType), "server name layout");

namespace {

// Bound on the nesting of submenus for both recursions in this file. The outermost menu is at
// depth 0, so depths 0 to 512 pass and a menu at 513 is refused before the recursion can exhaust
// the stack.
constexpr int kMaxDepth = 512;

/* The members each family's API and wire layouts hold alike, by name, one
 * table for both directions. Names are cut or widened, texts shared
 * outgoing and copied incoming, nested lists and qualifiers converted,
 * each beside its converter; a data-dictionary menu's and a reference's
 * union tags sit in a record of their own on the wire. */
#define QZ_MENU_QUERY_SAME(X) X(labelField) X(valueField) X(sortOnLabel)
#define QZ_MENU_SQL_SAME(X) X(labelIndex) X(valueIndex)
#define QZ_MENU_DD_SAME(X) X(nameType) X(valueFormat)
#define QZ_MENU_DD_FORM_SAME(X) X(schemaType) X(includeHidden)
QZ_COPY_SAME_MEMBERS(SameMenuQuery, QZ_MENU_QUERY_SAME)
QZ_COPY_SAME_MEMBERS(SameMenuSql, QZ_MENU_SQL_SAME)
QZ_COPY_SAME_MEMBERS(SameMenuDd, QZ_MENU_DD_SAME)
QZ_COPY_SAME_MEMBERS(SameMenuDdForm, QZ_MENU_DD_FORM_SAME)
constexpr int kNoMemory = QZ_MSG_NO_MEMORY;

/* A copy of a text (null stays null); false without memory. */
bool Dup(const char *from, char **to) {
  *to = nullptr;
  // A null source is a success with a null result. A caller that needs to tell null from empty has
  // to look at the result, since false means only that strdup failed.
  if (from == nullptr) return true;
  *to = strdup(from);
  return *to != nullptr;
}

// The view is a stepping stone in the API's type; the caller gets the deep copy made from it. The
// target is cleared first so that the copy starts from a defined state.
bool CopyValue(const QzValueStruct &wire, QZValueStruct *out) {
  QZValueStruct view = ApiValue(wire);
  qz::ZeroRecord(out);
  return CopyQZValueStruct(out, &view) == 0;
}

// On failure the list is left as far as it got. Releasing it is the task of the outermost copy
// routine, which frees the whole menu at once.
int CopyFieldValues(const QzFieldValueList &in, QZFieldValueList *out) {
  *out = QZFieldValueList{};
  uint32_t n = in.QzFieldValueList_len;
  if (n == 0 || in.QzFieldValueList_val == nullptr) return 0;
  out->fieldValueList = static_cast<QZFieldValueStruct *>(std::calloc(n, sizeof(QZFieldValueStruct)));
  if (out->fieldValueList == nullptr) return kNoMemory;
  for (uint32_t i = 0; i < n; ++i) {
    out->fieldValueList[i].fieldId = in.QzFieldValueList_val[i].fieldId;
    if (!CopyValue(in.QzFieldValueList_val[i].value, &out->fieldValueList[i].value)) return kNoMemory;
    // The count is raised after the value is complete, so after a failure it covers finished
    // values only.
    out->numItems = i + 1;
  }
  return 0;
}

// As with the field values, a failure leaves a partial list for the outermost routine to release.
int CopyQualifierList(const QzQualifierList8 &in, QZQualifierList *out) {
  *out = QZQualifierList{};
  uint32_t n = in.QzQualifierList8_len;
  if (n == 0 || in.QzQualifierList8_val == nullptr) return 0;
  out->qualifierList = static_cast<QZQualifierStruct *>(std::calloc(n, sizeof(QZQualifierStruct)));
  if (out->qualifierList == nullptr) return kNoMemory;
  for (uint32_t i = 0; i < n; ++i) {
    // The count is raised before the conversion, so that a release after a failure also reaches
    // whatever the failing element already holds. The calloc above gives that element a zeroed
    // start.
    out->numItems = i + 1;
    int rc = ApiQualifier(in.QzQualifierList8_val[i], &out->qualifierList[i]);
    if (rc != 0) return rc;
  }
  return 0;
}

// The qualifier comes last because it is the one step here that can fail; the names and plain
// members are complete by then.
int QueryAt(const QzCharMenuQueryStruct10 &in, QZCharMenuQueryStruct *out) {
  *out = QZCharMenuQueryStruct{};
  CopyFixedName(out->schema, in.schema);
  CopyFixedName(out->server, in.server);
  SameMenuQuery(in, out);
  CopyFixedName(out->sampleSchema, in.sampleSchema);
  CopyFixedName(out->sampleServer, in.sampleServer);
  return ApiQualifier(in.qualifier, &out->qualifier);
}

// Declared ahead because menus and item lists call each other: a list holds items, and an item may
// hold a menu.
int MenuAt(const QzCharMenuStruct10 &in, QZCharMenuStruct *out, int depth);

// Copies the items in order and descends into a submenu as soon as it is met. An error returns at
// once without cleaning up, so each block has to be linked into the tree before the next step that
// may fail.
int ItemsAt(const QzCharMenuItemList10 &in, QZCharMenuList *out, int depth) {
  *out = QZCharMenuList{};
  uint32_t n = in.QzCharMenuItemList10_len;
  if (n == 0 || in.QzCharMenuItemList10_val == nullptr) return 0;
  out->charMenuList = static_cast<QZCharMenuItemStruct *>(std::calloc(n, sizeof(QZCharMenuItemStruct)));
  if (out->charMenuList == nullptr) return kNoMemory;
  for (uint32_t i = 0; i < n; ++i) {
    const QzCharMenuItemStruct10 &from = in.QzCharMenuItemList10_val[i];
    QZCharMenuItemStruct &to = out->charMenuList[i];
    // Counted before it is filled, so that a release after an error reaches this item's text or
    // submenu. With five items and a failure at index 2, numItems is 3.
    out->numItems = i + 1;
    CopyFixedName(to.menuLabel, from.menuLabel);
    to.menuType = from.menuUnion.menuType;
    const auto &u = from.menuUnion.QzCharMenuUnion10_u;
    // An item of another type keeps its label and type but gets no contents, and a submenu item
    // whose wire pointer is null keeps a null child.
    if (to.menuType == QZ_MENU_TYPE_VALUE) {
      if (!Dup(u.menuValue, &to.u.menuValue)) return kNoMemory;
    } else if (to.menuType == QZ_MENU_TYPE_MENU && u.childMenu != nullptr) {
      // The child is attached to its item before it is filled, so a failure deeper down leaves it
      // reachable from the root.
      to.u.childMenu = static_cast<QZCharMenuStruct *>(std::calloc(1, sizeof(QZCharMenuStruct)));
      if (to.u.childMenu == nullptr) return kNoMemory;
      // Depth grows only here. Long lists do not use it up, only menus inside menus do.
      int rc = MenuAt(*u.childMenu, to.u.childMenu, depth + 1);
      if (rc != 0) return rc;
    }
  }
  return 0;
}

// The output is emptied before the depth test, so a refused menu has no contents to release.
// Excessive depth is reported with the same number as missing memory.
int MenuAt(const QzCharMenuStruct10 &in, QZCharMenuStruct *out, int depth) {
  *out = QZCharMenuStruct{};
  if (depth > kMaxDepth) return kNoMemory;
  const auto &u = in.QzCharMenuStruct10_u;
  out->menuType = in.menuType;
  switch (in.menuType) {
    case QZ_CHAR_MENU_LIST:
      return ItemsAt(u.menuList, &out->u.menuList, depth);
    case QZ_CHAR_MENU_QUERY:
      return QueryAt(u.menuQuery, &out->u.menuQuery);
    case QZ_CHAR_MENU_FILE:
      out->u.menuFile.fileLocation = u.menuFile.fileLocation;
      return Dup(u.menuFile.filename, &out->u.menuFile.filename) ? 0 : kNoMemory;
    case QZ_CHAR_MENU_SQL: {
      QZCharMenuSQLStruct &sql = out->u.menuSQL;
      CopyFixedName(sql.server, u.menuSQL.server);
      SameMenuSql(u.menuSQL, &sql);
      return Dup(u.menuSQL.sqlCommand, &sql.sqlCommand) ? 0 : kNoMemory;
    }
    case QZ_CHAR_MENU_SERVER_SIDE: {
      QZCharMenuSSStruct &ss = out->u.menuSS;
      CopyFixedName(ss.menuName, u.menuSS.menuName);
      // The three lists are copied in a chain in which each step runs only after the one before it
      // succeeded, so rc holds the first error.
      int rc = CopyFieldValues(u.menuSS.keywordList, &ss.keywordList);
      if (rc == 0) rc = CopyFieldValues(u.menuSS.parameterList, &ss.parameterList);
      if (rc == 0) rc = CopyQualifierList(u.menuSS.externList, &ss.externList);
      return rc;
    }
    case QZ_CHAR_MENU_DATA_DICTIONARY: {
      QZCharMenuDDStruct &dd = out->u.menuDD;
      const QzCharMenuDDStruct &from = u.menuDD;
      CopyFixedName(dd.server, from.server);
      SameMenuDd(from, &dd);
      // The API structure has this tag directly beside its union, while the wire keeps both in a
      // record of their own. Tag 1 selects the form members and tag 2 the field members; with
      // another value just the tag is carried over.
      dd.structType = from.menuDDUnion.structType;
      if (dd.structType == 1) {
        SameMenuDdForm(from.menuDDUnion.QzCharMenuDDUnion8_u.formDefn, &dd.u.formDefn);
      } else if (dd.structType == 2) {
        dd.u.fieldDefn.fieldType = from.menuDDUnion.QzCharMenuDDUnion8_u.fieldDefn.fieldType;
        CopyFixedName(dd.u.fieldDefn.schema, from.menuDDUnion.QzCharMenuDDUnion8_u.fieldDefn.schema);
      }
      return 0;
    }
    default:
      /* Nothing, or a kind this client does not know: no contents. */
      return 0;
  }
}

}  // namespace

/* ---- outgoing ---- */

WireMenu::~WireMenu() {
  // The nodes are kept in a flat list, so each is freed once without walking the menu. The
  // caller's texts are not in the list and stay untouched. Wire records built by this object must
  // not be used after it is gone.
  for (void *p : nodes_) std::free(p);
}

// Every block made directly for an outgoing menu comes from here, zeroed and recorded for the
// destructor. That is why the error returns below free nothing themselves.
void *WireMenu::Node(size_t size) {
  void *p = qz::Calloc(1, size);
  if (p == nullptr) return nullptr;
  nodes_.push_back(p);
  return p;
}

// A null menu is a success and gives an empty wire menu. After an error the output may be partly
// filled and must not be sent.
int WireMenu::Menu(const QZCharMenuStruct *menu, QzCharMenuStruct10 *out) {
  *out = QzCharMenuStruct10{};
  if (menu == nullptr) return 0;
  return MenuAt(*menu, out, 0);
}

// Serves a query passed on its own as well as the query arm of a menu. The names are copied into
// the record, while the qualifier is built by qualifiers_, so the result depends on this object
// staying alive.
int WireMenu::Query(const QZCharMenuQueryStruct *query, QzCharMenuQueryStruct10 *out) {
  *out = QzCharMenuQueryStruct10{};
  if (query == nullptr) return 0;
  CopyFixedName(out->schema, query->schema);
  CopyFixedName(out->server, query->server);
  SameMenuQuery(*query, out);
  CopyFixedName(out->sampleSchema, query->sampleSchema);
  CopyFixedName(out->sampleServer, query->sampleServer);
  return qualifiers_.Build(&query->qualifier, &out->qualifier) ? 0 : QZ_MSG_ALLOCATION_FAILED;
}

// One node holds the whole array. Values are set from the caller's, so the caller's list has to
// outlive the wire list.
int WireMenu::Values(const QZFieldValueList &in, QzFieldValueList *out) {
  *out = QzFieldValueList{};
  if (in.numItems == 0 || in.fieldValueList == nullptr) return 0;
  auto *values = static_cast<QzFieldValueStruct *>(Node(in.numItems * sizeof(QzFieldValueStruct)));
  if (values == nullptr) return QZ_MSG_ALLOCATION_FAILED;
  for (QZULong32 i = 0; i < in.numItems; ++i) {
    values[i].fieldId = in.fieldValueList[i].fieldId;
    SetWireValue(&values[i].value, in.fieldValueList[i].value);
  }
  out->QzFieldValueList_len = in.numItems;
  out->QzFieldValueList_val = values;
  return 0;
}

// A null list, a zero count and a null array all give an empty wire list with success. Otherwise
// the entries go into one node and keep pointing at the caller's data.
int WireMenu::References(const QZReferenceList *references, QzReferenceList8 *out) {
  *out = QzReferenceList8{};
  if (references == nullptr || references->numItems == 0 || references->referenceList == nullptr) return 0;
  auto *items = static_cast<QzReferenceStruct8 *>(Node(references->numItems * sizeof(QzReferenceStruct8)));
  if (items == nullptr) return QZ_MSG_ALLOCATION_FAILED;
  for (QZULong32 i = 0; i < references->numItems; ++i) {
    const QZReferenceStruct &from = references->referenceList[i];
    QzReferenceStruct8 &to = items[i];
    to.label = TextOrEmpty(from.label);
    to.description = TextOrEmpty(from.description);
    to.type = from.type;
    to.reference.dataType = from.reference.dataType;
    auto &u = to.reference.QzReferenceUnion8_u;
    // The data type decides which union member is valid: external references carry a group list
    // and a value, and every other type is sent as a name.
    if (from.reference.dataType == QZ_REF_DATA_TYPE_EXTERNAL) {
      u.extRef.groupList = WireInternalIds(&from.reference.u.extRef.groupList);
      SetWireValue(&u.extRef.value, from.reference.u.extRef.value);
    } else {
      CopyFixedName(u.name, from.reference.u.name);
    }
  }
  out->QzReferenceList8_len = references->numItems;
  out->QzReferenceList8_val = items;
  return 0;
}

// This direction is stricter than the incoming one. An unknown menu or item type is refused with
// its own message number, whereas a reply's unknown kind is accepted without contents.
int WireMenu::MenuAt(const QZCharMenuStruct &menu, QzCharMenuStruct10 *out, int depth) {
  *out = QzCharMenuStruct10{};
  // The limit also ends a menu that contains itself: the descent stops at depth 513 with an error
  // where it would otherwise not return.
  if (depth > kMaxDepth) return QZ_MSG_ALLOCATION_FAILED;
  out->menuType = menu.menuType;
  auto &u = out->QzCharMenuStruct10_u;
  switch (menu.menuType) {
    case QZ_CHAR_MENU_NONE:
      return 0;
    case QZ_CHAR_MENU_LIST: {
      const QZCharMenuList &list = menu.u.menuList;
      if (list.numItems == 0 || list.charMenuList == nullptr) return 0;
      auto *items = static_cast<QzCharMenuItemStruct10 *>(
          Node(list.numItems * sizeof(QzCharMenuItemStruct10)));
      if (items == nullptr) return QZ_MSG_ALLOCATION_FAILED;
      // The list is attached before its items are filled, so an error in the loop leaves a partial
      // menu in the output. Its nodes are still freed by the destructor.
      u.menuList.QzCharMenuItemList10_len = list.numItems;
      u.menuList.QzCharMenuItemList10_val = items;
      for (QZULong32 i = 0; i < list.numItems; ++i) {
        const QZCharMenuItemStruct &from = list.charMenuList[i];
        QzCharMenuItemStruct10 &to = items[i];
        CopyFixedName(to.menuLabel, from.menuLabel);
        to.menuUnion.menuType = from.menuType;
        if (from.menuType == QZ_MENU_TYPE_VALUE) {
          // A null text is replaced by a literal, so the wire member is not null for a value item.
          // The const_cast is tolerable because the destructor frees recorded nodes and not this
          // text.
          to.menuUnion.QzCharMenuUnion10_u.menuValue = const_cast<char *>(
              from.u.menuValue != nullptr ? from.u.menuValue : "");
        } else if (from.menuType == QZ_MENU_TYPE_MENU) {
          // The node is made even when the caller's item has no submenu, so a submenu item goes
          // out with a zeroed menu record and not with a null pointer.
          auto *child = static_cast<QzCharMenuStruct10 *>(Node(sizeof(QzCharMenuStruct10)));
          if (child == nullptr) return QZ_MSG_ALLOCATION_FAILED;
          to.menuUnion.QzCharMenuUnion10_u.childMenu = child;
          if (from.u.childMenu != nullptr) {
            int rc = MenuAt(*from.u.childMenu, child, depth + 1);
            if (rc != 0) return rc;
          }
        } else {
          return QZ_MSG_BAD_MENU_ITEM_TYPE;
        }
      }
      return 0;
    }
    case QZ_CHAR_MENU_QUERY:
      return Query(&menu.u.menuQuery, &u.menuQuery);
    case QZ_CHAR_MENU_FILE:
      u.menuFile.fileLocation = menu.u.menuFile.fileLocation;
      u.menuFile.filename = const_cast<char *>(
          menu.u.menuFile.filename != nullptr ? menu.u.menuFile.filename : "");
      return 0;
    case QZ_CHAR_MENU_SQL: {
      const QZCharMenuSQLStruct &sql = menu.u.menuSQL;
      CopyFixedName(u.menuSQL.server, sql.server);
      u.menuSQL.sqlCommand = const_cast<char *>(sql.sqlCommand != nullptr ? sql.sqlCommand : "");
      SameMenuSql(sql, &u.menuSQL);
      return 0;
    }
    case QZ_CHAR_MENU_SERVER_SIDE: {
      const QZCharMenuSSStruct &ss = menu.u.menuSS;
      CopyFixedName(u.menuSS.menuName, ss.menuName);
      int rc = Values(ss.keywordList, &u.menuSS.keywordList);
      if (rc == 0) rc = Values(ss.parameterList, &u.menuSS.parameterList);
      // This one return covers two cases: an error from the lists above, and success with no
      // extern qualifiers to add.
      if (rc != 0 || ss.externList.numItems == 0 || ss.externList.qualifierList == nullptr) return rc;
      auto *quals = static_cast<QzQualifierStruct8 *>(
          Node(ss.externList.numItems * sizeof(QzQualifierStruct8)));
      if (quals == nullptr) return QZ_MSG_ALLOCATION_FAILED;
      u.menuSS.externList.QzQualifierList8_len = ss.externList.numItems;
      u.menuSS.externList.QzQualifierList8_val = quals;
      for (QZULong32 i = 0; i < ss.externList.numItems; ++i) {
        // The array of qualifiers is a node of this object, but the tree below each one belongs to
        // qualifiers_.
        if (!qualifiers_.Build(&ss.externList.qualifierList[i], &quals[i])) {
          return QZ_MSG_ALLOCATION_FAILED;
        }
      }
      return 0;
    }
    case QZ_CHAR_MENU_DATA_DICTIONARY: {
      const QZCharMenuDDStruct &dd = menu.u.menuDD;
      QzCharMenuDDStruct &to = u.menuDD;
      CopyFixedName(to.server, dd.server);
      SameMenuDd(dd, &to);
      // The API's tag moves into the nested wire record, the reverse of the incoming copy, with
      // the same meaning of 1 and 2.
      to.menuDDUnion.structType = dd.structType;
      auto &du = to.menuDDUnion.QzCharMenuDDUnion8_u;
      if (dd.structType == 1) {
        SameMenuDdForm(dd.u.formDefn, &du.formDefn);
      } else if (dd.structType == 2) {
        du.fieldDefn.fieldType = dd.u.fieldDefn.fieldType;
        CopyFixedName(du.fieldDefn.schema, dd.u.fieldDefn.schema);
      }
      return 0;
    }
    default:
      return QZ_MSG_BAD_MENU_TYPE;
  }
}

/* ---- incoming ---- */

int CopyApiMenu(const QzCharMenuStruct10 &wire, QZCharMenuStruct *out) {
  // The helpers leave a partial tree on failure, and here it is released as a whole. Freeing has
  // to come before clearing, since clearing first would lose the pointers; the comma keeps both
  // under the one if.
  int rc = MenuAt(wire, out, 0);
  if (rc != 0) FreeQZCharMenuStruct(out, 0), *out = QZCharMenuStruct{};
  return rc;
}

// For an item list that comes without a menu around it. Its items count as depth 0, so a submenu
// directly below is at depth 1, as it is in a full menu.
int CopyApiMenuItems(const QzCharMenuItemList10 &wire, QZCharMenuList *out) {
  int rc = ItemsAt(wire, out, 0);
  if (rc != 0) FreeQZCharMenuList(out, 0), *out = QZCharMenuList{};
  return rc;
}

int CopyApiQuery(const QzCharMenuQueryStruct10 &wire, QZCharMenuQueryStruct *out) {
  int rc = QueryAt(wire, out);
  // Just the qualifier is released and cleared after a failure. The names and plain members hold
  // no blocks of their own and stay filled, so the caller has to go by the return value.
  if (rc != 0) FreeQZQualifierStruct(&out->qualifier, 0), qz::ZeroRecord(&out->qualifier);
  return rc;
}

int CopyApiMenuList(const QzCharMenuList10 &wire, QZCharMenuStructList *out) {
  *out = QZCharMenuStructList{};
  uint32_t n = wire.QzCharMenuList10_len;
  if (n == 0 || wire.QzCharMenuList10_val == nullptr) return 0;
  out->charMenuStructList = static_cast<QZCharMenuStruct *>(std::calloc(n, sizeof(QZCharMenuStruct)));
  if (out->charMenuStructList == nullptr) return kNoMemory;
  for (uint32_t i = 0; i < n; ++i) {
    out->numItems = i + 1;
    // MenuAt is called directly and not CopyApiMenu, since the release below covers the failing
    // menu too: it was counted before it was filled. A failure at index 2 gives numItems 3, so
    // menus 0 to 2 are released together.
    if (MenuAt(wire.QzCharMenuList10_val[i], &out->charMenuStructList[i], 0) != 0) {
      FreeQZCharMenuStructList(out, 0);
      *out = QZCharMenuStructList{};
      return kNoMemory;
    }
  }
  return 0;
}

// Errors inside the loop are gathered in ok, so that one place at the end releases the list and
// clears the output.
int CopyApiReferenceList(const QzReferenceList8 &wire, QZReferenceList *out) {
  *out = QZReferenceList{};
  uint32_t n = wire.QzReferenceList8_len;
  if (n == 0 || wire.QzReferenceList8_val == nullptr) return 0;
  out->referenceList = static_cast<QZReferenceStruct *>(std::calloc(n, sizeof(QZReferenceStruct)));
  if (out->referenceList == nullptr) return kNoMemory;
  bool ok = true;
  for (uint32_t i = 0; ok && i < n; ++i) {
    const QzReferenceStruct8 &from = wire.QzReferenceList8_val[i];
    QZReferenceStruct &to = out->referenceList[i];
    out->numItems = i + 1;
    to.type = from.type;
    // The tag is set before the union is filled, so a release after a failure halfway through
    // looks at the right member.
    to.reference.dataType = from.reference.dataType;
    // If the label cannot be copied, the description is not tried and stays null from the calloc.
    ok = Dup(from.label, &to.label) && Dup(from.description, &to.description);
    const auto &u = from.reference.QzReferenceUnion8_u;
    if (!ok) break;
    if (from.reference.dataType == QZ_REF_DATA_TYPE_EXTERNAL) {
      // A list head on the stack that borrows the wire's ids, needed because the copy routine
      // takes the API type. It must not be released; the copy made from it is what the caller
      // owns.
      QZInternalIdList view = {u.extRef.groupList.QzInternalIdList_len, u.extRef.groupList.QzInternalIdList_val};
      ok = CopyQZInternalIdList(&to.reference.u.extRef.groupList, &view) == 0 &&
           CopyValue(u.extRef.value, &to.reference.u.extRef.value);
    } else {
      CopyFixedName(to.reference.u.name, u.name);
    }
  }
  if (ok) return 0;
  FreeQZReferenceList(out, 0);
  *out = QZReferenceList{};
  return kNoMemory;
}

int CopyApiReferenceListList(const QzReferenceListList &wire, QZReferenceListList *out) {
  *out = QZReferenceListList{};
  uint32_t n = wire.QzReferenceListList_len;
  if (n == 0 || wire.QzReferenceListList_val == nullptr) return 0;
  out->referenceListList = static_cast<QZReferenceList *>(std::calloc(n, sizeof(QZReferenceList)));
  if (out->referenceListList == nullptr) return kNoMemory;
  for (uint32_t i = 0; i < n; ++i) {
    out->numItems = i + 1;
    // A failing inner list has already been released and emptied by its own routine, so counting
    // it beforehand does not free anything twice.
    if (CopyApiReferenceList(wire.QzReferenceListList_val[i], &out->referenceListList[i]) != 0) {
      FreeQZReferenceListList(out, 0);
      *out = QZReferenceListList{};
      return kNoMemory;
    }
  }
  return 0;
}

}  // namespace qz::wire
