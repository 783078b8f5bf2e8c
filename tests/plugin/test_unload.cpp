/*
 * Unloading the built libqziapi_lx64 and loading it again, in a program of
 * its own: a thread that has made a call keeps the library loaded while it
 * lives, so no test before these may call from a thread that stays (the
 * main thread included).
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "plugin/fake_host.h"
#include "qziapi.h"

namespace {

template <typename F>
F Find(void *library, const char *name) {
  return reinterpret_cast<F>(dlsym(library, name));
}

/* Whether the library is still mapped in the process. */
bool Mapped() {
  void *library = dlopen(QZI_LIBRARY_PATH, RTLD_NOW | RTLD_NOLOAD);
  if (library == nullptr) return false;
  dlclose(library);
  return true;
}

/* One load of the library: its table accepted, `calls` QZIGetEntry calls
 * on a host thread that ends before the unload. The sanitizer build fails
 * on any block an unload leaves behind. */
void LoadCallAndUnload(fakehost::Host &host, int calls) {
  void *library = dlopen(QZI_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  auto init = Find<decltype(&QZIInitialization)>(library, "QZIInitialization");
  auto get = Find<decltype(&QZIGetEntry)>(library, "QZIGetEntry");
  auto freeValues = Find<decltype(&FreeQZFieldValueList)>(library, "FreeQZFieldValueList");
  auto freeStatus = Find<decltype(&FreeQZStatusList)>(library, "FreeQZStatusList");
  ASSERT_TRUE(init && get && freeValues && freeStatus);
  std::thread([&] {
    QZStatusList status = {};
    EXPECT_EQ(init(host.table, &status), 0);
    for (int i = 0; i < calls; ++i) {
      QZIControlStruct control = {};
      QZFieldValueList values = {};
      EXPECT_EQ(get(&control, "Demo", nullptr, nullptr, &values, &status), 0);
      freeValues(&values, QZ_FALSE);
      freeStatus(&status, QZ_FALSE);
    }
  }).join();
  EXPECT_EQ(dlclose(library), 0);
}

TEST(PluginSharedObject, UnloadsWithoutALeftBlockAndLoadsAfresh) {
  fakehost::Host &host = fakehost::Reset(14);
  host.record = false;
  for (int cycle = 0; cycle < 20; ++cycle) {
    for (int calls : {0, 3}) {
      LoadCallAndUnload(host, calls);
      EXPECT_FALSE(Mapped()) << "cycle " << cycle << ", " << calls << " calls";
    }
  }
  // A fresh load knows no table: the first call says so.
  void *library = dlopen(QZI_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr);
  auto get = Find<decltype(&QZIGetEntry)>(library, "QZIGetEntry");
  auto freeStatus = Find<decltype(&FreeQZStatusList)>(library, "FreeQZStatusList");
  std::thread([&] {
    QZStatusList status = {};
    EXPECT_EQ(get(nullptr, "Demo", nullptr, nullptr, nullptr, &status), 2);
    ASSERT_EQ(status.numItems, 1u);
    EXPECT_EQ(status.statusList[0].messageNum, 9908);
    freeStatus(&status, QZ_FALSE);
  }).join();
  dlclose(library);
}

TEST(PluginSharedObject, AnUnloadWhileAThreadThatCalledLivesKeepsTheLibrary) {
  // The README: a host thread that has made a call keeps the library
  // loaded until it ends; an unload meanwhile leaves it as it was, and a
  // load gets the same library, its table still accepted.
  fakehost::Host &host = fakehost::Reset(14);
  host.record = false;
  void *library = dlopen(QZI_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr);
  auto init = Find<decltype(&QZIInitialization)>(library, "QZIInitialization");
  auto get = Find<decltype(&QZIGetEntry)>(library, "QZIGetEntry");
  auto freeValues = Find<decltype(&FreeQZFieldValueList)>(library, "FreeQZFieldValueList");
  auto freeStatus = Find<decltype(&FreeQZStatusList)>(library, "FreeQZStatusList");
  std::mutex lock;
  std::condition_variable changed;
  bool called = false, release = false;
  std::thread caller([&] {
    QZStatusList status = {};
    EXPECT_EQ(init(host.table, &status), 0);
    QZFieldValueList values = {};
    EXPECT_EQ(get(nullptr, "Demo", nullptr, nullptr, &values, &status), 0);
    freeValues(&values, QZ_FALSE);
    freeStatus(&status, QZ_FALSE);
    std::unique_lock<std::mutex> hold(lock);
    called = true;
    changed.notify_all();
    changed.wait(hold, [&] { return release; });
  });
  {
    std::unique_lock<std::mutex> hold(lock);
    changed.wait(hold, [&] { return called; });
  }
  dlclose(library);
  EXPECT_TRUE(Mapped());
  library = dlopen(QZI_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(Find<decltype(&QZIGetEntry)>(library, "QZIGetEntry"), get);
  std::thread([&] {
    QZStatusList status = {};
    QZFieldValueList values = {};
    EXPECT_EQ(get(nullptr, "Demo", nullptr, nullptr, &values, &status), 0);
    freeValues(&values, QZ_FALSE);
    freeStatus(&status, QZ_FALSE);
  }).join();
  {
    std::lock_guard<std::mutex> hold(lock);
    release = true;
  }
  changed.notify_all();
  caller.join();
  // The thread has ended: the last unload unmaps the library.
  dlclose(library);
  EXPECT_FALSE(Mapped());
}

}  // namespace
