/*
 * Transport selection and client creation of the RPC runtime: the built-in
 * transport table (tcp, udp, loopback), net types and the NETPATH walk, the
 * name-to-address translation of the rpcbind service, universal addresses
 * (RFC 1833 h1.h2.h3.h4.p1.p2) and the client creators.
 *
 * Only IPv4 exists. The table is constant; every walk sees it in the order
 * tcp, udp, loopback. Failures go to the context's create-error record.
 */
#ifndef QZ_RPC_NETCONFIG_H
#define QZ_RPC_NETCONFIG_H

#include <cstdint>

#include "rpc/clnt.h"
#include "rpc/rpc_state.h"
#include "rpc/xdr/rpc_types.h"

/* Semantics of a transport. */
constexpr uint32_t NC_TPI_CLTS = 1;
constexpr uint32_t NC_TPI_COTS = 2;
constexpr uint32_t NC_TPI_COTS_ORD = 3;
/* Flag bit of a transport that walks of visible transports see. */
constexpr uint32_t NC_VISIBLE = 1;
/* Service type of a connection-oriented endpoint with orderly release. */
constexpr int32_t T_COTS_ORD = 2;

/* One transport entry. */
struct NetConfig {
  const char *netid;
  uint32_t semantics;
  uint32_t flags;
  const char *protofmly;
  const char *proto;
  const char *device;
};

/* A walk of the table: the index of the next entry. */
struct NetConfigWalk {
  int32_t next;
};

/* Net types. */
enum RpcNetType : int32_t {
  kRpcNetTypeNone = 0,
  kRpcNetTypeNetpath = 1,
  kRpcNetTypeVisible = 2,
  kRpcNetTypeCircuitV = 3,
  kRpcNetTypeDatagramV = 4,
  kRpcNetTypeCircuitN = 5,
  kRpcNetTypeDatagramN = 6,
  kRpcNetTypeTcp = 7,
  kRpcNetTypeUdp = 8
};

/* A walk of the transports of one net type. */
struct NetTypeHandle {
  int32_t nettype;
  void *walk;          /* NetpathHandle or NetConfigWalk */
  int32_t netpath;     /* the walk follows NETPATH */
};

struct NetDirHostService {
  const char *h_host;
  const char *h_serv;
};

struct NetDirAddressList {
  int32_t n_cnt;
  NetBuf *n_addrs;
};

/* Chain link of the entries a NETPATH walk handed out. */
struct NetpathChain {
  const NetConfig *nconf;
  NetpathChain *next;
};

/* A network-selection (NETPATH) walk. */
struct NetpathHandle {
  int32_t valid;              /* kNetpathValid while valid */
  NetConfigWalk *db;          /* table walk, or null */
  char *position;             /* in the path copy; null at the end */
  char *path;                 /* private copy of NETPATH, null when unset */
  NetpathChain *chain;
};
constexpr int32_t kNetpathValid = 0xF00D;

/* Name-to-address error numbers (the context's n2aErrno). */
constexpr int32_t ND_OK = 0;
constexpr int32_t ND_NOHOST = 1;
constexpr int32_t ND_NOSERV = 2;
constexpr int32_t ND_BADOPT = 6;
/* Kind argument of slnetdir_free. */
constexpr int ND_ADDRLIST = 2;
constexpr int ND_ADDR = 0;

/* ---- constant texts ---- */

const char *slNETPATH();
const char *slNC_INET();
const char *slNC_TCP();
const char *slNC_UDP();
const char *slNC_LOOPBACK();
const char *slNC_DEV_UDP();
const char *slNC_DEV_TCP();

/* ---- the transport table ---- */

NetConfigWalk *slsetnetconfig(RPCState *ctx);
const NetConfig *slgetnetconfig(RPCState *ctx, NetConfigWalk *handle);
int slendnetconfig(RPCState *ctx, NetConfigWalk *handle);
const NetConfig *slgetnetconfigent(RPCState *ctx, const char *netid);
void slfreenetconfigent(RPCState *ctx, const NetConfig *nconf);

namespace qz::rpc {

/* Net type of a name (compared without regard to case; the caller's text is
 * never changed). */
int32_t slrpc_nettype(const char *name);
NetTypeHandle *slrpc_setconf(RPCState *ctx, const char *nettype);
const NetConfig *slrpc_getconf(RPCState *ctx, NetTypeHandle *handle);
void slrpc_endconf(RPCState *ctx, NetTypeHandle *handle);
const NetConfig *slrpc_getconfip(RPCState *ctx, const char *proto);

}  // namespace qz::rpc

/* ---- name-to-address and universal addresses ---- */

/* 0, 1 (no such host) or 2 (no such service); the list is one block
 * released with slnetdir_free. */
int slnetdir_getbyname(RPCState *ctx, const NetConfig *nconf, const NetDirHostService *hs,
                       NetDirAddressList **out);
char *sltaddr2uaddr(RPCState *ctx, const NetConfig *nconf, const NetBuf *addr);
/* The NetBuf and its 16-byte address in one block (slnetdir_free). */
NetBuf *sluaddr2taddr(RPCState *ctx, const NetConfig *nconf, const char *uaddr);
void slnetdir_free(RPCState *ctx, void *block, int kind);
const char *slnetdir_sperror(RPCState *ctx);
int slnetdir_options(RPCState *ctx, const NetConfig *nconf, int option, int fd, void *arg);

/* ---- client creation ---- */

RpcClient *slclnt_create(RPCState *ctx, const char *host, uint32_t prog, uint32_t vers,
                         const char *nettype);
RpcClient *slclnt_create_vers(RPCState *ctx, const char *host, uint32_t prog,
                              uint32_t *versOut, uint32_t low, uint32_t high,
                              const char *nettype);
RpcClient *slclnt_tp_create(RPCState *ctx, const char *host, uint32_t prog, uint32_t vers,
                            const NetConfig *nconf);
RpcClient *slclnt_tli_create(RPCState *ctx, int fd, const NetConfig *nconf,
                             const NetBuf *svcaddr, uint32_t prog, uint32_t vers,
                             uint32_t sendSize, uint32_t recvSize);
void *rpc_nullproc(RpcClient *cl);

namespace qz::rpc {

const NetConfig *slrpcgettp(RPCState *ctx, int fd);

}  // namespace qz::rpc

/* ---- network-selection path ---- */

NetpathHandle *slsetnetpath(RPCState *ctx);
const NetConfig *slgetnetpath(RPCState *ctx, NetpathHandle *handle);
int slendnetpath(RPCState *ctx, NetpathHandle *handle);
/* Cuts the next token off a path in place: the token starts at `start`;
 * the start of the following token, or null when this one was the last. */
char *_get_next_token(char *start, int delim);

#endif
