/*
 * The list with fields from a server of protocol 9: it answers with wire
 * entry lists instead of the compressed text, and cuts a long list across
 * replies (a reply's first entry may continue the last one of the reply
 * before). Each reply is taken here as it comes: its status merged, its
 * header noted, its entries joined onto the search's gathering
 * (BuildVersion9EntryList), and the reply released at once, since its
 * record is not the one the call's frame would release.
 */
#include <cstdlib>
#include <cstring>

#include "base/qz_messages.h"
#include "calls/list_calls.h"
#include "calls/serialized_list.h"
#include "wire/value_bridge.h"
#include "qzapi_status.h"
#include "rpc/rpc_state.h"
#include "rpc/xdr/xdr.h"
#include "structs/union_arms.h"
#include "wire/wire_call_entry.h"

namespace qz::calls {

namespace {

/* What a reply's entries keep once they are the caller's: the records, the
 * ids, the texts and byte lists. */
size_t KeptBytes(const QzEntryListFieldValueList6 &list) {
  size_t bytes = 0;
  for (uint32_t i = 0; i < list.QzEntryListFieldValueList6_len; ++i) {
    const QzEntryListFieldValueStruct6 &e = list.QzEntryListFieldValueList6_val[i];
    bytes += sizeof(QZEntryListFieldValueStruct) + sizeof(QZFieldValueList) +
             e.entryId.QzEntryIdList_len * sizeof(QZEntryIdType);
    if (e.entryValues == nullptr) continue;
    for (uint32_t k = 0; k < e.entryValues->QzFieldValueList_len; ++k) {
      const QzValueStruct &v = e.entryValues->QzFieldValueList_val[k].value;
      bytes += sizeof(QZFieldValueStruct);
      if (structs::TagHoldsText(structs::kValueUnion, v.dataType) && v.QzValueStruct_u.charVal != nullptr) {
        bytes += std::strlen(v.QzValueStruct_u.charVal) + 1;
      } else if (v.dataType == QZ_DATA_TYPE_BYTES && v.QzValueStruct_u.byteListVal != nullptr) {
        bytes += v.QzValueStruct_u.byteListVal->bytes_len;
      }
    }
  }
  return bytes;
}

void FreeWire(XdrProc proc, void *record) { slxdr_free(GetRPCStatePtr(), proc, record); }

}  // namespace

Version9Reply TakeVersion9Reply(QzGetListEntryWithFields6Out *reply, Version9Gathering *gathering,
                                QZStatusList *status) {
  Version9Reply out;
  const QzControlStruct6 &c = reply->control;
  out.header.cacheId = c.cacheId;
  out.header.operationTime = c.operationTime;
  out.header.requestId = c.requestId;
  out.header.done = c.done;
  out.matches = reply->numMatches;
  out.failed = FirstIsError(&reply->status);
  out.keptBytes = KeptBytes(reply->entryList);
  MergeQZStatusLists(qz::wire::ApiStatus(&reply->status), status, status);
  if (!out.failed) {
    out.message = BuildVersion9EntryList(reply, &gathering->lastId, &gathering->entries);
  }
  FreeWire(reinterpret_cast<XdrProc>(xdr_QzGetListEntryWithFields6Out), reply);
  std::memset(static_cast<void *>(reply), 0, sizeof *reply);
  return out;
}

int FinishVersion9Gathering(Version9Gathering *gathering, QZEntryListFieldValueList *entryList) {
  int rc = TakeEntries(&gathering->entries, entryList);
  FreeVersion9Gathering(gathering);
  return rc;
}

void FreeVersion9Gathering(Version9Gathering *gathering) {
  FreeWire(reinterpret_cast<XdrProc>(xdr_QzEntryListFieldValueList6), &gathering->entries);
  std::free(gathering->lastId.QzEntryIdList_val);
  *gathering = Version9Gathering{};
}

}  // namespace qz::calls
