/*
 * Differential of the call records against rpcgen and libtirpc: a few
 * records of every call family, written in the XDR language (call_peer.x)
 * and filled at random by the member-table filler, must be read by
 * libtirpc and written back to the same bytes, and the kit must read
 * libtirpc's bytes back to the same record.
 */
#include <gtest/gtest.h>

#include "call_records.h"
#include "peer_calls.h"

using namespace wiretest;

namespace {

std::vector<qz::wire::RecordSet> CallFamilies() {
  return {qz::wire::AdminCallRecords(),    qz::wire::SupportFileUserCallRecords(), qz::wire::NotifierCallRecords(),
          qz::wire::DebuggerCallRecords(), qz::wire::InternalCallRecords(),        qz::wire::LocalizedCallRecords(),
          qz::wire::ServerInfoCallRecords()};
}

const qz::wire::RecordInfo *FindCallRecord(const std::string &name) {
  static const std::vector<qz::wire::RecordSet> families = CallFamilies();
  for (const qz::wire::RecordSet &s : families) {
    for (size_t i = 0; i < s.count; ++i) {
      if (name == s.records[i].name) return &s.records[i];
    }
  }
  return nullptr;
}

::testing::AssertionResult SameBothWays(const qz::wire::RecordInfo &info, void *rec) {
  Bytes ours, theirs, again;
  if (!subtest::EncodeAny(info.proc, rec, &ours)) return ::testing::AssertionFailure() << "kit encode failed";
  if (!callpeer::Reencode(info.name, ours, &theirs)) return ::testing::AssertionFailure() << "libtirpc refused";
  if (theirs != ours) return ::testing::AssertionFailure() << "libtirpc wrote other bytes";
  std::vector<char> back(info.size, 0);
  bool ok = Decode(info.proc, theirs, back.data()) && subtest::EncodeAny(info.proc, back.data(), &again);
  Free(info.proc, back.data());
  if (!ok || again != theirs) return ::testing::AssertionFailure() << "kit did not read libtirpc's bytes back";
  return ::testing::AssertionSuccess();
}

TEST(CallRpcgen, PeerReadsAndWritesTheSameBytes) {
  TestSession session(65, 65, 14);
  int compared = 0;
  for (const std::string &name : callpeer::Names()) {
    SCOPED_TRACE(name);
    const qz::wire::RecordInfo *info = FindCallRecord(name);
    ASSERT_NE(info, nullptr);
    for (uint32_t seed = 1; seed <= 3; ++seed) {
      calltest::CallFiller filler(CallFamilies(), seed * 977);
      std::vector<char> rec(info->size, 0);
      filler.Fill(info->proc, rec.data(), info->size);
      EXPECT_TRUE(SameBothWays(*info, rec.data())) << "seed " << seed;
      Free(info->proc, rec.data());
      ++compared;
    }
  }
  EXPECT_GE(compared, 3 * 29);
}

// The localized switch: 0 carries nothing, every other type the two ints,
// as a union with a default arm does in rpcgen.
TEST(CallRpcgen, LocalizedSwitchMatchesADefaultArm) {
  TestSession session;
  QzLocalizedRequestStruct reqs[4] = {};
  const uint32_t types[4] = {0, 1, 99, 0xFFFFFFFFu};
  for (int i = 0; i < 4; ++i) {
    std::strcpy(reqs[i].name, "Form");
    reqs[i].u.messageType = types[i];
    reqs[i].u.QzLocalizedRequestSwitchStruct_u.workflow = {i, -i};
  }
  QzLocalizedRequestList list{4, reqs};
  EXPECT_TRUE(SameBothWays(*FindCallRecord("QzLocalizedRequestList"), &list));
}

}  // namespace
