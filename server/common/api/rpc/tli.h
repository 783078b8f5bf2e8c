/*
 * Transport endpoints over BSD sockets, in the style of the X/Open Transport
 * Interface: small integer descriptors that are slots of the context's
 * descriptor table (not operating-system descriptors), two providers ("@tcp"
 * for IPv4 TCP, "@udp" for IPv4 UDP), request records with NetBuf members, a
 * transport error number per table, and a poll emulation over the endpoints.
 *
 * Every descriptor operation checks its descriptor first: out of range or a
 * slot not in use sets TBADF and fails with -1. "Fails with TSYSERR" means:
 * transport error TSYSERR, errno as the failing system call left it, -1.
 *
 * Users: the client transports, the client creators, the reserved-port
 * binder and the server side of the runtime.
 */
#ifndef QZ_RPC_TLI_H
#define QZ_RPC_TLI_H

#include <sys/time.h>

#include <atomic>
#include <cstdint>

#include "rpc/rpc_state.h"
#include "rpc/xdr/rpc_types.h"
#include "rpc/xdr/xdr_rec.h"

/* Transport error numbers. */
constexpr int TBADF = 4;
constexpr int TOUTSTATE = 6;
constexpr int TSYSERR = 8;
constexpr int TLOOK = 9;
constexpr int TBUFOVFLW = 11;

/* Endpoint states and events. */
constexpr int T_UNBND = 1;
constexpr int T_IDLE = 2;
constexpr int T_LISTEN = 0x0001;
constexpr int T_DISCONNECT = 0x0010;
constexpr int T_ORDREL = 0x0080;

/* Service types. */
constexpr int32_t T_COTS = 1;
constexpr int32_t T_CLTS = 3;

/* Kinds of slt_alloc and the address bit of its fields argument. */
constexpr int T_BIND = 1;
constexpr int T_CALL = 2;
constexpr int T_UNITDATA = 5;
constexpr int T_ADDR = 0x01;

/* Maximum datagram size of a table. */
constexpr uint32_t kTliMaxDatagram = 10240;
/* Size of an IPv4 socket address. */
constexpr uint32_t kTliAddrSize = 16;

/* Poll events (the values the runtime hands out in returned events). */
constexpr int16_t RPC_POLLIN = 0x01;
constexpr int16_t RPC_POLLPRI = 0x02;
constexpr int16_t RPC_POLLOUT = 0x04;
constexpr int16_t RPC_POLLERR = 0x08;
constexpr int16_t RPC_POLLHUP = 0x10;
constexpr int16_t RPC_POLLRDNORM = 0x40;
constexpr int16_t RPC_POLLRDBAND = 0x80;

/* The t_info record of an endpoint; -1 no limit, -2 not supported. */
struct TransportInfo {
  int32_t addr;      /* address size */
  int32_t options;   /* options size */
  int32_t tsdu;      /* data-unit size */
  int32_t etsdu;     /* expedited data size */
  int32_t connect;   /* connect data size */
  int32_t discon;    /* disconnect data size */
  int32_t servtype;  /* T_COTS or T_CLTS */
};

/* Request records made by slt_alloc. */
struct TransportBind {
  NetBuf addr;
  uint32_t qlen;
};
struct TransportCall {
  NetBuf addr;
  NetBuf opt;
  NetBuf udata;
  int32_t sequence;
};
struct TransportUnitData {
  NetBuf addr;
  NetBuf opt;
  NetBuf udata;
};

/* One entry of a poll array; the descriptor is a descriptor of the
 * context's table. */
struct PollDescriptor {
  int fd;
  int16_t events;
  int16_t revents;
};

/* A connection taken by slt_listen and not yet accepted. */
struct TliPending {
  int sock;
  unsigned char peer[kTliAddrSize];
  TliPending *next;
};

/* One descriptor. */
struct TliSlot {
  int32_t inUse;
  int32_t pollable;   /* listening, or an accepted connection */
  /* Atomic because, in a multithreaded server, one thread receives on a
   * datagram endpoint while another sends its replies, and both mark the
   * endpoint connected. */
  std::atomic<int32_t> connected;
  /* A server connection holds reply bytes its peer has not taken yet: the
   * poll emulation then waits for room to send on it instead of data to
   * read (set by the connection transport, possibly from a worker). */
  std::atomic<int32_t> sendPending;
  /* A server connection holds whole requests already read (behind one a
   * worker served): the poll emulation reports it ready at once. */
  std::atomic<int32_t> requestsHeld;
  int32_t sock;       /* -1 while not bound */
  TransportInfo info;
  TliPending *pending; /* newest first */
  char device[8];     /* "@tcp" or "@udp" */
};

/* Descriptor table of a context: one zero-filled block. */
struct TliTable {
  int terrno;          /* last transport error of any operation */
  uint32_t maxDatagram; /* 10240 */
  int32_t slotCount;
  TliSlot *slots;      /* slotCount slots, in the same block after the header */
};

int slt_open(RPCState *ctx, const char *device, int oflag, TransportInfo *info);
int slt_bind(RPCState *ctx, int fd, const TransportBind *req, TransportBind *ret);
int slt_bindspecific(RPCState *ctx, int fd, const TransportBind *req, TransportBind *ret,
                     uint16_t port);
int slt_unbind(RPCState *ctx, int fd);
int slt_close(RPCState *ctx, int fd);
/* Connects; a received-call record then shares the send record's address
 * buffer (its own buffer is freed first). */
int slt_connect(RPCState *ctx, int fd, TransportCall *sndcall, TransportCall *rcvcall);
int slt_listen(RPCState *ctx, int fd, TransportCall *call);
/* Accepts the newest pending connection (or the next one) into `resfd`,
 * which must be open without a socket: TBADF when it is not open, TOUTSTATE
 * when it is the listener or holds a socket (nothing is taken or closed). */
int slt_accept(RPCState *ctx, int fd, int resfd, TransportCall *call);
void slt_checklisten(RPCState *ctx, int fd);
int slt_look(RPCState *ctx, int fd);
int slt_rcv(RPCState *ctx, int fd, char *buf, uint32_t nbytes, int *flags);
int slt_snd(RPCState *ctx, int fd, const char *buf, uint32_t nbytes, int flags);
int slt_rcvudata(RPCState *ctx, int fd, TransportUnitData *ud, int *flags);
int slt_sndudata(RPCState *ctx, int fd, const TransportUnitData *ud);
int slt_getinfo(RPCState *ctx, int fd, TransportInfo *info);
int slt_getname(RPCState *ctx, int fd, NetBuf *name, int kind);
int slt_getstate(RPCState *ctx, int fd);
int slt_sync(RPCState *ctx, int fd);
int slt_stat(RPCState *ctx, int fd, void *status);
int netconfig_stat(RPCState *ctx, int fd, void *status);
int slt_getsock(RPCState *ctx, int fd);
/* The table's transport error number, readable and writable. */
int *slt_errno(RPCState *ctx);
int slt_nerr(RPCState *ctx);
const char *const *slt_errlist(RPCState *ctx);
void *slt_alloc(RPCState *ctx, int fd, int kind, int fields);
int slt_free(RPCState *ctx, void *record, int kind);
int slt_rcvdis(RPCState *ctx, int fd, void *discon);
int slt_rcvrel(RPCState *ctx, int fd);
int slt_rcvuderr(RPCState *ctx, int fd, void *uderr);
int slt_snddis(RPCState *ctx, int fd, void *call);
int slt_sndrel(RPCState *ctx, int fd);
int slt_optmgmt(RPCState *ctx, int fd, void *req, void *ret);

/* Poll emulation: readability is watched, or, on a server connection with
 * reply bytes waiting for its peer, room to send them (reported as
 * RPC_POLLOUT; the connection's requests wait until its reply is out); a
 * connection holding requests already read is reported readable at once.
 * Returns the number of entries with returned events, 0 on time-out, -1 on
 * failure. */
int slpoll(RPCState *ctx, PollDescriptor *fds, uint32_t count, int timeoutMs);

namespace qz::rpc {

/* Closes a slot's socket and the connections pending on it; the slot's
 * flags stay as they are. */
void TliReleaseSlot(TliSlot *s);

/* Bytes of a table with `slotCount` slots. */
size_t TliTableSize(int slotCount);

int slrpc_dtbsize(RPCState *ctx);
uint32_t slrpc_get_t_size(int32_t requested, int32_t transport);
uint32_t slrpc_get_a_size(int32_t size);

/* Writes {descriptor, 0xC3, 0} for each set bit below min(count, 16384) of a
 * set of 64-bit words; the number written. */
int slrpc_select_to_poll(int count, const uint64_t *set, PollDescriptor *out);
long slrpc_timeval_to_msec(const struct timeval *tv);

}  // namespace qz::rpc

#endif
