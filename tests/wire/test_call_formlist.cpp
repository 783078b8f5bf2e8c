/*
 * Call records of the form list with aliases, the external candidates, the
 * active-link SQL and process requests, the currency ratio sets and the
 * entry points: every record round-trips and fails cleanly on every prefix,
 * and the layouts differ where they should.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "call_records.h"

using namespace wiretest;

namespace {

char *S(const char *t) { return const_cast<char *>(t); }

TEST(CallFormList, EveryRecordRoundTripsAndPrefixesFail) {
  TestSession session;
  calltest::CheckFamily(qz::wire::FormListCallRecords(), session);
  EXPECT_EQ(qz::wire::FormListCallRecords().count, 39u);
}

TEST(CallFormList, Layouts) {
  TestSession session;
  Bytes h12 = calltest::ZeroHeader(xdr_QzControlStruct12);
  Bytes h6 = calltest::ZeroHeader(xdr_QzControlStruct6);
  Bytes out;

  // Versions 8-9 end after the view label; from 10 the property list follows.
  QzGetListSchemaWithAliasIn a8{};
  a8.changedSince = 5;
  a8.name = S("F");
  a8.type = 1024 + 1;
  ASSERT_TRUE(Encode(P(xdr_QzGetListSchemaWithAliasIn), &a8, &out));
  EXPECT_EQ(out, Cat({h6, U32({5}), Str("F"), U32({1025, 0, 0})}));
  QzGetListSchemaWithAlias10In a10{};
  a10.name = S("F");
  ASSERT_TRUE(Encode(P(xdr_QzGetListSchemaWithAlias10In), &a10, &out));
  EXPECT_EQ(out, Cat({h6, U32({0}), Str("F"), U32({0, 0, 0, 0})}));

  // The process request carries fieldId before the timestamp; the SQL
  // request has none but carries maxRetrieve before its mask.
  QzExecuteProcessForActiveLink12In proc{};
  std::strcpy(proc.actlinkName, "AL");
  proc.actionIndex = 1;
  proc.actionType = -2;
  proc.fieldId = 536870913;
  proc.timestamp = 77;
  proc.mask = 3;
  ASSERT_TRUE(Encode(P(xdr_QzExecuteProcessForActiveLink12In), &proc, &out));
  EXPECT_EQ(out, Cat({h12, Fixed("AL", 255), U32({1, 0xFFFFFFFEu, 536870913, 77, 0, 0, 3})}));
  QzGetListSQLForActiveLink12In sql{};
  std::strcpy(sql.actlinkName, "AL");
  sql.timestamp = 77;
  sql.maxRetrieve = 10;
  sql.mask = 1;
  ASSERT_TRUE(Encode(P(xdr_QzGetListSQLForActiveLink12In), &sql, &out));
  EXPECT_EQ(out, Cat({h12, Fixed("AL", 255), U32({0, 0, 77, 0, 0, 10, 1})}));

  // The entry-point request: the mask before changedSince.
  QzGetMultipleEntryPoints12In ep{};
  ep.mask = 512;
  ep.changedSince = 9;
  ep.attribute = 1;
  ASSERT_TRUE(Encode(P(xdr_QzGetMultipleEntryPoints12In), &ep, &out));
  EXPECT_EQ(out, Cat({h12, U32({512, 9, 0, 0}), Fixed("", 255), U32({0, 1})}));

  // An external form of a type above 5 fails the request.
  QzGetMultipleExtFieldCandidates12In ext{};
  ext.schema.schemaType = 6;
  EXPECT_FALSE(Encode(P(xdr_QzGetMultipleExtFieldCandidates12In), &ext, &out));
}

}  // namespace
