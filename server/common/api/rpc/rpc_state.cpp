/*
 * The RPC context: creation and release, identity, memory and logging
 * helpers, the thread-specific current context and per-thread record, the
 * process start-up of the runtime and the process-wide set of sockets being
 * served.
 */
#include "rpc/rpc_state.h"

#include <pthread.h>
#include <unistd.h>

#include <time.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <atomic>
#include <climits>
#include <mutex>
#include <string>

#include "rpc/svc.h"
#include "rpc/tli.h"
#include "rpc/xdr/xdr_log.h"
#include "base/qz_alloc.h"
#include "base/qz_lock.h"

using qz::rpc::RpcStateIsReal;
using qz::rpc::SetXdrLogSink;
using qz::rpc::SvcContextRelease;
using qz::rpc::TliReleaseSlot;
using qz::rpc::TliTableSize;

int rpc_fd_setsize = 64;
int rpc_fd_setsize_set = 0;
int listenQueueLength = 0;

namespace {
/* Orders the one change of the size against its fixing by the first context
 * made; once fixed, both values are only read (atomically). */
pthread_mutex_t gFdSetSizeLock = PTHREAD_MUTEX_INITIALIZER;
}  // namespace

int FixRpcFdSetSize() {
  if (__atomic_load_n(&rpc_fd_setsize_set, __ATOMIC_ACQUIRE) == 0) {
    qz::LockGuard guard(&gFdSetSizeLock);
    if (__atomic_load_n(&rpc_fd_setsize_set, __ATOMIC_RELAXED) == 0) {
      __atomic_store_n(&rpc_fd_setsize_set, 1, __ATOMIC_RELEASE);
    }
  }
  return __atomic_load_n(&rpc_fd_setsize, __ATOMIC_RELAXED);
}

bool SetRpcFdSetSize(int size) {
  qz::LockGuard guard(&gFdSetSizeLock);
  if (__atomic_load_n(&rpc_fd_setsize_set, __ATOMIC_RELAXED) != 0) return false;
  __atomic_store_n(&rpc_fd_setsize, size, __ATOMIC_RELAXED);
  __atomic_store_n(&rpc_fd_setsize_set, 1, __ATOMIC_RELEASE);
  return true;
}

namespace {

pthread_key_t gStateKey;
pthread_key_t gGlobalsKey;
qz::OnceFlag gStateKeyOnce;
qz::OnceFlag gGlobalsKeyOnce;
std::atomic<bool> gStateKeyMade{false};  // set once, inside call_once
std::atomic<bool> gGlobalsKeyMade{false};
bool gIsInitialized = false;

// The per-thread record is released when its thread ends, so threads that
// come and go leave nothing behind.
void FreeThreadGlobals(void *record) {
  RpcThreadGlobals *g = static_cast<RpcThreadGlobals *>(record);
  if (g == nullptr) return;
  std::free(g->scratch);
  std::free(g);
}

void MakeStateKey() {
  qz::CallOnce(gStateKeyOnce, [] {
    if (pthread_key_create(&gStateKey, nullptr) == 0) gStateKeyMade = true;
  });
}

void MakeGlobalsKey() {
  qz::CallOnce(gGlobalsKeyOnce, [] {
    if (pthread_key_create(&gGlobalsKey, FreeThreadGlobals) == 0) gGlobalsKeyMade = true;
  });
}

// Process-wide set of sockets being served and its lock.
pthread_mutex_t svc_ed_fdset_crit_sect = PTHREAD_MUTEX_INITIALIZER;
uint64_t gServedSet[kRpcFdSetBits / 64];

RPCState *InitCommon(RPCState *existing, int slotCount, bool override, RpcAllocFn alloc,
                     RpcFreeFn freeFn, void *allocData, RpcPrintFn print, void *callbackData,
                     void *p1, void *p2, void *p3, void *p4, void *p5) {
  // The marker of GetRPCStatePtr is not a context: it asks for a new one.
  if (RpcStateIsReal(existing)) return existing;
  if (alloc == nullptr || freeFn == nullptr) return nullptr;
  // The XDR streams of every context write their reports to its log.
  SetXdrLogSink(slrpc_vsyslog);
  RPCState *ctx = static_cast<RPCState *>(alloc(sizeof(RPCState), allocData));
  if (ctx == nullptr) return nullptr;
  std::memset(ctx, 0, sizeof(RPCState));
  ctx->alloc = alloc;
  ctx->free = freeFn;
  ctx->allocData = allocData;
  ctx->print = print;
  ctx->callbackData = callbackData;
  ctx->opaque[0] = p1;
  ctx->opaque[1] = p2;
  ctx->opaque[2] = p3;
  ctx->opaque[3] = p4;
  ctx->opaque[4] = p5;
  int rc = override ? tli_init_override(ctx, slotCount) : tli_init(ctx);
  if (rc != 0) {
    freeFn(ctx, allocData);
    return nullptr;
  }
  return ctx;
}

}  // namespace

/* ---- context life cycle ---- */

RPCState *slrpc_init(RPCState *existing, RpcAllocFn alloc, RpcFreeFn freeFn, void *allocData,
                     RpcPrintFn print, void *callbackData, void *p1, void *p2, void *p3, void *p4,
                     void *p5) {
  return InitCommon(existing, FixRpcFdSetSize(), false, alloc, freeFn, allocData, print,
                    callbackData, p1, p2, p3, p4, p5);
}

RPCState *slrpc_init_override(RPCState *existing, int slotCount, RpcAllocFn alloc,
                              RpcFreeFn freeFn, void *allocData, RpcPrintFn print,
                              void *callbackData, void *p1, void *p2, void *p3, void *p4,
                              void *p5) {
  return InitCommon(existing, slotCount, true, alloc, freeFn, allocData, print, callbackData,
                    p1, p2, p3, p4, p5);
}

int slrpc_quit(RPCState *ctx) {
  if (!RpcStateIsReal(ctx)) return 1;
  // Server transports close their endpoints, so they go while the
  // descriptor table is still there.
  SvcContextRelease(ctx);
  tli_uninit(ctx);
  slrpcb_cleanup(ctx);
  ctx->free(ctx, ctx->allocData);
  return 1;
}

int tli_init(RPCState *ctx) { return tli_init_override(ctx, FixRpcFdSetSize()); }

int tli_init_override(RPCState *ctx, int slotCount) {
  // A context's table and transport table are sized by the descriptor-set
  // size, so making any context fixes it, on either path.
  const int largest = FixRpcFdSetSize();
  if (ctx->tli != nullptr) return 0;
  if (slotCount > largest) slotCount = largest;
  if (slotCount < 0) slotCount = 0;
  size_t bytes = TliTableSize(slotCount);
  void *block = qz::Calloc(1, bytes);
  if (block == nullptr) return 12;
  TliTable *t = static_cast<TliTable *>(block);
  t->terrno = 0;
  t->maxDatagram = kTliMaxDatagram;
  t->slotCount = slotCount;
  t->slots = reinterpret_cast<TliSlot *>(static_cast<char *>(block) + TliTableSize(0));
  for (int i = 0; i < slotCount; ++i) t->slots[i].sock = -1;
  ctx->tli = t;
  return 0;
}

void tli_uninit(RPCState *ctx) {
  if (ctx == nullptr || ctx->tli == nullptr) return;
  // The table owns the sockets of endpoints still open and the pending
  // connections that were never accepted; none outlives the context.
  for (int i = 0; i < ctx->tli->slotCount; ++i) {
    TliReleaseSlot(&ctx->tli->slots[i]);
    ctx->tli->slots[i].inUse = 0;
  }
  std::free(ctx->tli);
  ctx->tli = nullptr;
}

/* ---- setters and accessors ---- */

void slrpc_set_syslog(RPCState *ctx, RpcLogFn log) { ctx->log = log; }

void slrpc_set_user(RPCState *ctx, int32_t pid, int32_t euid, int32_t egid, int32_t count,
                    const int32_t *groups) {
  ctx->pid = pid;
  ctx->euid = euid;
  ctx->egid = egid;
  if (count < 0 || groups == nullptr) count = 0;
  if (count > kRpcMaxGroups) count = kRpcMaxGroups;
  ctx->ngroups = count;
  for (int32_t i = 0; i < count; ++i) ctx->groups[i] = groups[i];
}

int32_t slgetpid(RPCState *ctx) { return ctx->pid; }
int32_t slgeteuid(RPCState *ctx) { return ctx->euid; }
int32_t slgetegid(RPCState *ctx) { return ctx->egid; }

int slgetgroups(RPCState *ctx, int room, int64_t *out) {
  int n = room < ctx->ngroups ? room : ctx->ngroups;
  if (n < 0) n = 0;
  for (int i = 0; i < n; ++i) out[i] = ctx->groups[i];
  return n;
}

RpcCreateError *slrpc_createerr(RPCState *ctx) { return &ctx->createErr; }
uint64_t *slsvc_fdset(RPCState *ctx) { return ctx->svcFdset; }

/* ---- memory ---- */

void *slrpc_mem_alloc(RPCState *ctx, size_t size) { return ctx->alloc(size, ctx->allocData); }
void slrpc_mem_free(RPCState *ctx, void *block) { ctx->free(block, ctx->allocData); }

void *slrpc_mem_calloc(RPCState *, size_t count, size_t size) {
  if (size != 0 && count > SIZE_MAX / size) return nullptr;
  return qz::Calloc(count, size);
}

char *slrpc_strdup(RPCState *, const char *text) {
  return text == nullptr ? nullptr : qz::Strdup(text);
}

/* ---- logging ---- */

int slrpc_vsyslog(RPCState *ctx, int level, const char *format, va_list args) {
  if (!RpcStateIsReal(ctx) || ctx->log == nullptr || format == nullptr) return 0;
  int savedErrno = errno;
  char errBuf[256];
  const char *errText = strerror_r(savedErrno, errBuf, sizeof errBuf);
  if (errText == nullptr || errText[0] == '\0') errText = "Unknown error";
  // Expand every "%m"; "%%" pairs are copied as they stand so that "%%m"
  // stays a literal "%m" for the formatter. A '%' inside the error text is
  // doubled so the formatter prints it as it is.
  std::string errEsc;
  for (const char *p = errText; *p != '\0'; ++p) {
    errEsc += *p;
    if (*p == '%') errEsc += '%';
  }
  size_t flen = std::strlen(format);
  size_t count = 0;
  for (size_t i = 0; i + 1 < flen; ++i) {
    if (format[i] == '%' && format[i + 1] == 'm') ++count, ++i;
    else if (format[i] == '%' && format[i + 1] == '%') ++i;
  }
  size_t room = flen + count * errEsc.size() + 1;
  char *expanded = static_cast<char *>(qz::Malloc(room));
  if (expanded == nullptr) return 0;
  size_t o = 0;
  for (size_t i = 0; i < flen; ++i) {
    if (format[i] == '%' && i + 1 < flen && format[i + 1] == 'm') {
      std::memcpy(expanded + o, errEsc.data(), errEsc.size());
      o += errEsc.size();
      ++i;
    } else if (format[i] == '%' && i + 1 < flen && format[i + 1] == '%') {
      expanded[o++] = '%';
      expanded[o++] = '%';
      ++i;
    } else {
      expanded[o++] = format[i];
    }
  }
  expanded[o] = '\0';
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  std::vsnprintf(ctx->msgBuf, sizeof ctx->msgBuf, expanded, args);
#pragma GCC diagnostic pop
  ctx->log(level, ctx->msgBuf, ctx->callbackData);
  std::free(expanded);
  return 0;
}

int slrpc_syslog(RPCState *ctx, int level, const char *format, ...) {
  va_list args;
  va_start(args, format);
  slrpc_vsyslog(ctx, level, format, args);
  va_end(args);
  return 0;
}

/* ---- per-thread slots ---- */

RPCState *SetRPCStatePtr(RPCState *ctx) {
  MakeStateKey();
  if (gStateKeyMade) pthread_setspecific(gStateKey, ctx);
  return ctx;
}

RPCState *GetRPCStatePtr() {
  if (!gStateKeyMade) {
    // No thread has stored a context yet: there is no slot to read.
    return kRpcStateMarker;
  }
  return static_cast<RPCState *>(pthread_getspecific(gStateKey));
}

RpcThreadGlobals *SetRPCGlobalsPtr(RpcThreadGlobals *record) {
  MakeGlobalsKey();
  if (gGlobalsKeyMade) pthread_setspecific(gGlobalsKey, record);
  return record;
}

RpcThreadGlobals *GetRPCGlobalsPtr() {
  MakeGlobalsKey();
  if (!gGlobalsKeyMade) return nullptr;
  RpcThreadGlobals *g = static_cast<RpcThreadGlobals *>(pthread_getspecific(gGlobalsKey));
  if (g != nullptr) return g;
  g = static_cast<RpcThreadGlobals *>(qz::Calloc(1, sizeof(RpcThreadGlobals)));
  if (g == nullptr) return nullptr;
  if (pthread_setspecific(gGlobalsKey, g) != 0) {
    std::free(g);
    return nullptr;
  }
  return g;
}

/* ---- start-up helpers ---- */

void QZRPCInit() {
  if (gIsInitialized) return;
  bool hadStateKey = gStateKeyMade;
  MakeStateKey();
  if (!hadStateKey && gStateKeyMade) pthread_setspecific(gStateKey, nullptr);
  MakeGlobalsKey();
  const char *env = std::getenv("QZS_LISTEN_QUEUE_LENGTH");
  int len = 0;
  if (env != nullptr) {
    long v = std::strtol(env, nullptr, 10);
    if (v < 0) v = 0;
    if (v > INT_MAX) v = INT_MAX;
    len = static_cast<int>(v);
  }
  listenQueueLength = len;
  // svc_ed_fdset_crit_sect is statically initialised with default
  // attributes, so it is usable before this runs and is never re-made.
  gIsInitialized = true;
}

void *my_alloc(size_t size, void *) { return size == 0 ? nullptr : qz::Malloc(size); }
void my_free(void *block, void *) {
  if (block != nullptr) std::free(block);
}

int InitializeRpcAndWinsock() {
  RPCState *cur = GetRPCStatePtr();
  SetRPCStatePtr(
      slrpc_init(cur, my_alloc, my_free, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                 nullptr, nullptr));
  return 0;
}

int InitializeRpcAndWinsockOverride(int slotCount) {
  RPCState *cur = GetRPCStatePtr();
  SetRPCStatePtr(slrpc_init_override(cur, slotCount, my_alloc, my_free, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
  return 0;
}

/* ---- other helpers ---- */

char *rpc_version(char *buffer, size_t size) {
  if (buffer == nullptr || size == 0) return buffer;
  // Build date as the compiler gives it ("Mmm dd yyyy", day blank-padded),
  // so the text always has 35 characters.
  char text[96];
  std::snprintf(text, sizeof text, "TIRPC\t%d.%02d    %s  %s", 2, 1, __DATE__, __TIME__);
  size_t len = std::strlen(text);
  if (len < size) {
    std::memcpy(buffer, text, len + 1);
  } else {
    buffer[0] = '\0';
  }
  return buffer;
}

namespace qz::rpc {

const char *slrpc_dgettext(const char *, const char *text) { return text; }

}  // namespace qz::rpc

int _uname(char (*record)[65]) {
  int rc = gethostname(record[1], 65);
  record[1][64] = '\0';
  return rc;
}

/* ---- process-wide set of sockets being served ---- */

namespace qz::rpc {

bool SvcServedSetAdd(int sock) {
  if (sock < 0 || sock >= kRpcFdSetBits) return false;
  qz::LockGuard guard(&svc_ed_fdset_crit_sect);
  gServedSet[sock / 64] |= uint64_t{1} << (sock % 64);
  return true;
}

void SvcServedSetRemove(int sock) {
  if (sock < 0 || sock >= kRpcFdSetBits) return;
  qz::LockGuard guard(&svc_ed_fdset_crit_sect);
  gServedSet[sock / 64] &= ~(uint64_t{1} << (sock % 64));
}

bool SvcServedSetHas(int sock) {
  if (sock < 0 || sock >= kRpcFdSetBits) return false;
  qz::LockGuard guard(&svc_ed_fdset_crit_sect);
  return (gServedSet[sock / 64] >> (sock % 64)) & 1u;
}

void SvcServedSetClear() {
  qz::LockGuard guard(&svc_ed_fdset_crit_sect);
  std::memset(gServedSet, 0, sizeof gServedSet);
}

int64_t RpcMonotonicMicros() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

}  // namespace qz::rpc
