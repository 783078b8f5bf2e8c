/*
 * Log of the XDR streams: forwards reports to the sink the RPC runtime
 * installed.
 */
#include "rpc/xdr/xdr_log.h"

#include <atomic>

namespace {

std::atomic<XdrLogSink> gXdrLogSink{nullptr};

}  // namespace

namespace qz::rpc {

void SetXdrLogSink(XdrLogSink sink) { gXdrLogSink.store(sink, std::memory_order_release); }

void XdrLog(RPCState *ctx, int level, const char *format, ...) {
  XdrLogSink sink = gXdrLogSink.load(std::memory_order_acquire);
  if (sink == nullptr) return;
  va_list args;
  va_start(args, format);
  sink(ctx, level, format, args);
  va_end(args);
}

}  // namespace qz::rpc
