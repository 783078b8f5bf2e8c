/*
 * Client side of the binding protocols (RFC 1833): rpcbind versions 3 and 4
 * and the port mapper version 2, all program 100000. Address lookup for the
 * client creators, registration with the local rpcbind, dump, remote call,
 * time and address conversions, and the XDR routines of the records.
 *
 * Every call waits at most 60 seconds (remote calls retry every 3). The
 * local rpcbind is reached over UDP at the address the local host name
 * resolves to. Errors go to the context's create-error record.
 */
#ifndef QZ_RPC_RPCB_H
#define QZ_RPC_RPCB_H

#include <cstdint>

#include "rpc/clnt.h"
#include "rpc/netconfig.h"
#include "rpc/xdr/xdr.h"

constexpr uint32_t RPCBPROG = 100000;
constexpr uint32_t RPCBVERS = 3;
constexpr uint32_t RPCBVERS4 = 4;
constexpr uint32_t PMAPVERS = 2;

/* rpcbind procedures. */
constexpr uint32_t RPCBPROC_SET = 1;
constexpr uint32_t RPCBPROC_UNSET = 2;
constexpr uint32_t RPCBPROC_GETADDR = 3;
constexpr uint32_t RPCBPROC_DUMP = 4;
constexpr uint32_t RPCBPROC_CALLIT = 5;
constexpr uint32_t RPCBPROC_GETTIME = 6;
constexpr uint32_t RPCBPROC_UADDR2TADDR = 7;
constexpr uint32_t RPCBPROC_TADDR2UADDR = 8;
constexpr uint32_t RPCBPROC_GETADDRLIST = 11;
/* Port-mapper procedures. */
constexpr uint32_t PMAPPROC_SET = 1;
constexpr uint32_t PMAPPROC_UNSET = 2;
constexpr uint32_t PMAPPROC_GETPORT = 3;
constexpr uint32_t PMAPPROC_DUMP = 4;
constexpr uint32_t PMAPPROC_CALLIT = 5;

constexpr uint32_t IPPROTO_TCP_NUM = 6;
constexpr uint32_t IPPROTO_UDP_NUM = 17;

/* Total time-out of every rpcbind call and retry interval of remote calls. */
constexpr RpcTimeval kRpcbTotalTimeout = {60, 0};
constexpr RpcTimeval kRpcbRemoteRetry = {3, 0};
/* Entries the context's address cache holds at most. */
constexpr int32_t kRpcbCacheMax = 6;

struct RpcbRecord {
  uint32_t r_prog;
  uint32_t r_vers;
  char *r_netid;
  char *r_addr;
  char *r_owner;
};

struct RpcbList {
  RpcbRecord rpcb_map;
  RpcbList *rpcb_next;
};

struct RpcbEntry {
  char *r_maddr;
  char *r_nc_netid;
  uint32_t r_nc_semantics;
  char *r_nc_protofmly;
  char *r_nc_proto;
};

struct RpcbEntryList {
  RpcbEntry rpcb_entry_map;
  RpcbEntryList *rpcb_entry_next;
};

struct RpcbRemoteCallArgs {
  uint32_t prog;
  uint32_t vers;
  uint32_t proc;
  uint32_t arglen;
  void *args_ptr;
  XdrProc xdr_args;
};

struct RpcbRemoteCallResult {
  char *addr;
  uint32_t resultslen;
  void *results_ptr;
  XdrProc xdr_res;
};

/* Port-mapper mapping and list element. */
struct PmapMapping {
  uint32_t pm_prog;
  uint32_t pm_vers;
  uint32_t pm_prot;
  uint32_t pm_port;
};

struct PmapList {
  PmapMapping pml_map;
  PmapList *pml_next;
};

/* Entry of the context's address cache. */
struct RpcbCacheEntry {
  char *host;
  char *netid;
  char *uaddr;
  NetBuf addr;
  RpcbCacheEntry *next;
};

/* ---- XDR routines ---- */

XdrBool xdr_rpcb(XdrStream *xdrs, RpcbRecord *objp);
XdrBool xdr_rpcblist_ptr(XdrStream *xdrs, RpcbList **rp);
XdrBool xdr_rpcblist(XdrStream *xdrs, RpcbList **rp);
XdrBool xdr_rpcb_entry(XdrStream *xdrs, RpcbEntry *objp);
XdrBool xdr_rpcb_entry_list_ptr(XdrStream *xdrs, RpcbEntryList **rp);
XdrBool xdr_rpcb_rmtcallargs(XdrStream *xdrs, RpcbRemoteCallArgs *objp);

namespace qz::rpc {

/* Encodes remote-call arguments: program, version and procedure, then the
 * arguments (through `xdr_args`, none when it is null) as counted bytes
 * whose count is filled in afterwards and kept in `arglen`. */
XdrBool RpcbEncodeRmtCallArgs(XdrStream *xdrs, RpcbRemoteCallArgs *objp);

}  // namespace qz::rpc

XdrBool xdr_rpcb_rmtcallres(XdrStream *xdrs, RpcbRemoteCallResult *objp);
XdrBool xdr_netbuf(XdrStream *xdrs, NetBuf *objp);
XdrBool qz_xdr_pmap(XdrStream *xdrs, PmapMapping *objp);
XdrBool xdr_pmaplist_ptr(XdrStream *xdrs, PmapList **rp);
XdrBool qz_xdr_pmaplist(XdrStream *xdrs, PmapList **rp);

/* ---- client ---- */

XdrBool slrpcb_set(RPCState *ctx, uint32_t prog, uint32_t vers, const NetConfig *nconf,
                   const NetBuf *address);
XdrBool slrpcb_unset(RPCState *ctx, uint32_t prog, uint32_t vers, const NetConfig *nconf);
XdrBool slrpcb_getaddr(RPCState *ctx, uint32_t prog, uint32_t vers, const NetConfig *nconf,
                       NetBuf *address, const char *host);
RpcbList *slrpcb_getmaps(RPCState *ctx, const NetConfig *nconf, const char *host);
RpcCallStatus slrpcb_rmtcall(RPCState *ctx, const NetConfig *nconf, const char *host,
                             uint32_t prog, uint32_t vers, uint32_t proc, XdrProc xargs,
                             void *argsp, XdrProc xres, void *resp, RpcTimeval timeout,
                             NetBuf *addrOut);
XdrBool slrpcb_gettime(RPCState *ctx, const char *host, int64_t *timeOut);
char *slrpcb_taddr2uaddr(RPCState *ctx, const NetConfig *nconf, const NetBuf *address);
/* One block released with slnetdir_free. */
NetBuf *slrpcb_uaddr2taddr(RPCState *ctx, const NetConfig *nconf, const char *uaddr);

/* Internal. */
RpcClient *getclnthandle(RPCState *ctx, const char *host, const NetConfig *nconf,
                         char **uaddrOut);
RpcClient *local_rpcb(RPCState *ctx);
NetBuf *got_entry(RPCState *ctx, RpcbEntryList *list, const NetConfig *nconf);

namespace qz::rpc {

/* Address of program/version on the host for the transport, one block
 * (NetBuf and bytes) released with slnetdir_free; null with the create
 * error set. With `clientOut`, a connectionless rpcbind client that the
 * lookup used is handed back there (else null). */
NetBuf *slrpcb_findaddr(RPCState *ctx, uint32_t prog, uint32_t vers, const NetConfig *nconf,
                        const char *host, RpcClient **clientOut);

/* Adds an entry to the front of the context's address cache (the oldest
 * goes when it holds kRpcbCacheMax); false when memory ran out. */
bool RpcbCacheAdd(RPCState *ctx, const char *host, const char *netid, const char *uaddr,
                  const NetBuf *addr);
/* Empties the context's address cache. */
void RpcbCacheClear(RPCState *ctx);

}  // namespace qz::rpc

#endif
