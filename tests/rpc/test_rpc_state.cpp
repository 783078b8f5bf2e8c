/*
 * RPC context: creation and release, the thread slots and their marker,
 * identity, memory and logging helpers, the version text and the set of
 * sockets being served.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "rpc/rpc_state.h"
#include "rpc/tli.h"
#include "base/qz_alloc.h"
#include "support/emulator.h"

using qz::rpc::RpcStateIsReal;
using qz::rpc::SvcServedSetAdd;
using qz::rpc::SvcServedSetClear;
using qz::rpc::SvcServedSetHas;
using qz::rpc::SvcServedSetRemove;
using qz::rpc::slrpc_dgettext;

namespace {

// Before any thread stores a context the slot answers the marker, which the
// runtime never treats as a context. Runs in a fresh process.
TEST(RpcStateDeathTest, MarkerBeforeFirstStore) {
  // A user-mode emulator cannot re-execute the program: there the child is
  // forked, which is still fresh as death tests run first.
  GTEST_FLAG_SET(death_test_style, qzt::RunningUnderEmulator() ? "fast" : "threadsafe");
  EXPECT_EXIT(
      {
        RPCState *m = GetRPCStatePtr();
        bool ok = m == kRpcStateMarker && !RpcStateIsReal(m);
        // Handing the marker on makes a new context instead of using it.
        RPCState *ctx = slrpc_init(m, my_alloc, my_free, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr);
        ok = ok && ctx != nullptr && ctx != m && slrpc_quit(m) == 1;
        slrpc_quit(ctx);
        SetRPCStatePtr(nullptr);
        ok = ok && GetRPCStatePtr() == nullptr;
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(RpcState, ThreadSlots) {
  SetRPCStatePtr(nullptr);
  EXPECT_EQ(GetRPCStatePtr(), nullptr);
  RPCState *ctx = slrpc_init(nullptr, my_alloc, my_free, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(ctx, nullptr);
  EXPECT_EQ(SetRPCStatePtr(ctx), ctx);
  RPCState *seen = kRpcStateMarker;
  RpcThreadGlobals *otherGlobals = nullptr;
  std::thread t([&] {
    seen = GetRPCStatePtr();
    otherGlobals = GetRPCGlobalsPtr();
  });
  t.join();
  EXPECT_EQ(seen, nullptr);  // another thread that stored nothing
  EXPECT_EQ(GetRPCStatePtr(), ctx);
  RpcThreadGlobals *g = GetRPCGlobalsPtr();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(GetRPCGlobalsPtr(), g);
  EXPECT_NE(otherGlobals, g);
  EXPECT_EQ(g->serving, 0);
  slrpc_quit(ctx);
  SetRPCStatePtr(nullptr);
}

struct Counting {
  int allocs = 0, frees = 0;
  long failAt = 0;  // 1-based allocation number that fails
  static void *Alloc(size_t n, void *d) {
    Counting *c = static_cast<Counting *>(d);
    if (++c->allocs == c->failAt) return nullptr;
    return std::malloc(n);
  }
  static void Free(void *b, void *d) {
    ++static_cast<Counting *>(d)->frees;
    std::free(b);
  }
};

TEST(RpcState, InitAndQuit) {
  Counting c;
  RPCState *ctx = slrpc_init_override(nullptr, 100, Counting::Alloc, Counting::Free, &c, nullptr,
                                      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(ctx, nullptr);
  EXPECT_EQ(ctx->tli->slotCount, 64);
  EXPECT_EQ(ctx->tli->maxDatagram, 10240u);
  EXPECT_EQ(ctx->createErr.status, RPC_SUCCESS);
  // An existing context is returned whatever the other arguments are.
  EXPECT_EQ(slrpc_init(ctx, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr),
            ctx);
  EXPECT_EQ(tli_init(ctx), 0);  // keeps its table
  // Cached blocks go with the context (the leak checker watches).
  ctx->errText = static_cast<char *>(std::malloc(512));
  ctx->vcPoll = static_cast<PollDescriptor *>(std::calloc(64, sizeof(PollDescriptor)));
  EXPECT_EQ(slrpc_quit(ctx), 1);
  EXPECT_EQ(c.allocs, 1);
  EXPECT_EQ(c.frees, 1);
  EXPECT_EQ(slrpc_quit(nullptr), 1);

  RPCState *small = slrpc_init_override(nullptr, 10, my_alloc, my_free, nullptr, nullptr, nullptr,
                                        nullptr, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->tli->slotCount, 10);
  slrpc_quit(small);

  EXPECT_EQ(slrpc_init(nullptr, nullptr, my_free, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(slrpc_init(nullptr, my_alloc, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr),
            nullptr);
  Counting failing;
  failing.failAt = 1;
  EXPECT_EQ(slrpc_init(nullptr, Counting::Alloc, Counting::Free, &failing, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  // The table cannot be had: the context goes back through the free callback.
  Counting noTable;
  qz::SetAllocFailAt(1);
  EXPECT_EQ(slrpc_init(nullptr, Counting::Alloc, Counting::Free, &noTable, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  qz::SetAllocFailAt(0);
  EXPECT_EQ(noTable.allocs, 1);
  EXPECT_EQ(noTable.frees, 1);
}

TEST(RpcState, IdentityMemoryAndVersion) {
  Counting c;
  RPCState *ctx = slrpc_init(nullptr, Counting::Alloc, Counting::Free, &c, nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(ctx, nullptr);
  EXPECT_EQ(slgetpid(ctx), 0);
  std::vector<int32_t> ids(20);
  for (int i = 0; i < 20; ++i) ids[i] = 100 + i;
  slrpc_set_user(ctx, 7, 8, 9, 20, ids.data());
  EXPECT_EQ(slgetpid(ctx), 7);
  EXPECT_EQ(slgeteuid(ctx), 8);
  EXPECT_EQ(slgetegid(ctx), 9);
  EXPECT_EQ(ctx->ngroups, 16);
  int64_t out[32] = {};
  EXPECT_EQ(slgetgroups(ctx, 4, out), 4);
  EXPECT_EQ(out[3], 103);
  EXPECT_EQ(slgetgroups(ctx, 32, out), 16);
  EXPECT_EQ(out[15], 115);
  EXPECT_EQ(slrpc_createerr(ctx), &ctx->createErr);
  EXPECT_EQ(slsvc_fdset(ctx), ctx->svcFdset);

  void *b = slrpc_mem_alloc(ctx, 10);
  ASSERT_NE(b, nullptr);
  slrpc_mem_free(ctx, b);
  EXPECT_EQ(c.allocs, 2);
  EXPECT_EQ(c.frees, 1);
  char *z = static_cast<char *>(slrpc_mem_calloc(ctx, 4, 4));
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z[15], 0);
  std::free(z);
  EXPECT_EQ(slrpc_mem_calloc(ctx, SIZE_MAX / 2, 4), nullptr);  // overflow refused
  char *d = slrpc_strdup(ctx, "text");
  EXPECT_STREQ(d, "text");
  std::free(d);
  EXPECT_STREQ(slrpc_dgettext("SYS_NETRPC", "same"), "same");

  char v36[36], v35[35];
  std::string full = rpc_version(v36, sizeof v36);
  EXPECT_EQ(full.size(), 35u);
  EXPECT_EQ(full.compare(0, 14, "TIRPC\t2.01    "), 0);
  EXPECT_STREQ(rpc_version(v35, sizeof v35), "");

  char uts[6][65] = {};
  EXPECT_EQ(_uname(uts), 0);
  EXPECT_GT(std::strlen(uts[1]), 0u);
  slrpc_quit(ctx);
}

struct LogSink {
  std::vector<std::pair<int, std::string>> lines;
  static void Log(int level, const char *text, void *d) {
    static_cast<LogSink *>(d)->lines.emplace_back(level, text);
  }
};

TEST(RpcState, LoggingExpandsErrorText) {
  LogSink sink;
  RPCState *ctx = slrpc_init(nullptr, my_alloc, my_free, nullptr, nullptr, &sink, nullptr, nullptr,
                             nullptr, nullptr, nullptr);
  ASSERT_NE(ctx, nullptr);
  errno = 111;
  EXPECT_EQ(slrpc_syslog(ctx, 3, "connect %s: %m", "host"), 0);  // no callback yet
  EXPECT_TRUE(sink.lines.empty());
  slrpc_set_syslog(ctx, LogSink::Log);
  errno = 111;
  slrpc_syslog(ctx, 3, "connect %s: %m", "host");
  ASSERT_EQ(sink.lines.size(), 1u);
  EXPECT_EQ(sink.lines[0].first, 3);
  EXPECT_EQ(sink.lines[0].second, std::string("connect host: ") + std::strerror(111));
  slrpc_syslog(ctx, 3, "100%% %m%m");
  EXPECT_EQ(sink.lines[1].second.substr(0, 5), "100% ");
  std::string longText(400, 'x');
  slrpc_syslog(ctx, 3, "%s", longText.c_str());
  EXPECT_EQ(sink.lines[2].second, std::string(255, 'x'));
  slrpc_quit(ctx);
}

TEST(RpcState, StartupHelpers) {
  setenv("QZS_LISTEN_QUEUE_LENGTH", "-5", 1);
  QZRPCInit();
  EXPECT_EQ(listenQueueLength, 0);
  QZRPCInit();  // once per process
  EXPECT_EQ(my_alloc(0, nullptr), nullptr);
  my_free(nullptr, nullptr);
  SetRPCStatePtr(nullptr);
  EXPECT_EQ(InitializeRpcAndWinsockOverride(8), 0);
  RPCState *ctx = GetRPCStatePtr();
  ASSERT_TRUE(RpcStateIsReal(ctx));
  EXPECT_EQ(ctx->tli->slotCount, 8);
  EXPECT_EQ(InitializeRpcAndWinsock(), 0);  // keeps the thread's context
  EXPECT_EQ(GetRPCStatePtr(), ctx);
  slrpc_quit(ctx);
  SetRPCStatePtr(nullptr);
}

TEST(RpcState, ServedSet) {
  EXPECT_TRUE(SvcServedSetAdd(3));
  EXPECT_TRUE(SvcServedSetAdd(16383));
  EXPECT_FALSE(SvcServedSetAdd(16384));
  EXPECT_FALSE(SvcServedSetAdd(-1));
  EXPECT_TRUE(SvcServedSetHas(3));
  EXPECT_TRUE(SvcServedSetHas(16383));
  EXPECT_FALSE(SvcServedSetHas(4));
  SvcServedSetRemove(3);
  EXPECT_FALSE(SvcServedSetHas(3));
  SvcServedSetClear();
  EXPECT_FALSE(SvcServedSetHas(16383));
}

}  // namespace
