/*
 * Workflow debugger procedures of the stand-in (standin_debugger.h).
 */
#include "standin_debugger.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "standin.h"
#include "standin_procedures.h"

namespace standin {

namespace {

constexpr const char *kFamily = "wfd-breakpoint";

std::string Key(uint32_t id) {
  char key[16];
  std::snprintf(key, sizeof key, "%010u", id);
  return key;
}

std::vector<std::string> Seen(const QzFieldValueList &list) {
  std::vector<std::string> out;
  for (uint32_t i = 0; i < list.QzFieldValueList_len; ++i) {
    const QzFieldValueStruct &f = list.QzFieldValueList_val[i];
    std::string text = std::to_string(f.fieldId) + "=";
    if (f.value.dataType == 4 && f.value.QzValueStruct_u.charVal != nullptr) {
      text += f.value.QzValueStruct_u.charVal;
    } else if (f.value.dataType == 2) {
      text += std::to_string(f.value.QzValueStruct_u.intVal);
    }
    out.push_back(text);
  }
  return out;
}

/* Values back from "<id>=<text>" (all as texts). */
QzFieldValueList Values(const std::vector<std::string> &seen) {
  QzFieldValueList list = {};
  if (seen.empty()) return list;
  list.QzFieldValueList_val = static_cast<QzFieldValueStruct *>(std::calloc(seen.size(), sizeof(QzFieldValueStruct)));
  for (size_t i = 0; i < seen.size(); ++i) {
    size_t eq = seen[i].find('=');
    QzFieldValueStruct &f = list.QzFieldValueList_val[i];
    f.fieldId = static_cast<uint32_t>(std::strtoul(seen[i].c_str(), nullptr, 10));
    f.value.dataType = 4;
    f.value.QzValueStruct_u.charVal = strdup(seen[i].substr(eq + 1).c_str());
  }
  list.QzFieldValueList_len = static_cast<uint32_t>(seen.size());
  return list;
}

char *Dup(const char *text) { return strdup(text); }

}  // namespace

void ServeDebuggerCalls(StandIn &server, DebuggerServing &serving) {
  StandIn *self = &server;
  server.Serve(Procedure("qzwfdexecute"), [&serving](Call &call) {
    auto *in = static_cast<QzWfdExecute14In *>(call.request);
    auto *out = static_cast<QzWfdExecute14Out *>(call.reply);
    std::lock_guard<std::mutex> l(serving.lock);
    serving.executeMode = in->mode;
    out->out1 = serving.results[0];
    out->out2 = serving.results[1];
    out->out3 = serving.results[2];
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzwfdgetcurrentlocation"), [&serving](Call &call) {
    auto *in = static_cast<QzWfdGetCurrentLocation14In *>(call.request);
    auto *out = static_cast<QzWfdGetCurrentLocation14Out *>(call.reply);
    std::lock_guard<std::mutex> l(serving.lock);
    serving.stackFrame = in->stackFrame;
    out->operation = Dup("SetEntry");
    out->schema = Dup("Debug Form");
    out->entryId.QzEntryIdList_val = static_cast<QzEntryIdType *>(std::calloc(1, sizeof(QzEntryIdType)));
    std::strcpy(out->entryId.QzEntryIdList_val[0], "000000000000042");
    out->entryId.QzEntryIdList_len = 1;
    out->filter = Dup("Check Filter");
    out->stage = 5;
    out->elseAction = 1;
    out->actionIndex = 3;
    out->actionText = Dup("Set Fields");
    out->deferred = 1;
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzwfdgetfieldvalues"), [&serving](Call &call) {
    auto *in = static_cast<QzWfdGetFieldValues14In *>(call.request);
    auto *out = static_cast<QzWfdGetFieldValues14Out *>(call.reply);
    std::lock_guard<std::mutex> l(serving.lock);
    serving.stackFrame = in->stackDepth;
    out->trFieldList = Values(serving.transactionValues);
    out->dbFieldList = Values(serving.databaseValues);
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzwfdsetfieldvalues"), [&serving](Call &call) {
    auto *in = static_cast<QzWfdSetFieldValues14In *>(call.request);
    std::lock_guard<std::mutex> l(serving.lock);
    serving.transactionValues = Seen(in->trFieldList);
    serving.databaseValues = Seen(in->dbFieldList);
    AddInjectedStatus(call, StatusOnlyList(call));
    return true;
  });
  server.Serve(Procedure("qzwfdgetdebugmode"), [&serving](Call &call) {
    auto *out = static_cast<QzWfdGetDebugMode14Out *>(call.reply);
    std::lock_guard<std::mutex> l(serving.lock);
    out->mode = serving.mode;
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzwfdsetdebugmode"), [&serving](Call &call) {
    std::lock_guard<std::mutex> l(serving.lock);
    serving.mode = static_cast<QzWfdSetDebugMode14In *>(call.request)->mode;
    AddInjectedStatus(call, StatusOnlyList(call));
    return true;
  });
  server.Serve(Procedure("qzwfdgetfilterqual"), [](Call &call) {
    /* The current filter's condition: field 7 = 3. */
    auto *out = static_cast<QzWfdGetFilterQual14Out *>(call.reply);
    out->qualifier.operation = 4; /* relational */
    auto *rel = static_cast<QzRelOpStruct8 *>(std::calloc(1, sizeof(QzRelOpStruct8)));
    rel->operation = 1;
    rel->operandLeft.tag = 1;
    rel->operandLeft.QzFieldValueOrArithStruct8_u.fieldId = 7;
    rel->operandRight.tag = 2;
    rel->operandRight.QzFieldValueOrArithStruct8_u.value.dataType = 2;
    rel->operandRight.QzFieldValueOrArithStruct8_u.value.QzValueStruct_u.intVal = 3;
    out->qualifier.QzQualifierStruct8_u.relOp = rel;
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzwfdsetqualifierresult"), [&serving](Call &call) {
    std::lock_guard<std::mutex> l(serving.lock);
    serving.qualifierResult = static_cast<QzWfdSetQualifierResult14In *>(call.request)->result;
    AddInjectedStatus(call, StatusOnlyList(call));
    return true;
  });
  server.Serve(Procedure("qzrunescalation"), [&serving](Call &call) {
    std::lock_guard<std::mutex> l(serving.lock);
    const char *name = static_cast<QzRunEscalation14In *>(call.request)->escalationName;
    serving.escalation = name != nullptr ? name : "";
    AddInjectedStatus(call, StatusOnlyList(call));
    return true;
  });
  server.Serve(Procedure("qzwfdterminateapi"), [&serving](Call &call) {
    std::lock_guard<std::mutex> l(serving.lock);
    serving.terminateCode = static_cast<int32_t>(static_cast<QzWfdTerminateAPI14In *>(call.request)->errorCode);
    AddInjectedStatus(call, StatusOnlyList(call));
    return true;
  });
  server.Serve(Procedure("qzwfdgetkeywordvalue"), [&serving](Call &call) {
    auto *in = static_cast<QzWfdGetKeywordValue14In *>(call.request);
    auto *out = static_cast<QzWfdGetKeywordValue14Out *>(call.reply);
    std::lock_guard<std::mutex> l(serving.lock);
    serving.keywordId = static_cast<int32_t>(in->keywordId);
    out->value.dataType = 4;
    out->value.QzValueStruct_u.charVal = Dup(serving.keywordText.c_str());
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzwfdsetbreakpoint"), [self, &serving](Call &call) {
    auto *in = static_cast<QzWfdSetBreakpoint14In *>(call.request);
    {
      std::lock_guard<std::mutex> l(serving.lock);
      serving.lastQualifierOperation = in->breakpoint.qualifier.operation;
    }
    self->Definitions().Put(kFamily, Key(in->breakpoint.id), xdr_QzWfdBreakpoint, in->breakpoint);
    AddInjectedStatus(call, StatusOnlyList(call));
    return true;
  });
  server.Serve(Procedure("qzwfdclearbreakpoint"), [self](Call &call) {
    uint32_t id = static_cast<QzWfdClearBreakpoint14In *>(call.request)->breakpointId;
    if (!self->Definitions().Remove(kFamily, Key(id))) {
      AddStatus(StatusOnlyList(call), 2, 9999, "no such breakpoint");
    }
    AddInjectedStatus(call, StatusOnlyList(call));
    return true;
  });
  server.Serve(Procedure("qzwfdlistbreakpoints"), [self](Call &call) {
    auto *out = static_cast<QzWfdListBreakpoints14Out *>(call.reply);
    std::vector<std::string> keys = self->Definitions().Keys(kFamily);
    if (!keys.empty()) {
      out->breakpointList.QzWfdBreakpointList_val =
          static_cast<QzWfdBreakpoint *>(std::calloc(keys.size(), sizeof(QzWfdBreakpoint)));
      for (size_t i = 0; i < keys.size(); ++i) {
        self->Definitions().Get(kFamily, keys[i], xdr_QzWfdBreakpoint,
                                &out->breakpointList.QzWfdBreakpointList_val[i]);
      }
      out->breakpointList.QzWfdBreakpointList_len = static_cast<uint32_t>(keys.size());
    }
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzwfdclearallbreakpoints"), [self](Call &call) {
    for (const std::string &key : self->Definitions().Keys(kFamily)) self->Definitions().Remove(kFamily, key);
    AddInjectedStatus(call, StatusOnlyList(call));
    return true;
  });
  server.Serve(Procedure("qzwfdgetusercontext"), [&serving](Call &call) {
    auto *in = static_cast<QzWfdGetUserContext14In *>(call.request);
    auto *out = static_cast<QzWfdGetUserContext14Out *>(call.reply);
    std::lock_guard<std::mutex> l(serving.lock);
    serving.contextMask = in->mask;
    QzWfdUserContext &c = out->userContext;
    std::strncpy(c.userName, serving.contextUser.c_str(), sizeof c.userName - 1);
    c.notifyMech = 2;
    if (!serving.contextGroups.empty()) {
      c.groupList.QzInternalIdList_val =
          static_cast<QzInternalId *>(std::calloc(serving.contextGroups.size(), sizeof(QzInternalId)));
      for (size_t i = 0; i < serving.contextGroups.size(); ++i) c.groupList.QzInternalIdList_val[i] = serving.contextGroups[i];
      c.groupList.QzInternalIdList_len = static_cast<uint32_t>(serving.contextGroups.size());
    }
    c.adminFlag = serving.contextAdmin ? 1 : 0;
    c.subadminFlag = 1;
    AddInjectedStatus(call, &out->status);
    return true;
  });
}

}  // namespace standin
