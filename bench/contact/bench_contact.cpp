/*
 * QZGetServerInfo of one item through the whole road of a call against the
 * stand-in program (qz_standin_server, its password trace off): warm (the
 * connection made and the server known) beside a libtirpc null call to the
 * same program, one session (or libtirpc client) per thread on 1, 2, 4 and
 * 8 threads, each thread with a stand-in program of its own (so the figure
 * is the client's, not one service thread's), and the cold first call of a new session (key
 * exchange and first contact included); clear text ("--encryption clear"),
 * and inside the encrypted envelope ("--encryption optional"). Per-call
 * latencies are reported as the counters p50_us and p99_us. The cold call
 * includes a new loopback connection, whose cost depends on how many
 * sockets of the machine wait in TIME_WAIT: beside it, connect_p50_us and
 * connect_p99_us are a bare TCP connect to the same port made just before
 * each session, so the kit's own part is the difference. WarmGetEntry20Fields
 * is QZGetEntry of one entry of 20 character fields on the same terms as the
 * clear warm call (same program, clear text), so the two compare directly.
 */
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "qzapi.h"
#include "standin.h"
#include "standin_process.h"
#include "tirpc_raw.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMaxThreads = 8;

/* Stand-in programs by encryption policy ("clear", "optional") and thread:
 * started on first use, kept until the benchmark ends. */
uint16_t StandInPort(const std::string &encryption, int thread) {
  static std::mutex lock;
  static std::unique_ptr<standin::StandInProcess> programs[2][kMaxThreads];
  std::lock_guard<std::mutex> guard(lock);
  auto &slot = programs[encryption == "clear" ? 0 : 1][thread % kMaxThreads];
  if (slot == nullptr) {
    slot.reset(new standin::StandInProcess(
        QZ_STANDIN_PROGRAM, {"--encryption", encryption, "--no-password-trace"}));
  }
  return slot->Port();
}

struct Session {
  Session(const std::string &user, uint16_t port) {
    std::strcpy(control.user, user.c_str());
    std::strcpy(control.password, "secret");
    std::strcpy(control.server, "127.0.0.1");
    ok = port != 0 && QZInitialization(&control, &status) == 0 &&
         QZSetServerPort(&control, control.server, port, 0, &status) == 0;
  }
  ~Session() {
    QZTermination(&control, &status);
    FreeQZStatusList(&status, 0);
  }
  /* Creates an entry of 20 character fields of a few dozen characters in
   * form "Bench"; false when the call fails. */
  bool Create20Fields() {
    QZFieldValueList values = {20, static_cast<QZFieldValueStruct *>(calloc(20, sizeof(QZFieldValueStruct)))};
    for (QZULong32 i = 0; i < 20; ++i) {
      values.fieldValueList[i].fieldId = 536870913 + i;
      values.fieldValueList[i].value.dataType = QZ_DATA_TYPE_CHAR;
      values.fieldValueList[i].value.u.charVal = strdup("a value of a few dozen characters, field text");
    }
    int rc = QZCreateEntry(&control, "Bench", &values, entry, &status);
    FreeQZFieldValueList(&values, 0);
    FreeQZStatusList(&status, 0);
    return rc == 0;
  }
  bool GetEntry() {
    QZEntryIdList ids = {1, &entry};
    QZFieldValueList out = {0, nullptr};
    int rc = QZGetEntry(&control, "Bench", &ids, nullptr, &out, &status);
    bool whole = rc == 0 && out.numItems == 20;
    FreeQZFieldValueList(&out, 0);
    FreeQZStatusList(&status, 0);
    return whole;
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
  QZEntryIdType entry = {};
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

/* Warm calls of one session: `prepare` once untimed (false: the session
 * cannot serve), then `call` timed every iteration. */
template <class Prepare, class Call>
void WarmCalls(benchmark::State &state, const std::string &encryption, Prepare prepare, Call call) {
  Session s("bench" + std::to_string(state.thread_index()),
            StandInPort(encryption, state.thread_index()));
  if (!s.ok || !prepare(s)) {
    state.SkipWithError("no session");
    return;
  }
  std::vector<double> micros;
  micros.reserve(1 << 20);
  for (auto _ : state) {
    if (!Timed(micros, [&] { return call(s); })) {
      state.SkipWithError("call failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
  if (state.thread_index() == 0) Percentiles(state, micros);
}

bool AskServer(Session &s) { return s.Ask(); }

void WarmServerInfo(benchmark::State &state) { WarmCalls(state, "clear", AskServer, AskServer); }
BENCHMARK(WarmServerInfo)->ThreadRange(1, kMaxThreads)->UseRealTime();

void WarmServerInfoEnveloped(benchmark::State &state) {
  WarmCalls(state, "optional", AskServer, AskServer);
}
BENCHMARK(WarmServerInfoEnveloped)->UseRealTime();

void WarmGetEntry20Fields(benchmark::State &state) {
  WarmCalls(
      state, "clear", [](Session &s) { return s.Create20Fields() && s.GetEntry(); },
      [](Session &s) { return s.GetEntry(); });
}
BENCHMARK(WarmGetEntry20Fields)->UseRealTime();

/* The reference: a null call of libtirpc's client to the same program; on
 * several threads each thread has a client and a stand-in program of its
 * own, as the sessions above, so the two scale on the same terms. */
void TirpcNullCall(benchmark::State &state) {
  void *cl = tirpcraw::Open(StandInPort("clear", state.thread_index()), standin::kProgAlt, 14);
  if (cl == nullptr) {
    state.SkipWithError("no client");
    return;
  }
  std::vector<double> micros;
  micros.reserve(1 << 20);
  for (auto _ : state) {
    if (!Timed(micros, [&] { return tirpcraw::Null(cl) == 0; })) {
      state.SkipWithError("call failed");
      break;
    }
  }
  tirpcraw::Close(cl);
  state.SetItemsProcessed(state.iterations());
  if (state.thread_index() == 0) Percentiles(state, micros);
}
BENCHMARK(TirpcNullCall)->ThreadRange(1, kMaxThreads)->UseRealTime();

/* A TCP connection to 127.0.0.1:port made and closed; false when it fails. */
bool ConnectOnce(uint16_t port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
  close(fd);
  return ok;
}

/* The first call of a new session: connection, key exchange, first contact
 * and the call itself. Session start and end are not timed; the bare
 * connect beside it is timed on its own. */
void ColdServerInfo(benchmark::State &state) {
  const uint16_t port = StandInPort(state.range(0) != 0 ? "optional" : "clear", 0);
  std::vector<double> micros, connects;
  for (auto _ : state) {
    if (!Timed(connects, [&] { return ConnectOnce(port); })) {
      state.SkipWithError("no connection");
      break;
    }
    Session s("cold", port);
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
  }
  Percentiles(state, micros);
  if (!connects.empty()) {
    std::sort(connects.begin(), connects.end());
    state.counters["connect_p50_us"] = connects[connects.size() / 2];
    state.counters["connect_p99_us"] = connects[std::min(connects.size() - 1, connects.size() * 99 / 100)];
  }
}
BENCHMARK(ColdServerInfo)->Arg(0)->Arg(1)->ArgName("enveloped")->UseManualTime();

}  // namespace
