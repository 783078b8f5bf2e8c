/*
 * Code-set converting XDR codecs of the wire records: fixed character arrays
 * (Qz_xdr_opaque), strings (Qz_xdr_string), counted texts (Qz_xdr_bytes) and
 * one-unit-per-character arrays (xdr_charArray), the two guard pseudo-codecs
 * and the conversion steps they share.
 *
 * While encoding, text moves from the client's code set to the server's;
 * while decoding, back. Conversion happens only when the calling thread has a
 * current session whose two code sets differ and the codec's guard counter
 * is 0 (text guard: opaque and string; byte guard: bytes and charArray).
 * Free mode never needs a session and never converts.
 */
#ifndef QZ_WIRE_WIRE_TEXT_H
#define QZ_WIRE_WIRE_TEXT_H

#include <cstdint>

#include "rpc/xdr/xdr.h"

/* Fixed character array of `size` bytes. */
XdrBool Qz_xdr_opaque(XdrStream *xdrs, char *field, uint32_t size);
/* String of at most `maxSize` bytes (UINT32_MAX: no limit); a null string
 * is sent as the empty string and stays null. */
XdrBool Qz_xdr_string(XdrStream *xdrs, char **text, uint32_t maxSize);
/* Counted text of at most `maxLength` bytes. */
XdrBool Qz_xdr_bytes(XdrStream *xdrs, char **bytes, uint32_t *length, uint32_t maxLength);
/* Character array of `length` characters, one XDR unit each. */
XdrBool xdr_charArray(XdrStream *xdrs, char *array, uint32_t length);

/* Pseudo-codecs that move nothing: raise / lower both guard counters by one
 * and store 0 in *out when out is not null. No-ops in free mode. */
XdrBool xdr_QzsGuardOpaqueOn(XdrStream *xdrs, void *out);
XdrBool xdr_QzsGuardOpaqueOff(XdrStream *xdrs, void *out);

/* Outgoing conversion (client to server code set): `out` must hold
 * 3 * strlen(text) + 1 bytes. False when the text is not whole characters of
 * `from`, does not fit, or fails a check of QZCHECKCONVERSION. */
bool Qz_xdr_clntsvr_convert(const char *text, char *out, int from, int to);
/* Incoming conversion (server to client); always succeeds: a text that
 * cannot be converted is copied as received (cut to fit). */
bool Qz_xdr_svrclnt_convert(const char *text, char *out, int from, int to);

/* Protocol version of the current session's server connection for the main
 * program; 8 when the thread has no current session. */
int Qz_xdr_server_protocol_vers();

namespace qz::wire {

/* A fixed character array of `size` bytes received without conversion (the
 * plain path of Qz_xdr_opaque): when it holds no terminator, it is cut to
 * whole characters of code set `cs` so that it ends with one. */
void TerminateReceivedField(char *field, uint32_t size, int cs);

}  // namespace qz::wire

#endif
