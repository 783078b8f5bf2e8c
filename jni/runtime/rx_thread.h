/*
 * The thread portability layer of the bridge: mutex records that a
 * registered thread may lock again while it holds them, semaphores of
 * three kinds with timed waits, thread-local slots, detached threads, and
 * restartable threads that a manager loop starts again when they are
 * cancelled. The load initialises one mutex record (InitRxMutex); the rest
 * completes the layer.
 *
 * A thread is registered when it has an info record: threads started here
 * and threads that called UnixMainThreadRoutine. Only registered threads
 * lock a record recursively; any other thread that locks a record it
 * already holds is refused (8743) rather than left waiting on itself.
 * After DisablePthreads every routine succeeds without doing anything
 * (InitRxMutex gives 8741), thread ids read as 0 and all compare equal.
 */
#ifndef QZ_JNI_RUNTIME_RX_THREAD_H
#define QZ_JNI_RUNTIME_RX_THREAD_H

#include <pthread.h>

#include <cstddef>

#include "jni_env.h"

QZJNI_BEGIN

/* Error codes of the layer. */
constexpr int kRxNoMemory = 300;
constexpr int kRxThreadStartFailed = 8740;
constexpr int kRxMutexInitFailed = 8741;
constexpr int kRxSemaphoreInitFailed = 8742;
constexpr int kRxLockFailed = 8743;
constexpr int kRxInvalid = 8744;
constexpr int kRxSlotFailed = 8746;
constexpr int kRxLocalValueFailed = 8747;
constexpr int kRxWaitTimedOut = 8748;

/* State markers of a record. */
constexpr unsigned kRxInitialised = 0xBEEF;
constexpr unsigned kRxFailed = 0xDEAD;

struct RxThreadInfo;

struct RxMutex {
  pthread_mutex_t mutex;
  RxMutex *next;       /* in the owner's list of held records */
  RxThreadInfo *owner; /* the registered owner, or null */
  int count;           /* holds of a registered owner */
  unsigned state;      /* kRxInitialised, kRxFailed or 0 */
};

/* Per registered thread, in the thread-local slot threadInfoKey. */
struct RxThreadInfo {
  pthread_t id;
  RxMutex *held;
};

/* Semaphore kinds. */
constexpr int kRxCounting = 0;
constexpr int kRxEvent = 1;
constexpr int kRxManualReset = 2;

struct RxSemaphore {
  pthread_mutex_t mutex;
  pthread_cond_t cond;
  long counter;
  int kind;
  unsigned state;
};

using RxThreadId = pthread_t;
using RxThreadFunction = void *(*)(void *);
using RxTraceWriter = void (*)(const char *text);

/* Start record of a thread: its function and argument. */
struct RxThreadStart {
  RxThreadFunction function;
  void *argument;
};

/* One restartable thread (thread list) or one thread being ended
 * (termination list). */
struct RxThreadEntry {
  RxThreadId id;
  RxThreadStart start;
  char *name;
  int number;
  RxThreadEntry *next;
};

/* ---- mutex records ---- */

/* Clears list link, owner and count and initialises the mutex: 0 (marker
 * 0xBEEF), or 8741 (marker 0xDEAD; a null record or disabled threads). */
int InitRxMutex(RxMutex *record);
void DestroyRxMutex(RxMutex *record);
/* 8744 unless initialised; a registered holder only counts one more hold;
 * otherwise the mutex is locked (8743 on failure). */
int LockRxMutex(RxMutex *record);
/* As LockRxMutex; without the wait flag a record held elsewhere gives 8743. */
int TryLockRxMutex(RxMutex *record, bool wait);
/* 8744 for a null or uninitialised record; a count above 1 only falls; the
 * last hold unlocks (8743 when the calling thread does not hold it). */
int UnlockRxMutex(RxMutex *record);

/* ---- semaphores ---- */

/* 0, or 8742 for another kind or a failed set-up. */
int InitRxSemaphore(RxSemaphore *record, int kind);
void DestroyRxSemaphore(RxSemaphore *record);
/* Waits `seconds` (-1: without limit): 0, 8748 when the time ran out, 8744
 * for an invalid record or a failed wait. */
int WaitForRxSemaphore(RxSemaphore *record, int seconds);
int SetRxSemaphore(RxSemaphore *record);
int ResetRxSemaphore(RxSemaphore *record);

/* ---- threads and slots ---- */

RxThreadId MyRxThreadId();
bool SameRxThreadIds(RxThreadId a, RxThreadId b);
void RxSleep(int seconds);

/* A new slot key in *key: 0, or 8746. */
int AllocTLS(pthread_key_t *key);
int FreeTLS(pthread_key_t key);
/* 0, or 8747. */
int SetRxLocalValue(pthread_key_t key, const void *value);
void *GetRxLocalValue(pthread_key_t key);

/* Starts a detached, registered thread running function(argument) with
 * `stackSize` bytes of stack (0: the size set by SetThreadStackSize, or
 * 1 MiB); its id in *id when id is not null. 0, 300 or 8740. */
int StartRxThread(RxThreadId *id, RxThreadFunction function, void *argument, size_t stackSize);
/* Registers the calling thread (0, 300 or 8747). */
int UnixMainThreadRoutine();
/* Unlocks every record the calling thread holds and frees its info record. */
void ReleaseRxThread();

/* ---- restartable threads ---- */

/* Sets up the thread list, the dead-thread list and the slot once, and
 * empties the termination list each time: 0, 8741, 8742 or 8746. */
int InitThreadList();
void SetThreadStackSize(size_t bytes);
/* The trace call-back of the manager, or null to switch tracing off. */
void SetThreadLogging(RxTraceWriter writer);
/* Starts a thread that the manager starts again when it is cancelled or
 * leaves through a thread exit, and enters it in the thread list (number
 * 0 takes the next automatic number). 0, 300, 8740 or what InitThreadList
 * gives. */
int StartRestartableThread(RxThreadFunction function, void *argument, const char *name, int number);
/* Loops for ever: waits for ended threads and starts each again. */
void ThreadManager();
/* One round of the manager: waits up to `seconds` (-1: without limit) for
 * ended threads and starts each again, except a thread on the termination
 * list, whose entry leaves the thread list. 0, or the wait's code. */
int ThreadManagerRound(int seconds);
/* Adds a copy of `entry` (its id is what counts) to the termination list. */
int AddToTermThreadList(const RxThreadEntry *entry);
/* Finds, removes and frees the termination entry of the thread. */
bool CheckIfThreadTerminating(RxThreadId id);
/* The number of the thread-list entry of `id`, or -1 when it has none. */
int RestartableThreadNumber(RxThreadId id);

void DisablePthreads();
bool ArePthreadsDisabled();

QZJNI_END

#endif
