/*
 * The thread portability layer of the bridge, as far as the bridge uses
 * it: mutex records that a thread may lock again while it holds them. The
 * load initialises one record (InitRxMutex); nothing locks it yet.
 */
#ifndef QZ_JNI_RUNTIME_RX_THREAD_H
#define QZ_JNI_RUNTIME_RX_THREAD_H

#include <pthread.h>

#include "jni_env.h"

QZJNI_BEGIN

/* Error codes of the layer. */
constexpr int kRxMutexInitFailed = 8741;
constexpr int kRxLockFailed = 8743;
constexpr int kRxInvalid = 8744;

/* State markers of a record. */
constexpr unsigned kRxInitialised = 0xBEEF;
constexpr unsigned kRxFailed = 0xDEAD;

struct RxMutex {
  pthread_mutex_t mutex;
  pthread_t owner;
  bool owned;
  int count;      /* holds of the owner */
  unsigned state; /* kRxInitialised, kRxFailed or 0 */
};

/* Clears the record and initialises its mutex: 0 (marker 0xBEEF), or 8741
 * (marker 0xDEAD, or a null record). */
int InitRxMutex(RxMutex *record);
void DestroyRxMutex(RxMutex *record);
/* 8744 unless the record is initialised; a thread that holds it only
 * counts one more hold; 8743 when the mutex cannot be locked. */
int LockRxMutex(RxMutex *record);
/* 8744 for a record that is not initialised or not held by the calling
 * thread; the last hold unlocks. */
int UnlockRxMutex(RxMutex *record);

QZJNI_END

#endif
