/*
 * The shared library as the client library sees it: all 53 names of the
 * bridge's table found by dlsym, initialisation twice, and a refused input
 * answered with a status entry.
 */
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "qzapi_status.h"
#include "session/xml_bridge.h"

namespace {

const char *LibraryPath() {
  const char *path = std::getenv("QZXML_LIBRARY");
  return path != nullptr ? path : qz::session::XMLLibraryFileName();
}

TEST(XmlLibrary, EveryNameTheClientLooksUpResolves) {
  void *library = dlopen(LibraryPath(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  const char *names[] = {
#define QZ_XML_NAME(name) #name,
      QZ_XML_LIBRARY_FUNCTIONS(QZ_XML_NAME)
#undef QZ_XML_NAME
  };
  ASSERT_EQ(sizeof(names) / sizeof(names[0]), 53u);
  for (const char *name : names) EXPECT_NE(dlsym(library, name), nullptr) << name;
  // Nothing of the shared client code leaks out of the library.
  EXPECT_EQ(dlsym(library, "FreeQZStatusList"), nullptr);
  EXPECT_EQ(dlsym(library, "QZAddErrorMessage"), nullptr);

  auto init = reinterpret_cast<int (*)(QZStatusList *)>(dlsym(library, "InitXMLParser"));
  QZStatusList status = {0, nullptr};
  EXPECT_EQ(init(&status), 0);
  EXPECT_EQ(init(&status), 0);
  EXPECT_EQ(status.numItems, 0u);
  // An entry reader refuses an input kind it does not know.
  struct InputDoc {  // QZXMLInputDoc (its header is not included with the bridge's)
    QZULong32 docType;
    char *text;
  };
  using Pull = int (*)(InputDoc *, uintptr_t, uintptr_t, uintptr_t, uintptr_t,
                       QZStatusList *);
  auto pull = reinterpret_cast<Pull>(dlsym(library, "PullCreateEntryFromXML"));
  InputDoc input = {4, nullptr};
  char form[256] = "", entryId[16] = "";
  QZULong32 version = 0;
  EXPECT_EQ(pull(&input, reinterpret_cast<uintptr_t>(form), 0, reinterpret_cast<uintptr_t>(entryId),
                 reinterpret_cast<uintptr_t>(&version), &status),
            2);
  ASSERT_EQ(status.numItems, 1u);
  EXPECT_EQ(status.statusList[0].messageNum, 8952);
  EXPECT_EQ(std::string(status.statusList[0].appendedText), "4");
  // The library's own copy of the status routines filled the list; the
  // caller releases it with its own.
  FreeQZStatusList(&status, 0);
  // Kept loaded, as the client library keeps it.
}

}  // namespace
