/*
 * The server side under load and bad input: a storm of truncated and
 * garbage requests interleaved with good calls from several threads, more
 * connections than the descriptor table holds (the longest idle give way),
 * and the user multithreaded mode with worker threads serving requests of
 * many clients at once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "svc_peer_tirpc.h"
#include "svc_test_util.h"

namespace {

using namespace svctest;

Bytes Pattern(size_t n, unsigned seed) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>(i * 31 + seed);
  return b;
}

/* One bad request of kind `k`; the sockets are closed at once. */
void BadRequest(int k, uint16_t tcpPort, uint16_t udpPort, int udp, uint32_t n) {
  switch (k % 8) {
    case 0: {  // garbage record
      int fd = TcpConnect(tcpPort);
      if (fd >= 0) {
        SendAll(fd, Record(Pattern(48 + n % 50, n)));
        ::close(fd);
      }
      return;
    }
    case 1: {  // record that claims 4096 bytes and brings 10
      int fd = TcpConnect(tcpPort);
      if (fd >= 0) {
        SendAll(fd, Bytes{0x80, 0, 0x10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        ::close(fd);
      }
      return;
    }
    case 2: {  // a count far beyond what arrives
      int fd = TcpConnect(tcpPort);
      if (fd >= 0) {
        Bytes m = CallMsg(n, kProg, kLow, kProcEcho);
        Put32(&m, 0x7FFFFFF0u);
        m.resize(m.size() + 200, 0x11);
        SendAll(fd, Record(m));
        ::close(fd);
      }
      return;
    }
    case 3: {  // connects and goes
      int fd = TcpConnect(tcpPort);
      if (fd >= 0) ::close(fd);
      return;
    }
    case 4: {  // a fragment header cut in two
      int fd = TcpConnect(tcpPort);
      if (fd >= 0) {
        SendAll(fd, Bytes{0x80, 0});
        ::close(fd);
      }
      return;
    }
    case 5:  // garbage datagram
      SendTo(udp, udpPort, Pattern(16 + n % 200, n));
      return;
    case 6:  // short datagram
      SendTo(udp, udpPort, Bytes(1 + n % 15, 0));
      return;
    default: {  // datagram call with an oversized count (answered GARBAGE_ARGS)
      Bytes m = CallMsg(n, kProg, kLow, kProcEcho);
      Put32(&m, 0xFFFFFFF0u);
      SendTo(udp, udpPort, m);
      return;
    }
  }
}

TEST(SvcStorm, GoodCallsAreAnsweredThroughAThousandBadRequests) {
  Server server;
  ASSERT_TRUE(server.Start());
  constexpr int kThreads = 4;
  constexpr int kBadPerThread = 250;
  std::atomic<int> goodOk{0}, goodTried{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      void *tcp = svcpeer::Client(true, server.TcpPort(), kProg, kLow);
      void *udp = svcpeer::Client(false, server.UdpPort(), kProg, kHigh);
      int raw = UdpSocket();
      for (int i = 0; i < kBadPerThread; ++i) {
        BadRequest(i + t, server.TcpPort(), server.UdpPort(), raw, static_cast<uint32_t>(i * 7 + t));
        if (i % 5 != 0) continue;
        ++goodTried;
        Bytes in = Pattern(100 + static_cast<size_t>(i) * 3, static_cast<unsigned>(t)), out;
        bool ok = tcp != nullptr && svcpeer::Echo(tcp, in, &out) == svcpeer::kSuccess && out == in;
        ok = ok && udp != nullptr && svcpeer::Call(udp, kProcNull) == svcpeer::kSuccess;
        if (ok) ++goodOk;
      }
      svcpeer::Destroy(tcp);
      svcpeer::Destroy(udp);
      if (raw >= 0) ::close(raw);
    });
  }
  for (auto &th : threads) th.join();
  EXPECT_EQ(goodOk.load(), goodTried.load());
  EXPECT_EQ(goodTried.load(), kThreads * kBadPerThread / 5);
  // Still serving a fresh client afterwards.
  void *cl = svcpeer::Client(true, server.TcpPort(), kProg, kHigh);
  ASSERT_NE(cl, nullptr);
  EXPECT_EQ(svcpeer::Call(cl, kProcNull), svcpeer::kSuccess);
  svcpeer::Destroy(cl);
  server.Stop();
}

TEST(SvcStorm, ManyConcurrentConnections) {
  Server server;
  ASSERT_TRUE(server.Start());
  constexpr int kClients = 40;
  std::vector<void *> clients;
  for (int i = 0; i < kClients; ++i) {
    clients.push_back(svcpeer::Client(true, server.TcpPort(), kProg, kLow + i % 3, 1000, 1000));
    ASSERT_NE(clients.back(), nullptr) << i;
  }
  std::atomic<int> ok{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 3; ++round) {
        for (int i = t; i < kClients; i += 8) {
          Bytes in = Pattern(2500, static_cast<unsigned>(i)), out;
          if (svcpeer::Echo(clients[i], in, &out) == svcpeer::kSuccess && out == in) ++ok;
        }
      }
    });
  }
  for (auto &th : threads) th.join();
  EXPECT_EQ(ok.load(), kClients * 3);
  for (void *c : clients) svcpeer::Destroy(c);
  server.Stop();
}

TEST(SvcStorm, ConnectionsBeyondTheTableReplaceTheLongestIdle) {
  Server server;
  ASSERT_TRUE(server.Start());
  constexpr int kConns = 80;  // the server's table has 64 descriptors
  std::vector<int> fds;
  for (int i = 0; i < kConns; ++i) {
    int fd = TcpConnect(server.TcpPort());
    ASSERT_GE(fd, 0) << i;
    fds.push_back(fd);
  }
  // Each new connection beyond the table closed the oldest idle one, so
  // the latest connections are the ones still open.
  std::vector<bool> answered(kConns, false);
  for (int i = kConns - 1; i >= 0; --i) {
    if (!SendAll(fds[i], Record(CallMsg(static_cast<uint32_t>(i), kProg, kLow, kProcNull)))) {
      continue;
    }
    Bytes rep = RecvRecord(fds[i]);
    answered[i] = rep.size() >= 24 && Get32(rep, 0) == static_cast<uint32_t>(i);
  }
  int count = 0;
  for (bool a : answered) count += a ? 1 : 0;
  EXPECT_GE(count, 50);
  EXPECT_LT(count, kConns);
  EXPECT_FALSE(answered[0]);
  EXPECT_TRUE(answered[kConns - 1]);
  for (int fd : fds) ::close(fd);
  void *cl = svcpeer::Client(true, server.TcpPort(), kProg, kLow);
  ASSERT_NE(cl, nullptr);
  EXPECT_EQ(svcpeer::Call(cl, kProcNull, 2), svcpeer::kSuccess);
  svcpeer::Destroy(cl);
  server.Stop();
}

class SvcMtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int mode = RPC_SVC_MT_USER;
    ASSERT_TRUE(rpc_control(RPC_SVC_MTMODE_SET, &mode));
  }
  void TearDown() override {
    int mode = RPC_SVC_MT_NONE;
    rpc_control(RPC_SVC_MTMODE_SET, &mode);
  }
};

TEST_F(SvcMtTest, WorkersServeConnectionsAndDatagrams) {
  Server server;
  ASSERT_TRUE(server.Start(true));
  std::atomic<int> ok{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      void *tcp = svcpeer::Client(true, server.TcpPort(), kProg, kLow, 700, 700);
      void *udp = svcpeer::Client(false, server.UdpPort(), kProg, kHigh);
      for (int i = 0; i < 30; ++i) {
        Bytes in = Pattern(static_cast<size_t>(i) * 97 + 1, static_cast<unsigned>(t)), out;
        if (tcp != nullptr && svcpeer::Echo(tcp, in, &out) == svcpeer::kSuccess && out == in) ++ok;
        out.clear();
        if (udp != nullptr && svcpeer::Echo(udp, in, &out) == svcpeer::kSuccess && out == in) ++ok;
      }
      svcpeer::Destroy(tcp);
      svcpeer::Destroy(udp);
    });
  }
  // Connections that end while their request is with a worker.
  for (int i = 0; i < 20; ++i) BadRequest(i % 5, server.TcpPort(), server.UdpPort(), -1, 1);
  for (auto &th : threads) th.join();
  EXPECT_EQ(ok.load(), 8 * 30 * 2);
  server.Stop();
}

}  // namespace
