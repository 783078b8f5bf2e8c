/*
 * QZGetListEntry and QZGetListEntryWithFields: searches whose result comes
 * in chunks (list_calls.h). The short-description list is appended reply by
 * reply; the list with fields arrives as one compressed serialized text cut
 * at arbitrary bytes, gathered whole and then expanded and decoded. An
 * error in a middle reply of the short-description search is reported and
 * the later replies are still gathered; the list with fields stops at a
 * reply whose first status is an error, since its text is then incomplete.
 * A server of protocol 9 answers the list with fields with wire entry lists
 * instead (list_v9.cpp), which are joined reply by reply.
 */
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "base/qz_messages.h"
#include "calls/call_frame.h"
#include "calls/call_table.h"
#include "calls/list_calls.h"
#include "calls/serialized_list.h"
#include "wire/value_bridge.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "runtime/entry_guard.h"
#include "session/remote/remote_call.h"
#include "session/session_core.h"
#include "session/session_records.h"
#include "session/reslog.h"
#include "rpc/clnt.h"
#include "rpc/rpc_state.h"
#include "session/cmdlog_calls.h"
#include "stubs/stubs.h"
#include "wire/qualifier_bridge.h"
#include "wire/wire_call_entry.h"
#include "wire/wire_call_shared.h"
#include "runtime/status_list.h"

using qz::runtime::FirstStatusType;

namespace qz::calls {

namespace {

// Shared by every search in the process and read again before each request, so a change also
// reaches searches already running.
QZULong32 gChunkReplyCap = 65536;

/* The wire request shares the caller's field and sort lists; the layouts
 * agree member for member. The qualifier is rebuilt (WireQualifier). */
static_assert(sizeof(QZEntryIdList) == sizeof(QzEntryIdList), "entry id layout");

// Builds the request that both searches send repeatedly; between replies only its request id and
// cache id change.
void FillSearch(QzGetListEntry12In *request, const char *schema, const QzQualifierStruct8 &qualifier,
                const QZEntryListFieldList *fields, const QZSortList *sortList,
                QZULong32 firstRetrieve, QZULong32 maxRetrieve, QZBoolean useLocale,
                bool wantMatches, QZLong32 responseSize) {
  // Copies the top record only. The nodes below it still belong to the caller's WireQualifier,
  // which must outlive the last request.
  request->qualifier = qualifier;
  qz::wire::FillSearchRequest(request, schema, fields, sortList, firstRetrieve, maxRetrieve, useLocale,
                              wantMatches);
  // A negative setting cast to unsigned would ask for a huge reply, so anything not above zero is
  // sent as 0: -1 becomes 0, while 32000 stays 32000.
  request->control.maxResponse = responseSize > 0 ? static_cast<uint32_t>(responseSize) : 0;
}

}  // namespace

/* Frees a reply that the loop has taken what it needs from, before the
 * stub decodes the next one into the same buffer; the record is zeroed, so
 * the frame's own release of that buffer later finds nothing to free. */
void ReleaseChunk(const CallFrame &f, void *reply) {
  // The release routine and record size come from the stub of the call's row, so `reply` must be
  // that stub's own record. A version-9 reply is a different record and must not be passed here.
  const QzStubInfo *info = qz::stubs::FindStub(StubOf(f.Row()));
  if (info == nullptr || reply == nullptr) return;
  slxdr_free(GetRPCStatePtr(), info->reply, reply);
  std::memset(reply, 0, info->replySize);
}

/* The end of a chunked search: the last reply's header, the handle of
 * server code 2 closed, the cache id saved by the server's version. */
void EndSearch(CallFrame &f, const QzControlStruct12 &last) {
  f.TakeReplyHeader(last);
  QZRPCCloseSocket(f.Control(), 2);
  QZRPCSaveControlStruct(f.Control(), f.DataSaveCode());
  QZStatusList *s = f.Status();
  // The status list holds the merged entries of all replies by now, so the result reflects the
  // whole search and not just its last reply.
  int result = FirstStatusType(s);
  f.SetResult(result);
}

/* A failure inside the loop: the handle of server code 2 closed, the call
 * ended with 2. */
int AbortSearch(CallFrame &f, QZLong32 message, const char *appended) {
  if (message != 0) QZAddErrorMessage(f.Status(), QZ_MESSAGE_TYPE_ERROR, message, appended);
  QZRPCCloseSocket(f.Control(), 2);
  // Callers return this value directly, so they must free what they have gathered before they
  // call.
  return f.Fail(QZ_RETURN_ERROR);
}

bool OpenSearch(CallFrame &f, QZControlStruct *control, const char *schema,
                const QZQualifierStruct *qualifier, const QZEntryListFieldList *fields,
                const QZSortList *sortList, bool haveOutput, QZStatusList *status,
                WireQualifier *tree, QzQualifierStruct8 *wire) {
  if (!f.Check(ValidateQZControlAndName(control, schema, 0, status))) return false;
  // A null qualifier is refused here, while the field and sort lists below are checked only when
  // given.
  if (!f.Check(ValidateQZQualifierStruct(const_cast<QZQualifierStruct *>(qualifier), 1, status))) {
    return false;
  }
  if (fields != nullptr && !f.Check(ValidateQZEntryListFieldList(fields, status))) return false;
  if (sortList != nullptr && !f.Check(ValidateQZSortList(sortList, status))) return false;
  // Tested after the other arguments, so a call with both a bad qualifier and no output reports
  // the qualifier.
  if (!haveOutput) {
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_OUTPUT_MISSING, nullptr);
    f.Return(QZ_RETURN_ERROR);
    return false;
  }
  // The answer is not used here; callers ask again to decide whether to log. It comes after all
  // the checks, so refused arguments are never logged.
  f.Recording();
  if (!tree->Build(qualifier, wire)) {
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
    f.Stop(QZ_RETURN_ERROR);
    return false;
  }
  return true;
}

// Looks at the first entry only: an error that follows a warning does not count. The length is
// tested first because an empty list may have no array.
bool FirstIsError(QzStatusList6 *status) {
  return status->QzStatusList6_len != 0 &&
         status->QzStatusList6_val[0].messageType >= QZ_MESSAGE_TYPE_ERROR;
}

void SetLastCount(CallFrame &f, bool askedForMatches, QZULong32 matches, QZULong32 returned) {
  // Unlike FirstIsError this scans the whole merged list, so an error from any reply leaves the
  // count of the previous search in place.
  const QZStatusList *s = f.Status();
  for (QZULong32 i = 0; i < s->numItems; ++i) {
    if (s->statusList[i].messageType >= QZ_MESSAGE_TYPE_ERROR) return;
  }
  f.Session()->lastMatchCount = askedForMatches ? matches : returned;
}

// The clock starts at construction and covers the whole search, not each reply. A response size of
// zero or less, or one below the session's reply limit, gives that limit; the sign is tested
// before the cast so that a negative value cannot pass as a large one.
SearchBounds::SearchBounds(const CallFrame &f)
    : deadline_(std::chrono::steady_clock::now() + std::chrono::seconds(TimeoutOf(f.Row(), f.Session()))),
      byteLimit_(f.Session()->responseSize > 0 &&
                         static_cast<QZULong32>(f.Session()->responseSize) > kRpcSessionReplyLimit
                     ? static_cast<size_t>(f.Session()->responseSize)
                     : static_cast<size_t>(kRpcSessionReplyLimit)) {}

// Runs between replies, so it does not interrupt a call in progress; a late reply is noticed once
// it has arrived. The time is tested before the bytes.
int SearchBounds::Check(CallFrame &f, size_t moreBytes) {
  if (std::chrono::steady_clock::now() >= deadline_) {
    return AbortSearch(f, f.Row().timeoutMessage, f.Control()->server);
  }
  kept_ += moreBytes;
  // Reaching the limit exactly is allowed: with a limit of 1000, keeping 600 and then 400 passes,
  // and one byte more ends the search.
  if (kept_ > byteLimit_) {
    return AbortSearch(f, QZ_MSG_CALL_FAILED, "the search's results are larger than the session takes");
  }
  return 0;
}

int SearchBounds::CheckExpansion(CallFrame &f, const unsigned char *block, size_t length) {
  // The compressed form names its expanded size (little-endian, after the
  // 4-byte mark); a block may expand a thousandfold, so the size counts
  // before any of it is made.
  if (length < 8 || block[0] != 0x1f || block[1] != 0x8c) return 0;
  // Bytes 00 10 00 00 give 4096. The top byte is widened before its shift, since a value of 0x80
  // or more shifted as an int would reach the sign bit.
  size_t expanded = block[4] | block[5] << 8 | block[6] << 16 | static_cast<size_t>(block[7]) << 24;
  // The expanded size replaces the compressed bytes counted so far instead of being added to them.
  kept_ = 0;
  return Check(f, expanded);
}

QZULong32 ChunkReplyCap() { return gChunkReplyCap; }
// A cap of 0 would end every search before its first request, because the loops compare it with a
// reply counter that starts at 0.
void SetChunkReplyCap(QZULong32 cap) { gChunkReplyCap = cap != 0 ? cap : 1; }

}  // namespace qz::calls

using namespace qz::calls;

// Sends the same request until a reply says done, moving each reply's entries onto the end of one
// growing array. The caller's list is filled only after the loop, so a search that is cut off
// returns an empty list even if some replies had arrived.
QZ_EXPORT int QZGetListEntry(QZControlStruct *control, const char *schema,
                             const QZQualifierStruct *qualifier,
                             const QZEntryListFieldList *getListFields, const QZSortList *sortList,
                             QZULong32 firstRetrieve, QZULong32 maxRetrieve, QZBoolean useLocale,
                             QZEntryListList *entryList, QZULong32 *numMatches,
                             QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (entryList != nullptr) *entryList = QZEntryListList{};
    CallFrame f(CallId::QZGetListEntry, control, status);
    if (!f.Start()) return f.Result();
    // Declared here and not inside OpenSearch because each request of the loop points into its
    // nodes.
    WireQualifier tree;
    QzQualifierStruct8 wireQualifier;
    if (!OpenSearch(f, control, schema, qualifier, getListFields, sortList, entryList != nullptr,
                    status, &tree, &wireQualifier)) {
      return f.Result();
    }
    if (f.Recording()) {
      LogGetListEntry(schema, qualifier, getListFields, sortList, firstRetrieve, maxRetrieve, useLocale,
                      numMatches);
    }
    QzGetListEntry12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    SessionControlBlock *session = f.Session();
    FillSearch(&request, schema, wireQualifier, getListFields, sortList, firstRetrieve, maxRetrieve,
               useLocale, numMatches != nullptr, session->responseSize);
    // Cleared before the loop, since a value left by an earlier search would end this one before
    // its first request.
    session->chunkConnectionsClosed = 0;

    QZEntryListList gathered = {};
    QZULong32 matches = 0;
    QzControlStruct12 last = {};
    bool done = false;
    SearchBounds bounds(f);
    for (QZULong32 n = 0; !done; ++n) {
      // With the default cap, replies 0 to 65535 are taken and the search is cut off before
      // request 65536 is sent.
      if (n == ChunkReplyCap()) {
        FreeQZEntryListList(&gathered, 0);
        return AbortSearch(f, QZ_MSG_CALL_FAILED, "the server did not end the search");
      }
      if (session->chunkConnectionsClosed) {
        FreeQZEntryListList(&gathered, 0);
        return AbortSearch(f, 0, nullptr);
      }
      auto *reply = f.Call<QzGetListEntry12Out>(&request);
      if (reply == nullptr) {
        FreeQZEntryListList(&gathered, 0);
        return AbortSearch(f, 0, nullptr);
      }
      // A search answered in one reply is not measured; the bounds apply once a result is spread
      // over several.
      if (!reply->control.done || n != 0) {
        size_t bytes = 0;
        for (uint32_t i = 0; i < reply->entryList.QzEntryListList8_len; ++i) {
          const QzEntryListStruct8 &e = reply->entryList.QzEntryListList8_val[i];
          // An entry with one id and a 9-character description counts as its record, one id and 10
          // bytes. The sum is made before anything is moved, so on a stop the entries still belong
          // to the reply and are released with it.
          bytes += sizeof(QZEntryListStruct) + e.entryId.QzEntryIdList_len * sizeof(QZEntryIdType) +
                   (e.shortDesc != nullptr ? std::strlen(e.shortDesc) + 1 : 0);
        }
        if (int stopped = bounds.Check(f, bytes); stopped != 0) {
          FreeQZEntryListList(&gathered, 0);
          return stopped;
        }
      }
      // These and the header must be copied before ReleaseChunk zeroes the reply; otherwise the
      // next request would not name the running search.
      request.control.requestId = reply->control.requestId;
      request.control.cacheId = reply->control.cacheId;
      done = reply->control.done != 0;
      last = reply->control;
      // The total comes from the first reply alone; what later replies say about it is ignored.
      if (n == 0) matches = reply->numMatches;

      QzEntryListList8 &part = reply->entryList;
      // A reply with no entries is skipped, so the array is never resized to zero bytes.
      if (part.QzEntryListList8_len != 0) {
        size_t total = static_cast<size_t>(gathered.numItems) + part.QzEntryListList8_len;
        auto *grown = static_cast<QZEntryListStruct *>(
            std::realloc(gathered.entryListList, total * sizeof(QZEntryListStruct)));
        // A failed realloc leaves the old array valid and still owned by `gathered`, so it has to
        // be freed here.
        if (grown == nullptr) {
          FreeQZEntryListList(&gathered, 0);
          return AbortSearch(f, QZ_MSG_NO_MEMORY, nullptr);
        }
        gathered.entryListList = grown;
        for (uint32_t i = 0; i < part.QzEntryListList8_len; ++i) {
          QzEntryListStruct8 &from = part.QzEntryListList8_val[i];
          // The count grows with each entry moved, so it never covers slots of the enlarged array
          // that are not yet filled.
          QZEntryListStruct &to = gathered.entryListList[gathered.numItems++];
          std::memcpy(&to.entryId, &from.entryId, sizeof to.entryId);
          to.shortDesc = from.shortDesc;
          // The ids and description now belong to the gathered list. Were these pointers left in
          // place, releasing the reply would free them under the caller.
          from.entryId = QzEntryIdList{};
          from.shortDesc = nullptr;
        }
      }
      MergeQZStatusLists(qz::wire::ApiStatus(&reply->status), status, status);
      // The last reply is left for the frame to release.
      if (!done) ReleaseChunk(f, reply);
    }
    *entryList = gathered;
    if (numMatches != nullptr) *numMatches = matches;
    EndSearch(f, last);
    SetLastCount(f, numMatches != nullptr, matches, gathered.numItems);
    return f.End(true, [&] {
      QZAPIPrintResQZEntryListList(entryList);
      if (numMatches != nullptr) QZAPIPrintResInt("Number of matches:", static_cast<int>(*numMatches));
    });
  });
}

// Gathers the replies in one of two forms, compressed text or version-9 entry lists, and builds
// the caller's list only once a reply has said done. After an error reply the loop is left with
// `done` still false, so the list stays empty and the merged status gives the result.
QZ_EXPORT int QZGetListEntryWithFields(QZControlStruct *control, const char *schema,
                                       const QZQualifierStruct *qualifier,
                                       const QZEntryListFieldList *getListFields,
                                       const QZSortList *sortList, QZULong32 firstRetrieve,
                                       QZULong32 maxRetrieve, QZBoolean useLocale,
                                       QZEntryListFieldValueList *entryList,
                                       QZULong32 *numMatches, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (entryList != nullptr) *entryList = QZEntryListFieldValueList{};
    CallFrame f(CallId::QZGetListEntryWithFields, control, status);
    if (!f.Start()) return f.Result();
    WireQualifier tree;
    QzQualifierStruct8 wireQualifier;
    if (!OpenSearch(f, control, schema, qualifier, getListFields, sortList, entryList != nullptr,
                    status, &tree, &wireQualifier)) {
      return f.Result();
    }
    if (f.Recording()) {
      LogGetListEntryWithFields(schema, qualifier, getListFields, sortList, firstRetrieve, maxRetrieve,
                                useLocale, numMatches);
    }
    QzGetListEntry12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    SessionControlBlock *session = f.Session();
    FillSearch(&request, schema, wireQualifier, getListFields, sortList, firstRetrieve, maxRetrieve,
               useLocale, numMatches != nullptr, session->responseSize);
    session->version9ListReply = 0;
    session->chunkConnectionsClosed = 0;

    // Both gatherings start zeroed because `release` frees both, whichever form the replies take.
    SerializedListChunks chunks = {};
    Version9Gathering gathered = {};
    QZULong32 matches = 0;
    QzControlStruct12 last = {};
    bool done = false;
    /* The form of the replies (a server of protocol 9 sends wire entry
     * lists), fixed by the first reply: a search whose replies change form
     * cannot be put together. */
    enum class Form { Unknown, Text, Version9 } form = Form::Unknown;
    SearchBounds bounds(f);
    // May run after one of the gatherings has already been freed or handed over, so the two free
    // routines must accept an emptied one.
    auto release = [&] {
      FreeSerializedListChunks(&chunks);
      FreeVersion9Gathering(&gathered);
      session->version9ListReply = 0;
    };
    auto fail = [&](QZLong32 message) {
      release();
      return AbortSearch(f, message, nullptr);
    };
    for (QZULong32 n = 0; !done; ++n) {
      if (n == ChunkReplyCap()) {
        release();
        return AbortSearch(f, QZ_MSG_CALL_FAILED, "the server did not end the search");
      }
      if (session->chunkConnectionsClosed) return fail(0);
      /* The flag tells this reply's form: only the mapping of this very
       * reply may set it. */
      session->version9ListReply = 0;
      /* The compressed text is bytes, never converted between code sets. */
      QZBoolean savedGuard = session->codec.byteGuard;
      session->codec.byteGuard = 1;
      auto *reply = f.Call<QzStatusBuffer12Out>(&request);
      session->codec.byteGuard = savedGuard;
      if (reply == nullptr) return fail(0);
      // Read straight after the call, before the flag can be cleared for the next reply.
      const Form replyForm = session->version9ListReply ? Form::Version9 : Form::Text;

      if (replyForm == Form::Version9) {
        /* Not the record of the row's stub: taken and released here. */
        f.ForgetReply();
        Version9Reply taken =
            TakeVersion9Reply(reinterpret_cast<QzGetListEntryWithFields6Out *>(reply), &gathered, status);
        // Tested only after the reply has been taken: the frame has forgotten it, so
        // TakeVersion9Reply is what releases it, even when its form is wrong.
        if (form == Form::Text) return fail(QZ_MSG_DATA_NOT_DECODED);
        form = replyForm;
        last = taken.header;
        if (taken.failed) break;
        if (taken.message != 0) return fail(taken.message);
        // Each version-9 reply is measured, including a single one that is already done, unlike
        // the text form below.
        if (int stopped = bounds.Check(f, taken.keptBytes); stopped != 0) {
          release();
          return stopped;
        }
        // Read from the copied header, because the reply's own record has been zeroed by now.
        request.control.requestId = taken.header.requestId;
        request.control.cacheId = taken.header.cacheId;
        done = taken.header.done != 0;
        if (n == 0) matches = taken.matches;
        continue;
      }

      // This reply is still the frame's, so the change of form can be refused before anything is
      // taken from it.
      if (form == Form::Version9) return fail(QZ_MSG_DATA_NOT_DECODED);
      form = replyForm;
      if (!reply->control.done || n != 0) {
        if (int stopped = bounds.Check(f, reply->outputBuf_len); stopped != 0) {
          release();
          return stopped;
        }
      }
      // Asks this reply's own list, since the first entry of the merged list may come from an
      // earlier reply.
      const bool failed = FirstIsError(&reply->status);
      MergeQZStatusLists(qz::wire::ApiStatus(&reply->status), status, status);
      // Saved before the error exit so that EndSearch also gets the header of a failing reply.
      last = reply->control;
      if (failed) break;
      request.control.requestId = reply->control.requestId;
      request.control.cacheId = reply->control.cacheId;
      done = reply->control.done != 0;

      if (reply->outputBuf_len != 0) {
        int rc = AppendSerializedListChunk(&chunks, reinterpret_cast<unsigned char *>(reply->outputBuf_val),
                                           reply->outputBuf_len, true);
        if (rc != 0) return fail(rc);
        // The gathering keeps this buffer now, so the reply must forget it before it is released.
        reply->outputBuf_val = nullptr;
        reply->outputBuf_len = 0;
      }
      if (!done) ReleaseChunk(f, reply);
    }
    if (done && form == Form::Version9) {
      int rc = FinishVersion9Gathering(&gathered, entryList);
      if (rc != 0) return fail(rc);
      if (numMatches != nullptr) *numMatches = matches;
    } else if (done) {
      // Only complete text is measured and expanded. The replies counted compressed bytes, so a
      // small text that expands past the limit is stopped here.
      if (int stopped = bounds.CheckExpansion(f, chunks.bytes, chunks.length); stopped != 0) {
        release();
        return stopped;
      }
      // In this form the number of matches comes out of the expanded text, not from the first
      // reply as with version 9.
      int rc = ExpandSerializedEntryList(session, chunks.bytes, chunks.length, entryList, &matches);
      FreeSerializedListChunks(&chunks);
      if (rc != 0) {
        // Frees whatever a failed expansion had already put in the caller's list.
        FreeQZEntryListFieldValueList(entryList, 0);
        return fail(rc);
      }
      if (numMatches != nullptr) *numMatches = matches;
    }
    // Reached by finished searches of both forms and by those that stopped at an error reply,
    // whose partial gathering is dropped here.
    release();
    EndSearch(f, last);
    // Reading the list is valid because OpenSearch has refused a null one. After an error reply
    // the count is 0, but SetLastCount then finds the error and stores nothing.
    SetLastCount(f, numMatches != nullptr, matches, entryList->numItems);
    return f.End(true, [&] {
      QZAPIPrintResQZEntryListFieldValueList(entryList);
      if (numMatches != nullptr) QZAPIPrintResInt("Number of matches:", static_cast<int>(*numMatches));
    });
  });
}
