/*
 * The stand-in keeps serving after hostile peers: a huge list count, a
 * fragment header claiming 2 GiB, a truncated call header, garbage and a
 * connection that stays silent. Rounds of probes leave no descriptor behind
 * (and, under the sanitizers, no memory).
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "standin_client.h"

using namespace standintest;
using standin::StandIn;

namespace {

void Put32(Bytes *b, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b->push_back(static_cast<unsigned char>(v >> s));
}

Bytes CallMsg(uint32_t proc, const Bytes &args) {
  Bytes m;
  for (uint32_t w : {0x1234u, 0u, 2u, standin::kProgMain, 14u, proc, 0u, 0u, 0u, 0u}) Put32(&m, w);
  m.insert(m.end(), args.begin(), args.end());
  return m;
}

Bytes Record(const Bytes &msg, uint32_t claim = 0) {
  Bytes r;
  Put32(&r, 0x80000000u | (claim != 0 ? claim : static_cast<uint32_t>(msg.size())));
  r.insert(r.end(), msg.begin(), msg.end());
  return r;
}

int Connect(uint16_t port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in sin = {};
  sin.sin_family = AF_INET;
  sin.sin_port = htons(port);
  sin.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr *>(&sin), sizeof sin) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

/* Sends the bytes and waits (bounded) until the stand-in closes or answers. */
void Probe(uint16_t port, const Bytes &bytes) {
  int fd = Connect(port);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
  pollfd p = {fd, POLLIN, 0};
  ::poll(&p, 1, 300);
  ::close(fd);
}

int OpenDescriptors() {
  int n = 0;
  DIR *d = ::opendir("/proc/self/fd");
  while (d != nullptr && ::readdir(d) != nullptr) ++n;
  if (d != nullptr) ::closedir(d);
  return n;
}

void ExpectServing(StandIn &server) {
  Client c(server.Port());
  ASSERT_NE(c.Connect(), nullptr);
  QzReleaseCurrentUser12In req = {};
  void *r = qzreleasecurrentuser_14(&req, c.handle);
  ASSERT_NE(r, nullptr);
  wiretest::Free(P(xdr_QzStatusOnly12Out), r);
}

TEST(StandInHostile, KeepsServingAfterProbes) {
  StandIn server;
  ASSERT_TRUE(server.Start());
  Bytes hugeCount;
  Put32(&hugeCount, 0xFFFFFFF0u); /* the first string of a headerless request */
  Bytes truncated = CallMsg(47, {});
  truncated.resize(14);
  Bytes garbage;
  for (int i = 0; i < 200; ++i) garbage.push_back(static_cast<unsigned char>(i * 37 + 11));
  const Bytes probes[] = {
      Record(CallMsg(90, hugeCount)),
      Record(CallMsg(47, hugeCount)),
      Record(CallMsg(47, {}), 0x7FFFFFFFu),
      Record(truncated),
      garbage,
  };
  /* A silent peer holds a connection open through all the rounds. */
  int silent = Connect(server.Port());
  ASSERT_GE(silent, 0);
  ExpectServing(server);
  int before = OpenDescriptors();
  for (int round = 0; round < 5; ++round) {
    for (const Bytes &p : probes) Probe(server.Port(), p);
  }
  ExpectServing(server);
  /* The stand-in's side of every probe connection is gone again. */
  int after = before;
  for (int i = 0; i < 100 && (after = OpenDescriptors()) > before; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_LE(after, before);
  ::close(silent);
  server.Stop();
}

}  // namespace
