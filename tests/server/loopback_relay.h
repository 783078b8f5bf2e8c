/*
 * The socket steps the loopback relays in front of the stand-in share
 * (standin_relay.h, reply_mangler.h): listening on an ephemeral loopback
 * port, connecting to the stand-in's port and sending a whole buffer.
 */
#ifndef QZ_TESTS_SERVER_LOOPBACK_RELAY_H
#define QZ_TESTS_SERVER_LOOPBACK_RELAY_H

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

namespace standintest {

inline sockaddr_in LoopbackAddress(uint16_t port) {
  sockaddr_in sin = {};
  sin.sin_family = AF_INET;
  sin.sin_port = htons(port);
  sin.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return sin;
}

/* A listening socket on an ephemeral loopback port, its port in `*port`;
 * -1 on failure. */
inline int ListenLoopback(uint16_t *port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in sin = LoopbackAddress(0);
  socklen_t len = sizeof sin;
  if (::bind(fd, reinterpret_cast<sockaddr *>(&sin), sizeof sin) != 0 || ::listen(fd, 16) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr *>(&sin), &len) != 0) {
    ::close(fd);
    return -1;
  }
  *port = ntohs(sin.sin_port);
  return fd;
}

/* A socket connected to `port` on the loopback address; -1 on failure. */
inline int ConnectLoopback(uint16_t port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in sin = LoopbackAddress(port);
  if (::connect(fd, reinterpret_cast<sockaddr *>(&sin), sizeof sin) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

/* Sends all `n` bytes; false when the peer is gone. */
inline bool SendAll(int fd, const char *p, size_t n) {
  while (n > 0) {
    ssize_t w = ::send(fd, p, n, MSG_NOSIGNAL);
    if (w <= 0) return false;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

}  // namespace standintest

#endif
