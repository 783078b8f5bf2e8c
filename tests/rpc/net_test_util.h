/*
 * Loopback addresses, raw sockets and per-process program numbers shared
 * by the client and server tests (and the server benchmark, so nothing here
 * needs GoogleTest).
 */
#ifndef QZ_TESTS_RPC_NET_TEST_UTIL_H
#define QZ_TESTS_RPC_NET_TEST_UTIL_H

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

namespace rpctest {

/* A program number of this process: `base` plus a multiple of `spacing`
 * taken from the process id, so test programs running at the same time
 * (other build trees too) never share a registration with rpcbind; the
 * numbers below the next multiple stay this process's own as well. */
inline uint32_t ProcessProgram(uint32_t base, uint32_t spacing) {
  return base + (static_cast<uint32_t>(::getpid()) % 0x8000u) * spacing;
}

/* 127.0.0.1 with `port`. */
inline sockaddr_in Loopback(uint16_t port) {
  sockaddr_in sin{};
  sin.sin_family = AF_INET;
  sin.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  sin.sin_port = htons(port);
  return sin;
}

/* A raw socket of `type` bound to 127.0.0.1 on a free port (its number in
 * `*port`), or -1. */
inline int RawSocket(int type, uint16_t *port) {
  int fd = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
  sockaddr_in sin = Loopback(0);
  socklen_t len = sizeof sin;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&sin), sizeof sin) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr *>(&sin), &len) != 0) {
    if (fd >= 0) ::close(fd);
    return -1;
  }
  *port = ntohs(sin.sin_port);
  return fd;
}

}  // namespace rpctest

#endif
