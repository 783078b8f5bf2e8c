/*
 * Port-mapper client, socket-style creators and reserved ports: the remote
 * call codecs against libtirpc's encoding, reserved-port binding (as root),
 * the socket-style server creators on reserved ports, and, with the rpcbind
 * daemon (started here when running as root and it is not running), the
 * port-mapper calls, generic server creation visible to rpcinfo, the
 * simplified registration and the one-shot call with its client cache.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "peer_tirpc.h"
#include "rpc/pmap.h"
#include "rpc_test_util.h"
#include "rpcbind_env.h"
#include "svc_peer_tirpc.h"
#include "svc_test_util.h"

using qz::rpc::ClntCall;
using qz::rpc::ClntDestroy;

namespace {

using namespace svctest;
using rpctest::ContextTest;
using rpctest::RpcbindEnv;
using rpctest::Shell;

/* ---- codecs ---- */

XdrBool Opaque8(XdrStream *x, void *p) { return qz_xdr_opaque(x, static_cast<char *>(p), 8); }

using PmapCodecTest = ContextTest;

TEST_F(PmapCodecTest, RemoteCallArgumentsMatchLibtirpc) {
  unsigned char args[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  RmtCallArgs a = {0x20000001, 3, 7, 0, args, Opaque8};
  Bytes ours = Encode([&](XdrStream *x) { return xdr_rmtcallargs(x, &a); });
  EXPECT_EQ(ours, peer::RmtcallArgsBytes(0x20000001, 3, 7, Bytes(args, args + 8)));
  EXPECT_EQ(a.arglen, 8u);
  // Without room for the inline header the fields go one by one.
  Bytes small = Encode([&](XdrStream *x) { return xdr_rmtcallargs(x, &a); }, 8);
  EXPECT_EQ(small, (Bytes{0xDE, 0xAD}));
}

TEST_F(PmapCodecTest, RemoteCallResultsDecode) {
  Bytes in = rpctest::Be32({2049, 8});
  Bytes tail = {9, 8, 7, 6, 5, 4, 3, 2};
  in.insert(in.end(), tail.begin(), tail.end());
  uint32_t port = 0;
  unsigned char res[8] = {};
  RmtCallRes r = {&port, 0, res, Opaque8};
  EXPECT_TRUE(Decode(in, [&](XdrStream *x) { return xdr_rmtcallres(x, &r); }));
  EXPECT_EQ(port, 2049u);
  EXPECT_EQ(r.resultslen, 8u);
  EXPECT_EQ(Bytes(res, res + 8), tail);
}

/* ---- reserved ports ---- */

class ResvPortTest : public ContextTest {
 protected:
  void SetUp() override {
    ContextTest::SetUp();
    if (::geteuid() != 0) QZ_SKIP_PRIVILEGED("binding reserved ports needs root");
    slrpc_set_user(ctx, 0, 0, 0, 0, nullptr);
  }
};

TEST_F(ResvPortTest, BindsFromTheProcessStartAndWraps) {
  int fd = slt_open(ctx, "@udp", 2, nullptr);
  ASSERT_GE(fd, 0);
  uint16_t port = 0;
  ASSERT_EQ(qz_bindresvport(ctx, fd, nullptr, &port, 0), 0);
  uint16_t p = ntohs(port);
  EXPECT_GE(p, 600);
  EXPECT_LE(p, 1023);
  // Process id 0 starts at 600; each attempt advances the next port (other
  // programs may hold the first ports, so the walk may have gone further).
  EXPECT_EQ(ctx->nextResvPort, p == 1023 ? 600 : p + 1);
  // A bound endpoint cannot be bound again.
  errno = 0;
  EXPECT_EQ(qz_bindresvport(ctx, fd, nullptr, &port, 0), -1);
  EXPECT_EQ(errno, EISCONN);
  slt_close(ctx, fd);
  // After 1023 the walk wraps to 600: a walk that starts at 1023 binds
  // 1023 and goes on at 600, or (when another program holds 1023 at that
  // moment) binds a port from 600 on.
  ctx->nextResvPort = 1023;
  fd = slt_open(ctx, "@tcp", 2, nullptr);
  ASSERT_GE(fd, 0);
  sockaddr_in sin = Loopback(0);
  ASSERT_EQ(qz_bindresvport(ctx, fd, &sin, &port, 0), 0);
  uint16_t q = ntohs(port);
  if (q == 1023) {
    EXPECT_EQ(ctx->nextResvPort, 600);
  } else {
    EXPECT_GE(q, 600);
    EXPECT_LT(q, 1023);
    EXPECT_EQ(ctx->nextResvPort, q + 1);
  }
  slt_close(ctx, fd);
}

TEST_F(ResvPortTest, RefusedWithoutRootOrForAnotherFamily) {
  int fd = slt_open(ctx, "@udp", 2, nullptr);
  ASSERT_GE(fd, 0);
  sockaddr_in sin = Loopback(0);
  sin.sin_family = AF_INET6;
  errno = 0;
  EXPECT_EQ(qz_bindresvport(ctx, fd, &sin, nullptr, 0), -1);
  EXPECT_EQ(errno, EPFNOSUPPORT);
  slrpc_set_user(ctx, 0, 1000, 1000, 0, nullptr);
  errno = 0;
  EXPECT_EQ(qz_bindresvport(ctx, fd, nullptr, nullptr, 0), -1);
  EXPECT_EQ(errno, EACCES);
  slt_close(ctx, fd);
  errno = 0;
  slrpc_set_user(ctx, 0, 0, 0, 0, nullptr);
  EXPECT_EQ(qz_bindresvport(ctx, fd, nullptr, nullptr, 0), -1);
  EXPECT_EQ(errno, EBADF);
}

TEST_F(ResvPortTest, SocketStyleServersListenOnReservedPorts) {
  sockaddr_in mine;
  if (get_myaddress(&mine) != 0 || mine.sin_addr.s_addr != htonl(INADDR_LOOPBACK)) {
    GTEST_SKIP() << "the host name does not resolve to 127.0.0.1";
  }
  ServerTransport *tcp = slsvctcp_create(ctx, -1, 0, 0);
  ServerTransport *udp = slsvcudp_create(ctx, -1);
  ASSERT_NE(tcp, nullptr);
  ASSERT_NE(udp, nullptr);
  for (ServerTransport *x : {tcp, udp}) {
    EXPECT_GE(x->port, 600);
    EXPECT_LE(x->port, 1023);
    EXPECT_TRUE(qz_svc_register(x, kProg, kLow, Dispatch, 0));
  }
  std::atomic<bool> stop{false};
  std::thread loop([&] { ServeUntil(ctx, stop); });
  void *c1 = svcpeer::Client(true, tcp->port, kProg, kLow);
  void *c2 = svcpeer::Client(false, udp->port, kProg, kLow);
  EXPECT_TRUE(c1 != nullptr && svcpeer::Call(c1, kProcNull) == svcpeer::kSuccess);
  EXPECT_TRUE(c2 != nullptr && svcpeer::Call(c2, kProcNull) == svcpeer::kSuccess);
  svcpeer::Destroy(c1);
  svcpeer::Destroy(c2);
  stop = true;
  loop.join();
}

/* ---- with the rpcbind daemon ---- */

// Registered with the port mapper (and kPmProg + 2).
const uint32_t kPmProg = rpctest::ProcessProgram(0x20400000u, 4);

class PmapRpcbindTest : public ContextTest {
 protected:
  static void SetUpTestSuite() { RpcbindEnv::Start(); }
  static void TearDownTestSuite() { RpcbindEnv::Stop(); }
  void SetUp() override {
    ContextTest::SetUp();
    if (!RpcbindEnv::available) QZ_SKIP_PRIVILEGED(RpcbindEnv::why);
  }
  bool Listed(const std::string &line) {
    return Shell("rpcinfo -p 127.0.0.1").find(line) != std::string::npos;
  }
};

TEST_F(PmapRpcbindTest, SetGetportDumpAndUnset) {
  EXPECT_FALSE(slpmap_set(ctx, kPmProg, 1, 1, 2049));  // neither TCP nor UDP
  slpmap_unset(ctx, kPmProg, 1);
  ASSERT_TRUE(slpmap_set(ctx, kPmProg, 1, 6, 2049));
  std::string prog = std::to_string(kPmProg);
  EXPECT_TRUE(Listed(prog + "    1   tcp   2049"));
  sockaddr_in sin = Loopback(5555);
  EXPECT_EQ(slpmap_getport(ctx, &sin, kPmProg, 1, 6), 2049);
  EXPECT_EQ(sin.sin_port, 0);
  PmapList *maps = slpmap_getmaps(ctx, &sin);
  EXPECT_EQ(sin.sin_port, 0);
  bool found = false;
  for (PmapList *m = maps; m != nullptr; m = m->pml_next) {
    found = found || (m->pml_map.pm_prog == kPmProg && m->pml_map.pm_port == 2049);
  }
  EXPECT_TRUE(found);
  slxdr_free(ctx, reinterpret_cast<XdrProc>(xdr_pmaplist_ptr), &maps);
  EXPECT_TRUE(slpmap_unset(ctx, kPmProg, 1));
  EXPECT_FALSE(Listed(prog + "    1   tcp   2049"));
  // Unknown program: port 0 and the create error says so.
  EXPECT_EQ(slpmap_getport(ctx, &sin, kPmProg, 1, 6), 0);
  EXPECT_EQ(slrpc_createerr(ctx)->status, RPC_PROGNOTREGISTERED);
  int fd = -1;
  EXPECT_EQ(slclnttcp_create(ctx, &sin, kPmProg, 1, &fd, 0, 0), nullptr);
  EXPECT_EQ(slrpc_createerr(ctx)->status, RPC_PROGNOTREGISTERED);
  EXPECT_EQ(fd, -1);
}

TEST_F(PmapRpcbindTest, SocketStyleClientFindsThePortThroughThePortMapper) {
  Server server;
  ASSERT_TRUE(server.Start());
  slpmap_unset(ctx, kProg, kLow);
  ASSERT_TRUE(slpmap_set(ctx, kProg, kLow, 6, server.TcpPort()));
  ASSERT_TRUE(slpmap_set(ctx, kProg, kLow, 17, server.UdpPort()));
  sockaddr_in sin = Loopback(0);
  int fd = -1;
  RpcClient *cl = slclnttcp_create(ctx, &sin, kProg, kLow, &fd, 0, 0);
  ASSERT_NE(cl, nullptr);
  EXPECT_EQ(ntohs(sin.sin_port), server.TcpPort());
  EXPECT_GE(fd, 0);
  EXPECT_EQ(ClntCall(cl, kProcNull, qz_xdr_void, nullptr, qz_xdr_void, nullptr, RpcTimeval{5, 0}),
            RPC_SUCCESS);
  ClntDestroy(cl);
  sockaddr_in usin = Loopback(0);
  int ufd = -1;
  RpcClient *ucl = slclntudp_create(ctx, &usin, kProg, kLow, RpcTimeval{1, 0}, &ufd);
  ASSERT_NE(ucl, nullptr);
  EXPECT_EQ(ntohs(usin.sin_port), server.UdpPort());
  EXPECT_EQ(ClntCall(ucl, kProcNull, qz_xdr_void, nullptr, qz_xdr_void, nullptr, RpcTimeval{5, 0}),
            RPC_SUCCESS);
  ClntDestroy(ucl);
  slpmap_unset(ctx, kProg, kLow);
  server.Stop();
}

TEST_F(PmapRpcbindTest, GenericCreatorRegistersWithRpcbind) {
  const uint32_t prog = kPmProg + 2;
  ASSERT_EQ(slsvc_create(ctx, Dispatch, prog, 1, "tcp"), 1);
  ASSERT_EQ(slsvc_create(ctx, Dispatch, prog, 2, "tcp"), 1);  // reuses the transport
  ASSERT_EQ(slsvc_create(ctx, Dispatch, prog, 1, "udp"), 1);
  EXPECT_EQ(slsvc_create(ctx, Dispatch, prog, 1, "nonsense"), 0);
  std::atomic<bool> stop{false};
  std::thread loop([&] { ServeUntil(ctx, stop); });
  std::string p = std::to_string(prog);
  std::string listing = Shell("rpcinfo -p 127.0.0.1");
  EXPECT_NE(listing.find(p + "    1   tcp"), std::string::npos) << listing;
  EXPECT_NE(listing.find(p + "    2   tcp"), std::string::npos) << listing;
  EXPECT_NE(listing.find(p + "    1   udp"), std::string::npos) << listing;
  std::string t = Shell("rpcinfo -t 127.0.0.1 " + p + " 2");
  EXPECT_NE(t.find("ready and waiting"), std::string::npos) << t;
  std::string u = Shell("rpcinfo -u 127.0.0.1 " + p + " 1");
  EXPECT_NE(u.find("ready and waiting"), std::string::npos) << u;
  std::string bad = Shell("rpcinfo -t 127.0.0.1 " + p + " 7");
  EXPECT_NE(bad.find("low version = 1"), std::string::npos) << bad;
  EXPECT_NE(bad.find("high version = 2"), std::string::npos) << bad;
  stop = true;
  loop.join();
  slsvc_unreg(ctx, prog, 1);
  slsvc_unreg(ctx, prog, 2);
  EXPECT_EQ(Shell("rpcinfo -p 127.0.0.1").find(p), std::string::npos);
}

char *Twice(char *arg) {
  static thread_local int32_t result;
  result = *reinterpret_cast<int32_t *>(arg) * 2;
  return reinterpret_cast<char *>(&result);
}

TEST_F(PmapRpcbindTest, SimpleRegistrationAndTheOneShotCall) {
  const uint32_t prog = kPmProg + 3;
  EXPECT_EQ(slrpc_reg(ctx, prog, 1, 0, Twice, reinterpret_cast<XdrProc>(qz_xdr_int),
                      reinterpret_cast<XdrProc>(qz_xdr_int), "udp"),
            -1);
  ASSERT_EQ(slregisterrpc(ctx, prog, 1, 5, Twice, reinterpret_cast<XdrProc>(qz_xdr_int),
                          reinterpret_cast<XdrProc>(qz_xdr_int)),
            0);
  std::atomic<bool> stop{false};
  std::thread loop([&] { ServeUntil(ctx, stop); });
  RPCState *cctx = slrpc_init_override(nullptr, 64, my_alloc, my_free, nullptr, nullptr, nullptr,
                                       nullptr, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(cctx, nullptr);
  int32_t in = 21, out = 0;
  EXPECT_EQ(slcallrpc(cctx, "127.0.0.1", prog, 1, 5, reinterpret_cast<XdrProc>(qz_xdr_int), &in,
                      reinterpret_cast<XdrProc>(qz_xdr_int), &out),
            RPC_SUCCESS);
  EXPECT_EQ(out, 42);
  RpcCallCache *cache = static_cast<RpcCallCache *>(cctx->callCache);
  ASSERT_NE(cache, nullptr);
  RpcClient *first = cache->client;
  EXPECT_TRUE(cache->valid);
  in = 50;
  EXPECT_EQ(slcallrpc(cctx, "127.0.0.1", prog, 1, 5, reinterpret_cast<XdrProc>(qz_xdr_int), &in,
                      reinterpret_cast<XdrProc>(qz_xdr_int), &out),
            RPC_SUCCESS);
  EXPECT_EQ(out, 100);
  EXPECT_EQ(cache->client, first);  // the same client served both
  // Procedure 0 answers through the dispatcher itself; an unregistered
  // procedure gets no answer and the failed call invalidates the cache.
  EXPECT_EQ(slcallrpc(cctx, "127.0.0.1", prog, 1, 0, qz_xdr_void, nullptr, qz_xdr_void, nullptr),
            RPC_SUCCESS);
  // A call that fails leaves the cache invalid; the next call makes a new
  // client and the cache is valid again.
  EXPECT_NE(slcallrpc(cctx, "127.0.0.1", prog, 2, 5, reinterpret_cast<XdrProc>(qz_xdr_int), &in,
                      reinterpret_cast<XdrProc>(qz_xdr_int), &out),
            RPC_SUCCESS);
  EXPECT_FALSE(cache->valid);
  in = 4;
  EXPECT_EQ(slcallrpc(cctx, "127.0.0.1", prog, 1, 5, reinterpret_cast<XdrProc>(qz_xdr_int), &in,
                      reinterpret_cast<XdrProc>(qz_xdr_int), &out),
            RPC_SUCCESS);
  EXPECT_EQ(out, 8);
  EXPECT_TRUE(cache->valid);
  stop = true;
  loop.join();
  slrpc_quit(cctx);  // destroys the cached client
  slsvc_unreg(ctx, prog, 1);
}

}  // namespace
