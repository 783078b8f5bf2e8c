/*
 * The memory of session blocks.
 *
 * A control record refers to its session by the block's address, and a
 * copy of a control record may be kept past the session's end. A new
 * session must never be taken for the one such a copy names, so a block's
 * address is not handed out again: blocks are carved in order from ranges
 * the process reserves, and a freed block gives its memory back to the
 * system while its addresses stay reserved. Only on a 32-bit process, whose
 * address space is small, are the oldest wholly freed ranges given back
 * once they pass a budget (some thousands of sessions later).
 */
#ifndef QZ_SESSION_SESSION_BLOCKS_H
#define QZ_SESSION_SESSION_BLOCKS_H

#include <cstddef>

namespace qz::session {

/* A zeroed block of `size` bytes (the same size on every call) at an
 * address no earlier block had; null when there is no memory (the
 * allocator's test hook counts it as one allocation). */
void *AllocateSessionBlock(std::size_t size);
/* Frees a block from AllocateSessionBlock; its address is not reused. */
void FreeSessionBlock(void *block);

}  // namespace qz::session

#endif
