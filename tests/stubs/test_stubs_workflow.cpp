/*
 * Stub rows of the character-menu, filter, escalation and active-link
 * procedures: each version passes the record of its layout (filters change
 * at 13 and 14, escalations at 14, active links at 13 and 14; menus keep
 * the version-12 records), and none of them has a stub below version 12.
 */
#include <gtest/gtest.h>

#include "stubs/stubs.h"
#include "wire/wire_records.h"
#include "wire/wire_test_util.h"

using wiretest::P;

namespace {

TEST(StubTableWorkflow, EachVersionPassesItsLayout) {
  struct Case {
    // A sample of pairs, chosen around the layout changes: procedure 21 keeps one request at 12,
    // 13 and 14 while its reply differs each time, and 48 at 13 still answers with the version-12
    // record.
    uint32_t proc, version;
    XdrProc request, reply;
  } cases[] = {
      {16, 14, P(xdr_QzGetCharMenu12In), P(xdr_QzGetCharMenu12Out)},
      {19, 13, P(xdr_QzDeleteObject12In), P(xdr_QzStatusOnly12Out)},
      {20, 12, P(xdr_QzGetListCharMenu12In), P(xdr_QzGetListOfNames12Out)},
      {87, 14, P(xdr_QzNameListAndTime12In), P(xdr_QzGetMultipleCharMenus12Out)},
      {21, 12, P(xdr_QzNameMask12In), P(xdr_QzGetFilter12Out)},
      {21, 13, P(xdr_QzNameMask12In), P(xdr_QzGetFilter13Out)},
      {21, 14, P(xdr_QzNameMask12In), P(xdr_QzGetFilter14Out)},
      {23, 13, P(xdr_QzCreateFilter13In), P(xdr_QzStatusOnly12Out)},
      {25, 14, P(xdr_QzGetListByNameAndProps12In), P(xdr_QzGetListOfNames12Out)},
      {83, 12, P(xdr_QzNameListAndTime12In), P(xdr_QzGetMultipleFilters12Out)},
      {38, 13, P(xdr_QzNameMask12In), P(xdr_QzGetActiveLink13Out)},
      {39, 12, P(xdr_QzSetActiveLink12In), P(xdr_QzStatusOnly12Out)},
      {40, 14, P(xdr_QzCreateActiveLink14In), P(xdr_QzStatusOnly12Out)},
      {82, 14, P(xdr_QzNameListAndTime12In), P(xdr_QzGetMultipleActiveLinks14Out)},
      {48, 13, P(xdr_QzNameMask12In), P(xdr_QzGetEscalation12Out)},
      {49, 14, P(xdr_QzSetEscalation14In), P(xdr_QzStatusOnly12Out)},
      {50, 13, P(xdr_QzCreateEscalation12In), P(xdr_QzStatusOnly12Out)},
      {52, 12, P(xdr_QzGetListByNameAndProps12In), P(xdr_QzGetListOfNames12Out)},
      {84, 14, P(xdr_QzNameListAndTime12In), P(xdr_QzGetMultipleEscalations14Out)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.proc << " at " << c.version);
    // A pair without a stub gives null from StubFor, and FindStub answers null for that too, so
    // the check below catches both kinds of missing row.
    const QzStubInfo *e = qz::stubs::FindStub(qz::stubs::StubFor(c.proc, c.version));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->request, c.request);
    EXPECT_EQ(e->reply, c.reply);
    EXPECT_FALSE(e->noHeader || e->direct);
  }
  // Checks only that the stubs exist, at all three versions. Procedures 17, 18 and 42 have no
  // entry in the table above, so their records are not compared here.
  for (uint32_t proc : {16u, 17u, 18u, 19u, 20u, 21u, 25u, 38u, 42u, 48u, 52u, 82u, 83u, 84u, 87u}) {
    for (uint32_t v = 12; v <= 14; ++v) EXPECT_NE(qz::stubs::StubFor(proc, v), nullptr) << proc << " " << v;
  }
}

}  // namespace
