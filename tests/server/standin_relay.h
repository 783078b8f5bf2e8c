/*
 * A loopback relay in front of the stand-in that keeps every byte it passes
 * on, both directions, so a test can look at exactly what travelled between
 * the client and the server. Each accepted connection is pumped by a thread
 * of its own; every wait is bounded by poll time-outs and a stop flag.
 */
#ifndef QZ_TESTS_SERVER_STANDIN_RELAY_H
#define QZ_TESTS_SERVER_STANDIN_RELAY_H

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "loopback_relay.h"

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
    listen_ = ListenLoopback(&port_);
    if (listen_ < 0) return false;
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
  void AcceptLoop() {
    while (!stop_) {
      pollfd p = {listen_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      int client = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      int server = ConnectLoopback(target_);
      if (server < 0) {
        ::close(client);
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
        open = SendAll(i == 0 ? server : client, buffer, static_cast<size_t>(n));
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
