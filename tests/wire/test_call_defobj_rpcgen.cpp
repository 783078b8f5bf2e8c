/*
 * Differential of the form, field, view and shared definition-object call
 * records against rpcgen and libtirpc: records filled at random by the
 * member-table filler must be read by libtirpc and written back to the same
 * bytes, and the kit must read libtirpc's bytes back to the same record.
 */
#include <gtest/gtest.h>

#include "call_records.h"
#include "rpcgen_compare.h"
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

TEST(DefObjRpcgen, PeerReadsAndWritesTheSameBytes) {
  TestSession session(65, 65, 14);
  EXPECT_EQ(CompareWithPeer(Families(), defobjpeer::Names(), defobjpeer::Reencode, 3), 3 * 13);
}

}  // namespace
