/*
 * Datagram client transport: ONC RPC calls in UDP datagrams over a
 * connectionless endpoint of the context's descriptor table.
 *
 * A call sends its datagram and waits one retransmission interval for the
 * reply; each interval that passes without it sends the same datagram again
 * and doubles the interval (up to 30 s and above) until the total time-out
 * is used up. Datagrams that are too short or carry another transaction id
 * are dropped without extending the interval they arrived in, so stray
 * traffic cannot hold a call past its time-out.
 */
#include <sys/time.h>
#include <time.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "rpc/clnt.h"
#include "rpc/clnt_common.h"
#include "rpc/rpc_msg.h"
#include "rpc/tli.h"
#include "base/qz_alloc.h"

namespace {

const RpcClientOps kDgOps = {clnt_dg_call,    clnt_dg_abort,   clnt_dg_geterr,
                             clnt_dg_freeres, clnt_dg_destroy, clnt_dg_control};

constexpr int16_t kReadEvents = static_cast<int16_t>(0xC3);

DgClientData *Priv(RpcClient *cl) { return static_cast<DgClientData *>(cl->priv); }

void OutOfMemory(RPCState *ctx) {
  int err = errno;
  slrpc_syslog(ctx, 3, "clnt_dg_create: out of memory");
  ClntSetCreateError(ctx, RPC_SYSTEMERROR, err, 0);
}

bool ValidDgTimeout(const RpcTimeval &tv) {
  return tv.tv_sec >= -1 && tv.tv_sec <= 100000000 && tv.tv_usec >= -1 &&
         tv.tv_usec <= 1000000;
}

int64_t Micros(const RpcTimeval &tv) { return tv.tv_sec * 1000000 + tv.tv_usec; }

void AddTime(RpcTimeval *to, const RpcTimeval &add) {
  to->tv_sec += add.tv_sec;
  to->tv_usec += add.tv_usec;
  while (to->tv_usec >= 1000000) {
    to->tv_usec -= 1000000;
    to->tv_sec += 1;
  }
}

bool Below(const RpcTimeval &a, const RpcTimeval &b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_usec < b.tv_usec);
}


}  // namespace

/* ---- creation ---- */

RpcClient *slclnt_dg_create(RPCState *ctx, int fd, const NetBuf *server, uint32_t prog,
                            uint32_t vers, uint32_t sendSize, uint32_t recvSize) {
  if (server == nullptr || server->buf == nullptr) {
    ClntSetCreateError(ctx, RPC_UNKNOWNADDR, 0, 0);
    return nullptr;
  }
  TransportInfo info;
  if (slt_getinfo(ctx, fd, &info) == -1) {
    ClntSetCreateError(ctx, RPC_TLIERROR, 0, ctx->tli != nullptr ? ctx->tli->terrno : 0);
    return nullptr;
  }
  uint32_t ss = __rpc_get_t_size(static_cast<int32_t>(sendSize), info.tsdu);
  uint32_t rs = __rpc_get_t_size(static_cast<int32_t>(recvSize), info.tsdu);
  if (ss == 0 || rs == 0) {
    ClntSetCreateError(ctx, RPC_TLIERROR, 0, 0);
    return nullptr;
  }
  if (ss > 0x7FFFFFF0u || rs > 0x7FFFFFF0u) {
    errno = ENOMEM;
    OutOfMemory(ctx);
    return nullptr;
  }
  ss = XdrRoundUp(ss);
  rs = XdrRoundUp(rs);
  RpcClient *cl = static_cast<RpcClient *>(qz::Calloc(1, sizeof(RpcClient)));
  if (cl == nullptr) {
    OutOfMemory(ctx);
    return nullptr;
  }
  size_t head = (sizeof(DgClientData) + 7u) & ~static_cast<size_t>(7u);
  DgClientData *cu = static_cast<DgClientData *>(
      qz::Calloc(1, head + static_cast<size_t>(ss) + static_cast<size_t>(rs)));
  if (cu == nullptr) {
    OutOfMemory(ctx);
    std::free(cl);
    return nullptr;
  }
  cu->server.buf = qz::Malloc(server->len == 0 ? 1 : server->len);
  if (cu->server.buf == nullptr) {
    OutOfMemory(ctx);
    std::free(cu);
    std::free(cl);
    return nullptr;
  }
  std::memcpy(cu->server.buf, server->buf, server->len);
  cu->server.maxlen = cu->server.len = server->len;
  cu->retryWait = {15, 0};
  cu->totalWait = {-1, -1};
  cu->sendSize = ss;
  cu->recvSize = rs;
  cu->inBuf = reinterpret_cast<char *>(cu) + head;
  cu->outBuf = cu->inBuf + rs;
  cu->ctx = ctx;

  slxdrmem_create(ctx, &cu->out, cu->outBuf, ss, XDR_ENCODE);
  if (!ClntEncodeCallHeader(ctx, &cu->out, prog, vers)) {
    ClntSetCreateError(ctx, RPC_CANTENCODEARGS, 0, 0);
    XdrDestroy(&cu->out);
    std::free(cu->server.buf);
    std::free(cu);
    std::free(cl);
    return nullptr;
  }
  cu->hdrLen = XdrGetPos(&cu->out);

  cu->recv = static_cast<TransportUnitData *>(slt_alloc(ctx, fd, T_UNITDATA, T_ADDR));
  cl->auth = cu->recv == nullptr ? nullptr : slauthnone_create(ctx);
  if (cl->auth == nullptr) {
    OutOfMemory(ctx);
    slt_free(ctx, cu->recv, T_UNITDATA);
    XdrDestroy(&cu->out);
    std::free(cu->server.buf);
    std::free(cu);
    std::free(cl);
    return nullptr;
  }
  cu->recv->udata.buf = cu->inBuf;
  cu->recv->udata.maxlen = rs;
  cu->recv->udata.len = 0;
  cu->fd = fd;
  cu->closeOnDestroy = 0;
  cl->ops = &kDgOps;
  cl->priv = cu;
  cl->netid = nullptr;
  cl->tp = nullptr;
  return cl;
}

/* ---- the call ---- */

RpcCallStatus clnt_dg_call(RpcClient *cl, uint32_t proc, XdrProc xargs, void *argsp,
                           XdrProc xres, void *resp, RpcTimeval timeout) {
  DgClientData *cu = Priv(cl);
  RPCState *ctx = cu->ctx;
  RpcError &err = cu->lastError;
  XdrStream *xdrs = &cu->out;
  int refreshes = 2;
  RpcTimeval total =
      (cu->totalWait.tv_sec == -1 && cu->totalWait.tv_usec == -1) ? timeout : cu->totalWait;

  for (;;) {  // one pass per transaction id
    RpcTimeval waited = {0, 0};
    RpcTimeval interval = cu->retryWait;
    // An interval below 1 ms would never make the time waited grow.
    if (Micros(interval) < 1000) interval = {0, 1000};

    xdrs->op = XDR_ENCODE;
    XdrSetPos(xdrs, cu->hdrLen);
    uint32_t xid = XdrGetBE32(cu->outBuf) + 1u;
    XdrPutBE32(cu->outBuf, xid);
    int32_t procWord = static_cast<int32_t>(proc);
    if (!XdrPutInt32(xdrs, &procWord) || !AuthMarshal(cl->auth, xdrs) ||
        (xargs != nullptr && !xargs(xdrs, argsp))) {
      err.status = RPC_CANTENCODEARGS;
      return err.status;
    }
    uint32_t outLen = XdrGetPos(xdrs);

    bool sendAgain = true;
    for (;;) {  // one pass per send
      if (sendAgain) {
        TransportUnitData ud;
        std::memset(&ud, 0, sizeof ud);
        ud.addr = cu->server;
        ud.udata.buf = cu->outBuf;
        ud.udata.len = outLen;
        ud.udata.maxlen = outLen;
        if (slt_sndudata(ctx, cu->fd, &ud) == -1) {
          err.status = RPC_CANTSEND;
          err.u.sys.tliErrno = ctx->tli != nullptr ? ctx->tli->terrno : 0;
          err.u.sys.sysErrno = errno;
          return err.status;
        }
        sendAgain = false;
      }
      if (total.tv_sec == 0 && total.tv_usec == 0) {
        err.status = RPC_TIMEDOUT;
        return err.status;
      }
      if (ClntPollArray(ctx, &ctx->dgPoll) == nullptr) {
        err.status = RPC_SYSTEMERROR;
        err.u.sys.sysErrno = errno;
        err.u.sys.tliErrno = 0;
        return err.status;
      }
      // Wait out the current interval; dropped datagrams and interruptions
      // only use up part of it.
      int64_t intervalEnd = RpcMonotonicMicros() + Micros(interval);
      bool gotReply = false;
      bool interrupted = false;
      int64_t interruptMark = 0;
      for (;;) {
        int64_t left = intervalEnd - RpcMonotonicMicros();
        if (left < 0) left = 0;
        int64_t leftMs = (left + 999) / 1000;
        PollDescriptor *pd = ctx->dgPoll;
        pd[0].fd = cu->fd;
        pd[0].events = kReadEvents;
        pd[0].revents = 0;
        int rc = slpoll(ctx, pd, 1, leftMs > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(leftMs));
        if (rc == 0) break;
        if (rc == -1) {
          if (errno == EINTR) {
            int64_t now = RpcMonotonicMicros();
            if (interrupted) {
              int64_t d = now - interruptMark;
              AddTime(&waited, RpcTimeval{d / 1000000, d % 1000000});
            }
            interrupted = true;
            interruptMark = now;
            if (Below(total, waited)) {
              err.status = RPC_TIMEDOUT;
              return err.status;
            }
            errno = 0;
            continue;
          }
          err.status = RPC_CANTRECV;
          err.u.sys.sysErrno = errno;
          err.u.sys.tliErrno = 0;
          return err.status;
        }
        int flags = 0;
        cu->recv->udata.len = 0;
        if (slt_rcvudata(ctx, cu->fd, cu->recv, &flags) == -1) {
          if (errno == EAGAIN || errno == EWOULDBLOCK) continue;
          err.status = RPC_CANTRECV;
          err.u.sys.tliErrno = ctx->tli != nullptr ? ctx->tli->terrno : 0;
          err.u.sys.sysErrno = errno;
          return err.status;
        }
        if (cu->recv->udata.len < 4 || XdrGetBE32(cu->inBuf) != xid) continue;
        gotReply = true;
        break;
      }
      if (!gotReply) {
        AddTime(&waited, interval);
        if (interval.tv_sec < 30) {
          interval.tv_sec *= 2;
          interval.tv_usec *= 2;
          while (interval.tv_usec >= 1000000) {
            interval.tv_usec -= 1000000;
            interval.tv_sec += 1;
          }
        }
        if (Below(waited, total)) {
          sendAgain = true;
          continue;
        }
        err.status = RPC_TIMEDOUT;
        return err.status;
      }
      break;
    }

    // Decode the reply header and the results together.
    rpc_msg reply;
    std::memset(&reply, 0, sizeof reply);
    reply.ru.RM_rmb.ru.RP_ar.ar_verf = *_null_auth_func(ctx);
    reply.ru.RM_rmb.ru.RP_ar.ru.AR_results.where = resp;
    reply.ru.RM_rmb.ru.RP_ar.ru.AR_results.proc = xres != nullptr ? xres : qz_xdr_void;
    XdrStream in;
    slxdrmem_create(ctx, &in, cu->inBuf, cu->recv->udata.len, XDR_DECODE);
    XdrBool ok = xdr_replymsg(&in, &reply);
    opaque_auth *verf = reply.ru.RM_rmb.rp_stat == MSG_ACCEPTED
                            ? &reply.ru.RM_rmb.ru.RP_ar.ar_verf
                            : nullptr;
    if (!ok) {
      err.status = RPC_CANTDECODERES;
    } else {
      ClntReplyStatus(&reply, &err);
    }
    if (err.status == RPC_SUCCESS && !AuthValidate(cl->auth, verf)) {
      err.status = RPC_AUTHERROR;
      err.u.authReason = AUTH_INVALIDRESP;
    }
    ClntFreeVerifier(xdrs, verf, XDR_ENCODE);
    XdrDestroy(&in);
    if (err.status == RPC_AUTHERROR && refreshes > 0 && AuthRefresh(cl->auth, &reply)) {
      --refreshes;
      continue;
    }
    return err.status;
  }
}

void clnt_dg_abort(RpcClient *) {}

void clnt_dg_geterr(RpcClient *cl, RpcError *err) { *err = Priv(cl)->lastError; }

XdrBool clnt_dg_freeres(RpcClient *cl, XdrProc xres, void *resp) {
  XdrStream *xdrs = &Priv(cl)->out;
  xdrs->op = XDR_FREE;
  XdrBool ok = xres == nullptr ? 1 : xres(xdrs, resp);
  xdrs->op = XDR_ENCODE;
  return ok;
}

void clnt_dg_destroy(RpcClient *cl) {
  if (cl == nullptr) return;
  DgClientData *cu = Priv(cl);
  if (cu != nullptr) {
    if (cu->closeOnDestroy) slt_close(cu->ctx, cu->fd);
    XdrDestroy(&cu->out);
    if (cu->recv != nullptr) {
      cu->recv->udata.buf = nullptr;
      slt_free(cu->ctx, cu->recv, T_UNITDATA);
    }
    std::free(cu->server.buf);
    std::free(cu);
  }
  cl->priv = nullptr;
  ClntFreeNames(cl);
}

XdrBool clnt_dg_control(RpcClient *cl, int request, void *info) {
  DgClientData *cu = Priv(cl);
  XdrBool result;
  if (ClntCommonControl(request, info, cu->fd, &cu->closeOnDestroy, cu->server, cu->outBuf,
                        &result))
    return result;
  switch (request) {
    case CLSET_TIMEOUT:
    case CLSET_RETRY_TIMEOUT: {
      const RpcTimeval *tv = static_cast<const RpcTimeval *>(info);
      if (!ValidDgTimeout(*tv)) return 0;
      (request == CLSET_TIMEOUT ? cu->totalWait : cu->retryWait) = *tv;
      return 1;
    }
    case CLGET_TIMEOUT:
      *static_cast<RpcTimeval *>(info) = cu->totalWait;
      return 1;
    case CLGET_RETRY_TIMEOUT:
      *static_cast<RpcTimeval *>(info) = cu->retryWait;
      return 1;
    case CLGET_XID:
      *static_cast<uint32_t *>(info) = XdrGetBE32(cu->outBuf);
      return 1;
    case CLSET_XID:
      XdrPutBE32(cu->outBuf, *static_cast<const uint32_t *>(info) - 1u);
      return 1;
    case CLSET_SVC_ADDR: {
      const NetBuf *addr = static_cast<const NetBuf *>(info);
      if (addr->len > cu->server.maxlen || cu->server.buf == nullptr) {
        std::free(cu->server.buf);
        cu->server.buf = qz::Malloc(addr->len == 0 ? 1 : addr->len);
        if (cu->server.buf == nullptr) {
          cu->server.maxlen = cu->server.len = 0;
          return 0;
        }
        cu->server.maxlen = addr->len;
      }
      cu->server.len = addr->len;
      if (addr->len != 0) std::memcpy(cu->server.buf, addr->buf, addr->len);
      return 1;
    }
    default:
      return 0;
  }
}
