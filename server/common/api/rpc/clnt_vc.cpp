/*
 * Connection-oriented client transport: ONC RPC calls over a TCP endpoint of
 * the context's descriptor table, every message framed by record marking.
 *
 * The handle connects at creation (the connect waits no longer than the
 * handle's wait), counts its transaction id down by one per call, and drops
 * replies that carry another transaction id. A call with no result routine
 * and a zero time-out is batched: its record stays in the output buffer
 * until a later call sends.
 *
 * The wait is a deadline for the whole call: a peer that keeps sending
 * (replies to other calls, a reply trickling in, empty fragments) or stops
 * reading the request cannot hold a call past it. A reply limit set on the
 * handle is checked at each fragment header of a reply, so a reply claiming
 * gigabytes fails before its data arrives.
 */
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <time.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "rpc/clnt.h"
#include "rpc/clnt_common.h"
#include "rpc/rpc_msg.h"
#include "rpc/tli.h"
#include "rpc/xdr/xdr_rec.h"
#include "base/qz_alloc.h"

using qz::rpc::AuthMarshal;
using qz::rpc::AuthRefresh;
using qz::rpc::AuthValidate;
using qz::rpc::ClntCommonControl;
using qz::rpc::ClntFreeNames;
using qz::rpc::ClntFreeVerifier;
using qz::rpc::ClntPollArray;
using qz::rpc::ClntReplyStatus;
using qz::rpc::ClntReplyTooLarge;
using qz::rpc::ClntSetCreateError;
using qz::rpc::RpcMonotonicMicros;
using qz::rpc::XdrDestroy;
using qz::rpc::XdrGetBE32;
using qz::rpc::XdrGetPos;
using qz::rpc::XdrPutBE32;
using qz::rpc::XdrPutBytes;
using qz::rpc::XdrPutInt32;
using qz::rpc::slclnt_vc_create_timed;
using qz::rpc::slt_connect_timed;
using qz::rpc::xdrrec_discardrecord;
using qz::rpc::xdrrec_holdrecord;

namespace {

const RpcClientOps kVcOps = {clnt_vc_call,    clnt_vc_abort,   clnt_vc_geterr,
                             clnt_vc_freeres, clnt_vc_destroy, clnt_vc_control};

constexpr uint32_t kXidMask = 0x7FFFFFFFu;
constexpr int16_t kReadEvents = RPC_POLLIN | RPC_POLLPRI | RPC_POLLRDNORM | RPC_POLLRDBAND;

VcClientData *Priv(RpcClient *cl) { return static_cast<VcClientData *>(cl->priv); }

int64_t NowMs() { return RpcMonotonicMicros() / 1000; }

bool ValidVcTimeout(const RpcTimeval &tv) {
  return tv.tv_sec >= 0 && tv.tv_sec <= 100000000 && tv.tv_usec >= 0 && tv.tv_usec <= 1000000;
}

// Milliseconds of a valid time-out; a long of 32 bits cannot hold every
// valid value, so the result is clamped.
long TimevalMs(const RpcTimeval &tv) {
  int64_t ms = tv.tv_sec * 1000 + tv.tv_usec / 1000;
  return ms > LONG_MAX ? LONG_MAX : static_cast<long>(ms);
}

void OutOfMemory(RPCState *ctx) {
  int err = errno;
  slrpc_syslog(ctx, 3, "%s : %s", "clnt_vc_create", "out of memory");
  ClntSetCreateError(ctx, RPC_SYSTEMERROR, err, 0);
}

/* Whether the server has closed (or reset) the connection. */
bool PeerClosed(VcClientData *ct) {
  int sock = slt_getsock(ct->ctx, ct->fd);
  if (sock < 0) return false;
  pollfd p = {sock, POLLRDHUP, 0};
  return ::poll(&p, 1, 0) == 1 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

/* The reply stream no longer frames records: the connection is lost. */
void BrokenStream(RpcError *err) {
  err->status = RPC_CANTRECV;
  err->u.sys.sysErrno = EPROTO;
  err->u.sys.tliErrno = 0;
}

int TliErr(RPCState *ctx) { return ctx->tli != nullptr ? ctx->tli->terrno : 0; }

// Small requests must not wait for the acknowledgement of the previous
// segment (a delayed-ACK stall on every call that spans two writes).
void SetNoDelay(RPCState *ctx, int fd) {
  int sock = slt_getsock(ctx, fd);
  int on = 1;
  if (sock >= 0) setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// Connects the endpoint (idle) or records the address of an endpoint that is
// already connected. The handle's server address is set on success.
bool SetUpConnection(RPCState *ctx, int fd, const NetBuf *server, VcClientData *ct,
                     long connectWaitMs) {
  int state = slt_sync(ctx, fd);
  if (state == -1) {
    ClntSetCreateError(ctx, RPC_TLIERROR, 0, TliErr(ctx));
    return false;
  }
  bool connected = state == T_IDLE && ctx->tli->slots[fd].connected;
  if (state == T_IDLE && !connected) {
    if (server == nullptr || server->buf == nullptr) {
      ClntSetCreateError(ctx, RPC_UNKNOWNADDR, 0, 0);
      return false;
    }
    TransportCall *rcv = static_cast<TransportCall *>(slt_alloc(ctx, fd, T_CALL, T_ADDR));
    if (rcv == nullptr) {
      ClntSetCreateError(ctx, RPC_TLIERROR, errno, TliErr(ctx));
      return false;
    }
    SetNoDelay(ctx, fd);
    TransportCall snd;
    std::memset(&snd, 0, sizeof snd);
    snd.addr = *server;
    if (slt_connect_timed(ctx, fd, &snd, rcv, connectWaitMs) == -1) {
      int sysErr = errno;
      slt_free(ctx, rcv, T_CALL);
      int terr = TliErr(ctx);
      if (terr == TLOOK) {
        int ev = slt_look(ctx, fd);
        ClntSetCreateError(ctx, RPC_TLIERROR, 0, ev > 0 ? ev : TLOOK);
      } else {
        ClntSetCreateError(ctx, RPC_TLIERROR, sysErr, terr);
      }
      return false;
    }
    std::free(ct->server.buf);
    ct->server = rcv->addr;
    rcv->addr.buf = nullptr;
    slt_free(ctx, rcv, T_CALL);
    return true;
  }
  if (connected) {
    SetNoDelay(ctx, fd);
    if (server == nullptr || server->buf == nullptr) {
      ct->server.buf = nullptr;
      ct->server.maxlen = ct->server.len = 0;
      return true;
    }
    void *copy = qz::Malloc(server->len == 0 ? 1 : server->len);
    if (copy == nullptr) {
      OutOfMemory(ctx);
      return false;
    }
    std::memcpy(copy, server->buf, server->len);
    ct->server.buf = copy;
    ct->server.maxlen = ct->server.len = server->len;
    return true;
  }
  ClntSetCreateError(ctx, RPC_UNKNOWNADDR, 0, 0);
  return false;
}

void FreeVc(RpcClient *cl, VcClientData *ct) {
  if (ct != nullptr) {
    std::free(ct->server.buf);
    std::free(ct);
  }
  std::free(cl);
}

}  // namespace

/* ---- timed connect ---- */

namespace qz::rpc {

int slt_connect_timed(RPCState *ctx, int fd, TransportCall *sndcall, TransportCall *rcvcall,
                      long waitMs) {
  TliTable *t = ctx->tli;
  if (t == nullptr || fd < 0 || fd >= t->slotCount || !t->slots[fd].inUse) {
    if (t != nullptr) t->terrno = TBADF;
    return -1;
  }
  TliSlot *s = &t->slots[fd];
  if (sndcall == nullptr || sndcall->addr.buf == nullptr || s->sock < 0) {
    t->terrno = TSYSERR;
    errno = EINVAL;
    return -1;
  }
  int sock = s->sock;
  int flags = fcntl(sock, F_GETFL);
  if (flags == -1 || fcntl(sock, F_SETFL, flags | O_NONBLOCK) == -1) {
    t->terrno = TSYSERR;
    return -1;
  }
  int err = 0;
  if (::connect(sock, static_cast<const sockaddr *>(sndcall->addr.buf),
                static_cast<socklen_t>(sndcall->addr.len)) != 0) {
    err = errno;
    if (err == EINPROGRESS || err == EINTR) {
      if (waitMs < 0) waitMs = kVcDefaultWaitMs;
      int64_t deadline = NowMs() + waitMs;
      err = ETIMEDOUT;
      for (;;) {
        int64_t left = deadline - NowMs();
        if (left <= 0) break;
        pollfd p = {sock, POLLOUT, 0};
        int rc = ::poll(&p, 1, left > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(left));
        if (rc < 0 && errno == EINTR) continue;
        if (rc < 0) {
          err = errno;
          break;
        }
        if (rc == 0) continue;  // re-checks the deadline
        int soerr = 0;
        socklen_t len = sizeof soerr;
        if (getsockopt(sock, SOL_SOCKET, SO_ERROR, &soerr, &len) != 0) soerr = errno;
        err = soerr;
        break;
      }
    }
  }
  fcntl(sock, F_SETFL, flags);
  if (err != 0) {
    t->terrno = TSYSERR;
    errno = err;
    return -1;
  }
  // The received-call record gets its own copy of the peer address, so the
  // caller's address buffer stays the caller's.
  if (rcvcall != nullptr && rcvcall != sndcall) {
    uint32_t n = sndcall->addr.len;
    if (rcvcall->addr.buf == nullptr || rcvcall->addr.maxlen < n) {
      void *grown = qz::Malloc(n == 0 ? 1 : n);
      if (grown == nullptr) {
        t->terrno = TSYSERR;
        errno = ENOMEM;
        ::shutdown(sock, SHUT_RDWR);
        return -1;
      }
      std::free(rcvcall->addr.buf);
      rcvcall->addr.buf = grown;
      rcvcall->addr.maxlen = n;
    }
    std::memcpy(rcvcall->addr.buf, sndcall->addr.buf, n);
    rcvcall->addr.len = n;
  }
  s->connected = 1;
  return 0;
}

}  // namespace qz::rpc

/* ---- creation ---- */

RpcClient *slclnt_vc_create(RPCState *ctx, int fd, const NetBuf *server, uint32_t prog,
                            uint32_t vers, uint32_t sendSize, uint32_t recvSize) {
  return slclnt_vc_create_timed(ctx, fd, server, prog, vers, sendSize, recvSize,
                                kVcDefaultWaitMs);
}

namespace qz::rpc {

RpcClient *slclnt_vc_create_timed(RPCState *ctx, int fd, const NetBuf *server, uint32_t prog,
                                  uint32_t vers, uint32_t sendSize, uint32_t recvSize,
                                  long connectWaitMs) {
  RpcClient *cl = static_cast<RpcClient *>(qz::Calloc(1, sizeof(RpcClient)));
  VcClientData *ct =
      cl == nullptr ? nullptr : static_cast<VcClientData *>(qz::Calloc(1, sizeof(VcClientData)));
  if (ct == nullptr) {
    OutOfMemory(ctx);
    FreeVc(cl, ct);
    return nullptr;
  }
  ct->server.buf = nullptr;
  ct->ctx = ctx;
  if (!SetUpConnection(ctx, fd, server, ct, connectWaitMs)) {
    FreeVc(cl, ct);
    return nullptr;
  }
  ct->fd = fd;
  ct->waitMs = kVcDefaultWaitMs;
  ct->waitFixed = 0;
  ct->closeOnDestroy = 0;

  XdrStream hx;
  slxdrmem_create(ctx, &hx, ct->callHdr, kCallHdrRoom, XDR_ENCODE);
  if (!ClntEncodeCallHeader(ctx, &hx, prog, vers)) {
    XdrDestroy(&hx);
    FreeVc(cl, ct);
    return nullptr;
  }
  ct->callHdrLen = XdrGetPos(&hx);
  XdrDestroy(&hx);

  TransportInfo info;
  if (slt_getinfo(ctx, fd, &info) == -1) {
    ClntSetCreateError(ctx, RPC_TLIERROR, 0, TliErr(ctx));
    FreeVc(cl, ct);
    return nullptr;
  }
  uint32_t ss = slrpc_get_t_size(static_cast<int32_t>(sendSize), info.tsdu);
  uint32_t rs = slrpc_get_t_size(static_cast<int32_t>(recvSize), info.tsdu);
  if (ss == 0 || rs == 0) {
    ClntSetCreateError(ctx, RPC_TLIERROR, 0, 0);
    FreeVc(cl, ct);
    return nullptr;
  }
  ct->dataUnitSize = info.tsdu;
  slxdrrec_create(ctx, &ct->xdrs, ss, rs, ct, read_vc, write_vc);
  if (ct->xdrs.ops == nullptr) {
    // The stream logged its own message; a handle without a stream is
    // never handed out.
    ClntSetCreateError(ctx, RPC_SYSTEMERROR, ENOMEM, 0);
    FreeVc(cl, ct);
    return nullptr;
  }
  cl->ops = &kVcOps;
  cl->priv = ct;
  cl->auth = slauthnone_create(ctx);
  if (cl->auth == nullptr) {
    XdrDestroy(&ct->xdrs);
    OutOfMemory(ctx);
    FreeVc(cl, ct);
    return nullptr;
  }
  cl->netid = nullptr;
  cl->tp = nullptr;
  return cl;
}

}  // namespace qz::rpc

/* ---- the call ---- */

RpcCallStatus clnt_vc_call(RpcClient *cl, uint32_t proc, XdrProc xargs, void *argsp,
                           XdrProc xres, void *resp, RpcTimeval timeout) {
  VcClientData *ct = Priv(cl);
  XdrStream *xdrs = &ct->xdrs;
  RpcError &err = ct->lastError;
  if (!ct->waitFixed && ValidVcTimeout(timeout)) ct->waitMs = TimevalMs(timeout);
  ct->deadlineMs = NowMs() + ct->waitMs;
  bool zeroTimeout = timeout.tv_sec == 0 && timeout.tv_usec == 0;
  int shipNow = (xres == nullptr && zeroTimeout) ? 0 : 1;
  int refreshes = 2;
  ct->requestSent = 0;
  if (PeerClosed(ct)) {
    // Nothing is sent on a connection the server has already closed (one
    // it dropped while idle): the failure is certain to leave the request
    // unsent, so the caller may send it again on a new connection.
    err.status = RPC_CANTSEND;
    err.u.sys.sysErrno = ECONNRESET;
    err.u.sys.tliErrno = 0;
    return err.status;
  }

  for (;;) {
    xdrs->op = XDR_ENCODE;
    err.status = RPC_SUCCESS;
    uint32_t xid = (XdrGetBE32(ct->callHdr) - 1u) & kXidMask;
    XdrPutBE32(ct->callHdr, xid);
    int32_t procWord = static_cast<int32_t>(proc);
    // The request is encoded once, straight into the stream, and held there
    // until it is whole: arguments that fail part-way leave nothing sent (a
    // server may act on a request whose header has arrived).
    xdrrec_holdrecord(xdrs);
    if (!XdrPutBytes(xdrs, ct->callHdr, ct->callHdrLen) || !XdrPutInt32(xdrs, &procWord) ||
        !AuthMarshal(cl->auth, xdrs) || (xargs != nullptr && !xargs(xdrs, argsp))) {
      if (err.status == RPC_SUCCESS) err.status = RPC_CANTENCODEARGS;
      xdrrec_discardrecord(xdrs);
      return err.status;
    }
    if (!xdrrec_endofrecord(xdrs, shipNow)) {
      err.status = RPC_CANTSEND;
      return err.status;
    }
    if (shipNow) ct->requestSent = 1;
    if (!shipNow) return RPC_SUCCESS;
    if (zeroTimeout) {
      err.status = RPC_TIMEDOUT;
      return err.status;
    }

    xdrs->op = XDR_DECODE;
    rpc_msg reply;
    for (;;) {
      std::memset(&reply, 0, sizeof reply);
      reply.ru.RM_rmb.ru.RP_ar.ar_verf = *_null_auth_func(ct->ctx);
      reply.ru.RM_rmb.ru.RP_ar.ru.AR_results.where = nullptr;
      reply.ru.RM_rmb.ru.RP_ar.ru.AR_results.proc = qz_xdr_void;
      reply.rm_direction = -1;  // until decoded
      RecordStream *rs = static_cast<RecordStream *>(xdrs->priv);
      if (!xdrrec_skiprecord(xdrs)) {
        if (err.status == RPC_SUCCESS) BrokenStream(&err);
        return err.status;
      }
      char *endBefore = rs->inEnd;
      XdrBool ok = xdr_replymsg(xdrs, &reply);
      if (!ok && rs->overLimit) ClntReplyTooLarge(&err);
      if (!ok && err.status != RPC_SUCCESS && rs->fragLeft == 0 && !rs->lastFrag &&
          rs->inPos == rs->inEnd && rs->inEnd == endBefore) {
        // Nothing of the next record arrived (a time-out while waiting for
        // its header): the stream stays at a record boundary, so the next
        // call does not take that record's header for a continuation and
        // skip the record.
        rs->lastFrag = 1;
      }
      // A verifier body that decoding allocated for a reply that is dropped.
      if ((!ok || reply.rm_xid != xid) && reply.ru.RM_rmb.rp_stat == MSG_ACCEPTED) {
        std::free(reply.ru.RM_rmb.ru.RP_ar.ar_verf.oa_base);
        reply.ru.RM_rmb.ru.RP_ar.ar_verf.oa_base = nullptr;
      }
      if (!ok) {
        // A stream that stopped framing records, or a reply header that
        // does not decode (cut short included), ends the call now rather
        // than at its deadline; a record that says it is a call is passed
        // over.
        if (err.status == RPC_SUCCESS) {
          if (rs->broken) {
            BrokenStream(&err);
          } else if (reply.rm_direction == CALL) {
            continue;
          } else {
            err.status = RPC_CANTDECODERES;
          }
        }
        return err.status;
      }
      if (reply.rm_xid == xid) break;
    }

    const reply_body &rb = reply.ru.RM_rmb;
    ClntReplyStatus(&reply, &err);
    opaque_auth *verf =
        rb.rp_stat == MSG_ACCEPTED ? &reply.ru.RM_rmb.ru.RP_ar.ar_verf : nullptr;
    if (err.status == RPC_SUCCESS) {
      if (!AuthValidate(cl->auth, verf)) {
        err.status = RPC_AUTHERROR;
        err.u.authReason = AUTH_INVALIDRESP;
      } else if (xres != nullptr && !xres(xdrs, resp)) {
        if (static_cast<RecordStream *>(xdrs->priv)->overLimit) {
          ClntReplyTooLarge(&err);
        } else if (err.status == RPC_SUCCESS) {
          err.status = RPC_CANTDECODERES;
        }
      }
    }
    ClntFreeVerifier(xdrs, verf, XDR_DECODE);
    if (err.status == RPC_SUCCESS) return err.status;
    if (refreshes-- > 0 && AuthRefresh(cl->auth, &reply)) continue;
    return err.status;
  }
}

void clnt_vc_abort(RpcClient *) {}

void clnt_vc_geterr(RpcClient *cl, RpcError *err) { *err = Priv(cl)->lastError; }

XdrBool clnt_vc_freeres(RpcClient *cl, XdrProc xres, void *resp) {
  XdrStream *xdrs = &Priv(cl)->xdrs;
  xdrs->op = XDR_FREE;
  return xres == nullptr ? 1 : xres(xdrs, resp);
}

void clnt_vc_destroy(RpcClient *cl) {
  if (cl == nullptr) return;
  VcClientData *ct = Priv(cl);
  if (ct != nullptr) {
    if (ct->closeOnDestroy) slt_close(ct->ctx, ct->fd);
    XdrDestroy(&ct->xdrs);
    std::free(ct->server.buf);
    std::free(ct);
  }
  cl->priv = nullptr;
  ClntFreeNames(cl);
}

XdrBool clnt_vc_control(RpcClient *cl, int request, void *info) {
  VcClientData *ct = Priv(cl);
  XdrBool result;
  if (ClntCommonControl(request, info, ct->fd, &ct->closeOnDestroy, ct->server, ct->callHdr,
                        &result))
    return result;
  switch (request) {
    case CLSET_TIMEOUT: {
      const RpcTimeval *tv = static_cast<const RpcTimeval *>(info);
      if (!ValidVcTimeout(*tv)) return 0;
      ct->waitMs = TimevalMs(*tv);
      ct->waitFixed = 1;
      return 1;
    }
    case CLGET_TIMEOUT: {
      RpcTimeval *tv = static_cast<RpcTimeval *>(info);
      tv->tv_sec = ct->waitMs / 1000;
      tv->tv_usec = (ct->waitMs % 1000) * 1000;
      return 1;
    }
    case CLGET_XID:
      *static_cast<uint32_t *>(info) = XdrGetBE32(ct->callHdr);
      return 1;
    case CLSET_XID:
      XdrPutBE32(ct->callHdr, *static_cast<const uint32_t *>(info) + 1u);
      return 1;
    case CLSET_REPLY_LIMIT:
      static_cast<RecordStream *>(ct->xdrs.priv)->recordLimit =
          *static_cast<const uint32_t *>(info);
      return 1;
    case CLGET_REPLY_LIMIT:
      *static_cast<uint32_t *>(info) = static_cast<RecordStream *>(ct->xdrs.priv)->recordLimit;
      return 1;
    case CLGET_REQUEST_SENT:
      *static_cast<int *>(info) = ct->requestSent;
      return 1;
    case CLSET_RESULTS_UNDECODABLE:
      ct->lastError = RpcError{};
      ct->lastError.status = RPC_CANTDECODERES;
      return 1;
    default:
      return 0;
  }
}

/* ---- record stream callbacks ---- */

int slt_rcvall(RPCState *ctx, int fd, char *buf, int len) {
  int total = 0;
  int flags = 0;
  do {
    flags = 0;
    int n = slt_rcv(ctx, fd, buf, static_cast<uint32_t>(len), &flags);
    if (n == -1) {
      if (ctx->tli != nullptr && ctx->tli->terrno == TLOOK) {
        int ev = slt_look(ctx, fd);
        if (ev == T_DISCONNECT) {
          slt_rcvdis(ctx, fd, nullptr);
          slt_snddis(ctx, fd, nullptr);
        } else if (ev == T_ORDREL) {
          slt_rcvrel(ctx, fd);
          slt_sndrel(ctx, fd);
        }
      }
      return -1;
    }
    if (n == 0) return 0;
    total += n;
    buf += n;
    len -= n;
  } while (len > 0 && (flags & T_MORE));
  return total;
}

int read_vc(void *priv, char *buf, int len) {
  VcClientData *ct = static_cast<VcClientData *>(priv);
  RPCState *ctx = ct->ctx;
  RpcError &err = ct->lastError;
  if (len == 0) return 0;
  PollDescriptor *pd = ClntPollArray(ctx, &ctx->vcPoll);
  if (pd == nullptr) {
    int e = errno;
    slrpc_syslog(ctx, 3, "%s : %s", "read_vc", "out of memory");
    err.status = RPC_SYSTEMERROR;
    err.u.sys.sysErrno = e;
    err.u.sys.tliErrno = 0;
    return -1;
  }
  for (;;) {
    pd[0].fd = ct->fd;
    pd[0].events = kReadEvents;
    pd[0].revents = 0;
    // Every read of a call shares the call's deadline.
    int64_t left = ct->deadlineMs - NowMs();
    if (left <= 0) {
      err.status = RPC_TIMEDOUT;
      return -1;
    }
    int rc = slpoll(ctx, pd, 1, left > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(left));
    if (rc == -1) {
      // An interrupted wait goes on for what is left of it; any other
      // failure of the wait ends the read.
      if (errno == EINTR) continue;
      err.status = RPC_CANTRECV;
      err.u.sys.sysErrno = errno;
      err.u.sys.tliErrno = 0;
      return -1;
    }
    if (rc == 0) {
      err.status = RPC_TIMEDOUT;
      return -1;
    }
    break;
  }
  if (pd[0].revents & (RPC_POLLERR | RPC_POLLHUP)) {
    err.status = RPC_CANTRECV;
    errno = EPIPE;
    err.u.sys.sysErrno = EPIPE;
    err.u.sys.tliErrno = 0;
    return -1;
  }
  int n = slt_rcvall(ctx, ct->fd, buf, len);
  if (n == 0) {
    err.status = RPC_CANTRECV;
    err.u.sys.sysErrno = ECONNRESET;
    err.u.sys.tliErrno = 0;
    return -1;
  }
  if (n == -1) {
    err.status = RPC_CANTRECV;
    err.u.sys.tliErrno = TliErr(ctx);
    err.u.sys.sysErrno = 0;
    return -1;
  }
  return n;
}

int write_vc(void *priv, char *buf, int len) {
  VcClientData *ct = static_cast<VcClientData *>(priv);
  RPCState *ctx = ct->ctx;
  RpcError &err = ct->lastError;
  int sock = slt_getsock(ctx, ct->fd);
  if (sock < 0) {
    err.status = RPC_CANTSEND;
    err.u.sys.tliErrno = TBADF;
    err.u.sys.sysErrno = 0;
    return -1;
  }
  // Pieces of at most the data-unit size, each sent without blocking: a
  // peer that stops reading cannot hold the call past its deadline. A
  // record cut short that way leaves the connection unusable, so the
  // failure is a send failure (with ETIMEDOUT), not a time-out.
  long unit = ct->dataUnitSize == 0 || ct->dataUnitSize == -1 ? INT_MAX : ct->dataUnitSize;
  int left = len;
  char *p = buf;
  while (left > 0) {
    int piece = left < unit ? left : static_cast<int>(unit);
    ssize_t n = ::send(sock, p, static_cast<size_t>(piece), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n > 0) {
      // From the first byte on, the peer may take the request in: the call
      // counts as sent whatever becomes of the rest.
      ct->requestSent = 1;
      p += n;
      left -= static_cast<int>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      int64_t wait = ct->deadlineMs - NowMs();
      if (wait <= 0) {
        err.status = RPC_CANTSEND;
        err.u.sys.tliErrno = TSYSERR;
        err.u.sys.sysErrno = ETIMEDOUT;
        return -1;
      }
      pollfd pf = {sock, POLLOUT, 0};
      ::poll(&pf, 1, wait > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(wait));
      continue;  // the send tells what the wait ended with
    }
    err.status = RPC_CANTSEND;
    err.u.sys.tliErrno = TSYSERR;
    err.u.sys.sysErrno = 0;
    return -1;
  }
  return len;
}

namespace qz::rpc {

void ClntFreeNames(RpcClient *cl) {
  if (cl->netid != nullptr && cl->netid[0] != '\0') std::free(cl->netid);
  if (cl->tp != nullptr && cl->tp[0] != '\0') std::free(cl->tp);
  std::free(cl);
}

}  // namespace qz::rpc
