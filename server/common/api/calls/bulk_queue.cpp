/*
 * Queueing of entry changes inside a bulk-entry transaction (bulk_queue.h):
 * each operation owns deep copies of its request, so the caller may free
 * its own lists as soon as the queueing call returns.
 */
#include "calls/bulk_queue.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "wire/value_bridge.h"
#include "qzapi_status.h"
#include "session/remote/remote_call.h"
#include "session/session_core.h"
#include "session/session_records.h"

using qz::session::AddSessionEndCleanup;

namespace qz::calls {
namespace {

// A null source counts as success and leaves the target as it was, which is null because the
// operation starts zeroed. False therefore means that the duplication failed, not that the text
// was absent.
bool CopyText(char *&to, const char *from) {
  if (from == nullptr) return true;
  to = qz::Strdup(from);
  return to != nullptr;
}

// An empty list, by length or by null array, also succeeds and leaves the target's zeroed length
// and pointer. The length is set after the array has been duplicated, so a failed copy never shows
// a count without ids behind it.
bool CopyIds(QzEntryIdList &to, const QzEntryIdList &from) {
  if (from.QzEntryIdList_len == 0 || from.QzEntryIdList_val == nullptr) return true;
  to.QzEntryIdList_val = static_cast<QzEntryIdType *>(
      qz::MemDup(from.QzEntryIdList_val, from.QzEntryIdList_len * sizeof(QzEntryIdType)));
  if (to.QzEntryIdList_val == nullptr) return false;
  to.QzEntryIdList_len = from.QzEntryIdList_len;
  return true;
}

/* The members after the header; false when memory ran out (what was
 * copied stays for ReleaseMembers). */
bool CopyMembers(uint32_t kind, QzBulkEntryArgStruct12 &to, const void *request) {
  // The casts below are unchecked: `kind` alone decides how `request` is read, so it has to match
  // the record the caller passes. Each && chain stops at the first copy that fails, and the
  // members after it keep their zeroed state.
  auto &u = to.QzBulkEntryArgStruct12_u;
  switch (kind) {
    case kBulkCreate: {
      const auto &r = *static_cast<const QzCreateEntry12In *>(request);
      return CopyText(u.createEntry.schema, r.schema) &&
             qz::wire::CopyWireFieldValueList(&u.createEntry.fieldList, &r.fieldList) == 0;
    }
    case kBulkSet: {
      const auto &r = *static_cast<const QzSetEntry12In *>(request);
      u.setEntry.getTime = r.getTime;
      u.setEntry.setOption = r.setOption;
      return CopyText(u.setEntry.schema, r.schema) && CopyIds(u.setEntry.entryId, r.entryId) &&
             qz::wire::CopyWireFieldValueList(&u.setEntry.fieldList, &r.fieldList) == 0;
    }
    case kBulkDelete: {
      const auto &r = *static_cast<const QzDeleteEntry12In *>(request);
      u.deleteEntry.deleteOption = r.deleteOption;
      return CopyText(u.deleteEntry.schema, r.schema) && CopyIds(u.deleteEntry.entryId, r.entryId);
    }
    case kBulkMerge: {
      const auto &r = *static_cast<const QzMergeEntry12In *>(request);
      u.mergeEntry.mergeType = r.mergeType;
      return CopyText(u.mergeEntry.schema, r.schema) &&
             qz::wire::CopyWireFieldValueList(&u.mergeEntry.fieldList, &r.fieldList) == 0;
    }
    case kBulkXmlCreate: {
      const auto &r = *static_cast<const QzXmlCreateEntry12In *>(request);
      auto &t = u.xmlCreateEntry;
      return CopyText(t.inputMapping, r.inputMapping) && CopyText(t.inputDoc, r.inputDoc) &&
             CopyText(t.outputMapping, r.outputMapping) && CopyText(t.optionDoc, r.optionDoc);
    }
    case kBulkXmlSet: {
      const auto &r = *static_cast<const QzXmlSetEntry12In *>(request);
      auto &t = u.xmlSetEntry;
      return CopyText(t.queryMapping, r.queryMapping) && CopyText(t.queryDoc, r.queryDoc) &&
             CopyText(t.inputMapping, r.inputMapping) && CopyText(t.inputDoc, r.inputDoc) &&
             CopyText(t.outputMapping, r.outputMapping) && CopyText(t.optionDoc, r.optionDoc);
    }
    case kBulkXmlDelete: {
      const auto &r = *static_cast<const QzXmlDeleteEntry12In *>(request);
      auto &t = u.xmlDeleteEntry;
      return CopyText(t.queryMapping, r.queryMapping) && CopyText(t.queryDoc, r.queryDoc) &&
             CopyText(t.inputMapping, r.inputMapping) && CopyText(t.inputDoc, r.inputDoc) &&
             CopyText(t.optionDoc, r.optionDoc);
    }
    // A kind outside the enum copies nothing beyond the header and still succeeds;
    // ReleaseOperation's default case matches this by freeing no members.
    default:
      return true;
  }
}

/* The header of every kind sits first in the union. */
QzControlStruct12 &HeaderOf(QzBulkEntryArgStruct12 &arg) {
  return arg.QzBulkEntryArgStruct12_u.createEntry.control;
}

// Frees one operation and everything it owns, without following `next`, so a caller walking the
// list must save that link first. It also takes a half-copied operation: members not reached are
// null, and free ignores null. A pointer member added to CopyMembers needs its release here too.
void ReleaseOperation(BulkEntryOperation *op) {
  QzBulkEntryArgStruct12 &a = op->arg;
  auto &u = a.QzBulkEntryArgStruct12_u;
  FreeQzControlStruct12(&HeaderOf(a), 0);
  switch (a.entryCallType) {
    case kBulkCreate:
      std::free(u.createEntry.schema);
      qz::wire::FreeWireFieldValueList(&u.createEntry.fieldList);
      break;
    case kBulkSet:
      std::free(u.setEntry.schema);
      std::free(u.setEntry.entryId.QzEntryIdList_val);
      qz::wire::FreeWireFieldValueList(&u.setEntry.fieldList);
      break;
    case kBulkDelete:
      std::free(u.deleteEntry.schema);
      std::free(u.deleteEntry.entryId.QzEntryIdList_val);
      break;
    case kBulkMerge:
      std::free(u.mergeEntry.schema);
      qz::wire::FreeWireFieldValueList(&u.mergeEntry.fieldList);
      break;
    case kBulkXmlCreate: {
      auto &t = u.xmlCreateEntry;
      for (char *p : {t.inputMapping, t.inputDoc, t.outputMapping, t.optionDoc}) std::free(p);
      break;
    }
    case kBulkXmlSet: {
      auto &t = u.xmlSetEntry;
      for (char *p : {t.queryMapping, t.queryDoc, t.inputMapping, t.inputDoc, t.outputMapping,
                      t.optionDoc}) {
        std::free(p);
      }
      break;
    }
    // Five texts here against six for kBulkXmlSet: a delete carries no outputMapping.
    case kBulkXmlDelete: {
      auto &t = u.xmlDeleteEntry;
      for (char *p : {t.queryMapping, t.queryDoc, t.inputMapping, t.inputDoc, t.optionDoc}) std::free(p);
      break;
    }
    default:
      break;
  }
  std::free(op);
}

/* A session that ends with operations still queued releases them. */
void ReleaseQueueAtSessionEnd(SessionControlBlock *session) {
  // The cleanup leaves the head null; the count and the open flag are reset here to agree with the
  // empty queue.
  CleanBulkArguments(&session->bulkEntryOps);
  session->bulkEntryCount = 0;
  session->bulkEntryQueue = 0;
}

}  // namespace

bool BulkTransactionOpen(const SessionControlBlock *session) {
  return session != nullptr && session->bulkEntryQueue != 0;
}

// Builds the whole copy before touching the queue, so each error return leaves the session's list
// and count unchanged. `session` and `request` are dereferenced without a null test, and whether a
// transaction is open is for the caller to ask through BulkTransactionOpen.
int QueueBulkEntryOperation(SessionControlBlock *session, uint32_t kind, const void *request,
                            QZStatusList *status) {
  // Zeroed memory is required: the copy helpers skip absent values, ReleaseOperation frees
  // whatever pointers it finds, and the null `next` ends the list once this operation is linked.
  auto *op = static_cast<BulkEntryOperation *>(qz::Calloc(1, sizeof(BulkEntryOperation)));
  if (op == nullptr) return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
  // Set before any member is copied, because ReleaseOperation picks the members to free by this
  // value.
  op->arg.entryCallType = kind;
  /* Every request record of the union starts with its header. */
  int rc = QzCopyControlStruct12(&HeaderOf(op->arg), static_cast<const QzControlStruct12 *>(request));
  if (rc != 0) {
    std::free(op);
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, rc, nullptr);
  }
  if (!CopyMembers(kind, op->arg, request)) {
    ReleaseOperation(op);
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
  }
  // Registered before the operation is linked, so a queued operation always has the session-end
  // release behind it.
  AddSessionEndCleanup(ReleaseQueueAtSessionEnd);
  // `tail` points at the link to fill, not at an operation, so an empty queue needs no special
  // case. With A and B queued it moves from the head to A's `next`, then to B's, which is null and
  // takes the new one. Appending keeps the order of the calls, the order in which the
  // transaction's end fills its request array.
  BulkEntryOperation **tail = &session->bulkEntryOps;
  while (*tail != nullptr) tail = &(*tail)->next;
  *tail = op;
  ++session->bulkEntryCount;
  return 0;
}

}  // namespace qz::calls

// Pops from the front until the head is null, so a second call on the same head does nothing.
void CleanBulkArguments(BulkEntryOperation **head) {
  if (head == nullptr) return;
  while (*head != nullptr) {
    // Read before the release, which frees the operation holding this link.
    BulkEntryOperation *next = (*head)->next;
    qz::calls::ReleaseOperation(*head);
    *head = next;
  }
}
