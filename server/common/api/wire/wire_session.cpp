/*
 * Reads the wire codecs' view of the current runtime context
 * (wire_session.h): the code sets and the codec context it carries.
 */
#include "wire/wire_session.h"

#include "runtime/current_context.h"
#include "runtime/runtime_context.h"

using qz::runtime::CurrentRuntimeContext;

namespace qz::wire {

namespace {

RuntimeSessionContext *(*gMakeThreadContext)() = nullptr;

// The thread's context, made for it where the library can.
RuntimeSessionContext *ThreadContext() {
  RuntimeSessionContext *context = CurrentRuntimeContext();
  if (context == nullptr && gMakeThreadContext != nullptr) context = gMakeThreadContext();
  return context;
}

void Fill(RuntimeSessionContext *context, TextState *state) {
  state->clientCodeSet = context->clientCodeSet;
  state->serverCodeSet = context->serverCodeSet;
  state->textGuard = &context->codec.textGuard;
  state->byteGuard = &context->codec.byteGuard;
}

}  // namespace

void SetThreadContextMaker(RuntimeSessionContext *(*make)()) { gMakeThreadContext = make; }

bool CurrentTextState(TextState *state) {
  RuntimeSessionContext *context = ThreadContext();
  if (context == nullptr) return false;
  Fill(context, state);
  return true;
}

bool FetchTextState(XdrStream *xdrs, TextState *state) {
  if (!CurrentTextState(state)) return false;
  if (auto *cache = static_cast<WalkTextCache *>(WalkContextOf(xdrs))) {
    cache->state = *state;
    cache->known = true;
  }
  return true;
}

int CurrentProtocolVersion() {
  RuntimeSessionContext *context = ThreadContext();
  if (context == nullptr) return 0;
  return static_cast<int>(context->codec.protocolVersion);
}

}  // namespace qz::wire
