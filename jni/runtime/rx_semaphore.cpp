/*
 * Semaphores of the thread layer: a mutex, a condition on the monotonic
 * clock and a counter. A counting semaphore hands out one unit a wait, an
 * event wakes every waiter each time it is set, a manual-reset semaphore
 * stays open from set to reset.
 */
#include <time.h>

#include <cerrno>
#include <cstring>

#include "rx_thread.h"
#include "rx_thread_internal.h"

// Lets threads wait, with or without a time limit, for a counter that other threads raise. The
// record's mutex guards the counter: a waiter sleeps on the condition until Open accepts it, and a
// set changes the counter before waking anyone. Initialisation has to come first, as the state
// marker it writes last is what the other calls test. With threads disabled, each call returns
// before touching the record.
QZJNI_BEGIN

namespace {

// A cancelled condition wait takes the mutex back before cleanup handlers run, so the handler has
// to release it.
void UnlockOnCancel(void *mutex) { pthread_mutex_unlock(static_cast<pthread_mutex_t *>(mutex)); }

bool Valid(const RxSemaphore *s) { return s != nullptr && s->state == kRxInitialised; }

/* True once the semaphore lets the waiter through; `start` is the counter
 * when the wait began. */
bool Open(const RxSemaphore *s, long start) {
  // An event compares with the count at the start: a waiter that began at 4 passes once a set
  // makes it 5, and earlier sets do not count.
  return s->kind == kRxEvent ? s->counter != start : s->counter > 0;
}

}  // namespace

int InitRxSemaphore(RxSemaphore *record, int kind) {
  if (rxinternal::Disabled()) return 0;
  if (record == nullptr) return kRxSemaphoreInitFailed;
  std::memset(record, 0, sizeof *record);
  // Holds until everything below has succeeded, so a half-made record is refused as invalid.
  record->state = kRxFailed;
  if (kind != kRxCounting && kind != kRxEvent && kind != kRxManualReset) return kRxSemaphoreInitFailed;
  if (pthread_mutex_init(&record->mutex, nullptr) != 0) return kRxSemaphoreInitFailed;
  pthread_condattr_t attr;
  bool ok = pthread_condattr_init(&attr) == 0;
  if (ok) {
    ok = pthread_condattr_setclock(&attr, CLOCK_MONOTONIC) == 0 && pthread_cond_init(&record->cond, &attr) == 0;
    pthread_condattr_destroy(&attr);
  }
  if (!ok) {
    pthread_mutex_destroy(&record->mutex);
    return kRxSemaphoreInitFailed;
  }
  record->kind = kind;
  record->state = kRxInitialised;
  return 0;
}

void DestroyRxSemaphore(RxSemaphore *record) {
  if (rxinternal::Disabled() || !Valid(record)) return;
  pthread_cond_destroy(&record->cond);
  pthread_mutex_destroy(&record->mutex);
  std::memset(record, 0, sizeof *record);
}

QZ_RX_CANCELLABLE int WaitForRxSemaphore(RxSemaphore *record, int seconds) {
  if (rxinternal::Disabled()) return 0;
  if (!Valid(record)) return kRxInvalid;
  timespec deadline{};
  if (seconds >= 0) {
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    // One absolute deadline serves the whole loop, so spurious wake-ups do not lengthen the wait.
    deadline.tv_sec += seconds;
  }
  if (pthread_mutex_lock(&record->mutex) != 0) return kRxInvalid;
  int result = 0;
  pthread_cleanup_push(UnlockOnCancel, &record->mutex);
  const long start = record->counter;
  while (!Open(record, start)) {
    int rc = seconds >= 0 ? pthread_cond_timedwait(&record->cond, &record->mutex, &deadline)
                          : pthread_cond_wait(&record->cond, &record->mutex);
    if (rc == ETIMEDOUT) {
      // A set may slip in before the timed-out waiter has the mutex again; it then counts as
      // success.
      result = Open(record, start) ? 0 : kRxWaitTimedOut;
      break;
    }
    if (rc != 0) {
      result = kRxInvalid;
      break;
    }
  }
  if (result == 0 && record->kind == kRxCounting) --record->counter;
  // Runs the handler on the normal path as well. Push and pop must pair in one scope, hence the
  // breaks instead of returns.
  pthread_cleanup_pop(1);
  return result;
}

int SetRxSemaphore(RxSemaphore *record) {
  if (rxinternal::Disabled()) return 0;
  if (!Valid(record)) return kRxInvalid;
  if (pthread_mutex_lock(&record->mutex) != 0) return kRxInvalid;
  if (record->kind == kRxManualReset) {
    // Repeated sets do not add up, unlike for the other kinds.
    record->counter = 1;
  } else {
    ++record->counter;
  }
  if (record->kind == kRxCounting) {
    pthread_cond_signal(&record->cond);
  } else {
    pthread_cond_broadcast(&record->cond);
  }
  pthread_mutex_unlock(&record->mutex);
  return 0;
}

int ResetRxSemaphore(RxSemaphore *record) {
  if (rxinternal::Disabled()) return 0;
  if (!Valid(record)) return kRxInvalid;
  if (record->kind == kRxEvent) return 0;
  if (pthread_mutex_lock(&record->mutex) != 0) return kRxInvalid;
  record->counter = 0;
  pthread_mutex_unlock(&record->mutex);
  return 0;
}

QZJNI_END
