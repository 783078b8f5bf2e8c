/*
 * QZGetListEntryBlocks: a search whose entries come back in one reply as
 * compressed blocks, each the XDR encoding of an entry list with field
 * values; QZGetEntryBlock opens one block locally. The blocks pass to the
 * caller as the reply decoded them, with no copy.
 */
#include <cstdlib>
#include <cstring>

#include "base/qz_messages.h"
#include "calls/call_frame.h"
#include "calls/list_calls.h"
#include "wire/value_bridge.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "stubs/clntcall/clnt_call.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/reslog.h"
#include "session/session_records.h"
#include "wire/wire_call_bulk.h"
#include "wire/wire_value.h"

/* The block list passes from the reply to the caller as it is. */
static_assert(sizeof(QZEntryBlockStruct) == sizeof(QzEntryBlockStruct), "entry block layout");
// Equal sizes alone would not catch two members that trade places. This pins the position of the
// block bytes, which the caller reads through its own type after the reply's list has been copied
// over as raw memory.
static_assert(offsetof(QZEntryBlockStruct, entryBlock) == offsetof(QzEntryBlockStruct, entryBlock_val),
              "entry block layout");
static_assert(sizeof(QZEntryBlockList) == sizeof(QzEntryBlockList), "entry block list layout");

using namespace qz::calls;

// Runs one request through the frame: the arguments are checked and logged, the request shares the
// caller's lists, and the reply's block list is moved out before the frame can free it. Unlike the
// searches in list_get.cpp there is no loop, so no request id or cache id is carried forward.
QZ_EXPORT int QZGetListEntryBlocks(QZControlStruct *control, const char *schema,
                                   const QZQualifierStruct *qualifier,
                                   const QZEntryListFieldList *getListFields,
                                   const QZSortList *sortList, QZULong32 rowsPerBlock,
                                   QZULong32 firstRetrieve, QZULong32 maxRetrieve,
                                   QZBoolean useLocale, QZEntryBlockList *entryBlockList,
                                   QZULong32 *numReturnedRows, QZULong32 *numMatches,
                                   QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (status == nullptr) return QZ_RETURN_BAD_STATUS;
    if (entryBlockList == nullptr) {
      /* Refused before the session is looked up. */
      FreeQZStatusList(status, 0);
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_OUTPUT_MISSING, nullptr);
      return QZ_RETURN_ERROR;
    }
    *entryBlockList = QZEntryBlockList{};
    // The output list is already empty at this point, so each early return below leaves the caller
    // an empty list, not stale pointers.
    CallFrame f(CallId::QZGetListEntryBlocks, control, status);
    if (!f.Start()) return f.Result();
    // Owns the nodes that `wireQualifier` points to, so it has to stay in scope until the call has
    // been sent.
    WireQualifier tree;
    QzQualifierStruct8 wireQualifier;
    // The output is passed as present because a null list was refused above.
    if (!OpenSearch(f, control, schema, qualifier, getListFields, sortList, true, status, &tree,
                    &wireQualifier)) {
      return f.Result();
    }
    if (f.Recording()) {
      LogGetListEntryBlocks(schema, qualifier, getListFields, sortList, rowsPerBlock, firstRetrieve,
                            maxRetrieve, useLocale, numMatches, numReturnedRows);
    }
    QzGetListEntryBlocks12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    SessionControlBlock *session = f.Session();
    request.schema = const_cast<char *>(schema);
    request.qualifier = wireQualifier;
    // Copies only the list's own record; the array it points to remains the caller's. An omitted
    // list stays zeroed and goes out as an empty one, and the same holds for the sort list.
    if (getListFields != nullptr) {
      std::memcpy(&request.getListFields, getListFields, sizeof request.getListFields);
    }
    if (sortList != nullptr) std::memcpy(&request.sortList, sortList, sizeof request.sortList);
    request.rowsPerBlock = rowsPerBlock;
    request.firstRetrieve = firstRetrieve;
    request.maxRetrieve = maxRetrieve;
    request.useLocale = useLocale;
    // Asks the server for the number of matches only when the caller has somewhere to put it.
    request.mask = numMatches != nullptr ? 1 : 0;

    /* The blocks are compressed bytes, never converted between code sets. */
    QZBoolean savedGuard = session->codec.byteGuard;
    session->codec.byteGuard = 1;
    auto *reply = f.Call<QzGetListEntryBlocks12Out>(&request);
    // Restored before the reply is tested, because the session outlives this call and a failed
    // call must not leave the guard set for the next one.
    session->codec.byteGuard = savedGuard;
    if (reply == nullptr) return f.End();

    std::memcpy(entryBlockList, &reply->entryBlockList, sizeof *entryBlockList);
    // The caller owns the blocks from here on. Without this reset the frame's release of the reply
    // would free them a second time.
    reply->entryBlockList = QzEntryBlockList{};
    if (numMatches != nullptr) *numMatches = reply->totalNumMatches;
    if (numReturnedRows != nullptr) *numReturnedRows = reply->numReturnedRows;
    // With 500 matches and 100 rows returned, the session keeps 500 if matches were asked for,
    // else 100.
    session->lastMatchCount = numMatches != nullptr ? reply->totalNumMatches : reply->numReturnedRows;
    f.Finish(reply->control, &reply->status);
    return f.End(true, [&] {
      QZAPIPrintResQZEntryBlockList(entryBlockList);
      if (numReturnedRows != nullptr) {
        QZAPIPrintResInt("Number of returned rows:", static_cast<int>(*numReturnedRows));
      }
      if (numMatches != nullptr) QZAPIPrintResInt("Number of matches:", static_cast<int>(*numMatches));
    });
  });
}

// Works on the caller's list alone: there is no control record, no frame and no request to a
// server. The output is emptied before the list and block number are checked, so a refused call
// leaves it empty.
QZ_EXPORT int QZGetEntryBlock(const QZEntryBlockList *entryBlockList, QZULong32 blockNumber,
                              QZEntryListFieldValueList *entryList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (status == nullptr) return QZ_RETURN_BAD_STATUS;
    FreeQZStatusList(status, 0);
    if (entryList != nullptr) *entryList = QZEntryListFieldValueList{};
    if (entryBlockList == nullptr) {
      return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_BLOCK_LIST_MISSING, "entryBlockList");
    }
    if (entryList == nullptr) {
      return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_OUTPUT_MISSING, nullptr);
    }
    // Block numbers start at 0: a list of 3 blocks takes 0 to 2, and an empty list refuses every
    // number. The second test catches a count that has no array behind it.
    if (blockNumber >= entryBlockList->numItems || entryBlockList->entryBlockList == nullptr) {
      return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_BLOCK_OUT_OF_RANGE, "entryBlockList");
    }
    const QZEntryBlockStruct &block = entryBlockList->entryBlockList[blockNumber];
    QzEntryListFieldValueList6 decoded = {};
    int rc = UnxdrAndDecompressForGLEWF(block.entryBlock, block.numItems, &decoded);
    if (rc == 0) {
      rc = TakeEntries(&decoded, entryList);
      // TakeEntries has moved the entries out and left this list empty, so this frees only what it
      // did not take. It also runs when TakeEntries fails.
      slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzEntryListFieldValueList6), &decoded);
    }
    if (rc != 0) return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, rc, nullptr);
    return QZ_RETURN_OK;
  });
}
