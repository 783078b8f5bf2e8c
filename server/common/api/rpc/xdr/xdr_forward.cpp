/*
 * Streams of ours told from a host's: their one destroy operation (the mark
 * XdrHasWalkMembers reads), and the forwarding stream, a stream record of
 * ours over a stream a host made
 * (the documented record of seven members, with an operation table of the
 * host's). Every operation goes to the host's stream as it stands, so the
 * host's routines see only their own record; the forwarding record carries
 * the members a record walk keeps (its nesting level and text cache).
 */
#include "rpc/xdr/xdr.h"
#include "rpc/xdr/xdr_own.h"

namespace {

XdrStream *Inner(XdrStream *xdrs) { return static_cast<XdrStream *>(xdrs->pub); }

XdrBool f_getlong(XdrStream *x, long *v) {
  XdrStream *in = Inner(x);
  return in->ops->getlong != nullptr && in->ops->getlong(in, v);
}
XdrBool f_putlong(XdrStream *x, const long *v) {
  XdrStream *in = Inner(x);
  return in->ops->putlong != nullptr && in->ops->putlong(in, v);
}
XdrBool f_getbytes(XdrStream *x, char *b, uint32_t n) {
  XdrStream *in = Inner(x);
  return in->ops->getbytes != nullptr && in->ops->getbytes(in, b, n);
}
XdrBool f_putbytes(XdrStream *x, const char *b, uint32_t n) {
  XdrStream *in = Inner(x);
  return in->ops->putbytes != nullptr && in->ops->putbytes(in, b, n);
}
uint32_t f_getpos(XdrStream *x) {
  XdrStream *in = Inner(x);
  return in->ops->getpos != nullptr ? in->ops->getpos(in) : 0;
}
XdrBool f_setpos(XdrStream *x, uint32_t p) {
  XdrStream *in = Inner(x);
  return in->ops->setpos != nullptr && in->ops->setpos(in, p);
}
char *f_inline(XdrStream *x, uint32_t n) {
  XdrStream *in = Inner(x);
  return in->ops->inlinebuf != nullptr ? in->ops->inlinebuf(in, n) : nullptr;
}
XdrBool f_getint32(XdrStream *x, int32_t *v) {
  XdrStream *in = Inner(x);
  return in->ops->getint32 != nullptr && in->ops->getint32(in, v);
}
XdrBool f_putint32(XdrStream *x, const int32_t *v) {
  XdrStream *in = Inner(x);
  return in->ops->putint32 != nullptr && in->ops->putint32(in, v);
}

}  // namespace

namespace qz::rpc {

// The one destroy operation of every stream of ours (the host's stream
// under a forwarding one stays the host's).
void XdrOwnDestroy(XdrStream *xdrs) {
  if (xdrs->ops == &kXdrRecOps) XdrRecRelease(xdrs);
  else if (xdrs->ops == &kXdrSizeOps) XdrSizeRelease(xdrs);
}

const XdrOps kXdrForwardOps = {
    f_getlong, f_putlong, f_getbytes, f_putbytes, f_getpos,
    f_setpos,  f_inline,  XdrOwnDestroy, f_getint32, f_putint32,
};

void XdrForwardCreate(XdrStream *xdrs, XdrStream *inner) {
  xdrs->op = inner->op;
  xdrs->ops = &kXdrForwardOps;
  xdrs->pub = inner;
  xdrs->priv = nullptr;
  xdrs->base.addr = nullptr;
  xdrs->remaining = 0;
  xdrs->ctx = inner->ctx;
  xdrs->depth = 0;
  xdrs->walkContext = nullptr;
}

}  // namespace qz::rpc
