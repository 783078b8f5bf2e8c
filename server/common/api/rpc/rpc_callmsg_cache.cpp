/*
 * The one-shot call (slrpc_call) with its per-context client cache, and the
 * two compatibility calls built on the one-shot call and the simplified
 * registration.
 */
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "rpc/pmap.h"
#include "base/qz_alloc.h"

using qz::rpc::ClntCall;
using qz::rpc::ClntControl;
using qz::rpc::ClntDestroy;

RpcCallStatus slrpc_call(RPCState *ctx, const char *host, uint32_t prog, uint32_t vers,
                         uint32_t proc, XdrProc xargs, void *argsp, XdrProc xres, void *resp,
                         const char *nettype) {
  RpcCallCache *rcp = static_cast<RpcCallCache *>(ctx->callCache);
  if (rcp == nullptr) {
    rcp = static_cast<RpcCallCache *>(qz::Calloc(1, sizeof(RpcCallCache)));
    if (rcp == nullptr) {
      ctx->createErr.status = RPC_SYSTEMERROR;
      ctx->createErr.error.u.sys.sysErrno = errno;
      return RPC_SYSTEMERROR;
    }
    ctx->callCache = rcp;
  }
  if (nettype == nullptr || nettype[0] == '\0') nettype = "netpath";
  if (host == nullptr) host = "";
  if (!(rcp->valid && rcp->client != nullptr && rcp->prog == prog && rcp->vers == vers &&
        std::strcmp(rcp->host, host) == 0 && std::strcmp(rcp->nettype, nettype) == 0)) {
    rcp->valid = 0;
    if (rcp->client != nullptr) {
      ClntDestroy(rcp->client);
      rcp->client = nullptr;
    }
    rcp->client = slclnt_create(ctx, host, prog, vers, nettype);
    if (rcp->client == nullptr) return ctx->createErr.status;
    RpcTimeval retry = {5, 0};
    ClntControl(rcp->client, CLSET_RETRY_TIMEOUT, &retry);
    rcp->prog = prog;
    rcp->vers = vers;
    size_t hl = std::strlen(host);
    size_t nl = std::strlen(nettype);
    if (hl < sizeof rcp->host && nl < sizeof rcp->nettype) {
      std::memcpy(rcp->host, host, hl + 1);
      std::memcpy(rcp->nettype, nettype, nl + 1);
      rcp->valid = 1;
    }
  }
  RpcTimeval total = {25, 0};
  RpcCallStatus st = ClntCall(rcp->client, proc, xargs, argsp, xres, resp, total);
  if (st != RPC_SUCCESS) rcp->valid = 0;
  return st;
}

RpcCallStatus slcallrpc(RPCState *ctx, const char *host, uint32_t prog, uint32_t vers,
                        uint32_t proc, XdrProc xargs, void *argsp, XdrProc xres, void *resp) {
  return slrpc_call(ctx, host, prog, vers, proc, xargs, argsp, xres, resp, "udp");
}

int slregisterrpc(RPCState *ctx, uint32_t prog, uint32_t vers, uint32_t proc,
                  SimpleServiceFn progname, XdrProc inproc, XdrProc outproc) {
  return slrpc_reg(ctx, prog, vers, proc, progname, inproc, outproc, "udp");
}

namespace qz::rpc {

void RpcCallCacheRelease(RPCState *ctx) {
  if (!RpcStateIsReal(ctx)) return;
  RpcCallCache *rcp = static_cast<RpcCallCache *>(ctx->callCache);
  if (rcp == nullptr) return;
  if (rcp->client != nullptr) ClntDestroy(rcp->client);
  std::free(rcp);
  ctx->callCache = nullptr;
}

}  // namespace qz::rpc
