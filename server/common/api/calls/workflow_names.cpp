/*
 * Deletes and name lists of filters, escalations and active links: the
 * three families share one delete request (name and a delete option the
 * server interprets) and one list request (form name, changed-since time
 * and an optional property filter).
 */
#include "base/qz_messages.h"
#include "calls/call_frame.h"
#include "calls/def_shape.h"
#include "calls/forms_bridge.h"
#include "calls/workflow_calls.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/reslog.h"
#include "wire/wire_records.h"

namespace {

using namespace qz::calls;

int ListObjects(CallId id, void (*log)(const char *, QZTimestamp), const char *label, QZControlStruct *control,
                const char *schema, QZTimestamp changedSince, QZPropList *objPropList, QZNameList *nameList,
                QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (nameList != nullptr) nameList->numItems = 0;
    CallFrame f(id, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (!f.Check(ValidateQZControlNameGetList(control, schema, nameList == nullptr, status))) return f.Result();
    if (f.Recording()) log(schema, changedSince);
    QzGetListByNameAndProps12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    WorkflowRequest copies;
    request.name = TextOrEmpty(schema);
    request.changedSince = changedSince;
    if (!copies.Props(f, objPropList, &request.objPropList)) return f.Result();
    auto *reply = f.Call<QzGetListOfNames12Out>(&request);
    if (reply == nullptr) return f.End();
    TakeNameList(&reply->nameList, nameList, status);
    f.Finish(reply->control, &reply->status);
    return f.End(true, [&] { QZAPIPrintResQZNameList(label, "   ", nameList); });
  });
}

}  // namespace

QZ_EXPORT int QZDeleteFilter(QZControlStruct *control, const char *name, QZULong32 deleteOption,
                             QZStatusList *status) {
  return DeleteByName(CallId::QZDeleteFilter, LogDeleteFilter, control, name, deleteOption, status);
}

QZ_EXPORT int QZDeleteEscalation(QZControlStruct *control, const char *name, QZULong32 deleteOption,
                                 QZStatusList *status) {
  return DeleteByName(CallId::QZDeleteEscalation, LogDeleteEscalation, control, name, deleteOption, status);
}

QZ_EXPORT int QZDeleteActiveLink(QZControlStruct *control, const char *name, QZULong32 deleteOption,
                                 QZStatusList *status) {
  return DeleteByName(CallId::QZDeleteActiveLink, LogDeleteActiveLink, control, name, deleteOption, status);
}

QZ_EXPORT int QZGetListFilter(QZControlStruct *control, const char *schema, QZTimestamp changedSince,
                              QZPropList *objPropList, QZNameList *nameList, QZStatusList *status) {
  return ListObjects(CallId::QZGetListFilter, LogGetListFilter, "Filter List:", control, schema, changedSince,
                     objPropList, nameList, status);
}

QZ_EXPORT int QZGetListEscalation(QZControlStruct *control, const char *schema, QZTimestamp changedSince,
                                  QZPropList *objPropList, QZNameList *nameList, QZStatusList *status) {
  return ListObjects(CallId::QZGetListEscalation, LogGetListEscalation, "Escalation List:", control, schema,
                     changedSince, objPropList, nameList, status);
}

QZ_EXPORT int QZGetListActiveLink(QZControlStruct *control, const char *schema, QZTimestamp changedSince,
                                  QZPropList *objPropList, QZNameList *nameList, QZStatusList *status) {
  return ListObjects(CallId::QZGetListActiveLink, LogGetListActiveLink, "Active Link List:", control, schema,
                     changedSince, objPropList, nameList, status);
}
