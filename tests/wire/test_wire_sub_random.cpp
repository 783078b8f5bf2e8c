/*
 * Every record of the sub-structure families, generated at random with a
 * depth bound: encode, decode and encode again give the same bytes, and
 * every prefix of a sample fails to decode and frees what it built.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "sub_random.h"
#include "wire/wire_records.h"
#include "wire_test_util.h"

using namespace wiretest;

namespace {

TEST(WireSubRandom, EveryRecordRoundTrips) {
  TestSession session;
  size_t families = 0;
  const qz::wire::RecordSet *sets = qz::wire::AllRecordSets(&families);
  int checked = 0;
  for (size_t f = 0; f < families; ++f) {
    SCOPED_TRACE(sets[f].family);
    size_t largest = 0;
    for (size_t r = 0; r < sets[f].count; ++r) {
      const qz::wire::RecordInfo &info = sets[f].records[r];
      SCOPED_TRACE(info.name);
      for (uint32_t seed = 1; seed <= 25; ++seed) {
        subtest::RandomRecords gen(seed * 7919 + static_cast<uint32_t>(r), 1 + static_cast<int>(seed % 6));
        std::vector<char> rec(info.size, 0);
        gen.Fill(info.proc, rec.data());
        Bytes bytes;
        EXPECT_TRUE(subtest::RoundTrips(info.proc, rec.data(), info.size, &bytes)) << "seed " << seed;
        largest = std::max(largest, bytes.size());
        if (seed == 25) {
          EXPECT_TRUE(subtest::PrefixesFail(info.proc, bytes, info.size, bytes.size() > 400 ? 7 : 1));
        }
        Free(info.proc, rec.data());
        ++checked;
      }
    }
    // The generator reaches into the nested records, not just the tags.
    EXPECT_GT(largest, 150u);
  }
  EXPECT_GT(checked, 0);
}

// Free mode needs no session: a decoded record of every family is released
// in a thread that has none.
TEST(WireSubRandom, FreeNeedsNoSession) {
  TestSession session;
  size_t families = 0;
  const qz::wire::RecordSet *sets = qz::wire::AllRecordSets(&families);
  for (size_t f = 0; f < families; ++f) {
    for (size_t r = 0; r < sets[f].count; ++r) {
      const qz::wire::RecordInfo &info = sets[f].records[r];
      SCOPED_TRACE(info.name);
      subtest::RandomRecords gen(static_cast<uint32_t>(31 * r + f), 4);
      std::vector<char> rec(info.size, 0);
      gen.Fill(info.proc, rec.data());
      Bytes bytes;
      ASSERT_TRUE(subtest::EncodeAny(info.proc, rec.data(), &bytes));
      Free(info.proc, rec.data());
      std::vector<char> back(info.size, 0);
      ASSERT_TRUE(Decode(info.proc, bytes, back.data()));
      ClearCurrentSession();
      EXPECT_TRUE(slxdr_free(nullptr, info.proc, back.data()));
      session.MakeCurrent();
    }
  }
}

}  // namespace
