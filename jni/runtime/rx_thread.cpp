/*
 * Mutex records, thread registration, thread-local slots and detached
 * threads of the thread layer. A record's list link, owner and count are
 * written only by the registered thread that holds its mutex; a thread
 * finds out whether it holds a record by walking its own list, never by
 * reading another thread's writes. The mutexes check errors, so that a
 * thread that locks a record twice without being registered, or unlocks
 * one it does not hold, gets 8743 instead of waiting on itself.
 */
#include "rx_thread.h"

#include <time.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "rx_thread_internal.h"


QZJNI_BEGIN

namespace {

std::atomic<bool> gDisabled{false};
std::atomic<size_t> gThreadedStackSize{0};

pthread_once_t gInfoOnce = PTHREAD_ONCE_INIT;
pthread_key_t gThreadInfoKey;
bool gInfoKeyReady = false;

/* Unlocks what a thread still holds and frees its info record. */
void ReleaseInfo(RxThreadInfo *info) {
  while (info->held != nullptr) {
    RxMutex *m = info->held;
    info->held = m->next;
    m->next = nullptr;
    m->owner = nullptr;
    m->count = 0;
    pthread_mutex_unlock(&m->mutex);
  }
  std::free(info);
}

/* Runs when a registered thread ends by any road (return, thread exit,
 * cancellation) without having released itself. */
void InfoKeyDestructor(void *value) { ReleaseInfo(static_cast<RxThreadInfo *>(value)); }

void MakeInfoKey() { gInfoKeyReady = pthread_key_create(&gThreadInfoKey, InfoKeyDestructor) == 0; }

RxThreadInfo *CurrentInfo() {
  pthread_once(&gInfoOnce, MakeInfoKey);
  return gInfoKeyReady ? static_cast<RxThreadInfo *>(pthread_getspecific(gThreadInfoKey)) : nullptr;
}

/* Finds `record` in the calling thread's held list; *link is the pointer
 * that points at it. */
RxMutex **FindHeld(RxThreadInfo *info, RxMutex *record) {
  if (info == nullptr) return nullptr;
  for (RxMutex **link = &info->held; *link != nullptr; link = &(*link)->next) {
    if (*link == record) return link;
  }
  return nullptr;
}

int Lock(RxMutex *record, bool wait) {
  if (gDisabled.load()) return 0;
  if (record == nullptr || record->state != kRxInitialised) return kRxInvalid;
  RxThreadInfo *me = CurrentInfo();
  if (FindHeld(me, record) != nullptr) {
    ++record->count;
    return 0;
  }
  int rc = wait ? pthread_mutex_lock(&record->mutex) : pthread_mutex_trylock(&record->mutex);
  if (rc != 0) return kRxLockFailed;
  if (me != nullptr) {
    record->owner = me;
    record->count = 1;
    record->next = me->held;
    me->held = record;
  }
  return 0;
}

struct Trampoline {
  RxThreadFunction function;
  void *argument;
  void (*onEnd)(void *); /* cleanup on cancellation or thread exit, or null */
};

QZ_RX_CANCELLABLE void *RunRegistered(void *raw) {
  Trampoline t = *static_cast<Trampoline *>(raw);
  std::free(raw);
  UnixMainThreadRoutine();
  void *result = nullptr;
  if (t.onEnd != nullptr) {
    pthread_cleanup_push(t.onEnd, nullptr);
    result = t.function(t.argument);
    pthread_cleanup_pop(0);
  } else {
    result = t.function(t.argument);
  }
  return result;
}

}  // namespace

/* ---- mutex records ---- */

int InitRxMutex(RxMutex *record) {
  if (record == nullptr || gDisabled.load()) return kRxMutexInitFailed;
  std::memset(record, 0, sizeof *record);
  pthread_mutexattr_t attr;
  bool ok = pthread_mutexattr_init(&attr) == 0;
  if (ok) {
    ok = pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_ERRORCHECK) == 0 &&
         pthread_mutex_init(&record->mutex, &attr) == 0;
    pthread_mutexattr_destroy(&attr);
  }
  record->state = ok ? kRxInitialised : kRxFailed;
  return ok ? 0 : kRxMutexInitFailed;
}

void DestroyRxMutex(RxMutex *record) {
  if (gDisabled.load() || record == nullptr || record->state != kRxInitialised) return;
  pthread_mutex_destroy(&record->mutex);
  std::memset(record, 0, sizeof *record);
}

int LockRxMutex(RxMutex *record) { return Lock(record, true); }

int TryLockRxMutex(RxMutex *record, bool wait) { return Lock(record, wait); }

int UnlockRxMutex(RxMutex *record) {
  if (gDisabled.load()) return 0;
  if (record == nullptr || record->state != kRxInitialised) return kRxInvalid;
  if (RxMutex **link = FindHeld(CurrentInfo(), record)) {
    if (record->count > 1) {
      --record->count;
      return 0;
    }
    *link = record->next;
    record->next = nullptr;
    record->owner = nullptr;
    record->count = 0;
  }
  return pthread_mutex_unlock(&record->mutex) == 0 ? 0 : kRxLockFailed;
}

/* ---- thread ids, sleeping, slots ---- */

RxThreadId MyRxThreadId() { return gDisabled.load() ? RxThreadId{} : pthread_self(); }

bool SameRxThreadIds(RxThreadId a, RxThreadId b) { return gDisabled.load() || pthread_equal(a, b) != 0; }

QZ_RX_CANCELLABLE void RxSleep(int seconds) {
  if (gDisabled.load() || seconds <= 0) return;
  timespec left{seconds, 0};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

int AllocTLS(pthread_key_t *key) {
  if (gDisabled.load()) return 0;
  if (key == nullptr || pthread_key_create(key, nullptr) != 0) return kRxSlotFailed;
  // Key 0 reads as "no key" to some callers: ask once more and keep 0 aside.
  pthread_key_t second;
  if (*key == 0 && pthread_key_create(&second, nullptr) == 0) *key = second;
  return 0;
}

int FreeTLS(pthread_key_t key) {
  if (gDisabled.load()) return 0;
  return pthread_key_delete(key) == 0 ? 0 : kRxSlotFailed;
}

int SetRxLocalValue(pthread_key_t key, const void *value) {
  if (gDisabled.load()) return 0;
  return pthread_setspecific(key, value) == 0 ? 0 : kRxLocalValueFailed;
}

void *GetRxLocalValue(pthread_key_t key) { return gDisabled.load() ? nullptr : pthread_getspecific(key); }

/* ---- registration and threads ---- */

int UnixMainThreadRoutine() {
  if (gDisabled.load()) return 0;
  if (CurrentInfo() != nullptr) return 0;
  if (!gInfoKeyReady) return kRxLocalValueFailed;
  auto *info = static_cast<RxThreadInfo *>(std::calloc(1, sizeof(RxThreadInfo)));
  if (info == nullptr) return kRxNoMemory;
  info->id = pthread_self();
  if (pthread_setspecific(gThreadInfoKey, info) != 0) {
    std::free(info);
    return kRxLocalValueFailed;
  }
  return 0;
}

void ReleaseRxThread() {
  if (gDisabled.load()) return;
  RxThreadInfo *info = CurrentInfo();
  if (info == nullptr) return;
  pthread_setspecific(gThreadInfoKey, nullptr);
  ReleaseInfo(info);
}

namespace rxinternal {

size_t StackSizeFor(size_t requested) {
  if (requested != 0) return requested;
  size_t set = gThreadedStackSize.load();
  return set != 0 ? set : size_t(1) << 20;
}

void SetStackSize(size_t bytes) { gThreadedStackSize.store(bytes); }

bool Disabled() { return gDisabled.load(); }

int StartRegistered(RxThreadId *id, RxThreadFunction function, void *argument, size_t stackSize,
                    void (*onEnd)(void *)) {
  auto *t = static_cast<Trampoline *>(std::malloc(sizeof(Trampoline)));
  if (t == nullptr) return kRxNoMemory;
  *t = {function, argument, onEnd};
  pthread_t tid;
  pthread_attr_t attr;
  int rc = pthread_attr_init(&attr);
  if (rc == 0) {
    rc = pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    if (rc == 0) rc = pthread_attr_setstacksize(&attr, StackSizeFor(stackSize));
    if (rc == 0) rc = pthread_create(&tid, &attr, RunRegistered, t);
    pthread_attr_destroy(&attr);
  }
  if (rc != 0) {
    // Once more with the default attributes, detached afterwards.
    rc = pthread_create(&tid, nullptr, RunRegistered, t);
    if (rc == 0) pthread_detach(tid);
  }
  if (rc != 0) {
    std::free(t);
    return kRxThreadStartFailed;
  }
  if (id != nullptr) *id = tid;
  return 0;
}

}  // namespace rxinternal

int StartRxThread(RxThreadId *id, RxThreadFunction function, void *argument, size_t stackSize) {
  if (gDisabled.load()) {
    if (id != nullptr) *id = RxThreadId{};
    return 0;
  }
  if (function == nullptr) return kRxThreadStartFailed;
  return rxinternal::StartRegistered(id, function, argument, stackSize, nullptr);
}

void SetThreadStackSize(size_t bytes) { rxinternal::SetStackSize(bytes); }

void DisablePthreads() { gDisabled.store(true); }

bool ArePthreadsDisabled() { return gDisabled.load(); }

QZJNI_END
