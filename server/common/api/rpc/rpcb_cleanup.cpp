/*
 * Release of a context's cached data (slrpcb_cleanup), run by slrpc_quit.
 *
 * Each cache of the context is made on first use by the layer that needs it;
 * this routine releases them all. Members whose layers keep structured
 * records (the one-shot call cache, the loopback transport entry, the rpcbind
 * address cache) are released here by those layers' own release routines as
 * they are added; the plain blocks are freed directly.
 */
#include <cstdlib>

#include "rpc/auth.h"
#include "rpc/rpcb.h"
#include "rpc/rpc_state.h"
#include "rpc/pmap.h"
#include "rpc/svc.h"

using qz::rpc::RpcCallCacheRelease;
using qz::rpc::RpcStateIsReal;
using qz::rpc::RpcbCacheClear;
using qz::rpc::SvcContextRelease;

void slrpcb_cleanup(RPCState *ctx) {
  if (!RpcStateIsReal(ctx)) return;
  // The server side's transports and registrations, and the one-shot call
  // cache with its client.
  SvcContextRelease(ctx);
  RpcCallCacheRelease(ctx);
  std::free(ctx->authNone);
  ctx->authNone = nullptr;
  std::free(ctx->dgPoll);
  ctx->dgPoll = nullptr;
  std::free(ctx->vcPoll);
  ctx->vcPoll = nullptr;
  std::free(ctx->errText);
  ctx->errText = nullptr;
  std::free(ctx->udpNetid);
  ctx->udpNetid = nullptr;
  std::free(ctx->tcpNetid);
  ctx->tcpNetid = nullptr;
  std::free(ctx->localHostName);
  ctx->localHostName = nullptr;
  // The loopback entry is the transport table's own (nothing to release);
  // the address cache holds copies.
  ctx->loopbackNconf = nullptr;
  RpcbCacheClear(ctx);
}
