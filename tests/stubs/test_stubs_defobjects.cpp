/*
 * Stub rows of the form, field, view and container-delete procedures: each
 * exists at program versions 11 to 14 with the records of its layout (the
 * version-11 records behind the older control record, the version-14
 * records only where the limit or audit record grew) and at no older
 * version.
 */
#include <gtest/gtest.h>

#include "stubs/stubs.h"
#include "wire/wire_call_defs11.h"
#include "wire/wire_records.h"
#include "wire/wire_test_util.h"

using wiretest::P;

namespace {

TEST(StubTableDefObjects, RowsOfVersions11To14) {
  struct Case {
    uint32_t proc;
    XdrProc request12, request14, reply12, reply14, request11, reply11;
  } cases[] = {
      {7, P(xdr_QzNameMask12In), P(xdr_QzNameMask12In), P(xdr_QzGetSchema12Out), P(xdr_QzGetSchema14Out), P(xdr_QzNameMask11In), P(xdr_QzGetSchema11Out)},
      {8, P(xdr_QzSetSchema12In), P(xdr_QzSetSchema14In), P(xdr_QzStatusOnly12Out), P(xdr_QzStatusOnly12Out), P(xdr_QzSetSchema11In), P(xdr_QzStatusOnly11Out)},
      {9, P(xdr_QzCreateSchema12In), P(xdr_QzCreateSchema14In), P(xdr_QzStatusOnly12Out), P(xdr_QzStatusOnly12Out), P(xdr_QzCreateSchema11In), P(xdr_QzStatusOnly11Out)},
      {10, P(xdr_QzDeleteObject12In), P(xdr_QzDeleteObject12In), P(xdr_QzStatusOnly12Out), P(xdr_QzStatusOnly12Out), P(xdr_QzDeleteObject11In), P(xdr_QzStatusOnly11Out)},
      {11, P(xdr_QzGetListSchema12In), P(xdr_QzGetListSchema12In), P(xdr_QzGetListOfNames12Out),
       P(xdr_QzGetListOfNames12Out), P(xdr_QzGetListSchema11In), P(xdr_QzGetListOfNames11Out)},
      {12, P(xdr_QzGetField12In), P(xdr_QzGetField12In), P(xdr_QzGetField12Out), P(xdr_QzGetField14Out), P(xdr_QzGetField11In), P(xdr_QzGetField11Out)},
      {13, P(xdr_QzSetField12In), P(xdr_QzSetField14In), P(xdr_QzStatusOnly12Out), P(xdr_QzStatusOnly12Out), P(xdr_QzSetField11In), P(xdr_QzStatusOnly11Out)},
      {14, P(xdr_QzCreateField12In), P(xdr_QzCreateField14In), P(xdr_QzCreateField12Out), P(xdr_QzCreateField12Out), P(xdr_QzCreateField11In), P(xdr_QzCreateField11Out)},
      {15, P(xdr_QzGetListField12In), P(xdr_QzGetListField12In), P(xdr_QzGetListField12Out),
       P(xdr_QzGetListField12Out), P(xdr_QzGetListField11In), P(xdr_QzGetListField11Out)},
      {43, P(xdr_QzDeleteField12In), P(xdr_QzDeleteField12In), P(xdr_QzStatusOnly12Out), P(xdr_QzStatusOnly12Out), P(xdr_QzDeleteField11In), P(xdr_QzStatusOnly11Out)},
      {60, P(xdr_QzGetListFieldName12In), P(xdr_QzGetListFieldName12In), P(xdr_QzGetListFieldName12Out),
       P(xdr_QzGetListFieldName12Out), P(xdr_QzGetListFieldName11In), P(xdr_QzGetListFieldName11Out)},
      {62, P(xdr_QzGetVUI12In), P(xdr_QzGetVUI12In), P(xdr_QzGetVUI12Out), P(xdr_QzGetVUI12Out), P(xdr_QzGetVUI11In), P(xdr_QzGetVUI11Out)},
      {63, P(xdr_QzSetVUI12In), P(xdr_QzSetVUI12In), P(xdr_QzStatusOnly12Out), P(xdr_QzStatusOnly12Out), P(xdr_QzSetVUI11In), P(xdr_QzStatusOnly11Out)},
      {64, P(xdr_QzCreateVUI12In), P(xdr_QzCreateVUI12In), P(xdr_QzCreateVUI12Out), P(xdr_QzCreateVUI12Out), P(xdr_QzCreateVUI11In), P(xdr_QzCreateVUI11Out)},
      {65, P(xdr_QzDeleteVUI12In), P(xdr_QzDeleteVUI12In), P(xdr_QzStatusOnly12Out), P(xdr_QzStatusOnly12Out), P(xdr_QzDeleteVUI11In), P(xdr_QzStatusOnly11Out)},
      {66, P(xdr_QzGetListByName12In), P(xdr_QzGetListByName12In), P(xdr_QzGetListId12Out),
       P(xdr_QzGetListId12Out), P(xdr_QzGetListByName11In), P(xdr_QzGetListId11Out)},
      {77, P(xdr_QzDeleteObject12In), P(xdr_QzDeleteObject12In), P(xdr_QzStatusOnly12Out), P(xdr_QzStatusOnly12Out), P(xdr_QzDeleteObject11In), P(xdr_QzStatusOnly11Out)},
      {79, P(xdr_QzGetMultipleFields12In), P(xdr_QzGetMultipleFields12In), P(xdr_QzGetMultipleFields12Out),
       P(xdr_QzGetMultipleFields14Out), P(xdr_QzGetMultipleFields11In), P(xdr_QzGetMultipleFields11Out)},
      {86, P(xdr_QzGetMultipleSchemas12In), P(xdr_QzGetMultipleSchemas12In), P(xdr_QzGetMultipleSchemas12Out),
       P(xdr_QzGetMultipleSchemas14Out), P(xdr_QzGetMultipleSchemas11In), P(xdr_QzGetMultipleSchemas11Out)},
      {88, P(xdr_QzGetMultipleVUIs12In), P(xdr_QzGetMultipleVUIs12In), P(xdr_QzGetMultipleVUIs12Out),
       P(xdr_QzGetMultipleVUIs12Out), P(xdr_QzGetMultipleVUIs11In), P(xdr_QzGetMultipleVUIs11Out)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.proc);
    EXPECT_EQ(qz::stubs::StubFor(c.proc, 10), nullptr);
    for (uint32_t v = 11; v <= 14; ++v) {
      QzStubFn stub = qz::stubs::StubFor(c.proc, v);
      ASSERT_NE(stub, nullptr) << v;
      const QzStubInfo *e = qz::stubs::FindStub(stub);
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->request, v == 11 ? c.request11 : v == 14 ? c.request14 : c.request12) << v;
      EXPECT_EQ(e->reply, v == 11 ? c.reply11 : v == 14 ? c.reply14 : c.reply12) << v;
      EXPECT_FALSE(e->noHeader);
      EXPECT_FALSE(e->direct);
    }
  }
}

}  // namespace
