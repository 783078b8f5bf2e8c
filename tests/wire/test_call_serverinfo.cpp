/*
 * Server-information, export and import records: every record round-trips
 * and fails cleanly on every prefix; an import or unimport buffer that is
 * invalid text in both code sets reaches the wire and comes back byte for
 * byte in every guarded layout while the code sets differ (the first two
 * layouts convert it as a string); layouts 12 and 14 of the import agree;
 * the name bounds of the structure-text layouts; empty lists.
 */
#include <gtest/gtest.h>

#include <string>

#include "call_records.h"
#include "runtime/codeset.h"

using namespace wiretest;

namespace {

char *S(const char *t) { return const_cast<char *>(t); }

TEST(CallServerInfo, EveryRecordRoundTripsAndPrefixesFail) {
  TestSession session;
  calltest::CheckFamily(qz::wire::ServerInfoCallRecords(), session);
  EXPECT_EQ(qz::wire::ServerInfoCallRecords().count, 80u);
}

// The same with conversion on both ways (Latin-1 client, UTF-8 server).
TEST(CallServerInfo, EveryRecordRoundTripsBetweenCodeSets) {
  TestSession session(1, QZ_CS_UTF8);
  calltest::CheckFamily(qz::wire::ServerInfoCallRecords(), session);
}

// A compressed buffer: zeros, a lone EUC-JP lead byte, bytes UTF-8 never has.
const Bytes kBlob = {0x78, 0x9C, 0x00, 0xA4, 0xFF, 0xFE, 0x80, 0x00, 0xC0, 0x01};

template <class T>
void ExpectBufferExact(XdrBool (*proc)(XdrStream *, T *), uint32_t T::*len, char *T::*val, const Bytes &header,
                       TestSession &session) {
  T rec{};
  Bytes blob = kBlob;
  rec.*len = static_cast<uint32_t>(blob.size());
  rec.*val = reinterpret_cast<char *>(blob.data());
  Bytes out;
  ASSERT_TRUE(Encode(P(proc), &rec, &out));
  // header, empty item list, the counted buffer, the option
  EXPECT_EQ(out, Cat({header, U32({0, static_cast<uint32_t>(kBlob.size())}), kBlob, Bytes(2, 0), U32({0})}));
  EXPECT_EQ(session.TextGuard(), 0u);
  EXPECT_EQ(session.ByteGuard(), 0u);
  T back{};
  ASSERT_TRUE(Decode(P(proc), out, &back));
  EXPECT_EQ(Bytes(back.*val, back.*val + back.*len), kBlob);
  Free(P(proc), &back);
}

TEST(CallServerInfo, ImportBuffersStayExactBetweenCodeSets) {
  TestSession session(QZ_CS_EUCJP, QZ_CS_UTF8);
  Bytes h6 = calltest::ZeroHeader(xdr_QzControlStruct6);
  Bytes h11 = calltest::ZeroHeader(xdr_QzControlStruct11);
  Bytes h12 = calltest::ZeroHeader(xdr_QzControlStruct12);
  ExpectBufferExact(xdr_QzImport7In, &QzImport7In::importBuf_len, &QzImport7In::importBuf_val, h6, session);
  ExpectBufferExact(xdr_QzImport8In, &QzImport8In::importBuf_len, &QzImport8In::importBuf_val, h6, session);
  ExpectBufferExact(xdr_QzImport11In, &QzImport11In::importBuf_len, &QzImport11In::importBuf_val, h11, session);
  ExpectBufferExact(xdr_QzImport12In, &QzImport12In::importBuf_len, &QzImport12In::importBuf_val, h12, session);
  ExpectBufferExact(xdr_QzImport14In, &QzImport14In::importBuf_len, &QzImport14In::importBuf_val, h12, session);
  ExpectBufferExact(xdr_QzUnImportIn, &QzUnImportIn::unImportBuf_len, &QzUnImportIn::unImportBuf_val, h6, session);
  ExpectBufferExact(xdr_QzUnImport12In, &QzUnImport12In::unImportBuf_len, &QzUnImport12In::unImportBuf_val, h12,
                    session);

  // Layout 6 has no option after the buffer.
  QzImport6In i6{};
  Bytes blob = kBlob;
  i6.importBuf_len = static_cast<uint32_t>(blob.size());
  i6.importBuf_val = reinterpret_cast<char *>(blob.data());
  Bytes out;
  ASSERT_TRUE(Encode(P(xdr_QzImport6In), &i6, &out));
  EXPECT_EQ(out, Cat({h6, U32({0, static_cast<uint32_t>(kBlob.size())}), kBlob, Bytes(2, 0)}));

  // The structure text beside them is converted: あ in EUC-JP goes out in UTF-8.
  QzGetStructureText12In st{};
  st.objName = S("\xA4\xA2");
  ASSERT_TRUE(Encode(P(xdr_QzGetStructureText12In), &st, &out));
  EXPECT_EQ(out, Cat({h12, U32({0, 0}), Str("\xE3\x81\x82"), U32({0, 0})}));
}

TEST(CallServerInfo, OldestImportLayoutsConvertTheirString) {
  TestSession session(1, QZ_CS_UTF8);
  QzImport2In i2{};
  i2.importBuf = S("\xE9");
  Bytes out;
  ASSERT_TRUE(Encode(P(xdr_QzImport2In), &i2, &out));
  EXPECT_EQ(out, Cat({calltest::ZeroHeader(xdr_QzControlStruct2), U32({0}), Str("\xC3\xA9")}));
}

TEST(CallServerInfo, Layouts) {
  TestSession session;
  Bytes h6 = calltest::ZeroHeader(xdr_QzControlStruct6);
  Bytes h12 = calltest::ZeroHeader(xdr_QzControlStruct12);
  Bytes out;

  QzStructItemStruct8 item{};
  item.type = 1;
  std::strcpy(item.name, "Form");
  QzImport12In i12{};
  QzImport14In i14{};
  i12.structList = {1, &item};
  i14.structList = {1, &item};
  i12.importBuf_len = i14.importBuf_len = 3;
  i12.importBuf_val = i14.importBuf_val = S("abc");
  i12.importOption = i14.importOption = 2;
  Bytes b12, b14;
  ASSERT_TRUE(Encode(P(xdr_QzImport12In), &i12, &b12));
  ASSERT_TRUE(Encode(P(xdr_QzImport14In), &i14, &b14));
  EXPECT_EQ(b12, b14);

  std::string name40(40, 'o');
  QzGetStructureText6In t6{};
  t6.objName = S(name40.c_str());
  EXPECT_FALSE(Encode(P(xdr_QzGetStructureText6In), &t6, &out));
  QzGetStructureText11In t11{};
  t11.objName = S(name40.c_str());
  EXPECT_TRUE(Encode(P(xdr_QzGetStructureText11In), &t11, &out));
  QzGetStructureText12In t12{};
  t12.objName = S(name40.c_str());
  EXPECT_TRUE(Encode(P(xdr_QzGetStructureText12In), &t12, &out));

  QzGetServerInfo12In info{};
  ASSERT_TRUE(Encode(P(xdr_QzGetServerInfo12In), &info, &out));
  EXPECT_EQ(out, Cat({h12, U32({0})}));

  QzDeleteMultipleFields8In del{};
  del.schema = S("Form");
  del.deleteOption = 2;
  ASSERT_TRUE(Encode(P(xdr_QzDeleteMultipleFields8In), &del, &out));
  EXPECT_EQ(out, Cat({h6, Str("Form"), U32({0, 2})}));

  QzSetApplicationState12In app{};
  std::strcpy(app.applicationName, "App");
  std::strcpy(app.stateName, "Test");
  ASSERT_TRUE(Encode(P(xdr_QzSetApplicationState12In), &app, &out));
  EXPECT_EQ(out, Cat({h12, Fixed("App", 255), Fixed("Test", 255)}));
}

}  // namespace
