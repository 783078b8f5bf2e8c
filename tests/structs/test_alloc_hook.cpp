// The failure-injection hook of the allocation wrappers and the generic list
// copy built on it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/qz_alloc.h"
#include "structs/struct_util.h"

namespace {

// The text pointer is the one thing an Item owns, so copying an item takes at most one text copy
// and releasing it frees one text.
struct Item {
  char *text;
};
int CopyItem(Item *dst, const Item *src) { return qz::CopyText(dst->text, src->text); }
void FreeItem(Item *v, unsigned char freeItself) {
  qz::FreeText(v->text);
  qz::FinishRelease(v, freeItself);
}

TEST(AllocHook, FailsExactlyTheNthAllocation) {
  qz::SetAllocFailAt(2);
  void *a = qz::Malloc(8);
  void *b = qz::Malloc(8);
  void *c = qz::Malloc(8);
  // Injection is switched off before the checks, so that nothing after this line can meet a
  // failing allocation.
  qz::SetAllocFailAt(0);
  EXPECT_NE(a, nullptr);
  EXPECT_EQ(b, nullptr);
  EXPECT_NE(c, nullptr);
  std::free(a);
  std::free(c);
}

TEST(AllocHook, ListCopyFailsCleanlyAtEveryAllocation) {
  Item src[3] = {{const_cast<char *>("a")}, {nullptr}, {const_cast<char *>("ccc")}};
  for (long n = 1;; ++n) {
    // Both outputs start as garbage. If a failed copy left them unwritten, the checks for 0 and
    // null below would see 99 and 0x1.
    unsigned count = 99;
    Item *items = reinterpret_cast<Item *>(0x1);
    qz::SetAllocFailAt(n);
    int rc = qz::CopyArray(count, items, 3u, src, CopyItem, FreeItem);
    long calls = qz::AllocCallCount();
    qz::SetAllocFailAt(0);
    if (rc == 0) {
      ASSERT_EQ(count, 3u);
      EXPECT_STREQ(items[2].text, "ccc");
      EXPECT_EQ(items[1].text, nullptr);
      qz::ReleaseArray(count, items, FreeItem);
      // If the copy makes 3 allocations, n = 1 to 3 fail and n = 4 succeeds with calls = 3.
      ASSERT_LT(calls, n);  // success only once no injected failure was hit
      break;
    }
    EXPECT_EQ(rc, qz::kCopyNoMemory);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(items, nullptr);
    ASSERT_LT(n, 100);
  }
}

}  // namespace
