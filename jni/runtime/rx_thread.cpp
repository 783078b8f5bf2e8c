/*
 * Mutex records of the thread layer. The owner and count are written only
 * by the thread that holds the mutex; other threads read the owner
 * atomically and never find their own id there.
 */
#include "rx_thread.h"

#include <cstring>

QZJNI_BEGIN

int InitRxMutex(RxMutex *record) {
  if (record == nullptr) {
    return kRxMutexInitFailed;
  }
  std::memset(record, 0, sizeof *record);
  if (pthread_mutex_init(&record->mutex, nullptr) != 0) {
    record->state = kRxFailed;
    return kRxMutexInitFailed;
  }
  record->state = kRxInitialised;
  return 0;
}

void DestroyRxMutex(RxMutex *record) {
  if (record != nullptr && record->state == kRxInitialised) {
    pthread_mutex_destroy(&record->mutex);
    std::memset(record, 0, sizeof *record);
  }
}

int LockRxMutex(RxMutex *record) {
  if (record == nullptr || record->state != kRxInitialised) {
    return kRxInvalid;
  }
  if (__atomic_load_n(&record->owned, __ATOMIC_ACQUIRE) &&
      pthread_equal(__atomic_load_n(&record->owner, __ATOMIC_RELAXED), pthread_self())) {
    ++record->count;
    return 0;
  }
  if (pthread_mutex_lock(&record->mutex) != 0) {
    return kRxLockFailed;
  }
  __atomic_store_n(&record->owner, pthread_self(), __ATOMIC_RELAXED);
  record->count = 1;
  __atomic_store_n(&record->owned, true, __ATOMIC_RELEASE);
  return 0;
}

int UnlockRxMutex(RxMutex *record) {
  if (record == nullptr || record->state != kRxInitialised || !record->owned ||
      !pthread_equal(record->owner, pthread_self())) {
    return kRxInvalid;
  }
  if (--record->count > 0) {
    return 0;
  }
  __atomic_store_n(&record->owned, false, __ATOMIC_RELEASE);
  return pthread_mutex_unlock(&record->mutex) == 0 ? 0 : kRxLockFailed;
}

QZJNI_END
