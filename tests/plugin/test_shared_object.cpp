/*
 * The built libqziapi_lx64 loaded as a host loads it: dlopen, the fake
 * table, an entry created and read. The library carries its own copy of
 * the shared code; only its exports are reached.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>


#include "plugin/fake_host.h"
#include "qziapi.h"

namespace {

// A missing export gives a null function pointer here, not an error, so the callers' results are
// tested together before the first call.
template <typename F>
F Find(void *library, const char *name) {
  return reinterpret_cast<F>(dlsym(library, name));
}

TEST(PluginSharedObject, LoadsInitialisesAndServesEntryCalls) {
  void *library = dlopen(QZI_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  auto init = Find<decltype(&QZIInitialization)>(library, "QZIInitialization");
  auto create = Find<decltype(&QZICreateEntry)>(library, "QZICreateEntry");
  auto get = Find<decltype(&QZIGetEntry)>(library, "QZIGetEntry");
  auto freeValues = Find<decltype(&FreeQZFieldValueList)>(library, "FreeQZFieldValueList");
  auto freeStatus = Find<decltype(&FreeQZStatusList)>(library, "FreeQZStatusList");
  ASSERT_TRUE(init && create && get && freeValues && freeStatus);
  // CopyTable is internal to the library, so a lookup that found it would mean that more than the
  // intended exports are visible.
  EXPECT_EQ(dlsym(library, "CopyTable"), nullptr);

  fakehost::Host &host = fakehost::Reset(14);
  QZStatusList status = {};
  ASSERT_EQ(init(host.table, &status), 0);

  QZIControlStruct control = {};
  char text[] = "From the plug-in";
  QZFieldValueStruct field = {};
  field.fieldId = 8;
  field.value.dataType = QZ_DATA_TYPE_CHAR;
  field.value.u.charVal = text;
  QZFieldValueList fields = {1, &field};
  QZEntryIdType id = "";
  EXPECT_EQ(create(&control, "Demo", &fields, id, &status), 0);
  // The create writes the new id into the caller's array, and the same array then names the entry
  // to read.
  EXPECT_STREQ(id, "000000000000042");

  QZEntryIdList ids = {1, &id};
  QZFieldValueList values = {};
  EXPECT_EQ(get(&control, "Demo", &ids, nullptr, &values, &status), 0);
  EXPECT_EQ(values.numItems, 2u);
  // The lists are released through the library's own exports, and before dlclose, since these
  // function pointers lead nowhere once the library is unmapped.
  freeValues(&values, QZ_FALSE);
  freeStatus(&status, QZ_FALSE);
  // One create and one get, so two calls recorded by the host.
  EXPECT_EQ(host.seen.size(), 2u);
  for (const std::string &entry : host.log) EXPECT_EQ(entry.find("unexpected"), std::string::npos) << entry;
  dlclose(library);
}

}  // namespace
