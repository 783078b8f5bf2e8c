// Session start and end throughput: one QZInitialization + QZTermination
// pair per iteration, on one thread and on 8 threads at once. The 8-thread
// figure shows whether the once-per-process set-up or any process-wide lock
// serialises sessions: items per second should grow with the threads.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "qzapi_session.h"
#include "qzapi_status.h"

namespace {

void BM_SessionStartAndEnd(benchmark::State &state) {
  if (state.thread_index() == 0) {
    for (const char *name : {"QZAPILOGGING", "QZRPC", "QZTCPPORT", "QZPROTOCOL",
                             "QZRPC_RESPONSE_SIZE", "QZAPITIMEOUTS"}) {
      unsetenv(name);
    }
  }
  QZControlStruct control{};
  QZStatusList status = {0, nullptr};
  for (auto _ : state) {
    if (QZInitialization(&control, &status) != 0) state.SkipWithError("start failed");
    QZTermination(&control, &status);
  }
  FreeQZStatusList(&status, 0);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SessionStartAndEnd)->Threads(1)->UseRealTime();
BENCHMARK(BM_SessionStartAndEnd)->Threads(8)->UseRealTime();

}  // namespace
