/*
 * Record-marking stream: fragment layout, batching of records, end of
 * record, skipping, raw reads, interoperation with libtirpc's record stream
 * in both directions, and hostile counts arriving over a record stream.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// Heap statistics of the address sanitizer's allocator.
extern "C" size_t __sanitizer_get_current_allocated_bytes(void);
#endif

#include "oracle_tirpc.h"
#include "rpc/xdr/xdr_rec.h"
#include "rpc_test_util.h"
#include "base/qz_alloc.h"

using qz::rpc::XdrDestroy;
using qz::rpc::XdrGetBE32;
using qz::rpc::XdrGetInt32;
using qz::rpc::XdrGetPos;
using qz::rpc::XdrInline;
using qz::rpc::XdrPutBE32;
using qz::rpc::XdrPutInt32;
using qz::rpc::XdrSetPos;
using qz::rpc::xdrrec_discardrecord;

using rpctest::Be32;
using rpctest::Bytes;
using rpctest::Cat;

namespace {

// In-memory peer: collects writes, serves reads in chunks of at most
// `chunk` bytes, and reports -1 once the input is used up.
struct Pipe {
  Bytes out;
  std::vector<int> writes;
  Bytes in;
  size_t pos = 0;
  size_t chunk = 1u << 30;
  bool failWrites = false;
  bool zeroReads = false;
  size_t peakHeap = 0;

  static int Read(void *h, char *buf, int len) {
    Pipe *p = static_cast<Pipe *>(h);
#if defined(__SANITIZE_ADDRESS__)
    p->peakHeap = std::max(p->peakHeap, __sanitizer_get_current_allocated_bytes());
#endif
    if (p->zeroReads) return 0;
    size_t left = p->in.size() - p->pos;
    if (left == 0) return -1;
    size_t n = std::min({left, static_cast<size_t>(len), p->chunk});
    std::memcpy(buf, p->in.data() + p->pos, n);
    p->pos += n;
    return static_cast<int>(n);
  }
  static long Writev(void *h, const iovec *pieces, int count) {
    Pipe *p = static_cast<Pipe *>(h);
    if (p->failWrites) return -1;
    long total = 0;
    for (int i = 0; i < count; ++i) {
      const char *b = static_cast<const char *>(pieces[i].iov_base);
      p->out.insert(p->out.end(), b, b + pieces[i].iov_len);
      total += static_cast<long>(pieces[i].iov_len);
    }
    p->writes.push_back(static_cast<int>(total));
    return total;
  }
  static int Write(void *h, char *buf, int len) {
    Pipe *p = static_cast<Pipe *>(h);
    if (p->failWrites) return -1;
    p->out.insert(p->out.end(), buf, buf + len);
    p->writes.push_back(len);
    return len;
  }
};

class RecTest : public rpctest::ContextTest {
 protected:
  void Make(uint32_t sendSize, uint32_t recvSize) {
    slxdrrec_create(ctx, &x, sendSize, recvSize, &pipe, Pipe::Read, Pipe::Write);
    ASSERT_NE(x.ops, nullptr);
  }
  void TearDown() override {
    if (x.ops != nullptr) XdrDestroy(&x);
    ContextTest::TearDown();
  }
  RecordStream *Rs() { return static_cast<RecordStream *>(x.priv); }
  XdrBool PutBytes(const Bytes &b) {
    x.op = XDR_ENCODE;
    return x.ops->putbytes(&x, reinterpret_cast<const char *>(b.data()),
                           static_cast<uint32_t>(b.size()));
  }

  XdrStream x{};
  Pipe pipe;
};

// Splits a byte stream into its fragments: {length, last} pairs.
std::vector<std::pair<uint32_t, bool>> Fragments(const Bytes &s) {
  std::vector<std::pair<uint32_t, bool>> out;
  size_t i = 0;
  while (i + 4 <= s.size()) {
    uint32_t h = (uint32_t{s[i]} << 24) | (uint32_t{s[i + 1]} << 16) | (uint32_t{s[i + 2]} << 8) | s[i + 3];
    out.emplace_back(h & 0x7FFFFFFF, (h >> 31) != 0);
    i += 4 + (h & 0x7FFFFFFF);
  }
  EXPECT_EQ(i, s.size());
  return out;
}

TEST_F(RecTest, BufferSizesAreFixed) {
  struct {
    uint32_t in, want;
  } cases[] = {{0, 4000}, {50, 4000}, {99, 4000}, {100, 100}, {4001, 4004}, {8192, 8192}};
  for (auto c : cases) {
    XdrStream s{};
    slxdrrec_create(ctx, &s, c.in, c.in, &pipe, Pipe::Read, Pipe::Write);
    ASSERT_NE(s.ops, nullptr);
    RecordStream *rs = static_cast<RecordStream *>(s.priv);
    EXPECT_EQ(rs->sendSize, c.want);
    EXPECT_EQ(rs->recvSize, c.want);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(rs->outBase) % 4, 0u);
    XdrDestroy(&s);
  }
}

TEST_F(RecTest, CreationFailureLeavesNoOperations) {
  std::vector<std::string> logged;
  slrpc_set_syslog(ctx, [](int level, const char *text, void *data) {
    EXPECT_EQ(level, 3);
    static_cast<std::vector<std::string> *>(data)->push_back(text);
  });
  ctx->callbackData = &logged;
  XdrStream s{};
  slxdrrec_create(ctx, &s, 0x7FFFFFF0u, 0x7FFFFFF0u, &pipe, Pipe::Read, Pipe::Write);
  EXPECT_EQ(s.ops, nullptr);
  for (long failAt : {1L, 2L}) {
    qz::SetAllocFailAt(failAt);
    slxdrrec_create(ctx, &s, 0, 0, &pipe, Pipe::Read, Pipe::Write);
    qz::SetAllocFailAt(0);
    EXPECT_EQ(s.ops, nullptr);
  }
  EXPECT_EQ(logged, std::vector<std::string>(3, "xdrrec_create: out of memory"));
}

TEST_F(RecTest, RecordsBatchUntilSendNow) {
  Make(4000, 4000);
  ASSERT_TRUE(PutBytes(Bytes(100, 0x11)));
  ASSERT_TRUE(xdrrec_endofrecord(&x, 0));
  EXPECT_TRUE(pipe.writes.empty());
  ASSERT_TRUE(PutBytes(Bytes(8, 0x22)));
  ASSERT_TRUE(xdrrec_endofrecord(&x, 1));
  ASSERT_EQ(pipe.writes.size(), 1u);
  Bytes want = Cat(Cat(Be32({0x80000000u | 100}), Bytes(100, 0x11)),
                   Cat(Be32({0x80000000u | 8}), Bytes(8, 0x22)));
  EXPECT_EQ(pipe.out, want);
}

TEST_F(RecTest, DiscardDropsOnlyTheRecordBeingBuilt) {
  Make(4000, 4000);
  ASSERT_TRUE(PutBytes(Bytes(100, 0x11)));
  ASSERT_TRUE(xdrrec_endofrecord(&x, 0));
  ASSERT_TRUE(PutBytes(Bytes(40, 0x33)));
  EXPECT_TRUE(xdrrec_discardrecord(&x));
  ASSERT_TRUE(PutBytes(Bytes(8, 0x22)));
  ASSERT_TRUE(xdrrec_endofrecord(&x, 1));
  Bytes want = Cat(Cat(Be32({0x80000000u | 100}), Bytes(100, 0x11)),
                   Cat(Be32({0x80000000u | 8}), Bytes(8, 0x22)));
  EXPECT_EQ(pipe.out, want);
  // Once a fragment of the record has gone out, discarding says so.
  ASSERT_TRUE(PutBytes(Bytes(5000, 0x44)));
  EXPECT_FALSE(xdrrec_discardrecord(&x));
}

TEST_F(RecTest, LargeRecordGoesOutInFragments) {
  Make(100, 100);
  Bytes payload(250);
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<unsigned char>(i);
  ASSERT_TRUE(PutBytes(payload));
  int32_t tail = 0x01020304;
  ASSERT_TRUE(XdrPutInt32(&x, &tail));
  long lv = -1;  // a long item takes 4 bytes
  ASSERT_TRUE(x.ops->putlong(&x, &lv));
  ASSERT_TRUE(xdrrec_endofrecord(&x, 0));  // a fragment went out: sent now
  auto frags = Fragments(pipe.out);
  ASSERT_EQ(frags.size(), 3u);
  EXPECT_EQ(frags[0], std::make_pair(96u, false));
  EXPECT_EQ(frags[1], std::make_pair(96u, false));
  EXPECT_EQ(frags[2], std::make_pair(250u + 8 - 192, true));
  // The same bytes read back, also a byte at a time.
  for (size_t chunk : {size_t{1}, size_t{3}, size_t{1000}}) {
    SCOPED_TRACE(chunk);
    Pipe in;
    in.in = pipe.out;
    in.chunk = chunk;
    XdrStream r{};
    slxdrrec_create(ctx, &r, 100, 100, &in, Pipe::Read, Pipe::Write);
    r.op = XDR_DECODE;
    ASSERT_TRUE(xdrrec_skiprecord(&r));
    Bytes got(250);
    ASSERT_TRUE(r.ops->getbytes(&r, reinterpret_cast<char *>(got.data()), 250));
    EXPECT_EQ(got, payload);
    int32_t v = 0;
    ASSERT_TRUE(XdrGetInt32(&r, &v));
    EXPECT_EQ(v, tail);
    long l = 0;
    ASSERT_TRUE(r.ops->getlong(&r, &l));
    EXPECT_EQ(static_cast<unsigned long>(l), 0xFFFFFFFFul);
    EXPECT_FALSE(XdrGetInt32(&r, &v));  // past the last fragment
    XdrDestroy(&r);
  }
}

// With a gathered writer, long runs leave straight from the caller in one
// write per 32 fragments, as the same fragments the copy loop makes.
TEST_F(RecTest, GatheredWritesKeepTheFragments) {
  // Fragments carry 96 bytes; 4 are buffered before the run.
  for (uint32_t run : {192u, 193u, 288u, 500u, 96u * 31 + 50, 96u * 40, 100000u}) {
    SCOPED_TRACE(run);
    Bytes payload(run);
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<unsigned char>(i * 7);
    Bytes want;
    size_t plainWrites = 0;
    for (bool gathered : {false, true}) {
      Pipe p;
      XdrStream s{};
      slxdrrec_create(ctx, &s, 100, 100, &p, Pipe::Read, Pipe::Write);
      ASSERT_NE(s.ops, nullptr);
      if (gathered) static_cast<RecordStream *>(s.priv)->writev = Pipe::Writev;
      s.op = XDR_ENCODE;
      int32_t lead = 7;
      ASSERT_TRUE(XdrPutInt32(&s, &lead));
      ASSERT_TRUE(s.ops->putbytes(&s, reinterpret_cast<const char *>(payload.data()), run));
      ASSERT_TRUE(XdrPutInt32(&s, &lead));
      ASSERT_TRUE(xdrrec_endofrecord(&s, 1));
      XdrDestroy(&s);
      if (!gathered) {
        want = p.out;
        plainWrites = p.writes.size();
        continue;
      }
      EXPECT_EQ(p.out, want);
      size_t frags = Fragments(want).size();
      EXPECT_EQ(plainWrites, frags);
      EXPECT_LE(p.writes.size(), 1 + (frags + 31) / 32 + 1);
    }
  }
}

// Runs longer than the receive buffer are read straight into place.
TEST_F(RecTest, LongRunsAreReadStraightIntoPlace) {
  Make(4000, 100);
  Bytes payload(3000);
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<unsigned char>(i * 5 + 1);
  ASSERT_TRUE(PutBytes(payload));
  int32_t tail = 0x0A0B0C0D;
  ASSERT_TRUE(XdrPutInt32(&x, &tail));
  ASSERT_TRUE(xdrrec_endofrecord(&x, 1));
  for (size_t chunk : {size_t{7}, size_t{1000}, size_t{1} << 30}) {
    SCOPED_TRACE(chunk);
    Pipe in;
    in.in = pipe.out;
    in.chunk = chunk;
    XdrStream r{};
    slxdrrec_create(ctx, &r, 100, 100, &in, Pipe::Read, Pipe::Write);
    r.op = XDR_DECODE;
    ASSERT_TRUE(xdrrec_skiprecord(&r));
    Bytes head(4), got(payload.size() - 4);
    // The first bytes come through the buffer, the rest straight in.
    ASSERT_TRUE(r.ops->getbytes(&r, reinterpret_cast<char *>(head.data()), 4));
    ASSERT_TRUE(r.ops->getbytes(&r, reinterpret_cast<char *>(got.data()), 2996));
    head.insert(head.end(), got.begin(), got.end());
    EXPECT_EQ(head, payload);
    int32_t v = 0;
    ASSERT_TRUE(XdrGetInt32(&r, &v));
    EXPECT_EQ(v, tail);
    EXPECT_FALSE(XdrGetInt32(&r, &v));
    XdrDestroy(&r);
  }
}

// Integers that straddle refills and fragment boundaries read the same as
// the in-place path.
TEST_F(RecTest, IntegersAcrossBoundaries) {
  Bytes stream = Cat(Cat(Be32({3}), Bytes{0, 0, 0}), Cat(Be32({0x80000000u | 9}), Bytes{7, 0, 0, 0, 8, 0, 0, 0, 9}));
  // Fragment 1 holds 3 bytes of the first int; fragment 2 its last byte and
  // two more ints.
  for (size_t chunk : {size_t{1}, size_t{2}, size_t{5}, size_t{64}}) {
    SCOPED_TRACE(chunk);
    Pipe in;
    in.in = stream;
    in.chunk = chunk;
    XdrStream r{};
    slxdrrec_create(ctx, &r, 0, 0, &in, Pipe::Read, Pipe::Write);
    r.op = XDR_DECODE;
    ASSERT_TRUE(xdrrec_skiprecord(&r));
    int32_t a = 0, b = 0, c = 0;
    ASSERT_TRUE(qz_xdr_int(&r, &a));
    ASSERT_TRUE(qz_xdr_int(&r, &b));
    ASSERT_TRUE(qz_xdr_int(&r, &c));
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 8);
    EXPECT_EQ(c, 9);
    XdrDestroy(&r);
  }
}

TEST_F(RecTest, SkipEofAndEmptyRecords) {
  // Record 1 (two fragments), an empty record, record 3.
  Bytes stream = Cat(Cat(Be32({4, 1}), Cat(Be32({0x80000004u}), Be32({2}))),
                     Cat(Be32({0x80000000u}), Cat(Be32({0x80000004u}), Be32({3}))));
  pipe.in = stream;
  Make(0, 0);
  x.op = XDR_DECODE;
  int32_t v = 0;
  EXPECT_FALSE(XdrGetInt32(&x, &v));  // nothing decodes before a skip
  ASSERT_TRUE(xdrrec_skiprecord(&x));
  ASSERT_TRUE(XdrGetInt32(&x, &v));
  EXPECT_EQ(v, 1);
  ASSERT_TRUE(xdrrec_skiprecord(&x));  // drops the rest of record 1
  char c;
  EXPECT_FALSE(x.ops->getbytes(&x, &c, 1));  // the empty record
  EXPECT_FALSE(xdrrec_eof(&x));              // record 3 is buffered
  ASSERT_TRUE(xdrrec_skiprecord(&x));
  ASSERT_TRUE(XdrGetInt32(&x, &v));
  EXPECT_EQ(v, 3);
  EXPECT_TRUE(xdrrec_eof(&x));
  EXPECT_FALSE(xdrrec_skiprecord(&x) && XdrGetInt32(&x, &v));  // input exhausted
}

TEST_F(RecTest, ReadBytesStopsAtEndOfRecord) {
  pipe.in = Cat(Cat(Be32({3}), Bytes{'a', 'b', 'c'}), Cat(Be32({0x80000002u}), Bytes{'d', 'e'}));
  pipe.in = Cat(pipe.in, Be32({0x80000001u}));  // next record header, body missing
  Make(0, 0);
  x.op = XDR_DECODE;
  ASSERT_TRUE(xdrrec_skiprecord(&x));
  char buf[16] = {};
  EXPECT_EQ(xdrrec_readbytes(&x, buf, sizeof buf), 5);
  EXPECT_STREQ(buf, "abcde");
  ASSERT_TRUE(xdrrec_skiprecord(&x));
  EXPECT_EQ(xdrrec_readbytes(&x, buf, sizeof buf), -1);
}

TEST_F(RecTest, InlineRegions) {
  Make(100, 100);
  x.op = XDR_ENCODE;
  char *w = XdrInline(&x, 8);
  ASSERT_NE(w, nullptr);
  XdrPutBE32(w, 5);
  XdrPutBE32(w + 4, 6);
  EXPECT_EQ(XdrInline(&x, 200), nullptr);
  ASSERT_TRUE(xdrrec_endofrecord(&x, 1));
  EXPECT_EQ(pipe.out, Cat(Be32({0x80000008u}), Be32({5, 6})));
  pipe.in = pipe.out;
  x.op = XDR_DECODE;
  ASSERT_TRUE(xdrrec_skiprecord(&x));
  EXPECT_EQ(XdrInline(&x, 4), nullptr);  // no fragment header read yet
  int32_t first = 0;
  ASSERT_TRUE(XdrGetInt32(&x, &first));
  EXPECT_EQ(first, 5);
  EXPECT_EQ(XdrInline(&x, 8), nullptr);  // more than the fragment holds
  char *r = XdrInline(&x, 4);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(XdrGetBE32(r), 6u);
  x.op = XDR_FREE;
  EXPECT_EQ(XdrInline(&x, 4), nullptr);
  EXPECT_EQ(XdrGetPos(&x), 0xFFFFFFFFu);
  EXPECT_FALSE(XdrSetPos(&x, 0));
}

TEST_F(RecTest, IoFailures) {
  Make(100, 100);
  pipe.failWrites = true;
  EXPECT_TRUE(PutBytes(Bytes(50, 1)));
  EXPECT_FALSE(xdrrec_endofrecord(&x, 1));
  EXPECT_FALSE(PutBytes(Bytes(200, 1)));
  // A read routine answering 0 fails the read instead of spinning.
  pipe.zeroReads = true;
  x.op = XDR_DECODE;
  EXPECT_FALSE(xdrrec_skiprecord(&x) && qz_xdr_int(&x, nullptr));
}

TEST_F(RecTest, InteroperatesWithLibtirpc) {
  std::vector<Bytes> payloads = {Bytes{}, Bytes{1, 2, 3}, Bytes(5000, 0x5A), Bytes(97, 0x33)};
  for (uint32_t size : {100u, 4000u}) {
    SCOPED_TRACE(size);
    // libtirpc writes, this stream reads.
    Pipe in;
    in.in = oracle::RecordsOut(payloads, size);
    ASSERT_FALSE(in.in.empty());
    in.chunk = 7;
    XdrStream r{};
    slxdrrec_create(ctx, &r, size, size, &in, Pipe::Read, Pipe::Write);
    r.op = XDR_DECODE;
    for (const Bytes &p : payloads) {
      char *data = nullptr;
      uint32_t n = 0;
      ASSERT_TRUE(xdrrec_skiprecord(&r));
      ASSERT_TRUE(qz_xdr_bytes(&r, &data, &n, ~0u));
      EXPECT_EQ(Bytes(data, data + n), p);
      std::free(data);
    }
    XdrDestroy(&r);
    // This stream writes (batched records), libtirpc reads.
    Pipe out;
    XdrStream w{};
    slxdrrec_create(ctx, &w, size, size, &out, Pipe::Read, Pipe::Write);
    w.op = XDR_ENCODE;
    for (size_t i = 0; i < payloads.size(); ++i) {
      std::vector<char> copy(payloads[i].begin(), payloads[i].end());
      char *data = copy.data();
      uint32_t n = static_cast<uint32_t>(copy.size());
      ASSERT_TRUE(qz_xdr_bytes(&w, &data, &n, ~0u));
      ASSERT_TRUE(xdrrec_endofrecord(&w, i + 1 == payloads.size()));
    }
    XdrDestroy(&w);
    std::vector<Bytes> back;
    ASSERT_TRUE(oracle::RecordsIn(out.out, size, payloads.size(), &back));
    EXPECT_EQ(back, payloads);
  }
}

// Texts and byte lists written and read in place where the buffer holds
// them, and piece by piece where they cross a fragment or a read: the same
// bytes and fragments either way (every fragment but the last full), read
// back whatever the reads deliver.
TEST_F(RecTest, TextsAndByteListsCrossingFragmentsKeepTheirUnits) {
  const std::string kText = "protected-form-of-some-length";
  for (uint32_t lead = 0; lead < 30; ++lead) {
    SCOPED_TRACE(lead);
    for (size_t textLength : {size_t{0}, size_t{1}, size_t{5}, kText.size()}) {
      SCOPED_TRACE(textLength);
      const std::string text = kText.substr(0, textLength);
      Bytes list(lead % 7 + 9);
      for (size_t i = 0; i < list.size(); ++i) list[i] = static_cast<unsigned char>(0xF0 + i);
      // The payload as units: lead ints, the text, the byte list, a tail.
      Bytes want;
      for (uint32_t i = 0; i < lead; ++i) want = Cat(want, Be32({i}));
      want = Cat(want, oracle::String(text));
      want = Cat(want, Be32({static_cast<uint32_t>(list.size())}));
      for (unsigned char b : list) want = Cat(want, Be32({b}));
      want = Cat(want, Be32({0xC0FFEEu}));

      pipe = Pipe();
      Make(100, 100);
      x.op = XDR_ENCODE;
      for (uint32_t i = 0; i < lead; ++i) {
        int32_t v = static_cast<int32_t>(i);
        ASSERT_TRUE(qz_xdr_int(&x, &v));
      }
      char *t = const_cast<char *>(text.c_str());
      ASSERT_TRUE(qz_xdr_string(&x, &t, ~0u));
      char *bytes = reinterpret_cast<char *>(list.data());
      uint32_t count = static_cast<uint32_t>(list.size());
      ASSERT_TRUE(qz_xdr_array(&x, &bytes, &count, ~0u, 1, reinterpret_cast<XdrProc>(qz_xdr_u_char)));
      int32_t tail = 0xC0FFEE;
      ASSERT_TRUE(qz_xdr_int(&x, &tail));
      ASSERT_TRUE(xdrrec_endofrecord(&x, 1));
      XdrDestroy(&x);
      x.ops = nullptr;
      auto frags = Fragments(pipe.out);
      Bytes payload;
      for (size_t i = 0, at = 0; i < frags.size(); at += 4 + frags[i].first, ++i) {
        if (i + 1 < frags.size()) EXPECT_EQ(frags[i], std::make_pair(96u, false)) << i;
        payload.insert(payload.end(), pipe.out.begin() + at + 4, pipe.out.begin() + at + 4 + frags[i].first);
      }
      ASSERT_FALSE(frags.empty());
      EXPECT_TRUE(frags.back().second);
      EXPECT_EQ(payload, want);

      for (size_t chunk : {size_t{1}, size_t{6}, size_t{1000}}) {
        SCOPED_TRACE(chunk);
        Pipe in;
        in.in = pipe.out;
        in.chunk = chunk;
        XdrStream r{};
        slxdrrec_create(ctx, &r, 100, 100, &in, Pipe::Read, Pipe::Write);
        r.op = XDR_DECODE;
        ASSERT_TRUE(xdrrec_skiprecord(&r));
        for (uint32_t i = 0; i < lead; ++i) {
          int32_t v = -1;
          ASSERT_TRUE(qz_xdr_int(&r, &v));
          EXPECT_EQ(v, static_cast<int32_t>(i));
        }
        char *gotText = nullptr;
        ASSERT_TRUE(qz_xdr_string(&r, &gotText, ~0u));
        EXPECT_EQ(std::string(gotText), text);
        std::free(gotText);
        char *gotList = nullptr;
        uint32_t gotCount = 0;
        ASSERT_TRUE(qz_xdr_array(&r, &gotList, &gotCount, ~0u, 1, reinterpret_cast<XdrProc>(qz_xdr_u_char)));
        EXPECT_EQ(Bytes(gotList, gotList + gotCount), list);
        std::free(gotList);
        int32_t v = 0;
        ASSERT_TRUE(qz_xdr_int(&r, &v));
        EXPECT_EQ(v, 0xC0FFEE);
        XdrDestroy(&r);
      }
    }
  }
}

// A peer that announces 0xFFFFFFF0 bytes but sends 1 MiB: decoding fails when
// the record ends, having allocated about what arrived.
TEST_F(RecTest, HostileCountGrowsWithArrivingData) {
  const size_t sent = 1u << 20;
  Bytes body = Cat(Be32({0xFFFFFFF0u}), Bytes(sent, 0x41));
  for (int kind = 0; kind < 2; ++kind) {
    SCOPED_TRACE(kind);
    pipe = Pipe();
    pipe.in = Cat(Be32({0x80000000u | static_cast<uint32_t>(body.size())}), body);
    Make(8192, 8192);
    x.op = XDR_DECODE;
    ASSERT_TRUE(xdrrec_skiprecord(&x));
#if defined(__SANITIZE_ADDRESS__)
    size_t before = __sanitizer_get_current_allocated_bytes();
#endif
    char *data = nullptr;
    uint32_t n = 0;
    if (kind == 0) {
      EXPECT_FALSE(qz_xdr_bytes(&x, &data, &n, ~0u));
    } else {
      EXPECT_FALSE(xdr_wrapstring(&x, &data));
    }
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(pipe.peakHeap - before, 8 * sent);
#endif
    std::free(data);
    XdrDestroy(&x);
    x.ops = nullptr;
  }
}

}  // namespace

namespace {

// A record that ends inside a counted string: the failed decode leaves a
// terminated block, so the free pass that measures it stays inside it.
TEST_F(RecTest, StringCutByTheEndOfItsRecordStaysTerminated) {
  for (uint32_t count : {100u, 70000u}) {
    SCOPED_TRACE(count);
    pipe = Pipe();
    Bytes body = Cat(Be32({count}), Bytes(10, 0x41));
    pipe.in = Cat(Be32({0x80000000u | static_cast<uint32_t>(body.size())}), body);
    Make(0, 0);
    x.op = XDR_DECODE;
    ASSERT_TRUE(xdrrec_skiprecord(&x));
    char *text = nullptr;
    EXPECT_FALSE(xdr_wrapstring(&x, &text));
    ASSERT_NE(text, nullptr);
    EXPECT_LE(std::strlen(text), 10u);
    slxdr_free(ctx, reinterpret_cast<XdrProc>(xdr_wrapstring), &text);
    EXPECT_EQ(text, nullptr);
    XdrDestroy(&x);
    x.ops = nullptr;
  }
}

}  // namespace
