/*
 * What the stand-in program serves for the test driver's later command
 * families: containers, support files (served after the start), export and
 * import, XML entries, active-link SQL and processes, currency ratios, roles
 * and application states, the workflow debugger and images (each family's
 * own handlers),
 * and here the group and user lists (33, 46) and bulk transactions (134),
 * whose created entries get fresh ids. The answers are seeded so that a
 * driver script has something to list.
 */
#ifndef QZ_TESTS_SERVER_STANDIN_DRIVER_SERVING_H
#define QZ_TESTS_SERVER_STANDIN_DRIVER_SERVING_H


#include "standin_alsql.h"
#include "standin_debugger.h"
#include "standin_export.h"
#include "standin_roles.h"
#include "standin_supportfiles.h"
#include "standin_xml.h"

namespace standin {

class StandIn;

struct DriverServing {
  ExportServing exports;
  SupportFileServing supportFiles;
  RolesServing roles;
  DebuggerServing debugger;
  XmlServing xml;
  ActiveLinkServing activeLinks;
};

/* Registers the handlers; call it before the families whose answers must
 * win where two serve the same procedure. */
void ServeDriverCalls(StandIn &server, DriverServing &serving);
/* The support-file procedures, and the refusal of the user and group
 * creates and deletes (the stand-in keeps no users or groups, message
 * kStandinNoUsersKept): call it after StandIn::Start, whose defaults
 * answer them with a status only. */
void ServeDriverSupportFiles(StandIn &server, DriverServing &serving);

constexpr int32_t kStandinNoUsersKept = 9110;

}  // namespace standin

#endif
