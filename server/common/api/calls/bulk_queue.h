/*
 * The session's queue of a bulk-entry transaction. While the transaction
 * is open, the entry and XML entry calls prepare their request as for a
 * remote call and append a copy of it here instead of sending it; ending
 * the transaction sends the queue as one call. The queue is the session's,
 * read and changed only under its call lock (the appending calls hold it
 * from their header on, the transaction's open and end take it).
 */
#ifndef QZ_CALLS_BULK_QUEUE_H
#define QZ_CALLS_BULK_QUEUE_H

#include "qzapi_types.h"
#include "wire/wire_call_bulk.h"

struct SessionControlBlock;

/* Kinds of queued operations. */
enum BulkEntryKind : uint32_t {
  kBulkCreate = 1,
  kBulkSet = 2,
  kBulkDelete = 3,
  kBulkMerge = 4,
  kBulkXmlCreate = 5,
  kBulkXmlSet = 6,
  kBulkXmlDelete = 7,
};

/* One queued operation: its kind and the request record as it would have
 * been sent, owning everything it points to. */
struct BulkEntryOperation {
  QzBulkEntryArgStruct12 arg;
  BulkEntryOperation *next;
};

namespace qz::calls {

/* True while the session holds an open bulk-entry transaction. */
bool BulkTransactionOpen(const SessionControlBlock *session);
/* Appends a copy of `request` (the version-12 request record of `kind`,
 * header filled) to the session's queue: 0, or the list's highest type
 * after adding an ERROR (154, or a copy's own code); the queue is then
 * unchanged. */
int QueueBulkEntryOperation(SessionControlBlock *session, uint32_t kind, const void *request,
                            QZStatusList *status);

}  // namespace qz::calls

/* Releases every queued operation and empties the head; the open flag and
 * the count are the caller's. */
void CleanBulkArguments(BulkEntryOperation **head);

#endif
