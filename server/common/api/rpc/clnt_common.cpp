/*
 * Pieces shared by the client transports (clnt_vc.cpp, clnt_dg.cpp); see
 * clnt_common.h.
 */
#include "rpc/clnt_common.h"

#include <sys/time.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/qz_alloc.h"

namespace qz::rpc {

void ClntSetCreateError(RPCState *ctx, RpcCallStatus status, int32_t sysErr, int32_t tliErr) {
  ctx->createErr.status = status;
  ctx->createErr.error.status = status;
  ctx->createErr.error.u.sys.sysErrno = sysErr;
  ctx->createErr.error.u.sys.tliErrno = tliErr;
}

XdrBool ClntEncodeCallHeader(RPCState *ctx, XdrStream *xdrs, uint32_t prog, uint32_t vers) {
  timeval now;
  gettimeofday(&now, nullptr);
  rpc_msg msg;
  std::memset(&msg, 0, sizeof msg);
  msg.rm_xid = static_cast<uint32_t>(slgetpid(ctx)) ^ static_cast<uint32_t>(now.tv_sec) ^
               static_cast<uint32_t>(now.tv_usec);
  msg.ru.RM_cmb.cb_prog = prog;
  msg.ru.RM_cmb.cb_vers = vers;
  return xdr_callhdr(xdrs, &msg);
}

PollDescriptor *ClntPollArray(RPCState *ctx, PollDescriptor **slot) {
  if (*slot == nullptr) {
    int n = slrpc_dtbsize(ctx);
    *slot = static_cast<PollDescriptor *>(
        qz::Calloc(static_cast<size_t>(n > 0 ? n : 1), sizeof(PollDescriptor)));
  }
  return *slot;
}

void ClntReplyStatus(const rpc_msg *reply, RpcError *err) {
  const reply_body &rb = reply->ru.RM_rmb;
  if (rb.rp_stat == MSG_ACCEPTED && rb.ru.RP_ar.ar_stat == SUCCESS) {
    err->status = RPC_SUCCESS;
  } else {
    slseterr_reply(reply, err);
  }
}

void ClntReplyTooLarge(RpcError *err) {
  err->status = RPC_CANTRECV;
  err->u.sys.sysErrno = EMSGSIZE;
  err->u.sys.tliErrno = 0;
}

void ClntFreeVerifier(XdrStream *xdrs, opaque_auth *verf, XdrOp restoreOp) {
  if (verf == nullptr || verf->oa_base == nullptr) return;
  xdrs->op = XDR_FREE;
  xdr_opaque_auth(xdrs, verf);
  xdrs->op = restoreOp;
}

bool ClntCommonControl(int request, void *info, int fd, int *closeOnDestroy,
                       const NetBuf &server, char *callHdr, XdrBool *result) {
  *result = 1;
  switch (request) {
    case CLSET_FD_CLOSE:
      *closeOnDestroy = 1;
      return true;
    case CLSET_FD_NCLOSE:
      *closeOnDestroy = 0;
      return true;
    default:
      break;
  }
  if (info == nullptr) {
    *result = 0;
    return true;
  }
  switch (request) {
    case CLGET_SERVER_ADDR:
      if (server.buf != nullptr) std::memcpy(info, server.buf, server.len);
      return true;
    case CLGET_FD:
      *static_cast<int *>(info) = fd;
      return true;
    case CLGET_SVC_ADDR:
      *static_cast<NetBuf *>(info) = server;
      return true;
    case CLGET_VERS:
      *static_cast<uint32_t *>(info) = XdrGetBE32(callHdr + 16);
      return true;
    case CLSET_VERS:
      XdrPutBE32(callHdr + 16, *static_cast<const uint32_t *>(info));
      return true;
    case CLGET_PROG:
      *static_cast<uint32_t *>(info) = XdrGetBE32(callHdr + 12);
      return true;
    case CLSET_PROG:
      XdrPutBE32(callHdr + 12, *static_cast<const uint32_t *>(info));
      return true;
    default:
      return false;
  }
}

}  // namespace qz::rpc
