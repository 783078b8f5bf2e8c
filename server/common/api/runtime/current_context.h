/*
 * Current runtime context of the calling thread.
 *
 * Every API call makes its session current; the routines that run inside
 * the call and take no control record (XDR wrappers, client stubs, text
 * form, per-session message buffers) read the session's runtime context back
 * from this slot. The slot is per thread, so two threads may work on two
 * sessions at once. The session layer offers the same slot typed as its own
 * record (GetSessionControlBlockPtr, session/current_session.h).
 */
#ifndef QZ_RUNTIME_CURRENT_SESSION_H
#define QZ_RUNTIME_CURRENT_SESSION_H

#include "qzapi_types.h"

struct RuntimeSessionContext;

namespace qz::runtime {

/* The calling thread's current runtime context (may be null). */
RuntimeSessionContext *CurrentRuntimeContext();

/* The context of the session that `control` refers to (its sessionId holds
 * the session's address, which is also its context's). With a control record
 * that has a session: makes it current and returns it. Without a session:
 * adds error 161 and returns null when a status list is given (the slot keeps
 * its context); without a status list clears the slot and returns null. With
 * a null control record: the current context, as CurrentRuntimeContext. */
RuntimeSessionContext *MakeRuntimeContextCurrent(const QZControlStruct *control,
                                                 QZStatusList *status);

/* Called when a session ends: clears the slot of every thread that still
 * holds its context, so that no thread is left pointing at a freed
 * session. */
void DetachRuntimeContextFromThreads(const RuntimeSessionContext *context);

}  // namespace qz::runtime

#endif
