/*
 * The installed server lookups of the qualification keywords: one
 * process-wide pointer, set once by the library of the API calls.
 */
#include "runtime/keyword_lookups.h"

#include <atomic>

namespace {

std::atomic<const KeywordServerLookups *> gKeywordLookups{nullptr};

}  // namespace

namespace qz::runtime {

void SetKeywordServerLookups(const KeywordServerLookups *lookups) {
  gKeywordLookups.store(lookups, std::memory_order_release);
}

const KeywordServerLookups *GetKeywordServerLookups() {
  return gKeywordLookups.load(std::memory_order_acquire);
}

}  // namespace qz::runtime
