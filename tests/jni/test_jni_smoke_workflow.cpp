/*
 * Smoke test of the i386 bridge: one row of each workflow family both
 * ways (an assignment, a filter action, an active-link action), and an
 * import text read back.
 */
#include <cstdlib>

#include "natives/import_text.h"
#include "variant_layouts_workflow.h"
#include "variant_cases.h"

namespace {

using namespace qzjni;
using qzjni_test::Dup;
using qzjni_test::New;
using qzjni_test::VariantTest;

class SmokeWorkflow : public VariantTest {};

TEST_F(SmokeWorkflow, OneRowOfEachFamilyConvertsBothWays) {
  QZAssignStruct assign{};
  assign.assignType = QZ_ASSIGN_TYPE_FIELD;
  // On the heap because FreeQZAssignStruct releases it below, while assign itself is a local.
  assign.u.field = New<QZAssignFieldStruct>();
  std::strcpy(assign.u.field->schema, "form");
  assign.u.field->tag = QZ_FVA_FIELD;
  // The largest unsigned 32-bit id reads as -1 in the expected text: the layout carries the same
  // bits as a signed integer.
  assign.u.field->u.fieldId = 4294967295u;
  RoundTrip(assign, "{2,{\"\",\"form\",{0,null},1,-1,0,0}}", FreeQZAssignStruct);
  FreeQZAssignStruct(&assign, QZ_FALSE);

  QZFilterActionStruct filter{};
  filter.action = QZ_FILTER_ACTION_SERVICE;
  // The name is copied into the struct's own array and nothing here is allocated, so this row
  // needs no free call after the round trip.
  std::strcpy(filter.u.serviceAction.serviceSchema, "Grüße");
  RoundTrip(filter, "{12,{\"\",\"Grüße\",0,{},{},\"\",\"\"}}", FreeQZFilterActionStruct);

  QZActiveLinkActionStruct link{};
  link.action = QZ_ACTIVE_LINK_ACTION_AUTOMATION;
  // Dup gives the struct a string of its own, which the free call below can release. The pointers
  // left null show as null, and isVisible 1 shows as true.
  link.u.automation.clsId = Dup("{clsid}");
  link.u.automation.isVisible = 1;
  RoundTrip(link, "{9,{null,\"{clsid}\",null,true,{}}}", FreeQZActiveLinkActionStruct);
  FreeQZActiveLinkActionStruct(&link, QZ_FALSE);

  char *encoded = nullptr;
  // An assertion, so that a failure stops the test before encoded is read. Both calls get the same
  // 4093, and the caller frees both results.
  ASSERT_EQ(EncryptStringForImport(4093, 1, "import me", &encoded), 0);
  char *clear = nullptr;
  EXPECT_EQ(DecryptStringForImport(4093, encoded, &clear), 0);
  EXPECT_STREQ(clear, "import me");
  std::free(clear);
  std::free(encoded);
}

}  // namespace
