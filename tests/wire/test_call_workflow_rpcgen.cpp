/*
 * Differential of the character-menu, filter, escalation and active-link
 * call records of version 14 against rpcgen and libtirpc: records filled
 * at random by the member-table filler must be read by libtirpc and
 * written back to the same bytes, and the kit must read libtirpc's bytes
 * back to the same record.
 */
#include <gtest/gtest.h>

#include "call_records.h"
#include "peer_workflow.h"

using namespace wiretest;

namespace {

std::vector<qz::wire::RecordSet> Families() {
  return {qz::wire::CharMenuCallRecords(), qz::wire::FilterCallRecords(), qz::wire::ActiveLinkCallRecords()};
}

const qz::wire::RecordInfo *FindCallRecord(const std::string &name) {
  for (const qz::wire::RecordSet &s : Families()) {
    for (size_t i = 0; i < s.count; ++i) {
      if (name == s.records[i].name) return &s.records[i];
    }
  }
  return nullptr;
}

::testing::AssertionResult SameBothWays(const qz::wire::RecordInfo &info, void *rec) {
  Bytes ours, theirs, again;
  if (!subtest::EncodeAny(info.proc, rec, &ours)) return ::testing::AssertionFailure() << "kit encode failed";
  if (!workflowpeer::Reencode(info.name, ours, &theirs)) return ::testing::AssertionFailure() << "libtirpc refused";
  if (theirs != ours) return ::testing::AssertionFailure() << "libtirpc wrote other bytes";
  std::vector<char> back(info.size, 0);
  bool ok = Decode(info.proc, theirs, back.data()) && subtest::EncodeAny(info.proc, back.data(), &again);
  Free(info.proc, back.data());
  if (!ok || again != theirs) return ::testing::AssertionFailure() << "kit did not read libtirpc's bytes back";
  return ::testing::AssertionSuccess();
}

TEST(CallWorkflowRpcgen, PeerReadsAndWritesTheSameBytes) {
  TestSession session(65, 65, 14);
  int compared = 0;
  for (const std::string &name : workflowpeer::Names()) {
    SCOPED_TRACE(name);
    const qz::wire::RecordInfo *info = FindCallRecord(name);
    ASSERT_NE(info, nullptr);
    for (uint32_t seed = 1; seed <= 4; ++seed) {
      calltest::CallFiller filler(Families(), seed * 977);
      std::vector<char> rec(info->size, 0);
      filler.Fill(info->proc, rec.data(), info->size);
      EXPECT_TRUE(SameBothWays(*info, rec.data())) << "seed " << seed;
      Free(info->proc, rec.data());
      ++compared;
    }
  }
  EXPECT_EQ(compared, 4 * 14);
}

}  // namespace
