/*
 * A hostile loopback relay in front of the stand-in: requests pass as they
 * come; every reply record the stand-in sends is collected whole and handed
 * to a test's routine, which says what the client gets instead (the record
 * as it is, cut short, framed in another way) and whether the connection
 * closes after it. Replies are numbered across connections in the order
 * they leave the stand-in. Every wait is bounded by poll time-outs and a
 * stop flag.
 */
#ifndef QZ_TESTS_SERVER_REPLY_MANGLER_H
#define QZ_TESTS_SERVER_REPLY_MANGLER_H

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "loopback_relay.h"

namespace standintest {

/* What the client receives in place of one reply record. */
struct Mangled {
  std::string bytes; /* framing included */
  bool close = false;
};

/* The reply record's body (its fragments joined) in one last fragment. */
inline std::string Frame(const std::string &body) {
  uint32_t h = 0x80000000u | static_cast<uint32_t>(body.size());
  std::string out;
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>(h >> s));
  return out + body;
}

/* `index`: the reply's number (from 0); `body`: the record's bytes. */
using Mangler = std::function<Mangled(int index, const std::string &body)>;

class ReplyMangler {
 public:
  ReplyMangler() = default;
  ~ReplyMangler() { Stop(); }
  ReplyMangler(const ReplyMangler &) = delete;
  ReplyMangler &operator=(const ReplyMangler &) = delete;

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
    for (PumpThread &t : pumps_) t.thread.join();
    pumps_.clear();
    if (listen_ >= 0) ::close(listen_);
    listen_ = -1;
  }

  uint16_t Port() const { return port_; }

  /* The routine for the replies from now on (none: replies pass as sent);
   * the numbering starts again at 0. */
  void Set(Mangler m) {
    std::lock_guard<std::mutex> hold(lock_);
    mangler_ = std::move(m);
    replies_ = 0;
    bodies_.clear();
  }
  /* The bodies of the replies since the last Set, as the stand-in sent them. */
  std::vector<std::string> Bodies() {
    std::lock_guard<std::mutex> hold(lock_);
    return bodies_;
  }
  /* Drops every connection being relayed (the next request of a client finds
   * its connection closed); returns once they are closed (bounded wait). */
  void DropConnections() {
    ++dropEpoch_;
    for (int i = 0; i < 500 && Pumping() > 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  /* Connections being relayed. */
  int Pumping() const { return pumping_; }

 private:
  void AcceptLoop() {
    while (!stop_) {
      pollfd p = {listen_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      int client = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      int server = ConnectLoopback(target_);
      if (server < 0) {
        ::close(client);
        continue;
      }
      Reap();
      auto done = std::make_shared<std::atomic<bool>>(false);
      pumps_.push_back({std::thread([this, client, server, done] {
                          Pump(client, server);
                          *done = true;
                        }),
                        done});
    }
  }

  /* Joins the pumps whose connections are over. */
  void Reap() {
    for (size_t i = 0; i < pumps_.size();) {
      if (!*pumps_[i].done) {
        ++i;
        continue;
      }
      pumps_[i].thread.join();
      pumps_.erase(pumps_.begin() + static_cast<long>(i));
    }
  }

  /* Takes whole reply records off the front of `in`; false when the
   * connection is to close. */
  bool Replies(std::string &in, std::string &record, int client) {
    for (;;) {
      if (in.size() < 4) return true;
      uint32_t h = (uint32_t{static_cast<unsigned char>(in[0])} << 24) |
                   (uint32_t{static_cast<unsigned char>(in[1])} << 16) |
                   (uint32_t{static_cast<unsigned char>(in[2])} << 8) |
                   uint32_t{static_cast<unsigned char>(in[3])};
      size_t len = h & 0x7FFFFFFFu;
      if (in.size() < 4 + len) return true;
      record.append(in, 4, len);
      in.erase(0, 4 + len);
      if ((h & 0x80000000u) == 0) continue;
      Mangled out{Frame(record), false};
      {
        std::lock_guard<std::mutex> hold(lock_);
        bodies_.push_back(record);
        if (mangler_) out = mangler_(replies_, record);
        ++replies_;
      }
      record.clear();
      if (!SendAll(client, out.bytes.data(), out.bytes.size()) || out.close) return false;
    }
  }

  void Pump(int client, int server) {
    ++pumping_;
    char buffer[65536];
    std::string in, record;
    const int epoch = dropEpoch_;
    bool open = true;
    while (open && !stop_ && dropEpoch_ == epoch) {
      pollfd p[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
      if (::poll(p, 2, 20) <= 0) continue;
      for (int i = 0; i < 2 && open; ++i) {
        if ((p[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
        ssize_t n = ::recv(p[i].fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
          open = false;
        } else if (i == 0) {
          open = SendAll(server, buffer, static_cast<size_t>(n));
        } else {
          in.append(buffer, static_cast<size_t>(n));
          open = Replies(in, record, client);
        }
      }
    }
    ::close(client);
    ::close(server);
    --pumping_;
  }

  uint16_t target_ = 0;
  uint16_t port_ = 0;
  int listen_ = -1;
  std::atomic<bool> stop_{false};
  std::atomic<int> dropEpoch_{0};
  std::atomic<int> pumping_{0};
  std::thread acceptor_;
  struct PumpThread {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  std::vector<PumpThread> pumps_;
  std::mutex lock_;
  Mangler mangler_;
  int replies_ = 0;
  std::vector<std::string> bodies_;
};

}  // namespace standintest

#endif
