/*
 * The turn lock (turn_lock.h): a queue of waiters under a short mutex. Each
 * waiter sleeps on a condition of its own in its stack frame; the release
 * makes the head of the queue the owner before it wakes that one thread.
 */
#include "base/turn_lock.h"

namespace qz {

struct TurnWaiter {
  pthread_t thread;
  pthread_cond_t turn;
  bool granted;
  TurnWaiter *next;
};

int TurnLockInit(TurnLock *lock) {
  if (pthread_mutex_init(&lock->guard, nullptr) != 0) return -1;
  lock->depth = 0;
  lock->first = nullptr;
  lock->last = nullptr;
  lock->waiting = 0;
  return 0;
}

void TurnLockDestroy(TurnLock *lock) { pthread_mutex_destroy(&lock->guard); }

void TurnLockAcquire(TurnLock *lock) {
  const pthread_t self = pthread_self();
  pthread_mutex_lock(&lock->guard);
  if (lock->depth != 0 && pthread_equal(lock->owner, self) != 0) {
    ++lock->depth;
  } else if (lock->depth == 0 && lock->first == nullptr) {
    lock->owner = self;
    lock->depth = 1;
  } else {
    TurnWaiter me;
    me.thread = self;
    pthread_cond_init(&me.turn, nullptr);
    me.granted = false;
    me.next = nullptr;
    if (lock->last != nullptr) {
      lock->last->next = &me;
    } else {
      lock->first = &me;
    }
    lock->last = &me;
    ++lock->waiting;
    /* The releasing thread unlinks this waiter and makes it the owner. */
    while (!me.granted) pthread_cond_wait(&me.turn, &lock->guard);
    pthread_cond_destroy(&me.turn);
  }
  pthread_mutex_unlock(&lock->guard);
}

bool TurnLockTryAcquire(TurnLock *lock) {
  const pthread_t self = pthread_self();
  pthread_mutex_lock(&lock->guard);
  bool taken = false;
  if (lock->depth != 0) {
    if (pthread_equal(lock->owner, self) != 0) {
      ++lock->depth;
      taken = true;
    }
  } else if (lock->first == nullptr) {
    lock->owner = self;
    lock->depth = 1;
    taken = true;
  }
  pthread_mutex_unlock(&lock->guard);
  return taken;
}

void TurnLockRelease(TurnLock *lock) {
  pthread_mutex_lock(&lock->guard);
  if (lock->depth != 0 && --lock->depth == 0) {
    if (TurnWaiter *next = lock->first) {
      lock->first = next->next;
      if (lock->first == nullptr) lock->last = nullptr;
      --lock->waiting;
      lock->owner = next->thread;
      lock->depth = 1;
      next->granted = true;
      /* Signalled under the guard: the waiter's condition lives in its
       * frame and is gone as soon as it returns. */
      pthread_cond_signal(&next->turn);
    }
  }
  pthread_mutex_unlock(&lock->guard);
}

unsigned TurnLockWaiters(TurnLock *lock) {
  pthread_mutex_lock(&lock->guard);
  unsigned waiting = lock->waiting;
  pthread_mutex_unlock(&lock->guard);
  return waiting;
}

}  // namespace qz
