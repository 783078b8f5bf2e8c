/*
 * Smoke test of the i386 bridge in Debian's i386 Java runtime under
 * qemu-user: the load resolves every peer class, a few conversions go both
 * ways and one call goes through Proxy.eval to its wrapper and the client
 * library (the session natives are in test_jni_smoke_session.cpp). The
 * x86-64 tests cover the rules; this shows the 32-bit build
 * behaves alike.
 */
#include "peer_table.h"
/* Before the round trips of variant_cases.h, which name these overloads. */
#include "variant_layouts_admin.h"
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

/* One row of each family of definition, administration and document
 * layouts, both ways. */
TEST_F(Smoke, DefinitionAndDocumentLayoutsConvertBothWays) {
  QZPermissionList permissions;
  Read("{{3,2}}", permissions);
  RoundTrip(permissions, "{{3,2}}", FreeQZPermissionList);
  FreeQZPermissionList(&permissions, QZ_FALSE);

  QZArchiveInfoStruct archive;
  const std::string toDirectory = "{1,8,\"/var/archive\",{1,2,3,-1},{0,null},\"F\"}";
  Read(toDirectory, archive);
  RoundTrip(archive, toDirectory, FreeQZArchiveInfoStruct);
  FreeQZArchiveInfoStruct(&archive, QZ_FALSE);

  QZCharMenuStruct menu;
  const std::string list = "{1,{{\"A\",1,\"a\"},{\"B\",2,{0,null}}}}";
  Read(list, menu);
  RoundTrip(menu, list, FreeQZCharMenuStruct);
  FreeQZCharMenuStruct(&menu, QZ_FALSE);

  QZSupportFileInfoStruct file;
  const std::string bytes = std::string("{1,2,3,b\"a\0b\",3}", 16);
  Read(bytes, file);
  ASSERT_EQ(file.bufSize, 3u);
  RoundTrip(file, bytes, FreeQZSupportFileInfoStruct);
  FreeQZSupportFileInfoStruct(&file, QZ_FALSE);

  QZBulkEntryReturnList results;
  const std::string bulk = "{{1,{\"000000000000001\",{}}},{3,{{2,302,\"gone\",null}}}}";
  Read(bulk, results);
  RoundTrip(results, bulk, FreeQZBulkEntryReturnList);
  FreeQZBulkEntryReturnList(&results, QZ_FALSE);
}

TEST_F(Smoke, EvalReachesAWrapper) {
  jclass proxyClass = env->FindClass("com/vexo/qzsys/api/Proxy");
  jobject proxy = env->NewObject(proxyClass, env->GetMethodID(proxyClass, "<init>", "()V"));
  jmethodID eval = env->GetMethodID(proxyClass, "eval", "([Ljava/lang/Object;)Ljava/lang/Object;");
  ASSERT_NE(eval, nullptr);
  /* The message text needs no session: {0, {}, null, text}. */
  jobject result = env->CallObjectMethod(proxy, eval, Arr({Str("QZGetTextForErrorMessage"), nullptr, Int(161)}));
  ASSERT_FALSE(env->ExceptionCheck());
  ASSERT_EQ(Length(result), 4);
  EXPECT_EQ(Show(At(result, 0)) + Show(At(result, 1)) + Show(At(result, 2)), "0{}null");
  EXPECT_TRUE(IsA(At(result, 3), "java/lang/String"));
  result = env->CallObjectMethod(proxy, eval, Arr({Str("QZNoSuchCall"), nullptr}));
  ASSERT_FALSE(env->ExceptionCheck());
  EXPECT_EQ(Show(result), "{2,{{2,20000,\"ERROR: Unknown method\",\"QZNoSuchCall\"}}}");
}

}  // namespace
