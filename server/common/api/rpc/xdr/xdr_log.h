/*
 * Log of the XDR streams (out-of-memory reports and the like).
 *
 * A stream names the RPC context it logs to, but the XDR primitives sit
 * below the transports and know nothing of that context: the RPC runtime
 * installs the routine that writes a context's log, and without it (a
 * program that links only the XDR primitives) the reports are dropped.
 */
#ifndef QZ_RPC_XDR_LOG_H
#define QZ_RPC_XDR_LOG_H

#include <cstdarg>

#include "rpc/xdr/rpc_types.h"

typedef int (*XdrLogSink)(RPCState *ctx, int level, const char *format, va_list args);

namespace qz::rpc {

/* Installs the routine that writes a context's log; null removes it. */
void SetXdrLogSink(XdrLogSink sink);

/* Writes a printf-style report at syslog `level` to the log of `ctx`. */
void XdrLog(RPCState *ctx, int level, const char *format, ...);

}  // namespace qz::rpc

#endif
