/*
 * Helpers of the wire-record tests: a current session with chosen code sets
 * and protocol version, encode / decode / free through memory streams, and
 * byte-list builders.
 */
#ifndef QZ_TESTS_WIRE_WIRE_TEST_UTIL_H
#define QZ_TESTS_WIRE_WIRE_TEST_UTIL_H

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "qzapi_types.h"
#include "rpc/xdr/xdr.h"
#include "session/current_session.h"
#include "session/session_records.h"

namespace wiretest {

using Bytes = std::vector<unsigned char>;

/* A session made current in the calling thread for the object's life. */
class TestSession {
 public:
  explicit TestSession(int clientCodeSet = 65, int serverCodeSet = 65, uint32_t version = 14) {
    session_ = qz::session::NewSessionControlBlockForTest();
    session_->clientCodeSet = clientCodeSet;
    session_->serverCodeSet = serverCodeSet;
    auto *socket = static_cast<ServerSocket *>(std::calloc(1, sizeof(ServerSocket)));
    socket->protocolVersion = version;
    session_->serverSockets = socket;
    session_->currentSocket = socket;
    qz::session::SyncCodecProtocolVersion(session_);
    MakeCurrent();
  }
  ~TestSession() { qz::session::FreeSessionControlBlockForTest(session_); }
  TestSession(const TestSession &) = delete;
  TestSession &operator=(const TestSession &) = delete;

  void MakeCurrent() {
    std::memset(&control_, 0, sizeof control_);
    control_.sessionId = qz::session::SessionHandleOf(session_);
    GetSessionControlBlockPtr(&control_, nullptr);
  }
  void SetVersion(uint32_t v) {
    session_->currentSocket->protocolVersion = v;
    qz::session::SyncCodecProtocolVersion(session_);
  }
  unsigned TextGuard() const { return session_->codec.textGuard; }
  unsigned ByteGuard() const { return session_->codec.byteGuard; }
  SessionControlBlock *get() { return session_; }

 private:
  SessionControlBlock *session_;
  QZControlStruct control_;
};

/* No current session in the calling thread. */
inline void ClearCurrentSession() {
  QZControlStruct none;
  std::memset(&none, 0, sizeof none);
  GetSessionControlBlockPtr(&none, nullptr);
}

template <class T>
XdrProc P(XdrBool (*f)(XdrStream *, T *)) {
  return reinterpret_cast<XdrProc>(f);
}

/* Encodes `record`; false (and empty bytes) when the routine fails. */
inline bool Encode(XdrProc proc, void *record, Bytes *out, uint32_t room = 1u << 22) {
  std::vector<char> buf(room);
  XdrStream x;
  slxdrmem_create(nullptr, &x, buf.data(), room, XDR_ENCODE);
  out->clear();
  if (!proc(&x, record)) return false;
  uint32_t n = qz::rpc::XdrGetPos(&x);
  out->assign(buf.begin(), buf.begin() + n);
  return true;
}

/* Decodes `in` into the zeroed `record`; true only when every byte is used. */
inline bool Decode(XdrProc proc, const Bytes &in, void *record, size_t *used = nullptr) {
  std::vector<char> buf(in.begin(), in.end());
  XdrStream x;
  slxdrmem_create(nullptr, &x, buf.data(), static_cast<uint32_t>(buf.size()), XDR_DECODE);
  bool ok = proc(&x, record) != 0;
  if (used != nullptr) *used = qz::rpc::XdrGetPos(&x);
  return ok;
}

inline void Free(XdrProc proc, void *record) { slxdr_free(nullptr, proc, record); }

inline Bytes U32(std::initializer_list<uint32_t> words) {
  Bytes b;
  for (uint32_t w : words) {
    b.push_back(static_cast<unsigned char>(w >> 24));
    b.push_back(static_cast<unsigned char>(w >> 16));
    b.push_back(static_cast<unsigned char>(w >> 8));
    b.push_back(static_cast<unsigned char>(w));
  }
  return b;
}
inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes b;
  for (const Bytes &p : parts) b.insert(b.end(), p.begin(), p.end());
  return b;
}
/* Text padded with zeros to `size` bytes, then to a multiple of 4. */
inline Bytes Fixed(const std::string &text, size_t size) {
  Bytes b(text.begin(), text.end());
  b.resize(size, 0);
  b.resize((size + 3) & ~size_t(3), 0);
  return b;
}
/* Counted string: length, bytes, padding. */
inline Bytes Str(const std::string &text) {
  Bytes b = U32({static_cast<uint32_t>(text.size())});
  Bytes t = Fixed(text, text.size());
  b.insert(b.end(), t.begin(), t.end());
  return b;
}

}  // namespace wiretest

#endif
