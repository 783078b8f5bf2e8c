/*
 * Internal-procedure records: every record round-trips and fails cleanly
 * on every prefix; headerless requests start with their first argument;
 * an optional character sends one character and decodes to a terminated
 * one-character text; version 13 appends the option.
 */
#include <gtest/gtest.h>

#include "call_records.h"

using namespace wiretest;

namespace {

// Casts away const because the records' text members are plain char pointers. Records filled this
// way are only encoded here, never passed to Free, since their texts are literals.
char *S(const char *t) { return const_cast<char *>(t); }

TEST(CallInternal, EveryRecordRoundTripsAndPrefixesFail) {
  TestSession session;
  calltest::CheckFamily(qz::wire::InternalCallRecords(), session);
}

TEST(CallInternal, Shapes) {
  TestSession session;
  Bytes out;
  QzEntryIdType id = "000000000000042";
  // Fifteen characters and the terminator make up the 16 bytes the id takes on the wire.
  QzIWfGetEntry12In get{S("Form"), {1, &id}, {0, nullptr}, 3};
  ASSERT_TRUE(Encode(P(xdr_QzIWfGetEntry12In), &get, &out));
  // After the form name come the id count 1 and the id, then 0 for the empty second list and the
  // closing 3.
  EXPECT_EQ(out, Cat({Str("Form"), U32({1}), Fixed("000000000000042", 16), U32({0, 3})}));

  QzIWfCreateEntry12In c12{S("Form"), {}};
  QzIWfCreateEntry13In c13{S("Form"), {}, 9};
  Bytes b12, b13;
  ASSERT_TRUE(Encode(P(xdr_QzIWfCreateEntry12In), &c12, &b12));
  ASSERT_TRUE(Encode(P(xdr_QzIWfCreateEntry13In), &c13, &b13));
  EXPECT_EQ(b13, Cat({b12, U32({9})}));

  QzIFlushSQL12Out flush{};
  QzStatusStruct6 st[] = {{2, 5, S("m"), nullptr}};
  flush.status = {1, st};
  Bytes alone;
  ASSERT_TRUE(Encode(P(xdr_QzIFlushSQL12Out), &flush, &out));
  ASSERT_TRUE(Encode(P(xdr_QzStatusList6), &flush.status, &alone));
  // Comparing with the status list encoded alone shows that the reply adds no header or trailing
  // word.
  EXPECT_EQ(out, alone);
}

TEST(CallInternal, OptionalCharacters) {
  TestSession session;
  Bytes out;
  QzICheckStringForKeyword12In chk{};
  chk.charA = S("xyz");  // only the first character travels
  chk.value.dataType = 0;
  ASSERT_TRUE(Encode(P(xdr_QzICheckStringForKeyword12In), &chk, &out));
  // Presence flag 1 and 'x' for charA, then data type 0 with no value after it, then 0 for the
  // absent charB.
  EXPECT_EQ(out, U32({1, 'x', 0, 0}));

  QzICheckStringForKeyword12In back{};
  // The last word is -1 as a sign-extended character, so charB must decode to the single byte
  // 0xFF.
  ASSERT_TRUE(Decode(P(xdr_QzICheckStringForKeyword12In), Cat({U32({1, 'q', 0, 1, 0xFFFFFFFFu})}), &back));
  ASSERT_NE(back.charA, nullptr);
  EXPECT_STREQ(back.charA, "q");
  ASSERT_NE(back.charB, nullptr);
  EXPECT_EQ(back.charB[0], '\xff');
  EXPECT_EQ(back.charB[1], '\0');
  Free(P(xdr_QzICheckStringForKeyword12In), &back);
  // Free also resets the pointer, so the record keeps no dangling text.
  EXPECT_EQ(back.charA, nullptr);

  QzIAddTimedCall12In timed{};
  timed.charB = S("b");
  timed.callTime = 100;
  ASSERT_TRUE(Encode(P(xdr_QzIAddTimedCall12In), &timed, &out));
  // This request does start with a header; charB travels as 1, 'b' and callTime closes the record.
  EXPECT_EQ(out, Cat({calltest::ZeroHeader(xdr_QzControlStruct12), U32({0, 1, 'b', 0, 100})}));
}

}  // namespace
