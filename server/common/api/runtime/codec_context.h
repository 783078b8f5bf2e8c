/*
 * The codec context: what the wire codecs and the call primitive read while
 * they encode or decode a record, beside the code sets and the stubs' result
 * buffers of the runtime context that carries it (runtime_context.h).
 *
 * A client session fills it for its calls (the guard counters as the calls
 * raise them, the protocol version of the connection in use, the source of
 * the call primitive's link); a host without sessions (the in-server
 * library) fills a runtime context of its own and makes it current. Code below the session reads only this record and the
 * runtime context, never the session's layout.
 */
#ifndef QZ_RUNTIME_CODEC_CONTEXT_H
#define QZ_RUNTIME_CODEC_CONTEXT_H

#include "qzapi_crypto.h"
#include "qzapi_types.h"

struct RuntimeSessionContext;

/* What the call primitive needs of the connection a client call goes over:
 * the server's request-size limit and, for an enveloped call, the keys.
 * The primitive reports through the two flags. */
struct CallLink {
  QZULong32 requestSizeLimit; /* 0: no limit known */
  bool envelope;              /* the call travels encrypted */
  EncryptionContext *encryption;
  const DataKeyStruct *clientToServerKeys;
  const DataKeyStruct *serverToClientKeys;
  QZLong32 keyExchangeSessionId;
  QZBoolean *requestTooLarge; /* set when the request is over the limit */
  QZBoolean *redoKeyExchange; /* set when the envelope's keys are missing */
};

/* Fills the link of the call about to leave; false when the context cannot
 * make calls. */
typedef bool (*CallLinkSource)(RuntimeSessionContext *context, CallLink *link);

struct CodecContext {
  /* Guard counters: while non-zero, fixed texts and strings (textGuard) or
   * counted texts and character arrays (byteGuard) cross the wire without
   * code-set conversion. */
  unsigned char textGuard;
  unsigned char byteGuard;
  /* Protocol version of the connection in use; 0 while there is none. */
  QZULong32 protocolVersion;
  /* Installed by whoever makes client calls on this context (a session);
   * null in a context that makes none. */
  CallLinkSource callLink;
};

#endif
