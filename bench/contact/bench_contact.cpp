/*
 * QZGetServerInfo of one item through the whole road of a call against the
 * loopback stand-in: warm (the connection made and the server known) beside
 * a libtirpc null call to the same server, one session per thread on 1, 2,
 * 4 and 8 threads, and the cold first call of a new session (key exchange
 * and first contact included); clear text, and once inside the encrypted
 * envelope. Per-call latencies are reported as the
 * counters p50_us and p99_us.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "qzapi.h"
#include "standin.h"
#include "tirpc_raw.h"

namespace {

using Clock = std::chrono::steady_clock;

standin::StandIn *Server() {
  static standin::StandIn *server = [] {
    standin::StandIn *s = standin::ProcessStandIn();
    setenv("QZTCPPORT", std::to_string(s->Port()).c_str(), 1);
    return s;
  }();
  return server;
}

struct Session {
  explicit Session(const std::string &user) {
    std::strcpy(control.user, user.c_str());
    std::strcpy(control.password, "secret");
    std::strcpy(control.server, "127.0.0.1");
    ok = QZInitialization(&control, &status) == 0;
  }
  ~Session() {
    QZTermination(&control, &status);
    FreeQZStatusList(&status, 0);
  }
  bool Ask() {
    QZServerInfoRequestList request = {1, &item};
    QZServerInfoList info = {0, nullptr};
    int rc = QZGetServerInfo(&control, &request, &info, &status);
    FreeQZServerInfoList(&info, 0);
    return rc == 0;
  }
  QZControlStruct control = {};
  QZStatusList status = {0, nullptr};
  QZULong32 item = 55;
  bool ok = false;
};

/* Median and 99th percentile of the timed calls, in microseconds. */
void Percentiles(benchmark::State &state, std::vector<double> &micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["p50_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

template <class Call>
bool Timed(std::vector<double> &micros, Call call) {
  auto start = Clock::now();
  bool ok = call();
  micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  return ok;
}

void TrimTrace(int64_t n) {
  if (n % 4096 == 0) Server()->ClearTrace();
}

/* Encryption policy of the stand-in's key exchange: 2 clear text, 0 the
 * encrypted envelope. Every session of a benchmark asks for the same. */
constexpr int kClear = 2;
constexpr int kEnveloped = 0;

void WarmCalls(benchmark::State &state, int policy) {
  Server()->SetEncryptionPolicy(policy);
  Session s("bench" + std::to_string(state.thread_index()));
  if (!s.ok || !s.Ask()) {
    state.SkipWithError("no session");
    return;
  }
  std::vector<double> micros;
  micros.reserve(1 << 20);
  int64_t n = 0;
  for (auto _ : state) {
    if (!Timed(micros, [&] { return s.Ask(); })) {
      state.SkipWithError("call failed");
      break;
    }
    if (state.thread_index() == 0) TrimTrace(++n);
  }
  state.SetItemsProcessed(state.iterations());
  if (state.thread_index() == 0) Percentiles(state, micros);
}

void WarmServerInfo(benchmark::State &state) { WarmCalls(state, kClear); }
BENCHMARK(WarmServerInfo)->ThreadRange(1, 8)->UseRealTime();

void WarmServerInfoEnveloped(benchmark::State &state) { WarmCalls(state, kEnveloped); }
BENCHMARK(WarmServerInfoEnveloped)->UseRealTime();

void TirpcNullCall(benchmark::State &state) {
  void *cl = tirpcraw::Open(Server()->Port(), standin::kProgAlt, 14);
  if (cl == nullptr) {
    state.SkipWithError("no client");
    return;
  }
  std::vector<double> micros;
  micros.reserve(1 << 20);
  int64_t n = 0;
  for (auto _ : state) {
    if (!Timed(micros, [&] { return tirpcraw::Null(cl) == 0; })) {
      state.SkipWithError("call failed");
      break;
    }
    TrimTrace(++n);
  }
  tirpcraw::Close(cl);
  state.SetItemsProcessed(state.iterations());
  Percentiles(state, micros);
}
BENCHMARK(TirpcNullCall)->UseRealTime();

/* The first call of a new session: connection, key exchange, first contact
 * and the call itself. Session start and end are not timed. */
void ColdServerInfo(benchmark::State &state) {
  Server()->SetEncryptionPolicy(state.range(0) != 0 ? kEnveloped : kClear);
  std::vector<double> micros;
  int64_t n = 0;
  for (auto _ : state) {
    Session s("cold");
    if (!s.ok) {
      state.SkipWithError("no session");
      break;
    }
    auto start = Clock::now();
    bool ok = s.Ask();
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(elapsed);
    micros.push_back(elapsed * 1e6);
    if (!ok) {
      state.SkipWithError("call failed");
      break;
    }
    TrimTrace(++n);
  }
  Percentiles(state, micros);
}
BENCHMARK(ColdServerInfo)->Arg(0)->Arg(1)->ArgName("enveloped")->UseManualTime();

}  // namespace
