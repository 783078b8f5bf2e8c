/*
 * Current session of the calling thread, typed as the session record: the
 * runtime's slot holds the session's runtime context, which is the session
 * record's first base, so the record is found from it by a plain downcast.
 */
#include "session/current_session.h"

#include "base/qz_messages.h"
#include "runtime/current_context.h"
#include "runtime/status_list.h"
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

SessionControlBlock *GetCallSessionPtr(const QZControlStruct *control, QZStatusList *status) {
  if (control != nullptr) return GetSessionControlBlockPtr(control, status);
  if (status != nullptr) QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_SESSION, nullptr);
  return nullptr;
}

namespace qz::session {

void DetachSessionFromThreads(const SessionControlBlock *session) {
  DetachRuntimeContextFromThreads(session);
}

}  // namespace qz::session
