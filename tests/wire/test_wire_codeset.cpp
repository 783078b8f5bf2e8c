/*
 * Wire records between differing code sets (Latin-1 or EUC-JP client, UTF-8
 * server, and back): strings convert both ways, fixed arrays are cut at a
 * whole character and stay terminated, counted texts carry their terminator
 * out and lose it in, guarded members, the pre-12 password and the password
 * field value stay byte-exact, and the encoded size equals what the counting
 * stream measures.
 */
#include <gtest/gtest.h>

#include <string>

#include "guarded_record.h"
#include "runtime/codeset.h"
#include "wire/wire_records.h"
#include "wire_samples.h"
#include "wire_test_util.h"

using namespace wiretest;

namespace {

constexpr int kLatin1 = 1;
constexpr int kEucJp = QZ_CS_EUCJP;
constexpr int kUtf8 = QZ_CS_UTF8;

char *S(const char *t) { return const_cast<char *>(t); }
Bytes B(const std::string &s) { return Bytes(s.begin(), s.end()); }
std::string Rep(const std::string &s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

const std::string kLatinE = "\xE9";       // é in Latin-1
const std::string kUtf8E = "\xC3\xA9";    // é in UTF-8
const std::string kEucA = "\xA4\xA2";     // あ in EUC-JP
const std::string kUtf8A = "\xE3\x81\x82";  // あ in UTF-8

TEST(WireCodeSet, StringsConvertBothWays) {
  TestSession session(kLatin1, kUtf8);
  std::string cafe = "Caf" + kLatinE;
  QzStatusStruct6 s = {2, 1, S(cafe.c_str()), nullptr};
  Bytes out;
  ASSERT_TRUE(Encode(P(xdr_QzStatusStruct6), &s, &out));
  EXPECT_EQ(out, Cat({U32({2, 1}), Str("Caf" + kUtf8E), U32({0})}));
  EXPECT_EQ(s.appendedText, nullptr);
  EXPECT_EQ(slxdr_sizeof(nullptr, P(xdr_QzStatusStruct6), &s), out.size());
  QzStatusStruct6 back{};
  ASSERT_TRUE(Decode(P(xdr_QzStatusStruct6), out, &back));
  EXPECT_EQ(std::string(back.messageText), "Caf" + kLatinE);
  Free(P(xdr_QzStatusStruct6), &back);

  // A string(256) whose conversion grows past its bound fails.
  std::string grows = Rep(kLatinE, 200);
  QzStatusStruct6 big = {2, 1, S(""), S(grows.c_str())};
  EXPECT_FALSE(Encode(P(xdr_QzStatusStruct6), &big, &out));
}

// A walk looks the session up once and keeps it only while it lasts: the
// next walk on the same stream codes with the session current then.
TEST(WireCodeSet, EachWalkUsesTheSessionCurrentAtItsStart) {
  std::string cafe = "Caf" + kLatinE;
  QzStatusStruct6 s = {2, 1, S(cafe.c_str()), nullptr};
  std::vector<char> buf(256);
  XdrStream x;
  slxdrmem_create(nullptr, &x, buf.data(), static_cast<uint32_t>(buf.size()), XDR_ENCODE);
  {
    TestSession plain(kLatin1, kLatin1);
    ASSERT_TRUE(xdr_QzStatusStruct6(&x, &s));
  }
  {
    TestSession converting(kLatin1, kUtf8);
    ASSERT_TRUE(xdr_QzStatusStruct6(&x, &s));
  }
  ClearCurrentSession();
  EXPECT_FALSE(xdr_QzStatusStruct6(&x, &s));
  Bytes out(buf.begin(), buf.begin() + qz::rpc::XdrGetPos(&x));
  Bytes first = Cat({U32({2, 1}), Str(cafe), U32({0})});
  Bytes second = Cat({U32({2, 1}), Str("Caf" + kUtf8E), U32({0})});
  EXPECT_EQ(Bytes(out.begin(), out.begin() + static_cast<long>(first.size() + second.size())),
            Cat({first, second}));
}

TEST(WireCodeSet, FixedArraysCutAtWholeCharacters) {
  {
    // 30 Latin-1 letters become 60 UTF-8 bytes: 15 whole letters fit in 30.
    TestSession session(kLatin1, kUtf8);
    QzNameType name;
    std::memset(name, 0, sizeof name);
    std::memcpy(name, Rep(kLatinE, 30).data(), 30);
    Bytes out;
    ASSERT_TRUE(Encode(reinterpret_cast<XdrProc>(xdr_QzNameType), name, &out));
    EXPECT_EQ(out, Fixed(Rep(kUtf8E, 15), 31));
  }
  {
    // 15 two-byte EUC-JP letters become 45 UTF-8 bytes: 10 whole letters.
    TestSession session(kEucJp, kUtf8);
    QzNameType name;
    std::memset(name, 0, sizeof name);
    std::memcpy(name, Rep(kEucA, 15).data(), 30);
    Bytes out;
    ASSERT_TRUE(Encode(reinterpret_cast<XdrProc>(xdr_QzNameType), name, &out));
    EXPECT_EQ(out, Fixed(Rep(kUtf8A, 10), 31));
    // Received back: 10 letters of EUC-JP, terminated.
    QzNameType back;
    std::memset(back, 'x', sizeof back);
    ASSERT_TRUE(Decode(reinterpret_cast<XdrProc>(xdr_QzNameType), out, back));
    EXPECT_EQ(std::string(back), Rep(kEucA, 10));
  }
  {
    // A Latin-1 server fills a 31-byte field without a terminator; in UTF-8
    // it grows to 62 bytes and is cut to 15 letters and a terminator.
    TestSession session(kUtf8, kLatin1);
    QzNameType back;
    ASSERT_TRUE(Decode(reinterpret_cast<XdrProc>(xdr_QzNameType), Fixed(Rep(kLatinE, 31), 31), back));
    EXPECT_EQ(std::string(back, strnlen(back, sizeof back)), Rep(kUtf8E, 15));
    EXPECT_EQ(back[30], '\0');
  }
  {
    // Equal code sets: an unterminated field is still terminated.
    TestSession session(kUtf8, kUtf8);
    QzEntryIdType id;
    ASSERT_TRUE(Decode(reinterpret_cast<XdrProc>(xdr_QzEntryIdType), B("0123456789ABCDEF"), id));
    EXPECT_STREQ(id, "0123456789ABCDE");
  }
}

TEST(WireCodeSet, CountedTextCarriesItsTerminator) {
  TestSession session(kLatin1, kUtf8);
  QzTextString t = {3, S("abc")};
  Bytes out;
  ASSERT_TRUE(Encode(P(xdr_QzTextString), &t, &out));
  EXPECT_EQ(out, Cat({U32({4}), Bytes{'a', 'b', 'c', 0}}));
  QzTextString back{};
  ASSERT_TRUE(Decode(P(xdr_QzTextString), out, &back));
  EXPECT_EQ(back.QzTextString_len, 3u);
  EXPECT_STREQ(back.QzTextString_val, "abc");
  Free(P(xdr_QzTextString), &back);

  // Bounded by the count: bytes past it are never read.
  char unterminated[4] = {'x', 'y', 'z', 'w'};
  QzTextString cut = {2, unterminated};
  ASSERT_TRUE(Encode(P(xdr_QzTextString), &cut, &out));
  EXPECT_EQ(out, Cat({U32({3}), Bytes{'x', 'y', 0, 0}}));
  // A null text with a count fails.
  QzTextString bad = {5, nullptr};
  EXPECT_FALSE(Encode(P(xdr_QzTextString), &bad, &out));
}

TEST(WireCodeSet, GuardedMembersAndPasswordsStayByteExact) {
  TestSession session(kLatin1, kUtf8);
  char raw[256];
  for (int i = 0; i < 256; ++i) raw[i] = static_cast<char>(i);
  std::string e = kLatinE;
  GuardedRecord g = {256, raw, S(e.c_str()), S(e.c_str())};
  Bytes out;
  ASSERT_TRUE(Encode(reinterpret_cast<XdrProc>(xdr_GuardedRecord), &g, &out));
  EXPECT_EQ(out, Cat({U32({256}), Bytes(raw, raw + 256), Str(kLatinE), Str(kUtf8E)}));
  EXPECT_EQ(session.TextGuard(), 0u);
  EXPECT_EQ(session.ByteGuard(), 0u);
  EXPECT_EQ(slxdr_sizeof(nullptr, reinterpret_cast<XdrProc>(xdr_GuardedRecord), &g), out.size());
  GuardedRecord back{};
  ASSERT_TRUE(Decode(reinterpret_cast<XdrProc>(xdr_GuardedRecord), out, &back));
  EXPECT_EQ(Bytes(back.buffer_val, back.buffer_val + back.buffer_len), Bytes(raw, raw + 256));
  EXPECT_EQ(std::string(back.inside), kLatinE);
  EXPECT_EQ(std::string(back.after), kLatinE);
  Free(reinterpret_cast<XdrProc>(xdr_GuardedRecord), &back);

  // The version-11 header sends the user converted, the password as given.
  QzControlStruct11 c{};
  std::memcpy(c.user, kLatinE.data(), 1);
  std::memcpy(c.password, kLatinE.data(), 1);
  ASSERT_TRUE(Encode(P(xdr_QzControlStruct11), &c, &out));
  EXPECT_EQ(Bytes(out.begin() + 8, out.begin() + 8 + 64), Cat({Fixed(kUtf8E, 31), Fixed(kLatinE, 31)}));
  EXPECT_EQ(session.TextGuard(), 0u);

  // Field 102 goes out unconverted, other fields of the same list converted.
  QzFieldValueStruct fv[2] = {};
  fv[0].fieldId = 102;
  fv[1].fieldId = 8;
  for (auto &f : fv) {
    f.value.dataType = 4;
    f.value.QzValueStruct_u.charVal = S(e.c_str());
  }
  QzFieldValueList list = {2, fv};
  ASSERT_TRUE(Encode(P(xdr_QzFieldValueList), &list, &out));
  EXPECT_EQ(out, Cat({U32({2, 102, 4}), Str(kLatinE), U32({8, 4}), Str(kUtf8E)}));
  EXPECT_EQ(session.TextGuard(), 0u);
}

TEST(WireCodeSet, InvalidClientTextFailsTheEncode) {
  TestSession session(kEucJp, kUtf8);
  QzStatusStruct s = {2, 1, S("\xA4")};  // a lead byte without its trail
  Bytes out;
  EXPECT_FALSE(Encode(P(xdr_QzStatusStruct), &s, &out));
}

// The conversion checks of QZCHECKCONVERSION apply only to texts going out
// into UTF-8, and never to equal code sets.
TEST(WireCodeSet, ConversionChecks) {
  struct Case {
    const char *setting;
    int client, server;
    std::string text;
    bool ok;
  } cases[] = {
      {"3", kLatin1, kUtf8, "plain ascii", true},
      {"0x3", kLatin1, kUtf8, "Caf" + kLatinE, true},  // grows, well-formed
      {"3", kEucJp, kUtf8, Rep(kEucA, 3), true},
      {"3", kUtf8, kUtf8, "\xff\xfe", true},            // equal code sets: untouched
      {"2", kEucJp, kUtf8, "\xA4", false},               // not whole EUC-JP characters
      // A three-byte EUC-JP letter is three bytes of UTF-8 too: a text with
      // high bytes that did not grow fails check 1, and passes without it.
      {"1", kEucJp, kUtf8, "\x8F\xB0\xA1", false},
      {"2", kEucJp, kUtf8, "\x8F\xB0\xA1", true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.setting + std::string(" ") + c.text);
    setenv("QZCHECKCONVERSION", c.setting, 1);
    TestSession session(c.client, c.server);
    QzStatusStruct s = {1, 1, S(c.text.c_str())};
    Bytes out;
    EXPECT_EQ(Encode(P(xdr_QzStatusStruct), &s, &out), c.ok);
  }
  unsetenv("QZCHECKCONVERSION");
}

// Every sample record measures what it encodes, with conversion on.
TEST(WireCodeSet, SizeofEqualsEncodedLength) {
  TestSession session(kLatin1, kUtf8);
  for (const Sample &s : Samples()) {
    SCOPED_TRACE(s.name);
    std::vector<char> rec(s.size, 0);
    s.fill(rec.data());
    Bytes out;
    ASSERT_TRUE(Encode(s.proc, rec.data(), &out));
    EXPECT_EQ(slxdr_sizeof(nullptr, s.proc, rec.data()), out.size());
  }
}

}  // namespace
