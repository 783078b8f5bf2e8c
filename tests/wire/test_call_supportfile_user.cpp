/*
 * Support-file, user and group call records: every record round-trips and
 * fails cleanly on every prefix; a support file's bytes cross unchanged in
 * both directions between differing code sets while the name beside them
 * is converted; the headerless requests start with the machine name; the
 * string bounds refuse what is too long.
 */
#include <gtest/gtest.h>

#include <string>

#include "call_records.h"
#include "runtime/codeset.h"

using namespace wiretest;

namespace {

char *S(const char *t) { return const_cast<char *>(t); }

template <class T>
void ExpectReplyKeepsFile(XdrBool (*proc)(XdrStream *, T *), const Bytes &wire, const Bytes &file,
                          TestSession &session) {
  T rec{};
  ASSERT_TRUE(Decode(P(proc), wire, &rec));
  EXPECT_EQ(rec.timestamp, 7);
  EXPECT_EQ(Bytes(rec.outputBuf_val, rec.outputBuf_val + rec.outputBuf_len), file);
  EXPECT_EQ(session.TextGuard(), 0u);
  EXPECT_EQ(session.ByteGuard(), 0u);
  Bytes again;
  ASSERT_TRUE(Encode(P(proc), &rec, &again));
  EXPECT_EQ(again, wire);
  Free(P(proc), &rec);
}

TEST(CallSupportFileUser, EveryRecordRoundTripsAndPrefixesFail) {
  TestSession session;
  calltest::CheckFamily(qz::wire::SupportFileUserCallRecords(), session);
  EXPECT_EQ(qz::wire::SupportFileUserCallRecords().count, 52u);
}

// The same with conversion on both ways (Latin-1 client, UTF-8 server).
TEST(CallSupportFileUser, EveryRecordRoundTripsBetweenCodeSets) {
  TestSession session(1, QZ_CS_UTF8);
  calltest::CheckFamily(qz::wire::SupportFileUserCallRecords(), session);
}

// Latin-1 client, UTF-8 server: the file's bytes (zeros, bytes above 127,
// an invalid UTF-8 sequence) go out and come back as they were; the name
// outside the guards converts.
TEST(CallSupportFileUser, SupportFileBytesStayExactBetweenCodeSets) {
  TestSession session(1, QZ_CS_UTF8);
  char raw[256];
  for (int i = 0; i < 256; ++i) raw[i] = static_cast<char>(255 - i);
  Bytes file(raw, raw + 256);
  Bytes h12 = calltest::ZeroHeader(xdr_QzControlStruct12);
  Bytes h2 = calltest::ZeroHeader(xdr_QzControlStruct2);

  QzSetCreateSupportFile12In set12{};
  set12.fileType = 1;
  set12.name = S("\xE9");  // é in Latin-1
  set12.importBuf_len = 256;
  set12.importBuf_val = raw;
  Bytes out;
  ASSERT_TRUE(Encode(P(xdr_QzSetCreateSupportFile12In), &set12, &out));
  EXPECT_EQ(out, Cat({h12, U32({1}), Str("\xC3\xA9"), U32({0, 0, 256}), file}));
  EXPECT_EQ(session.TextGuard(), 0u);
  EXPECT_EQ(session.ByteGuard(), 0u);
  EXPECT_EQ(slxdr_sizeof(nullptr, P(xdr_QzSetCreateSupportFile12In), &set12), out.size());

  QzSetCreateSupportFile5In set5{};
  set5.importBuf_len = 256;
  set5.importBuf_val = raw;
  ASSERT_TRUE(Encode(P(xdr_QzSetCreateSupportFile5In), &set5, &out));
  EXPECT_EQ(out, Cat({h2, U32({0, 0, 0, 0, 256}), file}));

  // Replies of both buffer encodings decode to the bytes sent.
  ExpectReplyKeepsFile(xdr_QzGetSupportFile12Out, Cat({h12, U32({7, 256}), file, U32({0})}), file, session);
  ExpectReplyKeepsFile(xdr_QzGetSupportFile6Out,
                       Cat({calltest::ZeroHeader(xdr_QzControlStruct6), U32({7, 256}), file, U32({0})}), file,
                       session);
  ExpectReplyKeepsFile(xdr_QzGetSupportFile5Out, Cat({h2, U32({7, 256}), file, U32({0})}), file, session);
}

TEST(CallSupportFileUser, HeaderlessRequestsAndLayouts) {
  TestSession session;
  Bytes out;
  QzDeleteUser2In del = {S("host"), S("000000000000001"), S("Demo")};
  ASSERT_TRUE(Encode(P(xdr_QzDeleteUser2In), &del, &out));
  EXPECT_EQ(out, Cat({Str("host"), Str("000000000000001"), Str("Demo")}));

  QzCreateGroup12In g12{S("host"), S(""), S("Grp"), 9, 1, 2, S("'1'=1")};
  QzCreateGroup14In g14{S("host"), S(""), S("Grp"), 9, 1, 2, S("'1'=1"), 5, 6};
  Bytes b12, b14;
  ASSERT_TRUE(Encode(P(xdr_QzCreateGroup12In), &g12, &b12));
  ASSERT_TRUE(Encode(P(xdr_QzCreateGroup14In), &g14, &b14));
  EXPECT_EQ(b14, Cat({b12, U32({5, 6})}));

  QzGetListUser6In u6{};
  u6.userListType = 2;
  QzGetListUser8In u8{};
  u8.userListType = 2;
  u8.changedSince = 77;
  Bytes h6 = calltest::ZeroHeader(xdr_QzControlStruct6);
  ASSERT_TRUE(Encode(P(xdr_QzGetListUser6In), &u6, &out));
  EXPECT_EQ(out, Cat({h6, U32({2})}));
  ASSERT_TRUE(Encode(P(xdr_QzGetListUser8In), &u8, &out));
  EXPECT_EQ(out, Cat({h6, U32({2, 77})}));

  QzReleaseCurrentUser12In rel{};
  std::strcpy(rel.userName, "Demo");
  rel.cacheId = -3;
  ASSERT_TRUE(Encode(P(xdr_QzReleaseCurrentUser12In), &rel, &out));
  EXPECT_EQ(out, Cat({calltest::ZeroHeader(xdr_QzControlStruct12), Fixed("Demo", 255), U32({0xFFFFFFFDu})}));
}

TEST(CallSupportFileUser, StringBounds) {
  TestSession session;
  std::string s16(16, 'e'), s17(17, 'e'), s31(31, 'u'), s32(32, 'u'), s65(65, 'm'), s66(66, 'm'), s255(255, 'u');
  struct Case {
    const char *what;
    QzCreateUser12In rec;
    bool ok;
  };
  auto user = [&](const char *m, const char *e, const char *u, const char *p) {
    QzCreateUser12In r{};
    r.sourceMachine = S(m);
    r.entryId = S(e);
    r.user = S(u);
    r.password = S(p);
    return r;
  };
  const Case cases[] = {
      {"all at their bounds", user(s65.c_str(), s16.c_str(), s255.c_str(), s31.c_str()), true},
      {"machine 66", user(s66.c_str(), "", "", ""), false},
      {"entry id 17", user("", s17.c_str(), "", ""), false},
      {"password 32", user("", "", "", s32.c_str()), false},
  };
  Bytes out;
  for (const Case &c : cases) {
    QzCreateUser12In r = c.rec;
    EXPECT_EQ(Encode(P(xdr_QzCreateUser12In), &r, &out), c.ok) << c.what;
  }
  // Before layout 12 a user or group name stops at 31 bytes.
  QzCreateUser10In u10{};
  u10.user = S(s32.c_str());
  EXPECT_FALSE(Encode(P(xdr_QzCreateUser10In), &u10, &out));
  QzDeleteGroup2In g2{nullptr, nullptr, S(s32.c_str())};
  EXPECT_FALSE(Encode(P(xdr_QzDeleteGroup2In), &g2, &out));
  QzDeleteGroup12In g12{nullptr, nullptr, S(s32.c_str())};
  EXPECT_TRUE(Encode(P(xdr_QzDeleteGroup12In), &g12, &out));
}

}  // namespace
