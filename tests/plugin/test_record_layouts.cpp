// Every wire record of the kit against the structure rpcgen makes of the
// peers' .x texts (written from the record tables, not from the kit's
// headers): a host built that way hands the library its records as they
// are, so a record must hold exactly its wire members. Records where rpcgen
// wraps a counted member (list, text, bytes) in a structure of its own are
// laid out flat in the kit; those may only be smaller by that padding.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "layout_row.h"

extern "C" const LayoutRow kit_layout[];
extern "C" const LayoutRow *const rg_layouts[];

namespace {

TEST(RecordLayouts, EveryWireRecordHasTheSizeOfItsMemberTable) {
  std::map<std::string, const LayoutRow *> kit;
  for (const LayoutRow *k = kit_layout; k->name != nullptr; ++k) kit[k->name] = k;
  int exact = 0;
  int wrapped = 0;
  for (const LayoutRow *const *table = rg_layouts; *table != nullptr; ++table) {
    for (const LayoutRow *r = *table; r->name != nullptr; ++r) {
      const LayoutRow *k = kit.at(r->name);
      if (k->size == 0) continue;  // a record of the peers only
      SCOPED_TRACE(r->name);
      EXPECT_EQ(k->align, r->align);
      if (r->wrapped) {
        EXPECT_LE(k->size, r->size);
        ++wrapped;
      } else {
        EXPECT_EQ(k->size, r->size);
        ++exact;
      }
    }
  }
  // The tables are generated: make sure they hold what they should.
  EXPECT_GT(exact, 250);
  EXPECT_GT(wrapped, 100);
  for (const char *name : {"ValueStruct", "FieldValueStruct", "PropStruct", "ServerInfoStruct",
                           "StatisticsResultStruct", "QualifierStruct8", "FieldValueOrArithStruct8",
                           "FieldLimitStruct12", "EsControlStruct4", "AttachStruct8"}) {
    ASSERT_TRUE(kit.count(name)) << name;
    EXPECT_NE(kit.at(name)->size, 0u) << name;
  }
}

}  // namespace
