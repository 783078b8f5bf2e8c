/*
 * How much of the calling thread's own stack is left.
 *
 * Recursive readers and writers (the text form, the wire records) stop with
 * an error when the stack is nearly used up instead of overflowing it. This
 * bounds their depth by what the thread's stack holds, whatever its size: a
 * Java thread has 256 KB, a main thread megabytes.
 */
#ifndef QZ_BASE_STACK_ROOM_H
#define QZ_BASE_STACK_ROOM_H

#include <cstddef>

namespace qz {

/* Stack kept free below the deepest level: room for the level in progress
 * and for what the caller does afterwards. */
constexpr size_t kStackReserve = 64 * 1024;

/* True when less than kStackReserve bytes of the calling thread's stack are
 * left. False when the stack cannot be found (then nothing is refused). */
bool StackNearlyFull();

}  // namespace qz

#endif
