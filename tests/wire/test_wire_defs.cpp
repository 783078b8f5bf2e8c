/*
 * Definition-call records: the compound-form and field-mapping tables, the
 * transaction reply, the view table name of layout 8 and the name-list reply
 * of version 12 with its counted texts.
 */
#include <gtest/gtest.h>

#include "sub_tags.h"
#include "wire/wire_records.h"
#include "wire_test_util.h"

using namespace wiretest;

namespace {

TEST(WireDefs, UnionTables) {
  const subtest::TagCase cases[] = {
      {"QzCompoundSchema8", "0-5"},
      {"QzCompoundSchema12", "0-5"},
      {"QzFieldMappingStruct8", "0-4"},
      {"QzFieldMappingStruct10", "0-5"},
  };
  subtest::CheckTagTables(cases);
}

TEST(WireDefs, Shapes) {
  TestSession session;
  Bytes out;
  QzCompoundSchema8 v{};
  v.schemaType = 3;
  std::memcpy(v.QzCompoundSchema8_u.view.tableName, "T", 1);
  ASSERT_TRUE(Encode(P(xdr_QzCompoundSchema8), &v, &out));
  Bytes table = U32({'T'});
  table.resize(256 * 4, 0);
  EXPECT_EQ(out, Cat({U32({3}), table, Fixed("", 255)}));

  // The transaction reply: header, counted handle bytes, first-layout status.
  QzBeginTransaction14Out empty{};
  Bytes head;
  ASSERT_TRUE(Encode(P(xdr_QzControlStruct12), &empty.control, &head));
  Bytes wire = Cat({head, U32({3}), Fixed("abc", 3), U32({1, 2, 7}), Str("warn")});
  QzBeginTransaction14Out t{};
  ASSERT_TRUE(Decode(P(xdr_QzBeginTransaction14Out), wire, &t));
  EXPECT_EQ(std::string(t.handle_val, t.handle_len), "abc");
  ASSERT_EQ(t.status.QzStatusList_len, 1u);
  EXPECT_STREQ(t.status.QzStatusList_val[0].messageText, "warn");
  Free(P(xdr_QzBeginTransaction14Out), &t);

  // Names of the version-12 list reply are counted texts.
  char n1[] = "Alpha";
  QzTextString names[] = {{5, n1}};
  QzGetListOfNames12Out r{};
  r.nameList = {1, names};
  ASSERT_TRUE(Encode(P(xdr_QzGetListOfNames12Out), &r, &out));
  EXPECT_EQ(Bytes(out.begin() + static_cast<long>(head.size()), out.end()), Cat({U32({1}), Str("Alpha"), U32({0})}));
}

}  // namespace
