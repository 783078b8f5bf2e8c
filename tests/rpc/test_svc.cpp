/*
 * Server side of the RPC runtime: libtirpc clients and rpcinfo against our
 * server (TCP and UDP, multi-fragment arguments, every standard error
 * reply), the registry, version-quiet transports, the datagram transport
 * with its duplicate-reply cache, rpc_control, and connections that
 * misbehave (silent, stalled in a call header, gone before their reply).
 */
#include <gtest/gtest.h>

#include <netinet/tcp.h>

#include <cstdio>
#include <string>
#include <thread>

#include "svc_peer_tirpc.h"
#include "base/qz_alloc.h"
#include "rpc_test_util.h"
#include "svc_test_util.h"

using qz::rpc::SvcXprtOf;

namespace {

using namespace svctest;

class SvcTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.Start()); }
  void TearDown() override { server.Stop(); }
  Server server;
};

Bytes Pattern(size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>(i * 13 + 5);
  return b;
}

using rpctest::Shell;

/* ---- interoperation ---- */

TEST_F(SvcTest, TirpcClientsGetEveryStandardReply) {
  struct Case {
    uint32_t prog, vers, proc;
    int status;
  };
  const Case cases[] = {
      {kProg, kHigh, kProcNull, svcpeer::kSuccess},
      {kProg, kLow, kProcSysErr, svcpeer::kSystemError},
      {kProg, kLow, kProcGarbage, svcpeer::kCantDecodeArgs},
      {kProg, kLow, kProcAuth, svcpeer::kAuthError},
      {kProg, kLow, 77, svcpeer::kProcUnavail},
      {kProg, kHigh + 4, kProcNull, svcpeer::kProgVersMismatch},
      {kProg + 1, kLow, kProcNull, svcpeer::kProgUnavail},
  };
  for (bool tcp : {true, false}) {
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(tcp ? "tcp" : "udp") + " proc " + std::to_string(c.proc) +
                   " vers " + std::to_string(c.vers));
      void *cl = svcpeer::Client(tcp, tcp ? server.TcpPort() : server.UdpPort(), c.prog, c.vers);
      ASSERT_NE(cl, nullptr);
      EXPECT_EQ(svcpeer::Call(cl, c.proc), c.status);
      if (c.status == svcpeer::kProgVersMismatch) {
        uint32_t low = 0, high = 0;
        svcpeer::LastVersions(cl, &low, &high);
        EXPECT_EQ(low, kLow);
        EXPECT_EQ(high, kHigh);
      }
      svcpeer::Destroy(cl);
    }
  }
}

TEST_F(SvcTest, MultiFragmentArgumentsAndLargeRepliesOverTcp) {
  // A 600-byte send buffer cuts each record into many fragments.
  void *cl = svcpeer::Client(true, server.TcpPort(), kProg, kLow, 600, 600);
  ASSERT_NE(cl, nullptr);
  for (size_t n : {size_t{0}, size_t{1}, size_t{597}, size_t{5000}, size_t{300000}}) {
    Bytes in = Pattern(n), out;
    ASSERT_EQ(svcpeer::Echo(cl, in, &out), svcpeer::kSuccess) << n;
    EXPECT_EQ(out, in) << n;
  }
  svcpeer::Destroy(cl);
}

// A long reply of a transport made with the default sizes leaves in
// fragments of 65,532 bytes (a 64 KiB send buffer less its header), as other
// ONC RPC servers send them; only the last is shorter.
TEST_F(SvcTest, LongRepliesLeaveInFragmentsOf64KiB) {
  int fd = TcpConnect(server.TcpPort());
  ASSERT_GE(fd, 0);
  const uint32_t n = 200000;
  Bytes args;
  Put32(&args, n);
  Bytes data = Pattern(n);
  args.insert(args.end(), data.begin(), data.end());
  ASSERT_TRUE(SendAll(fd, Record(CallMsg(77, kProg, kLow, kProcEcho, args))));
  std::vector<uint32_t> lengths;
  bool last = false;
  uint64_t total = 0;
  while (!last && lengths.size() < 64) {
    unsigned char h[4];
    ASSERT_TRUE(RecvExact(fd, h, 4));
    uint32_t mark = (uint32_t{h[0]} << 24) | (uint32_t{h[1]} << 16) | (uint32_t{h[2]} << 8) | h[3];
    last = (mark & 0x80000000u) != 0;
    lengths.push_back(mark & 0x7FFFFFFFu);
    Bytes body(lengths.back());
    ASSERT_TRUE(RecvExact(fd, body.data(), body.size()));
    total += body.size();
  }
  ::close(fd);
  ASSERT_TRUE(last);
  EXPECT_EQ(total, 24u + 4u + n);  // reply header, length, the bytes
  ASSERT_EQ(lengths.size(), 4u);
  for (size_t i = 0; i + 1 < lengths.size(); ++i) EXPECT_EQ(lengths[i], 65532u) << i;
}

TEST_F(SvcTest, EchoOverUdpUpToTheDatagramSize) {
  void *cl = svcpeer::Client(false, server.UdpPort(), kProg, kHigh);
  ASSERT_NE(cl, nullptr);
  Bytes in = Pattern(4000), out;
  ASSERT_EQ(svcpeer::Echo(cl, in, &out), svcpeer::kSuccess);
  EXPECT_EQ(out, in);
  svcpeer::Destroy(cl);
}

/* rpcinfo's -n form asks rpcbind first; -a names the server's address
 * directly, so these run without the daemon (the rpcbind tests use -t/-u). */
std::string Rpcinfo(const char *netid, uint16_t port, const std::string &args) {
  return Shell("rpcinfo -a 127.0.0.1." + std::to_string(port >> 8) + "." +
               std::to_string(port & 0xFF) + " -T " + netid + " " + args);
}

TEST_F(SvcTest, RpcinfoReachesTheNullProcedure) {
  if (::access("/usr/sbin/rpcinfo", X_OK) != 0 && ::access("/usr/bin/rpcinfo", X_OK) != 0) {
    QZ_SKIP_PRIVILEGED("rpcinfo is not installed");
  }
  std::string prog = std::to_string(kProg);
  std::string t = Rpcinfo("tcp", server.TcpPort(), prog + " " + std::to_string(kHigh));
  EXPECT_NE(t.find("ready and waiting"), std::string::npos) << t;
  std::string u = Rpcinfo("udp", server.UdpPort(), prog + " " + std::to_string(kLow));
  EXPECT_NE(u.find("ready and waiting"), std::string::npos) << u;
  // Without a version rpcinfo asks for every version the mismatch names.
  std::string all = Rpcinfo("tcp", server.TcpPort(), prog);
  for (uint32_t v = kLow; v <= kHigh; ++v) {
    EXPECT_NE(all.find("version " + std::to_string(v) + " ready"), std::string::npos) << all;
  }
  std::string bad = Rpcinfo("udp", server.UdpPort(), prog + " 9");
  EXPECT_NE(bad.find("low version = " + std::to_string(kLow)), std::string::npos) << bad;
  EXPECT_NE(bad.find("high version = " + std::to_string(kHigh)), std::string::npos) << bad;
}

TEST_F(SvcTest, PipelinedRecordsOnOneConnectionAreAllAnswered) {
  int fd = TcpConnect(server.TcpPort());
  ASSERT_GE(fd, 0);
  Bytes burst;
  for (uint32_t i = 0; i < 20; ++i) {
    Bytes r = Record(CallMsg(100 + i, kProg, kLow, kProcNull));
    burst.insert(burst.end(), r.begin(), r.end());
  }
  ASSERT_TRUE(SendAll(fd, burst));
  for (uint32_t i = 0; i < 20; ++i) {
    Bytes rep = RecvRecord(fd);
    ASSERT_GE(rep.size(), 24u) << i;
    EXPECT_EQ(Get32(rep, 0), 100 + i);
    EXPECT_EQ(Get32(rep, 4), 1u);   // REPLY
    EXPECT_EQ(Get32(rep, 20), 0u);  // SUCCESS
  }
  ::close(fd);
}

// A reply larger than one send must not wait for the client's delayed
// acknowledgement: accepted connections send without delay.
TEST_F(SvcTest, AcceptedConnectionsSendWithoutDelay) {
  int fd = TcpConnect(server.TcpPort());
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(SendAll(fd, Record(CallMsg(1, kProg, kLow, kProcNull))));
  ASSERT_GE(RecvRecord(fd).size(), 24u);  // accepted and served
  int conns = 0;
  for (int d = 0; d < 64; ++d) {
    ServerTransport *x = SvcXprtOf(server.ctx, d);
    // Connections only: the listener's port field is all ones.
    if (x == nullptr || x->port != 0 || x->netid == nullptr || std::string(x->netid) != "tcp") {
      continue;
    }
    int on = 0;
    socklen_t len = sizeof on;
    ASSERT_EQ(::getsockopt(slt_getsock(server.ctx, d), IPPROTO_TCP, TCP_NODELAY, &on, &len), 0);
    EXPECT_NE(on, 0);
    ++conns;
  }
  EXPECT_EQ(conns, 1);
  ::close(fd);
}

/* ---- registry ---- */

void OtherDispatch(ServiceRequest *, ServerTransport *x) { qz_svcerr_systemerr(x); }

TEST(SvcRegistry, ReassignFailsAndTheFirstRoutineStays) {
  Server s;
  ASSERT_TRUE(s.Make());
  EXPECT_FALSE(qz_svc_reg(s.tcp, kProg, kLow, OtherDispatch, nullptr));
  EXPECT_TRUE(qz_svc_reg(s.tcp, kProg, kLow, Dispatch, nullptr));
  EXPECT_FALSE(qz_svc_register(s.udp, kProg, kHigh, OtherDispatch, 0));
  EXPECT_TRUE(qz_svc_register(s.udp, kProg, kHigh, Dispatch, 0));
  // The net id came from the endpoint: tcp and udp entries are apart.
  ASSERT_NE(s.tcp->netid, nullptr);
  EXPECT_STREQ(s.tcp->netid, "tcp");
  EXPECT_TRUE(qz_svc_reg(s.tcp, kProg + 1, 1, OtherDispatch, nullptr));
  // The first registration stays in force.
  EXPECT_FALSE(qz_svc_reg(s.tcp, kProg + 1, 1, Dispatch, nullptr));
  s.Run();
  void *cl = svcpeer::Client(true, s.TcpPort(), kProg + 1, 1);
  ASSERT_NE(cl, nullptr);
  EXPECT_EQ(svcpeer::Call(cl, kProcNull), svcpeer::kSystemError);
  svcpeer::Destroy(cl);
  s.Stop();
}

TEST(SvcRegistry, VersionQuietTransportSendsNoMismatch) {
  Server s;
  ASSERT_TRUE(s.Make());
  svc_versquiet(s.udp);
  s.Run();
  int fd = UdpSocket();
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(SendTo(fd, s.UdpPort(), CallMsg(1, kProg, kHigh + 1, kProcNull)));
  EXPECT_TRUE(RecvDatagram(fd, 300).empty());
  // Other errors still answer.
  ASSERT_TRUE(SendTo(fd, s.UdpPort(), CallMsg(2, kProg + 9, 1, kProcNull)));
  Bytes rep = RecvDatagram(fd, kWaitMs);
  ASSERT_GE(rep.size(), 24u);
  EXPECT_EQ(Get32(rep, 20), 1u);  // PROG_UNAVAIL
  ::close(fd);
}

/* ---- datagrams and the duplicate-reply cache ---- */

TEST(SvcDatagram, ShortAndTruncatedDatagramsAreDropped) {
  Server server;
  server.udpSize = 1000;
  ASSERT_TRUE(server.Start());
  int fd = UdpSocket();
  ASSERT_GE(fd, 0);
  Bytes full = CallMsg(7, kProg, kLow, kProcNull);
  ASSERT_TRUE(SendTo(fd, server.UdpPort(), Bytes(full.begin(), full.begin() + 15)));
  // A datagram beyond the I/O size would be decoded from a cut copy.
  Bytes big = CallMsg(8, kProg, kLow, kProcEcho);
  Put32(&big, 1000);
  big.resize(big.size() + 1000, 0x41);
  ASSERT_TRUE(SendTo(fd, server.UdpPort(), big));
  // Garbage in the header: dropped too.
  ASSERT_TRUE(SendTo(fd, server.UdpPort(), Bytes(40, 0xFF)));
  ASSERT_TRUE(SendTo(fd, server.UdpPort(), CallMsg(9, kProg, kLow, kProcNull)));
  Bytes rep = RecvDatagram(fd, kWaitMs);
  ASSERT_GE(rep.size(), 24u);
  EXPECT_EQ(Get32(rep, 0), 9u);  // the first answer is the good call's
  EXPECT_TRUE(RecvDatagram(fd, 200).empty());
  ::close(fd);
}

TEST_F(SvcTest, OversizedCountInADatagramIsGarbage) {
  int fd = UdpSocket();
  ASSERT_GE(fd, 0);
  Bytes m = CallMsg(11, kProg, kLow, kProcEcho);
  Put32(&m, 0x7FFFFFF0u);  // far more bytes than the datagram has
  Put32(&m, 0);
  ASSERT_TRUE(SendTo(fd, server.UdpPort(), m));
  Bytes rep = RecvDatagram(fd, kWaitMs);
  ASSERT_GE(rep.size(), 24u);
  EXPECT_EQ(Get32(rep, 20), 4u);  // GARBAGE_ARGS
  ::close(fd);
}

class SvcCacheTest : public ::testing::Test {
 protected:
  void StartWithCache(uint32_t size) {
    ASSERT_TRUE(server.Make());
    ASSERT_TRUE(svc_dg_enablecache(server.udp, size));
    EXPECT_FALSE(svc_dg_enablecache(server.udp, size));
    EXPECT_TRUE(server.log.Has("cache already enabled"));
    server.Run();
    fd = UdpSocket();
    ASSERT_GE(fd, 0);
  }
  void TearDown() override {
    if (fd >= 0) ::close(fd);
    server.Stop();
  }
  Bytes Ask(uint32_t xid) {
    if (!SendTo(fd, server.UdpPort(), CallMsg(xid, kProg, kLow, kProcCount))) return {};
    return RecvDatagram(fd, kWaitMs);
  }
  Server server;
  int fd = -1;
};

TEST_F(SvcCacheTest, RepeatedDatagramIsAnsweredFromTheCache) {
  StartWithCache(4);
  int before = gDispatches;
  Bytes first = Ask(500);
  Bytes again = Ask(500);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(again, first);
  EXPECT_EQ(gDispatches - before, 1);
  // Another transaction id, or another procedure, is a new request.
  Bytes other = Ask(501);
  ASSERT_FALSE(other.empty());
  EXPECT_NE(Get32(other, 24), Get32(first, 24));
  ASSERT_TRUE(SendTo(fd, server.UdpPort(), CallMsg(500, kProg, kLow, kProcNull)));
  EXPECT_FALSE(RecvDatagram(fd, kWaitMs).empty());
  EXPECT_EQ(gDispatches - before, 3);
}

TEST_F(SvcCacheTest, OldestReplyIsEvictedFirst) {
  StartWithCache(2);
  int before = gDispatches;
  Bytes a = Ask(1), b = Ask(2), c = Ask(3);  // c evicts a
  ASSERT_FALSE(c.empty());
  EXPECT_EQ(Ask(2), b);
  EXPECT_EQ(Ask(3), c);
  EXPECT_EQ(gDispatches - before, 3);
  Bytes a2 = Ask(1);
  EXPECT_EQ(gDispatches - before, 4);
  EXPECT_NE(a2, a);  // a new dispatch counts further
}

TEST(SvcCacheSize, ZeroEntriesAreRefused) {
  Server s;
  ASSERT_TRUE(s.Make());
  EXPECT_FALSE(svc_dg_enablecache(s.udp, 0));
  EXPECT_FALSE(svc_dg_enablecache(s.tcp, 4));  // not a datagram transport
}

/* ---- rpc_control ---- */

TEST(SvcControl, ModesAndRequests) {
  int v = 1;
  EXPECT_FALSE(rpc_control(RPC_SVC_MTMODE_SET, &v));
  int got = -1;
  EXPECT_TRUE(rpc_control(RPC_SVC_MTMODE_GET, &got));
  EXPECT_EQ(got, RPC_SVC_MT_NONE);
  v = RPC_SVC_MT_USER;
  EXPECT_TRUE(rpc_control(RPC_SVC_MTMODE_SET, &v));
  EXPECT_TRUE(rpc_control(RPC_SVC_MTMODE_GET, &got));
  EXPECT_EQ(got, RPC_SVC_MT_USER);
  v = RPC_SVC_MT_NONE;
  EXPECT_TRUE(rpc_control(RPC_SVC_MTMODE_SET, &v));
  EXPECT_TRUE(rpc_control(98, nullptr));
  EXPECT_TRUE(rpc_control(99, nullptr));
  EXPECT_FALSE(rpc_control(3, &v));
}

/* ---- connections that misbehave ---- */

TEST_F(SvcTest, SilentAndStalledConnectionsDoNotHoldTheServer) {
  int silent = TcpConnect(server.TcpPort());
  ASSERT_GE(silent, 0);
  // A call header cut in the middle waits for the rest without holding
  // anyone; once its record's time has passed, the next accepted
  // connection finds it and ends it.
  int64_t savedWait = __atomic_load_n(&qz::rpc::svcRecordWaitMs, __ATOMIC_RELAXED);
  __atomic_store_n(&qz::rpc::svcRecordWaitMs, 100, __ATOMIC_RELAXED);
  int stalled = TcpConnect(server.TcpPort());
  ASSERT_GE(stalled, 0);
  Bytes rec = Record(CallMsg(5, kProg, kLow, kProcNull));
  ASSERT_TRUE(SendAll(stalled, Bytes(rec.begin(), rec.begin() + 14)));
  void *cl = svcpeer::Client(true, server.TcpPort(), kProg, kLow);
  ASSERT_NE(cl, nullptr);
  EXPECT_EQ(svcpeer::Call(cl, kProcNull), svcpeer::kSuccess);
  svcpeer::Destroy(cl);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // past the record's time
  cl = svcpeer::Client(true, server.TcpPort(), kProg, kLow);
  ASSERT_NE(cl, nullptr);
  EXPECT_EQ(svcpeer::Call(cl, kProcNull), svcpeer::kSuccess);
  svcpeer::Destroy(cl);
  EXPECT_TRUE(ClosedWithin(stalled, kWaitMs));
  __atomic_store_n(&qz::rpc::svcRecordWaitMs, savedWait, __ATOMIC_RELAXED);
  // The silent one is still open and still served.
  ASSERT_TRUE(SendAll(silent, rec));
  Bytes rep = RecvRecord(silent);
  ASSERT_GE(rep.size(), 24u);
  EXPECT_EQ(Get32(rep, 0), 5u);
  ::close(silent);
  ::close(stalled);
}

TEST_F(SvcTest, ClientsThatVanishOrSendGarbageAreDropped) {
  struct Case {
    const char *what;
    Bytes bytes;
  };
  Bytes huge = CallMsg(1, kProg, kLow, kProcEcho);
  Put32(&huge, 0x7FFFFFF0u);
  huge.resize(huge.size() + 64, 0x5A);
  Bytes bigArgs = CallMsg(2, kProg, kLow, kProcEcho);
  Put32(&bigArgs, 1u << 20);
  bigArgs.resize(bigArgs.size() + (1u << 20), 0x33);
  Bytes wrongVers = Record(CallMsg(4, kProg, kLow, kProcNull));
  wrongVers[15] = 3;  // RPC version 3
  const Case cases[] = {
      {"wrong rpc version", wrongVers},
      {"garbage header", Record(Bytes(64, 0xEE))},
      {"truncated record", Bytes{0x80, 0, 0x10, 0, 1, 2, 3, 4, 5, 6}},
      {"oversized count", Record(huge)},
      {"not a call", Record(Bytes{0, 0, 0, 1, 0, 0, 0, 1})},
      {"call then gone", Record(CallMsg(3, kProg, kLow, 0))},
      {"gone before the reply", Record(bigArgs)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    int fd = TcpConnect(server.TcpPort());
    ASSERT_GE(fd, 0);
    SendAll(fd, c.bytes);
    ::close(fd);
  }
  void *cl = svcpeer::Client(true, server.TcpPort(), kProg, kLow);
  ASSERT_NE(cl, nullptr);
  Bytes in = Pattern(3000), out;
  EXPECT_EQ(svcpeer::Echo(cl, in, &out), svcpeer::kSuccess);
  EXPECT_EQ(out, in);
  svcpeer::Destroy(cl);
}

}  // namespace

/* ---- allocation failures ---- */

namespace {

TEST(SvcAllocFailure, EveryFailingAllocationIsReportedAndReleased) {
  // Each round fails one more allocation of the creation sequence; whatever
  // was made is released with the context (LeakSanitizer checks the rest).
  for (long n = 1; n <= 60; ++n) {
    SCOPED_TRACE(n);
    RPCState *ctx = slrpc_init_override(nullptr, 64, my_alloc, my_free, nullptr, nullptr, nullptr,
                                        nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(ctx, nullptr);
    sockaddr_in a, b;
    TransportBind ba = LoopbackBind(&a), bb = LoopbackBind(&b);
    qz::SetAllocFailAt(n);
    ServerTransport *tcp = slsvc_tli_create(ctx, -1, slgetnetconfigent(ctx, "tcp"), &ba, 0, 0);
    ServerTransport *udp = slsvc_tli_create(ctx, -1, slgetnetconfigent(ctx, "udp"), &bb, 0, 0);
    if (udp != nullptr) svc_dg_enablecache(udp, 2);
    if (tcp != nullptr) qz_svc_reg(tcp, kProg, kLow, Dispatch, nullptr);
    if (udp != nullptr) qz_svc_reg(udp, kProg, kLow, Dispatch, nullptr);
    qz::SetAllocFailAt(0);
    // Whatever was made still works.
    if (udp != nullptr && tcp != nullptr) {
      std::atomic<bool> stop{false};
      std::thread loop([&] { ServeUntil(ctx, stop); });
      int fd = UdpSocket();
      SendTo(fd, PortOf(udp), CallMsg(1, kProg, kLow, kProcNull));
      RecvDatagram(fd, 2000);
      ::close(fd);
      stop = true;
      loop.join();
    }
    slrpc_quit(ctx);
  }
}

}  // namespace
