/*
 * What the wire codecs read of the calling thread's current session: the
 * client and server code sets, the two guard counters and the protocol
 * version of the connection in use. Kept behind these few calls so that the
 * codecs never depend on how the session stores them.
 */
#ifndef QZ_WIRE_WIRE_SESSION_H
#define QZ_WIRE_WIRE_SESSION_H

namespace qz::wire {

/* Conversion state of one session, pointing into the session itself. */
struct TextState {
  int clientCodeSet;
  int serverCodeSet;
  unsigned char *textGuard; /* suspends strings and fixed arrays */
  unsigned char *byteGuard; /* suspends counted texts and character arrays */
};

/* False when the calling thread has no current session. */
bool CurrentTextState(TextState *state);

/* Protocol version of the current session's main-program connection; 0 when
 * the thread has no current session or the session no connection yet. */
int CurrentProtocolVersion();

}  // namespace qz::wire

#endif
