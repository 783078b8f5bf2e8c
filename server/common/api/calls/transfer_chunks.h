/*
 * What the chunked transfers share (support files, export and import,
 * server files): the chunk size a session allows, the checks of a reply's
 * counted bytes, and the end of a transfer (the last reply's header, the
 * cache id saved for a server code, the result from the status list).
 */
#ifndef QZ_CALLS_TRANSFER_CHUNKS_H
#define QZ_CALLS_TRANSFER_CHUNKS_H

#include <cstdint>
#include <cstdio>

#include "calls/call_frame.h"
#include "qzapi_types.h"
#include "wire/wire_header.h"

struct SessionControlBlock;

namespace qz::calls {

/* The session's response size as the transfers use it: a value outside
 * the accepted range (a session block changed behind the setter's back)
 * counts as the default, so chunks never have a length of 0 or below. */
uint32_t TransferResponseSize(const SessionControlBlock *session);

/* A reply's counted bytes are usable when the length and the pointer
 * agree (no length without bytes). */
inline bool ChunkIsSound(uint32_t length, const char *bytes) { return length == 0 || bytes != nullptr; }

/* The end of a transfer: the last reply's cache id and operation time into
 * the control record, the cache id saved for `saveCode`, the result from
 * the first status entry (above 1 the transaction handle is dropped). */
void EndTransfer(CallFrame &f, const QzControlStruct12 &last, QZULong32 saveCode);

/* The size of a readable stream (seek to its end and tell), the stream
 * rewound; -1 when it cannot be sought. */
long StreamSize(FILE *file);

/* The remote call of one exchange with the byte guard held, so counted
 * bytes cross raw whatever the two code sets are. */
void *GuardedCallRaw(CallFrame &f, QzControlStruct12 *header, void *request);
template <class Reply, class Request>
Reply *GuardedCall(CallFrame &f, Request *request) {
  return static_cast<Reply *>(GuardedCallRaw(f, &request->control, request));
}

/* Error `message` with the system's text for errno appended. */
void AddFileSystemError(QZStatusList *status, QZLong32 message);

}  // namespace qz::calls

#endif
