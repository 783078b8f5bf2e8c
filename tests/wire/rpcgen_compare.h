/*
 * The round trip every rpcgen differential of call records runs: a record
 * filled at random by the member-table filler must be read by libtirpc and
 * written back to the same bytes, and the kit must read libtirpc's bytes
 * back to the same record. Each peer brings its own record names and its
 * libtirpc re-encoder.
 */
#ifndef QZ_TESTS_WIRE_RPCGEN_COMPARE_H
#define QZ_TESTS_WIRE_RPCGEN_COMPARE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "call_records.h"

namespace wiretest {

/* libtirpc reads `in` as the named record and writes it back to `out`. */
using PeerReencode = bool (*)(const std::string &name, const Bytes &in, Bytes *out);

/* The record of that name in the families; null when none has it. */
inline const qz::wire::RecordInfo *FindRecordIn(const std::vector<qz::wire::RecordSet> &families,
                                                const std::string &name) {
  for (const qz::wire::RecordSet &s : families) {
    for (size_t i = 0; i < s.count; ++i) {
      if (name == s.records[i].name) return &s.records[i];
    }
  }
  return nullptr;
}

inline ::testing::AssertionResult SameBothWays(PeerReencode reencode, const qz::wire::RecordInfo &info,
                                               void *rec) {
  Bytes ours, theirs, again;
  if (!subtest::EncodeAny(info.proc, rec, &ours)) return ::testing::AssertionFailure() << "kit encode failed";
  if (!reencode(info.name, ours, &theirs)) return ::testing::AssertionFailure() << "libtirpc refused";
  if (theirs != ours) return ::testing::AssertionFailure() << "libtirpc wrote other bytes";
  std::vector<char> back(info.size, 0);
  bool ok = Decode(info.proc, theirs, back.data()) && subtest::EncodeAny(info.proc, back.data(), &again);
  Free(info.proc, back.data());
  if (!ok || again != theirs) return ::testing::AssertionFailure() << "kit did not read libtirpc's bytes back";
  return ::testing::AssertionSuccess();
}

/* Every record the peer names, filled `seeds` times; returns how many
 * records were compared. */
inline int CompareWithPeer(const std::vector<qz::wire::RecordSet> &families,
                           const std::vector<std::string> &names, PeerReencode reencode, uint32_t seeds) {
  int compared = 0;
  for (const std::string &name : names) {
    SCOPED_TRACE(name);
    const qz::wire::RecordInfo *info = FindRecordIn(families, name);
    EXPECT_NE(info, nullptr);
    if (info == nullptr) continue;
    for (uint32_t seed = 1; seed <= seeds; ++seed) {
      calltest::CallFiller filler(families, seed * 977);
      std::vector<char> rec(info->size, 0);
      filler.Fill(info->proc, rec.data(), info->size);
      EXPECT_TRUE(SameBothWays(reencode, *info, rec.data())) << "seed " << seed;
      Free(info->proc, rec.data());
      ++compared;
    }
  }
  return compared;
}

}  // namespace wiretest

#endif
