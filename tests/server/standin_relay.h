/*
 * A loopback relay in front of the stand-in that keeps every byte it passes
 * on, both directions, so a test can look at exactly what travelled between
 * the client and the server. Each accepted connection is pumped by a thread
 * of its own; every wait is bounded by poll time-outs and a stop flag.
 */
#ifndef QZ_TESTS_SERVER_STANDIN_RELAY_H
#define QZ_TESTS_SERVER_STANDIN_RELAY_H

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace standintest {

class Relay {
 public:
  Relay() = default;
  ~Relay() { Stop(); }
  Relay(const Relay &) = delete;
  Relay &operator=(const Relay &) = delete;

  /* Listens on an ephemeral loopback port and forwards to `target`. */
  bool Start(uint16_t target) {
    target_ = target;
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listen_ < 0) return false;
    sockaddr_in sin = Loopback(0);
    socklen_t len = sizeof sin;
    if (::bind(listen_, reinterpret_cast<sockaddr *>(&sin), sizeof sin) != 0 ||
        ::listen(listen_, 16) != 0 ||
        ::getsockname(listen_, reinterpret_cast<sockaddr *>(&sin), &len) != 0) {
      return false;
    }
    port_ = ntohs(sin.sin_port);
    acceptor_ = std::thread([this] { AcceptLoop(); });
    return true;
  }

  void Stop() {
    stop_ = true;
    if (acceptor_.joinable()) acceptor_.join();
    for (std::thread &t : pumps_) t.join();
    pumps_.clear();
    if (listen_ >= 0) ::close(listen_);
    listen_ = -1;
  }

  uint16_t Port() const { return port_; }

  /* Everything relayed so far, both directions in arrival order. */
  std::string Bytes() {
    std::lock_guard<std::mutex> hold(lock_);
    return bytes_;
  }

 private:
  static sockaddr_in Loopback(uint16_t port) {
    sockaddr_in sin = {};
    sin.sin_family = AF_INET;
    sin.sin_port = htons(port);
    sin.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return sin;
  }

  void AcceptLoop() {
    while (!stop_) {
      pollfd p = {listen_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      int client = ::accept(listen_, nullptr, nullptr);
      if (client < 0) continue;
      int server = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in sin = Loopback(target_);
      if (server < 0 || ::connect(server, reinterpret_cast<sockaddr *>(&sin), sizeof sin) != 0) {
        ::close(client);
        if (server >= 0) ::close(server);
        continue;
      }
      pumps_.emplace_back([this, client, server] { Pump(client, server); });
    }
  }

  /* Copies both ways until either side closes or the relay stops. */
  void Pump(int client, int server) {
    char buffer[65536];
    bool open = true;
    while (open && !stop_) {
      pollfd p[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
      if (::poll(p, 2, 50) <= 0) continue;
      for (int i = 0; i < 2 && open; ++i) {
        if ((p[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
        ssize_t n = ::recv(p[i].fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
          open = false;
          break;
        }
        {
          std::lock_guard<std::mutex> hold(lock_);
          bytes_.append(buffer, static_cast<size_t>(n));
        }
        int to = i == 0 ? server : client;
        for (ssize_t sent = 0; sent < n;) {
          ssize_t w = ::send(to, buffer + sent, static_cast<size_t>(n - sent), MSG_NOSIGNAL);
          if (w <= 0) {
            open = false;
            break;
          }
          sent += w;
        }
      }
    }
    ::close(client);
    ::close(server);
  }

  uint16_t target_ = 0;
  uint16_t port_ = 0;
  int listen_ = -1;
  std::atomic<bool> stop_{false};
  std::thread acceptor_;
  std::vector<std::thread> pumps_;
  std::mutex lock_;
  std::string bytes_;
};

}  // namespace standintest

#endif
