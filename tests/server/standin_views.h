/*
 * The stand-in's view procedures (get 62, set 63, create 64, delete 65,
 * list 66, get multiple 88) over its definition store, family "view",
 * keyed "form/id" and kept as the create request; and its container
 * procedures (get 74, set 75, create 76, delete 77, list 78, get multiple
 * 85), family "container", keyed by name. Masks are recorded as for menus
 * (standin_def_helpers.h: SeenMasks).
 */
#ifndef QZ_TESTS_SERVER_STANDIN_VIEWS_H
#define QZ_TESTS_SERVER_STANDIN_VIEWS_H

#include "standin.h"

namespace standin {

/* The first id the stand-in gives a view created with id 0. */
constexpr uint32_t kFirstViewId = 536870913;

void ServeViewCalls(StandIn &server);
void ServeContainerCalls(StandIn &server);

}  // namespace standin

#endif
