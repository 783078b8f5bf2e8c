/*
 * Filter-action records: the kind table of every layout, the arms that
 * change between layouts and the notify records' endings and bounds.
 */
#include <gtest/gtest.h>

#include "sub_tags.h"
#include "wire/wire_records.h"
#include "wire_test_util.h"

using namespace wiretest;

namespace {

TEST(WireFilterAction, KindTables) {
  const subtest::TagCase cases[] = {
      {"QzFilterActionStruct", "0-5"},    {"QzFilterActionStruct2", "0-5"},
      {"QzFilterActionStruct3", "0-5"},   {"QzFilterActionStruct4", "0-5"},
      {"QzFilterActionStruct6", "0-8"},   {"QzFilterActionStruct8", "0-11"},
      {"QzFilterActionStruct9", "0-11"},  {"QzFilterActionStruct10", "0-11"},
      {"QzFilterActionStruct14", "0-12"},
  };
  subtest::CheckTagTables(cases);
}

TEST(WireFilterAction, ArmsByLayout) {
  TestSession session;
  Bytes out;
  // Set fields: a bare assignment list at 8, with server and form at 10.
  QzFilterActionStruct8 s8{};
  s8.action = 4;
  ASSERT_TRUE(Encode(P(xdr_QzFilterActionStruct8), &s8, &out));
  EXPECT_EQ(out, U32({4, 0}));
  QzFilterActionStruct10 s10{};
  s10.action = 4;
  ASSERT_TRUE(Encode(P(xdr_QzFilterActionStruct10), &s10, &out));
  EXPECT_EQ(out, Cat({U32({4, 0}), Fixed("", 65), Fixed("", 255)}));

  // Log file and process: one unbounded string from layout 2 on.
  std::string big(1000, 'c');
  for (uint32_t kind : {3u, 5u}) {
    QzFilterActionStruct2 a{};
    a.action = kind;
    a.QzFilterActionStruct2_u.logFile = &big[0];
    ASSERT_TRUE(Encode(P(xdr_QzFilterActionStruct2), &a, &out));
    EXPECT_EQ(out, Cat({U32({kind}), Str(big)}));
  }

  // Go to: two numbers whatever the tag says.
  QzFilterActionStruct14 g{};
  g.action = 8;
  g.QzFilterActionStruct14_u.gotoAction = {9, 3};
  ASSERT_TRUE(Encode(P(xdr_QzFilterActionStruct14), &g, &out));
  EXPECT_EQ(out, U32({8, 9, 3}));
}

TEST(WireFilterAction, NotifyEndingsAndBounds) {
  TestSession session;
  Bytes out;
  QzFilterActionNotify9 n9{};
  ASSERT_TRUE(Encode(P(xdr_QzFilterActionNotify9), &n9, &out));
  QzFilterActionNotify8 n8{};
  Bytes b8;
  ASSERT_TRUE(Encode(P(xdr_QzFilterActionNotify8), &n8, &b8));
  EXPECT_EQ(out, Cat({b8, U32({0, 0, 0})}));  // behaviour, permission, no advanced settings

  // The notify text is bounded at 256 in layout 4 only; the subject always.
  std::string t257(257, 'n');
  QzFilterActionNotify4 n4{};
  n4.notifyText = &t257[0];
  EXPECT_FALSE(Encode(P(xdr_QzFilterActionNotify4), &n4, &out));
  n8.notifyText = &t257[0];
  EXPECT_TRUE(Encode(P(xdr_QzFilterActionNotify8), &n8, &out));
  n8.subjectText = &t257[0];
  EXPECT_FALSE(Encode(P(xdr_QzFilterActionNotify8), &n8, &out));
}

}  // namespace
