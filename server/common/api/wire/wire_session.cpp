/*
 * Reads the wire codecs' view of the current session (wire_session.h) from
 * the session control block found through the thread's current-session slot.
 */
#include "wire/wire_session.h"

#include "runtime/current_session.h"
#include "session/session_records.h"

namespace qz::wire {

bool CurrentTextState(TextState *state) {
  SessionControlBlock *s = GetSessionControlBlockPtr(nullptr, nullptr);
  if (s == nullptr) return false;
  state->clientCodeSet = s->clientCodeSet;
  state->serverCodeSet = s->serverCodeSet;
  state->textGuard = &s->noCodeSetConversion;
  state->byteGuard = &s->opaqueGuardDepth;
  return true;
}

int CurrentProtocolVersion() {
  SessionControlBlock *s = GetSessionControlBlockPtr(nullptr, nullptr);
  if (s == nullptr || s->currentSocket == nullptr) return 0;
  return static_cast<int>(s->currentSocket->protocolVersion);
}

}  // namespace qz::wire
