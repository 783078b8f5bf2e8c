/*
 * The stand-in program's serving of the driver's later command families
 * (standin_driver_serving.h).
 */
#include "standin_driver_serving.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "standin.h"
#include "standin_images.h"
#include "standin_procedures.h"
#include "standin_store.h"
#include "standin_views.h"

namespace standin {

namespace {

template <class T>
T *Array(size_t n) {
  return n == 0 ? nullptr : static_cast<T *>(std::calloc(n, sizeof(T)));
}

void Seed(DriverServing &serving) {
  serving.roles.roles = {{10, "Submitter", 1}, {11, "Approver", 2}};
  serving.roles.states = {"Test", "Production"};
  serving.roles.currentState["Demo App"] = "Test";
  serving.roles.changes = {{1, 1700000000, 1700000100, 0}};
  serving.roles.occurred = {1, 4};
  serving.roles.numCaches = 2;
  serving.debugger.keywordText = "Demo keyword";
  serving.debugger.contextGroups = {1, 3};
  serving.debugger.results[0] = 1;
  serving.xml.refusal =
      "The stand-in does not map XML documents to entries: nothing was created, changed, read or deleted";
  serving.activeLinks.ratioSets = {"EUR USD 1.1"};
}

/* Two groups, the second with a two-name alias list. */
bool GroupList(Call &call) {
  if (call.version < 12) return true;
  auto *out = static_cast<QzGetListGroup12Out *>(call.reply);
  auto *groups = Array<QzGroupInfoStruct12>(2);
  const char *names[2] = {"Administrator", "Support"};
  for (int i = 0; i < 2; ++i) {
    groups[i].groupId = static_cast<uint32_t>(i + 1);
    groups[i].groupType = 2;
    groups[i].groupCategory = 0;
    groups[i].groupName.QzAccessNameList_len = 1;
    groups[i].groupName.QzAccessNameList_val = Array<QzAccessNameType>(1);
    std::strcpy(groups[i].groupName.QzAccessNameList_val[0], names[i]);
  }
  out->groupList.QzGroupInfoList12_len = 2;
  out->groupList.QzGroupInfoList12_val = groups;
  return true;
}

/* The logged-in user and one other, the kind asked kept as the notify
 * mechanism of the second so that a script can see it arrived. */
bool UserList(Call &call) {
  if (call.version < 12) return true;
  auto *in = static_cast<QzGetListUser12In *>(call.request);
  auto *out = static_cast<QzGetListUser12Out *>(call.reply);
  auto *users = Array<QzUserInfoStruct12>(2);
  std::strcpy(users[0].userName, "Demo");
  users[0].emailAddr = strdup("demo@example.org");
  std::strcpy(users[1].userName, "Joe");
  users[1].defaultNotifyMech = in->userListType;
  users[1].emailAddr = strdup("");
  out->userList.QzUserInfoList12_len = 2;
  out->userList.QzUserInfoList12_val = users;
  return true;
}

}  // namespace

void ServeDriverCalls(StandIn &server, DriverServing &serving) {
  Seed(serving);
  ServeContainerCalls(server);
  ServeExportCalls(server, serving.exports);
  ServeRolesCalls(server, serving.roles);
  ServeDebuggerCalls(server, serving.debugger);
  ServeImageCalls(server);
  ServeXmlCalls(server, serving.xml);
  ServeActiveLinkCalls(server, serving.activeLinks);
  server.Serve(Procedure("qzgetlistgroup"), GroupList);
  server.Serve(Procedure("qzgetlistuser"), UserList);
  ServeBulkCalls(server, server.Entries());
}

}  // namespace standin

namespace standin {

void ServeDriverSupportFiles(StandIn &server, DriverServing &serving) {
  ServeSupportFileCalls(server, serving.supportFiles);
  /* Its users and groups are fixed (the lists answered above, and those of
   * --user): a create or delete is refused, never answered as done. */
  for (const char *family : {"qzcreateuser", "qzdeleteuser", "qzcreategroup", "qzdeletegroup"}) {
    server.Serve(Procedure(family), [](Call &call) {
      QzStatusList6 *status = StatusOnlyList(call);
      if (status == nullptr) return false;
      AddStatus(status, 2, kStandinNoUsersKept,
                "The stand-in keeps no users or groups of its own: nothing was created or deleted");
      AddInjectedStatus(call, status);
      return true;
    });
  }
}

}  // namespace standin
