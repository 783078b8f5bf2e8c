/*
 * QZExport and QZExportToFile: the server's export of chosen definitions,
 * gathered over as many replies as it takes (request id and cache id
 * echoed, done flag), then expanded, converted to the client's code set and
 * tagged with it; XQZExportFile: a file of the server as one text. Also the
 * wire copy of item lists the export and import calls send.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/qz_messages.h"
#include "calls/call_frame.h"
#include "calls/def_shape.h"
#include "wire/value_bridge.h"
#include "calls/export_text.h"
#include "calls/list_calls.h"
#include "calls/transfer_chunks.h"
#include "wire/value_bridge.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "rpc/rpc_state.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/remote/remote_call.h"
#include "session/session_records.h"
#include "wire/wire_call_serverinfo.h"
#include "wire/wire_call_shared.h"


using namespace qz::calls;

namespace {

/* A reply whose status list is empty or starts with at most a warning. */
bool StatusAtMostWarning(QzStatusList6 *status) { return !FirstIsError(status); }

/* What the two export calls share; `file` null: the text goes to
 * `*exportBuf`. */
int RunExport(CallFrame &f, const QZStructItemList *structList, const char *displayTag,
              QZULong32 vuiType, const QZWorkflowLockStruct *lockInfo, char **exportBuf, FILE *file) {
  QZControlStruct *control = f.Control();
  QZStatusList *status = f.Status();
  if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
  if (!f.Check(ValidateQZStructItemList(structList, 0, status))) return f.Result();
  const bool toFile = exportBuf == nullptr;
  if (toFile && file == nullptr) {
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_FILE_NOT_READ, nullptr);
    return f.Return(QZ_RETURN_ERROR);
  }
  if (f.Recording()) LogExport(structList, displayTag, vuiType, lockInfo, file);
  QzExport12In request = {};
  if (!f.LoadHeader(&request.control)) return f.Result();
  int rc = qz::wire::BuildWireItems(structList, &request.structList);
  if (rc != 0) {
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, rc, nullptr);
    return f.Stop(QZ_RETURN_ERROR);
  }
  request.displayTag = TextOrEmpty(displayTag);
  request.vuiType = vuiType;
  if (lockInfo != nullptr) {
    request.lockInfo.lockType = lockInfo->lockType;
    std::strncpy(request.lockInfo.lockKey, lockInfo->lockKey, sizeof request.lockInfo.lockKey - 1);
  }
  request.control.maxResponse = TransferResponseSize(f.Session());

  ExportPayload payload;
  bool dropped = false; /* a chunk was left out for its reply's error */
  QzControlStruct12 last = {};
  auto abandon = [&](QZLong32 message, const char *appended) {
    if (message != 0) QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, message, appended);
    qz::wire::FreeWireItems(&request.structList);
    QZRPCCloseSocket(control, 2);
    return f.Fail(QZ_RETURN_ERROR);
  };
  bool done = false;
  for (QZULong32 n = 0; !done; ++n) {
    if (n == ChunkReplyCap()) return abandon(QZ_MSG_CALL_FAILED, "the server did not end the export");
    auto *reply = GuardedCall<QzStatusBuffer12Out>(f, &request);
    if (reply == nullptr) return abandon(0, nullptr);
    last = reply->control;
    request.control.requestId = reply->control.requestId;
    request.control.cacheId = reply->control.cacheId;
    done = reply->control.done != 0;
    /* An exchange with an error gives no data; the file call still takes
     * the first chunk of a transfer whatever its status. */
    const bool take = StatusAtMostWarning(&reply->status) || (toFile && !payload.Started());
    if (!ChunkIsSound(reply->outputBuf_len, reply->outputBuf_val)) return abandon(QZ_MSG_DATA_NOT_DECODED, nullptr);
    if (!take && reply->outputBuf_len != 0) dropped = true;
    if (take && reply->outputBuf_len != 0) {
      rc = payload.Append(reply->outputBuf_val, reply->outputBuf_len);
      if (rc != 0) {
        MergeQZStatusLists(qz::wire::ApiStatus(&reply->status), status, status);
        /* After a chunk dropped with the server's error the bytes are not
         * a payload; that error already says why. */
        if (rc == QZ_MSG_DATA_NOT_DECODED && dropped) return abandon(0, nullptr);
        return abandon(rc, rc == QZ_MSG_DATA_NOT_DECODED ? "the export data is longer than announced" : nullptr);
      }
    }
    MergeQZStatusLists(qz::wire::ApiStatus(&reply->status), status, status);
    if (!done) ReleaseChunk(f, reply);
  }
  qz::wire::FreeWireItems(&request.structList);
  if (payload.Started() && !payload.Complete()) {
    if (dropped) return abandon(0, nullptr);
    return abandon(QZ_MSG_DATA_NOT_DECODED, "the export data is shorter than announced");
  }

  char *text = nullptr;
  if (payload.Started()) {
    size_t length = 0;
    bool compressed = payload.Compressed();
    char *bytes = payload.Take(&length);
    SessionControlBlock *session = f.Session();
    rc = ExportTextFrom(bytes, length, compressed, session->clientCodeSet, session->serverCodeSet, &text);
    if (rc != 0) return abandon(rc, nullptr);
  }
  if (toFile) {
    /* The whole text, also when the last reply's chunk was empty: the
     * payload gathered before it is the export. */
    if (text != nullptr) {
      size_t length = std::strlen(text);
      bool written = std::fwrite(text, 1, length, file) == length && std::fflush(file) == 0;
      std::free(text);
      if (!written) {
        AddFileSystemError(status, QZ_MSG_FILE_NOT_WRITTEN);
        QZRPCCloseSocket(control, 2);
        return f.Stop(QZ_RETURN_ERROR);
      }
    }
  } else {
    *exportBuf = text;
  }
  EndSearch(f, last);
  return f.End();
}

}  // namespace

QZ_EXPORT int QZExport(QZControlStruct *control, const QZStructItemList *structList,
                       const char *displayTag, QZULong32 vuiType, const QZWorkflowLockStruct *lockInfo,
                       char **exportBuf, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (exportBuf != nullptr) *exportBuf = nullptr;
    CallFrame f(CallId::QZExport, control, status);
    if (!f.Start()) return f.Result();
    if (exportBuf == nullptr) {
      /* Checked after the control record and items, as the file call's
       * stream is. */
      if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
      if (!f.Check(ValidateQZStructItemList(structList, 0, status))) return f.Result();
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_REQUIRED_POINTER_MISSING, nullptr);
      return f.Return(QZ_RETURN_ERROR);
    }
    return RunExport(f, structList, displayTag, vuiType, lockInfo, exportBuf, nullptr);
  });
}

QZ_EXPORT int QZExportToFile(QZControlStruct *control, const QZStructItemList *structList,
                             const char *displayTag, QZULong32 vuiType,
                             const QZWorkflowLockStruct *lockInfo, FILE *file, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(CallId::QZExportToFile, control, status);
    if (!f.Start()) return f.Result();
    return RunExport(f, structList, displayTag, vuiType, lockInfo, nullptr, file);
  });
}

/* Writes neither a command nor a result log. */
QZ_EXPORT int XQZExportFile(QZControlStruct *control, const char *fileName, char **buffer,
                            QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (buffer != nullptr) *buffer = nullptr;
    CallFrame f(CallId::XQZExportFile, control, status);
    if (!f.Start()) return f.Result();
    if (buffer == nullptr) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_REQUIRED_POINTER_MISSING, nullptr);
      return f.Return(QZ_RETURN_ERROR);
    }
    QzExportFile12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.filename = TextOrEmpty(fileName);
    request.control.maxResponse = TransferResponseSize(f.Session());

    char *text = nullptr;
    size_t have = 0, capacity = 0;
    QzControlStruct12 last = {};
    for (QZULong32 n = 0;; ++n) {
      if (n == ChunkReplyCap()) {
        std::free(text);
        QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_CALL_FAILED, "the server did not end the file");
        return f.Return(QZ_RETURN_ERROR);
      }
      auto *reply = GuardedCall<QzStatusBuffer12Out>(f, &request);
      if (reply == nullptr) {
        std::free(text);
        return f.Result();
      }
      last = reply->control;
      request.control.requestId = reply->control.requestId;
      request.control.cacheId = reply->control.cacheId;
      const uint32_t length = ChunkIsSound(reply->outputBuf_len, reply->outputBuf_val) ? reply->outputBuf_len : 0;
      if (length != 0) {
        if (have + length + 1 > capacity) {
          size_t target = capacity == 0 ? static_cast<size_t>(length) + 1 : capacity * 2;
          if (target < have + length + 1) target = have + length + 1;
          char *grown = static_cast<char *>(std::realloc(text, target));
          if (grown == nullptr) {
            std::free(text);
            QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
            return f.Return(QZ_RETURN_ERROR);
          }
          text = grown;
          capacity = target;
        }
        std::memcpy(text + have, reply->outputBuf_val, length);
        have += length;
        text[have] = '\0';
      }
      MergeQZStatusLists(qz::wire::ApiStatus(&reply->status), status, status);
      if (reply->control.done != 0 || length == 0) break;
      ReleaseChunk(f, reply);
    }
    *buffer = text;
    EndTransfer(f, last, 1);
    return f.Result();
  });
}
