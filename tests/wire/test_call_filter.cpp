/*
 * Filter and escalation call records: every record round-trips, frees
 * without a session and fails cleanly on every prefix; the layouts of one
 * family read the same memory and differ only where they should (the error
 * handler of filters from version 13, the service action from version 14),
 * and the escalation time takes its arm by type.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "call_records.h"
#include "wire/wire_call_filter.h"

using namespace wiretest;

namespace {

char *S(const char *t) { return const_cast<char *>(t); }

TEST(CallFilter, EveryRecordRoundTripsAndPrefixesFail) {
  TestSession session;
  calltest::CheckFamily(qz::wire::FilterCallRecords(), session);
  EXPECT_EQ(qz::wire::FilterCallRecords().count, 22u);
}

TEST(CallFilter, EscalationTimeArms) {
  TestSession session;
  struct Case {
    uint32_t type;
    bool ok;
    Bytes bytes;
  } cases[] = {
      {0, true, U32({0})},
      {1, true, U32({1, 3600})},
      {2, true, U32({2, 0x10, 0x2, 0x800, 30})},
      {3, false, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.type);
    QzEscalationTmStruct tm{};
    tm.escalationTmType = c.type;
    if (c.type == 1) tm.QzEscalationTmStruct_u.interval = 3600;
    if (c.type == 2) tm.QzEscalationTmStruct_u.date = {0x10, 0x2, 0x800, 30};
    Bytes out;
    ASSERT_EQ(Encode(P(xdr_QzEscalationTmStruct), &tm, &out), c.ok);
    if (c.ok) EXPECT_EQ(out, c.bytes);
  }
  // An unknown type from the peer fails after the tag.
  QzEscalationTmStruct back{};
  EXPECT_FALSE(Decode(P(xdr_QzEscalationTmStruct), U32({3, 1}), &back));
}

// One filter, encoded through each layout's routine from the same memory:
// version 12 stops before the error handler, 13 and 14 append it; only 14
// carries a service action.
TEST(CallFilter, LayoutsShareMemoryAndDifferOnlyWhereTheyShould) {
  TestSession session;
  Bytes h12 = calltest::ZeroHeader(xdr_QzControlStruct12);
  QzFilterActionStruct14 actions[2] = {};
  actions[0].action = 3;  // log to a file
  actions[0].QzFilterActionStruct14_u.logFile = S("/tmp/f.log");
  QzCreateFilter14In f{};
  f.name = S("F");
  f.order = 500;
  f.opSet = 7;
  f.enable = 1;
  f.actionList = {1, actions};
  f.owner = S("Demo");
  f.errorFilterOptions = 1;
  f.errorFilterName = S("Handler");

  Bytes common = Cat({h12, Str("F"), U32({500, 0, 7, 1, 0, 1, 3}), Str("/tmp/f.log"), U32({0}), Str(""),
                      Str("Demo"), Str(""), U32({0})});
  Bytes handler = Cat({U32({1}), Str("Handler")});
  Bytes v12, v13, v14;
  ASSERT_TRUE(Encode(P(xdr_QzCreateFilter12In), &f, &v12));
  ASSERT_TRUE(Encode(P(xdr_QzCreateFilter13In), &f, &v13));
  ASSERT_TRUE(Encode(P(xdr_QzCreateFilter14In), &f, &v14));
  EXPECT_EQ(v12, common);
  EXPECT_EQ(v13, Cat({common, handler}));
  EXPECT_EQ(v14, v13);

  // A service action travels at 14 only.
  actions[1].action = 12;
  f.actionList.QzFilterActionList14_len = 2;
  EXPECT_TRUE(Encode(P(xdr_QzCreateFilter14In), &f, &v14));
  EXPECT_FALSE(Encode(P(xdr_QzCreateFilter13In), &f, &v13));
  EXPECT_FALSE(Encode(P(xdr_QzCreateFilter12In), &f, &v12));

  // A handler name past 255 bytes is refused.
  std::vector<char> longName(257, 'n');
  longName[256] = 0;
  f.actionList.QzFilterActionList14_len = 1;
  f.errorFilterName = longName.data();
  EXPECT_FALSE(Encode(P(xdr_QzCreateFilter13In), &f, &v13));
}

// In replies the handler follows the status list, its name inline.
TEST(CallFilter, ReplyHandlerFollowsStatus) {
  TestSession session;
  QzGetFilter14Out g{};
  g.errorFilterOptions = 1;
  std::strcpy(g.errorFilterName, "Handler");
  Bytes v12, v13;
  ASSERT_TRUE(Encode(P(xdr_QzGetFilter12Out), &g, &v12));
  ASSERT_TRUE(Encode(P(xdr_QzGetFilter13Out), &g, &v13));
  EXPECT_EQ(v13, Cat({v12, U32({1}), Fixed("Handler", 255)}));

  QzGetMultipleFilters14Out m{};
  QzNameType8 names[1] = {"Handler"};
  uint32_t opts[1] = {1};
  m.errorFilterOptionsList = {1, opts};
  m.errorFilterNameList = {1, names};
  Bytes m12, m13;
  ASSERT_TRUE(Encode(P(xdr_QzGetMultipleFilters12Out), &m, &m12));
  ASSERT_TRUE(Encode(P(xdr_QzGetMultipleFilters13Out), &m, &m13));
  EXPECT_EQ(m13, Cat({m12, U32({1, 1, 1}), Fixed("Handler", 255)}));

  // A version-12 reply decoded into a version-13 record leaves the handler
  // empty; the version-13 routine finds it short and fails.
  QzGetFilter13Out back{};
  EXPECT_TRUE(Decode(P(xdr_QzGetFilter12Out), v12, &back));
  EXPECT_EQ(back.errorFilterOptions, 0u);
  EXPECT_STREQ(back.errorFilterName, "");
  Free(P(xdr_QzGetFilter12Out), &back);
  EXPECT_FALSE(Decode(P(xdr_QzGetFilter13Out), v12, &back));
  Free(P(xdr_QzGetFilter13Out), &back);
}

// Escalations: the set request carries the time before the connect; the
// get reply ends with its status list at every layout.
TEST(CallFilter, EscalationMemberOrder) {
  TestSession session;
  Bytes h12 = calltest::ZeroHeader(xdr_QzControlStruct12);
  QzSetEscalation14In s{};
  s.name = S("E");
  s.mask = 0x2;
  s.escalationTm.escalationTmType = 1;
  s.escalationTm.QzEscalationTmStruct_u.interval = 60;
  s.enable = 1;
  Bytes out;
  ASSERT_TRUE(Encode(P(xdr_QzSetEscalation14In), &s, &out));
  EXPECT_EQ(out, Cat({h12, Str("E"), U32({2}), Str(""), U32({1, 60, 0, 1, 0, 0, 0}), Str(""), Str(""), Str(""),
                      U32({0})}));
  Bytes v12;
  ASSERT_TRUE(Encode(P(xdr_QzSetEscalation12In), &s, &v12));
  EXPECT_EQ(v12, out);

  QzGetEscalation14Out g{};
  ASSERT_TRUE(Encode(P(xdr_QzGetEscalation14Out), &g, &out));
  Bytes status = U32({0});
  EXPECT_TRUE(std::equal(status.begin(), status.end(), out.end() - 4));
}

TEST(CallFilter, HostileCountFailsAndLeaksNothing) {
  TestSession session;
  size_t at = calltest::ZeroHeader(xdr_QzControlStruct12).size();
  struct Reply {
    XdrProc proc;
    size_t size;
    size_t lists;
  } replies[] = {
      {P(xdr_QzGetMultipleFilters14Out), sizeof(QzGetMultipleFilters14Out), 18},
      {P(xdr_QzGetMultipleEscalations14Out), sizeof(QzGetMultipleEscalations14Out), 15},
  };
  for (const Reply &r : replies) {
    std::vector<char> zero(r.size, 0);
    Bytes bytes;
    ASSERT_TRUE(Encode(r.proc, zero.data(), &bytes));
    ASSERT_EQ(bytes.size(), at + 4 * r.lists);
    for (size_t list = 0; list < r.lists; ++list) {
      Bytes bad = bytes;
      std::memset(&bad[at + 4 * list], 0xFF, 4);
      std::vector<char> back(r.size, 0);
      EXPECT_FALSE(Decode(r.proc, bad, back.data())) << list;
      Free(r.proc, back.data());
    }
  }
}

}  // namespace
