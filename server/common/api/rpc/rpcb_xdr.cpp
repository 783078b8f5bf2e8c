/*
 * XDR routines of the rpcbind records (RFC 1833) and of the port mapper's
 * mapping and list. Lists are chains of optional elements, walked in a loop
 * (never by recursion), so a long list cannot exhaust the stack; free mode
 * takes each element's successor before releasing it.
 */
#include <cstddef>
#include <cstring>

#include "rpc/rpcb.h"

using qz::rpc::RpcbEncodeRmtCallArgs;
using qz::rpc::XdrGetBE32;
using qz::rpc::XdrInline;
using qz::rpc::XdrPutBE32;

namespace {

constexpr uint32_t kNoLimit = 0xFFFFFFFFu;

XdrBool Str(XdrStream *xdrs, char **text) { return qz_xdr_string(xdrs, text, kNoLimit); }

// A chain of optional elements whose successor pointer lies at `nextOffset`
// in each element.
XdrBool ChainPtr(XdrStream *xdrs, char **head, uint32_t elemSize, size_t nextOffset,
                 XdrProc elemProc) {
  const bool freeing = xdrs->op == XDR_FREE;
  char **cur = head;
  char *next = nullptr;
  for (;;) {
    int32_t more = *cur != nullptr;
    if (!qz_xdr_bool(xdrs, &more)) return 0;
    if (!more) return 1;
    if (freeing && *cur == nullptr) return 1;
    char *successor = nullptr;
    if (freeing) std::memcpy(&successor, *cur + nextOffset, sizeof successor);
    if (!xdr_reference(xdrs, cur, elemSize, elemProc)) return 0;
    if (freeing) {
      next = successor;
      cur = &next;
    } else {
      cur = reinterpret_cast<char **>(*cur + nextOffset);
    }
  }
}

XdrBool RpcbProc(XdrStream *xdrs, void *obj) {
  return xdr_rpcb(xdrs, static_cast<RpcbRecord *>(obj));
}
XdrBool RpcbEntryProc(XdrStream *xdrs, void *obj) {
  return xdr_rpcb_entry(xdrs, static_cast<RpcbEntry *>(obj));
}
XdrBool PmapProc(XdrStream *xdrs, void *obj) {
  return qz_xdr_pmap(xdrs, static_cast<PmapMapping *>(obj));
}

}  // namespace

XdrBool xdr_rpcb(XdrStream *xdrs, RpcbRecord *objp) {
  return qz_xdr_u_int(xdrs, &objp->r_prog) && qz_xdr_u_int(xdrs, &objp->r_vers) &&
         Str(xdrs, &objp->r_netid) && Str(xdrs, &objp->r_addr) && Str(xdrs, &objp->r_owner);
}

XdrBool xdr_rpcblist_ptr(XdrStream *xdrs, RpcbList **rp) {
  return ChainPtr(xdrs, reinterpret_cast<char **>(rp), sizeof(RpcbList),
                  offsetof(RpcbList, rpcb_next), RpcbProc);
}

XdrBool xdr_rpcblist(XdrStream *xdrs, RpcbList **rp) { return xdr_rpcblist_ptr(xdrs, rp); }

XdrBool xdr_rpcb_entry(XdrStream *xdrs, RpcbEntry *objp) {
  return Str(xdrs, &objp->r_maddr) && Str(xdrs, &objp->r_nc_netid) &&
         qz_xdr_u_int(xdrs, &objp->r_nc_semantics) && Str(xdrs, &objp->r_nc_protofmly) &&
         Str(xdrs, &objp->r_nc_proto);
}

XdrBool xdr_rpcb_entry_list_ptr(XdrStream *xdrs, RpcbEntryList **rp) {
  return ChainPtr(xdrs, reinterpret_cast<char **>(rp), sizeof(RpcbEntryList),
                  offsetof(RpcbEntryList, rpcb_entry_next), RpcbEntryProc);
}

namespace qz::rpc {

XdrBool RpcbEncodeRmtCallArgs(XdrStream *xdrs, RpcbRemoteCallArgs *objp) {
  char *buf = XdrInline(xdrs, 12);
  if (buf != nullptr) {
    XdrPutBE32(buf, objp->prog);
    XdrPutBE32(buf + 4, objp->vers);
    XdrPutBE32(buf + 8, objp->proc);
  } else if (!qz_xdr_u_int(xdrs, &objp->prog) || !qz_xdr_u_int(xdrs, &objp->vers) ||
             !qz_xdr_u_int(xdrs, &objp->proc)) {
    return 0;
  }
  uint32_t lenPos = XdrGetPos(xdrs);
  uint32_t placeholder = 0;
  if (!qz_xdr_u_int(xdrs, &placeholder)) return 0;
  uint32_t argPos = XdrGetPos(xdrs);
  if (objp->xdr_args != nullptr && !objp->xdr_args(xdrs, objp->args_ptr)) return 0;
  uint32_t endPos = XdrGetPos(xdrs);
  objp->arglen = endPos - argPos;
  if (!XdrSetPos(xdrs, lenPos) || !qz_xdr_u_int(xdrs, &objp->arglen)) return 0;
  return XdrSetPos(xdrs, endPos);
}

}  // namespace qz::rpc

XdrBool xdr_rpcb_rmtcallargs(XdrStream *xdrs, RpcbRemoteCallArgs *objp) {
  if (xdrs->op == XDR_ENCODE) return RpcbEncodeRmtCallArgs(xdrs, objp);
  char *buf = xdrs->op == XDR_FREE ? nullptr : XdrInline(xdrs, 12);
  if (buf != nullptr) {
    objp->prog = XdrGetBE32(buf);
    objp->vers = XdrGetBE32(buf + 4);
    objp->proc = XdrGetBE32(buf + 8);
  } else if (!qz_xdr_u_int(xdrs, &objp->prog) || !qz_xdr_u_int(xdrs, &objp->vers) ||
             !qz_xdr_u_int(xdrs, &objp->proc)) {
    return 0;
  }
  // The arguments travel as counted opaque bytes.
  char *args = static_cast<char *>(objp->args_ptr);
  if (!qz_xdr_bytes(xdrs, &args, &objp->arglen, kNoLimit)) return 0;
  objp->args_ptr = args;
  return 1;
}

XdrBool xdr_rpcb_rmtcallres(XdrStream *xdrs, RpcbRemoteCallResult *objp) {
  if (!Str(xdrs, &objp->addr) || !qz_xdr_u_int(xdrs, &objp->resultslen)) return 0;
  if (objp->xdr_res == nullptr) return 1;
  return objp->xdr_res(xdrs, objp->results_ptr);
}

XdrBool xdr_netbuf(XdrStream *xdrs, NetBuf *objp) {
  if (!qz_xdr_u_int(xdrs, &objp->maxlen)) return 0;
  char *buf = static_cast<char *>(objp->buf);
  XdrBool ok = qz_xdr_bytes(xdrs, &buf, &objp->len, objp->maxlen);
  objp->buf = buf;
  return ok;
}

XdrBool qz_xdr_pmap(XdrStream *xdrs, PmapMapping *objp) {
  if (xdrs->op == XDR_FREE) return 1;
  char *buf = XdrInline(xdrs, 16);
  if (buf != nullptr) {
    if (xdrs->op == XDR_ENCODE) {
      XdrPutBE32(buf, objp->pm_prog);
      XdrPutBE32(buf + 4, objp->pm_vers);
      XdrPutBE32(buf + 8, objp->pm_prot);
      XdrPutBE32(buf + 12, objp->pm_port);
    } else {
      objp->pm_prog = XdrGetBE32(buf);
      objp->pm_vers = XdrGetBE32(buf + 4);
      objp->pm_prot = XdrGetBE32(buf + 8);
      objp->pm_port = XdrGetBE32(buf + 12);
    }
    return 1;
  }
  return qz_xdr_u_int(xdrs, &objp->pm_prog) && qz_xdr_u_int(xdrs, &objp->pm_vers) &&
         qz_xdr_u_int(xdrs, &objp->pm_prot) && qz_xdr_u_int(xdrs, &objp->pm_port);
}

XdrBool xdr_pmaplist_ptr(XdrStream *xdrs, PmapList **rp) {
  return ChainPtr(xdrs, reinterpret_cast<char **>(rp), sizeof(PmapList),
                  offsetof(PmapList, pml_next), PmapProc);
}

XdrBool qz_xdr_pmaplist(XdrStream *xdrs, PmapList **rp) { return xdr_pmaplist_ptr(xdrs, rp); }
