/*
 * Throughput of the XDR layer: a small wire-like record through the memory
 * stream (encode, decode and free), its encoded size, and a 64 KiB record
 * through the record-marking stream.
 */
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "rpc/rpc_state.h"
#include "rpc/xdr/xdr.h"
#include "rpc/xdr/xdr_rec.h"

using qz::rpc::XdrDestroy;

namespace {

// Runs one XDR procedure, RecordProc, through encoding, decoding, freeing and sizing, then a bulk
// byte array through a record stream. Fixture supplies the RPC context and a sample Record whose
// pointers borrow the fixture's storage. A decoded Record instead owns what the decoder allocated,
// so only that one goes to slxdr_free. The stream benchmark uses just the context and passes its
// bytes through Loop, an in-memory pipe.
struct Record {
  int32_t id;
  char *name;
  char *blob;
  uint32_t blobLen;
  int32_t *values;
  uint32_t nvalues;
};

XdrBool IntProc(XdrStream *x, void *p) { return qz_xdr_int(x, static_cast<int32_t *>(p)); }

// The stream's mode selects the direction, so one procedure serves every use. The chain stops at
// the first field that fails, and ~0u sets no length limit of its own.
XdrBool RecordProc(XdrStream *x, void *p) {
  Record *r = static_cast<Record *>(p);
  return qz_xdr_int(x, &r->id) && xdr_wrapstring(x, &r->name) &&
         qz_xdr_bytes(x, &r->blob, &r->blobLen, ~0u) &&
         qz_xdr_array(x, reinterpret_cast<char **>(&r->values), &r->nvalues, ~0u, 4, IntProc);
}

// rec points into the members above it, so a copied Fixture would still refer to the original's
// storage.
struct Fixture {
  RPCState *ctx;
  std::string name = "a field name of moderate length";
  std::vector<char> blob = std::vector<char>(300, 'b');
  std::vector<int32_t> values = std::vector<int32_t>(50, 7);
  Record rec;
  Fixture() {
    ctx = slrpc_init(nullptr, my_alloc, my_free, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr);
    rec = {42, &name[0], blob.data(), static_cast<uint32_t>(blob.size()), values.data(),
           static_cast<uint32_t>(values.size())};
  }
  ~Fixture() { slrpc_quit(ctx); }
};

void BM_MemEncodeDecode(benchmark::State &state) {
  Fixture f;
  std::vector<char> buf(4096);
  for (auto _ : state) {
    XdrStream x;
    slxdrmem_create(f.ctx, &x, buf.data(), 4096, XDR_ENCODE);
    RecordProc(&x, &f.rec);
    // Null pointers make the decoder allocate the name, blob and values that slxdr_free releases
    // below.
    Record out{};
    slxdrmem_create(f.ctx, &x, buf.data(), 4096, XDR_DECODE);
    benchmark::DoNotOptimize(RecordProc(&x, &out));
    slxdr_free(f.ctx, RecordProc, &out);
  }
}
BENCHMARK(BM_MemEncodeDecode);

void BM_Sizeof(benchmark::State &state) {
  Fixture f;
  // The result is 4 + (4 + 32) + (4 + 300) + (4 + 200) = 548 bytes; the 31-character name is
  // padded to a multiple of four.
  for (auto _ : state) benchmark::DoNotOptimize(slxdr_sizeof(f.ctx, RecordProc, &f.rec));
}
BENCHMARK(BM_Sizeof);

struct Loop {
  std::vector<char> data;
  size_t pos = 0;
  static int Write(void *h, char *b, int n) {
    static_cast<Loop *>(h)->data.insert(static_cast<Loop *>(h)->data.end(), b, b + n);
    return n;
  }
  static int Read(void *h, char *b, int n) {
    Loop *l = static_cast<Loop *>(h);
    size_t left = l->data.size() - l->pos;
    // Running dry is reported as a failure, since no more data can arrive while the single thread
    // is reading.
    if (left == 0) return -1;
    size_t k = left < static_cast<size_t>(n) ? left : static_cast<size_t>(n);
    std::memcpy(b, l->data.data() + l->pos, k);
    l->pos += k;
    return static_cast<int>(k);
  }
};

void BM_RecordStream64K(benchmark::State &state) {
  Fixture f;
  std::vector<char> payload(65536, 'p');
  for (auto _ : state) {
    Loop loop;
    XdrStream x;
    slxdrrec_create(f.ctx, &x, 8800, 8800, &loop, Loop::Read, Loop::Write);
    x.op = XDR_ENCODE;
    char *p = payload.data();
    uint32_t n = static_cast<uint32_t>(payload.size());
    qz_xdr_bytes(&x, &p, &n, ~0u);
    // Passing 1 sends the record's last fragment at once; otherwise Read could run out before the
    // record is complete.
    xdrrec_endofrecord(&x, 1);
    x.op = XDR_DECODE;
    char *got = nullptr;
    uint32_t gn = 0;
    // A record stream must be moved to the start of a record before anything is decoded from it.
    xdrrec_skiprecord(&x);
    benchmark::DoNotOptimize(qz_xdr_bytes(&x, &got, &gn, ~0u));
    free(got);
    XdrDestroy(&x);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 65536);
}
BENCHMARK(BM_RecordStream64K);

}  // namespace
