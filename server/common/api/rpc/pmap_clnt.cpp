/*
 * Port-mapper client (program 100000 version 2) and the socket-style client
 * creators: registration through rpcbind with a port, port look-up, the
 * mapping dump and the remote call, and clients made from an IPv4 socket
 * address whose port is found through the port mapper when it is 0.
 */
#include <arpa/inet.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "rpc/pmap.h"
#include "base/qz_alloc.h"

using qz::rpc::ClntCall;
using qz::rpc::ClntControl;
using qz::rpc::ClntDestroy;
using qz::rpc::ClntGetErr;
using qz::rpc::RpcbEncodeRmtCallArgs;
using qz::rpc::slrpc_get_a_size;
using qz::rpc::slrpc_getconfip;

namespace {

constexpr RpcTimeval kPmapTotal = {60, 0};

void SysCreateErr(RPCState *ctx) {
  int e = errno;
  ctx->createErr.status = RPC_SYSTEMERROR;
  ctx->createErr.error.status = RPC_SYSTEMERROR;
  ctx->createErr.error.u.sys.sysErrno = e;
  ctx->createErr.error.u.sys.tliErrno = ctx->tli != nullptr ? ctx->tli->terrno : 0;
}

XdrBool XdrU32(XdrStream *x, uint32_t *v) { return qz_xdr_u_int(x, v); }

}  // namespace

/* ---- codecs ---- */

XdrBool xdr_rmtcallargs(XdrStream *xdrs, RmtCallArgs *cap) {
  if (xdrs->op != XDR_ENCODE) {
    if (!XdrU32(xdrs, &cap->prog) || !XdrU32(xdrs, &cap->vers) || !XdrU32(xdrs, &cap->proc) ||
        !XdrU32(xdrs, &cap->arglen)) {
      return 0;
    }
    return cap->xdr_args != nullptr ? cap->xdr_args(xdrs, cap->args_ptr) : 1;
  }
  // The port mapper's remote call always carries an argument routine.
  if (cap->xdr_args == nullptr) return 0;
  return RpcbEncodeRmtCallArgs(xdrs, cap);
}

XdrBool xdr_rmtcallres(XdrStream *xdrs, RmtCallRes *crp) {
  if (crp->port_ptr == nullptr) return 0;
  if (!XdrU32(xdrs, crp->port_ptr) || !XdrU32(xdrs, &crp->resultslen)) return 0;
  return crp->xdr_results != nullptr ? crp->xdr_results(xdrs, crp->results_ptr) : 1;
}

/* ---- port mapper calls ---- */

XdrBool slpmap_set(RPCState *ctx, uint32_t prog, uint32_t vers, int32_t protocol,
                   uint16_t port) {
  const char *netid;
  if (protocol == static_cast<int32_t>(IPPROTO_UDP_NUM)) {
    netid = "udp";
  } else if (protocol == static_cast<int32_t>(IPPROTO_TCP_NUM)) {
    netid = "tcp";
  } else {
    return 0;
  }
  const NetConfig *nconf = slrpc_getconfip(ctx, netid);
  if (nconf == nullptr) return 0;
  char uaddr[32];
  std::snprintf(uaddr, sizeof uaddr, "0.0.0.0.%d.%d", (port >> 8) & 0xFF, port & 0xFF);
  NetBuf *na = sluaddr2taddr(ctx, nconf, uaddr);
  if (na == nullptr) {
    slfreenetconfigent(ctx, nconf);
    return 0;
  }
  XdrBool ok = slrpcb_set(ctx, prog, vers, nconf, na);
  slnetdir_free(ctx, na, ND_ADDR);
  slfreenetconfigent(ctx, nconf);
  return ok;
}

XdrBool slpmap_unset(RPCState *ctx, uint32_t prog, uint32_t vers) {
  const NetConfig *udp = slrpc_getconfip(ctx, "udp");
  const NetConfig *tcp = slrpc_getconfip(ctx, "tcp");
  XdrBool u = udp != nullptr && slrpcb_unset(ctx, prog, vers, udp);
  XdrBool t = tcp != nullptr && slrpcb_unset(ctx, prog, vers, tcp);
  return u || t;
}

uint16_t slpmap_getport(RPCState *ctx, sockaddr_in *address, uint32_t prog, uint32_t vers,
                        uint32_t protocol) {
  uint16_t port = 0;
  int fd = -1;
  address->sin_port = htons(PMAPPORT);
  RpcClient *cl =
      slclntudp_bufcreate(ctx, address, PMAPPROG, PMAPVERS, RpcTimeval{5, 0}, &fd, 400, 400);
  if (cl != nullptr) {
    PmapMapping parms = {prog, vers, protocol, 0};
    RpcCallStatus st = ClntCall(cl, PMAPPROC_GETPORT, reinterpret_cast<XdrProc>(qz_xdr_pmap),
                                &parms, reinterpret_cast<XdrProc>(qz_xdr_u_short), &port,
                                kPmapTotal);
    if (st != RPC_SUCCESS) {
      ctx->createErr.status = RPC_PMAPFAILURE;
      ClntGetErr(cl, &ctx->createErr.error);
      port = 0;
    } else if (port == 0) {
      ctx->createErr.status = RPC_PROGNOTREGISTERED;
    }
    ClntDestroy(cl);
  }
  address->sin_port = 0;
  return port;
}

PmapList *slpmap_getmaps(RPCState *ctx, sockaddr_in *address) {
  PmapList *head = nullptr;
  int fd = -1;
  address->sin_port = htons(PMAPPORT);
  RpcClient *cl = slclnttcp_create(ctx, address, PMAPPROG, PMAPVERS, &fd, 50, 500);
  if (cl != nullptr) {
    RpcCallStatus st = ClntCall(cl, PMAPPROC_DUMP, qz_xdr_void, nullptr,
                                reinterpret_cast<XdrProc>(xdr_pmaplist_ptr), &head, kPmapTotal);
    if (st != RPC_SUCCESS) {
      char *text = slclnt_sperror(ctx, cl, "pmap_getmaps rpc problem");
      if (text != nullptr) slrpc_syslog(ctx, 3, "%s", text);
    }
    ClntDestroy(cl);
  }
  address->sin_port = 0;
  return head;
}

RpcCallStatus slpmap_rmtcall(RPCState *ctx, sockaddr_in *address, uint32_t prog, uint32_t vers,
                             uint32_t proc, XdrProc xargs, void *argsp, XdrProc xres,
                             void *resp, RpcTimeval timeout, uint32_t *portOut) {
  if (portOut != nullptr) *portOut = 0;
  uint16_t saved = address->sin_port;
  address->sin_port = htons(PMAPPORT);
  int fd = -1;
  RpcCallStatus st = RPC_FAILED;
  RpcClient *cl = slclntudp_create(ctx, address, PMAPPROG, PMAPVERS, RpcTimeval{3, 0}, &fd);
  if (cl != nullptr) {
    uint32_t port = 0;
    RmtCallArgs a = {prog, vers, proc, 0, argsp, xargs};
    RmtCallRes r = {&port, 0, resp, xres};
    st = ClntCall(cl, PMAPPROC_CALLIT, reinterpret_cast<XdrProc>(xdr_rmtcallargs), &a,
                  reinterpret_cast<XdrProc>(xdr_rmtcallres), &r, timeout);
    ClntDestroy(cl);
    if (st == RPC_SUCCESS && portOut != nullptr) *portOut = port;
  }
  address->sin_port = saved;
  return st;
}

/* ---- socket-style client creators ---- */

RpcClient *slclnt_com_create(RPCState *ctx, sockaddr_in *address, uint32_t prog, uint32_t vers,
                             int *fdInOut, uint32_t sendsize, uint32_t recvsize,
                             const char *netid) {
  const NetConfig *nconf = slrpc_getconfip(ctx, netid);
  if (nconf == nullptr) {
    ctx->createErr.status = RPC_UNKNOWNPROTO;
    return nullptr;
  }
  bool madefd = false;
  int fd = *fdInOut;
  TransportInfo info;
  RpcClient *cl = nullptr;
  if (fd == -1) {
    fd = slt_open(ctx, nconf->device, 2, &info);
    if (fd == -1) {
      SysCreateErr(ctx);
      slfreenetconfigent(ctx, nconf);
      return nullptr;
    }
    madefd = true;
  } else if (slt_getinfo(ctx, fd, &info) == -1) {
    SysCreateErr(ctx);
    slfreenetconfigent(ctx, nconf);
    return nullptr;
  }
  if (address->sin_port == 0) {
    uint32_t proto = std::strcmp(netid, "udp") == 0 ? IPPROTO_UDP_NUM : IPPROTO_TCP_NUM;
    uint16_t port = slpmap_getport(ctx, address, prog, vers, proto);
    if (port == 0) goto fail;
    address->sin_port = htons(port);
  }
  qz_bindresvport(ctx, fd, nullptr, nullptr, 0);
  {
    NetBuf svcaddr;
    svcaddr.buf = address;
    svcaddr.len = svcaddr.maxlen = slrpc_get_a_size(info.addr);
    if (svcaddr.len > sizeof(sockaddr_in)) svcaddr.len = svcaddr.maxlen = sizeof(sockaddr_in);
    cl = slclnt_tli_create(ctx, fd, nconf, &svcaddr, prog, vers, sendsize, recvsize);
  }
  if (cl == nullptr) goto fail;
  if (madefd) {
    ClntControl(cl, CLSET_FD_CLOSE, nullptr);
    *fdInOut = fd;
  }
  slfreenetconfigent(ctx, nconf);
  return cl;
fail:
  if (madefd) slt_close(ctx, fd);
  slfreenetconfigent(ctx, nconf);
  return nullptr;
}

RpcClient *slclnttcp_create(RPCState *ctx, sockaddr_in *address, uint32_t prog, uint32_t vers,
                            int *fdInOut, uint32_t sendsize, uint32_t recvsize) {
  return slclnt_com_create(ctx, address, prog, vers, fdInOut, sendsize, recvsize, "tcp");
}

RpcClient *slclntudp_bufcreate(RPCState *ctx, sockaddr_in *address, uint32_t prog,
                               uint32_t vers, RpcTimeval wait, int *fdInOut, uint32_t sendsize,
                               uint32_t recvsize) {
  RpcClient *cl =
      slclnt_com_create(ctx, address, prog, vers, fdInOut, sendsize, recvsize, "udp");
  if (cl != nullptr) ClntControl(cl, CLSET_RETRY_TIMEOUT, &wait);
  return cl;
}

RpcClient *slclntudp_create(RPCState *ctx, sockaddr_in *address, uint32_t prog, uint32_t vers,
                            RpcTimeval wait, int *fdInOut) {
  return slclntudp_bufcreate(ctx, address, prog, vers, wait, fdInOut, kUdpMsgSize, kUdpMsgSize);
}
