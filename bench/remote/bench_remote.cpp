/*
 * A session of the kit against the loopback stand-in: warm server-
 * information calls in clear and in the encrypted envelope, with a small
 * reply (the server's version) and a reply of about 1 MB (one text item),
 * and the key exchange of a new connection (procedures 97, 95 and 96 with
 * the provider's work on both sides).
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "qzapi_calls.h"
#include "qzapi_session.h"
#include "qzapi_status.h"
#include "session/remote/remote_call.h"
#include "session/session_records.h"
#include "standin.h"

using qz::session::ReleaseConnectionKeys;

namespace {

constexpr QZULong32 kSmallItem = 4;   /* server version */
constexpr QZULong32 kLargeItem = 139; /* a text item, made about 1 MB large */

/* One stand-in and one session per encryption policy. */
struct Rig {
  explicit Rig(int policy) {
    if (!server.Start(standin::BenchOptions())) std::abort();
    server.SetEncryptionPolicy(policy);
    setenv("QZTCPPORT", std::to_string(server.Port()).c_str(), 1);
    std::strcpy(ctl.user, "Bench");
    std::strcpy(ctl.server, "127.0.0.1");
    if (QZInitialization(&ctl, &status) != 0 || Call(kSmallItem) != 0) std::abort();
    server.SetServerInfo(kLargeItem, std::string(1 << 20, 'q'));
  }
  ~Rig() {
    QZTermination(&ctl, &status);
    FreeQZStatusList(&status, 0);
    server.Stop();
  }
  int Call(QZULong32 item) {
    QZServerInfoRequestList request = {1, &item};
    QZServerInfoList info = {0, nullptr};
    int rc = QZGetServerInfo(&ctl, &request, &info, &status);
    FreeQZServerInfoList(&info, 0);
    FreeQZStatusList(&status, 0);
    return rc;
  }

  standin::StandIn server;
  QZControlStruct ctl = {};
  QZStatusList status = {0, nullptr};
};

/* The rigs stay up until the process ends: ending their sessions from a
 * static destructor would run after libcrypto's own exit clean-up, and the
 * release calls of termination still protect passwords with it. */
Rig &RigFor(int policy) {
  static Rig *rigs[3];
  if (rigs[policy] == nullptr) rigs[policy] = new Rig(policy);
  return *rigs[policy];
}

/* range(0): policy (1 encrypted, 2 clear); range(1): 0 small, 1 large. */
void BM_WarmCall(benchmark::State &state) {
  Rig &rig = RigFor(static_cast<int>(state.range(0)));
  QZULong32 item = state.range(1) != 0 ? kLargeItem : kSmallItem;
  for (auto _ : state) {
    if (rig.Call(item) != 0) state.SkipWithError("call failed");
  }
  state.SetLabel(std::string(state.range(0) == 1 ? "encrypted" : "clear") +
                 (state.range(1) != 0 ? ", 1 MB reply" : ", small reply"));
}
BENCHMARK(BM_WarmCall)->Args({2, 0})->Args({1, 0})->UseRealTime();
/* An encrypted 1 MB reply takes a quarter of a second: each repetition runs
 * for at least two seconds, so that under random interleaving it still
 * holds several calls, not one call's warm-up and heap state. */
BENCHMARK(BM_WarmCall)->Args({2, 1})->Args({1, 1})->MinTime(2.0)->UseRealTime();

/* The exchange a new connection record gets before its first call. */
void BM_KeyExchangeNewConnection(benchmark::State &state) {
  Rig &rig = RigFor(1);
  QZStatusList status = {0, nullptr};
  for (auto _ : state) {
    ConnectionStruct connection = {};
    std::strcpy(connection.server, rig.ctl.server);
    connection.encrypt = 1;
    if (QZKeyExchange(&rig.ctl, &connection, 1, &status) != 0) state.SkipWithError("exchange failed");
    ReleaseConnectionKeys(&connection.keyState);
  }
  FreeQZStatusList(&status, 0);
}
BENCHMARK(BM_KeyExchangeNewConnection)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
