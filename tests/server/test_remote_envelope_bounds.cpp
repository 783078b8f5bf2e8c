/*
 * A hostile server's reply to an enveloped call: the envelope claims an
 * encrypted payload of almost 4 GiB but only 64 KiB follow before the
 * connection closes. The call fails, promptly, having taken no more memory
 * than the bytes that came (the sanitizers see every allocation).
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "crypto/encrypt_provider.h"
#include "standin_client.h"

using namespace standintest;

namespace {

void Put32(std::vector<unsigned char> *b, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b->push_back(static_cast<unsigned char>(v >> s));
}

/* Serves one connection: reads the first call's xid, answers it with an
 * accepted reply whose envelope count is `claimed`, sends `sent` bytes of
 * payload, closes. */
void HostileServer(int listener, uint32_t claimed, size_t sent) {
  pollfd p = {listener, POLLIN, 0};
  if (::poll(&p, 1, 5000) <= 0) return;
  int fd = ::accept(listener, nullptr, nullptr);
  if (fd < 0) return;
  unsigned char head[8];
  size_t got = 0;
  while (got < sizeof head) {
    pollfd q = {fd, POLLIN, 0};
    if (::poll(&q, 1, 5000) <= 0) break;
    ssize_t n = ::recv(fd, head + got, sizeof head - got, 0);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  if (got == sizeof head) {
    std::vector<unsigned char> body;
    body.insert(body.end(), head + 4, head + 8); /* xid */
    for (uint32_t w : {1u, 0u, 0u, 0u, 0u, claimed}) Put32(&body, w);
    body.resize(body.size() + sent, 0xA5);
    std::vector<unsigned char> record;
    Put32(&record, 0x80000000u | static_cast<uint32_t>(body.size()));
    record.insert(record.end(), body.begin(), body.end());
    for (size_t off = 0; off < record.size();) {
      ssize_t n = ::send(fd, record.data() + off, record.size() - off, MSG_NOSIGNAL);
      if (n <= 0) break;
      off += static_cast<size_t>(n);
    }
  }
  ::shutdown(fd, SHUT_RDWR);
  ::close(fd);
}

TEST(RemoteEnvelopeBounds, OverclaimedReplyPayloadFailsTheCall) {
  int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in sin = {};
  sin.sin_family = AF_INET;
  sin.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof sin;
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr *>(&sin), sizeof sin), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr *>(&sin), &len), 0);
  std::thread server(HostileServer, listener, 0xFFFFFFF0u, size_t{65536});

  LoadEncryptionStaticFunctions();
  {
    Client c(ntohs(sin.sin_port));
    EncryptionContext *ec = &c.s()->encryptionContext;
    ASSERT_EQ(DYN_InitEncryption(ec), 0);
    unsigned char pre[40], serverRandom[20], clientRandom[20];
    ASSERT_EQ(DYN_GenRandomBytes(ec, sizeof pre, pre), 0);
    ASSERT_EQ(DYN_GenRandomBytes(ec, sizeof serverRandom, serverRandom), 0);
    ASSERT_EQ(DYN_GenRandomBytes(ec, sizeof clientRandom, clientRandom), 0);
    int pk = 0, data = 0;
    DYN_GetEncryptAlgDefaults(&pk, &data);
    ConnectionKeyState &keys = c.conn.keyState;
    ASSERT_EQ(DYN_GenDataEncryptKeys(ec, data, pre, serverRandom, clientRandom, &keys.serverToClientKeys,
                                     &keys.clientToServerKeys),
              0);
    c.conn.encrypt = 1;
    ASSERT_NE(c.Connect(), nullptr);

    QzReleaseCurrentUser12In req = {};
    std::strcpy(req.userName, "Gone");
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(qzreleasecurrentuser_14(&req, c.handle), nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(c.s()->codec.byteGuard, 0) << "the guard is back after the failed call";
    DYN_EndEncryption(ec);
  }
  server.join();
  ::close(listener);
}

}  // namespace
