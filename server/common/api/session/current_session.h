/*
 * Current session of the calling thread, typed as the session record.
 *
 * The slot itself belongs to the runtime, which keeps the session's runtime
 * context there (runtime/current_context.h); these routines make a session
 * current and read it back as the whole record.
 */
#ifndef QZ_SESSION_CURRENT_SESSION_H
#define QZ_SESSION_CURRENT_SESSION_H

#include "qzapi_types.h"
#include "session/session_uses.h"  // which sessions are live

struct SessionControlBlock;

/* With a null control record: the calling thread's current session (may be
 * null). With a control record that has a session: makes it current and
 * returns it. With a control record without a session: adds error 161 and
 * returns null when a status list is given (the slot keeps its session);
 * without a status list clears the slot and returns null. */
SessionControlBlock *GetSessionControlBlockPtr(const QZControlStruct *control,
                                               QZStatusList *status);

/* The session of an exported call's control record, as
 * GetSessionControlBlockPtr finds it, except that a null control record
 * names no session (161 in the list when one is given), never the calling
 * thread's current one. */
SessionControlBlock *GetCallSessionPtr(const QZControlStruct *control, QZStatusList *status);

namespace qz::session {

/* Called when a session ends: clears the current-session slot of every
 * thread that still holds it, so that no thread is left pointing at a freed
 * session. */
void DetachSessionFromThreads(const SessionControlBlock *session);

}  // namespace qz::session

#endif
