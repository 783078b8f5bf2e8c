/*
 * Allocation entry points of the client library.
 *
 * Every block the library hands to a caller comes from the C allocator, so
 * that either side may free it. The wrappers below add one thing: a test hook
 * that makes the Nth allocation from now fail, so tests can walk every
 * failure path of a routine and check that nothing leaks and that the
 * destination stays releasable.
 */
#ifndef QZ_BASE_QZ_ALLOC_H
#define QZ_BASE_QZ_ALLOC_H

#include <cstddef>

namespace qz {

void *Malloc(std::size_t size);
void *Calloc(std::size_t count, std::size_t size);
void *Realloc(void *block, std::size_t size);
char *Strdup(const char *text);
/* Copies `size` bytes into a fresh block; a size of 0 still yields a block. */
void *MemDup(const void *bytes, std::size_t size);

/* Test hook: the `n`th allocation made through the wrappers from now on fails
 * (1 = the next one). 0 switches failure injection off. */
void SetAllocFailAt(long n);
/* Number of allocations made through the wrappers since the last
 * SetAllocFailAt (successful or not). */
long AllocCallCount();

}  // namespace qz

#endif
