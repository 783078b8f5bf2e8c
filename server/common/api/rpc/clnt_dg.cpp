/*
 * Datagram client transport: ONC RPC calls in UDP datagrams over a
 * connectionless endpoint of the context's descriptor table.
 *
 * A call sends its datagram and waits one retransmission interval for the
 * reply; each interval that passes without it sends the same datagram again
 * and doubles the interval (up to 30 s and above). The total time-out is a
 * deadline: no wait lasts past it, and datagrams that are too short or carry
 * another transaction id are dropped without extending anything. The socket
 * queues ICMP error reports, so a server port that is refused ends the call
 * at once with a receive error.
 */
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <time.h>
// After <time.h>: the error-queue records use struct timespec.
#include <linux/errqueue.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "rpc/clnt.h"
#include "rpc/clnt_common.h"
#include "rpc/rpc_msg.h"
#include "rpc/tli.h"
#include "base/qz_alloc.h"

using qz::rpc::AuthMarshal;
using qz::rpc::AuthRefresh;
using qz::rpc::AuthValidate;
using qz::rpc::ClntCommonControl;
using qz::rpc::ClntEncodeCallHeader;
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
using qz::rpc::XdrPutInt32;
using qz::rpc::XdrRoundUp;
using qz::rpc::XdrSetPos;
using qz::rpc::slrpc_get_t_size;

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

uint64_t XdrRoundUp64(uint32_t n) { return (static_cast<uint64_t>(n) + 3u) & ~uint64_t{3}; }

// Has the socket queue ICMP errors (with the destination they concern), so
// a refused port is seen at once instead of after the whole time-out.
bool WatchErrors(int sock) {
  int on = 1;
  int domain = AF_INET;
  socklen_t len = sizeof domain;
  if (getsockopt(sock, SOL_SOCKET, SO_DOMAIN, &domain, &len) != 0) return false;
  if (domain == AF_INET6) {
    return setsockopt(sock, IPPROTO_IPV6, IPV6_RECVERR, &on, sizeof on) == 0;
  }
  return domain == AF_INET && setsockopt(sock, IPPROTO_IP, IP_RECVERR, &on, sizeof on) == 0;
}

// Errors that a receive reports for an ICMP message about an earlier send.
bool IsNetworkErrorReport(int e) {
  return e == ECONNREFUSED || e == EHOSTUNREACH || e == ENETUNREACH || e == EHOSTDOWN;
}

bool SameAddress(const sockaddr_storage &a, const NetBuf &server) {
  if (server.buf == nullptr) return false;
  if (a.ss_family == AF_INET && server.len >= sizeof(sockaddr_in)) {
    const sockaddr_in *x = reinterpret_cast<const sockaddr_in *>(&a);
    sockaddr_in y;
    std::memcpy(&y, server.buf, sizeof y);
    return y.sin_family == AF_INET && x->sin_port == y.sin_port &&
           x->sin_addr.s_addr == y.sin_addr.s_addr;
  }
  if (a.ss_family == AF_INET6 && server.len >= sizeof(sockaddr_in6)) {
    const sockaddr_in6 *x = reinterpret_cast<const sockaddr_in6 *>(&a);
    sockaddr_in6 y;
    std::memcpy(&y, server.buf, sizeof y);
    return y.sin6_family == AF_INET6 && x->sin6_port == y.sin6_port &&
           std::memcmp(&x->sin6_addr, &y.sin6_addr, sizeof y.sin6_addr) == 0;
  }
  return false;
}

// Reads the socket's queued error reports; true when one says that the
// server's port was refused. Reports about other destinations (an earlier
// server address) are dropped.
bool DrainErrorReports(int sock, const NetBuf &server) {
  bool refused = false;
  for (int i = 0; i < 64; ++i) {
    sockaddr_storage dest;
    std::memset(&dest, 0, sizeof dest);
    char data[64];
    alignas(cmsghdr) char control[512];
    iovec iov = {data, sizeof data};
    msghdr m;
    std::memset(&m, 0, sizeof m);
    m.msg_name = &dest;
    m.msg_namelen = sizeof dest;
    m.msg_iov = &iov;
    m.msg_iovlen = 1;
    m.msg_control = control;
    m.msg_controllen = sizeof control;
    if (::recvmsg(sock, &m, MSG_ERRQUEUE | MSG_DONTWAIT) < 0) break;
    for (cmsghdr *c = CMSG_FIRSTHDR(&m); c != nullptr; c = CMSG_NXTHDR(&m, c)) {
      bool report = (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_RECVERR) ||
                    (c->cmsg_level == IPPROTO_IPV6 && c->cmsg_type == IPV6_RECVERR);
      if (!report) continue;
      sock_extended_err ee;
      std::memcpy(&ee, CMSG_DATA(c), sizeof ee);
      bool icmp = ee.ee_origin == SO_EE_ORIGIN_ICMP || ee.ee_origin == SO_EE_ORIGIN_ICMP6;
      if (icmp && ee.ee_errno == ECONNREFUSED && SameAddress(dest, server)) refused = true;
    }
  }
  return refused;
}

// Reads and clears the socket's error reports (the queue and the pending
// error that would fail the next send or receive); true when one says that
// the server's port was refused.
bool TakeErrorReports(int sock, const NetBuf &server) {
  bool refused = DrainErrorReports(sock, server);
  int pendingErr = 0;
  socklen_t len = sizeof pendingErr;
  getsockopt(sock, SOL_SOCKET, SO_ERROR, &pendingErr, &len);
  return refused;
}

// Drops error reports left from earlier calls.
void ForgetErrorReports(int sock, const NetBuf &server) {
  pollfd p = {sock, 0, 0};
  if (::poll(&p, 1, 0) == 1 && (p.revents & POLLERR)) TakeErrorReports(sock, server);
}

// What a socket that a wait reported ready holds: 1 a datagram, 0 nothing
// to read (error reports about other destinations were drained), -1 a
// report that the server's port was refused.
int PendingInput(int sock, const NetBuf &server) {
  pollfd p = {sock, POLLIN, 0};
  if (::poll(&p, 1, 0) < 0) return 1;  // the receive reports the failure
  if ((p.revents & POLLERR) && TakeErrorReports(sock, server)) return -1;
  return (p.revents & POLLIN) ? 1 : 0;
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
  uint32_t ss = slrpc_get_t_size(static_cast<int32_t>(sendSize), info.tsdu);
  uint32_t rs = slrpc_get_t_size(static_cast<int32_t>(recvSize), info.tsdu);
  if (ss == 0 || rs == 0) {
    ClntSetCreateError(ctx, RPC_TLIERROR, 0, 0);
    return nullptr;
  }
  // The record and both buffers are one block: its size is summed in 64
  // bits (a 32-bit size_t would wrap for two sizes near 2^31) and blocks
  // past 2 GiB are refused, as record streams refuse them.
  size_t head = (sizeof(DgClientData) + 7u) & ~static_cast<size_t>(7u);
  uint64_t block = static_cast<uint64_t>(head) + XdrRoundUp64(ss) + XdrRoundUp64(rs);
  if (block > static_cast<uint64_t>(INT32_MAX)) {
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
  // The call ends here whatever the retransmission schedule: no wait lasts
  // past it, and stray datagrams or interruptions cannot extend it.
  int64_t deadline = RpcMonotonicMicros() + Micros(total);
  cu->requestSent = 0;
  int sock = slt_getsock(ctx, cu->fd);
  if (sock >= 0 && !cu->errorsWatched && WatchErrors(sock)) cu->errorsWatched = 1;
  if (sock >= 0 && cu->errorsWatched) ForgetErrorReports(sock, cu->server);

  for (;;) {  // one pass per transaction id
    RpcTimeval interval = cu->retryWait;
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
        // A report that arrived since the last look fails one send (the
        // report is read and cleared by that failure): send once more.
        int sent = slt_sndudata(ctx, cu->fd, &ud);
        if (sent == -1 && IsNetworkErrorReport(errno)) sent = slt_sndudata(ctx, cu->fd, &ud);
        if (sent == -1) {
          err.status = RPC_CANTSEND;
          err.u.sys.tliErrno = ctx->tli != nullptr ? ctx->tli->terrno : 0;
          err.u.sys.sysErrno = errno;
          return err.status;
        }
        sendAgain = false;
        cu->requestSent = 1;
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
      // Wait out the current interval, or what is left of the call when
      // that ends first.
      int64_t intervalEnd = RpcMonotonicMicros() + Micros(interval);
      int64_t waitEnd = intervalEnd < deadline ? intervalEnd : deadline;
      bool gotReply = false;
      for (;;) {
        int64_t left = waitEnd - RpcMonotonicMicros();
        if (left <= 0) break;
        int64_t leftMs = (left + 999) / 1000;
        PollDescriptor *pd = ctx->dgPoll;
        pd[0].fd = cu->fd;
        pd[0].events = kReadEvents;
        pd[0].revents = 0;
        int rc = slpoll(ctx, pd, 1, leftMs > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(leftMs));
        if (rc == 0) continue;  // re-checks the end of the wait
        if (rc == -1) {
          if (errno == EINTR) {
            errno = 0;
            continue;
          }
          err.status = RPC_CANTRECV;
          err.u.sys.sysErrno = errno;
          err.u.sys.tliErrno = 0;
          return err.status;
        }
        sock = slt_getsock(ctx, cu->fd);
        int pending = sock >= 0 ? PendingInput(sock, cu->server) : 1;
        if (pending == -1) {
          // The server's host refused the port: no reply will come, and
          // no server took the request.
          cu->requestSent = 0;
          err.status = RPC_CANTRECV;
          err.u.sys.sysErrno = ECONNREFUSED;
          err.u.sys.tliErrno = TSYSERR;
          return err.status;
        }
        if (pending == 0) continue;
        int flags = 0;
        cu->recv->udata.len = 0;
        if (slt_rcvudata(ctx, cu->fd, cu->recv, &flags) == -1) {
          // An error report that arrived after the look at the socket is
          // judged by the next look.
          if (errno == EAGAIN || errno == EWOULDBLOCK || IsNetworkErrorReport(errno)) continue;
          err.status = RPC_CANTRECV;
          err.u.sys.tliErrno = ctx->tli != nullptr ? ctx->tli->terrno : 0;
          err.u.sys.sysErrno = errno;
          return err.status;
        }
        if (cu->recv->udata.len < 4 || XdrGetBE32(cu->inBuf) != xid) continue;
        if (cu->replyLimit != 0 && cu->recv->udata.len > cu->replyLimit) {
          ClntReplyTooLarge(&err);
          return err.status;
        }
        gotReply = true;
        break;
      }
      if (!gotReply) {
        if (RpcMonotonicMicros() >= deadline) {
          err.status = RPC_TIMEDOUT;
          return err.status;
        }
        if (interval.tv_sec < 30) {
          interval.tv_sec *= 2;
          interval.tv_usec *= 2;
          while (interval.tv_usec >= 1000000) {
            interval.tv_usec -= 1000000;
            interval.tv_sec += 1;
          }
        }
        sendAgain = true;
        continue;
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
    case CLSET_REPLY_LIMIT:
      cu->replyLimit = *static_cast<const uint32_t *>(info);
      return 1;
    case CLGET_REPLY_LIMIT:
      *static_cast<uint32_t *>(info) = cu->replyLimit;
      return 1;
    case CLGET_REQUEST_SENT:
      *static_cast<int *>(info) = cu->requestSent;
      return 1;
    case CLSET_RESULTS_UNDECODABLE:
      cu->lastError = RpcError{};
      cu->lastError.status = RPC_CANTDECODERES;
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
