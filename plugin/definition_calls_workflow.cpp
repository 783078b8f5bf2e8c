/*
 * The workflow definitions through the host's service routines: filters,
 * escalations and active links (get, set, create, delete, list and
 * get-multiple of each), each call written once over the kind. What a kind
 * adds, its records, masks and action conversions are its kind record
 * (wire/workflow_kinds.h), which the client calls share; the call ids and
 * the checks of these calls are the traits below. Action lists, qualifiers
 * and workflow connections cross between the caller's records and the wire
 * layout through the workflow bridge the client calls use
 * (wire/workflow_bridge.h).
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
#include "wire/workflow_kinds.h"
#include "wire/wire_call_defshape.h"
#include "wire/wire_call_shared.h"
#include "wire/wire_defs.h"
#include "wire/wire_names.h"

using namespace qzi;

namespace {

/* Highest execute mask of an active link (187 above it). */
constexpr QZULong32 kMaxExecuteMask = 2097151;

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

/* The value checks of the three kinds, in their order; 0 when all pass. */
int CheckOrder(const QZULong32 *order) {
  return order != nullptr && *order > qz::wire::kMaxWorkflowOrder ? QZ_MSG_ORDER_OUT_OF_RANGE : 0;
}
int CheckConnect(const QZWorkflowConnectStruct *connect) {
  return ConnectGiven(connect) && connect->type != 1 ? QZ_MSG_BAD_CONNECT_TYPE : 0;
}
int CheckEnable(const QZULong32 *enable) { return enable != nullptr && *enable > 1 ? QZ_MSG_BAD_ENABLE_FLAG : 0; }

/* ---- the kinds as these calls see them ----
 * A traits record is the kind record and adds the call ids, the kind's own
 * outputs (EachOwn, EachOwnList: cleared before a call, settled after the
 * hand-over), its own checks (CheckHead before the connect,
 * CheckMiddle between it and the enable flag: 0 or a message) and the
 * copies its own request members need. */

struct FilterCalls : qz::wire::FilterKind {
  static constexpr CallId kGet = CallId::QZIGetFilter;
  static constexpr CallId kSet = CallId::QZISetFilter;
  static constexpr CallId kCreate = CallId::QZICreateFilter;
  static constexpr CallId kDelete = CallId::QZIDeleteFilter;
  static constexpr CallId kList = CallId::QZIGetListFilter;
  static constexpr CallId kMultiple = CallId::QZIGetMultipleFilters;
  template <typename F>
  static void EachOwn(const Places &, F) {}
  template <typename F>
  static void EachOwnList(const Lists &l, F f) {
    f(l.orderList);
    f(l.opSetList);
  }
  static int CheckHead(const Values &v) { return CheckOrder(v.order); }
  static int CheckMiddle(QZStatusList *, const Values &v, bool) {
    return v.opSet != nullptr && *v.opSet > qz::wire::kMaxOperationSet ? QZ_MSG_BAD_OPERATION_SET : 0;
  }
  template <typename Request>
  static bool CopyOwn(RequestCopies &, const Values &, Request *) {
    return true;
  }
};

struct EscalationCalls : qz::wire::EscalationKind {
  static constexpr CallId kGet = CallId::QZIGetEscalation;
  static constexpr CallId kSet = CallId::QZISetEscalation;
  static constexpr CallId kCreate = CallId::QZICreateEscalation;
  static constexpr CallId kDelete = CallId::QZIDeleteEscalation;
  static constexpr CallId kList = CallId::QZIGetListEscalation;
  static constexpr CallId kMultiple = CallId::QZIGetMultipleEscalations;
  template <typename F>
  static void EachOwn(const Places &, F) {}
  template <typename F>
  static void EachOwnList(const Lists &l, F f) {
    f(l.escalationTmList);
  }
  /* The escalation time is not tested. */
  static int CheckHead(const Values &) { return 0; }
  static int CheckMiddle(QZStatusList *, const Values &, bool) { return 0; }
  template <typename Request>
  static bool CopyOwn(RequestCopies &, const Values &, Request *) {
    return true;
  }
};

struct ActiveLinkCalls : qz::wire::ActiveLinkKind {
  static constexpr CallId kGet = CallId::QZIGetActiveLink;
  static constexpr CallId kSet = CallId::QZISetActiveLink;
  static constexpr CallId kCreate = CallId::QZICreateActiveLink;
  static constexpr CallId kDelete = CallId::QZIDeleteActiveLink;
  static constexpr CallId kList = CallId::QZIGetListActiveLink;
  static constexpr CallId kMultiple = CallId::QZIGetMultipleActiveLinks;
  template <typename F>
  static void EachOwn(const Places &p, F f) {
    f(p.groupList);
  }
  template <typename F>
  static void EachOwnList(const Lists &l, F f) {
    f(l.orderList);
    f(l.groupListList);
    f(l.executeMaskList);
    f(l.controlFieldList);
    f(l.focusFieldList);
  }
  static int CheckHead(const Values &v) { return CheckOrder(v.order); }
  /* No group list only warns (71) and the call goes on: a create without
   * one, or a set emptying it. */
  static int CheckMiddle(QZStatusList *status, const Values &v, bool create) {
    const bool noGroups = v.groupList == nullptr ? create : v.groupList->numItems == 0;
    if (noGroups) QZAddErrorMessage(status, QZ_MESSAGE_TYPE_WARNING, QZ_MSG_GROUP_LIST_EMPTY, nullptr);
    return v.executeMask != nullptr && *v.executeMask > kMaxExecuteMask ? QZ_MSG_EXECUTE_MASK_OUT_OF_RANGE : 0;
  }
  /* The group list is deep-copied for the request. */
  template <typename Request>
  static bool CopyOwn(RequestCopies &copies, const Values &v, Request *r) {
    return copies.List(v.groupList, &r->groupList, CopyQZInternalIdList, FreeQZInternalIdList);
  }
};

/* ---- get ---- */

/* The outputs every workflow get has (null: not asked for; the error
 * handler's stay null for escalations). */
template <class Actions>
struct WorkflowOutputs {
  QZWorkflowConnectStruct *workflowConnect;
  QZULong32 *enable;
  QZQualifierStruct *query;
  Actions *actionList;
  Actions *elseList;
  char **helpText;
  QZTimestamp *timestamp;
  char *owner;
  char *lastChanged;
  char **changeDiary;
  QZPropList *objPropList;
  QZULong32 *errorOptions;
  char *errorName;
};

/* Get: the outputs cleared, the request's mask from the places given; the
 * connect rebuilt (a failed conversion is reported with its number, the
 * rest still delivered), the qualifier, lists and properties copied,
 * texts and names taken. */
template <class T>
int GetWorkflow(QZIControlStruct *control, const char *name, const typename T::Places &own,
                const WorkflowOutputs<typename T::ApiActions> &o, QZStatusList *status) {
  if (o.workflowConnect != nullptr) o.workflowConnect->type = 0;
  if (o.query != nullptr) o.query->operation = 0;
  Clear(o.objPropList);
  if (o.helpText != nullptr) *o.helpText = nullptr;
  if (o.changeDiary != nullptr) *o.changeDiary = nullptr;
  if (o.owner != nullptr) o.owner[0] = '\0';
  if (o.lastChanged != nullptr) o.lastChanged[0] = '\0';
  T::EachOwn(own, [](auto *place) { Clear(place); });
  Clear(o.actionList);
  Clear(o.elseList);
  Frame f(T::kGet, status);
  if (!f.Open(true)) return f.Result();
  QzNameMask12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  request.name = TextOrEmpty(name);
  request.mask = qz::wire::WorkflowGetMask<T>(own, {o.query, o.actionList, o.elseList, o.helpText, o.changeDiary,
                                                    o.objPropList, o.owner, o.lastChanged, o.errorOptions,
                                                    o.errorName});
  typename T::GetReply reply = {};
  if (!Served(f, control, &request, &reply, T::kGetReplyCodec)) return f.Result();
  T::TakeOwn(reply, own);
  T::EachOwn(own, [](auto *place) { SettleAll(place); });
  if (o.enable != nullptr) *o.enable = reply.enable;
  if constexpr (T::kErrorHandler) {
    if (o.errorOptions != nullptr) *o.errorOptions = T::ErrorOptions(reply);
    if (o.errorName != nullptr) TakeName(o.errorName, sizeof(QZNameType), T::ErrorName(reply), sizeof(QzNameType8));
  }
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
  if (o.actionList != nullptr) rc |= T::ApiActionsOf(reply.actionList, o.actionList);
  if (o.elseList != nullptr) rc |= T::ApiActionsOf(reply.elseList, o.elseList);
  ReleaseReply(T::kGetReplyCodec, &reply);
  if (rc != 0) f.Error(QZ_COPY_NO_MEMORY, nullptr);
  return f.Highest();
}

/* ---- set and create ---- */

/* The arguments every workflow set and create has (null: absent; the
 * error handler's stay null for escalations). */
template <class Actions>
struct WorkflowInputs {
  const QZWorkflowConnectStruct *workflowConnect;
  const QZULong32 *enable;
  const QZQualifierStruct *query;
  const Actions *actionList;
  const Actions *elseList;
  const char *helpText;
  const char *owner;
  const char *changeDiary;
  const QZPropList *objPropList;
  const QZULong32 *errorOptions;
  const char *errorName;
};

/* The checks of a kind in their order; 0 when all pass. */
template <class T>
int CheckWorkflow(QZStatusList *status, const typename T::Values &own,
                  const WorkflowInputs<typename T::ApiActions> &in, bool create) {
  if (int rc = T::CheckHead(own)) return rc;
  if (int rc = CheckConnect(in.workflowConnect)) return rc;
  if (int rc = T::CheckMiddle(status, own, create)) return rc;
  return CheckEnable(in.enable);
}

/* The request members of a set or create, then the host's call: absent
 * numbers 0 (enable 1), texts empty, the connect copied when given, the
 * qualifier, action lists and properties built for the request. */
template <class T, typename Request>
int SendWorkflow(Frame &f, QZIControlStruct *control, const char *name, const typename T::Values &own,
                 const WorkflowInputs<typename T::ApiActions> &in, Request *r) {
  RequestCopies copies;
  qz::wire::WireWorkflow ww;
  ConnectCopy connect;
  r->name = TextOrEmpty(name);
  T::FillOwn(r, own);
  r->enable = in.enable != nullptr ? *in.enable : 1;
  if constexpr (T::kErrorHandler) {
    T::SetErrorHandler(r, in.errorOptions != nullptr ? *in.errorOptions : 0, TextOrEmpty(in.errorName));
  }
  if (ConnectGiven(in.workflowConnect)) {
    if (int rc = connect.Make(in.workflowConnect, &r->workflowConnect)) return f.Error(rc, nullptr);
  }
  if (!T::CopyOwn(copies, own, r) || !ww.Qualifier(in.query, &r->query) ||
      !T::WireActionsOf(ww, in.actionList, &r->actionList) || !T::WireActionsOf(ww, in.elseList, &r->elseList) ||
      !ww.PropList(in.objPropList, &r->objPropList)) {
    return f.Error(QZ_MSG_NO_MEMORY, nullptr);
  }
  r->helpText = TextOrEmpty(in.helpText);
  r->owner = TextOrEmpty(in.owner);
  r->changeDiary = TextOrEmpty(in.changeDiary);
  return ServeChange(f, control, r);
}

/* Set: nothing to change (warning 54) and the checks before the frame
 * opens, the status kept. */
template <class T>
int SetWorkflow(QZIControlStruct *control, const char *name, const char *newName, const typename T::Values &own,
                const WorkflowInputs<typename T::ApiActions> &in, QZStatusList *status) {
  Frame f(T::kSet, status);
  const NewName renaming(name, newName);
  const void *connect = ConnectGiven(in.workflowConnect) ? in.workflowConnect : nullptr;
  const uint32_t mask = qz::wire::WorkflowSetMask<T>(renaming.Bit(), connect, own,
                                                     {in.enable, in.query, in.actionList, in.elseList, in.helpText,
                                                      in.owner, in.changeDiary, in.objPropList, in.errorOptions,
                                                      in.errorName});
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  *status = QZStatusList{};
  if (!renaming.Given() && (mask & ~qz::wire::kSetNewNameBit) == 0) {
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_WARNING, QZ_MSG_NOTHING_TO_CHANGE, nullptr);
  }
  if (int rc = CheckWorkflow<T>(status, own, in, false)) {
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, rc, nullptr);
  }
  if (!f.Open(false)) return f.Result();
  typename T::SetRequest request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  request.mask = mask;
  request.newName = TextOrEmpty(renaming.Bit());
  return SendWorkflow<T>(f, control, name, own, in, &request);
}

template <class T>
int CreateWorkflow(QZIControlStruct *control, const char *name, const typename T::Values &own,
                   const WorkflowInputs<typename T::ApiActions> &in, QZStatusList *status) {
  Frame f(T::kCreate, status);
  if (!f.Open(true)) return f.Result();
  if (int rc = CheckWorkflow<T>(status, own, in, true)) return f.Error(rc, nullptr);
  typename T::CreateRequest request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  return SendWorkflow<T>(f, control, name, own, in, &request);
}

/* ---- delete and list ---- */

template <class T>
int DeleteWorkflow(QZIControlStruct *control, const char *name, QZULong32 deleteOption, QZStatusList *status) {
  return DeleteByName(T::kDelete, control, name, deleteOption, status);
}

/* Names back as counted texts. */
template <class T>
int GetListWorkflow(QZIControlStruct *control, const char *schema, QZTimestamp changedSince,
                    const QZPropList *objPropList, QZNameList *nameList, QZStatusList *status) {
  if (nameList != nullptr) nameList->numItems = 0;
  Frame f(T::kList, status);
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

/* ---- get-multiple ---- */

/* The lists every workflow get-multiple has (the error handler's stay
 * null for escalations). */
template <class ActionLists>
struct WorkflowLists {
  QZBooleanList *existList;
  QZNameList *nameList;
  QZWorkflowConnectList *workflowConnectList;
  QZUnsignedIntList *enableList;
  QZQualifierList *queryList;
  ActionLists *actionListList;
  ActionLists *elseListList;
  QZTextStringList *helpTextList;
  QZTimestampList *timestampList;
  QZAccessNameList *ownerList;
  QZAccessNameList *lastChangedList;
  QZTextStringList *changeDiaryList;
  QZPropListList *objPropListList;
  QZUnsignedIntList *errorOptionsList;
  QZNameList *errorNameList;
};

/* Every output list cleared; the names asked for (null or empty: an empty
 * list) deep-copied; the connects converted (a failure reported with its
 * number), the texts, qualifiers, actions and properties rebuilt, all
 * other lists moved. */
template <class T>
int GetMultipleWorkflow(QZIControlStruct *control, QZTimestamp changedSince, const QZNameList *nameList,
                        const typename T::Lists &own, const WorkflowLists<typename T::ApiActionLists> &l,
                        QZStatusList *status) {
  Clear(l.existList);
  Clear(l.nameList);
  Clear(l.workflowConnectList);
  Clear(l.enableList);
  Clear(l.queryList);
  Clear(l.actionListList);
  Clear(l.elseListList);
  Clear(l.helpTextList);
  Clear(l.timestampList);
  Clear(l.ownerList);
  Clear(l.lastChangedList);
  Clear(l.changeDiaryList);
  Clear(l.objPropListList);
  Clear(l.errorOptionsList);
  Clear(l.errorNameList);
  T::EachOwnList(own, [](auto *place) { Clear(place); });
  Frame f(T::kMultiple, status);
  if (!f.Open(true)) return f.Result();
  QzNameListAndTime12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  RequestCopies copies;
  request.changedSince = changedSince;
  request.mask = qz::wire::WorkflowMultipleMask<T>(
      l.existList, l.nameList, l.workflowConnectList, own,
      {l.enableList, l.queryList, l.actionListList, l.elseListList, l.helpTextList, l.timestampList, l.ownerList,
       l.lastChangedList, l.changeDiaryList, l.objPropListList, l.errorOptionsList, l.errorNameList});
  if (!copies.List(nameList, &request.nameList, CopyQZNameList, FreeQZNameList)) {
    return f.Error(QZ_MSG_NO_MEMORY, nullptr);
  }
  typename T::MultipleReply reply = {};
  if (!Served(f, control, &request, &reply, T::kMultipleReplyCodec)) return f.Result();
  T::TakeOwnLists(reply, own);
  T::EachOwnList(own, [](auto *place) { SettleAll(place); });
  if constexpr (T::kErrorHandler) {
    MoveSame(T::ErrorOptionsList(reply), l.errorOptionsList);
    MoveSame(T::ErrorNameList(reply), l.errorNameList);
  }
  MoveSame(&reply.existList, l.existList);
  MoveSame(&reply.nameList, l.nameList);
  MoveSame(&reply.enableList, l.enableList);
  MoveSame(&reply.timestampList, l.timestampList);
  MoveSame(T::OwnerList(reply), l.ownerList);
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
  if (l.actionListList != nullptr) rc |= T::ApiActionListsOf(reply.actionListList, l.actionListList);
  if (l.elseListList != nullptr) rc |= T::ApiActionListsOf(reply.elseListList, l.elseListList);
  ReleaseReply(T::kMultipleReplyCodec, &reply);
  if (rc != 0) f.Error(QZ_COPY_NO_MEMORY, nullptr);
  return f.Highest();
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
  return GetWorkflow<FilterCalls>(control, name, {order, opSet},
                                  {workflowConnect, enable, query, actionList, elseList, helpText, timestamp, owner,
                                   lastChanged, changeDiary, objPropList, errorHandlerOptions, errorHandlerName},
                                  status);
}

extern "C" QZI_EXPORT int QZISetFilter(QZIControlStruct *control, const char *name, const char *newName,
                                       const QZULong32 *order, const QZWorkflowConnectStruct *workflowConnect,
                                       const QZULong32 *opSet, const QZULong32 *enable, const QZQualifierStruct *query,
                                       const QZFilterActionList *actionList, const QZFilterActionList *elseList,
                                       const char *helpText, const char *owner, const char *changeDiary,
                                       const QZPropList *objPropList, const QZULong32 *errorHandlerOptions,
                                       const char *errorHandlerName, QZStatusList *status) {
  return SetWorkflow<FilterCalls>(control, name, newName, {order, opSet},
                                  {workflowConnect, enable, query, actionList, elseList, helpText, owner, changeDiary,
                                   objPropList, errorHandlerOptions, errorHandlerName},
                                  status);
}

extern "C" QZI_EXPORT int QZICreateFilter(QZIControlStruct *control, const char *name, QZULong32 order,
                                          const QZWorkflowConnectStruct *workflowConnect, QZULong32 opSet,
                                          QZULong32 enable, const QZQualifierStruct *query,
                                          const QZFilterActionList *actionList, const QZFilterActionList *elseList,
                                          const char *helpText, const char *owner, const char *changeDiary,
                                          const QZPropList *objPropList, QZULong32 errorHandlerOptions,
                                          const char *errorHandlerName, QZStatusList *status) {
  return CreateWorkflow<FilterCalls>(control, name, {&order, &opSet},
                                     {workflowConnect, &enable, query, actionList, elseList, helpText, owner,
                                      changeDiary, objPropList, &errorHandlerOptions, errorHandlerName},
                                     status);
}

extern "C" QZI_EXPORT int QZIDeleteFilter(QZIControlStruct *control, const char *name, QZULong32 deleteOption,
                                          QZStatusList *status) {
  return DeleteWorkflow<FilterCalls>(control, name, deleteOption, status);
}

extern "C" QZI_EXPORT int QZIGetListFilter(QZIControlStruct *control, const char *schema, QZTimestamp changedSince,
                                           const QZPropList *objPropList, QZNameList *nameList, QZStatusList *status) {
  return GetListWorkflow<FilterCalls>(control, schema, changedSince, objPropList, nameList, status);
}

extern "C" QZI_EXPORT int QZIGetMultipleFilters(
    QZIControlStruct *control, QZTimestamp changedSince, const QZNameList *nameList, QZBooleanList *existList,
    QZNameList *filterNameList, QZUnsignedIntList *orderList, QZWorkflowConnectList *workflowConnectList,
    QZUnsignedIntList *opSetList, QZUnsignedIntList *enableList, QZQualifierList *queryList,
    QZFilterActionListList *actionListList, QZFilterActionListList *elseListList, QZTextStringList *helpTextList,
    QZTimestampList *timestampList, QZAccessNameList *ownerList, QZAccessNameList *lastChangedList,
    QZTextStringList *changeDiaryList, QZPropListList *objPropListList, QZUnsignedIntList *errorHandlerOptionsList,
    QZNameList *errorHandlerNameList, QZStatusList *status) {
  return GetMultipleWorkflow<FilterCalls>(
      control, changedSince, nameList, {orderList, opSetList},
      {existList, filterNameList, workflowConnectList, enableList, queryList, actionListList, elseListList,
       helpTextList, timestampList, ownerList, lastChangedList, changeDiaryList, objPropListList,
       errorHandlerOptionsList, errorHandlerNameList},
      status);
}

/* ---- escalations ---- */

extern "C" QZI_EXPORT int QZIGetEscalation(QZIControlStruct *control, const char *name,
                                           QZEscalationTmStruct *escalationTm,
                                           QZWorkflowConnectStruct *workflowConnect, QZULong32 *enable,
                                           QZQualifierStruct *query, QZFilterActionList *actionList,
                                           QZFilterActionList *elseList, char **helpText, QZTimestamp *timestamp,
                                           char *owner, char *lastChanged, char **changeDiary,
                                           QZPropList *objPropList, QZStatusList *status) {
  return GetWorkflow<EscalationCalls>(control, name, {escalationTm},
                                      {workflowConnect, enable, query, actionList, elseList, helpText, timestamp,
                                       owner, lastChanged, changeDiary, objPropList, nullptr, nullptr},
                                      status);
}

extern "C" QZI_EXPORT int QZISetEscalation(QZIControlStruct *control, const char *name, const char *newName,
                                           const QZEscalationTmStruct *escalationTm,
                                           const QZWorkflowConnectStruct *workflowConnect, const QZULong32 *enable,
                                           const QZQualifierStruct *query, const QZFilterActionList *actionList,
                                           const QZFilterActionList *elseList, const char *helpText,
                                           const char *owner, const char *changeDiary, const QZPropList *objPropList,
                                           QZStatusList *status) {
  return SetWorkflow<EscalationCalls>(control, name, newName, {escalationTm},
                                      {workflowConnect, enable, query, actionList, elseList, helpText, owner,
                                       changeDiary, objPropList, nullptr, nullptr},
                                      status);
}

extern "C" QZI_EXPORT int QZICreateEscalation(QZIControlStruct *control, const char *name,
                                              const QZEscalationTmStruct *escalationTm,
                                              const QZWorkflowConnectStruct *workflowConnect, QZULong32 enable,
                                              const QZQualifierStruct *query, const QZFilterActionList *actionList,
                                              const QZFilterActionList *elseList, const char *helpText,
                                              const char *owner, const char *changeDiary,
                                              const QZPropList *objPropList, QZStatusList *status) {
  return CreateWorkflow<EscalationCalls>(control, name, {escalationTm},
                                         {workflowConnect, &enable, query, actionList, elseList, helpText, owner,
                                          changeDiary, objPropList, nullptr, nullptr},
                                         status);
}

extern "C" QZI_EXPORT int QZIDeleteEscalation(QZIControlStruct *control, const char *name, QZULong32 deleteOption,
                                              QZStatusList *status) {
  return DeleteWorkflow<EscalationCalls>(control, name, deleteOption, status);
}

extern "C" QZI_EXPORT int QZIGetListEscalation(QZIControlStruct *control, const char *schema,
                                               QZTimestamp changedSince, const QZPropList *objPropList,
                                               QZNameList *nameList, QZStatusList *status) {
  return GetListWorkflow<EscalationCalls>(control, schema, changedSince, objPropList, nameList, status);
}

extern "C" QZI_EXPORT int QZIGetMultipleEscalations(
    QZIControlStruct *control, QZTimestamp changedSince, const QZNameList *nameList, QZBooleanList *existList,
    QZNameList *escalationNameList, QZEscalationTmList *escalationTmList, QZWorkflowConnectList *workflowConnectList,
    QZUnsignedIntList *enableList, QZQualifierList *queryList, QZFilterActionListList *actionListList,
    QZFilterActionListList *elseListList, QZTextStringList *helpTextList, QZTimestampList *timestampList,
    QZAccessNameList *ownerList, QZAccessNameList *lastChangedList, QZTextStringList *changeDiaryList,
    QZPropListList *objPropListList, QZStatusList *status) {
  return GetMultipleWorkflow<EscalationCalls>(
      control, changedSince, nameList, {escalationTmList},
      {existList, escalationNameList, workflowConnectList, enableList, queryList, actionListList, elseListList,
       helpTextList, timestampList, ownerList, lastChangedList, changeDiaryList, objPropListList, nullptr, nullptr},
      status);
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
  return GetWorkflow<ActiveLinkCalls>(control, name, {order, groupList, executeMask, controlField, focusField},
                                      {workflowConnect, enable, query, actionList, elseList, helpText, timestamp,
                                       owner, lastChanged, changeDiary, objPropList, errorHandlerOptions,
                                       errorHandlerName},
                                      status);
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
  return SetWorkflow<ActiveLinkCalls>(control, name, newName, {order, groupList, executeMask, controlField, focusField},
                                      {workflowConnect, enable, query, actionList, elseList, helpText, owner,
                                       changeDiary, objPropList, errorHandlerOptions, errorHandlerName},
                                      status);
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
  return CreateWorkflow<ActiveLinkCalls>(control, name, {&order, groupList, &executeMask, controlField, focusField},
                                         {workflowConnect, &enable, query, actionList, elseList, helpText, owner,
                                          changeDiary, objPropList, &errorHandlerOptions, errorHandlerName},
                                         status);
}

extern "C" QZI_EXPORT int QZIDeleteActiveLink(QZIControlStruct *control, const char *name, QZULong32 deleteOption,
                                              QZStatusList *status) {
  return DeleteWorkflow<ActiveLinkCalls>(control, name, deleteOption, status);
}

extern "C" QZI_EXPORT int QZIGetListActiveLink(QZIControlStruct *control, const char *schema,
                                               QZTimestamp changedSince, const QZPropList *objPropList,
                                               QZNameList *nameList, QZStatusList *status) {
  return GetListWorkflow<ActiveLinkCalls>(control, schema, changedSince, objPropList, nameList, status);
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
  return GetMultipleWorkflow<ActiveLinkCalls>(
      control, changedSince, nameList, {orderList, groupListList, executeMaskList, controlFieldList, focusFieldList},
      {existList, linkNameList, workflowConnectList, enableList, queryList, actionListList, elseListList,
       helpTextList, timestampList, ownerList, lastChangedList, changeDiaryList, objPropListList,
       errorHandlerOptionsList, errorHandlerNameList},
      status);
}
