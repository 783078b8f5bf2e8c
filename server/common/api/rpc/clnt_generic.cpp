/*
 * Client creators: on every transport of a net type (slclnt_create), on one
 * transport after an rpcbind lookup (slclnt_tp_create), on a transport
 * endpoint (slclnt_tli_create), and with version negotiation
 * (slclnt_create_vers).
 *
 * The handles keep their own copy of the server address, so the address
 * records of lookups are released by whoever made them.
 */
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "rpc/netconfig.h"
#include "rpc/rpcb.h"
#include "rpc/tli.h"
#include "base/qz_alloc.h"

using qz::rpc::ClntCall;
using qz::rpc::ClntControl;
using qz::rpc::ClntDestroy;
using qz::rpc::ClntGetErr;
using qz::rpc::slrpc_endconf;
using qz::rpc::slrpc_getconf;
using qz::rpc::slrpc_setconf;
using qz::rpc::slrpcb_findaddr;

namespace {

// Handles made without a config entry share this one static array, so it must not be passed to
// free.
char gEmptyName[] = "";

// Writes the status both at the top of createErr and in the nested error, so the two agree
// whichever one a caller reads.
void SetCreateStatus(RPCState *ctx, RpcCallStatus status) {
  ctx->createErr.status = status;
  ctx->createErr.error.status = status;
}

// Gives the handle copies of the entry's net id and device (the empty text
// for both without an entry); false when memory ran out.
bool GiveNames(RpcClient *cl, const NetConfig *nconf) {
  if (nconf == nullptr) {
    if (cl->netid == nullptr) cl->netid = gEmptyName;
    if (cl->tp == nullptr) cl->tp = gEmptyName;
    return true;
  }
  // A name the handle already has is kept. After a failed copy the handle may hold one name
  // without the other, so callers destroy it.
  if (cl->netid == nullptr) {
    cl->netid = qz::Strdup(nconf->netid);
    if (cl->netid == nullptr) return false;
  }
  if (cl->tp == nullptr) {
    cl->tp = qz::Strdup(nconf->device);
    if (cl->tp == nullptr) return false;
  }
  return true;
}

// Seconds and microseconds. slclnt_create_vers may spend this wait twice, once for each null call.
constexpr RpcTimeval kNegotiateTimeout = {10, 0};
constexpr RpcTimeval kNullProcTimeout = {25, 0};

}  // namespace

// With fd -1 an endpoint is opened from nconf, which is then required; with a caller's fd, nconf
// only supplies the names. The service type picks a connection-oriented or a datagram handle.
RpcClient *slclnt_tli_create(RPCState *ctx, int fd, const NetConfig *nconf,
                             const NetBuf *svcaddr, uint32_t prog, uint32_t vers,
                             uint32_t sendSize, uint32_t recvSize) {
  // Tracks ownership: failure paths close only a descriptor opened here, and a caller's descriptor
  // stays open.
  bool madeFd = false;
  int32_t servtype = -1;
  bool ok = true;
  if (fd == -1) {
    if (nconf == nullptr) {
      SetCreateStatus(ctx, RPC_UNKNOWNPROTO);
      return nullptr;
    }
    fd = slt_open(ctx, nconf->device, 3, nullptr);
    if (fd == -1) {
      ok = false;
    } else {
      madeFd = true;
      if (slt_bind(ctx, fd, nullptr, nullptr) == -1) ok = false;
    }
    if (ok) {
      switch (nconf->semantics) {
        case NC_TPI_CLTS: servtype = T_CLTS; break;
        case NC_TPI_COTS: servtype = T_COTS; break;
        case NC_TPI_COTS_ORD: servtype = T_COTS_ORD; break;
        // The entry's semantics do not settle the service type, so the endpoint itself is asked.
        default: {
          TransportInfo info;
          if (slt_getinfo(ctx, fd, &info) == -1) ok = false;
          else servtype = info.servtype;
        }
      }
    }
  } else {
    int state = slt_sync(ctx, fd);
    if (state == -1) ok = false;
    // A caller's endpoint is bound only if it is still unbound; an existing binding is left alone.
    if (ok && state == T_UNBND && slt_bind(ctx, fd, nullptr, nullptr) == -1) ok = false;
    TransportInfo info;
    if (ok && slt_getinfo(ctx, fd, &info) == -1) ok = false;
    if (ok) servtype = info.servtype;
  }
  RpcClient *cl = nullptr;
  if (ok) {
    switch (servtype) {
      case T_COTS:
      case T_COTS_ORD:
        cl = slclnt_vc_create(ctx, fd, svcaddr, prog, vers, sendSize, recvSize);
        break;
      case T_CLTS:
        cl = slclnt_dg_create(ctx, fd, svcaddr, prog, vers, sendSize, recvSize);
        break;
      default:
        ok = false;
        break;
    }
    // The transport's creator failed, so its createErr is left in place rather than replaced by
    // the general RPC_TLIERROR below.
    if (ok && cl == nullptr) {
      if (madeFd) slt_close(ctx, fd);
      return nullptr;
    }
  }
  if (!ok) {
    // Taken first, because the calls that follow, slt_close among them, may change errno.
    int sysErr = errno;
    SetCreateStatus(ctx, RPC_TLIERROR);
    ctx->createErr.error.u.sys.sysErrno = sysErr;
    ctx->createErr.error.u.sys.tliErrno = ctx->tli != nullptr ? ctx->tli->terrno : 0;
    if (madeFd) slt_close(ctx, fd);
    return nullptr;
  }
  if (!GiveNames(cl, nconf)) {
    int sysErr = errno;
    // The handle does not own the descriptor yet, so destroying it leaves the descriptor open and
    // the next line closes it once.
    ClntDestroy(cl);
    if (madeFd) slt_close(ctx, fd);
    SetCreateStatus(ctx, RPC_SYSTEMERROR);
    ctx->createErr.error.u.sys.sysErrno = sysErr;
    ctx->createErr.error.u.sys.tliErrno = 0;
    return nullptr;
  }
  // Passes the descriptor to the handle, to be closed on destroy. This comes after the last
  // failure path, which would otherwise close it twice.
  if (madeFd) ClntControl(cl, CLSET_FD_CLOSE, nullptr);
  return cl;
}

RpcClient *slclnt_tp_create(RPCState *ctx, const char *host, uint32_t prog, uint32_t vers,
                            const NetConfig *nconf) {
  if (nconf == nullptr) {
    SetCreateStatus(ctx, RPC_UNKNOWNPROTO);
    return nullptr;
  }
  RpcClient *rpcbClient = nullptr;
  NetBuf *addr = slrpcb_findaddr(ctx, prog, vers, nconf, host, &rpcbClient);
  if (addr == nullptr) {
    // A failed lookup can still leave a client behind, and it is released here.
    if (rpcbClient != nullptr) ClntDestroy(rpcbClient);
    return nullptr;
  }
  if (rpcbClient != nullptr) {
    // The lookup's client is reused by pointing it at the service's address, program and version,
    // which saves making another. If the address or names cannot be set, it is destroyed and a new
    // handle is made below.
    if (ClntControl(rpcbClient, CLSET_SVC_ADDR, addr) && GiveNames(rpcbClient, nconf)) {
      ClntControl(rpcbClient, CLSET_PROG, &prog);
      ClntControl(rpcbClient, CLSET_VERS, &vers);
      slnetdir_free(ctx, addr, ND_ADDR);
      return rpcbClient;
    }
    ClntDestroy(rpcbClient);
  }
  RpcClient *cl = slclnt_tli_create(ctx, -1, nconf, addr, prog, vers, 0, 0);
  slnetdir_free(ctx, addr, ND_ADDR);
  return cl;
}

RpcClient *slclnt_create(RPCState *ctx, const char *host, uint32_t prog, uint32_t vers,
                         const char *nettype) {
  NetTypeHandle *h = slrpc_setconf(ctx, nettype);
  if (h == nullptr) {
    SetCreateStatus(ctx, RPC_UNKNOWNPROTO);
    return nullptr;
  }
  // Clears any earlier failure, so that RPC_SUCCESS at the end of the list means no entry was
  // tried.
  SetCreateStatus(ctx, RPC_SUCCESS);
  RpcCallStatus savedStatus = RPC_SUCCESS;
  RpcError savedError;
  std::memset(&savedError, 0, sizeof savedError);
  RpcClient *cl = nullptr;
  while (cl == nullptr) {
    const NetConfig *n = slrpc_getconf(ctx, h);
    if (n == nullptr) {
      if (ctx->createErr.status == RPC_SUCCESS) SetCreateStatus(ctx, RPC_UNKNOWNPROTO);
      break;
    }
    cl = slclnt_tp_create(ctx, host, prog, vers, n);
    // Remembers the latest failure other than a name translation one. If the first transport fails
    // with RPC_TLIERROR and the last with RPC_N2AXLATEFAILURE, the caller is told RPC_TLIERROR.
    if (cl == nullptr && ctx->createErr.status != RPC_N2AXLATEFAILURE) {
      savedStatus = ctx->createErr.status;
      savedError = ctx->createErr.error;
    }
  }
  if (cl == nullptr && ctx->createErr.status == RPC_N2AXLATEFAILURE &&
      savedStatus != RPC_SUCCESS) {
    ctx->createErr.status = savedStatus;
    ctx->createErr.error = savedError;
  }
  slrpc_endconf(ctx, h);
  return cl;
}

RpcClient *slclnt_create_vers(RPCState *ctx, const char *host, uint32_t prog,
                              uint32_t *versOut, uint32_t low, uint32_t high,
                              const char *nettype) {
  RpcClient *cl = slclnt_create(ctx, host, prog, high, nettype);
  if (cl == nullptr) return nullptr;
  // Procedure 0 with no arguments or results tests whether the server accepts version high.
  RpcCallStatus st = ClntCall(cl, 0, qz_xdr_void, nullptr, qz_xdr_void, nullptr,
                              kNegotiateTimeout);
  if (st == RPC_SUCCESS) {
    if (versOut != nullptr) *versOut = high;
    return cl;
  }
  RpcError err;
  ClntGetErr(cl, &err);
  if (st == RPC_PROGVERSMISMATCH) {
    // Narrows the caller's range to the server's. Asking for 2 to 4 from a server with 1 to 3
    // retries with 3; a server with 5 to 6 gives low 5 above high 4, so there is no retry and the
    // mismatch is reported.
    if (high > err.u.vers.high) high = err.u.vers.high;
    if (low < err.u.vers.low) low = err.u.vers.low;
    if (low <= high) {
      ClntControl(cl, CLSET_VERS, &high);
      st = ClntCall(cl, 0, qz_xdr_void, nullptr, qz_xdr_void, nullptr, kNegotiateTimeout);
      if (st == RPC_SUCCESS) {
        if (versOut != nullptr) *versOut = high;
        return cl;
      }
      ClntGetErr(cl, &err);
    }
  }
  // *versOut is left unwritten on this path.
  ctx->createErr.status = st;
  ctx->createErr.error = err;
  ClntDestroy(cl);
  return nullptr;
}

void *rpc_nullproc(RpcClient *cl) {
  if (cl == nullptr) return nullptr;
  RpcCallStatus st =
      ClntCall(cl, 0, qz_xdr_void, nullptr, qz_xdr_void, nullptr, kNullProcTimeout);
  if (st != RPC_SUCCESS) return nullptr;
  // An all-ones pointer that only signals success; it must not be dereferenced.
  return reinterpret_cast<void *>(~static_cast<uintptr_t>(0));
}

namespace qz::rpc {

// Ignores its arguments and gives null for every request.
const NetConfig *slrpcgettp(RPCState *, int) { return nullptr; }

}  // namespace qz::rpc
