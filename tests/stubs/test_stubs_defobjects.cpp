/*
 * Stub rows of the form, field, view and container-delete procedures: each
 * exists at program versions 10 to 14 with the records of its layout (the
 * version-11 records behind the older control record at version 10 and
 * behind the version-11 one at 11, the version-14 records only where the
 * limit or audit record grew).
 */
#include <gtest/gtest.h>

#include "stubs/stubs.h"
#include "wire/wire_call_defs10.h"
#include "wire/wire_call_defs11.h"
#include "wire/wire_records.h"
#include "wire/wire_test_util.h"

using wiretest::P;

namespace {

// Compares the codec functions stored in each row with the expected ones. No call is made, so
// neither a session nor a client is needed.
TEST(StubTableDefObjects, RowsOfVersions10To14) {
  struct Case {
    // Procedures 10 and 77 expect the same records in every column, so the number is all that
    // separates their rows here.
    uint32_t proc;
    // The rows below are filled by position and all columns have the same type, so the compiler
    // would not notice two swapped entries. The order is requests and replies for 12 and 14, then
    // the pair for 11, then the pair for 10. Where the 12 and 14 entries are equal, version 14
    // added no layout of its own. Where they differ, it is in one direction only: the request for
    // the set and create procedures 8, 9, 13 and 14, the reply for the get procedures 7, 12, 79
    // and 86.
    XdrProc request12, request14, reply12, reply14, request11, reply11, request10, reply10;
  } cases[] = {
      {7, P(xdr_QzNameMask12In), P(xdr_QzNameMask12In), P(xdr_QzGetSchema12Out), P(xdr_QzGetSchema14Out), P(xdr_QzNameMask11In), P(xdr_QzGetSchema11Out), P(xdr_QzNameMask8In), P(xdr_QzGetSchema10Out)},
      {8, P(xdr_QzSetSchema12In), P(xdr_QzSetSchema14In), P(xdr_QzStatusOnly12Out), P(xdr_QzStatusOnly12Out), P(xdr_QzSetSchema11In), P(xdr_QzStatusOnly11Out), P(xdr_QzSetSchema10In), P(xdr_QzStatusOnly6Out)},
      {9, P(xdr_QzCreateSchema12In), P(xdr_QzCreateSchema14In), P(xdr_QzStatusOnly12Out), P(xdr_QzStatusOnly12Out), P(xdr_QzCreateSchema11In), P(xdr_QzStatusOnly11Out), P(xdr_QzCreateSchema10In), P(xdr_QzStatusOnly6Out)},
      {10, P(xdr_QzDeleteObject12In), P(xdr_QzDeleteObject12In), P(xdr_QzStatusOnly12Out), P(xdr_QzStatusOnly12Out), P(xdr_QzDeleteObject11In), P(xdr_QzStatusOnly11Out), P(xdr_QzDeleteObjectIn), P(xdr_QzStatusOnly6Out)},
      {11, P(xdr_QzGetListSchema12In), P(xdr_QzGetListSchema12In), P(xdr_QzGetListOfNames12Out),
       P(xdr_QzGetListOfNames12Out), P(xdr_QzGetListSchema11In), P(xdr_QzGetListOfNames11Out), P(xdr_QzGetListSchema10In), P(xdr_QzGetListOfNames8Out)},
      {12, P(xdr_QzGetField12In), P(xdr_QzGetField12In), P(xdr_QzGetField12Out), P(xdr_QzGetField14Out), P(xdr_QzGetField11In), P(xdr_QzGetField11Out), P(xdr_QzGetField8In), P(xdr_QzGetField10Out)},
      {13, P(xdr_QzSetField12In), P(xdr_QzSetField14In), P(xdr_QzStatusOnly12Out), P(xdr_QzStatusOnly12Out), P(xdr_QzSetField11In), P(xdr_QzStatusOnly11Out), P(xdr_QzSetField10In), P(xdr_QzStatusOnly6Out)},
      {14, P(xdr_QzCreateField12In), P(xdr_QzCreateField14In), P(xdr_QzCreateField12Out), P(xdr_QzCreateField12Out), P(xdr_QzCreateField11In), P(xdr_QzCreateField11Out), P(xdr_QzCreateField10In), P(xdr_QzCreateField6Out)},
      {15, P(xdr_QzGetListField12In), P(xdr_QzGetListField12In), P(xdr_QzGetListField12Out),
       P(xdr_QzGetListField12Out), P(xdr_QzGetListField11In), P(xdr_QzGetListField11Out), P(xdr_QzGetListField8In), P(xdr_QzGetListField6Out)},
      {43, P(xdr_QzDeleteField12In), P(xdr_QzDeleteField12In), P(xdr_QzStatusOnly12Out), P(xdr_QzStatusOnly12Out), P(xdr_QzDeleteField11In), P(xdr_QzStatusOnly11Out), P(xdr_QzDeleteField8In), P(xdr_QzStatusOnly6Out)},
      {60, P(xdr_QzGetListFieldName12In), P(xdr_QzGetListFieldName12In), P(xdr_QzGetListFieldName12Out),
       P(xdr_QzGetListFieldName12Out), P(xdr_QzGetListFieldName11In), P(xdr_QzGetListFieldName11Out), P(xdr_QzGetListFieldName8In), P(xdr_QzGetListFieldName8Out)},
      {62, P(xdr_QzGetVUI12In), P(xdr_QzGetVUI12In), P(xdr_QzGetVUI12Out), P(xdr_QzGetVUI12Out), P(xdr_QzGetVUI11In), P(xdr_QzGetVUI11Out), P(xdr_QzGetVUI8In), P(xdr_QzGetVUI8Out)},
      {63, P(xdr_QzSetVUI12In), P(xdr_QzSetVUI12In), P(xdr_QzStatusOnly12Out), P(xdr_QzStatusOnly12Out), P(xdr_QzSetVUI11In), P(xdr_QzStatusOnly11Out), P(xdr_QzSetVUI8In), P(xdr_QzStatusOnly6Out)},
      {64, P(xdr_QzCreateVUI12In), P(xdr_QzCreateVUI12In), P(xdr_QzCreateVUI12Out), P(xdr_QzCreateVUI12Out), P(xdr_QzCreateVUI11In), P(xdr_QzCreateVUI11Out), P(xdr_QzCreateVUI8In), P(xdr_QzCreateVUI6Out)},
      {65, P(xdr_QzDeleteVUI12In), P(xdr_QzDeleteVUI12In), P(xdr_QzStatusOnly12Out), P(xdr_QzStatusOnly12Out), P(xdr_QzDeleteVUI11In), P(xdr_QzStatusOnly11Out), P(xdr_QzDeleteVUI8In), P(xdr_QzStatusOnly6Out)},
      {66, P(xdr_QzGetListByName12In), P(xdr_QzGetListByName12In), P(xdr_QzGetListId12Out),
       P(xdr_QzGetListId12Out), P(xdr_QzGetListByName11In), P(xdr_QzGetListId11Out), P(xdr_QzGetListByName8In), P(xdr_QzGetListId6Out)},
      {77, P(xdr_QzDeleteObject12In), P(xdr_QzDeleteObject12In), P(xdr_QzStatusOnly12Out), P(xdr_QzStatusOnly12Out), P(xdr_QzDeleteObject11In), P(xdr_QzStatusOnly11Out), P(xdr_QzDeleteObjectIn), P(xdr_QzStatusOnly6Out)},
      {79, P(xdr_QzGetMultipleFields12In), P(xdr_QzGetMultipleFields12In), P(xdr_QzGetMultipleFields12Out),
       P(xdr_QzGetMultipleFields14Out), P(xdr_QzGetMultipleFields11In), P(xdr_QzGetMultipleFields11Out), P(xdr_QzGetMultipleFields8In), P(xdr_QzGetMultipleFields10Out)},
      {86, P(xdr_QzGetMultipleSchemas12In), P(xdr_QzGetMultipleSchemas12In), P(xdr_QzGetMultipleSchemas12Out),
       P(xdr_QzGetMultipleSchemas14Out), P(xdr_QzGetMultipleSchemas11In), P(xdr_QzGetMultipleSchemas11Out), P(xdr_QzGetMultipleSchemasIn), P(xdr_QzGetMultipleSchemas10Out)},
      {88, P(xdr_QzGetMultipleVUIs12In), P(xdr_QzGetMultipleVUIs12In), P(xdr_QzGetMultipleVUIs12Out),
       P(xdr_QzGetMultipleVUIs12Out), P(xdr_QzGetMultipleVUIs11In), P(xdr_QzGetMultipleVUIs11Out), P(xdr_QzGetMultipleVUIsIn), P(xdr_QzGetMultipleVUIsOut)},
  };
  for (const Case &c : cases) {
    // Adds the procedure number to each failure message, since the checks below print only the
    // version.
    SCOPED_TRACE(c.proc);
    // Five versions share four columns: 13 has none of its own and is expected to use the records
    // of 12.
    for (uint32_t v = 10; v <= 14; ++v) {
      QzStubFn stub = qz::stubs::StubFor(c.proc, v);
      // A missing stub ends the whole test and not just this row, so the procedures after it go
      // unchecked until it is there.
      ASSERT_NE(stub, nullptr) << v;
      // Goes from number and version to the function and from there back to its row, so both
      // lookups have to agree before any record is compared.
      const QzStubInfo *e = qz::stubs::FindStub(stub);
      ASSERT_NE(e, nullptr);
      // For procedure 8 this expects xdr_QzSetSchema10In at version 10, the 11 record at 11, the
      // 12 record at both 12 and 13, and xdr_QzSetSchema14In at 14. A new layout at version 13
      // would need a column and a branch of its own, here and in the reply check.
      EXPECT_EQ(e->request, v == 10 ? c.request10 : v == 11 ? c.request11 : v == 14 ? c.request14 : c.request12) << v;
      EXPECT_EQ(e->reply, v == 10 ? c.reply10 : v == 11 ? c.reply11 : v == 14 ? c.reply14 : c.reply12) << v;
      // These procedures take the ordinary route: the reply is not a bare status list as for the
      // user and group stubs, and the call remains subject to the envelope and the size limit.
      EXPECT_FALSE(e->noHeader);
      EXPECT_FALSE(e->direct);
    }
  }
}

}  // namespace
