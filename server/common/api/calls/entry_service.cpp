/*
 * QZServiceEntry: hands field values to a form's service workflow on the
 * server and takes the values it returns, attachments expanded. The values
 * sent are prepared as an entry write prepares them (attachments loaded and
 * compressed, password fields protected), without the attachment size
 * limit.
 */
#include "base/qz_messages.h"
#include "calls/call_frame.h"
#include "calls/entry_calls.h"
#include "wire/value_bridge.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/reslog.h"
#include "wire/wire_call_bulk.h"

using namespace qz::calls;

QZ_EXPORT int QZServiceEntry(QZControlStruct *control, const char *schema,
                             const QZEntryIdList *entryId, const QZFieldValueList *fieldList,
                             const QZInternalIdList *idList, QZFieldValueList *fieldListOut,
                             QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (fieldListOut != nullptr) *fieldListOut = QZFieldValueList{};
    CallFrame f(CallId::QZServiceEntry, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlAndName(control, schema, 0, status))) return f.Result();
    /* An entry id list that is missing, empty or not valid is not an
     * error: the request carries none, and the validator's messages are
     * dropped. */
    bool useEntryId = entryId != nullptr && entryId->numItems != 0;
    if (useEntryId && ValidateQZEntryIdList(entryId, 0, status) != 0) {
      useEntryId = false;
      FreeQZStatusList(status, QZ_FALSE);
    }
    if (!f.Check(ValidateQZFieldValueList(const_cast<QZFieldValueList *>(fieldList), 1, status))) return f.Result();
    if (f.Recording()) LogServiceEntry(schema, useEntryId ? entryId : nullptr, fieldList, idList);

    QzServiceEntry12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    PreparedValues values;
    int prepared = PrepareEntryValues(control, fieldList, nullptr, &values, status);
    if (prepared > QZ_RETURN_WARNING) return f.Stop(prepared);
    request.schema = const_cast<char *>(schema);
    if (useEntryId) request.entryId = qz::wire::WireEntryIds(entryId);
    request.fieldList = values.Sent();
    request.idList = qz::wire::WireInternalIds(idList);
    request.mask = fieldListOut != nullptr ? 1 : 0;

    auto *reply = f.Call<QzServiceEntry12Out>(&request);
    if (reply == nullptr) return f.End();
    f.TakeReplyHeader(reply->control);
    if (fieldListOut != nullptr) {
      ExpansionBudget budget(f.Session(), control->server);
      const char *appended = nullptr;
      int rc = qz::wire::TakeFieldValueList(&reply->fieldList, fieldListOut);
      if (rc == 0) rc = ExpandAttachments(fieldListOut, &budget, &appended);
      if (rc != 0) {
        FreeQZFieldValueList(fieldListOut, QZ_FALSE);
        *fieldListOut = QZFieldValueList{};
        QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, rc, appended);
        return f.Fail(QZ_RETURN_ERROR);
      }
    }
    f.Finish(reply->control, &reply->status);
    return f.End(fieldListOut != nullptr, [&] { QZAPIPrintResQZFieldValueList("", fieldListOut); });
  });
}
