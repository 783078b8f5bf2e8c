/*
 * Memory stream: encodes into and decodes from a caller's buffer.
 *
 * The remaining count is signed; every length is compared with it as an
 * unsigned quantity (in 64-bit arithmetic), so a length near 2^32 fails
 * instead of wrapping into a huge copy. A failed get or put leaves the count
 * negative, so every later get or put on the stream fails as well.
 */
#include <climits>
#include <cstring>

#include "rpc/xdr/xdr.h"

using qz::rpc::XdrGetBE32;
using qz::rpc::XdrPutBE32;

namespace {

// Takes `n` bytes off the remaining count; false (count left negative) when
// the buffer does not hold them.
bool Take(XdrStream *xdrs, uint32_t n) {
  int64_t left = static_cast<int64_t>(xdrs->remaining) - static_cast<int64_t>(n);
  if (left < 0) {
    xdrs->remaining = left < INT32_MIN ? INT32_MIN : static_cast<int32_t>(left);
    return false;
  }
  xdrs->remaining = static_cast<int32_t>(left);
  return true;
}

char *&Pos(XdrStream *xdrs) { return reinterpret_cast<char *&>(xdrs->priv); }

XdrBool xdrmem_getint32(XdrStream *xdrs, int32_t *value) {
  if (!Take(xdrs, 4)) return 0;
  *value = static_cast<int32_t>(XdrGetBE32(Pos(xdrs)));
  Pos(xdrs) += 4;
  return 1;
}

XdrBool xdrmem_putint32(XdrStream *xdrs, const int32_t *value) {
  if (!Take(xdrs, 4)) return 0;
  XdrPutBE32(Pos(xdrs), static_cast<uint32_t>(*value));
  Pos(xdrs) += 4;
  return 1;
}

XdrBool xdrmem_getlong(XdrStream *xdrs, long *value) {
  if (!Take(xdrs, 4)) return 0;
  *value = static_cast<long>(static_cast<unsigned long>(XdrGetBE32(Pos(xdrs))));
  Pos(xdrs) += 4;
  return 1;
}

XdrBool xdrmem_putlong(XdrStream *xdrs, const long *value) {
  if (!Take(xdrs, 4)) return 0;
  XdrPutBE32(Pos(xdrs), static_cast<uint32_t>(static_cast<unsigned long>(*value)));
  Pos(xdrs) += 4;
  return 1;
}

XdrBool xdrmem_getbytes(XdrStream *xdrs, char *bytes, uint32_t length) {
  if (!Take(xdrs, length)) return 0;
  if (length != 0) std::memcpy(bytes, Pos(xdrs), length);
  Pos(xdrs) += length;
  return 1;
}

XdrBool xdrmem_putbytes(XdrStream *xdrs, const char *bytes, uint32_t length) {
  if (!Take(xdrs, length)) return 0;
  if (length != 0) std::memcpy(Pos(xdrs), bytes, length);
  Pos(xdrs) += length;
  return 1;
}

uint32_t xdrmem_getpos(XdrStream *xdrs) {
  return static_cast<uint32_t>(Pos(xdrs) - xdrs->base.addr);
}

XdrBool xdrmem_setpos(XdrStream *xdrs, uint32_t position) {
  int64_t endOff = static_cast<int64_t>(Pos(xdrs) - xdrs->base.addr) + xdrs->remaining;
  if (static_cast<int64_t>(position) > endOff) return 0;
  Pos(xdrs) = xdrs->base.addr + position;
  xdrs->remaining = static_cast<int32_t>(endOff - position);
  return 1;
}

char *xdrmem_inline(XdrStream *xdrs, uint32_t length) {
  if (xdrs->remaining < 0 || static_cast<uint32_t>(xdrs->remaining) < length) return nullptr;
  xdrs->remaining -= static_cast<int32_t>(length);
  char *at = Pos(xdrs);
  Pos(xdrs) += length;
  return at;
}

}  // namespace

namespace qz::rpc {

const XdrOps kXdrMemOps = {
    xdrmem_getlong, xdrmem_putlong, xdrmem_getbytes, xdrmem_putbytes,  xdrmem_getpos,
    xdrmem_setpos,  xdrmem_inline,  XdrOwnDestroy,   xdrmem_getint32, xdrmem_putint32,
};

}  // namespace qz::rpc

const XdrOps *xdrmem_ops() { return &qz::rpc::kXdrMemOps; }

void slxdrmem_create(RPCState *ctx, XdrStream *xdrs, char *buffer, uint32_t size, XdrOp op) {
  xdrs->op = op;
  xdrs->ops = &qz::rpc::kXdrMemOps;
  xdrs->priv = buffer;
  xdrs->base.addr = buffer;
  // The count is signed: a buffer above 2 GiB is used up to 2 GiB - 1.
  xdrs->remaining = size > static_cast<uint32_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(size);
  xdrs->ctx = ctx;
  xdrs->depth = 0;
  xdrs->walkContext = nullptr;
}
