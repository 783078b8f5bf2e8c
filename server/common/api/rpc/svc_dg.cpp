/*
 * Datagram server transport and its duplicate-reply cache.
 *
 * One datagram is one call. The I/O buffer has 4 bytes beyond the transport's
 * I/O size, so a datagram longer than the I/O size is seen as truncated and
 * dropped instead of being decoded from a cut copy. Decoding is bounded by
 * the datagram's own length.
 *
 * The cache keeps the replies of the last `size` requests (FIFO); a request
 * that matches one (transaction id, procedure, version, program and client
 * address) is answered again with the kept bytes and not dispatched.
 */
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "rpc/auth.h"
#include "rpc/svc.h"
#include "base/qz_alloc.h"

using qz::rpc::SvcRegisterNew;
using qz::rpc::XdrDestroy;
using qz::rpc::XdrGetPos;
using qz::rpc::XdrRoundUp;
using qz::rpc::XdrSetPos;
using qz::rpc::slrpc_get_t_size;

// One remembered request and the reply it got. An entry is linked twice, in the hash chain that
// CacheGet searches and in a slot of the FIFO that picks what to evict, so it must leave its chain
// before it is reused. It owns both the address copy and the reply buffer, which was the
// transport's I/O buffer until CacheSet took it over.
struct ReplyCacheEntry {
  uint32_t cache_xid;
  uint32_t cache_proc;
  uint32_t cache_vers;
  uint32_t cache_prog;
  NetBuf cache_addr;
  char *cache_reply;
  uint32_t cache_replylen;
  ReplyCacheEntry *cache_next;
};

// uc_prog, uc_vers and uc_proc hold the identity of the request that last missed in CacheGet,
// until CacheSet files its reply. There is room for one such request, so a reply has to be cached
// before the next receive on the same transport overwrites them.
struct ReplyCache {
  uint32_t uc_size;
  ReplyCacheEntry **uc_entries;  /* size * 4 bucket heads */
  ReplyCacheEntry **uc_fifo;     /* size slots */
  uint32_t uc_nextvictim;
  uint32_t uc_prog;
  uint32_t uc_vers;
  uint32_t uc_proc;
};

namespace {

constexpr uint32_t kMinDatagram = 16;
// With an I/O size of 8800 the buffer holds 8804 bytes, so a received length of 8801 to 8804 tells
// DgRecv that the datagram was too long.
constexpr uint32_t kSlack = 4;  // bytes beyond the I/O size, to see truncation

XdrBool DgRecv(ServerTransport *xprt, rpc_msg *msg);
int32_t DgStat(ServerTransport *xprt);
XdrBool DgGetArgs(ServerTransport *xprt, XdrProc xargs, void *argsp);
XdrBool DgReply(ServerTransport *xprt, rpc_msg *msg);
XdrBool DgFreeArgs(ServerTransport *xprt, XdrProc xargs, void *argsp);
void DgDestroy(ServerTransport *xprt);
ServerTransport *DgDup(ServerTransport *xprt);
void DgDone(ServerTransport *xprt);

// The address of this table also marks a transport as a datagram one: svc_dg_enablecache compares
// against it before it treats p2 as DgServerData.
const ServerTransportOps kDgOps = {DgRecv,     DgStat,    DgGetArgs, DgReply,
                                   DgFreeArgs, DgDestroy, DgDup,     DgDone};

DgServerData *Su(ServerTransport *xprt) { return static_cast<DgServerData *>(xprt->p2); }
char *IoBuf(ServerTransport *xprt) { return static_cast<char *>(xprt->p1); }

// With a size of 100 there are 400 chains, and transaction id 1234 falls in chain 34. The size
// must not be 0, which svc_dg_enablecache ensures.
uint32_t Bucket(const ReplyCache *uc, uint32_t xid) { return xid % (uc->uc_size * 4); }

// cache_get: a kept reply for this request, remembering the request on a
// miss.
bool CacheGet(ServerTransport *xprt, const rpc_msg *msg, char **reply, uint32_t *replylen) {
  DgServerData *su = Su(xprt);
  ReplyCache *uc = su->su_cache;
  uint32_t prog = msg->ru.RM_cmb.cb_prog;
  uint32_t vers = msg->ru.RM_cmb.cb_vers;
  uint32_t proc = msg->ru.RM_cmb.cb_proc;
  for (ReplyCacheEntry *e = uc->uc_entries[Bucket(uc, su->su_xid)]; e != nullptr;
       e = e->cache_next) {
    // Clients choose transaction ids independently, so equal ids prove nothing without the same
    // procedure and sender. The lengths are compared first, which keeps memcmp within both
    // addresses. The reply handed back still belongs to the cache and is good only until its entry
    // is evicted.
    if (e->cache_xid == su->su_xid && e->cache_proc == proc && e->cache_vers == vers &&
        e->cache_prog == prog && e->cache_addr.len == xprt->rtaddr.len &&
        std::memcmp(e->cache_addr.buf, xprt->rtaddr.buf, xprt->rtaddr.len) == 0) {
      *reply = e->cache_reply;
      *replylen = e->cache_replylen;
      return true;
    }
  }
  uc->uc_prog = prog;
  uc->uc_vers = vers;
  uc->uc_proc = proc;
  return false;
}

// cache_set: keeps the reply just sent (in the transport's I/O buffer); the
// transport goes on with another buffer.
void CacheSet(ServerTransport *xprt, uint32_t replylen) {
  RPCState *ctx = xprt->ctx;
  DgServerData *su = Su(xprt);
  ReplyCache *uc = su->su_cache;
  ReplyCacheEntry *victim = uc->uc_fifo[uc->uc_nextvictim];
  char *newbuf;
  if (victim != nullptr) {
    // The chain is found from the victim's old transaction id, so the unlinking has to come before
    // the entry is filled in again below.
    uint32_t b = Bucket(uc, victim->cache_xid);
    ReplyCacheEntry **vp = &uc->uc_entries[b];
    while (*vp != nullptr && *vp != victim) vp = &(*vp)->cache_next;
    if (*vp == nullptr) {
      slrpc_syslog(ctx, 3, "cache_set: %s", "victim not found");
      return;
    }
    *vp = victim->cache_next;
    std::free(victim->cache_addr.buf);
    victim->cache_addr.buf = nullptr;
    // A full cache recycles buffers: the evicted reply's buffer becomes the transport's next I/O
    // buffer. All of them have the same size, su_iosz + kSlack, so it fits any later datagram.
    newbuf = victim->cache_reply;
  } else {
    victim = static_cast<ReplyCacheEntry *>(qz::Calloc(1, sizeof(ReplyCacheEntry)));
    if (victim == nullptr) {
      slrpc_syslog(ctx, 3, "cache_set: %s", "victim alloc failed");
      return;
    }
    newbuf = static_cast<char *>(qz::Malloc(su->su_iosz + kSlack));
    if (newbuf == nullptr) {
      slrpc_syslog(ctx, 3, "cache_set: %s", "could not allocate new rpc buffer");
      std::free(victim);
      return;
    }
  }
  // At least one byte is requested, so an empty address does not turn into a zero-size allocation
  // whose null result would look like a failure.
  victim->cache_addr.buf = qz::MemDup(xprt->rtaddr.buf, xprt->rtaddr.len == 0 ? 1 : xprt->rtaddr.len);
  if (victim->cache_addr.buf == nullptr) {
    // Without its address the entry cannot match; it is given up and its
    // slot emptied so the cache stays consistent.
    slrpc_syslog(ctx, 3, "cache_set: %s", "victim alloc failed");
    std::free(newbuf);
    std::free(victim);
    uc->uc_fifo[uc->uc_nextvictim] = nullptr;
    return;
  }
  victim->cache_addr.len = victim->cache_addr.maxlen = xprt->rtaddr.len;
  // The reply is kept without copying: the entry takes the buffer itself. The transport must get
  // newbuf in its place below, or the next datagram would overwrite the kept reply and both owners
  // would free the same memory.
  victim->cache_reply = IoBuf(xprt);
  victim->cache_replylen = replylen;
  victim->cache_prog = uc->uc_prog;
  victim->cache_vers = uc->uc_vers;
  victim->cache_proc = uc->uc_proc;
  victim->cache_xid = su->su_xid;
  uint32_t b = Bucket(uc, victim->cache_xid);
  victim->cache_next = uc->uc_entries[b];
  uc->uc_entries[b] = victim;
  uc->uc_fifo[uc->uc_nextvictim] = victim;
  // With a size of 3 the slots are used in the order 0, 1, 2, 0, so the fourth reply evicts the
  // first. A hit does not renew an entry's place.
  uc->uc_nextvictim = (uc->uc_nextvictim + 1) % uc->uc_size;
  xprt->p1 = newbuf;
  slxdrmem_create(ctx, &su->su_xdrs, newbuf, su->su_iosz, XDR_ENCODE);
}

// Walks the FIFO alone, because every cached entry has a slot there; the hash chains only refer to
// the same entries.
void FreeCache(ReplyCache *uc) {
  if (uc == nullptr) return;
  for (uint32_t i = 0; i < uc->uc_size; ++i) {
    ReplyCacheEntry *e = uc->uc_fifo[i];
    if (e == nullptr) continue;
    std::free(e->cache_addr.buf);
    std::free(e->cache_reply);
    std::free(e);
  }
  std::free(uc->uc_entries);
  std::free(uc->uc_fifo);
  std::free(uc);
}

// The destination is whatever rtaddr holds, normally the sender stored by the last DgRecv. The
// zeroed structure means that no options are sent.
bool SendTo(ServerTransport *xprt, const char *bytes, uint32_t len) {
  TransportUnitData ud;
  std::memset(&ud, 0, sizeof ud);
  ud.addr = xprt->rtaddr;
  ud.udata.buf = const_cast<char *>(bytes);
  ud.udata.len = ud.udata.maxlen = len;
  return slt_sndudata(xprt->ctx, xprt->fd, &ud) != -1;
}

XdrBool DgRecv(ServerTransport *xprt, rpc_msg *msg) {
  RPCState *ctx = xprt->ctx;
  DgServerData *su = Su(xprt);
  TransportUnitData ud;
  std::memset(&ud, 0, sizeof ud);
  ud.addr.buf = xprt->rtaddr.buf;
  ud.addr.maxlen = xprt->rtaddr.maxlen;
  ud.opt.buf = su->opts;
  ud.opt.maxlen = kDgOptRoom;
  ud.udata.buf = IoBuf(xprt);
  ud.udata.maxlen = su->su_iosz + kSlack;
  int flags = 0;
  int rc;
  int tries = 0;
  // A receive interrupted by a signal is tried again, up to 16 calls in all, so a stream of
  // signals cannot hold the service thread here.
  do {
    rc = slt_rcvudata(ctx, xprt->fd, &ud, &flags);
  } while (rc == -1 && *slt_errno(ctx) == TSYSERR && errno == EINTR && ++tries < 16);
  if (rc == -1) return 0;
  xprt->rtaddr.len = ud.addr.len;
  su->optbuf.len = ud.opt.len;
  // Both limits are checked before decoding, since a length above su_iosz means the buffer may
  // hold only part of the call.
  if (ud.udata.len < kMinDatagram || ud.udata.len > su->su_iosz) {
    return 0;
  }
  slxdrmem_create(ctx, &su->su_xdrs, IoBuf(xprt), ud.udata.len, XDR_DECODE);
  if (!xdr_callmsg(&su->su_xdrs, msg)) return 0;
  // Kept for DgReply, which stamps it on the reply, and for the cache, which looks it up just
  // below and stores it in CacheSet.
  su->su_xid = msg->rm_xid;
  if (su->su_cache != nullptr) {
    char *reply;
    uint32_t replylen;
    if (CacheGet(xprt, msg, &reply, &replylen)) {
      SendTo(xprt, reply, replylen);
      // Answering 0 after a resend tells the caller that there is nothing to dispatch, so a
      // repeated call does not run its procedure twice.
      return 0;
    }
  }
  return 1;
}

// Each datagram carries one call, so no further request is ever left over in the buffer and there
// is no connection that could have died.
int32_t DgStat(ServerTransport *) { return XPRT_IDLE; }

XdrBool DgGetArgs(ServerTransport *xprt, XdrProc xargs, void *argsp) {
  return xargs(&Su(xprt)->su_xdrs, argsp);
}

// Runs the decoding routine in free mode to release what it allocated in argsp. The stream's
// operation is put back afterwards, because the same stream may be set for encoding by then.
XdrBool DgFreeArgs(ServerTransport *xprt, XdrProc xargs, void *argsp) {
  XdrStream *x = &Su(xprt)->su_xdrs;
  XdrOp saved = x->op;
  x->op = XDR_FREE;
  XdrBool ok = xargs(x, argsp);
  x->op = saved;
  return ok;
}

// The reply is encoded over the received call in the same buffer, so arguments must be decoded
// before replying. A reply that does not fit in su_iosz fails to encode and nothing is sent.
XdrBool DgReply(ServerTransport *xprt, rpc_msg *msg) {
  RPCState *ctx = xprt->ctx;
  DgServerData *su = Su(xprt);
  XdrStream *x = &su->su_xdrs;
  slxdrmem_create(ctx, x, IoBuf(xprt), su->su_iosz, XDR_ENCODE);
  msg->rm_xid = su->su_xid;
  if (!xdr_replymsg(x, msg)) return 0;
  uint32_t len = XdrGetPos(x);
  if (!SendTo(xprt, IoBuf(xprt), len)) {
    // Both error values are copied before logging, which could change them.
    int terr = *slt_errno(ctx);
    int serr = errno;
    slrpc_syslog(ctx, 3, "svc_dg_reply: t_sndudata error t_errno=%d errno=%d\n", terr, serr);
    return 0;
  }
  // Caching comes after the send because it gives the buffer away. A reply that could not be sent
  // is not kept, so a repeat of that call is dispatched again.
  if (su->su_cache != nullptr) CacheSet(xprt, len);
  return 1;
}

void DgDestroy(ServerTransport *xprt) {
  RPCState *ctx = xprt->ctx;
  DgServerData *su = Su(xprt);
  // Unregistering comes first, while the descriptor is still open and the transport intact. A
  // descriptor of -1 means there is none to close.
  xprt_unregister(xprt);
  if (xprt->fd != -1) slt_close(ctx, xprt->fd);
  if (su != nullptr) {
    XdrDestroy(&su->su_xdrs);
    FreeCache(su->su_cache);
  }
  std::free(xprt->p1);
  std::free(su);
  std::free(xprt->rtaddr.buf);
  std::free(xprt->ltaddr.buf);
  std::free(xprt->tp);
  std::free(xprt->netid);
  std::free(xprt);
}

// A per-request copy for the user multithreaded mode: its own I/O buffer and
// private record (no cache); names and addresses are the source's own, so
// the copy must not outlive it.
ServerTransport *DgDup(ServerTransport *xprt) {
  DgServerData *su = Su(xprt);
  ServerTransport *c = static_cast<ServerTransport *>(qz::MemDup(xprt, sizeof(ServerTransport)));
  DgServerData *csu = static_cast<DgServerData *>(qz::MemDup(su, sizeof(DgServerData)));
  char *buf = static_cast<char *>(qz::MemDup(IoBuf(xprt), su->su_iosz + kSlack));
  void *addr = xprt->rtaddr.buf != nullptr ? qz::MemDup(xprt->rtaddr.buf, xprt->rtaddr.maxlen)
                                           : nullptr;
  if (c == nullptr || csu == nullptr || buf == nullptr ||
      (xprt->rtaddr.buf != nullptr && addr == nullptr)) {
    std::free(c);
    std::free(csu);
    std::free(buf);
    std::free(addr);
    return nullptr;
  }
  // The byte copy still points into the source, so the members that must be private are redirected
  // one by one. Without a cache, DgReply on the copy keeps its own buffer and leaves the source's
  // cache alone.
  csu->su_cache = nullptr;
  csu->optbuf.buf = csu->opts;
  // The copy's stream reads its own buffer from where the source's stream is.
  uint32_t pos = XdrGetPos(&su->su_xdrs);
  // If 40 bytes of a 200-byte call are decoded, pos is 40 and remaining is 160, so the new stream
  // ends at 200 and resumes at 40 with the arguments.
  uint32_t limit = pos + static_cast<uint32_t>(su->su_xdrs.remaining < 0 ? 0 : su->su_xdrs.remaining);
  slxdrmem_create(xprt->ctx, &csu->su_xdrs, buf, limit, XDR_DECODE);
  XdrSetPos(&csu->su_xdrs, pos);
  c->p1 = buf;
  c->p2 = csu;
  c->rtaddr.buf = addr;
  c->verf.oa_base = csu->su_verfbody;
  return c;
}

// Ends a copy made by DgDup. It frees only what DgDup allocated: the descriptor, the registration,
// the names and the local address still belong to the source.
void DgDone(ServerTransport *xprt) {
  DgServerData *su = Su(xprt);
  std::free(xprt->p1);
  std::free(su);
  std::free(xprt->rtaddr.buf);
  std::free(xprt);
}

}  // namespace

ServerTransport *slsvc_dg_create(RPCState *ctx, int fd, uint32_t sendsize, uint32_t recvsize) {
  TransportInfo info;
  if (slt_getinfo(ctx, fd, &info) == -1) {
    slrpc_syslog(ctx, 3, "svc_dg_create: %s", "could not get transport information");
    return nullptr;
  }
  uint32_t ss = slrpc_get_t_size(static_cast<int32_t>(sendsize), info.tsdu);
  uint32_t rs = slrpc_get_t_size(static_cast<int32_t>(recvsize), info.tsdu);
  if (ss == 0 || rs == 0) {
    slrpc_syslog(ctx, 3, "svc_dg_create: %s", " transport does not support data transfer");
    return nullptr;
  }
  // One buffer serves both directions, so it takes the larger size.
  uint32_t iosz = ss > rs ? ss : rs;
  // Capping before rounding keeps the 32-bit sums from wrapping: the cap is already a multiple of
  // 4, and adding kSlack gives 0x7FFFFFF4.
  if (iosz > 0x7FFFFFF0u) iosz = 0x7FFFFFF0u;
  iosz = XdrRoundUp(iosz);
  ServerTransport *xprt = static_cast<ServerTransport *>(qz::Calloc(1, sizeof(ServerTransport)));
  DgServerData *su = static_cast<DgServerData *>(qz::Calloc(1, sizeof(DgServerData)));
  char *buf = static_cast<char *>(qz::Malloc(iosz + kSlack));
  if (xprt == nullptr || su == nullptr || buf == nullptr) {
    slrpc_syslog(ctx, 3, "svc_dg_create: %s", "out of memory");
    std::free(xprt);
    std::free(su);
    std::free(buf);
    return nullptr;
  }
  // The sender's address of each datagram; the generic creator replaces it
  // with a buffer of the transport's address size.
  xprt->rtaddr.buf = qz::Calloc(1, kTliAddrSize);
  if (xprt->rtaddr.buf == nullptr) {
    slrpc_syslog(ctx, 3, "svc_dg_create: %s", "out of memory");
    std::free(xprt);
    std::free(su);
    std::free(buf);
    return nullptr;
  }
  xprt->rtaddr.maxlen = kTliAddrSize;
  su->su_iosz = iosz;
  su->optbuf.buf = su->opts;
  su->optbuf.maxlen = kDgOptRoom;
  slxdrmem_create(ctx, &su->su_xdrs, buf, iosz, XDR_DECODE);
  xprt->ctx = ctx;
  xprt->fd = fd;
  xprt->p1 = buf;
  xprt->p2 = su;
  xprt->verf.oa_flavor = AUTH_NONE;
  xprt->verf.oa_base = su->su_verfbody;
  xprt->verf.oa_length = 0;
  xprt->ops = &kDgOps;
  return SvcRegisterNew(xprt);
}

XdrBool svc_dg_enablecache(ServerTransport *xprt, uint32_t size) {
  if (xprt == nullptr || xprt->ops != &kDgOps) return 0;
  RPCState *ctx = xprt->ctx;
  DgServerData *su = Su(xprt);
  if (su->su_cache != nullptr) {
    slrpc_syslog(ctx, 3, "svc_enablecache: %s %s", "cache already enabled", "");
    return 0;
  }
  // Zero would make the modulo in Bucket and in the FIFO step divide by zero. The upper bound
  // keeps size * 4 at 2^26 or less, well within 32 bits.
  if (size == 0 || size > (1u << 24)) {
    slrpc_syslog(ctx, 3, "svc_enablecache: %s %s", "could not allocate cache ", " ");
    return 0;
  }
  ReplyCache *uc = static_cast<ReplyCache *>(qz::Calloc(1, sizeof(ReplyCache)));
  if (uc == nullptr) {
    slrpc_syslog(ctx, 3, "svc_enablecache: %s %s", "could not allocate cache ", " ");
    return 0;
  }
  uc->uc_size = size;
  uc->uc_entries =
      static_cast<ReplyCacheEntry **>(qz::Calloc(static_cast<size_t>(size) * 4, sizeof(void *)));
  if (uc->uc_entries == nullptr) {
    slrpc_syslog(ctx, 3, "svc_enablecache: %s %s", "could not allocate cache ", "data");
    std::free(uc);
    return 0;
  }
  uc->uc_fifo = static_cast<ReplyCacheEntry **>(qz::Calloc(size, sizeof(void *)));
  if (uc->uc_fifo == nullptr) {
    slrpc_syslog(ctx, 3, "svc_enablecache: %s %s", "could not allocate cache ", "fifo");
    std::free(uc->uc_entries);
    std::free(uc);
    return 0;
  }
  // The cache is attached only once both tables exist, so a failed call leaves the transport
  // working without one. From here DgDestroy frees it.
  su->su_cache = uc;
  return 1;
}
