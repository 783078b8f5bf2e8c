/*
 * The RPC context and the runtime's process- and thread-wide state.
 *
 * Everything a classic ONC RPC library keeps in process globals lives in one
 * `RPCState` record: the descriptor table of the transport endpoints, the last
 * creation error, caches and buffers, service registrations. Every routine of
 * the runtime takes the context first (or reaches it through the stream,
 * handle or transport it is given). The context itself comes from the
 * caller's allocator callback; logging and the perror family go through the
 * caller's callbacks; the process and user identity are values the caller
 * sets.
 *
 * The calling thread's current context sits in a thread-specific slot
 * (`GetRPCStatePtr`/`SetRPCStatePtr`) for code that cannot take it as a
 * parameter. Before any thread has stored a context, `GetRPCStatePtr` answers
 * the marker `kRpcStateMarker`, which is not a context: callers must never
 * dereference it (the routines here treat it like null).
 */
#ifndef QZ_RPC_RPC_STATE_H
#define QZ_RPC_RPC_STATE_H

#include <pthread.h>

#include <cstdarg>
#include <cstddef>
#include <cstdint>

#include "rpc/xdr/rpc_types.h"

struct TliTable;        /* descriptor table, rpc/tli.h */
struct PollDescriptor;  /* poll entry, rpc/tli.h */
struct AuthNoneRecord;  /* AUTH_NONE authenticator, rpc/auth.h */

/* Allocator callbacks of a context and the caller's text callbacks. */
typedef void *(*RpcAllocFn)(size_t size, void *allocData);
typedef void (*RpcFreeFn)(void *block, void *allocData);
typedef void (*RpcPrintFn)(const char *text, void *callbackData);
typedef void (*RpcLogFn)(int level, const char *text, void *callbackData);

/* Largest number of supplementary group ids kept in a context. */
constexpr int kRpcMaxGroups = 16;
/* Bits of the server-side descriptor sets (descriptor or socket numbers). */
constexpr int kRpcFdSetBits = 16384;
/* Size of the context's message buffer (log texts are cut to 255). */
constexpr int kRpcMsgBufSize = 256;
/* Answer of GetRPCStatePtr before any thread has made the thread key. */
#define kRpcStateMarker (reinterpret_cast<RPCState *>(static_cast<uintptr_t>(0x101010)))

namespace qz::rpc {

/* True for a pointer that is a real context (neither null nor the marker). */
inline bool RpcStateIsReal(const RPCState *ctx) {
  return ctx != nullptr && ctx != kRpcStateMarker;
}

}  // namespace qz::rpc

struct RPCState {
  TliTable *tli;                   /* descriptor table of the endpoints */
  int32_t pid;                     /* caller's identity, set by slrpc_set_user */
  int32_t euid;
  int32_t egid;
  int32_t ngroups;
  int32_t groups[kRpcMaxGroups];
  RpcAllocFn alloc;                /* allocator callback */
  RpcFreeFn free;                  /* free callback */
  void *allocData;                 /* handed to both */
  RpcPrintFn print;                /* perror-family texts, may be null */
  void *callbackData;              /* handed to print and log */
  char msgBuf[kRpcMsgBufSize];     /* where log messages are formatted */
  RpcLogFn log;                    /* may be null */
  AuthNoneRecord *authNone;        /* made on first use */
  void *callCache;                 /* one-shot call cache of slrpc_call */
  PollDescriptor *dgPoll;          /* poll array of datagram calls */
  PollDescriptor *vcPoll;          /* poll array of connection reads */
  char *errText;                   /* 512-byte error text buffer (malloc) */
  int32_t n2aErrno;                /* name-to-address error number */
  uint16_t nextResvPort;           /* next reserved port to try */
  void *rpcbCacheHead;             /* rpcbind address cache */
  int32_t rpcbCacheCount;
  void *svcXports;                 /* service transport array, by descriptor */
  char *udpNetid;                  /* net ids found on first use */
  char *tcpNetid;
  void *svcRegList;                /* service registration list */
  void *loopbackNconf;             /* loopback transport entry */
  char *localHostName;
  void *svcCreatedList;            /* transports of the generic creator */
  void *simpleRegList;             /* simple registrations */
  uint64_t svcFdset[kRpcFdSetBits / 64]; /* service descriptor set */
  RpcCreateError createErr;        /* last creation failure */
  void *opaque[5];                 /* kept for the caller, never read */
};

/* Per-thread record, zero-filled when made. */
struct RpcThreadGlobals {
  int32_t serving;            /* set by the service loop */
  int32_t readingCallHeader;  /* set while a connection server decodes a call */
  void *scratch;              /* poll scratch array of slpoll, grown on use */
  uint32_t scratchCount;      /* entries the scratch array holds */
};

/* ---- process-wide values ---- */

/* Largest descriptor table (64 slots unless the server side changes it). */
extern int rpc_fd_setsize;
extern int rpc_fd_setsize_set;
/* Marks the size as fixed (the first context made fixes it) and returns
 * it; safe from any thread. */
int FixRpcFdSetSize();
/* Changes the size while no context has fixed it; false once fixed. */
bool SetRpcFdSetSize(int size);
/* Listen backlog of connection endpoints; 0 means 128. */
extern int listenQueueLength;

/* ---- context life cycle ---- */

RPCState *slrpc_init(RPCState *existing, RpcAllocFn alloc, RpcFreeFn freeFn, void *allocData,
                     RpcPrintFn print, void *callbackData, void *p1, void *p2, void *p3, void *p4,
                     void *p5);
RPCState *slrpc_init_override(RPCState *existing, int slotCount, RpcAllocFn alloc,
                              RpcFreeFn freeFn, void *allocData, RpcPrintFn print,
                              void *callbackData, void *p1, void *p2, void *p3, void *p4,
                              void *p5);
int slrpc_quit(RPCState *ctx);
/* Descriptor table: 0, or 12 when it cannot be allocated. */
int tli_init(RPCState *ctx);
int tli_init_override(RPCState *ctx, int slotCount);
void tli_uninit(RPCState *ctx);
/* Releases the context's cached data (authenticator, buffers, caches). */
void slrpcb_cleanup(RPCState *ctx);

/* ---- setters and accessors ---- */

void slrpc_set_syslog(RPCState *ctx, RpcLogFn log);
void slrpc_set_user(RPCState *ctx, int32_t pid, int32_t euid, int32_t egid, int32_t count,
                    const int32_t *groups);
int32_t slgetpid(RPCState *ctx);
int32_t slgeteuid(RPCState *ctx);
int32_t slgetegid(RPCState *ctx);
int slgetgroups(RPCState *ctx, int room, int64_t *out);
RpcCreateError *slrpc_createerr(RPCState *ctx);
uint64_t *slsvc_fdset(RPCState *ctx);

/* ---- memory ---- */

void *slrpc_mem_alloc(RPCState *ctx, size_t size);
void slrpc_mem_free(RPCState *ctx, void *block);
void *slrpc_mem_calloc(RPCState *ctx, size_t count, size_t size);
char *slrpc_strdup(RPCState *ctx, const char *text);

/* ---- logging ---- */

/* Formats (with "%m" standing for the current system error text) and hands
 * the text to the log callback; 0. Level 3 is used for errors. */
int slrpc_syslog(RPCState *ctx, int level, const char *format, ...)
    __attribute__((format(printf, 3, 4)));
int slrpc_vsyslog(RPCState *ctx, int level, const char *format, va_list args);

/* ---- per-thread slots ---- */

RPCState *SetRPCStatePtr(RPCState *ctx);
RPCState *GetRPCStatePtr();
RpcThreadGlobals *SetRPCGlobalsPtr(RpcThreadGlobals *record);
RpcThreadGlobals *GetRPCGlobalsPtr();

/* ---- start-up helpers ---- */

void QZRPCInit();
int InitializeRpcAndWinsock();
int InitializeRpcAndWinsockOverride(int slotCount);
void *my_alloc(size_t size, void *allocData);
void my_free(void *block, void *allocData);

/* ---- other helpers ---- */

char *rpc_version(char *buffer, size_t size);

/* Writes the host name into the second of six 65-byte fields; gethostname's
 * result. */
int _uname(char (*record)[65]);

namespace qz::rpc {

/* Message-catalogue lookup of the runtime: the text unchanged (no catalogue).
 * Named apart from the C library's dgettext, which it would collide with. */
const char *slrpc_dgettext(const char *domain, const char *text);

/* Microseconds of the monotonic clock: the time base of every wait and
 * time-out of the transports. */
int64_t RpcMonotonicMicros();

}  // namespace qz::rpc

/* ---- process-wide set of sockets being served (server side) ---- */

namespace qz::rpc {

/* The set is read and written under its own lock (svc_ed_fdset_crit_sect).
 * Sockets outside 0 .. kRpcFdSetBits-1 are never members. */
bool SvcServedSetAdd(int sock);
void SvcServedSetRemove(int sock);
bool SvcServedSetHas(int sock);
void SvcServedSetClear();

}  // namespace qz::rpc

#endif
