/*
 * Character menus between the caller's API structures and the wire layout
 * that versions 12 to 14 send (the layout-10 menu): every menu kind (item
 * lists with their child menus, query, file, SQL, server-side and
 * data-dictionary menus), the query menu alone, a returned item list, and
 * the reference lists of containers. Qualifiers and property lists use the
 * converters of the forms (schema_bridge.h, value_bridge.h).
 *
 * Outgoing (WireMenu): the wire form of a caller's menu for the length of
 * one request. Texts, names and values stay the caller's; the nodes the
 * wire layout needs of its own belong to the WireMenu and go with it.
 *
 *   WireMenu wire;
 *   int rc = wire.Menu(menu, &request.menuDefn);   // 0, 131, 206 or 300
 *
 * Incoming (Copy*): a reply's menu copied whole into new API structures
 * that the caller releases with the API's FreeQZ* routines; the reply is
 * left as it was (the call frame releases it).
 */
#ifndef QZ_WIRE_MENU_BRIDGE_H
#define QZ_WIRE_MENU_BRIDGE_H

#include <cstddef>
#include <vector>

#include "qzapi_defs.h"
#include "qzapi_types.h"
#include "wire/qualifier_bridge.h"
#include "wire/wire_header.h"
#include "wire/wire_menu.h"
#include "wire/wire_ref.h"

namespace qz::wire {

class WireMenu {
 public:
  WireMenu() = default;
  ~WireMenu();
  WireMenu(const WireMenu &) = delete;
  WireMenu &operator=(const WireMenu &) = delete;

  /* A menu of any kind (null: menu type 0). 0, 131 (an item that is
   * neither a value nor a child menu), 206 (a menu type out of range) or
   * 300 (no memory). */
  int Menu(const QZCharMenuStruct *menu, QzCharMenuStruct10 *out);
  /* A query menu alone (the request of a query-menu expansion): 0 or 300. */
  int Query(const QZCharMenuQueryStruct *query, QzCharMenuQueryStruct10 *out);
  /* A container's reference list (null or empty: the empty list): 0 or
   * 300. */
  int References(const QZReferenceList *references, QzReferenceList8 *out);

 private:
  int MenuAt(const QZCharMenuStruct &menu, QzCharMenuStruct10 *out, int depth);
  int Values(const QZFieldValueList &in, QzFieldValueList *out);
  void *Node(size_t size);

  static constexpr int kMaxDepth = 512;
  WireQualifier qualifiers_;
  std::vector<void *> nodes_;
};

/* A reply's menu as a new API menu (`out` is overwritten). 0, or 154 when
 * memory runs out (nothing left allocated, `out` of type 0). */
int CopyApiMenu(const QzCharMenuStruct10 &wire, QZCharMenuStruct *out);
/* A reply's item list (what a query-menu expansion returns): 0 or 154, the
 * list empty on failure. */
int CopyApiMenuItems(const QzCharMenuItemList10 &wire, QZCharMenuList *out);
/* A reply's query menu: 0 or 154 (its qualifier released on failure). */
int CopyApiQuery(const QzCharMenuQueryStruct10 &wire, QZCharMenuQueryStruct *out);
/* A reply's list of menus: 0 or 154, the list empty on failure. */
int CopyApiMenuList(const QzCharMenuList10 &wire, QZCharMenuStructList *out);

/* A reply's reference list, and list of them, as new API lists: 0 or 154,
 * the output empty on failure. */
int CopyApiReferenceList(const QzReferenceList8 &wire, QZReferenceList *out);
int CopyApiReferenceListList(const QzReferenceListList &wire, QZReferenceListList *out);

/* A reply list moved into the caller's list of the same element layout. */
template <class Api, class Elem, class WireLen, class WireVal>
void TakeList(WireLen *length, WireVal **values, Api *out, Elem *Api::*array) {
  if (out == nullptr) return;
  out->numItems = *length;
  out->*array = reinterpret_cast<Elem *>(*values);
  *length = 0;
  *values = nullptr;
}

}  // namespace qz::wire

#endif
