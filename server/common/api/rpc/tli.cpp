/*
 * Transport endpoints over BSD sockets (the slt_* layer): descriptor
 * checks, open/bind/connect/listen/accept, data transfer, information and
 * request records, size helpers and the poll emulation.
 *
 * The poll emulation is built on poll(2), so socket numbers of any size are
 * watched safely (a descriptor-set based wait cannot hold sockets at or above
 * FD_SETSIZE).
 */
#include "rpc/tli.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "base/qz_alloc.h"
#include "rpc/svc.h"

using qz::rpc::SvcServedSetHas;
using qz::rpc::TliReleaseSlot;

namespace {

const char *const kTliErrTexts[12] = {
    "Operation succeeded",
    "Unknown error 1",
    "Unknown error 2",
    "Unknown error 3",
    "Bad file descriptor",
    "Unknown error 5",
    "Invalid state for requested operation",
    "Unknown error 7",
    "System error",
    "Asynchronous event occurred",
    "Unknown error 10",
    "Buffer overflow",
};

// The slot of an open descriptor, or null with TBADF.
TliSlot *OpenSlot(RPCState *ctx, int fd) {
  TliTable *t = ctx->tli;
  if (t == nullptr) return nullptr;
  if (fd < 0 || fd >= t->slotCount || !t->slots[fd].inUse) {
    t->terrno = TBADF;
    return nullptr;
  }
  return &t->slots[fd];
}

int SysFail(RPCState *ctx) {
  if (ctx->tli != nullptr) ctx->tli->terrno = TSYSERR;
  return -1;
}

int SysFailWith(RPCState *ctx, int err) {
  errno = err;
  return SysFail(ctx);
}

void CloseSock(TliSlot *s) {
  if (s->sock >= 0) ::close(s->sock);
  s->sock = -1;
}

// Marks a datagram endpoint connected after a transfer. Only the first
// transfer stores; later ones (the hot path) just read the flag.
inline void MarkConnected(TliSlot *s) {
  if (s->connected.load(std::memory_order_relaxed) == 0)
    s->connected.store(1, std::memory_order_relaxed);
}

// Copies a 16-byte peer address into a call record's address buffer.
void ReportPeer(TransportCall *call, const unsigned char *peer) {
  if (call == nullptr) return;
  if (call->addr.buf != nullptr && call->addr.maxlen >= kTliAddrSize) {
    std::memcpy(call->addr.buf, peer, kTliAddrSize);
    call->addr.len = kTliAddrSize;
  } else {
    call->addr.len = 0;
  }
  call->udata.len = 0;
}

// Address to bind: the request's (up to 16 bytes) or any address with the
// given port.
void BindAddress(const TransportBind *req, uint16_t port, sockaddr_in *sin) {
  std::memset(sin, 0, sizeof *sin);
  if (req != nullptr && req->addr.len != 0 && req->addr.buf != nullptr) {
    size_t n = req->addr.len < sizeof *sin ? req->addr.len : sizeof *sin;
    std::memcpy(sin, req->addr.buf, n);
    return;
  }
  sin->sin_family = AF_INET;
  sin->sin_addr.s_addr = htonl(INADDR_ANY);
  sin->sin_port = htons(port);
}

// Shared body of slt_bind and slt_bindspecific.
int BindCommon(RPCState *ctx, int fd, const TransportBind *req, TransportBind *ret, bool specific,
               uint16_t port) {
  TliSlot *s = OpenSlot(ctx, fd);
  if (s == nullptr) return -1;
  CloseSock(s);
  int type = s->info.servtype == T_COTS ? SOCK_STREAM : SOCK_DGRAM;
  int sock = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
  if (sock < 0) return SysFail(ctx);
  sockaddr_in sin;
  BindAddress(req, specific ? port : 0, &sin);
  if (!specific && req != nullptr && req->qlen != 0 && listenQueueLength == 0) {
    listenQueueLength = req->qlen > INT_MAX ? INT_MAX : static_cast<int>(req->qlen);
  }
  int on = 1;
  sockaddr_in name;
  socklen_t namelen = sizeof name;
  bool ok = true;
  if (!specific && ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0) ok = false;
  // A stream endpoint bound without a request (the client creators' bind
  // before they connect) takes its port when it connects, not here: a port
  // whose last connection waits in TIME_WAIT then serves a connection to
  // another peer (or, on loopback, the same one after a second) as a bare
  // connect's would, where a port taken at bind time stays unusable until
  // the wait ends. A listening endpoint always comes with a request. Without
  // the option (an older kernel) the bind takes its port as before.
  if (ok && !specific && req == nullptr && type == SOCK_STREAM) {
    (void)::setsockopt(sock, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &on, sizeof on);
  }
  if (ok && ::bind(sock, reinterpret_cast<sockaddr *>(&sin), sizeof sin) != 0) ok = false;
  if (ok && ::getsockname(sock, reinterpret_cast<sockaddr *>(&name), &namelen) != 0) ok = false;
  if (ok && !specific && type == SOCK_DGRAM && ::ioctl(sock, FIONBIO, &on) != 0) ok = false;
  if (!ok) {
    int err = errno;
    ::close(sock);
    return SysFailWith(ctx, err);
  }
  std::memset(name.sin_zero, 0, sizeof name.sin_zero);
  if (ret != nullptr) {
    if (ret->addr.buf == nullptr || ret->addr.maxlen < namelen) {
      ::close(sock);
      ctx->tli->terrno = TBUFOVFLW;
      return -1;
    }
    std::memcpy(ret->addr.buf, &name, namelen);
    ret->addr.len = namelen;
  }
  s->sock = sock;
  return 0;
}

// Accepts one connection on a listening socket; the peer address goes to
// `peer`. The new socket, or -1 with errno set.
int AcceptOne(int lsock, unsigned char *peer) {
  sockaddr_in from;
  socklen_t fromlen = sizeof from;
  std::memset(&from, 0, sizeof from);
  int sock;
  do {
    sock = ::accept4(lsock, reinterpret_cast<sockaddr *>(&from), &fromlen, SOCK_CLOEXEC);
  } while (sock < 0 && errno == EINTR);
  if (sock < 0) return -1;
  int on = 1;
  if (::setsockopt(sock, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on) != 0) {
    int err = errno;
    ::close(sock);
    errno = err;
    return -1;
  }
  std::memset(peer, 0, kTliAddrSize);
  std::memcpy(peer, &from, fromlen < kTliAddrSize ? fromlen : kTliAddrSize);
  return sock;
}

// SO_SNDBUF of a socket as a data-unit size; false when it cannot be read.
bool SendBufferSize(int sock, int32_t *out) {
  int size = 0;
  socklen_t len = sizeof size;
  if (sock < 0 || ::getsockopt(sock, SOL_SOCKET, SO_SNDBUF, &size, &len) != 0) return false;
  uint32_t fixed = fix_buf_size(size < 0 ? 0u : static_cast<uint32_t>(size));
  *out = fixed > INT32_MAX ? INT32_MAX : static_cast<int32_t>(fixed);
  return true;
}

}  // namespace

namespace qz::rpc {

void TliReleaseSlot(TliSlot *s) {
  CloseSock(s);
  TliPending *p = s->pending;
  while (p != nullptr) {
    TliPending *next = p->next;
    ::close(p->sock);
    std::free(p);
    p = next;
  }
  s->pending = nullptr;
}

size_t TliTableSize(int slotCount) {
  size_t header = (sizeof(TliTable) + alignof(TliSlot) - 1) / alignof(TliSlot) * alignof(TliSlot);
  return header + static_cast<size_t>(slotCount < 0 ? 0 : slotCount) * sizeof(TliSlot);
}

}  // namespace qz::rpc

int slt_open(RPCState *ctx, const char *device, int, TransportInfo *info) {
  TliTable *t = ctx->tli;
  if (t == nullptr) return SysFailWith(ctx, ENOMEM);
  int fd = -1;
  for (int i = 0; i < t->slotCount; ++i) {
    if (!t->slots[i].inUse) {
      fd = i;
      break;
    }
  }
  if (fd < 0) return SysFailWith(ctx, EMFILE);
  TliSlot *s = &t->slots[fd];
  TransportInfo ti;
  if (device != nullptr && std::strcmp(device, "@udp") == 0) {
    ti.servtype = T_CLTS;
    ti.tsdu = static_cast<int32_t>(kTliMaxDatagram);
    ti.etsdu = static_cast<int32_t>(kTliMaxDatagram);
  } else if (device != nullptr && std::strcmp(device, "@tcp") == 0) {
    ti.servtype = T_COTS;
    ti.tsdu = -1;
    ti.etsdu = -1;
  } else {
    return SysFailWith(ctx, ENOENT);
  }
  ti.addr = static_cast<int32_t>(kTliAddrSize);
  ti.options = -2;
  ti.connect = -2;
  ti.discon = -2;
  if (info != nullptr) *info = ti;
  s->pollable = 0;
  s->connected = 0;
  s->sendPending = 0;
  s->requestsHeld = 0;
  s->pending = nullptr;
  s->info = ti;
  std::memset(s->device, 0, sizeof s->device);
  std::strcpy(s->device, device);
  s->sock = -1;
  s->inUse = 1;
  return fd;
}

int slt_bind(RPCState *ctx, int fd, const TransportBind *req, TransportBind *ret) {
  return BindCommon(ctx, fd, req, ret, false, 0);
}

int slt_bindspecific(RPCState *ctx, int fd, const TransportBind *req, TransportBind *ret,
                     uint16_t port) {
  return BindCommon(ctx, fd, req, ret, true, port);
}

int slt_unbind(RPCState *ctx, int fd) {
  TliSlot *s = OpenSlot(ctx, fd);
  if (s == nullptr) return -1;
  TliReleaseSlot(s);
  s->inUse = 0;
  return 0;
}

int slt_close(RPCState *ctx, int fd) {
  TliSlot *s = OpenSlot(ctx, fd);
  if (s == nullptr) return -1;
  TliReleaseSlot(s);
  s->inUse = 0;
  s->pollable = 0;
  s->connected = 0;
  return 0;
}

int slt_connect(RPCState *ctx, int fd, TransportCall *sndcall, TransportCall *rcvcall) {
  TliSlot *s = OpenSlot(ctx, fd);
  if (s == nullptr) return -1;
  if (sndcall == nullptr || sndcall->addr.buf == nullptr) return SysFailWith(ctx, EINVAL);
  int rc;
  do {
    rc = ::connect(s->sock, static_cast<const sockaddr *>(sndcall->addr.buf),
                   static_cast<socklen_t>(sndcall->addr.len));
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) return SysFail(ctx);
  if (rcvcall != nullptr && rcvcall != sndcall) {
    if (rcvcall->addr.buf != sndcall->addr.buf) std::free(rcvcall->addr.buf);
    rcvcall->addr = sndcall->addr;
  }
  s->connected = 1;
  return 0;
}

int slt_listen(RPCState *ctx, int fd, TransportCall *call) {
  TliSlot *s = OpenSlot(ctx, fd);
  if (s == nullptr) return -1;
  if (s->pending == nullptr) {
    TliPending *p = static_cast<TliPending *>(qz::Calloc(1, sizeof(TliPending)));
    if (p == nullptr) return SysFailWith(ctx, ENOMEM);
    int sock = AcceptOne(s->sock, p->peer);
    if (sock < 0) {
      int err = errno;
      std::free(p);
      return SysFailWith(ctx, err);
    }
    p->sock = sock;
    p->next = s->pending;
    s->pending = p;
  }
  ReportPeer(call, s->pending->peer);
  return 0;
}

int slt_accept(RPCState *ctx, int fd, int resfd, TransportCall *call) {
  TliSlot *s = OpenSlot(ctx, fd);
  if (s == nullptr) return -1;
  TliTable *t = ctx->tli;
  if (resfd < 0 || resfd >= t->slotCount) {
    t->terrno = TBADF;
    return -1;
  }
  if (resfd == fd) {
    t->terrno = TOUTSTATE;
    return -1;
  }
  // The result endpoint must be open and hold no socket of its own: an
  // endpoint in use elsewhere is refused and left as it is, and the
  // connection stays pending for another accept.
  TliSlot *r = &t->slots[resfd];
  if (!r->inUse) {
    t->terrno = TBADF;
    return -1;
  }
  if (r->sock >= 0 || r->pending != nullptr) {
    t->terrno = TOUTSTATE;
    return -1;
  }
  // Nothing pending: accept a connection here and place it in the result
  // descriptor, so the caller always knows where it went.
  int sock;
  unsigned char peer[kTliAddrSize];
  TliPending *p = s->pending;
  if (p != nullptr) {
    s->pending = p->next;
    sock = p->sock;
    std::memcpy(peer, p->peer, sizeof peer);
    std::free(p);
  } else {
    sock = AcceptOne(s->sock, peer);
    if (sock < 0) return SysFail(ctx);
  }
  ReportPeer(call, peer);
  if (s->info.servtype == T_COTS) SendBufferSize(s->sock, &s->info.tsdu);
  r->inUse = 1;
  r->sock = sock;
  r->info = s->info;
  std::memcpy(r->device, s->device, sizeof r->device);
  r->pollable = 1;
  r->connected = 1;
  return 0;
}

void slt_checklisten(RPCState *ctx, int fd) {
  TliSlot *s = OpenSlot(ctx, fd);
  if (s == nullptr) return;
  if (s->info.servtype != T_COTS || s->connected || s->pollable || s->sock < 0) return;
  int backlog = listenQueueLength == 0 ? 128 : listenQueueLength;
  if (::listen(s->sock, backlog) == 0) s->pollable = 1;
}

int slt_look(RPCState *ctx, int fd) {
  TliSlot *s = OpenSlot(ctx, fd);
  if (s == nullptr) return -1;
  if (s->pollable) {
    PollDescriptor pd = {fd, RPC_POLLIN, 0};
    return slpoll(ctx, &pd, 1, 0) > 0 && pd.revents != 0 ? T_LISTEN : 0;
  }
  return s->connected ? 0 : T_DISCONNECT;
}

int slt_rcv(RPCState *ctx, int fd, char *buf, uint32_t nbytes, int *flags) {
  TliSlot *s = OpenSlot(ctx, fd);
  if (s == nullptr) return -1;
  if (flags != nullptr) *flags = 0;
  if (nbytes > INT_MAX) nbytes = INT_MAX;
  ssize_t n;
  do {
    n = ::recv(s->sock, buf, nbytes, 0);
  } while (n < 0 && errno == EINTR);
  if (n >= 0) return static_cast<int>(n);
  if (errno == ECONNRESET) {
    ctx->tli->terrno = TLOOK;
    s->connected = 0;
    return -1;
  }
  return SysFail(ctx);
}

int slt_snd(RPCState *ctx, int fd, const char *buf, uint32_t nbytes, int flags) {
  TliSlot *s = OpenSlot(ctx, fd);
  if (s == nullptr) return -1;
  if (flags != 0 || nbytes > INT_MAX) return SysFailWith(ctx, EINVAL);
  uint32_t done = 0;
  while (done < nbytes) {
    ssize_t n = ::send(s->sock, buf + done, nbytes - done, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      return SysFail(ctx);
    }
    done += static_cast<uint32_t>(n);
  }
  return static_cast<int>(nbytes);
}

int slt_rcvudata(RPCState *ctx, int fd, TransportUnitData *ud, int *flags) {
  TliSlot *s = OpenSlot(ctx, fd);
  if (s == nullptr) return -1;
  if (flags != nullptr) *flags = 0;
  socklen_t alen = ud->addr.buf != nullptr ? ud->addr.maxlen : 0;
  ssize_t n;
  do {
    n = ::recvfrom(s->sock, ud->udata.buf, ud->udata.maxlen, 0,
                   static_cast<sockaddr *>(ud->addr.buf), &alen);
  } while (n < 0 && errno == EINTR);
  if (n < 0) return SysFail(ctx);
  ud->addr.len = alen < ud->addr.maxlen ? alen : ud->addr.maxlen;
  ud->udata.len = static_cast<uint32_t>(n);
  MarkConnected(s);
  return 0;
}

int slt_sndudata(RPCState *ctx, int fd, const TransportUnitData *ud) {
  TliSlot *s = OpenSlot(ctx, fd);
  if (s == nullptr) return -1;
  ssize_t n;
  do {
    n = ::sendto(s->sock, ud->udata.buf, ud->udata.len, MSG_NOSIGNAL,
                 static_cast<const sockaddr *>(ud->addr.buf), ud->addr.len);
  } while (n < 0 && errno == EINTR);
  if (n < 0) return SysFail(ctx);
  MarkConnected(s);
  return static_cast<int>(n);
}

int slt_getinfo(RPCState *ctx, int fd, TransportInfo *info) {
  TliSlot *s = OpenSlot(ctx, fd);
  if (s == nullptr) return -1;
  SendBufferSize(s->sock, &s->info.tsdu);
  if (info != nullptr) *info = s->info;
  return 0;
}

int slt_getname(RPCState *ctx, int fd, NetBuf *name, int) {
  TliSlot *s = OpenSlot(ctx, fd);
  if (s == nullptr) return -1;
  sockaddr_in sin;
  socklen_t len = sizeof sin;
  std::memset(&sin, 0, sizeof sin);
  if (::getsockname(s->sock, reinterpret_cast<sockaddr *>(&sin), &len) != 0) return SysFail(ctx);
  if (name != nullptr) {
    if (name->buf == nullptr || name->maxlen < kTliAddrSize) {
      ctx->tli->terrno = TBUFOVFLW;
      return -1;
    }
    std::memcpy(name->buf, &sin, kTliAddrSize);
    name->len = kTliAddrSize;
  }
  return 0;
}

int slt_getstate(RPCState *ctx, int fd) {
  TliSlot *s = OpenSlot(ctx, fd);
  if (s == nullptr) return -1;
  return s->sock < 0 ? T_UNBND : T_IDLE;
}

int slt_sync(RPCState *ctx, int fd) { return slt_getstate(ctx, fd); }

int netconfig_stat(RPCState *, int, void *) { return -1; }
int slt_stat(RPCState *ctx, int fd, void *status) { return netconfig_stat(ctx, fd, status); }

int slt_getsock(RPCState *ctx, int fd) {
  TliSlot *s = OpenSlot(ctx, fd);
  return s == nullptr ? -1 : s->sock;
}

int *slt_errno(RPCState *ctx) { return &ctx->tli->terrno; }
int slt_nerr(RPCState *) { return 12; }
const char *const *slt_errlist(RPCState *) { return kTliErrTexts; }

void *slt_alloc(RPCState *, int, int kind, int fields) {
  size_t size;
  switch (kind) {
    case T_BIND: size = sizeof(TransportBind); break;
    case T_CALL: size = sizeof(TransportCall); break;
    case T_UNITDATA: size = sizeof(TransportUnitData); break;
    default: return nullptr;
  }
  void *record = qz::Calloc(1, size);
  if (record == nullptr) return nullptr;
  if (fields & T_ADDR) {
    // The address NetBuf is the first member of every kind.
    NetBuf *addr = static_cast<NetBuf *>(record);
    addr->buf = qz::Calloc(1, kTliAddrSize);
    if (addr->buf == nullptr) {
      std::free(record);
      return nullptr;
    }
    addr->maxlen = kTliAddrSize;
    addr->len = kTliAddrSize;
  }
  return record;
}

int slt_free(RPCState *, void *record, int kind) {
  if (record == nullptr) return 0;
  switch (kind) {
    case T_BIND:
      std::free(static_cast<TransportBind *>(record)->addr.buf);
      std::free(record);
      break;
    case T_CALL:
      std::free(static_cast<TransportCall *>(record)->addr.buf);
      std::free(record);
      break;
    case T_UNITDATA: {
      TransportUnitData *u = static_cast<TransportUnitData *>(record);
      std::free(u->addr.buf);
      std::free(u->udata.buf);
      std::free(record);
      break;
    }
    default: break;
  }
  return 0;
}

int slt_rcvdis(RPCState *, int, void *) { return 0; }
int slt_rcvrel(RPCState *, int) { return 0; }
int slt_rcvuderr(RPCState *, int, void *) { return 0; }
int slt_snddis(RPCState *, int, void *) { return 0; }
int slt_sndrel(RPCState *, int) { return 0; }
int slt_optmgmt(RPCState *, int, void *, void *) { return 0; }

/* ---- size helpers ---- */

namespace qz::rpc {

int slrpc_dtbsize(RPCState *) { return __atomic_load_n(&rpc_fd_setsize, __ATOMIC_RELAXED); }

uint32_t slrpc_get_t_size(int32_t requested, int32_t transport) {
  if (transport == -2) return 0;
  bool unlimited = transport == -1 || transport == 0;
  if (requested == 0) return unlimited ? 8192u : static_cast<uint32_t>(transport);
  if (unlimited) return static_cast<uint32_t>(requested);
  return static_cast<uint32_t>(requested < transport ? requested : transport);
}

uint32_t slrpc_get_a_size(int32_t size) {
  if (size >= 0) return static_cast<uint32_t>(size);
  return size == -1 ? 1024u : 0u;
}

}  // namespace qz::rpc

/* ---- poll emulation ---- */

namespace {

const TliSlot *ServedSlot(RPCState *ctx, int fd) {
  TliTable *t = ctx->tli;
  return t != nullptr && fd >= 0 && fd < t->slotCount && t->slots[fd].inUse ? &t->slots[fd] : nullptr;
}

bool SendPending(RPCState *ctx, int fd) {
  const TliSlot *s = ServedSlot(ctx, fd);
  return s != nullptr && s->sendPending.load(std::memory_order_acquire) != 0;
}

bool RequestsHeld(RPCState *ctx, int fd) {
  const TliSlot *s = ServedSlot(ctx, fd);
  return s != nullptr && s->requestsHeld.load(std::memory_order_acquire) != 0;
}

}  // namespace

/* How long a wait of slpoll lasts at most while a reply waits for its
 * peer: the service loop's look at late connections comes as often. */
constexpr int kReplyLookMs = 50;

int slpoll(RPCState *ctx, PollDescriptor *fds, uint32_t count, int timeoutMs) {
  RpcThreadGlobals *g = GetRPCGlobalsPtr();
  if (g == nullptr) return -1;
  // Scratch: one pollfd per entry, then one state byte per entry.
  constexpr unsigned char kWatched = 0, kNoSocket = 1, kBusy = 2, kHeld = 3;
  if (g->scratchCount < count) {
    size_t need = static_cast<size_t>(count) * (sizeof(pollfd) + 1);
    if (count != 0 && need / count != sizeof(pollfd) + 1) return -1;
    void *grown = qz::Realloc(g->scratch, need);
    if (grown == nullptr) return -1;
    g->scratch = grown;
    g->scratchCount = count;
  }
  // Whatever service loop waits here (the runtime's, or a program's own
  // around slsvc_getreq_poll), connections whose reply waited past the
  // record time end before the wait, not when their peer next stirs.
  for (uint32_t i = 0; i < count; ++i) {
    if (SendPending(ctx, fds[i].fd)) {
      qz::rpc::SvcDropLateConnections(ctx);
      break;
    }
  }
  pollfd *pfd = static_cast<pollfd *>(g->scratch);
  unsigned char *state = reinterpret_cast<unsigned char *>(pfd + g->scratchCount);
  bool anyBusy = false, anyHeld = false, anySending = false;
  for (uint32_t i = 0; i < count; ++i) {
    slt_checklisten(ctx, fds[i].fd);
    int sock = slt_getsock(ctx, fds[i].fd);
    pfd[i].fd = -1;  // poll ignores negative descriptors
    pfd[i].events = SendPending(ctx, fds[i].fd) ? POLLOUT : POLLIN;
    pfd[i].revents = 0;
    if (sock < 0) {
      state[i] = kNoSocket;
    } else if (g->serving && SvcServedSetHas(sock)) {
      state[i] = kBusy;
      anyBusy = true;
    } else if (RequestsHeld(ctx, fds[i].fd)) {
      state[i] = kHeld;
      anyHeld = true;
    } else {
      state[i] = kWatched;
      pfd[i].fd = sock;
      anySending = anySending || pfd[i].events == POLLOUT;
    }
  }
  int wait = anyHeld ? 0 : anyBusy ? 1 : (timeoutMs < 0 ? -1 : timeoutMs);
  // A reply waiting for its peer is bounded by the record time whether or
  // not the peer makes room: a peer that takes a little now and then wakes
  // the loop seldom (the kernel reports room only once much of the send
  // buffer is free), so the wait ends in time for the next one to look.
  if (anySending && (wait < 0 || wait > kReplyLookMs)) wait = kReplyLookMs;
  int rc = ::poll(count == 0 ? nullptr : pfd, count, wait);
  if (rc < 0) return -1;
  if (rc == 0 && !anyHeld) return 0;
  int ready = 0;
  for (uint32_t i = 0; i < count; ++i) {
    if (state[i] == kNoSocket) continue;
    if (state[i] == kHeld) {
      fds[i].revents = RPC_POLLIN | RPC_POLLRDNORM;
      ++ready;
      continue;
    }
    if (state[i] == kBusy) {
      fds[i].revents = 0;
      continue;
    }
    short re = pfd[i].revents;
    if (re & POLLNVAL) {
      fds[i].revents = RPC_POLLERR;
      ++ready;
    } else if (pfd[i].events == POLLOUT && (re & (POLLOUT | POLLERR | POLLHUP))) {
      // Room for a waiting reply, or the peer gone: either way the
      // connection is looked at.
      fds[i].revents = RPC_POLLOUT;
      ++ready;
    } else if (re & (POLLIN | POLLPRI | POLLERR | POLLHUP)) {
      // Readable in the descriptor-set sense: data, end of stream or a
      // pending error all make a read return at once.
      fds[i].revents = RPC_POLLIN | RPC_POLLPRI | RPC_POLLRDNORM;
      ++ready;
    } else {
      fds[i].revents = 0;
    }
  }
  return ready;
}

namespace qz::rpc {

int slrpc_select_to_poll(int count, const uint64_t *set, PollDescriptor *out) {
  int limit = count < kRpcFdSetBits ? count : kRpcFdSetBits;
  int n = 0;
  for (int d = 0; d < limit; ++d) {
    if ((set[d / 64] >> (d % 64)) & 1u) {
      out[n].fd = d;
      out[n].events = static_cast<int16_t>(0xC3);
      out[n].revents = 0;
      ++n;
    }
  }
  return n;
}

long slrpc_timeval_to_msec(const struct timeval *tv) {
  int64_t ms = static_cast<int64_t>(tv->tv_sec) * 1000 + static_cast<int64_t>(tv->tv_usec) / 1000;
  if (ms > LONG_MAX) return LONG_MAX;
  if (ms < LONG_MIN) return LONG_MIN;
  return static_cast<long>(ms);
}

}  // namespace qz::rpc
