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
//
// A long run: 1,000,000 starts and ends in one process, the time per
// session of the first and of the last 100,000 (first_us, last_us) and the
// growth of the address space, the page tables and the mappings between
// the two (vmsize_kb, vmpte_kb, maps), beside a plain loopback TCP connect
// and close.
#include <benchmark/benchmark.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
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

struct Footprint {
  double vmSizeKb = 0, vmPteKb = 0, maps = 0;
};

double StatusField(const std::string &text, const char *name) {
  const size_t at = text.find(name);
  return at == std::string::npos ? 0 : std::strtod(text.c_str() + at + std::strlen(name), nullptr);
}

Footprint Measure() {
  Footprint f;
  std::ifstream status("/proc/self/status");
  const std::string text((std::istreambuf_iterator<char>(status)), std::istreambuf_iterator<char>());
  f.vmSizeKb = StatusField(text, "VmSize:");
  f.vmPteKb = StatusField(text, "VmPTE:");
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) ++f.maps;
  return f;
}

void BM_MillionSessions(benchmark::State &state) {
  QuietEnvironment();
  constexpr long kSample = 100000;
  QZControlStruct control{};
  QZStatusList status = {0, nullptr};
  long n = 0;
  Footprint warm, last;
  auto sampleStart = std::chrono::steady_clock::now();
  double first = 0, latest = 0;
  for (auto _ : state) {
    if (QZInitialization(&control, &status) != 0) state.SkipWithError("start failed");
    QZTermination(&control, &status);
    if (++n % kSample != 0) continue;
    const double perSession = MicrosSince(sampleStart) / kSample;
    if (n == kSample) {
      first = perSession;
      warm = Measure();
    }
    latest = perSession;
    last = Measure();
    sampleStart = std::chrono::steady_clock::now();
  }
  FreeQZStatusList(&status, 0);
  state.counters["first_us"] = first;
  state.counters["last_us"] = latest;
  state.counters["vmsize_kb"] = last.vmSizeKb - warm.vmSizeKb;
  state.counters["vmpte_kb"] = last.vmPteKb - warm.vmPteKb;
  state.counters["maps"] = last.maps - warm.maps;
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MillionSessions)->Iterations(1000000)->UseRealTime();

/* The plain cost beside it: a loopback TCP connect and close. */
void BM_TcpConnectAndClose(benchmark::State &state) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener < 0 || bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
      listen(listener, 1024) != 0 || getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
    state.SkipWithError("no listener");
    if (listener >= 0) close(listener);
    return;
  }
  for (auto _ : state) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
      state.SkipWithError("connect failed");
    }
    const int accepted = accept(listener, nullptr, nullptr);
    if (accepted >= 0) close(accepted);
    if (fd >= 0) close(fd);
  }
  close(listener);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TcpConnectAndClose)->UseRealTime();

}  // namespace
