/*
 * C-allocator wrappers with a failure-injection hook for tests (see qz_alloc.h).
 */
#include "base/qz_alloc.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace qz {
namespace {

std::atomic<long> gFailAt{0};
std::atomic<long> gCalls{0};
// Set by the first use of the hook: until then allocations are not counted,
// so a program that never uses it pays no shared counter per allocation.
std::atomic<bool> gHooked{false};

/* True when this allocation is the one the test hook asked to fail. */
bool InjectFailure() {
  if (!gHooked.load(std::memory_order_relaxed)) return false;
  long call = ++gCalls;
  long failAt = gFailAt.load(std::memory_order_relaxed);
  return failAt > 0 && call == failAt;
}

}  // namespace

void *Malloc(std::size_t size) {
  if (InjectFailure()) return nullptr;
  return std::malloc(size == 0 ? 1 : size);
}

void *Calloc(std::size_t count, std::size_t size) {
  if (InjectFailure()) return nullptr;
  if (count == 0 || size == 0) return std::calloc(1, 1);
  return std::calloc(count, size);
}

void *Realloc(void *block, std::size_t size) {
  if (InjectFailure()) return nullptr;
  return std::realloc(block, size == 0 ? 1 : size);
}

char *Strdup(const char *text) {
  if (text == nullptr) return nullptr;
  std::size_t len = std::strlen(text);
  char *copy = static_cast<char *>(Malloc(len + 1));
  if (copy != nullptr) std::memcpy(copy, text, len + 1);
  return copy;
}

void *MemDup(const void *bytes, std::size_t size) {
  void *copy = Malloc(size);
  if (copy != nullptr && size != 0) std::memcpy(copy, bytes, size);
  return copy;
}

void SetAllocFailAt(long n) {
  gCalls.store(0);
  gFailAt.store(n);
  gHooked.store(true);
}

long AllocCallCount() { return gCalls.load(); }

}  // namespace qz
