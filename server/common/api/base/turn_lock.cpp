/*
 * The turn lock (turn_lock.h): a ticket pair under a short mutex. Every
 * release that hands the lock on wakes the waiters; only the one whose
 * ticket is served goes on.
 */
#include "base/turn_lock.h"

namespace qz {

int TurnLockInit(TurnLock *lock) {
  if (pthread_mutex_init(&lock->guard, nullptr) != 0) return -1;
  if (pthread_cond_init(&lock->turn, nullptr) != 0) {
    pthread_mutex_destroy(&lock->guard);
    return -1;
  }
  lock->nextTicket = 0;
  lock->serving = 0;
  lock->depth = 0;
  return 0;
}

void TurnLockDestroy(TurnLock *lock) {
  pthread_cond_destroy(&lock->turn);
  pthread_mutex_destroy(&lock->guard);
}

void TurnLockAcquire(TurnLock *lock) {
  const pthread_t self = pthread_self();
  pthread_mutex_lock(&lock->guard);
  if (lock->depth != 0 && pthread_equal(lock->owner, self) != 0) {
    ++lock->depth;
    pthread_mutex_unlock(&lock->guard);
    return;
  }
  const uint64_t ticket = lock->nextTicket++;
  while (lock->serving != ticket) pthread_cond_wait(&lock->turn, &lock->guard);
  lock->owner = self;
  lock->depth = 1;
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
  } else if (lock->serving == lock->nextTicket) {
    ++lock->nextTicket;
    lock->owner = self;
    lock->depth = 1;
    taken = true;
  }
  pthread_mutex_unlock(&lock->guard);
  return taken;
}

void TurnLockRelease(TurnLock *lock) {
  pthread_mutex_lock(&lock->guard);
  bool handedOn = false;
  if (lock->depth != 0 && --lock->depth == 0) {
    ++lock->serving;
    handedOn = lock->serving != lock->nextTicket;
  }
  pthread_mutex_unlock(&lock->guard);
  if (handedOn) pthread_cond_broadcast(&lock->turn);
}

unsigned TurnLockWaiters(TurnLock *lock) {
  pthread_mutex_lock(&lock->guard);
  uint64_t drawn = lock->nextTicket - lock->serving;
  if (lock->depth != 0 && drawn > 0) --drawn;
  pthread_mutex_unlock(&lock->guard);
  return static_cast<unsigned>(drawn);
}

}  // namespace qz
