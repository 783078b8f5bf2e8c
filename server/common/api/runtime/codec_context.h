/*
 * The codec context: what the wire codecs and the call primitive read while
 * they encode or decode a record, beside the code sets and the stubs' result
 * buffers of the runtime context that carries it (runtime_context.h).
 *
 * A client session fills it for its calls (the guard counters as the calls
 * raise them, the protocol version of the connection in use); a host without
 * sessions (the in-server library) fills a runtime context of its own and
 * makes it current. Code below the session reads only this record and the
 * runtime context, never the session's layout.
 */
#ifndef QZ_RUNTIME_CODEC_CONTEXT_H
#define QZ_RUNTIME_CODEC_CONTEXT_H

#include "qzapi_types.h"

struct CodecContext {
  /* Guard counters: while non-zero, fixed texts and strings (textGuard) or
   * counted texts and character arrays (byteGuard) cross the wire without
   * code-set conversion. */
  unsigned char textGuard;
  unsigned char byteGuard;
  /* Protocol version of the connection in use; 0 while there is none. */
  QZULong32 protocolVersion;
};

#endif
