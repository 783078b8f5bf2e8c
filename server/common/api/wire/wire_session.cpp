/*
 * Reads the wire codecs' view of the current session (wire_session.h): the
 * code sets from the runtime context of the thread's current session, the
 * guard counters and the protocol version from the session record that
 * holds that context.
 */
#include "wire/wire_session.h"

#include "runtime/current_session.h"
#include "runtime/runtime_context.h"
#include "session/session_records.h"

using qz::runtime::CurrentRuntimeContext;

namespace qz::wire {

namespace {

// Every runtime context is the base of a session control block.
SessionControlBlock *CurrentSession(RuntimeSessionContext *context) {
  return static_cast<SessionControlBlock *>(context);
}

}  // namespace

bool CurrentTextState(TextState *state) {
  RuntimeSessionContext *context = CurrentRuntimeContext();
  if (context == nullptr) return false;
  SessionControlBlock *s = CurrentSession(context);
  state->clientCodeSet = context->clientCodeSet;
  state->serverCodeSet = context->serverCodeSet;
  state->textGuard = &s->noCodeSetConversion;
  state->byteGuard = &s->opaqueGuardDepth;
  return true;
}

int CurrentProtocolVersion() {
  RuntimeSessionContext *context = CurrentRuntimeContext();
  if (context == nullptr) return 0;
  SessionControlBlock *s = CurrentSession(context);
  if (s->currentSocket == nullptr) return 0;
  return static_cast<int>(s->currentSocket->protocolVersion);
}

}  // namespace qz::wire
