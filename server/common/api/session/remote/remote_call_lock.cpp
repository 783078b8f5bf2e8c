/*
 * The session's call lock: calls on one session run one at a time, from
 * before the request header is made until the reply has been read, let in
 * in the order they came: a call waits only for the calls that were
 * waiting before it.
 */
#include <pthread.h>

#include "session/remote/remote_call.h"
#include "session/session_uses.h"

namespace qz::session {

/* The lock counts as a use of the session, so that ending it waits for
 * the call (and for a thread waiting for the lock). */
void LockSessionCall(SessionControlBlock *session) {
  if (session == nullptr) return;
  HoldSessionUse(session);
  qz::TurnLockAcquire(&session->callLock);
}

void UnlockSessionCall(SessionControlBlock *session) {
  if (session == nullptr) return;
  qz::TurnLockRelease(&session->callLock);
  EndSessionUse(session);
}

}  // namespace qz::session
