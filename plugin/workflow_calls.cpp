/*
 * Calls that exist only inside the host: entry operations in the workflow
 * context of the calling thread, bulk and client-managed transactions,
 * parsing a qualification, queued and timed calls and the trace log. Each
 * calls one slot directly (no begin and end notices) with a request of the
 * API structures themselves (host_records.h); deep copies of the caller's
 * lists live for the call only.
 */
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "base/qz_messages.h"
#include "qzi_frame.h"
#include "host_records.h"
#include "qzapi_status.h"
#include "reply_moves.h"

using namespace qzi;

namespace {

/* Deep copies made for one request, released when the call is done with
 * them (or when a later copy fails). */
class Copies {
 public:
  ~Copies() { Release(); }
  /* Copies `source` (null: an empty list) into `target` with `copy`; 0 or
   * the copy routine's result. */
  template <typename List>
  int Take(int (*copy)(List *, const List *), void (*release)(List *, QZBoolean), List *target,
           const List *source) {
    *target = List{};
    if (source == nullptr) return 0;
    int rc = copy(target, source);
    if (rc != 0) {
      release(target, QZ_FALSE);
      return rc;
    }
    releases_.push_back([release, target] { release(target, QZ_FALSE); });
    return 0;
  }
  void Release() {
    for (auto &release : releases_) release();
    releases_.clear();
  }

 private:
  std::vector<std::function<void()>> releases_;
};

/* Steps after a direct slot: merge the reply's status list on both paths,
 * 9905 when the slot failed. */
bool Finish(Frame &f, bool served, QZStatusList *reply, int *rc) {
  f.Merge(reply);
  if (!served) {
    *rc = f.Failed();
    return false;
  }
  return true;
}

/* A direct slot asked with the request's copies, released right after;
 * false (the call returns f.Result()) when the slot failed. */
template <typename Request, typename Reply>
bool ServeWithCopies(Frame &f, Copies &copies, Request *request, Reply *reply) {
  bool served = f.Serve(request, reply);
  copies.Release();
  int rc = 0;
  return Finish(f, served, &reply->status, &rc);
}

/* A call with a control record and the plain control reply. */
int ControlOnly(CallId id, QZIControlStruct *control, QZStatusList *status, bool reset, bool times) {
  Frame f(id, status);
  if (!f.Open(reset)) return f.Result();
  ControlRequest request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  ControlReply reply = {};
  int rc = 0;
  if (!Finish(f, f.Serve(&request, &reply), &reply.status, &rc)) return rc;
  if (times) TakeTimes(control, reply.control);
  return f.Highest();
}

}  // namespace

extern "C" QZI_EXPORT int QZIWfCreateEntry(const char *schema, const QZFieldValueList *fieldList,
                                           QZEntryIdType entryId, int value, QZStatusList *status) {
  Frame f(CallId::QZIWfCreateEntry, status);
  if (!f.Open(false, false)) return f.Result();
  WfCreateEntryRequest request = {schema, {}, value};
  Copies copies;
  int rc = copies.Take(CopyQZFieldValueList, FreeQZFieldValueList, &request.fieldList, fieldList);
  if (rc != 0) return rc;
  WfCreateEntryReply reply = {};
  if (!ServeWithCopies(f, copies, &request, &reply)) return f.Result();
  if (entryId != nullptr) {
    std::memcpy(entryId, reply.entryId, sizeof reply.entryId);
    entryId[QZ_MAX_ENTRYID_SIZE] = '\0';
  }
  return f.Highest();
}

extern "C" QZI_EXPORT int QZIWfSetCurrEntry(const QZFieldValueList *fieldList, int value, QZStatusList *status) {
  Frame f(CallId::QZIWfSetCurrEntry, status);
  if (!f.Open(false, false)) return f.Result();
  WfSetCurrEntryRequest request = {{}, value};
  Copies copies;
  int rc = copies.Take(CopyQZFieldValueList, FreeQZFieldValueList, &request.fieldList, fieldList);
  if (rc != 0) return rc;
  StatusReply reply = {};
  if (!ServeWithCopies(f, copies, &request, &reply)) return f.Result();
  return f.Highest();
}

extern "C" QZI_EXPORT int QZIWfSetEntry(const char *schema, const QZEntryIdList *entryId,
                                        const QZFieldValueList *fieldList, int value, QZStatusList *status) {
  Frame f(CallId::QZIWfSetEntry, status);
  if (!f.Open(false, false)) return f.Result();
  WfSetEntryRequest request = {schema, {}, {}, value};
  Copies copies;
  int rc = copies.Take(CopyQZFieldValueList, FreeQZFieldValueList, &request.fieldList, fieldList);
  if (rc == 0) rc = copies.Take(CopyQZEntryIdList, FreeQZEntryIdList, &request.entryId, entryId);
  if (rc != 0) return rc;
  StatusReply reply = {};
  if (!ServeWithCopies(f, copies, &request, &reply)) return f.Result();
  return f.Highest();
}

extern "C" QZI_EXPORT int QZIWfGetEntry(const char *schema, const QZEntryIdList *entryId,
                                        const QZInternalIdList *idList, QZFieldValueList *fieldList,
                                        QZStatusList *status) {
  if (fieldList != nullptr) *fieldList = QZFieldValueList{};
  Frame f(CallId::QZIWfGetEntry, status);
  if (!f.Open(false, false)) return f.Result();
  WfGetEntryRequest request = {schema, {}, {}, fieldList != nullptr ? 1u : 0u};
  Copies copies;
  int rc = copies.Take(CopyQZEntryIdList, FreeQZEntryIdList, &request.entryId, entryId);
  if (rc == 0) rc = copies.Take(CopyQZInternalIdList, FreeQZInternalIdList, &request.idList, idList);
  if (rc != 0) return rc;
  WfGetEntryReply reply = {};
  if (!ServeWithCopies(f, copies, &request, &reply)) {
    FreeQZFieldValueList(&reply.fieldList, QZ_FALSE);
    return f.Result();
  }
  MoveOrRelease(&reply.fieldList, fieldList, FreeQZFieldValueList);
  return f.Highest();
}

extern "C" QZI_EXPORT int QZIWfDeleteEntry(const char *schema, const QZEntryIdList *entryId, QZULong32 deleteOption,
                                           QZStatusList *status) {
  Frame f(CallId::QZIWfDeleteEntry, status);
  if (!f.Open(false, false)) return f.Result();
  WfDeleteEntryRequest request = {schema, {}, deleteOption};
  Copies copies;
  int rc = copies.Take(CopyQZEntryIdList, FreeQZEntryIdList, &request.entryId, entryId);
  if (rc != 0) return rc;
  StatusReply reply = {};
  if (!ServeWithCopies(f, copies, &request, &reply)) return f.Result();
  return f.Highest();
}

extern "C" QZI_EXPORT int QZIWfGetListEntryWithFields(const char *schema, const QZQualifierStruct *qualifier,
                                                      const QZEntryListFieldList *getListFields,
                                                      const QZSortList *sortList, QZULong32 firstRetrieve,
                                                      QZULong32 maxRetrieve, QZBoolean useLocale,
                                                      QZEntryListFieldValueList *entryList, QZULong32 *numMatches,
                                                      QZStatusList *status) {
  Frame f(CallId::QZIWfGetListEntryWithFields, status);
  if (!f.Open(false, false)) return f.Result();
  WfGetListEntryWithFieldsRequest request = {};
  request.schema = schema;
  if (qualifier != nullptr) request.qualifier = *qualifier;
  Copies copies;
  int rc = copies.Take(CopyQZEntryListFieldList, FreeQZEntryListFieldList, &request.getListFields, getListFields);
  if (rc == 0) rc = copies.Take(CopyQZSortList, FreeQZSortList, &request.sortList, sortList);
  if (rc != 0) return rc;
  request.firstRetrieve = firstRetrieve;
  request.maxRetrieve = maxRetrieve;
  request.useLocale = useLocale;
  request.flags = (entryList != nullptr ? 1u : 0u) | (numMatches != nullptr ? 2u : 0u);
  WfGetListEntryWithFieldsReply reply = {};
  if (!ServeWithCopies(f, copies, &request, &reply)) {
    FreeQZEntryListFieldValueList(&reply.entryList, QZ_FALSE);
    return f.Result();
  }
  MoveOrRelease(&reply.entryList, entryList, FreeQZEntryListFieldValueList);
  if (numMatches != nullptr) *numMatches = reply.numMatches;
  return f.Highest();
}

extern "C" QZI_EXPORT int QZIWfSetFilterPhasing(int phasing, QZStatusList *status) {
  Frame f(CallId::QZIWfSetFilterPhasing, status);
  if (!f.Open(false, false)) return f.Result();
  WfFilterPhasingRequest request = {phasing};
  StatusReply reply = {};
  int rc = 0;
  if (!Finish(f, f.Serve(&request, &reply), &reply.status, &rc)) return rc;
  return f.Highest();
}

extern "C" QZI_EXPORT int QZIWfFilterAPI(const char *name, const QZValueList *valueList, QZValueList *outValues,
                                         QZStatusList *status) {
  if (outValues != nullptr) *outValues = QZValueList{};
  Frame f(CallId::QZIWfFilterAPI, status);
  if (!f.Open(false, false)) return f.Result();
  WfFilterApiRequest request = {name, {}};
  Copies copies;
  int rc = copies.Take(CopyQZValueList, FreeQZValueList, &request.valueList, valueList);
  if (rc != 0) return rc;
  WfFilterApiReply reply = {};
  if (!ServeWithCopies(f, copies, &request, &reply)) {
    FreeQZValueList(&reply.valueList, QZ_FALSE);
    return f.Result();
  }
  MoveOrRelease(&reply.valueList, outValues, FreeQZValueList);
  return f.Highest();
}

extern "C" QZI_EXPORT int QZIBulkTranBegin(QZIControlStruct *control, QZStatusList *status) {
  return ControlOnly(CallId::QZIBulkTranBegin, control, status, false, true);
}

extern "C" QZI_EXPORT int QZIBulkTranRollback(QZIControlStruct *control, QZStatusList *status) {
  return ControlOnly(CallId::QZIBulkTranRollback, control, status, false, true);
}

extern "C" QZI_EXPORT int QZIBulkTranCommit(QZIControlStruct *control, QZStatusList *status) {
  return ControlOnly(CallId::QZIBulkTranCommit, control, status, false, true);
}

extern "C" QZI_EXPORT int QZIBeginClientManagedTransaction(QZIControlStruct *control, char **handle,
                                                           QZStatusList *status) {
  Frame f(CallId::QZIBeginClientManagedTransaction, status);
  if (!f.Open(false)) return f.Result();
  if (handle == nullptr) return f.Error(QZ_MSG_REQUIRED_POINTER_MISSING, "QZIBeginTransaction");
  ControlRequest request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  BeginTransactionReply reply = {};
  if (!f.Serve(&request, &reply)) {
    FreeQZStatusList(&reply.status, QZ_FALSE);
    std::free(reply.handle);
    return f.Failed();
  }
  /* A length without bytes is an empty handle. */
  if (reply.handleLength != 0 && reply.handle != nullptr) {
    char *text = static_cast<char *>(std::malloc(static_cast<size_t>(reply.handleLength) + 1));
    if (text == nullptr) {
      FreeQZStatusList(&reply.status, QZ_FALSE);
      std::free(reply.handle);
      return f.Error(QZ_COPY_NO_MEMORY, "QZIBeginTransaction");
    }
    std::memcpy(text, reply.handle, reply.handleLength);
    text[reply.handleLength] = '\0';
    *handle = text;
  }
  std::free(reply.handle);
  f.Merge(&reply.status);
  TakeTimes(control, reply.control);
  return f.Highest();
}

extern "C" QZI_EXPORT int QZIEndClientManagedTransaction(QZIControlStruct *control, int action,
                                                         QZStatusList *status) {
  Frame f(CallId::QZIEndClientManagedTransaction, status);
  if (!f.Open(false)) return f.Result();
  EndTransactionRequest request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  request.action = action;
  ControlReply reply = {};
  int rc = 0;
  if (!Finish(f, f.Serve(&request, &reply), &reply.status, &rc)) return rc;
  if (control != nullptr) {
    /* The transaction is over: its handle property is emptied. */
    QZPropList &props = control->reservedPropList;
    for (QZULong32 i = 0; i < props.numItems && props.propList != nullptr; ++i) {
      if (props.propList[i].prop != 60037) continue;
      char *text = props.propList[i].value.u.charVal;
      if (props.propList[i].value.dataType == QZ_DATA_TYPE_CHAR && text != nullptr) text[0] = '\0';
      break;
    }
  }
  TakeTimes(control, reply.control);
  return f.Highest();
}

extern "C" QZI_EXPORT int QZIQZLoadQualifierStruct(QZIControlStruct *control, const char *schema,
                                                   const char *displayTag, const char *qualification,
                                                   QZQualifierStruct *qualifier, QZStatusList *status) {
  Frame f(CallId::QZIQZLoadQualifierStruct, status);
  if (!f.Open(false)) return f.Result();
  if (qualifier == nullptr) return f.Error(QZ_MSG_REQUIRED_POINTER_MISSING, "QZIQZLoadQualifierStruct");
  LoadQualifierRequest request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  request.schema = schema;
  request.displayTag = displayTag;
  request.qualification = qualification;
  LoadQualifierReply reply = {};
  int rc = 0;
  if (!Finish(f, f.Serve(&request, &reply), &reply.status, &rc)) {
    FreeQZQualifierStruct(&reply.qualifier, QZ_FALSE);
    return rc;
  }
  *qualifier = reply.qualifier;
  return f.Highest();
}

extern "C" QZI_EXPORT int QZIQueueInternalCall(QZIControlStruct *control, int first, int second, int third,
                                               QZStatusList *status) {
  Frame f(CallId::QZIQueueInternalCall, status);
  if (!f.Open(true)) return f.Result();
  QueueCallRequest request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  request.values[0] = first;
  request.values[1] = second;
  request.values[2] = third;
  ControlReply reply = {};
  int rc = 0;
  if (!Finish(f, f.Serve(&request, &reply), &reply.status, &rc)) return rc;
  return f.Highest();
}

extern "C" QZI_EXPORT int QZIAddTimedCall(QZIControlStruct *control, int64_t first, int64_t second, int64_t third,
                                          int value, int *timerId, QZStatusList *status) {
  Frame f(CallId::QZIAddTimedCall, status);
  if (!f.Open(true)) return f.Result();
  AddTimedCallRequest request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  request.values[0] = first;
  request.values[1] = second;
  request.values[2] = third;
  request.value = value;
  AddTimedCallReply reply = {};
  int rc = 0;
  if (!Finish(f, f.Serve(&request, &reply), &reply.status, &rc)) return rc;
  TakeTimes(control, reply.control);
  if (timerId != nullptr) *timerId = reply.timerId;
  return f.Highest();
}

extern "C" QZI_EXPORT int QZIRemovedTimedCall(QZIControlStruct *control, int timerId, QZStatusList *status) {
  Frame f(CallId::QZIRemovedTimedCall, status);
  if (!f.Open(true)) return f.Result();
  RemoveTimedCallRequest request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  request.timerId = timerId;
  ControlReply reply = {};
  int rc = 0;
  if (!Finish(f, f.Serve(&request, &reply), &reply.status, &rc)) return rc;
  TakeTimes(control, reply.control);
  return f.Highest();
}

extern "C" QZI_EXPORT int QZIWriteTraceLog(QZIControlStruct *control, int first, int second, QZBoolean flag,
                                           const QZUnsignedIntList *list, QZBoolean secondFlag,
                                           QZStatusList *status, const char *format, ...) {
  Frame f(CallId::QZIWriteTraceLog, status);
  if (!f.Open(false)) return f.Result();
  TraceLogRequest request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  request.values[0] = first;
  request.values[1] = second;
  request.flag = flag;
  if (list != nullptr) request.list = *list;
  request.secondFlag = secondFlag;
  if (format != nullptr) {
    /* Room for the format and 999 characters more; a longer line is cut
     * there, never written past its buffer. */
    const size_t room = std::strlen(format) + 1000;
    request.text = static_cast<char *>(std::malloc(room));
    if (request.text == nullptr) return f.Error(QZ_COPY_NO_MEMORY, "QZIWriteTraceLog");
    va_list args;
    va_start(args, format);
    std::vsnprintf(request.text, room, format, args);
    va_end(args);
  }
  ControlReply reply = {};
  bool served = f.Serve(&request, &reply);
  std::free(request.text);
  int rc = 0;
  if (!Finish(f, served, &reply.status, &rc)) return rc;
  TakeTimes(control, reply.control);
  return f.Highest();
}
