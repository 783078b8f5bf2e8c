/*
 * rpcbind and port-mapper client: address lookup for the client creators
 * (port mapper first for IPv4, then rpcbind 4 and 3), registration with the
 * local rpcbind, dump, remote call, time, address conversions, and the
 * context's address cache.
 */
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "rpc/rpcb.h"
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

char gEmptyText[] = "";

void SetCreateStatus(RPCState *ctx, RpcCallStatus status) {
  ctx->createErr.status = status;
  ctx->createErr.error.status = status;
}

// Create status with the client's last error as the record.
void SetCreateFromClient(RPCState *ctx, RpcCallStatus status, RpcClient *cl) {
  ctx->createErr.status = status;
  if (cl != nullptr) ClntGetErr(cl, &ctx->createErr.error);
}

bool IsCircuit(const NetConfig *n) {
  return n->semantics == NC_TPI_COTS || n->semantics == NC_TPI_COTS_ORD;
}

bool IsTcp(const NetConfig *n) { return n != nullptr && std::strcmp(n->proto, "tcp") == 0; }

void SetVers(RpcClient *cl, uint32_t vers) { ClntControl(cl, CLSET_VERS, &vers); }

XdrBool RpcbArg(XdrStream *x, void *o) { return xdr_rpcb(x, static_cast<RpcbRecord *>(o)); }
XdrBool PmapArg(XdrStream *x, void *o) { return qz_xdr_pmap(x, static_cast<PmapMapping *>(o)); }
XdrBool UShortRes(XdrStream *x, void *o) { return qz_xdr_u_short(x, static_cast<uint16_t *>(o)); }
XdrBool StringRes(XdrStream *x, void *o) { return xdr_wrapstring(x, static_cast<char **>(o)); }
XdrBool BoolRes(XdrStream *x, void *o) { return qz_xdr_bool(x, static_cast<int32_t *>(o)); }
XdrBool UIntRes(XdrStream *x, void *o) { return qz_xdr_u_int(x, static_cast<uint32_t *>(o)); }
XdrBool NetbufProc(XdrStream *x, void *o) { return xdr_netbuf(x, static_cast<NetBuf *>(o)); }
XdrBool RpcbListRes(XdrStream *x, void *o) {
  return xdr_rpcblist_ptr(x, static_cast<RpcbList **>(o));
}
XdrBool EntryListRes(XdrStream *x, void *o) {
  return xdr_rpcb_entry_list_ptr(x, static_cast<RpcbEntryList **>(o));
}
XdrBool RmtArgs(XdrStream *x, void *o) {
  return xdr_rpcb_rmtcallargs(x, static_cast<RpcbRemoteCallArgs *>(o));
}
XdrBool RmtRes(XdrStream *x, void *o) {
  return xdr_rpcb_rmtcallres(x, static_cast<RpcbRemoteCallResult *>(o));
}

// One block holding the NetBuf and a copy of `len` address bytes.
NetBuf *AddressBlock(const void *bytes, uint32_t len) {
  char *block = static_cast<char *>(qz::Malloc(sizeof(NetBuf) + (len == 0 ? 1 : len)));
  if (block == nullptr) return nullptr;
  NetBuf *nb = reinterpret_cast<NetBuf *>(block);
  nb->buf = block + sizeof(NetBuf);
  nb->maxlen = nb->len = len;
  if (len != 0) std::memcpy(nb->buf, bytes, len);
  return nb;
}

// The owner text of registrations: the context's effective user id.
void OwnerText(RPCState *ctx, char *out, size_t room) {
  std::snprintf(out, room, "%d", static_cast<int>(slgeteuid(ctx)));
}

}  // namespace

/* ---- handles on rpcbind ---- */

RpcClient *getclnthandle(RPCState *ctx, const char *host, const NetConfig *nconf,
                         char **uaddrOut) {
  if (uaddrOut != nullptr) *uaddrOut = nullptr;
  NetDirHostService hs = {host, "rpcbind"};
  NetDirAddressList *list = nullptr;
  int rc = slnetdir_getbyname(ctx, nconf, &hs, &list);
  if (rc != ND_OK) {
    // A host name that does not resolve is an unknown host.
    SetCreateStatus(ctx, rc == ND_NOHOST ? RPC_UNKNOWNHOST : RPC_N2AXLATEFAILURE);
    return nullptr;
  }
  RpcClient *cl =
      slclnt_tli_create(ctx, -1, nconf, &list->n_addrs[0], RPCBPROG, RPCBVERS4, 0, 0);
  if (cl != nullptr && uaddrOut != nullptr) {
    *uaddrOut = sltaddr2uaddr(ctx, nconf, &list->n_addrs[0]);
  }
  slnetdir_free(ctx, list, ND_ADDRLIST);
  return cl;
}

RpcClient *local_rpcb(RPCState *ctx) {
  if (ctx->localHostName == nullptr) {
    char record[6][65];
    std::memset(record, 0, sizeof record);
    if (_uname(record) != 0) {
      SetCreateStatus(ctx, RPC_UNKNOWNHOST);
      return nullptr;
    }
    ctx->localHostName = qz::Strdup(record[1]);
    if (ctx->localHostName == nullptr) {
      SetCreateStatus(ctx, RPC_SYSTEMERROR);
      ctx->createErr.error.u.sys.sysErrno = ENOMEM;
      ctx->createErr.error.u.sys.tliErrno = 0;
      return nullptr;
    }
  }
  if (ctx->loopbackNconf == nullptr) {
    NetConfigWalk *w = slsetnetconfig(ctx);
    if (w == nullptr) {
      SetCreateStatus(ctx, RPC_UNKNOWNPROTO);
      return nullptr;
    }
    const NetConfig *n;
    const NetConfig *found = nullptr;
    while ((n = slgetnetconfig(ctx, w)) != nullptr) {
      if (std::strcmp(n->protofmly, "loopback") != 0) continue;
      if (n->semantics == NC_TPI_CLTS) {
        found = n;
        break;
      }
    }
    slendnetconfig(ctx, w);
    if (found == nullptr) {
      SetCreateStatus(ctx, RPC_UNKNOWNPROTO);
      return nullptr;
    }
    // The table's own entry: nothing to release later.
    ctx->loopbackNconf = const_cast<NetConfig *>(found);
  }
  return getclnthandle(ctx, ctx->localHostName, static_cast<const NetConfig *>(ctx->loopbackNconf),
                       nullptr);
}

NetBuf *got_entry(RPCState *ctx, RpcbEntryList *list, const NetConfig *nconf) {
  for (RpcbEntryList *e = list; e != nullptr; e = e->rpcb_entry_next) {
    const RpcbEntry &r = e->rpcb_entry_map;
    if (r.r_nc_proto == nullptr || r.r_nc_protofmly == nullptr || r.r_maddr == nullptr) continue;
    if (std::strcmp(r.r_nc_proto, nconf->proto) == 0 &&
        std::strcmp(r.r_nc_protofmly, nconf->protofmly) == 0 &&
        r.r_nc_semantics == nconf->semantics && r.r_maddr[0] != '\0') {
      return sluaddr2taddr(ctx, nconf, r.r_maddr);
    }
  }
  return nullptr;
}

/* ---- address lookup ---- */

namespace qz::rpc {

NetBuf *slrpcb_findaddr(RPCState *ctx, uint32_t prog, uint32_t vers, const NetConfig *nconf,
                        const char *host, RpcClient **clientOut) {
  if (clientOut != nullptr) *clientOut = nullptr;
  if (nconf == nullptr) {
    SetCreateStatus(ctx, RPC_UNKNOWNPROTO);
    return nullptr;
  }
  RpcClient *client = nullptr;
  char *uaddr = nullptr;
  NetBuf *address = nullptr;
  uint32_t startVers = RPCBVERS4;
  bool done = false;    // an address was found
  bool failed = false;  // the lookup ended without one

  // The port mapper, over UDP, for IPv4 transports.
  if (std::strcmp(nconf->protofmly, "inet") == 0) {
    const NetConfig *pmconf = nconf;
    if (IsTcp(nconf)) {
      NetTypeHandle *h = slrpc_setconf(ctx, "udp");
      pmconf = h != nullptr ? slrpc_getconf(ctx, h) : nullptr;
      slrpc_endconf(ctx, h);
      if (pmconf == nullptr) {
        SetCreateStatus(ctx, RPC_UNKNOWNPROTO);
        return nullptr;
      }
    }
    client = getclnthandle(ctx, host, pmconf, &uaddr);
    if (client == nullptr) {
      std::free(uaddr);
      return nullptr;
    }
    SetVers(client, PMAPVERS);
    PmapMapping m = {prog, vers, IsTcp(nconf) ? IPPROTO_TCP_NUM : IPPROTO_UDP_NUM, 0};
    uint16_t port = 0;
    RpcCallStatus st =
        ClntCall(client, PMAPPROC_GETPORT, PmapArg, &m, UShortRes, &port, kRpcbTotalTimeout);
    if (st == RPC_PROGVERSMISMATCH || st == RPC_PROGUNAVAIL) {
      // rpcbind below
    } else if (st != RPC_SUCCESS) {
      SetCreateFromClient(ctx, RPC_PMAPFAILURE, client);
      failed = true;
    } else if (port == 0) {
      SetCreateStatus(ctx, RPC_PROGNOTREGISTERED);
      failed = true;
    } else {
      NetBuf svc;
      std::memset(&svc, 0, sizeof svc);
      ClntControl(client, CLGET_SVC_ADDR, &svc);
      address = svc.buf != nullptr && svc.len >= 4 ? AddressBlock(svc.buf, svc.len) : nullptr;
      if (address == nullptr) {
        SetCreateFromClient(ctx, RPC_SYSTEMERROR, client);
        ctx->createErr.error.u.sys.sysErrno = ENOMEM;
        failed = true;
      } else {
        unsigned char *b = static_cast<unsigned char *>(address->buf);
        b[2] = static_cast<unsigned char>(port >> 8);
        b[3] = static_cast<unsigned char>(port);
        done = true;
      }
    }
  }

  if (!done && !failed) {
    RpcbRecord parms;
    parms.r_prog = prog;
    parms.r_vers = vers;
    parms.r_netid = const_cast<char *>(nconf->netid);
    parms.r_addr = uaddr != nullptr ? uaddr : gEmptyText;
    parms.r_owner = gEmptyText;

    bool askGetaddr = true;
    if (IsCircuit(nconf)) {
      if (client != nullptr) {
        SetVers(client, RPCBVERS4);
      } else {
        NetTypeHandle *h = slrpc_setconf(ctx, "datagram_v");
        const NetConfig *n;
        while (h != nullptr && (n = slrpc_getconf(ctx, h)) != nullptr) {
          if (std::strcmp(n->protofmly, nconf->protofmly) != 0) continue;
          client = getclnthandle(ctx, host, n, nullptr);
          break;
        }
        slrpc_endconf(ctx, h);
      }
      if (client != nullptr) {
        RpcbEntryList *relp = nullptr;
        RpcCallStatus st = ClntCall(client, RPCBPROC_GETADDRLIST, RpcbArg, &parms,
                                    EntryListRes, &relp, kRpcbTotalTimeout);
        if (st == RPC_SUCCESS) {
          address = got_entry(ctx, relp, nconf);
          slxdr_free(ctx, EntryListRes, &relp);
          if (address != nullptr) done = true;
        } else {
          slxdr_free(ctx, EntryListRes, &relp);
          if (st == RPC_PROGVERSMISMATCH || st == RPC_PROGUNAVAIL) {
            startVers = RPCBVERS;
          } else {
            SetCreateFromClient(ctx, RPC_PMAPFAILURE, client);
            failed = true;
            askGetaddr = false;
          }
        }
      }
    }

    if (!done && askGetaddr) {
      // GETADDR on the entry's own transport.
      if (IsCircuit(nconf) && client != nullptr) {
        ClntDestroy(client);
        client = nullptr;
      }
      if (client == nullptr) client = getclnthandle(ctx, host, nconf, nullptr);
      if (client == nullptr) {
        failed = true;
      } else {
        bool ended = false;
        for (uint32_t v = startVers; v >= RPCBVERS && !ended; --v) {
          SetVers(client, v);
          char *ua = nullptr;
          RpcCallStatus st = ClntCall(client, RPCBPROC_GETADDR, RpcbArg, &parms, StringRes,
                                      &ua, kRpcbTotalTimeout);
          if (st == RPC_SUCCESS) {
            ended = true;
            if (ua == nullptr || ua[0] == '\0') {
              SetCreateStatus(ctx, RPC_PROGNOTREGISTERED);
              failed = true;
            } else {
              address = sluaddr2taddr(ctx, nconf, ua);
              if (address != nullptr) {
                done = true;
              } else {
                SetCreateStatus(ctx, RPC_N2AXLATEFAILURE);
                failed = true;
              }
            }
            slxdr_free(ctx, StringRes, &ua);
          } else {
            slxdr_free(ctx, StringRes, &ua);
            if (st == RPC_PROGVERSMISMATCH) {
              RpcError e;
              ClntGetErr(client, &e);
              if (e.u.vers.low > RPCBVERS4) {
                ended = true;
                failed = true;
              }
            } else if (st != RPC_PROGUNAVAIL) {
              ended = true;
              failed = true;
            }
          }
        }
        if (!ended) {
          SetCreateFromClient(ctx, RPC_PROGNOTREGISTERED, client);
          failed = true;
        }
      }
    }
  }

  if (failed && client != nullptr) {
    ClntDestroy(client);
    client = nullptr;
  }
  if (client != nullptr && nconf->semantics != NC_TPI_CLTS) {
    ClntDestroy(client);
    client = nullptr;
  }
  if (clientOut != nullptr) {
    *clientOut = client;
  } else if (client != nullptr) {
    ClntDestroy(client);
  }
  std::free(uaddr);
  return address;
}

}  // namespace qz::rpc

/* ---- registration ---- */

XdrBool slrpcb_set(RPCState *ctx, uint32_t prog, uint32_t vers, const NetConfig *nconf,
                   const NetBuf *address) {
  if (nconf == nullptr) {
    SetCreateStatus(ctx, RPC_UNKNOWNPROTO);
    return 0;
  }
  if (address == nullptr) {
    SetCreateStatus(ctx, RPC_UNKNOWNADDR);
    return 0;
  }
  RpcClient *cl = local_rpcb(ctx);
  if (cl == nullptr) return 0;
  char *uaddr = sltaddr2uaddr(ctx, nconf, address);
  if (uaddr == nullptr) {
    SetCreateStatus(ctx, RPC_N2AXLATEFAILURE);
    ClntDestroy(cl);
    return 0;
  }
  char owner[16];
  OwnerText(ctx, owner, sizeof owner);
  RpcbRecord parms = {prog, vers, const_cast<char *>(nconf->netid), uaddr, owner};
  int32_t result = 0;
  RpcCallStatus st =
      ClntCall(cl, RPCBPROC_SET, RpcbArg, &parms, BoolRes, &result, kRpcbTotalTimeout);
  if (st == RPC_PROGVERSMISMATCH) {
    SetVers(cl, PMAPVERS);
    const unsigned char *b = static_cast<const unsigned char *>(address->buf);
    uint32_t port = address->len >= 4 ? (static_cast<uint32_t>(b[2]) << 8) | b[3] : 0;
    PmapMapping m = {prog, vers, IsTcp(nconf) ? IPPROTO_TCP_NUM : IPPROTO_UDP_NUM, port};
    result = 0;
    ClntCall(cl, PMAPPROC_SET, PmapArg, &m, BoolRes, &result, kRpcbTotalTimeout);
  }
  ClntDestroy(cl);
  std::free(uaddr);
  return result != 0;
}

XdrBool slrpcb_unset(RPCState *ctx, uint32_t prog, uint32_t vers, const NetConfig *nconf) {
  RpcClient *cl = local_rpcb(ctx);
  if (cl == nullptr) return 0;
  char owner[16];
  OwnerText(ctx, owner, sizeof owner);
  RpcbRecord parms = {prog, vers,
                      nconf != nullptr ? const_cast<char *>(nconf->netid) : gEmptyText,
                      gEmptyText, owner};
  int32_t result = 0;
  RpcCallStatus st =
      ClntCall(cl, RPCBPROC_UNSET, RpcbArg, &parms, BoolRes, &result, kRpcbTotalTimeout);
  if (st == RPC_PROGVERSMISMATCH) {
    SetVers(cl, PMAPVERS);
    PmapMapping m = {prog, vers,
                     (nconf == nullptr || IsTcp(nconf)) ? IPPROTO_TCP_NUM : IPPROTO_UDP_NUM, 0};
    result = 0;
    ClntCall(cl, PMAPPROC_UNSET, PmapArg, &m, BoolRes, &result, kRpcbTotalTimeout);
  }
  ClntDestroy(cl);
  return result != 0;
}

/* ---- other operations ---- */

XdrBool slrpcb_getaddr(RPCState *ctx, uint32_t prog, uint32_t vers, const NetConfig *nconf,
                       NetBuf *address, const char *host) {
  NetBuf *found = slrpcb_findaddr(ctx, prog, vers, nconf, host, nullptr);
  if (found == nullptr) return 0;
  if (address == nullptr || address->buf == nullptr || found->len > address->maxlen) {
    slnetdir_free(ctx, found, ND_ADDR);
    SetCreateStatus(ctx, RPC_FAILED);
    return 0;
  }
  std::memcpy(address->buf, found->buf, found->len);
  address->len = found->len;
  slnetdir_free(ctx, found, ND_ADDR);
  return 1;
}

RpcbList *slrpcb_getmaps(RPCState *ctx, const NetConfig *nconf, const char *host) {
  RpcClient *cl = getclnthandle(ctx, host, nconf, nullptr);
  if (cl == nullptr) return nullptr;
  RpcbList *head = nullptr;
  RpcCallStatus st = ClntCall(cl, RPCBPROC_DUMP, qz_xdr_void, nullptr, RpcbListRes, &head,
                              kRpcbTotalTimeout);
  if (st == RPC_PROGVERSMISMATCH || st == RPC_PROGUNAVAIL) {
    uint32_t v = 0;
    if (ClntControl(cl, CLGET_VERS, &v) && v == RPCBVERS4) {
      slxdr_free(ctx, RpcbListRes, &head);
      SetVers(cl, RPCBVERS);
      st = ClntCall(cl, RPCBPROC_DUMP, qz_xdr_void, nullptr, RpcbListRes, &head,
                    kRpcbTotalTimeout);
    }
  }
  if (st != RPC_SUCCESS) {
    SetCreateFromClient(ctx, RPC_PMAPFAILURE, cl);
    slxdr_free(ctx, RpcbListRes, &head);
  }
  ClntDestroy(cl);
  return head;
}

RpcCallStatus slrpcb_rmtcall(RPCState *ctx, const NetConfig *nconf, const char *host,
                             uint32_t prog, uint32_t vers, uint32_t proc, XdrProc xargs,
                             void *argsp, XdrProc xres, void *resp, RpcTimeval timeout,
                             NetBuf *addrOut) {
  RpcClient *cl = getclnthandle(ctx, host, nconf, nullptr);
  if (cl == nullptr) return RPC_FAILED;
  RpcTimeval retry = kRpcbRemoteRetry;
  ClntControl(cl, CLSET_RETRY_TIMEOUT, &retry);
  RpcbRemoteCallArgs a = {prog, vers, proc, 0, argsp, xargs};
  RpcbRemoteCallResult r = {nullptr, 0, resp, xres};
  RpcCallStatus st = RPC_FAILED;
  for (uint32_t v = RPCBVERS4; v >= RPCBVERS; --v) {
    SetVers(cl, v);
    st = ClntCall(cl, RPCBPROC_CALLIT, RmtArgs, &a, RmtRes, &r, timeout);
    if (st == RPC_SUCCESS) {
      if (addrOut != nullptr) {
        NetBuf *t = sluaddr2taddr(ctx, nconf, r.addr);
        if (t == nullptr) {
          st = RPC_N2AXLATEFAILURE;
          addrOut->len = 0;
        } else if (addrOut->buf == nullptr || t->len > addrOut->maxlen) {
          st = RPC_FAILED;
          addrOut->len = 0;
        } else {
          std::memcpy(addrOut->buf, t->buf, t->len);
          addrOut->len = t->len;
        }
        slnetdir_free(ctx, t, ND_ADDR);
      }
      break;
    }
    if (st != RPC_PROGVERSMISMATCH && st != RPC_PROGUNAVAIL) break;
    slxdr_free(ctx, StringRes, &r.addr);
  }
  ClntDestroy(cl);
  slxdr_free(ctx, StringRes, &r.addr);
  return st;
}

XdrBool slrpcb_gettime(RPCState *ctx, const char *host, int64_t *timeOut) {
  if (host == nullptr || host[0] == '\0') {
    if (timeOut != nullptr) *timeOut = static_cast<int64_t>(std::time(nullptr));
    return 1;
  }
  NetTypeHandle *h = slrpc_setconf(ctx, "netpath");
  if (h == nullptr) {
    SetCreateStatus(ctx, RPC_UNKNOWNPROTO);
    return 0;
  }
  SetCreateStatus(ctx, RPC_SUCCESS);
  RpcClient *cl = nullptr;
  const NetConfig *n;
  while (cl == nullptr && (n = slrpc_getconf(ctx, h)) != nullptr) {
    cl = getclnthandle(ctx, host, n, nullptr);
  }
  slrpc_endconf(ctx, h);
  if (cl == nullptr) {
    if (ctx->createErr.status == RPC_SUCCESS) SetCreateStatus(ctx, RPC_UNKNOWNPROTO);
    return 0;
  }
  uint32_t t = 0;
  RpcCallStatus st =
      ClntCall(cl, RPCBPROC_GETTIME, qz_xdr_void, nullptr, UIntRes, &t, kRpcbTotalTimeout);
  if (st == RPC_PROGVERSMISMATCH || st == RPC_PROGUNAVAIL) {
    uint32_t v = 0;
    if (ClntControl(cl, CLGET_VERS, &v) && v == RPCBVERS4) {
      SetVers(cl, RPCBVERS);
      st = ClntCall(cl, RPCBPROC_GETTIME, qz_xdr_void, nullptr, UIntRes, &t, kRpcbTotalTimeout);
    }
  }
  ClntDestroy(cl);
  if (st != RPC_SUCCESS) return 0;
  if (timeOut != nullptr) *timeOut = static_cast<int64_t>(t);
  return 1;
}

char *slrpcb_taddr2uaddr(RPCState *ctx, const NetConfig *nconf, const NetBuf *address) {
  if (nconf == nullptr) {
    SetCreateStatus(ctx, RPC_UNKNOWNPROTO);
    return nullptr;
  }
  if (address == nullptr) {
    SetCreateStatus(ctx, RPC_UNKNOWNADDR);
    return nullptr;
  }
  RpcClient *cl = local_rpcb(ctx);
  if (cl == nullptr) return nullptr;
  char *uaddr = nullptr;
  NetBuf arg = *address;
  RpcCallStatus st = ClntCall(cl, RPCBPROC_TADDR2UADDR, NetbufProc, &arg, StringRes, &uaddr,
                              kRpcbTotalTimeout);
  ClntDestroy(cl);
  if (st != RPC_SUCCESS) {
    slxdr_free(ctx, StringRes, &uaddr);
    return nullptr;
  }
  return uaddr;
}

NetBuf *slrpcb_uaddr2taddr(RPCState *ctx, const NetConfig *nconf, const char *uaddr) {
  if (nconf == nullptr) {
    SetCreateStatus(ctx, RPC_UNKNOWNPROTO);
    return nullptr;
  }
  if (uaddr == nullptr) {
    SetCreateStatus(ctx, RPC_UNKNOWNADDR);
    return nullptr;
  }
  RpcClient *cl = local_rpcb(ctx);
  if (cl == nullptr) return nullptr;
  NetBuf *taddr = static_cast<NetBuf *>(qz::Calloc(1, sizeof(NetBuf)));
  if (taddr == nullptr) {
    ClntDestroy(cl);
    return nullptr;
  }
  char *arg = const_cast<char *>(uaddr);
  RpcCallStatus st = ClntCall(cl, RPCBPROC_UADDR2TADDR, StringRes, &arg, NetbufProc, taddr,
                              kRpcbTotalTimeout);
  ClntDestroy(cl);
  // The caller gets one block, released with slnetdir_free like every other
  // address of this layer.
  NetBuf *result = st == RPC_SUCCESS ? AddressBlock(taddr->buf, taddr->len) : nullptr;
  slxdr_free(ctx, NetbufProc, taddr);
  std::free(taddr);
  return result;
}

/* ---- address cache ---- */

namespace qz::rpc {

bool RpcbCacheAdd(RPCState *ctx, const char *host, const char *netid, const char *uaddr,
                  const NetBuf *addr) {
  RpcbCacheEntry *e = static_cast<RpcbCacheEntry *>(qz::Calloc(1, sizeof(RpcbCacheEntry)));
  if (e == nullptr) return false;
  e->host = qz::Strdup(host != nullptr ? host : "");
  e->netid = qz::Strdup(netid != nullptr ? netid : "");
  e->uaddr = uaddr != nullptr ? qz::Strdup(uaddr) : nullptr;
  uint32_t len = addr != nullptr ? addr->len : 0;
  e->addr.buf = qz::Malloc(len == 0 ? 1 : len);
  if (e->host == nullptr || e->netid == nullptr || (uaddr != nullptr && e->uaddr == nullptr) ||
      e->addr.buf == nullptr) {
    std::free(e->host);
    std::free(e->netid);
    std::free(e->uaddr);
    std::free(e->addr.buf);
    std::free(e);
    return false;
  }
  if (len != 0) std::memcpy(e->addr.buf, addr->buf, len);
  e->addr.maxlen = e->addr.len = len;
  RpcbCacheEntry *head = static_cast<RpcbCacheEntry *>(ctx->rpcbCacheHead);
  if (ctx->rpcbCacheCount >= kRpcbCacheMax && head != nullptr) {
    // Drop the oldest (last) entry.
    RpcbCacheEntry **pp = &head;
    while ((*pp)->next != nullptr) pp = &(*pp)->next;
    RpcbCacheEntry *last = *pp;
    *pp = nullptr;
    std::free(last->host);
    std::free(last->netid);
    std::free(last->uaddr);
    std::free(last->addr.buf);
    std::free(last);
    --ctx->rpcbCacheCount;
  }
  e->next = head;
  ctx->rpcbCacheHead = e;
  ++ctx->rpcbCacheCount;
  return true;
}

void RpcbCacheClear(RPCState *ctx) {
  RpcbCacheEntry *e = static_cast<RpcbCacheEntry *>(ctx->rpcbCacheHead);
  while (e != nullptr) {
    RpcbCacheEntry *next = e->next;
    std::free(e->host);
    std::free(e->netid);
    std::free(e->uaddr);
    std::free(e->addr.buf);
    std::free(e);
    e = next;
  }
  ctx->rpcbCacheHead = nullptr;
  ctx->rpcbCacheCount = 0;
}

}  // namespace qz::rpc
