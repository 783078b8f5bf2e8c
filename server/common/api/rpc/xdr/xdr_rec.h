/*
 * Record-marking XDR stream (RFC 5531 section 11): frames messages on a byte
 * stream as records made of fragments, each a 4-byte header (highest bit set
 * on the last fragment of a record, the low 31 bits its length) followed by
 * that many bytes.
 *
 * The stream does no I/O itself: it calls the read and write routines its
 * creator supplies, with an opaque handle. Usage:
 *  - encoding: set xdrs->op = XDR_ENCODE, encode one record, then
 *    xdrrec_endofrecord (send-now 1 writes it at once; 0 may keep it in the
 *    buffer and send it together with the next record);
 *  - decoding: set xdrs->op = XDR_DECODE, call xdrrec_skiprecord before each
 *    record (also before the first), then decode; reading past the last
 *    fragment of a record fails, and so does reading a fragment header that
 *    takes the record past `recordLimit` (when set; `overLimit` tells);
 *  - release: XdrDestroy(xdrs).
 * The read routine returns the bytes read (at least 1) or -1; a result of 0
 * is treated as a failure so that a closed peer never spins the reader. The
 * write routine must write the whole length and return it, else -1.
 */
#ifndef QZ_RPC_XDR_REC_H
#define QZ_RPC_XDR_REC_H

#include <sys/uio.h>

#include <cstdint>

#include "rpc/xdr/xdr.h"

typedef int (*RecordReadFn)(void *handle, char *buffer, int length);
typedef int (*RecordWriteFn)(void *handle, char *buffer, int length);
/* Optional gathered write of `count` pieces, all of them non-last
 * fragments: the total written, or -1. */
typedef long (*RecordWritevFn)(void *handle, const struct iovec *pieces, int count);

/* A full fragment of a held record, waiting to be written. */
struct HeldFragment {
  char *bytes;
  uint32_t length; /* with its header (and any records batched before it) */
};

/* Private state of a record-marking stream (the stream's priv pointer). */
struct RecordStream {
  void *handle;
  char *buffer;            /* one block: send size + receive size + 4 bytes */
  RecordWriteFn writeit;
  char *outBase;           /* 4-byte aligned start of the output region */
  char *outPos;
  char *outLimit;          /* outBase + send size */
  char *fragHeader;        /* where the current fragment's header goes */
  int fragSent;            /* a fragment of this record was written out */
  RecordReadFn readit;
  uint32_t readSize;       /* receive size, as used by the read routine */
  char *inBase;            /* outBase + send size */
  char *inPos;
  char *inEnd;
  uint32_t fragLeft;       /* bytes of the current input fragment left */
  int lastFrag;            /* the current input fragment ends its record */
  uint32_t sendSize;
  uint32_t recvSize;
  uint32_t fragCount;      /* fragments of the current input record */
  uint32_t emptyFrags;     /* empty non-last fragments of that record */
  int broken;              /* the input framing was abandoned: reads fail */
  RecordWritevFn writev;   /* null, or set by the owner after creation: long
                              runs of bytes then leave in gathered writes of
                              the same fragments, straight from the caller */
  uint32_t recordLimit;    /* decoding: most bytes one record may hold (0: none) */
  uint64_t recordBytes;    /* decoding: fragment lengths of the record so far */
  int overLimit;           /* the record being decoded passed recordLimit */
  /* Encoding a held record (qz::rpc::xdrrec_holdrecord): full fragments go
   * to blocks of their own instead of the peer, so that a record failing
   * part-way leaves nothing sent; the end of the record writes them. */
  int holding;
  char *homeBase;          /* the stream's own output region */
  char *recordStart;       /* header of the held record's first fragment */
  HeldFragment *held;
  uint32_t heldCount;
  uint32_t heldRoom;
};

/* Bounds of one input record: beyond them the peer is not framing records
 * (or floods empty fragments) and the stream is marked broken. */
constexpr uint32_t kMaxRecordFragments = 1u << 20;
constexpr uint32_t kMaxEmptyFragments = 16;

/* Fixed send-buffer size: 4000 below 100, else rounded up to a multiple of
 * 4 (sizes that cannot be rounded within 32 bits stay as they are, rounded
 * down). */
uint32_t fix_buf_size(uint32_t size);

/* Sets up the stream. Sizes below 100 become 4000, others are rounded up to
 * a multiple of 4; sizes whose buffer would pass 2 GiB are refused. On
 * failure ("xdrrec_create: out of memory" is logged) the stream is left
 * without operations (ops and priv null). */
void slxdrrec_create(RPCState *ctx, XdrStream *xdrs, uint32_t sendSize, uint32_t recvSize,
                     void *handle, RecordReadFn readit, RecordWriteFn writeit);

/* Before decoding: discards the rest of the current record. False when the
 * input fails or the stream is broken (for good). */
XdrBool xdrrec_skiprecord(XdrStream *xdrs);
/* True when no further data is buffered after the current record. */
XdrBool xdrrec_eof(XdrStream *xdrs);
/* After encoding: ends the record; with sendNow the output is written. */
XdrBool xdrrec_endofrecord(XdrStream *xdrs, int sendNow);

namespace qz::rpc {

const XdrOps *xdrrec_ops();

/* After a failed encode: drops the record being built, keeping records
 * batched before it. False when a fragment of it has already been written
 * (the peer holds part of the record; the stream is reset all the same). */
XdrBool xdrrec_discardrecord(XdrStream *xdrs);

/* Before encoding a record: holds it until xdrrec_endofrecord, which writes
 * exactly the fragments (and in the same writes) an unheld record would
 * have had; xdrrec_discardrecord drops it whole, unsent. A record is thus
 * encoded once, straight into the stream, and still all or nothing. */
void xdrrec_holdrecord(XdrStream *xdrs);

}  // namespace qz::rpc

/* Raw bytes up to the end of the current record; count or -1. */
int xdrrec_readbytes(XdrStream *xdrs, char *buffer, uint32_t length);

#endif
