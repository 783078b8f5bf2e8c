/*
 * The stand-in's application procedures: roles of an application (126),
 * application states (127-129), message and report entries (132, 133),
 * object change times (163) and cache events (182), answered from a table
 * the test fills, with what each request carried kept for the test.
 */
#ifndef QZ_TESTS_SERVER_STANDIN_ROLES_H
#define QZ_TESTS_SERVER_STANDIN_ROLES_H

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace standin {

class StandIn;

struct RolesServing {
  std::mutex lock;
  /* Answers. */
  struct Role {
    uint32_t id;
    std::string name;
    uint32_t type;
  };
  std::vector<Role> roles;
  std::vector<std::string> states;
  std::map<std::string, std::string> currentState; /* by application */
  std::vector<std::string> messageIds;
  std::vector<std::string> reportIds;
  struct Change {
    uint32_t kind;
    int32_t created, changed, deleted;
  };
  std::vector<Change> changes;
  std::vector<uint32_t> occurred;
  uint32_t numCaches = 0;
  /* What the requests carried (the last of each). */
  std::string application;
  std::string user;
  std::string password; /* as sent */
  std::string setState;
  std::vector<uint32_t> eventIds;
  uint32_t returnOption = 0;
};

void ServeRolesCalls(StandIn &server, RolesServing &serving);

}  // namespace standin

#endif
