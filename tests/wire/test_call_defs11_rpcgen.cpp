/*
 * Differential of the version-11 definition-object call records against
 * rpcgen and libtirpc: records filled at random by the member-table filler
 * must be read by libtirpc and written back to the same bytes, and the kit
 * must read libtirpc's bytes back to the same record.
 */
#include <gtest/gtest.h>

#include "call_records.h"
#include "rpcgen_compare.h"
#include "peer_defs11.h"
#include "wire/wire_call_defs11.h"

using namespace wiretest;

namespace {

TEST(Defs11Rpcgen, PeerReadsAndWritesTheSameBytes) {
  TestSession session(65, 65, 11);
  EXPECT_EQ(CompareWithPeer({qz::wire::Defs11CallRecords()}, defs11peer::Names(), defs11peer::Reencode, 3), 3 * 8);
}

}  // namespace
