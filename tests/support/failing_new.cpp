/*
 * Global operator new and delete over malloc and free, with a countdown
 * that makes one chosen request throw std::bad_alloc.
 */
#include "support/failing_new.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> gFailAt{0};
std::atomic<long> gCount{0};

void *Allocate(std::size_t size) {
  long failAt = gFailAt.load(std::memory_order_relaxed);
  if (failAt > 0 && gCount.fetch_add(1, std::memory_order_relaxed) + 1 == failAt) throw std::bad_alloc();
  void *block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

}  // namespace

namespace qzt {

void FailNewAt(long n) {
  gCount.store(0, std::memory_order_relaxed);
  gFailAt.store(n, std::memory_order_relaxed);
}

}  // namespace qzt

void *operator new(std::size_t size) { return Allocate(size); }
void *operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void *block) noexcept { std::free(block); }
void operator delete[](void *block) noexcept { std::free(block); }
void operator delete(void *block, std::size_t) noexcept { std::free(block); }
void operator delete[](void *block, std::size_t) noexcept { std::free(block); }
