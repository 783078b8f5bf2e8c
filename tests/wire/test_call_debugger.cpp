/*
 * Workflow-debugger records: every record round-trips and fails cleanly on
 * every prefix; the header-only request, a breakpoint without a condition
 * and a location of null strings have the shapes the server expects.
 */
#include <gtest/gtest.h>

#include "call_records.h"

using namespace wiretest;

namespace {

char *S(const char *t) { return const_cast<char *>(t); }

TEST(CallDebugger, EveryRecordRoundTripsAndPrefixesFail) {
  TestSession session;
  calltest::CheckFamily(qz::wire::DebuggerCallRecords(), session);
}

TEST(CallDebugger, Shapes) {
  TestSession session;
  Bytes h12 = calltest::ZeroHeader(xdr_QzControlStruct12);
  Bytes out;
  QzControlOnly14In only{};
  ASSERT_TRUE(Encode(P(xdr_QzControlOnly14In), &only, &out));
  EXPECT_EQ(out, h12);

  QzWfdSetBreakpoint14In set{};
  set.breakpoint = {3, 1, 2, {}, S("F"), S("Form"), 4, 1, 0};
  ASSERT_TRUE(Encode(P(xdr_QzWfdSetBreakpoint14In), &set, &out));
  EXPECT_EQ(out, Cat({h12, U32({3, 1, 2}), U32({0}), Str("F"), Str("Form"), U32({4, 1, 0})}));

  // All ten members travel whatever the stage; null strings as empty ones.
  QzWfdGetCurrentLocation14Out loc{};
  loc.stage = 9;
  ASSERT_TRUE(Encode(P(xdr_QzWfdGetCurrentLocation14Out), &loc, &out));
  EXPECT_EQ(out, Cat({h12, U32({0, 0, 0, 0, 9, 0, 0, 0, 0, 0})}));
  QzWfdGetCurrentLocation14Out back{};
  ASSERT_TRUE(Decode(P(xdr_QzWfdGetCurrentLocation14Out), out, &back));
  EXPECT_STREQ(back.operation, "");
  EXPECT_STREQ(back.actionText, "");
  Free(P(xdr_QzWfdGetCurrentLocation14Out), &back);

  QzWfdUserContext ctx{};
  std::strcpy(ctx.userName, "Demo");
  uint32_t groups[] = {1, 3};
  ctx.groupList = {2, groups};
  ctx.adminFlag = 1;
  ASSERT_TRUE(Encode(P(xdr_QzWfdUserContext), &ctx, &out));
  EXPECT_EQ(out, Cat({Fixed("Demo", 255), U32({0, 2, 1, 3, 1, 0})}));

  std::string e256(256, 'e');
  QzRunEscalation14In run{};
  run.escalationName = S(e256.c_str());
  EXPECT_FALSE(Encode(P(xdr_QzRunEscalation14In), &run, &out));
}

}  // namespace
