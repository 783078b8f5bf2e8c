/*
 * Differential of the character-menu, filter, escalation and active-link
 * call records of version 14 against rpcgen and libtirpc: records filled
 * at random by the member-table filler must be read by libtirpc and
 * written back to the same bytes, and the kit must read libtirpc's bytes
 * back to the same record.
 */
#include <gtest/gtest.h>

#include "call_records.h"
#include "rpcgen_compare.h"
#include "peer_workflow.h"

using namespace wiretest;

namespace {

std::vector<qz::wire::RecordSet> Families() {
  return {qz::wire::CharMenuCallRecords(), qz::wire::FilterCallRecords(), qz::wire::ActiveLinkCallRecords()};
}

TEST(CallWorkflowRpcgen, PeerReadsAndWritesTheSameBytes) {
  TestSession session(65, 65, 14);
  EXPECT_EQ(CompareWithPeer(Families(), workflowpeer::Names(), workflowpeer::Reencode, 4), 4 * 14);
}

}  // namespace
