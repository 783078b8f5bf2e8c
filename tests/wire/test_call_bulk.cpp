/*
 * Call records of the XML entry, bulk-entry, entry-block, service and
 * multiple-field calls: every record round-trips and fails cleanly on every
 * prefix; the bulk unions carry whole entry requests, refuse unknown
 * operation kinds, and a bulk reply keeps its status when its results fail.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "call_records.h"

using namespace wiretest;

namespace {

char *S(const char *t) { return const_cast<char *>(t); }

TEST(CallBulk, EveryRecordRoundTripsAndPrefixesFail) {
  TestSession session;
  calltest::CheckFamily(qz::wire::BulkCallRecords(), session);
  EXPECT_EQ(qz::wire::BulkCallRecords().count, 54u);
}

TEST(CallBulk, BulkOperations) {
  TestSession session;
  Bytes h12 = calltest::ZeroHeader(xdr_QzControlStruct12);
  Bytes h6 = calltest::ZeroHeader(xdr_QzControlStruct6);
  Bytes out;

  // Tag 0 is the tag alone; no operations is the header and a zero count.
  QzBulkEntryArgStruct12 none{};
  ASSERT_TRUE(Encode(P(xdr_QzBulkEntryArgStruct12), &none, &out));
  EXPECT_EQ(out, U32({0}));
  QzBulkEntry12In empty{};
  ASSERT_TRUE(Encode(P(xdr_QzBulkEntry12In), &empty, &out));
  EXPECT_EQ(out, Cat({h12, U32({0})}));

  // Version 10 carries the version-8 request layouts with their own header.
  QzBulkEntryArgStruct ops[2]{};
  ops[0].entryCallType = kQzBulkCreate;
  ops[0].QzBulkEntryArgStruct_u.createEntry.schema = S("Form");
  ops[1].entryCallType = kQzBulkXmlDelete;
  ops[1].QzBulkEntryArgStruct_u.xmlDeleteEntry.queryDoc = S("<q/>");
  QzBulkEntryIn v10{};
  v10.args_len = 2;
  v10.args_val = ops;
  ASSERT_TRUE(Encode(P(xdr_QzBulkEntryIn), &v10, &out));
  EXPECT_EQ(out, Cat({h6, U32({2, 1}), h6, Str("Form"), U32({0}), U32({7}), h6, U32({0}), Str("<q/>"),
                      U32({0, 0, 0})}));

  // An unknown operation kind fails the whole request, in both directions.
  ops[1].entryCallType = 8;
  EXPECT_FALSE(Encode(P(xdr_QzBulkEntryIn), &v10, &out));
  QzBulkEntryIn back{};
  EXPECT_FALSE(Decode(P(xdr_QzBulkEntryIn), Cat({h6, U32({1, 8})}), &back));
  Free(P(xdr_QzBulkEntryIn), &back);
  EXPECT_EQ(back.args_val, nullptr);
}

TEST(CallBulk, BulkReplyKeepsItsStatusWhenResultsFail) {
  TestSession session;
  Bytes h12 = calltest::ZeroHeader(xdr_QzControlStruct12);
  // Status first, then two results: a set (status only) and an unknown kind.
  Bytes reply = Cat({h12, U32({1, 2, 302, 0, 0}), U32({2, 2}), h12, U32({0}), U32({9})});
  QzBulkEntry12Out got{};
  EXPECT_FALSE(Decode(P(xdr_QzBulkEntry12Out), reply, &got));
  ASSERT_EQ(got.status.QzStatusList6_len, 1u);
  EXPECT_EQ(got.status.QzStatusList6_val[0].messageNum, 302);
  Free(P(xdr_QzBulkEntry12Out), &got);
  EXPECT_EQ(got.results.QzBulkEntryReturnList12_val, nullptr);
  EXPECT_EQ(session.TextGuard(), 0u);

  // A merge answers with the create reply (an entry id).
  QzBulkEntryReturn12 merge{};
  merge.entryCallType = kQzBulkMerge;
  std::strcpy(merge.QzBulkEntryReturn12_u.mergeEntryRet.entryId, "000000000000001");
  Bytes out;
  ASSERT_TRUE(Encode(P(xdr_QzBulkEntryReturn12), &merge, &out));
  EXPECT_EQ(out, Cat({U32({4}), h12, Fixed("000000000000001", 16), U32({0})}));
}

TEST(CallBulk, Layouts) {
  TestSession session;
  Bytes h12 = calltest::ZeroHeader(xdr_QzControlStruct12);
  Bytes out;

  // The XML delete reply has no document; null documents travel empty.
  QzXmlDeleteEntry12Out del{};
  ASSERT_TRUE(Encode(P(xdr_QzXmlDeleteEntry12Out), &del, &out));
  EXPECT_EQ(out, Cat({h12, U32({0})}));
  QzXmlGetEntry12In get{};
  get.queryDoc = S("<a/>");
  ASSERT_TRUE(Encode(P(xdr_QzXmlGetEntry12In), &get, &out));
  EXPECT_EQ(out, Cat({h12, U32({0}), Str("<a/>"), U32({0, 0})}));

  // A service call that does not want the resulting values sends mask 0.
  QzServiceEntry12In svc{};
  svc.schema = S("F");
  ASSERT_TRUE(Encode(P(xdr_QzServiceEntry12In), &svc, &out));
  EXPECT_EQ(out, Cat({h12, Str("F"), U32({0, 0, 0, 0})}));

  // Help text for field 2 only: mask 128 there, an empty text for field 1.
  uint32_t ids[] = {536870913, 536870914};
  uint32_t masks[] = {0, kQzSetFieldHelpText};
  uint32_t texts_len = 2;
  QzTextString texts[2]{};
  texts[1].QzTextString_len = 4;
  texts[1].QzTextString_val = S("Help");
  QzSetMultipleFields14In set{};
  set.schema = S("F");
  set.fieldIdList = {2, ids};
  set.maskList = {2, masks};
  set.helpTextList = {texts_len, texts};
  ASSERT_TRUE(Encode(P(xdr_QzSetMultipleFields14In), &set, &out));
  EXPECT_EQ(out, Cat({h12, Str("F"), U32({2, 536870913, 536870914}), U32({0}), U32({2, 0, 128}),
                      U32({0, 0, 0, 0, 0, 0, 0, 0}), U32({2, 0}), Str("Help"), U32({0, 0, 0})}));

  // The block list request: rows per block before the retrieval window.
  QzGetListEntryBlocks12In blocks{};
  blocks.rowsPerBlock = 100;
  blocks.maxRetrieve = 5;
  blocks.mask = 1;
  Bytes qual;
  QzQualifierStruct8 q{};
  ASSERT_TRUE(Encode(P(xdr_QzQualifierStruct8), &q, &qual));
  ASSERT_TRUE(Encode(P(xdr_QzGetListEntryBlocks12In), &blocks, &out));
  EXPECT_EQ(out, Cat({h12, U32({0}), qual, U32({0, 0, 100, 0, 5, 0, 1})}));
}

}  // namespace
