/*
 * QZGetListEntryWithFields of 10,000 entries (ids and two fields) through a
 * whole session against the loopback stand-in: the compressed serialized
 * text in one reply, and cut into 16 KiB replies (the chunk protocol with
 * the request id echoed).
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_session.h"
#include "qzapi_calls.h"
#include "qzapi_session.h"
#include "qzapi_status.h"
#include "stubs/clntcall/clnt_call.h"
#include "standin.h"
#include "standin_lists.h"
#include "standin_store.h"

namespace {

constexpr int kEntries = 10000;
constexpr const char *kForm = "Bench List";

/* The field values of one entry as the store keeps them (XDR encoded). */
std::vector<char> Encoded(int i) {
  std::string desc = "entry number " + std::to_string(i) + " of the benchmark list";
  QzFieldValueStruct values[2] = {};
  values[0].fieldId = 8;
  values[0].value.dataType = 4;
  values[0].value.QzValueStruct_u.charVal = const_cast<char *>(desc.c_str());
  values[1].fieldId = 7;
  values[1].value.dataType = 2;
  values[1].value.QzValueStruct_u.intVal = i;
  QzFieldValueList list = {2, values};
  // The size is worked out first, so the buffer handed to the memory stream has exactly the room
  // the encoding needs.
  uint32_t n = slxdr_sizeof(nullptr, reinterpret_cast<XdrProc>(xdr_QzFieldValueList), &list);
  std::vector<char> bytes(n);
  XdrStream x;
  slxdrmem_create(nullptr, &x, bytes.data(), n, XDR_ENCODE);
  // A failed encoding gives an empty vector rather than half an entry.
  if (!xdr_QzFieldValueList(&x, &list)) bytes.clear();
  return bytes;
}

struct Served {
  standin::EntryStore store;
  standin::ListServing serving;
  Served() {
    standin::StandIn *server = standin::ProcessStandIn(standin::BenchOptions());
    standin::ServeEntryCalls(*server, store);
    standin::ServeListCalls(*server, store, serving);
    char id[16];
    for (int i = 0; i < kEntries; ++i) {
      // Fifteen digits and the ending null fill the 16 bytes exactly: i = 0 gives 000000000000001.
      std::snprintf(id, sizeof id, "%015d", i + 1);
      store.forms[kForm][id] = Encoded(i);
    }
  }
};

Served &Setup() {
  // Being static, the store and the serving state outlive each run, which the handlers registered
  // with them need.
  static Served served;
  return served;
}

void ListWithFields10000(benchmark::State &state) {
  Served &served = Setup();
  {
    std::lock_guard<std::mutex> l(served.serving.lock);
    served.serving.chunk = static_cast<size_t>(state.range(0));
  }
  QZControlStruct control;
  if (!benchcalls::OpenBenchSession(standin::ProcessStandIn(standin::BenchOptions())->Port(),
                                    &control)) {
    state.SkipWithError("no session");
    return;
  }
  QZStatusList status = {};
  QZEntryListFieldStruct items[3] = {{1, 15, " "}, {8, 40, " "}, {7, 6, " "}};
  QZEntryListFieldList fields = {3, items};
  for (auto _ : state) {
    QZEntryListFieldValueList out = {};
    QZULong32 matches = 0;
    if (QZGetListEntryWithFields(&control, kForm, nullptr, &fields, nullptr, 0, 0, 0, &out, &matches,
                                 &status) != 0 ||
        out.numItems != kEntries) {
      state.SkipWithError("search failed");
      FreeQZEntryListFieldValueList(&out, 0);
      break;
    }
    benchmark::DoNotOptimize(out.numItems);
    FreeQZEntryListFieldValueList(&out, 0);
    FreeQZStatusList(&status, 0);
    // The trace and the lists below are emptied in each pass, so that records of earlier requests
    // do not pile up over a long run.
    standin::ProcessStandIn(standin::BenchOptions())->ClearTrace();
    std::lock_guard<std::mutex> l(served.serving.lock);
    served.serving.requestIds.clear();
    served.serving.masks.clear();
    served.serving.qualifiers.clear();
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
  QZTermination(&control, &status);
  FreeQZStatusList(&status, 0);
}
BENCHMARK(ListWithFields10000)->Arg(0)->Arg(16384)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
