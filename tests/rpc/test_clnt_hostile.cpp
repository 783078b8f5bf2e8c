/*
 * Client transports against small hostile peers on loopback: a TCP peer that
 * keeps sending (replies with other transaction ids, a reply trickling in
 * byte by byte, empty fragments) or that stops reading the request must
 * not hold a call past its time-out,
 * and a reply claiming more than the handle's reply limit fails before its
 * data is read. A UDP call ends at its total time-out even inside a long
 * retransmission interval, and a refused server port ends it at once.
 *
 * Each peer would end its script with the right reply after a few seconds,
 * so a client that waited for it would see success; the tests assert the
 * call's status only. The program's CTest time-out bounds every case.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "clnt_test_util.h"
#include "rpc/tli.h"

using qz::rpc::ClntCall;
using qz::rpc::ClntControl;
using qz::rpc::ClntDestroy;
using qz::rpc::ClntFreeRes;
using qz::rpc::ClntGetErr;
using qz::rpc::XdrGetBE32;

namespace {

using namespace clnttest;
using rpctest::Be32;
using rpctest::Bytes;

/* Sleeps `ms` milliseconds, or less once `done` is set. */
void Pause(const std::atomic<bool> &done, int ms) {
  for (int t = 0; t < ms && !done; t += 5) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

bool SendAll(int fd, const Bytes &b) {
  return ::send(fd, b.data(), b.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(b.size());
}

/* `body` as one record of one last fragment. */
Bytes Record(const Bytes &body) {
  return rpctest::Cat(Be32({0x80000000u | static_cast<uint32_t>(body.size())}), body);
}

/* A TCP peer that accepts one connection, reads the request's record mark
 * and transaction id, and runs its script on the connection; the script
 * stops early once the test marks the call done. */
class TcpPeer {
 public:
  using Script = std::function<void(int conn, uint32_t xid, const std::atomic<bool> &done)>;

  explicit TcpPeer(Script script) {
    lfd_ = rpctest::RawSocket(SOCK_STREAM, &port_);
    if (lfd_ < 0 || ::listen(lfd_, 4) != 0) return;
    thread_ = std::thread([this, script] {
      if (!WaitReadable(lfd_, kWaitMs)) return;
      int c = ::accept(lfd_, nullptr, nullptr);
      if (c < 0) return;
      unsigned char head[8];
      if (WaitReadable(c, kWaitMs) && ::recv(c, head, sizeof head, MSG_WAITALL) == 8) {
        script(c, XdrGetBE32(head + 4), done_);
      }
      ::close(c);
    });
  }
  ~TcpPeer() {
    Done();
    if (thread_.joinable()) thread_.join();
    if (lfd_ >= 0) ::close(lfd_);
  }
  void Done() { done_ = true; }
  bool ok() const { return lfd_ >= 0; }
  uint16_t port() const { return port_; }

 private:
  int lfd_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

/* A UDP peer that answers each request it receives (up to `count`) by
 * running its script, until the test marks the call done. */
class UdpPeer {
 public:
  using Script = std::function<void(int fd, const sockaddr_in &from, uint32_t xid,
                                    const std::atomic<bool> &done)>;

  UdpPeer(int count, Script script) {
    fd_ = rpctest::RawSocket(SOCK_DGRAM, &port_);
    if (fd_ < 0) return;
    thread_ = std::thread([this, count, script] {
      for (int i = 0; i < count && !done_; ++i) {
        int waited = 0;
        while (!done_ && waited < kWaitMs && !WaitReadable(fd_, 20)) waited += 20;
        if (done_ || waited >= kWaitMs) return;
        unsigned char req[2048];
        sockaddr_in from{};
        socklen_t flen = sizeof from;
        ssize_t n =
            ::recvfrom(fd_, req, sizeof req, 0, reinterpret_cast<sockaddr *>(&from), &flen);
        if (n >= 4) script(fd_, from, XdrGetBE32(req), done_);
      }
    });
  }
  ~UdpPeer() {
    Done();
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) ::close(fd_);
  }
  void Done() { done_ = true; }
  bool ok() const { return fd_ >= 0; }
  uint16_t port() const { return port_; }

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

void SendTo(int fd, const sockaddr_in &to, const Bytes &b) {
  ::sendto(fd, b.data(), b.size(), 0, reinterpret_cast<const sockaddr *>(&to), sizeof to);
}

/* Counted bytes without a limit of their own, as a result that trusts the
 * count on the wire would be decoded. */
XdrBool XdrAnyBlob(XdrStream *x, void *p) {
  Blob *b = static_cast<Blob *>(p);
  return qz_xdr_bytes(x, &b->val, &b->len, UINT32_MAX);
}

class ClntHostileTest : public rpctest::ContextTest {
 protected:
  RpcClient *TcpTo(const TcpPeer &peer) {
    sockaddr_in sin = Loopback(peer.port());
    NetBuf nb = AddrOf(&sin);
    return slclnt_tli_create(ctx, -1, slgetnetconfigent(ctx, "tcp"), &nb, 1, 1, 0, 0);
  }
  RpcClient *UdpTo(uint16_t port) {
    sockaddr_in sin = Loopback(port);
    NetBuf nb = AddrOf(&sin);
    return slclnt_tli_create(ctx, -1, slgetnetconfigent(ctx, "udp"), &nb, 1, 1, 0, 0);
  }
};

struct KeepSendingCase {
  const char *name;
  bool fixedWait;  // the time-out set on the handle instead of given to the call
  TcpPeer::Script script;
};

TEST_F(ClntHostileTest, TcpTimeOutIsADeadlineForTheWholeCall) {
  const KeepSendingCase cases[] = {
      {"replies with other ids every 100 ms", false,
       [](int c, uint32_t xid, const std::atomic<bool> &done) {
         for (uint32_t i = 0; i < 30 && !done; ++i) {
           if (!SendAll(c, Record(IntReply(xid + 1 + i, 7)))) return;
           Pause(done, 100);
         }
         if (!done) SendAll(c, Record(IntReply(xid, 42)));
       }},
      {"the reply trickling in a byte every 100 ms", true,
       [](int c, uint32_t xid, const std::atomic<bool> &done) {
         Bytes rec = Record(IntReply(xid, 42));
         for (size_t i = 0; i < rec.size() && !done; ++i) {
           if (!SendAll(c, Bytes{rec[i]})) return;
           Pause(done, 100);
         }
       }},
      {"empty fragments every 50 ms", false,
       [](int c, uint32_t xid, const std::atomic<bool> &done) {
         for (int i = 0; i < 60 && !done; ++i) {
           if (!SendAll(c, Be32({0}))) return;
           Pause(done, 50);
         }
         if (!done) SendAll(c, Record(IntReply(xid, 42)));
       }},
  };
  for (const KeepSendingCase &k : cases) {
    SCOPED_TRACE(k.name);
    TcpPeer peer(k.script);
    ASSERT_TRUE(peer.ok());
    RpcClient *cl = TcpTo(peer);
    ASSERT_NE(cl, nullptr);
    RpcTimeval half = Tv(0, 500000);
    if (k.fixedWait) {
      ASSERT_TRUE(ClntControl(cl, CLSET_TIMEOUT, &half));
    }
    int32_t result = 0;
    EXPECT_EQ(ClntCall(cl, 1, qz_xdr_void, nullptr, XdrInt, &result,
                       k.fixedWait ? Tv(25, 0) : half),
              RPC_TIMEDOUT);
    peer.Done();
    ClntDestroy(cl);
  }
}

TEST_F(ClntHostileTest, TcpPeerThatStopsReadingCannotHoldTheSend) {
  // The peer reads the start of the request and nothing more; 32 MiB are
  // more than the socket buffers of both ends hold. It hangs up after 10 s.
  TcpPeer peer([](int, uint32_t, const std::atomic<bool> &done) { Pause(done, 10000); });
  ASSERT_TRUE(peer.ok());
  RpcClient *cl = TcpTo(peer);
  ASSERT_NE(cl, nullptr);
  std::vector<char> big(32u << 20, 'x');
  Blob in;
  in.len = static_cast<uint32_t>(big.size());
  in.val = big.data();
  int32_t result = 0;
  EXPECT_EQ(ClntCall(cl, 1, XdrAnyBlob, &in, XdrInt, &result, Tv(0, 500000)), RPC_CANTSEND);
  RpcError e;
  ClntGetErr(cl, &e);
  EXPECT_EQ(e.u.sys.sysErrno, ETIMEDOUT);
  peer.Done();
  ClntDestroy(cl);
}

TEST_F(ClntHostileTest, UdpTotalTimeOutEndsTheCallInsideAnInterval) {
  // The peer answers after 3 s; the call's time-out is 300 ms and its
  // retransmission interval a minute, so the call must end on its own.
  UdpPeer peer(1, [](int fd, const sockaddr_in &from, uint32_t xid,
                     const std::atomic<bool> &done) {
    Pause(done, 3000);
    if (!done) SendTo(fd, from, IntReply(xid, 42));
  });
  ASSERT_TRUE(peer.ok());
  RpcClient *cl = UdpTo(peer.port());
  ASSERT_NE(cl, nullptr);
  RpcTimeval minute = Tv(60, 0);
  ASSERT_TRUE(ClntControl(cl, CLSET_RETRY_TIMEOUT, &minute));
  int32_t result = 0;
  EXPECT_EQ(ClntCall(cl, 1, qz_xdr_void, nullptr, XdrInt, &result, Tv(0, 300000)), RPC_TIMEDOUT);
  peer.Done();
  // A total set on the handle is a deadline as well.
  RpcTimeval total = Tv(0, 300000);
  ASSERT_TRUE(ClntControl(cl, CLSET_TIMEOUT, &total));
  UdpPeer second(1, [](int fd, const sockaddr_in &from, uint32_t xid,
                       const std::atomic<bool> &done) {
    Pause(done, 3000);
    if (!done) SendTo(fd, from, IntReply(xid, 42));
  });
  ASSERT_TRUE(second.ok());
  sockaddr_in sin = Loopback(second.port());
  NetBuf nb = AddrOf(&sin);
  ASSERT_TRUE(ClntControl(cl, CLSET_SVC_ADDR, &nb));
  EXPECT_EQ(ClntCall(cl, 1, qz_xdr_void, nullptr, XdrInt, &result, Tv(25, 0)), RPC_TIMEDOUT);
  second.Done();
  ClntDestroy(cl);
}

TEST_F(ClntHostileTest, UdpRefusedPortIsAReceiveError) {
  uint16_t closed = 0;
  int gone = rpctest::RawSocket(SOCK_DGRAM, &closed);
  ASSERT_GE(gone, 0);
  ::close(gone);  // nothing listens on that port now
  // The default interval (15 s) is longer than the call's time-out: only the
  // refusal can end the call with anything but a time-out.
  RpcClient *cl = UdpTo(closed);
  ASSERT_NE(cl, nullptr);
  EXPECT_EQ(ClntCall(cl, 0, qz_xdr_void, nullptr, qz_xdr_void, nullptr, Tv(3, 0)), RPC_CANTRECV);
  RpcError e;
  ClntGetErr(cl, &e);
  EXPECT_EQ(e.u.sys.sysErrno, ECONNREFUSED);
  EXPECT_EQ(ClntCall(cl, 0, qz_xdr_void, nullptr, qz_xdr_void, nullptr, Tv(3, 0)), RPC_CANTRECV);  // and again on the next call

  // A refusal about an earlier server address does not end a call to the
  // current one.
  UdpPeer peer(4, [](int fd, const sockaddr_in &from, uint32_t xid, const std::atomic<bool> &) {
    SendTo(fd, from, IntReply(xid, 42));
  });
  ASSERT_TRUE(peer.ok());
  sockaddr_in there = Loopback(closed);
  NetBuf old = AddrOf(&there);
  ASSERT_TRUE(ClntControl(cl, CLSET_SVC_ADDR, &old));
  int32_t result = 0;
  EXPECT_EQ(ClntCall(cl, 1, qz_xdr_void, nullptr, XdrInt, &result, Tv(0, 0)), RPC_TIMEDOUT);
  sockaddr_in here = Loopback(peer.port());
  NetBuf now = AddrOf(&here);
  ASSERT_TRUE(ClntControl(cl, CLSET_SVC_ADDR, &now));
  EXPECT_EQ(ClntCall(cl, 1, qz_xdr_void, nullptr, XdrInt, &result, Tv(5, 0)), RPC_SUCCESS);
  EXPECT_EQ(result, 42);
  peer.Done();
  ClntDestroy(cl);
}

/* Sends 64 KiB pieces of zeros until `total` bytes went out or the call is
 * done. */
void SendZeros(int c, size_t total, const std::atomic<bool> &done) {
  Bytes zeros(64 * 1024);
  for (size_t sent = 0; sent < total && !done; sent += zeros.size()) {
    if (!SendAll(c, zeros)) return;
  }
}

/* Words of an accepted reply followed by the count of a 4 GiB result. */
Bytes HugeResultHead(uint32_t xid) { return Be32({xid, 1, 0, 0, 0, 0, 0xFFFFFFF0u}); }

TEST_F(ClntHostileTest, TcpReplyOverTheLimitFailsFast) {
  const struct {
    const char *name;
    TcpPeer::Script script;
  } cases[] = {
      {"one fragment claiming 2 GiB",
       [](int c, uint32_t xid, const std::atomic<bool> &done) {
         if (SendAll(c, rpctest::Cat(Be32({0x7FFFFFFFu}), HugeResultHead(xid)))) {
           SendZeros(c, 16u << 20, done);
         }
       }},
      {"64 KiB fragments without end",
       [](int c, uint32_t xid, const std::atomic<bool> &done) {
         Bytes head = HugeResultHead(xid);
         Bytes first = rpctest::Cat(Be32({64 * 1024}), head);
         first.resize(4 + 64 * 1024);
         if (!SendAll(c, first)) return;
         Bytes frag = Be32({64 * 1024});
         frag.resize(4 + 64 * 1024);
         for (int i = 0; i < 256 && !done; ++i) {
           if (!SendAll(c, frag)) return;
         }
       }},
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(k.name);
    TcpPeer peer(k.script);
    ASSERT_TRUE(peer.ok());
    RpcClient *cl = TcpTo(peer);
    ASSERT_NE(cl, nullptr);
    uint32_t limit = 1u << 20, got = 0;
    EXPECT_TRUE(ClntControl(cl, CLSET_REPLY_LIMIT, &limit));
    EXPECT_TRUE(ClntControl(cl, CLGET_REPLY_LIMIT, &got));
    EXPECT_EQ(got, limit);
    Blob out;
    EXPECT_EQ(ClntCall(cl, 1, qz_xdr_void, nullptr, XdrAnyBlob, &out, Tv(25, 0)), RPC_CANTRECV);
    RpcError e;
    ClntGetErr(cl, &e);
    EXPECT_EQ(e.u.sys.sysErrno, EMSGSIZE);
    peer.Done();
    ClntFreeRes(cl, XdrAnyBlob, &out);
    ClntDestroy(cl);
  }
}

/* A reply of exactly the limit is taken, one byte more is refused; the same
 * on both transports (an int reply is 28 bytes). */
TEST_F(ClntHostileTest, ReplyLimitBoundary) {
  for (uint32_t limit : {28u, 27u}) {
    SCOPED_TRACE(limit);
    RpcCallStatus want = limit == 28 ? RPC_SUCCESS : RPC_CANTRECV;
    TcpPeer peer([](int c, uint32_t xid, const std::atomic<bool> &) {
      SendAll(c, Record(IntReply(xid, 42)));
    });
    ASSERT_TRUE(peer.ok());
    RpcClient *cl = TcpTo(peer);
    ASSERT_NE(cl, nullptr);
    EXPECT_TRUE(ClntControl(cl, CLSET_REPLY_LIMIT, &limit));
    int32_t result = 0;
    EXPECT_EQ(ClntCall(cl, 1, qz_xdr_void, nullptr, XdrInt, &result, Tv(5, 0)), want);
    peer.Done();
    ClntDestroy(cl);

    uint16_t port = 0;
    int ufd = rpctest::RawSocket(SOCK_DGRAM, &port);
    ASSERT_GE(ufd, 0);
    std::thread responder([ufd] {
      if (!WaitReadable(ufd, kWaitMs)) return;
      unsigned char req[2048];
      sockaddr_in from{};
      socklen_t flen = sizeof from;
      ssize_t n = ::recvfrom(ufd, req, sizeof req, 0, reinterpret_cast<sockaddr *>(&from), &flen);
      if (n < 4) return;
      Bytes rep = IntReply(XdrGetBE32(req), 42);
      ::sendto(ufd, rep.data(), rep.size(), 0, reinterpret_cast<sockaddr *>(&from), flen);
    });
    sockaddr_in sin = Loopback(port);
    NetBuf nb = AddrOf(&sin);
    cl = slclnt_tli_create(ctx, -1, slgetnetconfigent(ctx, "udp"), &nb, 1, 1, 0, 0);
    ASSERT_NE(cl, nullptr);
    EXPECT_TRUE(ClntControl(cl, CLSET_REPLY_LIMIT, &limit));
    EXPECT_EQ(ClntCall(cl, 1, qz_xdr_void, nullptr, XdrInt, &result, Tv(5, 0)), want);
    responder.join();
    ClntDestroy(cl);
    ::close(ufd);
  }
}

}  // namespace
