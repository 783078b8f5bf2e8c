/*
 * Differential of the plug-in service protocol records against rpcgen and
 * libtirpc: every record filled at random from its member table must be
 * read by libtirpc and written back to the same bytes, and the kit must
 * read libtirpc's bytes back to the same record.
 */
#include <gtest/gtest.h>

#include "peer_service.h"
#include "rpcgen_compare.h"
#include "service_records.h"

using namespace wiretest;

namespace {

TEST(ServiceRecordsRpcgen, PeerReadsAndWritesTheSameBytes) {
  TestSession session(65, 65, 14);
  ASSERT_EQ(servicepeer::Names().size(), 81u);
  EXPECT_EQ(CompareWithPeer({qzi::ServiceRecords(), qz::wire::LocalizedCallRecords()}, servicepeer::Names(),
                            servicepeer::Reencode, 3),
            3 * 81);
}

}  // namespace
