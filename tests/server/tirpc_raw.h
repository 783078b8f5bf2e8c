/*
 * A libtirpc client that sends ready-made argument bytes and returns the
 * reply's bytes as they came, for checking the stand-in (and the kit's
 * stubs) against an independent implementation of record marking and call
 * and reply headers. Plain types only: no libtirpc header is seen outside
 * tirpc_raw.cpp.
 */
#ifndef QZ_TESTS_SERVER_TIRPC_RAW_H
#define QZ_TESTS_SERVER_TIRPC_RAW_H

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace tirpcraw {

/* One call over TCP to 127.0.0.1:port; the call status (0 success). The
 * argument bytes go out as they are (a multiple of 4); the reply is read
 * 4 bytes at a time to the end of its record. */
int Call(uint16_t port, uint32_t prog, uint32_t vers, uint32_t proc,
         const std::vector<unsigned char> &args, std::vector<unsigned char> *reply);

/* A client kept open for repeated null calls (benchmark); null on failure. */
void *Open(uint16_t port, uint32_t prog, uint32_t vers);
int Null(void *client);
void Close(void *client);

/* A libtirpc server on 127.0.0.1 (an ephemeral TCP port) that registers
 * its programs at one version only, so that libtirpc itself answers
 * PROG_MISMATCH for any other version. Every call of that version is
 * answered with the bytes `answers` holds for its procedure (a null reply
 * for procedure 0, garbage-arguments for one it does not hold). One peer
 * at a time (libtirpc's server state is the process's). */
class Peer {
 public:
  using Answers = std::map<uint32_t, std::vector<unsigned char>>;
  /* False when the server cannot be made. */
  bool Start(const std::vector<uint32_t> &programs, uint32_t vers, const Answers &answers);
  void Stop();
  uint16_t Port() const { return port_; }
  /* (version, procedure) of every call the peer dispatched. */
  std::vector<std::pair<uint32_t, uint32_t>> Calls();
  ~Peer() { Stop(); }

 private:
  void Loop();
  std::vector<uint32_t> programs_;
  uint32_t vers_ = 0;
  uint16_t port_ = 0;
  void *xprt_ = nullptr;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace tirpcraw

#endif
