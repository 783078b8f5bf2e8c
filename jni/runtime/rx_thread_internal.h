/*
 * What the parts of the thread layer share (rx_thread.cpp, rx_semaphore.cpp,
 * rx_thread_list.cpp).
 */
#ifndef QZ_JNI_RUNTIME_RX_THREAD_INTERNAL_H
#define QZ_JNI_RUNTIME_RX_THREAD_INTERNAL_H

#include "rx_thread.h"

/* Marks a routine that blocks at a cancellation point, or runs a thread
 * that may be cancelled. A cancelled thread is unwound without the address
 * sanitizer clearing the marks of the frames it leaves, and the sanitizer's
 * own teardown of the thread then trips over the marks of such a routine's
 * locals; these routines carry none (the attribute means nothing in a build
 * without the sanitizer). */
#define QZ_RX_CANCELLABLE __attribute__((no_sanitize_address))

QZJNI_BEGIN
namespace rxinternal {

bool Disabled();
/* The stack of a new thread: `requested`, else the set size, else 1 MiB. */
size_t StackSizeFor(size_t requested);
void SetStackSize(size_t bytes);
/* Starts a detached, registered thread; `onEnd` (or null) runs when it is
 * cancelled or leaves through a thread exit. */
int StartRegistered(RxThreadId *id, RxThreadFunction function, void *argument, size_t stackSize,
                    void (*onEnd)(void *));

}  // namespace rxinternal
QZJNI_END

#endif
