/*
 * The server side against peers that do not read their replies: a long
 * reply to such a peer must not hold the service thread, a reader that
 * comes back late gets the whole reply intact, and a connection whose
 * unsent reply grows past its bound or is not taken within the record
 * time is ended. Loopback only; every wait is bounded, and the bounds are
 * wide: they end a test that has failed, and a loaded machine must not
 * reach them while the server works as it should. Waits for the server
 * are for what it does (a reply begun, a connection ended), not for a time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "svc_peer_tirpc.h"
#include "svc_test_util.h"

using qz::rpc::svcRecordWaitMs;
using qz::rpc::svcReplyQueueLimit;

namespace {

using namespace svctest;

Bytes Pattern(size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>((i * 131u + 7u) >> 3);
  return b;
}

// A raw client with a tiny receive window, so that a long reply soon
// fills what the kernels hold and the server's sends stop going through.
int NonReader(uint16_t port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  int small = 4096;
  ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
  timeval tv = {30, 0};  // as ReplyBegun's bound
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  sockaddr_in sin = Loopback(port);
  if (::connect(fd, reinterpret_cast<sockaddr *>(&sin), sizeof sin) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// The non-reader turns reader of a reply it takes whole: from now on the
// kernel may hold the reply's bytes in large pieces, so that taking it
// costs a few wake-ups of the server rather than one per few kilobytes
// (thousands, which a loaded machine makes slow). Not for the tests of a
// connection that is to end: there the small window is what keeps the
// reply waiting in the server whatever the timing.
void StartReading(int fd) {
  int large = 4 << 20;
  ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &large, sizeof large);
}

// The record of an echo call of `data`.
Bytes EchoRecord(uint32_t xid, const Bytes &data) {
  Bytes args;
  Put32(&args, static_cast<uint32_t>(data.size()));
  args.insert(args.end(), data.begin(), data.end());
  args.resize((args.size() + 3) & ~size_t{3}, 0);
  Bytes call = CallMsg(xid, kProg, kLow, kProcEcho, args);
  // In fragments of 1 MiB, as a writer with a bounded buffer sends them.
  Bytes rec;
  size_t at = 0;
  do {
    size_t n = std::min<size_t>(call.size() - at, 1u << 20);
    Put32(&rec, static_cast<uint32_t>(n) | (at + n == call.size() ? 0x80000000u : 0u));
    rec.insert(rec.end(), call.begin() + static_cast<long>(at), call.begin() + static_cast<long>(at + n));
    at += n;
  } while (at < call.size());
  return rec;
}

// Reads everything until the peer ends the connection (true) or nothing
// comes for the socket's receive time-out (false); the bytes read go to
// `total`. For its first `slowMs` the reader trickles: `chunk` bytes every
// 40 ms.
bool ReadToEnd(int fd, size_t *total, int slowMs = 0, size_t chunk = 512) {
  std::vector<unsigned char> buf(1u << 16);
  auto slowUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(slowMs);
  *total = 0;
  for (;;) {
    bool slow = std::chrono::steady_clock::now() < slowUntil;
    ssize_t n = ::recv(fd, buf.data(), slow ? chunk : buf.size(), 0);
    if (n == 0) return true;
    if (n < 0) return errno == ECONNRESET;
    *total += static_cast<size_t>(n);
    if (slow) std::this_thread::sleep_for(std::chrono::milliseconds(40));
  }
}

// Waits until the first bytes of a reply are there to read.
bool ReplyBegun(int fd) {
  pollfd p = {fd, POLLIN, 0};
  return ::poll(&p, 1, 30000) == 1;
}

class SvcSlowReaderTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) {
      int mode = RPC_SVC_MT_USER;
      ASSERT_TRUE(rpc_control(RPC_SVC_MTMODE_SET, &mode));
    }
    ASSERT_TRUE(server.Start(GetParam()));
  }
  void TearDown() override {
    server.Stop();
    int mode = RPC_SVC_MT_NONE;
    rpc_control(RPC_SVC_MTMODE_SET, &mode);
  }

  // A well-behaved client is answered (within the wide bound of a loaded
  // machine).
  void ExpectServing() {
    void *cl = svcpeer::Client(true, server.TcpPort(), kProg, kLow);
    ASSERT_NE(cl, nullptr);
    EXPECT_EQ(svcpeer::Call(cl, kProcNull, 30), svcpeer::kSuccess);
    svcpeer::Destroy(cl);
  }

  Server server;
};

// The single service thread goes on serving others while a long reply
// waits for its reader, and the reply reaches that reader whole once it
// reads (in the multithreaded mode the reply is made by a worker).
TEST_P(SvcSlowReaderTest, AReplyNobodyReadsDoesNotHoldTheOthers) {
  int fd = NonReader(server.TcpPort());
  ASSERT_GE(fd, 0);
  Bytes data = Pattern(16u << 20);
  ASSERT_TRUE(SendAll(fd, EchoRecord(77, data)));
  // Others are served while the reply waits (an event, not a time).
  ASSERT_TRUE(ReplyBegun(fd));
  for (int i = 0; i < 3; ++i) ExpectServing();
  StartReading(fd);
  Bytes reply = RecvRecord(fd);
  ASSERT_EQ(reply.size(), 24u + 4u + data.size());
  EXPECT_EQ(Get32(reply, 0), 77u);
  EXPECT_EQ(Get32(reply, 20), 0u);  // SUCCESS
  EXPECT_EQ(Get32(reply, 24), data.size());
  EXPECT_TRUE(std::equal(data.begin(), data.end(), reply.begin() + 28));
  // The connection goes on serving calls after the late read.
  ASSERT_TRUE(SendAll(fd, Record(CallMsg(78, kProg, kLow, kProcNull))));
  Bytes next = RecvRecord(fd);
  ASSERT_GE(next.size(), 24u);
  EXPECT_EQ(Get32(next, 0), 78u);
  ::close(fd);
}

// Calls sent behind a reply that is still waiting are answered after it,
// in order.
TEST_P(SvcSlowReaderTest, CallsBehindAWaitingReplyAreAnsweredInOrder) {
  int fd = NonReader(server.TcpPort());
  ASSERT_GE(fd, 0);
  Bytes data = Pattern(4u << 20);
  Bytes burst = EchoRecord(1, data);
  for (uint32_t i = 2; i <= 20; ++i) {
    Bytes r = Record(CallMsg(i, kProg, kLow, kProcNull));
    burst.insert(burst.end(), r.begin(), r.end());
  }
  ASSERT_TRUE(SendAll(fd, burst));
  ExpectServing();
  StartReading(fd);
  Bytes first = RecvRecord(fd);
  ASSERT_EQ(first.size(), 28u + data.size());
  EXPECT_EQ(Get32(first, 0), 1u);
  for (uint32_t i = 2; i <= 20; ++i) {
    Bytes rep = RecvRecord(fd);
    ASSERT_GE(rep.size(), 24u) << i;
    EXPECT_EQ(Get32(rep, 0), i);
  }
  ::close(fd);
}

// A reply that grows past the bound of what a connection may leave unsent
// ends the connection: its reader gets part of it, then the end. (Replies
// here are larger than what the kernels of both ends hold.)
TEST_P(SvcSlowReaderTest, AnUnsentReplyPastItsBoundEndsTheConnection) {
  int64_t saved = __atomic_load_n(&svcReplyQueueLimit, __ATOMIC_RELAXED);
  __atomic_store_n(&svcReplyQueueLimit, int64_t{1} << 20, __ATOMIC_RELAXED);
  int fd = NonReader(server.TcpPort());
  ASSERT_GE(fd, 0);
  Bytes data = Pattern(16u << 20);
  ASSERT_TRUE(SendAll(fd, EchoRecord(5, data)));
  // The reply is made while nobody reads (a worker may start late).
  ASSERT_TRUE(ReplyBegun(fd));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ExpectServing();
  size_t total = 0;
  EXPECT_TRUE(ReadToEnd(fd, &total));
  EXPECT_LT(total, data.size());
  ExpectServing();
  ::close(fd);
  __atomic_store_n(&svcReplyQueueLimit, saved, __ATOMIC_RELAXED);
}

// Whether the server holds reply bytes that wait for their peer.
bool ReplyWaits(Server &server) {
  const TliTable *t = server.ctx->tli;
  for (int fd = 0; t != nullptr && fd < t->slotCount; ++fd) {
    if (t->slots[fd].sendPending.load(std::memory_order_acquire) != 0) return true;
  }
  return false;
}

// A reply not taken whole within the record time ends its connection,
// whether its reader never reads (found by the loop's look at waiting
// replies) or reads a little now and then: the reader trickles (512 bytes
// every 40 ms, far too slow to take 16 MiB) until the server lets go of the
// reply, which it does by its record time, not when the peer next makes
// room. The bound on that is wide for a loaded machine (the loop looks
// every 50 ms) and still well below the seconds a peer's rare wake-ups give.
TEST_P(SvcSlowReaderTest, AReplyNotTakenWithinTheRecordTimeEndsTheConnection) {
  constexpr int64_t kRecordMs = 300;
  constexpr auto kCutBound = std::chrono::milliseconds(kRecordMs + 2500);
  for (bool trickles : {false, true}) {
    SCOPED_TRACE(trickles ? "trickles" : "never reads");
    int64_t saved = __atomic_load_n(&svcRecordWaitMs, __ATOMIC_RELAXED);
    int fd = NonReader(server.TcpPort());
    ASSERT_GE(fd, 0);
    Bytes data = Pattern(16u << 20);
    ASSERT_TRUE(SendAll(fd, EchoRecord(6, data)));
    ASSERT_TRUE(ReplyBegun(fd));
    for (int i = 0; i < 3000 && !ReplyWaits(server); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(ReplyWaits(server));
    const auto bounded = std::chrono::steady_clock::now();
    __atomic_store_n(&svcRecordWaitMs, kRecordMs, __ATOMIC_RELAXED);
    size_t total = 0;
    if (!trickles) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2 * kRecordMs));
      ExpectServing();
    } else {
      std::vector<unsigned char> buf(512);
      while (ReplyWaits(server) && std::chrono::steady_clock::now() - bounded < std::chrono::seconds(15)) {
        ssize_t n = ::recv(fd, buf.data(), buf.size(), 0);
        if (n <= 0) break;
        total += static_cast<size_t>(n);
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
      }
      const auto held = std::chrono::steady_clock::now() - bounded;
      EXPECT_FALSE(ReplyWaits(server));
      EXPECT_LT(held, kCutBound) << "the reply was held "
                                 << std::chrono::duration_cast<std::chrono::milliseconds>(held).count()
                                 << " ms past a record time of " << kRecordMs << " ms";
    }
    size_t rest = 0;
    EXPECT_TRUE(ReadToEnd(fd, &rest));
    EXPECT_LT(total + rest, data.size());
    __atomic_store_n(&svcRecordWaitMs, saved, __ATOMIC_RELAXED);
    ExpectServing();
    ::close(fd);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, SvcSlowReaderTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &i) {
                           return std::string(i.param ? "Workers" : "OneThread");
                         });

}  // namespace
