/*
 * Live sessions and their calls in progress.
 *
 * Every session block the library makes is entered here from its creation
 * to the moment it is freed, in a slot of the table of live sessions. A
 * control record holds the session's handle, never the block's address:
 * the slot's number and the generation the slot was at when the session
 * took it. Freeing a session moves its slot to the next generation, so a
 * copy of a control record kept past the session's end names no session,
 * whatever sessions come after it, and the block's memory goes back to the
 * heap like any other.
 *
 * Every exported call that reads a session holds a use of it from before
 * its first read of the block until it returns (the call frame from its
 * start to its end, the other calls through SessionUse), so that ending
 * the session waits until the other threads' calls on it are over, and a
 * call made on a session that is ending, or that is gone (a copy of the
 * control record kept by another thread), finds no session instead of a
 * freed block. A session whose start went through is marked started: only
 * such a session is taken for the one a control record holds (a record
 * never cleared may hold anything, a block still being started is not yet
 * a session).
 *
 * Looking a session up takes no lock: a call reads its slot, and a session
 * start or end never waits for calls that begin after it. A thread that
 * holds a use of a session finds it again among its own uses.
 */
#ifndef QZ_SESSION_SESSION_USES_H
#define QZ_SESSION_SESSION_USES_H

#include "qzapi_types.h"

struct SessionControlBlock;

namespace qz::session {

/* Enters a new block: its handle (also kept in the block), or null when the
 * table has no room or there is no memory. A block that is not live any
 * more is forgotten before it is freed. */
void *RegisterSession(SessionControlBlock *session);
void ForgetSession(SessionControlBlock *session);

/* The handle a control record holds for the session (null for none). */
void *SessionHandleOf(const SessionControlBlock *session);

/* Marks the session started; false when the block is not entered. */
bool MarkSessionStarted(const SessionControlBlock *session);
/* Whether the handle names a started session not yet freed (it may be
 * ending). */
bool IsLiveSession(const void *handle);

/* The session a call of the calling thread may use: the thread holds a use
 * of it, or it is live and no other thread is ending it; else null. Takes
 * no use: the block is read only under one. */
SessionControlBlock *SessionOpenToCaller(const void *handle);

/* Takes a use of the session for a call of the calling thread and returns
 * its block; null (and nothing taken) when the session is not open to the
 * caller. A thread that already holds a use of the session always gets
 * another. */
SessionControlBlock *BeginSessionUse(const void *handle);
/* Takes a use whatever the state (the caller is already inside a call on
 * the session, or starts it); nothing for a block that is not entered. */
void HoldSessionUse(const SessionControlBlock *session);
void EndSessionUse(const void *handle);
void EndSessionUse(const SessionControlBlock *session);

/* A use of the session of a control record for the scope of an exported
 * call: taken before the first read of the block, given back at the end.
 * When the session is ending or gone nothing is taken, and the call's
 * lookup (GetSessionControlBlockPtr) then finds no session (161). */
class SessionUse {
 public:
  explicit SessionUse(const QZControlStruct *control)
      : handle_(control != nullptr ? control->sessionId : nullptr),
        session_(handle_ != nullptr ? BeginSessionUse(handle_) : nullptr) {}
  ~SessionUse() {
    if (session_ != nullptr) EndSessionUse(handle_);
  }
  SessionUse(const SessionUse &) = delete;
  SessionUse &operator=(const SessionUse &) = delete;
  /* The session when the use was taken, else null. */
  SessionControlBlock *Session() const { return session_; }

 private:
  const void *handle_;
  SessionControlBlock *session_;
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

/* Ending: refuses new uses by other threads, then waits until the uses
 * taken before are over (never for calls that begin after it). False when
 * the handle names no session or another thread is ending it (nothing is
 * then marked). Nested ends by the same thread are counted. */
bool BeginSessionEnd(const void *handle);
/* The session lives on (QZDisconnect alone, a caller that keeps its cache
 * id): other threads may use it again once the outermost end is over. */
void AbandonSessionEnd(const void *handle);

/* The calls above that take a handle never take a block's address. */
bool IsLiveSession(const SessionControlBlock *) = delete;
SessionControlBlock *SessionOpenToCaller(const SessionControlBlock *) = delete;
SessionControlBlock *BeginSessionUse(const SessionControlBlock *) = delete;
bool BeginSessionEnd(const SessionControlBlock *) = delete;
void AbandonSessionEnd(const SessionControlBlock *) = delete;

/* The block a handle names while it is entered, whatever its state; for
 * tests, which read it outside any call. */
SessionControlBlock *SessionBlockForTest(const void *handle);

/* Moves the slot of a live session (entered, no use held by any thread) to
 * its last generation and gives the session the handle of it: a test of a
 * slot whose generations are used up without billions of sessions. */
void *AgeSessionSlotForTest(SessionControlBlock *session);

/* How many times the calling thread looked a session up for a control
 * record while it held no use of it and was not ending it (the lookup of
 * an exported call that took no use). */
unsigned long SessionReadsWithoutUseForTest();

}  // namespace qz::session

#endif
