/*
 * Live sessions and their calls in progress.
 *
 * Every session block the library makes is known here from its creation to
 * the moment it is freed. Every exported call that reads a session holds a
 * use of it from before its first read of the block until it returns (the
 * call frame from its start to its end, the other calls through
 * SessionUse), so that ending the session waits until the other threads'
 * calls on it are over, and a call made on a session that is ending, or
 * that is gone (a copy of the control record kept by another thread), finds
 * no session instead of a freed block. A session whose start went through
 * is marked started: only such a session is taken for the one a control
 * record holds (a record never cleared may hold anything, a block still
 * being started is not yet a session).
 *
 * The table is looked up once per call: a thread that holds a use of a
 * session finds it again among its own uses, and the uses of one session
 * are counted in that session's own record, so threads on different
 * sessions share no lock but the table's read lock.
 */
#ifndef QZ_SESSION_SESSION_USES_H
#define QZ_SESSION_SESSION_USES_H

#include "qzapi_types.h"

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

/* Whether a call of the calling thread may use the session: the thread
 * holds a use of it, or it is live and no other thread is ending it. Reads
 * the address only, never the block. */
bool SessionOpenToCaller(const void *session);

/* Takes a use of the session for a call of the calling thread; false (and
 * nothing taken) when the session is not open to the caller. A thread that
 * already holds a use of the session always gets another. */
bool BeginSessionUse(const void *session);
/* Takes a use whatever the state (the caller is already inside a call on
 * the session); nothing for a block that is not live. */
void HoldSessionUse(const void *session);
void EndSessionUse(const void *session);

/* A use of the session of a control record for the scope of an exported
 * call: taken before the first read of the block, given back at the end.
 * When the session is ending or gone nothing is taken, and the call's
 * lookup (GetSessionControlBlockPtr) then finds no session (161). */
class SessionUse {
 public:
  explicit SessionUse(const QZControlStruct *control)
      : session_(control != nullptr && control->sessionId != nullptr && BeginSessionUse(control->sessionId)
                     ? control->sessionId
                     : nullptr) {}
  ~SessionUse() {
    if (session_ != nullptr) EndSessionUse(session_);
  }
  SessionUse(const SessionUse &) = delete;
  SessionUse &operator=(const SessionUse &) = delete;
  /* The session when the use was taken, else null. */
  const void *Session() const { return session_; }

 private:
  const void *session_;
};

/* A use of the session of a control record and its call lock, for the
 * scope of an exported call that works in the session's own buffers
 * without a remote call (text forms, the XML parser): calls on one session
 * run one at a time. Nothing is taken when the session is ending or gone. */
class SessionCallScope {
 public:
  explicit SessionCallScope(const QZControlStruct *control);
  ~SessionCallScope();
  SessionCallScope(const SessionCallScope &) = delete;
  SessionCallScope &operator=(const SessionCallScope &) = delete;

 private:
  SessionUse use_;
  SessionControlBlock *locked_ = nullptr;
};

/* Ending: refuses new uses by other threads, then waits until the other
 * threads' uses are over. False when the session is not known or another
 * thread is ending it (nothing is then marked). Nested ends by the same
 * thread are counted. Reads the address only, never the block. */
bool BeginSessionEnd(const void *session);
/* The session lives on (QZDisconnect alone, a caller that keeps its cache
 * id): other threads may use it again once the outermost end is over. */
void AbandonSessionEnd(const void *session);

/* How many times the calling thread looked a session up for a control
 * record while it held no use of it and was not ending it (the lookup of
 * an exported call that took no use). */
unsigned long SessionReadsWithoutUseForTest();

}  // namespace qz::session

#endif
