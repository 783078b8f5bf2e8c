/*
 * The address-based interface of the RPC runtime: the port-mapper client
 * (program 100000 version 2, RFC 1833), client creators that take an IPv4
 * socket address, reserved-port binding, the local host address, the
 * one-shot call with its per-context client cache, and two compatibility
 * calls. The mapping and list codecs are in rpcb.h.
 */
#ifndef QZ_RPC_PMAP_H
#define QZ_RPC_PMAP_H

#include <netinet/in.h>

#include <cstdint>

#include "rpc/clnt.h"
#include "rpc/rpcb.h"
#include "rpc/svc.h"

constexpr uint16_t PMAPPORT = 111;
/* The port mapper is version 2 of the rpcbind program; its procedures are
 * in rpcb.h. */
constexpr uint32_t PMAPPROG = RPCBPROG;
/* Reserved ports handed out by qz_bindresvport. */
constexpr uint16_t kResvPortLow = 600;
constexpr uint16_t kResvPortHigh = 1023;
constexpr uint16_t kResvPortCount = kResvPortHigh - kResvPortLow + 1;

/* Arguments and results of the port mapper's remote call; the arguments
 * are laid out and encoded as rpcbind's. */
using RmtCallArgs = RpcbRemoteCallArgs;
struct RmtCallRes {
  uint32_t *port_ptr;
  uint32_t resultslen;
  void *results_ptr;
  XdrProc xdr_results;
};

/* The one-shot call cache of a context (ctx->callCache). */
struct RpcCallCache {
  RpcClient *client;
  int32_t valid;
  uint32_t prog;
  uint32_t vers;
  char host[64];
  char nettype[32];
};

XdrBool xdr_rmtcallargs(XdrStream *xdrs, RmtCallArgs *args);
XdrBool xdr_rmtcallres(XdrStream *xdrs, RmtCallRes *res);

XdrBool slpmap_set(RPCState *ctx, uint32_t prog, uint32_t vers, int32_t protocol, uint16_t port);
XdrBool slpmap_unset(RPCState *ctx, uint32_t prog, uint32_t vers);
uint16_t slpmap_getport(RPCState *ctx, sockaddr_in *address, uint32_t prog, uint32_t vers,
                        uint32_t protocol);
PmapList *slpmap_getmaps(RPCState *ctx, sockaddr_in *address);
RpcCallStatus slpmap_rmtcall(RPCState *ctx, sockaddr_in *address, uint32_t prog, uint32_t vers,
                             uint32_t proc, XdrProc xargs, void *argsp, XdrProc xres,
                             void *resp, RpcTimeval timeout, uint32_t *portOut);

RpcClient *slclnt_com_create(RPCState *ctx, sockaddr_in *address, uint32_t prog, uint32_t vers,
                             int *fdInOut, uint32_t sendsize, uint32_t recvsize,
                             const char *netid);
RpcClient *slclnttcp_create(RPCState *ctx, sockaddr_in *address, uint32_t prog, uint32_t vers,
                            int *fdInOut, uint32_t sendsize, uint32_t recvsize);
RpcClient *slclntudp_bufcreate(RPCState *ctx, sockaddr_in *address, uint32_t prog,
                               uint32_t vers, RpcTimeval wait, int *fdInOut, uint32_t sendsize,
                               uint32_t recvsize);
RpcClient *slclntudp_create(RPCState *ctx, sockaddr_in *address, uint32_t prog, uint32_t vers,
                            RpcTimeval wait, int *fdInOut);

/* 0, or -1 with errno. `portOut` (may be null) gets the bound port in
 * network byte order. */
int qz_bindresvport(RPCState *ctx, int fd, sockaddr_in *address, uint16_t *portOut,
                    uint32_t qlen);
int get_myaddress(sockaddr_in *address);

RpcCallStatus slcallrpc(RPCState *ctx, const char *host, uint32_t prog, uint32_t vers,
                        uint32_t proc, XdrProc xargs, void *argsp, XdrProc xres, void *resp);
int slregisterrpc(RPCState *ctx, uint32_t prog, uint32_t vers, uint32_t proc,
                  SimpleServiceFn progname, XdrProc inproc, XdrProc outproc);
RpcCallStatus slrpc_call(RPCState *ctx, const char *host, uint32_t prog, uint32_t vers,
                         uint32_t proc, XdrProc xargs, void *argsp, XdrProc xres, void *resp,
                         const char *nettype);

namespace qz::rpc {

/* Destroys the cached client and frees the cache; run by slrpc_quit. */
void RpcCallCacheRelease(RPCState *ctx);

}  // namespace qz::rpc

#endif
