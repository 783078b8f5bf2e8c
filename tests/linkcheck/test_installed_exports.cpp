/*
 * The routines the installed client library exports outside its public
 * headers, looked up by name and version on the installed library's handle
 * (the kit this tree installs under the build tree): the index-list
 * mappings, the release and hand-over of wire text lists, and the
 * library's own strnlen. Each is the library's definition (not one the
 * lookup found through the library's dependencies) and does what its
 * callers rely on.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "qzapi.h"
#include "wire/wire_index.h"
#include "wire/wire_scalar.h"

namespace {

constexpr const char *kPrivateNode = "QZAPI_PRIVATE_0";

/* The library stays loaded to the end of the process, as a program that
 * loads it keeps it (closing it would hide what it allocated from the leak
 * check). */
class InstalledExports : public ::testing::Test {
 protected:
  void SetUp() override {
    static void *const library = dlopen(QZ_INSTALLED_CLIENT_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    handle_ = library;
    ASSERT_NE(handle_, nullptr) << dlerror();
  }

  /* The routine `name` of the private node, checked to be the installed
   * library's own. */
  template <class Fn>
  Fn Own(const char *name) {
    void *found = dlvsym(handle_, name, kPrivateNode);
    EXPECT_NE(found, nullptr) << name << ": " << dlerror();
    if (found == nullptr) return nullptr;
    Dl_info where{};
    EXPECT_NE(dladdr(found, &where), 0) << name;
    EXPECT_STREQ(where.dli_fname, QZ_INSTALLED_CLIENT_LIBRARY) << name;
    return reinterpret_cast<Fn>(found);
  }

  void *handle_ = nullptr;
};

using MapStructQZ2Qz = void (*)(const QZIndexStruct *, QzIndexStruct10 *);
using MapStructQz2QZ = void (*)(const QzIndexStruct10 *, QZIndexStruct *);
using MapListQZ2Qz = int (*)(const QZIndexList *, QzIndexList10 *, QZStatusList *);
using MapListQz2QZ = int (*)(const QzIndexList10 *, QZIndexList *, QZStatusList *);
using FreeWireTexts = void (*)(QzTextStringList *, QZBoolean);
using StealTexts = int (*)(QZTextStringList *, QzTextStringList *);
using Strnlen = size_t (*)(const char *, size_t);

/* C linkage: each is found under its plain name, in the private node. */
TEST_F(InstalledExports, EachRoutineIsTheLibrarysOwnUnderItsCName) {
  for (const char *name : {"MapIndexStructQZ2Qz", "MapIndexStructQz2QZ", "MapIndexListQZ2Qz",
                           "MapIndexListQz2QZ", "FreeQzTextStringList", "StealQzTextStringList",
                           "strnlen"}) {
    EXPECT_NE(Own<void *>(name), nullptr) << name;
  }
}

/* An API list to the wire and back: counts, ids and flags survive, the
 * index name comes back empty; the single-index forms do the same. Null
 * lists do nothing and return 0. */
TEST_F(InstalledExports, IndexListsRoundTripThroughTheWireForm) {
  auto toWire = Own<MapListQZ2Qz>("MapIndexListQZ2Qz");
  auto toApi = Own<MapListQz2QZ>("MapIndexListQz2QZ");
  auto oneToWire = Own<MapStructQZ2Qz>("MapIndexStructQZ2Qz");
  auto oneToApi = Own<MapStructQz2QZ>("MapIndexStructQz2QZ");
  ASSERT_TRUE(toWire && toApi && oneToWire && oneToApi);

  QZIndexStruct indexes[2] = {};
  indexes[0].numFields = 2;
  indexes[0].fieldIds[0] = 536870913;
  indexes[0].fieldIds[1] = 7;
  indexes[0].unique = 1;
  std::strcpy(indexes[0].indexName, "by submitter");
  indexes[1].numFields = QZ_MAX_INDEX_FIELDS;
  for (unsigned i = 0; i < QZ_MAX_INDEX_FIELDS; ++i) indexes[1].fieldIds[i] = 100 + i;
  const QZIndexList api = {2, indexes};
  QZStatusList status = {};

  QzIndexList10 wire = {};
  ASSERT_EQ(toWire(&api, &wire, &status), 0);
  ASSERT_EQ(wire.QzIndexList10_len, 2u);
  EXPECT_EQ(wire.QzIndexList10_val[0].numFields, 2u);
  EXPECT_EQ(wire.QzIndexList10_val[0].fieldIds[1], 7u);
  EXPECT_EQ(wire.QzIndexList10_val[0].unique, 1);
  EXPECT_EQ(wire.QzIndexList10_val[1].fieldIds[QZ_MAX_INDEX_FIELDS - 1], 115u);

  QZIndexList back = {};
  ASSERT_EQ(toApi(&wire, &back, &status), 0);
  ASSERT_EQ(back.numItems, 2u);
  EXPECT_EQ(back.indexList[0].fieldIds[0], 536870913u);
  EXPECT_EQ(back.indexList[0].unique, 1);
  EXPECT_STREQ(back.indexList[0].indexName, "");
  EXPECT_EQ(back.indexList[1].numFields, static_cast<QZULong32>(QZ_MAX_INDEX_FIELDS));
  EXPECT_EQ(status.numItems, 0u);

  QzIndexStruct10 one = {};
  oneToWire(&indexes[1], &one);
  QZIndexStruct again = {};
  std::strcpy(again.indexName, "stale");
  oneToApi(&one, &again);
  EXPECT_EQ(again.fieldIds[5], 105u);
  EXPECT_STREQ(again.indexName, "");

  EXPECT_EQ(toWire(nullptr, &wire, &status), 0);
  EXPECT_EQ(toApi(nullptr, &back, &status), 0);
  EXPECT_EQ(back.numItems, 2u) << "a null input leaves the output alone";
  std::free(wire.QzIndexList10_val);
  std::free(back.indexList);
}

/* A reply's counted texts (no closing zero, as decoded) handed to an API
 * list, and a wire list released by the library: whole, or emptied in
 * place. The leak check sees any text left behind. */
TEST_F(InstalledExports, WireTextListsAreHandedOverAndReleased) {
  auto steal = Own<StealTexts>("StealQzTextStringList");
  auto release = Own<FreeWireTexts>("FreeQzTextStringList");
  auto releaseApi = reinterpret_cast<void (*)(QZTextStringList *, QZBoolean)>(
      dlvsym(handle_, "FreeQZTextStringList", "QZAPI_0"));
  ASSERT_TRUE(steal && release && releaseApi);
  auto counted = [](const char *text) {
    const auto n = static_cast<uint32_t>(std::strlen(text));
    auto *bytes = static_cast<char *>(std::malloc(n == 0 ? 1 : n));
    std::memcpy(bytes, text, n);
    return QzTextString{n, bytes};
  };
  auto wireList = [&](std::initializer_list<const char *> texts) {
    auto *items = static_cast<QzTextString *>(std::calloc(texts.size(), sizeof(QzTextString)));
    uint32_t n = 0;
    for (const char *t : texts) items[n++] = counted(t);
    return QzTextStringList{n, items};
  };

  QzTextStringList wire = wireList({"png", "", "image/jpeg"});
  QZTextStringList api = {};
  ASSERT_EQ(steal(&api, &wire), 0);
  EXPECT_EQ(wire.QzTextStringList_len, 0u);
  ASSERT_EQ(api.numItems, 3u);
  EXPECT_STREQ(api.textStringList[0], "png");
  EXPECT_STREQ(api.textStringList[1], "");
  EXPECT_STREQ(api.textStringList[2], "image/jpeg");
  releaseApi(&api, 0);

  QzTextStringList kept = wireList({"a", "bc"});
  release(&kept, 0);
  EXPECT_EQ(kept.QzTextStringList_len, 0u);
  EXPECT_EQ(kept.QzTextStringList_val, nullptr);

  auto *whole = static_cast<QzTextStringList *>(std::malloc(sizeof(QzTextStringList)));
  *whole = wireList({"x"});
  release(whole, 1);
  release(nullptr, 1);
}

/* The library's strnlen is a version of the private node that is not the
 * default: a lookup by version finds it, a lookup by name alone (as a
 * program's link binds a call) finds the C library's. */
TEST_F(InstalledExports, OwnStrnlenIsFoundOnlyByItsVersion) {
  void *own = dlvsym(handle_, "strnlen", kPrivateNode);
  ASSERT_NE(own, nullptr) << dlerror();
  void *plain = dlsym(handle_, "strnlen");
  ASSERT_NE(plain, nullptr) << dlerror();
  EXPECT_NE(plain, own);
  Dl_info where{};
  ASSERT_NE(dladdr(plain, &where), 0);
  EXPECT_EQ(strstr(where.dli_fname, "libqzapi_lx64"), nullptr) << where.dli_fname;
}

TEST_F(InstalledExports, OwnStrnlenMeasuresAsTheCLibrary) {
  auto own = Own<Strnlen>("strnlen");
  ASSERT_NE(own, nullptr);
  /* A text with a byte past its NUL: nothing is read beyond the limit or
   * the terminator. */
  static const char kText[] = "abcdef\0gh";
  struct Case {
    const char *text;
    size_t limit;
    size_t length;
  } const cases[] = {
      {kText, 0, 0},
      {kText, 1, 1},
      {kText, 5, 5},
      {kText, 6, 6},
      {kText, 7, 6},
      {kText, SIZE_MAX, 6},
      {"", 0, 0},
      {"", 10, 0},
      {"\xe4\xb8\xad", 2, 2},
      {kText + 7, 1, 1},
      {kText + 7, SIZE_MAX, 2},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(own(c.text, c.limit), c.length) << '"' << c.text << "\" limit " << c.limit;
    EXPECT_EQ(own(c.text, c.limit), strnlen(c.text, c.limit)) << '"' << c.text << "\" limit " << c.limit;
  }
  /* The limit holds where there is no terminator at all. */
  const char unterminated[4] = {'w', 'x', 'y', 'z'};
  EXPECT_EQ(own(unterminated, sizeof unterminated), sizeof unterminated);
}

}  // namespace
