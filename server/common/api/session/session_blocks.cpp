/*
 * Session blocks at addresses never handed out twice (session_blocks.h):
 * ranges of kBlocksPerRange blocks reserved without access, a block made
 * accessible when it is handed out and replaced by an inaccessible mapping
 * when it is freed (which gives its pages back at once). Reading a freed
 * block faults instead of reading another session.
 */
#include "session/session_blocks.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <new>
#include <vector>

#include "base/qz_alloc.h"

/* The leak checker's roots, present when the process runs under it: what
 * a session holds is reached through its block, which is not heap. */
extern "C" void __lsan_register_root_region(const void *begin, size_t size) __attribute__((weak));
extern "C" void __lsan_unregister_root_region(const void *begin, size_t size) __attribute__((weak));

namespace qz::session {
namespace {

constexpr size_t kBlocksPerRange = 256;
/* Wholly freed ranges kept reserved on a 32-bit process (its address
 * space is small); a 64-bit process keeps them all. */
constexpr size_t kFreedBudget32 = size_t{64} << 20;

struct Range {
  char *base = nullptr;
  size_t handedOut = 0; /* blocks carved so far, in order */
  size_t live = 0;      /* of those, not freed */
};

struct Blocks {
  std::mutex lock;
  size_t blockBytes = 0;
  std::vector<Range> ranges; /* ranges with a live block, or not yet used up */
  std::deque<char *> freedRanges;
};

/* Never destroyed: sessions may end while the process exits. */
Blocks &TheBlocks() {
  static Blocks *blocks = new Blocks;
  return *blocks;
}

size_t RangeBytes(const Blocks &b) { return b.blockBytes * kBlocksPerRange; }

bool Reserve(Blocks &b) {
  void *base = mmap(nullptr, RangeBytes(b), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (base == MAP_FAILED) return false;
  try {
    b.ranges.push_back(Range{static_cast<char *>(base), 0, 0});
  } catch (const std::bad_alloc &) {
    munmap(base, RangeBytes(b));
    return false;
  }
  return true;
}

void Retire(Blocks &b, char *base) {
  if (sizeof(void *) > 4) return;
  try {
    b.freedRanges.push_back(base);
  } catch (const std::bad_alloc &) {
    munmap(base, RangeBytes(b));
    return;
  }
  while (b.freedRanges.size() * RangeBytes(b) > kFreedBudget32) {
    munmap(b.freedRanges.front(), RangeBytes(b));
    b.freedRanges.pop_front();
  }
}

}  // namespace

void *AllocateSessionBlock(size_t size) {
  /* One of the library's allocations, as the test hook counts them. */
  void *counted = qz::Malloc(1);
  if (counted == nullptr) return nullptr;
  std::free(counted);

  Blocks &b = TheBlocks();
  std::lock_guard<std::mutex> held(b.lock);
  if (b.blockBytes == 0) {
    const size_t page = static_cast<size_t>(getpagesize());
    b.blockBytes = (size + page - 1) / page * page;
  }
  if (size > b.blockBytes) return nullptr;
  if ((b.ranges.empty() || b.ranges.back().handedOut == kBlocksPerRange) && !Reserve(b)) return nullptr;
  Range &range = b.ranges.back();
  char *block = range.base + range.handedOut * b.blockBytes;
  if (mprotect(block, b.blockBytes, PROT_READ | PROT_WRITE) != 0) return nullptr;
  ++range.handedOut;
  ++range.live;
  if (__lsan_register_root_region != nullptr) __lsan_register_root_region(block, b.blockBytes);
  return block;
}

void FreeSessionBlock(void *block) {
  if (block == nullptr) return;
  Blocks &b = TheBlocks();
  std::lock_guard<std::mutex> held(b.lock);
  auto *at = static_cast<char *>(block);
  for (size_t i = 0; i < b.ranges.size(); ++i) {
    Range &range = b.ranges[i];
    if (at < range.base || at >= range.base + RangeBytes(b)) continue;
    if (__lsan_unregister_root_region != nullptr) __lsan_unregister_root_region(block, b.blockBytes);
    /* The pages go back to the system; the addresses stay reserved. */
    mmap(block, b.blockBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED, -1, 0);
    if (--range.live == 0 && range.handedOut == kBlocksPerRange) {
      Retire(b, range.base);
      b.ranges.erase(b.ranges.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return;
  }
}

}  // namespace qz::session
