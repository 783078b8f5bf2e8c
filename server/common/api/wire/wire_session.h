/*
 * What the wire codecs read of the calling thread's current runtime context:
 * the client and server code sets, and the guard counters and protocol
 * version of its codec context (runtime/codec_context.h). A client session
 * fills that context for its calls; a host without sessions fills a runtime
 * context of its own. The codecs never see the session's layout.
 */
#ifndef QZ_WIRE_WIRE_SESSION_H
#define QZ_WIRE_WIRE_SESSION_H

#include <cstdint>

#include "rpc/xdr/xdr.h"

struct RuntimeSessionContext;

namespace qz::wire {

/* Conversion state of one context, pointing into the context itself. */
struct TextState {
  int clientCodeSet;
  int serverCodeSet;
  unsigned char *textGuard; /* suspends strings and fixed arrays */
  unsigned char *byteGuard; /* suspends counted texts and character arrays */
};

/* False when the calling thread has no current runtime context and none can
 * be made for it: a text codec then fails (the record does not encode or
 * decode). */
bool CurrentTextState(TextState *state);

/* A library without sessions (the in-server one) names the routine that
 * makes the calling thread's context when it has none; the codecs then
 * never fail for the want of one. Set once, before any record is coded. */
void SetThreadContextMaker(RuntimeSessionContext *(*make)());

constexpr uint32_t kWalkFailedNames = 16;

/* What a record walk keeps of the context: looked up by its first text
 * codec, kept by the walk's outermost level (DepthScope) while it lasts.
 * Made on the stack at the start of each outermost walk with only its two
 * counters set: the text state and the names are written before they are
 * read. */
struct WalkTextCache {
  bool known = false;
  TextState state;
  /* The names of the members a failing walk leaves as it unwinds,
   * innermost first (the first kWalkFailedNames of them). */
  uint32_t failedCount = 0;
  const char *failed[kWalkFailedNames];
};

/* The walk context of the walk in progress on `xdrs` (null: none). A walk
 * on a stream a host made runs on a forwarding stream of ours (see
 * CodeRecord), so a stream without the walk members has no walk. */
inline void *WalkContextOf(const XdrStream *xdrs) {
  return qz::rpc::XdrHasWalkMembers(xdrs) ? xdrs->walkContext : nullptr;
}

/* Looks the state up into `state`, and into the walk's cache when the
 * stream has one; false when the thread has no current context. */
bool FetchTextState(XdrStream *xdrs, TextState *state);

/* The state for a codec coding on `xdrs`: the walk's cached one, else a
 * fresh lookup (as CurrentTextState). */
inline bool StreamTextState(XdrStream *xdrs, TextState *state) {
  auto *cache = static_cast<const WalkTextCache *>(WalkContextOf(xdrs));
  if (cache != nullptr && cache->known) {
    *state = cache->state;
    return true;
  }
  return FetchTextState(xdrs, state);
}

/* Whether a codec under the text guard (or the byte guard) converts in
 * state `st`: its guard is down and the two code sets differ. */
inline bool TextConverts(const TextState &st, bool byteGuard) {
  unsigned char guard = byteGuard ? *st.byteGuard : *st.textGuard;
  return guard == 0 && st.clientCodeSet != st.serverCodeSet;
}

/* The walk's text state when the walk in progress on `xdrs` has it at hand
 * and a codec under the text guard (or the byte guard) does not convert:
 * the plain primitive then does a text codec's work. Else null. */
inline const TextState *PlainTextOf(const void *walkContext, bool byteGuard) {
  auto *cache = static_cast<const WalkTextCache *>(walkContext);
  if (cache == nullptr || !cache->known) return nullptr;
  return TextConverts(cache->state, byteGuard) ? nullptr : &cache->state;
}
inline const TextState *PlainTextInWalk(const XdrStream *xdrs, bool byteGuard) {
  return PlainTextOf(WalkContextOf(xdrs), byteGuard);
}
/* The same for the members a walk codes itself, whose stream is always one
 * of ours (the walk decided that at its outermost record). */
inline const TextState *PlainTextInOwnWalk(const XdrStream *xdrs, bool byteGuard) {
  return PlainTextOf(xdrs->walkContext, byteGuard);
}

/* Protocol version of the current context's connection; 0 when the thread
 * has no current context or the context no connection yet. */
int CurrentProtocolVersion();

}  // namespace qz::wire

#endif
