/*
 * Field call records: every record round-trips and fails cleanly on every
 * prefix; version 14 differs from 12 only inside the limit; the requests
 * carry their members in order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "call_records.h"
#include "wire/wire_call_fields.h"

using namespace wiretest;

namespace {

char *S(const char *t) { return const_cast<char *>(t); }

TEST(CallFields, EveryRecordRoundTripsAndPrefixesFail) {
  TestSession session;
  calltest::CheckFamily(qz::wire::FieldsCallRecords(), session);
  EXPECT_EQ(qz::wire::FieldsCallRecords().count, 16u);
}

// A character limit gains two words at version 14; the reply around it
// is the same.
TEST(CallFields, VersionFourteenWidensOnlyTheCharacterLimit) {
  TestSession session;
  Bytes b12, b14;
  QzGetField12Out get12{};
  QzGetField14Out get14{};
  std::strcpy(get12.fieldName, "Short Description");
  std::strcpy(get14.fieldName, "Short Description");
  get12.dataType = get14.dataType = 4;
  get12.limit.dataType = get14.limit.dataType = 4;
  get12.limit.QzFieldLimitStruct12_u.charLimits.maxLength = 128;
  get14.limit.QzFieldLimitStruct14_u.charLimits.maxLength = 128;
  get14.limit.QzFieldLimitStruct14_u.charLimits.lengthUnits = 1;
  get14.limit.QzFieldLimitStruct14_u.charLimits.storageOption = 2;
  ASSERT_TRUE(Encode(P(xdr_QzGetField12Out), &get12, &b12));
  ASSERT_TRUE(Encode(P(xdr_QzGetField14Out), &get14, &b14));
  ASSERT_EQ(b14.size(), b12.size() + 8);
  QzGetField14Out back{};
  ASSERT_TRUE(Decode(P(xdr_QzGetField14Out), b14, &back));
  EXPECT_EQ(back.limit.QzFieldLimitStruct14_u.charLimits.storageOption, 2u);
  EXPECT_STREQ(back.fieldName, "Short Description");
  Free(P(xdr_QzGetField14Out), &back);
}

TEST(CallFields, RequestMemberOrder) {
  TestSession session;
  Bytes h12 = calltest::ZeroHeader(xdr_QzControlStruct12);
  Bytes out;

  QzDeleteField12In del{};
  del.schema = S("F");
  del.fieldId = 536870913;
  del.deleteOption = 1;
  ASSERT_TRUE(Encode(P(xdr_QzDeleteField12In), &del, &out));
  EXPECT_EQ(out, Cat({h12, Str("F"), U32({536870913, 1})}));

  QzGetListField12In list{};
  list.name = S("F");
  list.fieldType = 1 + 128;
  list.changedSince = 3;
  ASSERT_TRUE(Encode(P(xdr_QzGetListField12In), &list, &out));
  EXPECT_EQ(out, Cat({h12, Str("F"), U32({129, 3})}));

  QzGetMultipleFields12In multi{};
  multi.schema = S("F");
  multi.mask = 32768;
  multi.changedSince = 4;
  ASSERT_TRUE(Encode(P(xdr_QzGetMultipleFields12In), &multi, &out));
  EXPECT_EQ(out, Cat({h12, Str("F"), U32({0, 32768, 4})}));

  // The set request names the field before its mask; the create request
  // carries the reserved-id flag as one word after the id.
  QzSetField14In set{};
  set.schema = S("F");
  set.fieldId = 7;
  set.fieldName = S("N");
  set.mask = 128 + 8192;
  ASSERT_TRUE(Encode(P(xdr_QzSetField14In), &set, &out));
  Bytes head = Cat({h12, Str("F"), U32({7}), Str("N"), U32({8320})});
  EXPECT_EQ(Bytes(out.begin(), out.begin() + static_cast<long>(head.size())), head);
  QzCreateField14In create{};
  create.schema = S("F");
  create.fieldId = 0;
  create.reservedIdOK = 1;
  create.fieldName = S("N");
  ASSERT_TRUE(Encode(P(xdr_QzCreateField14In), &create, &out));
  head = Cat({h12, Str("F"), U32({0, 1}), Str("N")});
  EXPECT_EQ(Bytes(out.begin(), out.begin() + static_cast<long>(head.size())), head);

  // A 256-byte field name is refused.
  std::string longName(256, 'x');
  create.fieldName = &longName[0];
  EXPECT_FALSE(Encode(P(xdr_QzCreateField14In), &create, &out));
}

}  // namespace
