/*
 * Entry call records of the layouts before version 7: every record
 * round-trips and fails cleanly on every prefix, and the members that
 * change between the layouts travel as each layout has them (the entry id
 * as a string or a list, mergeType as a boolean, a QzBoolean or an option,
 * the statistics requests by entry id, the buffer reply's empty buffer).
 */
#include <gtest/gtest.h>

#include <string>

#include "call_records.h"

using namespace wiretest;

namespace {

char *S(const char *t) { return const_cast<char *>(t); }

/* A session for the codecs, the zero headers of the two control layouts
 * and the bytes of the last encoding. */
struct CallEntryOld : ::testing::Test {
  TestSession session;
  Bytes h = calltest::ZeroHeader(xdr_QzControlStruct);
  Bytes h2 = calltest::ZeroHeader(xdr_QzControlStruct2);
  Bytes out;
};

TEST_F(CallEntryOld, EveryRecordRoundTripsAndPrefixesFail) {
  calltest::CheckFamily(qz::wire::EntryOldCallRecords(), session);
  EXPECT_EQ(qz::wire::EntryOldCallRecords().count, 37u);
}

TEST_F(CallEntryOld, EntryIdTravelsAsStringUpToLayoutTwoAndAsListAfter) {
  const std::string id15 = "000000000000042";

  QzGetEntryIn g{};
  g.schema = S("Form");
  g.entryId = S(id15.c_str());
  g.mask = 1;
  ASSERT_TRUE(Encode(P(xdr_QzGetEntryIn), &g, &out));
  // length 15, 15 bytes and one byte of alignment; empty id list; mask
  EXPECT_EQ(out, Cat({h, Str("Form"), U32({15}), Fixed(id15, 16), U32({0, 1})}));

  QzGetEntry2In g2{};
  g2.entryId = S(id15.c_str());
  ASSERT_TRUE(Encode(P(xdr_QzGetEntry2In), &g2, &out));
  EXPECT_EQ(out, Cat({h2, Str(""), Str(id15), U32({0, 0})}));

  QzEntryIdType parts[2] = {};
  std::strcpy(parts[0], "A");
  std::strcpy(parts[1], id15.c_str());
  QzGetEntry4In g4{};
  g4.entryId = {2, parts};
  ASSERT_TRUE(Encode(P(xdr_QzGetEntry4In), &g4, &out));
  EXPECT_EQ(out, Cat({h2, Str(""), U32({2}), Fixed("A", 16), Fixed(id15, 16), U32({0, 0})}));

  // The string forms refuse an id longer than 16 bytes and a form name
  // longer than 31, in every family that carries them.
  const std::string id16(16, '1'), id17(17, '1'), name32(32, 'n');
  QzSetEntryIn s{};
  s.entryId = S(id17.c_str());
  EXPECT_FALSE(Encode(P(xdr_QzSetEntryIn), &s, &out));
  QzDeleteEntry2In d{};
  d.entryId = S(id16.c_str());
  EXPECT_TRUE(Encode(P(xdr_QzDeleteEntry2In), &d, &out));
  d.entryId = S(id17.c_str());
  EXPECT_FALSE(Encode(P(xdr_QzDeleteEntry2In), &d, &out));
  QzCreateEntry2In c{};
  c.schema = S(name32.c_str());
  EXPECT_FALSE(Encode(P(xdr_QzCreateEntry2In), &c, &out));

  // A decoded id longer than 16 bytes fails too.
  Bytes wire = Cat({h, Str(""), Str(id17), U32({0, 0})});
  QzGetEntryIn back{};
  EXPECT_FALSE(Decode(P(xdr_QzGetEntryIn), wire, &back));
  Free(P(xdr_QzGetEntryIn), &back);
}

TEST_F(CallEntryOld, MergeTypeIsABooleanThenAQzBooleanThenAnOption) {
  QzMergeEntryIn m{};
  m.mergeType = 7;
  ASSERT_TRUE(Encode(P(xdr_QzMergeEntryIn), &m, &out));
  EXPECT_EQ(out, Cat({h, Str(""), U32({0, 1})}));
  QzMergeEntry2In m2{};
  m2.mergeType = 1;
  ASSERT_TRUE(Encode(P(xdr_QzMergeEntry2In), &m2, &out));
  EXPECT_EQ(out, Cat({h2, Str(""), U32({0, 1})}));
  QzMergeEntry4In m4{};
  m4.mergeType = 4;
  ASSERT_TRUE(Encode(P(xdr_QzMergeEntry4In), &m4, &out));
  EXPECT_EQ(out, Cat({h2, Str(""), U32({0, 4})}));

  // Decoding, any non-zero boolean reads as 1.
  QzMergeEntryIn back{};
  ASSERT_TRUE(Decode(P(xdr_QzMergeEntryIn), Cat({h, Str(""), U32({0, 2})}), &back));
  EXPECT_EQ(back.mergeType, 1);
  Free(P(xdr_QzMergeEntryIn), &back);
}

TEST_F(CallEntryOld, StatisticsOfTheFirstLayoutsAreByEntryIdAndThirdHasNoGroups) {
  QzEntryIdType id = "E1";
  QzStatisticsStruct st[2] = {};
  st[0].operation = 2;
  st[0].operand.tag = 1;
  st[0].operand.QzFieldValueOrArithStruct_u.fieldId = 536870913u;
  st[1].operation = 1;
  QzGetEntryStatisticsIn in{};
  in.schema = S("F");
  in.entryId = {1, &id};
  in.statistics = {2, st};
  ASSERT_TRUE(Encode(P(xdr_QzGetEntryStatisticsIn), &in, &out));
  EXPECT_EQ(out, Cat({h, Str("F"), U32({1}), Fixed("E1", 16), U32({2, 2, 1, 536870913u, 1, 0})}));

  QzGetEntryStatistics3In s3{};
  s3.statistic = 3;
  ASSERT_TRUE(Encode(P(xdr_QzGetEntryStatistics3In), &s3, &out));
  EXPECT_EQ(out, Cat({h2, Str(""), U32({0, 0, 3})}));
  QzInternalId group = 8;
  QzGetEntryStatistics4In s4{};
  s4.statistic = 3;
  s4.groupByList = {1, &group};
  ASSERT_TRUE(Encode(P(xdr_QzGetEntryStatistics4In), &s4, &out));
  EXPECT_EQ(out, Cat({h2, Str(""), U32({0, 0, 3, 1, 8})}));

  // The first layout's qualifier has no from-field node (operation 5).
  Bytes wire = Cat({h2, Str(""), U32({5, 7, 0, 3})});
  QzGetEntryStatistics3In back{};
  EXPECT_FALSE(Decode(P(xdr_QzGetEntryStatistics3In), wire, &back));
  Free(P(xdr_QzGetEntryStatistics3In), &back);
}

TEST_F(CallEntryOld, SearchLayoutsAddColumnsAndRetrievalBounds) {
  QzGetListEntryIn l{};
  ASSERT_TRUE(Encode(P(xdr_QzGetListEntryIn), &l, &out));
  EXPECT_EQ(out, Cat({h, Str(""), U32({0, 0})}));
  QzGetListEntry2In l2{};
  l2.firstRetrieve = 5;
  l2.maxRetrieve = 9;
  ASSERT_TRUE(Encode(P(xdr_QzGetListEntry2In), &l2, &out));
  EXPECT_EQ(out, Cat({h2, Str(""), U32({0, 0, 5, 9})}));
  QzEntryListFieldStruct col{1, 20, " "};
  QzGetListEntry4In l4{};
  l4.getListFields = {1, &col};
  l4.maxRetrieve = 9;
  ASSERT_TRUE(Encode(P(xdr_QzGetListEntry4In), &l4, &out));
  EXPECT_EQ(out, Cat({h2, Str(""), U32({0, 1, 1, 20}), Fixed(" ", 10), U32({0, 0, 9})}));

  // Replies: one 16-byte id per line up to layout 2, a list from 4.
  Bytes line1 = Cat({Fixed("000000000000001", 16), Str("Desc")});
  QzGetListEntry2Out o2{};
  ASSERT_TRUE(Decode(P(xdr_QzGetListEntry2Out), Cat({h2, U32({1}), line1, U32({12, 0})}), &o2));
  ASSERT_EQ(o2.entryList.QzEntryListList_len, 1u);
  EXPECT_STREQ(o2.entryList.QzEntryListList_val[0].entryId, "000000000000001");
  EXPECT_STREQ(o2.entryList.QzEntryListList_val[0].shortDesc, "Desc");
  EXPECT_EQ(o2.numMatches, 12u);
  Free(P(xdr_QzGetListEntry2Out), &o2);
}

TEST_F(CallEntryOld, CreateReplyIdIsSixteenBytesAndBufferReplyMayBeEmpty) {
  QzCreateEntryOut c{};
  std::strcpy(c.entryId, "000000000000042");
  ASSERT_TRUE(Encode(P(xdr_QzCreateEntryOut), &c, &out));
  EXPECT_EQ(out, Cat({h, Fixed("000000000000042", 16), U32({0})}));
  QzCreateEntry2Out back{};
  ASSERT_TRUE(Decode(P(xdr_QzCreateEntry2Out), Cat({h2, Fixed("000000000000042", 16), U32({0})}), &back));
  EXPECT_EQ(back.entryId[15], '\0');
  EXPECT_STREQ(back.entryId, "000000000000042");
  Free(P(xdr_QzCreateEntry2Out), &back);

  QzStatusBuffer2Out b{};
  ASSERT_TRUE(Decode(P(xdr_QzStatusBuffer2Out), Cat({h2, U32({0, 0})}), &b));
  EXPECT_EQ(b.outputBuf_len, 0u);
  EXPECT_EQ(b.outputBuf_val, nullptr);
  Free(P(xdr_QzStatusBuffer2Out), &b);

  // The buffer comes unconverted even when the code sets differ.
  TestSession other(65, 12, 14);
  QzStatusBufferOut raw{};
  Bytes bytes = {0xff, 0x80, 0, 'a'};
  ASSERT_TRUE(Decode(P(xdr_QzStatusBufferOut), Cat({h, U32({4}), bytes, U32({0})}), &raw));
  ASSERT_EQ(raw.outputBuf_len, 4u);
  EXPECT_EQ(Bytes(raw.outputBuf_val, raw.outputBuf_val + 4), bytes);
  EXPECT_EQ(other.TextGuard(), 0u);
  Free(P(xdr_QzStatusBufferOut), &raw);
}

}  // namespace
