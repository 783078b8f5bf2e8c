/*
 * QZGetListEntryWithMultiSchemaFields: one search over several forms joined
 * together, answered as a compressed serialized text of rows, cut into
 * replies and gathered whole before it is expanded and decoded. The call
 * exists from protocol version 14; toward an older server the mapping
 * refuses it before anything is sent.
 *
 * The caller's FROM list, condition and operands are rebuilt in the wire
 * layout for the one request (wire/multiform_bridge.h).
 */
#include <cstdlib>
#include <cstring>

#include "base/qz_messages.h"
#include "calls/call_frame.h"
#include "calls/list_calls.h"
#include "calls/serialized_list.h"
#include "wire/value_bridge.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/remote/remote_call.h"
#include "session/reslog.h"
#include "session/session_core.h"
#include "session/session_records.h"
#include "wire/multiform_bridge.h"
#include "wire/wire_call_multiform.h"
#include "wire/wire_call_shared.h"

using qz::wire::WireMultiForm;

using namespace qz::calls;

QZ_EXPORT int QZGetListEntryWithMultiSchemaFields(
    QZControlStruct *control, const QZMultiSchemaQueryFromList *queryFromList,
    const QZMultiSchemaFieldIdList *getListFields, const QZMultiSchemaQualifierStruct *qualifier,
    const QZMultiSchemaSortList *sortList, QZULong32 firstRetrieve, QZULong32 maxRetrieve,
    QZBoolean useLocale, QZMultiSchemaFieldValueListList *entryList, QZULong32 *numMatches,
    QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (entryList != nullptr) *entryList = QZMultiSchemaFieldValueListList{};
    CallFrame f(CallId::QZGetListEntryWithMultiSchemaFields, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    if (!f.Check(ValidateQZMultiSchemaQueryFromList(const_cast<QZMultiSchemaQueryFromList *>(queryFromList), status))) return f.Result();
    if (!f.Check(ValidateQZMultiSchemaQualifierStruct(const_cast<QZMultiSchemaQualifierStruct *>(qualifier), 1, status))) return f.Result();
    if (!f.Check(ValidateQZMultiSchemaFieldIdList(getListFields, status))) return f.Result();
    if (!f.Check(ValidateQZMultiSchemaSortList(sortList, status))) return f.Result();
    if (entryList == nullptr) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_OUTPUT_MISSING, nullptr);
      return f.Return(QZ_RETURN_ERROR);
    }
    SessionControlBlock *session = f.Session();
    /* The compressed text is bytes, never converted between code sets;
     * the guard is put back on every way out. */
    struct Guard {
      SessionControlBlock *s;
      QZBoolean saved;
      ~Guard() { s->codec.byteGuard = saved; }
    } guard{session, session->codec.byteGuard};
    session->codec.byteGuard = 1;

    if (f.Recording()) {
      LogGetListEntryWithMultiSchemaFields(getListFields, qualifier, sortList, firstRetrieve, maxRetrieve,
                                           useLocale, numMatches);
    }
    WireMultiForm tree;
    QzGetListEntryWithMultiSchemaFields14In request = {};
    if (!tree.FromList(queryFromList, &request.queryFromList) ||
        !tree.Qualifier(qualifier, &request.qualifier)) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
      return f.Stop(QZ_RETURN_ERROR);
    }
    if (!f.LoadHeader(&request.control)) return f.Result();
    qz::wire::SetMultiSchemaSearch(&request, getListFields, sortList, firstRetrieve, maxRetrieve, useLocale,
                                   numMatches != nullptr);
    request.control.maxResponse = session->responseSize > 0 ? static_cast<uint32_t>(session->responseSize) : 0;
    session->chunkConnectionsClosed = 0;

    SerializedListChunks chunks = {};
    QZULong32 matches = 0;
    QzControlStruct12 last = {};
    bool done = false;
    auto fail = [&](QZLong32 message, const char *appended) {
      FreeSerializedListChunks(&chunks);
      FreeQZMultiSchemaFieldValueListList(entryList, QZ_FALSE);
      return AbortSearch(f, message, appended);
    };
    for (QZULong32 n = 0; !done; ++n) {
      if (n == ChunkReplyCap()) return fail(QZ_MSG_CALL_FAILED, "the server did not end the search");
      if (session->chunkConnectionsClosed) return fail(0, nullptr);
      auto *reply = f.Call<QzStatusBuffer12Out>(&request);
      if (reply == nullptr) return fail(0, nullptr);
      /* A reply with errors does not stop the search. */
      MergeQZStatusLists(qz::wire::ApiStatus(&reply->status), status, status);
      last = reply->control;
      request.control.requestId = reply->control.requestId;
      request.control.cacheId = reply->control.cacheId;
      done = reply->control.done != 0;
      if (reply->outputBuf_len != 0) {
        int rc = AppendSerializedListChunk(&chunks, reinterpret_cast<unsigned char *>(reply->outputBuf_val),
                                           reply->outputBuf_len, true);
        if (rc != 0) return fail(rc, nullptr);
        reply->outputBuf_val = nullptr;
        reply->outputBuf_len = 0;
      }
      if (!done) ReleaseChunk(f, reply);
    }
    int rc = ExpandSerializedMultiSchemaList(session, chunks.bytes, chunks.length, entryList, &matches);
    FreeSerializedListChunks(&chunks);
    if (rc != 0) return fail(rc, nullptr);
    if (numMatches != nullptr) *numMatches = matches;
    EndSearch(f, last);
    if (f.Result() > QZ_RETURN_WARNING) RemoveTransactionHandleFromControl(control, status);
    SetLastCount(f, numMatches != nullptr, matches, entryList->numItems);
    return f.End(true, [&] {
      QZAPIPrintResQZMultiSchemaFieldValueListList(entryList);
      if (numMatches != nullptr) QZAPIPrintResInt("Number of matches:", static_cast<int>(*numMatches));
    });
  });
}
