/*
 * Active links: get, get several, set and create (deletes and lists are in
 * workflow_names.cpp). An active link runs its actions on the client when
 * one of the events of its execute mask meets its qualifier, for the groups
 * of its group list.
 *
 * Set and create carry report files: a "Report: " line of a macro or
 * open-window text may name a file on this machine. Before the request is
 * built, those references are rewritten to the support-file numbers the
 * files will take (QZPreprocessInActiveLink); after the remote call the
 * files are uploaded or removed as support files of the active link and the
 * caller's texts are given back (QZPostprocessInActiveLink), whatever the
 * outcome of the call.
 */
#include <cstring>

#include "base/qz_messages.h"
#include "calls/call_frame.h"
#include "calls/def_shape.h"
#include "calls/get_multiple.h"
#include "calls/forms_bridge.h"
#include "calls/workflow_calls.h"
#include "calls/workflow_object.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "qzapi_validate_actions.h"
#include "calls/actlink_report_files.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/reslog.h"
#include "wire/wire_records.h"

namespace {

using namespace qz::calls;

/* The report files of one set or create: the rewrite before the request
 * is built, the upload (or only the restoring of the caller's texts) when
 * the call is over. The destructor restores the texts on paths that end the
 * call before the remote call was made. */
class ReportFiles {
 public:
  ReportFiles(QZControlStruct *control, const char *name) : control_(control), name_(name) {}
  ~ReportFiles() { Finish(false, nullptr); }
  ReportFiles(const ReportFiles &) = delete;
  ReportFiles &operator=(const ReportFiles &) = delete;

  /* The result of the rewrite; above 1 the texts are already back. */
  int Prepare(QZActiveLinkActionList *actions, QZActiveLinkActionList *elseActions, QZStatusList *status) {
    prepared_ = true;
    return QZPreprocessInActiveLink(actions, elseActions, &files_, status);
  }
  /* Uploads when the call succeeded; always gives the texts back. */
  void Finish(bool succeeded, QZStatusList *status) {
    if (!prepared_) return;
    prepared_ = false;
    QZStatusList ignored = {};
    QZPostprocessInActiveLink(control_, name_, files_, succeeded ? 1 : 0, status != nullptr ? status : &ignored);
    FreeQZStatusList(&ignored, 0);
    files_ = nullptr;
  }

 private:
  QZControlStruct *control_;
  const char *name_;
  QZActlinkFileSubsStruct *files_ = nullptr;
  bool prepared_ = false;
};

/* The remote call of set and create with the report files around it. */
template <class Request>
int SendWithReports(CallFrame &f, Request *request, ReportFiles &reports) {
  auto *reply = f.Call<QzStatusOnly12Out>(request);
  if (reply == nullptr) {
    reports.Finish(false, f.Status());
    return f.End();
  }
  reports.Finish(true, f.Status());
  f.Finish(reply->control, &reply->status);
  return f.End();
}

/* Set and create send through the report files. */
class ReportSend {
 public:
  ReportSend(QZControlStruct *control, const char *name) : reports_(control, name) {}
  /* A set that changes no action list has no report files to rewrite. */
  int Prepare(bool create, QZActiveLinkActionList *actions, QZActiveLinkActionList *elseActions,
              QZStatusList *status) {
    if (!create && actions == nullptr && elseActions == nullptr) return 0;
    return reports_.Prepare(actions, elseActions, status);
  }
  template <class Request>
  int Send(CallFrame &f, Request *request) {
    return SendWithReports(f, request, reports_);
  }

 private:
  ReportFiles reports_;
};

/* An active link's kind record with what only the client calls decide. */
struct ActiveLinkTraits : qz::wire::ActiveLinkKind {
  using Send = ReportSend;
  static constexpr CallId kGet = CallId::QZGetActiveLink;
  static constexpr CallId kSet = CallId::QZSetActiveLink;
  static constexpr CallId kCreate = CallId::QZCreateActiveLink;
  static constexpr const char *kIfLabel = "If";
  static constexpr const char *kElseLabel = "Else";
  static constexpr const char *kErrorOptionsLabel = "Error active link Options Bitmask:";
  static constexpr const char *kErrorNameLabel = "Error active link Name:";

  static void ClearOwn(const Places &e) {
    if (e.groupList != nullptr) e.groupList->numItems = 0;
  }
  static void PrintHead(const Places &e) {
    if (e.order != nullptr) QZAPIPrintResLong("Execution order:", static_cast<QZLong32>(*e.order));
  }
  static void PrintMiddle(const Places &e) {
    if (e.groupList != nullptr) QZAPIPrintResQZInternalIdList("Group List:", "   ", e.groupList);
    if (e.executeMask != nullptr) QZAPIPrintResLong("Execute Bitmask:", static_cast<QZLong32>(*e.executeMask));
    if (e.controlField != nullptr) QZAPIPrintResQZInternalId("Control Field:", *e.controlField);
    if (e.focusField != nullptr) QZAPIPrintResQZInternalId("Focus Field:", *e.focusField);
  }
  static void PrintActions(const char *prefix, const char *label, ApiActions *list) {
    QZAPIPrintResQZActiveLinkActionList(prefix, label, list);
  }

  static bool CheckHead(CallFrame &f, bool, const Values &e) { return CheckOrder(f, e.order); }
  /* No group list only warns (a create without one, or a set emptying it). */
  static bool CheckMiddle(CallFrame &f, bool create, const Values &e) {
    const bool noGroups = e.groupList == nullptr ? create : e.groupList->numItems == 0;
    if (noGroups) QZAddErrorMessage(f.Status(), QZ_MESSAGE_TYPE_WARNING, QZ_MSG_GROUP_LIST_EMPTY, nullptr);
    return e.executeMask == nullptr || *e.executeMask <= kMaxExecuteMask ||
           Refuse(f, QZ_MSG_EXECUTE_MASK_OUT_OF_RANGE);
  }
  static bool CheckActions(CallFrame &f, ApiActions *list, bool) {
    return f.Check(ValidateQZActiveLinkActionList(list, f.Status()));
  }
  /* The kind's numbers; the caller's group list is shared, not copied. */
  template <class Request>
  static void FillOwn(Request *request, const Values &e) {
    ActiveLinkKind::FillOwn(request, e);
    if (e.groupList != nullptr) std::memcpy(&request->groupList, e.groupList, sizeof request->groupList);
  }

  static void LogGet(const char *name) { LogGetActiveLink(name); }
  static void LogSet(const char *name, const char *newName, const Values &e, const WorkflowInputs<ApiActions> &in) {
    LogSetActiveLink(name, newName, e.order, in.workflowConnect, e.groupList, e.executeMask, e.controlField,
                     e.focusField, in.enable, in.query, in.actionList, in.elseList, in.helpText, in.owner,
                     in.changeDiary, in.objPropList, in.errorOptions, in.errorName);
  }
  static void LogCreate(const char *name, const Values &e, const WorkflowInputs<ApiActions> &in) {
    LogCreateActiveLink(name, *e.order, in.workflowConnect, e.groupList, *e.executeMask, e.controlField,
                        e.focusField, *in.enable, in.query, in.actionList, in.elseList, in.helpText, in.owner,
                        in.changeDiary, in.objPropList, *in.errorOptions, in.errorName);
  }
};

}  // namespace

QZ_EXPORT int QZGetActiveLink(QZControlStruct *control, const char *name, QZULong32 *order,
                              QZWorkflowConnectStruct *workflowConnect, QZInternalIdList *groupList,
                              QZULong32 *executeMask, QZInternalId *controlField, QZInternalId *focusField,
                              QZULong32 *enable, QZQualifierStruct *query, QZActiveLinkActionList *actionList,
                              QZActiveLinkActionList *elseList, char **helpText, QZTimestamp *timestamp,
                              char *owner, char *lastChanged, char **changeDiary, QZPropList *objPropList,
                              QZULong32 *errorActlinkOptions, char *errorActlinkName, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    return GetWorkflow<ActiveLinkTraits>(control, name, {order, groupList, executeMask, controlField, focusField},
                                         {workflowConnect, enable, query, actionList, elseList, helpText, timestamp,
                                          owner, lastChanged, changeDiary, objPropList, errorActlinkOptions,
                                          errorActlinkName},
                                         status);
  });
}

namespace {

using ActiveLinksReply = QzGetMultipleActiveLinks14Out;

/* Outputs of QZGetMultipleActiveLinks after the exist and name lists, in
 * the order of its parameters. */
const MultipleOutput<ActiveLinksReply> kActiveLinkOutputs[] = {
    QZ_MULTI_MOVE(ActiveLinksReply, 0x4, orderList, QZUnsignedIntList, unsignedIntList,
                  QZAPIPrintResLong("   Execution Order:", static_cast<QZLong32>(item))),
    QZ_MULTI_ROW(ActiveLinksReply, 0x8, QZWorkflowConnectList, workflowConnectList,
                 ReportConversion(qz::wire::convert8TslToQZWorkflowConnectList(&reply->workflowConnectList, out), status),
                 PrintConnect("   Schema List:", "      ", &item)),
    QZ_MULTI_MOVE(ActiveLinksReply, 0x10, groupListList, QZInternalIdListList, internalIdListList,
                  QZAPIPrintResQZInternalIdList("   Group List:", "      ", &item)),
    QZ_MULTI_MOVE(ActiveLinksReply, 0x20, executeMaskList, QZUnsignedIntList, unsignedIntList,
                  QZAPIPrintResLong("   Execute Bitmask:", static_cast<QZLong32>(item))),
    QZ_MULTI_MOVE(ActiveLinksReply, 0x40, controlFieldList, QZInternalIdList, internalIdList,
                  QZAPIPrintResQZInternalId("   Control Field:", item)),
    QZ_MULTI_MOVE(ActiveLinksReply, 0x80, focusFieldList, QZInternalIdList, internalIdList,
                  QZAPIPrintResQZInternalId("   Focus Field:", item)),
    QZ_MULTI_MOVE(ActiveLinksReply, 0x100, enableList, QZUnsignedIntList, unsignedIntList,
                  QZAPIPrintResLong("   Enable Flag:", static_cast<QZLong32>(item))),
    QZ_MULTI_CONVERT(ActiveLinksReply, 0x200, queryList, QZQualifierList, qualifierList, qz::wire::ApiQualifierList,
                     QZAPIPrintResQZQualifierStruct("   ", &item)),
    QZ_MULTI_CONVERT(ActiveLinksReply, 0x400, actionListList, QZActiveLinkActionListList,
                     activeLinkActionListList, qz::wire::ApiActiveLinkActionListList,
                     QZAPIPrintResQZActiveLinkActionList("   ", "If", &item)),
    QZ_MULTI_CONVERT(ActiveLinksReply, 0x800, elseListList, QZActiveLinkActionListList,
                     activeLinkActionListList, qz::wire::ApiActiveLinkActionListList,
                     QZAPIPrintResQZActiveLinkActionList("   ", "Else", &item)),
    QZ_MULTI_TEXTS(ActiveLinksReply, 0x1000, helpTextList, QZTextStringList, textStringList,
                   QZAPIPrintResChar("   Help Text:", item)),
    QZ_MULTI_MOVE(ActiveLinksReply, 0x2000, timestampList, QZTimestampList, timestampList,
                  QZAPIPrintResQZTimestamp("   Last Update Time:", item)),
    QZ_MULTI_MOVE(ActiveLinksReply, 0x4000, ownersList, QZAccessNameList, accessNameList,
                  QZAPIPrintResChar("   Owner:", item)),
    QZ_MULTI_MOVE(ActiveLinksReply, 0x8000, lastChangedList, QZAccessNameList, accessNameList,
                  QZAPIPrintResChar("   Last Changed:", item)),
    QZ_MULTI_TEXTS(ActiveLinksReply, 0x10000, changeDiaryList, QZTextStringList, textStringList,
                   QZAPIPrintResChar("   Change Diary:", item)),
    QZ_MULTI_CONVERT(ActiveLinksReply, 0x20000, objPropListList, QZPropListList, propListList, ApiPropListList,
                     QZAPIPrintResQZPropList("   ", &item)),
    QZ_MULTI_MOVE(ActiveLinksReply, 0x40000, errorActlinkOptionsList, QZUnsignedIntList, unsignedIntList,
                  QZAPIPrintResLong("   ErrorActlink Options Bitmask:", static_cast<QZLong32>(item))),
    QZ_MULTI_MOVE(ActiveLinksReply, 0x80000, errorActlinkNameList, QZNameList, nameList,
                  QZAPIPrintResChar("   ErrorActlink Name:", item)),
};

}  // namespace

QZ_EXPORT int QZGetMultipleActiveLinks(
    QZControlStruct *control, QZTimestamp changedSince, QZNameList *nameList, QZBooleanList *existList,
    QZNameList *actLinkNameList, QZUnsignedIntList *orderList, QZWorkflowConnectList *workflowConnectList,
    QZInternalIdListList *groupListList, QZUnsignedIntList *executeMaskList, QZInternalIdList *controlFieldList,
    QZInternalIdList *focusFieldList, QZUnsignedIntList *enableList, QZQualifierList *queryList,
    QZActiveLinkActionListList *actionListList, QZActiveLinkActionListList *elseListList,
    QZTextStringList *helpTextList, QZTimestampList *timestampList, QZAccessNameList *ownersList,
    QZAccessNameList *lastChangedList, QZTextStringList *changeDiaryList, QZPropListList *objPropListList,
    QZUnsignedIntList *errorActlinkOptionsList, QZNameList *errorActlinkNameList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    void *const outs[] = {orderList,       workflowConnectList, groupListList,   executeMaskList,
                          controlFieldList, focusFieldList,     enableList,      queryList,
                          actionListList,  elseListList,        helpTextList,    timestampList,
                          ownersList,      lastChangedList,     changeDiaryList, objPropListList,
                          errorActlinkOptionsList, errorActlinkNameList};
    /* Exchanged over code 2; the cache id is kept with the definitions. */
    static const MultipleShape shape = {CallId::QZGetMultipleActiveLinks, LogGetMultipleActiveLinks,
                                        "Active Link Name:", true, 1};
    return GetMultiple(shape, kActiveLinkOutputs, control, changedSince, nameList, existList, actLinkNameList,
                       outs, status);
  });
}

QZ_EXPORT int QZSetActiveLink(QZControlStruct *control, const char *name, const char *newName, QZULong32 *order,
                              QZWorkflowConnectStruct *workflowConnect, QZInternalIdList *groupList,
                              QZULong32 *executeMask, QZInternalId *controlField, QZInternalId *focusField,
                              QZULong32 *enable, QZQualifierStruct *query, QZActiveLinkActionList *actionList,
                              QZActiveLinkActionList *elseList, const char *helpText, const char *owner,
                              const char *changeDiary, QZPropList *objPropList, QZULong32 *errorActlinkOptions,
                              const char *errorActlinkName, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    return SetWorkflow<ActiveLinkTraits>(control, name, newName,
                                         {order, groupList, executeMask, controlField, focusField},
                                         {workflowConnect, enable, query, actionList, elseList, helpText, owner,
                                          changeDiary, objPropList, errorActlinkOptions, errorActlinkName},
                                         status);
  });
}

QZ_EXPORT int QZCreateActiveLink(QZControlStruct *control, const char *name, QZULong32 order,
                                 QZWorkflowConnectStruct *workflowConnect, QZInternalIdList *groupList,
                                 QZULong32 executeMask, QZInternalId *controlField, QZInternalId *focusField,
                                 QZULong32 enable, QZQualifierStruct *query, QZActiveLinkActionList *actionList,
                                 QZActiveLinkActionList *elseList, const char *helpText, const char *owner,
                                 const char *changeDiary, QZPropList *objPropList, QZULong32 errorActlinkOptions,
                                 const char *errorActlinkName, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    return CreateWorkflow<ActiveLinkTraits>(control, name, {&order, groupList, &executeMask, controlField, focusField},
                                            {workflowConnect, &enable, query, actionList, elseList, helpText, owner,
                                             changeDiary, objPropList, &errorActlinkOptions, errorActlinkName},
                                            status);
  });
}
