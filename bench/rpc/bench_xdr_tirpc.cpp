/*
 * Encode and decode speed of the runtime's memory stream beside libtirpc's
 * xdrmem on the same record: 125 items of eight fields each (int, unsigned
 * int, hyper, double, string, counted opaque, optional int, and a union of an
 * int and a string arm), 1,000 elements in all, sent as one counted array.
 * Each benchmark reports MB/s of encoded bytes and records/s; decoding
 * includes releasing the decoded record (free mode), as a caller must.
 *
 * The two libraries' XDR names overlap, so this file is compiled twice: with
 * QZ_BENCH_TIRPC_SIDE it is the libtirpc half (built as its own library with
 * libtirpc's headers), without it the benchmarks and the runtime's half. Both
 * halves share the plain record layout below.
 */
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace xdrbench {

// One item of the record, in a layout both libraries' codecs can fill.
struct PlainItem {
  int32_t i;
  uint32_t u;
  int64_t h;
  double d;
  char *s;
  uint32_t olen;
  char *oval;
  int32_t *opt;   // optional: null or one int
  int32_t disc;   // union arm: 1 = int, 2 = string
  union {
    int32_t ival;
    char *sval;
  } arm;
};

struct PlainRecord {
  uint32_t count;
  PlainItem *items;
};

// libtirpc half: encoded size (0 on failure), and a decode followed by free
// mode (false on failure).
uint32_t TirpcEncode(PlainRecord *rec, char *buf, uint32_t room);
bool TirpcDecodeAndFree(char *buf, uint32_t len);

}  // namespace xdrbench

#if defined(QZ_BENCH_TIRPC_SIDE)

#include <rpc/rpc.h>

namespace xdrbench {
namespace {

bool_t OptInt(XDR *x, int *v) { return xdr_int(x, v); }

const struct xdr_discrim kArms[] = {
    {1, reinterpret_cast<xdrproc_t>(xdr_int)},
    {2, reinterpret_cast<xdrproc_t>(xdr_wrapstring)},
    {0, nullptr},
};

bool_t ItemProc(XDR *x, PlainItem *it) {
  return xdr_int(x, &it->i) && xdr_u_int(x, &it->u) &&
         xdr_hyper(x, reinterpret_cast<quad_t *>(&it->h)) && xdr_double(x, &it->d) &&
         xdr_wrapstring(x, &it->s) && xdr_bytes(x, &it->oval, &it->olen, ~0u) &&
         xdr_pointer(x, reinterpret_cast<char **>(&it->opt), sizeof(int32_t),
                     reinterpret_cast<xdrproc_t>(OptInt)) &&
         xdr_union(x, &it->disc, reinterpret_cast<char *>(&it->arm), kArms, nullptr);
}

bool_t RecordProc(XDR *x, PlainRecord *r) {
  return xdr_array(x, reinterpret_cast<char **>(&r->items), &r->count, ~0u, sizeof(PlainItem),
                   reinterpret_cast<xdrproc_t>(ItemProc));
}

}  // namespace

uint32_t TirpcEncode(PlainRecord *rec, char *buf, uint32_t room) {
  XDR x;
  xdrmem_create(&x, buf, room, XDR_ENCODE);
  bool ok = RecordProc(&x, rec);
  uint32_t pos = xdr_getpos(&x);
  xdr_destroy(&x);
  return ok ? pos : 0;
}

bool TirpcDecodeAndFree(char *buf, uint32_t len) {
  XDR x;
  xdrmem_create(&x, buf, len, XDR_DECODE);
  PlainRecord out = {0, nullptr};
  bool ok = RecordProc(&x, &out);
  xdr_destroy(&x);
  xdr_free(reinterpret_cast<xdrproc_t>(RecordProc), reinterpret_cast<char *>(&out));
  return ok;
}

}  // namespace xdrbench

#else  // the benchmarks and the runtime's half

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "rpc/rpc_state.h"
#include "rpc/xdr/xdr.h"

using qz::rpc::XdrGetPos;

namespace xdrbench {
namespace {

XdrBool IntProc(XdrStream *x, void *p) { return qz_xdr_int(x, static_cast<int32_t *>(p)); }
XdrBool StringProc(XdrStream *x, void *p) { return xdr_wrapstring(x, static_cast<char **>(p)); }

const XdrDiscrim kArms[] = {{1, IntProc}, {2, StringProc}, {0, nullptr}};

XdrBool ItemProc(XdrStream *x, void *p) {
  PlainItem *it = static_cast<PlainItem *>(p);
  return qz_xdr_int(x, &it->i) && qz_xdr_u_int(x, &it->u) && xdr_hyper(x, &it->h) &&
         qz_xdr_double(x, &it->d) && xdr_wrapstring(x, &it->s) &&
         qz_xdr_bytes(x, &it->oval, &it->olen, ~0u) &&
         qz_xdr_pointer(x, reinterpret_cast<char **>(&it->opt), sizeof(int32_t), IntProc) &&
         xdr_union(x, &it->disc, reinterpret_cast<char *>(&it->arm), kArms, nullptr);
}

XdrBool RecordProc(XdrStream *x, void *p) {
  PlainRecord *r = static_cast<PlainRecord *>(p);
  return qz_xdr_array(x, reinterpret_cast<char **>(&r->items), &r->count, ~0u, sizeof(PlainItem),
                      ItemProc);
}

// The record and the storage behind its pointers; the same every run.
struct Sample {
  static constexpr uint32_t kItems = 125;  // 8 fields each: 1,000 elements
  std::vector<std::string> strings;
  std::vector<std::vector<char>> blobs;
  std::vector<int32_t> opts;
  std::vector<PlainItem> items;
  PlainRecord rec;
  Sample() : strings(kItems * 2), blobs(kItems), opts(kItems), items(kItems) {
    for (uint32_t k = 0; k < kItems; ++k) {
      strings[k] = "field value " + std::to_string(k * 7919u);
      strings[kItems + k] = "arm " + std::to_string(k);
      blobs[k].assign(12 + k % 9, static_cast<char>('a' + k % 26));
      opts[k] = static_cast<int32_t>(k * 3);
      PlainItem &it = items[k];
      it.i = static_cast<int32_t>(k) - 60;
      it.u = k * 2654435761u;
      it.h = static_cast<int64_t>(k) * -123456789012345ll;
      it.d = k * 3.25 - 17.5;
      it.s = &strings[k][0];
      it.olen = static_cast<uint32_t>(blobs[k].size());
      it.oval = blobs[k].data();
      it.opt = k % 2 == 0 ? &opts[k] : nullptr;
      it.disc = k % 2 == 0 ? 1 : 2;
      if (it.disc == 1) {
        it.arm.ival = static_cast<int32_t>(k * 11);
      } else {
        it.arm.sval = &strings[kItems + k][0];
      }
    }
    rec = {kItems, items.data()};
  }
};

constexpr uint32_t kRoom = 64 * 1024;

struct Context {
  RPCState *ctx = slrpc_init_override(nullptr, 16, my_alloc, my_free, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr, nullptr);
  ~Context() { slrpc_quit(ctx); }
};

uint32_t OurEncode(RPCState *ctx, PlainRecord *rec, char *buf, uint32_t room) {
  XdrStream x;
  slxdrmem_create(ctx, &x, buf, room, XDR_ENCODE);
  return RecordProc(&x, rec) ? XdrGetPos(&x) : 0;
}

bool OurDecodeAndFree(RPCState *ctx, char *buf, uint32_t len) {
  XdrStream x;
  slxdrmem_create(ctx, &x, buf, len, XDR_DECODE);
  PlainRecord out = {0, nullptr};
  XdrBool ok = RecordProc(&x, &out);
  slxdr_free(ctx, RecordProc, &out);
  return ok != 0;
}

// Both libraries must produce the same bytes, or the comparison is void.
bool SameEncoding(RPCState *ctx, Sample &s, uint32_t *size) {
  std::vector<char> a(kRoom), b(kRoom);
  uint32_t na = OurEncode(ctx, &s.rec, a.data(), kRoom);
  uint32_t nb = TirpcEncode(&s.rec, b.data(), kRoom);
  *size = na;
  return na != 0 && na == nb && std::memcmp(a.data(), b.data(), na) == 0 &&
         OurDecodeAndFree(ctx, b.data(), nb) && TirpcDecodeAndFree(a.data(), na);
}

void Finish(benchmark::State &state, uint32_t size) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.counters["record_bytes"] = size;
}

// Runs `op(ctx, sample, buf, size)` once per iteration, after checking that
// both libraries agree; `buf` (kRoom bytes) holds the record's encoding.
template <class Op>
void Run(benchmark::State &state, Op op) {
  Context c;
  Sample s;
  uint32_t size = 0;
  if (!SameEncoding(c.ctx, s, &size)) return state.SkipWithError("encodings differ");
  std::vector<char> buf(kRoom);
  OurEncode(c.ctx, &s.rec, buf.data(), kRoom);
  for (auto _ : state) op(c.ctx, s, buf.data(), size);
  Finish(state, size);
}

void BM_Encode_Ours(benchmark::State &state) {
  Run(state, [](RPCState *ctx, Sample &s, char *buf, uint32_t) {
    benchmark::DoNotOptimize(OurEncode(ctx, &s.rec, buf, kRoom));
    benchmark::ClobberMemory();
  });
}
BENCHMARK(BM_Encode_Ours);

void BM_Encode_Tirpc(benchmark::State &state) {
  Run(state, [](RPCState *, Sample &s, char *buf, uint32_t) {
    benchmark::DoNotOptimize(TirpcEncode(&s.rec, buf, kRoom));
    benchmark::ClobberMemory();
  });
}
BENCHMARK(BM_Encode_Tirpc);

void BM_DecodeFree_Ours(benchmark::State &state) {
  Run(state, [](RPCState *ctx, Sample &, char *buf, uint32_t size) {
    benchmark::DoNotOptimize(OurDecodeAndFree(ctx, buf, size));
  });
}
BENCHMARK(BM_DecodeFree_Ours);

void BM_DecodeFree_Tirpc(benchmark::State &state) {
  Run(state, [](RPCState *, Sample &, char *buf, uint32_t size) {
    benchmark::DoNotOptimize(TirpcDecodeAndFree(buf, size));
  });
}
BENCHMARK(BM_DecodeFree_Tirpc);

}  // namespace
}  // namespace xdrbench

#endif
