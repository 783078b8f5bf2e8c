/*
 * Hostile counts under a memory cap: counted strings, byte strings, counted
 * opaque objects and arrays announcing 2^32-1, 2^32-16, 2^31-1 and 2^28
 * items are decoded in a child process from a memory stream holding a few
 * bytes and from a record stream whose writer sends a few bytes and closes.
 * Every decode must fail cleanly: no crash, no allocator abort, no
 * out-of-memory report (the failure must come from the missing data, not
 * from a refused allocation), and everything partly decoded is released.
 *
 * In plain builds the child runs with its address space capped at 512 MB,
 * and the heap still held after a failed decode must stay small.
 * AddressSanitizer reserves far more address space than that, so in a
 * sanitizer build the child runs uncapped and instead watches every
 * allocation through the sanitizer's malloc hook: the largest block and the
 * sum of all blocks requested during a decode must stay small.
 */
#include <gtest/gtest.h>

#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "rpc/rpc_state.h"
#include "rpc/xdr/xdr.h"
#include "rpc/xdr/xdr_rec.h"
#include "rpc_test_util.h"
#include "support/emulator.h"

using qz::rpc::XdrDestroy;

#if defined(__SANITIZE_ADDRESS__)
#define QZ_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QZ_TEST_ASAN 1
#endif
#endif

#if defined(QZ_TEST_ASAN)
extern "C" int __sanitizer_install_malloc_and_free_hooks(
    void (*mallocHook)(const volatile void *, size_t), void (*freeHook)(const volatile void *));
extern "C" int __lsan_do_recoverable_leak_check(void);
#endif

using rpctest::Be32;
using rpctest::Bytes;
using rpctest::Cat;

namespace {

// ---- what the child watches ----

int gOutOfMemoryLogs = 0;
void CountLog(int, const char *text, void *) {
  if (std::strstr(text, "out of memory") != nullptr) ++gOutOfMemoryLogs;
}

#if defined(QZ_TEST_ASAN)
bool gWatching = false;
size_t gLargestBlock = 0;
size_t gBytesRequested = 0;
void OnMalloc(const volatile void *, size_t size) {
  if (!gWatching) return;
  if (size > gLargestBlock) gLargestBlock = size;
  gBytesRequested += size;
}
void OnFree(const volatile void *) {}
#else
// Bytes the C allocator has handed out and not yet taken back.
size_t HeapInUse() {
  struct mallinfo2 mi = mallinfo2();
  return mi.uordblks + mi.hblkhd;
}
#endif

// ---- the codecs under test ----

XdrBool IntProc(XdrStream *x, void *p) { return qz_xdr_int(x, static_cast<int32_t *>(p)); }
XdrBool CharProc(XdrStream *x, void *p) { return qz_xdr_char(x, static_cast<char *>(p)); }

// One decoded value of any of the kinds below; free mode releases it.
struct Target {
  char *text = nullptr;
  char *bytes = nullptr;
  uint32_t nbytes = 0;
  XdrNetObj obj = {0, nullptr};
  char *ints = nullptr;
  uint32_t nints = 0;
  char *chars = nullptr;
  uint32_t nchars = 0;
};

struct Codec {
  const char *name;
  XdrBool (*run)(XdrStream *, Target *);
};

const Codec kCodecs[] = {
    {"string", [](XdrStream *x, Target *t) { return xdr_wrapstring(x, &t->text); }},
    {"bytes", [](XdrStream *x, Target *t) { return qz_xdr_bytes(x, &t->bytes, &t->nbytes, ~0u); }},
    {"opaque", [](XdrStream *x, Target *t) { return xdr_netobj(x, &t->obj); }},
    {"int array",
     [](XdrStream *x, Target *t) { return qz_xdr_array(x, &t->ints, &t->nints, ~0u, 4, IntProc); }},
    {"char array",
     [](XdrStream *x, Target *t) {
       return qz_xdr_array(x, &t->chars, &t->nchars, ~0u, 1, CharProc);
     }},
};

void Release(RPCState *ctx, const Codec &codec, Target *t) {
  XdrStream fx;
  std::memset(&fx, 0, sizeof fx);
  fx.op = XDR_FREE;
  fx.ctx = ctx;
  codec.run(&fx, t);
}

const uint32_t kCounts[] = {0xFFFFFFFFu, 0xFFFFFFF0u, 0x7FFFFFFFu, 1u << 28};

// The few bytes of body that follow the count.
const Bytes kTail = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};

// ---- record stream over a socket ----

// Reads with a bounded wait; end of data and errors are -1.
int SocketRead(void *handle, char *buffer, int length) {
  int fd = *static_cast<int *>(handle);
  pollfd pfd = {fd, POLLIN, 0};
  if (::poll(&pfd, 1, 5000) != 1) return -1;
  ssize_t n = ::read(fd, buffer, static_cast<size_t>(length));
  return n > 0 ? static_cast<int>(n) : -1;
}
int NoWrite(void *, char *, int) { return -1; }

enum Feed { kMemory, kShortFragment, kCutOffFragment };
const char *const kFeedNames[] = {"memory stream", "record stream, short last fragment",
                                  "record stream, long fragment cut off"};

// Decodes `count` followed by kTail with `codec` from `feed`; true when the
// decode fails as it should. Failures are described on stderr.
bool DecodeFails(RPCState *ctx, const Codec &codec, uint32_t count, Feed feed) {
  Bytes body = Cat(Be32({count}), kTail);
  Target t;
  XdrBool ok = 1;
  gOutOfMemoryLogs = 0;
#if defined(QZ_TEST_ASAN)
  gLargestBlock = gBytesRequested = 0;
#else
  size_t heapBefore = HeapInUse();
#endif
  if (feed == kMemory) {
    std::vector<char> buf(body.begin(), body.end());
    XdrStream x;
    slxdrmem_create(ctx, &x, buf.data(), static_cast<uint32_t>(buf.size()), XDR_DECODE);
#if defined(QZ_TEST_ASAN)
    gWatching = true;
#endif
    ok = codec.run(&x, &t);
  } else {
    // The writer sends one fragment header, the count and a few bytes, then
    // closes its end. The header either closes the record right after the
    // bytes sent or announces far more than is ever sent.
    uint32_t fragLen = feed == kShortFragment ? static_cast<uint32_t>(body.size()) : 0x7FFFFFFFu;
    Bytes wire = Cat(Be32({0x80000000u | fragLen}), body);
    int sv[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, sv) != 0) {
      std::perror("socketpair");
      return false;
    }
    std::thread writer([&] {
      ssize_t sent = ::write(sv[1], wire.data(), wire.size());
      (void)sent;
      ::close(sv[1]);
    });
    XdrStream x;
    slxdrrec_create(ctx, &x, 0, 0, &sv[0], SocketRead, NoWrite);
    bool made = x.ops != nullptr;
    if (made) {
      x.op = XDR_DECODE;
      made = xdrrec_skiprecord(&x);
#if defined(QZ_TEST_ASAN)
      gWatching = true;
#endif
      if (made) ok = codec.run(&x, &t);
#if defined(QZ_TEST_ASAN)
      gWatching = false;
#endif
      XdrDestroy(&x);
    }
    writer.join();
    ::close(sv[0]);
    if (!made) {
      std::fprintf(stderr, "%s: record stream not set up\n", kFeedNames[feed]);
      return false;
    }
  }
#if defined(QZ_TEST_ASAN)
  gWatching = false;
#else
  // What the failed decode still holds (partial blocks await free mode).
  size_t heapAfter = HeapInUse();
#endif
  Release(ctx, codec, &t);
  bool good = true;
  auto complain = [&](const char *what) {
    std::fprintf(stderr, "%s, %s, count 0x%08X: %s\n", kFeedNames[feed], codec.name, count, what);
    good = false;
  };
  if (ok) complain("decode succeeded");
  if (gOutOfMemoryLogs != 0) complain("an allocation was refused (out of memory logged)");
#if defined(QZ_TEST_ASAN)
  // The record stream may grow its first block to 64 KiB; nothing near the
  // announced size may be asked for.
  if (gLargestBlock > (256u << 10)) complain("a large block was requested");
  if (gBytesRequested > (1u << 20)) complain("too many bytes were requested");
#else
  if (heapAfter > heapBefore + (1u << 20)) complain("a large block is held");
#endif
  return good;
}

// Runs every case in this (child) process; the number of failed cases.
int RunAllCases() {
  RPCState *ctx = slrpc_init_override(nullptr, 16, my_alloc, my_free, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr, nullptr);
  if (ctx == nullptr) return 1;
  slrpc_set_syslog(ctx, CountLog);
  int failed = 0;
  for (Feed feed : {kMemory, kShortFragment, kCutOffFragment}) {
    for (const Codec &codec : kCodecs) {
      for (uint32_t count : kCounts) {
        if (!DecodeFails(ctx, codec, count, feed)) ++failed;
      }
    }
  }
  slrpc_quit(ctx);
  return failed;
}

TEST(XdrHostileTest, HugeCountsFailCleanlyUnderMemoryCap) {
  if (qzt::RunningUnderEmulator()) GTEST_SKIP() << "qemu-user does not enforce address-space limits";
  std::fflush(nullptr);
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
#if defined(QZ_TEST_ASAN)
    __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
#else
    rlimit cap = {512ul << 20, 512ul << 20};
    if (::setrlimit(RLIMIT_AS, &cap) != 0) ::_exit(3);
    // The cap must be in force, or the cases would prove nothing.
    void *huge = std::malloc(size_t{1} << 30);
    if (huge != nullptr) ::_exit(4);
#endif
    int failed = RunAllCases();
#if defined(QZ_TEST_ASAN)
    if (__lsan_do_recoverable_leak_check() != 0) ::_exit(5);
#endif
    ::_exit(failed == 0 ? 0 : 1);
  }
  // Bounded wait for the child; it is killed if it hangs.
  int status = 0;
  pid_t done = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while ((done = ::waitpid(pid, &status, WNOHANG)) == 0 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (done == 0) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    FAIL() << "the decoding child did not finish in time";
  }
  ASSERT_EQ(done, pid);
  ASSERT_TRUE(WIFEXITED(status)) << "child killed by signal "
                                 << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0)
      << "1: a case misbehaved (see stderr); 3: no address-space cap; 4: cap not in force; "
         "5: leaks";
}

}  // namespace
