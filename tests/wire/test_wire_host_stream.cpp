/*
 * Records coded on a stream a host made: the documented stream record of
 * seven members (its storage the host's, nothing after it), with an
 * operation table of the host's own over a byte buffer and no in-place
 * room. Every record of the sub-structure families, generated at random,
 * encodes to the bytes the memory stream gives and decodes back to them;
 * a hostile nesting fails at the depth cap; the host's record is never
 * written past its seven members, and none of its operations is skipped.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "sub_random.h"
#include "wire/wire_codec.h"
#include "wire/wire_records.h"
#include "wire_test_util.h"

using namespace wiretest;

namespace {

/* The documented record, then a guard the library must leave alone. */
struct HostStream {
  XdrOp op;
  const XdrOps *ops;
  void *pub;
  void *priv;
  void *base;
  int32_t remaining;
  RPCState *ctx;
};
struct GuardedHostStream {
  HostStream stream;
  unsigned char guard[32];
};
constexpr unsigned char kGuard = 0xA5;

/* The host's buffer: bytes written, or bytes to read and the read place. */
struct HostBuffer {
  Bytes bytes;
  size_t at = 0;
  int calls = 0;
};
HostBuffer *Buf(XdrStream *x) { return static_cast<HostBuffer *>(reinterpret_cast<HostStream *>(x)->pub); }

XdrBool HostGetBytes(XdrStream *x, char *b, uint32_t n) {
  HostBuffer *h = Buf(x);
  ++h->calls;
  if (h->bytes.size() - h->at < n) return 0;
  std::memcpy(b, h->bytes.data() + h->at, n);
  h->at += n;
  return 1;
}
XdrBool HostPutBytes(XdrStream *x, const char *b, uint32_t n) {
  HostBuffer *h = Buf(x);
  ++h->calls;
  h->bytes.insert(h->bytes.end(), b, b + n);
  return 1;
}
XdrBool HostGetInt32(XdrStream *x, int32_t *v) {
  unsigned char u[4];
  if (!HostGetBytes(x, reinterpret_cast<char *>(u), 4)) return 0;
  *v = static_cast<int32_t>((uint32_t{u[0]} << 24) | (uint32_t{u[1]} << 16) | (uint32_t{u[2]} << 8) | u[3]);
  return 1;
}
XdrBool HostPutInt32(XdrStream *x, const int32_t *v) {
  const uint32_t w = static_cast<uint32_t>(*v);
  const char u[4] = {static_cast<char>(w >> 24), static_cast<char>(w >> 16), static_cast<char>(w >> 8),
                     static_cast<char>(w)};
  return HostPutBytes(x, u, 4);
}
XdrBool HostGetLong(XdrStream *x, long *v) {
  int32_t w;
  if (!HostGetInt32(x, &w)) return 0;
  *v = w;
  return 1;
}
XdrBool HostPutLong(XdrStream *x, const long *v) {
  const int32_t w = static_cast<int32_t>(*v);
  return HostPutInt32(x, &w);
}
uint32_t HostGetPos(XdrStream *x) { return static_cast<uint32_t>(Buf(x)->at); }
XdrBool HostSetPos(XdrStream *, uint32_t) { return 0; }
char *HostInline(XdrStream *, uint32_t) { return nullptr; }
void HostDestroy(XdrStream *) {}

const XdrOps kHostOps = {HostGetLong, HostPutLong,  HostGetBytes, HostPutBytes, HostGetPos,
                         HostSetPos,  HostInline,   HostDestroy,  HostGetInt32, HostPutInt32};

/* A host stream in heap storage of exactly its record and the guard, so
 * that ASan and the guard both see a write past the seven members. */
class HostSide {
 public:
  HostSide(XdrOp op, HostBuffer *buffer) : g_(new GuardedHostStream) {
    std::memset(g_->guard, kGuard, sizeof g_->guard);
    g_->stream = HostStream{op, &kHostOps, buffer, nullptr, nullptr, 0, nullptr};
  }
  ~HostSide() { delete g_; }
  HostSide(const HostSide &) = delete;
  HostSide &operator=(const HostSide &) = delete;
  XdrStream *stream() { return reinterpret_cast<XdrStream *>(&g_->stream); }
  bool GuardIntact() const {
    for (unsigned char c : g_->guard) {
      if (c != kGuard) return false;
    }
    return true;
  }

 private:
  GuardedHostStream *g_;
};

TEST(WireHostStream, EveryNestedRecordCodesAsOnOurStreams) {
  TestSession session;
  size_t families = 0;
  const qz::wire::RecordSet *sets = qz::wire::AllRecordSets(&families);
  int checked = 0;
  for (size_t f = 0; f < families; ++f) {
    SCOPED_TRACE(sets[f].family);
    for (size_t r = 0; r < sets[f].count; ++r) {
      const qz::wire::RecordInfo &info = sets[f].records[r];
      SCOPED_TRACE(info.name);
      for (uint32_t seed = 1; seed <= 4; ++seed) {
        subtest::RandomRecords gen(seed * 104729 + static_cast<uint32_t>(r), 2 + static_cast<int>(seed));
        std::vector<char> rec(info.size, 0);
        gen.Fill(info.proc, rec.data());
        Bytes ours;
        ASSERT_TRUE(subtest::EncodeAny(info.proc, rec.data(), &ours));

        HostBuffer out;
        HostSide encoder(XDR_ENCODE, &out);
        EXPECT_TRUE(info.proc(encoder.stream(), rec.data()));
        EXPECT_EQ(out.bytes, ours) << "seed " << seed;
        EXPECT_TRUE(encoder.GuardIntact());
        Free(info.proc, rec.data());

        HostBuffer in;
        in.bytes = ours;
        HostSide decoder(XDR_DECODE, &in);
        std::vector<char> back(info.size, 0);
        EXPECT_TRUE(info.proc(decoder.stream(), back.data()));
        EXPECT_EQ(in.at, ours.size()) << "seed " << seed;
        EXPECT_TRUE(decoder.GuardIntact());
        Bytes again;
        EXPECT_TRUE(subtest::EncodeAny(info.proc, back.data(), &again));
        EXPECT_EQ(again, ours);
        Free(info.proc, back.data());
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 0);
}

/* NOT over NOT ... over one leaf, `levels` deep, as a peer would send it. */
Bytes NestedNots(uint32_t levels) {
  Bytes b;
  auto unit = [&b](uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<unsigned char>(v >> s));
  };
  for (uint32_t i = 0; i < levels; ++i) {
    unit(3);  // NOT
    unit(1);  // the operand is present
  }
  unit(0);  // the innermost: no condition
  return b;
}

TEST(WireHostStream, HostileNestingStopsAtTheDepthCapAndReleases) {
  TestSession session;
  for (uint32_t levels : {100u, static_cast<uint32_t>(qz::wire::kMaxDepth) + 10u}) {
    SCOPED_TRACE(levels);
    HostBuffer in;
    in.bytes = NestedNots(levels);
    HostSide decoder(XDR_DECODE, &in);
    QzQualifierStruct8 back = {};
    const bool ok = xdr_QzQualifierStruct8(decoder.stream(), &back) != 0;
    EXPECT_EQ(ok, levels < static_cast<uint32_t>(qz::wire::kMaxDepth));
    EXPECT_TRUE(decoder.GuardIntact());
    Free(reinterpret_cast<XdrProc>(xdr_QzQualifierStruct8), &back);
  }
}

}  // namespace
