/*
 * Differential against rpcgen and libtirpc: the sample records of every
 * family, written in the XDR language (wire_peer.x) and compiled by rpcgen,
 * must decode the kit's bytes and encode them back identically, and the kit
 * must decode libtirpc's output to the same record, with equal client and
 * server code sets.
 */
#include <gtest/gtest.h>

#include "peer_rpcgen.h"
#include "wire/wire_records.h"
#include "wire_samples.h"
#include "wire_test_util.h"

using namespace wiretest;

namespace {

TEST(WireRpcgen, PeerReadsAndWritesTheSameBytes) {
  TestSession session(65, 65, 14);
  int compared = 0;
  for (const Sample &s : Samples()) {
    SCOPED_TRACE(s.name);
    ASSERT_TRUE(rgpeer::Known(s.name));
    std::vector<char> rec(s.size, 0);
    s.fill(rec.data());
    Bytes ours;
    ASSERT_TRUE(Encode(s.proc, rec.data(), &ours));
    Bytes theirs;
    ASSERT_TRUE(rgpeer::Reencode(s.name, ours, &theirs)) << "libtirpc refused the kit's bytes";
    EXPECT_EQ(theirs, ours);
    std::vector<char> back(s.size, 0);
    ASSERT_TRUE(Decode(s.proc, theirs, back.data()));
    Bytes again;
    ASSERT_TRUE(Encode(s.proc, back.data(), &again));
    EXPECT_EQ(again, theirs);
    Free(s.proc, back.data());
    ++compared;
  }
  EXPECT_GE(compared, 30);
}

// libtirpc rejects what the kit rejects: a string(256) of 257 bytes and an
// unlisted data type.
TEST(WireRpcgen, BothRefuseTheSameFaults) {
  TestSession session;
  std::string t257(257, 'x');
  Bytes longAppended = Cat({U32({1, 2, 3}), Str("abc"), Str(t257)});
  Bytes out;
  EXPECT_FALSE(rgpeer::Reencode("QzStatusList6", longAppended, &out));
  QzStatusList6 l{};
  EXPECT_FALSE(Decode(P(xdr_QzStatusList6), longAppended, &l));
  Free(P(xdr_QzStatusList6), &l);

  Bytes badType = U32({1, 15});
  EXPECT_FALSE(rgpeer::Reencode("QzValueList", badType, &out));
  QzValueList v{};
  EXPECT_FALSE(Decode(P(xdr_QzValueList), badType, &v));
  Free(P(xdr_QzValueList), &v);
}

}  // namespace
