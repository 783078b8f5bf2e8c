/*
 * Shared pieces of the server-side tests: a server of the runtime on
 * 127.0.0.1 (TCP and UDP, ephemeral ports) running in its own thread with its
 * own context, the test program's dispatch routine, and raw-socket helpers
 * for peers that misbehave on purpose. Every wait is bounded.
 */
#ifndef QZ_TESTS_RPC_SVC_TEST_UTIL_H
#define QZ_TESTS_RPC_SVC_TEST_UTIL_H

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net_test_util.h"
#include "rpc/netconfig.h"
#include "rpc/svc.h"

namespace svctest {

// The test program (tests use numbers up to kProg + 9 as other programs).
inline const uint32_t kProg = rpctest::ProcessProgram(0x20200000u, 16);
constexpr uint32_t kLow = 3;
constexpr uint32_t kHigh = 5;
constexpr int kWaitMs = 5000;  // bound of every raw-socket wait

/* Procedures of the test program. */
constexpr uint32_t kProcNull = 0;
constexpr uint32_t kProcEcho = 1;     /* counted bytes echoed back */
constexpr uint32_t kProcSysErr = 2;   /* SYSTEM_ERR */
constexpr uint32_t kProcGarbage = 3;  /* GARBAGE_ARGS */
constexpr uint32_t kProcAuth = 4;     /* AUTH_ERROR, reason 2 */
constexpr uint32_t kProcCount = 8;    /* answers the number of dispatches so far */
/* Any other procedure: PROC_UNAVAIL. */

inline std::atomic<int> gDispatches{0};

struct Blob {
  uint32_t len = 0;
  char *val = nullptr;
};
inline XdrBool XdrBlob(XdrStream *x, void *p) {
  Blob *b = static_cast<Blob *>(p);
  return qz_xdr_bytes(x, &b->val, &b->len, 64u << 20);
}

inline void Handle(uint32_t proc, ServerTransport *x) {
  int n = ++gDispatches;
  switch (proc) {
    case kProcNull:
      qz_svc_sendreply(x, qz_xdr_void, nullptr);
      return;
    case kProcEcho: {
      Blob b;
      if (!qz::rpc::SvcGetArgs(x, XdrBlob, &b)) {
        qz::rpc::SvcFreeArgs(x, XdrBlob, &b);
        qz_svcerr_decode(x);
        return;
      }
      qz_svc_sendreply(x, XdrBlob, &b);
      qz::rpc::SvcFreeArgs(x, XdrBlob, &b);
      return;
    }
    case kProcSysErr:
      qz_svcerr_systemerr(x);
      return;
    case kProcGarbage:
      qz_svcerr_decode(x);
      return;
    case kProcAuth:
      qz_svcerr_auth(x, 2);
      return;
    case kProcCount: {
      int32_t c = n;
      qz_svc_sendreply(x, reinterpret_cast<XdrProc>(qz_xdr_int), &c);
      return;
    }
    default:
      qz_svcerr_noproc(x);
      return;
  }
}

/* Worker threads of the user multithreaded mode. */
inline std::mutex gWorkersLock;
inline std::vector<std::thread> gWorkers;

inline void Dispatch(ServiceRequest *rq, ServerTransport *x) { Handle(rq->rq_proc, x); }

inline void DispatchMt(ServiceRequest *rq, ServerTransport *x) {
  uint32_t proc = rq->rq_proc;  // the request record lives only during this call
  std::lock_guard<std::mutex> lock(gWorkersLock);
  gWorkers.emplace_back([proc, x] {
    Handle(proc, x);
    slsvc_done(x);
  });
}

inline void JoinWorkers() {
  for (;;) {
    std::vector<std::thread> ws;
    {
      std::lock_guard<std::mutex> lock(gWorkersLock);
      ws.swap(gWorkers);
    }
    if (ws.empty()) return;
    for (auto &t : ws) t.join();
  }
}

inline TransportBind LoopbackBind(sockaddr_in *sin) {
  std::memset(sin, 0, sizeof *sin);
  sin->sin_family = AF_INET;
  sin->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  TransportBind b;
  b.addr.maxlen = b.addr.len = sizeof *sin;
  b.addr.buf = sin;
  b.qlen = 128;
  return b;
}

inline uint16_t PortOf(const ServerTransport *x) {
  return ntohs(static_cast<const sockaddr_in *>(x->ltaddr.buf)->sin_port);
}

/* The log lines a context produced. */
struct LogSink {
  std::mutex lock;
  std::vector<std::string> lines;
  bool Has(const std::string &part) {
    std::lock_guard<std::mutex> l(lock);
    for (const auto &s : lines) {
      if (s.find(part) != std::string::npos) return true;
    }
    return false;
  }
};
inline void LogTo(int, const char *text, void *data) {
  LogSink *sink = static_cast<LogSink *>(data);
  std::lock_guard<std::mutex> l(sink->lock);
  if (sink->lines.size() < 10000) sink->lines.emplace_back(text);
}

/* The service loop with a stop flag: as slsvc_run, with 20 ms waits. */
inline void ServeUntil(RPCState *ctx, const std::atomic<bool> &stop) {
  RpcThreadGlobals *g = GetRPCGlobalsPtr();
  if (g != nullptr) g->serving = 1;
  PollDescriptor arr[64];
  while (!stop) {
    std::memset(arr, 0, sizeof arr);
    int n = qz::rpc::slrpc_select_to_poll(64, ctx->svcFdset, arr);
    if (n == 0) break;
    int rc = slpoll(ctx, arr, static_cast<uint32_t>(n), 20);
    if (rc > 0) slsvc_getreq_poll(ctx, arr, rc);
  }
  if (g != nullptr) g->serving = 0;
}

/* A server of the runtime in its own thread. Make() creates the transports
 * and registrations (tests may adjust them before Run()). */
class Server {
 public:
  RPCState *ctx = nullptr;
  ServerTransport *tcp = nullptr;
  ServerTransport *udp = nullptr;
  LogSink log;
  uint32_t udpSize = 0;  // send and receive size of the datagram transport

  bool Make(bool mt = false) {
    mt_ = mt;
    ctx = slrpc_init_override(nullptr, 64, my_alloc, my_free, nullptr, nullptr, &log, nullptr,
                              nullptr, nullptr, nullptr, nullptr);
    if (ctx == nullptr) return false;
    slrpc_set_syslog(ctx, LogTo);
    sockaddr_in a, b;
    TransportBind ba = LoopbackBind(&a), bb = LoopbackBind(&b);
    tcp = slsvc_tli_create(ctx, -1, slgetnetconfigent(ctx, "tcp"), &ba, 0, 0);
    udp = slsvc_tli_create(ctx, -1, slgetnetconfigent(ctx, "udp"), &bb, udpSize, udpSize);
    if (tcp == nullptr || udp == nullptr) return false;
    SvcDispatchFn fn = mt ? DispatchMt : Dispatch;
    for (uint32_t v = kLow; v <= kHigh; ++v) {
      if (!qz_svc_reg(tcp, kProg, v, fn, nullptr) || !qz_svc_reg(udp, kProg, v, fn, nullptr)) {
        return false;
      }
    }
    return true;
  }

  void Run() {
    stop_ = false;
    thread_ = std::thread([this] { Loop(); });
  }

  bool Start(bool mt = false) {
    if (!Make(mt)) return false;
    Run();
    return true;
  }

  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    JoinWorkers();
    if (ctx != nullptr) slrpc_quit(ctx);  // releases transports and registry
    ctx = nullptr;
  }

  ~Server() { Stop(); }

  uint16_t TcpPort() const { return PortOf(tcp); }
  uint16_t UdpPort() const { return PortOf(udp); }

 private:
  void Loop() { ServeUntil(ctx, stop_); }

  bool mt_ = false;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

/* ---- raw sockets ---- */

using Bytes = std::vector<unsigned char>;

inline void Put32(Bytes *b, uint32_t v) {
  b->push_back(static_cast<unsigned char>(v >> 24));
  b->push_back(static_cast<unsigned char>(v >> 16));
  b->push_back(static_cast<unsigned char>(v >> 8));
  b->push_back(static_cast<unsigned char>(v));
}
inline uint32_t Get32(const Bytes &b, size_t at) {
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) |
         uint32_t{b[at + 3]};
}

/* A call message with AUTH_NONE credential and verifier, then `args`. */
inline Bytes CallMsg(uint32_t xid, uint32_t prog, uint32_t vers, uint32_t proc,
                     const Bytes &args = {}) {
  Bytes m;
  for (uint32_t w : {xid, 0u, 2u, prog, vers, proc, 0u, 0u, 0u, 0u}) Put32(&m, w);
  m.insert(m.end(), args.begin(), args.end());
  return m;
}

/* One record of one fragment. */
inline Bytes Record(const Bytes &msg) {
  Bytes r;
  Put32(&r, 0x80000000u | static_cast<uint32_t>(msg.size()));
  r.insert(r.end(), msg.begin(), msg.end());
  return r;
}

using rpctest::Loopback;

inline int TcpConnect(uint16_t port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  timeval tv = {5, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  sockaddr_in sin = Loopback(port);
  if (::connect(fd, reinterpret_cast<sockaddr *>(&sin), sizeof sin) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

inline int UdpSocket() {
  uint16_t port;
  return rpctest::RawSocket(SOCK_DGRAM, &port);
}

inline bool SendAll(int fd, const Bytes &b) {
  size_t done = 0;
  while (done < b.size()) {
    ssize_t n = ::send(fd, b.data() + done, b.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

inline bool SendTo(int fd, uint16_t port, const Bytes &b) {
  sockaddr_in sin = Loopback(port);
  return ::sendto(fd, b.data(), b.size(), 0, reinterpret_cast<sockaddr *>(&sin), sizeof sin) ==
         static_cast<ssize_t>(b.size());
}

/* One datagram within `ms`, or empty. */
inline Bytes RecvDatagram(int fd, int ms) {
  pollfd p = {fd, POLLIN, 0};
  if (::poll(&p, 1, ms) != 1) return {};
  Bytes b(65536);
  ssize_t n = ::recv(fd, b.data(), b.size(), 0);
  if (n <= 0) return {};
  b.resize(static_cast<size_t>(n));
  return b;
}

/* Reads exactly `n` bytes within the socket's receive time-out. */
inline bool RecvExact(int fd, unsigned char *out, size_t n) {
  size_t done = 0;
  while (done < n) {
    ssize_t r = ::recv(fd, out + done, n - done, 0);
    if (r <= 0) return false;
    done += static_cast<size_t>(r);
  }
  return true;
}

/* One whole record (all fragments), or empty on failure. */
inline Bytes RecvRecord(int fd) {
  Bytes rec;
  for (int frag = 0; frag < 1024; ++frag) {
    unsigned char h[4];
    if (!RecvExact(fd, h, 4)) return {};
    uint32_t mark = (uint32_t{h[0]} << 24) | (uint32_t{h[1]} << 16) | (uint32_t{h[2]} << 8) | h[3];
    uint32_t len = mark & 0x7FFFFFFFu;
    if (len > (64u << 20)) return {};
    size_t at = rec.size();
    rec.resize(at + len);
    if (len != 0 && !RecvExact(fd, rec.data() + at, len)) return {};
    if (mark & 0x80000000u) return rec;
  }
  return {};
}

/* True when the peer closed the connection within `ms`. */
inline bool ClosedWithin(int fd, int ms) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    pollfd p = {fd, POLLIN, 0};
    if (::poll(&p, 1, 50) == 1) {
      unsigned char c;
      ssize_t n = ::recv(fd, &c, 1, MSG_DONTWAIT);
      if (n == 0 || (n < 0 && errno != EAGAIN)) return true;
    }
  }
  return false;
}

}  // namespace svctest

#endif
