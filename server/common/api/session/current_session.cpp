/*
 * Current session of the calling thread, typed as the session record: the
 * runtime's slot holds the session's runtime context, which is the session
 * record's first base, so the record is found from it by a plain downcast.
 */
#include "session/current_session.h"

#include <pthread.h>

#include <unordered_set>

#include "base/qz_lock.h"
#include "runtime/current_context.h"
#include "session/session_records.h"
#include "session/session_uses.h"

using qz::runtime::DetachRuntimeContextFromThreads;
using qz::runtime::MakeRuntimeContextCurrent;

SessionControlBlock *GetSessionControlBlockPtr(const QZControlStruct *control,
                                               QZStatusList *status) {
  /* A session that has ended (a copy of the control record kept by another
   * thread) or that another thread is ending counts as none: its block is
   * never read. */
  if (control != nullptr && control->sessionId != nullptr &&
      !qz::session::SessionOpenToCaller(control->sessionId)) {
    static const QZControlStruct kNoSession{};
    return static_cast<SessionControlBlock *>(MakeRuntimeContextCurrent(&kNoSession, status));
  }
  return static_cast<SessionControlBlock *>(MakeRuntimeContextCurrent(control, status));
}

namespace {

/* The sessions started and not yet ended: a control record's session member
 * is taken for a session only when it is one of them (a record the caller
 * never cleared may hold anything). */
pthread_mutex_t gLiveSessionsLock = PTHREAD_MUTEX_INITIALIZER;
std::unordered_set<const void *> *gLiveSessions = nullptr;  // never freed: used until exit

}  // namespace

namespace qz::session {

void DetachSessionFromThreads(const SessionControlBlock *session) {
  DetachRuntimeContextFromThreads(session);
  qz::LockGuard guard(&gLiveSessionsLock);
  if (gLiveSessions != nullptr) gLiveSessions->erase(session);
}

bool RegisterLiveSession(const SessionControlBlock *session) {
  qz::LockGuard guard(&gLiveSessionsLock);
  try {
    if (gLiveSessions == nullptr) gLiveSessions = new std::unordered_set<const void *>();
    gLiveSessions->insert(session);
  } catch (...) {
    return false;
  }
  return true;
}

bool IsLiveSession(const void *session) {
  if (session == nullptr) return false;
  qz::LockGuard guard(&gLiveSessionsLock);
  return gLiveSessions != nullptr && gLiveSessions->count(session) != 0;
}

}  // namespace qz::session
