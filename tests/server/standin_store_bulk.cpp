/*
 * The bulk transaction over the stand-in's entry store (standin_store.h):
 * its creates, sets, deletes and merges are done in order on the store,
 * all of them or none. When one fails (an entry that does not exist), the
 * store is put back as it was, that operation's result carries its error
 * and the reply says the transaction was not kept; the XML operations are
 * not run here, and a transaction holding one is refused whole.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "standin.h"
#include "standin_procedures.h"
#include "standin_store.h"
#include "stubs/clntcall/clnt_call.h"

namespace standin {

namespace {

constexpr int32_t kNoSuchEntry = 302;

std::string SchemaOf(const char *schema) { return schema != nullptr ? schema : ""; }

std::string IdOf(const QzEntryIdList &id) {
  return id.QzEntryIdList_len > 0 ? std::string(id.QzEntryIdList_val[0], strnlen(id.QzEntryIdList_val[0], 16))
                                  : std::string();
}

bool IsXml(uint32_t type) { return type == kQzBulkXmlCreate || type == kQzBulkXmlSet || type == kQzBulkXmlDelete; }

/* Runs one operation on the store into its result; false when it failed. */
bool RunOne(EntryStore &store, const QzBulkEntryArgStruct12 &op, QzBulkEntryReturn12 *result) {
  const auto &u = op.QzBulkEntryArgStruct12_u;
  auto &r = result->QzBulkEntryReturn12_u;
  std::string id;
  switch (op.entryCallType) {
    case kQzBulkCreate:
      id = CreateStored(store, SchemaOf(u.createEntry.schema), u.createEntry.fieldList);
      std::strncpy(r.createEntryRet.entryId, id.c_str(), sizeof r.createEntryRet.entryId - 1);
      return true;
    case kQzBulkMerge:
      id = MergeStored(store, SchemaOf(u.mergeEntry.schema), u.mergeEntry.fieldList);
      std::strncpy(r.mergeEntryRet.entryId, id.c_str(), sizeof r.mergeEntryRet.entryId - 1);
      return true;
    case kQzBulkSet:
      if (SetStored(store, SchemaOf(u.setEntry.schema), IdOf(u.setEntry.entryId), u.setEntry.fieldList)) return true;
      AddStatus(&r.setEntryRet.status, 2, kNoSuchEntry, "Entry does not exist in database");
      return false;
    case kQzBulkDelete:
      if (DeleteStored(store, SchemaOf(u.deleteEntry.schema), IdOf(u.deleteEntry.entryId))) return true;
      AddStatus(&r.deleteEntryRet.status, 2, kNoSuchEntry, "Entry does not exist in database");
      return false;
    default:
      return false;
  }
}

/* A created or merged id handed back for an operation that was undone
 * would name an entry that does not exist: cleared. */
void ForgetIds(QzBulkEntryReturn12 *results, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) {
    auto &r = results[i].QzBulkEntryReturn12_u;
    if (results[i].entryCallType == kQzBulkCreate) std::memset(r.createEntryRet.entryId, 0, sizeof r.createEntryRet.entryId);
    if (results[i].entryCallType == kQzBulkMerge) std::memset(r.mergeEntryRet.entryId, 0, sizeof r.mergeEntryRet.entryId);
  }
}

bool ServeStoredBulk(EntryStore &store, Call &call) {
  if (call.version < 12) return false;
  auto *in = static_cast<QzBulkEntry12In *>(call.request);
  auto *out = static_cast<QzBulkEntry12Out *>(call.reply);
  const uint32_t n = in->args.QzBulkEntryArgList12_len;
  auto *results = static_cast<QzBulkEntryReturn12 *>(std::calloc(n + 1, sizeof(QzBulkEntryReturn12)));
  if (results == nullptr) return false;
  out->results.QzBulkEntryReturnList12_val = results;
  out->results.QzBulkEntryReturnList12_len = n;
  for (uint32_t i = 0; i < n; ++i) results[i].entryCallType = in->args.QzBulkEntryArgList12_val[i].entryCallType;
  for (uint32_t i = 0; i < n; ++i) {
    if (!IsXml(results[i].entryCallType)) continue;
    char text[160];
    std::snprintf(text, sizeof text,
                  "The stand-in does not run XML operations in a bulk transaction (operation %u); nothing of it "
                  "was done",
                  i + 1);
    AddStatus(&out->status, 2, kStandinBulkXml, text);
    AddInjectedStatus(call, &out->status);
    return true;
  }
  std::lock_guard<std::mutex> l(store.lock);
  const auto forms = store.forms;
  const unsigned long nextId = store.nextId;
  for (uint32_t i = 0; i < n; ++i) {
    if (RunOne(store, in->args.QzBulkEntryArgList12_val[i], &results[i])) continue;
    store.forms = forms;
    store.nextId = nextId;
    ForgetIds(results, n);
    char text[160];
    std::snprintf(text, sizeof text, "The bulk transaction was not kept: operation %u failed, nothing of it was done",
                  i + 1);
    AddStatus(&out->status, 2, kStandinBulkNotKept, text);
    break;
  }
  AddInjectedStatus(call, &out->status);
  return true;
}

}  // namespace

void ServeBulkCalls(StandIn &server, EntryStore &store) {
  server.Serve(Procedure("qzbulkentry"), [&store](Call &call) { return ServeStoredBulk(store, call); });
}

}  // namespace standin
