/*
 * XDR primitives, memory stream and counting stream: encodings compared byte
 * for byte with libtirpc, decoding of libtirpc's bytes, truncated and hostile
 * input, free mode and size counting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "oracle_tirpc.h"
#include "rpc/xdr/xdr.h"
#include "rpc_test_util.h"
#include "base/qz_alloc.h"

using qz::rpc::XdrDestroy;
using qz::rpc::XdrGetInt32;
using qz::rpc::XdrGetPos;
using qz::rpc::XdrInline;
using qz::rpc::XdrPutInt32;
using qz::rpc::XdrSetPos;
using qz::rpc::xdrsizeof_ops;

using rpctest::Be32;
using rpctest::Bytes;
using rpctest::Cat;

namespace {

// Runs codecs through Encode and Decode and compares with bytes from the oracle. An Encode whose
// procedure fails yields the two bytes DE AD. Real XDR data is a multiple of 4 bytes long, so this
// marker cannot be mistaken for output; EXPECT_NE against it means the encoding succeeded.
class XdrTest : public rpctest::ContextTest {
 protected:
  // Encodes `v` with `proc`, compares with the oracle and decodes the
  // oracle's bytes back.
  template <class T>
  void RoundTrip(XdrBool (*proc)(XdrStream *, T *), T v, const Bytes &expected) {
    // The codecs take a non-const pointer because the same function also decodes, so each
    // direction gets an object of its own.
    T in = v;
    EXPECT_EQ(Encode([&](XdrStream *x) { return proc(x, &in); }), expected);
    T out{};
    ASSERT_TRUE(Decode(expected, [&](XdrStream *x) { return proc(x, &out); }));
    // Compares bits, not values: NaN never equals itself, and -0.0 equals 0.0, so == would reject
    // the one and miss a lost sign in the other.
    EXPECT_EQ(std::memcmp(&out, &v, sizeof v), 0);
  }
};

TEST_F(XdrTest, IntegersMatchOracle) {
  for (int32_t v : {0, 1, -1, 0x7FFFFFFF, std::numeric_limits<int32_t>::min(), 0x01020304}) {
    SCOPED_TRACE(v);
    RoundTrip(qz_xdr_int, v, oracle::Int(v));
    RoundTrip(qz_xdr_enum, v, oracle::Enum(v));
    RoundTrip(qz_xdr_u_int, static_cast<uint32_t>(v), oracle::UInt(static_cast<uint32_t>(v)));
  }
  for (int32_t v : {0, 1}) RoundTrip(qz_xdr_bool, v, oracle::Bool(v));
  for (int16_t v : {int16_t{0}, int16_t{-2}, int16_t{32767}, int16_t{-32768}}) {
    RoundTrip(qz_xdr_short, v, oracle::Short(v));
  }
  for (uint16_t v : {uint16_t{0}, uint16_t{65535}, uint16_t{258}}) {
    RoundTrip(qz_xdr_u_short, v, oracle::UShort(v));
  }
  for (int v : {0, int{'a'}, -1, -128, 127}) {
    RoundTrip(qz_xdr_char, static_cast<char>(v), oracle::Char(static_cast<char>(v)));
    RoundTrip(qz_xdr_u_char, static_cast<unsigned char>(v),
              oracle::UChar(static_cast<unsigned char>(v)));
  }
  // The third value has 1 in its high word and 2 in its low word, so swapped halves would show up.
  for (int64_t v : {int64_t{0}, int64_t{-1}, (int64_t{1} << 32) + 2, std::numeric_limits<int64_t>::min(),
                    std::numeric_limits<int64_t>::max()}) {
    SCOPED_TRACE(v);
    RoundTrip(xdr_hyper, v, oracle::Hyper(v));
    RoundTrip(xdr_longlong_t, v, oracle::Hyper(v));
    RoundTrip(xdr_u_hyper, static_cast<uint64_t>(v), oracle::UHyper(static_cast<uint64_t>(v)));
    RoundTrip(xdr_u_longlong_t, static_cast<uint64_t>(v), oracle::UHyper(static_cast<uint64_t>(v)));
  }
  int64_t h = (int64_t{1} << 32) + 2;
  EXPECT_EQ(Encode([&](XdrStream *x) { return xdr_hyper(x, &h); }), Be32({1, 2}));
}

TEST_F(XdrTest, NarrowDecodeKeepsLowBits) {
  int16_t s = 0;
  // The unit's upper half, 0001, is dropped without an error; the low 16 bits FFFE read as a
  // signed short are -2.
  ASSERT_TRUE(Decode(Be32({0x0001FFFE}), [&](XdrStream *x) { return qz_xdr_short(x, &s); }));
  EXPECT_EQ(s, -2);
  unsigned char c = 0;
  ASSERT_TRUE(Decode(Be32({0x12345678}), [&](XdrStream *x) { return qz_xdr_u_char(x, &c); }));
  EXPECT_EQ(c, 0x78);
  int32_t b = 0;
  // Any non-zero unit decodes to exactly 1, and any non-zero value encodes as 1, so callers may
  // compare booleans with 1.
  ASSERT_TRUE(Decode(Be32({7}), [&](XdrStream *x) { return qz_xdr_bool(x, &b); }));
  EXPECT_EQ(b, 1);
  b = -5;
  EXPECT_EQ(Encode([&](XdrStream *x) { return qz_xdr_bool(x, &b); }), oracle::Bool(1));
}

// Where long has 64 bits it still travels as a single 4-byte unit, so only the low 32 bits reach
// the other side.
TEST_F(XdrTest, LongTravelsAsOneUnit) {
  long v = -1;
  EXPECT_EQ(Encode([&](XdrStream *x) { return qz_xdr_long(x, &v); }), Be32({0xFFFFFFFF}));
  EXPECT_EQ(Encode([&](XdrStream *x) { return qz_xdr_long(x, &v); }), oracle::Long(-1));
  long out = 0;
  ASSERT_TRUE(Decode(Be32({0xFFFFFFFF}), [&](XdrStream *x) { return qz_xdr_long(x, &out); }));
  // The unit is widened without its sign: -1 goes out as FFFFFFFF and comes back as 4294967295.
  // Code that sends negative longs has to allow for this.
  EXPECT_EQ(static_cast<unsigned long>(out), 4294967295ul);
  unsigned long u = 0x89ABCDEFul;
  EXPECT_EQ(Encode([&](XdrStream *x) { return qz_xdr_u_long(x, &u); }), oracle::ULong(u));
  unsigned long uo = 0;
  ASSERT_TRUE(Decode(oracle::ULong(u), [&](XdrStream *x) { return qz_xdr_u_long(x, &uo); }));
  EXPECT_EQ(uo, u);
}

TEST_F(XdrTest, FloatsAndDoublesMatchOracle) {
  // Includes the values where a conversion through arithmetic could change bits: negative zero,
  // infinity, the smallest denormal and NaN.
  for (float v : {0.0f, -0.0f, 1.5f, -3.25e10f, std::numeric_limits<float>::infinity(),
                  std::numeric_limits<float>::denorm_min(), std::nanf("")}) {
    RoundTrip(qz_xdr_float, v, oracle::Float(v));
  }
  for (double v : {0.0, -0.0, 1.0, -2.5e-300, std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::denorm_min(), std::nan("")}) {
    RoundTrip(qz_xdr_double, v, oracle::Double(v));
  }
  double one = 1.0;  // sign and exponent word first
  EXPECT_EQ(Encode([&](XdrStream *x) { return qz_xdr_double(x, &one); }), Be32({0x3FF00000, 0}));
}

TEST_F(XdrTest, OpaqueBytesStringsMatchOracle) {
  // Lengths 0 to 9 pass through each padding size, 0 to 3 bytes, at least twice.
  for (size_t n = 0; n <= 9; ++n) {
    Bytes data;
    for (size_t i = 0; i < n; ++i) data.push_back(static_cast<unsigned char>(0xA0 + i));
    SCOPED_TRACE(n);
    std::vector<char> buf(data.begin(), data.end());
    EXPECT_EQ(Encode([&](XdrStream *x) {
                return qz_xdr_opaque(x, buf.data(), static_cast<uint32_t>(n));
              }),
              oracle::Opaque(data));
    char *p = buf.data();
    uint32_t cnt = static_cast<uint32_t>(n);
    // A maximum of ~0u means no limit in practice, as a 32-bit count cannot exceed it.
    EXPECT_EQ(Encode([&](XdrStream *x) { return qz_xdr_bytes(x, &p, &cnt, ~0u); }),
              oracle::ByteString(data));
    XdrNetObj obj = {cnt, p};
    EXPECT_EQ(Encode([&](XdrStream *x) { return xdr_netobj(x, &obj); }), oracle::NetObj(data));
    std::string s(data.begin(), data.end());
    // Maps the bytes to the letters a to h. A zero byte inside the text would end the string
    // early, since its length is found from the terminator.
    for (char &ch : s) ch = static_cast<char>('a' + (ch & 7));
    // For an empty string this points at the terminator, which is a valid empty C string and not a
    // null pointer.
    char *sp = &s[0];
    EXPECT_EQ(Encode([&](XdrStream *x) { return qz_xdr_string(x, &sp, ~0u); }), oracle::String(s));
    // libtirpc decodes ours.
    std::string back;
    ASSERT_TRUE(oracle::DecodeString(Encode([&](XdrStream *x) { return xdr_wrapstring(x, &sp); }), &back));
    EXPECT_EQ(back, s);
  }
  // The worked examples: 5 opaque bytes take 8; "abc" takes 8.
  char five[5] = {1, 2, 3, 4, 5};
  EXPECT_EQ(Encode([&](XdrStream *x) { return qz_xdr_opaque(x, five, 5); }),
            (Bytes{1, 2, 3, 4, 5, 0, 0, 0}));
  char abc[] = "abc";
  char *ap = abc;
  EXPECT_EQ(Encode([&](XdrStream *x) { return qz_xdr_string(x, &ap, 10); }),
            (Bytes{0, 0, 0, 3, 'a', 'b', 'c', 0}));
}

// Text, opaque data and units written in place on a memory stream: a buffer
// one byte short of the whole encoding fails (and stays failed), one that
// holds it exactly gets the oracle's bytes, padding included.
TEST_F(XdrTest, InPlaceWritesStopAtTheBufferEnd) {
  // Each case knows its exact size from the oracle, so the tests can offer precisely that much
  // room and then one byte less. The last case puts an integer first, so the string does not start
  // at the beginning of the buffer.
  for (size_t n = 0; n <= 6; ++n) {
    SCOPED_TRACE(n);
    std::string s(n, 'q');
    char *sp = &s[0];
    uint32_t u = 0xA1B2C3D4u;
    struct Case {
      Bytes expected;
      std::function<XdrBool(XdrStream *)> run;
    };
    const Case cases[] = {
        {oracle::String(s), [&](XdrStream *x) { return qz_xdr_string(x, &sp, ~0u); }},
        {oracle::Opaque(Bytes(s.begin(), s.end())),
         [&](XdrStream *x) { return qz_xdr_opaque(x, sp, static_cast<uint32_t>(n)); }},
        {Cat(oracle::UInt(u), oracle::String(s)),
         [&](XdrStream *x) { return qz_xdr_u_int(x, &u) && qz_xdr_string(x, &sp, ~0u); }},
    };
    for (const Case &c : cases) {
      uint32_t size = static_cast<uint32_t>(c.expected.size());
      EXPECT_EQ(Encode(c.run, size), c.expected);
      // Zero opaque bytes encode to nothing, so no shorter buffer exists to try.
      if (size == 0) continue;
      // The missing byte may be padding only: five letters take 4 + 5 + 3 = 12 bytes, and 11 must
      // already fail.
      EXPECT_EQ(Encode(c.run, size - 1), (Bytes{0xDE, 0xAD}));
      // The procedure returns true only if the codec fails and a following integer fails too.
      // After the string's length, 7 of those 11 bytes would still be free, enough for an integer,
      // so only a stream that remembers its failure passes.
      EXPECT_NE(Encode([&](XdrStream *x) { return !c.run(x) && !qz_xdr_u_int(x, &u); }, size - 1),
                (Bytes{0xDE, 0xAD}));
    }
  }
}

TEST_F(XdrTest, NullStringEncodesAsEmpty) {
  char *none = nullptr;
  EXPECT_EQ(Encode([&](XdrStream *x) { return qz_xdr_string(x, &none, 10); }), Be32({0}));
  char *out = nullptr;
  ASSERT_TRUE(Decode(Be32({0}), [&](XdrStream *x) { return qz_xdr_string(x, &out, 10); }));
  // A null string and an empty one look the same when encoded, and decoding yields an allocated
  // empty string. Null does not survive the trip, and the result has to be freed.
  ASSERT_NE(out, nullptr);
  EXPECT_STREQ(out, "");
  EXPECT_TRUE(slxdr_free(ctx, reinterpret_cast<XdrProc>(xdr_wrapstring), &out));
  EXPECT_EQ(out, nullptr);
}

TEST_F(XdrTest, DecodedCountedDataMatches) {
  Bytes data{9, 8, 7, 6, 5, 4, 3};
  char *p = nullptr;
  uint32_t n = 0;
  // The null pointer asks the decoder to allocate. The caller then owns the memory and gives it
  // back through free mode, which also resets the pointer.
  ASSERT_TRUE(Decode(oracle::ByteString(data), [&](XdrStream *x) { return qz_xdr_bytes(x, &p, &n, 100); }));
  EXPECT_EQ(Bytes(p, p + n), data);
  XdrStream fx;
  std::memset(&fx, 0, sizeof fx);
  fx.op = XDR_FREE;
  // The stream has nothing set but its direction: freeing goes through the object alone and needs
  // neither a buffer nor stream operations.
  EXPECT_TRUE(qz_xdr_bytes(&fx, &p, &n, 100));
  EXPECT_EQ(p, nullptr);
  // Decoding into storage the caller provides.
  char room[16] = {};
  char *rp = room;
  // A non-null pointer is taken as storage to fill, so it must have room for the maximum length
  // plus the terminator and must not be passed to free mode afterwards.
  ASSERT_TRUE(Decode(oracle::String("hello"), [&](XdrStream *x) { return qz_xdr_string(x, &rp, 16); }));
  EXPECT_STREQ(room, "hello");
}

// These wrappers have the element procedure's exact signature, with a void pointer to the object,
// so they go into arrays and unions without a function cast.
XdrBool IntProc(XdrStream *x, void *p) { return qz_xdr_int(x, static_cast<int32_t *>(p)); }
XdrBool StrProc(XdrStream *x, void *p) { return xdr_wrapstring(x, static_cast<char **>(p)); }

// Starts out null and empty, because the array decoder allocates only when the pointer is null.
struct StrArray {
  char **items = nullptr;
  uint32_t count = 0;
};
XdrBool StrArrayProc(XdrStream *x, void *p) {
  StrArray *a = static_cast<StrArray *>(p);
  return qz_xdr_array(x, reinterpret_cast<char **>(&a->items), &a->count, 100, sizeof(char *),
                      StrProc);
}

TEST_F(XdrTest, ArraysVectorsUnionsPointersMatchOracle) {
  std::vector<int32_t> ints{1, -2, 300000, 0};
  char *ap = reinterpret_cast<char *>(ints.data());
  uint32_t n = static_cast<uint32_t>(ints.size());
  EXPECT_EQ(Encode([&](XdrStream *x) { return qz_xdr_array(x, &ap, &n, 10, 4, IntProc); }),
            oracle::IntArray(ints));
  // A vector has a length both sides already know, so unlike the array above it writes no count in
  // front.
  EXPECT_EQ(Encode([&](XdrStream *x) {
              return qz_xdr_vector(x, reinterpret_cast<char *>(ints.data()), 4, 4, IntProc);
            }),
            oracle::IntVector(ints));
  std::vector<int32_t> back;
  ASSERT_TRUE(oracle::DecodeIntArray(Encode([&](XdrStream *x) {
                                       return qz_xdr_array(x, &ap, &n, 10, 4, IntProc);
                                     }),
                                     &back));
  EXPECT_EQ(back, ints);

  std::vector<std::string> strs{"alpha", "", "xyz"};
  std::vector<char *> sp;
  for (auto &s : strs) sp.push_back(&s[0]);
  StrArray sa{sp.data(), 3};
  EXPECT_EQ(Encode([&](XdrStream *x) { return StrArrayProc(x, &sa); }), oracle::StringArray(strs));
  StrArray dec;
  ASSERT_TRUE(Decode(oracle::StringArray(strs), [&](XdrStream *x) { return StrArrayProc(x, &dec); }));
  ASSERT_EQ(dec.count, 3u);
  EXPECT_STREQ(dec.items[0], "alpha");
  EXPECT_STREQ(dec.items[1], "");
  EXPECT_STREQ(dec.items[2], "xyz");
  // Frees each string through the element procedure before the array itself, which needs dec.count
  // to be still correct.
  EXPECT_TRUE(slxdr_free(ctx, StrArrayProc, &dec));
  EXPECT_EQ(dec.items, nullptr);

  // The entry with a null procedure ends the table; the search has no other way to know its
  // length.
  const XdrDiscrim arms[] = {{1, IntProc}, {2, StrProc}, {0, nullptr}};
  int32_t d = 1, iv = -7;
  EXPECT_EQ(Encode([&](XdrStream *x) { return xdr_union(x, &d, reinterpret_cast<char *>(&iv), arms, nullptr); }),
            oracle::Union(1, -7, ""));
  d = 2;
  std::string word = "arm";
  char *wp = &word[0];
  EXPECT_EQ(Encode([&](XdrStream *x) { return xdr_union(x, &d, reinterpret_cast<char *>(&wp), arms, nullptr); }),
            oracle::Union(2, 0, "arm"));
  d = 3;  // no arm, no default
  EXPECT_EQ(Encode([&](XdrStream *x) { return xdr_union(x, &d, reinterpret_cast<char *>(&iv), arms, nullptr); }),
            (Bytes{0xDE, 0xAD}));
  // The same discriminant 3 now succeeds, because the last argument supplies a procedure for
  // values without an arm.
  EXPECT_NE(Encode([&](XdrStream *x) {
              return xdr_union(x, &d, reinterpret_cast<char *>(&iv), arms, IntProc);
            }),
            (Bytes{0xDE, 0xAD}));

  int32_t pv = 42;
  char *present = reinterpret_cast<char *>(&pv);
  char *absent = nullptr;
  // An optional value is a flag followed by the value if the flag is 1; a null pointer is just the
  // flag 0.
  EXPECT_EQ(Encode([&](XdrStream *x) { return qz_xdr_pointer(x, &present, 4, IntProc); }),
            oracle::OptionalInt(&pv));
  EXPECT_EQ(Encode([&](XdrStream *x) { return qz_xdr_pointer(x, &absent, 4, IntProc); }), Be32({0}));
  // The pointer refers to a local variable here, so decoding the 0 must overwrite it without
  // freeing what it pointed to. It is then null, which makes the next decode allocate.
  char *got = reinterpret_cast<char *>(&pv);  // decoding a 0 sets null
  ASSERT_TRUE(Decode(Be32({0}), [&](XdrStream *x) { return qz_xdr_pointer(x, &got, 4, IntProc); }));
  EXPECT_EQ(got, nullptr);
  ASSERT_TRUE(Decode(oracle::OptionalInt(&pv), [&](XdrStream *x) { return qz_xdr_pointer(x, &got, 4, IntProc); }));
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(*reinterpret_cast<int32_t *>(got), 42);
  EXPECT_TRUE(slxdr_free(ctx, [](XdrStream *x, void *o) {
    return qz_xdr_pointer(x, static_cast<char **>(o), 4, IntProc);
  }, &got));
  EXPECT_EQ(got, nullptr);
}

TEST_F(XdrTest, LimitsAndFreeMode) {
  std::vector<int32_t> ints{1, 2, 3};
  char *ap = reinterpret_cast<char *>(ints.data());
  uint32_t n = 3;
  EXPECT_EQ(Encode([&](XdrStream *x) { return qz_xdr_array(x, &ap, &n, 2, 4, IntProc); }), (Bytes{0xDE, 0xAD}));
  char *dp = nullptr;
  uint32_t dn = 0;
  // The count of 3 is checked against the maximum of 2 before memory is taken, hence the null
  // pointer afterwards.
  EXPECT_FALSE(Decode(oracle::IntArray(ints), [&](XdrStream *x) { return qz_xdr_array(x, &dp, &dn, 2, 4, IntProc); }));
  EXPECT_EQ(dp, nullptr);
  // Free mode ignores the maximum.
  ASSERT_TRUE(Decode(oracle::IntArray(ints), [&](XdrStream *x) { return qz_xdr_array(x, &dp, &dn, 3, 4, IntProc); }));
  XdrStream fx;
  std::memset(&fx, 0, sizeof fx);
  fx.op = XDR_FREE;
  // Three elements are released although the maximum given is 1; a limit that held here would leak
  // them.
  EXPECT_TRUE(qz_xdr_array(&fx, &dp, &dn, 1, 4, IntProc));
  EXPECT_EQ(dp, nullptr);
  // Free mode on null objects does nothing and succeeds.
  char *nullp = nullptr;
  EXPECT_TRUE(qz_xdr_string(&fx, &nullp, 5));
  EXPECT_TRUE(qz_xdr_array(&fx, &nullp, &dn, 0, 4, IntProc));
  EXPECT_TRUE(xdr_reference(&fx, &nullp, 4, IntProc));
  // A string longer than the maximum is not freed in free mode.
  char *longText = static_cast<char *>(std::malloc(8));
  std::strcpy(longText, "toolong");
  // Strings differ from arrays in this: the length 7 is checked against 3 in free mode as well.
  // The block stays with the caller, who frees it below, so a string must be freed with the
  // maximum it was decoded with.
  EXPECT_FALSE(qz_xdr_string(&fx, &longText, 3));
  ASSERT_NE(longText, nullptr);
  std::free(longText);
  // Strings and bytes above their maximum fail both ways.
  char text[] = "abcdef";
  char *tp = text;
  EXPECT_EQ(Encode([&](XdrStream *x) { return qz_xdr_string(x, &tp, 5); }), (Bytes{0xDE, 0xAD}));
  char *out = nullptr;
  EXPECT_FALSE(Decode(oracle::String("abcdef"), [&](XdrStream *x) { return qz_xdr_string(x, &out, 5); }));
  EXPECT_EQ(out, nullptr);
  // Quadruple precision: only free mode succeeds.
  char q[16] = {};
  EXPECT_TRUE(xdr_quadruple(&fx, q));
  EXPECT_EQ(Encode([&](XdrStream *x) { return xdr_quadruple(x, q); }), (Bytes{0xDE, 0xAD}));
  EXPECT_FALSE(Decode(Bytes(16, 0), [&](XdrStream *x) { return xdr_quadruple(x, q); }));
  // An unknown direction fails every codec.
  XdrStream bad;
  std::memset(&bad, 0, sizeof bad);
  bad.op = static_cast<XdrOp>(7);
  int32_t iv = 0;
  // The stream has no operations table, so the codec must refuse the direction before calling
  // through it.
  EXPECT_FALSE(qz_xdr_int(&bad, &iv));
  EXPECT_FALSE(qz_xdr_opaque(&bad, q, 4));
}

// Every proper prefix of a valid encoding fails to decode, and what was
// decoded so far is released by free mode (the leak checker watches).
TEST_F(XdrTest, TruncatedInputFailsCleanly) {
  // The object is passed as an untyped pointer so that one loop can serve all cases, each of which
  // casts it to its own type.
  struct Case {
    const char *name;
    Bytes full;
    std::function<XdrBool(XdrStream *, void *)> run;
  };
  std::vector<std::string> strs{"alpha", "beta", "gamma"};
  int32_t pv = 5;
  std::vector<Case> cases = {
      {"string", oracle::String("hello world"),
       [](XdrStream *x, void *o) { return xdr_wrapstring(x, static_cast<char **>(o)); }},
      {"bytes", oracle::ByteString(Bytes{1, 2, 3, 4, 5, 6}),
       [](XdrStream *x, void *o) {
         // Static because decoding and freeing are two separate calls of this function, and the
         // second needs the count the first one stored.
         static uint32_t n;
         return qz_xdr_bytes(x, static_cast<char **>(o), &n, 100);
       }},
      {"string array", oracle::StringArray(strs),
       [](XdrStream *x, void *o) { return StrArrayProc(x, o); }},
      {"pointer", oracle::OptionalInt(&pv),
       [](XdrStream *x, void *o) { return qz_xdr_pointer(x, static_cast<char **>(o), 4, IntProc); }},
      {"hyper", oracle::Hyper(-5), [](XdrStream *x, void *o) {
         return xdr_hyper(x, static_cast<int64_t *>(o));
       }},
  };
  for (const Case &c : cases) {
    // Cutting at every length hits each field boundary and each point inside a field. The string
    // array cut at 20 bytes holds the count, all of "alpha" and only the length of "beta", so the
    // array and its first string are already allocated when decoding fails.
    for (size_t len = 0; len < c.full.size(); ++len) {
      SCOPED_TRACE(std::string(c.name) + " prefix " + std::to_string(len));
      // Zeroed storage large enough for every case's object.
      alignas(8) unsigned char obj[32] = {};
      Bytes prefix(c.full.begin(), c.full.begin() + static_cast<long>(len));
      EXPECT_FALSE(Decode(prefix, [&](XdrStream *x) { return c.run(x, obj); }));
      XdrStream fx;
      std::memset(&fx, 0, sizeof fx);
      fx.op = XDR_FREE;
      // Releases whatever the failed decode left behind. The result is not checked, since for many
      // prefixes there is nothing to free.
      c.run(&fx, obj);
    }
  }
}

// The memory stream compares lengths unsigned: a length near 2^32 fails and
// leaves the stream failed; it never wraps into a copy.
TEST_F(XdrTest, MemoryStreamRejectsHugeLengths) {
  char buf[16] = {};
  XdrStream x;
  slxdrmem_create(ctx, &x, buf, sizeof buf, XDR_DECODE);
  char sink[16];
  // Read as a signed number this length is -16, which would pass a comparison with the 16 bytes
  // left.
  EXPECT_FALSE(x.ops->getbytes(&x, sink, 0xFFFFFFF0u));
  int32_t v;
  EXPECT_FALSE(XdrGetInt32(&x, &v));  // the stream stays failed
  slxdrmem_create(ctx, &x, buf, sizeof buf, XDR_ENCODE);
  EXPECT_EQ(XdrInline(&x, 0xFFFFFFFFu), nullptr);
  // The fresh stream was failed by the inline request just before it, so this put and the next one
  // are refused whatever their length.
  EXPECT_FALSE(x.ops->putbytes(&x, sink, 0x80000000u));
  EXPECT_FALSE(XdrPutInt32(&x, &v));
  // A 4-byte stream takes one int, then every get or put fails.
  slxdrmem_create(ctx, &x, buf, 4, XDR_ENCODE);
  int32_t one = 1;
  EXPECT_TRUE(qz_xdr_int(&x, &one));
  EXPECT_FALSE(qz_xdr_int(&x, &one));
  // Even a length of zero is refused once the stream has failed, so a caller cannot take an empty
  // put as a sign that all went well.
  EXPECT_FALSE(x.ops->putbytes(&x, sink, 0));
  // setpos past the end fails and leaves the stream unchanged.
  slxdrmem_create(ctx, &x, buf, 8, XDR_ENCODE);
  EXPECT_TRUE(qz_xdr_int(&x, &one));
  // Position 9 lies beyond the 8 bytes. Unlike a get or put that does not fit, this refusal does
  // not fail the stream, and the position stays at 4.
  EXPECT_FALSE(XdrSetPos(&x, 9));
  EXPECT_EQ(XdrGetPos(&x), 4u);
  // The end itself is a valid position: 8 in an 8-byte buffer, with no room left after it.
  EXPECT_TRUE(XdrSetPos(&x, 8));
  // Going back to 0 makes the whole buffer available again, so two integers fit and the third does
  // not.
  EXPECT_TRUE(XdrSetPos(&x, 0));
  EXPECT_TRUE(qz_xdr_int(&x, &one));
  EXPECT_TRUE(qz_xdr_int(&x, &one));
  EXPECT_FALSE(qz_xdr_int(&x, &one));
}

// A hostile count is refused before anything is allocated on a memory
// stream; an array grows with the elements actually present.
TEST_F(XdrTest, HostileCountsAllocateNothingLarge) {
  // The counts range from absurd to nearly right: 13 is one more than the 12 bytes that follow,
  // and must be refused just like 2^32 - 1.
  for (uint32_t count : {0xFFFFFFFFu, 0x7FFFFFFFu, 0x10000u, 13u}) {
    SCOPED_TRACE(count);
    Bytes in = Cat(Be32({count}), Bytes(12, 'x'));
    // With 0 no allocation is made to fail; the calls are merely counted, so the zero below shows
    // that the length was checked first.
    qz::SetAllocFailAt(0);
    char *p = nullptr;
    uint32_t n = 0;
    EXPECT_FALSE(Decode(in, [&](XdrStream *x) { return qz_xdr_bytes(x, &p, &n, ~0u); }));
    EXPECT_FALSE(Decode(in, [&](XdrStream *x) { return xdr_wrapstring(x, &p); }));
    EXPECT_EQ(qz::AllocCallCount(), 0);
    EXPECT_EQ(p, nullptr);
  }
  // Array of 4-byte ints claiming 2^30 - 1 elements in a 16-byte buffer.
  Bytes in = Cat(Be32({0x3FFFFFFFu}), Be32({1, 2, 3}));
  qz::SetAllocFailAt(0);
  char *ap = nullptr;
  uint32_t an = 0;
  EXPECT_FALSE(Decode(in, [&](XdrStream *x) { return qz_xdr_array(x, &ap, &an, ~0u, 4, IntProc); }));
  EXPECT_LE(qz::AllocCallCount(), 1);
  // The elements read so far stay with the caller even though the decode failed, so it has to run
  // free mode; a null check alone would not be enough to skip that.
  ASSERT_NE(ap, nullptr);
  // Had the claimed count been left in place, free mode would walk far past the end of the block.
  EXPECT_LT(an, 0x40000u);  // the count names the elements actually held
  EXPECT_EQ(reinterpret_cast<int32_t *>(ap)[2], 3);
  XdrStream fx;
  std::memset(&fx, 0, sizeof fx);
  fx.op = XDR_FREE;
  EXPECT_TRUE(qz_xdr_array(&fx, &ap, &an, ~0u, 4, IntProc));
  EXPECT_EQ(ap, nullptr);
  // A count whose byte size passes 32 bits is refused outright.
  in = Cat(Be32({0x80000000u}), Be32({1}));
  EXPECT_FALSE(Decode(in, [&](XdrStream *x) { return qz_xdr_array(x, &ap, &an, ~0u, 8, IntProc); }));
  EXPECT_EQ(ap, nullptr);
  // A string length of 2^32-1 has no room for its terminator: refused.
  char *sp = nullptr;
  // The terminator needs one byte more, and 2^32 - 1 plus one wraps to 0.
  EXPECT_FALSE(Decode(Be32({0xFFFFFFFFu, 0}), [&](XdrStream *x) { return xdr_wrapstring(x, &sp); }));
  EXPECT_EQ(sp, nullptr);
}

// Large arrays still decode whole when the data is there (growth path).
TEST_F(XdrTest, LargeArrayDecodesAcrossGrowthSteps) {
  // 70000 elements take 280000 bytes, more than the first allocation step holds. The values all
  // differ, so data lost or shifted while the block grows would show in the comparison.
  std::vector<int32_t> ints(70000);
  for (size_t i = 0; i < ints.size(); ++i) ints[i] = static_cast<int32_t>(i * 7);
  char *ap = nullptr;
  uint32_t an = 0;
  std::vector<char> big(4 + ints.size() * 4);
  XdrStream x;
  slxdrmem_create(ctx, &x, big.data(), static_cast<uint32_t>(big.size()), XDR_ENCODE);
  char *src = reinterpret_cast<char *>(ints.data());
  uint32_t sn = static_cast<uint32_t>(ints.size());
  ASSERT_TRUE(qz_xdr_array(&x, &src, &sn, ~0u, 4, IntProc));
  slxdrmem_create(ctx, &x, big.data(), static_cast<uint32_t>(big.size()), XDR_DECODE);
  ASSERT_TRUE(qz_xdr_array(&x, &ap, &an, ~0u, 4, IntProc));
  ASSERT_EQ(an, ints.size());
  EXPECT_EQ(std::memcmp(ap, ints.data(), ints.size() * 4), 0);
  std::free(ap);
}

// Allocation failures while decoding fail the decode and are logged at
// level 3 through the context.
TEST_F(XdrTest, AllocationFailuresAreLogged) {
  std::vector<std::string> logged;
  // The lambda captures nothing, as a plain function pointer is expected. The vector reaches it
  // through the data argument, which carries ctx->callbackData.
  slrpc_set_syslog(ctx, [](int level, const char *text, void *data) {
    EXPECT_EQ(level, 3);
    static_cast<std::vector<std::string> *>(data)->push_back(text);
  });
  ctx->callbackData = &logged;
  int32_t pv = 9;
  struct Case {
    Bytes in;
    std::function<XdrBool(XdrStream *, char **)> run;
    const char *message;
  } cases[] = {
      {oracle::ByteString(Bytes{1, 2}),
       [](XdrStream *x, char **p) {
         uint32_t n = 0;
         return qz_xdr_bytes(x, p, &n, 10);
       },
       "xdr_bytes: out of memory"},
      {oracle::String("ab"), [](XdrStream *x, char **p) { return xdr_wrapstring(x, p); },
       "xdr_string: out of memory"},
      {oracle::IntArray({1, 2}),
       [](XdrStream *x, char **p) {
         uint32_t n = 0;
         return qz_xdr_array(x, p, &n, 10, 4, IntProc);
       },
       "xdr_array: out of memory"},
      {oracle::OptionalInt(&pv),
       [](XdrStream *x, char **p) { return qz_xdr_pointer(x, p, 4, IntProc); },
       "xdr_reference: out of memory"},
  };
  for (const Case &c : cases) {
    logged.clear();
    char *p = nullptr;
    // Makes the first allocation fail. It is switched back to 0 right after the decode, before
    // anything else in the test can be affected.
    qz::SetAllocFailAt(1);
    EXPECT_FALSE(Decode(c.in, [&](XdrStream *x) { return c.run(x, &p); }));
    qz::SetAllocFailAt(0);
    // The pointer stays null, so a caller that frees after the error has nothing to release.
    EXPECT_EQ(p, nullptr);
    // Comparing the whole list also rules out a second message from an outer codec for the same
    // failure.
    EXPECT_EQ(logged, std::vector<std::string>{c.message});
  }
}

struct Rec {
  int32_t i;
  char *bytes;
  uint32_t nbytes;
};
XdrBool RecProc(XdrStream *x, void *p) {
  Rec *r = static_cast<Rec *>(p);
  return qz_xdr_int(x, &r->i) && qz_xdr_bytes(x, &r->bytes, &r->nbytes, 100);
}
// Writes one integer successfully and then reports failure, so the size counter has already
// reached 4 when it must give the result up.
XdrBool FailProc(XdrStream *x, void *) {
  int32_t v = 0;
  qz_xdr_int(x, &v);
  return 0;
}

TEST_F(XdrTest, SizeofCountsEncodedBytes) {
  char five[5] = {1, 2, 3, 4, 5};
  Rec r{7, five, 5};
  // 4 bytes for the integer, 4 for the count, then 5 data bytes padded to 8, which makes 16.
  EXPECT_EQ(slxdr_sizeof(ctx, RecProc, &r), 16u);
  char abc[] = "abc";
  char *ap = abc;
  EXPECT_EQ(slxdr_sizeof(ctx, reinterpret_cast<XdrProc>(xdr_wrapstring), &ap), 8u);
  // A failed procedure gives 0, not the 4 bytes counted so far, so callers can take 0 as an error.
  EXPECT_EQ(slxdr_sizeof(ctx, FailProc, nullptr), 0u);
  // Inline requests are served from a scratch buffer that grows.
  XdrStream x;
  std::memset(&x, 0, sizeof x);
  x.op = XDR_ENCODE;
  x.ops = xdrsizeof_ops();
  x.ctx = ctx;
  EXPECT_EQ(XdrInline(&x, 0), nullptr);
  char *a = XdrInline(&x, 100);
  ASSERT_NE(a, nullptr);
  std::memset(a, 1, 100);
  char *b = XdrInline(&x, 10);
  // The second request fits in the scratch buffer and gets the same address, so data written
  // through an earlier inline pointer does not last. The position still counts both requests, 100
  // + 10.
  EXPECT_EQ(a, b);
  EXPECT_EQ(XdrGetPos(&x), 110u);
  // The stream only counts forward: it has no data to go back to or to read.
  EXPECT_FALSE(XdrSetPos(&x, 0));
  int32_t v;
  EXPECT_FALSE(XdrGetInt32(&x, &v));
  XdrDestroy(&x);
  // Destroying the stream releases the scratch buffer and clears the pointer to it.
  EXPECT_EQ(x.priv, nullptr);
}

}  // namespace
