/*
 * The list of load hooks, kept sorted by order (stable: equal orders keep
 * the order in which they were added).
 */
#include "load_hooks.h"

#include <algorithm>

QZJNI_BEGIN

namespace {

/* A fixed table, zero-filled before any object of the library is
 * initialised: the objects add to it while they are initialised, in any
 * order, and it allocates nothing (a library the virtual machine refuses
 * and unloads leaves no block behind). */
constexpr size_t kMaxHooks = 32;
LoadHook gHooks[kMaxHooks];
size_t gHookCount = 0;

}  // namespace

void AddLoadHook(const LoadHook &hook) {
  if (gHookCount == kMaxHooks) {
    TRACE(hook.name, "AddLoadHook", "too many load hooks");
    return;
  }
  LoadHook *end = gHooks + gHookCount;
  LoadHook *at = std::upper_bound(gHooks, end, hook,
                                  [](const LoadHook &a, const LoadHook &b) { return a.order < b.order; });
  std::copy_backward(at, end, end + 1);
  *at = hook;
  ++gHookCount;
}

const LoadHook *LoadHooks(size_t *count) {
  *count = gHookCount;
  return gHooks;
}

QZJNI_END
