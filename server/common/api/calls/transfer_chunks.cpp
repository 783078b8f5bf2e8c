/*
 * What the chunked transfers share (transfer_chunks.h).
 */
#include "calls/transfer_chunks.h"

#include "qzapi_status.h"
#include "runtime/catalog_messages.h"
#include "session/remote/remote_call.h"
#include "session/session_records.h"

namespace qz::calls {

uint32_t TransferResponseSize(const SessionControlBlock *session) {
  QZLong32 size = session != nullptr ? session->responseSize : 0;
  if (!qz::session::ResponseSizeAccepted(size)) size = qz::session::kDefaultResponseSize;
  return static_cast<uint32_t>(size);
}

void EndTransfer(CallFrame &f, const QzControlStruct12 &last, QZULong32 saveCode) {
  f.SaveCacheIdUnder(saveCode);
  f.Finish(last, nullptr); /* the replies' status lists are merged already */
}

void *GuardedCallRaw(CallFrame &f, QzControlStruct12 *header, void *request) {
  SessionControlBlock *session = f.Session();
  QZBoolean saved = session->codec.byteGuard;
  session->codec.byteGuard = 1;
  void *reply = f.CallRaw(header, request);
  session->codec.byteGuard = saved;
  return reply;
}

long StreamSize(FILE *file) {
  if (file == nullptr || std::fseek(file, 0, SEEK_END) != 0) return -1;
  long size = std::ftell(file);
  std::rewind(file);
  return size;
}

void AddFileSystemError(QZStatusList *status, QZLong32 message) {
  QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, message, QZGetFileSystemErrorMessage(""));
}

}  // namespace qz::calls
