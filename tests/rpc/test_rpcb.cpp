/*
 * rpcbind and port-mapper client. The records' XDR routines are checked
 * against libtirpc's encodings; the client is checked against the rpcbind
 * daemon on loopback (started here when it is not running and this test may
 * start it, i.e. as root; stopped again afterwards) with rpcinfo as the
 * second opinion: GETPORT, DUMP, SET and UNSET, GETTIME, the address
 * conversions, remote calls, version negotiation and client creation
 * through rpcbind.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "clnt_test_util.h"
#include "rpcbind_env.h"
#include "rpc/rpcb.h"
#include "base/qz_alloc.h"

using qz::rpc::ClntDestroy;
using qz::rpc::RpcbCacheAdd;
using qz::rpc::slrpcb_findaddr;

namespace {

using namespace clnttest;
using rpctest::Bytes;

XdrBool ListProc(XdrStream *x, void *p) { return xdr_rpcblist_ptr(x, static_cast<RpcbList **>(p)); }
XdrBool PmapListProc(XdrStream *x, void *p) {
  return xdr_pmaplist_ptr(x, static_cast<PmapList **>(p));
}

/* ---- records ---- */

class RpcbXdrTest : public rpctest::ContextTest {};

TEST_F(RpcbXdrTest, ListDecodesAndFreesEveryElement) {
  Bytes wire = peer::RpcbListBytes({{100000, 4, "tcp", "0.0.0.0.0.111", "superuser"},
                                    {100000, 3, "udp", "0.0.0.0.0.111", "superuser"},
                                    {7, 1, "tcp", "127.0.0.1.8.1", ""}});
  RpcbList *head = nullptr;
  ASSERT_TRUE(Decode(wire, [&](XdrStream *x) { return xdr_rpcblist_ptr(x, &head); }));
  std::vector<std::string> seen;
  for (RpcbList *l = head; l != nullptr; l = l->rpcb_next) {
    seen.push_back(std::to_string(l->rpcb_map.r_prog) + "/" + std::to_string(l->rpcb_map.r_vers) +
                   "/" + l->rpcb_map.r_netid + "/" + l->rpcb_map.r_addr + "/" + l->rpcb_map.r_owner);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"100000/4/tcp/0.0.0.0.0.111/superuser",
                                            "100000/3/udp/0.0.0.0.0.111/superuser",
                                            "7/1/tcp/127.0.0.1.8.1/"}));
  // Our encoding is libtirpc's.
  EXPECT_EQ(Encode([&](XdrStream *x) { return xdr_rpcblist(x, &head); }), wire);
  EXPECT_TRUE(slxdr_free(ctx, ListProc, &head));
  EXPECT_EQ(head, nullptr);  // all three released (the sanitizer sees any leak)

  // A list cut short decodes partly and still frees cleanly.
  Bytes cut(wire.begin(), wire.end() - 8);
  EXPECT_FALSE(Decode(cut, [&](XdrStream *x) { return xdr_rpcblist_ptr(x, &head); }));
  EXPECT_TRUE(slxdr_free(ctx, ListProc, &head));
  EXPECT_EQ(head, nullptr);
}

TEST_F(RpcbXdrTest, PortMapperRecords) {
  Bytes wire = peer::PmapListBytes({{100000, 2, 6, 111}, {100000, 2, 17, 111}, {9, 9, 6, 65535}});
  PmapList *head = nullptr;
  ASSERT_TRUE(Decode(wire, [&](XdrStream *x) { return qz_xdr_pmaplist(x, &head); }));
  ASSERT_NE(head, nullptr);
  ASSERT_NE(head->pml_next, nullptr);
  EXPECT_EQ(head->pml_next->pml_map.pm_prot, 17u);
  EXPECT_EQ(Encode([&](XdrStream *x) { return xdr_pmaplist_ptr(x, &head); }), wire);
  EXPECT_TRUE(slxdr_free(ctx, PmapListProc, &head));
  EXPECT_EQ(head, nullptr);
  // One mapping, inline and through a stream without inline room.
  PmapMapping m = {1, 2, 17, 4};
  Bytes one = rpctest::Be32({1, 2, 17, 4});
  EXPECT_EQ(Encode([&](XdrStream *x) { return qz_xdr_pmap(x, &m); }), one);
  EXPECT_EQ(slxdr_sizeof(ctx, [](XdrStream *x, void *p) { return qz_xdr_pmap(x, static_cast<PmapMapping *>(p)); }, &m),
            16u);
}

TEST_F(RpcbXdrTest, RemoteCallArgsAndNetbuf) {
  int32_t arg = 0x01020304;
  RpcbRemoteCallArgs a = {100003, 3, 0, 0, &arg, clnttest::XdrInt};
  Bytes ours = Encode([&](XdrStream *x) { return xdr_rpcb_rmtcallargs(x, &a); });
  EXPECT_EQ(ours, peer::RmtcallArgsBytes(100003, 3, 0, rpctest::Be32({0x01020304})));
  EXPECT_EQ(a.arglen, 4u);

  unsigned char bytes[5] = {1, 2, 3, 4, 5};
  NetBuf nb = {16, 5, bytes};
  Bytes wire = peer::NetbufBytes(16, Bytes(bytes, bytes + 5));
  EXPECT_EQ(Encode([&](XdrStream *x) { return xdr_netbuf(x, &nb); }), wire);
  NetBuf back = {0, 0, nullptr};
  ASSERT_TRUE(Decode(wire, [&](XdrStream *x) { return xdr_netbuf(x, &back); }));
  EXPECT_EQ(back.maxlen, 16u);
  EXPECT_EQ(back.len, 5u);
  std::free(back.buf);
  // A length above the maximum length is refused.
  Bytes over = rpctest::Be32({4, 5, 0x01020304, 0x05000000});
  back = {0, 0, nullptr};
  EXPECT_FALSE(Decode(over, [&](XdrStream *x) { return xdr_netbuf(x, &back); }));
  std::free(back.buf);
}

TEST_F(RpcbXdrTest, AddressCacheKeepsSixNewestFirst) {
  sockaddr_in sin = Loopback(111);
  NetBuf nb = AddrOf(&sin);
  for (int i = 0; i < 8; ++i) {
    ASSERT_TRUE(RpcbCacheAdd(ctx, ("h" + std::to_string(i)).c_str(), "udp",
                             i % 2 ? nullptr : "127.0.0.1.0.111", &nb));
  }
  EXPECT_EQ(ctx->rpcbCacheCount, kRpcbCacheMax);
  RpcbCacheEntry *e = static_cast<RpcbCacheEntry *>(ctx->rpcbCacheHead);
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(e->host, "h7");
  int n = 0;
  for (; e->next != nullptr; e = e->next) ++n;
  EXPECT_EQ(n, 5);
  EXPECT_STREQ(e->host, "h2");
  // slrpc_quit (through slrpcb_cleanup) releases the rest.
}

TEST_F(RpcbXdrTest, ArgumentChecksNeedNoNetwork) {
  const NetConfig *tcp = slgetnetconfigent(ctx, "tcp");
  EXPECT_FALSE(slrpcb_set(ctx, 1, 1, tcp, nullptr));
  EXPECT_EQ(slrpc_createerr(ctx)->status, RPC_UNKNOWNADDR);
  sockaddr_in sin = Loopback(1);
  NetBuf nb = AddrOf(&sin);
  EXPECT_FALSE(slrpcb_set(ctx, 1, 1, nullptr, &nb));
  EXPECT_EQ(slrpc_createerr(ctx)->status, RPC_UNKNOWNPROTO);
  EXPECT_EQ(slrpcb_findaddr(ctx, 1, 1, nullptr, "127.0.0.1", nullptr), nullptr);
  EXPECT_EQ(slrpc_createerr(ctx)->status, RPC_UNKNOWNPROTO);
  EXPECT_EQ(slrpcb_taddr2uaddr(ctx, tcp, nullptr), nullptr);
  EXPECT_EQ(slrpc_createerr(ctx)->status, RPC_UNKNOWNADDR);
  EXPECT_EQ(slrpcb_uaddr2taddr(ctx, nullptr, "1.2.3.4.0.1"), nullptr);
  EXPECT_EQ(slrpc_createerr(ctx)->status, RPC_UNKNOWNPROTO);
  int64_t t = 0;
  EXPECT_TRUE(slrpcb_gettime(ctx, "", &t));
  EXPECT_LE(std::llabs(t - static_cast<int64_t>(std::time(nullptr))), 2);
  // A host that does not resolve is an unknown host, not a broadcast.
  EXPECT_EQ(slrpcb_findaddr(ctx, 1, 1, tcp, "no-such-host.invalid", nullptr), nullptr);
  EXPECT_EQ(slrpc_createerr(ctx)->status, RPC_UNKNOWNHOST);
}

TEST_F(RpcbXdrTest, GotEntryPicksTheMatchingTransport) {
  char tcpAddr[] = "127.0.0.1.8.1", udpAddr[] = "127.0.0.1.8.2", empty[] = "";
  char tcp[] = "tcp", udp[] = "udp", inet[] = "inet";
  RpcbEntryList third = {{udpAddr, udp, NC_TPI_CLTS, inet, udp}, nullptr};
  RpcbEntryList second = {{tcpAddr, tcp, NC_TPI_COTS, inet, tcp}, &third};
  RpcbEntryList first = {{empty, tcp, NC_TPI_COTS, inet, tcp}, &second};  // no address
  NetBuf *a = got_entry(ctx, &first, slgetnetconfigent(ctx, "tcp"));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(static_cast<unsigned char *>(a->buf)[3], 1);
  slnetdir_free(ctx, a, ND_ADDR);
  a = got_entry(ctx, &first, slgetnetconfigent(ctx, "udp"));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(static_cast<unsigned char *>(a->buf)[3], 2);
  slnetdir_free(ctx, a, ND_ADDR);
  EXPECT_EQ(got_entry(ctx, &second, slgetnetconfigent(ctx, "loopback")), nullptr);
}

/* ---- against the rpcbind daemon ---- */

using rpctest::RpcbindEnv;

class RpcbindTest : public ClientTest {
 protected:
  static void SetUpTestSuite() {
    ClientTest::SetUpTestSuite();
    RpcbindEnv::Start();
  }
  static void TearDownTestSuite() {
    RpcbindEnv::Stop();
    ClientTest::TearDownTestSuite();
  }
  void SetUp() override {
    ClientTest::SetUp();
    if (!RpcbindEnv::available) QZ_SKIP_PRIVILEGED(RpcbindEnv::why);
  }

  // Lines of `rpcinfo -p 127.0.0.1`: program, version, protocol, port.
  std::set<std::string> RpcinfoP() {
    std::set<std::string> lines;
    std::istringstream in(rpctest::Shell("rpcinfo -p 127.0.0.1", false));
    std::string line;
    std::getline(in, line);  // heading
    while (std::getline(in, line)) {
      std::istringstream f(line);
      std::string prog, vers, proto, port;
      if (f >> prog >> vers >> proto >> port) lines.insert(prog + " " + vers + " " + proto + " " + port);
    }
    return lines;
  }

  uint16_t FoundPort(uint32_t prog, uint32_t vers, const char *netid) {
    NetBuf *a = slrpcb_findaddr(ctx, prog, vers, slgetnetconfigent(ctx, netid), "127.0.0.1",
                                nullptr);
    if (a == nullptr) return 0;
    uint16_t port = static_cast<uint16_t>((static_cast<unsigned char *>(a->buf)[2] << 8) |
                                          static_cast<unsigned char *>(a->buf)[3]);
    slnetdir_free(ctx, a, ND_ADDR);
    return port;
  }
};

TEST_F(RpcbindTest, GetportAgreesWithRpcinfo) {
  std::set<std::string> lines = RpcinfoP();
  ASSERT_FALSE(lines.empty());
  int checked = 0;
  for (const std::string &line : lines) {
    std::istringstream f(line);
    uint32_t prog, vers;
    std::string proto;
    unsigned port;
    f >> prog >> vers >> proto >> port;
    if (proto != "tcp" && proto != "udp") continue;
    EXPECT_EQ(FoundPort(prog, vers, proto.c_str()), port) << line;
    if (++checked == 12) break;
  }
  EXPECT_GT(checked, 0);
  // A connection-oriented lookup keeps no client; a datagram one hands its
  // rpcbind client back.
  RpcClient *kept = reinterpret_cast<RpcClient *>(1);
  NetBuf *a = slrpcb_findaddr(ctx, 100000, 2, slgetnetconfigent(ctx, "tcp"), "127.0.0.1", &kept);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(kept, nullptr);
  slnetdir_free(ctx, a, ND_ADDR);
  a = slrpcb_findaddr(ctx, 100000, 2, slgetnetconfigent(ctx, "udp"), "127.0.0.1", &kept);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(kept, nullptr);
  ClntDestroy(kept);
  slnetdir_free(ctx, a, ND_ADDR);
  // A transport outside IPv4 skips the port mapper and asks rpcbind's
  // GETADDR directly.
  EXPECT_EQ(FoundPort(100000, 4, "loopback"), 111);
  // Not registered: GETPORT answers port 0.
  EXPECT_EQ(FoundPort(0x3FFFFFF1, 1, "tcp"), 0);
  EXPECT_EQ(slrpc_createerr(ctx)->status, RPC_PROGNOTREGISTERED);
}

TEST_F(RpcbindTest, DumpAgreesWithRpcinfo) {
  std::map<std::string, std::set<std::string>> theirs;  // "prog" -> netids
  std::istringstream in(rpctest::Shell("rpcinfo -s 127.0.0.1", false));
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::istringstream f(line);
    std::string prog, versions, netids;
    if (!(f >> prog >> versions >> netids)) continue;
    std::istringstream n(netids);
    std::string id;
    while (std::getline(n, id, ',')) theirs[prog].insert(id);
  }
  ASSERT_FALSE(theirs.empty());
  for (const char *netid : {"udp", "tcp"}) {
    RpcbList *head = slrpcb_getmaps(ctx, slgetnetconfigent(ctx, netid), "127.0.0.1");
    ASSERT_NE(head, nullptr) << netid;
    std::map<std::string, std::set<std::string>> ours;
    for (RpcbList *l = head; l != nullptr; l = l->rpcb_next) {
      ours[std::to_string(l->rpcb_map.r_prog)].insert(l->rpcb_map.r_netid);
    }
    EXPECT_EQ(ours, theirs) << netid;
    EXPECT_TRUE(slxdr_free(ctx, ListProc, &head));
  }
}

TEST_F(RpcbindTest, SetAndUnsetAreVisibleToRpcinfo) {
  const NetConfig *tcp = slgetnetconfigent(ctx, "tcp");
  const NetConfig *udp = slgetnetconfigent(ctx, "udp");
  sockaddr_in ts = Loopback(peer::TcpPort(ServerEnv::server));
  sockaddr_in us = Loopback(peer::UdpPort(ServerEnv::server));
  NetBuf tn = AddrOf(&ts), un = AddrOf(&us);
  for (uint32_t v = kLowVers; v <= kHighVers; ++v) {
    slrpcb_unset(ctx, kProg, v, nullptr);  // left over from an earlier run
    ASSERT_TRUE(slrpcb_set(ctx, kProg, v, tcp, &tn)) << v;
    ASSERT_TRUE(slrpcb_set(ctx, kProg, v, udp, &un)) << v;
  }
  std::set<std::string> lines = RpcinfoP();
  std::string prog = std::to_string(kProg);
  EXPECT_EQ(lines.count(prog + " 12 tcp " + std::to_string(peer::TcpPort(ServerEnv::server))), 1u);
  EXPECT_EQ(lines.count(prog + " 7 udp " + std::to_string(peer::UdpPort(ServerEnv::server))), 1u);

  // Through rpcbind: the address, version negotiation and client creation.
  EXPECT_EQ(FoundPort(kProg, 9, "tcp"), peer::TcpPort(ServerEnv::server));
  unsigned char small[8] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
  NetBuf sb = {sizeof small, 0, small};
  EXPECT_FALSE(slrpcb_getaddr(ctx, kProg, 9, tcp, &sb, "127.0.0.1"));
  EXPECT_EQ(slrpc_createerr(ctx)->status, RPC_FAILED);
  EXPECT_EQ(small[0], 0xAA);
  sockaddr_in got{};
  NetBuf gb = {sizeof got, 0, &got};
  ASSERT_TRUE(slrpcb_getaddr(ctx, kProg, 9, udp, &gb, "127.0.0.1"));
  EXPECT_EQ(ntohs(got.sin_port), peer::UdpPort(ServerEnv::server));

  uint32_t vers = 0;
  RpcClient *cl = slclnt_create_vers(ctx, "127.0.0.1", kProg, &vers, 7, 14, "tcp");
  if (cl == nullptr) {
    ADD_FAILURE() << slclnt_spcreateerror(ctx, "create_vers");
  } else {
    EXPECT_EQ(vers, 12u);
    EXPECT_EQ(Null(cl), RPC_SUCCESS);
    ClntDestroy(cl);
  }
  EXPECT_EQ(slclnt_create_vers(ctx, "127.0.0.1", kProg, &vers, 13, 14, "tcp"), nullptr);
  EXPECT_EQ(slrpc_createerr(ctx)->status, RPC_PROGVERSMISMATCH);
  cl = slclnt_create(ctx, "127.0.0.1", kProg, 12, "udp");
  ASSERT_NE(cl, nullptr) << slclnt_spcreateerror(ctx, "create");
  EXPECT_STREQ(cl->netid, "udp");
  EXPECT_EQ(Echo(cl, 1024), RPC_SUCCESS);
  ClntDestroy(cl);
  cl = slclnt_create(ctx, "localhost", kProg, 12, "netpath");
  ASSERT_NE(cl, nullptr) << slclnt_spcreateerror(ctx, "create");
  EXPECT_STREQ(cl->netid, "tcp");
  EXPECT_NE(rpc_nullproc(cl), nullptr);
  ClntDestroy(cl);

  // Remote call through rpcbind (forwarded only by a daemon started with
  // remote calls enabled, as this fixture starts it).
  if (RpcbindEnv::started > 0) {
    int32_t count = 0;
    sockaddr_in where{};
    NetBuf wb = {sizeof where, 0, &where};
    EXPECT_EQ(slrpcb_rmtcall(ctx, udp, "127.0.0.1", kProg, 12, peer::kProcCount, qz_xdr_void,
                             nullptr, XdrInt, &count, Tv(5, 0), &wb),
              RPC_SUCCESS);
    EXPECT_GT(count, 0);
    EXPECT_EQ(wb.len, 16u);
    EXPECT_EQ(ntohs(where.sin_port), peer::UdpPort(ServerEnv::server));
    unsigned char tiny[4];
    NetBuf tb = {sizeof tiny, 0, tiny};
    EXPECT_EQ(slrpcb_rmtcall(ctx, udp, "127.0.0.1", kProg, 12, peer::kProcNull, qz_xdr_void,
                             nullptr, qz_xdr_void, nullptr, Tv(5, 0), &tb),
              RPC_FAILED);
    EXPECT_EQ(tb.len, 0u);
  }
  for (uint32_t v = kLowVers; v <= kHighVers; ++v) {
    EXPECT_TRUE(slrpcb_unset(ctx, kProg, v, nullptr)) << v;
  }
  lines = RpcinfoP();
  for (const std::string &l : lines) EXPECT_NE(l.rfind(prog + " ", 0), 0u) << l;
  EXPECT_EQ(FoundPort(kProg, 9, "tcp"), 0);
  EXPECT_EQ(slrpc_createerr(ctx)->status, RPC_PROGNOTREGISTERED);
}

TEST_F(RpcbindTest, TimeAndAddressConversions) {
  int64_t t = 0;
  ASSERT_TRUE(slrpcb_gettime(ctx, "127.0.0.1", &t));
  EXPECT_LE(std::llabs(t - static_cast<int64_t>(std::time(nullptr))), 5);

  const NetConfig *udp = slgetnetconfigent(ctx, "udp");
  sockaddr_in sin = Loopback(1025);
  NetBuf nb = AddrOf(&sin);
  char *u = slrpcb_taddr2uaddr(ctx, udp, &nb);
  ASSERT_NE(u, nullptr);
  EXPECT_STREQ(u, "127.0.0.1.4.1");
  NetBuf *back = slrpcb_uaddr2taddr(ctx, udp, u);
  ASSERT_NE(back, nullptr);
  ASSERT_GE(back->len, 8u);
  EXPECT_EQ(std::memcmp(static_cast<char *>(back->buf) + 2, reinterpret_cast<char *>(&sin) + 2, 6), 0);
  slnetdir_free(ctx, back, ND_ADDR);
  std::free(u);
}

/* ---- without the daemon ---- */

class NoRpcbindTest : public rpctest::ContextTest {};

TEST_F(NoRpcbindTest, TcpCreationFailsAtOnceWhenThePortMapperPortIsRefused) {
  if (!RpcbindEnv::HoldWithoutDaemon()) GTEST_SKIP() << "the rpcbind lock was kept too long";
  if (rpctest::RpcbindAnswers()) {
    RpcbindEnv::ReleaseHold();
    GTEST_SKIP() << "rpcbind runs outside the tests";
  }
  // The port-mapper lookup goes over UDP; the refused port ends it with a
  // receive error instead of a time-out after the whole lookup time.
  EXPECT_EQ(slclnt_create(ctx, "127.0.0.1", kProg, kHighVers, "tcp"), nullptr);
  EXPECT_EQ(slrpc_createerr(ctx)->status, RPC_PMAPFAILURE);
  EXPECT_EQ(slrpc_createerr(ctx)->error.status, RPC_CANTRECV);
  EXPECT_EQ(slrpc_createerr(ctx)->error.u.sys.sysErrno, ECONNREFUSED);
  RpcbindEnv::ReleaseHold();
}

}  // namespace
