/*
 * Connection-oriented client transport against a libtirpc server on
 * loopback: echo round trips, the server's error answers as call statuses,
 * time-outs, a peer that hangs up mid-call, transaction ids, batching, the
 * control requests, creation failures (refused and never-completing
 * connects) and allocation failures.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "clnt_test_util.h"
#include "rpc/tli.h"
#include "base/qz_alloc.h"

using qz::rpc::ClntCall;
using qz::rpc::ClntControl;
using qz::rpc::ClntDestroy;
using qz::rpc::ClntGetErr;
using qz::rpc::XdrGetBE32;
using qz::rpc::slclnt_vc_create_timed;

namespace {

using namespace clnttest;

class ClntVcTest : public ClientTest {};

TEST_F(ClntVcTest, EchoRoundTrips) {
  RpcClient *cl = TcpClient();
  ASSERT_NE(cl, nullptr);
  EXPECT_STREQ(cl->netid, "tcp");
  EXPECT_STREQ(cl->tp, "@tcp");
  EXPECT_EQ(Null(cl), RPC_SUCCESS);
  for (size_t size : {size_t{0}, size_t{1}, size_t{1024}, size_t{1} << 20}) {
    SCOPED_TRACE(size);
    EXPECT_EQ(Echo(cl, size), RPC_SUCCESS);
  }
  ClntDestroy(cl);

  // With 8 KiB buffers, requests and replies above the send size span
  // several record fragments.
  sockaddr_in sin = Loopback(peer::TcpPort(ServerEnv::server));
  NetBuf nb = AddrOf(&sin);
  cl = slclnt_tli_create(ctx, -1, slgetnetconfigent(ctx, "tcp"), &nb, kProg, kHighVers, 8192,
                         8192);
  ASSERT_NE(cl, nullptr);
  for (size_t size : {size_t{8192 - 40}, size_t{8193}, size_t{100000}}) {
    SCOPED_TRACE(size);
    EXPECT_EQ(Echo(cl, size), RPC_SUCCESS);
  }
  ClntDestroy(cl);
}

TEST_F(ClntVcTest, ServerErrorsBecomeCallStatuses) {
  RpcClient *cl = TcpClient();
  ASSERT_NE(cl, nullptr);
  ExpectServerErrors(cl, Tv(25, 0));
  // The handle stays usable.
  uint32_t prog = kProg, vers = kHighVers;
  ClntControl(cl, CLSET_PROG, &prog);
  ClntControl(cl, CLSET_VERS, &vers);
  uint32_t got = 0;
  EXPECT_TRUE(ClntControl(cl, CLGET_VERS, &got));
  EXPECT_EQ(got, kHighVers);
  EXPECT_TRUE(ClntControl(cl, CLGET_PROG, &got));
  EXPECT_EQ(got, kProg);
  EXPECT_EQ(Null(cl), RPC_SUCCESS);
  ClntDestroy(cl);
}

TEST_F(ClntVcTest, PeerHangingUpGivesCantRecv) {
  RpcClient *cl = TcpClient();
  ASSERT_NE(cl, nullptr);
  EXPECT_EQ(ClntCall(cl, peer::kProcHangUp, qz_xdr_void, nullptr, qz_xdr_void, nullptr,
                     Tv(5, 0)),
            RPC_CANTRECV);
  RpcError e;
  ClntGetErr(cl, &e);
  EXPECT_EQ(e.u.sys.sysErrno, 104);
  EXPECT_EQ(e.u.sys.tliErrno, 0);
  ClntDestroy(cl);
}

TEST_F(ClntVcTest, SilentServerTimesOutAndLaterCallsWork) {
  RpcClient *cl = TcpClient();
  ASSERT_NE(cl, nullptr);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ClntCall(cl, peer::kProcSilent, qz_xdr_void, nullptr, qz_xdr_void, nullptr,
                     Tv(0, 300000)),
            RPC_TIMEDOUT);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(Null(cl), RPC_SUCCESS);
  ClntDestroy(cl);
}

TEST_F(ClntVcTest, TimeoutControl) {
  RpcClient *cl = TcpClient();
  ASSERT_NE(cl, nullptr);
  RpcTimeval tv = Tv(-1, -1);
  ASSERT_TRUE(ClntControl(cl, CLGET_TIMEOUT, &tv));
  EXPECT_EQ(tv.tv_sec, 30);
  EXPECT_EQ(tv.tv_usec, 0);
  // A call's own time-out becomes the wait while none is fixed.
  EXPECT_EQ(Null(cl, Tv(5, 250000)), RPC_SUCCESS);
  ClntControl(cl, CLGET_TIMEOUT, &tv);
  EXPECT_EQ(tv.tv_sec, 5);
  EXPECT_EQ(tv.tv_usec, 250000);
  for (RpcTimeval bad : {Tv(-1, 0), Tv(0, -1), Tv(100000001, 0), Tv(0, 1000001)}) {
    EXPECT_FALSE(ClntControl(cl, CLSET_TIMEOUT, &bad));
  }
  ClntControl(cl, CLGET_TIMEOUT, &tv);
  EXPECT_EQ(tv.tv_sec, 5);
  RpcTimeval forty = Tv(40, 0);
  EXPECT_TRUE(ClntControl(cl, CLSET_TIMEOUT, &forty));
  EXPECT_EQ(Null(cl, Tv(25, 0)), RPC_SUCCESS);
  ClntControl(cl, CLGET_TIMEOUT, &tv);
  EXPECT_EQ(tv.tv_sec, 40);
  EXPECT_FALSE(ClntControl(cl, CLSET_TIMEOUT, nullptr));
  ClntDestroy(cl);
}

TEST_F(ClntVcTest, TransactionIdsCountDown) {
  RpcClient *cl = TcpClient();
  ASSERT_NE(cl, nullptr);
  uint32_t initial = 0, xid = 0;
  ASSERT_TRUE(ClntControl(cl, CLGET_XID, &initial));
  ASSERT_EQ(Null(cl), RPC_SUCCESS);
  ClntControl(cl, CLGET_XID, &xid);
  EXPECT_EQ(xid, (initial - 1) & 0x7FFFFFFFu);
  ASSERT_EQ(Null(cl), RPC_SUCCESS);
  ClntControl(cl, CLGET_XID, &xid);
  EXPECT_EQ(xid, (initial - 2) & 0x7FFFFFFFu);
  uint32_t set = 100;
  ASSERT_TRUE(ClntControl(cl, CLSET_XID, &set));
  ASSERT_EQ(Null(cl), RPC_SUCCESS);  // the reply matched id 100
  ClntControl(cl, CLGET_XID, &xid);
  EXPECT_EQ(xid, 100u);
  ClntDestroy(cl);
}

TEST_F(ClntVcTest, BatchedAndOneWayCalls) {
  RpcClient *cl = TcpClient();
  ASSERT_NE(cl, nullptr);
  int32_t before = 0;
  ASSERT_EQ(ClntCall(cl, peer::kProcCount, qz_xdr_void, nullptr, XdrInt, &before, Tv(25, 0)),
            RPC_SUCCESS);
  // No result routine and a zero time-out: the record waits in the buffer.
  EXPECT_EQ(ClntCall(cl, peer::kProcCount, qz_xdr_void, nullptr, nullptr, nullptr, Tv(0, 0)),
            RPC_SUCCESS);
  // A result routine and a zero time-out: sent, no reply read.
  int32_t ignored = -1;
  EXPECT_EQ(ClntCall(cl, peer::kProcCount, qz_xdr_void, nullptr, XdrInt, &ignored, Tv(0, 0)),
            RPC_TIMEDOUT);
  EXPECT_EQ(ignored, -1);
  // The next call reads and drops the reply to the one-way call (and to the
  // batched one, which went out with it).
  int32_t after = 0;
  ASSERT_EQ(ClntCall(cl, peer::kProcCount, qz_xdr_void, nullptr, XdrInt, &after, Tv(25, 0)),
            RPC_SUCCESS);
  EXPECT_EQ(after, before + 3);
  ClntDestroy(cl);
}

// Arguments that fail half-way through encoding: an integer, then failure,
// or 20000 bytes (more than the 8 KiB send buffer holds), then failure.
struct FailingArgs {
  uint32_t bytesBeforeFailure;
};
XdrBool XdrFailingArgs(XdrStream *x, void *p) {
  auto *a = static_cast<FailingArgs *>(p);
  std::vector<char> junk(a->bytesBeforeFailure, 'j');
  if (!qz_xdr_opaque(x, junk.data(), a->bytesBeforeFailure)) return 0;
  return 0;
}

TEST_F(ClntVcTest, RequestThatFailsToEncodeIsNeverSent) {
  sockaddr_in sin = Loopback(peer::TcpPort(ServerEnv::server));
  NetBuf nb = AddrOf(&sin);
  RpcClient *cl = slclnt_tli_create(ctx, -1, slgetnetconfigent(ctx, "tcp"), &nb, kProg, kHighVers,
                                    8192, 8192);
  ASSERT_NE(cl, nullptr);
  int32_t before = 0, after = 0;
  ASSERT_EQ(ClntCall(cl, peer::kProcCount, qz_xdr_void, nullptr, XdrInt, &before, Tv(25, 0)),
            RPC_SUCCESS);
  FailingArgs small = {4};
  EXPECT_EQ(ClntCall(cl, peer::kProcCount, XdrFailingArgs, &small, XdrInt, &after, Tv(25, 0)),
            RPC_CANTENCODEARGS);
  // The server never saw it, and the connection carries on.
  ASSERT_EQ(ClntCall(cl, peer::kProcCount, qz_xdr_void, nullptr, XdrInt, &after, Tv(25, 0)),
            RPC_SUCCESS);
  EXPECT_EQ(after, before + 1);

  // Arguments larger than the send buffer fail the same way, and larger
  // ones that encode still go out whole.
  FailingArgs large = {20000};
  EXPECT_EQ(ClntCall(cl, peer::kProcCount, XdrFailingArgs, &large, XdrInt, &after, Tv(25, 0)),
            RPC_CANTENCODEARGS);
  ASSERT_EQ(ClntCall(cl, peer::kProcCount, qz_xdr_void, nullptr, XdrInt, &after, Tv(25, 0)),
            RPC_SUCCESS);
  EXPECT_EQ(after, before + 2);
  EXPECT_EQ(Echo(cl, 100000), RPC_SUCCESS);
  ClntDestroy(cl);
}

TEST_F(ClntVcTest, ControlRequests) {
  sockaddr_in sin = Loopback(peer::TcpPort(ServerEnv::server));
  NetBuf nb = AddrOf(&sin);
  RpcClient *cl =
      slclnt_tli_create(ctx, -1, slgetnetconfigent(ctx, "tcp"), &nb, kProg, kHighVers, 0, 0);
  ASSERT_NE(cl, nullptr);
  int fd = -1;
  ASSERT_TRUE(ClntControl(cl, CLGET_FD, &fd));
  EXPECT_GE(slt_getsock(ctx, fd), 0);
  NetBuf svc{};
  ASSERT_TRUE(ClntControl(cl, CLGET_SVC_ADDR, &svc));
  ASSERT_EQ(svc.len, sizeof sin);
  EXPECT_NE(svc.buf, nb.buf);  // the handle keeps its own copy
  EXPECT_EQ(std::memcmp(svc.buf, &sin, sizeof sin), 0);
  sockaddr_in copy{};
  ASSERT_TRUE(ClntControl(cl, CLGET_SERVER_ADDR, &copy));
  EXPECT_EQ(std::memcmp(&copy, &sin, sizeof sin), 0);
  EXPECT_FALSE(ClntControl(cl, CLSET_SVC_ADDR, &nb));
  for (int req : {0, 4, 5, 17, 1000}) EXPECT_FALSE(ClntControl(cl, req, &fd)) << req;
  for (int req : {CLGET_FD, CLGET_XID, CLSET_VERS, CLGET_SVC_ADDR}) {
    EXPECT_FALSE(ClntControl(cl, req, nullptr)) << req;
  }
  // The creator made the endpoint, so the handle closes it.
  ClntDestroy(cl);
  EXPECT_EQ(slt_getstate(ctx, fd), -1);

  // An endpoint the caller made stays open unless asked otherwise.
  int own = slt_open(ctx, "@tcp", 3, nullptr);
  ASSERT_GE(own, 0);
  cl = slclnt_tli_create(ctx, own, nullptr, &nb, kProg, kHighVers, 0, 0);
  ASSERT_NE(cl, nullptr);
  EXPECT_STREQ(cl->netid, "");
  EXPECT_EQ(Null(cl), RPC_SUCCESS);
  ClntDestroy(cl);
  EXPECT_EQ(slt_getstate(ctx, own), T_IDLE);
  // On an endpoint that is already connected the handle just records the
  // address.
  cl = slclnt_vc_create(ctx, own, &nb, kProg, kHighVers, 0, 0);
  ASSERT_NE(cl, nullptr);
  EXPECT_EQ(Null(cl), RPC_SUCCESS);
  EXPECT_TRUE(ClntControl(cl, CLSET_FD_CLOSE, nullptr));
  ClntDestroy(cl);
  EXPECT_EQ(slt_getstate(ctx, own), -1);
}

TEST_F(ClntVcTest, RepliesWithOtherIdsOrGarbageAreSkipped) {
  uint16_t port = 0;
  int lfd = RawSocket(SOCK_STREAM, &port);
  ASSERT_GE(lfd, 0);
  ASSERT_EQ(::listen(lfd, 4), 0);
  std::thread peerThread([lfd] {
    if (!WaitReadable(lfd, kWaitMs)) return;
    int c = ::accept(lfd, nullptr, nullptr);
    if (c < 0) return;
    unsigned char hdr[4 + 4];
    // Record mark and transaction id of the request.
    if (WaitReadable(c, kWaitMs) && ::recv(c, hdr, sizeof hdr, MSG_WAITALL) == 8) {
      uint32_t xid = XdrGetBE32(hdr + 4);
      auto send = [c](const std::vector<unsigned char> &body) {
        std::vector<unsigned char> rec = rpctest::Be32({0x80000000u | static_cast<uint32_t>(body.size())});
        rec.insert(rec.end(), body.begin(), body.end());
        ::send(c, rec.data(), rec.size(), MSG_NOSIGNAL);
      };
      send(IntReply(xid + 5, 7));                 // another call's reply
      send(rpctest::Be32({xid, 0}));              // not a reply at all
      send(IntReply(xid, 42));
    }
    char sink[256];
    while (WaitReadable(c, 200) && ::recv(c, sink, sizeof sink, 0) > 0) {
    }
    ::close(c);
  });
  sockaddr_in sin = Loopback(port);
  NetBuf nb = AddrOf(&sin);
  RpcClient *cl = slclnt_tli_create(ctx, -1, slgetnetconfigent(ctx, "tcp"), &nb, 1, 1, 0, 0);
  ASSERT_NE(cl, nullptr);
  int32_t result = 0;
  EXPECT_EQ(ClntCall(cl, 1, qz_xdr_void, nullptr, XdrInt, &result, Tv(5, 0)), RPC_SUCCESS);
  EXPECT_EQ(result, 42);
  ClntDestroy(cl);
  peerThread.join();
  ::close(lfd);
}

TEST_F(ClntVcTest, CreationFailures) {
  // A refused connection: TLI error with the system's number, and the
  // endpoint the creator opened is released again.
  uint16_t port = 0;
  int unused = RawSocket(SOCK_STREAM, &port);
  ASSERT_GE(unused, 0);
  ::close(unused);  // nothing listens there now
  sockaddr_in sin = Loopback(port);
  NetBuf nb = AddrOf(&sin);
  EXPECT_EQ(slclnt_tli_create(ctx, -1, slgetnetconfigent(ctx, "tcp"), &nb, 1, 1, 0, 0), nullptr);
  EXPECT_EQ(slrpc_createerr(ctx)->status, RPC_TLIERROR);
  EXPECT_EQ(slrpc_createerr(ctx)->error.u.sys.sysErrno, ECONNREFUSED);
  EXPECT_EQ(slrpc_createerr(ctx)->error.u.sys.tliErrno, TSYSERR);
  int fd = slt_open(ctx, "@tcp", 3, nullptr);
  EXPECT_EQ(fd, 0);  // slot 0 is free again
  ASSERT_EQ(slt_bind(ctx, fd, nullptr, nullptr), 0);
  // An idle endpoint without a server address.
  EXPECT_EQ(slclnt_vc_create(ctx, fd, nullptr, 1, 1, 0, 0), nullptr);
  EXPECT_EQ(slrpc_createerr(ctx)->status, RPC_UNKNOWNADDR);
  // A descriptor that is not open.
  EXPECT_EQ(slclnt_vc_create(ctx, 40, &nb, 1, 1, 0, 0), nullptr);
  EXPECT_EQ(slrpc_createerr(ctx)->status, RPC_TLIERROR);
  EXPECT_EQ(slrpc_createerr(ctx)->error.u.sys.tliErrno, TBADF);
  slt_close(ctx, fd);
  // No entry and no descriptor.
  EXPECT_EQ(slclnt_tli_create(ctx, -1, nullptr, &nb, 1, 1, 0, 0), nullptr);
  EXPECT_EQ(slrpc_createerr(ctx)->status, RPC_UNKNOWNPROTO);
}

TEST_F(ClntVcTest, ConnectIsBoundedByTheWait) {
  // A listener with a full backlog that never accepts: further connects do
  // not complete. Fill it with raw connects until one stays pending.
  uint16_t port = 0;
  int lfd = RawSocket(SOCK_STREAM, &port);
  ASSERT_GE(lfd, 0);
  ASSERT_EQ(::listen(lfd, 0), 0);
  sockaddr_in sin = Loopback(port);
  std::vector<int> fillers;
  bool blocked = false;
  for (int i = 0; i < 64 && !blocked; ++i) {
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    fillers.push_back(s);
    if (::connect(s, reinterpret_cast<sockaddr *>(&sin), sizeof sin) == 0) continue;
    pollfd p = {s, POLLOUT, 0};
    if (::poll(&p, 1, 300) == 0) blocked = true;
  }
  if (blocked) {
    NetBuf nb = AddrOf(&sin);
    int fd = slt_open(ctx, "@tcp", 3, nullptr);
    ASSERT_EQ(slt_bind(ctx, fd, nullptr, nullptr), 0);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(slclnt_vc_create_timed(ctx, fd, &nb, 1, 1, 0, 0, 300), nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(slrpc_createerr(ctx)->status, RPC_TLIERROR);
    EXPECT_EQ(slrpc_createerr(ctx)->error.u.sys.sysErrno, ETIMEDOUT);
    slt_close(ctx, fd);
  }
  for (int s : fillers) ::close(s);
  ::close(lfd);
  if (!blocked) GTEST_SKIP() << "loopback connects never stay pending on this system";
}

TEST_F(ClntVcTest, AllocationFailuresLeaveNothingBehind) {
  sockaddr_in sin = Loopback(peer::TcpPort(ServerEnv::server));
  NetBuf nb = AddrOf(&sin);
  bool madeOne = false;
  for (long n = 1; n < 40 && !madeOne; ++n) {
    qz::SetAllocFailAt(n);
    RpcClient *cl =
        slclnt_tli_create(ctx, -1, slgetnetconfigent(ctx, "tcp"), &nb, kProg, kHighVers, 0, 0);
    qz::SetAllocFailAt(0);
    if (cl == nullptr) {
      EXPECT_NE(slrpc_createerr(ctx)->status, RPC_SUCCESS);
      // Every endpoint was released: slot 0 is free.
      int fd = slt_open(ctx, "@tcp", 3, nullptr);
      EXPECT_EQ(fd, 0) << n;
      slt_close(ctx, fd);
      continue;
    }
    madeOne = true;
    EXPECT_EQ(Null(cl), RPC_SUCCESS);
    ClntDestroy(cl);
  }
  EXPECT_TRUE(madeOne);
}

TEST_F(ClntVcTest, OutOfMemoryIsLogged) {
  struct Log {
    int level = 0;
    std::string text;
  } log;
  RPCState *c2 = slrpc_init_override(nullptr, 8, my_alloc, my_free, nullptr, nullptr, &log,
                                     nullptr, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(c2, nullptr);
  slrpc_set_syslog(c2, [](int level, const char *text, void *data) {
    Log *l = static_cast<Log *>(data);
    if (l->text.empty()) {
      l->level = level;
      l->text = text;
    }
  });
  qz::SetAllocFailAt(1);
  EXPECT_EQ(slclnt_vc_create(c2, 0, nullptr, 1, 1, 0, 0), nullptr);
  qz::SetAllocFailAt(0);
  EXPECT_EQ(slrpc_createerr(c2)->status, RPC_SYSTEMERROR);
  EXPECT_EQ(log.level, 3);
  EXPECT_EQ(log.text, "clnt_vc_create : out of memory");
  slrpc_quit(c2);
}

}  // namespace
