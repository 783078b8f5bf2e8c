/*
 * Support-file procedures of the stand-in (standin_supportfiles.h). A file
 * is kept in the definition store as a small record: its timestamp and
 * its bytes.
 */
#include "standin_supportfiles.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "standin_procedures.h"
#include "stubs/clntcall/clnt_call.h"
#include "standin.h"
#include "standin_defs.h"

namespace standin {

namespace {

// The name under which the definition store keeps these records, apart from other kinds of
// definition.
constexpr const char *kFamily = "supportfile";

// The stored form of a file. bytes is owned after a Get and freed by FreeRecord, but only borrowed
// when an upload is put.
struct StoredFile {
  int32_t timestamp;
  uint32_t length;
  char *bytes;
};

// One function encodes, decodes and frees, as usual with XDR, so the order of the members here is
// the layout of the stored record.
XdrBool xdr_StoredFile(XdrStream *xdrs, StoredFile *f) {
  return qz_xdr_int(xdrs, &f->timestamp) && qz_xdr_bytes(xdrs, &f->bytes, &f->length, UINT32_MAX);
}

std::string Text(const char *s) { return s != nullptr ? s : ""; }

/* The pending transfer of a request: a new one (id given out) when its
 * request id is 0, else the one it echoes (null when unknown). */
SupportFileServing::Pending *Find(SupportFileServing &serving, int32_t requestId, int32_t *id) {
  // Runs under serving.lock, which both callers take first. Ids count up from 900, so the first
  // transfer gets 900 and the next 901, uploads and downloads alike.
  if (requestId == 0) {
    *id = serving.nextRequestId++;
    // Indexing creates the empty transfer. A map keeps its elements in place, so the pointer stays
    // good until that id is erased.
    return &serving.pending[*id];
  }
  *id = requestId;
  auto it = serving.pending.find(requestId);
  return it == serving.pending.end() ? nullptr : &it->second;
}

}  // namespace

// Type 3, name "a", id2 0 and file id 7 give "3/a/0/7". The file id stands last so that the list
// procedure can find all files sharing the first three parts.
std::string SupportFileKey(uint32_t fileType, const std::string &name, uint32_t id2, uint32_t fileId) {
  return std::to_string(fileType) + "/" + name + "/" + std::to_string(id2) + "/" + std::to_string(fileId);
}

// Leaves *bytes alone when the file isn't there.
bool StoredSupportFile(StandIn &server, const std::string &key, std::string *bytes) {
  StoredFile f = {};
  if (!server.Definitions().Get(kFamily, key, xdr_StoredFile, &f)) return false;
  // Assigned by length, so zero bytes inside the file are kept.
  bytes->assign(f.bytes != nullptr ? f.bytes : "", f.length);
  FreeRecord(xdr_StoredFile, &f);
  return true;
}

// The get and set handlers keep a reference to serving, which has to live as long as they can be
// called.
void ServeSupportFileCalls(StandIn &server, SupportFileServing &serving) {
  server.Serve(Procedure("qzgetsupportfile"), [&serving](Call &call) {
    if (call.version < 12) return false;
    auto *in = static_cast<QzGetSupportFile12In *>(call.request);
    auto *out = static_cast<QzGetSupportFile12Out *>(call.reply);
    std::lock_guard<std::mutex> l(serving.lock);
    // Noted before any check, so requests that end in an error are recorded too.
    serving.masks.push_back(in->mask);
    serving.maxResponses.push_back(in->control.maxResponse);
    int32_t id = 0;
    SupportFileServing::Pending *p = Find(serving, in->control.requestId, &id);
    out->control.requestId = id;
    // Set ahead of the error returns below, so that a failed request also tells the client the
    // transfer is over.
    out->control.done = 1;
    if (p == nullptr) {
      AddStatus(&out->status, 2, 9998, "unknown request id");
      return true;
    }
    // Only the first request reads the store. Later ones are served from the copy in the transfer,
    // so a file replaced meanwhile doesn't mix with the old bytes.
    if (in->control.requestId == 0) {
      StoredFile f = {};
      p->key = SupportFileKey(in->fileType, Text(in->name), in->id2, in->fileId);
      if (!call.server->Definitions().Get(kFamily, p->key, xdr_StoredFile, &f)) {
        // The transfer was made by Find a moment ago; without this an id would stay pending for a
        // file that isn't there. p is not to be used after it.
        serving.pending.erase(id);
        AddStatus(&out->status, 2, 9920, "no such support file");
        return true;
      }
      p->bytes.assign(f.bytes != nullptr ? f.bytes : "", f.length);
      p->timestamp = f.timestamp;
      FreeRecord(xdr_StoredFile, &f);
    }
    out->timestamp = p->timestamp;
    size_t room = serving.chunk != 0 ? serving.chunk : in->control.maxResponse;
    // For 10 bytes and a chunk of 4 the replies carry 4, 4 and 2 bytes, the third with done set. A
    // mask of 0 asks for no bytes and gets the timestamp alone.
    size_t n = in->mask != 0 ? std::min(room, p->bytes.size() - p->at) : 0;
    if (n != 0) {
      out->outputBuf_val = static_cast<char *>(std::malloc(n));
      std::memcpy(out->outputBuf_val, p->bytes.data() + p->at, n);
      out->outputBuf_len = static_cast<uint32_t>(n);
      p->at += n;
    }
    // An empty file is done in its first reply, as at and the size are both 0.
    const bool last = in->mask == 0 || p->at == p->bytes.size();
    out->control.done = last ? 1 : 0;
    if (last) serving.pending.erase(id);
    AddInjectedStatus(call, &out->status);
    return true;
  });

  server.Serve(Procedure("qzsetsupportfile"), [&serving](Call &call) {
    if (call.version < 12) return false;
    auto *in = static_cast<QzSetCreateSupportFile12In *>(call.request);
    auto *out = static_cast<QzStatusOnly12Out *>(call.reply);
    std::lock_guard<std::mutex> l(serving.lock);
    serving.pieces.push_back({in->importBuf_len, in->control.done, in->control.requestId});
    int32_t id = 0;
    SupportFileServing::Pending *p = Find(serving, in->control.requestId, &id);
    out->control.requestId = id;
    if (p == nullptr) {
      AddStatus(&out->status, 2, 9998, "unknown request id");
      return true;
    }
    // The first piece fixes the key; names and ids in later pieces are not read.
    if (in->control.requestId == 0) p->key = SupportFileKey(in->fileType, Text(in->name), in->id2, in->fileId);
    p->bytes.append(in->importBuf_val != nullptr ? in->importBuf_val : "", in->importBuf_len);
    if (in->control.done != 0) {
      // The record borrows the transfer's buffer, so the erase has to come after Put. The
      // timestamp is the time the last piece arrived.
      StoredFile f = {static_cast<int32_t>(std::time(nullptr)), static_cast<uint32_t>(p->bytes.size()),
                      const_cast<char *>(p->bytes.data())};
      call.server->Definitions().Put(kFamily, p->key, xdr_StoredFile, f);
      serving.pending.erase(id);
    }
    AddInjectedStatus(call, &out->status);
    return true;
  });

  server.Serve(Procedure("qzdeletesupportfile"), [](Call &call) {
    if (call.version < 12) return false;
    auto *in = static_cast<QzDeleteSupportFile12In *>(call.request);
    auto *out = static_cast<QzStatusOnly12Out *>(call.reply);
    if (!call.server->Definitions().Remove(kFamily, SupportFileKey(in->fileType, Text(in->name), in->id2,
                                                                   in->fileId))) {
      AddStatus(&out->status, 2, 9920, "no such support file");
    }
    AddInjectedStatus(call, &out->status);
    return true;
  });

  server.Serve(Procedure("qzgetlistsupportfile"), [](Call &call) {
    if (call.version < 12) return false;
    auto *in = static_cast<QzGetListSupportFile12In *>(call.request);
    auto *out = static_cast<QzGetListId12Out *>(call.reply);
    // The closing slash keeps id2 1 from also matching the keys of id2 12.
    const std::string prefix = std::to_string(in->fileType) + "/" + Text(in->name) + "/" +
                               std::to_string(in->id2) + "/";
    std::vector<uint32_t> ids;
    for (const std::string &key : call.server->Definitions().Keys(kFamily, prefix)) {
      StoredFile f = {};
      // A file removed between the listing of the keys and this read is passed over.
      if (!call.server->Definitions().Get(kFamily, key, xdr_StoredFile, &f)) continue;
      // A file stamped exactly at changedSince is listed too. What follows the prefix in the key
      // is the file id.
      if (f.timestamp >= in->changedSince) ids.push_back(static_cast<uint32_t>(std::stoul(key.substr(prefix.size()))));
      FreeRecord(xdr_StoredFile, &f);
    }
    // One element more than needed, so that an empty list doesn't ask for zero bytes.
    out->idList.QzInternalIdList_val = static_cast<QzInternalId *>(std::calloc(ids.size() + 1, sizeof(QzInternalId)));
    for (uint32_t id : ids) out->idList.QzInternalIdList_val[out->idList.QzInternalIdList_len++] = id;
    AddInjectedStatus(call, &out->status);
    return true;
  });
}

}  // namespace standin
