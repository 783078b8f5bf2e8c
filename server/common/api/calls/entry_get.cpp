/*
 * QZGetEntry: the values of one entry, with its attachments expanded from
 * the compressed form they travel in.
 */
#include <cstdlib>

#include "base/qz_messages.h"
#include "calls/call_frame.h"
#include "calls/entry_calls.h"
#include "wire/value_bridge.h"
#include "qzapi_calls.h"
#include "qzapi_crypto.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "rpc/clnt.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/remote/remote_call.h"
#include "session/session_records.h"
#include "session/reslog.h"
#include "wire/wire_call_entry.h"

namespace qz::calls {

namespace {

/* The compressed-data format starts with an 8-byte header whose first two
 * bytes are 1F 8C. */
bool HasCompressedHeader(const unsigned char *bytes, QZULong32 length) {
  return bytes != nullptr && length >= QZ_COMPRESS_HEADER_SIZE && bytes[0] == 0x1F && bytes[1] == 0x8C;
}

}  // namespace

ExpansionBudget::ExpansionBudget(SessionControlBlock *session, const char *server)
    : left_(session != nullptr ? ReplyLimitFor(session, server) : kRpcSessionReplyLimit) {}

bool ExpansionBudget::Take(const unsigned char *block, size_t length) {
  // The expanded size follows the 4-byte mark, least significant byte first.
  if (block == nullptr || length < QZ_COMPRESS_HEADER_SIZE) return true;
  const uint64_t expanded = uint64_t{block[4]} | uint64_t{block[5]} << 8 | uint64_t{block[6]} << 16 |
                            uint64_t{block[7]} << 24;
  if (expanded > left_) return false;
  left_ -= expanded;
  return true;
}

int ExpandAttachments(QZFieldValueList *list, ExpansionBudget *budget, const char **appended) {
  if (appended != nullptr) *appended = nullptr;
  if (list == nullptr) return 0;
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    QZValueStruct &v = list->fieldValueList[i].value;
    if (v.dataType != QZ_DATA_TYPE_ATTACH || v.u.attachVal == nullptr) continue;
    QZAttachStruct &a = *v.u.attachVal;
    if (a.loc.locType != QZ_LOC_BUFFER || a.compSize <= 0) continue;
    unsigned char *plain = nullptr;
    QZULong32 length = 0;
    QZULong32 have = a.loc.u.buf.bufSize < static_cast<QZULong32>(a.compSize)
                         ? a.loc.u.buf.bufSize
                         : static_cast<QZULong32>(a.compSize);
    if (!HasCompressedHeader(a.loc.u.buf.buffer, have)) {
      /* A writer whose compression failed sends the raw bytes: they are
       * the content. */
      a.loc.u.buf.bufSize = have;
      a.origSize = static_cast<QZLong32>(have);
      continue;
    }
    if (!budget->Take(a.loc.u.buf.buffer, have)) {
      if (appended != nullptr) *appended = kExpansionTooLarge;
      return QZ_MSG_EXPAND_FAILED;
    }
    if (QZDecompressMemToMem(a.loc.u.buf.buffer, have, &plain, &length) != 0) {
      return QZ_MSG_EXPAND_FAILED;
    }
    std::free(a.loc.u.buf.buffer);
    a.loc.u.buf.buffer = plain;
    a.loc.u.buf.bufSize = length;
    a.origSize = static_cast<QZLong32>(length);
  }
  return 0;
}

}  // namespace qz::calls

using namespace qz::calls;

QZ_EXPORT int QZGetEntry(QZControlStruct *control, const char *schema, const QZEntryIdList *entryId,
                         const QZInternalIdList *idList, QZFieldValueList *fieldList,
                         QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (fieldList != nullptr) *fieldList = QZFieldValueList{};
    CallFrame f(CallId::QZGetEntry, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlAndName(control, schema, 0, status))) return f.Result();
    if (entryId == nullptr) return f.Return(QZ_RETURN_OK);
    if (!f.Check(ValidateQZEntryIdList(entryId, 0, status))) return f.Result();
    if (idList != nullptr && !f.Check(ValidateQZInternalIdList(idList, status))) return f.Result();
    if (f.Recording()) LogGetEntry(schema, entryId, idList);

    QzGetEntry12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.schema = const_cast<char *>(schema);
    request.entryId = qz::wire::WireEntryIds(entryId);
    request.idList = qz::wire::WireInternalIds(idList);
    request.mask = fieldList != nullptr ? 1 : 0;

    auto *reply = f.Call<QzGetEntry12Out>(&request);
    if (reply == nullptr) return f.End();
    f.TakeReplyHeader(reply->control);
    if (fieldList != nullptr) {
      ExpansionBudget budget(f.Session(), control->server);
      const char *appended = nullptr;
      int rc = qz::wire::TakeFieldValueList(&reply->fieldList, fieldList);
      if (rc == 0) rc = ExpandAttachments(fieldList, &budget, &appended);
      if (rc != 0) {
        // Nothing half expanded is handed out.
        FreeQZFieldValueList(fieldList, QZ_FALSE);
        *fieldList = QZFieldValueList{};
        QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, rc, appended);
        return f.Fail(QZ_RETURN_ERROR);
      }
    }
    f.Finish(reply->control, &reply->status);
    return f.End(fieldList != nullptr, [&] { QZAPIPrintResQZFieldValueList("", fieldList); });
  });
}
