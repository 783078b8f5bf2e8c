/*
 * Version-11 definition-object call records: every record round-trips and
 * fails cleanly on every prefix, and an owner sent at version 11 holds at
 * most 31 bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "call_records.h"
#include "wire/wire_call_defs11.h"

using namespace wiretest;

namespace {

TEST(CallDefs11, EveryRecordRoundTripsAndPrefixesFail) {
  TestSession session(65, 65, 11);
  calltest::CheckFamily(qz::wire::Defs11CallRecords(), session);
  EXPECT_EQ(qz::wire::Defs11CallRecords().count, 48u);
}

TEST(CallDefs11, OwnerOfARequestIsBoundedToThirtyOneBytes) {
  TestSession session(65, 65, 11);
  std::string owner(31, 'o');
  QzCreateFilter11In filter{};
  filter.name = const_cast<char *>("F1");
  filter.owner = owner.data();
  Bytes out;
  EXPECT_TRUE(Encode(P(xdr_QzCreateFilter11In), &filter, &out));
  owner += "o";
  filter.owner = owner.data();
  EXPECT_FALSE(Encode(P(xdr_QzCreateFilter11In), &filter, &out));
}

}  // namespace
