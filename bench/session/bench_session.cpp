// Session start and end throughput: one QZInitialization + QZTermination
// pair per iteration, on one thread and on 8 threads at once. The 8-thread
// figure shows whether the once-per-process set-up or any process-wide lock
// serialises sessions: items per second should grow with the threads.
//
// Beside busy threads: 1,000 starts and ends of sessions of their own while
// 0 or 32 other threads call a local call in a loop on one shared session
// (QZSetImpersonatedUser with no user, or QZGetSessionConfiguration). A
// start or end waits for the calls in progress, never for the calls that
// begin after it: the mean and the worst start + end are printed for each
// load (mean_us, worst_us), and the end of the busy session itself while
// its threads still call (busy_end_us).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "qzapi_calls.h"
#include "qzapi_session.h"
#include "qzapi_status.h"

namespace {

void QuietEnvironment() {
  for (const char *name :
       {"QZAPILOGGING", "QZRPC", "QZTCPPORT", "QZPROTOCOL", "QZRPC_RESPONSE_SIZE", "QZAPITIMEOUTS"}) {
    unsetenv(name);
  }
}

void BM_SessionStartAndEnd(benchmark::State &state) {
  if (state.thread_index() == 0) QuietEnvironment();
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

enum BusyCall { kImpersonateNobody = 0, kGetConfiguration = 1 };

void CallOnce(QZControlStruct *control, int which) {
  QZStatusList status = {0, nullptr};
  if (which == kImpersonateNobody) {
    QZSetImpersonatedUser(control, nullptr, &status);
  } else {
    QZValueStruct value{};
    QZGetSessionConfiguration(control, QZ_SESS_TIMEOUT_NORMAL, &value, &status);
    FreeQZValueStruct(&value, 0);
  }
  FreeQZStatusList(&status, 0);
}

double MicrosSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

/* range(0): busy threads; range(1): the call they make. */
void BM_SessionStartAndEndBesideBusyThreads(benchmark::State &state) {
  QuietEnvironment();
  const int busyThreads = static_cast<int>(state.range(0));
  QZControlStruct busy{};
  QZStatusList status = {0, nullptr};
  if (QZInitialization(&busy, &status) != 0) {
    state.SkipWithError("start of the busy session failed");
    return;
  }
  std::atomic<bool> stop{false};
  std::atomic<int> running{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < busyThreads; ++t) {
    threads.emplace_back([&, copy = busy]() mutable {
      running.fetch_add(1);
      while (!stop.load(std::memory_order_relaxed)) CallOnce(&copy, static_cast<int>(state.range(1)));
    });
  }
  while (running.load() < busyThreads) std::this_thread::yield();

  QZControlStruct control{};
  double total = 0, worst = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (QZInitialization(&control, &status) != 0) state.SkipWithError("start failed");
    QZTermination(&control, &status);
    const double took = MicrosSince(start);
    total += took;
    worst = std::max(worst, took);
  }
  const auto endStart = std::chrono::steady_clock::now();
  QZTermination(&busy, &status);
  const double busyEnd = MicrosSince(endStart);
  stop = true;
  for (std::thread &thread : threads) thread.join();
  FreeQZStatusList(&status, 0);
  state.counters["mean_us"] = total / static_cast<double>(state.iterations());
  state.counters["worst_us"] = worst;
  state.counters["busy_end_us"] = busyEnd;
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SessionStartAndEndBesideBusyThreads)
    ->ArgNames({"busy", "call"})
    ->Args({0, kImpersonateNobody})
    ->Args({32, kImpersonateNobody})
    ->Args({0, kGetConfiguration})
    ->Args({32, kGetConfiguration})
    ->Iterations(1000)
    ->UseRealTime();

}  // namespace
