/*
 * A recursive lock that serves its waiters in the order they came: a thread
 * that must wait joins the end of the queue, and a release hands the lock
 * straight to the thread at its head, so a thread waits only for the
 * holders that were waiting before it and none is passed over however often
 * the others return. The holding thread may take it again (counted,
 * released as often). Only the next thread is woken at each hand-over.
 * Plain record with free functions, made with TurnLockInit.
 */
#ifndef QZ_BASE_TURN_LOCK_H
#define QZ_BASE_TURN_LOCK_H

#include <pthread.h>

namespace qz {

struct TurnWaiter;

struct TurnLock {
  pthread_mutex_t guard; /* the members below */
  pthread_t owner;       /* valid while depth > 0 */
  unsigned depth;        /* takes by the owner; 0: free */
  TurnWaiter *first;     /* the queue of waiting threads, oldest first */
  TurnWaiter *last;
  unsigned waiting;
};

/* 0 on success. */
int TurnLockInit(TurnLock *lock);
void TurnLockDestroy(TurnLock *lock);
void TurnLockAcquire(TurnLock *lock);
/* Takes it when it is free and no one waits, or when this thread holds
 * it already; true when taken. */
bool TurnLockTryAcquire(TurnLock *lock);
void TurnLockRelease(TurnLock *lock);
/* Threads waiting for their turn (the holder not counted). */
unsigned TurnLockWaiters(TurnLock *lock);

}  // namespace qz

#endif
