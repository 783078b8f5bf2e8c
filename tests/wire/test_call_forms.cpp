/*
 * Form call records: every record round-trips and fails cleanly on every
 * prefix; the two layouts differ only by the audit word; the optional
 * field-id list of the get-multiple request travels as absent or present;
 * a hostile count costs nothing and leaks nothing.
 */
#include <gtest/gtest.h>

#include "call_records.h"
#include "wire/wire_call_forms.h"

using namespace wiretest;

namespace {

char *S(const char *t) { return const_cast<char *>(t); }

TEST(CallForms, EveryRecordRoundTripsAndPrefixesFail) {
  TestSession session;
  calltest::CheckFamily(qz::wire::FormsCallRecords(), session);
  EXPECT_EQ(qz::wire::FormsCallRecords().count, 15u);
}

TEST(CallForms, VersionFourteenAddsOnlyTheAuditWord) {
  TestSession session;
  Bytes b12, b14;
  QzSetSchema12In set12{};
  QzSetSchema14In set14{};
  set12.name = set14.name = S("Form");
  set12.mask = set14.mask = 4096 + 8192;
  set12.setOption = set14.setOption = 9;
  set14.auditInfo.auditMask = 2;
  ASSERT_TRUE(Encode(P(xdr_QzSetSchema12In), &set12, &b12));
  ASSERT_TRUE(Encode(P(xdr_QzSetSchema14In), &set14, &b14));
  ASSERT_EQ(b14.size(), b12.size() + 4);
  // The added word closes the audit record, before the five empty texts
  // and lists and the trailing set option; without it the bytes agree.
  EXPECT_EQ(Bytes(b14.end() - 4, b14.end()), U32({9}));
  EXPECT_EQ(Bytes(b14.end() - 28, b14.end() - 24), U32({2}));
  b14.erase(b14.end() - 28, b14.end() - 24);
  EXPECT_EQ(b14, b12);

  QzGetSchema12Out get12{};
  QzGetSchema14Out get14{};
  ASSERT_TRUE(Encode(P(xdr_QzGetSchema12Out), &get12, &b12));
  ASSERT_TRUE(Encode(P(xdr_QzGetSchema14Out), &get14, &b14));
  EXPECT_EQ(b14.size(), b12.size() + 4);
  QzGetMultipleSchemas12Out multi12{};
  QzGetMultipleSchemas14Out multi14{};
  ASSERT_TRUE(Encode(P(xdr_QzGetMultipleSchemas12Out), &multi12, &b12));
  ASSERT_TRUE(Encode(P(xdr_QzGetMultipleSchemas14Out), &multi14, &b14));
  EXPECT_EQ(b14, b12);  // empty lists: the element layout does not show
}

TEST(CallForms, RequestMemberOrder) {
  TestSession session;
  Bytes h12 = calltest::ZeroHeader(xdr_QzControlStruct12);
  Bytes out;

  QzGetMultipleSchemas12In multi{};
  multi.mask = 2 + 4;
  multi.changedSince = 77;
  ASSERT_TRUE(Encode(P(xdr_QzGetMultipleSchemas12In), &multi, &out));
  EXPECT_EQ(out, Cat({h12, U32({0, 6, 77, 0, 0})}));  // field ids absent
  QzInternalId ids[2] = {536870913, 8};
  QzInternalIdList idList{2, ids};
  multi.fieldIdList = &idList;
  ASSERT_TRUE(Encode(P(xdr_QzGetMultipleSchemas12In), &multi, &out));
  EXPECT_EQ(out, Cat({h12, U32({0, 6, 77, 0, 1, 2, 536870913, 8})}));

  QzGetListSchema12In list{};
  list.changedSince = 5;
  list.name = S("Up");
  list.schemaType = 1024 + 4;
  ASSERT_TRUE(Encode(P(xdr_QzGetListSchema12In), &list, &out));
  EXPECT_EQ(out, Cat({h12, U32({5}), Str("Up"), U32({1028, 0, 0})}));

  // A form type above 5 cannot be sent.
  QzCreateSchema14In create{};
  create.name = S("F");
  create.schema.schemaType = 6;
  EXPECT_FALSE(Encode(P(xdr_QzCreateSchema14In), &create, &out));
}

TEST(CallForms, HostileCountsFailWithoutCostOrLeak) {
  TestSession session;
  Bytes h12 = calltest::ZeroHeader(xdr_QzControlStruct12);
  const struct {
    const char *what;
    Bytes bytes;
  } cases[] = {
      {"exists list of 2^32-1", Cat({h12, U32({0xFFFFFFFFu, 1})})},
      {"names after one exists flag", Cat({h12, U32({1, 1, 0x10000000u})})},
      {"inheritance list of 2^32-1 in a get reply",
       Cat({h12, U32({1, 0xFFFFFFFFu})})},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    QzGetMultipleSchemas14Out multi{};
    EXPECT_FALSE(Decode(P(xdr_QzGetMultipleSchemas14Out), c.bytes, &multi));
    Free(P(xdr_QzGetMultipleSchemas14Out), &multi);
    QzGetSchema14Out get{};
    EXPECT_FALSE(Decode(P(xdr_QzGetSchema14Out), c.bytes, &get));
    Free(P(xdr_QzGetSchema14Out), &get);
    EXPECT_EQ(session.TextGuard(), 0u);
  }
}

}  // namespace
