/*
 * Finds the calling thread's stack once per thread and measures what is left
 * of it below the current frame (stack_room.h).
 */
#include "base/stack_room.h"

#include <pthread.h>

#include <cstdint>

namespace qz {

namespace {

struct StackBounds {
  uintptr_t low = 0;
  uintptr_t high = 0;
  bool looked = false;
};
thread_local StackBounds tStack;

void FindStack(StackBounds *bounds) {
  bounds->looked = true;
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return;
  void *address = nullptr;
  size_t size = 0;
  if (pthread_attr_getstack(&attr, &address, &size) == 0 && address != nullptr && size > kStackReserve) {
    bounds->low = reinterpret_cast<uintptr_t>(address);
    bounds->high = bounds->low + size;
  }
  pthread_attr_destroy(&attr);
}

}  // namespace

bool StackNearlyFull() {
  StackBounds &bounds = tStack;
  if (!bounds.looked) FindStack(&bounds);
  if (bounds.high == 0) return false;
  auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  /* Running on a stack of its own (a coroutine, a signal stack): unknown. */
  if (here < bounds.low || here >= bounds.high) return false;
  return here - bounds.low < kStackReserve;
}

}  // namespace qz
