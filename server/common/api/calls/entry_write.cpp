/*
 * The entry writes: QZCreateEntry, QZSetEntry, QZDeleteEntry and
 * QZMergeEntry. The values they send are a working copy of the caller's
 * (attachments loaded and compressed, password fields protected), checked
 * against the server's attachment limit once it is known; inside an open
 * bulk-entry transaction the request is queued instead of sent.
 */
#include <cstring>
#include <type_traits>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "calls/bulk_queue.h"
#include "calls/call_frame.h"
#include "calls/entry_calls.h"
#include "calls/entry_values.h"
#include "wire/value_bridge.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/reslog.h"
#include "session/session_core.h"
#include "wire/wire_call_entry.h"

namespace qz::calls {

PreparedValues::~PreparedValues() {
  FreePasswordFieldValues(&passwords, false);
  qz::wire::FreeWireFieldValueList(&copy);
}

int PrepareEntryValues(QZControlStruct *control, const QZFieldValueList *list,
                       const ServerIdStruct *serverId, PreparedValues *out, QZStatusList *status) {
  if (list == nullptr || list->numItems == 0) return 0;
  const QZULong32 n = list->numItems;
  auto *items = static_cast<QzFieldValueStruct *>(qz::Calloc(n, sizeof(QzFieldValueStruct)));
  if (items == nullptr) return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
  out->copy.QzFieldValueList_val = items;
  for (QZULong32 i = 0; i < n; ++i) {
    int rc = qz::wire::CopyQzValueStruct(&items[i].value, &list->fieldValueList[i].value);
    if (rc != 0) {
      return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR,
                               rc == QZ_COPY_NO_MEMORY ? QZ_MSG_NO_MEMORY : rc, nullptr);
    }
    items[i].fieldId = list->fieldValueList[i].fieldId;
    out->copy.QzFieldValueList_len = i + 1;
  }
  int rc = LoadAttachIntoFieldList(list, &out->copy, status);
  if (rc > QZ_RETURN_WARNING) return rc;
  if (serverId != nullptr && serverId->maxAttachSize != 0) {
    for (QZULong32 i = 0; i < n; ++i) {
      const QzValueStruct &v = items[i].value;
      if (v.dataType != QZ_DATA_TYPE_ATTACH || v.QzValueStruct_u.attachVal == nullptr) continue;
      auto size = static_cast<QZULong32>(v.QzValueStruct_u.attachVal->compSize);
      if (size > serverId->maxAttachSize) {
        return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_BAD_DATA_SIZE, nullptr);
      }
    }
  }
  return PreparePasswordFieldValues(&out->copy, control, &out->passwords, status);
}

namespace {

/* The three writes that send field values. */
enum class ValueWrite { Create, Set, Merge };

void CopyEntryId(QZEntryIdType out, const QzEntryIdType in) {
  std::memcpy(out, in, sizeof(QzEntryIdType));
  out[QZ_MAX_ENTRYID_SIZE] = '\0';
}

/* Steps after validation and recording, shared by create, set and merge:
 * header, values, queue or remote call, new entry id, result log. */
template <class Request, class Reply>
int SendValues(CallFrame &f, ValueWrite kind, Request &request, QZFieldValueList *fieldList,
               QZEntryIdType entryId) {
  SessionControlBlock *session = f.Session();
  /* The server record is looked up under the call lock, which the call
   * keeps from here to its end: no other call's first contact makes or
   * frees one meanwhile, and this call's own header frees only a record it
   * made itself (the first call to a server, which finds none here and so
   * checks no limit yet). */
  f.HoldCallLock();
  const ServerIdStruct *serverId = GetServerIdStruct(session, f.Control()->server);
  if (!f.LoadHeader(&request.control)) return f.Result();
  PreparedValues values;
  int prepared = PrepareEntryValues(f.Control(), fieldList, serverId, &values, f.Status());
  if (prepared > QZ_RETURN_WARNING) return f.Stop(prepared);
  request.fieldList = values.Sent();

  if (BulkTransactionOpen(session)) {
    static constexpr uint32_t kKinds[] = {kBulkCreate, kBulkSet, kBulkMerge};
    int rc = QueueBulkEntryOperation(session, kKinds[static_cast<int>(kind)], &request, f.Status());
    if (rc > QZ_RETURN_WARNING) return f.Stop(rc);
    f.SetResult(prepared);
    return f.End();
  }

  auto *reply = f.template Call<Reply>(&request);
  if (reply == nullptr) return f.End();
  f.Finish(reply->control, &reply->status);
  if constexpr (!std::is_same_v<Reply, QzStatusOnly12Out>) {
    if (entryId != nullptr) CopyEntryId(entryId, reply->entryId);
    if (f.Result() <= QZ_RETURN_WARNING) CopyEntryId(session->lastEntryId, reply->entryId);
    return f.End(entryId != nullptr, [&] { QZAPIPrintResChar("Entry id:", entryId); });
  } else {
    (void)entryId;
    return f.End();
  }
}

}  // namespace
}  // namespace qz::calls

using namespace qz::calls;

QZ_EXPORT int QZCreateEntry(QZControlStruct *control, const char *schema, QZFieldValueList *fieldList,
                            QZEntryIdType entryId, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (entryId != nullptr) entryId[0] = '\0';
    CallFrame f(CallId::QZCreateEntry, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlAndName(control, schema, 0, status))) return f.Result();
    if (!f.Check(ValidateQZFieldValueList(fieldList, 1, status))) return f.Result();
    if (f.Recording()) LogCreateEntry(schema, fieldList);
    QzCreateEntry12In request = {};
    request.schema = const_cast<char *>(schema);
    return SendValues<QzCreateEntry12In, QzCreateEntry12Out>(f, ValueWrite::Create, request,
                                                             fieldList, entryId);
  });
}

QZ_EXPORT int QZSetEntry(QZControlStruct *control, const char *schema, const QZEntryIdList *entryId,
                         QZFieldValueList *fieldList, QZTimestamp getTime, QZULong32 setOption,
                         QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (status == nullptr) return QZ_RETURN_BAD_STATUS;
    if (fieldList == nullptr || fieldList->numItems == 0) {
      FreeQZStatusList(status, 0);
      return QZ_RETURN_OK;
    }
    CallFrame f(CallId::QZSetEntry, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlAndName(control, schema, 0, status))) return f.Result();
    if (entryId == nullptr) return f.Return(QZ_RETURN_OK);
    if (!f.Check(ValidateQZEntryIdList(entryId, 0, status))) return f.Result();
    if (!f.Check(ValidateQZFieldValueList(fieldList, 1, status))) return f.Result();
    if (f.Recording()) LogSetEntry(schema, entryId, fieldList, getTime, setOption);
    QzSetEntry12In request = {};
    request.schema = const_cast<char *>(schema);
    request.entryId = qz::wire::WireEntryIds(entryId);
    request.getTime = getTime;
    request.setOption = setOption;
    return SendValues<QzSetEntry12In, QzStatusOnly12Out>(f, ValueWrite::Set, request, fieldList,
                                                         nullptr);
  });
}

QZ_EXPORT int QZMergeEntry(QZControlStruct *control, const char *schema, QZFieldValueList *fieldList,
                           QZULong32 mergeType, QZEntryIdType entryId, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (entryId != nullptr) entryId[0] = '\0';
    CallFrame f(CallId::QZMergeEntry, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlAndName(control, schema, 0, status))) return f.Result();
    if (!f.Check(ValidateQZFieldValueList(fieldList, 0, status))) return f.Result();
    if (f.Recording()) LogMergeEntry(schema, fieldList, mergeType);
    QzMergeEntry12In request = {};
    request.schema = const_cast<char *>(schema);
    request.mergeType = mergeType;
    return SendValues<QzMergeEntry12In, QzCreateEntry12Out>(f, ValueWrite::Merge, request, fieldList,
                                                            entryId);
  });
}

QZ_EXPORT int QZDeleteEntry(QZControlStruct *control, const char *schema, const QZEntryIdList *entryId,
                            QZULong32 deleteOption, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(CallId::QZDeleteEntry, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlAndName(control, schema, 0, status))) return f.Result();
    if (!f.Check(ValidateQZEntryIdList(entryId, 0, status))) return f.Result();
    if (f.Recording()) LogDeleteEntry(schema, entryId, deleteOption);
    QzDeleteEntry12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.schema = const_cast<char *>(schema);
    request.entryId = qz::wire::WireEntryIds(entryId);
    request.deleteOption = deleteOption;
    if (BulkTransactionOpen(f.Session())) {
      int header = f.Result();
      int rc = QueueBulkEntryOperation(f.Session(), kBulkDelete, &request, status);
      if (rc > QZ_RETURN_WARNING) return f.Stop(rc);
      f.SetResult(header);
      return f.End();
    }
    auto *reply = f.Call<QzStatusOnly12Out>(&request);
    if (reply == nullptr) return f.End();
    f.Finish(reply->control, &reply->status);
    return f.End();
  });
}
