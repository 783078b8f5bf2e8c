/*
 * Differential of the sub-structure records against rpcgen and libtirpc:
 * random qualifiers, assignments, filter and active-link actions, menus,
 * field limits and container records encoded by the kit must be read and
 * written back identically by the rpcgen code of sub_peer.x, and the kit
 * must read libtirpc's bytes to the same record; both refuse the same
 * unlisted tags.
 */
#include <gtest/gtest.h>

#include "peer_sub.h"
#include "sub_random.h"
#include "wire/wire_records.h"
#include "wire_test_util.h"

using namespace wiretest;

namespace {

const char *const kRecords[] = {
    "QzQualifierStruct8",       "QzQualifierList8",       "QzAssignStruct8",
    "QzFieldAssignList8",       "QzFilterActionStruct14", "QzFilterActionList14",
    "QzActiveLinkActionStruct14", "QzActiveLinkActionList14", "QzCharMenuStruct10",
    "QzFieldLimitStruct14",     "QzFieldLimitList14",     "QzReferenceList8",
    "QzGetContainer12Out",
};

TEST(WireSubRpcgen, PeerReadsAndWritesTheSameBytes) {
  TestSession session(65, 65, 14);
  for (const char *name : kRecords) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(subpeer::Known(name));
    const qz::wire::RecordInfo *info = qz::wire::FindRecord(name);
    ASSERT_NE(info, nullptr);
    size_t largest = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      subtest::RandomRecords gen(seed * 104729u, 3 + static_cast<int>(seed % 8));
      std::vector<char> rec(info->size, 0);
      gen.Fill(info->proc, rec.data());
      Bytes ours;
      ASSERT_TRUE(subtest::EncodeAny(info->proc, rec.data(), &ours));
      Free(info->proc, rec.data());
      largest = std::max(largest, ours.size());
      Bytes theirs;
      ASSERT_TRUE(subpeer::Reencode(name, ours, &theirs)) << "libtirpc refused the kit's bytes, seed " << seed;
      EXPECT_EQ(theirs, ours) << "seed " << seed;
      std::vector<char> back(info->size, 0);
      size_t used = 0;
      ASSERT_TRUE(Decode(info->proc, theirs, back.data(), &used));
      EXPECT_EQ(used, theirs.size());
      Bytes again;
      ASSERT_TRUE(subtest::EncodeAny(info->proc, back.data(), &again));
      EXPECT_EQ(again, theirs);
      Free(info->proc, back.data());
    }
    EXPECT_GT(largest, 100u);
  }
}

TEST(WireSubRpcgen, BothRefuseTheSameTags) {
  TestSession session;
  struct Bad {
    const char *name;
    Bytes bytes;
  };
  const Bad cases[] = {
      {"QzQualifierStruct8", U32({6})},
      {"QzFieldLimitStruct14", U32({1})},
      {"QzFieldLimitStruct14", U32({14})},
      {"QzFieldLimitStruct14", U32({6, 0})},            // selection list style 0
      {"QzAssignStruct8", U32({2, 1, 0})},             // field assignment naming nothing
      {"QzFilterActionStruct14", U32({13})},
      {"QzActiveLinkActionStruct14", U32({19})},
      {"QzCharMenuStruct10", U32({7})},
      {"QzReferenceList8", Cat({U32({1, 0, 0, 0, 2})})},  // reference of data type 2
  };
  for (const Bad &c : cases) {
    SCOPED_TRACE(c.name);
    Bytes out;
    EXPECT_FALSE(subpeer::Reencode(c.name, c.bytes, &out));
    const qz::wire::RecordInfo *info = qz::wire::FindRecord(c.name);
    ASSERT_NE(info, nullptr);
    std::vector<char> rec(info->size, 0);
    EXPECT_FALSE(Decode(info->proc, c.bytes, rec.data()));
    Free(info->proc, rec.data());
  }
}

}  // namespace
