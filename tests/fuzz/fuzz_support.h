/*
 * What the libFuzzer targets share: a session of the calling thread whose
 * code sets a test input chooses (equal: no conversion; client Latin-1 or
 * EUC-JP against a UTF-8 server: every text converted), and the two ways a
 * reply record reaches its decoder: a memory stream over the bytes, and a
 * record-marking stream reading them in fragments whose sizes the input
 * chooses. Every decode is followed by the free pass, as in the client.
 * The API's decoders of texts take a control record of their own session.
 */
#ifndef QZ_TESTS_FUZZ_FUZZ_SUPPORT_H
#define QZ_TESTS_FUZZ_FUZZ_SUPPORT_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "qzapi.h"
#include "rpc/xdr/xdr.h"
#include "rpc/xdr/xdr_rec.h"
#include "runtime/codeset.h"
#include "session/session_records.h"
#include "wire/wire_test_util.h"

namespace qzfuzz {

/* The thread's session, its code sets set from a selector byte. */
inline void UseCodeSets(uint8_t selector) {
  static wiretest::TestSession *session = new wiretest::TestSession(QZ_CS_UTF8, QZ_CS_UTF8);
  static const int kPairs[][2] = {{QZ_CS_UTF8, QZ_CS_UTF8}, {1, QZ_CS_UTF8}, {QZ_CS_EUCJP, QZ_CS_UTF8}};
  const int *pair = kPairs[selector % 3];
  session->get()->clientCodeSet = pair[0];
  session->get()->serverCodeSet = pair[1];
  session->MakeCurrent();
}

/* A control record naming a session of its own, for the API's decoders. */
inline QZControlStruct *Control() {
  static QZControlStruct control = [] {
    QZControlStruct c{};
    c.sessionId = qz::session::SessionHandleOf(qz::session::NewSessionControlBlockForTest());
    return c;
  }();
  return &control;
}

/* Decodes `record` (zeroed, `size` bytes) from a memory stream, then frees
 * what decoding allocated. */
inline void DecodeFromMemory(XdrProc proc, size_t size, const uint8_t *data, size_t length) {
  std::vector<char> record(size);
  XdrStream x;
  slxdrmem_create(nullptr, &x, reinterpret_cast<char *>(const_cast<uint8_t *>(data)),
                  static_cast<uint32_t>(length), XDR_DECODE);
  proc(&x, record.data());
  qz::rpc::XdrDestroy(&x);
  slxdr_free(nullptr, proc, record.data());
}

/* The bytes of a record stream and the reader that hands them out in reads
 * of at most `chunk` bytes. */
struct Feed {
  std::vector<char> bytes;
  size_t at = 0;
  size_t chunk = 1;
  static int Read(void *handle, char *buf, int len) {
    Feed *f = static_cast<Feed *>(handle);
    size_t left = f->bytes.size() - f->at;
    if (left == 0) return -1;
    size_t n = left < f->chunk ? left : f->chunk;
    if (n > static_cast<size_t>(len)) n = static_cast<size_t>(len);
    std::memcpy(buf, f->bytes.data() + f->at, n);
    f->at += n;
    return static_cast<int>(n);
  }
  static int Write(void *, char *, int len) { return len; }
};

/* Frames `data` as one record of fragments of `fragment` bytes (the last
 * one marked) and decodes it from a record-marking stream. */
inline void DecodeFromRecordStream(XdrProc proc, size_t size, const uint8_t *data, size_t length,
                                   size_t fragment, size_t chunk) {
  Feed feed;
  feed.chunk = chunk == 0 ? 1 : chunk;
  if (fragment == 0) fragment = 1;
  size_t at = 0;
  do {
    size_t n = length - at < fragment ? length - at : fragment;
    uint32_t h = static_cast<uint32_t>(n) | (at + n == length ? 0x80000000u : 0u);
    for (int s = 24; s >= 0; s -= 8) feed.bytes.push_back(static_cast<char>(h >> s));
    feed.bytes.insert(feed.bytes.end(), data + at, data + at + n);
    at += n;
  } while (at < length);
  XdrStream x;
  slxdrrec_create(nullptr, &x, 0, 0, &feed, Feed::Read, Feed::Write);
  if (x.ops == nullptr) return;
  x.op = XDR_DECODE;
  std::vector<char> record(size);
  if (xdrrec_skiprecord(&x)) proc(&x, record.data());
  qz::rpc::XdrDestroy(&x);
  slxdr_free(nullptr, proc, record.data());
}

}  // namespace qzfuzz

#endif
