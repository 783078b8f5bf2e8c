/*
 * Differential of the form, field, view and shared definition-object call
 * records against rpcgen and libtirpc: records filled at random by the
 * member-table filler must be read by libtirpc and written back to the same
 * bytes, and the kit must read libtirpc's bytes back to the same record.
 */
#include <gtest/gtest.h>

#include "call_records.h"
#include "peer_defobj.h"
#include "wire/wire_call_defshape.h"
#include "wire/wire_call_fields.h"
#include "wire/wire_call_forms.h"
#include "wire/wire_call_views.h"

using namespace wiretest;

namespace {

std::vector<qz::wire::RecordSet> Families() {
  return {qz::wire::DefShapeCallRecords(), qz::wire::FormsCallRecords(), qz::wire::FieldsCallRecords(),
          qz::wire::ViewsCallRecords()};
}

const qz::wire::RecordInfo *FindCallRecord(const std::string &name) {
  static const std::vector<qz::wire::RecordSet> families = Families();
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
  if (!defobjpeer::Reencode(info.name, ours, &theirs)) return ::testing::AssertionFailure() << "libtirpc refused";
  if (theirs != ours) return ::testing::AssertionFailure() << "libtirpc wrote other bytes";
  std::vector<char> back(info.size, 0);
  bool ok = Decode(info.proc, theirs, back.data()) && subtest::EncodeAny(info.proc, back.data(), &again);
  Free(info.proc, back.data());
  if (!ok || again != theirs) return ::testing::AssertionFailure() << "kit did not read libtirpc's bytes back";
  return ::testing::AssertionSuccess();
}

TEST(DefObjRpcgen, PeerReadsAndWritesTheSameBytes) {
  TestSession session(65, 65, 14);
  int compared = 0;
  for (const std::string &name : defobjpeer::Names()) {
    SCOPED_TRACE(name);
    const qz::wire::RecordInfo *info = FindCallRecord(name);
    ASSERT_NE(info, nullptr);
    for (uint32_t seed = 1; seed <= 3; ++seed) {
      calltest::CallFiller filler(Families(), seed * 977);
      std::vector<char> rec(info->size, 0);
      filler.Fill(info->proc, rec.data(), info->size);
      EXPECT_TRUE(SameBothWays(*info, rec.data())) << "seed " << seed;
      Free(info->proc, rec.data());
      ++compared;
    }
  }
  EXPECT_EQ(compared, 3 * 13);
}

}  // namespace
