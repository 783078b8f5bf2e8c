/*
 * Connection-oriented server transports: the rendezvous transport of a
 * listening endpoint, which accepts connections, and one transport per
 * accepted connection, framed by record marking.
 *
 * A connection reads only after the service loop saw data, and only what
 * has arrived: a record is gathered without waiting and decoded once it is
 * whole, so a slow or stalled peer never holds the service thread, and a
 * record not whole within its time (35 s for the whole record, not per
 * byte) ends its connection. Replies never wait either: what the peer has
 * no room for waits in the connection's queue and leaves as the peer reads
 * (the service loop polls for room to send, and the connection's next
 * requests wait until its reply is out), so a peer that does not read its
 * replies holds no one else; a reply left waiting past the record time, or
 * more of it than the queue may hold, ends its connection. Accepted
 * sockets send without delay, and a long reply leaves in gathered writes
 * of 64 KiB fragments (the send size a stream transport takes by default).
 * A record that cannot be a call, or whose framing the record stream gave
 * up on, ends its connection at once. When the descriptor table is full, a
 * new connection takes the place of the one idle longest.
 */
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "rpc/auth.h"
#include "rpc/clnt.h"
#include "rpc/svc.h"
#include "base/qz_alloc.h"
#include "base/qz_lock.h"

using qz::rpc::RpcMonotonicMicros;
using qz::rpc::SvcDestroy;
using qz::rpc::SvcMode;
using qz::rpc::SvcRegisterNew;
using qz::rpc::SvcServedSetHas;
using qz::rpc::SvcServedSetRemove;
using qz::rpc::SvcXprtOf;
using qz::rpc::XdrDestroy;
using qz::rpc::slrpc_get_t_size;

namespace {

/* Send size of a stream transport asked for none: replies leave in
 * fragments of 65,532 bytes, as other ONC RPC servers send them, whatever
 * the socket's own send buffer (which only bounds a single write). */
constexpr uint32_t kDefaultSendSize = 65536;

/* The send size of a stream transport: the default when none is asked for
 * on a transport that carries data. */
uint32_t SendSizeOf(uint32_t requested, int32_t tsdu) {
  if (requested == 0 && tsdu != -2) return kDefaultSendSize;
  return slrpc_get_t_size(static_cast<int32_t>(requested), tsdu);
}

}  // namespace
using qz::rpc::svcConnIdleLimitMs;
using qz::rpc::kSvcMaxRecordBytes;
using qz::rpc::svcGatherBudget;
using qz::rpc::svcRecordWaitMs;
using qz::rpc::svcReplyQueueLimit;

namespace qz::rpc {

int64_t svcConnIdleLimitMs = 600000;
int64_t svcRecordWaitMs = 35000;
int64_t svcReplyQueueLimit = int64_t{kSvcMaxRecordBytes};
int64_t svcGatherBudget = 2 * (int64_t{kSvcMaxRecordBytes} + 65536);

}  // namespace qz::rpc

namespace {

XdrBool RendezvousRequest(ServerTransport *xprt, rpc_msg *msg);
int32_t RendezvousStat(ServerTransport *xprt);
XdrBool VcRecv(ServerTransport *xprt, rpc_msg *msg);
int32_t VcStat(ServerTransport *xprt);
XdrBool VcGetArgs(ServerTransport *xprt, XdrProc xargs, void *argsp);
XdrBool VcReply(ServerTransport *xprt, rpc_msg *msg);
XdrBool VcFreeArgs(ServerTransport *xprt, XdrProc xargs, void *argsp);
void VcDestroy(ServerTransport *xprt);
ServerTransport *VcDup(ServerTransport *xprt);
void VcDone(ServerTransport *xprt);

const ServerTransportOps kRendezvousOps = {RendezvousRequest, RendezvousStat, nullptr, nullptr,
                                           nullptr,           VcDestroy,      VcDup,   VcDone};
const ServerTransportOps kVcOps = {VcRecv,     VcStat,    VcGetArgs, VcReply,
                                   VcFreeArgs, VcDestroy, VcDup,     VcDone};

int64_t NowMs() { return RpcMonotonicMicros() / 1000; }

VcServerData *Cd(ServerTransport *xprt) { return static_cast<VcServerData *>(xprt->p1); }

void FreeNames(ServerTransport *xprt) {
  std::free(xprt->rtaddr.buf);
  std::free(xprt->ltaddr.buf);
  std::free(xprt->tp);
  std::free(xprt->netid);
  NetBuf *opt = static_cast<NetBuf *>(xprt->p2);
  if (opt != nullptr) {
    std::free(opt->buf);
    std::free(opt);
  }
  std::free(xprt);
}

/* ---- gathering a record ---- */

uint32_t Word(const unsigned char *p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Whether the start of a record can still be a call: the direction, and the
// lengths of credential and verifier as soon as they have arrived.
bool CanBeCall(const RecordGather &g) {
  const uint32_t n = g.headLength;
  if (n >= 8 && Word(g.head + 4) != 0) return false;
  if (n < 32) return true;
  uint32_t credLength = Word(g.head + 28);
  if (credLength > kMaxAuthBytes) return false;
  uint32_t at = 32 + ((credLength + 3) & ~3u);
  return n < at + 8 || Word(g.head + at + 4) <= kMaxAuthBytes;
}

// Walks the fragments that have arrived. 1 when the record is whole, 0 when
// more is to come, -1 when the peer is not framing calls (empty-fragment
// floods and records of too many fragments included).
int WalkRecord(RecordGather &g) {
  while (g.ready == 0) {
    if (g.fragLeft == 0 && g.walked != 0 && g.lastFrag) {
      g.ready = g.walked;
      break;
    }
    if (g.fragLeft == 0) {
      if (g.length - g.walked < 4) return CanBeCall(g) ? 0 : -1;
      uint32_t h = Word(reinterpret_cast<unsigned char *>(g.bytes) + g.walked);
      g.walked += 4;
      g.lastFrag = (h & 0x80000000u) != 0;
      g.fragLeft = h & 0x7FFFFFFFu;
      bool empty = g.fragLeft == 0 && !g.lastFrag;
      if (++g.fragments > kMaxRecordFragments || (empty && ++g.emptyFragments > kMaxEmptyFragments)) {
        return -1;
      }
      continue;
    }
    uint32_t here = g.length - g.walked;
    if (here == 0) return CanBeCall(g) ? 0 : -1;
    if (here > g.fragLeft) here = g.fragLeft;
    if (g.headLength < sizeof g.head) {
      uint32_t take = sizeof g.head - g.headLength;
      if (take > here) take = here;
      std::memcpy(g.head + g.headLength, g.bytes + g.walked, take);
      g.headLength += take;
    }
    g.walked += here;
    g.fragLeft -= here;
  }
  return CanBeCall(g) ? 1 : -1;
}

// Drops the record that was handed out (what follows it moves up).
void DropServedRecord(RecordGather &g) {
  if (g.ready == 0) return;
  uint32_t rest = g.length - g.ready;
  if (rest != 0) std::memmove(g.bytes, g.bytes + g.ready, rest);
  uint32_t room = g.room;
  char *bytes = g.bytes;
  g = RecordGather{};
  g.bytes = bytes;
  g.room = room;
  g.length = rest;
  if (rest != 0) g.startMs = NowMs();
}

/* ---- the budget of bytes held for unfinished records ---- */

// Every connection that holds gathering room is listed, with the bytes it
// holds; the list and the total change under one lock. A connection's room
// is used and changed only while its `busy` mark is taken: by its own
// reads, or by another connection ending it to make room.
pthread_mutex_t gShareLock = PTHREAD_MUTEX_INITIALIZER;
VcServerData *gHolders = nullptr;
int64_t gHeld = 0;

bool TakeBusy(VcServerData *cd) {
  unsigned char free = 0;
  return __atomic_compare_exchange_n(&cd->share.busy, &free, 1, false, __ATOMIC_ACQUIRE, __ATOMIC_RELAXED);
}
void WaitBusy(VcServerData *cd) {
  while (!TakeBusy(cd)) sched_yield();
}
void ReleaseBusy(VcServerData *cd) { __atomic_store_n(&cd->share.busy, 0, __ATOMIC_RELEASE); }

// The connection's own reads hold its mark for as long as they use its room.
class BusyGuard {
 public:
  explicit BusyGuard(VcServerData *cd) : cd_(cd) { WaitBusy(cd_); }
  ~BusyGuard() { ReleaseBusy(cd_); }
  BusyGuard(const BusyGuard &) = delete;
  BusyGuard &operator=(const BusyGuard &) = delete;

 private:
  VcServerData *cd_;
};

// Ends `victim` to make room (the share lock and its mark held): its room
// goes back to the budget at once, and its peer is shut out, so its next
// read ends the connection.
void Evict(VcServerData *victim) {
  std::free(victim->gather.bytes);
  victim->gather = RecordGather{};
  gHeld -= victim->share.reserved;
  victim->share.reserved = 0;
  victim->share.evicted = 1;
  ::shutdown(victim->share.sock, SHUT_RDWR);
}

// The listed connection holding the most, more than `than`, leaving out
// `self` and those in `passed`; null when there is none.
VcServerData *LargestOther(VcServerData *self, uint32_t than, VcServerData *const *passed, size_t passedCount) {
  VcServerData *best = nullptr;
  for (VcServerData *n = gHolders; n != nullptr; n = n->share.next) {
    if (n == self || n->share.reserved <= than) continue;
    if (best != nullptr && n->share.reserved <= best->share.reserved) continue;
    bool skip = false;
    for (size_t i = 0; i < passedCount && !skip; ++i) skip = passed[i] == n;
    if (!skip) best = n;
  }
  return best;
}

// Counts `room` bytes of gathering room for the connection against the
// server's budget, ending the largest holders first to make room. False
// when this connection holds the most itself: it is the one to end.
bool ReserveRoom(VcServerData *cd, int sock, uint32_t room) {
  qz::LockGuard guard(&gShareLock);
  GatherShare &me = cd->share;
  if (!me.listed) {
    me.next = gHolders;
    if (gHolders != nullptr) gHolders->share.prev = cd;
    gHolders = cd;
    me.prev = nullptr;
    me.listed = 1;
  }
  me.sock = sock;
  const int64_t budget = __atomic_load_n(&svcGatherBudget, __ATOMIC_RELAXED);
  const int64_t more = int64_t{room} - int64_t{me.reserved};
  // Holders serving a whole record this moment are passed over.
  VcServerData *passed[8];
  size_t passedCount = 0;
  while (gHeld + more > budget && passedCount < sizeof passed / sizeof passed[0]) {
    VcServerData *victim = LargestOther(cd, room, passed, passedCount);
    if (victim == nullptr) break;
    if (!TakeBusy(victim)) {
      passed[passedCount++] = victim;
      continue;
    }
    if (victim->gather.ready == 0) {
      Evict(victim);
    } else {
      passed[passedCount++] = victim;
    }
    ReleaseBusy(victim);
  }
  if (gHeld + more > budget) return false;
  gHeld += more;
  me.reserved = room;
  return true;
}

// Gives the connection's room back to the budget and takes it off the list.
void ReleaseShare(VcServerData *cd) {
  qz::LockGuard guard(&gShareLock);
  GatherShare &me = cd->share;
  if (!me.listed) return;
  gHeld -= me.reserved;
  me.reserved = 0;
  if (me.prev != nullptr) me.prev->share.next = me.next;
  if (me.next != nullptr) me.next->share.prev = me.prev;
  if (gHolders == cd) gHolders = me.next;
  me.prev = me.next = nullptr;
  me.listed = 0;
}

// Takes what has arrived, without waiting. 1 when a whole record is held,
// 0 when more is to come, -1 when the connection is to end (closed, failed,
// not framing calls, over the size or time a record may take).
int GatherRecord(ServerTransport *xprt) {
  VcServerData *cd = Cd(xprt);
  // Ended to make room for another connection's record.
  if (cd->share.evicted) return -1;
  RecordGather &g = cd->gather;
  int walked = WalkRecord(g);
  if (walked != 0) return walked;
  int sock = slt_getsock(xprt->ctx, xprt->fd);
  if (sock < 0) return -1;
  for (;;) {
    if (g.room - g.length < 4096) {
      if (g.room >= kSvcMaxRecordBytes + 65536) return -1;
      uint32_t room = g.room == 0 ? 65536 : (g.room > kSvcMaxRecordBytes / 2 ? kSvcMaxRecordBytes + 65536 : g.room * 2);
      if (!ReserveRoom(cd, sock, room)) return -1;
      char *grown = static_cast<char *>(qz::Realloc(g.bytes, room));
      if (grown == nullptr) return -1;
      g.bytes = grown;
      g.room = room;
    }
    ssize_t got;
    do {
      got = ::recv(sock, g.bytes + g.length, g.room - g.length, MSG_DONTWAIT);
    } while (got < 0 && errno == EINTR);
    if (got == 0) return -1;
    if (got < 0) {
      if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
      break;
    }
    if (g.length == 0) g.startMs = NowMs();
    g.length += static_cast<uint32_t>(got);
    walked = WalkRecord(g);
    if (walked != 0) return walked;
    if (g.walked > kSvcMaxRecordBytes) return -1;
  }
  int64_t waited = NowMs() - g.startMs;
  if (g.length != 0 && waited > __atomic_load_n(&svcRecordWaitMs, __ATOMIC_RELAXED)) return -1;
  return 0;
}

/* ---- record-stream I/O of a connection ---- */

int SvcReadVc(void *handle, char *buf, int len) {
  ServerTransport *xprt = static_cast<ServerTransport *>(handle);
  // Only a whole record gathered is decoded: it is served from memory,
  // never past its end, so decoding never waits for the peer.
  RecordGather &g = Cd(xprt)->gather;
  uint32_t left = g.ready - g.served;
  if (g.ready == 0 || left == 0 || len <= 0) return -1;
  uint32_t n = static_cast<uint32_t>(len) < left ? static_cast<uint32_t>(len) : left;
  std::memcpy(buf, g.bytes + g.served, n);
  g.served += n;
  return static_cast<int>(n);
}

/* ---- replies waiting for their peer ---- */

TliSlot *SlotOf(ServerTransport *xprt) {
  TliTable *t = xprt->ctx->tli;
  return t != nullptr && xprt->fd >= 0 && xprt->fd < t->slotCount ? &t->slots[xprt->fd] : nullptr;
}

void MarkSendPending(ServerTransport *xprt, bool pending) {
  if (TliSlot *s = SlotOf(xprt)) s->sendPending.store(pending ? 1 : 0, std::memory_order_release);
}

// Whole requests already read wait behind the one a worker served: the
// loop is to look at the connection without waiting for data.
void MarkRequestsHeld(ServerTransport *xprt, bool held) {
  if (TliSlot *s = SlotOf(xprt)) s->requestsHeld.store(held ? 1 : 0, std::memory_order_release);
}

bool Waiting(const ReplyQueue &q) { return q.head < q.length; }

int64_t ReplyWaitMs() { return __atomic_load_n(&svcRecordWaitMs, __ATOMIC_RELAXED); }

// Sends what waits, as far as the peer takes it now. False when the
// connection is to end: the peer is gone, or its reply waited past the
// record time.
bool FlushWaiting(ServerTransport *xprt, int flags) {
  VcServerData *cd = Cd(xprt);
  ReplyQueue &q = cd->out;
  int sock = slt_getsock(xprt->ctx, xprt->fd);
  bool moved = false;
  while (Waiting(q)) {
    ssize_t n = sock < 0 ? -1 : ::send(sock, q.bytes + q.head, q.length - q.head, MSG_NOSIGNAL | MSG_DONTWAIT | flags);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (n <= 0) return false;
    q.head += static_cast<size_t>(n);
    moved = true;
  }
  if (moved) __atomic_store_n(&cd->lastActive, NowMs(), __ATOMIC_RELAXED);
  if (Waiting(q)) return NowMs() - q.sinceMs <= ReplyWaitMs();
  q.head = q.length = 0;
  if (q.room > (1u << 20)) {  // a long reply's room is not kept
    std::free(q.bytes);
    q.bytes = nullptr;
    q.room = 0;
  }
  MarkSendPending(xprt, false);
  return true;
}

// Keeps bytes the peer has no room for yet, behind those already waiting.
// False past the bound of what a connection may leave waiting.
bool Keep(ServerTransport *xprt, const char *bytes, size_t length) {
  ReplyQueue &q = Cd(xprt)->out;
  if (length == 0) return true;
  const size_t held = q.length - q.head;
  const int64_t limit = __atomic_load_n(&svcReplyQueueLimit, __ATOMIC_RELAXED);
  if (static_cast<uint64_t>(held) + length > static_cast<uint64_t>(limit)) return false;
  if (q.head != 0 && q.room - q.length < length) {
    std::memmove(q.bytes, q.bytes + q.head, held);
    q.head = 0;
    q.length = held;
  }
  if (q.room - q.length < length) {
    size_t room = q.room < 65536 ? 65536 : q.room;
    while (room - q.length < length) room *= 2;
    char *grown = static_cast<char *>(qz::Realloc(q.bytes, room));
    if (grown == nullptr) return false;
    q.bytes = grown;
    q.room = room;
  }
  std::memcpy(q.bytes + q.length, bytes, length);
  q.length += length;
  if (held == 0) {
    q.sinceMs = NowMs();
    MarkSendPending(xprt, true);
  }
  return true;
}

// Sends `pieces` after what waits, without waiting: what the peer has no
// room for now is kept for later. -1 (the connection marked dead) when it
// is to end, else the bytes given.
long SendOrKeep(ServerTransport *xprt, const iovec *pieces, int count, bool more) {
  VcServerData *cd = Cd(xprt);
  constexpr int kMaxPieces = 64;
  const int flags = more ? MSG_MORE : 0;
  long total = 0;
  bool ok = cd->strm_stat != XPRT_DIED && count >= 0 && count <= kMaxPieces;
  if (ok && Waiting(cd->out)) ok = FlushWaiting(xprt, MSG_MORE);
  iovec iov[kMaxPieces];
  int left = 0;
  if (ok) {
    for (int i = 0; i < count; ++i) {
      iov[i] = pieces[i];
      total += static_cast<long>(pieces[i].iov_len);
    }
    left = count;
  }
  iovec *at = iov;
  int sock = slt_getsock(xprt->ctx, xprt->fd);
  if (sock < 0) ok = false;
  for (;;) {
    while (left > 0 && at->iov_len == 0) {
      ++at;
      --left;
    }
    if (!ok || left == 0 || Waiting(cd->out)) break;
    msghdr mh{};
    mh.msg_iov = at;
    mh.msg_iovlen = static_cast<size_t>(left);
    ssize_t n = ::sendmsg(sock, &mh, MSG_NOSIGNAL | MSG_DONTWAIT | flags);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (n <= 0) {
      ok = false;
      break;
    }
    size_t sent = static_cast<size_t>(n);
    while (left > 0 && sent >= at->iov_len) {
      sent -= at->iov_len;
      ++at;
      --left;
    }
    if (left > 0) {
      at->iov_base = static_cast<char *>(at->iov_base) + sent;
      at->iov_len -= sent;
    }
  }
  for (; ok && left > 0; ++at, --left) ok = Keep(xprt, static_cast<const char *>(at->iov_base), at->iov_len);
  if (!ok) {
    cd->strm_stat = XPRT_DIED;
    return -1;
  }
  return total;
}

/* ---- record-stream output of a connection ---- */

// A block that does not end its record (its fragment header has the
// last-fragment bit clear) is sent with more to follow, so the fragments of
// a long reply leave in full segments and the last one pushes them out.
int SvcWriteVc(void *handle, char *buf, int len) {
  ServerTransport *xprt = static_cast<ServerTransport *>(handle);
  bool more = len >= 4 && (static_cast<unsigned char>(buf[0]) & 0x80u) == 0;
  iovec piece = {buf, static_cast<size_t>(len < 0 ? 0 : len)};
  return SendOrKeep(xprt, &piece, 1, more) < 0 ? -1 : len;
}

// Gathered write of non-last fragments (a long run of a reply), with more
// to follow.
long SvcWritevVc(void *handle, const iovec *pieces, int count) {
  return SendOrKeep(static_cast<ServerTransport *>(handle), pieces, count, true);
}

/* ---- connection transport ---- */

ServerTransport *MakefdXprt(RPCState *ctx, int fd, uint32_t sendsize, uint32_t recvsize,
                            int32_t tsdu) {
  ServerTransport *xprt = static_cast<ServerTransport *>(qz::Calloc(1, sizeof(ServerTransport)));
  VcServerData *cd = static_cast<VcServerData *>(qz::Calloc(1, sizeof(VcServerData)));
  if (xprt == nullptr || cd == nullptr) {
    slrpc_syslog(ctx, 3, " %s : %s", "svc_vc_create: makefd_xprt ", "out of memory");
    std::free(xprt);
    std::free(cd);
    return nullptr;
  }
  cd->strm_stat = XPRT_IDLE;
  cd->tsdu = tsdu;
  cd->lastActive = NowMs();
  xprt->ctx = ctx;
  slxdrrec_create(ctx, &cd->xdrs, sendsize, recvsize, xprt, SvcReadVc, SvcWriteVc);
  if (cd->xdrs.ops == nullptr) {
    slrpc_syslog(ctx, 3, " %s : %s", "svc_vc_create: makefd_xprt ", "out of memory");
    std::free(xprt);
    std::free(cd);
    return nullptr;
  }
  static_cast<RecordStream *>(cd->xdrs.priv)->writev = SvcWritevVc;
  xprt->fd = fd;
  xprt->port = 0;
  xprt->p1 = cd;
  xprt->verf.oa_flavor = AUTH_NONE;
  xprt->verf.oa_base = cd->verf_body;
  xprt->verf.oa_length = 0;
  xprt->ops = &kVcOps;
  return SvcRegisterNew(xprt);
}

// Drops the connection that a failed accept left waiting on the listening
// endpoint, so it neither stays open nor wakes the loop again.
void DropPending(RPCState *ctx, int fd) {
  TliTable *t = ctx->tli;
  if (t == nullptr || fd < 0 || fd >= t->slotCount) return;
  TliPending *p = t->slots[fd].pending;
  if (p == nullptr) return;
  t->slots[fd].pending = p->next;
  ::shutdown(p->sock, SHUT_RDWR);
  ::close(p->sock);
  std::free(p);
}

// A record begun and left unfinished past its time, or a reply left
// waiting for its peer past it: its peer may never send the byte (or take
// the room) that would tell, so the connection ends when the loop looks.
// A record that arrives while a reply waits is not read yet, so its time
// starts when the reply is out.
bool Late(const VcServerData *cd, int64_t now, int64_t wait) {
  const RecordGather &g = cd->gather;
  if (Waiting(cd->out)) return now - cd->out.sinceMs > wait;
  return g.ready == 0 && g.length != 0 && now - g.startMs > wait;
}

// Before a connection is accepted: closes the connections idle for longer
// than the limit and, when the descriptor table has no free slot, the one
// idle longest, so a new client is served instead of turned away by
// connections that only sit there. Connections with a request in service
// are left alone.
void MakeRoom(RPCState *ctx) {
  TliTable *t = ctx->tli;
  if (t == nullptr) return;
  int64_t now = NowMs();
  int64_t limit = __atomic_load_n(&svcConnIdleLimitMs, __ATOMIC_RELAXED);
  int64_t recordWait = __atomic_load_n(&svcRecordWaitMs, __ATOMIC_RELAXED);
  ServerTransport *oldest = nullptr;
  int64_t oldestAt = 0;
  bool full = true;
  for (int fd = 0; fd < t->slotCount; ++fd) {
    if (!t->slots[fd].inUse) {
      full = false;
      continue;
    }
    ServerTransport *x = SvcXprtOf(ctx, fd);
    if (x == nullptr || x->ops != &kVcOps) continue;
    int sock = t->slots[fd].sock;
    if (SvcMode() == RPC_SVC_MT_USER && sock >= 0 && SvcServedSetHas(sock)) continue;
    int64_t at = __atomic_load_n(&Cd(x)->lastActive, __ATOMIC_RELAXED);
    if (now - at > limit || Late(Cd(x), now, recordWait)) {
      SvcDestroy(x);
      full = false;
      continue;
    }
    if (oldest == nullptr || at < oldestAt) {
      oldest = x;
      oldestAt = at;
    }
  }
  if (full && oldest != nullptr) SvcDestroy(oldest);
}

void DoAccept(ServerTransport *lx, TransportCall *call) {
  RPCState *ctx = lx->ctx;
  RendezvousData *r = static_cast<RendezvousData *>(lx->p1);
  MakeRoom(ctx);
  TransportInfo info;
  int nfd = slt_open(ctx, lx->tp, 2, &info);
  if (nfd == -1) {
    slrpc_syslog(ctx, 3, " %s : %s", "do_accept", "can't open connection");
    slt_snddis(ctx, lx->fd, call);
    DropPending(ctx, lx->fd);
    return;
  }
  if (info.servtype != T_COTS && info.servtype != T_COTS_ORD) {
    slrpc_syslog(ctx, 3, " %s : %s", "do_accept", "do_accept:  illegal transport");
    slt_close(ctx, nfd);
    slt_snddis(ctx, lx->fd, call);
    DropPending(ctx, lx->fd);
    return;
  }
  if (slt_accept(ctx, lx->fd, nfd, call) == -1) {
    int terr = *slt_errno(ctx);
    const char *text = (terr >= 0 && terr < slt_nerr(ctx)) ? slt_errlist(ctx)[terr] : "";
    slrpc_syslog(ctx, 3, "cannot accept connection:  %s (current state %d)", text,
                 slt_getstate(ctx, lx->fd));
    slt_close(ctx, nfd);
    slt_snddis(ctx, lx->fd, call);
    DropPending(ctx, lx->fd);
    return;
  }
  // A reply's last segment must not wait for the peer's delayed
  // acknowledgement of the ones before it.
  int sock = slt_getsock(ctx, nfd);
  if (sock >= 0) {
    int on = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  }
  ServerTransport *x = MakefdXprt(ctx, nfd, r->sendsize, r->recvsize, r->tsdu);
  if (x == nullptr) {
    slt_close(ctx, nfd);
    return;
  }
  bool ok = true;
  if (call->addr.len != 0) {
    x->rtaddr.buf = qz::MemDup(call->addr.buf, call->addr.len);
    if (x->rtaddr.buf == nullptr) {
      ok = false;
    } else {
      x->rtaddr.len = x->rtaddr.maxlen = call->addr.len;
    }
  }
  if (ok && lx->tp != nullptr && (x->tp = qz::Strdup(lx->tp)) == nullptr) ok = false;
  if (ok && lx->netid != nullptr && (x->netid = qz::Strdup(lx->netid)) == nullptr) ok = false;
  if (ok && call->opt.len != 0 && call->opt.buf != nullptr) {
    NetBuf *opt = static_cast<NetBuf *>(qz::Calloc(1, sizeof(NetBuf)));
    void *bytes = opt != nullptr ? qz::MemDup(call->opt.buf, call->opt.len) : nullptr;
    if (bytes == nullptr) {
      std::free(opt);
      ok = false;
    } else {
      opt->buf = bytes;
      opt->len = opt->maxlen = call->opt.len;
      x->p2 = opt;
    }
  }
  if (!ok) {
    slrpc_syslog(ctx, 3, " %s : %s", "do_accept", "out of memory");
    SvcDestroy(x);  // closes the endpoint too
  }
}

XdrBool RendezvousRequest(ServerTransport *xprt, rpc_msg *) {
  RPCState *ctx = xprt->ctx;
  RendezvousData *r = static_cast<RendezvousData *>(xprt->p1);
  if (xprt->tp == nullptr) {
    // Without a provider name no endpoint can be opened for the connection:
    // it is taken and closed, so the loop does not wake for it again.
    slrpc_syslog(ctx, 3, " %s : %s", "rendezvous_request", "fatal: no transport name in xprt");
    if (slt_listen(ctx, xprt->fd, r->t_call) == 0) DropPending(ctx, xprt->fd);
    return 0;
  }
  for (int attempt = 0; attempt < 8; ++attempt) {
    int ev = slt_look(ctx, xprt->fd);
    if (ev == T_DISCONNECT) {
      slt_rcvdis(ctx, xprt->fd, nullptr);
      return 0;
    }
    if (ev != T_LISTEN) return 0;
    if (slt_listen(ctx, xprt->fd, r->t_call) == -1) {
      if (*slt_errno(ctx) == TSYSERR && errno == EINTR) continue;
      if (*slt_errno(ctx) == TLOOK && slt_look(ctx, xprt->fd) == T_DISCONNECT) {
        slt_rcvdis(ctx, xprt->fd, nullptr);
      }
      return 0;
    }
    DoAccept(xprt, r->t_call);
    return 0;
  }
  return 0;
}

int32_t RendezvousStat(ServerTransport *) { return XPRT_IDLE; }

XdrBool VcRecv(ServerTransport *xprt, rpc_msg *msg) {
  VcServerData *cd = Cd(xprt);
  XdrStream *xdrs = &cd->xdrs;
  xdrs->op = XDR_DECODE;
  MarkRequestsHeld(xprt, false);
  // Another connection may end this one to make room only while it holds
  // no whole record: its room is taken while it is read into or dropped.
  BusyGuard busy(cd);
  if (cd->gather.ready != 0) {
    // The rest of the record served last (arguments left unread) goes
    // first; the walk to its end leaves the stream before the next record.
    xdrrec_eof(xdrs);
    DropServedRecord(cd->gather);
  }
  if (Waiting(cd->out)) {
    // The connection's requests wait until its reply is out.
    if (!FlushWaiting(xprt, 0)) {
      cd->strm_stat = XPRT_DIED;
      return 0;
    }
    if (Waiting(cd->out)) return 0;
    RecordGather &g = cd->gather;
    if (g.length != 0 && g.ready == 0) g.startMs = NowMs();
  }
  int gathered = GatherRecord(xprt);
  if (gathered <= 0) {
    if (gathered < 0) cd->strm_stat = XPRT_DIED;
    return 0;
  }
  XdrBool ok = xdrrec_skiprecord(xdrs) && xdr_callmsg(xdrs, msg);
  if (!ok) {
    // A record that cannot be a call (another direction, an over-long
    // credential or verifier, broken framing) leaves nothing to answer and
    // no way to find the next record short of reading whatever length its
    // fragment claims: the connection is dropped at once.
    cd->strm_stat = XPRT_DIED;
    return 0;
  }
  cd->x_id = msg->rm_xid;
  __atomic_store_n(&cd->lastActive, NowMs(), __ATOMIC_RELAXED);
  return 1;
}

int32_t VcStat(ServerTransport *xprt) {
  VcServerData *cd = Cd(xprt);
  if (cd->strm_stat == XPRT_DIED) return XPRT_DIED;
  if (static_cast<RecordStream *>(cd->xdrs.priv)->broken) return XPRT_DIED;
  // A reply waiting for its peer: the loop comes back when there is room.
  if (SvcMode() == RPC_SVC_MT_USER || Waiting(cd->out)) return XPRT_IDLE;
  if (xdrrec_eof(&cd->xdrs)) {
    // The walk to the end of the record may itself have found the peer gone.
    if (cd->strm_stat == XPRT_DIED) return XPRT_DIED;
    // Bytes after the record served came with it: they are looked at now,
    // since no wake-up will come for them.
    const RecordGather &g = cd->gather;
    return g.ready != 0 && g.length > g.ready ? XPRT_MOREREQS : XPRT_IDLE;
  }
  return XPRT_MOREREQS;
}

XdrBool VcGetArgs(ServerTransport *xprt, XdrProc xargs, void *argsp) {
  VcServerData *cd = Cd(xprt);
  cd->xdrs.op = XDR_DECODE;
  return xargs(&cd->xdrs, argsp);
}

XdrBool VcFreeArgs(ServerTransport *xprt, XdrProc xargs, void *argsp) {
  VcServerData *cd = Cd(xprt);
  XdrOp saved = cd->xdrs.op;
  cd->xdrs.op = XDR_FREE;
  XdrBool ok = xargs(&cd->xdrs, argsp);
  cd->xdrs.op = saved;
  return ok;
}

XdrBool VcReply(ServerTransport *xprt, rpc_msg *msg) {
  VcServerData *cd = Cd(xprt);
  if (cd->strm_stat == XPRT_DIED) return 0;
  XdrStream *xdrs = &cd->xdrs;
  xdrs->op = XDR_ENCODE;
  msg->rm_xid = cd->x_id;
  __atomic_store_n(&cd->lastActive, NowMs(), __ATOMIC_RELAXED);
  if (xdr_replymsg(xdrs, msg)) return xdrrec_endofrecord(xdrs, 1);
  // A reply that failed to encode is dropped while it is still all in the
  // buffer; once part of it went out the record has to be ended.
  RecordStream *rs = static_cast<RecordStream *>(xdrs->priv);
  if (!rs->fragSent) {
    rs->outPos = rs->fragHeader + 4;
  } else {
    xdrrec_endofrecord(xdrs, 1);
  }
  return 0;
}

ServerTransport *VcDup(ServerTransport *xprt) { return xprt; }

void VcDone(ServerTransport *xprt) {
  if (xprt->ops == &kVcOps && Cd(xprt)->strm_stat == XPRT_DIED) {
    SvcDestroy(xprt);  // clears the mark while the socket is still open
    return;
  }
  if (xprt->ops == &kVcOps) {
    // Bytes that came after the served record get no wake-up of their own.
    const RecordGather &g = Cd(xprt)->gather;
    if (g.ready != 0 && g.length > g.ready) MarkRequestsHeld(xprt, true);
  }
  SvcServedSetRemove(slt_getsock(xprt->ctx, xprt->fd));
}

void VcDestroy(ServerTransport *xprt) {
  RPCState *ctx = xprt->ctx;
  xprt_unregister(xprt);
  if (SvcMode() == RPC_SVC_MT_USER && xprt->ops == &kVcOps) {
    int sock = slt_getsock(ctx, xprt->fd);
    RpcThreadGlobals *g = GetRPCGlobalsPtr();
    if (sock >= 0 && g != nullptr && g->serving && SvcServedSetHas(sock)) {
      // A worker serves this connection: it finishes the destruction in
      // slsvc_done.
      Cd(xprt)->strm_stat = XPRT_DIED;
      return;
    }
  }
  if (xprt->ops == &kVcOps && SvcMode() == RPC_SVC_MT_USER) {
    // Cleared before the socket closes, so its number cannot meanwhile go
    // to a new connection whose mark this would wipe.
    SvcServedSetRemove(slt_getsock(ctx, xprt->fd));
  }
  if (xprt->ops == &kVcOps) {
    MarkSendPending(xprt, false);
    MarkRequestsHeld(xprt, false);
    // Off the list of holders before its socket closes, so no other
    // connection shuts out the socket number's next owner.
    ReleaseShare(Cd(xprt));
  }
  if (xprt->fd != -1) slt_close(ctx, xprt->fd);
  // The port field is not a safe mark: socket-style creators store the
  // bound port there.
  if (xprt->ops == &kRendezvousOps) {
    RendezvousData *r = static_cast<RendezvousData *>(xprt->p1);
    if (r != nullptr) {
      slt_free(ctx, r->t_call, T_CALL);
      slt_free(ctx, r->t_bind, T_BIND);
      std::free(r);
    }
  } else {
    VcServerData *cd = Cd(xprt);
    if (cd != nullptr) {
      XdrDestroy(&cd->xdrs);
      std::free(cd->gather.bytes);
      std::free(cd->out.bytes);
      std::free(cd);
    }
  }
  FreeNames(xprt);
}

}  // namespace

namespace qz::rpc {

void SvcDropLateConnections(RPCState *ctx) {
  // A look at most every 50 ms: the table is walked, and the loop may wake
  // for every request.
  static std::atomic<int64_t> lastLook{0};
  const int64_t now = NowMs();
  int64_t last = lastLook.load(std::memory_order_relaxed);
  if (now - last < 50 || !lastLook.compare_exchange_strong(last, now)) return;
  TliTable *t = ctx->tli;
  if (t == nullptr) return;
  const int64_t wait = ReplyWaitMs();
  for (int fd = 0; fd < t->slotCount; ++fd) {
    if (!t->slots[fd].inUse) continue;
    ServerTransport *x = SvcXprtOf(ctx, fd);
    if (x == nullptr || x->ops != &kVcOps) continue;
    int sock = t->slots[fd].sock;
    if (SvcMode() == RPC_SVC_MT_USER && sock >= 0 && SvcServedSetHas(sock)) continue;
    if (Late(Cd(x), now, wait)) SvcDestroy(x);
  }
}

}  // namespace qz::rpc

ServerTransport *slsvc_vc_create(RPCState *ctx, int fd, uint32_t sendsize, uint32_t recvsize) {
  TransportInfo info;
  if (slt_getinfo(ctx, fd, &info) == -1) {
    slrpc_syslog(ctx, 3, " %s : %s", "svc_vc_create", "could not get transport information");
    return nullptr;
  }
  uint32_t ss = SendSizeOf(sendsize, info.tsdu);
  uint32_t rs = slrpc_get_t_size(static_cast<int32_t>(recvsize), info.tsdu);
  if (ss == 0 || rs == 0) {
    slrpc_syslog(ctx, 3, "svc_vc_create:  transport does not support data transfer");
    return nullptr;
  }
  ServerTransport *xprt = static_cast<ServerTransport *>(qz::Calloc(1, sizeof(ServerTransport)));
  RendezvousData *r = static_cast<RendezvousData *>(qz::Calloc(1, sizeof(RendezvousData)));
  TransportCall *call = static_cast<TransportCall *>(slt_alloc(ctx, fd, T_CALL, T_ADDR));
  TransportBind *bind = static_cast<TransportBind *>(slt_alloc(ctx, fd, T_BIND, T_ADDR));
  if (xprt == nullptr || r == nullptr || call == nullptr || bind == nullptr) {
    slrpc_syslog(ctx, 3, " %s : %s", "svc_vc_create", "out of memory");
    std::free(xprt);
    std::free(r);
    slt_free(ctx, call, T_CALL);
    slt_free(ctx, bind, T_BIND);
    return nullptr;
  }
  r->sendsize = ss;
  r->recvsize = rs;
  r->t_call = call;
  r->t_bind = bind;
  r->tsdu = info.tsdu;
  xprt->ctx = ctx;
  xprt->fd = fd;
  xprt->port = 0xFFFF;
  xprt->p1 = r;
  xprt->verf = *_null_auth_func(ctx);
  xprt->ops = &kRendezvousOps;
  // Listen from now on, so clients can connect before the loop first runs.
  slt_checklisten(ctx, fd);
  return SvcRegisterNew(xprt);
}

ServerTransport *slsvc_fd_create(RPCState *ctx, int fd, uint32_t sendsize, uint32_t recvsize) {
  TransportInfo info;
  if (slt_getinfo(ctx, fd, &info) == -1) {
    slrpc_syslog(ctx, 3, " %s : %s", "svc_fd_create", "could not get transport information");
    return nullptr;
  }
  uint32_t ss = SendSizeOf(sendsize, info.tsdu);
  uint32_t rs = slrpc_get_t_size(static_cast<int32_t>(recvsize), info.tsdu);
  if (ss == 0 || rs == 0) {
    slrpc_syslog(ctx, 3, " %s : %s", "svc_fd_create", "transport does not support data transfer");
    return nullptr;
  }
  return MakefdXprt(ctx, fd, ss, rs, info.tsdu);
}

ServerTransport *slsvcfd_create(RPCState *ctx, int fd, uint32_t sendsize, uint32_t recvsize) {
  return slsvc_fd_create(ctx, fd, sendsize, recvsize);
}
