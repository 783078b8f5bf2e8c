/*
 * libtirpc peer: a server thread answering the test program's procedures on
 * loopback TCP and UDP, and a libtirpc TCP client. The thread's loop polls
 * with a short time-out so that Stop always ends it.
 */
#include "peer_tirpc.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <rpc/rpc.h>
#include <rpc/pmap_prot.h>
#include <rpc/rpcb_prot.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <thread>

#include "net_test_util.h"

namespace peer {
namespace {

// Runs a libtirpc server on a background thread, and wraps libtirpc client calls and encoders
// behind plain types. Start binds two loopback sockets, registers Dispatch for a version range and
// launches the polling thread. Stop raises a flag, joins that thread and only then destroys the
// transports. Requests reach Dispatch through svc_getreq_poll on the server thread, and its
// counters belong to the process, not to one Server. The encoding functions at the end build
// libtirpc structures in local storage and pass them through Encoded.
constexpr u_int kMaxEcho = 16u << 20;

// libtirpc's routine type takes variable arguments; routines are handed over
// through a plain function pointer type.
template <class F>
xdrproc_t Proc(F f) {
  return reinterpret_cast<xdrproc_t>(reinterpret_cast<void (*)()>(f));
}

// A null val makes xdr_bytes allocate the buffer when decoding, so a decoded Blob must be released
// through the library's free call.
struct Blob {
  u_int len = 0;
  char *val = nullptr;
};

// One routine serves encoding, decoding and freeing, chosen by the stream's operation. The limit
// is 16 * 1048576 = 16777216 bytes; one byte more makes it return false.
bool_t XdrBlob(XDR *x, void *p) {
  Blob *b = static_cast<Blob *>(p);
  return xdr_bytes(x, &b->val, &b->len, kMaxEcho);
}

// Start does not reset this, so an unfinished sequence carries over to the next server in the
// process.
std::atomic<int> gNthCount{0};
std::atomic<int> gCount{0};

void Dispatch(struct svc_req *rq, SVCXPRT *xprt) {
  switch (rq->rq_proc) {
    case kProcNull:
      svc_sendreply(xprt, Proc(xdr_void), nullptr);
      return;
    case kProcEcho: {
      Blob b;
      if (!svc_getargs(xprt, Proc(XdrBlob), reinterpret_cast<char *>(&b))) {
        svcerr_decode(xprt);
        return;
      }
      svc_sendreply(xprt, Proc(XdrBlob), reinterpret_cast<char *>(&b));
      // Freed only after the reply, which is encoded from the very buffer that decoding allocated.
      svc_freeargs(xprt, Proc(XdrBlob), reinterpret_cast<char *>(&b));
      return;
    }
    case kProcSysErr:
      svcerr_systemerr(xprt);
      return;
    case kProcGarbage:
      svcerr_decode(xprt);
      return;
    case kProcAuthErr:
      svcerr_auth(xprt, AUTH_REJECTEDCRED);
      return;
    case kProcSilent:
      return;
    case kProcNth: {
      int n = 0;
      if (!svc_getargs(xprt, Proc(xdr_int), reinterpret_cast<char *>(&n))) {
        svcerr_decode(xprt);
        return;
      }
      int seen = ++gNthCount;
      // With n = 3, the first two calls see 1 and 2 and go unanswered; the third sees 3, resets
      // the counter and answers 3. Any n up to 1 is answered at once.
      if (seen < n) return;
      gNthCount = 0;
      svc_sendreply(xprt, Proc(xdr_int), reinterpret_cast<char *>(&seen));
      return;
    }
    // Shutting down keeps the descriptor open and owned by the transport, so the library can
    // notice the end of the stream and release it itself.
    case kProcHangUp:
      ::shutdown(xprt->xp_fd, SHUT_RDWR);
      return;
    case kProcCount: {
      // Counts executions, so a request that is sent again and run again raises the number.
      int c = ++gCount;
      svc_sendreply(xprt, Proc(xdr_int), reinterpret_cast<char *>(&c));
      return;
    }
    default:
      svcerr_noproc(xprt);
      return;
  }
}

// A socket on 127.0.0.1 with a free port, listening when it is a stream.
int BoundSocket(int type, uint16_t *port) {
  int fd = rpctest::RawSocket(type, port);
  if (fd >= 0 && type == SOCK_STREAM && ::listen(fd, 64) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

// The ports and transports are set before the thread starts. Afterwards stop is the one field
// written while the thread runs, hence atomic.
struct Server {
  uint32_t prog = 0, low = 0, high = 0;
  SVCXPRT *tcp = nullptr;
  SVCXPRT *udp = nullptr;
  uint16_t tcpPort = 0, udpPort = 0;
  std::atomic<bool> stop{false};
  std::thread thread;
};

Server *Start(uint32_t prog, uint32_t low, uint32_t high) {
  Server *s = new Server;
  s->prog = prog;
  s->low = low;
  s->high = high;
  int tfd = BoundSocket(SOCK_STREAM, &s->tcpPort);
  int ufd = BoundSocket(SOCK_DGRAM, &s->udpPort);
  if (tfd >= 0) s->tcp = svc_vc_create(tfd, 0, 0);
  if (ufd >= 0) s->udp = svc_dg_create(ufd, 65536, 65536);
  if (s->tcp == nullptr || s->udp == nullptr) {
    // Stop accepts a half-built server: the thread is not joinable yet and null transports are
    // skipped.
    Stop(s);
    return nullptr;
  }
  for (uint32_t v = low; v <= high; ++v) {
    // The null netconfig keeps the registration inside this process, without announcing it to
    // rpcbind.
    svc_reg(s->tcp, prog, v, Dispatch, nullptr);
    svc_reg(s->udp, prog, v, Dispatch, nullptr);
  }
  s->thread = std::thread([s] {
    std::vector<pollfd> fds;
    auto once = [&fds] {
      // Polls a copy, because the library changes its own array as it accepts and drops
      // connections. The 50 ms limit bounds how long an idle server takes to see the stop flag.
      fds.assign(svc_pollfd, svc_pollfd + svc_max_pollfd);
      int rc = ::poll(fds.data(), fds.size(), 50);
      if (rc > 0) svc_getreq_poll(fds.data(), rc);
    };
    while (!s->stop) once();
    // Drain: shut the accepted connections down and let the library see
    // their end, so it releases their transports (bounded).
    for (int round = 0; round < 40; ++round) {
      bool any = false;
      for (int i = 0; i < svc_max_pollfd; ++i) {
        int fd = svc_pollfd[i].fd;
        // Skips unused slots and the two transports made by Start, which Stop destroys after the
        // join.
        if (fd >= 0 && fd != s->tcp->xp_fd && fd != s->udp->xp_fd) {
          ::shutdown(fd, SHUT_RDWR);
          any = true;
        }
      }
      // Usually ends the drain early; otherwise 40 rounds of 50 ms bound the idle waiting to about
      // two seconds.
      if (!any) break;
      once();
    }
  });
  return s;
}

uint16_t TcpPort(const Server *s) { return s->tcpPort; }
uint16_t UdpPort(const Server *s) { return s->udpPort; }

void Stop(Server *s) {
  if (s == nullptr) return;
  s->stop = true;
  // The join must come first, since the thread uses both transports and the library's tables until
  // it ends.
  if (s->thread.joinable()) s->thread.join();
  for (uint32_t v = s->low; v <= s->high && s->tcp != nullptr; ++v) svc_unreg(s->prog, v);
  if (s->tcp != nullptr) svc_destroy(s->tcp);
  if (s->udp != nullptr) svc_destroy(s->udp);
  delete s;
}

void *TirpcTcpClient(uint16_t port, uint32_t prog, uint32_t vers, uint32_t sendSize,
                     uint32_t recvSize) {
  sockaddr_in sin = rpctest::Loopback(port);
  // RPC_ANYSOCK makes the library open its own socket, which clnt_destroy later closes.
  int sock = RPC_ANYSOCK;
  return clnttcp_create(&sin, prog, vers, &sock, sendSize, recvSize);
}

int TirpcEcho(void *client, const std::vector<unsigned char> &in,
              std::vector<unsigned char> *out) {
  CLIENT *cl = static_cast<CLIENT *>(client);
  Blob arg;
  arg.len = static_cast<u_int>(in.size());
  // The cast is sound because encoding only reads the bytes.
  arg.val = reinterpret_cast<char *>(const_cast<unsigned char *>(in.data()));
  Blob res;
  timeval tv = {25, 0};
  enum clnt_stat st = clnt_call(cl, kProcEcho, Proc(XdrBlob),
                                reinterpret_cast<char *>(&arg), Proc(XdrBlob),
                                reinterpret_cast<char *>(&res), tv);
  if (st == RPC_SUCCESS && out != nullptr) {
    // Copied before clnt_freeres below releases the library's buffer.
    out->assign(res.val, res.val + res.len);
  }
  clnt_freeres(cl, Proc(XdrBlob), reinterpret_cast<char *>(&res));
  return st;
}

int TirpcNull(void *client) {
  timeval tv = {25, 0};
  return clnt_call(static_cast<CLIENT *>(client), kProcNull,
                   Proc(xdr_void), nullptr,
                   Proc(xdr_void), nullptr, tv);
}

void TirpcDestroy(void *client) {
  if (client != nullptr) clnt_destroy(static_cast<CLIENT *>(client));
}

namespace {

// Encodes into a fixed 64 KiB buffer. A failure, such as output that does not fit, gives the two
// bytes DE AD, which cannot be mistaken for XDR data because its length is a multiple of four.
std::vector<unsigned char> Encoded(const std::function<bool_t(XDR *)> &fn) {
  std::vector<char> buf(65536);
  XDR x;
  xdrmem_create(&x, buf.data(), buf.size(), XDR_ENCODE);
  bool ok = fn(&x);
  u_int pos = xdr_getpos(&x);
  xdr_destroy(&x);
  if (!ok) return {0xDE, 0xAD};
  return std::vector<unsigned char>(buf.begin(), buf.begin() + pos);
}

}  // namespace

std::vector<unsigned char> RpcbListBytes(const std::vector<RpcbRec> &recs) {
  // Sized up front so that the addresses linked below stay valid. An empty list leaves head null
  // and encodes as a single false marker of four bytes.
  std::vector<rpcblist> nodes(recs.size());
  for (size_t i = 0; i < recs.size(); ++i) {
    nodes[i].rpcb_map.r_prog = recs[i].prog;
    nodes[i].rpcb_map.r_vers = recs[i].vers;
    nodes[i].rpcb_map.r_netid = const_cast<char *>(recs[i].netid);
    nodes[i].rpcb_map.r_addr = const_cast<char *>(recs[i].addr);
    nodes[i].rpcb_map.r_owner = const_cast<char *>(recs[i].owner);
    nodes[i].rpcb_next = i + 1 < recs.size() ? &nodes[i + 1] : nullptr;
  }
  rpcblist *head = nodes.empty() ? nullptr : &nodes[0];
  return Encoded([&](XDR *x) { return xdr_rpcblist_ptr(x, &head); });
}

std::vector<unsigned char> RmtcallArgsBytes(uint32_t prog, uint32_t vers, uint32_t proc,
                                            const std::vector<unsigned char> &args) {
  // libtirpc's routine reads the client-side form, whose argument routine
  // here copies the argument bytes as they are.
  r_rpcb_rmtcallargs a;
  a.prog = prog;
  a.vers = vers;
  a.proc = proc;
  std::vector<unsigned char> copy = args;
  a.args.args_len = static_cast<u_int>(copy.size());
  // Points at the vector object, not at its bytes; the routine below casts it back to get both
  // data and size.
  a.args.args_val = reinterpret_cast<char *>(&copy);
  a.xdr_args = Proc(+[](XDR *x, void *p) -> bool_t {
    std::vector<unsigned char> *v = static_cast<std::vector<unsigned char> *>(p);
    return xdr_opaque(x, reinterpret_cast<char *>(v->data()), static_cast<u_int>(v->size()));
  });
  return Encoded([&](XDR *x) {
    return xdr_rpcb_rmtcallargs(x, reinterpret_cast<rpcb_rmtcallargs *>(&a));
  });
}

std::vector<unsigned char> PmapListBytes(const std::vector<std::vector<uint32_t>> &maps) {
  std::vector<pmaplist> nodes(maps.size());
  for (size_t i = 0; i < maps.size(); ++i) {
    // Each inner vector must hold at least four values, as they are read without a check.
    nodes[i].pml_map.pm_prog = maps[i][0];
    nodes[i].pml_map.pm_vers = maps[i][1];
    nodes[i].pml_map.pm_prot = maps[i][2];
    nodes[i].pml_map.pm_port = maps[i][3];
    nodes[i].pml_next = i + 1 < maps.size() ? &nodes[i + 1] : nullptr;
  }
  pmaplist *head = nodes.empty() ? nullptr : &nodes[0];
  return Encoded([&](XDR *x) { return xdr_pmaplist(x, &head); });
}

std::vector<unsigned char> NetbufBytes(uint32_t maxlen, const std::vector<unsigned char> &bytes) {
  netbuf nb;
  // The maximum is also the limit for the bytes: 5 bytes with a maxlen of 4 fail to encode and
  // give Encoded's failure marker.
  nb.maxlen = maxlen;
  nb.len = static_cast<unsigned int>(bytes.size());
  nb.buf = const_cast<unsigned char *>(bytes.data());
  return Encoded([&](XDR *x) { return xdr_netbuf(x, &nb); });
}

}  // namespace peer
