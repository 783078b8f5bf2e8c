/*
 * Differential of the call records against rpcgen and libtirpc: a few
 * records of every call family, written in the XDR language (call_peer.x)
 * and filled at random by the member-table filler, must be read by
 * libtirpc and written back to the same bytes, and the kit must read
 * libtirpc's bytes back to the same record.
 */
#include <gtest/gtest.h>

#include "call_records.h"
#include "rpcgen_compare.h"
#include "peer_calls.h"

using namespace wiretest;

namespace {

std::vector<qz::wire::RecordSet> CallFamilies() {
  return {qz::wire::AdminCallRecords(),    qz::wire::SupportFileUserCallRecords(), qz::wire::NotifierCallRecords(),
          qz::wire::DebuggerCallRecords(), qz::wire::InternalCallRecords(),        qz::wire::LocalizedCallRecords(),
          qz::wire::ServerInfoCallRecords()};
}

TEST(CallRpcgen, PeerReadsAndWritesTheSameBytes) {
  TestSession session(65, 65, 14);
  EXPECT_GE(CompareWithPeer(CallFamilies(), callpeer::Names(), callpeer::Reencode, 3), 3 * 29);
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
  EXPECT_TRUE(SameBothWays(callpeer::Reencode, *FindRecordIn(CallFamilies(), "QzLocalizedRequestList"), &list));
}

}  // namespace
