/*
 * Application procedures of the stand-in (standin_roles.h).
 */
#include "standin_roles.h"

#include <cstdlib>
#include <cstring>

#include "standin.h"
#include "standin_procedures.h"

namespace standin {

namespace {

std::string Str(const char *s) { return s != nullptr ? s : ""; }

template <class T>
T *Array(size_t n) {
  return n == 0 ? nullptr : static_cast<T *>(std::calloc(n, sizeof(T)));
}

QzEntryIdList EntryIds(const std::vector<std::string> &ids) {
  QzEntryIdList list = {};
  list.QzEntryIdList_val = Array<QzEntryIdType>(ids.size());
  for (size_t i = 0; i < ids.size(); ++i) {
    std::strncpy(list.QzEntryIdList_val[i], ids[i].c_str(), sizeof list.QzEntryIdList_val[i] - 1);
  }
  list.QzEntryIdList_len = static_cast<uint32_t>(ids.size());
  return list;
}

}  // namespace

void ServeRolesCalls(StandIn &server, RolesServing &serving) {
  server.Serve(Procedure("qzgetlistrole"), [&serving](Call &call) {
    auto *in = static_cast<QzGetListRole12In *>(call.request);
    auto *out = static_cast<QzGetListRole12Out *>(call.reply);
    std::lock_guard<std::mutex> l(serving.lock);
    serving.application = in->applicationName;
    serving.user = in->userName;
    serving.password = Str(in->password);
    out->roleList.QzRoleInfoList_val = Array<QzRoleInfoStruct>(serving.roles.size());
    for (size_t i = 0; i < serving.roles.size(); ++i) {
      QzRoleInfoStruct &r = out->roleList.QzRoleInfoList_val[i];
      r.roleId = serving.roles[i].id;
      std::strncpy(r.roleName, serving.roles[i].name.c_str(), sizeof r.roleName - 1);
      r.roleType = serving.roles[i].type;
    }
    out->roleList.QzRoleInfoList_len = static_cast<uint32_t>(serving.roles.size());
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzgetlistapplicationstate"), [&serving](Call &call) {
    auto *out = static_cast<QzGetListApplicationState12Out *>(call.reply);
    std::lock_guard<std::mutex> l(serving.lock);
    out->stateNameList.QzNameList8_val = Array<QzNameType8>(serving.states.size());
    for (size_t i = 0; i < serving.states.size(); ++i) {
      std::strncpy(out->stateNameList.QzNameList8_val[i], serving.states[i].c_str(), sizeof(QzNameType8) - 1);
    }
    out->stateNameList.QzNameList8_len = static_cast<uint32_t>(serving.states.size());
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzgetapplicationstate"), [&serving](Call &call) {
    auto *in = static_cast<QzGetApplicationState12In *>(call.request);
    auto *out = static_cast<QzGetApplicationState12Out *>(call.reply);
    std::lock_guard<std::mutex> l(serving.lock);
    serving.application = in->applicationName;
    std::strncpy(out->currentStateName, serving.currentState[in->applicationName].c_str(),
                 sizeof out->currentStateName - 1);
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzsetapplicationstate"), [&serving](Call &call) {
    auto *in = static_cast<QzSetApplicationState12In *>(call.request);
    std::lock_guard<std::mutex> l(serving.lock);
    serving.application = in->applicationName;
    serving.setState = in->stateName;
    serving.currentState[in->applicationName] = in->stateName;
    AddInjectedStatus(call, StatusOnlyList(call));
    return true;
  });
  server.Serve(Procedure("qzgetapplicationmessages"), [&serving](Call &call) {
    auto *in = static_cast<QzGetApplicationMessages12In *>(call.request);
    auto *out = static_cast<QzGetApplicationMessages12Out *>(call.reply);
    std::lock_guard<std::mutex> l(serving.lock);
    serving.application = in->applicationName;
    out->messageList = EntryIds(serving.messageIds);
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzgetapplicationreports"), [&serving](Call &call) {
    auto *in = static_cast<QzGetApplicationReports12In *>(call.request);
    auto *out = static_cast<QzGetApplicationReports12Out *>(call.reply);
    std::lock_guard<std::mutex> l(serving.lock);
    serving.application = in->applicationName;
    out->reportList = EntryIds(serving.reportIds);
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzgetobjectchangetimes"), [&serving](Call &call) {
    auto *out = static_cast<QzGetObjectChangeTimesOut *>(call.reply);
    std::lock_guard<std::mutex> l(serving.lock);
    auto &list = out->objectChangeList;
    list.QzObjectChangeTimestampsList_val = Array<QzObjectChangeTimestamps>(serving.changes.size());
    for (size_t i = 0; i < serving.changes.size(); ++i) {
      const RolesServing::Change &c = serving.changes[i];
      list.QzObjectChangeTimestampsList_val[i] = {c.kind, c.created, c.changed, c.deleted};
    }
    list.QzObjectChangeTimestampsList_len = static_cast<uint32_t>(serving.changes.size());
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzgetcacheevent"), [&serving](Call &call) {
    auto *in = static_cast<QzGetCacheEvent14In *>(call.request);
    auto *out = static_cast<QzGetCacheEvent14Out *>(call.reply);
    std::lock_guard<std::mutex> l(serving.lock);
    serving.eventIds.assign(in->eventIdList.QzInternalIdList_val,
                            in->eventIdList.QzInternalIdList_val + in->eventIdList.QzInternalIdList_len);
    serving.returnOption = in->returnOption;
    out->occurredList.QzInternalIdList_val = Array<QzInternalId>(serving.occurred.size());
    for (size_t i = 0; i < serving.occurred.size(); ++i) out->occurredList.QzInternalIdList_val[i] = serving.occurred[i];
    out->occurredList.QzInternalIdList_len = static_cast<uint32_t>(serving.occurred.size());
    out->numCaches = serving.numCaches;
    AddInjectedStatus(call, &out->status);
    return true;
  });
}

}  // namespace standin
