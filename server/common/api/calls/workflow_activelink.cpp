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

static_assert(sizeof(QZInternalIdList) == sizeof(QzInternalIdList), "id lists share their layout");

/* The checks of set and create after the names, in their order. */
bool CheckActiveLink(CallFrame &f, const QZULong32 *order, const QZWorkflowConnectStruct *connect,
                     const QZInternalIdList *groupList, bool groupListRequired, const QZULong32 *executeMask,
                     const QZULong32 *enable, QZQualifierStruct *query) {
  if (!CheckOrder(f, order) || !CheckConnect(f, connect)) return false;
  const bool noGroups = groupList == nullptr ? groupListRequired : groupList->numItems == 0;
  if (noGroups) QZAddErrorMessage(f.Status(), QZ_MESSAGE_TYPE_WARNING, QZ_MSG_GROUP_LIST_EMPTY, nullptr);
  if (executeMask != nullptr && *executeMask > kMaxExecuteMask) return Refuse(f, QZ_MSG_EXECUTE_MASK_OUT_OF_RANGE);
  return CheckEnable(f, enable) && CheckQualifier(f, query);
}

bool CheckActions(CallFrame &f, QZActiveLinkActionList *list) {
  return f.Check(ValidateQZActiveLinkActionList(list, f.Status()));
}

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

}  // namespace

QZ_EXPORT int QZGetActiveLink(QZControlStruct *control, const char *name, QZULong32 *order,
                              QZWorkflowConnectStruct *workflowConnect, QZInternalIdList *groupList,
                              QZULong32 *executeMask, QZInternalId *controlField, QZInternalId *focusField,
                              QZULong32 *enable, QZQualifierStruct *query, QZActiveLinkActionList *actionList,
                              QZActiveLinkActionList *elseList, char **helpText, QZTimestamp *timestamp,
                              char *owner, char *lastChanged, char **changeDiary, QZPropList *objPropList,
                              QZULong32 *errorActlinkOptions, char *errorActlinkName, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (groupList != nullptr) groupList->numItems = 0;
    if (actionList != nullptr) actionList->numItems = 0;
    if (elseList != nullptr) elseList->numItems = 0;
    if (objPropList != nullptr) objPropList->numItems = 0;
    if (query != nullptr) query->operation = QZ_COND_OP_NONE;
    if (workflowConnect != nullptr) workflowConnect->type = 0;
    if (helpText != nullptr) *helpText = nullptr;
    if (changeDiary != nullptr) *changeDiary = nullptr;
    if (owner != nullptr) owner[0] = '\0';
    if (lastChanged != nullptr) lastChanged[0] = '\0';
    if (errorActlinkName != nullptr) errorActlinkName[0] = '\0';
    if (errorActlinkOptions != nullptr) *errorActlinkOptions = 0;
    CallFrame f(CallId::QZGetActiveLink, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (!f.Check(ValidateQZControlAndName(control, name, 0, status))) return f.Result();
    if (f.Recording()) LogGetActiveLink(name);
    QzNameMask12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.name = const_cast<char *>(name);
    request.mask = MaskOf({{groupList != nullptr, 0x1}, {query != nullptr, 0x2}, {actionList != nullptr, 0x4},
                           {elseList != nullptr, 0x8}, {helpText != nullptr, 0x10}, {changeDiary != nullptr, 0x20},
                           {objPropList != nullptr, 0x40}, {owner != nullptr, 0x80}, {lastChanged != nullptr, 0x100},
                           {errorActlinkOptions != nullptr, 0x200}, {errorActlinkName != nullptr, 0x400}});
    auto *reply = f.Call<QzGetActiveLink14Out>(&request);
    if (reply == nullptr) return f.End();
    if (order != nullptr) *order = reply->order;
    TakeConnect(&reply->workflowConnect, workflowConnect, status);
    MoveList(&reply->groupList, groupList);
    if (executeMask != nullptr) *executeMask = reply->executeMask;
    if (controlField != nullptr) *controlField = reply->controlField;
    if (focusField != nullptr) *focusField = reply->focusField;
    if (enable != nullptr) *enable = reply->enable;
    if (query != nullptr) ReportConversion(ApiQualifier(reply->query, query), status);
    if (actionList != nullptr) ReportConversion(ApiActiveLinkActions(reply->actionList, actionList), status);
    if (elseList != nullptr) ReportConversion(ApiActiveLinkActions(reply->elseList, elseList), status);
    TakeText(&reply->helpText_len, &reply->helpText_val, helpText);
    if (timestamp != nullptr) *timestamp = reply->timestamp;
    CopyName(reply->owner, owner, sizeof(QZAccessNameType));
    CopyName(reply->lastChanged, lastChanged, sizeof(QZAccessNameType));
    TakeText(&reply->changeDiary_len, &reply->changeDiary_val, changeDiary);
    if (objPropList != nullptr) ReportConversion(ApiPropList(reply->objPropList, objPropList), status);
    if (errorActlinkOptions != nullptr) *errorActlinkOptions = reply->errorActlinkOptions;
    CopyName(reply->errorActlinkName, errorActlinkName, sizeof(QZNameType));
    f.Finish(reply->control, &reply->status);
    return f.End(true, [&] {
      if (order != nullptr) QZAPIPrintResLong("Execution order:", static_cast<QZLong32>(*order));
      PrintConnect("Schema List:", "   ", workflowConnect);
      if (groupList != nullptr) QZAPIPrintResQZInternalIdList("Group List:", "   ", groupList);
      if (executeMask != nullptr) QZAPIPrintResLong("Execute Bitmask:", static_cast<QZLong32>(*executeMask));
      if (controlField != nullptr) QZAPIPrintResQZInternalId("Control Field:", *controlField);
      if (focusField != nullptr) QZAPIPrintResQZInternalId("Focus Field:", *focusField);
      if (enable != nullptr) QZAPIPrintResLong("Enable Flag:", static_cast<QZLong32>(*enable));
      if (query != nullptr) QZAPIPrintResQZQualifierStruct("", query);
      if (actionList != nullptr) QZAPIPrintResQZActiveLinkActionList("", "If", actionList);
      if (elseList != nullptr) QZAPIPrintResQZActiveLinkActionList("", "Else", elseList);
      if (helpText != nullptr) QZAPIPrintResChar("Help Text:", *helpText);
      if (timestamp != nullptr) QZAPIPrintResQZTimestamp("Last Update Time:", *timestamp);
      if (owner != nullptr) QZAPIPrintResChar("Owner:", owner);
      if (lastChanged != nullptr) QZAPIPrintResChar("Last Changed:", lastChanged);
      if (changeDiary != nullptr) QZAPIPrintResChar("Change Diary:", *changeDiary);
      if (objPropList != nullptr) QZAPIPrintResQZPropList("", objPropList);
      if (errorActlinkOptions != nullptr)
        QZAPIPrintResLong("Error active link Options Bitmask:", static_cast<QZLong32>(*errorActlinkOptions));
      if (errorActlinkName != nullptr) QZAPIPrintResChar("Error active link Name:", errorActlinkName);
    });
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
                 ReportConversion(convert8TslToQZWorkflowConnectList(&reply->workflowConnectList, out), status),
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
    QZ_MULTI_CONVERT(ActiveLinksReply, 0x200, queryList, QZQualifierList, qualifierList, ApiQualifierList,
                     QZAPIPrintResQZQualifierStruct("   ", &item)),
    QZ_MULTI_CONVERT(ActiveLinksReply, 0x400, actionListList, QZActiveLinkActionListList,
                     activeLinkActionListList, ApiActiveLinkActionListList,
                     QZAPIPrintResQZActiveLinkActionList("   ", "If", &item)),
    QZ_MULTI_CONVERT(ActiveLinksReply, 0x800, elseListList, QZActiveLinkActionListList,
                     activeLinkActionListList, ApiActiveLinkActionListList,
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
    CallFrame f(CallId::QZSetActiveLink, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (!f.Check(ValidateQZControlSetNames(control, name, newName, status))) return f.Result();
    const QZWorkflowConnectStruct *connect =
        workflowConnect != nullptr && workflowConnect->type != 0 ? workflowConnect : nullptr;
    if (NothingToChange(f, name, newName,
                        {order, connect, groupList, executeMask, controlField, focusField, enable, query, actionList,
                         elseList, helpText, owner, changeDiary, objPropList, errorActlinkOptions, errorActlinkName}))
      return f.Result();
    if (!CheckActiveLink(f, order, workflowConnect, groupList, false, executeMask, enable, query)) return f.Result();
    if (actionList != nullptr && !CheckActions(f, actionList)) return f.Result();
    if (elseList != nullptr && elseList->numItems != 0 && !CheckActions(f, elseList)) return f.Result();
    if (!CheckOwner(f, owner) || !CheckProps(f, objPropList) || !CheckErrorHandlerName(f, errorActlinkName))
      return f.Result();
    if (f.Recording())
      LogSetActiveLink(name, newName, order, workflowConnect, groupList, executeMask, controlField, focusField,
                       enable, query, actionList, elseList, helpText, owner, changeDiary, objPropList,
                       errorActlinkOptions, errorActlinkName);
    QzSetActiveLink14In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    WorkflowRequest copies;
    ReportFiles reports(control, name);
    request.name = const_cast<char *>(name);
    request.newName = NewNameAsGiven(name, newName, 0x1, &request.mask);
    request.mask |= MaskOf(
        {{order != nullptr, 0x2}, {connect != nullptr, 0x4}, {groupList != nullptr, 0x8},
         {executeMask != nullptr, 0x10}, {controlField != nullptr, 0x20}, {focusField != nullptr, 0x40},
         {enable != nullptr, 0x80}, {query != nullptr, 0x100}, {actionList != nullptr, 0x200},
         {elseList != nullptr, 0x400}, {helpText != nullptr, 0x800}, {owner != nullptr, 0x1000},
         {changeDiary != nullptr, 0x2000}, {objPropList != nullptr, 0x4000}, {errorActlinkOptions != nullptr, 0x8000},
         {errorActlinkName != nullptr, 0x10000}});
    request.order = order != nullptr ? *order : 0;
    if (groupList != nullptr) std::memcpy(&request.groupList, groupList, sizeof request.groupList);
    request.executeMask = executeMask != nullptr ? *executeMask : 0;
    request.controlField = controlField != nullptr ? *controlField : 0;
    request.focusField = focusField != nullptr ? *focusField : 0;
    request.enable = enable != nullptr ? *enable : 1;
    request.helpText = TextOrEmpty(helpText);
    request.owner = TextOrEmpty(owner);
    request.changeDiary = TextOrEmpty(changeDiary);
    request.errorActlinkOptions = errorActlinkOptions != nullptr ? *errorActlinkOptions : 0;
    request.errorActlinkName = TextOrEmpty(errorActlinkName);
    if (!copies.Connect(f, connect, &request.workflowConnect) || !copies.Qualifier(f, query, &request.query))
      return f.Result();
    if (actionList != nullptr || elseList != nullptr) {
      int rc = reports.Prepare(actionList, elseList, status);
      if (rc > QZ_RETURN_WARNING) return f.Stop(rc);
    }
    /* The action lists are copied with the rewritten texts. */
    if (!copies.ActiveLinkActions(f, actionList, &request.actionList) ||
        !copies.ActiveLinkActions(f, elseList, &request.elseList) || !copies.Props(f, objPropList, &request.objPropList))
      return f.Result();
    return SendWithReports(f, &request, reports);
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
    CallFrame f(CallId::QZCreateActiveLink, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (!f.Check(ValidateQZControlAndName(control, name, 0, status))) return f.Result();
    if (!CheckActiveLink(f, &order, workflowConnect, groupList, true, &executeMask, &enable, query) ||
        !CheckActions(f, actionList))
      return f.Result();
    QZActiveLinkActionList noActions = {};
    if (elseList == nullptr || elseList->numItems == 0) {
      elseList = &noActions;
    } else if (!CheckActions(f, elseList)) {
      return f.Result();
    }
    if (!CheckOwner(f, owner)) return f.Result();
    QZPropList noProps = {};
    if (objPropList == nullptr || objPropList->numItems == 0) objPropList = &noProps;
    if (!CheckProps(f, objPropList) || !CheckErrorHandlerName(f, errorActlinkName)) return f.Result();
    if (f.Recording())
      LogCreateActiveLink(name, order, workflowConnect, groupList, executeMask, controlField, focusField, enable,
                          query, actionList, elseList, helpText, owner, changeDiary, objPropList,
                          errorActlinkOptions, errorActlinkName);
    QzCreateActiveLink14In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    WorkflowRequest copies;
    ReportFiles reports(control, name);
    request.name = const_cast<char *>(name);
    request.order = order;
    if (groupList != nullptr) std::memcpy(&request.groupList, groupList, sizeof request.groupList);
    request.executeMask = executeMask;
    request.controlField = controlField != nullptr ? *controlField : 0;
    request.focusField = focusField != nullptr ? *focusField : 0;
    request.enable = enable;
    request.helpText = TextOrEmpty(helpText);
    request.owner = TextOrEmpty(owner);
    request.changeDiary = TextOrEmpty(changeDiary);
    request.errorActlinkOptions = errorActlinkOptions;
    request.errorActlinkName = TextOrEmpty(errorActlinkName);
    if (!copies.Connect(f, workflowConnect, &request.workflowConnect) || !copies.Qualifier(f, query, &request.query))
      return f.Result();
    if ((errorActlinkOptions & 0x1) != 0 && request.errorActlinkName[0] == '\0') {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_ERROR_HANDLER_NAME_REQUIRED, nullptr);
      return f.Stop(QZ_RETURN_ERROR);
    }
    int rc = reports.Prepare(actionList, elseList, status);
    if (rc > QZ_RETURN_WARNING) return f.Stop(rc);
    if (!copies.ActiveLinkActions(f, actionList, &request.actionList) ||
        !copies.ActiveLinkActions(f, elseList, &request.elseList) || !copies.Props(f, objPropList, &request.objPropList))
      return f.Result();
    return SendWithReports(f, &request, reports);
  });
}
