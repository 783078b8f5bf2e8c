/*
 * Live sessions and their calls in progress.
 *
 * Every session block the library makes is known here from its creation to
 * the moment it is freed. A call holds a use of its session while it runs
 * (the call frame from its start to its end, and every remote call while it
 * holds the session's call lock), so that ending the session waits until
 * the other threads' calls on it are over, and a call made on a session
 * that is ending, or that is gone (a copy of the control record kept by
 * another thread), finds no session instead of a freed block. A session
 * whose start went through is marked started: only such a session is taken
 * for the one a control record holds (a record never cleared may hold
 * anything, a block still being started is not yet a session).
 */
#ifndef QZ_SESSION_SESSION_USES_H
#define QZ_SESSION_SESSION_USES_H

struct SessionControlBlock;

namespace qz::session {

/* A new block is live; a block about to be freed is not. */
void RegisterSession(const SessionControlBlock *session);
void ForgetSession(const SessionControlBlock *session);

/* Marks the session started; false when the block is not known (there was
 * no memory to enter it when it was made). */
bool MarkSessionStarted(const SessionControlBlock *session);
/* Whether the address names a started session not yet freed (it may be
 * ending). Reads the address only, never the block. */
bool IsLiveSession(const void *session);

/* Whether a call of the calling thread may use the session: it is live and
 * no other thread is ending it. Reads the address only, never the block. */
bool SessionOpenToCaller(const void *session);

/* Takes a use of the session for a call of the calling thread; false (and
 * nothing taken) when the session is not open to the caller. */
bool BeginSessionUse(const void *session);
/* Takes a use whatever the state (the caller is already inside a call on
 * the session); nothing for a block that is not live. */
void HoldSessionUse(const void *session);
void EndSessionUse(const void *session);

/* Ending: refuses new uses by other threads, then waits until the other
 * threads' uses are over. False when the session is not live or another
 * thread is ending it (nothing is then marked). Nested ends by the same
 * thread are counted. */
bool BeginSessionEnd(const SessionControlBlock *session);
/* The session lives on (QZDisconnect alone, a caller that keeps its cache
 * id): other threads may use it again once the outermost end is over. */
void AbandonSessionEnd(const SessionControlBlock *session);

}  // namespace qz::session

#endif
