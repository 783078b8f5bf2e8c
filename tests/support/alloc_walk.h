/*
 * The allocation-failure walker of the tests: runs one operation again and
 * again with the 1st, 2nd, 3rd ... allocation failing, until a run meets no
 * failure, so every failure path of the operation is taken once. Each run
 * checks its own outcome (error reported, nothing half-made); the sanitizer
 * build checks that no run leaks.
 */
#ifndef QZ_TESTS_SUPPORT_ALLOC_WALK_H
#define QZ_TESTS_SUPPORT_ALLOC_WALK_H

#include <gtest/gtest.h>

#include "base/qz_alloc.h"

namespace qzt {

/* Makes the n-th allocation from now fail (0: none). */
using FailAtFn = void (*)(long n);

/* The library's allocator (qz::Malloc and its family). */
inline void FailLibraryAllocationAt(long n) { qz::SetAllocFailAt(n); }

/* Runs `attempt(n)` with the n-th allocation failing (through `failAt`),
 * n = 1, 2, ..., until attempt returns true: the operation succeeded, so no
 * allocation was left to fail. Returns the number of runs that failed;
 * fails the test when no run succeeds within `limit`. */
template <class Attempt>
long WalkAllocationFailures(Attempt attempt, FailAtFn failAt = FailLibraryAllocationAt,
                            long limit = 100000) {
  for (long n = 1; n <= limit; ++n) {
    failAt(n);
    bool succeeded = attempt(n);
    failAt(0);
    if (succeeded) return n - 1;
  }
  ADD_FAILURE() << "no run succeeded within " << limit << " allocations";
  return limit;
}

}  // namespace qzt

#endif
