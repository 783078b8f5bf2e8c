/*
 * The session's call lock: calls on one session run one at a time, from
 * before the request header is made until the reply has been read.
 */
#include <pthread.h>

#include "session/remote/remote_call.h"

namespace qz::session {

void LockSessionCall(SessionControlBlock *session) {
  if (session != nullptr) pthread_mutex_lock(&session->callLock);
}

void UnlockSessionCall(SessionControlBlock *session) {
  if (session != nullptr) pthread_mutex_unlock(&session->callLock);
}

}  // namespace qz::session
