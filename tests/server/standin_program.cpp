/*
 * The stand-in program's further procedures (standin_program.h).
 */
#include "standin_program.h"

#include <cstdlib>
#include <cstring>

#include "standin.h"
#include "standin_procedures.h"
#include "standin_store.h"
#include "stubs/clntcall/clnt_call.h"
#include "wire/wire_value.h"

namespace standin {

namespace {

constexpr int32_t kNoSuchEntry = 302;
constexpr int32_t kNoAttachment = 9999;

void PutBigEndian32(std::string *out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<char>(v >> shift));
}

/* The bytes an attachment value holds in its buffer, and whether they are
 * compressed (their size differs from the original size). */
bool AttachmentBytes(const QzValueStruct &v, std::string *bytes, bool *compressed) {
  if (v.dataType != 11 || v.QzValueStruct_u.attachVal == nullptr) return false;
  int32_t orig = 0, comp = 0;
  /* A decoded attachment is the API's record in memory, whatever layout
   * it travelled in. */
  const QzAttachStruct8 *a = v.QzValueStruct_u.attachVal8;
  if (a->loc.locType != 2) return false;
  bytes->assign(a->loc.QzLocStruct8_u.buf.buffer_val != nullptr ? a->loc.QzLocStruct8_u.buf.buffer_val : "",
                a->loc.QzLocStruct8_u.buf.buffer_len);
  orig = a->origSize;
  comp = a->compSize;
  *compressed = comp != 0 && comp != orig;
  return true;
}

/* Procedure 80 over the store: the attachment of the entry's field in one
 * reply, after the 8-byte header (compressed flag, data length). */
bool ServeStoredBlob(EntryStore &store, Call &call) {
  if (call.version < 12) return false;
  auto *in = static_cast<QzGetEntryBLOB12In *>(call.request);
  auto *out = static_cast<QzStatusBuffer12Out *>(call.reply);
  out->control.done = 1;
  std::vector<char> encoded;
  {
    std::lock_guard<std::mutex> l(store.lock);
    auto &form = store.forms[in->schema != nullptr ? in->schema : ""];
    const std::string id = in->entryId.QzEntryIdList_len > 0
                               ? std::string(in->entryId.QzEntryIdList_val[0],
                                             strnlen(in->entryId.QzEntryIdList_val[0], 16))
                               : std::string();
    auto it = form.find(id);
    if (it == form.end()) {
      AddStatus(&out->status, 2, kNoSuchEntry, "Entry does not exist in database");
      return true;
    }
    encoded = it->second;
  }
  QzFieldValueList values = {};
  XdrStream x;
  slxdrmem_create(nullptr, &x, encoded.data(), static_cast<uint32_t>(encoded.size()), XDR_DECODE);
  std::string data;
  bool compressed = false, found = false;
  if (xdr_QzFieldValueList(&x, &values)) {
    for (uint32_t i = 0; i < values.QzFieldValueList_len && !found; ++i) {
      const QzFieldValueStruct &f = values.QzFieldValueList_val[i];
      found = f.fieldId == in->id && AttachmentBytes(f.value, &data, &compressed);
    }
  }
  slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzFieldValueList), &values);
  if (!found) {
    AddStatus(&out->status, 2, kNoAttachment, "The field holds no attachment");
    return true;
  }
  std::string bytes;
  PutBigEndian32(&bytes, compressed ? 1 : 0);
  PutBigEndian32(&bytes, static_cast<uint32_t>(data.size()));
  bytes += data;
  out->outputBuf_val = static_cast<char *>(std::malloc(bytes.size()));
  if (out->outputBuf_val == nullptr) return false;
  std::memcpy(out->outputBuf_val, bytes.data(), bytes.size());
  out->outputBuf_len = static_cast<uint32_t>(bytes.size());
  AddInjectedStatus(call, &out->status);
  return true;
}

}  // namespace

void ServeProgramCalls(StandIn &server, ProgramServing &serving) {
  ServeAlertCalls(server, serving.alerts);
  /* The alert family answers creates as alerts; the program keeps entries. */
  ServeEntryCalls(server, server.Entries());
  serving.reads.blockExtraMatches = 0;
  ServeBlockCalls(server, server.Entries(), serving.reads);
  ServeServiceCalls(server, serving.reads);
  server.Serve(Procedure("qzgetentryblob"), [&server](Call &call) { return ServeStoredBlob(server.Entries(), call); });
  server.Serve(Procedure("qzvalidateformcache"), [](Call &call) {
    if (call.version < 12) return false;
    auto *out = static_cast<QzValidateFormCache12Out *>(call.reply);
    AddInjectedStatus(call, &out->status);
    return true;
  });
}

}  // namespace standin
