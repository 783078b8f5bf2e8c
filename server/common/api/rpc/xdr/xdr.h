/*
 * XDR layer of the RPC runtime (RFC 4506): the stream record with its
 * ten-slot operation table, the primitive codecs, and the memory and counting
 * streams.
 *
 * Every codec takes the stream first and returns 1 (true) or 0 (false); the
 * stream's direction decides whether it encodes, decodes or frees. Memory that
 * decoding obtains comes from the C allocator and free mode returns it with
 * free, so a decoded record is released by running its codec in free mode
 * (slxdr_free). Each stream carries its RPC context, used only to log
 * allocation failures.
 *
 * Decoding is bounded by what the peer actually sends: a counted string, byte
 * string or array never allocates more than a memory stream can still supply,
 * and on other streams (record marking) the block grows with the data that
 * arrives, so a hostile count fails without a huge allocation.
 */
#ifndef QZ_RPC_XDR_H
#define QZ_RPC_XDR_H

#include <cstdint>
#include <cstring>

#include "rpc/xdr/rpc_types.h"

/* Direction of a stream. */
enum XdrOp : int32_t { XDR_ENCODE = 0, XDR_DECODE = 1, XDR_FREE = 2 };

/* Operation table of a stream. */
struct XdrOps {
  XdrBool (*getlong)(XdrStream *xdrs, long *value);
  XdrBool (*putlong)(XdrStream *xdrs, const long *value);
  XdrBool (*getbytes)(XdrStream *xdrs, char *bytes, uint32_t length);
  XdrBool (*putbytes)(XdrStream *xdrs, const char *bytes, uint32_t length);
  uint32_t (*getpos)(XdrStream *xdrs);
  XdrBool (*setpos)(XdrStream *xdrs, uint32_t position);
  /* `length` bytes of the stream's buffer at the current position, or null. */
  char *(*inlinebuf)(XdrStream *xdrs, uint32_t length);
  void (*destroy)(XdrStream *xdrs);
  XdrBool (*getint32)(XdrStream *xdrs, int32_t *value);
  XdrBool (*putint32)(XdrStream *xdrs, const int32_t *value);
};

/* The stream record; its storage belongs to whoever made the stream. The
 * first seven members are the documented record that a host making its own
 * stream provides; the last two exist only in the streams made here (see
 * XdrHasWalkMembers) and are never touched in any other. */
struct XdrStream {
  XdrOp op;            /* direction */
  const XdrOps *ops;   /* operation table */
  void *pub;           /* for the creator of the stream */
  void *priv;          /* memory stream: position; counting: scratch buffer;
                          record stream: its RecordStream */
  union {
    char *addr;        /* memory stream: start of the buffer */
    uint32_t size;     /* counting stream: size of the scratch buffer */
  } base;
  int32_t remaining;   /* memory stream: bytes left (negative after a failed
                          get or put); counting stream: bytes counted */
  RPCState *ctx;       /* context, for logging */
  int32_t depth;       /* nesting level of the record walk in progress (the
                          wire codecs' cap on hostile nesting) */
  void *walkContext;   /* what the wire codecs keep for the walk in
                          progress (null: no walk) */
};

/* An XDR routine: (stream, object) -> bool. Typed primitives are passed as
 * XdrProc with a cast, as usual for XDR. */
typedef XdrBool (*XdrProc)(XdrStream *xdrs, void *object);

/* One arm of a discriminated union; a table ends with a null routine. */
struct XdrDiscrim {
  int32_t value;
  XdrProc proc;
};

/* Counted opaque object of at most 1024 bytes. */
struct XdrNetObj {
  uint32_t n_len;
  char *n_bytes;
};

namespace qz::rpc {

/* Calls through the operation table. */
inline XdrBool XdrGetInt32(XdrStream *x, int32_t *v) { return x->ops->getint32(x, v); }
inline XdrBool XdrPutInt32(XdrStream *x, const int32_t *v) { return x->ops->putint32(x, v); }
inline XdrBool XdrGetBytes(XdrStream *x, char *b, uint32_t n) { return x->ops->getbytes(x, b, n); }
inline XdrBool XdrPutBytes(XdrStream *x, const char *b, uint32_t n) {
  return x->ops->putbytes(x, b, n);
}
inline char *XdrInline(XdrStream *x, uint32_t n) { return x->ops->inlinebuf(x, n); }
inline uint32_t XdrGetPos(XdrStream *x) { return x->ops->getpos(x); }
inline XdrBool XdrSetPos(XdrStream *x, uint32_t p) { return x->ops->setpos(x, p); }
inline void XdrDestroy(XdrStream *x) {
  if (x->ops != nullptr && x->ops->destroy != nullptr) x->ops->destroy(x);
}

/* Big-endian 32-bit units at any alignment. */
inline void XdrPutBE32(void *at, uint32_t v) {
  unsigned char *p = static_cast<unsigned char *>(at);
  p[0] = static_cast<unsigned char>(v >> 24);
  p[1] = static_cast<unsigned char>(v >> 16);
  p[2] = static_cast<unsigned char>(v >> 8);
  p[3] = static_cast<unsigned char>(v);
}
inline uint32_t XdrGetBE32(const void *at) {
  const unsigned char *p = static_cast<const unsigned char *>(at);
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}
/* Bytes of `n` rounded up to the next multiple of 4 (n <= 0xFFFFFFFC). */
inline uint32_t XdrRoundUp(uint32_t n) { return (n + 3u) & ~3u; }

/* Operation table of the memory stream. */
extern const XdrOps kXdrMemOps;

/* True when the stream is a memory stream. */
inline bool XdrIsMemStream(const XdrStream *xdrs) { return xdrs->ops == &kXdrMemOps; }

/* Room for `n` more bytes at the position of a memory stream (null on any
 * other stream, or when they do not fit: the caller then goes through the
 * operation table, which fails the stream as usual). Taken in place: the
 * caller fills or reads the bytes. */
inline char *XdrMemTake(XdrStream *x, uint32_t n) {
  if (x->ops != &kXdrMemOps || static_cast<int64_t>(x->remaining) < static_cast<int64_t>(n)) return nullptr;
  char *at = static_cast<char *>(x->priv);
  x->priv = at + n;
  x->remaining -= static_cast<int32_t>(n);
  return at;
}

/* Operation table of the record-marking stream (xdrrec_ops() in
 * rpc/xdr/xdr_rec.h hands it out too). */
extern const XdrOps kXdrRecOps;
inline bool XdrIsRecordStream(const XdrStream *xdrs) { return xdrs->ops == &kXdrRecOps; }

/* Operation table of the counting stream. */
extern const XdrOps kXdrSizeOps;

/* Operation table of the forwarding stream (XdrForwardCreate). */
extern const XdrOps kXdrForwardOps;

/* Makes `xdrs` a stream of ours over `inner`, a stream a host made: every
 * operation goes to `inner` (its direction taken at creation), and `xdrs`
 * carries the members a record walk keeps, which `inner` lacks. */
void XdrForwardCreate(XdrStream *xdrs, XdrStream *inner);

/* The destroy operation of every stream made here (memory, record-marking,
 * counting, forwarding): it releases what the stream holds, and marks the
 * operation table as one of ours. */
void XdrOwnDestroy(XdrStream *xdrs);

/* True for the streams made here, whose record carries `depth` and
 * `walkContext`; a stream of any other operation table (one a host made)
 * holds only the first seven members. One compare: the table's destroy
 * slot, one of the ten every table has. */
inline bool XdrHasWalkMembers(const XdrStream *xdrs) { return xdrs->ops->destroy == &XdrOwnDestroy; }

/* Room for `n` more bytes in place: at the position of a memory stream, or
 * in a record stream's buffer and fragment when they hold all of it (null
 * on any other stream, or when the bytes do not fit, with the stream
 * untouched). */
inline char *XdrTakeInPlace(XdrStream *x, uint32_t n) {
  if (char *at = XdrMemTake(x, n)) return at;
  return XdrIsRecordStream(x) ? XdrInline(x, n) : nullptr;
}

/* One 32-bit unit in and out, in place on a memory stream. */
inline XdrBool XdrPutUnit(XdrStream *x, uint32_t v) {
  if (char *at = XdrMemTake(x, 4)) {
    XdrPutBE32(at, v);
    return 1;
  }
  int32_t unit = static_cast<int32_t>(v);
  return x->ops->putint32(x, &unit);
}
inline XdrBool XdrGetUnit(XdrStream *x, uint32_t *v) {
  if (char *at = XdrMemTake(x, 4)) {
    *v = XdrGetBE32(at);
    return 1;
  }
  int32_t unit;
  if (!x->ops->getint32(x, &unit)) return 0;
  *v = static_cast<uint32_t>(unit);
  return 1;
}

/* A text of `length` bytes (1 to `maximum`) with its count and padding, in
 * place on a memory or record stream, as qz_xdr_string encodes it; false,
 * with the stream untouched, when it cannot go that way (the caller then
 * codes it through qz_xdr_string). */
inline bool XdrPutTextInPlace(XdrStream *x, const char *text, size_t length, uint32_t maximum) {
  if (length == 0 || length > maximum || length > UINT32_MAX - 7u) return false;
  uint32_t size = static_cast<uint32_t>(length);
  char *at = XdrTakeInPlace(x, 4 + XdrRoundUp(size));
  if (at == nullptr) return false;
  XdrPutBE32(at, size);
  XdrPutBE32(at + XdrRoundUp(size), 0);  // the padding, before the text's last bytes
  std::memcpy(at + 4, text, size);
  return true;
}

}  // namespace qz::rpc

/* ---- scalar primitives ---- */

XdrBool qz_xdr_void(XdrStream *xdrs = nullptr, void *unused = nullptr);
XdrBool qz_xdr_int(XdrStream *xdrs, int32_t *value);
XdrBool qz_xdr_u_int(XdrStream *xdrs, uint32_t *value);
XdrBool qz_xdr_enum(XdrStream *xdrs, int32_t *value);
XdrBool qz_xdr_long(XdrStream *xdrs, long *value);
XdrBool qz_xdr_u_long(XdrStream *xdrs, unsigned long *value);
XdrBool qz_xdr_short(XdrStream *xdrs, int16_t *value);
XdrBool qz_xdr_u_short(XdrStream *xdrs, uint16_t *value);
XdrBool qz_xdr_char(XdrStream *xdrs, char *value);
XdrBool qz_xdr_u_char(XdrStream *xdrs, unsigned char *value);
XdrBool qz_xdr_bool(XdrStream *xdrs, int32_t *value);
XdrBool qz_xdr_float(XdrStream *xdrs, float *value);
XdrBool qz_xdr_double(XdrStream *xdrs, double *value);
XdrBool xdr_hyper(XdrStream *xdrs, int64_t *value);
XdrBool xdr_u_hyper(XdrStream *xdrs, uint64_t *value);
XdrBool xdr_longlong_t(XdrStream *xdrs, int64_t *value);
XdrBool xdr_u_longlong_t(XdrStream *xdrs, uint64_t *value);
/* Quadruple precision is not supported: true in free mode, else false. */
XdrBool xdr_quadruple(XdrStream *xdrs, void *value);

/* ---- composite primitives ---- */

/* Fixed-length opaque data, padded with zeros to a multiple of 4. */
XdrBool qz_xdr_opaque(XdrStream *xdrs, char *bytes, uint32_t count);
/* Counted byte string of at most `maximum` bytes. */
XdrBool qz_xdr_bytes(XdrStream *xdrs, char **data, uint32_t *count, uint32_t maximum);
XdrBool xdr_netobj(XdrStream *xdrs, XdrNetObj *obj);
/* Counted text of at most `maximum` bytes; a null text encodes as "". */
XdrBool qz_xdr_string(XdrStream *xdrs, char **text, uint32_t maximum);
XdrBool xdr_wrapstring(XdrStream *xdrs, char **text);
/* Counted array of at most `maxCount` elements of `elemSize` bytes. */
XdrBool qz_xdr_array(XdrStream *xdrs, char **array, uint32_t *count, uint32_t maxCount,
                     uint32_t elemSize, XdrProc elemProc);
/* Fixed-length array (no count on the wire). */
XdrBool qz_xdr_vector(XdrStream *xdrs, char *array, uint32_t count, uint32_t elemSize,
                      XdrProc elemProc);
/* Object behind a pointer that is never null on the wire. */
XdrBool xdr_reference(XdrStream *xdrs, char **object, uint32_t size, XdrProc proc);
/* Optional object (RFC 4506 optional-data). */
XdrBool qz_xdr_pointer(XdrStream *xdrs, char **object, uint32_t size, XdrProc proc);
/* Discriminated union. */
XdrBool xdr_union(XdrStream *xdrs, int32_t *discriminant, char *unionPtr,
                  const XdrDiscrim *arms, XdrProc defaultProc);

/* ---- memory stream ---- */

void slxdrmem_create(RPCState *ctx, XdrStream *xdrs, char *buffer, uint32_t size, XdrOp op);
const XdrOps *xdrmem_ops();

/* ---- counting stream, free and size ---- */

namespace qz::rpc {

const XdrOps *xdrsizeof_ops();

}  // namespace qz::rpc

/* Runs `proc` in free mode on `object`; the routine's result. */
XdrBool slxdr_free(RPCState *ctx, XdrProc proc, void *object);
/* Encoded size of `object` in bytes; 0 when the routine fails. */
uint32_t slxdr_sizeof(RPCState *ctx, XdrProc proc, void *object);

#endif
