/*
 * Support files of a definition object: QZGetSupportFile downloads one
 * into the caller's stream, QZSetSupportFile (and QZCreateSupportFile)
 * uploads one from it, QZDeleteSupportFile removes one and
 * QZGetListSupportFile lists the file ids of an object. The contents are
 * plain bytes in pieces of the session's response size (request id and
 * cache id echoed, done flag), never compressed nor converted.
 */
#include <cstdio>
#include <cstdlib>

#include "base/qz_messages.h"
#include "calls/call_frame.h"
#include "calls/list_calls.h"
#include "calls/transfer_chunks.h"
#include "wire/value_bridge.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/remote/remote_call.h"
#include "session/reslog.h"
#include "session/session_records.h"
#include "wire/wire_call_shared.h"
#include "wire/wire_call_supportfile_user.h"
#include "wire/wire_defs.h"

using namespace qz::calls;

namespace {

/* File types the client accepts: 0, and 1 (an external report). */
constexpr QZULong32 kLastFileType = 1;

/* The checks every support-file call starts with: control record, file
 * type, the owning object's name (required). */
bool CheckAddress(CallFrame &f, QZControlStruct *control, QZULong32 fileType, const char *name) {
  if (!f.Check(ValidateQZControlStruct(control, f.Status()))) return false;
  if (fileType > kLastFileType) {
    QZAddErrorMessage(f.Status(), QZ_MESSAGE_TYPE_ERROR, QZ_MSG_BAD_FILE_TYPE, nullptr);
    f.Return(QZ_RETURN_ERROR);
    return false;
  }
  return f.Check(ValidateQZNameType(name, 0, f.Status()));
}

template <class Request>
void FillAddress(Request *request, QZULong32 fileType, const char *name, QZInternalId id2,
                 QZInternalId fileId) {
  request->fileType = fileType;
  request->name = const_cast<char *>(name);
  request->id2 = id2;
  request->fileId = fileId;
}

}  // namespace

QZ_EXPORT int QZGetSupportFile(QZControlStruct *control, QZULong32 fileType, const char *name,
                               QZInternalId id2, QZInternalId fileId, FILE *file,
                               QZTimestamp *timestamp, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (timestamp != nullptr) *timestamp = 0;
    CallFrame f(CallId::QZGetSupportFile, control, status);
    if (!f.Start()) return f.Result();
    if (!CheckAddress(f, control, fileType, name)) return f.Result();
    if (f.Recording()) LogGetSupportFile(fileType, name, id2, fileId, file);
    QzGetSupportFile12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    FillAddress(&request, fileType, name, id2, fileId);
    request.mask = file != nullptr ? 1 : 0;
    request.control.maxResponse = TransferResponseSize(f.Session());

    QzControlStruct12 last = {};
    bool done = false;
    for (QZULong32 n = 0; !done; ++n) {
      if (n == ChunkReplyCap()) {
        QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_CALL_FAILED,
                          "the server did not end the transfer");
        QZRPCCloseSocket(control, 1);
        return f.Fail(QZ_RETURN_ERROR);
      }
      auto *reply = GuardedCall<QzGetSupportFile12Out>(f, &request);
      if (reply == nullptr) {
        QZRPCCloseSocket(control, 1);
        return f.Fail(QZ_RETURN_ERROR);
      }
      last = reply->control;
      done = reply->control.done != 0;
      request.control.requestId = reply->control.requestId;
      request.control.cacheId = reply->control.cacheId;
      if (timestamp != nullptr) *timestamp = reply->timestamp;
      MergeQZStatusLists(qz::wire::ApiStatus(&reply->status), status, status);
      if (!ChunkIsSound(reply->outputBuf_len, reply->outputBuf_val)) {
        QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_DATA_NOT_DECODED, nullptr);
        QZRPCCloseSocket(control, 1);
        return f.Fail(QZ_RETURN_ERROR);
      }
      if (file != nullptr && reply->outputBuf_len != 0 &&
          std::fwrite(reply->outputBuf_val, 1, reply->outputBuf_len, file) != reply->outputBuf_len) {
        AddFileSystemError(status, QZ_MSG_FILE_NOT_WRITTEN);
        QZRPCCloseSocket(control, 1);
        return f.Fail(QZ_RETURN_ERROR);
      }
      if (!done) ReleaseChunk(f, reply);
    }
    QZRPCCloseSocket(control, 1);
    EndTransfer(f, last, 1);
    return f.End(timestamp != nullptr, [&] { QZAPIPrintResQZTimestamp("Timestamp:", *timestamp); });
  });
}

QZ_EXPORT int QZSetSupportFile(QZControlStruct *control, QZULong32 fileType, const char *name,
                               QZInternalId id2, QZInternalId fileId, FILE *file,
                               QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(CallId::QZSetSupportFile, control, status);
    if (!f.Start()) return f.Result();
    if (!CheckAddress(f, control, fileType, name)) return f.Result();
    long size = file != nullptr ? StreamSize(file) : -1;
    if (size <= 0) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_FILE_NOT_READ, nullptr);
      return f.Return(QZ_RETURN_ERROR);
    }
    if (f.Recording()) LogSetSupportFile(fileType, name, id2, fileId, file);
    QzSetCreateSupportFile12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    FillAddress(&request, fileType, name, id2, fileId);
    const uint32_t pieceSize = TransferResponseSize(f.Session());
    request.control.maxResponse = pieceSize;
    request.control.done = 0;

    char *piece = static_cast<char *>(std::malloc(static_cast<size_t>(pieceSize) + 1));
    if (piece == nullptr) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
      return f.Stop(QZ_RETURN_ERROR);
    }
    QzControlStruct12 last = {};
    unsigned long remaining = static_cast<unsigned long>(size);
    while (remaining > 0) {
      size_t want = pieceSize;
      if (pieceSize >= remaining) {
        want = remaining;
        request.control.done = 1;
      }
      /* At most `want` bytes, never more than the buffer holds; a stream
       * that shrank ends the upload with an error rather than a short file
       * reported as stored. */
      size_t got = std::fread(piece, 1, want, file);
      if (got == 0) {
        AddFileSystemError(status, QZ_MSG_CANNOT_READ_FILE);
        std::free(piece);
        return f.Stop(QZ_RETURN_ERROR);
      }
      piece[got] = '\0';
      request.importBuf_len = static_cast<uint32_t>(got);
      request.importBuf_val = piece;
      auto *reply = GuardedCall<QzStatusOnly12Out>(f, &request);
      if (reply == nullptr) {
        std::free(piece);
        return f.Fail(QZ_RETURN_ERROR);
      }
      last = reply->control;
      request.control.requestId = reply->control.requestId;
      request.control.cacheId = reply->control.cacheId;
      remaining -= got;
      MergeQZStatusLists(qz::wire::ApiStatus(&reply->status), status, status);
      if (remaining > 0) ReleaseChunk(f, reply);
    }
    std::free(piece);
    EndTransfer(f, last, 0);
    return f.End();
  });
}

QZ_EXPORT int QZCreateSupportFile(QZControlStruct *control, QZULong32 fileType, const char *name,
                                  QZInternalId id2, QZInternalId fileId, FILE *file,
                                  QZStatusList *status) {
  return QZSetSupportFile(control, fileType, name, id2, fileId, file, status);
}

QZ_EXPORT int QZDeleteSupportFile(QZControlStruct *control, QZULong32 fileType, const char *name,
                                  QZInternalId id2, QZInternalId fileId, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(CallId::QZDeleteSupportFile, control, status);
    if (!f.Start()) return f.Result();
    if (!CheckAddress(f, control, fileType, name)) return f.Result();
    if (f.Recording()) LogDeleteSupportFile(fileType, name, id2, fileId);
    QzDeleteSupportFile12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    FillAddress(&request, fileType, name, id2, fileId);
    auto *reply = f.Call<QzStatusOnly12Out>(&request);
    if (reply == nullptr) return f.End();
    f.Finish(reply->control, &reply->status);
    return f.End();
  });
}

/* Writes neither a command nor a result log. */
QZ_EXPORT int QZGetListSupportFile(QZControlStruct *control, QZULong32 fileType, const char *name,
                                   QZInternalId id2, QZTimestamp changedSince,
                                   QZInternalIdList *idList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (idList != nullptr) *idList = QZInternalIdList{};
    CallFrame f(CallId::QZGetListSupportFile, control, status);
    if (!f.Start()) return f.Result();
    if (!CheckAddress(f, control, fileType, name)) return f.Result();
    if (idList == nullptr) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_OUTPUT_MISSING, nullptr);
      return f.Return(QZ_RETURN_ERROR);
    }
    QzGetListSupportFile12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.fileType = fileType;
    request.name = const_cast<char *>(name);
    request.id2 = id2;
    request.changedSince = changedSince;
    auto *reply = f.Call<QzGetListId12Out>(&request);
    if (reply == nullptr) return f.Result();
    static_assert(sizeof(QZInternalId) == sizeof(QzInternalId), "internal id layout");
    idList->numItems = reply->idList.QzInternalIdList_len;
    idList->internalIdList = reinterpret_cast<QZInternalId *>(reply->idList.QzInternalIdList_val);
    reply->idList.QzInternalIdList_len = 0;
    reply->idList.QzInternalIdList_val = nullptr;
    f.Finish(reply->control, &reply->status);
    return f.Result();
  });
}
