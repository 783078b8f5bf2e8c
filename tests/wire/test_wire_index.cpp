/*
 * Index, archive, audit and display records: the fixed id vector, the
 * archive target's tags and path bound, the audit mask of version 14 and the
 * one-step number block of the old display record.
 */
#include <gtest/gtest.h>

#include "sub_tags.h"
#include "wire/wire_records.h"
#include "wire_test_util.h"

using namespace wiretest;

namespace {

// Encodes zeroed or lightly filled records and compares the result with bytes put together by hand
// from words, fixed blocks and strings, then decodes some of them again to check the way back. The
// tag table goes through a shared helper, while the other tests open a TestSession before they
// encode.
TEST(WireIndex, ArchiveTargetTags) {
  const subtest::TagCase cases[] = {{"QzArchiveTarget", "0-4,8"}};
  subtest::CheckTagTables(cases);
}

TEST(WireIndex, IndexAlwaysSendsSixteenIds) {
  TestSession session;
  QzIndexStruct ix{};
  ix.numFields = 2;
  ix.fieldIds[0] = 1;
  ix.fieldIds[1] = 536870913;
  ix.unique = 1;
  Bytes out;
  ASSERT_TRUE(Encode(P(xdr_QzIndexStruct), &ix, &out));
  // Two ids take 8 bytes; growing the block to 64 adds zeros for the fourteen unused slots, which
  // are sent although numFields is 2.
  Bytes ids = U32({1, 536870913});
  ids.resize(64, 0);
  EXPECT_EQ(out, Cat({U32({2}), ids, U32({1})}));

  QzIndexStruct10 ix10{};
  ASSERT_TRUE(Encode(P(xdr_QzIndexStruct10), &ix10, &out));
  EXPECT_EQ(out.size(), 4u + 64u + 4u + 256u + 4u);
  QzIndexStruct10 back{};
  ASSERT_TRUE(Decode(P(xdr_QzIndexStruct10), out, &back));
}

TEST(WireIndex, ArchivePathBoundAndAuditMask) {
  TestSession session;
  Bytes out;
  for (size_t len : {256u, 257u}) {
    std::string path(len, 'p');
    QzArchiveTarget t{};
    t.tag = 8;
    t.QzArchiveTarget_u.dirPath = &path[0];
    EXPECT_EQ(Encode(P(xdr_QzArchiveTarget), &t, &out), len == 256);
    QzArchiveTarget back{};
    // The wire is built by hand because the encoder refuses 257 characters and so cannot supply
    // the failing input.
    EXPECT_EQ(Decode(P(xdr_QzArchiveTarget), Cat({U32({8}), Str(path)}), &back), len == 256);
    Free(P(xdr_QzArchiveTarget), &back);
  }

  QzAuditInfoStruct a12{};
  QzAuditInfoStruct14 a14{};
  a14.auditMask = 0x55;
  Bytes b12, b14;
  ASSERT_TRUE(Encode(P(xdr_QzAuditInfoStruct), &a12, &b12));
  ASSERT_TRUE(Encode(P(xdr_QzAuditInfoStruct14), &a14, &b14));
  EXPECT_EQ(b14, Cat({b12, U32({0x55})}));
}

TEST(WireIndex, OldDisplayNumbersInOneStep) {
  TestSession session;
  QzDisplayStruct d{"tag", "label", 1, 2, 3, 4, 5, -6, 7};
  Bytes out;
  ASSERT_TRUE(Encode(P(xdr_QzDisplayStruct), &d, &out));
  // Each 31-byte text is padded to 32, so the record takes 32 + 32 + 28 = 92 bytes; -6 travels in
  // two's complement as 0xfffffffa.
  EXPECT_EQ(out, Cat({Fixed("tag", 31), Fixed("label", 31), U32({1, 2, 3, 4, 5, 0xfffffffau, 7})}));
  QzDisplayStruct back{};
  ASSERT_TRUE(Decode(P(xdr_QzDisplayStruct), out, &back));
  EXPECT_EQ(back.x, -6);
  EXPECT_EQ(back.y, 7);
  // A stream one word short falls back and fails cleanly.
  Bytes cut(out.begin(), out.end() - 4);
  // The lost word is y: 24 of the 28 bytes for the seven numbers remain.
  QzDisplayStruct part{};
  EXPECT_FALSE(Decode(P(xdr_QzDisplayStruct), cut, &part));
}

}  // namespace
