/*
 * QZImport, QZImportFromFile and QZUnImport: a text of definitions (or of
 * what undoes an import) sent to the server in pieces 500 bytes smaller
 * than the session's response size, the last one marked done. The text is
 * converted to the server's code set from the one it names (a "char-set:"
 * line or an XML declaration) and compressed; servers below protocol 6 get
 * it as it came, cut at whole characters.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/qz_messages.h"
#include "calls/call_frame.h"
#include "wire/value_bridge.h"
#include "calls/export_text.h"
#include "calls/list_calls.h"
#include "calls/transfer_chunks.h"
#include "wire/value_bridge.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/remote/remote_call.h"
#include "session/session_core.h"
#include "session/session_records.h"
#include "wire/wire_call_serverinfo.h"
#include "wire/wire_call_shared.h"

using namespace qz::calls;

namespace {

/* The first protocol version that takes the text converted and compressed. */
constexpr QZULong32 kCompressedImportVersion = 6;

enum class Kind { Import, UnImport };

/* Sends `buffer` in its pieces with `request` (import or un-import), whose
 * buffer members are `bufferLength` and `bufferBytes`; each reply's request
 * id and cache id go into the next request. Ends the call. */
template <class Request>
int SendPieces(CallFrame &f, Request *request, uint32_t *bufferLength, char **bufferBytes, char *buffer,
               const std::vector<ImportPiece> &pieces) {
  QzControlStruct12 last = {};
  for (const ImportPiece &piece : pieces) {
    *bufferBytes = buffer + piece.offset;
    *bufferLength = static_cast<uint32_t>(piece.length);
    request->control.done = piece.done ? 1 : 0;
    auto *reply = GuardedCall<QzStatusOnly12Out>(f, request);
    if (reply == nullptr) {
      qz::wire::FreeWireItems(&request->structList);
      return f.Fail(QZ_RETURN_ERROR);
    }
    last = reply->control;
    MergeQZStatusLists(qz::wire::ApiStatus(&reply->status), f.Status(), f.Status());
    request->control.requestId = reply->control.requestId;
    request->control.cacheId = reply->control.cacheId;
    if (!piece.done) ReleaseChunk(f, reply);
  }
  qz::wire::FreeWireItems(&request->structList);
  EndTransfer(f, last, 0);
  return f.End();
}

int RunImport(Kind kind, QZControlStruct *control, const QZStructItemList *structList, const char *text,
              QZULong32 option, QZStatusList *status) {
  CallFrame f(kind == Kind::Import ? CallId::QZImport : CallId::QZUnImport, control, status);
  if (!f.Start()) return f.Result();
  if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
  if (!f.Check(ValidateQZStructItemList(structList, 1, status))) return f.Result();
  if (text == nullptr || text[0] == '\0') {
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_TEXT_NOT_CONVERTED, nullptr);
    return f.Return(QZ_RETURN_ERROR);
  }
  if (f.Recording()) {
    if (kind == Kind::Import) {
      LogImport(structList, text, option);
    } else {
      LogUnImport(structList, text, option);
    }
  }
  QzImport14In importRequest = {};
  QzUnImport12In unImportRequest = {};
  QzControlStruct12 *header = kind == Kind::Import ? &importRequest.control : &unImportRequest.control;
  if (!f.LoadHeader(header)) return f.Result();
  SessionControlBlock *session = f.Session();

  /* The un-import's text is in the client's code set and always goes
   * converted and compressed. */
  QZBoolean found = 0;
  const bool oldServer = kind == Kind::Import &&
                         GetServerProtocolVersion(session, control, 1, &found) < kCompressedImportVersion;
  const int textCodeSet =
      kind == Kind::Import ? ImportTextCodeSet(text, session->clientCodeSet) : session->clientCodeSet;
  char *buffer = nullptr;
  size_t length = 0;
  std::vector<ImportPiece> pieces;
  const uint32_t responseSize = TransferResponseSize(session);
  if (oldServer) {
    length = std::strlen(text) + 1;
    pieces = PlanImportPieces(text, length, responseSize, textCodeSet);
  } else {
    int rc = BuildImportBuffer(text, textCodeSet, session->serverCodeSet, &buffer, &length);
    if (rc != 0) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, rc, nullptr);
      return f.Stop(QZ_RETURN_ERROR);
    }
    pieces = PlanImportPieces(buffer, length, responseSize, -1);
  }
  if (length > UINT32_MAX) {
    std::free(buffer);
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_VALUE_TOO_LONG, nullptr);
    return f.Stop(QZ_RETURN_ERROR);
  }

  int result;
  if (kind == Kind::Import) {
    int rc = qz::wire::BuildWireItems(structList, &importRequest.structList);
    if (rc != 0) {
      std::free(buffer);
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, rc, nullptr);
      return f.Stop(QZ_RETURN_ERROR);
    }
    importRequest.importOption = option;
    importRequest.control.maxResponse = responseSize;
    char *bytes = buffer != nullptr ? buffer : const_cast<char *>(text);
    result = SendPieces(f, &importRequest, &importRequest.importBuf_len, &importRequest.importBuf_val, bytes,
                        pieces);
  } else {
    int rc = qz::wire::BuildWireItems(structList, &unImportRequest.structList);
    if (rc != 0) {
      std::free(buffer);
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, rc, nullptr);
      return f.Stop(QZ_RETURN_ERROR);
    }
    unImportRequest.unImportOption = option;
    unImportRequest.control.maxResponse = responseSize;
    result = SendPieces(f, &unImportRequest, &unImportRequest.unImportBuf_len,
                        &unImportRequest.unImportBuf_val, buffer, pieces);
  }
  std::free(buffer);
  return result;
}

}  // namespace

QZ_EXPORT int QZImport(QZControlStruct *control, const QZStructItemList *structList, const char *importBuf,
                       QZULong32 importOption, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    return RunImport(Kind::Import, control, structList, importBuf, importOption, status);
  });
}

QZ_EXPORT int QZUnImport(QZControlStruct *control, const QZStructItemList *structList,
                         const char *unImportBuf, QZULong32 unImportOption, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    return RunImport(Kind::UnImport, control, structList, unImportBuf, unImportOption, status);
  });
}

QZ_EXPORT int QZImportFromFile(QZControlStruct *control, const QZStructItemList *structList, FILE *file,
                               QZULong32 importOption, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (status == nullptr) return QZ_RETURN_BAD_STATUS;
    status->numItems = 0;
    status->statusList = nullptr;
    long size = file != nullptr ? StreamSize(file) : -1;
    if (size <= 0) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_FILE_NOT_READ, nullptr);
      return QZ_RETURN_ERROR;
    }
    char *text = static_cast<char *>(std::malloc(static_cast<size_t>(size) + 1));
    if (text == nullptr) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
      return QZ_RETURN_ERROR;
    }
    size_t got = std::fread(text, 1, static_cast<size_t>(size), file);
    if (got < static_cast<size_t>(size) && std::ferror(file)) {
      /* A read that failed part-way would import a cut definition. */
      AddFileSystemError(status, QZ_MSG_CANNOT_READ_FILE);
      std::free(text);
      return QZ_RETURN_ERROR;
    }
    text[got] = '\0';
    int rc = QZImport(control, structList, text, importOption, status);
    std::free(text);
    return rc;
  });
}
