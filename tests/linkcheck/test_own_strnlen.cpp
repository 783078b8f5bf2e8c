/*
 * The client library's own strnlen: looked up by name and version on the
 * library's handle, it is the library's definition (not the C library's,
 * which the lookup would find through the library's dependencies were the
 * library not to define one) and measures as the C library's does.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace {

using Strnlen = size_t (*)(const char *, size_t);

/* The library stays loaded to the end of the process, as a program that
 * loads it keeps it (closing it would hide what it allocated from the leak
 * check). */
class OwnStrnlen : public ::testing::Test {
 protected:
  void SetUp() override {
    static void *const library = dlopen(QZ_CLIENT_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    handle_ = library;
    ASSERT_NE(handle_, nullptr) << dlerror();
  }
  void *handle_ = nullptr;
};

TEST_F(OwnStrnlen, IsTheLibrarysOwnInItsPrivateNode) {
  void *own = dlvsym(handle_, "strnlen", "QZAPI_PRIVATE_0");
  ASSERT_NE(own, nullptr) << dlerror();
  Dl_info where{};
  ASSERT_NE(dladdr(own, &where), 0);
  EXPECT_NE(strstr(where.dli_fname, "libqzapi_lx64"), nullptr) << where.dli_fname;
  /* The unversioned lookup on the handle finds the same definition. */
  EXPECT_EQ(dlsym(handle_, "strnlen"), own);
}

TEST_F(OwnStrnlen, MeasuresAsTheCLibrary) {
  auto own = reinterpret_cast<Strnlen>(dlvsym(handle_, "strnlen", "QZAPI_PRIVATE_0"));
  ASSERT_NE(own, nullptr) << dlerror();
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
