/*
 * libtirpc side of tirpc_raw.h.
 */
#include "tirpc_raw.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <rpc/rpc.h>
#include <sys/socket.h>
#include <poll.h>
#include <unistd.h>

#include <mutex>

namespace tirpcraw {

namespace {

struct Raw {
  const std::vector<unsigned char> *in;
  std::vector<unsigned char> *out;
};

bool_t PutRaw(XDR *xdrs, void *p) {
  auto *raw = static_cast<Raw *>(p);
  if (raw->in->empty()) return TRUE;
  return XDR_PUTBYTES(xdrs, reinterpret_cast<const char *>(raw->in->data()),
                      static_cast<u_int>(raw->in->size()));
}

bool_t GetRaw(XDR *xdrs, void *p) {
  auto *raw = static_cast<Raw *>(p);
  if (xdrs->x_op != XDR_DECODE) return TRUE;
  char word[4];
  for (int i = 0; i < (1 << 20) && XDR_GETBYTES(xdrs, word, 4); ++i) {
    raw->out->insert(raw->out->end(), word, word + 4);
  }
  return TRUE;
}

CLIENT *Make(uint16_t port, uint32_t prog, uint32_t vers) {
  sockaddr_in sin = {};
  sin.sin_family = AF_INET;
  sin.sin_port = htons(port);
  sin.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int sock = RPC_ANYSOCK;
  return clnttcp_create(&sin, prog, vers, &sock, 0, 0);
}

}  // namespace

int Call(uint16_t port, uint32_t prog, uint32_t vers, uint32_t proc,
         const std::vector<unsigned char> &args, std::vector<unsigned char> *reply) {
  CLIENT *cl = Make(port, prog, vers);
  if (cl == nullptr) return -1;
  Raw raw{&args, reply};
  timeval tv = {10, 0};
  int st = clnt_call(cl, proc, reinterpret_cast<xdrproc_t>(PutRaw), reinterpret_cast<caddr_t>(&raw),
                     reinterpret_cast<xdrproc_t>(GetRaw),
                     reinterpret_cast<caddr_t>(&raw), tv);
  clnt_destroy(cl);
  return st;
}

void *Open(uint16_t port, uint32_t prog, uint32_t vers) { return Make(port, prog, vers); }

int Null(void *client) {
  timeval tv = {10, 0};
  return clnt_call(static_cast<CLIENT *>(client), 0, reinterpret_cast<xdrproc_t>(xdr_void), nullptr,
                   reinterpret_cast<xdrproc_t>(xdr_void), nullptr, tv);
}

void Close(void *client) { clnt_destroy(static_cast<CLIENT *>(client)); }

namespace {

/* The peer's answers and calls, for the dispatch routine (libtirpc gives
 * it no context). */
std::mutex gPeerLock;
const Peer::Answers *gAnswers = nullptr;
std::vector<std::pair<uint32_t, uint32_t>> gCalls;

bool_t SkipArgs(XDR *xdrs, void *) {
  char word[4];
  for (int i = 0; i < (1 << 20) && XDR_GETBYTES(xdrs, word, 4); ++i) {
  }
  return TRUE;
}

bool_t PutBytes(XDR *xdrs, void *p) {
  auto *bytes = static_cast<const std::vector<unsigned char> *>(p);
  if (bytes->empty()) return TRUE;
  return XDR_PUTBYTES(xdrs, reinterpret_cast<const char *>(bytes->data()), static_cast<u_int>(bytes->size()));
}

void Dispatch(svc_req *rq, SVCXPRT *xprt) {
  std::vector<unsigned char> answer;
  bool known = false;
  {
    std::lock_guard<std::mutex> l(gPeerLock);
    gCalls.emplace_back(rq->rq_vers, rq->rq_proc);
    if (gAnswers != nullptr) {
      auto it = gAnswers->find(rq->rq_proc);
      if (it != gAnswers->end()) {
        answer = it->second;
        known = true;
      }
    }
  }
  if (rq->rq_proc == 0) {
    svc_sendreply(xprt, reinterpret_cast<xdrproc_t>(xdr_void), nullptr);
    return;
  }
  svc_getargs(xprt, reinterpret_cast<xdrproc_t>(SkipArgs), nullptr);
  if (!known) {
    svcerr_decode(xprt);
    return;
  }
  svc_sendreply(xprt, reinterpret_cast<xdrproc_t>(PutBytes), reinterpret_cast<char *>(&answer));
}

}  // namespace

bool Peer::Start(const std::vector<uint32_t> &programs, uint32_t vers, const Answers &answers) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_in sin = {};
  sin.sin_family = AF_INET;
  sin.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof sin;
  if (::bind(fd, reinterpret_cast<sockaddr *>(&sin), sizeof sin) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr *>(&sin), &len) != 0 || ::listen(fd, 16) != 0) {
    ::close(fd);
    return false;
  }
  SVCXPRT *xprt = svctcp_create(fd, 0, 0);
  if (xprt == nullptr) {
    ::close(fd);
    return false;
  }
  /* Protocol 0: known to the local dispatcher only, never to rpcbind. */
  for (uint32_t prog : programs) {
    if (!svc_register(xprt, prog, vers, Dispatch, 0)) {
      for (uint32_t done : programs) svc_unregister(done, vers);
      svc_destroy(xprt);
      return false;
    }
  }
  {
    std::lock_guard<std::mutex> l(gPeerLock);
    gAnswers = &answers;
    gCalls.clear();
  }
  programs_ = programs;
  vers_ = vers;
  port_ = ntohs(sin.sin_port);
  xprt_ = xprt;
  stop_ = false;
  thread_ = std::thread([this] { Loop(); });
  return true;
}

void Peer::Loop() {
  /* Bounded waits, so that Stop is seen within a tenth of a second. */
  while (!stop_) {
    std::vector<pollfd> fds(svc_pollfd, svc_pollfd + svc_max_pollfd);
    const int n = ::poll(fds.data(), fds.size(), 100);
    if (n > 0) svc_getreq_poll(fds.data(), n);
  }
}

void Peer::Stop() {
  if (!thread_.joinable()) return;
  stop_ = true;
  thread_.join();
  for (uint32_t prog : programs_) svc_unregister(prog, vers_);
  svc_destroy(static_cast<SVCXPRT *>(xprt_));
  xprt_ = nullptr;
  std::lock_guard<std::mutex> l(gPeerLock);
  gAnswers = nullptr;
}

std::vector<std::pair<uint32_t, uint32_t>> Peer::Calls() {
  std::lock_guard<std::mutex> l(gPeerLock);
  return gCalls;
}

}  // namespace tirpcraw
