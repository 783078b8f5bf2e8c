/*
 * Assignment records: the kind tables of the three generations, the field
 * detail that must name something, inline values, the process bound and
 * the differences between layouts 4 and 8.
 */
#include <gtest/gtest.h>

#include "sub_tags.h"
#include "wire/wire_records.h"
#include "wire_test_util.h"

using namespace wiretest;

namespace {

TEST(WireAssign, KindTables) {
  const subtest::TagCase cases[] = {
      {"QzAssignStruct", "0-7"},
      {"QzAssignStruct4", "0-7"},
      {"QzAssignStruct8", "0-8"},
      {"QzAssignFieldDetail", "1,4,6"},
  };
  subtest::CheckTagTables(cases);
}

TEST(WireAssign, Shapes) {
  TestSession session;
  Bytes out;
  // A value travels inline after the kind; a DDE record behind a flag.
  QzAssignStruct8 v{};
  v.assignType = 1;
  v.QzAssignStruct8_u.value.dataType = 2;
  v.QzAssignStruct8_u.value.QzValueStruct_u.intVal = 5;
  ASSERT_TRUE(Encode(P(xdr_QzAssignStruct8), &v, &out));
  EXPECT_EQ(out, U32({1, 2, 5}));
  QzAssignStruct8 dde{};
  dde.assignType = 6;
  ASSERT_TRUE(Encode(P(xdr_QzAssignStruct8), &dde, &out));
  EXPECT_EQ(out, U32({6, 0}));

  // An arithmetic assignment whose left operand is kind 0.
  QzArithOpAssignStruct8 arith{};
  arith.operation = 1;
  arith.operandRight = v;
  QzAssignStruct8 a{};
  a.assignType = 4;
  a.QzAssignStruct8_u.arithOp = &arith;
  ASSERT_TRUE(Encode(P(xdr_QzAssignStruct8), &a, &out));
  EXPECT_EQ(out, U32({4, 1, 1, 0, 1, 2, 5}));

  // Process text: 256 bytes pass, 257 fail, both ways.
  for (size_t len : {256u, 257u}) {
    std::string text(len, 'x');
    QzAssignStruct4 p{};
    p.assignType = 3;
    p.QzAssignStruct4_u.process = &text[0];
    EXPECT_EQ(Encode(P(xdr_QzAssignStruct4), &p, &out), len == 256);
    QzAssignStruct4 back{};
    EXPECT_EQ(Decode(P(xdr_QzAssignStruct4), Cat({U32({3}), Str(text)}), &back), len == 256);
    Free(P(xdr_QzAssignStruct4), &back);
  }
}

TEST(WireAssign, FieldArmDiffersBetweenLayouts) {
  TestSession session;
  QzAssignFieldStruct4 f4{};
  QzAssignFieldStruct8 f8{};
  f4.field.tag = f8.field.tag = 1;
  f4.field.QzAssignFieldDetail_u.fieldId = f8.field.QzAssignFieldDetail_u.fieldId = 8;
  QzAssignStruct4 a4{};
  QzAssignStruct8 a8{};
  a4.assignType = a8.assignType = 2;
  a4.QzAssignStruct4_u.field = &f4;
  a8.QzAssignStruct8_u.field = &f8;
  Bytes b4, b8;
  ASSERT_TRUE(Encode(P(xdr_QzAssignStruct4), &a4, &b4));
  ASSERT_TRUE(Encode(P(xdr_QzAssignStruct8), &a8, &b8));
  Bytes tail = U32({0, 1, 8, 0, 0});  // empty qualifier, field 8, both options
  EXPECT_EQ(b4, Cat({U32({2, 1}), Fixed("", 65), Fixed("", 31), tail}));
  EXPECT_EQ(b8, Cat({U32({2, 1}), Fixed("", 65), Fixed("", 255), tail}));

  // A field detail of tag 0 names nothing and fails.
  f8.field.tag = 0;
  EXPECT_FALSE(Encode(P(xdr_QzAssignStruct8), &a8, &b8));
}

}  // namespace
