/*
 * Calls per second of a libtirpc TCP client against this runtime's server,
 * beside the same client against a libtirpc server, in one run: the null
 * procedure and a 1 KiB echo from 1 and 8 client threads (each thread its
 * own client and connection), and echoes of 1 KiB, 64 KiB and 1 MiB from
 * one thread. Both servers run one service thread on 127.0.0.1.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "peer_tirpc.h"
#include "svc_peer_tirpc.h"
#include "svc_test_util.h"

namespace {

constexpr uint32_t kPeerProg = 0x20009999;

struct Servers {
  svctest::Server ours;
  peer::Server *theirs = nullptr;
  bool ok = false;
  Servers() {
    ok = ours.Start();
    theirs = peer::Start(kPeerProg, 1, 1);
    ok = ok && theirs != nullptr;
  }
};

Servers &Get() {
  static Servers *s = new Servers;  // lives until the process ends
  return *s;
}

// range(0): bytes echoed, or -1 for the null procedure.
template <bool kOurs>
void BM_Call(benchmark::State &state) {
  Servers &s = Get();
  if (!s.ok) {
    state.SkipWithError("servers did not start");
    return;
  }
  uint16_t port = kOurs ? s.ours.TcpPort() : peer::TcpPort(s.theirs);
  void *cl = svcpeer::Client(true, port, kOurs ? svctest::kProg : kPeerProg,
                             kOurs ? svctest::kLow : 1);
  if (cl == nullptr) {
    state.SkipWithError("client creation failed");
    return;
  }
  bool echo = state.range(0) >= 0;
  std::vector<unsigned char> in(echo ? static_cast<size_t>(state.range(0)) : 0, 0x5A), out;
  for (auto _ : state) {
    int rc = echo ? svcpeer::Echo(cl, in, &out) : svcpeer::Call(cl, 0);
    if (rc != 0 || out.size() != in.size()) {
      state.SkipWithError("call failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
  if (echo) state.SetBytesProcessed(state.iterations() * state.range(0) * 2);
  svcpeer::Destroy(cl);
}

void BM_NullOurs(benchmark::State &s) { BM_Call<true>(s); }
void BM_NullTirpc(benchmark::State &s) { BM_Call<false>(s); }
void BM_EchoOurs(benchmark::State &s) { BM_Call<true>(s); }
void BM_EchoTirpc(benchmark::State &s) { BM_Call<false>(s); }

BENCHMARK(BM_NullOurs)->Arg(-1)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_NullTirpc)->Arg(-1)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_EchoOurs)->Arg(1024)->Threads(8)->UseRealTime();
BENCHMARK(BM_EchoTirpc)->Arg(1024)->Threads(8)->UseRealTime();
// One client, growing payloads: replies beyond one send must not wait for
// the peer's delayed acknowledgement.
BENCHMARK(BM_EchoOurs)->Arg(1024)->Arg(64 << 10)->Arg(1 << 20)->UseRealTime();
BENCHMARK(BM_EchoTirpc)->Arg(1024)->Arg(64 << 10)->Arg(1 << 20)->UseRealTime();

}  // namespace
