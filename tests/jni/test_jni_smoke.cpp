/*
 * Smoke test of the i386 bridge in Debian's i386 Java runtime under
 * qemu-user: the load resolves every peer class and a few conversions go
 * both ways. The x86-64 tests cover the rules; this shows the 32-bit build
 * behaves alike.
 */
#include "peer_table.h"
#include "variant_cases.h"

namespace {

using namespace qzjni;
using qzjni_test::Dup;
using qzjni_test::VariantTest;

class Smoke : public VariantTest {};

TEST_F(Smoke, LoadsAndConvertsBothWays) {
  size_t count = 0;
  JPeerClass *classes = PeerClasses(&count);
  ASSERT_EQ(count, 16u);
  for (size_t i = 0; i < count; ++i) {
    EXPECT_EQ(classes[i].numFields + classes[i].numMethods, classes[i].count) << classes[i].peer;
  }
  QZValueStruct value{};
  value.dataType = QZ_DATA_TYPE_ULONG;
  value.u.ulongVal = 4294967295u;
  RoundTrip(value, "{40,4294967295L}", FreeQZValueStruct);

  QZValueStruct text{};
  text.dataType = QZ_DATA_TYPE_CHAR;
  text.u.charVal = Dup("Grüße");
  RoundTrip(text, "{4,\"Grüße\"}", FreeQZValueStruct);
  FreeQZValueStruct(&text, QZ_FALSE);

  QZStatusList status;
  Read("{{2,120,\"t\",null}}", status);
  RoundTrip(status, "{{2,120,\"t\",null}}", FreeQZStatusList);
  FreeQZStatusList(&status, QZ_FALSE);

  QZQualifierStruct from;
  Read("{5,{7}}", from);
  EXPECT_EQ(ShowAndDrop(toVariant(nullptr, from)), "{5,7}");

  QZByteList bytes;
  Read("{1,1000000,b\"abc\"}", bytes);
  EXPECT_EQ(bytes.numItems, 3u);
  FreeQZByteList(&bytes, QZ_FALSE);
}

}  // namespace
