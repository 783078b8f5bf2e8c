/*
 * Current session of the calling thread, typed as the session record: the
 * runtime's slot holds the session's runtime context, which is the session
 * record's first base, so the record is found from it by a plain downcast.
 */
#include "session/current_session.h"

#include "runtime/current_context.h"
#include "session/session_records.h"
#include "session/session_uses.h"

using qz::runtime::DetachRuntimeContextFromThreads;
using qz::runtime::MakeRuntimeContextCurrent;

SessionControlBlock *GetSessionControlBlockPtr(const QZControlStruct *control,
                                               QZStatusList *status) {
  /* A session that has ended or that another thread is ending counts as
   * none (the session's uses, through the runtime's hooks). */
  return static_cast<SessionControlBlock *>(MakeRuntimeContextCurrent(control, status));
}

namespace qz::session {

void DetachSessionFromThreads(const SessionControlBlock *session) {
  DetachRuntimeContextFromThreads(session);
}

}  // namespace qz::session
