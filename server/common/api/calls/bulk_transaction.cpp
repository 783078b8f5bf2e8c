/*
 * QZBeginBulkEntryTransaction and QZEndBulkEntryTransaction: open the
 * session's bulk-entry transaction, then send its queue (bulk_queue.h) as
 * one remote call with one result per queued operation, or discard it.
 * A transaction stays open with its queue when the send fails before
 * anything reached the server, so the caller may retry. The queue changes
 * only under the session's call lock, which the entry calls that append to
 * it hold too: an operation queued on another thread is sent or released
 * with the rest, never dropped by an open or close beside it.
 */
#include <cstdlib>
#include <cstring>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "calls/bulk_queue.h"
#include "calls/call_frame.h"
#include "wire/value_bridge.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "runtime/entry_guard.h"
#include "runtime/os_wrappers.h"
#include "session/cmdlog_calls.h"
#include "session/remote/remote_call.h"
#include "session/reslog.h"
#include "session/session_core.h"
#include "session/session_records.h"

namespace qz::calls {
namespace {

constexpr QZULong32 kSendQueue = 1;
constexpr QZULong32 kCancelQueue = 2;

void CloseTransaction(SessionControlBlock *session) {
  CleanBulkArguments(&session->bulkEntryOps);
  session->bulkEntryCount = 0;
  session->bulkEntryQueue = 0;
}

/* Moves a reply's status list to the caller's result (the reply keeps an
 * empty list, so its release frees nothing twice). */
void TakeStatus(QzStatusList6 *from, QZStatusList *to) {
  *to = *qz::wire::ApiStatus(from);
  from->QzStatusList6_len = 0;
  from->QzStatusList6_val = nullptr;
}

/* The output document of an XML result as a text of its own, its
 * declaration relabelled with the client's code set when it has one. */
char *TakeDocument(const char *bytes, uint32_t length, int clientCodeSet) {
  if (bytes == nullptr) return nullptr;
  char *text = static_cast<char *>(qz::Calloc(length + 1u, 1));
  if (text == nullptr) return nullptr;
  std::memcpy(text, bytes, length);
  char *relabelled = nullptr;
  SetEncodingForXMLDoc(text, clientCodeSet, &relabelled);
  if (relabelled != nullptr) {
    std::free(text);
    return relabelled;
  }
  return text;
}

template <class XmlOut>
void TakeXml(XmlOut &from, QZXMLEntryReturn &to, int clientCodeSet) {
  to.outputDoc = TakeDocument(from.outputDoc_val, from.outputDoc_len, clientCodeSet);
  TakeStatus(&from.status, &to.status);
}

void TakeResult(QzBulkEntryReturn12 &from, QZBulkEntryReturn &to, int clientCodeSet) {
  auto &u = from.QzBulkEntryReturn12_u;
  to.entryCallType = from.entryCallType;
  switch (from.entryCallType) {
    case kBulkCreate:
    case kBulkMerge: {
      QzCreateEntry12Out &r = from.entryCallType == kBulkCreate ? u.createEntryRet : u.mergeEntryRet;
      QZEntryReturn &out = from.entryCallType == kBulkCreate ? to.u.createEntryRet : to.u.mergeEntryRet;
      std::memcpy(out.entryId, r.entryId, QZ_MAX_ENTRYID_SIZE);
      out.entryId[QZ_MAX_ENTRYID_SIZE] = '\0';
      TakeStatus(&r.status, &out.status);
      break;
    }
    case kBulkSet:
      TakeStatus(&u.setEntryRet.status, &to.u.setEntryRet);
      break;
    case kBulkDelete:
      TakeStatus(&u.deleteEntryRet.status, &to.u.deleteEntryRet);
      break;
    case kBulkXmlCreate:
      TakeXml(u.xmlCreateEntryRet, to.u.xmlCreateEntryRet, clientCodeSet);
      break;
    case kBulkXmlSet:
      TakeXml(u.xmlSetEntryRet, to.u.xmlSetEntryRet, clientCodeSet);
      break;
    case kBulkXmlDelete:
      TakeStatus(&u.xmlDeleteEntryRet.status, &to.u.xmlDeleteEntryRet);
      break;
    default:
      break;
  }
}

}  // namespace
}  // namespace qz::calls

using namespace qz::calls;

/* Opens the transaction; no remote call. It runs in the frame of the bulk
 * call's row, which gives it the status list, the session and recording. */
QZ_EXPORT int QZBeginBulkEntryTransaction(QZControlStruct *control, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(BorrowerId::QZBeginBulkEntryTransaction, control, status);
    if (!f.Start()) return f.Result();
    if (f.Recording()) LogBeginBulkEntryTransaction();
    SessionControlBlock *session = f.Session();
    SessionCallGuard queueGuard(session);
    if (session->bulkEntryQueue) {
      return f.Stop(QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_BULK_ALREADY_OPEN, nullptr));
    }
    session->bulkEntryQueue = 1;
    session->bulkEntryCount = 0;
    session->bulkEntryOps = nullptr;
    return f.Stop(QZ_RETURN_OK);
  });
}

QZ_EXPORT int QZEndBulkEntryTransaction(QZControlStruct *control, QZULong32 action,
                                        QZBulkEntryReturnList *results, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (results != nullptr) *results = QZBulkEntryReturnList{};
    CallFrame f(CallId::QZEndBulkEntryTransaction, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    if (f.Recording()) LogEndBulkEntryTransaction(action);
    SessionControlBlock *session = f.Session();
    SessionCallGuard queueGuard(session);
    if (!session->bulkEntryQueue) {
      return f.Stop(QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_BULK_NOT_OPEN, nullptr));
    }
    if (action == kCancelQueue || session->bulkEntryOps == nullptr) {
      CloseTransaction(session);
      return f.Stop(QZ_RETURN_OK);
    }
    if (action != kSendQueue) {
      return f.Stop(QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_BULK_BAD_ACTION, nullptr));
    }

    QzBulkEntry12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    /* The array shares the queued operations' members; the queue keeps
     * owning them. */
    uint32_t n = 0;
    for (BulkEntryOperation *op = session->bulkEntryOps; op != nullptr; op = op->next) ++n;
    auto *ops = static_cast<QzBulkEntryArgStruct12 *>(qz::Calloc(n, sizeof(QzBulkEntryArgStruct12)));
    if (ops == nullptr) {
      return f.Stop(QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr));
    }
    uint32_t i = 0;
    for (BulkEntryOperation *op = session->bulkEntryOps; op != nullptr; op = op->next) ops[i++] = op->arg;
    request.args.QzBulkEntryArgList12_len = n;
    request.args.QzBulkEntryArgList12_val = ops;

    auto *reply = f.Call<QzBulkEntry12Out>(&request);
    std::free(ops);
    /* Whatever reached the server, the queue is spent. */
    CloseTransaction(session);
    if (reply == nullptr) return f.End();
    f.TakeReplyHeader(reply->control);

    QzBulkEntryReturnList12 &got = reply->results;
    if (results != nullptr && got.QzBulkEntryReturnList12_len != 0) {
      auto *items = static_cast<QZBulkEntryReturn *>(
          qz::Calloc(got.QzBulkEntryReturnList12_len, sizeof(QZBulkEntryReturn)));
      if (items == nullptr) {
        return f.Stop(QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr));
      }
      for (uint32_t k = 0; k < got.QzBulkEntryReturnList12_len; ++k) {
        TakeResult(got.QzBulkEntryReturnList12_val[k], items[k], session->clientCodeSet);
      }
      results->numItems = got.QzBulkEntryReturnList12_len;
      results->bulkEntryReturnList = items;
    }
    f.Finish(reply->control, &reply->status);
    return f.End(results != nullptr, [&] { QZAPIPrintQZBulkEntryReturnList(results); });
  });
}
