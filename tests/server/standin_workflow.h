/*
 * Filters, escalations and active links on the stand-in: create, get, get
 * several, set, delete and list (procedures 21-25, 38-42, 48-52, 82-84)
 * over the definition store, for versions 12 to 14. Each object is kept as
 * the create request of the call's version; a set swaps the members its
 * mask names into it.
 */
#ifndef QZ_TESTS_SERVER_STANDIN_WORKFLOW_H
#define QZ_TESTS_SERVER_STANDIN_WORKFLOW_H

#include "standin.h"

namespace standin {

/* The timestamp the stand-in gives every object it stores. */
constexpr int32_t kWorkflowTimestamp = 1700000000;
/* The error of a get, set or delete of an object the store lacks. */
constexpr int32_t kWorkflowNoSuchObject = 9870;

void ServeWorkflowCalls(StandIn &server);

}  // namespace standin

#endif
