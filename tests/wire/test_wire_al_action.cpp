/*
 * Active-link action records: the kind table of every layout, the process
 * bound that only layout 14 lifts, and the arms that change with layouts.
 */
#include <gtest/gtest.h>

#include "sub_tags.h"
#include "wire/wire_records.h"
#include "wire_test_util.h"

using namespace wiretest;

namespace {

TEST(WireActiveLinkAction, KindTables) {
  // Each pair names a record and the range of kinds it accepts. The range ends at 6 in the two
  // oldest layouts, at 17 from layout 6 and at 18 from layout 13, so a new kind means a new upper
  // end here.
  const subtest::TagCase cases[] = {
      {"QzActiveLinkActionStruct", "0-6"},    {"QzActiveLinkActionStruct4", "0-6"},
      {"QzActiveLinkActionStruct6", "0-17"},  {"QzActiveLinkActionStruct8", "0-17"},
      {"QzActiveLinkActionStruct10", "0-17"}, {"QzActiveLinkActionStruct13", "0-18"},
      {"QzActiveLinkActionStruct14", "0-18"},
  };
  subtest::CheckTagTables(cases);
}

TEST(WireActiveLinkAction, ProcessOf300BytesOnlyInLayout14) {
  TestSession session;
  std::string text(300, 'p');
  Bytes out;
  QzActiveLinkActionStruct14 a14{};
  a14.action = 3;
  a14.QzActiveLinkActionStruct14_u.process = &text[0];
  ASSERT_TRUE(Encode(P(xdr_QzActiveLinkActionStruct14), &a14, &out));
  // The 300 bytes must follow the kind whole: a cut text would still encode but would not match.
  EXPECT_EQ(out, Cat({U32({3}), Str(text)}));
  QzActiveLinkActionStruct14 back{};
  ASSERT_TRUE(Decode(P(xdr_QzActiveLinkActionStruct14), out, &back));
  Free(P(xdr_QzActiveLinkActionStruct14), &back);

  QzActiveLinkActionStruct13 a13{};
  a13.action = 3;
  a13.QzActiveLinkActionStruct13_u.process = &text[0];
  EXPECT_FALSE(Encode(P(xdr_QzActiveLinkActionStruct13), &a13, &out));
  QzActiveLinkActionStruct13 back13{};
  // The encoder refuses this text, so its bytes are put together by hand to test the bound on the
  // decoding side too.
  EXPECT_FALSE(Decode(P(xdr_QzActiveLinkActionStruct13), Cat({U32({3}), Str(text)}), &back13));
  // The failed decode is still followed by Free. back13 started zeroed, so members the decoder
  // never reached are null.
  Free(P(xdr_QzActiveLinkActionStruct13), &back13);
}

TEST(WireActiveLinkAction, ArmsByLayout) {
  TestSession session;
  Bytes out;
  // Commit changes carries nothing; close window nothing at 6, a flag from 8.
  QzActiveLinkActionStruct6 c6{};
  // The union stays zeroed for both kinds, and only the four-byte kind may appear.
  c6.action = 11;
  ASSERT_TRUE(Encode(P(xdr_QzActiveLinkActionStruct6), &c6, &out));
  EXPECT_EQ(out, U32({11}));
  c6.action = 12;
  ASSERT_TRUE(Encode(P(xdr_QzActiveLinkActionStruct6), &c6, &out));
  EXPECT_EQ(out, U32({12}));
  QzActiveLinkActionStruct8 c8{};
  c8.action = 12;
  c8.QzActiveLinkActionStruct8_u.closeWnd.closeAll = 1;
  ASSERT_TRUE(Encode(P(xdr_QzActiveLinkActionStruct8), &c8, &out));
  EXPECT_EQ(out, U32({12, 1}));

  // Message: a status record in the oldest layouts, a message record from 6.
  char text[] = "hi";
  QzActiveLinkActionStruct4 m4{};
  m4.action = 4;
  m4.QzActiveLinkActionStruct4_u.message = {1, 2, text};
  ASSERT_TRUE(Encode(P(xdr_QzActiveLinkActionStruct4), &m4, &out));
  EXPECT_EQ(out, Cat({U32({4, 1, 2}), Str("hi")}));
  QzActiveLinkActionStruct6 m6{};
  m6.action = 4;
  m6.QzActiveLinkActionStruct6_u.message = {1, 2, text, 1};
  ASSERT_TRUE(Encode(P(xdr_QzActiveLinkActionStruct6), &m6, &out));
  // Layout 6 adds its fourth member after the text, so the bytes up to "hi" match those of layout
  // 4 and a single unit of 1 follows.
  EXPECT_EQ(out, Cat({U32({4, 1, 2}), Str("hi"), U32({1})}));

  // The wait button title is bounded at 64 bytes.
  std::string title(65, 'w');
  QzWaitStruct6 w{&title[0]};
  EXPECT_FALSE(Encode(P(xdr_QzWaitStruct6), &w, &out));
  title.resize(64);
  // The record holds a bare pointer into title, so it is taken again after the resize. Lengths 65
  // and 64 pin the limit from both sides.
  w.continueButtonTitle = &title[0];
  EXPECT_TRUE(Encode(P(xdr_QzWaitStruct6), &w, &out));
}

TEST(WireActiveLinkAction, ComValueTags) {
  const subtest::TagCase cases[] = {{"QzCOMValueDetail6", "0-2"}};
  subtest::CheckTagTables(cases);
}

}  // namespace
