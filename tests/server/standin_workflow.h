/*
 * Filters, escalations and active links on the stand-in: create, get, get
 * several, set, delete and list (procedures 21-25, 38-42, 48-52, 82-84)
 * over the definition store, for versions 12 to 14. Each object is kept as
 * the create request of the call's version; a set swaps the members its
 * mask names into it.
 */
#ifndef QZ_TESTS_SERVER_STANDIN_WORKFLOW_H
#define QZ_TESTS_SERVER_STANDIN_WORKFLOW_H

#include <mutex>
#include <string>
#include <vector>

#include "standin.h"

namespace standin {

/* The timestamp the stand-in gives every object it stores. */
constexpr int32_t kWorkflowTimestamp = 1700000000;
/* The error of a get, set or delete of an object the store lacks. */
constexpr int32_t kWorkflowNoSuchObject = 9870;

/* What the set and create requests carried, in call order (tests read it
 * after the calls returned). */
struct WorkflowRequestSeen {
  uint32_t procedure = 0;
  uint32_t mask = 0; /* set requests */
  std::string newName;
  uint32_t enable = 0;
  uint32_t escalationTmType = 0;
  int32_t interval = 0;
  std::string errorHandlerName;
  std::vector<std::string> macroTexts; /* active links: macro texts of the if-list */
};
struct WorkflowSpy {
  std::mutex lock;
  std::vector<WorkflowRequestSeen> requests;
};

void ServeWorkflowCalls(StandIn &server, WorkflowSpy *spy = nullptr);

}  // namespace standin

#endif
