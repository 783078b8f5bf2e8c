/*
 * The list of load hooks, kept sorted by order (stable: equal orders keep
 * the order in which they were added).
 */
#include "load_hooks.h"

#include <algorithm>
#include <vector>

QZJNI_BEGIN

namespace {

/* Never destroyed: the library's objects add to it while they are
 * initialised, in any order. */
std::vector<LoadHook> &Hooks() {
  static std::vector<LoadHook> *hooks = new std::vector<LoadHook>;
  return *hooks;
}

}  // namespace

void AddLoadHook(const LoadHook &hook) {
  std::vector<LoadHook> &hooks = Hooks();
  auto at = std::upper_bound(hooks.begin(), hooks.end(), hook,
                             [](const LoadHook &a, const LoadHook &b) { return a.order < b.order; });
  hooks.insert(at, hook);
}

const LoadHook *LoadHooks(size_t *count) {
  *count = Hooks().size();
  return Hooks().data();
}

QZJNI_END
