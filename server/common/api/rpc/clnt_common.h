/*
 * Pieces that the connection-oriented and datagram client transports share:
 * the create-error record, the call-header template, the context's poll
 * arrays, the status of a decoded reply, verifier release and the control
 * requests that both transports answer alike.
 */
#ifndef QZ_RPC_CLNT_COMMON_H
#define QZ_RPC_CLNT_COMMON_H

#include <cstdint>

#include "rpc/clnt.h"
#include "rpc/rpc_msg.h"

namespace qz::rpc {

/* Records a failed creation in the context's create-error record. */
void ClntSetCreateError(RPCState *ctx, RpcCallStatus status, int32_t sysErr, int32_t tliErr);

/* Encodes the call-header template on `xdrs`: the first transaction id (the
 * process id mixed with the time of day), CALL, version 2, `prog`, `vers`.
 * The transaction id sits in the first word, the program at byte 12 and the
 * version at byte 16. */
XdrBool ClntEncodeCallHeader(RPCState *ctx, XdrStream *xdrs, uint32_t prog, uint32_t vers);

/* The poll array kept in `*slot` (one of the context's), made on first use
 * with one entry per descriptor of the table; null when it cannot be made. */
PollDescriptor *ClntPollArray(RPCState *ctx, PollDescriptor **slot);

/* Sets `err` from a decoded reply: RPC_SUCCESS for an accepted reply whose
 * procedure succeeded, the status of the rejection or acceptance otherwise. */
void ClntReplyStatus(const rpc_msg *reply, RpcError *err);

/* Releases the body of a reply verifier that decoding allocated (none when
 * `verf` is null or has no body), leaving `xdrs` in mode `restoreOp`. */
void ClntFreeVerifier(XdrStream *xdrs, opaque_auth *verf, XdrOp restoreOp);

/* Records in `err` a reply larger than the handle's reply limit. */
void ClntReplyTooLarge(RpcError *err);

/* Control requests with the same meaning in both transports: close on
 * destroy, server address, descriptor, program and version (in the header
 * template `callHdr`). A request other than the close settings with a null
 * `info` is refused here. Answers true when the request was handled, with
 * its result in `*result`; false leaves the request to the transport. */
bool ClntCommonControl(int request, void *info, int fd, int *closeOnDestroy,
                       const NetBuf &server, char *callHdr, XdrBool *result);

}  // namespace qz::rpc

#endif
