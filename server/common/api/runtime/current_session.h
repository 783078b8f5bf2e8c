/*
 * Current session of the calling thread.
 *
 * Every API call makes its session current with GetSessionControlBlockPtr;
 * the routines that run inside the call and take no control record (XDR
 * wrappers, client stubs, text form, per-session message buffers) read it
 * back by asking with a null control record. The slot is per thread, so two
 * threads may work on two sessions at once.
 */
#ifndef QZ_RUNTIME_CURRENT_SESSION_H
#define QZ_RUNTIME_CURRENT_SESSION_H

#include "qzapi_types.h"

struct SessionControlBlock;

/* With a null control record: the calling thread's current session (may be
 * null). With a control record that has a session: makes it current and
 * returns it. With a control record without a session: adds error 161 and
 * returns null when a status list is given (the slot keeps its session);
 * without a status list clears the slot and returns null. */
SessionControlBlock *GetSessionControlBlockPtr(const QZControlStruct *control,
                                               QZStatusList *status);

/* Called when a session ends: clears the current-session slot of every
 * thread that still holds it, so that no thread is left pointing at a freed
 * session. */
void DetachSessionFromThreads(const SessionControlBlock *session);

#endif
