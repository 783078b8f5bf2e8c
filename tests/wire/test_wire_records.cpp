/*
 * Wire records with equal code sets: the byte layouts the records must
 * produce (one table of size facts), round trips of every sample record,
 * the attachment layout by protocol version, and rejected union tags.
 */
#include <gtest/gtest.h>

#include <functional>

#include "wire/wire_records.h"
#include "wire_samples.h"
#include "wire_test_util.h"

using qz::rpc::XdrGetPos;

using namespace wiretest;

namespace {

char *S(const char *t) { return const_cast<char *>(t); }

struct SizeFact {
  const char *what;
  std::function<Bytes()> encode;  // encodes the record, empty on failure
  Bytes expected;
};

template <class T>
Bytes Enc(XdrBool (*proc)(XdrStream *, T *), T *rec) {
  Bytes out;
  EXPECT_TRUE(Encode(P(proc), rec, &out));
  return out;
}

Bytes Zeros(size_t n) { return Bytes(n, 0); }

TEST(WireRecords, SizeFacts) {
  TestSession session;
  unsigned char five[5] = {1, 2, 3, 4, 5};
  const SizeFact facts[] = {
      {"boolean 1", [] { QzBoolean b = 1; return Enc(xdr_QzBoolean, &b); }, U32({1})},
      {"name8 abcd is 256 bytes",
       [] { QzNameType8 n = "abcd"; Bytes o; Encode(reinterpret_cast<XdrProc>(xdr_QzNameType8), n, &o); return o; },
       Fixed("abcd", 255)},
      {"byte list of 5 bytes is 8 + 4*5",
       [&] { QzByteList b = {3, 5, five}; return Enc(xdr_QzByteList, &b); },
       U32({3, 5, 1, 2, 3, 4, 5})},
      {"empty status list is 4 zero bytes", [] { QzStatusList6 l = {0, nullptr}; return Enc(xdr_QzStatusList6, &l); },
       Zeros(4)},
      {"two 31-byte names take 68 bytes",
       [] { QzNameType n[2] = {"a", "b"}; QzNameList l = {2, n}; return Enc(xdr_QzNameList, &l); },
       Cat({U32({2}), Fixed("a", 31), Fixed("b", 31)})},
      {"three booleans take 16 bytes",
       [] { QzBoolean b[3] = {1, 0, 1}; QzBooleanList l = {3, b}; return Enc(xdr_QzBooleanList, &l); },
       U32({3, 1, 0, 1})},
      {"null string encodes as length 0",
       [] { QzStatusStruct s = {2, 5, nullptr}; return Enc(xdr_QzStatusStruct, &s); }, U32({2, 5, 0})},
      {"null optional byte list is one 0",
       [] { QzValueStruct v{}; v.dataType = 9; return Enc(xdr_QzValueStruct, &v); }, U32({9, 0})},
      {"data types 30-32 carry nothing",
       [] { QzValueStruct v{}; v.dataType = 31; return Enc(xdr_QzValueStruct, &v); }, U32({31})},
      {"data type 43 carries text",
       [] { QzValueStruct v{}; v.dataType = 43; v.QzValueStruct_u.charVal = S("ab"); return Enc(xdr_QzValueStruct, &v); },
       Cat({U32({43}), Str("ab")})},
      {"real is 8 bytes, high word first",
       [] { QzValueStruct v{}; v.dataType = 3; v.QzValueStruct_u.realVal = 1.0; return Enc(xdr_QzValueStruct, &v); },
       U32({3, 0x3FF00000, 0})},
      {"counted text keeps its count",
       [] { QzTextString t = {3, S("abc")}; return Enc(xdr_QzTextString, &t); }, Cat({U32({3}), Fixed("abc", 3)})},
      {"group with two names, version 11 layout",
       [] {
         QzNameType n[2] = {"a", "b"};
         QzGroupInfoStruct10 g = {1, 2, {2, n}, 3};
         return Enc(xdr_QzGroupInfoStruct10, &g);
       },
       Cat({U32({1, 2, 2}), Fixed("a", 31), Fixed("b", 31), U32({3})})},
      {"group with two names, version 12 layout",
       [] {
         QzAccessNameType n[2] = {"a", "b"};
         QzGroupInfoStruct12 g = {1, 2, {2, n}, 3};
         return Enc(xdr_QzGroupInfoStruct12, &g);
       },
       Cat({U32({1, 2, 2}), Fixed("a", 255), Fixed("b", 255), U32({3})})},
      {"version-12 header: null user, password, impersonation are empty strings",
       [] { QzControlStruct12 c{}; return Enc(xdr_QzControlStruct12, &c); },
       Cat({U32({0, 0, 0, 0, 0, 0, 0}), U32({0, 0, 0, 0, 0, 0}), U32({0, 0, 0, 0, 0}), U32({0, 0, 0, 0, 0, 0, 0})})},
      {"version-11 header: 31-byte user and impersonation, six strings",
       [] {
         QzControlStruct11 c{};
         std::strcpy(c.user, "u");
         std::strcpy(c.impersonation, "i");
         return Enc(xdr_QzControlStruct11, &c);
       },
       Cat({U32({0, 0}), Fixed("u", 31), Fixed("", 31), U32({0, 0}), Fixed("i", 31), Zeros(24), Zeros(16), Zeros(4),
            Zeros(28)})},
  };
  for (const SizeFact &f : facts) {
    SCOPED_TRACE(f.what);
    Bytes got = f.encode();
    EXPECT_EQ(got, f.expected);
  }
}

TEST(WireRecords, EmptyListDecodesWithoutAllocating) {
  TestSession session;
  QzNameList8 l{};
  ASSERT_TRUE(Decode(P(xdr_QzNameList8), U32({0}), &l));
  EXPECT_EQ(l.QzNameList8_len, 0u);
  EXPECT_EQ(l.QzNameList8_val, nullptr);
}

TEST(WireRecords, NullStringDecodesAsAllocatedEmpty) {
  TestSession session;
  QzStatusStruct6 s{};
  ASSERT_TRUE(Decode(P(xdr_QzStatusStruct6), U32({1, 2, 0, 0}), &s));
  ASSERT_NE(s.messageText, nullptr);
  EXPECT_STREQ(s.messageText, "");
  Free(P(xdr_QzStatusStruct6), &s);
  EXPECT_EQ(s.messageText, nullptr);
}

// Every sample encodes, decodes back to the same bytes, and frees.
TEST(WireRecords, SamplesRoundTrip) {
  TestSession session;
  for (const Sample &s : Samples()) {
    SCOPED_TRACE(s.name);
    std::vector<char> rec(s.size, 0), back(s.size, 0);
    s.fill(rec.data());
    Bytes wire, again;
    ASSERT_TRUE(Encode(s.proc, rec.data(), &wire));
    EXPECT_EQ(slxdr_sizeof(nullptr, s.proc, rec.data()), wire.size());
    size_t used = 0;
    ASSERT_TRUE(Decode(s.proc, wire, back.data(), &used));
    EXPECT_EQ(used, wire.size());
    ASSERT_TRUE(Encode(s.proc, back.data(), &again));
    EXPECT_EQ(again, wire);
    Free(s.proc, back.data());
  }
}

TEST(WireRecords, TextLimitsAndRejectedTags) {
  TestSession session;
  std::string t257(257, 'x'), t256(256, 'x');
  QzStatusStruct6 s6 = {2, 1, S(""), S(t257.c_str())};
  Bytes out;
  EXPECT_FALSE(Encode(P(xdr_QzStatusStruct6), &s6, &out));  // appended text above 256
  s6.appendedText = S(t256.c_str());
  EXPECT_TRUE(Encode(P(xdr_QzStatusStruct6), &s6, &out));
  QzStatusStruct s{};
  EXPECT_FALSE(Decode(P(xdr_QzStatusStruct), Cat({U32({2, 1}), Str(t257)}), &s));
  Free(P(xdr_QzStatusStruct), &s);
  std::string t4097(4097, 'm');
  QzMessageStruct m = {1, 1, S(t4097.c_str()), 0};
  EXPECT_FALSE(Encode(P(xdr_QzMessageStruct), &m, &out));

  // Unlisted data types fail after the tag; listed ones pass.
  for (uint32_t code = 0; code < 60; ++code) {
    bool listed = code <= 14 || (code >= 30 && code <= 32) || (code >= 40 && code <= 43) || code == 49 ||
                  code == 50;
    QzValueStruct v{};
    size_t used = 0;
    // Enough zero bytes for any arm: an absent optional member, a 0 number.
    bool ok = Decode(P(xdr_QzValueStruct), Cat({U32({code}), Zeros(8)}), &v, &used);
    EXPECT_EQ(ok, listed) << code;
    if (!listed) {
      EXPECT_EQ(used, 4u) << code;
    }
    Free(P(xdr_QzValueStruct), &v);
  }
  QzLocStruct8 loc{};
  EXPECT_FALSE(Decode(P(xdr_QzLocStruct8), U32({3, 0}), &loc));
}

// ---- attachments by protocol version ----

struct AttachCase {
  uint32_t version;
  uint32_t wireCode;
  Bytes locator;  // what follows name, origSize, compSize
};

// A type-11 value is the API's layout-8 record in memory; the older
// layouts carry a file locator's name as their buffer, both ways.
TEST(WireRecords, AttachmentLayoutByVersion) {
  TestSession session;
  QzAttachStruct8 a8 = {S("n"), 2, 2, {1, {}}};
  a8.loc.QzLocStruct8_u.filename = S("f");
  const AttachCase cases[] = {
      {7, 11, Cat({U32({1, 1, 'f'})})},   // list<u_char>: 4 bytes a byte
      {10, 49, Cat({U32({1}), Str("f")})},  // a buffer, though locType names a file
      {12, 49, Cat({U32({1}), Str("f")})},  // file name instead of contents
      {14, 49, Cat({U32({1}), Str("f")})},
  };
  for (const AttachCase &c : cases) {
    SCOPED_TRACE(c.version);
    session.SetVersion(c.version);
    QzValueStruct v{};
    v.dataType = 11;
    v.QzValueStruct_u.attachVal8 = &a8;
    Bytes out;
    ASSERT_TRUE(Encode(P(xdr_QzValueStruct), &v, &out));
    EXPECT_EQ(out, Cat({U32({c.wireCode, 1}), Str("n"), U32({2, 2}), c.locator}));
    EXPECT_EQ(v.dataType, 11u);  // the caller's record is never written

    QzValueStruct back{};
    ASSERT_TRUE(Decode(P(xdr_QzValueStruct), out, &back));
    EXPECT_EQ(back.dataType, 11u);
    ASSERT_NE(back.QzValueStruct_u.attachVal8, nullptr);
    EXPECT_STREQ(back.QzValueStruct_u.attachVal8->loc.QzLocStruct8_u.filename, "f");
    Bytes again;
    ASSERT_TRUE(Encode(P(xdr_QzValueStruct), &back, &again));
    EXPECT_EQ(again, out);
    Free(P(xdr_QzValueStruct), &back);
  }
}

// Wire code 11 received at version 12 is the oldest layout: decoded, it is
// in the memory form, which free mode releases at any version.
TEST(WireRecords, OldAttachmentCodeAtVersion12IsFreedAsDecoded) {
  TestSession session(65, 65, 12);
  struct Case {
    Bytes locator;
    uint32_t locType;
    const char *file;   // the name a file locator ends with
    uint32_t bufferLen; // else the buffer kept
  } cases[] = {
      {U32({1, 3, 'a', 'b', 'c'}), 1, "abc", 0},
      {U32({2, 3, 'a', 'b', 'c'}), 2, nullptr, 3},
      {U32({0, 3, 'a', 'b', 'c'}), 0, nullptr, 0},  // neither: no buffer kept
  };
  for (const Case &c : cases) {
    Bytes wire = Cat({U32({11, 1}), Str("name"), U32({3, 3}), c.locator});
    QzValueStruct v{};
    ASSERT_TRUE(Decode(P(xdr_QzValueStruct), wire, &v));
    EXPECT_EQ(v.dataType, 11u);
    const QzAttachStruct8 *a = v.QzValueStruct_u.attachVal8;
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->loc.locType, c.locType);
    if (c.file != nullptr) EXPECT_STREQ(a->loc.QzLocStruct8_u.filename, c.file);
    if (c.file == nullptr) EXPECT_EQ(a->loc.QzLocStruct8_u.buf.buffer_len, c.bufferLen);
    session.SetVersion(14);  // a later version must not change what free does
    Free(P(xdr_QzValueStruct), &v);
    EXPECT_EQ(v.QzValueStruct_u.attachVal, nullptr);
    session.SetVersion(12);
  }

  // Code 50 is the version-11 layout at any version; 49 follows the version.
  for (uint32_t version : {10u, 12u}) {
    session.SetVersion(version);
    for (uint32_t code : {49u, 50u}) {
      QzValueStruct w{};
      Bytes wire = Cat({U32({code, 1}), Str("n"), U32({1, 1, 1}), Str("z")});
      ASSERT_TRUE(Decode(P(xdr_QzValueStruct), wire, &w));
      EXPECT_STREQ(w.QzValueStruct_u.attachVal8->loc.QzLocStruct8_u.filename, "z");
      session.SetVersion(version == 10 ? 12 : 10);
      Free(P(xdr_QzValueStruct), &w);
      session.SetVersion(version);
    }
  }
}

// A partly decoded attachment is released in the layout it was built in.
TEST(WireRecords, FailedAttachmentIsReleased) {
  TestSession session(65, 65, 12);
  for (uint32_t code : {49u, 11u, 50u}) {
    // The locator's buffer is cut short.
    Bytes wire = Cat({U32({code, 1}), Str("name"), U32({3, 3, code == 49 ? 2u : 1u, 100}), Bytes{'a', 'b'}});
    QzValueStruct v{};
    EXPECT_FALSE(Decode(P(xdr_QzValueStruct), wire, &v)) << code;
    Free(P(xdr_QzValueStruct), &v);
    EXPECT_EQ(v.QzValueStruct_u.attachVal8, nullptr);
  }
}

TEST(WireRecords, FreeModeNeedsNoSession) {
  QzStatusList6 l{};
  {
    TestSession session;
    ASSERT_TRUE(Decode(P(xdr_QzStatusList6), Cat({U32({1, 2, 3}), Str("text"), Str("more")}), &l));
  }
  ClearCurrentSession();
  EXPECT_EQ(slxdr_free(nullptr, P(xdr_QzStatusList6), &l), 1);
  EXPECT_EQ(l.QzStatusList6_val, nullptr);
  // Without a session, text members can neither encode nor decode.
  QzStatusStruct s = {1, 1, S("x")};
  Bytes out;
  EXPECT_FALSE(Encode(P(xdr_QzStatusStruct), &s, &out));
  EXPECT_EQ(Qz_xdr_server_protocol_vers(), 8);
  XdrStream enc;
  char buf[8];
  slxdrmem_create(nullptr, &enc, buf, sizeof buf, XDR_ENCODE);
  EXPECT_FALSE(xdr_QzsGuardOpaqueOn(&enc, nullptr));
  XdrStream freeMode{};
  freeMode.op = XDR_FREE;
  EXPECT_TRUE(xdr_QzsGuardOpaqueOn(&freeMode, nullptr));
}

// The guards count, so guarded members nest; they move nothing on the wire.
TEST(WireRecords, GuardsNestAndStayOffTheWire) {
  TestSession session;
  char buf[8];
  XdrStream x;
  slxdrmem_create(nullptr, &x, buf, sizeof buf, XDR_ENCODE);
  int32_t out = -1;
  ASSERT_TRUE(xdr_QzsGuardOpaqueOn(&x, &out));
  ASSERT_TRUE(xdr_QzsGuardOpaqueOn(&x, nullptr));
  EXPECT_EQ(out, 0);
  EXPECT_EQ(session.TextGuard(), 2u);
  EXPECT_EQ(session.ByteGuard(), 2u);
  ASSERT_TRUE(xdr_QzsGuardOpaqueOff(&x, nullptr));
  ASSERT_TRUE(xdr_QzsGuardOpaqueOff(&x, nullptr));
  ASSERT_TRUE(xdr_QzsGuardOpaqueOff(&x, nullptr));  // stays at 0, never wraps
  EXPECT_EQ(session.TextGuard(), 0u);
  EXPECT_EQ(session.ByteGuard(), 0u);
  EXPECT_EQ(XdrGetPos(&x), 0u);
}

}  // namespace
