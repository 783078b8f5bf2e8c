/*
 * Datagram client transport against a libtirpc server on loopback and
 * against raw UDP peers: echo, the server's error answers, retransmission
 * (a responder that ignores the first datagrams, and the schedule of sends
 * to a peer that never answers), stray datagrams, one-way calls, the
 * control requests and creation failures.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "clnt_test_util.h"
#include "rpc/tli.h"
#include "base/qz_alloc.h"

using qz::rpc::ClntCall;
using qz::rpc::ClntControl;
using qz::rpc::ClntDestroy;
using qz::rpc::XdrGetBE32;

namespace {

using namespace clnttest;

class ClntDgTest : public ClientTest {
 protected:
  // A handle on a raw UDP socket of the test; its port in `port`.
  RpcClient *RawPeerClient(int *peerFd) {
    uint16_t port = 0;
    *peerFd = RawSocket(SOCK_DGRAM, &port);
    EXPECT_GE(*peerFd, 0);
    sockaddr_in sin = Loopback(port);
    NetBuf nb = AddrOf(&sin);
    return slclnt_tli_create(ctx, -1, slgetnetconfigent(ctx, "udp"), &nb, 1, 1, 0, 0);
  }

  // Datagrams waiting on a raw socket (read and counted).
  static int Drain(int fd) {
    int n = 0;
    char buf[2048];
    while (WaitReadable(fd, 0) && ::recv(fd, buf, sizeof buf, 0) >= 0) ++n;
    return n;
  }
};

TEST_F(ClntDgTest, EchoAndNull) {
  RpcClient *cl = UdpClient();
  ASSERT_NE(cl, nullptr);
  EXPECT_STREQ(cl->netid, "udp");
  EXPECT_STREQ(cl->tp, "@udp");
  EXPECT_EQ(Null(cl), RPC_SUCCESS);
  for (size_t size : {size_t{0}, size_t{3}, size_t{1024}, size_t{8000}}) {
    SCOPED_TRACE(size);
    EXPECT_EQ(Echo(cl, size), RPC_SUCCESS);
  }
  ClntDestroy(cl);
}

TEST_F(ClntDgTest, ServerErrorsBecomeCallStatuses) {
  RpcClient *cl = UdpClient();
  ASSERT_NE(cl, nullptr);
  ExpectServerErrors(cl, Tv(5, 0));
  ClntDestroy(cl);
}

TEST_F(ClntDgTest, RetransmitsUntilTheServerAnswers) {
  RpcClient *cl = UdpClient();
  ASSERT_NE(cl, nullptr);
  RpcTimeval retry = Tv(0, 50000);
  ASSERT_TRUE(ClntControl(cl, CLSET_RETRY_TIMEOUT, &retry));
  int32_t n = 3, seen = 0;
  EXPECT_EQ(ClntCall(cl, peer::kProcNth, XdrInt, &n, XdrInt, &seen, Tv(10, 0)), RPC_SUCCESS);
  EXPECT_EQ(seen, 3);  // the server saw the same call three times
  ClntDestroy(cl);
}

TEST_F(ClntDgTest, SilentPeerScheduleAndTimeOut) {
  int peerFd = -1;
  RpcClient *cl = RawPeerClient(&peerFd);
  ASSERT_NE(cl, nullptr);
  // Interval 20 ms doubling, total 240 ms: sends at 0, 20, 60 and 140 ms,
  // time-out once 300 ms were waited.
  RpcTimeval retry = Tv(0, 20000);
  ASSERT_TRUE(ClntControl(cl, CLSET_RETRY_TIMEOUT, &retry));
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Null(cl, Tv(0, 240000)), RPC_TIMEDOUT);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(Drain(peerFd), 4);
  // A total set on the handle wins over the call's time-out.
  RpcTimeval total = Tv(0, 50000);
  ASSERT_TRUE(ClntControl(cl, CLSET_TIMEOUT, &total));
  EXPECT_EQ(Null(cl, Tv(25, 0)), RPC_TIMEDOUT);
  EXPECT_EQ(Drain(peerFd), 2);  // 0 and 20 ms; 60 ms waited ends it
  // (-1, -1) makes the call's own time-out count again; zero is one-way.
  total = Tv(-1, -1);
  ASSERT_TRUE(ClntControl(cl, CLSET_TIMEOUT, &total));
  EXPECT_EQ(Null(cl, Tv(0, 0)), RPC_TIMEDOUT);
  EXPECT_EQ(Drain(peerFd), 1);
  ClntDestroy(cl);
  ::close(peerFd);
}

TEST_F(ClntDgTest, ShortAndForeignDatagramsAreIgnored) {
  int peerFd = -1;
  RpcClient *cl = RawPeerClient(&peerFd);
  ASSERT_NE(cl, nullptr);
  std::thread responder([peerFd] {
    if (!WaitReadable(peerFd, kWaitMs)) return;
    unsigned char req[2048];
    sockaddr_in from{};
    socklen_t flen = sizeof from;
    ssize_t n = ::recvfrom(peerFd, req, sizeof req, 0, reinterpret_cast<sockaddr *>(&from), &flen);
    if (n < 4) return;
    uint32_t xid = XdrGetBE32(req);
    auto send = [&](const std::vector<unsigned char> &d) {
      ::sendto(peerFd, d.data(), d.size(), 0, reinterpret_cast<sockaddr *>(&from), flen);
    };
    send({0x01, 0x02, 0x03});
    send(IntReply(xid - 1, 7));
    send(IntReply(xid, 42));
  });
  int32_t result = 0;
  EXPECT_EQ(ClntCall(cl, 1, qz_xdr_void, nullptr, XdrInt, &result, Tv(5, 0)), RPC_SUCCESS);
  EXPECT_EQ(result, 42);
  responder.join();
  ClntDestroy(cl);
  ::close(peerFd);
}

TEST_F(ClntDgTest, ControlRequests) {
  RpcClient *cl = UdpClient();
  ASSERT_NE(cl, nullptr);
  RpcTimeval tv{};
  ASSERT_TRUE(ClntControl(cl, CLGET_TIMEOUT, &tv));
  EXPECT_EQ(tv.tv_sec, -1);
  EXPECT_EQ(tv.tv_usec, -1);
  ASSERT_TRUE(ClntControl(cl, CLGET_RETRY_TIMEOUT, &tv));
  EXPECT_EQ(tv.tv_sec, 15);
  EXPECT_EQ(tv.tv_usec, 0);
  for (RpcTimeval bad : {Tv(-2, 0), Tv(0, -2), Tv(100000001, 0), Tv(0, 1000001)}) {
    EXPECT_FALSE(ClntControl(cl, CLSET_TIMEOUT, &bad));
    EXPECT_FALSE(ClntControl(cl, CLSET_RETRY_TIMEOUT, &bad));
  }
  uint32_t xid = 1000, got = 0;
  ASSERT_TRUE(ClntControl(cl, CLSET_XID, &xid));
  EXPECT_EQ(Null(cl), RPC_SUCCESS);
  ASSERT_TRUE(ClntControl(cl, CLGET_XID, &got));
  EXPECT_EQ(got, 1000u);
  EXPECT_EQ(Null(cl), RPC_SUCCESS);
  ClntControl(cl, CLGET_XID, &got);
  EXPECT_EQ(got, 1001u);  // counts up

  // A longer server address takes a new buffer; the handle still works.
  struct {
    sockaddr_in sin;
    char pad[8];
  } longer{};
  longer.sin = Loopback(peer::UdpPort(ServerEnv::server));
  NetBuf nb;
  nb.maxlen = nb.len = sizeof longer;
  nb.buf = &longer;
  ASSERT_TRUE(ClntControl(cl, CLSET_SVC_ADDR, &nb));
  NetBuf svc{};
  ClntControl(cl, CLGET_SVC_ADDR, &svc);
  EXPECT_EQ(svc.len, sizeof longer);
  sockaddr_in plain = Loopback(peer::UdpPort(ServerEnv::server));
  NetBuf pb = AddrOf(&plain);
  ASSERT_TRUE(ClntControl(cl, CLSET_SVC_ADDR, &pb));
  EXPECT_EQ(Null(cl), RPC_SUCCESS);
  int fd = -1;
  ASSERT_TRUE(ClntControl(cl, CLGET_FD, &fd));
  EXPECT_GE(fd, 0);
  for (int req : {0, 17, 99}) EXPECT_FALSE(ClntControl(cl, req, &fd));
  EXPECT_FALSE(ClntControl(cl, CLGET_XID, nullptr));
  ClntDestroy(cl);
  EXPECT_EQ(slt_getstate(ctx, fd), -1);
}

TEST_F(ClntDgTest, CreationFailures) {
  int fd = slt_open(ctx, "@udp", 3, nullptr);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(slt_bind(ctx, fd, nullptr, nullptr), 0);
  EXPECT_EQ(slclnt_dg_create(ctx, fd, nullptr, 1, 1, 0, 0), nullptr);
  EXPECT_EQ(slrpc_createerr(ctx)->status, RPC_UNKNOWNADDR);
  sockaddr_in sin = Loopback(9);
  NetBuf nb = AddrOf(&sin);
  EXPECT_EQ(slclnt_dg_create(ctx, fd + 1, &nb, 1, 1, 0, 0), nullptr);
  EXPECT_EQ(slrpc_createerr(ctx)->status, RPC_TLIERROR);
  EXPECT_EQ(slrpc_createerr(ctx)->error.u.sys.tliErrno, TBADF);
  bool madeOne = false;
  for (long n = 1; n < 20 && !madeOne; ++n) {
    qz::SetAllocFailAt(n);
    RpcClient *cl = slclnt_dg_create(ctx, fd, &nb, 1, 1, 0, 0);
    qz::SetAllocFailAt(0);
    if (cl == nullptr) {
      EXPECT_EQ(slrpc_createerr(ctx)->status, RPC_SYSTEMERROR) << n;
      continue;
    }
    madeOne = true;
    ClntDestroy(cl);
  }
  EXPECT_TRUE(madeOne);
  EXPECT_EQ(slt_getstate(ctx, fd), T_IDLE);  // never closed without being asked
  slt_close(ctx, fd);

  // An endpoint without a socket yet reports no data-unit limit, so the
  // requested sizes are taken as they are: buffers that together pass
  // 2 GiB (a sum that wraps where size_t has 32 bits) are refused.
  int open = slt_open(ctx, "@tcp", 3, nullptr);
  ASSERT_GE(open, 0);
  const uint32_t sizes[][2] = {
      {0x40000000u, 0x40000000u}, {0x7FFFFFF0u, 0x7FFFFFF0u}, {0x7FFFFFFFu, 8u}, {8u, 0xFFFFFFFCu}};
  for (const auto &sz : sizes) {
    SCOPED_TRACE(sz[0]);
    EXPECT_EQ(slclnt_dg_create(ctx, open, &nb, 1, 1, sz[0], sz[1]), nullptr);
    EXPECT_EQ(slrpc_createerr(ctx)->status, RPC_SYSTEMERROR);
  }
  RpcClient *small = slclnt_dg_create(ctx, open, &nb, 1, 1, 4096, 4096);
  ASSERT_NE(small, nullptr);
  ClntDestroy(small);
  slt_close(ctx, open);
}

}  // namespace
