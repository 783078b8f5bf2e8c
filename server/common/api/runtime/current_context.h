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
 * what the layer that owns the contexts made of it: the session layer's
 * handle, or a host's context address). With a control record
 * that has a session the calling thread may use: makes it current and
 * returns it; a session that is ending or gone counts as none. Without a session:
 * adds error 161 and returns null when a status list is given (the slot keeps
 * its context); without a status list clears the slot and returns null. With
 * a null control record: the current context, as CurrentRuntimeContext. */
RuntimeSessionContext *MakeRuntimeContextCurrent(const QZControlStruct *control,
                                                 QZStatusList *status);

/* How the layer that owns the contexts (the session layer) finds one from a
 * control record's sessionId and counts a use of it: `open` gives the
 * context the calling thread may use (null: none, or ending or gone) and
 * takes no use, `begin` takes a use and gives the context (null: none
 * taken) and `end` gives one back. Installed once, before the first context
 * is made; without them sessionId is the context's address, taken as it is
 * given (a host's contexts, which never end under a call). */
struct ContextUseHooks {
  RuntimeSessionContext *(*open)(const void *sessionId);
  RuntimeSessionContext *(*begin)(const void *sessionId);
  void (*end)(const void *sessionId);
};
void SetContextUseHooks(const ContextUseHooks *hooks);

/* A use of the context of a control record for the scope of an exported
 * routine that reads it; when none can be taken, the routine's lookup
 * (MakeRuntimeContextCurrent) finds no context. */
class ContextUse {
 public:
  explicit ContextUse(const QZControlStruct *control);
  ~ContextUse();
  ContextUse(const ContextUse &) = delete;
  ContextUse &operator=(const ContextUse &) = delete;
  /* The context when it may be read (null: none, or ending or gone). */
  RuntimeSessionContext *Context() const { return context_; }

 private:
  const void *sessionId_ = nullptr;
  RuntimeSessionContext *context_ = nullptr;
  bool counted_ = false;
};

/* Called when a session ends: clears the slot of every thread that still
 * holds its context, so that no thread is left pointing at a freed
 * session. */
void DetachRuntimeContextFromThreads(const RuntimeSessionContext *context);

}  // namespace qz::runtime

#endif
