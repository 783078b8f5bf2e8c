/*
 * Field-limit records: the data-type table of every layout, the arms that
 * change between layouts, the selection union that rejects 0, and the
 * pattern bound.
 */
#include <gtest/gtest.h>

#include "sub_tags.h"
#include "wire/wire_records.h"
#include "wire_test_util.h"

using namespace wiretest;

namespace {

// Checks which data types each limit layout accepts, then the exact bytes that chosen union arms
// put on the wire, then the longest pattern allowed in both directions. Records start zeroed, so
// an expected encoding is mostly zero words around the few members a test sets. One output buffer
// serves a whole test and holds the latest encoding.
TEST(WireLimit, DataTypeTables) {
  // Each string lists the accepted tags as single numbers and ranges: "0,2-7" takes 0 and 2 to 7
  // but not 1.
  const subtest::TagCase cases[] = {
      {"QzFieldLimitStruct", "0,2-7"},
      {"QzFieldLimitStruct2", "0,2-8"},
      {"QzFieldLimitStruct3", "0,2-11,33-34"},
      {"QzFieldLimitStruct7", "0,2-11,33-34"},
      {"QzFieldLimitStruct8", "0,2-13,33-34,42-43", "6,8", 1},
      {"QzFieldLimitStruct10", "0,2-13,33-34,42-43", "6,8", 1},
      {"QzFieldLimitStruct12", "0,2-13,33-34,42-43", "6,8", 1},
      {"QzFieldLimitStruct14", "0,2-13,33-34,42-43", "6,8", 1},
      {"QzEnumLimitsStruct", "1-3"},
  };
  subtest::CheckTagTables(cases);
}

TEST(WireLimit, ArmsByLayout) {
  TestSession session;
  Bytes out;
  QzFieldLimitStruct14 c{};
  c.dataType = 4;
  c.QzFieldLimitStruct14_u.charLimits.maxLength = 10;
  c.QzFieldLimitStruct14_u.charLimits.lengthUnits = 1;
  c.QzFieldLimitStruct14_u.charLimits.storageOption = 2;
  ASSERT_TRUE(Encode(P(xdr_QzFieldLimitStruct14), &c, &out));
  // The type comes first and selects the arm. The 255-byte block takes 256 bytes with its padding,
  // and the closing 1 and 2 are lengthUnits and storageOption.
  EXPECT_EQ(out, Cat({U32({4, 10, 0, 0}), Fixed("", 255), U32({0, 0, 1, 2})}));
  // These types have no arm data: the character limits still held in the union must not reach the
  // wire.
  for (uint32_t t : {7u, 9u}) {
    c.dataType = t;
    ASSERT_TRUE(Encode(P(xdr_QzFieldLimitStruct14), &c, &out));
    EXPECT_EQ(out, U32({t}));
  }

  // Display limits gain their length units at 14; attachment limits their
  // full-text options at 12.
  QzFieldLimitStruct12 d12{};
  d12.dataType = 43;
  ASSERT_TRUE(Encode(P(xdr_QzFieldLimitStruct12), &d12, &out));
  EXPECT_EQ(out, U32({43, 0}));
  // Clears the character limits left in the union, which the display arm would otherwise read as
  // its own members.
  c = QzFieldLimitStruct14{};
  c.dataType = 43;
  ASSERT_TRUE(Encode(P(xdr_QzFieldLimitStruct14), &c, &out));
  EXPECT_EQ(out, U32({43, 0, 0}));
  QzFieldLimitStruct10 a10{};
  a10.dataType = 11;
  ASSERT_TRUE(Encode(P(xdr_QzFieldLimitStruct10), &a10, &out));
  EXPECT_EQ(out, U32({11, 0, 0}));
  d12.dataType = 11;
  ASSERT_TRUE(Encode(P(xdr_QzFieldLimitStruct12), &d12, &out));
  EXPECT_EQ(out, U32({11, 0, 0, 0}));

  // Table limits: the server in 31 bytes in layout 6, 65 from layout 7.
  QzTableLimitsStruct6 t6{};
  QzTableLimitsStruct7 t7{};
  ASSERT_TRUE(Encode(P(xdr_QzTableLimitsStruct6), &t6, &out));
  // With padding, 31 bytes take 32 and 65 take 68, so the table limits grow from 76 to 112 bytes
  // between the two layouts.
  EXPECT_EQ(out, Cat({U32({0, 0, 0}), Fixed("", 31), Fixed("", 31)}));
  ASSERT_TRUE(Encode(P(xdr_QzTableLimitsStruct7), &t7, &out));
  EXPECT_EQ(out, Cat({U32({0, 0, 0}), Fixed("", 31), Fixed("", 65)}));

  // An absent query qualifier is the optional-data boolean 0.
  QzEnumLimitsStruct e{};
  e.listStyle = 3;
  ASSERT_TRUE(Encode(P(xdr_QzEnumLimitsStruct), &e, &out));
  EXPECT_EQ(out, Cat({U32({3}), Fixed("", 255), Fixed("", 65), U32({0, 0, 0})}));
}

TEST(WireLimit, PatternBound) {
  TestSession session;
  Bytes out;
  for (size_t len : {256u, 257u}) {
    std::string pattern(len, 'q');
    QzCharLimitsStruct8 c{};
    c.pattern = &pattern[0];
    EXPECT_EQ(Encode(P(xdr_QzCharLimitsStruct8), &c, &out), len == 256);
    // Written out by hand, as the encoder will not produce the 257-character pattern that decoding
    // must reject.
    Bytes wire = Cat({U32({0, 0, 0}), Fixed("", 255), Str(pattern), U32({0})});
    QzCharLimitsStruct8 back{};
    EXPECT_EQ(Decode(P(xdr_QzCharLimitsStruct8), wire, &back), len == 256);
    Free(P(xdr_QzCharLimitsStruct8), &back);
  }
}

}  // namespace
