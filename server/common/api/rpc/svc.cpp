/*
 * Server side of the RPC runtime, core: the context's transport table and
 * service descriptor set, the registry of dispatch routines, the standard
 * replies, request dispatch, the service loop, rpc_control and the release
 * of the server-side state of a context.
 */
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "rpc/auth.h"
#include "rpc/pmap.h"
#include "rpc/rpcb.h"
#include "rpc/svc.h"
#include "base/qz_alloc.h"
#include "base/qz_lock.h"

using qz::rpc::SvcDestroy;
using qz::rpc::SvcMode;
using qz::rpc::SvcServedSetAdd;
using qz::rpc::SvcServedSetClear;
using qz::rpc::SvcServedSetHas;
using qz::rpc::SvcXprtOf;
using qz::rpc::slrpc_dtbsize;
using qz::rpc::slrpc_select_to_poll;
using qz::rpc::slrpcgettp;

namespace {

/* Transport table of a context: `count` slots indexed by descriptor. */
struct SvcTable {
  int32_t count;
  ServerTransport *xprts[1];
};

/* Transports made by slsvc_create (net id found by walking the list). */
struct CreatedXprt {
  ServerTransport *xprt;
  CreatedXprt *next;
};

/* The table is read by the service loop and changed by worker threads that
 * end a connection in user multithreaded mode, so it has a lock. */
pthread_mutex_t gTableLock = PTHREAD_MUTEX_INITIALIZER;
int gSvcMode = RPC_SVC_MT_NONE;

SvcTable *Table(RPCState *ctx) { return static_cast<SvcTable *>(ctx->svcXports); }

void FdsetSet(RPCState *ctx, int fd) {
  ctx->svcFdset[fd / 64] |= uint64_t{1} << (fd % 64);
}
void FdsetClear(RPCState *ctx, int fd) {
  ctx->svcFdset[fd / 64] &= ~(uint64_t{1} << (fd % 64));
}

bool NetidEq(const char *a, const char *b) {
  return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
}

// svc_find: the first entry of program and version whose net id is null,
// equal to the wanted one, or any when none is wanted; `prev` gets the entry
// before it.
ServiceEntry *SvcFind(RPCState *ctx, uint32_t prog, uint32_t vers, ServiceEntry **prev,
                      const char *netid) {
  ServiceEntry *p = nullptr;
  for (ServiceEntry *s = static_cast<ServiceEntry *>(ctx->svcRegList); s != nullptr;
       s = s->next) {
    if (s->prog == prog && s->vers == vers &&
        (netid == nullptr || s->netid == nullptr || std::strcmp(netid, s->netid) == 0)) {
      if (prev != nullptr) *prev = p;
      return s;
    }
    p = s;
  }
  if (prev != nullptr) *prev = p;
  return nullptr;
}

// Removes every entry of program and version; calls `after` after each.
void RemoveEntries(RPCState *ctx, uint32_t prog, uint32_t vers, void (*after)(RPCState *,
                                                                             uint32_t, uint32_t)) {
  ServiceEntry *prev = nullptr;
  ServiceEntry *s;
  while ((s = SvcFind(ctx, prog, vers, &prev, nullptr)) != nullptr) {
    if (prev == nullptr) {
      ctx->svcRegList = s->next;
    } else {
      prev->next = s->next;
    }
    std::free(s->netid);
    std::free(s);
    if (after != nullptr) after(ctx, prog, vers);
  }
}

void PmapUnsetAfter(RPCState *ctx, uint32_t prog, uint32_t vers);

void SendReply(ServerTransport *xprt, rpc_msg *msg) {
  if (xprt->ops->reply != nullptr) xprt->ops->reply(xprt, msg);
}

void AcceptedReply(ServerTransport *xprt, int32_t stat, rpc_msg *msg) {
  std::memset(msg, 0, sizeof *msg);
  msg->rm_direction = REPLY;
  msg->ru.RM_rmb.rp_stat = MSG_ACCEPTED;
  msg->ru.RM_rmb.ru.RP_ar.ar_verf = xprt->verf;
  msg->ru.RM_rmb.ru.RP_ar.ar_stat = stat;
}

void ErrReply(ServerTransport *xprt, int32_t stat) {
  rpc_msg msg;
  AcceptedReply(xprt, stat, &msg);
  SendReply(xprt, &msg);
}

// Hands a request to the first registered routine that fits, or answers
// with the error reply.
void ProgDispatch(RPCState *ctx, ServerTransport *xprt, rpc_msg *msg, ServiceRequest *r) {
  r->rq_xprt = xprt;
  r->rq_prog = msg->ru.RM_cmb.cb_prog;
  r->rq_vers = msg->ru.RM_cmb.cb_vers;
  r->rq_proc = msg->ru.RM_cmb.cb_proc;
  r->rq_cred = msg->ru.RM_cmb.cb_cred;
  bool progFound = false;
  uint32_t low = UINT32_MAX, high = 0;
  for (ServiceEntry *s = static_cast<ServiceEntry *>(ctx->svcRegList); s != nullptr;
       s = s->next) {
    if (s->prog != r->rq_prog) continue;
    bool netidOk = s->netid == nullptr || xprt->netid == nullptr || NetidEq(s->netid, xprt->netid);
    if (s->vers == r->rq_vers && netidOk) {
      if (SvcMode() != RPC_SVC_MT_USER) {
        s->dispatch(r, xprt);
        return;
      }
      ServerTransport *work = xprt->ops->dup != nullptr ? xprt->ops->dup(xprt) : nullptr;
      if (work == nullptr) {
        // Without a per-request transport the request cannot be handed on.
        qz_svcerr_systemerr(xprt);
        return;
      }
      // Only a shared (connection) transport is left out of polling while
      // its request is served; a datagram copy leaves its socket polled.
      if (work == xprt && !NetidEq(xprt->netid, "udp")) {
        int sock = slt_getsock(ctx, xprt->fd);
        if (sock >= 0 && xprt->fd < slrpc_dtbsize(ctx)) SvcServedSetAdd(sock);
      }
      r->rq_xprt = work;
      s->dispatch(r, work);
      return;
    }
    progFound = s->vers != r->rq_vers;
    if (s->vers < low) low = s->vers;
    if (s->vers > high) high = s->vers;
  }
  if (progFound) {
    if (!(xprt->flags & SVC_VERSQUIET)) svcerr_progvers(xprt, low, high);
  } else {
    svcerr_noprog(xprt);
  }
}


void PmapUnsetAfter(RPCState *ctx, uint32_t prog, uint32_t vers) {
  slpmap_unset(ctx, prog, vers);
}
}  // namespace

/* ---- transport table ---- */

bool xprt_register(ServerTransport *xprt) {
  if (xprt == nullptr) return false;
  RPCState *ctx = xprt->ctx;
  int fd = xprt->fd;
  int size = slrpc_dtbsize(ctx);
  qz::LockGuard guard(&gTableLock);
  if (ctx->svcXports == nullptr) {
    size_t bytes = offsetof(SvcTable, xprts) + (static_cast<size_t>(size) + 1) *
                                                   sizeof(ServerTransport *);
    SvcTable *t = static_cast<SvcTable *>(qz::Calloc(1, bytes));
    if (t == nullptr) return false;
    t->count = size + 1;
    ctx->svcXports = t;
  }
  SvcTable *t = Table(ctx);
  if (fd >= 0 && fd < t->count) t->xprts[fd] = xprt;
  if (fd >= 0 && fd < size && fd < kRpcFdSetBits) FdsetSet(ctx, fd);
  return true;
}

namespace qz::rpc {

ServerTransport *SvcRegisterNew(ServerTransport *xprt) {
  if (xprt == nullptr) return nullptr;
  if (xprt_register(xprt)) return xprt;
  xprt->fd = -1;
  SvcDestroy(xprt);
  return nullptr;
}

}  // namespace qz::rpc

void xprt_unregister(ServerTransport *xprt) {
  if (xprt == nullptr) return;
  RPCState *ctx = xprt->ctx;
  int fd = xprt->fd;
  qz::LockGuard guard(&gTableLock);
  SvcTable *t = Table(ctx);
  if (t != nullptr && fd >= 0 && fd < t->count && t->xprts[fd] == xprt) {
    t->xprts[fd] = nullptr;
    if (fd < kRpcFdSetBits) FdsetClear(ctx, fd);
  }
}

namespace qz::rpc {

ServerTransport *SvcXprtOf(RPCState *ctx, int fd) {
  qz::LockGuard guard(&gTableLock);
  SvcTable *t = Table(ctx);
  return (t != nullptr && fd >= 0 && fd < t->count) ? t->xprts[fd] : nullptr;
}

}  // namespace qz::rpc

/* ---- registry ---- */

XdrBool qz_svc_reg(ServerTransport *xprt, uint32_t prog, uint32_t vers, SvcDispatchFn dispatch,
                   const NetConfig *nconf) {
  if (xprt == nullptr || dispatch == nullptr) return 0;
  RPCState *ctx = xprt->ctx;
  char *netid = nullptr;
  if (xprt->netid != nullptr) {
    netid = qz::Strdup(xprt->netid);
  } else if (nconf != nullptr && nconf->netid != nullptr) {
    netid = qz::Strdup(nconf->netid);
  } else {
    const NetConfig *tp = slrpcgettp(ctx, xprt->fd);
    if (tp != nullptr) {
      netid = qz::Strdup(tp->netid);
      slfreenetconfigent(ctx, tp);
    } else {
      // The endpoint's provider names its transport ("@tcp" -> "tcp").
      TliTable *t = ctx->tli;
      if (t != nullptr && xprt->fd >= 0 && xprt->fd < t->slotCount &&
          t->slots[xprt->fd].inUse && t->slots[xprt->fd].device[0] == '@') {
        netid = qz::Strdup(t->slots[xprt->fd].device + 1);
      }
    }
  }
  if (netid == nullptr) return 0;  // no net id, or its copy failed
  ServiceEntry *s = SvcFind(ctx, prog, vers, nullptr, netid);
  if (s != nullptr) {
    std::free(netid);
    if (s->dispatch != dispatch) return 0;  // can't reassign
  } else {
    s = static_cast<ServiceEntry *>(qz::Calloc(1, sizeof(ServiceEntry)));
    if (s == nullptr) {
      std::free(netid);
      return 0;
    }
    s->prog = prog;
    s->vers = vers;
    s->dispatch = dispatch;
    s->netid = netid;
    s->next = static_cast<ServiceEntry *>(ctx->svcRegList);
    ctx->svcRegList = s;
    if (xprt->netid == nullptr) xprt->netid = qz::Strdup(netid);  // may stay null
  }
  if (nconf != nullptr) return slrpcb_set(ctx, prog, vers, nconf, &xprt->ltaddr);
  return 1;
}

void slsvc_unreg(RPCState *ctx, uint32_t prog, uint32_t vers) {
  slrpcb_unset(ctx, prog, vers, nullptr);
  RemoveEntries(ctx, prog, vers, nullptr);
}

XdrBool qz_svc_register(ServerTransport *xprt, uint32_t prog, uint32_t vers,
                        SvcDispatchFn dispatch, uint32_t protocol) {
  if (xprt == nullptr || dispatch == nullptr) return 0;
  RPCState *ctx = xprt->ctx;
  ServiceEntry *s = SvcFind(ctx, prog, vers, nullptr, xprt->netid);
  if (s != nullptr) {
    if (s->dispatch != dispatch) return 0;
  } else {
    s = static_cast<ServiceEntry *>(qz::Calloc(1, sizeof(ServiceEntry)));
    if (s == nullptr) return 0;
    if (xprt->netid != nullptr) {
      s->netid = qz::Strdup(xprt->netid);
      if (s->netid == nullptr) {
        std::free(s);
        return 0;
      }
    }
    s->prog = prog;
    s->vers = vers;
    s->dispatch = dispatch;
    s->next = static_cast<ServiceEntry *>(ctx->svcRegList);
    ctx->svcRegList = s;
  }
  if (protocol != 0) {
    return slpmap_set(ctx, prog, vers, static_cast<int32_t>(protocol), xprt->port);
  }
  return 1;
}

void slsvc_unregister(RPCState *ctx, uint32_t prog, uint32_t vers) {
  RemoveEntries(ctx, prog, vers, PmapUnsetAfter);
}

/* ---- replies ---- */

XdrBool qz_svc_sendreply(ServerTransport *xprt, XdrProc xres, void *resp) {
  if (xprt == nullptr || xprt->ops->reply == nullptr) return 0;
  rpc_msg msg;
  AcceptedReply(xprt, SUCCESS, &msg);
  msg.ru.RM_rmb.ru.RP_ar.ru.AR_results.where = resp;
  msg.ru.RM_rmb.ru.RP_ar.ru.AR_results.proc = xres != nullptr ? xres : qz_xdr_void;
  return xprt->ops->reply(xprt, &msg);
}

void svcerr_noprog(ServerTransport *xprt) { ErrReply(xprt, PROG_UNAVAIL); }

void svcerr_progvers(ServerTransport *xprt, uint32_t low, uint32_t high) {
  rpc_msg msg;
  AcceptedReply(xprt, PROG_MISMATCH, &msg);
  msg.ru.RM_rmb.ru.RP_ar.ru.AR_versions.low = low;
  msg.ru.RM_rmb.ru.RP_ar.ru.AR_versions.high = high;
  SendReply(xprt, &msg);
}

void qz_svcerr_noproc(ServerTransport *xprt) { ErrReply(xprt, PROC_UNAVAIL); }
void qz_svcerr_decode(ServerTransport *xprt) { ErrReply(xprt, GARBAGE_ARGS); }
void qz_svcerr_systemerr(ServerTransport *xprt) { ErrReply(xprt, SYSTEM_ERR); }

void qz_svcerr_auth(ServerTransport *xprt, int32_t why) {
  rpc_msg msg;
  std::memset(&msg, 0, sizeof msg);
  msg.rm_direction = REPLY;
  msg.ru.RM_rmb.rp_stat = MSG_DENIED;
  msg.ru.RM_rmb.ru.RP_dr.rj_stat = AUTH_ERROR;
  msg.ru.RM_rmb.ru.RP_dr.ru.RJ_why = why;
  SendReply(xprt, &msg);
}

void qz_svcerr_weakauth(ServerTransport *xprt) { qz_svcerr_auth(xprt, 5); }

void svc_versquiet(ServerTransport *xprt) {
  if (xprt != nullptr) xprt->flags |= SVC_VERSQUIET;
}

/* ---- dispatch ---- */

namespace qz::rpc {

int SvcMode() {
  return __atomic_load_n(&gSvcMode, __ATOMIC_ACQUIRE);
}

}  // namespace qz::rpc

void slsvc_getreq_common(RPCState *ctx, int fd) {
  ServerTransport *xprt = SvcXprtOf(ctx, fd);
  if (xprt == nullptr) {
    slrpc_syslog(ctx, 3, "svc_getreqset: No transport handle for fd %d", fd);
    return;
  }
  // Credential, verifier and the raw-credential area of the request.
  char area[3 * kMaxAuthBytes];
  // A connection holds at most what its peer sent, so this loop ends with
  // the data; each turn consumes one record.
  for (;;) {
    rpc_msg msg;
    std::memset(&msg, 0, sizeof msg);
    msg.ru.RM_cmb.cb_cred.oa_base = area;
    msg.ru.RM_cmb.cb_verf.oa_base = area + kMaxAuthBytes;
    ServiceRequest r;
    std::memset(&r, 0, sizeof r);
    r.rq_clntcred = area + 2 * kMaxAuthBytes;
    if (xprt->ops->recv(xprt, &msg)) {
      ProgDispatch(ctx, xprt, &msg, &r);
      if (SvcMode() == RPC_SVC_MT_USER) break;
    }
    if (SvcXprtOf(ctx, fd) != xprt) break;
    int32_t st = xprt->ops->stat(xprt);
    if (st == XPRT_DIED) {
      SvcDestroy(xprt);
      break;
    }
    if (st != XPRT_MOREREQS) break;
  }
}

void slsvc_getreq_poll(RPCState *ctx, PollDescriptor *pfds, int count) {
  int limit = slrpc_dtbsize(ctx);
  int handled = 0;
  for (int i = 0; i < limit && handled < count; ++i) {
    PollDescriptor *p = &pfds[i];
    if (p->fd < 0 || p->revents == 0) continue;
    int sock = slt_getsock(ctx, p->fd);
    if (sock < 0) continue;
    if (SvcMode() == RPC_SVC_MT_USER && SvcServedSetHas(sock)) continue;
    ++handled;
    // The endpoint layer reports an invalid descriptor as an error alone.
    if ((p->revents & (RPC_POLLIN | RPC_POLLOUT)) == 0 && (p->revents & RPC_POLLERR) != 0) {
      if (p->fd < kRpcFdSetBits) FdsetClear(ctx, p->fd);
    } else {
      slsvc_getreq_common(ctx, p->fd);
    }
  }
  // Connections whose record or waiting reply is past its time end here,
  // since their peers may never send or read the byte that would tell.
  qz::rpc::SvcDropLateConnections(ctx);
}

void slsvc_getreqset(RPCState *ctx, const uint64_t *set) {
  if (set == nullptr) return;
  int limit = slrpc_dtbsize(ctx);
  if (limit > kRpcFdSetBits) limit = kRpcFdSetBits;
  for (int fd = 0; fd < limit; ++fd) {
    if ((set[fd / 64] >> (fd % 64)) & 1u) slsvc_getreq_common(ctx, fd);
  }
}

void slsvc_getreq(RPCState *ctx, uint32_t mask) {
  uint64_t set[kRpcFdSetBits / 64];
  std::memset(set, 0, sizeof set);
  set[0] = mask;
  slsvc_getreqset(ctx, set);
}

void slsvc_done(ServerTransport *xprt) {
  if (xprt == nullptr) return;
  if (SvcMode() == RPC_SVC_MT_USER && xprt->ops->done != nullptr) xprt->ops->done(xprt);
}

void slsvc_run(RPCState *ctx) {
  RpcThreadGlobals *g = GetRPCGlobalsPtr();
  if (g != nullptr) g->serving = 1;
  int size = slrpc_dtbsize(ctx);
  if (size > kRpcFdSetBits) size = kRpcFdSetBits;
  PollDescriptor *arr =
      static_cast<PollDescriptor *>(qz::Malloc(static_cast<size_t>(size) * sizeof(PollDescriptor)));
  if (arr == nullptr) {
    if (g != nullptr) g->serving = 0;
    return;
  }
  for (;;) {
    std::memset(arr, 0, static_cast<size_t>(size) * sizeof(PollDescriptor));
    for (int i = 0; i < size; ++i) arr[i].fd = -1;
    int n = slrpc_select_to_poll(size, ctx->svcFdset, arr);
    if (n == 0) break;
    int rc = slpoll(ctx, arr, static_cast<uint32_t>(n), -1);
    if (rc == -1) {
      // A wait that fails for another reason than a signal is retried
      // after a short pause rather than in a tight loop.
      if (errno != EINTR) usleep(1000);
      continue;
    }
    if (rc == 0) continue;
    slsvc_getreq_poll(ctx, arr, rc);
  }
  std::free(arr);
  if (g != nullptr) g->serving = 0;
}

void slsvc_exit(RPCState *ctx) {
  qz::LockGuard guard(&gTableLock);
  std::memset(ctx->svcFdset, 0, sizeof ctx->svcFdset);
}

XdrBool rpc_control(int request, void *info) {
  switch (request) {
    case RPC_SVC_MTMODE_SET: {
      if (info == nullptr) return 0;
      int mode = *static_cast<int *>(info);
      if (mode != RPC_SVC_MT_NONE && mode != RPC_SVC_MT_USER) return 0;
      if (mode == RPC_SVC_MT_USER) SvcServedSetClear();
      __atomic_store_n(&gSvcMode, mode, __ATOMIC_RELEASE);
      return 1;
    }
    case RPC_SVC_MTMODE_GET:
      if (info == nullptr) return 0;
      *static_cast<int *>(info) = SvcMode();
      return 1;
    case RPC_SVC_FDSET_SIZE_SET: {
      if (info == nullptr) return 0;
      int v = *static_cast<int *>(info);
      if (v < 8) v = 8;
      if (v > kRpcFdSetBits) v = kRpcFdSetBits;
      return SetRpcFdSetSize(v) ? 1 : 0;
    }
    case 98:
    case 99:
      return 1;
    default:
      return 0;
  }
}

/* ---- release with the context ---- */

namespace qz::rpc {

void SvcContextRelease(RPCState *ctx) {
  if (!RpcStateIsReal(ctx)) return;
  // Transports made by slsvc_create and those still in the table.
  for (CreatedXprt *c = static_cast<CreatedXprt *>(ctx->svcCreatedList); c != nullptr;) {
    CreatedXprt *next = c->next;
    ServerTransport *x = c->xprt;
    if (x != nullptr && SvcXprtOf(ctx, x->fd) != x) SvcDestroy(x);
    std::free(c);
    c = next;
  }
  ctx->svcCreatedList = nullptr;
  SvcTable *t = Table(ctx);
  if (t != nullptr) {
    for (int32_t i = 0; i < t->count; ++i) {
      ServerTransport *x = t->xprts[i];
      if (x != nullptr) SvcDestroy(x);
    }
    std::free(t);
    ctx->svcXports = nullptr;
  }
  for (SimpleRegistration *s = static_cast<SimpleRegistration *>(ctx->simpleRegList);
       s != nullptr;) {
    SimpleRegistration *next = s->p_nxt;
    std::free(s->p_argbuf);
    std::free(s->p_netid);
    std::free(s);
    s = next;
  }
  ctx->simpleRegList = nullptr;
  for (ServiceEntry *s = static_cast<ServiceEntry *>(ctx->svcRegList); s != nullptr;) {
    ServiceEntry *next = s->next;
    std::free(s->netid);
    std::free(s);
    s = next;
  }
  ctx->svcRegList = nullptr;
  std::memset(ctx->svcFdset, 0, sizeof ctx->svcFdset);
}

}  // namespace qz::rpc
