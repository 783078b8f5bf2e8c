/*
 * Round trips per second of the TCP client transport beside libtirpc's TCP
 * client, both calling the same libtirpc server on loopback: the null
 * procedure and echoes of 1 KiB, 64 KiB and 1 MiB, and of one byte more than
 * the client's send size (a request that needs two writes, where a
 * delayed-acknowledgement stall would show; once with the transport's own
 * send size, once with both clients' buffers set to 8 KiB). Each benchmark
 * reports its
 * median and 99th-percentile round trip in microseconds.
 */
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "peer_tirpc.h"
#include "rpc/clnt.h"
#include "rpc/netconfig.h"

using qz::rpc::ClntCall;
using qz::rpc::ClntDestroy;
using qz::rpc::ClntFreeRes;

namespace {

constexpr uint32_t kProg = 0x20001235;
constexpr uint32_t kVers = 1;
peer::Server *gServer = nullptr;

struct Blob {
  uint32_t len;
  char *val;
};
XdrBool XdrBlob(XdrStream *x, void *p) {
  Blob *b = static_cast<Blob *>(p);
  return qz_xdr_bytes(x, &b->val, &b->len, 16u << 20);
}

void Report(benchmark::State &state, std::vector<double> &us) {
  if (us.empty()) return;
  std::sort(us.begin(), us.end());
  state.counters["p50_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

struct OurClient {
  RPCState *ctx = nullptr;
  RpcClient *cl = nullptr;
  explicit OurClient(uint32_t bufSize = 0) {
    ctx = slrpc_init_override(nullptr, 16, my_alloc, my_free, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr, nullptr);
    sockaddr_in sin{};
    sin.sin_family = AF_INET;
    sin.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sin.sin_port = htons(peer::TcpPort(gServer));
    NetBuf nb = {sizeof sin, sizeof sin, &sin};
    cl = slclnt_tli_create(ctx, -1, slgetnetconfigent(ctx, "tcp"), &nb, kProg, kVers, bufSize,
                           bufSize);
  }
  ~OurClient() {
    if (cl != nullptr) ClntDestroy(cl);
    slrpc_quit(ctx);
  }
};

void BM_Ours(benchmark::State &state, size_t size, bool null, uint32_t bufSize) {
  OurClient c(bufSize);
  if (c.cl == nullptr) {
    state.SkipWithError("client creation failed");
    return;
  }
  std::vector<char> data(size, 'q');
  std::vector<double> us;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    RpcCallStatus st;
    if (null) {
      st = ClntCall(c.cl, peer::kProcNull, qz_xdr_void, nullptr, qz_xdr_void, nullptr, {25, 0});
    } else {
      Blob in = {static_cast<uint32_t>(size), data.data()};
      Blob out = {0, nullptr};
      st = ClntCall(c.cl, peer::kProcEcho, XdrBlob, &in, XdrBlob, &out, {25, 0});
      ClntFreeRes(c.cl, XdrBlob, &out);
    }
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                     .count());
    if (st != RPC_SUCCESS) {
      state.SkipWithError("call failed");
      break;
    }
  }
  Report(state, us);
}

void BM_Tirpc(benchmark::State &state, size_t size, bool null, uint32_t bufSize) {
  void *cl = peer::TirpcTcpClient(peer::TcpPort(gServer), kProg, kVers, bufSize, bufSize);
  if (cl == nullptr) {
    state.SkipWithError("client creation failed");
    return;
  }
  std::vector<unsigned char> data(size, 'q'), out;
  std::vector<double> us;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    int st = null ? peer::TirpcNull(cl) : peer::TirpcEcho(cl, data, &out);
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                     .count());
    if (st != 0) {
      state.SkipWithError("call failed");
      break;
    }
  }
  peer::TirpcDestroy(cl);
  Report(state, us);
}

}  // namespace

int main(int argc, char **argv) {
  gServer = peer::Start(kProg, kVers, kVers);
  if (gServer == nullptr) return 1;
  size_t sendSize = 0;
  {
    OurClient probe;
    if (probe.cl != nullptr) {
      sendSize = static_cast<size_t>(static_cast<VcClientData *>(probe.cl->priv)->dataUnitSize);
    }
  }
  struct Case {
    std::string name;
    size_t size;
    bool null;
    uint32_t bufSize;  // 0: the transport's own size
  };
  std::vector<Case> cases = {{"null", 0, true, 0},
                             {"echo_1KiB", 1024, false, 0},
                             {"echo_64KiB", 65536, false, 0},
                             {"echo_1MiB", size_t{1} << 20, false, 0}};
  // One byte above the send size: the request leaves in two writes.
  if (sendSize > 0) {
    cases.push_back({"echo_sendsize_plus_1/" + std::to_string(sendSize + 1), sendSize + 1, false, 0});
  }
  cases.push_back({"buf8KiB_echo_8193", 8193, false, 8192});
  for (const Case &c : cases) {
    benchmark::RegisterBenchmark(("ours/" + c.name).c_str(), BM_Ours, c.size, c.null, c.bufSize)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("tirpc/" + c.name).c_str(), BM_Tirpc, c.size, c.null, c.bufSize)
        ->UseRealTime();
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  peer::Stop(gServer);
  return 0;
}
