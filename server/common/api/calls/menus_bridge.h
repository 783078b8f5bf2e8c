/*
 * Character menus and container references between the caller's API
 * structures and the wire records: the bridge lives with the wire records
 * (wire/menu_bridge.h), where the in-server library shares it; the client
 * calls name it here.
 */
#ifndef QZ_CALLS_MENUS_BRIDGE_H
#define QZ_CALLS_MENUS_BRIDGE_H

#include "calls/list_calls.h"
#include "wire/menu_bridge.h"

namespace qz::calls {

using qz::wire::CopyApiMenu;
using qz::wire::CopyApiMenuItems;
using qz::wire::CopyApiMenuList;
using qz::wire::CopyApiQuery;
using qz::wire::CopyApiReferenceList;
using qz::wire::CopyApiReferenceListList;
using qz::wire::TakeList;
using qz::wire::WireMenu;

}  // namespace qz::calls

#endif
