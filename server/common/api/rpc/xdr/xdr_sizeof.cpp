/*
 * Counting stream and the two helpers built on XDR routines alone:
 * slxdr_sizeof (how many bytes a record encodes to) and slxdr_free (release
 * what decoding allocated).
 */
#include <cstdlib>
#include <cstring>

#include "rpc/xdr/xdr.h"
#include "rpc/xdr/xdr_own.h"
#include "base/qz_alloc.h"

namespace {

// Adds `n` to the count; false when the total would pass 2^31 - 1 (such a
// record cannot be sent anyway).
bool Count(XdrStream *xdrs, uint32_t n) {
  int64_t total = static_cast<int64_t>(xdrs->remaining) + n;
  if (total > INT32_MAX) return false;
  xdrs->remaining = static_cast<int32_t>(total);
  return true;
}

XdrBool harmless(XdrStream *, int32_t *) { return 0; }
XdrBool harmless_long(XdrStream *, long *) { return 0; }
XdrBool harmless_bytes(XdrStream *, char *, uint32_t) { return 0; }

XdrBool x_putlong(XdrStream *xdrs, const long *) { return Count(xdrs, 4); }
XdrBool x_putint32(XdrStream *xdrs, const int32_t *) { return Count(xdrs, 4); }
XdrBool x_putbytes(XdrStream *xdrs, const char *, uint32_t length) { return Count(xdrs, length); }
uint32_t x_getpostn(XdrStream *xdrs) { return static_cast<uint32_t>(xdrs->remaining); }
XdrBool x_setpostn(XdrStream *, uint32_t) { return 0; }

char *x_inline(XdrStream *xdrs, uint32_t length) {
  if (length == 0 || xdrs->op != XDR_ENCODE) return nullptr;
  if (length < xdrs->base.size) {
    if (!Count(xdrs, length)) return nullptr;
    return static_cast<char *>(xdrs->priv);
  }
  std::free(xdrs->priv);
  xdrs->priv = qz::Malloc(length);
  if (xdrs->priv == nullptr) {
    xdrs->base.size = 0;
    return nullptr;
  }
  xdrs->base.size = length;
  if (!Count(xdrs, length)) return nullptr;
  return static_cast<char *>(xdrs->priv);
}

}  // namespace

namespace qz::rpc {

void XdrSizeRelease(XdrStream *xdrs) {
  xdrs->remaining = 0;
  xdrs->base.size = 0;
  std::free(xdrs->priv);
  xdrs->priv = nullptr;
}

const XdrOps kXdrSizeOps = {
    harmless_long, x_putlong, harmless_bytes, x_putbytes,    x_getpostn,
    x_setpostn,    x_inline,  XdrOwnDestroy,  harmless,      x_putint32,
};

const XdrOps *xdrsizeof_ops() { return &kXdrSizeOps; }

}  // namespace qz::rpc

XdrBool slxdr_free(RPCState *ctx, XdrProc proc, void *object) {
  XdrStream x;
  std::memset(&x, 0, sizeof x);
  x.op = XDR_FREE;
  // Free mode calls no operation; the table marks the stream as one made
  // here, whose record carries the walk's members.
  x.ops = &qz::rpc::kXdrSizeOps;
  x.ctx = ctx;
  return proc(&x, object);
}

uint32_t slxdr_sizeof(RPCState *ctx, XdrProc proc, void *object) {
  XdrStream x;
  std::memset(&x, 0, sizeof x);
  x.op = XDR_ENCODE;
  x.ops = &qz::rpc::kXdrSizeOps;
  x.priv = nullptr;
  x.base.size = 0;
  x.remaining = 0;
  x.ctx = ctx;
  XdrBool ok = proc(&x, object);
  uint32_t size = static_cast<uint32_t>(x.remaining);
  std::free(x.priv);
  return ok == 1 ? size : 0;
}
