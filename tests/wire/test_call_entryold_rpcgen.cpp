/*
 * Differential of the entry call records of the layouts before version 7
 * against rpcgen and libtirpc: records filled at random by the
 * member-table filler must be read by libtirpc and written back to the
 * same bytes, and the kit must read libtirpc's bytes back to the same
 * record.
 */
#include <gtest/gtest.h>

#include "call_records.h"
#include "peer_entryold.h"
#include "rpcgen_compare.h"

using namespace wiretest;

namespace {

TEST(EntryOldRpcgen, PeerReadsAndWritesTheSameBytes) {
  TestSession session(65, 65, 14);
  EXPECT_EQ(CompareWithPeer({qz::wire::EntryOldCallRecords()}, entryoldpeer::Names(), entryoldpeer::Reencode, 4),
            4 * 37);
}

}  // namespace
