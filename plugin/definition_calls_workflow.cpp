/*
 * The workflow definitions through the host's service routines: filters,
 * escalations and active links (get, set, create, delete, list and
 * get-multiple of each). Action lists, qualifiers and workflow connections
 * cross between the caller's records and the wire layout through the
 * workflow bridge the client calls use (wire/workflow_bridge.h).
 */
#include <cstdlib>
#include <cstring>

#include "base/qz_messages.h"
#include "qzi_frame.h"
#include "definition_shape.h"
#include "qzapi_status.h"
#include "reply_moves.h"
#include "wire/schema_bridge.h"
#include "wire/workflow_bridge.h"
#include "wire/wire_call_activelink.h"
#include "wire/wire_call_defshape.h"
#include "wire/wire_call_filter.h"
#include "wire/wire_call_shared.h"
#include "wire/wire_defs.h"
#include "wire/wire_names.h"

using namespace qzi;

namespace {


constexpr QZULong32 kMaxOrder = 1000;
constexpr QZULong32 kMaxOpSet = 127;
constexpr QZULong32 kMaxExecuteMask = 2097151;
constexpr int32_t kDefaultInterval = 300;

/* A connect counts as given when its kind is not 0. */
bool ConnectGiven(const QZWorkflowConnectStruct *connect) { return connect != nullptr && connect->type != 0; }

/* The request's copy of the caller's connect, released with the request. */
class ConnectCopy {
 public:
  ~ConnectCopy() { slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzWorkflowConnectStruct8), &wire_); }
  /* 0, or the copy's or conversion's number. */
  int Make(const QZWorkflowConnectStruct *in, QzWorkflowConnectStruct8 *out) {
    int rc = qz::wire::convert8TslFromQZWorkflowConnectStruct(in, &wire_);
    *out = wire_;
    return rc;
  }

 private:
  QzWorkflowConnectStruct8 wire_ = {};
};


/* The outputs every workflow get shares. */
struct WorkflowOutputs {
  QZWorkflowConnectStruct *workflowConnect;
  QZQualifierStruct *query;
  char **helpText;
  QZTimestamp *timestamp;
  char *owner;
  char *lastChanged;
  char **changeDiary;
  QZPropList *objPropList;
};

void ClearOutputs(const WorkflowOutputs &o) {
  if (o.workflowConnect != nullptr) o.workflowConnect->type = 0;
  if (o.query != nullptr) o.query->operation = 0;
  Clear(o.objPropList);
  if (o.helpText != nullptr) *o.helpText = nullptr;
  if (o.changeDiary != nullptr) *o.changeDiary = nullptr;
  if (o.owner != nullptr) o.owner[0] = '\0';
  if (o.lastChanged != nullptr) o.lastChanged[0] = '\0';
}

/* The shared outputs out of a reply: the connect rebuilt (a failed
 * conversion is reported with its number, the rest still delivered), the
 * qualifier and properties copied, texts and names taken. Returns the
 * reply-move failure flag. */
template <typename Reply>
int TakeOutputs(Frame &f, Reply &reply, const WorkflowOutputs &o) {
  if (o.workflowConnect != nullptr) {
    if (int rc = qz::wire::convert8TslToQZWorkflowConnectStruct(&reply.workflowConnect, o.workflowConnect)) {
      f.Error(rc, nullptr);
    }
  }
  if (o.timestamp != nullptr) *o.timestamp = reply.timestamp;
  if (o.owner != nullptr) TakeName(o.owner, sizeof(QZAccessNameType), reply.owner, sizeof reply.owner);
  if (o.lastChanged != nullptr) {
    TakeName(o.lastChanged, sizeof(QZAccessNameType), reply.lastChanged, sizeof reply.lastChanged);
  }
  int rc = 0;
  if (o.query != nullptr) rc |= qz::wire::ApiQualifier(reply.query, o.query);
  if (o.objPropList != nullptr) rc |= TakeProps(&reply.objPropList, o.objPropList);
  rc |= TakeText(reply.helpText_len, &reply.helpText_val, o.helpText);
  rc |= TakeText(reply.changeDiary_len, &reply.changeDiary_val, o.changeDiary);
  return rc;
}

/* The lists every workflow get-multiple shares. */
struct WorkflowLists {
  QZBooleanList *existList;
  QZNameList *nameList;
  QZWorkflowConnectList *workflowConnectList;
  QZUnsignedIntList *enableList;
  QZQualifierList *queryList;
  QZTextStringList *helpTextList;
  QZTimestampList *timestampList;
  QZAccessNameList *ownerList;
  QZAccessNameList *lastChangedList;
  QZTextStringList *changeDiaryList;
  QZPropListList *objPropListList;
};

void ClearLists(const WorkflowLists &l) {
  Clear(l.existList);
  Clear(l.nameList);
  Clear(l.workflowConnectList);
  Clear(l.enableList);
  Clear(l.queryList);
  Clear(l.helpTextList);
  Clear(l.timestampList);
  Clear(l.ownerList);
  Clear(l.lastChangedList);
  Clear(l.changeDiaryList);
  Clear(l.objPropListList);
}

template <typename Reply>
int TakeLists(Frame &f, Reply &reply, QzAccessNameList &owners, const WorkflowLists &l) {
  MoveSame(&reply.existList, l.existList);
  MoveSame(&reply.nameList, l.nameList);
  MoveSame(&reply.enableList, l.enableList);
  MoveSame(&reply.timestampList, l.timestampList);
  MoveSame(&owners, l.ownerList);
  MoveSame(&reply.lastChangedList, l.lastChangedList);
  if (l.workflowConnectList != nullptr) {
    if (int rc = qz::wire::convert8TslToQZWorkflowConnectList(&reply.workflowConnectList, l.workflowConnectList)) {
      f.Error(rc, nullptr);
    }
  }
  int rc = 0;
  if (l.queryList != nullptr) rc |= qz::wire::ApiQualifierList(reply.queryList, l.queryList);
  if (l.helpTextList != nullptr) rc |= TakeTextList(&reply.helpTextList, l.helpTextList);
  if (l.changeDiaryList != nullptr) rc |= TakeTextList(&reply.changeDiaryList, l.changeDiaryList);
  if (l.objPropListList != nullptr) rc |= TakePropsList(&reply.objPropListList, l.objPropListList);
  return rc;
}

/* A get-multiple request: the names copied, the mask, the time. */
bool FillNames(RequestCopies &copies, const QZNameList *nameList, QZTimestamp changedSince, uint32_t mask,
               QzNameListAndTime12In *request) {
  request->changedSince = changedSince;
  request->mask = mask;
  return copies.List(nameList, &request->nameList, CopyQZNameList, FreeQZNameList);
}

/* The list calls of the three kinds: names back as counted texts. */
int GetListWorkflow(CallId id, QZIControlStruct *control, const char *schema, QZTimestamp changedSince,
                    const QZPropList *objPropList, QZNameList *nameList, QZStatusList *status) {
  if (nameList != nullptr) nameList->numItems = 0;
  Frame f(id, status);
  if (!f.Open(true)) return f.Result();
  if (nameList == nullptr) return f.Error(QZ_MSG_OUTPUT_MISSING, nullptr);
  QzGetListByNameAndProps12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  RequestCopies copies;
  request.name = TextOrEmpty(schema);
  request.changedSince = changedSince;
  if (!copies.Props(objPropList, &request.objPropList)) return f.Error(QZ_MSG_NO_MEMORY, nullptr);
  QzGetListOfNames12Out reply = {};
  if (!Served(f, control, &request, &reply, xdr_QzGetListOfNames12Out)) return f.Result();
  int rc = TakeNameTexts(&reply.nameList, nameList);
  ReleaseReply(xdr_QzGetListOfNames12Out, &reply);
  if (rc != 0) f.Error(rc, nullptr);
  return f.Highest();
}


/* The value checks of the three kinds, in their order; 0 when all pass. */
int CheckOrder(const QZULong32 *order) { return order != nullptr && *order > kMaxOrder ? QZ_MSG_ORDER_OUT_OF_RANGE : 0; }
int CheckConnect(const QZWorkflowConnectStruct *connect) {
  return ConnectGiven(connect) && connect->type != 1 ? QZ_MSG_BAD_CONNECT_TYPE : 0;
}
int CheckEnable(const QZULong32 *enable) { return enable != nullptr && *enable > 1 ? QZ_MSG_BAD_ENABLE_FLAG : 0; }

/* The members a filter set and create share. */
struct FilterArguments {
  const QZULong32 *order;
  const QZWorkflowConnectStruct *workflowConnect;
  const QZULong32 *opSet;
  const QZULong32 *enable;
  const QZQualifierStruct *query;
  const QZFilterActionList *actionList;
  const QZFilterActionList *elseList;
  const char *helpText;
  const char *owner;
  const char *changeDiary;
  const QZPropList *objPropList;
  const QZULong32 *errorHandlerOptions;
  const char *errorHandlerName;
};

int CheckFilter(const FilterArguments &a) {
  if (int rc = CheckOrder(a.order)) return rc;
  if (int rc = CheckConnect(a.workflowConnect)) return rc;
  if (a.opSet != nullptr && *a.opSet > kMaxOpSet) return QZ_MSG_BAD_OPERATION_SET;
  return CheckEnable(a.enable);
}

template <typename Request>
int FillFilter(qz::wire::WireWorkflow &ww, ConnectCopy &connect, const FilterArguments &a, Request *r) {
  r->order = a.order != nullptr ? *a.order : 0;
  r->opSet = a.opSet != nullptr ? *a.opSet : 0;
  r->enable = a.enable != nullptr ? *a.enable : 1;
  r->errorFilterOptions = a.errorHandlerOptions != nullptr ? *a.errorHandlerOptions : 0;
  if (ConnectGiven(a.workflowConnect)) {
    if (int rc = connect.Make(a.workflowConnect, &r->workflowConnect)) return rc;
  }
  if (!ww.Qualifier(a.query, &r->query) || !ww.FilterActions(a.actionList, &r->actionList) ||
      !ww.FilterActions(a.elseList, &r->elseList) || !ww.PropList(a.objPropList, &r->objPropList)) {
    return QZ_MSG_NO_MEMORY;
  }
  r->helpText = TextOrEmpty(a.helpText);
  r->owner = TextOrEmpty(a.owner);
  r->changeDiary = TextOrEmpty(a.changeDiary);
  r->errorFilterName = TextOrEmpty(a.errorHandlerName);
  return 0;
}

/* The members an active-link set and create share. */
struct LinkArguments {
  const QZULong32 *order;
  const QZWorkflowConnectStruct *workflowConnect;
  const QZInternalIdList *groupList;
  const QZULong32 *executeMask;
  const QZInternalId *controlField;
  const QZInternalId *focusField;
  const QZULong32 *enable;
  const QZQualifierStruct *query;
  const QZActiveLinkActionList *actionList;
  const QZActiveLinkActionList *elseList;
  const char *helpText;
  const char *owner;
  const char *changeDiary;
  const QZPropList *objPropList;
  const QZULong32 *errorHandlerOptions;
  const char *errorHandlerName;
};

/* Checks of an active link; an empty group list only warns (71) and the
 * call goes on. */
int CheckLink(QZStatusList *status, const LinkArguments &a, bool groupsRequired) {
  if (int rc = CheckOrder(a.order)) return rc;
  if (int rc = CheckConnect(a.workflowConnect)) return rc;
  const bool noGroups = a.groupList == nullptr ? groupsRequired : a.groupList->numItems == 0;
  if (noGroups) QZAddErrorMessage(status, QZ_MESSAGE_TYPE_WARNING, QZ_MSG_GROUP_LIST_EMPTY, nullptr);
  if (a.executeMask != nullptr && *a.executeMask > kMaxExecuteMask) return QZ_MSG_EXECUTE_MASK_OUT_OF_RANGE;
  return CheckEnable(a.enable);
}

template <typename Request>
int FillLink(RequestCopies &copies, qz::wire::WireWorkflow &ww, ConnectCopy &connect, const LinkArguments &a,
             Request *r) {
  r->order = a.order != nullptr ? *a.order : 0;
  r->executeMask = a.executeMask != nullptr ? *a.executeMask : 0;
  r->controlField = a.controlField != nullptr ? *a.controlField : 0;
  r->focusField = a.focusField != nullptr ? *a.focusField : 0;
  r->enable = a.enable != nullptr ? *a.enable : 1;
  r->errorActlinkOptions = a.errorHandlerOptions != nullptr ? *a.errorHandlerOptions : 0;
  if (ConnectGiven(a.workflowConnect)) {
    if (int rc = connect.Make(a.workflowConnect, &r->workflowConnect)) return rc;
  }
  if (!copies.List(a.groupList, &r->groupList, CopyQZInternalIdList, FreeQZInternalIdList) ||
      !ww.Qualifier(a.query, &r->query) || !ww.ActiveLinkActions(a.actionList, &r->actionList) ||
      !ww.ActiveLinkActions(a.elseList, &r->elseList) || !ww.PropList(a.objPropList, &r->objPropList)) {
    return QZ_MSG_NO_MEMORY;
  }
  r->helpText = TextOrEmpty(a.helpText);
  r->owner = TextOrEmpty(a.owner);
  r->changeDiary = TextOrEmpty(a.changeDiary);
  r->errorActlinkName = TextOrEmpty(a.errorHandlerName);
  return 0;
}

/* The members an escalation set and create share. */
struct EscalationArguments {
  const QZEscalationTmStruct *escalationTm;
  const QZWorkflowConnectStruct *workflowConnect;
  const QZULong32 *enable;
  const QZQualifierStruct *query;
  const QZFilterActionList *actionList;
  const QZFilterActionList *elseList;
  const char *helpText;
  const char *owner;
  const char *changeDiary;
  const QZPropList *objPropList;
};

int CheckEscalation(const EscalationArguments &a) {
  if (int rc = CheckConnect(a.workflowConnect)) return rc;
  return CheckEnable(a.enable);
}

template <typename Request>
int FillEscalation(qz::wire::WireWorkflow &ww, ConnectCopy &connect, const EscalationArguments &a, Request *r) {
  if (a.escalationTm != nullptr) {
    qz::wire::WireEscalationTm(a.escalationTm, &r->escalationTm);
  } else {
    r->escalationTm.escalationTmType = 1;
    r->escalationTm.QzEscalationTmStruct_u.interval = kDefaultInterval;
  }
  r->enable = a.enable != nullptr ? *a.enable : 1;
  if (ConnectGiven(a.workflowConnect)) {
    if (int rc = connect.Make(a.workflowConnect, &r->workflowConnect)) return rc;
  }
  if (!ww.Qualifier(a.query, &r->query) || !ww.FilterActions(a.actionList, &r->actionList) ||
      !ww.FilterActions(a.elseList, &r->elseList) || !ww.PropList(a.objPropList, &r->objPropList)) {
    return QZ_MSG_NO_MEMORY;
  }
  r->helpText = TextOrEmpty(a.helpText);
  r->owner = TextOrEmpty(a.owner);
  r->changeDiary = TextOrEmpty(a.changeDiary);
  return 0;
}

/* A set call's opening: status, nothing-to-change (warning 54), the value
 * checks (`check` gives 0 or a message). -1 to go on, else the result. */
template <typename Check>
int OpenSet(QZStatusList *status, bool changes, Check check) {
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  *status = QZStatusList{};
  if (!changes) return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_WARNING, QZ_MSG_NOTHING_TO_CHANGE, nullptr);
  if (int rc = check()) return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, rc, nullptr);
  return -1;
}

}  // namespace

/* ---- filters ---- */

extern "C" QZI_EXPORT int QZIGetFilter(QZIControlStruct *control, const char *name, QZULong32 *order,
                                       QZWorkflowConnectStruct *workflowConnect, QZULong32 *opSet, QZULong32 *enable,
                                       QZQualifierStruct *query, QZFilterActionList *actionList,
                                       QZFilterActionList *elseList, char **helpText, QZTimestamp *timestamp,
                                       char *owner, char *lastChanged, char **changeDiary, QZPropList *objPropList,
                                       QZULong32 *errorHandlerOptions, char *errorHandlerName,
                                       QZStatusList *status) {
  const WorkflowOutputs o = {workflowConnect, query, helpText, timestamp, owner, lastChanged, changeDiary, objPropList};
  ClearOutputs(o);
  Clear(actionList);
  Clear(elseList);
  Frame f(CallId::QZIGetFilter, status);
  if (!f.Open(true)) return f.Result();
  QzNameMask12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  request.name = TextOrEmpty(name);
  request.mask = MaskOf(kGetFilterMask, {query, actionList, elseList, helpText, changeDiary, objPropList, owner,
                                         lastChanged, errorHandlerOptions, errorHandlerName});
  QzGetFilter14Out reply = {};
  if (!Served(f, control, &request, &reply, xdr_QzGetFilter14Out)) return f.Result();
  if (order != nullptr) *order = reply.order;
  if (opSet != nullptr) *opSet = reply.opSet;
  if (enable != nullptr) *enable = reply.enable;
  if (errorHandlerOptions != nullptr) *errorHandlerOptions = reply.errorFilterOptions;
  if (errorHandlerName != nullptr) {
    TakeName(errorHandlerName, sizeof(QZNameType), reply.errorFilterName, sizeof reply.errorFilterName);
  }
  int rc = TakeOutputs(f, reply, o);
  if (actionList != nullptr) rc |= qz::wire::ApiFilterActions(reply.actionList, actionList);
  if (elseList != nullptr) rc |= qz::wire::ApiFilterActions(reply.elseList, elseList);
  ReleaseReply(xdr_QzGetFilter14Out, &reply);
  if (rc != 0) f.Error(QZ_COPY_NO_MEMORY, nullptr);
  return f.Highest();
}

extern "C" QZI_EXPORT int QZISetFilter(QZIControlStruct *control, const char *name, const char *newName,
                                       const QZULong32 *order, const QZWorkflowConnectStruct *workflowConnect,
                                       const QZULong32 *opSet, const QZULong32 *enable, const QZQualifierStruct *query,
                                       const QZFilterActionList *actionList, const QZFilterActionList *elseList,
                                       const char *helpText, const char *owner, const char *changeDiary,
                                       const QZPropList *objPropList, const QZULong32 *errorHandlerOptions,
                                       const char *errorHandlerName, QZStatusList *status) {
  Frame f(CallId::QZISetFilter, status);
  const NewName renaming(name, newName);
  const FilterArguments a = {order,    workflowConnect, opSet,       enable,      query,
                             actionList, elseList,      helpText,    owner,       changeDiary,
                             objPropList, errorHandlerOptions, errorHandlerName};
  const void *connect = ConnectGiven(workflowConnect) ? workflowConnect : nullptr;
  const uint32_t mask =
      MaskOf(kSetFilterMask, {renaming.Bit(), order, connect, opSet, enable, query, actionList, elseList, helpText,
                              owner, changeDiary, objPropList, errorHandlerOptions, errorHandlerName});
  const bool changes = renaming.Given() || (mask & ~kSetFilterMask[0].bit) != 0;
  int rc = OpenSet(status, changes, [&] { return CheckFilter(a); });
  if (rc >= 0) return rc;
  if (!f.Open(false)) return f.Result();
  QzSetFilter14In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  qz::wire::WireWorkflow ww;
  ConnectCopy copy;
  request.name = TextOrEmpty(name);
  request.mask = mask;
  request.newName = TextOrEmpty(renaming.Bit());
  if (int fill = FillFilter(ww, copy, a, &request)) return f.Error(fill, nullptr);
  return ServeChange(f, control, &request);
}

extern "C" QZI_EXPORT int QZICreateFilter(QZIControlStruct *control, const char *name, QZULong32 order,
                                          const QZWorkflowConnectStruct *workflowConnect, QZULong32 opSet,
                                          QZULong32 enable, const QZQualifierStruct *query,
                                          const QZFilterActionList *actionList, const QZFilterActionList *elseList,
                                          const char *helpText, const char *owner, const char *changeDiary,
                                          const QZPropList *objPropList, QZULong32 errorHandlerOptions,
                                          const char *errorHandlerName, QZStatusList *status) {
  Frame f(CallId::QZICreateFilter, status);
  if (!f.Open(true)) return f.Result();
  const FilterArguments a = {&order,     workflowConnect, &opSet,   &enable, query,
                             actionList, elseList,        helpText, owner,   changeDiary,
                             objPropList, &errorHandlerOptions, errorHandlerName};
  if (int rc = CheckFilter(a)) return f.Error(rc, nullptr);
  QzCreateFilter14In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  qz::wire::WireWorkflow ww;
  ConnectCopy copy;
  request.name = TextOrEmpty(name);
  if (int fill = FillFilter(ww, copy, a, &request)) return f.Error(fill, nullptr);
  return ServeChange(f, control, &request);
}

extern "C" QZI_EXPORT int QZIDeleteFilter(QZIControlStruct *control, const char *name, QZULong32 deleteOption,
                                          QZStatusList *status) {
  return DeleteByName(CallId::QZIDeleteFilter, control, name, deleteOption, status);
}

extern "C" QZI_EXPORT int QZIGetListFilter(QZIControlStruct *control, const char *schema, QZTimestamp changedSince,
                                           const QZPropList *objPropList, QZNameList *nameList, QZStatusList *status) {
  return GetListWorkflow(CallId::QZIGetListFilter, control, schema, changedSince, objPropList, nameList, status);
}

extern "C" QZI_EXPORT int QZIGetMultipleFilters(
    QZIControlStruct *control, QZTimestamp changedSince, const QZNameList *nameList, QZBooleanList *existList,
    QZNameList *filterNameList, QZUnsignedIntList *orderList, QZWorkflowConnectList *workflowConnectList,
    QZUnsignedIntList *opSetList, QZUnsignedIntList *enableList, QZQualifierList *queryList,
    QZFilterActionListList *actionListList, QZFilterActionListList *elseListList, QZTextStringList *helpTextList,
    QZTimestampList *timestampList, QZAccessNameList *ownerList, QZAccessNameList *lastChangedList,
    QZTextStringList *changeDiaryList, QZPropListList *objPropListList, QZUnsignedIntList *errorHandlerOptionsList,
    QZNameList *errorHandlerNameList, QZStatusList *status) {
  const WorkflowLists l = {existList,    filterNameList, workflowConnectList, enableList, queryList,  helpTextList,
                           timestampList, ownerList,     lastChangedList,     changeDiaryList, objPropListList};
  ClearLists(l);
  for (QZUnsignedIntList *list : {orderList, opSetList, errorHandlerOptionsList}) Clear(list);
  Clear(actionListList);
  Clear(elseListList);
  Clear(errorHandlerNameList);
  Frame f(CallId::QZIGetMultipleFilters, status);
  if (!f.Open(true)) return f.Result();
  QzNameListAndTime12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  RequestCopies copies;
  const uint32_t mask = MaskOf(kGetMultipleFiltersMask,
                               {existList, filterNameList, orderList, workflowConnectList, opSetList, enableList,
                                queryList, actionListList, elseListList, helpTextList, timestampList, ownerList,
                                lastChangedList, changeDiaryList, objPropListList, errorHandlerOptionsList,
                                errorHandlerNameList});
  if (!FillNames(copies, nameList, changedSince, mask, &request)) return f.Error(QZ_MSG_NO_MEMORY, nullptr);
  QzGetMultipleFilters14Out reply = {};
  if (!Served(f, control, &request, &reply, xdr_QzGetMultipleFilters14Out)) return f.Result();
  MoveSame(&reply.orderList, orderList);
  MoveSame(&reply.opSetList, opSetList);
  MoveSame(&reply.errorFilterOptionsList, errorHandlerOptionsList);
  MoveSame(&reply.errorFilterNameList, errorHandlerNameList);
  int rc = TakeLists(f, reply, reply.ownerList, l);
  if (actionListList != nullptr) rc |= qz::wire::ApiFilterActionListList(reply.actionListList, actionListList);
  if (elseListList != nullptr) rc |= qz::wire::ApiFilterActionListList(reply.elseListList, elseListList);
  ReleaseReply(xdr_QzGetMultipleFilters14Out, &reply);
  if (rc != 0) f.Error(QZ_COPY_NO_MEMORY, nullptr);
  return f.Highest();
}

/* ---- escalations ---- */

extern "C" QZI_EXPORT int QZIGetEscalation(QZIControlStruct *control, const char *name,
                                           QZEscalationTmStruct *escalationTm,
                                           QZWorkflowConnectStruct *workflowConnect, QZULong32 *enable,
                                           QZQualifierStruct *query, QZFilterActionList *actionList,
                                           QZFilterActionList *elseList, char **helpText, QZTimestamp *timestamp,
                                           char *owner, char *lastChanged, char **changeDiary,
                                           QZPropList *objPropList, QZStatusList *status) {
  const WorkflowOutputs o = {workflowConnect, query, helpText, timestamp, owner, lastChanged, changeDiary, objPropList};
  ClearOutputs(o);
  Clear(actionList);
  Clear(elseList);
  Frame f(CallId::QZIGetEscalation, status);
  if (!f.Open(true)) return f.Result();
  QzNameMask12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  request.name = TextOrEmpty(name);
  request.mask = MaskOf(kGetEscalationMask,
                        {query, actionList, elseList, helpText, changeDiary, objPropList, owner, lastChanged});
  QzGetEscalation14Out reply = {};
  if (!Served(f, control, &request, &reply, xdr_QzGetEscalation14Out)) return f.Result();
  if (escalationTm != nullptr) qz::wire::ApiEscalationTm(reply.escalationTm, escalationTm);
  if (enable != nullptr) *enable = reply.enable;
  int rc = TakeOutputs(f, reply, o);
  if (actionList != nullptr) rc |= qz::wire::ApiFilterActions(reply.actionList, actionList);
  if (elseList != nullptr) rc |= qz::wire::ApiFilterActions(reply.elseList, elseList);
  ReleaseReply(xdr_QzGetEscalation14Out, &reply);
  if (rc != 0) f.Error(QZ_COPY_NO_MEMORY, nullptr);
  return f.Highest();
}

extern "C" QZI_EXPORT int QZISetEscalation(QZIControlStruct *control, const char *name, const char *newName,
                                           const QZEscalationTmStruct *escalationTm,
                                           const QZWorkflowConnectStruct *workflowConnect, const QZULong32 *enable,
                                           const QZQualifierStruct *query, const QZFilterActionList *actionList,
                                           const QZFilterActionList *elseList, const char *helpText,
                                           const char *owner, const char *changeDiary, const QZPropList *objPropList,
                                           QZStatusList *status) {
  Frame f(CallId::QZISetEscalation, status);
  const NewName renaming(name, newName);
  const EscalationArguments a = {escalationTm, workflowConnect, enable, query,       actionList,
                                 elseList,     helpText,        owner,  changeDiary, objPropList};
  const void *connect = ConnectGiven(workflowConnect) ? workflowConnect : nullptr;
  const uint32_t mask = MaskOf(kSetEscalationMask, {renaming.Bit(), escalationTm, connect, enable, query, actionList,
                                                    elseList, helpText, owner, changeDiary, objPropList});
  const bool changes = renaming.Given() || (mask & ~kSetEscalationMask[0].bit) != 0;
  int rc = OpenSet(status, changes, [&] { return CheckEscalation(a); });
  if (rc >= 0) return rc;
  if (!f.Open(false)) return f.Result();
  QzSetEscalation14In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  qz::wire::WireWorkflow ww;
  ConnectCopy copy;
  request.name = TextOrEmpty(name);
  request.mask = mask;
  request.newName = TextOrEmpty(renaming.Bit());
  if (int fill = FillEscalation(ww, copy, a, &request)) return f.Error(fill, nullptr);
  return ServeChange(f, control, &request);
}

extern "C" QZI_EXPORT int QZICreateEscalation(QZIControlStruct *control, const char *name,
                                              const QZEscalationTmStruct *escalationTm,
                                              const QZWorkflowConnectStruct *workflowConnect, QZULong32 enable,
                                              const QZQualifierStruct *query, const QZFilterActionList *actionList,
                                              const QZFilterActionList *elseList, const char *helpText,
                                              const char *owner, const char *changeDiary,
                                              const QZPropList *objPropList, QZStatusList *status) {
  Frame f(CallId::QZICreateEscalation, status);
  if (!f.Open(true)) return f.Result();
  const EscalationArguments a = {escalationTm, workflowConnect, &enable, query,       actionList,
                                 elseList,     helpText,        owner,   changeDiary, objPropList};
  if (int rc = CheckEscalation(a)) return f.Error(rc, nullptr);
  QzCreateEscalation14In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  qz::wire::WireWorkflow ww;
  ConnectCopy copy;
  request.name = TextOrEmpty(name);
  if (int fill = FillEscalation(ww, copy, a, &request)) return f.Error(fill, nullptr);
  return ServeChange(f, control, &request);
}

extern "C" QZI_EXPORT int QZIDeleteEscalation(QZIControlStruct *control, const char *name, QZULong32 deleteOption,
                                              QZStatusList *status) {
  return DeleteByName(CallId::QZIDeleteEscalation, control, name, deleteOption, status);
}

extern "C" QZI_EXPORT int QZIGetListEscalation(QZIControlStruct *control, const char *schema,
                                               QZTimestamp changedSince, const QZPropList *objPropList,
                                               QZNameList *nameList, QZStatusList *status) {
  return GetListWorkflow(CallId::QZIGetListEscalation, control, schema, changedSince, objPropList, nameList, status);
}

extern "C" QZI_EXPORT int QZIGetMultipleEscalations(
    QZIControlStruct *control, QZTimestamp changedSince, const QZNameList *nameList, QZBooleanList *existList,
    QZNameList *escalationNameList, QZEscalationTmList *escalationTmList, QZWorkflowConnectList *workflowConnectList,
    QZUnsignedIntList *enableList, QZQualifierList *queryList, QZFilterActionListList *actionListList,
    QZFilterActionListList *elseListList, QZTextStringList *helpTextList, QZTimestampList *timestampList,
    QZAccessNameList *ownerList, QZAccessNameList *lastChangedList, QZTextStringList *changeDiaryList,
    QZPropListList *objPropListList, QZStatusList *status) {
  const WorkflowLists l = {existList,    escalationNameList, workflowConnectList, enableList, queryList,  helpTextList,
                           timestampList, ownerList,         lastChangedList,     changeDiaryList, objPropListList};
  ClearLists(l);
  Clear(escalationTmList);
  Clear(actionListList);
  Clear(elseListList);
  Frame f(CallId::QZIGetMultipleEscalations, status);
  if (!f.Open(true)) return f.Result();
  QzNameListAndTime12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  RequestCopies copies;
  const uint32_t mask = MaskOf(kGetMultipleEscalationsMask,
                               {existList, escalationNameList, escalationTmList, workflowConnectList, enableList,
                                queryList, actionListList, elseListList, helpTextList, timestampList, ownerList,
                                lastChangedList, changeDiaryList, objPropListList});
  if (!FillNames(copies, nameList, changedSince, mask, &request)) return f.Error(QZ_MSG_NO_MEMORY, nullptr);
  QzGetMultipleEscalations14Out reply = {};
  if (!Served(f, control, &request, &reply, xdr_QzGetMultipleEscalations14Out)) return f.Result();
  static_assert(sizeof(QZEscalationTmStruct) == sizeof(QzEscalationTmStruct), "escalation time layout");
  MoveSame(&reply.escalationTmList, escalationTmList);
  int rc = TakeLists(f, reply, reply.ownerList, l);
  if (actionListList != nullptr) rc |= qz::wire::ApiFilterActionListList(reply.actionListList, actionListList);
  if (elseListList != nullptr) rc |= qz::wire::ApiFilterActionListList(reply.elseListList, elseListList);
  ReleaseReply(xdr_QzGetMultipleEscalations14Out, &reply);
  if (rc != 0) f.Error(QZ_COPY_NO_MEMORY, nullptr);
  return f.Highest();
}

/* ---- active links ---- */

extern "C" QZI_EXPORT int QZIGetActiveLink(QZIControlStruct *control, const char *name, QZULong32 *order,
                                           QZWorkflowConnectStruct *workflowConnect, QZInternalIdList *groupList,
                                           QZULong32 *executeMask, QZInternalId *controlField,
                                           QZInternalId *focusField, QZULong32 *enable, QZQualifierStruct *query,
                                           QZActiveLinkActionList *actionList, QZActiveLinkActionList *elseList,
                                           char **helpText, QZTimestamp *timestamp, char *owner, char *lastChanged,
                                           char **changeDiary, QZPropList *objPropList,
                                           QZULong32 *errorHandlerOptions, char *errorHandlerName,
                                           QZStatusList *status) {
  const WorkflowOutputs o = {workflowConnect, query, helpText, timestamp, owner, lastChanged, changeDiary, objPropList};
  ClearOutputs(o);
  Clear(groupList);
  Clear(actionList);
  Clear(elseList);
  Frame f(CallId::QZIGetActiveLink, status);
  if (!f.Open(true)) return f.Result();
  QzNameMask12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  request.name = TextOrEmpty(name);
  request.mask = MaskOf(kGetActiveLinkMask, {groupList, query, actionList, elseList, helpText, changeDiary,
                                             objPropList, owner, lastChanged, errorHandlerOptions, errorHandlerName});
  QzGetActiveLink14Out reply = {};
  if (!Served(f, control, &request, &reply, xdr_QzGetActiveLink14Out)) return f.Result();
  if (order != nullptr) *order = reply.order;
  if (executeMask != nullptr) *executeMask = reply.executeMask;
  if (controlField != nullptr) *controlField = reply.controlField;
  if (focusField != nullptr) *focusField = reply.focusField;
  if (enable != nullptr) *enable = reply.enable;
  if (errorHandlerOptions != nullptr) *errorHandlerOptions = reply.errorActlinkOptions;
  if (errorHandlerName != nullptr) {
    TakeName(errorHandlerName, sizeof(QZNameType), reply.errorActlinkName, sizeof reply.errorActlinkName);
  }
  MoveSame(&reply.groupList, groupList);
  int rc = TakeOutputs(f, reply, o);
  if (actionList != nullptr) rc |= qz::wire::ApiActiveLinkActions(reply.actionList, actionList);
  if (elseList != nullptr) rc |= qz::wire::ApiActiveLinkActions(reply.elseList, elseList);
  ReleaseReply(xdr_QzGetActiveLink14Out, &reply);
  if (rc != 0) f.Error(QZ_COPY_NO_MEMORY, nullptr);
  return f.Highest();
}

extern "C" QZI_EXPORT int QZISetActiveLink(QZIControlStruct *control, const char *name, const char *newName,
                                           const QZULong32 *order, const QZWorkflowConnectStruct *workflowConnect,
                                           const QZInternalIdList *groupList, const QZULong32 *executeMask,
                                           const QZInternalId *controlField, const QZInternalId *focusField,
                                           const QZULong32 *enable, const QZQualifierStruct *query,
                                           const QZActiveLinkActionList *actionList,
                                           const QZActiveLinkActionList *elseList, const char *helpText,
                                           const char *owner, const char *changeDiary, const QZPropList *objPropList,
                                           const QZULong32 *errorHandlerOptions, const char *errorHandlerName,
                                           QZStatusList *status) {
  Frame f(CallId::QZISetActiveLink, status);
  const NewName renaming(name, newName);
  const LinkArguments a = {order,    workflowConnect, groupList,  executeMask, controlField, focusField,
                           enable,   query,           actionList, elseList,    helpText,     owner,
                           changeDiary, objPropList,  errorHandlerOptions, errorHandlerName};
  const void *connect = ConnectGiven(workflowConnect) ? workflowConnect : nullptr;
  const uint32_t mask = MaskOf(kSetActiveLinkMask,
                               {renaming.Bit(), order, connect, groupList, executeMask, controlField, focusField,
                                enable, query, actionList, elseList, helpText, owner, changeDiary, objPropList,
                                errorHandlerOptions, errorHandlerName});
  const bool changes = renaming.Given() || (mask & ~kSetActiveLinkMask[0].bit) != 0;
  int rc = OpenSet(status, changes, [&] { return CheckLink(status, a, false); });
  if (rc >= 0) return rc;
  if (!f.Open(false)) return f.Result();
  QzSetActiveLink14In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  RequestCopies copies;
  qz::wire::WireWorkflow ww;
  ConnectCopy copy;
  request.name = TextOrEmpty(name);
  request.mask = mask;
  request.newName = TextOrEmpty(renaming.Bit());
  if (int fill = FillLink(copies, ww, copy, a, &request)) return f.Error(fill, nullptr);
  return ServeChange(f, control, &request);
}

extern "C" QZI_EXPORT int QZICreateActiveLink(QZIControlStruct *control, const char *name, QZULong32 order,
                                              const QZWorkflowConnectStruct *workflowConnect,
                                              const QZInternalIdList *groupList, QZULong32 executeMask,
                                              const QZInternalId *controlField, const QZInternalId *focusField,
                                              QZULong32 enable, const QZQualifierStruct *query,
                                              const QZActiveLinkActionList *actionList,
                                              const QZActiveLinkActionList *elseList, const char *helpText,
                                              const char *owner, const char *changeDiary,
                                              const QZPropList *objPropList, QZULong32 errorHandlerOptions,
                                              const char *errorHandlerName, QZStatusList *status) {
  Frame f(CallId::QZICreateActiveLink, status);
  if (!f.Open(true)) return f.Result();
  const LinkArguments a = {&order,  workflowConnect, groupList,  &executeMask, controlField, focusField,
                           &enable, query,           actionList, elseList,     helpText,     owner,
                           changeDiary, objPropList, &errorHandlerOptions, errorHandlerName};
  if (int rc = CheckLink(status, a, true)) return f.Error(rc, nullptr);
  QzCreateActiveLink14In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  RequestCopies copies;
  qz::wire::WireWorkflow ww;
  ConnectCopy copy;
  request.name = TextOrEmpty(name);
  if (int fill = FillLink(copies, ww, copy, a, &request)) return f.Error(fill, nullptr);
  return ServeChange(f, control, &request);
}

extern "C" QZI_EXPORT int QZIDeleteActiveLink(QZIControlStruct *control, const char *name, QZULong32 deleteOption,
                                              QZStatusList *status) {
  return DeleteByName(CallId::QZIDeleteActiveLink, control, name, deleteOption, status);
}

extern "C" QZI_EXPORT int QZIGetListActiveLink(QZIControlStruct *control, const char *schema,
                                               QZTimestamp changedSince, const QZPropList *objPropList,
                                               QZNameList *nameList, QZStatusList *status) {
  return GetListWorkflow(CallId::QZIGetListActiveLink, control, schema, changedSince, objPropList, nameList, status);
}

extern "C" QZI_EXPORT int QZIGetMultipleActiveLinks(
    QZIControlStruct *control, QZTimestamp changedSince, const QZNameList *nameList, QZBooleanList *existList,
    QZNameList *linkNameList, QZUnsignedIntList *orderList, QZWorkflowConnectList *workflowConnectList,
    QZInternalIdListList *groupListList, QZUnsignedIntList *executeMaskList, QZInternalIdList *controlFieldList,
    QZInternalIdList *focusFieldList, QZUnsignedIntList *enableList, QZQualifierList *queryList,
    QZActiveLinkActionListList *actionListList, QZActiveLinkActionListList *elseListList,
    QZTextStringList *helpTextList, QZTimestampList *timestampList, QZAccessNameList *ownerList,
    QZAccessNameList *lastChangedList, QZTextStringList *changeDiaryList, QZPropListList *objPropListList,
    QZUnsignedIntList *errorHandlerOptionsList, QZNameList *errorHandlerNameList, QZStatusList *status) {
  const WorkflowLists l = {existList,    linkNameList, workflowConnectList, enableList, queryList,  helpTextList,
                           timestampList, ownerList,   lastChangedList,     changeDiaryList, objPropListList};
  ClearLists(l);
  for (QZUnsignedIntList *list : {orderList, executeMaskList, errorHandlerOptionsList}) Clear(list);
  Clear(groupListList);
  Clear(controlFieldList);
  Clear(focusFieldList);
  Clear(actionListList);
  Clear(elseListList);
  Clear(errorHandlerNameList);
  Frame f(CallId::QZIGetMultipleActiveLinks, status);
  if (!f.Open(true)) return f.Result();
  QzNameListAndTime12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  RequestCopies copies;
  const uint32_t mask = MaskOf(kGetMultipleActiveLinksMask,
                               {existList, linkNameList, orderList, workflowConnectList, groupListList,
                                executeMaskList, controlFieldList, focusFieldList, enableList, queryList,
                                actionListList, elseListList, helpTextList, timestampList, ownerList, lastChangedList,
                                changeDiaryList, objPropListList, errorHandlerOptionsList, errorHandlerNameList});
  if (!FillNames(copies, nameList, changedSince, mask, &request)) return f.Error(QZ_MSG_NO_MEMORY, nullptr);
  QzGetMultipleActiveLinks14Out reply = {};
  if (!Served(f, control, &request, &reply, xdr_QzGetMultipleActiveLinks14Out)) return f.Result();
  MoveSame(&reply.orderList, orderList);
  MoveSame(&reply.groupListList, groupListList);
  MoveSame(&reply.executeMaskList, executeMaskList);
  MoveSame(&reply.controlFieldList, controlFieldList);
  MoveSame(&reply.focusFieldList, focusFieldList);
  MoveSame(&reply.errorActlinkOptionsList, errorHandlerOptionsList);
  MoveSame(&reply.errorActlinkNameList, errorHandlerNameList);
  int rc = TakeLists(f, reply, reply.ownersList, l);
  if (actionListList != nullptr) rc |= qz::wire::ApiActiveLinkActionListList(reply.actionListList, actionListList);
  if (elseListList != nullptr) rc |= qz::wire::ApiActiveLinkActionListList(reply.elseListList, elseListList);
  ReleaseReply(xdr_QzGetMultipleActiveLinks14Out, &reply);
  if (rc != 0) f.Error(QZ_COPY_NO_MEMORY, nullptr);
  return f.Highest();
}
