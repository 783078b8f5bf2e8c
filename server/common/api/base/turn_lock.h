/*
 * A recursive lock that serves its waiters in the order they came: each
 * thread that must wait draws the next ticket and is let in when the
 * tickets before it are done, so a thread waits only for the holders that
 * were waiting before it and none is passed over however often the others
 * return. The holding thread may take it again (counted, released as
 * often). Plain record with free functions, made with TurnLockInit.
 */
#ifndef QZ_BASE_TURN_LOCK_H
#define QZ_BASE_TURN_LOCK_H

#include <pthread.h>

#include <cstdint>

namespace qz {

struct TurnLock {
  pthread_mutex_t guard; /* the members below */
  pthread_cond_t turn;   /* signalled when the ticket served moves on */
  uint64_t nextTicket;   /* the ticket the next arrival draws */
  uint64_t serving;      /* the ticket let in (or next to be let in) */
  pthread_t owner;       /* valid while depth > 0 */
  unsigned depth;        /* takes by the owner; 0: free */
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
