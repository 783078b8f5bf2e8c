/*
 * The server side against small hostile peers on loopback: records that
 * cannot be calls inside fragments claiming huge lengths, floods of empty
 * fragments, records cut into more fragments than any writer makes, and
 * idle connections that fill the descriptor table.
 * Each peer then stays connected and silent, so a server that went on
 * reading would hold the connection (and the single service thread) for
 * its whole read wait; the tests check that the server drops it at once
 * and goes on serving others. Every wait is bounded.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "svc_peer_tirpc.h"
#include "svc_test_util.h"

using qz::rpc::svcConnIdleLimitMs;
using qz::rpc::svcGatherBudget;
using qz::rpc::svcRecordWaitMs;

namespace {

using namespace svctest;

class SvcHostileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.Start()); }
  void TearDown() override { server.Stop(); }

  // The server still answers a well-behaved client.
  void ExpectServing() {
    void *cl = svcpeer::Client(true, server.TcpPort(), kProg, kLow);
    ASSERT_NE(cl, nullptr);
    EXPECT_EQ(svcpeer::Call(cl, kProcNull, 5), svcpeer::kSuccess);
    svcpeer::Destroy(cl);
  }

  Server server;
};

Bytes Words(std::initializer_list<uint32_t> words) {
  Bytes b;
  for (uint32_t w : words) Put32(&b, w);
  return b;
}

TEST_F(SvcHostileTest, RecordsThatCannotBeCallsAreDroppedAtOnce) {
  struct Case {
    const char *what;
    Bytes head;  // the start of a fragment that claims 2 GiB
  };
  Bytes longCred = Words({7, 0, 2, kProg, kLow, kProcNull, 1, 401});
  Bytes longVerf = Words({8, 0, 2, kProg, kLow, kProcNull, 0, 0, 1, 401});
  const Case cases[] = {
      {"a reply", Words({5, 1, 0, 0, 0, 0, 0, 0})},
      {"credential of 401 bytes", longCred},
      {"verifier of 401 bytes", longVerf},
  };
  for (bool last : {false, true}) {
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(c.what) + (last ? ", last fragment" : ", first fragment"));
      int fd = TcpConnect(server.TcpPort());
      ASSERT_GE(fd, 0);
      Bytes rec;
      Put32(&rec, 0x7FFFFFF0u | (last ? 0x80000000u : 0u));
      rec.insert(rec.end(), c.head.begin(), c.head.end());
      rec.resize(rec.size() + 64, 0x41);
      ASSERT_TRUE(SendAll(fd, rec));
      // The peer stays connected and silent: only the server can end this.
      EXPECT_TRUE(ClosedWithin(fd, kWaitMs));
      ExpectServing();
      ::close(fd);
    }
  }
}

TEST_F(SvcHostileTest, EmptyFragmentFloodsAreDropped) {
  struct Case {
    const char *what;
    bool afterHeader;  // the empty fragments follow a call header
  };
  for (const Case &c : {Case{"before the call header", false}, Case{"inside the arguments", true}}) {
    SCOPED_TRACE(c.what);
    int fd = TcpConnect(server.TcpPort());
    ASSERT_GE(fd, 0);
    Bytes flood;
    if (c.afterHeader) {
      Bytes call = CallMsg(9, kProg, kLow, kProcEcho);
      Put32(&flood, static_cast<uint32_t>(call.size()));  // first fragment, not last
      flood.insert(flood.end(), call.begin(), call.end());
    }
    flood.resize(flood.size() + 4 * 1000, 0);  // 1,000 empty non-last fragments
    ASSERT_TRUE(SendAll(fd, flood));
    EXPECT_TRUE(ClosedWithin(fd, kWaitMs));
    ExpectServing();
    ::close(fd);
  }
}

TEST_F(SvcHostileTest, RecordsOfTooManyFragmentsAreDropped) {
  int fd = TcpConnect(server.TcpPort());
  ASSERT_GE(fd, 0);
  Bytes call = CallMsg(10, kProg, kLow, kProcEcho);
  Put32(&call, 8u << 20);  // an echo of 8 MiB, sent one byte per fragment
  Bytes rec;
  Put32(&rec, static_cast<uint32_t>(call.size()));
  rec.insert(rec.end(), call.begin(), call.end());
  // The writer runs beside the check: the server stops reading once it
  // drops the connection, so the sends may fail.
  std::thread writer([fd, rec] {
    if (!SendAll(fd, rec)) return;
    Bytes chunk;
    for (int i = 0; i < 4096; ++i) {
      Put32(&chunk, 1);
      chunk.push_back(0x61);
    }
    for (uint32_t sent = 0; sent <= kMaxRecordFragments; sent += 4096) {
      if (!SendAll(fd, chunk)) return;
    }
  });
  writer.join();
  EXPECT_TRUE(ClosedWithin(fd, kWaitMs));
  ExpectServing();
  ::close(fd);
}

// A null call answered on a raw connection.
bool NullCall(int fd, uint32_t xid) {
  if (!SendAll(fd, Record(CallMsg(xid, kProg, kLow, kProcNull)))) return false;
  Bytes rep = RecvRecord(fd);
  return rep.size() >= 24 && Get32(rep, 0) == xid;
}

TEST_F(SvcHostileTest, FullTableClosesTheLongestIdleConnection) {
  // The table has 64 descriptors; the listener and the datagram endpoint
  // hold two. Each connection makes a call, so all are open and idle.
  std::vector<int> conns;
  for (uint32_t i = 0; i < 62; ++i) {
    int fd = TcpConnect(server.TcpPort());
    ASSERT_GE(fd, 0) << i;
    conns.push_back(fd);
    ASSERT_TRUE(NullCall(fd, 100 + i)) << i;
  }
  ExpectServing();  // the new client takes the place of the first
  EXPECT_TRUE(ClosedWithin(conns[0], kWaitMs));
  EXPECT_TRUE(NullCall(conns[1], 1));
  EXPECT_TRUE(NullCall(conns[61], 2));
  for (int fd : conns) ::close(fd);
}

TEST_F(SvcHostileTest, IdleConnectionsTimeOut) {
  int64_t saved = __atomic_load_n(&svcConnIdleLimitMs, __ATOMIC_RELAXED);
  __atomic_store_n(&svcConnIdleLimitMs, 20, __ATOMIC_RELAXED);
  int idle = TcpConnect(server.TcpPort());
  ASSERT_GE(idle, 0);
  ASSERT_TRUE(NullCall(idle, 1));
  std::this_thread::sleep_for(std::chrono::milliseconds(60));  // past the limit
  ExpectServing();  // the next accept closes what has been idle too long
  EXPECT_TRUE(ClosedWithin(idle, kWaitMs));
  __atomic_store_n(&svcConnIdleLimitMs, saved, __ATOMIC_RELAXED);
  ::close(idle);
}

// A peer that sends part of a record and then waits (or sends it a byte at
// a time) must not hold the one service thread: the others are answered
// at once, each with a few seconds' time-out.
TEST_F(SvcHostileTest, AStalledRecordDoesNotHoldTheOtherConnections) {
  Bytes call = CallMsg(11, kProg, kLow, kProcEcho);
  Put32(&call, 64);
  Bytes rec;
  Put32(&rec, 0x80000000u | static_cast<uint32_t>(call.size() + 64));
  rec.insert(rec.end(), call.begin(), call.end());
  std::vector<int> stalled;
  for (size_t cut : {size_t{2}, size_t{4}, size_t{20}, rec.size()}) {
    int fd = TcpConnect(server.TcpPort());
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(SendAll(fd, Bytes(rec.begin(), rec.begin() + static_cast<long>(cut))));
    stalled.push_back(fd);
  }
  for (int i = 0; i < 20; ++i) ExpectServing();
  // The stalled records stay open, their peers may still finish them.
  Bytes rest(64, 0x41);
  ASSERT_TRUE(SendAll(stalled.back(), rest));
  Bytes reply = RecvRecord(stalled.back());
  EXPECT_GE(reply.size(), 24u);
  for (int fd : stalled) ::close(fd);
}

// A record's whole time is bounded, not each of its bytes.
TEST_F(SvcHostileTest, ARecordTricklingInPastItsTimeEndsItsConnection) {
  int64_t saved = __atomic_load_n(&svcRecordWaitMs, __ATOMIC_RELAXED);
  __atomic_store_n(&svcRecordWaitMs, 200, __ATOMIC_RELAXED);
  int fd = TcpConnect(server.TcpPort());
  ASSERT_GE(fd, 0);
  Bytes rec = Record(CallMsg(12, kProg, kLow, kProcNull));
  bool closed = false;
  // A byte every 50 ms: each arrives well within the time, the record does
  // not.
  for (size_t i = 0; i + 1 < rec.size() && !closed; ++i) {
    if (!SendAll(fd, Bytes(rec.begin() + static_cast<long>(i), rec.begin() + static_cast<long>(i) + 1))) break;
    closed = ClosedWithin(fd, 50);
  }
  EXPECT_TRUE(closed || ClosedWithin(fd, kWaitMs));
  ExpectServing();
  ::close(fd);
  __atomic_store_n(&svcRecordWaitMs, saved, __ATOMIC_RELAXED);
}

// The bytes held for unfinished records are bounded across all
// connections: a connection whose record would take the server past its
// budget makes room by ending the largest holder, or ends itself when it
// is the largest. Budgets are set small here; every wait is bounded.
TEST_F(SvcHostileTest, UnfinishedRecordsShareOneBudgetAndTheLargestHolderGoesFirst) {
  const int64_t saved = __atomic_load_n(&svcGatherBudget, __ATOMIC_RELAXED);
  // Room for a record of 1 MiB and one small call beside it.
  __atomic_store_n(&svcGatherBudget, int64_t{1280} << 10, __ATOMIC_RELAXED);
  // An echo call of `n` argument bytes, in one fragment.
  auto echo = [](uint32_t xid, uint32_t n) {
    Bytes call = CallMsg(xid, kProg, kLow, kProcEcho);
    Put32(&call, n);
    call.insert(call.end(), n, 0x41);
    return Record(call);
  };
  // A holds 700 KB of a record of 900 KB: within the budget on its own.
  const Bytes big = echo(21, 900000);
  int a = TcpConnect(server.TcpPort());
  ASSERT_GE(a, 0);
  ASSERT_TRUE(SendAll(a, Bytes(big.begin(), big.begin() + 700000)));
  ExpectServing();
  EXPECT_FALSE(ClosedWithin(a, 100)) << "within the budget, A stays";
  // B's record takes the server past the budget: A, the largest, ends and
  // B is answered.
  int b = TcpConnect(server.TcpPort());
  ASSERT_GE(b, 0);
  ASSERT_TRUE(SendAll(b, echo(22, 300000)));
  Bytes reply = RecvRecord(b);
  EXPECT_GE(reply.size(), 300000u);
  EXPECT_TRUE(ClosedWithin(a, kWaitMs));
  // Alone past the budget, a connection is itself the largest holder.
  int c = TcpConnect(server.TcpPort());
  ASSERT_GE(c, 0);
  const Bytes huge = echo(23, 1500000);
  SendAll(c, huge);
  EXPECT_TRUE(ClosedWithin(c, kWaitMs));
  ExpectServing();
  ::close(a);
  ::close(b);
  ::close(c);
  __atomic_store_n(&svcGatherBudget, saved, __ATOMIC_RELAXED);
}

}  // namespace
