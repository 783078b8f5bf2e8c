/*
 * Sixteen threads calling on one shared session for eight seconds (small
 * server-information calls against the loopback stand-in): the session
 * runs its calls one at a time, and each should wait only for the calls
 * that were waiting before it. Prints, beside the calls per second, the
 * fewest calls a thread made, the mean per thread and their ratio, and the
 * longest a call took (its wait for its turn included).
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "qzapi_calls.h"
#include "qzapi_session.h"
#include "qzapi_status.h"
#include "standin.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr QZULong32 kVersionItem = 4;

struct Rig {
  Rig() {
    if (!server.Start(standin::BenchOptions())) std::abort();
    server.SetEncryptionPolicy(QZ_ENC_POLICY_DISABLED);
    setenv("QZTCPPORT", std::to_string(server.Port()).c_str(), 1);
    std::strcpy(ctl.user, "Bench");
    std::strcpy(ctl.server, "127.0.0.1");
    QZStatusList status = {0, nullptr};
    if (QZInitialization(&ctl, &status) != 0) std::abort();
    FreeQZStatusList(&status, 0);
    if (Call(ctl) != 0) std::abort();
  }
  static int Call(QZControlStruct control) {
    QZULong32 item = kVersionItem;
    QZServerInfoRequestList request = {1, &item};
    QZServerInfoList info = {0, nullptr};
    QZStatusList status = {0, nullptr};
    int rc = QZGetServerInfo(&control, &request, &info, &status);
    FreeQZServerInfoList(&info, 0);
    FreeQZStatusList(&status, 0);
    return rc;
  }

  standin::StandIn server;
  QZControlStruct ctl = {};
};

/* The rig stays up until the process ends (see bench_remote.cpp). */
Rig &TheRig() {
  static Rig *rig = new Rig;
  return *rig;
}

/* range(0): threads; range(1): seconds. One iteration is the whole run. */
void BM_SharedSessionTurns(benchmark::State &state) {
  Rig &rig = TheRig();
  const int threads = static_cast<int>(state.range(0));
  const auto window = std::chrono::seconds(state.range(1));
  const QZControlStruct copy = rig.ctl;
  long total = 0;
  for (auto _ : state) {
    std::vector<long> calls(threads, 0);
    std::vector<double> longest(threads, 0.0);
    std::atomic<bool> stop{false};
    std::atomic<int> failed{0};
    std::vector<std::thread> callers;
    for (int t = 0; t < threads; ++t) {
      callers.emplace_back([&, t] {
        while (!stop.load(std::memory_order_relaxed)) {
          const Clock::time_point begin = Clock::now();
          if (Rig::Call(copy) != 0) failed.fetch_add(1);
          const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
          ++calls[t];
          longest[t] = std::max(longest[t], ms);
        }
      });
    }
    std::this_thread::sleep_for(window);
    stop = true;
    for (auto &caller : callers) caller.join();
    if (failed.load() != 0) state.SkipWithError("a call failed");
    long fewest = *std::min_element(calls.begin(), calls.end());
    long sum = 0;
    for (long c : calls) sum += c;
    const double mean = static_cast<double>(sum) / threads;
    total += sum;
    state.counters["calls_fewest"] = static_cast<double>(fewest);
    state.counters["calls_mean"] = mean;
    state.counters["fewest_per_mean"] = mean > 0 ? fewest / mean : 0;
    state.counters["longest_call_ms"] = *std::max_element(longest.begin(), longest.end());
  }
  state.counters["calls_per_s"] =
      benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SharedSessionTurns)->Args({16, 8})->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
