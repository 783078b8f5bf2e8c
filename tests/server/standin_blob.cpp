/*
 * The stand-in's attachment contents in chunks (procedure 80): an 8-byte
 * header (compressed flag and total data length, most significant byte
 * first) in the first reply, then the data cut into replies of a set size.
 */
#include <cstdlib>
#include <cstring>

#include "standin_procedures.h"
#include "stubs/clntcall/clnt_call.h"
#include "standin.h"
#include "standin_reads.h"

namespace standin {

namespace {

void PutBigEndian32(std::string *out, uint32_t v) {
  out->push_back(static_cast<char>(v >> 24));
  out->push_back(static_cast<char>(v >> 16));
  out->push_back(static_cast<char>(v >> 8));
  out->push_back(static_cast<char>(v));
}

}  // namespace

void ServeBlobCalls(StandIn &server, ReadServing &serving) {
  server.Serve(Procedure("qzgetentryblob"), [&serving](Call &call) {
    if (call.version < 12) return false;
    auto *in = static_cast<QzGetEntryBLOB12In *>(call.request);
    auto *out = static_cast<QzStatusBuffer12Out *>(call.reply);
    std::lock_guard<std::mutex> l(serving.lock);
    serving.requestIds.push_back(in->control.requestId);
    serving.maxResponses.push_back(in->control.maxResponse);
    if (in->control.requestId == 0) {
      serving.replies = 0;
      serving.at = 0;
    }
    ++serving.replies;
    std::string bytes;
    if (serving.replies == 1) {
      PutBigEndian32(&bytes, serving.blobCompressed ? 1 : 0);
      PutBigEndian32(&bytes, static_cast<uint32_t>(static_cast<int64_t>(serving.blob.size()) + serving.blobLengthDelta));
    }
    size_t left = serving.blob.size() - serving.at;
    size_t n = serving.blobChunk == 0 ? left : std::min(serving.blobChunk, left);
    bytes.append(serving.blob, serving.at, n);
    serving.at += n;
    if (serving.blobEmptyReply == serving.replies) bytes.clear();
    if (!bytes.empty()) {
      out->outputBuf_val = static_cast<char *>(std::malloc(bytes.size()));
      std::memcpy(out->outputBuf_val, bytes.data(), bytes.size());
      out->outputBuf_len = static_cast<uint32_t>(bytes.size());
    }
    out->control.requestId = 800;
    out->control.done = serving.at == serving.blob.size() && !serving.blobNeverDone ? 1 : 0;
    if (serving.blobErrorInReply == serving.replies) AddStatus(&out->status, 2, 9999, "injected");
    AddInjectedStatus(call, &out->status);
    return true;
  });
}

}  // namespace standin
