/*
 * The cost of the version-11 boundary on a search reply: V11ToV12 of a
 * get-list-entry reply with 10 and with 10,000 entries (the entry list is
 * shared, so the cost per call stays that of the control record whatever
 * the count), beside libtirpc encoding the same entries (what any handling
 * of the list itself costs per entry). And the allocations of one warm call
 * through the request step to version 11: only the control record's parts
 * are built anew for a call whose body did not change.
 *
 * libtirpc and the kit share XDR names, so this file is compiled twice: with
 * QZ_BENCH_TIRPC_SIDE it is the libtirpc half.
 */
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace convbench {

/* One entry of a search reply in a layout both sides fill: a 15-character
 * entry id and a short description. */
struct PlainEntry {
  char id[16];
  char *desc;
};
/* libtirpc's encoded size of `count` entries (0 on failure). */
uint32_t TirpcEncode(const PlainEntry *entries, uint32_t count, char *buf, uint32_t room);

}  // namespace convbench

#if defined(QZ_BENCH_TIRPC_SIDE)

#include <rpc/rpc.h>

namespace convbench {
namespace {

bool_t EntryProc(XDR *x, PlainEntry *e) {
  char *id = e->id;
  uint32_t one = 1;
  return xdr_u_int(x, &one) && xdr_opaque(x, id, 16) && xdr_wrapstring(x, &e->desc);
}

}  // namespace

uint32_t TirpcEncode(const PlainEntry *entries, uint32_t count, char *buf, uint32_t room) {
  XDR x;
  xdrmem_create(&x, buf, room, XDR_ENCODE);
  auto *list = const_cast<PlainEntry *>(entries);
  bool_t ok = xdr_array(&x, reinterpret_cast<char **>(&list), &count, ~0u, sizeof(PlainEntry),
                        reinterpret_cast<xdrproc_t>(EntryProc));
  uint32_t used = ok ? xdr_getpos(&x) : 0;
  xdr_destroy(&x);
  return used;
}

}  // namespace convbench

#else

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "apisrv/apisrv.h"
#include "base/qz_alloc.h"
#include "mapping/mapping.h"
#include "wire/wire_records.h"
#include "wire/wire_test_util.h"

namespace {

/* A version-11 search reply of `n` entries with a filled control record. */
struct Reply11 {
  QzGetListEntry11Out out = {};
  std::vector<QzEntryListStruct8> entries;
  std::vector<QzEntryIdType> ids;
  std::vector<std::string> descs;
  explicit Reply11(uint32_t n) : entries(n), ids(n), descs(n) {
    std::strcpy(out.control.user, "Demo");
    std::strcpy(out.control.password, "scrambled-form");
    out.control.cacheId = 42;
    for (uint32_t i = 0; i < n; ++i) {
      std::snprintf(ids[i], sizeof ids[i], "%015u", i);
      descs[i] = "entry number " + std::to_string(i);
      entries[i].entryId = QzEntryIdList{1, &ids[i]};
      entries[i].shortDesc = const_cast<char *>(descs[i].c_str());
    }
    out.entryList = QzEntryListList8{n, entries.data()};
    out.numMatches = n;
  }
};

void BM_V11ToV12GetListEntryOut(benchmark::State &state) {
  wiretest::TestSession ts;
  Reply11 reply(static_cast<uint32_t>(state.range(0)));
  QzGetListEntry12Out up;
  for (auto _ : state) {
    std::memset(&up, 0, sizeof up);
    uint32_t rc = V11ToV12QzGetListEntryOut(&reply.out, &up);
    benchmark::DoNotOptimize(rc);
    qz::apisrv::Release(qz::wire::Proc(xdr_QzControlStruct12), &up.control, sizeof up.control);
  }
  state.counters["entries"] = static_cast<double>(state.range(0));
  state.counters["ns_per_entry"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_V11ToV12GetListEntryOut)->Arg(10)->Arg(10000);

void BM_TirpcEncodeSameEntries(benchmark::State &state) {
  const uint32_t n = static_cast<uint32_t>(state.range(0));
  std::vector<convbench::PlainEntry> entries(n);
  std::vector<std::string> descs(n);
  for (uint32_t i = 0; i < n; ++i) {
    std::snprintf(entries[i].id, sizeof entries[i].id, "%015u", i);
    descs[i] = "entry number " + std::to_string(i);
    entries[i].desc = const_cast<char *>(descs[i].c_str());
  }
  std::vector<char> buf(64 + static_cast<size_t>(n) * 64);
  for (auto _ : state) {
    uint32_t used = convbench::TirpcEncode(entries.data(), n, buf.data(), static_cast<uint32_t>(buf.size()));
    if (used == 0) state.SkipWithError("libtirpc encode failed");
    benchmark::DoNotOptimize(used);
  }
  state.counters["entries"] = static_cast<double>(n);
  state.counters["ns_per_entry"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(n),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TirpcEncodeSameEntries)->Arg(10)->Arg(10000);

/* One warm call of a get-entry request through the step to version 11:
 * the allocations are those of the control record's parts alone. */
void BM_WarmRequestStepAllocations(benchmark::State &state) {
  wiretest::TestSession ts;
  QzGetEntry12In request = {};
  request.control.user = const_cast<char *>("Demo");
  request.control.password = const_cast<char *>("pw");
  request.control.localeInfo.locale = const_cast<char *>("en_US");
  request.schema = const_cast<char *>("Demo Form");
  QzStubFn stub = qzgetentry_12;
  QZMapArgumentToVersion11(&stub, &request); /* the buffer is made once */
  long allocations = 0, calls = 0;
  for (auto _ : state) {
    stub = qzgetentry_12;
    const long before = qz::AllocCallCount();
    benchmark::DoNotOptimize(QZMapArgumentToVersion11(&stub, &request));
    allocations += qz::AllocCallCount() - before;
    ++calls;
  }
  QzGetEntry11Out reply = {};
  stub = qzgetentry_11;
  QZMapResponseFromVersion11(&stub, &reply); /* releases the request's parts */
  state.counters["allocs_per_call"] = calls > 0 ? static_cast<double>(allocations) / calls : 0;
}
BENCHMARK(BM_WarmRequestStepAllocations);

}  // namespace

#endif
