/*
 * Client handles of the RPC runtime: the RpcClient record with its operation
 * table, the control requests, the connection-oriented (record-marked TCP)
 * and datagram (UDP) transports, and the error texts of calls and of client
 * creation.
 *
 * A handle keeps its RPC context inside; creation failures go to the
 * context's create-error record, call failures are returned and kept as the
 * handle's last error. Handles take no locks: one thread uses a handle (and
 * the poll arrays of its context) at a time.
 */
#ifndef QZ_RPC_CLNT_H
#define QZ_RPC_CLNT_H

#include <cstdint>

#include "rpc/auth.h"
#include "rpc/rpc_state.h"
#include "rpc/xdr/rpc_types.h"
#include "rpc/tli.h"
#include "rpc/xdr/xdr.h"

/* A time value of the client layer: seconds and microseconds. */
struct RpcTimeval {
  int64_t tv_sec;
  int64_t tv_usec;
};

struct RpcClient;

/* Operation table of a handle. */
struct RpcClientOps {
  RpcCallStatus (*call)(RpcClient *cl, uint32_t proc, XdrProc xargs, void *argsp, XdrProc xres,
                        void *resp, RpcTimeval timeout);
  void (*abort)(RpcClient *cl);
  void (*geterr)(RpcClient *cl, RpcError *err);
  XdrBool (*freeres)(RpcClient *cl, XdrProc xres, void *resp);
  void (*destroy)(RpcClient *cl);
  XdrBool (*control)(RpcClient *cl, int request, void *info);
};

/* The client handle. */
struct RpcClient {
  RpcAuth *auth;            /* the context's AUTH_NONE; never destroyed here */
  const RpcClientOps *ops;
  void *priv;               /* VcClientData or DgClientData */
  char *netid;              /* copies made by the creators, or null */
  char *tp;
};

/* Control requests. */
constexpr int CLSET_TIMEOUT = 1;
constexpr int CLGET_TIMEOUT = 2;
constexpr int CLGET_SERVER_ADDR = 3;
constexpr int CLSET_RETRY_TIMEOUT = 4;
constexpr int CLGET_RETRY_TIMEOUT = 5;
constexpr int CLGET_FD = 6;
constexpr int CLGET_SVC_ADDR = 7;
constexpr int CLSET_FD_CLOSE = 8;
constexpr int CLSET_FD_NCLOSE = 9;
constexpr int CLGET_XID = 10;
constexpr int CLSET_XID = 11;
constexpr int CLGET_VERS = 12;
constexpr int CLSET_VERS = 13;
constexpr int CLGET_PROG = 14;
constexpr int CLSET_PROG = 15;
constexpr int CLSET_SVC_ADDR = 16;
/* Largest reply a call of the handle accepts, in bytes (uint32_t; 0, the
 * default, for no limit). A reply that claims more fails at once with
 * RPC_CANTRECV and system error EMSGSIZE, before its data is read; on a
 * connection the rest of that reply stays unread, so the handle is done
 * with (as after any receive failure). */
constexpr int CLSET_REPLY_LIMIT = 32;
constexpr int CLGET_REPLY_LIMIT = 33;
/* Whether any of the handle's last request has left (int, 1 or 0): on a
 * connection from its first byte handed to the socket, since a server may
 * take in what arrived of it. A call that failed after that may have been
 * carried out by the server, as after a time-out, so a caller that must not
 * run it twice does not send it again. */
constexpr int CLGET_REQUEST_SENT = 34;
/* A layer above that opens the results itself (an encrypted envelope)
 * records that they did not decode: the last error becomes
 * RPC_CANTDECODERES (the argument, not null, is not read). */
constexpr int CLSET_RESULTS_UNDECODABLE = 35;
/* The reply-size limit a client session sets on every handle it makes. */
constexpr uint32_t kRpcSessionReplyLimit = 32u << 20;

/* Authentication reason of a reply verifier that does not validate. */
constexpr int32_t AUTH_INVALIDRESP = 6;
/* More-data flag of a transport send. */
constexpr int T_MORE = 1;

namespace qz::rpc {

/* Calls through the operation table. */
inline RpcCallStatus ClntCall(RpcClient *cl, uint32_t proc, XdrProc xargs, void *argsp,
                              XdrProc xres, void *resp, RpcTimeval timeout) {
  return cl->ops->call(cl, proc, xargs, argsp, xres, resp, timeout);
}
inline void ClntGetErr(RpcClient *cl, RpcError *err) { cl->ops->geterr(cl, err); }
inline XdrBool ClntFreeRes(RpcClient *cl, XdrProc xres, void *resp) {
  return cl->ops->freeres(cl, xres, resp);
}
inline void ClntDestroy(RpcClient *cl) { cl->ops->destroy(cl); }
inline XdrBool ClntControl(RpcClient *cl, int request, void *info) {
  return cl->ops->control(cl, request, info);
}

}  // namespace qz::rpc

/* Size of the call-header template buffer of a handle. */
constexpr uint32_t kCallHdrRoom = 24;

/* ---- connection-oriented transport ---- */

struct VcClientData {
  int fd;                      /* descriptor in the context's table */
  int closeOnDestroy;
  long dataUnitSize;           /* 0 or -1: no limit */
  long waitMs;                 /* wait of one read for reply data */
  int waitFixed;               /* set by CLSET_TIMEOUT */
  NetBuf server;               /* owned address buffer */
  RpcError lastError;
  char callHdr[kCallHdrRoom];  /* xid, CALL, 2, program, version */
  uint32_t callHdrLen;         /* 20 */
  XdrStream xdrs;              /* record-marking stream */
  RPCState *ctx;
  int64_t deadlineMs;          /* monotonic end of the call in progress */
  int requestSent;             /* CLGET_REQUEST_SENT */
};

/* Default wait of a connection handle (also the bound of its connect). */
constexpr long kVcDefaultWaitMs = 30000;

RpcClient *slclnt_vc_create(RPCState *ctx, int fd, const NetBuf *server, uint32_t prog,
                            uint32_t vers, uint32_t sendSize, uint32_t recvSize);

RpcCallStatus clnt_vc_call(RpcClient *cl, uint32_t proc, XdrProc xargs, void *argsp,
                           XdrProc xres, void *resp, RpcTimeval timeout);
void clnt_vc_abort(RpcClient *cl);
void clnt_vc_geterr(RpcClient *cl, RpcError *err);
XdrBool clnt_vc_freeres(RpcClient *cl, XdrProc xres, void *resp);
void clnt_vc_destroy(RpcClient *cl);
XdrBool clnt_vc_control(RpcClient *cl, int request, void *info);
int read_vc(void *priv, char *buf, int len);
int write_vc(void *priv, char *buf, int len);
/* Receives until `len` bytes arrived or the transport signals no more data;
 * the count, 0 when the peer closed, -1 on failure. */
int slt_rcvall(RPCState *ctx, int fd, char *buf, int len);

namespace qz::rpc {

/* As slclnt_vc_create, with the connect (when the endpoint is idle) bounded
 * by `connectWaitMs` milliseconds instead of the default wait. */
RpcClient *slclnt_vc_create_timed(RPCState *ctx, int fd, const NetBuf *server, uint32_t prog,
                                  uint32_t vers, uint32_t sendSize, uint32_t recvSize,
                                  long connectWaitMs);

/* Connects an idle endpoint, waiting at most `waitMs` milliseconds; the
 * result and errors as slt_connect (a time-out fails with TSYSERR and
 * ETIMEDOUT). */
int slt_connect_timed(RPCState *ctx, int fd, TransportCall *sndcall, TransportCall *rcvcall,
                      long waitMs);

}  // namespace qz::rpc

/* ---- datagram transport ---- */

struct DgClientData {
  int fd;
  int closeOnDestroy;
  NetBuf server;               /* own copy of the server address */
  RpcTimeval retryWait;        /* 15 s */
  RpcTimeval totalWait;        /* -1/-1: each call's own time-out */
  RpcError lastError;
  TransportUnitData *recv;     /* its data buffer is `inBuf` */
  XdrStream out;               /* memory stream over the output buffer */
  uint32_t hdrLen;             /* 20 */
  uint32_t sendSize;
  char *outBuf;
  uint32_t recvSize;
  RPCState *ctx;
  char *inBuf;                 /* recvSize bytes, followed by the output buffer */
  uint32_t replyLimit;         /* CLSET_REPLY_LIMIT; 0: none */
  int errorsWatched;           /* the socket queues ICMP error reports */
  int requestSent;             /* CLGET_REQUEST_SENT */
};

RpcClient *slclnt_dg_create(RPCState *ctx, int fd, const NetBuf *server, uint32_t prog,
                            uint32_t vers, uint32_t sendSize, uint32_t recvSize);
RpcCallStatus clnt_dg_call(RpcClient *cl, uint32_t proc, XdrProc xargs, void *argsp,
                           XdrProc xres, void *resp, RpcTimeval timeout);
void clnt_dg_abort(RpcClient *cl);
void clnt_dg_geterr(RpcClient *cl, RpcError *err);
XdrBool clnt_dg_freeres(RpcClient *cl, XdrProc xres, void *resp);
void clnt_dg_destroy(RpcClient *cl);
XdrBool clnt_dg_control(RpcClient *cl, int request, void *info);

namespace qz::rpc {

/* Frees a handle's net id and provider name (each when non-null and not
 * empty) and the handle itself. */
void ClntFreeNames(RpcClient *cl);

}  // namespace qz::rpc

/* ---- error texts ---- */

const char *slclnt_sperrno(RPCState *ctx, RpcCallStatus status);
const char *auth_errmsg(int32_t reason);
/* Composed texts in the context's 512-byte error text buffer (each call
 * overwrites it); null when the buffer cannot be made. */
char *slclnt_sperror(RPCState *ctx, RpcClient *cl, const char *prefix);
char *slclnt_spcreateerror(RPCState *ctx, const char *prefix);
void slclnt_perror(RPCState *ctx, RpcClient *cl, const char *prefix);
void slclnt_perrno(RPCState *ctx, RpcCallStatus status);
void slclnt_pcreateerror(RPCState *ctx, const char *prefix);

namespace qz::rpc {

char *slrpc_errbuf(RPCState *ctx);

}  // namespace qz::rpc

/* Size of the error text buffer. */
constexpr uint32_t kRpcErrTextSize = 512;

#endif
