/*
 * Member names on the member tables: every row of every registered record
 * is named (guards apart), no name twice in a record, and a walk that fails
 * tells which member failed, from the outermost record's member down.
 * That each name is the member at the row's offset is checked by compiling
 * the rows against the records (wire_row_names, check_row_names.py).
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <string>

#include "wire/wire_records.h"
#include "wire/wire_registry.h"
#include "wire/wire_test_util.h"

namespace {

using qz::wire::Op;

bool Identifier(const char *name) {
  if (name == nullptr || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
  for (const char *p = name; *p != '\0'; ++p) {
    if (!std::isalnum(static_cast<unsigned char>(*p)) && *p != '_') return false;
  }
  return true;
}

TEST(WireRowNames, EveryRowOfEveryRecordNamesItsMemberOnce) {
  size_t families = 0;
  const qz::wire::RecordSet *sets = qz::wire::AllRecordSets(&families);
  size_t rows = 0;
  for (size_t f = 0; f < families; ++f) {
    for (size_t r = 0; r < sets[f].count; ++r) {
      const qz::wire::RecordInfo &record = sets[f].records[r];
      std::set<std::string> seen;
      for (uint32_t i = 0; i < record.count; ++i) {
        const qz::wire::Member &m = record.members[i];
        if (m.op == Op::GuardOn || m.op == Op::GuardOff) {
          EXPECT_EQ(m.name, nullptr) << record.name << " row " << i;
          continue;
        }
        ++rows;
        ASSERT_TRUE(Identifier(m.name)) << record.name << " row " << i;
        EXPECT_TRUE(seen.insert(m.name).second) << record.name << "." << m.name << " twice";
      }
    }
  }
  EXPECT_GT(rows, 1000u);
}

/* A query value cut short in its last member, alone and as an operand's
 * arm: the failure names the member, under the operand's union. */
TEST(WireRowNames, AFailedDecodeNamesTheMemberThatFailed) {
  wiretest::TestSession session;
  QzQueryValueStruct8 query{};
  std::strcpy(query.schema, "Form");
  query.valueField = 7;
  query.multiMatchCode = 1;
  wiretest::Bytes bytes;
  ASSERT_TRUE(wiretest::Encode(wiretest::P(xdr_QzQueryValueStruct8), &query, &bytes));
  bytes.resize(bytes.size() - 2);
  QzQueryValueStruct8 back{};
  EXPECT_FALSE(wiretest::Decode(wiretest::P(xdr_QzQueryValueStruct8), bytes, &back));
  EXPECT_STREQ(qz::wire::LastWalkFailure(), "multiMatchCode");
  wiretest::Free(wiretest::P(xdr_QzQueryValueStruct8), &back);

  QzFieldValueOrArithStruct8 operand{};
  operand.tag = 53;
  operand.QzFieldValueOrArithStruct8_u.queryValue = &query;
  ASSERT_TRUE(wiretest::Encode(wiretest::P(xdr_QzFieldValueOrArithStruct8), &operand, &bytes));
  bytes.resize(bytes.size() - 2);
  QzFieldValueOrArithStruct8 operandBack{};
  EXPECT_FALSE(wiretest::Decode(wiretest::P(xdr_QzFieldValueOrArithStruct8), bytes, &operandBack));
  EXPECT_STREQ(qz::wire::LastWalkFailure(), "QzFieldValueOrArithStruct8_u.multiMatchCode");
  wiretest::Free(wiretest::P(xdr_QzFieldValueOrArithStruct8), &operandBack);

  /* A walk that succeeds leaves the last failure as it was. */
  ASSERT_TRUE(wiretest::Encode(wiretest::P(xdr_QzQueryValueStruct8), &query, &bytes));
  EXPECT_STREQ(qz::wire::LastWalkFailure(), "QzFieldValueOrArithStruct8_u.multiMatchCode");
}

}  // namespace
