/*
 * Server side of the RPC runtime: service transports (a listening rendezvous
 * transport and one transport per accepted connection, framed by record
 * marking; a datagram transport with an optional duplicate-reply cache), the
 * registry of dispatch routines, request dispatch with the standard error
 * replies, the service loop, the generic and socket-style creators and the
 * simplified registration of single procedures.
 *
 * Every routine works on an RPC context (reached through the transport it is
 * given). By default one thread runs the service loop and all dispatch; in
 * the user multithreaded mode (rpc_control(RPC_SVC_MTMODE_SET, 2)) a dispatch
 * routine may hand its request to another thread, which ends it with
 * slsvc_done. The ServiceRequest handed to a dispatch routine (and the
 * credential body it points at) is valid only during the call: a routine
 * that hands work to another thread copies what it needs.
 */
#ifndef QZ_RPC_SVC_H
#define QZ_RPC_SVC_H

#include <cstdint>

#include "rpc/netconfig.h"
#include "rpc/rpc_msg.h"
#include "rpc/rpc_state.h"
#include "rpc/xdr/rpc_types.h"
#include "rpc/tli.h"
#include "rpc/xdr/xdr.h"
#include "rpc/xdr/xdr_rec.h"

/* Transport status values. */
constexpr int32_t XPRT_DIED = 0;
constexpr int32_t XPRT_MOREREQS = 1;
constexpr int32_t XPRT_IDLE = 2;

/* Flag bit of a transport that sends no version-mismatch replies. */
constexpr uint32_t SVC_VERSQUIET = 0x0001;

/* rpc_control requests and service modes. */
constexpr int RPC_SVC_MTMODE_SET = 1;
constexpr int RPC_SVC_MTMODE_GET = 2;
constexpr int RPC_SVC_FDSET_SIZE_SET = 64;
constexpr int RPC_SVC_MT_NONE = 0;
constexpr int RPC_SVC_MT_USER = 2;

/* Default sizes of the socket-style datagram creator. */
constexpr uint32_t kUdpMsgSize = 8800;
/* Room for the options of one datagram. */
constexpr uint32_t kDgOptRoom = 128;

struct ServerTransport;
struct ServiceRequest;

typedef void (*SvcDispatchFn)(ServiceRequest *req, ServerTransport *xprt);

/* Operation table of a transport. */
struct ServerTransportOps {
  XdrBool (*recv)(ServerTransport *xprt, rpc_msg *msg);
  int32_t (*stat)(ServerTransport *xprt);
  XdrBool (*getargs)(ServerTransport *xprt, XdrProc xargs, void *argsp);
  XdrBool (*reply)(ServerTransport *xprt, rpc_msg *msg);
  XdrBool (*freeargs)(ServerTransport *xprt, XdrProc xargs, void *argsp);
  void (*destroy)(ServerTransport *xprt);
  ServerTransport *(*dup)(ServerTransport *xprt);
  void (*done)(ServerTransport *xprt);
};

/* One listening endpoint, connection or datagram endpoint. */
struct ServerTransport {
  int fd;                         /* descriptor of the context's table */
  uint16_t port;                  /* 0xFFFF rendezvous, 0 connection */
  const ServerTransportOps *ops;
  char *tp;                       /* transport-provider name (owned) */
  char *netid;                    /* net id (owned) */
  NetBuf ltaddr;                  /* local address (owned buffer) */
  NetBuf rtaddr;                  /* remote address (owned buffer) */
  opaque_auth verf;               /* reply verifier */
  void *p1;                       /* RendezvousData, VcServerData or I/O buffer */
  void *p2;                       /* connection: options copy; datagram: DgServerData */
  uint32_t flags;                 /* SVC_VERSQUIET */
  RPCState *ctx;
};

/* Registry entry. */
struct ServiceEntry {
  ServiceEntry *next;
  uint32_t prog;
  uint32_t vers;
  char *netid;                    /* null: any */
  SvcDispatchFn dispatch;
};

/* A request as dispatch routines see it. */
struct ServiceRequest {
  uint32_t rq_prog;
  uint32_t rq_vers;
  uint32_t rq_proc;
  opaque_auth rq_cred;
  void *rq_clntcred;
  ServerTransport *rq_xprt;
};

struct RendezvousData {
  uint32_t sendsize;
  uint32_t recvsize;
  TransportCall *t_call;
  TransportBind *t_bind;
  int32_t tsdu;
};

/* A connection's incoming record, gathered from what has arrived without
 * waiting (a record is decoded only once it is whole, so a slow or stalled
 * peer never holds the service thread): its bytes as they came (fragment
 * headers included), the walk over its fragments so far, and the start of
 * its call header. */
struct RecordGather {
  char *bytes;
  uint32_t length;                /* bytes held */
  uint32_t room;
  uint32_t walked;                /* where the next fragment header starts */
  uint32_t fragLeft;              /* bytes of the fragment being walked still to come */
  int lastFrag;                   /* that fragment ends the record */
  uint32_t fragments;
  uint32_t emptyFragments;
  uint32_t ready;                 /* end of the whole record, 0 while incomplete */
  uint32_t served;                /* bytes of it handed to the record stream */
  int64_t startMs;                /* monotonic ms its first bytes arrived (0: none) */
  unsigned char head[448];        /* the start of the call, fragment headers left out */
  uint32_t headLength;
};

/* Reply bytes a connection's peer had no room for yet: they leave as it
 * reads, before anything else is sent on the connection. */
struct ReplyQueue {
  char *bytes;
  size_t head;                    /* first byte not sent yet */
  size_t length;                  /* end of the bytes held */
  size_t room;
  int64_t sinceMs;                /* monotonic ms the queue last began to hold bytes */
};

/* A connection's share of the server-wide budget of bytes held for
 * unfinished records (svc_vc.cpp): its place in the list of holders, the
 * bytes it holds, and whether it was ended to make room. */
struct GatherShare {
  struct VcServerData *prev, *next;
  uint32_t reserved;             /* bytes of gathering room counted against the budget */
  int sock;                      /* its socket, for ending it from another connection */
  unsigned char listed;
  unsigned char busy;            /* taken while its gathering room is used or changed */
  unsigned char evicted;         /* ended to make room: its next read ends it */
};

struct VcServerData {
  int32_t strm_stat;
  uint32_t x_id;
  int32_t tsdu;
  XdrStream xdrs;
  char verf_body[kMaxAuthBytes];
  int64_t lastActive;             /* monotonic ms of the last request or reply */
  RecordGather gather;            /* the record being received */
  ReplyQueue out;                 /* reply bytes waiting for the peer */
  GatherShare share;              /* of the bytes held for unfinished records */
};

namespace qz::rpc {

/* Connections idle for longer than this (milliseconds) are closed when the
 * next connection is accepted; when the descriptor table is full, the one
 * idle longest makes room for the new one. Process-wide; 10 minutes. */
extern int64_t svcConnIdleLimitMs;
/* The longest a connection may take to send one whole record, or to take
 * one whole reply (milliseconds), before it is closed; process-wide, 35
 * seconds. */
extern int64_t svcRecordWaitMs;
/* The largest record a connection may send (bytes as they travel). */
constexpr uint32_t kSvcMaxRecordBytes = 256u << 20;
/* The most reply bytes a connection may leave waiting for its peer to read
 * them before it is closed; process-wide, 256 MiB. */
extern int64_t svcReplyQueueLimit;
/* The most bytes all connections together may hold for records they are
 * still receiving. A connection whose record would go past it makes room by
 * ending the connection that holds the most, or ends itself when it holds
 * the most; process-wide, twice the largest record. */
extern int64_t svcGatherBudget;

}  // namespace qz::rpc

struct ReplyCache;

struct DgServerData {
  NetBuf optbuf;                  /* over `opts` */
  char opts[kDgOptRoom];
  uint32_t su_iosz;
  uint32_t su_xid;
  XdrStream su_xdrs;
  char su_verfbody[kMaxAuthBytes];
  ReplyCache *su_cache;
};

/* Simplified registration record. */
typedef char *(*SimpleServiceFn)(char *args);
struct SimpleRegistration {
  SimpleServiceFn p_progname;
  uint32_t p_prognum;
  uint32_t p_versnum;
  uint32_t p_procnum;
  ServerTransport *p_transp;
  char *p_argbuf;
  uint32_t p_recvsz;
  char *p_netid;
  XdrProc p_inproc;
  XdrProc p_outproc;
  SimpleRegistration *p_nxt;
};

/* ---- registry ---- */

/* False when the context's transport table cannot be allocated. */
bool xprt_register(ServerTransport *xprt);

namespace qz::rpc {

/* Registers a transport that a creator has just made and answers it; a
 * transport that cannot be registered would never be served nor released,
 * so it is destroyed (its descriptor left to the caller) and null answered. */
ServerTransport *SvcRegisterNew(ServerTransport *xprt);

}  // namespace qz::rpc

void xprt_unregister(ServerTransport *xprt);
XdrBool qz_svc_reg(ServerTransport *xprt, uint32_t prog, uint32_t vers, SvcDispatchFn dispatch,
                   const NetConfig *nconf);
void slsvc_unreg(RPCState *ctx, uint32_t prog, uint32_t vers);
XdrBool qz_svc_register(ServerTransport *xprt, uint32_t prog, uint32_t vers,
                        SvcDispatchFn dispatch, uint32_t protocol);
void slsvc_unregister(RPCState *ctx, uint32_t prog, uint32_t vers);

/* ---- replies ---- */

XdrBool qz_svc_sendreply(ServerTransport *xprt, XdrProc xres, void *resp);
void svcerr_noprog(ServerTransport *xprt);
void svcerr_progvers(ServerTransport *xprt, uint32_t low, uint32_t high);
void qz_svcerr_noproc(ServerTransport *xprt);
void qz_svcerr_decode(ServerTransport *xprt);
void qz_svcerr_systemerr(ServerTransport *xprt);
void qz_svcerr_auth(ServerTransport *xprt, int32_t why);
void qz_svcerr_weakauth(ServerTransport *xprt);
void svc_versquiet(ServerTransport *xprt);

namespace qz::rpc {

/* Calls through the operation table. */
inline XdrBool SvcGetArgs(ServerTransport *x, XdrProc p, void *a) {
  return x->ops->getargs != nullptr && x->ops->getargs(x, p, a);
}
inline XdrBool SvcFreeArgs(ServerTransport *x, XdrProc p, void *a) {
  return x->ops->freeargs != nullptr && x->ops->freeargs(x, p, a);
}
inline void SvcDestroy(ServerTransport *x) { x->ops->destroy(x); }

}  // namespace qz::rpc

/* ---- dispatch ---- */

void slsvc_getreq_poll(RPCState *ctx, PollDescriptor *pfds, int count);
void slsvc_getreq_common(RPCState *ctx, int fd);
void slsvc_getreq(RPCState *ctx, uint32_t mask);
void slsvc_getreqset(RPCState *ctx, const uint64_t *set);
void slsvc_done(ServerTransport *xprt);
void slsvc_run(RPCState *ctx);
void slsvc_exit(RPCState *ctx);
XdrBool rpc_control(int request, void *info);

namespace qz::rpc {

/* Ends the connections whose record or waiting reply has passed the record
 * time (svcRecordWaitMs); the service loop's dispatch runs it as it wakes,
 * at most every 50 ms. */
void SvcDropLateConnections(RPCState *ctx);

/* The process-wide service mode (RPC_SVC_MT_NONE or RPC_SVC_MT_USER). */
int SvcMode();
/* The transport registered under a descriptor, or null. */
ServerTransport *SvcXprtOf(RPCState *ctx, int fd);

}  // namespace qz::rpc

/* ---- transports ---- */

ServerTransport *slsvc_vc_create(RPCState *ctx, int fd, uint32_t sendsize, uint32_t recvsize);
ServerTransport *slsvc_fd_create(RPCState *ctx, int fd, uint32_t sendsize, uint32_t recvsize);
ServerTransport *slsvc_dg_create(RPCState *ctx, int fd, uint32_t sendsize, uint32_t recvsize);
XdrBool svc_dg_enablecache(ServerTransport *xprt, uint32_t size);
ServerTransport *slsvc_tli_create(RPCState *ctx, int fd, const NetConfig *nconf,
                                  const TransportBind *bindaddr, uint32_t sendsize,
                                  uint32_t recvsize);
ServerTransport *slsvc_tp_create(RPCState *ctx, SvcDispatchFn dispatch, uint32_t prog,
                                 uint32_t vers, const NetConfig *nconf);
int slsvc_create(RPCState *ctx, SvcDispatchFn dispatch, uint32_t prog, uint32_t vers,
                 const char *nettype);
ServerTransport *slsvctcp_create(RPCState *ctx, int fd, uint32_t sendsize, uint32_t recvsize);
ServerTransport *slsvcudp_bufcreate(RPCState *ctx, int fd, uint32_t sendsize,
                                    uint32_t recvsize);
ServerTransport *slsvcudp_create(RPCState *ctx, int fd);
ServerTransport *slsvcfd_create(RPCState *ctx, int fd, uint32_t sendsize, uint32_t recvsize);

/* ---- simplified registration ---- */

int slrpc_reg(RPCState *ctx, uint32_t prog, uint32_t vers, uint32_t proc,
              SimpleServiceFn progname, XdrProc inproc, XdrProc outproc, const char *nettype);

namespace qz::rpc {

/* Releases what the server side keeps in a context: every transport still
 * registered or made by slsvc_create, the registry, the simple
 * registrations and the transport table. Run by slrpc_quit. */
void SvcContextRelease(RPCState *ctx);

}  // namespace qz::rpc

#endif
