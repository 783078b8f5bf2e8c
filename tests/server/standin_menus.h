/*
 * The stand-in's character-menu procedures (get 16, set 17, create 18,
 * delete 19, list 20, get multiple 87) over its definition store, family
 * "menu", keyed by name; each object is kept as its create request. The
 * mask words they receive are recorded (standin_def_helpers.h: SeenMasks).
 */
#ifndef QZ_TESTS_SERVER_STANDIN_MENUS_H
#define QZ_TESTS_SERVER_STANDIN_MENUS_H

#include "standin.h"

namespace standin {

void ServeMenuCalls(StandIn &server);

}  // namespace standin

#endif
