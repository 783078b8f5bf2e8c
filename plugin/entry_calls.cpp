/*
 * Entry and server-information calls through the host's service routines:
 * each fills the version-12 request of its procedure, runs the frame and
 * moves the reply's results to the caller.
 */
#include <arpa/inet.h>

#include <cstdlib>
#include <cstring>

#include "base/qz_messages.h"
#include "qzi_frame.h"
#include "inserver_wire_variants.h"
#include "qzapi_crypto.h"
#include "qzapi_status.h"
#include "reply_moves.h"
#include "wire/value_bridge.h"
#include "wire/wire_call_bulk.h"
#include "wire/wire_call_entry.h"
#include "wire/wire_call_serverinfo.h"
#include "wire/wire_call_shared.h"

using namespace qzi;
using qz::wire::FreeWireFieldValueList;
using qz::wire::WireEntryIds;
using qz::wire::WireInternalIds;

namespace {

/* Create and merge: the same reply, the new entry's id out. */
template <typename Request>
int CreateLike(CallId id, QZIControlStruct *control, Request *request, const QZFieldValueList *fieldList,
               QZEntryIdType entryId, QZStatusList *status) {
  Frame f(id, status);
  if (!f.Open(true)) return f.Result();
  if (!f.Control(control, &request->control)) return f.Result();
  int rc = CopyFieldValues(fieldList, &request->fieldList);
  if (rc != 0) return rc;
  QzCreateEntry12Out reply = {};
  bool served = f.Serve(request, &reply);
  FreeWireFieldValueList(&request->fieldList);
  if (!served) {
    ReleaseReply(xdr_QzCreateEntry12Out, &reply);
    return f.Failed();
  }
  f.Merge(&reply.status);
  TakeTimes(control, reply.control);
  if (entryId != nullptr) {
    std::memcpy(entryId, reply.entryId, sizeof reply.entryId);
    entryId[QZ_MAX_ENTRYID_SIZE] = '\0';
  }
  ReleaseReply(xdr_QzCreateEntry12Out, &reply);
  return f.Highest();
}

/* A call whose reply is the status-only reply. */
template <typename Request>
int StatusOnly(Frame &f, QZIControlStruct *control, Request *request) {
  QzStatusOnly12Out reply = {};
  if (!Served(f, control, request, &reply, xdr_QzStatusOnly12Out)) return f.Result();
  ReleaseReply(xdr_QzStatusOnly12Out, &reply);
  return f.Highest();
}

/* The eight-byte header of a one-buffer reply: the compressed flag and the
 * length of the data behind it, both in network byte order. False when the
 * reply cannot hold the header or the length reaches past its end. */
bool ReadBufferHeader(const char *buffer, uint32_t length, uint32_t *flag, uint32_t *dataLength) {
  if (buffer == nullptr || length < 8) return false;
  uint32_t words[2];
  std::memcpy(words, buffer, sizeof words);
  *flag = ntohl(words[0]);
  *dataLength = ntohl(words[1]);
  return *dataLength <= length - 8;
}

}  // namespace

extern "C" QZI_EXPORT int QZIGetServerInfo(QZIControlStruct *control, const QZServerInfoRequestList *requestList,
                                           QZServerInfoList *serverInfo, QZStatusList *status) {
  if (serverInfo != nullptr) serverInfo->numItems = 0;
  Frame f(CallId::QZIGetServerInfo, status);
  if (!f.Open(true)) return f.Result();
  QzGetServerInfo12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  request.requestList = WireRequestList(requestList);
  QzGetServerInfo12Out reply = {};
  if (!Served(f, control, &request, &reply, xdr_QzGetServerInfo12Out)) return f.Result();
  if (serverInfo != nullptr && TakeServerInfoList(&reply.serverInfoList, serverInfo) != 0) {
    f.Error(QZ_COPY_NO_MEMORY, nullptr);
  }
  ReleaseReply(xdr_QzGetServerInfo12Out, &reply);
  return f.Highest();
}

extern "C" QZI_EXPORT int QZIGetEntry(QZIControlStruct *control, const char *schema, const QZEntryIdList *entryId,
                                      const QZInternalIdList *idList, QZFieldValueList *fieldList,
                                      QZStatusList *status) {
  /* The status list is not emptied: new entries are merged into it. */
  Frame f(CallId::QZIGetEntry, status);
  if (!f.Open(false)) return f.Result();
  QzGetEntry12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  request.schema = const_cast<char *>(schema);
  request.entryId = WireEntryIds(entryId);
  request.idList = WireInternalIds(idList);
  request.mask = fieldList != nullptr ? 1 : 0;
  QzGetEntry12Out reply = {};
  if (!f.Serve(&request, &reply)) {
    int rc = f.Failed(&reply.status);
    ReleaseReply(xdr_QzGetEntry12Out, &reply);
    return rc;
  }
  f.Merge(&reply.status);
  TakeTimes(control, reply.control);
  if (fieldList != nullptr && TakeFieldValues(&reply.fieldList, fieldList) != 0) {
    f.Error(QZ_COPY_NO_MEMORY, nullptr);
  }
  /* The values and the status entries moved: what is left is walked only
   * when it holds something. */
  if (!ControlHoldsNothing(reply.control) || reply.fieldList.QzFieldValueList_val != nullptr ||
      reply.status.QzStatusList6_val != nullptr) {
    ReleaseReply(xdr_QzGetEntry12Out, &reply);
  }
  return f.Highest();
}

extern "C" QZI_EXPORT int QZISetEntry(QZIControlStruct *control, const char *schema, const QZEntryIdList *entryId,
                                      const QZFieldValueList *fieldList, QZTimestamp getTime, QZULong32 setOption,
                                      QZStatusList *status) {
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  *status = QZStatusList{};
  if (fieldList == nullptr || fieldList->numItems == 0) return QZ_RETURN_OK;
  Frame f(CallId::QZISetEntry, status);
  if (!f.Open(true)) return f.Result();
  QzSetEntry12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  request.schema = const_cast<char *>(schema);
  request.entryId = WireEntryIds(entryId);
  int rc = CopyFieldValues(fieldList, &request.fieldList);
  if (rc != 0) return rc;
  request.getTime = getTime;
  request.setOption = setOption;
  rc = StatusOnly(f, control, &request);
  FreeWireFieldValueList(&request.fieldList);
  return rc;
}

extern "C" QZI_EXPORT int QZICreateEntry(QZIControlStruct *control, const char *schema,
                                         const QZFieldValueList *fieldList, QZEntryIdType entryId,
                                         QZStatusList *status) {
  if (entryId != nullptr) entryId[0] = '\0';
  QzCreateEntry12In request = {};
  request.schema = const_cast<char *>(schema);
  return CreateLike(CallId::QZICreateEntry, control, &request, fieldList, entryId, status);
}

extern "C" QZI_EXPORT int QZIMergeEntry(QZIControlStruct *control, const char *schema,
                                        const QZFieldValueList *fieldList, QZULong32 mergeType,
                                        QZEntryIdType entryId, QZStatusList *status) {
  if (entryId != nullptr) entryId[0] = '\0';
  QzMergeEntry12In request = {};
  request.schema = const_cast<char *>(schema);
  request.mergeType = mergeType;
  return CreateLike(CallId::QZIMergeEntry, control, &request, fieldList, entryId, status);
}

extern "C" QZI_EXPORT int QZIDeleteEntry(QZIControlStruct *control, const char *schema,
                                         const QZEntryIdList *entryId, QZULong32 deleteOption,
                                         QZStatusList *status) {
  Frame f(CallId::QZIDeleteEntry, status);
  if (!f.Open(true)) return f.Result();
  QzDeleteEntry12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  request.schema = const_cast<char *>(schema);
  request.entryId = WireEntryIds(entryId);
  request.deleteOption = deleteOption;
  return StatusOnly(f, control, &request);
}

extern "C" QZI_EXPORT int QZIGetEntryBLOB(QZIControlStruct *control, const char *schema,
                                          const QZEntryIdList *entryId, QZInternalId fieldId,
                                          QZLocStruct *location, QZStatusList *status) {
  Frame f(CallId::QZIGetEntryBLOB, status);
  if (!f.Open(true)) return f.Result();
  if (location == nullptr) return f.Error(QZ_MSG_REQUIRED_POINTER_MISSING, "QZIGetEntryBLOB");
  if (location->locType != QZ_LOC_BUFFER) return f.Error(QZ_MSG_BAD_LOCATION_TYPE, "Must be QZ_LOC_BUFFER");
  QzGetEntryBLOB12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  request.schema = const_cast<char *>(schema);
  request.entryId = WireEntryIds(entryId);
  request.id = fieldId;
  QzStatusBuffer12Out reply = {};
  if (!f.Serve(&request, &reply)) {
    int rc = f.Failed(&reply.status);
    ReleaseReply(inserver::xdr_QzStatusBuffer12Out, &reply);
    return rc;
  }
  f.Merge(&reply.status);
  /* The times stay the caller's unless the data reaches it. */
  const QzControlStruct12 times = reply.control;
  uint32_t flag = 0, length = 0;
  if (reply.outputBuf_val == nullptr || reply.outputBuf_len == 0) {
    ReleaseReply(inserver::xdr_QzStatusBuffer12Out, &reply);
    return f.Error(kMsgHostCall, "QZIGetEntryBLOB -- output buffer NULL");
  }
  if (!ReadBufferHeader(reply.outputBuf_val, reply.outputBuf_len, &flag, &length)) {
    /* A reply shorter than its header, or a header that claims more than
     * the reply holds. */
    ReleaseReply(inserver::xdr_QzStatusBuffer12Out, &reply);
    return f.Error(kMsgHostCall, "QZIGetEntryBLOB -- output buffer header");
  }
  auto *data = static_cast<unsigned char *>(std::malloc(static_cast<size_t>(length) + 1));
  if (data == nullptr) {
    ReleaseReply(inserver::xdr_QzStatusBuffer12Out, &reply);
    f.Error(QZ_COPY_NO_MEMORY, nullptr);
    return QZ_RETURN_ERROR;
  }
  if (length != 0) std::memcpy(data, reply.outputBuf_val + 8, length);
  data[length] = 0;
  ReleaseReply(inserver::xdr_QzStatusBuffer12Out, &reply);
  if (flag != 0) {
    unsigned char *plain = nullptr;
    QZULong32 plainLength = 0;
    if (QZDecompressMemToMem(data, length, &plain, &plainLength) != 0 || plain == nullptr) {
      std::free(data);
      return f.Error(QZ_MSG_EXPAND_FAILED, "QZIGetEntryBlob");
    }
    std::free(data);
    data = plain;
    length = plainLength;
  }
  location->u.buf.buffer = data;
  location->u.buf.bufSize = length;
  TakeTimes(control, times);
  return f.Highest();
}

extern "C" QZI_EXPORT int QZIGetMultipleEntries(QZIControlStruct *control, const char *schema,
                                                const QZEntryIdListList *entryIds, const QZInternalIdList *idList,
                                                QZBooleanList *existList, QZFieldValueListList *fieldList,
                                                QZStatusList *status) {
  if (existList != nullptr) *existList = QZBooleanList{};
  if (fieldList != nullptr) *fieldList = QZFieldValueListList{};
  Frame f(CallId::QZIGetMultipleEntries, status);
  if (!f.Open(true)) return f.Result();
  if (existList == nullptr) return f.Error(QZ_MSG_EXISTS_OUTPUT_MISSING, nullptr);
  QzGetMultipleEntries12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  request.schema = const_cast<char *>(schema);
  request.entryId = WireEntryIdListList(entryIds);
  request.idList = WireInternalIds(idList);
  request.mask = fieldList != nullptr ? 1 : 0;
  QzGetMultipleEntries12Out reply = {};
  if (!Served(f, control, &request, &reply, xdr_QzGetMultipleEntries12Out)) return f.Result();
  TakeBooleans(&reply.existList, existList);
  if (fieldList != nullptr && TakeFieldValueListList(&reply.fieldList, fieldList) != 0) {
    f.Error(QZ_COPY_NO_MEMORY, nullptr);
  }
  ReleaseReply(xdr_QzGetMultipleEntries12Out, &reply);
  return f.Highest();
}

extern "C" QZI_EXPORT int QZIServiceEntry(QZIControlStruct *control, const char *schema,
                                          const QZEntryIdList *entryId, const QZFieldValueList *inputFields,
                                          const QZInternalIdList *idList, QZFieldValueList *outputFields,
                                          QZStatusList *status) {
  if (outputFields != nullptr) *outputFields = QZFieldValueList{};
  Frame f(CallId::QZIServiceEntry, status);
  if (!f.Open(true)) return f.Result();
  QzServiceEntry12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  request.schema = const_cast<char *>(schema);
  request.entryId = WireEntryIds(entryId);
  request.idList = WireInternalIds(idList);
  int rc = CopyFieldValues(inputFields, &request.fieldList);
  if (rc != 0) return rc;
  request.mask = outputFields != nullptr ? 1 : 0;
  QzServiceEntry12Out reply = {};
  bool served = f.Serve(&request, &reply);
  FreeWireFieldValueList(&request.fieldList);
  if (!served) {
    rc = f.Failed(&reply.status);
    ReleaseReply(xdr_QzServiceEntry12Out, &reply);
    return rc;
  }
  f.Merge(&reply.status);
  TakeTimes(control, reply.control);
  if (outputFields != nullptr && TakeFieldValues(&reply.fieldList, outputFields) != 0) {
    f.Error(QZ_COPY_NO_MEMORY, nullptr);
  }
  ReleaseReply(xdr_QzServiceEntry12Out, &reply);
  return f.Highest();
}
