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
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>

namespace peer {
namespace {

constexpr u_int kMaxEcho = 4u << 20;

struct Blob {
  u_int len = 0;
  char *val = nullptr;
};

bool_t XdrBlob(XDR *x, void *p) {
  Blob *b = static_cast<Blob *>(p);
  return xdr_bytes(x, &b->val, &b->len, kMaxEcho);
}

std::atomic<int> gNthCount{0};
std::atomic<int> gCount{0};

void Dispatch(struct svc_req *rq, SVCXPRT *xprt) {
  switch (rq->rq_proc) {
    case kProcNull:
      svc_sendreply(xprt, reinterpret_cast<xdrproc_t>(xdr_void), nullptr);
      return;
    case kProcEcho: {
      Blob b;
      if (!svc_getargs(xprt, reinterpret_cast<xdrproc_t>(XdrBlob), reinterpret_cast<char *>(&b))) {
        svcerr_decode(xprt);
        return;
      }
      svc_sendreply(xprt, reinterpret_cast<xdrproc_t>(XdrBlob), reinterpret_cast<char *>(&b));
      svc_freeargs(xprt, reinterpret_cast<xdrproc_t>(XdrBlob), reinterpret_cast<char *>(&b));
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
      if (!svc_getargs(xprt, reinterpret_cast<xdrproc_t>(xdr_int), reinterpret_cast<char *>(&n))) {
        svcerr_decode(xprt);
        return;
      }
      int seen = ++gNthCount;
      if (seen < n) return;
      gNthCount = 0;
      svc_sendreply(xprt, reinterpret_cast<xdrproc_t>(xdr_int), reinterpret_cast<char *>(&seen));
      return;
    }
    case kProcHangUp:
      ::shutdown(xprt->xp_fd, SHUT_RDWR);
      return;
    case kProcCount: {
      int c = ++gCount;
      svc_sendreply(xprt, reinterpret_cast<xdrproc_t>(xdr_int), reinterpret_cast<char *>(&c));
      return;
    }
    default:
      svcerr_noproc(xprt);
      return;
  }
}

int BoundSocket(int type, uint16_t *port) {
  int fd = ::socket(AF_INET, type, 0);
  if (fd < 0) return -1;
  sockaddr_in sin{};
  sin.sin_family = AF_INET;
  sin.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof sin;
  if (::bind(fd, reinterpret_cast<sockaddr *>(&sin), sizeof sin) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr *>(&sin), &len) != 0 ||
      (type == SOCK_STREAM && ::listen(fd, 64) != 0)) {
    ::close(fd);
    return -1;
  }
  *port = ntohs(sin.sin_port);
  return fd;
}

}  // namespace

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
    Stop(s);
    return nullptr;
  }
  for (uint32_t v = low; v <= high; ++v) {
    svc_reg(s->tcp, prog, v, Dispatch, nullptr);
    svc_reg(s->udp, prog, v, Dispatch, nullptr);
  }
  s->thread = std::thread([s] {
    std::vector<pollfd> fds;
    auto once = [&fds] {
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
        if (fd >= 0 && fd != s->tcp->xp_fd && fd != s->udp->xp_fd) {
          ::shutdown(fd, SHUT_RDWR);
          any = true;
        }
      }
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
  if (s->thread.joinable()) s->thread.join();
  for (uint32_t v = s->low; v <= s->high && s->tcp != nullptr; ++v) svc_unreg(s->prog, v);
  if (s->tcp != nullptr) svc_destroy(s->tcp);
  if (s->udp != nullptr) svc_destroy(s->udp);
  delete s;
}

void *TirpcTcpClient(uint16_t port, uint32_t prog, uint32_t vers) {
  sockaddr_in sin{};
  sin.sin_family = AF_INET;
  sin.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  sin.sin_port = htons(port);
  int sock = RPC_ANYSOCK;
  return clnttcp_create(&sin, prog, vers, &sock, 0, 0);
}

int TirpcEcho(void *client, const std::vector<unsigned char> &in,
              std::vector<unsigned char> *out) {
  CLIENT *cl = static_cast<CLIENT *>(client);
  Blob arg;
  arg.len = static_cast<u_int>(in.size());
  arg.val = reinterpret_cast<char *>(const_cast<unsigned char *>(in.data()));
  Blob res;
  timeval tv = {25, 0};
  enum clnt_stat st = clnt_call(cl, kProcEcho, reinterpret_cast<xdrproc_t>(XdrBlob),
                                reinterpret_cast<char *>(&arg), reinterpret_cast<xdrproc_t>(XdrBlob),
                                reinterpret_cast<char *>(&res), tv);
  if (st == RPC_SUCCESS && out != nullptr) {
    out->assign(res.val, res.val + res.len);
  }
  clnt_freeres(cl, reinterpret_cast<xdrproc_t>(XdrBlob), reinterpret_cast<char *>(&res));
  return st;
}

int TirpcNull(void *client) {
  timeval tv = {25, 0};
  return clnt_call(static_cast<CLIENT *>(client), kProcNull,
                   reinterpret_cast<xdrproc_t>(xdr_void), nullptr,
                   reinterpret_cast<xdrproc_t>(xdr_void), nullptr, tv);
}

void TirpcDestroy(void *client) {
  if (client != nullptr) clnt_destroy(static_cast<CLIENT *>(client));
}

}  // namespace peer
