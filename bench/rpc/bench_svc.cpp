/*
 * Calls per second of a libtirpc TCP client against this runtime's server,
 * beside the same client against a libtirpc server: the null procedure and
 * a 1 KiB echo, from 1 and 8 client threads (each thread its own client and
 * connection). Both servers run one service thread on 127.0.0.1.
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

template <bool kOurs, bool kEcho>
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
  std::vector<unsigned char> in(1024, 0x5A), out;
  for (auto _ : state) {
    int rc = kEcho ? svcpeer::Echo(cl, in, &out) : svcpeer::Call(cl, 0);
    if (rc != 0) {
      state.SkipWithError("call failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
  svcpeer::Destroy(cl);
}

void BM_NullOurs(benchmark::State &s) { BM_Call<true, false>(s); }
void BM_NullTirpc(benchmark::State &s) { BM_Call<false, false>(s); }
void BM_Echo1KOurs(benchmark::State &s) { BM_Call<true, true>(s); }
void BM_Echo1KTirpc(benchmark::State &s) { BM_Call<false, true>(s); }

BENCHMARK(BM_NullOurs)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_NullTirpc)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_Echo1KOurs)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_Echo1KTirpc)->Threads(1)->Threads(8)->UseRealTime();

}  // namespace
